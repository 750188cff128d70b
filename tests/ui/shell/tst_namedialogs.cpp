// The name dialogs: capitals as typed, tab order, Enter for OK and Esc for
// Cancel, the frame's close box, names kept from one run to the next, and
// the edits' names for assistive technology.

#include "support/shellfixture.h"

#include "ui/duel/duelboard.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/titlewindow.h"
#include "ui/training/trainingboard.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using uz::test::ShellFixture;

namespace {

// Triggers the menu action, then waits until the dialog is the active window. Returns null if it
// does not become active within Qt Test's default wait, so callers put the result through QVERIFY
// before using it. The dialog belongs to the shell and must not be deleted by the caller.
QDialog *openDialog(uz::Windows &w, bool duel)
{
    if (duel)
        w.mainWindow->newDuelAction->trigger();
    else
        w.mainWindow->newTrainingAction->trigger();
    // The two pointers have unrelated static types, so both are cast to QDialog to give the
    // conditional one type.
    QDialog *dialog = duel ? static_cast<QDialog *>(w.duelNamesDialog)
                           : static_cast<QDialog *>(w.playerNameDialog);
    // QApplication::focusWidget() is null while no window of the application is active, and
    // tabOrder() reads it straight after this call.
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
}

// Types text as key presses, accented letters included (keyClicks only
// knows ASCII).
void typeText(QWidget *widget, const QString &text)
{
    // The key code comes from the capital and the text from the letter as typed: for é the key is
    // U+00C9, the value of Qt::Key_Eacute, while the text stays é. The edit therefore receives
    // small letters, and any capitals that show are its own work.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// Gives the enabled state of six menu items as a string of digits, 1 for enabled, in the order of
// the list below. "010000" means that ending the training is the one thing on offer. The expected
// strings in keys() depend on this order.
QString enabledItems(uz::MainWindow *main)
{
    QStringList names;
    // The two submenus are represented by their menuAction(), which carries the enabled state of
    // their entry in the menu bar.
    for (QAction *item :
         {main->newTrainingAction, main->endTrainingAction, main->newDuelAction,
          main->endDuelAction, main->optionsMenu->menuAction(), main->scoresMenu->menuAction()})
        names << QString::number(item->isEnabled());
    return names.join(QString());
}

} // namespace

// Each test function with a _data partner runs once per row of it. Each run builds its own
// ShellFixture, so names typed or modes started in one run do not reach the next.
class TestNameDialogs : public QObject
{
    Q_OBJECT

private slots:
    void design_data();
    void design();
    void capitalsAsTyped_data();
    void capitalsAsTyped();
    void tabOrder_data();
    void tabOrder();
    void keys_data();
    void keys();
    void namesKeptAndCopied();
    void editsNamedByTheirPanels_data();
    void editsNamedByTheirPanels();
};

void TestNameDialogs::design_data()
{
    QTest::addColumn<bool>("duel");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("edits");
    // The last column is a space-separated list of object names, which design() splits, so one row
    // can cover a dialog with several edits.
    QTest::newRow("player name") << false << QSize(366, 145) << "nameEdit";
    QTest::newRow("duel names") << true << QSize(363, 210) << "nameEdit1 nameEdit2";
}

void TestNameDialogs::design()
{
    QFETCH(bool, duel);
    QFETCH(QSize, size);
    QFETCH(QString, edits);
    ShellFixture shell;
    shell.create();
    QDialog *dialog = duel ? static_cast<QDialog *>(shell.windows().duelNamesDialog)
                           : static_cast<QDialog *>(shell.windows().playerNameDialog);
    // The dialog is examined here without being opened, so its controls have to be made before its
    // size and children are read.
    uz::test::makeControls(dialog);
    // Size, minimum and maximum all equal means that the user cannot resize the dialog.
    QCOMPARE(dialog->size(), size);
    QCOMPARE(dialog->minimumSize(), size);
    QCOMPARE(dialog->maximumSize(), size);
    // Controls are found by object name, so the names given in the dialogs are part of what these
    // tests hold fixed.
    auto *ok = dialog->findChild<QPushButton *>("okButton");
    QVERIFY(ok->isDefault());
    QVERIFY(!ok->icon().isNull());
    QVERIFY(!dialog->findChild<QPushButton *>("cancelButton")->icon().isNull());
    for (const QString &name : edits.split(' ')) {
        auto *edit = dialog->findChild<QLineEdit *>(name);
        QVERIFY(edit);
        QCOMPARE(edit->maxLength(), 32767); // no length limit
    }
    auto *panel = dialog->findChild<QLabel *>(duel ? "prompt1" : "prompt");
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(176, 0, 0));
    QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // pixelSize() is -1 for a font set in points, so this also requires the size to be given in
    // pixels.
    QCOMPARE(panel->font().pixelSize(), 19);
    QVERIFY(panel->font().bold());
}

