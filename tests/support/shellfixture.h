#pragma once

#include "fakeservices.h"

#include "ui/shell/game.h"

#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QWidget;

namespace uz::test {

// The whole game, started in an empty temporary game directory (the
// process's current directory while it lives), with boxes and beeps
// recorded. A test that answers the boxes itself passes its own Messages.
class ShellFixture
{
public:
    explicit ShellFixture(Messages *boxes = nullptr);
    ~ShellFixture();

    // Creates the eleven windows and the shell (whose start-up file work
    // runs in the directory as it stands).
    void create();
    // create() if not done yet, shows the main window and waits for the
    // language dialog.
    bool start();
    // create(), start(), then one of the language buttons.
    bool startIn(bool english);

    QString directory() const { return m_dir.path(); }
    Game &game() { return *m_game; }
    Windows &windows() { return m_game->windows(); }
    GameContext &context() { return m_game->context(); }

    RecordingMessages messages;
    CountingBeeper beeper;
    ManualClock clock;
    QRandomGenerator random{20261222};

private:
    Messages *m_boxes;
    QTemporaryDir m_dir;
    QString m_previousDir;
    std::unique_ptr<Game> m_game;
};

// Makes the controls of a child window or a name dialog as its first
// bring-forward (or first show) does, without starting its work, for a test
// that reads them by name.
void makeControls(QWidget *window);

} // namespace uz::test
