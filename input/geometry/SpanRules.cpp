// The spans' reactions: spans and cantilevers added and removed, the
// effective flange width and the column strip widths, and the rules behind
// the cells of the spans grid.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "platform/StringTable.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace span_rules {

// The ids 0 and 3 are also the indices under which the general data and the beams are fetched from
// itemList.
constexpr int kSpansGrid = 1;
constexpr int kBeamsGrid = 3;
constexpr int kGeneralGrid = 0;
constexpr int kPatternLiveLoadRow = 21;
// A new span without a length to copy, and the shortest cantilever made
// from an end.
constexpr float kDefaultSpanLength = 5000.0f;
constexpr float kMinimumCantilever = 2000.0f;

// Beam grid fields.
constexpr int kBeamFlangeWidth = 3;
constexpr int kBeamLeftZoneLength = 4;
constexpr int kBeamLeftZoneWidth = 5;
constexpr int kBeamCentreZoneWidth = 6;
constexpr int kBeamRightZoneLength = 7;
constexpr int kBeamRightZoneWidth = 8;

// The codes whose support reference length is the larger adjacent span
// (BS 8110, SABS-0100, CP 65, CP 2013, IS 456/1343).
bool UsesLargerSpan(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }

}  // namespace span_rules

// Passes every array with one slice per span to f. Inserting and deleting both go through here, so
// that index i means the same span in all of them; a new array of this kind must be added to the
// list. The arrays differ in type and dimensions, which is why f is generic.
template <class F>
void InSpansDataSet::ForEachSpanArray(F f) {
    f(spanLength);
    f(slabDepth);
    f(slabDesignWidth);
    f(panelWidth);
    f(edgeDistance);
    f(columnStripWidth);
    f(middleStripWidth);
    f(spanPosition);
    f(edgePosition);
    f(clearSpan);
    f(lengthChanged);
    f(widthChanged);
    f(reservedSpanValues1);
    f(reservedSpanValues2);
    f(reservedSupportFlags);
    f(reservedSupportValues);
}

// Colours a cell as changed by the program. It does nothing while highlightChanges is off, as
// during ApplyNewFrame.
void InSpansDataSet::HighlightSpanCell(int gridId, int record, int field) {
    if (highlightChanges != 1 || !itemList) return;
    itemList->HighlightCells(gridId, record, field, record, field, geomdata::kChangeColour, 0, 0, 0, true);
}

// Unlike the highlighting, the return to the normal colour does not depend on highlightChanges.
void InSpansDataSet::RestoreSpanCell(int gridId, int record, int field) {
    if (!itemList) return;
    itemList->HighlightCells(gridId, record, field, record, field, geomdata::kNormalColour, 0, 0, 0, true);
}

// ------------------------------------------------------------ span changes

