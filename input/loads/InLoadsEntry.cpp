// The load-entry commands of the load views: each takes the view's grid id
// where it serves a stationary and a moving table, the 0-based load case,
// the 0-based row the new loads go before (-1 appends) and the dialog's
// values in internal units; it works out the ends of every load, inserts
// them with the frame-extent checks, recalculates the case and marks the
// grid and the loads graphic. The result is the 1-based row of the first
// new load, 0 or less when none was added.

#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

// ------------------------------------------------------------ completion steps

void InLoadsDataSet::RecalculateEditedCase(short loadCase) {
    // Takes the 1-based case number, so callers pass caseIndex + 1. The case is updated first and
    // the tendons are recalculated after it; the reverse order would run the tendons on the case
    // as it stood before the edit.
    UpdateLoadCase(loadCase);
    // Without an item list, or when the item at (16, 0) is missing or of another type, the pointer
    // is null and the tendon pass is skipped without a message.
    if (auto* prestress = itemList ? dynamic_cast<InPrestressDataSet*>(itemList->GetItem(16, 0)) : nullptr)
        prestress->RecalculateAllTendons();
}

void InLoadsDataSet::NotifyLoadGrid(int gridId) {
    // The graphics view is marked together with whichever grid changed, so callers name just the
    // grid.
    MarkForUpdate(gridId);
    MarkForUpdate(kLoadsGraphicsView);
}

// Takes the 0-based index of the dialog, while the load tables are indexed from 1. With 3 load
// cases the indices 0 to 2 pass and become 1 to 3 in the callers.
bool InLoadsDataSet::IsEntryCase(short caseIndex) const { return caseIndex >= 0 && caseIndex < numOfLoadCases; }

int InLoadsDataSet::GetLoadRowCount(int gridId, short loadCase) const {
    // The second index of both count tables is the kind of load: 1 line, 2 point, 3 moment, 6
    // area, 7 panel. Stationary and moving loads share these numbers but are counted in separate
    // tables. An id outside this list reads as a grid without loads.
    switch (gridId) {
        case kLineGrid: return loadCount.Get(loadCase, 1);
        case kPanelGrid: return loadCount.Get(loadCase, 7);
        case kAreaGrid: return loadCount.Get(loadCase, 6);
        case kPointGrid: return loadCount.Get(loadCase, 2);
        case kMomentGrid: return loadCount.Get(loadCase, 3);
        case kMovingLineGrid: return movingLoadCount.Get(loadCase, 1);
        case kMovingAreaGrid: return movingLoadCount.Get(loadCase, 6);
        case kMovingPointGrid: return movingLoadCount.Get(loadCase, 2);
        default: return 0;
    }
}

bool InLoadsDataSet::IsAtLoadLimit(int gridId, short caseIndex) const {
    // An index out of range gives false here, not true, so this test alone doesn't protect the
    // table access that follows; callers also need IsEntryCase, either beside it or in the Place
    // method they call.
    return IsEntryCase(caseIndex) && GetLoadRowCount(gridId, static_cast<short>(caseIndex + 1)) >= kMaxLoadsPerKind;
}

short InLoadsDataSet::AppendRowRule(short loadCase, short row, int countKind, int selfWeightKind) const {
    // Turns the requested row into the 0-based position to insert at. Entry 0 of loadCount holds
    // the number of generated self-weight rows of a kind, and these have to stay together at the
    // head. With 5 loads of which 2 are generated, row -1 gives 5, row 1 falls among the generated
    // ones and also gives 5, and row 2 is kept. A selfWeightKind of 0 switches the protection off.
    const short count = loadCount.Get(loadCase, countKind);
    if (row < 0) return count;
    if (selfWeightKind > 0 && loadCaseInfo.Get(loadCase).loadType == kSelfWeight &&
        row < loadCount.Get(0, selfWeightKind))
        return count;
    return row;
}

// ------------------------------------------------------------ general trapezoidal load (12835)

