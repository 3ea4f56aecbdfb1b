// A tendon laid out from the loads it is to balance: the number (or spacing)
// of tendons every span needs with its drapes, the drapes every span needs
// with its number of tendons, the iteration of the two that command 12850
// runs, the check of the heights against their limits, the rounding of the
// number or spacing, and the inputs of the "Balanced Loads" dialog.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonbalancedlayout {

constexpr short kRoundUp = 3215;
constexpr short kRoundDown = 3216;
constexpr int kSpacingField = 7;  // "Spacing of tendons" of grid 16
constexpr int kMaxRounds = 30;
constexpr float kNoTendonsSpacing = 1e10f;

bool TakesPart(const TendonSpanRecord& r) { return r.endSpanCase == 0 || r.endSpanCase == 1; }

struct FrameSpans {
    short n = 0;
    short leftCantilever = 0;
    short rightCantilever = 0;
    short first() const { return static_cast<short>(1 - leftCantilever); }
    short last() const { return static_cast<short>(n + rightCantilever); }
    bool IsCantilever(short span) const { return span == 0 || span == n + 1; }
};

FrameSpans SpansOf(const InSpansDataSet* spans) {
    FrameSpans f;
    if (!spans) return f;
    f.n = spans->numOfSpans;
    f.leftCantilever = spans->leftCantilever ? 1 : 0;
    f.rightCantilever = spans->rightCantilever ? 1 : 0;
    return f;
}

// Whether the parabola of a span carries load: types 0 to 3, and the
// point-load types in a cantilever.
bool HasParabola(short type, bool cantilever) {
    return (type >= 0 && type <= 3) || ((type == 5 || type == 6) && cantilever);
}

// The number of tendons a requirement needs with a drape: 0 when the drape
// or the strands' force is 0.
float Quotient(float share, float requirement, float drape, float strandsForce) {
    if (drape == 0.0f || strandsForce == 0.0f) return 0.0f;
    return share * requirement / (drape / 1000.0f) / strandsForce;
}

// The drape that the span's tendons need to provide a requirement.
float DrapeFor(const TendonSpanRecord& r, float tendons, float requirement) {
    const float strands = static_cast<float>(r.fullLengthStrands);
    if (tendons == 0.0f || r.prestressForce == 0.0f || strands == 0.0f) return 0.0f;
    return r.stripLoadFraction * requirement / tendons / r.prestressForce / strands * 1000.0f;
}

// A spacing rounded to the step of its unit: rounding the number up takes
// the spacing down unless its fraction exceeds 0.7, rounding the number
// down takes it up unless its fraction is below 0.3. A spacing that would
// round to nothing keeps its value.
float RoundSpacing(float x, short roundingId, bool inches) {
    const float step = inches ? 25.4f : (x >= 100.0f ? 100.0f : 10.0f);
    const float q = x / step;
    const float f = std::floor(q);
    float rounded = f;
    if (roundingId == kRoundUp)
        rounded = q - f > 0.7f ? std::ceil(q) : f;
    else
        rounded = q - f < 0.3f ? f : std::ceil(q);
    const float spacing = step * rounded;
    return spacing > 0.0f ? spacing : x;
}

}  // namespace tendonbalancedlayout

