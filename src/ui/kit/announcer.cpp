#include "ui/kit/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>

namespace uz {

namespace {

// The property that gives a widget of the announcer its role.
constexpr char RoleProperty[] = "uzAnnouncerRole";
// Notifications kept after they were shown: a reader reads one some time
// after it appeared, and it must still be there.
constexpr std::size_t KeptNotes = 4;

QAccessibleInterface *announcerInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    installFactory();
    setObjectName(QStringLiteral("announcer"));
    setProperty(RoleProperty, int(QAccessible::StatusBar));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    show();
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (!m_pending.isEmpty())
            deliverWhenReady();
    });
}

Announcer *Announcer::of(QWidget *context)
{
    QWidget *window = context->window();
    if (auto *found = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new Announcer(window);
}

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    m_pending = text;
    deliverWhenReady();
}

bool Announcer::ready() const
{
    const QWidget *focus = QApplication::focusWidget();
    return window()->isActiveWindow() && !QApplication::activeModalWidget() && focus
        && focus->window() == window();
}

void Announcer::deliverWhenReady()
{
    if (m_deliveryQueued || !ready())
        return;
    // After the events of the focus change that made it ready, which Qt
    // sends to the reader before this runs.
    m_deliveryQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_deliveryQueued = false;
        if (ready())
            deliver();
    });
}

void Announcer::deliver()
{
    const QString text = m_pending;
    if (text.isEmpty())
        return;
    m_pending.clear();
    // Qt tells a running reader of the new object and of its showing.
    if (!m_notes.empty() && m_notes.back())
        m_notes.back()->hide();
    auto *note = new QWidget(this);
    note->setProperty(RoleProperty, int(QAccessible::Notification));
    note->setFocusPolicy(Qt::NoFocus);
    note->setGeometry(0, 0, 0, 0);
    note->setAccessibleName(text);
    note->show();
    m_notes.emplace_back(note);
    while (m_notes.size() > KeptNotes) {
        delete m_notes.front();
        m_notes.pop_front();
    }
    emit announced(text);
}

void announce(QWidget *context, const QString &text)
{
    Announcer::of(context)->announce(text);
}

} // namespace uz
