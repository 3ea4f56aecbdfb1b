// The steps' input check, and the steps across span insertion and
// deletion.
#include <cmath>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"

namespace steps_check {

// Used for a step's start and for its taper end alike. The column passed with the error tells them
// apart.
constexpr int kMsgOutside = 15138;
constexpr int kStepsGridId = 8;
constexpr int kWidthGridId = 94;
constexpr int kLevelGridId = 95;

// Gives null for a null list or one that isn't a FrameDataSets, so callers can pass itemList
// unchecked and test the result.
InElementsDataSet* ElementsOf(CGridDataItemList* list) {
    auto* sets = dynamic_cast<FrameDataSets*>(list);
    return sets ? sets->GetElementsDataSet() : nullptr;
}

}  // namespace steps_check

// Reports each ticked row whose step starts or ends outside its shape. It carries on after an
// error, so one run lists them all, and one row can give two.
bool InStepsDataSet::CheckInput() {
    using namespace steps_check;
    const InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    InElementsDataSet* elements = ElementsOf(itemList);
    if (!spans || !itemList) return true;
    const float frameStart = spans->spanPosition.Get(0, 1);
    const float frameEnd = spans->spanPosition.Get(spans->numOfSpans + 1, 2);
    auto onConcrete = [&](const StepAttributeRecord& row, float x) {
        // Rows with a negative kind belong to no shape and have no limits.
        if (row.shapeKind < 0) return true;
        // Kinds 0 to 2 may be stepped along the whole frame, and its ends are included.
        if (row.shapeKind <= 2) return frameStart <= x && x <= frameEnd;
        // An element row can't be confirmed without the elements, so it counts as outside.
        if (!elements) return false;
        const int group = row.shapeKind - 3;
        const float start = elements->GetLeftEnd(group, row.shapeIndex);
        const float end = elements->GetRightEnd(group, row.shapeIndex);
        // For an element longer than 0.02 the two ranges overlap and together allow 0.01 beyond
        // either end. With ends 2.0 and 5.0, 1.995 passes the first and 5.005 the second.
        return (start - 0.01f < x && x < end - 0.01f) || (start + 0.01f < x && x < end + 0.01f);
    };
    bool ok = true;
    for (int i = 1; i <= numOfSteps; ++i) {
        const float location = GetStepLocation(i - 1);
        for (bool vertical : {true, false}) {
            const MultiDimArray<StepAttributeRecord>& rows = vertical ? verticalRows : horizontalRows;
            const int last = vertical ? lastVerticalRow.Get(i) : lastHorizontalRow.Get(i);
            const int grid = vertical ? kLevelGridId : kWidthGridId;
            // The second test keeps the index inside the array if the stored last row exceeds its
            // extent.
            for (int j = 0; j <= last && j < rows.GetExtent(1); ++j) {
                const StepAttributeRecord& row = rows.At(i, j);
                if (row.stepThis != 'Y') continue;
                const float p = location + row.stepOffset;
                const float e = p + row.taperLength;
                // A row whose two sizes are both zero changes nothing, so its position doesn't
                // matter.
                if ((row.stepSize != 0.0f || row.fallSize != 0.0f) && !onConcrete(row, p)) {
                    // The 2 is the offset column of the table and i - 1 the step counted from 0,
                    // as the grids count. The taper end below uses column 4.
                    itemList->AddError(kMsgOutside, 0, j, 2, grid, -1, -1, i - 1, -1);
                    ok = false;
                }
                // The taper end counts only when there is a fall. With location 4.0, offset 1.0
                // and taper 2.0 it is at 7.0.
                if (row.fallSize != 0.0f && !onConcrete(row, e)) {
                    itemList->AddError(kMsgOutside, 0, j, 4, grid, -1, -1, i - 1, -1);
                    ok = false;
                }
            }
        }
    }
    return ok;
}

// Keeps steps on the same physical column when spans are added. With at 2 and count 1, a step on
// column 2 moves to column 3 and one on column 1 stays. An insertion at 0 changes no reference.
bool InStepsDataSet::OnSpansInserted(int at, int count, int, int, int) {
    using namespace steps_check;
    if (at == 0) return true;
    for (int i = 1; i <= numOfSteps; ++i) {
        StepRecord& r = stepRecords.At(i);
        if (r.referenceColumn < at) continue;
        r.referenceColumn = static_cast<short>(r.referenceColumn + count);
        if (initialised == 1 && itemList)
            itemList->HighlightCells(kStepsGridId, i - 1, 1, i - 1, 1, geomdata::kChangeColour);
    }
    MarkForUpdate(kStepsGridId);
    return true;
}

// Removes steps that refer to a deleted column and renumbers those behind. With at 2 and count 2,
// steps on columns 2 and 3 go, and one on column 5 moves to column 3.
bool InStepsDataSet::OnSpansDeleted(int at, int, int, int count) {
    using namespace steps_check;
    const int last = at + count - 1;
    // Runs backwards so that deleting a step doesn't shift the ones still to be visited.
    for (int g = numOfSteps; g >= 1; --g) {
        StepRecord& r = stepRecords.At(g);
        if (r.referenceColumn >= at && r.referenceColumn <= last) {
            DeleteSteps(static_cast<short>(g - 1), 1);
            continue;
        }
        if (at <= 0 || r.referenceColumn <= last) continue;
        r.referenceColumn = static_cast<short>(r.referenceColumn - count);
        if (initialised == 1 && itemList)
            itemList->HighlightCells(kStepsGridId, g - 1, 1, g - 1, 1, geomdata::kChangeColour);
    }
    // Must follow the loop, because it measures from the locations of the steps that remain, under
    // their new column numbers.
    ClampElementRows();
    MarkForUpdate(kStepsGridId);
    return true;
}