// The edit's name also chooses the dialog: capitalsAsTyped() opens the duel dialog for any name
// but nameEdit.
void TestNameDialogs::capitalsAsTyped_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower case") << "nameEdit"
                                << "dupont"
                                << "DUPONT";
    QTest::newRow("mixed, blank and digit") << "nameEdit"
                                            << "Anne 2"
                                            << "ANNE 2";
    QTest::newRow("accented letter") << "nameEdit"
                                     << "hélène"
                                     << "HÉLÈNE";
    QTest::newRow("player 1") << "nameEdit1"
                              << "paul"
                              << "PAUL";
    QTest::newRow("player 2") << "nameEdit2"
                              << "zoé"
                              << "ZOÉ";
}

void TestNameDialogs::capitalsAsTyped()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    QDialog *dialog = openDialog(shell.windows(), edit != "nameEdit");
    QVERIFY(dialog);
    auto *field = dialog->findChild<QLineEdit *>(edit);
    // Needed for nameEdit2, which does not have the focus when its dialog opens.
    field->setFocus();
    typeText(field, typed);
    QCOMPARE(field->text(), shown);
    // The cursor must stand after the last letter, at 6 for DUPONT, or the next letter typed would
    // land inside the name.
    QCOMPARE(field->cursorPosition(), shown.size());
    // Each letter is inserted as a capital, not turned into one by replacing
    // the whole text (which tells a screen reader of the text removed and
    // inserted again at every key, and forgets what Ctrl+Z would undo).
    QVERIFY(field->isUndoAvailable());
    // QLineEdit joins letters typed in a row into one undo step, so a single Ctrl+Z takes the
    // field back to empty. An empty and a null QString compare equal.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
}

void TestNameDialogs::tabOrder_data()
{
    QTest::addColumn<bool>("duel");
    QTest::addColumn<QStringList>("order");
    // Each list ends with the edit it began with, to show that Tab wraps round. In the duel dialog
    // OK comes between the two edits.
    QTest::newRow("player name") << false
                                 << QStringList{"nameEdit", "cancelButton", "okButton", "nameEdit"};
    QTest::newRow("duel names") << true
                                << QStringList{"nameEdit1", "okButton", "nameEdit2", "cancelButton",
                                               "nameEdit1"};
}

// The panels take no focus: Tab goes through the edits and buttons only.
void TestNameDialogs::tabOrder()
{
    QFETCH(bool, duel);
    QFETCH(QStringList, order);
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    QDialog *dialog = openDialog(shell.windows(), duel);
    QVERIFY(dialog);
    // The test sets no focus itself: the dialog must give it to the first edit when it opens.
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    // Starts at 1 because the first name was checked above. Each Tab goes to whichever widget has
    // the focus by then, so three presses cover the player name dialog and four the duel dialog.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
}

void TestNameDialogs::keys_data()
{
    QTest::addColumn<bool>("duel");
    QTest::addColumn<int>("action"); // 0 Enter, 1 Return, 2 Esc, 3 close box
    QTest::addColumn<bool>("started");

    QTest::newRow("player name Enter") << false << 0 << true;
    QTest::newRow("player name Return") << false << 1 << true;
    QTest::newRow("player name Esc") << false << 2 << false;
    QTest::newRow("player name close box") << false << 3 << false;
    // Typed in the second edit, to show that Enter reaches OK from there and does not merely move
    // on to another control.
    QTest::newRow("duel names Enter in nameEdit2") << true << 0 << true;
    QTest::newRow("duel names Esc") << true << 2 << false;
    QTest::newRow("duel names close box") << true << 3 << false;
}

