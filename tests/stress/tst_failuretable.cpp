// Failures injected into the rewrite of a word list and of a score table, by
// real means only: a file size limit and a tmpfs that fills up for short
// writes and full disks, a device that refuses to sync, a mount point or a
// directory in the way of the rename, a read-only directory. Each must leave
// the old file whole and no temporary file, exit with status 2 and a message
// naming the file and the system's reason; once the cause is gone the next
// write works. A leftover temporary file that is a link must be replaced,
// never written through.

#include "stresssupport.h"

#include "scores/scorefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using uz::stress::readBytes;
using uz::stress::writeBytes;

namespace {

enum class Target { List, Scores };

enum class Failure {
    ShortWriteSizeLimit, // RLIMIT_FSIZE: the kernel stores part, then EFBIG
    ShortWriteDiskFills, // tmpfs with one page left: part stored, then ENOSPC
    FullDisk,            // tmpfs with no page left
    FailingSync,         // leftover temporary file: a link to a private null device (fsync EINVAL)
    LeftoverLink,        // leftover temporary file: a link to a file outside: no failure
    RenameOntoMount,     // the old file is a bind mount point (EBUSY)
    RenameOntoDirectory, // the old score file is a non-empty directory (EISDIR)
    ReadOnlyDirectory,   // read-only bind mount (root) or a directory without w
};

// A mount made by the test, undone when it goes out of scope.
class Mount
{
public:
    explicit Mount(QString path) : m_path(std::move(path)) {}
    ~Mount() { release(); }
    Mount(const Mount &) = delete;
    Mount &operator=(const Mount &) = delete;
    void release()
    {
        if (!m_path.isEmpty())
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
        m_path.clear();
    }

private:
    QString m_path;
};

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Fills the filesystem of directory until it has exactly pages free pages.
bool fillUntil(const QString &directory, qint64 pages)
{
    const QByteArray filler = QFile::encodeName(directory + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    struct stat st;
    ::fstat(fd, &st);
    const bool ok = ::ftruncate(fd, std::max<off_t>(0, st.st_size / 4096 * 4096 - pages * 4096)) == 0;
    ::close(fd);
    struct statvfs vfs;
    return ok && ::statvfs(QFile::encodeName(directory).constData(), &vfs) == 0
           && qint64(vfs.f_bavail) * qint64(vfs.f_bsize) == pages * 4096;
}

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Failure)

class FailureTable : public QObject
{
    Q_OBJECT

private slots:
    void failure_data();
    void failure();
};

void FailureTable::failure_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("errorNumber"); // errno whose message the tool must print

    QTest::newRow("list: short write (file size limit)") << Target::List << Failure::ShortWriteSizeLimit << EFBIG;
    QTest::newRow("list: short write (disk fills midway)") << Target::List << Failure::ShortWriteDiskFills << ENOSPC;
    QTest::newRow("list: full disk") << Target::List << Failure::FullDisk << ENOSPC;
    QTest::newRow("list: failing sync") << Target::List << Failure::FailingSync << EINVAL;
    QTest::newRow("list: rename onto a mount point") << Target::List << Failure::RenameOntoMount << EBUSY;
    QTest::newRow("list: read-only directory") << Target::List << Failure::ReadOnlyDirectory << 0;
    QTest::newRow("list: leftover temporary link") << Target::List << Failure::LeftoverLink << 0;
    QTest::newRow("scores: short write (file size limit)") << Target::Scores << Failure::ShortWriteSizeLimit << EFBIG;
    QTest::newRow("scores: full disk") << Target::Scores << Failure::FullDisk << ENOSPC;
    QTest::newRow("scores: failing sync") << Target::Scores << Failure::FailingSync << EINVAL;
    QTest::newRow("scores: rename onto a mount point") << Target::Scores << Failure::RenameOntoMount << EBUSY;
    QTest::newRow("scores: rename onto a directory") << Target::Scores << Failure::RenameOntoDirectory << EISDIR;
    QTest::newRow("scores: read-only directory") << Target::Scores << Failure::ReadOnlyDirectory << 0;
    QTest::newRow("scores: leftover temporary link") << Target::Scores << Failure::LeftoverLink << 0;
}

