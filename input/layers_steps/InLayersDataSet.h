// The concrete layers of the frame (data item 6, grid 6): the depth of the
// frame's cross-section as a stack of horizontal layers per design strip,
// each a trapezoid given by an extreme depth and four widths from the
// section's centreline.
//
// Layers are held in slots 0 to lastLayer; the slot is a layer's identity
// for every reader. Slots 0 to 2 take user layers above the section; the
// generated layers (one or two for each part of the section the frame has)
// follow from slot 2 or 3 and are laid out again by RebuildLayers each time
// the models are rebuilt; user layers below the section follow the last
// generated one.
//
// Levels: a layer in slots 0 to 3 has its top at its own extreme depth and
// its bottom at the next slot's; a layer in slot 4 or beyond has its top at
// the previous slot's extreme depth and its bottom at its own. Slots 3 and 4
// (the slab panel and its companion) share one band.
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InLayersDataSet : public FrameItemDataSet {
public:
    // The generated parts, the indices of partLayer.
    enum Part { kUpturnBeam = 1, kSlabPanel = 2, kDropUnderSlab = 3, kDownturnBeam = 4, kDropUnderBeam = 5,
                kMiddleStripDrop = 6 };
    // The layer under the slab panel's, as GeneratedPartOfRow names it: the
    // slab's design width or column strip, or a beam's effective flange.
    static constexpr int kSlabCompanion = -1;
    // The kinds of a slot in a strip.
    static constexpr float kGenerated = 0.0f;
    static constexpr float kUserLayer = 1.0f;
    static constexpr float kEmptySlot = 2.0f;
    static constexpr float kNotInStrip = -1.0f;

    InLayersDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InLayersDataSet();
    InLayersDataSet(const InLayersDataSet&) = default;
    InLayersDataSet& operator=(const InLayersDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    // The layers record of the frame file. A record that does not fit is
    // refused and leaves the data set as it was.
    void Serialize(Archive& ar) override;
    // Check Logic: a user layer whose extreme depth was never entered and
    // lies out of order with its neighbour towards the slab (15139).
    bool CheckInput() override;
    // The layers' section of a legacy text frame file of the version given
    // (none up to 4.6): per strip the layer profile points, the elements'
    // section (first strip), the thirteen slots' kinds and sections. Mode 1
    // keeps what is read and turns the profile points into steps; any other
    // mode reads the same tokens and drops them.
    void ReadLegacy(Archive& ar, int mode, float version);

    // ------------------------------------------------ cell interface (grid 6)
    // Grid record r shows slot f + r, f the first visible slot.
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    // Why a greyed cell takes no value (empty where it takes one).
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;

    // The first and last slot of strip 1 that holds a layer; the values
    // stay as the caller set them when there is none (or one slot only).
    void GetVisibleLayerRange(short& first, short& last) const;
    // The generated part a row of the layers' grid shows (kUpturnBeam to
    // kDropUnderBeam), the slab panel's companion layer (kSlabCompanion),
    // or 0 for a user layer.
    int GeneratedPartOfRow(int row) const;
    // The first and last generated slot of strip 1; -1 when none.
    void GetGeneratedLayerRange(short& first, short& last) const;

    // ------------------------------------------------ commands
    // "Add a layer above" / "Add a layer below" with a grid record (-1: no
    // row selected); false when refused (nothing changed).
    bool AddLayerAbove(short record);
    bool AddLayerBelow(short record);
    // "Delete concrete layers": count records from record; false when the
    // first is not a user layer.
    bool DeleteLayers(short record, short count);
    bool CanAddLayerAbove(short record) const;
    bool CanAddLayerBelow(short record) const;

    // Lays the generated layers out again from the spans, beams and drop
    // panels, re-places the user layers above and below them and tells the
    // steps data set which part layers appeared or disappeared.
    void RebuildLayers();
    // The descriptions of the generated layers.
    void NameGeneratedLayers();
    // The row titles: every slot's number.
    void RebuildRowTitles();
    // The pictures of records from..to (-1: the first, the last visible)
    // are built again when a pane next asks for them; every other
    // record's picture goes.
    void RebuildRecordGraphics(int from, int to);
    // A record's picture: the layer alone in pane 0 (blue); in pane 1 every
    // layer of strip 1 (the slab panel's slot silver, the others grey) and
    // the layer again in blue.
    void BuildRecordGraphic(int record, int pane) override;

    // The number of design strips the stacks are kept for.
    int GetStripStackCount() const { return layerKind.GetExtent(0) - 1; }
    // A layer's top and bottom depth.
    float GetLayerTopLevel(int slot) const;
    float GetLayerBottomLevel(int slot) const;

private:
    // Slot's layer as a trapezoid in the record's picture of the pane.
    void AddLayerSketch(int record, int slot, int pane, uint32_t colour);

public:

    // The most records the grid's add commands allow.
    static constexpr int kMaxRecords = 100;

    int highlightChanges = 0;
    short lastLayer = -1;
    MultiDimArray<short> partLayer;         // [7]: the slot of each generated part, -1 when absent
    MultiDimArray<float> layerKind;         // [strip][slot]: 0 generated, 1 user, 2 empty, -1 not in the strip
    MultiDimArray<CStr> layerDescription;   // [slot]
    MultiDimArray<float> layerDims;         // [slot][1 depth, 2-5 widths top left, top right, bottom left, bottom right]
    MultiDimArray<int> layerReserved;       // [strip][slot]: the shape flags word, 0
    MultiDimArray<CStr> layerTitle;         // [slot], not stored
    int reservedInts[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    short reservedShorts[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
