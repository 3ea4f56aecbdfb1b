/*
 * Holds the support and column data of a frame and serves it to the grid, where row r is support r
 * + 1. Values that exist for both columns at a support carry a second index, 1 for the column
 * above and 2 for the one below. The number of supports comes from the spans data set, with the
 * array size as a fallback. IsFieldEnabled decides whether a whole column of the grid is of use,
 * GetCellState does so for a single cell, and GetDisabledReason explains a greyed cell by
 * repeating the same tests, so the three have to change together.
 */
#include "input/geometry/InColumnsDataSet.h"

#include "document/dataset/FrameLimits.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/StringTable.h"

namespace columns_data {

constexpr int kGrid = 2;
constexpr int kCornerBitmap = 244;
constexpr int kCornerTitle = 13522;       // "Column Number\nColumn"
constexpr int kSupportTypeList = 33831;   // Knife-Edge, Fixed, Column
constexpr int kLastField = 19;
// The position of Column in the choice list, counted from 0; a support type of 0 is thus the
// knife-edge.
constexpr short kColumnSupport = 2;
// A height above this counts as a column.
constexpr float kHeightTolerance = 0.01f;

// The codes whose punching check takes a transverse v'c.
bool IsBritishCode(int code) { return code == 3 || code == 5 || code == 6 || code == 7; }
// The codes whose punching check takes a transverse prestress P/A.
bool IsPrestressAreaCode(int code) {
    // None of the codes of IsBritishCode is listed, so fields 18 and 19 are never both enabled. A
    // code outside 0 to 13 gets neither.
    switch (code) {
    case 0: case 1: case 2: case 4: case 8: case 9: case 10: case 11: case 12: case 13: return true;
    default: return false;
    }
}

}  // namespace columns_data

InColumnsDataSet::InColumnsDataSet() {
    id = 2;
    SetUpGrid();
    CreateArrays(0);
}

InColumnsDataSet::InColumnsDataSet(const NewFrameSettings& settings, CGridDataItemList* owner) {
    // Set up as the default one is, its arrays made once, in the frame's
    // shape.
    id = 2;
    SetUpGrid();
    itemList = owner;
    // There is one support more than there are spans, so the spans are held to kMaxSupports - 1 to
    // keep the supports within the limit. A negative count gives 0 spans and one support.
    const int n = settings.spanCount < 0 ? 0 : (settings.spanCount > kMaxSupports - 1 ? kMaxSupports - 1
                                                                                       : settings.spanCount);
    CreateArrays(n);
    const char braced = framecode::CodeBracedFrame(owner);
    const char pinned = framecode::CodePinBasedColumns(owner);
    const short shortening = framecode::CodeColumnShortening(owner);
    const int supports = n + 1;
    const short system = settings.structuralSystem;
    for (int i = 1; i <= supports; ++i) {
        // The code's defaults go to every support, including the knife-edges of system 0, which
        // leave the loop before they get a column. The base fixity is replaced below where there
        // is a column underneath.
        pinBaseBelow.At(i) = pinned;
        bracedFrame.At(i) = braced;
        gridReference.At(i) = CStr(i);
        shorteningRestrained.At(i) = shortening == 1 ? 'Y' : 'N';
        // The "General" system leaves knife-edge supports without columns.
        if (system == 0) continue;
        columnHeightAbove.At(i) = settings.heightAbove;
        columnHeightBelow.At(i) = settings.heightBelow;
        // The chosen fixity counts only where a column below exists; elsewhere the code's value
        // stays. A fixedBase of 1 means not pinned, hence 'N'.
        if (columnHeightBelow.Get(i) > 0.0f) pinBaseBelow.At(i) = settings.fixedBase == 1 ? 'N' : 'Y';
        supportType.At(i) = 0;
        // An end support is an edge one only when no cantilever runs past it. With 3 spans and a
        // left cantilever only, support 1 takes the internal sizes and support 4 the edge sizes.
        const bool edge = (i == 1 && !settings.leftCantilever) || (i == supports && !settings.rightCantilever);
        const float width = edge ? settings.edgeColumnWidth : settings.internalColumnWidth;
        const float length = edge ? settings.edgeColumnLength : settings.internalColumnLength;
        const float diameter = edge ? settings.edgeColumnDiameter : settings.internalColumnDiameter;
        // The support starts as a knife-edge and becomes a column as soon as one side has a
        // height. A side without height is skipped and keeps dimensions of 0.
        for (int k = 1; k <= 2; ++k) {
            const float height = k == 1 ? columnHeightAbove.Get(i) : columnHeightBelow.Get(i);
            if (height == 0.0f) continue;
            supportType.At(i) = columns_data::kColumnSupport;
            // Walls take the panel width.
            columnWidth.At(i, k) =
                system == 3 && settings.internalColumnLength > 0.0f ? settings.slabPanelWidth : width;
            // A length of 0 marks a round column. Either way parallelDimension receives the size
            // along the frame: a diameter of 400 without a length gives 400, and a length of 500
            // gives 500.
            if (length <= 0.0f) {
                columnDiameter.At(i, k) = diameter;
                parallelDimension.At(i, k) = diameter;
            } else {
                columnLength.At(i, k) = length;
                parallelDimension.At(i, k) = length;
            }
        }
        // A column without a dimension along the frame is no column.
        if (parallelDimension.Get(i, 1) == 0.0f) columnHeightAbove.At(i) = 0.0f;
        if (parallelDimension.Get(i, 2) == 0.0f) columnHeightBelow.At(i) = 0.0f;
        // Has to come last, since it reads the heights and dimensions as they finally stand.
        // Supports left as knife-edges by the continue above keep the 0 from CreateArrays.
        UpdateColumnExists(i);
    }
}

