#include "defaults/documents/DesignCodeDoc.h"

#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DefaultsShell.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/GridDataItemList.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {
constexpr int kStrSavedDefaults = 33006;
}  // namespace

CDesignCodeDoc::CDesignCodeDoc() : CDefaultsDocument(259), tree_(std::make_unique<CDesignCodeTreeDoc>(this)) {}

CDesignCodeDoc::CDesignCodeDoc(const CDesignCodeDoc& other)
    : CDefaultsDocument(other), tree_(std::make_unique<CDesignCodeTreeDoc>(this)) {
    *this = other;
}

CDesignCodeDoc& CDesignCodeDoc::operator=(const CDesignCodeDoc& other) {
    if (this == &other) return *this;
    CDefaultsDocument::operator=(other);
    std::unique_ptr<CTreeDoc> copy(other.tree_->Clone(this));
    if (auto* typed = dynamic_cast<CDesignCodeTreeDoc*>(copy.get())) {
        copy.release();
        tree_.reset(typed);
    }
    return *this;
}

CDesignCodeDoc::~CDesignCodeDoc() = default;

bool CDesignCodeDoc::DoSave(const std::string& path, bool replace) {
    return SaveDocumentAs(path, GetTitle(), CDefaultProvider::GetDesignCodeFileFolder(), replace, false);
}

void CDesignCodeDoc::OnDataChanged() {
    if (tree_ && tree_->GetTree()) DocWindow().RefreshTree(tree_.get());
}

void CDesignCodeDoc::CopyFrom(CDruxDoc* other) {
    if (auto* source = dynamic_cast<CDesignCodeDoc*>(other)) *this = *source;
}

CDruxDoc* CDesignCodeDoc::Clone() {
    try {
        return new CDesignCodeDoc(*this);
    } catch (const std::exception&) {
        return nullptr;
    }
}

CDesignCodeDataItemList* CDesignCodeDoc::GetDesignCodeItemList() const {
    return dynamic_cast<CDesignCodeDataItemList*>(list_.get());
}

void CDesignCodeDoc::RefreshInputTree() { defdoc::Shell().RefreshInputTree(); }

bool CDesignCodeDoc::LoadCodeFile(const std::string& path) {
    if (EqualsNoCase(path, LoadStr(kStrSavedDefaults))) {
        const int kind = defdoc::Shell().GetCurrentDocType();
        if (CDruxDoc* current = kind < 0 ? nullptr : DocHost().GetCurrentDoc(kind)) LoadFromFrameDoc(current);
        SetModifiedFlag(false);
        return true;
    }
    return LoadFile(path);
}

void CDesignCodeDoc::LoadFromFrameDoc(CDruxDoc* source) {
    if (source) LoadItemsFrom(*source);
}
