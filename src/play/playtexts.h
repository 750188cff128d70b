#pragma once

#include <QString>

namespace uz {
struct HardModeMiss;
}

// The boxes both modes show, in the language of the translation installed:
// French sources, English from the translation the English choice loads.
namespace uz::playtext {

QString notValid(); // first letter wrong, rows 1 to 5
QString tooShort(); // length wrong, rows 1 to 5
QString unknownWord(); // the Yes/No question of a word not in the list
QString wordFound();
// The reveal of a lost word, to be followed by the word.
QString wordWas();
// The duel's reveal after a sixth proposal: player 1's has its own English
// wording.
QString duelReveal(int player);
// The end of a training run, to be followed by the word.
QString gameOver();
// The note beside the board when a proposal breaks the hard mode: the first
// letter it lacks, in its place or in the word.
QString hardModeMiss(const HardModeMiss &miss);

} // namespace uz::playtext
