#include "training/playsupport.h"

#include "common/fileerror.h"
#include "shell/gamecontext.h"
#include "shell/services.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace uz {

bool isTypedKey(const QKeyEvent *event)
{
    return isEnterKey(event) || !event->text().isEmpty();
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

int proposalSeconds(Clock::Duration now, Clock::Duration start)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - start).count();
    return static_cast<int>(std::max<decltype(seconds)>(seconds, 0) % 60);
}

void showSeconds(QProgressBar *bar, int seconds)
{
    bar->setValue(std::min(seconds, bar->maximum()));
}

void endPlayAfterFileError(QObject *board, GameContext &context, const FileError &error,
                           std::function<void()> abandon)
{
    context.inputReady = false;
    QTimer::singleShot(0, board, [&context, error, abandon = std::move(abandon)] {
        context.messages.showError(error);
        abandon();
    });
}

} // namespace uz
