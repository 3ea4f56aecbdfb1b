// What the default items ask of the frame whose copies of the design-code
// and material items they are.
//
// A frame document keeps its own copies of the default items in its
// data-set container. When such a copy is edited, or a strand, wire or bar
// size is inserted or deleted, the frame's input data sets that refer to
// the material rows (the reinforcement, data item 12, and the prestress,
// data item 16) must follow; when a design-code item of an old frame file
// has been read, the frame's design data (data item 15) takes the code's
// earthquake defaults. The frame data installs its link; the built-in one
// stands for a list that belongs to no frame (a materials or design-code
// document) and does nothing: no row is in use, nothing is to follow.
//
// Every call names the item's own list; the link acts only when that list
// is a frame's data-set container.
#pragma once

class CGridDataItemList;
class DefDesign;

namespace defitem {

class FrameDataLink {
public:
    virtual ~FrameDataLink() = default;

    // ---- the frame's prestress data (tendons refer to a material row of
    // a kind: 0 strand, 1 prestressing bar, 2 wire)
    // True, after telling the user (message 33636), when a tendon uses one
    // of the rows first .. first + count - 1 of the kind.
    virtual bool IsMaterialRowUsed(CGridDataItemList& list, int first, int count, int kind) { return false; }
    // A row of the kind was inserted at the row / count rows were deleted
    // from first on: the tendons keep referring to the same material.
    virtual void OnMaterialRowInserted(CGridDataItemList& list, int row, int kind) {}
    virtual void OnMaterialRowsDeleted(CGridDataItemList& list, int kind, int first, int count) {}
    // An edit of a strand, wire or bar size / of a pretensioned, bonded or
    // unbonded tendon item: the tendons are recomputed.
    virtual void OnStrandPropertiesChanged(CGridDataItemList& list) {}
    virtual void OnPretensionedPropertiesChanged(CGridDataItemList& list) {}

    // ---- the frame's reinforcement data (rows refer to a material of a
    // kind: 0 bar, 1 mesh, 2 FRP, 3 metal deck; a type and a size)
    // Rebuilds the reinforcement's material choices.
    virtual void UpdateReinforcement(CGridDataItemList& list) {}
    // The area of a size changed: every reinforcement entry that uses it
    // takes the new area.
    virtual void UpdateReinforcementArea(CGridDataItemList& list, int kind, int type, int size) {}

    // Types and sizes of a material kind (0 bar, 1 mesh, 2 FRP): true,
    // after message 33636, when a reinforcement row uses one of the types /
    // sizes of the type; the references follow insertions and deletions.
    virtual bool IsReinforcementTypeUsed(CGridDataItemList& list, int kind, int first, int count) { return false; }
    virtual bool IsReinforcementSizeUsed(CGridDataItemList& list, int kind, int first, int count, int type) {
        return false;
    }
    virtual void OnReinforcementTypeInserted(CGridDataItemList& list, int kind, int position) {}
    virtual void OnReinforcementSizeInserted(CGridDataItemList& list, int kind, int position, int type) {}
    virtual void OnReinforcementTypesDeleted(CGridDataItemList& list, int kind, int first, int count) {}
    virtual void OnReinforcementSizesDeleted(CGridDataItemList& list, int kind, int first, int count, int type) {}

    // ---- the frame's metal-deck layers (they refer to the sheets and the
    // properties rows of the selected supplier by position)
    // True when the list belongs to a frame, whose reinforcement holds the
    // metal-deck layers.
    virtual bool HasReinforcement(CGridDataItemList& list) { return false; }
    virtual bool IsDeckSheetUsed(CGridDataItemList& list, int first, int count) { return false; }
    virtual bool IsDeckPropertiesRowUsed(CGridDataItemList& list, int first, int count, int sheet) { return false; }
    virtual void OnDeckSheetInserted(CGridDataItemList& list, int position) {}
    virtual void OnDeckSheetsRemoved(CGridDataItemList& list, int first, int count) {}
    virtual void OnDeckPropertiesRowInserted(CGridDataItemList& list, int position, int sheet) {}
    virtual void OnDeckPropertiesRowsRemoved(CGridDataItemList& list, int first, int count, int sheet) {}
    // The values the layers copy from the selected supplier's sheets are
    // taken again.
    virtual void RefreshMetalDeckProperties(CGridDataItemList& list) {}
    // Every metal-deck layer is removed (a new supplier was selected).
    virtual void RemoveAllMetalDeckRows(CGridDataItemList& list) {}
    // The frame's geometry depends on a changed sheet.
    virtual void SetGeometryChanged(CGridDataItemList& list) {}

    // ---- the frame's tendons and the anchorages and ducts of a tendon
    // system (strand kind 0 strand, 2 wire; bonded 'Y' or 'N'; multi 0 for
    // the bonded monostrand, 1 otherwise; the strand or wire size row)
    struct TendonSystem {
        int strandKind = 0;
        char bonded = 'Y';
        int multi = 0;
        int sizeIndex = 0;
    };
    virtual bool IsAnchorageUsed(CGridDataItemList& list, int first, int count, const TendonSystem& system) {
        return false;
    }
    virtual void OnAnchorageInserted(CGridDataItemList& list, int position, const TendonSystem& system) {}
    virtual void OnAnchoragesDeleted(CGridDataItemList& list, int first, int count, const TendonSystem& system) {}
    virtual bool IsDuctRowUsed(CGridDataItemList& list, int first, int count, const TendonSystem& system,
                               int anchorage) {
        return false;
    }
    virtual void OnDuctRowInserted(CGridDataItemList& list, int row, const TendonSystem& system, int anchorage) {}
    virtual void OnDuctRowsDeleted(CGridDataItemList& list, int first, int count, const TendonSystem& system,
                                   int anchorage) {}

    // ---- the frame's general data (data item 0) and its concrete grades
    // (the spanning members', the columns' and the composite elements'
    // grade of the concrete type in use)
    // True when the list belongs to a frame, which has general data.
    virtual bool HasGeneralData(CGridDataItemList& list) { return false; }
    // True, after message 33636, when one of the grades lies in first ..
    // first + count - 1.
    virtual bool IsConcreteGradeInUse(CGridDataItemList& list, int first, int count) { return false; }
    virtual void OnConcreteGradeInserted(CGridDataItemList& list, int position) {}
    virtual void OnConcreteGradesDeleted(CGridDataItemList& list, int first, int count) {}
    // A grade's strength, modulus, creep or gain rate / its density changed.
    virtual void OnConcreteGradeChanged(CGridDataItemList& list, int grade) {}
    virtual void OnConcreteDensityChanged(CGridDataItemList& list, int grade) {}
    // The general data rebuilds its concrete choices.
    virtual void UpdateGeneralData(CGridDataItemList& list) {}
};

// The link in use; never null (the built-in one until the frame data
// installs its own).
FrameDataLink& FrameData();
// Installs a link (not owned); null returns to the built-in one.
void SetFrameDataLink(FrameDataLink* link);

}  // namespace defitem
