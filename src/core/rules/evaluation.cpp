#include "core/rules/evaluation.h"

#include <algorithm>

namespace uz {

ProposalLetters proposalLetters(const QString &text)
{
    ProposalLetters letters{};
    for (int k = 0; k < MaxWordLength && k < text.size(); ++k)
        letters[k] = text.at(k);
    return letters;
}

PositionMarks freshPositionMarks()
{
    PositionMarks marks;
    marks.fill(LetterMark::NotFound);
    marks[0] = LetterMark::WellPlaced;
    return marks;
}

Evaluation evaluateProposal(const ProposalLetters &letters, const QString &hiddenWord,
                            int wordLength, const PositionMarks &positionMarks)
{
    Evaluation evaluation;
    evaluation.positionMarks = positionMarks;
    PositionMarks &credited = evaluation.positionMarks;
    std::int32_t &points = evaluation.points;
    const int length = std::min(wordLength, MaxWordLength);

    // A null letter (beyond a short proposal) never matches, nor does a
    // position beyond the hidden word's end.
    auto hiddenLetter = [&](int k) {
        return k < hiddenWord.size() ? hiddenWord.at(k) : QChar();
    };
    auto matches = [&](int i, int j) {
        return !letters[i].isNull() && letters[i] == hiddenLetter(j);
    };

    ProposalMarks &marks = evaluation.marks;
    marks.fill(LetterMark::NotFound);
    std::array<LetterMark, MaxWordLength> hiddenMarks;
    hiddenMarks.fill(LetterMark::NotFound);

    // Letters in place are settled first, so that a hidden letter found in
    // place is never counted as misplaced too.
    for (int i = 0; i < length; ++i) {
        if (!matches(i, i))
            continue;
        marks[i] = LetterMark::WellPlaced;
        hiddenMarks[i] = LetterMark::Used;
        if (credited[i] != LetterMark::WellPlaced) {
            points += 10;
            credited[i] = LetterMark::WellPlaced;
        }
    }

    // A letter not in place takes every free occurrence of itself in the
    // hidden word, left to right, earning 5 points for each hidden position
    // not credited before. Its later copies then find nothing left.
    for (int i = 0; i < length; ++i) {
        if (marks[i] != LetterMark::NotFound)
            continue;
        for (int j = 0; j < length; ++j) {
            if (j == i || !matches(i, j) || hiddenMarks[j] != LetterMark::NotFound)
                continue;
            hiddenMarks[j] = LetterMark::Used;
            marks[i] = LetterMark::Misplaced;
            if (credited[j] == LetterMark::NotFound) {
                points += 5;
                credited[j] = LetterMark::Misplaced;
            }
        }
    }
    return evaluation;
}

bool isWordFound(const ProposalMarks &marks, int wordLength)
{
    for (int k = 0; k < wordLength && k < MaxWordLength; ++k) {
        if (marks[k] != LetterMark::WellPlaced)
            return false;
    }
    return true;
}

QString marksText(const ProposalMarks &marks, int wordLength)
{
    QString text;
    for (int k = 0; k < wordLength && k < MaxWordLength; ++k)
        text += QLatin1Char(char(marks[k]));
    return text;
}

} // namespace uz
