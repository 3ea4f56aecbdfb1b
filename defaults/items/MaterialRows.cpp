// Adding and deleting rows of the material catalogues: the types and sizes
// of bars, meshes and FRP, and the anchorages and ducts of the bonded and
// unbonded tendon systems. The tables that follow a main table row for row
// (a size table per type, a duct table and four anchorage-end rows per
// anchorage) grow and shrink with it; inside a frame its reinforcement and
// tendons keep referring to the same rows through the frame link, and a
// deletion of rows the frame uses is refused as a whole.
#include <cmath>

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "defaults/items/FrameDataLink.h"
#include "defaults/items/StrandArrangement.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"

namespace {

constexpr uint32_t kRowsWhite = 0x00FFFFFF;

int RowsDocKind(CGridDataItemList* list) {
    CDruxDoc* doc = list ? list->GetDocument() : nullptr;
    return doc ? doc->GetTemplateId() : -1;
}

// The open view of a grid in the item's document; null when none.
DocView* RowsOpenView(CGridDataItem& item, int gridId) {
    const int kind = RowsDocKind(item.GetItemList());
    return kind < 0 ? nullptr : DocWindow().FindView(gridId, kind, -1);
}

void RowsSelect(CGridDataItem& item, int gridId, int record) {
    if (DocView* view = RowsOpenView(item, gridId))
        view->SetCurrentCell(item.GetHeaderRowCount(gridId) + record, item.GetHeaderColCount(gridId));
}

// After a deletion: a current row beyond the last one moves to the last.
void RowsKeepSelectionInside(CGridDataItem& item, int gridId, int rows) {
    DocView* view = RowsOpenView(item, gridId);
    int row = 0, col = 0;
    if (!view || !view->GetCurrentCell(row, col) || rows <= 0) return;
    if (row - item.GetHeaderRowCount(gridId) > rows - 1)
        view->SetCurrentCell(item.GetHeaderRowCount(gridId) + rows - 1, col);
}

// The type and size operations shared by the three catalogues.
template <typename Tables>
struct CatalogueRows {
    CGridDataItem& item;
    Tables& tables;
    int kind;  // 0 bar, 1 mesh, 2 FRP
    int typeGrid;
    int sizeGrid;

    CGridDataItemList* List() const { return item.GetItemList(); }

    void AddType(int row, int gridId) {
        if (gridId != typeGrid) return;
        const int n = tables.TypeCount();
        if (row < 0 || row > n) row = n;
        tables.types.InsertSlices(0, row, 1);
        tables.sizes.Insert(row, tables.sizes.MakeTable());
        if (List()) defitem::FrameData().OnReinforcementTypeInserted(*List(), kind, row);
        RowsSelect(item, typeGrid, row);
        item.MarkForUpdate(typeGrid);
        item.MarkForUpdate(sizeGrid);
    }

    // True when rows were removed.
    bool DeleteTypes(int first, int count, int gridId) {
        if (gridId != typeGrid) return false;
        bool removed = false;
        if (first >= 0 && count > 0 && first + count <= tables.TypeCount() &&
            !(List() && defitem::FrameData().IsReinforcementTypeUsed(*List(), kind, first, count))) {
            tables.types.RemoveSlices(0, first, count);
            tables.sizes.Remove(first, count);
            if (List()) {
                defitem::FrameData().OnReinforcementTypesDeleted(*List(), kind, first, count);
                List()->HighlightRecordRange(typeGrid, first, first + count - 1, kRowsWhite);
            }
            removed = true;
        }
        item.MarkForUpdate(typeGrid);
        item.MarkForUpdate(sizeGrid);
        RowsKeepSelectionInside(item, typeGrid, tables.TypeCount());
        return removed;
    }

    void AddSize(int row, int gridId, int type) {
        if (gridId != sizeGrid || type < 0 || type >= tables.sizes.Count()) return;
        auto* sizes = tables.sizes.Get(type);
        const int n = sizes->GetExtent(0);
        if (row < 0 || row > n) row = n;
        sizes->InsertSlices(0, row, 1);
        if (List()) defitem::FrameData().OnReinforcementSizeInserted(*List(), kind, row, type);
        item.MarkForUpdate(gridId);
    }

