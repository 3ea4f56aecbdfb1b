// The concrete elements: construction, the cells of grids 92 and 93 and
// their rules, and the elements record of the frame file.
#include "input/layers_steps/InElementsDataSet.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "defaults/DefaultItemFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "foundation/MyUtil.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "platform/Archive.h"
#include "xsection/geometry/ShapeList.h"

namespace elements_data_set {

// Files up to this version held two element kinds.
constexpr int kTwoKindsVersion = 6218;
constexpr int kKinds = 3;

// The last field of a kind's grid.
int LastField(int kind) { return kind == 0 ? 14 : 10; }

// The spans data set the element ends are measured on.
InSpansDataSet* SpansOf(CGridDataItemList* list) { return geomdata::ItemAs<InSpansDataSet>(list, 1); }

float SlotStart(const InSpansDataSet* spans, int column) {
    return spans ? spans->spanPosition.Get(column, 1) : 0.0f;
}

// The record of the landed first form of this item, which held only the
// element counts (an array of one dimension of 3 shorts), followed by the
// header of the steps item (id 8, one item). The full record begins with
// eight reserved 32-bit values instead.
bool IsCountsOnlyRecord(const Archive& ar) {
    // The three leading values fill bytes 0 to 11, the three shorts bytes 12 to 17 and the next
    // item's header bytes 18 to 25, which makes 26. The bytes are only looked at: the archive's
    // position stays put, so Serialize can still read the record from its start.
    if (ar.BytesLeft() < 26) return false;
    const uint8_t* p = ar.Data() + ar.Position();
    auto int32At = [p](int offset) {
        int32_t v = 0;
        // Puts the value together from four bytes, lowest first in the file, so neither the
        // alignment of p nor the byte order of the machine matters: 08 00 00 00 gives 8.
        for (int i = 3; i >= 0; --i) v = static_cast<int32_t>((static_cast<uint32_t>(v) << 8) | p[offset + i]);
        return v;
    };
    return int32At(0) == 1 && int32At(4) == 3 && int32At(8) == 3 && int32At(18) == 8 && int32At(22) == 1;
}

}  // namespace elements_data_set

// ------------------------------------------------------------ record

void ElementRecord::Serialize(Archive& ar) {
    // The fields are written one by one, not as a block: 4 shorts, 13 floats and one 32-bit value
    // make 8 + 52 + 4 = 64 bytes, while the struct in memory also holds padding after the shorts.
    // The reading branch must keep the same order.
    if (ar.IsStoring()) {
        ar << solidVoid << depthToCentroid << diameter << reservedFloat << depthTop << elementDepth << widthTopLeft
           << widthTopRight << widthBottomLeft << widthBottomRight << leftReferenceColumn << leftDistance
           << rightReferenceColumn << rightDistance << numberInGroup << groupWidthLeft << groupWidthRight
           << static_cast<int32_t>(flags);
        return;
    }
    int32_t f = 0;
    ar.ReadFields(solidVoid, depthToCentroid, diameter, reservedFloat, depthTop, elementDepth, widthTopLeft,
                  widthTopRight, widthBottomLeft, widthBottomRight, leftReferenceColumn, leftDistance,
                  rightReferenceColumn, rightDistance, numberInGroup, groupWidthLeft, groupWidthRight, f);
    flags = f;
}

// ------------------------------------------------------------ construction

InElementsDataSet::InElementsDataSet()
    : elementDescription(CStr(), 3, 1),
      elementRecords(ElementRecord(), 3, 1),
      elementCount(0, 3),
      trapezoidalRowTitles(CStr(), 0),
      circularRowTitles(CStr(), 0),
      clipboardRecords(ElementRecord(), 1),
      clipboardDescriptions(CStr(), 1) {
    id = 7;
    // Grids 92 and 93: two header rows, the element number in the header
    // column, the column titles after the corner's; "Solid/Void" a list of
    // two pictures (0 solid, 1 void).
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kTrapezoidalGrid, 2, 1);
        SetHeaderCounts(kCircularGrid, 2, 1);
        SetGridBitmap(kTrapezoidalGrid, 240, 13940);
        SetGridBitmap(kCircularGrid, 243, 13960);
        SetChoiceList(kTrapezoidalGrid, 2, 2, "0\t#BMP(433)\n1\t#BMP(435)\n", true);
        SetChoiceList(kCircularGrid, 2, 2, "0\t#BMP(428)\n1\t#BMP(430)\n", true);
    });
}

