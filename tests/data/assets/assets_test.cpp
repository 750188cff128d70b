// The pictures' SVG drawings, the pixels the build renders from them into
// the UI library's resources, the program icon, and the help pages as the
// game loads them.

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>

#include "ui/kit/picturepixels.h"

namespace uz {

namespace {

// Compares the SVG drawings in the source tree with what the program shows of them, then checks
// the flags' colours and the two help pages. The drawings are rendered here with QSvgRenderer, and
// that result serves as the reference for the pixels loaded from the resources. Two functions are
// called renderPicture: the local one takes a drawing's path alone, the UI kit's takes a resource
// with a size and perhaps a ratio. The flag tests sample single points and sort them into coarse
// tones, while the help tests load pages into a QTextBrowser and follow their anchors.
QString drawing(const char *name)
{
    return QStringLiteral(UZ_SOURCE_DIR "/resources/pictures/%1.svg").arg(QLatin1String(name));
}

QImage renderPicture(const QString &path)
{
    QSvgRenderer renderer(path);
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared for unpainted parts to come out
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Coarse classes, so a flag test does not depend on exact shades.
enum class Tone { Red, White, Blue, Other };

// Coordinates are cut to whole pixels, so 63.5 reads column 63. The ranges do not overlap, and
// anything between them is Other: a blended edge pixel such as (230, 130, 130) is neither red nor
// white. Transparent black is Other too, because blue needs more than 80.
Tone toneAt(const QImage &image, double x, double y)
{
    const QColor c = image.pixelColor(int(x), int(y));
    if (c.red() > 170 && c.green() < 80 && c.blue() < 90)
        return Tone::Red;
    if (c.red() > 220 && c.green() > 220 && c.blue() > 220)
        return Tone::White;
    if (c.blue() > 80 && c.red() < 60 && c.green() < 80)
        return Tone::Blue;
    return Tone::Other;
}

// Every anchor name of a document, and every "#fragment" link in it.
void collectAnchors(const QTextDocument &document, QSet<QString> &names, QStringList &links)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // One fragment can carry several anchor names, hence the inner loop.
            for (const QString &name : format.anchorNames())
                names.insert(name);
            const QString href = format.anchorHref();
            // Text without a link has an empty href and is passed over, as are links to other
            // pages. The "#" is dropped, so "#topic1" can be looked up among the names as
            // "topic1".
            if (href.startsWith(QLatin1Char('#')))
                links.append(href.mid(1));
        }
    }
}

} // namespace

class AssetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Closing the last browser window of a help test must not make the application quit while
    // tests remain.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void picture_data();
    void picture();
    void iconAtEverySize();
    void shownPicture_data();
    void shownPicture();
    void pictureAtRatio_data();
    void pictureAtRatio();
    void programIcon();
    void frenchFlagBands();
    void unionFlagCounterchange_data();
    void unionFlagCounterchange();
    void helpPage_data();
    void helpPage();
    void helpOpensAtTopicOne_data();
    void helpOpensAtTopicOne();
};

// These are the drawings' own sizes. The title's differs from the box it is shown in, which
// shownPicture_data lists.
void AssetsTest::picture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon") << drawing("icon") << QSize(256, 256);
    QTest::newRow("title") << drawing("title") << QSize(610, 450);
    QTest::newRow("french flag") << drawing("flag-fr") << QSize(127, 74);
    QTest::newRow("british flag") << drawing("flag-uk") << QSize(131, 72);
    QTest::newRow("look-up") << drawing("reflexion") << QSize(116, 147);
    QTest::newRow("insertion") << drawing("ajoutdic") << QSize(125, 164);
    QTest::newRow("high scores") << drawing("scores") << QSize(109, 165);
}

