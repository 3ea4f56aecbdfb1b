// Strokes of section outlines: straight lines and quarter circles, and the
// sets that hold them.
//
// Every shape adds the strokes of its outline to a line set and an arc set.
// A solid's outline runs one way round and a void's the other, so where two
// shapes share an edge (two touching solids, or a void lying against the
// inside of a solid) the two strokes run against each other and the sets
// cancel the common part. What remains is the outline of the union of the
// solids, with the enclosed voids as separate loops.
#pragma once

#include <memory>
#include <vector>

#include "xsection/geometry/GeomPrimitives.h"

class CDbLineSet;
class CQArcSet;

class CStroke {
public:
    virtual ~CStroke() = default;
    virtual CDPoint GetStart() const = 0;
    virtual CDPoint GetEnd() const = 0;
    virtual double GetLength() const = 0;
};

// A directed straight segment from start to end.
class CDoubleLine : public CStroke {
public:
    CDoubleLine() = default;
    CDoubleLine(double x1, double y1, double x2, double y2);
    CDoubleLine(const CDoubleLine& o);
    // Copies the ends and recomputes the rest; the solid flag stays.
    CDoubleLine& operator=(const CDoubleLine& o);
    ~CDoubleLine() override = default;

    // A plain line equal to this one (solid flag included).
    CDoubleLine* Clone() const;

    CDPoint GetStart() const override { return start; }
    CDPoint GetEnd() const override { return end; }
    double GetLength() const override { return length; }

    void SetPoints(const CDPoint& s, const CDPoint& e) { SetPoints(s.x, s.y, e.x, e.y); }
    virtual void SetPoints(double x1, double y1, double x2, double y2);
    void Reverse() { SetPoints(end, start); }

    // Degrees from +x toward +y, 0 <= angle < 360.
    double GetAngle() const { return angle; }
    double GetDx() const { return dx; }
    double GetDy() const { return dy; }
    // dy/dx; 0 for a vertical line.
    double GetSlope() const { return slope; }
    // 0 for a line with a slope; +1 vertical downward (end.y >= start.y), -1 upward.
    int GetVertical() const { return vertical; }
    double GetMinX() const { return minX; }
    double GetMaxX() const { return maxX; }
    double GetMinY() const { return minY; }
    double GetMaxY() const { return maxY; }
    int GetSolid() const { return solid; }
    void SetSolid(int s) { solid = s; }

    bool IsEqual(const CDoubleLine& o) const;
    bool IsNotEqual(const CDoubleLine& o) const { return !IsEqual(o); }
    // The bounds of the two lines are more than 0.001 apart in x or y.
    bool BoxesApart(const CDoubleLine& o) const;
    // Distance from (x, y) to the unbounded line, or with segment set to the
    // segment; foot (when given) receives the nearest point.
    double DistanceTo(double x, double y, bool segment, CDPoint* foot = nullptr) const;
    CDPoint FootOfPerpendicular(double x, double y) const;
    bool YAtX(double x, double* y) const;
    bool XAtY(double y, double* x) const;
    // Where a point lies on the line: -2 off the line (with checkLine, more
    // than 0.001 away), 2 at start, 3 at end (within 0.001), -3 before
    // start, -4 beyond end, 1 between the ends.
    int Locate(double x, double y, bool checkLine) const;
    int Locate(const CDPoint& p, bool checkLine) const { return Locate(p.x, p.y, checkLine); }
    // Crossing of the two unbounded lines: 1 when it lies on both segments,
    // 4 for two lines on one supporting line, 0 otherwise.
    int IntersectInfinite(const CDoubleLine& other, CDPoint* point) const;
    // Code of a line B lying on this line A (100 + code when B runs against A).
    int ClassifyOverlap(const CDoubleLine& b, CDPoint* point, CDPoint* point2) const;
    // How line B meets this line A: 0 apart, 1/2 crossing, 3 to 6 one end of
    // B on A, 17/20 an end of A on B, 18 to 22 ends meeting, 7 to 15 and
    // 101 to 122 lying on each other. relativeAngle receives B's direction
    // relative to A's, in [0, 360).
    int Classify(const CDoubleLine& b, CDPoint* point, CDPoint* point2, double* relativeAngle) const;
    bool Crosses(const CDoubleLine& other) const { return Classify(other, nullptr, nullptr, nullptr) != 0; }
    // Joins a line of the same direction that continues this one at either
    // end; false (nothing changed) otherwise.
    bool MergeWith(const CDoubleLine& k);

private:
    void UpdateDerived();
    void UpdateBounds();

    CDPoint start;
    CDPoint end;
    double angle = 0.0;
    int solid = 1;
    double length = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    double slope = 0.0;
    int vertical = 0;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
};

// The outline line of a shape held by a cross-section document.
class CXSectionDoubleLine : public CDoubleLine {
public:
    using CDoubleLine::CDoubleLine;
    ~CXSectionDoubleLine() override = default;
};

// A quarter of a circle. With y growing downward, quadrant 0 is the upper
// left quarter, 1 the upper right, 2 the lower right, 3 the lower left. A
// solid's arc runs from end A to end B (counter-clockwise on the screen), a
// void's from B to A.
class CQuadArc : public CStroke {
public:
    double cx = 0.0;
    double cy = 0.0;
    double radius = 0.0;
    int quadrant = 0;
    int solid = 1;

