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
        // A beam frame's middle-strip rows follow the slab panel's corner;
        // they are left as they are here.
        if (row.shapeKind == 2 && beam) continue;
        const double m = row.shapeKind == 2 ? -1.0 : 1.0;
        const int opposite = R % 2 == 0 ? R + 1 : R - 1;
        const double own1 = outward(row.shapeIndex, R, x1), own2 = outward(row.shapeIndex, R, x2);
        const double opp1 = outward(row.shapeIndex, opposite, x1), opp2 = outward(row.shapeIndex, opposite, x2);
        double step = 0.0, offset = O, length = T, fall = 0.0;
        if (hasStep && w < own1) step = std::max(w, opp1) - own1;
        if (hasTaper) {
            if (T != 0.0f && f < own2) {
                const Point from = T >= 0 ? Point{x1, hasStep ? w : outward(slabLayer, R, x1)}
                                          : Point{x2, outward(slabLayer, R, x2)};
                const Point to = T >= 0 ? Point{x2, f} : Point{x1, f};
                double xi = 0.0;
                if (Meet(from, to, {x1, own1}, {x2, own2}, xi)) {
                    if (T >= 0) {
                        offset += xi - x1;
                        length -= xi - x1;
                    } else {
                        length += xi - x2;
                    }
                }
                if (f < opp2) {
                    fall = opp2 - own2;
                    double xj = 0.0;
                    if (Meet(from, to, {x1, opp1}, {x2, opp2}, xj)) {
                        if (T >= 0) {
                            length -= x2 - xj;
                        } else {
                            length += x1 - xj;
                            offset += xj - x1;
                        }
                    }
                } else {
                    fall = f - own2;
                }
            }
            if (hasStep) {
                if (T >= 0) fall -= step;
                else step -= fall;
            }
        }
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
