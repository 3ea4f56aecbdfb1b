/*
 * Keeps the steps of the frame's cross-section: one record per step, plus two tables that hold for
 * each step the rows of shapes it applies to, one table for vertical and one for horizontal steps.
 * Steps occupy slots from 1 in every per-step table, while grid records count from 0, so record r
 * lives in slot r + 1. Deleting, storing and reading walk the same parallel tables and must keep
 * them in step with numOfSteps. The records' own Serialize takes no version, so the reading code
 * announces it through a file-wide variable before the tables load. Changes to the elements arrive
 * through the OnElement handlers, which adjust the rows that refer to them.
 */
#include "input/layers_steps/InStepsDataSet.h"
#include <utility>
#include <algorithm>

#include "defaults/DefaultItemFrame.h"
#include "document/ColoredCellList.h"
#include "document/DocumentPorts.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "platform/Archive.h"

namespace {

constexpr int kStepGrid = 8;
constexpr int kHorizontalGrid = 94;
constexpr int kVerticalGrid = 95;
constexpr int kStepTypeList = 33646;
// First versions of the current record layouts.
constexpr int kStepTypeVersion = 6013;
constexpr int kOneByteFlagVersion = 6010;
// Larger than the layout versions tested here, so every "version >=" check picks the current
// layout.
constexpr int kNewestStepLayout = 0x7fffffff;

// The version of the steps record being read (one file is read at a time).
int stepRecordReadingVersion = kNewestStepLayout;

// Sets the version for the records read during its lifetime and puts the previous one back on
// leaving, also when a read throws. Copying is barred because a second destructor would restore
// the value again at the wrong moment.
class StepVersionScope {
public:
    explicit StepVersionScope(int version) : previous_(stepRecordReadingVersion) {
        // A negative version means the current layout, the same meaning it has in the two Read
        // functions.
        stepRecordReadingVersion = version < 0 ? kNewestStepLayout : version;
    }
    ~StepVersionScope() { stepRecordReadingVersion = previous_; }
    StepVersionScope(const StepVersionScope&) = delete;
    StepVersionScope& operator=(const StepVersionScope&) = delete;

private:
    int previous_;
};

}  // namespace

// ------------------------------------------------------------ records

void InStepsDataSet::ReadStepRecord(Archive& ar, StepRecord& r, int version) {
    ar >> r.referenceColumn >> r.distance;
    // Records older than 6013 carry no type; it is set to 0 first so that a reused record does not
    // keep its former type.
    r.stepType = 0;
    if (version < 0 || version >= kStepTypeVersion) ar >> r.stepType;
}

// Takes the version explicitly; below 6010 the flag is two bytes wide, and reading it with the
// wrong width would shift every field after it.
void InStepsDataSet::ReadStepAttributeRecord(Archive& ar, StepAttributeRecord& r, int version) {
    ar >> r.shapeKind >> r.shapeIndex;
    if (version < 0 || version >= kOneByteFlagVersion) {
        ar >> r.stepThis;
    } else {
        // Older files hold the flag in 16 bits: one 'Y' and a zero byte, or
        // two 'Y' characters.
        const int16_t flag = ar.ReadInt16();
        // The character 'Y' is 89, so two of them in 16 bits give 89 * 256 + 89 = 22873. Any other
        // value becomes 'N'.
        r.stepThis = (flag == 89 || flag == 22873) ? 'Y' : 'N';
    }
    ar >> r.stepOffset >> r.stepSize >> r.taperLength >> r.fallSize;
}

// Writes the current layout whatever version the data came from; the field order must match
// ReadStepRecord.
void InStepsDataSet::WriteStepRecord(Archive& ar, const StepRecord& r) {
    ar << r.referenceColumn << r.distance << r.stepType;
}

void InStepsDataSet::WriteStepAttributeRecord(Archive& ar, const StepAttributeRecord& r) {
    ar << r.shapeKind << r.shapeIndex << r.stepThis << r.stepOffset << r.stepSize << r.taperLength << r.fallSize;
}

void StepRecord::Serialize(Archive& ar) {
    if (ar.IsStoring())
        InStepsDataSet::WriteStepRecord(ar, *this);
    else
        InStepsDataSet::ReadStepRecord(ar, *this, stepRecordReadingVersion);
}

void StepAttributeRecord::Serialize(Archive& ar) {
    if (ar.IsStoring())
        InStepsDataSet::WriteStepAttributeRecord(ar, *this);
    else
        InStepsDataSet::ReadStepAttributeRecord(ar, *this, stepRecordReadingVersion);
}

// ------------------------------------------------------------ construction

InStepsDataSet::InStepsDataSet() { id = 8; }

InStepsDataSet::InStepsDataSet(const NewFrameSettings&, FrameDataSets* owner) : FrameItemDataSet(owner) {
    // Stays 0 while the grids and tables are being made and becomes 1 at the end; DeleteSteps
    // touches the highlights only when it is 1.
    initialised = 0;
    id = 8;
    SetupGrids();
    numOfSteps = 0;
    CreateTables();
    initialised = 1;
}

