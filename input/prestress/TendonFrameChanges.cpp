// How the tendons follow changes of the frame they lie in: every tendon
// re-profiled after a geometry change, with its end points kept at their
// distances from the concrete and a progress window for a long run; the
// drape ends beside a support whose column, transverse beam or drop panel
// changed; the light updates after general-data, load and span edits; a
// changed span carried by the tendons (anchorages that referred to a
// removed cantilever, tendon ends inside a changed end span); and the
// design strips merged into one or split into two.
#include <chrono>
#include <cstdio>
#include <string>

#include "document/ColoredCellList.h"
#include "document/DocumentHost.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/CStr.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonEndLevels.h"
#include "input/prestress/TendonProf.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace tendonframechanges {

constexpr int kCaptionId = 33028;
constexpr int kFinishedId = 33029;
constexpr int kBasisCover = 3238;
// The value that RecalculateAllTendons compares with the host's reprofile basis: a match rebuilds
// each span from its available drapes, while a different value takes the branch that updates
// profile heights.
constexpr int kBasisPercentDrape = 3237;
// Grids whose highlight entries gain or lose a row per tendon when the second strip comes or goes.
// Merge and split share the list so that their row numbering stays in step; grid 16 is coloured
// through HighlightRecord in both.
constexpr int kStripGrids[] = {110, 111, 112, 113, 116};

// A steady clock does not jump when the system time is set, so differences between two readings
// hold. A single reading has no meaning as a time of day.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// "%1.0f%% finished" with the percentage put in.
std::string FinishedText(int percent) {
    std::string text = LoadStr(kFinishedId);
    const std::string number = std::to_string(percent);
    std::string out;
    // The placeholders are replaced by hand, so the loaded text never reaches a printf-style call
    // as a format. With 40, "%1.0f%% finished" becomes "40% finished". Each match advances i by
    // one less than its length because the loop adds the last step. A lone '%' at the end matches
    // neither pattern and is copied as it stands.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 5, "%1.0f") == 0) {
            out += number;
            i += 4;
        } else if (text.compare(i, 2, "%%") == 0) {
            out += '%';
            i += 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A point of an end span put back at its kept distances, highlighted in
// the adopted profiles when its height moved.
void RelevelPoint(InPrestressDataSet& p, short tendon, short strip, short span, short point,
                  const tendonendlevels::EndPointDistances& d, int column, bool round) {
    TendonSpanRecord& r = p.spanRecords.At(tendon, strip, span);
    // The limit and the profile height are both stored as distances below this one reference
    // level, so it has to be the level after the geometry change, while d holds distances taken
    // before it. With a level of 200 and a kept d.h of 30, the point goes to 170. Points count
    // from 1, the arrays from 0.
    const float level = tendonendlevels::ReferenceLevel(r, point);
    r.limitHeight[point - 1] = level - d.a[point - 1];
    p.CalcAllowableCover(tendon, strip, span, point);
    TendonSpanRecord& q = p.spanRecords.At(tendon, strip, span);
    const float height = level - d.h[point - 1];
    // An unchanged height skips both rounding and highlighting, so the grid marks just the points
    // that were rewritten. The cover is still recalculated below, because the concrete may have
    // moved although the point did not.
    if (q.profileHeight[point - 1] != height) {
        q.profileHeight[point - 1] = height;
        if (round) p.RoundProfileHeight(tendon, strip, span, point);
        p.HighlightTendonCell(112, tendon, strip, span, column);
    }
    p.CalcProfileCover(tendon, strip, span, point);
}

}  // namespace tendonframechanges

// ---------------------------------------------------------------- every tendon after a geometry change