// Enter presses OK, which starts the mode; Esc and the close box are
// Cancel, which leaves the menu exactly as it was.
void TestNameDialogs::keys()
{
    QFETCH(bool, duel);
    QFETCH(int, action);
    QFETCH(bool, started);
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    uz::Windows &w = shell.windows();
    // Taken before the dialog opens, as the state that a cancelled run must come back to.
    const QString menuBefore = enabledItems(w.mainWindow);
    QDialog *dialog = openDialog(w, duel);
    QVERIFY(dialog);
    // A modal dialog by itself leaves isEnabled() true on the windows it blocks, so this holds
    // only if the shell disables its main window explicitly.
    QVERIFY(!w.mainWindow->isEnabled());
    auto *field = dialog->findChild<QLineEdit *>(duel ? "nameEdit2" : "nameEdit");
    field->setFocus();
    QTest::keyClicks(field, "ab");
    switch (action) {
    case 0:
        QTest::keyClick(field, Qt::Key_Enter);
        break;
    case 1:
        QTest::keyClick(field, Qt::Key_Return);
        break;
    case 2:
        QTest::keyClick(field, Qt::Key_Escape);
        break;
    default:
        QVERIFY(dialog->close());
        break;
    }
    // The dialog is hidden on closing, not deleted: the shell keeps it for the next time, with the
    // names in it.
    QVERIFY(dialog->isHidden());
    QVERIFY(w.mainWindow->isEnabled());
    uz::ChildForm *board = duel ? static_cast<uz::ChildForm *>(w.duelBoard)
                                : static_cast<uz::ChildForm *>(w.trainingBoard);
    // Exactly one of the board and the title window is maximized: the board if the mode started,
    // the title window if it was cancelled.
    QCOMPARE(board->isMaximizedState(), started);
    QCOMPARE(w.titleWindow->isMaximizedState(), !started);
    // During play only the item that ends the running mode is enabled: the second digit for
    // training, the fourth for the duel. Options and scores are disabled too.
    if (started)
        QCOMPARE(enabledItems(w.mainWindow),
                 duel ? QStringLiteral("000100") : QStringLiteral("010000"));
    else
        QCOMPARE(enabledItems(w.mainWindow), menuBefore);
}

// The fields are never cleared: a second run offers the names of the first.
void TestNameDialogs::namesKeptAndCopied()
{
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    uz::Windows &w = shell.windows();
    QVERIFY(openDialog(w, false));
    QTest::keyClicks(w.playerNameDialog->nameEdit, "lea");
    QTest::keyClick(w.playerNameDialog->nameEdit, Qt::Key_Enter);
    // Ends the run so that the same dialog can be asked for again from the menu.
    w.mainWindow->endTrainingAction->trigger();
    QVERIFY(openDialog(w, false));
    QCOMPARE(w.playerNameDialog->nameEdit->text(), QStringLiteral("LEA"));
    // Closes this dialog before the duel's is opened through the main window's menu.
    QTest::keyClick(w.playerNameDialog->nameEdit, Qt::Key_Escape);

    QVERIFY(openDialog(w, true));
    QTest::keyClicks(w.duelNamesDialog->nameEdit1, "max");
    w.duelNamesDialog->nameEdit2->setFocus();
    QTest::keyClicks(w.duelNamesDialog->nameEdit2, "ines");
    // Leaves with Esc on purpose: names typed before a Cancel are kept as well as those confirmed
    // with OK.
    QTest::keyClick(w.duelNamesDialog->nameEdit2, Qt::Key_Escape);
    QVERIFY(openDialog(w, true));
    QCOMPARE(w.duelNamesDialog->nameEdit1->text(), QStringLiteral("MAX"));
    QCOMPARE(w.duelNamesDialog->nameEdit2->text(), QStringLiteral("INES"));
}

void TestNameDialogs::editsNamedByTheirPanels_data()
{
    // The expected names are the full panel texts, so a change of wording in either language has
    // to be made here too.
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("name");
    QTest::newRow("one player") << false << "nameEdit"
                                << "Entrez votre nom :";
    QTest::newRow("player 1") << false << "nameEdit1"
                              << "Joueur 1, entrez votre nom :";
    QTest::newRow("player 2") << false << "nameEdit2"
                              << "Joueur 2, entrez votre nom :";
    QTest::newRow("one player, English") << true << "nameEdit"
                                         << "Enter your name :";
    QTest::newRow("player 1, English") << true << "nameEdit1"
                                       << "Enter your name, player 1 :";
    QTest::newRow("player 2, English") << true << "nameEdit2"
                                       << "Enter your name, player 2 :";
}

// What assistive technology reads for each edit: the text of the panel above
// it, in the language chosen.
void TestNameDialogs::editsNamedByTheirPanels()
{
    QFETCH(bool, english);
    QFETCH(QString, edit);
    QFETCH(QString, name);
    ShellFixture shell;
    QVERIFY(shell.startIn(english));
    QDialog *dialog = edit == "nameEdit" ? static_cast<QDialog *>(shell.windows().playerNameDialog)
                                         : static_cast<QDialog *>(shell.windows().duelNamesDialog);
    // Made after the language was chosen, in that language.
    uz::test::makeControls(dialog);
    // The interface can be queried with no screen reader running. It belongs to Qt's accessibility
    // cache and is not deleted here.
    QAccessibleInterface *reader =
        QAccessible::queryAccessibleInterface(dialog->findChild<QLineEdit *>(edit));
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QCOMPARE(reader->text(QAccessible::Name), name);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The tests close windows again and again; closing the last one must not ask the application
    // to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    TestNameDialogs test;
    // qExec returns the number of failed tests, so the process ends with 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_namedialogs.moc"
