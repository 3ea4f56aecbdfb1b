// The tendon forces calculated: per tendon, strip and calculation point
// the profile's height and slope and the forces per strand, the strands and
// tendons there, the span means and the force look-up; the loss routines.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

namespace tendon_forces_calc {

constexpr int kMsgNegativeMeanForce = 14992;

// The first and last point of a span's tendon-force range.
int RangeFirst(const OutXLocation& x, int span) { return x.spanPoints.Get(span, spanpoints::kTendonRangeFirst); }
int RangeLast(const OutXLocation& x, int span) { return x.spanPoints.Get(span, spanpoints::kTendonRangeLast); }

}  // namespace tendon_forces_calc

// A bound set wins over the look-up. The cast gives null for a set of another type, so callers
// test the result.
InSpansDataSet* OutPrestressForces::SpansData() {
    return boundSpans ? boundSpans : dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
}

InPrestressDataSet* OutPrestressForces::PrestressData() {
    return boundPrestress ? boundPrestress : dynamic_cast<InPrestressDataSet*>(GetDataSet(16, 0));
}

// Each tendon and strip goes through a fixed order: effective ends, friction forces, extension,
// draw-in, point values, strand counts, span means. Later steps read what earlier ones stored, so
// the order matters. The calculated flag stays 0 until the last pair has passed; a stop on the way
// leaves arrays partly filled but marked as not calculated.
bool OutPrestressForces::CalculateTendonForces() {
    using namespace tendon_forces_calc;
    calculated = 0;
    InSpansDataSet* spans = SpansData();
    InPrestressDataSet* prestress = PrestressData();
    if (!spans || !prestress || !points) return false;
    const int tendons = prestress->tendonCount;
    const int strips = prestress->GetStripCount();
    const int P = points->pointCount + 1;
    pointForces.Create(TendonPointForce{}, tendons + 1, strips + 1, P);
    // Spans 0 to numOfSpans + 1 take numOfSpans + 2 places; one more is spare.
    spanForces.Create(TendonSpanForce{}, tendons + 1, strips + 1, spans->numOfSpans + 3);
    strandCount.Create(0, tendons + 1, strips + 1, P);
    tendonCount.Create(0.0f, tendons + 1, strips + 1, P);
    tendonStartPoint.Create(0.0f, tendons + 1, strips + 1);
    tendonEndPoint.Create(0.0f, tendons + 1, strips + 1);
    // An entry stays at -1, meaning no draw-in zone, unless the step below sets it.
    drawInEnds.Create(-1.0f, tendons + 1, strips + 1, 3);
    // Ten by ten at the least, as a new item holds them; nothing of an
    // earlier run (another strip count, more tendons) is kept.
    grossExtension.Create(0.0f, std::max(strips + 1, 10), std::max(tendons + 1, 10));
    for (short t = 1; t <= tendons; ++t)
        for (short s = 1; s <= strips; ++s) {
            const float lap = prestress->leftAnchoragePosition.Get(t, s);
            const float rap = prestress->rightAnchoragePosition.Get(t, s);
            // The tendon's ends moved inward by their ineffective lengths.
            prestress->effectiveStart.At(t, s) = prestress->EffectiveStartOf(t, s);
            // Both ends are kept in the prestress data set, not in this item:
            // CalcStrandsAndTendons and CalcSpanAverageForces read them from there further down,
            // and so does GetForcesAt.
            prestress->effectiveEnd.At(t, s) = prestress->EffectiveEndOf(t, s);
            const short a = prestress->firstSpan.Get(t, s), b = prestress->lastSpan.Get(t, s);

            // The forces per strand after friction and draw-in along each
            // span the tendon crosses, and the share of them left after the
            // time-dependent losses.
            InPrestressDataSet::StrandForceWork w;
            // When this gives false the forces stay 0, yet heights, slopes and strand counts are
            // still filled in. The uses of w below all depend on the flag.
            const bool forced = prestress->CalcFrictionForces(t, s, 0, w);
            auto F = [&](const std::vector<float>& v, int k) {
                return k >= 0 && k < static_cast<int>(v.size()) ? v[static_cast<size_t>(k)] : 0.0f;
            };
            const short extent = prestress->tendonExtent.Get(t, s);
            // The stretch of span k that the tendon occupies. With extents 3 and 4 it begins at
            // the left anchorage in the first span, with 2 and 4 it ends at the right anchorage in
            // the last. For the first span from 0 to 8000, lap 2000 and extent 3 it is 2000 to
            // 8000.
            auto partOf = [&](int k, float* xa, float* xb) {
                *xa = spans->GetRowStart(k);
                *xb = spans->GetRowEnd(k);
                if ((extent == 3 || extent == 4) && k == a) *xa = lap;
                if ((extent == 2 || extent == 4) && k == b) *xb = rap;
                // For the other extents the anchorages can only shorten the stretch, never
                // lengthen it beyond the span.
                if (k == a && *xa < lap) *xa = lap;
                if (k == b && *xb > rap) *xb = rap;
            };
            // The extension the jacks measure: the strand's strain under
            // the forces after friction, before the anchorages draw in,
            // summed along the tendon.
            std::vector<float> parts(static_cast<size_t>(spans->numOfSpans + 3), 0.0f);
            if (forced)
                for (int k = a; k <= b; ++k) {
                    float xa = 0.0f, xb = 0.0f;
                    partOf(k, &xa, &xb);
                    // Spans the tendon does not cross keep length 0, which GrossExtensionOf skips.
                    if (k >= 0 && k < static_cast<int>(parts.size())) parts[static_cast<size_t>(k)] = xb - xa;
                }
            const TendonSteelRecord& steel = prestress->steel.Get(t);
            grossExtension.At(s, t) =
                forced ? GrossExtensionOf(w.force1, w.force2, parts, steel.strandArea, steel.elasticModulus) : 0.0f;
            // Has to follow the extension, which takes the forces before draw-in, and precede the
            // first call of transferAt, which reads force1 and force2 as they stand at that
            // moment.
            if (forced) prestress->ApplyDrawIn(t, s, w);
            // Linear between the forces at the two ends of the tendon's stretch: 150 at 0 and 140
            // at 8000 give 147.5 at 2000. A stretch without length gives its start force instead
            // of dividing by zero.
            auto transferAt = [&](int k, float x) {
                float xa = 0.0f, xb = 0.0f;
                partOf(k, &xa, &xb);
                const float f1 = F(w.force1, k), f2 = F(w.force2, k);
                return xb != xa ? f1 + (f2 - f1) * (x - xa) / (xb - xa) : f1;
            };
            // The share starts at 1, so a span without a positive transfer force counts as having
            // no time-dependent loss.
            std::vector<float> kept(static_cast<size_t>(spans->numOfSpans + 3), 1.0f);
            if (forced)
                for (int k = a; k <= b; ++k) {
                    const TendonSpanRecord& r = prestress->spanRecords.Get(t, s, k);
                    // The losses are worked out at one place per span, the middle of the draped
                    // part. With leftStraightLength 1000 and drapeEnd 7000 that is 4000 from the
                    // span's start.
                    const float xm = spans->GetRowStart(k) + r.leftStraightLength +
                                     (r.drapeEnd - r.leftStraightLength) * 0.5f;
                    const float before = transferAt(k, xm);
                    const float after = prestress->CalcDrapeForce(t, s, static_cast<short>(k), w);
                    // The ratio found there serves the whole span: 150 before and 120 after give
                    // 0.8, so a point with 140 at transfer gets 112 at service.
                    if (before > 0.0f) kept[static_cast<size_t>(k)] = after / before;
                }
            const float drawIn = prestress->ductMaterial.Get(t, s).drawIn;
            if (forced && drawIn > 0.0f) {
                if (prestress->leftAnchorageType.Get(t, s) == 0) drawInEnds.At(t, s, 1) = w.length[0];
                // Both entries are measured from the tendon's start, so the right zone's length is
                // taken off the whole: 20000 between the anchorages and a length of 6000 give
                // 14000.
                if (prestress->rightAnchorageType.Get(t, s) == 0) drawInEnds.At(t, s, 2) = (rap - lap) - w.length[1];
            }

            // Both stay 0 when no point lies on the tendon, and are stored as such.
            int first = 0, last = 0;
            // The profile is read at every point: its segments are indexed
            // for the walk. The calculation's profile is the strands'
            // centroid; the duct around them is the prestress input's own
            // profile, solved to the duct's underside.
            TendonProf* duct = prestress->GetTendonProf();
            // The duct's profile is used only when it is a different object from the calculation's
            // and has segments for this tendon and strip. This also keeps one object from having
            // its pass opened twice.
            if (duct == profile || (duct && duct->segmentCounts.Get(t, s) <= 0)) duct = nullptr;
            // The pass on this profile stays open beyond the point loop, until the depths at the
            // span ends have been read.
            if (profile) profile->BeginProfilePass(t, s);
            if (duct) duct->BeginProfilePass(t, s);
            for (int k = spans->GetFirstMember(); k <= spans->GetLastMember(); ++k)
                for (int p = points->spanPoints.Get(k, spanpoints::kFirstPoint);
                     p >= 1 && p <= points->spanPoints.Get(k, spanpoints::kLastPoint); ++p) {
                    const float x = points->points.Get(p, 0);
                    // The tolerance keeps a point that lies on an anchorage from being lost to
                    // rounding. Points further out keep the zero record they were created with.
                    if (x < lap - 0.01f || x > rap + 0.01f) continue;
                    if (first == 0) first = p;
                    last = p;
                    TendonPointForce& r = pointForces.At(t, s, p);
                    if (profile) {
                        profile->GetProfileAt(t, s, x, &r.height, &r.slope);
                        // The duct's centre line: half the duct above its
                        // underside (the centroid where no duct is solved).
                        float centre = r.height, slope = 0.0f, level = 0.0f;
                        if (duct) duct->GetProfileLevelAt(t, s, x, &centre, &slope, &level);
                        r.secondHeight = centre;
                    }
                    // A point on the tendon but in a span outside a to b gets its height and
                    // slope, while its forces stay 0.
                    if (forced && k >= a && k <= b) {
                        r.transferForce = transferAt(k, x);
                        r.serviceForce = r.transferForce * kept[static_cast<size_t>(k)];
                    }
                }
            if (duct) duct->EndProfilePass();
            tendonStartPoint.At(t, s) = static_cast<float>(first);
            tendonEndPoint.At(t, s) = static_cast<float>(last);
            // The tendon's depth below the top at both ends of every span it
            // crosses (the profile's height grows upward from the top), which
            // the secondary forces measure its eccentricity at; read in the
            // same pass.
            if (profile)
                for (int k = a; k <= b; ++k) {
                    TendonSpanForce& out = spanForces.At(t, s, k);
                    float height = 0.0f, slope = 0.0f;
                    // Where the tendon begins or ends inside the span, the depth is read at the
                    // anchorage instead of the support: a span start of 0 with lap 2000 is read at
                    // 2000. std::clamp requires lap not to exceed rap.
                    const float x1 = std::clamp(spans->GetRowStart(k), lap, rap);
                    const float x2 = std::clamp(spans->GetRowEnd(k), lap, rap);
                    profile->GetProfileAt(t, s, x1, &height, &slope);
                    out.spanValue1 = -height;
                    profile->GetProfileAt(t, s, x2, &height, &slope);
                    out.spanValue2 = -height;
                }
            if (profile) profile->EndProfilePass();
            // Mind the argument order: tendon first here, strip first in CalcSpanAverageForces.
            // Both are short, so a swap would compile unnoticed.
            CalcStrandsAndTendons(t, s);
            if (!CalcSpanAverageForces(s, t)) {
                AddMessage(kMsgNegativeMeanForce, 0, -1, -1, captionId, t, s);
                return false;
            }
        }
    calculated = 1;
    return true;
}

