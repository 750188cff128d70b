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
// from the SVG drawings at the size each window shows them. Beside each, the
// same picture at twice the size ("<name>@2x.pixels") and its drawing
// (":/drawings/<name>.svg").
namespace picture {
inline const QString Title = QStringLiteral(":/pictures/title.pixels");
inline const QString FrenchFlag = QStringLiteral(":/pictures/flag-fr.pixels");
inline const QString BritishFlag = QStringLiteral(":/pictures/flag-uk.pixels");
inline const QString Reading = QStringLiteral(":/pictures/reflexion.pixels");
inline const QString Books = QStringLiteral(":/pictures/ajoutdic.pixels");
inline const QString Scores = QStringLiteral(":/pictures/scores.pixels");
} // namespace picture

// The pixels of a picture resource (three 32-bit native-order integers,
// width, height and 1 when every pixel is opaque, then the rows of
// premultiplied ARGB32 pixels): an RGB32 image for an opaque picture, else a
// premultiplied ARGB32 one, over the same pixel values. For a resource
// stored as it is (the pictures at the size shown) the image shares the
// resource's memory: nothing is decoded or copied; a compressed one (the
// doubles) is unpacked into memory the image owns. A null image when the
// resource is missing or its size does not match its header.
QImage pictureImage(const QString &resourcePath);

// The picture at resourcePath drawn at size (in device-independent pixels)
// for a screen of the device pixel ratio, so that each of the pixmap's pixels
// is one of the screen's: the build's rendering that has exactly that many
// pixels (1x or 2x) as stored; at another ratio, the drawing rendered at that
// many pixels when Qt's SVG image plugin is installed, else the nearest
// rendering scaled. A null pixmap when the resource is missing.
QPixmap renderPicture(const QString &resourcePath, const QSize &size, qreal ratio = 1);

// The program icon at the usual window-icon sizes, 16 to 64 pixels, from
// the raw pixels of the build, and for a screen of a ratio above 1 also at
// twice those sizes (up to 128).
QIcon programIcon(qreal ratio = 1);

// A picture stretched over its label, made from its resource when the label
// is first painted (a window created hidden or minimised costs nothing until
// it is seen) and again after a change of size. Like a picture on a disabled
// form it keeps its colours when disabled: nothing is greyed. It is drawn at
// the device pixel ratio of its screen, and again when that changes.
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
    qreal m_renderedRatio = 0;
};

// The style's standard icon (the OK tick, the Cancel cross), read from the
// style when a button first paints it rather than when the button is made.
QIcon standardIconOnDemand(QStyle::StandardPixmap which);

} // namespace uz
