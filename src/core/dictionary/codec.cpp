#include "core/dictionary/codec.h"

namespace uz {

// Plain letter 'A' + i is stored as LetterTable[i]. The installed lists are
// written with this table: changing it makes every list unreadable.
const char LetterTable[27] = "WVSTOBZUEAYFLJDKPNQHCIGRMX";

namespace {

bool isConvertibleLength(qsizetype length)
{
    return length >= 5 && length <= 7;
}

// The inverse of LetterTable, built once.
struct PlainTable
{
    char plain[26];
    PlainTable()
    {
        for (int i = 0; i < 26; ++i)
            plain[LetterTable[i] - 'A'] = char('A' + i);
    }
};

const PlainTable &plainTable()
{
    static const PlainTable table;
    return table;
}

} // namespace

bool encodeWord(const QString &word, QString &result)
{
    if (!isConvertibleLength(word.size()))
        return false;
    QString stored;
    stored.reserve(word.size());
    for (QChar c : word) {
        // Only a..z are upper-cased; accented letters stay as they are and
        // are then dropped.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
        if (isCapital(c.unicode()))
            stored += QLatin1Char(LetterTable[c.unicode() - 'A']);
    }
    result = stored;
    return true;
}

bool decodeWord(const QString &line, QString &result)
{
    if (!isConvertibleLength(line.size()))
        return false;
    const PlainTable &table = plainTable();
    char plain[7];
    qsizetype length = 0;
    for (QChar c : line) {
        if (isCapital(c.unicode()))
            plain[length++] = table.plain[c.unicode() - 'A'];
    }
    result.resize(length);
    for (qsizetype k = 0; k < length; ++k)
        result[k] = QLatin1Char(plain[k]);
    return true;
}

const char *plainLetters()
{
    return plainTable().plain;
}

QString encodedWord(const QString &word)
{
    QString result;
    encodeWord(word, result);
    return result;
}

QString decodedWord(const QString &line)
{
    QString result;
    decodeWord(line, result);
    return result;
}

bool isStorableWord(const QString &text)
{
    if (!isConvertibleLength(text.size()))
        return false;
    return allCapitals(text.utf16(), text.size());
}

} // namespace uz
