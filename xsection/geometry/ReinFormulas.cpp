#include "xsection/geometry/ReinFormulas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/StringTable.h"

namespace rein {

namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}

float FromBits(uint32_t b) {
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

bool Fail(std::string* error) {
    if (error) *error = LoadStr(kStrInvalidSpecification);
    return false;
}

// Appends one placement: a single bar with its top-left corner at (x, y), or
// a bundle whose centre is (x, y) turned to the angle.
class BarPlacer {
public:
    BarPlacer(const ReinPattern& p, CReinforcement& set)
        : set_(set), d_(TemplateDiameter(p)), n_(BundleCount(p)), fields_(p.barTemplate.fields) {
        fields_.bar = 1;
        fields_.selected = 0;
    }
    float Diameter() const { return d_; }
    float Radius() const { return d_ * 0.5f; }
    bool IsBundle() const { return n_ > 1; }
    int Count() const { return n_; }

    // A single bar by its top-left corner.
    void AddBarAt(float x, float y, int tag) { Add(x + Radius(), y + Radius(), tag); }
    // A single bar by its centre.
    void AddCentre(float cx, float cy, int tag) { Add(cx, cy, tag); }
    // A bundle by its centre and angle.
    void AddBundle(float cx, float cy, double angle, int tag) {
        for (const CFPoint& c : BundleCentres(cx, cy, Radius(), angle, n_)) Add(c.x, c.y, tag);
    }

private:
    void Add(float cx, float cy, int tag) {
        ReinBar bar = MakeBarShape(d_);
        bar.fields = fields_;
        bar.fields.placementTag = tag;
        bar.shape->MoveTo(cx - Radius(), cy - Radius());
        set_.AddBar(std::move(bar));
    }

    CReinforcement& set_;
    float d_;
    int n_;
    ShapeFileFields fields_;
};

// A side of N positions over the span from a: position k.
float Along(float a, float span, int n, int k) {
    const float step = n > 1 ? span / static_cast<float>(n - 1) : span;
    return a + static_cast<float>(k) * step;
}

// ------------------------------------------------------------ rectangle
// Bars along the four sides by a number per side. The corner bars are
// counted in each side's number; a side with no bars leaves its corners
// empty, and the neighbouring side spreads its bars over one more gap.
bool PlaceRectNumber(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    if (host.GetKind() != kShapeRectangle) return Fail(error);
    const RectNumberFields f = RectNumberOf(p);
    BarPlacer place(p, set);
    CFRect R;
    host.GetBoundingRect(R);
    R.Normalize();
    const bool solid = host.IsSolid() != 0;
    const bool bundle = place.IsBundle();
    // r: the bar size; rho: the radius of a bundle's bars (r = 0 then).
    const float r = bundle ? 0.0f : place.Diameter();
    const float rho = bundle ? place.Radius() : 0.0f;
    // Offsets of a bundle: u away from the face for a side bundle, p and q
    // along and across the diagonal for a corner bundle.
    float u = 0.0f, pp = 0.0f, qq = 0.0f;
    if (bundle && place.Count() == 2) {
        u = 2.0f * rho;
        pp = rho - rho * static_cast<float>(std::cos(kPi / 4.0));
        qq = -pp;
    } else if (bundle && place.Count() == 3) {
        const float t = rho / static_cast<float>(std::tan(kPi / 3.0));
        u = t + rho;
        const float e = rho / static_cast<float>(std::cos(kPi / 6.0));
        pp = rho - e * static_cast<float>(std::cos(kPi / 4.0));
        qq = e * static_cast<float>(std::cos(kPi / 4.0)) - t;
    }
    // Checks: a solid rectangle holds two bars and the covers; every cover
    // positive; no negative number; a bar of some size.
    const float W = R.maxX - R.minX, H = R.maxY - R.minY;
    if (solid && (W - 2.0f * r - f.coverLeft - f.coverRight < 0.0f || H - 2.0f * r - f.coverTop - f.coverBottom < 0.0f))
        return Fail(error);
    if (!(f.coverLeft > 0.0f && f.coverRight > 0.0f && f.coverTop > 0.0f && f.coverBottom > 0.0f)) return Fail(error);
    if (f.left < 0 || f.right < 0 || f.top < 0 || f.bottom < 0) return Fail(error);
    if (r <= 0.0f && rho <= 0.0f) return Fail(error);
    // The line of positions across (x0..x1) and down (y0..y1); the rows and
    // columns the sides lie on. Single bars are placed by their top-left
    // corner, bundles by their centre.
    float x0, x1, y0, y1, topY, bottomY, leftX, rightX;
    if (!solid) {
        x0 = R.minX - f.coverLeft - r;
        x1 = R.maxX + f.coverRight;
        y0 = R.minY - f.coverTop - r;
        y1 = R.maxY + f.coverBottom;
        topY = R.minY - f.coverTop - r;
        bottomY = R.maxY + f.coverBottom;
        leftX = R.minX - f.coverLeft - r;
        rightX = R.maxX + f.coverRight;
    } else {
        if (bundle) {
            x0 = R.minX + f.coverLeft + 2.0f * rho;
            x1 = R.maxX - f.coverRight - 2.0f * rho;
            y0 = R.minY + f.coverTop + 2.0f * rho;
            y1 = R.maxY - f.coverBottom - 2.0f * rho;
        } else {
            x0 = R.minX + f.coverLeft;
            x1 = R.maxX - f.coverRight - r;
            y0 = R.minY + f.coverTop;
            y1 = R.maxY - f.coverBottom - r;
        }
        topY = R.minY + f.coverTop + u;
        bottomY = R.maxY - f.coverBottom - r - u;
        leftX = R.minX + f.coverLeft + u;
        rightX = R.maxX - f.coverRight - r - u;
    }
    // Corner flags: 1 leaves the corner without a bar.
    int TLf, TRf, BLf, BRf;
    if (f.noCornerBars != 0) {
        TLf = TRf = BLf = BRf = 1;
    } else {
        TLf = (f.top == 0 || f.left == 0) ? 1 : 0;
        TRf = (f.top == 0 || f.right == 0) ? 1 : 0;
        BLf = (f.bottom == 0 || f.left == 0) ? 1 : 0;
        BRf = (f.bottom == 0 || f.right == 0) ? 1 : 0;
    }
    const int NT = f.top + TLf + TRf, NB = f.bottom + BLf + BRf;
    const int NL = f.left + TLf + BLf, NR = f.right + TRf + BRf;
    auto put = [&](float x, float y, int tag, double angle, float dx, float dy) {
        if (bundle)
            place.AddBundle(x + dx, y + dy, angle, tag);
        else
            place.AddBarAt(x, y, tag);
    };
    // Each corner is placed once, by the side that owns it: the top owns
    // the top-left, the right the top-right, the bottom the bottom-right and
    // the left the bottom-left.
    for (int k = TLf; k <= NT - TRf - 1; ++k) {
        if (k == NT - 1) continue;
        const bool corner = k == 0;
        put(Along(x0, x1 - x0, NT, k), topY, 3, corner ? 3.0 * kPi / 4.0 : 3.0 * kPi / 2.0, corner ? -pp : 0.0f,
            corner ? qq : 0.0f);
    }
    for (int k = BLf; k <= NB - BRf - 1; ++k) {
        if (k == 0) continue;
        const bool corner = k == NB - 1;
        put(Along(x0, x1 - x0, NB, k), bottomY, 1, corner ? 7.0 * kPi / 4.0 : kPi / 2.0, corner ? pp : 0.0f,
            corner ? -qq : 0.0f);
    }
    for (int k = TLf; k <= NL - BLf - 1; ++k) {
        if (k == 0) continue;
        const bool corner = k == NL - 1;
        put(leftX, Along(y0, y1 - y0, NL, k), 0, corner ? 5.0 * kPi / 4.0 : 0.0, corner ? qq : 0.0f,
            corner ? pp : 0.0f);
    }
    for (int k = TRf; k <= NR - BRf - 1; ++k) {
        if (k == NR - 1) continue;
        const bool corner = k == 0;
        put(rightX, Along(y0, y1 - y0, NR, k), 2, corner ? kPi / 4.0 : kPi, corner ? -qq : 0.0f,
            corner ? -pp : 0.0f);
    }
    return true;
}

// ------------------------------------------------------------ trapezium
// A side of the host as it runs with the solid outline, and the line it
// gives moved into the section (out of a void) by a distance.
struct Side {
    CDPoint a, b;
    double Length() const { return std::hypot(b.x - a.x, b.y - a.y); }
    CDPoint Inward(double s) const {
        const double L = Length();
        const double ux = L > 0.0 ? (b.x - a.x) / L : 1.0, uy = L > 0.0 ? (b.y - a.y) / L : 0.0;
        return CDPoint(s * uy, -s * ux);
    }
};

// Where the two sides, each moved in by its distance, meet (the bar centre
// in their corner when the distances are the covers plus half a bar).
bool MeetMovedIn(const Side& A, double dA, const Side& B, double dB, double s, CDPoint* p) {
    const CDPoint nA = A.Inward(s), nB = B.Inward(s);
    const CDPoint a0(A.a.x + nA.x * dA, A.a.y + nA.y * dA), b0(B.a.x + nB.x * dB, B.a.y + nB.y * dB);
    const double ax = A.b.x - A.a.x, ay = A.b.y - A.a.y, bx = B.b.x - B.a.x, by = B.b.y - B.a.y;
    const double den = ax * by - ay * bx;
    if (std::fabs(den) < 1e-12) return false;
    const double t = ((b0.x - a0.x) * by - (b0.y - a0.y) * bx) / den;
    *p = CDPoint(a0.x + ax * t, a0.y + ay * t);
    return true;
}

// Bars along the four sides of a trapezium by a number per side (the
// corner geometry of the sloped sides: each corner bar lies where the two
// sides moved in by their covers plus half a bar meet). The corners are
// shared and owned as on a rectangle; the middle bars of a side are spread
// evenly between its two corner positions. Single bars only: a bundle's
// corner turn on a sloped side is not placed here.
bool PlaceTrapeNumber(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    if (host.GetKind() != kShapeTrapezium) return Fail(error);
    const auto& t = static_cast<const CTrape&>(host);
    const RectNumberFields f = RectNumberOf(p);
    BarPlacer place(p, set);
    if (place.IsBundle() || place.Diameter() <= 0.0f) return Fail(error);
    if (!(f.coverLeft > 0.0f && f.coverRight > 0.0f && f.coverTop > 0.0f && f.coverBottom > 0.0f)) return Fail(error);
    if (f.left < 0 || f.right < 0 || f.top < 0 || f.bottom < 0) return Fail(error);
    const double s = t.IsSolid() ? 1.0 : -1.0;
    const double r = place.Radius();
    auto pt = [](CFPoint q) { return CDPoint(q.x, q.y); };
    const CDPoint TL = pt(t.GetCorner(0)), TR = pt(t.GetCorner(1)), BR = pt(t.GetCorner(2)), BL = pt(t.GetCorner(3));
    // The sides as the solid outline runs: down the left, along the bottom,
    // up the right, back along the top.
    const Side left{TL, BL}, bottom{BL, BR}, right{BR, TR}, top{TR, TL};
    const bool noTop = top.Length() < 0.001, noBottom = bottom.Length() < 0.001;
    CDPoint P0, P1, P2, P3;
    const double cL = f.coverLeft + r, cR = f.coverRight + r, cT = f.coverTop + r, cB = f.coverBottom + r;
    // A side of no length gives its corners where the two sloped sides meet.
    bool ok = noTop ? MeetMovedIn(left, cL, right, cR, s, &P0) : MeetMovedIn(left, cL, top, cT, s, &P0);
    ok = ok && (noBottom ? MeetMovedIn(left, cL, right, cR, s, &P1) : MeetMovedIn(left, cL, bottom, cB, s, &P1));
    ok = ok && (noBottom ? MeetMovedIn(left, cL, right, cR, s, &P2) : MeetMovedIn(bottom, cB, right, cR, s, &P2));
    ok = ok && (noTop ? MeetMovedIn(left, cL, right, cR, s, &P3) : MeetMovedIn(right, cR, top, cT, s, &P3));
    if (!ok) return Fail(error);
    // The covers and bars must fit: the corners keep their order.
    if (P3.x < P0.x - 1e-6 || P2.x < P1.x - 1e-6 || P1.y < P0.y - 1e-6 || P2.y < P3.y - 1e-6) return Fail(error);
    int TLf, TRf, BLf, BRf;
    if (f.noCornerBars != 0) {
        TLf = TRf = BLf = BRf = 1;
    } else {
        TLf = (f.top == 0 || f.left == 0) ? 1 : 0;
        TRf = (f.top == 0 || f.right == 0) ? 1 : 0;
        BLf = (f.bottom == 0 || f.left == 0) ? 1 : 0;
        BRf = (f.bottom == 0 || f.right == 0) ? 1 : 0;
    }
    const int NT = f.top + TLf + TRf, NB = f.bottom + BLf + BRf;
    const int NL = f.left + TLf + BLf, NR = f.right + TRf + BRf;
    auto between = [](const CDPoint& a, const CDPoint& b, int n, int k) {
        const double q = n > 1 ? static_cast<double>(k) / (n - 1) : static_cast<double>(k);
        return CDPoint(a.x + (b.x - a.x) * q, a.y + (b.y - a.y) * q);
    };
    auto put = [&](const CDPoint& c, int tag) { place.AddCentre(static_cast<float>(c.x), static_cast<float>(c.y), tag); };
    // A top of no length places nothing (its two corners are one point).
    if (!noTop)
        for (int k = TLf; k <= NT - TRf - 1; ++k)
            if (k != NT - 1) put(between(P0, P3, NT, k), 3);
    if (!noBottom)
        for (int k = BLf; k <= NB - BRf - 1; ++k)
            if (k != 0) put(between(P1, P2, NB, k), 1);
    for (int k = TLf; k <= NL - BLf - 1; ++k)
        if (k != 0) put(between(P0, P1, NL, k), 0);
    for (int k = TRf; k <= NR - BRf - 1; ++k)
        if (k != NR - 1) put(between(P3, P2, NR, k), 2);
    return true;
}

// ------------------------------------------------------------ circle
// The radius of the ring of bar centres, from the cover to the bars' face.
float RingRadius(const CCircle& host, const BarPlacer& place, float cover) {
    const float R = host.GetRadius();
    const bool solid = host.IsSolid() != 0;
    if (!place.IsBundle()) return solid ? R - (place.Radius() + cover) : R + cover + place.Radius();
    const float s = place.Radius();
    if (!solid) return R + cover + 2.0f * s;
    if (place.Count() == 2) return R - (2.0f * s + cover);
    const float u = R - cover - s;
    const float rho = static_cast<float>(std::sqrt(static_cast<double>(u) * u - static_cast<double>(s) * s));
    return rho - s * static_cast<float>(std::tan(kPi / 6.0));
}

// The bar checks both circle patterns share.
bool CircleBarsFit(const CCircle& host, const BarPlacer& place, float cover) {
    const float R = host.GetRadius();
    const bool solid = host.IsSolid() != 0;
    if (!place.IsBundle()) {
        if (solid && R - place.Diameter() - cover <= 0.0f) return false;
        return cover > 0.0f && place.Diameter() > 0.0f;
    }
    const float s = place.Radius();
    if (solid && place.Count() == 3 && R - 2.0f * (s / static_cast<float>(std::cos(kPi / 6.0)) + s) - cover <= 0.0f)
        return false;
    if (solid && place.Count() == 2 && R - 2.0f * s - cover <= 0.0f) return false;
    return cover > 0.0f && s > 0.0f;
}

// count bars at equal steps clockwise from the top of the ring (or half a
// step on).
void PlaceRing(const CCircle& host, BarPlacer& place, float rho, int count, bool startAtTop) {
    const double step = 2.0 * kPi / count;
    const double offset = startAtTop ? 0.0 : step / 2.0;
    const double cx = host.GetCentreX(), cy = host.GetCentreY();
    for (int i = 0; i < count; ++i) {
        const double theta = i * step + offset;
        const float x = static_cast<float>(cx + rho * std::sin(theta));
        const float y = static_cast<float>(cy - rho * std::cos(theta));
        if (place.IsBundle())
            // The first bar of the bundle faces the circle's centre.
            place.AddBundle(x, y, 3.0 * kPi / 2.0 - theta, -1);
        else
            place.AddCentre(x, y, -1);
    }
}

bool PlaceCircleNumber(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    if (host.GetKind() != kShapeCircle) return Fail(error);
    const auto& c = static_cast<const CCircle&>(host);
    const CircleNumberFields f = CircleNumberOf(p);
    BarPlacer place(p, set);
    if (!CircleBarsFit(c, place, f.cover) || f.count < 1) return Fail(error);
    PlaceRing(c, place, RingRadius(c, place, f.cover), f.count, f.startAtTop != 0);
    return true;
}

bool PlaceCircleSpacing(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    if (host.GetKind() != kShapeCircle) return Fail(error);
    const auto& c = static_cast<const CCircle&>(host);
    const CircleSpacingFields f = CircleSpacingOf(p);
    BarPlacer place(p, set);
    if (!CircleBarsFit(c, place, f.cover) || f.spacing <= 0.0f) return Fail(error);
    const float rho = RingRadius(c, place, f.cover);
    // The spacing is the straight distance between neighbouring centres.
    if (!(rho > 0.0f) || f.spacing > 2.0f * rho) return true;
    const double h = 2.0 * std::asin(f.spacing / (2.0 * rho));
    // The count for a length holds both its ends; on a closed ring the
    // first and the last position are one bar, so the ring takes one less
    // (else the bars would come closer than the spacing asked for).
    const int count = BarCountForLength(2.0 * kPi, h, 0) - 1;
    if (count > 0) PlaceRing(c, place, rho, count, f.startAtTop != 0);
    return true;
}

// ------------------------------------------------------------ quadrant circle
// Bars along the arc (tag 4), side 1 with the centre corner (tag 5) and
// side 2 (tag 6) of a solid quadrant circle. The cover lines lie parallel
// to the straight sides at the side covers plus half a bar; the arc bars lie
// on the circle at the arc cover; A1 and A2 are where the side cover lines
// meet that circle and K where they meet each other.
bool PlaceQuadNumber(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    if (host.GetKind() != kShapeQuadCircle) return Fail(error);
    const auto& q = static_cast<const CQuadCircle&>(host);
    const QuadNumberFields f = QuadNumberOf(p);
    BarPlacer place(p, set);
    // The bundle form and the void form of this pattern are not placed here.
    if (place.IsBundle() || q.IsSolid() == 0) return Fail(error);
    const float R = q.GetRadius();
    const float d = place.Diameter();
    if (f.coverSide1 < 0.0f || f.coverSide2 < 0.0f || f.coverArc < 0.0f || d <= 0.0f) return Fail(error);
    if (f.side1 < 0 || f.side2 < 0 || f.arc < 0) return Fail(error);
    if (R < f.coverSide1 + f.coverArc + 2.0f * d || R < f.coverSide2 + f.coverArc + 2.0f * d) return Fail(error);
    const double rho = R - f.coverArc - d / 2.0;
    if (static_cast<double>(f.coverSide1) * f.coverSide1 + static_cast<double>(f.coverSide2) * f.coverSide2 >
        rho * rho)
        return Fail(error);
    // The arc lies to the left (sx = -1) or right of the centre corner, and
    // above (sy = -1) or below it.
    const int quadrant = q.GetQuadrant();
    const double sx = (quadrant == 1 || quadrant == 2) ? 1.0 : -1.0;
    const double sy = (quadrant == 2 || quadrant == 3) ? 1.0 : -1.0;
    const double cx = q.GetCentreX(), cy = q.GetCentreY();
    const double u1 = f.coverSide1 + d / 2.0, u2 = f.coverSide2 + d / 2.0;
    if (u1 >= rho || u2 >= rho) return Fail(error);
    const double alpha1 = std::asin(u1 / rho), alpha2 = std::asin(u2 / rho);
    const double phi = kPi / 2.0 - alpha1 - alpha2;
    if (phi < 0.0) return Fail(error);
    // A point at the angle psi from side 1 on the circle of radius rho.
    auto onArc = [&](double psi) {
        return CFPoint(static_cast<float>(cx + sx * rho * std::sin(psi)), static_cast<float>(cy + sy * rho * std::cos(psi)));
    };
    const CFPoint A1 = onArc(alpha1), A2 = onArc(kPi / 2.0 - alpha2);
    const CFPoint K(static_cast<float>(cx + sx * u1), static_cast<float>(cy + sy * u2));
    // Corner sharing.
    bool skipA1, skipA2, skipK;
    int Ta, T1, T2;
    if (f.noCornerBars != 0) {
        skipA1 = skipA2 = skipK = true;
        Ta = f.arc + 2;
        T1 = f.side1 + 2;
        T2 = f.side2 + 2;
    } else {
        skipA1 = f.arc == 0 || f.side1 == 0;
        skipK = f.side1 == 0;
        if (f.side2 == 0) {
            skipK = true;
            skipA2 = true;
        } else {
            skipA2 = f.arc == 0;
        }
        Ta = f.arc + (skipA1 ? 1 : 0) + (skipA2 ? 1 : 0);
        T1 = f.side1 + (skipK ? 1 : 0) + (skipA1 ? 1 : 0);
        T2 = f.side2 + (skipK ? 1 : 0) + (skipA2 ? 1 : 0);
        if (Ta <= 1 && (T1 > 0 || T2 > 0)) Ta = 2;
    }
    const double step = Ta > 1 ? phi / (Ta - 1) : phi;
    // The arc, from A1 to A2.
    for (int k = 0; k < Ta; ++k) {
        if ((k == 0 && skipA1) || (k == Ta - 1 && skipA2)) continue;
        const CFPoint c = onArc(alpha1 + k * step);
        place.AddCentre(c.x, c.y, 4);
    }
    // Side 1 from A1 to K: its inner positions and K.
    for (int k = 1; k < T1; ++k) {
        if (k == T1 - 1 && skipK) continue;
        const float t = static_cast<float>(k) / static_cast<float>(T1 - 1);
        place.AddCentre(A1.x + (K.x - A1.x) * t, A1.y + (K.y - A1.y) * t, 5);
    }
    // Side 2 from A2 to K: its inner positions only.
    for (int k = 1; k < T2 - 1; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(T2 - 1);
        place.AddCentre(A2.x + (K.x - A2.x) * t, A2.y + (K.y - A2.y) * t, 6);
    }
    return true;
}

// ------------------------------------------------------------ one bar
bool PlaceOffsetBar(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    const OffsetBarFields f = OffsetBarOf(p);
    BarPlacer place(p, set);
    if (place.Diameter() <= 0.0f) return Fail(error);
    CFPoint base = host.GetOrigin();
    if (host.GetKind() == kShapeCircle) {
        const auto& c = static_cast<const CCircle&>(host);
        // The offset must keep the bar's centre within a solid circle (or
        // outside a void one).
        const double r = std::hypot(f.x, f.y);
        if (host.IsSolid() ? r > c.GetRadius() : r < c.GetRadius()) return Fail(error);
        base = CFPoint(c.GetCentreX(), c.GetCentreY());
    } else if (host.GetKind() == kShapeQuadCircle) {
        const auto& q = static_cast<const CQuadCircle&>(host);
        base = CFPoint(q.GetCentreX(), q.GetCentreY());
    }
    const float x = base.x + f.x, y = base.y + f.y;
    if (place.IsBundle())
        place.AddBundle(x, y, f.direction, 0);
    else
        place.AddCentre(x, y, 0);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- fields

float FieldF(const ReinPattern& p, size_t index, float fallback) {
    return index < p.parameters.size() ? FromBits(p.parameters[index]) : fallback;
}

int32_t FieldI(const ReinPattern& p, size_t index, int32_t fallback) {
    return index < p.parameters.size() ? static_cast<int32_t>(p.parameters[index]) : fallback;
}

void SetFieldF(ReinPattern& p, size_t index, float value) {
    if (p.parameters.size() <= index) p.parameters.resize(index + 1, 0u);
    p.parameters[index] = Bits(value);
}

void SetFieldI(ReinPattern& p, size_t index, int32_t value) {
    if (p.parameters.size() <= index) p.parameters.resize(index + 1, 0u);
    p.parameters[index] = static_cast<uint32_t>(value);
}

std::vector<uint32_t> Pack(const RectNumberFields& f) {
    return {Bits(f.coverLeft),
            Bits(f.coverRight),
            Bits(f.coverTop),
            Bits(f.coverBottom),
            static_cast<uint32_t>(f.left),
            static_cast<uint32_t>(f.right),
            static_cast<uint32_t>(f.top),
            static_cast<uint32_t>(f.bottom),
            static_cast<uint32_t>(f.noCornerBars)};
}

std::vector<uint32_t> Pack(const CircleNumberFields& f) {
    return {static_cast<uint32_t>(f.count), Bits(f.cover), static_cast<uint32_t>(f.startAtTop)};
}

std::vector<uint32_t> Pack(const CircleSpacingFields& f) {
    return {Bits(f.spacing), Bits(f.cover), static_cast<uint32_t>(f.startAtTop)};
}

std::vector<uint32_t> Pack(const QuadNumberFields& f) {
    return {Bits(f.coverSide1),
            Bits(f.coverSide2),
            Bits(f.coverArc),
            static_cast<uint32_t>(f.side1),
            static_cast<uint32_t>(f.side2),
            static_cast<uint32_t>(f.arc),
            static_cast<uint32_t>(f.noCornerBars)};
}

std::vector<uint32_t> Pack(const OffsetBarFields& f) { return {Bits(f.x), Bits(f.y), Bits(f.direction)}; }

RectNumberFields RectNumberOf(const ReinPattern& p) {
    RectNumberFields f;
    f.coverLeft = FieldF(p, 0);
    f.coverRight = FieldF(p, 1);
    f.coverTop = FieldF(p, 2);
    f.coverBottom = FieldF(p, 3);
    f.left = FieldI(p, 4);
    f.right = FieldI(p, 5);
    f.top = FieldI(p, 6);
    f.bottom = FieldI(p, 7);
    f.noCornerBars = FieldI(p, 8);
    return f;
}

CircleNumberFields CircleNumberOf(const ReinPattern& p) {
    CircleNumberFields f;
    f.count = FieldI(p, 0);
    f.cover = FieldF(p, 1);
    // Files before the start flag place the first bar at the top.
    f.startAtTop = FieldI(p, 2, 1);
    return f;
}

CircleSpacingFields CircleSpacingOf(const ReinPattern& p) {
    CircleSpacingFields f;
    f.spacing = FieldF(p, 0);
    f.cover = FieldF(p, 1);
    f.startAtTop = FieldI(p, 2, 1);
    return f;
}

QuadNumberFields QuadNumberOf(const ReinPattern& p) {
    QuadNumberFields f;
    f.coverSide1 = FieldF(p, 0);
    f.coverSide2 = FieldF(p, 1);
    f.coverArc = FieldF(p, 2);
    f.side1 = FieldI(p, 3);
    f.side2 = FieldI(p, 4);
    f.arc = FieldI(p, 5);
    f.noCornerBars = FieldI(p, 6);
    return f;
}

OffsetBarFields OffsetBarOf(const ReinPattern& p) {
    OffsetBarFields f;
    f.x = FieldF(p, 0);
    f.y = FieldF(p, 1);
    f.direction = FieldF(p, 2);
    return f;
}

// ---------------------------------------------------------------- templates

ReinBar MakeBarShape(float diameter) {
    ReinBar bar;
    bar.kind = kShapeCircle;
    bar.shape = std::make_unique<CCircle>(0, diameter * 0.5f);
    bar.fields.bar = 1;
    return bar;
}

int BundleCount(const ReinPattern& p) {
    if (p.GetBarDataKind() != kBarDataBars || p.barData.size() < 4) return 1;
    return std::clamp(p.barData[3] + 1, 1, 3);
}

float TemplateDiameter(const ReinPattern& p) {
    if (!p.barTemplate.shape) return 0.0f;
    CFRect r;
    p.barTemplate.shape->GetBoundingRect(r);
    r.Normalize();
    return std::max(r.maxX - r.minX, r.maxY - r.minY);
}

std::vector<CFPoint> BundleCentres(float x, float y, float r, double angle, int n) {
    std::vector<CFPoint> out;
    if (n <= 1) {
        out.emplace_back(x, y);
        return out;
    }
    double step = 0.0, b = 0.0;
    if (n == 2) {
        step = kPi;
        b = r;
    } else {
        n = 3;
        step = 2.0943951023931953;
        b = r / std::cos(0.5235987755982988);
    }
    for (int i = 0; i < n; ++i) {
        const double a = angle + i * step;
        out.emplace_back(static_cast<float>(x + std::cos(a) * b), static_cast<float>(y - std::sin(a) * b));
    }
    return out;
}

// ---------------------------------------------------------------- counts

int BarCountForLength(double length, double pitch, int mode) {
    if (pitch <= 0.0 || pitch > length) return 0;
    const float q = static_cast<float>(length / pitch);
    const int n = static_cast<int>(q);
    const float f = q - static_cast<float>(n);
    if (mode == 1) return f == 0.0f ? n + 1 : n + 2;
    return f > 0.25f ? n + 2 : n + 1;
}

// ---------------------------------------------------------------- placement

bool CanPlace(int32_t patternId, uint32_t hostKind) {
    switch (patternId) {
    case kPatternRectNumber: return hostKind == kShapeRectangle;
    case kPatternTrapeNumber: return hostKind == kShapeTrapezium;
    case kPatternRectGeneralBar: return hostKind == kShapeRectangle || hostKind == kShapeTrapezium;
    case kPatternCircleNumber:
    case kPatternCircleSpacing:
    case kPatternCircleGeneralBar: return hostKind == kShapeCircle;
    case kPatternQuadNumber:
    case kPatternQuadGeneralBar: return hostKind == kShapeQuadCircle;
    default: return false;
    }
}

bool PlaceBars(const CShape2D& host, CReinforcement& set, std::string* error) {
    set.ClearBars();
    // A set without a pattern places nothing and succeeds.
    if (!set.formula) return true;
    const ReinPattern& p = *set.formula;
    if (!CanPlace(p.id, host.GetKind()) || TemplateDiameter(p) <= 0.0f) return Fail(error);
    bool ok = false;
    switch (p.id) {
    case kPatternRectNumber: ok = PlaceRectNumber(host, p, set, error); break;
    case kPatternTrapeNumber: ok = PlaceTrapeNumber(host, p, set, error); break;
    case kPatternCircleNumber: ok = PlaceCircleNumber(host, p, set, error); break;
    case kPatternCircleSpacing: ok = PlaceCircleSpacing(host, p, set, error); break;
    case kPatternQuadNumber: ok = PlaceQuadNumber(host, p, set, error); break;
    case kPatternRectGeneralBar:
    case kPatternCircleGeneralBar:
    case kPatternQuadGeneralBar: ok = PlaceOffsetBar(host, p, set, error); break;
    default: break;
    }
    // A failed set keeps no bars.
    if (!ok) set.ClearBars();
    return ok;
}

void TranslateBars(CReinforcement& set, float dx, float dy) {
    for (ReinBar& bar : set.bars)
        if (bar.shape) bar.shape->MoveTo(bar.shape->GetOriginX() + dx, bar.shape->GetOriginY() + dy);
}

CFPoint BarCentre(const ReinBar& bar) {
    if (!bar.shape) return CFPoint();
    CFRect r;
    bar.shape->GetBoundingRect(r);
    r.Normalize();
    return r.GetCenter();
}

}  // namespace rein
