#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace uz {

// A borderless child of the main window's frame whose state (normal,
// minimised, maximised) and enabled state are set by code only. The state is
// the child's own, not Qt's window state, which belongs to top-level windows
// (a geometry change clears it on a child widget). Bringing it forward
// (enable, then maximise) is what starts a table's work: formMaximized()
// runs when the state changes to maximised, never from a direct call. A
// resize of a child that is already maximised does not run it again. A
// board's play is started by the shell, given to bringForwardAndStart.
class ChildForm : public QWidget
{
    Q_OBJECT
public:
    enum class State { Normal, Minimised, Maximised };
    Q_ENUM(State)

    explicit ChildForm(QWidget *parent = nullptr);

    // Enable, then maximise; the child already in front starts its work
    // again.
    void bringForward() { bringForwardAndStart({}); }
    // bringForward, with start run on the child in front at its full size
    // (the shell's start of the play a board shows), before the focus goes
    // where the child has been told to put it.
    void bringForwardAndStart(const std::function<void()> &start);
    // Minimise, then disable.
    void setAside();
    void minimize() { setState(State::Minimised); }

    // The state alone; in a frame, a maximised child fills it in front, a
    // minimised one is hidden and a normal one stands at its own size.
    void setState(State state);
    State state() const { return m_state; }
    bool isMaximizedState() const { return m_state == State::Maximised; }

    // The contents, which fill the child.
    void setWidget(QWidget *contents);
    // Gives the keyboard focus to the child's focus target, unless the focus
    // is already inside the child: the focus never stays on a child set
    // aside, which a screen reader would read though it is hidden. In a
    // window that is not active, the target has the focus when it is.
    void takeFocus();

    // Whether the child's controls have been made: they are made once, as
    // the child is first shown (its first bring-forward), so that a window
    // never brought forward costs nothing but its frame.
    bool controlsBuilt() const { return m_controlsBuilt; }
    // Makes the controls now if they are not made yet.
    void buildControlsOnce();
    void setVisible(bool visible) override;

signals:
    // The state has changed to maximised; the work starts next.
    void cameToFront();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The work of the child (fill a table).
    virtual void formMaximized() { }
    // Makes the child's controls, once, before it is first shown; the texts
    // come from the translation installed at that moment.
    virtual void buildControls() { }
    // What has the focus when the child comes forward: by default the first
    // control of the child that takes the focus with Tab, else the child.
    virtual QWidget *focusTarget();

private:
    friend class ChildFrame;

    QPointer<QWidget> m_contents;
    State m_state = State::Normal;
    // The geometry of the normal state, kept while the child is minimised or
    // maximised.
    QRect m_normalGeometry;
    bool m_controlsBuilt = false;
};

// The main window's client area and the frame of its child windows. A
// maximised child fills it and stands in front; a minimised child is hidden
// (nothing of it is drawn or laid out until it comes forward); a child in
// the normal state stands at its own size in the top left corner. Nothing
// switches children but their states: there is no keyboard or mouse way from
// one child to another.
class ChildFrame final : public QWidget
{
    Q_OBJECT
public:
    explicit ChildFrame(QWidget *parent = nullptr);

    // Takes the child in as every child is created: minimised (and, as
    // every child is made, disabled).
    void addChild(ChildForm *child);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ChildForm;
    // Shows, places and stacks a child after a change of its state.
    void place(ChildForm *child);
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
