#pragma once

#include "shell/childform.h"
#include "training/lettergrid.h"

#include <QSize>

class QLabel;

namespace uz {

struct GameContext;
struct Windows;
class ClientArea;

// What the training and duel boards share: a child form whose client area of
// fixed size holds the six rows of letter cells, their captions and legend.
class LetterBoard : public ChildForm
{
    Q_OBJECT
public:
    QLabel *cell(int row, int column) const { return m_grid.cell(row, column); }
    QLabel *rowCaption(int row) const { return m_grid.rowCaption(row); }
    const LetterGrid &grid() const { return m_grid; }

protected:
    LetterBoard(GameContext &context, Windows &windows, QSize clientSize,
                const LetterGrid::Layout &layout, QWidget *parent);

    // The parent of the board's controls, at the design's coordinates.
    QWidget *client() const;
    LetterGrid &letterGrid() { return m_grid; }

    GameContext &m_context;
    Windows &m_windows;

private:
    ClientArea *m_area;
    LetterGrid m_grid;
};

} // namespace uz
