// Whether the drops reaching into a span meet, and the input check of the
// drops.
#include <cmath>
#include <cstdlib>

#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"

namespace drops_check {

constexpr int kGrid = 4;
constexpr int kTypeField = 13;
// Drops that fill a span to within this count as meeting.
constexpr float kContinuityTolerance = 5.0f;
// The least reach that counts as a drop on that side.
constexpr float kLeastReach = 0.1f;
// A drop panel of reach and width at least 1/6.5 of span and panel acts as
// one; a reach or width under 1/8 of them is too small for one.
constexpr float kLargeDropRatio = 6.5f;
constexpr float kSmallDropFactor = 0.125f;

enum : int {
    kMsgDropOnBeam = 15034,
    kMsgContinuousCap = 15035,
    kMsgLargeCap = 15036,
    kMsgSmallPanel = 15037,
    kMsgIntoMiddleStrip = 15038,
    kMsgBottomLength = 15039,
    kMsgMeetInMiddleThird = 15041,
    kMsgTotalLength = 15042,
    kMsgBottomWidth = 15049,
    kMsgWiderThanColumnStrip = 15149,
};

}  // namespace drops_check

// Compares the drops in a span with its length: -1 if they overlap, 1 if they meet, 0 if a gap
// remains. A cantilever has only the drop of its one support, and an absent one gives 0.
short InDropsDataSet::GetSpanDropContinuity(int span) {
    using drops_check::kContinuityTolerance;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!spans) return 0;
    const int k = span;
    const float length = spans->spanLength.Get(k);
    float reach = 0.0f;
    if (k == 0) {
        if (!spans->leftCantilever) return 0;
        reach = lengthLeftTop.Get(1);
    } else if (k == spans->numOfSpans + 1) {
        if (!spans->rightCantilever) return 0;
        reach = lengthRightTop.Get(spans->numOfSupports);
    } else {
        reach = lengthRightTop.Get(k) + lengthLeftTop.Get(k + 1);
    }
    // Tested before the tolerance, so any overlap counts as one: in a span of 6000 a reach of 6002
    // gives -1, while 5997 gives 1.
    if (reach > length) return -1;
    if (std::fabs(reach - length) < kContinuityTolerance) return 1;
    return 0;
}

// Checks the type of the drop at support s against its size in span k. The tests run from special
// to general and at most one message is given per call. The item list and the spans must exist;
// CheckInput makes sure of that.
void InDropsDataSet::CheckDropType(int k, float reach, int s, bool continuous) {
    using namespace drops_check;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    InBeamsDataSet* beams = geomdata::ItemAs<InBeamsDataSet>(itemList, 3);
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const float slab = spans->slabDepth.Get(k);
    const float beamDepth = beams ? beams->beamDepth.Get(k) : 0.0f;
    // Without beam data the beam depth is 0, so a slab with a depth never counts as having a
    // downturn beam.
    const bool downturnBeam = beamDepth >= slab;
    const float topWidth = widthTop.Get(s, 1) + widthTop.Get(s, 2);
    // The second argument is 1 here and 0 in CheckInput's own error helper, which keeps the two
    // kinds of message apart.
    auto warn = [&](int msg) { itemList->AddError(msg, 1, s - 1, kTypeField, kGrid, s, -1, -1, -1); };
    if (downturnBeam && dropDepth.Get(s) > beamDepth && beams && beams->beamWidthBottom.Get(k) >= topWidth &&
        dropType.Get(s) == 1) {
        warn(kMsgDropOnBeam);
        return;
    }
    // A drop no deeper than the slab does not show below it, so its type does not matter.
    if (!(dropDepth.Get(s) > slab)) return;
    const bool external = general && general->panelType == 1;
    const float spacing = columns ? columns->transverseSpacing.Get(s) : 0.0f;
    // With an external panel only the inner side is compared, and with one spacing. Otherwise the
    // full width is set against twice the spacing.
    const float w = external ? widthTop.Get(s, 2) : topWidth;
    const float panel = external ? spacing : 2.0f * spacing;
    // Drops that run on into each other may not have type 1; their size is then not looked at.
    if (continuous) {
        if (dropType.Get(s) == 1) warn(kMsgContinuousCap);
        return;
    }
    // A drop within the width of a deeper beam is part of the beam.
    if (downturnBeam && dropDepth.Get(s) > beamDepth && beams && beams->beamWidthTop.Get(k) >= topWidth) return;
    const float length = spans->spanLength.Get(k);
    // Both measures must be large: for a span of 6500 and a panel of 5200 that means a reach of
    // 1000 and a width of 800.
    if (reach >= length / kLargeDropRatio && w >= panel / kLargeDropRatio && dropType.Get(s) == 1) {
        warn(kMsgLargeCap);
        return;
    }
    // One small measure is enough here: in a span of 8000 a reach under 1000 already counts. Sizes
    // between the two limits are accepted with either type.
    if ((reach < length * kSmallDropFactor || w < panel * kSmallDropFactor) && dropType.Get(s) == 0)
        warn(kMsgSmallPanel);
}

