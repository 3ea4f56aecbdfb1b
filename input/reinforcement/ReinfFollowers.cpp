// How the reinforcement follows the rest of the frame: changes of the strip
// count, of spans, columns and transverse beams (ends re-placed from their
// relative positions, covers re-derived from the effective covers, decks
// moved with the beams), and changes of the materials and of the general
// data (defaults taken again, sizes refitted, decks re-matched by their
// sheet properties), highlighting what the program changed.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"

namespace reinf_followers {

using namespace reinfframe;

// A zero divisor, such as a clear span of zero, yields 0 instead of an infinite ratio.
inline float SafeQuotient(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// The grid fields of an end's distance and stagger: the zone grids (118,
// 119) and the user-defined and deck grids number them differently.
inline int LeftDistanceField(short kind) { return 2; }
inline int LeftStaggerField(short kind) { return 3; }
// Kinds 0 and 1 are the zones, 2 to 4 the user-defined layers and 5 the decks.
// OnTransverseBeamChanged writes the deck fields 2 and 5 as literals, so they have to agree with
// these functions.
inline int RightDistanceField(short kind) { return kind <= 1 ? 6 : (kind == 5 ? 5 : 8); }
inline int RightStaggerField(short kind) { return kind <= 1 ? 7 : (kind == 5 ? 6 : 9); }
inline int LeftCoverField(short kind) { return 4; }
inline int RightCoverField(short kind) { return kind <= 1 ? 8 : 10; }

}  // namespace reinf_followers

using namespace reinf_followers;

// ============================================================ strips

void InReinfDataSet::OnStripCountChanged() {
    const int n = StripCount(*this);
    // Strips count from 1, so n strips need an extent of n + 1; the kind extent never falls below
    // 6 because decks are kind 5.
    layerCounts.Resize(n + 1, std::max(layerCounts.GetExtent(1), 6));
    layers.Resize(n + 1, std::max(layers.GetExtent(1), 6), std::max(layers.GetExtent(2), 1));
    CGridDataItemList* list = GetItemList();
    if (n == 2) {
        CreateDefaultZones(2);
        if (list)
            for (int grid : {118, 119, 120, 121, 122}) list->InsertHighlightEntry(grid, 0, 1);
    } else {
        // currentStrip counts from 0 and would otherwise point at a strip that is gone.
        if (currentStrip >= n) currentStrip = 0;
        if (list)
            for (int grid : {118, 119, 120, 121, 122}) list->RemoveHighlightEntry(grid, 0, 1);
    }
    if (HasMetalDecking()) {
        // The order matters: the voids are cut from the stored deck levels and sheet counts, so
        // both are settled before the rebuild.
        UpdateAllDeckDepths();
        LimitDeckSheetsToSectionWidth();
        RebuildMetalDeckVoids(false, 1);
        MarkForUpdate(611);
    }
}

// ============================================================ spans and columns

void InReinfDataSet::OnSpanGeometryChanged(int a) {
    // Span a lies between columns a and a + 1, with 0 and n + 1 as the cantilevers. The outer
    // zones are first pinned to the frame's ends, then the layers tied to this span are re-placed
    // from their stored ratios, and the decks follow last.
    const int strips = StripCount(*this);
    const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
    const float start = FrameStart(*this), end = FrameEnd(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 0; k <= 1; ++k) {
            const short count = layerCounts.Get(s, k);
            if (count < 1) continue;
            ReinfLayer& first = layers.At(s, k, 1);
            // The reference column is tested as well as the position: an end can sit at the right
            // place while measured from another column, and would then drift when that column
            // moves.
            if (std::fabs(LeftEndX(*this, first) - start) > 0.0001f || first.leftRefColumn != 1) {
                first.leftRefColumn = 1;
                // Negative because it points left from column 1: a cantilever of 1200 gives -1200.
                first.leftDistance = -SpanLength(*this, 0);
                MarkForUpdate(13);
            }
            ReinfLayer& last = layers.At(s, k, count);
            if (std::fabs(RightEndX(*this, last) - end) > 0.0001f || last.rightRefColumn != n + 1) {
                last.rightRefColumn = static_cast<short>(n + 1);
                last.rightDistance = SpanLength(*this, n + 1);
                MarkForUpdate(13);
            }
        }
    const int lastColumn = n + 1;
    for (short s = 1; s <= strips; ++s)
        for (short k = 0; k <= 4; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                const ReinfLayer L = layers.Get(s, k, i);
                bool leftEnd = false, rightEnd = false;
                switch (L.placementType) {
                    case 0:
                        // A span pattern belongs to one span, so its ends follow only that span.
                        // The left end of the first span and the right end of the last are left
                        // out; with 3 spans and a right cantilever the last span is 4, where a + 1
                        // equals n + 1 + rc.
                        leftEnd = L.leftRefColumn == a && a != 1 - lc;
                        rightEnd = a + 1 != n + 1 + rc && L.rightRefColumn == a + 1;
                        break;
                    case 1:
                        // A support bar depends on the spans on both sides of its column, so a
                        // change of either counts, except for a left end at column 1 and a right
                        // end at the last column.
                        leftEnd = L.leftRefColumn != 1 && (L.leftRefColumn == a || L.leftRefColumn == a + 1);
                        rightEnd = L.rightRefColumn != lastColumn && (L.rightRefColumn == a || L.rightRefColumn == a + 1);
                        break;
                    // A lapped bar's ends follow the spans beyond its two columns: the one before
                    // the left column and the one after the right column.
                    case 2:
                        leftEnd = L.leftRefColumn + 1 != 1 - lc && L.leftRefColumn == a + 1;
                        rightEnd = L.rightRefColumn != lastColumn && L.rightRefColumn == a;
                        break;
                    case 3:
                        // ReplaceLayerEnds sizes these bars from the clear spans beside each
                        // column, so either neighbour can move an end.
                        leftEnd = L.leftRefColumn == a || L.leftRefColumn == a + 1;
                        rightEnd = L.rightRefColumn == a || L.rightRefColumn == a + 1;
                        break;
                    default: {
                        ReinfLayer& M = layers.At(s, k, i);
                        // The remaining types have no placing rule: their ends are only pulled
                        // back to the frame's ends, and the continue skips the re-placing.
                        if (LeftEndX(*this, M) < start) M.leftDistance = start - ColumnX(*this, M.leftRefColumn);
                        if (RightEndX(*this, M) > end) M.rightDistance = end - ColumnX(*this, M.rightRefColumn);
                        continue;
                    }
                }
                if (leftEnd) ReplaceLayerEnds(k, s, i);
                if (rightEnd) ReplaceLayerEnds(k, s, i);
            }
    if (HasMetalDecking()) {
        // The decks keep their distances here, but their positions move with the columns, so
        // depths and voids are taken again.
        UpdateAllDeckDepths();
        RebuildMetalDeckVoids(false, 1);
        MarkForUpdate(611);
    }
}

void InReinfDataSet::OnColumnGeometryChanged(int column) {
    const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
    // A column borders the spans on both its sides. Without a left cantilever, column 1 has no
    // span 0, and the range test lets only span 1 through.
    for (int span : {column - 1, static_cast<int>(column)})
        if (span >= 1 - lc && span <= n + rc) OnSpanGeometryChanged(span);
}

void InReinfDataSet::OnTransverseBeamChanged(int p, bool quiet) {
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short i = 1; i <= layerCounts.Get(s, 5); ++i) {
            ReinfLayer& L = layers.At(s, 5, i);
            if (L.leftRefColumn == p) {
                // For decks leftEndRatio is a length, not a ratio. InsertMetalDecks stores 0,
                // which puts the end at the beam's edge, for instance 200 right of the column for
                // a top width of 200.
                L.leftDistance = BeamTopWidth(*this, p, 2) - L.leftEndRatio;
                if (!quiet) HighlightCell(*this, 611, i - 1, 2, s);
                MarkForUpdate(611);
            }
            if (L.rightRefColumn == p) {
                // The right end mirrors this: with a stored 0 and a width of 200 it lies at -200,
                // left of its column.
                L.rightDistance = L.rightEndRatio - BeamTopWidth(*this, p, 1);
                if (!quiet) HighlightCell(*this, 611, i - 1, 5, s);
                MarkForUpdate(611);
            }
            UpdateDeckDepths(s, i);
        }
    // A quiet call leaves the voids as they were, so the models show the moved decks only after a
    // later rebuild.
    if (!quiet) RebuildMetalDeckVoids(false, 1);
}

