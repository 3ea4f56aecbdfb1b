/*
 * Keeps the drop dimensions of each support in two parallel forms, a simple one and a detailed
 * one, and hands the grid direct references into them. Whether a drop exists is not stored: it
 * follows from comparing its depth with the slab depth of the spans data set (item 1) on each
 * side. Cell states, disabled reasons and the empty-grid test all rest on that comparison. Asking
 * for a cell's state also writes, since it clears dimensions of parts that no longer exist. Row
 * titles come from the columns data set (item 2) and are rebuilt whenever the record count is
 * asked for.
 */
#include "input/geometry/InDropsDataSet.h"

#include <algorithm>
#include <cmath>

#include "document/dataset/FrameLimits.h"
#include "document/dataset/NewFrameSettings.h"
#include "foundation/MyUtil.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/StringTable.h"

namespace drops_data {

constexpr int kGrid = 4;
constexpr int kCornerBitmap = 246;
constexpr int kCornerTitle = 13555;
constexpr int kTypeList = 33057;  // "Drop panel", "Drop cap"
constexpr int kTypeField = 13;
constexpr int kFlatSlab = 2;

}  // namespace drops_data

InDropsDataSet::InDropsDataSet() {
    id = 4;
    SetUpGrid();
    CreateArrays(1);
}

InDropsDataSet::InDropsDataSet(const NewFrameSettings& settings, CGridDataItemList* owner) {
    // Set up as the default one is, its arrays made once, in the frame's
    // shape.
    id = 4;
    SetUpGrid();
    itemList = owner;
    // The span count is held between 0 and kMaxSupports - 1, so that the n + 1 supports never
    // exceed kMaxSupports.
    const int n = settings.spanCount < 0 ? 0 : (settings.spanCount > kMaxSupports - 1 ? kMaxSupports - 1
                                                                                       : settings.spanCount);
    CreateArrays(n + 1);
    // Any other structural system keeps the zeros from CreateArrays, which means no drops.
    if (settings.structuralSystem != drops_data::kFlatSlab) return;

    const float half = settings.dropPanelLength * 0.5f;
    // The edge column's dimension along the frame.
    const float edgeAlong =
        settings.internalColumnDiameter > 0.0f ? settings.edgeColumnDiameter : settings.edgeColumnLength;
    auto give = [&](int s, float left, float right) {
        dropDepth.At(s) = settings.dropPanelDepth;
        dropWidth.At(s) = settings.dropPanelWidth;
        dropLengthLeft.At(s) = left;
        dropLengthRight.At(s) = right;
    };
    for (int s = 1; s <= n + 1; ++s) {
        // An end support without a cantilever has no span on its outer side, so the drop there
        // reaches only to the column face. With an edge column 400 along the frame and a panel
        // 2400 long, support 1 gets 200 on the left and 1200 on the right.
        if (s == 1 && !settings.leftCantilever) {
            if (settings.dropsAtEdgeColumns == 1) give(s, 0.5f * edgeAlong, half);
        } else if (s == n + 1 && !settings.rightCantilever) {
            if (settings.dropsAtEdgeColumns == 1) give(s, half, 0.5f * edgeAlong);
        } else {
            give(s, half, half);
            // On a cantilever the drop may not run past the free end: half a panel of 1200 on a
            // cantilever of 900 becomes 900.
            if (s == 1) dropLengthLeft.At(1) = std::min(dropLengthLeft.Get(1), settings.cantileverLength);
            if (s == n + 1) dropLengthRight.At(s) = std::min(dropLengthRight.Get(s), settings.cantileverLength);
        }
        if (settings.externalPanel == 0) {
            // An internal panel's drop is centred on the frame line, so each side takes half the
            // width, at the top and bottom alike.
            const float w = dropWidth.Get(s) * 0.5f;
            widthTop.At(s, 1) = widthBottom.At(s, 1) = w;
            widthTop.At(s, 2) = widthBottom.At(s, 2) = w;
        } else {
            // The edge side reaches half the column's width.
            const float e = 0.5f * (settings.internalColumnDiameter > 0.0f ? settings.internalColumnDiameter
                                                                            : settings.internalColumnWidth);
            widthTop.At(s, 1) = widthBottom.At(s, 1) = e;
            widthTop.At(s, 2) = widthBottom.At(s, 2) = dropWidth.Get(s) - e;
        }
        // The detailed lengths start equal to the simple ones, top and bottom the same, so both
        // views first describe the same prismatic drop.
        lengthLeftTop.At(s) = lengthBottom.At(s, 1) = dropLengthLeft.Get(s);
        lengthRightTop.At(s) = lengthBottom.At(s, 2) = dropLengthRight.Get(s);
    }
}

