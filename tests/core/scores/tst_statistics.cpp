// The players' statistics: the arithmetic of runs and duels added up, the
// outcomes the modes give, and the file, written as the score tables are
// (damaged files refused and kept, two games writing at once).

#include "core/common/fileerror.h"
#include "core/common/fullfilesystem.h"
#include "core/common/oddfiles.h"
#include "core/scores/statistics.h"
#include "play/duel.h"
#include "play/results.h"
#include "play/trainingrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QFileInfo>
#include <limits>
#include <memory>

using namespace uz;

namespace {

// Builds one run or one duel side for the tests. Words found are not passed in but summed from the
// six rows, so a test outcome cannot contradict itself: rows {0, 1, 0, 1, 0, 0} give two words
// found. The defaults describe a training run by ANNE outside the hard mode.
PlayOutcome outcome(std::int32_t points, std::int32_t played, std::array<std::int32_t, 6> rows,
                    DuelOutcome duel = DuelOutcome::None,
                    const QString &name = QStringLiteral("ANNE"), bool hardMode = false)
{
    PlayOutcome result;
    result.hardMode = hardMode;
    result.name = name;
    result.points = points;
    result.wordsPlayed = played;
    result.foundOnRow = rows;
    for (std::int32_t count : rows)
        result.wordsFound += count;
    result.duel = duel;
    return result;
}

// A file that cannot be opened yields a marker text instead of no bytes, so a comparison tells a
// lost file from an empty one and the failure message shows which it was.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The checks return from this helper alone: on a failed write the test is marked failed, but the
// calling test function goes on with its next line.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One writer process: count recordings of one duel player each, named
// name, then one of the shared name "BOTH".
int writeStatistics(const QString &directory, const QString &name, int count)
{
    const QString path = statisticsFilePath(directory);
    const QString temp = statisticsTempPath(directory);
    try {
        for (int i = 0; i < count; ++i) {
            // Both outcomes go in with one call, so each round adds one duel to the process's own
            // player and one to BOTH. Unlike recordOutcomes, which hands an error back, this call
            // throws it.
            recordStatistics(
                path, temp, GameMode::Duel, Language::French,
                {outcome(10, 10, {1, 0, 0, 0, 0, 0}, DuelOutcome::Win, name),
                 outcome(5, 10, {0, 0, 0, 0, 0, 0}, DuelOutcome::Loss, QStringLiteral("BOTH"))});
        }
    } catch (const FileError &error) {
        fprintf(stderr, "%s\n", qPrintable(error.text()));
        // The exit code is what the parent test checks; the message printed just before reaches
        // its output through the forwarded error channel.
        return 1;
    }
    return 0;
}

} // namespace

// QTest keeps its data columns in Qt's meta-type system, and arithmetic_data has a column of lists
// of this type. The macro specialises a Qt template, so it stands outside any namespace and takes
// the qualified name.
Q_DECLARE_METATYPE(uz::PlayOutcome)

class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the private slots in the order declared here. A slot ending in _data is no test
    // itself: it fills the rows for the slot named like it without the ending, which then runs
    // once for each row.
    void arithmetic_data();
    void arithmetic();
    void outcomesOfTheModes();
    void fileKeepsEachPlayerModeAndLanguage();
    void firstVersionReadAndWrittenAsTheSecond();
    void damagedFileIsRefusedAndKept_data();
    void damagedFileIsRefusedAndKept();
    void emptyFileIsAnEmptyTable();
    void fullestFilesAreReadBack_data();
    void fullestFilesAreReadBack();
    void failedRewriteKeepsTheFile_data();
    void failedRewriteKeepsTheFile();
    void twoGamesWritingAtOnce();
};

