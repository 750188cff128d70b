#include "ui/kit/boardwidgets.h"

#include <QLabel>
#include <QProgressBar>

namespace uz {

void setBackgroundColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor backgroundColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

QColor textColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

void widenToText(QLabel *label)
{
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    // A right-aligned caption keeps its right edge next to what it names.
    QRect geometry = label->geometry();
    if (label->alignment() & Qt::AlignRight)
        geometry.setLeft(geometry.right() + 1 - needed);
    else
        geometry.setWidth(needed);
    label->setGeometry(geometry);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  const QFont &font, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // A font or colour the label inherits already is not set again: each
    // setting of its own costs the label a change event and a resolution.
    if (label->font() != font)
        label->setFont(font);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    // Compared in the active group: a board is disabled while its controls
    // are made, which makes the disabled group the current one.
    const QPalette &inherited = label->palette();
    if (inherited.color(QPalette::Active, QPalette::WindowText) != color
        || inherited.color(QPalette::Active, QPalette::Text) != color)
        setTextColor(label, color);
    return label;
}

QProgressBar *makeSecondsBar(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(geometry);
    bar->setRange(0, 20);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

} // namespace uz
