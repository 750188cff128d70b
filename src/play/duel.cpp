// The duel, each step in the order the duel needs it.

#include "play/duel.h"

#include "play/messages.h"
#include "play/playdictionary.h"
#include "play/playtexts.h"

namespace uz {

QString duelWinnerText(int winner, const QString &pointsCaption)
{
    // The caption is joined on after arg() has run, so a percent sign in it is never read as a
    // placeholder. Winner 2 with caption 140 ends in "joueur 2 avec 140 points".
    return QStringLiteral("FIN DE LA PARTIE ! Le gagnant est le joueur %1 avec ").arg(winner)
        + pointsCaption + QStringLiteral(" points");
}

Duel::Duel(const Clock &clock, PlayDictionary &dictionary, Messages &messages, Beeper &beeper,
           QObject *parent)
    : PlayMode(clock, dictionary, messages, beeper, "turnTimer",
               std::chrono::seconds(DuelTurnSeconds), parent)
{
}

void Duel::start(const QString &firstName, const QString &secondName, int wordLength, bool hardMode)
{
    m_duel.names = {firstName, secondName};
    emit playersNamed(firstName, secondName);
    m_duel.wordLength = wordLength;
    m_duel.hardMode = hardMode;
    emit columnsFitted(wordLength);
    emit playStarted();
    m_duel.positionMarks = freshPositionMarks();
    m_duel.points = {0, 0};
    emit pointsChanged(1, 0);
    emit pointsChanged(2, 0);
    // Busy keeps a tick from acting on the limit until the first word is up and the turn is given.
    // When startWord() fails, start() returns before it starts the timer.
    m_phase = PlayPhase::Busy;
    m_duel.wordNumber = 1;
    // Row 1's caption turns yellow with the clearing.
    if (!startWord())
        return;
    m_duel.currentPlayer = 1;
    emit turnChanged(1);
    m_phase = PlayPhase::Ready;
    m_timer.start();
    m_duel.wordsFound = {0, 0};
    m_duel.foundOnRow = {};
    emit wordsFoundChanged(1, 0);
    emit wordsFoundChanged(2, 0);
}

void Duel::switchPlayer()
{
    m_duel.currentPlayer = m_duel.currentPlayer == 2 ? 1 : 2;
    emit turnChanged(m_duel.currentPlayer);
}

void Duel::tick()
{
    const Clock::Duration now = m_clock.now();
    const int seconds = proposalSeconds(now, m_duel.proposalStart);
    emit turnSecondsChanged(m_duel.currentPlayer, seconds);
    // The bar is updated in every phase, but the limit acts only in Ready, so a turn cannot pass
    // while a proposal is being handled.
    if (seconds == DuelTurnSeconds && m_phase == PlayPhase::Ready) {
        m_beeper.beep();
        // The clock restarts from the same reading before the row moves on, so the time that has
        // just run out is not counted against the next turn.
        setProposalStart(now);
        nextProposal(RowLoss::TimeUp);
    }
}

void Duel::keyTyped(int player)
{
    if (!takesKeys())
        return;
    showPlayerResults(player);
    // A rejected proposal leaves the phase at Busy; the next accepted key brings back Ready, and
    // with it the limit.
    m_phase = PlayPhase::Ready;
}

void Duel::proposalEntered(int player, const QString &text)
{
    if (!takesKeys())
        return;
    m_phase = PlayPhase::Busy;
    if (!playProposal(player, text))
        return;
    showPlayerResults(player);
    // end() may have set Idle during playProposal(), and a finished duel must not go back to
    // Ready.
    if (m_phase == PlayPhase::Busy)
        m_phase = PlayPhase::Ready;
}

bool Duel::playProposal(int player, const QString &text)
{
    const bool sixthRow = m_duel.proposalNumber >= 6;
    Evaluation evaluation;
    switch (enterProposal(text, player, evaluation)) {
    case ProposalVerdict::Reject:
        return false;
    case ProposalVerdict::Drop:
    case ProposalVerdict::BreaksHardMode:
        // The turn stays with the row.
        return true;
    case ProposalVerdict::Evaluate:
        break;
    }

    m_duel.points.at(m_duel.currentPlayer - 1) += evaluation.points;
    const bool found = isWordFound(evaluation.marks, m_duel.wordLength);
    if (!found && !sixthRow) {
        leaveRow(player);
        return true;
    }
    if (found) {
        m_messages.information(playtext::wordFound());
        m_duel.points.at(player - 1) += 50;
        ++m_duel.wordsFound.at(player - 1);
        // Both indexes count from 0: player 2 finding a word on row 3 adds to foundOnRow[1][2].
        ++m_duel.foundOnRow.at(player - 1).at(m_duel.proposalNumber - 1);
    } else {
        m_messages.information(playtext::duelReveal(player) + m_duel.hiddenWord);
    }
    // Needed before the branches below: if startWord() fails, proposalEntered() returns without
    // showing the results, and end() opens the winner's box first.
    showPlayerResults(player);
    if (m_duel.wordNumber >= DuelWordCount) {
        end();
        return true;
    }
    // The next word: the finder keeps the turn, after a lost word the other
    // player starts it.
    ++m_duel.wordNumber;
    if (!startWord())
        return false;
    if (!found)
        switchPlayer();
    return true;
}

void Duel::showPlayerResults(int player)
{
    emit pointsChanged(player, m_duel.points.at(player - 1));
    emit wordsFoundChanged(player, m_duel.wordsFound.at(player - 1));
}

int duelWinner(const DuelState &duel)
{
    // The strict comparison gives ties to player 2: 120 to 120 returns 2, 121 to 120 returns 1.
    return duel.points.at(1) < duel.points.at(0) ? 1 : 2;
}

void Duel::end()
{
    emit finishing();
    stopTimers();
    const int winner = duelWinner(m_duel);
    m_messages.information(duelWinnerText(winner, QString::number(m_duel.points.at(winner - 1))));
    // Idle is set after the winner's box closes and before ended(), so receivers called directly
    // find the duel already over.
    m_phase = PlayPhase::Idle;
    emit ended();
}

} // namespace uz
