#pragma once

class QWidget;

namespace uz {

// Moves a top-level window to the centre of the screen it would open on.
void centreOnScreen(QWidget *window);

} // namespace uz
