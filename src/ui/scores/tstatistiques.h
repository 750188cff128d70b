#pragma once

#include "core/scores/statistics.h"
#include "ui/kit/childform.h"

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace uz {

class ClientArea;
struct GameContext;

// The players' statistics of the current language: a player chosen in a
// list, and for that name the training runs and the duels side by side.
// Filled from the statistics file each time the window becomes maximised; a
// file that cannot be read shows the general error box and an empty table.
class Tstatistiques final : public ChildForm
{
    Q_OBJECT
public:
    explicit Tstatistiques(GameContext &context, QWidget *parent = nullptr);

    // The name shown first at the next fill, if the file knows it: the
    // player of the last run or duel.
    void setPreferredName(const QString &name) { m_preferred = statisticsName(name); }
    void fill();
    // The text of a value cell: row 0 to Rows - 1, column 0 training, 1 duel.
    QString cellText(int row, int column) const;

    // OK: the window is set aside and the shell brings the title window
    // forward.
    void BitBtn1Click();

    static constexpr int Rows = 11;

    QLabel *titre3 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *joueur = nullptr;
    QTableWidget *grille = nullptr;
    QPushButton *BitBtn1 = nullptr;

signals:
    void closed();

protected:
    void formMaximized() override;

private:
    void showPlayer(int index);

    GameContext &m_context;
    ClientArea *m_area;
    QList<PlayerStatistics> m_entries;
    QString m_preferred;
};

} // namespace uz
