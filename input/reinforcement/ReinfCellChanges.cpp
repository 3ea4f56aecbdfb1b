// Validation of edited cells and the data set's reactions to an edit.
#include "input/reinforcement/InReinfDataSet.h"

#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"

namespace reinf_cells {

// The checks below allow for this length at either end, so exactly 100 passes; ends at 500 and 580
// leave 80 and are refused.
constexpr float kReinfMinZoneLength = 100.0f;  // mm between the ends of a layer

}  // namespace reinf_cells

// No new value is passed in: the stored record is judged, so the edit must already be in the table
// when this runs. The grid id picks the table and layer kind, the field picks the test, and an
// unknown grid id is refused.
bool InReinfDataSet::IsCellValueValid(int field, int record, int gridId, int, DocView*) {
    using reinf_cells::kReinfMinZoneLength;
    if (gridId == 12) {
        if (field == 2) return generalReinf.Get(record).numberOfLegs > 0;
        return field == 0 || field == 1;
    }
    if (gridId == 123) {
        const BarArrangementRecord& r = arrangementRules.Get(record);
        switch (field) {
        case 2: return r.minContinuous <= 1.0f;
        case 3: return r.minIntoEndSupport <= 1.0f;
        case 4: return r.minIntoInternalSupport <= 1.0f;
        case 0: case 1: case 5: case 6: return true;
        default: return false;
        }
    }
    // Kinds index the second dimension of layers: 0 and 1 are design zones, 2 to 4 user-defined
    // bars and 5 metal decks.
    int kind = -1;
    switch (gridId) {
    case 118: kind = 0; break;
    case 119: kind = 1; break;
    case 120: kind = 2; break;
    case 121: kind = 3; break;
    case 122: kind = 4; break;
    case 611: kind = 5; break;
    default: return false;
    }
    // Strips and layers count from 1 in the layers table, while currentStrip and the grid record
    // count from 0.
    const int strip = currentStrip + 1;
    const int layer = record + 1;
    const ReinfLayer& l = layers.Get(strip, kind, layer);
    const float left = GetLeftEndLocation(strip, kind, layer);
    const float right = GetRightEndLocation(strip, kind, layer);
    const float length = right - left;
    const float start = GetFrameStart(), end = GetFrameEnd();
    // A column edit is tested for column order and range as well as for location, because a new
    // column moves the end even if its distance stays the same.
    auto leftColumnOk = [&] {
        return l.rightRefColumn >= l.leftRefColumn && l.leftRefColumn >= GetFirstColumn() && start <= left &&
               left <= right - kReinfMinZoneLength;
    };
    auto leftDistanceOk = [&] { return left <= right - kReinfMinZoneLength && start <= left; };
    auto rightColumnOk = [&] {
        return l.rightRefColumn >= l.leftRefColumn && l.rightRefColumn <= GetLastColumn() && right <= end &&
               right >= left + kReinfMinZoneLength;
    };
    auto rightDistanceOk = [&] { return right >= left + kReinfMinZoneLength && right <= end; };

    if (kind <= 1) {
        switch (field) {
        case 1: return leftColumnOk();
        case 2: return leftDistanceOk();
        // Either end may take up to 0.4 of the zone, so a zone 5000 long allows 2000 at both ends
        // and keeps at least 1000 between them.
        case 3: return l.leftStagger <= 0.4f * length;
        case 5: return rightColumnOk();
        case 6: return rightDistanceOk();
        case 7: return l.rightStagger <= 0.4f * length;
        case 15: case 16: return l.flangePercent < 100.0f;
        default: return field >= -1 && field <= 16;
        }
    }
    if (kind <= 4) {
        auto percentOk = [](float v) { return v >= 0.0f && v <= 100.0f; };
        switch (field) {
        // For a bar, a column edit is judged by the column numbers alone; the location and the
        // minimum length are tested with the distances in fields 2 and 8.
        case 1: return l.rightRefColumn >= l.leftRefColumn && l.leftRefColumn >= GetFirstColumn();
        case 2: return leftDistanceOk();
        // Both ends share one limit here: with a length of 1000, 600 at the left leaves at most
        // 390 for the right.
        case 3: return l.leftStagger >= 0.0f && l.leftStagger + l.rightStagger <= 0.99f * length;
        case 5: return percentOk(l.leftDevTension);
        case 6: return percentOk(l.leftDevCompression);
        case 11: return percentOk(l.rightDevTension);
        case 12: return percentOk(l.rightDevCompression);
        case 7: return l.rightRefColumn >= l.leftRefColumn && l.rightRefColumn <= GetLastColumn();
        case 8: return rightDistanceOk();
        case 9: return l.rightStagger >= 0.0f && l.leftStagger + l.rightStagger <= 0.99f * length;
        case 18: return l.flangePercent <= 100.0f;
        default: return field >= -1 && field <= 19;
        }
    }
    switch (field) {
    case 1: return leftColumnOk();
    case 2: return leftDistanceOk();
    case 3: return l.leftStagger >= 0.0f;
    case 4: return rightColumnOk();
    case 5: return rightDistanceOk();
    case 6: return l.rightStagger >= 0.0f;
    case 8: return l.numberOfBars <= 50;
    case 0: case 7: case 9: return true;
    default: return false;
    }
}

