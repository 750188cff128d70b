#pragma once

#include "play/duel.h"
#include "play/gamecontext.h"
#include "play/trainingrun.h"
#include "ui/shell/windows.h"

#include <functional>
#include <memory>

class QApplication;

namespace uz {

class BoardDictionaryAccess;
class ShellController;

// The whole program: its shared state, the two modes, its eleven windows,
// created once in a fixed order (main window, training board, title window,
// duel board, the two high-score windows, the two-player names dialog, the
// language dialog, the one-player name dialog, then the two picture
// windows), and the shell controller that connects them; all destroyed
// together.
class Game
{
public:
    Game(const Clock &clock, QRandomGenerator &random, Messages &messages, Beeper &beeper);
    ~Game();
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    // Shows the main window; its first activation brings the title window
    // forward and asks for the language.
    void show();

    GameContext &context() { return m_context; }
    Windows &windows() { return m_windows; }
    TrainingRun &trainingRun() { return m_trainingRun; }
    Duel &duel() { return m_duel; }
    ShellController &controller() { return *m_controller; }

private:
    GameContext m_context;
    TrainingRun m_trainingRun;
    Duel m_duel;
    // The main window owns the child windows (through its child frame); the
    // top-level windows, the main window among them, are owned here through
    // the registry, and destroyed by ~Game.
    Windows m_windows;
    std::unique_ptr<BoardDictionaryAccess> m_trainingAccess;
    std::unique_ptr<BoardDictionaryAccess> m_duelAccess;
    std::unique_ptr<ShellController> m_controller;
};

// The whole life of the game in app: application name and icon, the real
// clock, random generator (seeded once from the clock), boxes and beep, every
// window, then the message loop. beforeShow runs once the windows exist and
// before the main window is shown. Returns the loop's exit code.
int runGame(QApplication &app, const std::function<void(Windows &)> &beforeShow = {});

// The box of a game that cannot start: why is what the command ultrazormi
// found wrong while it prepared the game directory (started from the
// applications menu, nobody reads its standard error). Returns the status
// the program ends with, 1.
int showStartFailure(const QString &why);

} // namespace uz
