#include "input/prestress/TendonFrameGeometry.h"

#include <cstdlib>

#include "document/GridDataItemList.h"
#include "foundation/ExactCast.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"

namespace tendongeom {

namespace {

InSpansDataSet* SpansOf(CGridDataItemList* owner) {
    return owner ? ExactCast<InSpansDataSet>(owner->GetItem(1, 0)) : nullptr;
}

InGeneralDataSet* GeneralOf(CGridDataItemList* owner) {
    return owner ? ExactCast<InGeneralDataSet>(owner->GetItem(0, 0)) : nullptr;
}

}  // namespace

SpanCounts GetSpanCounts(CGridDataItemList* owner) {
    SpanCounts counts;
    if (InSpansDataSet* spans = SpansOf(owner)) {
        counts.numOfSpans = spans->numOfSpans;
        counts.leftCantilever = spans->leftCantilever;
        counts.rightCantilever = spans->rightCantilever;
    }
    return counts;
}

const InSpansDataSet* GetSpans(CGridDataItemList* owner) { return SpansOf(owner); }

float GetSpanStart(CGridDataItemList* owner, int span) {
    InSpansDataSet* spans = SpansOf(owner);
    return spans ? spans->GetRowStart(span) : 0.0f;
}

float GetSpanLength(CGridDataItemList* owner, int span) {
    InSpansDataSet* spans = SpansOf(owner);
    return spans ? spans->GetSpanLength(span) : 0.0f;
}

float GetSlabDepth(CGridDataItemList* owner, int span) {
    InSpansDataSet* spans = SpansOf(owner);
    return spans ? spans->slabDepth.Get(span) : 0.0f;
}

float GetBeamDepth(CGridDataItemList* owner, int span) {
    auto* beams = owner ? ExactCast<InBeamsDataSet>(owner->GetItem(3, 0)) : nullptr;
    return beams ? beams->beamDepth.Get(span) : 0.0f;
}

short GetStripSetting(CGridDataItemList* owner) {
    InGeneralDataSet* general = GeneralOf(owner);
    return general ? general->numOfStrips : 1;
}

int GetStripCount(CGridDataItemList* owner) {
    const int strips = std::abs(static_cast<int>(GetStripSetting(owner)));
    return strips < 1 ? 1 : strips;
}

short GetStripWidthCode(CGridDataItemList* owner) {
    InGeneralDataSet* general = GeneralOf(owner);
    return general ? general->stripWidthType : 0;
}

}  // namespace tendongeom
