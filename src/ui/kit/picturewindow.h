#pragma once

#include <QWidget>

class QLabel;

namespace uz {

// A borderless picture on aqua, centred on the screen, shown while the
// program blocks in file work. The work runs without returning to the event
// loop, so callers show it and then call paintNow() to draw it at once.
class PictureWindow : public QWidget
{
    Q_OBJECT
public:
    QLabel *pictureLabel = nullptr;

    // The picture just shown is really on screen when this returns: the
    // display has exposed the window (a window is drawn only once exposed,
    // which takes a round trip to the display, and longer through a window
    // manager), it is painted, and the drawing has been handed to the
    // display. Waiting takes no user input; after a second it paints all
    // the same.
    void paintNow();

protected:
    // The window and its picture are named name for a reader: what the
    // program is doing while it shows.
    void nameFor(const QString &name);

    PictureWindow(const QString &name, const QString &picturePath, QSize clientSize, bool stretch,
                  QWidget *parent);
};

} // namespace uz
