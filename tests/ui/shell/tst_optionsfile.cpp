// The options file on real files: the form that earlier releases wrote
// (through QSettings) read and kept, odd files in its place that must never
// hang the game (each tried in a child process with a time limit), a lock
// held past its wait, and the one box that says the options will not be
// remembered.

#include "core/common/fileerror.h"
#include "support/fakeservices.h"
#include "ui/shell/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(uz::PlayOptions)

using namespace uz;

namespace {

PlayOptions optionsOf(bool letterSummary, bool markShapes, bool statistics)
{
    PlayOptions options;
    options.letterSummary = letterSummary;
    options.markShapes = markShapes;
    options.statistics = statistics;
    return options;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a child process that loads and then saves the options ended with.
enum ChildOutcome {
    Saved = 0,
    SaveRefused = 1,
    LoadedWrong = 2,
    Hung = 100,
};

// Loads the options from path (all off expected) and saves `saved` into it,
// in a child process killed after limitSeconds: an open or a lock that
// blocks ends as Hung instead of stopping the test.
ChildOutcome loadAndSaveInChild(const QString &path, const PlayOptions &saved, int limitSeconds)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int status = Saved;
        try {
            if (!(readOptionsFile(path) == PlayOptions{}))
                status = LoadedWrong;
        } catch (const FileError &) {
            // A file that cannot be read: every option stays off.
        }
        try {
            writeOptionsFile(path, saved);
        } catch (const FileError &) {
            status |= SaveRefused;
        }
        ::_exit(status);
    }
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (timer.elapsed() > limitSeconds * 1000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Hung;
        }
        QTest::qWait(10);
    }
    return WIFEXITED(status) ? ChildOutcome(WEXITSTATUS(status)) : Hung;
}

} // namespace

class TestOptionsFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_config.reset(new QTemporaryDir);
        QVERIFY(m_config->isValid());
        m_path = m_config->filePath(QStringLiteral("ultrazormi/ultrazormi.ini"));
    }

    // A file that an earlier release wrote through QSettings gives the same
    // options; a rewrite keeps its other groups and keys, and QSettings reads
    // the options back from it.
    void earlierFilesKept_data()
    {
        QTest::addColumn<PlayOptions>("stored");
        QTest::addColumn<PlayOptions>("changed");
        QTest::newRow("all off, then one on") << PlayOptions{} << optionsOf(false, true, false);
        QTest::newRow("two on, then all off") << optionsOf(true, false, true) << PlayOptions{};
        QTest::newRow("all on, then two off")
            << optionsOf(true, true, true) << optionsOf(false, true, false);
    }

    void earlierFilesKept()
    {
        QFETCH(PlayOptions, stored);
        QFETCH(PlayOptions, changed);
        QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
        {
            QSettings earlier(m_path, QSettings::IniFormat);
            earlier.setValue(QStringLiteral("window/geometry"), QByteArray("\x01\x02 saved"));
            earlier.setValue(QStringLiteral("options/letterSummary"), stored.letterSummary);
            earlier.setValue(QStringLiteral("options/markShapes"), stored.markShapes);
            earlier.setValue(QStringLiteral("options/statistics"), stored.statistics);
            earlier.setValue(QStringLiteral("options/comingLater"), true);
            earlier.sync();
            QCOMPARE(earlier.status(), QSettings::NoError);
        }
        QCOMPARE(readOptionsFile(m_path), stored);

        writeOptionsFile(m_path, changed);
        QCOMPARE(readOptionsFile(m_path), changed);
        QSettings later(m_path, QSettings::IniFormat);
        QCOMPARE(later.value(QStringLiteral("options/letterSummary")).toBool(),
                 changed.letterSummary);
        QCOMPARE(later.value(QStringLiteral("options/markShapes")).toBool(), changed.markShapes);
        QCOMPARE(later.value(QStringLiteral("options/statistics")).toBool(), changed.statistics);
        QCOMPARE(later.value(QStringLiteral("options/comingLater")).toBool(), true);
        QCOMPARE(later.value(QStringLiteral("window/geometry")).toByteArray(),
                 QByteArray("\x01\x02 saved"));
    }

    // Lines a person may have written: spaces, CR LF, a repeated key (the
    // first one counts, and the rewrite keeps only it), a key outside the
    // group; and a file made afresh under a missing folder, for this user
    // only.
    void handWrittenFiles()
    {
        QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
        QVERIFY(writeBytes(m_path,
                           "; mine\r\n[General]\r\nstatistics=true\r\n\r\n[options]\r\n"
                           " markShapes = true \r\nmarkShapes=false\r\n\r\n[other]\r\n"
                           "x=1\r\n"));
        QCOMPARE(readOptionsFile(m_path), optionsOf(false, false, false));
        writeOptionsFile(m_path, optionsOf(true, true, false));
        QCOMPARE(
            readBytes(m_path),
            QByteArray("; mine\n[General]\nstatistics=true\n\n[options]\nmarkShapes=true\n"
                       "letterSummary=true\nstatistics=false\nhardMode=false\n\n[other]\nx=1\n"));

        const QString fresh = m_config->filePath(QStringLiteral("a/b/ultrazormi.ini"));
        writeOptionsFile(fresh, optionsOf(false, false, true));
        QCOMPARE(readBytes(fresh),
                 QByteArray("[options]\nletterSummary=false\nmarkShapes=false\nstatistics="
                            "true\nhardMode=false\n"));
        QCOMPARE(QFileInfo(m_config->filePath(QStringLiteral("a"))).permissions()
                     & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup),
                 QFile::Permissions());
    }

    // A rewrite goes through a fresh temporary name: a file at the old fixed
    // name (someone else's, or the player's) stays as it is, a leftover of a
    // killed rewrite of this user goes, and none of the rewrite's is left.
    void temporaryNamesOfOthersLeftAlone()
    {
        const QString folder = QFileInfo(m_path).path();
        QVERIFY(QDir().mkpath(folder));
        const QString fixed = folder + QStringLiteral("/ultrazormi.ini.new");
        const QString leftover = fixed + QStringLiteral(".K1lledWr1te0");
        QVERIFY(writeBytes(fixed, "not the options") && writeBytes(leftover, "[options]\n"));
        writeOptionsFile(m_path, optionsOf(true, false, false));
        QCOMPARE(readOptionsFile(m_path), optionsOf(true, false, false));
        QCOMPARE(readBytes(fixed), QByteArray("not the options"));
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{QStringLiteral("ultrazormi.ini"), QStringLiteral("ultrazormi.ini.new")}));
    }

    // Nothing in the file's place hangs the game: the options load off at
    // once and a change is either kept or refused at once.
    void oddFilesNeverHang_data()
    {
        QTest::addColumn<QString>("odd");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a FIFO in the file's place") << "fifo" << true;
        QTest::newRow("a stale lock directory of QSettings") << "stale lock" << true;
        QTest::newRow("a file over the size read") << "too large" << true;
        QTest::newRow("a directory in the file's place") << "directory" << false;
        QTest::newRow("the configuration directory a file") << "config a file" << false;
    }

    void oddFilesNeverHang()
    {
        QFETCH(QString, odd);
        QFETCH(bool, kept);
        QString path = m_path;
        const QString folder = QFileInfo(m_path).path();
        QVERIFY(QDir().mkpath(folder));
        const QByteArray native = QFile::encodeName(m_path);
        if (odd == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        } else if (odd == QLatin1String("stale lock")) {
            QVERIFY(QDir().mkpath(m_path + QStringLiteral(".lock")));
        } else if (odd == QLatin1String("too large")) {
            QVERIFY(writeBytes(m_path,
                               "[options]\nstatistics=true\n"
                                   + QByteArray(int(MaxOptionsFileBytes), ';')));
        } else if (odd == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(m_path));
        } else {
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(writeBytes(folder, "a file"));
        }
        const PlayOptions saved = optionsOf(true, false, true);
        QElapsedTimer timer;
        timer.start();
        const ChildOutcome outcome = loadAndSaveInChild(path, saved, 4);
        QVERIFY2(outcome != Hung, "the options' load or save hung");
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(outcome, kept ? Saved : SaveRefused);
        if (kept)
            QCOMPARE(readOptionsFile(path), saved);
    }

    // A lock on the folder that another program holds (a stopped game): the
    // save gives up after the writers' wait, and says why.
    void heldLockWaitsABoundedTime()
    {
        writeOptionsFile(m_path, PlayOptions{});
        const int holder = ::open(QFile::encodeName(QFileInfo(m_path).path()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX), 0);
        QElapsedTimer timer;
        timer.start();
        try {
            writeOptionsFile(m_path, optionsOf(true, true, true));
            QFAIL("the options were written past a held lock");
        } catch (const FileError &error) {
            QCOMPARE(error.errorNumber(), LockHeldError);
        }
        ::close(holder);
        QVERIFY2(timer.elapsed() >= 4500 && timer.elapsed() < 8000,
                 qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(readOptionsFile(m_path), PlayOptions{});
    }

    // The game is told once, whatever the number of changes, that its
    // options will not be remembered; where they can be kept, nothing is
    // said.
    void unkeptOptionsSaidOnce()
    {
        test::RecordingMessages messages;
        RememberedOptions kept(messages, m_path);
        kept.save(optionsOf(true, false, false));
        QCOMPARE(kept.load(), optionsOf(true, false, false));
        QCOMPARE(messages.informations, QStringList());

        const QString blocked = m_config->filePath(QStringLiteral("blocked/ultrazormi.ini"));
        QVERIFY(QDir().mkpath(blocked));
        RememberedOptions unkept(messages, blocked);
        QCOMPARE(unkept.load(), PlayOptions{});
        unkept.save(optionsOf(true, false, false));
        unkept.save(optionsOf(true, true, false));
        unkept.save(PlayOptions{});
        QCOMPARE(messages.informations.size(), 1);
        QVERIFY2(messages.informations.at(0).startsWith(
                     QStringLiteral("Les options ne seront pas retenues : "))
                     && messages.informations.at(0).contains(blocked),
                 qPrintable(messages.informations.at(0)));
        QVERIFY(QFileInfo(blocked).isDir());
    }

private:
    std::unique_ptr<QTemporaryDir> m_config;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestOptionsFile)

#include "tst_optionsfile.moc"
