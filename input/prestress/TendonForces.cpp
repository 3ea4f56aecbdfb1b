// The effective force per strand of a tendon in every span it crosses:
// the angle change and friction factor of each span, the forces from the
// stressed ends, the anchorage draw-in near each stressed end, the force at
// the middle of each drape section and the time-dependent losses.
//
// Units: lengths and positions in mm, forces in kN per strand, angles in
// radians; per-metre coefficients (wobble, extra angle change) meet lengths
// divided by 1000.
#include <algorithm>
#include <cmath>
#include <vector>

#include "defaults/concrete/InConcreteDataSet.h"
#include "document/dataset/FrameDataSets.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonforces {

// The profile point k (1 to 7) of a span: location in the span and the
// height of the pass (0 the adopted heights, 1 the limit heights).
float PointX(const TendonSpanRecord& r, int k) {
    switch (k) {
        case 1: return r.leftAnchorageInSpan;
        case 2: return r.leftStraightLength;
        case 3: return r.lowPointLocation;
        case 4: return r.drapeEnd;
        case 5: return r.rightAnchorageInSpan;
        case 6: return r.leftPointLoadLocation;
        case 7: return r.rightPointLoadLocation;
        default: return 0.0f;
    }
}

float PointH(const TendonSpanRecord& r, int k, int pass) {
    // Profile points count from 1 while the height arrays count from 0, hence the shift; a number
    // outside 1 to 7 gives 0.
    if (k < 1 || k > 7) return 0.0f;
    return pass == 1 ? r.limitHeight[k - 1] : r.profileHeight[k - 1];
}

}  // namespace tendonforces

// ---------------------------------------------------------------- helpers

float InPrestressDataSet::TendonSpanStart(short span) const {
    // The span position table holds the start in column 1 and the end in column 2. Without span
    // data this and the next two methods return 0, so callers that divide by a length must test
    // it.
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    return spans ? spans->spanPosition.Get(span, 1) : 0.0f;
}

float InPrestressDataSet::TendonSpanEnd(short span) const {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    return spans ? spans->spanPosition.Get(span, 2) : 0.0f;
}

float InPrestressDataSet::TendonSpanLength(short span) const {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    return spans ? spans->spanLength.Get(span) : 0.0f;
}

bool InPrestressDataSet::IsCoveredByMetalDeck(short strip, short span) const {
    // A span that one of the strip's metal decks covers end to end.
    FrameDataSets* sets = GetDataSets();
    InReinfDataSet* reinf = sets ? sets->GetReinfDataSet() : nullptr;
    return reinf && reinf->IsCoveredByMetalDeck(strip, 0.0f, 0.0f, span) == 'Y';
}

// ---------------------------------------------------------------- angle change

