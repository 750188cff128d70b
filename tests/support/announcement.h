#pragma once

#include "ui/kit/announcer.h"

#include <QString>
#include <QWidget>

namespace uz::test {

// What has been announced in context's window: the text waiting for the
// focus to be back there, or else the notification shown last; empty when
// neither.
inline QString announced(QWidget *context)
{
    const Announcer *announcer = Announcer::of(context);
    if (!announcer->pending().isEmpty())
        return announcer->pending();
    const QWidget *note = announcer->lastNotification();
    return note && note->isVisible() ? note->accessibleName() : QString();
}

} // namespace uz::test
