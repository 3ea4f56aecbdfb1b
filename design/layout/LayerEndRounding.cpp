// The last step of a strip's layout: the ends of the layers the design
// added are moved onto column lines, onto changes of their concrete face,
// or to the detailing increment, so that they can be dimensioned; the
// stagger lengths are rounded down to the increment. An end moves the way
// that lengthens its layer; a joint of two layers of one face moves into
// the layer with less steel, and both layers keep it.
#include <cmath>
#include <utility>

#include "design/OutDetrebar.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "model/FrameModel.h"

namespace {
constexpr int kRoundingSpansItem = 1, kRoundingReinfItem = 13;
constexpr int kUnitInch = 692;
}  // namespace

float OutDetrebar::DetailingIncrement(int unitSystem) {
    // 50 mm, or 2 in (50.8 mm rounded to 1/8 in in inches) in imperial units.
    if (unitSystem == 2) return UnitConverter::RoundInUnit(kUnitInch, 50.8f, 0.125f, 0);
    return 50.0f;
}

float OutDetrebar::ColumnLineX(int column) {
    const auto* spans = LayoutInput<InSpansDataSet>(kRoundingSpansItem);
    return spans ? spans->spanPosition.Get(column, 1) : 0.0f;
}

float OutDetrebar::FaceLevelAt(short face, float x, int side) {
    const auto* reinf = LayoutInput<InReinfDataSet>(kRoundingReinfItem);
    FrameModel* model = reinf ? reinfframe::LevelModel(*reinf) : nullptr;
    if (!model) return 0.0f;
    short point = 0;
    float top = 0.0f, bottom = 0.0f;
    model->GetConcreteTopBottom(currentStrip, &point, x, side, &top, &bottom, -1, -1, 0);
    return face == 0 ? top : bottom;
}

FrameModel* OutDetrebar::CutPointModel() {
    if (!document || !FrameDocHooks().modelMode1) return nullptr;
    return FrameDocHooks().modelMode1(*document);
}

float OutDetrebar::ClassifyFaceChange(short face, short k) {
    FrameModel* model = CutPointModel();
    if (!model) return 0.0f;
    const float xk = model->GetPointLocation(k);
    const float la = FaceLevelAt(face, xk, 2), lb = FaceLevelAt(face, xk, 1);
    if (std::fabs(lb - la) > 0.01f) return 1.0f;  // the face steps
    const float xPrev = model->GetPointLocation(k - 1), xNext = model->GetPointLocation(k + 1);
    if (!(xk - xPrev > 0.0f) || !(xNext - xk > 0.0f)) return 0.0f;  // no slope without a length
    const float lc = FaceLevelAt(face, xPrev, 1), ld = FaceLevelAt(face, xNext, 2);
    const float s1 = (la - lc) / (xk - xPrev), s2 = (ld - lb) / (xNext - xk);
    return std::fabs(s1 - s2) > 0.0001f ? 2.0f : 0.0f;  // the face changes slope
}

int OutDetrebar::IsAtSupportOrFaceChange(float x, short face) {
    const auto* spans = LayoutInput<InSpansDataSet>(kRoundingSpansItem);
    if (!spans) return 0;
    for (int i = 0; i <= spans->numOfSpans + 1; ++i)
        if (std::fabs(x - spans->spanPosition.Get(i, 1)) < 0.1f || std::fabs(x - spans->spanPosition.Get(i, 2)) < 0.1f)
            return 1;
    if (FrameModel* model = CutPointModel())
        for (int k = 2; k <= model->GetPointCount() - 1; ++k) {
            const float xk = model->GetPointLocation(k);
            if (xk - 0.1f < x && x < xk + 0.1f && ClassifyFaceChange(face, static_cast<short>(k)) != 0.0f) return 1;
        }
    return 0;
}

int OutDetrebar::FindSupportOrFaceChange(float x, short face, float reach, short direction, short refColumn,
                                         float* distance) {
    const auto* spans = LayoutInput<InSpansDataSet>(kRoundingSpansItem);
    if (!spans) return 0;
    bool found = false;
    float at = 0.0f;
    // Column lines on either side of x.
    for (int i = 0; i <= spans->numOfSpans + 1 && !found; ++i)
        for (int end = 1; end <= 2 && !found; ++end) {
            const float line = spans->spanPosition.Get(i, end);
            if (x != line && std::fabs(x - line) < reach) found = true, at = line;
        }
    // Else a change of the face ahead of x in the direction of movement.
    if (!found)
        if (FrameModel* model = CutPointModel())
            for (int k = 2; k <= model->GetPointCount() - 1 && !found; ++k) {
                const float xk = model->GetPointLocation(k);
                const bool ahead = (direction == 2 && xk - reach < x && x < xk) || (direction == 1 && xk < x && x < xk + reach);
                if (ahead && ClassifyFaceChange(face, static_cast<short>(k)) != 0.0f) found = true, at = xk;
            }
    if (!found) return 0;
    *distance = at - ColumnLineX(refColumn);
    return 1;
}

