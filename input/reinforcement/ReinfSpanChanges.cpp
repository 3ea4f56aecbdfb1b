// How the reinforcement follows spans inserted into and deleted from the
// frame, and how prepared layers are put in: design zones by their place
// along the frame among the zones already there (cutting back, splitting
// or absorbing what they overlap, so the zones keep covering the frame end
// to end), bars and metal decks as a block at a row. A span insertion
// renumbers the reference columns, keeps the zones continuous and gives the
// new spans and columns copies of a template layer beside them; a deletion
// merges the support layers that meet over the deleted span, removes what
// lay in it, renumbers the rest and pulls ends back to the frame ends.
#include <algorithm>
#include <cmath>

#include "input/reinforcement/ReinfFrameAccess.h"

using namespace reinfframe;

namespace reinfspanchanges {

// The end fields of the design-zone grids (118, 119).
constexpr int kZoneLeftColumnField = 1;
constexpr int kZoneLeftDistanceField = 2;
constexpr int kZoneLeftStaggerField = 3;
constexpr int kZoneRightColumnField = 5;
constexpr int kZoneRightDistanceField = 6;
constexpr int kZoneRightStaggerField = 7;

// Placement types 0 and 3 belong to one span: the code below finds them with the right reference
// column one above the left, and renumbers both ends together.
bool IsSpanLayer(const ReinfLayer& L) { return L.placementType == 0 || L.placementType == 3; }
// Types 1 and 2 belong to a column. The template search below looks for one with both ends
// referred to the same column, while a merge over a deleted span can leave one on two columns
// until renumbering.
bool IsColumnLayer(const ReinfLayer& L) { return L.placementType == 1 || L.placementType == 2; }
// Kinds 0 and 1 are the design zones. Their order in the strip is their order along the frame, so
// they are placed by position, while the other kinds are put in as a block at a row.
bool IsZoneKind(int kind) { return kind == 0 || kind == 1; }
// A reference column of -1 marks a list entry to be passed over. InsertPreparedLayers sets it on
// entries without length and InsertLayersAt skips them by this same test.
bool Usable(const ReinfLayer& L) { return L.leftRefColumn >= 0 && L.rightRefColumn >= 0; }

// The whole record of a layer row highlighted in the kind's grid.
void HighlightRow(InReinfDataSet& r, short kind, short strip, short layer) {
    CGridDataItemList* list = r.GetItemList();
    // Nothing is marked outside interactive use, without an item list, or for a kind whose grid id
    // is 0.
    if (!r.interactive || !list || !GridIdOfKind(kind)) return;
    // Layers and strips count from 1 here but from 0 in the grid, so layer 3 of strip 1 is record
    // 2 on page 0.
    list->HighlightRecord(GridIdOfKind(kind), layer - 1, kChangedCellColour, 0, 0, strip - 1, true);
}

void HighlightRows(InReinfDataSet& r, short kind, short strip, short first, short last) {
    CGridDataItemList* list = r.GetItemList();
    // An empty range, with last below first, is ignored, so callers need not test for it.
    if (!r.interactive || !list || !GridIdOfKind(kind) || last < first) return;
    list->HighlightRecordRange(GridIdOfKind(kind), first - 1, last - 1, kChangedCellColour, 0, 0, strip - 1, true);
}

// The computed fields of a layer just put in: bar area, end and stagger
// ratios, effective covers and bar levels.
void FillComputedFields(InReinfDataSet& r, short kind, short strip, short layer, float area) {
    ReinfLayer& L = r.layers.At(strip, kind, layer);
    // The area comes from the caller because its source differs: a zone takes the area of its bar
    // size, the other kinds take GetOwnArea.
    L.barValue = area;
    L.leftEndRatio = r.GetEndRatio(kind, strip, layer, 1);
    L.leftStaggerRatio = r.GetStaggerRatio(kind, strip, layer, 1);
    L.rightEndRatio = r.GetEndRatio(kind, strip, layer, 2);
    L.rightStaggerRatio = r.GetStaggerRatio(kind, strip, layer, 2);
    // From here each value is computed first and then stored through a fresh At, so the reference
    // L is not relied on across these calls.
    const float leftEffective = r.GetEffectiveCover(kind, strip, layer, 0);
    r.layers.At(strip, kind, layer).leftEffectiveCover = leftEffective;
    const float leftLevel = r.GetBarLevel(kind, strip, layer, 0);
    r.layers.At(strip, kind, layer).leftBarLevel = leftLevel;
    const float rightEffective = r.GetEffectiveCover(kind, strip, layer, 1);
    r.layers.At(strip, kind, layer).rightEffectiveCover = rightEffective;
    const float rightLevel = r.GetBarLevel(kind, strip, layer, 1);
    r.layers.At(strip, kind, layer).rightBarLevel = rightLevel;
}

// Room for at least `layersNeeded` + 1 layer slots, contents kept.
void EnsureLayerSlots(InReinfDataSet& r, int layersNeeded) {
    // The layer dimension only grows. With 5 layers needed, an extent of 7 is left alone and an
    // extent of 4 becomes 6, which leaves slot 0 unused and gives layers 1 to 5 their places.
    if (r.layers.GetExtent(2) > layersNeeded + 1) return;
    // Taking the larger of the needed and the present extent keeps the resize from cutting off
    // strips or kinds that already have room.
    const int strips = std::max(r.GetStripCount() + 1, r.layers.GetExtent(0));
    const int kinds = std::max(InReinfDataSet::kKindCount, r.layers.GetExtent(1));
    r.layers.Resize(strips, kinds, layersNeeded + 1);
}

// Opens `count` default slots at index `at` of the strip and kind (the
// layers from `at` on move up); the layer dimension grows by count.
void OpenSlots(InReinfDataSet& r, short strip, short kind, short at, short count) {
    // The count read here must still be the old one and the room must already exist, so callers
    // run EnsureLayerSlots first and write the new layerCounts value only after this call.
    const int n = r.layerCounts.Get(strip, kind);
    // Moving from the last layer down keeps a layer from being overwritten before it has moved.
    // With 4 layers, at 2 and count 2, layer 4 goes to 6, 3 to 5 and 2 to 4, leaving slots 2 and 3
    // free.
    for (int i = n; i >= at; --i) r.layers.At(strip, kind, i + count) = r.layers.Get(strip, kind, i);
    // The moved layers are still present in the opened slots, so these are reset. When at is one
    // past the last layer nothing moves and this loop alone prepares the slots.
    for (int i = at; i < at + count; ++i) r.layers.At(strip, kind, i) = ReinfLayer();
}

// The staggers of a zone held to a share of its length once it was cut.
void LimitStaggers(InReinfDataSet& r, short kind, short strip, short zone, float leftShare, float rightShare) {
    ReinfLayer& L = r.layers.At(strip, kind, zone);
    // The length is taken from the actual end positions, so both neighbours must have their new
    // ends before this is called.
    const float length = RightEndX(r, L) - LeftEndX(r, L);
    // A stagger over its share is dropped to zero, not shortened to the limit. For a zone 10 long
    // with a share of 0.4, a stagger of 5 becomes 0 and one of exactly 4 stays.
    if (L.leftStagger > leftShare * length) {
        L.leftStagger = 0.0f;
        r.HighlightLayerCell(kind, strip, zone, kZoneLeftStaggerField);
    }
    if (L.rightStagger > rightShare * length) {
        r.layers.At(strip, kind, zone).rightStagger = 0.0f;
        r.HighlightLayerCell(kind, strip, zone, kZoneRightStaggerField);
    }
}

}  // namespace reinfspanchanges

