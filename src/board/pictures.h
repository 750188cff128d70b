#pragma once

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyle>

namespace uz {

// The resource paths of the game's pictures: raw pixels rendered by the build
// from the SVG drawings at the size each window shows them.
namespace picture {
inline const QString Title = QStringLiteral(":/pictures/title.pixels");
inline const QString FrenchFlag = QStringLiteral(":/pictures/flag-fr.pixels");
inline const QString BritishFlag = QStringLiteral(":/pictures/flag-uk.pixels");
inline const QString Reading = QStringLiteral(":/pictures/reflexion.pixels");
inline const QString Books = QStringLiteral(":/pictures/ajoutdic.pixels");
inline const QString Scores = QStringLiteral(":/pictures/scores.pixels");
} // namespace picture

// The pixels of a picture resource (two 32-bit native-order integers, width
// and height, then the rows of premultiplied ARGB32 pixels). The image shares
// the resource's memory: nothing is decoded or copied. A null image when the
// resource is missing or its size does not match its header.
QImage pictureImage(const QString &resourcePath);

// The picture at resourcePath drawn at size: as stored when it is that size,
// else scaled to it. A null pixmap when the resource is missing.
QPixmap renderPicture(const QString &resourcePath, const QSize &size);

// The program icon at the usual window-icon sizes, 16 to 64 pixels, from
// the raw pixels of the build.
QIcon programIcon();

// A picture stretched over its label, made from its resource when the label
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
