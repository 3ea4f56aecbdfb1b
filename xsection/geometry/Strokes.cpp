/*
 * Models the strokes of a section outline as directed straight segments and quarter-circle arcs,
 * and keeps sets in which overlapping opposite strokes cancel. A segment caches angle, slope and
 * bounds from its end points, and Classify turns the position of two segments into a numeric code.
 * CDbLineSet::AddLine acts on the codes above 100, which mean collinear lines running against each
 * other. Arcs reach a line set as chords through SplitToLines. BuildLoops then orders the lines
 * into chains and joins separate chains with bridge pairs, so add the strokes before calling it.
 */
#include "xsection/geometry/Strokes.h"

#include <algorithm>
#include <cmath>

#include "xsection/geometry/GeomFunctions.h"

namespace {
constexpr double kStrokePi = 3.141592653589793;
// The value of pi the chords of the strip split are measured with.
constexpr double kStrokeChordPi = 3.141592653587;
// Shared distance tolerance in drawing units. Most tests add it as slack, while StrictlyInQuadrant
// uses it as an inset, so changing it widens the first and narrows the second.
constexpr double kStrokeTol = 0.001;

double StrokeSq(double v) { return v * v; }
}  // namespace

// ------------------------------------------------------------ CDoubleLine

CDoubleLine::CDoubleLine(double x1, double y1, double x2, double y2) { CDoubleLine::SetPoints(x1, y1, x2, y2); }

// Copies the two points and recomputes the cached values through SetPoints instead of copying
// them. The qualified call names this class's own version, as a constructor should.
CDoubleLine::CDoubleLine(const CDoubleLine& o) : CStroke(o), solid(o.solid) {
    CDoubleLine::SetPoints(o.start.x, o.start.y, o.end.x, o.end.y);
}

CDoubleLine& CDoubleLine::operator=(const CDoubleLine& o) {
    if (this != &o) SetPoints(o.start.x, o.start.y, o.end.x, o.end.y);
    return *this;
}

// The caller owns the returned object; CDbLineSet::CopyFrom puts it straight into a smart pointer.
// solid is set by hand because the constructor takes coordinates only.
CDoubleLine* CDoubleLine::Clone() const {
    auto* c = new CDoubleLine(start.x, start.y, end.x, end.y);
    c->solid = solid;
    return c;
}

// The points must be stored before the two updates, which read them. Going through here keeps
// angle, slope, length and bounds in step with the points; Classify and BoxesApart trust those
// cached values.
void CDoubleLine::SetPoints(double x1, double y1, double x2, double y2) {
    start = CDPoint(x1, y1);
    end = CDPoint(x2, y2);
    UpdateDerived();
    UpdateBounds();
}

// Angle is in degrees in [0, 360). The slope is 0 both for horizontal and for vertical lines, so
// test vertical before using it: 1 means running toward +y or zero length, -1 toward -y, 0 not
// vertical.
void CDoubleLine::UpdateDerived() {
    dx = end.x - start.x;
    dy = end.y - start.y;
    length = std::hypot(dx, dy);
    if (length > 0.0 && std::isfinite(length)) {
        // Rounding can push dx / length just past 1, where acos gives NaN, hence the clamp. acos
        // covers 0 to 180 only, so a negative dy mirrors the result: for dx = 0, dy = -1 it gives
        // 90, which becomes 270.
        angle = std::acos(std::clamp(dx / length, -1.0, 1.0)) * 180.0 / kStrokePi;
        if (dy < 0.0) angle = 360.0 - angle;
        if (angle >= 360.0) angle = 0.0;  // a direction a hair below +x
    } else {
        angle = 0.0;
    }
    if (start.x != end.x) {
        vertical = 0;
        slope = dy / dx;
        // A line this steep is handled as vertical even though its x values differ slightly, which
        // keeps huge slopes out of the intersection formulas.
        if (std::fabs(slope) > 1e9 || !std::isfinite(slope)) {
            slope = 0.0;
            vertical = end.y >= start.y ? 1 : -1;
        }
    } else {
        slope = 0.0;
        vertical = end.y >= start.y ? 1 : -1;
    }
}

void CDoubleLine::UpdateBounds() {
    minX = std::min(start.x, end.x);
    maxX = std::max(start.x, end.x);
    minY = std::min(start.y, end.y);
    maxY = std::max(start.y, end.y);
}

bool CDoubleLine::IsEqual(const CDoubleLine& o) const { return start.IsEqual(o.start) && end.IsEqual(o.end); }

// Cheap rejection for Classify: the boxes must miss each other by more than the tolerance on some
// side, so lines that merely touch still go on to the full test.
bool CDoubleLine::BoxesApart(const CDoubleLine& o) const {
    return minX > o.maxX + kStrokeTol || maxX < o.minX - kStrokeTol || minY > o.maxY + kStrokeTol ||
           maxY < o.minY - kStrokeTol;
}

