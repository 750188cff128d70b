// The training run played through the whole game, for what the whole game
// adds to the rules of play (those are tabled on the model): the board, the
// pictures and the boxes of a proposal and their English texts, ticks that
// arrive while a box is open, the score table brought forward and the result
// recorded, abandoning a run, the failures of the word lists, the keyboard
// and what a screen reader is told.

#include "support/announcement.h"
#include "support/boardfixture.h"
#include "support/boxkeys.h"
#include "support/playfixture.h"
#include "support/playtest.h"
#include "ui/shell/services.h"

#include "core/common/fileerror.h"
#include "core/scores/scorefile.h"
#include "play/gamecontext.h"
#include "play/trainingrun.h"
#include "ui/kit/proposaledit.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/lookupwindow.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/titlewindow.h"
#include "ui/shell/windows.h"
#include "ui/shell/wordinsertionwindow.h"
#include "ui/training/trainingboard.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace uz;
using namespace std::chrono_literals;
using test::PlayFixture;

using namespace test::french;

class TestTrainingRun : public test::PlayTest
{
    Q_OBJECT

private slots:
    void startsARun_data();
    void startsARun();
    void proposal_data();
    void proposal();
    void englishMessages_data();
    void englishMessages();
    void rowShownUnderItsBox_data();
    void rowShownUnderItsBox();
    void ticksInsideTheKeyHandlerDoNotAct();
    void picturesPaintedBeforeTheWork();
    void clockGoesOnUnderTheSixthRowBox();
    void tableInFrontAfterASecondRun_data();
    void tableInFrontAfterASecondRun();
    void fullRunIsRecordedAndTheTableShown();
    void abandonStopsTheTimerAndRecordsNothing();
    void missingListEndsTheRun_data();
    void missingListEndsTheRun();
    void lookUpFailureDropsTheProposal();
    void keyboardStaysInTheEdit();
    void realBoxesAnsweredByEnter();
    void readerIsToldEachStep_data();
    void readerIsToldEachStep();

private:
    TrainingBoard &board() { return m_play->training(); }
    TrainingRun &run() { return m_play->trainingRun(); }
    ProposalEdit *edit() { return board().proposalEdit; }
    void propose(const QString &text) { PlayFixture::propose(edit(), text); }
    // A key that types nothing visible into an empty edit: the next key
    // after a rejection.
    void wake() { QTest::keyClick(edit(), Qt::Key_Backspace); }
    // Rejects empty proposals until row is being played, then wakes the
    // board and forgets the boxes.
    void goToRow(int row);
    QString letters(int row) { return test::rowLetters(board().grid(), row); }
    QString colours(int row) { return test::rowColours(board().grid(), row); }
    void start(bool english = false)
    {
        QVERIFY(m_play->start(english));
        m_play->startTraining();
        QVERIFY(run().timer().isActive());
        messages().boxes.clear();
    }
};

void TestTrainingRun::goToRow(int row)
{
    while (run().state().proposalNumber < row)
        propose(QString());
    wake();
    messages().boxes.clear();
}

void TestTrainingRun::startsARun_data()
{
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("5 letters") << 5 << "TASSE";
    QTest::newRow("6 letters") << 6 << "TOMATE";
    QTest::newRow("7 letters") << 7 << "TABLEAU";
}

