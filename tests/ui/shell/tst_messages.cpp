// The real message boxes: their buttons and answers, and the general error
// box of a file failure.

#include "core/common/fileerror.h"
#include "support/boxkeys.h"
#include "support/fakeservices.h"
#include "ui/shell/services.h"
#include "ui/shell/translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs answer on the box once it is open (its own event loop is running).
void whenBoxOpen(std::function<void(QMessageBox *)> answer)
{
    // Allocated on the heap because this function returns before the box exists. It must be called
    // ahead of the blocking call that opens the box, whose event loop then delivers the ticks.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        // With no modal widget, or one that is not a message box, the cast gives null and the
        // timer simply tries again at the next tick.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Stopped before answering, since answer may run events itself and another tick would
            // then call it a second time on the same box.
            poll->stop();
            // The timer is still emitting its signal here, so its deletion is put off until
            // control is back in the event loop.
            poll->deleteLater();
            answer(box);
        }
    });
    poll->start(5);
}

} // namespace

// The tests share one pattern: whenBoxOpen is armed first, then a blocking call opens the box, and
// the armed function notes what it sees and answers. The notes are compared only after the call
// has returned.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void confirm_data();
    void confirm();
    void confirmButtonsInTheInterfaceLanguage_data();
    void confirmButtonsInTheInterfaceLanguage();
    void information();
    void errorBoxShowsOperationFileAndMessage();
    void keysTypedAheadDoNotAnswer_data();
    void keysTypedAheadDoNotAnswer();
};

void TestMessages::confirm_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("result");
    QTest::newRow("Yes") << "yes" << true;
    QTest::newRow("No") << "no" << false;
    QTest::newRow("Enter presses Yes") << "enter" << true;
    QTest::newRow("Esc answers No") << "escape" << false;
    // Qt by itself treats closing a message box like pressing Esc. The two rows expect different
    // answers, so QtMessages has to tell the two ways out apart.
    QTest::newRow("close box is not No") << "close" << true;
}

void TestMessages::confirm()
{
    QFETCH(QString, answer);
    QFETCH(bool, result);
    uz::QtMessages messages;
    QString title;
    QString text;
    int buttons = 0;
    whenBoxOpen([&](QMessageBox *box) {
        // Copied while the box is open, as it is not available once confirm has returned.
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        if (answer == "yes")
            box->button(QMessageBox::Yes)->click();
        else if (answer == "no")
            box->button(QMessageBox::No)->click();
        else if (answer == "enter")
            uz::test::pressUntilClosed(box, Qt::Key_Return);
        else if (answer == "escape")
            uz::test::pressUntilClosed(box, Qt::Key_Escape);
        else
            box->close();
    });
    // Blocks until the function above has answered, so title, text and buttons are filled in only
    // from here on.
    QCOMPARE(messages.confirm(QStringLiteral("Ajouter ce mot ?")), result);
    QCOMPARE(title, QStringLiteral("ULTRAZORMI"));
    QCOMPARE(text, QStringLiteral("Ajouter ce mot ?"));
    QCOMPARE(buttons, int(QMessageBox::Yes | QMessageBox::No));
}

void TestMessages::confirmButtonsInTheInterfaceLanguage_data()
{
    QTest::addColumn<int>("language"); // 0 no flag, 1 French, 2 English
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("result");
    // Row 0 installs no translation and expects the French buttons. The keys are the letters
    // marked with & in the captions, pressed without Alt.
    QTest::newRow("French by default, O is yes") << 0 << "&Oui"
                                                 << "&Non" << int(Qt::Key_O) << true;
    QTest::newRow("French, N is no") << 1 << "&Oui"
                                     << "&Non" << int(Qt::Key_N) << false;
    QTest::newRow("English, Y is yes") << 2 << "&Yes"
                                       << "&No" << int(Qt::Key_Y) << true;
    QTest::newRow("English, N is no") << 2 << "&Yes"
                                      << "&No" << int(Qt::Key_N) << false;
}

