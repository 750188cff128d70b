// The main menu through the shell's transitions: which of the six changing
// items are enabled, which child is in front, and the word-length marks.

#include "support/playscript.h"
#include "support/shellfixture.h"

#include "play/duel.h"
#include "play/trainingrun.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/childform.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/languagedialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/shellcontroller.h"
#include "ui/shell/titlewindow.h"
#include "ui/training/trainingboard.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using uz::test::ShellFixture;

namespace {

// The items whose enabled state changes, under their names. A menu's own
// state is read, as the main window may be disabled around it; while the
// main window is enabled its title in the bar must agree.
QStringList enabledChangingItems(uz::MainWindow *main)
{
    // The names are gathered in a fixed order, the four actions first and then the two menus.
    // Lists are compared element by element, so `Idle`, `Training` and `Duel` below must keep this
    // same order.
    QStringList names;
    for (QAction *item : {main->newTrainingAction, main->endTrainingAction, main->newDuelAction,
                          main->endDuelAction})
        if (item->isEnabled())
            names << item->objectName();
    // `isEnabledTo(main)` asks whether the menu would be enabled if `main` were. While a name
    // dialog has disabled the main window, plain `isEnabled()` would be false for both menus and
    // hide their own state.
    for (QMenu *menu : {main->optionsMenu, main->scoresMenu}) {
        const bool enabled = menu->isEnabledTo(main);
        // A disagreement goes into the list as an extra entry. No expected list contains such an
        // entry, so the caller's comparison fails and prints which title was wrong.
        if (main->isEnabled() && menu->menuAction()->isEnabled() != enabled)
            names << QStringLiteral("title disagrees:") + menu->objectName();
        if (enabled)
            names << menu->objectName();
    }
    return names;
}

// The one child that is maximised and enabled, or a description of the fault.
QString childInFront(uz::Windows &w)
{
    // Good and faulty children share one list, so a single string comparison covers every case: no
    // child in front gives "", two give "a,b", and one left between states appears with its prefix
    // beside the proper one.
    QStringList front;
    const uz::ChildFrame *frame = w.mainWindow->childFrame();
    for (uz::ChildForm *child : frame->findChildren<uz::ChildForm *>(Qt::FindDirectChildrenOnly)) {
        // Its own enabled state: the main window may be disabled around it.
        const bool enabled = child->isEnabledTo(w.mainWindow);
        // A child must be wholly forward (maximised and enabled) or wholly set aside (minimised
        // and disabled). The first kind is listed by name and the second is passed over in
        // silence. Any mixture is reported, for example a board that is minimised but still
        // enabled, or one that is disabled but in its normal state.
        if (child->isMaximizedState() && enabled)
            front << child->objectName();
        else if (child->isMaximizedState() || enabled
                 || child->state() != uz::ChildForm::State::Minimised)
            front << QStringLiteral("half-forward:") + child->objectName();
    }
    return front.join(QLatin1Char(','));
}

// Gives the object names of the visible dialogs joined by commas, so "" means that none is open
// and two open at once would fail a comparison with a single name.
QString visibleDialog(uz::Windows &w)
{
    QStringList visible;
    for (QWidget *dialog :
         {static_cast<QWidget *>(w.playerNameDialog), static_cast<QWidget *>(w.duelNamesDialog),
          static_cast<QWidget *>(w.languageDialog)}) {
        if (dialog->isVisible())
            visible << dialog->objectName();
    }
    return visible.join(QLatin1Char(','));
}

// Turns a step name from the data rows into the click or menu choice a player would make. Nothing
// here checks that a step suits the shell's present state, so the rows must list steps in a
// possible order: "training" opens the name dialog and leaves it open, and only then does
// "trainingOk" or "trainingCancel" answer it.
void runStep(uz::Windows &w, const QString &step)
{
    // The lambdas hold `w` by reference, which is sound because the table lives only for this
    // call. A new step needs an entry here before a data row can use it.
    const QHash<QString, std::function<void()>> steps = {
        {"training",
         [&] {
             w.mainWindow->newTrainingAction->trigger();
         }},
        {"trainingOk",
         [&] {
             w.playerNameDialog->okButton->click();
         }},
        {"trainingCancel",
         [&] {
             w.playerNameDialog->cancelButton->click();
         }},
        {"endTraining",
         [&] {
             w.mainWindow->endTrainingAction->trigger();
         }},
        {"duel",
         [&] {
             w.mainWindow->newDuelAction->trigger();
         }},
        {"duelOk",
         [&] {
             w.duelNamesDialog->okButton->click();
         }},
        {"duelCancel",
         [&] {
             w.duelNamesDialog->cancelButton->click();
         }},
        {"endDuel",
         [&] {
             w.mainWindow->endDuelAction->trigger();
         }},
        {"scoresTraining",
         [&] {
             w.mainWindow->trainingScoresAction->trigger();
         }},
        {"scoresDuel",
         [&] {
             w.mainWindow->duelScoresAction->trigger();
         }},
        {"trainingScoresOk",
         [&] {
             w.trainingScores->okButton->click();
         }},
        {"duelScoresOk",
         [&] {
             w.duelScores->okButton->click();
         }},
    };
    // An unknown name would otherwise yield an empty `std::function`, and calling that throws. The
    // macro returns from this helper alone: the test is marked as failed, but the caller goes on
    // with its next step.
    QVERIFY2(steps.contains(step), qPrintable(step));
    steps.value(step)();
}

// With no play running, both ways of starting are open and so are the two menus. The lists for
// play hold one item each: the running game can only be ended, and options and scores stay shut
// until then.
const QStringList Idle = {"newTrainingAction", "newDuelAction", "optionsMenu", "scoresMenu"};
const QStringList Training = {"endTrainingAction"};
const QStringList Duel = {"endDuelAction"};

} // namespace

