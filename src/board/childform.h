#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace uz {

class ChildFrame;

// A borderless child of the main window's frame whose window state
// (normal, minimised, maximised) and enabled state are set by code only.
// Bringing it forward (enable, then maximise) is what starts its work:
// formMaximized() runs when the window changes to the maximised state, from
// the window's own state-change handler, never from a direct call. A resize
// of a window that is already maximised does not run it again.
class ChildForm : public QWidget
{
    Q_OBJECT
public:
    explicit ChildForm(QWidget *parent = nullptr);

    // Enable, then maximise; the child already in front starts its work
    // again.
    void bringForward();
    // Minimise, then disable.
    void setAside();

    // The window state alone; the frame shows, places and hides the child
    // from it.
    void maximize();
    void minimize();
    void showNormalState();

    bool isMaximizedState() const { return windowState().testFlag(Qt::WindowMaximized); }

    // The contents, which fill the window.
    void setWidget(QWidget *contents);
    QWidget *widget() const { return m_contents; }

signals:
    // The window has changed to the maximised state; its work starts next.
    void cameToFront();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The work of the child (start a run, a duel, fill a table).
    virtual void formMaximized() {}

private:
    friend class ChildFrame;
    void keepNormalGeometry();
    // Gives the window the geometry and keeps its state.
    void fill(const QRect &rect);

    QWidget *m_contents = nullptr;
    bool m_keepingState = false;
    // The geometry of the normal state, kept while the window is minimised
    // or maximised.
    QRect m_normalGeometry;
};

// The main window's client area and the frame of its child windows. A
// maximised child fills it and stands in front; a minimised child is hidden
// (nothing of it is drawn or laid out until it comes forward); a child in
// the normal state stands at its own size in the top left corner. Nothing
// switches children but their window states: there is no keyboard or mouse
// way from one child to another.
class ChildFrame final : public QWidget
{
    Q_OBJECT
public:
    explicit ChildFrame(QWidget *parent = nullptr);

    // Takes the child in as every child is created: minimised (and, as
    // every child is made, disabled).
    void addChild(ChildForm *child);
    // In the order they were added.
    const QList<ChildForm *> &childForms() const { return m_children; }
    // The child drawn in front of the others, or null when none is shown.
    ChildForm *frontChild() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ChildForm;
    // Shows, places and stacks a child after a change of its state.
    void place(ChildForm *child);

    QList<ChildForm *> m_children;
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
