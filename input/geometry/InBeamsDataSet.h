// The beam dimensions per span (data item 3, grid 3). Record r is the span
// row r + 1 - leftCantilever (the rows the frame has).
//
// This holds what the container and the lookups use: the beam's width at
// the connection to the slab per span row.
#pragma once

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InBeamsDataSet : public FrameItemDataSet {
public:
    InBeamsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InBeamsDataSet();
    InBeamsDataSet(const InBeamsDataSet&) = default;
    InBeamsDataSet& operator=(const InBeamsDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;
    // The record of the span row at the location; an end row on a side
    // without a cantilever counts as the span next to it.
    int GetRecordAtX(float location, int currentRecord) override;
    void ResetRecordGraphics(int first, int a, int b) { DeleteAllRecordShapes(); }

    MultiDimArray<float> beamWidthAtSlab;  // by span row
    // By span row: the beam's depth from the top of the slab, positive for a
    // downturn beam, negative for an upturn one (mm).
    MultiDimArray<float> beamDepth;
};