void TestTrainingRun::startsARun()
{
    QFETCH(int, wordLength);
    QFETCH(QString, hidden);
    QVERIFY(m_play->start());
    m_play->startTraining(QStringLiteral("ANNE"), wordLength);

    QCOMPARE(run().state().wordLength, wordLength);
    QCOMPARE(run().state().hiddenWord, hidden);
    QCOMPARE(run().state().proposalNumber, 1);
    QVERIFY(board().isMaximizedState());
    QVERIFY(board().isEnabled());
    QCOMPARE(edit()->maxLength(), wordLength);
    QCOMPARE(board().cell(1, 6)->isVisibleTo(&board()), wordLength >= 6);
    QCOMPARE(board().cell(1, 7)->isVisibleTo(&board()), wordLength == 7);
    QCOMPARE(letters(1), QStringLiteral("T......"));
    QCOMPARE(board().pointsValue->text(), QStringLiteral("0"));
    QCOMPARE(board().wordsValue->text(), QStringLiteral("0 / 0"));
    QVERIFY(run().inputReady());
    QVERIFY(context().dictionary.lastWordListIndex() >= 1);
    QVERIFY(run().timer().isActive());
    QCOMPARE(run().timer().timerType(), Qt::PreciseTimer);
    QVERIFY(messages().boxes.isEmpty());
    QVERIFY(!m_play->shell.windows().mainWindow->newTrainingAction->isEnabled());
    QVERIFY(m_play->shell.windows().mainWindow->endTrainingAction->isEnabled());
}

// One proposal on a row of a fresh word, through the board: the boxes it
// shows, the row play moves to, what the proposal's row shows, the points,
// the list file and whether the limits may act. The checks' rules are tabled
// on the model.
void TestTrainingRun::proposal_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shownColours");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("inputReady");

    const QList<bool> none;
    QTest::newRow("empty edit: not valid, first check")
        << 1 << "" << none << QStringList{NotValid} << 2 << "T......"
        << "WWWWWWW"
        << "0" << false;
    QTest::newRow("unknown word added with Yes on row 1")
        << 1 << "TRUUS" << QList<bool>{true} << QStringList{Question} << 2 << "TRUUS.."
        << "RWWWAWW"
        << "10" << true;
    QTest::newRow("known word evaluated on row 4")
        << 4 << "TESTS" << none << QStringList{} << 5 << "TESTS.."
        << "RARWAWW"
        << "20" << true;
}

void TestTrainingRun::proposal()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(int, nextRow);
    QFETCH(QString, shown);
    QFETCH(QString, shownColours);
    QFETCH(QString, points);
    QFETCH(bool, inputReady);
    start();
    goToRow(row);
    const auto linesBefore =
        m_play->listWords(QFileInfo(context().dictionary.currentWordList()).fileName()).size();
    messages().answers = answers;

    propose(text);

    QCOMPARE(messages().log(), boxes);
    QCOMPARE(run().state().proposalNumber, nextRow);
    QCOMPARE(letters(row), shown);
    QCOMPARE(colours(row), shownColours);
    QCOMPARE(letters(nextRow), QStringLiteral("T......"));
    QCOMPARE(board().pointsValue->text(), points);
    QCOMPARE(run().inputReady(), inputReady);
    QVERIFY(edit()->text().isEmpty());
    QCOMPARE(board().wordsValue->text(), QStringLiteral("0 / 0"));
    const bool added = answers == QList<bool>{true};
    const QStringList words =
        m_play->listWords(QFileInfo(context().dictionary.currentWordList()).fileName());
    QCOMPARE(words.size(), linesBefore + (added ? 1 : 0));
    QCOMPARE(words.contains(QStringLiteral("TRUUS")), added);
    QVERIFY(!m_play->shell.windows().lookUpWindow->isVisible());
    QVERIFY(!m_play->shell.windows().wordInsertionWindow->isVisible());
    QVERIFY(board().isEnabled());
}

void TestTrainingRun::englishMessages_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::newRow("not valid") << 1 << "BZTTE"
                               << "This word is not valid";
    QTest::newRow("too short") << 1 << "TAS"
                               << "This word is too short";
    QTest::newRow("question")
        << 1 << "TRUUS"
        << "? I don t know this word.Do you want to register it in the dictionary ?";
    QTest::newRow("found") << 1 << "TASSE"
                           << "Congratulations ! You find the word.";
    QTest::newRow("sixth proposal failed") << 6 << "TESTS"
                                           << "The word was TASSE";
}

void TestTrainingRun::englishMessages()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, box);
    start(true);
    goToRow(row);
    propose(text);
    QCOMPARE(messages().log().value(0), box);
}