// Runs the whole shell through its menu and dialogs and reads the result from the widgets. Qt Test
// calls each `_data` slot first and then the slot of the same name once per row. Each of these
// runs builds its own `ShellFixture`, so no row depends on what an earlier one left behind. The
// steps shared by several tests go through `runStep`, and `transitions` compares the outcome by
// means of the three reading helpers above. The class is declared in a source file, so its moc
// output has to be included at the end.
class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void transitions_data();
    void transitions();
    void okStepsInOrder_data();
    void okStepsInOrder();
    void abandonStopsTimer_data();
    void abandonStopsTimer();
    void wordLength_data();
    void wordLength();
    void playTakesTheShellsState_data();
    void playTakesTheShellsState();
    void barFollowsTitlesAfterDialogs_data();
    void barFollowsTitlesAfterDialogs();
    void altOfTheOpeningChordKeepsTheMenu();
};

// One row per entry: its object name, the object name of the menu or bar that holds it, and its
// caption with the mnemonic mark. Changing a caption in the main window means changing it here
// too.
void TestMenu::items_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption");

    // For a submenu the name is that of the `QMenu` and not of the action standing for it in the
    // bar; `items` makes the same distinction when it searches.
    QTest::newRow("gameMenu") << "gameMenu"
                              << "mainMenu"
                              << "&ZORMI";
    QTest::newRow("newTrainingAction") << "newTrainingAction"
                                       << "gameMenu"
                                       << "&Entrainement (1 joueur)";
    QTest::newRow("endTrainingAction") << "endTrainingAction"
                                       << "gameMenu"
                                       << "&Fin entrainement";
    // An empty caption stands for a separator; `items` checks that the two go together.
    QTest::newRow("duelSeparator") << "duelSeparator"
                                   << "gameMenu"
                                   << "";
    QTest::newRow("newDuelAction") << "newDuelAction"
                                   << "gameMenu"
                                   << "Nouvelle &partie (2 joueurs)";
    // The mnemonic is I, because F already belongs to the end of training in the same menu. A
    // letter used twice in one menu would no longer choose an item at once.
    QTest::newRow("endDuelAction") << "endDuelAction"
                                   << "gameMenu"
                                   << "F&in de la partie";
    QTest::newRow("quitSeparator") << "quitSeparator"
                                   << "gameMenu"
                                   << "";
    QTest::newRow("quitAction") << "quitAction"
                                << "gameMenu"
                                << "&Quitter";
    QTest::newRow("optionsMenu") << "optionsMenu"
                                 << "mainMenu"
                                 << "&OPTIONS";
    QTest::newRow("fiveLettersAction") << "fiveLettersAction"
                                       << "optionsMenu"
                                       << "&5 lettres";
    QTest::newRow("sixLettersAction") << "sixLettersAction"
                                      << "optionsMenu"
                                      << "&6 lettres";
    QTest::newRow("sevenLettersAction") << "sevenLettersAction"
                                        << "optionsMenu"
                                        << "&7 lettres";
    QTest::newRow("optionSeparator") << "optionSeparator"
                                     << "optionsMenu"
                                     << "";
    QTest::newRow("letterSummaryAction") << "letterSummaryAction"
                                         << "optionsMenu"
                                         << "&Résumé des lettres";
    QTest::newRow("markShapesAction") << "markShapesAction"
                                      << "optionsMenu"
                                      << "Marques en &formes";
    QTest::newRow("keepStatisticsAction") << "keepStatisticsAction"
                                          << "optionsMenu"
                                          << "&Tenir les statistiques";
    QTest::newRow("hardModeAction") << "hardModeAction"
                                    << "optionsMenu"
                                    << "Mode &difficile";
    QTest::newRow("scoresMenu") << "scoresMenu"
                                << "mainMenu"
                                << "&SCORES";
    QTest::newRow("trainingScoresAction") << "trainingScoresAction"
                                          << "scoresMenu"
                                          << "&Entrainement";
    QTest::newRow("duelScoresAction") << "duelScoresAction"
                                      << "scoresMenu"
                                      << "&Partie";
    QTest::newRow("statisticsAction") << "statisticsAction"
                                      << "scoresMenu"
                                      << "&Statistiques";
    QTest::newRow("helpMenu") << "helpMenu"
                              << "mainMenu"
                              << "?";
    QTest::newRow("helpAction") << "helpAction"
                                << "helpMenu"
                                << "&Aide";
}

