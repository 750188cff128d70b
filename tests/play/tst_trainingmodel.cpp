// The training run as a model, with no window: what each proposal and each
// tick decides and signals, by tables of cases, with the clock moved by hand.

#include "core/common/datafile.h"
#include "core/dictionary/codec.h"
#include "play/trainingrun.h"
#include "support/modelfixture.h"

#include <QFileInfo>

#include <QSignalSpy>
#include <QTest>

using namespace uz;
using namespace std::chrono_literals;
using namespace test::french;
using test::lastSignal;

// Lets a QVariant hold a PaintedRow, so that proposal() can take the row back out of the arguments
// QSignalSpy recorded.
Q_DECLARE_METATYPE(uz::PaintedRow)

class TestTrainingModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row too, not just around each test
    // function, so no row sees the clock, lists or points another one left.
    void init();
    void cleanup();

    void startSignalsAFreshBoard();
    void proposal_data();
    void proposal();
    void stepsTold_data();
    void stepsTold();
    void foundWordScoresAndDrawsTheNext();
    void limit_data();
    void limit();
    void rowPassesAtItsDeadline();
    void ticksInsideTheSixthRowRevealActOnNothing();
    void runClockEnds_data();
    void runClockEnds();
    void runEndsAfterARefusal_data();
    void runEndsAfterARefusal();
    void hardMode_data();
    void hardMode();
    void hardModeMissCostsNoTime();
    void searchPauseIsLeftOutOfTheRunClock();
    void secondRunAfterALookUpStartsWithoutSearchPause();
    void lookUpFailureDropsTheProposal();
    void sixthRowAdditionGoesToItsOwnList();
    void missingListFailsAfterTheHandler();

private:
    void start(int wordLength = 5, bool hardMode = false)
    {
        m_run->start(QStringLiteral("ANNE"), wordLength, hardMode);
    }
    // Rejects empty proposals until row is being played, then a key.
    void goToRow(int row)
    {
        while (m_run->state().proposalNumber < row)
            m_run->proposalEntered(QString());
        m_run->keyTyped();
        m_fixture->messages.boxes.clear();
    }

    test::ModelFixture *m_fixture = nullptr;
    TrainingRun *m_run = nullptr;
};

void TestTrainingModel::init()
{
    m_fixture = new test::ModelFixture;
    QVERIFY(m_fixture->dir.isValid());
    // The run works on the fixture's own clock, dictionary, messages and beeper. That is how a
    // test moves time, scripts answers and counts beeps from outside.
    m_run = new TrainingRun(m_fixture->clock, m_fixture->dictionary, m_fixture->messages,
                            m_fixture->beeper);
    m_run->setDictionaryAccess(&m_fixture->access);
}

void TestTrainingModel::cleanup()
{
    // The run goes first, since it was built on objects the fixture holds.
    delete m_run;
    delete m_fixture;
}

void TestTrainingModel::startSignalsAFreshBoard()
{
    QSignalSpy fitted(m_run, &TrainingRun::columnsFitted);
    QSignalSpy cleared(m_run, &TrainingRun::boardCleared);
    QSignalSpy opened(m_run, &TrainingRun::rowOpened);
    QSignalSpy points(m_run, &TrainingRun::pointsChanged);
    QSignalSpy words(m_run, &TrainingRun::wordsChanged);

    start(6);

    QCOMPARE(fitted.count(), 1);
    QCOMPARE(fitted.at(0).at(0).toInt(), 6);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toInt(), 1);
    QCOMPARE(opened.at(0).at(1).value<QChar>(), QLatin1Char('T'));
    QCOMPARE(points.at(0).at(0).toInt(), 0);
    QCOMPARE(words.at(0), (QList<QVariant>{0, 0}));
    QCOMPARE(m_run->state().hiddenWord, QStringLiteral("TOMATE"));
    QCOMPARE(m_run->phase(), PlayPhase::Ready);
    QVERIFY(m_run->timer().isActive());
    QCOMPARE(m_run->timer().objectName(), QStringLiteral("runTimer"));
    QCOMPARE(m_run->timer().interval(), 1000);
    QCOMPARE(m_run->timer().timerType(), Qt::PreciseTimer);
}