void InPrestressDataSet::RecalculateAllTendons() {
    using namespace tendonframechanges;
    const InSpansDataSet* spans = GetSpans();
    // Without a span data set n is 0, which also keeps the parabola correction further down from
    // running, as it asks for a span from 1 to n.
    const short n = spans ? spans->numOfSpans : 0;
    const int strips = GetStripCount();
    plat::UiPort& ui = plat::Ui();
    // An installed progressClock takes precedence, which lets the caller decide how time passes
    // for the progress window.
    const auto clock = progressClock ? progressClock : std::function<double()>(SteadySeconds);
    bool shown = false;
    double started = 0.0;
    // The frame model stays as it is through the pass.
    const SectionLevelMemoScope sameModel(*this);
    for (short t = 1; t <= tendonCount; ++t) {
        if (t == 1) started = clock();
        const short orientation = profileOrientation.Get(t);
        // With other orientations the end points are not put back at their kept distances, but the
        // section levels, heights and forces are still recalculated.
        const bool relevel = orientation == 0 || orientation == 1;
        for (short s = 1; s <= strips; ++s) {
            const short start = firstSpan.Get(t, s), end = lastSpan.Get(t, s);
            // Must be filled before UpdateTendonSectionLevels, since the distances relate to the
            // old concrete. Points 1 and 2 come from the tendon's first span, 4 and 5 from its
            // last; for a one-span tendon both are the same record. The entry for point 3 is not
            // filled, and no RelevelPoint call asks for it.
            tendonendlevels::EndPointDistances kept;
            {
                const tendonendlevels::EndPointDistances a =
                    tendonendlevels::TakeEndDistances(spanRecords.Get(t, s, start), true, false);
                const tendonendlevels::EndPointDistances b =
                    tendonendlevels::TakeEndDistances(spanRecords.Get(t, s, end), false, true);
                for (int i : {0, 1}) {
                    kept.a[i] = a.a[i];
                    kept.h[i] = a.h[i];
                }
                for (int i : {3, 4}) {
                    kept.a[i] = b.a[i];
                    kept.h[i] = b.h[i];
                }
            }
            UpdateTendonSectionLevels(t, s);
            for (short k = start; k <= end; ++k) {
                // Low point height before this span is reworked, kept so that the highlight test
                // below compares with what the user last saw rather than with an intermediate
                // height.
                const float lowBefore = spanRecords.Get(t, s, k).profileHeight[2];
                if (k == start && relevel) {
                    // The highlight column follows from the point as 2 * point - 1: points 1, 2, 4
                    // and 5 use columns 1, 3, 7 and 9, and the low point uses 5.
                    RelevelPoint(*this, t, s, k, 1, kept, 1, true);
                    const TendonSpanRecord& r = spanRecords.Get(t, s, k);
                    // Point 2 is moved separately only if the straight piece runs more than 1.0
                    // past the anchorage. With the anchorage at 30 and the straight length at 30.5
                    // the two points practically coincide, and point 2 is left to the steps that
                    // follow. Point 4 is treated alike at the right end.
                    if (r.leftStraightLength - r.leftAnchorageInSpan > 1.0f) RelevelPoint(*this, t, s, k, 2, kept, 3, true);
                }
                if (k == end && relevel) {
                    RelevelPoint(*this, t, s, k, 5, kept, 9, true);
                    const TendonSpanRecord& r = spanRecords.Get(t, s, k);
                    if (r.rightAnchorageInSpan - r.drapeEnd > 1.0f) RelevelPoint(*this, t, s, k, 4, kept, 7, false);
                }
                UpdateAllowableHeights(t, s, k, 0);
                const int basis = DocHost().GetReprofileBasis();
                if (basis != kBasisPercentDrape) {
                    if (k == start) AlignAdjacentProfilePoints(t, s, k, 1, 1, 1);
                    if (k == end) AlignAdjacentProfilePoints(t, s, k, 5, 1, 1);
                    const int r = UpdateSpanProfileHeights(t, s, k, 1);
                    if (k == start) AlignAdjacentProfilePoints(t, s, k, 1, 0, 1);
                    if (k == end) AlignAdjacentProfilePoints(t, s, k, 5, 0, 1);
                    if (r == 0 && k > 0 && k <= n && spanRecords.Get(t, s, k).profileType == 0) {
                        // The stored low height includes the parabola value, so the old value is
                        // taken out before the iteration and the new one added afterwards. A
                        // height of 100 with an old value of 4 and a new one of 6 goes through 96
                        // to 102. Leaving out the subtraction would add the correction again on
                        // every pass.
                        spanRecords.At(t, s, k).profileHeight[2] -= spanRecords.Get(t, s, k).parabolaValue;
                        UpdateParabolaValueIterated(t, s, k);
                        TendonSpanRecord& q = spanRecords.At(t, s, k);
                        q.profileHeight[2] += q.parabolaValue;
                        RoundProfileHeight(t, s, k, 3);
                        if (spanRecords.Get(t, s, k).profileHeight[2] != lowBefore) HighlightTendonCell(112, t, s, k, 5);
                    }
                } else {
                    AdjustParabolaHeights(t, s, k);
                    SetSpanToAllowableHeights(t, s, k);
                    if (k == start) {
                        AlignAdjacentProfilePoints(t, s, k, 1, 0, 1);
                        AlignAdjacentProfilePoints(t, s, k, 1, 1, 1);
                    }
                    if (k == end) {
                        AlignAdjacentProfilePoints(t, s, k, 5, 0, 1);
                        AlignAdjacentProfilePoints(t, s, k, 5, 1, 1);
                    }
                    float parabola = 0.0f, left = 0.0f, right = 0.0f;
                    // The available drapes are measured once the span stands at its allowable
                    // heights and the tendon ends are aligned, and are stored before
                    // RecalculateSpanDrapes works on the span.
                    CalcAvailableDrapes(t, s, k, &parabola, &left, &right);
                    TendonSpanRecord& q = spanRecords.At(t, s, k);
                    q.availableParabolaDrape = parabola;
                    q.availableLeftPointDrape = left;
                    q.availableRightPointDrape = right;
                    RecalculateSpanDrapes(t, s, k);
                }
                UpdateProfileHeightDatum(t, s, k);
            }
            // A second pass, because aligning a span's left end involves its neighbour, whose
            // heights are final only after the first loop. The right end is aligned just for the
            // last span; elsewhere it is the left end of the next span and gets its turn there.
            for (short k = start; k <= end; ++k) {
                AlignAdjacentProfilePoints(t, s, k, 1, 1, 1);
                AlignAdjacentProfilePoints(t, s, k, 1, 0, 1);
                if (k == end) {
                    AlignAdjacentProfilePoints(t, s, k, 5, 1, 1);
                    AlignAdjacentProfilePoints(t, s, k, 5, 0, 1);
                }
                AdjustParabolaHeights(t, s, k);
                UpdateParabolaValue(t, s, k);
                CalcProfileCovers(t, s, k);
                UpdateSpanDrapes(t, s, k);
                CalcSpanEndSlopes(t, s, k);
                UpdateDrapePercentages(t, s, k);
            }
            // Forces, ratios and balanced loads describe the finished profile, so they wait until
            // every span of the strip has been through both loops.
            CalculateStrandForces(t, s, 0);
            CalculateStrandForces(t, s, 1);
            UpdateAverageStripWidths(t, s);
            CalcRelativeMinTendonRatio(t, s);
            UpdateTendonSpans(t, s);
            CalcBalancedLoads(t, s);
            RecalculateTendonProfile(t, s);
        }
        UpdateTendonAllSpans(t);
        // The first tendon serves as a sample for the whole run. At 0.1 s each, 50 tendons are
        // estimated at 5 s and open the window, while 30 tendons, at 3 s, run without one. The
        // decision is not taken again later.
        if (t == 1 && (clock() - started) * tendonCount > 4.0) {
            ui.ShowProgress(LoadStr(kCaptionId));
            shown = true;
        }
        // Integer division rounds down, so tendon 3 of 7 shows 42, and the last tendon gives
        // exactly 100. The count cannot be zero inside this loop.
        if (shown) ui.SetProgress(t * 100 / tendonCount, FinishedText(t * 100 / tendonCount));
    }
    MarkForUpdate(111);
    MarkForUpdate(112);
    if (shown) ui.EndProgress();
}

