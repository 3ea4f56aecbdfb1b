// The loads of an analysis case on the members of the strip model: the
// case's loads placed on the beam members of their span row, and every
// member load turned into fixed-end actions and joint loads.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "foundation/MyUtil.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutFrame.h"
#include "output/analysis/AnalysisMessages.h"
#include "output/analysis/MemberLoads.h"

namespace {

constexpr float kSnap = 5e-6f;

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Makes room for record `count` of case `analysisCase` in a member-load
// list: when count + 1 reaches its extent it grows to count + 20 records,
// or by half when that is more (every case's records move with a resize,
// so a case of many loads must not move them twenty at a time).
template <class Record>
void MakeRoom(MultiDimArray<Record>& list, int cases, int count) {
    if (count + 1 >= list.GetExtent(1) || cases > list.GetExtent(0)) {
        const int records = std::max(0, list.GetExtent(1));
        const int grown = count + 1 >= records ? std::max(count + 20, records + records / 2) : records;
        list.Resize(std::max(cases, list.GetExtent(0)), grown);
    }
}

// The cube of a length as the member loads take it, std::pow(x, 3.0) in
// double rounded to float. A strip's cases load the same members one after
// another: the cubes of the lengths met are kept, each at a place its bits
// pick (the same bits give the same cube).
float Cube(float x) {
    struct Kept {
        uint32_t bits;
        float cube;
    };
    constexpr int kPlaces = 1024;
    static thread_local Kept kept[kPlaces] = {};  // +0 and its cube, 0, at first
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    Kept& k = kept[(bits * 2654435761u) >> 22];
    if (k.bits == bits) return k.cube;
    const float cube = static_cast<float>(std::pow(static_cast<double>(x), 3.0));
    k = {bits, cube};
    return cube;
}

// The angle of a member of slope dy / dx as the distributed loads take it,
// atan in double rounded to float, and the float cosine of that: kept for
// the last slope (every member of a beam's row has the same, 0).
void AngleAndCosine(double slope, float& angle, float& cosine) {
    static thread_local uint64_t keptSlope = 0;
    static thread_local float keptAngle = 0.0f, keptCosine = 1.0f;  // of +0
    const uint64_t bits = std::bit_cast<uint64_t>(slope);
    if (bits != keptSlope) {
        keptSlope = bits;
        keptAngle = static_cast<float>(std::atan(slope));
        keptCosine = std::cos(keptAngle);
    }
    angle = keptAngle;
    cosine = keptCosine;
}

// The actions of a distributed load on a member as CalcDistributedLoadActions
// leaves them in the work values, kept by the bits of everything it reads
// (the load's ends and values, the member's length and extents, its end
// release): the same inputs give the same actions, bit for bit, so a load
// met again (the pieces of a uniform load on the equal members of a span,
// the same load in another case) takes the kept ones. Kept only of a load
// whose actions are all written (one that carries nothing leaves some work
// values as they were), at a place its bits pick.
struct DistributedActions {
    uint64_t key[4];
    float nodalMomentStart, nodalMomentEnd, nodalShearStart, nodalShearEnd;
    double nodalAxialStart, nodalAxialEnd;
    float curAngle, curIntensityStart, curIntensityEnd, curLoadStart, curLoadEnd, curLength;
    float femMomentStart, femMomentEnd, femShearStart, femShearEnd, femAxialStart, femAxialEnd;
    float simpleShearStart, simpleShearEnd;
    float trapStart, trapLoadedLength, trapShearStart, trapShearEnd, trapSimpleShearStart, trapSimpleShearEnd;
    bool held;
};

DistributedActions& KeptDistributedActions(const uint64_t (&key)[4]) {
    constexpr int kPlaces = 512;
    static thread_local DistributedActions kept[kPlaces] = {};
    const uint64_t h = key[0] * 0x9e3779b97f4a7c15ull ^ key[1] * 0xc2b2ae3d27d4eb4full ^
                       key[2] * 0x165667b19e3779f9ull ^ key[3] * 0xd6e8feb86659fd93ull;
    return kept[(h ^ (h >> 32)) >> 20 & (kPlaces - 1)];
}

// The rows of a two-index array whose rows hold at least `width` cells, its
// shape looked up once: row i's cells where At would reach them, null
// outside the array (each cell is then reached through At, which gives the
// default element), for as long as the array is not reshaped.
template <class T>
struct RowsOf {
    T* data = nullptr;
    ptrdiff_t stride = 0;
    unsigned rows = 0;
    template <class A>
    RowsOf(A& a, int width) {
        if (a.allocated && a.ndims == 2 && a.extents[1] >= width) {
            data = a.data;
            stride = a.strides[0];
            rows = static_cast<unsigned>(a.extents[0]);
        }
    }
    T* operator()(int i) const { return static_cast<unsigned>(i) < rows ? data + static_cast<ptrdiff_t>(i) * stride : nullptr; }
};

// The fixed-end moments (Ms, Me) and shear V of a moment diagram from q1
// at a to q2 at b on a member of length L, both ends held.
// Where PlacePieces placed a piece: the index of its load in the work
// list (from 0), the load's ends along the frame and the member's.
struct PieceAt {
    int load;
    double x1, x2, xs, xe;
};

struct DiagramRatios;
void MomentDiagramEnds(float q1, float q2, float L, const DiagramRatios& r, float s, float& Ms, float& Me, float& V);

// The ratios of the member's length it takes: a / L, (L - a) / L, b / L,
// (L - b) / L, 4 / L and -4 / L, each rounded as it is worked out.
struct DiagramRatios {
    float a, restA, b, restB, four, minusFour;
};
[[gnu::always_inline]] inline void MomentDiagramEnds(float a, float b, float q1, float q2, float L,
                                                     const DiagramRatios& r, float& Ms, float& Me, float& V) {
    MomentDiagramEnds(q1, q2, L, r, (b - a) / 6.0f, Ms, Me, V);
}
// The same with the sixth of the load's length s = (b - a) / 6 worked out.
[[gnu::always_inline]] inline void MomentDiagramEnds(float q1, float q2, float L, const DiagramRatios& r, float s,
                                                     float& Ms, float& Me, float& V) {
    const float A = s * (r.restB * (2.0f * q2 + q1) + r.restA * (2.0f * q1 + q2));
    const float B = s * (r.b * (2.0f * q2 + q1) + r.a * (2.0f * q1 + q2));
    Ms = (A - B / 2.0f) * r.four;
    Me = (B - A / 2.0f) * r.minusFour;
    V = (Me + Ms) / L;
}
// The pieces a tendon's case placed and assembled, kept with the bits of
// everything their places came from: the members' ends, joints, lengths
// and coordinates, and each load's place along the frame and its span
// row's members. A case whose loads are at the same places on the same
// model (a tendon's two stages, and tendons of the same walk) has the same
// pieces on the same members, the same ratios of their lengths and the
// same lookups: only its load values are its own.
struct PiecePlan {
    struct MemberKey {
        int startNode, endNode;
        uint64_t xs, xe, ys, ye;
        uint32_t length;
        bool operator==(const MemberKey&) const = default;
    };
    struct LoadKey {
        uint64_t x1, x2;
        int first, last;
        bool operator==(const LoadKey&) const = default;
    };
    struct Member {
        int startNode, endNode;
        float dx, dy, four, minusFour;
    };
    struct Piece {
        int member, load;
        bool startIsW1, endIsW2;  // the piece's end values are the load's own
        double xs, xe;            // the member's ends, m
        float a, b;               // the piece on the member, m from its start
        float ratioA, restA, ratioB, restB, sixth;
    };
    std::vector<MemberKey> members;
    std::vector<LoadKey> loads;
    std::vector<Member> data;  // [member]
    std::vector<Piece> pieces;
    bool valid = false;
};
PiecePlan& KeptPiecePlan() {
    static thread_local PiecePlan plan;
    return plan;
}

inline void MomentDiagramEnds(float a, float b, float q1, float q2, float L, float& Ms, float& Me, float& V) {
    const DiagramRatios r{a / L, (L - a) / L, b / L, (L - b) / L, 4.0f / L, -4.0f / L};
    MomentDiagramEnds(a, b, q1, q2, L, r, Ms, Me, V);
}

}  // namespace

