// The reinforcement's references to the frame's materials: the lookups that
// turn a reference into an area or a split index, the nearest size to an
// area, the upkeep that keeps every reference on the same material when
// rows are inserted or deleted (and refuses a deletion that would orphan
// one), the refit of sizes after a material change, and two queries other
// subsystems ask (metal deck over a stretch, layers after PreExisting).
#include <cmath>

#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace reinf_materials {

using namespace reinfframe;

constexpr int kMaterialInUseMessage = 33636;

// Returns true so that the in-use queries can report and answer in one expression.
bool TellMaterialInUse() {
    plat::Ui().MessageBox(LoadStr(kMaterialInUseMessage), plat::MsgOk | plat::MsgIconWarning);
    return true;
}

// Both ends are inclusive. With first 2 and count 3 the range is 2 to 4; with count 0 the upper
// end lies below first, so nothing matches.
inline bool InRange(int v, int first, int count) { return v >= first && v <= first + count - 1; }

// A steel type comes after t in the combined list.
inline bool IsAfter(int steelType, int t) { return steelType > t && steelType <= 2; }

}  // namespace reinf_materials

using namespace reinf_materials;

// ============================================================ lookups

float InReinfDataSet::GetSizeArea(short steelType, short typeRow, short size) {
    // A negative size means that none is chosen, as with the -1 that FindNearestSize gives when it
    // finds nothing, and counts as zero area.
    if (size < 0) return 0.0f;
    switch (steelType) {
        case 0: return MaterialNumber(*this, 27, 2, size, 141, typeRow);
        case 1: return MaterialNumber(*this, 28, 2, size, 127, typeRow);
        case 2: return MaterialNumber(*this, 29, 3, size, 128, typeRow);
        case 3: return DeckNumber(*this, 6, size, 607, typeRow);
        default: return 0.0f;
    }
}

// Goes through a general row, which supplies both the steel type and the type row, so the caller
// needs only the row number and a size.
float InReinfDataSet::GetBarArea(int row, int size) {
    if (size < 0) return 0.0f;
    const GeneralReinfRecord g = generalReinf.Get(row);
    return GetSizeArea(g.steelType, g.materialRow, size);
}

// The combined list holds the types of steel type 0, then 1, then 2. With counts 3, 2 and 4, index
// 4 gives steel type 1, row 1, and index 5 gives steel type 2, row 0. From index 9 on no branch
// applies and neither output is written, so the caller must pass an index within the list or set
// the outputs beforehand.
void InReinfDataSet::SplitMaterialIndex(int index, short* steelType, short* typeRow) {
    const int nB = MaterialRecordCount(*this, 27, 27, 0);
    const int nM = MaterialRecordCount(*this, 28, 28, 0);
    const int nF = MaterialRecordCount(*this, 29, 29, 0);
    if (index <= nB - 1) {
        *steelType = 0;
        *typeRow = index;
    } else if (index <= nB + nM - 1) {
        *steelType = 1;
        *typeRow = static_cast<short>(index - nB);
    } else if (index <= nB + nM + nF - 1) {
        *steelType = 2;
        *typeRow = static_cast<short>(index - nB - nM);
    }
}

void InReinfDataSet::FindNearestSize(int steelType, int typeRow, float area, short* row, float* found) {
    *row = -1;
    *found = 0.0f;
    // The outputs already say "nothing found" (-1 and 0), which is what the caller gets for an
    // unknown steel type or a type without sizes. Because area is passed by value, a caller may
    // hand in the same variable as area and found, as RefitBarSizesAfterMaterialChange does; with
    // a reference the reset to 0 would destroy the area being sought.
    int rows = 0;
    switch (steelType) {
        case 0: rows = MaterialRecordCount(*this, 27, 141, typeRow); break;
        case 1: rows = MaterialRecordCount(*this, 28, 127, typeRow); break;
        case 2: rows = MaterialRecordCount(*this, 29, 128, typeRow); break;
        case 3: rows = DeckRecordCount(*this, 607, typeRow); break;
        default: return;
    }
    float best = 99999.0f;
    for (int j = 0; j < rows; ++j) {
        const float a = GetSizeArea(steelType, typeRow, static_cast<short>(j));
        const float difference = std::fabs(a - area);
        // A difference below 1 counts as a match and ends the search, even if a later row is
        // closer: for area 200, a row with 199.5 wins over a following one with 200.
        if (difference < 1.0f) {
            *row = static_cast<short>(j);
            *found = a;
            return;
        }
        // The strict comparison keeps the earlier row on a tie: for area 150, rows with 110 and
        // 190 both differ by 40 and the 110 stays.
        if (difference < best) {
            best = difference;
            *row = static_cast<short>(j);
            *found = a;
        }
    }
}

