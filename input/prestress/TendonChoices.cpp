// The material rows a tendon may choose: the default and matching rows of
// the steel, anchorage and duct tables, the anchorage-type choices, and
// the stored row numbers kept right when rows of a material table are
// inserted or deleted (deleting rows a tendon uses is refused).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace tendonchoices {

// The code maps a tendon's steel and prestress type to material tables, reads their cells as plain
// numbers and picks or lists rows from them. Tendons store their choices as bare row numbers
// (steelDiameter, anchorageSize, strandCount), and a strandCount has meaning only within its
// anchorage's own duct table. Any insertion or deletion in a table must therefore shift the stored
// numbers behind it. The deletion handlers only shift, so the matching in-use query has to come
// first and stop the deletion of a row that is still referenced. The anchorage and duct calls
// serve two holders of row numbers, the tendons' arrays and tendonSystems, and both must be kept
// in step.
constexpr int kRowInUseMessage = 33636;
constexpr int kNoOptions = 15125;

// Reads a cell of any of four stored types as a float; a character gives its code, so 'Y' becomes
// 89. On failure out is left untouched, so callers set it beforehand.
bool CellNumber(CGridDataItem* item, int field, int record, int gridId, int sub, float& out) {
    if (!item) return false;
    CellValueRef value;
    if (!item->GetCellValuePointer(value, field, record, gridId, sub, nullptr)) return false;
    if (const float* f = value.AsFloat()) out = *f;
    else if (const short* s = value.AsShort()) out = static_cast<float>(*s);
    else if (const int* i = value.AsInt()) out = static_cast<float>(*i);
    else if (const char* c = value.AsChar()) out = static_cast<float>(*c);
    else return false;
    return true;
}

// A "Set as default" cell: 'Y' stored as a character (or its code).
bool IsDefaultRow(CGridDataItem* item, int field, int record, int gridId, int sub) {
    float v = 0.0f;
    return CellNumber(item, field, record, gridId, sub, v) && static_cast<int>(v) == 'Y';
}

int RecordCount(CGridDataItem* item, int gridId, int sub) {
    // Lookups start their grid number at -2, so a number that was never filled in gives an empty
    // table here instead of a query.
    if (!item || gridId <= 0) return 0;
    const int n = item->GetRecordCount(gridId, sub, nullptr);
    return n > 0 ? n : 0;
}

// The steel-table item and grid of a steel type (0 strand, 1 bar, 2 wire).
int SteelGridOf(short steelType) {
    switch (steelType) {
        case 0: return 31;
        case 1: return 37;
        case 2: return 38;
        // Grid 0 stands for no table; GetSteelTableItem then returns null and RecordCount gives 0.
        default: return 0;
    }
}

// Always returns true, so that a query can show the message and answer "in use" in one return. The
// queries stop at their first match, which keeps it to one message.
bool ShowRowInUse() {
    plat::Ui().MessageBox(LoadStr(kRowInUseMessage), plat::MsgOk | plat::MsgIconWarning);
    return true;
}

}  // namespace tendonchoices

// ---------------------------------------------------------------- lookups

CGridDataItem* InPrestressDataSet::GetSteelTableItem(short tendon, int* gridId) {
    const int grid = tendonchoices::SteelGridOf(steelType.Get(tendon));
    // The grid number is written even when null is returned, so the caller has to test the item or
    // go through RecordCount.
    if (gridId) *gridId = grid;
    if (!grid || !itemList) return nullptr;
    return itemList->GetItem(grid, 0);
}

// The first row marked as default wins. Row 0 is also the answer for an empty table or one with no
// default, so it does not prove that such a row exists.
short InPrestressDataSet::GetDefaultSteelRow(short tendon) {
    int grid = 0;
    CGridDataItem* item = GetSteelTableItem(tendon, &grid);
    const int n = tendonchoices::RecordCount(item, grid, 0);
    for (int i = 0; i < n; ++i)
        if (tendonchoices::IsDefaultRow(item, 16, i, grid, 0)) return static_cast<short>(i);
    return 0;
}

