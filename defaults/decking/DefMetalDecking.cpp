/*
 * Keeps the metal decking catalogue as a tree: suppliers hold sheets, and each sheet has a profile
 * of properties rows, flanges, webs and voids. The grid calls (cell, count, validity) all reach a
 * record by the same path: the record index, then `sub` for its parent, and for the four profile
 * grids the view's second linked index for the supplier. One supplier is marked 'Y' as the
 * selected one; row changes under it are reported to the frame data, which follows sheets and
 * properties rows by index. Edits are checked after the value is already in the record, and the
 * frame is refreshed afterwards. The tables read and write themselves record by record, with two
 * older file layouts handled on reading.
 */
#include "defaults/decking/DefMetalDecking.h"

#include <cmath>

#include "defaults/items/FrameDataLink.h"
#include "defaults/items/TableList.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

constexpr int kDeckSupplierGrid = 625;
constexpr int kDeckSheetGrid = 30;
// The four profile grids must keep consecutive numbers 607 to 610: the range test in
// DeckIsSheetPartGrid and the loop in MarkForUpdate run from the first to the last.
constexpr int kDeckPropertiesGrid = 607;
constexpr int kDeckFlangeGrid = 608;
constexpr int kDeckWebGrid = 609;
constexpr int kDeckVoidGrid = 610;
// Not one of the grids whose cells are served here, but a mark id that MarkForUpdate spreads over
// grids 607 to 610.
constexpr int kDeckProfileGridsId = 129;
constexpr int kDeckFrameDeckGrid = 611;
constexpr int kDeckStrChangeSupplier = 22032;
constexpr int kDeckVersionAllSuppliers = 60516000;  // 6.5.16
// The newest file version whose decking tables are read and dropped; later ones have their sheets
// and profiles loaded.
constexpr int kDeckVersionLegacyDecking = 6214;
constexpr uint32_t kDeckWhite = 0x00FFFFFF;
constexpr int kDeckUnitMm = 694;

bool DeckIsSheetPartGrid(int gridId) { return gridId >= kDeckPropertiesGrid && gridId <= kDeckVoidGrid; }

// The cell of a field of each record (grid order).
bool DeckSheetCell(DeckSheet& s, int field, CellValueRef& v) {
    // The case numbers are the grid's field numbers. IsValueValid, OnCellValueChanged and the
    // choice lists use the same numbers, so a renumbering has to be made in all of them.
    switch (field) {
    case 0: v = CellValueRef(&s.designation); return true;
    case 1: v = CellValueRef(&s.yieldStress); return true;
    case 2: v = CellValueRef(&s.youngsModulus); return true;
    case 3: v = CellValueRef(&s.peakStrain); return true;
    // Peak stress comes before the design strain limit in the grid, while the stream has the two
    // the other way round; a change here must not be carried over to Serialize.
    case 4: v = CellValueRef(&s.peakStress); return true;
    case 5: v = CellValueRef(&s.designStrainLimit); return true;
    case 6: v = CellValueRef(&s.materialFactorFlexure); return true;
    case 7: v = CellValueRef(&s.materialFactorShear); return true;
    case 8: v = CellValueRef(&s.capacityReductionFactorFlexure); return true;
    case 9: v = CellValueRef(&s.capacityReductionFactorShear); return true;
    case 10: v = CellValueRef(&s.flexuralRebarForShear); return true;
    case 11: v = CellValueRef(&s.description); return true;
    default: return false;
    }
}

bool DeckPropertiesCell(DeckSheetProperties& p, int field, CellValueRef& v) {
    switch (field) {
    case 0: v = CellValueRef(&p.nominalSize); return true;
    case 1: v = CellValueRef(&p.thickness); return true;
    case 2: v = CellValueRef(&p.width); return true;
    case 3: v = CellValueRef(&p.height); return true;
    // Rib spaces are field 4, after the height; in the stream they stand before it.
    case 4: v = CellValueRef(&p.ribSpaces); return true;
    case 5: v = CellValueRef(&p.centroidFromBottom); return true;
    case 6: v = CellValueRef(&p.area); return true;
    case 7: v = CellValueRef(&p.inertia); return true;
    case 8: v = CellValueRef(&p.mechanicalResistance); return true;
    case 9: v = CellValueRef(&p.weight); return true;
    default: return false;
    }
}

bool DeckFlangeCell(DeckFlange& f, int field, CellValueRef& v) {
    switch (field) {
    case 0: v = CellValueRef(&f.width); return true;
    case 1: v = CellValueRef(&f.heightFromSoffit); return true;
    case 2: v = CellValueRef(&f.count); return true;
    case 3: v = CellValueRef(&f.description); return true;
    default: return false;
    }
}

bool DeckWebCell(DeckWeb& w, int field, CellValueRef& v) {
    switch (field) {
    // The grid shows the height to the bottom first and the web height second; the stream writes
    // the web height first.
    case 0: v = CellValueRef(&w.heightToBottom); return true;
    case 1: v = CellValueRef(&w.webHeight); return true;
    case 2: v = CellValueRef(&w.thicknessRatio); return true;
    case 3: v = CellValueRef(&w.count); return true;
    case 4: v = CellValueRef(&w.description); return true;
    default: return false;
    }
}

