#include "ui/kit/screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace uz {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

namespace {

// Gives its window the transient parent each time it is shown, before it is
// mapped (the window handle exists from then on, and the owner's, shown
// first, too), and takes it back when it is hidden: a hidden language
// dialog left transient for the main window made the help window, shown
// later, lose its Ctrl+W.
class OwnerWindowSetter final : public QObject
{
public:
    OwnerWindowSetter(QWidget *window, QWidget *owner)
        : QObject(window)
        , m_owner(owner)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool shown = event->type() == QEvent::Show;
        if (watched != parent() || (!shown && event->type() != QEvent::Hide))
            return false;
        QWindow *handle = static_cast<QWidget *>(watched)->windowHandle();
        QWindow *owner = shown && m_owner ? m_owner->window()->windowHandle() : nullptr;
        if (handle && handle->transientParent() != owner)
            handle->setTransientParent(owner);
        return false;
    }

private:
    QPointer<QWidget> m_owner;
};

} // namespace

void setOwnerWindow(QWidget *window, QWidget *owner)
{
    new OwnerWindowSetter(window, owner);
}

} // namespace uz
