// The tendon actions calculated: the stations of every tendon and strip,
// the walk between them and the loads the tendon puts on the concrete at
// every step, in both kinds (2 service, 1 transfer).
//
// The walk has, at both ends of every step, the tendon's height h (mm,
// upward from the top of the concrete), its slope, the depth c of the
// strip section's centroid and the tendon's force P. From them:
// - every step is a curved piece of curvature coefficient
//   (slope at end - slope at start) / (2 x length) (exact for the
//   parabolas of the profile, 0 on straights), code -6;
// - at the effective start and end the vertical component of P (codes -1
//   and -2) and the moment P e, e = h + c the tendon's level above the
//   centroid;
// - at a station where the slope changes, a kink load (-3 in a span, -4 on
//   a support); where the centroid changes, the moment P x the change and
//   the kink load there with code -7 on a support or the section model's
//   point number;
// - the primary moment P e / 1000 at both ends of every step, the tendon's
//   analysis loads.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"
#include "model/GrossSectionProps.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "output/TendonPieceSines.h"

namespace tendon_actions_calc {

// Profile reads at the ends of a step stay this far inside it, so that a
// kink at a station is read on the step's own side.
constexpr float kInside = 0.05f;

// The loads of a curved piece from xa to xb of curvature coefficient
// kappa and forces P1 and P2 at its ends, from the sines and cosines of
// the tendon's angle theta and of phi = theta + pi/2 at its middle and the
// tendon's level e there above the centroid: the vertical loads w1 and w2
// at its ends (OutPrestact::CurvedPieceLoad) and the moment m.
struct PieceLoads {
    float w1 = 0.0f, w2 = 0.0f, m = 0.0f;
};
inline PieceLoads PieceLoadsOf(float xa, float xb, double kappa, float P1, float P2, double sinPhi, double cosPhi,
                               double sinTheta, double cosTheta, float e) {
    auto load = [](double P, double k, double sinP, double sinT, double dP, double L) {
        return P * (-2000.0 * k) * sinP + (L != 0.0 ? sinT * dP / L * 1000.0 : 0.0);
    };
    PieceLoads r;
    const double dP = static_cast<double>(P1) - P2;
    r.w1 = static_cast<float>(load(P1, kappa, sinPhi, sinTheta, dP, xb - xa));
    r.w2 = static_cast<float>(load(P2, kappa, sinPhi, sinTheta, dP, xb - xa));
    r.m = static_cast<float>((cosPhi * (xb - xa) * 2.0 * kappa * (P1 + P2) * -0.5 + cosTheta * dP) * e / 1000.0);
    return r;
}

}  // namespace tendon_actions_calc

InSpansDataSet* OutPrestact::Spans() {
    return forces && forces->boundSpans ? forces->boundSpans : dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
}
InPrestressDataSet* OutPrestact::Prestress() {
    return forces && forces->boundPrestress ? forces->boundPrestress
                                            : dynamic_cast<InPrestressDataSet*>(GetDataSet(16, 0));
}

int OutPrestact::TendonSlots() const {
    return std::max(loadCounts.GetExtent(0), 1);
}
int OutPrestact::StripSlots() const { return std::max(loadCounts.GetExtent(1), 1); }

void OutPrestact::PrepareArrays() {
    ForgetSectionReads();
    const int room[4] = {10, 10, 10, 10};
    ShapeArrays(room);
}

void OutPrestact::ForgetSectionReads() {
    centroidCache.clear();
    locationCache.clear();
    cacheStrip = -1;
    locationOrder = 0;
    locationHint = 2;
}

void OutPrestact::ShapeArrays(const int room[4]) {
    InPrestressDataSet* prestress = Prestress();
    const int tendons = prestress ? prestress->tendonCount : 0;
    const int strips = prestress ? prestress->GetStripCount() : 1;
    loadCounts.Create(0, tendons + 1, strips + 1, 3, 4);
    analysisLoadCounts.Create(0, tendons + 1, strips + 1, 3, 4);
    // Every row empty; a row keeps its storage for the loads made next.
    distributedLoads.Create(TendonLineLoad{}, tendons + 1, strips + 1, 3, room[0]);
    pointLoads.Create(PointLoadRecord{}, tendons + 1, strips + 1, 3, room[1]);
    pointMoments.Create(PointLoadRecord{}, tendons + 1, strips + 1, 3, room[2]);
    analysisLoads.Create(LoadSegmentRecord{}, tendons + 1, strips + 1, 3, room[3]);
}

// ------------------------------------------------------------ appending

TendonLineLoad& OutPrestact::NewDistributedLoad(short t, short s, short kind) {
    const int k = ++loadCounts.At(t, s, kind, 1);
    if (k + 1 >= distributedLoads.GetExtent(3)) distributedLoads.Resize(TendonSlots(), StripSlots(), 3, k + 10);
    return distributedLoads.At(t, s, kind, k);
}

PointLoadRecord& OutPrestact::NewPointRecord(TendonLoadRows<PointLoadRecord>& list, int slot, short t, short s,
                                             short kind) {
    const int k = ++loadCounts.At(t, s, kind, slot);
    if (k + 1 >= list.GetExtent(3)) list.Resize(TendonSlots(), StripSlots(), 3, k + 10);
    return list.At(t, s, kind, k);
}

void OutPrestact::NewAnalysisLoad(short t, short s, short kind, const LoadSegmentRecord& load) {
    const int k = ++analysisLoadCounts.At(t, s, kind, 3);
    if (k + 1 >= analysisLoads.GetExtent(3)) analysisLoads.Resize(TendonSlots(), StripSlots(), 3, k + 10);
    analysisLoads.Put(t, s, kind, k, load);
}

// ------------------------------------------------------------ look-ups

int OutPrestact::IsAtSpanEnd(float x) {
    InSpansDataSet* spans = Spans();
    if (!spans) return 0;
    for (int i = 0; i <= spans->numOfSpans + 1; ++i)
        if (std::fabs(x - spans->GetRowStart(i)) <= 1e-5f || std::fabs(x - spans->GetRowEnd(i)) <= 1e-5f) return 1;
    return 0;
}

short OutPrestact::FindSpanAt(float x) {
    InSpansDataSet* spans = Spans();
    if (!spans) return 1;
    if (x < 0.0f) x = 1.0f;
    if (x > spans->totalLength) x = spans->totalLength - 1.0f;
    for (int i = spans->GetFirstMember(); i <= spans->GetLastMember(); ++i)
        if (spans->GetRowStart(i) <= x && x < spans->GetRowEnd(i)) return static_cast<short>(i);
    return static_cast<short>(spans->GetLastMember());
}

void OutPrestact::FindTendonSpans(float* start, float* end, short* firstSpan) {
    InSpansDataSet* spans = Spans();
    if (!spans || !start || !end) return;
    const int n = spans->numOfSpans;
    short first = static_cast<short>(spans->spanLength.Get(n + 1) > 0.0f ? n + 1 : n + spans->rightCantilever);
    for (int i = 0; i <= n + 1; ++i) {
        if (!(spans->spanLength.Get(i) > 0.0f)) continue;
        if (spans->GetRowStart(i) - 0.5f < *start && *start < spans->GetRowEnd(i) - 0.5f) {
            first = static_cast<short>(i);
            break;
        }
    }
    short last = static_cast<short>(spans->spanLength.Get(0) > 0.0f ? 0 : 1 - spans->leftCantilever);
    for (int i = n + 1; i >= 0; --i) {
        if (!(spans->spanLength.Get(i) > 0.0f)) continue;
        if (spans->GetRowStart(i) + 0.5f < *end && *end < spans->GetRowEnd(i) + 0.5f) {
            last = static_cast<short>(i);
            break;
        }
    }
    if (firstSpan) *firstSpan = first;
    lastTendonSpan = last;
}

