#pragma once

#include "rules/evaluation.h"
#include "training/letterboard.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace uz {

class ProposalEdit;

// The training board: six rows of letter cells, the proposal edit and the
// labels and bar of the run's points, time and words. The board holds no
// state beyond what its controls show; the run drives it through the
// operations below. F1 in the proposal edit opens help topic 1.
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
};

} // namespace uz