void InDropsDataSet::CheckStripWidth(int k, int end, int s) {
    using namespace drops_check;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    // The comparison makes sense only with two strips, whatever the sign of the stored number, and
    // with strip width type 0.
    if (!general || std::abs(static_cast<int>(general->numOfStrips)) != 2 || general->stripWidthType != 0) return;
    const float intoMiddle = widthTop.Get(s, 1) + widthTop.Get(s, 2) - spans->columnStripWidth.Get(k, end);
    // A drop may cover up to half of the middle strip beyond the column strip. A width of 4000
    // over strips of 2500 each goes 1500 into the middle, more than 1250, and is reported.
    if (intoMiddle > spans->middleStripWidth.Get(k, end) * 0.5f)
        itemList->AddError(kMsgIntoMiddleStrip, 1, s - 1, detailView ? 7 : 1, kGrid, s, -1, -1, -1);
}

// Returns true when the item list's error count did not rise, and also when there is no list or no
// spans to check.
bool InDropsDataSet::CheckInput() {
    using namespace drops_check;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!itemList || !spans) return true;
    const int before = itemList->GetErrorCount();
    const int n = spans->numOfSpans;
    const bool det = detailView != 0;
    auto error = [&](int msg, int s, int field) { itemList->AddError(msg, 0, s - 1, field, kGrid, s, -1, -1, -1); };

    // Walks over the spans and any cantilevers in the members' range. An inner support is met
    // twice, once for its right side as s = k and once for its left side as s = k + 1.
    for (int k = spans->GetFirstMember(); k <= spans->GetLastMember(); ++k) {
        const float length = spans->spanLength.Get(k);
        const float slab = spans->slabDepth.Get(k);
        if (k > 0) {
            // The drop of the support on the span's left, reaching into it.
            const int s = k;
            const float reach = lengthRightTop.Get(s);
            if (dropDepth.Get(s) > slab && lengthBottom.Get(s, 2) > reach) error(kMsgBottomLength, s, det ? 11 : 3);
            if (reach > kLeastReach) {
                const short previous = GetSpanDropContinuity(k - 1);
                const short self = GetSpanDropContinuity(k);
                // Drops that meet must do so in the middle third. In a span of 6000, lengths of
                // 1500 and 4500 meet too close to the left support, because 1500 is less than
                // 2000. The right cantilever is left out, as it has no support s + 1.
                if (self == 1 && k < n + 1 &&
                    (reach < length / 3.0f || lengthLeftTop.Get(s + 1) < length / 3.0f))
                    error(kMsgMeetInMiddleThird, s, det ? 11 : 3);
                if (previous == -1)
                    error(kMsgTotalLength, s, det ? 9 : 2);
                else if (self == -1)
                    error(kMsgTotalLength, s, det ? 11 : 3);
                CheckDropType(k, reach, s, previous != 0 || self != 0);
                CheckStripWidth(k, 1, s);
            }
        }
        if (k < n + 1) {
            // The drop of the support on the span's right, reaching into it.
            const int s = k + 1;
            const float reach = lengthLeftTop.Get(s);
            if (dropDepth.Get(s) > slab && lengthBottom.Get(s, 1) > reach) error(kMsgBottomLength, s, det ? 9 : 2);
            if (reach > kLeastReach) {
                const bool continuous = GetSpanDropContinuity(k) == 1 || GetSpanDropContinuity(k + 1) == 1;
                CheckDropType(k, reach, s, continuous);
                // The other supports are handled at end 1 of the span to their right. The last one
                // may have no such span, so it is checked at end 2 of the last span.
                if (k == n) CheckStripWidth(k, 2, s);
            }
        }
    }
    for (int s = 1; s <= spans->numOfSupports; ++s) {
        // The bottom may not be wider than the top on either side. The simple view has one width
        // column, so both sides point to it there.
        if (widthBottom.Get(s, 1) > widthTop.Get(s, 1)) error(kMsgBottomWidth, s, det ? 5 : 1);
        if (widthBottom.Get(s, 2) > widthTop.Get(s, 2)) error(kMsgBottomWidth, s, det ? 7 : 1);
    }
    // This message concerns the whole frame, so it carries -1 for the record, the field and the
    // support.
    if (dropWiderThanColumnStrip != 0) itemList->AddError(kMsgWiderThanColumnStrip, 1, -1, -1, kGrid, -1, -1, -1, -1);
    return itemList->GetErrorCount() == before;
}