// ------------------------------------------------------------ gross extension

float OutPrestressForces::GrossExtensionOf(const std::vector<float>& startForces, const std::vector<float>& endForces,
                                           const std::vector<float>& lengths, float strandArea, float modulus) {
    const double stiffness = static_cast<double>(strandArea) * modulus;  // N per unit strain
    // Written as a negated comparison so that a NaN stiffness gives 0 as well.
    if (!(stiffness > 0.0)) return 0.0f;
    double sum = 0.0;  // kN mm
    // Lists of unequal length are read only as far as the shortest reaches.
    const size_t n = std::min({startForces.size(), endForces.size(), lengths.size()});
    for (size_t k = 0; k < n; ++k) {
        const double f1 = startForces[k], f2 = endForces[k], L = lengths[k];
        // Spans the tendon does not cross add nothing, and the logarithm below is kept to positive
        // forces.
        if (!(L > 0.0) || !(f1 > 0.0) || !(f2 > 0.0)) continue;
        // Friction lowers the force exponentially along the span: its
        // mean is the logarithmic mean of the end forces.
        const double r = f1 / f2;
        // Near equal forces the logarithmic formula tends to 0 / 0, so the plain mean takes over.
        // For 150 and 140 it gives 10 / ln(1.0714), about 144.9, slightly below the plain mean of
        // 145.
        const double mean = std::fabs(r - 1.0) < 1e-6 ? (f1 + f2) * 0.5 : (f1 - f2) / std::log(r);
        sum += mean * L;
    }
    // With a mean of 144.9 kN over 10000 mm, an area of 100 mm2 and a modulus of 195000 MPa this
    // comes to about 74.3 mm.
    const double extension = sum * 1000.0 / stiffness;  // kN to N
    return std::isfinite(extension) ? static_cast<float>(extension) : 0.0f;
}

