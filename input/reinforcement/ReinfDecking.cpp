// Metal decking: the commands that lay decks over spans, which spans can
// take one, the concrete depths at a deck's ends, the cache of sheet
// properties that lets a deck find its sheet again, and the void elements
// the decks of strip 1 cut out of the concrete (element group 2).
#include <algorithm>
#include <cmath>

#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"

namespace reinf_decking {

using namespace reinfframe;

constexpr int kVoidGroup = 2;
// Decks are layer kind 5 in layers and layerCounts; the deleting and follow-up code writes the
// same 5 as a literal, so the number has to stay equal in all of them.
constexpr int kDeckKind = 5;

}  // namespace reinf_decking

using namespace reinf_decking;

// ============================================================ void elements

void InReinfDataSet::ClearMetalDeckVoids(bool rebuildModels) {
    if (InElementsDataSet* el = Elements(*this)) {
        const int count = el->GetElementCount(kVoidGroup);
        for (int i = 1; i <= count; ++i)
            if (el->elementRecords.GetExtent(1) > i) el->elementRecords.At(kVoidGroup, i) = ElementRecord();
        el->SetElementCount(kVoidGroup, 0);
    }
    if (rebuildModels)
        if (FrameDataSets* sets = Sets(*this)) sets->RebuildModels(1);
}

// The voids are derived data: the whole group is thrown away and made again from the decks of
// strip 1, so a change of a deck's ends, level, sheet or sheet count has to be followed by this
// call. With skip set the old voids stay. The result is true on every path.
bool InReinfDataSet::RebuildMetalDeckVoids(bool skip, int rebuildArg) {
    InElementsDataSet* el = Elements(*this);
    const short decks = layerCounts.Get(1, kDeckKind);
    const int generated = el ? el->GetElementCount(kVoidGroup) : 0;
    // With no decks and no voids there is nothing to clear, which saves a rebuild of the models.
    if (decks < 1 && generated == 0) return true;
    if (skip) return true;
    // Clearing comes before the exit below, so deleting the last deck still takes its voids out of
    // the models.
    ClearMetalDeckVoids(true);
    if (decks < 1 || !el) return true;

    // Grow the element table once for every void of every sheet.
    int needed = 0;
    for (short i = 1; i <= decks; ++i) {
        const ReinfLayer& L = layers.At(1, kDeckKind, i);
        // An upper bound, because rows skipped further down are counted too: 3 void rows on 4
        // sheets reserve 12 records. It reads materialRow where the filling loop reads
        // materialIndex, so both must name the same sheet.
        needed += DeckRecordCount(*this, 610, L.materialRow) * std::max<int>(L.numberOfBars, 0);
    }
    if (el->elementRecords.GetExtent(1) < needed + 1)
        el->elementRecords.Resize(std::max(el->elementRecords.GetExtent(0), 3), needed + 1);

    FrameModel* ms = SectionModel(*this);
    short count = 0;
    for (short i = 1; i <= decks; ++i) {
        const ReinfLayer L = layers.Get(1, kDeckKind, i);
        const float start = L.leftDistance + ColumnX(*this, L.leftRefColumn) + L.leftStagger;
        const float end = L.rightDistance + ColumnX(*this, L.rightRefColumn) - L.rightStagger;
        if ((start == 0.0f && end == 0.0f) || start > end) continue;
        float sheetStart = 0.0f, width = 0.0f;
        if (ms) ms->GetEffectiveSectionWidth(1, start, 1, &sheetStart, &width);
        const float soffit = L.leftBarLevel - L.leftEffectiveCover;
        const int voids = DeckRecordCount(*this, 610, L.materialIndex);
        for (int sheet = 0; sheet < L.numberOfBars; ++sheet) {
            for (int k = 0; k < voids; ++k) {
                auto v = [&](int column) { return DeckNumber(*this, column, k, 610, L.materialIndex); };
                if (v(6) <= 0.0f) continue;
                // The corners across the sheet are running sums. With columns 2 to 5 holding 10,
                // 5, 20 and 5, they are 10, 15, 35 and 40 and the centre is 25, giving half widths
                // of 10 at the top and 15 at the bottom.
                const float x1 = v(2), x2 = x1 + v(3), x3 = x2 + v(4), x4 = x3 + v(5);
                const float xc = (x2 + x3) * 0.5f;
                ElementRecord e;
                e.solidVoid = 1;
                // Levels grow downward, so subtracting climbs from the soffit: at soffit 200 with
                // v(0) = 0 and v(1) = 50 the void runs from 150 to 200.
                e.depthTop = soffit - v(0) - v(1);
                e.elementDepth = v(1);
                e.widthTopLeft = xc - x2;
                e.widthTopRight = x3 - xc;
                e.widthBottomLeft = xc - x1;
                e.widthBottomRight = x4 - xc;
                e.leftReferenceColumn = L.leftRefColumn;
                e.leftDistance = L.leftStagger + L.leftDistance;
                e.rightReferenceColumn = L.rightRefColumn;
                e.rightDistance = L.rightDistance - L.rightStagger;
                e.numberInGroup = static_cast<short>(v(6));
                // These two hold the centres of the first and the last void, not widths: 3 voids
                // at a pitch of 200 end 400 to the right of the first.
                e.groupWidthLeft = xc + sheetStart;
                e.groupWidthRight = (v(6) - 1.0f) * v(7) + (xc + sheetStart);
                e.flags = 1;  // a void trapezoid
                ++count;
                el->elementRecords.At(kVoidGroup, count) = e;
            }
            sheetStart += DeckNumber(*this, 2, L.barSize, 607, L.materialIndex);
        }
    }
    el->SetElementCount(kVoidGroup, count);
    // All groups share the second extent, so the table is cut back only to the longest of them;
    // trimming to the void count alone could drop elements of groups 0 and 1.
    const int longest = std::max({static_cast<int>(el->GetElementCount(0)), static_cast<int>(el->GetElementCount(1)),
                                  static_cast<int>(count)});
    if (longest + 1 < el->elementRecords.GetExtent(1))
        el->elementRecords.Resize(el->elementRecords.GetExtent(0), longest + 1);
    if (FrameDataSets* sets = Sets(*this)) sets->RebuildModels(rebuildArg);
    return true;
}