float InPrestressDataSet::CalcRequiredTendons(short tendon, short strip, short keepHeights, std::vector<float>& perSpan,
                                              short mode) {
    using namespace tendonbalancedlayout;
    const FrameSpans f = SpansOf(GetSpans());
    if (perSpan.size() < static_cast<size_t>(f.n + 2)) perSpan.resize(static_cast<size_t>(f.n + 2), 0.0f);
    CalculateStrandForces(tendon, strip, 0);
    if (keepHeights == 0) {
        for (short k = f.first(); k <= f.last(); ++k) {
            TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
            for (int p = 0; p < 7; ++p) r.profileHeight[p] = r.limitHeight[p];
            r.profileHeight[2] = r.limitHeight[2] + r.adjustedParabolaValue;
            r.adoptedParabolaDrape = r.availableParabolaDrape;
            r.adoptedLeftPointDrape = r.availableLeftPointDrape;
            r.adoptedRightPointDrape = r.availableRightPointDrape;
        }
    }
    float result = mode == 1 ? kNoTendonsSpacing : 0.0f;
    for (short k = firstSpan.Get(tendon, strip); k <= lastSpan.Get(tendon, strip); ++k) {
        const TendonSpanRecord& r = spanRecords.Get(tendon, strip, k);
        if (r.drapeEnd - r.leftStraightLength == 0.0f) continue;
        if (k < 0 || static_cast<size_t>(k) >= perSpan.size()) continue;
        if (!TakesPart(r)) {
            perSpan[static_cast<size_t>(k)] = 0.0f;
            continue;
        }
        const float strandsForce = static_cast<float>(r.fullLengthStrands) * r.prestressForce;
        const short type = r.profileType;
        float value = 0.0f;
        if (HasParabola(type, f.IsCantilever(k)))
            value = Quotient(r.stripLoadFraction, r.effectToBalance[0], r.adoptedParabolaDrape, strandsForce);
        if (type == 5 || type == 6) {
            const float left = Quotient(r.stripLoadFraction, r.effectToBalance[1], r.adoptedLeftPointDrape, strandsForce);
            if (left > value) value = left;
        }
        if (type == 6) {
            const float right =
                Quotient(r.stripLoadFraction, r.effectToBalance[2], r.adoptedRightPointDrape, strandsForce);
            if (right > value) value = right;
        }
        if (mode == 1) {
            value = value > 1e-4f ? r.averageStripWidth / value : kNoTendonsSpacing;
            if (value < result) result = value;
        } else if (mode == 0) {
            if (value > result) result = value;
        }
        perSpan[static_cast<size_t>(k)] = value;
    }
    if (mode == 0) {
        SetTendonQuantity(tendon, strip, result, 0.0f);
        return result;
    }
    if (mode == 1) {
        SetTendonQuantity(tendon, strip, 0.0f, result);
        return result;
    }
    return 0.0f;
}

