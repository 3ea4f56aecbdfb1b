// The shrinkage and temperature reinforcement of a slab strip (AS 3600-2018
// cl. 9.1.1: As = (k - 2.5 sigma_cp) x 0.75 bD / 1000 across the width, the
// factor k from the degree of crack control): every calculation point gets
// what the design and the input reinforcement leave short of it, placed
// where bars run anyway and spread over the bar zone of the point.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "design/layout/LayoutPassData.h"
#include "platform/StringTable.h"

namespace shrinkage_temperature {

using namespace layout_passes;

constexpr float kNoteThreshold = 0.1f;  // mm2: a smaller addition gets no note
constexpr int kSpanWord = 21346, kColumnWord = 21345, kColumnStrip = 33021, kMiddleStrip = 33022;
constexpr int kSpanReinforcement = 21842, kSupportReinforcement = 21841, kAddedForShrinkage = 14446;

}  // namespace shrinkage_temperature

void OutDetrebar::SetSpanBarBounds(short span) {
    const auto* spans = LayoutInput<InSpansDataSet>(layout_passes::kSpansItem);
    intervalBounds.Resize(std::max(intervalBounds.GetExtent(0), 10));
    for (int i = 0; i < intervalBounds.GetExtent(0); ++i) intervalBounds.At(i) = 0.0f;
    if (!spans) return;
    const short j = currentStrip;
    const int n = spans->numOfSpans;
    auto set = [](float v) { return v != layout::kNotSet; };
    float b1 = spans->spanPosition.Get(span, 1), b2 = b1;
    // A frame end without a cantilever: the zone reaches as far past it as
    // the end's own length.
    if (span == 1 && spans->leftCantilever == 0) b1 = b2 = b1 - spans->GetSpanLength(0);
    if (set(spanValuesA.Get(j, span, 0))) b2 = spanValuesA.Get(j, span, 0);
    else if (set(spanValuesA.Get(j, span, 1))) b2 = spanValuesA.Get(j, span, 1);
    float b4 = spans->spanPosition.Get(span, 2), b3 = b4;
    if (span == n && spans->rightCantilever == 0) b3 = b4 = b4 + spans->GetSpanLength(n + 1);
    if (set(spanValuesB.Get(j, span, 0))) b3 = spanValuesB.Get(j, span, 0);
    else if (set(spanValuesB.Get(j, span, 1))) b3 = spanValuesB.Get(j, span, 1);
    intervalBounds.At(1) = b1;
    intervalBounds.At(2) = b2;
    intervalBounds.At(3) = b3;
    intervalBounds.At(4) = b4;
}

void OutDetrebar::SetSupportBarBounds(short span) {
    const auto* spans = LayoutInput<InSpansDataSet>(layout_passes::kSpansItem);
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    intervalBounds.Resize(std::max(intervalBounds.GetExtent(0), 10));
    for (int i = 0; i < intervalBounds.GetExtent(0); ++i) intervalBounds.At(i) = 0.0f;
    if (!spans || !xl) return;
    const short j = currentStrip;
    const int supports = spans->GetSupportCount();
    const int n = spans->numOfSpans, right = spans->rightCantilever;
    auto XS = [&](int s, int c) { return layout_passes::X(*xl, layout_passes::SpanPoint(*xl, s, c)); };
    auto set = [](float v) { return v != layout::kNotSet; };
    float b[9] = {};
    // The bar ends of a support: the second end (column 1) outside the
    // first (column 0); a single end (column 2) overrides both.
    auto ends = [&](const MultiDimArray<float>& values, int support, float& outer, float& inner) {
        const float c0 = values.Get(j, support, 0), c1 = values.Get(j, support, 1), c2 = values.Get(j, support, 2);
        if (set(c1)) outer = c1, inner = set(c0) ? c0 : c1;
        else if (set(c0)) outer = inner = c0;
        if (set(c2)) outer = inner = c2;
    };
    if (span < 1) {
        b[1] = b[2] = b[3] = b[4] = XS(1 - spans->leftCantilever, spanpoints::kFirstPoint);
    } else {
        b[1] = b[2] = span == 1 && spans->leftCantilever == 0 ? XS(1, spanpoints::kFirstPoint)
                                                              : XS(span - 1, spanpoints::kLastPoint);
        b[3] = b[4] = span == supports && right == 0 ? XS(span - 1, spanpoints::kLastPoint)
                                                     : XS(span, spanpoints::kFirstPoint);
        ends(supportValuesA, span, b[1], b[2]);
        ends(supportValuesB, span, b[4], b[3]);
    }
    if (span < supports) {
        b[5] = b[6] = XS(span, spanpoints::kLastPoint);
        b[7] = b[8] = span + 1 == supports && right == 0 ? XS(span, spanpoints::kLastPoint)
                                                         : XS(span + 1, spanpoints::kFirstPoint);
        ends(supportValuesA, span + 1, b[5], b[6]);
        ends(supportValuesB, span + 1, b[8], b[7]);
    } else {
        b[5] = b[6] = b[7] = b[8] = XS(n + right, spanpoints::kLastPoint);
    }
    for (int i = 1; i <= 8; ++i) intervalBounds.At(i) = b[i];
}

