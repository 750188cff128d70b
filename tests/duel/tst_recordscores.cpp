// The results of play, read from the boards' captions and the name dialog,
// recorded in the score file of the mode and language.

#include "duel/tpartie.h"
#include "scores/scorefile.h"
#include "scores/ui/recordscores.h"
#include "shell/tnomj.h"
#include "shell/windows.h"
#include "training/boardfixture.h"
#include "training/tentrainement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace uz;

// Checks how recordTrainingScore and recordDuelScore turn widget texts and game settings into
// ranked records on disk. The tests put texts straight into the widgets, set language and word
// length in the fixture's context, call the recording function, then read the score files back
// with readScoreFile and compare whole lists. init and cleanup build and tear down the fixture, a
// temporary game directory and the three windows around each data row, so no score carries over
// from one row to the next.
Q_DECLARE_METATYPE(uz::ScoreRecord)

class TestRecordScores : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void trainingRecord_data();
    void trainingRecord();
    void trainingRecordRanksAmongOthers();
    void duelRecords_data();
    void duelRecords();
    void failureShowsTheErrorBox();

private:
    // Follows m_dir rather than context.gameDirectory, so it keeps naming the temporary directory
    // even after a test points the context elsewhere.
    QString path(GameMode mode, Language language) const
    {
        return scoreFilePath(m_dir->path(), mode, language);
    }

    // Owned through raw pointers: created in init and deleted in cleanup, as are the windows held
    // in m_windows.
    test::BoardFixture *m_fixture = nullptr;
    QTemporaryDir *m_dir = nullptr;
    Windows m_windows;
};

void TestRecordScores::init()
{
    m_fixture = new test::BoardFixture;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // The recording functions take their directory from the context, so it must be the same one
    // that path() reads from.
    m_fixture->context.gameDirectory = m_dir->path();
    ensureScoreFiles(m_dir->path());
    m_windows.entrainement = new Tentrainement(m_fixture->context, m_windows);
    m_windows.partie = new Tpartie(m_fixture->context, m_windows);
    m_windows.nomJ = new Tnom_j(m_fixture->context, m_windows);
}

void TestRecordScores::cleanup()
{
    // Deletes in reverse order of creation. The fixture goes last because the windows were built
    // with its context.
    delete m_windows.nomJ;
    delete m_windows.partie;
    delete m_windows.entrainement;
    // Drops the pointers just deleted, so the next init starts from a fresh table.
    m_windows = Windows();
    delete m_dir;
    delete m_fixture;
}

void TestRecordScores::trainingRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<bool>("english");
    QTest::addColumn<ScoreRecord>("expected");

    // The record's fields are name, word length, points and words found: "3 / 8" gives 3, and the
    // 8 is not stored.
    QTest::newRow("words found before the slash")
        << "DURAND" << "85" << "3 / 8" << 6 << false << ScoreRecord{"DURAND", 6, 85, 3};
    QTest::newRow("name in capitals") << "durand" << "40" << "1 / 1" << 5 << false
                                      << ScoreRecord{"DURAND", 5, 40, 1};
    // The name runs from A to Y; its first 20 letters end at T.
    QTest::newRow("25-character name cut to 20")
        << "ABCDEFGHIJKLMNOPQRSTUVWXY" << "140" << "12 / 15" << 7 << false
        << ScoreRecord{"ABCDEFGHIJKLMNOPQRST", 7, 140, 12};
    QTest::newRow("empty captions read 0") << "NEMO" << "" << "" << 5 << false << ScoreRecord{"NEMO", 5, 0, 0};
    QTest::newRow("English file") << "SMITH" << "65" << "2 / 4" << 5 << true << ScoreRecord{"SMITH", 5, 65, 2};
}

void TestRecordScores::trainingRecord()
{
    QFETCH(QString, name);
    QFETCH(QString, points);
    QFETCH(QString, words);
    QFETCH(int, wordLength);
    QFETCH(bool, english);
    QFETCH(ScoreRecord, expected);

    // Set after the windows are built: the language picks the file and wordLength becomes the
    // record's second field.
    m_fixture->context.englishMode = english;
    m_fixture->context.wordLength = wordLength;
    m_windows.nomJ->nom->setText(name);
    m_windows.entrainement->points->setText(points);
    m_windows.entrainement->nb_mots->setText(words);

    QVERIFY(recordTrainingScore(m_windows, m_fixture->context));

    const Language language = english ? Language::English : Language::French;
    const Language other = english ? Language::French : Language::English;
    QCOMPARE(readScoreFile(path(GameMode::Training, language)), QList<ScoreRecord>{expected});
    // One record takes 36 bytes, so this also shows that nothing was written besides the single
    // entry.
    QCOMPARE(QFile(path(GameMode::Training, language)).size(), 36);
    // The score must land in one file only: the other language's training file and the same
    // language's duel file still read as empty.
    QCOMPARE(readScoreFile(path(GameMode::Training, other)), QList<ScoreRecord>());
    QCOMPARE(readScoreFile(path(GameMode::Duel, language)), QList<ScoreRecord>());
    QCOMPARE(m_fixture->messages.errors, QStringList());
}

