#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace uz {

// The resource paths of the game's pictures.
namespace picture {
inline const QString Title = QStringLiteral(":/pictures/title.svg");
inline const QString FrenchFlag = QStringLiteral(":/pictures/flag-fr.svg");
inline const QString BritishFlag = QStringLiteral(":/pictures/flag-uk.svg");
inline const QString Reading = QStringLiteral(":/pictures/reflexion.svg");
inline const QString Books = QStringLiteral(":/pictures/ajoutdic.svg");
inline const QString Icon = QStringLiteral(":/pictures/icon.svg");
} // namespace picture

// The picture at resourcePath drawn at size (an SVG is rendered at that size,
// a bitmap scaled to it). A null pixmap when the resource is missing.
QPixmap renderPicture(const QString &resourcePath, const QSize &size);

} // namespace uz
