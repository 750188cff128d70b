#pragma once

#include "core/common/clock.h"
#include "core/dictionary/wordlists.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <optional>

namespace uz {

// The look-up, draw and insertion of the game, over the lists of one
// WordListTable. Every failure of the file work throws FileError (running out
// of memory included); nothing is rolled back in memory, and files are only
// ever replaced whole.
class Dictionary
{
public:
    Dictionary(const Clock &clock, QRandomGenerator &random);

    void setTable(const WordListTable &table) { m_table = table; }
    const WordListTable &table() const { return m_table; }

    // Looks word up in its own list, wordListFor(word): scans until the
    // block of its initial has been passed. Sets and returns wordUnknown();
    // adds the time it took to searchPause(). A failed look-up adds nothing
    // to it.
    bool lookUpWord(const QString &word);

    // The check of a proposal: lookUpWord(proposal), then, when the list
    // lacks it, the set of valid words of the table's language
    // (WordSet::forLanguage, read at its first use). Sets and returns
    // wordUnknown(): true only when neither holds the proposal, the one case
    // in which the player is asked whether to add it. Both look-ups count in
    // searchPause().
    bool lookUpProposal(const QString &proposal);

    // The list that holds, or is to hold, word: the one of the table whose
    // range covers word's initial and length. That is currentWordList() for
    // every proposal that begins with the hidden word's initial, and another
    // list for a sixth proposal with another initial, so that every list
    // keeps its range. currentWordList() itself when no installed list of
    // the table covers the word (a list under another name).
    QString wordListFor(const QString &word) const;

    // Draws a list of wordLength other than the one drawn just before, then a
    // line among its whole 128-byte blocks, and returns the decoded word.
    // Sets currentWordList() and lastWordListIndex() before opening the list.
    // A list under 128 bytes, which has no line to draw, and a drawn line
    // that is not a stored word of wordLength letters throw FileError naming
    // the list (and the line).
    QString drawHiddenWord(int wordLength);

    // Inserts word into its own list, wordListFor(word), before the first
    // word greater than it; currentWordList() stays the list of the draw. The rewrite holds the lock of the list's directory from the
    // read to the rename and goes through a fresh temporary file "int.*"
    // beside the list (beside its target when the list is a link this user
    // may follow, which stays a link). The list's word length is the one of its file name (the
    // word's own for a list under another name). Refuses a word that is not
    // that many capitals, and a list with a line that is not a stored word
    // of that length or with bytes after an end-of-file byte 0x1A, or that
    // would grow past MaxWordListBytes, leaving the list as it was. Adds the
    // time it took to searchPause(), failed or not (a wait for another
    // writer's lock above all). Returns the list's new number of lines.
    int addWordToDictionary(const QString &word);

    // Takes the first occurrence of word out of wordListFor(word), with the
    // same checks, lock and rewrite as the insertion. Returns the list's new
    // number of lines, or -1 (the list untouched) when word is not in it.
    int removeWordFromDictionary(const QString &word);
    // The same on the list at path.
    int removeWordFromList(const QString &path, const QString &word);

    bool wordUnknown() const { return m_wordUnknown; }
    const QString &currentWordList() const { return m_currentWordList; }
    void setCurrentWordList(const QString &path) { m_currentWordList = path; }
    int lastWordListIndex() const { return m_lastWordListIndex; }
    void setLastWordListIndex(int index) { m_lastWordListIndex = index; }

    Clock::Duration searchPause() const { return m_searchPause; }
    void resetSearchPause() { m_searchPause = Clock::Duration::zero(); }

private:
    const Clock &m_clock;
    QRandomGenerator &m_random;
    WordListTable m_table;
    QString m_currentWordList;
    int m_lastWordListIndex = 0;
    bool m_wordUnknown = false;
    Clock::Duration m_searchPause = Clock::Duration::zero();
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
