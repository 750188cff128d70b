/*
 * Supplies the look-up picture and its translatable name.
 */
#include "ui/shell/lookupwindow.h"

#include "ui/kit/picturepixels.h"

namespace uz {

LookUpWindow::LookUpWindow(QWidget *parent)
    : PictureWindow(QStringLiteral("lookUpWindow"), picture::Reading, QSize(116, 147), false,
                    parent)
{
    retranslateUi();
}

void LookUpWindow::retranslateUi()
{
    // tr() reads the translator installed now, so a language change needs another call.
    nameFor(tr("Recherche dans le dictionnaire"));
}

} // namespace uz