bool DeckVoidCell(DeckVoid& d, int field, CellValueRef& v) {
    switch (field) {
    case 0: v = CellValueRef(&d.heightToBottom); return true;
    case 1: v = CellValueRef(&d.height); return true;
    case 2: v = CellValueRef(&d.leftBottomCorner); return true;
    case 3: v = CellValueRef(&d.leftTopCorner); return true;
    case 4: v = CellValueRef(&d.topWidth); return true;
    case 5: v = CellValueRef(&d.rightBottomCorner); return true;
    case 6: v = CellValueRef(&d.count); return true;
    case 7: v = CellValueRef(&d.spacing); return true;
    case 8: v = CellValueRef(&d.description); return true;
    default: return false;
    }
}

// Both ends belong to the range. A NaN fails both comparisons and so counts as out of range.
bool DeckInRangeF(float v, float low, float high) { return v >= low && v <= high; }
// Exactly -1 stands for a factor that is not given and passes whatever the range: with 1 to 5, the
// values -1, 1 and 5 pass while 0 and -0.5 fail.
bool DeckFactorOrNotGiven(float v, float low, float high) { return v == -1.0f || DeckInRangeF(v, low, high); }

// The supplier index for the profile grids, whose `sub` is already taken by the sheet. Without a
// view it is supplier 0.
int DeckSecondLinked(DocView* view) { return view ? view->GetSecondLinkedIndex() : 0; }

std::string DeckFormatted(float value, int unit) {
    std::string text;
    UnitConverter::FormatValue(value, unit, text, true, true, -1);
    return text;
}

// A one-dimensional table of dropped rows: the dimension count 1, the row
// count (0 to 65536), the element count equal to it, the rows.
template <typename Row>
void DeckSkipTable(Archive& ar) {
    const int32_t dims = ar.ReadInt32();
    const int32_t rows = ar.ReadInt32();
    if (dims != 1 || rows < 0 || rows > 65536) ar.Fail(ArchiveException::badIndex);
    const int32_t count = ar.ReadInt32();
    if (count != rows) ar.Fail(ArchiveException::badIndex);
    // Asks for the least space the rows can take before reading them: 100 rows of LegacyDeckEntry
    // need at least 2200 bytes, five floats and one byte for each of two strings making 22 a row.
    ar.RequireBytes(static_cast<uint64_t>(count), Row::kArchiveMinBytes);
    // One row is read over and over, since nothing of it is kept; only the archive position
    // matters.
    Row row;
    for (int32_t i = 0; i < count; ++i) row.Serialize(ar);
}

// The decking tables of files of 6214 and older: a table of entries, a
// count and that many tables of rows, all read and dropped.
void DeckSkipLegacyTables(Archive& ar) {
    DeckSkipTable<LegacyDeckEntry>(ar);
    // Every table has to be read to its end, because whatever follows in the archive starts right
    // after the last one.
    const int32_t k = defitem::ReadTableCount(ar);
    for (int32_t i = 0; i < k; ++i) DeckSkipTable<LegacyDeckRow>(ar);
}

}  // namespace

// ------------------------------------------------------------ construction and copy

DefMetalDecking::DefMetalDecking(CGridDataItemList* owner) : CGridDataItem(owner) {
    // The item id is also the number of the sheet grid, so MarkForUpdate(id) marks grid 30.
    id = 30;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        defitem::SetRecordGrid(*this, kDeckSheetGrid);
        defitem::SetRecordGrid(*this, kDeckSupplierGrid);
        SetColumnTitles(kDeckPropertiesGrid, 0, 33905, 1);
        SetColumnTitles(kDeckFlangeGrid, 0, 33920, 1);
        SetColumnTitles(kDeckWebGrid, 0, 33930, 1);
        SetColumnTitles(kDeckVoidGrid, 0, 33940, 1);
        SetColumnTitles(kDeckSheetGrid, 0, 21895, 1);
        SetColumnTitles(kDeckSupplierGrid, 0, 15202, 1);
    });
    // One new supplier, the selected one: the fresh table's fill row is a
    // new supplier already, so none is built to copy from.
    suppliers.Resize(1);
    // The record's default flag is 'N'; without this line GetActiveSupplierIndex would give -1 for
    // a new item.
    suppliers.At(0).selected = 'Y';
}

DefMetalDecking::DefMetalDecking() : DefMetalDecking(nullptr) {}

DefMetalDecking::DefMetalDecking(const DefMetalDecking& other) : CGridDataItem() {
    suppliers.Create(DeckSupplier(), 0);
    *this = other;
}

DefMetalDecking& DefMetalDecking::operator=(const DefMetalDecking& other) {
    if (this == &other) return *this;
    CGridDataItem::operator=(other);
    suppliers = other.suppliers;
    return *this;
}

CGridDataItem* DefMetalDecking::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

// The grids form a chain: 607 to 610 hang on sheet grid 30, which hangs on supplier grid 625,
// which has no owner (-1). A flange cell thus needs two parents, the sheet as `sub` and the
// supplier from the view.
int DefMetalDecking::GetOwnerGridId(int gridId) {
    if (gridId == kDeckSheetGrid) return kDeckSupplierGrid;
    if (DeckIsSheetPartGrid(gridId)) return kDeckSheetGrid;
    return -1;
}

void DefMetalDecking::MarkForUpdate(int markId) {
    if (markId == kDeckProfileGridsId) {
        // The base method is called by name, since the four grid numbers need no further
        // spreading.
        for (int g = kDeckPropertiesGrid; g <= kDeckVoidGrid; ++g) CGridDataItem::MarkForUpdate(g);
        return;
    }
    CGridDataItem::MarkForUpdate(markId);
}

// The template id of the document, used to find the view of a grid that belongs to this kind of
// document; -1 when the item has no list or the list has no document.
int DefMetalDecking::DocKind() const {
    CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr;
    return doc ? doc->GetTemplateId() : -1;
}

