#pragma once

#include "core/common/language.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace uz {

// One installed word list: its file name (without directory), its index in
// its length's entry (1-based), and the range of initials it holds.
struct WordListFile
{
    Language language;
    int wordLength;
    int index;
    const char *fileName; // e.g. "df5_ad.dct"
    char firstInitial;
    char lastInitial;
};

// The 29 lists, French then English, by length then index.
const std::array<WordListFile, 29> &wordListFiles();

// The list of a language and length whose range holds initial, or nullptr.
const WordListFile *wordListFor(Language language, int wordLength, QChar initial);

// The installed list named fileName (without directory), or nullptr.
const WordListFile *wordListNamed(const QString &fileName);

// The paths of the lists of one word length, in index order.
struct WordListEntry
{
    std::array<QString, 7> paths; // paths[i - 1] is list number i
    int count = 0; // paths in use
};

// The word-list paths of the language in use, per word length 5, 6 and 7.
struct WordListTable
{
    std::array<WordListEntry, 3> entries;
    // The language of the installed lists, whose set of valid words a
    // proposal's look-up consults; none for a table made by hand.
    std::optional<Language> language;
    const WordListEntry &forLength(int wordLength) const { return entries.at(wordLength - 5); }
    bool isEmpty() const { return entries[0].count == 0; }
};

// Fills the table of language with paths in gameDirectory (directory, '/',
// file name).
WordListTable buildWordListTable(Language language, const QString &gameDirectory);

} // namespace uz