void TestRecordScores::trainingRecordRanksAmongOthers()
{
    // Nothing here sets englishMode, so the test relies on the fixture's context starting in
    // French.
    const QString file = path(GameMode::Training, Language::French);
    insertScore(file, scoreTempPath(m_dir->path()), {"ANNE", 5, 90, 2});
    insertScore(file, scoreTempPath(m_dir->path()), {"BRUNO", 7, 30, 1});
    m_fixture->context.wordLength = 6;
    m_windows.nomJ->nom->setText(QStringLiteral("CLAIRE"));
    m_windows.entrainement->points->setText(QStringLiteral("55"));
    m_windows.entrainement->nb_mots->setText(QStringLiteral("2 / 3"));

    QVERIFY(recordTrainingScore(m_windows, m_fixture->context));

    // Ranking goes by points alone: 55 falls between 90 and 30, although BRUNO's words were longer
    // (7 letters against 6).
    const QList<ScoreRecord> expected{{"ANNE", 5, 90, 2}, {"CLAIRE", 6, 55, 2}, {"BRUNO", 7, 30, 1}};
    QCOMPARE(readScoreFile(file), expected);
}

void TestRecordScores::duelRecords_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("points1");
    QTest::addColumn<QString>("points2");
    QTest::addColumn<QList<ScoreRecord>>("expected");

    // A new record goes ahead of the first one with strictly fewer points. BOB's 120 does not beat
    // ALICE's 120, so he stays behind her.
    QTest::newRow("equal points, player 1 first")
        << false << "120" << "120"
        << QList<ScoreRecord>{{"ALICE", 7, 120, 4}, {"BOB", 7, 120, 3}};
    // ALICE is recorded first with 60, then BOB's 75 is inserted above her.
    QTest::newRow("player 2 ahead") << false << "60" << "75"
                                    << QList<ScoreRecord>{{"BOB", 7, 75, 3}, {"ALICE", 7, 60, 4}};
    QTest::newRow("English file") << true << "10" << "5"
                                  << QList<ScoreRecord>{{"ALICE", 7, 10, 4}, {"BOB", 7, 5, 3}};
}

void TestRecordScores::duelRecords()
{
    QFETCH(bool, english);
    QFETCH(QString, points1);
    QFETCH(QString, points2);
    QFETCH(QList<ScoreRecord>, expected);

    m_fixture->context.englishMode = english;
    m_fixture->context.wordLength = 7;
    Tpartie *board = m_windows.partie;
    // In a duel the names come from the group box titles, not from the name dialog; "alice" is
    // expected back in capitals.
    board->groupe1->setTitle(QStringLiteral("alice"));
    board->groupe2->setTitle(QStringLiteral("BOB"));
    board->points1->setText(points1);
    board->points2->setText(points2);
    // Duel word counts are plain numbers, without the slash used on the training board.
    board->mots1->setText(QStringLiteral("4"));
    board->mots2->setText(QStringLiteral("3"));

    // Player 1 must be recorded first, since the order of the calls decides the order of equal
    // scores.
    QVERIFY(recordDuelScore(m_windows, m_fixture->context, 1));
    QVERIFY(recordDuelScore(m_windows, m_fixture->context, 2));

    const Language language = english ? Language::English : Language::French;
    QCOMPARE(readScoreFile(path(GameMode::Duel, language)), expected);
    QCOMPARE(readScoreFile(path(GameMode::Training, language)), QList<ScoreRecord>());
}

void TestRecordScores::failureShowsTheErrorBox()
{
    // A game directory that has gone: the temporary file cannot be created.
    m_fixture->context.gameDirectory = QDir(m_dir->path()).filePath(QStringLiteral("gone"));
    m_windows.nomJ->nom->setText(QStringLiteral("DURAND"));
    m_windows.entrainement->points->setText(QStringLiteral("10"));

    // Failure is reported by a false result and an error message, not by an exception reaching the
    // caller.
    QVERIFY(!recordTrainingScore(m_windows, m_fixture->context));
    QVERIFY(!recordDuelScore(m_windows, m_fixture->context, 2));

    // One message for each failed call; the first must contain the missing directory's name.
    QCOMPARE(m_fixture->messages.errors.size(), 2);
    QVERIFY(m_fixture->messages.errors.at(0).contains(QStringLiteral("gone")));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Keeps the application from quitting when a test closes its last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    TestRecordScores test;
    // qExec returns 0 when all tests pass, which makes it usable as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordscores.moc"
