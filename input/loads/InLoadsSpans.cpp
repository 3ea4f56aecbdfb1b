// The loads follow the spans: after a span length or a cantilever changed,
// the loads are brought back into the frame (fitting); when spans are
// inserted or deleted and cantilevers made or removed, the reference
// columns of the loads are renumbered, ends on deleted columns cut back and
// loads without length removed, and the diagram and per-span tables follow.
// The generated self-weight rows are rebuilt afterwards from the new
// geometry.

#include <algorithm>
#include <cmath>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"

namespace {

constexpr float kEpsilon = 0.001f;
constexpr float kPointTolerance = 0.01f;
constexpr int kLimitRecords[2] = {4, 7};

// The two ends of a line, panel or area load.
struct Ends {
    short* leftColumn;
    float* leftDistance;
    short* rightColumn;
    float* rightDistance;
};

Ends EndsOf(LineLoadRecord& r) { return {&r.leftRefColumn, &r.leftDistance, &r.rightRefColumn, &r.rightDistance}; }
Ends EndsOf(AreaLoadRecord& r) { return {&r.leftRefColumn, &r.leftDistance, &r.rightRefColumn, &r.rightDistance}; }

}  // namespace

// The tables of a kind of distributed load and their grid columns.
struct InLoadsDataSet::DistributedKind {
    int countKind;
    int grid;
    int rightColumnField;
    int rightDistanceField;
    float startTolerance;  // of a left end at the insertion column
    bool rule5AtMost;      // the left end at the column when |d| <= eps (else < eps)
};

namespace {

const InLoadsDataSet::DistributedKind kLineKind{1, InLoadsDataSet::kLineGrid, 4, 5, 0.001f, false};
const InLoadsDataSet::DistributedKind kAreaKind{6, InLoadsDataSet::kAreaGrid, 4, 5, 0.001f, false};
const InLoadsDataSet::DistributedKind kPanelKind{7, InLoadsDataSet::kPanelGrid, 3, 4, 0.0001f, true};

}  // namespace

void InLoadsDataSet::MarkChangedCell(int gridId, short loadCase, int row, int field) {
    if (!itemList) return;
    itemList->HighlightCells(gridId, row - 1, field, row - 1, field, kColourError, 0, loadCase - 1, 0, true);
}

// One distributed load of a case leaves its table (1 line, 6 area, 7
// panel); a generated self-weight row takes its count with it.
void InLoadsDataSet::DeleteDistributedLoad(int countKind, short loadCase, short row) {
    const bool generated = row <= GeneratedRows(loadCase, countKind);
    int removed = 0;
    if (countKind == 1) removed = RemoveLineLoads(loadCase, row, 1);
    else if (countKind == 6) removed = RemoveAreaLoads(loadCase, row, 1);
    else removed = RemovePanelLoads(loadCase, row, 1);
    if (removed && generated) loadCount.At(0, countKind) = static_cast<short>(loadCount.Get(0, countKind) - 1);
}

int InLoadsDataSet::GeneratedRows(short loadCase, int countKind) const {
    if (countKind != 1 && countKind != 7) return 0;
    return loadCase == FirstSelfWeightCase() ? loadCount.Get(0, countKind) : 0;
}

int InLoadsDataSet::FirstSelfWeightCase() const {
    for (int c = 1; c <= numOfLoadCases; ++c)
        if (loadCaseInfo.Get(c).loadType == kSelfWeight) return c;
    return 0;
}

// ------------------------------------------------------------ fitting to changed spans

void InLoadsDataSet::FitLoadsToSpan(short span) {
    for (short c = 1; c <= numOfLoadCases; ++c) {
        const short definition = loadCaseInfo.Get(c).loadDefinition;
        if (definition == 1 || definition == 2) {
            RescaleDiagramPoints(c, span);
        } else if (definition == 0 || definition == 3) {
            FitLineLoads(c, span);
            FitAreaLoads(c, span);
            FitPanelLoads(c, span);
            FitPointAndMomentLoads(c, span);
            if (definition == 3) NormaliseMovingLoadExtents(c);
        }
    }
}

