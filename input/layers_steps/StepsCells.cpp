// The cells of the steps grids: the step list (grid 8) and the vertical
// (95) and horizontal (94) tables of the current step.
#include <string>

#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/StringTable.h"

namespace steps_cells {

constexpr int kListGrid = 8;
constexpr int kWidthGrid = 94;
constexpr int kLevelGrid = 95;
constexpr int kHeadingTitle = 10057;  // "Element"
// String table ids of the two texts GetDisabledReason chooses between.
constexpr int kHeadingRowTakesNoValue = 78860;
constexpr int kTickToStep = 78861;
constexpr uint32_t kRed = 0x000000FFu;  // RGB(255, 0, 0)

bool IsTableGrid(int gridId) { return gridId == kWidthGrid || gridId == kLevelGrid; }
// The row that heads the elements' rows ("Element").
bool IsHeadingRow(const StepAttributeRecord& r) { return r.shapeIndex == -2 || r.shapeKind == -2; }

}  // namespace steps_cells

// Turns an attribute code into a bitmap id through a table, because the ids don't run in code
// order: code 0 gives 318, code 1 gives 311 and code 8 gives 310. A code outside 0 to 8 gives 0.
int InStepsDataSet::AttributeBitmap(int code) {
    static constexpr short kBitmaps[9] = {318, 311, 312, 313, 314, 315, 316, 317, 310};
    return code >= 0 && code <= 8 ? kBitmaps[code] : 0;
}

// Refills the row labels of the step list. Steps are stored from index 1, so three steps need four
// slots, and slot 0 stays an empty string. GetRecordCount calls this, which keeps the labels in
// line with numOfSteps before the cells are read.
void InStepsDataSet::UpdateStepNumbers() {
    stepNumbers.Create(CStr(), numOfSteps + 1);
    for (int i = 1; i <= numOfSteps; ++i) stepNumbers.At(i) = CStr(std::to_string(i).c_str());
}

// Points value at the storage behind a cell, so the grid works on the records themselves. Grid
// rows and sub count from 0 while steps are stored from 1, hence the + 1 on each. False means the
// cell has no value.
bool InStepsDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView*) {
    using namespace steps_cells;
    if (row < 0) return false;
    if (gridId == kListGrid) {
        const int s = row + 1;
        switch (col) {
            case -1:
                // Without steps there is no label to point at.
                if (numOfSteps <= 0) return false;
                value = CellValueRef(&stepNumbers.At(s));
                return true;
            case 0: value = CellValueRef(&stepDescription.At(s)); return true;
            case 1: value = CellValueRef(&stepRecords.At(s).referenceColumn); return true;
            case 2: value = CellValueRef(&stepRecords.At(s).distance); return true;
            case 3: value = CellValueRef(&stepRecords.At(s).stepType); return true;
            default: return false;
        }
    }
    if (!IsTableGrid(gridId)) return false;
    const bool vertical = gridId == kLevelGrid;
    const int s = sub + 1;
    StepAttributeRecord& r = vertical ? verticalRows.At(s, row) : horizontalRows.At(s, row);
    switch (col) {
        case -1: {
            // The title of a shape stands on its first row only.
            const int code = vertical ? verticalAttributes.Get(s, row) : horizontalAttributes.Get(s, row);
            // Titles and attribute codes are kept in arrays parallel to the rows, under the same
            // step and row indexes.
            const CStr& title = vertical ? verticalTitles.Get(s, row) : horizontalTitles.Get(s, row);
            // The title is built in a member because value needs an address that outlives this
            // call. The next title asked for overwrites it.
            rowTitle_ = CStr();
            if (!vertical) {
                // The horizontal table prints a title only on rows with attribute code 4 or 8.
                if (code == 4 || code == 8) rowTitle_ = title;
            } else if (std::string(title.c_str()) != LoadStr(kHeadingTitle)) {
                const StepAttributeRecord* before = row > 0 ? &verticalRows.At(s, row - 1) : nullptr;
                const InLayersDataSet* layers = geomdata::ItemAs<InLayersDataSet>(itemList, 6);
                // The slab's index is needed to leave out the title of a row of kind 2 or lower
                // that directly follows the slab's rows.
                const short slab = layers ? layers->partLayer.Get(InLayersDataSet::kSlabPanel) : -1;
                // Row 0 and code 2 get the title at once. Other rows get it when shapeIndex
                // differs from the row above: with indexes 0, 0, 1 the titles stand on rows 0 and
                // 2, unless the slab exception applies.
                if (row == 0 || code == 2) rowTitle_ = title;
                else if (before && r.shapeIndex != before->shapeIndex)
                    rowTitle_ = (r.shapeKind <= 2 && before->shapeIndex == slab) ? CStr() : title;
            }
            value = CellValueRef(&rowTitle_);
            return true;
        }
        case 0: {
            const int code = vertical ? verticalAttributes.Get(s, row) : horizontalAttributes.Get(s, row);
            // Heading rows and rows with a negative kind show no bitmap, whatever their code. The
            // result goes through a member for the same reason as the title.
            attributeBitmap_ = r.shapeKind < 0 || r.shapeIndex == -2 ? 0 : static_cast<short>(AttributeBitmap(code));
            value = CellValueRef(&attributeBitmap_);
            return true;
        }
        case 1: value = CellValueRef(&r.stepThis); return true;
        case 2: value = CellValueRef(&r.stepOffset); return true;
        case 3: value = CellValueRef(&r.stepSize); return true;
        case 4: value = CellValueRef(&r.taperLength); return true;
        case 5: value = CellValueRef(&r.fallSize); return true;
        default: return false;
    }
}

