#include "input/geometry/InBeamsDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Archive.h"

namespace {

constexpr int kMaxRows = 101;

}  // namespace

InBeamsDataSet::InBeamsDataSet() : beamWidthAtSlab(0.0f, 7), beamDepth(0.0f, 7) { id = 3; }

InBeamsDataSet::InBeamsDataSet(const NewFrameSettings& settings, FrameDataSets* owner) : InBeamsDataSet() {
    itemList = owner;
    beamWidthAtSlab.Resize(std::clamp<int>(settings.spanCount, 1, kMaxRows - 2) + 2);
    for (int r = 0; r < beamWidthAtSlab.GetExtent(0); ++r) beamWidthAtSlab.At(r) = settings.beamTopWidth;
    beamDepth.Resize(beamWidthAtSlab.GetExtent(0));
}

CGridDataItem* InBeamsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InBeamsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

int InBeamsDataSet::GetRecordAtX(float location, int currentRecord) {
    InSpansDataSet* spans = GetSpans();
    int row = GetSpanIndexAtX(location);
    if (!spans || row < 0) return -1;
    if (row == 0 && !spans->leftCantilever) row = 1;
    if (row == spans->GetLastRow() && !spans->rightCantilever) row = spans->numOfSpans;
    return row - (spans->leftCantilever ? 0 : 1);
}

void InBeamsDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        beamWidthAtSlab.Load(ar);
        return;
    }
    MultiDimArray<float> widths(0.0f, 0);
    widths.Load(ar);
    if (widths.GetExtent(0) < 3 || widths.GetExtent(0) > kMaxRows) ar.Fail(ArchiveException::badIndex);
    beamWidthAtSlab = widths;
}
