/*
 * Checks the replacement of a file as a whole, the opening of data files, the directory lock, and
 * the error and clock types they use, on real files. Tests that touch the disk work in a
 * QTemporaryDir of their own and share no state. The replacement tests compare both the target's
 * content and the directory's listing, so a damaged target and a forgotten temporary file both
 * show. Failures are real ones, brought about by a missing directory, a directory in the target's
 * place, a file size limit or a full tmpfs; the last two skip where the environment doesn't permit
 * them.
 */
#include "core/common/atomicfile.h"
#include "core/common/clock.h"
#include "core/common/datafile.h"
#include "core/common/fileerror.h"
#include "core/common/fullfilesystem.h"
#include "core/common/oddfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace uz;

namespace {

// Gives a marker for a file that can't be opened, so that a missing file differs from an empty
// one; the "empty content" row depends on that.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// A failed check in here records the failure but returns only from this helper, so the calling
// test runs on. The file is closed on return, which puts the content on disk before the caller
// goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Whether the thread tid of this process is asleep (state S).
bool threadSleeps(pid_t tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "tid (name) state ...": the name may hold spaces and parentheses.
    const QByteArray line = stat.readAll();
    // The last parenthesis ends the name, even if the name holds one itself. In "12 (a b) S" it is
    // at index 7, and the state is two further on, at index 9.
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd >= 0 && line.size() > nameEnd + 2 && line.at(nameEnd + 2) == 'S';
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    void fileErrorCarriesItsParts();
    void steadyClockMovesForward();
    void replaces_data();
    void replaces();
    void failureLeavesTargetWhole_data();
    void failureLeavesTargetWhole();
    void shortWriteIsAFailure();
    void fullDiskIsAFailure();
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void lockWaitsForItsHolder();
};

// The text joins the three parts with ": ", and what() must give that same text in UTF-8.
void TestAtomicFile::fileErrorCarriesItsParts()
{
    const FileError error(QStringLiteral("rename"), QStringLiteral("/games/df5_ad.dct"),
                          QStringLiteral("No space left on device"));
    QCOMPARE(error.operation(), QStringLiteral("rename"));
    QCOMPARE(error.path(), QStringLiteral("/games/df5_ad.dct"));
    QCOMPARE(error.systemMessage(), QStringLiteral("No space left on device"));
    QCOMPARE(error.text(), QStringLiteral("rename: /games/df5_ad.dct: No space left on device"));
    QCOMPARE(QString::fromUtf8(error.what()), error.text());
}

// The lower bound is a little under the 30 ms slept, to allow for rounding. The upper one leaves
// time for a busy machine, yet still catches a wrong unit: a count in microseconds would be about
// 30000.
void TestAtomicFile::steadyClockMovesForward()
{
    const SteadyClock clock;
    const Clock::Duration before = clock.now();
    QTest::qSleep(30);
    const Clock::Duration elapsed = clock.now() - before;
    QVERIFY2(elapsed >= Clock::Duration(25) && elapsed < Clock::Duration(5000),
             qPrintable(QString::number(elapsed.count())));
}

void TestAtomicFile::replaces_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("tempExists");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("new file") << false << false << QByteArray("WVELO\r\n");
    QTest::newRow("over an old file") << true << false << QByteArray("WVELO\r\nWSEON\r\n");
    // A file named as the stem is not one of the writer's: it stays as it is.
    QTest::newRow("file named as the stem left alone") << true << true << QByteArray("AB");
    QTest::newRow("empty content") << true << false << QByteArray();
}