// With segment false this is the distance to the endless line, otherwise to the nearest point of
// the segment. foot, if given, receives the point the distance is measured to. For (0,0)-(10,0)
// and the point (-3,4) the results are 4 and 5.
double CDoubleLine::DistanceTo(double x, double y, bool segment, CDPoint* foot) const {
    // Too short to have a usable direction: the line counts as a point, which also avoids dividing
    // by a zero length below.
    if (length < 1e-6) {
        if (foot) *foot = start;
        return start.DistanceTo(x, y);
    }
    if (foot) *foot = FootOfPerpendicular(x, y);
    const double d = std::fabs((x - start.x) * dy - (y - start.y) * dx) / length;
    if (segment) {
        const double toStart2 = StrokeSq(x - start.x) + StrokeSq(y - start.y);
        const double toEnd2 = StrokeSq(x - end.x) + StrokeSq(y - end.y);
        const double len2 = length * length;
        // By the law of cosines the angle at start is 90 degrees or more, so the perpendicular
        // falls outside and start is nearest. In the example above, 185 >= 100 + 25 holds and the
        // answer is sqrt(25) = 5.
        if (toEnd2 >= len2 + toStart2) {
            if (foot) *foot = start;
            return std::sqrt(toStart2);
        }
        if (toStart2 >= len2 + toEnd2) {
            if (foot) *foot = end;
            return std::sqrt(toEnd2);
        }
    }
    return d;
}

CDPoint CDoubleLine::FootOfPerpendicular(double x, double y) const {
    // Coinciding end points define no perpendicular, so start stands in as the foot.
    if (start.x == end.x && start.y == end.y) return start;
    CDPoint f;
    GeomFootOfPerpendicular(x, y, start.x, start.y, end.x, end.y, &f.x, &f.y);
    return f;
}

// Works on the endless line, so x may lie outside the segment. Returns false and leaves y
// untouched when both ends share one x, since no single answer exists.
bool CDoubleLine::YAtX(double x, double* y) const {
    if (start.x == end.x) return false;
    double v;
    if (start.y == end.y) {
        v = start.y;
    } else {
        // Recomputed from dx and dy because the cached slope is 0 for very steep lines.
        const double m = dy / dx;
        v = end.y - end.x * m + m * x;
    }
    if (y) *y = v;
    return true;
}

// Counterpart of YAtX: fails for a horizontal line and solves the same line equation for x.
bool CDoubleLine::XAtY(double y, double* x) const {
    if (start.y == end.y) return false;
    double v;
    if (start.x == end.x) {
        v = start.x;
    } else {
        const double m = dy / dx;
        v = (y - (end.y - end.x * m)) / m;
    }
    if (x) *x = v;
    return true;
}

// Returns 1 inside the segment, 2 at start, 3 at end, -3 before start, -4 beyond end and -2 off
// the line. Pass checkLine as false only if the point is already known to be on the line; it is
// then judged by its position along the line alone.
int CDoubleLine::Locate(double x, double y, bool checkLine) const {
    // A point that is not a number lies nowhere on the line.
    if (!std::isfinite(x) || !std::isfinite(y)) return -2;
    if (checkLine && DistanceTo(x, y, false) > kStrokeTol) return -2;
    // The ends are tested before the inside, so a point within 0.001 of an end is never reported
    // as 1. On a line shorter than the tolerance, start wins.
    if (start.DistanceTo(x, y) <= kStrokeTol) return 2;
    if (end.DistanceTo(x, y) <= kStrokeTol) return 3;
    // The longer axis decides the order along the line; on the shorter one the differences may be
    // close to zero. Multiplying by dx or dy makes the test independent of the line's direction.
    if (std::fabs(dx) > std::fabs(dy)) {
        if ((start.x - x) * dx > 0.0) return -3;
        if ((end.x - x) * dx < 0.0) return -4;
    } else {
        if ((start.y - y) * dy > 0.0) return -3;
        if ((end.y - y) * dy < 0.0) return -4;
    }
    return 1;
}

// Returns 1 if the lines meet on both segments, 4 if they share one supporting line and 0
// otherwise. The crossing of the endless lines is written to point even when the result is 0
// because it misses a segment, so check the result first. Parallel lines leave point unchanged.
int CDoubleLine::IntersectInfinite(const CDoubleLine& other, CDPoint* point) const {
    const bool thisV = vertical != 0;
    const bool otherV = other.vertical != 0;
    // Parallel lines: two vertical lines whichever way each runs, or two
    // lines of one slope. They lie on one supporting line when the other's
    // start lies on this line.
    if ((thisV && otherV) || (!thisV && !otherV && slope == other.slope)) {
        double off;
        if (thisV)
            off = std::fabs(other.start.x - start.x);
        else if (slope == 0.0)
            off = std::fabs(other.start.y - start.y);
        else
            off = DistanceTo(other.start.x, other.start.y, false);
        // Much tighter than kStrokeTol. Classify has already sent lines that coincide within 0.001
        // to ClassifyOverlap before it calls this.
        return off <= 1e-9 ? 4 : 0;
    }
    double x, y;
    if (thisV) {
        // The ends of a line flagged vertical may differ slightly in x, so the middle is used. The
        // other line's slope is usable here because it is not vertical.
        x = (start.x + end.x) / 2.0;
        y = other.start.y + (x - other.start.x) * other.slope;
    } else if (otherV) {
        x = (other.start.x + other.end.x) / 2.0;
        y = start.y + (x - start.x) * slope;
    } else {
        // Both line equations set equal and solved for x. Slope 1 through (0,0) and slope -1
        // through (0,4) give x = 4 / 2 = 2, then y = 2.
        x = (slope * start.x + (other.start.y - start.y) - other.slope * other.start.x) / (slope - other.slope);
        y = (x - start.x) * slope + start.y;
    }
    // Slopes that are almost equal can make the quotient overflow; that counts as no intersection.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    if (point) *point = CDPoint(x, y);
    const int a = Locate(x, y, true);
    const int b = other.Locate(x, y, true);
    const bool onA = a == 1 || a == 2 || a == 3;
    const bool onB = b == 1 || b == 2 || b == 3;
    return onA && onB ? 1 : 0;
}