// Returns 1 if at least one tendon reported a change in UpdateSupportDrapeLimits, otherwise 0.
// Support k stands between spans k - 1 and k, so support 3 touches spans 2 and 3; a span outside
// the tendon's own run is passed over. The tendon totals are refreshed whether or not a limit
// changed.
int InPrestressDataSet::RedrapeAtSupport(short support, int drapeToKind, short side) {
    int result = 0;
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        for (short s = 1; s <= strips; ++s)
            for (short k : {static_cast<short>(support - 1), support}) {
                if (k < firstSpan.Get(t, s) || k > lastSpan.Get(t, s)) continue;
                if (UpdateSupportDrapeLimits(t, s, k, support, drapeToKind, side)) result = 1;
            }
        UpdateTendonAllSpans(t);
    }
    return result;
}

// The lightest refresh: strand forces are taken as they are and no profile point is moved. Use
// RecalculateAllTendonProfiles when the forces themselves may be out of date.
void InPrestressDataSet::UpdateAllTendons() {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        for (short s = 1; s <= strips; ++s) {
            UpdateTendonSpans(t, s);
            CalcRelativeMinTendonRatio(t, s);
            CalcBalancedLoads(t, s);
        }
        UpdateTendonAllSpans(t);
    }
    MarkForUpdate(112);
}

