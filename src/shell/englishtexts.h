#pragma once

namespace uz {

struct Windows;

// Replaces the French captions of every window by the English ones, window by
// window: main menu, training board, duel board, title window, the two name
// dialogs, then the two high-score windows. Run once, by the English choice.
void applyEnglishTexts(Windows &windows);

} // namespace uz
