#include "core/dictionary/listbytes.h"

#include "core/dictionary/codec.h"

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

// The common line of a list: length cipher capitals A to Z, then CR LF. Such
// a line is what ListLines reads as a line of length capitals (a capital is
// neither a CR nor a 0x1A), so the scans step over it without the reader;
// every other line goes through the reader.
class StoredLine
{
public:
    // length 0: no line is taken for a stored one (all eight bytes would be
    // capitals and the first a CR).
    explicit StoredLine(qsizetype length)
        : m_length(length)
        , m_capitalMask(length > 0 ? HighBits & ((quint64(1) << (8 * length)) - 1) : HighBits)
    {
        Q_ASSERT(length == 0 || (length >= 5 && length <= MaxCodedLength));
    }

    qsizetype length() const { return m_length; }
    qsizetype size() const { return m_length + 2; }

    // Whether the bytes at text, before end, start with a stored line.
    bool at(const char *text, const char *end) const
    {
        Q_ASSERT(text <= end);
        // The eight bytes loaded and the LF lie before end.
        if (end - text < 9)
            return false;
        // The CR LF after the letters as one number, the line's eight first
        // bytes as another: its capitals, then what follows them.
        return qFromLittleEndian<quint16>(text + m_length) == CrLf
            && (capitalBits(load(text)) & m_capitalMask) == m_capitalMask;
    }

    // The letters of a stored line at text, as one number (zero-filled), to
    // compare with another's.
    quint64 letters(const char *text) const
    {
        Q_ASSERT(m_length > 0);
        return load(text) & (m_capitalMask >> 7) * 0xFF;
    }

private:
    static constexpr quint64 Ones = 0x0101010101010101ull;
    static constexpr quint64 HighBits = Ones * 0x80;
    static constexpr quint16 CrLf = 0x0A0D;

    static quint64 load(const char *text) { return qFromLittleEndian<quint64>(text); }

    // The high bit of every byte from 'A' to 'Z', the others clear: the
    // usual in-range test on the bytes of a word. With the high bit of each
    // byte cleared first, adding 0x80 - 'A' sets it exactly in the bytes at
    // least 'A', adding 0x7F - 'Z' exactly in those above 'Z', and no sum
    // carries into the next byte; bytes with their own high bit set are
    // taken out at the end. (tst_dictionary's everyByteInEveryPlace checks
    // it against the format's definition.)
    static quint64 capitalBits(quint64 word)
    {
        const quint64 low = word & ~HighBits;
        const quint64 atLeastA = low + Ones * (0x80 - 'A');
        const quint64 aboveZ = low + Ones * (0x7F - 'Z');
        return atLeastA & ~aboveZ & ~word & HighBits;
    }

    qsizetype m_length;
    // The high bits of the line's letters.
    quint64 m_capitalMask;
};

} // namespace

ListLines::ListLines(QByteArrayView bytes)
    : m_position(bytes.data())
    , m_end(endOfList(bytes))
{
}

