#pragma once

// Shared by the fuzz targets: a checked invariant that stops the run with a
// readable message, and one scratch game directory per process.

#include "core/dictionary/codec.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#define UZ_FUZZ_CHECK(cond)                                                                        \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond);      \
            std::abort();                                                                          \
        }                                                                                          \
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

// The lines of a word list as its format defines them, byte by byte: a line
// runs up to the next CR, a LF right after the CR belongs to the ending, a
// byte 0x1A ends the file.
inline QStringList expectedListLines(const QByteArray &bytes)
{
    constexpr char cr = '\r', lf = '\n', end = '\x1a';
    QStringList lines;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n && bytes[i] != end) {
        qsizetype j = i;
        while (j < n && bytes[j] != cr && bytes[j] != end)
            ++j;
        lines.append(QString::fromLatin1(bytes.mid(i, j - i)));
        if (j == n || bytes[j] == end)
            break;
        i = j + 1;
        if (i < n && bytes[i] == lf)
            ++i;
    }
    return lines;
}

// The number (from 1) of the first line longer than any word, on which every
// reader stops with an error; 0 when there is none.
inline qsizetype firstLongLine(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).size() > 7)
            return i + 1;
    }
    return 0;
}

// Whether reading stops on a byte 0x1A that has more bytes after it.
inline bool hasStrayEndByte(const QByteArray &bytes)
{
    constexpr char cr = '\r', lf = '\n', end = '\x1a';
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n && bytes[i] != end) {
        while (i < n && bytes[i] != cr && bytes[i] != end)
            ++i;
        if (i < n && bytes[i] == cr) {
            ++i;
            if (i < n && bytes[i] == lf)
                ++i;
        }
    }
    return i < n - 1;
}

enum class LookUp { Found, Unknown, Fails };

// What the look-up of proposal gives in a list of these lines: the scan
// decodes line after line (a line that does not decode keeps the word
// before), and stops on the proposal or on the first word after the block of
// its initial; reaching a line longer than any word fails.
inline LookUp expectedLookUp(const QStringList &lines, const QString &proposal)
{
    const QChar initial = proposal.isEmpty() ? QChar() : proposal.front();
    QString decoded;
    QChar previous;
    for (const QString &line : lines) {
        if (line.size() > 7)
            return LookUp::Fails;
        uz::decodeWord(line, decoded);
        const QChar first = decoded.isEmpty() ? QChar() : decoded.front();
        if (decoded == proposal)
            return LookUp::Found;
        if (previous == initial && first != initial)
            return LookUp::Unknown;
        previous = first;
    }
    return LookUp::Unknown;
}

} // namespace uz::fuzz