void InReinfDataSet::FindNearestSizeOfRow(int generalRow, int typeRow, float area, short* row, float* found) {
    // The steel type comes from the general row, but the type row from the caller. Steel type 3 is
    // turned away here, although FindNearestSize itself can search deck rows.
    const short t = generalReinf.Get(generalRow).steelType;
    if (t < 0 || t > 2) {
        *row = -1;
        *found = 0.0f;
        return;
    }
    FindNearestSize(t, typeRow, area, row, found);
}

// ============================================================ types and sizes

void InReinfDataSet::OnMaterialTypeInserted(int t, int row) {
    for (int r = 0; r <= 5; ++r) {
        GeneralReinfRecord& g = generalReinf.At(r);
        if (g.steelType == t && g.materialRow >= row) {
            // materialRow counts within one steel type, materialIndex within the combined list, so
            // a reference at or after the new row moves in both.
            ++g.materialRow;
            ++g.materialIndex;
        } else if (r >= 2 && IsAfter(g.steelType, t)) {
            // A new row in an earlier steel type pushes only the combined index. With 3 types of
            // steel type 0, row 1 of steel type 1 has index 4; after an insertion in steel type 0
            // it has index 5 and is still row 1.
            ++g.materialIndex;
        }
    }
    // Kinds 0 and 1 are left out because their steelType holds a general row number, not a steel
    // type, and comparing it with t would match the wrong layers. Strips and layers count from 1.
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 4; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                ReinfLayer& L = layers.At(s, k, i);
                if (L.steelType == t && L.materialRow >= row) {
                    ++L.materialRow;
                    ++L.materialIndex;
                } else if (IsAfter(L.steelType, t)) {
                    ++L.materialIndex;
                }
            }
    Update();
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
}

void InReinfDataSet::OnMaterialTypesDeleted(int t, int first, int count) {
    // With first 2 and count 3 the last deleted row is 4, so a reference to row 5 becomes row 2
    // and its combined index drops by 3 as well. References to rows 2 to 4 keep their numbers,
    // which is why IsMaterialTypeInUse has to answer false beforehand.
    const int last = first + count - 1;
    for (int r = 0; r <= 5; ++r) {
        GeneralReinfRecord& g = generalReinf.At(r);
        if (g.steelType == t && g.materialRow > last) {
            g.materialRow = static_cast<short>(g.materialRow - count);
            g.materialIndex = static_cast<short>(g.materialIndex - count);
        } else if (r >= 2 && IsAfter(g.steelType, t)) {
            g.materialIndex = static_cast<short>(g.materialIndex - count);
        }
    }
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 4; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                ReinfLayer& L = layers.At(s, k, i);
                if (L.steelType == t && L.materialRow > last) {
                    L.materialRow = static_cast<short>(L.materialRow - count);
                    L.materialIndex = static_cast<unsigned short>(L.materialIndex - count);
                } else if (IsAfter(L.steelType, t)) {
                    L.materialIndex = static_cast<unsigned short>(L.materialIndex - count);
                }
            }
    Update();
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
}

bool InReinfDataSet::IsMaterialTypeInUse(int t, int first, int count) {
    // A general row blocks the deletion even when no layer uses it. The search ends at the first
    // hit, so the message appears once.
    for (int r = 0; r <= 5; ++r) {
        const GeneralReinfRecord& g = generalReinf.At(r);
        if (g.steelType == t && InRange(g.materialRow, first, count)) return TellMaterialInUse();
    }
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 4; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                const ReinfLayer& L = layers.At(s, k, i);
                if (L.steelType == t && InRange(L.materialRow, first, count)) return TellMaterialInUse();
            }
    return false;
}