// Each row gives a list of outcomes and what one entry must hold once they are all added. The
// counts are flattened into one list of nine, so a mismatch in any of them shows up in a single
// comparison.
void TestStatistics::arithmetic_data()
{
    QTest::addColumn<QList<PlayOutcome>>("outcomes");
    QTest::addColumn<QList<qint64>>("counts"); // played, words played, found, rows 1-6
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("best");
    QTest::addColumn<double>("average");
    QTest::addColumn<QList<qint64>>("duels"); // wins, losses, draws
    QTest::addColumn<QList<qint64>>("hard"); // played, words played, found in the hard mode

    const QList<qint64> noHard{0, 0, 0};
    QTest::newRow("one run") << QList<PlayOutcome>{outcome(190, 3, {0, 1, 0, 1, 0, 0})}
                             << QList<qint64>{1, 3, 2, 0, 1, 0, 1, 0, 0} << qint64(190) << 190
                             << 190.0 << QList<qint64>{0, 0, 0} << noHard;
    // Hard runs count twice over: in the common totals and in their own three counts. Here the
    // first and third are hard, so the hard counts are 2 runs, 2 + 3 = 5 words and 1 + 1 = 2
    // found, while the common ones cover all three runs: 10 words, 390 points, average 130. The
    // best, 250, comes from the other run.
    QTest::newRow("hard runs counted in all and apart")
        << QList<PlayOutcome>{outcome(100, 2, {1, 0, 0, 0, 0, 0}, DuelOutcome::None, "ANNE", true),
                              outcome(250, 5, {0, 2, 1, 0, 0, 0}),
                              outcome(40, 3, {0, 0, 0, 0, 0, 1}, DuelOutcome::None, "ANNE", true)}
        << QList<qint64>{3, 10, 5, 1, 2, 1, 0, 0, 1} << qint64(390) << 250 << 130.0
        << QList<qint64>{0, 0, 0} << QList<qint64>{2, 5, 2};
    // With the best run neither first nor last, keeping the first or the latest score instead of
    // the highest would fail. The average, 350 over 3, is no whole number, so an integer division
    // would fail too.
    QTest::newRow("three runs, the best in the middle")
        << QList<PlayOutcome>{outcome(100, 2, {1, 0, 0, 0, 0, 0}),
                              outcome(250, 5, {0, 2, 1, 0, 0, 0}),
                              outcome(0, 1, {0, 0, 0, 0, 0, 0})}
        << QList<qint64>{3, 8, 4, 1, 2, 1, 0, 0, 0} << qint64(350) << 250 << 350.0 / 3
        << QList<qint64>{0, 0, 0} << noHard;
    // A run with neither points nor words still counts as played, which makes the average 0 over 1
    // rather than a division by zero.
    QTest::newRow("a run of no points is the best of one")
        << QList<PlayOutcome>{outcome(0, 0, {0, 0, 0, 0, 0, 0})}
        << QList<qint64>{1, 0, 0, 0, 0, 0, 0, 0, 0} << qint64(0) << 0 << 0.0
        << QList<qint64>{0, 0, 0} << noHard;
    // The rows are added place by place across the four duels: row 3 gets its 3 from the first,
    // row 5 its 4 from the last, and the six sum to the 12 words found. The points, 930 over 4
    // duels, average 232.5, lost and drawn duels included.
    QTest::newRow("duels won, lost and drawn")
        << QList<PlayOutcome>{outcome(300, 10, {0, 0, 3, 1, 0, 1}, DuelOutcome::Win),
                              outcome(120, 10, {0, 1, 0, 0, 0, 0}, DuelOutcome::Loss),
                              outcome(200, 10, {1, 1, 0, 0, 0, 0}, DuelOutcome::Draw),
                              outcome(310, 10, {0, 0, 0, 0, 4, 0}, DuelOutcome::Win)}
        << QList<qint64>{4, 40, 12, 1, 2, 3, 1, 4, 1} << qint64(930) << 310 << 232.5
        << QList<qint64>{2, 1, 1} << noHard;
}

