#pragma once

#include "dictionary/wordlists.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace uz {

// One problem found in an installed list.
struct ListProblem
{
    QString path;
    int line = 0; // 1-based, 0 for the file as a whole
    QString message;
};

// Validates the lists of one language (or both when language is empty) in
// gameDirectory: present, lines of the right length in stored form, CR LF
// endings, ascending plain words without repeats, initials within the file's
// range, at least 128 bytes, at most 2499 words; a "df*.dct" or "da*.dct"
// file that is no list of the game is reported too. Never throws: a file that
// cannot be read (not a regular file, or larger than MaxWordListBytes) is one
// more problem.
QList<ListProblem> checkWordLists(const QString &gameDirectory, std::optional<Language> language);

// Folds a UTF-8 word to capitals A..Z: accents dropped (É to E, Ç to C),
// ligatures spelled out (Œ to OE, Æ to AE). Returns an empty string when
// anything else remains.
QString foldWord(const QString &word);

// Writes every list of language into gameDirectory from plain words: each
// trimmed and folded, kept when 5..7 letters, duplicates removed, sorted, and
// stored in the file of its range (every list of the language is written, even
// when empty), each file replaced whole through the temporary file "int"
// beside it, under the lock of its directory.
// Throws FileError. Returns the number of words written per file, in wordListFiles()
// order.
QList<QPair<QString, int>> buildWordLists(const QString &gameDirectory, Language language,
                                          const QStringList &words);

} // namespace uz
