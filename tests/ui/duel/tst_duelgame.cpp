// The duel played through the whole game, for what the whole game adds to
// the rules of play (those are tabled on the model): both players' panels
// and the turn they show, the boxes and their English texts by player, ticks
// that arrive while a box is open, the duel table brought forward and both
// players recorded, a damaged score file, a board restored and maximised,
// abandoning a duel, the failures of the word lists and what a screen reader
// is told.

#include "support/announcement.h"
#include "support/boardfixture.h"
#include "support/boxkeys.h"
#include "support/playfixture.h"
#include "support/playtest.h"
#include "ui/shell/services.h"

#include "core/scores/scorefile.h"
#include "play/duel.h"
#include "play/gamecontext.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/boardwidgets.h"
#include "ui/kit/proposaledit.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/lookupwindow.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/titlewindow.h"
#include "ui/shell/wordinsertionwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QTest>

using namespace uz;
using namespace std::chrono_literals;
using test::PlayFixture;

using namespace test::french;

class TestDuelGame : public test::PlayTest
{
    Q_OBJECT

private slots:
    void startsADuel();
    void turnPasses_data();
    void turnPasses();
    void finderKeepsTheTurn();
    void sixthProposal_data();
    void sixthProposal();
    void ticksInsideTheKeyHandlerDoNotPassTheTurn();
    void barGoesOnUnderTheRevealBox();
    void tableInFrontAfterASecondDuel();
    void damagedScoreFileShowsOneBox();
    void tenWordsRecordBothPlayers_data();
    void tenWordsRecordBothPlayers();
    void maximisedAgainKeepsPlay();
    void abandonStopsTheTimerAndRecordsNothing();
    void missingListEndsTheDuel();
    void realBoxAnsweredByEnter();
    void readerIsToldEachTurn_data();
    void readerIsToldEachTurn();

private:
    DuelBoard &board() { return m_play->duel(); }
    const DuelState &duel() { return game().state(); }
    Duel &game() { return m_play->duelGame(); }
    ProposalEdit *edit(int player) { return board().panel(player).proposalEdit; }
    ProposalEdit *currentEdit() { return edit(duel().currentPlayer); }
    // The player on turn proposes text.
    void propose(const QString &text) { PlayFixture::propose(currentEdit(), text); }
    void wake() { QTest::keyClick(currentEdit(), Qt::Key_Backspace); }
    // Rejected proposals until row is played, then the player on turn wakes
    // the board; the boxes are forgotten.
    void goToRow(int row)
    {
        while (duel().proposalNumber < row)
            propose(QString());
        wake();
        messages().boxes.clear();
    }
    // The word is lost: rows 1 to 5 rejected, an empty sixth proposal.
    void loseWord()
    {
        goToRow(6);
        propose(QString());
    }
    QString letters(int row) { return test::rowLetters(board().grid(), row); }
    void start(bool english = false)
    {
        QVERIFY(m_play->start(english));
        m_play->startDuel();
        QVERIFY(game().timer().isActive());
        messages().boxes.clear();
    }
    void verifyTurn(int player)
    {
        QCOMPARE(duel().currentPlayer, player);
        QVERIFY(board().panel(player).group->isEnabled());
        QVERIFY(!board().panel(3 - player).group->isEnabled());
        QCOMPARE(board().panelColor(player), boardcolor::aqua);
        QCOMPARE(board().panelColor(3 - player), boardcolor::activeBorder);
    }
};

void TestDuelGame::startsADuel()
{
    QVERIFY(m_play->start());
    m_play->startDuel(QStringLiteral("ANNE"), QStringLiteral("BRUNO"), 6);
    QCOMPARE(board().panel(1).group->title(), QStringLiteral("ANNE"));
    QCOMPARE(board().panel(2).group->title(), QStringLiteral("BRUNO"));
    QCOMPARE(duel().wordLength, 6);
    QCOMPARE(edit(1)->maxLength(), 6);
    QCOMPARE(edit(2)->maxLength(), 6);
    QCOMPARE(duel().hiddenWord, QStringLiteral("TOMATE"));
    QCOMPARE(duel().wordNumber, 1);
    QCOMPARE(duel().proposalNumber, 1);
    QCOMPARE(letters(1), QStringLiteral("T......"));
    verifyTurn(1);
    // The turn's colour is what the panels show, inside their frames too.
    const QImage first = board().panel(1).group->grab().toImage();
    const QImage second = board().panel(2).group->grab().toImage();
    QCOMPARE(QColor(first.pixel(229, 92)), boardcolor::aqua);
    QCOMPARE(QColor(second.pixel(221, 92)), boardcolor::activeBorder);
    for (QLabel *label : {board().panel(1).pointsValue, board().panel(2).pointsValue,
                          board().panel(1).wordsValue, board().panel(2).wordsValue})
        QCOMPARE(label->text(), QStringLiteral("0"));
    QVERIFY(game().inputReady());
    QVERIFY(game().timer().isActive());
    QCOMPARE(game().timer().timerType(), Qt::PreciseTimer);
    QVERIFY(m_play->shell.windows().mainWindow->endDuelAction->isEnabled());
}

