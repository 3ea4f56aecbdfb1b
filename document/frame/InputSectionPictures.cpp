// The section pictures of the graphics panes: the concrete of the frame
// model at a model point, cut into its design strips by colour, and the
// concrete elements there, built of trapezoids and circles.
//
// Picture coordinates: x across the frame (0 on the frame's line, negative
// to the left), y downwards from the top of the slab, in mm.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"

namespace section_pictures {

constexpr uint32_t kSilver = ShapeRgb(192, 192, 192);
constexpr uint32_t kGray = ShapeRgb(128, 128, 128);
constexpr uint32_t kDarkGray = ShapeRgb(169, 169, 169);
constexpr uint32_t kWhite = ShapeRgb(255, 255, 255);
// Stands for a band side with no limit. It is far beyond frame dimensions in mm, so clipping
// against it leaves a corner where it is, while the products of differences in AddClippedTrapezoid
// stay within float range.
constexpr float kUnbounded = 1.0e9f;
// Tolerance in mm for deciding in BuildElementsSection whether an element that ends or starts
// exactly at a model point belongs to the picture.
constexpr float kNear = 0.01f;

// These ids are stored in a shape as its owner, the data item it belongs to. The beams and layers
// ids also serve as keys to GetItem, so they must match the numbering of the item list.
constexpr int kSpansItem = 1;
constexpr int kBeamsItem = 3;
constexpr int kDropsItem = 4;
constexpr int kLayersItem = 6;
constexpr int kTrapezoidalGrid = 92;
constexpr int kCircularGrid = 93;

// The x of a side through (x0, y0) and (x1, y1) at height y.
float InterpolateEdgeX(float x0, float y0, float x1, float y1, float y) {
    // A level side has no single x at a height, and dividing by y1 - y0 would fail, so the first
    // end is returned. Otherwise a side from (-100, 0) to (-200, 50) gives -150 at y = 25.
    if (y1 == y0) return x0;
    return x0 + (x1 - x0) * (y - y0) / (y1 - y0);
}

// The corners of one part at the side asked for.
struct Corners {
    float top = 0.0f, bottom = 0.0f;
    float topLeft = 0.0f, topRight = 0.0f, bottomLeft = 0.0f, bottomRight = 0.0f;  // x values
};

// The record holds left and right widths as distances outward from the frame's line, so the left
// ones change sign before the shift is added. Widths of 300 left and 200 right with a shift of 50
// give x values of -250 and 250.
Corners CornersOf(const FrameSectionRecord::Group& g, float shift) {
    Corners c;
    c.top = g.topDepth;
    c.bottom = g.bottomDepth;
    c.topLeft = -g.topLeft + shift;
    c.topRight = g.topRight + shift;
    c.bottomLeft = -g.bottomLeft + shift;
    c.bottomRight = g.bottomRight + shift;
    return c;
}

// The strip set-up of the general data: the strip mode (1, 2 or -2) and
// the member type.
struct StripSetup {
    int stripMode = 1;
    int memberType = 0;
};

// Without a list or general data the defaults stand: one strip, member type 0. A stored strip
// count of 0 is also read as 1, so callers may treat every value other than 1 as more than one
// strip.
StripSetup SetupOf(CGridDataItemList* list) {
    StripSetup s;
    auto* general = list ? dynamic_cast<InGeneralDataSet*>(list->GetItem(0, 0)) : nullptr;
    if (general) {
        s.stripMode = general->numOfStrips == 0 ? 1 : general->numOfStrips;
        s.memberType = general->memberType;
    }
    return s;
}

// Target 1: the record's picture; any other: the pane's section.
void AddTo(FrameItemDataSet& set, int target, int record, int pane, Shape2D* shape, int subGrid) {
    // The sub-grid matters for a record's picture only; a section shape is added without it.
    if (target == 1)
        set.AddRecordShape(record, pane, shape, subGrid);
    else
        set.AddSectionShape(pane, shape);
}

}  // namespace section_pictures

