// The lateral distribution of a slab frame: the column strip's fraction of
// the frame's action at every calculation point, and the division of
// whole-panel results (strip 0) into a column-strip share (left in strip 0)
// and a middle-strip share (written to strip 1).
//
// A calculation of a column and a middle strip analyses each strip with its
// own model, loaded with its share of the panel's loads, and then the panel
// with its own model (both strips' members side by side under the whole
// load), whose actions stand in strip 0. The design actions of the strips
// are the panel's divided by the lateral distribution, once per calculation
// (DistributeStripModelResults). Where the panel's model could not be made
// the panel is the two strips' models together: the division adds them
// first (panelFromStripModels). Tendon cases, wind and earthquake cases and
// support-strip cases are each strip's own and keep their models' results.

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "foundation/MyUtil.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

namespace strip_split {

// The split-done bits of OutFrame::stripSplitDone.
constexpr unsigned kEnvelopesBit = 1u << 10;
constexpr unsigned kMovingBit = 1u << 11;

// Makes room for the middle strip in dimension `dim` of a result array.
template <class T>
void EnsureTwoStrips(MultiDimArray<T>& a, int dim) {
    if (a.GetNumDims() <= dim || a.GetExtent(dim) >= 2) return;
    int e[5] = {-1, -1, -1, -1, -1};
    for (int k = 0; k < a.GetNumDims() && k < 5; ++k) e[k] = a.GetExtent(k);
    e[dim] = 2;
    a.Resize(e[0], e[1], e[2], e[3], e[4]);
}

}  // namespace strip_split

// ------------------------------------------------------------ the fractions