InElementsDataSet::InElementsDataSet(const NewFrameSettings&, FrameDataSets* owner) : InElementsDataSet() {
    itemList = owner;
}

CGridDataItem* InElementsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InElementsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

// ------------------------------------------------------------ file

void InElementsDataSet::Serialize(Archive& ar) {
    using namespace elements_data_set;
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        for (int32_t v : reservedInts) ar << v;
        for (int16_t v : reservedShorts) ar << v;
        elementCount.Load(ar);
        elementDescription.Load(ar);
        elementRecords.Load(ar);
        return;
    }
    // Read aside: a refused record leaves the data set as it was.
    MultiDimArray<short> count = EmptyLike(elementCount);
    MultiDimArray<CStr> descriptions = EmptyLike(elementDescription);
    MultiDimArray<ElementRecord> records = EmptyLike(elementRecords);
    int32_t ints[8];
    int16_t shorts[8];
    static_assert(sizeof ints == sizeof reservedInts && sizeof shorts == sizeof reservedShorts);
    // The present reserved values are the starting point because the counts-only form holds none;
    // copying them back at the end then changes nothing.
    std::memcpy(ints, reservedInts, sizeof ints);
    std::memcpy(shorts, reservedShorts, sizeof shorts);
    // Has to be asked before the first read, since it judges the bytes at the archive's current
    // position.
    const bool countsOnly = IsCountsOnlyRecord(ar);
    if (countsOnly) {
        count.Load(ar);
    } else {
        for (int32_t& v : ints) ar >> v;
        for (int16_t& v : shorts) ar >> v;
        count.Load(ar);
        descriptions.Load(ar);
        records.Load(ar);
        const int version = defitem::FileVersionOf(*this);
        // An older record has two kinds, so all three arrays grow by a third one: extents [2][5]
        // become [3][5]. The record extent stays as read, and the checks below then apply to old
        // and new files alike. A negative version skips the step.
        if (version >= 0 && version <= kTwoKindsVersion) {
            const int recordCount = records.GetExtent(1);
            count.Resize(kKinds);
            descriptions.Resize(kKinds, descriptions.GetExtent(1));
            records.Resize(kKinds, recordCount);
        }
    }
    // Three kinds, descriptions beside every record, and no kind holding
    // more records than its table or than the grids take.
    if (count.GetExtent(0) != kKinds) ar.Fail(ArchiveException::badIndex);
    int largest = 0;
    for (int k = 0; k < kKinds; ++k) {
        const int n = count.Get(k);
        // Each count is checked before it is used for sizing. The limit also bounds the arrays
        // made for the counts-only form to 101 records a kind.
        if (n < 0 || n > kMaxElements) ar.Fail(ArchiveException::badIndex);
        largest = std::max(largest, n);
    }
    // One extent serves all kinds, set by the largest count: counts 4, 2 and 0 give 5, index 0
    // plus the records 1 to 4.
    if (countsOnly) {
        // The counts-only form: empty records of the counts' extent.
        records.Create(ElementRecord(), kKinds, largest + 1);
        descriptions.Create(CStr(), kKinds, largest + 1);
    } else {
        // Spare records are accepted, missing ones are not: with a largest count of 4 an extent of
        // 5 or 8 passes and 4 is refused, because index 4 would lie outside.
        if (records.GetExtent(0) != kKinds || descriptions.GetExtent(0) != kKinds ||
            records.GetExtent(1) != descriptions.GetExtent(1) ||
            records.GetExtent(1) < largest + 1)
            ar.Fail(ArchiveException::badIndex);
    }
    elementCount = std::move(count);
    elementDescription = std::move(descriptions);
    elementRecords = std::move(records);
    std::memcpy(reservedInts, ints, sizeof reservedInts);
    std::memcpy(reservedShorts, shorts, sizeof reservedShorts);
    // Neither the pending widths nor the clipboard is part of the record, so what they held for
    // the former elements is dropped.
    pendingTrapezoidWidths = 0;
    ClearClipboard();
}

