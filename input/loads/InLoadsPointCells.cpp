// The cells of the point (99) and moment (100) load grids, the moment/shear
// diagram and envelope grids (101-104), the moving load grids (201-203; the
// values of 201 and 202 are those of the line and area grids) and the
// moving-load settings (204): the value behind each cell, its
// state, its validity and what an accepted edit changes.
//
// Arguments as in the other load grids: field is the column after the
// row-title column, record the row, n = sub + 1 the load case; grid 204 is
// transposed (its rows are the fields).

#include <cmath>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"
#include "input/prestress/InPrestressDataSet.h"

namespace {

// True when every index lies within the table: a cell outside it has no
// value, and nothing written to it can reach another row.
template <class T>
bool Within(const T& t, int i0, int i1 = -1, int i2 = -1) {
    if (i0 < 0 || i0 >= t.GetExtent(0)) return false;
    if (i1 >= 0 && (t.GetNumDims() < 2 || i1 >= t.GetExtent(1))) return false;
    if (i2 >= 0 && (t.GetNumDims() < 3 || i2 >= t.GetExtent(2))) return false;
    return i1 >= -1 && i2 >= -1;
}

}  // namespace

// ------------------------------------------------------------ values

bool InLoadsDataSet::GetConcentratedCellPointer(CellValueRef& value, int field, int record, int gridId, int n) {
    const int r = record + 1;
    if (field == -1 && gridId != kMovingSettingsGrid) {
        if (!Within(rowNumbers, r)) return false;
        value = CellValueRef(&rowNumbers.At(r));
        return true;
    }
    switch (gridId) {
        case kPointGrid:
        case kMovingPointGrid: {
            MultiDimArray<PointLoadRecord>& t = gridId == kPointGrid ? pointLoads : movingPointLoads;
            MultiDimArray<CStr>& d = gridId == kPointGrid ? pointLoadDescription : movingPointLoadDescription;
            if (field == 7) {
                if (!Within(d, n, r)) return false;
                value = CellValueRef(&d.At(n, r));
                return true;
            }
            if (!Within(t, n, r)) return false;
            PointLoadRecord& p = t.At(n, r);
            switch (field) {
                case 0: value = CellValueRef(&p.refColumn); return true;
                case 1: case 2: value = CellValueRef(&p.distance); return true;
                case 3: value = CellValueRef(&p.load); return true;
                case 4: value = CellValueRef(&p.loadLength); return true;
                case 5: value = CellValueRef(&p.liveLoadReduction); return true;
                case 6: value = CellValueRef(&p.impactFactor); return true;
                default: return false;
            }
        }
        case kMomentGrid: {
            if (field == 5) {
                if (!Within(momentLoadDescription, n, r)) return false;
                value = CellValueRef(&momentLoadDescription.At(n, r));
                return true;
            }
            if (!Within(momentLoads, n, r)) return false;
            PointLoadRecord& p = momentLoads.At(n, r);
            switch (field) {
                case 0: value = CellValueRef(&p.refColumn); return true;
                case 1: value = CellValueRef(&p.distance); return true;
                case 2: value = CellValueRef(&p.load); return true;
                case 3: value = CellValueRef(&p.liveLoadReduction); return true;
                case 4: value = CellValueRef(&p.impactFactor); return true;
                default: return false;
            }
        }
        case 101:
        case 103: {
            if (field > (gridId == 101 ? 2 : 5) || !Within(columnActions, n, r)) return false;
            ColumnActionRecord& a = columnActions.At(n, r);
            float* fields[6] = {&a.momentAbove,         &a.momentBelow,         &a.reaction,
                                &a.reversalMomentAbove, &a.reversalMomentBelow, &a.reversalReaction};
            if (field < 0) return false;
            value = CellValueRef(fields[field]);
            return true;
        }
        case 102:
        case 104: {
            if (field < 0 || field > (gridId == 102 ? 2 : 4) || !Within(spanDiagramPoints, n, diagramSpan, r))
                return false;
            DiagramPointRecord& p = spanDiagramPoints.At(n, diagramSpan, r);
            float* fields[5] = {&p.location, &p.moment, &p.shear, &p.reversalMoment, &p.reversalShear};
            value = CellValueRef(fields[field]);
            return true;
        }
        case kMovingSettingsGrid: {
            // Transposed: the record is the column, the field the row.
            if (record < 0 || field < 0 || field > 8) return false;
            const int side = field >= 6 ? 1 : 0;
            switch (field) {
                case 0:
                    if (!Within(movingLoadPointCount, n)) return false;
                    value = CellValueRef(&movingLoadPointCount.At(n));
                    return true;
                case 1:
                    if (!Within(movingLoadMaxIncrement, n)) return false;
                    value = CellValueRef(&movingLoadMaxIncrement.At(n));
                    return true;
                case 2:
                    if (!Within(movingLoadDirection, n)) return false;
                    value = CellValueRef(&movingLoadDirection.At(n));
                    return true;
                case 3:
                case 6:
                    if (!Within(movingLoadLimitExtent, n, side)) return false;
                    value = CellValueRef(&movingLoadLimitExtent.At(n, side));
                    return true;
                case 4:
                case 7:
                    if (!Within(movingLoadExtentColumn, n, side)) return false;
                    value = CellValueRef(&movingLoadExtentColumn.At(n, side));
                    return true;
                default:
                    if (!Within(movingLoadExtentDistance, n, side)) return false;
                    value = CellValueRef(&movingLoadExtentDistance.At(n, side));
                    return true;
            }
        }
        default: return false;
    }
}