// ============================================================ re-placing one layer

int InReinfDataSet::ReplaceLayerEnds(short kind, short strip, short layer) {
    // Works on a copy: the placing rules write into four locals, which are compared with the layer
    // only at the end. The stored ratios are not changed, so the layer can be re-placed from them
    // again after the next change.
    const ReinfLayer L = layers.Get(strip, kind, layer);
    float ld = L.leftDistance, ls = L.leftStagger, rd = L.rightDistance, rs = L.rightStagger;
    const short jl = L.leftRefColumn, jr = L.rightRefColumn;
    bool placed = true;
    // The recorded relative positions are handed to the placing rules in
    // the rules' own terms (the span-pattern right end takes the span and
    // a fraction measured leftwards; the lapped staggers are fractions of
    // the span length, the rules' of a clear span).
    switch (L.placementType) {
        case 0: {
            GetSpanPatternLeftEnd(kind, jl, 0.0f, L.leftEndRatio, L.leftStaggerRatio, L.steelType, &ld, &ls);
            // The stored fraction refers to clear span jr - 1 and is turned into one of clear span
            // jr: 0.1 of 6000 over 5000 gives -0.12. If clear span jr is zero the result is 0.
            const float g = -SafeQuotient(L.rightStaggerRatio * ClearSpan(*this, jr - 1), ClearSpan(*this, jr));
            GetSpanPatternRightEnd(kind, static_cast<short>(jr - 1), 0.0f, -L.rightEndRatio, g, L.steelType, &rd, &rs);
            break;
        }
        case 1:
            GetSupportBarLeftEnd(kind, jl, 0.0f, L.leftEndRatio, L.leftStaggerRatio, L.steelType, &ld, &ls);
            GetSupportBarRightEnd(kind, jr, 0.0f, L.rightEndRatio, L.rightStaggerRatio, L.steelType, &rd, &rs);
            break;
        case 2: {
            const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
            // El and Er become the larger of the clear spans beside each end's column, as the base
            // for the fractions handed to the rules.
            float El = ClearSpan(*this, jl - 1);
            if (jl < n + rc) El = std::max(El, ClearSpan(*this, jl));
            float Er = ClearSpan(*this, jr);
            if (jr - 1 > 1 - lc) Er = std::max(Er, ClearSpan(*this, jr - 1));
            // The stored fraction of the full span length becomes one of El: 0.25 of 6000 over
            // 5000 gives 0.3. At the outermost columns the ratio is passed on unconverted.
            const float gl = jl <= 1 ? L.leftStaggerRatio : SafeQuotient(L.leftStaggerRatio * SpanLength(*this, jl - 1), El);
            const float gr = jr >= n + 1 ? L.rightStaggerRatio : SafeQuotient(L.rightStaggerRatio * SpanLength(*this, jr), Er);
            GetLappedBarLeftEnd(kind, jl, 0.0f, L.leftEndRatio, gl, L.steelType, &ld, &ls);
            GetLappedBarRightEnd(kind, jr, 0.0f, L.rightEndRatio, gr, L.steelType, &rd, &rs);
            break;
        }
        case 3: {
            // Between two column faces: the inverse of the recorded positions.
            const int n = SpanCount(*this), lc = LeftCantilever(*this), rc = RightCantilever(*this);
            float Dr = ClearSpan(*this, jl);
            if (jl - 1 > 1 - lc) Dr = std::max(Dr, ClearSpan(*this, jl - 1));
            float Dl = ClearSpan(*this, jr - 1);
            if (jr < n + rc) Dl = std::max(Dl, ClearSpan(*this, jr));
            // The face offset is added on the left and taken off on the right, so ratio 0 lands on
            // the column face. Ratio 0.1 with a clear span of 5000 and an offset of 200 gives 700.
            ld = L.leftEndRatio * Dr + FaceOffset(*this, jl);
            rd = L.rightEndRatio * Dl - FaceOffset(*this, jr);
            // The staggers are fractions of the bar's new length, so both ends must be known
            // first. Ends 700 inside columns 6000 apart leave 4600, and a ratio of 0.05 gives 230;
            // a negative result becomes 0.
            const float length = ColumnX(*this, jr) + rd - (ColumnX(*this, jl) + ld);
            ls = std::max(0.0f, L.leftStaggerRatio * length);
            rs = std::max(0.0f, L.rightStaggerRatio * length);
            break;
        }
        default: placed = false; break;
    }
    if (placed) {
        const int grid = GridIdOfKind(kind);
        ReinfLayer& M = layers.At(strip, kind, layer);
        auto take = [&](float& field, float value, int cell) {
            // Differences up to 1.0 keep the stored value, so rounding neither marks a grid nor
            // recolours a cell: 700.6 against 700 stays, 702 is taken. The highlight depends on
            // interactive, the new value does not.
            if (std::fabs(value - field) > 1.0f) {
                field = value;
                MarkForUpdate(kind <= 1 ? 13 : 14);
                if (interactive) HighlightCell(*this, grid, layer - 1, cell, strip);
            }
        };
        take(M.leftDistance, ld, LeftDistanceField(kind));
        take(M.leftStagger, ls, LeftStaggerField(kind));
        take(M.rightDistance, rd, RightDistanceField(kind));
        take(M.rightStagger, rs, RightStaggerField(kind));
    }
    // The covers are taken again after the ends are stored. The call goes over all user-defined
    // layers, not just this one, and also runs when nothing was placed.
    RefreshUserDefinedCovers();
    return 1;
}

