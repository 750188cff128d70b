#include "common/atomicfile.h"

#include "common/fileerror.h"

#include <QFile>
#include <QFileInfo>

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
    throw FileError(operation, path, systemMessage(error));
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
                            QStringLiteral("short write: %1 bytes not written").arg(left));
        next += written;
        left -= written;
    }
}

// Syncs the directory holding path, so that a rename in it is durable.
// Filesystems that cannot sync a directory (EINVAL) are accepted as they are.
void syncDirectory(const QString &path)
{
    const QString directory = QFileInfo(path).absolutePath();
    const QByteArray native = QFile::encodeName(directory);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("open the directory"), directory, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL)
        fail(QStringLiteral("sync the directory"), directory, error);
}

} // namespace

void replaceFileAtomically(const QString &targetPath, const QString &tempPath,
                           const QByteArray &content)
{
    const QByteArray nativeTarget = QFile::encodeName(targetPath);
    const QByteArray nativeTemp = QFile::encodeName(tempPath);

    // The new file keeps the permissions of the one it replaces.
    mode_t mode = 0644;
    struct stat oldStat;
    const bool replacing = ::stat(nativeTarget.constData(), &oldStat) == 0 && S_ISREG(oldStat.st_mode);
    if (replacing)
        mode = oldStat.st_mode & 07777;

    // A temporary file left by an earlier failure (garbage, read-only, or a
    // link pointing elsewhere) is removed, never written through: the new
    // file is always created afresh, and a link is not followed.
    struct stat tempStat;
    if (::lstat(nativeTemp.constData(), &tempStat) == 0 && !S_ISDIR(tempStat.st_mode)
        && ::unlink(nativeTemp.constData()) != 0)
        fail(QStringLiteral("remove the old temporary file"), tempPath, errno);

    const int fd = ::open(nativeTemp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        fail(QStringLiteral("create the temporary file"), tempPath, errno);

    try {
        // The mode given to open is narrowed by the umask.
        if (replacing && ::fchmod(fd, mode) != 0)
            fail(QStringLiteral("set permissions"), tempPath, errno);
        writeAll(fd, tempPath, content);
        if (::fsync(fd) != 0)
            fail(QStringLiteral("sync"), tempPath, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(nativeTemp.constData());
        throw;
    }
    // The descriptor is released even when close reports an error.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(nativeTemp.constData());
        fail(QStringLiteral("close"), tempPath, error);
    }

    if (::rename(nativeTemp.constData(), nativeTarget.constData()) != 0) {
        const int error = errno;
        ::unlink(nativeTemp.constData());
        throw FileError(QStringLiteral("rename"), targetPath,
                        QStringLiteral("%1 (from %2)").arg(systemMessage(error), tempPath));
    }
    syncDirectory(targetPath);
}

} // namespace uz
