// The stress charts of the flexural design: for one design strip, the
// concrete and reinforcement stresses of the service load kinds (two
// charts, the maximum and the reversal moment condition) and at transfer
// (one chart) along the frame, with the design code's stress limits as
// horizontal lines and, at every span start and design point, a read-out
// point carrying the section check there (see AddStressReadoutPoint). The
// charts read the design's stored records; nothing is computed but the
// limits of the code.
#pragma once

#include <array>

#include "xsection/geometry/GeomPrimitives.h"

class CChart2D;
class CGlyph;
class OutFramedes;
class PrintViewState;

namespace stresscharts {

// The curve ids of the charts and the slots of the ids-in-use vector that
// the read-out points take: 0 cracked compression (top face compressed),
// 1 reinforcement tension (top face in tension), 2 gross stress top, 3
// gross stress bottom, 4 axial prestress, 5 the steel-stress limit, 6 and
// 7 the tension limits, 8 and 9 the compression limits, 10 cracked
// compression (bottom face compressed), 11 reinforcement tension (bottom
// face in tension).
constexpr std::array<int, 12> kCurveIds = {2, 3, 0, 1, 4, 18, 19, 19, 19, 19, 5, 6};
using IdsInUse = std::array<int, 12>;

// The concrete limits of a service chart (MPa, tension negative); 0 where
// the code has none.
struct ServiceLimits {
    float tension1 = 0, tension2 = 0, compression1 = 0, compression2 = 0;
};
// The coefficient of the depth of a section (h in mm) for the tensile
// stress limit of the British codes: 0.36 x (2400 - h) / 2000, held
// within 0.36 x 0.7 and 0.36 x 1.1.
float DepthCoefficient(float depth);
// The limits of a code (the stored design-code number) for a load kind (0
// short-term, 1 permanent, 2 pre-existing, 3 characteristic, 4
// construction), with f'c (MPa), whether the strip is designed as the
// average of a two-way panel, the lower and upper characteristic tensile
// strengths and the depth coefficient.
ServiceLimits ServiceLimitsOf(int designCode, int loadKind, float fc, bool twoWayAverage, float lowerTensile,
                              float upperTensile, float depthCoefficient);

// The limits at transfer: the tension limit, the second tension limit
// (the British codes' class 1 limit) and the compression limit, from f'ci
// and f'c (MPa).
struct TransferLimits {
    float tension = 0, secondTension = 0, compression = 0;
};
TransferLimits TransferLimitsOf(int designCode, float fci, float fc, float depthCoefficient);

// One read-out point of a stress chart at x: 37 values in a fixed order.
// Entries 1 to 28 are seven segments of the section's stress diagram as
// (stress, depth) pairs: the cracked compression block (two segments),
// the gross stresses from the top face through their zero point to the
// bottom face (four) and the zero-stress line over the depth (one);
// entry 29 the axial stress, 30 the reinforcement stress (negative, on the
// secondary axis), 31 and 32 the two values the chart passes through (the
// crack-control bar spacing and diameter at service), 33 to 36 the
// compression and tension limits and 37 the steel-stress limit. The five
// points are the current ends of the chart's curves (0 cracked
// compression, 1 reinforcement tension, 2 gross top, 3 gross bottom, 4
// axial prestress).
void AddStressReadoutPoint(CChart2D& chart, float x, const CFPoint (&curves)[5], const IdsInUse& ids, float depth,
                           float neutralAxisDepth, float axialStress, float steelStress, float extra1, float extra2,
                           float compression1, float compression2, float tension1, float tension2, float steelLimit);

// The service stress charts of a strip (1 or 2) and load kind, appended to
// the parent with, in the assembled report, the span comments of the load
// kind (or the parent's footer pointing to them).
void BuildServiceChart(OutFramedes& item, CGlyph* parent, PrintViewState* view, int captionId, int strip,
                       int loadKind);
// The transfer stress chart of a strip, likewise.
void BuildTransferChart(OutFramedes& item, CGlyph* parent, PrintViewState* view, int captionId, int strip);

}  // namespace stresscharts
