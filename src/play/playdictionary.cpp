#include "play/playdictionary.h"

namespace uz {

PlayDictionary::PlayDictionary(const Clock &clock, QRandomGenerator &random)
    : m_clock(clock)
    , m_dictionary(random)
{
}

WordStatus PlayDictionary::lookUpProposal(const QString &proposal)
{
    const Clock::Duration start = m_clock.now();
    const WordStatus status = m_dictionary.lookUpProposal(proposal, m_currentWordList);
    m_searchPause += m_clock.now() - start;
    return status;
}

int PlayDictionary::addWordToDictionary(const QString &word)
{
    // The time counts even when the insertion fails: most of a failure's
    // time is the wait for another writer's lock, which the player did not
    // spend playing either.
    struct CountPause
    {
        PlayDictionary &dictionary;
        Clock::Duration start;
        ~CountPause() { dictionary.m_searchPause += dictionary.m_clock.now() - start; }
    } countPause{*this, m_clock.now()};
    return m_dictionary.addWordToDictionary(word, m_currentWordList);
}

QString PlayDictionary::drawHiddenWord(int wordLength)
{
    const int index = m_dictionary.drawWordListIndex(wordLength, m_lastWordListIndex);
    m_currentWordList = m_dictionary.table().forLength(wordLength).paths[size_t(index - 1)];
    m_lastWordListIndex = index;
    return m_dictionary.drawWordFrom(m_currentWordList, wordLength);
}

} // namespace uz
