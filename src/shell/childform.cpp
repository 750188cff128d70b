#include "shell/childform.h"

#include <QCloseEvent>
#include <QWindowStateChangeEvent>

namespace uz {

ChildForm::ChildForm(QWidget *parent)
    : QMdiSubWindow(parent, Qt::FramelessWindowHint)
{
    // No system menu: the window changes state by code only, never through
    // the user (its shortcuts would minimise, restore or close it).
    setSystemMenu(nullptr);
}

void ChildForm::bringForward()
{
    setEnabled(true);
    showMaximized();
}

void ChildForm::setAside()
{
    showMinimized();
    setEnabled(false);
}

void ChildForm::changeEvent(QEvent *event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    if (change->isOverride())
        return;
    // Only the change to the maximised state starts the work: a resize of a
    // window that stays maximised (the frame resized by the player or the
    // window manager) must not restart a run in progress.
    if (!change->oldState().testFlag(Qt::WindowMaximized) && isMaximizedState())
        formMaximized();
}

void ChildForm::closeEvent(QCloseEvent *event)
{
    // The children live as long as the program.
    event->ignore();
}

} // namespace uz