// One proposal on a row of a fresh TASSE: the boxes, the row play moves to,
// the row painted (letters and marks, or nothing), the points and the phase.
void TestTrainingModel::proposal_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<QString>("painted");
    QTest::addColumn<int>("points");
    QTest::addColumn<PlayPhase>("phase");

    const QList<bool> none;
    QTest::newRow("empty: not valid")
        << 1 << "" << none << QStringList{NotValid} << 2 << "" << 0 << PlayPhase::AwaitingKey;
    QTest::newRow("wrong initial before length")
        << 1 << "BA" << none << QStringList{NotValid} << 2 << "" << 0 << PlayPhase::AwaitingKey;
    QTest::newRow("too short") << 2 << "TAS" << none << QStringList{TooShort} << 3 << "" << 0
                               << PlayPhase::AwaitingKey;
    QTest::newRow("row 5: wrong initial opens row 6")
        << 5 << "BZTTE" << none << QStringList{NotValid} << 6 << "" << 0 << PlayPhase::AwaitingKey;
    QTest::newRow("row 5: unknown, No opens row 6")
        << 5 << "TRUUS" << QList<bool>{false} << QStringList{Question} << 6 << "" << 0
        << PlayPhase::AwaitingKey;
    QTest::newRow("unknown, No") << 1 << "TRUUS" << QList<bool>{false} << QStringList{Question} << 2
                                 << "" << 0 << PlayPhase::AwaitingKey;
    QTest::newRow("unknown, Yes: added and evaluated")
        << 1 << "TRUUS" << QList<bool>{true} << QStringList{Question} << 2 << "TRUUS BNNNM" << 10
        << PlayPhase::Ready;
    QTest::newRow("valid word the list lacks: taken without the question")
        << 1 << "TAPIR" << none << QStringList{} << 2 << "TAPIR BBNNN" << 10 << PlayPhase::Ready;
    QTest::newRow("known word") << 4 << "TESTS" << none << QStringList{} << 5 << "TESTS BMBNM" << 20
                                << PlayPhase::Ready;
    QTest::newRow("cut to the word length")
        << 1 << "TESTSXY" << none << QStringList{} << 2 << "TESTS BMBNM" << 20 << PlayPhase::Ready;
    QTest::newRow("sixth row: wrong initial evaluated, word revealed")
        << 6 << "BA" << none << QStringList{Reveal} << 1 << "BA NB" << 10 << PlayPhase::Ready;
    QTest::newRow("sixth row: short evaluated")
        << 6 << "TAS" << none << QStringList{Reveal} << 1 << "TAS BBB" << 20 << PlayPhase::Ready;
    QTest::newRow("sixth row: wrong initial, unknown, No: evaluated all the same")
        << 6 << "BZTTE" << QList<bool>{false} << QStringList{Question, Reveal} << 1 << "BZTTE NNMNB"
        << 10 << PlayPhase::Ready;
    QTest::newRow("sixth row: No evaluated all the same")
        << 6 << "TRUUS" << QList<bool>{false} << QStringList{Question, Reveal} << 1 << "TRUUS BNNNM"
        << 10 << PlayPhase::Ready;
    QTest::newRow("sixth row: unknown, Yes: added, evaluated, word revealed")
        << 6 << "TRUUS" << QList<bool>{true} << QStringList{Question, Reveal} << 1 << "TRUUS BNNNM"
        << 10 << PlayPhase::Ready;
    QTest::newRow("sixth row: all in place but the initial, word revealed")
        << 6 << "BASSE" << none << QStringList{Reveal} << 1 << "BASSE NBBBB" << 40
        << PlayPhase::Ready;
    QTest::newRow("sixth row: empty, word revealed")
        << 6 << "" << none << QStringList{Reveal} << 1 << " " << 0 << PlayPhase::Ready;
}

// A sixth proposal with another initial than the hidden word's, added with
// Yes, goes into the list of its own initial: the list of the hidden word
// keeps its range. It is evaluated and ends the word all the same. A valid
// word the lists lack is written nowhere.
void TestTrainingModel::sixthRowAdditionGoesToItsOwnList()
{
    start();
    const QString drawnList = m_fixture->dictionary.currentWordList();
    QCOMPARE(QFileInfo(drawnList).fileName(), QStringLiteral("df5_sz.dct"));
    const QString ownList = m_fixture->dir.filePath(QStringLiteral("df5_ad.dct"));
    const QStringList drawnBefore = readWordListLines(drawnList);
    const QStringList ownBefore = readWordListLines(ownList);

    goToRow(2);
    m_run->proposalEntered(QStringLiteral("TAPIR"));
    QCOMPARE(m_fixture->messages.log(), QStringList{});
    QCOMPARE(readWordListLines(drawnList), drawnBefore);

    goToRow(6);
    m_fixture->messages.answers = {true};
    QSignalSpy rows(m_run, &TrainingRun::rowPainted);
    m_run->proposalEntered(QStringLiteral("BLURP"));
    QCOMPARE(m_fixture->messages.log(), (QStringList{Question, Reveal}));
    QCOMPARE(rows.count(), 1);
    QCOMPARE(m_run->state().proposalNumber, 1);
    QCOMPARE(readWordListLines(drawnList), drawnBefore);
    QStringList own = ownBefore;
    own.append(encodedWord(QStringLiteral("BLURP")));
    const QStringList ownAfter = readWordListLines(ownList);
    QCOMPARE(ownAfter.size(), own.size());
    QVERIFY(ownAfter.contains(encodedWord(QStringLiteral("BLURP"))));
    QCOMPARE(m_fixture->dictionary.lookUpProposal(QStringLiteral("BLURP")), WordStatus::InList);
}