bool ListLines::next(QByteArrayView &line)
{
    Q_ASSERT(m_position <= m_end);
    if (m_position == m_end)
        return false;
    const auto *cr =
        static_cast<const char *>(std::memchr(m_position, '\r', size_t(m_end - m_position)));
    const char *end = cr ? cr : m_end;
    line = QByteArrayView(m_position, end - m_position);
    if (cr) {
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

    explicit LookUpScan(const QString &proposal)
        : m_target(proposal)
    {
        char letters[8] = {};
        Q_ASSERT(!m_target.comparable || m_target.length <= MaxCodedLength);
        if (m_target.comparable)
            std::memcpy(letters, m_target.cipher, size_t(m_target.length));
        m_targetLetters = qFromLittleEndian<quint64>(letters);
    }

    // The stored lines from text on, up to the first other line or the end
    // of the scan; text moves past the lines taken.
    Outcome storedLines(const StoredLine &shape, const char *&text, const char *end)
    {
        // Locals, which the loads of the list's bytes (chars, which may alias
        // anything) do not make the compiler read again on every line.
        const StoredLine stored = shape;
        const bool canMatch = m_target.comparable && m_target.length == stored.length();
        const quint64 target = m_targetLetters;
        const int targetInitial = m_target.initial;
        int previous = m_previousInitial;
        const char *line = text;
        Outcome outcome = GoOn;
        while (stored.at(line, end)) {
            const int initial = uchar(line[0]);
            if (initial != targetInitial) {
                // The block of the proposal's initial has been passed.
                if (previous == targetInitial) {
                    outcome = Passed;
                    line += stored.size();
                    break;
                }
                // Before the block only the last line's initial counts.
                do {
                    previous = uchar(line[0]);
                    line += stored.size();
                } while (stored.at(line, end) && uchar(line[0]) != targetInitial);
                continue;
            }
            // A word that equals the proposal begins with its initial.
            const quint64 letters = stored.letters(line);
            line += stored.size();
            previous = initial;
            if (canMatch && letters == target) {
                outcome = Found;
                break;
            }
        }
        if (line != text)
            m_decodedLength = stored.length();
        m_previousInitial = previous;
        text = line;
        return outcome;
    }

    // Any line.
    Outcome line(QByteArrayView line)
    {
        qsizetype length = line.size();
        if (length < 5 || length > MaxCodedLength) {
            // The word decoded last stays: it equals the proposal only while
            // it is the empty word and the proposal is empty.
            return m_decodedLength == 0 && m_target.comparable && m_target.length == 0 ? Found
                                                                                       : GoOn;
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
    const StoredLine stored(firstLineLength(bytes));
    ListLines lines(bytes);
    QByteArrayView line;
    qsizetype number = 0; // of the line read last
    LookUpScan::Outcome outcome = LookUpScan::GoOn;
    while (outcome == LookUpScan::GoOn) {
        const char *text = lines.position();
        if (stored.at(text, lines.end())) {
            const char *after = text;
            outcome = scan.storedLines(stored, after, lines.end());
            number += (after - text) / stored.size();
            lines.skip(after - text);
            continue;
        }
        if (!lines.next(line))
            return ListLookUp{};
        ++number;
        if (line.size() > MaxCodedLength)
            return ListLookUp{false, number};
        outcome = scan.line(line);
    }
    return ListLookUp{outcome == LookUpScan::Found, 0};
}

ListLine listLine(QByteArrayView bytes, qint64 number)
{
    const StoredLine stored(firstLineLength(bytes));
    ListLines lines(bytes);
    QByteArrayView line;
    for (qint64 n = 1; n <= number; ++n) {
        if (n < number && stored.at(lines.position(), lines.end())) {
            lines.skip(stored.size());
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

template<typename AtPlace>
StoredLines checkStoredLines(QByteArrayView bytes, int length, AtPlace atPlace)
{
    StoredLines checked;
    ListRewrite &result = checked.result;
    const char *const begin = bytes.data();
    const char *const listEnd = endOfList(bytes);
    bool canonical = listEnd == begin + bytes.size();
    const StoredLine stored(length);
    qsizetype count = 0;
    ListLines lines(bytes);
    QByteArrayView line;
    for (;;) {
        const char *text = lines.position();
        if (stored.at(text, lines.end())) {
            lines.skip(stored.size());
        } else if (lines.next(line)) {
            if (line.size() != length || !allCapitals(line.data(), length)) {
                result.badLine = count + 1;
                result.badLineTooLong = line.size() > MaxCodedLength;
                return checked;
            }
            // Ended by CR LF, not by a lone CR or the end of the list.
            canonical =
                canonical && lines.position() == text + length + 2 && text[length + 1] == '\n';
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
QByteArray rebuiltList(QByteArrayView bytes, qsizetype skip, qsizetype insertAt,
                       QByteArrayView newLine, qsizetype reserve)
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
    StoredLines checked = checkStoredLines(
        bytes, length, [&](const char *line) { return lessThanLine(coded.plain, line, length); });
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
    result.content.append(bytes.first(offset))
        .append(newLine)
        .append("\r\n", 2)
        .append(bytes.sliced(offset));
    return result;
}

ListRewrite listWithoutWord(QByteArrayView bytes, const QString &word, int length)
{
    const CodedWord coded(word, length);
    // A stored line holds the word exactly when it is the word enciphered.
    StoredLines checked = checkStoredLines(bytes, length, [&](const char *line) {
        return std::memcmp(line, coded.cipher, size_t(length)) == 0;
    });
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
