/*
 * Keeps the default reinforcement choices as indexes and ties them to drop-down lists built from
 * the bar and mesh items, which are looked up in the item list on each use. An edited cell arrives
 * in OnCellValueChanged, which rebuilds the lists that hang on it, while Update rebuilds all of
 * them and notes the pass it ran in. The size limits offer the sizes of the flexural bar or mesh
 * type, so that type is cut to its table before its sizes are listed or counted.
 */
#include "defaults/items/DefMatReinforcement.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/TableList.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace {

constexpr int kChoicesGrid = 25;
constexpr int kLimitsGrid = 142;
constexpr const char* kChoicesTypeWidths = "0,70,70,0,70,70";
constexpr const char* kChoicesSizeWidths = "0,70,40,70";
constexpr int kStrBarSizesInLimits = 79322, kStrMeshSizesInLimits = 79323;

// Clamps an index to a count: count - 1 when it is count or more.
void ChoicesClamp(short& index, int count) {
    // Only the upper end is cut: with a count of 4, index 7 becomes 3. With a count of 0, index 0
    // becomes -1, and an index that is already negative stays as it is.
    if (index >= count) index = static_cast<short>(count - 1);
}

// The limits row of a grid-142 record (1 slab top, 2 slab bottom, 3 beam
// top, 4 beam bottom); 0 for a heading or another record.
int ChoicesLimitRow(int record) {
    switch (record) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 0;
    }
}

}  // namespace

DefMatReinforcement::DefMatReinforcement(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = 25;
    // Every item of the kind heads its grids alike.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kChoicesGrid, 2, 1);
        SetRowTitles(kChoicesGrid, 0, 21811, GetHeaderRowCount(kChoicesGrid));
        SetRowTitles(kLimitsGrid, 0, 21819, GetHeaderRowCount(kLimitsGrid));
        SetColumnTitles(kChoicesGrid, 0, 21817, GetHeaderColCount(kChoicesGrid));
        SetColumnTitles(kLimitsGrid, 0, 21825, GetHeaderColCount(kLimitsGrid));
        for (int record : {1, 2, 4, 5})
            SetChoiceListById(kLimitsGrid, GetHeaderRowCount(kLimitsGrid) + record, GetHeaderColCount(kLimitsGrid),
                              21831, false);
    });
    // Each item owns its tables, so they are made outside the shared set-up. The cells use rows 1
    // to 6 of usage and rows 1 to 4 of sizeLimits; row 0 and column 0 stay idle.
    usage.Create(0, 7, 3);
    topType.Create(0, 2);
    bottomType.Create(0, 2);
    sizeLimits.Create(0, 5, 6);
}

DefMatReinforcement::DefMatReinforcement() : DefMatReinforcement(nullptr) {}

CGridDataItem* DefMatReinforcement::Clone(CGridDataItemList* owner) const { return defitem::CloneItem(*this, owner); }

// Top and bottom types lie in two tables, each with slabs at 0 and beams at 1, so record 5 is
// entry 1 of bottomType. Null marks a heading or an unknown record, and callers that take a record
// from outside must test for it.
short* DefMatReinforcement::RecordType(int record) {
    switch (record) {
    case 1: return &topType.At(0);
    case 2: return &bottomType.At(0);
    case 4: return &topType.At(1);
    case 5: return &bottomType.At(1);
    default: return nullptr;
    }
}

short* DefMatReinforcement::RecordLimit(int record, int k) {
    const int r = ChoicesLimitRow(record);
    // Record 4 with k = 2 gives row 3, column 2, the smallest size for beam tops. A k outside 1 to
    // 3 gets null, though the table has more columns.
    if (r == 0 || k < 1 || k > 3) return nullptr;
    return &sizeLimits.At(r, k);
}

bool DefMatReinforcement::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    if (gridId == kChoicesGrid) {
        if (col < 0 || col > 1 || row < 0 || row > 5) return false;
        // Grid rows count from 0 and usages from 1, hence the + 1: row 2, column 1 is the size of
        // usage 3, the first shear option.
        value = CellValueRef(col == 0 ? &UsageType(row + 1) : &UsageSize(row + 1));
        return true;
    }
    if (gridId != kLimitsGrid || col < 0 || col > 3) return false;
    // Column 0 holds the type and columns 1 to 3 the limits, so the column doubles as k. Heading
    // rows 0 and 3 come back null from both helpers and are refused below.
    short* cell = col == 0 ? RecordType(row) : RecordLimit(row, col);
    if (!cell) return false;
    value = CellValueRef(cell);
    return true;
}

int DefMatReinforcement::GetRecordCount(int gridId, int, DocView*) {
    return gridId == kChoicesGrid || gridId == kLimitsGrid ? 6 : 0;
}

