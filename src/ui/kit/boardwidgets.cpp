#include "ui/kit/boardwidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace uz {

namespace {

// A style sheet that the user gives the application paints its own
// background and text over a widget's palette, and the marks' red and aqua
// would vanish with it. A widget with a fill of its own then also takes its
// colours as a style sheet of its own, which the application's cannot
// override; a widget without a fill is left to the user's sheet. With no
// application style sheet nothing is set, so that the widgets keep the
// platform style's drawing. (Whether the widget has a fill is kept apart:
// a style sheet takes the widget's own filling of its background away.)
const char *const FilledProperty = "uzFilled";
// The text colour the widget was made with or given, kept apart for the
// same reason: a label made with the colour it inherits sets none.
const char *const InkProperty = "uzInk";

void followStyleSheet(QWidget *widget)
{
    if (qApp->styleSheet().isEmpty() || widget->objectName().isEmpty())
        return;
    QString sheet;
    if (widget->property(FilledProperty).toBool()) {
        const QPalette &palette = widget->palette();
        const QVariant ink = widget->property(InkProperty);
        const QColor text =
            ink.isValid() ? ink.value<QColor>() : palette.color(QPalette::WindowText);
        // Selected by the widget's name, so that its children keep theirs.
        sheet = QStringLiteral("#%1 { color: %2; background-color: %3; }")
                    .arg(widget->objectName(), text.name(), palette.color(QPalette::Window).name());
    }
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

constexpr char SecondsBarProperty[] = "uzSecondsBar";

// A seconds bar tells a reader the seconds left, after its name, in place
// of a value that a reader would speak as the share of the time gone.
class SecondsBarAccessible final : public QAccessibleWidget
{
public:
    explicit SecondsBarAccessible(QProgressBar *bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto *bar = static_cast<const QProgressBar *>(widget());
        const int left = std::max(bar->maximum() - bar->value(), 0);
        const QString seconds = left == 1
            ? QCoreApplication::translate("uz::SecondsBar", "1 seconde restante")
            : QCoreApplication::translate("uz::SecondsBar", "%1 secondes restantes").arg(left);
        const QString name = bar->accessibleName();
        return name.isEmpty() ? seconds : name + QStringLiteral(" : ") + seconds;
    }
};

QAccessibleInterface *secondsBarInterface(const QString &, QObject *object)
{
    auto *bar = qobject_cast<QProgressBar *>(object);
    if (!bar || !bar->property(SecondsBarProperty).toBool())
        return nullptr;
    return new SecondsBarAccessible(bar);
}

} // namespace

void setBackgroundColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setProperty(FilledProperty, true);
    followStyleSheet(widget);
}

void clearBackgroundColor(QWidget *widget)
{
    widget->setAutoFillBackground(false);
    widget->setProperty(FilledProperty, false);
    followStyleSheet(widget);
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
    widget->setProperty(InkProperty, color);
    followStyleSheet(widget);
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
    else if (!qApp->styleSheet().isEmpty())
        label->setProperty(InkProperty, color);
    return label;
}

QProgressBar *makeSecondsBar(QWidget *parent, const char *name, const QRect &geometry)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(secondsBarInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    auto *bar = new QProgressBar(parent);
    bar->setProperty(SecondsBarProperty, true);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(geometry);
    bar->setRange(0, 20);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

} // namespace uz
