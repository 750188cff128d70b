#pragma once

#include "ui/kit/letterboard.h"

#include <array>

class QGroupBox;
class QLabel;
class QProgressBar;
class QStyle;

namespace uz {

class Duel;
class ProposalEdit;

// The controls of one player's panel on the duel board.
struct DuelPlayerPanel
{
    QGroupBox *group = nullptr; // caption: the player's name
    QLabel *wordCaption = nullptr; // "Mot proposé :"
    ProposalEdit *proposalEdit = nullptr;
    QLabel *pointsCaption = nullptr; // "Nombre de points :"
    QLabel *pointsValue = nullptr;
    QLabel *wordsCaption = nullptr; // "Nombre de mots :"
    QLabel *wordsValue = nullptr;
    QProgressBar *timeBar = nullptr;
};

// The duel board, a view of its Duel: the two players' panels with their
// time bars and the letter grid the players share. It forwards the keys
// typed in the players' edits to the duel and paints what the duel signals;
// the shell starts the duel as it brings the board forward.
class DuelBoard : public LetterBoard
{
    Q_OBJECT
public:
    explicit DuelBoard(Duel &duel, QWidget *parent = nullptr);

    Duel &duel() const { return m_duel; }

    // A player is 1 or 2.
    // The turn is player's: their panel enabled, coloured aqua and their
    // edit given the keyboard; the other's panel disabled.
    void showTurn(int player);

    // The panel's colour: boardcolor::aqua for the player on turn,
    // boardcolor::activeBorder for the other.
    void setPanelColor(int player, const QColor &color);
    QColor panelColor(int player) const;

    // The controls of player's panel; null until the board is first brought
    // forward.
    const DuelPlayerPanel &panel(int player) const { return m_panels.at(player - 1); }

    // The window's texts through the translation installed; the group
    // boxes keep their captions (the players' names during a duel).
    void retranslateUi();

    // Every key typed in a player's edit, before the edit handles it, goes
    // to the duel. The key itself goes on to the edit.
    void proposal1KeyPress(int key, const QString &text);
    void proposal2KeyPress(int key, const QString &text);

protected:
    void buildControls() override;
    void fitTexts() override;

private:
    DuelPlayerPanel makePanel(int player, const QRect &geometry, const QRect &barGeometry);
    void duelKeyPress(int player, int key, const QString &text);
    // Both players' names and points, as the duel holds them, for the
    // players' edits to tell.
    void reportScores();

    QStyle *m_panelStyle = nullptr; // the group boxes' frame
    std::array<DuelPlayerPanel, 2> m_panels;
    Duel &m_duel;
};

} // namespace uz
