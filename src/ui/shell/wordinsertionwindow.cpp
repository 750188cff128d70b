/*
 * Sets up a fixed picture window and names it through retranslateUi, which the constructor also
 * calls for the first name.
 */
#include "ui/shell/wordinsertionwindow.h"

#include "ui/kit/picturepixels.h"

namespace uz {

WordInsertionWindow::WordInsertionWindow(QWidget *parent)
    : PictureWindow(QStringLiteral("wordInsertionWindow"), picture::Books, QSize(125, 164), true,
                    parent)
{
    retranslateUi();
}

void WordInsertionWindow::retranslateUi()
{
    nameFor(tr("Ajout du mot au dictionnaire"));
}

} // namespace uz