// Every item in its place, in the order of the menu, with its caption and
// no shortcut.
void TestMenu::items()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    ShellFixture shell;
    shell.create();
    uz::MainWindow *main = shell.windows().mainWindow;
    // The menu bar and the menus are both widgets, so one lookup by name serves for top-level
    // entries and for the items below them.
    QWidget *container = main->findChild<QWidget *>(parent);
    QVERIFY(container);
    QAction *item = nullptr;
    // A submenu sits in its container's list as its menu action, so the name to compare is taken
    // from the menu behind that action. Ordinary items and separators carry their own name.
    for (QAction *action : container->actions()) {
        const QString actionName =
            action->menu() ? action->menu()->objectName() : action->objectName();
        if (actionName == name)
            item = action;
    }
    QVERIFY2(item, qPrintable(name + " not in " + parent));
    QCOMPARE(item->text(), caption);
    QVERIFY(item->shortcut().isEmpty());
    // The comparison works both ways: a separator with a caption in its row fails, and so does a
    // normal item without one.
    QCOMPARE(item->isSeparator(), caption.isEmpty());
    // `QMainWindow::menuBar()` makes an empty bar when none has been set, so the test is that it
    // returns this very object, not merely that it returns something.
    QCOMPARE(main->menuBar(), main->mainMenu);
    QCOMPARE(main->mainMenu->objectName(), QStringLiteral("mainMenu"));
}