int InLoadsDataSet::PlaceLineLoad(int gridId, short caseIndex, short row, short startColumn, short endColumn,
                                  float startDistance, float endDistance,
                                                  float startLoad, float endLoad) {
    // Leaves before anything is inserted or marked, so a wrong case index changes nothing.
    if (!IsEntryCase(caseIndex)) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    short r = row;
    short added = 0;
    // The columns are ignored for a moving load, which has no reference column, and the case is
    // recalculated only in the stationary branch.
    if (gridId == kMovingLineGrid) {
        // Moving: the start is the gap after the previous load, the end the length.
        added = InsertMovingLineLoad(c, r, startDistance, endDistance, startLoad, endLoad);
    } else {
        added = InsertLineLoad(c, r, startColumn, endColumn, startDistance, endDistance, startLoad, endLoad);
        RecalculateEditedCase(c);
    }
    // Any id other than the moving one was handled as a stationary line load above, so the grid
    // marked here follows the same rule and not the raw id.
    NotifyLoadGrid(gridId == kMovingLineGrid ? kMovingLineGrid : kLineGrid);
    return added;
}

int InLoadsDataSet::PlacePanelLoad(short caseIndex, short row, short startColumn, short endColumn,
                                  float startDistance, float endDistance, float startLoad,
                                                   float endLoad) {
    if (!IsEntryCase(caseIndex)) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    short r = row;
    // Panel loads have no moving table, hence no grid id and a recalculation in each successful
    // pass through here.
    const short added = InsertPanelLoad(c, r, startColumn, endColumn, startDistance, endDistance, startLoad, endLoad);
    RecalculateEditedCase(c);
    NotifyLoadGrid(kPanelGrid);
    return added;
}

int InLoadsDataSet::PlaceAreaLoad(int gridId, short caseIndex, short row, short startColumn, short endColumn,
                                  float startDistance, float endDistance, float load,
                                                  float startWidth, float endWidth) {
    if (!IsEntryCase(caseIndex)) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    short r = row;
    short added = 0;
    // As for line loads, the moving branch takes a gap and a length, while the stationary one
    // takes two column and distance pairs. The load is uniform along the area and the width is
    // what varies between the ends.
    if (gridId == kMovingAreaGrid) {
        added = InsertMovingAreaLoad(c, r, startDistance, endDistance, load, startWidth, endWidth);
    } else {
        added = InsertAreaLoad(c, r, startColumn, endColumn, startDistance, endDistance, load, startWidth, endWidth);
        RecalculateEditedCase(c);
    }
    NotifyLoadGrid(gridId == kMovingAreaGrid ? kMovingAreaGrid : kAreaGrid);
    return added;
}

int InLoadsDataSet::AddGeneralTrapezoidalLineLoad(int gridId, short caseIndex, short row, short startColumn,
                                                  short endColumn, float startDistance, float endDistance,
                                                  float startLoad, float endLoad) {
    // The id is reduced to one of the two line grids before the test, so that the limit is read
    // from the same table PlaceLineLoad will insert into.
    if (IsAtLoadLimit(gridId == kMovingLineGrid ? kMovingLineGrid : kLineGrid, caseIndex)) return 0;
    return PlaceLineLoad(gridId, caseIndex, row, startColumn, endColumn, startDistance, endDistance, startLoad,
                         endLoad);
}

int InLoadsDataSet::AddGeneralTrapezoidalPanelLoad(short caseIndex, short row, short startColumn, short endColumn,
                                                   float startDistance, float endDistance, float startLoad,
                                                   float endLoad) {
    if (IsAtLoadLimit(kPanelGrid, caseIndex)) return 0;
    return PlacePanelLoad(caseIndex, row, startColumn, endColumn, startDistance, endDistance, startLoad, endLoad);
}

int InLoadsDataSet::AddGeneralTrapezoidalAreaLoad(int gridId, short caseIndex, short row, short startColumn,
                                                  short endColumn, float startDistance, float endDistance, float load,
                                                  float startWidth, float endWidth) {
    if (IsAtLoadLimit(gridId == kMovingAreaGrid ? kMovingAreaGrid : kAreaGrid, caseIndex)) return 0;
    return PlaceAreaLoad(gridId, caseIndex, row, startColumn, endColumn, startDistance, endDistance, load, startWidth,
                         endWidth);
}

// ------------------------------------------------------------ multiple trapezoidal loads (12836)

