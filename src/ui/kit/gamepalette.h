#pragma once

#include <QPalette>

class QWidget;

namespace uz {

// The colours the game's windows are drawn with, whatever the desktop's
// palette: the light palette the boards, tables and dialogs were designed
// on (a light face, black text, white fields). Every role of the three
// colour groups is set, so that a dark desktop palette cannot show through
// a role the game relies on; menus and the standard boxes keep the
// desktop's.
QPalette gamePalette();
// Gives window (and, by inheritance, everything in it) the game's palette;
// the colours the window or a control set for themselves stay theirs.
void useGamePalette(QWidget *window);

} // namespace uz
