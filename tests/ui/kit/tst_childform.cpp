// A child of the frame starts its work when it becomes maximised, and only
// then: resizing the frame around a maximised child must not restart it.
// Only one child is in front: maximising one takes the others out of the
// maximised state, so every bring-forward raises its child and starts its
// work.

#include "ui/kit/childform.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace {

class CountingForm final : public uz::ChildForm
{
public:
    int starts = 0;

protected:
    void formMaximized() override { ++starts; }
};

// The child drawn in front of the others: the last visible one in the
// frame's stack, or null when none is shown.
uz::ChildForm *frontChild(const uz::ChildFrame *frame)
{
    const QObjectList &stack = frame->children();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        auto *child = qobject_cast<uz::ChildForm *>(*it);
        if (child && child->isVisible())
            return child;
    }
    return nullptr;
}

} // namespace

class TestChildForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bringForwardStartsOnce();
    void resizeOfMaximisedFormDoesNotRestart();
    void setAsideThenForwardStartsAgain();
    void keysNeverSwitchChildren();
    void minimisedChildIsHidden();
    void normalStateKeepsItsSize();
    void oneChildInFront_data();
    void oneChildInFront();
    void cannotBeClosed();
    void focusOnTheChildInFront();
    void windowToAReader();

private:
    QMainWindow *m_frame = nullptr;
    uz::ChildFrame *m_area = nullptr;
    CountingForm *m_first = nullptr;
    CountingForm *m_second = nullptr;
    // As the shell controller keeps it for the child windows.
    uz::OneChildInFront *m_front = nullptr;
};