int OutPrestact::GetStrandsAround(short strip, short span, short tendon, float x, short* before, short* after) {
    InSpansDataSet* spans = Spans();
    if (!spans || !points || !forces) return 0;
    int first = 0, second = 0;
    if (span == 0 && spans->leftCantilever == 0) {
        first = 0;
        second = 1;
    } else if (span == spans->numOfSpans + 1 && spans->rightCantilever == 0) {
        first = points->spanPoints.Get(spans->numOfSpans, spanpoints::kLastPoint);
        second = first + 1;
    } else {
        const int f = points->spanPoints.Get(span, spanpoints::kFirstPoint);
        const int l = points->spanPoints.Get(span, spanpoints::kLastPoint);
        first = f;
        for (int p = f; p >= 1 && p <= l; ++p)
            if (points->points.Get(p, 0) > x) {
                first = p - 1;
                break;
            }
        second = first + 1 > points->pointCount ? first : first + 1;
    }
    if (before) *before = forces->strandCount.Get(tendon, strip, first);
    if (after) *after = forces->strandCount.Get(tendon, strip, second);
    return first;
}

void OutPrestact::GetStrandsAtTendonEnds(short tendon, short span, short strip, short* atStart, short* atEnd) {
    InPrestressDataSet* prestress = Prestress();
    if (!prestress || !points || !forces) return;
    const int f = points->spanPoints.Get(span, spanpoints::kFirstPoint);
    const int l = points->spanPoints.Get(span, spanpoints::kLastPoint);
    int startPoint = f, endPoint = l;
    for (int p = f; p >= 1 && p <= l; ++p)
        if (points->points.Get(p, 0) > prestress->effectiveStart.Get(tendon, strip)) {
            startPoint = p;
            break;
        }
    for (int p = l; p >= f && p >= 1; --p)
        if (points->points.Get(p, 0) < prestress->effectiveEnd.Get(tendon, strip)) {
            endPoint = p;
            break;
        }
    if (atStart) *atStart = forces->strandCount.Get(tendon, strip, startPoint);
    if (atEnd) *atEnd = forces->strandCount.Get(tendon, strip, endPoint);
}

float OutPrestact::TendonForceAt(short t, short s, short span, float x, short kind) {
    float P[3] = {0.0f, 0.0f, 0.0f};
    TendonForcesAt(t, s, span, x, P);
    return kind == 2 ? P[2] : P[1];
}

void OutPrestact::TendonForcesAt(short t, short s, short span, float x, float P[3]) {
    P[0] = P[1] = P[2] = 0.0f;
    if (!forces || !points) return;
    const float none = -1.0e30f;
    float transfer = none, service = none;
    forces->GetForcesAt(span, t, s, x, &transfer, &service);
    if (transfer == none) {
        // Between a support and the span's first or last calculation
        // point: the force of that point.
        const int f = points->spanPoints.Get(span, spanpoints::kFirstPoint);
        const int l = points->spanPoints.Get(span, spanpoints::kLastPoint);
        const float at = std::clamp(x, points->points.Get(f, 0), points->points.Get(l, 0));
        forces->GetForcesAt(span, t, s, at, &transfer, &service);
        if (transfer == none) transfer = service = 0.0f;
    }
    const int p = GetStrandsAround(s, span, t, x, nullptr, nullptr);
    const int q = p + 1 > points->pointCount ? p : p + 1;
    const float n1 = static_cast<float>(forces->strandCount.Get(t, s, p)) * forces->tendonCount.Get(t, s, p);
    const float n2 = static_cast<float>(forces->strandCount.Get(t, s, q)) * forces->tendonCount.Get(t, s, q);
    float n = n1;
    // Next to the tendon's ends a bracketing point lies outside it (no
    // strands there): the point inside holds.
    if (n1 == 0.0f) n = n2;
    else if (n2 != 0.0f && q != p) {
        const float x1 = points->points.Get(p, 0), x2 = points->points.Get(q, 0);
        if (x2 > x1) n = n1 + (n2 - n1) * std::clamp((x - x1) / (x2 - x1), 0.0f, 1.0f);
    }
    P[1] = n * transfer;
    P[2] = n * service;
}

float OutPrestact::CentroidAt(short strip, short span, float x, int side) {
    FrameModel* model = sectionModel;
    if (!model) return 0.0f;
    const int count = model->GetPointCount();
    if (count < 1) return 0.0f;
    if (cacheStrip != strip || static_cast<int>(centroidCache.size()) != 2 * (count + 2)) {
        centroidCache.assign(static_cast<size_t>(2 * (count + 2)), std::nanf(""));
        locationCache.assign(static_cast<size_t>(count + 2), std::nanf(""));
        cacheStrip = strip;
        locationOrder = 0;
        locationHint = 2;
    }
    // The model's points keep their places for the run, as their sections.
    auto location = [&](int point) {
        float& slot = locationCache[static_cast<size_t>(point)];
        if (std::isnan(slot)) slot = model->GetPointLocation(point);
        return slot;
    };
    auto centroid = [&](int point, int pointSide) {
        float& slot = centroidCache[static_cast<size_t>(2 * point + pointSide - 1)];
        if (std::isnan(slot)) {
            GrossSectionProps props;
            float bottom = 0.0f, top = 0.0f;
            short s = strip, p = static_cast<short>(point);
            model->GetStripSectionProperties(location(point), &s, pointSide, &p, &bottom, &top, 1, 0,
                                             &props, span, 1);
            slot = props.centroid;
        }
        return slot;
    };
    // The point the model's own search finds at the location. Where the
    // points rise along the model, those well before the location are
    // passed over at once and the rest are read as that search reads them.
    auto findPoint = [&](float at) {
        short found = 0;
        if (locationOrder == 0) {
            locationOrder = 1;
            for (int i = 2; i <= count && locationOrder > 0; ++i)
                if (!(location(i) >= location(i - 1))) locationOrder = -1;
        }
        if (locationOrder < 0 || count <= 1) {
            model->FindGlobalPointAt(&found, at);
            return found;
        }
        const float before = at - (1.0f + std::fabs(at) * 1e-5f);
        // The first point not before `before`: the one found last when it
        // still is (a walk), else the one searched for.
        int lo = locationHint;
        const bool hinted = lo >= 2 && lo <= count + 1 && (lo == 2 || location(lo - 1) < before) &&
                            (lo == count + 1 || !(location(lo) < before));
        if (!hinted) {
            lo = 2;
            int hi = count + 1;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (location(mid) < before) lo = mid + 1;
                else hi = mid;
            }
        }
        locationHint = lo;
        for (int i = lo; i <= count; ++i) {
            const float point = location(i);
            if (std::fabs(at - point) < 0.01f) return static_cast<short>(i);
            if (at < point) return static_cast<short>(i - 1);
        }
        return found;
    };
    short q = findPoint(side == 1 ? x + 0.05f : x - 0.05f);
    if (q < 1) q = 1;
    if (q >= count) return centroid(count, 2);
    const float x1 = location(q), x2 = location(q + 1);
    const float c1 = centroid(q, 1);
    if (!(x2 > x1)) return c1;
    const float c2 = centroid(q + 1, 2);
    return c1 + (x - x1) / (x2 - x1) * (c2 - c1);
}

