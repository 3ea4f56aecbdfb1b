#include "document/GridDataItem.h"
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "document/DocumentHost.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "foundation/OwnCopy.h"
#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

CellValueRef::Type CellValueRef::TypeForUnit(int unitId) {
    switch (unitId) {
    case 654: return textValue;
    case 0:
    case 650:
    case 656:
    case 734:
    case 735:
    case 790: return shortValue;
    default: return floatValue;
    }
}

CGridDataItem::CGridDataItem(CGridDataItemList* owner) : mainFrame(&DocHost()), itemList(owner) {}

CGridDataItem::CGridDataItem() : mainFrame(&DocHost()) {}

CGridDataItem::CGridDataItem(const CGridDataItem& other) : mainFrame(&DocHost()) { *this = other; }

CGridDataItem::~CGridDataItem() = default;

CGridDataItem& CGridDataItem::operator=(const CGridDataItem& other) {
    if (this == &other) return *this;
    oldValue = other.oldValue;
    oldIndex = other.oldIndex;
    hasOldIndex = other.hasOldIndex;
    hasOldValue = other.hasOldValue;
    mainFrame = other.mainFrame;
    itemList = other.itemList;
    id = other.id;
    oldText = other.oldText;
    tables_ = other.tables_;
    choices_ = other.choices_;
    return *this;
}

const CGridDataItem::GridTables& CGridDataItem::ReadTables() const {
    static const GridTables none;
    return tables_ ? *tables_ : none;
}

CGridDataItem::GridTables& CGridDataItem::EditTables() { return OwnCopy(tables_); }

const CGridDataItem::ChoiceTable* CGridDataItem::FindChoiceTable(int gridId) const {
    if (!choices_) return nullptr;
    for (const auto& [grid, table] : *choices_)
        if (grid == gridId) return table.get();
    return nullptr;
}

CGridDataItem::ChoiceTable& CGridDataItem::EditChoiceTable(int gridId) {
    ChoiceTableMap& grids = OwnCopy(choices_);
    auto it = std::lower_bound(grids.begin(), grids.end(), gridId,
                               [](const auto& entry, int id) { return entry.first < id; });
    if (it == grids.end() || it->first != gridId) it = grids.emplace(it, gridId, nullptr);
    return OwnCopy(it->second);
}

void CGridDataItem::MarkForUpdate(int markId) {
    if (itemList) itemList->SetNeedsUpdate(markId);
}

// ------------------------------------------------------------ per-grid tables

void CGridDataItem::SetHeaderCounts(int gridId, int headerRows, int headerColumns) {
    EditTables().headerSizes[gridId] = HeaderSize{headerRows, headerColumns};
}

int CGridDataItem::GetHeaderRowCount(int gridId) const {
    const auto& headerSizes = ReadTables().headerSizes;
    auto it = headerSizes.find(gridId);
    return it == headerSizes.end() ? 2 : it->second.rows;
}

int CGridDataItem::GetHeaderColCount(int gridId) const {
    const auto& headerSizes = ReadTables().headerSizes;
    auto it = headerSizes.find(gridId);
    return it == headerSizes.end() ? 1 : it->second.cols;
}

int CGridDataItem::SetGridBitmap(int gridId, int bitmapId, int cornerTitleId) {
    auto& gridBitmaps = EditTables().gridBitmaps;
    auto it = gridBitmaps.find(gridId);
    if (cornerTitleId == 0 && it != gridBitmaps.end()) cornerTitleId = it->second.cornerTitleId;
    gridBitmaps[gridId] = GridBitmap{bitmapId, cornerTitleId};
    return cornerTitleId;
}

int CGridDataItem::GetGridBitmapId(int gridId) const {
    const auto& gridBitmaps = ReadTables().gridBitmaps;
    auto it = gridBitmaps.find(gridId);
    return it == gridBitmaps.end() ? 0 : it->second.bitmapId;
}

int CGridDataItem::GetGridCornerTitleId(int gridId) const {
    const auto& gridBitmaps = ReadTables().gridBitmaps;
    auto it = gridBitmaps.find(gridId);
    return it == gridBitmaps.end() ? 0 : it->second.cornerTitleId;
}

