#include "ui/kit/childform.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace uz {

namespace {

// A child window is a window to a screen reader (not a filler), named by its
// caption unless it has a name of its own.
class ChildFormAccessible final : public QAccessibleWidget
{
public:
    explicit ChildFormAccessible(QWidget *form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *childFormInterface(const QString &, QObject *object)
{
    auto *form = qobject_cast<ChildForm *>(object);
    return form ? new ChildFormAccessible(form) : nullptr;
}

} // namespace

ChildForm::ChildForm(QWidget *parent)
    : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(childFormInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // A child draws its own ground over the frame's.
    setAutoFillBackground(true);
    // Disabled before its controls are made, which then take the state as
    // they are created instead of each being told of it.
    setEnabled(false);
}

void ChildForm::bringForwardAndStart(const std::function<void()> &start)
{
    setEnabled(true);
    // No other child is left maximised (see OneChildInFront), so this is a
    // change to maximised, except for the child already in front (a table
    // asked for while it shows), which starts its work again all the same.
    if (isMaximizedState()) {
        raise();
        formMaximized();
    } else {
        setState(State::Maximised);
    }
    if (start)
        start();
    // The work may have put the focus where it belongs (a duel, a table),
    // or set the child aside (play that could not start).
    if (isMaximizedState())
        takeFocus();
}

void ChildForm::takeFocus()
{
    const QWidget *focus = window()->focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)) && focus->isVisible())
        return;
    if (QWidget *target = focusTarget())
        target->setFocus(Qt::OtherFocusReason);
}

QWidget *ChildForm::focusTarget()
{
    for (QWidget *widget = nextInFocusChain(); widget && widget != this;
         widget = widget->nextInFocusChain()) {
        if (isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    return this;
}

void ChildForm::setAside()
{
    minimize();
    setEnabled(false);
}

void ChildForm::setState(State state)
{
    if (state == m_state)
        return;
    if (m_state == State::Normal)
        m_normalGeometry = geometry();
    m_state = state;
    // The frame shows and sizes the child first, so that its work runs on a
    // child that is on screen at its full size.
    if (auto *frame = qobject_cast<ChildFrame *>(parentWidget()))
        frame->place(this);
    if (state == State::Maximised) {
        emit cameToFront();
        formMaximized();
    }
}

void ChildForm::setWidget(QWidget *contents)
{
    m_contents = contents;
    contents->setParent(this);
    contents->setGeometry(rect());
}

void ChildForm::buildControlsOnce()
{
    if (m_controlsBuilt)
        return;
    m_controlsBuilt = true;
    buildControls();
}

void ChildForm::setVisible(bool visible)
{
    // Before Qt shows the child, so that its new controls are shown,
    // polished and laid out with it, as if they had been there all along.
    if (visible)
        buildControlsOnce();
    QWidget::setVisible(visible);
}

void ChildForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_contents)
        m_contents->setGeometry(rect());
}

void ChildForm::closeEvent(QCloseEvent *event)
{
    // The children live as long as the program.
    event->ignore();
}

ChildFrame::ChildFrame(QWidget *parent)
    : QWidget(parent)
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
    child->setParent(this);
    // Minimised: hidden, so that it costs nothing until it first comes
    // forward. (It is disabled from its creation.)
    child->minimize();
}

void ChildFrame::place(ChildForm *child)
{
    switch (child->state()) {
    case ChildForm::State::Minimised:
        child->hide();
        return;
    case ChildForm::State::Maximised:
        child->setGeometry(rect());
        break;
    case ChildForm::State::Normal:
        child->setGeometry(child->m_normalGeometry);
        break;
    }
    child->show();
    child->raise();
}

void ChildFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The maximised child keeps filling the frame; its work does not start
    // again, since its state does not change.
    for (QObject *object : children()) {
        auto *child = qobject_cast<ChildForm *>(object);
        if (child && child->isMaximizedState())
            child->setGeometry(rect());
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