float InPrestressDataSet::CalcSpanAngleChange(short tendon, short strip, short span, short pass) const {
    using tendonforces::PointH;
    using tendonforces::PointX;
    // Adds up the angle the tendon turns through in one span, which drives the friction loss in
    // CalcFrictionForces. Pass 1 uses the limit heights and the available drape; other passes use
    // the adopted ones.
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    const int n = spans ? spans->numOfSpans : 0;
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const short a = firstSpan.Get(tendon, strip);
    const short b = lastSpan.Get(tendon, strip);
    const bool first = span == a;
    const bool last = span == b;
    const char leftCurve = reverseCurve.Get(tendon, strip, 1);
    const char rightCurve = reverseCurve.Get(tendon, strip, 2);
    const float x1 = PointX(r, 1), x2 = PointX(r, 2), x4 = PointX(r, 4), x5 = PointX(r, 5);
    const float x6 = PointX(r, 6), x7 = PointX(r, 7);
    const float h1 = PointH(r, 1, pass), h2 = PointH(r, 2, pass), h4 = PointH(r, 4, pass);
    const float h5 = PointH(r, 5, pass), h6 = PointH(r, 6, pass), h7 = PointH(r, 7, pass);
    const short type = r.profileType;

    float angle = 0.0f;
    if (type == 5 || type == 6) {
        if (type == 5) {
            // Pieces of 10 mm or less are left out, as a small height difference over almost no
            // length would give a huge slope.
            if (x6 - x2 > 10.0f) angle = std::fabs((h2 - h6) / (x6 - x2));
            if (x4 - x6 > 10.0f) angle += std::fabs((h4 - h6) / (x4 - x6));
        } else {
            if (x6 - x2 > 10.0f) angle = std::fabs((h2 - h6) / (x6 - x2));
            if (x7 - x6 > 10.0f) angle += std::fabs((h7 - h6) / (x7 - x6));
            if (x4 - x7 > 10.0f) angle += std::fabs((h4 - h7) / (x4 - x7));
        }
        // The slopes are doubled as a whole. With heights of 200 at the ends and 40 at a point
        // load 4000 from either end, 0.04 + 0.04 becomes 0.16.
        angle *= 2.0f;
    } else if (type >= 0 && type <= 3) {
        if (x4 - x2 >= 10.0f) {
            const float drape = pass == 1 ? r.availableParabolaDrape : r.adoptedParabolaDrape;
            const float slope = std::fabs(drape) / (x4 - x2);
            // The factor turns drape over length into an angle. A drape of 100 over 8000 gives
            // 0.0125 * 16 = 0.2 in an ordinary span and 0.0125 * 4 = 0.05 in a cantilever. The
            // first matching rule wins, so end-span case 2 and the cantilevers come before the
            // test for a missing reverse curve.
            float factor = 16.0f;
            if (first && r.endSpanCase == 2) factor = 4.0f;
            else if (last && r.endSpanCase == 2) factor = 4.0f;
            else if (first && a == 0) factor = 4.0f;
            else if (last && b == n + 1) factor = 4.0f;
            else if (first) factor = leftCurve == 'N' ? 12.0f : 16.0f;
            else if (last && rightCurve == 'N') factor = 12.0f;
            angle = slope * factor;
        }
    }
    // Straight end sections where nothing above gave an angle.
    if (angle == 0.0f && type != 4) {
        // Profile type 7 gets its angle here, since neither branch above covers it. The slope
        // counts twice except at the tendon's outer end without a reverse curve.
        if (x2 != x1 && h1 != h2) {
            const float slope = (h1 - h2) / (x2 - x1);
            angle = (first && leftCurve == 'N') ? slope : 2.0f * slope;
        }
        if (x4 != x5 && h5 != h4) {
            const float slope = (h5 - h4) / (x5 - x4);
            angle += (last && rightCurve == 'N') ? slope : 2.0f * slope;
        }
    }
    // The extra angle change is a coefficient per metre of the tendon's
    // length in the span, like the wobble.
    const float length = x5 - x1;
    // A very short piece takes the coefficient as it stands. Otherwise it is scaled by the length
    // in metres and combined as the root of the sum of squares: 0.16 with 0.015 per metre over 8 m
    // gives 0.16 and 0.12, together 0.2.
    if (length <= 10.0f) {
        angle += r.extraAngleChange;
    } else {
        const float extra = length / 1000.0f * r.extraAngleChange;
        angle = std::sqrt(angle * angle + extra * extra);
    }
    return angle;
}

// ---------------------------------------------------------------- forces

void InPrestressDataSet::CalculateStrandForces(short tendon, short strip, short pass) {
    // The steps build on each other: the drapes feed the angle changes, these give the friction
    // forces in the work arrays, the draw-in lowers those, and the force at each drape is read
    // last. If the friction step refuses, the stored forces stay unchanged.
    UpdateTendonDrapes(tendon, strip);
    StrandForceWork w;
    if (!CalcFrictionForces(tendon, strip, pass, w)) return;
    ApplyDrawIn(tendon, strip, w);
    for (int k = firstSpan.Get(tendon, strip); k <= lastSpan.Get(tendon, strip); ++k) {
        const float fm = CalcDrapeForce(tendon, strip, static_cast<short>(k), w);
        TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
        // Pass 0, with the adopted heights, fills one result and pass 1, with the limit heights,
        // the other, so the two runs do not overwrite each other.
        if (pass == 0) r.prestressForce = fm;
        else if (pass == 1) r.strandForce = fm;
    }
}

