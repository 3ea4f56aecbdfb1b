#include "xsection/geometry/ReinFrpFormulas.h"

#include <cmath>
#include <concepts>
#include <cstring>
#include <memory>
#include <type_traits>

#include "platform/StringTable.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ShapeLine.h"

namespace rein {

// The strip rules' own helpers (a named namespace: the engine is built in
// unity batches with the bar rules).
namespace strips {

constexpr double kPi = 3.14159265358979323846;

uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}

uint32_t Int(int32_t v) { return static_cast<uint32_t>(v); }

bool Fail(std::string* error) {
    if (error) *error = LoadStr(kStrInvalidSpecification);
    return false;
}

// Appends copies of the strip template, each straight or wrapped as the
// face asks.
class StripPlacer {
public:
    StripPlacer(const CLine& strip, const ReinPattern& p, CReinforcement& set) : strip_(strip), set_(set) {
        fields_ = p.barTemplate.fields;
        fields_.bar = 1;
        fields_.selected = 0;
    }
    float Thickness() const { return strip_.GetThickness(); }
    float Width() const { return strip_.GetLength(); }

    void Straight(double angle, double x, double y, int tag) {
        auto s = std::make_unique<CLine>(strip_);
        s->SetStraight(angle);
        s->MoveTo(static_cast<float>(x), static_cast<float>(y));
        Add(std::move(s), tag);
    }
    void Wrapped(double angle, float cx, float cy, float r, int hostSolid, int tag) {
        auto s = std::make_unique<CLine>(strip_);
        s->WrapOnCircle(angle, cx, cy, r, hostSolid, 1);
        Add(std::move(s), tag);
    }

private:
    void Add(std::unique_ptr<CLine> s, int tag) {
        ReinBar bar;
        bar.kind = kShapeLine;
        bar.fields = fields_;
        bar.fields.placementTag = tag;
        bar.shape = std::move(s);
        set_.AddBar(std::move(bar));
    }

