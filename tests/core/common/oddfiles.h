#pragma once

// Files of the kinds that damage and odd set-ups put in a data file's place:
// a FIFO (with a watchdog, so that a reader that blocks on it fails instead
// of hanging the test), a huge sparse file, and a hold on a directory's lock;
// and the temporary files that rewrites leave behind.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace uz::test {

// The entries of any type in the directory of stemPath named as its
// temporary files are ("<stem>.<random>"): none is left once a rewrite is
// over, whether it succeeded or not.
inline QStringList temporaryFilesOf(const QString &stemPath)
{
    const QFileInfo stem(stemPath);
    return QDir(stem.path())
        .entryList({stem.fileName() + QStringLiteral(".*")},
                   QDir::AllEntries | QDir::System | QDir::Hidden);
}

// A FIFO at path for the life of the object. A reader that opens it and
// blocks (waiting for a writer) is released after patience: the watchdog
// opens the write end and closes it at once, so the reader sees an empty
// file, and unblocked() counts it.
class WatchedFifo
{
public:
    explicit WatchedFifo(const QString &path,
                         std::chrono::milliseconds patience = std::chrono::milliseconds(2000))
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0644) == 0;
        if (!m_made)
            return;
        m_watchdog = std::thread([this, patience] {
            const auto start = std::chrono::steady_clock::now();
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (std::chrono::steady_clock::now() - start < patience)
                    continue;
                // Succeeds only while a reader has the FIFO open.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    ++m_unblocked;
                }
            }
        });
    }
    ~WatchedFifo()
    {
        m_stop = true;
        if (m_watchdog.joinable())
            m_watchdog.join();
    }
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool made() const { return m_made; }
    // Readers that blocked on the FIFO and had to be released.
    int unblocked() const { return m_unblocked; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_unblocked{0};
    std::thread m_watchdog;
};

// A file of size bytes that takes no room: zeros, no line end anywhere.
inline bool makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

// The descriptors of this process open on directory: a writer waiting for
// the lock a DirectoryLockHolder holds makes them two.
inline int descriptorsOn(const QString &directory)
{
    const QString target = QFileInfo(directory).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString &name :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(name)).symLinkTarget() == target)
            ++count;
    }
    return count;
}

// Holds the exclusive lock of a directory, as another writer in the middle
// of a rewrite does, until release() or the end of the object.
class DirectoryLockHolder
{
public:
    explicit DirectoryLockHolder(const QString &directory)
        : m_fd(::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~DirectoryLockHolder() { release(); }
    DirectoryLockHolder(const DirectoryLockHolder &) = delete;
    DirectoryLockHolder &operator=(const DirectoryLockHolder &) = delete;

    bool held() const { return m_held; }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_held = false;
    }

private:
    int m_fd = -1;
    bool m_held = false;
};

} // namespace uz::test
