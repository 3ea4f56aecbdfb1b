/*
 * Keeps the spans, cantilevers and end offsets of the frame in parallel arrays and serves them to
 * the grid cell by cell. Grid row r is span index r, so the cell methods use the row unchanged.
 * The constructors shape the arrays through CreateArrays, and ResizeRows refits them once
 * numOfSpans has changed. The row titles are built separately, by GetRecordCount, and the title
 * cells rely on that call having come first. Which columns and cells are open depends on the
 * general data, item 0 of the same list, and on the two cantilever flags.
 */
#include "input/geometry/InSpansDataSet.h"

#include <cstdio>

#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "platform/StringTable.h"

namespace spans_data {

constexpr int kGrid = 1;
constexpr int kCornerBitmap = 242;
constexpr int kCornerTitle = 13510;  // "Span Number\nSpan"
constexpr int kStrLeftCantilever = 13479;   // "LC"
constexpr int kStrLeftEnd = 13480;          // "LE"
constexpr int kStrRightCantilever = 13481;  // "RC"
constexpr int kStrRightEnd = 13482;         // "RE"
constexpr int kMaxSpans = 99;

}  // namespace spans_data

InSpansDataSet::InSpansDataSet() {
    id = 1;
    SetUpGrid();
    CreateArrays(0);
}

InSpansDataSet::InSpansDataSet(const NewFrameSettings& settings, CGridDataItemList* owner) {
    // Set up as the default one is, its arrays made once, in the frame's
    // shape.
    id = 1;
    SetUpGrid();
    itemList = owner;
    // The count is forced into 0 to 99: 120 becomes 99 and -3 becomes 0. The arrays, the support
    // count and the right end's index n + 1 follow from this n, not from the raw setting.
    const int n = settings.spanCount < 0 ? 0 : (settings.spanCount > spans_data::kMaxSpans ? spans_data::kMaxSpans
                                                                                            : settings.spanCount);
    numOfSpans = static_cast<short>(n);
    leftCantilever = settings.leftCantilever ? 1 : 0;
    rightCantilever = settings.rightCantilever ? 1 : 0;
    numOfSupports = static_cast<short>(n + 1);
    CreateArrays(n);

    // The "General" system leaves every value 0, end offsets included.
    const short system = settings.structuralSystem;
    if (system != 0) {
        const bool oneWaySlab = system == 3 || system == 4 || system == 5;
        // Only members that exist are filled. With 3 spans and just a left cantilever these are 0
        // to 3; row 4, an end offset, keeps its depth and widths at 0.
        for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
            spanLength.At(i) = settings.spanLength;
            slabDepth.At(i) = settings.slabDepth;
            panelWidth.At(i, 1) = settings.slabPanelWidth;
            panelWidth.At(i, 2) = settings.slabPanelWidth;
            // For systems 3, 4 and 5 a design width equal to the panel width is stored as 0; a
            // differing one is kept as given.
            slabDesignWidth.At(i) =
                oneWaySlab && settings.slabDesignWidth == settings.slabPanelWidth ? 0.0f : settings.slabDesignWidth;
        }
        // An end without a cantilever reaches half the edge column beyond
        // the end support.
        const float endOffset = 0.5f * (settings.edgeColumnDiameter > 0.0f ? settings.edgeColumnDiameter
                                                                           : settings.edgeColumnLength);
        // Has to follow the loop, which has put the ordinary span length into a cantilever's row.
        // An edge column 400 long with no diameter gives an end offset of 200.
        spanLength.At(0) = leftCantilever ? settings.cantileverLength : endOffset;
        spanLength.At(n + 1) = rightCantilever ? settings.cantileverLength : endOffset;
        if (settings.externalPanel == 1 && system != 3) {
            // A diameter above 0 takes precedence over the width, so a column 300 wide with
            // diameter 0 gives 150 at both ends of each member.
            const float half = 0.5f * (settings.internalColumnDiameter > 0.0f ? settings.internalColumnDiameter
                                                                               : settings.internalColumnWidth);
            for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
                edgeDistance.At(i, 0) = half;
                edgeDistance.At(i, 1) = half;
            }
        }
    }
    highlightChanges = 1;
}

void InSpansDataSet::SetUpGrid() {
    using namespace spans_data;
    // Every one of them has the same grid set-up: the tables are made once.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kGrid, 2, 1);
        SetGridBitmap(kGrid, kCornerBitmap, kCornerTitle);
    });
}

// Row counts differ by what a table is indexed by. For 3 spans the span tables get 5 rows (0 to
// 4), the strip and position tables 6 and the support tables 4. Whatever the arrays held is
// replaced.
void InSpansDataSet::CreateArrays(int n) {
    spanLength.Create(0.0f, n + 2);
    slabDepth.Create(0.0f, n + 2);
    slabDesignWidth.Create(0.0f, n + 2);
    clearSpan.Create(0.0f, n + 2);
    reservedSpanValues1.Create(0.0f, n + 2);
    reservedSpanValues2.Create(0.0f, n + 2);
    panelWidth.Create(0.0f, n + 2, 3);
    edgeDistance.Create(0.0f, n + 2, 2);
    columnStripWidth.Create(0.0f, n + 3, 3);
    middleStripWidth.Create(0.0f, n + 3, 3);
    spanPosition.Create(0.0f, n + 3, 3);
    edgePosition.Create(0.0f, n + 3, 3);
    lengthChanged.Create(0, n + 2);
    widthChanged.Create(0, n + 2);
    reservedSupportFlags.Create(0, n + 1, 3);
    reservedSupportValues.Create(0.0f, n + 1, 3);
    flangeWidthPoints.Create(0.0f, 1, 2);
    // Stays empty until BuildSpanNames sizes it.
    spanName.Create(CStr(), 0);
    totalLength = 0.0f;
    flangeWidthPointCount = 0;
    middleStripDepthMismatch = 0;
}

