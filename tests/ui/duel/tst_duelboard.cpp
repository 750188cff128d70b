// The duel board: both players' panels as designed, and the operations the
// duel calls to clear, paint, advance and fit the shared letter grid.

#include "support/boardfixture.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/proposaledit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace uz;
using uz::test::marksOf;

class TestDuelBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void panels();
    void clearBlanksGridAndBothEdits();
    void showRow_data();
    void showRow();
    void showRowOutsideTheRowsPaintsNothing();
    void advanceRow();
    void fitColumns_data();
    void fitColumns();
    void editsTakeCapitalLettersOnly();
    void englishTexts_data();
    void englishTexts();
    void paintsWhatTheDuelSignals();

private:
    QWidget *control(const QString &name) const { return m_board->findChild<QWidget *>(name); }
    QString letters(int row) const { return test::rowLetters(m_board->grid(), row); }
    QString colours(int row) const { return test::rowColours(m_board->grid(), row); }

    PaintedRow paintedRow(int row, const ProposalLetters &letters, const ProposalMarks &marks) const
    {
        return {row, letters, marks, m_wordLength};
    }

    test::BoardFixture *m_fixture = nullptr;
    int m_wordLength = 5;
    DuelBoard *m_board = nullptr;
};

void TestDuelBoard::init()
{
    m_fixture = new test::BoardFixture;
    m_board = new DuelBoard(m_fixture->duel);
    // As it is brought forward: enabled, and shown, which sizes its captions
    // to their texts.
    m_board->setEnabled(true);
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
}

void TestDuelBoard::cleanup()
{
    delete m_board;
    delete m_fixture;
}

void TestDuelBoard::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("group1") << "group1"
                            << "client" << QRect(24, 8, 241, 113);
    QTest::newRow("group2") << "group2"
                            << "client" << QRect(304, 8, 233, 113);
    QTest::newRow("proposalEdit1") << "proposalEdit1"
                                   << "group1" << QRect(136, 24, 89, 27);
    QTest::newRow("proposalEdit2") << "proposalEdit2"
                                   << "group2" << QRect(136, 24, 89, 27);
    QTest::newRow("pointsValue1") << "pointsValue1"
                                  << "group1" << QRect(144, 64, 57, 19);
    QTest::newRow("pointsValue2") << "pointsValue2"
                                  << "group2" << QRect(144, 64, 57, 19);
    QTest::newRow("wordsValue1") << "wordsValue1"
                                 << "group1" << QRect(144, 88, 57, 19);
    QTest::newRow("wordsValue2") << "wordsValue2"
                                 << "group2" << QRect(144, 88, 57, 19);
    QTest::newRow("timeBar1") << "timeBar1"
                              << "client" << QRect(24, 123, 241, 22);
    QTest::newRow("timeBar2") << "timeBar2"
                              << "client" << QRect(304, 123, 233, 22);
    QTest::newRow("cell1_1") << "cell1_1"
                             << "client" << QRect(272, 159, 23, 26);
    QTest::newRow("cell4_6") << "cell4_6"
                             << "client" << QRect(392, 255, 23, 26);
    QTest::newRow("cell6_7") << "cell6_7"
                             << "client" << QRect(416, 319, 23, 26);
    QTest::newRow("rowCaption1") << "rowCaption1"
                                 << "client" << QRect(112, 160, 158, 19);
    QTest::newRow("rowCaption6") << "rowCaption6"
                                 << "client" << QRect(112, 320, 158, 19);
    QTest::newRow("wellPlacedSample") << "wellPlacedSample"
                                      << "client" << QRect(104, 360, 23, 26);
    QTest::newRow("wellPlacedText") << "wellPlacedText"
                                    << "client" << QRect(136, 360, 119, 19);
    QTest::newRow("misplacedSample") << "misplacedSample"
                                     << "client" << QRect(312, 359, 23, 26);
    QTest::newRow("misplacedText") << "misplacedText"
                                   << "client" << QRect(336, 360, 115, 19);
}

void TestDuelBoard::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QWidget *widget = control(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
}

