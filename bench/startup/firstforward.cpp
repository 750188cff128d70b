// What the first bring-forward of each window costs once the game has
// started: its controls made, then the window drawn whole (polish, layout
// and paint, as grab() does), against a second drawing of the same window.
// Prints one line per window: name, first and second time in milliseconds.
#include "ui/duel/duelboard.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/game.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/windows.h"
#include "ui/training/trainingboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void measure(uz::Windows &windows)
{
    // The main window on screen, as when a window is first brought forward.
    windows.mainWindow->grab();
    struct Entry
    {
        const char *name;
        QWidget *window;
        std::function<void()> build;
    };
    const Entry entries[] = {
        {"training board", windows.trainingBoard,
         [&] {
             windows.trainingBoard->buildControlsOnce();
         }},
        {"duel board", windows.duelBoard,
         [&] {
             windows.duelBoard->buildControlsOnce();
         }},
        {"training scores", windows.trainingScores,
         [&] {
             windows.trainingScores->fillGrid();
         }},
        {"duel scores", windows.duelScores,
         [&] {
             windows.duelScores->fillGrid();
         }},
        {"name dialog", windows.playerNameDialog,
         [&] {
             windows.playerNameDialog->buildControlsOnce();
         }},
        {"names dialog", windows.duelNamesDialog,
         [&] {
             windows.duelNamesDialog->buildControlsOnce();
         }},
    };
    for (const Entry &entry : entries) {
        // A child draws at the size of the frame it fills; a dialog at its
        // own.
        if (!entry.window->isWindow())
            entry.window->setGeometry(entry.window->parentWidget()->rect());
        const double first = millisecondsOf([&] {
            entry.build();
            entry.window->grab();
        });
        const double second = millisecondsOf([&] { entry.window->grab(); });
        std::printf("%s\t%.2f\t%.2f\n", entry.name, first, second);
    }
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return uz::runGame(app, [](uz::Windows &windows) {
        QTimer::singleShot(200, windows.mainWindow, [&windows] { measure(windows); });
    });
}
