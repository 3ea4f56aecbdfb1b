// Bars of the user's in a frame's reinforcement input, entered as the
// reinforcement grid enters them: a record of counted bars of the general
// bar type in the top (table 2) or bottom (table 3) bars of a strip, from
// a distance to a distance from column 1, covered from its own face.
#pragma once

#include <initializer_list>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/reinforcement/InReinfDataSet.h"

namespace userbars {

struct Bars {
    short kind;     // 2 top bars, 3 bottom bars
    short face;     // 0 top, 1 bottom: the design zone copied and the face covered from
    short barSize;  // row of the shipped bar type's sizes
    short count;
    float from, to;  // mm from column 1
};

// The records, each the first of its table in the strip; false without a
// reinforcement input.
inline bool Enter(CFrameDoc& doc, short strip, std::initializer_list<Bars> records) {
    InReinfDataSet* reinf = doc.GetDataSets() ? doc.GetDataSets()->GetReinfDataSet() : nullptr;
    if (!reinf) return false;
    reinf->EnsureLayerCapacity(1);
    for (const Bars& b : records) {
        ReinfLayer& l = reinf->Layer(strip, b.kind, 1);
        l = reinf->Layer(strip, b.face, 1);
        l.steelType = 0;
        l.materialRow = reinf->generalReinf.Get(0).materialRow;
        l.barSize = b.barSize;
        l.numberOfBars = b.count;
        l.barSpacing = 0.0f;
        l.leftRefColumn = l.rightRefColumn = 1;
        l.leftDistance = b.from;
        l.rightDistance = b.to;
        l.leftStagger = l.rightStagger = 0.0f;
        l.coverFace = b.face;
        l.kind = b.kind;
        reinf->layerCounts.At(strip, b.kind) = 1;
        // The bar levels from the covers, as the grid sets them on an edit.
        reinf->RefreshLayerCovers(strip, b.kind, 1);
    }
    return true;
}

// Ten N16 top bars from 1000 to 7000 into span 1 and five N12 bottom bars
// from 2000 to 6000.
inline bool EnterTopAndBottomBars(CFrameDoc& doc, short strip) {
    return Enter(doc, strip, {Bars{2, 0, 2, 10, 1000.0f, 7000.0f}, Bars{3, 1, 1, 5, 2000.0f, 6000.0f}});
}

}  // namespace userbars
