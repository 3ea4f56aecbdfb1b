#include "app/GenericDoc.h"

#include "platform/Archive.h"

void CGenericDoc::Serialize(Archive& ar) {
    if (ar.IsLoading()) {
        bytes_.resize(ar.BytesLeft());
        if (!bytes_.empty()) ar.ReadExact(bytes_.data(), bytes_.size());
    } else if (!bytes_.empty()) {
        ar.Write(bytes_.data(), bytes_.size());
    }
}

std::string CGenericDoc::GetFileExtension() const {
    switch (kind_) {
    case 229: return ".kpf";
    case 230: return ".kpx";
    case 231: return ".kpg";
    case 232: return ".kmc";
    case 259: return ".kdc";
    case 952: return ".kpo";
    default: return std::string();
    }
}

int CGenericDoc::GetDefaultItemId() {
    switch (kind_) {
    case 229: return 0;
    case 230: return 183;
    case 231: return 42;
    case 232: return 24;
    case 259: return 17;
    case 952: return 184;
    default: return 0;
    }
}

CDruxDoc* CGenericDoc::CreateFrame() { return new CGenericDoc(229); }
CDruxDoc* CGenericDoc::CreateCrossSection() { return new CGenericDoc(230); }
CDruxDoc* CGenericDoc::CreateGraphicInput() { return new CGenericDoc(231); }
CDruxDoc* CGenericDoc::CreateMaterials() { return new CGenericDoc(232); }
CDruxDoc* CGenericDoc::CreateDesignCode() { return new CGenericDoc(259); }
CDruxDoc* CGenericDoc::CreateColumn() { return new CGenericDoc(952); }