    const CLine& strip_;
    CReinforcement& set_;
    ShapeFileFields fields_;
};

// The strip template of the pattern, or null when it is no strip of some
// thickness and width.
const CLine* StripOf(const ReinPattern& p) {
    const auto* s = dynamic_cast<const CLine*>(p.barTemplate.shape.get());
    if (!s || !(s->GetThickness() > 0.0f) || !(s->GetLength() > 0.0f)) return nullptr;
    return s;
}

// A face of the host as the strips see it: its start and end as the host's
// outline runs (down the left, along the bottom, up the right and back
// along the top for a solid; the other way round for a void), its length,
// its angle (radians from +x toward +y on the screen, 0 to 2 pi) and the
// unit normal out of the concrete.
struct Face {
    CDPoint a, b;
    double length = 0.0, angle = 0.0, nx = 0.0, ny = 0.0;
};

Face FaceOf(CDPoint a, CDPoint b) {
    Face f;
    f.a = a;
    f.b = b;
    const double dx = b.x - a.x, dy = b.y - a.y;
    f.length = std::hypot(dx, dy);
    f.angle = std::atan2(dy, dx);
    if (f.angle < 0.0) f.angle += 2.0 * kPi;
    if (f.length > 0.0) {
        // The outline runs counter-clockwise on the screen round a solid,
        // so the concrete lies to the left of the run and the normal out of
        // it to the right, (-dy, dx) in the y-down axes; a void's run is
        // reversed and the normal points into the void.
        f.nx = -dy / f.length;
        f.ny = dx / f.length;
    }
    return f;
}

// The corners of a rectangle or trapezium: top-left, top-right,
// bottom-right, bottom-left.
bool CornersOf(const CShape2D& host, CDPoint c[4]) {
    if (host.GetKind() == kShapeRectangle) {
        const auto& r = static_cast<const CRecta&>(host);
        const double x0 = r.GetOriginX(), y0 = r.GetOriginY(), w = r.GetWidth(), h = r.GetHeight();
        c[0] = CDPoint(x0, y0);
        c[1] = CDPoint(x0 + w, y0);
        c[2] = CDPoint(x0 + w, y0 + h);
        c[3] = CDPoint(x0, y0 + h);
        return true;
    }
    if (host.GetKind() == kShapeTrapezium) {
        const auto& t = static_cast<const CTrape&>(host);
        for (int i = 0; i < 4; ++i) c[i] = CDPoint(t.GetCorner(i).x, t.GetCorner(i).y);
        return true;
    }
    return false;
}

// The pitch of n strips of width w over a face of the length between its
// end covers: the first strip's near edge at the first cover, the last
// strip's far edge at the second.
double StripStep(double length, double coverA, double coverB, double w, int n) {
    return n > 1 ? (length - coverA - coverB - w) / (n - 1) : 0.0;
}

// The number of strips a face takes at a clear spacing: positions of their
// near edges from the first cover to the far cover less a width, at a pitch
// of the spacing and a width. A face of no spacing takes none; a face too
// short for one strip refuses the pattern.
bool CountAtSpacing(double from, double to, double spacing, double w, int mode, int* n) {
    if (!(spacing > 0.0)) {
        *n = 0;
        return true;
    }
    if (to < from - 1e-6) return false;
    *n = BarCountForRange(from, to, spacing + w, mode);
    return true;
}

// ------------------------------------------------------------ rectangle
struct RectStrips {
    int top, bottom, left, right;
    float cTL, cTR, cBL, cBR, cLT, cLB, cRT, cRB;
};

bool PlaceRectStrips(const CShape2D& host, const RectStrips& n, const CLine& strip, const ReinPattern& p,
                     CReinforcement& set, std::string* error) {
    CDPoint c[4];
    if (!CornersOf(host, c)) return Fail(error);
    const CDPoint TL = c[0], TR = c[1], BR = c[2], BL = c[3];
    const bool solid = host.IsSolid() != 0;
    const Face E0 = solid ? FaceOf(TL, BL) : FaceOf(BL, TL);
    const Face E1 = solid ? FaceOf(BL, BR) : FaceOf(BR, BL);
    const Face E2 = solid ? FaceOf(BR, TR) : FaceOf(TR, BR);
    const Face E3 = solid ? FaceOf(TR, TL) : FaceOf(TL, TR);
    StripPlacer place(strip, p, set);
    const double w = place.Width(), t = place.Thickness();
    if (n.top < 0 || n.bottom < 0 || n.left < 0 || n.right < 0) return Fail(error);
    // Each face holds its strips side by side and its two end covers.
    if (E3.length < n.top * w + n.cTL + n.cTR - 1e-4 || E1.length < n.bottom * w + n.cBL + n.cBR - 1e-4 ||
        E0.length < n.left * w + n.cLT + n.cLB - 1e-4 || E2.length < n.right * w + n.cRT + n.cRB - 1e-4)
        return Fail(error);
    const double stepT = StripStep(E3.length, n.cTL, n.cTR, w, n.top);
    const double stepB = StripStep(E1.length, n.cBL, n.cBR, w, n.bottom);
    const double stepL = StripStep(E0.length, n.cLT, n.cLB, w, n.left);
    const double stepR = StripStep(E2.length, n.cRT, n.cRB, w, n.right);
    // A strip's path runs through the middle of its thickness, half a
    // thickness out of the concrete from the face.
    const double h = 0.5 * t;
    // Top (side 3) and bottom (side 1): straight to the right from the
    // left cover.
    for (int k = 0; k < n.top; ++k)
        place.Straight(0.0, TL.x + n.cTL + k * stepT + E3.nx * h, TL.y + E3.ny * h, 3);
    for (int k = 0; k < n.bottom; ++k)
        place.Straight(0.0, BL.x + n.cBL + k * stepB + E1.nx * h, BL.y + E1.ny * h, 1);
    // Left (side 0): up the face from the bottom cover; right (side 2):
    // down the face from the top cover. The strip angle counts
    // counter-clockwise on the screen, the face's angle the other way.
    const double turn = solid ? kPi : 2.0 * kPi;
    const double sL = solid ? -1.0 : 1.0;
    for (int k = 0; k < n.left; ++k) {
        const double d = sL * (n.cLB + k * stepL);
        place.Straight(turn - E0.angle, BL.x + d * std::cos(E0.angle) + E0.nx * h,
                       BL.y + d * std::sin(E0.angle) + E0.ny * h, 0);
    }
    for (int k = 0; k < n.right; ++k) {
        const double d = sL * (n.cRT + k * stepR);
        place.Straight(turn - E2.angle, TR.x + d * std::cos(E2.angle) + E2.nx * h,
                       TR.y + d * std::sin(E2.angle) + E2.ny * h, 2);
    }
    return true;
}

bool PlaceRectStripNumber(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    const CLine* strip = StripOf(p);
    if (!strip) return Fail(error);
    const RectStripNumberFields f = RectStripNumberOf(p);
    const RectStrips n{f.top,        f.bottom,    f.left,    f.right,      f.topLeft, f.topRight,
                       f.bottomLeft, f.bottomRight, f.leftTop, f.leftBottom, f.rightTop, f.rightBottom};
    return PlaceRectStrips(host, n, *strip, p, set, error);
}

bool PlaceRectStripSpacing(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    const CLine* strip = StripOf(p);
    CDPoint c[4];
    if (!strip || !CornersOf(host, c)) return Fail(error);
    const RectStripSpacingFields f = RectStripSpacingOf(p);
    const double w = strip->GetLength();
    const double leftLength = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    const double rightLength = std::hypot(c[2].x - c[1].x, c[2].y - c[1].y);
    RectStrips n{0, 0, 0, 0, f.topLeft, f.topRight, f.bottomLeft, f.bottomRight,
                 f.leftTop, f.leftBottom, f.rightTop, f.rightBottom};
    const int mode = f.roundingMode;
    if (!CountAtSpacing(c[0].x + f.topLeft, c[1].x - f.topRight - w, f.top, w, mode, &n.top) ||
        !CountAtSpacing(c[3].x + f.bottomLeft, c[2].x - f.bottomRight - w, f.bottom, w, mode, &n.bottom) ||
        !CountAtSpacing(0.0, leftLength - f.leftTop - f.leftBottom - w, f.left, w, mode, &n.left) ||
        !CountAtSpacing(0.0, rightLength - f.rightTop - f.rightBottom - w, f.right, w, mode, &n.right))
        return Fail(error);
    return PlaceRectStrips(host, n, *strip, p, set, error);
}

// ------------------------------------------------------------ quadrant circle
struct QuadStrips {
    int side1, side2, arc;
    float side1Arc, side1Centre, side2Arc, side2Centre, arcAtSide1, arcAtSide2;
};

bool PlaceQuadStrips(const CQuadCircle& q, const QuadStrips& n, const CLine& strip, const ReinPattern& p,
                     CReinforcement& set, std::string* error) {
    StripPlacer place(strip, p, set);
    const double R = q.GetRadius();
    const double Ls = place.Width(), T = place.Thickness();
    if (n.side1 < 0 || n.side2 < 0 || n.arc < 0 || !(R > 0.0)) return Fail(error);
    // Each edge holds its strips and its two end distances (the arc a
    // quarter of the circumference).
    if (n.arc * Ls + n.arcAtSide1 + n.arcAtSide2 > R * kPi / 2.0 + 1e-4 ||
        R < n.side1 * Ls + n.side1Arc + n.side1Centre - 1e-4 || R < n.side2 * Ls + n.side2Arc + n.side2Centre - 1e-4)
        return Fail(error);
    const int quadrant = q.GetQuadrant();
    const bool solid = q.IsSolid() != 0;
    CFRect box;
    q.GetBoundingRect(box);
    box.Normalize();
    const float cx = q.GetCentreX(), cy = q.GetCentreY();
    // The arc: from side 1 (quadrants 0 and 2) or side 2 (1 and 3) counter-
    // clockwise on the screen, its first strip past the end distance.
    double theta0 = 0.0;
    switch (quadrant) {
    case 0: theta0 = kPi / 2.0 + n.arcAtSide1 / R; break;
    case 1: theta0 = n.arcAtSide2 / R; break;
    case 2: theta0 = 3.0 * kPi / 2.0 + n.arcAtSide1 / R; break;
    default: theta0 = kPi + n.arcAtSide2 / R; break;
    }
    const double arcStep = n.arc > 1 ? (kPi / 2.0 - (n.arcAtSide1 + n.arcAtSide2) / R - Ls / R) / (n.arc - 1) : 0.0;
    for (int k = 0; k < n.arc; ++k)
        place.Wrapped(theta0 + k * arcStep, cx, cy, static_cast<float>(R), solid ? 1 : 0, 4);
    // Side 1, the vertical side: straight down from its top end distance,
    // half a thickness out of the concrete.
    const bool arcAbove = quadrant == 0 || quadrant == 1;
    const bool arcLeft = quadrant == 0 || quadrant == 3;
    const double edge1 = arcLeft ? box.maxX : box.minX;
    const double h = (arcLeft ? 1.0 : -1.0) * (solid ? 1.0 : -1.0);
    const double top1 = arcAbove ? n.side1Arc : n.side1Centre;
    const double step1 = n.side1 >= 2 ? (R - n.side1Arc - n.side1Centre - Ls) / (n.side1 - 1) : 0.0;
    for (int k = 0; k < n.side1; ++k) place.Straight(-kPi / 2.0, edge1 + h * T / 2.0, box.minY + top1 + k * step1, 5);
    // Side 2, the horizontal side: straight to the right from its left end
    // distance.
    const double edge2 = arcAbove ? box.maxY : box.minY;
    const double v = (arcAbove ? 1.0 : -1.0) * (solid ? 1.0 : -1.0);
    const double left2 = arcLeft ? n.side2Arc : n.side2Centre;
    const double step2 = n.side2 >= 2 ? (R - n.side2Arc - n.side2Centre - Ls) / (n.side2 - 1) : 0.0;
    for (int k = 0; k < n.side2; ++k) place.Straight(0.0, box.minX + left2 + k * step2, edge2 + v * T / 2.0, 6);
    return true;
}

bool PlaceQuadStripNumber(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    const CLine* strip = StripOf(p);
    if (!strip || host.GetKind() != kShapeQuadCircle) return Fail(error);
    const QuadStripNumberFields f = QuadStripNumberOf(p);
    const QuadStrips n{f.side1,       f.side2,    f.arc,         f.side1Arc,  f.side1Centre,
                       f.side2Arc,    f.side2Centre, f.arcAtSide1, f.arcAtSide2};
    return PlaceQuadStrips(static_cast<const CQuadCircle&>(host), n, *strip, p, set, error);
}

bool PlaceQuadStripSpacing(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    const CLine* strip = StripOf(p);
    if (!strip || host.GetKind() != kShapeQuadCircle) return Fail(error);
    const auto& q = static_cast<const CQuadCircle&>(host);
    const QuadStripSpacingFields f = QuadStripSpacingOf(p);
    const double R = q.GetRadius(), Ls = strip->GetLength();
    if (!(R > 0.0)) return Fail(error);
    const double phi = kPi / 2.0 - (f.arcAtSide1 + f.arcAtSide2) / R - Ls / R;
    if (phi < 0.0 || R < Ls + f.side1Arc + f.side1Centre || R < Ls + f.side2Arc + f.side2Centre) return Fail(error);
    QuadStrips n{0, 0, 0, f.side1Arc, f.side1Centre, f.side2Arc, f.side2Centre, f.arcAtSide1, f.arcAtSide2};
    // The arc's count from the free angle at the angle of one pitch; the
    // sides' from their free lengths, as on a rectangle's faces.
    n.arc = f.arc > 0.0f ? BarCountForLength(phi, (f.arc + Ls) / R, f.roundingMode) : 0;
    const int quadrant = q.GetQuadrant();
    const bool arcAbove = quadrant == 0 || quadrant == 1, arcLeft = quadrant == 0 || quadrant == 3;
    const double top1 = arcAbove ? f.side1Arc : f.side1Centre, bottom1 = arcAbove ? f.side1Centre : f.side1Arc;
    const double left2 = arcLeft ? f.side2Arc : f.side2Centre, right2 = arcLeft ? f.side2Centre : f.side2Arc;
    if (!CountAtSpacing(top1, R - bottom1 - Ls, f.side1, Ls, f.roundingMode, &n.side1) ||
        !CountAtSpacing(left2, R - right2 - Ls, f.side2, Ls, f.roundingMode, &n.side2))
        return Fail(error);
    return PlaceQuadStrips(q, n, *strip, p, set, error);
}

// ------------------------------------------------------------ circle
// Strips bonded round a circle, each bent onto the circle's face (outside a
// solid, inside a void) and beginning at its angle, clockwise on the screen
// from the top of the circle, the way the ring of strips runs. By a number:
// count strips at equal steps, none for a count of 0, refused when they do
// not fit side by side round the circumference. By a clear spacing along
// the face: the pitch an arc of the strip's width and the gap; refused when
// one strip and one gap exceed the circumference, or for a negative gap
// (the strips would lie on one another).
bool PlaceCircleStripRing(const CShape2D& host, const ReinPattern& p, CReinforcement& set, std::string* error) {
    if (host.GetKind() != kShapeCircle) return Fail(error);
    const CLine* strip = StripOf(p);
    if (!strip) return Fail(error);
    const auto& c = static_cast<const CCircle&>(host);
    const double R = c.GetRadius();
    const double Ls = strip->GetLength();
    if (!(R > 0.0)) return Fail(error);
    const double around = 2.0 * kPi * R;
    int count = 0;
    bool startAtTop = true;
    if (p.id == kPatternCircleNumber) {
        const CircleNumberFields f = CircleNumberOf(p);
        if (f.count < 0 || (f.count > 0 && Ls > around / f.count)) return Fail(error);
        count = f.count;
        startAtTop = f.startAtTop != 0;
    } else if (p.id == kPatternCircleSpacing) {
        const CircleSpacingFields f = CircleSpacingOf(p);
        if (f.spacing < 0.0f || Ls + f.spacing > around) return Fail(error);
        startAtTop = f.startAtTop != 0;
        // The count for a length holds both its ends; on the closed ring the
        // first and the last are one strip, as for bars round a circle.
        count = BarCountForLength(2.0 * kPi, (Ls + f.spacing) / R, 0) - 1;
        if (count < 1) return true;
    } else {
        return Fail(error);
    }
    if (count == 0) return true;
    StripPlacer place(*strip, p, set);
    const double step = 2.0 * kPi / count;
    const double offset = startAtTop ? 0.0 : step / 2.0;
    const double sweep = Ls / R;
    const float cx = c.GetCentreX(), cy = c.GetCentreY();
    for (int i = 0; i < count; ++i) {
        // A strip's angle counts counter-clockwise from +x at its start as
        // it runs counter-clockwise; one running clockwise from theta starts
        // there at pi/2 - theta - its sweep.
        const double theta = i * step + offset;
        place.Wrapped(kPi / 2.0 - theta - sweep, cx, cy, static_cast<float>(R), host.IsSolid() != 0 ? 1 : 0, -1);
    }
    return true;
}

}  // namespace strips


