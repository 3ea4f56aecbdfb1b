/*
 * Sets up the reinforcement data set of a frame and answers the basic questions about it: strip
 * count, layer end locations, frame extent and row labels. The constructors all end in the one
 * taking an item list, which fills the shared grid tables and then sizes this object's own arrays.
 * Geometry is not stored here: each query looks up the general or spans data set through
 * `itemList`, so results follow the frame's current data. Without those data sets the queries fall
 * back to one strip, location 0 and column 1. Layer storage starts with no usable layer and has to
 * be grown before layers are written.
 */
#include "input/reinforcement/InReinfDataSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "foundation/UnitContext.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"

namespace reinf_dataset {

// Grid ids of the data set.
constexpr int kGeneralGrid = 12;
constexpr int kRulesGrid = 123;

// Corner picture and title of each layer grid, in the order they are declared.
struct ReinfGridPicture {
    // The title id also fixes the column titles: the constructor uses titleId + 1 for them, so
    // grid 118 takes 14200 for its corner and 14201 for its columns.
    int gridId, bitmapId, titleId;
};
constexpr ReinfGridPicture kReinfPictures[] = {
    {119, 256, 14230}, {118, 255, 14200}, {121, 257, 14271}, {122, 258, 14295}, {120, 258, 14250}, {611, 531, 33955},
};

constexpr int kListBarMesh = 21831;
constexpr int kListPlacedAt = 33024;
constexpr int kListPlaceholder = 21375;

}  // namespace reinf_dataset

// ---------------------------------------------------------------- small functions

int GridIdOfKind(int kind) {
    switch (kind) {
    case 0: return 118;
    case 1: return 119;
    case 2: return 120;
    case 3: return 121;
    case 4: return 122;
    case 5: return 611;
    default: return 0;
    }
}

namespace reinf_dataset {

// The display step of the unit system in use, in mm; 0 when the system has
// none (a user-defined format).
double ReinfDisplayStepMm() {
    switch (Units().GetUnitFormatId()) {
    case 0: return 50.0;   // SI: 50 mm
    case 1: return 50.0;   // metric: 5 cm
    case 2: return 25.4;   // imperial: 1 in
    default: return 0.0;
    }
}

// Works in whole steps. With a 50 mm step, 120 mm is 2.4 steps and becomes 100 down or 150 up.
// Down means toward minus infinity, not toward zero, so -120 becomes -150 down and -100 up.
// Infinite and NaN lengths are left as they are.
void ReinfRoundToStep(float& length, bool up) {
    const double step = ReinfDisplayStepMm();
    if (step <= 0.0 || !std::isfinite(length)) return;
    const double q = static_cast<double>(length) / step;
    // A length already on a step (within float noise) stays on it.
    const double nearest = std::round(q);
    double n;
    // Three 1 in steps, 76.2 mm, are held in a float as about 76.199997, or 2.9999999 steps; a
    // plain floor would drop a whole inch to 50.8.
    if (std::fabs(q - nearest) < 1e-6)
        n = nearest;
    else
        n = up ? std::ceil(q) : std::floor(q);
    length = static_cast<float>(n * step);
}

}  // namespace reinf_dataset

void RoundDownToDisplayStep(float& length) { reinf_dataset::ReinfRoundToStep(length, false); }
void RoundUpToDisplayStep(float& length) { reinf_dataset::ReinfRoundToStep(length, true); }

// With start 1000 and limit 3000, x = 1500 gives 500. The result is 0 at or before the start and
// from 0.01 past the limit; that margin lets an x at the limit still count despite float error.
float LengthPastStart(float x, float limit, float start) {
    return (start < x && x < limit + 0.01f) ? x - start : 0.0f;
}

// Uses the same window as LengthPastStart but measures to the limit: 1500 for the numbers there.
// At x equal to the start it gives 0, not the full length, because the start itself is excluded.
float LengthToEnd(float x, float limit, float start) {
    return (start < x && x < limit + 0.01f) ? limit - x : 0.0f;
}

// ---------------------------------------------------------------- construction

InReinfDataSet::InReinfDataSet() : InReinfDataSet(static_cast<CGridDataItemList*>(nullptr)) {}

// The settings are not read here; applying them is a separate step through ApplyNewFrameSettings.
InReinfDataSet::InReinfDataSet(const NewFrameSettings&, FrameDataSets* owner)
    : InReinfDataSet(static_cast<CGridDataItemList*>(owner)) {}