// ============================================================ covers

void InReinfDataSet::RefreshUserDefinedCovers() {
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 4; ++k) {
            const int grid = GridIdOfKind(k);
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                // This copy is the state before the change; the comparison at the end of the loop
                // needs it to find the cells to highlight.
                const ReinfLayer old = layers.Get(s, k, i);
                float newLeft = old.leftCover, newRight = old.rightCover, level = old.governingSurfaceLevel;
                RestoreEndCovers(k, s, i, &newLeft, &newRight, &level);
                // A moved surface affects both ends, so this branch stores both covers and works
                // out effective covers and bar levels afresh. Both stored levels are tested and
                // then set alike, so the next pass takes this branch only if the level moves
                // again.
                if (std::fabs(level - old.governingSurfaceLevel) > 1.0f ||
                    std::fabs(level - old.previousGoverningSurfaceLevel) > 1.0f) {
                    ReinfLayer& L = layers.At(s, k, i);
                    L.leftCover = newLeft;
                    L.rightCover = newRight;
                    L.governingSurfaceLevel = L.previousGoverningSurfaceLevel = level;
                    // These helpers get only indexes, so the new covers and level are put into the
                    // layer before they are called.
                    const float el = GetEffectiveCover(k, s, i, 0), er = GetEffectiveCover(k, s, i, 1);
                    const float bl = GetBarLevel(k, s, i, 0), br = GetBarLevel(k, s, i, 1);
                    ReinfLayer& N = layers.At(s, k, i);
                    N.leftEffectiveCover = el;
                    N.rightEffectiveCover = er;
                    N.leftBarLevel = bl;
                    N.rightBarLevel = br;
                } else if (std::fabs(newLeft - old.leftCover) > 1.0f) {
                    layers.At(s, k, i).leftCover = newLeft;
                    const float e = GetEffectiveCover(k, s, i, 0), b = GetBarLevel(k, s, i, 0);
                    layers.At(s, k, i).leftEffectiveCover = e;
                    layers.At(s, k, i).leftBarLevel = b;
                    if (interactive) HighlightCell(*this, grid, i - 1, LeftCoverField(k), s);
                    MarkForUpdate(13);
                    MarkForUpdate(14);
                } else if (std::fabs(newRight - old.rightCover) > 1.0f) {
                    layers.At(s, k, i).rightCover = newRight;
                    const float e = GetEffectiveCover(k, s, i, 1), b = GetBarLevel(k, s, i, 1);
                    layers.At(s, k, i).rightEffectiveCover = e;
                    layers.At(s, k, i).rightBarLevel = b;
                    if (interactive) HighlightCell(*this, grid, i - 1, RightCoverField(k), s);
                    MarkForUpdate(13);
                    MarkForUpdate(14);
                }
                // The branch for a moved surface highlights nothing itself; this comparison with
                // the old copy catches its cover changes.
                const ReinfLayer& now = layers.At(s, k, i);
                if (std::fabs(now.leftCover - old.leftCover) > 1.0f) {
                    if (interactive) HighlightCell(*this, grid, i - 1, LeftCoverField(k), s);
                    MarkForUpdate(13);
                    MarkForUpdate(14);
                }
                if (std::fabs(now.rightCover - old.rightCover) > 1.0f) {
                    if (interactive) HighlightCell(*this, grid, i - 1, RightCoverField(k), s);
                    MarkForUpdate(13);
                    MarkForUpdate(14);
                }
            }
        }
    // Decks are kind 5 and not part of the loop above. Depths and sheet counts come before the
    // voids, which are built from them.
    if (HasMetalDecking()) {
        UpdateAllDeckDepths();
        LimitDeckSheetsToSectionWidth();
        RebuildMetalDeckVoids(false, 1);
        MarkForUpdate(611);
    }
    MarkForUpdate(13);
    MarkForUpdate(14);
    ClearCopiedLayers();
}

