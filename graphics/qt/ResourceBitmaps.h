// The program's own bitmaps for the glyphs that show them: the picture
// files "bitmaps/<id>.xpm" of the resources folder, read by Qt.
#pragma once

namespace resource_bitmaps {

// Gives the glyphs the program's bitmaps (once; later calls keep it).
void Install();

}  // namespace resource_bitmaps