// Takes the unit from the item's list or, for an item without one, from the format in use; 0 when
// there is no format either. Columns count from 1 here, so field f of a grid is column f + 1.
int DefMetalDecking::ColumnUnit(int gridId, int column) const {
    if (itemList) return itemList->GetColumnUnit(gridId, column);
    CUnitFormat* format = CUnitFormatProvider::GetFormatInUse();
    return format ? format->GetColumnUnit(gridId, column) : 0;
}

// ------------------------------------------------------------ cells

bool DefMetalDecking::CellOf(CellValueRef& value, int field, int record, int gridId, int sub, int supplier) {
    // Negative indexes are title cells, which have no value in a record.
    if (field < 0 || record < 0) return false;
    switch (gridId) {
    case kDeckSupplierGrid: {
        DeckSupplier& s = Supplier(record);
        if (field == 0) value = CellValueRef(&s.name);
        else if (field == 1) value = CellValueRef(&s.selected);
        else return false;
        return true;
    }
    // For the sheet grid `sub` is the supplier and the `supplier` argument is not used; for the
    // four profile grids below `sub` is the sheet.
    case kDeckSheetGrid: return DeckSheetCell(Supplier(sub).sheets.At(record), field, value);
    case kDeckPropertiesGrid: return DeckPropertiesCell(Supplier(supplier).profiles.At(sub).properties.At(record), field, value);
    case kDeckFlangeGrid: return DeckFlangeCell(Supplier(supplier).profiles.At(sub).flanges.At(record), field, value);
    case kDeckWebGrid: return DeckWebCell(Supplier(supplier).profiles.At(sub).webs.At(record), field, value);
    case kDeckVoidGrid: return DeckVoidCell(Supplier(supplier).profiles.At(sub).voids.At(record), field, value);
    default: return false;
    }
}

bool DefMetalDecking::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) {
    return CellOf(value, col, row, gridId, sub, DeckSecondLinked(view));
}

int DefMetalDecking::RecordCountOf(int gridId, int sub, int supplier) {
    switch (gridId) {
    case kDeckSupplierGrid: return suppliers.GetExtent(0);
    case kDeckSheetGrid: return Supplier(sub).sheets.GetExtent(0);
    default: break;
    }
    if (!DeckIsSheetPartGrid(gridId)) return 0;
    DeckSupplier& s = Supplier(supplier);
    // A supplier without sheets has no profile to count in, so the profile grids are empty
    // whatever `sub` says.
    if (s.sheets.GetExtent(0) == 0) return 0;
    DeckSheetProfile& p = s.profiles.At(sub);
    switch (gridId) {
    case kDeckPropertiesGrid: return p.properties.GetExtent(0);
    case kDeckFlangeGrid: return p.flanges.GetExtent(0);
    case kDeckWebGrid: return p.webs.GetExtent(0);
    default: return p.voids.GetExtent(0);
    }
}

int DefMetalDecking::GetRecordCount(int gridId, int sub, DocView* view) {
    return RecordCountOf(gridId, sub, DeckSecondLinked(view));
}

int DefMetalDecking::GetCellState(int col, int row, int, int, DocView*) { return col < 0 || row < 0 ? 1 : 0; }

