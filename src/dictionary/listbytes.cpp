#include "dictionary/listbytes.h"

#include "dictionary/codec.h"

#include <QtEndian>

#include <cstring>

namespace uz {

namespace {

constexpr char EndOfFileByte = 0x1A;

char cipherOf(char plain)
{
    return LetterTable[plain - 'A'];
}

// A proposal as the scan compares it with the lines, in cipher letters: the
// decoded words are cipher capitals turned into plain ones one for one, so a
// word equals the proposal exactly when its cipher capitals equal the
// proposal enciphered, and initials compare the same way.
struct ScanTarget
{
    // The proposal can equal a decoded word: at most 7 capitals A to Z.
    bool comparable = true;
    qsizetype length = 0;
    char cipher[MaxCodedLength] = {};
    // The initial: 0 for an empty proposal (an empty word has none), the
    // cipher capital, or -1 for a character no decoded word begins with.
    int initial = 0;

    explicit ScanTarget(const QString &proposal)
    {
        length = proposal.size();
        comparable = length <= MaxCodedLength;
        for (qsizetype k = 0; comparable && k < length; ++k) {
            const char16_t c = proposal.at(k).unicode();
            comparable = c >= u'A' && c <= u'Z';
            if (comparable)
                cipher[k] = cipherOf(char(c));
        }
        if (!proposal.isEmpty()) {
            const char16_t first = proposal.front().unicode();
            initial = first >= u'A' && first <= u'Z' ? int(uchar(cipherOf(char(first)))) : -1;
        }
    }
};

// True when the plain word is less than the line's decoded word, both of
// length letters (the line all cipher capitals).
bool lessThanLine(const char *plainWord, const char *line, qsizetype length)
{
    const char *plain = plainLetters();
    for (qsizetype k = 0; k < length; ++k) {
        const char other = plain[line[k] - 'A'];
        if (plainWord[k] != other)
            return plainWord[k] < other;
    }
    return false;
}

// Where the list's lines end: at its first 0x1A, else at its end.
const char *endOfList(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return bytes.data();
    const void *stop = std::memchr(bytes.data(), EndOfFileByte, size_t(bytes.size()));
    return stop ? static_cast<const char *>(stop) : bytes.data() + bytes.size();
}

// The common line of a list: length cipher capitals, then CR LF. Tested eight
// bytes at a time: the line's bytes as one little-endian 64-bit word (and the
// LF of a 7-letter line as the ninth byte).
class StoredLineShape
{
public:
    explicit StoredLineShape(qsizetype length)
        : m_length(length),
          m_letterMask(length >= 8 ? ~quint64(0) : (quint64(1) << (8 * length)) - 1),
          m_endingMask(length >= 7 ? 0 : quint64(0xFFFF) << (8 * length)),
          m_ending(length >= 7 ? 0 : quint64(0x0A0D) << (8 * length))
    {
    }

    // From text, steps over the lines that end where a line of this length
    // ends and begin with a capital other than avoid; returns where the
    // first other line starts (or text).
    const char *skipLinesNotBeginningWith(const char *text, const char *end, char avoid) const
    {
        while (canLoad(text, end)) {
            const quint64 word = load(text);
            const char first = text[0];
            if (!endsLine(text, word) || !isCapital(first) || first == avoid)
                break;
            text += lineSize();
        }
        return text;
    }

    // From text, steps over the lines that end where a line of this length
    // ends, begin with initial and have other letters than letters; returns
    // where the first other line starts (or text).
    const char *skipLinesOtherThan(const char *text, const char *end, char initial, quint64 letters) const
    {
        while (canLoad(text, end)) {
            const quint64 word = load(text);
            if (!endsLine(text, word) || text[0] != initial || this->letters(word) == letters)
                break;
            text += lineSize();
        }
        return text;
    }

    qsizetype lineSize() const { return m_length + 2; }

    // The first eight bytes at text, which must lie before end.
    static bool canLoad(const char *text, const char *end) { return end - text >= 9; }
    static quint64 load(const char *text) { return qFromLittleEndian<quint64>(text); }

    // The letters of the line starting with word, zero-filled.
    quint64 letters(quint64 word) const { return word & m_letterMask; }

