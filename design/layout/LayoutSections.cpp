// The section of the layout at a calculation point, the distances to a
// span's middle zone, the middle point of that zone and the small queries
// of the section the layout passes make.
#include <cmath>
#include <utility>

#include "defaults/decking/DefMetalDecking.h"
#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "document/DruxDoc.h"
#include "document/GridDataItem.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "model/FrameModel.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

// The items and grids of the layout's section queries (named apart from the
// other design files' own, with which this may share a unity build).
namespace layoutsections {

constexpr int kSpansItem = 1, kReinforcementItem = 13;
constexpr int kBarItem = 27, kBarTypeGrid = 27, kMeshItem = 28, kMeshTypeGrid = 28;
constexpr int kDeckItem = 30, kDeckPropertyGrid = 607, kDeckSheetArea = 6;
constexpr int kMetalDeckKind = 5, kMetalDeckSteel = 3;
// The section table's columns of the top and the bottom level.
constexpr int kTopLevel = 5, kBottomLevel = 6;

}  // namespace layoutsections

short OutDetrebar::FindSpanMiddleZonePoint(short strip, short span, short face) {
    using namespace spanpoints;
    const auto* spans = LayoutInput<InSpansDataSet>(layoutsections::kSpansItem);
    const OutXLocation* points = LayoutItem<OutXLocation>();
    if (!spans || !points) return 0;
    const float xs = spans->spanPosition.Get(span, 1);
    const float z0 = spanZoneData.Get(strip, span, face, 0), z1 = spanZoneData.Get(strip, span, face, 1);
    const float z2 = spanZoneData.Get(strip, span, face, 2), z3 = spanZoneData.Get(strip, span, face, 3);
    // No middle zone: the point where the support zones meet.
    if (z3 <= z2) return static_cast<short>(z2);
    const int first = points->spanPoints.Get(span, kFirstDesignPoint), last = points->spanPoints.Get(span, kLastDesignPoint);
    const float target = ((xs + z1) + (xs + z0)) / 2.0f;
    float best = 1.0e10f;
    int found = 0;
    for (int p = first; p <= last; ++p) {
        const float d = std::fabs(points->points.Get(p, 0) - target);
        if (d < best) best = d, found = p;
        else if (d > best) break;  // moving away: the nearest is behind
    }
    if (found >= first && found <= last && found > 0) return static_cast<short>(found);
    const int mean = static_cast<int>((z3 + z2) / 2.0f);
    if (mean >= first && mean <= last) return static_cast<short>(mean);
    return static_cast<short>(points->spanPoints.Get(span, kMomentReference));
}

void OutDetrebar::GetPointDesignValues(short face, short point, float* value1, float* value2, float* factor,
                                       float* value) {
    using namespace layoutsections;
    const OutXLocation* points = LayoutItem<OutXLocation>();
    const OutFramedes* design = LayoutItem<OutFramedes>();
    if (!points || !design) return;
    const int s = currentStrip;
    const int t = static_cast<int>(points->points.Get(point, s));
    locationX = points->points.Get(point, 0);
    sectionLevel = points->sectionProperties.Get(s, t, kTopLevel);
    sectionDepth = points->sectionProperties.Get(s, t, kBottomLevel) - sectionLevel;
    const FaceResultRecord& bar = design->faceResults.Get(s - 1, point, face);
    *value1 = bar.neutralAxisDepth;
    *value2 = bar.layoutValue;  // the strut angle of the shear design
    // The design case of the face: slot 0 when it is that face's (or slot
    // 1 is empty), else slot 1 when it is; else the caller's values stay.
    const SectionResultRecord& r0 = design->results.Get(s - 1, point, 0);
    const SectionResultRecord& r1 = design->results.Get(s - 1, point, 1);
    const SectionResultRecord* slot = r0.state == face || r1.state == -1 ? &r0 : r1.state == face ? &r1 : nullptr;
    if (slot) {
        *factor = slot->endValues[1];  // phi of the case
        *value = slot->values[51];     // the tension steel's design strength
    }
    if (*factor != 0.0f) return;
    // No design value: the section at the point, and the values of its
    // design layer on the span face (layer 1 the top, 2 the bottom).
    referenceLevel -= sectionLevel;
    layers.Resize(20);
    BuildSectionAtLocation(point, static_cast<short>(s), 0);
    BuildLayersAtLocation(point, static_cast<short>(s), 0, 0);
    const SectionLayer& layer = std::as_const(layers).At(spanFace + 1);
    *factor = layer.materialFactor != 0.0f ? phiFlexure / layer.materialFactor : phiFlexure;
    *value = layer.barCount;
}

