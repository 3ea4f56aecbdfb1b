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

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "foundation/MultiDimArray.h"
#include "output/OutputDataItem.h"

class FrameModel;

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

    // ------------------------------------------------ the point layout
    // Lays out the calculation points of every span from the frame's own
    // input: the critical sections, the special points and the points
    // between them, merged into the frame's numbered points and the span
    // table, then the section types of every strip. False, the item left not
    // calculated, after posting a message.
    bool CalculatePoints();
    // One span: its distances for every strip, its special points and the
    // subdivision of their gaps, its extra points; then the merge.
    bool LayOutSpan(short span);
    // The positions a span's points must hold exactly, appended to
    // specialPointX after its count entries, sorted and freed of values
    // less than 1.5 mm above another.
    void CollectSpecialPoints(short span, short& count);
    // The interior point of the span at x (within 0.1 mm) into
    // spanPoints[span][slot]; 0 when none.
    void FindSpecialLocationPoint(short span, short slot, float x);
    // The local positions where the applied loads of the span change
    // abruptly, appended to extraPointX.
    void AddLoadPoints(short span);
    // The local positions 1 mm either side of the ends of design zones,
    // user-defined bars, decks and bar staggers, and of the same ends moved
    // one section depth inward, appended to extraPointX.
    void AddReinforcementPoints(short span);
    // The anchorage-zone positions of every tendon and 1 mm either side of
    // the strand terminations, appended to extraPointX; then every value of
    // the list limited to 1 mm inside the span's supports.
    void AddTendonPoints(short span);
    // The zones of the rigid steps, appended to stepZones after the
    // stepCount zones already there; a step long against its depth is
    // warned about (33650) or treated as flexible (33651).
    void BuildStepZones();
    // Evenly spaced points in the gaps between the first *count entries of
    // specialPointX, appended unsorted.
    void SubdivideSpanGaps(short* span, short* count);
    // Takes point index (local x) out of the span; the distances standing
    // exactly at it move to the neighbouring point.
    void RemoveSpanPoint(short span, short index, float x);
    // The special and extra positions of the span become its numbered
    // points, thinned, with the span-table columns of the span.
    void MergeSpanPoints(short span);

    // 1 when the concrete on the other side of x reaches more than 20 %
    // deeper than on side (2 before x, 1 after) in the strip.
    int IsOtherSideDeeper(int strip, int side, float x);

    // The frame model the points are laid out on: the owner document's
    // mode-1 model, in which a drop cap thickens the slab (null when the
    // item has no frame document or the document no model yet).
    FrameModel* OutputModel() const;

    // ------------------------------------------------ section types
    struct SectionTypeValues {
        int integerValue = 0;
        float values[6] = {0, 0, 0, 0, 0, 0};  // centroid, area, second moment, 2A/u, top, bottom
    };
    // The type of the cross-section (rows [row][0..8], rowCount rows) at
    // point *point of strip *strip: a stored type with equal rows, or a new
    // one. Point 1 starts the strip's types again.
    void FindOrAddSectionType(short* point, short* strip, MultiDimArray<short>& typeCount,
                              const SectionTypeValues* values, short* maxRows, const MultiDimArray<float>& rows,
                              short* rowCount);
    // The section types and levels of every point of every strip, from the
    // frame model. False without a model.
    bool BuildSectionTypes();

    int pointCount = 0;
    MultiDimArray<float> points{0.0f, 0, 0};              // [point][0 x, s section type]
    MultiDimArray<int> spanPoints{0, 0, 0};               // [span][column]
    MultiDimArray<float> sectionShapes{0.0f, 1, 1, 1, 9};  // [strip][type][row][value]
    MultiDimArray<float> sectionProperties{0.0f, 1, 1, 8};  // [strip][type][k]
    MultiDimArray<float> sectionLevels{0.0f, 1, 1, 2};     // [point][strip][2]
    MultiDimArray<float> stepZones{0.0f, 0, 2};           // [step][0 start x, 1 end x]
    short stepCount = 0;

    // The critical sections of every span row; without elements (a read gives
    // 0) until PrepareSpanArrays sizes them for a calculation.
    MultiDimArray<float> leftFlexureSection{0.0f, 0};
    MultiDimArray<float> rightFlexureSection{0.0f, 0};
    MultiDimArray<float> leftShearSection{0.0f, 0};
    MultiDimArray<float> rightShearSection{0.0f, 0};
    MultiDimArray<float> leftShearFace{0.0f, 0};
    MultiDimArray<float> rightShearFace{0.0f, 0};
    MultiDimArray<float> leftSupportFace{0.0f, 0};
    MultiDimArray<float> rightSupportFace{0.0f, 0};
    MultiDimArray<float> leftDropEdge{0.0f, 0};
    MultiDimArray<float> rightDropEdge{0.0f, 0};

    // Working lists of the span being laid out (counts kept beside them).
    MultiDimArray<float> specialPointX{0.0f, 1};
    MultiDimArray<float> extraPointX{0.0f, 1};
    MultiDimArray<float> spanPointX{0.0f, 1, 1};  // [span][k]
    short extraPointCount = 0;
    short specialPointCount = 0;

private:
    // The concrete top and bottom levels the reinforcement points have read
    // from the model during the span loop of one layout, by location and
    // side (the model does not change meanwhile); unused outside it.
    std::unordered_map<std::uint64_t, std::pair<float, float>> layoutDepths;
    bool layoutDepthsOn = false;
};