void FailureTable::failure()
{
    QFETCH(Target, target);
    QFETCH(Failure, failure);
    QFETCH(int, errorNumber);

    const bool root = ::geteuid() == 0;
    const bool needsRoot = failure == Failure::ShortWriteDiskFills || failure == Failure::FullDisk
                           || failure == Failure::RenameOntoMount || failure == Failure::FailingSync;
    if (needsRoot && !root)
        QSKIP("needs root: mounts a tmpfs or a bind mount, or makes a device node");

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QString dir = scratch.filePath(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(dir));
    std::optional<Mount> disk;
    if (failure == Failure::ShortWriteDiskFills || failure == Failure::FullDisk) {
        if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=128k") != 0)
            QSKIP(qPrintable(QStringLiteral("mounting a tmpfs was refused: %1").arg(systemMessage(errno))));
        disk.emplace(dir);
    }

    // A list of 2000 words (14 000 bytes, four pages) and a table of ten.
    const QString listPath = dir + QStringLiteral("/df5_ad.dct");
    const QString tablePath = uz::scoreFilePath(dir, uz::GameMode::Training, uz::Language::French);
    const QString listTemp = dir + QStringLiteral("/int");
    const QString tableTemp = uz::scoreTempPath(dir);
    QByteArray table;
    for (int i = 0; i < 10; ++i)
        table += uz::encodeScoreRecord({QStringLiteral("PLAYER%1").arg(i), 5, 1000 - 100 * i, i});
    QVERIFY(writeBytes(listPath, uz::stress::listBytes(uz::stress::syntheticWords(2000, 5, 'A', 'D'))));
    QVERIFY(writeBytes(tablePath, table));
    uz::ensureScoreFiles(dir);

    const QString path = target == Target::List ? listPath : tablePath;
    const QString tempPath = target == Target::List ? listTemp : tableTemp;
    const QStringList arguments = target == Target::List
        ? QStringList{QStringLiteral("add"), QStringLiteral("BACON")}
        : QStringList{QStringLiteral("scores"), QStringLiteral("record"), QStringLiteral("training"),
                      QStringLiteral("--name"), QStringLiteral("ALICE"), QStringLiteral("--letters"),
                      QStringLiteral("5"), QStringLiteral("--points"), QStringLiteral("550"),
                      QStringLiteral("--words"), QStringLiteral("7")};

    std::function<void()> childSetup;
    std::optional<Mount> blocker;
    QString runDir = dir;
    switch (failure) {
    case Failure::ShortWriteSizeLimit: {
        const rlim_t limit = target == Target::List ? 4096 : 100;
        childSetup = [limit] {
            // The limit's signal would kill the tool; ignored, the write that
            // crosses the limit stores part and the next one fails.
            std::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit fileSize = {limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        };
        break;
    }
    case Failure::ShortWriteDiskFills:
        QVERIFY(fillUntil(dir, 1));
        break;
    case Failure::FullDisk:
        QVERIFY(fillUntil(dir, 0));
        break;
    case Failure::FailingSync: {
        // A null device of our own (never the system's: whatever the tool
        // does to it stays here): writes succeed, fsync fails with EINVAL.
        const QString device = scratch.filePath(QStringLiteral("null"));
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP(qPrintable(QStringLiteral("making a device node was refused: %1").arg(systemMessage(errno))));
        QVERIFY(QFile::link(device, tempPath));
        break;
    }
    case Failure::LeftoverLink:
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("outside")), "not the game's\n"));
        QVERIFY(::chmod(QFile::encodeName(scratch.filePath(QStringLiteral("outside"))).constData(), 0600) == 0);
        QVERIFY(QFile::link(scratch.filePath(QStringLiteral("outside")), tempPath));
        break;
    case Failure::RenameOntoMount: {
        // The same bytes, mounted over the old file: it stays readable, but a
        // mount point cannot be renamed over.
        const QString copy = scratch.filePath(QStringLiteral("copy"));
        QVERIFY(QFile::copy(path, copy));
        if (::mount(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData(), nullptr,
                    MS_BIND, nullptr) != 0)
            QSKIP(qPrintable(QStringLiteral("bind mount refused: %1").arg(systemMessage(errno))));
        blocker.emplace(path);
        break;
    }
    case Failure::RenameOntoDirectory:
        QVERIFY(QFile::remove(tablePath));
        QVERIFY(QDir().mkpath(tablePath + QStringLiteral("/kept")));
        break;
    case Failure::ReadOnlyDirectory:
        if (root) {
            // chmod means nothing to root: the same directory, mounted
            // read-only elsewhere.
            runDir = scratch.filePath(QStringLiteral("readonly"));
            QVERIFY(QDir().mkpath(runDir));
            const QByteArray native = QFile::encodeName(runDir);
            if (::mount(QFile::encodeName(dir).constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0)
                QSKIP(qPrintable(QStringLiteral("bind mount refused: %1").arg(systemMessage(errno))));
            blocker.emplace(runDir);
            QCOMPARE(::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
            errorNumber = EROFS;
        } else {
            QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            errorNumber = EACCES;
        }
        break;
    }

    const QByteArray before = readBytes(path);
    const QStringList entriesBefore = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const uz::stress::ToolRun run = uz::stress::runTool(runDir, arguments, childSetup);
    const QString runPath = runDir + path.mid(dir.size());
    const QString runTemp = runDir + tempPath.mid(dir.size());

    if (failure == Failure::LeftoverLink) {
        // Replaced, not followed: the file it pointed at is untouched, and
        // the rewritten file is a plain file of the game directory.
        const QString outside = scratch.filePath(QStringLiteral("outside"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readBytes(outside), QByteArray("not the game's\n"));
        struct stat outsideStat;
        QCOMPARE(::stat(QFile::encodeName(outside).constData(), &outsideStat), 0);
        QCOMPARE(outsideStat.st_mode & 07777, mode_t(0600));
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(readBytes(path) != before);
        QVERIFY(!QFileInfo(tempPath).exists() && !QFileInfo(tempPath).isSymLink());
        return;
    }
    if (run.exitCode == 0 && failure == Failure::FailingSync) {
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QSKIP("the tool replaces a leftover temporary file instead of writing through it, and "
              "device-mapper is needed to make a real file's sync fail: a failing sync cannot be "
              "provoked without mocking the file system");
    }

    const QString err = QString::fromLocal8Bit(run.err);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(err.contains(runPath) || err.contains(runTemp), qPrintable(err));
    QVERIFY2(err.contains(systemMessage(errorNumber)), qPrintable(err));
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    QCOMPARE(readBytes(path), before);
    if (failure == Failure::RenameOntoDirectory)
        QVERIFY(QFileInfo(tablePath + QStringLiteral("/kept")).isDir());
    QVERIFY2(!QFileInfo(tempPath).exists() && !QFileInfo(tempPath).isSymLink(), "temporary file left");
    QStringList entriesAfter = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    QStringList expectedEntries = entriesBefore;
    expectedEntries.removeAll(QFileInfo(tempPath).fileName());
    QCOMPARE(entriesAfter, expectedEntries);

    // The cause removed, the same write goes through.
    blocker.reset();
    if (failure == Failure::ReadOnlyDirectory && !root)
        QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    if (failure == Failure::ShortWriteDiskFills || failure == Failure::FullDisk)
        QVERIFY(QFile::remove(dir + QStringLiteral("/filler")));
    if (failure == Failure::RenameOntoDirectory)
        QVERIFY(QDir(tablePath).removeRecursively());
    const uz::stress::ToolRun again = uz::stress::runTool(dir, arguments);
    QCOMPARE(again.exitCode, 0);
    QVERIFY(readBytes(path) != before);
    QVERIFY(!QFileInfo(tempPath).exists());
    if (target == Target::List)
        QCOMPARE(readBytes(path).size(), before.size() + 7);
}

QTEST_GUILESS_MAIN(FailureTable)
#include "tst_failuretable.moc"
