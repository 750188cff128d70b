#pragma once

#include <QWidget>

class QLabel;

namespace uz {


// A borderless picture on aqua, centred on the screen, shown while the
// program blocks in file work. The work runs without returning to the event
// loop, so callers show it and then call repaint() to draw it at once.
class PictureWindow : public QWidget
{
    Q_OBJECT
public:
    QLabel *Image1 = nullptr;

protected:
    PictureWindow(const QString &name, const QString &picturePath, QSize clientSize, bool stretch,
                  QWidget *parent);
};

// Shown during a dictionary look-up.
class TReflexion : public PictureWindow
{
    Q_OBJECT
public:
    explicit TReflexion(QWidget *parent = nullptr);
};

// Shown while a word is written into a word list.
class Tajoutdic : public PictureWindow
{
    Q_OBJECT
public:
    explicit Tajoutdic(QWidget *parent = nullptr);
};

} // namespace uz