// ------------------------------------------------------------ stations

void OutPrestact::AddTendonStation(short tendon, short strip, short* count, MultiDimArray<float>& list, float x) {
    InPrestressDataSet* prestress = Prestress();
    if (!prestress || !count) return;
    if (!(prestress->effectiveStart.Get(tendon, strip) < x && x < prestress->effectiveEnd.Get(tendon, strip))) return;
    if (*count + 1 >= list.GetExtent(0)) list.Resize(*count + 10);
    list.At(++*count) = x;
}

double OutPrestact::CurvedPieceLoad(double P, double kappa, double theta, double dP, double L) {
    const double phi = theta + tendon_actions_calc::kHalfPi;
    return P * (-2000.0 * kappa) * std::sin(phi) + (L != 0.0 ? std::sin(theta) * dP / L * 1000.0 : 0.0);
}

void OutPrestact::AddCurvedSegmentLoads(short span, float start, float end, double coefficient, short code,
                                        short tendon, short strip, short kind, float factor, short pieces) {
    InSpansDataSet* spans = Spans();
    if (!spans || pieces < 1) return;
    const float origin = spans->GetRowStart(span);
    const float L = (end - start) / static_cast<float>(pieces);
    for (int i = 1; i <= pieces; ++i) {
        const float xa = origin + start + static_cast<float>(i - 1) * L;
        const float xb = i == pieces ? origin + end : xa + L;
        AddCurvedPiece(span, xa, xb, coefficient, code, tendon, strip, kind, factor,
                       TendonForceAt(tendon, strip, span, xa, kind), TendonForceAt(tendon, strip, span, xb, kind));
    }
}

// What a curved piece reads, the same for both kinds: the profile at the
// piece's middle, the tendon's level there above the centroid and the
// sines and cosines of its angle theta and of the load's direction
// phi = theta + pi/2.
struct OutPrestact::PieceReads {
    float xm = 0.0f, e = 0.0f;
    double sinPhi = 0.0, cosPhi = 0.0, sinTheta = 0.0, cosTheta = 0.0;
};

OutPrestact::PieceReads OutPrestact::ReadPiece(short span, float xa, float xb, short tendon, short strip) {
    PieceReads reads;
    ReadPiece(reads, span, xa, xb, tendon, strip);
    return reads;
}

void OutPrestact::ReadPiece(PieceReads& reads, short span, float xa, float xb, short tendon, short strip) {
    reads.xm = (xa + xb) * 0.5f;
    float h = 0.0f, slope = 0.0f;
    if (profile) profile->GetProfileAt(tendon, strip, reads.xm, &h, &slope);
    const double theta = slope;
    reads.e = -h - CentroidAt(strip, span, reads.xm, 1);
    tendon_actions_calc::SinesOfPiece(theta, &reads.sinTheta, &reads.cosTheta, &reads.sinPhi, &reads.cosPhi);
}

void OutPrestact::AddCurvedPiece(short span, float xa, float xb, double coefficient, short code, short tendon,
                                 short strip, short kind, float factor, float P1, float P2) {
    if (!Spans()) return;
    AddCurvedPiece(span, xa, xb, coefficient, code, tendon, strip, kind, factor, P1, P2,
                   ReadPiece(span, xa, xb, tendon, strip));
}

void OutPrestact::AddCurvedPiece(short span, float xa, float xb, double coefficient, short code, short tendon,
                                 short strip, short kind, float factor, float P1, float P2, const PieceReads& reads) {
    InSpansDataSet* spans = Spans();
    if (!spans) return;
    const float origin = spans->GetRowStart(span);
    const float xm = reads.xm;
    const float e = reads.e;
    const tendon_actions_calc::PieceLoads loads = tendon_actions_calc::PieceLoadsOf(
        xa, xb, coefficient, P1, P2, reads.sinPhi, reads.cosPhi, reads.sinTheta, reads.cosTheta, e);
    const float w1 = loads.w1, w2 = loads.w2, m = loads.m;
    if (w1 != 0.0f || w2 != 0.0f) {
        TendonLineLoad& r = NewDistributedLoad(tendon, strip, kind);
        r.column = span;
        r.startLocation = xa - origin;
        r.startValue = w1;
        r.endLocation = xb - origin;
        r.endValue = w2;
        r.prestressForce = P1;
        r.typeCode = code;
        r.transferFactor = factor;
    }
    if (m != 0.0f) {
        PointLoadRecord& r = NewPointRecord(pointMoments, 3, tendon, strip, kind);
        r.refColumn = span;
        r.distance = xm - origin;
        r.load = m;
        r.spareA = e;
        r.spareB = P1;
        r.spareCode = code;
        r.spareC = factor;
    }
}

// ------------------------------------------------------------ the walk

namespace tendon_actions_calc {

// One end of a step: the tendon's height, slope, the centroid's depth and
// the forces there.
struct End {
    float x = 0.0f, h = 0.0f, slope = 0.0f, c = 0.0f;
    float P[3] = {0.0f, 0.0f, 0.0f};
};

// One step of the walk: both ends' reads.
struct Step {
    short span = 0;
    End a, b;
    double kappa = 0.0;
    float factorA = 0.0f;    // the transfer factor at a, P[1] / P[2] (0 where P[2] is), both kinds'
    bool atStation = false;  // b is a station
    bool onSupport = false;  // b is a span end (read for a station between two steps)
    bool aAsBefore = false;  // a is the end of the step before: its height and forces are that end's
};

// The force reads of a walk along one tendon and strip: the values the
// tendon forces give at x, read from the points' locations, forces and
// strand counts taken once for the walk. Where the points of a span do
// not rise strictly, or x is not a number, the points are scanned one by
// one as the forces item scans them; where they rise strictly the point
// that scan stops at is searched for, which is the same point.
class ForceReader {
public:
    ForceReader(OutPrestressForces& forces, OutXLocation& points, InSpansDataSet& spans, short tendon, short strip)
        : forces_(forces), points_(points), spans_(spans), t_(tendon), s_(strip) {
        const int n = points.pointCount;
        const int size = std::max(n + 2, 0);
        xs_.resize(static_cast<size_t>(size));
        transfer_.resize(static_cast<size_t>(size));
        service_.resize(static_cast<size_t>(size));
        strands_.resize(static_cast<size_t>(size));
        tendons_.resize(static_cast<size_t>(size));
        for (int p = 0; p < size; ++p) {
            xs_[static_cast<size_t>(p)] = points.points.Get(p, 0);
            const TendonPointForce& f = forces.pointForces.Get(tendon, strip, p);
            transfer_[static_cast<size_t>(p)] = f.transferForce;
            service_[static_cast<size_t>(p)] = f.serviceForce;
            strands_[static_cast<size_t>(p)] = forces.strandCount.Get(tendon, strip, p);
            tendons_[static_cast<size_t>(p)] = forces.tendonCount.Get(tendon, strip, p);
        }
        forceSpans_ = forces.SpansData();
        if (InPrestressDataSet* prestress = forces.PrestressData()) {
            hasEnds_ = true;
            effStart_ = prestress->effectiveStart.Get(tendon, strip);
            effEnd_ = prestress->effectiveEnd.Get(tendon, strip);
        }
        if (forceSpans_) {
            frameFirst_ = points.spanPoints.Get(forceSpans_->GetFirstMember(), spanpoints::kFirstPoint);
            frameLast_ = points.spanPoints.Get(forceSpans_->GetLastMember(), spanpoints::kLastPoint);
        }
        // The span rows' points: 0 the left cantilever to numOfSpans + 1.
        const int rows = std::max(spans.numOfSpans + 2, 0);
        spanRows_.resize(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) spanRows_[static_cast<size_t>(r)] = RowOf(static_cast<short>(r));
    }

