#pragma once

#include <QString>
#include <QStringView>

namespace uz {

// The letters of a typed word as the game takes them: each letter
// upper-cased, an accented Latin letter folded to its base capital (é and É
// to E, ç to C; a letter written as a base letter followed by combining
// accents too). Returns a null QString when any character is not one of
// those: a digit, a space, a sign, a letter without a base capital A to Z (ß,
// æ, œ, ı) or a compatibility form (the ligature ﬁ, a full-width Ａ). The
// proposal edits and every command of the data tool that takes a word go
// through it, so they agree on what a word is. Any length; the empty text
// gives an empty, non-null string.
QString foldTypedWord(QStringView typed);

} // namespace uz
