#include "board/childform.h"

#include <QCloseEvent>
#include <QProxyStyle>
#include <QWindowStateChangeEvent>

namespace uz {

namespace {

// A maximised sub-window of a frame with a menu bar would otherwise put its
// minimise, restore and close buttons into the menu bar and its caption into
// the frame's (" ULTRAZORMI - [Training]"). Asking it to fill the area
// instead keeps both as they are; being frameless it draws no title bar.
class ChildFrameStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Workspace_FillSpaceOnMaximize)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

ChildForm::ChildForm(QWidget *parent)
    : QMdiSubWindow(parent, Qt::FramelessWindowHint)
{
    // No system menu: the window changes state by code only, never through
    // the user (its shortcuts would minimise, restore or close it).
    setSystemMenu(nullptr);
    auto *style = new ChildFrameStyle;
    style->setParent(this);
    setStyle(style);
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
    if (!change->oldState().testFlag(Qt::WindowMaximized) && isMaximizedState()) {
        emit cameToFront();
        formMaximized();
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

void ChildForm::closeEvent(QCloseEvent *event)
{
    // The children live as long as the program.
    event->ignore();
}

} // namespace uz