template <class Record>
void InLoadsDataSet::FitDistributedLoads(MultiDimArray<Record>& records, const DistributedKind& kind,
                                         short loadCase, short span) {
    const InSpansDataSet* spans = Spans();
    if (!spans) return;
    const loadsframe::FrameSpans frame(spans);
    const int n = frame.SpanCount();
    const float XL = frame.Start(0), XR = frame.End(n + 1);
    const float P0 = spans->savedLeftEndLength, Pr = spans->savedRightEndLength;
    const int generated = GeneratedRows(loadCase, kind.countKind);
    for (int i = loadCount.Get(loadCase, kind.countKind); i >= 1; --i) {
        if (i <= generated) continue;
        if (loadCase >= records.GetExtent(0) || i >= records.GetExtent(1)) continue;
        const Ends e = EndsOf(records.At(loadCase, i));
        const float XA = frame.Start(*e.leftColumn) + *e.leftDistance;
        const float XB = frame.Start(*e.rightColumn) + *e.rightDistance;
        if (XL >= XB) {
            DeleteDistributedLoad(kind.countKind, loadCase, static_cast<short>(i));
            continue;
        }
        if (XL >= XA || (!frame.LeftCantilever() && span == 0 && *e.leftColumn == 1 && *e.leftDistance <= -P0)) {
            const float d = XL - frame.Start(*e.leftColumn);
            if (d != *e.leftDistance) MarkChangedCell(kind.grid, loadCase, i, 1);
            *e.leftDistance = d;
        }
        if (XR <= frame.Start(*e.leftColumn) + *e.leftDistance) {
            DeleteDistributedLoad(kind.countKind, loadCase, static_cast<short>(i));
            continue;
        }
        const bool pastOldEnd = span == n + 1 && ((*e.rightColumn == n + 1 && *e.rightDistance >= Pr) ||
                                                  (*e.rightColumn == n && Pr < 0.0f &&
                                                   *e.rightDistance >= Pr + spans->spanLength.Get(n)));
        if (XR <= XB || pastOldEnd) {
            const float d = XR - frame.Start(*e.rightColumn);
            if (d != *e.rightDistance) MarkChangedCell(kind.grid, loadCase, i, kind.rightDistanceField);
            *e.rightDistance = d;
        }
        frame.NormaliseLocation(e.leftColumn, e.leftDistance);
        frame.NormaliseLocation(e.rightColumn, e.rightDistance);
    }
}

void InLoadsDataSet::FitLineLoads(short loadCase, short span) { FitDistributedLoads(lineLoads, kLineKind, loadCase, span); }
void InLoadsDataSet::FitAreaLoads(short loadCase, short span) { FitDistributedLoads(areaLoads, kAreaKind, loadCase, span); }
void InLoadsDataSet::FitPanelLoads(short loadCase, short span) {
    FitDistributedLoads(panelLoads, kPanelKind, loadCase, span);
}

short InLoadsDataSet::GetLineLoadCount(short caseIndex) const { return loadCount.Get(caseIndex + 1, 1); }