// ============================================================ commands

bool InReinfDataSet::CanTakeMetalDeck(int span) {
    // Spans 0 and n + 1 are the cantilevers. One exactly as long as the beam's top width on that
    // side has no length left beyond the beam for a deck; inner spans are always accepted.
    const int n = SpanCount(*this);
    if (span == 0) return !(BeamType(*this, 1) != 0 && SpanLength(*this, 0) == BeamTopWidth(*this, 1, 1));
    if (span == n + 1)
        return !(BeamType(*this, n + 1) != 0 && SpanLength(*this, span) == BeamTopWidth(*this, n + 1, 2));
    return true;
}

void InReinfDataSet::AddMetalDeckingToAllSpans(int row, int sheet, int thickness) {
    short first = 1;
    if (LeftCantilever(*this) == 1) first = CanTakeMetalDeck(0) ? 0 : 1;
    short last = static_cast<short>(SpanCount(*this));
    if (RightCantilever(*this) == 1 && CanTakeMetalDeck(static_cast<short>(last + 1))) ++last;
    if (sheet >= 0 && thickness >= 0) InsertMetalDecks(row, first, last, sheet, thickness);
    RefreshDeckValues();
}

void InReinfDataSet::AddMetalDeckingToSpan(int row, int span, int sheet, int thickness) {
    if (CanTakeMetalDeck(span)) InsertMetalDecks(row, span, span, sheet, thickness);
    RefreshDeckValues();
}

void InReinfDataSet::InsertMetalDecks(int row, int first, int last, int sheet, int thickness) {
    if (!HasMetalDeckData(static_cast<short>(ActiveSupplier(*this))) || sheet < 0 || thickness < 0) return;
    if (last < first) return;
    const int n = last - first + 1;
    const short s = static_cast<short>(currentStrip + 1);
    const short count = layerCounts.Get(s, kDeckKind);
    // The row counts from 0 and the position from 1; a row outside the list appends. With 3 decks,
    // row 1 gives position 2 and row -1 gives position 4.
    const int p = (row < 0 || row > count ? count : row) + 1;
    if (count + n + 1 >= layers.GetExtent(2))
        layers.Resize(StripCount(*this) + 1, layers.GetExtent(1), count + n + 1);
    layerCounts.At(s, kDeckKind) = static_cast<short>(count + n);
    // Open a gap of n default layers at p, the later decks moving up.
    for (int i = count; i >= p; --i) layers.At(s, kDeckKind, i + n) = layers.Get(s, kDeckKind, i);
    for (int i = p; i < p + n; ++i) layers.At(s, kDeckKind, i) = ReinfLayer();
    const int nSpans = SpanCount(*this);
    for (int t = first; t <= last; ++t) {
        const short index = static_cast<short>(p + (t - first));
        ReinfLayer& L = layers.At(s, kDeckKind, index);
        L.steelType = 3;
        L.materialRow = sheet;
        L.materialIndex = static_cast<unsigned short>(sheet);
        L.barSize = thickness;
        L.kind = kDeckKind;
        L.placementType = 0;
        L.coverFace = 1;
        L.leftDevTension = L.leftDevCompression = L.rightDevTension = L.rightDevCompression = 0.0f;
        L.leftRefColumn = static_cast<short>(t);
        // Span t lies between columns t and t + 1. An end at a beam starts at the beam's edge, so
        // the right distance is negative; the range tests keep the beam lookup off columns 0 and n
        // + 2, to which the cantilevers' outer ends refer.
        L.leftDistance = (t >= 1 && BeamType(*this, t) != 0) ? BeamTopWidth(*this, t, 2) : 0.0f;
        L.rightRefColumn = static_cast<short>(t + 1);
        L.rightDistance = (t <= nSpans && BeamType(*this, t + 1) != 0) ? -BeamTopWidth(*this, t + 1, 1) : 0.0f;
        // The depths are read at the deck's ends, so the columns and distances must be set first.
        UpdateDeckDepths(s, index);
        ReinfLayer& M = layers.At(s, kDeckKind, index);
        M.leftEffectiveCover = M.rightEffectiveCover = 0.0f;
        M.governingSurfaceLevel = M.previousGoverningSurfaceLevel = 0.0f;
        M.leftEndRatio = M.leftStaggerRatio = M.rightEndRatio = M.rightStaggerRatio = 0.0f;
        M.prevLeftRefColumn = M.leftRefColumn;
        M.prevRightRefColumn = M.rightRefColumn;
        // The sheet area of the deck's own thickness row.
        M.barValue = DeckNumber(*this, 6, M.barSize, 607, M.materialIndex);
        if (CGridDataItemList* list = GetItemList())
            list->HighlightRecord(611, index - 1, kChangedCellColour, 0, 0, currentStrip);
        const float W = DeckNumber(*this, 2, M.barSize, 607, M.materialIndex);
        float B = 0.0f;
        if (FrameModel* ms = SectionModel(*this)) {
            float soffit = 0.0f;
            ms->GetSoffitWidth(s, M.leftDistance + ColumnX(*this, M.leftRefColumn), 1, &soffit, &B);
        }
        // Only whole sheets count: a soffit of 1000 and sheets of 300 give 3. A sheet without a
        // width counts as one; with a width but no section model, B stays 0 and the deck gets no
        // sheets.
        M.numberOfBars = W > 0.0f ? static_cast<short>(std::trunc(B / W)) : static_cast<short>(1);
    }
    RebuildMetalDeckVoids(false, 1);
    MarkForUpdate(611);
    Update();
}

