// Interim forms of the routines that the tendon forces, heights, covers and
// materials files define; they keep the editing routines callable until
// those files land, and go when they do (each name below is defined there).
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"

void InPrestressDataSet::CalculateStrandForces(short, short, short) {}
void InPrestressDataSet::UpdateTendonAllSpans(short) {}
float InPrestressDataSet::CalcSpanMinTendonRatio(short, short, short, const float[3]) { return 0.0f; }
int InPrestressDataSet::UpdatePointHeight(short, short, short, short, int) { return 0; }
void InPrestressDataSet::CalcAllowableCovers(short, short, short) {}
void InPrestressDataSet::CalcAllowableCover(short, short, short, short) {}
void InPrestressDataSet::CalcProfileCovers(short, short, short) {}
float InPrestressDataSet::CalcSoffitGradientUnderDrape(short, short, short) { return 0.0f; }
float InPrestressDataSet::CalcTopFaceGradientUnderDrape(short, short, short) { return 0.0f; }
int InPrestressDataSet::GetTendonKindCode(short) { return 4; }
void InPrestressDataSet::CalcSteelCurveParameters(short) {}

// The height keeps its distance from the span's maximum depth, not its own value. At height 450 in
// a span 500 deep that distance is 50, so a span 300 deep gets 250. Nothing clamps the result, so
// a much shallower target span can give a negative height.
float InPrestressDataSet::TransferHeightToSpan(short fromSpan, short toSpan, float height) {
    return GetSpanMaxDepth(toSpan) - (GetSpanMaxDepth(fromSpan) - height);
}

void InPrestressDataSet::UpdateParabolaValue(short tendon, short strip, short span) {
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const float* h = r.profileHeight;
    // The right drape end, h[3], is passed before the low point, h[2], so the arguments do not
    // follow the order of the array. AdjustParabolaHeights uses the same order.
    const float v = CalcParabolaValue(tendon, strip, span, h[0], h[1], h[3], h[2], h[4]);
    // The record is looked up again, so the write does not depend on r staying valid across
    // CalcParabolaValue.
    spanRecords.At(tendon, strip, span).parabolaValue = v;
}

void InPrestressDataSet::UpdateParabolaValueIterated(short tendon, short strip, short span) {
    UpdateParabolaValue(tendon, strip, span);
}

// Runs the same calculation as UpdateParabolaValue on the limit heights and keeps the result apart
// from parabolaValue. CalcAllowableLowPointOffset only returns that stored result, so this must
// run first whenever the limits change.
void InPrestressDataSet::AdjustParabolaHeights(short tendon, short strip, short span) {
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const float* g = r.limitHeight;
    const float v = CalcParabolaValue(tendon, strip, span, g[0], g[1], g[3], g[2], g[4]);
    spanRecords.At(tendon, strip, span).adjustedParabolaValue = v;
}

float InPrestressDataSet::CalcAllowableLowPointOffset(short tendon, short strip, short span) {
    return spanRecords.Get(tendon, strip, span).adjustedParabolaValue;
}

void InPrestressDataSet::UpdateAllParabolaValues() {
    const int strips = GetStripCount();
    // Tendons, strips and spans are counted from 1 here, except that a first span of 0 is a left
    // cantilever. A strip whose last span lies before its first is passed over.
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s)
            for (short k = firstSpan.Get(t, s); k <= lastSpan.Get(t, s); ++k) UpdateParabolaValue(t, s, k);
}

void InPrestressDataSet::SetPointHeightAndCover(short tendon, short strip, short span, short point, float height,
                                                float cover) {
    // Points 1 to 7 map to indexes 0 to 6; another number is ignored without a report.
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    r.profileHeight[point - 1] = height;
    r.profileCover[point - 1] = cover;
    // The rounding call gets only the indexes, not the height, so the height has to be in the
    // record before it.
    RoundProfileHeight(tendon, strip, span, point);
}

