// The critical perimeter of a punching check: eight legs round the loaded
// area (straight, or quarter arcs for a circular one), trimmed where the
// slab ends at the first and last support and where free edges run past.
#include <algorithm>
#include <cmath>

#include "design/shear/PunchingRules.h"

namespace punching {

namespace {

constexpr double kPi = 3.141592653589793;
// 1 - pi / 4: two legs per corner shortened by this times the offset give
// the quarter circle in place of the square corner.
constexpr float kCornerCut = 0.2146f;

float Clamp(float v) { return v < 0.0f ? 0.0f : v; }

class Trimmer {
public:
    Trimmer(const PerimeterInput& in, Perimeter& p) : in_(in), p_(p) {}

    void Run() {
        const bool first = in_.support == 1, last = in_.support == in_.supportCount;
        const float e = in_.endDistance;
        // Phase 1: the slab end along the span.
        if (first) {
            if (e < p_.legY[1] + p_.legX[1]) CutToEnd(1, e);
            if (e < p_.legX[2] + p_.legY[2]) CutToEnd(2, e);
        }
        if (last) {
            if (e < p_.legX[3] + p_.legY[3]) CutToEnd(3, e);
            if (e < p_.legY[4] + p_.legX[4]) CutToEnd(4, e);
        }
        // Phase 2: free edges past the quadrants the end left.
        for (int q : {2, 4, 1, 3}) {
            if (p_.endCut[q] || !(in_.edge[q] < p_.legX[q] + p_.legY[q])) continue;
            p_.legY[q] = Clamp(in_.edge[q]);
            p_.legX[q] = 0.0f;
            RemoveArc(q);
            edgeCut_[q] = 1;
        }
        if (first) FirstCorner(e);
        else if (last) LastCorner(e);
        if (e < 0.0f && (first || last)) EndBeyondCentre(first, e);
        bool negative = false;
        for (int q = 1; q <= 4; ++q) negative = negative || in_.edge[q] < 0.0f;
        if (negative) EdgesBeyondCentre();
    }

private:
    float Offset(int q) const { return in_.factor * (q <= 2 ? in_.depthLeft : in_.depthRight) * 0.5f; }
    bool Curved() const { return in_.roundedCorners || in_.circular; }
    float CurveRadius(int q) const {
        return in_.roundedCorners && !in_.circular ? Offset(q) : Offset(q) + in_.capitalDepth + in_.circleRadius;
    }
    void RemoveArc(int q) { p_.arcStart[q + 4] = p_.arcEnd[q + 4] = 0.0f; }
    void PullLeft(float v) {
        if (v < -p_.leftX) p_.leftX = -v;
    }
    void PullRight(float v) {
        if (v < p_.rightX) p_.rightX = v;
    }
    void CutToEnd(int q, float e) {
        p_.legX[q] = Clamp(e);
        p_.legY[q] = 0.0f;
        if (q <= 2) PullLeft(p_.legX[q]);
        else PullRight(p_.legX[q]);
        RemoveArc(q);
        p_.endCut[q] = 1;
    }
    void SetLegX(int q, float v) {
        p_.legX[q] = Clamp(v);
        if (q <= 2) PullLeft(p_.legX[q]);
        else PullRight(p_.legX[q]);
        RemoveArc(q);
    }
    void DropX(int q) {
        p_.legX[q] = 0.0f;
        RemoveArc(q);
    }

    // Phase 3 at the first support: the end and an edge together.
    void FirstCorner(float e) {
        auto& X = p_.legX;
        auto& Y = p_.legY;
        const float* E = in_.edge;
        bool changed = false;
        if (edgeCut_[2] && e < Y[1] + X[1] + Y[2]) {
            SetLegX(1, e);
            Y[1] = Y[2] = 0.0f;
            changed = true;
        }
        if (p_.endCut[2] && E[4] < X[2] + X[4] + Y[4]) {
            Y[4] = Clamp(E[4]);
            DropX(2);
            DropX(4);
            changed = true;
        }
        if (edgeCut_[1] && e < X[2] + Y[2] + Y[1]) {
            SetLegX(2, e);
            Y[2] = Y[1] = 0.0f;
            changed = true;
        }
        if (p_.endCut[1] && E[3] < X[3] + X[1] + Y[3]) {
            Y[3] = Clamp(E[3]);
            DropX(1);
            DropX(3);
        } else if (!changed) {
            const float s1 = X[1] + Y[1] + Y[2] + X[2] + X[4] + Y[4];
            const float s2 = X[2] + Y[2] + Y[1] + X[1] + X[3] + Y[3];
            if (s1 <= E[4] + e) {
                if (E[3] + e < s2) {
                    if (E[3] > in_.halfWidthLeft) X[2] = e;
                    SetLegX(2, X[2]);
                    Y[3] = Clamp(E[3]);
                    Y[1] = 0.0f;
                    DropX(1);
                    DropX(3);
                    Y[2] = 0.0f;
                }
            } else {
                if (E[4] > in_.halfWidthRight) X[1] = e;
                SetLegX(1, X[1]);
                Y[4] = Clamp(E[4]);
                Y[2] = 0.0f;
                DropX(2);
                DropX(4);
                Y[1] = 0.0f;
            }
        }
    }

