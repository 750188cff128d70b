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
    QGroupBox *groupe = nullptr; // caption: the player's name
    QLabel *wordCaption = nullptr; // "Mot proposé :"
    ProposalEdit *zone_de_saisie = nullptr;
    QLabel *pointsCaption = nullptr; // "Nombre de points :"
    QLabel *points = nullptr;
    QLabel *wordsCaption = nullptr; // "Nombre de mots :"
    QLabel *mots = nullptr;
    QProgressBar *barre = nullptr;
};

// The duel board, a view of its Duel: the two players' panels with their
// time bars and the letter grid the players share. It forwards the keys
// typed in the players' edits to the duel and paints what the duel signals;
// becoming maximised asks the shell to start a duel.
class Tpartie : public LetterBoard
{
    Q_OBJECT
public:
    explicit Tpartie(Duel &duel, QWidget *parent = nullptr);

    Duel &duel() const { return m_duel; }

    // A player is 1 or 2.
    // The turn is player's: their panel enabled, coloured aqua and their
    // edit given the keyboard; the other's panel disabled.
    void showTurn(int player);

    // The panel's colour: boardcolor::aqua for the player on turn,
    // boardcolor::activeBorder for the other.
    void setPanelColor(int player, const QColor &color);
    QColor panelColor(int player) const;

    const DuelPlayerPanel &panel(int player) const { return m_panels.at(player - 1); }

    // The window's texts through the translation installed; the group
    // boxes keep their captions (the players' names during a duel).
    void retranslateUi();

    // The controls, under their design names; null until the board is first
    // brought forward.
    QGroupBox *groupe1 = nullptr;
    QGroupBox *groupe2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    ProposalEdit *zone_de_saisie1 = nullptr;
    ProposalEdit *zone_de_saisie2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *points1 = nullptr;
    QLabel *points2 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *mots1 = nullptr;
    QLabel *mots2 = nullptr;
    QProgressBar *barre1 = nullptr;
    QProgressBar *barre2 = nullptr;

    // Every key typed in a player's edit, before the edit handles it, goes
    // to the duel. The key itself goes on to the edit.
    void zone_de_saisie1KeyPress(int key, const QString &text);
    void zone_de_saisie2KeyPress(int key, const QString &text);

protected:
    void buildControls() override;
    void fitTexts() override;

private:
    DuelPlayerPanel makePanel(int player, const QRect &geometry, const QRect &barGeometry);
    void duelKeyPress(int player, int key, const QString &text);
    // Both players' points, as the players' edits tell them.
    void reportScores();

    QStyle *m_panelStyle = nullptr; // the group boxes' frame
    std::array<DuelPlayerPanel, 2> m_panels;
    Duel &m_duel;
};

} // namespace uz