// The right-hand x values come before the left-hand ones in the parameters, and all are floats, so
// a swapped pair would compile and give a mirrored shape.
void FrameItemDataSet::AddTrapezoidShape(int record, int target, int owner, int ownerRecord, float topY,
                                         float bottomY, float topRightX, float bottomRightX, float topLeftX,
                                         float bottomLeftX, int pane, uint32_t colour, int subGrid) {
    // A part without height is dropped before a shape is allocated. Only equal heights are
    // refused: a bottom above the top still gives a shape.
    if (bottomY == topY) return;
    auto* shape = new TrapezoidShape(owner, ownerRecord);
    shape->colour = colour;
    shape->topY = topY;
    shape->bottomY = bottomY;
    shape->topLeftX = topLeftX;
    shape->topRightX = topRightX;
    shape->bottomLeftX = bottomLeftX;
    shape->bottomRightX = bottomRightX;
    section_pictures::AddTo(*this, target, record, pane, shape, subGrid);
}

// The depth comes before the x position here. The diameter is not tested, so the caller has to
// leave out empty circles, as BuildElementsSection does.
void FrameItemDataSet::AddCircleShape(int record, int target, int owner, int ownerRecord, float centreY,
                                      float centreX, float diameter, int pane, uint32_t colour, int subGrid) {
    auto* shape = new CircleShape(owner, ownerRecord);
    shape->colour = colour;
    shape->centreX = centreX;
    shape->centreY = centreY;
    shape->diameter = diameter;
    section_pictures::AddTo(*this, target, record, pane, shape, subGrid);
}

// Adds the part of a trapezoid between x = lo and x = hi as one or more trapezoids. For a left
// side running from x = -100 at y = 0 to x = -300 at y = 200 and lo = -200, the side crosses at y
// = 100. The upper slice keeps its sloping side; the lower one gets a vertical side at -200.
void FrameItemDataSet::AddClippedTrapezoid(int subGrid, int record, int target, int owner, int ownerRecord,
                                           float topY, float bottomY, float topRightX, float bottomRightX,
                                           float topLeftX, float bottomLeftX, float lo, float hi, int pane,
                                           uint32_t colour) {
    using section_pictures::InterpolateEdgeX;
    // A trapezoid that merely touches a limit from outside has nothing in the band, hence the
    // inclusive comparisons here and on the other side.
    if (topRightX <= lo && bottomRightX <= lo) return;
    if (topLeftX >= hi && bottomLeftX >= hi) return;
    // The heights where a side crosses a limit cut the part into slices;
    // inside a slice no side crosses a limit, so moving the corners into
    // the band gives exactly the part inside it.
    std::vector<float> cuts{topY, bottomY};
    auto crossing = [&](float xTop, float xBottom, float limit) {
        // The product is negative only when the two ends lie strictly on opposite sides of the
        // limit. That also makes xBottom differ from xTop, so the division cannot be by zero. An
        // end exactly on the limit needs no cut, as the slice already ends there.
        if ((xTop - limit) * (xBottom - limit) < 0.0f) cuts.push_back(topY + (bottomY - topY) * (limit - xTop) / (xBottom - xTop));
    };
    for (float limit : {lo, hi}) {
        crossing(topLeftX, bottomLeftX, limit);
        crossing(topRightX, bottomRightX, limit);
    }
    // The cuts are sorted in the direction from topY to bottomY, so the slices keep the
    // orientation of the whole even when bottomY is the smaller value.
    const bool down = bottomY >= topY;
    std::sort(cuts.begin(), cuts.end(), [down](float a, float b) { return down ? a < b : a > b; });
    auto clamp = [&](float x) { return std::min(std::max(x, lo), hi); };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float y1 = cuts[i], y2 = cuts[i + 1];
        // Two sides crossing at the same height leave equal cuts, and the slice between them is
        // empty.
        if (y1 == y2) continue;
        const float l1 = InterpolateEdgeX(topLeftX, topY, bottomLeftX, bottomY, y1);
        const float l2 = InterpolateEdgeX(topLeftX, topY, bottomLeftX, bottomY, y2);
        const float r1 = InterpolateEdgeX(topRightX, topY, bottomRightX, bottomY, y1);
        const float r2 = InterpolateEdgeX(topRightX, topY, bottomRightX, bottomY, y2);
        // A slice can lie wholly outside the band although the whole trapezoid does not. Clamping
        // would squash it to zero width on the limit, so it is skipped.
        if ((r1 <= lo && r2 <= lo) || (l1 >= hi && l2 >= hi)) continue;
        AddTrapezoidShape(record, target, owner, ownerRecord, y1, y2, clamp(r1), clamp(r2), clamp(l1), clamp(l2),
                          pane, colour, subGrid);
    }
}

