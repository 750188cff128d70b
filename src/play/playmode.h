#pragma once

#include "common/messages.h"
#include "play/paintedrow.h"
#include "play/proposalcheck.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace uz {

class Beeper;
class Clock;
class Dictionary;
class DictionaryAccess;

// What the training run and the duel share: the seams they are given, their
// phase, their one-second timer, the proposal check, the draw and the
// signals of the letter grid. The timer only triggers tick(); every
// duration is read from the clock.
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

    // The menu's end of play: the timer stops, nothing is recorded.
    void abandon()
    {
        m_timer.stop();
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

    // Keys are taken: play is on (not Idle, not Over).
    bool takesKeys() const { return m_phase != PlayPhase::Idle && m_phase != PlayPhase::Over; }
    ProposalCheck checkProposal(const QString &text, QChar firstLetter, int wordLength,
                                bool sixthRow) const;
    // A new hidden word. On a file failure the timer stops, play is Over and
    // failed() follows once the handler has returned; false then.
    bool drawHiddenWord(int wordLength, QString &hidden);
    // The reveal box of a row run out of time, with what follows it (the
    // next word on the board); ticks meanwhile only refresh the clocks.
    template <typename Next>
    void reveal(const QString &text, Next next)
    {
        const PlayPhase before = m_phase;
        m_phase = PlayPhase::Revealing;
        m_messages.information(text);
        next();
        if (m_phase == PlayPhase::Revealing)
            m_phase = before;
    }

    const Clock &m_clock;
    Dictionary &m_dictionary;
    Messages &m_messages;
    Beeper &m_beeper;
    DictionaryAccess *m_access = nullptr;
    QTimer m_timer;
    PlayPhase m_phase = PlayPhase::Idle;
};

} // namespace uz
