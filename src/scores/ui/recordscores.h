#pragma once

namespace uz {

struct GameContext;
struct Windows;

// The results of play, read back from the captions that show them and
// inserted into the score file of the mode in the current language. A file
// failure shows the general error box (once for the same failure, which the
// table brought forward next then does not show again) and returns false,
// so the end of play still puts the menu back and shows the table.

// The training run: the name typed in the one-player name dialog, the
// training board's points and the first number of its words caption.
bool recordTrainingScore(Windows &windows, GameContext &context);

// Player 1 or 2 of the duel: the caption of the player's group box (the name)
// and the player's points and words captions on the duel board.
bool recordDuelScore(Windows &windows, GameContext &context, int player);

} // namespace uz