// Also renews the strand forces, which must come before the ratio and balanced loads of the same
// strip. It marks no grid for update itself; ApplySpanChange does so after calling it.
void InPrestressDataSet::RecalculateAllTendonProfiles() {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        for (short s = 1; s <= strips; ++s) {
            CalculateStrandForces(t, s, 1);
            CalculateStrandForces(t, s, 0);
            UpdateTendonSpans(t, s);
            CalcRelativeMinTendonRatio(t, s);
            CalcBalancedLoads(t, s);
        }
        UpdateTendonAllSpans(t);
    }
}

// ---------------------------------------------------------------- a changed span

void InPrestressDataSet::ApplySpanChange(int span, int bothCantilevers) {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        for (short s = 1; s <= strips; ++s) {
            AdjustTendonToSpanChange(t, s, static_cast<short>(span), bothCantilevers);
            profileCalcState.At(t, s) = 1;
        }
        UpdateTendonAllSpans(t);
    }
    // Runs after the loop, when every tendon has taken over the changed span, and before the grids
    // are marked so that they show the new forces.
    RecalculateAllTendonProfiles();
    for (int grid : {110, 111, 112, 16}) MarkForUpdate(grid);
}

// Sorts the change into cases: a removed left or right cantilever, a span within the tendon's run,
// or a span left of it, where just the absolute positions shift. For a span right of the run the
// tendon's geometry stays as it is. The coupler check and the effects to balance follow in each
// case. Without span data nothing is done.
void InPrestressDataSet::AdjustTendonToSpanChange(short tendon, short strip, short span, int bothCantilevers) {
    using namespace tendonendlevels;
    const InSpansDataSet* spans = GetSpans();
    if (!spans) return;
    const short n = spans->numOfSpans;
    // Extent before the change: 1 reaches both frame ends, 2 the left only, 3 the right only, 4
    // neither. It must be read before UpdateTendonEnds, because the coupler test at the end
    // compares it with the new value.
    const short k0 = tendonExtent.Get(tendon, strip);
    const bool fromLeft = k0 == 1 || k0 == 2, toRight = k0 == 1 || k0 == 3;
    // Span whose effects to balance are recalculated at the end. For a removed cantilever this
    // becomes the neighbouring span, 1 or n.
    short worked = span;
    // The right anchorage of a tendon that runs to the frame's right end.
    auto moveRightToFrameEnd = [&]() {
        rightAnchorageColumn.At(tendon, strip) = static_cast<short>(n + 1 + spans->rightCantilever);
        float& d = rightAnchorageDistance.At(tendon, strip);
        const float fromEnd = rightAnchorageOffset.Get(tendon, strip);
        if (d > 0.0f || (d == 0.0f && fromEnd == 0.0f)) d = spans->spanLength.Get(n + 1) - fromEnd;
    };
    if (span == 0 && !spans->leftCantilever) {
        if (fromLeft) {
            worked = 1;
            leftAnchorageColumn.At(tendon, strip) = 1;
            float& d = leftAnchorageDistance.At(tendon, strip);
            const float fromStart = leftAnchorageOffset.Get(tendon, strip);
            // An anchorage outside column 1, or exactly on it with no offset, is set again from
            // the edge of the concrete: with 8 beyond the column and an offset of 3 it lands at
            // -5. One inside the span, with a positive distance, keeps its place. The right end
            // below mirrors this with the signs reversed.
            if (d < 0.0f || (d == 0.0f && fromStart == 0.0f)) d = fromStart - spans->spanLength.Get(0);
            if (bothCantilevers == 1) moveRightToFrameEnd();
            UpdateTendonEnds(tendon, strip);
            UpdateSpanTendonExtent(tendon, strip, 1);
            ApplyEndReverseCurve(tendon, strip, 1, 0);
            if (bothCantilevers == 1) {
                UpdateSpanTendonExtent(tendon, strip, n);
                ApplyEndReverseCurve(tendon, strip, n, 1);
            }
            MarkForUpdate(16);
        }
    } else if (span == n + 1 && !spans->rightCantilever) {
        if (toRight) {
            worked = n;
            rightAnchorageColumn.At(tendon, strip) = static_cast<short>(n + 1);
            float& d = rightAnchorageDistance.At(tendon, strip);
            const float fromEnd = rightAnchorageOffset.Get(tendon, strip);
            if (d > 0.0f || (d == 0.0f && fromEnd == 0.0f)) d = spans->spanLength.Get(n + 1) - fromEnd;
            UpdateTendonEnds(tendon, strip);
            UpdateSpanTendonExtent(tendon, strip, n);
            ApplyEndReverseCurve(tendon, strip, n, 1);
            MarkForUpdate(16);
        }
    } else if (span >= firstSpan.Get(tendon, strip) && span <= lastSpan.Get(tendon, strip)) {
        const bool first = span == firstSpan.Get(tendon, strip);
        const bool last = span == lastSpan.Get(tendon, strip);
        const float L = spans->spanLength.Get(span);
        // The end distances and the low point cover must be taken while the record still describes
        // the span before its change; RestoreEndPoints and RestoreLowPoint need them after the new
        // section levels are known.
        const EndPointDistances kept = TakeEndDistances(spanRecords.Get(tendon, strip, span), first, last);
        const LowPointCover low = TakeLowPointCover(*this, tendon, strip, span);
        if (first && spanRecords.Get(tendon, strip, span).leftAnchorageInSpan > 0.0f) {
            TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
            // The shortened span no longer reaches the left anchorage, so it falls back to the
            // column line. An anchorage at 120 in a span now 100 long goes to 0, together with its
            // straight piece.
            if (L <= r.leftAnchorageInSpan) {
                leftAnchorageDistance.At(tendon, strip) = 0.0f;
                r.leftAnchorageInSpan = 0.0f;
                r.leftStraightLength = 0.0f;
                HighlightTendonCell(110, tendon, strip, span, 1);
            }
        }
        const TendonSpanRecord& r0 = spanRecords.Get(tendon, strip, span);
        // Copies from the old record. Since anchorage position and end offset add up to the span
        // length, e + b is the old length even though L is already the new one. The difference d
        // lets the straight piece be rebuilt once the offset has changed.
        float d = r0.rightEndOffset - r0.rightStraightLength;
        const float e = r0.rightAnchorageInSpan, b = r0.rightEndOffset;
        if (last) {
            TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
            const short rc = rightAnchorageColumn.Get(tendon, strip);
            auto keepFromRight = [&]() {
                rightAnchorageDistance.At(tendon, strip) = spans->spanPosition.Get(span, 2) - spans->spanPosition.Get(rc, 1) - b;
                r.rightAnchorageInSpan = L - b;
            };
            // An anchorage in the left half of both the old and the new length keeps its distance
            // from the left. With e = 100 and b = 200, a new length of 250 leaves it at 100 and
            // makes the offset 150. Profile type 3 does so whenever the anchorage still lies
            // inside the span.
            if ((r.profileType == 3 && e < L) || (e < (e + b) * 0.5f && e < L * 0.5f)) {
                r.rightEndOffset = L - e;
            } else if (e < L) {
                // Nearer the right, the distance from the right support is kept instead: e = 200
                // and b = 100 in a span now 260 long gives an anchorage at 160.
                keepFromRight();
            } else if (r.profileType != 3 && r.leftStraightLength + d + L * 0.25f < L - b) {
                keepFromRight();
            } else {
                d = 0.0f;
                rightAnchorageDistance.At(tendon, strip) =
                    spans->spanPosition.Get(n + 1, 2) - spans->spanPosition.Get(rc, 1);
                if (span == n && !spans->rightCantilever) {
                    // Beyond the last column the offset turns negative and the position exceeds L,
                    // so that their sum remains L. With L = 300 and 10 of concrete past the column
                    // they become -10 and 310.
                    r.rightEndOffset = r.rightStraightLength = -spans->spanLength.Get(n + 1);
                    r.rightAnchorageInSpan = r.drapeEnd = spans->spanLength.Get(n + 1) + L;
                } else {
                    r.rightEndOffset = r.rightStraightLength = 0.0f;
                    r.rightAnchorageInSpan = r.drapeEnd = L;
                }
                HighlightTendonCell(110, tendon, strip, span, 3);
            }
        }
        UpdateTendonEnds(tendon, strip);
        UpdateSpanTendonExtent(tendon, strip, span);
        {
            TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
            // Restores the old difference between end offset and straight length on the new
            // offset; d is 0 where the tendon end was moved out to the support.
            r.rightStraightLength = r.rightEndOffset - d;
        }
        UpdateDrapeEnd(tendon, strip, span);
        {
            TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
            // A drape end left of the span start means the straight piece no longer fits, so it is
            // dropped and the drape runs up to the anchorage.
            if (r.drapeEnd < 0.0f) {
                r.drapeEnd = r.rightAnchorageInSpan;
                r.rightStraightLength = r.rightEndOffset;
            }
        }
        SetPointLoadLocations(tendon, strip, span);
        UpdateSpanSectionLevels(tendon, strip, span);
        RestoreEndPoints(*this, tendon, strip, span, first, last, kept);
        UpdateAllowableHeights(tendon, strip, span, 0);
        if (first) AlignAdjacentProfilePoints(tendon, strip, span, 1, 1, 1);
        if (last) AlignAdjacentProfilePoints(tendon, strip, span, 5, 1, 1);
        UpdateSpanProfileHeights(tendon, strip, span, 0);
        if (first) AlignAdjacentProfilePoints(tendon, strip, span, 1, 0, 1);
        if (last) AlignAdjacentProfilePoints(tendon, strip, span, 5, 0, 1);
        AdjustParabolaHeights(tendon, strip, span);
        RestoreLowPoint(*this, tendon, strip, span, low);
        CentreLowPoint(tendon, strip, span);
        UpdateSpanProfile(*this, tendon, strip, span);
        UpdateProfileHeightDatum(tendon, strip, span);
    } else if (span < firstSpan.Get(tendon, strip)) {
        // The tendon itself is untouched, but the columns to the right of the changed span have
        // moved. Its absolute positions are therefore rebuilt from column position plus distance:
        // a column now at 600 and a distance of 50 give 650.
        leftAnchoragePosition.At(tendon, strip) =
            leftAnchorageDistance.Get(tendon, strip) + spans->spanPosition.Get(leftAnchorageColumn.Get(tendon, strip), 1);
        rightAnchoragePosition.At(tendon, strip) = spans->spanPosition.Get(rightAnchorageColumn.Get(tendon, strip), 1) +
                                                   rightAnchorageDistance.Get(tendon, strip);
    }
    const short k1 = tendonExtent.Get(tendon, strip);
    // An end that did not reach the frame end before but does now gets its coupler entry set to
    // 'N'. Index 0 is the left end, 1 the right.
    if ((k1 == 1 || k1 == 2) && (k0 == 3 || k0 == 4)) coupler.At(tendon, strip, 0) = 'N';
    if ((k1 == 1 || k1 == 3) && (k0 == 2 || k0 == 4)) coupler.At(tendon, strip, 1) = 'N';
    CalcEffectsToBalance(tendon, worked);
    if (bothCantilevers == 1) CalcEffectsToBalance(tendon, n);
}

