#pragma once

#include "core/common/fileerror.h"
#include "play/results.h"
#include "ui/kit/childform.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace uz {

class Duel;
class ScoreTableForm;
class StatisticsWindow;
struct PlayOptions;
class TrainingRun;
struct GameContext;
struct Windows;

// Where the shell stands. The menu follows from it alone (updateMenus()).
enum class ShellState {
    StartUp, // the language dialog is open, the main window disabled
    Idle, // the title window in front
    DialogOpen, // a name dialog is open, the main window disabled
    Training, // a training run is played
    Duel, // a duel is played
    ScoresShown, // a high-score window is in front
};

// The shell: it holds every window and both modes, takes the menu's clicks
// and the dialogs', boards' and modes' signals, and moves the windows and
// the menu through the states of the shell. No window reaches another, and
// none writes the context: the controller alone sets the options and the
// word length, chooses the language's files and starts play.
class ShellController : public QObject
{
    Q_OBJECT
public:
    // Connects everything, then does the start-up's file work in the
    // current directory (the game directory): a stopped build of the lists
    // finished, the score files made; its failures are shown at the main
    // window's first activation. windows must all exist.
    ShellController(GameContext &context, Windows &windows, TrainingRun &training, Duel &duel,
                    QObject *parent = nullptr);

    ShellState state() const { return m_state; }

    // Every menu item's enabled state, from the shell's state.
    void updateMenus();

    // The options of the OPTIONS menu: its check marks and the boards
    // follow them. The menu's own changes are told by optionsChanged.
    void setOptions(const PlayOptions &options);
    // The length of the words played; the menu's check marks follow it.
    void setWordLength(int length);
    // The statistics window; null until it is first asked for.
    StatisticsWindow *statisticsWindow() const { return m_statistics; }

    // The menu's handlers.
    void openTrainingDialog();
    void endTraining();
    void openDuelDialog();
    void endDuel();
    void showTrainingScores();
    void showDuelScores();
    void showStatistics();

signals:
    void optionsChanged(const uz::PlayOptions &options);

private:
    void setState(ShellState state);
    // The start-up's file work, its failures kept for startUp.
    void prepareGameFiles();
    // The main window's first activation: the failures of the start-up's
    // file work shown over the frame now on screen, then the title window
    // forward and the language dialog shown.
    void startUp();
    void languageChosen(bool english);
    // The language's files: the help page and the word lists, in the
    // directory that is current now.
    void chooseLanguageFiles(bool english);
    void openDialog(QWidget *dialog);
    void dialogCancelled();
    // OK in a name dialog: the board forward, its mode started from zero.
    void trainingAccepted(const QStringList &names);
    void duelAccepted(const QStringList &names);
    void trainingEnded();
    void duelEnded();
    // Writes result into its score table. A failure equal to shown (the
    // first duel player's, for the second) is not shown again. Returns the
    // failure whose box was shown last, else shown.
    std::optional<FileError> record(GameMode mode, const PlayResult &result,
                                    std::optional<FileError> shown = std::nullopt);
    // Brings table forward, which fills it; the box of a file it cannot read
    // is shown unless it tells the failure shown, which the end of play has
    // just shown.
    void showScoreTable(ScoreTableForm *table, const std::optional<FileError> &shown = {});
    void tableClosed();
    // A click on an option's item: the option as the item now shows it.
    void optionClicked(bool PlayOptions::*option, bool on);
    void applyOptions();
    // Adds the outcomes of the play just ended to the statistics, when they
    // are kept; a failure is offered again as the score tables' are.
    void addToStatistics(GameMode mode, const QList<PlayOutcome> &outcomes, const QString &player);

    GameContext &m_context;
    Windows &m_windows;
    TrainingRun &m_training;
    Duel &m_duel;
    ShellState m_state = ShellState::StartUp;
    ShellState m_stateBeforeDialog = ShellState::Idle;
    // Only one child window in front.
    OneChildInFront m_front;
    // Failures of the start-up's file work, shown once the frame is on
    // screen: a box over a frame not yet shown would stand alone, with no
    // window to belong to.
    QList<FileError> m_startupErrors;
    StatisticsWindow *m_statistics = nullptr;
    QString m_lastPlayer; // of the last play recorded in the statistics
};

} // namespace uz