void TestTrainingModel::proposal()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(int, nextRow);
    QFETCH(QString, painted);
    QFETCH(int, points);
    QFETCH(PlayPhase, phase);

    start();
    goToRow(row);
    m_fixture->messages.answers = answers;
    QSignalSpy rows(m_run, &TrainingRun::rowPainted);
    QSignalSpy pointsShown(m_run, &TrainingRun::pointsChanged);
    const QString drawnList = m_fixture->dictionary.currentWordList();
    const qsizetype linesBefore = readWordListLines(drawnList).size();

    m_run->proposalEntered(text);

    // The list of the hidden word's initial gains the word only when the
    // player said Yes to it.
    QCOMPARE(readWordListLines(drawnList).size(), linesBefore + (answers.value(0) ? 1 : 0));
    QCOMPARE(m_fixture->messages.log(), boxes);
    QCOMPARE(m_run->state().proposalNumber, nextRow);
    QString shown;
    if (!rows.isEmpty()) {
        const auto paintedRow = rows.at(0).at(0).value<PaintedRow>();
        QCOMPARE(paintedRow.row, row);
        QString letters;
        for (QChar letter : paintedRow.letters)
            letters += letter.isNull() ? QString() : QString(letter);
        shown = letters + QLatin1Char(' ') + marksText(paintedRow.marks, int(letters.size()));
    }
    QCOMPARE(rows.count(), painted.isEmpty() ? 0 : 1);
    QCOMPARE(shown, painted);
    QCOMPARE(m_run->state().points, points);
    if (phase == PlayPhase::Ready)
        QCOMPARE(lastSignal(pointsShown).value(0).toInt(), points);
    QCOMPARE(m_run->phase(), phase);
    QCOMPARE(m_run->inputReady(), phase == PlayPhase::Ready);
}

// What the run tells of a step, in order, for the board and the reader: the
// start, a row painted or lost (and why), the next row, a new word and its
// given letter. A sixth row run out of time is told after the reveal's box,
// once the next word is drawn.
void TestTrainingModel::stepsTold_data()
{
    QTest::addColumn<int>("row"); // the row then played; 0: the start itself
    QTest::addColumn<QString>("step"); // a proposal, or "(time)": the row runs out
    QTest::addColumn<QStringList>("told");

    QTest::newRow("start") << 0 << "" << QStringList{"started", "opened 1", "word T"};
    QTest::newRow("empty proposal refused")
        << 1 << "" << QStringList{"box", "lost 1 refused", "opened 2"};
    QTest::newRow("wrong initial refused")
        << 3 << "BATTE" << QStringList{"box", "lost 3 refused", "opened 4"};
    QTest::newRow("row out of time") << 2 << "(time)" << QStringList{"lost 2 time up", "opened 3"};
    QTest::newRow("sixth row out of time")
        << 6 << "(time)" << QStringList{"box", "lost 6 time up", "opened 1", "word T"};
    QTest::newRow("row painted") << 2 << "TESTS" << QStringList{"painted 2", "opened 3"};
    QTest::newRow("word found") << 1 << "TASSE"
                                << QStringList{"painted 1", "box", "opened 1", "word T"};
    QTest::newRow("sixth row painted, word revealed")
        << 6 << "TESTS" << QStringList{"painted 6", "box", "opened 1", "word T"};
}

void TestTrainingModel::stepsTold()
{
    QFETCH(int, row);
    QFETCH(QString, step);
    QFETCH(QStringList, told);

    test::StepLog log(*m_run, &m_fixture->messages);
    start();
    if (row > 0) {
        goToRow(row);
        log.lines.clear();
        if (step == QLatin1String("(time)")) {
            m_fixture->clock.advance(21s);
            m_run->tick();
            test::runQueuedCalls(m_run);
        } else {
            m_run->proposalEntered(step);
        }
    }
    QCOMPARE(log.lines, told);
}

void TestTrainingModel::foundWordScoresAndDrawsTheNext()
{
    start();
    // Rows 1 and 2 go to empty proposals, which earn nothing and leave the position marks fresh.
    goToRow(3);
    QSignalSpy words(m_run, &TrainingRun::wordsChanged);
    QSignalSpy cleared(m_run, &TrainingRun::boardCleared);

    m_run->proposalEntered(QStringLiteral("TASSE"));

    QCOMPARE(m_fixture->messages.log(), QStringList{Found});
    // Four positions after the initial at 10 each make 40; the other 50 come with finding the word
    // on row 3.
    QCOMPARE(m_run->state().points, 40 + 50);
    QCOMPARE(lastSignal(words), (QList<QVariant>{1, 1}));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(m_run->state().proposalNumber, 1);
    // The marks must be fresh for the next word, or positions found in TASSE would count as
    // already paid there.
    QCOMPARE(m_run->state().positionMarks, freshPositionMarks());
}