// Calls visit(reference) for every size reference that follows the sizes
// of type row typeRow of steel type t.
template <typename Visit>
static void ReinfForEachSizeReference(InReinfDataSet& r, int t, int typeRow, Visit&& visit) {
    // Sizes are passed to visit by reference, so the same walk serves the handlers that rewrite
    // them and the query that only reads them.
    const int strips = reinfframe::StripCount(r);
    for (int gr = 0; gr <= 5; ++gr) {
        GeneralReinfRecord& g = r.generalReinf.At(gr);
        if (g.steelType != t || g.materialRow != typeRow) continue;
        // General rows 0 and 1 don't have their own size followed here; the sizes that depend on
        // them sit in the arrangement rules and in the layers of kinds 0 and 1. Those name the
        // general row in their steel type field, hence the comparison with gr and not with t. As
        // each names a single row, none is visited twice even when both rows use the same
        // material, and so no size is shifted twice.
        if (gr <= 1) {
            for (int a = 0; a <= 1; ++a) {
                BarArrangementRecord& rule = r.arrangementRules.At(a);
                if (rule.defaultSteelType != gr) continue;
                visit(rule.defaultMaxBarSize);
                visit(rule.defaultMinBarSize);
                visit(rule.defaultBarSize);
            }
            for (short s = 1; s <= strips; ++s)
                for (short k = 0; k <= 1; ++k)
                    for (short i = 1; i <= r.layerCounts.Get(s, k); ++i) {
                        ReinfLayer& L = r.layers.At(s, k, i);
                        if (L.steelType != gr) continue;
                        visit(L.maxBarSize);
                        visit(L.minBarSize);
                        visit(L.barSize);
                    }
        } else {
            // General rows 2 to 5 hold a size of their own.
            visit(g.barSize);
        }
    }
    // Layers of kinds 2 to 4 name their material directly, so they are matched by steel type and
    // type row without a general row.
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 4; ++k)
            for (short i = 1; i <= r.layerCounts.Get(s, k); ++i) {
                ReinfLayer& L = r.layers.At(s, k, i);
                if (L.steelType == t && L.materialRow == typeRow) visit(L.barSize);
            }
}

void InReinfDataSet::OnMaterialSizeInserted(int t, int row, int typeRow) {
    ReinfForEachSizeReference(*this, t, typeRow, [&](short& size) {
        // An unset size of -1 lies below any row from 0 up and therefore stays unset.
        if (size >= row) ++size;
    });
    Update();
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
}

void InReinfDataSet::OnMaterialSizesDeleted(int t, int first, int count, int typeRow) {
    const int last = first + count - 1;
    ReinfForEachSizeReference(*this, t, typeRow, [&](short& size) {
        // With first 1 and count 2 the last deleted row is 2: size 4 becomes 2 and size 0 stays.
        // Sizes 1 and 2 would keep their numbers, so IsMaterialSizeInUse has to be asked first.
        if (size > last) size = static_cast<short>(size - count);
    });
    Update();
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
}

bool InReinfDataSet::IsMaterialSizeInUse(int t, int first, int count, int typeRow) {
    // The walk has no early exit, so hits are gathered in a flag and the message is shown once
    // afterwards, not once per reference.
    bool used = false;
    ReinfForEachSizeReference(*this, t, typeRow, [&](short& size) {
        if (InRange(size, first, count)) used = true;
    });
    return used ? TellMaterialInUse() : false;
}

// ============================================================ metal-deck sheets and thicknesses

template <typename Visit>
static void ReinfForEachDeck(InReinfDataSet& r, Visit&& visit) {
    // Kind 5 holds the metal-deck layers. Their materialRow is the sheet and their barSize the
    // thickness row.
    const int strips = reinfframe::StripCount(r);
    for (short s = 1; s <= strips; ++s)
        for (short i = 1; i <= r.layerCounts.Get(s, 5); ++i) visit(r.layers.At(s, 5, i));
}

void InReinfDataSet::OnDeckSheetInserted(int row) {
    ReinfForEachDeck(*this, [&](ReinfLayer& L) {
        if (L.materialRow >= row) {
            ++L.materialRow;
            // A deck layer keeps its sheet in materialIndex too, and the thickness functions below
            // compare that field with the sheet. If only materialRow moved, they would miss the
            // layer.
            ++L.materialIndex;
        }
    });
    Update();
    MarkForUpdate(611);
}

void InReinfDataSet::OnDeckSheetsDeleted(int first, int count) {
    const int last = first + count - 1;
    ReinfForEachDeck(*this, [&](ReinfLayer& L) {
        if (L.materialRow > last) {
            L.materialRow = static_cast<short>(L.materialRow - count);
            L.materialIndex = static_cast<unsigned short>(L.materialRow);
        }
    });
    Update();
    RebuildMetalDeckVoids(false, 1);
    MarkForUpdate(611);
}

void InReinfDataSet::OnDeckThicknessInserted(int row, int sheet) {
    ReinfForEachDeck(*this, [&](ReinfLayer& L) {
        // A thickness row counts within its sheet, so layers on other sheets keep theirs.
        // Inserting at row 1 of sheet 2 turns thickness 1 into 2 on that sheet alone.
        if (L.materialIndex == sheet && L.barSize >= row) ++L.barSize;
    });
    Update();
    MarkForUpdate(611);
}