// Gives the number of rows in a grid and refreshes the step labels on the way, even when a table
// is asked for.
int InStepsDataSet::GetRecordCount(int gridId, int sub, DocView*) {
    using namespace steps_cells;
    UpdateStepNumbers();
    if (gridId == kListGrid) return numOfSteps;
    if (!IsTableGrid(gridId) || numOfSteps <= 0 || sub < 0 || sub >= numOfSteps) return 0;
    // The stored value is the index of the last row, so 6 means 7 rows and -1 means none.
    return (gridId == kWidthGrid ? lastHorizontalRow.Get(sub + 1) : lastVerticalRow.Get(sub + 1)) + 1;
}

// State 2 marks a cell that is blocked for a reason GetDisabledReason can give, 0 an open cell,
// and 3 a row, column or grid outside the ones handled here.
int InStepsDataSet::GetCellState(int col, int row, int gridId, int sub, DocView*) {
    using namespace steps_cells;
    if (row < 0) return 3;
    if (gridId == kListGrid) return col >= 0 && col <= 3 ? 0 : 3;
    if (!IsTableGrid(gridId)) return 3;
    if (numOfSteps <= 0) return 0;
    if (col > 5) return 3;
    const bool vertical = gridId == kLevelGrid;
    const StepAttributeRecord& r = vertical ? verticalRows.At(sub + 1, row) : horizontalRows.At(sub + 1, row);
    // Tested before the column, so the tick column of a heading row is blocked too.
    if (IsHeadingRow(r)) return 2;
    if (col <= 1) return 0;
    // Columns 2 to 5 open only once the row is ticked in column 1.
    return r.stepThis == 'Y' ? 0 : 2;
}

std::string InStepsDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    using namespace steps_cells;
    // State 2 comes from just two cases, a heading row or an unticked row, so one test below is
    // enough to pick the text. It also means that steps exist and row isn't negative, so the
    // record can be read.
    if (!IsTableGrid(gridId) || GetCellState(col, row, gridId, sub, nullptr) != 2) return std::string();
    const bool vertical = gridId == kLevelGrid;
    const StepAttributeRecord& r = vertical ? verticalRows.At(sub + 1, row) : horizontalRows.At(sub + 1, row);
    return LoadStr(IsHeadingRow(r) ? kHeadingRowTakesNoValue : kTickToStep);
}

