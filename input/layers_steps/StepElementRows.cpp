// The rows of the concrete elements in the tables of a step: added after
// the layer rows under one "Element" heading row, trapezoidal elements
// before circular ones, each group by increasing number; removed again.
#include <algorithm>
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/GeometryCommon.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "platform/StringTable.h"

namespace step_element_rows {

constexpr int kWidthGrid = 94;
constexpr int kLevelGrid = 95;
constexpr int kStrElement = 10057;  // "Element"
constexpr char kHeading = static_cast<char>(0xFE);

struct Table {
    MultiDimArray<StepAttributeRecord>& rows;
    MultiDimArray<short>& last;
    MultiDimArray<int>& attributes;
    MultiDimArray<CStr>& titles;
    int grid;
};

Table Vertical(InStepsDataSet& s) {
    return {s.verticalRows, s.lastVerticalRow, s.verticalAttributes, s.verticalTitles, kLevelGrid};
}
Table Horizontal(InStepsDataSet& s) {
    return {s.horizontalRows, s.lastHorizontalRow, s.horizontalAttributes, s.horizontalTitles, kWidthGrid};
}

bool IsElementRow(const StepAttributeRecord& r) { return r.shapeKind >= 3 && r.stepThis != kHeading; }

// The three tables of a kind hold rows 0..lastRow of every step.
void Grow(Table& t, int steps, int lastRow) {
    if (t.rows.GetExtent(1) > lastRow + 1 && t.rows.GetExtent(0) >= steps + 1) return;
    const int extent = std::max(lastRow + 1, t.rows.GetExtent(1));
    t.rows.Resize(steps + 1, extent);
    t.attributes.Resize(steps + 1, extent);
    t.titles.Resize(steps + 1, extent);
}

void InsertRows(Table& t, int step, int at, int n) {
    t.rows.InsertAt(n, step, at);
    t.attributes.InsertAt(n, step, at);
    t.titles.InsertAt(n, step, at);
    for (int i = at; i < at + n; ++i) {
        t.rows.At(step, i) = StepAttributeRecord{};
        t.attributes.At(step, i) = 0;
        t.titles.At(step, i) = CStr();
    }
}

// The row after which an element's rows go: scanning back from the last
// row, the first row of the same group with a smaller number, or (for a
// circular element) a trapezoidal row, or a layer or heading row.
int InsertionRow(const Table& t, int step, int group, int number) {
    for (int r = t.last.Get(step); r >= 0; --r) {
        const StepAttributeRecord& row = t.rows.Get(step, r);
        if (row.shapeKind == group + 3 && row.shapeIndex < number) return r;
        if (group == 1 && row.shapeKind == 3) return r;
        if (row.shapeKind < 3 || row.stepThis == kHeading) return r;
    }
    return -1;
}

}  // namespace step_element_rows

CStr InStepsDataSet::ElementRowTitle(int group, int number) const {
    FrameDataSets* sets = dynamic_cast<FrameDataSets*>(itemList);
    InElementsDataSet* elements = sets ? sets->GetElementsDataSet() : nullptr;
    if (!elements || number < 0 || number >= elements->elementDescription.GetExtent(1)) return CStr();
    return elements->elementDescription.Get(group, number);
}

void InStepsDataSet::AddElementRows(int group, int number, int step, bool renumber) {
    using namespace step_element_rows;
    Table tables[2] = {Vertical(*this), Horizontal(*this)};
    // Renumbered first, so that the rows added keep number b.
    if (renumber)
        for (Table& t : tables)
            for (int r = 0; r <= t.last.Get(step); ++r) {
                StepAttributeRecord& row = t.rows.At(step, r);
                if (row.shapeKind == group + 3 && row.shapeIndex >= number)
                    row.shapeIndex = static_cast<short>(row.shapeIndex + 1);
            }
    for (int k = 0; k < 2; ++k) {
        Table& t = tables[k];
        const int count = k == 0 ? 2 : (group == 0 ? 4 : 1);
        const int position = InsertionRow(t, step, group, number);
        t.last.At(step) = static_cast<short>(t.last.Get(step) + count);
        Grow(t, numOfSteps, t.last.Get(step));
        InsertRows(t, step, position + 1, count);
        if (k == 0) FillElementLevelRows(step, group, number, position);
        else FillElementWidthRows(step, group, number, position);
        if (initialised == 1 && itemList)
            itemList->HighlightRecordRange(t.grid, position + 1, position + count, geomdata::kChangeColour, 1,
                                           step - 1, 0, true);
    }
    MarkForUpdate(kWidthGrid);
    MarkForUpdate(kLevelGrid);
}

