// The layers of a frame's design section at one calculation location and
// design strip: the records of the reinforcement input that pass the
// location, and the two design layers built from the design zones (layer 1
// the top, layer 2 the bottom) with their cover, bar sizes and the number
// of bars and steel area the zone asks for.
#include <algorithm>
#include <cmath>

#include "design/SectionData.h"
#include "document/DruxDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "xsection/geometry/ShapeList.h"

namespace framelayers {

constexpr int kGeneralItem = 0, kPrestressItem = 16, kReinforcementItem = 13;

// An end position a little beyond (Plus) or short of (Minus) itself: 0.01
// below 1000 mm, a relative 0.001 % from there on.
float Plus(float a) { return a < 1000.0f ? a + 0.01f : a * 1.00001f; }
float Minus(float a) { return a < 1000.0f ? a - 0.01f : a * 0.99999f; }

// The value at x between its values at the two ends; the left value for a
// record without length.
float Between(float left, float right, float x, float xL, float xR) {
    if (xR - xL == 0.0f) return left;
    return (right - left) * ((x - xL) / (xR - xL)) + left;
}

OutXLocation* LocationsOf(CDruxDoc* document) {
    if (!document) return nullptr;
    COutputDataItemList* list = document->GetOutputItemList();
    if (!list) return nullptr;
    for (int i = 0; i < list->GetCount(); ++i)
        if (auto* item = dynamic_cast<OutXLocation*>(list->GetAt(i))) return item;
    return nullptr;
}

// Design layer L (1 top, 2 bottom) from the design zones of kind k (0, 1).
void BuildDesignLayer(SectionData& s, short location, short strip, short k, short L) {
    auto* reinf = dynamic_cast<InReinfDataSet*>(s.GetDataSet(kReinforcementItem, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(s.GetDataSet(kGeneralItem, 0));
    const OutXLocation* xloc = LocationsOf(s.GetDocument());
    const short n = reinf ? reinf->layerCounts.Get(strip, k) : 0;
    float cover = 0.0f;
    const short r = s.FindDesignZoneRowAtLocation(n, 1, strip, k, &cover);
    const ReinfLayer R = reinf ? reinf->layers.Get(strip, k, r) : ReinfLayer{};
    const GeneralReinfRecord U = reinf ? reinf->generalReinf.Get(R.steelType) : GeneralReinfRecord{};
    const float x = s.locationX;

    s.layers.At(L).lateralPosition = 0.0f;
    // Ac of the minimum steel: the section's gross area for the top, the
    // gross area of the strip's section type at the location for the bottom.
    const float concreteArea =
        L == 1 ? s.grossArea
               : (xloc ? xloc->sectionProperties.Get(strip, static_cast<int>(xloc->points.Get(location, strip)), 2)
                       : 0.0f);
    // The depth of the bar face nearest the surface, with the cover raised
    // to the axis depth limit.
    auto placeFace = [&](SectionLayer& layer) {
        const float limit = general ? (k == 0 ? general->topAxisDepthLimit : general->bottomAxisDepthLimit) : 0.0f;
        const float d = layer.barDiameter;
        if (cover < limit - d / 2.0f) cover = limit - d / 2.0f;
        const float surface = xloc ? xloc->sectionLevels.Get(location, strip, k) : 0.0f;
        layer.depth = k == 0 ? surface + cover - s.referenceLevel : surface - cover - s.referenceLevel;
    };

    if (U.steelType == 0) {
        s.SetBarLayerMaterial(k, r, U.materialRow, R.barSize, L);
        s.SetBarLayerLimits(k, r, U.materialRow, R.maxBarSize, R.minBarSize, L);
        SectionLayer& layer = s.layers.At(L);
        placeFace(layer);
        bool staggered = false;
        if (R.leftStagger > 1.0f || R.rightStagger > 1.0f) {
            const float xs = reinf->GetLeftEndLocation(strip, k, r) + R.leftStagger;
            const float xe = reinf->GetRightEndLocation(strip, k, r) - R.rightStagger;
            staggered = !(xs <= x && x <= xe);
        }
        auto halved = [&](float count) { return staggered ? std::floor(count * 0.5f) : count; };
        if (R.numberOfBars != 0) {
            layer.barCount = halved(static_cast<float>(R.numberOfBars));
            layer.requiredSteelArea = layer.barArea * layer.barCount;
        } else if (R.barSpacing != 0.0f) {
            float above = 0.0f, below = 0.0f;
            if (s.shapes) s.shapes->GetWidthsAtLine(layer.depth, true, &above, &below);
            const float w = above > 0.0f && above < below ? above : below;
            layer.barCount = halved(w / R.barSpacing);
            layer.requiredSteelArea = layer.barArea * layer.barCount;
        } else if (R.minSteelPercent != 0.0f) {
            layer.requiredSteelArea = R.minSteelPercent * concreteArea / 100.0f;
            layer.barCount = layer.requiredSteelArea / layer.barArea;
            if (staggered) {
                layer.barCount = std::floor(layer.barCount * 0.5f);
                layer.requiredSteelArea = layer.barArea * layer.barCount;
            }
        } else {
            layer.barCount = 0.0f;
            layer.requiredSteelArea = 0.0f;
        }
        layer.minSteelPlacement = R.minReinfPlacedAt;
        layer.afterPreExisting = 0;
    } else if (U.steelType == 1) {
        s.SetMeshLayerMaterial(k, r, U.materialRow, R.barSize, L);
        s.SetMeshLayerLimits(k, r, U.materialRow, R.maxBarSize, R.minBarSize, L);
        SectionLayer& layer = s.layers.At(L);
        placeFace(layer);
        if (R.minSteelPercent == 0.0f) {
            layer.barCount = 0.0f;
            layer.requiredSteelArea = 0.0f;
        } else {
            layer.requiredSteelArea = R.minSteelPercent * concreteArea / 100.0f;
            layer.barCount = layer.requiredSteelArea / layer.barArea;
        }
        layer.minSteelPlacement = R.minReinfPlacedAt;
        layer.afterPreExisting = 0;
    }

    SectionLayer& layer = s.layers.At(L);
    layer.depth = L == 1 ? layer.depth + layer.barDiameter / 2.0f : layer.depth - layer.barDiameter / 2.0f;
    layer.barSizeRow = R.barSize;
    layer.tensionDevFraction0 = layer.tensionDevFraction1 = layer.tensionDevFraction2 = R.leftDevTension / 100.0f;
    layer.compressionDevFraction0 = layer.compressionDevFraction1 = layer.compressionDevFraction2 =
        R.leftDevCompression / 100.0f;
    layer.distanceToEnd = 100000.0f;
}

}  // namespace framelayers

short SectionData::FindDesignZoneRowAtLocation(short last, short first, short strip, short kind, float* cover) {
    using namespace framelayers;
    *cover = 0.0f;
    auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(kReinforcementItem, 0));
    const float x = locationX;
    float xL = 0.0f, xR = 0.0f;
    for (short i = first; i <= last && reinf; ++i) {
        xL = reinf->GetLeftEndLocation(strip, kind, i);
        xR = reinf->GetRightEndLocation(strip, kind, i);
        const bool pastLeft = x > Plus(xL) || (x > Minus(xL) && i == first);
        const bool beforeRight = x < Minus(xR) || (x < Plus(xR) && i == last);
        if (pastLeft && beforeRight) {
            const ReinfLayer& R = reinf->layers.At(strip, kind, i);
            *cover = Between(R.leftCover, R.rightCover, x, xL, xR);
            return i;
        }
    }
    if (reinf) {
        const ReinfLayer R = reinf->layers.Get(strip, kind, last);
        *cover = Between(R.leftCover, R.rightCover, x, xL, xR);
    }
    return last;
}

short SectionData::FindInputLayerAtLocation(short count, short* start, short strip, short kind, float* level) {
    using namespace framelayers;
    *level = 0.0f;
    auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(kReinforcementItem, 0));
    const float x = locationX;
    short i = *start;
    for (; i <= count && reinf; ++i) {
        const float xL = reinf->GetLeftEndLocation(strip, kind, i);
        const float xR = reinf->GetRightEndLocation(strip, kind, i);
        const ReinfLayer& R = reinf->layers.At(strip, kind, i);
        if (x > Plus(xL) && (x < Minus(xR) || (x < Plus(xR) && R.rightDevTension > 1.0f))) {
            *start = static_cast<short>(i + 1);
            *level = kind >= 2 ? Between(R.leftBarLevel, R.rightBarLevel, x, xL, xR)
                               : Between(R.leftCover, R.rightCover, x, xL, xR);
            return i;
        }
    }
    return std::max(i, *start);
}

void SectionData::BuildLayersAtLocation(short location, short strip, int, int) {
    auto* prestress = dynamic_cast<InPrestressDataSet*>(GetDataSet(framelayers::kPrestressItem, 0));
    const int tendons = prestress ? std::max<int>(0, prestress->tendonCount) : 0;
    layers.Resize(tendons + 3);
    workingLayers.Resize(tendons + 3);
    layerCount = 0;
    layers.FillDefault();
    workingLayers.FillDefault();
    layerCount = 1;
    framelayers::BuildDesignLayer(*this, location, strip, 0, 1);
    layerCount = 2;
    framelayers::BuildDesignLayer(*this, location, strip, 1, 2);
}
