// Failures injected into the rewrite of a word list and of a score table, by
// real means only: a file size limit and a tmpfs that fills up for short
// writes and full disks, a disk that fails only when written back (so the
// sync fails), a mount point in the way of the rename, a directory in place
// of the table, a read-only directory. Each must leave
// the old file whole and no temporary file, exit with status 2 and a message
// naming the file and the system's reason; once the cause is gone the next
// write works. Another writer holding the directory's lock makes the tool
// wait a few seconds, then fail the same way; a table that cannot be read is
// never replaced. A temporary file left behind, whatever it is (garbage,
// read only, a link), must not disturb the next write nor be written through.

#include "stresssupport.h"

#include "core/common/oddfiles.h"
#include "core/scores/scorefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using uz::stress::readBytes;
using uz::stress::writeBytes;

namespace {

enum class Target { List, Scores };

enum class Failure {
    ShortWriteSizeLimit, // RLIMIT_FSIZE: the kernel stores part, then EFBIG
    ShortWriteDiskFills, // tmpfs with one page left: part stored, then ENOSPC
    FullDisk, // tmpfs with no page left
    FailingSync, // ext2 on a loop device whose backing tmpfs is full: writes land in the
    // page cache, the sync's write-back fails
    RenameOntoMount, // the old file is a bind mount point (EBUSY)
    TableIsDirectory, // the old score file is a non-empty directory: refused once read (EISDIR)
    ReadOnlyDirectory, // read-only bind mount (root) or a directory without w
    LockHeld, // another writer holds the directory's lock for longer than a writer waits
    UnreadableTable, // the score table has mode 000 (the tool runs as nobody under root)
    ReadOnlyFile, // the file has mode 0444 in a writable directory: not rewritten, even by root
};

// A mount made by the test, undone when it goes out of scope.
class Mount
{
public:
    explicit Mount(QString path)
        : m_path(std::move(path))
    {
    }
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

// A loop device set up by the test, detached when it goes out of scope.
class LoopDevice
{
public:
    explicit LoopDevice(QString device)
        : m_device(std::move(device))
    {
    }
    ~LoopDevice()
    {
        QProcess::execute(QStringLiteral("losetup"), {QStringLiteral("-d"), m_device});
    }
    LoopDevice(const LoopDevice &) = delete;
    LoopDevice &operator=(const LoopDevice &) = delete;
    const QString &device() const { return m_device; }

private:
    QString m_device;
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
    while (::write(fd, block.constData(), size_t(block.size())) > 0) { }
    struct stat st;
    ::fstat(fd, &st);
    const bool ok =
        ::ftruncate(fd, std::max<off_t>(0, st.st_size / 4096 * 4096 - pages * 4096)) == 0;
    ::close(fd);
    struct statvfs vfs;
    return ok && ::statvfs(QFile::encodeName(directory).constData(), &vfs) == 0
        && qint64(vfs.f_bavail) * qint64(vfs.f_bsize) == pages * 4096;
}

// A game directory holding a list of 2000 words (14 000 bytes, four pages)
// and a training table of ten records, and the tool's command that rewrites
// the one of target.
struct GameFiles
{
    QString dir;
    QString path;
    QString tempPath;
    QStringList arguments;

