#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

namespace uz {

constexpr int MaxWordLength = 7;

// The mark of one position. On the hidden word's side Used means "already
// taken by a proposal letter in this evaluation"; it is never returned.
enum class LetterMark : char {
    WellPlaced = 'B',
    Misplaced = 'M',
    NotFound = 'N',
    Used = 'O',
};

// Position k (0-based) holds the k-th letter of a proposal, or a null QChar
// beyond the proposal's end (a short sixth proposal).
using ProposalLetters = std::array<QChar, MaxWordLength>;
using ProposalMarks = std::array<LetterMark, MaxWordLength>;
// The best credit already given for each position of the current hidden word;
// lives as long as one hidden word.
using PositionMarks = std::array<LetterMark, MaxWordLength>;

// The letters of text, cut to MaxWordLength, null beyond its end.
ProposalLetters proposalLetters(const QString &text);

// "B" at the given first letter, "N" elsewhere: the marks at the start of
// every hidden word.
PositionMarks freshPositionMarks();

// What one proposal earns: the mark of each of its positions, the position
// marks of the word once it is credited, and its points.
struct Evaluation
{
    ProposalMarks marks{};
    PositionMarks positionMarks{};
    std::int32_t points = 0;
};

// Marks every position of the proposal against hiddenWord (upper case,
// wordLength letters, 5 to 7) and earns 10 points for each hidden position
// newly found in place and 5 for each hidden position newly found misplaced,
// newly meaning beyond what positionMarks (the word's credit so far, shared
// by both duel players) already holds. The 50 points of a word found are the
// caller's.
Evaluation evaluateProposal(const ProposalLetters &letters, const QString &hiddenWord,
                            int wordLength, const PositionMarks &positionMarks);

// True when positions 1..wordLength are all well placed.
bool isWordFound(const ProposalMarks &marks, int wordLength);

// "BMBNM": the first wordLength marks (of a proposal or of the positions) as
// letters, for the tool and tests.
QString marksText(const ProposalMarks &marks, int wordLength);

} // namespace uz