// ---------------------------------------------------------------- prepared layers

void InReinfDataSet::InsertPreparedLayers(short strip, short kind, short count, float baseLeftCover,
                                          float baseRightCover, MultiDimArray<ReinfLayer>* list, short position,
                                          short face) {
    using namespace reinfspanchanges;
    if (!list) return;
    // Zones are put in one at a time by where they lie, so position is not used for them. A later
    // entry can cut or absorb an earlier one, which makes the order of the list matter.
    if (IsZoneKind(kind)) {
        for (short e = 1; e <= count; ++e) {
            ReinfLayer& L = list->At(e);
            // An entry whose left end is not strictly before its right end has no length and is
            // left out, as it could not take a place among zones that join end to end.
            if (!Usable(L) || !(LeftEndX(*this, L) < RightEndX(*this, L))) continue;
            // The fields are written into the caller's list itself. Zones take the base covers
            // unchanged, with no correction for steps in the surface, and so their governing
            // levels are zero.
            L.leftCover = baseLeftCover;
            L.rightCover = baseRightCover;
            L.coverFace = face;
            L.leftEffectiveCover = baseLeftCover;
            L.rightEffectiveCover = baseRightCover;
            L.governingSurfaceLevel = 0.0f;
            L.previousGoverningSurfaceLevel = 0.0f;
            L.prevLeftRefColumn = L.leftRefColumn;
            L.prevRightRefColumn = L.rightRefColumn;
            InsertDesignZone(kind, strip, list, e);
        }
        return;
    }
    // Counts the entries that stay usable. InsertLayersAt opens exactly this many slots, so it
    // must agree with the number of entries that pass Usable there.
    short added = 0;
    for (short e = 1; e <= count; ++e) {
        ReinfLayer& L = list->At(e);
        if (!Usable(L)) continue;
        const float xL = LeftEndX(*this, L), xR = RightEndX(*this, L);
        // For a face other than 0 or 1 these stay zero and the covers already in the entry are
        // kept.
        float levelL = 0.0f, levelR = 0.0f, t = 0.0f;
        if (face == 0) t = GetHighestTopLevel(strip, xL, xR, &levelL, &levelR);
        else if (face == 1) t = GetLowestSoffitLevel(strip, xL, xR, &levelL, &levelR);
        // Marking the entry with -1 makes InsertLayersAt pass over it too. If it were only skipped
        // here, one more layer would be written than slots were opened, over the layer that
        // follows.
        if (xR <= xL) {
            L.leftRefColumn = -1;
            L.rightRefColumn = -1;
            continue;
        }
        if (face == 0) {
            // Each end is corrected for its own surface level, so that level plus cover comes to t
            // plus the base cover at both ends. With equal base covers the layer then lies level
            // although the surface steps.
            L.leftCover = (t - levelL) + baseLeftCover;
            L.rightCover = (t - levelR) + baseRightCover;
        } else if (face == 1) {
            // The difference is turned round for face 1: level minus cover comes to t minus the
            // base cover at both ends.
            L.leftCover = (levelL - t) + baseLeftCover;
            L.rightCover = (levelR - t) + baseRightCover;
        }
        L.coverFace = face;
        L.leftEffectiveCover = baseLeftCover;
        L.rightEffectiveCover = baseRightCover;
        // Current and previous level start out equal, as the previous reference columns do below,
        // so a new layer carries no pending change.
        L.governingSurfaceLevel = t;
        L.previousGoverningSurfaceLevel = t;
        L.prevLeftRefColumn = L.leftRefColumn;
        L.prevRightRefColumn = L.rightRefColumn;
        ++added;
    }
    // Both numbers are needed: count is how many entries to scan, added how many slots to open.
    // With nothing usable, added is 0 and the call returns at once.
    InsertLayersAt(strip, kind, count, list, position, added);
    ClearCopiedLayers();
}

