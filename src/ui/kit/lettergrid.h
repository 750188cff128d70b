#pragma once

#include "core/rules/evaluation.h"
#include "ui/kit/boardwidgets.h"

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <array>

class QLabel;
class QWidget;

namespace uz {

enum class RowLoss;
struct PaintedRow;

constexpr int LetterRows = 6;
constexpr int LetterCellWidth = 23;
constexpr int LetterCellHeight = 26;

// The six rows of seven letter cells of a board, the caption in front of each
// row and the colour legend under them. Rows and columns count from 1, as
// the cells' names do (cell3_5 is row 3, column 5).
//
// Every change of a cell's caption sets its width back to 23 pixels. What
// assistive technology reads as a cell's name says the row, the position,
// the letter and what the colour means; it is made when asked for, so that
// nothing is spent on names while no assistive technology is running, and
// every change of the cell tells a running one that the name changed.
class LetterGrid
{
    Q_DECLARE_TR_FUNCTIONS(uz::LetterGrid)

public:
    struct Layout
    {
        QPoint firstCell; // cell (1, 1); rows 32 apart, columns 24 apart
        QPoint firstCaption; // caption of row 1
        int legendTop; // top of the legend's texts
    };

    // Creates the cells, captions and legend as children of board, with
    // their names, places, fonts and French captions; columns 6 and 7
    // hidden.
    LetterGrid(QWidget *board, const Layout &layout);
    ~LetterGrid();
    LetterGrid(const LetterGrid &) = delete;
    LetterGrid &operator=(const LetterGrid &) = delete;

    QLabel *cell(int row, int column) const { return m_cells.at(row - 1).at(column - 1); }
    QLabel *rowCaption(int row) const { return m_captions.at(row - 1); }

    // Row 1's caption yellow (on a dark band) and the others black, then every cell of rows 1
    // to 6, hidden columns included: empty, 23 wide, white.
    void clear();
    // Cells 1 to wordLength of row: red for a letter well placed, aqua for
    // one misplaced, background unchanged for any other mark; the letter
    // (empty beyond a short proposal) as caption. Other cells and a row
    // outside 1 to 6 are left alone.
    void showRow(int row, const ProposalLetters &letters, const ProposalMarks &marks,
                 int wordLength);
    // Play moves to row: for rows 2 to 6 the previous caption turns black and
    // this one yellow; then cell (row, 1) shows the given first letter.
    void openRow(int row, QChar firstLetter);
    // Columns 6 and 7 shown from a word length of 6 and 7 respectively.
    void fitColumns(int wordLength);

    // The shapes of the marks over the cells and the legend's samples, on or
    // off (off as made).
    void setMarkShapes(bool shown);
    bool markShapes() const { return m_shapes; }

    // The caption of one cell, its width set back to 23.
    void setCellText(int row, int column, const QString &text);

    // The captions of the rows and the legend, and the accessible names,
    // through the translation installed.
    void retranslateUi();
    // Sizes the legend's labels and the row captions to their texts (the
    // longest captions are drawn a little closer). It measures their fonts,
    // so the board runs it when it is shown (see LetterBoard).
    void fitTexts();
    // Tells a running assistive technology that every cell's name changed
    // (the language did).
    void refreshAccessibleNames();

    // The name assistive technology reads for the cell, in the current
    // language.
    QString accessibleName(int row, int column) const;
    // A painted row in words, as a screen reader is told it, in the current
    // language: the row's caption, then each of its first wordLength letters
    // and marks in the words of the legend ("Première proposition :
    // T bien placée, A mal placée, R absente...", "vide" past a short
    // proposal). Empty for a row outside 1 to 6.
    static QString rowReport(const PaintedRow &row);
    // A row given up without a proposal painted on it: refused, or out of
    // time.
    static QString lostRowReport(int row, RowLoss why);

private:
    enum class CellStatus { Blank, Given, WellPlaced, Misplaced, NotFound };

    void fitCaption(int row);
    // The caption of row in the current language, without its blanks.
    static QString captionText(int row);
    // What the colour of a cell with a letter means.
    static QString statusText(CellStatus status);
    void updateShape(int row, int column);
    void nameChanged(int row, int column) const;

    std::array<std::array<QLabel *, MaxWordLength>, LetterRows> m_cells{};
    std::array<std::array<CellStatus, MaxWordLength>, LetterRows> m_status{};
    std::array<QLabel *, LetterRows> m_captions{};
    QLabel *m_wellPlacedSample = nullptr;
    QLabel *m_misplacedSample = nullptr;
    bool m_shapes = false;
    QLabel *m_wellPlacedText = nullptr;
    QLabel *m_misplacedText = nullptr;
    int m_captionWidth = 0;
};

} // namespace uz