bool CGridDataItem::HasGridBitmap(int gridId) const { return GetGridBitmapId(gridId) != 0; }

void CGridDataItem::SetRowTitles(int gridId, int column, int firstStringId, int firstRow) {
    EditTables().rowTitles[gridId] = TitleRange{firstStringId, column, firstRow};
}

int CGridDataItem::GetRowTitleStringId(int gridId) const {
    const auto& rowTitles = ReadTables().rowTitles;
    auto it = rowTitles.find(gridId);
    return it == rowTitles.end() ? 0 : it->second.firstStringId;
}
int CGridDataItem::GetRowTitleColumn(int gridId) const {
    const auto& rowTitles = ReadTables().rowTitles;
    auto it = rowTitles.find(gridId);
    return it == rowTitles.end() ? 0 : it->second.position;
}
int CGridDataItem::GetRowTitleFirstRow(int gridId) const {
    const auto& rowTitles = ReadTables().rowTitles;
    auto it = rowTitles.find(gridId);
    return it == rowTitles.end() ? 0 : it->second.first;
}
bool CGridDataItem::HasRowTitles(int gridId) const { return GetRowTitleStringId(gridId) != 0; }

void CGridDataItem::SetColumnTitles(int gridId, int row, int firstStringId, int firstColumn) {
    EditTables().columnTitles[gridId] = TitleRange{firstStringId, row, firstColumn};
}

int CGridDataItem::GetColumnTitleStringId(int gridId) const {
    const auto& columnTitles = ReadTables().columnTitles;
    auto it = columnTitles.find(gridId);
    return it == columnTitles.end() ? 0 : it->second.firstStringId;
}
int CGridDataItem::GetColumnTitleRow(int gridId) const {
    const auto& columnTitles = ReadTables().columnTitles;
    auto it = columnTitles.find(gridId);
    return it == columnTitles.end() ? 0 : it->second.position;
}
int CGridDataItem::GetColumnTitleFirstColumn(int gridId) const {
    const auto& columnTitles = ReadTables().columnTitles;
    auto it = columnTitles.find(gridId);
    return it == columnTitles.end() ? 0 : it->second.first;
}
bool CGridDataItem::HasColumnTitles(int gridId) const { return GetColumnTitleStringId(gridId) != 0; }

// ------------------------------------------------------------ drop-down lists

namespace {

// Makes room for n entries; a table set up row by row grows its storage by
// doubling, from room for eight.
template <class Vector>
void Reserve(Vector& v, size_t n) {
    if (v.capacity() < n) v.reserve(std::max({n, 2 * v.capacity(), size_t{8}}));
}

// The list texts given last, each kept once: the cells given one of them
// again (an item sets the same type and size lists on many cells, and every
// item of a kind the same ones) share it. The texts never change, and a
// text is only shared with an equal one.
struct RecentTexts {
    std::array<SharedText, 8> texts;
    size_t next = 0;
};

RecentTexts& Recent() {
    thread_local RecentTexts recent;
    return recent;
}

SharedText RecentChoiceText(const std::string& text) {
    if (text.empty()) return SharedText();
    RecentTexts& recent = Recent();
    for (const SharedText& kept : recent.texts)
        if (kept.str() == text) return kept;
    SharedText made(text);
    recent.texts[recent.next] = made;
    recent.next = (recent.next + 1) % recent.texts.size();
    return made;
}

// The lists of the string table, each read once while the table stays as
// it is: every item of a kind sets the same ones.
SharedText StringTableChoiceText(int stringId) {
    thread_local std::map<int, SharedText> made;
    thread_local unsigned generation = StringTableGeneration();
    if (generation != StringTableGeneration()) {
        made.clear();
        generation = StringTableGeneration();
    }
    auto it = made.find(stringId);
    if (it != made.end()) return it->second;
    SharedText text(LoadStr(stringId));
    made.emplace(stringId, text);
    return text;
}

ChoiceListInfo MakeChoiceListInfo(SharedText choices, int textColumn, int showColumnTitles, int initialValue,
                                  int keyColumn, int showAllColumns, const std::string& columnWidths) {
    ChoiceListInfo info;
    info.choices = std::move(choices);
    info.textColumn = textColumn;
    info.showColumnTitles = showColumnTitles;
    info.initialValue = initialValue;
    info.keyColumn = keyColumn;
    info.showAllColumns = showAllColumns;
    info.columnWidths = RecentChoiceText(columnWidths);
    return info;
}

}  // namespace