// ------------------------------------------------------------ states

int InLoadsDataSet::GetConcentratedCellState(int field, int record, int gridId, int n) {
    switch (gridId) {
        case 102:
        case 104: {
            if (field == 0) {
                const int count = diagramPointCount.Get(n, diagramSpan);
                return record == 0 || record + 1 == count ? 1 : 0;
            }
            return field >= 1 && field <= (gridId == 102 ? 2 : 4) ? 0 : 3;
        }
        case kMovingSettingsGrid:
            if ((field >= 0 && field <= 3) || field == 6) return 0;
            if (field == 4 || field == 5) return movingLoadLimitExtent.Get(n, 0) == 'Y' ? 0 : 3;
            if (field == 7 || field == 8) return movingLoadLimitExtent.Get(n, 1) == 'Y' ? 0 : 3;
            return 3;
        default: return 0;
    }
}

// ------------------------------------------------------------ validity

bool InLoadsDataSet::IsConcentratedCellValid(int field, int record, int gridId, int n) {
    const loadsframe::FrameSpans frame(Spans());
    const int r = record + 1;
    const float S0 = frame.Start(0), E = frame.End(frame.SpanCount() + 1);
    auto columnInRange = [&](short column) {
        return column >= 1 - frame.LeftCantilever() && column <= frame.SpanCount() + frame.RightCantilever() + 1;
    };
    switch (gridId) {
        case kPointGrid: {
            const PointLoadRecord p = pointLoads.Get(n, r);
            const double X = frame.X(p.refColumn, p.distance), h = p.loadLength / 2.0;
            const bool onFrame = X + h <= E && X - h >= S0;
            switch (field) {
                case 0: return columnInRange(p.refColumn) && onFrame;
                case 1: return onFrame;
                case 2: return p.distance >= 0.0f;
                case 4: return onFrame && p.loadLength >= 0.0f;
                case 6: return p.impactFactor >= 1.0f;
                default: return field >= -1 && field <= 7;
            }
        }
        case kMomentGrid: {
            const PointLoadRecord p = momentLoads.Get(n, r);
            const double X = frame.X(p.refColumn, p.distance);
            const bool onFrame = S0 <= X && X <= E;
            switch (field) {
                case 0: return columnInRange(p.refColumn) && onFrame;
                case 1: return onFrame;
                default: return field >= -1 && field <= 5;
            }
        }
        case 101: return field >= 0 && field <= 2;
        case 102: return field >= -1 && field <= 2;
        case 103: return field >= 0 && field <= 5;
        case 104: return field >= -1 && field <= 4;
        case kMovingLineGrid: {
            const LineLoadRecord l = movingLineLoads.Get(n, r);
            if (field == 2) return l.leftDistance >= 0.0f;
            if (field == 6) return l.rightDistance > 0.0f;
            if (field == 9) return l.impactFactor >= 1.0f;
            return field >= -1 && field <= 10;
        }
        case kMovingAreaGrid: {
            const AreaLoadRecord a = movingAreaLoads.Get(n, r);
            if (field == 2) return a.leftDistance >= 0.0f;
            if (field == 6) return a.rightDistance > 0.0f;
            if (field == 10) return a.impactFactor >= 1.0f;
            return field >= -1 && field <= 11;
        }
        case kMovingPointGrid: {
            const PointLoadRecord p = movingPointLoads.Get(n, r);
            if (field == 2) return p.distance >= 0.0f;
            if (field == 4) return p.loadLength >= 0.0f;
            if (field == 6) return p.impactFactor >= 1.0f;
            return field >= -1 && field <= 7;
        }
        case kMovingSettingsGrid: return field >= 0 && field <= 8;
        default: return false;
    }
}