// Returns 1 when the zone was put in and 0 when there is no list or AbsorbCoveredZones refuses it.
// Kind comes before strip here, the reverse of InsertPreparedLayers and InsertLayersAt.
int InReinfDataSet::InsertDesignZone(short kind, short strip, MultiDimArray<ReinfLayer>* list, short entry) {
    using namespace reinfspanchanges;
    if (!list) return 0;
    const short N = layerCounts.Get(strip, kind);
    // A copy is taken, so the ends given to both neighbours further down are exactly those of the
    // new zone.
    const ReinfLayer item = list->Get(entry);
    const float xs = LeftEndX(*this, item), xe = RightEndX(*this, item);
    // The starting values stand for no zone before (0) and no zone after (N + 1).
    // AbsorbCoveredZones gets their addresses and leaves the zones between which the new one goes.
    short first = 0, last = static_cast<short>(N + 1);
    if (!AbsorbCoveredZones(kind, strip, xs, xe, &first, &last)) return 0;
    // The count is read again because absorbing zones can have lowered it; N is no longer valid
    // from here on.
    const short n = layerCounts.Get(strip, kind);
    // When first equals last the new zone lies inside one zone, which splits and needs a second
    // slot for its right part. With 3 zones and a new one inside zone 2, slots 3 and 4 open, the
    // total is 5, and old zone 3 becomes 5.
    const short add = first == last ? 2 : 1;
    const short total = static_cast<short>(n + add);
    EnsureLayerSlots(*this, total);
    OpenSlots(*this, strip, kind, static_cast<short>(first + 1), add);
    layerCounts.At(strip, kind) = total;
    for (short i = static_cast<short>(first + 1); i <= first + add; ++i) {
        HighlightRow(*this, kind, strip, i);
        // The opened slots are filled from the zone before, or from the one after when there is
        // none before. In a split this gives the right part the properties of the zone it was cut
        // from; the slot of the new zone itself is overwritten next.
        const short src = first != 0 ? first : static_cast<short>(add + 1);
        layers.At(strip, kind, i) = layers.Get(strip, kind, src);
    }
    const short zone = static_cast<short>(first + 1);
    layers.At(strip, kind, zone) = item;
    {
        ReinfLayer& L = layers.At(strip, kind, zone);
        // The size limits of the prepared entry are replaced by the defaults of the kind, and the
        // area limits are worked out afterwards because they depend on those sizes and the steel
        // type.
        const BarArrangementRecord& rule = arrangementRules.Get(kind);
        L.maxBarSize = rule.defaultMaxBarSize;
        L.minBarSize = rule.defaultMinBarSize;
        L.maxBarValue = GetBarArea(L.steelType, L.maxBarSize);
        L.minBarValue = GetBarArea(L.steelType, L.minBarSize);
    }
    FillComputedFields(*this, kind, strip, zone, GetBarArea(item.steelType, item.barSize));
    if (first != 0) {
        ReinfLayer& before = layers.At(strip, kind, first);
        // The neighbour takes over the column and the distance, not just a matching position, so
        // the two ends are identical and no rounding gap can arise between them.
        before.rightRefColumn = item.leftRefColumn;
        before.rightDistance = item.leftDistance;
        HighlightLayerCell(kind, strip, first, kZoneRightColumnField);
        HighlightLayerCell(kind, strip, first, kZoneRightDistanceField);
        // An end normally keeps a stagger up to 0.4 of the length. The first zone may use 0.8 at
        // its right end, since no zone joins it on the left.
        LimitStaggers(*this, kind, strip, first, 0.4f, first == 1 ? 0.8f : 0.4f);
    }
    // Old index last has moved up by the slots opened. In the split of zone 2 above this gives 2 +
    // 2 = 4, the right part; between zones 1 and 2 it gives 2 + 1 = 3, the old zone 2.
    const short next = static_cast<short>(last + add);
    // One past the total means the new zone is the last of the strip and has no right neighbour to
    // adjust.
    if (next == total + 1) return 1;
    ReinfLayer& after = layers.At(strip, kind, next);
    after.leftRefColumn = item.rightRefColumn;
    after.leftDistance = item.rightDistance;
    HighlightLayerCell(kind, strip, next, kZoneLeftColumnField);
    HighlightLayerCell(kind, strip, next, kZoneLeftDistanceField);
    // The mirror of the rule for the zone before: the last zone may stagger its left end up to 0.8
    // of its length.
    LimitStaggers(*this, kind, strip, next, next == total ? 0.8f : 0.4f, 0.4f);
    return 1;
}