// Finds the row nearest in area, with the breaking load deciding between equal areas. For an area
// of 140 and a load of 260, two rows of area 140 with loads 248 and 265 differ by 12 and 5, so the
// second is taken.
short InPrestressDataSet::FindSteelRow(short tendon, float area, float breakingLoad) {
    int grid = 0;
    CGridDataItem* item = GetSteelTableItem(tendon, &grid);
    const int n = tendonchoices::RecordCount(item, grid, 0);
    if (n == 0) return 0;
    int best = -1;
    float bestArea = 0.0f, bestLoad = 0.0f;
    for (int i = 0; i < n; ++i) {
        float a = 0.0f, b = 0.0f;
        // The result is not tested: a cell that can't be read counts as 0, and the row stays in
        // the comparison.
        tendonchoices::CellNumber(item, 1, i, grid, 0, a);
        tendonchoices::CellNumber(item, 2, i, grid, 0, b);
        const float da = std::fabs(a - area), db = std::fabs(b - breakingLoad);
        // The strict comparisons keep the earlier row when both differences are equal.
        if (best < 0 || da < bestArea || (da == bestArea && db < bestLoad)) {
            best = i;
            bestArea = da;
            bestLoad = db;
        }
    }
    // A nearest row more than 5 away in area is no match and the default is used: 150 against a
    // nearest 140 falls back, while a difference of exactly 5 is accepted. Here the last row
    // marked as default wins, and row 0 if there is none.
    if (bestArea > 5.0f) {
        short last = 0;
        for (int i = 0; i < n; ++i)
            if (tendonchoices::IsDefaultRow(item, 16, i, grid, 0)) last = static_cast<short>(i);
        return last;
    }
    return static_cast<short>(best);
}

// Takes the first default anchorage, or row 0 without one, and the last row of that anchorage's
// duct table. Bars and pretensioned tendons get 0 for both. Either output pointer may be null.
void InPrestressDataSet::GetDefaultMaterialSelection(short tendon, short* anchorageRow, short* strandRow) {
    short a = 0, d = 0;
    // The material tables are looked up through a row of the tendon grid; strip 1's row serves for
    // the whole tendon.
    const short row = GetTendonRow(tendon, 1);
    if (steelType.Get(tendon) != 1 && prestressType.Get(tendon) != 2) {
        int grid = -2;
        CGridDataItem* item = GetTendonMaterialItem(row, 1, &grid);
        if (item && grid >= 0) {
            const int n = tendonchoices::RecordCount(item, grid, 0);
            for (int i = 0; i < n; ++i)
                if (tendonchoices::IsDefaultRow(item, 7, i, grid, 0)) {
                    a = static_cast<short>(i);
                    break;
                }
            int ductGrid = -2;
            CGridDataItem* ducts = GetTendonMaterialItem(row, 0, &ductGrid);
            // The anchorage row selects the duct sub-table, so it must be settled first. Five duct
            // rows give row 4; an empty table gives -1, which is raised to 0 below.
            if (ducts && ductGrid > 0) d = static_cast<short>(tendonchoices::RecordCount(ducts, ductGrid, a) - 1);
        }
    }
    if (anchorageRow) *anchorageRow = a < 0 ? 0 : a;
    if (strandRow) *strandRow = d < 0 ? 0 : d;
}

