/*
 * Builds the kit's fonts through one helper that sizes them in pixels, not points.
 */
#include "ui/kit/fonts.h"

namespace uz {

namespace {

QFont pixelFont(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    // If the family is not installed, the hint steers Qt's substitute: "Liberation Serif" contains
    // "Serif" and asks for a serif face, the two Sans families for a sans serif.
    font.setStyleHint(family.contains(QLatin1String("Serif")) ? QFont::Serif : QFont::SansSerif);
    return font;
}

} // namespace

QFont serifFont(int pixelSize, bool bold, bool italic)
{
    return pixelFont(QStringLiteral("Liberation Serif"), pixelSize, bold, italic);
}

QFont sansFont(int pixelSize, bool bold)
{
    return pixelFont(QStringLiteral("Liberation Sans"), pixelSize, bold, false);
}

QFont systemFont()
{
    return sansFont(13, true);
}

QFont plainSystemFont()
{
    return pixelFont(QStringLiteral("Liberation Sans Narrow"), 13, false, false);
}

} // namespace uz