void InReinfDataSet::OnDeckThicknessesDeleted(int first, int count, int sheet) {
    const int last = first + count - 1;
    ReinfForEachDeck(*this, [&](ReinfLayer& L) {
        // Deleting rows 0 and 1 gives last 1, so thickness 3 on this sheet becomes 1.
        if (L.materialIndex == sheet && L.barSize > last) L.barSize = static_cast<short>(L.barSize - count);
    });
    Update();
    MarkForUpdate(611);
}

bool InReinfDataSet::IsDeckSheetInUse(int first, int count) {
    bool used = false;
    ReinfForEachDeck(*this, [&](ReinfLayer& L) {
        if (InRange(L.materialRow, first, count)) used = true;
    });
    return used ? TellMaterialInUse() : false;
}

bool InReinfDataSet::IsDeckThicknessInUse(int first, int count, int sheet) {
    bool used = false;
    ReinfForEachDeck(*this, [&](ReinfLayer& L) {
        if (L.materialIndex == sheet && InRange(L.barSize, first, count)) used = true;
    });
    return used ? TellMaterialInUse() : false;
}

// ============================================================ areas

void InReinfDataSet::OnMaterialAreaChanged(int t, int typeRow, int sizeRow) {
    // Areas are stored beside the size rows, so an edited area has to be copied to every place
    // that holds that size. General rows, rules and design zones are handled by RefreshSizeArea,
    // which is called once for each general row using the edited type.
    for (short r = 0; r <= 5; ++r) {
        const GeneralReinfRecord g = generalReinf.Get(r);
        if (g.steelType == t && g.materialRow == typeRow) RefreshSizeArea(t, typeRow, sizeRow, r);
    }
    // User-defined layers and decks carry the area of their own type.
    const int strips = StripCount(*this);
    // Read once, after the table has the new value, and given to the layers that match in steel
    // type, type row and size.
    const float A = GetSizeArea(t, typeRow, sizeRow);
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 5; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                ReinfLayer& L = layers.At(s, k, i);
                if (L.steelType == t && L.materialRow == typeRow && L.barSize == sizeRow) L.barValue = A;
            }
    Update();
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
}

void InReinfDataSet::RefreshSizeArea(short t, short typeRow, short sizeRow, short r) {
    const float A = GetSizeArea(t, typeRow, sizeRow);
    // Here r is a general row. Rows 0 and 1 pass the area on to the rules and zones that name
    // them; the others store it in the row itself.
    if (r <= 1) {
        for (int a = 0; a <= 1; ++a) {
            BarArrangementRecord& rule = arrangementRules.At(a);
            if (rule.defaultSteelType != r) continue;
            // The three sizes are tested separately because several of them may be the same row,
            // and each has its own stored area.
            if (rule.defaultMaxBarSize == sizeRow) rule.defaultMaxBarValue = A;
            if (rule.defaultMinBarSize == sizeRow) rule.defaultMinBarValue = A;
            if (rule.defaultBarSize == sizeRow) rule.defaultBarValue = A;
        }
        // Design zones name the general row by their steel type.
        const int strips = StripCount(*this);
        for (short s = 1; s <= strips; ++s)
            for (short k = 0; k <= 1; ++k)
                for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                    ReinfLayer& L = layers.At(s, k, i);
                    if (L.steelType != r) continue;
                    if (L.maxBarSize == sizeRow) L.maxBarValue = A;
                    if (L.minBarSize == sizeRow) L.minBarValue = A;
                    if (L.barSize == sizeRow) L.barValue = A;
                }
    } else if (generalReinf.At(r).barSize == sizeRow) {
        generalReinf.At(r).barValue = A;
    }
}

// ============================================================ refits

