// The rules that keep the design zones of a face covering the frame when a
// cell of a zone grid (118 top, 119 bottom) changes.
#include "input/reinforcement/InReinfDataSet.h"

#include <cmath>

#include "document/GridDataItemList.h"
#include "input/geometry/GeometryCommon.h"

namespace reinf_zones {

constexpr double kReinfNear = 0.0001;

}  // namespace reinf_zones

void InReinfDataSet::HighlightLayerCell(short kind, short strip, short layer, int field) {
    if (!interactive || !itemList || !GridIdOfKind(kind)) return;
    itemList->HighlightCells(GridIdOfKind(kind), layer - 1, field, layer - 1, field, geomdata::kChangeColour, 0, 0,
                             strip - 1, true);
}

void InReinfDataSet::RefreshLayerPages() {
    MarkForUpdate(13);
    MarkForUpdate(14);
}

void InReinfDataSet::PlaceEndFromRatios(short kind, short strip, short layer, bool left, float* distance,
                                        float* stagger) {
    const ReinfLayer& l = Layer(strip, kind, layer);
    const short column = left ? l.leftRefColumn : l.rightRefColumn;
    const float fraction = left ? l.leftEndRatio : l.rightEndRatio;
    const float shortFraction = left ? l.leftStaggerRatio : l.rightStaggerRatio;
    *distance = left ? l.leftDistance : l.rightDistance;
    *stagger = left ? l.leftStagger : l.rightStagger;
    switch (l.placementType) {
    case 0:
        if (left)
            GetSpanPatternLeftEnd(kind, column, 0, fraction, shortFraction, l.steelType, distance, stagger);
        else
            GetSpanPatternRightEnd(kind, static_cast<short>(column - 1), 0, fraction, shortFraction, l.steelType,
                                   distance, stagger);
        break;
    case 1:
    case 3:
        if (left)
            GetSupportBarLeftEnd(kind, column, 0, fraction, shortFraction, l.steelType, distance, stagger);
        else
            GetSupportBarRightEnd(kind, column, 0, fraction, shortFraction, l.steelType, distance, stagger);
        break;
    case 2:
        if (left)
            GetLappedBarLeftEnd(kind, column, 0, fraction, shortFraction, l.steelType, distance, stagger);
        else
            GetLappedBarRightEnd(kind, column, 0, fraction, shortFraction, l.steelType, distance, stagger);
        break;
    default: break;
    }
}

int InReinfDataSet::OnDesignZoneCellChanged(int field, int record, short kind, short strip) {
    const short layer = static_cast<short>(record + 1);
    ReinfLayer& L = layers.At(strip, kind, layer);
    // A new effective cover at one end (0 left, 1 right): store it, then the
    // bar level it gives.
    const auto storeEndCover = [&](short end) {
        (end == 0 ? L.leftEffectiveCover : L.rightEffectiveCover) = GetEffectiveCover(kind, strip, layer, end);
        const float level = GetBarLevel(kind, strip, layer, end);
        ReinfLayer& m = layers.At(strip, kind, layer);
        (end == 0 ? m.leftBarLevel : m.rightBarLevel) = level;
    };
    switch (field) {
    case -1:
    case 15:
    case 16: return 1;
    case 0: {
        arrangementRules.At(kind).defaultSteelType = L.steelType;
        const GeneralReinfRecord& g = generalReinf.Get(L.steelType);
        L.materialIndex = static_cast<uint16_t>(g.materialIndex);
        L.materialRow = g.materialRow;
        const ReinfLayer source = L;
        const int n = layerCounts.Get(strip, kind);
        for (short i = 1; i <= n; ++i) {
            ReinfLayer& z = layers.At(strip, kind, i);
            z.steelType = source.steelType;
            z.materialRow = source.materialRow;
            z.materialIndex = source.materialIndex;
            if (z.steelType == 1) z.leftStagger = z.rightStagger = 0;
            RefitLayerBarSizes(strip, kind, z.materialRow, z.steelType, i, 0);
            RefreshLayerPages();
        }
        return 1;
    }
    case 1: return OnZoneLeftRefColumnChanged(kind, strip, layer);
    case 2: return OnZoneLeftDistanceChanged(kind, strip, layer);
    case 3: L.leftStaggerRatio = GetStaggerRatio(kind, strip, layer, 1); return 1;
    case 4: storeEndCover(0); return 1;
    case 5: return OnZoneRightRefColumnChanged(kind, strip, layer);
    case 6: return OnZoneRightDistanceChanged(kind, strip, layer);
    case 7: L.rightStaggerRatio = GetStaggerRatio(kind, strip, layer, 2); return 1;
    case 8: storeEndCover(1); return 1;
    case 9: L.maxBarValue = GetBarArea(L.steelType, L.maxBarSize); return 1;
    case 10: L.minBarValue = GetBarArea(L.steelType, L.minBarSize); return 1;
    case 11: L.barValue = GetBarArea(L.steelType, L.barSize); return 1;
    case 12:
        if (L.numberOfBars > 0.001) {
            L.barSpacing = 0;
            L.minSteelPercent = 0;
            MarkForUpdate(13);
        }
        return 1;
    case 13:
        if (L.barSpacing > 0.001f) {
            L.numberOfBars = 0;
            L.minSteelPercent = 0;
            MarkForUpdate(13);
        }
        return 1;
    case 14:
        if (L.minSteelPercent > 0.000001f) {
            L.numberOfBars = 0;
            L.barSpacing = 0;
            MarkForUpdate(13);
        }
        return 1;
    default: return 0;
    }
}