// Checks a value that already stands in its record, so it reads the record rather than a proposed
// value. Two cases also act: the supplier flag switches the selected supplier, and an accepted
// yield stress marks the frame's deck grid. Fields without a rule are accepted.
bool DefMetalDecking::IsValueValid(int field, int record, int gridId, int sub, int supplier) {
    if (field < 0 || record < 0) return false;
    if (gridId == kDeckSupplierGrid) {
        // The flag just edited is resolved here: a 'Y' asks and then clears the other suppliers,
        // anything else is set back to 'Y'. The cell is reported as valid even when the user
        // declines, as SetActiveSupplier has by then put the flag right.
        if (field == 1) SetActiveSupplier(record, true);
        return true;
    }
    if (gridId == kDeckSheetGrid) {
        const DeckSheet& s = Supplier(sub).sheets.At(record);
        switch (field) {
        case 1:
            if (!DeckInRangeF(s.yieldStress, 10.0f, 999.0f)) return false;
            // Marked only after the range test, so a refused yield stress leaves the frame's deck
            // grid alone.
            MarkForUpdate(kDeckFrameDeckGrid);
            return true;
        case 2: return DeckInRangeF(s.youngsModulus, 10001.0f, 999999.0f);
        case 3: return DeckInRangeF(s.peakStrain, 0.00001f, 0.999f);
        case 4: return DeckInRangeF(s.peakStress, 10.0f, 999.0f);
        case 5: return DeckInRangeF(s.designStrainLimit, 10.0f, 100.0f);
        case 6: return DeckFactorOrNotGiven(s.materialFactorFlexure, 1.0f, 5.0f);
        case 7: return DeckFactorOrNotGiven(s.materialFactorShear, 1.0f, 5.0f);
        case 8: return DeckFactorOrNotGiven(s.capacityReductionFactorFlexure, 0.0f, 1.0f);
        case 9: return DeckFactorOrNotGiven(s.capacityReductionFactorShear, 0.0f, 1.0f);
        default: return true;
        }
    }
    if (!DeckIsSheetPartGrid(gridId)) return true;
    DeckSheetProfile& profile = Supplier(supplier).profiles.At(sub);
    if (gridId == kDeckPropertiesGrid) {
        const DeckSheetProperties& p = profile.properties.At(record);
        switch (field) {
        case 1: return DeckInRangeF(p.thickness, 0.1f, 9.9f);
        case 2: return DeckInRangeF(p.width, 100.0f, 9999.9f);
        case 3: return DeckInRangeF(p.height, 10.0f, 999.9f);
        case 4: return p.ribSpaces >= 1 && p.ribSpaces <= 10;
        // The centroid cannot lie above the top of the profile, so its upper limit is the height
        // of the same row.
        case 5: return p.centroidFromBottom >= 0.1f && p.centroidFromBottom <= p.height;
        // The steel area is at least that of a flat sheet of the same width: 1 mm by 1000 mm gives
        // a lower limit of 1000 mm2, as folding only adds to it.
        case 6: return p.area >= p.thickness * p.width && p.area <= 9999.9f;
        case 7: return DeckInRangeF(p.inertia, 10.0f, 10000000.0f);
        case 8: return DeckInRangeF(p.mechanicalResistance, 10.0f, 9999.9f);
        default: return true;
        }
    }
    // Flanges, webs and voids against the sheet's first properties row.
    const DeckSheetProperties& ref = profile.properties.At(0);
    // The width and height limits come from row 0 alone, even where the sheet has several nominal
    // sizes; flanges, webs and voids are shared by all of them.
    const float W = ref.width;
    const float H = ref.height;
    if (gridId == kDeckFlangeGrid) {
        const DeckFlange& f = profile.flanges.At(record);
        switch (field) {
        case 0: return f.width >= 1.0f && f.width <= W;
        case 1: return f.heightFromSoffit >= 0.0f && f.heightFromSoffit <= H;
        case 2: return f.count >= 1 && f.count <= 99;
        default: return true;
        }
    }
    if (gridId == kDeckWebGrid) {
        const DeckWeb& w = profile.webs.At(record);
        switch (field) {
        case 0: return w.heightToBottom >= 0.0f && w.heightToBottom < H;
        // The top of the web must stay within the profile: with H = 50 and a height to the bottom
        // of 10, the web height may be 1 to 40.
        case 1: return w.webHeight >= 1.0f && w.webHeight + w.heightToBottom <= H;
        case 2: return DeckInRangeF(w.thicknessRatio, 0.0f, 9.99f);
        // A web count of 0 is accepted, unlike the flange and void counts, which start at 1.
        case 3: return w.count >= 0 && w.count <= 99;
        default: return true;
        }
    }
    const DeckVoid& d = profile.voids.At(record);
    // The corner values are horizontal steps added up from left to right, and each may be
    // negative. The sum is where the outline ends at the bottom right; in a void wider at its top
    // the top width can exceed it, hence the larger of the two below.
    const float across = d.leftBottomCorner + d.leftTopCorner + d.topWidth + d.rightBottomCorner;
    const float widest = std::max(d.topWidth, across);
    switch (field) {
    case 0: return d.heightToBottom >= 0.0f && d.heightToBottom < H;
    case 1: return d.height >= 1.0f && d.heightToBottom + d.height <= H;
    case 2: return d.leftBottomCorner >= 0.0f && d.leftBottomCorner < W;
    case 3: {
        // The running position is checked, not the step itself: from 20 a step of -15 gives 5 and
        // passes, a step of -25 gives -5 and fails.
        const float v = d.leftBottomCorner + d.leftTopCorner;
        return v >= 0.0f && v < W;
    }
    case 4: {
        const float v = d.leftBottomCorner + d.leftTopCorner + d.topWidth;
        return v >= 0.0f && v <= W;
    }
    case 5: return across >= 0.0f && across <= W;
    case 6: {
        // The most voids that fit side by side: W = 600 and a widest part of 150 allow 4. A width
        // of 0 would divide by zero, so 99 stands in for it.
        const double fits = widest == 0.0f ? 99.0 : static_cast<double>(W) / widest;
        // The quotient is capped before the cast, since converting a double beyond the range of
        // int is undefined.
        const int most = fits > 1000000.0 ? 1000000 : static_cast<int>(fits);
        return d.count >= 1 && d.count <= most;
    }
    case 7:
        // Spacing runs from void to void, so count - 1 spacings plus one full width must fit: 4
        // voids at 150 with a width of 150 take 3 * 150 + 150 = 600. A single void has no
        // neighbour and must have spacing 0.
        if (d.count > 1) return static_cast<float>(d.count - 1) * d.spacing + widest <= W;
        if (d.count == 1) return d.spacing == 0.0f;
        return true;
    default: return true;
    }
}

bool DefMetalDecking::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    return IsValueValid(col, row, gridId, sub, DeckSecondLinked(view));
}

// Passes an edit on to the frame, which matters only where the frame has reinforcement; otherwise
// the change is accepted with nothing more to do. False is returned for title cells only.
bool DefMetalDecking::OnCellValueChanged(int col, int row, int, int gridId, int, DocView*) {
    if (col < 0 || row < 0) return false;
    if (!itemList || !defitem::FrameData().HasReinforcement(*itemList)) return true;
    defitem::FrameDataLink& frame = defitem::FrameData();
    if (gridId == kDeckSheetGrid && col == 1) frame.RefreshMetalDeckProperties(*itemList);
    if (gridId == kDeckPropertiesGrid) {
        // Thickness, height, rib spaces, area, inertia and mechanical resistance. Nominal size,
        // centroid and weight are left out, so editing them refreshes nothing in the frame.
        if (col == 1 || col == 3 || col == 4 || col == 6 || col == 7 || col == 8)
            frame.RefreshMetalDeckProperties(*itemList);
        // The sheet width changes the layout as well as the deck values, so the geometry is
        // flagged after the refresh.
        if (col == 2) {
            frame.RefreshMetalDeckProperties(*itemList);
            frame.SetGeometryChanged(*itemList);
        }
    }
    if (gridId == kDeckVoidGrid) frame.SetGeometryChanged(*itemList);
    return true;
}

