// The reinforcement of a new frame and the design-code defaults of the
// arrangement rules and shear legs.
#include "input/reinforcement/InReinfDataSet.h"

#include "defaults/decking/DefMetalDecking.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"

namespace reinf_newframe {

constexpr int kReinfLimitItem = 19;
constexpr int kReinfArrangementItem = 20;

// Gives null for a missing list and for an item of another class; the callers then go on with
// defaults of their own.
InGeneralDataSet* NewFrameGeneral(CGridDataItemList* list) {
    return list ? dynamic_cast<InGeneralDataSet*>(list->GetItem(0, 0)) : nullptr;
}

// A float or flag cell of a design-code table; false when there is none.
bool CodeFloat(CGridDataItemList* list, int item, int field, int record, float& out) {
    // On any failure out is left alone, so a rule keeps the value it had when the table or the
    // cell is absent or the cell is not a float.
    CGridDataItem* table = list ? list->GetItem(item, 0) : nullptr;
    CellValueRef ref;
    if (!table || !table->GetCellValuePointer(ref, field, record, item, 0, nullptr)) return false;
    if (float* f = ref.AsFloat()) {
        out = *f;
        return true;
    }
    return false;
}

bool CodeFlag(CGridDataItemList* list, int item, int field, int record, char& out) {
    CGridDataItem* table = list ? list->GetItem(item, 0) : nullptr;
    CellValueRef ref;
    if (!table || !table->GetCellValuePointer(ref, field, record, item, 0, nullptr)) return false;
    // The flag may be stored as a short or a char. Anything other than 'Y' becomes 'N', so the
    // rules only receive these two letters.
    if (short* s = ref.AsShort()) out = static_cast<char>(*s) == 'Y' ? 'Y' : 'N';
    else if (char* c = ref.AsChar()) out = *c == 'Y' ? 'Y' : 'N';
    else return false;
    return true;
}

}  // namespace reinf_newframe

void InReinfDataSet::ApplyCodeBarSpacing() {
    using namespace reinf_newframe;
    const InGeneralDataSet* general = NewFrameGeneral(itemList);
    // Record of the first rule. Row j adds to it, so the second rule reads record 5 when the
    // member type is non-zero and record 2 otherwise, also when there is no general data set.
    const int base = general && general->memberType != 0 ? 4 : 1;
    auto highlight = [this](int row, int field) {
        // Cells are coloured only in interactive use, and only where the table supplied a value.
        if (interactive && itemList) itemList->HighlightCells(123, row, field, row, field, geomdata::kChangeColour, 0, 0, 0, true);
    };
    for (int j = 0; j < kArrangementRows; ++j) {
        BarArrangementRecord& rule = arrangementRules.At(j);
        const int r = base + j;
        if (CodeFloat(itemList, kReinfLimitItem, 2, r, rule.maxBarSpacing)) highlight(j, 0);
        if (CodeFloat(itemList, kReinfLimitItem, 3, r, rule.minBarSpacing)) highlight(j, 1);
        if (CodeFlag(itemList, kReinfLimitItem, 4, r, rule.infillBars)) highlight(j, 5);
        if (CodeFlag(itemList, kReinfLimitItem, 5, r, rule.staggerBars)) highlight(j, 6);
    }
}

void InReinfDataSet::ApplyCodeMinimumReinforcement() {
    using namespace reinf_newframe;
    const InGeneralDataSet* general = NewFrameGeneral(itemList);
    // A non-zero member type moves the record by 4, and earthquakeDesign is added on top: with
    // both set, the latter to 1, the record is 4 + 1 + 1 = 6. Without general data it is 1.
    const int r = (general && general->memberType != 0 ? 4 : 0) + 1 + (general ? general->earthquakeDesign : 0);
    auto highlight = [this](int row, int field) {
        if (interactive && itemList) itemList->HighlightCells(123, row, field, row, field, geomdata::kChangeColour, 0, 0, 0, true);
    };
    // One record serves both rules: field 0 goes to the first, fields 1 to 3 to the second.
    if (CodeFloat(itemList, kReinfArrangementItem, 0, r, arrangementRules.At(0).minContinuous)) highlight(0, 2);
    if (CodeFloat(itemList, kReinfArrangementItem, 1, r, arrangementRules.At(1).minContinuous)) highlight(1, 2);
    if (CodeFloat(itemList, kReinfArrangementItem, 2, r, arrangementRules.At(1).minIntoEndSupport)) highlight(1, 3);
    if (CodeFloat(itemList, kReinfArrangementItem, 3, r, arrangementRules.At(1).minIntoInternalSupport)) highlight(1, 4);
}