// Searches the anchorages in row order, and the ducts of each in row order, for the first one with
// exactly this many strands. If the first anchorage offers 1 strand and the second 3 and 4, asking
// for 4 gives anchorage row 1 and strand row 1. Without a match the default selection is returned.
void InPrestressDataSet::FindMaterialRowsForStrands(short tendon, short strip, int strands, short* anchorageRow,
                                                    short* strandRow) {
    (void)strip;
    // Both outputs are set before the early returns below, so the caller gets row 0 in those cases
    // too.
    if (anchorageRow) *anchorageRow = 0;
    if (strandRow) *strandRow = 0;
    if (steelType.Get(tendon) == 1 || prestressType.Get(tendon) == 2) return;
    const short row = GetTendonRow(tendon, 1);
    int grid = -2, ductGrid = -2;
    CGridDataItem* item = GetTendonMaterialItem(row, 1, &grid);
    if (!item || grid < 0) return;
    CGridDataItem* ducts = GetTendonMaterialItem(row, 0, &ductGrid);
    const int n = tendonchoices::RecordCount(item, grid, 0);
    if (ducts && ductGrid > 0) {
        for (int a = 0; a < n; ++a) {
            const int m = tendonchoices::RecordCount(ducts, ductGrid, a);
            for (int j = 0; j < m; ++j) {
                float cables = 0.0f;
                if (tendonchoices::CellNumber(ducts, 0, j, ductGrid, a, cables) &&
                    static_cast<int>(std::lround(cables)) == strands) {
                    if (anchorageRow) *anchorageRow = static_cast<short>(a);
                    if (strandRow) *strandRow = static_cast<short>(j);
                    return;
                }
            }
        }
    }
    GetDefaultMaterialSelection(tendon, anchorageRow, strandRow);
}

// ---------------------------------------------------------------- anchorage types

bool InPrestressDataSet::HasFullAnchorageTypes(short tendon) {
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    // With no general data the answer is the short list, whereas UsesTendonSystem takes the frame
    // as bonded in that case.
    if (!general || general->bonded != 'Y') return false;
    const short kind = steelType.Get(tendon);
    const short type = prestressType.Get(tendon);
    return (kind == 0 || kind == 2) && (type == 0 || type == 1);
}

// The four fixed lists (left or right end, all types or two) are made once.
const std::string& InPrestressDataSet::MakeAnchorageTypeChoices(bool full, bool right) {
    // Initialised on the first call and kept until the program ends, so the returned reference
    // stays valid. Bit 0 of the index selects the right end and bit 1 the full list.
    static const std::array<std::string, 4> lists = [] {
        std::array<std::string, 4> made;
        char line[32];
        for (size_t k = 0; k < made.size(); ++k) {
            const int base = (k & 1) ? 517 : 513;
            std::string& list = made[k];
            if (k & 2) {
                for (int v = 0; v < 4; ++v) {
                    std::snprintf(line, sizeof line, "%d\t#BMP(%d)\n", v, base + v);
                    list += line;
                }
            } else {
                std::snprintf(line, sizeof line, "%d\t#BMP(%d)\n", 0, base);
                list += line;
                // In the short list the value 1 carries the picture that the value 3 has in the
                // full list: 516 at the left end, 520 at the right. The same stored 1 therefore
                // looks different in the two lists, and ChartAnchorageCode turns 1 into 3 in the
                // same way.
                std::snprintf(line, sizeof line, "%d\t#BMP(%d)\n", 1, base + 3);
                list += line;
            }
        }
        return made;
    }();
    return lists[(full ? 2u : 0u) + (right ? 1u : 0u)];
}

void InPrestressDataSet::BuildAnchorageTypeChoices(int row) {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    // A row that yields no tendon gets no list; tendons count from 1.
    if (tendon < 1) return;
    const bool full = HasFullAnchorageTypes(tendon);
    // The lists are kept by grid cell: below the headings, right of the
    // row titles.
    const int gridRow = row + GetHeaderRowCount(16);
    const int col = GetHeaderColCount(16);
    // The offsets 12 and 16 are the field numbers of the left and right anchorage type in the
    // tendon table and must follow them if the columns move.
    SetChoiceList(16, gridRow, col + 12, MakeAnchorageTypeChoices(full, false), false);
    SetChoiceList(16, gridRow, col + 16, MakeAnchorageTypeChoices(full, true), false);
}