// Each row replays its steps from a freshly started shell and gives the state expected after the
// last one. `english` is handed to `startIn`, and an empty `dialog` means that none is visible. In
// these rows the main window is disabled exactly when a dialog is named.
void TestMenu::transitions_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QString>("front");
    QTest::addColumn<bool>("mainEnabled");
    QTest::addColumn<QString>("dialog");

    // With no steps the row describes what `startIn` alone leaves behind, the base from which the
    // other rows depart.
    QTest::newRow("language chosen: idle")
        << false << QStringList{} << Idle << "titleWindow" << true << "";
    // The row ends with the dialog still open. The items remain as in `Idle`, since asking for a
    // name changes none of them; it is the main window as a whole that is disabled.
    QTest::newRow("training name asked")
        << false << QStringList{"training"} << Idle << "titleWindow" << false << "playerNameDialog";
    QTest::newRow("training name cancelled") << false << QStringList{"training", "trainingCancel"}
                                             << Idle << "titleWindow" << true << "";
    QTest::newRow("training running") << false << QStringList{"training", "trainingOk"} << Training
                                      << "trainingBoard" << true << "";
    QTest::newRow("training running (English)") << true << QStringList{"training", "trainingOk"}
                                                << Training << "trainingBoard" << true << "";
    // Abandoning has to restore every part of the first row: the same items, the title window in
    // front and no dialog.
    QTest::newRow("training abandoned")
        << false << QStringList{"training", "trainingOk", "endTraining"} << Idle << "titleWindow"
        << true << "";
    QTest::newRow("duel names asked")
        << false << QStringList{"duel"} << Idle << "titleWindow" << false << "duelNamesDialog";
    QTest::newRow("duel names cancelled")
        << false << QStringList{"duel", "duelCancel"} << Idle << "titleWindow" << true << "";
    QTest::newRow("duel running") << false << QStringList{"duel", "duelOk"} << Duel << "duelBoard"
                                  << true << "";
    QTest::newRow("duel abandoned")
        << false << QStringList{"duel", "duelOk", "endDuel"} << Idle << "titleWindow" << true << "";
    // The duel board was in front once, so it must have been fully set aside. Were it still
    // enabled or not minimised, `childInFront` would add it as "half-forward:duelBoard" and the
    // row would fail.
    QTest::newRow("second training after a duel")
        << false << QStringList{"duel", "duelOk", "endDuel", "training", "trainingOk"} << Training
        << "trainingBoard" << true << "";
    // A score window comes in front of the title window (the only child
    // maximised) without setting it aside; OK brings the title window back.
    QTest::newRow("training scores shown")
        << false << QStringList{"scoresTraining"} << Idle << "trainingScores" << true << "";
    QTest::newRow("training scores closed")
        << false << QStringList{"scoresTraining", "trainingScoresOk"} << Idle << "titleWindow"
        << true << "";
    QTest::newRow("duel scores shown")
        << false << QStringList{"scoresDuel"} << Idle << "duelScores" << true << "";
    QTest::newRow("duel scores closed") << false << QStringList{"scoresDuel", "duelScoresOk"}
                                        << Idle << "titleWindow" << true << "";
    // Every path between the tables and play: whatever child was in front,
    // the one brought forward last is the only one.
    QTest::newRow("training then duel scores")
        << false << QStringList{"scoresTraining", "scoresDuel"} << Idle << "duelScores" << true
        << "";
    QTest::newRow("duel then training scores")
        << false << QStringList{"scoresDuel", "scoresTraining"} << Idle << "trainingScores" << true
        << "";
    QTest::newRow("training then duel scores, OK")
        << false << QStringList{"scoresTraining", "scoresDuel", "duelScoresOk"} << Idle
        << "titleWindow" << true << "";
    QTest::newRow("duel then training scores, OK")
        << false << QStringList{"scoresDuel", "scoresTraining", "trainingScoresOk"} << Idle
        << "titleWindow" << true << "";
    // Asking for a table already in front must leave it there, neither closing it nor bringing
    // back the title window.
    QTest::newRow("training scores twice")
        << false << QStringList{"scoresTraining", "scoresTraining"} << Idle << "trainingScores"
        << true << "";
    // Here the table is still in front when play starts, so the board has to displace the table
    // and not the title window.
    QTest::newRow("training from the table, no OK")
        << false << QStringList{"scoresTraining", "training", "trainingOk"} << Training
        << "trainingBoard" << true << "";
    QTest::newRow("duel from the table, no OK")
        << false << QStringList{"scoresDuel", "duel", "duelOk"} << Duel << "duelBoard" << true
        << "";
    QTest::newRow("training from the table abandoned, its table")
        << false
        << QStringList{"scoresTraining", "training", "trainingOk", "endTraining", "scoresTraining"}
        << Idle << "trainingScores" << true << "";
    QTest::newRow("duel from the table abandoned, its table")
        << false << QStringList{"scoresDuel", "duel", "duelOk", "endDuel", "scoresDuel"} << Idle
        << "duelScores" << true << "";
    // The longest path: the duel table, a training run started over it and abandoned, then the
    // training table closed with OK. That OK must lead to the title window and not back to the
    // duel table seen at the start.
    QTest::newRow("training from the duel table abandoned, OK")
        << false << QStringList{"scoresDuel",  "training",       "trainingOk",
                                "endTraining", "scoresTraining", "trainingScoresOk"}
        << Idle << "titleWindow" << true << "";
    // Cancelling goes back to whatever was in front before the question, here the table, and not
    // always to the title window.
    QTest::newRow("name cancelled over the table")
        << false << QStringList{"scoresTraining", "training", "trainingCancel"} << Idle
        << "trainingScores" << true << "";
    QTest::newRow("names cancelled over the table")
        << false << QStringList{"scoresDuel", "duel", "duelCancel"} << Idle << "duelScores" << true
        << "";
    QTest::newRow("training after scores")
        << false << QStringList{"scoresTraining", "trainingScoresOk", "training", "trainingOk"}
        << Training << "trainingBoard" << true << "";
}