// ------------------------------------------------------------ changes

bool InLoadsDataSet::OnConcentratedCellChanged(int field, int record, int gridId, int n) {
    const int r = record + 1;
    auto* prestress = itemList ? dynamic_cast<InPrestressDataSet*>(itemList->GetItem(16, 0)) : nullptr;
    auto updateTendons = [prestress] {
        if (prestress) prestress->UpdateAllTendons();
    };
    auto patternNodes = [this, n] {
        if (loadCaseInfo.Get(n).liveLoadDeflectionCase != 'Y') return;
        if (auto* design = itemList ? dynamic_cast<InDesignDataSet*>(itemList->GetItem(15, 0)) : nullptr)
            design->UpdatePatternLoadingNodes();
    };
    auto highlight = [this, n](int grid, int row, int column, uint32_t colour) {
        if (itemList) itemList->HighlightCells(grid, row, column, row, column, colour, 0, n - 1, 0, true);
    };
    switch (gridId) {
        case kPointGrid: {
            if (field > 7) return false;
            if ((field == 0 || field == 1) && Within(pointLoads, n, r)) {
                PointLoadRecord& p = pointLoads.At(n, r);
                if (NormaliseLoadLocation(n, &p.refColumn, &p.distance) == 1) MarkForUpdate(kPointGrid);
            }
            if (field >= 0 && field <= 6) {
                UpdateLoadCase(static_cast<short>(n));
                updateTendons();
            }
            return true;
        }
        case kMomentGrid: {
            if (field > 5) return false;
            if ((field == 0 || field == 1) && Within(momentLoads, n, r)) {
                PointLoadRecord& p = momentLoads.At(n, r);
                if (NormaliseLoadLocation(n, &p.refColumn, &p.distance) == 1) MarkForUpdate(kMomentGrid);
            }
            if (field >= 0 && field <= 4) updateTendons();
            if (field >= 0 && field <= 2) patternNodes();
            return true;
        }
        case 101: return field >= 0 && field <= 2;
        case 102: {
            if (field == -1) {
                if (record != -2) updateTendons();
                return true;
            }
            if (field == 0) updateTendons();
            if (field == 1) {
                updateTendons();
                // Two points: the shear follows from the moments.
                if (diagramPointCount.Get(n, diagramSpan) != 2) return true;
                SetTwoPointShears(n, 1, 2);
                highlight(102, 0, 2, kColourWhite);
                highlight(102, 1, 2, kColourWhite);
                MarkForUpdate(102);
            }
            return field >= 0 && field <= 2;
        }
        case 103: {
            if (field >= 0 && field <= 2 && Within(columnActions, n, r)) {
                ColumnActionRecord& a = columnActions.At(n, r);
                float* primary[3] = {&a.momentAbove, &a.momentBelow, &a.reaction};
                float* reversal[3] = {&a.reversalMomentAbove, &a.reversalMomentBelow, &a.reversalReaction};
                if (*reversal[field] == 0.0f) {
                    *reversal[field] = -*primary[field];
                    highlight(103, record, field + 3, kColourError);
                    MarkForUpdate(103);
                }
            }
            return field >= 0 && field <= 5;
        }
        case 104: {
            if (field < -1 || field > 4) return false;
            const bool twoPoints = diagramPointCount.Get(n, diagramSpan) == 2;
            if (!Within(spanDiagramPoints, n, diagramSpan, r)) return true;
            DiagramPointRecord& p = spanDiagramPoints.At(n, diagramSpan, r);
            if (field == 2 && p.reversalShear == 0.0f) p.reversalShear = -p.shear;
            if (!twoPoints) return true;
            if (field == 1) {
                SetTwoPointShears(n, 1, 2);
                highlight(104, 0, 2, kColourError);
                highlight(104, 1, 2, kColourError);
                MarkForUpdate(104);
                if (p.reversalMoment == 0.0f) {
                    p.reversalMoment = -p.moment;
                    SetTwoPointShears(n, 3, 4);
                    highlight(104, record, 3, kColourError);
                    highlight(104, 0, 4, kColourError);
                    highlight(104, 1, 4, kColourError);
                }
            } else if (field == 3) {
                SetTwoPointShears(n, 3, 4);
                highlight(104, 0, 4, kColourError);
                highlight(104, 1, 4, kColourError);
                MarkForUpdate(104);
            }
            return true;
        }
        case kMovingLineGrid: return field >= -1 && field <= 10;
        case kMovingAreaGrid: return field >= -1 && field <= 11;
        case kMovingPointGrid: return field >= -1 && field <= 7;
        case kMovingSettingsGrid: {
            if (field < 0 || field > 8) return false;
            if (field == 4 || field == 5 || field == 7 || field == 8) {
                const int side = field >= 7 ? 1 : 0;
                if (!Within(movingLoadExtentColumn, n, side) || movingLoadExtentColumn.Get(n, side) < 0) return false;
                if (NormaliseLoadLocation(n, &movingLoadExtentColumn.At(n, side),
                                          &movingLoadExtentDistance.At(n, side)) == 1) {
                    MarkForUpdate(kMovingSettingsGrid);
                    MarkForUpdate(kLoadsGraphicsView);
                }
            }
            return true;
        }
        default: return false;
    }
}

