#include "core/common/atomicfile.h"

#include "core/common/fileerror.h"
#include "core/common/nativepath.h"

#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif
#include <unistd.h>
#include <vector>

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

// How many fresh names a writer tries before it gives up on a directory
// where each one is taken.
constexpr int MaxNameAttempts = 16;
constexpr int RandomNameLength = 12;

// Extended attributes and POSIX ACLs as Linux keeps them; elsewhere a
// rewrite keeps the owner and the mode alone.
#if defined(__linux__)

// The extended attribute that holds a file's access ACL, and its layout:
// a 4-byte version, then entries of a 2-byte tag, 2-byte permissions and a
// 4-byte id, all little-endian.
const char AccessAclAttribute[] = "system.posix_acl_access";
constexpr quint16 AclGroupObject = 0x04;
constexpr int AclHeaderSize = 4;
constexpr int AclEntrySize = 8;

// The permissions of the owning group in an access ACL, or -1.
int aclGroupPermissions(const QByteArray &acl)
{
    for (qsizetype offset = AclHeaderSize; offset + AclEntrySize <= acl.size();
         offset += AclEntrySize) {
        const auto *entry = reinterpret_cast<const unsigned char *>(acl.constData() + offset);
        if ((entry[0] | entry[1] << 8) == AclGroupObject)
            return (entry[2] | entry[3] << 8) & 07;
    }
    return -1;
}

// The extended attributes of the file a rewrite replaces, read by its name
// in the directory through /proc, which needs no permission on the file
// itself (a list may be writable and not readable), or, where /proc is
// missing, through a descriptor of the file.
class OldAttributes
{
public:
    OldAttributes(int directoryFd, const QByteArray &name)
        : m_path("/proc/self/fd/" + QByteArray::number(directoryFd) + '/' + name)
    {
        struct stat info;
        if (::lstat(m_path.constData(), &info) == 0)
            return;
        m_path.clear();
        m_fd =
            ::openat(directoryFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    ~OldAttributes()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OldAttributes(const OldAttributes &) = delete;
    OldAttributes &operator=(const OldAttributes &) = delete;

    // Whether the attributes can be read at all.
    bool known() const { return !m_path.isEmpty() || m_fd >= 0; }

    // The names of the attributes.
    QList<QByteArray> names() const
    {
        QByteArray names;
        if (!fetch(names, [this](char *buffer, size_t size) {
                return m_path.isEmpty() ? ::flistxattr(m_fd, buffer, size)
                                        : ::llistxattr(m_path.constData(), buffer, size);
            }))
            return {};
        QList<QByteArray> list = names.split('\0');
        list.removeAll(QByteArray());
        return list;
    }

    // The value of one attribute.
    bool value(const char *name, QByteArray &value) const
    {
        return fetch(value, [this, name](char *buffer, size_t size) {
            return m_path.isEmpty() ? ::fgetxattr(m_fd, name, buffer, size)
                                    : ::lgetxattr(m_path.constData(), name, buffer, size);
        });
    }

private:
    // Asks for the size, then the bytes, again if they grew meanwhile.
    template<typename Call> static bool fetch(QByteArray &bytes, Call call)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            const ssize_t size = call(nullptr, 0);
            if (size < 0)
                return false;
            bytes.resize(qsizetype(size));
            const ssize_t got = call(bytes.data(), size_t(bytes.size()));
            if (got >= 0) {
                bytes.resize(qsizetype(got));
                return true;
            }
            if (errno != ERANGE)
                return false;
        }
        return false;
    }

    QByteArray m_path;
    int m_fd = -1;
};

#endif

// Gives the new file fd what the old one (name in the directory, described
// by old) had: its owner and group where the system allows (root keeps
// both, another user at least the group when it belongs to it), its mode,
// its access ACL and whatever other extended attributes may be set. The mode
// is never wider than the old one: until the ACL is set (and for good when
// it cannot be), the group's bits are those the ACL gives the owning group,
// not its mask.
void keepPermissions(int directoryFd, const QByteArray &name, int fd, const struct stat &old,
                     const QString &path)
{
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), old.st_gid);
        // Neither may be permitted: the new file is then this user's.
    }
    mode_t mode = old.st_mode & 07777;

#if defined(__linux__)
    const OldAttributes attributes(directoryFd, name);
    const QList<QByteArray> names = attributes.names();
    QByteArray acl;
    if (names.contains(QByteArray(AccessAclAttribute))
        && attributes.value(AccessAclAttribute, acl)) {
        const int group = aclGroupPermissions(acl);
        if (group >= 0)
            mode = (mode & ~mode_t(070)) | (mode_t(group) << 3 & (mode & 070));
    } else if (attributes.known()) {
        // No ACL on the old file: none on the new one either, though the
        // directory's default ACL gave it one.
        (void)::fremovexattr(fd, AccessAclAttribute);
    }

#else
    (void)directoryFd;
    (void)name;
