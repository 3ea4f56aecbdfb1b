// The beams across span changes, the beam section sketches and the beams'
// input check.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"

namespace beam_rules {

constexpr int kGrid = 3;
constexpr int kSlabHasBeam = 15014;
constexpr int kShallowerThanSlab = 15015;
constexpr int kTopWidthMissing = 15016;
constexpr int kBottomWidthMissing = 15017;
constexpr int kBottomWiderThanTop = 15018;
constexpr int kFlangeWidthMissing = 15020;
constexpr int kDesignWidthTooLarge = 15023;
constexpr int kFlangeNarrowerThanBeam = 15024;
constexpr int kMixedUpturnDownturn = 15054;
constexpr int kStripNarrowerThanBeam = 15170;
constexpr int kBeamWiderThanStrip = 15148;

}  // namespace beam_rules

template <class F>
void InBeamsDataSet::ForEachSpanArray(F f) {
    f(beamDepth);
    f(beamWidthBottom);
    f(beamWidthTop);
    f(leftFlangeZoneWidth);
    f(rightFlangeZoneWidth);
    f(leftFlangeZoneLength);
    f(rightFlangeZoneLength);
}

void InBeamsDataSet::CopySpanValues(int to, int from) {
    ForEachSpanArray([&](MultiDimArray<float>& a) { a.At(to) = a.Get(from); });
    if (InSpansDataSet* spans = GetSpans()) spans->slabDesignWidth.At(to) = spans->slabDesignWidth.Get(from);
}

void InBeamsDataSet::ClearSpanValues(int i) {
    ForEachSpanArray([&](MultiDimArray<float>& a) { a.At(i) = 0.0f; });
    if (InSpansDataSet* spans = GetSpans()) spans->slabDesignWidth.At(i) = 0.0f;
}

bool InBeamsDataSet::OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                     int oldSpanCount) {
    using namespace beam_rules;
    const int n = SpanCount();
    const int left = LeftCantilever();
    const int right = RightCantilever();
    int first = 0, last = 0;
    if (makeLeftCantilever == 1) {
        if (n + right >= 1) {
            CopySpanValues(0, 1);
            InsertRecordGraphics(0, 1, 0);
            RebuildRecordGraphics(false, 0, 0);
        }
        first = last = 0;
    } else if (makeRightCantilever == 1) {
        const int record = SpanIndexToRecord(static_cast<short>(n + 1));
        if (n + left >= 1) {
            CopySpanValues(n + 1, n);
            InsertRecordGraphics(record, 1, 0);
            RebuildRecordGraphics(false, record, record);
        }
        first = last = record;
    } else {
        if (count < 1) return true;
        ForEachSpanArray([&](MultiDimArray<float>& a) { a.InsertSlices(0, at, count); });
        const int source = (at == 1 && !left && oldSpanCount + right >= 1) ? count + 1 : at - 1;
        for (int i = at; i < at + count; ++i) CopySpanValues(i, source);
        first = SpanIndexToRecord(static_cast<short>(at));
        last = SpanIndexToRecord(static_cast<short>(at + count - 1));
        InsertRecordGraphics(first, count, 0);
        RebuildRecordGraphics(false, first, last);
    }
    if (itemList) itemList->HighlightRecordRange(kGrid, first, last, geomdata::kChangeColour, 1, 0, 0, true);
    MarkForUpdate(kGrid);
    return true;
}

bool InBeamsDataSet::OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) {
    using namespace beam_rules;
    int first = 0, last = 0;
    if (at == 0) {
        ClearSpanValues(0);
        RemoveRecordGraphics(0, count, 0);
    } else if (at == oldSpanCount + 1) {
        const int n = SpanCount();
        ClearSpanValues(n + 1);
        first = last = SpanIndexToRecord(static_cast<short>(oldSpanCount + 1));
        RemoveRecordGraphics(SpanIndexToRecord(static_cast<short>(n + 1)), count, 0);
    } else {
        ForEachSpanArray([&](MultiDimArray<float>& a) { a.RemoveSlices(0, at, count); });
        first = SpanIndexToRecord(static_cast<short>(at));
        last = SpanIndexToRecord(static_cast<short>(at + count - 1));
        RemoveRecordGraphics(first, count, 0);
    }
    if (itemList) itemList->HighlightRecordRange(kGrid, first, last, geomdata::kChangeColour, -1, 0, 0, true);
    MarkForUpdate(kGrid);
    return true;
}

