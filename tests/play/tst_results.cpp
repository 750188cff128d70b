// The results of play recorded in the score file of the mode and language:
// the name in capitals and cut to twenty characters, the word length, the
// points and the words found, ranked among the records already there.

#include "core/common/fileerror.h"
#include "core/scores/scorefile.h"
#include "play/duel.h"
#include "play/results.h"
#include "play/trainingrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace uz;

// Records results through recordResult in a temporary game directory and reads the score files
// back to compare them. Each mode and language has a file of its own, and the tests also look at
// the neighbouring files to see that a record went nowhere else. The conversions from a run's or a
// duel's state to a PlayResult are checked without files, and the last test makes the recording
// fail. The metatypes declared here let records and results serve as columns of the test tables.
Q_DECLARE_METATYPE(uz::ScoreRecord)
Q_DECLARE_METATYPE(uz::PlayResult)

class TestResults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void trainingRecord_data();
    void trainingRecord();
    void trainingRecordRanksAmongOthers();
    void resultsOfTheModes();
    void duelRecords_data();
    void duelRecords();
    void failureIsReturned();

private:
    QString path(GameMode mode, Language language) const
    {
        return scoreFilePath(m_dir->path(), mode, language);
    }
    // recordResult returns an error or nothing, so true here means that the record was written.
    bool record(GameMode mode, Language language, const PlayResult &result)
    {
        return !recordResult(m_dir->path(), mode, language, result).has_value();
    }

    // New for every test and every row of a table, so records never pile up from one case to the
    // next.
    QTemporaryDir *m_dir = nullptr;
};

void TestResults::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Puts the score files in place first, so that a file no test has written to reads as an empty
    // list.
    ensureScoreFiles(m_dir->path());
}

void TestResults::cleanup()
{
    // Destroying the QTemporaryDir also removes the directory and the score files in it.
    delete m_dir;
}

void TestResults::trainingRecord_data()
{
    QTest::addColumn<PlayResult>("result");
    QTest::addColumn<bool>("english");
    QTest::addColumn<ScoreRecord>("expected");

    QTest::newRow("as played") << PlayResult{"DURAND", 6, 85, 3} << false
                               << ScoreRecord{"DURAND", 6, 85, 3};
    QTest::newRow("name in capitals")
        << PlayResult{"durand", 5, 40, 1} << false << ScoreRecord{"DURAND", 5, 40, 1};
    // Y is the 25th letter and T the 20th, so the last five letters are lost.
    QTest::newRow("25-character name cut to 20")
        << PlayResult{"ABCDEFGHIJKLMNOPQRSTUVWXY", 7, 140, 12} << false
        << ScoreRecord{"ABCDEFGHIJKLMNOPQRST", 7, 140, 12};
    // A result without points is recorded like any other.
    QTest::newRow("nothing found")
        << PlayResult{"NEMO", 5, 0, 0} << false << ScoreRecord{"NEMO", 5, 0, 0};
    QTest::newRow("English file") << PlayResult{"SMITH", 5, 65, 2} << true
                                  << ScoreRecord{"SMITH", 5, 65, 2};
}

void TestResults::trainingRecord()
{
    QFETCH(PlayResult, result);
    QFETCH(bool, english);
    QFETCH(ScoreRecord, expected);

    const Language language = english ? Language::English : Language::French;
    // The language not played, whose file must stay empty.
    const Language other = english ? Language::French : Language::English;
    QVERIFY(record(GameMode::Training, language, result));

    QCOMPARE(readScoreFile(path(GameMode::Training, language)), QList<ScoreRecord>{expected});
    // One record takes 36 bytes whether the name has four letters or twenty, so the size also
    // shows that exactly one was written.
    QCOMPARE(QFile(path(GameMode::Training, language)).size(), 36);
    QCOMPARE(readScoreFile(path(GameMode::Training, other)), QList<ScoreRecord>());
    QCOMPARE(readScoreFile(path(GameMode::Duel, language)), QList<ScoreRecord>());
}

void TestResults::trainingRecordRanksAmongOthers()
{
    const QString file = path(GameMode::Training, Language::French);
    // Written straight to the file, so that the list already holds records above and below the one
    // to come.
    insertScore(file, scoreTempPath(m_dir->path()), {"ANNE", 5, 90, 2});
    insertScore(file, scoreTempPath(m_dir->path()), {"BRUNO", 7, 30, 1});

    // 55 points belong between 90 and 30. The points decide: BRUNO stays last despite the longer
    // word length.
    QVERIFY(record(GameMode::Training, Language::French, {"CLAIRE", 6, 55, 2}));

    const QList<ScoreRecord> expected{
        {"ANNE", 5, 90, 2}, {"CLAIRE", 6, 55, 2}, {"BRUNO", 7, 30, 1}};
    QCOMPARE(readScoreFile(file), expected);
}

