/*
 * Tells typing keys from others and fills a progress bar up to its limit.
 */
#include "ui/kit/playsupport.h"

#include <QProgressBar>

#include <algorithm>

namespace uz {

bool isTypedKey(int key, const QString &text)
{
    return isEnterKey(key) || !text.isEmpty();
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void showSeconds(QProgressBar *bar, int seconds)
{
    // QProgressBar ignores a value outside its range, so 12 on a bar of 10 is cut to 10.
    bar->setValue(std::min(seconds, bar->maximum()));
}

} // namespace uz
