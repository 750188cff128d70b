#pragma once

#include "play/dictionaryaccess.h"

class QWidget;

namespace uz {

class Dictionary;
class Messages;

// The dictionary as a board reaches it: the look-up with its picture window
// shown and painted and the board disabled, the same for the insertion, and
// the question in a box.
class BoardDictionaryAccess final : public DictionaryAccess
{
public:
    BoardDictionaryAccess(Dictionary &dictionary, Messages &messages, QWidget *lookUpPicture,
                          QWidget *insertionPicture, QWidget *board);

    bool lookUpWord(const QString &word) override;
    void addWordToDictionary(const QString &word) override;
    bool confirmAddition(const QString &question) override;

private:
    Dictionary &m_dictionary;
    Messages &m_messages;
    QWidget *m_lookUpPicture;
    QWidget *m_insertionPicture;
    QWidget *m_board;
};

} // namespace uz
