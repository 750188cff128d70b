#pragma once

#include <QLineEdit>

namespace uz {

// A line edit that lays its text out in a new font only when it is shown.
// A line edit otherwise measures its font when it is made and at every
// change of font, which for the windows kept hidden at start-up would load
// fonts nobody sees yet. Its font() is always the one set; only the text
// layout inside waits.
//
// A screen reader is told of its focus before the caret and selection that
// taking the focus with Tab sets: told the other way round (as Qt does), a
// reader takes the caret's move for the focus and says nothing of the edit.
class LineEdit : public QLineEdit
{
    Q_OBJECT
public:
    // Made outside the parent and then moved into it, so that it measures
    // the application's font (already in use by the menu) and not the
    // parent's.
    explicit LineEdit(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_fontPending = false;
};

} // namespace uz