bool InSpansDataSet::OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                     int oldSpanCount) {
    using namespace span_rules;
    // Both counts are taken before anything changes. The rest of the method uses n as the old
    // number of spans, and the pattern load step at the end needs the old number of members.
    const int n = numOfSpans;
    const int oldMembers = n + leftCantilever + rightCantilever;
    InPrestressDataSet* prestress = geomdata::ItemAs<InPrestressDataSet>(itemList, 16);
    InTransBeamsDataSet* trans = geomdata::ItemAs<InTransBeamsDataSet>(itemList, 5);

    // One call does one thing: it makes the left cantilever, makes the right one, or inserts count
    // spans, in that order of precedence. A request that cannot be met returns false before
    // anything is changed.
    if (makeLeftCantilever == 1) {
        if (leftCantilever == 1) return false;
        leftCantilever = 1;
        if (trans) trans->UpdateEndSupport(0);
        if (itemList) itemList->HighlightRecord(kSpansGrid, 0, geomdata::kChangeColour, 1);
        if (n + rightCantilever >= 1) {
            // A new cantilever copies the length of the one at the other end. Without one it keeps
            // its own end length, but at least 2000, so an end of 200 becomes 2000.
            if (rightCantilever)
                spanLength.At(0) = spanLength.Get(n + 1);
            else if (spanLength.Get(0) < kMinimumCantilever)
                spanLength.At(0) = kMinimumCantilever;
            slabDepth.At(0) = slabDepth.Get(1);
            slabDesignWidth.At(0) = slabDesignWidth.Get(1);
            // Both ends of the cantilever take the values of the near end of span 1, so that the
            // slab runs on without a step over the support.
            panelWidth.At(0, 1) = panelWidth.At(0, 2) = panelWidth.Get(1, 1);
            edgeDistance.At(0, 0) = edgeDistance.At(0, 1) = edgeDistance.Get(1, 0);
            columnStripWidth.At(0, 1) = columnStripWidth.At(0, 2) = columnStripWidth.Get(1, 1);
        }
    } else if (makeRightCantilever == 1) {
        if (rightCantilever == 1) return false;
        rightCantilever = 1;
        if (trans) trans->UpdateEndSupport(n + 1);
        if (itemList) itemList->HighlightRecord(kSpansGrid, n + 1, geomdata::kChangeColour, 1);
        if (n + leftCantilever >= 1) {
            // Kept before the end length is overwritten below.
            savedRightEndLength = spanLength.Get(n + 1);
            if (leftCantilever)
                spanLength.At(n + 1) = spanLength.Get(0);
            else if (spanLength.Get(n + 1) < kMinimumCantilever)
                spanLength.At(n + 1) = kMinimumCantilever;
            slabDepth.At(n + 1) = slabDepth.Get(n);
            slabDesignWidth.At(n + 1) = slabDesignWidth.Get(n);
            panelWidth.At(n + 1, 1) = panelWidth.At(n + 1, 2) = panelWidth.Get(n, 2);
            edgeDistance.At(n + 1, 0) = edgeDistance.At(n + 1, 1) = edgeDistance.Get(n, 1);
            columnStripWidth.At(n + 1, 1) = columnStripWidth.At(n + 1, 2) = columnStripWidth.Get(n, 2);
        }
        // A right cantilever adds a slice to the prestress arrays, while a left one does not.
        // OnSpansDeleted follows the same rule when it removes slices.
        if (prestress) {
            prestress->spanLength.InsertSlices(0, n + 1, 1);
            prestress->spanPosition.InsertSlices(0, n + 1, 1);
        }
    } else {
        if (count < 1 || at < 1 || at > n + 1) return false;
        numOfSpans = static_cast<short>(n + count);
        numOfSupports = static_cast<short>(n + count + 1);
        // The source is normally the span to the left of the insertion. At the start it is the old
        // first span, which the insertion moves from 1 to count + 1: after two new spans it stands
        // at 3. In a frame without spans, slot 0 is the source unless only a right cantilever
        // exists. The index is used after the slices were inserted, so it must be in the new
        // numbering.
        int d = at - 1;
        if (at == 1) d = (oldSpanCount < 1 && (leftCantilever || !rightCantilever)) ? 0 : count + 1;
        ForEachSpanArray([&](auto& a) { a.InsertSlices(0, at, count); });
        for (int i = at; i < at + count; ++i) {
            // A source of length 0 would give a span of no length, so the default of 5000 is used.
            spanLength.At(i) = spanLength.Get(d) != 0.0f ? spanLength.Get(d) : kDefaultSpanLength;
            slabDepth.At(i) = slabDepth.Get(d);
            slabDesignWidth.At(i) = slabDesignWidth.Get(d);
            // Both ends of the new span take the values of the source's right end (index 2, or 1
            // for the edge distance), which makes the new span uniform along its length.
            // Positions, clear spans and middle strips are derived values and are not filled in
            // here.
            panelWidth.At(i, 1) = panelWidth.At(i, 2) = panelWidth.Get(d, 2);
            edgeDistance.At(i, 0) = edgeDistance.At(i, 1) = edgeDistance.Get(d, 1);
            columnStripWidth.At(i, 1) = columnStripWidth.At(i, 2) = columnStripWidth.Get(d, 2);
            reservedSpanValues1.At(i) = reservedSpanValues1.Get(d);
            reservedSpanValues2.At(i) = reservedSpanValues2.Get(d);
        }
        BuildSpanNames();
        if (itemList)
            itemList->HighlightRecordRange(kSpansGrid, at, at + count - 1, geomdata::kChangeColour, 1);
        // The pictures of the later spans are moved up first, so that building the new ones does
        // not replace them.
        InsertRecordGraphics(at, count, 0);
        RebuildRecordGraphics(false, at, at + count - 1);
        if (prestress) {
            prestress->spanLength.InsertSlices(0, at, count);
            prestress->spanPosition.InsertSlices(0, at, count);
        }
    }
    BuildSpanNames();

    // A frame of fewer than two members has no load patterns to alternate, so pattern loading is
    // turned on when it grows. One span that gains a cantilever had one member and gets 'Y' and a
    // factor of 1. With two or more members before the change, the user's choice is left alone.
    if (oldMembers < 2) {
        InDesignDataSet* design = geomdata::ItemAs<InDesignDataSet>(itemList, 15);
        InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
        if (design) design->patternFactor = 1.0f;
        if (general) general->patternLiveLoad = 'Y';
        if (design) {
            design->ApplyPatternLiveLoad(1);
            design->UpdatePatternLoadingNodes();
        }
        if (itemList)
            itemList->HighlightRecordRange(kGeneralGrid, kPatternLiveLoadRow, kPatternLiveLoadRow,
                                           geomdata::kChangeColour);
        MarkForUpdate(kGeneralGrid);
    }
    MarkForUpdate(kSpansGrid);
    return true;
}

