#pragma once

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>

namespace uz {

// A frameless child of the main window's MDI area whose state is set by code
// only. Bringing it forward (enable, then maximise) is what starts its work:
// formMaximized() runs when the window changes to the maximised state, from
// the window's own state-change handler, never from a direct call. A resize
// of a window that is already maximised does not run it again.
class ChildForm : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit ChildForm(QWidget *parent = nullptr);

    // Enable, then maximise; the child already in front starts its work
    // again.
    void bringForward();
    // Minimise, then disable.
    void setAside();

    bool isMaximizedState() const { return windowState().testFlag(Qt::WindowMaximized); }

signals:
    // The window has changed to the maximised state; its work starts next.
    void cameToFront();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The work of the child (start a run, a duel, fill a table).
    virtual void formMaximized() {}
};

// The rule that only one child of the frame is in front: the one that
// becomes maximised is raised and sets aside any other watched child that
// was maximised.
class OneChildInFront final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(ChildForm *child);

private:
    void cameToFront(ChildForm *front);

    QList<QPointer<ChildForm>> m_children;
};

} // namespace uz