void TestChildForm::init()
{
    m_frame = new QMainWindow;
    m_area = new uz::ChildFrame(m_frame);
    m_frame->setCentralWidget(m_area);
    m_frame->resize(580, 410);
    for (CountingForm **form : {&m_first, &m_second}) {
        *form = new CountingForm;
        (*form)->resize(464, 363);
        m_area->addChild(*form);
    }
    m_front = new uz::OneChildInFront(m_frame);
    m_front->watch(m_first);
    m_front->watch(m_second);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

void TestChildForm::cleanup()
{
    delete m_frame;
}

void TestChildForm::bringForwardStartsOnce()
{
    QCOMPARE(m_first->starts, 0);
    m_first->bringForward();
    QCOMPARE(m_first->starts, 1);
    QVERIFY(m_first->isEnabled());
    QVERIFY(m_first->isMaximizedState());
    QCOMPARE(m_first->geometry(), m_area->rect());
    QCOMPARE(m_second->starts, 0);
}

void TestChildForm::resizeOfMaximisedFormDoesNotRestart()
{
    m_first->bringForward();
    m_frame->resize(800, 600);
    QCoreApplication::processEvents();
    m_frame->resize(500, 400);
    QCoreApplication::processEvents();
    QCOMPARE(m_first->starts, 1);
    QVERIFY(m_first->isMaximizedState());
    // It still fills the frame.
    QCOMPARE(m_first->geometry(), m_area->rect());
    // Brought forward again while in front, it starts its work again.
    m_first->bringForward();
    QCOMPARE(m_first->starts, 2);
}

void TestChildForm::setAsideThenForwardStartsAgain()
{
    m_first->bringForward();
    m_first->setAside();
    QVERIFY(m_first->state() == uz::ChildForm::State::Minimised);
    QVERIFY(!m_first->isEnabled());
    QCOMPARE(m_first->starts, 1);
    m_first->bringForward();
    QCOMPARE(m_first->starts, 2);
}

// Only code changes a child's state: the keys a multiple-document frame
// takes to step between its children do nothing here.
void TestChildForm::keysNeverSwitchChildren()
{
    m_first->bringForward();
    m_second->setEnabled(true);
    for (const QKeyCombination key :
         {QKeyCombination(Qt::CTRL, Qt::Key_Tab), QKeyCombination(Qt::CTRL, Qt::Key_F6),
          QKeyCombination(Qt::CTRL, Qt::Key_F4)}) {
        QTest::keyClick(m_first, key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_second->starts, 0);
    QVERIFY(!m_second->isMaximizedState());
    QVERIFY(m_first->isMaximizedState());
    QCOMPARE(frontChild(m_area), m_first);
}

// A child is created minimised, and a minimised child is not shown at all:
// nothing of it is laid out or drawn until it comes forward.
void TestChildForm::minimisedChildIsHidden()
{
    QVERIFY(m_first->state() == uz::ChildForm::State::Minimised);
    QVERIFY(!m_first->isVisible());
    QVERIFY(!m_first->isEnabled());
    QCOMPARE(frontChild(m_area), nullptr);
    m_first->bringForward();
    QVERIFY(m_first->isVisible());
    QVERIFY(!m_second->isVisible());
    m_second->bringForward();
    QVERIFY(!m_first->isVisible());
    QCOMPARE(frontChild(m_area), m_second);
}

// The normal state shows the child at its own size, kept through the other
// states, and does not start its work.
void TestChildForm::normalStateKeepsItsSize()
{
    m_first->bringForward();
    m_first->setState(uz::ChildForm::State::Normal);
    QCOMPARE(m_first->starts, 1);
    QVERIFY(m_first->isVisible());
    QCOMPARE(m_first->geometry(), QRect(0, 0, 464, 363));
    m_first->setState(uz::ChildForm::State::Maximised);
    QCOMPARE(m_first->starts, 2);
    QCOMPARE(m_first->geometry(), m_area->rect());
}

// Each step brings the first or second child forward (or sets one aside);
// after each, at most one child is maximised, it is the top of the stack and
// it has started its work once more.
void TestChildForm::oneChildInFront_data()
{
    QTest::addColumn<QString>("steps"); // f, s: bring forward; F, S: set aside
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("first, second, first") << "fsf" << QList<int>{2, 1};
    QTest::newRow("second over first, second set aside, first") << "fsSf" << QList<int>{2, 1};
    QTest::newRow("first twice, second twice") << "ffss" << QList<int>{2, 2};
    QTest::newRow("first set aside, second, first") << "fFsf" << QList<int>{2, 1};
}

void TestChildForm::oneChildInFront()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, starts);
    for (const QChar step : steps) {
        CountingForm *form = step.toLower() == QLatin1Char('f') ? m_first : m_second;
        const int before = form->starts;
        if (step.isUpper()) {
            form->setAside();
            QCOMPARE(form->starts, before);
            QVERIFY(!form->isMaximizedState());
            continue;
        }
        form->bringForward();
        QCOMPARE(form->starts, before + 1);
        CountingForm *other = form == m_first ? m_second : m_first;
        QVERIFY(form->isMaximizedState());
        QVERIFY(!other->isMaximizedState());
        QCOMPARE(frontChild(m_area), form);
        QCOMPARE(form->geometry(), m_area->rect());
    }
    QCOMPARE((QList<int>{m_first->starts, m_second->starts}), starts);
}

void TestChildForm::cannotBeClosed()
{
    m_first->bringForward();
    QVERIFY(!m_first->close());
    QVERIFY(m_first->isVisible());
    QCOMPARE(m_first->parent(), m_area);
}

// The focus goes with the child brought forward, so that a reader never
// reads a child set aside: to its first control that takes Tab, else to the
// child itself; work that put the focus somewhere in the child keeps it.
void TestChildForm::focusOnTheChildInFront()
{
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    auto *edit = new QLineEdit(m_first);
    m_second->setFocusPolicy(Qt::StrongFocus);
    m_first->bringForward();
    QTRY_VERIFY(edit->hasFocus());
    m_second->bringForward();
    QVERIFY(!m_first->isVisible());
    QTRY_VERIFY(m_second->hasFocus());
    m_first->bringForward();
    QTRY_VERIFY(edit->hasFocus());
    // A second edit that the work focused keeps the focus.
    auto *other = new QLineEdit(m_first);
    other->show();
    other->setFocus();
    m_first->bringForward();
    QVERIFY(other->hasFocus());
}

// A reader is told a child is a window, named by its caption.
void TestChildForm::windowToAReader()
{
    m_first->setWindowTitle(QStringLiteral("Entraînement à ULTRAZORMI"));
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(m_first);
    QCOMPARE(told->role(), QAccessible::Window);
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Entraînement à ULTRAZORMI"));
    m_first->setAccessibleName(QStringLiteral("own name"));
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("own name"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestChildForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_childform.moc"
