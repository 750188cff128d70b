// The training run: the handlers of the training board and the operations
// they call, each step in the order the run needs it.

#include "training/trainingrun.h"

#include "common/fileerror.h"
#include "scores/ui/recordscores.h"
#include "scores/ui/ttablescores.h"
#include "shell/gamecontext.h"
#include "shell/services.h"
#include "shell/tentete.h"
#include "shell/tultrazormi.h"
#include "shell/windows.h"
#include "training/dictionaryaccess.h"
#include "training/playsupport.h"
#include "training/playtexts.h"
#include "training/proposaledit.h"
#include "training/tentrainement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace uz {

namespace {

QString wordsCaption(std::int32_t found, std::int32_t played)
{
    return QStringLiteral("%1 / %2").arg(found).arg(played);
}

} // namespace

QString minutesSeconds(Clock::Duration elapsed)
{
    const auto seconds = std::max<qint64>(
        std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 0);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void Tentrainement::formMaximized()
{
    FormResize();
}

void Tentrainement::FormResize()
{
    if (isMaximizedState())
        startTraining();
}

void Tentrainement::startTraining()
{
    GameContext &context = m_context;
    if (m_windows.ultrazormi)
        context.wordLength = m_windows.ultrazormi->wordLengthFromMenu();
    fitToWordLength(context.wordLength);
    m_run.proposalNumber = 1;
    m_run.wordsFound = 0;
    m_run.wordsPlayed = 0;
    context.dictionary.setLastWordListIndex(0);
    // Row 1's caption turns yellow with the clearing below.
    m_run.positionMarks = freshPositionMarks();
    m_run.points = 0;
    points->setText(QStringLiteral("0"));
    nb_mots->setText(wordsCaption(0, 0));
    m_run.runOver = false;
    m_run.movingToNextWord = false;
    clearTrainingBoard();
    if (!drawHiddenWord())
        return;
    openTrainingRow(1, m_run.firstLetter());
    const Clock::Duration now = context.clock.now();
    m_run.runStart = now;
    setProposalStart(now);
    context.inputReady = true;
    context.dictionary.resetSearchPause();
    minuterie->start();
}

void Tentrainement::setProposalStart(Clock::Duration now)
{
    m_run.proposalStart = now;
    // The row passes once its clock reads more than twenty seconds.
    armDeadline(proposalDeadline, m_context.clock.now(), now,
                std::chrono::seconds(TrainingProposalSeconds) + std::chrono::milliseconds(1));
}

void Tentrainement::proposalDeadlineReached()
{
    if (!minuterie->isActive())
        return;
    minuterieTimer();
    // Not acted on (a proposal in progress): the next time the clock reads
    // the limit, unless the row's clock was restarted and armed anew.
    if (!proposalDeadline->isActive() && minuterie->isActive())
        setProposalStart(m_run.proposalStart);
}

void Tentrainement::zone_de_saisieKeyPress(QKeyEvent *event)
{
    // Before the first run the edit only takes letters in.
    if (!isTypedKey(event) || m_run.hiddenWord.isEmpty())
        return;
    GameContext &context = m_context;
    const bool english = context.englishMode;
    context.inputReady = false;
    if (!isEnterKey(event)) {
        points->setText(QString::number(m_run.points));
        context.inputReady = true;
        return;
    }
    const QString text = zone_de_saisie->text().left(context.wordLength);
    const ProposalLetters letters = proposalLetters(text);
    const bool sixthRow = m_run.proposalNumber >= 6;

    if (!sixthRow && letters.at(0) != m_run.firstLetter())
        return rejectProposal(playtext::notValid(english));
    if (text.size() != context.wordLength) {
        if (!sixthRow)
            return rejectProposal(playtext::tooShort(english));
    } else {
        switch (consultDictionary(context, m_windows, this, text)) {
        case DictionaryAnswer::Known:
        case DictionaryAnswer::Added:
            break;
        case DictionaryAnswer::Refused:
            if (!sixthRow)
                return rejectProposal(QString());
            break;
        case DictionaryAnswer::Failed:
            // The proposal is dropped: the row and the typed text stay, and
            // the row's clock runs on.
            points->setText(QString::number(m_run.points));
            context.inputReady = true;
            return;
        }
    }

    const EvaluationState state{m_run.hiddenWord, context.wordLength, &m_run.positionMarks,
                                &m_run.points};
    const ProposalMarks marks = evaluateProposal(letters, state);
    showTrainingRow(m_run.proposalNumber, letters, marks);
    if (isWordFound(marks, context.wordLength)) {
        context.messages.information(playtext::wordFound(english));
        if (!moveToNextWord(true))
            return;
    } else if (sixthRow) {
        context.messages.information(playtext::wordWas(english) + m_run.hiddenWord);
        if (!moveToNextWord(false))
            return;
    } else {
        nextTrainingProposal();
        zone_de_saisie->clear();
    }
    points->setText(QString::number(m_run.points));
    context.inputReady = true;
}

void Tentrainement::rejectProposal(const QString &message)
{
    if (!message.isEmpty())
        m_context.messages.information(message);
    nextTrainingProposal();
    zone_de_saisie->clear();
    // InputReady stays false until the next key typed in the edit.
}

void Tentrainement::nextTrainingProposal()
{
    setProposalStart(m_context.clock.now());
    ++m_run.proposalNumber;
    if (m_run.proposalNumber > 6) {
        // Until the next word is on the board, ticks neither apply the limit
        // again nor end the run.
        m_run.movingToNextWord = true;
        QMetaObject::invokeMethod(this, &Tentrainement::revealTimedOutWord, Qt::QueuedConnection);
    } else {
        openTrainingRow(m_run.proposalNumber, m_run.firstLetter());
    }
}

void Tentrainement::revealTimedOutWord()
{
    // A run started or abandoned meanwhile has no word to reveal.
    if (!m_run.movingToNextWord || !minuterie->isActive()) {
        m_run.movingToNextWord = false;
        return;
    }
    m_context.messages.information(playtext::wordWas(m_context.englishMode) + m_run.hiddenWord);
    moveToNextWord(false);
    m_run.movingToNextWord = false;
}

bool Tentrainement::moveToNextWord(bool found)
{
    m_run.proposalNumber = 1;
    clearTrainingBoard();
    if (!drawHiddenWord())
        return false;
    openTrainingRow(1, m_run.firstLetter());
    setProposalStart(m_context.clock.now());
    if (found)
        ++m_run.wordsFound;
    ++m_run.wordsPlayed;
    nb_mots->setText(wordsCaption(m_run.wordsFound, m_run.wordsPlayed));
    m_run.positionMarks = freshPositionMarks();
    if (found)
        m_run.points += 50;
    return true;
}

bool Tentrainement::drawHiddenWord()
{
    try {
        m_context.dictionary.drawHiddenWord(m_context.wordLength, m_run.hiddenWord);
    } catch (const FileError &error) {
        minuterie->stop();
        m_run.runOver = true;
        endPlayAfterFileError(this, m_context, error, [this] {
            if (m_windows.ultrazormi)
                m_windows.ultrazormi->FinentrainementClick();
        });
        return false;
    }
    return true;
}

void Tentrainement::minuterieTimer()
{
    if (m_run.runOver)
        return;
    GameContext &context = m_context;
    const Clock::Duration now = context.clock.now();
    const Clock::Duration elapsed = now - m_run.runStart - context.dictionary.searchPause();
    temps->setText(minutesSeconds(elapsed));
    // Ticks only refresh the clock and the bar while a proposal is being
    // processed or a lost word's reveal box is open.
    const bool mayAct = context.inputReady && !m_run.movingToNextWord;
    if (elapsed >= TrainingRunLength && mayAct) {
        m_run.runOver = true;
        // Its box opens once this tick has returned, unless the run was
        // abandoned meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (minuterie->isActive())
                    endTraining();
            },
            Qt::QueuedConnection);
        return;
    }
    showSeconds(barre, proposalSeconds(now, m_run.proposalStart));
    if (proposalClock(now, m_run.proposalStart) > std::chrono::seconds(TrainingProposalSeconds)
        && mayAct) {
        context.beeper.beep();
        setProposalStart(now);
        nextTrainingProposal();
    }
}

void Tentrainement::endTraining()
{
    const QString gameOver = m_context.englishMode
        ? QStringLiteral("GAME OVER ! The word was ")
        : QStringLiteral("FIN DE LA PARTIE ! Le mot à trouver était ");
    m_context.messages.information(gameOver + m_run.hiddenWord);
    minuterie->stop();
    setEnabled(false);
    showMinimized();
    m_windows.entete->bringForward();
    recordTrainingScore(m_windows, m_context);
    m_windows.ultrazormi->setMenuAfterTraining();
    m_windows.tableScores->bringForward();
}

} // namespace uz