    // Phase 3 at the last support.
    void LastCorner(float e) {
        auto& X = p_.legX;
        auto& Y = p_.legY;
        const float* E = in_.edge;
        bool changed = false;
        if (edgeCut_[4] && e < X[3] + Y[3] + Y[4]) {
            SetLegX(3, e);
            Y[3] = Y[4] = 0.0f;
            changed = true;
        }
        if (p_.endCut[4] && E[2] < X[2] + X[4] + Y[2]) {
            Y[2] = Clamp(E[2]);
            DropX(2);
            DropX(4);
            changed = true;
        }
        if (edgeCut_[3] && e < Y[4] + X[4] + Y[3]) {
            SetLegX(4, e);
            Y[3] = Y[4] = 0.0f;
            changed = true;
        }
        if (p_.endCut[3] && E[1] < X[3] + X[1] + Y[1]) {
            Y[1] = Clamp(E[1]);
            DropX(1);
            DropX(3);
        } else if (!changed) {
            const float s3 = X[3] + Y[3] + Y[4] + X[4] + X[2] + Y[2];
            const float s4 = X[4] + Y[4] + Y[3] + X[3] + X[1] + Y[1];
            if (s3 <= E[2] + e) {
                if (s4 > e + E[1]) {
                    SetLegX(4, e);
                    Y[1] = Clamp(E[1]);
                    Y[4] = Y[3] = 0.0f;
                    DropX(3);
                    DropX(1);
                }
            } else {
                SetLegX(3, e);
                Y[2] = Clamp(E[2]);
                Y[3] = Y[4] = 0.0f;
                DropX(4);
                DropX(2);
            }
        }
    }

    // The angle cut from an arc of radius r by a line at distance |e| past
    // its centre; false when the line misses the circle.
    static bool CutAngle(float r, float e, float* t) {
        const double s = double(r) * r - double(e) * e;
        if (s < 0.0 || r <= 0.0f) return false;
        *t = static_cast<float>(std::atan2(std::fabs(e), std::sqrt(s)));
        return true;
    }

    // Phase 4: the slab end beyond the support centre; the remaining side's
    // legs along the span shorten.
    void EndBeyondCentre(bool first, float e) {
        const int a = first ? 3 : 1, b = first ? 4 : 2;
        float t = 0.0f;
        const float r = CurveRadius(a);
        const bool curved = Curved() && CutAngle(r, e, &t);
        for (int q : {a, b}) {
            if (!(p_.legX[q] > 0.0f)) continue;
            p_.legX[q] = Clamp(curved ? p_.legX[q] - r * t : p_.legX[q] + e);
        }
        if (curved && first && p_.arcStart[7] != 0.0f) p_.arcStart[7] = static_cast<float>(1.5 * kPi) + t;
        if (curved && !first && p_.arcEnd[5] != 0.0f) p_.arcEnd[5] = static_cast<float>(1.5 * kPi) - t;
        if (first) p_.leftX = -e;
        else p_.rightX = e;
    }

    // Phase 5: free edges beyond the support centre.
    void EdgesBeyondCentre() {
        const float* E = in_.edge;
        if (!Curved()) {
            // The across leg of the quadrant opposite the edge shortens.
            const int pairs[4][2] = {{2, 1}, {4, 3}, {1, 2}, {3, 4}};
            for (const auto& pr : pairs)
                if (E[pr[0]] < 0.0f && p_.legY[pr[1]] != 0.0f) p_.legY[pr[1]] = Clamp(p_.legY[pr[1]] + E[pr[0]]);
            return;
        }
        auto cut = [&](int edgeQ, int legQ) {
            const float e = E[edgeQ];
            if (!(e < 0.0f) || p_.legX[legQ] == 0.0f) return;
            const float r = CurveRadius(legQ);
            float t = 0.0f;
            if (!CutAngle(r, e, &t)) return;
            p_.legX[legQ] = Clamp(p_.legX[legQ] - r * t);
            const float reach = static_cast<float>(std::sqrt(double(r) * r - double(e) * e));
            if (legQ == 1 && p_.arcStart[5] != 0.0f) p_.arcStart[5] = static_cast<float>(kPi) + t;
            if (legQ == 3 && p_.arcEnd[7] != 0.0f) p_.arcEnd[7] = static_cast<float>(2.0 * kPi) - t;
            if (legQ <= 2) p_.leftX = -reach;
            else p_.rightX = reach;
        };
        cut(2, 1);
        cut(4, 3);
        cut(1, 2);
        cut(3, 4);
    }

