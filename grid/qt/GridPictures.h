// The pictures the grids draw (unit labels, yes/no marks, picture cells,
// header picture strips), loaded once per id with their transparent colour
// taken out.
#pragma once

#include <QPixmap>

namespace GridPictures {
QPixmap Transparent(int bitmapId);
}