InReinfDataSet::InReinfDataSet(CGridDataItemList* owner) : FrameItemDataSet(owner) {
    using namespace reinf_dataset;
    id = 12;
    // Every one of them has the same grid set-up: the tables are made once.
    static SharedTables made;
    // The tables are shared by every instance, so nothing that depends on one frame, such as its
    // strip count, belongs in this block.
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kGeneralGrid, 2, 1);
        for (const ReinfGridPicture& p : kReinfPictures) SetGridBitmap(p.gridId, p.bitmapId, p.titleId);
        SetRowTitles(kRulesGrid, 0, 13930, 2);
        SetRowTitles(kGeneralGrid, 0, 13922, 2);
        SetColumnTitles(kRulesGrid, 0, 13384, 1);
        SetColumnTitles(kGeneralGrid, 0, 13375, 0);
        // Column titles of the layer grids follow their corner titles.
        for (const ReinfGridPicture& p : kReinfPictures) SetColumnTitles(p.gridId, 0, p.titleId + 1, 1);
        for (const ReinfGridPicture& p : kReinfPictures) SetChoiceList(p.gridId, 0, 0, std::string(), false, 1, 0, 0, 0, 0);
        for (int grid : {119, 118}) {
            SetChoiceListById(grid, 2, 1, kListBarMesh, false, 1, 0, 0, 0, 0);
            SetChoiceListById(grid, 2, 10, kListPlaceholder, false, 1, 0, 0, 0, 0);
            SetChoiceListById(grid, 2, 16, kListPlacedAt, false, 1, 0, 0, 0, 0);
        }
        // The user-defined grids carry their lists in fields 14 and 17, where the design-zone
        // grids above use 10 and 16.
        for (int grid : {121, 122, 120}) {
            SetChoiceListById(grid, 2, 1, kListBarMesh, false, 1, 0, 0, 0, 0);
            SetChoiceListById(grid, 2, 14, kListPlaceholder, false, 1, 0, 0, 0, 0);
            SetChoiceListById(grid, 2, 17, kListPlaceholder, false, 1, 0, 0, 0, 0);
        }
        SetChoiceListById(611, 2, 1, kListPlaceholder, false, 1, 0, 0, 0, 0);
        SetChoiceListById(611, 2, 8, kListPlaceholder, false, 1, 0, 0, 0, 0);
        SetChoiceListById(kGeneralGrid, 2, 1, kListPlaceholder, false, 1, 0, 0, 0, 0);
        SetChoiceListById(kGeneralGrid, 2, 2, kListPlaceholder, false, 1, 0, 0, 0, 0);
    });

    // Stays 0 until the arrays exist, marking the object as being rebuilt silently.
    interactive = 0;
    currentStrip = 0;
    // Reads the owner's general data through `itemList`; without an owner this is 1.
    const int n = GetStripCount();
    // Strips count from 1 and strip 0 is held too, hence n + 1: two strips need extent 3.
    layerCounts.Create(0, n + 1, kKindCount);
    // A third extent of 1 holds only the unused layer 0. EnsureLayerCapacity must run before layer
    // 1 is touched.
    layers.Create(ReinfLayer(), n + 1, kKindCount, 1);
    generalReinf.Create(GeneralReinfRecord(), kGeneralRows);
    arrangementRules.Create(BarArrangementRecord(), kArrangementRows);
    rowLabels.Create(CStr(), 0);
    deckSheetProperties.Create(0.0f, 1, 8);
    interactive = 1;
    clipboardStrip = -1;
    clipboardKind = kNoKind;
    clipboardLayers.Create(ReinfLayer(), 1);
    hasLayersAfterPreExisting = 0;
    spareShortA = spareShortB = 0;
    spareInt1 = spareInt2 = 0;
    std::fill(spareInts, spareInts + 8, 0);
    std::fill(spareShorts, spareShorts + 8, short(0));
}

// Copies member by member without running the set-up constructor, so the layers, current strip and
// clipboard state carry over. A null owner leaves the copy on this object's list. The caller
// receives a newly allocated object.
CGridDataItem* InReinfDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InReinfDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

// ---------------------------------------------------------------- frame queries

namespace reinf_dataset {

// Gives null for a missing list, and also when the item at (0, 0) is of another type, so callers
// test one result.
InGeneralDataSet* ReinfGeneralOf(CGridDataItemList* list) {
    return list ? dynamic_cast<InGeneralDataSet*>(list->GetItem(0, 0)) : nullptr;
}

InSpansDataSet* ReinfSpansOf(CGridDataItemList* list) {
    return list ? dynamic_cast<InSpansDataSet*>(list->GetItem(1, 0)) : nullptr;
}

}  // namespace reinf_dataset