void InLoadsDataSet::SetTwoPointShears(int n, int momentField, int shearField) {
    const InSpansDataSet* spans = Spans();
    const float length = spans ? spans->spanLength.Get(diagramSpan) : 0.0f;
    // A span of no length has no shear to give.
    if (length == 0.0f || !Within(spanDiagramPoints, n, diagramSpan, 2)) return;
    DiagramPointRecord& a = spanDiagramPoints.At(n, diagramSpan, 1);
    DiagramPointRecord& b = spanDiagramPoints.At(n, diagramSpan, 2);
    const float m1 = momentField == 1 ? a.moment : a.reversalMoment;
    const float m2 = momentField == 1 ? b.moment : b.reversalMoment;
    const float v = (m1 - m2) / length * 1000.0f;
    if (shearField == 2) a.shear = b.shear = v;
    else a.reversalShear = b.reversalShear = v;
}

short InLoadsDataSet::FindDiagramPoint(short caseIndex, float x, float& location, short& span) {
    const loadsframe::FrameSpans frame(Spans());
    const InSpansDataSet* spans = Spans();
    const int n = caseIndex + 1;
    const int first = frame.FirstSlot(), last = frame.LastSlot();
    if (x < frame.Start(0)) {
        span = static_cast<short>(first);
        return -1;
    }
    if (spans && x > spans->totalLength) {
        span = static_cast<short>(last);
        return -1;
    }
    for (int k = first; k <= last; ++k) {
        span = static_cast<short>(k);
        const int count = diagramPointCount.Get(n, k);
        for (int i = 2; i <= count; ++i) {
            const float a = frame.Start(k) + spanDiagramPoints.Get(n, k, i - 1).location;
            const float b = frame.Start(k) + spanDiagramPoints.Get(n, k, i).location;
            if (a <= x && x <= b) {
                const int point = x - a <= (b - a) / 2.0f ? i - 1 : i;
                location = frame.Start(k) + spanDiagramPoints.Get(n, k, point).location;
                return static_cast<short>(point - 1);
            }
        }
    }
    span = static_cast<short>(last + 1);
    return -2;
}
