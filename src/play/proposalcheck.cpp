#include "play/proposalcheck.h"

#include "core/common/fileerror.h"
#include "core/rules/hardmode.h"
#include "play/dictionaryaccess.h"
#include "play/messages.h"
#include "play/playtexts.h"
#include "play/writeretry.h"

#include <algorithm>

namespace uz {

namespace {

enum class DictionaryAnswer { Known, Added, Refused, Failed };

// The look-up, the question and the insertion. The time of the look-up and
// of the insertion goes to the search pause; the time of the question does
// not. An insertion that fails on a cause the player can
// remove (another program holding the lock, a full disk, a read-only list)
// is offered again until it succeeds or the player cancels it; the proposal
// is then evaluated as a valid word, as after any insertion.
DictionaryAnswer consultDictionary(DictionaryAccess &access, Messages &messages,
                                   const QString &word)
{
    try {
        if (access.lookUpProposal(word) != WordStatus::Unknown)
            return DictionaryAnswer::Known;
        if (!access.confirmAddition(playtext::unknownWord()))
            return DictionaryAnswer::Refused;
    } catch (const FileError &error) {
        messages.showError(error);
        return DictionaryAnswer::Failed;
    }
    const bool added = writeWithRetry(messages, [&]() -> std::optional<FileError> {
        try {
            access.addWordToDictionary(word);
            return std::nullopt;
        } catch (const FileError &error) {
            return error;
        }
    });
    return added ? DictionaryAnswer::Added : DictionaryAnswer::Failed;
}

} // namespace

ProposalCheck checkProposal(const QString &typed, QChar firstLetter, int wordLength, bool sixthRow,
                            const HardModeNeeds *hardMode, DictionaryAccess &access,
                            Messages &messages)
{
    const QString text = typed.left(wordLength);
    ProposalCheck check;
    check.letters = proposalLetters(text);
    auto reject = [&](const QString &message) {
        check.verdict = ProposalVerdict::Reject;
        check.message = message;
        return check;
    };
    if (!sixthRow && check.letters.at(0) != firstLetter)
        return reject(playtext::notValid());
    if (text.size() != wordLength && !sixthRow)
        return reject(playtext::tooShort());
    if (hardMode) {
        if (const HardModeMiss miss = firstHardModeMiss(*hardMode, check.letters, wordLength)) {
            check.verdict = ProposalVerdict::BreaksHardMode;
            check.message = playtext::hardModeMiss(miss);
            return check;
        }
    }
    if (text.size() != wordLength)
        return check;
    switch (consultDictionary(access, messages, text)) {
    case DictionaryAnswer::Known:
    case DictionaryAnswer::Added:
        break;
    case DictionaryAnswer::Refused:
        if (!sixthRow)
            return reject(QString());
        break;
    case DictionaryAnswer::Failed:
        check.verdict = ProposalVerdict::Drop;
        break;
    }
    return check;
}

std::chrono::milliseconds proposalClock(std::chrono::milliseconds now,
                                        std::chrono::milliseconds start)
{
    return std::max(now - start, std::chrono::milliseconds::zero()) % std::chrono::minutes(1);
}

int proposalSeconds(std::chrono::milliseconds now, std::chrono::milliseconds start)
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(proposalClock(now, start)).count());
}

} // namespace uz
