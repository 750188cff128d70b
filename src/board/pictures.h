#pragma once

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyle>

namespace uz {

// The resource paths of the game's pictures.
namespace picture {
inline const QString Title = QStringLiteral(":/pictures/title.svg");
inline const QString FrenchFlag = QStringLiteral(":/pictures/flag-fr.svg");
inline const QString BritishFlag = QStringLiteral(":/pictures/flag-uk.svg");
inline const QString Reading = QStringLiteral(":/pictures/reflexion.svg");
inline const QString Books = QStringLiteral(":/pictures/ajoutdic.svg");
inline const QString Icon = QStringLiteral(":/pictures/icon.svg");
} // namespace picture

// The picture at resourcePath drawn at size (an SVG is rendered at that size,
// a bitmap scaled to it). A null pixmap when the resource is missing.
QPixmap renderPicture(const QString &resourcePath, const QSize &size);

// A picture stretched over its label, drawn from its resource when the label
// is first painted (a window created hidden or minimised costs nothing until
// it is seen) and again after a change of size. Like a picture on a disabled
// form it keeps its colours when disabled: nothing is greyed.
class PictureLabel : public QLabel
{
    Q_OBJECT
public:
    PictureLabel(const QString &resourcePath, QWidget *parent);

    // Makes pixmap() the picture at the label's size, if it is not yet.
    void ensureRendered();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_resourcePath;
    QSize m_renderedSize;
};

// The style's standard icon (the OK tick, the Cancel cross), read from the
// style when a button first paints it rather than when the button is made.
QIcon standardIconOnDemand(QStyle::StandardPixmap which);

} // namespace uz
