// Adding one design zone or user-defined bar between two locations given
// by a reference column and a distance from it: the new layer takes its
// steel and bar size from the arrangement rules of its face, and the
// prepared-layer insertion places it (a zone by its place along the frame,
// a bar at the given row).
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"

ReinfLayer InReinfDataSet::MakeNewLayer(short kind) const {
    ReinfLayer layer;
    // Row 0 of the arrangement rules serves the top zones and bars, row 1
    // the bottom ones and every general bar.
    const int ruleRow = (kind == 0 || kind == 2) ? 0 : 1;
    const BarArrangementRecord rule =
        ruleRow < arrangementRules.GetExtent(0) ? arrangementRules.Get(ruleRow) : BarArrangementRecord();
    const int generalRow = rule.defaultSteelType;
    const GeneralReinfRecord general = generalRow >= 0 && generalRow < generalReinf.GetExtent(0)
                                           ? generalReinf.Get(generalRow)
                                           : GeneralReinfRecord();
    layer.steelType = rule.defaultSteelType;
    layer.materialRow = general.materialRow;
    if (kind <= 1) {
        layer.materialIndex = static_cast<uint16_t>(general.materialIndex);
    } else {
        short index = 0;
        MakeMaterialIndex(&index, layer.steelType, layer.materialRow);
        layer.materialIndex = static_cast<uint16_t>(index);
    }
    layer.barSize = rule.defaultBarSize;
    layer.kind = kind;
    const float development = kind <= 1 ? 100.0f : 0.0f;
    layer.leftDevTension = layer.leftDevCompression = development;
    layer.rightDevTension = layer.rightDevCompression = development;
    return layer;
}

void InReinfDataSet::AddLayer(short kind, short face, int row, short leftRefColumn, short rightRefColumn,
                              float leftDistance, float rightDistance, float leftCover, float rightCover) {
    const short strip = static_cast<short>(currentStrip + 1);
    if (kind < 0 || kind > 4 || strip < 1 || strip >= layerCounts.GetExtent(0)) return;
    if (InSpansDataSet* spans = reinfframe::Spans(*this)) {
        spans->NormaliseLocation(&leftRefColumn, &leftDistance);
        spans->NormaliseLocation(&rightRefColumn, &rightDistance);
    }
    const int position = row != -1 ? row : layerCounts.Get(strip, kind);
    MultiDimArray<ReinfLayer> list;
    list.Create(ReinfLayer(), 2);
    ReinfLayer layer = MakeNewLayer(kind);
    if (kind >= 2) {
        RaiseCoverForBar(kind, layer.steelType, layer.materialRow, layer.barSize, &leftCover);
        RaiseCoverForBar(kind, layer.steelType, layer.materialRow, layer.barSize, &rightCover);
    }
    layer.leftRefColumn = leftRefColumn;
    layer.leftDistance = leftDistance;
    layer.leftCover = leftCover;
    layer.rightRefColumn = rightRefColumn;
    layer.rightDistance = rightDistance;
    layer.rightCover = rightCover;
    layer.placementType = 4;
    list.At(1) = layer;
    InsertPreparedLayers(strip, kind, 1, leftCover, rightCover, &list, static_cast<short>(position + 1), face);
    MarkForUpdate(13);
    MarkForUpdate(14);
    Update();
}
