#pragma once

#include "ui/kit/letterboard.h"

class QLabel;
class QProgressBar;

namespace uz {

class ProposalEdit;
class TrainingRun;

// The training board, a view of its TrainingRun: six rows of letter cells,
// the proposal edit and the labels and bar of the run's points, time and
// words. It forwards the keys typed in the edit to the run and paints what
// the run signals; the shell starts the run as it brings the board forward.
// F1 in the proposal edit opens help topic 1.
class TrainingBoard : public LetterBoard
{
    Q_OBJECT
public:
    explicit TrainingBoard(TrainingRun &run, QWidget *parent = nullptr);

    TrainingRun &run() const { return m_run; }

    // The window's texts through the translation installed.
    void retranslateUi();

    // The controls; null until the board is first
    // brought forward.
    QLabel *timeCaption = nullptr;
    QLabel *timeValue = nullptr;
    QLabel *pointsCaption = nullptr;
    QLabel *pointsValue = nullptr;
    QLabel *wordCaption = nullptr;
    ProposalEdit *proposalEdit = nullptr;
    QLabel *wordsCaption = nullptr;
    QLabel *wordsValue = nullptr;
    QProgressBar *timeBar = nullptr;

    // Every key typed in proposalEdit, before the edit handles it, goes to
    // the run. The key itself goes on to the edit.
    void proposalKeyPress(int key, const QString &text);

protected:
    void buildControls() override;
    void fitTexts() override;

private:
    // The texts of the board's own labels.
    void retranslateBoard();

    TrainingRun &m_run;
};

} // namespace uz
