#pragma once

#include <QString>

class QWidget;

namespace uz {

struct GameContext;
struct Windows;

// What became of a proposal of the right length at the dictionary.
enum class DictionaryAnswer {
    Known,   // in the current word list
    Added,   // not in it; the player did not answer No and it was inserted
    Refused, // not in it; the player answered No
    Failed,  // a word-list file failed: the error box has been shown, the
             // board is enabled again and no picture window is left shown
};

// What both modes do with a proposal of WordLength letters: the look-up with
// TReflexion shown and painted and the board disabled; for a word not found,
// the question, and unless the answer is No the insertion with Tajoutdic
// shown and painted and the board disabled. The time of the look-up and of
// the insertion goes to the dictionary's search pause; the time of the
// question does not.
DictionaryAnswer consultDictionary(GameContext &context, Windows &windows, QWidget *board,
                                   const QString &word);

} // namespace uz
