/*
 * Paints the alphabet as a grid of labels and keeps each letter's colours, shape and accessible
 * name in step with its state. The constructor builds the labels once; after that, new summaries,
 * the shapes switch and a change of language all end in showLetter, which derives a label's whole
 * look from the stored state and the shapes flag. A new summary repaints only the letters whose
 * state differs, while the other two repaint the whole alphabet.
 */
#include "ui/kit/lettersummaryview.h"

#include "ui/kit/boardwidgets.h"
#include "ui/kit/fonts.h"
#include "ui/kit/markshapes.h"

#include <QAccessible>
#include <QLabel>

namespace uz {

namespace {

// Grey, and black on it (5.3:1): a lighter letter would not read.
const QColor AbsentBackground{128, 128, 128};
const QColor AbsentText{0, 0, 0};

} // namespace

LetterSummaryView::LetterSummaryView(QWidget *client, QPoint place)
    : QWidget(client)
{
    setObjectName(QStringLiteral("letterSummary"));
    // Rounded up, so that a last row only partly filled still gets its height: 26 letters in
    // columns of 5 give (26 + 4) / 5 = 6 rows.
    const int rows = (AlphabetSize + Columns - 1) / Columns;
    setGeometry(QRect(
        place, QSize(ColumnPitch * (Columns - 1) + CellWidth, RowPitch * (rows - 1) + CellHeight)));
    const QFont font = serifFont(18);
    for (int index = 0; index < AlphabetSize; ++index) {
        const QChar name(u'A' + index);
        // Filled row by row: index 7 (H) is column 2 of row 1, so its cell starts at (46, 32).
        const QPoint cell(ColumnPitch * (index % Columns), RowPitch * (index / Columns));
        QLabel *label =
            makeLabel(this, QStringLiteral("summaryLetter%1").arg(name).toLatin1().constData(),
                      QString(name), QRect(cell, QSize(CellWidth, CellHeight)), font);
        label->setAlignment(Qt::AlignCenter);
        m_letters.at(index) = label;
        m_states.at(index) = LetterState::Absent; // so that the first showing paints
    }
    showSummary(LetterSummary());
    retranslateUi();
}

void LetterSummaryView::showSummary(const LetterSummary &summary)
{
    for (int index = 0; index < AlphabetSize; ++index) {
        if (m_states.at(index) == summary.states().at(index))
            continue;
        m_states.at(index) = summary.states().at(index);
        showLetter(index);
    }
}

void LetterSummaryView::setMarkShapes(bool shown)
{
    if (shown == m_shapes)
        return;
    m_shapes = shown;
    // The states have not changed, so showSummary would skip these letters; they are repainted
    // directly.
    for (int index = 0; index < AlphabetSize; ++index)
        showLetter(index);
}

void LetterSummaryView::showLetter(int index)
{
    QLabel *label = m_letters.at(index);
    const LetterState state = m_states.at(index);
    MarkShape shape = MarkShape::None;
    switch (state) {
    case LetterState::Untried:
        setBackgroundColor(label, boardcolor::white);
        setTextColor(label, boardcolor::black);
        break;
    case LetterState::InPlace:
        setBackgroundColor(label, boardcolor::red);
        setTextColor(label, boardcolor::black);
        shape = MarkShape::Frame;
        break;
    case LetterState::Misplaced:
        setBackgroundColor(label, boardcolor::aqua);
        setTextColor(label, boardcolor::black);
        shape = MarkShape::Ring;
        break;
    case LetterState::Absent:
        setBackgroundColor(label, AbsentBackground);
        setTextColor(label, AbsentText);
        shape = MarkShape::Stroke;
        break;
    }
    // Passing None also takes away a shape drawn earlier, when the shapes are switched off or the
    // letter's state no longer has one.
    setMarkShape(label, m_shapes ? shape : MarkShape::None);

    const QString letter(QChar(u'A' + index));
    QString text;
    switch (state) {
    case LetterState::Untried:
        text = tr("%1 : pas encore proposée");
        break;
    case LetterState::InPlace:
        text = tr("%1 : bien placée");
        break;
    case LetterState::Misplaced:
        text = tr("%1 : mal placée");
        break;
    case LetterState::Absent:
        text = tr("%1 : absente du mot");
        break;
    }
    // Set at every repaint, since the name depends on both the state and the language.
    label->setAccessibleName(text.arg(letter));
}

void LetterSummaryView::retranslateUi()
{
    setAccessibleName(tr("Résumé des lettres"));
    for (int index = 0; index < AlphabetSize; ++index)
        showLetter(index);
}

} // namespace uz