    // Everything Read reads, bit for bit: two readers of the same give the
    // same forces at every place.
    void ReadsInto(std::vector<uint32_t>& into) const {
        into.clear();
        auto put = [&into](auto v) {
            if constexpr (sizeof(v) == 4) into.push_back(std::bit_cast<uint32_t>(v));
            else into.push_back(static_cast<uint32_t>(static_cast<int32_t>(v)));
        };
        for (const void* at : {static_cast<const void*>(&forces_), static_cast<const void*>(&points_),
                               static_cast<const void*>(&spans_), static_cast<const void*>(forceSpans_)}) {
            const auto address = reinterpret_cast<std::uintptr_t>(at);
            into.push_back(static_cast<uint32_t>(address));
            into.push_back(static_cast<uint32_t>(static_cast<std::uint64_t>(address) >> 32));
        }
        put(static_cast<int>(hasEnds_));
        put(effStart_);
        put(effEnd_);
        put(frameFirst_);
        put(frameLast_);
        put(points_.pointCount);
        put(static_cast<int>(xs_.size()));
        for (size_t p = 0; p < xs_.size(); ++p) {
            put(xs_[p]);
            put(transfer_[p]);
            put(service_[p]);
            put(strands_[p]);
            put(tendons_[p]);
        }
        // The points past those taken that the tables hold.
        const int taken = static_cast<int>(xs_.size());
        for (int p = taken; p < forces_.pointForces.GetExtent(2); ++p) {
            put(forces_.pointForces.Get(t_, s_, p).transferForce);
            put(forces_.pointForces.Get(t_, s_, p).serviceForce);
        }
        for (int p = taken; p < forces_.strandCount.GetExtent(2); ++p) put(forces_.strandCount.Get(t_, s_, p));
        for (int p = taken; p < forces_.tendonCount.GetExtent(2); ++p) put(forces_.tendonCount.Get(t_, s_, p));
        put(static_cast<int>(spanRows_.size()));
        for (const SpanRow& r : spanRows_) {
            put(r.first);
            put(r.last);
            put(static_cast<int>(r.rises));
        }
        put(spans_.numOfSpans);
        put(spans_.leftCantilever);
        put(spans_.rightCantilever);
    }

    // The forces of the strip at x in span (P[1] transfer, P[2] service).
    void Read(short span, float x, float P[3]) {
        const SpanRow row = span >= 0 && span < static_cast<int>(spanRows_.size())
                                ? spanRows_[static_cast<size_t>(span)]
                                : RowOf(span);
        P[0] = P[1] = P[2] = 0.0f;
        const float none = -1.0e30f;
        float transfer = none, service = none;
        ForcesPerStrand(row, x, &transfer, &service);
        if (transfer == none) {
            // Between a support and the span's first or last calculation
            // point: the force of that point.
            const float at = std::clamp(x, X(row.first), X(row.last));
            ForcesPerStrand(row, at, &transfer, &service);
            if (transfer == none) transfer = service = 0.0f;
        }
        const int p = PointBefore(span, row, x);
        const int q = p + 1 > points_.pointCount ? p : p + 1;
        const float n1 = static_cast<float>(Strands(p)) * Tendons(p);
        const float n2 = static_cast<float>(Strands(q)) * Tendons(q);
        float n = n1;
        // Next to the tendon's ends a bracketing point lies outside it (no
        // strands there): the point inside holds.
        if (n1 == 0.0f) n = n2;
        else if (n2 != 0.0f && q != p) {
            const float x1 = X(p), x2 = X(q);
            if (x2 > x1) n = n1 + (n2 - n1) * std::clamp((x - x1) / (x2 - x1), 0.0f, 1.0f);
        }
        P[1] = n * transfer;
        P[2] = n * service;
    }

private:
    // A span's first and last calculation points, and whether they are
    // held and rise strictly.
    struct SpanRow {
        int first = 0, last = 0;
        bool rises = false;
    };
    SpanRow RowOf(short span) const {
        SpanRow row;
        row.first = points_.spanPoints.Get(span, spanpoints::kFirstPoint);
        row.last = points_.spanPoints.Get(span, spanpoints::kLastPoint);
        row.rises = row.first >= 0 && Held(row.last) && row.first <= row.last;
        for (int p = row.first; row.rises && p < row.last; ++p)
            row.rises = xs_[static_cast<size_t>(p)] < xs_[static_cast<size_t>(p + 1)];
        return row;
    }
    [[gnu::always_inline]] bool Held(int p) const { return p >= 0 && p < static_cast<int>(xs_.size()); }
    [[gnu::always_inline]] float X(int p) const { return Held(p) ? xs_[static_cast<size_t>(p)] : points_.points.Get(p, 0); }
    [[gnu::always_inline]] float Transfer(int p) const {
        return Held(p) ? transfer_[static_cast<size_t>(p)] : forces_.pointForces.Get(t_, s_, p).transferForce;
    }
    [[gnu::always_inline]] float Service(int p) const {
        return Held(p) ? service_[static_cast<size_t>(p)] : forces_.pointForces.Get(t_, s_, p).serviceForce;
    }
    [[gnu::always_inline]] short Strands(int p) const {
        return Held(p) ? strands_[static_cast<size_t>(p)] : forces_.strandCount.Get(t_, s_, p);
    }
    [[gnu::always_inline]] float Tendons(int p) const {
        return Held(p) ? tendons_[static_cast<size_t>(p)] : forces_.tendonCount.Get(t_, s_, p);
    }
    // The forces per strand at x, linear between the span's points: what
    // OutPrestressForces::GetForcesAt gives (both kept where it gives
    // nothing).
    void ForcesPerStrand(const SpanRow& row, float x, float* transfer, float* service) {
        if (!forceSpans_) return;
        if (hasEnds_) {
            if (x == effStart_) x += 1.0f;
            else if (x == effEnd_) x -= 1.0f;
        }
        auto put = [&](int p, int q, float r) {
            const float at = Transfer(p), bt = Transfer(q);
            const float as = Service(p), bs = Service(q);
            *transfer = at + (bt - at) * r;
            *service = as + (bs - as) * r;
        };
        auto xOf = [this](int p) { return X(p); };
        if (spanpoints::PlaceBeyondFrame(frameFirst_, frameLast_, x, xOf, put)) return;
        const int first = row.first, last = row.last;
        if (!(first >= 1 && first <= last - 1)) return;
        if (row.rises && !std::isnan(x)) {
            // The first point at or after x: the one found last when it
            // still is (a walk), else the one searched for.
            const float* xs = xs_.data();
            int j = atOrAfter_;
            if (!(j >= first && j <= last + 1 && (j == first || xs[j - 1] < x) && (j == last + 1 || !(xs[j] < x))))
                j = static_cast<int>(std::lower_bound(xs + first, xs + last + 1, x) - xs);
            atOrAfter_ = j;
            if (j > last) return;
            if (xs[j] == x) return put(j, j, 0.0f);
            if (j == first) return;
            return put(j - 1, j, (x - xs[j - 1]) / (xs[j] - xs[j - 1]));
        }
        spanpoints::PlaceInSpan(first, last, x, xOf, put);
    }
    // The point before x whose strands the force takes: what
    // OutPrestact::GetStrandsAround gives.
    int PointBefore(short span, const SpanRow& row, float x) {
        const int n = spans_.numOfSpans;
        if (span == 0 && spans_.leftCantilever == 0) return 0;
        if (span == n + 1 && spans_.rightCantilever == 0) return points_.spanPoints.Get(n, spanpoints::kLastPoint);
        const int f = row.first, l = row.last;
        if (f < 1) return f;
        if (row.rises && !std::isnan(x)) {
            // The first point after x, as atOrAfter_.
            const float* xs = xs_.data();
            int k = after_;
            if (!(k >= f && k <= l + 1 && (k == f || !(x < xs[k - 1])) && (k == l + 1 || x < xs[k])))
                k = static_cast<int>(std::upper_bound(xs + f, xs + l + 1, x) - xs);
            after_ = k;
            return k <= l ? k - 1 : f;
        }
        for (int p = f; p >= 1 && p <= l; ++p)
            if (X(p) > x) return p - 1;
        return f;
    }

