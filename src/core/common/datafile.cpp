#include "core/common/datafile.h"

#include "core/common/atomicfile.h"
#include "core/common/nativepath.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace uz {

namespace {

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a file of this type cannot be a data file.
QString notRegularReason(mode_t mode)
{
    // A read-only open() of a directory succeeds, so the usual EISDIR text has to be supplied by
    // hand.
    if (S_ISDIR(mode))
        return systemMessage(EISDIR);
    const char *kind = S_ISFIFO(mode) ? "a FIFO"
        : S_ISCHR(mode)               ? "a character device"
        : S_ISBLK(mode)               ? "a block device"
        : S_ISSOCK(mode)              ? "a socket"
                                      : "of an unknown type";
    return QStringLiteral("not a regular file: it is %1").arg(QLatin1String(kind));
}

// The longest chain of links followed, as the system's own limit.
constexpr int MaxLinkHops = 40;

// Built on first use; the setter and the lock's wait loop share this one object through the
// reference.
std::function<void()> &lockWaitHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::chrono::milliseconds &lockWait()
{
    static std::chrono::milliseconds wait = DirectoryLockWait;
    return wait;
}

} // namespace

void setLockWaitHandler(std::function<void()> handler)
{
    lockWaitHandler() = std::move(handler);
}

void setDirectoryLockWait(std::chrono::milliseconds wait)
{
    lockWait() = wait;
}

std::chrono::milliseconds directoryLockWait()
{
    return lockWait();
}

namespace {

// The rest of an open for reading, once fd is what open gave (-1 and
// errno on a failure).
bool finishOpen(QFile &file, int fd, const QString &path, const QString &operation,
                IfMissing ifMissing)
{
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && ifMissing == IfMissing::ReturnFalse)
            return false;
        throw FileError(operation, path, systemMessage(error), error);
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(operation, path, systemMessage(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw FileError(operation, path, notRegularReason(info.st_mode));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(operation, path, systemMessage(error));
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileError(operation, path, file.errorString());
    }
    return true;
}

} // namespace

bool openDataFile(QFile &file, const QString &path, const QString &operation, IfMissing ifMissing)
{
    // O_NONBLOCK makes the open of a FIFO return at once instead of waiting
    // for a writer; the type is then checked on the open descriptor itself.
    return finishOpen(file, ::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC),
                      path, operation, ifMissing);
}

bool openDataFileAt(QFile &file, int directoryFd, const QString &name, const QString &path,
                    const QString &operation, IfMissing ifMissing)
{
    return finishOpen(file,
                      ::openat(directoryFd, nativePath(name).constData(),
                               O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC),
                      path, operation, ifMissing);
}

