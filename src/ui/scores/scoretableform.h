#pragma once

#include "core/common/fileerror.h"
#include "core/scores/scorefile.h"
#include "ui/kit/childform.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace uz {

struct GameContext;
class ClientArea;

// A high-score window: the table of one mode in the current language, filled
// from its score file each time the window becomes maximised. The two windows
// differ only in the design values below.
class ScoreTableForm : public ChildForm
{
    Q_OBJECT
public:
    struct Design
    {
        GameMode mode;
        QSize clientSize;
        const char *titleName;
        const char *title; // the translation's source
        QPoint imagePlace;
        QRect gridGeometry;
        int columnWidth;
        QPoint okPlace;
    };

    static constexpr int Columns = 5;
    static constexpr int Rows = 21; // the header row, then places 1 to 20

    // The grid from the score file of the mode and language: headers, place
    // numbers, then one row per record (the window's controls, if not made
    // yet, and the grid's 20 rows of 5 cells are made by the first fill, so a
    // window never brought forward has none). A missing file leaves only
    // headers and places; a file that cannot be read leaves the places empty
    // and is reported by readFailed(), whose box the shell shows or not.
    void fillGrid();
    // The grid's text at column 0 to 4 and row 0 (headers) to 20; empty
    // before the first fill.
    QString cellText(int column, int row) const;

    // OK: the window is set aside and the shell brings the title window
    // forward.
    void okClicked();

    // The window's texts through the translation installed; the grid takes
    // them when it is next filled.
    void retranslateUi();

    // The title above the grid (named trainingTitle or duelTitle); null
    // until the window is first brought forward.
    QLabel *titleLabel() const { return m_title; }

    // The controls; null until the window is first brought forward.
    QLabel *pictureLabel = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *okButton = nullptr;

signals:
    void closed();
    // A fill could not read the score file.
    void readFailed(const uz::FileError &error);

protected:
    ScoreTableForm(const GameContext &context, const Design &design, QWidget *parent);
    void formMaximized() override;
    // The title, picture, grid and OK button.
    void buildControls() override;

    const GameContext &m_context;

private:
    void makeGridCells();
    void setCellText(int column, int row, const QString &text);
    void showRecord(int row, const ScoreRecord &record);
    void clearRecord(int row);

    Design m_design;
    ClientArea *m_area;
    QLabel *m_title = nullptr;
};

// The texts of the grid, by the rules of the table's columns.
namespace scoretext {
// Column 0: "        1" to "        9", then "       10" to "       20".
QString place(int place);
QString letterCount(std::int32_t letterCount);
QString points(std::int32_t points);
QString wordCount(std::int32_t wordCount);
// The header of column 0 to 4, through the translation installed.
QString header(int column);
} // namespace scoretext

} // namespace uz