// ------------------------------------------------------------ the selected supplier

int DefMetalDecking::GetActiveSupplierIndex() const {
    // The first supplier marked 'Y' wins; -1 when none is marked, which callers must be ready for.
    for (int i = 0; i < suppliers.GetExtent(0); ++i)
        if (suppliers.At(i).selected == 'Y') return i;
    return -1;
}

std::string DefMetalDecking::GetSupplierName(int index) const {
    if (index < 0 || index >= suppliers.GetExtent(0)) return std::string();
    return suppliers.At(index).name.c_str();
}

void DefMetalDecking::GetSupplierNames(std::vector<std::string>& names) const {
    names.clear();
    for (int i = 0; i < suppliers.GetExtent(0); ++i) names.push_back(suppliers.At(i).name.c_str());
}

// Looks for the first supplier of that exact name. False means there is no such name or its first
// bearer is the selected one already, and nothing has been touched.
bool DefMetalDecking::SelectSupplierByName(const std::string& name) {
    const int current = GetActiveSupplierIndex();
    for (int i = 0; i < suppliers.GetExtent(0); ++i) {
        if (name != suppliers.At(i).name.c_str()) continue;
        if (i == current) return false;
        // The flag is set beforehand because SetActiveSupplier with `confirm` reads it as the
        // user's choice; with any other value there it would skip the question and leave the other
        // suppliers marked.
        suppliers.At(i).selected = 'Y';
        SetActiveSupplier(i, true);
        return true;
    }
    return false;
}

// Makes the supplier's flag the only 'Y'. With `confirm` the flag must already hold the edited
// value, and a question comes up if the frame has reinforcement; without it the switch is made
// directly. An index outside the table does nothing.
void DefMetalDecking::SetActiveSupplier(int index, bool confirm) {
    if (index < 0 || index >= suppliers.GetExtent(0)) return;
    DeckSupplier& chosen = suppliers.At(index);
    if (!confirm) chosen.selected = 'Y';
    if (chosen.selected == 'Y') {
        const bool frame = itemList && defitem::FrameData().HasReinforcement(*itemList);
        if (frame && confirm) {
            const int answer =
                plat::Ui().MessageBox(LoadStr(kDeckStrChangeSupplier), plat::MsgYesNoCancel | plat::MsgIconQuestion);
            // No and Cancel are treated alike: the new flag is withdrawn, and the other suppliers'
            // flags and the frame's deck rows have not been touched yet.
            if (answer != plat::IdYes) {
                chosen.selected = 'N';
                return;
            }
        }
        // The frame's deck rows refer to the sheets of the former supplier by index, so they go
        // when the supplier changes.
        if (frame) defitem::FrameData().RemoveAllMetalDeckRows(*itemList);
        for (int i = 0; i < suppliers.GetExtent(0); ++i)
            if (i != index) suppliers.At(i).selected = 'N';
    } else {
        // The selected supplier cannot be unmarked directly; the way to unmark it is to mark
        // another one.
        chosen.selected = 'Y';
    }
    MarkForUpdate(id);
}

// ------------------------------------------------------------ choice lists

std::string DefMetalDecking::GetDeckingChoiceList(int supplier) {
    // One title line and then one line per sheet, cells parted by tabs; the first cell is the
    // sheet index, the value of the choice. The titles are those of fields 0, 1 and 11 of the
    // sheet grid. An unknown supplier gives the title line alone.
    std::string list = " \t" + LoadStr(21895) + "\t" + LoadStr(21896) + "\t" + LoadStr(21906) + "\n";
    if (supplier < 0 || supplier >= suppliers.GetExtent(0)) return list;
    const DeckSupplier& s = suppliers.At(supplier);
    const int unit = ColumnUnit(kDeckSheetGrid, 2);
    for (int i = 0; i < s.sheets.GetExtent(0); ++i) {
        const DeckSheet& sheet = s.sheets.At(i);
        list += FormatC("%d", i) + "\t" + sheet.designation.c_str() + "\t" + DeckFormatted(sheet.yieldStress, unit) +
                "\t" + sheet.description.c_str() + "\n";
    }
    return list;
}

std::string DefMetalDecking::GetSheetPropertiesChoiceList(short sheet, int supplier) {
    std::string list = " ";
    // The titles of fields 0, 1, 2, 3 and 6, counted from the grid's first title 33905; the cells
    // appended below must keep this order. Their units are asked for by column, one higher than
    // the field: the area, field 6, takes column 7.
    for (int title : {33905, 33906, 33907, 33908, 33911}) list += "\t" + LoadStr(title);
    list += "\n";
    const int n = RecordCountOf(kDeckPropertiesGrid, sheet, supplier);
    DeckSheetProfile& profile = Supplier(supplier).profiles.At(sheet);
    for (int i = 0; i < n; ++i) {
        const DeckSheetProperties& p = profile.properties.At(i);
        list += FormatC("%d", i) + "\t" + p.nominalSize.c_str() + "\t" +
                DeckFormatted(p.thickness, ColumnUnit(kDeckPropertiesGrid, 2)) + "\t" +
                DeckFormatted(p.width, ColumnUnit(kDeckPropertiesGrid, 3)) + "\t" +
                DeckFormatted(p.height, ColumnUnit(kDeckPropertiesGrid, 4)) + "\t" +
                DeckFormatted(p.area, ColumnUnit(kDeckPropertiesGrid, 7)) + "\n";
    }
    return list;
}