// The arguments come as strip, kind, layer, unlike the kind, strip, layer order of GetBarLevel and
// RestoreEndCovers; all are integers, so a swapped call still compiles.
void InReinfDataSet::RefreshLayerCovers(short s, short k, short l) {
    const float level = GetGoverningSurfaceLevel(k, s, l);
    layers.At(s, k, l).governingSurfaceLevel = level;
    layers.At(s, k, l).previousGoverningSurfaceLevel = level;
    const ReinfLayer old = layers.Get(s, k, l);
    // restored only receives the level that comes back; the one stored above stays in the layer.
    float newLeft = old.leftCover, newRight = old.rightCover, restored = level;
    RestoreEndCovers(k, s, l, &newLeft, &newRight, &restored);
    const int grid = GridIdOfKind(k);
    const int page = k >= 2 ? 14 : 13;
    if (std::fabs(newLeft - old.leftCover) > 1.0f) {
        layers.At(s, k, l).leftCover = newLeft;
        if (interactive) HighlightCell(*this, grid, l - 1, LeftCoverField(k), s);
        MarkForUpdate(page);
    }
    // The bar level is taken again even if the cover stayed within the tolerance, because the
    // surface level may have moved.
    const float bl = GetBarLevel(k, s, l, 0);
    layers.At(s, k, l).leftBarLevel = bl;
    if (std::fabs(newRight - old.rightCover) > 1.0f) {
        layers.At(s, k, l).rightCover = newRight;
        if (interactive) HighlightCell(*this, grid, l - 1, RightCoverField(k), s);
        MarkForUpdate(page);
    }
    const float br = GetBarLevel(k, s, l, 1);
    layers.At(s, k, l).rightBarLevel = br;
}

