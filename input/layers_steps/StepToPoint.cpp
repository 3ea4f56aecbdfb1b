// "Full Horizontal Step to Point": the corners of one side of the layers
// brought in to a nominated width at a step, by a step, a slope or both.
#include <algorithm>
#include <cmath>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"

namespace step_to_point {

constexpr int kWidthGrid = 94;

struct Point {
    double x = 0.0, s = 0.0;
};

// Where the segments a-b and c-d meet, as the location along the frame;
// false when they do not.
bool Meet(Point a, Point b, Point c, Point d, double& at) {
    const double rx = b.x - a.x, rs = b.s - a.s, qx = d.x - c.x, qs = d.s - c.s;
    const double den = rx * qs - rs * qx;
    if (std::fabs(den) < 1e-12) return false;
    const double t = ((c.x - a.x) * qs - (c.s - a.s) * qx) / den;
    const double u = ((c.x - a.x) * rs - (c.s - a.s) * rx) / den;
    if (t < -1e-9 || t > 1 + 1e-9 || u < -1e-9 || u > 1 + 1e-9) return false;
    at = a.x + t * rx;
    return true;
}

// The step-in part of one corner: how far it steps and falls, from where
// and over what length, all in outward coordinates.
struct StepIn {
    double step = 0.0, fall = 0.0, offset = 0.0, length = 0.0;
};

template <class SlabAt>
StepIn StepInPart(bool hasStep, bool hasTaper, double f, double T, double O, double w, double x1, double x2,
                  double own1, double own2, double opp1, double opp2, SlabAt slab) {
    StepIn r;
    r.offset = O;
    r.length = T;
    if (hasStep && w < own1) r.step = std::max(w, opp1) - own1;
    if (hasTaper) {
        if (T != 0.0 && f < own2) {
            const Point from = T >= 0 ? Point{x1, hasStep ? w : slab(x1)} : Point{x2, slab(x2)};
            const Point to = T >= 0 ? Point{x2, f} : Point{x1, f};
            double xi = 0.0;
            if (Meet(from, to, {x1, own1}, {x2, own2}, xi)) {
                if (T >= 0) {
                    r.offset += xi - x1;
                    r.length -= xi - x1;
                } else {
                    r.length += xi - x2;
                }
            }
            if (f < opp2) {
                r.fall = opp2 - own2;
                double xj = 0.0;
                if (Meet(from, to, {x1, opp1}, {x2, opp2}, xj)) {
                    if (T >= 0) {
                        r.length -= x2 - xj;
                    } else {
                        r.length += x1 - xj;
                        r.offset += xj - x1;
                    }
                }
            } else {
                r.fall = f - own2;
            }
        }
        if (hasStep) {
            if (T >= 0) r.fall -= r.step;
            else r.step -= r.fall;
        }
    }
    return r;
}

}  // namespace step_to_point

float InStepsDataSet::GetCornerWidth(int sectionSide, short strip, float x, short part, int corner, float* left,
                                     float* right) const {
    if (corner < 0 || corner > 3) return 0.0f;
    auto* sets = dynamic_cast<FrameDataSets*>(itemList);
    FrameModel* model = sets ? sets->GetFrameModel() : nullptr;
    if (!model) return 0.0f;
    auto query = [&](short layer, float& l, float& r) {
        float at = x;
        short point = 1;
        model->FindStripPointIndex(strip, &at, &point);
        short p = layer;
        FrameSectionRecord rec;
        model->GetSectionAt(x, strip, &point, &p, &rec);
        const FrameSectionRecord::Group& g = sectionSide == 2 ? rec.before : rec.after;
        const bool top = corner <= 1;
        l = top ? g.topLeft : g.bottomLeft;
        r = -(top ? g.topRight : g.bottomRight);
        return corner % 2 == 0 ? l : r;
    };
    float l = 0.0f, r = 0.0f;
    float result = query(part, l, r);
    if (strip == 2) {
        const InLayersDataSet* layers = geomdata::ItemAs<InLayersDataSet>(itemList, 6);
        const short slab = layers ? layers->partLayer.Get(InLayersDataSet::kSlabPanel) : -1;
        float sl = 0.0f, sr = 0.0f;
        const float slabResult = query(slab, sl, sr);
        result = slabResult - result;
        l = sl - l;
        r = sr - r;
    }
    if (left) *left = l;
    if (right) *right = r;
    return result;
}