void InPrestressDataSet::SetPointAllowables(short tendon, short strip, short span, short point, float allowableHeight,
                                            float coverToCentreline) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    r.limitHeight[point - 1] = allowableHeight;
    // The cover is given to the centreline and stored less the duct offset of the point: 40 with
    // an offset of 12 is kept as 28.
    r.allowableCover[point - 1] = coverToCentreline - r.ductOffset[point - 1];
}

// Fits y = yM + m*x + a*x*x through yL at -H, yM at 0 and yR at H, so H is half the drape's
// length. The result is how far the parabola's vertex lies below yM. With yL 100, yR 300, yM 100
// and H 10, a is 1 and m is 10, which gives 25: the vertex is at height 75. A negative a gives a
// negative result, and a straight line or an H of zero gives 0.
double InPrestressDataSet::SolveDrapeParabola(short, double, double, double yL, double yR, double yM, double H,
                                              double, double) {
    if (H <= 0.0) return 0.0;
    const double a = ((yL + yR) * 0.5 - yM) / (H * H);
    const double m = (yR - yL) / (2.0 * H);
    return a == 0.0 ? 0.0 : m * m / (4.0 * a);
}

float InPrestressDataSet::GetPointLocation(short tendon, short strip, short span, short point) {
    const InSpansDataSet* spans = GetSpans();
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    // The table follows the point numbers, not the order along the span: points 6 and 7, the point
    // loads, come last although GetNextProfilePoint visits them between 2 and 4.
    const float in[7] = {r.leftAnchorageInSpan,  r.leftStraightLength,    r.lowPointLocation,      r.drapeEnd,
                         r.rightAnchorageInSpan, r.leftPointLoadLocation, r.rightPointLoadLocation};
    // The record's locations are measured within the span; adding the span's position makes them
    // frame locations. Without a spans data set they stay relative to the span, and an unknown
    // point gives the span's start.
    const float start = spans ? spans->spanPosition.Get(span, 1) : 0.0f;
    return point >= 1 && point <= 7 ? start + in[point - 1] : start;
}

// Walks the points that the span's profile type uses: 1 2 3 4 5 for types 0 and 1, 1 2 6 4 5 for
// type 5, 1 2 6 7 4 5 for type 6, and 1 2 4 5 for the others. GetPreviousProfilePoint has to
// mirror these paths, so change both together.
short InPrestressDataSet::GetNextProfilePoint(short tendon, short strip, short* span, short point) {
    const short type = spanRecords.Get(tendon, strip, *span).profileType;
    switch (point) {
        case 1: return 2;
        case 2: return type == 0 || type == 1 ? 3 : (type == 5 || type == 6 ? 6 : 4);
        case 3: return 4;
        case 6: return type == 6 ? 7 : 4;
        case 7: return 4;
        case 4: return 5;
        // After point 5 the walk enters the next span at its point 1. The last span is not checked
        // here, so the caller has to stop the walk.
        default: ++*span; return 1;
    }
}

short InPrestressDataSet::GetPreviousProfilePoint(short tendon, short strip, short* span, short point) {
    const short type = spanRecords.Get(tendon, strip, *span).profileType;
    switch (point) {
        case 5: return 4;
        case 4: return type == 0 || type == 1 ? 3 : (type == 5 ? 6 : (type == 6 ? 7 : 2));
        case 3: return 2;
        case 7: return 6;
        case 6: return 2;
        case 2: return 1;
        // Before point 1 the walk enters the previous span at its point 5; the caller has to check
        // the first span.
        default: --*span; return 5;
    }
}

void InPrestressDataSet::UpdateAllTendonMaterials() {
    for (short t = 1; t <= tendonCount; ++t) ReadSteelValues(t);
}

void InPrestressDataSet::Update() { errorList.Clear(); }

void InPrestressDataSet::RebuildFrameModel() {
    if (FrameModel* model = GetFrameModel()) model->Recalculate();
    // The spacing width is updated even when there is no frame model, and after the recalculation
    // when there is one.
    UpdateSpacingWidth();
}