void InReinfDataSet::ClearRightStaggers(short strip, short kind) {
    for (short i = 1; i <= layerCounts.Get(strip, kind); ++i) layers.At(strip, kind, i).rightStagger = 0.0f;
}

// ============================================================ materials and general data

void InReinfDataSet::OnMaterialsChanged(int h) {
    // The steps below read interactive to decide whether changed cells are highlighted, so it is
    // set first and put back to 1 at the end; an early return in between would leave it at h.
    interactive = h;
    CGridDataItem* defaults = MaterialItem(*this, 25);
    CGridDataItemList* list = GetItemList();
    for (short r = 0; r <= 5; ++r) {
        GeneralReinfRecord& g = generalReinf.At(r);
        g.materialIndex = static_cast<short>(CellNumber(defaults, 0, r, 25, 0));
        if (interactive && list) list->HighlightCells(12, r, 0, r, 0, kChangedCellColour, 0, 0, 0, true);
        g.barSize = static_cast<short>(CellNumber(defaults, 1, r, 25, 0));
        if (interactive && list) list->HighlightCells(12, r, 1, r, 1, kChangedCellColour, 0, 0, 0, true);
        // The layers take the bar and mesh materials once both are read.
        DecodeGeneralRecord(r);
        if (r == 1) ApplyGeneralMaterialsToLayers();
        const float area = GetBarArea(r, generalReinf.Get(r).barSize);
        generalReinf.At(r).barValue = area;
    }
    // The arrangement rules must be loaded before ResetZoneBarSizes, which copies its sizes from
    // them.
    LoadArrangementBarSizes();
    ResetZoneBarSizes();
    RefitUserDefinedLayers();
    // deckSheetProperties must still hold the former properties here; refreshing that copy earlier
    // would destroy what the decks are matched by.
    RematchMetalDecks(h);
    // The rows' choice lists follow in Update, which the container runs
    // after every item's handlers.
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
    interactive = 1;
}