// One chain of segments along the reference column: segment i of the
// table holds values[v][i] (line and panel: start, length, end; area:
// start width, length, end width, load). The first segment whose length
// is not positive ends the chain; one with both end values 0 is a gap.
int InLoadsDataSet::AddSegmentChain(int gridId, short caseIndex, short row, const float table[][kMaxEntryRows],
                                    short refColumn, float location) {
    // Both tests are needed: IsAtLoadLimit answers false for a bad case index and would let it
    // through to the table access.
    if (!IsEntryCase(caseIndex) || IsAtLoadLimit(gridId, caseIndex)) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    const bool moving = gridId == kMovingLineGrid || gridId == kMovingAreaGrid;
    const bool area = gridId == kAreaGrid || gridId == kMovingAreaGrid;
    // Keeps the 1-based row of the first load inserted and stays 0 when the table holds nothing
    // but gaps or all inserts are refused.
    int first = 0;
    if (moving) {
        // A negative row is resolved to the current count before the loop, because r then has to
        // advance with each load for the chain to keep its order.
        short r = row < 0 ? movingLoadCount.Get(c, area ? 6 : 1) : row;
        // A moving load is placed by its distance from the load before it, so gap segments are
        // collected here. With location 1000 and segment lengths 2000 (loaded), 500 (zero) and
        // 1000 (loaded), the first load gets gap 1000 and length 2000, the second gap 500 and
        // length 1000.
        float gap = location;
        for (int i = 0; i < kMaxEntryRows; ++i) {
            const float start = table[0][i], length = table[1][i], end = table[2][i];
            // Written as a negated comparison so that a length that is not a number ends the chain
            // too.
            if (!(length > 0.0f)) break;
            // Both ends must be 0 for a gap; a segment with one zero end is a triangular load and
            // is inserted. For area loads these are the widths, so zero widths make a gap whatever
            // the load value is.
            if (start == 0.0f && end == 0.0f) {
                gap += length;
                continue;
            }
            // The fourth table row is read for area loads alone, so line tables need just three.
            const short added = area ? InsertMovingAreaLoad(c, r, gap, length, table[3][i], start, end)
                                     : InsertMovingLineLoad(c, r, gap, length, start, end);
            if (added > 0) {
                if (first == 0) first = added;
                // The returned row is 1-based, which makes it equal to the 0-based position just
                // after the new load: after an insert returning 3, the next load goes in at
                // position 3 and becomes row 4.
                r = added;
            }
            gap = 0.0f;
        }
        NotifyLoadGrid(gridId);
        return first;
    }
    // Line and panel tables can begin with generated self-weight rows, counted under the same kind
    // number. Area loads pass 0 below, as they have no such rows to protect.
    const int countKind = gridId == kAreaGrid ? 6 : (gridId == kPanelGrid ? 7 : 1);
    short r = AppendRowRule(c, row, countKind, gridId == kAreaGrid ? 0 : countKind);
    // Stationary segments are measured from the reference column and not from each other. With
    // location 1000 and lengths 2000 (loaded), 500 (zero) and 1000 (loaded), the loads run from
    // 1000 to 3000 and from 3500 to 4500.
    float p = location;
    for (int i = 0; i < kMaxEntryRows; ++i) {
        const float start = table[0][i], length = table[1][i], end = table[2][i];
        if (!(length > 0.0f)) break;
        const float from = p;
        // The position moves on before the gap test, otherwise the loads after a gap would slide
        // back over it.
        p += length;
        if (start == 0.0f && end == 0.0f) continue;
        // The insert works on a copy, so r changes only when a load was really added.
        short at = r;
        short added = 0;
        if (gridId == kAreaGrid)
            added = InsertAreaLoad(c, at, refColumn, refColumn, from, p, table[3][i], start, end);
        else if (gridId == kPanelGrid)
            added = InsertPanelLoad(c, at, refColumn, refColumn, from, p, start, end);
        else
            added = InsertLineLoad(c, at, refColumn, refColumn, from, p, start, end);
        // A refused segment leaves r as it is, and the chain goes on: the next segment keeps its
        // own place along the frame because p has already moved past this one.
        if (added > 0) {
            if (first == 0) first = added;
            r = added;
        }
    }
    // Runs after the loop, so the recalculation sees the whole chain and not each segment in turn.
    RecalculateEditedCase(c);
    NotifyLoadGrid(gridId);
    return first;
}

int InLoadsDataSet::AddMultipleTrapezoidalLineLoads(int gridId, short caseIndex, short row,
                                                    const float table[][kMaxEntryRows], short refColumn,
                                                    float location) {
    // AddSegmentChain picks its branch and marks its grid from the exact id, so any id but the
    // moving one is turned into kLineGrid first.
    return AddSegmentChain(gridId == kMovingLineGrid ? kMovingLineGrid : kLineGrid, caseIndex, row, table, refColumn,
                           location);
}

