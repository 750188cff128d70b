#pragma once

// Helpers of the list-tool and data-tool tests: whole-file reads and writes,
// and a synthetic dictionary that fills every list of a language.

#include "core/dictionary/wordlists.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace uz::test {

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size() && file.flush();
}

// perList plain words for every list of language: words of the list's length
// whose initials cycle through its range, the other letters counting in base
// 26 from "AA...". Twenty words a list give every list at least 128 bytes.
inline QStringList syntheticWords(Language language, int perList)
{
    QStringList words;
    for (const WordListFile &list : wordListFiles()) {
        if (list.language != language)
            continue;
        const int initials = list.lastInitial - list.firstInitial + 1;
        for (int i = 0; i < perList; ++i) {
            QString word(list.wordLength, QLatin1Char('A'));
            word[0] = QLatin1Char(char(list.firstInitial + i % initials));
            for (int n = i / initials, k = list.wordLength - 1; n > 0 && k > 0; n /= 26, --k)
                word[k] = QLatin1Char(char('A' + n % 26));
            words.append(word);
        }
    }
    return words;
}

} // namespace uz::test