void OutDetrebar::AddShrinkageTemperatureAtPoint(short span, short point) {
    using namespace layout_passes;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const Items items = ItemsOf(*this);
    if (!spans || !items.Complete()) return;
    AddShrinkageTemperatureAtPoint(*spans, items, span, point, true);
}

void OutDetrebar::AddShrinkageTemperatureAtPoint(const InSpansDataSet& spansSet, const layout_passes::Items& items,
                                                 short span, short point, bool userSteel) {
    using namespace layout_passes;
    const InSpansDataSet* spans = &spansSet;
    const OutXLocation& xl = *items.points;
    const short j = currentStrip;
    const int s = j - 1;
    if (s < 0 || s >= requiredSteel.GetExtent(0)) return;
    const short v = spanFace, P = supportFace;
    float scratch = 0.0f;
    auto r = [&](int p, int f) -> float& {
        if (p < 0 || p >= requiredSteel.GetExtent(1)) return scratch = 0.0f;
        return requiredSteel.At(s, p, f);
    };
    const int firstSpan = spans->GetFirstMember(), lastSpan = spans->GetLastMember();
    auto col = [&](int k, int c) { return SpanPoint(xl, k, c); };
    const float x = X(xl, point);
    const float s0 = spans->spanPosition.Get(span, 1);
    const float z0 = spanZoneData.Get(j, span, P, 0), z1 = spanZoneData.Get(j, span, P, 1);

    intervalBounds.Resize(std::max(intervalBounds.GetExtent(0), 10));
    locationX = x;
    // The shrinkage and temperature area of the section, less what the
    // precompression already does (AS 3600-2018 cl. 9.1.1).
    const float sigma = std::max(ValuesOf(items.design->results.At(s, point, 0)).precompression,
                                 ValuesOf(items.design->results.At(s, point, 1)).precompression);
    const double Ag = GrossArea(xl, j, point);
    const float Ast = static_cast<float>((static_cast<double>(shrinkageTempFactor) - 2.5 * sigma) * 0.75 / 1000.0 * Ag);

    // The largest span requirement of the span.
    // (The span face's requirements of the strip read in place, row p at p
    // strides from row 0: the entries r gives, 0 outside the table.)
    const int rows = requiredSteel.GetExtent(1);
    const float* spanFaceRow = requiredSteel.allocated && requiredSteel.GetNumDims() == 3 && rows > 0 && v >= 0 &&
                                       v < requiredSteel.GetExtent(2)
                                   ? &requiredSteel.At(s, 0, v)
                                   : nullptr;
    const long long rowStride = requiredSteel.strides[1];
    float aE = 0.0f;
    if (spanFaceRow)
        for (int p = col(span, spanpoints::kFirstPoint), last = col(span, spanpoints::kLastPoint); p <= last; ++p)
            aE = std::max(aE, p < 0 || p >= rows ? 0.0f : spanFaceRow[p * rowStride]);
    else
        for (int p = col(span, spanpoints::kFirstPoint); p <= col(span, spanpoints::kLastPoint); ++p) aE = std::max(aE, r(p, v));
    // The flexural design's largest support-face area in the support zone
    // of the point's support (or between the zones).
    float ag = 0.0f;
    auto designArea = [&](int p) { return items.design->faceResults.Get(s, p, P).designArea; };
    const bool leftZone = x <= s0 + z0, rightZone = !leftZone && x > s0 + z1;
    // The area depends on the span and the zone only: within a pass of the
    // strip it is found once for each.
    const int zone = leftZone ? 0 : (rightZone ? 1 : 2);
    if (!FindShrinkageZoneArea(span, zone, ag)) {
        if (leftZone) {
            if (span != firstSpan) {
                const float prevStart = spans->spanPosition.Get(span - 1, 1);
                const float prevZ1 = spanZoneData.Get(j, span - 1, P, 1);
                for (int p = col(span - 1, spanpoints::kLastDesignPoint); p >= supportBarData.Get(j, span).firstPoint && p >= 1; --p)
                    if (X(xl, p) - prevStart >= prevZ1) ag = std::max(ag, designArea(p));
            }
            for (int p = col(span, spanpoints::kFirstDesignPoint); p <= supportBarData.Get(j, span).lastPoint; ++p)
                if (X(xl, p) - s0 <= z0) ag = std::max(ag, designArea(p));
        } else if (rightZone) {
            for (int p = col(span, spanpoints::kLastDesignPoint); p >= supportBarData.Get(j, span + 1).firstPoint && p >= 1; --p)
                if (X(xl, p) - s0 >= z1) ag = std::max(ag, designArea(p));
            if (span != lastSpan) {
                const float nextStart = spans->spanPosition.Get(span + 1, 1);
                const float nextZ0 = spanZoneData.Get(j, span + 1, P, 0);
                for (int p = col(span + 1, spanpoints::kFirstDesignPoint); p <= supportBarData.Get(j, span + 1).lastPoint; ++p)
                    if (X(xl, p) - nextStart <= nextZ0) ag = std::max(ag, designArea(p));
            }
        } else {
            for (int p = col(span, spanpoints::kFirstDesignPoint); p <= col(span, spanpoints::kLastDesignPoint); ++p)
                if (z0 < X(xl, p) - s0 && X(xl, p) - s0 < z1) ag = std::max(ag, designArea(p));
        }
        KeepShrinkageZoneArea(span, zone, ag);
    }

    const float provided = userSteel ? GetProvidedSteel(2, point, false) : 0.0f;
    float A = Ast - (r(point, 0) + r(point, 1)) - provided;
    const float rv0 = r(point, v), rP0 = r(point, P);
    if (!(A > 0.0f) || !Usable(A)) return;
    // First the span face up to the span's largest requirement.
    if (A <= aE - r(point, v)) {
        r(point, v) += A;
        A = 0.0f;
    } else {
        A -= aE - r(point, v);
        r(point, v) = aE;
    }
    // The span bars are fully developed at a support point that took steel
    // (a table not sized yet is left alone: a write past its extents would
    // change its default).
    const bool marks =
        j < spanEndMarks.GetExtent(0) && span < spanEndMarks.GetExtent(1) && spanEndMarks.GetExtent(2) >= 2;
    if (marks && point == col(span, spanpoints::kFirstPoint)) spanEndMarks.At(j, span, 0) = 100.0f;
    else if (marks && point == col(span, spanpoints::kLastPoint)) spanEndMarks.At(j, span, 1) = 100.0f;
    if (A > 0.0f) {
        // Then the support face up to its design area; the rest shared.
        if ((ag != 0.0f) == (aE != 0.0f)) {
            if (A <= ag - r(point, P)) {
                r(point, P) += A;
            } else {
                A -= ag - r(point, P);
                r(point, P) = ag;
                if (A > 0.0f) {
                    r(point, v) += A / 2.0f;
                    r(point, P) += A / 2.0f;
                }
            }
        } else if (aE == 0.0f) {
            r(point, P) += A;
        } else {
            r(point, v) += A;
        }
    }

    const float reached = r(point, v);
    if (reached > rv0) {
        if (s < spanStSteel.GetExtent(0) && span < spanStSteel.GetExtent(1))
            spanStSteel.At(s, span) = std::max(spanStSteel.Get(s, span), reached - rv0);
        // The span-bar zone of the point takes the raised value.
        SetSpanBarBounds(span);
        for (int i = 1; i <= 3; ++i) {
            const float lo = intervalBounds.Get(i), hi = intervalBounds.Get(i + 1);
            if (!(lo <= x && x <= hi)) continue;
            for (int p = col(span, spanpoints::kFirstPoint); p <= col(span, spanpoints::kLastPoint); ++p)
                if (lo <= X(xl, p) && X(xl, p) <= hi && r(p, v) < reached) r(p, v) = reached;
            break;
        }
    }
    const float reachedP = r(point, P);
    if (reachedP > rP0) {
        const float d = reachedP - rP0;
        const int charged = !rightZone ? span : (span != lastSpan ? span + 1 : -1);
        if (charged >= 0 && s < supportStSteel.GetExtent(0) && charged < supportStSteel.GetExtent(1))
            supportStSteel.At(s, charged) = std::max(supportStSteel.Get(s, charged), d);
        currentSupport = span;
        SetSupportBarBounds(span);
        const int supports = spans->GetSupportCount();
        for (int i = 2; i <= 6; ++i) {
            const float lo = intervalBounds.Get(i), hi = intervalBounds.Get(i + 1);
            if (!(lo <= x && x <= hi)) continue;
            const int from = supportBarData.Get(j, std::max<int>(span, 1)).firstPoint;
            const int to = supportBarData.Get(j, span < supports ? span + 1 : span).lastPoint;
            for (int p = std::max(from, 0); p <= to; ++p)
                if (lo <= X(xl, p) && X(xl, p) <= hi && r(p, P) < reachedP) r(p, P) = reachedP;
            break;
        }
    }
}