// Index 0 removes the left cantilever, n + 1 the right one, and 1 to n a group of count spans. All
// refusals come before the first change. The slots of a removed cantilever stay, because they then
// hold the plain end length.
bool InSpansDataSet::OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) {
    using namespace span_rules;
    const int n = numOfSpans;
    if (at < 1 - leftCantilever || at > n + rightCantilever) return false;
    // A group that runs past the last span would leave the arrays of
    // different lengths.
    if (at >= 1 && at <= n && (count < 1 || at + count - 1 > n)) return false;
    // A frame keeps at least one span, whoever asks.
    if (at >= 1 && at <= n && count >= n) return false;
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    InTransBeamsDataSet* trans = geomdata::ItemAs<InTransBeamsDataSet>(itemList, 5);
    InPrestressDataSet* prestress = geomdata::ItemAs<InPrestressDataSet>(itemList, 16);
    // Half the end column along the frame: the column below first.
    auto endOffset = [&](int support, float otherEnd, bool otherCantilever) {
        // A column 400 deep below the floor gives an end length of 200. With no column at all, the
        // length at the other end is copied, unless that is a cantilever, whose length would be
        // far too long for an end; then the result is 0.
        const float below = columns ? columns->parallelDimension.Get(support, 2) : 0.0f;
        const float above = columns ? columns->parallelDimension.Get(support, 1) : 0.0f;
        if (below > 0.0f) return 0.5f * below;
        if (above > 0.0f) return 0.5f * above;
        return otherCantilever ? 0.0f : otherEnd;
    };
    // The length is not cleared with the rest, as it goes on serving as the end length.
    auto clearSlot = [&](int i) {
        slabDepth.At(i) = slabDesignWidth.At(i) = 0.0f;
        panelWidth.At(i, 1) = panelWidth.At(i, 2) = 0.0f;
        edgeDistance.At(i, 0) = edgeDistance.At(i, 1) = 0.0f;
        columnStripWidth.At(i, 1) = columnStripWidth.At(i, 2) = 0.0f;
    };

    if (at == n + 1) {
        // Must precede the new end length, which overwrites the cantilever's.
        savedRightEndLength = spanLength.Get(n + 1);
        if (rightCantilever == 1) {
            rightCantilever = 0;
            spanLength.At(n + 1) = endOffset(n + 1, spanLength.Get(0), leftCantilever != 0);
            clearSlot(n + 1);
            // The outer side of the transverse beam follows the end length, so this comes after
            // the flag and the length are set.
            if (trans) trans->UpdateEndSupport(n + 1);
            if (itemList) itemList->HighlightRecord(kSpansGrid, n + 1, geomdata::kNormalColour);
        }
    } else if (at >= 1) {
        // From here on n is the old number of spans and numOfSpans the new one.
        numOfSupports = static_cast<short>(numOfSupports - count);
        numOfSpans = static_cast<short>(n - count);
        ForEachSpanArray([&](auto& a) { a.RemoveSlices(0, at, count); });
        RemoveRecordGraphics(at, count, 0);
        if (itemList) itemList->HighlightRecordRange(kSpansGrid, at, at + count - 1, geomdata::kNormalColour, -1);
    } else if (leftCantilever == 1) {
        leftCantilever = 0;
        spanLength.At(0) = endOffset(1, spanLength.Get(n + 1), rightCantilever != 0);
        clearSlot(0);
        if (trans) trans->UpdateEndSupport(0);
        if (itemList) itemList->HighlightRecord(kSpansGrid, 0, geomdata::kNormalColour);
    }
    BuildSpanNames();

    // Slot 0 is not removed from the prestress arrays, matching the insertion. For the right
    // cantilever exactly one slice goes, whatever count says.
    if (at != 0 && prestress) {
        const int slices = at == oldSpanCount + 1 ? 1 : count;
        prestress->spanLength.RemoveSlices(0, at, slices);
        prestress->spanPosition.RemoveSlices(0, at, slices);
    }
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    // The counterpart of the step in OnSpansInserted: with one member left, cantilevers included,
    // pattern loading is turned off and its factor set to 0.
    if (numOfSpans + leftCantilever + rightCantilever < 2 && general && general->patternLiveLoad != 'N') {
        InDesignDataSet* design = geomdata::ItemAs<InDesignDataSet>(itemList, 15);
        if (design) design->patternFactor = 0.0f;
        general->patternLiveLoad = 'N';
        if (design) {
            design->ApplyPatternLiveLoad(0);
            design->UpdatePatternLoadingNodes();
        }
        if (itemList)
            itemList->HighlightRecordRange(kGeneralGrid, kPatternLiveLoadRow, kPatternLiveLoadRow,
                                           geomdata::kChangeColour);
        MarkForUpdate(kGeneralGrid);
    }
    MarkForUpdate(kSpansGrid);
    return true;
}

// ------------------------------------------------------------ widths

float InSpansDataSet::EffectiveFlangeWidth(float l0, float bw, float b) {
    // Works out the flange width from l0, the length between points of zero moment, the web width
    // bw and the available width b. With l0 4200, bw 300 and b 3000, an internal panel has an
    // overhang of 1350 on each side, of which 0.2 x 1350 + 420 = 690 counts, giving 1680.
    // Otherwise there is one overhang of 2700, whose 960 is cut to 0.2 x 4200 = 840, giving 1140.
    const bool internal = IsInternalPanel();
    float o = b - bw;
    if (internal) o *= 0.5f;
    float e = 0.2f * o + 0.1f * l0;
    if (e > 0.2f * l0) e = 0.2f * l0;
    // If b is less than bw the overhang is negative; this limit then makes the result equal to b.
    if (e > o) e = o;
    return internal ? bw + 2.0f * e : bw + e;
}