// The key holds every input the calculation reads: the load's values and
// ends, the member's length and x extent (the length it takes), the y
// extent (the slope of the intensities) and the end release. What it
// writes is kept and put back whole.
int memberloads::DistributedLoadActions(OutFrame& f, int member) {
    const int code = f.memberEndRelease.Get(member);
    auto pair = [](float a, float b) {
        return static_cast<uint64_t>(std::bit_cast<uint32_t>(a)) << 32 | std::bit_cast<uint32_t>(b);
    };
    const uint64_t key[4] = {pair(f.curLoadValueStart, f.curLoadValueEnd), pair(f.curLoadStart, f.curLoadEnd),
                             pair(f.curLength, f.curDx),
                             static_cast<uint64_t>(std::bit_cast<uint32_t>(f.curDy)) << 32 | static_cast<uint32_t>(code)};
    DistributedActions& k = KeptDistributedActions(key);
    if (k.held && k.key[0] == key[0] && k.key[1] == key[1] && k.key[2] == key[2] && k.key[3] == key[3]) {
        f.nodalMomentStart = k.nodalMomentStart;
        f.nodalMomentEnd = k.nodalMomentEnd;
        f.nodalShearStart = k.nodalShearStart;
        f.nodalShearEnd = k.nodalShearEnd;
        f.nodalAxialStart = k.nodalAxialStart;
        f.nodalAxialEnd = k.nodalAxialEnd;
        f.curAngle = k.curAngle;
        f.curIntensityStart = k.curIntensityStart;
        f.curIntensityEnd = k.curIntensityEnd;
        f.curLoadStart = k.curLoadStart;
        f.curLoadEnd = k.curLoadEnd;
        f.curLength = k.curLength;
        f.femMomentStart = k.femMomentStart;
        f.femMomentEnd = k.femMomentEnd;
        f.femShearStart = k.femShearStart;
        f.femShearEnd = k.femShearEnd;
        f.femAxialStart = k.femAxialStart;
        f.femAxialEnd = k.femAxialEnd;
        f.simpleShearStart = k.simpleShearStart;
        f.simpleShearEnd = k.simpleShearEnd;
        f.trapStart = k.trapStart;
        f.trapLoadedLength = k.trapLoadedLength;
        f.trapShearStart = k.trapShearStart;
        f.trapShearEnd = k.trapShearEnd;
        f.trapSimpleShearStart = k.trapSimpleShearStart;
        f.trapSimpleShearEnd = k.trapSimpleShearEnd;
        return 1;
    }
    if (!f.CalcDistributedLoadActions(member)) return 0;
    // The trapezium's work values are written only where the load has a
    // length on a member of a known end release (CalcTrapezoidalLoadActions).
    if (code < 0 || code > 3 || f.curLoadEnd - f.curLoadStart < kSnap) return 1;
    std::copy(std::begin(key), std::end(key), std::begin(k.key));
    k.nodalMomentStart = f.nodalMomentStart;
    k.nodalMomentEnd = f.nodalMomentEnd;
    k.nodalShearStart = f.nodalShearStart;
    k.nodalShearEnd = f.nodalShearEnd;
    k.nodalAxialStart = f.nodalAxialStart;
    k.nodalAxialEnd = f.nodalAxialEnd;
    k.curAngle = f.curAngle;
    k.curIntensityStart = f.curIntensityStart;
    k.curIntensityEnd = f.curIntensityEnd;
    k.curLoadStart = f.curLoadStart;
    k.curLoadEnd = f.curLoadEnd;
    k.curLength = f.curLength;
    k.femMomentStart = f.femMomentStart;
    k.femMomentEnd = f.femMomentEnd;
    k.femShearStart = f.femShearStart;
    k.femShearEnd = f.femShearEnd;
    k.femAxialStart = f.femAxialStart;
    k.femAxialEnd = f.femAxialEnd;
    k.simpleShearStart = f.simpleShearStart;
    k.simpleShearEnd = f.simpleShearEnd;
    k.trapStart = f.trapStart;
    k.trapLoadedLength = f.trapLoadedLength;
    k.trapShearStart = f.trapShearStart;
    k.trapShearEnd = f.trapShearEnd;
    k.trapSimpleShearStart = f.trapSimpleShearStart;
    k.trapSimpleShearEnd = f.trapSimpleShearEnd;
    k.held = true;
    return 1;
}

// ------------------------------------------------------------ placement

int OutFrame::PlaceCaseLoads(int analysisCase) {
    InSpansDataSet* spans = Spans();
    if (!spans) return 0;
    const int n = analysisCase;
    const int cases = std::max(analysisCaseCount + 1, n + 1);
    caseMemberLoadCounts.Resize(std::max(caseMemberLoadCounts.GetExtent(0), cases), 5);
    for (int kind = 1; kind <= 4; ++kind) caseMemberLoadCounts.At(n, kind) = 0;
    // The members' end coordinates through the tables' rows, found by their
    // shapes once (placing reshapes neither table).
    const RowsOf<const int> memberNodeRows(memberNodes, 3);
    const RowsOf<const double> coordinateRows(nodeCoords, 2);
    auto nodeX = [&](int node) __attribute__((always_inline)) {
        const double* at = coordinateRows(node);
        return at ? at[1] : nodeCoords.Get(node, 1);
    };
    auto startX = [&](int m) __attribute__((always_inline)) {
        const int* nodes = memberNodeRows(m);
        return nodeX(nodes ? nodes[1] : memberNodes.Get(m, 1));
    };
    auto endX = [&](int m) __attribute__((always_inline)) {
        const int* nodes = memberNodeRows(m);
        return nodeX(nodes ? nodes[2] : memberNodes.Get(m, 2));
    };

    // The slab beyond an end column line that is not a cantilever has no
    // members: its loads reach the column line's joint as the force and
    // the moment they put on it (hogging), as a short stiff overhang would
    // carry them.
    const int lastSpan = spans->numOfSpans;
    auto endRow = [&](int row) {
        return spanNodes.Get(row, 3) <= 0 &&
               ((row == 0 && spans->leftCantilever == 0) || (row == lastSpan + 1 && spans->rightCantilever == 0));
    };
    auto carryToColumnLine = [&](int row, double force, double xInRow, double moment) {
        const bool left = row == 0;
        const int m = left ? spanNodes.Get(1, 3) : spanNodes.Get(lastSpan, 4);
        if (m <= 0) return false;
        const double lever = left ? spans->spanLength.Get(0) / 1000.0 - xInRow : xInRow;
        const double offset = left ? 0.0 : endX(m) - startX(m);
        MemberPointLoad point;
        point.member = m;
        point.position = offset;
        point.force = static_cast<float>(-force);
        int count = ++caseMemberLoadCounts.At(n, 2);
        MakeRoom(casePointLoads, cases, count);
        casePointLoads.At(n, count) = point;
        MemberPointMoment turn;
        turn.member = m;
        turn.position = offset;
        turn.moment = static_cast<float>((left ? -force : force) * lever + moment);
        count = ++caseMemberLoadCounts.At(n, 3);
        MakeRoom(casePointMoments, cases, count);
        casePointMoments.At(n, count) = turn;
        return true;
    };

    for (int k = 1; k <= workDistributedCount; ++k) {
        const LoadSegmentRecord& r = workDistributedLoads.Get(k);
        const int span = r.refColumn;
        if (endRow(span)) {
            const double a = r.endDistance - r.startDistance, sum = r.startLoad + r.endLoad;
            const double centroid =
                r.startDistance + (sum != 0.0 ? a * (r.startLoad + 2.0 * r.endLoad) / (3.0 * sum) : a / 2.0);
            if (!carryToColumnLine(span, sum / 2.0 * a, centroid, 0.0)) {
                AddMessage(analysis_msg::kMemberInconsistent, 0);
                return 0;
            }
            continue;
        }
        const double offset = spanStartOffset.Get(span);
        const double x1 = r.startDistance + offset, x2 = r.endDistance + offset;
        const double w1 = -r.startLoad, w2 = -r.endLoad;
        bool placed = false;
        const int first = spanNodes.Get(span, 3), last = spanNodes.Get(span, 4);
        for (int m = first; first > 0 && m <= last; ++m) {
            const double xs = startX(m), xe = endX(m);
            if (xe - 1e-5 <= x1 || x2 <= xs + 1e-5) continue;
            MemberLinearLoad load;
            load.member = m;
            if (xs < x1) {
                load.startPosition = x1 - xs;
                load.startValue = static_cast<float>(w1);
            } else {
                load.startPosition = 0.0;
                load.startValue = static_cast<float>(w1 + (w2 - w1) * (xs - x1) / (x2 - x1));
            }
            if (x2 < xe) {
                load.endPosition = x2 - xs;
                load.endValue = static_cast<float>(w2);
            } else {
                load.endPosition = xe - xs;
                load.endValue = static_cast<float>(w1 + (w2 - w1) * (xe - x1) / (x2 - x1));
            }
            const int count = ++caseMemberLoadCounts.At(n, 1);
            caseDistributedLoads.At(n, count) = load;
            placed = true;
        }
        if (!placed) {
            AddMessage(analysis_msg::kMemberInconsistent, 0);
            return 0;
        }
    }

    // Point loads and point moments go on the first member of their span
    // row whose end is not before them.
    const int lastRow = spans->numOfSpans + spans->rightCantilever;
    auto rowLength = [spans](int row) { return spans->spanLength.Get(row) / 1000.0; };
    auto place = [&](const PointLoadRecord& r, int* member, double* offset) {
        int s = r.refColumn;
        double x;
        if (s == 0 && r.distance == rowLength(0)) {
            s = 1;
            x = spanStartOffset.Get(0) + rowLength(0);
        } else if (s == lastRow + 1 && r.distance == 0.0f) {
            s = lastRow;
            x = spanStartOffset.Get(s) + rowLength(s);
        } else if (s == 1 && spans->leftCantilever == 0 && r.distance < 0.0f) {
            s = 0;
            x = rowLength(0) + spanStartOffset.Get(0) + r.distance;
        } else {
            x = r.distance + spanStartOffset.Get(s);
        }
        const int first = spanNodes.Get(s, 3), last = spanNodes.Get(s, 4);
        for (int m = first; first > 0 && m <= last; ++m) {
            if (endX(m) + 1e-4 >= x) {
                *member = m;
                *offset = x - startX(m);
                return true;
            }
        }
        AddMessage(analysis_msg::kMemberInconsistent, 0);
        return false;
    };
    for (int k = 1; k <= workPointCount; ++k) {
        const PointLoadRecord& r = workPointLoads.Get(k);
        if (endRow(r.refColumn)) {
            if (!carryToColumnLine(r.refColumn, r.load, r.distance, 0.0)) {
                AddMessage(analysis_msg::kMemberInconsistent, 0);
                return 0;
            }
            continue;
        }
        MemberPointLoad load;
        if (!place(r, &load.member, &load.position)) return 0;
        load.force = -r.load;
        const int count = ++caseMemberLoadCounts.At(n, 2);
        MakeRoom(casePointLoads, cases, count);
        casePointLoads.At(n, count) = load;
    }
    for (int k = 1; k <= workMomentCount; ++k) {
        const PointLoadRecord& r = workPointMoments.Get(k);
        if (endRow(r.refColumn)) {
            if (!carryToColumnLine(r.refColumn, 0.0, 0.0, r.load)) {
                AddMessage(analysis_msg::kMemberInconsistent, 0);
                return 0;
            }
            continue;
        }
        MemberPointMoment load;
        if (!place(r, &load.member, &load.position)) return 0;
        load.moment = r.load;
        const int count = ++caseMemberLoadCounts.At(n, 3);
        MakeRoom(casePointMoments, cases, count);
        casePointMoments.At(n, count) = load;
    }
    return 1;
}

