// Several writers at once in one game directory: the real ultrazormi-data
// against itself, with readers sampling the files meanwhile, and against the
// game's own insertion and score recording (the whole game, offscreen).
// Every write reported done must be in the file afterwards, with nothing
// else; a reader never finds a word missing that was there from the start.
// The only failure allowed is a writer giving up after its few seconds of
// waiting for the lock, as the heavy load of a sanitizer build can make a
// few of them, and it must have changed nothing.

#include "support/playfixture.h"

#include "core/common/datafile.h"
#include "core/common/oddfiles.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordlists.h"
#include "core/scores/scorefile.h"
#include "core/scores/statistics.h"
#include "play/gamecontext.h"
#include "stresssupport.h"
#include "ui/kit/proposaledit.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/shellcontroller.h"
#include "ui/shell/windows.h"
#include "ui/training/trainingboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace uz;
using namespace std::chrono_literals;

namespace {

using stress::readBytes;
using stress::writeBytes;

// The decoded words of a list file, sorted.
QStringList sortedWords(const QString &path)
{
    QStringList words;
    for (const QString &line : readWordListLines(path))
        words.append(decodedWord(line));
    words.sort();
    return words;
}

// The table that ranked insertions of these records in any order give, when
// records of equal points are equal: the best 20 by points.
QList<ScoreRecord> bestTwenty(QList<ScoreRecord> records)
{
    std::stable_sort(
        records.begin(), records.end(),
        [](const ScoreRecord &a, const ScoreRecord &b) { return a.points > b.points; });
    return records.mid(0, MaxScoreRecords);
}

// New plain words of 5 letters, initials first..last, none of them in taken,
// which they join.
QStringList freshWords(int count, char first, char last, QSet<QString> &taken,
                       QRandomGenerator &random)
{
    QStringList words;
    while (words.size() < count) {
        QString word(5, u'A');
        word[0] = QChar(u'A' + (first - 'A') + int(random.bounded(last - first + 1)));
        for (int i = 1; i < 5; ++i)
            word[i] = QChar(u'A' + int(random.bounded(26)));
        if (!taken.contains(word)) {
            taken.insert(word);
            words.append(word);
        }
    }
    return words;
}

QStringList recordArguments(const ScoreRecord &record)
{
    return {QStringLiteral("scores"),
            QStringLiteral("record"),
            QStringLiteral("training"),
            QStringLiteral("--name"),
            record.playerName,
            QStringLiteral("--letters"),
            QString::number(record.letterCount),
            QStringLiteral("--points"),
            QString::number(record.points),
            QStringLiteral("--words"),
            QString::number(record.wordCount)};
}

// One run of the tool among many, started at once with the others.
struct ToolWriter
{
    QStringList arguments;
    QString word; // the word it adds, or empty
    ScoreRecord record; // the record it records, when word is empty
    std::unique_ptr<QProcess> process;
};

// A shell loop that runs the tool on each argument list in turn and prints
// "index status" after each (the tool's errors go to the loop's standard
// error): one writer that keeps writing.
std::unique_ptr<QProcess> startToolLoop(const QString &directory, const QList<QStringList> &runs)
{
    QString script;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        script += QStringLiteral("\"$0\" --dir \"$1\"");
        for (const QString &argument : runs[i])
            script += QStringLiteral(" '%1'").arg(argument);
        script += QStringLiteral(" >/dev/null; echo %1 $?\n").arg(i);
    }
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral("sh"),
                   {QStringLiteral("-c"), script, QStringLiteral(UZ_DATA_TOOL), directory});
    return process;
}

// The indexes of the runs of a finished loop that reported success; the
// errors of the others go to errors.
QList<int> succeededRuns(QProcess &loop, QStringList &errors)
{
    errors += QString::fromLocal8Bit(loop.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QList<int> indexes;
    for (const QByteArray &line : loop.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2 && fields[1] == "0")
            indexes.append(fields[0].toInt());
    }
    return indexes;
}

// The one failure that writers at once may meet: a writer that waited its
// few seconds for the others (under the load of a sanitizer build, say) and
// gave up, changing nothing. Returns the errors that are anything else.
QStringList otherThanLockTimeouts(const QStringList &errors)
{
    QStringList others;
    for (const QString &error : errors) {
        if (!error.contains(QLatin1String("lock the directory: "))
            || !error.contains(QLatin1String("another program has been writing in it")))
            others << error;
    }
    return others;
}

