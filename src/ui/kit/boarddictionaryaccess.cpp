#include "ui/kit/boarddictionaryaccess.h"

#include "play/messages.h"
#include "play/playdictionary.h"
#include "ui/kit/picturewindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace uz {

namespace {

// The board enabled again and the picture hidden, with the keyboard back in
// the widget that had it: disabling the board took the focus away from its
// edit, and a platform that activated the picture took it from the window.
void putBack(QWidget *board, QWidget *picture, QWidget *focus)
{
    const bool pictureActive = QApplication::activeWindow() == picture;
    board->setEnabled(true);
    picture->hide();
    if (!focus || !board->isAncestorOf(focus))
        return;
    if (pictureActive)
        focus->window()->activateWindow();
    focus->setFocus();
}

// Runs work (a blocking file operation) with picture on screen and board
// disabled. Whether work returns or throws, the board and picture are put
// back first, so an error box is not hidden under the picture that stays
// on top.
template<typename Work> auto withPicture(PictureWindow *picture, QWidget *board, Work work)
{
    // The board's own focus widget also while its window waits to be
    // activated again after the work before.
    const QPointer<QWidget> focus = board->focusWidget();
    picture->show();
    board->setEnabled(false);
    picture->paintNow();
    struct PutBack
    {
        PictureWindow *picture;
        QWidget *board;
        const QPointer<QWidget> &focus;
        ~PutBack() { putBack(board, picture, focus); }
    } guard{picture, board, focus};
    return work();
}

} // namespace

BoardDictionaryAccess::BoardDictionaryAccess(PlayDictionary &dictionary, Messages &messages,
                                             PictureWindow *lookUpPicture,
                                             PictureWindow *insertionPicture, QWidget *board)
    : m_dictionary(dictionary)
    , m_messages(messages)
    , m_lookUpPicture(lookUpPicture)
    , m_insertionPicture(insertionPicture)
    , m_board(board)
{
}

WordStatus BoardDictionaryAccess::lookUpProposal(const QString &proposal)
{
    return withPicture(m_lookUpPicture, m_board,
                       [&] { return m_dictionary.lookUpProposal(proposal); });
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