// ------------------------------------------------------------ queries

bool InElementsDataSet::BuildSectionShapes(CShapeList& list, short leftColumn, float leftDistance, short,
                                           float, int kind, int record) {
    if (kind < 0 || kind > 1 || record < 1 || record > GetElementCount(kind)) return false;
    list.RemoveAll();
    FrameModel* model = GetContainerModel();
    // Without a model or model points the answer is still true and the list is empty, so true
    // alone does not mean that there are shapes.
    if (!model || model->GetPointCount() < 1) return true;
    float x = leftDistance + elements_data_set::SlotStart(elements_data_set::SpansOf(itemList), leftColumn);
    short point = 1;
    // The place comes from the arguments and not from the stored record, so ends that are not yet
    // stored can be shown. x goes in by address, and its value after the call is the one the
    // section is built at.
    model->FindStripPointIndex(1, &x, &point);
    // The section just after the element's left end, the element itself
    // left out.
    model->BuildSectionShapesAt(point, x, 1, &list, static_cast<short>(kind), static_cast<short>(record));
    return true;
}

float InElementsDataSet::GetLeftEnd(int kind, int record) const {
    const ElementRecord& e = elementRecords.At(kind, record);
    return elements_data_set::SlotStart(elements_data_set::SpansOf(itemList), e.leftReferenceColumn) + e.leftDistance;
}

float InElementsDataSet::GetRightEnd(int kind, int record) const {
    const ElementRecord& e = elementRecords.At(kind, record);
    return elements_data_set::SlotStart(elements_data_set::SpansOf(itemList), e.rightReferenceColumn) +
           e.rightDistance;
}

// ------------------------------------------------------------ cells

bool InElementsDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    // Hands out the address of the member behind the cell, so an edit lands directly in the record
    // and OnCellValueChanged then finds the new value there. The row must lie below
    // GetRecordCount, and the reference should not be kept once the arrays are resized or
    // replaced.
    const int kind = KindOfGrid(gridId);
    if (kind < 0 || row < 0) return false;
    const int r = row + 1;
    if (col == -1) {
        // The titles exist only after GetRecordCount has built them, with the same shift by one:
        // row 0 shows title 1.
        MultiDimArray<CStr>& titles = kind == 0 ? trapezoidalRowTitles : circularRowTitles;
        value = CellValueRef(&titles.At(r));
        return true;
    }
    if (col == 0) {
        value = CellValueRef(&elementDescription.At(kind, r));
        return true;
    }
    ElementRecord& e = elementRecords.At(kind, r);
    if (kind == 0) {
        // These column numbers are also built into LastField, LeftSupportField, RightSupportField,
        // IsCellValueValid and OnCellValueChanged; a column that moves has to move in all of them.
        switch (col) {
            case 1: value = CellValueRef(&e.solidVoid); return true;
            case 2: value = CellValueRef(&e.depthTop); return true;
            case 3: value = CellValueRef(&e.elementDepth); return true;
            case 4: value = CellValueRef(&e.widthTopLeft); return true;
            case 5: value = CellValueRef(&e.widthTopRight); return true;
            case 6: value = CellValueRef(&e.widthBottomLeft); return true;
            case 7: value = CellValueRef(&e.widthBottomRight); return true;
            case 8: value = CellValueRef(&e.leftReferenceColumn); return true;
            case 9: value = CellValueRef(&e.leftDistance); return true;
            case 10: value = CellValueRef(&e.rightReferenceColumn); return true;
            case 11: value = CellValueRef(&e.rightDistance); return true;
            case 12: value = CellValueRef(&e.numberInGroup); return true;
            case 13: value = CellValueRef(&e.groupWidthLeft); return true;
            case 14: value = CellValueRef(&e.groupWidthRight); return true;
            default: return false;
        }
    }
    switch (col) {
        case 1: value = CellValueRef(&e.solidVoid); return true;
        case 2: value = CellValueRef(&e.depthToCentroid); return true;
        case 3: value = CellValueRef(&e.diameter); return true;
        case 4: value = CellValueRef(&e.leftReferenceColumn); return true;
        case 5: value = CellValueRef(&e.leftDistance); return true;
        case 6: value = CellValueRef(&e.rightReferenceColumn); return true;
        case 7: value = CellValueRef(&e.rightDistance); return true;
        case 8: value = CellValueRef(&e.numberInGroup); return true;
        case 9: value = CellValueRef(&e.groupWidthLeft); return true;
        case 10: value = CellValueRef(&e.groupWidthRight); return true;
        default: return false;
    }
}

