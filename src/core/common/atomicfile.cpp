#include "core/common/atomicfile.h"

#include "core/common/fileerror.h"
#include "core/common/nativepath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace uz {

namespace {

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString &operation, const QString &path, int error)
{
    throw FileError(operation, path, systemMessage(error), error);
}

QString pathIn(const QString &directoryPath, const QString &name)
{
    if (directoryPath.isEmpty())
        return name;
    if (directoryPath.endsWith(QLatin1Char('/')))
        return directoryPath + name;
    return directoryPath + QLatin1Char('/') + name;
}

// Writes all of data to fd. A write that stores fewer bytes than asked is
// continued; the one that then stores nothing reports why (ENOSPC, EFBIG...).
void writeAll(int fd, const QString &path, const QByteArray &data)
{
    const char *next = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("write"), path, errno);
        }
        if (written == 0)
            throw FileError(QStringLiteral("write"), path,
                            QStringLiteral("short write: %1 bytes not written").arg(left), ENOSPC);
        next += written;
        left -= written;
    }
}

// Refuses to replace a file this user may not write: the rename would
// otherwise sidestep its permissions. A file without any write permission is
// read-only for everyone, root included.
void checkWritable(int directoryFd, const QByteArray &name, const struct stat &info,
                   const QString &path)
{
    int error = 0;
    if (::faccessat(directoryFd, name.constData(), W_OK, AT_EACCESS) != 0)
        error = errno;
    else if ((info.st_mode & 0222) == 0)
        error = EACCES;
    if (error == 0 || (error != EACCES && error != EPERM && error != EROFS))
        return;
    const QString why = error == EROFS ? systemMessage(EROFS)
        : (info.st_mode & 0222) == 0
        ? QStringLiteral("%1: the file is read-only (mode %2)")
              .arg(systemMessage(EACCES))
              .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'))
        : QStringLiteral("%1: this user may not write the file").arg(systemMessage(error));
    throw FileError(QStringLiteral("replace"), path, why + QStringLiteral("; nothing was changed"),
                    error);
}

// Gives the new file the old one's owner and group where the system allows:
// root keeps both, another user at least the group when it belongs to it.
void keepOwner(int fd, const struct stat &old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return;
    if (::fchown(fd, uid_t(-1), old.st_gid) == 0)
        return;
    // Neither is permitted: the new file is this user's, as the system makes it.
}

} // namespace

QString directoryOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

void writeReplacement(int directoryFd, const QString &directoryPath, const QString &targetName,
                      const QString &tempName, const QByteArray &content)
{
    const QByteArray nativeTarget = nativePath(targetName);
    const QByteArray nativeTemp = nativePath(tempName);
    const QString targetPath = pathIn(directoryPath, targetName);
    const QString tempPath = pathIn(directoryPath, tempName);

    // The new file keeps the permissions and the owner of the one it replaces.
    mode_t mode = 0644;
    struct stat oldStat;
    const bool replacing = ::fstatat(directoryFd, nativeTarget.constData(), &oldStat, 0) == 0
        && S_ISREG(oldStat.st_mode);
    if (replacing) {
        mode = oldStat.st_mode & 07777;
        checkWritable(directoryFd, nativeTarget, oldStat, targetPath);
    }

    // A temporary file left by an earlier failure (garbage, read-only, or a
    // link pointing elsewhere) is removed, never written through: the new
    // file is always created afresh, and a link is not followed.
    struct stat tempStat;
    if (::fstatat(directoryFd, nativeTemp.constData(), &tempStat, AT_SYMLINK_NOFOLLOW) == 0
        && !S_ISDIR(tempStat.st_mode) && ::unlinkat(directoryFd, nativeTemp.constData(), 0) != 0)
        fail(QStringLiteral("remove the old temporary file"), tempPath, errno);

    const int fd = ::openat(directoryFd, nativeTemp.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        fail(QStringLiteral("create the temporary file"), tempPath, errno);

    try {
        if (replacing) {
            keepOwner(fd, oldStat);
            // After the owner: the mode given to open is narrowed by the
            // umask, and a change of owner clears the set-id bits.
            if (::fchmod(fd, mode) != 0)
                fail(QStringLiteral("set permissions"), tempPath, errno);
        }
        writeAll(fd, tempPath, content);
        if (::fsync(fd) != 0)
            fail(QStringLiteral("sync"), tempPath, errno);
    } catch (...) {
        ::close(fd);
        ::unlinkat(directoryFd, nativeTemp.constData(), 0);
        throw;
    }
    // The descriptor is released even when close reports an error.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlinkat(directoryFd, nativeTemp.constData(), 0);
        fail(QStringLiteral("close"), tempPath, error);
    }
}

void commitReplacement(int directoryFd, const QString &directoryPath, const QString &targetName,
                       const QString &tempName)
{
    const QByteArray nativeTemp = nativePath(tempName);
    if (::renameat(directoryFd, nativeTemp.constData(), directoryFd,
                   nativePath(targetName).constData())
        != 0) {
        const int error = errno;
        ::unlinkat(directoryFd, nativeTemp.constData(), 0);
        throw FileError(QStringLiteral("rename"), pathIn(directoryPath, targetName),
                        QStringLiteral("%1 (from %2)")
                            .arg(systemMessage(error), pathIn(directoryPath, tempName)),
                        error);
    }
    // Makes the rename durable. The new file is in place whatever this
    // gives (file systems that cannot sync a directory answer EINVAL).
    ::fsync(directoryFd);
}

void replaceFileAtomically(int directoryFd, const QString &directoryPath, const QString &targetName,
                           const QString &tempName, const QByteArray &content)
{
    writeReplacement(directoryFd, directoryPath, targetName, tempName, content);
    commitReplacement(directoryFd, directoryPath, targetName, tempName);
}

void replaceFileAtomically(const QString &targetPath, const QString &tempPath,
                           const QByteArray &content)
{
    const QString directory = directoryOf(targetPath);
    if (directoryOf(tempPath) != directory)
        throw FileError(QStringLiteral("create the temporary file"), tempPath,
                        QStringLiteral("not in the directory of %1").arg(targetPath), EXDEV);
    const int directoryFd =
        ::open(nativePath(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0)
        fail(QStringLiteral("create the temporary file"), tempPath, errno);
    try {
        replaceFileAtomically(directoryFd, directory, fileNameOf(targetPath), fileNameOf(tempPath),
                              content);
    } catch (...) {
        ::close(directoryFd);
        throw;
    }
    ::close(directoryFd);
}

} // namespace uz