// Recalculates the flange width of a beam, with its zones near the supports in the detailed view,
// and then the strips that depend on it. A call for an end without a cantilever returns at once.
// Members that are not beams keep their design width but still get their strips and pictures
// renewed. A force of 1 matters only for bands.
void InSpansDataSet::RecalculateEffectiveWidth(int s, int force) {
    using namespace span_rules;
    const int n = numOfSpans;
    if (s < GetFirstMember() || s > GetLastMember()) return;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InBeamsDataSet* beams = geomdata::ItemAs<InBeamsDataSet>(itemList, 3);
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    const bool detailed = beams && beams->detailView == 1;
    // In the detailed view the zone over a support depends on the lengths of both members that
    // meet there, so the neighbours are recalculated too.
    const int first = detailed ? std::max(s - 1, GetFirstMember()) : s;
    const int last = detailed ? std::min(s + 1, GetLastMember()) : s;
    const int memberType = general ? general->memberType : 0;
    const int code = general ? general->designCodeIdx : 0;
    const int panel = general ? general->panelType : 0;
    auto hasColumn = [&](int k) { return columns && columns->columnExists.Get(k) == 1; };

    for (int v = first; v <= last; ++v) {
        const int record = beams ? beams->SpanIndexToRecord(static_cast<short>(v)) : v - 1;
        const float L = spanLength.Get(v);
        const float hf = slabDepth.Get(v);
        const float bw = beams ? beams->beamWidthTop.Get(v) : 0.0f;
        const float D = beams ? beams->beamDepth.Get(v) : 0.0f;
        float w = slabDesignWidth.Get(v);
        float W = 0.0f, Wl = 0.0f, X = 0.0f, Wr = 0.0f;
        // An end counts as continuous when another member follows it or when an outer support has
        // a column. The first span beside a left cantilever is continuous because the first member
        // is then 0.
        const bool leftContinuous = v > GetFirstMember() || (v == 1 && hasColumn(1));
        const bool rightContinuous = v < GetLastMember() || (v == n && hasColumn(n + 1));

        if (memberType == 1) {
            // Without a web width there is no beam to work from, so the flange width goes to 0.
            if (bw == 0.0f) {
                w = 0.0f;
                RestoreSpanCell(kSpansGrid, v, 2);
                MarkForUpdate(kSpansGrid);
                MarkForUpdate(kBeamsGrid);
            } else {
                if (D > -0.01f && hf >= D) {
                    // A band: the beam is not deeper than the slab.
                    if (slabDesignWidth.Get(v) > 0.1f || force == 1) w = bw;
                } else if (detailed) {
                    // The centre width stays 0 for a cantilever: its single zone covers the whole
                    // length and carries the width instead.
                    w = 0.0f;
                    if (v == n + 1) {
                        W = L;
                        // For a cantilever, l0 is its length plus 0.15 of the span behind it: 2000
                        // beside a span of 6000 gives 2900. In a frame without spans, the other
                        // cantilever counts in full.
                        const float l0 = n > 0 ? L + 0.15f * spanLength.Get(n) : L + spanLength.Get(0);
                        Wl = EffectiveFlangeWidth(l0, bw, panelWidth.Get(v, 1));
                    } else if (v == 0) {
                        X = L;
                        float l0 = L;
                        if (n > 0)
                            l0 = L + 0.15f * spanLength.Get(1);
                        else if (rightCantilever)
                            l0 = L + spanLength.Get(1);
                        Wr = EffectiveFlangeWidth(l0, bw, panelWidth.Get(0, 2));
                    } else {
                        // Each continuous end gets a zone of 0.15 L. In a 6000 span continuous at
                        // both ends the zones are 900 each, and the centre part works with l0 =
                        // 4200. Over a support both adjoining parts add up: beside a span of 5000,
                        // l0 is 900 + 750 = 1650.
                        W = leftContinuous ? 0.15f * L : 0.0f;
                        X = rightContinuous ? 0.15f * L : 0.0f;
                        float l0 = W;
                        if (v == 1 && leftCantilever)
                            l0 = W + spanLength.Get(0);
                        else if (v >= 2)
                            l0 = W + 0.15f * spanLength.Get(v - 1);
                        Wl = EffectiveFlangeWidth(l0, bw, panelWidth.Get(v, 1));
                        // The centre part uses the mean of the panel widths at the two ends, while
                        // each zone uses the width at its own end.
                        w = EffectiveFlangeWidth(L - W - X, bw, 0.5f * (panelWidth.Get(v, 1) + panelWidth.Get(v, 2)));
                        l0 = X;
                        if (v == n && rightCantilever)
                            l0 = X + spanLength.Get(n + 1);
                        else if (v + 1 <= n)
                            l0 = X + 0.15f * spanLength.Get(v + 1);
                        Wr = EffectiveFlangeWidth(l0, bw, panelWidth.Get(v, 2));
                    }
                } else {
                    // The simple view has one width per span, so zones left from the detailed view
                    // must go; UpdateFlangeWidthZones would otherwise still draw steps from them.
                    if (beams) {
                        beams->leftFlangeZoneLength.At(v) = beams->leftFlangeZoneWidth.At(v) = 0.0f;
                        beams->rightFlangeZoneLength.At(v) = beams->rightFlangeZoneWidth.At(v) = 0.0f;
                    }
                    for (int f = kBeamLeftZoneLength; f <= kBeamRightZoneWidth; ++f) RestoreSpanCell(kBeamsGrid, record, f);
                    // The factor turns the span into the length between zero moments: 1.0 for no
                    // continuous end, 0.85 for one and 0.7 for two. Cantilevers take 2.0, or 1.0
                    // for code 8. The formulas of codes 1, 10 and 13 do not use it.
                    float g = 1.0f;
                    if (code != 1 && code != 10 && code != 13) {
                        if (v >= 1 && v <= n) {
                            if (leftContinuous) g = 0.85f;
                            if (rightContinuous) g -= 0.15f;
                        } else {
                            g = code == 8 ? 1.0f : 2.0f;
                        }
                    }
                    // A negative beam depth stands for its size without the slab: -300 with a slab
                    // of 200 gives a total of 500.
                    const float d = D >= 0.0f ? D : -D + hf;
                    if (panel == 0) {
                        if (code == 1) {
                            // With L 6000, a slab of 150 and a web of 300, L / 4 = 1500 governs
                            // over 16 x 150 + 300 = 2700. The web width is the lower limit.
                            w = L / 4.0f;
                            if (w > 16.0f * hf + bw) w = 16.0f * hf + bw;
                            if (w < bw) w = bw;
                        } else if (code == 13) {
                            // With d 500, L 6000 and a slab of 150, the larger of 1000 and 1500 is
                            // taken; it is below the limit of 2400, so the width is 1500 plus the
                            // web.
                            float o = std::max(2.0f * d, L / 4.0f);
                            if (o > 16.0f * hf) o = 16.0f * hf;
                            w = bw + o;
                        } else if (code == 10) {
                            const bool single = n == 1 && !leftCantilever && !rightCantilever && !hasColumn(v) &&
                                                !hasColumn(v + 1);
                            float o = single ? 0.2f * L : 0.1f * L;
                            if (o > 12.0f * hf) o = 12.0f * hf;
                            w = bw + o;
                        } else if (code == 8) {
                            w = g * L / 6.0f + bw + 6.0f * hf;
                        } else {
                            // An interior span of 6000 with a web of 300 gives 0.2 x 0.7 x 6000 +
                            // 300 = 1140.
                            w = 0.2f * g * L + bw;
                        }
                    } else if (panel == 1) {
                        // A panel with a flange on one side uses about half the overhang of the
                        // internal case, in both the span term and the slab depth term.
                        if (code == 1 || code == 10) {
                            float o = L / 12.0f;
                            if (o > 6.0f * hf) o = 6.0f * hf;
                            w = bw + o;
                        } else if (code == 8) {
                            w = g * L / 12.0f + bw + 3.0f * hf;
                        } else if (code == 13) {
                            float o = std::max(d, L / 8.0f);
                            if (o > 8.0f * hf) o = 8.0f * hf;
                            w = bw + o;
                        } else {
                            w = 0.1f * g * L + bw;
                        }
                    }
                }
                // Whatever the formula gives, the flange cannot be wider than the panel at its
                // narrower end.
                if (w > panelWidth.Get(v, 1)) w = panelWidth.Get(v, 1);
                if (w > panelWidth.Get(v, 2)) w = panelWidth.Get(v, 2);
            }
        }

        // Stored and coloured only on a real change. Which cell is coloured depends on the view:
        // the centre zone in the detailed one, the flange width in the simple one.
        if (w != slabDesignWidth.Get(v)) {
            RestoreSpanCell(kBeamsGrid, record, kBeamFlangeWidth);
            slabDesignWidth.At(v) = w;
            if (detailed) {
                HighlightSpanCell(kBeamsGrid, record, kBeamCentreZoneWidth);
                RestoreSpanCell(kBeamsGrid, record, kBeamFlangeWidth);
            } else {
                HighlightSpanCell(kBeamsGrid, record, kBeamFlangeWidth);
                RestoreSpanCell(kBeamsGrid, record, kBeamCentreZoneWidth);
            }
            MarkForUpdate(kBeamsGrid);
            MarkForUpdate(kSpansGrid);
        }
        if (beams && memberType == 1) {
            // Stores one support zone and colours only what changed. The width belongs to a length
            // above 0. For a zone of length 0, EffectiveFlangeWidth can still return the web
            // width, which is dropped here and replaced by 0.
            auto zone = [&](MultiDimArray<float>& length, MultiDimArray<float>& width, float newLength, float newWidth,
                            int lengthField, int widthField) {
                if (newLength != length.Get(v)) {
                    length.At(v) = newLength;
                    HighlightSpanCell(kBeamsGrid, record, lengthField);
                    MarkForUpdate(kBeamsGrid);
                    MarkForUpdate(kSpansGrid);
                }
                if (newLength > 0.0f && newWidth != width.Get(v)) {
                    width.At(v) = newWidth;
                    HighlightSpanCell(kBeamsGrid, record, widthField);
                    MarkForUpdate(kBeamsGrid);
                    MarkForUpdate(kSpansGrid);
                }
                if (newLength == 0.0f) {
                    width.At(v) = 0.0f;
                    RestoreSpanCell(kBeamsGrid, record, widthField);
                }
            };
            zone(beams->leftFlangeZoneLength, beams->leftFlangeZoneWidth, W, Wl, kBeamLeftZoneLength,
                 kBeamLeftZoneWidth);
            zone(beams->rightFlangeZoneLength, beams->rightFlangeZoneWidth, X, Wr, kBeamRightZoneLength,
                 kBeamRightZoneWidth);
        } else if (beams) {
            // Zones exist for beams only; a member type changed from beam must not keep them.
            beams->leftFlangeZoneLength.At(v) = beams->leftFlangeZoneWidth.At(v) = 0.0f;
            beams->rightFlangeZoneLength.At(v) = beams->rightFlangeZoneWidth.At(v) = 0.0f;
            for (int f = kBeamLeftZoneLength; f <= kBeamRightZoneWidth; ++f) RestoreSpanCell(kBeamsGrid, record, f);
        }
        // Comes after the width and the zones are stored, because with one strip the column strip
        // is taken from them.
        RecalculateStripWidth(v);
    }
}