// ============================================================ depths and properties

void InReinfDataSet::GetDeckEndDepths(int strip, int deck, float* leftDepth, float* rightDepth) {
    const ReinfLayer L = layers.Get(strip, kDeckKind, deck);
    float top = 0.0f, bottom = 0.0f;
    ConcreteLevels(*this, strip, L.leftDistance + ColumnX(*this, L.leftRefColumn), 1, &top, &bottom);
    // Levels grow downward: the depth is the soffit less the top.
    *leftDepth = bottom - top;
    ConcreteLevels(*this, strip, L.rightDistance + ColumnX(*this, L.rightRefColumn), 2, &top, &bottom);
    *rightDepth = bottom - top;
}

void InReinfDataSet::UpdateDeckDepths(int strip, int deck) {
    float left = 0.0f, right = 0.0f;
    GetDeckEndDepths(strip, deck, &left, &right);
    // For a deck the cover fields hold the concrete depth at each end. They are stored before
    // GetBarLevel is called, which gets only indexes and not the new depths.
    layers.At(strip, kDeckKind, deck).leftCover = left;
    layers.At(strip, kDeckKind, deck).rightCover = right;
    const float a = GetBarLevel(kDeckKind, strip, deck, 0);
    const float b = GetBarLevel(kDeckKind, strip, deck, 1);
    layers.At(strip, kDeckKind, deck).leftBarLevel = a;
    layers.At(strip, kDeckKind, deck).rightBarLevel = b;
}

void InReinfDataSet::UpdateAllDeckDepths() {
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short i = 1; i <= layerCounts.Get(s, kDeckKind); ++i) UpdateDeckDepths(s, i);
}

// Keeps a copy of each deck's sheet properties, which RematchMetalDecks later compares with
// changed tables. It must therefore run after a change of sheet or thickness, while the tables
// still describe the present sheet.
void InReinfDataSet::RefreshDeckValues() {
    const short n = layerCounts.Get(1, kDeckKind);
    if (deckSheetProperties.GetExtent(0) != n + 1 || deckSheetProperties.GetNumDims() != 2)
        deckSheetProperties.Resize(n + 1, 8);
    // RematchMetalDecks reads the copy with the same column order and gives up the last entries
    // first, so the two lists must change together.
    static constexpr int kThicknessColumns[7] = {1, 2, 3, 4, 6, 8, 7};
    for (short i = 1; i <= n; ++i) {
        const ReinfLayer& L = layers.At(1, kDeckKind, i);
        deckSheetProperties.At(i, 0) = DeckNumber(*this, 1, L.materialIndex, 30, 0);
        for (int q = 0; q < 7; ++q)
            deckSheetProperties.At(i, q + 1) = DeckNumber(*this, kThicknessColumns[q], L.barSize, 607, L.materialIndex);
    }
}

// Row 0 is also the answer for a sheet without thickness rows, so the result alone does not prove
// that the row exists.
int InReinfDataSet::FindNearestDeckThickness(int sheet, float value) {
    const int rows = DeckRecordCount(*this, 607, sheet);
    short best = 0;
    float bestDifference = 99999.0f;
    for (int j = 0; j < rows; ++j) {
        const float difference = std::fabs(DeckNumber(*this, 1, j, 607, sheet) - value);
        if (difference < 1.0f) return static_cast<short>(j);
        if (difference < bestDifference) {
            bestDifference = difference;
            best = static_cast<short>(j);
        }
    }
    return best;
}
