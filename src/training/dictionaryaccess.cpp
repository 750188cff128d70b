#include "training/dictionaryaccess.h"

#include "common/fileerror.h"
#include "shell/gamecontext.h"
#include "shell/picturewindows.h"
#include "shell/services.h"
#include "shell/windows.h"
#include "training/playtexts.h"

#include <QApplication>
#include <QPointer>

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
// disabled. On a file failure the board and picture are put back before the
// error box, so the box is not hidden under the picture that stays on top.
template <typename Work>
bool withPicture(GameContext &context, PictureWindow *picture, QWidget *board, Work work)
{
    // The board's own focus widget also while its window waits to be
    // activated again after the work before.
    const QPointer<QWidget> focus = board->focusWidget();
    picture->show();
    board->setEnabled(false);
    picture->paintNow();
    try {
        work();
    } catch (const FileError &error) {
        putBack(board, picture, focus);
        context.messages.showError(error);
        return false;
    }
    putBack(board, picture, focus);
    return true;
}

} // namespace

DictionaryAnswer consultDictionary(GameContext &context, Windows &windows, QWidget *board,
                                   const QString &word)
{
    Dictionary &dictionary = context.dictionary;
    bool unknown = false;
    if (!withPicture(context, windows.reflexion, board,
                     [&] { unknown = dictionary.lookUpWord(word); }))
        return DictionaryAnswer::Failed;
    if (!unknown)
        return DictionaryAnswer::Known;
    if (!context.messages.confirm(playtext::unknownWord(context.englishMode)))
        return DictionaryAnswer::Refused;
    if (!withPicture(context, windows.ajoutdic, board,
                     [&] { dictionary.addWordToDictionary(word); }))
        return DictionaryAnswer::Failed;
    return DictionaryAnswer::Added;
}

} // namespace uz