void AssetsTest::picture()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path));
    QCOMPARE(renderer.defaultSize(), size);

    // Lettering is drawn as outlines, so no picture depends on the fonts
    // a machine has.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains("<text"), qPrintable(path));

    // Drawn inside its own box: some opaque paint, and more than one colour.
    const QImage image = renderPicture(path);
    QSet<QRgb> colours;
    int opaque = 0;
    // Every third pixel each way is enough for this rough check and keeps it quick.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const QRgb pixel = image.pixel(x, y);
            colours.insert(pixel);
            if (qAlpha(pixel) == 255)
                ++opaque;
        }
    }
    // Transparent counts as one of the colours, so more than three asks for some real variety in
    // the paint.
    QVERIFY2(colours.size() > 3, qPrintable(path));
    // At least about a quarter of the samples must be opaque. For the 256 pixel icon that means
    // more than 85 * 85 / 4 = 1806 of the 86 * 86 samples.
    QVERIFY2(opaque > (image.width() / 3) * (image.height() / 3) / 4, qPrintable(path));
}

void AssetsTest::iconAtEverySize()
{
    const QIcon icon(drawing("icon"));
    QVERIFY(!icon.isNull());
    for (int side : {16, 32, 48, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        // QIcon may return a smaller pixmap than asked for, so the size is checked before the
        // middle pixel is read.
        QCOMPARE(pixmap.size(), QSize(side, side));
        const QImage image = pixmap.toImage();
        // The plate fills the middle at every size.
        QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
    }
}

// The pixels the game paints are the drawings stretched over the boxes that
// show them, as rendering the SVG there would give.
void AssetsTest::shownPicture_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("title") << picture::Title << drawing("title") << QSize(545, 257);
    QTest::newRow("french flag") << picture::FrenchFlag << drawing("flag-fr") << QSize(127, 74);
    QTest::newRow("british flag") << picture::BritishFlag << drawing("flag-uk") << QSize(131, 72);
    QTest::newRow("look-up") << picture::Reading << drawing("reflexion") << QSize(116, 147);
    QTest::newRow("insertion") << picture::Books << drawing("ajoutdic") << QSize(125, 164);
    QTest::newRow("high scores") << picture::Scores << drawing("scores") << QSize(109, 165);
    QTest::newRow("icon, 16") << ":/pictures/icon-16.pixels" << drawing("icon") << QSize(16, 16);
    QTest::newRow("icon, 64") << ":/pictures/icon-64.pixels" << drawing("icon") << QSize(64, 64);
    // The doubles, stored compressed, unpack to the drawing at twice the size.
    QTest::newRow("title, double")
        << ":/pictures/title@2x.pixels" << drawing("title") << QSize(1090, 514);
    QTest::newRow("french flag, double")
        << ":/pictures/flag-fr@2x.pixels" << drawing("flag-fr") << QSize(254, 148);
    QTest::newRow("insertion, double")
        << ":/pictures/ajoutdic@2x.pixels" << drawing("ajoutdic") << QSize(250, 328);
}

void AssetsTest::shownPicture()
{
    QFETCH(QString, resource);
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage shown = pictureImage(resource);
    QCOMPARE(shown.size(), size);

    QSvgRenderer renderer(path);
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    renderer.render(&painter);
    painter.end();
    // A picture without a transparent pixel comes as an image without alpha
    // over the same pixel values; any other keeps its alpha.
    bool opaque = true;
    for (int y = 0; opaque && y < size.height(); ++y) {
        for (int x = 0; opaque && x < size.width(); ++x)
            opaque = qAlpha(expected.pixel(x, y)) == 255;
    }
    QCOMPARE(shown.format(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);

    const QPixmap scaled = renderPicture(resource, size / 2);
    QCOMPARE(scaled.size(), size / 2);
    QVERIFY(renderPicture(QStringLiteral(":/pictures/none.pixels"), size).isNull());
}

// A picture shown on a screen of device pixel ratio r has r times as many
// pixels, each the drawing's at that size: the build's 2x rendering at 2,
// the drawing rendered at run time at 1.5.
void AssetsTest::pictureAtRatio_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    // The name serves both as the drawing's file name and as part of the row's label. Three
    // pictures at three ratios make nine rows.
    const struct
    {
        const char *name;
        QString resource;
        QSize size;
    } pictures[] = {{"title", picture::Title, QSize(545, 257)},
                    {"flag-uk", picture::BritishFlag, QSize(131, 72)},
                    {"scores", picture::Scores, QSize(109, 165)}};
    for (const auto &picture : pictures) {
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            QTest::addRow("%s at %g", picture.name, ratio)
                << picture.resource << drawing(picture.name) << picture.size << ratio;
        }
    }
}

