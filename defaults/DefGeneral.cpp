#include "defaults/DefGeneral.h"

#include "platform/Archive.h"

namespace {

constexpr short kLastDesignCode = 40;

}  // namespace

DefGeneral::DefGeneral(CGridDataItemList* owner) : CGridDataItem(owner) { id = 17; }

DefGeneral::DefGeneral() { id = 17; }

CGridDataItem* DefGeneral::Clone(CGridDataItemList* owner) const {
    auto* copy = new DefGeneral(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void DefGeneral::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << designCode << strengthBasis;
        return;
    }
    short code = 0, basis = 0;
    ar >> code >> basis;
    if (code < 0 || code > kLastDesignCode || basis < 0 || basis > 1) ar.Fail(ArchiveException::badIndex);
    designCode = code;
    strengthBasis = basis;
}
