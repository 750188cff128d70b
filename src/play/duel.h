#pragma once

#include "core/common/clock.h"
#include "core/rules/evaluation.h"
#include "play/playmode.h"

#include <QString>
#include <array>
#include <cstdint>

namespace uz {

// The state of one duel, set afresh by each start. Per-player values are
// indexed by player - 1.
// The word in play is shared by both players; its row's clock is the turn's.
struct DuelState : WordInPlay
{
    std::array<QString, 2> names;
    int currentPlayer = 1; // the player on turn, 1 or 2
    int wordNumber = 1; // words that count, 1 to 10
    std::array<std::int32_t, 2> points{};
    std::array<std::int32_t, 2> wordsFound{};
    // Words each player found on rows 1 to 6.
    std::array<std::array<std::int32_t, 6>, 2> foundOnRow{};
};

constexpr int DuelWordCount = 10;
constexpr int DuelTurnSeconds = 20;

// The end-of-duel box, in its one wording: the winner (player 2 on equal
// points) and the caption of the winner's points.
QString duelWinnerText(int winner, const QString &pointsCaption);
// The winner of a duel's points: player 2 on equal points.
int duelWinner(const DuelState &duel);

// The two-player duel: ten words in alternating turns of twenty seconds. It
// decides everything and says what the board shows through its signals; the
// board forwards the players' keys and paints. Its timer is "turnTimer". A
// player is 1 or 2.
class Duel : public PlayMode
{
    Q_OBJECT
public:
    Duel(const Clock &clock, PlayDictionary &dictionary, Messages &messages, Beeper &beeper,
         QObject *parent = nullptr);

    const DuelState &state() const { return m_duel; }

    // A new duel from zero, discarding the one in progress unrecorded; in the
    // hard mode, each proposal of a word must keep what its rows found,
    // whichever player played them.
    void start(const QString &firstName, const QString &secondName, int wordLength,
               bool hardMode = false);

    // A player's keys, before the edit handles them: a typed key that is not
    // Enter, and Enter with the edit's text.
    void keyTyped(int player);
    void proposalEntered(int player, const QString &text);
    // The tick of the timer: the bar of the player on turn and the twenty
    // seconds.
    void tick() override;

protected:
    WordInPlay &word() override { return m_duel; }
    void passTurn() override { switchPlayer(); }
    void proposerEditCleared(int proposer) override { emit editCleared(proposer); }
    // The word number stays: this word does not count.
    void wordRevealed() override { startWord(true); }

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
    // keys. The winner's box is then shown, and ended() follows.
    void finishing();

private:
    // Enter in player's edit. False when the handler ends at once, the
    // limit left waiting (a rejection, or no word could be drawn).
    bool playProposal(int player, const QString &text);
    void switchPlayer();
    void showPlayerResults(int player);
    void end();

    DuelState m_duel;
};

} // namespace uz
