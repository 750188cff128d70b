#pragma once

#include "core/rules/evaluation.h"

#include <QChar>
#include <QObject>
#include <array>

namespace uz {

class PlayMode;
struct PaintedRow;

constexpr int AlphabetSize = 26;

// What the rows of the current word say of one letter of the alphabet.
// Ordered by what they tell: a better state is never lowered by a later row.
enum class LetterState { Untried, Absent, Misplaced, InPlace };

// The letters A to Z against the current hidden word, from the marks the
// evaluation gave the painted rows: a letter is in place when some row had
// it well placed (the given first letter is), misplaced when a row had it
// misplaced and none well placed, absent when it was proposed and every copy
// was marked "N". The evaluation marks a repeated copy "N" once the word's
// copies are used up, but then another copy of the same row is "B" or "M":
// so a letter reads absent only when the hidden word holds it nowhere. The
// summary never takes part in the points.
class LetterSummary
{
public:
    LetterSummary() { clear(); }

    // Every letter untried: a new hidden word.
    void clear();
    // The given first letter is in place.
    void giveFirstLetter(QChar letter);
    // One evaluated row: its letters 1 to wordLength with their marks.
    // Anything but A to Z (an empty slot of a short proposal) is skipped.
    void addRow(const ProposalLetters &letters, const ProposalMarks &marks, int wordLength);

    // The state of a capital A to Z; Untried for anything else.
    LetterState state(QChar letter) const;
    const std::array<LetterState, AlphabetSize> &states() const { return m_states; }

private:
    void raise(QChar letter, LetterState state);

    std::array<LetterState, AlphabetSize> m_states{};
};

// The summary of one mode's current word, following what the mode tells its
// board: cleared with the board, the first letter given when row 1 opens,
// each painted row added. In the duel both players share it, as they share
// the word.
class LetterSummaryModel : public QObject
{
    Q_OBJECT
public:
    explicit LetterSummaryModel(PlayMode &mode, QObject *parent = nullptr);

    const LetterSummary &summary() const { return m_summary; }

signals:
    void changed();

private:
    void rowPainted(const PaintedRow &row);

    LetterSummary m_summary;
};

} // namespace uz