int DefMatReinforcement::GetCellState(int col, int row, int gridId, int, DocView*) {
    if (col < 0 || row < 0) return 3;
    // The size cells of the flexural bar and mesh get state 2, one of the two states for which
    // GetDisabledReason returns a text.
    if (gridId == kChoicesGrid && col == 1 && row <= 1) return 2;
    return 0;
}

std::string DefMatReinforcement::GetDisabledReason(int col, int row, int gridId, int sub) {
    // The flexural bar and mesh take their sizes from the limits grid: its
    // size lists are those of the type chosen here.
    const int state = GetCellState(col, row, gridId, sub, nullptr);
    if (state != 1 && state != 2) return std::string();
    return LoadStr(row == 0 ? kStrBarSizesInLimits : kStrMeshSizesInLimits);
}

bool DefMatReinforcement::OnCellValueChanged(int col, int row, int, int gridId, int, DocView*) {
    if (gridId == kChoicesGrid) {
        if (row < 0 || row > 5) return false;
        if (row == 0 && col == 0) {
            // The limits of type 0 list the sizes of the flexural bar type, so a new type here
            // changes their lists and may cut their indexes too.
            RefreshFlexuralBarLists();
            RefreshBarRangeSizeLists();
        } else if (row == 1 && col == 0) {
            RefreshFlexuralMeshLists();
            RefreshMeshRangeSizeLists();
        } else if (row >= 2) {
            // A change in either column rebuilds both lists of the row, since the size list
            // follows the type.
            RefreshShearOptionLists(row);
        }
        return true;
    }
    if (gridId == kLimitsGrid) {
        if (!RecordType(row)) return false;
        // Only the type decides which sizes are offered; a changed limit needs no new list.
        if (col == 0) RefreshRecordSizeLists(row);
        return true;
    }
    return false;
}

void DefMatReinforcement::Serialize(Archive& ar) {
    // The order of these calls is the record layout and no version test guards it, so moving one
    // would shift all that is read after it.
    spare.Serialize(ar);
    usage.Load(ar);
    topType.Load(ar);
    bottomType.Load(ar);
    sizeLimits.Load(ar);
}

void DefMatReinforcement::Update() {
    RefreshFlexuralBarLists();
    RefreshFlexuralMeshLists();
    RefreshAllShearOptionLists();
    RefreshSlabTopSizeLists();
    RefreshSlabBottomSizeLists();
    RefreshBeamTopSizeLists();
    RefreshBeamBottomSizeLists();
    // Noted last, once all lists are made. Without an item list it is 0, which ListsMadeInThisPass
    // takes as no pass.
    listsPass_ = itemList ? itemList->GetUpdatePass() : 0;
}

bool DefMatReinforcement::ListsMadeInThisPass() const {
    // Every pass has a number of its own; outside a pass there is none.
    const unsigned long long now = itemList ? itemList->GetUpdatePass() : 0;
    // The test for 0 matters: outside a pass both numbers can be 0, and comparing them alone would
    // report fresh lists.
    return now != 0 && now == listsPass_;
}

bool DefMatReinforcement::operator==(const DefMatReinforcement& o) const {
    // listsPass_ is left out because it tells when lists were built, not what the user chose.
    return defitem::SameTable(usage, o.usage) && defitem::SameTable(topType, o.topType) &&
           defitem::SameTable(bottomType, o.bottomType) && defitem::SameTable(sizeLimits, o.sizeLimits) &&
           spare == o.spare;
}

// ------------------------------------------------------------ tables of the bar and mesh items

DefReinBar* DefMatReinforcement::Bars() const {
    // The cast yields null both for a missing item and for one of another class, so callers need a
    // single test.
    return itemList ? dynamic_cast<DefReinBar*>(itemList->GetItem(27, 0)) : nullptr;
}

DefMesh* DefMatReinforcement::Meshes() const {
    return itemList ? dynamic_cast<DefMesh*>(itemList->GetItem(28, 0)) : nullptr;
}

int DefMatReinforcement::BarTypeCount() const {
    DefReinBar* bars = Bars();
    return bars ? bars->GetRecordCount(27, 0, nullptr) : 0;
}

int DefMatReinforcement::MeshTypeCount() const {
    DefMesh* meshes = Meshes();
    return meshes ? meshes->GetRecordCount(28, 0, nullptr) : 0;
}

int DefMatReinforcement::BarSizeCount(int type) const {
    DefReinBar* bars = Bars();
    // A type of -1, left by an empty type table, counts as having no sizes, so the size index
    // clamped with it ends at -1 as well.
    return bars && type >= 0 ? bars->GetRecordCount(141, type, nullptr) : 0;
}