void InReinfDataSet::ApplyDefaultShearLegs() {
    const InGeneralDataSet* general = reinf_newframe::NewFrameGeneral(itemList);
    auto legs = [this](int i) -> short& { return generalReinf.At(i).numberOfLegs; };
    auto size = [this](int i) { return generalReinf.Get(i).barSize; };
    legs(2) = 2;
    // Rows with the same bar size are told apart by their legs. With one size in rows 2, 3 and 4
    // they get 2, 4 and 6 legs; if only rows 2 and 4 agree, they get 2, 2 and 4. Row 3 has to be
    // set before row 4, which may build on it, and is compared first so that three equal sizes
    // keep rising.
    legs(3) = size(3) == size(2) ? legs(2) + 2 : legs(2);
    if (size(4) == size(3))
        legs(4) = legs(3) + 2;
    else if (size(4) == size(2))
        legs(4) = legs(2) + 2;
    else
        legs(4) = legs(2);
    // Without general data the code index is 0, which gives row 5 a single leg.
    const int code = general ? general->designCodeIdx : 0;
    legs(5) = (code == 0 || code == 9 || code == 11 || code == 12) ? 1 : 2;
    if (interactive && itemList)
        for (int row = 2; row <= 5; ++row) itemList->HighlightCells(12, row, 2, row, 2, geomdata::kChangeColour, 0, 0, 0, true);
}

void InReinfDataSet::ApplyNewFrameSettings(const NewFrameSettings* settings) {
    // Turned off so that the steps below fill in defaults without colouring cells as changed; it
    // is set to 1 again before the final update.
    interactive = 0;
    LoadArrangementBarSizes();
    ApplyDefaultShearLegs();
    ApplyCodeBarSpacing();
    ApplyCodeMinimumReinforcement();
    // Decking is added only when it is wanted and supplier, sheet and thickness are all chosen; -1
    // in one of them skips it, as does a null settings pointer.
    if (settings && settings->metalDecking && settings->deckingSupplier > -1 && settings->deckingSheetType > -1 &&
        settings->deckingThickness > -1) {
        // The supplier is made active first because the layers' sheet and thickness rows refer to
        // the selected supplier.
        if (auto* decking = itemList ? dynamic_cast<DefMetalDecking*>(itemList->GetItem(30, 0)) : nullptr)
            decking->SetActiveSupplier(settings->deckingSupplier, false);
        AddMetalDeckingToAllSpans(-1, settings->deckingSheetType, settings->deckingThickness);
    }
    interactive = 1;
    Update();
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
}

