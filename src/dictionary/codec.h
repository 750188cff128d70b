#pragma once

#include <QString>
#include <optional>

namespace uz {

// The fixed substitution of the word lists: plain letter 'A' + i is stored as
// LetterTable[i]. One permutation of A to Z; the installed lists use it.
extern const char LetterTable[27];

// Stored form of a word. Lower-case a..z are upper-cased first; any character
// other than A..Z is dropped (so the result is then shorter). None when the
// word has not 5, 6 or 7 characters.
std::optional<QString> encodeWord(const QString &word);

// Plain word of a stored line into result, in place (the look-up decodes
// every line of a list into one string). Characters that are not cipher
// capitals are dropped; a line of another length than 5, 6 or 7 leaves
// result untouched and returns false.
bool decodeWord(const QString &line, QString &result);

// Convenience forms: the converted text, or an empty string when the length
// is not 5..7.
QString encodedWord(const QString &word);
QString decodedWord(const QString &line);

// True when text is 5..7 capitals A..Z.
bool isStorableWord(const QString &text);

} // namespace uz
