#include "firstpaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace uz::bench {

namespace {

QElapsedTimer &mainTimer()
{
    static QElapsedTimer timer;
    return timer;
}

// Milliseconds since the kernel started this process: its start time in
// /proc/self/stat is in clock ticks since boot (10 ms on most systems), so
// this figure is coarse; the measuring script times the whole process from
// outside for the precise one.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int StartTimeField = 22 - 3; // field 22, counted from field 3
    if (fields.size() <= StartTimeField)
        return -1;
    const double startSeconds = fields.at(StartTimeField).toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - startSeconds) * 1000.0;
}

class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_seen || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        m_seen = true;
        // Leave the paint and the flush of the window's backing store to
        // finish, then stop.
        QTimer::singleShot(0, qApp, [window = m_window] {
            const double sinceMain = double(mainTimer().nsecsElapsed()) / 1e6;
            std::printf("first paint: %.1f ms after main(), %.0f ms after process start\n",
                        sinceMain, msSinceProcessStart());
            std::fflush(stdout);
            // What the first paint showed, to check by eye (not timed).
            const QString grabPath = qEnvironmentVariable("UZ_FIRST_PAINT_PNG");
            if (!grabPath.isEmpty() && window)
                window->grab().save(grabPath);
            std::_Exit(0);
        });
        return false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_seen = false;
};

} // namespace

void markMainEntry()
{
    mainTimer().start();
}

void exitAfterFirstPaint(QWidget *window)
{
    qApp->installEventFilter(new FirstPaintWatcher(window));
}

} // namespace uz::bench