    bool DeleteSizes(int first, int count, int gridId, int type) {
        if (gridId != sizeGrid || type < 0 || type >= tables.sizes.Count()) return false;
        auto* sizes = tables.sizes.Get(type);
        if (first < 0 || count <= 0 || first + count > sizes->GetExtent(0)) return false;
        if (List() && defitem::FrameData().IsReinforcementSizeUsed(*List(), kind, first, count, type)) return false;
        sizes->RemoveSlices(0, first, count);
        if (List()) List()->HighlightRecordRange(sizeGrid, first, first + count - 1, kRowsWhite, 0, type);
        item.MarkForUpdate(sizeGrid);
        if (List()) defitem::FrameData().OnReinforcementSizesDeleted(*List(), kind, first, count, type);
        return true;
    }
};

DefMatReinforcement* RowsChoices(CGridDataItemList* list) {
    return list ? dynamic_cast<DefMatReinforcement*>(list->GetItem(25, 0)) : nullptr;
}

}  // namespace

// ------------------------------------------------------------ bars

void DefReinBar::Update() {
    // In a pass that has updated the reinforcement item already, its lists
    // (the bar ones among them) stand as these calls would make them.
    DefMatReinforcement* choices = RowsChoices(itemList);
    if (choices && !choices->ListsMadeInThisPass()) {
        choices->RefreshFlexuralBarLists();
        choices->RefreshAllShearOptionLists();
        choices->RefreshBarRangeSizeLists();
    }
}

void DefReinBar::ClampReinforcementSelections() {
    if (DefMatReinforcement* choices = RowsChoices(itemList)) {
        choices->ClampFlexuralBar();
        choices->ClampShearOptions();
        choices->ClampBarRangeSizes();
    }
}

void DefReinBar::AddTypeRow(int row, int gridId) {
    if (gridId != 27) return;
    CatalogueRows<decltype(tables)>{*this, tables, 0, 27, 141}.AddType(row, gridId);
    Update();
}

void DefReinBar::DeleteTypeRows(int first, int count, int gridId) {
    if (gridId != 27) return;
    CatalogueRows<decltype(tables)>{*this, tables, 0, 27, 141}.DeleteTypes(first, count, gridId);
    ClampReinforcementSelections();
    Update();
}

void DefReinBar::AddSizeRow(int row, int gridId, int type) {
    CatalogueRows<decltype(tables)>{*this, tables, 0, 27, 141}.AddSize(row, gridId, type);
}

void DefReinBar::DeleteSizeRows(int first, int count, int gridId, int type) {
    if (!CatalogueRows<decltype(tables)>{*this, tables, 0, 27, 141}.DeleteSizes(first, count, gridId, type)) return;
    ClampReinforcementSelections();
    Update();
}

// ------------------------------------------------------------ meshes

void DefMesh::Update() {
    DefMatReinforcement* choices = RowsChoices(itemList);
    if (choices && !choices->ListsMadeInThisPass()) {
        choices->RefreshFlexuralMeshLists();
        choices->RefreshAllShearOptionLists();
        choices->RefreshMeshRangeSizeLists();
    }
}

void DefMesh::ClampReinforcementSelections() {
    if (DefMatReinforcement* choices = RowsChoices(itemList)) {
        choices->ClampFlexuralMesh();
        choices->ClampShearOptions();
        choices->ClampMeshRangeSizes();
    }
}

void DefMesh::AddTypeRow(int row, int gridId) {
    if (gridId != 28) return;
    CatalogueRows<decltype(tables)>{*this, tables, 1, 28, 127}.AddType(row, gridId);
    Update();
}

