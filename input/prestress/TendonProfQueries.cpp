// The profile queries (height, slope and level of a tendon, the soffit
// under it, the height range of a strip) and the control points.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "input/prestress/TendonProf.h"
#include "input/prestress/TendonProfileSum.h"
#include "model/FrameModel.h"

namespace tendonprofquery {

// The top (face 0) or bottom (face 1) concrete level at end e (0 its
// start, 1 its end) of the model's segment from point p to point p + 1 in
// a strip, from the levels the model keeps beside every point.
float ConcreteLevel(const FrameModel* model, int strip, int point, int end, int face) {
    // Strips count from 1 in this class but from 0 in the model's table. Without a model the level
    // is 0.
    return model ? model->concreteLevels.Get(strip - 1, point, end, face) : 0.0f;
}

}  // namespace tendonprofquery


// Copies what the profile queries need for one tendon and strip, then works out in advance which
// segment governs where. Other methods take a tendon number above 0 as the sign of a filled
// lookup. The copies do not follow later changes to the segments or anchorages, so the lookup has
// to be built again after one.
void TendonProf::BuildSegmentLookup(short t, short s) {
    lookup.tendon = t;
    lookup.strip = s;
    lookup.spans = tendongeom::GetSpans(itemList);
    InPrestressDataSet* prestress = Prestress();
    lookup.clamp = prestress != nullptr;
    lookup.start = prestress ? prestress->leftAnchoragePosition.Get(t, s) : 0.0f;
    lookup.end = prestress ? prestress->rightAnchoragePosition.Get(t, s) : 0.0f;
    lookup.duct = prestress ? prestress->ductMaterial.Get(t, s).ductDepth : 0.0f;
    lookup.model = LevelModel();
    lookup.rows.clear();
    lookup.breaks.clear();
    lookup.lastBreak = 0;
    const int count = segmentCounts.Get(t, s);
    lookup.rows.resize(static_cast<size_t>(std::max(count, 0)) * 10);
    // Two breaks a segment at most.
    lookup.breaks.reserve(static_cast<size_t>(std::max(count, 0)) * 2);
    for (int i = 1; i <= count; ++i) {
        float* row = &lookup.rows[static_cast<size_t>(i - 1) * 10];
        // One block copy, if the tendon, strip and segment lie inside the array and it has at
        // least ten values a segment; otherwise Get reads them one at a time.
        if (segments.allocated && segments.ndims == 4 && t >= 0 && s >= 0 && t < segments.extents[0] &&
            s < segments.extents[1] && i < segments.extents[2] && segments.extents[3] >= 10) {
            const float* from = segments.data + segments.Offset(t, s, i, 0);
            std::copy(from, from + 10, row);
        } else {
            for (int e = 0; e < 10; ++e) row[e] = segments.Get(t, s, i, e);
        }
        // A segment whose ends are not numbers holds nowhere.
        if (row[2] <= row[3]) {
            lookup.breaks.push_back(row[2]);
            lookup.breaks.push_back(row[3]);
        }
    }
    std::sort(lookup.breaks.begin(), lookup.breaks.end());
    lookup.breaks.erase(std::unique(lookup.breaks.begin(), lookup.breaks.end()), lookup.breaks.end());
    const int n = static_cast<int>(lookup.breaks.size());
    // A place is either a break itself (even, 2k) or the open gap after it (odd, 2k + 1). Segments
    // include both their ends, so a break needs a place of its own: with segments 0 to 10 and 10
    // to 20 the breaks are 0, 10 and 20 and there are five places. At 10, which is place 2, both
    // segments hold and the later one wins.
    const int places = n > 0 ? 2 * n - 1 : 0;
    // Per place the last segment that writes each part of the sum: the
    // segments are walked in their order, so a later one replaces an
    // earlier one as the query's walk would.
    lookup.writers.assign(static_cast<size_t>(places), SegmentLookup::Writers{});
    for (int i = 0; i < count; ++i) {
        const float* row = &lookup.rows[static_cast<size_t>(i) * 10];
        // This must stay the same test as the one that gathered the breaks, since the searches
        // below count on finding both ends among them. It rejects ends in reverse order as well as
        // NaN.
        if (!(row[2] <= row[3])) continue;
        const int lo = static_cast<int>(std::lower_bound(lookup.breaks.begin(), lookup.breaks.end(), row[2]) -
                                        lookup.breaks.begin());
        const int hi = static_cast<int>(std::lower_bound(lookup.breaks.begin(), lookup.breaks.end(), row[3]) -
                                        lookup.breaks.begin());
        const float code = row[1];
        for (int place = 2 * lo; place <= 2 * hi; ++place) {
            SegmentLookup::Writers& w = lookup.writers[static_cast<size_t>(place)];
            // The four parts are tracked apart because a later segment replaces just the parts its
            // code writes; the others stay with an earlier segment.
            if (tendonprofquery::WritesBase(code)) w.base = i;
            if (tendonprofquery::WritesLocal(code)) w.local = i;
            if (tendonprofquery::WritesChord(code)) w.chord = i;
            if (tendonprofquery::WritesMarker(code)) w.marker = i;
        }
    }
}

