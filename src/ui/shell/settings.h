#pragma once

#include "play/gamecontext.h"

namespace uz {

// The options remembered between starts, in the user's configuration
// directory (an INI file through QSettings): the only data the game keeps
// outside its game directory. A missing or unreadable file gives every
// option off.
PlayOptions loadOptions();
void saveOptions(const PlayOptions &options);

} // namespace uz
