#pragma once

#include "common/clock.h"
#include "play/playmode.h"
#include "rules/evaluation.h"

#include <QString>
#include <array>
#include <cstdint>

namespace uz {

// The state of one duel, set afresh by each start. Per-player values are
// indexed by player - 1.
struct DuelState
{
    std::array<QString, 2> names;
    int wordLength = 5;
    int currentPlayer = 1;         // the player on turn, 1 or 2
    int proposalNumber = 1;        // the row of the current word, 1 to 6
    Clock::Duration proposalStart{}; // when the current turn began
    QString hiddenWord;
    int wordNumber = 1;            // words that count, 1 to 10
    std::array<std::int32_t, 2> points{};
    std::array<std::int32_t, 2> wordsFound{};
    // Words each player found on rows 1 to 6.
    std::array<std::array<std::int32_t, 6>, 2> foundOnRow{};
    // Shared by both players for the current word.
    PositionMarks positionMarks = freshPositionMarks();

    // The given letter; null before the first word is drawn.
    QChar firstLetter() const { return hiddenWord.isEmpty() ? QChar() : hiddenWord.at(0); }
};

constexpr int DuelWordCount = 10;
constexpr int DuelTurnSeconds = 20;

// The end-of-duel box, in its one wording: the winner (player 2 on equal
// points) and the caption of the winner's points.
QString duelWinnerText(int winner, const QString &pointsCaption);

// The two-player duel: ten words in alternating turns of twenty seconds. It
// decides everything and says what the board shows through its signals; the
// board forwards the players' keys and paints. Its timer is "temps". A
// player is 1 or 2.
class Duel : public PlayMode
{
    Q_OBJECT
public:
    Duel(const Clock &clock, Dictionary &dictionary, Messages &messages, Beeper &beeper,
         QObject *parent = nullptr);

    const DuelState &state() const { return m_duel; }

    // A new duel from zero, discarding the one in progress unrecorded.
    void start(const QString &firstName, const QString &secondName, int wordLength);

    // A player's keys, before the edit handles them: a typed key that is not
    // Enter, and Enter with the edit's text.
    void keyTyped(int player);
    void proposalEntered(int player, const QString &text);
    // The tick of the timer: the bar of the player on turn and the twenty
    // seconds.
    void tick() override;

protected:
    void rearmDeadline() override { setProposalStart(m_duel.proposalStart); }

signals:
    void playersNamed(const QString &first, const QString &second);
    void editCleared(int player);
    // The turn is the player's: their panel enabled and coloured, their edit
    // given the keyboard, the other panel disabled.
    void turnChanged(int player);
    void pointsChanged(int player, int points);
    void wordsFoundChanged(int player, int words);
    // The seconds of the turn of the player on turn; the other's bar is empty.
    void turnSecondsChanged(int player, int seconds);
    // After the tenth word, before the winner's box: the board stops taking
    // keys.
    void finishing();
    // The winner's box has been shown; the results are to be recorded.
    void ended();

private:
    // Enter in player's edit. False when the handler ends at once, the
    // limit left waiting (a rejection, or no word could be drawn).
    bool playProposal(int player, const QString &text);
    // A rejected proposal: the turn passes and the row is used up.
    bool loseTurn(int player, const QString &message);
    void switchPlayer();
    // Play moves to the next row, or after row 6 (only the limit gets there)
    // reveals the word and moves to a new one that does not count.
    void nextProposal();
    void showPlayerResults(int player);
    // Row 1 of a new word, with its clock and a fresh credit of its positions. False when no
    // word could be drawn (the duel is then ending).
    bool startNextWord();
    bool drawHiddenWord() { return PlayMode::drawHiddenWord(m_duel.wordLength, m_duel.hiddenWord); }
    // The turn's clock starts at now; its deadline is armed.
    void setProposalStart(Clock::Duration now);
    void end();

    DuelState m_duel;
};

} // namespace uz
