// Cutting a closed outline of straight lines into trapezia with horizontal
// parallel sides, band by band between the heights of its corners.
#pragma once

#include <memory>
#include <vector>

#include "xsection/geometry/Shapes.h"
#include "xsection/geometry/Strokes.h"

// One piece of a band, in a frame where y grows upward.
struct CCutTrap {
    double x = 0.0;            // left end of the lower edge
    double y = 0.0;            // y of the lower edge
    double upperWidth = 0.0;
    double height = 0.0;       // upper y - lower y
    double offset = 0.0;       // lower-left x - upper-left x
    double lowerWidth = 0.0;

    void Set(double upperY, double lowerY, double upperLeftX, double upperRightX, double lowerLeftX,
             double lowerRightX);
    // A solid trapezium whose "top" edge, at its origin, is the piece's
    // lower edge; none when the piece is thinner than 1e-4 or both its
    // widths are below 1e-4.
    std::unique_ptr<CTrape> ToTrapezium() const;
};

class CCutShapes {
public:
    CCutShapes() = default;
    CCutShapes(const CCutShapes&) = delete;
    CCutShapes& operator=(const CCutShapes&) = delete;
    virtual ~CCutShapes() = default;

    // Adds an edge; lines added after a split are not taken.
    void AddLine(double x1, double y1, double x2, double y2);
    // Cuts the outline into trapezia, out being emptied first. Measured from
    // the bottom, y is the height above the outline's lowest point, else the
    // caller's y with its sign turned (so the trapezia come back in a frame
    // where y grows downward when the caller mirrored its y on the way in).
    void Split(bool measureFromBottom, std::vector<CTrape>& out);

    // 1 when a > b + 1e-4, -1 when b > a + 1e-4, else 0.
    static int CompareTol(double a, double b);
    // x where line i crosses the level y; the most negative double when it
    // does not (horizontal lines never do).
    double CrossingX(double y, int lineIndex) const;
    // The next line to the right of (pa, pb) crossing both levels a and b;
    // (pa, pb) become its crossings ((-1, -1) and result -1 when none).
    int FindNextCrossing(double a, double b, double* pa, double* pb) const;

    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    double GetLevel(int i) const { return levels[static_cast<size_t>(i)]; }
    const std::vector<CCutTrap>& GetPieces() const { return pieces; }

private:
    void Translate();
    void BuildLevels();
    void MakeBands(bool measureFromBottom);
    void ToTrapezia(std::vector<CTrape>& out) const;

    // The outline, one line per edge, as given (no cancelling).
    std::vector<CDoubleLine> edges;
    double highestLevel = 0.0;
    std::vector<double> levels;
    double minimumY = 0.0;
    double maximumY = 0.0;
    double minimumX = 0.0;
    std::vector<CCutTrap> pieces;
    bool translated = false;
};