// One proposal of player 1 on row 1, through the board: the boxes, the turn
// passed to player 2 on row 2, player 1's points and edit (the checks' rules
// are tabled on the model).
void TestDuelGame::turnPasses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("row1");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("inputReady");
    QTest::newRow("empty: not valid") << "" << QList<bool>{} << QStringList{NotValid} << "T......"
                                      << "0" << false;
    QTest::newRow("unknown, Yes: evaluated")
        << "TRUUS" << QList<bool>{true} << QStringList{Question} << "TRUUS.."
        << "10" << true;
    QTest::newRow("known: evaluated") << "TESTS" << QList<bool>{} << QStringList{} << "TESTS.."
                                      << "20" << true;
}

void TestDuelGame::turnPasses()
{
    QFETCH(QString, text);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QString, row1);
    QFETCH(QString, points);
    QFETCH(bool, inputReady);
    start();
    QTest::keyClicks(edit(2), QStringLiteral("TA")); // refused: not player 2's turn
    QVERIFY(edit(2)->text().isEmpty());
    messages().answers = answers;
    propose(text);
    QCOMPARE(messages().log(), boxes);
    verifyTurn(2);
    QCOMPARE(duel().proposalNumber, 2);
    QCOMPARE(letters(1), row1);
    QCOMPARE(letters(2), QStringLiteral("T......"));
    QCOMPARE(board().panel(1).pointsValue->text(), points);
    QCOMPARE(board().panel(2).pointsValue->text(), QStringLiteral("0"));
    QVERIFY(edit(1)->text().isEmpty());
    QCOMPARE(game().inputReady(), inputReady);
    QVERIFY(board().isEnabled());
    QVERIFY(!m_play->shell.windows().lookUpWindow->isVisible());

    // Player 2 plays on; points go to the player who proposed.
    propose(QStringLiteral("TARTE"));
    QCOMPARE(board().panel(2).pointsValue->text(), QStringLiteral("20"));
    verifyTurn(1);
    QCOMPARE(duel().proposalNumber, 3);
}

void TestDuelGame::finderKeepsTheTurn()
{
    start();
    propose(QStringLiteral("TESTS")); // player 1: 20
    propose(QStringLiteral("TASSE")); // player 2: A, S, E: 30, then 50
    QCOMPARE(messages().log(), QStringList{Found});
    QCOMPARE(board().panel(1).pointsValue->text(), QStringLiteral("20"));
    QCOMPARE(board().panel(2).pointsValue->text(), QStringLiteral("80"));
    QCOMPARE(board().panel(2).wordsValue->text(), QStringLiteral("1"));
    QCOMPARE(board().panel(1).wordsValue->text(), QStringLiteral("0"));
    verifyTurn(2);
    QCOMPARE(duel().wordNumber, 2);
    QCOMPARE(duel().proposalNumber, 1);
    QCOMPARE(duel().positionMarks, freshPositionMarks());
    QCOMPARE(letters(1), QStringLiteral("T......"));
    QCOMPARE(letters(2), QStringLiteral("......."));
    QVERIFY(game().inputReady());
}

// The reveal after a sixth proposal: its wording depends on the player whose
// handler shows it; then the other player's panel is on turn with the next
// word on the board.
void TestDuelGame::sixthProposal_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("player");
    QTest::addColumn<QString>("box");
    QTest::newRow("player 2, English") << true << 2 << "The word was TASSE";
    QTest::newRow("player 1, English") << true << 1 << "Tha word was TASSE";
    QTest::newRow("player 1, French") << false << 1 << Reveal;
}