void InReinfDataSet::InsertLayersAt(short strip, short kind, short count, MultiDimArray<ReinfLayer>* list,
                                    short position, short added) {
    using namespace reinfspanchanges;
    // Position must lie between 1 and the layer count plus 1; the latter appends.
    if (!list || added <= 0) return;
    const short N = layerCounts.Get(strip, kind);
    EnsureLayerSlots(*this, N + added);
    // This must come after the room is made and before the count is raised, because OpenSlots
    // reads the old count to know which layers to move.
    OpenSlots(*this, strip, kind, position, added);
    layerCounts.At(strip, kind) = static_cast<short>(N + added);
    short p = position;
    for (short e = 1; e <= count; ++e) {
        const ReinfLayer& item = list->Get(e);
        // The target row p advances only for usable entries, so skipped ones leave no empty row in
        // the block.
        if (!Usable(item)) continue;
        layers.At(strip, kind, p) = item;
        if (kind == 5) {
            ReinfLayer& L = layers.At(strip, kind, p);
            // A deck's end distances are derived from the beam widths and from the values the
            // entry carries in its end ratio fields. With a width of 200 and a ratio field of 50
            // the left distance is 150 and the right one -150. This has to precede
            // FillComputedFields, which overwrites those fields.
            L.leftDistance = BeamTopWidth(*this, L.leftRefColumn, 2) - L.leftEndRatio;
            L.rightDistance = -(BeamTopWidth(*this, L.rightRefColumn, 1) - L.rightEndRatio);
            UpdateDeckDepths(strip, p);
        }
        // A bar, mesh, FRP layer or deck takes the area of its own type.
        FillComputedFields(*this, kind, strip, p, GetOwnArea(strip, kind, p));
        HighlightRow(*this, kind, strip, p);
        ++p;
    }
}

// ---------------------------------------------------------------- spans inserted

