#include "ui/scores/scoretableform.h"

#include "core/common/fileerror.h"
#include "core/common/nativepath.h"
#include "play/gamecontext.h"
#include "ui/kit/boardwidgets.h"
#include "ui/kit/clientarea.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gamepalette.h"
#include "ui/kit/picturepixels.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>

#include <sys/stat.h>

namespace uz {

namespace {

constexpr int RowHeight = 18;
constexpr int NameColumn = 2;
constexpr QSize PictureSize(109, 165);

QString padded(int spaces, std::int32_t value)
{
    return QString(spaces, QLatin1Char(' ')) + QString::number(value);
}

} // namespace

namespace scoretext {

QString place(int place)
{
    return padded(place < 10 ? 8 : 7, place);
}

QString letterCount(std::int32_t letterCount)
{
    // " lettres" in both languages.
    return QStringLiteral("  ") + QString::number(letterCount) + QStringLiteral(" lettres");
}

QString points(std::int32_t points)
{
    return padded(points < 10 ? 8 : points < 100 ? 7 : 6, points);
}

QString wordCount(std::int32_t wordCount)
{
    return padded(wordCount < 10 ? 8 : 6, wordCount);
}

QString header(int column)
{
    static const char *const headers[ScoreTableForm::Columns] = {
        QT_TRANSLATE_NOOP("uz::scoretext", "    Place  "),
        QT_TRANSLATE_NOOP("uz::scoretext", " Nb lettres "),
        QT_TRANSLATE_NOOP("uz::scoretext", "    Joueur  "),
        QT_TRANSLATE_NOOP("uz::scoretext", "    Scores  "),
        QT_TRANSLATE_NOOP("uz::scoretext", "   Nb mots ")};
    return QCoreApplication::translate("uz::scoretext", headers[column]);
}

} // namespace scoretext

ScoreTableForm::ScoreTableForm(const GameContext &context, const Design &design, QWidget *parent)
    : ChildForm(parent)
    , m_context(context)
    , m_design(design)
    , m_area(new ClientArea(design.clientSize, this))
{
    setWindowTitle(tr("Table des scores"));
    setFont(systemFont());
    setWidget(m_area);
}

void ScoreTableForm::buildControls()
{
    const Design &design = m_design;
    QWidget *client = m_area->client();

    m_title = makeLabel(client, design.titleName, tr(design.title), QRect(112, 32, 321, 25),
                        serifFont(16), boardcolor::white, Qt::AlignCenter);
    setBackgroundColor(m_title, boardcolor::blue);

    pictureLabel = new PictureLabel(picture::Scores, client);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setGeometry(QRect(design.imagePlace, PictureSize));
    pictureLabel->setAccessibleName(tr("Coupe des meilleurs joueurs"));

    // The rows and cells are made at the first fill, when the window is
    // first brought forward: until then the grid is an empty table.
    // Made outside the window and given its font before it joins it: its
    // headers measure the font they start with, and the application's is in
    // use already.
    grid = new QTableWidget;
    grid->setFont(plainSystemFont());
    grid->setParent(client);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setGeometry(design.gridGeometry);
    // The table is named by the window's title.
    grid->setAccessibleName(m_title->text());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setWordWrap(false);
    // Tab leaves the table for OK instead of moving from cell to cell: the
    // table is read with the arrows.
    grid->setTabKeyNavigation(false);
    // Row 0 is the table's header row, which stays in place when the places
    // scroll; column 0, the places, is drawn like it.
    grid->verticalHeader()->hide();
    QHeaderView *header = grid->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum first: without one the header measures its font for it.
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(design.columnWidth);
    header->setFixedHeight(RowHeight);
    header->setFont(plainSystemFont());
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);

