#pragma once

#include <QFont>

namespace uz {

// The windows were laid out with Windows fonts. Liberation Serif has the metrics
// of Times New Roman and Liberation Sans those of Arial, which stands in for
// the bitmap fonts "MS Sans Serif" and "System".

// Times New Roman: pixelSize pixels high.
QFont serifFont(int pixelSize, bool bold = true, bool italic = false);
// MS Sans Serif: pixelSize pixels high.
QFont sansFont(int pixelSize, bool bold = false);
// The "System" font of dialogs and boards: a bold sans serif, 13 pixels.
QFont systemFont();
// The plain "System" font of the score grids, 13 pixels, in the narrow cut
// of the sans serif, in which a name of ten letters fits its column.
QFont plainSystemFont();

} // namespace uz
