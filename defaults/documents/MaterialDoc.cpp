#include "defaults/documents/MaterialDoc.h"

#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DefaultsShell.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"

CMaterialDoc::CMaterialDoc() : CDefaultsDocument(232) { SetMaterialsTreeDoc(new CMaterialsTreeDoc(this)); }

CMaterialDoc::CMaterialDoc(const CMaterialDoc& other) : CDefaultsDocument(other) { *this = other; }

CMaterialDoc& CMaterialDoc::operator=(const CMaterialDoc& other) {
    if (this == &other) return *this;
    CDefaultsDocument::operator=(other);
    designCodeId_ = other.designCodeId_;
    savedPath_ = other.savedPath_;
    return *this;
}

CMaterialDoc::~CMaterialDoc() = default;

bool CMaterialDoc::OnSaveDocument(const std::string& path) {
    if (!CDruxDoc::OnSaveDocument(path)) return false;
    if (CDefaultProvider::GetMaterialsTemplateDirectory().empty()) {
        savedPath_ = path;
        CDefaultProvider::SetMaterialsTemplateDirectory(CMyUtil::GetFolderOfPath(savedPath_));
    } else if (CDefaultProvider::GetMaterialsFilePath().empty() && path != savedPath_) {
        CDefaultProvider::SetMaterialsFilePath(path);
    }
    return true;
}

bool CMaterialDoc::DoSave(const std::string& path, bool replace) {
    return SaveDocumentAs(path, GetTitle(), CDefaultProvider::GetMaterialsFileFolder(), replace, false);
}

void CMaterialDoc::CopyFrom(CDruxDoc* other) {
    if (auto* source = dynamic_cast<CMaterialDoc*>(other)) *this = *source;
}

CDruxDoc* CMaterialDoc::Clone() {
    try {
        return new CMaterialDoc(*this);
    } catch (const std::exception&) {
        return nullptr;
    }
}

CMaterialDataItemList* CMaterialDoc::GetMaterialItemList() const {
    return dynamic_cast<CMaterialDataItemList*>(list_.get());
}

void CMaterialDoc::RefreshInputTree() {
    if (defdoc::Shell().GetCurrentDocType() == 232) defdoc::Shell().RefreshInputTree();
}

bool CMaterialDoc::LoadMaterialFile(const std::string& path) { return LoadFile(path); }

void CMaterialDoc::LoadFromFrameDoc(CDruxDoc* source) {
    if (!source || source == this) return;
    LoadItemsFrom(*source);
    CTreeDoc* tree = GetMaterialsTreeDoc();
    if (CTreeDoc* from = source->GetMaterialsTreeDoc(); tree && from) {
        // The nodes and their states; this document keeps its own model
        // and the control it is shown in.
        tree->SetName(from->GetName());
        tree->RemoveAllItems();
        tree->AppendSubtree(-1, *from);
    }
    if (tree) CMaterialsTreeDoc::DisableDefaultsBranch(*tree);
}