bool OutDetrebar::FindShrinkageZoneArea(int span, int zone, float& area) const {
    const size_t i = static_cast<size_t>(span) * 3 + static_cast<size_t>(zone);
    if (!zoneAreas.active || span < 0 || i >= zoneAreas.known.size() || !zoneAreas.known[i]) return false;
    area = zoneAreas.area[i];
    return true;
}

void OutDetrebar::KeepShrinkageZoneArea(int span, int zone, float area) {
    if (!zoneAreas.active || span < 0) return;
    const size_t i = static_cast<size_t>(span) * 3 + static_cast<size_t>(zone);
    if (i >= zoneAreas.known.size()) zoneAreas.known.resize(i + 1, 0), zoneAreas.area.resize(i + 1, 0.0f);
    zoneAreas.known[i] = 1;
    zoneAreas.area[i] = area;
}

void OutDetrebar::AddShrinkageTemperatureSteel() {
    using namespace layout_passes;
    using namespace shrinkage_temperature;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const Items items = ItemsOf(*this);
    if (!spans || !items.Complete()) return;
    const OutXLocation& xl = *items.points;
    const short j = currentStrip;
    const int n = spans->numOfSpans;
    auto col = [&](int k, int c) { return SpanPoint(xl, k, c); };
    // A strip without steel of the user's has none at any point: the
    // sections are not built for it, and the one of the last point is
    // built at the end, so that the pass leaves the section as it always
    // has (every point's build starts afresh from the same input).
    const bool userSteel = StripHoldsUserSteel(j);
    // The support-face areas of the zones are kept for this pass only.
    struct ZoneAreas {
        OutDetrebar& item;
        explicit ZoneAreas(OutDetrebar& d) : item(d) { item.zoneAreas.Begin(); }
        ~ZoneAreas() { item.zoneAreas.End(); }
    } zoneAreas(*this);
    const bool builds = j - 1 >= 0 && j - 1 < requiredSteel.GetExtent(0);
    short lastPoint = -1;
    auto at = [&](int span, int p) {
        AddShrinkageTemperatureAtPoint(*spans, items, static_cast<short>(span), static_cast<short>(p), userSteel);
        lastPoint = static_cast<short>(p);
    };
    // The order matters: every point raises the points of its zone.
    if (spans->leftCantilever == 1)
        for (int p = col(0, spanpoints::kLastDesignPoint); p >= col(0, spanpoints::kFirstDesignPoint) && p >= 1; --p)
            at(0, p);
    for (short m = 1; m <= n; ++m) {
        int start = static_cast<int>(stStartPoint.Get(j, m));
        if (start < 1) start = col(m, spanpoints::CriticalSpanPointColumn(j));
        if (start < 1) continue;
        at(m, start);
        for (int p = start - 1; p >= col(m, spanpoints::kFirstDesignPoint) && p >= 1; --p) at(m, p);
        for (int p = start + 1; p <= col(m, spanpoints::kLastDesignPoint); ++p) at(m, p);
    }
    if (spans->rightCantilever == 1)
        for (int p = std::max(col(n + 1, spanpoints::kFirstDesignPoint), 1); p <= col(n + 1, spanpoints::kLastDesignPoint); ++p)
            at(n + 1, p);
    if (!userSteel && builds && lastPoint >= 0) GetProvidedSteel(2, lastPoint, false);

    // The notes: one per span and per support that took more than a trace.
    OutDetreinf* notes = LayoutItem<OutDetreinf>();
    if (!notes) return;
    auto& c10 = notes->comments;
    const int rows = std::max(spans->GetLastMember(), spans->GetSupportCount()) + 2;
    if (c10.GetExtent(0) < j || c10.GetExtent(1) < rows || c10.GetExtent(2) < 10)
        c10.Resize(std::max<int>(c10.GetExtent(0), j), std::max<int>(c10.GetExtent(1), rows),
                   std::max<int>(c10.GetExtent(2), 10));
    auto note = [&](int word, int number, int what) {
        char formatted[24];
        std::snprintf(formatted, sizeof formatted, " %d - ", number);
        std::string text = LoadStr(word) + " - " + formatted;
        if (stripCount != 1) text += LoadStr(j == 1 ? kColumnStrip : kMiddleStrip) + " - " + LoadStr(what) + " ";
        return CStr((text + LoadStr(kAddedForShrinkage)).c_str());
    };
    for (int i = spans->GetFirstMember(); i <= spans->GetLastMember(); ++i)
        if (spanStSteel.Get(j - 1, i) > kNoteThreshold) c10.At(j - 1, i, 8) = note(kSpanWord, i, kSpanReinforcement);
    for (currentSupport = 1; currentSupport <= spans->GetSupportCount(); ++currentSupport)
        if (supportStSteel.Get(j - 1, currentSupport) > kNoteThreshold)
            c10.At(j - 1, currentSupport, 9) = note(kColumnWord, currentSupport, kSupportReinforcement);
}
