// Concrete elements for the section tests, and the section queries as the
// calculations ask them. An element's section at the model's points is set
// directly, as the element step of the build would set it.
#pragma once

#include <gtest/gtest.h>

#include "input/layers_steps/InElementsDataSet.h"
#include "model/FrameModel.h"
#include "tests/model/FrameModelSupport.h"

namespace sectiontest {

// A trapezoidal element: top and bottom depth and its widths left and right
// of its reference line at the top and at the bottom.
struct Trapezoid {
    float top, bottom, topLeft, topRight, bottomLeft, bottomRight;
};

// An element of a group running from one support's location plus a
// distance to another's.
struct Extent {
    short fromSupport = 1;
    float fromDistance = 0.0f;
    short toSupport = 4;
    float toDistance = 0.0f;
};

// Adds element (group, next number) to the data set; the model must be
// rebuilt before its section is set.
inline short AddElement(FrameDataSets& sets, short group, bool isVoid, bool circular, Extent e, short members = 1,
                        float firstOffset = 0.0f, float lastOffset = 0.0f) {
    InElementsDataSet* el = sets.GetElementsDataSet();
    const short i = static_cast<short>(el->GetElementCount(group) + 1);
    el->SetElementCount(group, i);
    if (el->elementRecords.GetExtent(1) <= i) el->elementRecords.Resize(3, i + 2);
    ElementRecord& r = el->elementRecords.At(group, i);
    r.solidVoid = isVoid ? 1 : 0;
    r.flags = (isVoid ? 1 : 0) | (circular ? 4 : 0);
    r.leftReferenceColumn = e.fromSupport;
    r.leftDistance = e.fromDistance;
    r.rightReferenceColumn = e.toSupport;
    r.rightDistance = e.toDistance;
    r.numberInGroup = members;
    r.groupWidthLeft = firstOffset;
    r.groupWidthRight = lastOffset;
    return i;
}

// The element's section at every column-strip point of the model, both
// sides.
inline void SetTrapezoidSection(FrameModel& m, FrameDataSets& sets, short group, short element, Trapezoid t) {
    InElementsDataSet* el = sets.GetElementsDataSet();
    int index = element;
    if (group >= 1) index += el->GetElementCount(0);
    if (group >= 2) index += el->GetElementCount(1);
    ASSERT_LT(index, m.elementSections.GetExtent(1));
    for (int p = 1; p <= m.stripPointCount.Get(1); ++p)
        for (int side = 0; side < 2; ++side) {
            FrameSectionPiece& piece = m.elementSections.At(p, index, side);
            piece.value4 = t.top;
            piece.level = t.bottom;
            piece.topLeft = t.topLeft;
            piece.topRight = t.topRight;
            piece.bottomLeft = t.bottomLeft;
            piece.bottomRight = t.bottomRight;
        }
}

inline void SetCircleSection(FrameModel& m, FrameDataSets& sets, short element, float depth, float diameter,
                             float offset = 0.0f) {
    InElementsDataSet* el = sets.GetElementsDataSet();
    const int index = element + el->GetElementCount(0);
    ASSERT_LT(index, m.elementSections.GetExtent(1));
    for (int p = 1; p <= m.stripPointCount.Get(1); ++p)
        for (int side = 0; side < 2; ++side) {
            FrameSectionPiece& piece = m.elementSections.At(p, index, side);
            piece.value1 = depth;
            piece.value2 = diameter;
            piece.value3 = offset;
        }
}

// What a property query gives.
struct Section {
    int result = 0;
    GrossSectionProps props;
    float top = -1.0f, bottom = -1.0f;
    short point = -1;
};

// Strip 1 or 2, or 0 for the whole width; side 1 after x, 2 before.
inline Section Properties(FrameModel& m, float x, short strip, int side, short dropSpan = -1, int alignLeft = 0) {
    Section s;
    if (strip == 0)
        s.result = m.GetFullSectionProperties(x, side, &s.point, &s.bottom, &s.top, 1, alignLeft, &s.props, dropSpan);
    else
        s.result = m.GetStripSectionProperties(x, &strip, side, &s.point, &s.bottom, &s.top, 1, alignLeft, &s.props,
                                               dropSpan, 0);
    return s;
}

}  // namespace sectiontest