// Expects collinear lines, as Classify checks beforehand, and codes where B starts and ends along
// A. With A from 0 to 10, B from 4 to 15 gives 15 with point at 4. The same B run backwards gives
// 115.
int CDoubleLine::ClassifyOverlap(const CDoubleLine& b, CDPoint* point, CDPoint* point2) const {
    // Opposite directions: B is turned round, so the recursion goes one level deep, and 100 is
    // added to the code. The points then refer to the reversed B, so for 107 point is the real B's
    // start.
    if (dx * b.dx + dy * b.dy < 0.0) {
        const CDoubleLine reversed(b.end.x, b.end.y, b.start.x, b.start.y);
        return 100 + ClassifyOverlap(reversed, point, point2);
    }
    const int a = Locate(b.start, false);
    const int e = Locate(b.end, false);
    if (a == -4) return 0;  // B starts beyond A: apart
    if (a == 3) return 22;  // B starts at A's end
    // A combination missing from a row group (only a zero-length B) goes
    // on to the next group: before A's start, then at A's start, then inside.
    int group = a;
    if (group == -3) {
        switch (e) {
            case 1:
                if (point) *point = b.end;
                return 7;
            case 2: return 18;
            case 3: return 8;
            case -4: return 9;
            case -3: return 0;
            default: break;
        }
        group = 2;
    }
    if (group == 2) {
        switch (e) {
            case -4: return 12;
            case 1:
                if (point) *point = b.end;
                return 10;
            case 3: return 11;
            default: break;
        }
    }
    switch (e) {
        case 1:
            if (point) *point = b.start;
            if (point2) *point2 = b.end;
            return 13;
        case 3:
            if (point) *point = b.start;
            return 14;
        case -4:
            if (point) *point = b.start;
            return 15;
        default: break;
    }
    if (point) *point = b.start;
    return 22;
}

// Codes: 0 apart; 1 and 2 proper crossings; 3 to 6 one end of B inside A; 7 to 15 overlaps; 17 and
// 20 A's start or end inside B; 18, 19, 21 and 22 end-to-end contact; 100 and more opposed
// collinear lines. Only some codes write point or point2, so read them only for those.
int CDoubleLine::Classify(const CDoubleLine& b, CDPoint* point, CDPoint* point2, double* relativeAngle) const {
    if (BoxesApart(b)) {
        if (relativeAngle) *relativeAngle = 0.0;
        return 0;
    }
    // Turn from A to B in [0, 360). Adding 360 first avoids a negative value: B at 10 and A at 350
    // give 20.
    double q = b.angle + 360.0 - angle;
    if (q >= 360.0) q -= 360.0;
    const double dBs = DistanceTo(b.start.x, b.start.y, false);
    const double dBe = DistanceTo(b.end.x, b.end.y, false);
    const double dAs = b.DistanceTo(start.x, start.y, false);
    const double dAe = b.DistanceTo(end.x, end.y, false);
    int code = 0;
    // Has to come before the single-end tests, because collinear lines would pass those as well.
    // Either pair of ends suffices, since a short line can lie within tolerance of a long one
    // while the reverse fails. Collinear lines report a relative angle of 0 even when opposed; the
    // 100 in the code carries that.
    if ((dBs <= kStrokeTol && dBe <= kStrokeTol) || (dAs <= kStrokeTol && dAe <= kStrokeTol)) {
        q = 0.0;
        code = ClassifyOverlap(b, point, point2);
    } else if (dBs <= kStrokeTol) {
        switch (Locate(b.start, true)) {
            case 1:
                if (point) *point = b.start;
                // With y upward, q above 180 means B leaves A to its right. For A along +x, a B
                // heading down gives 4 and one heading up gives 6.
                code = q > 180.0 ? 4 : 6;
                break;
            case 2: code = 19; break;
            case 3: code = 22; break;
            default: code = 0; break;
        }
    } else if (dBe <= kStrokeTol) {
        switch (Locate(b.end, true)) {
            case 1:
                if (point) *point = b.end;
                // Here B arrives at A, so the sides swap: a B heading up, with q = 90, comes from
                // A's right and gives 5.
                code = q > 180.0 ? 3 : 5;
                break;
            case 2: code = 18; break;
            case 3: code = 21; break;
            default: code = 0; break;
        }
    } else if (dAs <= kStrokeTol && b.Locate(start, true) == 1) {
        if (point) *point = start;
        code = 17;
    } else if (dAe <= kStrokeTol && b.Locate(end, true) == 1) {
        if (point) *point = end;
        code = 20;
    } else {
        CDPoint p;
        if (IntersectInfinite(b, &p) == 1) {
            if (point) *point = p;
            // A along +x crossed by an upward B has q = 90 and gives 1; a downward B has q = 270
            // and gives 2.
            code = q < 180.0 ? 1 : 2;
        }
    }
    if (relativeAngle) *relativeAngle = q;
    return code;
}