void InReinfDataSet::DecodeGeneralMaterial(int r) {
    DecodeGeneralRecord(r);
    // The zone layers draw on records 0 and 1 only, so the other rows need no pass over the
    // layers.
    if (r == 0 || r == 1) ApplyGeneralMaterialsToLayers();
}

void InReinfDataSet::ApplyGeneralMaterialsToLayers() {
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 0; k <= 1; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                ReinfLayer& L = layers.At(s, k, i);
                // Steel type 1 takes record 1 and every other type record 0, so both must be
                // decoded before this runs.
                const GeneralReinfRecord& source = generalReinf.At(L.steelType == 1 ? 1 : 0);
                L.materialRow = source.materialRow;
                L.materialIndex = static_cast<unsigned short>(source.materialIndex);
            }
}

void InReinfDataSet::DecodeGeneralRecord(int r) {
    GeneralReinfRecord& g = generalReinf.At(r);
    // Rows 0 and 1 have a fixed steel type, equal to the row number, and their index is the
    // material row itself. Rows 2 to 5 hold type and row packed in one index, which has to be
    // split.
    if (r == 0 || r == 1) {
        g.steelType = r;
        g.materialRow = g.materialIndex;
    } else if (r >= 2 && r <= 5) {
        short t = 0, row = 0;
        SplitMaterialIndex(g.materialIndex, &t, &row);
        g.steelType = t;
        g.materialRow = row;
    }
}

short InReinfDataSet::GetDefaultBarSizes(int base, int k, short* type, short* maximum, short* minimum,
                                         short* preferred) {
    CGridDataItem* defaults = MaterialItem(*this, 25);
    const int row = base + k;
    *type = static_cast<short>(CellNumber(defaults, 0, row, 142, 0));
    const short M = static_cast<short>(CellNumber(defaults, 1, row, 142, 0));
    const short m = static_cast<short>(CellNumber(defaults, 2, row, 142, 0));
    short p = static_cast<short>(CellNumber(defaults, 3, row, 142, 0));
    // A preferred size outside the limits is replaced by two below the maximum, or by the maximum
    // if that falls under the minimum: limits 3 and 8 with 10 give 6, limits 3 and 4 with 10 give
    // 4.
    if (!(M >= p && p >= m)) p = (M - 2 >= m) ? static_cast<short>(M - 2) : M;
    *maximum = M;
    *minimum = m;
    *preferred = p;
    return p;
}

void InReinfDataSet::LoadArrangementBarSizes() {
    InGeneralDataSet* general = General(*this);
    // Member type 0, or no general data, reads rows 1 and 2 of table 142; other types read rows 4
    // and 5.
    const short base = (general && general->memberType == 0) || !general ? 1 : 4;
    for (short k = 0; k <= 1; ++k) {
        short type = 0, M = 0, m = 0, p = 0;
        GetDefaultBarSizes(base, k, &type, &M, &m, &p);
        BarArrangementRecord& rule = arrangementRules.At(k);
        rule.defaultSteelType = type;
        rule.defaultMaxBarSize = M;
        rule.defaultMaxBarValue = GetBarArea(type, M);
        rule.defaultMinBarSize = m;
        rule.defaultMinBarValue = GetBarArea(type, m);
        rule.defaultBarSize = p;
        rule.defaultBarValue = GetBarArea(type, p);
    }
}