int DefMatReinforcement::MeshSizeCount(int type) const {
    DefMesh* meshes = Meshes();
    return meshes && type >= 0 ? meshes->GetRecordCount(127, type, nullptr) : 0;
}

void DefMatReinforcement::SetTypeList(int gridId, int record, int field, const std::string& list) {
    // Records and fields count from the first cell after the headings, while the choice list wants
    // grid positions, so the heading counts are added.
    SetChoiceList(gridId, GetHeaderRowCount(gridId) + record, GetHeaderColCount(gridId) + field, list, false, 3, 1, 0,
                  0, 1, kChoicesTypeWidths);
}

void DefMatReinforcement::SetSizeList(int gridId, int record, int field, const std::string& list) {
    SetChoiceList(gridId, GetHeaderRowCount(gridId) + record, GetHeaderColCount(gridId) + field, list, false, 1, 1, 0,
                  0, 1, kChoicesSizeWidths);
}

// ------------------------------------------------------------ the lists

void DefMatReinforcement::RefreshFlexuralBarLists() {
    DefReinBar* bars = Bars();
    const int n = BarTypeCount();
    SetTypeList(kChoicesGrid, 0, 0, bars ? bars->GetBarTypeChoiceList() : std::string());
    // The type must be cut before its sizes are fetched: with 3 bar types a stored 5 becomes 2,
    // and the sizes of type 2 are listed. Without a bar item the count is 0 and the type drops to
    // -1.
    ChoicesClamp(UsageType(1), n);
    const short t = UsageType(1);
    SetSizeList(kChoicesGrid, 0, 1, bars ? bars->GetBarSizeChoiceList(t, false) : std::string());
    ChoicesClamp(UsageSize(1), BarSizeCount(t));
    MarkForUpdate(kChoicesGrid);
}

void DefMatReinforcement::RefreshFlexuralMeshLists() {
    DefMesh* meshes = Meshes();
    const int n = MeshTypeCount();
    SetTypeList(kChoicesGrid, 1, 0, meshes ? meshes->GetMeshTypeChoiceList(false) : std::string());
    ChoicesClamp(UsageType(2), n);
    const short t = UsageType(2);
    SetSizeList(kChoicesGrid, 1, 1, meshes ? meshes->GetMeshSizeChoiceList(t, false) : std::string());
    ChoicesClamp(UsageSize(2), MeshSizeCount(t));
    MarkForUpdate(kChoicesGrid);
}

void DefMatReinforcement::RefreshShearOptionLists(int record) {
    DefReinBar* bars = Bars();
    SetShearOptionLists(record, bars ? bars->GetBarTypeChoiceList() : std::string());
}

void DefMatReinforcement::SetShearOptionLists(int record, const std::string& types) {
    // Usage record + 1 is read below, so this check keeps rows 0 and 1, the flexural bar and mesh,
    // out of the shear lists. The stored indexes are not cut here; ClampShearOptions does that.
    if (record < 2 || record > 5) return;
    DefReinBar* bars = Bars();
    SetTypeList(kChoicesGrid, record, 0, types);
    const short t = UsageType(record + 1);
    SetSizeList(kChoicesGrid, record, 1, bars ? bars->GetBarOrMeshSizeChoiceList(t) : std::string());
    MarkForUpdate(kChoicesGrid);
}

void DefMatReinforcement::RefreshAllShearOptionLists() {
    // The four options offer the same types: the list is made once, and so
    // is the size list of each type they use.
    DefReinBar* bars = Bars();
    const std::string types = bars ? bars->GetBarTypeChoiceList() : std::string();
    // Pairs a type with its size list. With types 3, 3, 5, 3 only two lists are built; a linear
    // search is enough for four options.
    std::vector<std::pair<short, std::string>> sizes;
    for (int record = 2; record <= 5; ++record) {
        SetTypeList(kChoicesGrid, record, 0, types);
        const short t = UsageType(record + 1);
        auto it = std::find_if(sizes.begin(), sizes.end(), [t](const auto& made) { return made.first == t; });
        if (it == sizes.end())
            it = sizes.insert(sizes.end(), {t, bars ? bars->GetBarOrMeshSizeChoiceList(t) : std::string()});
        SetSizeList(kChoicesGrid, record, 1, it->second);
        MarkForUpdate(kChoicesGrid);
    }
}

std::string DefMatReinforcement::GetFlexuralBarSizeChoiceList() {
    // Asking for the list can change the stored type, as the cut is written back through the
    // reference.
    ChoicesClamp(UsageType(1), BarTypeCount());
    DefReinBar* bars = Bars();
    return bars ? bars->GetBarSizeChoiceList(UsageType(1), false) : std::string();
}

