// What a tendon balances: the load effects to balance from the balance
// fractions, the effect of the adopted drapes and forces and their ratio,
// the slopes of the straight end sections, the relative minimum tendon
// ratio, the drape-sign check, the width that turns a number of tendons
// into a spacing and the span's number of tendons.
#include <cmath>

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonbalancing {

// Only cases 0 and 1 join the balancing; any other case gets zero effects to balance and is
// skipped by the trial ratio and the sign check.
bool TakesPart(const TendonSpanRecord& r) { return r.endSpanCase == 0 || r.endSpanCase == 1; }

// A percentage of the effect to balance; 0 when there is nothing to balance.
float Percent(float a, float b) { return b != 0.0f ? a / b * 100.0f : 0.0f; }

// A zero on either side never counts as opposed, so a span without a drape or without an effect to
// balance passes the sign check.
bool Opposed(float a, float b) { return a != 0.0f && b != 0.0f && ((a < 0.0f) != (b < 0.0f)); }

}  // namespace tendonbalancing

// Searches downwards, so fractions of 1, 0, 0.5, 0 give 2. A result of 0 means that entries 1 to 3
// are all zero and tells nothing about entry 0.
short InPrestressDataSet::GetTopBalanceFraction(short tendon, short span) const {
    for (short i = 3; i >= 1; --i)
        if (balanceFractions.Get(tendon, span, i) != 0.0f) return i;
    return 0;
}

// Weights the load effects of each strip with the tendon's fractions for this span. It can also
// write a default fraction, so calling it may change the stored input.
void InPrestressDataSet::CalcEffectsToBalance(short tendon, short span) {
    const int strips = GetStripCount();
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    const bool takesPart = tendonbalancing::TakesPart(spanRecords.Get(tendon, 1, span)) ||
                           (strips == 2 && tendonbalancing::TakesPart(spanRecords.Get(tendon, 2, span)));
    // The fractions are shared by both strips, so one strip taking part is enough to set the
    // default. It must come before the fractions are copied into f, or the first calculation would
    // use zeros.
    if (GetTopBalanceFraction(tendon, span) == 0 && std::fabs(balanceFractions.Get(tendon, span, 0)) < 0.001f &&
        takesPart)
        balanceFractions.At(tendon, span, 0) = 1.0f;
    float f[4];
    for (int i = 0; i < 4; ++i) f[i] = balanceFractions.Get(tendon, span, i);
    for (short s = 1; s <= strips; ++s) {
        TendonSpanRecord& r = spanRecords.At(tendon, s, span);
        float* b = r.effectToBalance;
        if (!tendonbalancing::TakesPart(r)) {
            b[0] = b[1] = b[2] = 0.0f;
            continue;
        }
        // The first three terms are weighted and the fourth is added as it stands: terms 10, 4, 6,
        // 2 with fractions 1, 0.5, 0 give 10 + 2 + 0 + 2 = 14.
        auto effect = [&](int k) {
            return r.loadEffect[k][0] * f[0] + r.loadEffect[k][1] * f[1] + r.loadEffect[k][2] * f[2] +
                   r.loadEffect[k][3];
        };
        const short type = r.profileType;
        const bool cantilever = span == 0 || span == n + 1;
        // Slot 0 belongs to the parabola, slot 1 to the left point load and slot 2 to the right
        // one. Type 5 fills slot 1 and type 6 slots 1 and 2, with slot 0 added in a cantilever;
        // the straight types 4 and 7 leave all three at zero.
        b[0] = (type >= 0 && type < 4) || ((type == 5 || type == 6) && cantilever) ? effect(0) : 0.0f;
        b[1] = type == 5 || type == 6 ? effect(1) : 0.0f;
        b[2] = type == 6 ? effect(2) : 0.0f;
    }
}