void TestStatistics::arithmetic()
{
    QFETCH(QList<PlayOutcome>, outcomes);
    QFETCH(QList<qint64>, counts);
    QFETCH(qint64, total);
    QFETCH(int, best);
    QFETCH(double, average);
    QFETCH(QList<qint64>, duels);
    QFETCH(QList<qint64>, hard);

    // One entry takes all the outcomes of the row, starting from a default one, whose counts must
    // therefore be zero.
    PlayerStatistics entry;
    for (const PlayOutcome &one : outcomes)
        addOutcome(entry, one);
    // The order must match the counts column: played, words played, words found, then the rows
    // from first to sixth.
    QList<qint64> seen{entry.played, entry.wordsPlayed, entry.wordsFound};
    for (std::int64_t row : entry.foundOnRow)
        seen << row;
    QCOMPARE(seen, counts);
    QCOMPARE(entry.pointsTotal, total);
    QCOMPARE(entry.bestPoints, best);
    QCOMPARE(entry.averagePoints(), average);
    // The extra parentheses keep the commas of the braced list from being read as separate
    // arguments of the macro.
    QCOMPARE((QList<qint64>{entry.wins, entry.losses, entry.draws}), duels);
    QCOMPARE((QList<qint64>{entry.hardPlayed, entry.hardWordsPlayed, entry.hardWordsFound}), hard);
}

// Checks the step from a mode's own state to the outcome that is recorded. The name passes through
// as typed, lower case included; capitals come later, when it is recorded.
void TestStatistics::outcomesOfTheModes()
{
    TrainingRunState run;
    run.playerName = QStringLiteral("élodie");
    run.points = 215;
    run.wordsPlayed = 4;
    run.wordsFound = 3;
    run.foundOnRow = {0, 2, 0, 0, 1, 0};
    const PlayOutcome training = trainingOutcome(run);
    QCOMPARE(training.name, QStringLiteral("élodie"));
    QCOMPARE(training.points, 215);
    QCOMPARE(training.wordsPlayed, 4);
    QCOMPARE(training.wordsFound, 3);
    QCOMPARE(training.foundOnRow, run.foundOnRow);
    QCOMPARE(training.duel, DuelOutcome::None);
    QVERIFY(!training.hardMode);
    run.hardMode = true;
    QVERIFY(trainingOutcome(run).hardMode);

    DuelState duel;
    duel.names = {QStringLiteral("ANNE"), QStringLiteral("BOB")};
    // The duel holds one word number for both sides, and it becomes the words played of each
    // player.
    duel.wordNumber = 10;
    duel.points = {300, 200};
    duel.wordsFound = {4, 3};
    duel.foundOnRow = {{{0, 4, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}}};
    QCOMPARE(duelOutcome(duel, 1).duel, DuelOutcome::Win);
    QCOMPARE(duelOutcome(duel, 2).duel, DuelOutcome::Loss);
    QCOMPARE(duelOutcome(duel, 2).wordsPlayed, 10);
    QCOMPARE(duelOutcome(duel, 2).wordsFound, 3);
    // Players are numbered from 1 but their arrays from 0, so player 2's rows are at index 1.
    QCOMPARE(duelOutcome(duel, 2).foundOnRow, duel.foundOnRow.at(1));
    duel.hardMode = true;
    QVERIFY(duelOutcome(duel, 1).hardMode && duelOutcome(duel, 2).hardMode);
    // The end box names player 2 on equal points; the statistics count a
    // draw for both.
    duel.points = {250, 250};
    QCOMPARE(duelOutcome(duel, 1).duel, DuelOutcome::Draw);
    QCOMPARE(duelOutcome(duel, 2).duel, DuelOutcome::Draw);
}