// Ticks on a row: where the clock stands at each tick, whether the row's
// proposal was rejected, and what follows. Past its twenty seconds a row
// passes at the first tick; row 6 then reveals the word and a new one
// starts. The row that follows has twenty seconds of its own.
void TestTrainingModel::limit_data()
{
    QTest::addColumn<int>("row"); // the row played
    QTest::addColumn<QList<int>>("ticks"); // milliseconds since the row opened
    QTest::addColumn<bool>("rejectedFirst");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QStringList>("boxes");

    const QStringList none;
    QTest::newRow("20 s is within the limit")
        << 1 << QList<int>{20000} << false << 1 << 0 << 20 << none;
    QTest::newRow("just past 20 s moves on")
        << 2 << QList<int>{20000, 20001} << false << 3 << 1 << 20 << none;
    QTest::newRow("21 s moves on")
        << 1 << QList<int>{20000, 21000} << false << 2 << 1 << 21 << none;
    QTest::newRow("a late tick still moves on")
        << 1 << QList<int>{25000} << false << 2 << 1 << 25 << none;
    QTest::newRow("after a rejection the limit waits for a key")
        << 1 << QList<int>{25000} << true << 2 << 0 << 25 << none;
    QTest::newRow("row 6 at 20 s: not yet")
        << 6 << QList<int>{20000} << false << 6 << 0 << 20 << none;
    QTest::newRow("row 6 just past 20 s: the word revealed, a new one")
        << 6 << QList<int>{20001} << false << 1 << 1 << 20 << QStringList{Reveal};
}

void TestTrainingModel::limit()
{
    QFETCH(int, row);
    QFETCH(QList<int>, ticks);
    QFETCH(bool, rejectedFirst);
    QFETCH(int, nextRow);
    QFETCH(int, beeps);
    QFETCH(int, bar);
    QFETCH(QStringList, boxes);

    start();
    if (row > 1)
        goToRow(row);
    if (rejectedFirst)
        m_run->proposalEntered(QString());
    m_fixture->messages.boxes.clear();
    QSignalSpy seconds(m_run, &TrainingRun::proposalSecondsChanged);
    QSignalSpy words(m_run, &TrainingRun::wordsChanged);
    std::chrono::milliseconds elapsed{0};
    for (int at : ticks) {
        m_fixture->clock.advance(std::chrono::milliseconds(at) - elapsed);
        elapsed = std::chrono::milliseconds(at);
        m_run->tick();
        test::runQueuedCalls(m_run);
    }
    QCOMPARE(m_run->state().proposalNumber, nextRow);
    QCOMPARE(m_fixture->beeper.beeps, beeps);
    QCOMPARE(lastSignal(seconds).value(0).toInt(), bar);
    QCOMPARE(m_fixture->messages.log(), boxes);
    // A word revealed is a word played.
    QCOMPARE(lastSignal(words), (boxes.isEmpty() ? QList<QVariant>() : QList<QVariant>{0, 1}));

    if (beeps > 0) {
        m_fixture->clock.advance(20s);
        m_run->tick();
        test::runQueuedCalls(m_run);
        QCOMPARE(m_fixture->beeper.beeps, beeps);
    }
}

// The row's twenty seconds are checked at their own deadline, not at the
// next one-second tick: a row left alone passes just past 20 s, whatever the
// phase of the ticks; a rejection holds the limit back until the ticks after
// the next key; abandoned, the deadline does nothing.
void TestTrainingModel::rowPassesAtItsDeadline()
{
    start();
    QTimer &deadline = m_run->deadline();
    QVERIFY(deadline.isActive());
    QVERIFY(deadline.isSingleShot());
    QCOMPARE(deadline.interval(), 20001);
    // The ticks run out of phase with the row: the last before the limit
    // reads 19.999 s, the next would read 20.999 s.
    m_fixture->clock.advance(19999ms);
    m_run->tick();
    QCOMPARE(m_run->state().proposalNumber, 1);
    m_fixture->clock.advance(2ms);
    test::fireDeadline(deadline);
    QCOMPARE(m_fixture->beeper.beeps, 1);
    QCOMPARE(m_run->state().proposalNumber, 2);
    // Row 2's own deadline, twenty seconds from now.
    QVERIFY(deadline.isActive());
    QCOMPARE(deadline.interval(), 20001);
    m_fixture->clock.advance(999ms);
    m_run->tick();
    QCOMPARE(m_fixture->beeper.beeps, 1);

    m_run->proposalEntered(QStringLiteral("BZTTE"));
    QCOMPARE(m_run->state().proposalNumber, 3);
    m_fixture->clock.advance(20001ms);
    test::fireDeadline(deadline);
    QCOMPARE(m_run->state().proposalNumber, 3);
    QVERIFY(deadline.isActive()); // the next reading of the limit, a minute on
    QCOMPARE(deadline.interval(), 60000);
    m_run->keyTyped();
    m_fixture->clock.advance(500ms);
    m_run->tick();
    QCOMPARE(m_run->state().proposalNumber, 4);
    QCOMPARE(m_fixture->beeper.beeps, 2);

    m_run->abandon();
    QVERIFY(!deadline.isActive());
    m_fixture->clock.advance(30s);
    test::fireDeadline(deadline);
    QCOMPARE(m_run->state().proposalNumber, 4);
    QCOMPARE(m_fixture->beeper.beeps, 2);
}