int InLoadsDataSet::AddMultipleTrapezoidalPanelLoads(short caseIndex, short row, const float table[][kMaxEntryRows],
                                                     short refColumn, float location) {
    return AddSegmentChain(kPanelGrid, caseIndex, row, table, refColumn, location);
}

int InLoadsDataSet::AddMultipleTrapezoidalAreaLoads(int gridId, short caseIndex, short row,
                                                    const float table[][kMaxEntryRows], short refColumn,
                                                    float location) {
    // The table must have its fourth row here, since that is where the chain reads the load of
    // each segment.
    return AddSegmentChain(gridId == kMovingAreaGrid ? kMovingAreaGrid : kAreaGrid, caseIndex, row, table, refColumn,
                           location);
}

// ------------------------------------------------------------ concentrated load (33607)

int InLoadsDataSet::AddConcentratedLineLoad(int gridId, short caseIndex, short row, short refColumn, float distance,
                                            float load, float length) {
    // Guards the division below. The result is -1 here, while a bad case index gives 0; both mean
    // that nothing was added.
    if (!(length > 0.0f)) return -1;
    // Spreads the total load evenly over its length, per 1000 units of length: a load of 50 over a
    // length of 200 gives 50 / 0.2 = 250.
    const float q = load / (length / 1000.0f);
    // The load is centred on the given distance. With distance 1000 and length 200 the moving form
    // passes start 900 and length 200, while the stationary form below passes the two ends 900 and
    // 1100. The zero columns are placeholders the moving branch doesn't read.
    if (gridId == kMovingLineGrid)
        return PlaceLineLoad(gridId, caseIndex, row, 0, 0, distance - length / 2.0f, length, q, q);
    // A distance shorter than half the length gives a negative start, measured back from the
    // reference column, and is passed on as it is.
    return PlaceLineLoad(kLineGrid, caseIndex, row, refColumn, refColumn, distance - length / 2.0f,
                                         distance + length / 2.0f, q, q);
}

int InLoadsDataSet::AddConcentratedPanelLoad(short caseIndex, short row, short refColumn, float distance, float load,
                                             float length) {
    if (!(length > 0.0f)) return -1;
    const float q = load / (length / 1000.0f);
    return PlacePanelLoad(caseIndex, row, refColumn, refColumn, distance - length / 2.0f,
                                          distance + length / 2.0f, q, q);
}

int InLoadsDataSet::AddConcentratedAreaLoad(int gridId, short caseIndex, short row, short refColumn, float distance,
                                            float load, float length, float width) {
    if (!(length > 0.0f)) return -1;
    // Only the length enters q. The width is constant along the load and is passed on below as
    // both end widths.
    const float q = load / (length / 1000.0f);
    if (gridId == kMovingAreaGrid)
        return PlaceAreaLoad(gridId, caseIndex, row, 0, 0, distance - length / 2.0f, length, q, width,
                                             width);
    return PlaceAreaLoad(kAreaGrid, caseIndex, row, refColumn, refColumn, distance - length / 2.0f,
                                         distance + length / 2.0f, q, width, width);
}

// ------------------------------------------------------------ full length of frame (12839)

int InLoadsDataSet::AddFullLengthLineLoad(short caseIndex, short row, float startLoad, float endLoad) {
    short startColumn = 0, endColumn = 0;
    float startDistance = 0.0f, endDistance = 0.0f;
    // The full length is expressed as an ordinary trapezoidal load between the frame's two ends,
    // so the limit test, the insertion and the recalculation are those of the general command.
    GetFrameStart(&startColumn, &startDistance);
    GetFrameEnd(&endColumn, &endDistance);
    return AddGeneralTrapezoidalLineLoad(kLineGrid, caseIndex, row, startColumn, endColumn, startDistance, endDistance,
                                         startLoad, endLoad);
}

int InLoadsDataSet::AddFullLengthPanelLoad(short caseIndex, short row, float startLoad, float endLoad) {
    short startColumn = 0, endColumn = 0;
    float startDistance = 0.0f, endDistance = 0.0f;
    GetFrameStart(&startColumn, &startDistance);
    GetFrameEnd(&endColumn, &endDistance);
    return AddGeneralTrapezoidalPanelLoad(caseIndex, row, startColumn, endColumn, startDistance, endDistance,
                                          startLoad, endLoad);
}