void InReinfDataSet::ResetZoneBarSizes() {
    InGeneralDataSet* general = General(*this);
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 0; k <= 1; ++k) {
            const int grid = GridIdOfKind(k);
            short type = 0, M = 0, m = 0, p = 0;
            float aM = 0.0f, am = 0.0f, ap = 0.0f;
            // For member type 1 the arrangement rules were loaded from rows 4 and 5; strip 2 takes
            // rows 1 and 2 instead and works out its own areas.
            if (s == 2 && general && general->memberType == 1) {
                GetDefaultBarSizes(1, k, &type, &M, &m, &p);
                aM = GetBarArea(type, M);
                am = GetBarArea(type, m);
                ap = GetBarArea(type, p);
            } else {
                const BarArrangementRecord& rule = arrangementRules.At(k);
                type = rule.defaultSteelType;
                M = rule.defaultMaxBarSize;
                m = rule.defaultMinBarSize;
                p = rule.defaultBarSize;
                aM = rule.defaultMaxBarValue;
                am = rule.defaultMinBarValue;
                ap = rule.defaultBarValue;
            }
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                ReinfLayer& L = layers.At(s, k, i);
                // The area of a size depends on the steel type, so the same size number under a
                // new type still needs a new area. The test is made up front and the type written
                // last, so all three sizes see the change.
                const bool typeChanged = L.steelType != type;
                if (typeChanged || L.maxBarSize != M) {
                    L.maxBarSize = M;
                    L.maxBarValue = aM;
                    if (interactive) HighlightCell(*this, grid, i - 1, 9, s);
                }
                if (typeChanged || L.minBarSize != m) {
                    L.minBarSize = m;
                    L.minBarValue = am;
                    if (interactive) HighlightCell(*this, grid, i - 1, 10, s);
                }
                if (typeChanged || L.barSize != p) {
                    L.barSize = p;
                    L.barValue = ap;
                    if (interactive) HighlightCell(*this, grid, i - 1, 11, s);
                }
                L.steelType = type;
            }
        }
}

void InReinfDataSet::RefitUserDefinedLayers() {
    CGridDataItem* defaults = MaterialItem(*this, 25);
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 4; ++k) {
            const int grid = GridIdOfKind(k);
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                ReinfLayer& L = layers.At(s, k, i);
                // Steel type 0 takes its material from row 0 and every other type from row 1. The
                // index is then rebuilt, because it packs type and row together.
                L.materialRow = static_cast<short>(CellNumber(defaults, 0, L.steelType == 0 ? 0 : 1, 25, 0));
                short index = static_cast<short>(L.materialIndex);
                MakeMaterialIndex(&index, L.steelType, L.materialRow);
                L.materialIndex = static_cast<unsigned short>(index);
                if (interactive) HighlightCell(*this, grid, i - 1, 0, s);
                short row = -1;
                float area = 0.0f;
                // The stored area decides the new size, so the search has to run before barValue
                // is overwritten, and the highlight test below needs the old area too.
                FindNearestSize(L.steelType, L.materialRow, L.barValue, &row, &area);
                ReinfLayer& M = layers.At(s, k, i);
                if (area != M.barValue && interactive) HighlightCell(*this, grid, i - 1, 13, s);
                M.barSize = row;
                M.barValue = area;
            }
        }
}