int OutFrame::PlaceEquivalentLoads(int analysisCase) {
    const int n = analysisCase;
    // The case's own row holds its pieces, as many as it has.
    int counted = 0;
    return PlacePieces(
        n,
        [&](int pieces) {
            if (pieces > 0) caseMomentDiagrams.Reserve(n, pieces);
            counted = caseMemberLoadCounts.Get(n, 4);
        },
        [&](const MemberLinearLoad& load, const PieceAt&) {
            caseMomentDiagrams.At(n, ++counted) = load;
            caseMemberLoadCounts.At(n, 4) = counted;
        });
}

template <class Room, class Emit>
int OutFrame::PlacePieces(int analysisCase, Room&& room, Emit&& emit) {
    const int n = analysisCase;
    const int cases = std::max(analysisCaseCount + 1, n + 1);
    caseMemberLoadCounts.Resize(std::max(caseMemberLoadCounts.GetExtent(0), cases), 5);
    // The members' end coordinates, looked up once for the case's many
    // pieces.
    std::vector<double> memberStart(static_cast<size_t>(memberCount + 2)), memberEnd(memberStart.size());
    for (int m = 0; m <= memberCount + 1; ++m) {
        memberStart[static_cast<size_t>(m)] = nodeCoords.Get(memberNodes.Get(m, 1), 1);
        memberEnd[static_cast<size_t>(m)] = nodeCoords.Get(memberNodes.Get(m, 2), 1);
    }
    auto coordinate = [&](const std::vector<double>& list, int m) {
        return m >= 0 && m <= memberCount + 1 ? list[static_cast<size_t>(m)]
                                              : nodeCoords.Get(memberNodes.Get(m, &list == &memberStart ? 1 : 2), 1);
    };
    // The members a piece from x1 to x2 covers, of the members first to
    // last of its span row: those that end after x1 and start before x2.
    // Along a row whose members run in order (each starts and ends no
    // earlier than the one before) they are one run, found by bisection;
    // a row out of order is scanned member by member.
    std::vector<signed char> rowInOrder, rowFinite;
    auto inOrder = [&](int span, int first, int last) {
        if (span < 0 || first <= 0 || last > memberCount + 1) return false;
        if (rowInOrder.size() <= static_cast<size_t>(span)) {
            rowInOrder.resize(static_cast<size_t>(span) + 1, -1);
            rowFinite.resize(static_cast<size_t>(span) + 1, 0);
        }
        signed char& known = rowInOrder[static_cast<size_t>(span)];
        if (known < 0) {
            known = 1;
            for (int m = first + 1; m <= last && known == 1; ++m)
                if (memberStart[static_cast<size_t>(m)] < memberStart[static_cast<size_t>(m - 1)] ||
                    memberEnd[static_cast<size_t>(m)] < memberEnd[static_cast<size_t>(m - 1)])
                    known = 0;
            bool finite = true;
            for (int m = first; m <= last && finite; ++m)
                finite = std::isfinite(memberStart[static_cast<size_t>(m)]) && std::isfinite(memberEnd[static_cast<size_t>(m)]);
            rowFinite[static_cast<size_t>(span)] = finite ? 1 : 0;
        }
        return known == 1;
    };
    // Where the last search of each end of a run ended: the pieces of a
    // row come along it, so the next run mostly starts there or at the
    // member after. In a row of finite coordinates in order each end of the
    // run is the one member where the members before it pass the test and
    // those from it on fail it, which the bisection finds too.
    int fromHint = -1, toHint = -1;
    auto coveredRun = [&](int span, int first, int last, double x1, double x2, int* from, int* to) {
        if (!inOrder(span, first, last)) {
            *from = first;
            *to = last;
            return false;
        }
        const bool finite = rowFinite[static_cast<size_t>(span)] == 1;
        auto endsBefore = [&](int m) { return memberEnd[static_cast<size_t>(m)] - 1e-5 <= x1; };
        auto isFrom = [&](int m) {
            return m >= first && m <= last + 1 && (m == first || endsBefore(m - 1)) && (m == last + 1 || !endsBefore(m));
        };
        if (finite && isFrom(fromHint)) {
            *from = fromHint;
        } else if (finite && isFrom(fromHint + 1)) {
            *from = fromHint + 1;
        } else {
            const auto begin = memberEnd.begin();
            *from = static_cast<int>(std::partition_point(begin + first, begin + last + 1,
                                                          [&](double xe) { return xe - 1e-5 <= x1; }) -
                                     begin);
        }
        fromHint = *from;
        auto startsBefore = [&](int m) { return !(x2 <= memberStart[static_cast<size_t>(m)] + 1e-5); };
        auto isAfter = [&](int m) {
            return m >= *from && m <= last + 1 && (m == *from || startsBefore(m - 1)) &&
                   (m == last + 1 || !startsBefore(m));
        };
        int after = 0;
        if (finite && isAfter(toHint + 1)) {
            after = toHint + 1;
        } else if (finite && isAfter(toHint + 2)) {
            after = toHint + 2;
        } else {
            const auto startBegin = memberStart.begin();
            after = static_cast<int>(std::partition_point(startBegin + *from, startBegin + last + 1,
                                                          [&](double xs) { return !(x2 <= xs + 1e-5); }) -
                                     startBegin);
        }
        *to = after - 1;
        toHint = *to;
        return true;
    };
    // Each load's place and the run of members it covers, found once for
    // the count of the case's pieces and their placing.
    struct Placed {
        double x1 = 0.0, x2 = 0.0, w1 = 0.0, w2 = 0.0;
        int first = 0, from = 0, to = -1;
    };
    std::vector<Placed> placed(static_cast<size_t>(std::max(workDistributedCount, 0)));
    // Room for all of the case's pieces at once: a tendon's case places
    // thousands, and every resize moves the records of every case.
    int pieces = caseMemberLoadCounts.Get(n, 4);
    for (int k = 1; k <= workDistributedCount; ++k) {
        const LoadSegmentRecord& r = workDistributedLoads.Get(k);
        Placed& p = placed[static_cast<size_t>(k - 1)];
        const int span = r.refColumn;
        const double offset = spanStartOffset.Get(span);
        p.x1 = r.startDistance + offset;
        p.x2 = r.endDistance + offset;
        p.w1 = r.startLoad;
        p.w2 = r.endLoad;
        const int first = spanNodes.Get(span, 3), last = spanNodes.Get(span, 4);
        p.first = first;
        p.from = first;
        p.to = last;
        if (first > 0 && coveredRun(span, first, last, p.x1, p.x2, &p.from, &p.to))
            pieces += std::max(0, p.to - p.from + 1);
    }
    room(pieces);
    for (const Placed& p : placed) {
        const double x1 = p.x1, x2 = p.x2;
        const double w1 = p.w1, w2 = p.w2;
        bool done = false;
        const int first = p.first;
        for (int m = p.from; first > 0 && m <= p.to; ++m) {
            const bool held = m >= 0 && m <= memberCount + 1;
            const double xs = held ? memberStart[static_cast<size_t>(m)] : coordinate(memberStart, m);
            const double xe = held ? memberEnd[static_cast<size_t>(m)] : coordinate(memberEnd, m);
            if (xe - 1e-5 <= x1 || x2 <= xs + 1e-5) continue;
            MemberLinearLoad load;
            load.member = m;
            load.startPosition = xs < x1 ? x1 - xs : 0.0;
            load.startValue = static_cast<float>(xs < x1 ? w1 : w1 + (w2 - w1) * (xs - x1) / (x2 - x1));
            load.endPosition = x2 < xe ? x2 - xs : xe - xs;
            load.endValue = static_cast<float>(x2 < xe ? w2 : w1 + (w2 - w1) * (xe - x1) / (x2 - x1));
            emit(load, PieceAt{static_cast<int>(&p - placed.data()), x1, x2, xs, xe});
            done = true;
        }
        if (!done) {
            AddMessage(analysis_msg::kMemberInconsistent, 0);
            return 0;
        }
    }
    return 1;
}

