// The floor: the smallest Qt Widgets program of the game's shape, a main
// window with a menu and one label, timed to its first paint like the game.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    uz::bench::markMainEntry();
    QApplication app(argc, argv);

    QMainWindow window;
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("&File"));
    menu->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    window.setCentralWidget(new QLabel(QStringLiteral("Hello"), &window));
    window.resize(580, 410);

    uz::bench::exitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