void TestMenu::transitions()
{
    QFETCH(bool, english);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, enabled);
    QFETCH(QString, front);
    QFETCH(bool, mainEnabled);
    QFETCH(QString, dialog);

    ShellFixture shell;
    QVERIFY(shell.startIn(english));
    uz::Windows &w = shell.windows();
    for (const QString &step : steps)
        runStep(w, step);
    // This comparison also depends on order, and a failure prints the first element that differs.
    QCOMPARE(enabledChangingItems(w.mainWindow), enabled);
    // The maximised windows, in creation order.
    QCOMPARE(childInFront(w), front);
    QCOMPARE(w.mainWindow->isEnabled(), mainEnabled);
    QCOMPARE(visibleDialog(w), dialog);
    // The items that never change.
    for (QAction *item : {w.mainWindow->quitAction, w.mainWindow->helpAction,
                          w.mainWindow->fiveLettersAction, w.mainWindow->trainingScoresAction})
        QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    // Asked relative to the main window again, because in the rows that end with an open dialog
    // the main window itself is disabled.
    QVERIFY(w.mainWindow->gameMenu->isEnabledTo(w.mainWindow));
    QVERIFY(w.mainWindow->helpMenu->isEnabledTo(w.mainWindow));
    // A maximised child changes neither the frame's caption nor its menu bar
    // (no buttons to restore or close it).
    QCOMPARE(w.mainWindow->windowTitle(), QStringLiteral(" ULTRAZORMI"));
    QVERIFY(!w.mainWindow->mainMenu->cornerWidget(Qt::TopRightCorner));
    QVERIFY(!w.mainWindow->mainMenu->cornerWidget(Qt::TopLeftCorner));
}

void TestMenu::okStepsInOrder_data()
{
    QTest::addColumn<bool>("duel");
    QTest::newRow("training") << false;
    QTest::newRow("duel") << true;
}

