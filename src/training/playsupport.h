#pragma once

#include "common/clock.h"

#include <functional>

class QKeyEvent;
class QObject;
class QProgressBar;
class QTimer;

namespace uz {

class FileError;
struct GameContext;

// A key that types something (a letter, Enter, Backspace...): the keys a
// board's key handler sees. Shift, arrows and the like type nothing.
bool isTypedKey(const QKeyEvent *event);
bool isEnterKey(const QKeyEvent *event);

// A proposal's clock: the time elapsed since start, modulo a minute.
Clock::Duration proposalClock(Clock::Duration now, Clock::Duration start);
// The seconds of a proposal's clock: the whole seconds elapsed since start,
// modulo 60.
int proposalSeconds(Clock::Duration now, Clock::Duration start);
// Starts the single-shot deadline timer for the next moment after now at
// which the proposal clock of start reads limit (limit, limit + 1 min...).
// The limit is checked then, whatever the phase of the one-second ticks.
void armDeadline(QTimer *deadline, Clock::Duration now, Clock::Duration start,
                 Clock::Duration limit);
QTimer *makeDeadlineTimer(QObject *parent);
// The bar of a proposal's seconds: a value above its maximum shows it full.
void showSeconds(QProgressBar *bar, int seconds);

// A word list that cannot be drawn from ends play: once the handler that met
// the failure has returned (the names dialog may still be setting the menu
// for play), the error box is shown and abandon puts the shell back to idle.
void endPlayAfterFileError(QObject *board, GameContext &context, const FileError &error,
                           std::function<void()> abandon);

} // namespace uz