// Takes a snapshot of the rows and anchorages the lookup answers from, for PassReadsAs to compare
// later. The duct depth, the model and the spans are not part of it.
void TendonProf::CopyPassReads(PassReads& into) const {
    into.clamp = lookup.clamp;
    into.start = lookup.start;
    into.end = lookup.end;
    into.rows.assign(lookup.rows.begin(), lookup.rows.end());
}

bool TendonProf::PassReadsAs(const PassReads& reads) const {
    // The breaks and the rows that write each place follow from the rows.
    auto sameBits = [](const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; };
    // Bits are compared, not values, so identical NaNs match and 0 differs from -0. The sizes are
    // compared before the rows, which keeps memcmp within both buffers. Tendon and strip numbers
    // are not compared, so another tendon with the same data matches.
    return lookup.tendon > 0 && reads.clamp == lookup.clamp && sameBits(&reads.start, &lookup.start, sizeof(float)) &&
           sameBits(&reads.end, &lookup.end, sizeof(float)) && reads.rows.size() == lookup.rows.size() &&
           sameBits(reads.rows.data(), lookup.rows.data(), reads.rows.size() * sizeof(float));
}

// Answers from the segments array itself, walking the tendon's segments in order on every call. It
// is slower than a lookup but does not depend on BuildSegmentLookup having been run.
void TendonProf::ScanProfileAt(short t, short s, float x, float* height, float* slope) {
    if (InPrestressDataSet* prestress = Prestress()) {
        const float start = prestress->leftAnchoragePosition.Get(t, s);
        const float end = prestress->rightAnchoragePosition.Get(t, s);
        if (x < start) x = start;
        if (x > end) x = end;
    }
    tendonprofquery::ProfileSum p;
    const int count = segmentCounts.Get(t, s);
    float g[10];
    for (int i = 1; i <= count; ++i) {
        g[2] = segments.Get(t, s, i, 2);
        g[3] = segments.Get(t, s, i, 3);
        if (!(g[2] <= x && x <= g[3])) continue;
        for (int e : {1, 4, 5, 6, 7, 9}) g[e] = segments.Get(t, s, i, e);
        tendonprofquery::AddSegment(p, g, x);
    }
    tendonprofquery::Finish(p, height, slope);
}

void TendonProf::GetCentroidAt(short t, short s, float x, float* height, float* slope) {
    if (height) *height = 0.0f;
    if (slope) *slope = 0.0f;
    if (t < 1 || s < 1) return;
    if (InPrestressDataSet* prestress = Prestress()) {
        const float start = prestress->leftAnchoragePosition.Get(t, s);
        const float end = prestress->rightAnchoragePosition.Get(t, s);
        // Beyond an anchorage the tendon keeps the height it has there: with anchorages at 1 and
        // 50, x = 60 is read as 50.
        if (x < start) x = start;
        if (x > end) x = end;
    }
    CentroidWithinAnchorages(t, s, x, height, slope);
}

void TendonProf::GetChartLevelsAt(short t, short s, const std::vector<float>& xs, std::vector<float>& levels) {
    // Sized and zeroed first, so the result matches xs in length even on the early return. xs must
    // be a different vector, or this would wipe the positions.
    levels.assign(xs.size(), 0.0f);
    if (t < 1 || s < 1) return;
    InPrestressDataSet* prestress = Prestress();
    const float start = prestress ? prestress->leftAnchoragePosition.Get(t, s) : 0.0f;
    const float end = prestress ? prestress->rightAnchoragePosition.Get(t, s) : 0.0f;
    for (size_t k = 0; k < xs.size(); ++k) {
        float x = xs[k];
        if (prestress) {
            if (x < start) x = start;
            if (x > end) x = end;
        }
        CentroidWithinAnchorages(t, s, x, &levels[k], nullptr);
    }
}

