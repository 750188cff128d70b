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

} // namespace uz
