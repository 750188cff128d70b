/*
 * Loads a sorted text of words once per language and answers membership by binary search in the
 * raw bytes, without a string per word. forLanguage() reads the resource and passes it to
 * fromBytes(), which checks every line and records where each word length starts and how many
 * lines it has. holds() trusts those checks: it computes line positions by arithmetic alone, so
 * loosening a check there breaks the search.
 */
#include "core/dictionary/wordset.h"

#include "core/common/fileerror.h"
#include "core/dictionary/codec.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <optional>

namespace uz {

namespace {

constexpr int ShortestWord = 5;
constexpr int LongestWord = 7;

FileError badLine(const QString &path, qsizetype number, const QString &why)
{
    return FileError(QStringLiteral("read the valid words"), path,
                     QStringLiteral("line %1 %2").arg(number).arg(why));
}

} // namespace

QString WordSet::resourcePath(Language language)
{
    return language == Language::English ? QStringLiteral(":/words/en.txt")
                                         : QStringLiteral(":/words/fr.txt");
}

const WordSet &WordSet::forLanguage(Language language)
{
    static std::array<std::optional<WordSet>, 2> sets;
    std::optional<WordSet> &set = sets[language == Language::English ? 1 : 0];
    // The slot is assigned only once fromBytes() has returned, so a throw leaves it empty. A
    // filled slot is never reassigned, which keeps the returned reference valid.
    if (!set) {
        const QString path = resourcePath(language);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw FileError(QStringLiteral("open the valid words"), path, file.errorString());
        set = fromBytes(file.readAll(), path);
    }
    return *set;
}

WordSet WordSet::fromBytes(QByteArray bytes, const QString &path)
{
    WordSet set;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype offset = 0;
    qsizetype number = 0;
    int length = ShortestWord;
    const char *previous = nullptr;
    int previousLength = 0;
    // Empty input skips the loop and gives a set without words, not an error.
    while (offset < size) {
        ++number;
        const char *end =
            static_cast<const char *>(std::memchr(data + offset, '\n', size_t(size - offset)));
        if (!end)
            throw badLine(path, number, QStringLiteral("does not end in LF"));
        // Capped at 8, one more than the longest word, so that a huge line still fits an int and
        // still fails the next test.
        const int lineLength = int(std::min<qsizetype>(end - (data + offset), LongestWord + 1));
        if (lineLength < ShortestWord || lineLength > LongestWord)
            throw badLine(path, number, QStringLiteral("is not a word of 5 to 7 letters"));
        if (!allCapitals(data + offset, end - (data + offset)))
            throw badLine(path, number, QStringLiteral("holds a character other than A to Z"));
        // Lengths may only grow, which keeps the lines of one length in a single block.
        if (lineLength < length)
            throw badLine(path, number, QStringLiteral("is shorter than the words before it"));
        if (lineLength > length) {
            length = lineLength;
            // Alphabetical order starts afresh with each length: ABACUS may follow ZONES.
            previous = nullptr;
        }
        Section &section = set.m_sections[size_t(length - ShortestWord)];
        if (section.count == 0)
            section.start = offset;
        // Equality is refused as well as descent, so a repeated word is an error.
        if (previous && previousLength == lineLength
            && std::memcmp(previous, data + offset, size_t(lineLength)) >= 0)
            throw badLine(path, number, QStringLiteral("is not after the word before it"));
        previous = data + offset;
        previousLength = lineLength;
        ++section.count;
        offset += lineLength + 1;
    }
    // Moved only now, as data and previous point into bytes until here; sections hold offsets,
    // which stay right after the move.
    set.m_bytes = std::move(bytes);
    return set;
}

bool WordSet::holds(QStringView word) const
{
    const qsizetype length = word.size();
    if (length < ShortestWord || length > LongestWord)
        return false;
    char key[LongestWord];
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = word[i].unicode();
        if (!isCapital(c))
            return false;
        key[i] = char(c);
    }
    const Section &section = m_sections[size_t(length - ShortestWord)];
    const char *lines = m_bytes.constData() + section.start;
    const qsizetype stride = length + 1;
    // The lines of one length all have the same size: a binary search over
    // them in place.
    qsizetype low = 0;
    // The search range excludes high, so a length without words ends at once with false.
    qsizetype high = section.count;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const int order = std::memcmp(lines + middle * stride, key, size_t(length));
        if (order == 0)
            return true;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

qsizetype WordSet::count(int wordLength) const
{
    // Tested before the subtraction, since a shorter length would become a huge index once cast to
    // size_t.
    if (wordLength < ShortestWord || wordLength > LongestWord)
        return 0;
    return m_sections[size_t(wordLength - ShortestWord)].count;
}

} // namespace uz