void TestDuelBoard::panels()
{
    QCOMPARE(m_board->objectName(), QStringLiteral("duelBoard"));
    QCOMPARE(m_board->windowTitle(), QStringLiteral("Face à face ULTRAZORMI"));
    QCOMPARE(m_board->size(), QSize(464, 363));

    QCOMPARE(m_board->panel(1).group->title(), QStringLiteral("Joueur 1"));
    QCOMPARE(m_board->panel(2).group->title(), QStringLiteral("Joueur 2"));
    QCOMPARE(m_board->panelColor(1), QColor(0, 255, 255));
    QCOMPARE(m_board->panelColor(2), boardcolor::activeBorder);
    QVERIFY(m_board->panel(1).group->isEnabled());
    QVERIFY(!m_board->panel(2).group->isEnabled());

    for (int player : {1, 2}) {
        const DuelPlayerPanel &panel = m_board->panel(player);
        QCOMPARE(panel.wordCaption->text(), QStringLiteral("Mot proposé :"));
        QCOMPARE(panel.pointsCaption->text(), QStringLiteral("Nombre de points :"));
        QCOMPARE(panel.wordsCaption->text(), QStringLiteral("Nombre de mots :"));
        QCOMPARE(textColor(panel.wordCaption), QColor(128, 0, 128));
        QCOMPARE(textColor(panel.pointsCaption), QColor(128, 0, 0));
        QCOMPARE(panel.pointsCaption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(panel.pointsValue->text(), QString());
        QCOMPARE(textColor(panel.pointsValue), QColor(192, 0, 0));
        QCOMPARE(backgroundColor(panel.wordsValue), QColor(255, 255, 255));
        QCOMPARE(panel.wordsValue->alignment(), Qt::AlignCenter);
        QCOMPARE(panel.proposalEdit->maxLength(), 5);
        QCOMPARE(panel.timeBar->maximum(), 20);
        QCOMPARE(
            panel.group->findChild<QLabel *>(player == 1 ? "pointsCaption1" : "pointsCaption2"),
            panel.pointsCaption);
    }
    m_board->setPanelColor(2, boardcolor::aqua);
    QCOMPARE(m_board->panelColor(2), QColor(0, 255, 255));

    QCOMPARE(m_board->duel().timer().objectName(), QStringLiteral("turnTimer"));
    QCOMPARE(m_board->duel().timer().interval(), 1000);
    QCOMPARE(m_board->duel().timer().timerType(), Qt::PreciseTimer);
    QVERIFY(!m_board->duel().timer().isActive());
}

void TestDuelBoard::clearBlanksGridAndBothEdits()
{
    m_wordLength = 7;
    m_board->fitColumns(7);
    for (int row = 1; row <= 6; ++row)
        m_board->showRow(
            paintedRow(row, proposalLetters(QStringLiteral("ABCDEFG")), marksOf("MBMBMBM")));
    m_board->openRow(5, QLatin1Char('A'));
    m_board->fitColumns(5);
    m_board->cell(3, 6)->resize(40, 26);
    // A proposal half typed by the player who is not on turn is cleared too.
    m_board->panel(1).proposalEdit->setText(QStringLiteral("AB"));
    m_board->panel(2).proposalEdit->setText(QStringLiteral("CD"));

    m_board->clearBoard();

    for (int row = 1; row <= 6; ++row) {
        QCOMPARE(letters(row), QStringLiteral("......."));
        QCOMPARE(colours(row), QStringLiteral("WWWWWWW"));
        for (int column = 1; column <= 7; ++column)
            QCOMPARE(m_board->cell(row, column)->width(), 23);
        QCOMPARE(textColor(m_board->rowCaption(row)),
                 row == 1 ? QColor(255, 255, 0) : QColor(0, 0, 0));
    }
    QCOMPARE(m_board->panel(1).proposalEdit->text(), QString());
    QCOMPARE(m_board->panel(2).proposalEdit->text(), QString());
}

void TestDuelBoard::showRow_data()
{
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("colours");

    QTest::newRow("mixed marks") << 5 << 1 << "TARTE"
                                 << "BMNNB"
                                 << "TARTE.."
                                 << "RAWWRWW";
    QTest::newRow("not found shows its letter on white") << 5 << 3 << "TOTEM"
                                                         << "BNNNN"
                                                         << "TOTEM.."
                                                         << "RWWWWWW";
    QTest::newRow("short sixth proposal") << 6 << 6 << "TAR"
                                          << "BBBNNN"
                                          << "TAR...."
                                          << "RRRWWWW";
    QTest::newRow("wrong first letter on the sixth row") << 5 << 6 << "RATES"
                                                         << "NMMNN"
                                                         << "RATES.."
                                                         << "WAAWWWW";
    QTest::newRow("cells beyond the word untouched") << 6 << 2 << "TRAVAIL"
                                                     << "BBBBBBB"
                                                     << "TRAVAI."
                                                     << "RRRRRRW";
}

void TestDuelBoard::showRow()
{
    QFETCH(int, wordLength);
    QFETCH(int, row);
    QFETCH(QString, proposal);
    QFETCH(QString, marks);
    QFETCH(QString, letters);
    QFETCH(QString, colours);

    m_wordLength = wordLength;
    m_board->fitColumns(wordLength);
    for (int column = 1; column <= 7; ++column)
        m_board->cell(row, column)->resize(40, 26);

    m_board->showRow(paintedRow(row, proposalLetters(proposal), marksOf(marks)));

    QCOMPARE(this->letters(row), letters);
    QCOMPARE(this->colours(row), colours);
    for (int column = 1; column <= 7; ++column)
        QCOMPARE(m_board->cell(row, column)->width(), column <= wordLength ? 23 : 40);
}

void TestDuelBoard::showRowOutsideTheRowsPaintsNothing()
{
    for (int row : {0, 7, -1})
        m_board->showRow(
            paintedRow(row, proposalLetters(QStringLiteral("TARTE")), marksOf("BBBBB")));
    for (int row = 1; row <= 6; ++row) {
        QCOMPARE(letters(row), QStringLiteral("......."));
        QCOMPARE(colours(row), QStringLiteral("WWWWWWW"));
    }
}

void TestDuelBoard::advanceRow()
{
    m_board->clearBoard();
    m_board->openRow(1, QLatin1Char('T'));
    m_board->showRow(paintedRow(1, proposalLetters(QStringLiteral("TARTE")), marksOf("BMNNN")));
    m_board->cell(2, 1)->resize(40, 26);

    m_board->openRow(2, QLatin1Char('T'));

    QCOMPARE(textColor(m_board->rowCaption(1)), QColor(0, 0, 0));
    QCOMPARE(textColor(m_board->rowCaption(2)), QColor(255, 255, 0));
    QCOMPARE(letters(2), QStringLiteral("T......"));
    QCOMPARE(colours(2), QStringLiteral("WWWWWWW"));
    QCOMPARE(m_board->cell(2, 1)->width(), 23);
    // The painted row above is left as it was.
    QCOMPARE(letters(1), QStringLiteral("TARTE.."));
    QCOMPARE(colours(1), QStringLiteral("RAWWWWW"));
}

void TestDuelBoard::fitColumns_data()
{
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<bool>("column6");
    QTest::addColumn<bool>("column7");

    QTest::newRow("5 letters") << 5 << false << false;
    QTest::newRow("6 letters") << 6 << true << false;
    QTest::newRow("7 letters") << 7 << true << true;
}

void TestDuelBoard::fitColumns()
{
    QFETCH(int, wordLength);
    QFETCH(bool, column6);
    QFETCH(bool, column7);

    m_board->fitColumns(wordLength == 7 ? 5 : 7);
    m_board->fitColumns(wordLength);

    for (int row = 1; row <= 6; ++row) {
        QVERIFY(!m_board->cell(row, 5)->isHidden());
        QCOMPARE(!m_board->cell(row, 6)->isHidden(), column6);
        QCOMPARE(!m_board->cell(row, 7)->isHidden(), column7);
    }
    QCOMPARE(m_board->panel(1).proposalEdit->maxLength(), wordLength);
    QCOMPARE(m_board->panel(2).proposalEdit->maxLength(), wordLength);
}

void TestDuelBoard::editsTakeCapitalLettersOnly()
{
    m_board->panel(2).group->setEnabled(true);
    for (ProposalEdit *edit : {m_board->panel(1).proposalEdit, m_board->panel(2).proposalEdit}) {
        test::typeText(edit, QStringLiteral("t1ê-tes"));
        QCOMPARE(edit->text(), QStringLiteral("TETES"));
    }
}

void TestDuelBoard::englishTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    // The language chosen while the board is set aside (as at start-up):
    // its captions are sized when it is next shown.
    QTest::addColumn<bool>("hidden");

    const QList<std::pair<const char *, const char *>> texts = {
        {"pointsCaption1", "Points : "},
        {"pointsCaption2", "Points : "},
        {"wordCaption1", "Word suggested : "},
        {"wordCaption2", "Word suggested : "},
        {"wordsCaption1", "Number of words : "},
        {"wordsCaption2", "Number of words : "},
        {"wellPlacedText", "Letter well-positioned"},
        {"misplacedText", "Letter poorly-positioned"},
        {"rowCaption1", "First suggestion : "},
        {"rowCaption6", "Sixth suggestion : "},
    };
    for (const bool hidden : {false, true}) {
        for (const auto &[name, english] : texts)
            QTest::addRow("%s%s", name, hidden ? " while hidden" : "") << name << english << hidden;
    }
}