// Sets the column strip at both ends of member h (index 1 left, 2 right), then renews the values
// and pictures that depend on it. Two strips are derived from the span lengths; one strip copies
// the panel or the design width.
void InSpansDataSet::RecalculateStripWidth(int h) {
    using namespace span_rules;
    const int n = numOfSpans;
    if (h < GetFirstMember() || h > GetLastMember()) return;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InBeamsDataSet* beams = geomdata::ItemAs<InBeamsDataSet>(itemList, 3);
    const int strips = general ? std::abs(static_cast<int>(general->numOfStrips)) : 1;
    const int code = general ? general->designCodeIdx : 0;
    const bool external = general && general->panelType == 1;

    if (strips == 2) {
        // Gives the span length that governs at support k: the mean of both spans, or the larger
        // for some codes. For spans of 6000 and 5000 that is 5500 or 6000. The outer supports use
        // the first or last span alone, so cantilever lengths do not enter.
        auto reference = [&](int k) {
            if (k <= 1) return spanLength.Get(1);
            if (k >= n + 1) return spanLength.Get(n);
            const float a = spanLength.Get(k - 1), b = spanLength.Get(k);
            return UsesLargerSpan(code) ? std::max(a, b) : 0.5f * (a + b);
        };
        const float mL = reference(h == 0 ? 1 : h);
        const float mR = reference(h == n + 1 ? n + 1 : h + 1);
        float cl = 0.5f * mL;
        float cr = 0.5f * mR;
        if (external) {
            // With a reference length of 6000, an edge distance of 200 and a panel width of 3000,
            // half the length is 3000, a quarter plus the edge is 1700, and half of edge plus
            // panel is 1600. The smallest, 1600, is the strip.
            cl = std::min(cl, 0.25f * mL + edgeDistance.Get(h, 0));
            cr = std::min(cr, 0.25f * mR + edgeDistance.Get(h, 1));
            cl = std::min(cl, 0.5f * edgeDistance.Get(h, 0) + 0.5f * panelWidth.Get(h, 1));
            cr = std::min(cr, 0.5f * edgeDistance.Get(h, 1) + 0.5f * panelWidth.Get(h, 2));
        } else {
            cl = std::min(cl, 0.5f * panelWidth.Get(h, 1));
            cr = std::min(cr, 0.5f * panelWidth.Get(h, 2));
        }
        // The geometry is flagged as changed only when the strip really differs.
        if (cl != columnStripWidth.Get(h, 1)) {
            columnStripWidth.At(h, 1) = cl;
            SetGeometryChanged(1);
            HighlightSpanCell(kSpansGrid, h, 7);
            MarkForUpdate(kSpansGrid);
        }
        if (cr != columnStripWidth.Get(h, 2)) {
            columnStripWidth.At(h, 2) = cr;
            SetGeometryChanged(1);
            HighlightSpanCell(kSpansGrid, h, 8);
            MarkForUpdate(kSpansGrid);
        }
    } else if (strips == 1) {
        const bool fullWidth = general && general->stripWidthType != 0;
        for (int k = 1; k <= 2; ++k)
            columnStripWidth.At(h, k) = fullWidth ? panelWidth.Get(h, k) : slabDesignWidth.Get(h);
        // A cantilever in the detailed view has a design width of 0 and a single zone over its
        // length. Its strip would come out as 0, so the zone's width is used.
        if (general && general->memberType == 1 && beams) {
            const bool leftZone = beams->leftFlangeZoneLength.Get(h) > 0.0f;
            const bool rightZone = beams->rightFlangeZoneLength.Get(h) > 0.0f;
            if (columnStripWidth.Get(h, 1) == 0.0f) {
                if (leftZone) columnStripWidth.At(h, 1) = beams->leftFlangeZoneWidth.Get(h);
                if (rightZone) columnStripWidth.At(h, 1) = beams->rightFlangeZoneWidth.Get(h);
            }
            if (columnStripWidth.Get(h, 2) == 0.0f) {
                if (rightZone) columnStripWidth.At(h, 2) = beams->rightFlangeZoneWidth.Get(h);
                if (leftZone) columnStripWidth.At(h, 2) = beams->leftFlangeZoneWidth.Get(h);
            }
        }
        if (highlightChanges == 1) {
            RestoreSpanCell(kSpansGrid, h, 7);
            RestoreSpanCell(kSpansGrid, h, 8);
        }
    }
    // The order matters: the middle strip is the rest of the panel beside the new column strip,
    // and the pictures come last so that they show the finished widths.
    UpdateMiddleStripWidth(h);
    UpdateFlangeWidthZones();
    RebuildRecordGraphics(true, h, h);
}