// ---------------------------------------------------------------- one strip or two

void InPrestressDataSet::MergeIntoOneStrip() {
    if (tendonCount <= 0) return;
    // Runs from the last tendon down because removing an entry shifts the rows after it. Three
    // tendons give the rows 5, 3 and 1, each still valid when its turn comes; counting upwards
    // would hit the wrong rows.
    for (short t = tendonCount; t >= 1; --t) {
        const int row = 2 * t - 1;
        if (highlightChanges == 1 && itemList) {
            itemList->HighlightRecord(16, row, kColourWhite, -1, 0, 0, true);
            for (int grid : tendonframechanges::kStripGrids) itemList->RemoveHighlightEntry(grid, row, -1);
        }
    }
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    for (short t = 1; t <= tendonCount; ++t) {
        // Strip 1 now carries the whole load, including in the cantilever spans 0 and n + 1. This
        // has to precede the forces and balanced loads below.
        for (short k = 0; k <= n + 1; ++k) spanRecords.At(t, 1, k).stripLoadFraction = 1.0f;
        UpdateTendonSpans(t, 1);
        CalculateStrandForces(t, 1, 0);
        CalculateStrandForces(t, 1, 1);
        CalcRelativeMinTendonRatio(t, 1);
        CalcBalancedLoads(t, 1);
        UpdateTendonAllSpans(t);
    }
    FitTendonGeometry();
    if (tendonProf) tendonProf->FitArrays();
    MarkForUpdate(16);
    MarkForUpdate(125);
}