void InLoadsDataSet::FitPointAndMomentLoads(short loadCase, short span) {
    const InSpansDataSet* spans = Spans();
    if (!spans) return;
    const loadsframe::FrameSpans frame(spans);
    const int n = frame.SpanCount();
    const int Cn = n + 1;
    const float XL = frame.Start(0), XR = frame.End(n + 1);
    const float L0 = frame.Length(0), Lr = frame.Length(n + 1);
    const float P0 = spans->savedLeftEndLength, Pr = spans->savedRightEndLength;

    // Point loads.
    for (int i = loadCount.Get(loadCase, 2); i >= 1; --i) {
        if (loadCase >= pointLoads.GetExtent(0) || i >= pointLoads.GetExtent(1)) continue;
        PointLoadRecord& p = pointLoads.At(loadCase, i);
        if (p.refColumn != span) continue;
        const float before = p.distance;
        float& d = p.distance;
        float& length = p.loadLength;
        const float h = length / 2.0f;
        bool lengthCleared = false;
        auto clear = [&] {
            d = 0.0f;
            length = 0.0f;
            lengthCleared = true;
        };
        if (p.refColumn == 0) {
            const float pos = frame.Start(0) + d;
            if (pos - h < XL && L0 >= length) {
                d = h;
            } else {
                const float D = P0 - d, F = h + D;
                if (P0 == F) {
                    if (L0 > length) d = h;
                    else clear();
                } else if (P0 <= L0) {
                    // the cantilever did not get shorter
                } else if (F < L0 && L0 >= length) {
                    d = L0 - D;
                } else if (L0 >= length) {
                    d = h;
                } else {
                    clear();
                }
            }
        } else if (p.refColumn == Cn) {
            const float pos = frame.Start(Cn) + d;
            const float E = h + d;
            if (pos + h > XR && Lr >= length) {
                d = Lr - h;
            } else if (E == Pr) {
                if (Lr > length) {
                    d = Lr - h;
                } else {
                    d = Lr;
                    length = 0.0f;
                    lengthCleared = true;
                }
            } else if (Pr < Lr) {
                d = Lr - (Pr - d);
            } else if (E < Lr && Lr >= length) {
                // still on the cantilever
            } else if (length > Lr) {
                d = Lr;
                length = 0.0f;
                lengthCleared = true;
            } else {
                d = Lr - h;
            }
        }
        if (p.refColumn == 0 || p.refColumn == Cn) {
            if (d != before) MarkChangedCell(kPointGrid, loadCase, i, 1);
            if (lengthCleared) MarkChangedCell(kPointGrid, loadCase, i, 4);
            MarkForUpdate(kPointGrid);
        }
        // The load and its spread on the frame.
        const float pos = frame.Start(p.refColumn) + d;
        if (XL > pos || pos > XR) {
            RemovePointLoads(kPointGrid, loadCase, static_cast<short>(i), 1);
            continue;
        }
        const float half = length / 2.0f;
        float over = XL - (pos - half);
        if (!(over > 0.0f)) over = (pos + half) - XR;
        if (over > 0.0f) {
            length = over >= half ? 0.0f : length - 2.0f * over;
            MarkChangedCell(kPointGrid, loadCase, i, 4);
            MarkForUpdate(kPointGrid);
        }
    }

    // Moment loads.
    for (int i = loadCount.Get(loadCase, 3); i >= 1; --i) {
        if (loadCase >= momentLoads.GetExtent(0) || i >= momentLoads.GetExtent(1)) continue;
        PointLoadRecord& m = momentLoads.At(loadCase, i);
        if (m.refColumn != span) continue;
        const float before = m.distance;
        float& d = m.distance;
        const float h = m.loadLength / 2.0f;
        const float pos = frame.Start(m.refColumn) + d;
        if (m.refColumn == 0) {
            if (pos < XL) {
                d = h;
            } else if (d != 0.0f && P0 > L0) {
                d = P0 - d >= L0 ? 0.0f : L0 - (P0 - d);
            }
        } else if (m.refColumn == Cn) {
            if (pos > XR) d = Lr - h;
            else if (d == Pr) d = Lr;
            else if (Pr < Lr) d = Lr - (Pr - d);
            else if (Lr <= d) d = Lr;
        }
        if (m.refColumn == 0 || m.refColumn == Cn) {
            if (d != before) MarkChangedCell(kMomentGrid, loadCase, i, 1);
            MarkForUpdate(kMomentGrid);
        }
        const float at = frame.Start(m.refColumn) + d;
        if (XL > at || at > XR) DeleteMomentLoads(static_cast<short>(loadCase - 1), static_cast<short>(i - 1), 1);
    }
}

void InLoadsDataSet::FitPointAndMomentLoadsToSpan(short loadCase, short span) {
    FitPointAndMomentLoads(loadCase, span);
}

void InLoadsDataSet::RescaleDiagramPoints(short loadCase, short span) {
    const InSpansDataSet* spans = Spans();
    if (!spans) return;
    const int count = diagramPointCount.Get(loadCase, span);
    if (count < 1 || loadCase >= spanDiagramPoints.GetExtent(0) || span >= spanDiagramPoints.GetExtent(1) ||
        count >= spanDiagramPoints.GetExtent(2))
        return;
    const float length = spans->spanLength.Get(span);
    const float last = spanDiagramPoints.Get(loadCase, span, count).location;
    spanDiagramPoints.At(loadCase, span, count).location = length;
    // Points of a diagram that ends at its start have nothing to scale by.
    if (last == 0.0f) return;
    const float q = length / last;
    for (int p = 2; p <= count - 1; ++p) spanDiagramPoints.At(loadCase, span, p).location *= q;
}

void InLoadsDataSet::NormaliseMovingLoadExtents(short loadCase) {
    const loadsframe::FrameSpans frame(Spans());
    for (int j = 0; j <= 1; ++j) {
        if (movingLoadLimitExtent.Get(loadCase, j) != 'Y') continue;
        if (loadCase >= movingLoadExtentColumn.GetExtent(0)) continue;
        if (frame.NormaliseLocation(&movingLoadExtentColumn.At(loadCase, j),
                                    &movingLoadExtentDistance.At(loadCase, j)) == 1) {
            MarkForUpdate(kMovingSettingsGrid);
            MarkForUpdate(kLoadsGraphicsView);
        }
    }
}

// ------------------------------------------------------------ span insertion