void OutFrame::CalcColumnStripFractions() {
    InSpansDataSet* spans = Spans();
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    OutXLocation* xloc = Points();
    if (!spans || !loads || !general || !xloc) return;
    auto* drops = dynamic_cast<InDropsDataSet*>(GetDataSet(4, 0));
    const int rows = spans->numOfSpans + spans->rightCantilever + 1;
    const int points = xloc->pointCount + 1;
    columnStripFraction.Create(0.0f, 2, std::max(rows, spans->numOfSpans + 2), points);
    spanMomentPeakLocation.Create(0.0f, std::max(rows, spans->numOfSpans + 2));
    midspanSplitDistance.Create(0.0f, std::max(rows, spans->numOfSpans + 2));

    // The moments of the first ultimate combination, strip 1: the panel's,
    // the sum of the strips' own models, when the strips carry it together.
    std::vector<double> M(static_cast<size_t>(points), 0.0);
    const bool bothStrips = panelFromStripModels && loadCasePointActions.GetNumDims() == 4 &&
                            loadCasePointActions.GetExtent(2) >= 2;
    for (int K = 1; K <= caseGroupTable.Get(1, 1); ++K) {
        const float f = CaseFactor(InLoadsDataSet::kUltimate, 1, K);
        if (f == 0.0f) continue;
        for (int p = 1; p < points; ++p) {
            double m = loadCasePointActions.Get(K, 0, 0, p).moment;
            if (bothStrips) m += loadCasePointActions.Get(K, 0, 1, p).moment;
            M[static_cast<size_t>(p)] += f * m;
        }
    }
    auto moment = [&M](int p) { return p > 0 && p < static_cast<int>(M.size()) ? M[static_cast<size_t>(p)] : 0.0; };
    auto sign = [](double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); };

    int firstRow, lastRow;
    SpanRows(firstRow, lastRow);
    for (int s = firstRow; s <= lastRow; ++s) {
        const int f = RowFirstPoint(s), l = RowLastPoint(s);
        const double start = spans->GetRowStart(s), L = spans->spanLength.Get(s);
        auto x = [&](int p) { return static_cast<double>(xloc->points.Get(p, 0)) - start; };
        const int critical = xloc->spanPoints.Get(s, spanpoints::kMomentReference);
        const double xCritical = critical > 0 ? x(critical) : L / 2.0;
        int K = std::fabs(moment(l)) >= std::fabs(moment(f)) ? sign(moment(l)) : sign(moment(f));
        if (K == 0) K = -1;
        double loc = 0.0;
        if (s == 0 || s == spans->numOfSpans + 1) {
            loc = xCritical;
        } else {
            double leftExtent = 0.0, rightExtent = 0.0;
            if (drops) {
                if (drops->dropDepth.Get(s) > 0.0f) leftExtent = drops->lengthRightTop.Get(s);
                if (drops->dropDepth.Get(s + 1) > 0.0f) rightExtent = drops->lengthLeftTop.Get(s + 1);
            }
            const bool allPoints = L - leftExtent - rightExtent < 1e-4;
            int P1 = 0, P2 = 0, P3 = 0;
            double m1 = -1.0, m2 = -1.0, m3 = 1e11;
            bool opposite = false;
            for (int p = f; p <= l; ++p) {
                const double m = moment(p), a = std::fabs(m);
                if (m != 0.0 && sign(m) == -K) opposite = true;
                if (!allPoints && !(x(p) > leftExtent && x(p) < L - rightExtent)) continue;
                if (sign(m) != K) {
                    if (a >= m1) m1 = a, P1 = p;
                } else {
                    if (a >= m2) m2 = a, P2 = p;
                    if (a <= m3) m3 = a, P3 = p;
                }
            }
            loc = P1 > 0 ? x(P1) : 0.0;
            if (loc == 0.0) loc = P3 > 0 ? x(P3) : 0.0;
            if (!opposite && !(loc > 0.001 && loc != x(f) && loc != x(l) && loc < L - 1e-4)) loc = xCritical;
            // A moment beyond both end moments on the side opposite to K.
            bool beyond = false;
            for (int p = f; p < l && !beyond; ++p)
                beyond = K == -1 ? (moment(p) > moment(f) && moment(p) > moment(l))
                                 : (moment(p) < moment(f) && moment(p) < moment(l));
            if (!beyond) {
                loc = xCritical;
            } else if (loc <= x(f + 1) || loc >= x(l)) {
                loc = P2 > 0 ? x(P2) : loc;
                if (!(x(f + 1) < loc && loc < x(l))) loc = xCritical;
            }
        }
        // The parabolas need the peak strictly inside the span.
        if (!(loc > 0.0 && loc < L)) loc = L / 2.0;
        spanMomentPeakLocation.At(s) = static_cast<float>(loc);
        midspanSplitDistance.At(s) = static_cast<float>(loc);
    }

    const bool twoStrips = StripCount() == 2;
    for (int set = 0; set <= 1; ++set)
        for (int s = firstRow; s <= lastRow; ++s) {
            const double pL = loads->columnStripPercent.Get(set, s, 1) / 100.0;
            const double pM = loads->columnStripPercent.Get(set, s, 2) / 100.0;
            const double pR = loads->columnStripPercent.Get(set, s, 3) / 100.0;
            const double start = spans->GetRowStart(s), L = spans->spanLength.Get(s);
            const double xm = spanMomentPeakLocation.Get(s);
            for (int k = RowFirstPoint(s), kEnd = RowLastPoint(s); k <= kEnd; ++k) {
                const double x = xloc->points.Get(k, 0) - start;
                double F;
                if (s == 0) F = pR;
                else if (s == spans->numOfSpans + 1) F = pL;
                else if (x == xm) F = pM;
                else if (x > xm) F = pM + (pR - pM) * (x - xm) * (x - xm) / ((L - xm) * (L - xm));
                else F = pM + (pL - pM) * (xm - x) * (xm - x) / (xm * xm);
                // A middle strip without a section of its own there.
                if (twoStrips) {
                    const int type = static_cast<int>(xloc->points.Get(k, 2));
                    if (xloc->sectionProperties.Get(2, type, 2) < 1000.0f) F = 1.0;
                }
                columnStripFraction.At(set, s, k) = static_cast<float>(F);
            }
        }
}

// ------------------------------------------------------------ the split