void DefMesh::DeleteTypeRows(int first, int count, int gridId) {
    if (gridId != 28) return;
    CatalogueRows<decltype(tables)>{*this, tables, 1, 28, 127}.DeleteTypes(first, count, gridId);
    ClampReinforcementSelections();
    Update();
}

void DefMesh::AddSizeRow(int row, int gridId, int type) {
    const int before = type >= 0 && type < tables.sizes.Count() ? tables.sizes.Get(type)->GetExtent(0) : -1;
    CatalogueRows<decltype(tables)>{*this, tables, 1, 28, 127}.AddSize(row, gridId, type);
    if (before >= 0 && gridId == 127) Update();
}

void DefMesh::DeleteSizeRows(int first, int count, int gridId, int type) {
    if (gridId != 127) return;
    CatalogueRows<decltype(tables)>{*this, tables, 1, 28, 127}.DeleteSizes(first, count, gridId, type);
    ClampReinforcementSelections();
    Update();
}

// ------------------------------------------------------------ fibre-reinforced polymer

void DefCarbonFiber::AddTypeRow(int row, int gridId) {
    CatalogueRows<decltype(tables)>{*this, tables, 2, 29, 128}.AddType(row, gridId);
}

void DefCarbonFiber::DeleteTypeRows(int first, int count, int gridId) {
    CatalogueRows<decltype(tables)>{*this, tables, 2, 29, 128}.DeleteTypes(first, count, gridId);
}

void DefCarbonFiber::AddSizeRow(int row, int gridId, int type) {
    CatalogueRows<decltype(tables)>{*this, tables, 2, 29, 128}.AddSize(row, gridId, type);
}

void DefCarbonFiber::DeleteSizeRows(int first, int count, int gridId, int type) {
    if (gridId != 128) return;
    CatalogueRows<decltype(tables)>{*this, tables, 2, 29, 128}.DeleteSizes(first, count, gridId, type);
    MarkForUpdate(gridId);
}

// ------------------------------------------------------------ anchorages and ducts

