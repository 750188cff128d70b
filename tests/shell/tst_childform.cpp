// A child of the frame starts its work when it becomes maximised, and only
// then: resizing the frame around a maximised child must not restart it.

#include "board/childform.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>

namespace {

// Stands in for a real child: formMaximized() is the hook where its work would start, and the
// count shows how often it ran.
class CountingForm final : public uz::ChildForm
{
public:
    int starts = 0;

protected:
    void formMaximized() override { ++starts; }
};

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
    void activationNeverMaximises();
    void cannotBeClosed();

private:
    QMainWindow *m_frame = nullptr;
    QMdiArea *m_area = nullptr;
    CountingForm *m_first = nullptr;
    CountingForm *m_second = nullptr;
};

void TestChildForm::init()
{
    m_frame = new QMainWindow;
    m_area = new QMdiArea(m_frame);
    // By default Qt maximises the next subwindow activated while the active one is maximised,
    // which would start its work unasked.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    m_frame->setCentralWidget(m_area);
    m_frame->resize(580, 410);
    // Both forms begin minimised and disabled, the state setAside() also leaves.
    for (CountingForm **form : {&m_first, &m_second}) {
        *form = new CountingForm;
        m_area->addSubWindow(*form, Qt::FramelessWindowHint);
        (*form)->showMinimized();
        (*form)->setEnabled(false);
    }
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

void TestChildForm::cleanup()
{
    // The area and both forms are children of the frame and go with it.
    delete m_frame;
}

void TestChildForm::bringForwardStartsOnce()
{
    QCOMPARE(m_first->starts, 0);
    m_first->bringForward();
    QCOMPARE(m_first->starts, 1);
    QVERIFY(m_first->isEnabled());
    QVERIFY(m_first->isMaximizedState());
    QCOMPARE(m_first->geometry(), m_area->viewport()->rect());
    QCOMPARE(m_second->starts, 0);
}

void TestChildForm::resizeOfMaximisedFormDoesNotRestart()
{
    m_first->bringForward();
    m_frame->resize(800, 600);
    // Lets each new size reach the child before the next resize.
    QCoreApplication::processEvents();
    m_frame->resize(500, 400);
    QCoreApplication::processEvents();
    QCOMPARE(m_first->starts, 1);
    QVERIFY(m_first->isMaximizedState());
    // It still fills the frame.
    QCOMPARE(m_first->geometry(), m_area->viewport()->rect());
    // Maximising again what is already maximised is no change either.
    m_first->bringForward();
    QCOMPARE(m_first->starts, 1);
}

void TestChildForm::setAsideThenForwardStartsAgain()
{
    m_first->bringForward();
    // Once minimised, the form really changes state when brought forward again, so a second start
    // is due.
    m_first->setAside();
    QVERIFY(m_first->isMinimized());
    QVERIFY(!m_first->isEnabled());
    QCOMPARE(m_first->starts, 1);
    m_first->bringForward();
    QCOMPARE(m_first->starts, 2);
}

void TestChildForm::activationNeverMaximises()
{
    m_first->bringForward();
    // Enabled first, so that being disabled cannot be what keeps it from maximising.
    m_second->setEnabled(true);
    m_area->setActiveSubWindow(m_second);
    QCoreApplication::processEvents();
    QCOMPARE(m_second->starts, 0);
    QVERIFY(!m_second->isMaximizedState());
}

void TestChildForm::cannotBeClosed()
{
    m_first->bringForward();
    // close() returns false when the widget refuses the close event.
    QVERIFY(!m_first->close());
    QVERIFY(m_first->isVisible());
    QCOMPARE(m_area->subWindowList().size(), 2);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Each cleanup destroys the only top-level window, which would otherwise ask the application
    // to quit with tests still to run.
    QApplication::setQuitOnLastWindowClosed(false);
    TestChildForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_childform.moc"