void OutFrame::ForgetTendonPiecePlan() { KeptPiecePlan() = PiecePlan{}; }

// ------------------------------------------------------------ joint loads

int OutFrame::AssembleMemberLoads(int analysisCase, JointLoads* into, bool placePieces) {
    if (!into) loadVector.FillDefault();
    // Only the members the case before loaded have fixed-end actions and
    // simple shears to clear: every other member's are still those the
    // model was cleared with.
    // None of the tables the loads read or add to is reshaped while they
    // are assembled: their rows are found by their shapes of now.
    const RowsOf<float> fixedEndRows(memberFixedEndActions, 7), simpleShearRows(memberSimpleShears, 3);
    const RowsOf<const int> memberNodeRows(memberNodes, 3), equationRows(nodeEquations, 4);
    const RowsOf<const double> coordinateRows(nodeCoords, 3);
    for (int m : loadedMembers) {
        const float cleared = memberFixedEndActions.defaultValue;
        if (float* fem = fixedEndRows(m))
            for (int d = 1; d <= 6; ++d) fem[d] = cleared;
        else
            for (int d = 1; d <= 6; ++d) memberFixedEndActions.At(m, d) = cleared;
        float* shears = simpleShearRows(m);
        (shears ? shears[1] : memberSimpleShears.At(m, 1)) = memberSimpleShears.defaultValue;
        (shears ? shears[2] : memberSimpleShears.At(m, 2)) = memberSimpleShears.defaultValue;
    }
    loadedMembers.clear();
    const int n = analysisCase;
    // The members' and joints' cells each load reads and adds to, row by row.
    auto equation = [this](const int* row, int node, int d) { return row ? row[d] : nodeEquations.Get(node, d); };
    auto coordinate = [this](const double* row, int node, int d) { return row ? row[d] : nodeCoords.Get(node, d); };
    // A load's actions into the joints' loads (as JointLoads::Add adds
    // them, or into the load vector), the member's fixed-end actions and
    // simple shears, in the order of the freedoms.
    double* const intoValues = into ? into->values.data() : nullptr;
    char* const intoMarked = into ? into->marked.data() : nullptr;
    const size_t intoSize = into ? into->values.size() : 0;
    auto addJoint = [&](int entry, double load) __attribute__((always_inline)) {
        if (!into) {
            loadVector.At(entry) += load;
            return;
        }
        if (entry < 0 || static_cast<size_t>(entry) >= intoSize) return;
        const size_t e = static_cast<size_t>(entry);
        if (!intoMarked[e]) {
            intoMarked[e] = 1;
            into->loaded.push_back(entry);
        }
        intoValues[e] += load;
    };
    auto add = [&](int member, int startNode, int endNode, const double (&terms)[6], const float (&fem)[6],
                   float shearStart, float shearEnd) __attribute__((always_inline)) {
        const int* startEquations = equationRows(startNode);
        const int* endEquations = equationRows(endNode);
        for (int d = 1; d <= 3; ++d) {
            addJoint(equation(startEquations, startNode, d), terms[d - 1]);
            addJoint(equation(endEquations, endNode, d), terms[d + 2]);
        }
        if (float* fixedEnds = fixedEndRows(member)) {
            const float f0 = fem[0], f1 = fem[1], f2 = fem[2], f3 = fem[3], f4 = fem[4], f5 = fem[5];
            fixedEnds[1] += f0;
            fixedEnds[2] += f1;
            fixedEnds[3] += f2;
            fixedEnds[4] += f3;
            fixedEnds[5] += f4;
            fixedEnds[6] += f5;
        } else {
            for (int d = 1; d <= 6; ++d) memberFixedEndActions.At(member, d) += fem[d - 1];
        }
        // A member's loads come one after another (a tendon's case
        // has thousands of pieces): it is listed once for them.
        if (loadedMembers.empty() || loadedMembers.back() != member) loadedMembers.push_back(member);
        float* shears = simpleShearRows(member);
        (shears ? shears[1] : memberSimpleShears.At(member, 1)) += shearStart;
        (shears ? shears[2] : memberSimpleShears.At(member, 2)) += shearEnd;
    };
    // A distributed load whose actions are kept (see DistributedLoadActions)
    // takes them straight from the kept ones; the work values are left as
    // that load's worked through them would leave them, written when the
    // next load works through them or the last load is done.
    const DistributedActions* pending = nullptr;
    float pendingValueStart = 0.0f, pendingValueEnd = 0.0f, pendingDx = 0.0f, pendingDy = 0.0f;
    int pendingStartNode = 0, pendingEndNode = 0;
    auto settle = [&]() {
        if (!pending) return;
        const DistributedActions& k = *pending;
        pending = nullptr;
        loadDistStart = loadDistEnd = 0.0f;
        curLoadValueStart = pendingValueStart;
        curLoadValueEnd = pendingValueEnd;
        curStartNode = pendingStartNode;
        curEndNode = pendingEndNode;
        curDx = pendingDx;
        curDy = pendingDy;
        nodalMomentStart = k.nodalMomentStart;
        nodalMomentEnd = k.nodalMomentEnd;
        nodalShearStart = k.nodalShearStart;
        nodalShearEnd = k.nodalShearEnd;
        nodalAxialStart = k.nodalAxialStart;
        nodalAxialEnd = k.nodalAxialEnd;
        curAngle = k.curAngle;
        curIntensityStart = k.curIntensityStart;
        curIntensityEnd = k.curIntensityEnd;
        curLoadStart = k.curLoadStart;
        curLoadEnd = k.curLoadEnd;
        curLength = k.curLength;
        femMomentStart = k.femMomentStart;
        femMomentEnd = k.femMomentEnd;
        femShearStart = k.femShearStart;
        femShearEnd = k.femShearEnd;
        femAxialStart = k.femAxialStart;
        femAxialEnd = k.femAxialEnd;
        simpleShearStart = k.simpleShearStart;
        simpleShearEnd = k.simpleShearEnd;
        trapStart = k.trapStart;
        trapLoadedLength = k.trapLoadedLength;
        trapShearStart = k.trapShearStart;
        trapShearEnd = k.trapShearEnd;
        trapSimpleShearStart = k.trapSimpleShearStart;
        trapSimpleShearEnd = k.trapSimpleShearEnd;
    };
    // The members' lengths and end releases, each read as Get reads it.
    const MultiDimArray<float>& lengths = memberLength;
    const bool lengthsDirect = lengths.allocated && lengths.ndims == 1;
    auto lengthOf = [&](int member) -> float {
        return lengthsDirect && static_cast<unsigned>(member) < static_cast<unsigned>(lengths.extents[0])
                   ? lengths.data[static_cast<ptrdiff_t>(member) * lengths.strides[0]]
                   : lengths.Get(member);
    };
    const MultiDimArray<short>& releases = memberEndRelease;
    const bool releasesDirect = releases.allocated && releases.ndims == 1;
    auto releaseOf = [&](int member) -> int {
        return releasesDirect && static_cast<unsigned>(member) < static_cast<unsigned>(releases.extents[0])
                   ? releases.data[static_cast<ptrdiff_t>(member) * releases.strides[0]]
                   : releases.Get(member);
    };
    auto bitsOf = [](float a, float b) {
        return static_cast<uint64_t>(std::bit_cast<uint32_t>(a)) << 32 | std::bit_cast<uint32_t>(b);
    };
    // A load of one kind on a member through the work values, as its kind's
    // actions take it, into the joints' loads and the member's actions; 0
    // (with its message) when it cannot be handled.
    // The kept actions the last distributed load took, and its key.
    const DistributedActions* lastKept = nullptr;
    uint64_t lastKey[4] = {};
    auto assembleOne = [&](int kind, int member, double start, double end, float valueStart,
                           float valueEnd) -> int {
        settle();
        lastKept = nullptr;
        loadDistStart = loadDistEnd = 0.0f;
        curLoadStart = curLoadEnd = curLoadValueStart = curLoadValueEnd = 0.0f;
        curIntensityStart = curIntensityEnd = curAngle = 0.0f;
        femMomentStart = femMomentEnd = femShearStart = femShearEnd = femAxialStart = femAxialEnd = 0.0f;
        simpleShearStart = simpleShearEnd = 0.0f;
        nodalMomentStart = nodalMomentEnd = nodalShearStart = nodalShearEnd = 0.0f;
        nodalAxialStart = nodalAxialEnd = 0.0;
        curLoadValueStart = valueStart;
        curLoadValueEnd = valueEnd;
        const double length = memberLength.Get(member);
        if (start < 0.0) start = -start * length;
        if (end < 0.0) end = -end * length;
        curLoadStart = static_cast<float>(start);
        curLoadEnd = static_cast<float>(end);
        const int* nodes = memberNodeRows(member);
        curStartNode = nodes ? nodes[1] : memberNodes.Get(member, 1);
        curEndNode = nodes ? nodes[2] : memberNodes.Get(member, 2);
        curLength = static_cast<float>(length);
        const double* startAt = coordinateRows(curStartNode);
        const double* endAt = coordinateRows(curEndNode);
        curDx = static_cast<float>(coordinate(endAt, curEndNode, 1) - coordinate(startAt, curStartNode, 1));
        curDy = static_cast<float>(coordinate(endAt, curEndNode, 2) - coordinate(startAt, curStartNode, 2));

        int ok = 1;
        switch (kind) {
        case 1: ok = memberloads::DistributedLoadActions(*this, member); break;
        case 2: CalcPointLoadActions(member); break;
        case 3: CalcPointMomentActions(member); break;
        case 4:
            ok = CalcMomentDiagramActions(member);
            break;
        default: break;
        }
        // A load that cannot be handled ends the solution: no case is
        // solved with part of its loads.
        if (!ok) return 0;

        const double terms[6] = {nodalAxialStart, nodalShearStart, nodalMomentStart,
                                 nodalAxialEnd,   nodalShearEnd,   nodalMomentEnd};
        const float fem[6] = {femAxialStart, femShearStart, femMomentStart, femAxialEnd, femShearEnd, femMomentEnd};
        add(member, curStartNode, curEndNode, terms, fem, simpleShearStart, simpleShearEnd);
        return 1;
    };
    for (int kind = 1; kind <= 4; ++kind) {
        const int count = caseMemberLoadCounts.Get(n, kind);
        const MemberLinearLoad* distributed =
            kind == 1 && caseDistributedLoads.RowSlots(n) > count ? caseDistributedLoads.Row(n) : nullptr;
        for (int k = 1; k <= count; ++k) {
            if (distributed) {
                // The inputs the load's actions are worked from, as the work
                // values below take them.
                const MemberLinearLoad& r = distributed[k];
                const int member = r.member;
                const double length = lengthOf(member);
                double start = r.startPosition, end = r.endPosition;
                if (start < 0.0) start = -start * length;
                if (end < 0.0) end = -end * length;
                const int* nodes = memberNodeRows(member);
                const int startNode = nodes ? nodes[1] : memberNodes.Get(member, 1);
                const int endNode = nodes ? nodes[2] : memberNodes.Get(member, 2);
                const double* startAt = coordinateRows(startNode);
                const double* endAt = coordinateRows(endNode);
                const float dx = static_cast<float>(coordinate(endAt, endNode, 1) - coordinate(startAt, startNode, 1));
                const float dy = static_cast<float>(coordinate(endAt, endNode, 2) - coordinate(startAt, startNode, 2));
                const int code = releaseOf(member);
                const uint64_t key[4] = {bitsOf(r.startValue, r.endValue),
                                         bitsOf(static_cast<float>(start), static_cast<float>(end)),
                                         bitsOf(static_cast<float>(length), dx),
                                         static_cast<uint64_t>(std::bit_cast<uint32_t>(dy)) << 32 | static_cast<uint32_t>(code)};
                // The pieces of one load on members of one length have one
                // key: the place found for the load before is this one's
                // while no load is worked through afresh (which alone
                // writes the kept actions).
                const bool again = lastKept && lastKey[0] == key[0] && lastKey[1] == key[1] && lastKey[2] == key[2] &&
                                   lastKey[3] == key[3];
                const DistributedActions& kept = again ? *lastKept : KeptDistributedActions(key);
                if (again || (kept.held && kept.key[0] == key[0] && kept.key[1] == key[1] && kept.key[2] == key[2] &&
                              kept.key[3] == key[3])) {
                    lastKept = &kept;
                    std::copy(std::begin(key), std::end(key), std::begin(lastKey));
                    pending = &kept;
                    pendingValueStart = r.startValue;
                    pendingValueEnd = r.endValue;
                    pendingStartNode = startNode;
                    pendingEndNode = endNode;
                    pendingDx = dx;
                    pendingDy = dy;
                    const double terms[6] = {kept.nodalAxialStart, kept.nodalShearStart, kept.nodalMomentStart,
                                             kept.nodalAxialEnd,   kept.nodalShearEnd,   kept.nodalMomentEnd};
                    const float fem[6] = {kept.femAxialStart, kept.femShearStart, kept.femMomentStart,
                                          kept.femAxialEnd,   kept.femShearEnd,   kept.femMomentEnd};
                    add(member, startNode, endNode, terms, fem, kept.simpleShearStart, kept.simpleShearEnd);
                    continue;
                }
            }
            int member = 0;
            double start = 0.0, end = 0.0;
            float valueStart = 0.0f, valueEnd = 0.0f;
            switch (kind) {
            case 1:
            case 4: {
                const MemberLinearLoad& r = kind == 1 ? caseDistributedLoads.Get(n, k) : caseMomentDiagrams.Get(n, k);
                member = r.member;
                start = r.startPosition;
                end = r.endPosition;
                valueStart = r.startValue;
                valueEnd = r.endValue;
                break;
            }
            case 2: {
                const MemberPointLoad& r = casePointLoads.Get(n, k);
                member = r.member;
                start = r.position;
                valueStart = r.force;
                break;
            }
            case 3: {
                const MemberPointMoment& r = casePointMoments.Get(n, k);
                member = r.member;
                start = r.position;
                valueStart = r.moment;
                break;
            }
            default: AddMessage(analysis_msg::kUnknownLoad, 0); return 0;
            }
            if (!assembleOne(kind, member, start, end, valueStart, valueEnd)) return 0;
        }
        // The tendon's pieces, each assembled as it is placed. Each piece's
        // actions are those assembleOne gives it through
        // CalcMomentDiagramActions, term by term, and the work values are
        // left as the last piece leaves them. The pieces of a case whose
        // places are those of the plan kept (every bit of them) are the
        // plan's: they are assembled from it with this case's values, as
        // placing them again would give them.
        if (kind == 4 && placePieces) {
            settle();
            PiecePlan& plan = KeptPiecePlan();
            const int rows = memberCount + 2;
            auto memberKeyOf = [&](int m) {
                PiecePlan::MemberKey key;
                key.startNode = memberNodes.Get(m, 1);
                key.endNode = memberNodes.Get(m, 2);
                key.xs = std::bit_cast<uint64_t>(nodeCoords.Get(key.startNode, 1));
                key.xe = std::bit_cast<uint64_t>(nodeCoords.Get(key.endNode, 1));
                key.ys = std::bit_cast<uint64_t>(nodeCoords.Get(key.startNode, 2));
                key.ye = std::bit_cast<uint64_t>(nodeCoords.Get(key.endNode, 2));
                key.length = std::bit_cast<uint32_t>(memberLength.Get(m));
                return key;
            };
            auto loadKeyOf = [&](int k) {
                const LoadSegmentRecord& r = workDistributedLoads.Get(k);
                const double offset = spanStartOffset.Get(r.refColumn);
                return PiecePlan::LoadKey{std::bit_cast<uint64_t>(r.startDistance + offset),
                                          std::bit_cast<uint64_t>(r.endDistance + offset), spanNodes.Get(r.refColumn, 3),
                                          spanNodes.Get(r.refColumn, 4)};
            };
            // Whether the plan kept is this case's: every key compared as it
            // is worked out (the keys are gathered only for a new plan).
            const size_t memberRows = static_cast<size_t>(std::max(rows, 0));
            const size_t loadRows = static_cast<size_t>(std::max(workDistributedCount, 0));
            bool planFits = plan.valid && plan.members.size() == memberRows && plan.loads.size() == loadRows;
            for (int m = 0; planFits && m < rows; ++m) planFits = plan.members[static_cast<size_t>(m)] == memberKeyOf(m);
            for (int k = 1; planFits && k <= workDistributedCount; ++k)
                planFits = plan.loads[static_cast<size_t>(k - 1)] == loadKeyOf(k);
            std::vector<PiecePlan::MemberKey> memberKeys;
            std::vector<PiecePlan::LoadKey> loadKeys;
            if (!planFits) {
                memberKeys.resize(memberRows);
                for (int m = 0; m < rows; ++m) memberKeys[static_cast<size_t>(m)] = memberKeyOf(m);
                loadKeys.resize(loadRows);
                for (int k = 1; k <= workDistributedCount; ++k) loadKeys[static_cast<size_t>(k - 1)] = loadKeyOf(k);
            }
            const std::vector<PiecePlan::LoadKey>& keysOfLoads = planFits ? plan.loads : loadKeys;
            float lastA = 0.0f, lastB = 0.0f, lastQ1 = 0.0f, lastQ2 = 0.0f, lastMs = 0.0f, lastMe = 0.0f, lastV = 0.0f;
            int lastMember = -1;
            // One piece on the plan's member with its values q1, q2.
            auto assemblePiece = [&](const PiecePlan::Piece& p, float q1, float q2) __attribute__((always_inline)) {
                const PiecePlan::Member& m = plan.data[static_cast<size_t>(p.member)];
                const DiagramRatios ratios{p.ratioA, p.restA, p.ratioB, p.restB, m.four, m.minusFour};
                float Ms = 0.0f, Me = 0.0f, V = 0.0f;
                MomentDiagramEnds(q1, q2, m.dx, ratios, p.sixth, Ms, Me, V);
                const double terms[6] = {0.0, -V, Ms, 0.0, V, Me};
                const float fem[6] = {0.0f, -V, Ms, 0.0f, V, Me};
                add(p.member, m.startNode, m.endNode, terms, fem, V, -V);
                lastMember = p.member;
                lastA = p.a;
                lastB = p.b;
                lastQ1 = q1;
                lastQ2 = q2;
                lastMs = Ms;
                lastMe = Me;
                lastV = V;
            };
            auto leaveWorkValues = [&]() {
                if (lastMember < 0) return;
                const PiecePlan::Member& m = plan.data[static_cast<size_t>(lastMember)];
                loadDistStart = loadDistEnd = 0.0f;
                curLoadStart = lastA;
                curLoadEnd = lastB;
                curLoadValueStart = lastQ1;
                curLoadValueEnd = lastQ2;
                curIntensityStart = curIntensityEnd = curAngle = 0.0f;
                curStartNode = m.startNode;
                curEndNode = m.endNode;
                curLength = m.dx;
                curDx = m.dx;
                curDy = m.dy;
                femAxialStart = femAxialEnd = 0.0f;
                nodalAxialStart = nodalAxialEnd = 0.0;
                femMomentStart = nodalMomentStart = lastMs;
                femMomentEnd = nodalMomentEnd = lastMe;
                femShearEnd = nodalShearEnd = simpleShearStart = lastV;
                femShearStart = nodalShearStart = simpleShearEnd = -lastV;
            };
            if (planFits) {
                const int cases = std::max(analysisCaseCount + 1, n + 1);
                caseMemberLoadCounts.Resize(std::max(caseMemberLoadCounts.GetExtent(0), cases), 5);
                // The loads' values, read as Get reads them.
                const MultiDimArray<LoadSegmentRecord>& segments = workDistributedLoads;
                const bool segmentsDirect = segments.allocated && segments.ndims == 1;
                auto valuesOf = [&](const PiecePlan::Piece& p, float& q1, float& q2) __attribute__((always_inline)) {
                    const int k = p.load + 1;
                    const LoadSegmentRecord r =
                        segmentsDirect && static_cast<unsigned>(k) < static_cast<unsigned>(segments.extents[0])
                            ? segments.data[static_cast<ptrdiff_t>(k) * segments.strides[0]]
                            : segments.Get(k);
                    const PiecePlan::LoadKey& key = keysOfLoads[static_cast<size_t>(p.load)];
                    const double x1 = std::bit_cast<double>(key.x1), x2 = std::bit_cast<double>(key.x2);
                    const double w1 = r.startLoad, w2 = r.endLoad;
                    q1 = static_cast<float>(p.startIsW1 ? w1 : w1 + (w2 - w1) * (p.xs - x1) / (x2 - x1));
                    q2 = static_cast<float>(p.endIsW2 ? w2 : w1 + (w2 - w1) * (p.xe - x1) / (x2 - x1));
                };
                // The pieces come member by member: each member's run adds
                // to the same six joint loads, fixed-end actions and simple
                // shears, piece after piece in the pieces' order. Where they
                // are six cells of their own, each cell's sum is carried
                // through the run and written once at its end (the same
                // additions in the same order as piece by piece); else the
                // run is assembled piece by piece.
                const size_t count = plan.pieces.size();
                for (size_t i = 0; i < count;) {
                    const int member = plan.pieces[i].member;
                    size_t end = i + 1;
                    while (end < count && plan.pieces[end].member == member) ++end;
                    const PiecePlan::Member& m = plan.data[static_cast<size_t>(member)];
                    const int* startEquations = equationRows(m.startNode);
                    const int* endEquations = equationRows(m.endNode);
                    // The cells in the order add reaches them.
                    int entries[6];
                    for (int d = 1; d <= 3; ++d) {
                        entries[2 * d - 2] = equation(startEquations, m.startNode, d);
                        entries[2 * d - 1] = equation(endEquations, m.endNode, d);
                    }
                    bool own = into != nullptr;
                    for (int e = 0; e < 6 && own; ++e) {
                        own = entries[e] >= 0 && static_cast<size_t>(entries[e]) < intoSize;
                        for (int f = 0; f < e && own; ++f) own = entries[f] != entries[e];
                    }
                    float* const fixedEnds = fixedEndRows(member);
                    float* const shears = simpleShearRows(member);
                    if (!own || !fixedEnds || !shears) {
                        for (; i < end; ++i) {
                            float q1 = 0.0f, q2 = 0.0f;
                            valuesOf(plan.pieces[i], q1, q2);
                            assemblePiece(plan.pieces[i], q1, q2);
                        }
                        continue;
                    }
                    for (int entry : entries) {
                        const size_t e = static_cast<size_t>(entry);
                        if (!intoMarked[e]) {
                            intoMarked[e] = 1;
                            into->loaded.push_back(entry);
                        }
                    }
                    // Start axial, shear, moment; end axial, shear, moment.
                    const int startAxial = entries[0], startShear = entries[2], startMoment = entries[4];
                    const int endAxial = entries[1], endShear = entries[3], endMoment = entries[5];
                    double j0 = intoValues[startAxial], j1 = intoValues[startShear], j2 = intoValues[startMoment];
                    double j3 = intoValues[endAxial], j4 = intoValues[endShear], j5 = intoValues[endMoment];
                    float f0 = fixedEnds[1], f1 = fixedEnds[2], f2 = fixedEnds[3], f3 = fixedEnds[4],
                          f4 = fixedEnds[5], f5 = fixedEnds[6];
                    float s1 = shears[1], s2 = shears[2];
                    float Ms = 0.0f, Me = 0.0f, V = 0.0f, q1 = 0.0f, q2 = 0.0f;
                    for (; i < end; ++i) {
                        const PiecePlan::Piece& p = plan.pieces[i];
                        valuesOf(p, q1, q2);
                        const DiagramRatios ratios{p.ratioA, p.restA, p.ratioB, p.restB, m.four, m.minusFour};
                        MomentDiagramEnds(q1, q2, m.dx, ratios, p.sixth, Ms, Me, V);
                        j0 += 0.0;
                        j1 += static_cast<double>(-V);
                        j2 += static_cast<double>(Ms);
                        j3 += 0.0;
                        j4 += static_cast<double>(V);
                        j5 += static_cast<double>(Me);
                        f0 += 0.0f;
                        f1 += -V;
                        f2 += Ms;
                        f3 += 0.0f;
                        f4 += V;
                        f5 += Me;
                        s1 += V;
                        s2 += -V;
                    }
                    intoValues[startAxial] = j0;
                    intoValues[startShear] = j1;
                    intoValues[startMoment] = j2;
                    intoValues[endAxial] = j3;
                    intoValues[endShear] = j4;
                    intoValues[endMoment] = j5;
                    fixedEnds[1] = f0;
                    fixedEnds[2] = f1;
                    fixedEnds[3] = f2;
                    fixedEnds[4] = f3;
                    fixedEnds[5] = f4;
                    fixedEnds[6] = f5;
                    shears[1] = s1;
                    shears[2] = s2;
                    if (loadedMembers.empty() || loadedMembers.back() != member) loadedMembers.push_back(member);
                    const PiecePlan::Piece& last = plan.pieces[end - 1];
                    lastMember = member;
                    lastA = last.a;
                    lastB = last.b;
                    lastQ1 = q1;
                    lastQ2 = q2;
                    lastMs = Ms;
                    lastMe = Me;
                    lastV = V;
                }
                leaveWorkValues();
                continue;
            }
            // Placed afresh, the plan made again from what is placed.
            plan.valid = false;
            plan.pieces.clear();
            plan.data.assign(static_cast<size_t>(std::max(rows, 0)), PiecePlan::Member{});
            std::vector<char> known(plan.data.size(), 0);
            bool failed = false, plannable = true;
            MemberLinearLoad failedPiece;
            // The ratios of the last piece's end, which the next piece on
            // the member mostly starts at.
            float lastEnd = 0.0f;
            int endMember = -1;
            float endRatio = 0.0f, endRest = 0.0f;
            const int placed = PlacePieces(n, [](int) {}, [&](const MemberLinearLoad& r, const PieceAt& at) __attribute__((always_inline)) {
                if (failed) return;
                const int member = r.member;
                if (member < 0 || member >= rows) {
                    // A member beyond the model's (which no plan holds): by
                    // itself, refused as below where it would be.
                    plannable = false;
                    const double length = memberLength.Get(member);
                    double start = r.startPosition, end = r.endPosition;
                    if (start < 0.0) start = -start * length;
                    if (end < 0.0) end = -end * length;
                    const int from = memberNodes.Get(member, 1), to = memberNodes.Get(member, 2);
                    const float dx = static_cast<float>(nodeCoords.Get(to, 1) - nodeCoords.Get(from, 1));
                    if (static_cast<float>(start) > static_cast<float>(end) || dx == 0.0f) {
                        failed = true;
                        failedPiece = r;
                        return;
                    }
                    assembleOne(4, member, r.startPosition, r.endPosition, r.startValue, r.endValue);
                    lastMember = -1;  // the work values are as it left them
                    return;
                }
                PiecePlan::Member& m = plan.data[static_cast<size_t>(member)];
                const double length = memberLength.Get(member);
                if (!known[static_cast<size_t>(member)]) {
                    known[static_cast<size_t>(member)] = 1;
                    const int* nodes = memberNodeRows(member);
                    m.startNode = nodes ? nodes[1] : memberNodes.Get(member, 1);
                    m.endNode = nodes ? nodes[2] : memberNodes.Get(member, 2);
                    const double* startAt = coordinateRows(m.startNode);
                    const double* endAt = coordinateRows(m.endNode);
                    m.dx = static_cast<float>(coordinate(endAt, m.endNode, 1) - coordinate(startAt, m.startNode, 1));
                    m.dy = static_cast<float>(coordinate(endAt, m.endNode, 2) - coordinate(startAt, m.startNode, 2));
                    m.four = 4.0f / m.dx;
                    m.minusFour = -4.0f / m.dx;
                }
                double start = r.startPosition, end = r.endPosition;
                if (start < 0.0) start = -start * length;
                if (end < 0.0) end = -end * length;
                const float a = static_cast<float>(start), b = static_cast<float>(end);
                const float dx = m.dx;
                // What CalcMomentDiagramActions refuses, left to it below.
                if (a > b || dx == 0.0f) {
                    failed = true;
                    failedPiece = r;
                    return;
                }
                PiecePlan::Piece p{};
                p.member = member;
                p.load = at.load;
                p.startIsW1 = at.xs < at.x1;
                p.endIsW2 = at.x2 < at.xe;
                p.xs = at.xs;
                p.xe = at.xe;
                p.a = a;
                p.b = b;
                if (endMember == member && std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(lastEnd)) {
                    p.ratioA = endRatio;
                    p.restA = endRest;
                } else {
                    p.ratioA = a / dx;
                    p.restA = (dx - a) / dx;
                }
                p.ratioB = b / dx;
                p.restB = (dx - b) / dx;
                p.sixth = (b - a) / 6.0f;
                endMember = member;
                lastEnd = b;
                endRatio = p.ratioB;
                endRest = p.restB;
                plan.pieces.push_back(p);
                assemblePiece(plan.pieces.back(), r.startValue, r.endValue);
            });
            if (!failed) leaveWorkValues();
            if (placed && !failed && plannable) {
                plan.members = std::move(memberKeys);
                plan.loads = std::move(loadKeys);
                plan.valid = true;
            }
            if (!placed) return 0;
            // The piece that cannot be assembled, again with its message.
            if (failed) {
                assembleOne(4, failedPiece.member, failedPiece.startPosition, failedPiece.endPosition,
                            failedPiece.startValue, failedPiece.endValue);
                return 0;
            }
        }
    }
    settle();
    return 1;
}

