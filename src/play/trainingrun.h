#pragma once

#include "core/common/clock.h"
#include "core/rules/evaluation.h"
#include "play/playmode.h"

#include <QString>
#include <array>
#include <cstdint>

namespace uz {

// The state of one training run, set afresh by each start. Times are
// readings of the game's monotonic clock.
struct TrainingRunState : WordInPlay
{
    QString playerName;
    Clock::Duration runStart{};
    std::int32_t wordsPlayed = 0; // found, lost after six rows, or lost on time on row 6
    std::int32_t wordsFound = 0;
    std::int32_t points = 0;
    std::array<std::int32_t, 6> foundOnRow{}; // words found on rows 1 to 6
};

// The run lasts five minutes of its clock; a proposal row twenty seconds.
constexpr Clock::Duration TrainingRunLength = std::chrono::minutes(5);
constexpr int TrainingProposalSeconds = 20;

// "mm:ss" of whole seconds: minutes within the hour and seconds.
QString minutesSeconds(int seconds);

// The one-player training run: five minutes of play, twenty seconds a row.
// It decides everything and says what a board shows through its signals;
// the board forwards the player's keys and paints. Its timer is
// "runTimer".
class TrainingRun : public PlayMode
{
    Q_OBJECT
public:
    TrainingRun(const Clock &clock, PlayDictionary &dictionary, Messages &messages, Beeper &beeper,
                QObject *parent = nullptr);

    const TrainingRunState &state() const { return m_run; }

    // A new run from zero, discarding the one in progress unrecorded; in the
    // hard mode, each proposal of a word must keep what its rows found.
    void start(const QString &playerName, int wordLength, bool hardMode = false);

    // The board's keys, before the edit handles them: a typed key that is
    // not Enter, and Enter with the edit's text.
    void keyTyped();
    void proposalEntered(const QString &text);
    // The tick of the timer: the run clock, its end, the row's twenty seconds.
    void tick() override;

protected:
    WordInPlay &word() override { return m_run; }
    void proposerEditCleared(int) override { emit editCleared(); }
    void wordRevealed() override { moveToNextWord(false, true); }
    void revealOver() override { endIfOver(); }

signals:
    void editCleared();
    void pointsChanged(int points);
    void wordsChanged(int found, int played);
    // The run clock less the time spent in the dictionary, whole seconds.
    void runClockChanged(int seconds);
    void proposalSecondsChanged(int seconds);

private:
    // Enter with text, while Busy: the phase is then Ready, AwaitingKey, or
    // Over when no word could be drawn.
    void playProposal(const QString &text);
    // The word is over (found or lost; sixthRowRanOut as startWord takes
    // it): a new one on row 1. False when no word could be drawn (the run is
    // then ending).
    bool moveToNextWord(bool found, bool sixthRowRanOut = false);
    // The run clock at now: the time since the start less the time spent in
    // the dictionary.
    Clock::Duration runClock(Clock::Duration now) const;
    void showRunClock(Clock::Duration elapsed);
    // Once a proposal has been handled or a box has closed: a run clock past
    // its five minutes ends the run now, as the tick would have.
    void endIfOver();
    // The run's end, as a queued call after the tick or the handler that
    // reached it.
    void endLater();
    void end();

    TrainingRunState m_run;
};

} // namespace uz