#endif

    // After the owner: the mode given to open is narrowed by the umask, and
    // a change of owner clears the set-id bits.
    if (::fchmod(fd, mode) != 0)
        fail(QStringLiteral("set permissions"), path, errno);
#if defined(__linux__)
    for (const QByteArray &attribute : names) {
        QByteArray value;
        if (attribute == AccessAclAttribute) {
            // Restores the old mode's group bits too, the ACL's mask. When it
            // cannot be set, the narrower mode stays.
            if (!acl.isEmpty())
                (void)::fsetxattr(fd, AccessAclAttribute, acl.constData(), size_t(acl.size()), 0);
        } else if (attributes.value(attribute.constData(), value)) {
            // Those this process may not set (another user's trusted or
            // security attributes) are left out.
            (void)::fsetxattr(fd, attribute.constData(), value.constData(), size_t(value.size()),
                              0);
        }
    }
#endif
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

QString temporaryName(const QString &stem)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = stem + QLatin1Char('.');
    for (int i = 0; i < RandomNameLength; ++i)
        name += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return name;
}

bool isTemporaryName(const QString &name, const QString &stem)
{
    if (name.size() != stem.size() + 1 + RandomNameLength || !name.startsWith(stem)
        || name.at(stem.size()) != QLatin1Char('.'))
        return false;
    for (qsizetype i = stem.size() + 1; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

void removeLeftoverTemporaryFiles(int directoryFd, const QString &stem)
{
    const int listFd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR *directory = ::fdopendir(listFd);
    if (!directory) {
        ::close(listFd);
        return;
    }
    std::vector<QByteArray> leftovers;
    while (const dirent *entry = ::readdir(directory)) {
        if (isTemporaryName(pathFromNative(entry->d_name), stem))
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(directory);
    for (const QByteArray &name : leftovers) {
        struct stat info;
        if (::fstatat(directoryFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlinkat(directoryFd, name.constData(), 0);
    }
}

void writeReplacement(int directoryFd, const QString &directoryPath, const QString &targetName,
                      const QString &tempName, const QByteArray &content)
{
    const QByteArray nativeTarget = nativePath(targetName);
    const QByteArray nativeTemp = nativePath(tempName);
    // The temporary file's name means nothing to the player: failures name
    // the file it was to replace.
    const QString targetPath = pathIn(directoryPath, targetName);

    // The new file keeps the permissions and the owner of the one it
    // replaces. The target is looked at as it is: a link in its place (one
    // put there since the caller followed the links it trusts) is refused.
    mode_t mode = 0644;
    struct stat oldStat;
    const bool replacing =
        ::fstatat(directoryFd, nativeTarget.constData(), &oldStat, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing && S_ISLNK(oldStat.st_mode))
        throw FileError(QStringLiteral("replace"), targetPath,
                        QStringLiteral("it became a symbolic link while it was being rewritten; "
                                       "nothing was changed"),
                        ELOOP);
    const bool replacingFile = replacing && S_ISREG(oldStat.st_mode);
    if (replacingFile) {
        mode = oldStat.st_mode & 07777;
        checkWritable(directoryFd, nativeTarget, oldStat, targetPath);
    }

    // Created exclusively and without following a link: a name taken by
    // anything at all (a file of someone else's, a link) is a failure, and
    // what is there stays as it is.
    const int fd = ::openat(directoryFd, nativeTemp.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        fail(QStringLiteral("create the temporary file"), targetPath, errno);

    try {
        if (replacingFile)
            keepPermissions(directoryFd, nativeTarget, fd, oldStat, targetPath);
        writeAll(fd, targetPath, content);
        if (::fsync(fd) != 0)
            fail(QStringLiteral("sync"), targetPath, errno);
    } catch (...) {
        ::close(fd);
        ::unlinkat(directoryFd, nativeTemp.constData(), 0);
        throw;
    }
    // The descriptor is released even when close reports an error.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlinkat(directoryFd, nativeTemp.constData(), 0);
        fail(QStringLiteral("close"), targetPath, error);
    }
}

QString writeReplacementAs(int directoryFd, const QString &directoryPath, const QString &targetName,
                           const QString &stem, const QByteArray &content)
{
    // A name already taken (by chance, or by a file planted to guess it) is
    // never touched: another random name is tried.
    for (int attempt = 0;; ++attempt) {
        QString tempName = temporaryName(stem);
        try {
            writeReplacement(directoryFd, directoryPath, targetName, tempName, content);
            return tempName;
        } catch (const FileError &error) {
            if (error.errorNumber() != EEXIST || attempt >= MaxNameAttempts)
                throw;
        }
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
        fail(QStringLiteral("create the temporary file"), targetPath, errno);
    try {
        const QString targetName = fileNameOf(targetPath);
        const QString tempName =
            writeReplacementAs(directoryFd, directory, targetName, fileNameOf(tempPath), content);
        commitReplacement(directoryFd, directory, targetName, tempName);
    } catch (...) {
        ::close(directoryFd);
        throw;
    }
    ::close(directoryFd);
}

} // namespace uz
