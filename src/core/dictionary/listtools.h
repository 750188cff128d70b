#pragma once

#include "core/dictionary/wordlists.h"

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
// file that is no list of the game is reported too, and so is a temporary
// file of a writer ("int", "*.int", a build's journal) that a writer stopped
// midway left in the game directory. Never throws: a file that
// cannot be read (not a regular file, or larger than MaxWordListBytes) is one
// more problem.
QList<ListProblem> checkWordLists(const QString &gameDirectory, std::optional<Language> language);

// Folds a UTF-8 word to capitals A..Z: accents dropped (É to E, Ç to C),
// ligatures spelled out (Œ to OE, Æ to AE). Returns an empty string when
// anything else remains.
QString foldWord(const QString &word);

// The lists of language made from plain words: each trimmed and folded,
// kept when 5..7 letters, duplicates removed, sorted, and stored in the list
// of its range. Every list of the language is made, even when empty, in
// wordListFiles() order.
struct BuiltList
{
    QString fileName;
    QByteArray content;
    int wordCount = 0;
};
QList<BuiltList> buildListContents(Language language, const QStringList &words);

// The smallest list a draw can use: one whole block of 128 bytes.
inline constexpr qint64 MinDrawableListBytes = 128;

// Writes lists into gameDirectory all or nothing, under the lock of the
// directory (and of each directory a linked list lives in): every list goes
// to a temporary file of its own first (a fresh temporaryName() of
// "<name>.int"), a journal in the game directory names them all, and the
// lists are replaced only once all are written and the journal says so. A
// build stopped at any moment (a kill, a crash, a failed rename) leaves the
// journal, and completeStoppedBuild then makes every list old or every list
// new. A list over MaxWordListBytes, or a list's place taken by something
// else than a file, is refused before anything is written. Throws FileError.
void writeWordLists(const QString &gameDirectory, const QList<BuiltList> &lists);

// Completes the build that a journal in gameDirectory says was stopped once
// all its lists were written (they replace the old ones), or rolls it back
// when it was stopped before (its temporary files are removed); then
// removes the journal. Without a journal, does nothing and takes no lock; a
// journal of another account (or a link) is left to its owner.
// The data tool runs it before any command, the game at its start. Throws
// FileError when the journal is damaged or a step fails; the journal then
// stays for the next try.
void completeStoppedBuild(const QString &gameDirectory);

// buildListContents, then writeWordLists. Returns the number of words
// written per file, in wordListFiles() order.
QList<QPair<QString, int>> buildWordLists(const QString &gameDirectory, Language language,
                                          const QStringList &words);

} // namespace uz
