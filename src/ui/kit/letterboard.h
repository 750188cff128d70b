#pragma once

#include "ui/kit/childform.h"
#include "ui/kit/lettergrid.h"

#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

class QLabel;

namespace uz {

class ClientArea;
class PlayReport;
class LetterSummaryModel;
class LetterSummaryView;
class PlayMode;
class ProposalEdit;
struct PaintedRow;

// What the training and duel boards share: a child form whose client area of
// fixed size holds the six rows of letter cells, their captions and legend.
class LetterBoard : public ChildForm
{
    Q_OBJECT
public:
    // The grid and the report exist once the board's controls are made (see
    // ChildForm::controlsBuilt).
    QLabel *cell(int row, int column) const { return m_grid->cell(row, column); }
    QLabel *rowCaption(int row) const { return m_grid->rowCaption(row); }
    const LetterGrid &grid() const { return *m_grid; }
    // What the board's proposal edits tell a screen reader.
    const PlayReport &report() const { return *m_report; }

    // The options of the display, off as the board is made. The summary's
    // model is made when the option is first on, its view when the board is
    // next seen; the menu changes the options between plays only, and the
    // next start clears the summary.
    void setLetterSummaryShown(bool shown);
    void setMarkShapesShown(bool shown);
    // Null until the summary is first shown.
    LetterSummaryView *letterSummary() const { return m_summaryView; }
    // The note beside the board of a proposal the hard mode did not take,
    // shown until play moves on (a row painted or opened, a new word or
    // play); null until the first such proposal.
    QLabel *hardModeNote() const { return m_hardModeNote; }
    // What the mode's signals paint: the grid blanked and the edits
    // emptied; a row of letters and marks; the row opened with its given
    // letter; the columns and the edits' length fitted to the word.
    void clearBoard();
    void showRow(const PaintedRow &row);
    void openRow(int row, QChar firstLetter);
    void fitColumns(int wordLength);

signals:
    // F1 in a proposal edit: the help page at topic.
    void helpRequested(int topic);

protected:
    LetterBoard(QSize clientSize, const LetterGrid::Layout &layout, QWidget *parent);

    // The parent of the board's controls, at the design's coordinates.
    QWidget *client() const;
    LetterGrid &letterGrid() { return *m_grid; }
    PlayReport &playReport() { return *m_report; }
    // The mode whose word the summary follows, and where the summary stands
    // in the client area; set by the board once.
    void setSummarySource(PlayMode *mode, QPoint place)
    {
        m_summaryMode = mode;
        m_summaryPlace = place;
    }
    // Where the hard mode's note stands in the client area, and how it is
    // aligned there (its lines wrap); set by the board once.
    void setHardModeNotePlace(const QRect &place, Qt::Alignment alignment)
    {
        m_hardModeNotePlace = place;
        m_hardModeNoteAlignment = alignment;
    }
    // The summary's accessible names through the translation installed.
    void retranslateSummary();
    // A proposal edit of the board: emptied with the board, fitted to the
    // word, F1 asks for the help page, and it tells the play.
    void addProposalEdit(ProposalEdit *edit);
    // Paints mode's grid signals, then has the report follow them, so the
    // grid shows each row before it is told. Once, after the edits are added.
    void follow(const PlayMode &mode);
    // The grid and its legend, then the report; a board makes its own
    // controls after these.
    void buildControls() override;

    // The board's captions are sized to their texts when it is first shown,
    // and after a change of texts (a new language) at once if it shows, else
    // at its next show: measuring a text loads its font, and the board's
    // fonts are not needed before it is seen.
    void textsChanged();
    // Sizes every caption to its text; a board adds its own labels.
    virtual void fitTexts() { m_grid->fitTexts(); }
    void showEvent(QShowEvent *event) override;

private:
    // Makes the summary's view if wanted and not made, and shows or hides it.
    void updateSummaryView();
    void showHardModeNote(const QString &message);
    void hideHardModeNote();
    // Has a screen reader speak a notice of play.
    void tellReader(const QString &notice);

    ClientArea *m_area;
    LetterGrid::Layout m_layout;
    std::unique_ptr<LetterGrid> m_grid;
    PlayReport *m_report = nullptr;
    // The option of the marks' shapes, kept for a grid not made yet.
    bool m_markShapes = false;
    std::vector<ProposalEdit *> m_edits;
    bool m_textsToFit = true;
    PlayMode *m_summaryMode = nullptr;
    QPoint m_summaryPlace;
    LetterSummaryModel *m_summaryModel = nullptr;
    LetterSummaryView *m_summaryView = nullptr;
    bool m_summaryWanted = false;
    QRect m_hardModeNotePlace;
    Qt::Alignment m_hardModeNoteAlignment = Qt::AlignCenter;
    QLabel *m_hardModeNote = nullptr;
};

} // namespace uz