// ------------------------------------------------------------ fixed-end actions by kind

void OutFrame::SnapLoadDistances() {
    const float L = curLength;
    if (std::fabs(loadDistStart) < kSnap) loadDistStart = 0.0f;
    if (std::fabs(loadDistEnd) < kSnap) loadDistEnd = 0.0f;
    if (std::fabs(loadDistEnd - L) < kSnap) loadDistEnd = L;
    if (std::fabs(loadDistStart - L) < kSnap) loadDistStart = L;
}

void OutFrame::CalcPointMomentActions(int member) {
    femMomentStart = femMomentEnd = femShearStart = femShearEnd = 0.0f;
    simpleShearStart = simpleShearEnd = 0.0f;
    nodalMomentStart = nodalMomentEnd = nodalShearStart = nodalShearEnd = 0.0f;
    femAxialStart = femAxialEnd = 0.0f;
    const float M = curLoadValueStart, L = curLength;
    float a = curLoadStart;
    if (std::fabs(a) < kSnap) a = 0.0f;
    if (std::fabs(a - L) < kSnap) a = L;
    curLoadStart = a;

    const int code = memberEndRelease.Get(member);
    if (code == 0 || code == 1) {
        loadDistStart = a;
        loadDistEnd = L - a;
    } else {
        loadDistStart = L - a;
        loadDistEnd = L - loadDistStart;
    }
    SnapLoadDistances();
    const float dS = loadDistStart, dE = loadDistEnd, L2 = L * L;
    const float L3 = Cube(L);
    const float V1 = (1.5f * M / L) * (L2 - dS * dS) / L2;
    switch (code) {
    case 0:
        femMomentStart = (dE * M / L2) * (L - 3.0f * dS);
        femMomentEnd = (3.0f * dS - 2.0f * L) * (dS * M / L2);
        femShearStart = 6.0f * M * dS * dE / L3;
        femShearEnd = -6.0f * M * dS * dE / L3;
        break;
    case 1:
        femMomentStart = 0.0f;
        femMomentEnd = -0.5f * M * (1.0f - 3.0f * dS * dS / L2);
        femShearStart = V1;
        femShearEnd = -V1;
        break;
    case 2:
        femMomentStart = 0.5f * M * (1.0f - 3.0f * dS * dS / L2);
        femMomentEnd = 0.0f;
        femShearStart = V1;
        femShearEnd = -V1;
        break;
    case 3:
        femShearStart = M / L;
        femShearEnd = -M / L;
        break;
    default: break;
    }
    nodalMomentStart = femMomentStart;
    nodalMomentEnd = femMomentEnd;
    nodalShearStart = femShearStart;
    nodalShearEnd = femShearEnd;
    simpleShearStart = -M / L;
    simpleShearEnd = M / L;
    if (std::fabs(dS) < 5e-5f || std::fabs(dE) < 5e-5f) {
        femMomentStart = femMomentEnd = femShearStart = femShearEnd = femAxialStart = femAxialEnd = 0.0f;
        simpleShearStart = simpleShearEnd = nodalShearStart = nodalShearEnd = 0.0f;
    }
}

