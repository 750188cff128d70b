#pragma once

// Ways to make a write run out of room, for the tests of the rewrites.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace uz::test {

// A tmpfs of a few pages mounted on a directory for the life of the object.
// Needs root; mounted() tells whether it worked and why not.
class TinyTmpfs
{
public:
    explicit TinyTmpfs(const QString &directory, const char *size = "64k")
        : m_directory(directory)
    {
        if (::geteuid() != 0) {
            m_reason = QStringLiteral("mounting a tmpfs needs root");
            return;
        }
        QDir().mkpath(directory);
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", 0,
                    options.constData())
            != 0) {
            m_reason = QStringLiteral("mount of a tmpfs failed: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~TinyTmpfs()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_directory).constData(), MNT_DETACH);
    }
    TinyTmpfs(const TinyTmpfs &) = delete;
    TinyTmpfs &operator=(const TinyTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &reason() const { return m_reason; }

    // Fills the file system with fillerName, then frees room bytes of it, so
    // that the next large write stores only part of its data.
    bool fill(const QString &fillerName, qint64 room) const
    {
        QFile filler(m_directory + QLatin1Char('/') + fillerName);
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
        filler.close();
        return filler.resize(std::max<qint64>(0, filler.size() - room));
    }

private:
    QString m_directory;
    QString m_reason;
    bool m_mounted = false;
};

// Limits the size of any file this process writes (RLIMIT_FSIZE) for the life
// of the object: a write across the limit stores only what fits, the next one
// fails with EFBIG. Works without root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace uz::test