    CQuadArc() = default;
    CQuadArc(double cx, double cy, double radius, int quadrant, int solid)
        : cx(cx), cy(cy), radius(radius), quadrant(quadrant), solid(solid) {}
    ~CQuadArc() override = default;
    CQuadArc* Clone() const { return new CQuadArc(*this); }

    CDPoint GetStart() const override { return GetEndPoint(solid != 0); }
    CDPoint GetEnd() const override { return GetEndPoint(solid == 0); }
    double GetLength() const override;

    // End A (whichA set) or end B; (0, 0) for a quadrant outside 0..3.
    CDPoint GetEndPoint(bool whichA) const;
    CDPoint GetEndA() const { return GetEndPoint(true); }
    CFRect GetBoundingRect() const;
    // The point lies on the quarter's side of both axes through the centre
    // (on the axes included).
    bool InQuadrant(double x, double y, bool inclusive) const;
    // The same with 0.001 of clearance from both axes.
    bool StrictlyInQuadrant(double x, double y) const;
    // The point lies on the arc (within 0.001).
    bool ContainsPoint(double x, double y) const;
    // The two arcs face each other across a gap of at most 0.001.
    bool FacesArc(const CQuadArc& other) const;
    // The line's segment comes within the radius (+0.001) of the centre, at
    // a foot in the quarter.
    bool NearLine(const CDoubleLine& line) const;
    // Crossings of the arc with the line (count, up to two points). Without
    // inclusive a touching line counts for nothing and the points must lie
    // strictly in the quarter; unless infiniteLine they must lie strictly
    // inside the line's extent.
    bool IntersectLine(const CDoubleLine& line, bool inclusive, int* count, CDPoint* point1, CDPoint* point2,
                       bool infiniteLine) const;
    // The two arcs cross (touching arcs do not).
    bool IntersectArc(const CQuadArc& other) const;
    // Adds n chords of the arc to the line set, each running with the arc.
    int SplitToLines(int n, CDbLineSet& set) const;
    // Chord k of n along the arc from its start.
    void GetChord(int n, int k, double* x1, double* y1, double* x2, double* y2) const;
    // Same quarter of the same circle with the other sense.
    bool IsOpposite(const CQuadArc& other) const;
};

// An owning set of outline lines; AddLine cancels the parts of lines that
// run against each other on one supporting line.
class CDbLineSet {
public:
    CDbLineSet() = default;
    CDbLineSet(const CDbLineSet& o);
    CDbLineSet& operator=(const CDbLineSet& o);
    virtual ~CDbLineSet() = default;

    void CopyFrom(const CDbLineSet& o);
    int GetCount() const { return static_cast<int>(lines.size()); }
    CDoubleLine* GetAt(int i) const { return lines[static_cast<size_t>(i)].get(); }
    void SetSelected(int i) { selected = i; }
    int GetSelected() const { return selected; }
    void RemoveAt(int i);
    void RemoveAll();

    void AddLine(std::unique_ptr<CDoubleLine> line);
    // Every arc enters as three chords.
    void AddArcs(const CQArcSet* arcs);
    // Chains the lines (with the arcs as chords, when given) into one path:
    // each loop in order, the loops joined by bridges there and back.
    void BuildLoops(const CQArcSet* arcs);
    // Joins lines of one direction that continue each other; true when any
    // were joined.
    bool MergeCollinear();

private:
    std::vector<std::unique_ptr<CDoubleLine>> lines;
    int selected = -1;
};

// An owning set of outline arcs; an arc added over its opposite cancels.
class CQArcSet {
public:
    CQArcSet() = default;
    CQArcSet(const CQArcSet& o);
    CQArcSet& operator=(const CQArcSet& o);
    virtual ~CQArcSet() = default;

    void CopyFrom(const CQArcSet& o);
    int GetCount() const { return static_cast<int>(arcs.size()); }
    CQuadArc* GetAt(int i) const { return arcs[static_cast<size_t>(i)].get(); }
    void RemoveAt(int i);
    void RemoveAll();
    void AddArc(std::unique_ptr<CQuadArc> arc);

private:
    std::vector<std::unique_ptr<CQuadArc>> arcs;
};

// Bookkeeping of a breadth-first search over shapes: the candidates, the
// ones reached and the ones expanded.
class CTouchTest {
public:
    virtual ~CTouchTest() = default;
    void Init(int n);
    void AddCandidate(int i);
    void AddReached(int i);
    // The first reached entry not yet expanded (now marked expanded), -1 when none.
    int NextToExpand();
    bool IsComplete() const { return candidates.size() == reached.size(); }

private:
    std::vector<int> candidates;
    std::vector<int> reached;
    std::vector<int> expanded;
};

// The loop made by the strokes' start points runs with negative area (the
// sense of a void's outline).
bool GeomHasNegativeArea(const std::vector<const CStroke*>& strokes);
// Classify codes that mean two sides cut each other (1, 2, 4, 5, 7 to 15).
bool GeomIsCrossingCode(int code);
// Classify codes that the void checks treat as crossing (1, 2, 3, 6 to 15).
bool GeomIsVoidCrossingCode(int code);