std::string DefMatReinforcement::GetFlexuralMeshSizeChoiceList() {
    ChoicesClamp(UsageType(2), MeshTypeCount());
    DefMesh* meshes = Meshes();
    return meshes ? meshes->GetMeshSizeChoiceList(UsageType(2), false) : std::string();
}

void DefMatReinforcement::RangeSizeChoices(short type, std::string& list, int& count) {
    list.clear();
    count = 0;
    if (type == 0) {
        // The list is fetched before the count because fetching it cuts the flexural type, and the
        // count must be for the cut type. A type other than 0 or 1 leaves an empty list and a
        // count of 0.
        list = GetFlexuralBarSizeChoiceList();
        count = BarSizeCount(UsageType(1));
    } else if (type == 1) {
        list = GetFlexuralMeshSizeChoiceList();
        count = MeshSizeCount(UsageType(2));
    }
}

void DefMatReinforcement::SetRangeSizeList(int record, int field, const std::string& list, int count) {
    short* limit = RecordLimit(record, field);
    if (!limit) return;
    SetSizeList(kLimitsGrid, record, field, list);
    // Limits past the end go to the last size: with 6 sizes a limit of 9 becomes 5. With no sizes
    // it becomes -1.
    ChoicesClamp(*limit, count);
    MarkForUpdate(kLimitsGrid);
}

void DefMatReinforcement::RefreshRangeSizeList(int record, int field) {
    short* type = RecordType(record);
    if (!type || !RecordLimit(record, field)) return;
    std::string list;
    int count = 0;
    RangeSizeChoices(*type, list, count);
    SetRangeSizeList(record, field, list, count);
}

void DefMatReinforcement::RefreshRecordSizeLists(int record) {
    // The three limits of a record offer the sizes of its one type.
    short* type = RecordType(record);
    if (!type) return;
    std::string list;
    int count = 0;
    RangeSizeChoices(*type, list, count);
    for (int field = 1; field <= 3; ++field) SetRangeSizeList(record, field, list, count);
}

void DefMatReinforcement::RefreshRangeSizeListsOfType(int type) {
    // These are the records that have a type, so RecordType cannot return null here; adding a
    // heading record would break the dereference.
    for (int record : {1, 2, 4, 5})
        if (*RecordType(record) == type) RefreshRecordSizeLists(record);
}

// ------------------------------------------------------------ clamps

void DefMatReinforcement::ClampFlexuralBar() {
    const int nb = BarTypeCount();
    // With no bar types left the stored indexes are kept as they are, unlike in
    // RefreshFlexuralBarLists, which sets them to -1.
    if (nb < 1) return;
    ChoicesClamp(UsageType(1), nb);
    ChoicesClamp(UsageSize(1), BarSizeCount(UsageType(1)));
    MarkForUpdate(kChoicesGrid);
}

void DefMatReinforcement::ClampFlexuralMesh() {
    const int nm = MeshTypeCount();
    if (nm < 1) return;
    ChoicesClamp(UsageType(2), nm);
    ChoicesClamp(UsageSize(2), MeshSizeCount(UsageType(2)));
    MarkForUpdate(kChoicesGrid);
}

void DefMatReinforcement::ClampShearOptions() {
    const int nb = BarTypeCount(), nm = MeshTypeCount();
    for (int u = 3; u <= 6; ++u) {
        // Shear types run through bars first, then meshes. With 3 bar and 2 mesh types, a stored 7
        // becomes 4, which is mesh type 4 - 3 = 1, and the size is cut to that mesh's sizes.
        ChoicesClamp(UsageType(u), nb + nm);
        const short t = UsageType(u);
        ChoicesClamp(UsageSize(u), t < nb ? BarSizeCount(t) : MeshSizeCount(t - nb));
    }
    MarkForUpdate(kChoicesGrid);
}

void DefMatReinforcement::ClampRangeSizesOfType(int type) {
    for (int record : {1, 2, 4, 5}) {
        if (*RecordType(record) != type) continue;
        for (int k = 1; k <= 3; ++k) {
            int count = 0;
            if (type == 0) {
                // The flexural type is cut first, since its size count bounds the limits.
                // Repeating this for each k changes nothing after the first time.
                ChoicesClamp(UsageType(1), BarTypeCount());
                count = BarSizeCount(UsageType(1));
            } else {
                ChoicesClamp(UsageType(2), MeshTypeCount());
                count = MeshSizeCount(UsageType(2));
            }
            // The fixed records and k from 1 to 3 keep RecordLimit from returning null. Only
            // indexes are cut here; the drop-down lists stay as they were.
            ChoicesClamp(*RecordLimit(record, k), count);
            MarkForUpdate(kLimitsGrid);
        }
    }
}