void InColumnsDataSet::SetUpGrid() {
    using namespace columns_data;
    // Every one of them has the same grid set-up: the tables are made once.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kGrid, 2, 1);
        SetGridBitmap(kGrid, kCornerBitmap, kCornerTitle);
        SetChoiceListById(kGrid, GetHeaderRowCount(kGrid), GetHeaderColCount(kGrid) + 1, kSupportTypeList, false);
    });
}

// Supports are numbered from 1 to n + 1, so n + 2 elements are needed and element 0 is not a
// support. The second extent is 3 for the same reason: the sides are 1 and 2. GetSupportCount
// relies on columnHeightAbove having n + 3 elements.
void InColumnsDataSet::CreateArrays(int n) {
    gridReference.Create(CStr(), n + 3);
    supportType.Create(0, n + 2);
    columnHeightAbove.Create(0.0f, n + 3);
    columnHeightBelow.Create(0.0f, n + 3);
    capitalDepth.Create(0.0f, n + 3);
    transverseSpacing.Create(0.0f, n + 3);
    columnWidth.Create(0.0f, n + 3, 3);
    parallelDimension.Create(0.0f, n + 2, 3);
    columnDiameter.Create(0.0f, n + 2, 3);
    columnLength.Create(0.0f, n + 2, 3);
    auxColumnValues.Create(0.0f, n + 2, 3);
    pinBaseBelow.Create('N', n + 2);
    bracedFrame.Create('N', n + 2);
    shorteningRestrained.Create('N', n + 2);
    // Not all defaults are 0: punching is checked unless switched off, the percentages start at
    // 100, and -1 in pendingColumnChange differs from every support number and from 0.
    punchingCheck.Create('Y', n + 2);
    stiffnessPercent.Create(100.0f, n + 2);
    auxColumnPercent.Create(100.0f, n + 2);
    transverseDepthDifference.Create(0.0f, n + 2);
    transverseVc.Create(0.0f, n + 2);
    transversePrestress.Create(0.0f, n + 2);
    columnExists.Create(0, n + 2);
    pendingColumnChange.Create(-1, n + 2);
    rowLabels.Create(CStr(), 0);
}

