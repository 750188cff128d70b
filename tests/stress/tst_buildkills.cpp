// Kills the real ultrazormi-data with SIGKILL at random moments of a build
// of the French lists, hundreds of times, from two word files in turn whose
// lists all differ. After every kill the next command of the tool (check)
// must see every list old or every list new, and report each temporary
// file a stopped writer left; a build the kill left halfway is completed or
// undone by that command. Then a linked list: its directory takes part in
// the build like the game directory.

#include "stresssupport.h"

#include "core/dictionary/wordlists.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <limits>

using uz::stress::readBytes;
using uz::stress::writeBytes;

namespace {

using Lists = QMap<QString, QByteArray>; // the French lists by name

// A word file that fills every French list with 20 words of its own,
// drawn from seed, and the lists a build of it makes.
struct Version
{
    QByteArray wordFile;
    Lists lists;
};

Version makeVersion(quint32 seed)
{
    Version version;
    for (const uz::WordListFile &list : uz::wordListFiles()) {
        if (list.language != uz::Language::French)
            continue;
        const QStringList words = uz::stress::syntheticWords(20, list.wordLength, list.firstInitial,
                                                             list.lastInitial, seed);
        version.wordFile += words.join(u'\n').toUtf8() + '\n';
        version.lists.insert(QString::fromLatin1(list.fileName), uz::stress::stored(words));
    }
    return version;
}

Lists listsIn(const QString &directory)
{
    Lists lists;
    for (const uz::WordListFile &list : uz::wordListFiles()) {
        if (list.language == uz::Language::French)
            lists.insert(QString::fromLatin1(list.fileName),
                         readBytes(directory + u'/' + QLatin1String(list.fileName)));
    }
    return lists;
}

// The files a writer leaves while it works: temporary files (of fresh
// names, "<stem>.<random>") and the journal.
QStringList leftovers(const QString &directory)
{
    return QDir(directory).entryList({QStringLiteral("*.int.*"), QStringLiteral("int.*"),
                                      QStringLiteral("lists.jnl"), QStringLiteral("lists.jnt.*")},
                                     QDir::Files | QDir::Hidden, QDir::Name);
}

struct KillFigures
{
    int rounds = 0;
    int killed = 0; // still running when killed
    int mixed = 0; // the kill left lists of both versions
    int filesLeft = 0; // the kill left temporary files or the journal
    int newVersions = 0; // the new lists were there after the next command
    int leftoversReported = 0; // temporary files the next command's check named
    qint64 spanUs = 0; // the slowest of a few builds run to their end
};

qint64 runBuild(const QString &directory, const QString &wordFile)
{
    QElapsedTimer timer;
    timer.start();
    const uz::stress::ToolRun run =
        uz::stress::runTool(directory, {QStringLiteral("build"), wordFile});
    return run.exitCode == 0 ? timer.nsecsElapsed() / 1000 : -1;
}

} // namespace

class TestBuildKills : public QObject
{
    Q_OBJECT

private slots:
    void killedBuildsAreAllOrNothing_data();
    void killedBuildsAreAllOrNothing();
};

void TestBuildKills::killedBuildsAreAllOrNothing_data()
{
    QTest::addColumn<bool>("linked"); // one list a link into a folder of the player's own
    QTest::addColumn<int>("rounds");
    QTest::newRow("lists in the game directory") << false << 400;
    QTest::newRow("one list linked elsewhere") << true << 200;
}

