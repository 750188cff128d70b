// Kills the real ultrazormi-data with SIGKILL at random moments while it adds
// words to a large list and records scores, a few hundred times (thousands
// in the slow tier). After every kill the list and the table must each be
// exactly the old or the new version, and a temporary file left behind (by a
// kill, or planted with garbage under a name of the same pattern) must not
// disturb the next write, which removes it. Then two writers at a time, one
// killed: the lock a killed writer held never stops the other.

#include "stresssupport.h"

#include "core/common/oddfiles.h"
#include "core/dictionary/codec.h"
#include "core/scores/scorefile.h"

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

// One kind of write under test: the file it rewrites, and what each run of
// the tool must leave there.
class Subject
{
public:
    virtual ~Subject() = default;
    virtual QString filePath() const = 0;
    virtual QString tempPath() const = 0;
    // The file as it is now; what an interrupted run must leave or replace.
    virtual QByteArray current() const = 0;
    // Chooses the next run: its arguments, and the file once it is done.
    virtual QStringList next(QRandomGenerator &random, QByteArray *after) = 0;
    // The run of next() took effect.
    virtual void accept() = 0;
};

struct LoopFigures
{
    int runs = 0;
    int kills = 0; // the process was still running when killed
    int midWrite = 0; // the kill left a temporary file (none was planted)
    int completed = 0; // the process ended before the kill
    int newVersions = 0; // runs whose new version is on disk
    qint64 elapsedMs = 0;
    qint64 spanUs = 0; // the fastest uninterrupted run
};

// Garbage for a planted temporary file: longer than a real one, not a whole
// number of lines or records. It stands where a killed run of this user
// leaves its temporary file: a name of the same stem and pattern.
QString plantedTempPath(const Subject &subject)
{
    return subject.tempPath() + QStringLiteral(".g4rb4g3L3ft0");
}

bool temporaryFileLeft(const Subject &subject)
{
    return !uz::test::temporaryFilesOf(subject.tempPath()).isEmpty();
}