    // length capitals A to Z then CR LF; text must allow canLoad.
    bool isStoredLine(const char *text, quint64 word) const
    {
        return (capitalBits(word) & highBits(m_letterMask)) == highBits(m_letterMask) && endsLine(text, word);
    }

    // length bytes without CR then CR LF: where the line ends, whatever its
    // letters; text must allow canLoad.
    bool endsLine(const char *text, quint64 word) const
    {
        if (m_length == 7)
            return (word >> 56) == '\r' && text[8] == '\n' && !hasCarriageReturn(word);
        return (word & m_endingMask) == m_ending && !hasCarriageReturn(word);
    }

private:
    static constexpr quint64 Ones = 0x0101010101010101ull;
    // A CR among the letters (exact: the bytes past them are made nonzero).
    bool hasCarriageReturn(quint64 word) const
    {
        const quint64 v = (word ^ (Ones * '\r')) | ~m_letterMask;
        return ((v - Ones) & ~v & (Ones * 0x80)) != 0;
    }
    static quint64 highBits(quint64 mask) { return mask & (Ones * 0x80); }
    // The high bit of every byte from 'A' to 'Z'.
    static quint64 capitalBits(quint64 word)
    {
        const quint64 low = word & (Ones * 0x7F);
        const quint64 atLeastA = low + Ones * (0x80 - 'A');
        const quint64 aboveZ = low + Ones * (0x7F - 'Z');
        return atLeastA & ~aboveZ & ~word & (Ones * 0x80);
    }

    qsizetype m_length;
    quint64 m_letterMask;
    quint64 m_endingMask;
    quint64 m_ending;
};

} // namespace

ListLines::ListLines(QByteArrayView bytes) : m_position(bytes.data()), m_end(endOfList(bytes))
{
}

bool ListLines::next(QByteArrayView &line)
{
    if (m_position >= m_end)
        return false;
    const char *end = m_position;
    while (end < m_end && *end != '\r')
        ++end;
    line = QByteArrayView(m_position, end - m_position);
    if (end < m_end) {
        ++end; // the CR
        if (end < m_end && *end == '\n')
            ++end;
    }
    m_position = end;
    return true;
}

namespace {

// The look-up's state from line to line.
class LookUpScan
{
public:
    enum Outcome { GoOn, Found, Passed };

    explicit LookUpScan(const QString &proposal) : m_target(proposal)
    {
        char letters[8] = {};
        std::memcpy(letters, m_target.cipher, size_t(m_target.length <= 7 ? m_target.length : 0));
        m_targetLetters = StoredLineShape::load(letters);
    }

    const ScanTarget &target() const { return m_target; }

    // True while no line of the proposal's initial has been passed through:
    // the word decoded last does not begin with it.
    bool beforeBlock() const { return m_previousInitial != m_target.initial; }

    quint64 targetLetters() const { return m_targetLetters; }

    // Lines stepped over that neither hold the proposal nor end its block;
    // the last one's word began with initial and was length letters long.
    void passedLines(int initial, qsizetype length)
    {
        m_decodedLength = length;
        m_previousInitial = initial;
    }

    // A line of the common shape, its letters as one word.
    Outcome storedLine(char initial, quint64 letters, qsizetype length)
    {
        m_decodedLength = length;
        if (m_target.comparable && length == m_target.length && letters == m_targetLetters)
            return Found;
        return passInitial(int(uchar(initial)));
    }

    // Any line.
    Outcome line(QByteArrayView line)
    {
        qsizetype length = line.size();
        if (length < 5 || length > MaxCodedLength) {
            // The word decoded last stays: it equals the proposal only while
            // it is the empty word and the proposal is empty.
            return m_decodedLength == 0 && m_target.comparable && m_target.length == 0 ? Found : GoOn;
        }
        char capitals[MaxCodedLength];
        qsizetype kept = 0;
        for (qsizetype k = 0; k < length; ++k) {
            if (isCapital(line[k]))
                capitals[kept++] = line[k];
        }
        m_decodedLength = kept;
        if (m_target.comparable && kept == m_target.length
            && std::memcmp(capitals, m_target.cipher, size_t(kept)) == 0)
            return Found;
        return passInitial(kept > 0 ? int(uchar(capitals[0])) : 0);
    }

private:
    Outcome passInitial(int initial)
    {
        // The block of the proposal's initial has been passed.
        if (m_previousInitial == m_target.initial && initial != m_target.initial)
            return Passed;
        m_previousInitial = initial;
        return GoOn;
    }