void InPrestressDataSet::CalcDrapesForTendons(short tendon, short strip) {
    using namespace tendonbalancedlayout;
    const FrameSpans f = SpansOf(GetSpans());
    const short first = firstSpan.Get(tendon, strip);
    const short last = lastSpan.Get(tendon, strip);
    auto tendonsIn = [&](short k) { return spanTendonCount.Get(tendon, strip, k); };

    // A cantilever: its drapes measured from the end values on the span
    // side; the support height carried into the neighbouring span at the
    // same depth below the top.
    if (f.leftCantilever && TakesPart(spanRecords.Get(tendon, strip, 0))) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, 0);
        const float n0 = tendonsIn(0);
        r.profileHeight[0] = r.limitHeight[0];
        r.profileHeight[1] = r.limitHeight[1];
        const short type = r.profileType;
        if (HasParabola(type, true)) {
            const float d = DrapeFor(r, n0, r.effectToBalance[0]);
            r.profileHeight[3] = r.concreteLevels[3][2] + d;
            r.adoptedParabolaDrape = d;
            r.profileHeight[4] = r.profileHeight[3];
        }
        if (type == 5 || type == 6) {
            const float d = DrapeFor(r, n0, r.effectToBalance[1]);
            r.profileHeight[5] = r.concreteLevels[5][2] + d;
            r.adoptedLeftPointDrape = d;
        }
        if (type == 6) {
            const float d = DrapeFor(r, n0, r.effectToBalance[2]);
            r.profileHeight[6] = r.concreteLevels[6][2] + d;
            r.adoptedRightPointDrape = d;
        }
        const float support = r.profileHeight[4];
        TendonSpanRecord& next = spanRecords.At(tendon, strip, 1);
        next.profileHeight[1] = GetSpanMaxDepth(1) - (GetSpanMaxDepth(0) - support);
        next.profileHeight[0] = next.profileHeight[1];
    }
    const short m = static_cast<short>(f.n + 1);
    if (f.rightCantilever && TakesPart(spanRecords.Get(tendon, strip, m))) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, m);
        const float nm = tendonsIn(m);
        r.profileHeight[4] = r.limitHeight[4];
        r.profileHeight[3] = r.limitHeight[3];
        const short type = r.profileType;
        if (HasParabola(type, true)) {
            const float d = DrapeFor(r, nm, r.effectToBalance[0]);
            r.profileHeight[1] = r.concreteLevels[1][3] + d;
            r.adoptedParabolaDrape = d;
            r.profileHeight[0] = r.profileHeight[1];
        }
        if (type == 5 || type == 6) {
            const float d = DrapeFor(r, nm, r.effectToBalance[1]);
            r.profileHeight[5] = r.concreteLevels[5][3] + d;
            r.adoptedLeftPointDrape = d;
        }
        if (type == 6) {
            const float d = DrapeFor(r, nm, r.effectToBalance[2]);
            r.profileHeight[6] = r.concreteLevels[6][3] + d;
            r.adoptedRightPointDrape = d;
        }
        const float support = r.profileHeight[0];
        TendonSpanRecord& before = spanRecords.At(tendon, strip, f.n);
        before.profileHeight[3] = GetSpanMaxDepth(f.n) - (GetSpanMaxDepth(m) - support);
        before.profileHeight[4] = before.profileHeight[3];
    }

    for (short k = first; k <= last; ++k) {
        if ((k == 0 && f.leftCantilever) || (k == m && f.rightCantilever)) continue;
        TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
        if (r.drapeEnd - r.leftStraightLength == 0.0f) continue;
        const float nk = tendonsIn(k);
        float* h = r.profileHeight;
        const float strandsForce = nk * r.prestressForce * static_cast<float>(r.fullLengthStrands);
        if (TakesPart(r) && r.effectToBalance[0] == 0.0f && r.effectToBalance[1] == 0.0f &&
            r.effectToBalance[2] == 0.0f) {
            // Nothing to balance: the span runs straight between the
            // parabola ends.
            h[2] = (h[1] + h[3]) / 2.0f;
            r.adoptedParabolaDrape = 0.0f;
            continue;
        }
        if (k == first && r.endSpanCase == 2) {
            // A short first or last span keeps its heights; the drape at its
            // interior end gives what it provides.
            r.balancingEffect[0] = (h[3] - r.concreteLevels[3][2]) / 1000.0f * strandsForce;
        } else if (k == last && r.endSpanCase == 2) {
            r.balancingEffect[0] = (h[1] - r.concreteLevels[1][3]) / 1000.0f * strandsForce;
        } else {
            const float length = r.drapeEnd - r.leftStraightLength;
            auto chord = [&](float x) { return (x - r.leftStraightLength) * (h[3] - h[1]) / length + h[1]; };
            const short type = r.profileType;
            if (type >= 0 && type <= 3) {
                const float d = DrapeFor(r, nk, r.effectToBalance[0]);
                h[2] = (h[1] + h[3]) * 0.5f - d;
                r.adoptedParabolaDrape = d;
            } else if (type == 5 || type == 6) {
                const float d = DrapeFor(r, nk, r.effectToBalance[1]);
                h[5] = chord(r.leftPointLoadLocation) - d;
                r.adoptedLeftPointDrape = d;
                if (type == 6) {
                    const float dr = DrapeFor(r, nk, r.effectToBalance[2]);
                    h[6] = chord(r.rightPointLoadLocation) - dr;
                    r.adoptedRightPointDrape = dr;
                }
            }
        }
        const float offset = CalcAllowableLowPointOffset(tendon, strip, k);
        spanRecords.At(tendon, strip, k).adjustedParabolaValue = offset;
    }

    // The ends of the frame's end spans stay level with their drape ends.
    for (short k = first; k <= last; ++k) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
        if (k == 1 || k == m) r.profileHeight[0] = r.profileHeight[1];
        if (k == 0 || k == f.n) r.profileHeight[4] = r.profileHeight[3];
    }
}