// The reveal box of a sixth row run out of time: ticks inside it neither
// apply the limit again nor end the run before the next word is on row 1;
// then the run clock, long past five minutes, ends the run without waiting
// for another tick, its box once the reveal is over.
void TestTrainingModel::ticksInsideTheSixthRowRevealActOnNothing()
{
    start();
    goToRow(6);
    QSignalSpy runClock(m_run, &TrainingRun::runClockChanged);
    QSignalSpy words(m_run, &TrainingRun::wordsChanged);
    int reveals = 0;
    m_fixture->messages.whileOpen = [&](const test::ScriptedMessages::Box &box) {
        if (box.text != Reveal)
            return;
        ++reveals;
        for (int tick = 0; tick < 3; ++tick) {
            m_fixture->clock.advance(3min);
            m_run->tick();
            QCOMPARE(m_run->phase(), PlayPhase::Revealing);
        }
    };
    m_fixture->clock.advance(21s);
    m_run->tick();
    QCOMPARE(reveals, 0); // once the tick has returned
    test::runQueuedCalls(m_run);

    QCOMPARE(reveals, 1);
    QCOMPARE(m_fixture->beeper.beeps, 1);
    QCOMPARE(m_run->state().proposalNumber, 1);
    QCOMPARE(lastSignal(words), (QList<QVariant>{0, 1}));
    QCOMPARE(minutesSeconds(lastSignal(runClock).value(0).toInt()), QStringLiteral("09:21"));
    QCOMPARE(m_run->phase(), PlayPhase::Over);
    m_fixture->messages.whileOpen = nullptr;
    test::runQueuedCalls(m_run);
    QCOMPARE(
        m_fixture->messages.log(),
        (QStringList{Reveal, QStringLiteral("FIN DE LA PARTIE ! Le mot à trouver était TASSE")}));
}

void TestTrainingModel::runClockEnds_data()
{
    QTest::addColumn<int>("elapsed"); // seconds
    QTest::addColumn<int>("searchPause");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<bool>("ends");

    // One second short of the limit of five minutes, which the next row reaches exactly.
    QTest::newRow("4:59") << 299 << 0 << "04:59" << false;
    QTest::newRow("5:00") << 300 << 0 << "05:00" << true;
    QTest::newRow("first tick at 6:10") << 370 << 0 << "06:10" << true;
    // 3900 s are 65 minutes. The display drops the full hour and shows 05:00, but the run must
    // still end.
    QTest::newRow("first tick at 65:00: minutes within the hour") << 3900 << 0 << "05:00" << true;
    // 300 - 30 = 270 s, shown as 04:30: time spent in the dictionary does not count towards the
    // five minutes.
    QTest::newRow("5:00 less 30 s of look-up") << 300 << 30 << "04:30" << false;
    QTest::newRow("5:30 less 30 s of look-up") << 330 << 30 << "05:00" << true;
}

void TestTrainingModel::runClockEnds()
{
    QFETCH(int, elapsed);
    QFETCH(int, searchPause);
    QFETCH(QString, clock);
    QFETCH(bool, ends);

    start();
    QSignalSpy runClock(m_run, &TrainingRun::runClockChanged);
    QSignalSpy ended(m_run, &TrainingRun::ended);
    if (searchPause > 0) {
        // The look-up reads the clock twice, searchPause apart.
        m_fixture->clock.stepNextReadings(std::chrono::seconds(searchPause), 2);
        m_run->proposalEntered(QStringLiteral("TESTS"));
        elapsed -= 2 * searchPause;
    }
    m_fixture->clock.advance(std::chrono::seconds(elapsed));
    m_fixture->messages.boxes.clear();
    // Ticks inside the end's box end nothing again.
    m_fixture->messages.whileOpen = [this](const test::ScriptedMessages::Box &) {
        m_fixture->clock.advance(30s);
        m_run->tick();
        test::runQueuedCalls(m_run);
    };
    m_run->tick();
    // The end's box comes once the tick has returned.
    QCOMPARE(ended.count(), 0);
    test::runQueuedCalls(m_run);

    QCOMPARE(minutesSeconds(lastSignal(runClock).value(0).toInt()), clock);
    QCOMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(m_run->timer().isActive(), !ends);
    QCOMPARE(m_run->phase(), ends ? PlayPhase::Over : PlayPhase::Ready);
    QCOMPARE(m_fixture->messages.log(),
             ends ? QStringList{QStringLiteral("FIN DE LA PARTIE ! Le mot à trouver était TASSE")}
                  : QStringList{});
}