int InElementsDataSet::GetRecordCount(int gridId, int, DocView*) {
    const int kind = KindOfGrid(gridId);
    if (kind < 0) return 0;
    // Counting also rebuilds the row titles, so a grid that asks for its rows finds matching
    // titles. Three elements give four entries, index 0 empty and then 1, 2 and 3.
    const int count = std::max<int>(0, elementCount.Get(kind));
    MultiDimArray<CStr>& titles = kind == 0 ? trapezoidalRowTitles : circularRowTitles;
    titles.Create(CStr(), count + 1);
    for (int i = 1; i <= count; ++i) titles.At(i) = CStr(std::to_string(i).c_str());
    return count;
}

int InElementsDataSet::GetCellState(int col, int, int gridId, int, DocView*) {
    const int kind = KindOfGrid(gridId);
    if (kind < 0) return 3;
    return col >= 0 && col <= elements_data_set::LastField(kind) ? 0 : 3;
}

bool InElementsDataSet::IsGridEmpty(int gridId, int, int, int, int) { return GetRecordCount(gridId, 0, nullptr) <= 0; }

bool InElementsDataSet::IsCellValueValid(int col, int row, int gridId, int, DocView*) {
    using namespace elements_data_set;
    const int kind = KindOfGrid(gridId);
    if (kind < 0 || row < 0) return false;
    const int r = row + 1;
    const ElementRecord& e = elementRecords.At(kind, r);
    InSpansDataSet* spans = SpansOf(itemList);
    const int lastColumn = spans ? spans->numOfSpans + spans->rightCantilever + 1 : 0;
    const float xL = GetLeftEnd(kind, r), xR = GetRightEnd(kind, r);
    const float xS = SlotStart(spans, 0);
    const float pEnd = spans ? spans->spanPosition.Get(spans->numOfSpans + 1, 2) : 0.0f;
    const float total = spans ? spans->totalLength : 0.0f;
    auto columnOk = [&](short c) { return c >= 0 && c <= lastColumn; };
    // A width on one side may be negative as long as the other side makes up for it, so the whole
    // face is never narrower than 0: -100 and 150 leave 50 and pass, -100 and 80 fail.
    auto faceOk = [](float left, float right) {
        if (left < 0.0f && right < -left) return false;
        if (right < 0.0f && left < -right) return false;
        return true;
    };
    if (kind == 0) {
        switch (col) {
            case 0: case 1: case 2: case 3: return e.elementDepth >= 0.0f;
            case 4: case 5: return faceOk(e.widthTopLeft, e.widthTopRight);
            case 6: case 7: return faceOk(e.widthBottomLeft, e.widthBottomRight);
            // The left end must lie before the limit pEnd, while the right end may reach it.
            // Neither may lie before xS, and a right end equal to the left one still passes.
            case 8: return columnOk(e.leftReferenceColumn) && xL >= xS && xL < pEnd;
            case 9: return xL >= xS && xL < pEnd;
            case 10: return columnOk(e.rightReferenceColumn) && xR >= xL && xR >= xS && xR <= pEnd;
            case 11: return xR >= xL && xR >= xS && xR <= pEnd;
            case 12: return e.numberInGroup > 0;
            case 13: return true;
            case 14: return e.groupWidthLeft <= e.groupWidthRight;
            default: return false;
        }
    }
    switch (col) {
        case 0: case 1: case 2: case 9: return true;
        case 3: return e.diameter >= 0.0f;
        case 4: return columnOk(e.leftReferenceColumn);
        case 5: return xL >= xS && xL <= total;
        case 6: return columnOk(e.rightReferenceColumn) && xR >= xL && xR >= xS && xR <= pEnd;
        case 7: return xR >= xL && xR >= xS && xR <= pEnd;
        case 8: return e.numberInGroup > 0;
        case 10: return e.groupWidthLeft <= e.groupWidthRight;
        default: return false;
    }
}

