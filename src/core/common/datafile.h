#pragma once

#include "core/common/fileerror.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <new>

class QFile;

namespace uz {

// How long a writer waits for another writer of the same directory before it
// gives up. A rewrite takes milliseconds; only a stuck writer holds longer.
inline constexpr std::chrono::milliseconds DirectoryLockWait{5000};

// The wait of this process's DirectoryLocks: DirectoryLockWait unless set
// otherwise (the tests that meet a held lock many times shorten it). Set
// from the thread that writes, while no lock waits.
void setDirectoryLockWait(std::chrono::milliseconds wait);
std::chrono::milliseconds directoryLockWait();

// "dir/name", the one way a data file's path is made.
QString dataFilePath(const QString &gameDirectory, const QString &fileName);

enum class IfMissing { Fail, ReturnFalse };

// Opens path for reading into file without ever blocking (a FIFO or a device
// in a data file's place would hang the program) and refuses anything that
// is not a regular file once links are followed. Every failure throws
// FileError(operation, path, reason), except a file that does not exist when
// ifMissing is ReturnFalse: false is returned, and file stays closed.
bool openDataFile(QFile &file, const QString &path, const QString &operation,
                  IfMissing ifMissing = IfMissing::Fail);
// The same for the file name in the directory open as directoryFd, never
// through a link at name; path names it in messages.
bool openDataFileAt(QFile &file, int directoryFd, const QString &name, const QString &path,
                    const QString &operation, IfMissing ifMissing = IfMissing::Fail);

// The file that path names once symbolic links are followed, for a writer to
// replace the link's target rather than the link. A dangling link gives its
// missing target; a path that is no link comes back as it is. Only links
// owned by this user or by root are followed: any other one (another
// account's, planted in a shared directory to turn the write into an
// overwrite of a file of its choice) is refused with a FileError (EACCES)
// that names it and says nothing was changed.
QString linkTarget(const QString &path);

// Creates the empty data file at path, with mode 0644 less the umask, unless
// something is there already (a file another process has just made is as
// good as one made here). A link is followed as linkTarget() does, and the
// file is then created exclusively at its target, never through a link.
// Throws FileError(operation, ...).
void createDataFile(const QString &path, const QString &operation);

// What a process does while a DirectoryLock waits for another holder: run
// between two tries, every few milliseconds. The game keeps its windows
// painted there; by default nothing is done. Set once at start-up, from the
// thread that writes.
void setLockWaitHandler(std::function<void()> handler);

// An exclusive flock on a directory, for one read-modify-write of the data
// files in it. It covers the temporary files of the directory too, whose
// names every list (or every score table) of the directory shares. The
// system releases it when the process ends, however it ends. Waits up to
// directoryLockWait() for another holder, running the lock wait handler
// meanwhile, then throws FileError (errno LockHeldError). The descriptor it
// holds is the directory's for the whole rewrite.
class DirectoryLock
{
public:
    explicit DirectoryLock(const QString &directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock &) = delete;
    DirectoryLock &operator=(const DirectoryLock &) = delete;

    int fd() const { return m_fd; }
    const QString &directory() const { return m_directory; }

private:
    QString m_directory;
    int m_fd = -1;
};

// Makes sure that the directory lock holds is the one its path names now,
// through no link but this user's and root's: a folder on the way swapped
// for a link between the look at the path and the open would otherwise
// send the rewrite elsewhere. Throws FileError; afterwards every step goes
// through the lock's descriptor, whatever happens to the path.
void confirmLockedDirectory(const DirectoryLock &lock);

// One read-modify-write of a data file: the link followed (linkTarget), the
// directory of the target opened, locked and confirmed
// (confirmLockedDirectory) for the life of the object, and the leftovers of
// this user's killed writers of the same temporary stem removed there
// (removeLeftoverTemporaryFiles). The caller reads the target through
// open() after construction and hands the new content to replace(), which
// writes a fresh temporaryName(tempStem) beside the target and renames it
// over; both go through the locked directory's descriptor.
class DataFileRewrite
{
public:
    DataFileRewrite(const QString &path, const QString &tempStem);

    const QString &target() const { return m_target; }
    // openDataFileAt of the target in the locked directory.
    bool open(QFile &file, const QString &operation, IfMissing ifMissing) const;
    void replace(const QByteArray &content) const;
    const DirectoryLock &lock() const { return m_lock; }

private:
    QString m_target;
    QString m_tempStem;
    DirectoryLock m_lock;
};

// Runs work and lets a FileError through; any other exception (running out
// of memory above all) comes out as a FileError of operation on path, so a
// caller that shows file errors sees every failure of the file work.
template<typename Work>
decltype(auto) asFileError(const QString &operation, const QString &path, Work &&work)
{
    try {
        return work();
    } catch (const FileError &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw FileError(operation, path, QStringLiteral("out of memory"));
    } catch (const std::exception &error) {
        throw FileError(operation, path, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace uz
