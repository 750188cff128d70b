// The colours the game draws with: its palette keeps every text at 4.5:1
// from its ground, and under a style sheet given to the application the
// marks' fills and shapes still show.

#include "ui/kit/boardwidgets.h"
#include "ui/kit/gamepalette.h"
#include "ui/kit/markshapes.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cmath>

namespace {

// Relative luminance, 0 for black to 1 for white. The channels are made linear first, then
// weighted, green counting most, so two colours of equal average can differ widely here.
double luminance(const QColor &color)
{
    // Takes a channel from 0 to 1. Dark values lie on a straight line and the rest on a power
    // curve: 0x30 is 0.188, which comes out near 0.03.
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// The order of the two colours does not matter, since the lighter one is always divided by the
// darker. Black against white gives 1.05 / 0.05 = 21, a colour against itself gives 1, and the
// 0.05 keeps a black ground from dividing by zero.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestColours : public QObject
{
    Q_OBJECT
private slots:
    void paletteTexts_data();
    void paletteTexts();
    void marksUnderAStyleSheet_data();
    void marksUnderAStyleSheet();
};

void TestColours::paletteTexts_data()
{
    // The roles travel as ints and are cast back to QPalette::ColorRole in the test.
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("ground");
    QTest::newRow("window") << int(QPalette::WindowText) << int(QPalette::Window);
    QTest::newRow("field") << int(QPalette::Text) << int(QPalette::Base);
    QTest::newRow("button") << int(QPalette::ButtonText) << int(QPalette::Button);
    QTest::newRow("tool tip") << int(QPalette::ToolTipText) << int(QPalette::ToolTipBase);
}

void TestColours::paletteTexts()
{
    QFETCH(int, text);
    QFETCH(int, ground);
    // Whatever the desktop's palette: a dark one is in force here.
    QApplication::setPalette(QPalette(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20)));
    const QPalette palette = uz::gamePalette();
    // The ratio is checked for the active and inactive groups; the disabled group is left out.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const double ratio = contrast(palette.color(group, QPalette::ColorRole(text)),
                                      palette.color(group, QPalette::ColorRole(ground)));
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    }
}

void TestColours::marksUnderAStyleSheet_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QPoint>("fillAt"); // in the cell: inside any frame, outside any ring
    // The point is relative to the cell, which sits at (10, 5) in the board: (4, 4) reads the
    // image at (14, 9).
    QTest::newRow("in place, no shape")
        << int(uz::MarkShape::None) << uz::boardcolor::red << QPoint(4, 4);
    QTest::newRow("in place, framed")
        << int(uz::MarkShape::Frame) << uz::boardcolor::red << QPoint(4, 4);
    // A ring leaves the corners free, so the fill is read at (1, 1), outside its curve.
    QTest::newRow("misplaced, ringed")
        << int(uz::MarkShape::Ring) << uz::boardcolor::aqua << QPoint(1, 1);
}

void TestColours::marksUnderAStyleSheet()
{
    QFETCH(int, shape);
    QFETCH(QColor, fill);
    QFETCH(QPoint, fillAt);
    // In force before the board and its cell are made, so both get their style from the sheet.
    qApp->setStyleSheet(QStringLiteral("QWidget { background-color: #2b2b2b; color: #e6e6e6; }"));
    QWidget board;
    board.resize(60, 40);
    QLabel *cell =
        uz::makeLabel(&board, "cell1_1", QStringLiteral("A"), QRect(10, 5, 23, 26), QFont());
    uz::setBackgroundColor(cell, uz::boardcolor::white);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // The mark comes once the cell is on screen, as a row is painted.
    uz::setBackgroundColor(cell, fill);
    uz::setMarkShape(cell, uz::MarkShape(shape));
    const QImage image = board.grab().toImage();
    // Taken off before the comparisons: a failed one returns at once and would leave the sheet on
    // the application for the next row.
    qApp->setStyleSheet(QString());
    QCOMPARE(image.pixelColor(QPoint(10, 5) + fillAt), fill);
    if (shape == int(uz::MarkShape::Frame))
        QCOMPARE(image.pixelColor(10 + 1, 5 + 1), QColor(Qt::black));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestColours test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colours.moc"