// The row that ends a word stays on the board while its box is open (the
// word found, or revealed after a sixth proposal the dictionary refused);
// then the board shows the next word and the run's points and words.
void TestTrainingRun::rowShownUnderItsBox_data()
{
    QTest::addColumn<QStringList>("earlier"); // proposed first, in order
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shownColours");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("words");

    QTest::newRow("found on row 3") << QStringList{"TARTE", "TOTEM"} << 3 << "TASSE"
                                    << QList<bool>{} << QStringList{Found} << "TASSE.."
                                    << "RRRRRWW"
                                    << "90"
                                    << "1 / 1";
    QTest::newRow("sixth row refused by the dictionary, revealed")
        << QStringList{} << 6 << "BZTTE" << QList<bool>{false} << QStringList{Question, Reveal}
        << "BZTTE.."
        << "WWAWRWW"
        << "10"
        << "0 / 1";
}

void TestTrainingRun::rowShownUnderItsBox()
{
    QFETCH(QStringList, earlier);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QString, shown);
    QFETCH(QString, shownColours);
    QFETCH(QString, points);
    QFETCH(QString, words);
    start();
    for (const QString &proposal : earlier)
        propose(proposal);
    goToRow(row);
    messages().answers = answers;
    QStringList shownAtBox;
    messages().whileOpen = [&](const test::ScriptedMessages::Box &box) {
        if (box.text == boxes.last())
            shownAtBox << letters(row) << colours(row);
    };
    propose(text);
    QCOMPARE(messages().log(), boxes);
    QCOMPARE(shownAtBox, (QStringList{shown, shownColours}));
    QCOMPARE(board().pointsValue->text(), points);
    QCOMPARE(board().wordsValue->text(), words);
    for (int other = 1; other <= 6; ++other)
        QCOMPARE(letters(other),
                 other == 1 ? QStringLiteral("T......") : QStringLiteral("......."));
    QVERIFY(edit()->text().isEmpty());
    QVERIFY(run().inputReady());
}

// Ticks that arrive while the key handler's boxes are open refresh the clock
// and the bar but neither pass the row nor end the run.
void TestTrainingRun::ticksInsideTheKeyHandlerDoNotAct()
{
    start();
    QStringList clockInBox;
    messages().whileOpen = [&](const test::ScriptedMessages::Box &) {
        m_play->advance(3min + 25s);
        m_play->trainingTick();
        m_play->trainingTick();
        clockInBox << board().timeValue->text() + QLatin1Char(' ')
                + QString::number(board().timeBar->value());
    };
    messages().answers = {true};
    propose(QStringLiteral("TRUUS")); // question: 3 minutes
    propose(QStringLiteral("TASSE")); // found: 3 more, past five
    QCOMPARE(clockInBox, (QStringList{QStringLiteral("03:25 20"), QStringLiteral("06:50 20")}));
    QCOMPARE(m_play->shell.beeper.beeps, 0);
    QCOMPARE(board().pointsValue->text(), QStringLiteral("100")); // 10, then 4 x 10 + 50
    QCOMPARE(board().wordsValue->text(), QStringLiteral("1 / 1"));

    // Past five minutes (nearly seven here), the run ends as soon as the
    // proposal has been handled, its end box once the handler has returned.
    QCOMPARE(run().phase(), PlayPhase::Over);
    QCOMPARE(messages().log(), (QStringList{Question, Found}));
    messages().whileOpen = nullptr;
    test::runQueuedCalls(&run());
    QCOMPARE(messages().log().last(),
             QStringLiteral("FIN DE LA PARTIE ! Le mot à trouver était TASSE"));
    QVERIFY(m_play->onlyChildInFront(m_play->shell.windows().trainingScores));
}