void ChoiceTable::GrowRows(size_t n) {
    if (size() >= n) return;
    if (empty()) {
        rowEnds_.resize(n, 0);
        return;
    }
    const size_t last = size() - 1;
    const size_t begin = RowBegin(last), width = RowSize(last);
    Reserve(cells_, cells_.size() + (n - size()) * width);
    Reserve(rowEnds_, n);
    while (size() < n) {
        for (size_t k = 0; k < width; ++k) cells_.push_back(cells_[begin + k]);
        rowEnds_.push_back(cells_.size());
    }
}

void ChoiceTable::GrowRow(size_t row, size_t n) {
    const size_t width = RowSize(row);
    if (width >= n) return;
    const size_t end = rowEnds_[row], extra = n - width;
    const ChoiceListInfo fill = width ? cells_[end - 1] : ChoiceListInfo();
    Reserve(cells_, cells_.size() + extra);
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(end), extra, fill);
    for (size_t r = row; r < size(); ++r) rowEnds_[r] += extra;
}

void ChoiceTable::GrowEveryRow(size_t n, bool emptyRowsToo) {
    auto grows = [&](size_t width) { return width < n && (emptyRowsToo || width > 0); };
    size_t total = 0;
    bool any = false;
    for (size_t r = 0; r < size(); ++r) {
        any = any || grows(RowSize(r));
        total += grows(RowSize(r)) ? n : RowSize(r);
    }
    if (!any) return;
    // One pass into a new block rather than an insertion per row.
    std::vector<ChoiceListInfo> grown;
    grown.reserve(total);
    size_t begin = 0;
    for (size_t r = 0; r < size(); ++r) {
        const size_t end = rowEnds_[r], width = end - begin;
        for (size_t k = begin; k < end; ++k) grown.push_back(std::move(cells_[k]));
        if (grows(width)) {
            const ChoiceListInfo fill = width ? grown.back() : ChoiceListInfo();
            grown.resize(grown.size() + (n - width), fill);
        }
        rowEnds_[r] = grown.size();
        begin = end;
    }
    cells_ = std::move(grown);
}

void ForgetRecentChoiceTexts() {
    RecentTexts& recent = Recent();
    recent.texts.fill(SharedText());
    recent.next = 0;
}

namespace {

// Whether storing a list would leave the table as it is: the cell (with
// wholeField every cell of its field) is there and holds a list that
// matches.
template <class Matches>
bool HoldsChoiceList(const ChoiceTable* held, int gridRow, int gridColumn, bool wholeField, bool perRow,
                     Matches&& matches) {
    if (!held) return false;
    const ChoiceTable& table = *held;
    const size_t row = static_cast<size_t>(gridRow), column = static_cast<size_t>(gridColumn);
    if (row >= table.size() || column >= table.RowSize(row)) return false;
    if (!wholeField) return matches(table.Row(row)[column]);
    if (!perRow) return std::ranges::all_of(table.Row(row), matches);
    for (size_t r = 0; r < table.size(); ++r)
        if (column >= table.RowSize(r) || !matches(table.Row(r)[column])) return false;
    return true;
}

// Whether a cell holds a list of these texts and settings.
template <class Choices>
auto SameListAs(const Choices& choices, int textColumn, int showColumnTitles, int initialValue, int keyColumn,
                int showAllColumns, const std::string& columnWidths) {
    return [&, textColumn, showColumnTitles, initialValue, keyColumn, showAllColumns](const ChoiceListInfo& info) {
        return info.textColumn == textColumn && info.showColumnTitles == showColumnTitles &&
               info.initialValue == initialValue && info.keyColumn == keyColumn &&
               info.showAllColumns == showAllColumns && info.choices == choices && info.columnWidths == columnWidths;
    };
}

}  // namespace