void TestDuelGame::sixthProposal()
{
    QFETCH(bool, english);
    QFETCH(int, player);
    QFETCH(QString, box);
    start(english);
    if (player == 1) {
        // Player 2 finds word 1 and starts word 2, so player 1 plays row 6.
        propose(QString());
        propose(QStringLiteral("TASSE"));
    }
    goToRow(6);
    QCOMPARE(duel().currentPlayer, player);
    propose(QStringLiteral("TESTS"));
    QCOMPARE(messages().log(), QStringList{box});
    verifyTurn(3 - player);
    QCOMPARE(letters(1), QStringLiteral("T......"));
    QCOMPARE(letters(6), QStringLiteral("......."));
    QVERIFY(game().inputReady());
}

void TestDuelGame::ticksInsideTheKeyHandlerDoNotPassTheTurn()
{
    start();
    QList<int> bars;
    messages().whileOpen = [&](const test::ScriptedMessages::Box &) {
        m_play->advance(20s);
        m_play->duelTick();
        bars << board().panel(1).timeBar->value() << board().panel(2).timeBar->value();
    };
    messages().answers = {true};
    propose(QStringLiteral("TRUUS")); // the question, 20 s open
    QCOMPARE(m_play->shell.beeper.beeps, 0);
    verifyTurn(2);
    QCOMPARE(duel().proposalNumber, 2);
    QCOMPARE(bars, (QList<int>{20, 0}));
    QCOMPARE(board().panel(1).pointsValue->text(), QStringLiteral("10"));
}

// The reveal box of a sixth turn run out of time is opened once the tick has
// returned: the timer keeps ticking under it and the bar of the player now on
// turn keeps moving; the turn does not pass again until the new word is on.
void TestDuelGame::barGoesOnUnderTheRevealBox()
{
    test::TickingMessages boxes;
    playWith(&boxes);
    QVERIFY(m_play->start());
    m_play->startDuel();
    boxes.ticks = 0;
    goToRow(6);
    QCOMPARE(duel().currentPlayer, 2);
    boxes.tickIn(game().timer(), 4);
    QList<int> bars;
    boxes.onTick = [&] {
        bars << board().panel(1).timeBar->value();
        m_play->advance(10s); // through 20 s and past it
    };
    m_play->advance(20s);
    test::fireDeadline(game().deadline());
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.at(0), Reveal);
    QCOMPARE(boxes.ticksInBox, QList<int>{4});
    QCOMPARE(bars, (QList<int>{0, 10, 20, 20}));
    QCOMPARE(m_play->shell.beeper.beeps, 1);
    verifyTurn(1);
    QCOMPARE(duel().proposalNumber, 1);
    QCOMPARE(duel().wordNumber, 1);
    QCOMPARE(letters(1), QStringLiteral("T......"));
}

// The duel table comes forward at the end of every duel, also when the
// table of the duel before was never closed with OK.
void TestDuelGame::tableInFrontAfterASecondDuel()
{
    start();
    Windows &windows = m_play->shell.windows();
    ScoreTableForm *table = windows.duelScores;
    const auto inFront = [this](QWidget *child) {
        return m_play->onlyChildInFront(child);
    };
    for (const QString &second : {QStringLiteral("BRUNO"), QStringLiteral("CLARA")}) {
        if (second != QStringLiteral("BRUNO"))
            m_play->startDuel(QStringLiteral("ANNE"), second);
        QVERIFY(inFront(&board()));
        while (board().isEnabled())
            loseWord();
        QVERIFY(inFront(table));
        QCOMPARE(table->cellText(2, 1), QStringLiteral("ANNE"));
    }
    QCOMPARE(table->cellText(2, 4), QStringLiteral("CLARA"));
    table->okClicked();
    QVERIFY(inFront(windows.titleWindow));
}