CGridDataItem* InColumnsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InColumnsDataSet(*this);
    // Without a new owner the copy stays tied to this one's list and so takes its support count
    // from the same spans data set.
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

int InColumnsDataSet::GetSupportCount() const {
    auto* spans = itemList ? dynamic_cast<InSpansDataSet*>(itemList->GetItem(1, 0)) : nullptr;
    if (spans) return spans->numOfSupports;
    // Outside a frame: the supports the tables were made for.
    const int n = columnHeightAbove.GetExtent(0) - 2;
    // For 3 spans the heights have 6 elements, and 6 - 2 gives 4 supports. An array with fewer
    // than 2 elements would give a negative count, which is taken as none.
    return n > 0 ? n : 0;
}

// ------------------------------------------------------------ supports

int InColumnsDataSet::UpdateColumnExists(int support) {
    // The flag drops to 0 only when both heights and all parallel dimensions, diameters and widths
    // are 0, so a width of 300 without any height still sets it. columnLength isn't tested itself;
    // it counts through parallelDimension. The result is 1 only when the flag changed, which tells
    // a caller whether anything has to follow.
    const int i = support;
    const bool none = columnHeightAbove.Get(i) == 0.0f && columnHeightBelow.Get(i) == 0.0f &&
                      parallelDimension.Get(i, 1) == 0.0f && columnDiameter.Get(i, 1) == 0.0f &&
                      parallelDimension.Get(i, 2) == 0.0f && columnDiameter.Get(i, 2) == 0.0f &&
                      columnWidth.Get(i, 1) == 0.0f && columnWidth.Get(i, 2) == 0.0f;
    const short exists = none ? 0 : 1;
    if (columnExists.Get(i) == exists) return 0;
    columnExists.At(i) = exists;
    return 1;
}

// Goes by the heights alone: a support that has dimensions but no height counts for columnExists,
// yet not here.
bool InColumnsDataSet::HasColumns() {
    const int n = GetSupportCount();
    for (int i = 1; i <= n; ++i)
        if (columnHeightAbove.Get(i) > 0.0f || columnHeightBelow.Get(i) > 0.0f) return true;
    return false;
}

// ------------------------------------------------------------ cell interface

int InColumnsDataSet::GetRecordCount(int gridId, int sub, DocView* view) {
    const int n = GetSupportCount();
    // The labels are sized and filled here, so the count has to be asked for before a label cell
    // (column -1) is. Element 0 stays empty because supports start at 1.
    rowLabels.Resize(n + 1);
    for (int i = 1; i <= n; ++i) rowLabels.At(i) = CStr(i);
    return n;
}

bool InColumnsDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                           DocView* view) {
    if (row < 0) return false;
    // Columns 2 to 5 describe the column above and 6 to 9 repeat the same order for the one below,
    // so the side index changes from 1 to 2 at column 6.
    const int i = row + 1;
    switch (col) {
    case -1: value = CellValueRef(&rowLabels.At(i)); return true;
    case 0: value = CellValueRef(&gridReference.At(i)); return true;
    case 1: value = CellValueRef(&supportType.At(i)); return true;
    case 2: value = CellValueRef(&columnHeightAbove.At(i)); return true;
    case 3: value = CellValueRef(&columnDiameter.At(i, 1)); return true;
    case 4: value = CellValueRef(&columnWidth.At(i, 1)); return true;
    case 5: value = CellValueRef(&columnLength.At(i, 1)); return true;
    case 6: value = CellValueRef(&columnHeightBelow.At(i)); return true;
    case 7: value = CellValueRef(&columnDiameter.At(i, 2)); return true;
    case 8: value = CellValueRef(&columnWidth.At(i, 2)); return true;
    // Asking for this cell has a side effect, even when the value is only read: IsCellValueValid
    // comes through here as well and so refreshes the clear spans.
    case 9:
        // The clear spans follow the length of the column below.
        if (auto* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1)) spans->UpdateClearSpans();
        value = CellValueRef(&columnLength.At(i, 2));
        return true;
    case 10: value = CellValueRef(&transverseSpacing.At(i)); return true;
    case 11: value = CellValueRef(&capitalDepth.At(i)); return true;
    case 12: value = CellValueRef(&pinBaseBelow.At(i)); return true;
    case 13: value = CellValueRef(&stiffnessPercent.At(i)); return true;
    case 14: value = CellValueRef(&bracedFrame.At(i)); return true;
    case 15: value = CellValueRef(&shorteningRestrained.At(i)); return true;
    case 16: value = CellValueRef(&punchingCheck.At(i)); return true;
    case 17: value = CellValueRef(&transverseDepthDifference.At(i)); return true;
    case 18: value = CellValueRef(&transverseVc.At(i)); return true;
    case 19: value = CellValueRef(&transversePrestress.At(i)); return true;
    default: return false;
    }
}

