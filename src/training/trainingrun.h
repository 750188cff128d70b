#pragma once

#include "common/clock.h"
#include "rules/evaluation.h"

#include <QString>
#include <cstdint>

namespace uz {

// The state of one training run, owned by the training board and set afresh
// by each start. Times are readings of the game's monotonic clock.
struct TrainingRunState
{
    QString hiddenWord;           // the word being played
    int proposalNumber = 1;       // the row being played, 1 to 6
    Clock::Duration runStart{};
    Clock::Duration proposalStart{};
    std::int32_t wordsPlayed = 0; // found, lost after six rows, or lost on time on row 6
    std::int32_t wordsFound = 0;
    std::int32_t points = 0;
    bool runOver = false;         // the run clock has ended the run
    // Set while the reveal box of a sixth row run out of time is open, until
    // the next word is on the board: ticks then neither apply the limit
    // again nor end the run.
    bool movingToNextWord = false;
    PositionMarks positionMarks = freshPositionMarks();

    // The given letter; null before the first word is drawn.
    QChar firstLetter() const { return hiddenWord.isEmpty() ? QChar() : hiddenWord.at(0); }
};

// The run lasts five minutes of its clock; a proposal row twenty seconds.
constexpr Clock::Duration TrainingRunLength = std::chrono::minutes(5);
constexpr int TrainingProposalSeconds = 20;

// "mm:ss" of a duration: minutes within the hour and seconds.
QString minutesSeconds(Clock::Duration elapsed);

} // namespace uz