bool InPrestressDataSet::CalcFrictionForces(short tendon, short strip, short pass, StrandForceWork& w) const {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return false;
    const int n = spans->numOfSpans;
    const short a = firstSpan.Get(tendon, strip);
    const short b = lastSpan.Get(tendon, strip);
    // Spans run from 0, the left cantilever, to n + 1, the right one. A range outside that or in
    // reverse order is refused before the work arrays are sized.
    if (a < 0 || b > n + 1 || a > b) return false;
    // Indices 0 to n + 2, which leaves room for the neighbour after the right cantilever.
    const int slots = n + 3;

    const TendonSteelRecord st = steel.Get(tendon);
    const TendonMaterialRecord mat = ductMaterial.Get(tendon, strip);
    const short extent = tendonExtent.Get(tendon, strip);
    const float xs = leftAnchoragePosition.Get(tendon, strip);
    const float xe = rightAnchoragePosition.Get(tendon, strip);
    const bool leftLive = leftAnchorageType.Get(tendon, strip) == 0;
    const bool rightLive = rightAnchorageType.Get(tendon, strip) == 0;
    auto S1 = [&](int k) { return spans->spanPosition.Get(k, 1); };
    auto S2 = [&](int k) { return spans->spanPosition.Get(k, 2); };

    w.force1.assign(slots, 0.0f);
    w.force2.assign(slots, 0.0f);
    w.friction.assign(slots, 0.0f);

    // Angle change and friction factor of every span.
    for (int k = a; k <= b; ++k) {
        const float angle = CalcSpanAngleChange(tendon, strip, static_cast<short>(k), pass);
        float lf = S2(k) - S1(k);
        // Where an anchorage lies inside the span, wobble acts on the tendon's actual length there
        // and not on the whole span.
        if (k == a && k == b && extent == 4) lf = xe - xs;
        else if ((extent == 3 || extent == 4) && k == a) lf = S2(k) - xs;
        else if ((extent == 2 || extent == 4) && k == b) lf = xe - S1(k);
        // The share of the force that survives the span. With friction 0.2, angle 0.1, 8 m and
        // wobble 0.02 this is exp(-0.2 * 0.26), about 0.949.
        w.friction[k] = std::exp(-mat.ductFriction * (angle + lf / 1000.0f * mat.wobbleFactor));
    }

    // Forces from the stressed ends.
    const float jacking = (1.0f - mat.anchorFriction / 100.0f) *
                          (st.breakingLoad * jackingForcePercent.Get(tendon, strip) / 100.0f);
    // force1 is the force at a span's start and force2 at its end. The end of one span is handed
    // on as the start of the next.
    if (leftLive) {
        for (int k = a; k <= b; ++k) {
            w.force1[k] = k == a ? jacking : w.force2[k - 1];
            w.force2[k] = w.friction[k] * w.force1[k];
        }
    }
    // Runs from the right end and, with both ends live, replaces the left-hand values where its
    // own are larger. For three spans with factor 0.9 and a jacking force of 140, the left run
    // starts the third span at 113.4 and this one raises that to 126. In the second span its 113.4
    // does not beat 126, so the left value stays.
    if (rightLive) {
        for (int k = b; k >= a; --k) {
            if (k == b) w.force2[k] = jacking;
            const float v = w.friction[k] * w.force2[k];
            if (!leftLive || v > w.force1[k]) {
                w.force1[k] = v;
                if (k != a) w.force2[k - 1] = v;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------- draw-in

void InPrestressDataSet::ApplyDrawIn(short tendon, short strip, StrandForceWork& w) const {
    // Lowers the friction forces near each live end for the slip at the anchorage. Index 0 of loss
    // and length belongs to the left end and index 1 to the right. Both are reset first because
    // CalcDrapeForce reads them even where no draw-in applies.
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    w.loss[0] = w.loss[1] = w.length[0] = w.length[1] = 0.0f;
    if (!spans) return;
    const int n = spans->numOfSpans;
    const int lc = spans->leftCantilever;
    const int rc = spans->rightCantilever;
    const short a = firstSpan.Get(tendon, strip);
    const short b = lastSpan.Get(tendon, strip);
    const short extent = tendonExtent.Get(tendon, strip);
    const float xs = leftAnchoragePosition.Get(tendon, strip);
    const float xe = rightAnchoragePosition.Get(tendon, strip);
    const TendonSteelRecord st = steel.Get(tendon);
    const float drawIn = ductMaterial.Get(tendon, strip).drawIn;
    auto S1 = [&](int k) { return spans->spanPosition.Get(k, 1); };
    auto S2 = [&](int k) { return spans->spanPosition.Get(k, 2); };
    auto F1 = [&](int k) { return k >= 0 && k < static_cast<int>(w.force1.size()) ? w.force1[k] : 0.0f; };
    auto F2 = [&](int k) { return k >= 0 && k < static_cast<int>(w.force2.size()) ? w.force2[k] : 0.0f; };
    auto Set1 = [&](int k, float v) { if (k >= 0 && k < static_cast<int>(w.force1.size())) w.force1[k] = v; };
    auto Set2 = [&](int k, float v) { if (k >= 0 && k < static_cast<int>(w.force2.size())) w.force2[k] = v; };
    auto Ratio = [](float num, float den) { return den != 0.0f ? num / den : 0.0f; };
    // The area that the loss diagram must enclose: force lost times length affected.
    const float product = drawIn * st.strandArea * st.elasticModulus / 1000.0f;
    const float lt = xe - xs;

    if (leftAnchorageType.Get(tendon, strip) == 0 && drawIn != 0.0f) {
        float p;
        // p is the friction loss per mm near the anchorage, taken from a span that represents it.
        // The order of the tests matters: a tendon within one span uses its own length, and one
        // that starts inside a span and goes on uses the next full span.
        if (extent == 4 && a == b) p = Ratio(F1(a) - F2(a), xe - xs);
        else if ((extent == 2 || extent == 4) && b == 1) p = Ratio(F1(1) - F2(1), xe - S1(1));
        else if ((extent == 3 || extent == 4) && a == b) p = Ratio(F1(a) - F2(a), S2(a) - xs);
        else if (extent == 3 || extent == 4) p = Ratio(F1(a + 1) - F2(a + 1), S2(a + 1) - S1(a + 1));
        else {
            int k = 1 - lc;
            // For a tendon from the frame's left end, span 1 is used when the force falls along
            // it; otherwise the outermost span is.
            if (F2(1) < F1(1)) k = 1;
            p = Ratio(F1(k) - F2(k), S2(k) - S1(k));
        }
        // A force that does not fall would give a zero or negative gradient, which the root and
        // the division below cannot take.
        if (p <= 0.0f) p = 0.001f;
        // The loss at the anchorage is twice the gradient times the affected length. With a
        // product of 120000 and p = 0.0012 the length is 10000 and the loss 24.
        w.loss[0] = 2.0f * std::sqrt(product * p);
        w.length[0] = std::sqrt(product / p);
        // The draw-in reaches the far end, so the affected length is the whole tendon and the loss
        // is raised to keep the same area. With df = 10, lt = 5000 and a product of 120000 the
        // loss is 14 + 20 = 34, and its mean, 34 - 10 = 24, times 5000 is again 120000.
        if (lt > 0.0f && lt <= w.length[0]) {
            w.length[0] = lt;
            const float df = F1(a) - F2(b);
            w.loss[0] = (product - df * lt) / lt + 2.0f * df;
        }
        for (int k = a; k <= b; ++k) {
            float d = S1(k) - xs;
            if (d < 0.0f) d = 0.0f;
            if (w.length[0] < d) break;
            // The loss fades linearly with distance: at 4000 of 10000 a loss of 24 counts for 0.6,
            // or 14.4. The end force of the span before is set to the same value to keep the force
            // continuous over the support.
            Set1(k, F1(k) - (1.0f - d / w.length[0]) * w.loss[0]);
            if (k >= 1) Set2(k - 1, F1(k));
        }
    }

    // The mirrored calculation for the right end. It reads the forces as the left draw-in has left
    // them, so the two blocks cannot simply be swapped.
    if (rightAnchorageType.Get(tendon, strip) == 0 && drawIn != 0.0f) {
        float p;
        if (extent == 4 && a == b) p = Ratio(F2(b) - F1(b), xe - xs);
        else if ((extent == 3 || extent == 4) && a == n) p = Ratio(F2(n) - F1(n), S2(n) - xs);
        else if ((extent == 2 || extent == 4) && a == b) p = Ratio(F2(b) - F1(b), xe - S1(b));
        else if (extent == 2 || extent == 4) p = Ratio(F2(b - 1) - F1(b - 1), S2(b - 1) - S1(b - 1));
        else {
            int k = n + rc;
            if (F1(n) < F2(n)) k = n;
            p = Ratio(F2(k) - F1(k), S2(k) - S1(k));
        }
        if (p <= 0.0f) p = 0.001f;
        w.loss[1] = 2.0f * std::sqrt(product * p);
        w.length[1] = std::sqrt(product / p);
        if (lt > 0.0f && lt <= w.length[1]) {
            w.length[1] = lt;
            const float df = F2(b) - F1(a);
            // As at the left end, df is the friction difference over the tendon, here positive
            // when the force is higher at the right.
            w.loss[1] = (product - df * lt) / lt + 2.0f * df;
        }
        for (int k = b; k >= a; --k) {
            float d = xe - S2(k);
            if (d < 0.0f) d = 0.0f;
            if (w.length[1] < d) break;
            Set2(k, F2(k) - (1.0f - d / w.length[1]) * w.loss[1]);
            if (k < n + 1) Set1(k + 1, F2(k));
        }
    }
}

// ---------------------------------------------------------------- force at the drape

float InPrestressDataSet::CalcLossDivisor(float notionalThickness, float relativeHumidity, float creepFactor,
                                          float creepMultiplier, float shrinkageStrain, float shrinkageMultiplier) {
    // The divisor for the long-term losses: 1 plus a share that grows with dryness, creep and
    // shrinkage and shrinks with thickness. Humidity 50, thickness 100, creep 3.2 and shrinkage
    // 700, with both multipliers 1, give 1 * 0.25 * (0.25 + 0.75) + 1 = 1.25, so a force of 125
    // becomes 100.
    return ((100.0f - relativeHumidity) / 50.0f) * (0.25f - (notionalThickness - 100.0f) * 0.000367f) *
               ((creepMultiplier * creepFactor) / 3.2f * 0.25f +
                ((shrinkageMultiplier * shrinkageStrain) / 1000000.0f / 0.0007f) * 0.75f) +
           1.0f;
}

// Gives the final force per strand at the middle of the span's drape: the force between the span's
// ends, corrected for a draw-in zone that ends inside the drape and divided by the long-term
// losses. The work arrays must have been through ApplyDrawIn.
float InPrestressDataSet::CalcDrapeForce(short tendon, short strip, short k, const StrandForceWork& w) const {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return 0.0f;
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    InDesignDataSet* design = sets->GetDesignDataSet();
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
    const short a = firstSpan.Get(tendon, strip);
    const short b = lastSpan.Get(tendon, strip);
    const short extent = tendonExtent.Get(tendon, strip);
    const float xs = leftAnchoragePosition.Get(tendon, strip);
    const float xe = rightAnchoragePosition.Get(tendon, strip);
    auto F1 = [&](int i) { return i >= 0 && i < static_cast<int>(w.force1.size()) ? w.force1[i] : 0.0f; };
    auto F2 = [&](int i) { return i >= 0 && i < static_cast<int>(w.force2.size()) ? w.force2[i] : 0.0f; };
    const float s1 = spans->spanPosition.Get(k, 1);
    const float s2 = spans->spanPosition.Get(k, 2);
    const float length = spans->spanLength.Get(k);
    const float slab = spans->slabDepth.Get(k);
    const float width = spans->slabDesignWidth.Get(k);
    const short memberType = general ? general->memberType : 0;

    // Notional thickness.
    float d = 0.0f;
    float h = slab;
    const float beamDepth = beams ? beams->beamDepth.Get(k) : 0.0f;
    const float beamAtSlab = beams ? beams->beamWidthTop.Get(k) : 0.0f;
    const float beamWidth = beams ? beams->beamWidthBottom.Get(k) : 0.0f;
    if (memberType == 1 && beamDepth != 0.0f && beamDepth != slab) {
        // A positive beam depth includes the slab, which is taken off; the size of a negative one
        // is used in full.
        d = beamDepth > 0.0f ? beamDepth - slab : std::fabs(beamDepth);
        const float area = (beamAtSlab + beamWidth) * 0.5f * d + slab * width;
        // Slab 200 by 2000 with a 600 deep, 400 wide beam has d = 400 and an area of 560000. Panel
        // type 0 divides by 2400 and gives 233; the others divide by 2200 and get 255.
        const float divisor = (general && general->panelType == 0) ? width + d : width + d * 0.5f;
        h = divisor != 0.0f ? area / divisor : area;
    }
    // The upper limit also keeps the thickness term in CalcLossDivisor positive: at 400 it is
    // still about 0.14.
    h = std::min(std::max(h, 50.0f), 400.0f);

    // Force at the middle of the drape section.
    const float x2 = r.leftStraightLength;
    const float x4 = r.drapeEnd;
    const float xm = s1 + x2 + (x4 - x2) * 0.5f;
    float xa = s1, xb = s2;
    const bool single = extent == 4 && k == a && k == b;
    if (single) {
        xa = xs;
        xb = xe;
    } else {
        // The forces at the ends of this span belong to the anchorage where the tendon starts or
        // stops inside it, so the interpolation must run from there.
        if ((extent == 3 || extent == 4) && k == a) xa = xs;
        if ((extent == 2 || extent == 4) && k == b) xb = xe;
    }
    float fm = F1(k);
    // Linear between the two end forces; a stretch without length keeps the start force.
    if (xb != xa) fm = F1(k) + (F2(k) - F1(k)) * (xm - xa) / (xb - xa);

    if (!single) {
        const float half = length * 0.5f;
        if (leftAnchorageType.Get(tendon, strip) == 0) {
            // Where the left draw-in zone ends, measured from this span's start. The force peaks
            // there, and a straight line between the span's ends would miss it.
            const float e = xs + w.length[0] - s1;
            if (x2 < e && e < x4 && half != 0.0f) {
                const float ratio = std::fabs((e - half) / half);
                // The anchorage force after draw-in plus half the loss is the peak. The closer it
                // lies to midspan, the more it counts: in an 8000 span a zone ending at 4000 takes
                // the peak in full and one ending at 6000 moves the force halfway to it.
                fm = fm + (1.0f - ratio) * ((w.loss[0] * 0.5f + F1(a)) - fm);
            }
        }
        if (rightAnchorageType.Get(tendon, strip) == 0) {
            const float e = xe - w.length[1] - s1;
            if (x2 < e && e < x4 && half != 0.0f) {
                const float ratio = std::fabs((e - half) / half);
                fm = fm + (1.0f - ratio) * ((w.loss[1] * 0.5f + F2(b)) - fm);
            }
        }
    }

    // Time-dependent losses.
    float ft = 1.0f, fb = 1.0f, humidity = 0.0f;
    if (design) {
        humidity = design->relativeHumidity;
        // Spans covered end to end by metal deck have their own pair of shrinkage factors. Without
        // design data both factors stay 1 and the humidity 0.
        if (IsCoveredByMetalDeck(strip, k)) {
            ft = design->topShrinkageFactorDecking;
            fb = design->bottomShrinkageFactorDecking;
        } else {
            ft = design->topShrinkageFactor;
            fb = design->bottomShrinkageFactor;
        }
    }
    float basicShrinkage = 0.0f, shrinkageMultiplier = 1.0f, basicCreep = 0.0f, creepMultiplier = 1.0f;
    auto* concrete = dynamic_cast<InConcreteDataSet*>(itemList ? itemList->GetItem(26, 0) : nullptr);
    const int grade = general ? general->spanConcrete : -1;
    if (concrete) {
        ConcretePropertySet& set = concrete->GetCodeRecord();
        basicShrinkage = set.basicShrinkageStrain.Get(grade);
        shrinkageMultiplier = set.shrinkageMultiplier.Get(grade);
        basicCreep = set.basicCreepFactor.Get(grade);
        creepMultiplier = set.creepMultiplier.Get(grade);
    }
    // Top and bottom shrinkage factors are averaged; if no positive strain comes out, 850 is used.
    float eps = basicShrinkage * (ft + fb) * 0.5f;
    if (eps <= 0.0f) eps = 850.0f;
    float phi = basicCreep;
    if (phi <= 0.0f) {
        const float fc = general ? general->GetSpanConcreteStrength(false) : 0.0f;
        // Without a creep factor for the concrete grade it is estimated from the strength: 36
        // gives 16.8 / 6 = 2.8. An unknown strength gives 0, which leaves shrinkage as the one
        // long-term loss.
        phi = fc > 0.0f ? 16.8f / std::sqrt(fc) : 0.0f;
    }
    const float divisor = CalcLossDivisor(h, humidity, phi, creepMultiplier, eps, shrinkageMultiplier);
    if (divisor != 0.0f) fm /= divisor;

    // A beam that projects by more than half its width at the slab takes a further fixed 2 kN off.
    // The result is held at 0, so a weakly stressed strand cannot end up with a negative force.
    if (memberType == 1 && beamAtSlab != 0.0f && d / beamAtSlab > 0.5f) fm -= 2.0f;
    return std::max(fm, 0.0f);
}