// The error boxes shown from the index first on.
QStringList errorBoxes(const test::ScriptedMessages &messages, qsizetype first = 0)
{
    QStringList errors;
    for (qsizetype i = first; i < messages.boxes.size(); ++i) {
        if (messages.boxes.at(i).kind == test::ScriptedMessages::Kind::Error)
            errors << messages.boxes.at(i).text;
    }
    return errors;
}

// Whether a process still runs; its end is seen without an event loop.
bool running(QProcess &process)
{
    return process.state() != QProcess::NotRunning && !process.waitForFinished(0);
}

// Waits for the end of a process that may have ended already.
bool finished(QProcess &process)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(60000);
}

enum class Kind { OneList, FourLists, Scores, ListsAndScores };

} // namespace

Q_DECLARE_METATYPE(Kind)

class Writers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void toolAgainstTool_data();
    void toolAgainstTool();
    void gameInsertionsAgainstTheTool();
    void gameScoresAgainstTheTool();
    void gameStatisticsAgainstAnotherGame();
};

void Writers::toolAgainstTool_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("16 adds to one list") << Kind::OneList;
    QTest::newRow("16 adds to the four lists of 5 letters") << Kind::FourLists;
    QTest::newRow("16 score recordings") << Kind::Scores;
    QTest::newRow("8 adds and 8 score recordings") << Kind::ListsAndScores;
}