void OutFrame::CalcPointLoadFixedEndActions(int member) {
    femMomentStart = femMomentEnd = femShearStart = femShearEnd = 0.0f;
    const float X = curLength, P = curLoadValueStart, a0 = curLoadStart;
    auto snap = [X](float v) {
        if (std::fabs(v) < kSnap) v = 0.0f;
        if (std::fabs(v - X) < kSnap) v = X;
        if (v < 0.0f) v = 0.0f;
        return v;
    };
    loadDistStart = snap(curLoadStart);
    loadDistEnd = snap(X - loadDistStart);
    const float as = loadDistStart, b = X - a0, X2 = X * X;
    const float X3 = Cube(X);
    switch (memberEndRelease.Get(member)) {
    case 0:
        loadDistEnd = b;
        femMomentStart = -P * as * b * b / X2;
        femMomentEnd = P * as * as * b / X2;
        femShearStart = P * b * b * (3.0f * as + b) / X3;
        femShearEnd = P * as * as * (as + 3.0f * b) / X3;
        break;
    case 1:
        femMomentStart = 0.0f;
        femMomentEnd = P * a0 * (X2 - a0 * a0) / (2.0f * X2);
        femShearStart = P * b * b * (2.0f * X + a0) / (2.0f * X3);
        femShearEnd = P - femShearStart;
        loadDistStart = a0;
        loadDistEnd = b;
        break;
    case 2:
        femMomentEnd = 0.0f;
        femMomentStart = -P * b * (X2 - b * b) / (2.0f * X2);
        femShearEnd = P * a0 * a0 * (2.0f * X + b) / (2.0f * X3);
        femShearStart = P - femShearEnd;
        loadDistStart = a0;
        loadDistEnd = b;
        break;
    case 3:
        femShearEnd = P * a0 / X;
        femShearStart = P - femShearEnd;
        break;
    default: break;
    }
    curLength = X;
    CMyUtil::RoundToDecimals(X, &curLength, 3, 0);
    if (curLength < curLoadStart) curLoadStart = curLength;
}