int InReinfDataSet::OnZoneRefColumnChanged(short kind, short strip, short layer, bool left) {
    ReinfLayer* L = &layers.At(strip, kind, layer);
    const short column = left ? L->leftRefColumn : L->rightRefColumn;
    const short previous = left ? L->prevLeftRefColumn : L->prevRightRefColumn;
    const float oldLocation = (left ? L->leftDistance : L->rightDistance) + GetColumnLocation(previous);
    const bool outward = left ? column < previous : column > previous;
    if (outward) {
        float distance = 0, stagger = 0;
        PlaceEndFromRatios(kind, strip, layer, left, &distance, &stagger);
        L = &layers.At(strip, kind, layer);
        float& d = left ? L->leftDistance : L->rightDistance;
        float& s = left ? L->leftStagger : L->rightStagger;
        const bool distanceChanged = d != distance, staggerChanged = s != stagger;
        d = distance;
        s = stagger;
        const float newLocation = GetColumnLocation(column) + distance;
        short first = 0, last = static_cast<short>(layerCounts.Get(strip, kind) + 1);
        const short ok = left ? AbsorbCoveredZones(kind, strip, newLocation, oldLocation, &first, &last)
                              : AbsorbCoveredZones(kind, strip, oldLocation, newLocation, &first, &last);
        if (!ok) return 0;
        // Zones before a left end were removed: the edited zone moved up.
        if (left) layer = last;
        if (distanceChanged) HighlightLayerCell(kind, strip, layer, left ? 2 : 6);
        if (staggerChanged) HighlightLayerCell(kind, strip, layer, left ? 3 : 7);
        RefreshLayerPages();
    } else {
        ReplaceLayerEnds(kind, strip, layer);
    }
    L = &layers.At(strip, kind, layer);
    if (left)
        L->prevLeftRefColumn = L->leftRefColumn;
    else
        L->prevRightRefColumn = L->rightRefColumn;
    FollowNeighbour(kind, strip, layer, left, true);
    return 1;
}

void InReinfDataSet::FollowNeighbour(short kind, short strip, short layer, bool left, bool keepPrevious) {
    const int n = layerCounts.Get(strip, kind);
    const short other = static_cast<short>(left ? layer - 1 : layer + 1);
    if (other < 1 || other > n) return;
    const ReinfLayer& L = Layer(strip, kind, layer);
    const short column = left ? L.leftRefColumn : L.rightRefColumn;
    const float distance = left ? L.leftDistance : L.rightDistance;
    ReinfLayer& N = layers.At(strip, kind, other);
    short& nColumn = left ? N.rightRefColumn : N.leftRefColumn;
    float& nDistance = left ? N.rightDistance : N.leftDistance;
    if (nColumn != column) {
        nColumn = column;
        HighlightLayerCell(kind, strip, other, left ? 5 : 1);
        RefreshLayerPages();
    }
    if (nDistance != distance) {
        nDistance = distance;
        HighlightLayerCell(kind, strip, other, left ? 6 : 2);
        RefreshLayerPages();
    }
    const short end = left ? 2 : 1;
    const float ratio = GetEndRatio(kind, strip, other, end);
    const float staggerRatio = GetStaggerRatio(kind, strip, other, end);
    ReinfLayer& M = layers.At(strip, kind, other);
    if (left) {
        M.rightEndRatio = ratio;
        M.rightStaggerRatio = staggerRatio;
        if (keepPrevious) M.prevRightRefColumn = M.rightRefColumn;
    } else {
        M.leftEndRatio = ratio;
        M.leftStaggerRatio = staggerRatio;
        if (keepPrevious) M.prevLeftRefColumn = M.leftRefColumn;
    }
}