void InStepsDataSet::GetFreeSides(int stepIndex, bool& left, bool& right) const {
    const int s = stepIndex + 1;
    if (s < 1 || s > numOfSteps) return;
    for (int r = 0; r <= lastHorizontalRow.Get(s); ++r) {
        if (horizontalRows.Get(s, r).stepThis != 'Y') continue;
        const int code = horizontalAttributes.Get(s, r);
        if (code == 4 || code == 6) left = false;
        if (code == 5 || code == 7) right = false;
    }
}

void InStepsDataSet::StepToPoint(short stepNumber, bool hasStep, bool hasTaper, float F, float T, float O, float W,
                                 int side) {
    using step_to_point::Point;
    using step_to_point::Meet;
    if (stepNumber < 1 || stepNumber > numOfSteps) return;
    const InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const InLayersDataSet* layers = geomdata::ItemAs<InLayersDataSet>(itemList, 6);
    const bool beam = general && general->memberType == 1;
    const short slabLayer = layers ? layers->partLayer.Get(InLayersDataSet::kSlabPanel) : -1;
    const double k = side == 0 ? 1.0 : -1.0;  // width coordinate to outward
    const double w = k * W, f = k * F;
    const double x1 = GetStepLocation(stepNumber - 1) + O, x2 = x1 + T;
    auto outward = [&](short layer, int corner, double x) {
        return k * GetCornerWidth(1, 1, static_cast<float>(x), layer, corner, nullptr, nullptr);
    };
    int R = -1;
    short previous = -1;
    for (int i = 0; i <= lastHorizontalRow.Get(stepNumber); ++i) {
        StepAttributeRecord& row = horizontalRows.At(stepNumber, i);
        if (row.shapeKind < 0 || row.shapeKind > 2) continue;
        R = (R >= 0 && row.shapeIndex == previous) ? R + 1 : 0;
        previous = row.shapeIndex;
        if ((side == 0) != (R % 2 == 0) || R > 3) continue;
        // A beam frame's middle-strip rows follow the slab panel's corner.
        if (row.shapeKind == 2 && beam) {
            FollowSlabPanelCorner(row.shapeIndex, side, i, R, stepNumber, -1);
            continue;
        }
        const double m = row.shapeKind == 2 ? -1.0 : 1.0;
        const int opposite = R % 2 == 0 ? R + 1 : R - 1;
        const double own1 = outward(row.shapeIndex, R, x1), own2 = outward(row.shapeIndex, R, x2);
        const double opp1 = outward(row.shapeIndex, opposite, x1), opp2 = outward(row.shapeIndex, opposite, x2);
        const step_to_point::StepIn in = step_to_point::StepInPart(hasStep, hasTaper, f, T, O, w, x1, x2, own1, own2, opp1,
                                                                   opp2, [&](double x) { return outward(slabLayer, R, x); });
        const double step = in.step, offset = in.offset, length = in.length, fall = in.fall;
        if (hasStep && m * step != 0.0) {
            row.stepThis = 'Y';
            row.stepOffset = static_cast<float>(offset);
            row.stepSize = static_cast<float>(m * step);
            SetGeometryChanged(1);
        }
        if (hasTaper && m * fall != 0.0) {
            row.stepThis = 'Y';
            row.stepOffset = static_cast<float>(offset);
            row.fallSize = static_cast<float>(m * fall);
            row.taperLength = static_cast<float>(length);
            SetGeometryChanged(1);
        }
    }
    if (itemList) itemList->SetNeedsUpdate(step_to_point::kWidthGrid);
    if (auto* sets = dynamic_cast<FrameDataSets*>(itemList)) sets->ApplyGeometryChanges();
}

// ------------------------------------------------------------ sides and corners of layers

void InStepsDataSet::StepOneRow(StepAttributeRecord& r, bool overwrite, bool hasStep, bool hasTaper, float F, float T,
                                float O, float W) {
    r.stepThis = 'Y';
    if (overwrite || r.stepOffset == 0.0f) r.stepOffset = O;
    if (hasStep && (overwrite || r.stepSize == 0.0f)) {
        r.stepSize = W;
        SetGeometryChanged(1);
    }
    if (hasTaper && F != 0.0f && T != 0.0f) {
        if (overwrite || r.fallSize == 0.0f) {
            r.fallSize = F;
            SetGeometryChanged(1);
        }
        if (overwrite || r.taperLength == 0.0f) {
            r.taperLength = T;
            SetGeometryChanged(1);
        }
    }
}