bool InLoadsDataSet::OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                     int oldSpanCount) {
    const InSpansDataSet* spans = Spans();
    if (!spans) return true;
    const int n = spans->numOfSpans;
    // 1. The per-span tables.
    if (makeLeftCantilever != 1) {
        columnStripPercent.InsertSlices(1, at, count);
        beamMomentPercent.InsertSlices(1, at, count);
        for (auto* t : {&defaultColumnStripPercent, &defaultBeamMomentPercent, &beamInertia, &torsionalConstant,
                        &slabInertia})
            t->InsertSlices(0, at, count);
    }
    // 2. Their defaults.
    if (makeLeftCantilever == 1) SetDefaultLateralDistribution(0, 0);
    else if (makeRightCantilever == 1) SetDefaultLateralDistribution(n + 1, n + 1);
    else SetDefaultLateralDistribution(at, at + count - 1);
    // 3. The loads.
    int workAt = at, workCount = count;
    for (short c = 1; c <= numOfLoadCases; ++c) {
        const short definition = loadCaseInfo.Get(c).loadDefinition;
        if (definition != 0 && definition != 3) continue;
        if (makeLeftCantilever == 1) {
            workAt = 0;
            workCount = 1;
        } else if (makeRightCantilever == 1) {
            workAt = n + 1;
            workCount = 1;
        }
        ShiftDistributedOnInsert(lineLoads, kLineKind, c, workAt, workCount, makeLeftCantilever,
                                 makeRightCantilever, oldSpanCount);
        ShiftDistributedOnInsert(areaLoads, kAreaKind, c, workAt, workCount, makeLeftCantilever,
                                 makeRightCantilever, oldSpanCount);
        ShiftDistributedOnInsert(panelLoads, kPanelKind, c, workAt, workCount, makeLeftCantilever,
                                 makeRightCantilever, oldSpanCount);
        const bool cantilever = makeLeftCantilever == 1 || makeRightCantilever == 1;
        if (!cantilever) {
            ShiftPositionsOnInsert(pointLoads, 2, kPointGrid, c, workAt, workCount);
            ShiftPositionsOnInsert(momentLoads, 3, kMomentGrid, c, workAt, workCount);
            if (definition == 3) ShiftMovingExtentsOnInsert(c, workAt, workCount);
        }
    }
    // 4.-8.
    UpdateSelfWeightLoadCase();
    UpdateAllLoadCases();
    InsertDiagramSpans(workAt, workCount, makeLeftCantilever, makeRightCantilever);
    ClearCopiedLoads();
    MarkForUpdate(kLoadGridGroup);
    return true;
}

template <class Record>
void InLoadsDataSet::ShiftDistributedOnInsert(MultiDimArray<Record>& records, const DistributedKind& kind,
                                              short loadCase, int at, int count, int makeLeftCantilever,
                                              int makeRightCantilever, int oldSpanCount) {
    const InSpansDataSet* spans = Spans();
    const int n = spans->numOfSpans, m = oldSpanCount, S = spans->numOfSupports;
    const float L0 = spans->savedLeftEndLength, Ln = spans->savedRightEndLength;
    const int generated = GeneratedRows(loadCase, kind.countKind);
    const int loads = loadCount.Get(loadCase, kind.countKind);
    for (int i = generated + 1; i <= loads; ++i) {
        if (loadCase >= records.GetExtent(0) || i >= records.GetExtent(1)) break;
        const Ends e = EndsOf(records.At(loadCase, i));
        if (makeLeftCantilever == 1) {
            if (*e.leftColumn == 1 && *e.leftDistance <= kEpsilon - L0) {
                *e.leftColumn = 0;
                *e.leftDistance = 0.0f;
                MarkChangedCell(kind.grid, loadCase, i, 0);
            }
            continue;
        }
        if (makeRightCantilever == 1) {
            const bool reachesEnd =
                (*e.rightColumn == S && *e.rightDistance >= Ln - kEpsilon) ||
                (*e.rightColumn == S - 1 && Ln < 0.0f && *e.rightDistance >= spans->spanLength.Get(n) + Ln - kEpsilon);
            if (reachesEnd) {
                *e.rightColumn = static_cast<short>(S + 1);
                *e.rightDistance = 0.0f;
                MarkChangedCell(kind.grid, loadCase, i, kind.rightColumnField);
            }
            continue;
        }
        // 0 unchanged, 1 the right end, 2 both ends.
        int move = 0;
        const short lc = *e.leftColumn, rc = *e.rightColumn;
        const float ld = *e.leftDistance, rd = *e.rightDistance;
        const bool atColumn = kind.rule5AtMost ? std::fabs(ld) <= kEpsilon : std::fabs(ld) < kEpsilon;
        if (at == 1 && !spans->leftCantilever && lc == 1 && ld <= kEpsilon - L0) move = 1;
        else if (at == m + 1 && !spans->rightCantilever &&
                 ((rc == m + 1 && rd >= Ln - kEpsilon) ||
                  (rc == m && Ln < 0.0f && rd >= spans->spanLength.Get(m) + Ln - kEpsilon)))
            move = 1;
        else if (lc > at) move = 2;
        else if (lc == at && ld > kind.startTolerance) move = 2;
        else if (lc == at && atColumn) move = 1;
        else if (lc < at && at < rc) move = 1;
        else if (rc == at && rd > kEpsilon) move = 1;
        if (move == 2) {
            *e.leftColumn = static_cast<short>(lc + count);
            MarkChangedCell(kind.grid, loadCase, i, 0);
        }
        if (move >= 1) {
            *e.rightColumn = static_cast<short>(rc + count);
            MarkChangedCell(kind.grid, loadCase, i, kind.rightColumnField);
        }
    }
}

