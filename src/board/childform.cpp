#include "board/childform.h"

#include <QCloseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindowStateChangeEvent>

namespace uz {

ChildForm::ChildForm(QWidget *parent) : QWidget(parent)
{
    // A child draws its own ground over the frame's.
    setAutoFillBackground(true);
    // Disabled before its controls are made, which then take the state as
    // they are created instead of each being told of it.
    setEnabled(false);
}

void ChildForm::bringForward()
{
    setEnabled(true);
    // No other child is left maximised (see OneChildInFront), so this is a
    // change to maximised, except for the child already in front (a table
    // asked for while it shows), which starts its work again all the same.
    if (isMaximizedState()) {
        raise();
        formMaximized();
        return;
    }
    maximize();
}

void ChildForm::setAside()
{
    minimize();
    setEnabled(false);
}

void ChildForm::maximize()
{
    keepNormalGeometry();
    // Sized before the change, so that its work starts on a window of its
    // full size: a size set after it would take the maximised state away.
    if (auto *frame = qobject_cast<ChildFrame *>(parentWidget()))
        setGeometry(frame->rect());
    setWindowState(Qt::WindowMaximized);
}

void ChildForm::minimize()
{
    keepNormalGeometry();
    setWindowState(Qt::WindowMinimized);
}

void ChildForm::showNormalState()
{
    setWindowState(Qt::WindowNoState);
}

void ChildForm::keepNormalGeometry()
{
    if (windowState() == Qt::WindowNoState)
        m_normalGeometry = geometry();
}

void ChildForm::fill(const QRect &rect)
{
    // A new geometry clears the maximised state of a widget; the window is
    // still maximised, and nothing starts again.
    const Qt::WindowStates state = windowState();
    setGeometry(rect);
    if (windowState() == state)
        return;
    m_keepingState = true;
    setWindowState(state);
    m_keepingState = false;
}

void ChildForm::setWidget(QWidget *contents)
{
    m_contents = contents;
    contents->setParent(this);
    contents->setGeometry(rect());
}

void ChildForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_contents)
        m_contents->setGeometry(rect());
}

void ChildForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_keepingState)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // The frame shows the window first, so that its work runs on a window
    // that is on screen.
    if (auto *frame = qobject_cast<ChildFrame *>(parentWidget()))
        frame->place(this);
    // Only the change to the maximised state starts the work: a resize of a
    // window that stays maximised (the frame resized by the player or the
    // window manager) must not restart a run in progress.
    if (!change->oldState().testFlag(Qt::WindowMaximized) && isMaximizedState()) {
        emit cameToFront();
        formMaximized();
    }
}

void ChildForm::closeEvent(QCloseEvent *event)
{
    // The children live as long as the program.
    event->ignore();
}

ChildFrame::ChildFrame(QWidget *parent) : QWidget(parent)
{
}

void ChildFrame::paintEvent(QPaintEvent *)
{
    // With no child in front the frame shows the dark ground of a
    // multiple-document frame. (A background role would pass on to every
    // child, and with it a light text colour.)
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
}

void ChildFrame::addChild(ChildForm *child)
{
    m_children.append(child);
    child->setParent(this);
    // Minimised: hidden, so that it costs nothing until it first comes
    // forward. (It is disabled from its creation.)
    child->minimize();
}

ChildForm *ChildFrame::frontChild() const
{
    // The last child widget is the one stacked on top.
    const QObjectList &stack = children();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        auto *child = qobject_cast<ChildForm *>(*it);
        if (child && child->isVisible())
            return child;
    }
    return nullptr;
}

void ChildFrame::place(ChildForm *child)
{
    const Qt::WindowStates state = child->windowState();
    if (state.testFlag(Qt::WindowMinimized)) {
        child->hide();
        return;
    }
    if (state.testFlag(Qt::WindowMaximized))
        child->fill(rect());
    else
        child->setGeometry(child->m_normalGeometry);
    child->show();
    child->raise();
}

void ChildFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (ChildForm *child : std::as_const(m_children)) {
        if (child->isMaximizedState())
            child->fill(rect());
    }
}

void OneChildInFront::watch(ChildForm *child)
{
    m_children.append(child);
    connect(child, &ChildForm::cameToFront, this, [this, child] { cameToFront(child); });
}

void OneChildInFront::cameToFront(ChildForm *front)
{
    // As in a multiple-document frame, the child maximised takes every other
    // out of the maximised state (here it sets them aside), so that a later
    // bring-forward of any of them is a change again.
    for (ChildForm *child : std::as_const(m_children)) {
        if (child && child != front && child->isMaximizedState())
            child->setAside();
    }
    front->raise();
}

} // namespace uz