    const PerimeterInput& in_;
    Perimeter& p_;
    int edgeCut_[5] = {};
};

void BuildRectangular(const PerimeterInput& in, Perimeter& p) {
    const float f = in.factor;
    p.legX[1] = p.legX[2] = (in.depthLeft * f - in.reductionX) * 0.5f + in.headLeft;
    p.legX[3] = p.legX[4] = (in.depthRight * f - in.reductionX) * 0.5f + in.headRight;
    p.legY[1] = p.legY[2] = (in.depthLeft * f - in.reductionY) * 0.5f + in.halfWidthLeft;
    p.legY[3] = p.legY[4] = (in.depthRight * f - in.reductionY) * 0.5f + in.halfWidthRight;
    if (in.roundedCorners) {
        for (int q = 1; q <= 4; ++q) {
            const float cut = kCornerCut * f * 0.5f * (q <= 2 ? in.depthLeft : in.depthRight);
            p.legX[q] -= cut;
            p.legY[q] -= cut;
        }
    }
    bool cutX1 = false;
    for (int q : {2, 4, 1, 3}) {
        if (!(in.edge[q] < p.legY[q])) continue;
        p.legY[q] = Clamp(in.edge[q]);
        p.legX[q] = 0.0f;
        if (q == 1) cutX1 = true;
    }
    p.leftX = cutX1 ? -p.legX[2] : -p.legX[1];
    p.rightX = p.legX[3] != 0.0f ? p.legX[3] : p.legX[4];
}

void BuildCircular(const PerimeterInput& in, Perimeter& p) {
    const float f = in.factor;
    const float rL = (in.depthLeft * f - in.circleReduction) * 0.5f + in.headLeft;
    const float rR = (in.depthRight * f - in.circleReduction) * 0.5f + in.headRight;
    p.legX[1] = p.legX[2] = static_cast<float>(rL * kPi * 0.5);
    p.legX[3] = p.legX[4] = static_cast<float>(rR * kPi * 0.5);
    const double angles[4][2] = {{kPi, 1.5 * kPi}, {0.5 * kPi, kPi}, {1.5 * kPi, 2.0 * kPi}, {0.0, 0.5 * kPi}};
    for (int q = 1; q <= 4; ++q) {
        p.arcStart[q + 4] = static_cast<float>(angles[q - 1][0]);
        p.arcEnd[q + 4] = static_cast<float>(angles[q - 1][1]);
    }
    p.leftX = -rL;
    p.rightX = rR;
    for (int q : {2, 4, 1, 3}) {
        if (!(in.edge[q] < p.legX[q])) continue;
        p.legY[q] = Clamp(in.edge[q]);
        p.legX[q] = 0.0f;
        p.arcStart[q + 4] = p.arcEnd[q + 4] = 0.0f;
    }
}

}  // namespace

float Perimeter::Length() const { return Across() + Along(); }

float Perimeter::Area(float dL, float dR, float dM) const {
    return (legY[1] + legY[2]) * dL + (legY[3] + legY[4]) * dR + Along() * dM;
}

Perimeter BuildPerimeter(const PerimeterInput& in) {
    Perimeter p;
    if (in.circular) BuildCircular(in, p);
    else BuildRectangular(in, p);
    Trimmer(in, p).Run();
    return p;
}

LargeHeadReductions CalcLargeHeadReductions(const PerimeterInput& in) {
    LargeHeadReductions r;
    const float dL = in.depthLeft, dR = in.depthRight;
    if (in.circular) {
        const float heads = in.headLeft + in.headRight, limit = 3.5f * (dL + dR) * 0.5f;
        if (heads > limit) r.circleReduction = heads - limit;
        return r;
    }
    const float a = in.headLeft + in.headRight, b = in.halfWidthLeft + in.halfWidthRight;
    const bool aLong = a >= b;
    const float shortSide = aLong ? b : a, longSide = aLong ? a : b;
    float h = 2.8f * (dL + dR) * 0.5f;
    if (dL == 0.0f || dR == 0.0f) h *= 2.0f;
    // The effective loaded area: b1 at most 2.8 d, a1 at most twice b1's
    // side and at most 5.6 d - b1 (so never negative while b1 <= 2.8 d).
    const float b1 = std::min(shortSide, h);
    const float a1 = std::max(0.0f, std::min({longSide, 2.0f * shortSide, 2.0f * h - b1}));
    const float longCut = longSide - a1, shortCut = shortSide - b1;
    r.reductionX = aLong ? longCut : shortCut;
    r.reductionY = aLong ? shortCut : longCut;
    return r;
}

}  // namespace punching