void InLoadsDataSet::ShiftPositionsOnInsert(MultiDimArray<PointLoadRecord>& records, int countKind, int gridId,
                                            short loadCase, int at, int count) {
    for (int i = 1; i <= loadCount.Get(loadCase, countKind); ++i) {
        if (loadCase >= records.GetExtent(0) || i >= records.GetExtent(1)) break;
        PointLoadRecord& p = records.At(loadCase, i);
        if (p.refColumn > at || (p.refColumn == at && p.distance > kPointTolerance)) {
            p.refColumn = static_cast<short>(p.refColumn + count);
            MarkChangedCell(gridId, loadCase, i, 0);
        }
    }
}

void InLoadsDataSet::ShiftMovingExtentsOnInsert(short loadCase, int at, int count) {
    for (int j = 0; j <= 1; ++j) {
        if (loadCase >= movingLoadExtentColumn.GetExtent(0)) return;
        short& column = movingLoadExtentColumn.At(loadCase, j);
        if (column > at || (column == at && movingLoadExtentDistance.Get(loadCase, j) > kPointTolerance)) {
            column = static_cast<short>(column + count);
            if (itemList)
                itemList->HighlightRecord(kMovingSettingsGrid, kLimitRecords[j], kColourError, 0, loadCase - 1, 0,
                                          true);
        }
    }
}

void InLoadsDataSet::InitDiagramSpan(short loadCase, short span, bool highlight) {
    if (loadCase < 1 || loadCase > numOfLoadCases || span < 0 || span >= diagramPointCount.GetExtent(1)) return;
    if (diagramPointCount.Get(loadCase, span) > 1) return;
    diagramPointCount.At(loadCase, span) = 2;
    if (spanDiagramPoints.GetExtent(2) < 3)
        spanDiagramPoints.Resize(spanDiagramPoints.GetExtent(0), spanDiagramPoints.GetExtent(1), 3);
    const InSpansDataSet* spans = Spans();
    spanDiagramPoints.At(loadCase, span, 1) = DiagramPointRecord{};
    spanDiagramPoints.At(loadCase, span, 2) = DiagramPointRecord{};
    spanDiagramPoints.At(loadCase, span, 2).location = spans ? spans->spanLength.Get(span) : 0.0f;
    if (!highlight) return;
    const int grid = loadCaseInfo.Get(loadCase).loadDefinition == 2 ? 104 : 102;
    if (itemList)
        itemList->HighlightRecordRange(grid, 0, 1, kColourError, 0, loadCase - 1, SpanToRow(span), true);
    MarkForUpdate(grid);
}

