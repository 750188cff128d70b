/*
 * Turns the marks of evaluated rows into needs, then tests a proposal against them. Each row is
 * merged into the same HardModeNeeds, where a letter's count can rise but never fall. The needs
 * hold for one hidden word, so a new word has to start from an empty HardModeNeeds. The test
 * changes nothing and stops at the first need that fails.
 */
#include "core/rules/hardmode.h"

#include <algorithm>

namespace uz {

namespace {

int timesIn(const ProposalLetters &letters, int length, QChar letter)
{
    return int(std::count(letters.begin(), letters.begin() + length, letter));
}

} // namespace

void addHardModeRow(HardModeNeeds &needs, const ProposalLetters &letters,
                    const ProposalMarks &marks, int wordLength)
{
    const int length = std::clamp(wordLength, 0, MaxWordLength);
    // With two E's in a row, one in place and one misplaced, both positions get 2; with one of
    // them not found, the other gets 1 and the unmarked one stays 0.
    std::array<int, MaxWordLength> found{}; // per position: the times its letter was marked
    for (int k = 0; k < length; ++k) {
        if (marks[k] == LetterMark::WellPlaced)
            needs.placed[k] = letters[k];
        if (marks[k] != LetterMark::WellPlaced && marks[k] != LetterMark::Misplaced)
            continue;
        for (int j = 0; j < length; ++j) {
            if (letters[j] == letters[k]
                && (marks[j] == LetterMark::WellPlaced || marks[j] == LetterMark::Misplaced))
                ++found[k];
        }
    }
    for (int k = 0; k < length; ++k) {
        if (found[k] == 0)
            continue;
        // A letter marked twice in the row comes here twice with the same number, so taking the
        // maximum, not the sum, keeps its need right.
        auto need =
            std::find_if(needs.letters.begin(), needs.letters.end(),
                         [&](const HardModeNeeds::Letter &l) { return l.letter == letters[k]; });
        if (need == needs.letters.end())
            needs.letters.append({letters[k], found[k]});
        else
            need->count = std::max(need->count, found[k]);
    }
}

HardModeMiss firstHardModeMiss(const HardModeNeeds &needs, const ProposalLetters &proposal,
                               int wordLength)
{
    const int length = std::clamp(wordLength, 0, MaxWordLength);
    HardModeMiss miss;
    for (int k = 0; k < length; ++k) {
        if (!needs.placed[k].isNull() && proposal[k] != needs.placed[k]) {
            miss.kind = HardModeMiss::Kind::Placed;
            miss.letter = needs.placed[k];
            miss.position = k + 1;
            return miss;
        }
    }
    for (const HardModeNeeds::Letter &need : needs.letters) {
        // Copies that already satisfy a placed need count here too.
        if (timesIn(proposal, length, need.letter) < need.count) {
            miss.kind = HardModeMiss::Kind::Contained;
            miss.letter = need.letter;
            miss.count = need.count;
            return miss;
        }
    }
    return miss;
}

} // namespace uz
