/*
 * Classifies key presses and keeps a seconds bar in step with its accessible name.
 */
#include "ui/kit/playsupport.h"

#include <QAccessible>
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
    // QProgressBar ignores a value above its maximum, hence the clamp: with a maximum of 8, 12
    // shows as 8, and 11 after it changes nothing.
    const int value = std::min(seconds, bar->maximum());
    if (value == bar->value())
        return;
    bar->setValue(value);
    // The name tells the seconds left.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(bar, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace uz