// Divides a trapezoid from left to right into bands, each clipped and coloured by itself. With two
// strips, a part from -3000 to 3000, column limits of ±1000 and middle limits of ±2000, the bands
// are dark gray to -2000, silver to -1000, gray to 1000, silver to 2000 and dark gray to 3000.
// With one strip the middle limits are ignored and silver runs to the outer edges. Unbounded
// column limits leave the whole part gray.
void FrameItemDataSet::AddStripColouredTrapezoid(int subGrid, int record, int target, int owner, int ownerRecord,
                                                 float topY, float bottomY, float topRightX, float bottomRightX,
                                                 float topLeftX, float bottomLeftX, float columnLeft,
                                                 float columnRight, float middleLeft, float middleRight, int pane) {
    using namespace section_pictures;
    // Modes 2 and -2 both count as two strips here.
    const bool twoStrips = SetupOf(itemList).stripMode != 1;
    // The outermost x values of the two sloping sides close the outer bands, so these reach the
    // widest corner whether the part widens upwards or downwards.
    const float m = std::min(topLeftX, bottomLeftX);
    const float big = std::max(topRightX, bottomRightX);
    auto band = [&](float lo, float hi, uint32_t colour) {
        // Limits that coincide or are reversed make an empty band, which is how a caller can
        // suppress one.
        if (hi <= lo) return;
        AddClippedTrapezoid(subGrid, record, target, owner, ownerRecord, topY, bottomY, topRightX, bottomRightX,
                            topLeftX, bottomLeftX, lo, hi, pane, colour);
    };
    auto leftReaches = [&](float limit) { return topLeftX < limit || bottomLeftX < limit; };
    auto rightReaches = [&](float limit) { return topRightX > limit || bottomRightX > limit; };
    if (twoStrips && leftReaches(middleLeft)) band(m, middleLeft, kDarkGray);
    if (leftReaches(columnLeft)) band(twoStrips ? middleLeft : m, columnLeft, kSilver);
    if (leftReaches(columnRight) && rightReaches(columnLeft)) band(columnLeft, columnRight, kGray);
    if (rightReaches(columnRight)) band(columnRight, twoStrips ? middleRight : big, kSilver);
    if (twoStrips && rightReaches(middleRight)) band(middleRight, big, kDarkGray);
}

// Finds which data item, and which record of it, produced a generated part at a location. The
// result is the item id, or -1 when no item matches; record is written only when an id is
// returned.
int FrameItemDataSet::GetPartOwnerAtX(float location, int strip, int part, int* record) {
    auto* layers = itemList ? dynamic_cast<InLayersDataSet*>(itemList->GetItem(section_pictures::kLayersItem, 0))
                            : nullptr;
    if (!layers) return -1;
    // The record lookups below take positions measured with the left end offset added, whereas
    // location comes without it.
    const float view = location + GetLeftEndOffset();
    auto entry = [&](int k) { return static_cast<int>(layers->partLayer.Get(k)); };
    // A negative entry means the slot is not in use, so it must not match even when part is
    // negative too.
    auto isPart = [&](int k) { return entry(k) >= 0 && entry(k) == part; };
    // The slab panel and its companion slot share one band.
    if (isPart(InLayersDataSet::kSlabPanel) || (entry(InLayersDataSet::kSlabPanel) >= 0 &&
                                                 entry(InLayersDataSet::kSlabPanel) + 1 == part)) {
        *record = GetSpanIndexAtX(view);
        return section_pictures::kSpansItem;
    }
    if (isPart(InLayersDataSet::kUpturnBeam) || isPart(InLayersDataSet::kDownturnBeam)) {
        // If the beams data is not there, the part still belongs to the beams item, but with
        // record -1.
        auto* beams = dynamic_cast<InBeamsDataSet*>(itemList->GetItem(section_pictures::kBeamsItem, 0));
        *record = beams ? beams->GetRecordAtX(view, -1) : -1;
        return section_pictures::kBeamsItem;
    }
    // The middle-strip drop is matched for strip 2 only; a strip 1 part in that slot falls through
    // to -1 unless another entry claims it.
    if (isPart(InLayersDataSet::kDropUnderSlab) || isPart(InLayersDataSet::kDropUnderBeam) ||
        (strip == 2 && isPart(InLayersDataSet::kMiddleStripDrop))) {
        *record = GetSupportIndexAtX(view);
        return section_pictures::kDropsItem;
    }
    return -1;
}

