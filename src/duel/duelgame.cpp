// The duel: the handlers of the duel board and the operations they call,
// each step in the order the duel needs it.

#include "duel/duelgame.h"

#include "common/fileerror.h"
#include "duel/tpartie.h"
#include "scores/scorefile.h"
#include "scores/ui/recordscores.h"
#include "scores/ui/ttablescores.h"
#include "shell/gamecontext.h"
#include "shell/services.h"
#include "shell/tentete.h"
#include "shell/tnomj12.h"
#include "shell/tultrazormi.h"
#include "shell/windows.h"
#include "training/boardwidgets.h"
#include "training/dictionaryaccess.h"
#include "training/playsupport.h"
#include "training/playtexts.h"
#include "training/proposaledit.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace uz {

// The caption goes in as text, so the message shows the points just as the panel does: winner 1
// with caption "250" gives "FIN DE LA PARTIE ! Le gagnant est le joueur 1 avec 250 points".
QString duelWinnerText(int winner, const QString &pointsCaption)
{
    return QStringLiteral("FIN DE LA PARTIE ! Le gagnant est le joueur %1 avec ").arg(winner)
        + pointsCaption + QStringLiteral(" points");
}

void Tpartie::formMaximized()
{
    FormResize();
}

void Tpartie::FormResize()
{
    // Any resize that finds the form maximized starts a new duel from scratch; other resizes do
    // nothing.
    if (isMaximizedState())
        startDuel();
}

// Resets the whole duel, then draws the first word. When the draw fails it returns early, so no
// panel is enabled and the timer is not started.
void Tpartie::startDuel()
{
    GameContext &context = m_context;
    if (m_windows.nomJ12) {
        groupe1->setTitle(m_windows.nomJ12->nom1->text());
        groupe2->setTitle(m_windows.nomJ12->nom2->text());
    }
    // The length must be settled before the columns are fitted and the word is drawn, since both
    // use it.
    if (m_windows.ultrazormi)
        context.wordLength = m_windows.ultrazormi->wordLengthFromMenu();
    fitDuelColumns(context.wordLength);
    m_duel.proposalNumber = 1;
    // Row 1's caption turns yellow with the clearing below.
    m_duel.positionMarks = freshPositionMarks();
    m_duel.points = {0, 0};
    points1->setText(QStringLiteral("0"));
    points2->setText(QStringLiteral("0"));
    // Also cancels a reveal still queued from an earlier duel: revealTimedOutWord returns when it
    // finds this flag false.
    m_duel.movingToNextWord = false;
    clearDuelBoard();
    m_duel.wordNumber = 1;
    if (!drawHiddenWord())
        return;
    // Needs the word just drawn, because the row opens with its first letter.
    advanceDuelRow(1, m_duel.firstLetter());
    setProposalStart(context.clock.now());
    groupe1->setEnabled(true);
    setPanelColor(1, boardcolor::aqua);
    groupe2->setEnabled(false);
    setPanelColor(2, boardcolor::activeBorder);
    zone_de_saisie1->setFocus();
    m_duel.currentPlayer = 1;
    context.inputReady = true;
    temps->start();
    m_duel.wordsFound = {0, 0};
    mots1->setText(QStringLiteral("0"));
    mots2->setText(QStringLiteral("0"));
}

void Tpartie::switchDuelPlayer()
{
    // With players numbered 1 and 2, 3 - next is the other one: next = 2 gives panel 1 as the one
    // switched off.
    const int next = m_duel.currentPlayer == 2 ? 1 : 2;
    const DuelPlayerPanel &on = panel(next);
    const DuelPlayerPanel &off = panel(3 - next);
    // Enabled before taking the focus, since Qt gives no keyboard focus to a disabled widget; the
    // other panel is disabled last, when the focus has already left it.
    on.groupe->setEnabled(true);
    on.zone_de_saisie->setFocus();
    m_duel.currentPlayer = next;
    setPanelColor(next, boardcolor::aqua);
    setPanelColor(3 - next, boardcolor::activeBorder);
    off.groupe->setEnabled(false);
}

void Tpartie::nextDuelProposal()
{
    setProposalStart(m_context.clock.now());
    ++m_duel.proposalNumber;
    // Only a turn that runs out on row 6 gets here: playProposal and loseTurn move on from rows 1
    // to 5 at most, so they reach row 6 and never 7.
    if (m_duel.proposalNumber > 6) {
        // Until the new word is on the board, ticks do not pass the turn.
        m_duel.movingToNextWord = true;
        // Queued so that the timer handler returns first; the reveal shows a message and should
        // not run inside the tick.
        QMetaObject::invokeMethod(this, &Tpartie::revealTimedOutWord, Qt::QueuedConnection);
    } else {
        advanceDuelRow(m_duel.proposalNumber, m_duel.firstLetter());
    }
}

