#include "ui/kit/lettergrid.h"

#include "play/paintedrow.h"
#include "ui/kit/fonts.h"
#include "ui/kit/markshapes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QStringList>

namespace uz {

namespace {

// With cells 23 wide and 26 high, these pitches leave 1 pixel between columns and 6 between rows.
constexpr int RowPitch = 32;
constexpr int ColumnPitch = 24;

const std::array<const char *, LetterRows> captionNames{
    "rowCaption1", "rowCaption2", "rowCaption3", "rowCaption4", "rowCaption5", "rowCaption6"};

const std::array<const char *, LetterRows> rowCaptions{
    QT_TRANSLATE_NOOP("uz::LetterGrid", "Première proposition :"),
    QT_TRANSLATE_NOOP("uz::LetterGrid", "Deuxième proposition :"),
    QT_TRANSLATE_NOOP("uz::LetterGrid", "Troisième proposition :"),
    QT_TRANSLATE_NOOP("uz::LetterGrid", "Quatrième proposition :"),
    QT_TRANSLATE_NOOP("uz::LetterGrid", "Cinquième proposition :"),
    QT_TRANSLATE_NOOP("uz::LetterGrid", "Sixième proposition :")};
const char *const WellPlacedText = QT_TRANSLATE_NOOP("uz::LetterGrid", "Lettre bien placée");
const char *const MisplacedText = QT_TRANSLATE_NOOP("uz::LetterGrid", "Lettre mal placée");
// What a reader is told of the legend's samples: what they stand for.
const char *const WellPlacedSample =
    QT_TRANSLATE_NOOP("uz::LetterGrid", "Exemple de lettre bien placée : case rouge");
const char *const MisplacedSample =
    QT_TRANSLATE_NOOP("uz::LetterGrid", "Exemple de lettre mal placée : case bleu clair");

// Yellow alone does not read on the light face of the board: the caption of
// the row being played is drawn on a dark band, the others on the face.
void setCaptionCurrent(QLabel *caption, bool current)
{
    setTextColor(caption, current ? boardcolor::yellow : boardcolor::black);
    if (current)
        setBackgroundColor(caption, boardcolor::navy);
    else
        clearBackgroundColor(caption);
}

// A legend sample is drawn as a letter cell, whose size takes its letter
// whole, shapes included.
QLabel *makeSample(QWidget *parent, const char *name, const QPoint &place, const QColor &color)
{
    QLabel *sample =
        makeLabel(parent, name, QStringLiteral("A"),
                  QRect(place, QSize(LetterCellWidth, LetterCellHeight)), serifFont(24));
    sample->setAlignment(Qt::AlignCenter);
    setBackgroundColor(sample, color);
    return sample;
}

// Where each letter cell of the live grids stands.
struct CellPlace
{
    const LetterGrid *grid;
    int row;
    int column;
};

// Made at first use, so no order of start-up between source files matters. The keys are bare
// addresses: a grid must take its cells out when it goes, or a later object at the same address
// would be taken for a cell.
QHash<const QObject *, CellPlace> &cellPlaces()
{
    static QHash<const QObject *, CellPlace> places;
    return places;
}

// A letter cell as assistive technology sees it: its name is asked of the
// grid when it is read.
class LetterCellAccessible final : public QAccessibleWidget
{
public:
    LetterCellAccessible(QWidget *cell, const CellPlace &place)
        : QAccessibleWidget(cell, QAccessible::StaticText)
        , m_place(place)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return m_place.grid->accessibleName(m_place.row, m_place.column);
        // Description, help and the other texts stay those of Qt's own widget interface.
        return QAccessibleWidget::text(t);
    }

private:
    CellPlace m_place;
};

// Qt asks the installed factories in turn for an object's interface, and null leaves the object to
// the others. The class name is ignored, since a QLabel may or may not be a cell; only the table
// tells.
QAccessibleInterface *letterCellInterface(const QString &, QObject *object)
{
    const auto found = cellPlaces().constFind(object);
    if (found == cellPlaces().constEnd())
        return nullptr;
    return new LetterCellAccessible(static_cast<QWidget *>(object), *found);
}

// A cell's or a caption's enabled state only ever follows its board's (the
// board is disabled around each look-up and at the end of play). Qt tells a
// reader of each widget whose state changes, as two events, hidden cells
// included: the 48 labels of a grid alone put about a hundred events into a
// reader's queue at each change, past the point where a reader drops the
// notifications that follow (the end of play was not spoken). The board and
// its controls still tell of the change; a label is repainted as before and
// gives its state when asked.
class QuietEnabledChange final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::EnabledChange)
            return false;
        static_cast<QWidget *>(watched)->update();
        return true;
    }
};

