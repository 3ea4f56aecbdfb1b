// What the frame's input pages and the New Frame dialog ask of the shell:
// the metal-decking lists of the current materials document, the import
// of a defaults file chosen in the general data page and the dialogs the
// loads ask for.
#pragma once

namespace app_frameinput {
void Install();
}