// A refused proposal leaves the row waiting for a key; the run clock still
// ends the run at five minutes, at the tick that reads them, or, when they
// pass while the proposal's box is open, as soon as the box has closed.
void TestTrainingModel::runEndsAfterARefusal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("inBox"); // seconds the box stays open, a tick in it
    QTest::addColumn<int>("after"); // seconds after the box, then a tick
    QTest::addColumn<bool>("ends");

    const QList<bool> none;
    QTest::newRow("waiting for a key at 4:59") << "" << none << 0 << 299 << false;
    QTest::newRow("waiting for a key at 5:00") << "" << none << 0 << 300 << true;
    QTest::newRow("waiting for a key, first tick at 7:00") << "" << none << 0 << 420 << true;
    QTest::newRow("not-valid box open past 5:00") << "BA" << none << 310 << 0 << true;
    QTest::newRow("too-short box open past 5:00") << "TAS" << none << 310 << 0 << true;
    QTest::newRow("question open past 5:00, No")
        << "TRUUS" << QList<bool>{false} << 310 << 0 << true;
    QTest::newRow("box open until 4:50") << "" << none << 290 << 0 << false;
}

void TestTrainingModel::runEndsAfterARefusal()
{
    QFETCH(QString, text);
    QFETCH(QList<bool>, answers);
    QFETCH(int, inBox);
    QFETCH(int, after);
    QFETCH(bool, ends);

    start();
    QSignalSpy ended(m_run, &TrainingRun::ended);
    QSignalSpy runClock(m_run, &TrainingRun::runClockChanged);
    m_fixture->messages.answers = answers;
    m_fixture->messages.whileOpen = [&](const test::ScriptedMessages::Box &) {
        m_fixture->clock.advance(std::chrono::seconds(inBox));
        m_run->tick();
        // A tick inside the box refreshes the clock and ends nothing.
        QCOMPARE(m_run->phase(), PlayPhase::Busy);
    };
    m_run->proposalEntered(text);
    m_fixture->messages.whileOpen = nullptr;
    QCOMPARE(m_run->state().proposalNumber, 2);
    if (after > 0) {
        QCOMPARE(m_run->phase(), PlayPhase::AwaitingKey);
        m_fixture->clock.advance(std::chrono::seconds(after));
        m_run->tick();
    }
    QCOMPARE(m_run->phase(), ends ? PlayPhase::Over : PlayPhase::AwaitingKey);
    // The end's box comes once the tick or the handler has returned.
    QCOMPARE(ended.count(), 0);
    test::runQueuedCalls(m_run);

    QCOMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(m_run->timer().isActive(), !ends);
    QCOMPARE(m_fixture->messages.log().contains(
                 QStringLiteral("FIN DE LA PARTIE ! Le mot à trouver était TASSE")),
             ends);
    QCOMPARE(lastSignal(runClock).value(0).toInt() >= 300, ends);
    // The row's limit still waits for the key: no beep, no row passed.
    QCOMPARE(m_fixture->beeper.beeps, 0);
    QCOMPARE(m_run->state().proposalNumber, 2);
}

// The hard mode on TASSE: what the rows played before ask of the proposal.
// A proposal that breaks it is not taken: the note names the first letter
// it lacks (the places from left to right, then the letters in the order
// they were found), no box shows, the row and its clock stay.
void TestTrainingModel::hardMode_data()
{
    QTest::addColumn<bool>("hard");
    QTest::addColumn<QStringList>("earlier"); // taken and evaluated, in order
    QTest::addColumn<int>("row"); // the row then played (0: the next)
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("note"); // empty: taken
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("nextRow");

    const QStringList none;
    const QString placed = QStringLiteral("Mode difficile : il faut %1 en position %2");
    const QString letter = QStringLiteral("Mode difficile : il faut la lettre %1");
    // TESTS: B M B N M, T and S in place, E misplaced, S twice in the row.
    const QStringList tests{QStringLiteral("TESTS")};
    QTest::newRow("letters kept in place and in the word") << true << tests << 0 << "TISSE"
                                                           << "" << none << 3;
    QTest::newRow("a letter in place lost")
        << true << tests << 0 << "TARTE" << placed.arg("S").arg(3) << none << 2;
    // TAPIS: B B N N M, the S misplaced.
    QTest::newRow("places before letters")
        << true << QStringList{"TAPIS"} << 0 << "TOTEM" << placed.arg("A").arg(2) << none << 2;
    QTest::newRow("a misplaced letter missing")
        << true << QStringList{"TAPIS"} << 0 << "TARTE" << letter.arg("S") << none << 2;
    QTest::newRow("a misplaced letter anywhere, its old place too")
        << true << QStringList{"TAPIS"} << 0 << "TALUS"
        << "" << none << 3;
    QTest::newRow("letters in the order found")
        << true << tests << 0 << "TOSTA" << letter.arg("E") << none << 2;
    QTest::newRow("a letter as often as one row marked it")
        << true << tests << 0 << "TOSTE"
        << QStringLiteral("Mode difficile : il faut 2 fois la lettre S") << none << 2;
    // TESTE: B N B N B, its second E and second T unmarked.
    QTest::newRow("a letter proposed twice but marked once")
        << true << QStringList{"TESTE"} << 0 << "TISSE"
        << "" << none << 3;
    QTest::newRow("the most of one row, not the sum of rows")
        << true << QStringList{"TAPIS", "TALUS"} << 0 << "TAMIS"
        << "" << none << 4;
    QTest::newRow("before the dictionary: no question")
        << true << tests << 0 << "TQRQQ" << placed.arg("S").arg(3) << none << 2;
    QTest::newRow("rows 1 to 5: the length first") << true << tests << 0 << "TAS"
                                                   << "" << QStringList{TooShort} << 3;
    QTest::newRow("rows 1 to 5: the first letter first") << true << tests << 0 << ""
                                                         << "" << QStringList{NotValid} << 3;
    QTest::newRow("sixth row: another initial not taken")
        << true << tests << 6 << "BA" << placed.arg("T").arg(1) << none << 6;
    QTest::newRow("sixth row: a short proposal not taken")
        << true << tests << 6 << "TAS" << letter.arg("E") << none << 6;
    QTest::newRow("sixth row: a proposal that keeps them, evaluated")
        << true << tests << 6 << "TISSE"
        << "" << QStringList{Reveal} << 1;
    QTest::newRow("a new word asks nothing")
        << true << QStringList{"TESTS", "TASSE"} << 0 << "TARTE"
        << "" << none << 2;
    QTest::newRow("no row played yet asks nothing") << true << none << 0 << "TOTEM"
                                                    << "" << none << 2;
    QTest::newRow("off: the same proposal taken") << false << tests << 0 << "TARTE"
                                                  << "" << none << 3;
}