// An entry is identified by player, mode and language together. Five outcomes are recorded here
// and four entries must come out, since only the first two agree in all three.
void TestStatistics::fileKeepsEachPlayerModeAndLanguage()
{
    QTemporaryDir dir;
    const QString path = statisticsFilePath(dir.path());
    const QString temp = statisticsTempPath(dir.path());
    // No file exists yet: that reads as an empty table, not as an error, so a first game can
    // record.
    QCOMPARE(readStatisticsFile(path), QList<PlayerStatistics>{});
    QVERIFY(!recordOutcomes(
        dir.path(), GameMode::Training, Language::French,
        {outcome(100, 2, {0, 1, 0, 0, 0, 0}, DuelOutcome::None, QStringLiteral("élodie"))}));
    // The same player in capitals: this run must join the entry begun as élodie, accent included,
    // rather than start a second one.
    recordStatistics(
        path, temp, GameMode::Training, Language::French,
        {outcome(50, 1, {1, 0, 0, 0, 0, 0}, DuelOutcome::None, QStringLiteral("ÉLODIE"))});
    // The same player and mode in the other language get an entry of their own.
    recordStatistics(
        path, temp, GameMode::Training, Language::English,
        {outcome(70, 1, {0, 0, 1, 0, 0, 0}, DuelOutcome::None, QStringLiteral("élodie"))});
    // One duel records both sides in a single call. The second name is longer than the 20
    // characters kept and is cut to BRUNO DE LA FONTAINE, in capitals.
    recordStatistics(
        path, temp, GameMode::Duel, Language::French,
        {outcome(300, 10, {0, 0, 0, 0, 0, 0}, DuelOutcome::Win, QStringLiteral("élodie")),
         outcome(200, 10, {0, 0, 0, 0, 0, 0}, DuelOutcome::Loss,
                 QStringLiteral("bruno de la fontaine-martel"))});
    QCOMPARE(uz::test::temporaryFilesOf(temp), QStringList());

    const QList<PlayerStatistics> entries = readStatisticsFile(path);
    QCOMPARE(entries.size(), 4);
    // Entries keep the order in which they were first recorded. This one joins the runs of 100 and
    // 50 points: total 150, best 100, though the better run came first.
    const PlayerStatistics &french = entries.at(0);
    QCOMPARE(french.name, QStringLiteral("ÉLODIE"));
    QCOMPARE(french.played, 2);
    QCOMPARE(french.pointsTotal, 150);
    QCOMPARE(french.bestPoints, 100);
    QCOMPARE(french.foundOnRow, (std::array<std::int64_t, 6>{1, 1, 0, 0, 0, 0}));
    QCOMPARE(entries.at(1).language, Language::English);
    QCOMPARE(entries.at(1).played, 1);
    QCOMPARE(entries.at(2).mode, GameMode::Duel);
    QCOMPARE(entries.at(2).wins, 1);
    QCOMPARE(entries.at(3).name, QStringLiteral("BRUNO DE LA FONTAINE"));
    QCOMPARE(entries.at(3).losses, 1);
    // Encoding and decoding must undo each other for the whole table, including the accented name
    // and the one with spaces.
    QCOMPARE(decodeStatistics(encodeStatistics(entries), path), entries);
}

// A file of the first version, which had no hard mode's counts, is read
// with none, and the next recording writes it in the second version.
void TestStatistics::firstVersionReadAndWrittenAsTheSecond()
{
    QTemporaryDir dir;
    const QString path = statisticsFilePath(dir.path());
    // After mode, language and name come played, words played, words found, the six rows, total,
    // best, then wins, losses and draws. The second version adds three hard counts at the end of
    // the line.
    writeBytes(path,
               "ULTRAZORMI statistics 1\n"
               "T\tF\tANNE\t1\t2\t1\t1\t0\t0\t0\t0\t0\t60\t60\t0\t0\t0\n");
    QList<PlayerStatistics> entries = readStatisticsFile(path);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).played, 1);
    QCOMPARE(entries.at(0).pointsTotal, 60);
    QCOMPARE(entries.at(0).hardPlayed, 0);

    QVERIFY(!recordOutcomes(
        dir.path(), GameMode::Training, Language::French,
        {outcome(40, 3, {0, 0, 1, 0, 0, 0}, DuelOutcome::None, QStringLiteral("ANNE"), true)}));
    // The new hard run is added to the old entry: 1 + 1 runs, 2 + 3 words, 1 + 1 found, rows 1 and
    // 3 with one each, total 60 + 40 = 100, best still 60. The hard counts start from zero, so
    // they hold this run alone: 1, 3, 1.
    QCOMPARE(readBytes(path),
             QByteArray("ULTRAZORMI statistics 2\n"
                        "T\tF\tANNE\t2\t5\t2\t1\t0\t1\t0\t0\t0\t100\t60\t0\t0\t0\t1\t3\t1\n"));
    entries = readStatisticsFile(path);
    QCOMPARE((QList<qint64>{entries.at(0).hardPlayed, entries.at(0).hardWordsPlayed,
                            entries.at(0).hardWordsFound}),
             (QList<qint64>{1, 3, 1}));
}