// Puts all design widths back to their starting value: 1000 for one strip of nominal width,
// otherwise 0. The strips are recalculated member by member, since with one nominal strip they
// copy this width.
void InSpansDataSet::ResetDesignWidths() {
    using namespace span_rules;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InBeamsDataSet* beams = geomdata::ItemAs<InBeamsDataSet>(itemList, 3);
    const bool nominal = general && std::abs(static_cast<int>(general->numOfStrips)) == 1 &&
                         general->stripWidthType == 0;
    for (int i = GetFirstMember(); i <= GetLastMember(); ++i) {
        if (highlightChanges == 1)
            RestoreSpanCell(kBeamsGrid, beams ? beams->SpanIndexToRecord(static_cast<short>(i)) : i - 1,
                            kBeamFlangeWidth);
        if (nominal) {
            slabDesignWidth.At(i) = 1000.0f;
            HighlightSpanCell(kSpansGrid, i, 2);
        } else {
            slabDesignWidth.At(i) = 0.0f;
            RestoreSpanCell(kSpansGrid, i, 2);
        }
        RecalculateStripWidth(i);
    }
    MarkForUpdate(kBeamsGrid);
    MarkForUpdate(kSpansGrid);
}

// ------------------------------------------------------------ cell rules

std::string InSpansDataSet::GetRefusalReason(int col, int row, int, int) {
    // The rules of IsCellValueValid in words.
    const int n = numOfSpans;
    switch (col) {
    case 0:
        if ((row == 0 && !leftCantilever) || (row == n + 1 && !rightCantilever)) return LoadStr(76270);
        // The test above has already dealt with ends without a cantilever, so only cantilevers
        // arrive here.
        if (row == 0 || row == n + 1) return LoadStr(76271);
        return LoadStr(76272);
    case 1: return LoadStr(76273);
    case 2: return LoadStr(76274);
    case 3:
    case 4:
    case 7:
    case 8: return LoadStr(76275);
    // Columns 5 and 6 accept any value and therefore have no message.
    default: return std::string();
    }
}