bool InReinfDataSet::OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                     int oldSpanCount) {
    using namespace reinfspanchanges;
    const InSpansDataSet* spans = Spans(*this);
    // Without span data there is nothing to follow, which counts as success.
    if (!spans) return true;
    const int strips = GetStripCount();
    // The span data already describes the frame after the insertion; the old number of spans is
    // known only from the argument.
    const int n = spans->numOfSpans;
    const int lastColumn = n + 1;
    // When both flags are set the left cantilever is handled and the right one is not.
    const bool makeLeft = makeLeftCantilever == 1, makeRight = makeRightCantilever == 1 && !makeLeft;
    // The template column is given in the numbering after the insertion, since the search for it
    // runs on renumbered layers. Inserting 2 spans at 1 moves old column 2 to 4, which is count +
    // 2; in the middle it is column at, which does not move, and at the right end the column
    // before the last.
    int templateColumn = 0;
    if (at > 0 && at <= oldSpanCount + 1) {
        if (at == oldSpanCount + 1) templateColumn = at - 1;
        else if (at == 1 && oldSpanCount > 0) templateColumn = count + 2;
        else templateColumn = at;
    }
    // Normally the span to the left of the insertion is the template. At the left end without a
    // cantilever it is the old first span, now numbered count + 1. The value -1 stands for no
    // template.
    int templateSpan = at - 1;
    if (makeLeft || makeRightCantilever == 1) templateSpan = -1;
    else if (at == 1 && !spans->leftCantilever && oldSpanCount + spans->rightCantilever >= 1) templateSpan = count + 1;
    // Appending is a special case for columns: the old last column stays the last one and moves
    // right, so the new columns come before it.
    const bool appended = at == oldSpanCount + 1;

    for (short kind = 0; kind < kKindCount; ++kind) {
        for (short s = 1; s <= strips; ++s) {
            // The count is read afresh at each use because the insertions below change it.
            auto N = [&]() { return layerCounts.Get(s, kind); };
            // A new cantilever adds no column to renumber; only ends at that side of the frame are
            // extended, and the rest of the loop body is skipped.
            if (makeLeft) {
                if (IsZoneKind(kind)) {
                    if (N() >= 1) {
                        ReinfLayer& L = layers.At(s, kind, 1);
                        L.leftRefColumn = 0;
                        L.leftDistance = 0.0f;
                    }
                } else {
                    for (short i = 1; i <= N(); ++i) {
                        ReinfLayer& L = layers.At(s, kind, i);
                        // Distances are measured from the reference column and are negative to its
                        // left. With column 0 lying 2000 to the left of column 1 the layer's left
                        // end gets -2000.
                        if (IsColumnLayer(L) && L.leftRefColumn == 1) L.leftDistance = ColumnX(*this, 0) - ColumnX(*this, 1);
                    }
                }
                continue;
            }
            if (makeRight) {
                if (IsZoneKind(kind)) {
                    if (N() >= 1) {
                        // The order along the frame makes the last zone the one that reaches the
                        // right end, so it alone is extended over the cantilever.
                        ReinfLayer& L = layers.At(s, kind, N());
                        L.rightRefColumn = static_cast<short>(lastColumn);
                        L.rightDistance = SpanEnd(*this, n + 1) - ColumnX(*this, n + 1);
                    }
                } else {
                    for (short i = 1; i <= N(); ++i) {
                        ReinfLayer& L = layers.At(s, kind, i);
                        if (IsColumnLayer(L) && L.rightRefColumn == lastColumn)
                            L.rightDistance = SpanEnd(*this, n + 1) - ColumnX(*this, lastColumn);
                    }
                }
                continue;
            }
            // Spans added: renumbering.
            for (short i = 1; i <= N(); ++i) {
                ReinfLayer& L = layers.At(s, kind, i);
                if (IsSpanLayer(L)) {
                    // The old span at and those after it move up. With 1 span inserted at 2, a
                    // layer on columns 2 to 3 goes to 3 to 4 and one on 1 to 2 stays.
                    if (at <= L.leftRefColumn) {
                        L.leftRefColumn = static_cast<short>(L.leftRefColumn + count);
                        L.rightRefColumn = static_cast<short>(L.rightRefColumn + count);
                    }
                } else if (IsColumnLayer(L)) {
                    // Column at itself stays, as the left support of the first new span, hence the
                    // strict comparison. Only when appending does it move: with 3 old spans and 2
                    // appended at 4, column 4 becomes 6.
                    if (at < L.leftRefColumn || (appended && L.leftRefColumn == at)) {
                        L.leftRefColumn = static_cast<short>(L.leftRefColumn + count);
                        L.rightRefColumn = static_cast<short>(L.rightRefColumn + count);
                    }
                } else {
                    // The ends move independently here, and a right end on column at moves while a
                    // left end there stays. A layer from column 1 to 2 with 1 span inserted at 2
                    // therefore runs from 1 to 3 and covers the new span.
                    if (at < L.leftRefColumn) L.leftRefColumn = static_cast<short>(L.leftRefColumn + count);
                    if (L.rightRefColumn >= at) L.rightRefColumn = static_cast<short>(L.rightRefColumn + count);
                }
            }
            // The zones keep covering the frame end to end.
            if (IsZoneKind(kind) && N() >= 1) {
                // Only the distance is changed here; the end keeps its reference column and is
                // measured from it to the frame end.
                ReinfLayer& firstZone = layers.At(s, kind, 1);
                if (LeftEndX(*this, firstZone) != FrameStart(*this))
                    firstZone.leftDistance = FrameStart(*this) - ColumnX(*this, firstZone.leftRefColumn);
                ReinfLayer& lastZone = layers.At(s, kind, N());
                if (RightEndX(*this, lastZone) != FrameEnd(*this))
                    lastZone.rightDistance = FrameEnd(*this) - ColumnX(*this, lastZone.rightRefColumn);
                for (short i = 1; i < N(); ++i) {
                    ReinfLayer& a = layers.At(s, kind, i);
                    ReinfLayer& b = layers.At(s, kind, i + 1);
                    // Only a real gap is closed; touching or overlapping zones and differences up
                    // to 0.01 are left as they are.
                    if (LeftEndX(*this, b) - RightEndX(*this, a) <= 0.01f) continue;
                    // With the template span to the left of the insertion the zone after the gap
                    // is drawn back to the one before it. With the template to the right the zone
                    // before is stretched forward instead.
                    if (templateSpan < at) {
                        b.leftRefColumn = a.rightRefColumn;
                        b.leftDistance = a.rightDistance;
                    } else {
                        a.rightRefColumn = b.leftRefColumn;
                        a.rightDistance = b.leftDistance;
                    }
                }
            }
            // Zones go in one by one and cut into whatever covers their place; the other kinds are
            // appended after the last layer. The append counts every copy as added, which holds
            // because the copies get non-negative columns.
            auto insertCopies = [&](MultiDimArray<ReinfLayer>& copies) {
                if (IsZoneKind(kind)) {
                    for (short j = 1; j <= count; ++j) {
                        if (!Usable(copies.Get(j))) continue;
                        if (InsertDesignZone(kind, s, &copies, j) == 1) RefreshLayerPages();
                    }
                } else {
                    InsertLayersAt(s, kind, static_cast<short>(count), &copies, static_cast<short>(N() + 1),
                                   static_cast<short>(count));
                }
            };
            // Copies of the template column's first column layer.
            short columnTemplate = 0;
            // The first match ends the search, so a strip and kind with several layers on the
            // template column passes on just one of them.
            for (short i = 1; i <= N() && columnTemplate == 0; ++i) {
                const ReinfLayer& L = layers.Get(s, kind, i);
                if (IsColumnLayer(L) && L.leftRefColumn == templateColumn && L.rightRefColumn == templateColumn)
                    columnTemplate = i;
            }
            if (columnTemplate != 0) {
                MultiDimArray<ReinfLayer> copies;
                // One more slot than copies, because entries are counted from 1.
                copies.Create(ReinfLayer(), count + 1);
                for (short j = 1; j <= count; ++j) {
                    ReinfLayer c = layers.Get(s, kind, columnTemplate);
                    // Two spans inserted at 2 give new columns 3 and 4, as column 2 stays. Two
                    // appended at 4 give columns 4 and 5, as the old last column has moved to 6.
                    const short column = static_cast<short>(appended ? at + j - 1 : at + j);
                    c.leftRefColumn = c.rightRefColumn = column;
                    c.prevLeftRefColumn = c.prevRightRefColumn = column;
                    copies.At(j) = c;
                }
                insertCopies(copies);
            }
            // Copies of the template span's first span layer.
            short spanTemplate = 0;
            // The search has to run after the column copies went in, because inserting a zone
            // shifts the indices of those behind it.
            for (short i = 1; i <= N() && spanTemplate == 0; ++i) {
                const ReinfLayer& L = layers.Get(s, kind, i);
                if (IsSpanLayer(L) && L.leftRefColumn == templateSpan && L.rightRefColumn == templateSpan + 1)
                    spanTemplate = i;
            }
            if (spanTemplate != 0) {
                MultiDimArray<ReinfLayer> copies;
                copies.Create(ReinfLayer(), count + 1);
                for (short j = 1; j <= count; ++j) {
                    ReinfLayer c = layers.Get(s, kind, spanTemplate);
                    // The new spans always run from at to at + count - 1, whether appended or not,
                    // so no case distinction is needed as for columns.
                    c.leftRefColumn = c.prevLeftRefColumn = static_cast<short>(at + j - 1);
                    c.rightRefColumn = c.prevRightRefColumn = static_cast<short>(at + j);
                    copies.At(j) = c;
                }
                // Zones are excluded, as their ends must meet those of their neighbours. For the
                // other kinds, a template taken from an end span may have an outer end shaped for
                // the edge of the frame, which does not suit a span that now lies inside.
                if (kind >= 2) {
                    auto mirrorLeft = [](ReinfLayer& c) {
                        if (!(c.leftDistance < 0.0f)) return;
                        // The outer end becomes the mirror image of the inner one: with a right
                        // distance of 300 a left distance of -150 becomes -300. Stagger and ratios
                        // go along, since InsertLayersAt derives a deck copy's distances from the
                        // ratio fields and the template itself is not recomputed.
                        c.leftDistance = -c.rightDistance;
                        c.leftStagger = c.rightStagger;
                        c.leftEndRatio = c.rightEndRatio;
                        c.leftStaggerRatio = c.rightStaggerRatio;
                    };
                    auto mirrorRight = [](ReinfLayer& c) {
                        if (!(c.rightDistance > 0.0f)) return;
                        c.rightDistance = -c.leftDistance;
                        c.rightStagger = c.leftStagger;
                        c.rightEndRatio = c.leftEndRatio;
                        c.rightStaggerRatio = c.leftStaggerRatio;
                    };
                    if (at == 1 && templateSpan == count + 1) {
                        // Copy 1 is the new outermost span and keeps the edge form; the other
                        // copies and the template now have a span to their left and are mirrored.
                        for (short j = 2; j <= count; ++j) mirrorLeft(copies.At(j));
                        mirrorLeft(layers.At(s, kind, spanTemplate));
                    } else if (appended && templateSpan == at - 1) {
                        // At the right end the last copy is the outermost one, so it is the one
                        // left out.
                        for (short j = 1; j < count; ++j) mirrorRight(copies.At(j));
                        mirrorRight(layers.At(s, kind, spanTemplate));
                    }
                }
                insertCopies(copies);
            }
        }
    }
    // The cantilevers widen the range of valid positions by one at their side, for which the deck
    // strips are told of a changed transverse beam.
    const short lc = spans->leftCantilever, rc = spans->rightCantilever;
    for (short s = 1; s <= strips; ++s)
        if (layerCounts.Get(s, 5) >= 1 && 1 - lc <= at && at <= n + rc) OnTransverseBeamChanged(at, false);
    ClearCopiedLayers();
    // Rebuilding the voids has to wait until the decks of every strip are in place.
    RebuildMetalDeckVoids(false, 1);
    RefreshLayerPages();
    return true;
}