void InDropsDataSet::SetUpGrid() {
    using namespace drops_data;
    // Every one of them has the same grid set-up: the tables are made once.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kGrid, 2, 1);
        SetGridBitmap(kGrid, kCornerBitmap, kCornerTitle);
        // The list's position counts the header rows and columns too, hence the offsets added to
        // the field number.
        SetChoiceListById(kGrid, GetHeaderRowCount(kGrid), GetHeaderColCount(kGrid) + kTypeField, kTypeList, false);
    });
}

// Index 0 is unused, so N supports need at least N + 1 entries. SupportCount relies on dropWidth
// having exactly that extent.
void InDropsDataSet::CreateArrays(int supportCount) {
    const int n = supportCount;  // N
    dropDepth.Create(0.0f, n + 2);
    lengthLeftTop.Create(0.0f, n + 2);
    lengthRightTop.Create(0.0f, n + 2);
    widthTop.Create(0.0f, n + 2, 3);
    widthBottom.Create(0.0f, n + 2, 3);
    lengthBottom.Create(0.0f, n + 2, 3);
    dropWidth.Create(0.0f, n + 1);
    dropLengthLeft.Create(0.0f, n + 1);
    dropLengthRight.Create(0.0f, n + 1);
    dropType.Create(0, n + 1);
    recordTitles.Create(CStr(), 0);
    // -1 marks a support with no change pending; 0 would not do as the empty value.
    pendingDropChange.Create(-1, n + 1);
    detailView = 0;
    dropWiderThanColumnStrip = 0;
}

CGridDataItem* InDropsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InDropsDataSet(*this);
    // Without an owner the copy stays attached to this object's list, so its lookups of spans and
    // columns still work.
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

int InDropsDataSet::SupportCount() const {
    InSpansDataSet* spans = GetSpans();
    // Without a spans data set the count is read back from the array: an extent of 5 means 4
    // supports.
    return spans ? spans->numOfSupports : dropWidth.GetExtent(0) - 1;
}

// ------------------------------------------------------------ sides

bool InDropsDataSet::HasLeftSide(int s) {
    InSpansDataSet* spans = GetSpans();
    // The span left of support s is s - 1, and span 0 is the left cantilever. For support 1 the
    // test is 0 >= 1 without a cantilever, which fails, and 0 >= 0 with one.
    return spans && s - 1 >= 1 - spans->leftCantilever;
}

bool InDropsDataSet::HasRightSide(int s) {
    InSpansDataSet* spans = GetSpans();
    // With 3 spans, support 4 passes only when a right cantilever adds 1: 4 <= 3 + 1.
    return spans && s <= spans->numOfSpans + spans->rightCantilever;
}

bool InDropsDataSet::HasDropLeft(int s) {
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    // The side test comes first, so no slab depth is read for a span that does not exist. Depth is
    // measured from the top of the slab, so a drop equal to the slab depth is no drop: 250 under a
    // 250 slab fails, 400 passes.
    return HasLeftSide(s) && dropDepth.Get(s) > spans->slabDepth.Get(s - 1);
}

bool InDropsDataSet::HasDropRight(int s) {
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    return HasRightSide(s) && dropDepth.Get(s) > spans->slabDepth.Get(s);
}

// ------------------------------------------------------------ cell interface

void InDropsDataSet::BuildRecordTitles(int count) {
    recordTitles.Resize(count + 1);
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    for (int s = 1; s <= count; ++s)
        recordTitles.At(s) = (columns ? columns->GetColumnLabel(s) : std::to_string(s)).c_str();
}

int InDropsDataSet::GetRecordCount(int gridId, int sub, DocView* view) {
    const int n = SupportCount();
    // Column -1 of GetCellValuePointer reads these titles, so the count must be asked for before
    // any title is.
    BuildRecordTitles(n);
    return n;
}

