#pragma once

class QWidget;

namespace uz {

// Moves a top-level window to the centre of the screen it would open on.
void centreOnScreen(QWidget *window);
// Makes the top-level window belong to owner's window as a dialog does
// (transient for it: a Wayland shell maps it over its owner, an X window
// manager keeps it above), without making it owner's child widget, which
// would disable it with its owner. Set each time the window is shown.
void setOwnerWindow(QWidget *window, QWidget *owner);

} // namespace uz