    bool install(Target target)
    {
        const QString listPath = dir + QStringLiteral("/df5_ad.dct");
        const QString tablePath =
            uz::scoreFilePath(dir, uz::GameMode::Training, uz::Language::French);
        QByteArray table;
        for (int i = 0; i < 10; ++i)
            table +=
                uz::encodeScoreRecord({QStringLiteral("PLAYER%1").arg(i), 5, 1000 - 100 * i, i});
        if (!writeBytes(listPath, uz::stress::stored(uz::stress::syntheticWords(2000, 5, 'A', 'D')))
            || !writeBytes(tablePath, table))
            return false;
        uz::ensureScoreFiles(dir);
        path = target == Target::List ? listPath : tablePath;
        tempPath = target == Target::List ? dir + QStringLiteral("/int") : uz::scoreTempPath(dir);
        arguments = target == Target::List
            ? QStringList{QStringLiteral("add"), QStringLiteral("BACON")}
            : QStringList{
                QStringLiteral("scores"),  QStringLiteral("record"),   QStringLiteral("training"),
                QStringLiteral("--name"),  QStringLiteral("ALICE"),    QStringLiteral("--letters"),
                QStringLiteral("5"),       QStringLiteral("--points"), QStringLiteral("550"),
                QStringLiteral("--words"), QStringLiteral("7")};
        return true;
    }
    // The file once the command has gone through: one line more, or the
    // table with the new record at place 6.
    qsizetype sizeAfter(Target target, qsizetype before) const
    {
        return before + (target == Target::List ? 7 : uz::ScoreRecordSize);
    }
};

// Makes childSetup run the tool as nobody, so that permissions apply to it
// (they mean nothing to root), with the files of dir given to nobody, and
// program the copy of the tool that nobody can reach (a build in a private
// folder is out of its reach). Returns why it cannot be done here, or an
// empty string.
QString runAsNobody(const uz::stress::OtherAccounts &accounts, const QString &scratch,
                    const QString &dir, std::function<void()> &childSetup, QString &program)
{
    if (!accounts.why().isEmpty())
        return accounts.why();
    const uid_t nobody = 65534;
    if (::chmod(QFile::encodeName(scratch).constData(), 0711) != 0)
        return QStringLiteral("cannot open %1 to nobody").arg(scratch);
    if (!uz::stress::reachableByOthers(scratch))
        return QStringLiteral("nobody cannot reach %1").arg(scratch);
    program = accounts.tool();
    for (const QString &name : QDir(dir).entryList(QDir::Files) + QStringList{QString()}) {
        if (::chown(QFile::encodeName(dir + u'/' + name).constData(), nobody, nobody) != 0)
            return QStringLiteral("cannot give %1 to nobody").arg(name);
    }
    childSetup = [nobody] {
        ::umask(022);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(99);
    };
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Failure)

enum class Leftover { Garbage, ReadOnly, Link, FixedName };
Q_DECLARE_METATYPE(Leftover)

class FailureTable : public QObject
{
    Q_OBJECT

private slots:
    void failure_data();
    void failure();
    void leftoverTemporaryFile_data();
    void leftoverTemporaryFile();
};

void FailureTable::failure_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("errorNumber"); // errno whose message the tool must print