void InPrestressDataSet::SetBalancedLoadInputs(short row, short spanColumn, float value0, float value1, float value2,
                                               float value3, float strip1Percent, float strip2Percent) {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return;
    const int strips = GetStripCount();
    // The first span the dialog shows: the tendon's first span, one later
    // when the tendon covers at most half of it; the earlier of the strips.
    short firstShown = 0;
    for (short s = 1; s <= strips; ++s) {
        short k = firstSpan.Get(tendon, s);
        if (spanRecords.Get(tendon, s, k).endSpanCase == 2) ++k;
        if (s == 1 || k < firstShown) firstShown = k;
    }
    const short span = static_cast<short>(firstShown + spanColumn);
    balanceFractions.At(tendon, span, 0) = value0;
    balanceFractions.At(tendon, span, 1) = value1;
    balanceFractions.At(tendon, span, 2) = value2;
    if (balanceFractions.Get(tendon, span, 3) != value3) {
        balanceFractions.At(tendon, span, 3) = value3;
        for (short s = 1; s <= strips; ++s) UpdateSpanExtraLoadEffects(s, tendon, span);
    }
    spanRecords.At(tendon, 1, span).stripLoadFraction = strip1Percent / 100.0f;
    if (strips == 2) spanRecords.At(tendon, 2, span).stripLoadFraction = strip2Percent / 100.0f;
    UpdateSpanForTendon(tendon, span);
}

// ---------------------------------------------------------------- the recalculation

void InPrestressDataSet::RecalculateFromBalancedLoads(const BalancedLoadChoice& choice, int tendonRow) {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(tendonRow, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return;
    FrameDataSets* sets = GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const short spacingMode =
        choice.spacing && general && general->memberType == 0 && general->numOfStrips != -2 ? 1 : 0;
    if (!RecalculateTendonFromBalancedLoads(tendon, choice.roundingId, spacingMode)) return;
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) RecalculateTendonProfile(tendon, s);
    MarkForUpdate(16);
    MarkForUpdate(125);
}

short InPrestressDataSet::RecalculateTendonFromBalancedLoads(short tendon, short roundingId, short spacingMode) {
    using namespace tendonbalancedlayout;
    if (tendon < 1 || tendon > tendonCount) return 0;
    ForgetBalanceBeforeSpanChange();
    const FrameSpans f = SpansOf(GetSpans());
    const short a = f.first();
    const short b = f.last();
    std::vector<float> required(static_cast<size_t>(f.n + 2), 0.0f);

    for (short k = a; k <= b; ++k) {
        CalcEffectsToBalance(tendon, k);
        if (TakesPart(spanRecords.Get(tendon, 1, k)) && UpdateSpanProfileState(tendon, k) == 0) return 0;
    }
    for (short k = a; k <= b; ++k) {
        TendonSpanRecord& r = spanRecords.At(tendon, 1, k);
        if (!TakesPart(r)) r.stripLoadFraction = 0.0f;
    }
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        if (s == 2)
            for (short k = firstSpan.Get(tendon, 2); k <= lastSpan.Get(tendon, 2); ++k)
                spanRecords.At(tendon, 2, k).stripLoadFraction = 1.0f - spanRecords.Get(tendon, 1, k).stripLoadFraction;
        UpdateTendonDrapes(tendon, s);

        // Each round starts from the maximum-drape profile with the forces
        // the last round's drapes gave, until the number settles.
        float v = CalcRequiredTendons(tendon, s, 0, required, spacingMode);
        CalcDrapesForTendons(tendon, s);
        short rounds = 0;
        for (;;) {
            const float previous = v;
            v = CalcRequiredTendons(tendon, s, 0, required, spacingMode);
            CalcDrapesForTendons(tendon, s);
            ++rounds;
            if (std::fabs(previous - v) <= 0.001f * std::fabs(v) || rounds >= kMaxRounds) break;
        }
        balancedLoadRounds[s] = rounds;

        CalcRequiredTendons(tendon, s, 1, required, spacingMode);
        CalculateTendonProfile(tendon, s, 0);
        CalcDrapesForTendons(tendon, s);
        short askState = 1, modeOut = 1;
        CheckProfileWithinLimits(tendon, s, &askState, &modeOut);

        v = CalcRequiredTendons(tendon, s, 1, required, spacingMode);
        CalculateTendonProfile(tendon, s, 0);
        CalcDrapesForTendons(tendon, s);
        for (short k = a; k <= b; ++k)
            for (short p = 1; p <= 7; ++p) RoundProfileHeight(tendon, s, k, p);
        if (roundingId == kRoundUp || roundingId == kRoundDown) RoundTendonNumber(&v, roundingId, spacingMode);
        if (spacingMode == 0)
            SetTendonQuantity(tendon, s, v, 0.0f);
        else
            SetTendonQuantity(tendon, s, 0.0f, v);
        for (short k = firstSpan.Get(tendon, s); k <= lastSpan.Get(tendon, s); ++k) {
            CalcProfileCovers(tendon, s, k);
            AdjustParabolaHeights(tendon, s, k);
            UpdateParabolaValue(tendon, s, k);
        }
        CalcBalancedLoads(tendon, s);
        UpdateTendonDrapePercentages(tendon, s);
    }
    // The layout gave the spans their drapes: each span's minimum number of
    // tendons, and its share of the largest, follow the drape it now has,
    // as a later recalculation of the tendon finds them (they were those of
    // the drapes before the layout).
    UpdateTendonAllSpans(tendon);
    for (short s = 1; s <= GetStripCount(); ++s) CalcRelativeMinTendonRatio(tendon, s);
    return 1;
}