void InStepsDataSet::StepLayerSides(short stepNumber, int row, bool overwrite, bool hasStep, bool hasTaper, float F,
                                    float T, float O, float W, int side) {
    if (stepNumber < 1 || stepNumber > numOfSteps || row < 0 || row > lastHorizontalRow.Get(stepNumber)) return;
    const StepAttributeRecord current = horizontalRows.Get(stepNumber, row);
    if (current.shapeKind < 0) return;
    int first = -1, last = -1;
    for (int j = 0; j <= lastHorizontalRow.Get(stepNumber); ++j) {
        const StepAttributeRecord& r = horizontalRows.Get(stepNumber, j);
        if (r.shapeKind == current.shapeKind && r.shapeIndex == current.shapeIndex) {
            if (first < 0) first = j;
            last = j;
        }
    }
    for (int j = first; j >= 0 && j <= last; ++j) {
        const int at = j - first;
        const bool take = side == 2 || (side == 0 && (at == 0 || at == 2)) || (side == 1 && (at == 1 || at == 3));
        if (take) StepOneRow(horizontalRows.At(stepNumber, j), overwrite, hasStep, hasTaper, F, T, O, W);
    }
    if (itemList) itemList->SetNeedsUpdate(step_to_point::kWidthGrid);
    if (auto* sets = dynamic_cast<FrameDataSets*>(itemList)) sets->ApplyGeometryChanges();
}

void InStepsDataSet::StepLayerCorners(short stepNumber, bool overwrite, bool hasStep, bool hasTaper, float F, float T,
                                      float O, float W, const std::vector<int>& rows) {
    if (stepNumber < 1 || stepNumber > numOfSteps) return;
    for (int j : rows)
        if (j >= 0 && j <= lastHorizontalRow.Get(stepNumber))
            StepOneRow(horizontalRows.At(stepNumber, j), overwrite, hasStep, hasTaper, F, T, O, W);
    if (itemList) itemList->SetNeedsUpdate(step_to_point::kWidthGrid);
    if (auto* sets = dynamic_cast<FrameDataSets*>(itemList)) sets->ApplyGeometryChanges();
}

// ------------------------------------------------------------ middle strip of a beam frame

namespace step_to_point {

// The parts of a stepped edge as points (location, outward coordinate):
// where a leading slope starts (p[0]), the foot of the step (p[1]), its
// head (p[2]) and where a trailing slope ends (p[3]).
struct EdgePath {
    Point p[4];
};

// The path of a corner row's step at location at, from the coordinate the
// edge has where the path starts.
template <class StartAt>
EdgePath PathOfRow(const StepAttributeRecord& r, double at, StartAt startAt) {
    EdgePath e;
    const double t = r.taperLength, o = r.stepOffset;
    e.p[0].x = at + o + std::min(t, 0.0);
    e.p[0].s = startAt(e.p[0].x);
    e.p[1] = t < 0 ? Point{at + o, e.p[0].s + r.fallSize} : e.p[0];
    e.p[2] = r.stepSize != 0.0f ? Point{at + o, e.p[1].s + r.stepSize} : e.p[1];
    e.p[3] = t > 0 ? Point{at + o + t, e.p[2].s + r.fallSize} : e.p[2];
    return e;
}

}  // namespace step_to_point

