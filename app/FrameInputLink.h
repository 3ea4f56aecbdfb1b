// What the frame's input pages and the New Frame dialog ask of the shell:
// the metal-decking lists of the current materials document and the
// import of a defaults file chosen in the general data page.
#pragma once

namespace app_frameinput {
void Install();
}
