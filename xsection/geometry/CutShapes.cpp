/*
 * Turns an outline of straight edges into trapezia by sweeping it in horizontal bands. Edges are
 * gathered first; a split then shifts them so the smallest x and y become 0, sorts the distinct
 * corner heights into levels, pairs the lines crossing each band from left to right, and converts
 * each pair into a solid shape. The shift is done once and closes the outline, so the edges have
 * to be in place before the first split. Levels and crossings are compared with a shared tolerance
 * of 1e-4.
 */
#include "xsection/geometry/CutShapes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
constexpr double kCutTol = 1e-4;
constexpr double kCutNoCrossing = -DBL_MAX;
}  // namespace

// An upper edge from x 1 to 3 over a lower edge from 0 to 5 gives offset -1, upperWidth 2 and
// lowerWidth 5.
void CCutTrap::Set(double upperY, double lowerY, double upperLeftX, double upperRightX, double lowerLeftX,
                   double lowerRightX) {
    x = lowerLeftX;
    y = lowerY;
    height = upperY - lowerY;
    offset = lowerLeftX - upperLeftX;
    lowerWidth = lowerRightX - lowerLeftX;
    upperWidth = upperRightX - upperLeftX;
}

std::unique_ptr<CTrape> CCutTrap::ToTrapezium() const {
    if (std::fabs(height) < kCutTol) return nullptr;
    if (std::fabs(lowerWidth) < kCutTol && std::fabs(upperWidth) < kCutTol) return nullptr;
    auto t = std::make_unique<CTrape>(1, static_cast<float>(lowerWidth), static_cast<float>(upperWidth),
                                      static_cast<float>(offset), static_cast<float>(height));
    t->MoveTo(static_cast<float>(x), static_cast<float>(y));
    return t;
}

int CCutShapes::CompareTol(double a, double b) {
    if (a > b + kCutTol) return 1;
    if (b > a + kCutTol) return -1;
    return 0;
}

void CCutShapes::AddLine(double x1, double y1, double x2, double y2) {
    if (translated) return;
    // The first edge seeds the extremes; starting from the default zeros, an outline lying wholly
    // at x 5 to 8 would keep a minimum of 0.
    if (edges.empty()) {
        minimumX = x1;
        minimumY = maximumY = y1;
    }
    minimumX = std::min({minimumX, x1, x2});
    minimumY = std::min({minimumY, y1, y2});
    maximumY = std::max({maximumY, y1, y2});
    edges.emplace_back(x1, y1, x2, y2);
}

void CCutShapes::Translate() {
    for (CDoubleLine& l : edges) {
        const CDPoint s = l.GetStart(), e = l.GetEnd();
        l.SetPoints(s.x - minimumX, s.y - minimumY, e.x - minimumX, e.y - minimumY);
    }
}

void CCutShapes::BuildLevels() {
    levels.clear();
    if (edges.size() < 3) return;
    levels.reserve(edges.size() * 2);
    highestLevel = 0.0;
    // Keeps levels ascending and distinct: heights 0, 2, 1 end as 0, 1, 2, and one within the
    // tolerance of a stored level is dropped.
    auto insert = [this](double y) {
        highestLevel = std::max(highestLevel, y);
        for (size_t i = 0; i < levels.size(); ++i) {
            const int c = CompareTol(levels[i], y);
            if (c == 0) return;
            if (c == 1) {
                levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(i), y);
                return;
            }
        }
        levels.push_back(y);
    };
    for (const CDoubleLine& l : edges) {
        insert(l.GetStart().y);
        insert(l.GetEnd().y);
    }
}

double CCutShapes::CrossingX(double y, int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= static_cast<int>(edges.size())) return kCutNoCrossing;
    const CDoubleLine& l = edges[static_cast<size_t>(lineIndex)];
    const double x1 = l.GetStart().x, y1 = l.GetStart().y, x2 = l.GetEnd().x, y2 = l.GetEnd().y;
    if (CompareTol(y1, y2) == 0) return kCutNoCrossing;
    // At an end the stored x is returned unrounded, so edges sharing a corner agree on it. Between
    // the ends x is interpolated: (0,0)-(4,2) at y 1 gives 2.
    if (CompareTol(y, y1) == 0) return x1;
    if (CompareTol(y, y2) == 0) return x2;
    if (CompareTol(y, y1) * CompareTol(y, y2) <= 0) return x1 + (x2 - x1) * (y - y1) / (y2 - y1);
    return kCutNoCrossing;
}

int CCutShapes::FindNextCrossing(double a, double b, double* pa, double* pb) const {
    int best = -1;
    double bestA = 0.0, bestB = 0.0;
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        const double xa = CrossingX(a, i), xb = CrossingX(b, i);
        if (xa == kCutNoCrossing || xb == kCutNoCrossing) continue;
        if (CompareTol(*pa, xa) > 0 || CompareTol(*pb, xb) > 0) continue;
        // A line matching the last crossing at both levels is that same line or a duplicate. Lines
        // meeting at a corner match at one level only, so they still count.
        if (CompareTol(xa, *pa) == 0 && CompareTol(xb, *pb) == 0) continue;
        if (best < 0 || bestA > xa + kCutTol || bestB > xb + kCutTol) {
            best = i;
            bestA = xa;
            bestB = xb;
        }
    }
    if (best < 0) {
        *pa = *pb = -1.0;
        return -1;
    }
    *pa = bestA;
    *pb = bestB;
    return best;
}

void CCutShapes::MakeBands(bool measureFromBottom) {
    pieces.clear();
    const size_t count = levels.size();
    for (size_t i = 1; i < count; ++i) {
        const double a = levels[i - 1], b = levels[i];
        // After the shift no x is below 0, so -1 lies left of every line and the first search can
        // return the leftmost.
        double pa = -1.0, pb = -1.0;
        // Each search moves strictly to the right, so a band holds at most
        // one piece per pair of lines; the bound only guards odd outlines.
        for (size_t guard = 0; guard <= edges.size(); ++guard) {
            if (FindNextCrossing(a, b, &pa, &pb) < 0) break;
            const double la = pa, lb = pb;
            // Crossings are taken in pairs, left side then right side; a last line without a
            // partner makes no piece.
            if (FindNextCrossing(a, b, &pa, &pb) < 0) break;
            const double ra = pa, rb = pb;
            CCutTrap piece;
            // Level a is the smaller y but becomes the upper edge, because both branches turn the
            // sign of y. With levels 0, 2 and 5, the first band runs from 5 down to 3.
            if (measureFromBottom)
                piece.Set(highestLevel - a, highestLevel - b, la, ra, lb, rb);
            else
                piece.Set(-(a + minimumY), -(b + minimumY), la + minimumX, ra + minimumX, lb + minimumX,
                          rb + minimumX);
            pieces.push_back(piece);
        }
    }
}

void CCutShapes::ToTrapezia(std::vector<CTrape>& out) const {
    out.clear();
    for (const CCutTrap& p : pieces)
        if (auto t = p.ToTrapezium()) out.push_back(*t);
    std::reverse(out.begin(), out.end());
}

void CCutShapes::Split(bool measureFromBottom, std::vector<CTrape>& out) {
    // A repeated split must not shift the edges again, since minimumX and minimumY still hold the
    // original corner.
    if (!translated) {
        Translate();
        translated = true;
    }
    BuildLevels();
    MakeBands(measureFromBottom);
    ToTrapezia(out);
}