    OutPrestressForces& forces_;
    OutXLocation& points_;
    InSpansDataSet& spans_;
    const short t_, s_;
    InSpansDataSet* forceSpans_ = nullptr;
    bool hasEnds_ = false;
    float effStart_ = 0.0f, effEnd_ = 0.0f;
    int frameFirst_ = 0, frameLast_ = 0;
    std::vector<float> xs_, transfer_, service_, tendons_;
    std::vector<short> strands_;
    std::vector<SpanRow> spanRows_;
    // Where the searches of the points ended last.
    int atOrAfter_ = -1, after_ = -1;
};

}  // namespace tendon_actions_calc

struct OutPrestact::TendonWalk {
    short count = 0;  // the stations
    std::vector<tendon_actions_calc::Step> steps;
    std::vector<PieceReads> pieces;  // per step
    // What the steps' places, heights, slopes, centroids and pieces were
    // read from, while they are those of the walk before: its strip, its
    // stations and its profile pass. A walk of the same (bit for bit) has
    // the same, and reads only its forces.
    bool placesKept = false;
    // The forces of the steps, while they are those a force reader of these
    // reads gives (forcesKept).
    bool forcesKept = false;
    std::vector<uint32_t> forceReads, readsNow;
    // The walk is the one the loads of tendon loadsTendon along the strip
    // were made from, unchanged (loadsKept; loadsTendon 0: none).
    bool loadsKept = false;
    short loadsTendon = 0;
    short placesStrip = 0;
    const TendonProf* placesProfile = nullptr;
    const FrameModel* placesModel = nullptr;
    std::vector<float> placesStations;  // 0..count
    TendonProf::PassReads placesReads;
};

// Made and ended here, where the walks they keep are complete types.
OutPrestact::OutPrestact(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 412; }  // "Prestress"
OutPrestact::~OutPrestact() = default;