// Extends this line by k when both run the same way and meet end to start. k stays as it is, so
// the caller must remove it, as MergeCollinear does.
bool CDoubleLine::MergeWith(const CDoubleLine& k) {
    if (&k == this || std::fabs(angle - k.angle) >= 1e-5) return false;
    if (start.IsEqual(k.end)) {
        SetPoints(k.start, end);
        return true;
    }
    if (end.IsEqual(k.start)) {
        SetPoints(start, k.end);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ CQuadArc

double CQuadArc::GetLength() const { return radius * kStrokePi * 0.5; }

// Quadrants relative to the centre: 0 is -x -y, 1 is +x -y, 2 is +x +y, 3 is -x +y. With y upward,
// A to B runs clockwise in all four. StrokeArcPointFromA must keep the same convention.
CDPoint CQuadArc::GetEndPoint(bool whichA) const {
    const double r = radius;
    switch (quadrant) {
        case 0: return whichA ? CDPoint(cx, cy - r) : CDPoint(cx - r, cy);
        case 1: return whichA ? CDPoint(cx + r, cy) : CDPoint(cx, cy - r);
        case 2: return whichA ? CDPoint(cx, cy + r) : CDPoint(cx + r, cy);
        case 3: return whichA ? CDPoint(cx - r, cy) : CDPoint(cx, cy + r);
        default: return CDPoint(0.0, 0.0);
    }
}

// The box is the quarter square between the centre and the radius, converted to float, so it can
// differ from the double geometry by float rounding.
CFRect CQuadArc::GetBoundingRect() const {
    const float x = static_cast<float>(cx), y = static_cast<float>(cy), r = static_cast<float>(radius);
    switch (quadrant) {
        case 0: return CFRect(x - r, y - r, x, y);
        case 1: return CFRect(x, y - r, x + r, y);
        case 2: return CFRect(x, y, x + r, y + r);
        case 3: return CFRect(x - r, y, x, y + r);
        default: return CFRect();
    }
}

// The inclusive form compares exactly and accepts points on the axes; the other one wants the
// point more than 0.001 inside.
bool CQuadArc::InQuadrant(double x, double y, bool inclusive) const {
    if (!inclusive) return StrictlyInQuadrant(x, y);
    switch (quadrant) {
        case 0: return !(x > cx || y > cy);
        case 1: return !(x < cx || y > cy);
        case 2: return !(x < cx || y < cy);
        case 3: return !(x > cx || y < cy);
        default: return false;
    }
}

bool CQuadArc::StrictlyInQuadrant(double x, double y) const {
    switch (quadrant) {
        case 0: return x < cx - kStrokeTol && y < cy - kStrokeTol;
        case 1: return x > cx + kStrokeTol && y < cy - kStrokeTol;
        case 2: return x > cx + kStrokeTol && y > cy + kStrokeTol;
        case 3: return x < cx - kStrokeTol && y > cy + kStrokeTol;
        default: return false;
    }
}

namespace {
// The point lies in the arc's quarter with 0.001 of slack across the axes.
bool StrokeInQuarterWithSlack(const CQuadArc& a, double x, double y) {
    switch (a.quadrant) {
        case 0: return x <= a.cx + kStrokeTol && y <= a.cy + kStrokeTol;
        case 1: return x >= a.cx - kStrokeTol && y <= a.cy + kStrokeTol;
        case 2: return x >= a.cx - kStrokeTol && y >= a.cy - kStrokeTol;
        case 3: return x <= a.cx + kStrokeTol && y >= a.cy - kStrokeTol;
        default: return false;
    }
}
}  // namespace

// The slack across the axes keeps the arc's own end points on it when rounding puts them just over
// an axis.
bool CQuadArc::ContainsPoint(double x, double y) const {
    const double d = GeomDistance(x, y, cx, cy);
    return std::fabs(d - radius) <= kStrokeTol && StrokeInQuarterWithSlack(*this, x, y);
}

// A quick filter: true when the arcs bulge toward each other and their centres are no farther
// apart than the two radii. It does not prove contact; concentric arcs of radius 1 and 10 in
// opposite quadrants pass too.
bool CQuadArc::FacesArc(const CQuadArc& o) const {
    if (GeomDistance(cx, cy, o.cx, o.cy) > radius + o.radius + kStrokeTol) return false;
    if (quadrant == 0 && o.quadrant == 2) return o.cx <= cx + kStrokeTol && o.cy <= cy + kStrokeTol;
    if (quadrant == 1 && o.quadrant == 3) return o.cx >= cx - kStrokeTol && o.cy <= cy + kStrokeTol;
    if (quadrant == 2 && o.quadrant == 0) return o.cx >= cx - kStrokeTol && o.cy >= cy - kStrokeTol;
    if (quadrant == 3 && o.quadrant == 1) return o.cx <= cx + kStrokeTol && o.cy >= cy - kStrokeTol;
    return false;
}

// Also true for a segment that stays inside the circle, since only the nearest point's distance
// and quarter are tested.
bool CQuadArc::NearLine(const CDoubleLine& line) const {
    CDPoint foot;
    const double d = line.DistanceTo(cx, cy, true, &foot);
    return d <= radius + kStrokeTol && StrokeInQuarterWithSlack(*this, foot.x, foot.y);
}

// Intersects the full circle, then keeps hits in this quarter and, unless infiniteLine is set,
// between the line's ends. count is 0 on failure, and point1 and point2 are filled in the order
// hits are kept. Without inclusive, a single circle hit is rejected.
bool CQuadArc::IntersectLine(const CDoubleLine& line, bool inclusive, int* count, CDPoint* point1, CDPoint* point2,
                             bool infiniteLine) const {
    if (count) *count = 0;
    double px[2] = {0.0, 0.0}, py[2] = {0.0, 0.0};
    const CDPoint s = line.GetStart(), e = line.GetEnd();
    const int n = GeomCircleLineIntersect(cx, cy, radius, s.x, s.y, e.x, e.y, &px[0], &py[0], &px[1], &py[1],
                                          kStrokeTol);
    if (n == 0 || (!inclusive && n == 1)) return false;
    int found = 0;
    for (int i = 0; i < n; ++i) {
        const double x = px[i], y = py[i];
        // Must precede InQuadrant, whose inclusive form is built from negated comparisons and
        // would accept a NaN.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (!InQuadrant(x, y, inclusive)) continue;
        // Each product is positive strictly between the ends on its axis, and one axis is enough.
        // For a line from x = 0 to 10, a hit at 4 gives (4 - 10) * (0 - 4) = 24 and counts; a hit
        // on an end gives 0 and is dropped.
        if (!infiniteLine && !((x - e.x) * (s.x - x) > kStrokeTol || (s.y - y) * (y - e.y) > kStrokeTol)) continue;
        if (found == 0 && point1) *point1 = CDPoint(x, y);
        if (found == 1 && point2) *point2 = CDPoint(x, y);
        ++found;
    }
    if (count) *count = found;
    return found > 0;
}

// Counts real crossings only: the circles must meet in two points, and one of these must lie
// strictly inside both quarters. Arcs that just share an end point give false.
bool CQuadArc::IntersectArc(const CQuadArc& o) const {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    const int n = GeomCircleCircleIntersect(cx, cy, radius, o.cx, o.cy, o.radius, &x1, &y1, &x2, &y2, kStrokeTol);
    if (n != 2) return false;
    return (StrictlyInQuadrant(x1, y1) && o.StrictlyInQuadrant(x1, y1)) ||
           (StrictlyInQuadrant(x2, y2) && o.StrictlyInQuadrant(x2, y2));
}

namespace {
// The point of the arc at angle t (radians) from end A toward end B.
CDPoint StrokeArcPointFromA(const CQuadArc& a, double t) {
    const double r = a.radius, s = std::sin(t), c = std::cos(t);
    switch (a.quadrant) {
        case 0: return CDPoint(a.cx - r * s, a.cy - r * c);
        case 1: return CDPoint(a.cx + r * c, a.cy - r * s);
        case 2: return CDPoint(a.cx + r * s, a.cy + r * c);
        case 3: return CDPoint(a.cx - r * c, a.cy + r * s);
        default: return CDPoint(0.0, 0.0);
    }
}
}  // namespace

// Adds n chords and returns n - 1, or -1 if n is below 1. Chords go through AddLine, so a chord
// running against a line already in the set cancels with it and the set may grow by fewer than n.
int CQuadArc::SplitToLines(int n, CDbLineSet& set) const {
    if (n < 1) return -1;
    CDPoint prev = GetEndA();
    for (int k = 0; k < n; ++k) {
        // The last chord takes the stored end point, because cos(pi / 2) is not exactly 0 in
        // floating point and the outline should join on exactly.
        const CDPoint next = k + 1 == n ? GetEndPoint(false) : StrokeArcPointFromA(*this, kStrokePi / 2.0 * (k + 1) / n);
        // A solid's chords run from A to B and a void's from B to A. That opposite direction is
        // what lets matching edges cancel in AddLine.
        auto line = solid != 0 ? std::make_unique<CDoubleLine>(prev.x, prev.y, next.x, next.y)
                               : std::make_unique<CDoubleLine>(next.x, next.y, prev.x, prev.y);
        line->SetSolid(solid);
        set.AddLine(std::move(line));
        prev = next;
    }
    return n - 1;
}

// Computes chord k of n, counted from the arc's start, without storing anything. With n = 3 and k
// = 1 the angles are 30 and 60 degrees. If n is below 1, both ends are the start point. Its pi
// differs slightly from that of SplitToLines, so compare the two results with a tolerance.
void CQuadArc::GetChord(int n, int k, double* x1, double* y1, double* x2, double* y2) const {
    const CDPoint s = GetStart();
    double px[2] = {s.x, s.x}, py[2] = {s.y, s.y};
    if (n >= 1) {
        const double theta[2] = {k * kStrokeChordPi / n * 0.5, (k + 1) * kStrokeChordPi / n * 0.5};
        for (int i = 0; i < 2; ++i) {
            if (solid == 0) {
                // A void's arc starts at end B: its chords are measured back
                // along the arc from B toward A.
                const CDPoint p = StrokeArcPointFromA(*this, kStrokeChordPi * 0.5 - theta[i]);
                px[i] = p.x;
                py[i] = p.y;
                continue;
            }
            // Offsets from the start point: u moves toward the centre and v sideways. Radius 10 at
            // 30 degrees gives u = 1.34 and v = 5.
            const double u = radius - radius * std::cos(theta[i]);
            const double v = radius * std::sin(theta[i]);
            switch (quadrant) {
                case 0: px[i] = s.x - v; py[i] = s.y + u; break;
                case 1: px[i] = s.x - u; py[i] = s.y - v; break;
                case 2: px[i] = s.x + v; py[i] = s.y - u; break;
                case 3: px[i] = s.x + u; py[i] = s.y + v; break;
                default: break;
            }
        }
    }
    if (x1) *x1 = px[0];
    if (y1) *y1 = py[0];
    if (x2) *x2 = px[1];
    if (y2) *y2 = py[1];
}

// Same quarter circle within tolerance, but one arc is solid and the other void; AddArc cancels
// such a pair.
bool CQuadArc::IsOpposite(const CQuadArc& o) const {
    return quadrant == o.quadrant && (solid != 0) != (o.solid != 0) && std::fabs(radius - o.radius) <= kStrokeTol &&
           std::fabs(cx - o.cx) <= kStrokeTol && std::fabs(cy - o.cy) <= kStrokeTol;
}

// ------------------------------------------------------------ CDbLineSet

CDbLineSet::CDbLineSet(const CDbLineSet& o) { CopyFrom(o); }

CDbLineSet& CDbLineSet::operator=(const CDbLineSet& o) {
    if (this != &o) CopyFrom(o);
    return *this;
}

// Deep copy: each line is cloned, so the sets share no objects. The self check is essential
// because RemoveAll would empty the source. The selection is not carried over; it ends as -1.
void CDbLineSet::CopyFrom(const CDbLineSet& o) {
    if (this == &o) return;
    RemoveAll();
    lines.reserve(o.lines.size());
    for (const auto& l : o.lines) lines.emplace_back(l->Clone());
}

void CDbLineSet::RemoveAt(int i) {
    if (i < 0 || i >= GetCount()) return;
    lines.erase(lines.begin() + i);
}

void CDbLineSet::RemoveAll() {
    while (!lines.empty()) lines.pop_back();
    selected = -1;
}

// Takes ownership of q and cancels it against opposed collinear lines, so a shared edge disappears
// from both. With R from 0 to 10, adding 4 to -5 leaves R as 4 to 10 and q as 0 to -5. What
// remains of q goes on to the later lines and is appended at the end. Lines running the same way
// are not combined here.
void CDbLineSet::AddLine(std::unique_ptr<CDoubleLine> q) {
    if (!q) return;
    size_t i = 0;
    while (i < lines.size()) {
        CDoubleLine& r = *lines[i];
        const double da = std::fabs(q->GetAngle() - r.GetAngle());
        // Skips pairs that are not opposed before the costly Classify. Angles lie in [0, 360), so
        // opposed lines differ by 180 without any wrap: 350 and 170 do as well.
        if (da < 179.0 || da > 181.0) {
            ++i;
            continue;
        }
        CDPoint p, p2;
        const int c = r.Classify(*q, &p, &p2, nullptr);
        if (c <= 100) {
            ++i;
            continue;
        }
        // Taken as copies because the cases below move or erase both lines, and read again on each
        // pass because q may have been trimmed.
        const CDPoint qs = q->GetStart(), qe = q->GetEnd();
        const CDPoint rs = r.GetStart(), re = r.GetEnd();
        switch (c) {
            case 107:  // Q.end before R.start, Q.start inside R
                q->SetPoints(rs, qe);
                r.SetPoints(p, re);
                ++i;
                break;
            case 108:  // Q.end before R.start, Q.start at R.end
                q->SetPoints(rs, qe);
                // The index stays put after an erase, since the next line has moved into this
                // slot.
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            case 109: {  // Q covers R with room at both ends
                q->SetPoints(rs, qe);
                // Q sticks out at both ends, so it splits in two: with R from 0 to 10, a Q from 15
                // to -5 becomes 0 to -5 and 15 to 10. Both pieces are added afresh, as either may
                // still cancel with other lines. The second piece keeps the derived line type and
                // the solid flag.
                std::unique_ptr<CDoubleLine> n;
                if (dynamic_cast<CXSectionDoubleLine*>(q.get()))
                    n = std::make_unique<CXSectionDoubleLine>(qs.x, qs.y, re.x, re.y);
                else
                    n = std::make_unique<CDoubleLine>(qs.x, qs.y, re.x, re.y);
                n->SetSolid(q->GetSolid());
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                AddLine(std::move(q));
                AddLine(std::move(n));
                return;
            }
            case 110:  // Q.end at R.start, Q.start inside R
                r.SetPoints(qs, re);
                return;
            case 111:  // the same segment
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            case 112:  // Q.end at R.start, Q.start beyond R.end
                q->SetPoints(qs, re);
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            case 113:  // Q strictly inside R
                // R loses its middle: with R from 0 to 10, a Q from 6 to 4 leaves R as 0 to 4, and
                // Q is reused as the far piece, 6 to 10.
                q->SetPoints(qs, re);
                r.SetPoints(rs, qe);
                lines.push_back(std::move(q));
                return;
            case 114:  // Q.end inside R, Q.start at R.end
                r.SetPoints(rs, qe);
                return;
            case 115:  // Q.end inside R, Q.start beyond R.end
                q->SetPoints(qs, re);
                r.SetPoints(rs, qe);
                ++i;
                break;
            default: ++i; break;
        }
    }
    lines.push_back(std::move(q));
}

// Three chords per arc, so each stands for 30 degrees. A null set adds nothing.
void CDbLineSet::AddArcs(const CQArcSet* arcs) {
    if (!arcs) return;
    for (int i = 0; i < arcs->GetCount(); ++i) arcs->GetAt(i)->SplitToLines(3, *this);
}

// Reorders the set so that its lines form one continuous path, with separate loops linked by a
// bridge walked once each way. It relies on chains being closed: a chain rotated to start at
// another line stays continuous only if its end meets its start.
void CDbLineSet::BuildLoops(const CQArcSet* arcs) {
    if (arcs) AddArcs(arcs);
    const int count = GetCount();
    if (count == 0) return;
    // Chaining: each line is followed by the first later line that starts
    // where it ends; a line with no follower ends a chain.
    std::vector<int> chainEnds{-1};
    // The follower is swapped into place e + 1, so a chain is a run of neighbouring indices. With
    // the leading -1 in chainEnds, chain c spans chainEnds[c] + 1 to chainEnds[c + 1].
    for (int e = 0; e < count; ++e) {
        const CDPoint end = lines[static_cast<size_t>(e)]->GetEnd();
        int found = -1;
        for (int i = e + 1; i < count; ++i) {
            if (lines[static_cast<size_t>(i)]->GetStart().IsEqual(end)) {
                found = i;
                break;
            }
        }
        if (found < 0)
            chainEnds.push_back(e);
        else if (found != e + 1)
            std::swap(lines[static_cast<size_t>(e + 1)], lines[static_cast<size_t>(found)]);
    }
    const int chains = static_cast<int>(chainEnds.size()) - 1;
    if (chains < 2) return;
    // Bridges: for each pair of consecutive chains the nearest end/start
    // pair; the later chain is rotated to start at its line.
    std::vector<int> bridgeFrom(static_cast<size_t>(chains - 1), 0);
    for (int c = 0; c + 1 < chains; ++c) {
        const int aFirst = chainEnds[static_cast<size_t>(c)] + 1, aLast = chainEnds[static_cast<size_t>(c) + 1];
        const int bFirst = aLast + 1, bLast = chainEnds[static_cast<size_t>(c) + 2];
        double best = 0.0;
        int bestJ = -1, bestI = -1;
        for (int j = aFirst; j <= aLast; ++j) {
            const CDPoint je = lines[static_cast<size_t>(j)]->GetEnd();
            for (int i = bFirst; i <= bLast; ++i) {
                const double d = je.DistanceTo(lines[static_cast<size_t>(i)]->GetStart());
                if (bestJ < 0 || d < best) {
                    best = d;
                    bestJ = j;
                    bestI = i;
                }
            }
        }
        // Reorders lines inside chain B only, so the chain limits and the bridge indices already
        // recorded in earlier chains stay valid.
        std::rotate(lines.begin() + bFirst, lines.begin() + bestI, lines.begin() + bLast + 1);
        bridgeFrom[static_cast<size_t>(c)] = bestJ;
    }
    // Joining, from the last pair back to the first: the path leaves chain A
    // after line l, goes round B (and whatever is joined to it already),
    // comes back over the same bridge and finishes A.
    for (int c = chains - 2; c >= 0; --c) {
        const int l = bridgeFrom[static_cast<size_t>(c)];
        const int m = chainEnds[static_cast<size_t>(c) + 1];
        const CDPoint lEnd = lines[static_cast<size_t>(l)]->GetEnd();
        const CDPoint bStart = lines[static_cast<size_t>(m) + 1]->GetStart();
        auto back = std::make_unique<CDoubleLine>(bStart.x, bStart.y, lEnd.x, lEnd.y);
        back->SetSolid(lines[static_cast<size_t>(l)]->GetSolid());
        // Put in directly, not through AddLine, where the two bridge lines would cancel each other
        // as opposed copies of one segment.
        lines.push_back(std::move(back));
        // Moves B and the return bridge to just after line l. With A at 0 to 3, B at 4 to 7 and l
        // = 1, the final order is 0, 1, there, 4, 5, 6, 7, back, 2, 3.
        std::rotate(lines.begin() + l + 1, lines.begin() + m + 1, lines.end());
        auto there = std::make_unique<CDoubleLine>(lEnd.x, lEnd.y, bStart.x, bStart.y);
        there->SetSolid(lines[static_cast<size_t>(l)]->GetSolid());
        lines.insert(lines.begin() + l + 1, std::move(there));
    }
}

bool CDbLineSet::MergeCollinear() {
    bool merged = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t k = i + 1; k < lines.size();) {
            if (lines[i]->MergeWith(*lines[k])) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
                merged = true;
                // Line i has grown, so lines rejected before may now touch it. With 0-1, 2-3 and
                // 1-2, the second joins only after the third has been merged.
                k = i + 1;
            } else {
                ++k;
            }
        }
    }
    return merged;
}