// Checks the value already stored in the arrays, so the new value must be written before the call.
// Column -1 passes without a check.
bool InSpansDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    const int n = numOfSpans;
    const int r = row;
    if (col == -1) return true;
    if (col < -1 || col > 8 || r < 0 || r > n + 1) return false;
    switch (col) {
    case 0: {
        const bool leftEnd = r == 0 && !leftCantilever;
        const bool rightEnd = r == n + 1 && !rightCantilever;
        if (leftEnd || rightEnd) {
            InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
            const int s = leftEnd ? 1 : n + 1;
            const float a = columns ? columns->parallelDimension.Get(s, 1) : 0.0f;
            const float b = columns ? columns->parallelDimension.Get(s, 2) : 0.0f;
            // An end length may be negative as far as half the deeper of the two columns: 300
            // above and 400 below allow down to -200. Without columns l ends up as 0, and only
            // lengths from 0 upwards pass.
            float l = a > 0.0f ? 0.5f * a : -0.0001f;
            if (l < 0.5f * b) l = 0.5f * b;
            return spanLength.Get(r) >= -l;
        }
        const float length = spanLength.Get(r);
        if (r == 0 || r == n + 1) {
            InTransBeamsDataSet* trans = geomdata::ItemAs<InTransBeamsDataSet>(itemList, 5);
            InDropsDataSet* drops = geomdata::ItemAs<InDropsDataSet>(itemList, 4);
            const int s = r == 0 ? 1 : n + 1;
            const int k = r == 0 ? 1 : 2;
            // A cantilever must be at least as long as the parts of the transverse beam and the
            // drop panel that reach out under it. Side 1 of the first support and side 2 of the
            // last are the outer ones.
            if (trans && length < trans->transverseSideTop.Get(s, k)) return false;
            if (drops) {
                if (length < (r == 0 ? drops->lengthLeftTop.Get(s) : drops->lengthRightTop.Get(s))) return false;
                if (length < drops->lengthBottom.Get(s, k)) return false;
            }
        }
        return length >= 0.01f;
    }
    case 1: return slabDepth.Get(r) >= 0.01f;
    case 2: return slabDesignWidth.Get(r) >= 0.01f;
    // Zero passes here, with a small margin for rounding; the depth and the design width above
    // must be positive.
    case 3: return panelWidth.Get(r, 1) >= -0.01f;
    case 4: return panelWidth.Get(r, 2) >= -0.01f;
    case 5:
    case 6: return true;
    case 7: return columnStripWidth.Get(r, 1) >= -0.0001f;
    case 8: return columnStripWidth.Get(r, 2) >= -0.0001f;
    default: return false;
    }
}

