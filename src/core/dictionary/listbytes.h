#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace uz {

// The word-list operations over the bytes of a list, read whole, without
// turning a line into a string: a line runs up to the next CR, a LF right
// after the CR belongs to its ending, a byte 0x1A ends the list, and a line's
// decoded word is its cipher capitals turned into plain letters (any other
// byte dropped; a line of another length than 5 to 7 decodes to nothing).
// Each gives exactly what reading the list line by line, decoding every line
// into a string, gives, and stops where that reading stops: on a line longer
// than MaxCodedLength, which no word list holds.

inline constexpr qsizetype MaxCodedLength = 7;

// The lines one after the other.
class ListLines
{
public:
    explicit ListLines(QByteArrayView bytes);

    // The next line into line; false at the end of the list.
    bool next(QByteArrayView &line);

    // Where the next line starts, and where the list ends (at its first
    // 0x1A, if any).
    const char *position() const { return m_position; }
    const char *end() const { return m_end; }
    // Steps over bytes known to be whole lines with their endings.
    void skip(qsizetype bytes)
    {
        Q_ASSERT(bytes >= 0 && bytes <= m_end - m_position);
        m_position += bytes;
    }

private:
    const char *m_position;
    const char *m_end;
};

// The look-up's scan: lines in order until the proposal's word or the first
// word after the block of its initial; a line that does not decode keeps the
// word decoded before it. longLine is the number (from 1) of a line longer
// than any word that the scan reached, and then found is false.
struct ListLookUp
{
    bool found = false;
    qsizetype longLine = 0;
};
ListLookUp listHoldsWord(QByteArrayView bytes, const QString &proposal);

// Line number (from 1) of the list, as reading that many lines gives it: an
// empty line past the end. longLine is the number of the first line longer
// than any word among them, and then line is empty.
struct ListLine
{
    QByteArrayView line;
    qsizetype longLine = 0;
};
ListLine listLine(QByteArrayView bytes, qint64 number);

// The list rewritten with a word of length capitals A to Z inserted after
// every word not greater than it, or with the first line holding it taken
// out; every line ends in CR LF. When the list already is such lines, the
// result is its bytes with the line spliced in or out. Nothing is made when
// a line is not length cipher capitals (badLine: its number, from 1;
// badLineTooLong: it is longer than any word) or when a byte 0x1A has bytes
// after it (strayEndByte: its offset), checked in that order; nor when the
// word to take out is not there (changed false).
struct ListRewrite
{
    QByteArray content;
    qsizetype badLine = 0;
    bool badLineTooLong = false;
    qint64 strayEndByte = -1;
    bool changed = false;
    qsizetype lineCount = 0;
};
ListRewrite listWithWord(QByteArrayView bytes, const QString &word, int length);
ListRewrite listWithoutWord(QByteArrayView bytes, const QString &word, int length);

} // namespace uz