// Most rows take a line the reader accepts and spoil one thing in it, so that the refusal comes
// from that rule. The replacements work on copies, because QByteArray::replace changes the array
// it is called on.
void TestStatistics::damagedFileIsRefusedAndKept_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray header = "ULTRAZORMI statistics 1\n";
    const QByteArray good = "T\tF\tANNE\t1\t2\t1\t1\t0\t0\t0\t0\t0\t60\t60\t0\t0\t0\n";
    const QByteArray second = "ULTRAZORMI statistics 2\n";
    // The same entry in the second version: one hard run of its two words.
    const QByteArray hard = QByteArray(good).replace("\t0\t0\t0\n", "\t0\t0\t0\t1\t2\t1\n");
    // The line itself is good for the second version, which leaves the number in the header as the
    // reason to refuse.
    QTest::newRow("a later version") << QByteArray("ULTRAZORMI statistics 3\n") + hard;
    QTest::newRow("second version, a line of the first") << second + good;
    QTest::newRow("first version, a line of the second") << header + hard;
    // Two hard runs against one run played in all. The next two rows break the other bounds: three
    // hard words out of two words played, then one hard word found out of none played.
    QTest::newRow("more hard runs than runs")
        << second + QByteArray(hard).replace("\t1\t2\t1\n", "\t2\t2\t1\n");
    QTest::newRow("more hard words than words")
        << second + QByteArray(hard).replace("\t1\t2\t1\n", "\t1\t3\t1\n");
    QTest::newRow("more hard words found than played")
        << second + QByteArray(hard).replace("\t1\t2\t1\n", "\t1\t0\t1\n");
    // Three bytes less takes away the last count with its tab and the line break, as a write that
    // stopped early would.
    QTest::newRow("last line cut") << header + good.left(good.size() - 3);
    QTest::newRow("a field missing") << header + QByteArray(good).replace("\t60\t60", "\t60");
    QTest::newRow("not a count") << header + QByteArray(good).replace("\t60\t60", "\t6x\t60");
    QTest::newRow("negative count") << header + QByteArray(good).replace("\t60\t60", "\t-60\t60");
    // The pattern first matches at the first row's count, so the rows now add up to 2 while the
    // words found stay at 1.
    QTest::newRow("rows do not add up")
        << header + QByteArray(good).replace("\t1\t0\t0", "\t2\t0\t0");
    // One win on a line of mode T: duel results must be zero outside duels.
    QTest::newRow("wins in training")
        << header + QByteArray(good).replace("\t0\t0\t0\n", "\t1\t0\t0\n");
    QTest::newRow("unknown mode") << header + QByteArray(good).replace("T\tF", "X\tF");
    QTest::newRow("name in lower case") << header + QByteArray(good).replace("ANNE", "anne");
    // Two lines for one player, mode and language would leave it open which of them the next
    // recording adds to.
    QTest::newRow("repeated entry") << header + good + good;
    // The filler alone is as long as the limit, so header and entry push the file past it.
    QTest::newRow("too large") << header + good + QByteArray(MaxStatisticsFileSize, 'x') + "\n";
}

