// The training run as a model, with no window: what each proposal and each
// tick decides and signals, by tables of cases, with the clock moved by hand.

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

Q_DECLARE_METATYPE(uz::PaintedRow)

class TestTrainingModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startSignalsAFreshBoard();
    void proposal_data();
    void proposal();
    void foundWordScoresAndDrawsTheNext();
    void limit_data();
    void limit();
    void runClockEnds_data();
    void runClockEnds();
    void secondRunAfterALookUpStartsWithoutSearchPause();
    void sixthRowAdditionGoesToItsOwnList();
    void missingListFailsAfterTheHandler();

private:
    void start(int wordLength = 5) { m_run->start(QStringLiteral("ANNE"), wordLength); }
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
    m_run = new TrainingRun(m_fixture->clock, m_fixture->dictionary, m_fixture->messages,
                            m_fixture->beeper);
    m_run->setDictionaryAccess(&m_fixture->access);
}

void TestTrainingModel::cleanup()
{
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
    QCOMPARE(m_run->timer().objectName(), QStringLiteral("minuterie"));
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
    QVERIFY(!m_fixture->dictionary.lookUpWord(QStringLiteral("BLURP")));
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

    m_run->proposalEntered(text);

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

void TestTrainingModel::foundWordScoresAndDrawsTheNext()
{
    start();
    goToRow(3);
    QSignalSpy words(m_run, &TrainingRun::wordsChanged);
    QSignalSpy cleared(m_run, &TrainingRun::boardCleared);

    m_run->proposalEntered(QStringLiteral("TASSE"));

    QCOMPARE(m_fixture->messages.log(), QStringList{Found});
    QCOMPARE(m_run->state().points, 40 + 50);
    QCOMPARE(lastSignal(words), (QList<QVariant>{1, 1}));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(m_run->state().proposalNumber, 1);
    QCOMPARE(m_run->state().positionMarks, freshPositionMarks());
}

// Ticks on a row: where the clock stands at each tick, whether the row's
// proposal is being handled or was rejected, and what follows.
void TestTrainingModel::limit_data()
{
    QTest::addColumn<QList<int>>("ticks"); // seconds since the row opened
    QTest::addColumn<bool>("rejectedFirst");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("bar");

    QTest::newRow("20 s is within the limit") << QList<int>{20} << false << 1 << 0 << 20;
    QTest::newRow("21 s moves on") << QList<int>{20, 21} << false << 2 << 1 << 21;
    QTest::newRow("a late tick still moves on") << QList<int>{25} << false << 2 << 1 << 25;
    QTest::newRow("after a rejection the limit waits for a key")
        << QList<int>{25} << true << 2 << 0 << 25;
}

void TestTrainingModel::limit()
{
    QFETCH(QList<int>, ticks);
    QFETCH(bool, rejectedFirst);
    QFETCH(int, row);
    QFETCH(int, beeps);
    QFETCH(int, bar);

    start();
    if (rejectedFirst)
        m_run->proposalEntered(QString());
    QSignalSpy seconds(m_run, &TrainingRun::proposalSecondsChanged);
    std::chrono::milliseconds elapsed{0};
    for (int at : ticks) {
        m_fixture->clock.advance(std::chrono::seconds(at) - elapsed);
        elapsed = std::chrono::seconds(at);
        m_run->tick();
    }
    QCOMPARE(m_run->state().proposalNumber, row);
    QCOMPARE(m_fixture->beeper.beeps, beeps);
    QCOMPARE(lastSignal(seconds).value(0).toInt(), bar);
}

void TestTrainingModel::runClockEnds_data()
{
    QTest::addColumn<int>("elapsed"); // seconds
    QTest::addColumn<int>("searchPause");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<bool>("ends");

    QTest::newRow("4:59") << 299 << 0 << "04:59" << false;
    QTest::newRow("5:00") << 300 << 0 << "05:00" << true;
    QTest::newRow("first tick at 6:10") << 370 << 0 << "06:10" << true;
    QTest::newRow("first tick at 65:00: minutes within the hour") << 3900 << 0 << "05:00" << true;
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
    m_run->abandon();

    start();
    m_fixture->clock.advance(10s);
    m_run->tick();
    QCOMPARE(lastSignal(runClock).value(0).toInt(), 10);
}

void TestTrainingModel::missingListFailsAfterTheHandler()
{
    start();
    // The lists go while the box of the word found is open: the next draw
    // fails.
    m_fixture->messages.whileOpen = [this](const test::ScriptedMessages::Box &box) {
        if (box.text != Found)
            return;
        for (const WordListFile &list : wordListFiles())
            QFile::remove(dataFilePath(m_fixture->dir.path(), QLatin1String(list.fileName)));
    };
    QSignalSpy failed(m_run, &TrainingRun::failed);
    QSignalSpy runClock(m_run, &TrainingRun::runClockChanged);

    m_run->proposalEntered(QStringLiteral("TASSE"));

    QCOMPARE(m_run->phase(), PlayPhase::Over);
    QVERIFY(!m_run->timer().isActive());
    // The error box and the signal come once the handler has returned.
    QCOMPARE(m_fixture->messages.log(), QStringList{Found});
    QCOMPARE(failed.count(), 0);
    QVERIFY(failed.wait(1000));
    QCOMPARE(m_fixture->messages.log().size(), 2);
    QVERIFY(m_fixture->messages.log().at(1).startsWith(QStringLiteral("! ")));
    // Nothing acts any more, nor is refreshed.
    m_fixture->clock.advance(400s);
    m_run->tick();
    m_run->proposalEntered(QStringLiteral("TASSE"));
    QCOMPARE(runClock.count(), 0);
    QCOMPARE(m_fixture->messages.log().size(), 2);
}

QTEST_GUILESS_MAIN(TestTrainingModel)

#include "tst_trainingmodel.moc"
