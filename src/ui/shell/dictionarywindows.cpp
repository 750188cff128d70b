/*
 * Builds two picture windows that differ only in the name, picture, size and flag they pass to
 * PictureWindow.
 */
#include "ui/shell/dictionarywindows.h"

#include "ui/kit/picturepixels.h"

namespace uz {

TReflexion::TReflexion(QWidget *parent)
    : PictureWindow(QStringLiteral("Reflexion"), picture::Reading, QSize(116, 147), false, parent)
{
}

Tajoutdic::Tajoutdic(QWidget *parent)
    : PictureWindow(QStringLiteral("ajoutdic"), picture::Books, QSize(125, 164), true, parent)
{
}

} // namespace uz
