#pragma once

#include "core/common/clock.h"
#include "play/playdictionary.h"

#include <QRandomGenerator>
#include <QString>

namespace uz {

class Messages;
class Beeper;

// The options a player may turn on, all off by default: with them off the
// game shows and keeps exactly what it always did.
struct PlayOptions
{
    bool letterSummary = false; // the summary of the letters beside the board
    bool markShapes = false; // shapes over the marks, not colours alone
    bool statistics = false; // the players' statistics kept in the game directory
    // Every later proposal of a word keeps the letters its rows found.
    bool hardMode = false;

    bool operator==(const PlayOptions &) const = default;
};

// The process-wide settings of the game, and the seams to the world outside
// the program's logic. Created once at start-up; the shell and the windows
// that read files are given it.
struct GameContext
{
    GameContext(const Clock &gameClock, QRandomGenerator &generator, Messages &boxes, Beeper &beep)
        : clock(gameClock)
        , random(generator)
        , messages(boxes)
        , beeper(beep)
        , dictionary(gameClock, generator)
    {
    }

    const Clock &clock;
    QRandomGenerator &random;
    Messages &messages;
    Beeper &beeper;

    QString gameDirectory; // the current directory at start-up
    bool englishMode = false;
    PlayDictionary dictionary; // the word lists, the list in play, the time spent in look-ups
    // What the OPTIONS menu shows and changes, through the shell: the options
    // (the game remembers them between starts) and the length of the words
    // played (5 at each start).
    PlayOptions options;
    int wordLength = 5;

    Language language() const { return englishMode ? Language::English : Language::French; }
};

} // namespace uz
