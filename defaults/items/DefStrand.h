// The prestressing steel sizes of a materials file: strand (data item 31,
// grid 31) and wire (data item 38, grid 38); the prestressing bar item (37)
// derives from it. Each row is one size with its steel properties.
//
// The size rows are the master of other items: for every strand size the
// list holds one bonded monostrand (32), bonded multistrand (33), unbonded
// monostrand (34), unbonded multistrand (35) and pretensioned strand (36)
// item, for every wire size one bonded multiwire (39) and pretensioned wire
// (40) item, each at the list index of its size row. InsertRow and
// DeleteRows keep them in step, and keep a frame's tendons referring to the
// same sizes (StrandKind: 0 strand, 1 prestressing bar, 2 wire).
//
// The stress-strain curve of a size is the power formula
//   f(e) = E e (Q + (1 - Q) / (1 + (E e / (K fpy))^N)^(1/N))
// fitted to its 1% stress; the fit of the last row asked is cached.
//
// Record: 8 spare floats, 8 spare int16, the size table.
#pragma once

#include <string>

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/TendonRecords.h"
#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class DefStrand : public CGridDataItem {
public:
    // id 31 strand, 38 wire (37 through DefPrestressBar).
    DefStrand(CGridDataItemList* owner, int itemId);
    DefStrand();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override { return sizes.GetExtent(0); }
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    void Serialize(Archive& ar) override;

    // Deletes the size rows first .. first + count - 1 with their dependent
    // items, unless a tendon of the frame uses one of them (message 33636).
    virtual void DeleteRows(int first, int count, int gridId);
    // Inserts a size row at the row (-1: appends) with a copy of size 0's
    // dependent items.
    virtual void InsertRow(int row, int gridId);

    // One point of the size's stress-strain curve at the strain step
    // (0.001 each): the force (kN) and the strain (%). False beyond the
    // breaking strain, or when the size cannot form a curve.
    bool GetForceAtStrain(int row, int step, float* force, float* strain);
    // Fits N and K of the row's curve and caches them. True without a fit
    // while a value the fit needs is 0. False, after message 15089, when
    // the properties give an illogical curve or the fit does not converge;
    // N = K = 0 then.
    bool FitStressStrainCurve(int row);
    // "Size n: <diameter with unit>[ <description>]" for a row of the grid;
    // "" for a row that does not exist.
    std::string GetSizeLabel(int gridId, int row);
    // The first row flagged "Set as default"; 0 when none is.
    int GetDefaultRow(int gridId) const;

    // The choice list of the sizes of item 31, 37 or 38 of the list: a title
    // line "Diameter\tArea\tBreaking Load", then one line per size (no
    // value field); other ids leave the text as it is.
    static void GetSizeChoiceList(int itemId, CGridDataItemList* list, std::string& out);

    // The kind by which a frame's tendons refer to this table.
    int StrandKind() const { return id == 37 ? 1 : id == 38 ? 2 : 0; }
    // The stress-strain chart view of the item's kind.
    int ChartViewId() const { return id == 37 ? 194 : id == 38 ? 195 : 193; }

    bool operator==(const DefStrand& other) const;

    MultiDimArray<StrandSizeRecord> sizes;
    short fittedRow = -1;  // the row of the cached fit; -1 none
    float curveN = 0.0f;
    float curveK = 0.0f;
    defitem::SpareFields<8, 8> spare;

protected:
    // The range check of a field of a size row (shared with the bar item).
    bool IsSizeValueValid(int field, int record);
    // The "Set as default" column keeps one flagged row.
    void KeepOneDefaultRow(int record);
    // The item of the id without its grid tables: the bar item sets up the
    // strand grids (SetUpStrandGrids) with its own.
    struct WithoutGrids {};
    DefStrand(CGridDataItemList* owner, int itemId, WithoutGrids);
    void SetUpStrandGrids();
};