namespace {

// Counts the paint events of a window since it was last shown.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget *window) { window->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            paints = 0;
        else if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// When the dictionary work starts (its first reading of the clock), its
// picture is on screen: shown, exposed by the display and painted, with the
// board disabled; afterwards it is hidden and the board enabled again.
void TestTrainingRun::picturesPaintedBeforeTheWork()
{
    start();
    Windows &windows = m_play->shell.windows();
    PaintCounter reading(windows.lookUpWindow);
    PaintCounter books(windows.wordInsertionWindow);
    QStringList seen;
    QSet<QWidget *> looked;
    m_play->shell.clock.onReading = [&] {
        for (QWidget *picture : {static_cast<QWidget *>(windows.lookUpWindow),
                                 static_cast<QWidget *>(windows.wordInsertionWindow)}) {
            if (!picture->isVisible() || looked.contains(picture))
                continue;
            looked.insert(picture);
            const int paints = picture == windows.lookUpWindow ? reading.paints : books.paints;
            seen << picture->objectName()
                    + (picture->windowHandle()->isExposed() ? " exposed" : " unexposed")
                    + (paints > 0 ? " painted" : " unpainted")
                    + (board().isEnabled() ? " board on" : " board off");
        }
    };
    messages().answers = {true};
    propose(QStringLiteral("TRUUS"));
    m_play->shell.clock.onReading = nullptr;
    QCOMPARE(seen,
             (QStringList{QStringLiteral("lookUpWindow exposed painted board off"),
                          QStringLiteral("wordInsertionWindow exposed painted board off")}));
    QVERIFY(!windows.lookUpWindow->isVisible());
    QVERIFY(!windows.wordInsertionWindow->isVisible());
    QVERIFY(board().isEnabled());
}

// The box of a sixth row run out of time is opened once the tick has
// returned: under it the timer keeps ticking and the clock and bar keep
// moving, and neither the limit nor the end of the run acts until the next
// word is on the board.
void TestTrainingRun::clockGoesOnUnderTheSixthRowBox()
{
    test::TickingMessages boxes;
    playWith(&boxes);
    QVERIFY(m_play->start());
    m_play->startTraining();
    boxes.ticks = 0;
    goToRow(6);
    QTimer *timer = &run().timer();
    boxes.tickIn(*timer, 4);
    QStringList seen;
    boxes.onTick = [&] {
        seen << board().timeValue->text() + QLatin1Char(' ')
                + QString::number(board().timeBar->value());
        m_play->advance(1min + 1s); // past the limit and, at the end, past five minutes
    };
    m_play->advance(20001ms);
    test::fireDeadline(run().deadline());
    QTRY_COMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.at(0), Reveal);
    QCOMPARE(boxes.ticksInBox, QList<int>{4});
    QCOMPARE(seen,
             (QStringList{QStringLiteral("00:20 0"), QStringLiteral("01:21 1"),
                          QStringLiteral("02:22 2"), QStringLiteral("03:23 3")}));
    QCOMPARE(m_play->shell.beeper.beeps, 1);
    QCOMPARE(run().state().proposalNumber, 1);
    QCOMPARE(board().wordsValue->text(), QStringLiteral("0 / 1"));
    QVERIFY(!(run().phase() == PlayPhase::Over));
    // With the next word on the board the next tick past five minutes ends
    // the run, once.
    boxes.ticks = 1;
    boxes.onTick = nullptr;
    m_play->advance(1min);
    QTRY_COMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts.at(1), QStringLiteral("FIN DE LA PARTIE ! Le mot à trouver était TASSE"));
    // Over: neither the tick nor the deadline can fire again, and what was
    // queued before the end, run now, ends nothing twice.
    QTRY_VERIFY(!timer->isActive());
    QVERIFY(!run().deadline().isActive());
    test::runQueuedCalls(&run());
    QCOMPARE(boxes.texts.size(), 2);
    QCOMPARE(scores(GameMode::Training).size(), 1);
    QCOMPARE(m_play->shell.beeper.beeps, 1);
}

// The training table comes forward at the end of every run, also when the
// table of the run before was never closed with OK; and after a run
// abandoned from there, the SCORES menu brings it forward again.
void TestTrainingRun::tableInFrontAfterASecondRun_data()
{
    QTest::addColumn<bool>("abandoned");
    QTest::newRow("second run played to its end") << false;
    QTest::newRow("second run abandoned, table from the menu") << true;
}