void TestTrainingModel::hardMode()
{
    QFETCH(bool, hard);
    QFETCH(QStringList, earlier);
    QFETCH(int, row);
    QFETCH(QString, proposal);
    QFETCH(QString, note);
    QFETCH(QStringList, boxes);
    QFETCH(int, nextRow);

    start(5, hard);
    QSignalSpy rows(m_run, &TrainingRun::rowPainted);
    for (const QString &word : earlier)
        m_run->proposalEntered(word);
    QCOMPARE(rows.count(), earlier.size());
    if (row > 0)
        goToRow(row);
    m_fixture->messages.boxes.clear();
    rows.clear();
    const int rowBefore = m_run->state().proposalNumber;
    const std::int32_t pointsBefore = m_run->state().points;
    QSignalSpy missed(m_run, &TrainingRun::hardModeMissed);
    QSignalSpy cleared(m_run, &TrainingRun::editCleared);

    m_run->proposalEntered(proposal);

    QCOMPARE(lastSignal(missed).value(0).toString(), note);
    QCOMPARE(missed.count(), note.isEmpty() ? 0 : 1);
    QCOMPARE(m_fixture->messages.log(), boxes);
    QCOMPARE(m_run->state().proposalNumber, nextRow);
    if (!note.isEmpty()) {
        // Not taken: nothing painted, the row and the text stay, play waits
        // for the proposal put right.
        QCOMPARE(rows.count(), 0);
        QCOMPARE(m_run->state().proposalNumber, rowBefore);
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(m_run->state().points, pointsBefore);
        QCOMPARE(m_run->phase(), PlayPhase::Ready);
    } else {
        QCOMPARE(rows.count(), boxes.isEmpty() || boxes == QStringList{Reveal} ? 1 : 0);
    }
}

// A proposal the hard mode did not take costs no row but no time either: the
// row's twenty seconds and the run clock go on from where they were.
void TestTrainingModel::hardModeMissCostsNoTime()
{
    start(5, true);
    m_run->proposalEntered(QStringLiteral("TESTS"));
    m_fixture->clock.advance(15s);
    QSignalSpy missed(m_run, &TrainingRun::hardModeMissed);
    m_run->proposalEntered(QStringLiteral("TARTE"));
    QCOMPARE(missed.count(), 1);
    m_fixture->clock.advance(5s);
    m_run->tick();
    QCOMPARE(m_run->state().proposalNumber, 2);
    m_fixture->clock.advance(1s);
    m_run->tick();
    QCOMPARE(m_run->state().proposalNumber, 3);
    QCOMPARE(m_fixture->beeper.beeps, 1);

    // Past five minutes of the run, a proposal not taken ends it at once.
    m_run->proposalEntered(QStringLiteral("TESTS"));
    m_fixture->clock.advance(5min);
    m_run->proposalEntered(QStringLiteral("TARTE"));
    QCOMPARE(missed.count(), 2);
    QCOMPARE(m_run->phase(), PlayPhase::Over);
}