bool OutPrestact::WalkTendon(short tendon, short strip, TendonWalk& walk) {
    using namespace tendon_actions_calc;
    // The steps of the walk before are kept until this walk's stations
    // and profile are known.
    const bool placesKept = walk.placesKept;
    const bool forcesKept = walk.forcesKept;
    walk.placesKept = walk.forcesKept = walk.loadsKept = false;
    walk.count = 0;
    auto nothing = [&walk] {
        walk.steps.clear();
        walk.pieces.clear();
        return false;
    };
    InSpansDataSet* spans = Spans();
    InPrestressDataSet* prestress = Prestress();
    if (!spans || !prestress || !forces || !points) return nothing();
    const short t = tendon, s = strip;
    const float effStart = prestress->effectiveStart.Get(t, s), effEnd = prestress->effectiveEnd.Get(t, s);
    if (!(effEnd > effStart)) return nothing();
    const float lap = prestress->leftAnchoragePosition.Get(t, s);
    const float rap = prestress->rightAnchoragePosition.Get(t, s);
    const int n = spans->numOfSpans;

    // The stations.
    const float frameEnd = spans->GetRowEnd(spans->GetLastMember());
    const float room = std::isfinite(frameEnd) ? std::clamp(frameEnd / 100.0f * 1.2f, 2.0f, 100000.0f) : 2.0f;
    MultiDimArray<float> list(0.0f, static_cast<int>(room));
    list.At(0) = effStart;
    short count = 0;
    auto offer = [&](float x) { AddTendonStation(t, s, &count, list, x); };
    // The transfer and development ends of the anchorage zones, measured
    // from the tendon's ends.
    auto zone = [&](int end) {
        const TendonEndRecord r = prestress->tendonEnds.Get(t, s, end);
        for (float d : {r.transferEnd, r.developmentLength})
            if (d > 0.0f) offer(end == 0 ? lap + d : rap - d);
    };
    zone(0);
    for (int i = 1; i <= n + 1; ++i) offer(spans->GetRowStart(i));
    for (int k = 2; k >= 1; --k)
        if (forces->drawInEnds.Get(t, s, k) > 0.0f) offer(lap + forces->drawInEnds.Get(t, s, k));
    if (segmentCounts && segmentLengths) {
        float r = 0.0f;
        if (spans->leftCantilever == 0 && spans->spanLength.Get(0) > 0.0f) r = -spans->spanLength.Get(0);
        for (int i = 0; i <= n + 1; ++i)
            for (int j = 1; j <= segmentCounts->Get(i); ++j) {
                const float length = segmentLengths->Get(i, j);
                if (length < 0.1f) continue;
                const float next = r + length;
                if (next == r) continue;
                r = next;
                offer(r);
            }
    }
    if (profile) {
        // The ends of every piece of the solved profile: its breaks.
        const int pieces = profile->segmentCounts.Get(t, s);
        for (int i = 1; i <= pieces; ++i) {
            offer(profile->segments.Get(t, s, i, 2));
            offer(profile->segments.Get(t, s, i, 3));
        }
    }
    zone(1);
    if (count + 1 >= list.GetExtent(0)) list.Resize(count + 10);
    list.At(++count) = effEnd;
    // IsAtSpanEnd with the span rows' ends read once.
    std::vector<float> rowEnds;
    rowEnds.reserve(2 * static_cast<size_t>(std::max(n + 2, 0)));
    for (int i = 0; i <= n + 1; ++i) {
        rowEnds.push_back(spans->GetRowStart(i));
        rowEnds.push_back(spans->GetRowEnd(i));
    }
    // The ends in order, searched from the first not 2 below x: an end
    // within 1e-5 of x lies within 2 of it. Ends that are not numbers keep
    // the scan of every end.
    const bool ordered = std::none_of(rowEnds.begin(), rowEnds.end(), [](float e) { return std::isnan(e); });
    if (ordered) std::sort(rowEnds.begin(), rowEnds.end());
    auto atSpanEnd = [&rowEnds, ordered](float x) {
        auto near = [x](float end) { return std::fabs(x - end) <= 1e-5f; };
        if (!ordered) return std::any_of(rowEnds.begin(), rowEnds.end(), near);
        const double low = static_cast<double>(x) - 2.0, high = static_cast<double>(x) + 2.0;
        auto it = std::lower_bound(rowEnds.begin(), rowEnds.end(), low,
                                   [](float e, double v) { return static_cast<double>(e) < v; });
        for (; it != rowEnds.end() && static_cast<double>(*it) <= high; ++it)
            if (near(*it)) return true;
        return false;
    };
    const float lowest = spans->GetRowStart(0), highest = spans->GetRowEnd(n + 1);
    for (int i = 1; i <= count; ++i) {
        float& x = list.At(i);
        if (atSpanEnd(x)) continue;
        x = std::clamp(std::round(x), lowest, highest);
    }
    std::sort(&list.At(1), &list.At(1) + count);
    // Stations within 0.05 of the one before are that one (a span end kept
    // as it is beside a rounded candidate).
    int kept = 1;
    for (int i = 2; i <= count; ++i)
        if (list.Get(i) - list.Get(kept) >= 0.05f) list.At(++kept) = list.Get(i);
    count = static_cast<short>(kept);
    if (count >= 1 && list.Get(1) - list.Get(0) < 0.05f) {
        for (int i = 1; i < count; ++i) list.At(i) = list.Get(i + 1);
        --count;
    }
    walk.count = count;

    // The walk. The forces are read the forces item's way where that item
    // reads the same points.
    std::vector<Step>& steps = walk.steps;
    std::optional<ForceReader> reader;
    if (forces->points == points) reader.emplace(*forces, *points, *spans, t, s);
    auto forcesAt = [&](short span, float at, float P[3]) {
        if (reader) reader->Read(span, at, P);
        else TendonForcesAt(t, s, span, at, P);
    };
    // FindSpanAt of the stations in turn. Where the span rows follow one
    // another (each ends no later than the next starts), the row found for
    // a station is not before the one found for a station below it, so the
    // scan starts there.
    const int firstRow = spans->GetFirstMember(), lastRow = spans->GetLastMember();
    bool rowsFollow = true;
    for (int r = firstRow; r <= lastRow && rowsFollow; ++r) {
        const float start = spans->GetRowStart(r), end = spans->GetRowEnd(r);
        rowsFollow = start <= end && (r == lastRow || end <= spans->GetRowStart(r + 1));
    }
    int rowFrom = firstRow;
    float rowFromAt = -std::numeric_limits<float>::infinity();
    auto spanAt = [&](float at) -> short {
        if (!rowsFollow) return FindSpanAt(at);
        float x = at;
        if (x < 0.0f) x = 1.0f;
        if (x > spans->totalLength) x = spans->totalLength - 1.0f;
        if (!(x >= rowFromAt)) rowFrom = firstRow;
        for (int r = rowFrom; r <= lastRow; ++r)
            if (spans->GetRowStart(r) <= x && x < spans->GetRowEnd(r)) {
                rowFrom = r;
                rowFromAt = x;
                return static_cast<short>(r);
            }
        return static_cast<short>(lastRow);
    };
    if (profile) profile->BeginProfilePass(t, s);
    // The steps of the walk before where this one reads the same places
    // along the same strip and profile: their forces read anew, in the
    // order a walk reads them.
    const auto sameBits = [](const float* a, const float* b, size_t n) {
        return n == 0 || std::memcmp(a, b, n * sizeof(float)) == 0;
    };
    if (placesKept && walk.placesStrip == s && walk.placesProfile == profile && walk.placesModel == sectionModel &&
        walk.placesStations.size() == static_cast<size_t>(count) + 1 &&
        sameBits(walk.placesStations.data(), &list.At(0), static_cast<size_t>(count) + 1) &&
        (!profile || profile->PassReadsAs(walk.placesReads)) && walk.pieces.size() == steps.size()) {
        // The forces too where they are read from the same.
        if (reader) {
            reader->ReadsInto(walk.readsNow);
            walk.forcesKept = true;
            if (forcesKept && walk.readsNow == walk.forceReads) {
                if (profile) profile->EndProfilePass();
                walk.placesKept = walk.loadsKept = true;
                return true;
            }
            std::swap(walk.forceReads, walk.readsNow);
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            Step& st = steps[i];
            if (st.aAsBefore) std::copy(std::begin(steps[i - 1].b.P), std::end(steps[i - 1].b.P), st.a.P);
            else forcesAt(st.span, st.a.x, st.a.P);
            forcesAt(st.span, st.b.x, st.b.P);
            st.factorA = st.a.P[2] != 0.0f ? st.a.P[1] / st.a.P[2] : 0.0f;
        }
        if (profile) profile->EndProfilePass();
        walk.placesKept = true;
        return true;
    }
    steps.clear();
    walk.pieces.clear();
    for (int i = 0; i < count; ++i) {
        const float a = list.Get(i), b = list.Get(i + 1);
        const float d = b - a;
        if (d <= 0.0f) continue;
        const short span = spanAt(a);
        float step = spans->spanLength.Get(span) / 100.0f;
        if (step > d / 25.0f) step = std::ceil(d / 25.0f);
        if (!(step > 0.0f)) step = d;
        // A step starts where the one before it ended, in the same span:
        // the height and the forces there are the ones its end read. Each
        // step is made in its place in the list (not copied there, nor its
        // end copied aside, whose fields were just written one by one).
        bool stepBefore = false;
        for (float x = a; x < b;) {
            float next = x > b - step ? b : std::min(x + step, b);
            // A step too small to move x on (far along a long frame) ends
            // the stretch.
            if (!(next > x)) next = b;
            Step& st = steps.emplace_back();
            st.span = span;
            const End* before = stepBefore ? &steps[steps.size() - 2].b : nullptr;
            auto read = [&](End& e, float at, float inward, int side, const End* same) {
                e.x = at;
                float h = 0.0f, slope = 0.0f;
                if (profile) {
                    if (same) e.h = same->h;
                    else profile->GetProfileAt(t, s, at, &e.h, &slope);
                    profile->GetProfileAt(t, s, at + inward, &h, &e.slope);
                }
                e.c = CentroidAt(s, span, at, side);
                if (same) std::copy(std::begin(same->P), std::end(same->P), e.P);
                else forcesAt(span, at, e.P);
            };
            const float inside = std::min(kInside, (next - x) / 4.0f);
            st.aAsBefore = before && before->x == x;
            read(st.a, x, inside, 1, st.aAsBefore ? before : nullptr);
            read(st.b, next, -inside, 2, nullptr);
            st.factorA = st.a.P[2] != 0.0f ? st.a.P[1] / st.a.P[2] : 0.0f;
            const double rise = static_cast<double>(st.b.slope) - st.a.slope;
            const double between = static_cast<double>(next) - x - 2.0 * inside;
            st.kappa = std::fabs(rise) > 1e-7 && between > 0.0 ? rise / (2.0 * between) : 0.0;
            // The slopes at the step's very ends, on the step's own curve.
            st.a.slope = static_cast<float>(st.a.slope - 2.0 * st.kappa * inside);
            st.b.slope = static_cast<float>(st.b.slope + 2.0 * st.kappa * inside);
            st.atStation = next == b;
            stepBefore = true;
            x = next;
        }
    }
    // Per step its curved piece's reads, and whether a station between it
    // and the next step is on a support.
    walk.pieces.resize(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        Step& st = steps[i];
        ReadPiece(walk.pieces[i], st.span, st.a.x, st.b.x, t, s);
        if (i + 1 < steps.size() && st.atStation && steps[i + 1].a.x == st.b.x)
            st.onSupport = atSpanEnd(st.b.x);
    }
    walk.placesStrip = s;
    walk.placesProfile = profile;
    walk.placesModel = sectionModel;
    walk.placesStations.assign(&list.At(0), &list.At(0) + count + 1);
    if (profile) profile->CopyPassReads(walk.placesReads);
    walk.placesKept = true;
    if (reader) {
        reader->ReadsInto(walk.forceReads);
        walk.forcesKept = true;
    }
    if (profile) profile->EndProfilePass();
    return true;
}

