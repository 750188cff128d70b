#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;
class QObject;

namespace uz {

// The colours of the boards' design.
namespace boardcolor {
inline const QColor white{255, 255, 255};
inline const QColor black{0, 0, 0};
inline const QColor red{255, 0, 0}; // a letter in its place
// Red as a text on white: 6.5:1, where pure red has only 4:1.
inline const QColor textRed{192, 0, 0};
inline const QColor aqua{0, 255, 255}; // a letter of the word, elsewhere
inline const QColor yellow{255, 255, 0}; // the caption of the row played
inline const QColor maroon{128, 0, 0};
inline const QColor purple{128, 0, 128};
inline const QColor blue{0, 0, 255};
inline const QColor navy{0, 0, 128}; // the band under the row played
// The system colour of an active window's border, as the classic desktop
// paints it: the duel's player who is not on turn.
inline const QColor activeBorder{212, 208, 200};
} // namespace boardcolor

// Palette helpers shared by every board: the background of an auto-filled
// widget and the colour of its text.
void setBackgroundColor(QWidget *widget, const QColor &color);
QColor backgroundColor(const QWidget *widget);
// The widget shows its parent's ground again.
void clearBackgroundColor(QWidget *widget);
void setTextColor(QWidget *widget, const QColor &color);
QColor textColor(const QWidget *widget);
// A label that sizes itself to its text grows when a longer caption (an
// English one) no longer fits: to the right, or to the left when it is
// right-aligned; it never shrinks.
void widenToText(QLabel *label);

// A label of a board at its design place, with its name, font, text colour
// and alignment.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  const QFont &font, const QColor &color = boardcolor::black,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// The bar of a proposal's seconds: 0 to 20, no text; a reader is told its
// name and the seconds left.
QProgressBar *makeSecondsBar(QWidget *parent, const char *name, const QRect &geometry);

} // namespace uz
