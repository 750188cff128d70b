#pragma once

#include "common/clock.h"
#include "dictionary/dictionary.h"

#include <QRandomGenerator>
#include <QString>

namespace uz {

class Messages;
class Beeper;

// The process-wide settings of the game, and the seams to the world outside
// the program's logic. Created once at start-up; the shell and the windows
// that read files are given it.
struct GameContext
{
    GameContext(const Clock &gameClock, QRandomGenerator &generator, Messages &boxes, Beeper &beep)
        : clock(gameClock), random(generator), messages(boxes), beeper(beep),
          dictionary(gameClock, generator)
    {
    }

    const Clock &clock;
    QRandomGenerator &random;
    Messages &messages;
    Beeper &beeper;

    QString gameDirectory;  // the current directory at start-up
    bool englishMode = false;
    QString helpFile;       // help page of the language chosen
    Dictionary dictionary;  // the word lists, the current list, the time spent in look-ups

    Language language() const { return englishMode ? Language::English : Language::French; }
};

} // namespace uz
