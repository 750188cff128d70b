#pragma once

#include "core/common/clock.h"
#include "core/dictionary/dictionary.h"

#include <QRandomGenerator>
#include <QString>

namespace uz {

// The dictionary as play uses it: the look-up, draw and insertion of the
// core around the list of the hidden word in play and the list drawn before
// it, and the time spent in the file work, the search pause that the
// training clock leaves out.
class PlayDictionary
{
public:
    PlayDictionary(const Clock &clock, QRandomGenerator &random);

    const Dictionary &dictionary() const { return m_dictionary; }
    void setTable(const WordListTable &table) { m_dictionary.setTable(table); }
    const WordListTable &table() const { return m_dictionary.table(); }

    // Dictionary::lookUpProposal on currentWordList(). Adds the time it took
    // to searchPause(); a failed look-up adds nothing to it.
    WordStatus lookUpProposal(const QString &proposal);

    // Dictionary::addWordToDictionary: word goes into its own list,
    // wordListFor(word); currentWordList() stays the list of the draw. Adds
    // the time it took to searchPause(), failed or not (a wait for another
    // writer's lock above all). Returns the list's new number of lines.
    int addWordToDictionary(const QString &word);

    // Draws a list of wordLength other than lastWordListIndex(), sets
    // currentWordList() and lastWordListIndex() to it before opening it,
    // then draws the hidden word from it (Dictionary::drawWordFrom).
    QString drawHiddenWord(int wordLength);

    QString wordListFor(const QString &word) const
    {
        return m_dictionary.wordListFor(word, m_currentWordList);
    }

    const QString &currentWordList() const { return m_currentWordList; }
    void setCurrentWordList(const QString &path) { m_currentWordList = path; }
    int lastWordListIndex() const { return m_lastWordListIndex; }
    void setLastWordListIndex(int index) { m_lastWordListIndex = index; }

    Clock::Duration searchPause() const { return m_searchPause; }
    void resetSearchPause() { m_searchPause = Clock::Duration::zero(); }

private:
    const Clock &m_clock;
    Dictionary m_dictionary;
    QString m_currentWordList;
    int m_lastWordListIndex = 0;
    Clock::Duration m_searchPause = Clock::Duration::zero();
};

} // namespace uz