void OutDetrebar::SetSectionAtPoint(short point) {
    using namespace layoutsections;
    const OutXLocation* points = LayoutItem<OutXLocation>();
    if (!points) return;
    const int t = static_cast<int>(points->points.Get(point, currentStrip));
    sectionLevel = points->sectionProperties.Get(currentStrip, t, kTopLevel);
    sectionDepth = points->sectionProperties.Get(currentStrip, t, kBottomLevel) - sectionLevel;
    BuildLayersAtLocation(point, currentStrip, 0, 0);
}

void OutDetrebar::GetDistanceToSpanMiddle(short point, short span, short face, float* ignored, float* distance) {
    const OutXLocation* points = LayoutItem<OutXLocation>();
    GetDistanceToSpanMiddleFrom(point, span, points ? points->points.Get(point, 0) : 0.0f, face, ignored, distance);
}

void OutDetrebar::GetDistanceToSpanMiddleFrom(short point, short span, float x, short face, float* /*ignored*/,
                                              float* distance) {
    using namespace layoutsections;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const OutXLocation* points = LayoutItem<OutXLocation>();
    if (!spans || !points) return;
    // A cantilever is measured to its free end; a span to the middle of
    // the zone between its support zones on the face.
    float middle = 0.0f;
    if (span == 0)
        middle = points->points.Get(points->spanPoints.Get(span, spanpoints::kFirstPoint), 0);
    else if (span == spans->numOfSpans + 1)
        middle = points->points.Get(points->spanPoints.Get(span, spanpoints::kLastPoint), 0);
    else
        middle = spans->spanPosition.Get(span, 1) +
                 0.5f * (spanZoneData.Get(currentStrip, span, face, 0) + spanZoneData.Get(currentStrip, span, face, 1));
    *distance = std::fabs(x - middle);
    const int t = static_cast<int>(points->points.Get(point, currentStrip));
    sectionDepth = points->sectionProperties.Get(currentStrip, t, kBottomLevel) -
                   points->sectionProperties.Get(currentStrip, t, kTopLevel);
}

float OutDetrebar::TanOfAngle(float angle) { return static_cast<float>(std::tan(static_cast<double>(angle))); }

float OutDetrebar::GetBarLevel(float x, float cover, short face, short side) {
    float top = 0.0f, bottom = 0.0f;
    // The document's mode-5 model (the input's own before it has one).
    const auto* reinf = LayoutInput<InReinfDataSet>(layoutsections::kReinforcementItem);
    if (FrameModel* model = reinf ? reinfframe::LevelModel(*reinf) : nullptr) {
        short point = 0;
        model->GetConcreteTopBottom(currentStrip, &point, x, side == 0 ? 1 : 2, &top, &bottom, -1, -1, 0);
    }
    // The model's levels grow downward.
    barLevel = face == 0 ? top + cover : bottom - cover;
    return barLevel;
}

float OutDetrebar::GetTensionExtensionLength() {
    float tension = 0.0f, compression = 0.0f;
    CalcDevelopmentLength(&tension, &compression, designLayer);
    return tension;
}

float OutDetrebar::GetMaterialStrength(int row, short kind) {
    using namespace layoutsections;
    return kind == 0 ? ReadMaterialCell(kBarItem, kBarTypeGrid, 2, row, 0)
                     : ReadMaterialCell(kMeshItem, kMeshTypeGrid, 2, row, 0);
}

float OutDetrebar::GetMetalDeckingArea(short point) {
    using namespace layoutsections;
    const OutXLocation* points = LayoutItem<OutXLocation>();
    const auto* reinf = LayoutInput<InReinfDataSet>(kReinforcementItem);
    if (points) locationX = points->points.Get(point, 0);
    if (!reinf) return 0.0f;
    const short n = reinf->GetLayerCount(currentStrip, kMetalDeckKind);
    if (n <= 0) return 0.0f;
    auto* decking = dynamic_cast<DefMetalDecking*>(document ? document->GetDataItem(kDeckItem, 0) : nullptr);
    short start = 1;
    for (;;) {
        const short r = FindInputLayerAtLocation(n, &start, currentStrip, kMetalDeckKind, &barLevel);
        if (r < 1 || r > n) break;
        const ReinfLayer& L = reinf->Layer(currentStrip, kMetalDeckKind, r);
        if (L.steelType != kMetalDeckSteel) continue;
        // The sheets times the area of one sheet of the supplier's table.
        float sheetArea = 0.0f;
        if (decking) {
            CellValueRef cell;
            const int supplier = decking->GetActiveSupplierIndex();
            if (supplier >= 0 && L.barSize >= 0 &&
                decking->CellOf(cell, kDeckSheetArea, L.barSize, kDeckPropertyGrid, L.materialRow, supplier))
                if (const float* f = cell.AsFloat()) sheetArea = *f;
        }
        return static_cast<float>(L.numberOfBars) * sheetArea;
    }
    return 0.0f;
}
