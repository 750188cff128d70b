#include "ui/shell/shellcontroller.h"

#include "play/duel.h"
#include "play/gamecontext.h"
#include "play/trainingrun.h"
#include "ui/duel/tpartie.h"
#include "ui/kit/announcer.h"
#include "ui/scores/tstatistiques.h"
#include "ui/scores/ttablescores.h"
#include "ui/shell/tentete.h"
#include "ui/shell/tnomj.h"
#include "ui/shell/tnomj12.h"
#include "ui/shell/translation.h"
#include "ui/shell/tultrazormi.h"
#include "ui/shell/tversion.h"
#include "ui/shell/windows.h"
#include "ui/training/tentrainement.h"

#include <QAction>
#include <QMenu>

namespace uz {

ShellController::ShellController(GameContext &context, Windows &windows, TrainingRun &training,
                                 Duel &duel, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_windows(windows)
    , m_training(training)
    , m_duel(duel)
{
    TULTRAZORMI *main = windows.ultrazormi;
    connect(main, &TULTRAZORMI::firstActivated, this, &ShellController::FormActivate);
    connect(main->Entrainementjeu, &QAction::triggered, this,
            &ShellController::EntrainementjeuClick);
    connect(main->Finentrainement, &QAction::triggered, this,
            &ShellController::FinentrainementClick);
    connect(main->Nouvellepartie, &QAction::triggered, this, &ShellController::NouvellepartieClick);
    connect(main->Findelapartie, &QAction::triggered, this, &ShellController::FindelapartieClick);
    connect(main->scentrainement, &QAction::triggered, this, &ShellController::scentrainementClick);
    connect(main->scpartie, &QAction::triggered, this, &ShellController::scpartieClick);
    connect(main->scstatistiques, &QAction::triggered, this, &ShellController::scstatistiquesClick);
    for (QAction *option :
         {main->Resumelettres1, main->Formesmarques1, main->Statistiques1, main->hardMode})
        connect(option, &QAction::triggered, this, &ShellController::optionToggled);

    connect(windows.version, &Tversion::chosen, this, &ShellController::languageChosen);
    connect(windows.nomJ, &NameDialog::accepted, this, &ShellController::trainingAccepted);
    connect(windows.nomJ12, &NameDialog::accepted, this, &ShellController::duelAccepted);
    for (NameDialog *dialog :
         {static_cast<NameDialog *>(windows.nomJ), static_cast<NameDialog *>(windows.nomJ12)})
        connect(dialog, &NameDialog::cancelled, this, &ShellController::dialogCancelled);

    for (LetterBoard *board : {static_cast<LetterBoard *>(windows.entrainement),
                               static_cast<LetterBoard *>(windows.partie)})
        connect(board, &LetterBoard::helpRequested, main, &TULTRAZORMI::showHelpTopic);
    connect(windows.entrainement, &LetterBoard::broughtForward, this,
            &ShellController::startTraining);
    connect(windows.partie, &LetterBoard::broughtForward, this, &ShellController::startDuel);
    connect(&training, &TrainingRun::ended, this, &ShellController::trainingEnded);
    connect(&training, &TrainingRun::failed, this, &ShellController::FinentrainementClick);
    connect(&duel, &Duel::ended, this, &ShellController::duelEnded);
    connect(&duel, &Duel::failed, this, &ShellController::FindelapartieClick);

    for (ScoreTableForm *table : {static_cast<ScoreTableForm *>(windows.tableScores),
                                  static_cast<ScoreTableForm *>(windows.tableScoresPartie)})
        connect(table, &ScoreTableForm::closed, this, &ShellController::tableClosed);

    for (ChildForm *child :
         std::initializer_list<ChildForm *>{windows.entrainement, windows.entete, windows.partie,
                                            windows.tableScores, windows.tableScoresPartie})
        m_front.watch(child);

    updateMenus();
}

void ShellController::setState(ShellState state)
{
    m_state = state;
    updateMenus();
}

void ShellController::updateMenus()
{
    // Options1 and scores are disabled as menus, so their title in the bar
    // follows and they stay disabled while the main window is disabled and
    // enabled again around a dialog.
    TULTRAZORMI &main = *m_windows.ultrazormi;
    const bool playing = m_state == ShellState::Training || m_state == ShellState::Duel;
    main.Options1->setEnabled(!playing);
    main.Entrainementjeu->setEnabled(!playing);
    main.Nouvellepartie->setEnabled(!playing);
    main.Finentrainement->setEnabled(m_state == ShellState::Training);
    main.Findelapartie->setEnabled(m_state == ShellState::Duel);
    main.scores->setEnabled(!playing);
}

void ShellController::setOptions(const PlayOptions &options)
{
    m_context.options = options;
    applyOptions();
}

void ShellController::applyOptions()
{
    const PlayOptions &options = m_context.options;
    TULTRAZORMI &main = *m_windows.ultrazormi;
    main.Resumelettres1->setChecked(options.letterSummary);
    main.Formesmarques1->setChecked(options.markShapes);
    main.Statistiques1->setChecked(options.statistics);
    main.hardMode->setChecked(options.hardMode);
    for (LetterBoard *board : {static_cast<LetterBoard *>(m_windows.entrainement),
                               static_cast<LetterBoard *>(m_windows.partie)}) {
        board->setMarkShapesShown(options.markShapes);
        board->setLetterSummaryShown(options.letterSummary);
    }
}

void ShellController::optionToggled()
{
    const TULTRAZORMI &main = *m_windows.ultrazormi;
    m_context.options.letterSummary = main.Resumelettres1->isChecked();
    m_context.options.markShapes = main.Formesmarques1->isChecked();
    m_context.options.statistics = main.Statistiques1->isChecked();
    m_context.options.hardMode = main.hardMode->isChecked();
    applyOptions();
    emit optionsChanged(m_context.options);
}

void ShellController::FormActivate()
{
    m_windows.entete->bringForward();
    TULTRAZORMI::showDialog(m_windows.version);
    m_windows.ultrazormi->setWindowEnabled(false);
}

void ShellController::languageChosen(bool english)
{
    // With English, every text from now on comes through the translation,
    // and every window's texts are set again.
    if (english && installTranslation(QStringLiteral("en")))
        retranslateWindows(m_windows);
    m_windows.version->hide();
    m_windows.ultrazormi->enableAfterDialog();
    // The main window takes the focus back on the title.
    m_windows.entete->takeFocus();
    setState(ShellState::Idle);
}

void ShellController::openDialog(QWidget *dialog)
{
    TULTRAZORMI::showDialog(dialog);
    m_windows.ultrazormi->setWindowEnabled(false);
    m_stateBeforeDialog = m_state;
    setState(ShellState::DialogOpen);
}

void ShellController::EntrainementjeuClick()
{
    openDialog(m_windows.nomJ);
}

void ShellController::NouvellepartieClick()
{
    openDialog(m_windows.nomJ12);
}

void ShellController::dialogCancelled()
{
    m_windows.ultrazormi->enableAfterDialog();
    setState(m_stateBeforeDialog);
}

void ShellController::trainingAccepted(const QStringList &names)
{
    m_trainingName = names.value(0);
    m_windows.entrainement->bringForward();
    m_windows.entete->setAside();
    m_windows.nomJ->hide();
    m_windows.ultrazormi->enableAfterDialog();
    setState(ShellState::Training);
}

void ShellController::duelAccepted(const QStringList &names)
{
    m_duelNames = names;
    m_windows.entete->setAside();
    m_windows.partie->bringForward();
    m_windows.nomJ12->hide();
    m_windows.ultrazormi->enableAfterDialog();
    setState(ShellState::Duel);
}

void ShellController::startTraining()
{
    m_training.start(m_trainingName, m_windows.ultrazormi->wordLengthFromMenu(),
                     m_context.options.hardMode);
}

void ShellController::startDuel()
{
    m_duel.start(m_duelNames.value(0), m_duelNames.value(1),
                 m_windows.ultrazormi->wordLengthFromMenu(), m_context.options.hardMode);
}

void ShellController::FinentrainementClick()
{
    m_training.abandon();
    m_windows.entrainement->setAside();
    m_windows.entete->bringForward();
    setState(ShellState::Idle);
}

void ShellController::FindelapartieClick()
{
    m_duel.abandon();
    m_windows.partie->setAside();
    m_windows.entete->bringForward();
    setState(ShellState::Idle);
}

void ShellController::record(ScoreTableForm *table, GameMode mode, const PlayResult &result)
{
    // A failure the player can remove is offered again until the result is
    // in the table or the player cancels it. A failure already shown for
    // this table (for the first duel player) is not shown again.
    for (bool again = false;; again = true) {
        const std::optional<FileError> error =
            recordResult(m_context.gameDirectory, mode, m_context.language(), result);
        if (!error)
            return;
        if (!again && table->failureShown(*error))
            return;
        table->noteFailureShown(*error);
        if (!offerRetry(*error))
            return;
    }
}

bool ShellController::offerRetry(const FileError &error)
{
    if (!error.isTransient()) {
        m_context.messages.showError(error);
        return false;
    }
    return m_context.messages.retry(error);
}

void ShellController::trainingEnded()
{
    m_windows.entrainement->setAside();
    m_windows.entete->bringForward();
    record(m_windows.tableScores, GameMode::Training, trainingResult(m_training.state()));
    addToStatistics(GameMode::Training, {trainingOutcome(m_training.state())},
                    m_training.state().playerName);
    setState(ShellState::ScoresShown);
    m_windows.tableScores->bringForward();
    const TrainingRunState &run = m_training.state();
    announce(m_windows.ultrazormi,
             tr("Entraînement terminé : %1 points, %2 mots trouvés sur %3")
                 .arg(run.points)
                 .arg(run.wordsFound)
                 .arg(run.wordsPlayed));
}

void ShellController::duelEnded()
{
    m_windows.partie->setAside();
    m_windows.entete->bringForward();
    setState(ShellState::ScoresShown);
    record(m_windows.tableScoresPartie, GameMode::Duel, duelResult(m_duel.state(), 1));
    record(m_windows.tableScoresPartie, GameMode::Duel, duelResult(m_duel.state(), 2));
    addToStatistics(GameMode::Duel,
                    {duelOutcome(m_duel.state(), 1), duelOutcome(m_duel.state(), 2)},
                    m_duel.state().names.at(0));
    m_windows.tableScoresPartie->bringForward();
    const DuelState &duel = m_duel.state();
    const int winner = duelWinner(duel);
    announce(m_windows.ultrazormi,
             tr("Partie terminée. %1 : %2 points, %3 : %4 points. Le gagnant est %5")
                 .arg(duel.names.at(0))
                 .arg(duel.points.at(0))
                 .arg(duel.names.at(1))
                 .arg(duel.points.at(1))
                 .arg(duel.names.at(winner - 1)));
}

void ShellController::scentrainementClick()
{
    m_windows.tableScores->bringForward();
    setState(ShellState::ScoresShown);
}

void ShellController::scpartieClick()
{
    m_windows.tableScoresPartie->bringForward();
    setState(ShellState::ScoresShown);
}

void ShellController::addToStatistics(GameMode mode, const QList<PlayOutcome> &outcomes,
                                      const QString &player)
{
    if (!m_context.options.statistics)
        return;
    // Offered again like the score tables: a lock held or a read-only file
    // loses nothing of the play once its cause is gone.
    for (;;) {
        const std::optional<FileError> error =
            recordOutcomes(m_context.gameDirectory, mode, m_context.language(), outcomes);
        if (!error || !offerRetry(*error))
            break;
    }
    m_lastPlayer = player;
}

void ShellController::scstatistiquesClick()
{
    // Made at the first request, inside the frame like the other children:
    // most runs never ask for it, and start-up does not pay for it.
    if (!m_statistics) {
        ChildFrame *frame = m_windows.ultrazormi->childFrame();
        m_statistics = new Tstatistiques(m_context, frame);
        frame->addChild(m_statistics);
        m_front.watch(m_statistics);
        connect(m_statistics, &Tstatistiques::closed, this, &ShellController::tableClosed);
    }
    if (!m_lastPlayer.isEmpty())
        m_statistics->setPreferredName(m_lastPlayer);
    m_statistics->bringForward();
    setState(ShellState::ScoresShown);
}

void ShellController::tableClosed()
{
    m_windows.entete->bringForward();
    setState(ShellState::Idle);
}

} // namespace uz