std::string DefMetalDecking::GetNominalSizeChoiceList(short sheet, int supplier, bool withNone) {
    std::string list = " \t" + LoadStr(33905) + "\t" + LoadStr(33906) + "\t" + LoadStr(33907) + "\n";
    // A choice of -1 with blank cells stands for no nominal size.
    if (withNone) list += "-1\t \t \t \n";
    const int unit = UnitConverter::GetQuantityUnit(4);
    // Feet-inch and inch values carry their own marks.
    const std::string label = unit == 691 || unit == 692 || unit <= 0 ? std::string() : LoadStr(unit);
    // Converts through text, from mm to the unit in use. Where no unit is set the number stays in
    // mm and, as the label is then empty, is shown without a unit.
    auto length = [unit](float mm) {
        std::string text = FormatC("%f", mm);
        std::string shown;
        if (unit > 0 && UnitConverter::ConvertText(kDeckUnitMm, text, unit, shown)) return shown;
        return text;
    };
    const int n = RecordCountOf(kDeckPropertiesGrid, sheet, supplier);
    DeckSheetProfile& profile = Supplier(supplier).profiles.At(sheet);
    for (int i = 0; i < n; ++i) {
        const DeckSheetProperties& p = profile.properties.At(i);
        list += FormatC("%d", i) + "\t" + p.nominalSize.c_str() + "\t" + length(p.thickness) + label + "\t" +
                length(p.width) + label + "\n";
    }
    return list;
}

// ------------------------------------------------------------ rows

void DefMetalDecking::AddSupplier(int position) {
    // A position outside the table means at the end: with 3 suppliers, -1 and 7 both become 3.
    if (position < 0 || position > suppliers.GetExtent(0)) position = suppliers.GetExtent(0);
    suppliers.InsertSlices(0, position, 1);
    MarkForUpdate(kDeckSupplierGrid);
    MarkForUpdate(kDeckSheetGrid);
    MarkForUpdate(kDeckProfileGridsId);
}

void DefMetalDecking::AddSheet(int position, int gridId, int supplier) {
    if (gridId != kDeckSheetGrid || supplier < 0 || supplier >= suppliers.GetExtent(0)) return;
    DeckSupplier& s = suppliers.At(supplier);
    const int n = s.sheets.GetExtent(0);
    if (position < 0 || position > n) position = n;
    s.sheets.InsertSlices(0, position, 1);
    // Sheets and profiles are parallel, so both get a row at the same position; inserting in one
    // only would hand every later sheet its neighbour's profile.
    s.profiles.InsertSlices(0, position, 1);
    // The frame's references point into the selected supplier's sheets only, so inserting under
    // another supplier leaves them as they are. The call comes after the limit on `position`, so
    // the frame hears of the real row.
    if (itemList && IsActive(supplier)) defitem::FrameData().OnDeckSheetInserted(*itemList, position);
    if (DocView* view = DocWindow().FindView(gridId, DocKind(), -1))
        view->SetCurrentCell(GetHeaderRowCount(gridId) + position, GetHeaderColCount(gridId));
    MarkForUpdate(kDeckSheetGrid);
}

void DefMetalDecking::AddProfileRow(int position, int gridId, int supplier, int sheet) {
    if (supplier >= 0 && supplier < suppliers.GetExtent(0) && sheet >= 0 &&
        sheet < suppliers.At(supplier).profiles.GetExtent(0)) {
        DeckSheetProfile& p = suppliers.At(supplier).profiles.At(sheet);
        // The position is captured by reference: the limited value must reach the frame call
        // below, not only the table.
        auto insert = [&position](auto& table) {
            const int n = table.GetExtent(0);
            if (position < 0 || position > n) position = n;
            table.InsertSlices(0, position, 1);
        };
        switch (gridId) {
        case kDeckPropertiesGrid:
            insert(p.properties);
            // Among the four tables only the properties rows are referred to by the frame, so
            // flanges, webs and voids are inserted without a call.
            if (itemList && IsActive(supplier))
                defitem::FrameData().OnDeckPropertiesRowInserted(*itemList, position, sheet);
            break;
        case kDeckFlangeGrid: insert(p.flanges); break;
        case kDeckWebGrid: insert(p.webs); break;
        case kDeckVoidGrid: insert(p.voids); break;
        default: break;
        }
    }
    MarkForUpdate(gridId);
}

void DefMetalDecking::DeleteSuppliers(int first, int count) {
    // The range must lie wholly inside the table, otherwise nothing is removed; the grids are
    // marked in either case.
    if (first >= 0 && count > 0 && first + count <= suppliers.GetExtent(0)) {
        suppliers.RemoveSlices(0, first, count);
        if (itemList) itemList->HighlightRecordRange(kDeckSupplierGrid, first, first + count - 1, kDeckWhite);
    }
    MarkForUpdate(kDeckSupplierGrid);
    MarkForUpdate(kDeckSheetGrid);
    MarkForUpdate(kDeckProfileGridsId);
}