namespace {

constexpr int kRowsBondedGrids[3][3] = {{32, 131, 132}, {33, 133, 134}, {39, 139, 140}};

const int* RowsBondedGridsOf(int gridId) {
    for (const auto& g : kRowsBondedGrids)
        for (int k = 0; k < 3; ++k)
            if (g[k] == gridId) return g;
    return nullptr;
}

// The duct dialog's values as one set: depth, width (both the diameter of
// a round duct), wall, friction, wobble, the cable range, and whether the
// duct is round.
struct RowsDuct {
    float depth = 0.0f, width = 0.0f, wall = 0.0f, friction = 0.0f, wobble = 0.0f;
    short minCables = 0, maxCables = 0;
    bool round = false;
};

short RowsClampShort(int v) { return static_cast<short>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

RowsDuct RowsFromDialog(const defdlg::MonostrandAnchorTendon& d) {
    RowsDuct r;
    r.depth = d.ductDepth;
    r.width = d.ductWidth;
    r.wall = d.ductWallThickness;
    r.friction = d.ductFriction;
    r.wobble = d.ductWobble;
    r.minCables = RowsClampShort(d.minCables);
    r.maxCables = RowsClampShort(d.maxCables);
    return r;
}

RowsDuct RowsFromDialog(const defdlg::MultistrandAnchorTendon& d) {
    RowsDuct r;
    r.depth = r.width = d.ductDiameter;
    r.wall = d.ductWallThickness;
    r.friction = d.ductFriction;
    r.wobble = d.ductWobble;
    r.minCables = RowsClampShort(d.minCables);
    r.maxCables = RowsClampShort(d.maxCables);
    r.round = true;
    return r;
}

// The diameter of the strand (item 31) or wire (item 38) size row.
float RowsStrandDiameter(CGridDataItemList* list, bool wire, int sizeIndex) {
    auto* sizes = list ? dynamic_cast<DefStrand*>(list->GetItem(wire ? 38 : 31, 0)) : nullptr;
    return sizes ? sizes->sizes.Get(sizeIndex).diameter : 0.0f;
}

// A duct table of one row per number of cables that the duct takes, from
// the minimum to the maximum; one default row when no arrangement can be
// worked out.
std::unique_ptr<MultiDimArray<DuctRecord>> RowsBuildDucts(RowsDuct& duct, float strandDiameter, short& anchorSize) {
    auto table = defitem::TableList<DuctRecord>::MakeTable();
    anchorSize = duct.maxCables;
    const int wanted = duct.maxCables > 0 ? duct.maxCables : 0;
    MultiDimArray<float> offsets(0.0f, (wanted > defitem::kMaxArrangedStrands ? defitem::kMaxArrangedStrands : wanted) + 1);
    short low = duct.minCables, high = duct.maxCables;
    if (!defitem::ArrangeStrandsInDuct(duct.round, duct.width, duct.depth, duct.wall, strandDiameter, low, high,
                                       offsets))
        return table;
    anchorSize = high;
    if (low < 1) low = 1;
    if (high < low) return table;
    table->Resize(high - low + 1);
    for (int n = low; n <= high; ++n) {
        DuctRecord& r = table->At(n - low);
        r.cableCount = static_cast<short>(n);
        r.depth = duct.depth;
        r.width = duct.width;
        r.diameter = duct.depth;
        r.wallThickness = duct.wall;
        r.centroidDistance = std::fabs(offsets.Get(n));
        r.friction = duct.friction;
        r.wobble = duct.wobble;
        r.minReverseCurveRadius = duct.round ? (duct.depth - 2.0f * duct.wall) * 70.0f : 2500.0f;
    }
    return table;
}

void RowsMarkSystem(CGridDataItem& item, std::initializer_list<int> grids) {
    for (int g : grids) item.MarkForUpdate(g);
    for (int g : {24, 16, 125}) item.MarkForUpdate(g);
}

}  // namespace

bool DefBondedStrand::ArrangeStrandsInDuct(bool packed, float width, float depth, float wall, float strandDiameter,
                                           short& minStrands, short& maxStrands, MultiDimArray<float>& offsets) {
    return defitem::ArrangeStrandsInDuct(packed, width, depth, wall, strandDiameter, minStrands, maxStrands, offsets);
}

bool DefUnbondedMultiStrand::ArrangeStrandsInDuct(bool packed, float width, float depth, float wall,
                                                  float strandDiameter, short& minStrands, short& maxStrands,
                                                  MultiDimArray<float>& offsets) {
    return defitem::ArrangeStrandsInDuct(packed, width, depth, wall, strandDiameter, minStrands, maxStrands, offsets);
}

defitem::FrameDataLink::TendonSystem DefBondedStrand::System(int sizeIndex) const {
    defitem::FrameDataLink::TendonSystem s;
    s.strandKind = id == 39 ? 2 : 0;
    s.bonded = 'Y';
    s.multi = id == 32 ? 0 : 1;
    s.sizeIndex = sizeIndex;
    return s;
}

defitem::FrameDataLink::TendonSystem DefUnbondedMultiStrand::System(int sizeIndex) const {
    defitem::FrameDataLink::TendonSystem s;
    s.strandKind = 0;
    s.bonded = 'N';
    s.multi = 1;
    s.sizeIndex = sizeIndex;
    return s;
}

namespace {

void RowsAddBonded(DefBondedStrand& item, int row, int gridId, int sizeIndex, RowsDuct duct) {
    const int* grids = RowsBondedGridsOf(gridId);
    if (!grids || grids[0] != gridId || gridId != item.GetId()) {
        for (int g : {24, 16, 125}) item.MarkForUpdate(g);
        return;
    }
    CGridDataItemList* list = item.GetItemList();
    short size = 0;
    auto table = RowsBuildDucts(duct, RowsStrandDiameter(list, item.GetId() == 39, sizeIndex), size);
    const int n = item.anchorages.GetExtent(0);
    if (row < 0 || row > n) row = n;
    item.anchorages.InsertSlices(0, row, 1);
    for (int q = 0; q < 4; ++q) item.EndTable(q)->InsertSlices(0, row, 1);
    AnchorageRecord& added = item.anchorages.At(row);
    added.anchorageSize = size;
    if (n > 0) {
        const int neighbour = row == 0 ? 1 : 0;
        const AnchorageRecord& from = item.anchorages.At(neighbour);
        added.transferStrength = from.transferStrength;
        added.anchorFriction = from.anchorFriction;
        added.drawIn = from.drawIn;
        added.maxJackingForce = from.maxJackingForce;
        for (int q = 0; q < 4; ++q) item.EndTable(q)->At(row) = item.EndTable(q)->Get(neighbour);
    }
    item.ducts.Insert(row, std::move(table));
    if (list) defitem::FrameData().OnAnchorageInserted(*list, row, item.System(sizeIndex));
    RowsSelect(item, gridId, row);
    item.MarkAnchorageGrids(item.GetId());
    for (int g : {24, 16, 125}) item.MarkForUpdate(g);
}

void RowsAddUnbonded(DefUnbondedMultiStrand& item, int row, int gridId, int sizeIndex, RowsDuct duct) {
    if (gridId != 35) {
        for (int g : {24, 16, 125}) item.MarkForUpdate(g);
        return;
    }
    CGridDataItemList* list = item.GetItemList();
    short size = 0;
    auto table = RowsBuildDucts(duct, RowsStrandDiameter(list, false, sizeIndex), size);
    const int n = item.anchorages.GetExtent(0);
    if (row < 0 || row > n) row = n;
    item.anchorages.InsertSlices(0, row, 1);
    item.anchorages.At(row).anchorageSize = size;
    item.ducts.Insert(row, std::move(table));
    if (list) defitem::FrameData().OnAnchorageInserted(*list, row, item.System(sizeIndex));
    RowsSelect(item, gridId, row);
    RowsMarkSystem(item, {35, 136});
}

}  // namespace

void DefBondedStrand::AddAnchorageRows(int row, int gridId, int sizeIndex, const defdlg::MonostrandAnchorTendon& d) {
    if (gridId != 32) {
        for (int g : {24, 16, 125}) MarkForUpdate(g);
        return;
    }
    RowsAddBonded(*this, row, gridId, sizeIndex, RowsFromDialog(d));
}

void DefBondedStrand::AddAnchorageRows(int row, int gridId, int sizeIndex, const defdlg::MultistrandAnchorTendon& d) {
    if (gridId != 33 && gridId != 39) {
        for (int g : {24, 16, 125}) MarkForUpdate(g);
        return;
    }
    RowsAddBonded(*this, row, gridId, sizeIndex, RowsFromDialog(d));
}

void DefUnbondedMultiStrand::AddAnchorageRows(int row, int gridId, int sizeIndex,
                                              const defdlg::MultistrandAnchorTendon& d) {
    RowsAddUnbonded(*this, row, gridId, sizeIndex, RowsFromDialog(d));
}

void DefBondedStrand::AddTendonRow(int row, int gridId, int anchorage, int sizeIndex) {
    const int* grids = RowsBondedGridsOf(gridId);
    if (!grids || grids[2] != gridId || grids[0] != id || anchorage < 0 || anchorage >= ducts.Count()) {
        MarkForUpdate(gridId);
        return;
    }
    MultiDimArray<DuctRecord>* table = ducts.Get(anchorage);
    const int n = table->GetExtent(0);
    if (row < 0 || row > n) row = n;
    table->InsertSlices(0, row, 1);
    if (itemList) defitem::FrameData().OnDuctRowInserted(*itemList, row, System(sizeIndex), anchorage);
    MarkForUpdate(gridId);
}

void DefUnbondedMultiStrand::AddTendonRow(int row, int gridId, int anchorage, int sizeIndex) {
    if (gridId != 136 || anchorage < 0 || anchorage >= anchorages.GetExtent(0) || anchorage >= ducts.Count()) {
        MarkForUpdate(gridId);
        return;
    }
    MultiDimArray<DuctRecord>* table = ducts.Get(anchorage);
    const int n = table->GetExtent(0);
    if (row < 0 || row > n) row = n;
    table->InsertSlices(0, row, 1);
    if (itemList) defitem::FrameData().OnDuctRowInserted(*itemList, row, System(sizeIndex), anchorage);
    MarkForUpdate(gridId);
}

void DefBondedStrand::DeleteAnchorageRows(int first, int count, int gridId, int sizeIndex) {
    if (gridId != id || !RowsBondedGridsOf(gridId)) return;
    const int n = anchorages.GetExtent(0);
    if (first >= 0 && count > 0 && first + count <= n &&
        !(itemList && defitem::FrameData().IsAnchorageUsed(*itemList, first, count, System(sizeIndex)))) {
        anchorages.RemoveSlices(0, first, count);
        for (int q = 0; q < 4; ++q) EndTable(q)->RemoveSlices(0, first, count);
        ducts.Remove(first, count);
        if (itemList) {
            defitem::FrameData().OnAnchoragesDeleted(*itemList, first, count, System(sizeIndex));
            itemList->HighlightRecordRange(gridId, first, first + count - 1, kRowsWhite);
        }
    }
    RowsKeepSelectionInside(*this, gridId, anchorages.GetExtent(0));
    MarkAnchorageGrids(id);
    for (int g : {24, 16, 125}) MarkForUpdate(g);
}

void DefUnbondedMultiStrand::DeleteAnchorageRows(int first, int count, int gridId, int sizeIndex) {
    if (gridId != 35) return;
    const int n = anchorages.GetExtent(0);
    if (first >= 0 && count > 0 && first + count <= n &&
        !(itemList && defitem::FrameData().IsAnchorageUsed(*itemList, first, count, System(sizeIndex)))) {
        anchorages.RemoveSlices(0, first, count);
        ducts.Remove(first, count);
        if (itemList) {
            defitem::FrameData().OnAnchoragesDeleted(*itemList, first, count, System(sizeIndex));
            itemList->HighlightRecordRange(gridId, first, first + count - 1, kRowsWhite);
        }
        MarkForUpdate(35);
        MarkForUpdate(136);
    }
    RowsKeepSelectionInside(*this, gridId, anchorages.GetExtent(0));
    RowsMarkSystem(*this, {35, 136});
}

namespace {

template <typename Item>
void RowsDeleteDucts(Item& item, MultiDimArray<DuctRecord>* table, int first, int count, int gridId, int anchorage,
                     int sizeIndex) {
    if (!table || first < 0 || count <= 0 || first + count > table->GetExtent(0)) return;
    CGridDataItemList* list = item.GetItemList();
    const auto system = item.System(sizeIndex);
    if (list && defitem::FrameData().IsDuctRowUsed(*list, first, count, system, anchorage)) return;
    table->RemoveSlices(0, first, count);
    if (list) {
        defitem::FrameData().OnDuctRowsDeleted(*list, first, count, system, anchorage);
        list->HighlightRecordRange(gridId, first, first + count - 1, kRowsWhite, 0, anchorage);
    }
    for (int g : {gridId, 24, 16}) item.MarkForUpdate(g);
}

}  // namespace

void DefBondedStrand::DeleteTendonRows(int first, int count, int gridId, int anchorage, int sizeIndex) {
    const int* grids = RowsBondedGridsOf(gridId);
    if (!grids || grids[2] != gridId || grids[0] != id || anchorage < 0) return;
    RowsDeleteDucts(*this, ducts.Get(anchorage), first, count, gridId, anchorage, sizeIndex);
}

void DefUnbondedMultiStrand::DeleteTendonRows(int first, int count, int gridId, int anchorage, int sizeIndex) {
    if (gridId != 136 || anchorage < 0) return;
    RowsDeleteDucts(*this, ducts.Get(anchorage), first, count, gridId, anchorage, sizeIndex);
}
