#include "output/OutputTreeDoc.h"

#include "platform/StringTable.h"

namespace {
constexpr int kStrOutputTreeName = 21728;  // "Output"
}

COutputTreeDoc::COutputTreeDoc(CDruxDoc* owner) : CTreeDoc(owner, kStrOutputTreeName) { InitTree(); }

CTreeDoc* COutputTreeDoc::Clone(CDruxDoc* owner) const {
    auto* copy = new COutputTreeDoc(*this);
    copy->owner_ = owner;
    return copy;
}

void COutputTreeDoc::InitTree() { CTreeDoc::InitTree(); }

void COutputTreeDoc::ResetReportItems() {}

void COutputTreeDoc::SetLoadCaseCount(int count) {}

void COutputTreeDoc::RebuildFlexuralDesignBranch(int stripSetting) {}

void COutputTreeDoc::DisablePrestressNodes(bool disable) {}

void COutputTreeDoc::DisablePreExistingNodes(bool disable) {}