// ------------------------------------------------------------ span means and look-up

int OutPrestressForces::CalcSpanAverageForces(short strip, short tendon) {
    using namespace tendon_forces_calc;
    // The means are trapezoidal sums over the intervals between neighbouring points. The point
    // forces and the effective ends must already be set for this tendon and strip.
    InSpansDataSet* spans = SpansData();
    InPrestressDataSet* prestress = PrestressData();
    // Absent data returns 1, the same as success, so that no negative force is reported for it.
    if (!spans || !prestress || !points) return 1;
    const short t = tendon, s = strip;
    const float effStart = prestress->effectiveStart.Get(t, s), effEnd = prestress->effectiveEnd.Get(t, s);
    const short code = prestress->tendonExtent.Get(t, s);
    const short a = prestress->firstSpan.Get(t, s), b = prestress->lastSpan.Get(t, s);
    auto X = [&](int p) { return points->points.Get(p, 0); };
    auto T = [&](int p) { return pointForces.Get(t, s, p).transferForce; };
    auto S = [&](int p) { return pointForces.Get(t, s, p).serviceForce; };
    for (int j = a; j <= b; ++j) {
        const TendonSpanRecord& R = prestress->spanRecords.Get(t, s, j);
        const float start = spans->GetRowStart(j);
        const int f = RangeFirst(*points, j), l = RangeLast(*points, j);
        // The mean runs between the anchorages within the span unless the draped part below can
        // replace these limits.
        float lo = R.leftAnchorageInSpan, hi = R.rightAnchorageInSpan;
        if (std::fabs(R.drapeEnd - R.leftStraightLength) > 0.005f) {
            int counted = 0;
            for (int p = f; p <= l - 1; ++p) {
                // Stopping here relies on the points of a range rising in x.
                if (X(p) > effEnd) break;
                if (X(p) < effStart) continue;
                const float u = X(p) - start, v = X(p + 1) - start;
                // An interval counts when both its ends lie in the draped part. With limits 1000
                // and 7000 the interval 2000 to 4000 counts, 0 to 2000 does not.
                if (R.leftStraightLength <= u && u <= R.drapeEnd && R.leftStraightLength <= v && v <= R.drapeEnd)
                    ++counted;
            }
            // One whole interval is enough to narrow the limits. With none, narrowing would leave
            // nothing to average, so the wider limits stay.
            if (counted > 0) {
                lo = R.leftStraightLength;
                hi = R.drapeEnd;
            }
        }
        double L = 0.0, sumT = 0.0, sumS = 0.0;
        for (int p = f; p <= l - 1; ++p) {
            // Intervals must fit between the limits entirely, give or take 0.01; one that is cut
            // by a limit is left out, not shared.
            if (X(p) - start < lo - 0.01f) continue;
            if (X(p + 1) - start > hi + 0.01f) break;
            const double d = static_cast<double>(X(p + 1)) - X(p);
            // Two points at the same location form an interval without length.
            if (d == 0.0) continue;
            L += d;
            // Weighting by length matters where points are unevenly spaced: forces 150, 146 and
            // 140 over intervals of 2000 and 1000 give 146.33, where the bare mean of the three is
            // 145.33.
            sumS += (S(p) + S(p + 1)) * 0.5 * d;
            sumT += (T(p) + T(p + 1)) * 0.5 * d;
        }
        TendonSpanForce& out = spanForces.At(t, s, j);
        if (L > 0.01) {
            out.serviceForce = static_cast<float>(sumS / L);
            out.transferForce = static_cast<float>(sumT / L);
        } else {
            // No interval fitted, so a single point stands for the span: the first one where the
            // tendon comes in from the left.
            if (code == 1 || ((code == 2 || code == 4) && j == b)) {
                const int p = points->spanPoints.Get(j, spanpoints::kFirstPoint);
                out.serviceForce = S(p);
                out.transferForce = T(p);
            }
            // Where the tendon starts in this span the last point is taken. For extent 4 within a
            // single span both cases apply and this one prevails. In the remaining cases the
            // record keeps what it held.
            if ((code == 3 || code == 4) && j == a) {
                const int p = points->spanPoints.Get(j, spanpoints::kLastPoint);
                out.serviceForce = S(p);
                out.transferForce = T(p);
            }
        }
        // Stops at the first such span: its own record is already written, those of later spans
        // are untouched.
        if (out.serviceForce < 0.0f) return 0;
    }
    return 1;
}

