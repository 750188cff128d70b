#pragma once

#include "play/dictionaryaccess.h"

class QWidget;

namespace uz {

class PlayDictionary;
class Messages;
class PictureWindow;

// The dictionary as a board reaches it: the look-up with its picture window
// on screen and the board disabled, the same for the insertion, and
// the question in a box.
class BoardDictionaryAccess final : public DictionaryAccess
{
public:
    BoardDictionaryAccess(PlayDictionary &dictionary, Messages &messages,
                          PictureWindow *lookUpPicture, PictureWindow *insertionPicture,
                          QWidget *board);

    WordStatus lookUpProposal(const QString &proposal) override;
    void addWordToDictionary(const QString &word) override;
    bool confirmAddition(const QString &question) override;

private:
    PlayDictionary &m_dictionary;
    Messages &m_messages;
    PictureWindow *m_lookUpPicture;
    PictureWindow *m_insertionPicture;
    QWidget *m_board;
};

} // namespace uz