// Play starts on the board once it is maximised: for a training run
// while the name dialog is still visible and the title window not yet set
// aside; for a duel after the title window has been set aside.
void TestMenu::okStepsInOrder()
{
    QFETCH(bool, duel);
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    uz::Windows &w = shell.windows();
    // The casts give both branches a common base type; a conditional expression cannot combine two
    // unrelated pointer types by itself.
    uz::ChildForm *board = duel ? static_cast<uz::ChildForm *>(w.duelBoard)
                                : static_cast<uz::ChildForm *>(w.trainingBoard);
    QWidget *dialog = duel ? static_cast<QWidget *>(w.duelNamesDialog)
                           : static_cast<QWidget *>(w.playerNameDialog);

    // The state is recorded in the middle of the OK click. Once `runStep` returns the change is
    // complete, and the order in which its parts happened can no longer be seen.
    struct Snapshot
    {
        // Tells a real record from the initial values. Several of the checks expect false, so
        // without this flag they would pass even if the board had never been shown.
        bool seen = false;
        bool boardEnabled = false;
        bool dialogVisible = false;
        bool titleEnabled = false;
        bool titleMinimised = false;
        bool mainEnabled = false;
    } atStart;
    // A plain `QObject` with an overridden `eventFilter` is enough. It declares no signals or
    // slots, and a local class could not carry `Q_OBJECT` anyway.
    struct Probe : QObject
    {
        // A change to maximised shows the board before play starts.
        std::function<void()> onMaximised;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                onMaximised();
            // False lets the event go on to the board, so the probe observes without altering what
            // happens.
            return false;
        }
    } probe;
    probe.onMaximised = [&] {
        // A show event counts only if the board already reports itself maximised, and only the
        // first such event is kept. A later one would overwrite the record with a state from after
        // the moment in question.
        if (!board->isMaximizedState() || atStart.seen)
            return;
        atStart = {true,
                   board->isEnabledTo(w.mainWindow),
                   dialog->isVisible(),
                   w.titleWindow->isEnabledTo(w.mainWindow),
                   w.titleWindow->state() == uz::ChildForm::State::Minimised,
                   w.mainWindow->isEnabled()};
    };
    // Installed before the dialog is opened, so that no show event of the board during either step
    // is missed.
    board->installEventFilter(&probe);

    runStep(w, duel ? "duel" : "training");
    runStep(w, duel ? "duelOk" : "trainingOk");
    // The filter goes before the first check, since a failing check returns from the function at
    // once.
    board->removeEventFilter(&probe);

    QVERIFY(atStart.seen);
    QVERIFY(atStart.boardEnabled);
    QVERIFY(atStart.dialogVisible);
    QVERIFY(!atStart.mainEnabled);
    // The two kinds of play differ only here. For training the title window is still enabled and
    // not yet minimised; for a duel it is already disabled and minimised. The main window is
    // disabled and the dialog visible in both.
    QCOMPARE(atStart.titleEnabled, !duel);
    QCOMPARE(atStart.titleMinimised, duel);
}

void TestMenu::abandonStopsTimer_data()
{
    QTest::addColumn<bool>("duel");
    QTest::newRow("training") << false;
    QTest::newRow("duel") << true;
}

// Abandoning play must stop its clock, or it would go on ticking behind the title window.
void TestMenu::abandonStopsTimer()
{
    QFETCH(bool, duel);
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    uz::Windows &w = shell.windows();
    // The address is taken before play begins, so the timer must be the same object from start-up
    // until play ends, not one made anew for each game.
    QTimer *timer = duel ? &shell.game().duel().timer() : &shell.game().trainingRun().timer();
    runStep(w, duel ? "duel" : "training");
    runStep(w, duel ? "duelOk" : "trainingOk");
    // Started by hand so that the later check means something: a timer that had never run would be
    // inactive in any case.
    timer->start();
    runStep(w, duel ? "endDuel" : "endTraining");
    QVERIFY(!timer->isActive());
    // Abandoning is silent: the fixture's list of information messages must still be empty at the
    // end.
    QCOMPARE(shell.messages.informations, QStringList());
}

