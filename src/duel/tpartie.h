#pragma once

#include "duel/duelgame.h"
#include "rules/evaluation.h"
#include "training/letterboard.h"

#include <array>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QStyle;
class QTimer;

namespace uz {

class ProposalEdit;

// The controls of one player's panel on the duel board.
struct DuelPlayerPanel
{
    QGroupBox *groupe = nullptr;      // caption: the player's name
    QLabel *wordCaption = nullptr;    // "Mot proposé :"
    ProposalEdit *zone_de_saisie = nullptr;
    QLabel *pointsCaption = nullptr;  // "Nombre de points :"
    QLabel *points = nullptr;
    QLabel *wordsCaption = nullptr;   // "Nombre de mots :"
    QLabel *mots = nullptr;
    QProgressBar *barre = nullptr;
};

// The duel board: the two players' panels with their time bars, the letter
// grid the players share, and the duel it plays (duelgame.cpp): becoming
// maximised starts a duel, the edits' key handlers take the proposals and
// the timer keeps each turn's twenty seconds.
class Tpartie : public LetterBoard
{
    Q_OBJECT
public:
    Tpartie(GameContext &context, Windows &windows, QWidget *parent = nullptr);

    // The duel's board operations. Rows and columns count from 1; a player
    // is 1 or 2.
    // Blanks the grid, all seven columns, and both players' edits.
    void clearDuelBoard();
    // Paints the evaluated proposal on row (the duel's proposal number),
    // cells 1 to the context's word length; a row outside 1 to 6 paints
    // nothing.
    void showDuelRow(int row, const ProposalLetters &letters, const ProposalMarks &marks);
    // The current row moves to row: for rows 2 to 6 the previous caption
    // turns black and this one yellow; cell (row, 1) shows the first letter.
    void advanceDuelRow(int row, QChar firstLetter);
    // Columns 6 and 7 and both edits' maximum length follow wordLength.
    void fitDuelColumns(int wordLength);

    // The panel's colour: boardcolor::aqua for the player on turn,
    // boardcolor::activeBorder for the other.
    void setPanelColor(int player, const QColor &color);
    QColor panelColor(int player) const;

    const DuelPlayerPanel &panel(int player) const { return m_panels.at(player - 1); }

    void applyEnglishTexts();

    // The duel.
    const DuelState &duelState() const { return m_duel; }
    // A new duel from zero, discarding the one in progress unrecorded.
    void startDuel();
    // The turn passes to the other player; clock and edits untouched.
    void switchDuelPlayer();
    // Play moves to the next row, or after row 6 (only the limit gets there)
    // reveals the word and moves to a new one that does not count.
    void nextDuelProposal();
    // After the tenth word: the winner, both results recorded, the duel
    // table brought forward.
    void endDuel();

    // The controls, under their design names.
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
    QTimer *temps = nullptr;
    // Single shot at the moment the turn's clock reads twenty seconds, so
    // that no phase of the one-second ticks can skip that reading; it runs
    // the same handler as temps, and only while temps is on.
    QTimer *proposalDeadline = nullptr;

    // The handlers.
    // Starts a duel when the board is maximised.
    void FormResize();
    // Every key typed in a player's edit, before the edit handles it; acts on
    // Enter. The key itself goes on to the edit.
    void zone_de_saisie1KeyPress(QKeyEvent *event);
    void zone_de_saisie2KeyPress(QKeyEvent *event);
    // The tick of temps: the bar of the player on turn and the twenty seconds.
    void tempsTimer();

protected:
    void formMaximized() override;

private:
    DuelPlayerPanel makePanel(int player, const QRect &geometry, const QRect &barGeometry);
    void duelKeyPress(int player, QKeyEvent *event);
    // Enter in player's edit. False when the handler ends at once, with
    // InputReady left false (a rejection, or no word could be drawn).
    bool playProposal(int player);
    // A rejected proposal: the turn passes and the row is used up.
    bool loseTurn(int player, const QString &message);
    void showPlayerResults(int player);
    // The turn's clock starts at now; its deadline is armed.
    void setProposalStart(Clock::Duration now);
    void proposalDeadlineReached();
    // The reveal box of a sixth turn run out of time, then a new word: a
    // queued call, run once the tick has returned, so that the timer goes on
    // ticking under the box.
    void revealTimedOutWord();
    // Row 1 of a new word, with its clock and PositionMarks. False when no
    // word could be drawn (the duel is then ending).
    bool startNextWord();
    bool drawHiddenWord();

    QStyle *m_panelStyle = nullptr; // the group boxes' frame
    std::array<DuelPlayerPanel, 2> m_panels;
    DuelState m_duel;
};

} // namespace uz
