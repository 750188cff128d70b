// The game's own start-up, timed to the first paint of its main window: the
// same steps as the game's main(), with every window created by uz::Game.
#include "firstpaint.h"

#include "common/clock.h"
#include "shell/game.h"
#include "shell/pictures.h"
#include "shell/services.h"
#include "shell/tultrazormi.h"
#include "shell/windows.h"

#include <QApplication>
#include <QIcon>
#include <QRandomGenerator>
#include <chrono>

int main(int argc, char *argv[])
{
    uz::bench::markMainEntry();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ULTRAZORMI"));
    QApplication::setWindowIcon(QIcon(uz::picture::Icon));

    uz::SteadyClock clock;
    QRandomGenerator random(static_cast<quint32>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    uz::QtMessages messages;
    uz::QtBeeper beeper;

    uz::Game game(clock, random, messages, beeper);
    messages.setParent(game.windows().ultrazormi);
    uz::bench::exitAfterFirstPaint(game.windows().ultrazormi);
    game.show();
    return app.exec();
}