void TestMessages::confirmButtonsInTheInterfaceLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(int, key);
    QFETCH(bool, result);
    uz::QtMessages messages;
    // Language 1 is French chosen, that is no translation installed.
    if (language == 2)
        QVERIFY(uz::installTranslation(QStringLiteral("en")));
    // Runs on every way out, including a failed comparison, so English cannot leak into the tests
    // that follow.
    const auto french = qScopeGuard([] { uz::removeTranslation(); });
    QString yesText;
    QString noText;
    whenBoxOpen([&](QMessageBox *box) {
        yesText = box->button(QMessageBox::Yes)->text();
        noText = box->button(QMessageBox::No)->text();
        // A key that arrives just as the box opens is ignored, as keysTypedAheadDoNotAnswer shows,
        // so a single key click would not be enough here.
        uz::test::pressUntilClosed(box, Qt::Key(key));
    });
    QCOMPARE(messages.confirm(QStringLiteral("?")), result);
    QCOMPARE(yesText, yes);
    QCOMPARE(noText, no);
}

void TestMessages::information()
{
    uz::QtMessages messages;
    int buttons = 0;
    // Starts at a value the test does not expect, so the comparison fails unless the box was
    // really seen.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenBoxOpen([&](QMessageBox *box) {
        buttons = box->standardButtons();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    messages.information(QStringLiteral("Fin de l'entrainement"));
    QCOMPARE(buttons, int(QMessageBox::Ok));
    QCOMPARE(icon, QMessageBox::Information);
}

void TestMessages::errorBoxShowsOperationFileAndMessage()
{
    uz::QtMessages messages;
    QString text;
    whenBoxOpen([&](QMessageBox *box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    messages.showError(uz::FileError(QStringLiteral("create"), QStringLiteral("game/sczormi.fen"),
                                     QStringLiteral("Permission denied")));
    // The three parts of the error appear in the order operation, file, message, one to a line.
    QCOMPARE(text, QStringLiteral("create\ngame/sczormi.fen\nPermission denied"));
}

// A key that reaches a box as it opens was typed before the player could see
// it (a second Enter, the letters of the next proposal): it neither answers
// the question nor closes an information box. Enter then answers as always.
void TestMessages::keysTypedAheadDoNotAnswer_data()
{
    // True opens the box through confirm, false through information, which has only an OK button.
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("key");
    QTest::newRow("question, Enter") << true << int(Qt::Key_Return);
    QTest::newRow("question, O of Oui") << true << int(Qt::Key_O);
    QTest::newRow("question, N of Non") << true << int(Qt::Key_N);
    QTest::newRow("question, Esc") << true << int(Qt::Key_Escape);
    QTest::newRow("information, Enter") << false << int(Qt::Key_Return);
}

void TestMessages::keysTypedAheadDoNotAnswer()
{
    QFETCH(bool, question);
    QFETCH(int, key);
    uz::QtMessages messages;
    bool openAfterTypeAhead = false;
    whenBoxOpen([&](QMessageBox *box) {
        // Sent within a few milliseconds of opening. The second press checks that the first
        // ignored key did not make the box ready to accept the next.
        QTest::keyClick(box, Qt::Key(key));
        QTest::keyClick(box, Qt::Key(key));
        // If a key did close the box, it may be gone when the delayed check runs; the guarded
        // pointer is then null and the flag stays false.
        const QPointer<QMessageBox> open(box);
        QTimer::singleShot(100, [&, open] {
            openAfterTypeAhead = open && open->isVisible();
            if (open)
                uz::test::pressUntilClosed(open, Qt::Key_Return);
        });
    });
    // The final Enter must give true. With N or Esc an early key that got through would have
    // answered false instead.
    if (question)
        QCOMPARE(messages.confirm(QStringLiteral("?")), true);
    else
        messages.information(QStringLiteral("!"));
    // Needed for the Enter and O rows, where an early answer would also be true and only the box
    // still being open shows that the key was ignored.
    QVERIFY(openAfterTypeAhead);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Each box may be the only window on screen; closing it must not make the application quit
    // before the next test opens its own.
    QApplication::setQuitOnLastWindowClosed(false);
    TestMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messages.moc"
