/*
 * Drives the game's windows from menu clicks, dialog answers and the end of a play, keeping one
 * state from which the menu's enabled items are derived. The constructor wires the signals and
 * does the first file work; the main window's first activation then leads to the language choice,
 * which opens the way to play. An accepted name dialog starts a training run or a duel on its
 * board. When the play ends, its results go to the score files and, if the option is on, to the
 * statistics, then the score table comes forward. The options, word length and game directory all
 * live in the shared context, which is read again at each of these steps.
 */
#include "ui/shell/shellcontroller.h"

#include "core/common/nativepath.h"
#include "core/dictionary/listtools.h"
#include "core/dictionary/wordlists.h"
#include "core/scores/scorefile.h"
#include "play/duel.h"
#include "play/gamecontext.h"
#include "play/trainingrun.h"
#include "play/writeretry.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/announcer.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/statisticswindow.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/languagedialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/titlewindow.h"
#include "ui/shell/translation.h"
#include "ui/shell/windows.h"
#include "ui/training/trainingboard.h"

#include <QAction>
#include <QMenu>

namespace uz {

namespace {

// The current directory as its bytes; the directory known from start-up
// when the system cannot tell it any more (it was removed meanwhile).
QString directoryNow(const QString &known)
{
    // The fallback is the value passed in, so a caller that passes the directory it already holds
    // simply keeps it when the system call fails.
    try {
        return currentDirectory();
    } catch (const FileError &) {
        return known;
    }
}

} // namespace

// The signals are connected before the menu is first set and the file work runs. That work comes
// last and shows nothing itself: its failures wait in m_startupErrors until startUp. The
// statistics window is absent from the wiring because it does not exist yet; showStatistics
// connects and watches it when it makes it.
ShellController::ShellController(GameContext &context, Windows &windows, TrainingRun &training,
                                 Duel &duel, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_windows(windows)
    , m_training(training)
    , m_duel(duel)
{
    MainWindow *main = windows.mainWindow;
    connect(main, &MainWindow::firstActivated, this, &ShellController::startUp);
    connect(main->newTrainingAction, &QAction::triggered, this,
            &ShellController::openTrainingDialog);
    connect(main->endTrainingAction, &QAction::triggered, this, &ShellController::endTraining);
    connect(main->newDuelAction, &QAction::triggered, this, &ShellController::openDuelDialog);
    connect(main->endDuelAction, &QAction::triggered, this, &ShellController::endDuel);
    connect(main->trainingScoresAction, &QAction::triggered, this,
            &ShellController::showTrainingScores);
    connect(main->duelScoresAction, &QAction::triggered, this, &ShellController::showDuelScores);
    connect(main->statisticsAction, &QAction::triggered, this, &ShellController::showStatistics);
    // Each item is paired with a pointer to the PlayOptions field it switches, so one handler
    // serves all of them and a new on/off option needs only a row here.
    const std::pair<QAction *, bool PlayOptions::*> options[] = {
        {main->letterSummaryAction, &PlayOptions::letterSummary},
        {main->markShapesAction, &PlayOptions::markShapes},
        {main->keepStatisticsAction, &PlayOptions::statistics},
        {main->hardModeAction, &PlayOptions::hardMode}};
    for (const auto &[action, option] : options) {
        // triggered comes from a user's action and not from setChecked, so refreshing the check
        // marks cannot come back here as a click. The option is copied into the lambda because the
        // loop's variables are gone by the time the click arrives.
        connect(action, &QAction::triggered, this,
                [this, option = option](bool on) { optionClicked(option, on); });
    }
    const std::pair<QAction *, int> lengths[] = {
        {main->fiveLettersAction, 5}, {main->sixLettersAction, 6}, {main->sevenLettersAction, 7}};
    // The length is copied for the same reason: a click on the six-letter item, long after this
    // loop, still calls setWordLength(6).
    for (const auto &[action, length] : lengths)
        connect(action, &QAction::triggered, this,
                [this, length = length] { setWordLength(length); });

    connect(windows.languageDialog, &LanguageDialog::chosen, this,
            &ShellController::languageChosen);
    connect(windows.playerNameDialog, &NameDialog::accepted, this,
            &ShellController::trainingAccepted);
    connect(windows.duelNamesDialog, &NameDialog::accepted, this, &ShellController::duelAccepted);
    for (NameDialog *dialog : {static_cast<NameDialog *>(windows.playerNameDialog),
                               static_cast<NameDialog *>(windows.duelNamesDialog)})
        connect(dialog, &NameDialog::cancelled, this, &ShellController::dialogCancelled);

    for (LetterBoard *board : {static_cast<LetterBoard *>(windows.trainingBoard),
                               static_cast<LetterBoard *>(windows.duelBoard)})
        connect(board, &LetterBoard::helpRequested, main, &MainWindow::showHelpTopic);
    connect(&training, &TrainingRun::ended, this, &ShellController::trainingEnded);
    // A run that fails takes the same path as one ended from the menu: it is abandoned and nothing
    // is recorded. Only ended leads to the score table. The duel's two signals below are split in
    // the same way.
    connect(&training, &TrainingRun::failed, this, &ShellController::endTraining);
    connect(&duel, &Duel::ended, this, &ShellController::duelEnded);
    connect(&duel, &Duel::failed, this, &ShellController::endDuel);

    for (ScoreTableForm *table : {static_cast<ScoreTableForm *>(windows.trainingScores),
                                  static_cast<ScoreTableForm *>(windows.duelScores)})
        connect(table, &ScoreTableForm::closed, this, &ShellController::tableClosed);

    for (ChildForm *child : std::initializer_list<ChildForm *>{
             windows.trainingBoard, windows.titleWindow, windows.duelBoard, windows.trainingScores,
             windows.duelScores})
        m_front.watch(child);

    main->showOptions(context.options, context.wordLength);
    updateMenus();
    prepareGameFiles();
}

// The one place where m_state changes after construction, so the menu cannot lag behind the state.
// Call this and do not assign m_state directly.
void ShellController::setState(ShellState state)
{
    m_state = state;
    updateMenus();
}

void ShellController::updateMenus()
{
    // The options and scores menus are disabled as menus, so their title in the bar
    // follows and they stay disabled while the main window is disabled and
    // enabled again around a dialog.
    MainWindow &main = *m_windows.mainWindow;
    // In Training, for example, the options menu, the scores menu and both new-play items are off
    // and only the end-training item is on. In Idle or ScoresShown it is the reverse, with both
    // end items off.
    const bool playing = m_state == ShellState::Training || m_state == ShellState::Duel;
    main.optionsMenu->setEnabled(!playing);
    main.newTrainingAction->setEnabled(!playing);
    main.newDuelAction->setEnabled(!playing);
    main.endTrainingAction->setEnabled(m_state == ShellState::Training);
    main.endDuelAction->setEnabled(m_state == ShellState::Duel);
    main.scoresMenu->setEnabled(!playing);
}

// Unlike optionClicked, this does not emit optionsChanged: options set by the program are not
// reported back as a change made by the player.
void ShellController::setOptions(const PlayOptions &options)
{
    m_context.options = options;
    applyOptions();
}

// Serves both the menu and outside callers, and emits nothing. The length is read when a play is
// accepted, so a change counts from the next start.
void ShellController::setWordLength(int length)
{
    m_context.wordLength = length;
    m_windows.mainWindow->showOptions(m_context.options, m_context.wordLength);
}

// Only the two display options are pushed to the boards. hardMode is read when a play starts and
// statistics when one ends, so for those the context's value is enough.
void ShellController::applyOptions()
{
    const PlayOptions &options = m_context.options;
    m_windows.mainWindow->showOptions(options, m_context.wordLength);
    for (LetterBoard *board : {static_cast<LetterBoard *>(m_windows.trainingBoard),
                               static_cast<LetterBoard *>(m_windows.duelBoard)}) {
        board->setMarkShapesShown(options.markShapes);
        board->setLetterSummaryShown(options.letterSummary);
    }
}

void ShellController::optionClicked(bool PlayOptions::*option, bool on)
{
    // The member pointer selects the one field to change: a click that checks the hard mode item
    // sets options.hardMode to true and leaves the other fields alone. The context is updated
    // before applyOptions and the signal, since both read it.
    m_context.options.*option = on;
    applyOptions();
    emit optionsChanged(m_context.options);
}

void ShellController::prepareGameFiles()
{
    try {
        // The directory's bytes, whatever their encoding.
        m_context.gameDirectory = currentDirectory();
    } catch (const FileError &error) {
        // Without a directory neither step below has anywhere to work, so both are skipped and
        // this is the one failure kept.
        m_startupErrors.append(error);
        return;
    }
    // A build of the lists stopped midway is finished (or undone) before any
    // list is read.
    for (const auto &step : {completeStoppedBuild, ensureScoreFiles}) {
        // The try is inside the loop so that a failure of the first step does not prevent the
        // second; each can add its own error to the list.
        try {
            step(m_context.gameDirectory);
        } catch (const FileError &error) {
            m_startupErrors.append(error);
        }
    }
}

void ShellController::startUp()
{
    // The list is emptied before the first box is shown, so a further call would find nothing to
    // repeat. The state stays StartUp until languageChosen.
    for (const FileError &error : std::exchange(m_startupErrors, {}))
        m_context.messages.showError(error);
    m_windows.titleWindow->bringForward();
    MainWindow::showDialog(m_windows.languageDialog);
    m_windows.mainWindow->setWindowEnabled(false);
}

void ShellController::chooseLanguageFiles(bool english)
{
    // The directory must be refreshed before the table is built from it, and the later score and
    // statistics writes use that same stored value.
    m_context.englishMode = english;
    m_windows.mainWindow->setHelpFile(english ? QStringLiteral("ultang.html")
                                              : QStringLiteral("ultraz.html"));
    // The word lists and the score files in one directory, the one current
    // now (the start-up's, unless it has been moved meanwhile).
    m_context.gameDirectory = directoryNow(m_context.gameDirectory);
    m_context.dictionary.setTable(
        buildWordListTable(m_context.language(), m_context.gameDirectory));
}

void ShellController::languageChosen(bool english)
{
    // The files are chosen for either language, but the windows' texts are set again only for
    // English, and only if the translation could be installed; otherwise they stay as they were
    // built.
    chooseLanguageFiles(english);
    // With English, every text from now on comes through the translation,
    // and every window's texts are set again.
    if (english && installTranslation(QStringLiteral("en")))
        retranslateWindows(m_windows);
    m_windows.languageDialog->hide();
    m_windows.mainWindow->enableAfterDialog();
    // The main window takes the focus back on the title.
    m_windows.titleWindow->takeFocus();
    setState(ShellState::Idle);
}

void ShellController::openDialog(QWidget *dialog)
{
    MainWindow::showDialog(dialog);
    m_windows.mainWindow->setWindowEnabled(false);
    // Saved before setState overwrites it, so that cancelling can return to it. A dialog opened
    // over a score table goes from ScoresShown to DialogOpen, and a cancel brings ScoresShown
    // back.
    m_stateBeforeDialog = m_state;
    setState(ShellState::DialogOpen);
}

void ShellController::openTrainingDialog()
{
    openDialog(m_windows.playerNameDialog);
}

void ShellController::openDuelDialog()
{
    openDialog(m_windows.duelNamesDialog);
}

void ShellController::dialogCancelled()
{
    m_windows.mainWindow->enableAfterDialog();
    setState(m_stateBeforeDialog);
}

void ShellController::trainingAccepted(const QStringList &names)
{
    // The start is handed to the board as a callable, so that the board decides when it runs in
    // relation to coming forward. It captures by reference, so it must run before this call
    // returns. value(0) gives an empty name, not an assertion, if the list is empty.
    m_windows.trainingBoard->bringForwardAndStart([&] {
        m_training.start(names.value(0), m_context.wordLength, m_context.options.hardMode);
    });
    m_windows.titleWindow->setAside();
    m_windows.playerNameDialog->hide();
    m_windows.mainWindow->enableAfterDialog();
    setState(ShellState::Training);
}

void ShellController::duelAccepted(const QStringList &names)
{
    m_windows.titleWindow->setAside();
    m_windows.duelBoard->bringForwardAndStart([&] {
        // Names 0 and 1 become the first and second player, the same order in which duelEnded
        // reads the names and points back.
        m_duel.start(names.value(0), names.value(1), m_context.wordLength,
                     m_context.options.hardMode);
    });
    m_windows.duelNamesDialog->hide();
    m_windows.mainWindow->enableAfterDialog();
    setState(ShellState::Duel);
}

// Reached from the menu and from the run's failed signal. No result is recorded and no score table
// is shown: the title returns and the state goes to Idle.
void ShellController::endTraining()
{
    m_training.abandon();
    m_windows.trainingBoard->setAside();
    m_windows.titleWindow->bringForward();
    setState(ShellState::Idle);
}

void ShellController::endDuel()
{
    m_duel.abandon();
    m_windows.duelBoard->setAside();
    m_windows.titleWindow->bringForward();
    setState(ShellState::Idle);
}

namespace {

// The same failure of the same file, as its box tells it.
bool sameFailure(const FileError &error, const std::optional<FileError> &other)
{
    // With no earlier failure the test stops at the empty optional, so the answer is false and the
    // error counts as new.
    return other && error.path() + error.systemMessage() == other->path() + other->systemMessage();
}

} // namespace

std::optional<FileError> ShellController::record(GameMode mode, const PlayResult &result,
                                                 std::optional<FileError> shown)
{
    // A failure the player can remove is offered again until the result is
    // in the table or the player cancels it.
    writeWithRetry(
        m_context.messages,
        [&] { return recordResult(m_context.gameDirectory, mode, m_context.language(), result); },
        [&](const FileError &error, bool first) {
            // Only the first failure of this write is compared with the earlier one; a later one
            // is shown even if it is identical. In a duel where both writes hit failure F, player
            // 1 gets the box and shown becomes F. Player 2's first F is then suppressed, and F is
            // returned so that showScoreTable can stay silent about it too.
            if (first && sameFailure(error, shown))
                return false;
            shown = error;
            return true;
        });
    return shown;
}

void ShellController::showScoreTable(ScoreTableForm *table, const std::optional<FileError> &shown)
{
    // The table fills as it comes forward; the box of a file it cannot read
    // is shown here, once it is in front, unless the end of play has just
    // shown the same failure.
    std::optional<FileError> readFailure;
    // Connected only while the table comes forward, because the lambda writes to a local variable
    // by reference. Without the disconnect below, a later readFailed would write to a variable
    // that no longer exists. If several failures arrive, the last one is kept.
    const QMetaObject::Connection connection =
        connect(table, &ScoreTableForm::readFailed, this,
                [&readFailure](const FileError &error) { readFailure = error; });
    table->bringForward();
    disconnect(connection);
    if (readFailure && !sameFailure(*readFailure, shown))
        m_context.messages.showError(*readFailure);
}

void ShellController::trainingEnded()
{
    m_windows.trainingBoard->setAside();
    m_windows.titleWindow->bringForward();
    // The failure shown here, if any, is passed on to showScoreTable. A statistics failure is not
    // part of it, since addToStatistics returns nothing.
    const std::optional<FileError> shown =
        record(GameMode::Training, trainingResult(m_training.state()));
    addToStatistics(GameMode::Training, {trainingOutcome(m_training.state())},
                    m_training.state().playerName);
    setState(ShellState::ScoresShown);
    showScoreTable(m_windows.trainingScores, shown);
    const TrainingRunState &run = m_training.state();
    announce(m_windows.mainWindow,
             tr("Entraînement terminé : %1 points, %2 mots trouvés sur %3")
                 .arg(run.points)
                 .arg(run.wordsFound)
                 .arg(run.wordsPlayed));
}

void ShellController::duelEnded()
{
    m_windows.duelBoard->setAside();
    m_windows.titleWindow->bringForward();
    setState(ShellState::ScoresShown);
    // The second player's failure is not shown again when it is the first's.
    std::optional<FileError> shown = record(GameMode::Duel, duelResult(m_duel.state(), 1));
    // Passing shown in and taking it back carries the last failure displayed from player 1 through
    // player 2 to the table.
    shown = record(GameMode::Duel, duelResult(m_duel.state(), 2), shown);
    // Both outcomes go in one write, but only the first player's name is remembered for the
    // statistics window.
    addToStatistics(GameMode::Duel,
                    {duelOutcome(m_duel.state(), 1), duelOutcome(m_duel.state(), 2)},
                    m_duel.state().names.at(0));
    showScoreTable(m_windows.duelScores, shown);
    const DuelState &duel = m_duel.state();
    // Players are numbered from 1 here and lists from 0, so winner 2 is names.at(1). The value
    // must be 1 or 2, as at() requires a valid index.
    const int winner = duelWinner(duel);
    announce(m_windows.mainWindow,
             tr("Partie terminée. %1 : %2 points, %3 : %4 points. Le gagnant est %5")
                 .arg(duel.names.at(0))
                 .arg(duel.points.at(0))
                 .arg(duel.names.at(1))
                 .arg(duel.points.at(1))
                 .arg(duel.names.at(winner - 1)));
}

void ShellController::showTrainingScores()
{
    // No earlier failure is passed, so a table opened from the menu reports a file it cannot read
    // every time.
    showScoreTable(m_windows.trainingScores);
    setState(ShellState::ScoresShown);
}

void ShellController::showDuelScores()
{
    showScoreTable(m_windows.duelScores);
    setState(ShellState::ScoresShown);
}

void ShellController::addToStatistics(GameMode mode, const QList<PlayOutcome> &outcomes,
                                      const QString &player)
{
    // With the option off, m_lastPlayer also keeps its former value, so the statistics window goes
    // on proposing the last player from a play made with the option on.
    if (!m_context.options.statistics)
        return;
    // Offered again like the score tables: a lock held or a read-only file
    // loses nothing of the play once its cause is gone.
    writeWithRetry(m_context.messages, [&] {
        return recordOutcomes(m_context.gameDirectory, mode, m_context.language(), outcomes);
    });
    m_lastPlayer = player;
}

void ShellController::showStatistics()
{
    // Made at the first request, inside the frame like the other children:
    // most runs never ask for it, and start-up does not pay for it.
    if (!m_statistics) {
        ChildFrame *frame = m_windows.mainWindow->childFrame();
        m_statistics = new StatisticsWindow(m_context, frame);
        frame->addChild(m_statistics);
        m_front.watch(m_statistics);
        // Connected once, together with the window's creation. Connecting at each showing would
        // make one close run tableClosed several times.
        connect(m_statistics, &StatisticsWindow::closed, this, &ShellController::tableClosed);
    }
    // Before any name has been remembered, the window is left to its own choice of player.
    if (!m_lastPlayer.isEmpty())
        m_statistics->setPreferredName(m_lastPlayer);
    m_statistics->bringForward();
    setState(ShellState::ScoresShown);
}

// Shared by both score tables and the statistics window, which is why all three use ScoresShown:
// closing any of them leads back to the title and Idle.
void ShellController::tableClosed()
{
    m_windows.titleWindow->bringForward();
    setState(ShellState::Idle);
}

} // namespace uz