// ------------------------------------------------------------ sketches

void InBeamsDataSet::RebuildRecordGraphics(bool withNeighbours, int first, int last) {
    const int left = LeftCantilever();
    const int n = SpanCount();
    if (first < 0) first = SpanIndexToRecord(static_cast<short>(1 - left));
    if (last < 0) last = SpanIndexToRecord(static_cast<short>(n + RightCantilever()));
    if (last < first) last = first;
    DeleteRecordGraphics(first, last, 0);
    const int records = n + left + RightCantilever();
    // Every record's picture holds its beam.
    MarkRecordsStale(first, std::min(last, records - 1), 0);
    if (!withNeighbours) return;
    InSpansDataSet* spans = GetSpans();
    if (!spans) return;
    const int d = RecordToSpanIndex(static_cast<short>(first));
    const int e = RecordToSpanIndex(static_cast<short>(last));
    spans->RebuildRecordGraphics(false, d, e);
    const int N = spans->numOfSupports;
    const int g = std::min(N, std::max(d, 1)) - 1;
    const int h = std::min(N, e + 1) - 1;
    if (auto* trans = geomdata::ItemAs<InTransBeamsDataSet>(itemList, 5)) trans->RebuildRecordGraphics(false, g, h);
    if (auto* drops = geomdata::ItemAs<InDropsDataSet>(itemList, 4)) drops->RebuildRecordGraphics(false, g, h);
}

float InBeamsDataSet::GetSketchTopWidth(int i, Shape2D* shape) {
    const float w = beamWidthTop.Get(i);
    if (w >= 10.0f) return w;
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    return 600.0f;
}

float InBeamsDataSet::GetSketchBottomWidth(int i, Shape2D* shape) {
    const float w = beamWidthBottom.Get(i);
    if (w >= 10.0f) return w;
    if (beamWidthTop.Get(i) > 10.0f) return beamWidthTop.Get(i);
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    return 400.0f;
}

float InBeamsDataSet::GetSketchDepth(int i, Shape2D* shape) {
    const float d = beamDepth.Get(i);
    if (std::fabs(d) >= 10.0f) return d;
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    InSpansDataSet* spans = GetSpans();
    const float slab = spans ? spans->slabDepth.Get(i) : 0.0f;
    return slab > 10.0f ? 3.0f * slab : 600.0f;
}

void InBeamsDataSet::BuildRecordGraphic(int record, int pane) {
    const int i = RecordToSpanIndex(static_cast<short>(record));
    BuildSlabSketch(record, pane + 1, i, pane);
    auto* beam = new TrapezoidShape(id, record);
    beam->colour = geomdata::kSketchColour;
    const float wt = GetSketchTopWidth(i, beam);
    const float wb = GetSketchBottomWidth(i, beam);
    const float depth = GetSketchDepth(i, beam);
    const float slab = GetSketchSlabDepth(i, beam);
    const bool upturn = beamDepth.Get(i) < 0.0f;
    const float top = upturn ? wb : wt;
    const float bottom = upturn ? wt : wb;
    InGeneralDataSet* general = GetGeneral();
    InSpansDataSet* spans = GetSpans();
    if (general && general->panelType == 1) {
        const float t = spans ? spans->edgeDistance.Get(i, pane == 0 ? 0 : 1) : 0.0f;
        beam->topLeftX = -(top - t);
        beam->topRightX = t;
        beam->bottomLeftX = -(bottom - t);
        beam->bottomRightX = t;
    } else {
        beam->topLeftX = -0.5f * top;
        beam->topRightX = 0.5f * top;
        beam->bottomLeftX = -0.5f * bottom;
        beam->bottomRightX = 0.5f * bottom;
    }
    if (upturn) {
        beam->topY = depth;
        beam->bottomY = 0.0f;
    } else {
        beam->topY = slab;
        beam->bottomY = depth;
    }
    AddRecordShape(record, pane, beam, 0);
}

