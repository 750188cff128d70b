// What a screen reader is given to speak: each announcement appears once, as
// a new notification of a status bar in its window, and only once the focus
// is in that window with no box open (a reader speaks the focus that comes
// back after a box, and would cut short what came before it); a newer text
// waiting replaces an older one. Checked on the accessible objects a reader
// reads (play_orca.py checks what Orca says of them).

#include "ui/kit/announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// What a reader is told of the notification last shown: its role, its
// parent's role and its name, if it shows.
struct Told
{
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::Role parentRole = QAccessible::NoRole;
    QString name;
};

Told lastTold(const uz::Announcer *announcer)
{
    QWidget *note = announcer->lastNotification();
    if (!note || !note->isVisible())
        return {};
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(note);
    QAccessibleInterface *parent = told->parent();
    return {told->role(), parent ? parent->role() : QAccessible::NoRole,
            told->text(QAccessible::Name)};
}

} // namespace

class TestAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void spokenOnceInTheFocusedWindow();
    void waitsForTheBoxToClose();
    void eachTextIsANewNotification();
    void noTextNoAnnouncement();

private:
    QWidget *m_window = nullptr;
    QLineEdit *m_edit = nullptr;
};

void TestAnnouncer::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestAnnouncer::init()
{
    m_window = new QWidget;
    m_edit = new QLineEdit(m_window);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_edit);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
}

void TestAnnouncer::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestAnnouncer::spokenOnceInTheFocusedWindow()
{
    uz::Announcer *announcer = uz::Announcer::of(m_edit);
    QCOMPARE(uz::Announcer::of(m_window), announcer);
    QSignalSpy announced(announcer, &uz::Announcer::announced);
    uz::announce(m_edit, QStringLiteral("Première proposition : A bien placée"));
    QTRY_COMPARE(announced.count(), 1);
    const Told told = lastTold(announcer);
    QCOMPARE(told.role, QAccessible::Notification);
    QCOMPARE(told.name, QStringLiteral("Première proposition : A bien placée"));
    // In a status bar: a reader speaks it without the notification's role.
    QCOMPARE(told.parentRole, QAccessible::StatusBar);
    // The focus stays where the player types.
    QVERIFY(m_edit->hasFocus());
    QTest::qWait(50);
    QCOMPARE(announced.count(), 1);
}

void TestAnnouncer::waitsForTheBoxToClose()
{
    QDialog box(m_window);
    box.setModal(true);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    uz::Announcer *announcer = uz::Announcer::of(m_edit);
    QSignalSpy announced(announcer, &uz::Announcer::announced);
    uz::announce(m_edit, QStringLiteral("old points"));
    uz::announce(m_edit, QStringLiteral("points after the box"));
    QTest::qWait(50);
    QCOMPARE(announced.count(), 0);
    QVERIFY(!announcer->lastNotification());
    QCOMPARE(announcer->pending(), QStringLiteral("points after the box"));

    box.hide();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_edit->setFocus();
    QTRY_COMPARE(announced.count(), 1);
    QCOMPARE(lastTold(announcer).name, QStringLiteral("points after the box"));
    QVERIFY(announcer->pending().isEmpty());
}

void TestAnnouncer::eachTextIsANewNotification()
{
    uz::Announcer *announcer = uz::Announcer::of(m_edit);
    QSignalSpy announced(announcer, &uz::Announcer::announced);
    // Watched, not compared by address alone: a notification removed may
    // leave its address to a new one.
    QList<QPointer<const QWidget>> notes;
    for (int row = 1; row <= 6; ++row) {
        uz::announce(m_edit, QStringLiteral("row %1").arg(row));
        QTRY_COMPARE(announced.count(), row);
        QCOMPARE(lastTold(announcer).name, QStringLiteral("row %1").arg(row));
        const QWidget *newest = announcer->lastNotification();
        for (const QPointer<const QWidget> &earlier : notes)
            QVERIFY(earlier.isNull() || earlier.data() != newest);
        notes.append(newest);
    }
    // Only the newest is shown; a few older ones are kept hidden for a
    // reader still reading them, the rest removed.
    const auto kept = announcer->findChildren<QWidget *>();
    QVERIFY(kept.size() <= 4);
    int visible = 0;
    for (const QWidget *note : kept)
        visible += note->isVisible() ? 1 : 0;
    QCOMPARE(visible, 1);
}

void TestAnnouncer::noTextNoAnnouncement()
{
    uz::Announcer *announcer = uz::Announcer::of(m_edit);
    QSignalSpy announced(announcer, &uz::Announcer::announced);
    uz::announce(m_edit, QString());
    QTest::qWait(50);
    QCOMPARE(announced.count(), 0);
    QVERIFY(!announcer->lastNotification());
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