void InPrestressDataSet::BuildStrandCountChoices(int row) {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    if (tendon < 1) return;
    int grid = -2;
    CGridDataItem* ducts = GetTendonMaterialItem(static_cast<short>(row), 0, &grid);
    std::string list;
    if (ducts && grid > 0) {
        // The strip's own anchorage selects the duct sub-table, so the two rows of a tendon can
        // offer different counts.
        const short a = anchorageSize.Get(tendon, strip);
        const int n = tendonchoices::RecordCount(ducts, grid, a);
        char line[48];
        for (int j = 0; j < n; ++j) {
            float cables = 0.0f;
            tendonchoices::CellNumber(ducts, 0, j, grid, a, cables);
            // The value kept is the duct row and the text shown is its strand count: a third row
            // with 7 strands gives value 2 and text 7.
            std::snprintf(line, sizeof line, "%d\t%d\n", j, static_cast<int>(std::lround(cables)));
            list += line;
        }
    }
    SetChoiceList(16, row + GetHeaderRowCount(16), GetHeaderColCount(16) + 5, list, false);
    // An empty list in a cell the user can edit is reported.
    if (list.empty() && GetCellState(5, row, 16, 0, nullptr) != 2)
        errorList.AddError(tendonchoices::kNoOptions, 1, row, 5, 16);
}

// ---------------------------------------------------------------- rows in use

bool InPrestressDataSet::IsSteelRowInUse(int first, int count, int kind) {
    return IsMaterialRowUsed(first, count, kind);
}

void InPrestressDataSet::OnSteelRowInserted(int row, int kind) { OnMaterialRowInserted(row, kind); }

void InPrestressDataSet::OnSteelRowsDeleted(int kind, int first, int count) {
    OnMaterialRowsDeleted(kind, first, count);
}

// A table change concerns a tendon only if steel type, steel row, prestress type and bonding all
// match, since each such combination has its own anchorage rows. Missing general data counts as
// 'Y'.
bool InPrestressDataSet::UsesTendonSystem(short tendon, int kind, char bonded, int type, int steelRow) {
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const char frameBonded = general ? general->bonded : 'Y';
    return steelType.Get(tendon) == kind && steelDiameter.Get(tendon) == steelRow &&
           prestressType.Get(tendon) == type && frameBonded == bonded;
}

bool InPrestressDataSet::IsAnchorageSizeRowInUse(int first, int count, int kind, char bonded, int type,
                                                 int steelRow) {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        if (!UsesTendonSystem(t, kind, bonded, type, steelRow)) continue;
        for (short s = 1; s <= strips; ++s) {
            const int a = anchorageSize.Get(t, s);
            // The range is inclusive: first 2 with count 3 covers rows 2 to 4.
            if (a >= first && a <= first + count - 1) return tendonchoices::ShowRowInUse();
        }
    }
    return false;
}

bool InPrestressDataSet::IsStrandCountRowInUse(int first, int count, int kind, char bonded, int type,
                                               int anchorageRow, int steelRow) {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        if (!UsesTendonSystem(t, kind, bonded, type, steelRow)) continue;
        for (short s = 1; s <= strips; ++s) {
            const int d = strandCount.Get(t, s);
            // Duct rows are numbered anew within each anchorage, so an equal strandCount under
            // another anchorage is a different row and must not match.
            if (anchorageSize.Get(t, s) == anchorageRow && d >= first && d <= first + count - 1)
                return tendonchoices::ShowRowInUse();
        }
    }
    return false;
}

// The row is the new row's own number, so tendons at that number or above move up by one: on
// inserting at 2, a stored 2 becomes 3 and a stored 1 stays.
void InPrestressDataSet::OnAnchorageSizeRowInserted(int row, int kind, char bonded, int type, int steelRow) {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        if (!UsesTendonSystem(t, kind, bonded, type, steelRow)) continue;
        for (short s = 1; s <= strips; ++s)
            if (anchorageSize.Get(t, s) >= row) anchorageSize.At(t, s) = static_cast<short>(anchorageSize.Get(t, s) + 1);
    }
    // Runs even when no number moved, because the loop does not record whether it changed
    // anything.
    Update();
    MarkForUpdate(16);
}

void InPrestressDataSet::OnStrandCountRowInserted(int row, int kind, char bonded, int type, int anchorageRow,
                                                  int steelRow) {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        if (!UsesTendonSystem(t, kind, bonded, type, steelRow)) continue;
        for (short s = 1; s <= strips; ++s)
            if (anchorageSize.Get(t, s) == anchorageRow && strandCount.Get(t, s) >= row)
                strandCount.At(t, s) = static_cast<short>(strandCount.Get(t, s) + 1);
    }
    Update();
    MarkForUpdate(16);
}