// 16 writers started at once, and readers started again and again while they
// run: a look-up of a word the list held from the start, and the table.
void Writers::toolAgainstTool()
{
    QFETCH(Kind, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QRandomGenerator random(20261224);

    struct List
    {
        QString path;
        QStringList words;
    };
    QList<List> lists;
    QSet<QString> taken;
    const char *names[] = {"df5_ad.dct", "df5_el.dct", "df5_mr.dct", "df5_sz.dct"};
    const char ranges[][2] = {{'A', 'D'}, {'E', 'L'}, {'M', 'R'}, {'S', 'Z'}};
    for (int i = 0; i < 4; ++i) {
        // Large enough that a rewrite lasts milliseconds.
        const QStringList words =
            stress::syntheticWords(20000, 5, ranges[i][0], ranges[i][1], quint32(i + 1));
        lists.append({dir.filePath(QLatin1String(names[i])), words});
        QVERIFY(writeBytes(lists.last().path, stress::stored(words)));
        taken.unite(QSet<QString>(words.cbegin(), words.cend()));
    }
    const QString table = scoreFilePath(dir.path(), GameMode::Training, Language::French);
    QList<ScoreRecord> seeded;
    for (int i = 0; i < 5; ++i)
        seeded.append({QStringLiteral("SEED%1").arg(i), 6, 1000 - 2 * i, 3});
    QByteArray tableBytes;
    for (const ScoreRecord &record : std::as_const(seeded))
        tableBytes += encodeScoreRecord(record);
    QVERIFY(writeBytes(table, tableBytes));

    const int writerCount = 16;
    const int listWriters = kind == Kind::Scores ? 0 : kind == Kind::ListsAndScores ? 8 : 16;
    std::vector<ToolWriter> writers(writerCount);
    for (int i = 0; i < writerCount; ++i) {
        ToolWriter &writer = writers[size_t(i)];
        if (i < listWriters) {
            const int list = kind == Kind::OneList ? 0 : i % 4;
            writer.word = freshWords(1, ranges[list][0], ranges[list][1], taken, random).first();
            writer.arguments = {QStringLiteral("add"), writer.word};
        } else {
            // Odd points, all different: the final table is known whatever
            // the order of the writers.
            writer.record = {QStringLiteral("WRITER%1").arg(i), 5, 201 + 2 * i, 1};
            writer.arguments = recordArguments(writer.record);
        }
    }
    for (ToolWriter &writer : writers) {
        writer.process = std::make_unique<QProcess>();
        writer.process->start(QStringLiteral(UZ_DATA_TOOL),
                              QStringList{QStringLiteral("--dir"), dir.path()} + writer.arguments);
    }

    // Readers while any writer runs.
    const QString known = lists[0].words.at(lists[0].words.size() / 2);
    int reads = 0;
    QStringList badReads;
    auto writing = [&] {
        return std::any_of(writers.cbegin(), writers.cend(),
                           [](const ToolWriter &writer) { return running(*writer.process); });
    };
    QElapsedTimer clock;
    clock.start();
    while (writing() && clock.elapsed() < 60000) {
        const stress::ToolRun lookup =
            stress::runTool(dir.path(), {QStringLiteral("lookup"), known});
        const stress::ToolRun shown = stress::runTool(
            dir.path(),
            {QStringLiteral("scores"), QStringLiteral("show"), QStringLiteral("training")});
        reads += 2;
        if (lookup.exitCode != 0 || lookup.out != "found\n")
            badReads << QStringLiteral("lookup %1: %2 %3").arg(known, lookup.out, lookup.err);
        if (shown.exitCode != 0 || shown.out.count('\n') < seeded.size())
            badReads << QStringLiteral("scores show: %1 %2").arg(shown.out, shown.err);
    }
    for (ToolWriter &writer : writers)
        QVERIFY(finished(*writer.process));

    // Every success present, nothing else: the lists hold exactly their old
    // words and those of the adds that succeeded, the table the best of the
    // old records and of the recordings that succeeded.
    QList<ScoreRecord> recorded = seeded;
    QStringList failures;
    for (ToolWriter &writer : writers) {
        const bool ok =
            writer.process->exitStatus() == QProcess::NormalExit && writer.process->exitCode() == 0;
        if (!ok) {
            failures << writer.arguments.join(u' ') + QStringLiteral(": ")
                    + QString::fromLocal8Bit(writer.process->readAllStandardError());
            continue;
        }
        if (writer.word.isEmpty()) {
            recorded.append(writer.record);
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            if (writer.word.at(0) >= QLatin1Char(ranges[i][0])
                && writer.word.at(0) <= QLatin1Char(ranges[i][1]))
                lists[i].words.append(writer.word);
        }
    }
    int wordsChecked = 0;
    for (List &list : lists) {
        list.words.sort();
        QCOMPARE(sortedWords(list.path), list.words);
        wordsChecked += int(list.words.size());
    }
    QCOMPARE(readScoreFile(table), bestTwenty(recorded));
    QCOMPARE(uz::test::temporaryFilesOf(dir.filePath(QStringLiteral("int"))), QStringList());
    QCOMPARE(uz::test::temporaryFilesOf(scoreTempPath(dir.path())), QStringList());
    qInfo("%d writers at once (%d adds, %d recordings), %d reads meanwhile; %d words and %lld "
          "records "
          "checked afterwards; %lld writes timed out waiting for the lock, none lost",
          writerCount, listWriters, writerCount - listWriters, reads, wordsChecked,
          qint64(recorded.size()), qint64(failures.size()));
    QVERIFY2(otherThanLockTimeouts(failures).isEmpty(), qPrintable(failures.join(u'\n')));
    // Timeouts are for writers starved under heavy load, not the rule.
    QVERIFY2(failures.size() <= writerCount / 4, qPrintable(failures.join(u'\n')));
    QVERIFY2(badReads.isEmpty(), qPrintable(badReads.join(u'\n')));
}

// The game inserts the words its player keeps into the list the tool adds to
// meanwhile, from six loops of ten adds.
void Writers::gameInsertionsAgainstTheTool()
{
    test::PlayFixture play;
    QVERIFY(play.start());
    const QString directory = play.shell.directory();
    const QString list = dataFilePath(directory, QStringLiteral("df5_sz.dct"));
    // The fixture's list, made large enough that a rewrite lasts milliseconds.
    QStringList initial;
    for (const QString &line : readWordListLines(list))
        initial.append(decodedWord(line));
    // Of initial T, so that the hidden word drawn from it always takes the
    // game's proposals.
    const QStringList extra = stress::syntheticWords(20000, 5, 'T', 'T', 7);
    QVERIFY(writeBytes(list, readBytes(list) + stress::stored(extra)));
    initial += extra;
    QSet<QString> taken(initial.cbegin(), initial.cend());
    QRandomGenerator random(20261225);

    QList<QStringList> toolWords;
    std::vector<std::unique_ptr<QProcess>> loops;
    for (int loop = 0; loop < 6; ++loop) {
        toolWords.append(freshWords(10, 'S', 'Z', taken, random));
        QList<QStringList> runs;
        for (const QString &word : toolWords.last())
            runs.append({QStringLiteral("add"), word});
        loops.push_back(startToolLoop(directory, runs));
    }
    auto toolRunning = [&] {
        return std::any_of(loops.cbegin(), loops.cend(),
                           [](const auto &loop) { return running(*loop); });
    };

    play.startTraining();
    GameContext &context = play.shell.context();
    QStringList gameWords;
    int gameTimeouts = 0;
    QElapsedTimer clock;
    clock.start();
    // At least 20 insertions, and on until the tool is done.
    while ((gameWords.size() < 20 || toolRunning()) && clock.elapsed() < 60000) {
        const QString word = freshWords(1, 'T', 'T', taken, random).first();
        // The insertion goes to the list of the hidden word: this one.
        context.dictionary.setCurrentWordList(list);
        const qsizetype boxes = play.messages.boxes.size();
        test::PlayFixture::propose(play.training().proposalEdit, word);
        const QStringList errors = errorBoxes(play.messages, boxes);
        QVERIFY2(otherThanLockTimeouts(errors).isEmpty(), qPrintable(errors.join(u'\n')));
        if (errors.isEmpty())
            gameWords.append(word);
        else
            ++gameTimeouts;
        // What the game posted meanwhile is handled, as between a player's
        // keys; no pause: the game writes as often as it can.
        QCoreApplication::processEvents();
    }
    QStringList succeeded;
    QStringList toolErrors;
    for (size_t loop = 0; loop < loops.size(); ++loop) {
        QVERIFY(finished(*loops[loop]));
        for (int index : succeededRuns(*loops[loop], toolErrors))
            succeeded.append(toolWords[qsizetype(loop)].at(index));
    }

    QVERIFY2(otherThanLockTimeouts(toolErrors).isEmpty(), qPrintable(toolErrors.join(u'\n')));
    QCOMPARE(succeeded.size() + toolErrors.size(), 60);
    // Timeouts are for writers starved under heavy load, not the rule.
    QVERIFY2(succeeded.size() >= 45 && gameTimeouts <= gameWords.size() / 4,
             qPrintable(toolErrors.join(u'\n')));
    QStringList expected = initial + gameWords + succeeded;
    expected.sort();
    QCOMPARE(sortedWords(list), expected);
    qInfo("the game's %lld insertions (%d more timed out waiting for the lock) against 6 writers "
          "of the "
          "tool at once (%lld of their 60 adds succeeded, the others timed out): %lld words "
          "checked, none lost",
          qint64(gameWords.size()), gameTimeouts, qint64(succeeded.size()),
          qint64(expected.size()));
}

// The game ends training runs and records their scores into the table the
// tool records into meanwhile, from six loops of eight recordings.
void Writers::gameScoresAgainstTheTool()
{
    test::PlayFixture play;
    QVERIFY(play.start());
    const QString directory = play.shell.directory();
    const QString table = scoreFilePath(directory, GameMode::Training, Language::French);

    QList<QList<ScoreRecord>> toolRecords;
    std::vector<std::unique_ptr<QProcess>> loops;
    for (int loop = 0; loop < 6; ++loop) {
        QList<QStringList> runs;
        toolRecords.append(QList<ScoreRecord>());
        for (int i = 0; i < 8; ++i) {
            // Odd points, all different; the game's are multiples of 10.
            const ScoreRecord record{QStringLiteral("TOOL%1").arg(loop * 8 + i), 6,
                                     2 * (loop * 8 + i) * 3 + 1, 2};
            toolRecords.last().append(record);
            runs.append(recordArguments(record));
        }
        loops.push_back(startToolLoop(directory, runs));
    }
    auto toolRunning = [&] {
        return std::any_of(loops.cbegin(), loops.cend(),
                           [](const auto &loop) { return running(*loop); });
    };

    Windows &windows = play.shell.windows();
    int runs = 0;
    int gameTimeouts = 0;
    QElapsedTimer clock;
    clock.start();
    while ((runs + gameTimeouts < 10 || toolRunning()) && clock.elapsed() < 60000) {
        play.startTraining();
        test::PlayFixture::propose(play.training().proposalEdit,
                                   QStringLiteral("TASSE")); // 90 points
        play.advance(5min);
        const qsizetype boxes = play.messages.boxes.size();
        play.trainingTick(); // the end: the score is recorded
        const QStringList errors = errorBoxes(play.messages, boxes);
        QVERIFY2(otherThanLockTimeouts(errors).isEmpty(), qPrintable(errors.join(u'\n')));
        if (errors.isEmpty())
            ++runs;
        else
            ++gameTimeouts;
        QVERIFY(windows.trainingScores->isMaximizedState());
        QCoreApplication::processEvents(); // as above
    }
    QList<ScoreRecord> recorded(runs, ScoreRecord{QStringLiteral("ANNE"), 5, 90, 1});
    int toolSucceeded = 0;
    QStringList toolErrors;
    for (size_t loop = 0; loop < loops.size(); ++loop) {
        QVERIFY(finished(*loops[loop]));
        for (int index : succeededRuns(*loops[loop], toolErrors)) {
            recorded.append(toolRecords[qsizetype(loop)].at(index));
            ++toolSucceeded;
        }
    }

    QVERIFY2(otherThanLockTimeouts(toolErrors).isEmpty(), qPrintable(toolErrors.join(u'\n')));
    QCOMPARE(toolSucceeded + toolErrors.size(), 48);
    QVERIFY2(toolSucceeded >= 36 && gameTimeouts <= runs / 4, qPrintable(toolErrors.join(u'\n')));
    QCOMPARE(readScoreFile(table), bestTwenty(recorded));
    qInfo("the game's %d recordings (%d more timed out waiting for the lock) against 6 writers of "
          "the tool "
          "at once (%d of their 48 recordings succeeded, the others timed out): %lld records "
          "ranked, none lost",
          runs, gameTimeouts, toolSucceeded, qint64(recorded.size()));
}

// The game ends training runs with the statistics kept, while another
// process records duels into the same statistics file, as a second game in
// the same directory does: every recording of both is in the file.
void Writers::gameStatisticsAgainstAnotherGame()
{
    test::PlayFixture play;
    QVERIFY(play.start());
    const QString directory = play.shell.directory();
    play.shell.windows().mainWindow->keepStatisticsAction->trigger();

    constexpr int OtherCount = 80;
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--write-statistics"), directory, QString::number(OtherCount)});
    QVERIFY(other.waitForStarted());
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    while ((runs < 10 || running(other)) && clock.elapsed() < 60000) {
        play.startTraining();
        test::PlayFixture::propose(play.training().proposalEdit, QStringLiteral("TASSE"));
        play.advance(5min);
        const qsizetype boxes = play.messages.boxes.size();
        play.trainingTick(); // the end: the score and the statistics are recorded
        const QStringList errors = errorBoxes(play.messages, boxes);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        ++runs;
        QTest::qWait(2);
    }
    QVERIFY(finished(other));
    QCOMPARE(other.exitCode(), 0);
    const QList<PlayerStatistics> entries = readStatisticsFile(statisticsFilePath(directory));
    QCOMPARE(entries.size(), 2);
    for (const PlayerStatistics &entry : entries) {
        if (entry.mode == GameMode::Training) {
            QCOMPARE(entry.name, QStringLiteral("ANNE"));
            QCOMPARE(entry.played, runs);
            QCOMPARE(entry.pointsTotal, 90 * runs);
            QCOMPARE(entry.foundOnRow.at(0), runs);
        } else {
            QCOMPARE(entry.name, QStringLiteral("OTHER"));
            QCOMPARE(entry.played, OtherCount);
            QCOMPARE(entry.wins, OtherCount);
        }
    }
    qInfo("the game's %d runs against another process's %d duels in one statistics file: none lost",
          runs, OtherCount);
}

int main(int argc, char **argv)
{
    // The other game of gameStatisticsAgainstAnotherGame: count duels won
    // by OTHER, recorded one by one.
    if (argc == 4 && qstrcmp(argv[1], "--write-statistics") == 0) {
        const QString directory = QString::fromLocal8Bit(argv[2]);
        PlayOutcome won;
        won.name = QStringLiteral("OTHER");
        won.points = 300;
        won.wordsPlayed = 10;
        won.wordsFound = 2;
        won.foundOnRow = {0, 2, 0, 0, 0, 0};
        won.duel = DuelOutcome::Win;
        try {
            for (int i = 0; i < atoi(argv[3]); ++i)
                recordStatistics(statisticsFilePath(directory), statisticsTempPath(directory),
                                 GameMode::Duel, Language::French, {won});
        } catch (const FileError &error) {
            fprintf(stderr, "%s\n", qPrintable(error.text()));
            return 1;
        }
        return 0;
    }
    QApplication app(argc, argv);
    Writers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_writers.moc"