// Pulls the start and taper end of element rows back to the nearest end of their element and
// highlights what changed. Points up to 0.01 outside are left alone, so rounding alone changes no
// values.
void InStepsDataSet::ClampElementRows() {
    using namespace steps_check;
    InElementsDataSet* elements = ElementsOf(itemList);
    if (!elements) return;
    for (int j = 1; j <= numOfSteps; ++j) {
        const double location = GetStepLocation(j - 1);
        for (bool vertical : {true, false}) {
            MultiDimArray<StepAttributeRecord>& rows = vertical ? verticalRows : horizontalRows;
            const int last = vertical ? lastVerticalRow.Get(j) : lastHorizontalRow.Get(j);
            const int grid = vertical ? kLevelGridId : kWidthGridId;
            for (int k = 0; k <= last && k < rows.GetExtent(1); ++k) {
                StepAttributeRecord& row = rows.At(j, k);
                // These rows belong to no element and have no element ends to be held to.
                if (row.shapeKind <= 2) continue;
                const double start = elements->GetLeftEnd(row.shapeKind - 3, row.shapeIndex);
                const double end = elements->GetRightEnd(row.shapeKind - 3, row.shapeIndex);
                auto mark = [&](int field) {
                    if (initialised == 1 && itemList)
                        itemList->HighlightCells(grid, k, field, k, field, geomdata::kChangeColour, 0, j - 1);
                };
                const double p = location + row.stepOffset;
                if (p < start - 0.01) {
                    row.stepOffset = static_cast<float>(start - location);
                    mark(2);
                } else if (p > end + 0.01) {
                    // The offset is relative to the step, so the location is taken off again. With
                    // the step at 4.0, offset 3.5 and element end 7.0, the start at 7.5 moves to
                    // 7.0 and the offset becomes 3.0.
                    row.stepOffset = static_cast<float>(end - location);
                    mark(2);
                }
                if (row.taperLength == 0.0f) continue;
                // Uses the offset as just corrected. Continuing that example, a taper of 1.0 would
                // end at 8.0, so it is cut to 0.
                const double e = location + row.stepOffset + row.taperLength;
                if (e < start - 0.01) {
                    row.taperLength = static_cast<float>(start - location - row.stepOffset);
                    mark(4);
                } else if (e > end + 0.01) {
                    row.taperLength = static_cast<float>(end - location - row.stepOffset);
                    mark(4);
                }
            }
        }
    }
}

// Drops steps that lie outside the frame and clears values of the others that reach past it.
// Unlike ClampElementRows it sets values to zero instead of moving them to the edge, and it covers
// ticked rows of every kind.
void InStepsDataSet::FitStepsToFrame() {
    using namespace steps_check;
    const InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!spans) return;
    const float s0 = spans->spanPosition.Get(0, 1);
    const float e0 = spans->spanPosition.Get(spans->numOfSpans + 1, 2);
    for (int g = numOfSteps; g >= 1; --g) {
        const float location = GetStepLocation(g - 1);
        if (location < s0 || location > e0) {
            // The backward loop keeps the indexes of the steps still to come unchanged by this
            // deletion.
            DeleteSteps(static_cast<short>(g - 1), 1);
            continue;
        }
        for (bool vertical : {true, false}) {
            MultiDimArray<StepAttributeRecord>& rows = vertical ? verticalRows : horizontalRows;
            const int last = vertical ? lastVerticalRow.Get(g) : lastHorizontalRow.Get(g);
            const int grid = vertical ? kLevelGridId : kWidthGridId;
            for (int j = 0; j <= last && j < rows.GetExtent(1); ++j) {
                StepAttributeRecord& row = rows.At(g, j);
                if (row.stepThis != 'Y') continue;
                auto mark = [&](int from) {
                    // Highlights from the first cleared column through column 5: all four values,
                    // or just taper and fall.
                    if (itemList) itemList->HighlightCells(grid, j, from, j, 5, geomdata::kChangeColour, 0, g - 1);
                };
                auto clearAll = [&]() {
                    // The tick stays on, so the row remains open for new values.
                    row.stepOffset = row.stepSize = row.taperLength = row.fallSize = 0.0f;
                    mark(2);
                };
                auto clearTaper = [&]() {
                    // The fall belongs to the taper end, so it goes with it. Offset and step size
                    // remain.
                    row.taperLength = row.fallSize = 0.0f;
                    mark(4);
                };
                float p = location + row.stepOffset;
                if (p < s0)
                    clearAll();
                else if (p + row.taperLength < s0)
                    clearTaper();
                // Read again because clearAll may have zeroed the offset. The start is then the
                // step's own location, already known to be within the frame, so the second test
                // finds nothing more to clear.
                p = location + row.stepOffset;
                if (p > e0)
                    clearAll();
                else if (p + row.taperLength > e0)
                    clearTaper();
            }
        }
    }
}
