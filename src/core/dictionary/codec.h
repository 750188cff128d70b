#pragma once

#include <QString>

#include <algorithm>

namespace uz {

// A capital A to Z, the only letters a stored word holds.
constexpr bool isCapital(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// True when the length characters of text (bytes or UTF-16) are all
// capitals A to Z.
template<typename Char> bool allCapitals(const Char *text, qsizetype length)
{
    return std::all_of(text, text + length, [](Char c) { return isCapital(char16_t(c)); });
}

// The fixed substitution of the word lists: plain letter 'A' + i is stored as
// LetterTable[i]. One permutation of A to Z; the installed lists use it.
extern const char LetterTable[27];

// The inverse of LetterTable: cipher capital 'A' + i stands for the plain
// letter plainLetters()[i].
const char *plainLetters();

// The two conversions write into result in place, so that a loop over a
// whole list (the look-up, the rewrite) converts every line into one string.
// A text of another length than 5, 6 or 7 leaves result untouched and
// returns false.

// Stored form of a word. Lower-case a..z are upper-cased first; any character
// other than A..Z is dropped (so the result is then shorter).
bool encodeWord(const QString &word, QString &result);

// Plain word of a stored line. Characters that are not cipher capitals are
// dropped.
bool decodeWord(const QString &line, QString &result);

// Convenience forms: the converted text, or an empty string when the length
// is not 5..7.
QString encodedWord(const QString &word);
QString decodedWord(const QString &line);

// True when text is 5..7 capitals A..Z.
bool isStorableWord(const QString &text);

} // namespace uz