bool InColumnsDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView* view) {
    using namespace columns_data;
    const int n = GetSupportCount();
    // These helpers answer for the whole grid column: one support that can use a field is enough
    // to enable it, and GetCellState then greys the rows that can't.
    auto anyColumnSupport = [&] {
        for (int i = 1; i <= n; ++i)
            if (supportType.Get(i) == kColumnSupport) return true;
        return false;
    };
    auto anyPunching = [&] {
        for (int i = 1; i <= n; ++i)
            if (punchingCheck.Get(i) == 'Y') return true;
        return false;
    };
    // A column support with a column on side k and a cell of its shape.
    auto anyShape = [&](int k, int which) {
        for (int i = 1; i <= n; ++i) {
            if (supportType.Get(i) != kColumnSupport) continue;
            const float height = k == 1 ? columnHeightAbove.Get(i) : columnHeightBelow.Get(i);
            if (height == 0.0f) continue;
            const float d = columnDiameter.Get(i, k), w = columnWidth.Get(i, k), l = columnLength.Get(i, k);
            // A column with no dimensions yet enables all three fields, so that either shape can
            // be entered. With d = 400 and the rest 0 only the diameter is enabled; with w = 300,
            // l = 500 and d = 0 only the width and the length are.
            if (which == 0 && (d > 0.0f || (w == 0.0f && l == 0.0f))) return true;
            if (which == 1 && (w > 0.0f || d == 0.0f)) return true;
            if (which == 2 && (l > 0.0f || d == 0.0f)) return true;
        }
        return false;
    };
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    // Without a general data set the frame is treated as being of code 0, which can enable field
    // 19 but not 18.
    const int code = general ? general->designCodeIdx : 0;
    switch (field) {
    case 2: case 6: case 11: case 12: case 13: case 14: case 15: case 16: return anyColumnSupport();
    case 3: return anyShape(1, 0);
    case 4: return anyShape(1, 1);
    case 5: return anyShape(1, 2);
    case 7: return anyShape(2, 0);
    case 8: return anyShape(2, 1);
    case 9: return anyShape(2, 2);
    case 17: return anyPunching() && anyColumnSupport();
    case 18: return anyPunching() && IsBritishCode(code) && n >= 1;
    case 19: return anyPunching() && IsPrestressAreaCode(code) && n >= 1;
    default: return true;
    }
}