int InLoadsDataSet::AddFullLengthAreaLoad(short caseIndex, short row, float load, float startWidth, float endWidth) {
    short startColumn = 0, endColumn = 0;
    float startDistance = 0.0f, endDistance = 0.0f;
    GetFrameStart(&startColumn, &startDistance);
    GetFrameEnd(&endColumn, &endDistance);
    return AddGeneralTrapezoidalAreaLoad(kAreaGrid, caseIndex, row, startColumn, endColumn, startDistance, endDistance,
                                         load, startWidth, endWidth);
}

// ------------------------------------------------------------ on spans (12833, 12834)

void InLoadsDataSet::SpanEnds(short firstColumn, short lastColumn, float& startDistance, float& endDistance) const {
    const loadsframe::FrameSpans frame(Spans());
    // A distance of 0 means the load begins or ends exactly at its column, which holds for
    // interior columns and beside a cantilever.
    startDistance = 0.0f;
    endDistance = 0.0f;
    // The first and the last span run out to the frame's ends when there is
    // no cantilever beyond them.
    if (firstColumn == 1 && !frame.LeftCantilever()) startDistance = frame.Start(0);
    // Columns are numbered from 1, one more than the spans: with 3 spans the last is column 4, and
    // Length(4) is the piece of frame beyond it. A lastColumn of 3 keeps the distance at 0.
    if (lastColumn == frame.SpanCount() + 1 && !frame.RightCantilever())
        endDistance = frame.Length(frame.SpanCount() + 1);
}

int InLoadsDataSet::AddLineLoadOnSpans(short caseIndex, short row, short firstColumn, short lastColumn,
                                       float startLoad, float endLoad) {
    float startDistance = 0.0f, endDistance = 0.0f;
    // Each distance belongs to its own column: the start is measured from firstColumn, the end
    // from lastColumn, so the pairs must not be mixed.
    SpanEnds(firstColumn, lastColumn, startDistance, endDistance);
    return AddGeneralTrapezoidalLineLoad(kLineGrid, caseIndex, row, firstColumn, lastColumn, startDistance,
                                         endDistance, startLoad, endLoad);
}

int InLoadsDataSet::AddPanelLoadOnSpans(short caseIndex, short row, short firstColumn, short lastColumn,
                                        float startLoad, float endLoad) {
    float startDistance = 0.0f, endDistance = 0.0f;
    SpanEnds(firstColumn, lastColumn, startDistance, endDistance);
    return AddGeneralTrapezoidalPanelLoad(caseIndex, row, firstColumn, lastColumn, startDistance, endDistance,
                                          startLoad, endLoad);
}

int InLoadsDataSet::AddAreaLoadOnSpans(short caseIndex, short row, short firstColumn, short lastColumn, float load,
                                       float startWidth, float endWidth) {
    float startDistance = 0.0f, endDistance = 0.0f;
    SpanEnds(firstColumn, lastColumn, startDistance, endDistance);
    return AddGeneralTrapezoidalAreaLoad(kAreaGrid, caseIndex, row, firstColumn, lastColumn, startDistance,
                                         endDistance, load, startWidth, endWidth);
}

// ------------------------------------------------------------ point loads (12893, 12838)

int InLoadsDataSet::AddSinglePointLoad(int gridId, short caseIndex, short row, short refColumn, float distance,
                                       float load, float length) {
    const int grid = gridId == kMovingPointGrid ? kMovingPointGrid : kPointGrid;
    // The case is tested here as well as the limit, since this method inserts directly instead of
    // going through one of the Place methods.
    if (!IsEntryCase(caseIndex) || IsAtLoadLimit(grid, caseIndex)) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    short r = row;
    short added = 0;
    // For a moving load the distance is the gap after the previous load and refColumn is ignored.
    if (gridId == kMovingPointGrid) {
        added = InsertMovingPointLoad(c, r, distance, load, length);
    } else {
        added = InsertPointLoad(c, r, refColumn, distance, load, length);
        RecalculateEditedCase(c);
    }
    NotifyLoadGrid(gridId == kMovingPointGrid ? kMovingPointGrid : kPointGrid);
    return added;
}