void TestDuelBoard::englishTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(bool, hidden);

    auto *label = m_board->findChild<QLabel *>(name);
    QVERIFY(test::useEnglish(true));
    if (hidden)
        m_board->hide();
    m_board->retranslateUi();
    if (hidden) {
        m_board->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_board));
    }
    QCOMPARE(label->text(), english);
    QVERIFY(label->width() >= label->sizeHint().width());
    QCOMPARE(m_board->windowTitle(), QStringLiteral("Game"));
    // The players' names are the duel's to write.
    QCOMPARE(m_board->panel(1).group->title(), QStringLiteral("Joueur 1"));
}

// The board as a view: each signal of its duel lands in the panels and cells.
void TestDuelBoard::paintsWhatTheDuelSignals()
{
    Duel &duel = m_board->duel();
    emit duel.playersNamed(QStringLiteral("ANNE"), QStringLiteral("BRUNO"));
    QCOMPARE(m_board->panel(1).group->title(), QStringLiteral("ANNE"));
    QCOMPARE(m_board->panel(2).group->title(), QStringLiteral("BRUNO"));

    emit duel.turnChanged(2);
    QVERIFY(!m_board->panel(1).group->isEnabled());
    QVERIFY(m_board->panel(2).group->isEnabled());
    QCOMPARE(m_board->panelColor(2), QColor(0, 255, 255));
    QCOMPARE(m_board->panelColor(1), boardcolor::activeBorder);

    emit duel.turnSecondsChanged(1, 12);
    emit duel.turnSecondsChanged(2, 7);
    QCOMPARE(m_board->panel(1).timeBar->value(), 0);
    QCOMPARE(m_board->panel(2).timeBar->value(), 7);

    emit duel.pointsChanged(2, 40);
    emit duel.wordsFoundChanged(2, 3);
    QCOMPARE(m_board->panel(2).pointsValue->text(), QStringLiteral("40"));
    QCOMPARE(m_board->panel(2).wordsValue->text(), QStringLiteral("3"));
    QCOMPARE(m_board->panel(1).pointsValue->text(), QString());

    emit duel.rowPainted({3, proposalLetters(QStringLiteral("TESTS")), marksOf("BMBNM"), 5});
    QCOMPARE(letters(3), QStringLiteral("TESTS.."));
    QCOMPARE(colours(3), QStringLiteral("RARWAWW"));

    QTest::keyClicks(m_board->panel(2).proposalEdit, QStringLiteral("ab"));
    emit duel.editCleared(1);
    QCOMPARE(m_board->panel(2).proposalEdit->text(), QStringLiteral("AB"));
    emit duel.editCleared(2);
    QCOMPARE(m_board->panel(2).proposalEdit->text(), QString());

    emit duel.finishing();
    QVERIFY(!m_board->isEnabled());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestDuelBoard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_duelboard.moc"