namespace section_pictures {

// The location a picture of side `side` at global point `point` is read at
// (row coordinates): side 1 the point, side 2 the next point, side 0 the
// fraction between them.
float PictureLocation(FrameModel* model, InSpansDataSet* spans, int point, int side, float fraction,
                      float (*locate)(FrameModel*, InSpansDataSet*, int)) {
    // The last point has no next one, so there all sides give the point itself. Elsewhere, points
    // at 1000 and 1500 with a fraction of 0.25 give 1125.
    const float at = locate(model, spans, point);
    const float next = point < model->GetPointCount() ? locate(model, spans, point + 1) : at;
    if (side == 1) return at;
    if (side == 2) return next;
    return at + (next - at) * fraction;
}

// Side 2 is read at the next point, so the section just before that point is the one still inside
// the interval. The other sides use the section just after the point they start from.
const FrameSectionRecord::Group& SideOf(const FrameSectionRecord& r, int side) {
    return side == 2 ? r.before : r.after;
}

}  // namespace section_pictures

// Adds the concrete parts at a point strip by strip. A strip 1 part goes in whole in silver,
// followed by its piece inside the column band in gray; strip 2 parts contribute only what lies
// outside that band.
void FrameItemDataSet::BuildModelSection(int target, float location, int excludedPart, int point, int side,
                                         int pane, float fraction, int record, int subGrid) {
    using namespace section_pictures;
    FrameModel* model = GetContainerModel();
    InSpansDataSet* spans = GetSpans();
    auto* layers = itemList ? dynamic_cast<InLayersDataSet*>(itemList->GetItem(kLayersItem, 0)) : nullptr;
    // Points count from 1. With data missing or a point out of range nothing is added.
    if (!model || !spans || !layers || point < 1 || point > model->GetPointCount()) return;
    const float x = PictureLocation(model, spans, point, side, fraction, &FrameItemDataSet::PointLocation);
    const StripSetup setup = SetupOf(itemList);
    const int strips = std::abs(setup.stripMode) == 2 ? 2 : 1;

    // The column band: the strip-1 window, the extent of the column strip
    // (in one-strip mode the design strip) at its soffit.
    float columnLeft = -kUnbounded, columnRight = kUnbounded;
    {
        FrameSectionRecord r;
        // FindStripPointIndex receives the address of the location, so it gets a copy and x stays
        // the same for every later lookup.
        float at = x;
        short p = 0, part = 4;
        model->FindStripPointIndex(1, &at, &p);
        model->GetSectionAt(x, 1, &p, &part, &r);
        const FrameSectionRecord::Group& g = SideOf(r, side);
        // A soffit without width gives no usable band, and the limits stay unbounded: strip 1 is
        // then gray throughout and strip 2 adds nothing. Widths of 1200 left and 800 right give a
        // band from -1200 to 800.
        if (g.bottomLeft + g.bottomRight > 0.0f) {
            columnLeft = -g.bottomLeft;
            columnRight = g.bottomRight;
        }
    }
    // Parts outside the generated slots are the user's layers.
    short firstOwn = -1, lastOwn = -1;
    layers->GetGeneratedLayerRange(firstOwn, lastOwn);
    short firstVisible = 0, lastVisible = 0;
    layers->GetVisibleLayerRange(firstVisible, lastVisible);

    int owner = -1, ownerRecord = -1;
    for (int s = 1; s <= strips; ++s) {
        const short first = model->firstLayer.Get(s), last = model->lastLayer.Get(s);
        float at = x;
        short sp = 0;
        model->FindStripPointIndex(static_cast<short>(s), &at, &sp);
        // The test for i >= 0 ends the loop at once when the strip's first layer is negative.
        for (short i = first; i <= last && i >= 0; ++i) {
            // Slot 4 shares the slab panel's band and is drawn with it.
            if (i == 4) continue;
            // The number to exclude counts differently from slot 4 on, where it is one higher than
            // the slot: 2 leaves out slot 2, but 6 leaves out slot 5. The value -1 excludes
            // nothing.
            if (excludedPart != -1 && ((i < 4 && i == excludedPart) || (i >= 4 && i == excludedPart - 1))) continue;
            // When no generated range is set, firstOwn is negative and each part is looked up as a
            // generated one. A user layer's record counts from the first visible layer: slot 9
            // with the first visible at 7 is record 2.
            if (firstOwn >= 0 && (i < firstOwn || i > lastOwn)) {
                owner = kLayersItem;
                ownerRecord = i - firstVisible;
            } else {
                owner = GetPartOwnerAtX(x, s, i, &ownerRecord);
            }
            FrameSectionRecord r;
            // Both values are passed by address, so fresh copies protect the strip's point index
            // and the loop counter.
            short p = sp, part = i;
            model->GetSectionAt(x, static_cast<short>(s), &p, &part, &r);
            const Corners c = CornersOf(SideOf(r, side), 0.0f);
            if (c.bottom - c.top <= 0.0f) continue;
            // A part is dropped only if neither edge has width; a triangle, with one edge of zero
            // width, is kept.
            if (c.topRight - c.topLeft <= 0.0f && c.bottomRight - c.bottomLeft <= 0.0f) continue;
            if (s == 1) {
                AddTrapezoidShape(record, target, owner, ownerRecord, c.top, c.bottom, c.topRight, c.bottomRight,
                                  c.topLeft, c.bottomLeft, pane, kSilver, subGrid);
                int bandOwner = owner, bandRecord = ownerRecord;
                // For this member type the gray piece of slot 3 belongs to the beam at this
                // location, while the silver shape under it keeps the owner found above.
                if (i == 3 && setup.memberType == 1) {
                    auto* beams = dynamic_cast<InBeamsDataSet*>(itemList->GetItem(kBeamsItem, 0));
                    bandOwner = kBeamsItem;
                    bandRecord = beams ? beams->GetRecordAtX(x + GetLeftEndOffset(), -1) : -1;
                }
                AddClippedTrapezoid(subGrid, record, target, bandOwner, bandRecord, c.top, c.bottom, c.topRight,
                                    c.bottomRight, c.topLeft, c.bottomLeft, columnLeft, columnRight, pane, kGray);
            } else {
                // The two middle-strip bands, outside the column band.
                AddClippedTrapezoid(subGrid, record, target, owner, ownerRecord, c.top, c.bottom, c.topRight,
                                    c.bottomRight, c.topLeft, c.bottomLeft, columnRight, kUnbounded, pane,
                                    kDarkGray);
                AddClippedTrapezoid(subGrid, record, target, owner, ownerRecord, c.top, c.bottom, c.topRight,
                                    c.bottomRight, c.topLeft, c.bottomLeft, -kUnbounded, columnLeft, pane,
                                    kDarkGray);
            }
        }
    }
}

