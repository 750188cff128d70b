/*
 * Gives the play boards their shared key tests, proposal clock, deadline timer and handling of
 * file errors. The clock wraps every minute, and armDeadline follows the same wrap.
 */
#include "training/playsupport.h"

#include "common/fileerror.h"
#include "shell/gamecontext.h"
#include "shell/services.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace uz {

bool isTypedKey(const QKeyEvent *event)
{
    // Enter is tested by key code, so it counts even when the event carries no text.
    return isEnterKey(event) || !event->text().isEmpty();
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

Clock::Duration proposalClock(Clock::Duration now, Clock::Duration start)
{
    // A start later than now reads as zero; 75 s after start reads 15 s.
    return std::max(now - start, Clock::Duration::zero()) % std::chrono::minutes(1);
}

int proposalSeconds(Clock::Duration now, Clock::Duration start)
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(proposalClock(now, start)).count());
}

void armDeadline(QTimer *deadline, Clock::Duration now, Clock::Duration start,
                 Clock::Duration limit)
{
    Clock::Duration at = start + limit;
    // With start 0, limit 20 s and now 25 s, the deadline becomes 80 s. A deadline equal to now
    // also moves on, so the interval is never zero.
    while (at <= now)
        at += std::chrono::minutes(1);
    deadline->start(std::chrono::milliseconds(at - now));
}

QTimer *makeDeadlineTimer(QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QStringLiteral("proposalDeadline"));
    // A coarse timer may be off by 5 %, enough to fire before the limit.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(true);
    return timer;
}

void showSeconds(QProgressBar *bar, int seconds)
{
    // QProgressBar ignores a value outside its range, which would leave the old one showing.
    bar->setValue(std::min(seconds, bar->maximum()));
}

void endPlayAfterFileError(QObject *board, GameContext &context, const FileError &error,
                           std::function<void()> abandon)
{
    context.inputReady = false;
    // The error is copied because the caught one is gone when this runs; if board is destroyed
    // first, the call is dropped.
    QTimer::singleShot(0, board, [&context, error, abandon = std::move(abandon)] {
        context.messages.showError(error);
        abandon();
    });
}

} // namespace uz