// ---------------------------------------------------------------- fields

namespace strips {

// The fields of each strip pattern in the order the file keeps them: the
// one list serves both the packing into the record and the reading of it.
template <class F, class V>
    requires std::same_as<std::remove_const_t<F>, RectStripNumberFields>
void EachField(F& f, V&& v) {
    v(f.top), v(f.bottom), v(f.left), v(f.right);
    v(f.topLeft), v(f.topRight), v(f.bottomLeft), v(f.bottomRight);
    v(f.leftTop), v(f.leftBottom), v(f.rightTop), v(f.rightBottom);
}

template <class F, class V>
    requires std::same_as<std::remove_const_t<F>, RectStripSpacingFields>
void EachField(F& f, V&& v) {
    v(f.top), v(f.bottom), v(f.left), v(f.right);
    v(f.topLeft), v(f.topRight), v(f.bottomLeft), v(f.bottomRight);
    v(f.leftTop), v(f.leftBottom), v(f.rightTop), v(f.rightBottom);
    v(f.roundingMode);
}

template <class F, class V>
    requires std::same_as<std::remove_const_t<F>, QuadStripNumberFields>
void EachField(F& f, V&& v) {
    v(f.side1Arc), v(f.side1Centre), v(f.side2Arc), v(f.side2Centre);
    v(f.arcAtSide1), v(f.arcAtSide2);
    v(f.side1), v(f.side2), v(f.arc);
}

template <class F, class V>
    requires std::same_as<std::remove_const_t<F>, QuadStripSpacingFields>
void EachField(F& f, V&& v) {
    v(f.side1Arc), v(f.side2Arc), v(f.side1Centre), v(f.side2Centre);
    v(f.arcAtSide1), v(f.arcAtSide2);
    v(f.side1), v(f.side2), v(f.arc);
    v(f.roundingMode);
}

// Floats as their bits, whole numbers as they are, 4 bytes each.
template <class F>
std::vector<uint32_t> PackFields(const F& f) {
    std::vector<uint32_t> out;
    EachField(f, [&out](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) out.push_back(Bits(value));
        else out.push_back(Int(value));
    });
    return out;
}