void InReinfDataSet::RematchMetalDecks(int h) {
    const short n = layerCounts.Get(1, 5);
    CGridDataItemList* list = GetItemList();
    // Without deck data nothing can be matched, so strip 1 loses all its decks and the voids they
    // cut.
    if (!HasMetalDeckData(static_cast<short>(ActiveSupplier(*this)))) {
        if (n > 0) {
            if (list) list->HighlightRecordRange(611, 0, n - 1, kNormalCellColour, 0, 0, 0);
            DeleteLayers(5, 1, 1, n);
            MarkForUpdate(611);
            RebuildMetalDeckVoids(false, 1);
            Update();
            MarkForUpdate(611);
            layerCounts.At(1, 5) = 0;
            MarkForUpdate(611);
        }
        return;
    }
    if (n == 0) return;
    const int sheets = DeckRecordCount(*this, 30, 0);
    int T = 0;
    for (int i = 0; i < sheets; ++i) T = std::max(T, DeckRecordCount(*this, 607, i));
    static constexpr int kThicknessColumns[7] = {1, 2, 3, 4, 6, 8, 7};
    for (short d = 1; d <= n; ++d) {
        float P[8];
        // P is the copy saved by RefreshDeckValues, while DeckNumber below reads the tables as
        // they are now.
        for (int q = 0; q < 8; ++q) P[q] = deckSheetProperties.Get(d, q);
        // match[i][j][q] for the supplier's sheets and thickness rows.
        std::vector<std::vector<std::array<bool, 8>>> match(sheets, std::vector<std::array<bool, 8>>(T + 1));
        // -1 marks a missing ratio: it lies 2 away from 1, outside both limits used below, so a
        // deck saved with 0 in P[0] finds no sheet.
        std::vector<float> yield(sheets, -1.0f);
        for (int i = 0; i < sheets; ++i) {
            if (P[0] != 0.0f) yield[i] = DeckNumber(*this, 1, i, 30, 0) / P[0];
            const int rows = DeckRecordCount(*this, 607, i);
            for (int j = 0; j < rows; ++j)
                for (int q = 1; q <= 7; ++q) {
                    const float value = DeckNumber(*this, kThicknessColumns[q - 1], j, 607, i);
                    // Two zeros count as equal, while a saved zero against another value keeps -1
                    // and fails. Otherwise less than 1 percent is allowed: saved 1.0 matches 1.005
                    // but not 0.98.
                    float ratio = -1.0f;
                    if (P[q] != 0.0f) ratio = value / P[q];
                    else if (value == 0.0f) ratio = 1.0f;
                    match[i][j][q] = std::fabs(1.0f - ratio) < 0.01f;
                }
        }
        bool done = false;
        // The first pass wants all seven properties to agree, the second drops the seventh and the
        // third also the sixth, so the fullest match wins and the first five are always required.
        for (int z = 7; z >= 5 && !done; --z) {
            auto candidate = [&](int i, int j) {
                for (int q = 1; q <= z; ++q)
                    if (!match[i][j][q]) return false;
                return true;
            };
            int bestSheet = -1;
            // A best sheet must be less than 1.0 away, so its yield ratio has to lie between 0 and
            // 2.
            float bestYield = 1.0f;
            for (int i = 0; i < sheets; ++i)
                for (int j = 0; j < DeckRecordCount(*this, 607, i); ++j)
                    if (candidate(i, j) && std::fabs(1.0f - yield[i]) < bestYield) {
                        bestYield = std::fabs(1.0f - yield[i]);
                        bestSheet = i;
                    }
            for (int i = 0; i < sheets && !done; ++i)
                for (int j = 0; j < DeckRecordCount(*this, 607, i) && !done; ++j) {
                    if (!candidate(i, j)) continue;
                    // Takes the first candidate in table order that is within 1 percent or belongs
                    // to the best sheet: a sheet at 1.005 listed before one at 1.0 is chosen.
                    if (!(std::fabs(1.0f - yield[i]) < 0.01f || i == bestSheet)) continue;
                    ReinfLayer& L = layers.At(1, 5, d);
                    if (h) {
                        if (L.materialIndex != i) HighlightCell(*this, 611, d - 1, 0, 1);
                        if (L.barSize != j) HighlightCell(*this, 611, d - 1, 7, 1);
                    }
                    L.materialIndex = static_cast<unsigned short>(i);
                    L.materialRow = static_cast<short>(i);
                    L.barSize = static_cast<short>(j);
                    done = true;
                }
        }
        if (!done) {
            ReinfLayer& L = layers.At(1, 5, d);
            L.materialIndex = 0;
            L.materialRow = 0;
            L.barSize = 0;
            // A deck without a match stays in the list with no sheets, so it cuts no voids, and
            // its cells are highlighted whatever h is.
            L.numberOfBars = 0;
            for (int field : {0, 7, 8}) HighlightCell(*this, 611, d - 1, field, 1);
        }
    }
    // Saved only after the loop, which still needs the old properties of the later decks.
    RefreshDeckValues();
    MarkForUpdate(611);
}

void InReinfDataSet::OnGeneralDataChanged(int h) {
    // As in OnMaterialsChanged, interactive carries h through the steps below and is 1 again
    // afterwards.
    interactive = h;
    ApplyCodeBarSpacing();
    ApplyCodeMinimumReinforcement();
    ApplyDefaultShearLegs();
    interactive = 1;
}

void InReinfDataSet::OnGeneralDataEdited() {
    MarkForUpdate(13);
    MarkForUpdate(14);
}