void Tpartie::revealTimedOutWord()
{
    // A duel started or abandoned meanwhile has no word to reveal.
    if (!m_duel.movingToNextWord || !temps->isActive()) {
        m_duel.movingToNextWord = false;
        return;
    }
    m_context.messages.information(playtext::wordWas(m_context.englishMode) + m_duel.hiddenWord);
    // Restarts the turn's clock as well, so the time spent reading the message is not taken from
    // the next player. The flag is cleared only afterwards, keeping ticks from passing the turn in
    // between.
    startNextWord(); // DuelWordNumber stays: this word does not count
    m_duel.movingToNextWord = false;
}

// Sets the start time and the deadline together; changing only one would make the displayed
// seconds and the end of the turn disagree.
void Tpartie::setProposalStart(Clock::Duration now)
{
    m_duel.proposalStart = now;
    armDeadline(proposalDeadline, m_context.clock.now(), now, std::chrono::seconds(DuelTurnSeconds));
}

void Tpartie::proposalDeadlineReached()
{
    if (!temps->isActive())
        return;
    // Runs the ordinary tick at the deadline itself, because tempsTimer passes the turn only on
    // the exact second and a periodic tick could miss it.
    tempsTimer();
    // Not acted on (a proposal in progress): the next time the clock reads
    // twenty, a minute later, unless the turn's clock was restarted.
    if (!proposalDeadline->isActive() && temps->isActive())
        setProposalStart(m_duel.proposalStart);
}

void Tpartie::tempsTimer()
{
    const Clock::Duration now = m_context.clock.now();
    const int seconds = proposalSeconds(now, m_duel.proposalStart);
    // Both bars are emptied first, so the player who has just lost the turn keeps no stale
    // progress.
    barre1->setValue(0);
    barre2->setValue(0);
    showSeconds(panel(m_duel.currentPlayer).barre, seconds);
    // inputReady is false while a proposal is being played, including while its messages are open,
    // so the clock cannot take the turn away in the middle of it.
    if (seconds == DuelTurnSeconds && m_context.inputReady && !m_duel.movingToNextWord) {
        m_context.beeper.beep();
        setProposalStart(now);
        switchDuelPlayer();
        nextDuelProposal();
    }
}

void Tpartie::zone_de_saisie1KeyPress(QKeyEvent *event)
{
    duelKeyPress(1, event);
}

void Tpartie::zone_de_saisie2KeyPress(QKeyEvent *event)
{
    duelKeyPress(2, event);
}

// Returns with inputReady still false when playProposal returns false; every other typed key
// refreshes the player's results and sets it back to true.
void Tpartie::duelKeyPress(int player, QKeyEvent *event)
{
    // Before the first duel the edits only take letters in.
    if (!isTypedKey(event) || m_duel.hiddenWord.isEmpty())
        return;
    GameContext &context = m_context;
    context.inputReady = false;
    if (isEnterKey(event) && !playProposal(player))
        return;
    showPlayerResults(player);
    context.inputReady = true;
}