void InLoadsDataSet::InsertDiagramSpans(int at, int count, int makeLeftCantilever, int makeRightCantilever) {
    const InSpansDataSet* spans = Spans();
    if (!spans) return;
    const int n = spans->numOfSpans;
    if (makeRightCantilever == 1) {
        diagramPointCount.InsertSlices(1, n + 1, 1);
        spanDiagramPoints.InsertSlices(1, n + 1, 1);
    } else if (makeLeftCantilever != 1) {
        diagramPointCount.InsertSlices(1, at, count);
        spanDiagramPoints.InsertSlices(1, at, count);
        columnActions.InsertSlices(1, at, count);
    }
    for (short c = 1; c <= numOfLoadCases; ++c) {
        const short definition = loadCaseInfo.Get(c).loadDefinition;
        if (definition != 1 && definition != 2) continue;
        const int points = definition == 1 ? 102 : 104, columns = definition == 1 ? 101 : 103;
        if (makeLeftCantilever == 1 || makeRightCantilever == 1) {
            const short span = static_cast<short>(makeLeftCantilever == 1 ? 0 : n + 1);
            if (itemList) itemList->InsertHighlightEntry(points, c - 1, SpanToRow(span));
            InitDiagramSpan(c, span, true);
            continue;
        }
        if (itemList) {
            itemList->HighlightRecordRange(columns, at - 1, at + count - 2, kColourError, 1, c - 1, 0, true);
            for (int s = at; s < at + count; ++s) itemList->InsertHighlightEntry(points, c - 1, SpanToRow(s));
        }
        for (int s = at; s < at + count; ++s) InitDiagramSpan(c, static_cast<short>(s), true);
    }
}

// ------------------------------------------------------------ span deletion

bool InLoadsDataSet::OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) {
    const InSpansDataSet* spans = Spans();
    if (!spans) return true;
    for (short c = 1; c <= numOfLoadCases; ++c) {
        const short definition = loadCaseInfo.Get(c).loadDefinition;
        if (definition != 0 && definition != 3) continue;
        ShiftDistributedOnDelete(lineLoads, kLineKind, c, at, oldSpanCount, count);
        ShiftDistributedOnDelete(areaLoads, kAreaKind, c, at, oldSpanCount, count);
        ShiftDistributedOnDelete(panelLoads, kPanelKind, c, at, oldSpanCount, count);
        ShiftPointLoadsOnDelete(c, at, oldSpanCount, count);
        ShiftMomentLoadsOnDelete(c, at, oldSpanCount, count);
        if (definition == 3) ShiftMovingExtentsOnDelete(c, at, oldSpanCount, count);
    }
    RemoveDiagramSpans(at, removeRightSupports, count);
    RemoveLateralSpans(at, oldSpanCount, count);
    UpdateSelfWeightLoadCase();
    UpdateAllLoadCases();
    ClearCopiedLoads();
    MarkForUpdate(kLoadGridGroup);
    if (auto* design = itemList ? dynamic_cast<InDesignDataSet*>(itemList->GetItem(15, 0)) : nullptr)
        design->UpdatePatternLoadingNodes();
    return true;
}