void DefMetalDecking::DeleteSheets(int first, int count, int gridId, int supplier) {
    if (gridId != kDeckSheetGrid) return;
    DocView* view = DocWindow().FindView(gridId, DocKind(), -1);
    if (supplier >= 0 && supplier < suppliers.GetExtent(0)) {
        DeckSupplier& s = suppliers.At(supplier);
        const bool follow = itemList && IsActive(supplier);
        // A range holding a sheet the frame uses is refused as a whole, not trimmed to its unused
        // sheets. The question is put only for the selected supplier, and before anything is
        // removed.
        if (first >= 0 && count > 0 && first + count <= s.sheets.GetExtent(0) &&
            !(follow && defitem::FrameData().IsDeckSheetUsed(*itemList, first, count))) {
            s.sheets.RemoveSlices(0, first, count);
            s.profiles.RemoveSlices(0, first, count);
            if (follow) defitem::FrameData().OnDeckSheetsRemoved(*itemList, first, count);
            if (itemList) itemList->HighlightRecordRange(kDeckSheetGrid, first, first + count - 1, kDeckWhite);
        }
        int row = 0, col = 0;
        const int last = s.sheets.GetExtent(0) - 1;
        // If the cursor stood on a record that is gone, it moves to the last one left: with 5
        // sheets and the last two deleted, record 4 becomes record 2. An emptied table has no
        // record to move to, so the cursor stays.
        if (view && view->GetCurrentCell(row, col) && row - GetHeaderRowCount(gridId) > last && last >= 0)
            view->SetCurrentCell(GetHeaderRowCount(gridId) + last, col);
    }
    MarkForUpdate(kDeckSheetGrid);
    MarkForUpdate(kDeckProfileGridsId);
}

void DefMetalDecking::DeleteProfileRows(int first, int count, int gridId, int supplier, int sheet) {
    if (!DeckIsSheetPartGrid(gridId) || supplier < 0 || supplier >= suppliers.GetExtent(0) || sheet < 0 ||
        sheet >= suppliers.At(supplier).profiles.GetExtent(0))
        return;
    DeckSheetProfile& p = suppliers.At(supplier).profiles.At(sheet);
    const bool follow = itemList && IsActive(supplier);
    auto remove = [&](auto& table) {
        // The white highlight is set only when the table did remove the rows.
        if (table.RemoveSlices(0, first, count) && itemList)
            itemList->HighlightRecordRange(gridId, first, first + count - 1, kDeckWhite);
    };
    switch (gridId) {
    case kDeckPropertiesGrid:
        if (follow && defitem::FrameData().IsDeckPropertiesRowUsed(*itemList, first, count, sheet)) return;
        // The properties case checks the range itself, because the frame is told of the removal
        // afterwards without looking at the table's answer; a refused range must not shift its
        // references.
        if (first < 0 || count <= 0 || first + count > p.properties.GetExtent(0)) return;
        remove(p.properties);
        if (follow) defitem::FrameData().OnDeckPropertiesRowsRemoved(*itemList, first, count, sheet);
        break;
    case kDeckFlangeGrid: remove(p.flanges); break;
    case kDeckWebGrid: remove(p.webs); break;
    default: remove(p.voids); break;
    }
    MarkForUpdate(gridId);
}

// Rebuilds area and centroid of a sheet from its flanges and webs, with the thickness of the given
// properties row, and compares them with the values typed there. Gives 1 when both agree or are 0
// (not filled in), else 0. Voids play no part.
int DefMetalDecking::IsSheetProfileConsistent(int supplier, int sheet, int propertiesRow) {
    const int nF = RecordCountOf(kDeckFlangeGrid, sheet, supplier);
    const int nW = RecordCountOf(kDeckWebGrid, sheet, supplier);
    DeckSheetProfile& profile = Supplier(supplier).profiles.At(sheet);
    const DeckSheetProperties& P = profile.properties.At(propertiesRow);
    const float t = P.thickness;
    float A = 0.0f, M = 0.0f;
    for (int i = 0; i < nF; ++i) {
        const DeckFlange& f = profile.flanges.At(i);
        const float a = f.width * t * static_cast<float>(f.count);
        A += a;
        // The height is that of the flange's upper face, so its middle lies half a thickness
        // below; 0 means a flange on the soffit, whose middle lies half a thickness above. With t
        // = 1, heights 51 and 0 give 50.5 and 0.5.
        const float z = f.heightFromSoffit != 0.0f ? f.heightFromSoffit - t / 2.0f : t / 2.0f;
        M += a * z;
    }
    for (int j = 0; j < nW; ++j) {
        const DeckWeb& w = profile.webs.At(j);
        // The thickness ratio scales the sheet thickness for the web: 4 webs of height 50 with t =
        // 1 and ratio 1 add 200 mm2, acting at mid-height above their lower end.
        const float a = static_cast<float>(w.count) * w.webHeight * t * w.thicknessRatio;
        A += a;
        M += a * (w.webHeight * 0.5f + w.heightToBottom);
    }
    // First moment over area gives the centroid. Two flanges of 300 mm2 at 0.5 and 50.5 and webs
    // of 200 mm2 at 25.5 give A = 800, M = 20400 and Z = 25.5.
    const float Z = A != 0.0f ? M / A : 0.0f;
    // The area must agree within 0.1 % of the typed one, the centroid within 5 %: a computed 800
    // fails against 801 (0.00125) and passes against 800.5 (0.0006).
    if (P.area != 0.0f && CMyUtil::Abs(1.0f - A / P.area) > 0.001f) return 0;
    if (P.centroidFromBottom != 0.0f && CMyUtil::Abs(1.0f - Z / P.centroidFromBottom) > 0.05f) return 0;
    return 1;
}

// ------------------------------------------------------------ file