int InReinfDataSet::GetStripCount() const {
    const InGeneralDataSet* general = reinf_dataset::ReinfGeneralOf(itemList);
    if (!general) return 1;
    // The stored count may be negative, so its sign is dropped: -2 gives 2. Zero is raised to 1,
    // so loops over strips 1 to the count run at least once.
    const int n = std::abs(static_cast<int>(general->numOfStrips));
    return n < 1 ? 1 : n;
}

const InSpansDataSet* InReinfDataSet::FrameSpans() const { return reinf_dataset::ReinfSpansOf(itemList); }

float InReinfDataSet::GetColumnLocation(int column) const { return ColumnLocation(FrameSpans(), column); }

float InReinfDataSet::ColumnLocation(const InSpansDataSet* spans, int column) {
    return spans ? spans->spanPosition.Get(column, 1) : 0.0f;
}

float InReinfDataSet::GetLeftEndLocation(int strip, int kind, int layer) const {
    return GetLeftEndLocation(FrameSpans(), strip, kind, layer);
}

float InReinfDataSet::GetRightEndLocation(int strip, int kind, int layer) const {
    return GetRightEndLocation(FrameSpans(), strip, kind, layer);
}

// The distance is signed: a reference column at 6000 and a distance of -1500 put the end at 4500.
// Without spans the distance alone is returned.
float InReinfDataSet::GetLeftEndLocation(const InSpansDataSet* spans, int strip, int kind, int layer) const {
    const ReinfLayer& l = Layer(strip, kind, layer);
    return ColumnLocation(spans, l.leftRefColumn) + l.leftDistance;
}

float InReinfDataSet::GetRightEndLocation(const InSpansDataSet* spans, int strip, int kind, int layer) const {
    const ReinfLayer& l = Layer(strip, kind, layer);
    return ColumnLocation(spans, l.rightRefColumn) + l.rightDistance;
}

float InReinfDataSet::GetFrameStart() const {
    const InSpansDataSet* spans = reinf_dataset::ReinfSpansOf(itemList);
    return spans ? spans->spanPosition.Get(0, 1) : 0.0f;
}

float InReinfDataSet::GetFrameEnd() const {
    const InSpansDataSet* spans = reinf_dataset::ReinfSpansOf(itemList);
    // Reads index 2 of the entry, not the index 1 that column locations use.
    return spans ? spans->spanPosition.Get(spans->numOfSupports, 2) : 0.0f;
}

int InReinfDataSet::GetFirstColumn() const {
    const InSpansDataSet* spans = reinf_dataset::ReinfSpansOf(itemList);
    // A left cantilever flag of 1 makes column 0 the first; without one it is column 1.
    return spans ? 1 - spans->leftCantilever : 1;
}

int InReinfDataSet::GetLastColumn() const {
    const InSpansDataSet* spans = reinf_dataset::ReinfSpansOf(itemList);
    // Four supports with a right cantilever flag of 1 give column 5.
    return spans ? spans->numOfSupports + spans->rightCantilever : 1;
}

// Takes kind before strip, while the end location methods take strip first; a swapped call would
// still compile. The result is negative if the right end lies left of the left end.
float InReinfDataSet::GetLayerLength(short kind, short strip, short layer) const {
    return GetRightEndLocation(strip, kind, layer) - GetLeftEndLocation(strip, kind, layer);
}

void InReinfDataSet::EnsureLayerCapacity(int n) {
    // Only ever grows. The extent is common to all strips and kinds, so it must suit the longest
    // list: 3 layers need extent 4, as layer 0 takes a place.
    if (layers.GetExtent(2) >= n + 1) return;
    layers.Resize(layers.GetExtent(0), layers.GetExtent(1), n + 1);
}

void InReinfDataSet::RebuildRowLabels() {
    int m = 0;
    const int strips = GetStripCount();
    for (int s = 1; s <= strips; ++s)
        for (int k = 0; k < kKindCount; ++k) m = std::max(m, static_cast<int>(layerCounts.Get(s, k)));
    // Label 0 stays empty so that labels share the layers' numbering: a largest count of 5 gives
    // extent 6 and labels "1" to "5".
    rowLabels.Create(CStr(), m + 1);
    for (int i = 1; i <= m; ++i) rowLabels.At(i) = CStr(std::to_string(i).c_str());
}

bool InReinfDataSet::HasMetalDecking() const {
    const int strips = GetStripCount();
    // Starts at strip 1, so decks counted under the held strip 0 would not be noticed.
    for (int s = 1; s <= strips; ++s)
        if (layerCounts.Get(s, 5) > 0) return true;
    return false;
}