    QTest::newRow("list: short write (file size limit)")
        << Target::List << Failure::ShortWriteSizeLimit << EFBIG;
    QTest::newRow("list: short write (disk fills midway)")
        << Target::List << Failure::ShortWriteDiskFills << ENOSPC;
    QTest::newRow("list: full disk") << Target::List << Failure::FullDisk << ENOSPC;
    QTest::newRow("list: failing sync") << Target::List << Failure::FailingSync << ENOSPC;
    QTest::newRow("list: rename onto a mount point")
        << Target::List << Failure::RenameOntoMount << EBUSY;
    QTest::newRow("list: read-only directory") << Target::List << Failure::ReadOnlyDirectory << 0;
    QTest::newRow("scores: short write (file size limit)")
        << Target::Scores << Failure::ShortWriteSizeLimit << EFBIG;
    QTest::newRow("scores: full disk") << Target::Scores << Failure::FullDisk << ENOSPC;
    QTest::newRow("scores: failing sync") << Target::Scores << Failure::FailingSync << ENOSPC;
    QTest::newRow("scores: rename onto a mount point")
        << Target::Scores << Failure::RenameOntoMount << EBUSY;
    QTest::newRow("scores: table is a directory")
        << Target::Scores << Failure::TableIsDirectory << EISDIR;
    QTest::newRow("scores: read-only directory")
        << Target::Scores << Failure::ReadOnlyDirectory << 0;
    QTest::newRow("list: another writer holds the lock") << Target::List << Failure::LockHeld << 0;
    QTest::newRow("scores: another writer holds the lock")
        << Target::Scores << Failure::LockHeld << 0;
    QTest::newRow("scores: table unreadable (mode 000)")
        << Target::Scores << Failure::UnreadableTable << EACCES;
    QTest::newRow("list: read-only list (mode 0444)")
        << Target::List << Failure::ReadOnlyFile << EACCES;
    QTest::newRow("scores: read-only table (mode 0444)")
        << Target::Scores << Failure::ReadOnlyFile << EACCES;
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
        QSKIP("needs root: mounts a tmpfs, a bind mount or a loop device");

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QString dir = scratch.filePath(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(dir));
    // Declared in mounting order, so that they are undone in reverse.
    std::optional<Mount> backing;
    std::optional<LoopDevice> loop;
    std::optional<Mount> disk;
    const QString backingDir = scratch.filePath(QStringLiteral("backing"));
    if (failure == Failure::ShortWriteDiskFills || failure == Failure::FullDisk) {
        if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=128k") != 0)
            QSKIP(qPrintable(
                QStringLiteral("mounting a tmpfs was refused: %1").arg(systemMessage(errno))));
        disk.emplace(dir);
    } else if (failure == Failure::FailingSync) {
        // A 16 MiB ext2 image, sparse on a 4 MiB tmpfs: the file system has
        // room, its device runs out when the page cache is written back.
        QVERIFY(QDir().mkpath(backingDir));
        if (::mount("tmpfs", QFile::encodeName(backingDir).constData(), "tmpfs", 0, "size=4m") != 0)
            QSKIP(qPrintable(
                QStringLiteral("mounting a tmpfs was refused: %1").arg(systemMessage(errno))));
        backing.emplace(backingDir);
        const QString image = backingDir + QStringLiteral("/image");
        QFile imageFile(image);
        QVERIFY(imageFile.open(QIODevice::WriteOnly) && imageFile.resize(16 << 20));
        imageFile.close();
        if (QProcess::execute(QStringLiteral("mkfs.ext2"),
                              {QStringLiteral("-q"), QStringLiteral("-F"), image})
            != 0)
            QSKIP("mkfs.ext2 (e2fsprogs) is missing or failed");
        QProcess losetup;
        losetup.start(QStringLiteral("losetup"),
                      {QStringLiteral("-f"), QStringLiteral("--show"), image});
        if (!losetup.waitForFinished() || losetup.exitCode() != 0)
            QSKIP(qPrintable(
                QStringLiteral("no loop device: %1")
                    .arg(QString::fromLocal8Bit(losetup.readAllStandardError()).trimmed())));
        loop.emplace(QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed());
        if (::mount(QFile::encodeName(loop->device()).constData(),
                    QFile::encodeName(dir).constData(), "ext2", 0, nullptr)
            != 0)
            QSKIP(qPrintable(
                QStringLiteral("mounting ext2 was refused: %1").arg(systemMessage(errno))));
        disk.emplace(dir);
    }

    GameFiles files{dir, {}, {}, {}};
    QVERIFY(files.install(target));
    const QString &path = files.path;
    const QString &tempPath = files.tempPath;
    const QStringList &arguments = files.arguments;
    const QString tablePath = uz::scoreFilePath(dir, uz::GameMode::Training, uz::Language::French);