QObject *quietEnabledChange()
{
    static QuietEnabledChange filter;
    return &filter;
}

} // namespace

LetterGrid::LetterGrid(QWidget *board, const Layout &layout)
{
    const QFont captionFont = serifFont(16);
    const QFont cellFont = serifFont(24);
    // The captions end just before the first column of cells.
    m_captionWidth = layout.firstCell.x() - layout.firstCaption.x() - 2;
    for (int row = 1; row <= LetterRows; ++row) {
        const int dy = RowPitch * (row - 1);
        QLabel *caption = makeLabel(
            board, captionNames.at(row - 1), tr(rowCaptions.at(row - 1)),
            QRect(layout.firstCaption + QPoint(0, dy), QSize(m_captionWidth, 19)), captionFont);
        m_captions.at(row - 1) = caption;
        caption->installEventFilter(quietEnabledChange());
        for (int column = 1; column <= MaxWordLength; ++column) {
            const QByteArray name = QStringLiteral("cell%1_%2").arg(row).arg(column).toLatin1();
            const QPoint place = layout.firstCell + QPoint(ColumnPitch * (column - 1), dy);
            QLabel *letter =
                makeLabel(board, name.constData(), QString(),
                          QRect(place, QSize(LetterCellWidth, LetterCellHeight)), cellFont);
            letter->setAlignment(Qt::AlignCenter);
            setBackgroundColor(letter, boardcolor::white);
            letter->setVisible(column <= 5);
            letter->installEventFilter(quietEnabledChange());
            m_cells.at(row - 1).at(column - 1) = letter;
            m_status.at(row - 1).at(column - 1) = CellStatus::Blank;
        }
    }
    setCaptionCurrent(rowCaption(1), true);

    const int top = layout.legendTop;
    m_wellPlacedSample = makeSample(board, "wellPlacedSample", QPoint(104, top), boardcolor::red);
    m_wellPlacedText = makeLabel(board, "wellPlacedText", tr(WellPlacedText),
                                 QRect(136, top, 119, 19), serifFont(16, true, true));
    m_misplacedSample =
        makeSample(board, "misplacedSample", QPoint(312, top - 1), boardcolor::aqua);
    m_misplacedText = makeLabel(board, "misplacedText", tr(MisplacedText), QRect(336, top, 115, 19),
                                serifFont(16, true, true));
    m_wellPlacedSample->setAccessibleName(tr(WellPlacedSample));
    m_misplacedSample->setAccessibleName(tr(MisplacedSample));

    static const bool factoryInstalled = [] {
        QAccessible::installFactory(letterCellInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    for (int row = 1; row <= LetterRows; ++row) {
        for (int column = 1; column <= MaxWordLength; ++column)
            cellPlaces().insert(cell(row, column), CellPlace{this, row, column});
    }
}

LetterGrid::~LetterGrid()
{
    // The cells outlive the grid by a little (the board deletes them): from
    // now on they are plain labels to assistive technology.
    for (const auto &row : m_cells) {
        for (QLabel *letter : row)
            cellPlaces().remove(letter);
    }
}

// Has to run before rows are painted for another word: showRow does not whiten a cell, so an old
// red or aqua would stay under a letter without a mark.
void LetterGrid::clear()
{
    for (int row = 1; row <= LetterRows; ++row) {
        setCaptionCurrent(rowCaption(row), row == 1);
        for (int column = 1; column <= MaxWordLength; ++column) {
            m_status.at(row - 1).at(column - 1) = CellStatus::Blank;
            setCellText(row, column, QString());
            setBackgroundColor(cell(row, column), boardcolor::white);
            updateShape(row, column);
        }
    }
}

void LetterGrid::showRow(int row, const ProposalLetters &letters, const ProposalMarks &marks,
                         int wordLength)
{
    // Without this test a row outside the range would make the arrays' at() throw.
    if (row < 1 || row > LetterRows)
        return;
    for (int column = 1; column <= wordLength && column <= MaxWordLength; ++column) {
        QLabel *letter = cell(row, column);
        const LetterMark mark = marks.at(column - 1);
        if (mark == LetterMark::WellPlaced)
            setBackgroundColor(letter, boardcolor::red);
        else if (mark == LetterMark::Misplaced)
            setBackgroundColor(letter, boardcolor::aqua);
        const QChar typed = letters.at(column - 1);
        // NotFound stands for a typed letter with any mark but the two coloured ones. A missing
        // letter is tested first and is Blank whatever its mark: after a proposal of five letters
        // for a word of six, cell 6 is emptied, has no shape and is read as empty.
        CellStatus status = CellStatus::NotFound;
        if (typed.isNull())
            status = CellStatus::Blank;
        else if (mark == LetterMark::WellPlaced)
            status = CellStatus::WellPlaced;
        else if (mark == LetterMark::Misplaced)
            status = CellStatus::Misplaced;
        m_status.at(row - 1).at(column - 1) = status;
        setCellText(row, column, typed.isNull() ? QString() : QString(typed));
        updateShape(row, column);
    }
}

void LetterGrid::openRow(int row, QChar firstLetter)
{
    if (row < 1 || row > LetterRows)
        return;
    // Row 1 needs nothing here, as the constructor and clear make its caption the current one.
    // Only the caption just before is turned back, so rows must be opened in order: going from 2
    // straight to 5 would leave both captions yellow.
    if (row > 1) {
        setCaptionCurrent(rowCaption(row - 1), false);
        setCaptionCurrent(rowCaption(row), true);
    }
    // The letter is read out as given until showRow puts the result of its mark in place of this
    // status.
    m_status.at(row - 1).at(0) = CellStatus::Given;
    setCellText(row, 1, QString(firstLetter));
}

void LetterGrid::fitColumns(int wordLength)
{
    // A length of 6 shows column 6 and hides 7; 5 or less hides both. Hidden cells keep their text
    // and status.
    for (int column = 6; column <= MaxWordLength; ++column) {
        for (int row = 1; row <= LetterRows; ++row)
            cell(row, column)->setVisible(wordLength >= column);
    }
}

void LetterGrid::setMarkShapes(bool shown)
{
    if (shown == m_shapes)
        return;
    // Stored before the loop, because updateShape reads it. The legend's samples have no status
    // and are set directly.
    m_shapes = shown;
    setMarkShape(m_wellPlacedSample, shown ? MarkShape::Frame : MarkShape::None);
    setMarkShape(m_misplacedSample, shown ? MarkShape::Ring : MarkShape::None);
    for (int row = 1; row <= LetterRows; ++row) {
        for (int column = 1; column <= MaxWordLength; ++column)
            updateShape(row, column);
    }
}

void LetterGrid::updateShape(int row, int column)
{
    // None is passed on like any other shape, so that one drawn earlier comes off when the status
    // changes or the option is switched off.
    MarkShape shape = MarkShape::None;
    if (m_shapes) {
        const CellStatus status = m_status.at(row - 1).at(column - 1);
        shape = status == CellStatus::WellPlaced ? MarkShape::Frame
            : status == CellStatus::Misplaced    ? MarkShape::Ring
                                                 : MarkShape::None;
    }
    setMarkShape(cell(row, column), shape);
}

void LetterGrid::setCellText(int row, int column, const QString &text)
{
    QLabel *letter = cell(row, column);
    letter->setText(text);
    letter->resize(LetterCellWidth, letter->height());
    // Sent even when the text is the same, since the status may have changed under it: a given T
    // that proves well placed keeps its letter but gets a new name.
    nameChanged(row, column);
}

void LetterGrid::retranslateUi()
{
    m_wellPlacedText->setText(tr(WellPlacedText));
    m_misplacedText->setText(tr(MisplacedText));
    m_wellPlacedSample->setAccessibleName(tr(WellPlacedSample));
    m_misplacedSample->setAccessibleName(tr(MisplacedSample));
    for (int row = 1; row <= LetterRows; ++row)
        rowCaption(row)->setText(tr(rowCaptions.at(row - 1)));
    refreshAccessibleNames();
}

void LetterGrid::fitTexts()
{
    widenToText(m_wellPlacedText);
    widenToText(m_misplacedText);
    for (int row = 1; row <= LetterRows; ++row)
        fitCaption(row);
}

void LetterGrid::refreshAccessibleNames()
{
    for (int row = 1; row <= LetterRows; ++row) {
        for (int column = 1; column <= MaxWordLength; ++column)
            nameChanged(row, column);
    }
}

void LetterGrid::nameChanged(int row, int column) const
{
    // Nothing is sent when no assistive technology is running; one started later asks for the
    // names as they then stand.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(cell(row, column), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void LetterGrid::fitCaption(int row)
{
    // The longest captions are a few pixels wider than the room left of the
    // cells: their letters are drawn a little closer instead of running under
    // the first cell.
    QLabel *caption = rowCaption(row);
    QFont font = caption->font();
    // Back to 0 before measuring: spacing left by an earlier fitting would falsify the width, and
    // a shorter text would stay squeezed.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QString text = caption->text();
    const int overflow = QFontMetrics(font).horizontalAdvance(text) - m_captionWidth;
    // The excess is shared among the gaps between letters, one fewer than the letters: 11 pixels
    // too many over 23 characters give -11 / 22 = -0.5 pixel each. A single character has no gap,
    // and would mean dividing by 0.
    if (overflow > 0 && text.size() > 1)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(overflow) / qreal(text.size() - 1));
    caption->setFont(font);
}

QString LetterGrid::statusText(CellStatus status)
{
    // With no default case, a compiler can warn when a new status is left out. Blank shares the
    // words of Given, but both callers test for an empty text first, so an empty cell is never
    // called a given letter.
    switch (status) {
    case CellStatus::WellPlaced:
        return tr("bien placée");
    case CellStatus::Misplaced:
        return tr("mal placée");
    case CellStatus::NotFound:
        return tr("absente");
    case CellStatus::Given:
    case CellStatus::Blank:
        break;
    }
    return tr("lettre donnée");
}

// A misplaced E in cell (3, 5) reads, before translation, "Ligne 3, position 5 : E, mal placée";
// an empty cell ends in "vide" and its status is not consulted.
QString LetterGrid::accessibleName(int row, int column) const
{
    const QString letter = cell(row, column)->text();
    const QString place = tr("Ligne %1, position %2 : ").arg(row).arg(column);
    if (letter.isEmpty())
        return place + tr("vide");
    return place + letter + QStringLiteral(", ") + statusText(m_status.at(row - 1).at(column - 1));
}

QString LetterGrid::captionText(int row)
{
    return tr(rowCaptions.at(row - 1)).trimmed();
}

QString LetterGrid::rowReport(const PaintedRow &row)
{
    if (row.row < 1 || row.row > LetterRows)
        return QString();
    QStringList letters;
    for (int column = 1; column <= row.wordLength && column <= MaxWordLength; ++column) {
        const QChar letter = row.letters.at(column - 1);
        const LetterMark mark = row.marks.at(column - 1);
        if (letter.isNull())
            letters.append(tr("vide"));
        else
            letters.append(letter + QLatin1Char(' ')
                           + statusText(mark == LetterMark::WellPlaced ? CellStatus::WellPlaced
                                            : mark == LetterMark::Misplaced
                                            ? CellStatus::Misplaced
                                            : CellStatus::NotFound));
    }
    return captionText(row.row) + QLatin1Char(' ') + letters.join(QStringLiteral(", "));
}

QString LetterGrid::lostRowReport(int row, RowLoss why)
{
    if (row < 1 || row > LetterRows)
        return QString();
    const QString loss = why == RowLoss::TimeUp ? tr("perdue, temps dépassé") : tr("refusée");
    return captionText(row) + QLatin1Char(' ') + loss;
}

} // namespace uz
