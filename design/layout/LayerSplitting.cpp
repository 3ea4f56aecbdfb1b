// The split of a layout layer into pieces at the ends of the design zones of
// its face and at the steps and changes of slope of the concrete face that
// carries it: each piece takes the cover of the zone it lies in, an end
// made by a split is fully developed (it continues into the next piece), and
// a piece that lies wholly within an alternate-bar stagger length carries
// only half the bars.
#include <algorithm>

#include "design/OutDetrebar.h"
#include "foundation/MyUtil.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "model/FrameModel.h"

namespace layersplitting {

constexpr int kGeneralItem = 0, kReinfItem = 13;
constexpr int kBarItem = 27, kBarSizeGrid = 141, kMeshItem = 28, kMeshSizeGrid = 127;
constexpr int kDiameterField = 1;
// The break list holds entries 1 to 99 (entry 0 is not used).
constexpr short kMaxBreaks = 99;

// The band within which a position counts as equal to P: 0.01 mm below
// 1000 mm, else a relative 1e-5.
struct Band {
    float low, high;
};
inline Band ToleranceBand(float p) {
    if (p < 1000.0f) return {p - 0.01f, p + 0.01f};
    return {p * 0.99999f, p * 1.00001f};
}

}  // namespace layersplitting

short OutDetrebar::GetZoneCoverAt(short lastZone, short firstZone, short strip, short face, float* cover, int endKind,
                                  float barDiameter) {
    using namespace layersplitting;
    float found = 0.0f;
    const auto* general = LayoutInput<InGeneralDataSet>(kGeneralItem);
    const float generalCover = general ? (face == 0 ? general->topCover : general->bottomCover) : 0.0f;
    const float barFaceCover = generalCover - 0.5f * barDiameter;
    short result = firstZone > lastZone ? firstZone : static_cast<short>(lastZone + 1);
    const auto* reinf = LayoutInput<InReinfDataSet>(kReinfItem);
    const float x = locationX;
    if (reinf)
        for (short e = firstZone; e <= lastZone; ++e) {
            const float start = reinf->GetLeftEndLocation(strip, face, e);
            const float end = reinf->GetRightEndLocation(strip, face, e);
            if (!(end - start > 0.0f)) continue;
            const Band s = ToleranceBand(start), t = ToleranceBand(end);
            bool take = false;
            if (endKind == 2 && s.low <= x && x <= s.high) take = true;
            else if (endKind == 1 && t.low <= x && x <= t.high) take = true;
            else
                take = (x > s.high || (x > s.low && e == firstZone)) && (x < t.low || (x < t.high && e == lastZone));
            if (take) {
                const ReinfLayer& zone = reinf->Layer(strip, face, e);
                found = zone.leftCover + (x - start) / (end - start) * (zone.rightCover - zone.leftCover);
                result = e;
                break;
            }
        }
    // The bar's face lies at least at the general cover of the face less
    // half the bar (the general cover is to the bar's centre).
    if (barFaceCover > found) found = barFaceCover;
    *cover = found;
    return result;
}

