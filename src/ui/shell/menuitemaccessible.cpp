/*
 * Gives chosen menu actions their own accessible object, so that a screen reader meets them as
 * menu items. exposeMenuItem stores a name on the action as a dynamic property and, on its first
 * call, installs a factory with Qt. When Qt asks for an action's interface, the factory answers
 * only for actions carrying that property. The object it makes keeps no copy of the item's state:
 * text, place and state are read at each query from the action and from the menu or menu bar that
 * shows it.
 */
#include "ui/shell/menuitemaccessible.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace uz {

namespace {

constexpr char NameProperty[] = "uzMenuItemName";

// The text of a caption without its access letter's ampersand.
QString withoutAmpersand(const QString &caption)
{
    // An ampersand is skipped and the character after it is kept unexamined, so "&Oui" gives "Oui"
    // and "A && B" gives "A & B". One at the very end has nothing to mark and stays.
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text.append(caption.at(i));
    }
    return text;
}

// The menu or menu bar that shows action.
QWidget *ownerOf(const QAction *action)
{
    // An action may be associated with several objects; the first menu or menu bar found wins, and
    // null means that none shows it.
    for (QObject *object : action->associatedObjects()) {
        if (qobject_cast<QMenu *>(object) || qobject_cast<QMenuBar *>(object))
            return static_cast<QWidget *>(object);
    }
    return nullptr;
}

class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuItemAccessible(QAction *action)
        : m_action(action)
    {
    }

    // Both halves are needed: the action may have been deleted, or still exist but have been taken
    // out of its menu.
    bool isValid() const override { return m_action && ownerOf(m_action); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        QWidget *owner = ownerOf(m_action);
        return owner ? owner->window()->windowHandle() : nullptr;
    }

    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(ownerOf(m_action));
    }
    QAccessibleInterface *child(int index) const override
    {
        // A submenu is the item's only child, at index 0; childCount and indexOfChild follow the
        // same rule.
        if (index == 0 && m_action->menu())
            return QAccessible::queryAccessibleInterface(m_action->menu());
        return nullptr;
    }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_action->property(NameProperty).toString();
            return name.isEmpty() ? withoutAmpersand(m_action->text()) : name;
        }
        case QAccessible::Accelerator:
            return m_action->shortcut().toString(QKeySequence::NativeText);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        QWidget *owner = ownerOf(m_action);
        QRect place;
        if (auto *menu = qobject_cast<QMenu *>(owner))
            place = menu->actionGeometry(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(owner))
            place = bar->actionGeometry(m_action);
        // actionGeometry is relative to the owner, while a reader expects screen coordinates: with
        // the owner at (100, 50), an item at (0, 20) is reported at (100, 70).
        return owner ? place.translated(owner->mapToGlobal(QPoint(0, 0))) : QRect();
    }

    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        QWidget *owner = ownerOf(m_action);
        if (!owner || !owner->isVisible() || !m_action->isVisible())
            state.invisible = true;
        // Menu items are not widgets and never hold the keyboard focus, so the owner's active
        // action stands for it.
        if (auto *menu = qobject_cast<QMenu *>(owner); menu && menu->activeAction() == m_action)
            state.focused = true;
        if (auto *bar = qobject_cast<QMenuBar *>(owner); bar && bar->activeAction() == m_action)
            state.focused = true;
        state.focusable = true;
        if (!m_action->isEnabled())
            state.disabled = true;
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        if (m_action->menu())
            state.hasPopup = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, so its address can differ
        // from that of this, and the caller gets only an untyped pointer.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action->isEnabled())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        // A reader may still hold an action name it got while the item was enabled.
        if (!m_action->isEnabled())
            return;
        if (name == pressAction()) {
            m_action->trigger();
        } else if (name == showMenuAction()) {
            if (auto *bar = qobject_cast<QMenuBar *>(ownerOf(m_action)))
                bar->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Becomes null by itself when the action is deleted, which isValid relies on.
    QPointer<QAction> m_action;
};

QAccessibleInterface *menuItemInterface(const QString &, QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    // Tests that the property exists, not that it has text: an item exposed with an empty name is
    // accepted and read by its caption. Null leaves other objects to Qt's remaining factories.
    if (!action || !action->property(NameProperty).isValid())
        return nullptr;
    return new MenuItemAccessible(action);
}

} // namespace

void exposeMenuItem(QAction *action, const QString &name)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(menuItemInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Set even when name is empty, as the property also marks the action for the factory. A later
    // call replaces the name, which is read afresh at each query.
    action->setProperty(NameProperty, name);
}

} // namespace uz
