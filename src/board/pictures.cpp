#include "board/pictures.h"

#include <QApplication>
#include <QIconEngine>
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
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        return QPixmap::fromImage(image);
    }
    const QPixmap pixmap(resourcePath);
    if (pixmap.isNull())
        return {};
    return pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    m_renderedSize = size();
    setPixmap(renderPicture(m_resourcePath, size()));
}

void PictureLabel::paintEvent(QPaintEvent *)
{
    ensureRendered();
    QPainter painter(this);
    painter.drawPixmap(contentsRect(), pixmap());
}

namespace {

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
    return QIcon(new StandardIconEngine(which));
}

} // namespace uz