// ------------------------------------------------------------ input check

bool InBeamsDataSet::CheckInput() {
    using namespace beam_rules;
    InSpansDataSet* spans = GetSpans();
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    if (!spans || !general || !itemList) return true;
    bool ok = true;
    auto post = [&](int msg, int i, int field, int value) {
        itemList->AddError(msg, 0, SpanIndexToRecord(static_cast<short>(i)), field, kGrid, value, -1, -1, -1);
        ok = false;
    };
    const int first = spans->GetFirstMember();
    const int last = spans->GetLastMember();
    for (int i = first; i <= last; ++i) {
        const float D = beamDepth.Get(i);
        const float bt = beamWidthTop.Get(i);
        const float bb = beamWidthBottom.Get(i);
        const float hf = spans->slabDepth.Get(i);
        const float design = spans->slabDesignWidth.Get(i);
        if (general->memberType == 0) {
            if (D > 0.0f || bt > 0.0f || bb > 0.0f) post(kSlabHasBeam, i, 0, -1);
        } else if (general->memberType == 1) {
            const float x = D > -0.01f ? hf : 0.0f;
            if (std::fabs(D) >= x && (bt == 0.0f || bb == 0.0f)) post(kTopWidthMissing, i, 1, i);
            if (x > std::fabs(D) && (bt > 0.0f || bb > 0.0f)) post(kShallowerThanSlab, i, 0, i);
            if ((bt > 0.0f && bt < 10.0f) || (bb > 0.0f && bb < 10.0f)) post(kBottomWidthMissing, i, 2, i);
            if (bb > bt) post(kBottomWiderThanTop, i, 2, i);
            if (general->numOfStrips == 2) {
                if (design > 0.75f * spans->panelWidth.Get(i, 1) || design > 0.75f * spans->panelWidth.Get(i, 2))
                    post(kDesignWidthTooLarge, i, 3, i);
                if (bt > spans->columnStripWidth.Get(i, 1) || bt > spans->columnStripWidth.Get(i, 2))
                    post(kStripNarrowerThanBeam, i, 1, i);
            }
            auto zone = [&](float width, int field) {
                if (width < 10.0f) post(kFlangeWidthMissing, i, field, i);
                if (bt > width || bb > width) post(kFlangeNarrowerThanBeam, i, field, i);
            };
            if (detailView == 1) {
                if (leftFlangeZoneLength.Get(i) > 0.0f) zone(leftFlangeZoneWidth.Get(i), 5);
                if (rightFlangeZoneLength.Get(i) > 0.0f) zone(rightFlangeZoneWidth.Get(i), 8);
                if (spans->spanLength.Get(i) - leftFlangeZoneLength.Get(i) - rightFlangeZoneLength.Get(i) > 0.0f)
                    zone(design, 3);
            } else {
                zone(design, 3);
            }
        }
        int opposite = 0;
        for (int j = first; j <= last; ++j) {
            const float other = beamDepth.Get(j);
            if (D != 0.0f && other != 0.0f && (D > 0.0f) != (other > 0.0f)) ++opposite;
        }
        if (2 * opposite >= spans->GetMemberCount()) post(kMixedUpturnDownturn, i, 0, i);
    }
    if (beamWiderThanColumnStrip) {
        itemList->AddError(kBeamWiderThanStrip, 1, -1, -1, kGrid, -1, -1, -1, -1);
        ok = false;
    }
    return ok;
}
