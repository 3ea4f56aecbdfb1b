#include "design/OutPunchShear.h"

#include <utility>

#include "document/DruxDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Archive.h"

namespace {

// Files below this version hold a narrower table of report values.
constexpr int kFullTableVersion = 6202;

}  // namespace

OutPunchShear::OutPunchShear(CDruxDoc* doc) : SectionData(doc) { captionId = 33359; }  // "Shear Design"

void OutPunchShear::ResetResults() { calculated = 0; }

bool OutPunchShear::CoversSupports(int supportCount) const {
    const int n = supportCount + 1;
    return supportCount >= 1 && tableValues.GetNumDims() == 3 && tableValues.GetExtent(0) >= 3 &&
           tableValues.GetExtent(1) >= kQuantities && tableValues.GetExtent(2) >= n &&
           shearReinforcement.GetExtent(0) >= 3 && shearReinforcement.GetExtent(1) >= n &&
           resultText.GetExtent(0) >= 3 && resultText.GetExtent(1) >= n && momentTransferText.GetExtent(0) >= n &&
           sideBeamText.GetExtent(0) >= n;
}

void OutPunchShear::SizeResults(int supportCount) {
    const int n = supportCount + 1;
    shearReinforcement.Create(0.0f, 3, n);
    momentTransferText.Create(CStr(), n);
    resultText.Create(CStr(), 3, n);
    tableValues.Create(0.0f, 3, kQuantities, n);
    sideBeamText.Create(CStr(), n);
}

void OutPunchShear::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        shearReinforcement.Serialize(ar);
        momentTransferText.Serialize(ar);
        resultText.Serialize(ar);
        tableValues.Serialize(ar);
        sideBeamText.Serialize(ar);
        SerializeBase(ar);
        return;
    }
    CDruxDoc* doc = ar.GetDocument() ? ar.GetDocument() : document;
    const int version = doc ? doc->GetFileVersion() : -1;
    // The first form of the record (one float array of one dimension, then
    // the flag), written before the check's own arrays: read in that form so
    // that the records after it are found; it holds no report values, so the
    // item is left not calculated. Its first array is told from the table
    // of shear reinforcement (two dimensions) by its dimension count.
    if (ar.BytesLeft() >= 4 && ar.Ahead().ReadInt32() == 1) {
        MultiDimArray<float> firstForm{0.0f, 0};
        firstForm.Serialize(ar);
        SerializeBase(ar);
        calculated = 0;
        LoadDesignSettings();
        return;
    }
    // Read into copies: a damaged record leaves the item as it was.
    MultiDimArray<float> reinforcement{0.0f, 1, 1};
    MultiDimArray<CStr> transfer{CStr(), 1};
    MultiDimArray<CStr> results{CStr(), 1, 1};
    MultiDimArray<float> values{0.0f, 0, 0, 0};
    MultiDimArray<CStr> sideBeam{CStr(), 1};
    reinforcement.Serialize(ar);
    transfer.Serialize(ar);
    results.Serialize(ar);
    values.Serialize(ar);
    if (version >= 0 && version < kFullTableVersion) {
        // The older table widened to every quantity and support; what was
        // read keeps its indices.
        const auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
        const int n = spans ? spans->numOfSpans + 2 : 1;
        values.Resize(3, kQuantities, n);
    }
    sideBeam.Serialize(ar);
    SerializeBase(ar);
    shearReinforcement = std::move(reinforcement);
    momentTransferText = std::move(transfer);
    resultText = std::move(results);
    tableValues = std::move(values);
    sideBeamText = std::move(sideBeam);
    LoadDesignSettings();
}
