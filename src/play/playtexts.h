#pragma once

#include <QString>

namespace uz::playtext {

// The boxes both modes show, in the language chosen.
QString notValid(bool english);     // first letter wrong, rows 1 to 5
QString tooShort(bool english);     // length wrong, rows 1 to 5
QString unknownWord(bool english);  // the Yes/No question of a word not in the list
QString wordFound(bool english);
// The reveal of a lost word, to be followed by the word.
QString wordWas(bool english);
// The duel's reveal after a sixth proposal: player 1's has its own English
// wording.
QString duelReveal(bool english, int player);
// The end of a training run, to be followed by the word.
QString gameOver(bool english);

} // namespace uz::playtext