// Reads the effects to balance and the tendon counts per span as stored, so CalcEffectsToBalance
// and RefreshSpanTendonCounts have to run first.
void InPrestressDataSet::CalcBalancedLoads(short tendon, short strip) {
    using tendonbalancing::Percent;
    const short first = GetFirstFrameSpan();
    const short last = GetLastFrameSpan();
    for (short k = first; k <= last; ++k) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
        // The loop covers the whole frame, so spans the tendon does not reach are cleared here
        // instead of keeping an earlier effect.
        if (k < firstSpan.Get(tendon, strip) || k > lastSpan.Get(tendon, strip)) {
            r.balancingEffect[0] = r.balancingEffect[1] = r.balancingEffect[2] = 0.0f;
            continue;
        }
        const float force = r.prestressForce * 1000.0f;
        const float tendons = spanTendonCount.Get(tendon, strip, k);
        const float strands = r.fullLengthStrands;
        // The two scale factors together divide by 1000: a drape of 100 with 10 tendons, 4 strands
        // and a force of 150 gives 100 * 10 * 150000 * 4 / 1e6 = 600.
        auto balancing = [&](float drape) { return drape * tendons * force * strands / 1e6f; };
        switch (r.profileType) {
            case 0:
            case 1:
            case 2:
            case 3:
                r.balancingEffect[0] = balancing(r.adoptedParabolaDrape);
                r.balancingEffect[1] = r.balancingEffect[2] = 0.0f;
                // An effect of 45 against 60 to balance gives 75. The result is negative when the
                // two differ in sign, and 0 when there is nothing to balance.
                r.balancedUniformLoad = Percent(r.balancingEffect[0], r.effectToBalance[0]);
                r.leftPointLoadReaction = r.rightPointLoadReaction = 0.0f;
                break;
            case 4:
            case 7:
                r.balancingEffect[0] = r.balancingEffect[1] = r.balancingEffect[2] = 0.0f;
                r.balancedUniformLoad = r.leftPointLoadReaction = r.rightPointLoadReaction = 0.0f;
                break;
            case 5:
            case 6:
                r.balancingEffect[0] = 0.0f;
                r.balancedUniformLoad = 0.0f;
                r.balancingEffect[1] = balancing(r.adoptedLeftPointDrape);
                r.balancingEffect[2] = 0.0f;
                // Despite the field's name, this holds the percentage balanced at the left point
                // load, not a force.
                r.leftPointLoadReaction = Percent(r.balancingEffect[1], r.effectToBalance[1]);
                if (r.profileType == 6) {
                    r.balancingEffect[2] = balancing(r.adoptedRightPointDrape);
                    r.rightPointLoadReaction = Percent(r.balancingEffect[2], r.effectToBalance[2]);
                } else {
                    r.rightPointLoadReaction = 0.0f;
                }
                break;
            default:
                break;
        }
    }
}

// The fourth index selects the adopted heights (0) or the limit heights (1), the fifth the left
// (0) or right (1) end. Both ends subtract the end point from the inner one, so a positive slope
// rises into the span: heights 100 and 120 over a length of 1000 give 0.02.
void InPrestressDataSet::CalcSpanEndSlopes(short tendon, short strip, short span) {
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const float* h = r.profileHeight;
    const float* g = r.limitHeight;
    // Span 0 has no left slope and span n + 1 no right one; those entries are not written.
    if (span > 0) {
        const float a = r.leftStraightLength;
        // Without a straight section the slope is set to 0, which also avoids dividing by zero.
        endSlopes.At(tendon, strip, span, 0, 0) = a <= 0.0f ? 0.0f : (h[1] - h[0]) / a;
        endSlopes.At(tendon, strip, span, 1, 0) = a <= 0.0f ? 0.0f : (g[1] - g[0]) / a;
    }
    if (span < n + 1) {
        const float b = r.rightStraightLength;
        endSlopes.At(tendon, strip, span, 0, 1) = b > 0.0f ? (h[3] - h[4]) / b : 0.0f;
        endSlopes.At(tendon, strip, span, 1, 1) = b > 0.0f ? (g[3] - g[4]) / b : 0.0f;
    }
}

void InPrestressDataSet::CalcTendonEndSlopes(short tendon, short strip) {
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    for (short k = 0; k <= n + 1; ++k) CalcSpanEndSlopes(tendon, strip, k);
}

// Applies one trial load to every span and keeps only the proportions between the resulting
// demands. Demands of 0.002, 0.004 and 0.001 become 0.5, 1 and 0.25.
void InPrestressDataSet::CalcRelativeMinTendonRatio(short tendon, short strip) {
    const short orientation = profileOrientation.Get(tendon);
    const float trial = orientation == 0 ? 10.0f : (orientation == 1 ? -10.0f : 0.0f);
    const float loads[3] = {trial, trial, trial};
    const short first = GetFirstFrameSpan();
    const short last = GetLastFrameSpan();
    // The entries are offset by the first frame span; an empty range gives an empty vector instead
    // of a negative size.
    std::vector<float> demand(static_cast<size_t>(last - first + 1 > 0 ? last - first + 1 : 0), 0.0f);
    float largest = 0.0f;
    for (short k = first; k <= last; ++k) {
        float d = 0.0f;
        if (tendonbalancing::TakesPart(spanRecords.Get(tendon, strip, k)))
            d = CalcSpanMinTendonRatio(tendon, strip, k, loads);
        demand[static_cast<size_t>(k - first)] = d;
        if (d > largest) largest = d;
    }
    // The largest demand was sought over the whole frame, so it has to be complete before this
    // loop divides by it. Spans outside the frame get 0, as do all spans when no demand is
    // positive.
    for (short k = firstSpan.Get(tendon, strip); k <= lastSpan.Get(tendon, strip); ++k) {
        const bool inFrame = k >= first && k <= last;
        const float d = inFrame ? demand[static_cast<size_t>(k - first)] : 0.0f;
        spanRecords.At(tendon, strip, k).relativeMinTendonRatio = largest == 0.0f ? 0.0f : d / largest;
    }
}

