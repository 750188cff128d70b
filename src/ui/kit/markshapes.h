#pragma once

class QWidget;

namespace uz {

// The shapes that tell the marks apart without their colours: a thick
// square frame for a letter in place, a ring for a misplaced one, a diagonal
// stroke for a letter the summary knows absent.
enum class MarkShape { None, Frame, Ring, Stroke };

// Draws shape over cell (a letter cell, a legend sample or a letter of the
// summary), above its background and letter. The drawing is a child of the
// cell made at the first shape it is given, so that cells never given one
// cost nothing; it follows the cell's size.
void setMarkShape(QWidget *cell, MarkShape shape);
// The shape drawn over cell; None when it has none.
MarkShape markShape(const QWidget *cell);

} // namespace uz