void OutPrestressForces::GetForcesAt(short span, short tendon, short strip, float x, float* transfer,
                                     float* service) {
    InSpansDataSet* spans = SpansData();
    InPrestressDataSet* prestress = PrestressData();
    if (!spans || !points) return;
    const short t = tendon, s = strip;
    if (prestress) {
        // A location equal to an effective end is moved 1 mm inward, so 8000 at the right end is
        // looked up as 7999 and interpolated on the tendon's side. The comparison is exact, so it
        // acts on the stored value itself, not on one near it.
        if (x == prestress->effectiveStart.Get(t, s)) x += 1.0f;
        else if (x == prestress->effectiveEnd.Get(t, s)) x -= 1.0f;
    }
    auto X = [&](int p) { return points->points.Get(p, 0); };
    // Interpolates both forces with the same fraction r from point p to point q; an r outside 0 to
    // 1 extrapolates. Either output may be null.
    auto put = [&](int p, int q, float r) {
        const TendonPointForce& A = pointForces.Get(t, s, p);
        const TendonPointForce& B = pointForces.Get(t, s, q);
        if (transfer) *transfer = A.transferForce + (B.transferForce - A.transferForce) * r;
        if (service) *service = A.serviceForce + (B.serviceForce - A.serviceForce) * r;
    };
    const int f = points->spanPoints.Get(spans->GetFirstMember(), spanpoints::kFirstPoint);
    const int l = points->spanPoints.Get(spans->GetLastMember(), spanpoints::kLastPoint);
    // Locations beyond the frame are dealt with first, whatever span was passed; only the others
    // are sought among that span's points.
    if (spanpoints::PlaceBeyondFrame(f, l, x, X, put)) return;
    spanpoints::PlaceInSpan(points->spanPoints.Get(span, spanpoints::kFirstPoint),
                            points->spanPoints.Get(span, spanpoints::kLastPoint), x, X, put);
}