// The look-up and the insertion are left out of the run clock; the time of
// the question box counts.
void TestTrainingModel::searchPauseIsLeftOutOfTheRunClock()
{
    start();
    QSignalSpy runClock(m_run, &TrainingRun::runClockChanged);
    // The look-up reads the clock as it starts and as it ends: 20 s pass
    // before it and 20 s inside it; then the insertion likewise.
    m_fixture->clock.stepNextReadings(20s, 2);
    m_run->proposalEntered(QStringLiteral("TESTS"));
    QCOMPARE(m_fixture->dictionary.searchPause(), Clock::Duration(20s));
    m_run->tick();
    QCOMPARE(lastSignal(runClock).value(0).toInt(), 20);

    m_fixture->messages.whileOpen = [&](const test::ScriptedMessages::Box &box) {
        if (box.kind == test::ScriptedMessages::Kind::Question) {
            m_fixture->clock.advance(1min);
            m_fixture->clock.stepNextReadings(30s, 2); // then the insertion
        }
    };
    m_fixture->messages.answers = {true};
    m_run->proposalEntered(QStringLiteral("TRUUS"));
    QCOMPARE(m_fixture->dictionary.searchPause(), Clock::Duration(50s));
    m_run->tick();
    QCOMPARE(lastSignal(runClock).value(0).toInt(), 110);
    QCOMPARE(m_run->state().proposalNumber, 3);
}

void TestTrainingModel::secondRunAfterALookUpStartsWithoutSearchPause()
{
    start();
    // The look-up reads the clock twice, 30 s apart.
    m_fixture->clock.stepNextReadings(30s, 2);
    m_run->proposalEntered(QStringLiteral("TESTS"));
    m_fixture->clock.advance(10s);
    QSignalSpy runClock(m_run, &TrainingRun::runClockChanged);
    m_run->tick();
    // 70 s since the start, 30 of them in the dictionary.
    QCOMPARE(lastSignal(runClock).value(0).toInt(), 40);
    // Leaves the run with 30 s of look-up on its account, which the next start() has to clear.
    m_run->abandon();

    start();
    m_fixture->clock.advance(10s);
    m_run->tick();
    // The clock itself was never set back and stands at 80 s. A pause kept from the first run
    // would give 10 - 30 = -20 instead of 10.
    QCOMPARE(lastSignal(runClock).value(0).toInt(), 10);
}

// A list that cannot be read at the look-up: the error box, and the proposal
// dropped: nothing painted, the edit and the row kept, the row's clock
// running on.
void TestTrainingModel::lookUpFailureDropsTheProposal()
{
    start();
    QVERIFY(QFile::remove(m_fixture->dictionary.currentWordList()));
    QSignalSpy rows(m_run, &TrainingRun::rowPainted);
    QSignalSpy cleared(m_run, &TrainingRun::editCleared);
    m_fixture->clock.advance(15s);

    m_run->proposalEntered(QStringLiteral("TESTS"));

    QCOMPARE(m_fixture->messages.boxes.size(), 1);
    QCOMPARE(m_fixture->messages.boxes.at(0).kind, test::ScriptedMessages::Kind::Error);
    QCOMPARE(rows.count(), 0);
    QCOMPARE(cleared.count(), 0);
    QCOMPARE(m_run->state().proposalNumber, 1);
    QCOMPARE(m_run->state().points, 0);
    QCOMPARE(m_run->phase(), PlayPhase::Ready);
    QVERIFY(m_run->timer().isActive());
    m_fixture->clock.advance(6s);
    m_run->tick();
    QCOMPARE(m_run->state().proposalNumber, 2);
}

void TestTrainingModel::missingListFailsAfterTheHandler()
{
    start();
    // The lists go while the box of the word found is open: the next draw
    // fails.
    m_fixture->messages.whileOpen = [this](const test::ScriptedMessages::Box &box) {
        if (box.text != Found)
            return;
        // Every list goes, so the draw fails whichever one it turns to.
        for (const WordListFile &list : wordListFiles())
            QFile::remove(dataFilePath(m_fixture->dir.path(), QLatin1String(list.fileName)));
    };
    QSignalSpy failed(m_run, &TrainingRun::failed);
    QSignalSpy runClock(m_run, &TrainingRun::runClockChanged);

    m_run->proposalEntered(QStringLiteral("TASSE"));

    // The run is over at once, before anybody is told, so that no tick or proposal can act in
    // between.
    QCOMPARE(m_run->phase(), PlayPhase::Over);
    QVERIFY(!m_run->timer().isActive());
    // The error box and the signal come once the handler has returned.
    QCOMPARE(m_fixture->messages.log(), QStringList{Found});
    QCOMPARE(failed.count(), 0);
    // wait() runs the event loop, which lets the queued failure through, and returns as soon as
    // the signal arrives.
    QVERIFY(failed.wait(1000));
    QCOMPARE(m_fixture->messages.log().size(), 2);
    QVERIFY(m_fixture->messages.log().at(1).startsWith(QStringLiteral("! ")));
    // Nothing acts any more, nor is refreshed.
    m_fixture->clock.advance(400s);
    // 400 s is past both the row limit and the five minutes, so a run still alive would react to
    // this tick.
    m_run->tick();
    m_run->proposalEntered(QStringLiteral("TASSE"));
    QCOMPARE(runClock.count(), 0);
    QCOMPARE(m_fixture->messages.log().size(), 2);
}

// Queued calls need an event loop but no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTrainingModel)

#include "tst_trainingmodel.moc"