void AssetsTest::pictureAtRatio()
{
    QFETCH(QString, resource);
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    const QPixmap pixmap = renderPicture(resource, size, ratio);
    // Odd sizes fall on halves at 1.5 and are rounded: 109 x 165 becomes 163.5 x 247.5, then 164 x
    // 248. Divided by the ratio again, that rounds back to 109 x 165, which the size check below
    // relies on.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    QCOMPARE(pixmap.size(), pixels);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);

    QSvgRenderer renderer(path);
    QImage expected(pixels, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    renderer.render(&painter);
    painter.end();
    // A pixmap may hold its pixels in another format, so both images are brought to the same one
    // first.
    const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Every channel of every pixel within a few steps of the drawing's (the
    // run-time rendering goes through another painter transform); 1x pixels
    // scaled up are far off it along every edge.
    int worst = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            // Keeps the largest difference of any single channel, not an average: a few badly
            // wrong pixels along an edge must not be hidden by a large matching area.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    QVERIFY2(worst <= 24, qPrintable(QStringLiteral("a channel differs by %1").arg(worst)));
}

void AssetsTest::programIcon()
{
    // Qualified because the test slot has the same name and would otherwise hide the function.
    const QIcon icon = uz::programIcon();
    QCOMPARE(
        icon.availableSizes(),
        QList<QSize>({QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
    // On a screen of ratio 2, the 48 and 64 pixel icons have pixels of their own.
    const QIcon doubled = uz::programIcon(2);
    for (const int side : {16, 24, 32, 48, 64}) {
        // Asking for 16 x 16 at ratio 2 must give 32 x 32 pixels, whose middle is at (16, 16);
        // hence side, not side / 2, in the check of the centre.
        const QPixmap pixmap = doubled.pixmap(QSize(side, side), 2.0);
        QCOMPARE(pixmap.size(), QSize(2 * side, 2 * side));
        QCOMPARE(qAlpha(pixmap.toImage().pixel(side, side)), 255);
    }
    for (const QSize &size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        QCOMPARE(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
    }
}

void AssetsTest::frenchFlagBands()
{
    const QImage flag = renderPicture(drawing("flag-fr"));
    // The samples lie in the middle of three equal bands, at 1/6, 1/2 and 5/6 of the width:
    // columns 21, 63 and 105 of 127. That keeps them well away from the blended edges.
    const int y = flag.height() / 2;
    QCOMPARE(toneAt(flag, flag.width() / 6.0, y), Tone::Blue);
    QCOMPARE(toneAt(flag, flag.width() / 2.0, y), Tone::White);
    QCOMPARE(toneAt(flag, flag.width() * 5 / 6.0, y), Tone::Red);
}

// Points on the flag's 60 x 30 construction grid. The red saltire lies on
// one side of each diagonal: below it in the upper hoist, above it in the
// upper fly, and turned by half a turn in the lower quarters.
void AssetsTest::unionFlagCounterchange_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("tone");
    // Passed as int, so the enum need not be made known to Qt's meta-type system for the table.
    const int red = int(Tone::Red), white = int(Tone::White), blue = int(Tone::Blue);
    // At x = 10 the diagonal from the upper left corner is at y = 5, so 6.1 lies under it and 3.3
    // above. The four points of the lower quarters are those of the upper ones turned about the
    // centre: (10, 6.1) becomes (60 - 10, 30 - 6.1) = (50, 23.9).
    QTest::newRow("upper hoist, under the diagonal") << 10.0 << 6.1 << red;
    QTest::newRow("upper hoist, broad white above") << 10.0 << 3.3 << white;
    QTest::newRow("upper fly, above the diagonal") << 50.0 << 3.9 << red;
    QTest::newRow("upper fly, broad white under") << 50.0 << 6.7 << white;
    QTest::newRow("lower fly, above the diagonal") << 50.0 << 23.9 << red;
    QTest::newRow("lower fly, broad white under") << 50.0 << 26.7 << white;
    QTest::newRow("lower hoist, under the diagonal") << 10.0 << 26.1 << red;
    QTest::newRow("lower hoist, broad white above") << 10.0 << 23.3 << white;
    QTest::newRow("centre of the cross") << 30.0 << 15.0 << red;
    // With the next row this brackets the outer edge of the white border: blue at x = 24, white at
    // x = 26.
    QTest::newRow("edge of the cross") << 24.0 << 4.0 << blue;
    QTest::newRow("white border of the cross") << 26.0 << 4.0 << white;
    QTest::newRow("field between the arms") << 15.0 << 2.0 << blue;
}

void AssetsTest::unionFlagCounterchange()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, tone);
    const QImage flag = renderPicture(drawing("flag-uk"));
    // Scales the grid to the picture's pixels. On the 131 x 72 flag, (10, 6.1) becomes (21.8,
    // 14.6) and reads pixel (21, 14).
    QCOMPARE(int(toneAt(flag, x * flag.width() / 60.0, y * flag.height() / 30.0)), tone);
}

void AssetsTest::helpPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("french") << "qrc:/help/ultraz.html";
    QTest::newRow("english") << "qrc:/help/ultang.html";
}

void AssetsTest::helpPage()
{
    QFETCH(QString, page);
    QTextBrowser browser;
    browser.setSource(QUrl(page));
    const QTextDocument &document = *browser.document();
    QVERIFY(!document.isEmpty());
    QVERIFY(!document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
    QVERIFY(document.toPlainText().contains(QStringLiteral("ULTRAZORMI")));
    // The shared stylesheet is found beside the page: it colours the heading.
    const QTextCharFormat heading = document.begin().begin().fragment().charFormat();
    QCOMPARE(heading.foreground().color(), QColor(0x5a, 0x14, 0x89));

    QSet<QString> names;
    QStringList links;
    collectAnchors(document, names, links);
    QVERIFY(names.contains(QStringLiteral("topic1")));
    // Without any links the loop below would pass without checking anything.
    QVERIFY(!links.isEmpty());
    for (const QString &link : links)
        QVERIFY2(names.contains(link), qPrintable(QStringLiteral("no anchor #") + link));
}

void AssetsTest::helpOpensAtTopicOne_data()
{
    // Same pages, so the rows are shared and a page added there is tested here as well.
    helpPage_data();
}

void AssetsTest::helpOpensAtTopicOne()
{
    QFETCH(QString, page);
    QTextBrowser browser;
    // Small enough that the page is longer than the view; a page that fits would have nothing to
    // scroll and the last check could not succeed.
    browser.resize(420, 300);
    browser.show();
    // The scroll position depends on a laid out, visible view, so the page is loaded only once the
    // window is up.
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.setSource(QUrl(page));
    // The bare page opens at the top, so the movement checked next comes from the fragment alone.
    QCOMPARE(browser.verticalScrollBar()->value(), 0);
    browser.setSource(QUrl(page + QStringLiteral("#topic1")));
    // Retried for a while, since the view may scroll to the anchor only after events have been
    // handled.
    QTRY_VERIFY(browser.verticalScrollBar()->value() > 0);
}

} // namespace uz

// Supplies the main function with the application object that the pixmaps and the browser widget
// need.
QTEST_MAIN(uz::AssetsTest)
#include "assets_test.moc"
