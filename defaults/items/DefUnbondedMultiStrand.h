// The unbonded multistrand systems of one strand size (data item 35,
// "Unbonded Multistrand"): the anchorages (grid 35) and, for each
// anchorage, the round ducts it takes by number of cables (grid 136, whose
// sub index is the anchorage row). The bonded item without the
// anchorage-end tables; the duct type is stored but not shown. The list
// holds one item per strand size row, at the index of the row.
//
// Record: 8 spare floats, 8 spare int16, the anchorage table, the int32
// number of duct tables, the duct tables.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "defaults/DefaultsDialogs.h"
#include "defaults/items/FrameDataLink.h"
#include "defaults/items/TableList.h"
#include "defaults/items/TendonRecords.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefUnbondedMultiStrand : public CGridDataItem {
public:
    explicit DefUnbondedMultiStrand(CGridDataItemList* owner);
    DefUnbondedMultiStrand();

    int GetOwnerGridId(int gridId) override { return gridId == 136 ? 35 : -1; }
    // The copy CloneToRead gives: Serialize replaces every table and field
    // of the item's own (the spare fields are copied, the tables are
    // EmptyLike of the source's, and the duct tables are made
    // as they are read).
    DefUnbondedMultiStrand(const DefUnbondedMultiStrand& source, defitem::ReadCopy);
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    CGridDataItem* CloneToRead(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // Converts every stored wobble value to the convention of the type (0
    // K, 1 B).
    void ConvertWobble(int wobbleType);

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

    bool operator==(const DefUnbondedMultiStrand& other) const;

    MultiDimArray<AnchorageRecord> anchorages;
    defitem::TableList<DuctRecord> ducts;  // one per anchorage
    defitem::SpareFields<8, 8> spare;
};
