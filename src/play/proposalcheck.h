#pragma once

#include "core/rules/evaluation.h"

#include <QString>
#include <chrono>

namespace uz {

class DictionaryAccess;
class Messages;
struct HardModeNeeds;

// What becomes of a proposal on Enter, in both modes.
enum class ProposalVerdict {
    Evaluate, // to be evaluated and painted
    Reject, // the row is used up; message is the box to show (empty after
    // a No to the dictionary question)
    Drop, // a word-list file failed: its error box has been shown and
    // the proposal is forgotten, the row and its clock untouched
    BreaksHardMode, // not taken: message names the letter the hard mode
    // lacks; the proposal stays in the edit, the row and its clock run on
};

struct ProposalCheck
{
    ProposalVerdict verdict = ProposalVerdict::Evaluate;
    QString message;
    ProposalLetters letters{};
};

// The checks of a proposal, in order: on rows 1 to 5 the first letter, then
// the length; in the hard mode (hardMode not null), on every row, the needs
// of the rows already played; a proposal of the full length is looked up in
// its list and, when the list lacks it, in the language's set of valid
// words; only a proposal that neither holds is offered for insertion. On the
// sixth row only the hard mode holds a proposal back: one that fails another
// check is evaluated all the same. typed is cut to wordLength letters first
// (the edit cannot hold more).
ProposalCheck checkProposal(const QString &typed, QChar firstLetter, int wordLength, bool sixthRow,
                            const HardModeNeeds *hardMode, DictionaryAccess &access,
                            Messages &messages);

// A proposal's clock: the time elapsed since start, modulo a minute.
std::chrono::milliseconds proposalClock(std::chrono::milliseconds now,
                                        std::chrono::milliseconds start);
// The seconds of a proposal's clock: the whole seconds elapsed since start,
// modulo 60.
int proposalSeconds(std::chrono::milliseconds now, std::chrono::milliseconds start);

} // namespace uz