// Compares the available drapes with the effects to balance, so both must be current. Strips that
// take no part are passed over and cannot make the result 0.
short InPrestressDataSet::UpdateSpanProfileState(short tendon, short span) {
    using tendonbalancing::Opposed;
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    short result = 1;
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        TendonSpanRecord& r = spanRecords.At(tendon, s, span);
        if (!tendonbalancing::TakesPart(r)) continue;
        const short type = r.profileType;
        const bool cantilever = span == 0 || span == n + 1;
        if ((type >= 0 && type <= 3) || ((type == 5 || type == 6) && cantilever))
            r.drapeSignOk = Opposed(r.availableParabolaDrape, r.effectToBalance[0]) ? 0 : 1;
        if (type == 5 || type == 6) r.drapeSignOk = Opposed(r.availableLeftPointDrape, r.effectToBalance[1]) ? 0 : 1;
        if (type == 6) r.drapeSignOk = Opposed(r.availableRightPointDrape, r.effectToBalance[2]) ? 0 : 1;
        // Any opposed pair in the span makes the strip unbalanceable.
        const bool opposed = (((type >= 0 && type <= 3) || ((type == 5 || type == 6) && cantilever)) &&
                              Opposed(r.availableParabolaDrape, r.effectToBalance[0])) ||
                             ((type == 5 || type == 6) && Opposed(r.availableLeftPointDrape, r.effectToBalance[1])) ||
                             (type == 6 && Opposed(r.availableRightPointDrape, r.effectToBalance[2]));
        // The result is never set back to 1, so one opposed strip decides for the whole span.
        if (opposed) result = 0;
    }
    return result;
}

void InPrestressDataSet::UpdateSpacingWidth() {
    const InSpansDataSet* spans = GetSpans();
    auto* general = itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
    // If either data set is missing, the previous width stays in force.
    if (!spans || !general) return;
    // The cantilever flags serve as numbers: with a left cantilever the range starts at span 0,
    // otherwise at 1, and a right one extends it to numOfSpans + 1.
    const int first = 1 - spans->leftCantilever;
    const int last = spans->numOfSpans + spans->rightCantilever;
    if (general->stripTypeIdx == 0) {
        float w = spans->slabDesignWidth.Get(first);
        // Zero stands for no common width: 1000, 1000, 1200 gives 0, and once w is 0 it stays 0.
        for (int k = first; k <= last; ++k)
            if (spans->slabDesignWidth.Get(k) != w) w = 0.0f;
        spacingWidth = w;
        return;
    }
    const int count = last - first + 1;
    if (count <= 0) return;
    float sum = 0.0f;
    for (int k = first; k <= last; ++k) sum += spans->panelWidth.Get(k, 1);
    // Half the mean panel width: 6000 and 8000 average 7000 and give 3500.
    spacingWidth = 0.5f * sum / static_cast<float>(count);
}

// Both values must be stored before the refresh, which reads them back from the tables.
void InPrestressDataSet::SetTendonQuantity(short tendon, short strip, float number, float spacing) {
    tendonNumber.At(tendon, strip) = number;
    tendonSpacing.At(tendon, strip) = spacing;
    RefreshSpanTendonCounts(tendon, strip);
}

void InPrestressDataSet::RefreshSpanTendonCounts(short tendon, short strip) {
    const float number = tendonNumber.Get(tendon, strip);
    const float spacing = tendonSpacing.Get(tendon, strip);
    auto* general = itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
    // A beam counts its tendons, whatever spacing is stored.
    const bool bySpacing = spacing > 0.0f && !(general && general->memberType == 1);
    // Covers every span slot of the records, not just the tendon's own range.
    const int spans = spanRecords.GetExtent(2);
    for (short k = 0; k < spans; ++k) {
        // The stored number applies unless the spacing governs; then a strip width of 3000 at a
        // spacing of 750 gives 4. The quotient is not rounded, so fractional counts reach
        // CalcBalancedLoads.
        float count = number;
        if (bySpacing) count = spanRecords.Get(tendon, strip, k).averageStripWidth / spacing;
        spanTendonCount.At(tendon, strip, k) = count;
    }
}