void TestStatistics::damagedFileIsRefusedAndKept()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = statisticsFilePath(dir.path());
    writeBytes(path, content);
    QVERIFY_THROWS_EXCEPTION(FileError, readStatisticsFile(path));
    // Recording has to read the table before it can add to it, so the same damage must stop it.
    // The error comes back as a value, names the statistics file, and the content must stay the
    // same byte for byte.
    const std::optional<FileError> error = recordOutcomes(
        dir.path(), GameMode::Training, Language::French, {outcome(10, 1, {0, 0, 0, 0, 0, 0})});
    QVERIFY(error.has_value());
    QCOMPARE(error->path(), path);
    QCOMPARE(readBytes(path), content);
    QCOMPARE(uz::test::temporaryFilesOf(statisticsTempPath(dir.path())), QStringList());
}

// A crash or a full disk may leave the file with no byte: it holds no
// entry, and the next recording starts it again.
void TestStatistics::emptyFileIsAnEmptyTable()
{
    QTemporaryDir dir;
    const QString path = statisticsFilePath(dir.path());
    writeBytes(path, QByteArray());
    // The list starts with one entry, so that finding it empty afterwards proves the read replaced
    // it.
    QList<PlayerStatistics> entries{PlayerStatistics{}};
    QVERIFY_THROWS_NO_EXCEPTION(entries = readStatisticsFile(path));
    QCOMPARE(entries, QList<PlayerStatistics>{});
    const std::optional<FileError> error = recordOutcomes(
        dir.path(), GameMode::Training, Language::French, {outcome(60, 1, {1, 0, 0, 0, 0, 0})});
    QVERIFY2(!error, error ? qPrintable(error->text()) : "");
    entries = readStatisticsFile(path);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).pointsTotal, 60);
}

// Files at the writer's bounds: whatever it writes, the reader takes back,
// and the next recording works. Past the number of entries, a recording is
// refused and the file left as it was.
void TestStatistics::fullestFilesAreReadBack_data()
{
    QTest::addColumn<int>("entries"); // already in the file
    QTest::addColumn<bool>("longest"); // 3-byte names and the largest counts, else ASCII
    QTest::addColumn<int>("added"); // new players recorded one by one
    QTest::addColumn<bool>("refused"); // the last recording

    QTest::newRow("3,740 names of 20 characters, six more") << 3740 << false << 6 << false;
    QTest::newRow("4,096 entries at their longest, one more run") << 4096 << true << 0 << false;
    QTest::newRow("4,096 entries, one player more") << 4096 << false << 1 << true;
}

