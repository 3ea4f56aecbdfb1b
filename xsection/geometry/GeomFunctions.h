// Plane geometry functions: distances, feet of perpendiculars, line and
// circle intersections, segment tests, polygon areas, angles and a few
// coordinate transforms. They hold no state.
#pragma once

#include <vector>

#include "xsection/geometry/GeomPrimitives.h"

// ------------------------------------------------------------ distances
double GeomDistance(double x1, double y1, double x2, double y2);
float GeomDistanceF(float x1, float y1, float x2, float y2);
float GeomDistanceInt(DevicePoint a, DevicePoint b);
// Foot (fx, fy) of the perpendicular from P to the unbounded line through
// the two points, and the distance P-F; F is that point when they coincide.
double GeomFootOfPerpendicular(double px, double py, double x1, double y1, double x2, double y2, double* fx,
                               double* fy);
// Distance from P to the line of segment A-B; outside (when given) says
// whether the foot lies beyond the segment. A segment whose ends coincide
// gives the distance to that point and leaves the flag alone.
double GeomSegmentDistance(double px, double py, double ax, double ay, double bx, double by, bool* outside);
// True when the foot lies on the segment and P is within the tolerance; a
// segment of coincident ends is never near.
bool GeomNearSegment(double ax, double ay, double bx, double by, double tolerance, double px, double py);
bool GeomNearSegment(DevicePoint a, DevicePoint b, int tolerance, DevicePoint p);
bool GeomNearSegment(CFPoint a, CFPoint b, float tolerance, CFPoint p);

// ------------------------------------------------------------ lines
// Abscissa at y of the line through the two points: 0 for a horizontal
// line, x1 for a vertical one.
float GeomLineXAtY(float x1, float y1, float x2, float y2, float y);
int GeomLineXAtY(int x1, int y1, int x2, int y2, int y);
// Ordinate at x: 0 for a vertical line.
float GeomLineYAtX(float x1, float y1, float x2, float y2, float x);
int GeomLineYAtX(int x1, int y1, int x2, int y2, int x);
// p in the box of a and b widened by 0.1; with excludeEnds not within 1.5
// of either end.
bool GeomInSegmentBox(CFPoint p, CFPoint a, CFPoint b, bool excludeEnds);
bool GeomInSegmentBox(DevicePoint p, DevicePoint a, DevicePoint b, bool excludeEnds);
// Crossing of the lines a1-a2 and b1-b2 into out. 0 for parallel lines
// (two vertical lines included); otherwise, with which = 0, whether the
// point lies on segment a; with which != 0 and unbounded = 0 whether it
// lies on segment b; else 1.
int GeomIntersectLines(CFPoint a1, CFPoint a2, CFPoint b1, CFPoint b2, CFPoint* out, int which, int unbounded,
                       bool excludeEnds);
// Distance between two horizontal (or two vertical) segments that lie
// against each other; -1 when they are not both horizontal or both
// vertical, or (unless ignoreGap) when there is a gap between them, or
// (unless allowTouch) when they only touch end to end.
float GeomParallelOffset(CFPoint a1, CFPoint a2, CFPoint b1, CFPoint b2, bool* horizontal, bool ignoreGap,
                         bool allowTouch);

// ------------------------------------------------------------ circles
// Number of crossing points (0, 1 or 2) of two circles.
int GeomCircleCircleIntersect(double x1, double y1, double r1, double x2, double y2, double r2, double* p1x,
                              double* p1y, double* p2x, double* p2y, double tolerance);
// Number of crossing points (0, 1 or 2) of a circle and the unbounded line
// through two points.
int GeomCircleLineIntersect(double cx, double cy, double r, double x1, double y1, double x2, double y2, double* p1x,
                            double* p1y, double* p2x, double* p2y, double tolerance);
// The point of a quarter circle (quadrant 1 to 4) at an ordinate or an
// abscissa; false outside the quarter.
bool GeomCircleXAtY(double cx, double cy, double r, int quadrant, double y, double* x);
bool GeomCircleYAtX(double cx, double cy, double r, int quadrant, double x, double* y);
// Circumradius of the regular n-gon (4n-gon) with the area of the circle.
double GeomEqualAreaRadius(int n, double r);
double GeomEqualAreaRadius4(int n, double r);

// ------------------------------------------------------------ areas, angles, transforms
double GeomTriangleArea(double ax, double ay, double bx, double by, double cx, double cy);
// Signed; positive for a loop that runs counter-clockwise on a screen whose
// y grows downward.
double GeomPolygonArea(const std::vector<CDPoint>& points);
double GeomDegToRad(double a);
double GeomRadToDeg(double a);
// (x, y) into the frame with origin A and first axis toward B; false (and
// nothing changed) when A = B. GeomFromLocal is the inverse.
bool GeomToLocal(double ax, double ay, double bx, double by, double* x, double* y);
bool GeomFromLocal(double ax, double ay, double bx, double by, double* x, double* y);
// One step of the search for the farthest position a shape can move to.
double GeomStepToward(double a, double b);
// p.y < q.y, or the same y and p.x < q.x.
bool GeomLessYX(const CFPoint& p, const CFPoint& q);