void InStepsDataSet::FollowSlabPanelCorner(short layer, int side, int row, int corner, short stepIn, short stepOut) {
    using step_to_point::EdgePath;
    using step_to_point::Meet;
    using step_to_point::Point;
    const InLayersDataSet* layers = geomdata::ItemAs<InLayersDataSet>(itemList, 6);
    const short slab = layers ? layers->partLayer.Get(InLayersDataSet::kSlabPanel) : -1;
    if (slab < 0) return;
    // The slab panel's row of the same corner: its first row plus the corner.
    auto slabRowOf = [&](short step) -> int {
        for (int i = 0; i <= lastHorizontalRow.Get(step); ++i) {
            const StepAttributeRecord& r = horizontalRows.Get(step, i);
            if (r.shapeKind >= 0 && r.shapeKind <= 2 && r.shapeIndex == slab) {
                const int at = i + corner;
                return at <= lastHorizontalRow.Get(step) ? at : -1;
            }
        }
        return -1;
    };
    const double k = side == 0 ? 1.0 : -1.0;
    auto slabCorner = [&](double x) {
        return k * GetCornerWidth(1, 1, static_cast<float>(x), slab, corner, nullptr, nullptr);
    };
    // The middle strip's own width at the corner: the layer may not step
    // past it.
    auto limit = [&](double x, int sectionSide) {
        return k * GetCornerWidth(sectionSide, 2, static_cast<float>(x), layer, corner, nullptr, nullptr);
    };
    auto write = [&](StepAttributeRecord& r, const EdgePath& e, double at, bool narrows) {
        const double offset = e.p[2].x - at;
        auto changes = [narrows](double from, double to) { return narrows ? to < from : from < to; };
        if (e.p[0].x < e.p[1].x && changes(e.p[0].s, e.p[1].s)) {
            r.stepThis = 'Y';
            r.stepOffset = static_cast<float>(offset);
            r.fallSize = static_cast<float>(e.p[1].s - e.p[0].s);
            r.taperLength = static_cast<float>(e.p[0].x - e.p[1].x);
            SetGeometryChanged(1);
        }
        if (changes(e.p[1].s, e.p[2].s)) {
            r.stepThis = 'Y';
            r.stepOffset = static_cast<float>(offset);
            r.stepSize = static_cast<float>(e.p[2].s - e.p[1].s);
            SetGeometryChanged(1);
        }
        if (e.p[3].x > e.p[2].x && changes(e.p[2].s, e.p[3].s)) {
            r.stepThis = 'Y';
            r.stepOffset = static_cast<float>(offset);
            r.fallSize = static_cast<float>(e.p[3].s - e.p[2].s);
            r.taperLength = static_cast<float>(e.p[3].x - e.p[2].x);
            SetGeometryChanged(1);
        }
    };

    // Step in: the slab corner's path, clipped forward at the first part
    // that would carry the row past the middle strip's width.
    const int slabIn = slabRowOf(stepIn);
    if (slabIn < 0 || row > lastHorizontalRow.Get(stepIn)) return;
    const StepAttributeRecord in = horizontalRows.Get(stepIn, slabIn);
    const double X = GetStepLocation(stepIn - 1);
    EdgePath e = step_to_point::PathOfRow(in, X, slabCorner);
    double xi = 0.0;
    if (in.taperLength < 0 && limit(e.p[1].x, 2) > e.p[1].s &&
        Meet(e.p[0], e.p[1], {e.p[0].x, limit(e.p[0].x, 1)}, {e.p[1].x, limit(e.p[1].x, 2)}, xi)) {
        const double t = e.p[1].x != e.p[0].x ? (xi - e.p[0].x) / (e.p[1].x - e.p[0].x) : 0.0;
        const Point cut{xi, e.p[0].s + t * (e.p[1].s - e.p[0].s)};
        e.p[1] = e.p[2] = e.p[3] = cut;
    } else if (in.stepSize != 0.0f && e.p[2].s < limit(e.p[2].x, 2)) {
        e.p[2].s = e.p[3].s = limit(e.p[2].x, 2);
    } else if (in.taperLength > 0 && e.p[3].s < limit(e.p[3].x, 2) &&
               Meet(e.p[2], e.p[3], {e.p[2].x, limit(e.p[2].x, 1)}, {e.p[3].x, limit(e.p[3].x, 2)}, xi)) {
        const double t = e.p[3].x != e.p[2].x ? (xi - e.p[2].x) / (e.p[3].x - e.p[2].x) : 0.0;
        e.p[3] = Point{xi, e.p[2].s + t * (e.p[3].s - e.p[2].s)};
    }
    write(horizontalRows.At(stepIn, row), e, X, true);
    if (stepOut < 1) return;

    // Step out: the return of the slab corner from its rebated width,
    // clipped backward where it would leave the middle strip.
    const int slabOut = slabRowOf(stepOut);
    if (slabOut < 0 || row > lastHorizontalRow.Get(stepOut)) return;
    const StepAttributeRecord out = horizontalRows.Get(stepOut, slabOut);
    const double Y = GetStepLocation(stepOut - 1);
    const double rebated = static_cast<double>(in.stepSize) + in.fallSize;
    EdgePath q = step_to_point::PathOfRow(out, Y, [&](double x) { return slabCorner(x) + rebated; });
    if (out.taperLength > 0 && q.p[2].s < limit(q.p[2].x, 2) &&
        Meet(q.p[2], q.p[3], {q.p[2].x, limit(q.p[2].x, 2)}, {q.p[3].x, limit(q.p[3].x, 1)}, xi)) {
        const double t = q.p[3].x != q.p[2].x ? (xi - q.p[2].x) / (q.p[3].x - q.p[2].x) : 0.0;
        const Point cut{xi, q.p[2].s + t * (q.p[3].s - q.p[2].s)};
        q.p[0] = q.p[1] = q.p[2] = cut;
    } else if (out.stepSize != 0.0f && q.p[1].s < limit(q.p[1].x, 2)) {
        q.p[0].s = q.p[1].s = limit(q.p[1].x, 2);
    } else if (out.taperLength < 0 && q.p[0].s < limit(q.p[0].x, 2) &&
               Meet(q.p[0], q.p[1], {q.p[0].x, limit(q.p[0].x, 2)}, {q.p[1].x, limit(q.p[1].x, 1)}, xi)) {
        const double t = q.p[1].x != q.p[0].x ? (xi - q.p[0].x) / (q.p[1].x - q.p[0].x) : 0.0;
        q.p[0] = Point{xi, q.p[0].s + t * (q.p[1].s - q.p[0].s)};
    }
    write(horizontalRows.At(stepOut, row), q, Y, false);
}