void TestAtomicFile::replaces()
{
    QFETCH(bool, targetExists);
    QFETCH(bool, tempExists);
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("list.dct"));
    const QString temp = dir.filePath(QStringLiteral("int"));
    // 0664, which the usual umask would narrow to 0644 in a new file.
    const QFile::Permissions groupWritable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ReadOther;
    // The mask belongs to the whole process and is fixed here so that the environment can't decide
    // the result. Under a mask of 002 a new file could get 0664 by itself, and the permission
    // check at the end would prove nothing.
    const mode_t umaskBefore = ::umask(022);
    // Restores the mask even when a failed check returns early, so the later tests aren't
    // affected.
    const auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
    if (targetExists) {
        // These 38 bytes are longer than the new content of any row, at most 14 bytes, so a tail
        // left by writing over the old file in place would show.
        writeFile(target, QByteArray("old content, longer than the new one\r\n"));
        QVERIFY(QFile::setPermissions(target, groupWritable));
    }
    const QByteArray stale("stale temporary content, long");
    if (tempExists)
        writeFile(temp, stale);

    replaceFileAtomically(target, temp, content);

    QCOMPARE(fileContent(target), content);
    // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot
    // also fails the check. The listing is sorted by name, which puts "int" before "list.dct".
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             tempExists ? QStringList({QStringLiteral("int"), QStringLiteral("list.dct")})
                        : QStringList{QStringLiteral("list.dct")});
    if (tempExists)
        QCOMPARE(fileContent(temp), stale);
    // The new file keeps the old one's permissions.
    const QFile::Permissions modeBits(0x7077); // owner, group, others
    // The mask takes out the user bits, which Qt adds for whoever runs the test and which
    // groupWritable doesn't have.
    if (targetExists)
        QCOMPARE(QFileInfo(target).permissions() & modeBits, groupWritable);
}

// The second column is the operation the FileError must name, which proves that the replacement
// failed at the intended step and not at an earlier one.
void TestAtomicFile::failureLeavesTargetWhole_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("operation");

    // The target's directory is missing: nothing can be created there.
    QTest::newRow("directory missing")
        << QStringLiteral("none") << QStringLiteral("create the temporary file");
    // The target is a non-empty directory: the rename over it fails.
    QTest::newRow("rename fails") << QStringLiteral("target") << QStringLiteral("rename");
}

void TestAtomicFile::failureLeavesTargetWhole()
{
    QFETCH(QString, blocker);
    QFETCH(QString, operation);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString target = dir.filePath(QStringLiteral("list.dct"));
    QString temp = dir.filePath(QStringLiteral("int"));
    const QByteArray old("WVELO\r\n");
    writeFile(target, old);
    // In both rows list.dct stops being the target and stays as a bystander that must come through
    // unchanged.
    if (blocker == QLatin1String("none")) {
        target = dir.filePath(QStringLiteral("none/list.dct"));
        temp = dir.filePath(QStringLiteral("none/int"));
    } else {
        target = dir.filePath(QStringLiteral("target"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("target/inside")));
    }

    try {
        replaceFileAtomically(target, temp, QByteArray("new content\r\n"));
        // Reached only if nothing was thrown; it returns from the test at once, so the checks
        // below run only after a FileError.
        QFAIL("no FileError thrown");
    } catch (const FileError &error) {
        QCOMPARE(error.operation(), operation);
        QVERIFY(!error.path().isEmpty());
        QVERIFY(!error.systemMessage().isEmpty());
    }

    QCOMPARE(fileContent(dir.filePath(QStringLiteral("list.dct"))), old);
    // In the rename row the failure comes after the temporary file was made, so the listing shows
    // that it was removed again. In the other row it shows that the missing directory wasn't
    // created on the way.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             blocker == QLatin1String("target")
                 ? QStringList({QStringLiteral("list.dct"), QStringLiteral("target")})
                 : QStringList{QStringLiteral("list.dct")});
    // The directory standing in the target's place must keep its content.
    if (blocker == QLatin1String("target"))
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("target/inside"))));
}

// A write that stores only part of its data must fail the replacement: an
// unchecked short write would put a truncated file in place of the old one.
void TestAtomicFile::shortWriteIsAFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("list.dct"));
    const QString temp = dir.filePath(QStringLiteral("int"));
    const QByteArray old(700, 'W');
    writeFile(target, old);

    // Noted inside the block but checked after it, once the limit is lifted: the limit covers
    // every file this process writes, which includes a test log sent to a file.
    bool thrown = false;
    {
        // The limit lies between the two sizes. The 700 old bytes are already written, while the
        // 5000 new ones cross it: the first write stores 1000 bytes and the next one fails.
        test::FileSizeLimit limit(1000);
        if (!limit.active())
            QSKIP("the file size limit cannot be set in this environment");
        try {
            replaceFileAtomically(target, temp, QByteArray(5000, 'V'));
        } catch (const FileError &error) {
            thrown = true;
            QCOMPARE(error.operation(), QStringLiteral("write"));
            // The error names the file the caller asked to replace, not the temporary one that was
            // being written.
            QCOMPARE(error.path(), target);
        }
    }
    QVERIFY(thrown);
    QCOMPARE(fileContent(target), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("list.dct")});
}

