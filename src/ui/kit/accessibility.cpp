/*
 * Lets assistive technology read a value label together with its caption, and lets a widget take a
 * chosen role. Both public functions only mark a widget with a dynamic property and install a
 * factory on first use. When Qt later asks for an accessible interface, the factories read the
 * property and return null for unmarked objects, which leaves those to Qt's other factories.
 */
#include "ui/kit/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace uz {

namespace {

// The caption a sibling label gives value, if any.
QLabel *captionOf(const QLabel *value)
{
    const QWidget *parent = value->parentWidget();
    if (!parent)
        return nullptr;
    // Only direct children of the same parent are searched, so a caption placed in another
    // container is not found and the value is then read alone.
    const auto labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        if (label->buddy() == value)
            return label;
    }
    return nullptr;
}

// A labelled value: its name is its caption's text, then its own. The
// caption's relation to it comes from the buddy, as for any labelled widget.
class LabelledValueAccessible final : public QAccessibleWidget
{
public:
    explicit LabelledValueAccessible(QLabel *value)
        : QAccessibleWidget(value, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto *value = static_cast<const QLabel *>(widget());
        // An accessible name set on the value itself wins, and the caption is then left out.
        if (!value->accessibleName().isEmpty())
            return value->accessibleName();
        const QLabel *caption = captionOf(value);
        QString shown = value->text();
        if (!caption)
            return shown;
        // "Nombre de points :" and "12" give "Nombre de points : 12"; the outer trim drops the
        // joining space when either part is empty.
        return (caption->text().trimmed() + QLatin1Char(' ') + shown).trimmed();
    }
};

QAccessibleInterface *labelledValueInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLabel"))
        return nullptr;
    auto *value = qobject_cast<QLabel *>(object);
    if (!value || !value->property("uzLabelledValue").toBool())
        return nullptr;
    return new LabelledValueAccessible(value);
}

// The property that carries a widget's role given by setAccessibleRole().
constexpr char RoleProperty[] = "uzAccessibleRole";

QAccessibleInterface *roleInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    return role.isValid() ? new QAccessibleWidget(widget, QAccessible::Role(role.toInt()))
                          : nullptr;
}

} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(roleInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    widget->setProperty(RoleProperty, int(role));
}

void labelValue(QLabel *caption, QLabel *value)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(labelledValueInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Qt caches an object's interface, so the mark must be set before the first query for this
    // label.
    value->setProperty("uzLabelledValue", true);
    caption->setBuddy(value);
}

} // namespace uz