// A duel score file that is not whole records: the end of the duel records
// neither player and shows the failure in one box, not once for each player
// and again for the table, whose places stay empty.
void TestDuelGame::damagedScoreFileShowsOneBox()
{
    start();
    const QString path =
        scoreFilePath(m_play->shell.directory(), GameMode::Duel, context().language());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(encodeScoreRecord({QStringLiteral("OLD"), 5, 10, 1}) + QByteArray(7, 'x'));
    file.close();
    while (board().isEnabled())
        loseWord();
    const auto errorBoxes = [this] {
        QStringList errors;
        for (const test::ScriptedMessages::Box &box : messages().boxes) {
            if (box.kind == test::ScriptedMessages::Kind::Error)
                errors << box.text;
        }
        return errors;
    };
    const QStringList errors = errorBoxes();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.at(0).contains(QStringLiteral("sczormi.fpa")), qPrintable(errors.at(0)));
    ScoreTableForm *table = m_play->shell.windows().duelScores;
    QVERIFY(m_play->onlyChildInFront(table));
    QCOMPARE(table->cellText(2, 1), QString());
    QCOMPARE(QFileInfo(path).size(), 36 + 7);

    // Asked for again from the menu, the table shows it again, once.
    table->okClicked();
    m_play->shell.windows().mainWindow->duelScoresAction->trigger();
    QCOMPARE(errorBoxes(), (QStringList{errors.at(0), errors.at(0)}));
}

// Ten words that count, with a sixth turn run out of time among them that
// does not; the winner's box, both players recorded in order, the duel table.
void TestDuelGame::tenWordsRecordBothPlayers_data()
{
    QTest::addColumn<bool>("secondFinds");
    QTest::addColumn<QString>("winnerBox");
    QTest::newRow("player 1 wins")
        << false << "FIN DE LA PARTIE ! Le gagnant est le joueur 1 avec 90 points";
    QTest::newRow("equal points name player 2")
        << true << "FIN DE LA PARTIE ! Le gagnant est le joueur 2 avec 90 points";
}

void TestDuelGame::tenWordsRecordBothPlayers()
{
    QFETCH(bool, secondFinds);
    QFETCH(QString, winnerBox);
    start(true); // the end box has one wording, in both languages
    Windows &windows = m_play->shell.windows();
    int wordsShown = 0;
    propose(QStringLiteral("TASSE")); // word 1: player 1, 40 + 50
    ++wordsShown;
    if (secondFinds) {
        propose(QString()); // word 2: player 1 rejected, player 2 finds
        propose(QStringLiteral("TASSE"));
        ++wordsShown;
    }
    // A sixth turn run out of time: a word shown that does not count.
    goToRow(6);
    m_play->advance(20s);
    m_play->duelTick();
    ++wordsShown;
    while (board().isEnabled()) {
        QVERIFY(wordsShown < 20);
        loseWord();
        ++wordsShown;
    }
    QCOMPARE(wordsShown, 11);
    QCOMPARE(duel().wordNumber, 10);
    QCOMPARE(messages().log().last(), winnerBox);
    QVERIFY(!game().timer().isActive());
    QVERIFY(board().state() == uz::ChildForm::State::Minimised);

    const QList<ScoreRecord> records = scores(GameMode::Duel);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0), (ScoreRecord{QStringLiteral("ANNE"), 5, 90, 1}));
    QCOMPARE(records.at(1),
             (ScoreRecord{QStringLiteral("BRUNO"), 5, secondFinds ? 90 : 0, secondFinds ? 1 : 0}));
    QVERIFY(windows.duelScores->isMaximizedState());
    QCOMPARE(windows.duelScores->cellText(2, 1), QStringLiteral("ANNE"));
    QCOMPARE(windows.duelScores->cellText(2, 2), QStringLiteral("BRUNO"));
    MainWindow &main = *windows.mainWindow;
    QVERIFY(!main.endDuelAction->isEnabled());
    QVERIFY(main.newDuelAction->isEnabled());
    QVERIFY(main.newTrainingAction->isEnabled());
    QVERIFY(main.scoresMenu->isEnabled());
    QVERIFY(main.optionsMenu->isEnabled());
}

// Only the shell starts a duel: the board maximised again keeps the duel in
// play.
void TestDuelGame::maximisedAgainKeepsPlay()
{
    start();
    propose(QStringLiteral("TASSE"));
    QCOMPARE(duel().wordNumber, 2);
    const QString points = board().panel(1).pointsValue->text();
    const int player = duel().currentPlayer;
    board().setState(ChildForm::State::Normal);
    board().setState(ChildForm::State::Maximised);
    QCOMPARE(duel().wordNumber, 2);
    QCOMPARE(board().panel(1).pointsValue->text(), points);
    verifyTurn(player);
}