void InStepsDataSet::SetupGrids() {
    // Every steps data set heads its grids alike: the set-up is made once.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        // Must come before the choice list, whose row and column are worked out from these header
        // counts.
        SetHeaderCounts(kStepGrid, 2, 1);
        SetChoiceListById(kStepGrid, GetHeaderRowCount(kStepGrid), GetHeaderColCount(kStepGrid) + 3, kStepTypeList,
                          true);
        SetGridBitmap(kHorizontalGrid, 320, 13995);
        SetGridBitmap(kVerticalGrid, 319, 13985);
        SetGridBitmap(kStepGrid, 249, 13975);
    });
}

// Leaves the tables with no steps: slot 0 exists but belongs to no step, which is why Serialize
// asks for one slot more than the count.
void InStepsDataSet::CreateTables() {
    stepRecords.Create(StepRecord{}, 1);
    stepDescription.Create(CStr(), 1);
    lastVerticalRow.Create(0, 1);
    lastHorizontalRow.Create(0, 1);
    horizontalRows.Create(StepAttributeRecord{}, 1, 1);
    verticalRows.Create(StepAttributeRecord{}, 1, 1);
    verticalAttributes.Create(0, 1, 1);
    verticalTitles.Create(CStr(), 1, 1);
    horizontalAttributes.Create(0, 1, 1);
    horizontalTitles.Create(CStr(), 1, 1);
    stepNumbers.Create(CStr(), 0);
    for (int i = 0; i < 8; ++i) {
        reservedInts[i] = 0;
        reservedShorts[i] = 0;
    }
}

CGridDataItem* InStepsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InStepsDataSet(*this);
    // Without an owner the copy stays attached to the same item list as the original.
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

// ------------------------------------------------------------ deleting steps

int InStepsDataSet::DeleteSteps(short first, short count) {
    // A range that does not lie wholly within the steps changes nothing, and the result is 1 here
    // too.
    if (first < 0 || count <= 0 || first + count > numOfSteps) return 1;
    SetGeometryChanged(1);
    // With five steps, first 2 and count 2 remove slots 3 and 4; the former slot 5 becomes slot 3
    // and numOfSteps drops to 3. A per-step table left out here would pair the later steps with
    // the wrong data.
    const int at = first + 1;
    stepDescription.RemoveSlices(0, at, count);
    stepRecords.RemoveSlices(0, at, count);
    lastVerticalRow.RemoveSlices(0, at, count);
    verticalTitles.RemoveSlices(0, at, count);
    verticalAttributes.RemoveSlices(0, at, count);
    verticalRows.RemoveSlices(0, at, count);
    lastHorizontalRow.RemoveSlices(0, at, count);
    horizontalTitles.RemoveSlices(0, at, count);
    horizontalAttributes.RemoveSlices(0, at, count);
    horizontalRows.RemoveSlices(0, at, count);
    numOfSteps = static_cast<short>(numOfSteps - count);
    if (initialised == 1 && itemList) {
        itemList->HighlightRecordRange(kStepGrid, first, first + count - 1, kColourWhite, -1, 0, 0, true);
        for (int s = first + count - 1; s >= first; --s) {
            itemList->RemoveHighlightEntry(kHorizontalGrid, s, -1);
            itemList->RemoveHighlightEntry(kVerticalGrid, s, -1);
        }
    }
    if (itemList)
        if (DocView* view = itemList->FindView(kStepGrid)) {
            int row = 0, col = 0;
            if (view->GetCurrentCell(row, col)) {
                const int current = row - view->GetHeaderRowCount();
                // numOfSteps is already the reduced count. With three steps left and the cursor on
                // record 4, 3 < 5 moves it to record 2, the last step. When no step is left the
                // cursor stays where it is.
                if (numOfSteps < current + 1 && numOfSteps >= 1)
                    view->SetCurrentCell(view->GetHeaderRowCount() + numOfSteps - 1, col);
            }
        }
    MarkForUpdate(kStepGrid);
    MarkForUpdate(kHorizontalGrid);
    MarkForUpdate(kVerticalGrid);
    return 1;
}

// ------------------------------------------------------------ file