template <class Record>
void InLoadsDataSet::ShiftDistributedOnDelete(MultiDimArray<Record>& records, const DistributedKind& kind,
                                              short loadCase, int at, int oldSpanCount, int count) {
    const InSpansDataSet* spans = Spans();
    const loadsframe::FrameSpans frame(spans);
    const int n = spans->numOfSpans, m = oldSpanCount;
    const int A = at, B = at + count - 1;
    const int grid = kind.grid, rc = kind.rightColumnField, rd = kind.rightDistanceField;
    // Locations from the frame's left end (end offsets included).
    auto fromLeftEnd = [&](int column) { return spans->edgePosition.Get(column, 1); };
    for (int i = loadCount.Get(loadCase, kind.countKind); i >= 1; --i) {
        if (loadCase >= records.GetExtent(0) || i >= records.GetExtent(1)) continue;
        const Ends e = EndsOf(records.At(loadCase, i));
        if (A >= 1 && A <= m) {
            // (a) Spans deleted: columns A..B go, column B + 1 becomes A.
            if (*e.leftColumn >= A && *e.leftColumn <= B) {
                *e.leftColumn = static_cast<short>(B + 1);
                *e.leftDistance = 0.0f;
                MarkChangedCell(grid, loadCase, i, 0);
                MarkChangedCell(grid, loadCase, i, 1);
            }
            if (*e.rightColumn >= A && *e.rightColumn <= B) {
                *e.rightColumn = static_cast<short>(A);
                *e.rightDistance = 0.0f;
                MarkChangedCell(grid, loadCase, i, rc);
                MarkChangedCell(grid, loadCase, i, rd);
            }
            if (*e.rightColumn < *e.leftColumn ||
                (*e.rightColumn == *e.leftColumn && *e.leftDistance + kEpsilon > *e.rightDistance)) {
                DeleteDistributedLoad(kind.countKind, loadCase, static_cast<short>(i));
                continue;
            }
            if (*e.leftColumn > B) {
                *e.leftColumn = static_cast<short>(*e.leftColumn - count);
                MarkChangedCell(grid, loadCase, i, 0);
            }
            if (*e.rightColumn > B) {
                *e.rightColumn = static_cast<short>(*e.rightColumn - count);
                MarkChangedCell(grid, loadCase, i, rc);
            }
        } else if (A == m + 1) {
            // (b) The right cantilever removed.
            const float x1 = *e.leftDistance + fromLeftEnd(*e.leftColumn);
            const float x2 = *e.rightColumn == n + 2
                                 ? spans->savedRightEndLength + fromLeftEnd(n + 1) + *e.rightDistance
                                 : *e.rightDistance + fromLeftEnd(*e.rightColumn);
            const float length = x2 - x1;
            const float Se = spans->spanLength.Get(n + 1);
            if (!(x2 > spans->edgePosition.Get(n + 1, 2))) continue;
            if (x1 > fromLeftEnd(n + 1)) {
                if (Se == 0.0f) {
                    DeleteDistributedLoad(kind.countKind, loadCase, static_cast<short>(i));
                    continue;
                }
                *e.rightColumn = static_cast<short>(n + 2);
                *e.rightDistance = 0.0f;
                *e.leftColumn = static_cast<short>(n + 1);
                *e.leftDistance = length <= Se ? Se - length : 0.0f;
                for (int f : {0, 1, rc, rd}) MarkChangedCell(grid, loadCase, i, f);
            } else {
                *e.rightColumn = static_cast<short>(n + 1);
                *e.rightDistance = Se;
                MarkChangedCell(grid, loadCase, i, rc);
                MarkChangedCell(grid, loadCase, i, rd);
            }
        } else if (A == 0) {
            // (c) The left cantilever removed: the ends in the former
            // geometry, relative to column 1.
            const float L0 = spans->savedLeftEndLength, S0 = spans->spanLength.Get(0);
            auto former = [&](short column, float distance) {
                float x = distance + fromLeftEnd(column);
                if (column >= 1) x += L0 - S0;
                return x - L0;
            };
            const float a = former(*e.leftColumn, *e.leftDistance);
            const float b = former(*e.rightColumn, *e.rightDistance);
            const float length = b - a;
            const float start = frame.Start(0);  // -S0, the new left end
            if (a < start && b < 0.0f) {
                if (S0 == 0.0f) {
                    DeleteDistributedLoad(kind.countKind, loadCase, static_cast<short>(i));
                    continue;
                }
                *e.leftColumn = 0;
                *e.leftDistance = 0.0f;
                *e.rightColumn = 1;
                *e.rightDistance = length <= S0 ? length - S0 : 0.0f;
                for (int f : {0, 1, rc, rd}) MarkChangedCell(grid, loadCase, i, f);
            } else if (a < start) {
                *e.leftColumn = 0;
                *e.leftDistance = 0.0f;
                MarkChangedCell(grid, loadCase, i, 0);
                MarkChangedCell(grid, loadCase, i, 1);
            } else if (a < 0.0f) {
                if (*e.leftColumn == 0) {
                    *e.leftDistance -= L0 - S0;
                    MarkChangedCell(grid, loadCase, i, 1);
                }
                if (*e.rightColumn == 0) {
                    *e.rightDistance -= L0 - S0;
                    MarkChangedCell(grid, loadCase, i, rd);
                }
            }
        }
    }
}

void InLoadsDataSet::ShiftPointLoadsOnDelete(short loadCase, int at, int oldSpanCount, int count) {
    const int m = oldSpanCount;
    if (at == 0 || at == m + 1) {
        FitPointAndMomentLoadsToSpan(loadCase, static_cast<short>(at == 0 ? 0 : Spans()->numOfSpans + 1));
        return;
    }
    const int A = at, B = at + count - 1;
    for (int i = loadCount.Get(loadCase, 2); i >= 1; --i) {
        if (loadCase >= pointLoads.GetExtent(0) || i >= pointLoads.GetExtent(1)) continue;
        PointLoadRecord& p = pointLoads.At(loadCase, i);
        if (p.refColumn >= A && p.refColumn <= B) {
            RemovePointLoads(kPointGrid, loadCase, static_cast<short>(i), 1);
        } else if (p.refColumn > B) {
            p.refColumn = static_cast<short>(p.refColumn - count);
            MarkChangedCell(kPointGrid, loadCase, i, 0);
        }
    }
    // The spread of every load stays on the frame, centred on the load.
    const loadsframe::FrameSpans frame(Spans());
    const float left = frame.Start(0), right = frame.End(frame.SpanCount() + 1);
    for (int i = 1; i <= loadCount.Get(loadCase, 2); ++i) {
        if (i >= pointLoads.GetExtent(1)) break;
        PointLoadRecord& p = pointLoads.At(loadCase, i);
        const float x = p.distance + frame.Start(p.refColumn);
        if (x - p.loadLength / 2.0f < left) {
            p.loadLength = 2.0f * (x - left);
            MarkChangedCell(kPointGrid, loadCase, i, 4);
        }
        if (x + p.loadLength / 2.0f > right) {
            p.loadLength = 2.0f * (right - x);
            MarkChangedCell(kPointGrid, loadCase, i, 4);
        }
    }
}