void TendonProf::GetChartLevelsAndChairsAt(short t, short s, const std::vector<float>& xs, std::vector<float>& levels,
                                           std::vector<float>& chairs) {
    GetChartLevelsAt(t, s, xs, levels);
    chairs.assign(xs.size(), 0.0f);
    // The soffit as ModelLevelAt finds it, its model and spans looked up
    // once.
    const bool indexed = lookup.tendon > 0 && lookup.strip == s;
    FrameModel* model = indexed ? lookup.model : LevelModel();
    const InSpansDataSet* held = indexed ? lookup.spans : nullptr;
    const InSpansDataSet* spans = held ? held : tendongeom::GetSpans(itemList);
    for (size_t k = 0; k < xs.size(); ++k) {
        // Stays 0 without a model, and the chair is then the level itself. With a model, a soffit
        // level of 24 and a tendon level of -20 give a chair of 4.
        float soffit = 0.0f;
        if (model) {
            const float x = xs[k];
            short located = 1;
            model->FindGlobalPointIndex(x, &located);
            const int n = model->GetPointCount();
            auto location = [model, spans](int p) {
                const int row = model->GetPointRow(p);
                return (spans ? spans->GetRowStart(row) : 0.0f) + model->GetPointOffset(p);
            };
            auto level = [model, s](int p, int e) { return tendonprofquery::ConcreteLevel(model, s, p, e, 1); };
            soffit = InterpolateSoffit(x, located, n, location, level);
        }
        // The chart draws levels down from the top, and the model's soffit
        // level grows downward: their sum is the height above the soffit.
        chairs[k] = soffit + levels[k];
    }
}

// Expects x already clamped to the anchorages. It finds the centroid rows through three stores:
// the hint for the pair asked last, the solved centroids, and the lookups built from them on first
// use. The hint keeps addresses into the other two, so replacing or erasing a centroid calls for
// resetting the hint and dropping the lookup built from it.
void TendonProf::CentroidWithinAnchorages(short t, short s, float x, float* height, float* slope) {
    if (height) *height = 0.0f;
    if (slope) *slope = 0.0f;
    if (!(centroidHint.rows && centroidHint.tendon == t && centroidHint.strip == s)) {
        auto found = centroids.find({t, s});
        if (found == centroids.end()) {
            // A profile solved, or read from a file, before its centroid was.
            if (segmentCounts.Get(t, s) <= 0) return;
            // The solve may leave no entry, hence the second search; the outputs then stay at the
            // 0 set above.
            SolveCentroid(t, s);
            found = centroids.find({t, s});
            if (found == centroids.end()) return;
        }
        auto indexed = centroidLookups.find({t, s});
        if (indexed == centroidLookups.end()) {
            indexed = centroidLookups.emplace(std::make_pair(t, s), CentroidLookup{}).first;
            BuildCentroidLookup(found->second, indexed->second);
        }
        centroidHint.Set(t, s, &found->second, &indexed->second);
    }
    const std::vector<float>& rows = *centroidHint.rows;
    const CentroidLookup& index = *centroidHint.index;
    tendonprofquery::ProfileSum p;
    const std::vector<float>& b = index.breaks;
    if (!b.empty() && b.front() <= x && x <= b.back()) {
        // A walk along the tendon reads the run of the place before or the
        // next one; elsewhere the break is searched for.
        const int n = static_cast<int>(b.size());
        int k = centroidHint.lastBreak;
        // Checks the range first, so a remembered break that does not fit these rows just fails
        // the test and the search takes over. The last break needs no upper limit, as x is at most
        // b.back() here.
        auto holds = [&](int i) { return i >= 0 && i < n && b[i] <= x && (i + 1 == n || x < b[i + 1]); };
        if (!holds(k)) {
            if (holds(k + 1)) ++k;
            else k = static_cast<int>(std::upper_bound(b.begin(), b.end(), x) - b.begin()) - 1;
        }
        centroidHint.lastBreak = k;
        // With breaks 0, 10 and 20, x = 10 is place 2 and x = 15 is place 3. No gap follows the
        // last break, but x equals b.back() there, so the place stays within the writers.
        const int place = b[k] == x ? 2 * k : 2 * k + 1;
        const SegmentLookup::Writers& w = index.writers[static_cast<size_t>(place)];
        auto row = [&rows](int i) { return &rows[static_cast<size_t>(i) * 10]; };
        if (w.base >= 0) tendonprofquery::SetBase(p, row(w.base), x);
        if (w.local >= 0) tendonprofquery::SetLocal(p, row(w.local), x);
        if (w.chord >= 0) tendonprofquery::SetChord(p, row(w.chord), x);
        if (w.marker >= 0) tendonprofquery::SetMarker(p, row(w.marker));
    }
    tendonprofquery::Finish(p, height, slope);
}

