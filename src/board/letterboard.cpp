#include "board/letterboard.h"

#include "board/clientarea.h"
#include "board/playreport.h"

namespace uz {

LetterBoard::LetterBoard(QSize clientSize, const LetterGrid::Layout &layout, QWidget *parent)
    : ChildForm(parent),
      m_area(new ClientArea(clientSize, this)),
      m_grid(m_area->client(), layout),
      m_report(new PlayReport(m_grid, this))
{
    setWidget(m_area);
    // The outer size of the window in the normal state.
    resize(464, 363);
}

void LetterBoard::textsChanged()
{
    m_textsToFit = true;
    if (isVisible()) {
        m_textsToFit = false;
        fitTexts();
    }
}

void LetterBoard::showEvent(QShowEvent *event)
{
    // Before the first paint of the board.
    if (m_textsToFit) {
        m_textsToFit = false;
        fitTexts();
    }
    ChildForm::showEvent(event);
}

QWidget *LetterBoard::client() const
{
    return m_area->client();
}

} // namespace uz