void InStepsDataSet::Serialize(Archive& ar) {
    // The XML form of the frame holds no steps record.
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        // The order of the fields is the file format and has to stay the same as in the reading
        // branch below. The stepNumbers table is not stored.
        ar << numOfSteps;
        for (int32_t v : reservedInts) ar << v;
        for (int16_t v : reservedShorts) ar << v;
        stepRecords.Load(ar);
        stepDescription.Load(ar);
        lastVerticalRow.Load(ar);
        verticalAttributes.Load(ar);
        verticalTitles.Load(ar);
        verticalRows.Load(ar);
        lastHorizontalRow.Load(ar);
        horizontalAttributes.Load(ar);
        horizontalTitles.Load(ar);
        horizontalRows.Load(ar);
        return;
    }
    FrameDataSets::ReadReplacing(*this, itemList, [this, &ar](InStepsDataSet& read) {
        {
            // Must be alive while the tables load, since their records look up the version through
            // it; the block ends it before the checks.
            StepVersionScope announce(defitem::FileVersionOf(*this));
            ar >> read.numOfSteps;
            for (int32_t& v : read.reservedInts) ar >> v;
            for (int16_t& v : read.reservedShorts) ar >> v;
            read.stepRecords.Load(ar);
            read.stepDescription.Load(ar);
            read.lastVerticalRow.Load(ar);
            read.verticalAttributes.Load(ar);
            read.verticalTitles.Load(ar);
            read.verticalRows.Load(ar);
            read.lastHorizontalRow.Load(ar);
            read.horizontalAttributes.Load(ar);
            read.horizontalTitles.Load(ar);
            read.horizontalRows.Load(ar);
        }
        // Every per-step table holds the steps the count names.
        const int steps = read.numOfSteps;
        // Three steps need a first extent of at least 4, because slot 0 is not a step. The second
        // extents are not compared here, so loops over a step's rows test them as they go.
        bool fits = steps >= 0;
        for (int extent : {read.stepRecords.GetExtent(0), read.stepDescription.GetExtent(0),
                           read.lastVerticalRow.GetExtent(0), read.verticalAttributes.GetExtent(0),
                           read.verticalTitles.GetExtent(0), read.verticalRows.GetExtent(0),
                           read.lastHorizontalRow.GetExtent(0), read.horizontalAttributes.GetExtent(0),
                           read.horizontalTitles.GetExtent(0), read.horizontalRows.GetExtent(0)})
            fits = fits && steps + 1 <= extent;
        if (!fits) ar.Fail(ArchiveException::badIndex, "steps: more steps than the tables hold");
    });
}

// ------------------------------------------------------------ element rows

namespace steps_element_rows {

// Visits the rows of every step in both tables: (rows, last row of the
// step, attributes, titles).
template <class F>
void ForEachTable(InStepsDataSet& s, F f) {
    // The handlers below go through both tables this way, so a rule for element rows is written
    // once. The last-row value is an inclusive index: 0 means one row.
    f(s.verticalRows, s.lastVerticalRow, s.verticalAttributes, s.verticalTitles);
    f(s.horizontalRows, s.lastHorizontalRow, s.horizontalAttributes, s.horizontalTitles);
}

}  // namespace steps_element_rows

void InStepsDataSet::OnElementsInserted(int group, int first, int count) {
    steps_element_rows::ForEachTable(*this, [&](MultiDimArray<StepAttributeRecord>& rows, MultiDimArray<short>& last,
                                                MultiDimArray<int>&, MultiDimArray<CStr>&) {
        // Rows name an element by its group plus 3 and its index. Inserting two elements at index
        // 3 turns a reference to 5 into 7 and leaves one to 2 alone, so each row keeps pointing at
        // the same element.
        for (int s = 1; s <= numOfSteps; ++s)
            for (int i = 0; i <= last.Get(s) && i < rows.GetExtent(1); ++i) {
                StepAttributeRecord& row = rows.At(s, i);
                if (row.shapeKind == group + 3 && row.shapeIndex >= first)
                    row.shapeIndex = static_cast<short>(row.shapeIndex + count);
            }
    });
}

void InStepsDataSet::OnElementsDeleted(int group, int first, int count) {
    if (count <= 0) return;
    // Works step by step, as the number of rows differs from one step to the next.
    for (int s = 1; s <= numOfSteps; ++s) RemoveElementRows(group, first, count, s, true);
}

void InStepsDataSet::OnElementDescriptionChanged(int kind, int record) {
    FrameDataSets* sets = GetDataSets();
    InElementsDataSet* elements = sets ? sets->GetElementsDataSet() : nullptr;
    if (!elements) return;
    // The rows show a copy of the element's description, so a new text has to be written into each
    // title that refers to it.
    const CStr text = elements->elementDescription.Get(kind, record);
    bool changed = false;
    steps_element_rows::ForEachTable(*this, [&](MultiDimArray<StepAttributeRecord>& rows, MultiDimArray<short>& last,
                                                MultiDimArray<int>&, MultiDimArray<CStr>& titles) {
        for (int s = 1; s <= numOfSteps; ++s)
            for (int i = 0; i <= last.Get(s) && i < rows.GetExtent(1); ++i) {
                const StepAttributeRecord& row = rows.At(s, i);
                // Titles are a separate table, so their own width is tested before writing.
                if (row.shapeKind == kind + 3 && row.shapeIndex == record && i < titles.GetExtent(1)) {
                    titles.At(s, i) = text;
                    changed = true;
                }
            }
    });
    // The two attribute grids, 94 and 95, are refreshed only when some title was rewritten.
    if (changed) {
        MarkForUpdate(94);
        MarkForUpdate(95);
    }
}
