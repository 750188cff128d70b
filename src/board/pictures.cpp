/*
 * Turns the build's raw pixel resources into images, pixmaps and icons. pictureImage() checks a
 * resource and wraps its bytes, renderPicture() scales the result when needed, and PictureLabel
 * calls that from its paint event. Style icons take another path, through an engine that asks the
 * style late.
 */
#include "board/pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QResource>

#include <cstdint>
#include <cstring>

namespace uz {

QImage pictureImage(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    // Stored uncompressed (the build says so), so data() is the pixels.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    std::uint32_t header[2] = {};
    const qint64 headerSize = sizeof header;
    if (resource.size() < headerSize)
        return {};
    // Copied out, since the resource's bytes need not be aligned for 32-bit reads.
    std::memcpy(header, resource.data(), sizeof header);
    // 64-bit values, bounded by 4096, keep the products below from overflowing. A 16 by 16 picture
    // must take exactly 8 + 16 * 16 * 4 = 1032 bytes.
    const qint64 width = header[0];
    const qint64 height = header[1];
    if (width < 1 || height < 1 || width > 4096 || height > 4096
        || resource.size() != headerSize + width * height * 4)
        return {};
    return QImage(resource.data() + headerSize, int(width), int(height), int(width * 4),
                  QImage::Format_ARGB32_Premultiplied);
}

QPixmap renderPicture(const QString &resourcePath, const QSize &size)
{
    QImage image = pictureImage(resourcePath);
    if (image.isNull())
        return {};
    // Moved in, the image's pixels become the pixmap's as they are: the
    // pixmap paints from the resource's memory, nothing copied.
    if (image.size() == size)
        return QPixmap::fromImage(std::move(image));
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QIcon programIcon()
{
    QIcon icon;
    // A size whose resource fails the checks gives a null pixmap, which addPixmap() ignores.
    for (const int side : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(pictureImage(QStringLiteral(":/pictures/icon-%1.pixels").arg(side))));
    return icon;
}

PictureLabel::PictureLabel(const QString &resourcePath, QWidget *parent)
    : QLabel(parent), m_resourcePath(resourcePath)
{
}

void PictureLabel::ensureRendered()
{
    // Once per size, also when the resource is missing (a null picture).
    if (size().isEmpty() || m_renderedSize == size())
        return;
    // Noted before setPixmap(), which asks for another paint: that one finds the size unchanged
    // and renders nothing.
    m_renderedSize = size();
    setPixmap(renderPicture(m_resourcePath, size()));
}

// Draws the pixmap directly, as QLabel's own painting would grey it when disabled.
void PictureLabel::paintEvent(QPaintEvent *)
{
    ensureRendered();
    QPainter painter(this);
    painter.drawPixmap(contentsRect(), pixmap());
}

namespace {

// Forwards painting and size queries to the style's icon, which icon() fetches on the first of
// them.
class StandardIconEngine final : public QIconEngine
{
public:
    explicit StandardIconEngine(QStyle::StandardPixmap which) : m_which(which) {}

    QIconEngine *clone() const override { return new StandardIconEngine(*this); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    // Answered without icon(), so that a null test alone does not load the style's icon.
    bool isNull() override { return false; }

private:
    const QIcon &icon()
    {
        // A null icon from the style is not remembered: the next call asks again.
        if (m_icon.isNull())
            m_icon = QApplication::style()->standardIcon(m_which);
        return m_icon;
    }

    QStyle::StandardPixmap m_which;
    QIcon m_icon;
};

} // namespace

QIcon standardIconOnDemand(QStyle::StandardPixmap which)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new StandardIconEngine(which));
}

} // namespace uz