// Runs after the new value is in the record. A description goes straight to the steps; any other
// field is first completed (flag bit, copied widths, normalised ends), then marks the geometry as
// changed and, unless held back, applies it.
bool InElementsDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int, DocView*) {
    using namespace elements_data_set;
    const int kind = KindOfGrid(gridId);
    if (kind < 0 || row < 0 || col < 0 || col > LastField(kind)) return false;
    const int r = row + 1;
    ElementRecord& e = elementRecords.At(kind, r);
    FrameDataSets* sets = GetDataSets();
    InStepsDataSet* steps = sets ? sets->GetStepsDataSet() : nullptr;
    InSpansDataSet* spans = SpansOf(itemList);
    if (col == 0) {
        if (steps) steps->OnElementDescriptionChanged(kind, r);
    } else {
        auto normaliseEnd = [&](short& column, float& distance) {
            // NormaliseLocation gets both parts of the end by address and can rewrite them, so the
            // grid is marked when it reports a change. The steps hear of the element only while
            // its left end lies before its right end, which keeps a half-entered element from
            // them.
            if (spans && spans->NormaliseLocation(&column, &distance)) MarkForUpdate(gridId);
            if (GetLeftEnd(kind, r) < GetRightEnd(kind, r) && steps) steps->SyncElementInSteps(static_cast<short>(kind), static_cast<short>(r));
        };
        const int leftSupport = LeftSupportField(kind), rightSupport = RightSupportField(kind);
        const int widthLeft = kind == 0 ? 13 : 9, widthRight = kind == 0 ? 14 : 10;
        if (col == 1) {
            // Bit 0 repeats solidVoid and the other bits stay: flags 5 become 4 when a void is
            // made solid.
            e.flags = e.solidVoid == 1 ? (e.flags | 1) : (e.flags & ~1);
        } else if (kind == 0 && col == 4) {
            // While the pending mark is set, the first top-left width fills the other three if
            // they are all still 0: 150 gives a rectangle 300 wide. The mark goes out in either
            // case, so a later edit of this cell changes one width only.
            if (pendingTrapezoidWidths != 0 && e.widthTopRight == 0.0f && e.widthBottomLeft == 0.0f &&
                e.widthBottomRight == 0.0f)
                e.widthTopRight = e.widthBottomLeft = e.widthBottomRight = e.widthTopLeft;
            pendingTrapezoidWidths = 0;
        } else if (col == leftSupport || col == leftSupport + 1) {
            normaliseEnd(e.leftReferenceColumn, e.leftDistance);
        } else if (col == rightSupport || col == rightSupport + 1) {
            normaliseEnd(e.rightReferenceColumn, e.rightDistance);
        } else if (col == widthLeft) {
            // A single member has one reference line, so both group widths are kept equal; with
            // more members they are independent.
            if (e.numberInGroup == 1) e.groupWidthRight = e.groupWidthLeft;
        } else if (col == widthRight) {
            if (e.numberInGroup == 1) e.groupWidthLeft = e.groupWidthRight;
        }
        SetGeometryChanged(1);
    }
    // With noApply set a changed field stays marked as a geometry change but is not applied, so a
    // caller can set many cells and apply once. False then means not applied, not refused.
    if (noApply != 0) return false;
    if (sets) sets->ApplyGeometryChanges();
    return true;
}
