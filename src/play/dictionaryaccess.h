#pragma once

#include "core/dictionary/dictionary.h"

#include <QString>

namespace uz {

// What a mode asks of the interface around the dictionary: the look-up and
// the insertion, each with its picture on screen and the board disabled
// while the file work runs, and the Yes/No question of a word not found.
// The file work is the dictionary's own; a FileError it throws passes
// through once the picture is hidden and the board enabled again.
class DictionaryAccess
{
public:
    virtual ~DictionaryAccess() = default;
    // What the proposal is: in its word list, in the language's set of
    // valid words, or unknown to both (PlayDictionary::lookUpProposal).
    virtual WordStatus lookUpProposal(const QString &proposal) = 0;
    virtual void addWordToDictionary(const QString &word) = 0;
    // False only for No.
    virtual bool confirmAddition(const QString &question) = 0;
};

} // namespace uz