void InPrestressDataSet::SplitIntoTwoStrips() {
    // Comes before the records of strip 2 are written, and before the early return, so it also
    // runs when there are no tendons yet.
    FitTendonGeometry();
    if (tendonProf) tendonProf->OnSecondStripAdded();
    if (tendonCount <= 0) return;
    if (highlightChanges == 1 && itemList)
        for (short t = 1; t <= tendonCount; ++t) {
            const int row = GetTendonRow(t, 2);
            itemList->HighlightRecord(16, row, kColourError, 1, 0, 0, true);
            for (int grid : tendonframechanges::kStripGrids) itemList->InsertHighlightEntry(grid, row, -1);
        }
    FrameDataSets* sets = GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    // Part of the load given to strip 1; strip 2 gets the remainder. At 75 percent they receive
    // 0.75 and 0.25. Without general data strip 1 keeps everything and strip 2 gets 0.
    const float share = general ? general->columnStripLoadPercent / 100.0f : 1.0f;
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        profileCalcState.At(t, 2) = 1;
        topCover.At(t, 2) = topCover.Get(t, 1);
        bottomCover.At(t, 2) = bottomCover.Get(t, 1);
        anchorageSize.At(t, 2) = anchorageSize.Get(t, 1);
        strandCount.At(t, 2) = strandCount.Get(t, 1);
        UpdateTendonMaterials(t);
        leftAnchorageColumn.At(t, 2) = leftAnchorageColumn.Get(t, 1);
        leftAnchorageDistance.At(t, 2) = leftAnchorageDistance.Get(t, 1);
        rightAnchorageColumn.At(t, 2) = rightAnchorageColumn.Get(t, 1);
        rightAnchorageDistance.At(t, 2) = rightAnchorageDistance.Get(t, 1);
        leftAnchorageType.At(t, 2) = leftAnchorageType.Get(t, 1);
        coupler.At(t, 2, 0) = coupler.Get(t, 1, 0);
        coupler.At(t, 2, 1) = coupler.Get(t, 1, 1);
        rightAnchorageType.At(t, 2) = rightAnchorageType.Get(t, 1);
        reverseCurve.At(t, 2, 1) = reverseCurve.Get(t, 1, 1);
        reverseCurve.At(t, 2, 2) = reverseCurve.Get(t, 1, 2);
        jackingForcePercent.At(t, 2) = jackingForcePercent.Get(t, 1);
        for (short k = 0; k <= n + 1; ++k) {
            // Strip 2 inherits the anchorages, covers and strand count, but not the profile of
            // strip 1. Its spans start from default records with just the reverse curve radius
            // carried over, and the calls below build a new default profile.
            TendonSpanRecord record = MakeDefaultTendonSpanRecord();
            record.reverseCurveRadius = spanRecords.Get(t, 1, k).reverseCurveRadius;
            record.stripLoadFraction = 1.0f - share;
            spanRecords.At(t, 2, k) = record;
            spanRecords.At(t, 1, k).stripLoadFraction = share;
        }
        // Read before UpdateTendonEnds so that UpdateSpanStates receives the extent from before
        // the ends were worked out.
        const short extent = tendonExtent.Get(t, 2);
        UpdateTendonEnds(t, 2);
        UpdateTendonSpanRange(t, 2);
        UpdateSpanStates(t, 2, extent);
        ResetProfileTypes(t, 2);
        CalcDefaultDrapeLocations(t, 2);
        UpdateTendonSectionLevels(t, 2);
        SetTendonDefaults(t, 2, 1);
        // Strip 1 is included because its load fraction has just changed too, although its profile
        // has not.
        for (short s = 1; s <= strips; ++s) {
            UpdateFullLengthStrands(t, s);
            UpdateTendonSpans(t, s);
            CalculateStrandForces(t, s, 0);
            CalculateStrandForces(t, s, 1);
            CalcRelativeMinTendonRatio(t, s);
            CalcBalancedLoads(t, s);
        }
        UpdateTendonAllSpans(t);
    }
    MarkForUpdate(16);
    MarkForUpdate(125);
}