void TestTrainingRun::tableInFrontAfterASecondRun()
{
    QFETCH(bool, abandoned);
    start();
    Windows &windows = m_play->shell.windows();
    ScoreTableForm *table = windows.trainingScores;
    const auto inFront = [this](QWidget *child) {
        return m_play->onlyChildInFront(child);
    };
    propose(QStringLiteral("TASSE")); // 90
    m_play->advance(5min);
    m_play->trainingTick();
    QVERIFY(inFront(table));
    QCOMPARE(table->cellText(3, 1).trimmed(), QStringLiteral("90"));

    m_play->startTraining(QStringLiteral("BRUNO")); // the table left without OK
    QVERIFY(inFront(&board()));
    propose(QStringLiteral("TESTS")); // 20
    if (abandoned) {
        windows.mainWindow->endTrainingAction->trigger();
        QVERIFY(inFront(windows.titleWindow));
        QFile::resize(
            scoreFilePath(m_play->shell.directory(), GameMode::Training, Language::French),
            0); // read again when it comes forward
        windows.mainWindow->trainingScoresAction->trigger();
        QVERIFY(inFront(table));
        QCOMPARE(table->cellText(2, 1), QString());
    } else {
        m_play->advance(5min);
        m_play->trainingTick();
        QVERIFY(inFront(table));
        QCOMPARE(table->cellText(2, 2), QStringLiteral("BRUNO"));
    }
    table->okClicked();
    QVERIFY(inFront(windows.titleWindow));
}

void TestTrainingRun::fullRunIsRecordedAndTheTableShown()
{
    start(true);
    Windows &windows = m_play->shell.windows();
    // Word 1 found on row 1: 40 + 50.
    propose(QStringLiteral("TASSE"));
    // Word 2 lost on row 6 after five rows run out of time.
    for (int row = 1; row <= 5; ++row) {
        m_play->advance(21s);
        m_play->trainingTick();
    }
    propose(QStringLiteral("TESTS")); // +20
    // Word 3: one proposal, then the run's end.
    propose(QStringLiteral("TARTE")); // +20
    m_play->advance(3min);
    m_play->trainingTick();
    QCOMPARE((run().phase() == PlayPhase::Over), false);
    m_play->advance(1min);
    m_play->trainingTick();

    QCOMPARE(messages().log(),
             (QStringList{QStringLiteral("Congratulations ! You find the word."),
                          QStringLiteral("The word was TASSE"),
                          QStringLiteral("GAME OVER ! The word was TASSE")}));
    QCOMPARE(board().pointsValue->text(), QStringLiteral("130"));
    QCOMPARE(board().wordsValue->text(), QStringLiteral("1 / 2"));
    const QList<ScoreRecord> records = scores(GameMode::Training);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0), (ScoreRecord{QStringLiteral("ANNE"), 5, 130, 1}));
    QVERIFY(!run().timer().isActive());
    QVERIFY(!board().isEnabled());
    QVERIFY(board().state() == uz::ChildForm::State::Minimised);
    QVERIFY(windows.trainingScores->isMaximizedState());
    QVERIFY(windows.trainingScores->isEnabled());
    QCOMPARE(windows.trainingScores->cellText(2, 1), QStringLiteral("ANNE"));
    MainWindow &main = *windows.mainWindow;
    QVERIFY(main.newTrainingAction->isEnabled());
    QVERIFY(main.newDuelAction->isEnabled());
    QVERIFY(!main.endTrainingAction->isEnabled());
    QVERIFY(main.optionsMenu->isEnabled());
    QVERIFY(main.scoresMenu->isEnabled());
}

