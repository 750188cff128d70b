// The duel board: what it adds to the letter board (tests/ui/kit), both
// players' panels as designed and the duel's signals it paints.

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

// Builds one board per test and checks its fixed layout, its starting look, its English captions
// and its answers to the duel's signals. init() makes a fixture and a board on that fixture's duel
// before each test function and each data row, and cleanup() frees both, so no row sees what
// another painted. The tables in controls_data() and englishTexts_data() name widgets by object
// name, and the tests look them up below the board. The last test emits the duel's signals
// directly, so no rules of play run and what it checks is the view alone.
class TestDuelBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void panels();
    void englishTexts_data();
    void englishTexts();
    void paintsWhatTheDuelSignals();

private:
    // Gives null when no child has the name, so controls() verifies the pointer before using it.
    QWidget *control(const QString &name) const { return m_board->findChild<QWidget *>(name); }
    QString letters(int row) const { return test::rowLetters(m_board->grid(), row); }
    // One character per column, as in letters(): R, A and W stand for the cell colours, with W for
    // a cell left unpainted.
    QString colours(int row) const { return test::rowColours(m_board->grid(), row); }

    test::BoardFixture *m_fixture = nullptr;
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
    // The board was built on the fixture's duel, so it goes before the fixture that holds that
    // duel.
    delete m_board;
    delete m_fixture;
}

void TestDuelBoard::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    // The panels and what each holds; the grid's places are tests/ui/kit's.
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
    // Each bar shares its group's left edge and width and starts 2 pixels below it: 8 + 113 = 121,
    // and the bar is at 123.
    QTest::newRow("timeBar1") << "timeBar1"
                              << "client" << QRect(24, 123, 241, 22);
    QTest::newRow("timeBar2") << "timeBar2"
                              << "client" << QRect(304, 123, 233, 22);
}

void TestDuelBoard::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QWidget *widget = control(name);
    QVERIFY(widget);
    // Checked before the geometry, which is relative to the parent: proposalEdit1 at (136, 24) in
    // group1 at (24, 8) lies at (160, 32) in the client.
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
    // Before any signal the board already shows player 1 on turn: panel 1 coloured and enabled,
    // panel 2 in the border colour and disabled.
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
        // alignment() also carries the vertical flags, so the mask leaves just the horizontal part
        // to compare.
        QCOMPARE(panel.pointsCaption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(panel.pointsValue->text(), QString());
        QCOMPARE(textColor(panel.pointsValue), QColor(192, 0, 0));
        QCOMPARE(backgroundColor(panel.wordsValue), QColor(255, 255, 255));
        QCOMPARE(panel.wordsValue->alignment(), Qt::AlignCenter);
        // The limit of a board on which no duel has started; a duel with six-letter words raises
        // it to 6 in both edits.
        QCOMPARE(panel.proposalEdit->maxLength(), 5);
        QCOMPARE(panel.timeBar->maximum(), 20);
        // The panel's pointer and the object name must lead to the same label, since
        // englishTexts() finds the captions by name.
        QCOMPARE(
            panel.group->findChild<QLabel *>(player == 1 ? "pointsCaption1" : "pointsCaption2"),
            panel.pointsCaption);
    }
    m_board->setPanelColor(2, boardcolor::aqua);
    QCOMPARE(m_board->panelColor(2), QColor(0, 255, 255));

    QCOMPARE(m_board->duel().timer().objectName(), QStringLiteral("turnTimer"));
    QCOMPARE(m_board->duel().timer().interval(), 1000);
    QCOMPARE(m_board->duel().timer().timerType(), Qt::PreciseTimer);
    // Building and showing the board must not set the clock going; it runs once a duel is started.
    QVERIFY(!m_board->duel().timer().isActive());
}

void TestDuelBoard::englishTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    // The language chosen while the board is set aside (as at start-up):
    // its captions are sized when it is next shown.
    QTest::addColumn<bool>("hidden");

    const QList<std::pair<const char *, const char *>> texts = {
        {"pointsCaption1", "Points : "},         {"pointsCaption2", "Points : "},
        {"wordCaption1", "Word suggested : "},   {"wordCaption2", "Word suggested : "},
        {"wordsCaption1", "Number of words : "}, {"wordsCaption2", "Number of words : "},
    };
    // Six captions, each with the board shown and hidden, give twelve rows; the suffix keeps their
    // names distinct.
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
    // The language has to change before retranslateUi(), which writes the captions in the language
    // then in force.
    QVERIFY(test::useEnglish(true));
    if (hidden)
        m_board->hide();
    m_board->retranslateUi();
    if (hidden) {
        m_board->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_board));
    }
    QCOMPARE(label->text(), english);
    // A caption narrower than its size hint would cut off the new text.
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

    // Player 1 is on turn after init(), so this is a real change and both panels must swap state
    // and colour. The steps below rely on player 2 staying on turn.
    emit duel.turnChanged(2);
    QVERIFY(!m_board->panel(1).group->isEnabled());
    QVERIFY(m_board->panel(2).group->isEnabled());
    QCOMPARE(m_board->panelColor(2), QColor(0, 255, 255));
    QCOMPARE(m_board->panelColor(1), boardcolor::activeBorder);

    // Player 1 is off turn, so the 12 must not show in bar 1, while player 2's 7 does show in bar
    // 2.
    emit duel.turnSecondsChanged(1, 12);
    emit duel.turnSecondsChanged(2, 7);
    QCOMPARE(m_board->panel(1).timeBar->value(), 0);
    QCOMPARE(m_board->panel(2).timeBar->value(), 7);

    emit duel.pointsChanged(2, 40);
    emit duel.wordsFoundChanged(2, 3);
    QCOMPARE(m_board->panel(2).pointsValue->text(), QStringLiteral("40"));
    QCOMPARE(m_board->panel(2).wordsValue->text(), QStringLiteral("3"));
    QCOMPARE(m_board->panel(1).pointsValue->text(), QString());

    // Five marks on a row of seven cells: B gives R, M gives A and N gives W, so BMBNM reads
    // RARWA, and the two cells past the word stay empty and W.
    emit duel.rowPainted({3, proposalLetters(QStringLiteral("TESTS")), marksOf("BMBNM"), 5});
    QCOMPARE(letters(3), QStringLiteral("TESTS.."));
    QCOMPARE(colours(3), QStringLiteral("RARWAWW"));

    // Typing works here because panel 2 was enabled by the turn change; the edit turns the letters
    // into capitals. Clearing player 1's edit must leave them alone.
    QTest::keyClicks(m_board->panel(2).proposalEdit, QStringLiteral("ab"));
    emit duel.editCleared(1);
    QCOMPARE(m_board->panel(2).proposalEdit->text(), QStringLiteral("AB"));
    emit duel.editCleared(2);
    QCOMPARE(m_board->panel(2).proposalEdit->text(), QString());

    // Comes last because it disables the whole board, edits included.
    emit duel.finishing();
    QVERIFY(!m_board->isEnabled());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // englishTexts() hides the board and cleanup() deletes it while later tests still need the
    // application, so losing the last window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    TestDuelBoard test;
    // The result is the number of failed tests, so the process exits with zero when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_duelboard.moc"