// Cells given the list they hold already keep the table as it is (shared
// with the items it was copied from), and no shared text is made for it.
void CGridDataItem::SetChoiceList(int gridId, int row, int column, const std::string& choices, bool wholeField,
                                  int textColumn, int showColumnTitles, int initialValue, int keyColumn,
                                  int showAllColumns, const std::string& columnWidths) {
    if (row < 0 || column < 0) return;
    if (HoldsChoiceList(FindChoiceTable(gridId), row, column, wholeField, IsRecordPerRow(gridId),
                        SameListAs(choices, textColumn, showColumnTitles, initialValue, keyColumn, showAllColumns,
                                   columnWidths)))
        return;
    StoreChoiceList(gridId, row, column,
                    MakeChoiceListInfo(RecentChoiceText(choices), textColumn, showColumnTitles, initialValue,
                                       keyColumn, showAllColumns, columnWidths),
                    wholeField);
}

void CGridDataItem::SetChoiceListById(int gridId, int row, int column, int choicesStringId, bool wholeField,
                                      int textColumn, int showColumnTitles, int initialValue, int keyColumn,
                                      int showAllColumns, const std::string& columnWidths) {
    if (row < 0 || column < 0) return;
    SharedText choices = StringTableChoiceText(choicesStringId);
    if (HoldsChoiceList(FindChoiceTable(gridId), row, column, wholeField, IsRecordPerRow(gridId),
                        SameListAs(choices, textColumn, showColumnTitles, initialValue, keyColumn, showAllColumns,
                                   columnWidths)))
        return;
    StoreChoiceList(gridId, row, column,
                    MakeChoiceListInfo(std::move(choices), textColumn, showColumnTitles, initialValue, keyColumn,
                                       showAllColumns, columnWidths),
                    wholeField);
}

void CGridDataItem::StoreChoiceList(int gridId, int row, int column, ChoiceListInfo info, bool wholeField) {
    bool perRow = IsRecordPerRow(gridId);
    const size_t r = static_cast<size_t>(row), c = static_cast<size_t>(column);
    ChoiceTable& table = EditChoiceTable(gridId);
    table.GrowRows(r + 1);
    table.GrowRow(r, c + 1);
    if (!wholeField) {
        table.Row(r)[c] = std::move(info);
    } else if (perRow) {
        table.GrowEveryRow(c + 1, true);
        for (size_t k = 0; k < table.size(); ++k) table.Row(k)[c] = info;
    } else {
        for (auto& entry : table.Row(r)) entry = info;
    }
}

ChoiceListInfo CGridDataItem::GetChoiceList(int gridId, int row, int column) {
    const ChoiceTable* table = FindChoiceTable(gridId);
    if (!table || row < 0 || column < 0) return ChoiceListInfo();
    if (table->empty()) return ChoiceListInfo();
    // Reading beyond the rows grows the table (copies of its last row).
    if (table->size() < static_cast<size_t>(row) + 1) {
        ChoiceTable& own = EditChoiceTable(gridId);
        own.GrowRows(static_cast<size_t>(row) + 1);
        table = &own;
    }
    const auto r = table->Row(static_cast<size_t>(row));
    if (static_cast<size_t>(column) >= r.size()) return ChoiceListInfo();
    return r[static_cast<size_t>(column)];
}

std::string CGridDataItem::GetChoiceLabel(int gridId, int row, int column, const std::string& value) {
    int field = IsRecordPerRow(gridId) ? column : row;
    CUnitFormat* format = CUnitFormatProvider::GetFormatInUse();
    if (!format || format->GetColumnUnit(gridId, field) != 650) return std::string();
    ChoiceListInfo info = GetChoiceList(gridId, row, column);
    if (info.choices.empty()) return std::string();
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, info.choices, "\n");
    for (const std::string& line : lines) {
        std::vector<std::string> cols;
        CMyUtil::SplitString(cols, line, "\t");
        if (info.keyColumn < 0 || info.keyColumn >= static_cast<int>(cols.size())) return std::string();
        if (cols[info.keyColumn] == value) {
            if (info.textColumn < 0 || info.textColumn >= static_cast<int>(cols.size())) return std::string();
            return cols[info.textColumn];
        }
    }
    return std::string();
}