// `clicks` holds object names of menu actions in the order they are chosen; `checked` and
// `wordLength` give the one marked item and the length afterwards.
void TestMenu::wordLength_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("wordLength");

    QTest::newRow("start-up") << QStringList{} << "fiveLettersAction" << 5;
    QTest::newRow("6") << QStringList{"sixLettersAction"} << "sixLettersAction" << 6;
    QTest::newRow("7") << QStringList{"sevenLettersAction"} << "sevenLettersAction" << 7;
    QTest::newRow("7 then 5") << QStringList{"sevenLettersAction", "fiveLettersAction"}
                              << "fiveLettersAction" << 5;
    // A lone checkable action loses its mark when triggered a second time. These three must behave
    // as a group, so 6 followed by 6 leaves the mark on 6 and the length at 6.
    QTest::newRow("checked item clicked again")
        << QStringList{"sixLettersAction", "sixLettersAction"} << "sixLettersAction" << 6;
    QTest::newRow("5 clicked at start-up")
        << QStringList{"fiveLettersAction"} << "fiveLettersAction" << 5;
}

void TestMenu::wordLength()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, checked);
    QFETCH(int, wordLength);
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    uz::MainWindow *main = shell.windows().mainWindow;
    // The lookup goes by object name, so a misspelt name in a row gives a null pointer here and
    // not a failed check.
    for (const QString &click : clicks)
        main->findChild<QAction *>(click)->trigger();
    // All marked items are collected, so that no mark, or two at once, shows up in the comparison
    // as well as a wrong one.
    QStringList checkedItems;
    for (QAction *item :
         {main->fiveLettersAction, main->sixLettersAction, main->sevenLettersAction}) {
        QVERIFY(item->isCheckable());
        if (item->isChecked())
            checkedItems << item->objectName();
    }
    QCOMPARE(checkedItems, QStringList{checked});
    // The mark and the stored length are checked separately, as either could change without the
    // other.
    QCOMPARE(shell.context().wordLength, wordLength);
}

void TestMenu::playTakesTheShellsState_data()
{
    QTest::addColumn<bool>("duel");
    QTest::newRow("training") << false;
    QTest::newRow("duel") << true;
}

// The menu shows the word length and the options the shell holds, set
// without a click; OK starts play with them and the names typed.
void TestMenu::playTakesTheShellsState()
{
    QFETCH(bool, duel);
    ShellFixture shell;
    uz::test::writeFixtureLists(shell.directory());
    QVERIFY(shell.startIn(false));
    uz::Windows &w = shell.windows();
    uz::ShellController &controller = shell.game().controller();
    // Seven differs from the five set at start-up, so finding it later in the state of play shows
    // that it was passed on and is not a default.
    controller.setWordLength(7);
    uz::PlayOptions options;
    options.hardMode = true;
    controller.setOptions(options);
    // The old mark must go as well as the new one come, though no click has made the menu's own
    // group act.
    QVERIFY(w.mainWindow->sevenLettersAction->isChecked());
    QVERIFY(!w.mainWindow->fiveLettersAction->isChecked());
    QVERIFY(w.mainWindow->hardModeAction->isChecked());

    if (duel) {
        w.mainWindow->newDuelAction->trigger();
        w.duelNamesDialog->nameEdit1->setText(QStringLiteral("ANNE"));
        w.duelNamesDialog->nameEdit2->setText(QStringLiteral("BRUNO"));
        w.duelNamesDialog->okButton->click();
        // Read straight after the click, so play must have taken over its settings by the time the
        // OK handler returns.
        const uz::DuelState &state = shell.game().duel().state();
        QCOMPARE(state.wordLength, 7);
        QVERIFY(state.hardMode);
        // The order counts: the first field fills index 0 and the second index 1.
        QCOMPARE(state.names, (std::array<QString, 2>{"ANNE", "BRUNO"}));
    } else {
        w.mainWindow->newTrainingAction->trigger();
        w.playerNameDialog->nameEdit->setText(QStringLiteral("ANNE"));
        w.playerNameDialog->okButton->click();
        const uz::TrainingRunState &state = shell.game().trainingRun().state();
        QCOMPARE(state.wordLength, 7);
        QVERIFY(state.hardMode);
        QCOMPARE(state.playerName, QStringLiteral("ANNE"));
    }
    QCOMPARE(shell.game().controller().state(),
             duel ? uz::ShellState::Duel : uz::ShellState::Training);
}