// Numbers behind the deleted block move down by count: deleting 2 rows from row 2 turns a stored 5
// into 3 and leaves 1 alone. A number inside the block would stay as it is and then point at a
// different row, so IsAnchorageSizeRowInUse has to rule that out beforehand.
void InPrestressDataSet::OnAnchorageSizeRowsDeleted(int kind, char bonded, int type, int steelRow, int first,
                                                    int count) {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        if (!UsesTendonSystem(t, kind, bonded, type, steelRow)) continue;
        for (short s = 1; s <= strips; ++s)
            if (anchorageSize.Get(t, s) > first + count - 1)
                anchorageSize.At(t, s) = static_cast<short>(anchorageSize.Get(t, s) - count);
    }
    Update();
    MarkForUpdate(16);
}

// Shifts only tendons that use this anchorage, as its duct rows are numbered separately. As with
// anchorages, numbers inside the deleted range are not corrected.
void InPrestressDataSet::OnStrandCountRowsDeleted(int kind, char bonded, int type, int anchorageRow, int steelRow,
                                                  int first, int count) {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        if (!UsesTendonSystem(t, kind, bonded, type, steelRow)) continue;
        for (short s = 1; s <= strips; ++s)
            if (anchorageSize.Get(t, s) == anchorageRow && strandCount.Get(t, s) > first + count - 1)
                strandCount.At(t, s) = static_cast<short>(strandCount.Get(t, s) - count);
    }
    Update();
    MarkForUpdate(16);
}

// The materials items' calls: the tendons' own rows, then the explicit
// system references the data set keeps.
bool InPrestressDataSet::IsAnchorageUsed(int first, int count, int kind, char bonded, int multi, int size) {
    // The tendons are asked first, and a match there shows the message and skips the second query.
    return IsAnchorageSizeRowInUse(first, count, kind, bonded, multi, size) ||
           tendonSystems.IsAnchorageUsed(first, count, kind, bonded, multi, size);
}

bool InPrestressDataSet::IsDuctRowUsed(int first, int count, int kind, char bonded, int multi, int size,
                                       int anchorage) {
    return IsStrandCountRowInUse(first, count, kind, bonded, multi, anchorage, size) ||
           tendonSystems.IsDuctRowUsed(first, count, kind, bonded, multi, size, anchorage);
}

void InPrestressDataSet::OnAnchorageInserted(int position, int kind, char bonded, int multi, int size) {
    // The system references are shifted first because the tendon handler ends with Update and the
    // redraw of the table, by which time both holders should agree.
    tendonSystems.OnAnchorageInserted(position, kind, bonded, multi, size);
    OnAnchorageSizeRowInserted(position, kind, bonded, multi, size);
}

void InPrestressDataSet::OnAnchoragesDeleted(int first, int count, int kind, char bonded, int multi, int size) {
    tendonSystems.OnAnchoragesDeleted(first, count, kind, bonded, multi, size);
    // The range comes first in the materials' call but last in the tendon handler. Most of these
    // parameters are plain ints, so a swapped pair would compile without complaint.
    OnAnchorageSizeRowsDeleted(kind, bonded, multi, size, first, count);
}

void InPrestressDataSet::OnDuctRowInserted(int row, int kind, char bonded, int multi, int size, int anchorage) {
    tendonSystems.OnDuctRowInserted(row, kind, bonded, multi, size, anchorage);
    // Here the anchorage row goes before the steel row, the reverse of the order in which this
    // method and tendonSystems take them.
    OnStrandCountRowInserted(row, kind, bonded, multi, anchorage, size);
}

void InPrestressDataSet::OnDuctRowsDeleted(int first, int count, int kind, char bonded, int multi, int size,
                                           int anchorage) {
    tendonSystems.OnDuctRowsDeleted(first, count, kind, bonded, multi, size, anchorage);
    // The arguments are reordered twice over: anchorage before size, and the deleted range at the
    // end.
    OnStrandCountRowsDeleted(kind, bonded, multi, anchorage, size, first, count);
}