// The same places as the solved profile's lookup: each part of a sum is
// the one of the last row holding there that writes it.
void TendonProf::BuildCentroidLookup(const std::vector<float>& rows, CentroidLookup& into) {
    into.breaks.clear();
    const int count = static_cast<int>(rows.size() / 10);
    for (int i = 0; i < count; ++i) {
        const float* row = &rows[static_cast<size_t>(i) * 10];
        if (row[2] <= row[3]) {
            into.breaks.push_back(row[2]);
            into.breaks.push_back(row[3]);
        }
    }
    std::sort(into.breaks.begin(), into.breaks.end());
    into.breaks.erase(std::unique(into.breaks.begin(), into.breaks.end()), into.breaks.end());
    const int n = static_cast<int>(into.breaks.size());
    into.writers.assign(static_cast<size_t>(n > 0 ? 2 * n - 1 : 0), SegmentLookup::Writers{});
    for (int i = 0; i < count; ++i) {
        const float* row = &rows[static_cast<size_t>(i) * 10];
        if (!(row[2] <= row[3])) continue;
        const int lo = static_cast<int>(std::lower_bound(into.breaks.begin(), into.breaks.end(), row[2]) -
                                        into.breaks.begin());
        const int hi = static_cast<int>(std::lower_bound(into.breaks.begin(), into.breaks.end(), row[3]) -
                                        into.breaks.begin());
        const float code = row[1];
        for (int place = 2 * lo; place <= 2 * hi; ++place) {
            SegmentLookup::Writers& w = into.writers[static_cast<size_t>(place)];
            if (tendonprofquery::WritesBase(code)) w.base = i;
            if (tendonprofquery::WritesLocal(code)) w.local = i;
            if (tendonprofquery::WritesChord(code)) w.chord = i;
            if (tendonprofquery::WritesMarker(code)) w.marker = i;
        }
    }
}

// level and height refer to different lines: level is taken from the underside of the duct, while
// height is raised to its centre. With a top level of 0, a profile height of -20 and a duct depth
// of 3, level is 20 and height is -18.5.
void TendonProf::GetProfileLevelAt(short t, short s, float x, float* height, float* slope, float* level) {
    float h = 0.0f, rate = 0.0f;
    GetProfileAt(t, s, x, &h, &rate);
    // Heights grow upward from the top of the concrete and the model's
    // levels grow downward from it: the level lies the height below the
    // top.
    if (level) *level = GetTopLevelAt(s, x) - h;
    float duct = 0.0f;
    if (lookup.tendon == t && lookup.strip == s && t > 0) duct = lookup.duct;
    else if (InPrestressDataSet* prestress = Prestress()) duct = prestress->ductMaterial.Get(t, s).ductDepth;
    // The solved profile runs along the underside of the duct; the height
    // returned is that of the duct's centre line.
    if (height) *height = h + duct / 2.0f;
    if (slope) *slope = rate;
}

float TendonProf::GetSoffitLevelAt(short strip, float x) { return ModelLevelAt(strip, x, 1); }

void TendonProf::GetChartProfileAt(short t, short s, float x, float* level, float* slope, float* chair) {
    float height = 0, rise = 0;
    GetCentroidAt(t, s, x, &height, &rise);
    if (level) *level = height;
    if (slope) *slope = rise;
    // The chart draws levels down from the top, and the model's soffit
    // level grows downward: their sum is the height above the soffit.
    if (chair) *chair = GetSoffitLevelAt(s, x) + height;
}

float TendonProf::GetTopLevelAt(short strip, float x) { return ModelLevelAt(strip, x, 0); }

