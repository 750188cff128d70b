// Renders the program's SVG icon into the PNG sizes of the hicolor icon theme.
// Usage: iconrender <icon.svg> <output directory> <icon name> <size>...
// Writes <output directory>/<size>x<size>/apps/<icon name>.png for each size.
// Fails when the SVG does not parse or renders fully transparent, so a broken
// icon stops the build.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace uz {

namespace {

// Fits the drawing's aspect ratio into a square of side `size`, centred.
QRectF fittedRect(QSizeF drawing, int size)
{
    if (drawing.isEmpty())
        return QRectF(0, 0, size, size);
    const QSizeF fitted = drawing.scaled(size, size, Qt::KeepAspectRatio);
    return QRectF((size - fitted.width()) / 2, (size - fitted.height()) / 2,
                  fitted.width(), fitted.height());
}

bool hasVisiblePixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return true;
        }
    }
    return false;
}

bool renderIcon(QSvgRenderer &renderer, const QString &path, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, fittedRect(renderer.viewBoxF().size(), size));
    }
    if (!hasVisiblePixel(image)) {
        std::fprintf(stderr, "iconrender: the %dx%d icon is empty\n", size, size);
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int runIconRender(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: iconrender <icon.svg> <output directory> <icon name> <size>...\n");
        return 2;
    }
    const QString svgPath = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "iconrender: cannot read %s\n", argv[1]);
        return 1;
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > 4096) {
            std::fprintf(stderr, "iconrender: bad size %s\n", argv[i]);
            return 2;
        }
        const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(outDir, QString::number(size), name);
        if (!renderIcon(renderer, path, size))
            return 1;
    }
    return 0;
}

} // namespace uz

int main(int argc, char **argv)
{
    // Text in the drawing needs the font database, hence a GUI application;
    // the offscreen platform lets the build run without a display.
    char program[] = "iconrender";
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char *qtArgv[] = {program, platformOption, platform, nullptr};
    int qtArgc = 3;
    QGuiApplication app(qtArgc, qtArgv);
    return uz::runIconRender(argc, argv);
}