void TestTrainingRun::abandonStopsTheTimerAndRecordsNothing()
{
    start();
    propose(QStringLiteral("TESTS"));
    m_play->shell.windows().mainWindow->endTrainingAction->trigger();
    QVERIFY(!run().timer().isActive());
    QVERIFY(!run().deadline().isActive());
    QVERIFY(!board().isEnabled());
    QVERIFY(m_play->shell.windows().titleWindow->isMaximizedState());
    QVERIFY(messages().boxes.isEmpty());
    QVERIFY(scores(GameMode::Training).isEmpty());
    QVERIFY(m_play->shell.windows().mainWindow->newTrainingAction->isEnabled());

    // A new run starts afresh.
    m_play->startTraining();
    QCOMPARE(board().pointsValue->text(), QStringLiteral("0"));
    QCOMPARE(letters(1), QStringLiteral("T......"));
    QVERIFY(run().timer().isActive());
}

// The word lists are missing when a word is drawn: at the start of the run,
// or at the next word. The run ends back at the title with the error shown.
void TestTrainingRun::missingListEndsTheRun_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::newRow("at the start") << true;
    QTest::newRow("at the next word") << false;
}

void TestTrainingRun::missingListEndsTheRun()
{
    QFETCH(bool, atStart);
    QVERIFY(m_play->start());
    if (atStart)
        removeWordLists();
    m_play->startTraining();
    if (!atStart) {
        // Gone while the found box is open, after the look-up.
        messages().whileOpen = [this](const test::ScriptedMessages::Box &) {
            removeWordLists();
        };
        propose(QStringLiteral("TASSE"));
        messages().whileOpen = nullptr;
    }
    QVERIFY(QTest::qWaitFor([this] { return !board().isEnabled(); }));
    const QStringList log = messages().log();
    QCOMPARE(log.size(), atStart ? 1 : 2);
    QVERIFY2(log.last().startsWith(QStringLiteral("! ")), qPrintable(log.last()));
    QVERIFY(log.last().contains(QStringLiteral(".dct")));
    QVERIFY(!run().timer().isActive());
    QVERIFY(board().state() == uz::ChildForm::State::Minimised);
    QVERIFY(m_play->shell.windows().titleWindow->isMaximizedState());
    MainWindow &main = *m_play->shell.windows().mainWindow;
    QVERIFY(main.newTrainingAction->isEnabled());
    QVERIFY(!main.endTrainingAction->isEnabled());
    QVERIFY(main.optionsMenu->isEnabled());
    QVERIFY(scores(GameMode::Training).isEmpty());
}

// A list that cannot be read at the look-up: the error box, the board
// enabled, the picture hidden, and the proposal dropped with its row kept.
void TestTrainingRun::lookUpFailureDropsTheProposal()
{
    start();
    QFile::remove(context().dictionary.currentWordList());
    QTest::keyClicks(edit(), QStringLiteral("TESTS"));
    QTest::keyClick(edit(), Qt::Key_Return);
    QCOMPARE(messages().boxes.size(), 1);
    QCOMPARE(messages().boxes.at(0).kind, test::ScriptedMessages::Kind::Error);
    QVERIFY(board().isEnabled());
    QVERIFY(!m_play->shell.windows().lookUpWindow->isVisible());
    QCOMPARE(run().state().proposalNumber, 1);
    QCOMPARE(letters(1), QStringLiteral("T......"));
    QCOMPARE(edit()->text(), QStringLiteral("TESTS"));
    QVERIFY(run().inputReady());
}

// The board is disabled during the look-up and the insertion, which takes
// the keyboard from its edit: the edit must have it again afterwards.
void TestTrainingRun::keyboardStaysInTheEdit()
{
    start();
    m_play->shell.windows().mainWindow->activateWindow();
    edit()->setFocus();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::focusWidget() == edit(); }));
    // The window comes back to the front as the platform gets round to it.
    propose(QStringLiteral("TESTS")); // look-up
    QTRY_COMPARE(QApplication::focusWidget(), edit());
    messages().answers = {true};
    propose(QStringLiteral("TRUUS")); // look-up and insertion
    QCOMPARE(run().state().proposalNumber, 3);
    QTRY_COMPARE(QApplication::focusWidget(), edit());
}