// Plays the typed word. On rows 1 to 5 an invalid word costs the turn; on row 6 it is evaluated
// anyway, so that the row always ends the word. Returns false after a lost turn or when no next
// word could be drawn.
bool Tpartie::playProposal(int player)
{
    GameContext &context = m_context;
    const bool english = context.englishMode;
    const DuelPlayerPanel &own = panel(player);
    // Cut to the word length, so a size mismatch below can only mean too short: for length 6,
    // eight typed letters become six, while four stay four and are refused.
    const QString text = own.zone_de_saisie->text().left(context.wordLength);
    const ProposalLetters letters = proposalLetters(text);
    const bool sixthRow = m_duel.proposalNumber >= 6;

    if (!sixthRow && letters.at(0) != m_duel.firstLetter())
        return loseTurn(player, playtext::notValid(english));
    if (text.size() != context.wordLength) {
        if (!sixthRow)
            return loseTurn(player, playtext::tooShort(english));
    } else {
        switch (consultDictionary(context, m_windows, this, text)) {
        case DictionaryAnswer::Known:
        case DictionaryAnswer::Added:
            break;
        case DictionaryAnswer::Refused:
            // The empty message makes loseTurn pass the turn without a notice.
            if (!sixthRow)
                return loseTurn(player, QString());
            break;
        case DictionaryAnswer::Failed:
            // The proposal is dropped: the turn, the row and the typed text
            // stay, and the turn's clock runs on.
            return true;
        }
    }

    const int index = m_duel.currentPlayer - 1;
    // The state points at the duel's own marks and the current player's points, not at copies.
    const EvaluationState state{m_duel.hiddenWord, context.wordLength, &m_duel.positionMarks,
                                &m_duel.points.at(index)};
    const ProposalMarks marks = evaluateProposal(letters, state);
    showDuelRow(m_duel.proposalNumber, letters, marks);
    const bool found = isWordFound(marks, context.wordLength);
    // The word goes on: the other player gets the next row. The edit is cleared through own, since
    // the current player has changed by then.
    if (!found && !sixthRow) {
        switchDuelPlayer();
        nextDuelProposal();
        own.zone_de_saisie->clear();
        return true;
    }
    if (found) {
        context.messages.information(playtext::wordFound(english));
        m_duel.points.at(player - 1) += 50;
        ++m_duel.wordsFound.at(player - 1);
    } else {
        // Player 1's reveal has its own English wording.
        const QString reveal = english && player == 1 ? QStringLiteral("Tha word was ")
                                                      : playtext::wordWas(english);
        context.messages.information(reveal + m_duel.hiddenWord);
    }
    // Must precede endDuel, which reads the final scores back from these captions.
    showPlayerResults(player);
    // Only words found or lost on row 6 advance wordNumber; a word that timed out is replaced
    // without counting.
    if (m_duel.wordNumber >= DuelWordCount) {
        endDuel();
        return true;
    }
    // The next word: the finder keeps the turn, after a lost word the other
    // player starts it.
    ++m_duel.wordNumber;
    if (!startNextWord())
        return false;
    if (!found)
        switchDuelPlayer();
    return true;
}

// Puts a new word on row 1 without touching the scores, the word count or whose turn it is;
// callers handle those. Returns false when the draw failed.
bool Tpartie::startNextWord()
{
    m_duel.proposalNumber = 1;
    clearDuelBoard();
    if (!drawHiddenWord())
        return false;
    advanceDuelRow(1, m_duel.firstLetter());
    setProposalStart(m_context.clock.now());
    m_duel.positionMarks = freshPositionMarks();
    return true;
}

// Passes the turn and uses up a row. The edit is chosen by player, not by currentPlayer, which
// switchDuelPlayer has already changed.
bool Tpartie::loseTurn(int player, const QString &message)
{
    if (!message.isEmpty())
        m_context.messages.information(message);
    switchDuelPlayer();
    nextDuelProposal();
    panel(player).zone_de_saisie->clear();
    // InputReady stays false until the next key typed in an edit.
    return false;
}

void Tpartie::showPlayerResults(int player)
{
    const DuelPlayerPanel &own = panel(player);
    own.points->setText(QString::number(m_duel.points.at(player - 1)));
    own.mots->setText(QString::number(m_duel.wordsFound.at(player - 1)));
}

bool Tpartie::drawHiddenWord()
{
    try {
        m_context.dictionary.drawHiddenWord(m_context.wordLength, m_duel.hiddenWord);
    } catch (const FileError &error) {
        // Stopped before the error is handled: the deadline handler and a queued reveal both do
        // nothing once this timer is inactive.
        temps->stop();
        endPlayAfterFileError(this, m_context, error, [this] {
            if (m_windows.ultrazormi)
                m_windows.ultrazormi->FindelapartieClick();
        });
        return false;
    }
    return true;
}

// Closes the duel: input and clock stop before the winner is announced, then the scores are
// recorded, player 1 first, and the score table is brought forward last.
void Tpartie::endDuel()
{
    setEnabled(false);
    temps->stop();
    const std::int32_t first = captionNumber(points1->text());
    const std::int32_t second = captionNumber(points2->text());
    m_context.messages.information(second < first ? duelWinnerText(1, points1->text())
                                                   : duelWinnerText(2, points2->text()));
    showMinimized();
    m_windows.entete->bringForward();
    m_windows.ultrazormi->setMenuAfterDuel();
    recordDuelScore(m_windows, m_context, 1);
    recordDuelScore(m_windows, m_context, 2);
    m_windows.tableScoresPartie->bringForward();
}

} // namespace uz
