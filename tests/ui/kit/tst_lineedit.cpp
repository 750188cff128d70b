// An edit reached with Tab still has its text selected, so that typing
// replaces it, although the selection now follows the focus (a screen
// reader is told of the focus first).

#include "ui/kit/lineedit.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

class TestLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void tabSelectsTheText();
};

void TestLineEdit::tabSelectsTheText()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget window;
    auto *first = new uz::LineEdit(&window);
    auto *second = new uz::LineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    second->setText(QStringLiteral("ANNE"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());

    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    QTRY_COMPARE(second->selectedText(), QStringLiteral("ANNE"));
    QTest::keyClicks(second, QStringLiteral("BRUNO"));
    QCOMPARE(second->text(), QStringLiteral("BRUNO"));
}

QTEST_MAIN(TestLineEdit)
#include "tst_lineedit.moc"
