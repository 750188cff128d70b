/*
 * Keeps one state for each letter of the current word and announces changes to it. The mode's
 * signals drive it: a cleared board resets the states, a started word raises its first letter, and
 * a painted row raises the letters it holds. Between two clearings a state can only rise, so the
 * order of the rows does not alter the result.
 */
#include "play/lettersummary.h"

#include "play/paintedrow.h"
#include "play/playmode.h"

namespace uz {

namespace {

// 0 to 25 for a capital A to Z, -1 otherwise.
int letterIndex(QChar letter)
{
    const char16_t code = letter.unicode();
    return code >= u'A' && code <= u'Z' ? int(code - u'A') : -1;
}

LetterState stateOfMark(LetterMark mark)
{
    switch (mark) {
    case LetterMark::WellPlaced:
        return LetterState::InPlace;
    case LetterMark::Misplaced:
        return LetterState::Misplaced;
    case LetterMark::NotFound:
    case LetterMark::Used:
        break;
    }
    return LetterState::Absent;
}

} // namespace

void LetterSummary::clear()
{
    m_states.fill(LetterState::Untried);
}

void LetterSummary::giveFirstLetter(QChar letter)
{
    raise(letter, LetterState::InPlace);
}

void LetterSummary::addRow(const ProposalLetters &letters, const ProposalMarks &marks,
                           int wordLength)
{
    for (int k = 0; k < wordLength && k < MaxWordLength; ++k)
        raise(letters.at(k), stateOfMark(marks.at(k)));
}

LetterState LetterSummary::state(QChar letter) const
{
    const int index = letterIndex(letter);
    return index < 0 ? LetterState::Untried : m_states.at(index);
}

void LetterSummary::raise(QChar letter, LetterState state)
{
    const int index = letterIndex(letter);
    // Relies on the order of LetterState. With one E in the word, a row marking one E misplaced
    // and another not found leaves E at Misplaced, since Absent ranks lower.
    if (index >= 0 && m_states.at(index) < state)
        m_states.at(index) = state;
}

LetterSummaryModel::LetterSummaryModel(PlayMode &mode, QObject *parent)
    : QObject(parent)
{
    // startWord emits this before wordStarted, so the clearing cannot wipe out the given letter.
    connect(&mode, &PlayMode::boardCleared, this, [this] {
        m_summary.clear();
        emit changed();
    });
    connect(&mode, &PlayMode::wordStarted, this, [this](QChar firstLetter) {
        m_summary.giveFirstLetter(firstLetter);
        emit changed();
    });
    connect(&mode, &PlayMode::rowPainted, this, &LetterSummaryModel::rowPainted);
}

void LetterSummaryModel::rowPainted(const PaintedRow &row)
{
    m_summary.addRow(row.letters, row.marks, row.wordLength);
    emit changed();
}

} // namespace uz