// ------------------------------------------------------------ strands and tendons

void OutPrestressForces::CalcStrandsAndTendons(short tendon, short strip) {
    using namespace tendon_forces_calc;
    InSpansDataSet* spans = SpansData();
    InPrestressDataSet* prestress = PrestressData();
    if (!spans || !prestress || !points) return;
    const short t = tendon, s = strip;
    const short N = prestress->ductMaterial.Get(t, s).cableCount;
    const short a = prestress->firstSpan.Get(t, s), b = prestress->lastSpan.Get(t, s);
    const bool leftLive = prestress->leftAnchorageType.Get(t, s) == 0;
    const bool rightLive = prestress->rightAnchorageType.Get(t, s) == 0;
    auto R = [&](int j) { return prestress->spanRecords.Get(t, s, j); };
    // The strands at the tendon's left end, worked back from the cable count. If the left
    // anchorage is of type 0 and the right one is not, the cable count holds there as it is.
    // Otherwise the strands that join further right come off: with 10 cables and 2 joining in span
    // 2, and none restarting, it is 8.
    short nL = N;
    if (leftLive && rightLive) {
        for (int j = a; j <= b; ++j)
            nL = static_cast<short>(nL + R(j).leftRestartingStrands - R(j).rightTerminatingStrands);
    } else if (!leftLive) {
        for (int j = a; j <= b; ++j) nL = static_cast<short>(nL - R(j).rightTerminatingStrands);
    }
    const float effStart = prestress->effectiveStart.Get(t, s), effEnd = prestress->effectiveEnd.Get(t, s);
    const float tendons = prestress->tendonNumber.Get(t, s);
    const float spacing = prestress->tendonSpacing.Get(t, s);
    FrameModel* sectionModel = prestress->GetFrameModel();
    short carry = nL;
    for (int j = spans->GetFirstMember(); j <= spans->GetLastMember(); ++j) {
        const TendonSpanRecord r = R(j);
        const short n = carry;
        // The count handed on to the next span. With 8 coming in, 2 joining at the right and 3
        // leaving at the left it is 7. It is set before the points are walked, so it does not
        // depend on which points the span has.
        carry = static_cast<short>(n + r.rightTerminatingStrands - r.leftRestartingStrands - r.leftTerminatingStrands);
        const short leaving = static_cast<short>(r.leftRestartingStrands + r.leftTerminatingStrands);
        for (int p = RangeFirst(*points, j); p >= 1 && p <= RangeLast(*points, j); ++p) {
            const float x = points->points.Get(p, 0);
            // The effective ends themselves count as outside, so a point there has 0 strands even
            // though its force record may be filled.
            if (j < a || j > b || x <= effStart + 0.01f || x >= effEnd - 0.01f) {
                strandCount.At(t, s, p) = 0;
                tendonCount.At(t, s, p) = 0.0f;
                continue;
            }
            short count = n;
            // The leaving strands are dropped beyond their location: with 8 coming in, 2 leaving,
            // the span starting at 6000 and the location 1500, there are 8 up to 7500 and 6 after
            // it. The joining strands are added in the same way near the right end; past both
            // locations the count equals carry.
            if (leaving >= 1 && x > spans->GetRowStart(j) + r.leftTerminationLocation)
                count = static_cast<short>(count - leaving);
            if (r.rightTerminatingStrands >= 1 && x > spans->GetRowEnd(j) - r.rightTerminationLocation)
                count = static_cast<short>(count + r.rightTerminatingStrands);
            strandCount.At(t, s, p) = count;
            float number = 0.0f;
            // A given number of tendons takes precedence over the spacing. With neither usable,
            // the number is 0.
            if (tendons > 0.0f) {
                number = tendons;
            } else if (spacing > 10.0f && model1) {
                // A copy, since the look-up takes the location by pointer and x is still needed
                // unchanged.
                float at = x;
                short index = 0;
                if (sectionModel) sectionModel->FindStripPointIndex(s, &at, &index);
                // The strip's width on either side of the point: the whole
                // panel's of a frame of one strip.
                float left = 0.0f, right = 0.0f;
                const bool whole = prestress->GetStripCount() == 1;
                const float side2 = whole ? model1->GetMeanSectionWidth(2, x, index)
                                          : model1->GetSectionWidthAt(s, 2, x, index, &left, &right);
                const float side1 = whole ? model1->GetMeanSectionWidth(1, x, index)
                                          : model1->GetSectionWidthAt(s, 1, x, index, &left, &right);
                // The widths on the two sides are averaged, as they can differ at the point: 3000
                // and 2600 at a spacing of 400 give 7. The result is not rounded to whole tendons.
                number = (side1 + side2) * 0.5f / spacing;
            }
            tendonCount.At(t, s, p) = number;
        }
    }
}

