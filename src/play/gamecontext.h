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
    GameContext(const Clock &clock, QRandomGenerator &random, Messages &messages, Beeper &beeper)
        : clock(clock), random(random), messages(messages), beeper(beeper), dictionary(clock, random)
    {
    }

    const Clock &clock;
    QRandomGenerator &random;
    Messages &messages;
    Beeper &beeper;

    QString gameDirectory;  // the current directory at start-up
    bool englishMode = false;
    QString helpFile;       // help page of the language chosen
    Dictionary dictionary;  // WordListTable, CurrentWordList, SearchPause...

    Language language() const { return englishMode ? Language::English : Language::French; }
};

} // namespace uz