bool InDropsDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                         DocView* view) {
    if (row < 0) return false;
    const int s = row + 1;
    switch (col) {
    case -1: value = CellValueRef(&recordTitles.At(s)); return true;
    // Both views have a depth column, and both refer to the same value, so an edit in one shows in
    // the other.
    case 0: case 4: value = CellValueRef(&dropDepth.At(s)); return true;
    case 1: value = CellValueRef(&dropWidth.At(s)); return true;
    case 2: value = CellValueRef(&dropLengthLeft.At(s)); return true;
    case 3: value = CellValueRef(&dropLengthRight.At(s)); return true;
    case 5: value = CellValueRef(&widthTop.At(s, 1)); return true;
    case 6: value = CellValueRef(&widthBottom.At(s, 1)); return true;
    case 7: value = CellValueRef(&widthTop.At(s, 2)); return true;
    case 8: value = CellValueRef(&widthBottom.At(s, 2)); return true;
    case 9: value = CellValueRef(&lengthLeftTop.At(s)); return true;
    case 10: value = CellValueRef(&lengthBottom.At(s, 1)); return true;
    case 11: value = CellValueRef(&lengthRightTop.At(s)); return true;
    case 12: value = CellValueRef(&lengthBottom.At(s, 2)); return true;
    case 13: value = CellValueRef(&dropType.At(s)); return true;
    default: return false;
    }
}

bool InDropsDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView* view) {
    // Fields 0 to 3 belong to the simple view and 4 to 12 to the detailed one; the type, field 13,
    // is enabled in both.
    if (field >= 0 && field <= 3) return detailView == 0;
    if (field >= 4 && field <= 12) return detailView != 0;
    return true;
}

int InDropsDataSet::GetCellState(int col, int row, int gridId, int sub, DocView* view) {
    if (row < 0 || col < 0 || col > drops_data::kTypeField) return 3;
    const int s = row + 1;
    // Widths and type need a drop on either side, while each length needs one on its own side.
    const bool left = HasDropLeft(s), right = HasDropRight(s);
    const bool exists = left || right;
    // The value of a part that does not exist is kept at 0.
    auto absent = [](float& v) {
        v = 0.0f;
        return 2;
    };
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    switch (col) {
    case 0: case 4: return 0;
    case 1: return exists ? 0 : absent(dropWidth.At(s));
    case 2:
        // Returns before the value is cleared: the cell is disabled, but the half column length
        // the constructor gave an edge drop survives.
        if (row == 0 && spans && !spans->leftCantilever) return 2;
        return left ? 0 : absent(dropLengthLeft.At(s));
    case 3:
        if (spans && s == spans->numOfSupports && !spans->rightCantilever) return 2;
        return right ? 0 : absent(dropLengthRight.At(s));
    case 5: return exists ? (general && general->panelType == 1 ? 1 : 0) : absent(widthTop.At(s, 1));
    case 6: return exists ? (general && general->panelType == 1 ? 1 : 0) : absent(widthBottom.At(s, 1));
    case 7: return exists ? 0 : absent(widthTop.At(s, 2));
    case 8: return exists ? 0 : absent(widthBottom.At(s, 2));
    case 9: return left ? 0 : absent(lengthLeftTop.At(s));
    case 10: return left ? 0 : absent(lengthBottom.At(s, 1));
    case 11: return right ? 0 : absent(lengthRightTop.At(s));
    case 12: return right ? 0 : absent(lengthBottom.At(s, 2));
    // The type is only disabled, not reset, so it is still there when the drop becomes deep enough
    // again.
    default: return exists ? 0 : 2;
    }
}

std::string InDropsDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    constexpr int kNeedsDepth = 78864, kNoSpanThisSide = 78865, kNotDeeperThisSide = 78866, kToTheFreeEdge = 79362;
    const int state = GetCellState(col, row, gridId, sub, nullptr);
    // An external panel's drop reaches the free edge on its left side.
    if (state == 1) return LoadStr(kToTheFreeEdge);
    if (state != 2) return std::string();
    const int s = row + 1;
    // The columns of one side of the support: the length and the lengths
    // of the top and bottom at that side.
    const bool leftColumn = col == 2 || col == 9 || col == 10, rightColumn = col == 3 || col == 11 || col == 12;
    // The most basic reason is tested first. The last one is reached only by lengths: with slabs
    // of 200 on the left and 300 on the right, a 250 drop exists on the left only, and the right
    // length is reported as not deeper on this side.
    if ((leftColumn && !HasLeftSide(s)) || (rightColumn && !HasRightSide(s))) return LoadStr(kNoSpanThisSide);
    if (!HasDropLeft(s) && !HasDropRight(s)) return LoadStr(kNeedsDepth);
    return LoadStr(kNotDeeperThisSide);
}