// Judges the value already stored in the record, so the new entry must be written before this is
// called.
bool InStepsDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView*) {
    using namespace steps_cells;
    if (gridId == kListGrid) {
        if (col < 0 || col > 3 || row < 0) return false;
        const InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
        // Without the spans there is nothing to measure against, and the entry is accepted.
        if (!spans) return true;
        const StepRecord& r = stepRecords.At(row + 1);
        if (col == 1) return r.referenceColumn >= 0 && r.referenceColumn <= spans->numOfSpans + spans->rightCantilever + 1;
        if (col == 2) {
            if (r.referenceColumn < 0 || r.referenceColumn > spans->numOfSpans + 1) return false;
            // The distance is added to the position of the reference column: a column at 6.0 with
            // distance -1.5 puts the step at 4.5, which must lie between the start of the frame
            // and its total length.
            const float at = spans->spanPosition.Get(r.referenceColumn, 1) + r.distance;
            return at >= spans->spanPosition.Get(0, 1) && at <= spans->totalLength;
        }
        return true;
    }
    if (!IsTableGrid(gridId)) return false;
    if (col < 0 || col > 5) return false;
    // Only the offset and the taper length move a point along the beam. The tick and the sizes are
    // accepted as they are.
    if (col != 2 && col != 4) return true;
    const bool vertical = gridId == kLevelGrid;
    const int s = sub + 1;
    const StepAttributeRecord& r = vertical ? verticalRows.At(s, row) : horizontalRows.At(s, row);
    // Kinds 3 and 4 are elements with ends of their own, read as groups 0 and 1. Other kinds
    // aren't limited here.
    if (r.shapeKind != 3 && r.shapeKind != 4) return true;
    const InElementsDataSet* elements = geomdata::ItemAs<InElementsDataSet>(itemList, 7);
    if (!elements) return true;
    const int kind = r.shapeKind - 3;
    const float start = elements->GetLeftEnd(kind, r.shapeIndex), end = elements->GetRightEnd(kind, r.shapeIndex);
    // Column 2 tests the start of the step, column 4 the end of its taper. With the step at 4.0,
    // offset 1.5 and taper 0.8 these are 5.5 and 6.3.
    const float point = GetStepLocation(sub) + r.stepOffset + (col == 4 ? r.taperLength : 0.0f);
    if (point >= start - 0.01f && point <= end + 0.01f) return true;
    if (initialised == 1 && itemList) itemList->HighlightCells(gridId, row, col, row, col, kRed, 0, sub);
    // The horizontal table keeps the value, highlighted.
    return gridId == kWidthGrid;
}

// Carries out what follows from a stored edit. The result is true for columns that are handled,
// and noApply other than 0 holds back the final apply step.
bool InStepsDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView*) {
    using namespace steps_cells;
    bool result = false;
    if (gridId == kListGrid) {
        if (col == 0 || col == 3) {
            result = true;
        } else if (col == 1 || col == 2) {
            const InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
            StepRecord& r = stepRecords.At(row + 1);
            // Kept because NormaliseLocation may rewrite both the column and the distance. The
            // list is redrawn only if the column really changed.
            const short before = r.referenceColumn;
            if (spans && spans->NormaliseLocation(&r.referenceColumn, &r.distance) && itemList &&
                r.referenceColumn != before)
                itemList->SetNeedsUpdate(kListGrid);
            // Comes after normalising, so that it works with the step's final location.
            SyncStepElementRows(static_cast<short>(row + 1));
            SetGeometryChanged(1);
            result = true;
        }
    } else if (IsTableGrid(gridId) && col >= 0 && col <= 5) {
        if (col == 1) {
            const bool vertical = gridId == kLevelGrid;
            StepAttributeRecord& r = vertical ? verticalRows.At(sub + 1, row) : horizontalRows.At(sub + 1, row);
            // Ticking and unticking both reset the values, so a newly ticked row starts from zero
            // and an unticked one holds no leftovers. The redraw is needed because columns 2 to 5
            // open or close with the tick.
            r.stepOffset = r.stepSize = r.taperLength = r.fallSize = 0.0f;
            if (itemList) itemList->SetNeedsUpdate(gridId);
        }
        SetGeometryChanged(1);
        result = true;
    }
    if (result && noApply == 0)
        if (auto* sets = dynamic_cast<FrameDataSets*>(itemList)) sets->ApplyGeometryChanges();
    return result;
}

// A table counts as empty when none of its rows is ticked, even though it has rows. The list is
// empty only without steps.
bool InStepsDataSet::IsGridEmpty(int gridId, int, int sub, int, int) {
    using namespace steps_cells;
    // This also screens out unknown grids and a sub outside the steps, so the reads below use a
    // valid step.
    if (GetRecordCount(gridId, sub, nullptr) <= 0) return true;
    if (gridId == kListGrid) return false;
    if (!IsTableGrid(gridId)) return true;
    const bool vertical = gridId == kLevelGrid;
    const int last = vertical ? lastVerticalRow.Get(sub + 1) : lastHorizontalRow.Get(sub + 1);
    for (int r = 0; r <= last; ++r)
        if ((vertical ? verticalRows.Get(sub + 1, r) : horizontalRows.Get(sub + 1, r)).stepThis == 'Y') return false;
    return true;
}
