// What the main frame asks of documents, the document-type registry, the
// application and the undo list, gathered in one place.
#pragma once

#include <string>

class CDruxDoc;
class CUndoList;

namespace mainframe_docs {

int KindOf(CDruxDoc* doc);
std::string PathOf(CDruxDoc* doc);
// The save question of a modified document; false when cancelled.
bool SaveModified(CDruxDoc* doc);
// Closes and deletes the document.
void CloseDocument(CDruxDoc* doc);
int CheckInput(CDruxDoc* doc, int mode, int maxId, int withResults);
int TileMode(CDruxDoc* doc);
bool IsRegisteredId(int kind, int viewId);
int PrimaryId(int kind, int viewId);
// Opens a new child frame for the view on the document (the application).
void OpenViewFrame(int kind, int viewId, CDruxDoc* doc);
// A defaults document of the kind (232, 259) from the configured file,
// without a window, when there is none (the application).
void EnsureDefaultsDocOpen(int kind);
void AddUndoStep(CUndoList* list, const std::string& label, CDruxDoc* doc);
void ClearUndo(CUndoList* list);

}  // namespace mainframe_docs