// ------------------------------------------------------------ rebate to a point

void InStepsDataSet::RebateToPoint(short stepA, short stepB, bool hasStep, bool hasTaper, float F, float T, float O,
                                   float W, float L, bool outHasTaper, bool outHasStep, float Tout, float E, float Fo,
                                   int side) {
    using step_to_point::Meet;
    using step_to_point::Point;
    if (stepA < 1 || stepA > numOfSteps || stepB < 1 || stepB > numOfSteps || stepA == stepB) return;
    if (!outHasTaper && !outHasStep) outHasStep = true;
    short in = stepA, out = stepB;
    if (GetStepLocation(stepB - 1) < GetStepLocation(stepA - 1)) std::swap(in, out);
    const InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const InLayersDataSet* layers = geomdata::ItemAs<InLayersDataSet>(itemList, 6);
    const bool beam = general && general->memberType == 1;
    const short slabLayer = layers ? layers->partLayer.Get(InLayersDataSet::kSlabPanel) : -1;
    const double k = side == 0 ? 1.0 : -1.0;
    const double w = k * W, f = k * F, e = k * E, fo = k * Fo;
    const double x1 = GetStepLocation(in - 1) + O, x2 = x1 + T;
    const double end = std::max(x1, x2);
    const double xo1 = Tout >= 0 ? end + L : end + L - Tout;
    const double xo2 = Tout >= 0 ? xo1 + Tout : end + L;
    const double outAt = GetStepLocation(out - 1);
    auto outward = [&](int sectionSide, short layer, int corner, double x) {
        return k * GetCornerWidth(sectionSide, 1, static_cast<float>(x), layer, corner, nullptr, nullptr);
    };
    int R = -1;
    short previous = -1;
    for (int i = 0; i <= lastHorizontalRow.Get(in); ++i) {
        StepAttributeRecord& row = horizontalRows.At(in, i);
        if (row.shapeKind < 0 || row.shapeKind > 2) continue;
        R = (R >= 0 && row.shapeIndex == previous) ? R + 1 : 0;
        previous = row.shapeIndex;
        if ((side == 0) != (R % 2 == 0) || R > 3) continue;
        if (row.shapeKind == 2 && beam) {
            FollowSlabPanelCorner(row.shapeIndex, side, i, R, in, out);
            continue;
        }
        const double m = row.shapeKind == 2 ? -1.0 : 1.0;
        const int opposite = R % 2 == 0 ? R + 1 : R - 1;
        const short layer = row.shapeIndex;
        const double own1 = outward(1, layer, R, x1), own2 = outward(1, layer, R, x2);
        const double opp1 = outward(1, layer, opposite, x1), opp2 = outward(1, layer, opposite, x2);
        const step_to_point::StepIn s = step_to_point::StepInPart(
            hasStep, hasTaper, f, T, O, w, x1, x2, own1, own2, opp1, opp2,
            [&](double x) { return outward(1, slabLayer, R, x); });
        if (hasStep && m * s.step != 0.0) {
            row.stepThis = 'Y';
            row.stepOffset = static_cast<float>(s.offset);
            row.stepSize = static_cast<float>(m * s.step);
            SetGeometryChanged(1);
        }
        if (hasTaper && m * s.fall != 0.0) {
            row.stepThis = 'Y';
            row.stepOffset = static_cast<float>(s.offset);
            row.fallSize = static_cast<float>(m * s.fall);
            row.taperLength = static_cast<float>(s.length);
            SetGeometryChanged(1);
        }
        // The return at the other step restores the corner's whole change.
        const double Z = s.step + s.fall;
        // The rebated width: the stepped width unless a slope follows the step.
        const double g = hasStep && (T < 0 || !hasTaper) ? w : f;
        const double oOwn1 = outward(2, layer, R, xo1), oOwn2 = outward(2, layer, R, xo2);
        const double oOpp1 = outward(2, layer, opposite, xo1), oOpp2 = outward(2, layer, opposite, xo2);
        double M = xo1 - outAt, length = Tout, back = -Z, backFall = 0.0;
        if (outHasTaper && Tout >= 0) {
            const double G = outHasStep ? fo : g;
            const Point from{xo1, G}, to{xo2, outward(2, slabLayer, R, xo2)};
            double xi = 0.0;
            if (oOpp2 > g && Meet(from, to, {xo2, oOpp2}, {xo1, oOpp1}, xi)) {
                length -= xi - xo1;
                M += xi - xo1;
            }
            if (oOwn2 > g && Meet(from, to, {xo2, oOwn2}, {xo1, oOwn1}, xi)) length -= xo2 - xi;
            double r = 0.0;
            if (g < oOpp1) r = G <= oOpp1 ? 0.0 : std::min(G, oOwn1) - oOpp1;
            else if (g >= oOwn1) r = 0.0;
            else if (G > oOpp1 && G <= oOwn1) r = G - g;
            else if (G > oOwn1) r = oOwn1 - g;
            back = r;
            backFall = -(Z + r);
        } else if (outHasTaper) {
            const double G = outHasStep ? e : outward(2, slabLayer, R, xo1);
            const Point from{xo2, g}, to{xo1, G};
            double xi = 0.0;
            if (g < oOpp2 && Meet(from, to, {xo2, oOpp2}, {xo1, oOpp1}, xi)) length += xi - xo2;
            if (oOwn2 > g && Meet(from, to, {xo2, oOwn2}, {xo1, oOwn1}, xi)) {
                length += xo1 - xi;
                M += xi - xo1;
            }
            double r = 0.0;
            if (g < oOpp2) r = G <= oOpp2 ? 0.0 : std::min(G, oOwn2) - oOpp2;
            else if (g >= oOwn2) r = 0.0;
            else if (G > oOpp2 && G <= oOwn2) r = G - g;
            else if (G > oOwn2) r = oOwn2 - g;
            backFall = r;
            back = -(Z + r);
        }
        if (i > lastHorizontalRow.Get(out)) continue;
        StepAttributeRecord& ret = horizontalRows.At(out, i);
        if (outHasStep && m * back != 0.0) {
            ret.stepThis = 'Y';
            ret.stepOffset = static_cast<float>(M);
            ret.stepSize = static_cast<float>(m * back);
            SetGeometryChanged(1);
        }
        if (outHasTaper && m * backFall != 0.0) {
            ret.stepThis = 'Y';
            ret.stepOffset = static_cast<float>(M);
            ret.fallSize = static_cast<float>(m * backFall);
            ret.taperLength = static_cast<float>(length);
            SetGeometryChanged(1);
        }
    }
    if (itemList) itemList->SetNeedsUpdate(step_to_point::kWidthGrid);
    if (auto* sets = dynamic_cast<FrameDataSets*>(itemList)) sets->ApplyGeometryChanges();
}
