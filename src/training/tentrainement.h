#pragma once

#include "rules/evaluation.h"
#include "training/letterboard.h"
#include "training/trainingrun.h"

class QKeyEvent;
class QLabel;
class QProgressBar;
class QTimer;

namespace uz {

class ProposalEdit;

// The training board: six rows of letter cells, the proposal edit and the
// labels and bar of the run's points, time and words, and the training run
// it plays (trainingrun.cpp): becoming maximised starts a run, the edit's
// key handler takes the proposals and the timer keeps the run's two clocks.
// F1 in the proposal edit opens help topic 1.
class Tentrainement : public LetterBoard
{
    Q_OBJECT
public:
    Tentrainement(GameContext &context, Windows &windows, QWidget *parent = nullptr);

    // The run's board operations. Rows and columns count from 1.
    void clearTrainingBoard();
    // Paints the evaluated proposal on row (the run's proposal number),
    // cells 1 to the context's word length.
    void showTrainingRow(int row, const ProposalLetters &letters, const ProposalMarks &marks);
    // Play moves to row; cell (row, 1) shows the hidden word's first letter.
    void openTrainingRow(int row, QChar firstLetter);
    // Columns 6 and 7 and the edit's maximum length follow wordLength.
    void fitToWordLength(int wordLength);

    void applyEnglishTexts();

    // The run.
    const TrainingRunState &run() const { return m_run; }
    // A new run from zero, discarding the one in progress unrecorded.
    void startTraining();
    // Play moves to the next row, or after row 6 (only the limit gets there)
    // reveals the word and moves to a new one.
    void nextTrainingProposal();
    // The run clock has reached five minutes: the result recorded and the
    // training table brought forward.
    void endTraining();

    // The controls, under their design names.
    QLabel *Label8 = nullptr;
    QLabel *temps = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *points = nullptr;
    QLabel *Label1 = nullptr;
    ProposalEdit *zone_de_saisie = nullptr;
    QLabel *Label58 = nullptr;
    QLabel *nb_mots = nullptr;
    QProgressBar *barre = nullptr;
    QTimer *minuterie = nullptr;
    // Single shot at the moment the row's twenty seconds are over, so that
    // the row passes then and not at the next one-second tick; it runs the
    // same handler as minuterie, and only while minuterie is on.
    QTimer *proposalDeadline = nullptr;

    // The handlers.
    // Starts a run when the board is maximised.
    void FormResize();
    // Every key typed in zone_de_saisie, before the edit handles it; acts on
    // Enter. The key itself goes on to the edit.
    void zone_de_saisieKeyPress(QKeyEvent *event);
    // The tick of minuterie: the run clock, its end, the row's twenty seconds.
    void minuterieTimer();

protected:
    void formMaximized() override;

private:
    // A rejected proposal uses up its row; InputReady stays false.
    void rejectProposal(const QString &message);
    // The word is over (found or lost): a new one on row 1. False when no
    // word could be drawn (the run is then ending).
    bool moveToNextWord(bool found);
    bool drawHiddenWord();
    // The row's clock starts at now; its deadline is armed.
    void setProposalStart(Clock::Duration now);
    void proposalDeadlineReached();
    // The reveal box of a sixth row run out of time, then the next word. It
    // runs as a queued call once the tick that ran the row out has returned:
    // a box opened inside a timer's slot would stop that timer until it
    // closed, and with it the clock and the bar.
    void revealTimedOutWord();

    TrainingRunState m_run;
};

} // namespace uz
