#pragma once

// The whole game in a temporary game directory, for scripted play: the boxes
// answered from a queue (with work to do "while a box is open"), the clock
// moved by hand, the draw seeded fixed and every word list of a length made
// of one hidden word and a few other words of its initial, so that every
// draw gives that word.

#include "shellfixture.h"
#include "support/playscript.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class QLineEdit;

namespace uz {
class Duel;
class TrainingBoard;
class DuelBoard;
class TrainingRun;
}

namespace uz::test {

// Boxes that stay open, as a real modal box does, in a nested event loop
// until the timer has fired ticks times (or a few seconds have passed):
// onTick runs after each of its ticks, as long as a box is open. Without a
// timer, or with ticks 0, a box closes at once.
class TickingMessages final : public Messages
{
public:
    void information(const QString &text) override;
    bool confirm(const QString &text) override;
    void showError(const FileError &error) override;
    // From now on each box stays open for ticks of timer, made to tick every
    // 20 ms (the same ticks, faster); the boxes shown so far are forgotten.
    void tickIn(QTimer &timer, int ticks);

    QTimer *timer = nullptr;
    int ticks = 3;
    std::function<void()> onTick;
    QStringList texts;
    // Ticks seen inside each box, in order of showing.
    QList<int> ticksInBox;

private:
    void stayOpen(const QString &text);
};

class PlayFixture
{
public:
    // boxes: the real boxes for a test that answers them itself; the
    // scripted ones otherwise.
    explicit PlayFixture(Messages *boxes = nullptr);

    // Writes every word list of both languages (see fixtureWords), starts
    // the game and picks the language.
    bool start(bool english = false);
    // Picks the word length in the OPTIONS menu, then opens the names dialog
    // and presses OK: the board comes forward and play starts.
    void startTraining(const QString &name = QStringLiteral("ANNE"), int wordLength = 5);
    void startDuel(const QString &first = QStringLiteral("ANNE"),
                   const QString &second = QStringLiteral("BRUNO"), int wordLength = 5);

    TrainingBoard &training();
    DuelBoard &duel();
    TrainingRun &trainingRun();
    Duel &duelGame();
    // child is in front: enabled, the only maximised child of the frame and
    // the top of its stack.
    bool onlyChildInFront(QWidget *child);

    // The clock moves on; tick() then delivers the board's one-second tick.
    void advance(std::chrono::milliseconds step) { shell.clock.advance(step); }
    void trainingTick();
    void duelTick();
    // Types text into edit key by key, then presses Enter (the real path of
    // a proposal).
    static void propose(QLineEdit *edit, const QString &text);

    // The decoded lines of a list of the fixture, by file name.
    QStringList listWords(const QString &fileName) const;

    ScriptedMessages messages;
    ShellFixture shell;
};

} // namespace uz::test