void OutDetrebar::RoundLayerEnds() {
    const auto* reinf = LayoutInput<InReinfDataSet>(kRoundingReinfItem);
    const int s = currentStrip - 1;
    const int count = layoutLayerCount.Get(s);
    int firstDesign = 1;
    if (reinf)
        for (int kind = 2; kind <= 4; ++kind) firstDesign += std::max<short>(0, reinf->GetLayerCount(currentStrip, kind));
    const float step = DetailingIncrement(layout::UnitSystemInUse());
    auto steel = [](const ReinfLayer& L) { return static_cast<float>(L.numberOfBars) * L.barValue; };
    auto leftX = [&](const ReinfLayer& L) { return ColumnLineX(L.leftRefColumn) + L.leftDistance; };
    auto rightX = [&](const ReinfLayer& L) { return ColumnLineX(L.rightRefColumn) + L.rightDistance; };
    // One end of layer i: its column and distance, the partner's joined
    // end, and the direction (1 towards smaller x, 2 towards larger x).
    auto roundEnd = [&](ReinfLayer& L, short column, float& endDistance, float& stagger, ReinfLayer* partner,
                        bool partnerLeftEnd, short direction) {
        const short face = static_cast<short>(L.kind - 5);
        const float x = ColumnLineX(column) + endDistance;
        // An end at the frame's end less the cover stays there, and no end
        // is moved into that cover (the column line of the frame's end, or
        // the next increment, would put the bar at the slab's edge).
        const float first = FrameEndLessCover(face, 1), last = FrameEndLessCover(face, 2);
        const bool atFrameEnd = std::fabs(x - first) < 0.1f || std::fabs(x - last) < 0.1f;
        if (!atFrameEnd && IsAtSupportOrFaceChange(x, face) == 0) {
            float moved = endDistance;
            if (FindSupportOrFaceChange(x, face, step, direction, column, &moved) == 0)
                CMyUtil::RoundToStep(endDistance, step, &moved, direction == 1 ? 1 : 2);
            const float xMoved = ColumnLineX(column) + moved;
            if (xMoved < first) moved = first - ColumnLineX(column);
            if (xMoved > last) moved = last - ColumnLineX(column);
            endDistance = moved;
            const float xNew = ColumnLineX(column) + endDistance;
            if (partner) {
                if (partnerLeftEnd) partner->leftDistance = xNew - ColumnLineX(partner->leftRefColumn);
                else partner->rightDistance = xNew - ColumnLineX(partner->rightRefColumn);
            }
        }
        if (stagger != 0.0f) CMyUtil::RoundToStep(stagger, step, &stagger, 1);
    };
    for (int i = firstDesign; i <= count; ++i) {
        ReinfLayer& L = layoutLayers.At(s, i);
        // The left end: a partner is a design layer of the kind whose right
        // end meets it.
        ReinfLayer* partner = nullptr;
        const float xl = leftX(L);
        for (int j = firstDesign; j <= count && !partner; ++j)
            if (j != i && std::as_const(layoutLayers).At(s, j).kind == L.kind && std::fabs(rightX(std::as_const(layoutLayers).At(s, j)) - xl) < 1.0f)
                partner = &layoutLayers.At(s, j);
        short direction = partner ? (steel(L) <= steel(*partner) ? 2 : 1) : 1;
        roundEnd(L, L.leftRefColumn, L.leftDistance, L.leftStagger, partner, false, direction);
        // The right end: a partner is any layer of the strip of the kind
        // whose left end meets it.
        partner = nullptr;
        const float xr = rightX(L);
        for (int j = 1; j <= count && !partner; ++j)
            if (j != i && std::as_const(layoutLayers).At(s, j).kind == L.kind && std::fabs(leftX(std::as_const(layoutLayers).At(s, j)) - xr) < 1.0f)
                partner = &layoutLayers.At(s, j);
        direction = partner ? (steel(L) > steel(*partner) ? 2 : 1) : 2;
        roundEnd(L, L.rightRefColumn, L.rightDistance, L.rightStagger, partner, true, direction);
    }
}