// ------------------------------------------------------------ CQArcSet

CQArcSet::CQArcSet(const CQArcSet& o) { CopyFrom(o); }

CQArcSet& CQArcSet::operator=(const CQArcSet& o) {
    if (this != &o) CopyFrom(o);
    return *this;
}

void CQArcSet::CopyFrom(const CQArcSet& o) {
    if (this == &o) return;
    RemoveAll();
    for (const auto& a : o.arcs) arcs.emplace_back(a->Clone());
}

void CQArcSet::RemoveAt(int i) {
    if (i < 0 || i >= GetCount()) return;
    arcs.erase(arcs.begin() + i);
}

void CQArcSet::RemoveAll() {
    while (!arcs.empty()) arcs.pop_back();
}

// Takes ownership. An opposite arc removes the first match from the set and the new arc is
// destroyed as well, so neither remains.
void CQArcSet::AddArc(std::unique_ptr<CQuadArc> arc) {
    if (!arc) return;
    for (size_t i = 0; i < arcs.size(); ++i) {
        if (arcs[i]->IsOpposite(*arc)) {
            arcs.erase(arcs.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    arcs.push_back(std::move(arc));
}

// ------------------------------------------------------------ CTouchTest

void CTouchTest::Init(int n) {
    candidates.clear();
    reached.clear();
    expanded.clear();
    const size_t cap = n > 0 ? static_cast<size_t>(n) : 0;
    candidates.reserve(cap);
    reached.reserve(cap);
    expanded.reserve(cap);
}

void CTouchTest::AddCandidate(int i) { candidates.push_back(i); }

// Keeps the list free of duplicates and in order of arrival, which sets the order in which
// NextToExpand hands entries out.
void CTouchTest::AddReached(int i) {
    if (std::find(reached.begin(), reached.end(), i) == reached.end()) reached.push_back(i);
}

// Returns the first reached index not handed out yet and marks it, or -1 when none is left. More
// may be added between calls: after 5 is handed out, adding 5 and 7 makes the next call return 7.
int CTouchTest::NextToExpand() {
    for (int r : reached) {
        if (std::find(expanded.begin(), expanded.end(), r) == expanded.end()) {
            expanded.push_back(r);
            return r;
        }
    }
    return -1;
}

// ------------------------------------------------------------ free functions

bool GeomHasNegativeArea(const std::vector<const CStroke*>& strokes) {
    std::vector<CDPoint> pts;
    pts.reserve(strokes.size() + 1);
    // Uses the start points as polygon corners, so an arc counts as its straight chord. The
    // strokes must follow one another for the sign to mean anything.
    for (const CStroke* s : strokes) pts.push_back(s->GetStart());
    if (!strokes.empty()) {
        const CDPoint last = strokes.back()->GetEnd();
        // An open path contributes its final end as a further corner; a closed one already has
        // that point as its first.
        if (last.IsNotEqual(pts.front())) pts.push_back(last);
    }
    return GeomPolygonArea(pts) < 0.0;
}

// Besides crossings and overlaps running the same way, this accepts 4 and 5, where B touches A
// from the right with y upward. Contacts from the left (3 and 6), end contacts (17 to 22) and
// codes above 100 do not count.
bool GeomIsCrossingCode(int code) {
    return code == 1 || code == 2 || code == 4 || code == 5 || (code >= 7 && code <= 15);
}

// Mirror of the test above for the one-sided contacts: 3 and 6, where B lies to the left of A,
// count here, while 4 and 5 do not.
bool GeomIsVoidCrossingCode(int code) { return code == 1 || code == 2 || code == 3 || (code >= 6 && code <= 15); }
