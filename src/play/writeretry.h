#pragma once

#include "core/common/fileerror.h"
#include "play/messages.h"

#include <optional>

namespace uz {

// The one loop for a write that may fail on a cause the player can remove
// (another program holding the lock, a full disk, a read-only file): attempt()
// runs until it returns no error. Each failure goes first to show(error,
// first), which may keep its box from being shown (a failure already shown
// elsewhere) and so ends the loop; a failure the player can remove is then
// offered again with Retry, any other one shown in the general error box.
// True once the write has succeeded; false when the player cancelled it, its
// failure could not be removed, or show() kept its box.
template<typename Attempt, typename Show>
bool writeWithRetry(Messages &messages, Attempt attempt, Show show)
{
    for (bool first = true;; first = false) {
        const std::optional<FileError> error = attempt();
        if (!error)
            return true;
        if (!show(*error, first))
            return false;
        if (!error->isTransient()) {
            messages.showError(*error);
            return false;
        }
        if (!messages.retry(*error))
            return false;
    }
}

// The same, every failure shown.
template<typename Attempt> bool writeWithRetry(Messages &messages, Attempt attempt)
{
    return writeWithRetry(messages, attempt, [](const FileError &, bool) { return true; });
}

} // namespace uz
