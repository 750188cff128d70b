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

// The board enabled again, with the keyboard back in the widget that had it:
// disabling the board took the focus away from its edit.
void enableBoard(QWidget *board, QWidget *focus)
{
    board->setEnabled(true);
    if (focus && board->isAncestorOf(focus))
        focus->setFocus();
}

// Runs work (a blocking file operation) with picture on screen and board
// disabled. On a file failure the board and picture are put back before the
// error box, so the box is not hidden under the picture that stays on top.
template <typename Work>
bool withPicture(GameContext &context, QWidget *picture, QWidget *board, Work work)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    picture->show();
    board->setEnabled(false);
    picture->repaint();
    try {
        work();
    } catch (const FileError &error) {
        enableBoard(board, focus);
        picture->hide();
        context.messages.showError(error);
        return false;
    }
    enableBoard(board, focus);
    picture->hide();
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