namespace step_element_rows {

// Writes the rows of an element after row p, the heading row first when
// rows 0..p have none.
void FillRows(InStepsDataSet& s, Table& t, int step, int group, int number, int p, const int* codes, int n,
              const CStr& title) {
    const std::string heading = LoadStr(kStrElement);
    bool found = false;
    for (int r = 0; r <= p; ++r)
        if (std::string(t.titles.Get(step, r).c_str()) == heading) found = true;
    if (!found) {
        t.last.At(step) = static_cast<short>(t.last.Get(step) + 1);
        Grow(t, s.numOfSteps, t.last.Get(step));
        InsertRows(t, step, p + 1, 1);
        StepAttributeRecord& h = t.rows.At(step, p + 1);
        h.shapeKind = -2;
        h.shapeIndex = -2;
        h.stepThis = kHeading;
        t.titles.At(step, p + 1) = CStr(heading.c_str());
        ++p;
    }
    for (int i = 0; i < n; ++i) {
        StepAttributeRecord& row = t.rows.At(step, p + 1 + i);
        row = StepAttributeRecord{};
        row.shapeKind = static_cast<short>(group + 3);
        row.shapeIndex = static_cast<short>(number);
        row.stepThis = 'N';
        t.attributes.At(step, p + 1 + i) = codes[i];
        t.titles.At(step, p + 1 + i) = title;
    }
}

}  // namespace step_element_rows

void InStepsDataSet::FillElementLevelRows(int step, int group, int number, int position) {
    using namespace step_element_rows;
    Table t = Vertical(*this);
    static const int trapezoid[] = {0, 1}, circle[] = {2, 3};
    FillRows(*this, t, step, group, number, position, group == 0 ? trapezoid : circle, 2,
             ElementRowTitle(group, number));
}

void InStepsDataSet::FillElementWidthRows(int step, int group, int number, int position) {
    using namespace step_element_rows;
    Table t = Horizontal(*this);
    static const int trapezoid[] = {4, 5, 6, 7}, circle[] = {8};
    FillRows(*this, t, step, group, number, position, group == 0 ? trapezoid : circle, group == 0 ? 4 : 1,
             ElementRowTitle(group, number));
}

void InStepsDataSet::RemoveElementRows(int group, int first, int count, int step, bool renumber) {
    using namespace step_element_rows;
    Table tables[2] = {Vertical(*this), Horizontal(*this)};
    bool changed = false;
    for (Table& t : tables) {
        int k = 0, r = -1;
        for (int i = t.last.Get(step); i >= 0; --i) {
            const StepAttributeRecord& row = t.rows.Get(step, i);
            if (!IsElementRow(row)) break;
            if (row.shapeKind == group + 3 && row.shapeIndex >= first && row.shapeIndex <= first + count - 1) {
                ++k;
                r = i;
            }
        }
        if (k > 0) {
            t.last.At(step) = static_cast<short>(t.last.Get(step) - k);
            const int last = t.last.Get(step);
            if (last >= 0 && t.rows.Get(step, last).stepThis == kHeading) {
                r = last;
                t.last.At(step) = static_cast<short>(last - 1);
                ++k;
            }
            t.rows.RemoveAt(k, step, r);
            t.attributes.RemoveAt(k, step, r);
            t.titles.RemoveAt(k, step, r);
            int largest = 0;
            for (int s = 1; s <= numOfSteps; ++s) largest = std::max<int>(largest, t.last.Get(s));
            if (t.rows.GetExtent(1) != largest + 1) {
                t.rows.Resize(t.rows.GetExtent(0), largest + 1);
                t.attributes.Resize(t.attributes.GetExtent(0), largest + 1);
                t.titles.Resize(t.titles.GetExtent(0), largest + 1);
            }
            if (initialised == 1 && itemList)
                itemList->HighlightRecordRange(t.grid, r, r + k - 1, geomdata::kNormalColour, -1, step - 1, 0, true);
            changed = true;
        }
        if (renumber)
            for (int i = t.last.Get(step); i >= 0; --i) {
                StepAttributeRecord& row = t.rows.At(step, i);
                if (!IsElementRow(row)) break;
                if (row.shapeKind == group + 3 && row.shapeIndex > first + count - 1)
                    row.shapeIndex = static_cast<short>(row.shapeIndex - count);
            }
    }
    if (changed) {
        MarkForUpdate(kWidthGrid);
        MarkForUpdate(kLevelGrid);
    }
}

// ------------------------------------------------------------ elements in steps