int OutFrame::StripSplitSign(const std::vector<strip_split::RecordAt>& sets) {
    int first, last;
    SpanRows(first, last);
    float sum = 0.0f;
    for (const auto& set : sets)
        for (int row = first; row <= last; ++row) sum += set(0, RowLastPoint(row)).shear - set(0, RowFirstPoint(row)).shear;
    return sum > 0.1f ? 1 : -1;
}

void OutFrame::SplitValueSets(const std::vector<strip_split::RecordAt>& sets, bool oneDecision) {
    InSpansDataSet* spans = Spans();
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    OutXLocation* xloc = Points();
    if (!spans || !loads || !general || !xloc || sets.empty()) return;
    int first, last;
    SpanRows(first, last);
    // The panel's action from the strips' own models: their sum. A value
    // no pass reached (1e31) stays unreached.
    if (panelFromStripModels)
        for (const auto& set : sets)
            for (int j = first; j <= last; ++j)
                for (int k = RowFirstPoint(j), kEnd = RowLastPoint(j); k <= kEnd; ++k) {
                    PointActions& column = set(0, k);
                    const PointActions& middle = set(1, k);
                    if (!IsNoValue(column.moment)) column.moment = IsNoValue(middle.moment) ? middle.moment : column.moment + middle.moment;
                    if (!IsNoValue(column.shear)) column.shear = IsNoValue(middle.shear) ? middle.shear : column.shear + middle.shear;
                }
    const int supportSign = StripSplitSign(sets);
    const bool beam = general->memberType == 1;
    // A share of an unreached value is unreached too.
    auto share = [](float whole, float f) { return IsNoValue(whole) ? whole : f * whole; };
    // The graphs' scale takes the divided values: the run's extremes, as
    // UpdateExtremes takes them, kept here through the division.
    float scale[4];
    std::copy(std::begin(extremes), std::end(extremes), scale);
    auto extreme = [&scale](float a, float b) {
        if (a > -9.99e30f && a < 9.99e30f) {
            if (a > scale[0]) scale[0] = a;
            if (a < scale[1]) scale[1] = a;
        }
        if (b > -9.99e30f && b < 9.99e30f) {
            if (b > scale[2]) scale[2] = b;
            if (b < scale[3]) scale[3] = b;
        }
    };
    for (int j = first; j <= last; ++j) {
        // The row's start, split distance, end percentages and beam factor,
        // read once for its points.
        const float rowStart = spans->GetRowStart(j), split = midspanSplitDistance.Get(j);
        const float leftPercent = loads->columnStripPercent.Get(0, j, 1);
        const float rightPercent = loads->columnStripPercent.Get(0, j, 3);
        const float beamFactor = beam ? loads->beamMomentPercent.Get(0, j) / 100.0f : 1.0f;
        for (int k = RowFirstPoint(j), kEnd = RowLastPoint(j); k <= kEnd; ++k) {
            const float F0 = columnStripFraction.Get(0, j, k);
            const bool leftEnd = xloc->points.Get(k, 0) - rowStart <= split;
            const float p = leftEnd ? leftPercent : rightPercent;
            const int decidingSign = CMyUtil::Sign(sets.front()(0, k).moment);
            for (const auto& set : sets) {
                PointActions& column = set(0, k);
                PointActions& middle = set(1, k);
                const int s = oneDecision ? decidingSign : CMyUtil::Sign(column.moment);
                const float F = (p == 100.0f && s == supportSign) ? 1.0f : F0;
                middle.moment = share(column.moment, 1.0f - F);
                middle.shear = share(column.shear, 1.0f - F);
                column.moment = share(column.moment, F * beamFactor);
                column.shear = share(column.shear, F * beamFactor);
                extreme(column.moment, column.shear);
                extreme(middle.moment, middle.shear);
            }
        }
    }
    std::copy(std::begin(scale), std::end(scale), extremes);
}