FrameModel* TendonProf::LevelModel() {
    const short setting = tendongeom::GetStripSetting(itemList);
    const short widthCode = tendongeom::GetStripWidthCode(itemList);
    // These settings take the section model. If the list is not a FrameDataSets there is no
    // fallback to the frame model: the result is null, and the level queries then return 0.
    if ((setting == 1 && widthCode == 2) || std::abs(setting) == 2) {
        if (auto* sets = dynamic_cast<FrameDataSets*>(itemList)) return sets->GetSectionModel();
        return nullptr;
    }
    InPrestressDataSet* prestress = Prestress();
    return prestress ? prestress->GetFrameModel() : nullptr;
}

// Common to the top (face 0) and the soffit (face 1). It locates x among the model's points and
// hands InterpolateSoffit two small functions, one giving a point's position as span start plus
// offset, the other its concrete level at either end of a segment.
float TendonProf::ModelLevelAt(short strip, float x, int face) {
    const bool indexed = lookup.tendon > 0 && lookup.strip == strip;
    FrameModel* model = indexed ? lookup.model : LevelModel();
    if (!model) return 0.0f;
    short located = 1;
    model->FindGlobalPointIndex(x, &located);
    // A walk reads the point locations with the spans data set it holds.
    const InSpansDataSet* spans = indexed ? lookup.spans : nullptr;
    const int n = model->GetPointCount();
    CGridDataItemList* owner = itemList;
    auto location = [model, owner, spans](int p) {
        const int row = model->GetPointRow(p);
        const float start = spans ? spans->GetRowStart(row) : tendongeom::GetSpanStart(owner, row);
        return start + model->GetPointOffset(p);
    };
    auto level = [model, strip, face](int p, int e) { return tendonprofquery::ConcreteLevel(model, strip, p, e, face); };
    return InterpolateSoffit(x, located, n, location, level);
}

void TendonProf::GetProfileRange(short strip, float* highest, float* lowest) {
    // With no tendons these starting values come back, and a highest below the lowest tells the
    // caller so.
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

// Takes the strip before the tendon, the reverse of the other methods here; both are short, so the
// compiler will not notice a swap. The list is built from left to right: the tendon start, then
// for a span its drape start, low point or loads, drape end and right support. A support between
// two spans is thus added by the span on its left.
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
        // Fill the returned point before adding the next one: that call may resize the array the
        // reference points into.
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
            // heightIndex is the entry of profileHeight, and heightColumn is twice that plus 1 for
            // the points below as well: 0 goes with 1, 1 with 3, and so on up to 6 with 13.
            p.heightColumn = 1;
            p.heightIndex = 0;
            p.enabled = 1;
            // The drape starts at the anchorage, so no separate point follows for it and this one
            // carries its code 1. The right support does the same with code 3 when the drape ends
            // there.
            if (f31 == f30) p.pointCode = 1;
        }
        const float sL = f31 > f30 ? (h1 - h0) / (f31 - f30) : kNoStraight;
        // A level stretch at the outer support shorter than a fifteenth of the span gets no point:
        // in a span of 30, a stretch under 2. The rule holds for the first and last span where no
        // cantilever adjoins.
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
                    // BuildSpanKeyPoints puts the vertex of type 0 midway along the drape, without
                    // regard to the low point location; the point is listed here but not enabled.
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
        // Equal slopes on both sides mean that the tendon passes the support in one line, and no
        // point is added. Two missing straights also compare equal, both being 1, so they are
        // tested for separately, as the drapes then meet at the support. Slopes of 0 and 0 give no
        // point; 0 and a missing straight give one.
        if (std::fabs(sR - sN) > kSameSlope || (sR == kNoStraight && sN == kNoStraight)) {
            ProfileControlPoint& p = add();
            p.x = f35 + X;
            p.boundary = 0;
            p.heightColumn = 9;
            p.heightIndex = 4;
            p.enabled = 1;
            if (f33 == f35) p.pointCode = 3;
        }
        // The two ends of the list override what their points were given: the first gets 1 and the
        // last gets -1. If the list has a single point, the -1 remains.
        if (sp == first && k >= 0) controlPoints.At(t, s, 0).boundary = 1;
        if (sp == last && k >= 0) controlPoints.At(t, s, k).boundary = -1;
    }
    // k is the index of the last point, so the stored figure is one less than the number of
    // points: points 0 to 4 give 4, and a tendon without spans gives -1.
    if (t < controlPointCounts.GetExtent(0) && s < controlPointCounts.GetExtent(1))
        controlPointCounts.At(t, s) = static_cast<short>(k);
}
