#pragma once

// The base of a Qt Test class that plays through the whole game: a fresh
// PlayFixture for every test function, its boxes answered from the script
// unless a test plays again with boxes of its own.

#include "support/playfixture.h"

#include "core/scores/scorefile.h"

#include <QList>
#include <QObject>

namespace uz {
class GameContext;
}

namespace uz::test {

class PlayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // The fixture of this test function dropped, and a new one whose boxes
    // are boxes (owned by the caller, alive until the function ends).
    void playWith(Messages *boxes);

    GameContext &context();
    ScriptedMessages &messages() { return m_play->messages; }
    // The records of mode's score file in the language of play.
    QList<ScoreRecord> scores(GameMode mode);
    // Every word list of both languages removed from the game directory.
    void removeWordLists();

    PlayFixture *m_play = nullptr;
};

// Presses Enter in the next modal message box once it is open, first
// logging its text in texts and running whileOpen inside the box's own
// event loop.
void enterInNextBox(QStringList &texts, std::function<void()> whileOpen = {});

} // namespace uz::test