int OutFrame::DistributeCasesToStrips(short group, MultiDimArray<PointActions>& results) {
    if (group < 1 || group > 9) return 0;
    const unsigned bit = 1u << group;
    if (stripSplitDone & bit) return 0;
    stripSplitDone |= bit;
    strip_split::EnsureTwoStrips(results, 2);
    for (int c = 1; c <= caseGroupTable.Get(group, 1); ++c)
        SplitValueSets({strip_split::RecordAt{&results, c, 0, false}}, false);
    return 1;
}

int OutFrame::DistributeEnvelopesToStrips() {
    if (liveSegmentCaseCount < 0 || (stripSplitDone & strip_split::kEnvelopesBit)) return 0;
    stripSplitDone |= strip_split::kEnvelopesBit;
    MultiDimArray<PointActions>& e = liveSegmentPointEnvelope;
    strip_split::EnsureTwoStrips(e, 1);
    for (int i = 0; i <= liveSegmentCaseCount; ++i) {
        std::vector<strip_split::RecordAt> sets;
        for (int v = 0; v <= 3; ++v)
            sets.push_back(strip_split::RecordAt{&e, i, v, true});
        SplitValueSets(sets, true);
    }
    return 1;
}

bool OutFrame::IsStripOwnLoadType(short loadType) {
    switch (loadType) {
    case InLoadsDataSet::kWindLoad:
    case InLoadsDataSet::kEarthquakeLoad:
    case InLoadsDataSet::kAlternateWind:
    case InLoadsDataSet::kAlternateEarthquake:
    case InLoadsDataSet::kOtherSupportStrip:
        return true;
    default:
        return false;
    }
}

int OutFrame::DistributeLoadCasesToStrips() {
    const unsigned bit = 1u << 1;
    InLoadsDataSet* loads = Loads();
    if (!loads || (stripSplitDone & bit)) return 0;
    stripSplitDone |= bit;
    MultiDimArray<PointActions>& r = loadCasePointActions;
    strip_split::EnsureTwoStrips(r, 2);
    for (int c = 1; c <= caseGroupTable.Get(1, 1); ++c) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(c);
        if (IsStripOwnLoadType(info.loadType)) continue;
        const int sides = info.loadDefinition == 2 ? 2 : 1;
        for (int side = 0; side < sides; ++side)
            SplitValueSets({strip_split::RecordAt{&r, c, side, false}}, false);
    }
    return 1;
}

int OutFrame::DistributeScaledCasesToStrips() { return DistributeCasesToStrips(4, liveCasePointActions); }

int OutFrame::DistributeMovingLoadEnvelopesToStrips() {
    InLoadsDataSet* loads = Loads();
    if (!loads || loads->numOfMovingCases < 1 || (stripSplitDone & strip_split::kMovingBit)) return 0;
    stripSplitDone |= strip_split::kMovingBit;
    MultiDimArray<PointActions>& e = movingLoadPointEnvelope;
    strip_split::EnsureTwoStrips(e, 1);
    for (int c = 0; c < loads->numOfMovingCases; ++c) {
        std::vector<strip_split::RecordAt> sets;
        for (int v = 0; v <= 3; ++v)
            sets.push_back(strip_split::RecordAt{&e, c, v, true});
        SplitValueSets(sets, true);
    }
    // Each strip's share is that of the panel's governing load position.
    MultiDimArray<float>& at = movingLoadLocation;
    if (at.GetNumDims() == 4 && at.GetExtent(1) >= 2)
        for (int c = 0; c < loads->numOfMovingCases && c < at.GetExtent(0); ++c)
            for (int p = 0; p < at.GetExtent(2); ++p)
                for (int v = 0; v < at.GetExtent(3); ++v) at.At(c, 1, p, v) = at.Get(c, 0, p, v);
    return 1;
}

void OutFrame::DistributeStripModelResults() {
    DistributeLoadCasesToStrips();
    DistributeCasesToStrips(2, unitSpanPointActions);
    DistributeScaledCasesToStrips();
    DistributeCasesToStrips(5, alternateSpanPointActions);
    DistributeEnvelopesToStrips();
    DistributeMovingLoadEnvelopesToStrips();
}