    std::function<void()> childSetup;
    QString program = QStringLiteral(UZ_DATA_TOOL);
    std::optional<uz::stress::OtherAccounts> accounts;
    std::optional<Mount> blocker;
    std::optional<uz::test::DirectoryLockHolder> lockHolder;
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
        // The files onto the image first; then nothing more fits under it.
        const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(fd >= 0);
        QCOMPARE(::syncfs(fd), 0);
        ::close(fd);
        QVERIFY(fillUntil(backingDir, 0));
        break;
    }
    case Failure::RenameOntoMount: {
        // The same bytes, mounted over the old file: it stays readable, but a
        // mount point cannot be renamed over.
        const QString copy = scratch.filePath(QStringLiteral("copy"));
        QVERIFY(QFile::copy(path, copy));
        if (::mount(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData(),
                    nullptr, MS_BIND, nullptr)
            != 0)
            QSKIP(qPrintable(QStringLiteral("bind mount refused: %1").arg(systemMessage(errno))));
        blocker.emplace(path);
        break;
    }
    case Failure::TableIsDirectory:
        QVERIFY(QFile::remove(tablePath));
        QVERIFY(QDir().mkpath(tablePath + QStringLiteral("/kept")));
        break;
    case Failure::LockHeld:
        lockHolder.emplace(dir);
        QVERIFY(lockHolder->held());
        break;
    case Failure::ReadOnlyFile:
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        break;
    case Failure::UnreadableTable:
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
        if (root) {
            const QString skip =
                runAsNobody(accounts.emplace(), scratch.path(), dir, childSetup, program);
            if (!skip.isEmpty())
                UZ_SKIP_WITHOUT_OTHER_ACCOUNTS(skip);
        }
        break;
    case Failure::ReadOnlyDirectory:
        if (root) {
            // chmod means nothing to root: the same directory, mounted
            // read-only elsewhere.
            runDir = scratch.filePath(QStringLiteral("readonly"));
            QVERIFY(QDir().mkpath(runDir));
            const QByteArray native = QFile::encodeName(runDir);
            if (::mount(QFile::encodeName(dir).constData(), native.constData(), nullptr, MS_BIND,
                        nullptr)
                != 0)
                QSKIP(
                    qPrintable(QStringLiteral("bind mount refused: %1").arg(systemMessage(errno))));
            blocker.emplace(runDir);
            QCOMPARE(::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                             nullptr),
                     0);
            errorNumber = EROFS;
        } else {
            QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            errorNumber = EACCES;
        }
        break;
    }

    if (failure == Failure::UnreadableTable)
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    const QByteArray before = readBytes(path);
    if (failure == Failure::UnreadableTable)
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
    const QStringList entriesBefore =
        QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    QElapsedTimer timer;
    timer.start();
    const uz::stress::ToolRun run = uz::stress::runTool(runDir, arguments, childSetup, program);
    const qint64 elapsedMs = timer.elapsed();
    const QString runPath = runDir + path.mid(dir.size());
    const QString runTemp = runDir + tempPath.mid(dir.size());

    const QString err = QString::fromLocal8Bit(run.err);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    if (failure == Failure::LockHeld) {
        // The writer waited its few seconds for the lock, then gave up.
        QVERIFY2(err.startsWith(QStringLiteral("ultrazormi-data: lock the directory: ") + runDir
                                + ": another program"),
                 qPrintable(err));
        QVERIFY2(elapsedMs >= 5000 && elapsedMs < 10000, qPrintable(QString::number(elapsedMs)));
    } else {
        QVERIFY2(err.contains(runPath) || err.contains(runTemp), qPrintable(err));
        // Write-back errors come back as the device's: no space, or an I/O error.
        QVERIFY2(err.contains(systemMessage(errorNumber))
                     || (failure == Failure::FailingSync && err.contains(systemMessage(EIO))),
                 qPrintable(err));
    }
    if (failure == Failure::FailingSync)
        QVERIFY2(err.contains(QLatin1String("sync")), qPrintable(err));
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    if (failure == Failure::UnreadableTable) {
        struct stat tableStat;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &tableStat), 0);
        QCOMPARE(tableStat.st_mode & 07777, mode_t(0));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    }
    if (failure == Failure::ReadOnlyFile) {
        QVERIFY2(err.contains(QLatin1String("read-only"))
                     && err.contains(QLatin1String("nothing was changed")),
                 qPrintable(err));
        struct stat fileStat;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &fileStat), 0);
        QCOMPARE(fileStat.st_mode & 07777, mode_t(0444));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    }
    QCOMPARE(readBytes(path), before);
    if (failure == Failure::TableIsDirectory)
        QVERIFY(QFileInfo(tablePath + QStringLiteral("/kept")).isDir());
    QCOMPARE(uz::test::temporaryFilesOf(tempPath), QStringList());
    QStringList entriesAfter =
        QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    QStringList expectedEntries = entriesBefore;
    expectedEntries.removeAll(QFileInfo(tempPath).fileName());
    QCOMPARE(entriesAfter, expectedEntries);

    // The cause removed, the same write goes through.
    blocker.reset();
    lockHolder.reset();
    if (failure == Failure::ReadOnlyDirectory && !root)
        QVERIFY(QFile::setPermissions(
            dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    if (failure == Failure::ShortWriteDiskFills || failure == Failure::FullDisk)
        QVERIFY(QFile::remove(dir + QStringLiteral("/filler")));
    if (failure == Failure::FailingSync)
        QVERIFY(QFile::remove(backingDir + QStringLiteral("/filler")));
    if (failure == Failure::TableIsDirectory)
        QVERIFY(QDir(tablePath).removeRecursively());
    const uz::stress::ToolRun again = uz::stress::runTool(dir, arguments);
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(uz::test::temporaryFilesOf(tempPath), QStringList());
    if (failure != Failure::TableIsDirectory)
        QCOMPARE(readBytes(path).size(), files.sizeAfter(target, before.size()));
}

void FailureTable::leftoverTemporaryFile_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<Leftover>("leftover");
    QTest::newRow("list: garbage") << Target::List << Leftover::Garbage;
    QTest::newRow("list: read-only garbage") << Target::List << Leftover::ReadOnly;
    QTest::newRow("list: link to a file outside") << Target::List << Leftover::Link;
    QTest::newRow("list: garbage at the old fixed name") << Target::List << Leftover::FixedName;
    QTest::newRow("scores: garbage") << Target::Scores << Leftover::Garbage;
    QTest::newRow("scores: read-only garbage") << Target::Scores << Leftover::ReadOnly;
    QTest::newRow("scores: link to a file outside") << Target::Scores << Leftover::Link;
    QTest::newRow("scores: garbage at the old fixed name") << Target::Scores << Leftover::FixedName;
}

