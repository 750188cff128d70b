#pragma once

#include "core/common/clock.h"
#include "core/rules/evaluation.h"
#include "core/rules/hardmode.h"
#include "play/messages.h"
#include "play/paintedrow.h"
#include "play/proposalcheck.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace uz {

class Beeper;
class PlayDictionary;
class DictionaryAccess;

// Where a mode stands, in place of loose flags:
// - Idle: no play (before the first start, after an end or an abandon);
//   keys are ignored.
// - Ready: waiting for a proposal; the timer's limits may act.
// - Busy: a key is being handled (its boxes, look-up and insertion may be
//   open); ticks only refresh the clocks.
// - AwaitingKey: a proposal was rejected; the row's limit waits for the next
//   key, the end of a training run does not.
// - Revealing: the reveal box of a row run out of time is open, until the
//   next word is on the board; ticks only refresh the clocks.
// - Over: play has ended (the run clock's end, or no word could be drawn)
//   and the shell is putting it away.
enum class PlayPhase { Idle, Ready, Busy, AwaitingKey, Revealing, Over };

// The word in play, shared by both modes: its length, the hidden word, the
// row being played (1 to 6), when the row's clock started (a reading of the
// game's monotonic clock), the credit of its positions and what its rows ask
// of the next proposal in the hard mode. hardMode is set by the start of a
// run or duel and holds for all its words.
struct WordInPlay
{
    int wordLength = 5;
    bool hardMode = false;
    QString hiddenWord;
    int proposalNumber = 1;
    Clock::Duration proposalStart{};
    PositionMarks positionMarks = freshPositionMarks();
    HardModeNeeds hardModeNeeds;

    // The given letter; null before the first word is drawn.
    QChar firstLetter() const { return hiddenWord.isEmpty() ? QChar() : hiddenWord.at(0); }
};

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
    // A run or duel starts from zero (before its first word is drawn).
    void playStarted();
    void columnsFitted(int wordLength);
    // The grid blanked and the edits emptied.
    void boardCleared();
    // Play moves to row; its first cell shows firstLetter.
    void rowOpened(int row, QChar firstLetter);
    // A proposal played on its row: the row's letters and marks.
    void rowPainted(const uz::PaintedRow &row);
    // Row was given up without a proposal painted on it, and why; told as
    // play moves on, just before the next row opens (after the reveal's box,
    // once the next word is drawn, for a sixth row run out of time).
    void rowLost(int row, uz::RowLoss why);
    // A new word is on row 1, with its given letter; after its rowOpened(1).
    void wordStarted(QChar firstLetter);
    // A proposal broke the hard mode and was not taken: message names the
    // letter it lacks. The proposal stays in the edit; the row goes on.
    void hardModeMissed(const QString &message);
    // No word could be drawn: the error box has been shown, once the handler
    // that met the failure had returned; the shell is to put play away.
    void failed();
    // Play is over (a training run's clock reached its end, a duel's tenth
    // word was played): the closing box has been shown and the timer
    // stopped; the results are to be recorded.
    void ended();

protected:
    // A row passes once its clock reads proposalLimit.
    PlayMode(const Clock &clock, PlayDictionary &dictionary, Messages &messages, Beeper &beeper,
             const char *timerName, Clock::Duration proposalLimit, QObject *parent);

    // The mode's state, which holds the word in play.
    virtual WordInPlay &word() = 0;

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
    // The row's clock starts at now; the deadline is armed for the next
    // moment after now at which it reads the limit (limit, limit + 1 min...).
    void setProposalStart(Clock::Duration now);
    // Row 1 of a new word, with its clock and a fresh credit of its
    // positions. sixthRowRanOut: the word before was revealed after its
    // sixth row ran out of time, which is told (rowLost) once the new word
    // is drawn. On a file failure the timer stops, play is Over and
    // failed() follows once the handler has returned; false then.
    bool startWord(bool sixthRowRanOut = false);
    // Enter with text, from player proposer (1 in training), on the word in
    // play. Reject: the row is used up (rejectProposal). Drop: the row and the
    // typed text stay, and the row's clock runs on. Evaluate: the row is
    // painted and the credit of positions updated; evaluation holds the
    // marks and the points, which the mode credits.
    ProposalVerdict enterProposal(const QString &text, int proposer, Evaluation &evaluation);
    // Play moves to the next row (the turn passing first, in a duel), or
    // after row 6 (only the limit gets there) reveals the word and moves to
    // a new one (wordRevealed). lost: why the row is given up, when no
    // proposal was painted on it.
    void nextProposal(std::optional<RowLoss> lost = std::nullopt);
    // The row is over without the word: the turn passes (nextProposal), the
    // proposer's edit is emptied.
    void leaveRow(int proposer, std::optional<RowLoss> lost = std::nullopt)
    {
        nextProposal(lost);
        proposerEditCleared(proposer);
    }
    // A rejected proposal: its box if any, and the row left; the limits wait
    // for the next key.
    void rejectProposal(const QString &message, int proposer);

    // The turn passes before play moves to the next row; the duel's.
    virtual void passTurn() { }
    virtual void proposerEditCleared(int proposer) = 0;
    // The word revealed after row 6 ran out of time has been told: the mode
    // moves to a new one (startWord(true)).
    virtual void wordRevealed() = 0;
    // The reveal's box is closed and the next word on the board: the limits
    // may act again.
    virtual void revealOver() { }
    // The reveal of a row run out of time by a tick: reveal (its box, then
    // the next word on the board) runs as a queued call once the tick has
    // returned; until the next word is on the board, ticks only refresh the
    // clocks. A start or an abandon meanwhile leaves nothing to reveal.
    template<typename Reveal> void revealLater(Reveal reveal)
    {
        m_phase = PlayPhase::Revealing;
        QMetaObject::invokeMethod(
            this,
            [this, reveal] {
                if (m_phase != PlayPhase::Revealing || !m_timer.isActive())
                    return;
                reveal();
                if (m_phase != PlayPhase::Revealing)
                    return;
                m_phase = PlayPhase::Ready;
                revealOver();
            },
            Qt::QueuedConnection);
    }

    const Clock &m_clock;
    PlayDictionary &m_dictionary;
    Messages &m_messages;
    Beeper &m_beeper;
    DictionaryAccess *m_access = nullptr;
    QTimer m_timer;
    QTimer m_deadline;
    PlayPhase m_phase = PlayPhase::Idle;

private:
    void deadlineReached();
    bool drawHiddenWord();

    Clock::Duration m_proposalLimit;
};

} // namespace uz