void OutFrame::CalcPointLoadActions(int member) {
    femMomentStart = femMomentEnd = femShearStart = femShearEnd = femAxialStart = femAxialEnd = 0.0f;
    simpleShearStart = simpleShearEnd = 0.0f;
    nodalMomentStart = nodalMomentEnd = nodalShearStart = nodalShearEnd = 0.0f;
    nodalAxialStart = nodalAxialEnd = 0.0;
    CalcPointLoadFixedEndActions(member);
    nodalMomentStart = femMomentStart;
    nodalMomentEnd = femMomentEnd;
    nodalShearStart = femShearStart;
    nodalShearEnd = femShearEnd;
    nodalAxialStart = femAxialStart;
    nodalAxialEnd = femAxialEnd;
    const float P = curLoadValueStart, L = curLength;
    simpleShearStart = -(loadDistEnd * P / L);
    simpleShearEnd = -(loadDistStart * P / L);
    if (std::fabs(loadDistStart) < kSnap || std::fabs(loadDistEnd) < kSnap) {
        femMomentStart = femMomentEnd = femShearStart = femShearEnd = femAxialStart = femAxialEnd = 0.0f;
        simpleShearStart = simpleShearEnd = 0.0f;
    }
}

int OutFrame::CalcDistributedLoadActions(int member) {
    nodalMomentStart = nodalMomentEnd = nodalShearStart = nodalShearEnd = 0.0f;
    nodalAxialStart = nodalAxialEnd = 0.0;
    curAngle = curIntensityStart = curIntensityEnd = 0.0f;
    const float q1 = curLoadValueStart, q2 = curLoadValueEnd;
    if (q1 != 0.0f && q2 != 0.0f && Sign(q2) != Sign(q1)) {
        AddMessage(analysis_msg::kSignChange, 0);
        return 0;
    }
    if (curLoadStart > curLoadEnd) {
        AddMessage(analysis_msg::kLoadReversed, 0);
        return 0;
    }
    if (curDx == 0.0f) {
        AddMessage(analysis_msg::kNoLength, 0);
        return 0;
    }
    const float X = curLength;
    float a = curLoadStart / X * std::fabs(curDx), b = curLoadEnd / X * std::fabs(curDx);
    if (std::fabs(a) < kSnap) a = 0.0f;
    if (std::fabs(b) < kSnap) b = 0.0f;
    if (std::fabs(b - X) < kSnap) b = X;
    if (std::fabs(a - X) < kSnap) a = X;
    curLoadStart = a;
    curLoadEnd = b;
    curLength = curDx;
    CalcTrapezoidalLoadActions(member);
    nodalMomentStart = femMomentStart;
    nodalMomentEnd = femMomentEnd;
    nodalShearStart = femShearStart;
    nodalShearEnd = femShearEnd;
    float cs = 1.0f;
    AngleAndCosine(static_cast<double>(curDy) / static_cast<double>(curDx), curAngle, cs);
    curIntensityStart = q1 * cs;
    curIntensityEnd = q2 * cs;
    if (curDx < 0.0f) {
        curIntensityStart = -curIntensityStart;
        curIntensityEnd = -curIntensityEnd;
    }
    return 1;
}

