// The defaults documents' services to the rest of the program, installed
// once at start-up: the frame's door to the defaults files (the file lists
// and tables of its general data, loading a file by name), the mirror of a
// frame's default items in the current defaults documents when a frame is
// opened or saved, and the design code a materials document hands to the
// concrete table of an old file.
#pragma once

class CDruxDoc;

namespace defdoc {

void InstallDefaultsDocuments();
// Loads the configured default file into a fresh defaults document of the
// kind (232, 259); false when it failed (the document is gone).
bool LoadDefaultsFile(CDruxDoc* doc, int kind);
// The current design-code and materials documents take clones of the
// document's default items (the "Defaults" branch of the materials tree
// disabled).
void MirrorDefaultItemsOf(CDruxDoc& doc);

}  // namespace defdoc
