#include "ui/kit/lineedit.h"

#include <QEvent>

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

} // namespace uz
