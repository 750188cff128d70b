// The build's renderer of the game's SVG pictures; never installed. Two modes:
//
//   picturerender pixels <picture.svg> <output> <width> <height>
//     The drawing stretched over width x height, as the game shows it, saved
//     as raw pixels the game paints without decoding: width, height and an
//     opacity mark (1 when every pixel is opaque, else 0) as three 32-bit
//     unsigned integers, then height rows of width pixels, each a 32-bit
//     premultiplied ARGB value (QImage::Format_ARGB32_Premultiplied), all in
//     the byte order of the machine that builds (and runs) the game. The
//     rows of an opaque picture are also valid QImage::Format_RGB32 rows
//     (alpha 0xff), which the game shows as they are: Qt then does not have
//     to look through every pixel for transparency when it makes a pixmap.
//
//   picturerender icons <icon.svg> <output directory> <icon name> <size>...
//     The icon fitted into squares of each size, centred, saved as
//     <output directory>/<size>x<size>/apps/<icon name>.png (the hicolor
//     theme's layout).
//
// Fails when the SVG does not parse or a picture comes out fully transparent,
// so a broken picture stops the build.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>

namespace uz {

namespace {

// Fits the drawing's aspect ratio into a square of side `size`, centred.
QRectF fittedRect(QSizeF drawing, int size)
{
    if (drawing.isEmpty())
        return QRectF(0, 0, size, size);
    const QSizeF fitted = drawing.scaled(size, size, Qt::KeepAspectRatio);
    return QRectF((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted.width(),
                  fitted.height());
}

// Whether the alpha of any pixel of the image passes the test.
template<typename Test> bool anyAlpha(const QImage &image, Test test)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (test(qAlpha(line[x])))
                return true;
        }
    }
    return false;
}

bool hasVisiblePixel(const QImage &image)
{
    return anyAlpha(image, [](int alpha) { return alpha != 0; });
}

bool isOpaque(const QImage &image)
{
    return !anyAlpha(image, [](int alpha) { return alpha != 255; });
}

bool parseSize(const char *text, int &size)
{
    bool ok = false;
    size = QString::fromLocal8Bit(text).toInt(&ok);
    if (ok && size > 0 && size <= 4096)
        return true;
    std::fprintf(stderr, "picturerender: bad size %s\n", text);
    return false;
}

bool loadSvg(QSvgRenderer &renderer, const char *path)
{
    if (renderer.load(QString::fromLocal8Bit(path)))
        return true;
    std::fprintf(stderr, "picturerender: cannot read %s\n", path);
    return false;
}

// A transparent image of the size with the drawing painted into target
// (stretched over the whole image when target is null, as the game did when
// it rendered its pictures itself).
QImage render(QSvgRenderer &renderer, QSize size, const QRectF &target = QRectF())
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (target.isNull()) {
        renderer.render(&painter);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, target);
    }
    return image;
}

bool checkVisible(const QImage &image, const char *what)
{
    if (hasVisiblePixel(image))
        return true;
    std::fprintf(stderr, "picturerender: the %dx%d %s is empty\n", image.width(), image.height(),
                 what);
    return false;
}

int writePixels(int argc, char **argv)
{
    int width = 0;
    int height = 0;
    QSvgRenderer renderer;
    if (argc != 6 || !parseSize(argv[4], width) || !parseSize(argv[5], height))
        return 2;
    if (!loadSvg(renderer, argv[2]))
        return 1;
    const QImage image = render(renderer, QSize(width, height));
    if (!checkVisible(image, "picture"))
        return 1;
    QFile out(QString::fromLocal8Bit(argv[3]));
    const std::uint32_t header[3] = {std::uint32_t(width), std::uint32_t(height),
                                     isOpaque(image) ? 1U : 0U};
    bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && out.write(reinterpret_cast<const char *>(header), sizeof header) == sizeof header;
    for (int y = 0; written && y < height; ++y) {
        const qint64 row = qint64(width) * 4;
        written = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), row) == row;
    }
    if (!written || !out.flush()) {
        std::fprintf(stderr, "picturerender: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

int writeIcons(int argc, char **argv)
{
    if (argc < 6)
        return 2;
    QSvgRenderer renderer;
    if (!loadSvg(renderer, argv[2]))
        return 1;
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    const QString outDir = QString::fromLocal8Bit(argv[3]);
    const QString name = QString::fromLocal8Bit(argv[4]);
    for (int i = 5; i < argc; ++i) {
        int size = 0;
        if (!parseSize(argv[i], size))
            return 2;
        const QImage image =
            render(renderer, QSize(size, size), fittedRect(renderer.viewBoxF().size(), size));
        if (!checkVisible(image, "icon"))
            return 1;
        const QString path =
            QStringLiteral("%1/%2x%2/apps/%3.png").arg(outDir, QString::number(size), name);
        if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "picturerender: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

} // namespace

int runPictureRender(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    int status = 2;
    if (mode == "pixels")
        status = writePixels(argc, argv);
    else if (mode == "icons")
        status = writeIcons(argc, argv);
    if (status == 2)
        std::fprintf(
            stderr,
            "usage: picturerender pixels <picture.svg> <output> <width> <height>\n"
            "       picturerender icons <icon.svg> <output directory> <icon name> <size>...\n");
    return status;
}

} // namespace uz

int main(int argc, char **argv)
{
    // Text in a drawing needs the font database, hence a GUI application;
    // the offscreen platform lets the build run without a display.
    char program[] = "picturerender";
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char *qtArgv[] = {program, platformOption, platform, nullptr};
    int qtArgc = 3;
    QGuiApplication app(qtArgc, qtArgv);
    return uz::runPictureRender(argc, argv);
}
