#pragma once

#include "common/clock.h"
#include "rules/evaluation.h"

#include <QString>
#include <array>
#include <cstdint>

namespace uz {

// The state of one duel, owned by the duel board and set afresh by each
// start. Per-player values are indexed by player - 1.
struct DuelState
{
    int currentPlayer = 1;         // the player on turn, 1 or 2
    int proposalNumber = 1;        // the row of the current word, 1 to 6
    Clock::Duration proposalStart{}; // when the current turn began
    QString hiddenWord;
    int wordNumber = 1;            // words that count, 1 to 10
    std::array<std::int32_t, 2> points{};
    std::array<std::int32_t, 2> wordsFound{};
    // Shared by both players for the current word.
    PositionMarks positionMarks = freshPositionMarks();
    // Set while the reveal box of a sixth turn run out of time is open, until
    // the next word is on the board: ticks then do not pass the turn again.
    bool movingToNextWord = false;

    // The given letter; null before the first word is drawn.
    QChar firstLetter() const { return hiddenWord.isEmpty() ? QChar() : hiddenWord.at(0); }
};

constexpr int DuelWordCount = 10;
constexpr int DuelTurnSeconds = 20;

// The end-of-duel box, in its one wording: the winner (player 2 on equal
// points) and the caption of the winner's points.
QString duelWinnerText(int winner, const QString &pointsCaption);

} // namespace uz
