#pragma once

class QWidget;

namespace uz::bench {

// Ends the process once the first paint of window (or of any widget inside
// it) has been delivered and the event loop is back: prints the milliseconds
// since the process started and since main() began, then exits at once, so
// that every figure taken of the program (wall time, peak memory,
// instructions) covers start-up up to the first paint and nothing after.
void exitAfterFirstPaint(QWidget *window);

// Marks the start of main(); call it first thing.
void markMainEntry();

} // namespace uz::bench
