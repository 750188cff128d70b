#include "ui/shell/dictionarywindows.h"

#include "ui/kit/picturepixels.h"

#include <QLabel>

namespace uz {

TReflexion::TReflexion(QWidget *parent)
    : PictureWindow(QStringLiteral("Reflexion"), picture::Reading, QSize(116, 147), false, parent)
{
    retranslateUi();
}

void TReflexion::retranslateUi()
{
    nameFor(tr("Recherche dans le dictionnaire"));
}

Tajoutdic::Tajoutdic(QWidget *parent)
    : PictureWindow(QStringLiteral("ajoutdic"), picture::Books, QSize(125, 164), true, parent)
{
    retranslateUi();
}

void Tajoutdic::retranslateUi()
{
    nameFor(tr("Ajout du mot au dictionnaire"));
}

} // namespace uz
