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

    // ---- the frame's design data
    // The design item of a frame file old enough to predate its earthquake
    // records (6.6.4 or older) has been read, after the frame's data sets.
    virtual void OnOldDesignItemRead(CGridDataItemList& list, DefDesign& design) {}
};

// The link in use; never null (the built-in one until the frame data
// installs its own).
FrameDataLink& FrameData();
// Installs a link (not owned); null returns to the built-in one.
void SetFrameDataLink(FrameDataLink* link);

}  // namespace defitem