// ------------------------------------------------------------ loss routines

void OutPrestressForces::CalcRelaxationFactor(float* ratio, int32_t* tendon) {
    if (!ratio) return;
    const float r = *ratio;
    // The result goes to relaxationFactor; after a null or NaN ratio that member still holds the
    // factor of the previous call.
    if (std::isnan(r)) return;
    const int k = relaxationCurve;
    // Read for curve 4 alone. Left at 0 without a tendon or data set, it selects the lower of that
    // curve's two variants.
    float B = 0.0f;
    if (k == 4 && tendon)
        if (InPrestressDataSet* prestress = PrestressData())
            B = prestress->steel.Get(*tendon).basicRelaxation;
    // About 0.3, the distance from 0.4 to 0.7, so that the default line climbs from 0 to 1 between
    // these ratios.
    const float third = 0.29999998f;
    float f = 0.0f;
    if (r <= 0.4f) {
        f = 0.0f;
    } else if (r <= 0.6f) {
        // The pieces for curves 2, 5 and 6 join up: 0 at 0.4, 0.4 at 0.6, 1.0 at 0.7, then 0.8
        // more for each further 0.1. A ratio of 0.5 gives 0.2.
        if (k == 2 || k == 5 || k == 6) f = (r - 0.4f) * 0.4f / 0.2f;
        else if (k == 4 || k == 3) f = 0.0f;
        else f = (r - 0.4f) / third;
    } else if (r <= 0.7f) {
        // Curve 4 jumps from 0 to 0.49 or 0.33 just above 0.6, then meets its next piece at 0.7
        // with 1.0 or 0.75. Curve 3 starts here at about 0.05.
        if (k == 2 || k == 5 || k == 6) f = (r - 0.6f) * 0.6f / 0.1f + 0.4f;
        else if (k == 4) f = B > 3.5f ? (r - 0.6f) * 5.1f + 0.49f : (r - 0.6f) * 4.2f + 0.33f;
        else if (k == 3) f = r - 0.55f;
        else f = (r - 0.4f) / third;
    } else {
        // Curve 4 bends once more at 0.75, where its pieces meet at 1.45 or 1.0. At a ratio of 0.8
        // curve 7 gives 1.4 and the default 1.5.
        if (k == 2 || k == 5 || k == 6) f = (r - 0.7f) * 0.8f / 0.1f + 1.0f;
        else if (k == 4 && r < 0.75f) f = B > 3.5f ? (r - 0.7f) * 9.0f + 1.0f : (r - 0.7f) * 5.0f + 0.75f;
        else if (k == 4) f = B > 3.5f ? (r - 0.75f) * 9.9f + 1.45f : (r - 0.75f) * 5.6f + 1.0f;
        else if (k == 3) f = r - 0.55f;
        else if (k == 7) f = (r - 0.7f) * 0.39999998f / 0.1f + 1.0f;
        else f = (r - 0.7f) * 0.5f / 0.1f + 1.0f;
    }
    relaxationFactor = f;
}

