#pragma once

#include "core/rules/evaluation.h"

#include <QChar>
#include <QList>
#include <array>

namespace uz {

// What the hard mode asks of every later proposal of a word, gathered from
// the rows already evaluated on it (by either duel player: the marks of a
// word are shared): the letter each position must keep, and how many times
// each letter must appear, the most that one row marked it in place or
// misplaced.
struct HardModeNeeds
{
    struct Letter
    {
        QChar letter;
        int count = 0;
        bool operator==(const Letter &) const = default;
    };
    // Null where no row has found a letter in place.
    std::array<QChar, MaxWordLength> placed{};
    // In the order the letters were first found.
    QList<Letter> letters;

    bool operator==(const HardModeNeeds &) const = default;
};

// Adds what one evaluated row found to needs.
void addHardModeRow(HardModeNeeds &needs, const ProposalLetters &letters,
                    const ProposalMarks &marks, int wordLength);

// The first need a proposal fails: the positions first, from left to right,
// then the letters in the order they were found. None when it meets them
// all.
struct HardModeMiss
{
    enum class Kind { None, Placed, Contained };
    Kind kind = Kind::None;
    QChar letter;
    int position = 0; // Placed: 1 to wordLength
    int count = 0; // Contained: the times the letter is needed

    explicit operator bool() const { return kind != Kind::None; }
};

HardModeMiss firstHardModeMiss(const HardModeNeeds &needs, const ProposalLetters &proposal,
                               int wordLength);

} // namespace uz
