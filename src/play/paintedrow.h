#pragma once

#include "core/rules/evaluation.h"

namespace uz {

// One evaluated proposal as a board paints it: cells 1 to wordLength of row
// (1 to 6) take the letters, on red where well placed and aqua where
// misplaced.
struct PaintedRow
{
    int row = 1;
    ProposalLetters letters{};
    ProposalMarks marks{};
    int wordLength = 5;
};

// Why a row was given up with no proposal painted on it: its proposal was
// refused (rows 1 to 5 only: the sixth row evaluates what it is given), or
// its time ran out.
enum class RowLoss { Refused, TimeUp };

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

} // namespace uz