void TestAtomicFile::fullDiskIsAFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mountPoint = dir.filePath(QStringLiteral("tiny"));
    // Declared after dir, so it is destroyed first: the tmpfs is unmounted before the temporary
    // directory is removed.
    test::TinyTmpfs tmpfs(mountPoint);
    if (!tmpfs.mounted())
        QSKIP(qPrintable(QStringLiteral("full disk not tested: %1").arg(tmpfs.reason())));

    const QString target = mountPoint + QStringLiteral("/list.dct");
    const QString temp = mountPoint + QStringLiteral("/int");
    // Written before the disk is filled, as there would be no room for it later.
    const QByteArray old(7000, 'W');
    writeFile(target, old);
    // Frees 4096 bytes again, so that the new file can be started but not finished: its 20000
    // bytes need five pages of 4 KiB.
    QVERIFY(tmpfs.fill(QStringLiteral("filler"), 4096));

    try {
        replaceFileAtomically(target, temp, QByteArray(20000, 'V'));
        QFAIL("no FileError thrown on a full disk");
    } catch (const FileError &error) {
        QCOMPARE(error.operation(), QStringLiteral("write"));
        QCOMPARE(error.path(), target);
        // The message must be that of the full disk itself, not of some later step such as the
        // clean-up.
        QCOMPARE(error.systemMessage(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
    QCOMPARE(fileContent(target), old);
    QStringList entries = QDir(mountPoint).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    entries.removeAll(QStringLiteral("lost+found"));
    QCOMPARE(entries, QStringList({QStringLiteral("filler"), QStringLiteral("list.dct")}));
}

// What may stand at a data file's place, opened for reading: a regular file
// (through links too) opens, a missing one is reported or, when allowed, not
// there; anything else is refused at once, a FIFO without waiting for a
// writer.
void TestAtomicFile::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("missingAllowed");
    QTest::addColumn<int>("result"); // 1 opened, 0 reported missing, -1 FileError
    QTest::addColumn<QString>("message");

    QTest::newRow("regular file") << "file" << false << 1 << "";
    QTest::newRow("link to a regular file") << "link" << false << 1 << "";
    QTest::newRow("missing, allowed") << "missing" << true << 0 << "";
    QTest::newRow("missing") << "missing" << false << -1
                             << QString::fromLocal8Bit(std::strerror(ENOENT));
    // A link whose target is gone counts as a missing file.
    QTest::newRow("dangling link, allowed") << "dangling" << true << 0 << "";
    QTest::newRow("directory") << "directory" << true << -1
                               << QString::fromLocal8Bit(std::strerror(EISDIR));
    // Allowing a missing file excuses only a missing one: in this row and in those for the
    // directory and the device the flag is set, yet the open must still fail.
    QTest::newRow("FIFO") << "fifo" << true << -1 << "not a regular file: it is a FIFO";
    QTest::newRow("link to a device")
        << "device" << true << -1 << "not a regular file: it is a character device";
}

void TestAtomicFile::opensOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, missingAllowed);
    QFETCH(int, result);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sczormi.fen"));
    const QString real = dir.filePath(QStringLiteral("real"));
    writeFile(real, QByteArray("content"));
    // Made only for the FIFO row, and kept to the end of the test so that its watchdog is running
    // while openDataFile() is called.
    std::unique_ptr<test::WatchedFifo> fifo;
    if (kind == QLatin1String("file"))
        writeFile(path, QByteArray("content"));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(real, path));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sczormi.fen")));
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("fifo"))
        QVERIFY((fifo = std::make_unique<test::WatchedFifo>(path))->made());

    QFile file;
    const IfMissing ifMissing = missingAllowed ? IfMissing::ReturnFalse : IfMissing::Fail;
    try {
        const bool opened = openDataFile(file, path, QStringLiteral("open score file"), ifMissing);
        // Also catches a missing exception: the rows that expect a FileError hold -1, which a bool
        // turned into an int can't equal. The matching check in the catch block stops a throw in
        // the other rows.
        QCOMPARE(int(opened), result);
        QCOMPARE(file.isOpen(), opened);
        if (opened)
            QCOMPARE(file.readAll(), QByteArray("content"));
    } catch (const FileError &error) {
        QCOMPARE(result, -1);
        // Both arguments go in with one call, so a percent sign in the path isn't taken for a
        // place marker.
        QCOMPARE(error.text(), QStringLiteral("open score file: %1: %2").arg(path, message));
        QVERIFY(!file.isOpen());
    }
    // An open that waited for a writer would be released after the default patience of 2000 ms and
    // counted here, so zero shows that the FIFO was refused without such a wait.
    if (fifo)
        QCOMPARE(fifo->unblocked(), 0);
}