int InColumnsDataSet::GetCellState(int col, int row, int gridId, int sub, DocView* view) {
    using namespace columns_data;
    if (row < 0) return 3;
    const int i = row + 1;
    // The dimension cells fall back on this test when the other shape doesn't block them, so they
    // open for a column support even before it has a height.
    auto heightState = [&] { return supportType.Get(i) == kColumnSupport ? 0 : 2; };
    // The comparison is strict: a height of exactly 0.01 still counts as no column.
    const bool above = columnHeightAbove.Get(i) > kHeightTolerance;
    const bool below = columnHeightBelow.Get(i) > kHeightTolerance;
    switch (col) {
    case 2: case 6: return heightState();
    // Round and rectangular exclude each other. A width of 300 greys the diameter, and a diameter
    // of 400 greys the width and the length; setting the blocking value back to 0 opens the other
    // cells of a column support again.
    case 3: return columnLength.Get(i, 1) > 0.0f || columnWidth.Get(i, 1) > 0.0f ? 2 : heightState();
    case 7: return columnLength.Get(i, 2) > 0.0f || columnWidth.Get(i, 2) > 0.0f ? 2 : heightState();
    case 4: case 5: return columnDiameter.Get(i, 1) > 0.0f ? 2 : heightState();
    case 8: case 9: return columnDiameter.Get(i, 2) > 0.0f ? 2 : heightState();
    case 12: return below ? 0 : 2;
    // These cells describe the support as a whole, so a column on either side will do, while the
    // pinned base above needs the one below.
    case 13: case 14: case 15: case 16: return above || below ? 0 : 2;
    case 17: case 18: case 19:
        if (!above && !below) return 2;
        return punchingCheck.Get(i) == 'Y' ? 0 : 2;
    default: return 0;
    }
}

std::string InColumnsDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    using namespace columns_data;
    constexpr int kNotAColumn = 78870, kRectangularNoDiameter = 78871, kRoundNoWidth = 78872, kNoColumnBelow = 78873,
                  kNoColumn = 78874, kPunchingNotChecked = 78875;
    // Only state 2 has a reason. An open cell (0) and a position outside the grid (3) both give an
    // empty text.
    if (GetCellState(col, row, gridId, sub, nullptr) != 2) return std::string();
    const int i = row + 1;
    const bool above = columnHeightAbove.Get(i) > kHeightTolerance;
    const bool below = columnHeightBelow.Get(i) > kHeightTolerance;
    switch (col) {
    // The shape is tested before the support type, as in GetCellState. A support that isn't a
    // column but has a width left over is therefore reported as rectangular.
    case 3: case 7: {
        const int k = col == 3 ? 1 : 2;
        return LoadStr(columnLength.Get(i, k) > 0.0f || columnWidth.Get(i, k) > 0.0f ? kRectangularNoDiameter : kNotAColumn);
    }
    case 4: case 5: case 8: case 9:
        return LoadStr(columnDiameter.Get(i, col <= 5 ? 1 : 2) > 0.0f ? kRoundNoWidth : kNotAColumn);
    default: break;
    }
    // The heights come first: a support that is no column has none.
    if (supportType.Get(i) != kColumnSupport) return LoadStr(kNotAColumn);
    switch (col) {
    case 12: return LoadStr(kNoColumnBelow);
    case 13: case 14: case 15: case 16: return LoadStr(kNoColumn);
    // The missing column is named first because GetCellState tests it first. If there is one, the
    // punching check being off is the remaining cause.
    case 17: case 18: case 19: return LoadStr(!above && !below ? kNoColumn : kPunchingNotChecked);
    default: return LoadStr(kNotAColumn);
    }
}

bool InColumnsDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    if (col < 0 || col > columns_data::kLastField) return false;
    // Whether a reference is unique is a question about the whole set, so neither the row nor the
    // value is passed on.
    if (col == 0) return !HasDuplicateGridReference(std::string());
    CellValueRef ref;
    // Cells that don't hold a float, such as the support type and the yes/no fields, give null
    // here and pass the tests below.
    const float* value = GetCellValuePointer(ref, col, row, gridId, sub, view) ? ref.AsFloat() : nullptr;
    // Column 17 is left out: it is a difference of depths and may be negative.
    if ((col >= 2 && col <= 11) || col == 18 || col == 19) return !value || *value >= 0.0f;
    // The stiffness percentage takes both limits: 0 and 1000 pass, 1000.5 doesn't. The default of
    // 100 lies well inside.
    if (col == 13) return !value || (*value >= 0.0f && *value <= 1000.0f);
    return true;
}