// ---------------------------------------------------------------- spans deleted

bool InReinfDataSet::OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) {
    using namespace reinfspanchanges;
    const InSpansDataSet* spans = Spans(*this);
    if (!spans) return true;
    const int strips = GetStripCount();
    // The span data already describes the frame after the deletion, so n and the end lengths are
    // the final ones, while oldSpanCount gives the state before.
    const int n = spans->numOfSpans;
    const bool leftCantilever = spans->leftCantilever != 0, rightCantilever = spans->rightCantilever != 0;
    const float leftEnd = SpanLength(*this, 0), rightEnd = SpanLength(*this, n + 1);
    const bool rightColumnGoes = removeRightSupports != 0;
    // The number of the last span before each round, lowered together with j, so j == i tells that
    // the span being removed is the last one. Deleting 2 of 5 spans from 4 gives 5 and 5, then 4
    // and 4; from 3 it gives 4 and 5, then 3 and 4.
    int i = oldSpanCount;
    // Going from the right keeps the numbers of the spans still to be deleted valid, as each round
    // renumbers only what lies to the right. Span 0 is the left cantilever and oldSpanCount + 1
    // the right one.
    for (int j = at + count - 1; j >= at; --j, --i) {
        for (short kind = 0; kind < kKindCount; ++kind) {
            for (short s = 1; s <= strips; ++s) {
                // A reference to the stored count, so the loops below see each removal at once.
                short& count_ = layerCounts.At(s, kind);
                // Pass 1: the support layers over the span's two columns
                // become one.
                for (short k = count_; k >= 1; --k) {
                    // A merge can remove several zones at once and leave k beyond the new count,
                    // where a slot no longer holds a layer of the strip.
                    if (k > count_) continue;
                    // Copied by value because the removals below move layers while its ends are
                    // still needed.
                    const ReinfLayer K = layers.Get(s, kind, k);
                    if (!IsColumnLayer(K) || K.rightRefColumn != j) continue;
                    short o = 0;
                    for (short m = 1; m <= count_ && o == 0; ++m) {
                        const ReinfLayer& O = layers.Get(s, kind, m);
                        // A partner must start at the far column and match in face and in
                        // effective cover, the latter exactly; layers at different depths stay
                        // separate.
                        if (IsColumnLayer(O) && O.leftRefColumn == j + 1 && O.coverFace == K.coverFace &&
                            O.leftEffectiveCover == K.leftEffectiveCover)
                            o = m;
                    }
                    // A support layer without a partner is left to the clamping in pass 3.
                    if (o == 0) continue;
                    // The layer on the column that stays survives. For span 2 with the right
                    // column going, a layer on column 2 takes the right end 800 past column 3 from
                    // its partner; pass 3 turns that 3 into 2, so it ends 800 past column 2.
                    if (rightColumnGoes) {
                        ReinfLayer& keep = layers.At(s, kind, k);
                        const ReinfLayer& O = layers.Get(s, kind, o);
                        // The right end is the other layer's, reference
                        // column and all: renumbered below with the
                        // columns after the span, it is not taken for an
                        // end reaching into the deleted span.
                        keep.rightRefColumn = O.rightRefColumn;
                        keep.rightDistance = O.rightDistance;
                        keep.rightStagger = O.rightStagger;
                        keep.rightEndRatio = O.rightEndRatio;
                        keep.rightStaggerRatio = O.rightStaggerRatio;
                        keep.rightEffectiveCover = O.rightEffectiveCover;
                        // The previous level travels with the right end and, in the other branch,
                        // the governing level with the left end.
                        keep.previousGoverningSurfaceLevel = O.previousGoverningSurfaceLevel;
                        if (!IsZoneKind(kind)) {
                            RemoveLayers(kind, s, count_, o, 1);
                            // Removing a layer in front of the kept one moves it down a row, so
                            // the highlight follows to k - 1.
                            HighlightRow(*this, kind, s, o < k ? static_cast<short>(k - 1) : k);
                        } else if (o > k) {
                            // Zones are ordered, so those between the two merged ones go as well,
                            // together with the partner. The rows are marked first, while their
                            // indices are still valid.
                            HighlightRows(*this, kind, s, static_cast<short>(k + 1), o);
                            RemoveLayers(kind, s, count_, k + 1, o - k);
                        }
                    } else {
                        // The left end is the first layer's, measured from
                        // its column, which stays where it stood: not taken
                        // below for an end inside the deleted span.
                        ReinfLayer& keep = layers.At(s, kind, o);
                        keep.leftRefColumn = K.leftRefColumn;
                        keep.leftDistance = K.leftDistance;
                        keep.leftStagger = K.leftStagger;
                        keep.leftEndRatio = K.leftEndRatio;
                        keep.leftStaggerRatio = K.leftStaggerRatio;
                        keep.leftEffectiveCover = K.leftEffectiveCover;
                        keep.governingSurfaceLevel = K.governingSurfaceLevel;
                        if (!IsZoneKind(kind)) {
                            RemoveLayers(kind, s, count_, k, 1);
                            HighlightRow(*this, kind, s, k < o ? static_cast<short>(o - 1) : o);
                        } else if (o > k) {
                            // Here the kept zone is the later one, so the removed run starts with
                            // k itself and ends just before o.
                            HighlightRows(*this, kind, s, k, static_cast<short>(o - 1));
                            RemoveLayers(kind, s, count_, k, o - k);
                        }
                    }
                }
                // Pass 2: the layers that lay in the span.
                for (short l = count_; l >= 1; --l) {
                    const ReinfLayer& L = layers.Get(s, kind, l);
                    bool inside = false;
                    // A span layer is judged by its columns alone, even if its ends reach past
                    // them. Types 4 and 5 must have both ends within the span, so one that extends
                    // beyond it survives and is shortened in pass 3.
                    if (IsSpanLayer(L)) inside = L.leftRefColumn == j && L.rightRefColumn == j + 1;
                    else if (L.placementType == 4 || L.placementType == 5)
                        inside = L.leftRefColumn == j && L.leftDistance >= 0.0f && L.rightRefColumn == j + 1 &&
                                 L.rightDistance <= 0.0f;
                    if (!inside) continue;
                    if (IsZoneKind(kind)) DeleteZones(kind, s, l, 0, 1);
                    else DeleteLayers(kind, s, l, 1);
                }
                // Pass 3: renumbering and clamping at the frame ends.
                for (short m = 1; m <= count_; ++m) {
                    ReinfLayer& L = layers.At(s, kind, m);
                    bool clamped = false;
                    if (j >= 1) {
                        // A left end inside the deleted span comes to the
                        // column that remains, not back into the span before.
                        const bool leftInSpan = L.leftRefColumn == j + 1 && L.leftDistance < 0.0f;
                        // Whether the left end lay in the span is determined before this, as the
                        // test needs the old number. With span 2 deleted, a left end 700 before
                        // column 3 comes to column 2 with distance 0; without that reset it would
                        // land in span 1.
                        if (L.leftRefColumn > j) {
                            L.leftRefColumn = static_cast<short>(L.leftRefColumn - 1);
                            HighlightRow(*this, kind, s, m);
                            if (leftInSpan) L.leftDistance = 0.0f;
                        }
                        // The first span is gone and no cantilever lies to its left, so a left end
                        // may reach no further than the frame edge. With an edge 200 out, -1500
                        // becomes -200, and its stagger is dropped.
                        if (j == 1 && !leftCantilever && L.leftRefColumn == 1 && L.leftDistance < -leftEnd) {
                            L.leftDistance = -leftEnd;
                            L.leftStagger = 0.0f;
                        }
                        // The right cantilever itself is deleted. Its support column stays, so
                        // right ends are set to the new edge and not renumbered.
                        if (j == oldSpanCount + 1) {
                            if (L.rightRefColumn == j && L.rightDistance > 0.0f) {
                                L.rightDistance = rightEnd;
                                L.rightStagger = 0.0f;
                                HighlightRow(*this, kind, s, m);
                                continue;
                            }
                            // Tells a layer that reaches into the cantilever from the frame or its
                            // last column from one that starts within the cantilever, which is not
                            // pulled back.
                            const bool leftAtOrBefore =
                                L.leftRefColumn < j || (L.leftRefColumn == j && L.leftDistance <= 0.0f);
                            if (L.rightRefColumn == oldSpanCount + 2 && L.rightDistance <= 0.0f && leftAtOrBefore) {
                                L.rightRefColumn = static_cast<short>(j);
                                L.rightDistance = rightEnd;
                                L.rightStagger = 0.0f;
                                // Moving the right end back must not leave the layer with its left
                                // end beyond it; it may shrink to zero length but not turn round.
                                if (L.leftRefColumn == L.rightRefColumn && L.leftDistance > L.rightDistance)
                                    L.leftDistance = L.rightDistance;
                                clamped = true;
                            } else {
                                continue;
                            }
                        } else if (j != i || rightCantilever) {
                            if (L.rightRefColumn > j) {
                                L.rightRefColumn = static_cast<short>(L.rightRefColumn - 1);
                                HighlightRow(*this, kind, s, m);
                            } else if (L.rightRefColumn == j && L.rightDistance > 0.0f) {
                                L.rightDistance = 0.0f;
                            }
                            continue;
                        } else {
                            if (L.rightRefColumn > j) {
                                L.rightRefColumn = static_cast<short>(L.rightRefColumn - 1);
                                HighlightRow(*this, kind, s, m);
                            }
                            // The last span was deleted and the frame now ends at column n + 1.
                            // When 2 of 5 spans are deleted from 4, a right end on column 6
                            // becomes 5 in the first round and 4 in the second, and only then
                            // matches n + 1 = 4 and is clamped.
                            if (L.rightRefColumn == n + 1 && L.rightDistance > rightEnd) {
                                L.rightDistance = rightEnd;
                                L.rightStagger = 0.0f;
                                clamped = true;
                            } else {
                                continue;
                            }
                        }
                    } else {
                        // The left cantilever is deleted. Column 1 keeps its number, so nothing is
                        // renumbered and only left ends beyond that column are drawn to the new
                        // edge.
                        if (L.leftRefColumn == 1 && L.leftDistance < 0.0f) {
                            L.leftDistance = -leftEnd;
                            L.leftStagger = 0.0f;
                            clamped = true;
                        } else if (L.leftRefColumn == 0 && L.leftDistance >= 0.0f &&
                                   (L.rightRefColumn > 1 || (L.rightRefColumn == 1 && L.rightDistance >= 0.0f))) {
                            // An end referred to column 0, the tip of the cantilever, is moved to
                            // column 1, provided the layer reaches at least that column.
                            L.leftRefColumn = 1;
                            L.leftDistance = -leftEnd;
                            L.leftStagger = 0.0f;
                            if (L.leftRefColumn == L.rightRefColumn && L.leftDistance > L.rightDistance)
                                L.rightDistance = L.leftDistance;
                            clamped = true;
                        }
                    }
                    if (clamped) HighlightRow(*this, kind, s, m);
                }
            }
        }
    }
    // A zone left alone in its strip has to span the whole frame, which does not fit a type tied
    // to one span or column, so it becomes type 4.
    for (short s = 1; s <= strips; ++s)
        for (short kind = 0; kind <= 1; ++kind)
            if (layerCounts.Get(s, kind) == 1) layers.At(s, kind, 1).placementType = 4;
    // The ends are referred anew only after the last span has gone, when the column numbers are
    // final and agree with the span data.
    for (short kind = 0; kind < kKindCount; ++kind)
        for (short s = 1; s <= strips; ++s)
            for (short l = layerCounts.Get(s, kind); l >= 1; --l) {
                RereferenceLeftEnd(s, kind, l);
                RereferenceRightEnd(s, kind, l);
            }
    ClearCopiedLayers();
    RefreshLayerPages();
    // Comes last, so that it works on the finished layers.
    Update();
    return true;
}