namespace {

// Whether a writer of this user may follow a link of owner: this user's own
// or root's. Stricter than the kernel's protected links, which also trust
// the directory's owner: in a directory shared with others, that may be one
// of them.
bool trustedLinkOwner(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

[[noreturn]] void refuseLink(const QString &link, uid_t owner)
{
    throw FileError(QStringLiteral("follow the link"), link,
                    QStringLiteral("%1: a symbolic link of another user (uid %2), which is not "
                                   "followed; nothing was changed")
                        .arg(systemMessage(EACCES))
                        .arg(owner),
                    EACCES);
}

// Refuses a path whose folders are reached through a link of another user
// (a folder of the player's that another account has swapped for a link).
void refuseUntrustedFolders(const QString &path)
{
    const qsizetype end = path.lastIndexOf(QLatin1Char('/'));
    for (qsizetype slash = path.indexOf(QLatin1Char('/'), 1); slash > 0 && slash <= end;
         slash = path.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString folder = path.left(slash);
        struct stat info;
        if (::lstat(nativePath(folder).constData(), &info) == 0 && S_ISLNK(info.st_mode)
            && !trustedLinkOwner(info.st_uid))
            refuseLink(folder, info.st_uid);
    }
}

} // namespace

QString linkTarget(const QString &path)
{
    QString current = path;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        refuseUntrustedFolders(current);
        const QByteArray native = nativePath(current);
        struct stat info;
        if (::lstat(native.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        if (!trustedLinkOwner(info.st_uid))
            refuseLink(current, info.st_uid);
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(native.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            throw FileError(QStringLiteral("follow the link"), current, systemMessage(errno));
        if (length >= target.size())
            throw FileError(QStringLiteral("follow the link"), current,
                            QStringLiteral("the link changed while it was read"));
        target.truncate(length);
        const QString next = pathFromNative(target);
        // A relative target is relative to the link's own directory.
        current = next.startsWith(QLatin1Char('/'))
            ? next
            : directoryOf(current) + QLatin1Char('/') + next;
    }
    throw FileError(QStringLiteral("follow the link"), path, systemMessage(ELOOP));
}

void createDataFile(const QString &path, const QString &operation)
{
    // A link put in its place between the look and the creation is looked
    // at again, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString target = linkTarget(path);
        const QByteArray native = nativePath(target);
        const int fd =
            ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        const int error = errno;
        struct stat info;
        if (error == EEXIST && ::lstat(native.constData(), &info) == 0) {
            if (!S_ISLNK(info.st_mode))
                return;
            continue;
        }
        throw FileError(operation, path,
                        target == path ? systemMessage(error)
                                       : QStringLiteral("%1 (the target of the link, %2)")
                                             .arg(systemMessage(error), target),
                        error);
    }
    throw FileError(operation, path,
                    QStringLiteral("links keep appearing in its place; nothing was changed"),
                    EAGAIN);
}

DirectoryLock::DirectoryLock(const QString &directory)
    : m_directory(directory)
{
    const QString operation = QStringLiteral("lock the directory");
    const QByteArray native = nativePath(directory);
    m_fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        throw FileError(operation, directory, systemMessage(errno), errno);

    // Polled rather than blocking, so that the wait has a bound. The pause
    // grows from 1 ms to 16 ms: a rewrite usually lasts a few milliseconds.
    const std::chrono::milliseconds wait = lockWait();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause{1};
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(m_fd);
            throw FileError(
                operation, directory,
                error == EWOULDBLOCK
                    ? QStringLiteral("another program has been writing in it for %1 seconds; "
                                     "nothing was changed, try again once it has finished")
                          .arg(double(wait.count()) / 1000)
                    : systemMessage(error),
                error);
        }
        if (const std::function<void()> &handler = lockWaitHandler())
            handler();
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(16));
    }
}

DirectoryLock::~DirectoryLock()
{
    // Closing the only descriptor releases the lock.
    ::close(m_fd);
}

void confirmLockedDirectory(const DirectoryLock &lock)
{
    // Every folder of the path, the directory's own name included.
    refuseUntrustedFolders(lock.directory() + QLatin1Char('/'));
    struct stat opened;
    struct stat named;
    if (::fstat(lock.fd(), &opened) != 0
        || ::stat(nativePath(lock.directory()).constData(), &named) != 0
        || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        throw FileError(QStringLiteral("lock the directory"), lock.directory(),
                        QStringLiteral("it was moved or replaced while it was opened; nothing was "
                                       "changed"),
                        EAGAIN);
}

DataFileRewrite::DataFileRewrite(const QString &path, const QString &tempStem)
    : m_target(linkTarget(path))
    , m_tempStem(tempStem)
    , m_lock(directoryOf(m_target))
{
    confirmLockedDirectory(m_lock);
    removeLeftoverTemporaryFiles(m_lock.fd(), m_tempStem);
}

bool DataFileRewrite::open(QFile &file, const QString &operation, IfMissing ifMissing) const
{
    return openDataFileAt(file, m_lock.fd(), fileNameOf(m_target), m_target, operation, ifMissing);
}

void DataFileRewrite::replace(const QByteArray &content) const
{
    const QString targetName = fileNameOf(m_target);
    const QString tempName =
        writeReplacementAs(m_lock.fd(), m_lock.directory(), targetName, m_tempStem, content);
    commitReplacement(m_lock.fd(), m_lock.directory(), targetName, tempName);
}

QString dataFilePath(const QString &gameDirectory, const QString &fileName)
{
    // Joined with '/'; a directory given with a trailing '/' gets no second
    // one, and an empty directory leaves the name relative.
    if (gameDirectory.isEmpty() || gameDirectory.endsWith(QLatin1Char('/')))
        return gameDirectory + fileName;
    return gameDirectory + QLatin1Char('/') + fileName;
}

} // namespace uz