QByteArray garbage(QRandomGenerator &random, qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QString describe(const char *what, int run, const QByteArray &now, const QByteArray &before,
                 const QByteArray &after)
{
    return QStringLiteral("run %1 (%2): the file holds %3 bytes, neither the old %4 nor the new %5")
        .arg(run)
        .arg(QLatin1String(what))
        .arg(now.size())
        .arg(before.size())
        .arg(after.size());
}

// Three whole runs to time the tool (the fastest is the span), then runs killed after a random delay
// up to 1.3 times that span, until maxKills kills or budgetMs; a planted
// garbage temporary file every tenth run; then one whole run over whatever
// is left. Returns what went wrong, or an empty string.
QString killLoop(const QString &directory, Subject &subject, quint32 seed, int maxKills,
                 qint64 budgetMs, LoopFigures *figures)
{
    QRandomGenerator random(seed);
    const QString tool = QStringLiteral(UZ_DATA_TOOL);
    qint64 fastestUs = std::numeric_limits<qint64>::max();
    auto wholeRun = [&](const QByteArray &garbageTemp) -> QString {
        if (!garbageTemp.isEmpty() && !writeBytes(plantedTempPath(subject), garbageTemp))
            return QStringLiteral("cannot plant %1").arg(plantedTempPath(subject));
        QByteArray after;
        const QStringList arguments = subject.next(random, &after);
        QElapsedTimer timer;
        timer.start();
        const uz::stress::ToolRun run = uz::stress::runTool(directory, arguments);
        fastestUs = std::min(fastestUs, timer.nsecsElapsed() / 1000);
        if (run.exitCode != 0)
            return QStringLiteral("whole run failed: %1").arg(QString::fromLocal8Bit(run.err));
        if (readBytes(subject.filePath()) != after)
            return QStringLiteral("a whole run did not leave the new version");
        if (temporaryFileLeft(subject))
            return QStringLiteral("a whole run left %1")
                .arg(uz::test::temporaryFilesOf(subject.tempPath()).join(u' '));
        subject.accept();
        return QString();
    };

    for (int i = 0; i < 3; ++i) {
        const QString problem = wholeRun(QByteArray());
        if (!problem.isEmpty())
            return problem;
    }
    figures->spanUs = fastestUs;
    // Kills fall within this span after the start. It follows the machine's
    // load: a run that ends before its kill shortens it, a kill that found
    // nothing begun lengthens it, so that the kills keep landing inside runs
    // however much slower or faster the tool runs than it did above.
    quint32 spanUs = quint32(std::max<qint64>(fastestUs, 1000) * 13 / 10);

    QElapsedTimer clock;
    clock.start();
    while (figures->kills < maxKills && clock.elapsed() < budgetMs) {
        ++figures->runs;
        const QByteArray before = subject.current();
        const bool planted = figures->runs % 10 == 0;
        if (planted && !writeBytes(plantedTempPath(subject), garbage(random, before.size() + 1000)))
            return QStringLiteral("cannot plant %1").arg(plantedTempPath(subject));
        QByteArray after;
        const QStringList arguments = subject.next(random, &after);

        QProcess process;
        process.start(tool, QStringList{QStringLiteral("--dir"), directory} + arguments);
        if (!process.waitForStarted(10000))
            return QStringLiteral("cannot start %1").arg(tool);
        QThread::usleep(random.bounded(spanUs));
        process.kill();
        process.waitForFinished(30000);
        const bool killed = process.exitStatus() == QProcess::CrashExit;

        const QByteArray now = readBytes(subject.filePath());
        if (now == after) {
            if (after != before)
                ++figures->newVersions;
            subject.accept();
        } else if (now != before) {
            return describe(killed ? "killed" : "completed", figures->runs, now, before, after);
        }
        if (killed) {
            ++figures->kills;
            const bool leftTemp = temporaryFileLeft(subject);
            if (!planted && leftTemp)
                ++figures->midWrite;
            if (!planted && !leftTemp && now == before)
                spanUs += spanUs / 8;
        } else {
            ++figures->completed;
            spanUs = std::max<quint32>(1000, spanUs - spanUs / 4);
            if (process.exitCode() != 0 || now != after)
                return QStringLiteral("run %1 completed with status %2 and without the new version")
                    .arg(figures->runs)
                    .arg(process.exitCode());
        }
    }
    figures->elapsedMs = clock.elapsed();
    return wholeRun(garbage(random, subject.current().size() * 2 + 1));
}

// Adds random 5-letter words of initials A to D to a list of 100 000 words,
// so that a rewrite lasts milliseconds and many kills land between the
// creation of its temporary file and the rename.
class ListSubject : public Subject
{
public:
    explicit ListSubject(const QString &directory)
        : m_path(directory + QStringLiteral("/df5_ad.dct"))
        , m_temp(directory + QStringLiteral("/int"))
        , m_words(uz::stress::syntheticWords(100000, 5, 'A', 'D'))
        , m_bytes(uz::stress::stored(m_words))
    {
    }
    bool install() const { return writeBytes(m_path, m_bytes); }

    QString filePath() const override { return m_path; }
    QString tempPath() const override { return m_temp; }
    QByteArray current() const override { return m_bytes; }
    QStringList next(QRandomGenerator &random, QByteArray *after) override
    {
        // A word the list lacks: one it holds is not inserted again.
        do {
            m_word = QString(5, u'A');
            m_word[0] = QChar(u'A' + int(random.bounded(4)));
            for (int i = 1; i < 5; ++i)
                m_word[i] = QChar(u'A' + int(random.bounded(26)));
        } while (std::binary_search(m_words.cbegin(), m_words.cend(), m_word));
        // After every word not greater than it.
        m_at = std::upper_bound(m_words.cbegin(), m_words.cend(), m_word) - m_words.cbegin();
        m_after = m_bytes;
        m_after.insert(m_at * 7, uz::encodedWord(m_word).toLatin1() + "\r\n");
        *after = m_after;
        return {QStringLiteral("add"), m_word};
    }
    void accept() override
    {
        m_words.insert(m_at, m_word);
        m_bytes = m_after;
    }

private:
    QString m_path;
    QString m_temp;
    QStringList m_words;
    QByteArray m_bytes;
    QString m_word;
    qsizetype m_at = 0;
    QByteArray m_after;
};

// Records training scores with rising points, so that most enter the full
// table and rewrite it.
class ScoreSubject : public Subject
{
public:
    explicit ScoreSubject(const QString &directory)
        : m_path(uz::scoreFilePath(directory, uz::GameMode::Training, uz::Language::French))
        , m_temp(uz::scoreTempPath(directory))
    {
    }
    bool install() const { return writeBytes(m_path, QByteArray()); }

    QString filePath() const override { return m_path; }
    QString tempPath() const override { return m_temp; }
    QByteArray current() const override { return bytesOf(m_table); }
    QStringList next(QRandomGenerator &random, QByteArray *after) override
    {
        ++m_serial;
        const uz::ScoreRecord record{
            QStringLiteral("PLAYER%1").arg(m_serial), 5 + int(random.bounded(3)),
            m_serial * 10 + int(random.bounded(2000)), int(random.bounded(40))};
        // Ahead of the first record with strictly fewer points, 20 at most.
        m_after = m_table;
        qsizetype at = 0;
        while (at < m_after.size() && m_after[at].points >= record.points)
            ++at;
        m_after.insert(at, record);
        m_after = m_after.mid(0, uz::MaxScoreRecords);
        *after = bytesOf(m_after);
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
    void accept() override { m_table = m_after; }

private:
    static QByteArray bytesOf(const QList<uz::ScoreRecord> &records)
    {
        QByteArray bytes;
        for (const uz::ScoreRecord &record : records)
            bytes += uz::encodeScoreRecord(record);
        return bytes;
    }

    QString m_path;
    QString m_temp;
    QList<uz::ScoreRecord> m_table;
    QList<uz::ScoreRecord> m_after;
    int m_serial = 0;
};

// Two writers started at once on a list of 20 000 words, one of them killed at a
// random moment, until maxKilled of them were still running when killed, or
// maxRounds rounds, or budgetMs: the other must always go through (a kill
// releases the lock it may hold), and the list must hold the survivor's
// word, with the killed writer's word or without it, and nothing else.
// Returns what went wrong, or an empty string.
struct PairFigures
{
    int rounds = 0;
    int killed = 0; // the first writer was still running when killed
    int killedAdded = 0; // ... and its word is in the list all the same
    int survivorWaitedMs = 0;
};

QString killOneOfTwo(const QString &directory, quint32 seed, int maxKilled, int maxRounds,
                     qint64 budgetMs, PairFigures *figures)
{
    QRandomGenerator random(seed);
    const QString path = directory + QStringLiteral("/df5_ad.dct");
    QStringList words = uz::stress::syntheticWords(20000, 5, 'A', 'D', seed);
    if (!writeBytes(path, uz::stress::stored(words)))
        return QStringLiteral("cannot write %1").arg(path);
    // A word the list lacks (one it holds is not inserted again), and not
    // the one other given.
    auto randomWord = [&random, &words](const QString &other = QString()) {
        QString word;
        do {
            word = QString(5, u'A');
            word[0] = QChar(u'A' + int(random.bounded(4)));
            for (int i = 1; i < 5; ++i)
                word[i] = QChar(u'A' + int(random.bounded(26)));
        } while (word == other || std::binary_search(words.cbegin(), words.cend(), word));
        return word;
    };
    auto inserted = [](QStringList list, const QString &word) {
        list.insert(std::upper_bound(list.cbegin(), list.cend(), word) - list.cbegin(), word);
        return list;
    };
    const QString tool = QStringLiteral(UZ_DATA_TOOL);
    // One whole run times the tool: the kills fall within 1.3 times that at
    // first.
    QElapsedTimer span;
    span.start();
    const QString first = randomWord();
    if (uz::stress::runTool(directory, {QStringLiteral("add"), first}).exitCode != 0)
        return QStringLiteral("a whole run failed");
    words = inserted(words, first);
    quint32 spanUs = quint32(std::max<qint64>(span.nsecsElapsed() / 1000, 1000) * 13 / 10);
    QElapsedTimer clock;
    clock.start();
    while (figures->killed < maxKilled && figures->rounds < maxRounds
           && clock.elapsed() < budgetMs) {
        ++figures->rounds;
        const QString victimWord = randomWord();
        const QString survivorWord = randomWord(victimWord);
        QProcess victim;
        QProcess survivor;
        victim.start(tool, {QStringLiteral("--dir"), directory, QStringLiteral("add"), victimWord});
        survivor.start(tool,
                       {QStringLiteral("--dir"), directory, QStringLiteral("add"), survivorWord});
        if (!victim.waitForStarted(10000) || !survivor.waitForStarted(10000))
            return QStringLiteral("cannot start %1").arg(tool);
        QThread::usleep(random.bounded(spanUs));
        victim.kill();
        victim.waitForFinished(30000);
        QElapsedTimer waited;
        waited.start();
        if (!survivor.waitForFinished(30000))
            return QStringLiteral("round %1: the surviving writer did not end")
                .arg(figures->rounds);
        figures->survivorWaitedMs = std::max<int>(figures->survivorWaitedMs, int(waited.elapsed()));
        if (survivor.exitStatus() != QProcess::NormalExit || survivor.exitCode() != 0)
            return QStringLiteral("round %1: the surviving writer failed: %2")
                .arg(figures->rounds)
                .arg(QString::fromLocal8Bit(survivor.readAllStandardError()));
        const bool killed = victim.exitStatus() == QProcess::CrashExit;
        const QByteArray now = readBytes(path);
        const QStringList withSurvivor = inserted(words, survivorWord);
        const QStringList withBoth = inserted(withSurvivor, victimWord);
        if (now == uz::stress::stored(withBoth)) {
            words = withBoth;
            figures->killedAdded += killed;
        } else if (now == uz::stress::stored(withSurvivor) && (killed || victim.exitCode() != 0)) {
            words = withSurvivor;
        } else {
            return QStringLiteral(
                       "round %1: the list holds %2 bytes, not the old list with %3 (and %4)")
                .arg(figures->rounds)
                .arg(now.size())
                .arg(survivorWord, victimWord);
        }
        figures->killed += killed;
        // The span follows the first writer beside the second: a writer that
        // ended before its kill shortens it, a kill lengthens it a little, so
        // that most kills land while the writer runs.
        if (killed)
            spanUs += spanUs / 16;
        else
            spanUs = std::max<quint32>(1000, spanUs - spanUs / 4);
    }
    return QString();
}

void report(const char *what, const LoopFigures &figures)
{
    qInfo("%s: %d runs, %d killed (%d mid-write: temporary file left), %d completed, "
          "%d new versions, %lld ms; an uninterrupted run takes %lld us",
          what, figures.runs, figures.kills, figures.midWrite, figures.completed,
          figures.newVersions, figures.elapsedMs, figures.spanUs);
}

// The default run is bounded by counts, the budgets only a guard; with
// UZ_STRESS_LONG=1 (the slow tier) the loops run on for their budgets.
struct LoopBounds
{
    int kills;
    int pairKills;
    int pairRounds;
    qint64 listMs;
    qint64 scoresMs;
    qint64 pairMs;
};

LoopBounds loopBounds()
{
    if (qEnvironmentVariableIntValue("UZ_STRESS_LONG") == 1)
        return {
            3000, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 45000, 30000,
            20000};
    return {300, 100, 300, 120000, 120000, 120000};
}

} // namespace

class CrashLoop : public QObject
{
    Q_OBJECT

private slots:
    void killWhileAddingWords()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ListSubject list(dir.path());
        QVERIFY(list.install());
        LoopFigures figures;
        const LoopBounds bounds = loopBounds();
        const QString problem =
            killLoop(dir.path(), list, 20261222, bounds.kills, bounds.listMs, &figures);
        report("list", figures);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(figures.kills >= 50, "too few kills to say anything");
        QVERIFY2(figures.midWrite > 0, "no kill landed during a rewrite");
    }

    void killWhileRecordingScores()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ScoreSubject table(dir.path());
        QVERIFY(table.install());
        LoopFigures figures;
        const LoopBounds bounds = loopBounds();
        const QString problem =
            killLoop(dir.path(), table, 20261223, bounds.kills, bounds.scoresMs, &figures);
        report("scores", figures);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(figures.kills >= 50, "too few kills to say anything");
    }

    void killOneOfTwoWriters()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        PairFigures figures;
        const LoopBounds bounds = loopBounds();
        const QString problem = killOneOfTwo(dir.path(), 20261224, bounds.pairKills,
                                             bounds.pairRounds, bounds.pairMs, &figures);
        qInfo("two writers: %d rounds, %d first writers killed (%d of them after their rename), "
              "the survivor waited at most %d ms after the kill",
              figures.rounds, figures.killed, figures.killedAdded, figures.survivorWaitedMs);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(figures.killed >= 10, "too few kills to say anything");
    }
};

QTEST_GUILESS_MAIN(CrashLoop)
#include "tst_crashloop.moc"
