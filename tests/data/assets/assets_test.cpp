// The pictures and help pages as the game loads them: from the resources
// linked into the UI library.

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

namespace uz {

namespace {

QImage renderPicture(const QString &path)
{
    QSvgRenderer renderer(path);
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

enum class Tone { Red, White, Blue, Other };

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
            for (const QString &name : format.anchorNames())
                names.insert(name);
            const QString href = format.anchorHref();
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
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void picture_data();
    void picture();
    void iconAtEverySize();
    void frenchFlagBands();
    void unionFlagCounterchange_data();
    void unionFlagCounterchange();
    void helpPage_data();
    void helpPage();
    void helpOpensAtTopicOne_data();
    void helpOpensAtTopicOne();
};

void AssetsTest::picture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon") << ":/pictures/icon.svg" << QSize(256, 256);
    QTest::newRow("title") << ":/pictures/title.svg" << QSize(610, 450);
    QTest::newRow("french flag") << ":/pictures/flag-fr.svg" << QSize(127, 74);
    QTest::newRow("british flag") << ":/pictures/flag-uk.svg" << QSize(131, 72);
    QTest::newRow("look-up") << ":/pictures/reflexion.svg" << QSize(116, 147);
    QTest::newRow("insertion") << ":/pictures/ajoutdic.svg" << QSize(125, 164);
    QTest::newRow("high scores") << ":/pictures/scores.svg" << QSize(109, 165);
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
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const QRgb pixel = image.pixel(x, y);
            colours.insert(pixel);
            if (qAlpha(pixel) == 255)
                ++opaque;
        }
    }
    QVERIFY2(colours.size() > 3, qPrintable(path));
    QVERIFY2(opaque > (image.width() / 3) * (image.height() / 3) / 4, qPrintable(path));
}

void AssetsTest::iconAtEverySize()
{
    const QIcon icon(QStringLiteral(":/pictures/icon.svg"));
    QVERIFY(!icon.isNull());
    for (int side : {16, 32, 48, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        QCOMPARE(pixmap.size(), QSize(side, side));
        const QImage image = pixmap.toImage();
        // The plate fills the middle at every size.
        QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
    }
}

void AssetsTest::frenchFlagBands()
{
    const QImage flag = renderPicture(QStringLiteral(":/pictures/flag-fr.svg"));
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
    const int red = int(Tone::Red), white = int(Tone::White), blue = int(Tone::Blue);
    QTest::newRow("upper hoist, under the diagonal") << 10.0 << 6.1 << red;
    QTest::newRow("upper hoist, broad white above") << 10.0 << 3.3 << white;
    QTest::newRow("upper fly, above the diagonal") << 50.0 << 3.9 << red;
    QTest::newRow("upper fly, broad white under") << 50.0 << 6.7 << white;
    QTest::newRow("lower fly, above the diagonal") << 50.0 << 23.9 << red;
    QTest::newRow("lower fly, broad white under") << 50.0 << 26.7 << white;
    QTest::newRow("lower hoist, under the diagonal") << 10.0 << 26.1 << red;
    QTest::newRow("lower hoist, broad white above") << 10.0 << 23.3 << white;
    QTest::newRow("centre of the cross") << 30.0 << 15.0 << red;
    QTest::newRow("edge of the cross") << 24.0 << 4.0 << blue;
    QTest::newRow("white border of the cross") << 26.0 << 4.0 << white;
    QTest::newRow("field between the arms") << 15.0 << 2.0 << blue;
}

void AssetsTest::unionFlagCounterchange()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, tone);
    const QImage flag = renderPicture(QStringLiteral(":/pictures/flag-uk.svg"));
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
    QVERIFY(!links.isEmpty());
    for (const QString &link : links)
        QVERIFY2(names.contains(link), qPrintable(QStringLiteral("no anchor #") + link));
}

void AssetsTest::helpOpensAtTopicOne_data()
{
    helpPage_data();
}

void AssetsTest::helpOpensAtTopicOne()
{
    QFETCH(QString, page);
    QTextBrowser browser;
    browser.resize(420, 300);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.setSource(QUrl(page));
    QCOMPARE(browser.verticalScrollBar()->value(), 0);
    browser.setSource(QUrl(page + QStringLiteral("#topic1")));
    QTRY_VERIFY(browser.verticalScrollBar()->value() > 0);
}

} // namespace uz

QTEST_MAIN(uz::AssetsTest)
#include "assets_test.moc"