// Adds the elements whose extent along the frame meets the interval from the point to the next,
// each repeated across the width as often as its group says. Excluding an element needs both its
// group and its number in that group, counted from 1.
void FrameItemDataSet::BuildElementsSection(int target, int excludedGroup, int excludedElement, int point,
                                            int side, int pane, float fraction, int record, int subGrid) {
    using namespace section_pictures;
    FrameModel* model = GetContainerModel();
    InSpansDataSet* spans = GetSpans();
    auto* elements = itemList ? dynamic_cast<InElementsDataSet*>(itemList->GetItem(7, 0)) : nullptr;
    if (!model || !spans || !elements || point < 1 || point > model->GetPointCount()) return;
    const float from = PointLocation(model, spans, point);
    const float to = point < model->GetPointCount() ? PointLocation(model, spans, point + 1) : from;
    const float x = PictureLocation(model, spans, point, side, fraction, &FrameItemDataSet::PointLocation);

    // The bands of solid elements: the column band as for the model's parts.
    float columnLeft = -kUnbounded, columnRight = kUnbounded;
    // Kept outside the block because the element sections below are read with the same strip 1
    // point index.
    short sp = 0;
    {
        float at = x;
        model->FindStripPointIndex(1, &at, &sp);
        FrameSectionRecord r;
        short p = sp, part = 4;
        model->GetSectionAt(x, 1, &p, &part, &r);
        const FrameSectionRecord::Group& g = SideOf(r, side);
        if (g.bottomLeft + g.bottomRight > 0.0f) {
            columnLeft = -g.bottomLeft;
            columnRight = g.bottomRight;
        }
    }
    for (short group = 0; group <= 2; ++group) {
        const int count = elements->GetElementCount(group);
        for (short j = 1; j <= count; ++j) {
            if (group == excludedGroup && j == excludedElement) continue;
            const ElementRecord e = elements->elementRecords.Get(group, j);
            // Both ends are given relative to a column: a column at 6000 with a distance of 500
            // puts the end at 6500.
            const float start = spans->spanPosition.Get(e.leftReferenceColumn, 1) + e.leftDistance;
            const float end = spans->spanPosition.Get(e.rightReferenceColumn, 1) + e.rightDistance;
            bool drawn = false;
            // The sign of the tolerance settles elements that only touch an end of the interval.
            // Between 1000 and 1500, one ending at 1000 appears on side 1 only, one starting at
            // 1500 on side 2 only, and side 0 shows neither.
            if (side == 1)
                drawn = end > from - kNear && start < to - kNear;
            else if (side == 2)
                drawn = end > from + kNear && start < to + kNear;
            else
                drawn = end > from + kNear && start < to - kNear;
            if (!drawn) continue;
            FrameSectionRecord r;
            short p = sp, element = j;
            model->GetElementSectionAt(x, 1, &p, group, &element, &r);
            const FrameSectionRecord::Group& g = SideOf(r, side);
            const short kind = FrameModel::ShapeKindOf(static_cast<unsigned>(e.flags));
            const int n = e.numberInGroup;
            for (int k = 1; k <= n; ++k) {
                // The copies are spaced evenly between the two group positions: -600 and 600 with
                // four copies give -600, -200, 200 and 600. A single copy sits at the left
                // position, which also avoids dividing by n - 1 = 0; a count of zero draws
                // nothing.
                const float shift = n < 2 ? e.groupWidthLeft
                                          : e.groupWidthLeft + (e.groupWidthRight - e.groupWidthLeft) *
                                                                   static_cast<float>(k - 1) /
                                                                   static_cast<float>(n - 1);
                // Even kinds are trapezoids, odd ones circles.
                if (kind % 2 == 0) {
                    const Corners c = CornersOf(g, shift);
                    // Trapezoids of group 2 belong to no grid and carry owner -1. Records count
                    // from 0, hence j - 1 in the calls.
                    const int owner = group == 2 ? -1 : kTrapezoidalGrid;
                    if (kind == 2 || kind == 6 || kind == 10)
                        AddTrapezoidShape(record, target, owner, j - 1, c.top, c.bottom, c.topRight, c.bottomRight,
                                          c.topLeft, c.bottomLeft, pane, kWhite, subGrid);
                    else
                        AddStripColouredTrapezoid(subGrid, record, target, owner, j - 1, c.top, c.bottom,
                                                  c.topRight, c.bottomRight, c.topLeft, c.bottomLeft, columnLeft,
                                                  columnRight, columnLeft, columnRight, pane);
                } else if (g.circleDiameter > 0.0f) {
                    const bool isVoid = kind == 1 || kind == 5 || kind == 9;
                    // The copy's shift is added to the circle's own offset here, as CornersOf does
                    // it for trapezoids only.
                    AddCircleShape(record, target, kCircularGrid, j - 1, g.circleDepth, shift + g.circleOffset,
                                   g.circleDiameter, pane, isVoid ? kWhite : kGray, subGrid);
                }
            }
        }
    }
}
