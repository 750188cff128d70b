#pragma once

#include "common/clock.h"
#include "common/messages.h"
#include "play/paintedrow.h"
#include "play/proposalcheck.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace uz {

class Beeper;
class Dictionary;
class DictionaryAccess;

// What the training run and the duel share: the seams they are given, their
// phase, their timers, the proposal check, the draw and the signals of the
// letter grid. The one-second timer only triggers tick(); every duration is
// read from the clock. A single-shot deadline timer fires when the current
// proposal's clock reaches its limit, so that no phase of the ticks can make
// the limit late or skip it; it runs tick() too, and only while the
// one-second timer is on. A box that a tick opens is shown by a queued call,
// once the tick has returned: a box opened inside a timer's slot would stop
// that timer until it closed, and with it the clocks and the bars.
class PlayMode : public QObject
{
    Q_OBJECT
public:
    // The look-up, question and insertion around the board; set before the
    // first start.
    void setDictionaryAccess(DictionaryAccess *access) { m_access = access; }

    PlayPhase phase() const { return m_phase; }
    // The limits of the timer may act.
    bool inputReady() const { return m_phase == PlayPhase::Ready; }
    QTimer &timer() { return m_timer; }
    const QTimer &timer() const { return m_timer; }
    QTimer &deadline() { return m_deadline; }
    const QTimer &deadline() const { return m_deadline; }

    // The menu's end of play: the timers stop, nothing is recorded.
    void abandon()
    {
        stopTimers();
        m_phase = PlayPhase::Idle;
    }
    // The tick of the timer.
    virtual void tick() = 0;

signals:
    void columnsFitted(int wordLength);
    // The grid blanked and the edits emptied.
    void boardCleared();
    // Play moves to row; its first cell shows firstLetter.
    void rowOpened(int row, QChar firstLetter);
    void rowPainted(const uz::PaintedRow &row);
    // No word could be drawn: the error box has been shown, once the handler
    // that met the failure had returned; the shell is to put play away.
    void failed();

protected:
    PlayMode(const Clock &clock, Dictionary &dictionary, Messages &messages, Beeper &beeper,
             const char *timerName, QObject *parent);

    // Keys are taken: play is on (not Idle, not Over), and no reveal is
    // pending.
    bool takesKeys() const
    {
        return m_phase != PlayPhase::Idle && m_phase != PlayPhase::Over
            && m_phase != PlayPhase::Revealing;
    }
    void stopTimers()
    {
        m_timer.stop();
        m_deadline.stop();
    }
    // Arms the deadline for the next moment after now at which the clock of
    // a proposal started at start reads limit (limit, limit + 1 min...).
    void armDeadline(Clock::Duration start, Clock::Duration limit);
    // The deadline again from the current proposal's start.
    virtual void rearmDeadline() = 0;
    ProposalCheck checkProposal(const QString &text, QChar firstLetter, int wordLength,
                                bool sixthRow) const;
    // A new hidden word. On a file failure the timer stops, play is Over and
    // failed() follows once the handler has returned; false then.
    bool drawHiddenWord(int wordLength, QString &hidden);
    // The reveal of a row run out of time by a tick: reveal (its box, then
    // the next word on the board) runs as a queued call once the tick has
    // returned; until the next word is on the board, ticks only refresh the
    // clocks. A start or an abandon meanwhile leaves nothing to reveal.
    template <typename Reveal>
    void revealLater(Reveal reveal)
    {
        m_phase = PlayPhase::Revealing;
        QMetaObject::invokeMethod(
            this,
            [this, reveal] {
                if (m_phase != PlayPhase::Revealing || !m_timer.isActive())
                    return;
                reveal();
                if (m_phase == PlayPhase::Revealing)
                    m_phase = PlayPhase::Ready;
            },
            Qt::QueuedConnection);
    }

    const Clock &m_clock;
    Dictionary &m_dictionary;
    Messages &m_messages;
    Beeper &m_beeper;
    DictionaryAccess *m_access = nullptr;
    QTimer m_timer;
    QTimer m_deadline;
    PlayPhase m_phase = PlayPhase::Idle;

private:
    void deadlineReached();
};

} // namespace uz