// A field the record does not hold reads as 0.
template <class F>
F ReadFields(const ReinPattern& p) {
    F f;
    size_t index = 0;
    EachField(f, [&p, &index](auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) value = FieldF(p, index++);
        else value = FieldI(p, index++);
    });
    return f;
}

}  // namespace strips

std::vector<uint32_t> Pack(const RectStripNumberFields& f) { return strips::PackFields(f); }
std::vector<uint32_t> Pack(const RectStripSpacingFields& f) { return strips::PackFields(f); }
std::vector<uint32_t> Pack(const QuadStripNumberFields& f) { return strips::PackFields(f); }
std::vector<uint32_t> Pack(const QuadStripSpacingFields& f) { return strips::PackFields(f); }

RectStripNumberFields RectStripNumberOf(const ReinPattern& p) { return strips::ReadFields<RectStripNumberFields>(p); }
RectStripSpacingFields RectStripSpacingOf(const ReinPattern& p) {
    return strips::ReadFields<RectStripSpacingFields>(p);
}
QuadStripNumberFields QuadStripNumberOf(const ReinPattern& p) { return strips::ReadFields<QuadStripNumberFields>(p); }
QuadStripSpacingFields QuadStripSpacingOf(const ReinPattern& p) {
    return strips::ReadFields<QuadStripSpacingFields>(p);
}

