// The reinforcement that new members take by default (data item 25,
// "Reinforcement"): the flexural bar and mesh, three shear reinforcement
// options and the punching shear reinforcement (grid 25), and for the top
// and bottom of slabs and beams the reinforcement type with its largest,
// smallest and preferred size (grid 142). Every value is an index into the
// bar item (27: types in grid 27, sizes in grid 141) or the mesh item (28:
// grids 28 and 127); the shear options count the bar types first and then
// the mesh types. The item rebuilds its drop-down lists from those tables
// and brings its indexes back inside them when rows are deleted there; an
// index past the end of its table goes to the last row, -1 when empty.
//
// Grid 25: 6 records (flexural bar, flexural mesh, three shear options,
// punching shear) of 2 fields (type, size). Grid 142: records 1, 2 (slab
// top and bottom), 4, 5 (beam top and bottom) of 4 fields (type 0 bar or
// 1 mesh, maximum, minimum and preferred size); 0 and 3 are headings.
//
// Record: 8 spare floats, 8 spare int16, the usage table (7 x 3), the top
// and bottom types (2 each), the size limits (5 x 6), all int16 tables.
#pragma once

#include <string>

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefMesh;
class DefReinBar;

class DefMatReinforcement : public CGridDataItem {
public:
    explicit DefMatReinforcement(CGridDataItemList* owner);
    DefMatReinforcement();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    // The flexural bar's and mesh's sizes are given in grid 142.
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;
    void OnItemsCreated() override { Update(); }
    // The grid views do not rebuild the lists when they fill.
    void Refresh() override {}
    void Update() override;
    // True while the update pass of the item list in which Update rebuilt
    // every list goes on: the bar and mesh items' own updates in that pass
    // would make the same lists from the same tables again.
    bool ListsMadeInThisPass() const;

    // ---- the lists of the cells, each cutting its indexes to the tables
    void RefreshFlexuralBarLists();
    void RefreshFlexuralMeshLists();
    void RefreshShearOptionLists(int record);
    void RefreshAllShearOptionLists();
    void RefreshRangeSizeList(int record, int field);
    void RefreshSlabTopSizeLists() { RefreshRecordSizeLists(1); }
    void RefreshSlabBottomSizeLists() { RefreshRecordSizeLists(2); }
    void RefreshBeamTopSizeLists() { RefreshRecordSizeLists(4); }
    void RefreshBeamBottomSizeLists() { RefreshRecordSizeLists(5); }
    void RefreshBarRangeSizeLists() { RefreshRangeSizeListsOfType(0); }
    void RefreshMeshRangeSizeLists() { RefreshRangeSizeListsOfType(1); }

    // ---- clamps after bar or mesh rows were deleted
    void ClampFlexuralBar();
    void ClampFlexuralMesh();
    void ClampShearOptions();
    void ClampBarRangeSizes() { ClampRangeSizesOfType(0); }
    void ClampMeshRangeSizes() { ClampRangeSizesOfType(1); }

    // The sizes of the flexural bar (mesh) type, after cutting the stored
    // type to the types there are; without the line of index -1.
    std::string GetFlexuralBarSizeChoiceList();
    std::string GetFlexuralMeshSizeChoiceList();

    // The stored indexes: usage u (1 flexural bar, 2 flexural mesh, 3 to 5
    // shear options, 6 punching shear) type and size; the grid-142 type of a
    // record and its size limit k (1 max, 2 min, 3 preferred).
    short& UsageType(int u) { return usage.At(u, 1); }
    short& UsageSize(int u) { return usage.At(u, 2); }
    short* RecordType(int record);
    short* RecordLimit(int record, int k);

    bool operator==(const DefMatReinforcement& o) const;

    MultiDimArray<short> usage;        // (7, 3)
    MultiDimArray<short> topType;      // (2): slabs, beams
    MultiDimArray<short> bottomType;   // (2)
    MultiDimArray<short> sizeLimits;   // (5, 6)
    defitem::SpareFields<8, 8> spare;

private:
    DefReinBar* Bars() const;
    DefMesh* Meshes() const;
    int BarTypeCount() const;
    int MeshTypeCount() const;
    int BarSizeCount(int type) const;
    int MeshSizeCount(int type) const;
    void SetTypeList(int gridId, int record, int field, const std::string& list);
    void SetSizeList(int gridId, int record, int field, const std::string& list);
    void SetShearOptionLists(int record, const std::string& types);
    void RangeSizeChoices(short type, std::string& list, int& count);
    void SetRangeSizeList(int record, int field, const std::string& list, int count);
    void RefreshRecordSizeLists(int record);
    void RefreshRangeSizeListsOfType(int type);
    void ClampRangeSizesOfType(int type);

    unsigned long long listsPass_ = 0;  // the update pass of the last Update (0: none)
};