// A writer waits while another holds the directory's lock, and goes on as
// soon as it is released.
void TestAtomicFile::lockWaitsForItsHolder()
{
    using namespace std::chrono;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Locks taken with flock() belong to the open file description, not to the process, so this
    // holder shuts out a second open of the directory even from the same process.
    test::DirectoryLockHolder holder(dir.path());
    QVERIFY(holder.held());
    // The starting point for the count of two below: so far only the holder has the directory
    // open.
    QCOMPARE(test::descriptorsOn(dir.path()), 1);
    // The holder lets go once the writer (this thread) has met the held
    // lock: it has the directory open and sleeps between two tries.
    const pid_t writer = ::gettid();
    // A plain bool is enough, as it is read only after the releasing thread is joined. The flag
    // below is atomic because this thread reads it while the other may still be running.
    bool sawWriterWait = false;
    std::atomic<bool> released{false};
    steady_clock::time_point releasedAt;
    std::thread releaser([&] {
        // Half the writer's own waiting time, so that the lock is let go before the writer gives
        // up. If the wait is never seen, the test then fails with its own message and not with the
        // lock's error.
        const auto deadline = steady_clock::now() + DirectoryLockWait / 2;
        for (;;) {
            // Two descriptors alone could mean that the writer has just opened the directory and
            // not tried the lock yet, so it must be asleep as well.
            sawWriterWait = test::descriptorsOn(dir.path()) == 2 && threadSleeps(writer);
            if (sawWriterWait || steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(milliseconds(1));
        }
        // The time and the flag are set before the release. In the other order the writer could
        // get the lock and still read the flag as false.
        releasedAt = steady_clock::now();
        released = true;
        holder.release();
    });
    QString error;
    bool releasedFirst = false;
    bool exclusive = false;
    steady_clock::time_point acquiredAt;
    try {
        // Lives only to the end of the try block, so the lock is free again for the last check of
        // the test.
        const DirectoryLock lock(dir.path());
        acquiredAt = steady_clock::now();
        releasedFirst = released;
        // Held now: nobody else gets it.
        exclusive = !test::DirectoryLockHolder(dir.path()).held();
    } catch (const FileError &failure) {
        error = failure.text();
    }
    // Joined before the first check that can return: destroying a thread that is still joinable
    // ends the program. For the same reason an error of the lock is stored above and checked only
    // now.
    releaser.join();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(sawWriterWait, "the writer was never seen waiting for the lock");
    QVERIFY(releasedFirst);
    QVERIFY(exclusive);
    // It tries again every 16 ms at most.
    const auto late = duration_cast<milliseconds>(acquiredAt - releasedAt).count();
    // The bound is far above the interval between two tries, to leave room for a loaded machine.
    QVERIFY2(late < 1000, qPrintable(QStringLiteral("%1 ms after the release").arg(late)));
    QVERIFY(test::DirectoryLockHolder(dir.path()).held());
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