void TestStatistics::fullestFilesAreReadBack()
{
    QFETCH(int, entries);
    QFETCH(bool, longest);
    QFETCH(int, added);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = statisticsFilePath(dir.path());

    // Names of 20 characters told apart by their last three, "digits" of
    // base 16 from A (or from a 3-byte ideograph).
    const QChar base = longest ? QChar(0x4E00) : QChar(u'A');
    // Writes the number in base 16 over the last three characters, lowest digit last: with base A,
    // 18 is 0, 1, 2 and the name ends in ABC. Three digits tell 16 x 16 x 16 = 4,096 names apart,
    // exactly the fullest table; a higher number would repeat an earlier name, and a repeated
    // entry is refused.
    auto nameOf = [&](int number, QChar first) {
        QString name(MaxPlayerNameLength, first);
        for (int digit = 1; digit <= 3; ++digit, number /= 16)
            name[MaxPlayerNameLength - digit] = QChar(base.unicode() + number % 16);
        return name;
    };
    QList<PlayerStatistics> seeded;
    for (int i = 0; i < entries; ++i) {
        PlayerStatistics entry;
        entry.name = nameOf(i, base);
        // The longest entries need wins, losses and draws, which the reader refuses in training.
        entry.mode = longest ? GameMode::Duel : GameMode::Training;
        if (longest) {
            // All counts sit at their cap, where six full rows can no longer add up to the words
            // found. The reader must still take such an entry back.
            entry.played = entry.wordsPlayed = entry.wordsFound = MaxStatisticsCount;
            entry.foundOnRow.fill(MaxStatisticsCount);
            entry.pointsTotal = entry.wins = entry.losses = entry.draws = MaxStatisticsCount;
            entry.hardPlayed = entry.hardWordsPlayed = entry.hardWordsFound = MaxStatisticsCount;
            entry.bestPoints = std::numeric_limits<std::int32_t>::max();
        } else {
            // Lines of 76 bytes: 3,740 of them about the 256 KiB an earlier
            // bound allowed.
            entry.played = 10;
            entry.wordsPlayed = 100;
            entry.wordsFound = 60;
            entry.foundOnRow.fill(10);
            entry.pointsTotal = 60000;
            entry.bestPoints = 6000;
        }
        seeded.append(entry);
    }
    const QByteArray seededBytes = encodeStatistics(seeded);
    writeBytes(path, seededBytes);

    // Records a duel win with the highest possible points, so an entry already at its caps would
    // overflow if the sums were not held there.
    auto record = [&](const QString &name) {
        return recordOutcomes(dir.path(), GameMode::Duel, Language::French,
                              {outcome(std::numeric_limits<std::int32_t>::max(), 10,
                                       {1, 1, 1, 1, 1, 1}, DuelOutcome::Win, name)});
    };
    std::optional<FileError> error;
    // In the row of longest entries this name already has a duel entry, so the run must fit into
    // the full table without a new line.
    if (added == 0)
        error = record(seeded.at(0).name);
    // These names are filled with Z where the seeded ones have A, so each is a new player even
    // though the last three characters repeat those of the seeded names.
    for (int i = 0; i < added; ++i)
        error = record(nameOf(i, QChar(u'Z')));
    // The table is full and the player new: the recording must fail as a whole, with its reason in
    // the message and the seeded bytes untouched.
    if (refused) {
        QVERIFY(error.has_value());
        QCOMPARE(error->path(), path);
        QVERIFY2(error->systemMessage().contains(QStringLiteral("too many players")),
                 qPrintable(error->text()));
        QCOMPARE(readBytes(path), seededBytes);
        return;
    }
    QVERIFY2(!error, error ? qPrintable(error->text()) : "");
    QList<PlayerStatistics> read;
    QVERIFY_THROWS_NO_EXCEPTION(read = readStatisticsFile(path));
    QCOMPARE(read.size(), entries + added);
    QCOMPARE(read.mid(0, 1).value(0).name, seeded.at(0).name);
    if (longest) {
        // Shows that the seeded lines really reach the bound for a line: all together they may
        // fall short of it by less than one line. Otherwise this row would not test the largest
        // file.
        QVERIFY(QFileInfo(path).size() > (entries - 1) * MaxStatisticsLineBytes);
        QCOMPARE(read.at(0).pointsTotal, MaxStatisticsCount);
        // A further win with the highest points has been added, yet the entry equals the seeded
        // one: counts at the cap stay there.
        QCOMPARE(read.at(0), seeded.at(0));
    }
    // The reader refuses anything larger, so a table within the allowed number of entries must fit
    // this size even at its longest.
    QVERIFY(QFileInfo(path).size() <= MaxStatisticsFileSize);
    // And the next recording reads it again.
    error = record(seeded.at(1).name);
    QVERIFY2(!error, error ? qPrintable(error->text()) : "");
}

// What goes wrong under a rewrite: the old file stays whole and no
// temporary file is left; a FIFO or a directory in the file's place is
// refused without waiting for a writer.
void TestStatistics::failedRewriteKeepsTheFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("statistics file a directory") << "directory";
    QTest::newRow("statistics file a FIFO") << "fifo";
    QTest::newRow("disk full (file size limit)") << "full";
}

