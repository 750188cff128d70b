#pragma once

#include <QString>

namespace uz {

struct Windows;

// The interface texts are written in French and translated through Qt's
// translation system; the translations are embedded in the game as
// ":/i18n/ultrazormi_<language>.qm" (English: "en").

// Installs the translation of language for every text asked for from now
// on; false when the game carries none. Installing another replaces it.
bool installTranslation(const QString &language);
// Back to the French sources.
void removeTranslation();

// Sets the texts of every window again through the translation installed,
// window by window: main menu, training board, duel board, title window, the
// two name dialogs, then the two high-score windows.
void retranslateWindows(Windows &windows);

} // namespace uz
