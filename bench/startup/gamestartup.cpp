// The game's own start-up, timed to the first paint of its main window: the
// game's main() with a first-paint hook.
#include "firstpaint.h"

#include "ui/shell/game.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    uz::bench::markMainEntry();
    QApplication app(argc, argv);
    return uz::runGame(
        app, [](uz::Windows &windows) { uz::bench::exitAfterFirstPaint(windows.mainWindow); });
}