int OutFrame::CalcMomentDiagramActions(int) {
    femMomentStart = femMomentEnd = femShearStart = femShearEnd = femAxialStart = femAxialEnd = 0.0f;
    simpleShearStart = simpleShearEnd = 0.0f;
    nodalMomentStart = nodalMomentEnd = nodalShearStart = nodalShearEnd = 0.0f;
    nodalAxialStart = nodalAxialEnd = 0.0;
    curAngle = 0.0f;
    const float a = curLoadStart, b = curLoadEnd, q1 = curLoadValueStart, q2 = curLoadValueEnd;
    if (a > b) {
        AddMessage(analysis_msg::kLoadReversed, 0);
        return 0;
    }
    if (curDx == 0.0f) {
        AddMessage(analysis_msg::kNoLength, 0);
        return 0;
    }
    const float L = curDx;
    curLength = L;
    float Ms = 0.0f, Me = 0.0f, V = 0.0f;
    MomentDiagramEnds(a, b, q1, q2, L, Ms, Me, V);
    femMomentStart = nodalMomentStart = Ms;
    femMomentEnd = nodalMomentEnd = Me;
    femShearEnd = nodalShearEnd = simpleShearStart = V;
    femShearStart = nodalShearStart = simpleShearEnd = -V;
    return 1;
}

// The fixed-end actions of the linearly varying load of the workspace
// (curLoadValueStart at curLoadStart to curLoadValueEnd at curLoadEnd, on
// a member of length curLength) by the member's end-release code.
int OutFrame::CalcTrapezoidalLoadActions(int member) {
    const float L = curLength, a = curLoadStart, b = curLoadEnd;
    const float q1 = curLoadValueStart, q2 = curLoadValueEnd;
    femMomentStart = femMomentEnd = femShearStart = femShearEnd = femAxialStart = femAxialEnd = 0.0f;
    simpleShearStart = simpleShearEnd = 0.0f;
    const int code = memberEndRelease.Get(member);
    if (code < 0 || code > 3) return 0;
    // A load of no length carries nothing.
    if (b - a < kSnap) return 1;

    // Both ends held: the load from a to the member end, less its part
    // beyond b (the load's line carried on to the member end).
    float e = q2;
    if (L - b >= kSnap && q1 != q2) e = q1 + (q2 - q1) * (L - a) / (b - a);
    float MA = 0.0f, MB = 0.0f, VA = 0.0f, VB = 0.0f, RA = 0.0f, RB = 0.0f;
    auto pass = [&](float start, float w1, float w2) {
        trapStart = start;
        trapLoadedLength = L - start;
        curIntensityStart = w1;
        curIntensityEnd = w2;
        CalcPartialLinearLoadActions();
        MA += nodalMomentStart;
        MB += nodalMomentEnd;
        VA += trapShearStart;
        VB += trapShearEnd;
        RA += trapSimpleShearStart;
        RB += trapSimpleShearEnd;
    };
    pass(a, q1, e);
    if (L - b >= kSnap) pass(b, -q2, -e);
    const float fixedStart = MA, fixedEnd = -MB;

    switch (code) {
    case 0:
        femMomentStart = fixedStart;
        femMomentEnd = fixedEnd;
        femShearStart = VA;
        femShearEnd = VB;
        break;
    case 1:  // the start's moment released and carried over to the end
        femMomentStart = 0.0f;
        femMomentEnd = fixedEnd - fixedStart / 2.0f;
        femShearStart = VA + 1.5f * fixedStart / L;
        femShearEnd = VB - 1.5f * fixedStart / L;
        break;
    case 2:
        femMomentEnd = 0.0f;
        femMomentStart = fixedStart - fixedEnd / 2.0f;
        femShearStart = VA + 1.5f * fixedEnd / L;
        femShearEnd = VB - 1.5f * fixedEnd / L;
        break;
    case 3:
        femShearStart = RA;
        femShearEnd = RB;
        break;
    default: break;
    }
    simpleShearStart = -RA;
    simpleShearEnd = -RB;
    return 1;
}

void OutFrame::CalcPartialLinearLoadActions() {
    const float L = curLength, b = trapStart, a = trapLoadedLength;
    const float w1 = curIntensityStart, w2 = curIntensityEnd;
    const float dw = w2 - w1;
    const float W = (w1 + w2) / 2.0f * a;
    const float a3 = Cube(a);
    const float L2 = L * L;
    const float L3 = Cube(L);
    nodalMomentStart = (w1 / -12.0f) / L2 * a3 * (3.0f * b + L) - (dw / 60.0f) / L2 * a3 * (2.0f * L + 3.0f * b);
    trapShearStart = (2.0f * b + 3.0f * L) * ((dw / 20.0f) / L3 * a3) + (w1 * 0.5f) / L3 * a3 * (b + L);
    trapShearEnd = W - trapShearStart;
    trapSimpleShearStart = (dw / 6.0f) / L * a * a + (w1 * 0.5f) / L * a * a;
    nodalMomentEnd = trapShearStart * L + nodalMomentStart - (w1 * 0.5f) * a * a - (dw / 6.0f) * a * a;
    trapSimpleShearEnd = W - trapSimpleShearStart;
}
