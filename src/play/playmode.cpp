#include "play/playmode.h"

#include "common/fileerror.h"
#include "common/messages.h"
#include "dictionary/dictionary.h"

namespace uz {

PlayMode::PlayMode(const Clock &clock, Dictionary &dictionary, Messages &messages,
                   Beeper &beeper, const char *timerName, QObject *parent)
    : QObject(parent), m_clock(clock), m_dictionary(dictionary), m_messages(messages),
      m_beeper(beeper), m_timer(this), m_deadline(this)
{
    m_timer.setObjectName(QLatin1String(timerName));
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_deadline.setObjectName(QStringLiteral("proposalDeadline"));
    m_deadline.setTimerType(Qt::PreciseTimer);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &PlayMode::deadlineReached);
}

void PlayMode::armDeadline(Clock::Duration start, Clock::Duration limit)
{
    const Clock::Duration now = m_clock.now();
    Clock::Duration at = start + limit;
    while (at <= now)
        at += std::chrono::minutes(1);
    m_deadline.start(at - now);
}

void PlayMode::deadlineReached()
{
    if (!m_timer.isActive())
        return;
    tick();
    // Not acted on (a proposal in progress): the next time the clock reads
    // the limit, a minute later, unless the proposal's clock was restarted.
    if (!m_deadline.isActive() && m_timer.isActive())
        rearmDeadline();
}

ProposalCheck PlayMode::checkProposal(const QString &text, QChar firstLetter, int wordLength,
                                      bool sixthRow) const
{
    return uz::checkProposal(text, firstLetter, wordLength, sixthRow, *m_access, m_messages);
}

bool PlayMode::drawHiddenWord(int wordLength, QString &hidden)
{
    try {
        hidden = m_dictionary.drawHiddenWord(wordLength);
    } catch (const FileError &error) {
        stopTimers();
        m_phase = PlayPhase::Over;
        // Once the handler that met the failure has returned (the names
        // dialog may still be setting the menu for play).
        QTimer::singleShot(0, this, [this, error] {
            m_messages.showError(error);
            emit failed();
        });
        return false;
    }
    return true;
}

} // namespace uz
