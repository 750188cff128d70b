/*
 * Carries a word through its rows for both modes, from the draw to the reveal. startWord opens row
 * 1, enterProposal judges a typed word and paints it when it is evaluated, and nextProposal opens
 * the next row or queues the reveal. They share the state behind word(), the phase and the timers.
 * The order of the signals matters to the listeners: the board is cleared before the draw, and row
 * 1 opens before the word is announced.
 */
#include "play/playmode.h"

#include "core/common/fileerror.h"
#include "play/messages.h"
#include "play/playdictionary.h"
#include "play/playtexts.h"

namespace uz {

PlayMode::PlayMode(const Clock &clock, PlayDictionary &dictionary, Messages &messages,
                   Beeper &beeper, const char *timerName, Clock::Duration proposalLimit,
                   QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_dictionary(dictionary)
    , m_messages(messages)
    , m_beeper(beeper)
    , m_timer(this)
    , m_deadline(this)
    , m_proposalLimit(proposalLimit)
{
    m_timer.setObjectName(QLatin1String(timerName));
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_deadline.setObjectName(QStringLiteral("proposalDeadline"));
    m_deadline.setTimerType(Qt::PreciseTimer);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &PlayMode::deadlineReached);
}

void PlayMode::setProposalStart(Clock::Duration start)
{
    word().proposalStart = start;
    const Clock::Duration now = m_clock.now();
    // The row's clock wraps each minute. With a limit of 8 s and a start at 0 s, a call at 8 s
    // arms for 68 s: the equal case must move on too, or the deadline would fire again at once.
    Clock::Duration at = start + m_proposalLimit;
    while (at <= now)
        at += std::chrono::minutes(1);
    m_deadline.start(at - now);
}

void PlayMode::deadlineReached()
{
    if (!m_timer.isActive())
        return;
    tick();
    // Not acted on (a proposal in progress): the next time the clock reads
    // the limit, a minute later, unless the proposal's clock was restarted.
    if (!m_deadline.isActive() && m_timer.isActive())
        setProposalStart(word().proposalStart);
}

bool PlayMode::startWord(bool sixthRowRanOut)
{
    WordInPlay &word = this->word();
    word.proposalNumber = 1;
    emit boardCleared();
    if (!drawHiddenWord())
        return false;
    if (sixthRowRanOut)
        emit rowLost(6, RowLoss::TimeUp);
    emit rowOpened(1, word.firstLetter());
    emit wordStarted(word.firstLetter());
    // Read after the draw, so the time spent on the word list is not taken from row 1.
    setProposalStart(m_clock.now());
    word.positionMarks = freshPositionMarks();
    word.hardModeNeeds = {};
    return true;
}

ProposalVerdict PlayMode::enterProposal(const QString &text, int proposer, Evaluation &evaluation)
{
    WordInPlay &word = this->word();
    const ProposalCheck check =
        checkProposal(text, word.firstLetter(), word.wordLength, word.proposalNumber >= 6,
                      word.hardMode ? &word.hardModeNeeds : nullptr, *m_access, m_messages);
    switch (check.verdict) {
    case ProposalVerdict::Reject:
        rejectProposal(check.message, proposer);
        break;
    case ProposalVerdict::Drop:
        break;
    case ProposalVerdict::BreaksHardMode:
        emit hardModeMissed(check.message);
        break;
    case ProposalVerdict::Evaluate:
        // The caller's evaluation is written in this case alone; after another verdict it still
        // holds what the caller put there.
        evaluation =
            evaluateProposal(check.letters, word.hiddenWord, word.wordLength, word.positionMarks);
        word.positionMarks = evaluation.positionMarks;
        addHardModeRow(word.hardModeNeeds, check.letters, evaluation.marks, word.wordLength);
        emit rowPainted({word.proposalNumber, check.letters, evaluation.marks, word.wordLength});
        break;
    }
    return check.verdict;
}

void PlayMode::nextProposal(std::optional<RowLoss> lost)
{
    passTurn();
    WordInPlay &word = this->word();
    setProposalStart(m_clock.now());
    ++word.proposalNumber;
    if (word.proposalNumber <= 6) {
        // The number has already moved on: losing row 3 tells rowLost(3), then rowOpened(4).
        if (lost)
            emit rowLost(word.proposalNumber - 1, *lost);
        emit rowOpened(word.proposalNumber, word.firstLetter());
        return;
    }
    // The box must come before wordRevealed(), which moves to a new word and so replaces
    // hiddenWord.
    revealLater([this] {
        m_messages.information(playtext::wordWas() + this->word().hiddenWord);
        wordRevealed();
    });
}

void PlayMode::rejectProposal(const QString &message, int proposer)
{
    // A player who declines to add an unknown word is rejected with an empty message, and needs no
    // second box.
    if (!message.isEmpty())
        m_messages.information(message);
    leaveRow(proposer, RowLoss::Refused);
    // leaveRow may have set Revealing after row 6; overwriting that would make the queued reveal
    // return without doing anything.
    if (m_phase == PlayPhase::Busy)
        m_phase = PlayPhase::AwaitingKey;
}

bool PlayMode::drawHiddenWord()
{
    WordInPlay &word = this->word();
    try {
        word.hiddenWord = m_dictionary.drawHiddenWord(word.wordLength);
    } catch (const FileError &error) {
        // Play closes at once, so keys are no longer taken while the box waits its turn. The
        // queued call holds its own copy of the error, because the caught one ends with this
        // handler.
        stopTimers();
        m_phase = PlayPhase::Over;
        // Once the handler that met the failure has returned (the names
        // dialog may still be setting the menu for play).
        QTimer::singleShot(0, this, [this, error] {
            m_messages.showError(error);
            emit failed();
        });
        return false;
    }
    return true;
}

} // namespace uz