int InLoadsDataSet::AddMultiplePointLoads(int gridId, short caseIndex, short row, const float table[][kMaxEntryRows],
                                          short refColumn) {
    const int grid = gridId == kMovingPointGrid ? kMovingPointGrid : kPointGrid;
    if (!IsEntryCase(caseIndex) || IsAtLoadLimit(grid, caseIndex)) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    int first = 0;
    if (gridId == kMovingPointGrid) {
        short r = row < 0 ? movingLoadCount.Get(c, 2) : row;
        for (int i = 0; i < kMaxEntryRows; ++i) {
            const float gap = table[0][i], load = table[1][i], length = table[2][i];
            if (load == 0.0f) {
                // A moving table ends at the first row where both gap and load are 0; a row with a
                // gap but no load is passed over and reading goes on.
                if (gap == 0.0f) break;
                continue;
            }
            const short added = InsertMovingPointLoad(c, r, gap, load, length);
            if (added > 0) {
                if (first == 0) first = added;
                r = added;
            }
        }
        NotifyLoadGrid(kMovingPointGrid);
        return first;
    }
    // The last argument is 0 because point loads have no generated self-weight rows, so any row
    // from 0 up is taken as given.
    short r = AppendRowRule(c, row, 2, 0);
    // The first table row holds spacings, not positions. Spacings of 1000, 2000 and 1500 put the
    // loads at 1000, 3000 and 4500 from the reference column.
    float p = 0.0f;
    for (int i = 0; i < kMaxEntryRows; ++i) {
        const float load = table[1][i];
        // Unlike in the moving table, a zero load ends the list here even when its spacing is not
        // 0.
        if (load == 0.0f) break;
        p += table[0][i];
        // NormaliseLoadLocation can change both values through the pointers, so each load gets
        // fresh copies. Passing p itself would upset the running sum, which has to stay relative
        // to refColumn.
        short column = refColumn;
        float distance = p;
        NormaliseLoadLocation(c, &column, &distance);
        short at = r;
        const short added = InsertPointLoad(c, at, column, distance, load, table[2][i]);
        if (added > 0) {
            if (first == 0) first = added;
            r = added;
        }
    }
    RecalculateEditedCase(c);
    NotifyLoadGrid(kPointGrid);
    return first;
}

// ------------------------------------------------------------ point moment (12841)

int InLoadsDataSet::AddPointMoment(short caseIndex, short row, short refColumn, float distance, float moment) {
    if (!IsEntryCase(caseIndex) || IsAtLoadLimit(kMomentGrid, caseIndex)) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    // The location is checked before a row is opened, so a refused moment leaves neither an empty
    // record nor a raised count behind.
    const loadsframe::FrameSpans frame(Spans());
    // A moment is never cut back to the frame.
    if (frame.CheckLocation(refColumn, distance) != 1) {
        plat::Ui().MessageBox(LoadStr(kMsgOutsideFrame), plat::MsgOk | plat::MsgIconQuestion);
        return 0;
    }
    NormaliseEnd(refColumn, distance, true);
    // Opens the new row and returns its 1-based index, which is used directly to reach the record;
    // the values are filled in afterwards.
    const short added = InsertRecordRow(c, row, momentLoads, momentLoadDescription, loadCount, 3, 0);
    // Moments are stored in the same record type as point loads, with the moment in the load
    // field.
    PointLoadRecord& m = momentLoads.At(c, added);
    m.refColumn = refColumn;
    m.distance = distance;
    m.load = moment;
    if (auto* prestress = itemList ? dynamic_cast<InPrestressDataSet*>(itemList->GetItem(16, 0)) : nullptr)
        prestress->RecalculateAllTendons();
    MarkInsertedLoad(kMomentGrid, c, added);
    NotifyLoadGrid(kMomentGrid);
    // Pattern loading nodes are updated just for a case flagged 'Y' for live load deflection, and
    // the step is skipped when there is no design item.
    if (loadCaseInfo.Get(c).liveLoadDeflectionCase == 'Y')
        if (auto* design = itemList ? dynamic_cast<InDesignDataSet*>(itemList->GetItem(15, 0)) : nullptr)
            design->UpdatePatternLoadingNodes();
    return added;
}

// ------------------------------------------------------------ blank loads (548)