void OutPrestressForces::SumAngleChanges(int a, int32_t* breakCount, float* lastLocation, float* sum, short strip,
                                         short tendon) {
    // Created anew on each call, so no breaks of an earlier interval remain. Index 0 is unused,
    // which leaves room for 999 breaks; further ones are not taken up.
    breakLocations.Create(0.0f, 1000);
    int n = 0;
    if (profile) {
        // The segment table of the profile: entry 1 the kind, 2 and 3 the
        // segment's start and end.
        const int count = profile->segmentCounts.Get(tendon, strip);
        for (int i = 1; i <= count; ++i) {
            if (profile->segments.Get(tendon, strip, i, 1) == 3.0f) continue;
            for (int j = 2; j <= 3; ++j) {
                const float x = profile->segments.Get(tendon, strip, i, j);
                // Breaks on the interval's ends are left out, because the slopes of points a - 1
                // and a stand for the ends.
                if (intervalStart < x && x < intervalEnd && n < 999) breakLocations.At(++n) = x;
            }
        }
    }
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n;) {
            const float d = breakLocations.Get(i) - breakLocations.Get(j);
            // Neighbouring segments share an end, so the same break can appear twice. A later
            // entry equal to an earlier one, or less than 1.5 above it, is removed; j then stays
            // put because the next entry has moved into its place.
            if (-1.5f < d && d <= 0.0f) {
                for (int m = j; m < n; ++m) breakLocations.At(m) = breakLocations.Get(m + 1);
                breakLocations.At(n) = 0.0f;
                --n;
            } else {
                ++j;
            }
        }
    // An exchange sort with a gap halved down to 1, whose last rounds leave the list in rising
    // order. The order is needed because slopes are compared from one break to the next. Lists of
    // 0 or 1 entries skip it.
    for (int g = n; g > 1;) {
        g /= 2;
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int j = 1; j <= n - g; ++j)
                if (breakLocations.Get(j) > breakLocations.Get(j + g)) {
                    std::swap(breakLocations.At(j), breakLocations.At(j + g));
                    swapped = true;
                }
        }
    }
    float location = intervalStart, total = 0.0f;
    // Needs a to be at least 1 and the point slopes to be calculated already.
    float previous = pointForces.Get(tendon, strip, a - 1).slope;
    for (int k = 1; k <= n; ++k) {
        location = breakLocations.Get(k);
        float height = 0.0f, slope = 0.0f;
        if (profile) profile->GetProfileAt(tendon, strip, location, &height, &slope);
        // Changes add up regardless of direction: slopes of 0.02, -0.01 and 0.03 give 0.03 + 0.04
        // = 0.07, though first and last differ by just 0.01.
        total += std::fabs(slope - previous);
        previous = slope;
    }
    location = intervalEnd;
    total += std::fabs(pointForces.Get(tendon, strip, a).slope - previous);
    if (breakCount) *breakCount = n;
    if (lastLocation) *lastLocation = location;
    if (sum) *sum = total;
}

