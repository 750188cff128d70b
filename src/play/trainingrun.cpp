// The training run, each step in the order the run needs it.

#include "play/trainingrun.h"

#include "core/common/messages.h"
#include "core/dictionary/dictionary.h"
#include "play/playtexts.h"

#include <algorithm>

namespace uz {

QString minutesSeconds(int seconds)
{
    // A negative time shows as "00:00".
    seconds = std::max(seconds, 0);
    // Minutes wrap at the hour: 3725 seconds are 62 minutes and 5 seconds, shown as "02:05".
    return QStringLiteral("%1:%2")
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TrainingRun::TrainingRun(const Clock &clock, Dictionary &dictionary, Messages &messages,
                         Beeper &beeper, QObject *parent)
    // The row passes once its clock reads more than twenty seconds.
    : PlayMode(clock, dictionary, messages, beeper, "minuterie",
               std::chrono::seconds(TrainingProposalSeconds) + std::chrono::milliseconds(1), parent)
{
}

void TrainingRun::start(const QString &playerName, int wordLength)
{
    m_run.playerName = playerName;
    m_run.wordLength = wordLength;
    emit columnsFitted(wordLength);
    m_run.wordsFound = 0;
    m_run.wordsPlayed = 0;
    m_run.foundOnRow = {};
    m_dictionary.setLastWordListIndex(0);
    m_run.positionMarks = freshPositionMarks();
    m_run.points = 0;
    emit pointsChanged(0);
    emit wordsChanged(0, 0);
    // Until the first word is ready, a tick may refresh the display but neither pass a row nor end
    // the run.
    m_phase = PlayPhase::Busy;
    // Row 1's caption turns yellow with the clearing.
    if (!startWord())
        return;
    // The run and its first row count from the same instant.
    m_run.runStart = m_run.proposalStart;
    m_phase = PlayPhase::Ready;
    // tick subtracts this pause from the run clock, so a pause left from an earlier run would
    // lengthen this one.
    m_dictionary.resetSearchPause();
    m_timer.start();
}

void TrainingRun::keyTyped()
{
    if (!takesKeys())
        return;
    emit pointsChanged(m_run.points);
    // After a rejection this is what lets ticks pass the row or end the run again.
    m_phase = PlayPhase::Ready;
}

void TrainingRun::proposalEntered(const QString &text)
{
    if (!takesKeys())
        return;
    m_phase = PlayPhase::Busy;
    const bool sixthRow = m_run.proposalNumber >= 6;
    Evaluation evaluation;
    switch (enterProposal(text, 1, evaluation)) {
    case ProposalVerdict::Reject:
        return;
    case ProposalVerdict::Drop:
        emit pointsChanged(m_run.points);
        // The row goes on with its clock as it was, so it must be able to time out again.
        m_phase = PlayPhase::Ready;
        return;
    case ProposalVerdict::Evaluate:
        break;
    }

    m_run.points += evaluation.points;
    if (isWordFound(evaluation.marks, m_run.wordLength)) {
        // Rows count from 1, so a word found on row 3 goes to index 2. This comes before
        // moveToNextWord, which returns to row 1.
        ++m_run.foundOnRow.at(m_run.proposalNumber - 1);
        m_messages.information(playtext::wordFound());
        if (!moveToNextWord(true))
            return;
    } else if (sixthRow) {
        m_messages.information(playtext::wordWas() + m_run.hiddenWord);
        if (!moveToNextWord(false))
            return;
    } else {
        leaveRow(1);
    }
    emit pointsChanged(m_run.points);
    m_phase = PlayPhase::Ready;
}

bool TrainingRun::moveToNextWord(bool found)
{
    // Drawing comes first: when it fails, the counters and the 50 points below are left alone.
    if (!startWord())
        return false;
    if (found)
        ++m_run.wordsFound;
    ++m_run.wordsPlayed;
    emit wordsChanged(m_run.wordsFound, m_run.wordsPlayed);
    // The bonus adds to the proposal's own points, already counted by proposalEntered, which then
    // emits the total.
    if (found)
        m_run.points += 50;
    return true;
}

void TrainingRun::tick()
{
    if (m_phase == PlayPhase::Over)
        return;
    const Clock::Duration now = m_clock.now();
    // At 310 seconds since the start with 12 spent in the dictionary, the run clock reads 298 and
    // play goes on.
    const Clock::Duration elapsed = now - m_run.runStart - m_dictionary.searchPause();
    emit runClockChanged(static_cast<int>(
        std::max<qint64>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 0)));
    // Ticks only refresh the clock and the bar while a proposal is being
    // handled, after a rejection, or while a lost word's reveal box is open.
    const bool mayAct = m_phase == PlayPhase::Ready;
    if (elapsed >= TrainingRunLength && mayAct) {
        m_phase = PlayPhase::Over;
        // end opens a box, so it is queued to run after this tick has returned. The phase is
        // already Over, which makes later ticks return at once and keeps end from being queued
        // twice.
        QMetaObject::invokeMethod(this, &TrainingRun::end, Qt::QueuedConnection);
        return;
    }
    emit proposalSecondsChanged(proposalSeconds(now, m_run.proposalStart));
    // This clock wraps every minute: a row held for 65 seconds reads 5, and passes only when it
    // again exceeds twenty.
    if (proposalClock(now, m_run.proposalStart) > std::chrono::seconds(TrainingProposalSeconds)
        && mayAct) {
        m_beeper.beep();
        setProposalStart(now);
        nextProposal();
    }
}

void TrainingRun::end()
{
    // Abandoned or started again meanwhile: nothing ends.
    if (m_phase != PlayPhase::Over || !m_timer.isActive())
        return;
    // The timer still runs while this box is open. ended comes last, once the box is closed and
    // the timers are stopped.
    m_messages.information(playtext::gameOver() + m_run.hiddenWord);
    stopTimers();
    emit ended();
}

} // namespace uz