void InPrestressDataSet::CheckProfileWithinLimits(short tendon, short strip, short* askState, short* modeOut) {
    const tendonbalancedlayout::FrameSpans f = tendonbalancedlayout::SpansOf(GetSpans());
    const float sigma = profileOrientation.Get(tendon) == 1 ? -1.0f : 1.0f;
    auto height = [&](short k, short p) { return spanRecords.Get(tendon, strip, k).profileHeight[p - 1] * sigma; };
    auto limit = [&](short k, short p) { return spanRecords.Get(tendon, strip, k).limitHeight[p - 1] * sigma; };
    auto toLimit = [&](short k, short p) {
        TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
        r.profileHeight[p - 1] = r.limitHeight[p - 1];
    };
    for (short k = firstSpan.Get(tendon, strip); k <= lastSpan.Get(tendon, strip); ++k) {
        const short type = spanRecords.Get(tendon, strip, k).profileType;
        // In a cantilever the drape end beyond its limit is set to it and
        // its cover enforced.
        if (k == 0) {
            if (limit(0, 4) + 0.1f < height(0, 4)) {
                toLimit(0, 4);
                ResolveHeightViolation(tendon, 0, strip, askState, modeOut, 4);
                RoundProfileHeight(tendon, strip, 0, 4);
                return;
            }
        } else if (k == f.n + 1) {
            if (limit(k, 2) + 0.1f < height(k, 2)) {
                toLimit(k, 2);
                RoundProfileHeight(tendon, strip, k, 2);
                ResolveHeightViolation(tendon, k, strip, askState, modeOut, 2);
                return;
            }
        } else if (type >= 0 && type <= 3) {
            if (height(k, 3) + 0.1f < limit(k, 3)) {
                ResolveHeightViolation(tendon, k, strip, askState, modeOut, 3);
                RoundProfileHeight(tendon, strip, k, 3);
            }
            continue;
        }
        if ((type == 5 || type == 6) && height(k, 6) + 0.1f < limit(k, 6)) {
            ResolveHeightViolation(tendon, k, strip, askState, modeOut, 6);
            return;
        }
        if (type == 6 && height(k, 7) + 0.1f < limit(k, 7)) {
            ResolveHeightViolation(tendon, k, strip, askState, modeOut, 7);
            return;
        }
    }
}

void InPrestressDataSet::RoundTendonNumber(float* value, short roundingId, short spacingMode) {
    using namespace tendonbalancedlayout;
    if (!value || (roundingId != kRoundUp && roundingId != kRoundDown)) return;
    FrameDataSets* sets = GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    int unit = 0;
    if (itemList) unit = itemList->GetColumnUnit(16, GetHeaderColCount(16) + kSpacingField);
    const bool inches = unit == 691 || unit == 692;  // ft-in, in
    const float w = spacingWidth;
    if (spacingMode == 1) {
        *value = RoundSpacing(*value, roundingId, inches);
        return;
    }
    if (general && general->memberType == 0 && general->stripTypeIdx == 0 && w < 2000.0f) {
        if (w <= 1.0f || *value <= 0.1f) return;
        *value = w / RoundSpacing(w / *value, roundingId, inches);
        return;
    }
    const float f = std::floor(*value);
    if (roundingId == kRoundUp)
        *value = *value - f > 0.3f ? f + 1.0f : f;
    else
        *value = *value - f >= 0.7f ? f + 1.0f : f;
}