void DefMetalDecking::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        for (float f : reservedFloats) ar << f;
        for (int16_t s : reservedShorts) ar << s;
        // The tables' Load works in both directions, following the archive's mode, so it also
        // writes here.
        suppliers.Load(ar);
        return;
    }
    // The reserved block is 8 floats and 8 shorts, 32 + 16 = 48 bytes. It stands first in all the
    // layouts, so it is read before the version decides about the rest.
    ar.RequireBytes(48);
    for (float& f : reservedFloats) ar >> f;
    for (int16_t& s : reservedShorts) ar >> s;
    const int version = defitem::FileVersionOf(*this);
    if (!defitem::FileAtMost(version, kDeckVersionAllSuppliers)) {
        suppliers.Load(ar);
        return;
    }
    if (version > kDeckVersionLegacyDecking) {
        // One supplier: its sheets and profiles, without name or flag.
        const int have = suppliers.GetExtent(0);
        // Exactly one supplier has to be there to take the tables; its name and flag stay as they
        // are, since this layout has neither.
        if (have > 1) suppliers.RemoveSlices(0, 1, have - 1);
        if (have < 1) suppliers.InsertSlices(0, 0, 1);
        DeckSupplier& only = suppliers.At(0);
        only.sheets.Load(ar);
        only.profiles.Load(ar);
        return;
    }
    // The oldest tables are only read past; the supplier table keeps what it held before.
    DeckSkipLegacyTables(ar);
}

bool DefMetalDecking::operator==(const DefMetalDecking& o) const {
    if (!defitem::SameTable(suppliers, o.suppliers)) return false;
    for (int i = 0; i < 8; ++i)
        if (reservedFloats[i] != o.reservedFloats[i] || reservedShorts[i] != o.reservedShorts[i]) return false;
    return true;
}

// ------------------------------------------------------------ records

void DeckSheet::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        // The order is the file format and must match the reading below. The shortest record is
        // nine floats, one char and one byte for each of two strings, 36 + 1 + 2 = 39, the
        // record's kArchiveMinBytes; a new field changes both.
        ar << designation << yieldStress << youngsModulus << peakStrain << designStrainLimit << peakStress
           << materialFactorFlexure << materialFactorShear << capacityReductionFactorFlexure
           << capacityReductionFactorShear << flexuralRebarForShear << description;
        return;
    }
    ar >> designation >> yieldStress >> youngsModulus >> peakStrain >> designStrainLimit >> peakStress >>
        materialFactorFlexure >> materialFactorShear >> capacityReductionFactorFlexure >>
        capacityReductionFactorShear >> flexuralRebarForShear >> description;
}

void DeckSheetProperties::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        // Eight floats, one short and a string of at least one byte make the minimum of 35. The
        // rib spaces are a 16-bit value in the file, so their type is part of the format.
        ar << nominalSize << thickness << width << ribSpaces << height << centroidFromBottom << area << inertia
           << mechanicalResistance << weight;
        return;
    }
    ar >> nominalSize >> thickness >> width >> ribSpaces >> height >> centroidFromBottom >> area >> inertia >>
        mechanicalResistance >> weight;
}

void DeckFlange::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << width << heightFromSoffit << count << description;
        return;
    }
    ar >> width >> heightFromSoffit >> count >> description;
}

void DeckWeb::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << webHeight << heightToBottom << thicknessRatio << count << description;
        return;
    }
    ar >> webHeight >> heightToBottom >> thicknessRatio >> count >> description;
}

void DeckVoid::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        // Seven floats, a short and a string: 28 + 2 + 1 = 31 bytes at least. The count stands
        // between the floats, before the spacing.
        ar << heightToBottom << height << leftBottomCorner << leftTopCorner << topWidth << rightBottomCorner << count
           << spacing << description;
        return;
    }
    ar >> heightToBottom >> height >> leftBottomCorner >> leftTopCorner >> topWidth >> rightBottomCorner >> count >>
        spacing >> description;
}

// Each table is shaped without rows, its fill row the record as made (which
// a fresh table holds already, so none is built to copy from).
DeckSheetProfile::DeckSheetProfile() {
    properties.Resize(0);
    flanges.Resize(0);
    webs.Resize(0);
    voids.Resize(0);
}

void DeckSheetProfile::Serialize(Archive& ar) {
    // Each table takes at least 12 bytes even when empty, hence the profile's minimum of 48. The
    // tables carry no tag, so their order alone tells them apart.
    properties.Load(ar);
    flanges.Load(ar);
    webs.Load(ar);
    voids.Load(ar);
}

bool DeckSheetProfile::operator==(const DeckSheetProfile& o) const {
    return defitem::SameTable(properties, o.properties) && defitem::SameTable(flanges, o.flanges) &&
           defitem::SameTable(webs, o.webs) && defitem::SameTable(voids, o.voids);
}

DeckSupplier::DeckSupplier() {
    // Both tables start empty together, which keeps them parallel from the first sheet on.
    sheets.Resize(0);
    profiles.Resize(0);
}

void DeckSupplier::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << name << selected;
    } else {
        ar >> name >> selected;
    }
    // All sheets come first and then all profiles, matched by index alone; with the name and flag
    // two empty tables make the minimum of 26 bytes.
    sheets.Load(ar);
    profiles.Load(ar);
}

bool DeckSupplier::operator==(const DeckSupplier& o) const {
    return name == o.name && selected == o.selected && defitem::SameTable(sheets, o.sheets) &&
           defitem::SameTable(profiles, o.profiles);
}

void LegacyDeckEntry::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << text1 << value1 << value2 << value3 << value4 << value5 << text2;
        return;
    }
    ar >> text1 >> value1 >> value2 >> value3 >> value4 >> value5 >> text2;
}

void LegacyDeckRow::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << text;
        for (float v : values) ar << v;
        return;
    }
    ar >> text;
    // All 14 values are read although none is used, so that the next row starts at the right
    // place.
    for (float& v : values) ar >> v;
}
