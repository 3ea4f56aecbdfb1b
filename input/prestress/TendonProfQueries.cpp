// The profile queries (height, slope and level of a tendon, the soffit
// under it, the height range of a strip) and the control points.
#include <algorithm>
#include <cmath>

#include "document/dataset/FrameDataSets.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"

namespace tendonprofquery {

// The bottom concrete level at end e (0 its start, 1 its end) of the
// model's segment from point p to point p + 1 in a strip, from the levels
// the model keeps beside every point.
float SoffitBottomLevel(const FrameModel* model, int strip, int point, int end) {
    return model ? model->concreteLevels.Get(strip - 1, point, end, 1) : 0.0f;
}

}  // namespace tendonprofquery

void TendonProf::GetProfileAt(short t, short s, float x, float* height, float* slope) {
    InPrestressDataSet* prestress = Prestress();
    if (prestress) {
        const float start = prestress->leftAnchoragePosition.Get(t, s);
        const float end = prestress->rightAnchoragePosition.Get(t, s);
        if (x < start) x = start;
        if (x > end) x = end;
    }
    float base = 0.0f, baseSlope = 0.0f, local = 0.0f, localSlope = 0.0f, chord = 0.0f;
    bool chordSeen = false;
    int marker = 0;
    const int count = segmentCounts.Get(t, s);
    for (int i = 1; i <= count; ++i) {
        const float g2 = segments.Get(t, s, i, 2), g3 = segments.Get(t, s, i, 3);
        if (!(g2 <= x && x <= g3)) continue;
        const float g4 = segments.Get(t, s, i, 4), g5 = segments.Get(t, s, i, 5);
        const float g6 = segments.Get(t, s, i, 6), g7 = segments.Get(t, s, i, 7);
        const float g9 = segments.Get(t, s, i, 9);
        const float code = segments.Get(t, s, i, 1);
        if (code == 0.0f || code == 5.0f || code == 4.0f) {
            const float u = x - g4;
            const float value = g5 * u * u + g6 * u + g7;
            const float rate = 2.0f * g5 * u + g6;
            if (code == 4.0f) {
                local = value;
                localSlope = rate;
            } else {
                base = value;
                baseSlope = rate;
            }
            marker = g9 == 0.0f ? -1 : 0;
        } else if (code == 1.0f) {
            local = g4 * x + g5;
            localSlope = g4;
        } else if (code == 2.0f) {
            const float u = x - g4;
            const float root = std::sqrt(std::max(0.0f, g6 * g6 - u * u));
            local = g5 + g7 * root;
            // The arc's slope; level with its centre (a vertical tangent)
            // it reads 0.
            localSlope = local != g5 ? -u / (local - g5) : 0.0f;
        } else if (code == 3.0f) {
            chord = g4 * x + g5;
            chordSeen = true;
        }
    }
    if (chordSeen && marker == -1) {
        local = chord;
        localSlope = 0.0f;
    }
    if (height) *height = base + (local - chord);
    if (slope) *slope = baseSlope + localSlope;
}

void TendonProf::GetProfileLevelAt(short t, short s, float x, float* height, float* slope, float* level) {
    float h = 0.0f, rate = 0.0f;
    GetProfileAt(t, s, x, &h, &rate);
    if (level) *level = h + GetSoffitLevelAt(s, x);
    InPrestressDataSet* prestress = Prestress();
    const float duct = prestress ? prestress->ductMaterial.Get(t, s).ductDepth : 0.0f;
    // The solved profile runs along the underside of the duct; the height
    // returned is that of the duct's centre line.
    if (height) *height = h + duct / 2.0f;
    if (slope) *slope = rate;
}

float TendonProf::GetSoffitLevelAt(short strip, float x) {
    const short setting = tendongeom::GetStripSetting(itemList);
    const short widthCode = tendongeom::GetStripWidthCode(itemList);
    FrameModel* model = nullptr;
    if ((setting == 1 && widthCode == 2) || std::abs(setting) == 2) {
        if (auto* sets = dynamic_cast<FrameDataSets*>(itemList)) model = sets->GetSectionModel();
    } else if (InPrestressDataSet* prestress = Prestress()) {
        model = prestress->GetFrameModel();
    }
    if (!model) return 0.0f;
    short located = 1;
    model->FindGlobalPointIndex(x, &located);
    const int n = model->GetPointCount();
    CGridDataItemList* owner = itemList;
    auto location = [model, owner](int p) {
        return tendongeom::GetSpanStart(owner, model->GetPointRow(p)) + model->GetPointOffset(p);
    };
    auto bottom = [model, strip](int p, int e) { return tendonprofquery::SoffitBottomLevel(model, strip, p, e); };
    return InterpolateSoffit(x, located, n, location, bottom);
}

void TendonProf::GetProfileRange(short strip, float* highest, float* lowest) {
    float high = -1e11f, low = 1e11f;
    const int tendons = TendonTotal();
    for (int t = 1; t <= tendons; ++t) {
        if (topHeight.Get(t, strip) > high) high = topHeight.Get(t, strip);
        if (bottomHeight.Get(t, strip) < low) low = bottomHeight.Get(t, strip);
    }
    if (highest) *highest = high;
    if (lowest) *lowest = low;
}

// ------------------------------------------------------------ control points

void TendonProf::EnsureControlPointCapacity(short t, short s, short point) {
    if (controlPoints.GetExtent(2) < point + 1)
        controlPoints.Resize(std::max(TendonTotal() + 1, controlPoints.GetExtent(0)),
                             std::max(StripTotal() + 1, controlPoints.GetExtent(1)), point + 10);
}

