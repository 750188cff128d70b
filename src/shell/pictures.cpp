/*
 * Draws a picture resource at an exact size, rendering SVG files directly and scaling bitmaps.
 */
#include "shell/pictures.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace uz {

QPixmap renderPicture(const QString &resourcePath, const QSize &size)
{
    if (resourcePath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(resourcePath);
        if (!renderer.isValid())
            return {};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would show wherever the drawing is
        // transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        return QPixmap::fromImage(image);
    }
    const QPixmap pixmap(resourcePath);
    if (pixmap.isNull())
        return {};
    // Proportions give way to size: 200 by 100 asked at 50 by 50 is squeezed.
    return pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace uz