// What a kill leaves behind: a temporary file of the writer's own pattern,
// with the mode of the file it was to replace, or anything at all there.
// The next write goes through and removes what is this user's regular file;
// a link of that name is left alone, never followed, so the file it points
// at keeps its bytes and its mode; and a file at the name the temporary file
// had in older versions is not the writer's to remove.
void FailureTable::leftoverTemporaryFile()
{
    QFETCH(Target, target);
    QFETCH(Leftover, leftover);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString dir = scratch.filePath(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(dir));
    GameFiles files{dir, {}, {}, {}};
    QVERIFY(files.install(target));
    const QString outside = scratch.filePath(QStringLiteral("outside"));
    const QByteArray outsideBytes("not the game's\n");
    QVERIFY(writeBytes(outside, outsideBytes));
    QCOMPARE(::chmod(QFile::encodeName(outside).constData(), 0600), 0);
    const QString left = leftover == Leftover::FixedName
        ? files.tempPath
        : files.tempPath + QStringLiteral(".k1lledWr1ter");

    std::function<void()> childSetup;
    QString program = QStringLiteral(UZ_DATA_TOOL);
    std::optional<uz::stress::OtherAccounts> accounts;
    switch (leftover) {
    case Leftover::Garbage:
    case Leftover::FixedName:
        QVERIFY(writeBytes(left, QByteArray(50000, '\x1a')));
        break;
    case Leftover::ReadOnly:
        // The file itself stays writable: a read-only one is not rewritten.
        QVERIFY(writeBytes(left, QByteArray(50000, '\x1a')));
        QCOMPARE(::chmod(QFile::encodeName(left).constData(), 0444), 0);
        if (::geteuid() == 0) {
            // Permissions mean nothing to root: the tool runs as nobody, in
            // a game directory of its own.
            const QString skip =
                runAsNobody(accounts.emplace(), scratch.path(), dir, childSetup, program);
            if (!skip.isEmpty())
                UZ_SKIP_WITHOUT_OTHER_ACCOUNTS(skip);
        }
        break;
    case Leftover::Link:
        QVERIFY(QFile::link(outside, left));
        break;
    }

    const QByteArray before = readBytes(files.path);
    const uz::stress::ToolRun run = uz::stress::runTool(dir, files.arguments, childSetup, program);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(!QFileInfo(files.path).isSymLink());
    QCOMPARE(readBytes(files.path).size(), files.sizeAfter(target, before.size()));
    const bool kept = leftover == Leftover::Link || leftover == Leftover::FixedName;
    QCOMPARE(QFileInfo::exists(left) || QFileInfo(left).isSymLink(), kept);
    QCOMPARE(uz::test::temporaryFilesOf(files.tempPath),
             leftover == Leftover::Link ? QStringList{QFileInfo(left).fileName()} : QStringList());
    if (leftover == Leftover::FixedName)
        QCOMPARE(readBytes(left), QByteArray(50000, '\x1a'));
    QCOMPARE(readBytes(outside), outsideBytes);
    struct stat outsideStat;
    QCOMPARE(::stat(QFile::encodeName(outside).constData(), &outsideStat), 0);
    QCOMPARE(outsideStat.st_mode & 07777, mode_t(0600));
}

QTEST_GUILESS_MAIN(FailureTable)
#include "tst_failuretable.moc"