void TendonProf::BuildControlPoints(short s, short t) {
    InPrestressDataSet* prestress = Prestress();
    if (!prestress) return;
    if (t >= controlPoints.GetExtent(0) || s >= controlPoints.GetExtent(1)) return;
    const tendongeom::SpanCounts counts = tendongeom::GetSpanCounts(itemList);
    const int first = prestress->firstSpan.Get(t, s);
    const int last = prestress->lastSpan.Get(t, s);
    constexpr float kNoStraight = 1.0f;  // the slope that stands for no straight section
    constexpr float kSameSlope = 1e-5f;
    int k = -1;
    // A point starts from the default record, so that nothing of an
    // earlier build stays in it.
    auto add = [&]() -> ProfileControlPoint& {
        ++k;
        EnsureControlPointCapacity(t, s, static_cast<short>(k));
        ProfileControlPoint& point = controlPoints.At(t, s, k);
        point = ProfileControlPoint();
        return point;
    };
    for (int sp = first; sp <= last; ++sp) {
        const TendonSpanRecord r = prestress->spanRecords.Get(t, s, sp);
        const float X = tendongeom::GetSpanStart(itemList, sp);
        const float f30 = r.leftAnchorageInSpan, f31 = r.leftStraightLength, f32 = r.lowPointLocation;
        const float f33 = r.drapeEnd, f35 = r.rightAnchorageInSpan;
        const float f37 = r.leftPointLoadLocation, f38 = r.rightPointLoadLocation;
        const float h0 = r.profileHeight[0], h1 = r.profileHeight[1], h3 = r.profileHeight[3];
        const float h4 = r.profileHeight[4];
        if (sp == first) {
            ProfileControlPoint& p = add();
            p.x = f30 + X;
            p.boundary = 0;
            p.heightColumn = 1;
            p.heightIndex = 0;
            p.enabled = 1;
            if (f31 == f30) p.pointCode = 1;
        }
        const float sL = f31 > f30 ? (h1 - h0) / (f31 - f30) : kNoStraight;
        const bool shortFlatStart = sp == 1 && !counts.leftCantilever &&
                                    f31 - f30 < tendongeom::GetSpanLength(itemList, 1) / 15.0f &&
                                    std::fabs(sL) < kSameSlope;
        if (!shortFlatStart && f31 > f30) {
            ProfileControlPoint& p = add();
            p.x = f31 + X;
            p.boundary = 1;
            p.heightColumn = 3;
            p.heightIndex = 1;
            p.pointCode = 1;
            p.enabled = 1;
        }
        switch (r.profileType) {
            case 0:
            case 1: {
                ProfileControlPoint& p = add();
                p.x = f32 + X;
                p.boundary = 0;
                p.heightColumn = 5;
                p.heightIndex = 2;
                if (r.profileType == 1) {
                    p.pointCode = 2;
                    p.enabled = 1;
                } else {
                    p.enabled = 0;
                }
                break;
            }
            case 5:
            case 6:
                if (f37 > f31) {
                    ProfileControlPoint& p = add();
                    p.x = f37 + X;
                    p.boundary = 0;
                    p.heightColumn = 11;
                    p.heightIndex = 5;
                    p.pointCode = 4;
                    p.enabled = 1;
                }
                if (r.profileType == 6 && f38 > f31) {
                    if (k >= 0) controlPoints.At(t, s, k).boundary = 1;
                    ProfileControlPoint& p = add();
                    p.x = f38 + X;
                    p.boundary = -1;
                    p.heightColumn = 13;
                    p.heightIndex = 6;
                    p.pointCode = 5;
                    p.enabled = 1;
                }
                break;
            default:
                break;
        }
        const float sR = f35 > f33 ? (h4 - h3) / (f35 - f33) : kNoStraight;
        const bool shortFlatEnd = sp == counts.numOfSpans && !counts.rightCantilever &&
                                  f35 - f33 < tendongeom::GetSpanLength(itemList, sp) / 15.0f &&
                                  std::fabs(sR) < kSameSlope;
        if (!shortFlatEnd && f35 > f33) {
            ProfileControlPoint& p = add();
            p.x = f33 + X;
            p.boundary = -1;
            p.heightColumn = 7;
            p.heightIndex = 3;
            p.pointCode = 3;
            p.enabled = 1;
        }
        float sN = kNoStraight;
        if (sp < counts.numOfSpans + counts.rightCantilever) {
            const TendonSpanRecord next = prestress->spanRecords.Get(t, s, sp + 1);
            if (next.leftStraightLength > next.leftAnchorageInSpan)
                sN = (next.profileHeight[1] - next.profileHeight[0]) /
                     (next.leftStraightLength - next.leftAnchorageInSpan);
        }
        if (std::fabs(sR - sN) > kSameSlope || (sR == kNoStraight && sN == kNoStraight)) {
            ProfileControlPoint& p = add();
            p.x = f35 + X;
            p.boundary = 0;
            p.heightColumn = 9;
            p.heightIndex = 4;
            p.enabled = 1;
            if (f33 == f35) p.pointCode = 3;
        }
        if (sp == first && k >= 0) controlPoints.At(t, s, 0).boundary = 1;
        if (sp == last && k >= 0) controlPoints.At(t, s, k).boundary = -1;
    }
    if (t < controlPointCounts.GetExtent(0) && s < controlPointCounts.GetExtent(1))
        controlPointCounts.At(t, s) = static_cast<short>(k);
}