void OutPrestact::LoadRoomOf(const TendonWalk& walk, int room[4]) {
    const int needed = static_cast<int>(walk.steps.size()) + 12;
    room[0] = needed;               // distributed loads
    room[1] = walk.count + 12;      // point loads
    room[2] = needed + walk.count;  // point moments
    room[3] = needed;               // analysis loads
}

void OutPrestact::AddWalkLoads(short tendon, short strip, TendonWalk& walk) {
    const short t = tendon, s = strip;

    // Room for the loads the walk makes (a piece and a moment diagram
    // ordinate pair per step, point loads at the stations) at once, rather
    // than 10 at a time as they come.
    int room[4];
    LoadRoomOf(walk, room);
    auto reserve = [&](auto& list, int needed) {
        if (list.GetExtent(3) < needed) list.Resize(TendonSlots(), StripSlots(), 3, needed);
    };
    reserve(distributedLoads, room[0]);
    reserve(pointMoments, room[2]);
    reserve(analysisLoads, room[3]);
    reserve(pointLoads, room[1]);
    // The rows of the tendon and strip are appended to in place where every
    // table holds them.
    auto holds = [&](const auto& list) {
        return list.GetNumDims() == 4 && t >= 0 && s >= 0 && t < list.GetExtent(0) && s < list.GetExtent(1) &&
               list.GetExtent(2) > 2;
    };
    const bool inPlace = loadCounts.allocated && analysisLoadCounts.allocated && holds(loadCounts) &&
                         holds(analysisLoadCounts) && loadCounts.GetExtent(3) > 3 &&
                         analysisLoadCounts.GetExtent(3) > 3 && holds(distributedLoads) && holds(pointLoads) &&
                         holds(pointMoments) && holds(analysisLoads) && t < TendonSlots() && s < StripSlots();
    // A walk kept whole makes the loads it made for the tendon before
    // along the strip: they are copied.
    const short from = walk.loadsTendon;
    walk.loadsTendon = t;
    if (inPlace && walk.loadsKept && from >= 1 && from != t && from < TendonSlots()) {
        for (short kind = 2; kind >= 1; --kind) {
            for (int slot = 1; slot <= 3; ++slot) {
                loadCounts.At(t, s, kind, slot) = loadCounts.Get(from, s, kind, slot);
                analysisLoadCounts.At(t, s, kind, slot) = analysisLoadCounts.Get(from, s, kind, slot);
            }
            distributedLoads.CopyRow(from, t, s, kind);
            pointLoads.CopyRow(from, t, s, kind);
            pointMoments.CopyRow(from, t, s, kind);
            analysisLoads.CopyRow(from, t, s, kind);
        }
    } else {
        MakeWalkLoads(tendon, strip, walk, inPlace, room);
    }
    float start = 0.0f, end = 0.0f;
    if (InPrestressDataSet* prestress = Prestress()) {
        start = prestress->leftAnchoragePosition.Get(t, s);
        end = prestress->rightAnchoragePosition.Get(t, s);
    }
    short firstSpan = 0;
    FindTendonSpans(&start, &end, &firstSpan);
}

