#pragma once

#include "core/scores/statistics.h"
#include "ui/kit/childform.h"

#include <QList>
#include <QString>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace uz {

class ClientArea;
struct GameContext;
class StatisticsChart;

// The players' statistics of the current language: a player chosen in a
// list, and for that name the training runs and the duels side by side, as a
// table (the hard mode's runs and words counted apart in its last rows) or,
// with the picture button, as the bars of the words found at each proposal
// and lost. Filled from the statistics file each time the window
// becomes maximised; a file that cannot be read shows the general error box
// and an empty table. With no player to show, a note tells why.
// Enter and Esc close it, but Enter in the player list only chooses the
// player.
class StatisticsWindow final : public ChildForm
{
    Q_OBJECT
public:
    explicit StatisticsWindow(const GameContext &context, QWidget *parent = nullptr);

    // The name shown first at the next fill, if the file knows it: the
    // player of the last run or duel.
    void setPreferredName(const QString &name) { m_preferred = statisticsName(name); }
    void fill();
    // The text of a value cell: row 0 to Rows - 1, column 0 training, 1 duel.
    QString cellText(int row, int column) const;

    // OK: the window is set aside and the shell brings the title window
    // forward.
    void okClicked();

    static constexpr int Rows = 13;
    // The last two rows: the runs or duels played in the hard mode, then
    // their words found and played.
    static constexpr int HardPlayedRow = 11;
    static constexpr int HardWordsRow = 12;

    QLabel *title = nullptr;
    QLabel *playerCaption = nullptr;
    QComboBox *playerList = nullptr;
    QTableWidget *grid = nullptr;
    StatisticsChart *trainingChart = nullptr;
    StatisticsChart *duelChart = nullptr;
    // Checked: the bars stand where the table was.
    QPushButton *pictureButton = nullptr;
    // Why there is nothing to show, in place of the table.
    QLabel *emptyNote = nullptr;
    QPushButton *okButton = nullptr;

signals:
    void closed();

protected:
    void formMaximized() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPlayer(int index);
    // The table, the bars or the note, as the picture button and the players
    // known say.
    void showView();

    const GameContext &m_context;
    ClientArea *m_area;
    QList<PlayerStatistics> m_entries;
    QString m_preferred;
};

} // namespace uz
