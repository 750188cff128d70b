/*
 * Shows a play on a grid of letter cells and keeps the proposal edits, the hard mode's note and
 * the letter summary in step with it. The mode's signals drive the board once follow() has
 * connected them: they clear, open, paint or fit the rows, and the same signals take the note
 * away. The grid and the report do not exist until buildControls() has run, so options set earlier
 * are stored and applied when their widgets are made. Work that depends on being seen, such as
 * sizing texts and making the summary's view, waits for showEvent().
 */
#include "ui/kit/letterboard.h"

#include "core/rules/evaluation.h"
#include "play/lettersummary.h"
#include "play/paintedrow.h"
#include "play/playmode.h"
#include "ui/kit/announcer.h"
#include "ui/kit/boardwidgets.h"
#include "ui/kit/clientarea.h"
#include "ui/kit/fonts.h"
#include "ui/kit/lettersummaryview.h"
#include "ui/kit/playreport.h"
#include "ui/kit/proposaledit.h"

#include <QLabel>

#include <algorithm>

namespace uz {

LetterBoard::LetterBoard(QSize clientSize, const LetterGrid::Layout &layout, QWidget *parent)
    : ChildForm(parent)
    , m_area(new ClientArea(clientSize, this))
    , m_layout(layout)
{
    setWidget(m_area);
    // The outer size of the window in the normal state.
    resize(464, 363);
}

void LetterBoard::buildControls()
{
    m_grid = std::make_unique<LetterGrid>(m_area->client(), m_layout);
    m_grid->setMarkShapes(m_markShapes);
    m_report = new PlayReport(this);
}

// Needs the report, so a board calls it after LetterBoard::buildControls(). The first edit added
// is also the one through which notices are spoken.
void LetterBoard::addProposalEdit(ProposalEdit *edit)
{
    m_edits.push_back(edit);
    connect(edit, &ProposalEdit::helpRequested, this, &LetterBoard::helpRequested);
    m_report->addEdit(edit);
}

void LetterBoard::follow(const PlayMode &mode)
{
    connect(&mode, &PlayMode::columnsFitted, this, &LetterBoard::fitColumns);
    connect(&mode, &PlayMode::boardCleared, this, &LetterBoard::clearBoard);
    connect(&mode, &PlayMode::rowOpened, this, &LetterBoard::openRow);
    connect(&mode, &PlayMode::rowPainted, this, &LetterBoard::showRow);
    connect(&mode, &PlayMode::hardModeMissed, this, &LetterBoard::showHardModeNote);
    // Qt runs directly connected slots in the order of their connection, so this call stays after
    // the grid's own connections.
    m_report->follow(mode);
}

void LetterBoard::showHardModeNote(const QString &message)
{
    // Made at the first refusal and then reused, so its place and alignment must be set before
    // that.
    if (!m_hardModeNote) {
        m_hardModeNote = makeLabel(client(), "hardModeNote", QString(), m_hardModeNotePlace,
                                   serifFont(16), boardcolor::maroon, m_hardModeNoteAlignment);
        m_hardModeNote->setWordWrap(true);
    }
    m_hardModeNote->setText(message);
    m_hardModeNote->show();
    tellReader(message);
}

void LetterBoard::hideHardModeNote()
{
    if (m_hardModeNote)
        m_hardModeNote->hide();
}

void LetterBoard::tellReader(const QString &notice)
{
    // Spoken at once and at each refusal, even of the same proposal: the
    // play report announces only what changed.
    announce(m_edits.empty() ? static_cast<QWidget *>(this) : m_edits.front(), notice);
}

void LetterBoard::clearBoard()
{
    hideHardModeNote();
    m_grid->clear();
    for (ProposalEdit *edit : m_edits)
        edit->clear();
}

void LetterBoard::showRow(const PaintedRow &row)
{
    hideHardModeNote();
    m_grid->showRow(row.row, row.letters, row.marks, row.wordLength);
}

void LetterBoard::openRow(int row, QChar firstLetter)
{
    hideHardModeNote();
    m_grid->openRow(row, firstLetter);
}

void LetterBoard::fitColumns(int wordLength)
{
    hideHardModeNote();
    m_grid->fitColumns(wordLength);
    // The grid never hides its first five columns, so a wordLength of 3 still gives the edits a
    // length of 5.
    const int maxLength = std::clamp(wordLength, 5, MaxWordLength);
    for (ProposalEdit *edit : m_edits)
        edit->setMaxLength(maxLength);
}

void LetterBoard::textsChanged()
{
    // Before the first show there may be no grid to measure; the flag alone is left for
    // showEvent(), which runs after the controls are made.
    m_textsToFit = true;
    if (isVisible()) {
        m_textsToFit = false;
        fitTexts();
    }
}

void LetterBoard::showEvent(QShowEvent *event)
{
    // Before the first paint of the board.
    if (m_summaryWanted && !m_summaryView)
        updateSummaryView();
    if (m_textsToFit) {
        m_textsToFit = false;
        fitTexts();
    }
    ChildForm::showEvent(event);
}

void LetterBoard::setLetterSummaryShown(bool shown)
{
    m_summaryWanted = shown;
    // Without a mode from setSummarySource() no model is made, and so no view either.
    if (shown && !m_summaryModel && m_summaryMode)
        m_summaryModel = new LetterSummaryModel(*m_summaryMode, this);
    // The view waits for the board to be seen: a start-up with the option on
    // makes none of its letters.
    if (m_summaryView || isVisible())
        updateSummaryView();
}

void LetterBoard::updateSummaryView()
{
    // No model before the option is first on, and then no view either.
    if (!m_summaryModel)
        return;
    if (!m_summaryView) {
        if (!m_summaryWanted)
            return;
        m_summaryView = new LetterSummaryView(client(), m_summaryPlace);
        m_summaryView->setMarkShapes(m_markShapes);
        // The view is the connection's context, so the lambda is no longer called once the view is
        // destroyed.
        connect(m_summaryModel, &LetterSummaryModel::changed, m_summaryView,
                [this] { m_summaryView->showSummary(m_summaryModel->summary()); });
    }
    // Brings a new view up to date with changes the model made before the connection existed.
    m_summaryView->showSummary(m_summaryModel->summary());
    m_summaryView->setVisible(m_summaryWanted);
}

void LetterBoard::setMarkShapesShown(bool shown)
{
    m_markShapes = shown;
    if (m_grid)
        m_grid->setMarkShapes(shown);
    if (m_summaryView)
        m_summaryView->setMarkShapes(shown);
}

void LetterBoard::retranslateSummary()
{
    if (m_summaryView)
        m_summaryView->retranslateUi();
}

QWidget *LetterBoard::client() const
{
    return m_area->client();
}

} // namespace uz
