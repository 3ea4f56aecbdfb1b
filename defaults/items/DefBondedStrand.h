// The bonded post-tensioning systems of one strand or wire size: the
// anchorages on offer, the transfer data of the anchorage ends, and for
// each anchorage the ducts it takes by number of cables. One class serves
// three ids:
//   32 bonded monostrand (strand sizes): grids 32, 131, 132; flat ducts
//      (depth and width; the diameter column is hidden);
//   33 bonded multistrand (strand sizes): grids 33, 133, 134; round ducts;
//   39 bonded multiwire (wire sizes): grids 39, 139, 140; round ducts.
// The list holds one item per size row, at the index of the row. Every
// item sets up the grids of all three ids. In the anchorage-end and duct
// grids the sub index is the anchorage row whose data are shown.
//
// The anchorage table, the duct tables (one per anchorage) and the four
// anchorage-end tables (ineffective length, force at the start of the
// transition, transition length, force at its end; one row per anchorage)
// hold the same number of rows.
//
// Record: 8 spare floats, 8 spare int16, the anchorage table, the int32
// number of duct tables, the duct tables, the four anchorage-end tables.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "defaults/DefaultsDialogs.h"
#include "defaults/items/FrameDataLink.h"
#include "defaults/items/TableList.h"
#include "defaults/items/TendonRecords.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefBondedStrand : public CGridDataItem {
public:
    // id 32, 33 or 39.
    DefBondedStrand(CGridDataItemList* owner, int itemId);
    DefBondedStrand();

    int GetOwnerGridId(int gridId) override;
    // The copy CloneToRead gives: Serialize replaces every table and field
    // of the item's own (the spare fields are copied, the tables are
    // EmptyLike of the source's, and the duct tables are made
    // as they are read).
    DefBondedStrand(const DefBondedStrand& source, defitem::ReadCopy);
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    CGridDataItem* CloneToRead(CGridDataItemList* owner) const override;
    bool IsRecordPerRow(int gridId) override { return gridId != 131 && gridId != 133 && gridId != 139; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // Converts every stored wobble value to the convention of the type (0
    // K, 1 B).
    void ConvertWobble(int wobbleType);
    // Marks the three grids of an id (32, 131, 132; 33, 133, 134; 39, 139,
    // 140).
    void MarkAnchorageGrids(int itemId);
    // The anchorage-end table of a quantity (0 ineffective length to 3
    // force at the end of the transition).
    MultiDimArray<AnchorageEndRecord>* EndTable(int quantity);

    void AddAnchorageRows(int row, int gridId, int sizeIndex, const defdlg::MonostrandAnchorTendon& dialog);
    void AddAnchorageRows(int row, int gridId, int sizeIndex, const defdlg::MultistrandAnchorTendon& dialog);
    // ---- anchorages and ducts (the Add and Delete commands of the views,
    // after the anchor and tendon dialog was accepted). A negative row
    // appends; sizeIndex is the strand or wire size row the item belongs
    // to. The duct rows of a new anchorage are built for every number of
    // cables from the dialog's minimum to its maximum, limited to what the
    // duct holds. Inside a frame its tendons' references follow, and rows
    // a tendon uses are not deleted (message 33636).
    void AddTendonRow(int row, int gridId, int anchorage, int sizeIndex);
    void DeleteAnchorageRows(int first, int count, int gridId, int sizeIndex);
    void DeleteTendonRows(int first, int count, int gridId, int anchorage, int sizeIndex);
    // The strand arrangement of a duct (defitem::ArrangeStrandsInDuct).
    static bool ArrangeStrandsInDuct(bool packed, float width, float depth, float wall, float strandDiameter,
                                     short& minStrands, short& maxStrands, MultiDimArray<float>& offsets);
    // The tendon system by which a frame's tendons refer to this item.
    defitem::FrameDataLink::TendonSystem System(int sizeIndex) const;

    bool operator==(const DefBondedStrand& other) const;

    MultiDimArray<AnchorageRecord> anchorages;
    defitem::TableList<DuctRecord> ducts;  // one per anchorage
    MultiDimArray<AnchorageEndRecord> ineffectiveLength;    // mm
    MultiDimArray<AnchorageEndRecord> forceAtStart;         // %
    MultiDimArray<AnchorageEndRecord> transitionLength;     // mm
    MultiDimArray<AnchorageEndRecord> forceAtEnd;           // %
    defitem::SpareFields<8, 8> spare;
};

namespace defitem {

// Which grid of a bonded item a grid id is: 0 anchorages, 1 anchorage
// ends, 2 ducts; -1 for none.
int BondedGridKind(int gridId);
// The cell of field 0 to 7 of an anchorage row: size, description, duct
// type, transfer strength, anchor friction, draw-in, maximum jacking force,
// "Set as default".
bool AnchorageCell(AnchorageRecord& a, int field, CellValueRef& value);
bool IsAnchorageValueValid(const AnchorageRecord& a, int field);
// The "Set as default" column keeps one flagged anchorage row.
void KeepOneDefaultAnchorage(MultiDimArray<AnchorageRecord>& anchorages, int record);
// The cell of field 0 to 9 of a duct row (fields 7 and 8 both the wobble).
bool DuctCell(DuctRecord& d, int field, CellValueRef& value);
// The range check of a field of a duct row of an anchorage of the size.
bool IsDuctValueValid(const MultiDimArray<DuctRecord>& ducts, int record, int field, int anchorageSize);
// The duct table of a sub index clamped to the last table; null for a
// negative sub index or an empty list.
MultiDimArray<DuctRecord>* DuctTableOf(TableList<DuctRecord>& ducts, int sub);

}  // namespace defitem