namespace step_element_rows {

InElementsDataSet* ElementsOf(CGridDataItemList* list) {
    FrameDataSets* sets = dynamic_cast<FrameDataSets*>(list);
    return sets ? sets->GetElementsDataSet() : nullptr;
}

// An element holds a location strictly inside its ends, give or take
// 0.01 mm.
bool Contains(const InElementsDataSet& e, int group, int number, float x) {
    return e.GetLeftEnd(group, number) - 0.01f < x && x < e.GetRightEnd(group, number) + 0.01f;
}

bool HasRows(const Table& t, int step, int group, int number) {
    for (int r = 0; r <= t.last.Get(step) && r < t.rows.GetExtent(1); ++r) {
        const StepAttributeRecord& row = t.rows.Get(step, r);
        if (row.shapeKind == group + 3 && row.shapeIndex == number) return true;
    }
    return false;
}

}  // namespace step_element_rows

bool InStepsDataSet::IsElementInStep(int group, int number, int step) const {
    using namespace step_element_rows;
    const InElementsDataSet* elements = ElementsOf(itemList);
    if (!elements || step < 1 || step > numOfSteps || number < 1 || number > elements->elementCount.Get(group))
        return false;
    return Contains(*elements, group, number, GetStepLocation(step - 1));
}

void InStepsDataSet::AppendElementLevelRows(short step, short group, short element) {
    using namespace step_element_rows;
    Table t = Vertical(*this);
    const short old = t.last.Get(step);
    t.last.At(step) = static_cast<short>(old + 2);
    Grow(t, numOfSteps, t.last.Get(step));
    if (initialised == 1 && itemList) itemList->ClearHighlights(kLevelGrid);
    FillElementLevelRows(step, group, element, old);
}

void InStepsDataSet::AppendElementWidthRows(short step, short group, short element) {
    using namespace step_element_rows;
    Table t = Horizontal(*this);
    const short old = t.last.Get(step);
    t.last.At(step) = static_cast<short>(old + (group == 0 ? 4 : 1));
    Grow(t, numOfSteps, t.last.Get(step));
    if (initialised == 1 && itemList) itemList->ClearHighlights(kWidthGrid);
    FillElementWidthRows(step, group, element, old);
    MarkForUpdate(kWidthGrid);
}

void InStepsDataSet::AppendStepElementRows(short step) {
    using namespace step_element_rows;
    const InElementsDataSet* elements = ElementsOf(itemList);
    if (!elements) return;
    for (short g = 0; g <= 1; ++g)
        for (short e = 1; e <= elements->elementCount.Get(g); ++e)
            if (IsElementInStep(g, e, step)) {
                AppendElementLevelRows(step, g, e);
                AppendElementWidthRows(step, g, e);
            }
}

void InStepsDataSet::SyncOneElement(int step, int group, int number) {
    using namespace step_element_rows;
    const Table vertical = Vertical(*this), horizontal = Horizontal(*this);
    const bool present = HasRows(vertical, step, group, number) || HasRows(horizontal, step, group, number);
    const bool inside = IsElementInStep(group, number, step);
    if (inside && !present) AddElementRows(group, number, step, false);
    else if (!inside && present) RemoveElementRows(group, number, 1, step, false);
}

void InStepsDataSet::SyncStepElementRows(short step) {
    using namespace step_element_rows;
    const InElementsDataSet* elements = ElementsOf(itemList);
    if (!elements || step < 1 || step > numOfSteps) return;
    for (int g = 0; g <= 1; ++g)
        for (int e = 1; e <= elements->elementCount.Get(g); ++e) SyncOneElement(step, g, e);
    ClampElementRows();
}

void InStepsDataSet::AddElementToSteps(short group, short element) {
    for (short s = 1; s <= numOfSteps; ++s)
        if (IsElementInStep(group, element, s)) AddElementRows(group, element, s, true);
}

void InStepsDataSet::SyncElementInSteps(short group, short element) {
    const InElementsDataSet* elements = step_element_rows::ElementsOf(itemList);
    if (!elements || group < 0 || group > 1 || element < 1 || element > elements->elementCount.Get(group)) return;
    for (short s = 1; s <= numOfSteps; ++s) SyncOneElement(s, group, element);
    ClampElementRows();
}

void InStepsDataSet::RebuildWidthRows() {
    using namespace step_element_rows;
    const InElementsDataSet* elements = ElementsOf(itemList);
    if (initialised == 1 && itemList) itemList->ClearHighlights(kWidthGrid);
    const short first = FirstUsableLayerSlot();
    const short lastLayer = LastLayerSlot();
    for (short s = 1; s <= numOfSteps; ++s) {
        lastHorizontalRow.At(s) = -1;
        for (short k = first; k <= lastLayer; ++k) AppendLayerWidthRows(s, k);
        if (!elements) continue;
        for (short g = 0; g <= 1; ++g)
            for (short e = 1; e <= elements->elementCount.Get(g); ++e)
                if (IsElementInStep(g, e, s)) AppendElementWidthRows(s, g, e);
    }
    MarkForUpdate(kWidthGrid);
}