void InReinfDataSet::CreateDefaultZones(int strip) {
    const InGeneralDataSet* general = reinf_newframe::NewFrameGeneral(itemList);
    const InSpansDataSet* spans = itemList ? dynamic_cast<InSpansDataSet*>(itemList->GetItem(1, 0)) : nullptr;
    const int strips = GetStripCount();
    // Strip 0 stands for all strips, 1 to the strip count; any other number handles that strip
    // alone.
    const int first = strip == 0 ? 1 : strip, last = strip == 0 ? strips : strip;
    const int n = spans ? spans->numOfSpans : 0;
    for (int s = first; s <= last; ++s) {
        if (s < 1 || s >= layerCounts.GetExtent(0)) continue;
        for (short k = 0; k <= 1; ++k) {
            // Only an empty kind gets a zone, so calling this again leaves existing zones alone.
            if (layerCounts.Get(s, k) != 0) continue;
            layerCounts.At(s, k) = 1;
            if (2 >= layers.GetExtent(2)) layers.Resize(layers.GetExtent(0), layers.GetExtent(1), 2);
            const BarArrangementRecord& rule = arrangementRules.Get(k);
            ReinfLayer& z = layers.At(s, k, 1);
            // Clears what an earlier layer may have left in this slot before the fields are
            // filled.
            z = ReinfLayer();
            z.steelType = rule.defaultSteelType;
            // The zone's steelType is a general row number. Its material comes from that row, its
            // sizes and areas from the rule.
            const GeneralReinfRecord& row = generalReinf.Get(z.steelType);
            z.materialIndex = static_cast<uint16_t>(row.materialIndex);
            z.materialRow = row.materialRow;
            z.barSize = rule.defaultBarSize;
            z.barValue = rule.defaultBarValue;
            z.maxBarSize = rule.defaultMaxBarSize;
            z.maxBarValue = rule.defaultMaxBarValue;
            z.minBarSize = rule.defaultMinBarSize;
            z.minBarValue = rule.defaultMinBarValue;
            const float cover = general ? (k == 0 ? general->topCover : general->bottomCover) : 0.0f;
            z.leftCover = z.rightCover = cover;
            // A cover the general data gives is at least the diameter of
            // the zone's default bar (AS 3600-2018 cl. 4.10.3.1), so that the
            // zone fits the section its check holds it against; without a
            // cover the check reports the zone.
            const float diameter = GetLayerBarDiameter(static_cast<short>(s), k, 1);
            // A cover of 10 with a 12 diameter bar becomes 12, a cover of 25 stays, and a cover of
            // 0 remains 0.
            if (cover > 0.0f && diameter > cover) z.leftCover = z.rightCover = diameter;
            z.leftRefColumn = 1;
            // The zone runs past the outer columns by the lengths stored before the first and
            // after the last span. With 3 spans, spanLength 1.5 at index 0 and 2 at index 4, it
            // goes from 1.5 left of column 1 to 2 right of column 4. Without span data both ends
            // lie at column 1 with distance 0.
            z.leftDistance = spans ? -spans->spanLength.Get(0) : 0.0f;
            z.leftStagger = 0;
            z.rightRefColumn = static_cast<short>(n + 1);
            z.rightDistance = spans ? spans->spanLength.Get(n + 1) : 0.0f;
            z.rightStagger = 0;
            z.leftDevTension = z.leftDevCompression = z.rightDevTension = z.rightDevCompression = 100.0f;
            z.placementType = 4;
            z.kind = k;
            const short ss = static_cast<short>(s);
            // These helpers take the zone's indexes rather than the zone, so they are called after
            // its ends and covers have been set.
            z.leftEndRatio = GetEndRatio(k, ss, 1, 1);
            z.leftStaggerRatio = GetStaggerRatio(k, ss, 1, 1);
            z.rightEndRatio = GetEndRatio(k, ss, 1, 2);
            z.rightStaggerRatio = GetStaggerRatio(k, ss, 1, 2);
            z.leftEffectiveCover = GetEffectiveCover(k, ss, 1, 0);
            z.leftBarLevel = GetBarLevel(k, ss, 1, 0);
            z.rightEffectiveCover = GetEffectiveCover(k, ss, 1, 1);
            z.rightBarLevel = GetBarLevel(k, ss, 1, 1);
            ReinfLayer& w = layers.At(s, k, 1);  // the calls above may have grown the array
            // The previous columns start equal to the current ones, so a new zone shows no change
            // of its reference columns.
            w.prevLeftRefColumn = w.leftRefColumn;
            w.prevRightRefColumn = w.rightRefColumn;
            w.numberOfBars = 0;
            w.barSpacing = 0;
            w.minSteelPercent = 0;
            w.minReinfPlacedAt = 0;
        }
    }
    Update();
}