void InDropsDataSet::KeepAbsentPartsAtZero() {
    // Without spans every side would count as absent, and the loop would wipe all the dimensions.
    if (!geomdata::ItemAs<InSpansDataSet>(itemList, 1)) return;
    // The spans may already count more supports than these arrays hold, so the smaller number
    // limits the rows.
    const int n = std::min(SupportCount(), dropWidth.GetExtent(0) - 1);
    for (int row = 0; row < n; ++row)
        for (int col = 1; col <= drops_data::kTypeField; ++col) GetCellState(col, row, 4, 0, nullptr);  // the drops grid
}

bool InDropsDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    if (col < -1 || col > drops_data::kTypeField) return false;
    if (col == -1 || col == drops_data::kTypeField) return true;
    const int s = row + 1;
    const int n = SupportCount();
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    // Span 0 is the left cantilever. Without a spans data set the limit is 0, and only a zero
    // length is accepted.
    auto L = [&](int k) { return spans ? spans->spanLength.Get(k) : 0.0f; };
    auto within = [](float v, float limit) { return v >= 0.0f && v <= limit; };
    switch (col) {
    case 0: case 4: return dropDepth.Get(s) >= 0.0f;
    case 1: return dropWidth.Get(s) >= 0.0f;
    case 5: return widthTop.Get(s, 1) >= 0.0f;
    case 6: return widthBottom.Get(s, 1) >= 0.0f;
    case 7: return widthTop.Get(s, 2) >= 0.0f;
    case 8: return widthBottom.Get(s, 2) >= 0.0f;
    case 2:
        // The edited value is already in the array when it is checked. It must fit the span alone
        // and together with the drop from the support before: in a span of 6000 where that drop
        // takes 2500, at most 3500 is left. Support 1 has no such neighbour.
        return within(dropLengthLeft.Get(s), L(s - 1)) &&
               (s - 1 < 1 || dropLengthLeft.Get(s) + dropLengthRight.Get(s - 1) <= L(s - 1));
    case 3:
        return within(dropLengthRight.Get(s), L(s)) &&
               (s >= n || dropLengthRight.Get(s) + dropLengthLeft.Get(s + 1) <= L(s));
    case 9:
        return within(lengthLeftTop.Get(s), L(s - 1)) &&
               (s - 1 < 1 || lengthRightTop.Get(s - 1) + lengthLeftTop.Get(s) <= L(s - 1));
    case 10:
        return within(lengthBottom.Get(s, 1), L(s - 1)) &&
               (s - 1 < 1 || lengthBottom.Get(s, 1) <= lengthLeftTop.Get(s));
    case 11:
        // Beyond the last support no drop reaches back.
        return within(lengthRightTop.Get(s), L(s)) &&
               lengthRightTop.Get(s) + (s + 1 <= n ? lengthLeftTop.Get(s + 1) : 0.0f) <= L(s);
    default:  // 12
        return within(lengthBottom.Get(s, 2), L(s)) && lengthBottom.Get(s, 2) <= lengthRightTop.Get(s);
    }
}

bool InDropsDataSet::IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) {
    const int n = SupportCount();
    if (n <= 0) return true;
    for (int s = 1; s <= n; ++s)
        if (HasDropLeft(s) || HasDropRight(s)) return false;
    return true;
}

// ------------------------------------------------------------ rules

void InDropsDataSet::FitDropsToSpan(int span) {
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    const int k = span;
    // Cantilevers are left out, because only one drop reaches into them.
    if (!spans || k <= 0 || k > spans->numOfSpans) return;
    const float length = spans->spanLength.Get(k);
    // Only the detailed top lengths decide; drops that exactly meet are left as they are.
    if (!(length < lengthRightTop.Get(k) + lengthLeftTop.Get(k + 1))) return;
    float v = 0.0f;
    // In a span of 8000, drops of 5000 and 4000 overlap, and 8000 / 6 = 1333 becomes 1400 for
    // each.
    CMyUtil::RoundToStep(length / 6.0f, 100.0f, &v, 2);
    // Both forms, top and bottom, are set at both ends of the span, so the simple and detailed
    // views keep agreeing there.
    lengthRightTop.At(k) = v;
    lengthBottom.At(k, 2) = v;
    dropLengthRight.At(k) = v;
    lengthLeftTop.At(k + 1) = v;
    lengthBottom.At(k + 1, 1) = v;
    dropLengthLeft.At(k + 1) = v;
}