template <class Record>
int InLoadsDataSet::InsertBlankRows(int gridId, short caseIndex, short row, int count, MultiDimArray<Record>& records,
                                    MultiDimArray<CStr>& descriptions, MultiDimArray<short>& counts, int countKind,
                                    int selfWeightKind) {
    if (!IsEntryCase(caseIndex) || count <= 0) return 0;
    const short c = static_cast<short>(caseIndex + 1);
    // The generated self-weight rows stay at the head of their table.
    int r = row;
    const int present = counts.Get(c, countKind);
    // A row past the end is treated like -1 and appends, so the tables get no hole between the old
    // rows and the new ones.
    if (r < 0 || r > present) r = present;
    // The generated count is read from loadCount and not from counts; moving tables pass kind 0
    // and skip this. With 4 rows of which 2 are generated, a request for row 1 goes to the end, r
    // = 4.
    if (selfWeightKind > 0 && loadCaseInfo.Get(c).loadType == kSelfWeight && r < loadCount.Get(0, selfWeightKind))
        r = present;
    const int newCount = present + count;
    counts.At(c, countKind) = static_cast<short>(newCount);
    // Records are stored from index 1, so the extent must be at least one more than the count: 4
    // rows plus 3 new ones need index 7 and thus extent 8. The room has to exist before InsertAt
    // is called.
    if (newCount + 1 >= records.GetExtent(1)) records.Resize(numOfLoadCases + 1, newCount + 1);
    // Descriptions share the row index with the records, so their table must be at least as wide.
    if (descriptions.GetExtent(1) < records.GetExtent(1)) descriptions.Resize(numOfLoadCases + 1, records.GetExtent(1));
    records.InsertAt(count, c, r + 1);
    descriptions.InsertAt(count, c, r + 1);
    // Here the rows are 1-based: with r = 4 and count = 3 the records 5 to 7 are reset to default
    // values and empty descriptions.
    for (int k = r + 1; k <= r + count; ++k) {
        records.At(c, k) = Record{};
        descriptions.At(c, k) = CStr();
    }
    // The grid counts rows and cases from 0, unlike the tables, so the same three rows are 4 to 6
    // here and the case is c - 1. The blank rows show in the error colour.
    if (itemList) itemList->HighlightRecordRange(gridId, r, r + count - 1, kColourError, 1, c - 1, 0, true);
    ClearCopiedLoads();
    NotifyLoadGrid(gridId);
    return r + 1;
}

int InLoadsDataSet::AddBlankLineLoads(int gridId, short caseIndex, short row, int count) {
    if (gridId == kMovingLineGrid)
        return InsertBlankRows(kMovingLineGrid, caseIndex, row, count, movingLineLoads, movingLineLoadDescription,
                               movingLoadCount, 1, 0);
    // The last two arguments are the count kind and the self-weight kind. Both are 1 for line
    // loads, which keeps blank rows from landing among the generated ones.
    return InsertBlankRows(kLineGrid, caseIndex, row, count, lineLoads, lineLoadDescription, loadCount, 1, 1);
}

int InLoadsDataSet::AddBlankPanelLoads(short caseIndex, short row, int count) {
    // Panel loads can also start with generated self-weight rows, so kind 7 is given twice.
    return InsertBlankRows(kPanelGrid, caseIndex, row, count, panelLoads, panelLoadDescription, loadCount, 7, 7);
}

int InLoadsDataSet::AddBlankAreaLoads(int gridId, short caseIndex, short row, int count) {
    if (gridId == kMovingAreaGrid)
        return InsertBlankRows(kMovingAreaGrid, caseIndex, row, count, movingAreaLoads, movingAreaLoadDescription,
                               movingLoadCount, 6, 0);
    // Records, descriptions, count table and kind must all belong to the same grid; mixing them
    // would raise the count of one table while the rows go into another.
    return InsertBlankRows(kAreaGrid, caseIndex, row, count, areaLoads, areaLoadDescription, loadCount, 6, 0);
}

int InLoadsDataSet::AddBlankPointLoads(int gridId, short caseIndex, short row, int count) {
    if (gridId == kMovingPointGrid)
        return InsertBlankRows(kMovingPointGrid, caseIndex, row, count, movingPointLoads, movingPointLoadDescription,
                               movingLoadCount, 2, 0);
    return InsertBlankRows(kPointGrid, caseIndex, row, count, pointLoads, pointLoadDescription, loadCount, 2, 0);
}

int InLoadsDataSet::AddBlankMomentLoads(short caseIndex, short row, int count) {
    return InsertBlankRows(kMomentGrid, caseIndex, row, count, momentLoads, momentLoadDescription, loadCount, 3, 0);
}