    ScanTarget m_target;
    quint64 m_targetLetters = 0;
    // The initial of the word decoded last (0: none yet, or the empty word)
    // and its length.
    int m_previousInitial = 0;
    qsizetype m_decodedLength = 0;
};

// The length of the first line when it is 5 to 7, else 0: the length of the
// common shape a list's lines are tried against.
qsizetype firstLineLength(QByteArrayView bytes)
{
    ListLines lines(bytes);
    QByteArrayView line;
    if (!lines.next(line) || line.size() < 5 || line.size() > MaxCodedLength)
        return 0;
    return line.size();
}

} // namespace

ListLookUp listHoldsWord(QByteArrayView bytes, const QString &proposal)
{
    LookUpScan scan(proposal);
    const qsizetype length = firstLineLength(bytes);
    const StoredLineShape shape(length);
    const int initial = scan.target().initial;
    ListLines lines(bytes);
    QByteArrayView line;
    qsizetype number = 0; // of the line read last
    auto ended = [](LookUpScan::Outcome outcome) { return ListLookUp{outcome == LookUpScan::Found, 0}; };
    for (;;) {
        const char *text = lines.position();
        if (length > 0 && StoredLineShape::canLoad(text, lines.end())) {
            // Runs of lines of the common length that cannot end the scan:
            // before the proposal's block, lines beginning with another
            // capital (they only set the initial before); inside it, lines
            // of the proposal's length beginning with its initial and
            // holding other letters (fewer capitals would make a shorter
            // word).
            const char *after = text;
            if (scan.beforeBlock() && initial > 0)
                after = shape.skipLinesNotBeginningWith(text, lines.end(), char(initial));
            else if (!scan.beforeBlock() && scan.target().comparable && scan.target().length == length)
                after = shape.skipLinesOtherThan(text, lines.end(), char(initial), scan.targetLetters());
            if (after != text) {
                scan.passedLines(int(uchar(after[-shape.lineSize()])), length);
                number += (after - text) / shape.lineSize();
                lines.skip(after - text);
                continue;
            }
            const quint64 word = StoredLineShape::load(text);
            if (shape.isStoredLine(text, word)) {
                ++number;
                lines.skip(shape.lineSize());
                const LookUpScan::Outcome outcome = scan.storedLine(text[0], shape.letters(word), length);
                if (outcome != LookUpScan::GoOn)
                    return ended(outcome);
                continue;
            }
        }
        if (!lines.next(line))
            return ListLookUp{};
        ++number;
        if (line.size() > MaxCodedLength)
            return ListLookUp{false, number};
        const LookUpScan::Outcome outcome = scan.line(line);
        if (outcome != LookUpScan::GoOn)
            return ended(outcome);
    }
}

ListLine listLine(QByteArrayView bytes, qint64 number)
{
    const qsizetype length = firstLineLength(bytes);
    const StoredLineShape shape(length);
    ListLines lines(bytes);
    QByteArrayView line;
    for (qint64 n = 1; n <= number; ++n) {
        const char *text = lines.position();
        if (n < number && length > 0 && StoredLineShape::canLoad(text, lines.end())
            && shape.endsLine(text, StoredLineShape::load(text))) {
            lines.skip(shape.lineSize());
            continue;
        }
        if (!lines.next(line))
            return ListLine{};
        if (line.size() > MaxCodedLength)
            return ListLine{{}, qsizetype(n)};
    }
    return ListLine{line, 0};
}

namespace {

// The check of every line that a rewrite makes, and what it needs: the
// first line for which atPlace is true (its text and index), and whether
// the bytes already are the lines each followed by CR LF and nothing else.
struct StoredLines
{
    ListRewrite result;
    const char *place = nullptr;
    qsizetype placeIndex = -1;
    bool canonical = false;
};

template <typename AtPlace>
StoredLines checkStoredLines(QByteArrayView bytes, int length, AtPlace atPlace)
{
    StoredLines checked;
    ListRewrite &result = checked.result;
    const char *const begin = bytes.data();
    const char *const listEnd = endOfList(bytes);
    bool canonical = listEnd == begin + bytes.size();
    const StoredLineShape shape(length);
    qsizetype count = 0;
    ListLines lines(bytes);
    QByteArrayView line;
    for (;;) {
        const char *text = lines.position();
        if (StoredLineShape::canLoad(text, lines.end()) && shape.isStoredLine(text, StoredLineShape::load(text))) {
            lines.skip(shape.lineSize());
        } else if (lines.next(line)) {
            if (line.size() != length || !allCapitals(line.data(), length)) {
                result.badLine = count + 1;
                result.badLineTooLong = line.size() > MaxCodedLength;
                return checked;
            }
            // Ended by CR LF, not by a lone CR or the end of the list.
            canonical = canonical && lines.position() == text + length + 2 && text[length + 1] == '\n';
        } else {
            break;
        }
        ++count;
        if (!checked.place && atPlace(text)) {
            checked.place = text;
            checked.placeIndex = count - 1;
        }
    }
    // Reading stopped on a 0x1A: the bytes after it would be lost.
    const qsizetype stop = listEnd - begin;
    if (stop + 1 < bytes.size()) {
        result.strayEndByte = stop;
        return checked;
    }
    result.lineCount = count;
    checked.canonical = canonical;
    return checked;
}

// Every line of the list each followed by CR LF, the line at index skip left
// out and newLine put before the line at index insertAt (at the end for -1).
QByteArray rebuiltList(QByteArrayView bytes, qsizetype skip, qsizetype insertAt, QByteArrayView newLine,
                       qsizetype reserve)
{
    QByteArray content;
    content.reserve(reserve);
    ListLines lines(bytes);
    QByteArrayView line;
    for (qsizetype n = 0; lines.next(line); ++n) {
        if (n == insertAt)
            content.append(newLine).append("\r\n", 2);
        if (n != skip)
            content.append(line).append("\r\n", 2);
    }
    if (!newLine.isEmpty() && insertAt < 0)
        content.append(newLine).append("\r\n", 2);
    return content;
}

struct CodedWord
{
    char plain[MaxCodedLength] = {};
    char cipher[MaxCodedLength] = {};
    CodedWord(const QString &word, int length)
    {
        for (int k = 0; k < length; ++k) {
            plain[k] = char(word.at(k).unicode());
            cipher[k] = cipherOf(plain[k]);
        }
    }
};

} // namespace

ListRewrite listWithWord(QByteArrayView bytes, const QString &word, int length)
{
    const CodedWord coded(word, length);
    StoredLines checked =
        checkStoredLines(bytes, length, [&](const char *line) { return lessThanLine(coded.plain, line, length); });
    ListRewrite &result = checked.result;
    if (result.badLine > 0 || result.strayEndByte >= 0)
        return result;
    result.changed = true;
    ++result.lineCount;
    const QByteArrayView newLine(coded.cipher, length);
    const qsizetype size = result.lineCount * (length + 2);
    if (!checked.canonical) {
        result.content = rebuiltList(bytes, -1, checked.placeIndex, newLine, size);
        return result;
    }
    // Splice: the bytes before the place, the new line, the rest.
    const qsizetype offset = checked.place ? checked.place - bytes.data() : bytes.size();
    result.content.reserve(size);
    result.content.append(bytes.first(offset)).append(newLine).append("\r\n", 2).append(bytes.sliced(offset));
    return result;
}

ListRewrite listWithoutWord(QByteArrayView bytes, const QString &word, int length)
{
    const CodedWord coded(word, length);
    // A stored line holds the word exactly when it is the word enciphered.
    StoredLines checked = checkStoredLines(
        bytes, length, [&](const char *line) { return std::memcmp(line, coded.cipher, size_t(length)) == 0; });
    ListRewrite &result = checked.result;
    if (result.badLine > 0 || result.strayEndByte >= 0 || !checked.place)
        return result;
    result.changed = true;
    --result.lineCount;
    const qsizetype size = result.lineCount * (length + 2);
    if (!checked.canonical) {
        result.content = rebuiltList(bytes, checked.placeIndex, -1, {}, size);
        return result;
    }
    // Splice: the bytes before the line, the bytes after it.
    const qsizetype offset = checked.place - bytes.data();
    result.content.reserve(size);
    result.content.append(bytes.first(offset)).append(bytes.sliced(offset + length + 2));
    return result;
}

} // namespace uz
