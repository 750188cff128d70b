#pragma once

#include "common/clock.h"

#include <functional>

class QKeyEvent;
class QObject;
class QProgressBar;

namespace uz {

class FileError;
struct GameContext;

// A key that types something (a letter, Enter, Backspace...): the keys a
// board's key handler sees. Shift, arrows and the like type nothing.
bool isTypedKey(const QKeyEvent *event);
bool isEnterKey(const QKeyEvent *event);

// The seconds of a proposal's clock: the whole seconds elapsed since start,
// modulo 60.
int proposalSeconds(Clock::Duration now, Clock::Duration start);
// The bar of a proposal's seconds: a value above its maximum shows it full.
void showSeconds(QProgressBar *bar, int seconds);

// A word list that cannot be drawn from ends play: once the handler that met
// the failure has returned (the names dialog may still be setting the menu
// for play), the error box is shown and abandon puts the shell back to idle.
void endPlayAfterFileError(QObject *board, GameContext &context, const FileError &error,
                           std::function<void()> abandon);

} // namespace uz
