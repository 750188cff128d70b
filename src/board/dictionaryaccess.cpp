#include "board/dictionaryaccess.h"

#include "common/messages.h"
#include "dictionary/dictionary.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace uz {

namespace {

// The board enabled again, with the keyboard back in the widget that had it:
// disabling the board took the focus away from its edit.
void enableBoard(QWidget *board, QWidget *focus)
{
    board->setEnabled(true);
    if (focus && board->isAncestorOf(focus))
        focus->setFocus();
}

// Runs work (a blocking file operation) with picture on screen and board
// disabled. Whether work returns or throws, the board and picture are put
// back first, so an error box is not hidden under the picture that stays
// on top.
template <typename Work>
auto withPicture(QWidget *picture, QWidget *board, Work work)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    picture->show();
    board->setEnabled(false);
    picture->repaint();
    struct PutBack
    {
        QWidget *picture, *board;
        const QPointer<QWidget> &focus;
        ~PutBack()
        {
            enableBoard(board, focus);
            picture->hide();
        }
    } putBack{picture, board, focus};
    return work();
}

} // namespace

BoardDictionaryAccess::BoardDictionaryAccess(Dictionary &dictionary, Messages &messages,
                                             QWidget *lookUpPicture, QWidget *insertionPicture,
                                             QWidget *board)
    : m_dictionary(dictionary), m_messages(messages), m_lookUpPicture(lookUpPicture),
      m_insertionPicture(insertionPicture), m_board(board)
{
}

bool BoardDictionaryAccess::lookUpWord(const QString &word)
{
    return withPicture(m_lookUpPicture, m_board, [&] { return m_dictionary.lookUpWord(word); });
}

void BoardDictionaryAccess::addWordToDictionary(const QString &word)
{
    withPicture(m_insertionPicture, m_board, [&] { m_dictionary.addWordToDictionary(word); });
}

bool BoardDictionaryAccess::confirmAddition(const QString &question)
{
    return m_messages.confirm(question);
}

} // namespace uz