int InReinfDataSet::OnZoneDistanceChanged(short kind, short strip, short layer, bool left) {
    const ReinfLayer& L = Layer(strip, kind, layer);
    const short column = left ? L.leftRefColumn : L.rightRefColumn;
    const float newDistance = left ? L.leftDistance : L.rightDistance;
    float oldValue = newDistance;
    GetOldValue(&oldValue);
    short oldColumn = column;
    GetOldIndex(&oldColumn);
    const float oldLocation = GetColumnLocation(oldColumn) + oldValue;
    const float newLocation = GetColumnLocation(column) + newDistance;
    float expected = 0, stagger = 0;
    if (L.placementType >= 0 && L.placementType <= 3)
        PlaceEndFromRatios(kind, strip, layer, left, &expected, &stagger);
    else
        expected = left ? L.leftEndRatio : L.rightEndRatio;
    const bool outward = left ? oldLocation > newLocation : newLocation > oldLocation;
    if (outward) {
        short first = 0, last = static_cast<short>(layerCounts.Get(strip, kind) + 1);
        const float placed = GetColumnLocation(column) + expected;
        const short ok = left ? AbsorbCoveredZones(kind, strip, newLocation, placed, &first, &last)
                              : AbsorbCoveredZones(kind, strip, placed, newLocation, &first, &last);
        if (!ok) return 0;
        if (left) layer = last;
    }
    const short end = left ? 1 : 2;
    const float ratio = GetEndRatio(kind, strip, layer, end);
    const float staggerRatio = GetStaggerRatio(kind, strip, layer, end);
    ReinfLayer& W = layers.At(strip, kind, layer);
    if (left) {
        W.leftEndRatio = ratio;
        W.leftStaggerRatio = staggerRatio;
    } else {
        W.rightEndRatio = ratio;
        W.rightStaggerRatio = staggerRatio;
    }
    FollowNeighbour(kind, strip, layer, left, false);
    if (left)
        RereferenceLeftEnd(strip, kind, layer);
    else
        RereferenceRightEnd(strip, kind, layer);
    return 1;
}

int InReinfDataSet::OnZoneLeftRefColumnChanged(short kind, short strip, short layer) {
    return OnZoneRefColumnChanged(kind, strip, layer, true);
}
int InReinfDataSet::OnZoneRightRefColumnChanged(short kind, short strip, short layer) {
    return OnZoneRefColumnChanged(kind, strip, layer, false);
}
int InReinfDataSet::OnZoneLeftDistanceChanged(short kind, short strip, short layer) {
    return OnZoneDistanceChanged(kind, strip, layer, true);
}
int InReinfDataSet::OnZoneRightDistanceChanged(short kind, short strip, short layer) {
    return OnZoneDistanceChanged(kind, strip, layer, false);
}

short InReinfDataSet::AbsorbCoveredZones(short kind, short strip, float xFirst, float xLast, short* first,
                                         short* last) {
    using reinf_zones::kReinfNear;
    const int n = layerCounts.Get(strip, kind);
    // The tolerance is compared in double: at frame lengths a float cannot
    // hold it.
    const double x0 = xFirst, x1 = xLast;
    for (short i = 1; i <= n; ++i) {
        const double s = GetLeftEndLocation(strip, kind, i), e = GetRightEndLocation(strip, kind, i);
        if (*first == 0 && s + kReinfNear < x0 && x0 < e + kReinfNear) *first = i;
        if (s - kReinfNear <= x1 && x1 <= e - kReinfNear) *last = i;
        if (*first != 0 && *last != n + 1) break;
    }
    if ((*first == 0 && *last == 0) || *last < *first) return 0;
    if (*first + 1 >= *last) return 1;
    const int from = *first + 1, number = *last - *first - 1;
    RemoveLayers(kind, strip, layerCounts.At(strip, kind), from, number);
    if (interactive && itemList)
        itemList->HighlightRecordRange(GridIdOfKind(kind), from - 1, from + number - 2, geomdata::kChangeColour, 0, 0,
                                       strip - 1, true);
    RefreshLayerPages();
    *last = static_cast<short>(*last - number);
    return 1;
}