void TestDuelGame::abandonStopsTheTimerAndRecordsNothing()
{
    start();
    propose(QStringLiteral("TASSE"));
    m_play->shell.windows().mainWindow->endDuelAction->trigger();
    QVERIFY(!game().timer().isActive());
    QVERIFY(!game().deadline().isActive());
    QVERIFY(!board().isEnabled());
    QVERIFY(m_play->shell.windows().titleWindow->isMaximizedState());
    QCOMPARE(messages().log(), QStringList{Found});
    QVERIFY(scores(GameMode::Duel).isEmpty());
}

void TestDuelGame::missingListEndsTheDuel()
{
    start();
    // Gone while the found box is open, after the look-up.
    messages().whileOpen = [this](const test::ScriptedMessages::Box &) {
        removeWordLists();
    };
    propose(QStringLiteral("TASSE"));
    messages().whileOpen = nullptr;
    QVERIFY(QTest::qWaitFor([this] { return !board().isEnabled(); }));
    QCOMPARE(messages().boxes.size(), 2);
    QCOMPARE(messages().boxes.at(1).kind, test::ScriptedMessages::Kind::Error);
    QVERIFY(!game().timer().isActive());
    QVERIFY(m_play->shell.windows().titleWindow->isMaximizedState());
    QVERIFY(!m_play->shell.windows().mainWindow->endDuelAction->isEnabled());
    QVERIFY(scores(GameMode::Duel).isEmpty());
}

// The real box of a rejection, closed by Enter from inside its own event
// loop, where the duel's timer ticks through 20 seconds without acting.
void TestDuelGame::realBoxAnsweredByEnter()
{
    QtMessages boxes;
    playWith(&boxes);
    QVERIFY(m_play->start());
    m_play->startDuel();
    QStringList texts;
    test::enterInNextBox(texts, [this] {
        m_play->advance(20s);
        test::emitTimeout(game().timer());
    });
    propose(QStringLiteral("TAS"));
    QCOMPARE(texts, QStringList{TooShort});
    QCOMPARE(m_play->shell.beeper.beeps, 0);
    verifyTurn(2);
    QCOMPARE(duel().proposalNumber, 2);
}

// What a screen reader is told once a turn is over, in the window of both
// players' edits: the row just played in words (or its loss), a new word's
// given letter and both players' points.
void TestDuelGame::readerIsToldEachTurn_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("text"); // proposed by player 1; "(time)" lets the turn run out
    QTest::addColumn<int>("onTurn");
    QTest::addColumn<QString>("told");

    QTest::newRow("start") << false << "(none)" << 1
                           << "Nouveau mot, première lettre T. ANNE : 0 points, BRUNO : 0 points";
    QTest::newRow("row painted, the turn passes")
        << false << "TESTS" << 2
        << "Première proposition : T bien placée, E mal placée, S bien placée, T absente, "
           "S mal placée. ANNE : 20 points, BRUNO : 0 points";
    QTest::newRow("row painted, English")
        << true << "TESTS" << 2
        << "First suggestion : T well-positioned, E poorly-positioned, S well-positioned, "
           "T absent, S poorly-positioned. ANNE: 20 points, BRUNO: 0 points";
    QTest::newRow("proposal refused")
        << false << "BATTE" << 2
        << "Première proposition : refusée. ANNE : 0 points, BRUNO : 0 points";
    QTest::newRow("turn out of time")
        << false << "(time)" << 2
        << "Première proposition : perdue, temps dépassé. ANNE : 0 points, BRUNO : 0 points";
    QTest::newRow("word found, the finder keeps the turn")
        << false << "TASSE" << 1
        << "Première proposition : T bien placée, A bien placée, S bien placée, S bien placée, "
           "E bien placée. Nouveau mot, première lettre T. ANNE : 90 points, BRUNO : 0 points";
}

void TestDuelGame::readerIsToldEachTurn()
{
    QFETCH(bool, english);
    QFETCH(QString, text);
    QFETCH(int, onTurn);
    QFETCH(QString, told);
    start(english);
    if (text == QLatin1String("(time)")) {
        m_play->advance(std::chrono::seconds(20));
        test::emitTimeout(game().timer());
    } else if (text != QLatin1String("(none)")) {
        propose(text);
    }

    QCOMPARE(duel().currentPlayer, onTurn);
    // Announced in the board's window, which holds both edits.
    QTRY_COMPARE(test::announced(edit(onTurn)), told);
}

QTEST_MAIN(TestDuelGame)
#include "tst_duelgame.moc"