void InReinfDataSet::RefitLayerBarSizes(short strip, short kind, short materialRow, short steelType, short layer,
                                        short takeMaterial) {
    // Looks in the new material for the size nearest to the area stored now, so the layer keeps
    // roughly its steel when the material changes. If the material has no sizes, the layer ends
    // with size -1 and area 0.
    const int grid = GridIdOfKind(kind);
    short row = -1;
    float area = 0.0f;
    if (kind == 0 || kind == 1) {
        ReinfLayer& L = layers.At(strip, kind, layer);
        FindNearestSize(steelType, materialRow, L.maxBarValue, &row, &area);
        // The area is compared as well as the row, since the same row number in another material
        // can have a different area. The highlight takes layer - 1 because layers count from 1 and
        // grid rows from 0.
        if (row != L.maxBarSize || area != L.maxBarValue) {
            if (interactive) HighlightCell(*this, grid, layer - 1, 9, strip);
            L.maxBarSize = row;
            L.maxBarValue = area;
        }
        FindNearestSize(steelType, materialRow, L.minBarValue, &row, &area);
        if (row != L.minBarSize || area != L.minBarValue) {
            if (interactive) HighlightCell(*this, grid, layer - 1, 10, strip);
            L.minBarSize = row;
            L.minBarValue = area;
        }
    }
    // Every kind has this size, while the maximum and minimum above belong to kinds 0 and 1 only.
    // The cell's column differs too: 11 for those two, 13 for the rest.
    ReinfLayer& L = layers.At(strip, kind, layer);
    FindNearestSize(steelType, materialRow, L.barValue, &row, &area);
    if ((row != L.barSize || area != L.barValue) && interactive)
        HighlightCell(*this, grid, layer - 1, kind <= 1 ? 11 : 13, strip);
    L.barSize = row;
    L.barValue = area;
    if (takeMaterial && kind > 1) {
        const short t = L.steelType;
        L.materialRow = generalReinf.Get(t).materialRow;
        // MakeMaterialIndex writes through a pointer to short while the layer's field is unsigned,
        // so the value goes through a local. It follows the new materialRow, from which it is
        // built.
        short index = static_cast<short>(L.materialIndex);
        MakeMaterialIndex(&index, t, L.materialRow);
        L.materialIndex = static_cast<unsigned short>(index);
    }
}

void InReinfDataSet::RefitBarSizesAfterMaterialChange(short r) {
    GeneralReinfRecord& g = generalReinf.At(r);
    if (r == 0 || r == 1) {
        for (int a = 0; a <= 1; ++a) {
            BarArrangementRecord& rule = arrangementRules.At(a);
            if (rule.defaultSteelType != r) continue;
            // The stored area is both the target and the output. That works because the target is
            // copied on the call, before the output is reset.
            FindNearestSizeOfRow(r, g.materialRow, rule.defaultMaxBarValue, &rule.defaultMaxBarSize,
                                 &rule.defaultMaxBarValue);
            FindNearestSizeOfRow(r, g.materialRow, rule.defaultMinBarValue, &rule.defaultMinBarSize,
                                 &rule.defaultMinBarValue);
            FindNearestSizeOfRow(r, g.materialRow, rule.defaultBarValue, &rule.defaultBarSize, &rule.defaultBarValue);
        }
        const int strips = StripCount(*this);
        for (short s = 1; s <= strips; ++s)
            for (short k = 0; k <= 5; ++k)
                for (short i = 1; i <= layerCounts.Get(s, k); ++i)
                    if (layers.At(s, k, i).steelType == r)
                        RefitLayerBarSizes(s, k, generalReinf.Get(r).materialRow, r, i, 1);
    } else if (r >= 2 && r <= 5) {
        short row = -1;
        float area = 0.0f;
        FindNearestSizeOfRow(r, g.materialRow, g.barValue, &row, &area);
        // The comparison comes before the two assignments below, otherwise no change would ever be
        // seen.
        if ((row != g.barSize || area != g.barValue) && interactive)
            if (CGridDataItemList* list = GetItemList())
                list->HighlightCells(12, r, 1, r, 1, kChangedCellColour, 0, 0, 0, true);
        g.barSize = row;
        g.barValue = area;
    }
}

// ============================================================ queries

short InReinfDataSet::IsCoveredByMetalDeck(short strip, float x0, float x1, short span) {
    // A span of 0 or more replaces the given x0 and x1 by the ends of that span; a negative one
    // keeps them.
    if (span >= 0) {
        x0 = ColumnX(*this, span);
        x1 = SpanEnd(*this, span);
    }
    const short count = layerCounts.Get(strip, 5);
    if (count <= 0) return 'N';
    for (short i = 1; i <= count; ++i) {
        const ReinfLayer& L = layers.At(strip, 5, i);
        // The layer is widened by 0.01 at each end so that the strict comparisons accept equal
        // ends: a deck from 0 to 5 covers a stretch from 0 to 5. One layer has to cover both ends
        // alone; decks from 0 to 3 and 3 to 6 give 'N' for 0 to 6. Both answers are non-zero
        // characters, so callers must compare with 'Y'.
        const float s = LeftEndX(*this, L) - 0.01f, e = RightEndX(*this, L) + 0.01f;
        if (s < x0 && x0 < e && s < x1 && x1 < e) return 'Y';
    }
    return 'N';
}

// Unlike the deck query above, this answers 1 or 0 and can be used as a condition.
int InReinfDataSet::HasPreExistingLayers() {
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 4; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i)
                if (layers.At(s, k, i).afterPreExisting == 'Y') return 1;
    return 0;
}