// Carries an edited cell through to the values derived from it. Each column calls only what
// depends on it, and avoids steps that would overwrite the value just entered. Returns true only
// when the changes were also applied to the data sets.
bool InSpansDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) {
    const int n = numOfSpans;
    const int r = row;
    if (r < 0 || r > n + 1) return false;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const int code = general ? general->designCodeIdx : 0;
    const bool external = general && general->panelType == 1;
    switch (col) {
    case 0: {
        // Positions must be renewed before the strip widths, whose recalculation rebuilds the
        // flange profile from them.
        UpdateSpanPositions();
        if (InPrestressDataSet* prestress = geomdata::ItemAs<InPrestressDataSet>(itemList, 16))
            prestress->UpdateSpanLengths();
        UpdateClearSpans();
        RecalculateEffectiveWidth(r, 0);
        // The strip at a support depends on the spans on both sides, so the neighbours change
        // along with this span.
        if (r - 1 >= GetFirstMember()) RecalculateStripWidth(r - 1);
        RecalculateStripWidth(r);
        if (r + 1 <= GetLastMember()) RecalculateStripWidth(r + 1);
        if ((r == 0 && !leftCantilever) || (r == n + 1 && !rightCantilever))
            if (InTransBeamsDataSet* trans = geomdata::ItemAs<InTransBeamsDataSet>(itemList, 5))
                trans->UpdateEndSupport(r);
        ApplyDefaultLateralDistribution(GetFirstMember(), GetLastMember());
        lengthChanged.At(r) = 1;
        break;
    }
    case 1:
        // These are the codes whose flange formulas contain the slab depth.
        if (code == 1 || code == 8 || code == 10 || code == 13) RecalculateEffectiveWidth(r, 0);
        ApplyDefaultLateralDistribution(r, r);
        RebuildRecordGraphics(true, r, r);
        SetGeometryChanged(1);
        break;
    case 2:
        // Only the strips follow an entered design width. RecalculateEffectiveWidth could replace
        // the entry with its own result.
        RecalculateStripWidth(r);
        ApplyDefaultLateralDistribution(r, r);
        SetGeometryChanged(1);
        break;
    case 3:
    case 4:
        // Entering one side fills in the other while that is still below 1: 3000 on the left with
        // 0 on the right gives 3000 on both. This comes before UpdateSupportWidths, which skips a
        // support with a width of 0.
        if (col == 3 && panelWidth.Get(r, 2) < 1.0f) panelWidth.At(r, 2) = panelWidth.Get(r, 1);
        if (col == 4 && panelWidth.Get(r, 1) < 1.0f) panelWidth.At(r, 1) = panelWidth.Get(r, 2);
        UpdateSupportWidths(r);
        RecalculateStripWidth(r);
        widthChanged.At(r) = 1;
        ApplyDefaultLateralDistribution(r, r);
        SetGeometryChanged(1);
        break;
    case 5:
    case 6: {
        UpdateSupportWidths(r);
        RecalculateStripWidth(r);
        widthChanged.At(r) = 1;
        // Column 5 is the edge distance at the left support of the member, column 6 at the right
        // one. The outer end of a cantilever has no support, so row 0 is left out for column 5 and
        // row n + 1 for column 6.
        const int support = col == 5 ? r : r + 1;
        const bool inside = col == 5 ? r > 0 : r < n + 1;
        if (inside && external)
            if (InDropsDataSet* drops = geomdata::ItemAs<InDropsDataSet>(itemList, 4)) drops->SetEdgeSideWidths(support);
        ApplyDefaultLateralDistribution(r, r);
        SetGeometryChanged(1);
        break;
    }
    case 7:
    case 8:
        // RecalculateStripWidth is not called here, as it would overwrite the strip width just
        // entered.
        UpdateMiddleStripWidth(r);
        RebuildRecordGraphics(true, r, r);
        SetGeometryChanged(1);
        break;
    default: break;
    }
    // With noApply set, the derived values above are up to date, but the other data sets are not
    // told, and the result is false.
    if (noApply) return false;
    if (FrameDataSets* sets = GetDataSets()) sets->ApplyGeometryChanges();
    ApplyDefaultLateralDistribution(r, r);
    return true;
}
