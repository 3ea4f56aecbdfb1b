// The calculation points of a frame: the first output item of a frame
// document, read by every later item of the frame.
//
// pointCount points numbered 1..pointCount along the frame; points[p][0] the
// x of point p in mm, on the axis of the spans' start and end positions, and
// points[p][s] (s 1 column strip, 2 middle strip) the number of the section
// type of strip s at point p. spanPoints[span][k] the span table, its columns
// named in output/SpanPointColumns.h. sectionProperties [strip][type][0
// element count, 1 centroid level, 2 gross area, 3 second moment, 4 2A/u,
// 5 top level, 6 bottom level, 7 spare]; sectionShapes [strip][type][element
// from 1][0 multiplicity, 1 kind, 2 solidity, 3..8 the element's levels,
// widths and x]; sectionLevels [point][strip][0 top, 1 bottom surface level].
// Levels in mm, growing downward.
//
// Stored: pointCount, points, spanPoints, sectionShapes, sectionProperties
// and the calculated flag; everything else is rebuilt by the calculation.
#pragma once

#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

class OutXLocation : public OutputDataItem {
public:
    explicit OutXLocation(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;

    // 1 when x lies strictly inside one of the step zones.
    int IsInStepZone(float x) const;

    // The critical-section, shear-section, support-face and drop-panel
    // distances of span *span for design strip *strip (element [span] of the
    // ten per-span arrays). 0, the right-end and later distances unwritten,
    // when a flexural critical section lies beyond the middle of the span.
    int CalcLocations(short* strip, short* span);

    // The distances of every span for every design strip, the per-span
    // arrays set up first. A span whose flexural critical section lies
    // beyond its middle posts 79100 and leaves the item not calculated;
    // false then.
    bool CalculateCriticalSections();

    // Gives the per-span arrays indices 0..numOfSpans + 1, every value 0,
    // and empties the working lists: the set-up of a calculation run.
    void PrepareSpanArrays(int spanRowCount);

    int pointCount = 0;
    MultiDimArray<float> points{0.0f, 0, 0};              // [point][0 x, s section type]
    MultiDimArray<int> spanPoints{0, 0, 0};               // [span][column]
    MultiDimArray<float> sectionShapes{0.0f, 1, 1, 1, 9};  // [strip][type][row][value]
    MultiDimArray<float> sectionProperties{0.0f, 1, 1, 8};  // [strip][type][k]
    MultiDimArray<float> sectionLevels{0.0f, 1, 1, 2};     // [point][strip][2]
    MultiDimArray<float> stepZones{0.0f, 0, 2};           // [step][0 start x, 1 end x]
    short stepCount = 0;

    MultiDimArray<float> leftFlexureSection{0.0f, 1};
    MultiDimArray<float> rightFlexureSection{0.0f, 1};
    MultiDimArray<float> leftShearSection{0.0f, 1};
    MultiDimArray<float> rightShearSection{0.0f, 1};
    MultiDimArray<float> leftShearFace{0.0f, 1};
    MultiDimArray<float> rightShearFace{0.0f, 1};
    MultiDimArray<float> leftSupportFace{0.0f, 1};
    MultiDimArray<float> rightSupportFace{0.0f, 1};
    MultiDimArray<float> leftDropEdge{0.0f, 1};
    MultiDimArray<float> rightDropEdge{0.0f, 1};

    // Working lists of the span being laid out (counts kept beside them).
    MultiDimArray<float> specialPointX{0.0f, 1};
    MultiDimArray<float> extraPointX{0.0f, 1};
    MultiDimArray<float> spanPointX{0.0f, 1, 1};  // [span][k]
    short extraPointCount = 0;
};