float InReinfDataSet::GetOwnArea(short strip, short kind, short layer) {
    // The area of the layer's own type and size (not of whichever general
    // row carries the number of its steel type).
    const float area = GetLayerBarArea(strip, kind, layer);
    // GetLayerBarArea gives -1 for a failed lookup; zero keeps that marker out of the stored
    // barValue.
    return area < 0.0f ? 0.0f : area;
}

// Without a document or an installed hook nothing happens. The hook gets true when no pre-existing
// layers are left.
void InReinfDataSet::RefreshPreExistingNodes() {
    CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr;
    if (doc && FrameDocHooks().disablePreExistingNodes)
        FrameDocHooks().disablePreExistingNodes(*doc, HasPreExistingLayers() == 0);
}

// Runs with the new value already stored and brings the fields that depend on it into line. Each
// grid has its own branch, and false means that the grid or field was not handled here.
bool InReinfDataSet::OnCellValueChanged(int field, int record, int flag, int gridId, int, DocView*) {
    if (gridId == 12) {
        GeneralReinfRecord& row = generalReinf.At(record);
        switch (field) {
        case 0:
            DecodeGeneralMaterial(record);
            RefitBarSizesAfterMaterialChange(static_cast<short>(record));
            Update();
            // New layers take their material from a general row by way of the arrangement rules,
            // so that grid is marked along with the five zone and bar grids.
            for (int id : {123, 118, 119, 120, 121, 122}) MarkForUpdate(id);
            return true;
        case 1: row.barValue = GetBarArea(record, row.barSize); return true;
        case 2: return true;
        default: return false;
        }
    }
    if (gridId == 123) return field >= 0 && field <= 6;
    if (gridId == 118 || gridId == 119) {
        const short kind = static_cast<short>(gridId - 118);
        const int result = OnDesignZoneCellChanged(field, record, kind, static_cast<short>(currentStrip + 1));
        if (field == 0) SetRowSizeLists(gridId, record);
        return result != 0;
    }
    const short strip = static_cast<short>(currentStrip + 1);
    const short layer = static_cast<short>(record + 1);
    if (gridId >= 120 && gridId <= 122) {
        const short kind = static_cast<short>(gridId - 118);
        ReinfLayer& l = layers.At(strip, kind, layer);
        // A new effective cover at one end (0 left, 1 right): store it with
        // the bar level it gives.
        const auto storeEndCover = [&](short end) {
            const float cover = GetEffectiveCover(kind, strip, layer, end);
            const float level = GetBarLevel(kind, strip, layer, end);
            // The row is fetched again after the two calls, so the writes do not rest on the
            // reference taken before them.
            ReinfLayer& m = layers.At(strip, kind, layer);
            (end == 0 ? m.leftEffectiveCover : m.rightEffectiveCover) = cover;
            (end == 0 ? m.leftBarLevel : m.rightBarLevel) = level;
        };
        const auto rereference = [&](short end) {
            if (end == 0) RereferenceLeftEnd(strip, kind, layer);
            else RereferenceRightEnd(strip, kind, layer);
        };
        // A new reference column at one end (0 left, 1 right): remember the
        // old one, re-reference the end, replace the layer's ends and refresh
        // its covers.
        const auto refColumnChanged = [&](short end) {
            if (end == 0) l.prevLeftRefColumn = l.leftRefColumn;
            else l.prevRightRefColumn = l.rightRefColumn;
            rereference(end);
            ReplaceLayerEnds(kind, strip, layer);
            RefreshLayerCovers(strip, kind, layer);
        };
        // A new distance at one end: record its ratio, re-reference the end
        // and refresh the covers.
        const auto distanceChanged = [&](short end) {
            (end == 0 ? l.leftEndRatio : l.rightEndRatio) = GetEndRatio(kind, strip, layer, end == 0 ? 1 : 2);
            rereference(end);
            RefreshLayerCovers(strip, kind, layer);
        };
        switch (field) {
        case 0: {
            // For bars materialIndex combines steel type and row, as MakeMaterialIndex packs them.
            // The branches and the refit below need the two parts, so the split comes first.
            SplitMaterialIndex(l.materialIndex, &l.steelType, &l.materialRow);
            ReinfLayer& m = layers.At(strip, kind, layer);
            // Quantities that do not apply to the new steel type are cleared so that old figures
            // do not reach later checks: type 2 loses stagger, mesh and flange data, type 1 loses
            // stagger, bar count and spacing, and the others lose mesh data.
            if (m.steelType == 2) {
                m.leftStagger = m.rightStagger = 0;
                m.meshWidth = 0;
                m.flangePercent = 0;
                m.meshFullWidth = 'N';
            } else if (m.steelType == 1) {
                m.leftStagger = m.rightStagger = 0;
                m.numberOfBars = 0;
                m.barSpacing = 0;
            } else {
                m.meshFullWidth = 'N';
                m.meshWidth = 0;
            }
            RefitLayerBarSizes(strip, kind, m.materialRow, m.steelType, layer, 1);
            MarkForUpdate(14);
            SetRowSizeLists(gridId, record);
            return true;
        }
        case 1: refColumnChanged(0); return true;
        case 2: distanceChanged(0); return true;
        case 3: l.leftStaggerRatio = GetStaggerRatio(kind, strip, layer, 1); return true;
        case 4: storeEndCover(0); return true;
        case 7: refColumnChanged(1); return true;
        case 8: distanceChanged(1); return true;
        case 9: l.rightStaggerRatio = GetStaggerRatio(kind, strip, layer, 2); return true;
        case 10: storeEndCover(1); return true;
        case 13: {
            const float area = GetOwnArea(strip, kind, layer);
            ReinfLayer& m = layers.At(strip, kind, layer);
            m.barValue = area;
            // A new size can call for more cover, so the minimum is enforced with the type, row
            // and size now in the layer.
            EnforceMinimumCovers(kind, strip, m.steelType, m.materialRow, m.barSize, layer);
            return true;
        }
        case 14:
            // Bar count and spacing exclude each other: entering 6 bars clears a spacing of 200,
            // and in field 15 a spacing above 0.001 clears the count. Entering zero leaves the
            // other value alone.
            if (l.numberOfBars > 0) {
                l.barSpacing = 0;
                MarkForUpdate(gridId);
            }
            return true;
        case 15:
            if (l.barSpacing > 0.001f) {
                l.numberOfBars = 0;
                MarkForUpdate(gridId);
            }
            return true;
        case 16:
            // Full width and a stated width exclude each other in the same way: 'Y' clears the
            // width, and in field 17 a width above 0.01 sets 'N'.
            if (l.meshFullWidth == 'Y') {
                l.meshWidth = 0;
                MarkForUpdate(gridId);
            }
            return true;
        case 17:
            if (l.meshWidth > 0.01f) {
                l.meshFullWidth = 'N';
                MarkForUpdate(gridId);
            }
            return true;
        case 19: RefreshPreExistingNodes(); return true;
        default: return field >= -1 && field <= 19;
        }
    }
    if (gridId == 611) {
        if (field < 0 || field > 9) return false;
        ReinfLayer& l = layers.At(strip, 5, layer);
        switch (field) {
        case 0: {
            // A deck's material index has no steel type packed into it, so it serves directly as
            // the row, without the split that bars need.
            l.materialRow = static_cast<short>(l.materialIndex);
            const float thickness = deckSheetProperties.Get(layer, 1);
            // The thickness on record for this deck is matched to the nearest one of the new
            // material, and the row found becomes the sheet size.
            const int row = FindNearestDeckThickness(l.materialIndex, thickness);
            layers.At(strip, 5, layer).barSize = static_cast<short>(row);
            RefreshDeckValues();
            MarkForUpdate(611);
            Update();
            break;
        }
        case 1: l.prevLeftRefColumn = l.leftRefColumn; l.leftEndRatio = GetEndRatio(5, strip, layer, 1); break;
        case 2: l.leftEndRatio = GetEndRatio(5, strip, layer, 1); break;
        case 4: l.prevRightRefColumn = l.rightRefColumn; l.rightEndRatio = GetEndRatio(5, strip, layer, 2); break;
        case 5: l.rightEndRatio = GetEndRatio(5, strip, layer, 2); break;
        case 7: RefreshDeckValues(); break;
        default: break;
        }
        if (field == 1 || field == 2) RereferenceLeftEnd(strip, 5, layer);
        // An edit of the right end re-references the right end.
        if (field == 4 || field == 5) RereferenceRightEnd(strip, 5, layer);
        // The depths belong to the deck's location, so they are updated after the edited end has
        // been re-referenced.
        if (field == 1 || field == 2 || field == 4 || field == 5) UpdateDeckDepths(strip, layer);
        // Fields 0 to 9 all arrive here, even those without a case above, so the voids are rebuilt
        // after any accepted deck edit.
        RebuildMetalDeckVoids(flag != 0, 1);
        return true;
    }
    return false;
}