void OutPrestact::MakeWalkLoads(short tendon, short strip, const TendonWalk& walk, bool inPlace, const int room[4]) {
    using namespace tendon_actions_calc;
    InSpansDataSet* spans = Spans();
    const short t = tendon, s = strip;
    const std::vector<Step>& steps = walk.steps;
    for (short kind = 2; kind >= 1; --kind) {
        for (int slot = 1; slot <= 3; ++slot) {
            loadCounts.At(t, s, kind, slot) = 0;
            analysisLoadCounts.At(t, s, kind, slot) = 0;
        }
        if (steps.empty()) continue;
        // Each row takes the room of the walk's loads at once.
        distributedLoads.ReserveRow(t, s, kind, room[0]);
        pointLoads.ReserveRow(t, s, kind, room[1]);
        pointMoments.ReserveRow(t, s, kind, room[2]);
        analysisLoads.ReserveRow(t, s, kind, room[3]);
        // Each record appended to its row at once where the row and its
        // count are at hand (as New... appends them, the last extent grown
        // by 10 when full).
        short* counts = inPlace ? &loadCounts.At(t, s, kind, 0) : nullptr;
        short* segmentCount = inPlace ? &analysisLoadCounts.At(t, s, kind, 3) : nullptr;
        // The rows are found once and again only after a table is reshaped.
        std::vector<TendonLineLoad>* lineRow = inPlace ? distributedLoads.RowRecords(t, s, kind) : nullptr;
        std::vector<PointLoadRecord>* pointRow = inPlace ? pointLoads.RowRecords(t, s, kind) : nullptr;
        std::vector<PointLoadRecord>* momentRow = inPlace ? pointMoments.RowRecords(t, s, kind) : nullptr;
        auto append = [&](auto& list, auto*& row, short& count) -> auto& {
            const int k = ++count;
            if (k + 1 >= list.GetExtent(3)) {
                list.Resize(TendonSlots(), StripSlots(), 3, k + 10);
                row = list.RowRecords(t, s, kind);
            }
            return list.AtIn(*row, k);
        };
        auto newLine = [&]() -> TendonLineLoad& {
            if (!inPlace) return NewDistributedLoad(t, s, kind);
            return append(distributedLoads, lineRow, counts[1]);
        };
        auto newPoint = [&](TendonLoadRows<PointLoadRecord>& list, int slot) -> PointLoadRecord& {
            if (!inPlace) return NewPointRecord(list, slot, t, s, kind);
            return append(list, &list == &pointMoments ? momentRow : pointRow, counts[slot]);
        };
        auto putSegment = [&](const LoadSegmentRecord& load) {
            if (!inPlace) return NewAnalysisLoad(t, s, kind, load);
            const int k = ++*segmentCount;
            if (k + 1 >= analysisLoads.GetExtent(3)) analysisLoads.Resize(TendonSlots(), StripSlots(), 3, k + 10);
            analysisLoads.Put(t, s, kind, k, load);
        };
        // The profile's slope is the tendon's angle (radians).
        auto angle = [](float slope) { return slope; };
        auto origin = [&](short span) { return spans->GetRowStart(span); };
        auto point = [&](int code, short span, float x, float value, float quantity, float P, float factor,
                         TendonLoadRows<PointLoadRecord>& list, int slot) {
            PointLoadRecord& r = newPoint(list, slot);
            r.refColumn = span;
            r.distance = x - origin(span);
            r.load = value;
            r.spareA = quantity;
            r.spareB = P;
            r.spareCode = static_cast<short>(code);
            r.spareC = factor;
        };
        auto factorAt = [&](const End& e) { return e.P[2] != 0.0f ? e.P[1] / e.P[2] : 0.0f; };
        const float modelStart = spans->GetRowStart(spans->GetFirstMember()) - 0.01f;
        const float modelEnd = spans->GetRowEnd(spans->GetLastMember()) + 0.01f;

        // The anchorage at the effective start.
        const Step& first = steps.front();
        {
            const End& e = first.a;
            const float P = e.P[kind];
            const float ecc = e.h + e.c;
            point(-1, first.span, e.x, -P * std::sin(angle(e.slope)), ecc, P, factorAt(e), pointLoads, 2);
            if (std::fabs(ecc) >= 0.01f) point(-1, first.span, e.x, P * ecc / 1000.0f, ecc, P, factorAt(e), pointMoments, 3);
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& st = steps[i];
            const float o = origin(st.span);
            // The curved piece (code -6): its distributed load and moment.
            {
                const PieceReads& reads = walk.pieces[i];
                const float xa = st.a.x, xb = st.b.x;
                const float P1 = st.a.P[kind], P2 = st.b.P[kind];
                const float factor = st.factorA;
                const short code = -6;
                const PieceLoads loads = PieceLoadsOf(xa, xb, st.kappa, P1, P2, reads.sinPhi, reads.cosPhi,
                                                      reads.sinTheta, reads.cosTheta, reads.e);
                if (loads.w1 != 0.0f || loads.w2 != 0.0f) {
                    TendonLineLoad& r = newLine();
                    r.column = st.span;
                    r.startLocation = xa - o;
                    r.startValue = loads.w1;
                    r.endLocation = xb - o;
                    r.endValue = loads.w2;
                    r.prestressForce = P1;
                    r.typeCode = code;
                    r.transferFactor = factor;
                }
                if (loads.m != 0.0f) {
                    PointLoadRecord& r = newPoint(pointMoments, 3);
                    r.refColumn = st.span;
                    r.distance = reads.xm - o;
                    r.load = loads.m;
                    r.spareA = reads.e;
                    r.spareB = P1;
                    r.spareCode = code;
                    r.spareC = factor;
                }
            }
            // The primary moment along the step, where the analysis has
            // members (not over the end offsets beyond the end supports).
            if (st.a.x >= modelStart && st.b.x <= modelEnd) {
                LoadSegmentRecord m;
                m.refColumn = st.span;
                m.startDistance = st.a.x - o;
                m.endDistance = st.b.x - o;
                m.startLoad = st.a.P[kind] * (st.a.h + st.a.c) / 1000.0f;
                m.endLoad = st.b.P[kind] * (st.b.h + st.b.c) / 1000.0f;
                m.spareValue = st.a.P[kind];
                m.spareCode = -6;
                putSegment(m);
            }
            if (i + 1 == steps.size()) continue;
            // The station between this step and the next.
            const Step& nx = steps[i + 1];
            if (!st.atStation || nx.a.x != st.b.x) continue;
            const float x = st.b.x;
            const float P = nx.a.P[kind];
            const float before = angle(st.b.slope), after = angle(nx.a.slope);
            const float turn = after - before;
            const float centroidStep = nx.a.c - st.b.c;
            const bool onSupport = st.onSupport;
            const bool kink = std::fabs(turn) > 1e-6f;
            const bool centroid = std::fabs(centroidStep) > 0.01f;
            const float vertical = -P * (std::sin(after) - std::sin(before));
            if (centroid) {
                int code = -7;
                if (!onSupport && sectionModel) {
                    short q = 0;
                    sectionModel->FindGlobalPointAt(&q, x);
                    code = q;
                }
                if (kink) point(code, nx.span, x, vertical, turn, P, factorAt(nx.a), pointLoads, 2);
                point(code, nx.span, x, P * centroidStep / 1000.0f, centroidStep, P, factorAt(nx.a), pointMoments, 3);
            } else if (kink) {
                point(onSupport ? -4 : -3, nx.span, x, vertical, turn, P, factorAt(nx.a), pointLoads, 2);
            }
        }
        // The anchorage at the effective end.
        const Step& last = steps.back();
        {
            const End& e = last.b;
            const float P = e.P[kind];
            const float ecc = e.h + e.c;
            point(-2, last.span, e.x, P * std::sin(angle(e.slope)), ecc, P, factorAt(e), pointLoads, 2);
            if (std::fabs(ecc) >= 0.01f) point(-2, last.span, e.x, P * ecc / 1000.0f, ecc, P, factorAt(e), pointMoments, 3);
        }
    }
}

void OutPrestact::CalcTendonActions(short tendon, short strip) {
    TendonWalk walk;
    if (WalkTendon(tendon, strip, walk)) AddWalkLoads(tendon, strip, walk);
}

void OutPrestact::CalcEveryTendonsActions() {
    InPrestressDataSet* prestress = Prestress();
    const int tendons = prestress ? prestress->tendonCount : 0;
    const int strips = prestress ? prestress->GetStripCount() : 1;
    ForgetSectionReads();
    // The arrays from the 10 PrepareArrays gives; each walk's loads grow
    // their last extents to the room that walk needs, so that they end at
    // the room of the longest walk. One walk's storage serves every tendon
    // along a strip in turn (a walk is read only by the loads made from it,
    // and by the strip's next walk where that walk reads the same places).
    const int room[4] = {10, 10, 10, 10};
    ShapeArrays(room);
    if (keptWalks_.size() < static_cast<size_t>(std::max(strips, 0)) + 1)
        keptWalks_.resize(static_cast<size_t>(std::max(strips, 0)) + 1);
    for (std::unique_ptr<TendonWalk>& walk : keptWalks_) {
        if (!walk) walk = std::make_unique<TendonWalk>();
        // The places and forces of the last calculation's walks are read
        // again.
        walk->placesKept = walk->forcesKept = walk->loadsKept = false;
        walk->loadsTendon = 0;
    }
    for (short t = 1; t <= tendons; ++t)
        for (short s = 1; s <= strips; ++s) {
            TendonWalk& walk = *keptWalks_[static_cast<size_t>(s)];
            if (WalkTendon(t, s, walk)) AddWalkLoads(t, s, walk);
        }
}