// The language dialog has already come and gone inside `startIn`, so the row without steps covers
// that one. "name asked" runs the checks while the main window is still disabled, and the last row
// after it has been enabled again.
void TestMenu::barFollowsTitlesAfterDialogs_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("language chosen") << QStringList{};
    QTest::newRow("name asked") << QStringList{"training"};
    QTest::newRow("name cancelled") << QStringList{"training", "trainingCancel"};
}

// The window is disabled and enabled again around each dialog, its menus
// with it: the bar must still lay its titles out again as they change
// afterwards.
void TestMenu::barFollowsTitlesAfterDialogs()
{
    QFETCH(QStringList, steps);

    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    uz::Windows &w = shell.windows();
    for (const QString &step : steps)
        runStep(w, step);
    uz::MainWindow *main = w.mainWindow;
    QMenuBar *bar = main->mainMenu;
    QAction *options = main->optionsMenu->menuAction();
    QAction *scores = main->scoresMenu->menuAction();

    // Kept as the reference for both later comparisons, so it must be read before anything is
    // hidden.
    const QRect optionsPlace = bar->actionGeometry(options);
    // Makes sure the two titles start in different places, with scores on the right. If they did
    // not, the next comparison could hold without any new layout.
    QVERIFY(bar->actionGeometry(scores).left() > optionsPlace.left());
    options->setVisible(false);
    // With options hidden, scores must slide left into its place. If options began at 60 and
    // scores at 130, scores must now begin at 60. No events are processed in between, so the
    // geometry has to be right as soon as it is asked for.
    QCOMPARE(bar->actionGeometry(scores).left(), optionsPlace.left());
    options->setVisible(true);
    // The whole rectangle is compared, so the title must regain its size as well as its position.
    QCOMPARE(bar->actionGeometry(options), optionsPlace);
}

// A screen reader on the bus makes Qt hold each key until the reader has
// seen it, while Alt and a letter open their menu at once: the chord's Alt
// press can come after the menu has opened. It must not close the menu; an
// Alt pressed once Alt is released still does.
void TestMenu::altOfTheOpeningChordKeepsTheMenu()
{
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    uz::MainWindow *main = shell.windows().mainWindow;
    // Keyboard input needs an active window, and the native window handle used below exists only
    // once the window has been created.
    QVERIFY(QTest::qWaitForWindowActive(main));
    QWindow *window = main->windowHandle();
    // Posts a bare Alt event to the native window, standing in for a key delivered late.
    // `postEvent` takes ownership, so the event must come from the heap, and `processEvents`
    // delivers it before the next check runs.
    const auto post = [window](QEvent::Type type, Qt::KeyboardModifiers modifiers) {
        QCoreApplication::postEvent(window, new QKeyEvent(type, Qt::Key_Alt, modifiers));
        QCoreApplication::processEvents();
    };

    // The letter as the window system hands it over, Alt held.
    QTest::keyPress(window, Qt::Key_O, Qt::AltModifier);
    // The menu may need a few turns of the event loop to open, so the check is repeated until it
    // succeeds or times out.
    QTRY_VERIFY(main->optionsMenu->isVisible());
    // The chord's Alt press, held back until now.
    post(QEvent::KeyPress, Qt::AltModifier);
    QVERIFY(main->optionsMenu->isVisible());
    QTest::keyRelease(window, Qt::Key_O, Qt::AltModifier);
    // No modifier is given, as Alt is no longer held once it has been released. This release ends
    // the chord, and the menu must survive it too.
    post(QEvent::KeyRelease, Qt::NoModifier);
    QVERIFY(main->optionsMenu->isVisible());

    // A new Alt press closes the menu.
    post(QEvent::KeyPress, Qt::AltModifier);
    // The event just posted is identical to the chord's late Alt press, which left the menu open.
    // Only the release in between tells them apart, so that is what the shell has to keep track
    // of.
    QTRY_VERIFY(!main->optionsMenu->isVisible());
}

// The application object must exist before the first widget, and its exit code is the number of
// failed checks, zero when all pass.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Tests open and close main windows one after another. Without this, closing the last visible
    // one would ask the application to quit while later tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    TestMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menu.moc"
