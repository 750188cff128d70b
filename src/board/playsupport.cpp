/*
 * Tells typed keys and Enter from other keys, and shows seconds on a progress bar.
 */
#include "board/playsupport.h"

#include <QKeyEvent>
#include <QProgressBar>

#include <algorithm>

namespace uz {

bool isTypedKey(const QKeyEvent *event)
{
    return isEnterKey(event) || !event->text().isEmpty();
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void showSeconds(QProgressBar *bar, int seconds)
{
    // QProgressBar ignores values above its maximum; capped, the bar shows full.
    bar->setValue(std::min(seconds, bar->maximum()));
}

} // namespace uz
