// The training run, each step in the order the run needs it.

#include "play/trainingrun.h"

#include "play/messages.h"
#include "play/playdictionary.h"
#include "play/playtexts.h"

#include <algorithm>

namespace uz {

QString minutesSeconds(int seconds)
{
    // A negative count shows as 00:00.
    seconds = std::max(seconds, 0);
    // Whole hours are dropped: 3725 seconds are 62 minutes and 5 seconds, shown as 02:05.
    return QStringLiteral("%1:%2")
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TrainingRun::TrainingRun(const Clock &clock, PlayDictionary &dictionary, Messages &messages,
                         Beeper &beeper, QObject *parent)
    // The row passes once its clock reads more than twenty seconds.
    : PlayMode(clock, dictionary, messages, beeper, "runTimer",
               std::chrono::seconds(TrainingProposalSeconds) + std::chrono::milliseconds(1), parent)
{
}

void TrainingRun::start(const QString &playerName, int wordLength, bool hardMode)
{
    m_run.playerName = playerName;
    m_run.wordLength = wordLength;
    m_run.hardMode = hardMode;
    emit columnsFitted(wordLength);
    emit playStarted();
    m_run.wordsFound = 0;
    m_run.wordsPlayed = 0;
    m_run.foundOnRow = {};
    m_dictionary.setLastWordListIndex(0);
    m_run.positionMarks = freshPositionMarks();
    m_run.points = 0;
    emit pointsChanged(0);
    emit wordsChanged(0, 0);
    m_phase = PlayPhase::Busy;
    // Row 1's caption turns yellow with the clearing.
    if (!startWord())
        return;
    // The run is measured from the same reading as its first row.
    m_run.runStart = m_run.proposalStart;
    m_phase = PlayPhase::Ready;
    // runClock() subtracts the search pause, so one left from an earlier run would make this one
    // last longer.
    m_dictionary.resetSearchPause();
    m_timer.start();
}

void TrainingRun::keyTyped()
{
    if (!takesKeys())
        return;
    emit pointsChanged(m_run.points);
    m_phase = PlayPhase::Ready;
}

void TrainingRun::proposalEntered(const QString &text)
{
    if (!takesKeys())
        return;
    // Busy keeps ticks that arrive under a box from ending the run or timing out the row;
    // endIfOver() then catches up on a run that ran out meanwhile.
    m_phase = PlayPhase::Busy;
    playProposal(text);
    // The run clock went on under the proposal's boxes.
    endIfOver();
}

void TrainingRun::playProposal(const QString &text)
{
    const bool sixthRow = m_run.proposalNumber >= 6;
    Evaluation evaluation;
    switch (enterProposal(text, 1, evaluation)) {
    case ProposalVerdict::Reject:
        // The phase stays as enterProposal() left it; Ready here would cut short the wait for a
        // key.
        return;
    case ProposalVerdict::Drop:
    case ProposalVerdict::BreaksHardMode:
        emit pointsChanged(m_run.points);
        m_phase = PlayPhase::Ready;
        return;
    case ProposalVerdict::Evaluate:
        break;
    }

    // Added before the word is judged, so the proposals of a lost word score too.
    m_run.points += evaluation.points;
    if (isWordFound(evaluation.marks, m_run.wordLength)) {
        // Rows 1 to 6 fall on indexes 0 to 5. This must precede moveToNextWord(), which goes back
        // to row 1.
        ++m_run.foundOnRow.at(m_run.proposalNumber - 1);
        m_messages.information(playtext::wordFound());
        if (!moveToNextWord(true))
            return;
    } else if (sixthRow) {
        // Shown before the next word is drawn, while hiddenWord is still the lost one.
        m_messages.information(playtext::wordWas() + m_run.hiddenWord);
        if (!moveToNextWord(false))
            return;
    } else {
        leaveRow(1);
    }
    emit pointsChanged(m_run.points);
    m_phase = PlayPhase::Ready;
}

bool TrainingRun::moveToNextWord(bool found, bool sixthRowRanOut)
{
    // The counts and the bonus change only once a new word is in play.
    if (!startWord(sixthRowRanOut))
        return false;
    if (found)
        ++m_run.wordsFound;
    ++m_run.wordsPlayed;
    emit wordsChanged(m_run.wordsFound, m_run.wordsPlayed);
    // The bonus is not signalled here; playProposal() emits the total afterwards. From 120 points,
    // a proposal worth 25 that finds the word gives 195.
    if (found)
        m_run.points += 50;
    return true;
}

Clock::Duration TrainingRun::runClock(Clock::Duration now) const
{
    // With 320 seconds since the start and 30 spent searching, the clock reads 290, and the run
    // has 10 left.
    return now - m_run.runStart - m_dictionary.searchPause();
}

void TrainingRun::showRunClock(Clock::Duration elapsed)
{
    emit runClockChanged(static_cast<int>(
        std::max<qint64>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 0)));
}

void TrainingRun::tick()
{
    if (m_phase == PlayPhase::Over)
        return;
    const Clock::Duration now = m_clock.now();
    const Clock::Duration elapsed = runClock(now);
    showRunClock(elapsed);
    // Ticks only refresh the clock and the bar while a proposal is being
    // handled or while a lost word's reveal box is open; after a rejection
    // the row waits for a key, but the run ends all the same.
    const bool mayAct = m_phase == PlayPhase::Ready;
    // Tested before the row's time, so a tick that finds both used up ends the run instead of
    // losing a row.
    if (elapsed >= TrainingRunLength && (mayAct || m_phase == PlayPhase::AwaitingKey)) {
        endLater();
        return;
    }
    emit proposalSecondsChanged(proposalSeconds(now, m_run.proposalStart));
    if (proposalClock(now, m_run.proposalStart) > std::chrono::seconds(TrainingProposalSeconds)
        && mayAct) {
        m_beeper.beep();
        // The next row counts from this tick's reading, so it does not inherit the time that used
        // up the last one.
        setProposalStart(now);
        nextProposal(RowLoss::TimeUp);
    }
}

void TrainingRun::endIfOver()
{
    // Busy is left alone because its handler is still at work, and Over because an end is already
    // queued.
    const bool waiting = m_phase == PlayPhase::Ready || m_phase == PlayPhase::AwaitingKey;
    if (!waiting || !m_timer.isActive())
        return;
    const Clock::Duration elapsed = runClock(m_clock.now());
    if (elapsed < TrainingRunLength)
        return;
    showRunClock(elapsed);
    endLater();
}

void TrainingRun::endLater()
{
    // Set at once, not in end(): later ticks then return early and cannot queue a second end,
    // while the queued call lets the current handler finish before the box opens.
    m_phase = PlayPhase::Over;
    QMetaObject::invokeMethod(this, &TrainingRun::end, Qt::QueuedConnection);
}

void TrainingRun::end()
{
    // Abandoned or started again meanwhile: nothing ends.
    if (m_phase != PlayPhase::Over || !m_timer.isActive())
        return;
    // The timer may still run under this box, since tick() does nothing in the Over phase.
    m_messages.information(playtext::gameOver() + m_run.hiddenWord);
    stopTimers();
    emit ended();
}

} // namespace uz