    okButton = new QPushButton(standardIconOnDemand(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), client);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(QRect(design.okPlace, QSize(89, 33)));
    connect(okButton, &QPushButton::clicked, this, &ScoreTableForm::okClicked);
    // OK is the window's default button: Enter anywhere in the table presses
    // it, as in a dialog (a child window has no default button of its own).
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, okButton, [this] { okButton->animateClick(); });
    }
    // Esc closes the window as OK does, as it would close a dialog.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, okButton, [this] { okButton->animateClick(); });
    // Named by its title, which a screen reader speaks as the focus enters
    // the window.
    setAccessibleName(m_title->text());
}

void ScoreTableForm::formMaximized()
{
    fillGrid();
    okButton->setFocus();
}

void ScoreTableForm::makeGridCells()
{
    if (grid->rowCount() == Rows - 1)
        return;
    grid->setRowCount(Rows - 1);
    grid->setColumnCount(Columns);
    // The names take the width the other columns leave.
    grid->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    const QColor fixedColor = gamePalette().color(QPalette::Button);
    for (int column = 0; column < Columns; ++column) {
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(QString()));
        for (int row = 1; row < Rows; ++row) {
            auto *item = new QTableWidgetItem(QString());
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(column == 0 ? fixedColor : boardcolor::white);
            grid->setItem(row - 1, column, item);
        }
    }
}

void ScoreTableForm::fillGrid()
{
    buildControlsOnce();
    makeGridCells();
    for (int column = 0; column < Columns; ++column)
        setCellText(column, 0, scoretext::header(column));
    for (int row = 1; row < Rows; ++row)
        setCellText(0, row, scoretext::place(row));

    // Every fill shows place 1 at the top.
    grid->scrollToTop();

    const QString path =
        scoreFilePath(m_context.gameDirectory, m_design.mode, m_context.language());
    struct stat info;
    if (::stat(nativePath(path).constData(), &info) != 0)
        return;
    QList<ScoreRecord> records;
    try {
        records = readScoreFile(path);
    } catch (const FileError &error) {
        // The places stay empty rather than show the records of the last
        // fill as if they were the file's.
        for (int row = 1; row < Rows; ++row)
            clearRecord(row);
        emit readFailed(error);
        return;
    }
    // Places without a record are emptied, so a table that became shorter
    // shows no stale rows.
    for (int row = 1; row < Rows; ++row) {
        if (row <= records.size())
            showRecord(row, records.at(row - 1));
        else
            clearRecord(row);
    }
}

void ScoreTableForm::clearRecord(int row)
{
    for (int column = 1; column < Columns; ++column)
        setCellText(column, row, QString());
    grid->item(row - 1, NameColumn)->setToolTip(QString());
}

void ScoreTableForm::showRecord(int row, const ScoreRecord &record)
{
    setCellText(1, row, scoretext::letterCount(record.letterCount));
    setCellText(NameColumn, row, record.playerName);
    // A name too long for its column: the whole of it on hovering.
    grid->item(row - 1, NameColumn)->setToolTip(record.playerName);
    setCellText(3, row, scoretext::points(record.points));
    setCellText(4, row, scoretext::wordCount(record.wordCount));
}

QString ScoreTableForm::cellText(int column, int row) const
{
    if (!grid)
        return QString();
    const QTableWidgetItem *item =
        row == 0 ? grid->horizontalHeaderItem(column) : grid->item(row - 1, column);
    return item ? item->text() : QString();
}

void ScoreTableForm::setCellText(int column, int row, const QString &text)
{
    QTableWidgetItem *item =
        row == 0 ? grid->horizontalHeaderItem(column) : grid->item(row - 1, column);
    item->setText(text);
}

void ScoreTableForm::okClicked()
{
    setAside();
    emit closed();
}

void ScoreTableForm::retranslateUi()
{
    setWindowTitle(tr("Table des scores"));
    // A window not made yet takes its texts from the translation as it is
    // made.
    if (!controlsBuilt())
        return;
    m_title->setText(tr(m_design.title));
    setAccessibleName(m_title->text());
    grid->setAccessibleName(m_title->text());
    pictureLabel->setAccessibleName(tr("Coupe des meilleurs joueurs"));
}

} // namespace uz
