#pragma once

// A mode without a window: the fixture word lists in a temporary game
// directory, the French table, the clock moved by hand, boxes answered from
// a script and the dictionary reached directly, with no picture to show.

#include "core/dictionary/wordlists.h"
#include "play/dictionaryaccess.h"
#include "play/paintedrow.h"
#include "play/playdictionary.h"
#include "play/playmode.h"
#include "support/fakeservices.h"
#include "support/playscript.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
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

// What a mode tells of each step of play, a line a signal, in order:
// "started", "painted 2", "lost 2 refused", "lost 6 time up", "opened 3",
// "word T"; and "box" for each box shown, when messages are given.
struct StepLog
{
    explicit StepLog(PlayMode &mode, ScriptedMessages *messages = nullptr)
    {
        QObject::connect(&mode, &PlayMode::playStarted, &mode,
                         [this] { lines.append(QStringLiteral("started")); });
        QObject::connect(&mode, &PlayMode::rowPainted, &mode, [this](const PaintedRow &row) {
            lines.append(QStringLiteral("painted %1").arg(row.row));
        });
        QObject::connect(&mode, &PlayMode::rowLost, &mode, [this](int row, RowLoss why) {
            lines.append(QStringLiteral("lost %1 %2")
                             .arg(row)
                             .arg(why == RowLoss::Refused ? QStringLiteral("refused")
                                                          : QStringLiteral("time up")));
        });
        QObject::connect(&mode, &PlayMode::rowOpened, &mode, [this](int row, QChar) {
            lines.append(QStringLiteral("opened %1").arg(row));
        });
        QObject::connect(&mode, &PlayMode::wordStarted, &mode, [this](QChar firstLetter) {
            lines.append(QStringLiteral("word ") + firstLetter);
        });
        if (messages)
            messages->whileOpen = [this](const ScriptedMessages::Box &) {
                lines.append(QStringLiteral("box"));
            };
    }

    QStringList lines;
};

// The arguments of a spy's last signal.
template<typename Spy> QList<QVariant> lastSignal(const Spy &spy)
{
    return spy.isEmpty() ? QList<QVariant>() : spy.last();
}

} // namespace uz::test