void InSpansDataSet::ResizeRows() {
    // numOfSpans must already hold the new count; a negative one counts as 0. The titles and the
    // flange width points are not refitted here.
    const int n = numOfSpans < 0 ? 0 : numOfSpans;
    for (MultiDimArray<float>* a : {&spanLength, &slabDepth, &slabDesignWidth, &clearSpan, &reservedSpanValues1,
                                    &reservedSpanValues2})
        a->Resize(n + 2);
    panelWidth.Resize(n + 2, 3);
    edgeDistance.Resize(n + 2, 2);
    for (MultiDimArray<float>* a : {&columnStripWidth, &middleStripWidth, &spanPosition, &edgePosition})
        a->Resize(n + 3, 3);
    lengthChanged.Resize(n + 2);
    widthChanged.Resize(n + 2);
    reservedSupportFlags.Resize(n + 1, 3);
    reservedSupportValues.Resize(n + 1, 3);
}

CGridDataItem* InSpansDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InSpansDataSet(*this);
    // The copy constructor has brought the source's list along; a given owner replaces it, and
    // null keeps it.
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

// ------------------------------------------------------------ cell interface

void InSpansDataSet::BuildSpanNames() {
    using namespace spans_data;
    const int n = numOfSpans;
    // Reads the flags as they are now, so the titles are out of date after a cantilever changes
    // until this runs again. With 2 spans and only a left cantilever they are LC, 1, 2, RE.
    spanName.Resize(n + 2);
    spanName.At(0) = LoadStr(leftCantilever ? kStrLeftCantilever : kStrLeftEnd).c_str();
    for (int i = 1; i <= n; ++i) spanName.At(i) = CStr(i);
    spanName.At(n + 1) = LoadStr(rightCantilever ? kStrRightCantilever : kStrRightEnd).c_str();
}

int InSpansDataSet::GetRecordCount(int gridId, int sub, DocView* view) {
    BuildSpanNames();
    return numOfSpans + 2;
}

bool InSpansDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                         DocView* view) {
    // The reference is made from the address of the array element itself, so it should not be held
    // across a resize. Only negative rows are refused here; the caller keeps row within n + 1.
    const int r = row;
    if (r < 0) return false;
    switch (col) {
    case -1: value = CellValueRef(&spanName.At(r)); return true;
    case 0: value = CellValueRef(&spanLength.At(r)); return true;
    case 1: value = CellValueRef(&slabDepth.At(r)); return true;
    case 2: value = CellValueRef(&slabDesignWidth.At(r)); return true;
    // The panel and strip widths count their ends 1 and 2, the edge distances 0 and 1.
    case 3: value = CellValueRef(&panelWidth.At(r, 1)); return true;
    case 4: value = CellValueRef(&panelWidth.At(r, 2)); return true;
    case 5: value = CellValueRef(&edgeDistance.At(r, 0)); return true;
    case 6: value = CellValueRef(&edgeDistance.At(r, 1)); return true;
    case 7: value = CellValueRef(&columnStripWidth.At(r, 1)); return true;
    case 8: value = CellValueRef(&columnStripWidth.At(r, 2)); return true;
    default: return false;
    }
}

bool InSpansDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView* view) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    if (!general) return true;
    switch (field) {
    // The design width needs exactly one strip, while the column strip widths need any other
    // number, so fields 2, 7 and 8 are never enabled together.
    case 2: return general->stripWidthType == 0 && general->numOfStrips == 1 && general->memberType != 1;
    case 5:
    case 6: return general->panelType != 0;
    case 7:
    case 8: return general->numOfStrips != 1;
    default: return true;
    }
}

int InSpansDataSet::GetCellState(int col, int row, int gridId, int sub, DocView* view) {
    // Tested before the end rows, so that the length stays open on an end offset row, where every
    // other field gives 2.
    if (col == 0) return 0;
    if (col < 1 || col > 8) return 1;
    // An end offset row has only a length.
    if (row == 0 && !leftCantilever) return 2;
    if (row == numOfSpans + 1 && !rightCantilever) return 2;
    return 0;
}

std::string InSpansDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    // An end offset row without its cantilever: the span page's command
    // makes it one.
    constexpr int kLeftEndLengthOnly = 78862, kRightEndLengthOnly = 78863;
    if (GetCellState(col, row, gridId, sub, nullptr) != 2) return std::string();
    // State 2 arises only on row 0 and row n + 1, so any row other than 0 is the right end.
    return LoadStr(row == 0 ? kLeftEndLengthOnly : kRightEndLengthOnly);
}

bool InSpansDataSet::IsInternalPanel() {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    // Without general data the panel counts as internal.
    return !general || general->panelType == 0;
}
