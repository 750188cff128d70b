#pragma once

#include <QString>

class QProgressBar;

namespace uz {

// A key that types something (a letter, Enter, Backspace...): the keys a
// board forwards to its mode. Shift, arrows and the like type nothing.
bool isTypedKey(int key, const QString &text);
bool isEnterKey(int key);

// The bar of a proposal's seconds: a value above its maximum shows it full.
void showSeconds(QProgressBar *bar, int seconds);

} // namespace uz
