#include "app/MainFrameDocs.h"

#include "app/DruxApp.h"
#include "app/UndoList.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"

namespace mainframe_docs {

int KindOf(CDruxDoc* doc) { return doc ? doc->GetTemplateId() : -1; }
std::string PathOf(CDruxDoc* doc) { return doc ? doc->GetPathName() : std::string(); }
bool SaveModified(CDruxDoc* doc) { return !doc || doc->SaveModified(); }

void CloseDocument(CDruxDoc* doc) {
    if (!doc) return;
    doc->SetAutoDelete(true);
    doc->OnCloseDocument();
}

int CheckInput(CDruxDoc* doc, int mode, int maxId, int withResults) {
    return doc && doc->CheckInput(mode, maxId, withResults != 0) ? 1 : 0;
}

int TileMode(CDruxDoc* doc) { return doc ? doc->GetTileMode() : 0; }
bool IsRegisteredId(int kind, int viewId) { return CDruxRegistry::IsRegisteredId(kind, viewId); }
int PrimaryId(int kind, int viewId) {
    int p = CDruxRegistry::GetPrimaryId(kind, viewId);
    return p == -1 && viewId >= 0 ? viewId : p;
}

void OpenViewFrame(int kind, int viewId, CDruxDoc* doc) { TheApp().OpenViewFrame(kind, viewId, doc); }

void EnsureDefaultsDocOpen(int kind) { TheApp().EnsureDefaultsDocOpen(kind); }

void AddUndoStep(CUndoList* list, const std::string& label, CDruxDoc* doc) {
    if (list) list->Add(label, doc);
}
void ClearUndo(CUndoList* list) {
    if (list) list->Clear();
}

}  // namespace mainframe_docs