void TestResults::resultsOfTheModes()
{
    TrainingRunState run;
    run.playerName = QStringLiteral("ANNE");
    run.wordLength = 6;
    run.points = 85;
    run.wordsFound = 3;
    // Deliberately different from wordsFound, so that taking the wrong count would show.
    run.wordsPlayed = 8;
    const PlayResult training = trainingResult(run);
    QCOMPARE(training.name, QStringLiteral("ANNE"));
    QCOMPARE(training.wordLength, 6);
    QCOMPARE(training.points, 85);
    QCOMPARE(training.words, 3); // found, not played

    DuelState duel;
    duel.names = {QStringLiteral("ALICE"), QStringLiteral("BOB")};
    duel.wordLength = 7;
    duel.points = {120, 75};
    duel.wordsFound = {4, 3};
    // Players are numbered from 1 but stored from 0, hence the player - 1 below.
    for (int player : {1, 2}) {
        const PlayResult result = duelResult(duel, player);
        QCOMPARE(result.name, duel.names.at(player - 1));
        QCOMPARE(result.wordLength, 7);
        QCOMPARE(result.points, duel.points.at(player - 1));
        QCOMPARE(result.words, duel.wordsFound.at(player - 1));
    }
}

void TestResults::duelRecords_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("points1");
    QTest::addColumn<int>("points2");
    QTest::addColumn<QList<ScoreRecord>>("expected");

    // On a tie the record written first stays ahead, and the test records player 1 first.
    QTest::newRow("equal points, player 1 first")
        << false << 120 << 120 << QList<ScoreRecord>{{"ALICE", 7, 120, 4}, {"BOB", 7, 120, 3}};
    // Player 2 is recorded second but has 75 points against 60, so the later record moves to the
    // front.
    QTest::newRow("player 2 ahead")
        << false << 60 << 75 << QList<ScoreRecord>{{"BOB", 7, 75, 3}, {"ALICE", 7, 60, 4}};
    QTest::newRow("English file") << true << 10 << 5
                                  << QList<ScoreRecord>{{"ALICE", 7, 10, 4}, {"BOB", 7, 5, 3}};
}

void TestResults::duelRecords()
{
    QFETCH(bool, english);
    QFETCH(int, points1);
    QFETCH(int, points2);
    QFETCH(QList<ScoreRecord>, expected);

    DuelState duel;
    // In small letters on purpose: the expected records have ALICE, so duel names are put in
    // capitals as well.
    duel.names = {QStringLiteral("alice"), QStringLiteral("BOB")};
    duel.wordLength = 7;
    duel.points = {points1, points2};
    duel.wordsFound = {4, 3};
    const Language language = english ? Language::English : Language::French;
    // One call for each player, in this order; the case of equal points depends on it.
    QVERIFY(record(GameMode::Duel, language, duelResult(duel, 1)));
    QVERIFY(record(GameMode::Duel, language, duelResult(duel, 2)));

    QCOMPARE(readScoreFile(path(GameMode::Duel, language)), expected);
    // The training file of the same language must not receive the duel's records.
    QCOMPARE(readScoreFile(path(GameMode::Training, language)), QList<ScoreRecord>());
}

void TestResults::failureIsReturned()
{
    // A game directory that has gone: the temporary file cannot be created.
    const QString gone = QDir(m_dir->path()).filePath(QStringLiteral("gone"));
    // Both modes have to report the failure to the caller.
    for (GameMode mode : {GameMode::Training, GameMode::Duel}) {
        const std::optional<FileError> error =
            recordResult(gone, mode, Language::French, {"DURAND", 5, 10, 0});
        // QVERIFY leaves the function when it fails, so the error is not read below if there is
        // none.
        QVERIFY(error.has_value());
        // The error has to name a path inside the missing directory; its text is printed if it
        // does not.
        QVERIFY2(error->path().contains(QStringLiteral("gone")), qPrintable(error->text()));
    }
}

QTEST_GUILESS_MAIN(TestResults)

#include "tst_results.moc"
