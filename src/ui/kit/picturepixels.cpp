#include "ui/kit/picturepixels.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QResource>

#include <cstdint>
#include <cstring>

namespace uz {

namespace {

// The image over pixel data laid out as the build writes it (a header of
// width, height and opacity mark, then the rows), or a null image when the
// size does not match the header. An opaque picture is an RGB32 image over
// the same bytes (its alpha bytes are all 0xff), so that making a pixmap of
// it neither looks through its pixels for transparency nor converts them.
QImage imageOver(const uchar *data, qint64 size, QImageCleanupFunction cleanup = nullptr,
                 void *cleanupInfo = nullptr)
{
    std::uint32_t header[3] = {};
    const qint64 headerSize = sizeof header;
    if (size < headerSize)
        return {};
    std::memcpy(header, data, sizeof header);
    const qint64 width = header[0];
    const qint64 height = header[1];
    if (width < 1 || height < 1 || width > 4096 || height > 4096 || header[2] > 1
        || size != headerSize + width * height * 4)
        return {};
    const QImage::Format format =
        header[2] == 1 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    return QImage(data + headerSize, int(width), int(height), int(width * 4), format, cleanup,
                  cleanupInfo);
}

} // namespace

QImage pictureImage(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    if (!resource.isValid())
        return {};
    // Stored uncompressed: data() is the pixels, painted from the program's
    // own memory.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return imageOver(resource.data(), resource.size());
    // Compressed (the doubles): unpacked once, the image owns the bytes.
    auto *bytes = new QByteArray(resource.uncompressedData());
    QImage image = imageOver(
        reinterpret_cast<const uchar *>(bytes->constData()), bytes->size(),
        [](void *info) { delete static_cast<QByteArray *>(info); }, bytes);
    if (image.isNull())
        delete bytes;
    return image;
}

namespace {

// ":/pictures/<name>.pixels" -> ":/pictures/<name>@2x.pixels".
QString doubledPath(const QString &resourcePath)
{
    QString path = resourcePath;
    return path.insert(path.size() - int(sizeof ".pixels") + 1, QStringLiteral("@2x"));
}

// ":/pictures/<name>.pixels" -> ":/drawings/<name>.svg".
QString drawingPath(const QString &resourcePath)
{
    const QString file = resourcePath.section(QLatin1Char('/'), -1);
    return QStringLiteral(":/drawings/") + file.left(file.size() - int(sizeof ".pixels") + 1)
        + QStringLiteral(".svg");
}

QPixmap atRatio(QImage image, qreal ratio)
{
    // Moved in, the image's pixels become the pixmap's as they are: the
    // pixmap paints from the resource's memory, nothing copied.
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QPixmap renderPicture(const QString &resourcePath, const QSize &size, qreal ratio)
{
    if (!(ratio > 0))
        ratio = 1;
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    QImage single = pictureImage(resourcePath);
    if (single.isNull())
        return {};
    if (single.size() == pixels)
        return atRatio(std::move(single), ratio);
    // The double is unpacked only where it is painted.
    if (single.size() * 2 == pixels) {
        QImage doubled = pictureImage(doubledPath(resourcePath));
        if (doubled.size() == pixels)
            return atRatio(std::move(doubled), ratio);
    }

    // Another size: the drawing itself, stretched over it as the build does.
    QImageReader reader(drawingPath(resourcePath));
    if (reader.canRead()) {
        reader.setScaledSize(pixels);
        QImage drawn = reader.read();
        if (drawn.size() == pixels)
            return atRatio(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied), ratio);
    }
    const QImage doubled =
        pixels.width() > single.width() ? pictureImage(doubledPath(resourcePath)) : QImage();
    const QImage &nearest = doubled.isNull() ? single : doubled;
    return atRatio(nearest.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), ratio);
}

QIcon programIcon(qreal ratio)
{
    QIcon icon;
    // A missing resource gives a null pixmap, which QIcon ignores, so the other sizes still make
    // an icon.
    for (const int side : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(
            pictureImage(QStringLiteral(":/pictures/icon-%1.pixels").arg(side))));
    if (ratio > 1) {
        for (const int side : {96, 128})
            icon.addPixmap(QPixmap::fromImage(
                pictureImage(QStringLiteral(":/pictures/icon-%1.pixels").arg(side))));
    }
    return icon;
}

PictureLabel::PictureLabel(const QString &resourcePath, QWidget *parent)
    : QLabel(parent)
    , m_resourcePath(resourcePath)
{
}

void PictureLabel::ensureRendered()
{
    // Once per size and ratio, also when the resource is missing (a null
    // picture).
    const qreal ratio = devicePixelRatioF();
    // An empty label returns without recording anything, so it is still rendered once it has a
    // real size.
    if (size().isEmpty() || (m_renderedSize == size() && m_renderedRatio == ratio))
        return;
    m_renderedSize = size();
    m_renderedRatio = ratio;
    setPixmap(renderPicture(m_resourcePath, size(), ratio));
}

void PictureLabel::paintEvent(QPaintEvent *)
{
    ensureRendered();
    QPainter painter(this);
    painter.drawPixmap(contentsRect(), pixmap());
}

namespace {

// Passes each drawing or size request on to the style's icon, which the first such request fetches
// and keeps.
class StandardIconEngine final : public QIconEngine
{
public:
    explicit StandardIconEngine(QStyle::StandardPixmap which)
        : m_which(which)
    {
    }

    QIconEngine *clone() const override { return new StandardIconEngine(*this); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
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

    // Answered without fetching the icon: true would make the QIcon count as empty before anything
    // had asked for its picture.
    bool isNull() override { return false; }

private:
    const QIcon &icon()
    {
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