void InLoadsDataSet::ShiftMomentLoadsOnDelete(short loadCase, int at, int oldSpanCount, int count) {
    if (at == 0 || at == oldSpanCount + 1) return;
    const int A = at, B = at + count - 1;
    for (int i = loadCount.Get(loadCase, 3); i >= 1; --i) {
        if (loadCase >= momentLoads.GetExtent(0) || i >= momentLoads.GetExtent(1)) continue;
        PointLoadRecord& p = momentLoads.At(loadCase, i);
        if (p.refColumn >= A && p.refColumn <= B) {
            DeleteMomentLoads(static_cast<short>(loadCase - 1), static_cast<short>(i - 1), 1);
        } else if (p.refColumn > B) {
            p.refColumn = static_cast<short>(p.refColumn - count);
            MarkChangedCell(kMomentGrid, loadCase, i, 0);
        }
    }
}

void InLoadsDataSet::ShiftMovingExtentsOnDelete(short loadCase, int at, int oldSpanCount, int count) {
    if (loadCase >= movingLoadExtentColumn.GetExtent(0)) return;
    const int A = at, B = at + count - 1, m = oldSpanCount;
    for (int j = 0; j <= 1; ++j) {
        short& column = movingLoadExtentColumn.At(loadCase, j);
        const short before = column;
        if (A == 0) continue;
        if (A == m + 1) {
            if (column == m + 2) column = static_cast<short>(m + 1);
        } else if (column > B) {
            column = static_cast<short>(column - count);
        } else if (column >= A + 1 && column <= B) {
            column = static_cast<short>(A);
        }
        if (column != before && itemList)
            itemList->HighlightRecord(kMovingSettingsGrid, kLimitRecords[j], kColourError, 0, loadCase - 1, 0, true);
    }
}

void InLoadsDataSet::RemoveDiagramSpans(int at, int removeRightSupports, int count) {
    const InSpansDataSet* spans = Spans();
    if (!spans) return;
    const int n = spans->numOfSpans;
    const int A = at, B = at + count - 1;
    for (short c = 1; c <= numOfLoadCases; ++c) {
        const short definition = loadCaseInfo.Get(c).loadDefinition;
        if (definition != 1 && definition != 2) continue;
        const int points = definition == 1 ? 102 : 104, columns = definition == 1 ? 101 : 103;
        if (!itemList) continue;
        for (int s = B; s >= A; --s) itemList->RemoveHighlightEntry(points, c - 1, SpanToRow(static_cast<short>(s)));
        itemList->HighlightRecordRange(columns, A - 1 + removeRightSupports, A + count - 2 + removeRightSupports,
                                       kColourError, -1, c - 1, 0, true);
    }
    if (A >= 1) {
        diagramPointCount.RemoveSlices(1, A, count);
        spanDiagramPoints.RemoveSlices(1, A, count);
        if (A != n + 1) columnActions.RemoveSlices(1, A, count);
    } else {
        for (short c = 1; c <= numOfLoadCases; ++c) {
            const short definition = loadCaseInfo.Get(c).loadDefinition;
            if (definition != 1 && definition != 2) continue;
            columnActions.At(c, 1) = ColumnActionRecord{};
            diagramPointCount.At(c, 0) = 0;
            spanDiagramPoints.At(c, 0, 0) = DiagramPointRecord{};
        }
    }
}

// The lateral distribution of the deleted span slots goes with them, so
// that the later spans keep their own percentages.
void InLoadsDataSet::RemoveLateralSpans(int at, int oldSpanCount, int count) {
    if (at < 1 || at > oldSpanCount) return;
    columnStripPercent.RemoveSlices(1, at, count);
    beamMomentPercent.RemoveSlices(1, at, count);
    for (auto* t :
         {&defaultColumnStripPercent, &defaultBeamMomentPercent, &beamInertia, &torsionalConstant, &slabInertia})
        t->RemoveSlices(0, at, count);
}
