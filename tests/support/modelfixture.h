#pragma once

// A mode without a window: the fixture word lists in a temporary game
// directory, the French table, the clock moved by hand, boxes answered from
// a script and the dictionary reached directly, with no picture to show.

#include "core/dictionary/wordlists.h"
#include "play/dictionaryaccess.h"
#include "play/playdictionary.h"
#include "support/fakeservices.h"
#include "support/playscript.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace uz::test {

class DirectDictionaryAccess final : public DictionaryAccess
{
public:
    DirectDictionaryAccess(PlayDictionary &dictionary, Messages &messages)
        : m_dictionary(dictionary)
        , m_messages(messages)
    {
    }
    WordStatus lookUpProposal(const QString &proposal) override
    {
        return m_dictionary.lookUpProposal(proposal);
    }
    void addWordToDictionary(const QString &word) override
    {
        m_dictionary.addWordToDictionary(word);
    }
    bool confirmAddition(const QString &question) override { return m_messages.confirm(question); }

private:
    PlayDictionary &m_dictionary;
    Messages &m_messages;
};

struct ModelFixture
{
    ModelFixture()
    {
        writeFixtureLists(dir.path());
        dictionary.setTable(buildWordListTable(Language::French, dir.path()));
    }

    QTemporaryDir dir;
    ManualClock clock;
    QRandomGenerator random{20261222};
    ScriptedMessages messages;
    CountingBeeper beeper;
    PlayDictionary dictionary{clock, random};
    DirectDictionaryAccess access{dictionary, messages};
};

// The calls a mode queued on itself (the boxes a tick opens once it has
// returned), run now.
inline void runQueuedCalls(QObject *mode)
{
    QCoreApplication::sendPostedEvents(mode, QEvent::MetaCall);
}

// The arguments of a spy's last signal.
template<typename Spy> QList<QVariant> lastSignal(const Spy &spy)
{
    return spy.isEmpty() ? QList<QVariant>() : spy.last();
}

} // namespace uz::test
