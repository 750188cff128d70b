/*
 * Defines two picture windows that differ in their picture, size, flag and name. Each constructor
 * calls retranslateUi, so the name is set from the start and can be set again after a change of
 * language.
 */
#include "ui/shell/dictionarywindows.h"

#include "ui/kit/picturepixels.h"

#include <QLabel>

namespace uz {

LookUpWindow::LookUpWindow(QWidget *parent)
    : PictureWindow(QStringLiteral("lookUpWindow"), picture::Reading, QSize(116, 147), false,
                    parent)
{
    retranslateUi();
}

void LookUpWindow::retranslateUi()
{
    nameFor(tr("Recherche dans le dictionnaire"));
}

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
