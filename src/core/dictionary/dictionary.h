#pragma once

#include "core/dictionary/wordlists.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <optional>

namespace uz {

// What a look-up finds a word to be.
enum class WordStatus {
    InList, // its own list holds it
    Valid, // its list lacks it, the language's set of valid words holds it
    Unknown, // neither: the one case in which the player is asked to add it
};

// The look-up, draw and insertion of the game, over the lists of one
// WordListTable. It keeps no play: the list of the hidden word in play
// (listInPlay), which decides where a word of its initial is looked for and
// goes, comes with each call. Every failure of the file work throws
// FileError (running out of memory included); nothing is rolled back in
// memory, and files are only ever replaced whole.
class Dictionary
{
public:
    explicit Dictionary(QRandomGenerator &random);

    void setTable(const WordListTable &table) { m_table = table; }
    const WordListTable &table() const { return m_table; }

    // Looks word up in its own list, wordListFor(word, listInPlay): scans
    // until the block of its initial has been passed. InList or Unknown.
    WordStatus lookUpWord(const QString &word, const QString &listInPlay) const;

    // The check of a proposal: lookUpWord(), then, when the list lacks it,
    // the set of valid words of the table's language (WordSet::forLanguage,
    // read at its first use).
    WordStatus lookUpProposal(const QString &proposal, const QString &listInPlay) const;

    // The list that holds, or is to hold, word: the one of the table whose
    // range covers word's initial and length. That is listInPlay for every
    // proposal that begins with the hidden word's initial, and another list
    // for a sixth proposal with another initial, so that every list keeps
    // its range. listInPlay itself when no installed list of the table
    // covers the word (a list under another name).
    QString wordListFor(const QString &word, const QString &listInPlay) const;

    // Draws the index (1-based) of a list of wordLength other than
    // lastIndex, the one drawn just before. Throws FileError when the table
    // has no list of wordLength.
    int drawWordListIndex(int wordLength, int lastIndex) const;
    // Draws a line among the whole 128-byte blocks of the list at path, of
    // wordLength letters, and returns the decoded word. A list under 128
    // bytes, which has no line to draw, and a drawn line that is not a
    // stored word of wordLength letters throw FileError naming the list (and
    // the line).
    QString drawWordFrom(const QString &path, int wordLength) const;

    // Inserts word into its own list, wordListFor(word, listInPlay), before
    // the first word greater than it. The rewrite holds the lock of the
    // list's directory from the read to the rename and goes through a fresh
    // temporary file "int.*" beside the list (beside its target when the
    // list is a link this user may follow, which stays a link). The list's
    // word length is the one of its file name (the word's own for a list
    // under another name). Refuses a word that is not that many capitals,
    // and a list with a line that is not a stored word of that length or
    // with bytes after an end-of-file byte 0x1A, or that would grow past
    // MaxWordListBytes, leaving the list as it was. Returns the list's new
    // number of lines.
    int addWordToDictionary(const QString &word, const QString &listInPlay) const;

    // Takes the first occurrence of word out of wordListFor(word,
    // listInPlay), with the same checks, lock and rewrite as the insertion.
    // Returns the list's new number of lines, or -1 (the list untouched)
    // when word is not in it.
    int removeWordFromDictionary(const QString &word, const QString &listInPlay) const;
    // The same on the list at path.
    int removeWordFromList(const QString &path, const QString &word) const;

private:
    QRandomGenerator &m_random;
    WordListTable m_table;
};

// The largest word list read, far above any real list (2,499 words of 9
// bytes); a larger file is refused rather than read.
inline constexpr qint64 MaxWordListBytes = qint64{16} * 1024 * 1024;

// Reads the lines of a word list: each up to the next CR (a LF after it is
// part of the ending), a byte 0x1A ends the file. Throws FileError, also for
// a file that is not a regular one, over MaxWordListBytes, or with a line
// longer than 7 characters.
QStringList readWordListLines(const QString &path);

// Number of lines the draw counts in a list of fileSize bytes.
qint64 drawableLineCount(qint64 fileSize, int wordLength);

} // namespace uz