std::string CGridDataItem::GetChoiceLabelForValue(int gridId, int row, int column, int value) {
    return GetChoiceLabel(gridId, row, column, FormatC("%d", value));
}

void CGridDataItem::ExtendChoiceLists(int gridId, int row, int column) {
    if (!FindChoiceTable(gridId) || row < 0 || column < 0) return;
    ChoiceTable& table = EditChoiceTable(gridId);
    if (IsRecordPerRow(gridId)) {
        if (!table.empty()) table.GrowRows(static_cast<size_t>(row) + 1);
    } else {
        table.GrowEveryRow(static_cast<size_t>(column) + 1, false);
    }
}

int CGridDataItem::GetChoiceCount(int gridId, int row) const {
    const ChoiceTable* table = FindChoiceTable(gridId);
    if (!table || row < 0 || row >= static_cast<int>(table->size())) return 0;
    return static_cast<int>(table->RowSize(static_cast<size_t>(row)));
}

// ------------------------------------------------------------ grid shape

int CGridDataItem::GetRowCount(int gridId, int sub, DocView* view) {
    int body = IsRecordPerRow(gridId) ? GetRecordCount(gridId, sub, view) : CUnitFormat::GetColumnCount(gridId);
    return GetHeaderRowCount(gridId) + body;
}

int CGridDataItem::GetColCount(int gridId, int sub, DocView* view) {
    int body = IsRecordPerRow(gridId) ? CUnitFormat::GetColumnCount(gridId) : GetRecordCount(gridId, sub, view);
    return GetHeaderColCount(gridId) + body;
}

bool CGridDataItem::HasEditableCell(int gridId, int itemGridId, int sub) {
    int bodyRows = GetRowCount(gridId, sub, nullptr) - GetHeaderRowCount(gridId);
    int bodyCols = GetColCount(gridId, sub, nullptr) - GetHeaderColCount(gridId);
    bool perRow = IsRecordPerRow(gridId);
    int fieldCount = perRow ? bodyCols : bodyRows;
    std::vector<bool> enabled(fieldCount > 0 ? fieldCount : 0);
    bool any = false;
    for (int f = 0; f < fieldCount; ++f) {
        enabled[f] = IsFieldEnabled(f, itemGridId, sub, nullptr);
        any = any || enabled[f];
    }
    if (!any) return false;
    for (int r = 0; r < bodyRows; ++r) {
        if (!perRow && !enabled[r]) continue;
        for (int c = 0; c < bodyCols; ++c) {
            if (perRow && !enabled[c]) continue;
            if (GetCellState(c, r, itemGridId, sub, nullptr) != 2) return true;
        }
    }
    return false;
}

// ------------------------------------------------------------ old values

void CGridDataItem::SetOldValue(float value) {
    oldValue = value;
    hasOldValue = 1;
    hasOldIndex = 0;
}

void CGridDataItem::SetOldIndex(int value) {
    oldIndex = static_cast<short>(value);
    hasOldIndex = 1;
    hasOldValue = 0;
}

void CGridDataItem::SetOldValues(float value, int index) {
    oldValue = value;
    oldIndex = static_cast<short>(index);
    hasOldValue = 1;
    hasOldIndex = 1;
}

bool CGridDataItem::GetOldValue(float* out) const {
    if (!hasOldValue || !out) return false;
    *out = oldValue;
    return true;
}

bool CGridDataItem::GetOldIndex(short* out) const {
    if (!hasOldIndex || !out) return false;
    *out = oldIndex;
    return true;
}

void CGridDataItem::ClampIndex(short* index, int count) {
    if (index && *index >= count) *index = static_cast<short>(count - 1);
}