// The real message boxes, each closed by Enter from inside its own event
// loop, where the run's timer also ticks.
void TestTrainingRun::realBoxesAnsweredByEnter()
{
    QtMessages boxes;
    playWith(&boxes);
    QVERIFY(m_play->start());
    m_play->startTraining();
    m_play->shell.windows().mainWindow->activateWindow();
    edit()->setFocus();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::focusWidget() == edit(); }));
    QStringList texts;

    test::enterInNextBox(texts, [this] {
        m_play->advance(25s);
        test::emitTimeout(run().timer());
    });
    propose(QStringLiteral("BZTTE"));
    QCOMPARE(texts, QStringList{NotValid});
    QCOMPARE(run().state().proposalNumber, 2);
    QCOMPARE(board().timeBar->value(), 20);
    // The box has given the keyboard back to the edit.
    QVERIFY(QTest::qWaitFor([this] { return QApplication::focusWidget() == edit(); }));

    test::enterInNextBox(texts); // the question: Enter is Yes
    propose(QStringLiteral("TRUUS"));
    QCOMPARE(texts.last(), Question.mid(2));
    QVERIFY(m_play->listWords(QFileInfo(context().dictionary.currentWordList()).fileName())
                .contains(QStringLiteral("TRUUS")));
    QCOMPARE(run().state().proposalNumber, 3);

    test::enterInNextBox(texts);
    m_play->advance(5min);
    test::emitTimeout(run().timer());
    QCOMPARE(texts.last(), QStringLiteral("FIN DE LA PARTIE ! Le mot à trouver était TASSE"));
    QVERIFY(m_play->shell.windows().trainingScores->isMaximizedState());
    // The end of play is told with its result, the box's text unchanged.
    QTRY_COMPARE(test::announced(m_play->shell.windows().trainingScores),
                 QStringLiteral("Entraînement terminé : 10 points, 0 mots trouvés sur 0"));
    QCOMPARE(scores(GameMode::Training).size(), 1);
}

// What a screen reader is told in the board's window once a step of play is
// over: the last row in words (or how it was lost), a new word's given
// letter, and the points.
void TestTrainingRun::readerIsToldEachStep_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text"); // proposed on row; "(time)" lets the row run out
    QTest::addColumn<QString>("told");

    QTest::newRow("start") << false << 1 << "(none)"
                           << "Nouveau mot, première lettre T. Nombre de points : 0";
    QTest::newRow("row painted")
        << false << 1 << "TESTS"
        << "Première proposition : T bien placée, E mal placée, S bien placée, T absente, "
           "S mal placée. Nombre de points : 20";
    QTest::newRow("row painted, English")
        << true << 1 << "TESTS"
        << "First suggestion : T well-positioned, E poorly-positioned, S well-positioned, "
           "T absent, S poorly-positioned. Points : 20";
    QTest::newRow("proposal refused") << false << 3 << "BATTE"
                                      << "Troisième proposition : refusée. Nombre de points : 0";
    QTest::newRow("row out of time")
        << false << 2 << "(time)"
        << "Deuxième proposition : perdue, temps dépassé. Nombre de points : 0";
    QTest::newRow("sixth row out of time")
        << false << 6 << "(time)"
        << "Sixième proposition : perdue, temps dépassé. Nouveau mot, première lettre T. "
           "Nombre de points : 0";
    QTest::newRow("sixth row out of time, English")
        << true << 6 << "(time)"
        << "Sixth suggestion : lost, time is up. New word, first letter T. Points : 0";
    QTest::newRow("word found")
        << false << 1 << "TASSE"
        << "Première proposition : T bien placée, A bien placée, S bien placée, S bien placée, "
           "E bien placée. Nouveau mot, première lettre T. Nombre de points : 90";
}

void TestTrainingRun::readerIsToldEachStep()
{
    QFETCH(bool, english);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, told);
    start(english);
    if (row > 1)
        goToRow(row);
    if (text == QLatin1String("(time)")) {
        m_play->advance(20001ms);
        test::emitTimeout(run().timer());
    } else if (text != QLatin1String("(none)")) {
        propose(text);
    }

    QTRY_COMPARE(test::announced(edit()), told);
}

QTEST_MAIN(TestTrainingRun)
#include "tst_trainingrun.moc"
