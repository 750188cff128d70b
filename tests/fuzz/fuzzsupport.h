#pragma once

// Shared by the fuzz targets: a checked invariant that stops the run with a
// readable message, and one scratch game directory per process.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#define UZ_FUZZ_CHECK(cond)                                                                   \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

namespace uz::fuzz {

// A game directory that lives as long as the process (QDir::tempPath, so
// TMPDIR can point it at a tmpfs and keep syncs cheap).
inline const QString &gameDirectory()
{
    static QTemporaryDir dir;
    UZ_FUZZ_CHECK(dir.isValid());
    static const QString path = dir.path();
    return path;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    UZ_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    UZ_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    UZ_FUZZ_CHECK(file.write(bytes) == bytes.size());
    file.close();
    UZ_FUZZ_CHECK(file.error() == QFileDevice::NoError);
}

} // namespace uz::fuzz
