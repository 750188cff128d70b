#include "ui/kit/lineedit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QTimer>

namespace uz {

LineEdit::LineEdit(QWidget *parent)
    : QLineEdit(nullptr)
{
    if (parent)
        setParent(parent);
}

bool LineEdit::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    if (event->type() == QEvent::Show && m_fontPending) {
        m_fontPending = false;
        QEvent fontChange(QEvent::FontChange);
        QLineEdit::changeEvent(&fontChange);
    }
    return handled;
}

void LineEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && !isVisible()) {
        m_fontPending = true;
        // QLineEdit's own handling of a font change lays the new font out
        // at once, which a hidden edit defers to its show.
        QWidget::changeEvent(event); // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    QLineEdit::changeEvent(event);
}

void LineEdit::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
        && reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // Taken as a focus that selects nothing; the text is selected, as Tab
    // does, once Qt has told of the focus.
    QFocusEvent quiet(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&quiet);
    // Not once a key typed meanwhile has changed the text: the selection
    // would make the next key replace what was just typed.
    if (!text().isEmpty() && inputMask().isEmpty()) {
        QTimer::singleShot(0, this, [this, before = text()] {
            if (hasFocus() && !hasSelectedText() && text() == before)
                selectAll();
        });
    }
}

} // namespace uz