void TestBuildKills::killedBuildsAreAllOrNothing()
{
    QFETCH(bool, linked);
    QFETCH(int, rounds);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString directory = scratch.filePath(QStringLiteral("game"));
    const QString elsewhere = scratch.filePath(QStringLiteral("mywords"));
    QVERIFY(QDir().mkpath(directory) && QDir().mkpath(elsewhere));
    const std::array<Version, 2> versions{makeVersion(1), makeVersion(2)};
    for (const Version &version : versions) {
        for (auto list = version.lists.cbegin(); list != version.lists.cend(); ++list)
            QVERIFY2(versions[0].lists.value(list.key()) != versions[1].lists.value(list.key()),
                     qPrintable(list.key()));
    }
    std::array<QString, 2> wordFiles;
    for (int i = 0; i < 2; ++i) {
        wordFiles.at(i) = scratch.filePath(QStringLiteral("words%1.txt").arg(i));
        QVERIFY(writeBytes(wordFiles.at(i), versions.at(i).wordFile));
    }
    if (linked)
        QVERIFY(QFile::link(QStringLiteral("../mywords/df6_ab.dct"),
                            directory + QStringLiteral("/df6_ab.dct")));
    // Version 0 in place, and the span of a whole build.
    KillFigures figures;
    for (int i = 0; i < 4; ++i) {
        const qint64 span = runBuild(directory, wordFiles.at((i + 1) % 2));
        QVERIFY(span > 0);
        figures.spanUs = std::max(figures.spanUs, span);
    }
    QCOMPARE(listsIn(directory), versions[0].lists);

    QRandomGenerator random(20270102);
    int current = 0;
    // The kills fall anywhere from the start of the process to a little past
    // the end of a build; the window follows the machine's load: it shrinks
    // when builds end before their kill, grows when kills keep the old lists.
    qint64 windowUs = figures.spanUs * 5 / 4;
    for (; figures.rounds < rounds; ++figures.rounds) {
        const int next = 1 - current;
        QProcess build;
        build.start(
            QStringLiteral(UZ_DATA_TOOL),
            {QStringLiteral("--dir"), directory, QStringLiteral("build"), wordFiles.at(next)});
        QVERIFY(build.waitForStarted());
        QThread::usleep(random.bounded(quint32(windowUs) + 1));
        const bool running = !build.waitForFinished(0);
        if (running) {
            ++figures.killed;
            build.kill();
            QVERIFY(build.waitForFinished(10000));
        }

        const Lists onDisk = listsIn(directory);
        if (onDisk != versions.at(current).lists && onDisk != versions.at(next).lists)
            ++figures.mixed;
        if (!leftovers(directory).isEmpty() || !leftovers(elsewhere).isEmpty())
            ++figures.filesLeft;

        // The next command: check, which finishes or undoes the build first.
        const uz::stress::ToolRun check = uz::stress::runTool(
            directory, {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("check")});
        QCOMPARE(check.exitStatus, QProcess::NormalExit);
        const Lists after = listsIn(directory);
        const bool isOld = after == versions.at(current).lists;
        const bool isNew = after == versions.at(next).lists;
        QVERIFY2(isOld || isNew,
                 qPrintable(QStringLiteral("round %1: lists of both versions after the kill")
                                .arg(figures.rounds)));
        // Whatever the check still finds of a writer, it names; nothing else.
        const QStringList left = leftovers(directory);
        const QString report = QString::fromUtf8(check.out);
        for (const QString &name : left)
            QVERIFY2(
                report.contains(directory + u'/' + name + QStringLiteral(": a temporary file")),
                qPrintable(report));
        QCOMPARE(check.exitCode, left.isEmpty() ? 0 : 1);
        // The journal covers every list's temporary file: only one of its
        // own temporary files may be left, by a kill while the first
        // journal was written (the next build removes it).
        QVERIFY2(left.isEmpty()
                     || (left.size() == 1 && left.first().startsWith(QLatin1String("lists.jnt."))),
                 qPrintable(left.join(u' ')));
        QVERIFY2(leftovers(elsewhere).isEmpty(), qPrintable(leftovers(elsewhere).join(u' ')));
        figures.leftoversReported += int(left.size());
        if (isNew) {
            ++figures.newVersions;
            current = next;
        }
        if (!running)
            windowUs = windowUs * 9 / 10;
        else if (!isNew)
            windowUs = windowUs * 21 / 20;
    }
    qInfo("%d builds killed at random (%d while running; a build %lld us): %d left lists of "
          "both versions and %d files of the build, all made whole by the next command; "
          "%d new, %d temporary files reported",
          figures.rounds, figures.killed, figures.spanUs, figures.mixed, figures.filesLeft,
          figures.newVersions, figures.leftoversReported);
    // The kills fell all along the build: most while it ran, some after the
    // new lists were in place.
    QVERIFY(figures.killed > figures.rounds / 2);
    QVERIFY(figures.newVersions > 0);
}

QTEST_GUILESS_MAIN(TestBuildKills)
#include "tst_buildkills.moc"
