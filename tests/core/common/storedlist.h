#pragma once

#include "core/dictionary/codec.h"

#include <QByteArray>
#include <QStringList>

namespace uz::test {

// The bytes of a word list holding words, in their order: each word stored
// through the codec, each line ended by CR LF.
inline QByteArray stored(const QStringList &words)
{
    QByteArray bytes;
    for (const QString &word : words)
        bytes += encodedWord(word).toLatin1() + "\r\n";
    return bytes;
}

} // namespace uz::test
