#pragma once

#include "play/lettersummary.h"

#include <QCoreApplication>
#include <QPoint>
#include <QWidget>
#include <array>

class QLabel;

namespace uz {

// The letter summary beside a board's rows: A to Z in six rows of five
// (the rows of the board's cells), each letter on white while untried, red
// in place, aqua misplaced and grey absent; with the marks' shapes on, the
// letters in place are framed, the misplaced ringed and the absent struck
// through. Each letter's accessible name says its state.
class LetterSummaryView final : public QWidget
{
    Q_OBJECT
public:
    // Its top-left corner at place in the board's client area.
    LetterSummaryView(QWidget *client, QPoint place);

    void showSummary(const LetterSummary &summary);
    void setMarkShapes(bool shown);
    // The accessible names again, after a change of language.
    void retranslateUi();

    QLabel *letter(QChar letter) const { return m_letters.at(letter.unicode() - u'A'); }
    LetterState state(QChar letter) const { return m_states.at(letter.unicode() - u'A'); }

    static constexpr int CellWidth = 21;
    static constexpr int CellHeight = 26;
    static constexpr int ColumnPitch = 23;
    static constexpr int RowPitch = 32;
    static constexpr int Columns = 5;

private:
    void showLetter(int index);

    std::array<QLabel *, AlphabetSize> m_letters{};
    std::array<LetterState, AlphabetSize> m_states{};
    bool m_shapes = false;
};

} // namespace uz