void OutDetrebar::FinishLayoutLayer(short face) {
    using namespace layersplitting;
    const int s = currentStrip - 1;
    if (s < 0) return;
    const short current = layoutLayerCount.Get(s);
    if (current < 1 || current >= layoutLayers.GetExtent(1)) return;
    // The layer lies on the face it was laid out for: its bar depths in the
    // bar table are measured from that face (from the soffit for the
    // bottom). The design-zone template it was copied from carries no face
    // of its own, and a layer too short to split keeps this too.
    layoutLayers.At(s, current).coverFace = face;
    const ReinfLayer original = layoutLayers.Get(s, current);
    const float xL = ColumnLineX(original.leftRefColumn) + original.leftDistance;
    const float xR = ColumnLineX(original.rightRefColumn) + original.rightDistance;
    const bool bar = original.steelType == 0;
    const float db = ReadMaterialCell(bar ? kBarItem : kMeshItem, bar ? kBarSizeGrid : kMeshSizeGrid, kDiameterField,
                                      original.barSize, original.materialRow);
    if (xR <= xL + 1.0f) return;

    const auto* reinf = LayoutInput<InReinfDataSet>(kReinfItem);
    const short zones = reinf ? reinf->GetLayerCount(currentStrip, face) : short(0);

    // The break positions: the starts and ends of the zones the layer
    // crosses, with the face changes inside each zone between them. Each
    // entry lies beyond the one before, so that no piece has no length.
    layerFinishValues.Resize(0);
    layerFinishValues.Resize(kMaxBreaks + 1);
    layerFinishCount = 0;
    auto append = [&](float x) {
        if (layerFinishCount > 0 && !(x > layerFinishValues.Get(layerFinishCount))) return;
        if (layerFinishCount >= kMaxBreaks) {
            // Full: the last entry becomes the new end, so the pieces still
            // reach the layer's end.
            layerFinishValues.At(layerFinishCount) = x;
            return;
        }
        layerFinishValues.At(++layerFinishCount) = x;
    };
    FrameModel* model = CutPointModel();
    auto appendFaceChanges = [&](float zs, float ze) {
        if (!model) return;
        for (int p = 2; p <= model->GetPointCount() - 1; ++p) {
            const float xp = model->GetPointLocation(p);
            if (xp <= zs + 0.01f) continue;
            if (xp >= ze - 0.01f) break;
            if (ClassifyFaceChange(face, static_cast<short>(p)) != 0.0f) append(xp);
        }
    };
    if (zones < 1) {
        // No design zone on the face: the layer is split at the face's
        // changes only.
        append(xL);
        appendFaceChanges(xL, xR);
        append(xR);
    } else {
        locationX = xL;
        const short zFirst = std::min(zones, GetZoneCoverAt(zones, 1, currentStrip, face, &zoneCover, 2, db));
        locationX = xR;
        const short zLast = std::min(zones, GetZoneCoverAt(zones, 1, currentStrip, face, &zoneCover, 1, db));
        for (short z = zFirst; z <= zLast; ++z) {
            float zs = reinf->GetLeftEndLocation(currentStrip, face, z);
            if (z == zFirst && zs - 0.01f <= xL) zs = xL;
            float ze = reinf->GetRightEndLocation(currentStrip, face, z);
            if (z == zLast && xR <= ze + 0.01f) ze = xR;
            append(zs);
            appendFaceChanges(zs, ze);
            append(ze);
        }
    }

    const short n = layerFinishCount;
    const float sL = original.leftStagger, sR = original.rightStagger;
    short slot = current;
    for (short k = 1; k <= n - 1; ++k) {
        const bool last = k == n - 1;
        if (layoutLayers.GetExtent(1) <= slot + 2)
            layoutLayers.Resize(std::max(StripCount(), layoutLayers.GetExtent(0)), slot + 10);
        // Every piece starts from the unsplit layer.
        ReinfLayer& L = layoutLayers.At(s, slot);
        L = original;
        float left = xL, right = xR;
        if (k > 1) {
            left = layerFinishValues.Get(k);
            L.leftDevTension = L.leftDevCompression = 100.0f;
        }
        if (!last) {
            right = layerFinishValues.Get(k + 1);
            L.rightDevTension = L.rightDevCompression = 100.0f;
        }
        // The left stagger zone runs over xL .. xL + sL, the right one over
        // xR - sR .. xR; a piece wholly inside one holds the alternate bars
        // only.
        auto halveBars = [&]() {
            short half = L.numberOfBars;
            CMyUtil::RoundToStep(static_cast<float>(L.numberOfBars) * 0.5f, 1.0f, &half, 2);
            L.numberOfBars = half;
        };
        float leftStagger = 0.0f, rightStagger = 0.0f;
        if (xL + sL >= right) {
            halveBars();
        } else if (xR - sR >= right) {
            leftStagger = xL + sL >= left ? (xL + sL) - left : 0.0f;
        } else if (xL + sL >= left) {
            leftStagger = (xL + sL) - left;
            rightStagger = right - (xR - sR);
        } else if (xR - sR < left) {
            halveBars();
        } else {
            rightStagger = right - (xR - sR);
        }
        L.leftDistance = left - ColumnLineX(L.leftRefColumn);
        L.leftStagger = leftStagger;
        L.rightDistance = right - ColumnLineX(L.rightRefColumn);
        L.rightStagger = rightStagger;
        L.kind = 5 + face;  // the layout's layers: 5 top, 6 bottom
        locationX = left;
        GetZoneCoverAt(zones, 1, currentStrip, face, &zoneCover, 2, db);
        L.leftCover = zoneCover;
        locationX = right;
        GetZoneCoverAt(zones, 1, currentStrip, face, &zoneCover, 1, db);
        L.rightCover = zoneCover;
        if (!last) ++slot;
    }
    layoutLayerCount.At(s) = slot;
}