void TestStatistics::failedRewriteKeepsTheFile()
{
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString path = statisticsFilePath(dir.path());
    const QString temp = statisticsTempPath(dir.path());
    recordStatistics(path, temp, GameMode::Training, Language::French,
                     {outcome(40, 1, {0, 0, 1, 0, 0, 0})});
    QByteArray before = readBytes(path);
    // Both are held by pointer since each exists in one row only; whichever was made is released
    // when the test ends, also after a failed check.
    std::unique_ptr<test::WatchedFifo> fifo;
    std::unique_ptr<test::FileSizeLimit> limit;
    if (fault == "directory" || fault == "fifo") {
        QVERIFY(QFile::remove(path));
        if (fault == "directory")
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        else
            QVERIFY((fifo = std::make_unique<test::WatchedFifo>(path))->made());
        // No old content is left to compare in these two rows; the empty array makes the checks
        // further down skip it.
        before.clear();
    } else {
        // Set after the first recording, which has to succeed. The old file fits with 10 bytes to
        // spare, but the rewrite adds a second entry whose name alone takes 18, so it breaks off
        // partway.
        limit = std::make_unique<test::FileSizeLimit>(before.size() + 10);
        QVERIFY(limit->active());
    }
    QElapsedTimer timer;
    timer.start();
    const std::optional<FileError> error =
        recordOutcomes(dir.path(), GameMode::Training, Language::French,
                       {outcome(1000, 30, {5, 5, 5, 5, 5, 0}, DuelOutcome::None,
                                QStringLiteral("A RATHER LONG NAME"))});
    // Lifted before the checks, so that only the recording runs under the limit.
    limit.reset();
    QVERIFY(error.has_value());
    if (fifo)
        QCOMPARE(fifo->unblocked(), 0);
    // Opening a FIFO for reading normally waits until someone opens it for writing, which nobody
    // does here; the time bound makes such a wait count as a failure.
    QVERIFY(timer.elapsed() < 2000);
    if (!before.isEmpty()) {
        QCOMPARE(readBytes(path), before);
        // The old entry must also still be readable, with its 40 points and nothing of the failed
        // run.
        QCOMPARE(readStatisticsFile(path).at(0).pointsTotal, 40);
    }
    QCOMPARE(uz::test::temporaryFilesOf(temp), QStringList());
}

void TestStatistics::twoGamesWritingAtOnce()
{
    // Two processes record at the same time into one directory: every
    // recording of each is kept, none lost to the other's rewrite.
    QTemporaryDir dir;
    constexpr int Count = 60;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char *name : {"ONE", "TWO"}) {
        auto writer = std::make_unique<QProcess>();
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The test starts its own program again; main sees the option and runs writeStatistics
        // instead of the tests.
        writer->start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--write-statistics"), dir.path(), QString::fromLatin1(name),
                       QString::number(Count)});
        QVERIFY(writer->waitForStarted());
        writers.push_back(std::move(writer));
    }
    // Waiting is a loop of its own: waiting right after each start would run the writers one after
    // the other, and they would not compete for the file.
    for (auto &writer : writers) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }
    const QList<PlayerStatistics> entries = readStatisticsFile(statisticsFilePath(dir.path()));
    QCOMPARE(entries.size(), 3);
    // ONE and TWO each have 60 duels, all won. BOTH gets 60 losses from each process, 120 in all,
    // with 10 words a duel making 1,200. If one process rewrote the file from a table read before
    // the other's change, one of these counts would come out lower.
    for (const PlayerStatistics &entry : entries) {
        const bool both = entry.name == QStringLiteral("BOTH");
        QCOMPARE(entry.played, both ? 2 * Count : Count);
        QCOMPARE(entry.wins, both ? 0 : Count);
        QCOMPARE(entry.losses, both ? 2 * Count : 0);
        QCOMPARE(entry.wordsPlayed, 10 * entry.played);
    }
    QCOMPARE(uz::test::temporaryFilesOf(statisticsTempPath(dir.path())), QStringList());
}

int main(int argc, char **argv)
{
    // Handled before qExec, which would take these arguments for its own options and test names.
    // The five are the program, the option, the directory, the player's name and the number of
    // recordings.
    if (argc == 5 && qstrcmp(argv[1], "--write-statistics") == 0)
        return writeStatistics(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                               atoi(argv[4]));
    QCoreApplication app(argc, argv);
    TestStatistics test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statistics.moc"