namespace tendon_forces_calc {

// The draw-in area from one anchorage to trial point e: step +1 from the
// left end, -1 from the right.
void DrawInArea(OutPrestressForces& f, int e, int t, int s, int step) {
    auto T = [&](int i) { return f.pointForces.Get(t, s, i).transferForce; };
    // Without calculation points the locations are all 0, each interval is skipped and the area
    // comes out as 0.
    auto X = [&](int i) { return f.points ? f.points->points.Get(i, 0) : 0.0f; };
    const float anchorage = step > 0 ? f.tendonStartPoint.Get(t, s) : f.tendonEndPoint.Get(t, s);
    const int p0 = static_cast<int>(anchorage);
    // The array grows when needed and is not cleared, so entries outside the stretch from the
    // anchorage to e may stem from earlier calls.
    if (f.mirroredForce.GetExtent(0) < std::max(p0, e) + 2) f.mirroredForce.Resize(std::max(p0, e) + 2);
    const float Te = T(e);
    // Mirrored by ratio: force times mirrored force equals the square of the force at e. With 140
    // at e, a force of 150 mirrors to 130.67, and at e the two lines meet. A force of 0 gives 0
    // instead of a division by zero.
    for (int i = p0; step > 0 ? i <= e : i >= e; i += step)
        f.mirroredForce.At(i) = T(i) == 0.0f ? 0.0f : Te * Te / T(i);
    double area = 0.0;
    // Starts one point in from the anchorage, as each round covers the interval back to the
    // neighbour o.
    for (int i = static_cast<int>(anchorage + static_cast<float>(step)); step > 0 ? i <= e : i >= e; i += step) {
        const int o = i - step;  // the neighbour towards the anchorage
        if (X(i) == X(o)) continue;
        // Taken so that the length is positive from either end.
        const double span = step > 0 ? static_cast<double>(X(i)) - X(o) : static_cast<double>(X(o)) - X(i);
        // The trapezoid between the two lines: a gap of 19.33 at the anchorage closing to 0 over
        // 6000 gives 58000.
        area += 0.5 * ((static_cast<double>(T(o)) - f.mirroredForce.Get(o)) +
                       (static_cast<double>(T(i)) - f.mirroredForce.Get(i))) *
                span;
    }
    // The left and right routines share drawInArea and mirroredForce, so a caller has to take the
    // results of one before calling the other.
    f.drawInArea = static_cast<float>(area);
}

}  // namespace tendon_forces_calc

// Strip comes before tendon here but after it in DrawInArea. With either pointer null, the
// previous area stays in place.
void OutPrestressForces::CalcDrawInAreaLeft(int e, int32_t* strip, int32_t* tendon) {
    if (strip && tendon) tendon_forces_calc::DrawInArea(*this, e, *tendon, *strip, 1);
}

void OutPrestressForces::CalcDrawInAreaRight(int e, int32_t* strip, int32_t* tendon) {
    if (strip && tendon) tendon_forces_calc::DrawInArea(*this, e, *tendon, *strip, -1);
}