ReinBar MakeStripShape(float thickness, float width) {
    ReinBar bar;
    bar.kind = kShapeLine;
    bar.shape = std::make_unique<CLine>(0, thickness, width, 0.0, 1);
    bar.fields.bar = 1;
    return bar;
}

bool HasStripTemplate(const ReinPattern& p) { return dynamic_cast<const CLine*>(p.barTemplate.shape.get()) != nullptr; }

bool IsStripPattern(int32_t patternId) {
    return patternId == kPatternRectSideNumber || patternId == kPatternRectSideSpacing ||
           patternId == kPatternQuadSideNumber || patternId == kPatternQuadSideSpacing;
}

bool PlaceStrips(const CShape2D& host, CReinforcement& set, std::string* error) {
    set.ClearBars();
    if (!set.formula) return strips::Fail(error);
    const ReinPattern& p = *set.formula;
    bool ok = false;
    switch (p.id) {
    case kPatternRectSideNumber: ok = strips::PlaceRectStripNumber(host, p, set, error); break;
    case kPatternRectSideSpacing: ok = strips::PlaceRectStripSpacing(host, p, set, error); break;
    case kPatternQuadSideNumber: ok = strips::PlaceQuadStripNumber(host, p, set, error); break;
    case kPatternQuadSideSpacing: ok = strips::PlaceQuadStripSpacing(host, p, set, error); break;
    case kPatternCircleNumber:
    case kPatternCircleSpacing: ok = strips::PlaceCircleStripRing(host, p, set, error); break;
    default: ok = strips::Fail(error); break;
    }
    if (!ok) set.ClearBars();
    return ok;
}

}  // namespace rein
