/*
 * Holds the data items of a document in vectors keyed by item id, owns them, and keeps beside them
 * the error list, the comments, the cell highlights and the marks for views that need a rebuild.
 * Callers mostly pass view or grid ids, which the registry maps to item ids through the list's
 * template id, so that id has to be set before items are looked up. Changes are recorded first, by
 * storing highlights and setting marks, and UpdateViews later rebuilds the marked views that are
 * open. The same item and highlight tables are written to and read from an archive. Two derived
 * lists, for design codes and materials, fill themselves through a creation hook and can be
 * cloned.
 */
#include "document/GridDataItemList.h"

#include <algorithm>
#include <atomic>

#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItem.h"
#include "foundation/UnitFormat.h"
#include "foundation/XmlWriter.h"
#include "platform/Archive.h"
#include "platform/Ports.h"

namespace {

// Upper limit, itself still accepted, for the grid count and the sub count read by
// SerializeHighlights.
constexpr int kMaxHighlightCount = 65536;
constexpr int kShowMessageWindowCommand = 12778;

}  // namespace

CGridDataItemList::CGridDataItemList(CDruxDoc* doc) : status(1), mainFrame(&DocHost()), document(doc) {}

// Starts without items. The derived default constructors build on it to make an empty list that
// operator= then fills.
CGridDataItemList::CGridDataItemList() : mainFrame(&DocHost()) {}

// The vectors hold raw pointers, so the items have to be deleted here and not just dropped with
// the table.
CGridDataItemList::~CGridDataItemList() { DeleteAllItems(); }

// Deep copy for the items, member copy for the rest. The copy refers to the same document and
// frame as the source, while its items are clones of its own.
CGridDataItemList& CGridDataItemList::operator=(const CGridDataItemList& source) {
    if (this == &source) return *this;
    status = source.status;
    needsUpdate = source.needsUpdate;
    highlights = source.highlights;
    errors = source.errors;
    templateId = source.templateId;
    mainFrame = source.mainFrame;
    document = source.document;
    // Runs after templateId, mainFrame and document are set, because each clone is made with this
    // list as its argument and may look at them. It deletes the items held so far.
    source.CopyItemsTo(*this);
    comments = source.comments;
    return *this;
}

// ------------------------------------------------------------ virtual operations

bool CGridDataItemList::GetGridIds(int id, bool includeSelf, std::vector<int>& ids) {
    // The result replaces whatever the caller's vector held. With includeSelf the id comes first,
    // even when the function then returns false.
    ids.clear();
    if (includeSelf) ids.push_back(id);
    // Grids that belong to one id. GetGridIds(7, true, ids) gives 7, 92, 93 and returns true; an
    // id without a row, such as 5, gives just 5 and returns false. Ids 8 and 126 share the same
    // grids, as do 9 and 124, and 16 and 125, so marking either of a pair reaches the same sub
    // grids.
    static const std::map<int, std::vector<int>> kSubGrids = {
        {7, {92, 93}},
        {8, {94, 95}},
        {126, {94, 95}},
        {9, {96, 97, 98, 99, 100, 101, 102, 103, 104, 204, 88, 201, 202, 203}},
        {124, {96, 97, 98, 99, 100, 101, 102, 103, 104, 204, 88, 201, 202, 203}},
        {10, {105, 106, 267, 107, 108, 109, 205, 206}},
        {13, {118, 119}},
        {14, {120, 121}},
        {16, {110, 111, 112, 113, 114, 115, 116}},
        {125, {110, 111, 112, 113, 114, 115, 116}},
        {32, {131, 132}},
        {33, {133, 134}},
        {35, {136}},
        {39, {139, 140}},
    };
    auto it = kSubGrids.find(id);
    if (it == kSubGrids.end()) return false;
    ids.insert(ids.end(), it->second.begin(), it->second.end());
    return true;
}

// Maps a view or grid id to the id its items are stored under. RemoveItem, InsertItem, GetItem and
// GetMappedItemCount go through it; GetItemVector, GetItemCount, SetItems and DeleteItems take the
// stored id as it is.
int CGridDataItemList::GetDataItemId(int viewId) { return CDruxRegistry::GetPrimaryId(templateId, viewId); }

// Returns the id of the first item that fails, or -1 when none does. The loop goes on after a
// failure so that later items can report their errors too.
int CGridDataItemList::CheckAllItems(int maxId, bool clearErrors) {
    if (clearErrors) errors.Clear();
    int failed = -1;
    for (auto& [id, vec] : items) {
        // The limit is exclusive, and a negative maxId means no limit. With maxId 10 the loop ends
        // at the first id of 10 or more.
        if (maxId >= 0 && id >= maxId) break;
        if (!vec) continue;
        // Copy: a check must not be able to invalidate the loop.
        ItemVector current = *vec;
        for (CGridDataItem* item : current) {
            // CheckInput stands before the test of failed on purpose: the other way round, the
            // short circuit would skip the remaining checks after the first failure.
            if (item && !item->CheckInput() && failed < 0) failed = id;
        }
    }
    return failed;
}

// Deletes the item as well as its place in the vector, so pointers to it are invalid afterwards.
// An unknown id or an index out of range changes nothing.
void CGridDataItemList::RemoveItem(int id, int index) {
    ItemVector* v = GetItemVector(GetDataItemId(id));
    if (!v || index < 0 || index >= static_cast<int>(v->size())) return;
    delete (*v)[index];
    v->erase(v->begin() + index);
}

// The list takes ownership of the item. Unlike AddItem, it files the item under the mapped id
// argument rather than the item's own id, and it does not call SetItemList.
void CGridDataItemList::InsertItem(int id, int index, CGridDataItem* item) {
    int mapped = GetDataItemId(id);
    auto& slot = items[mapped];
    if (!slot) slot.emplace();
    // An index out of range means append, so -1 adds at the end. An index equal to the size is
    // valid and appends as well.
    if (index < 0 || index > static_cast<int>(slot->size())) index = static_cast<int>(slot->size());
    slot->insert(slot->begin() + index, item);
}

int CGridDataItemList::GetColumnUnit(int gridId, int column) {
    CUnitFormat* f = CUnitFormatProvider::GetFormatInUse();
    // Units live in the format in use, not in this list. Without a format the answer is 0, and
    // SetColumnUnit does nothing.
    return f ? f->GetColumnUnit(gridId, column) : 0;
}

void CGridDataItemList::SetColumnUnit(int gridId, int column, int unit) {
    if (CUnitFormat* f = CUnitFormatProvider::GetFormatInUse()) f->SetColumnUnit(gridId, column, unit);
}

void CGridDataItemList::ClearNeedsUpdate(int id) { needsUpdate[id] = 0; }

void CGridDataItemList::SetNeedsUpdate(int id) {
    // An id with grids of its own marks them too (10: the combination
    // grids; 124, no view itself: the load panes).
    std::vector<int> grids;
    // The false result is given for an id without sub grids; the id alone is marked then. The loop
    // below skips ids that are not registered for this template.
    if (!GetGridIds(id, true, grids)) grids = {id};
    for (int g : grids)
        if (CDruxRegistry::IsRegisteredId(templateId, g)) needsUpdate[g] = 1;
}

CGridDataItem* CGridDataItemList::GetItem(int id, int index) {
    const GridItemTable::Entry* entry = items.Find(GetDataItemId(id));
    // The cast turns a negative index into a very large number, so one comparison rejects both
    // ends of the range. An id without an entry and an entry without a vector also give null.
    if (!entry || !*entry || static_cast<unsigned>(index) >= (*entry)->size()) return nullptr;
    return (**entry)[static_cast<unsigned>(index)];
}

// ------------------------------------------------------------ items

CGridDataItemList::ItemVector* CGridDataItemList::GetItemVector(int id) {
    // An entry can exist without a vector, as DeleteItems leaves it, so both levels are tested.
    // The pointer is valid only as long as the entry keeps its vector.
    GridItemTable::Entry* entry = items.Find(id);
    return entry && *entry ? &**entry : nullptr;
}

int CGridDataItemList::GetItemCount(int id) const {
    const GridItemTable::Entry* entry = items.Find(id);
    return entry && *entry ? static_cast<int>((*entry)->size()) : 0;
}

int CGridDataItemList::GetMappedItemCount(int id) { return GetItemCount(GetDataItemId(id)); }

void CGridDataItemList::DeleteVector(ItemVector& v) {
    for (CGridDataItem* item : v) delete item;
    v.clear();
}

// Replaces the items of an id and takes ownership of the new ones. With old items a, b and new
// items b, c, only a is deleted and b lives on in the new vector.
void CGridDataItemList::SetItems(int id, const ItemVector& newItems) {
    // The new vector may be (or share items with) the id's own one: copy it
    // first, and delete only the old items it does not take over.
    ItemVector replacement(newItems);
    GridItemTable::Entry* entry = items.Find(id);
    if (entry && *entry) {
        for (CGridDataItem* old : **entry)
            if (std::find(replacement.begin(), replacement.end(), old) == replacement.end()) delete old;
        (*entry)->clear();
    }
    items[id] = std::move(replacement);
}

void CGridDataItemList::AddItem(CGridDataItem* item) {
    if (!item) return;
    // Set before the item is filed, and under the item's own id without mapping. From here on the
    // list deletes the item.
    item->SetItemList(this);
    auto& slot = items[item->GetId()];
    if (!slot) slot.emplace();
    slot->push_back(item);
}

// Deletes the items but keeps the entry, now without a vector, so GetIds still reports the id.
// DeleteAllItems removes the entries too.
void CGridDataItemList::DeleteItems(int id) {
    GridItemTable::Entry* entry = items.Find(id);
    if (!entry) return;
    if (*entry) DeleteVector(**entry);
    entry->reset();
}

void CGridDataItemList::DeleteAllItems() {
    for (auto& [id, vec] : items)
        if (vec) DeleteVector(*vec);
    items.clear();
}

// Includes ids whose entry holds no vector or an empty one.
std::vector<int> CGridDataItemList::GetIds() const {
    std::vector<int> ids;
    for (const auto& [id, vec] : items) ids.push_back(id);
    return ids;
}

// Overwrites the destination's entry without deleting what it held, so the entry must own no items
// by then; CopyItemsTo empties the destination first.
void CGridDataItemList::CloneIdInto(CGridDataItemList& destination, int id) const {
    const GridItemTable::Entry* entry = items.Find(id);
    if (!entry) return;
    // An entry without a vector is copied as such, so that the destination knows the same ids as
    // the source.
    if (!*entry) {
        destination.items[id].reset();
        return;
    }
    ItemVector copy;
    for (const CGridDataItem* item : **entry) {
        CGridDataItem* c = item ? item->Clone(&destination) : nullptr;
        // Null items and items whose Clone returns null are left out, so the copy can be shorter
        // than the source and indexes can move down.
        if (c) {
            c->SetItemList(&destination);
            copy.push_back(c);
        }
    }
    destination.items[id] = std::move(copy);
}

void CGridDataItemList::CopyItemsTo(CGridDataItemList& destination) const {
    // Without this test a copy onto itself would delete the source items before they are cloned.
    if (&destination == this) return;
    destination.DeleteAllItems();
    std::vector<int> done;
    std::vector<int> designCode, materials;
    CDruxRegistry::GetItemIds(259, designCode);
    CDruxRegistry::GetItemIds(232, materials);
    // Design-code items go first, then materials, then the rest. Items cloned later receive the
    // destination list and find those of the first two groups already in it. The done list keeps
    // an id that occurs in both groups from being cloned twice.
    for (const auto* ids : {&designCode, &materials})
        for (int id : *ids) {
            if (std::find(done.begin(), done.end(), id) != done.end()) continue;
            CloneIdInto(destination, id);
            done.push_back(id);
        }
    for (const auto& [id, vec] : items) {
        if (std::find(done.begin(), done.end(), id) != done.end()) continue;
        CloneIdInto(destination, id);
    }
}

// Ends with a vector for the id in every case, empty when there is no source or the source has no
// such items. Clones are made without a list and attached to this one afterwards, whereas
// CloneIdInto hands the destination to Clone.
void CGridDataItemList::ReplaceWithClonesOf(CGridDataItemList* source, int id) {
    DeleteItems(id);
    ItemVector copy;
    if (ItemVector* v = source ? source->GetItemVector(id) : nullptr) {
        for (CGridDataItem* item : *v) {
            CGridDataItem* c = item ? item->Clone(nullptr) : nullptr;
            if (!c) continue;
            c->SetItemList(this);
            copy.push_back(c);
        }
    }
    items[id] = std::move(copy);
}

bool CGridDataItemList::ImportDesignCode(CDruxDoc* designCodeDocument) {
    // Without a design-code document (or its list) the items stay as they are.
    CGridDataItemList* source = designCodeDocument ? designCodeDocument->GetItemList() : nullptr;
    // Tested before anything is deleted, so a document of another template also leaves the present
    // items untouched.
    if (!source || designCodeDocument->GetTemplateId() != 259) return false;
    std::vector<int> ids;
    CDruxRegistry::GetItemIds(259, ids);
    for (int id : ids) ReplaceWithClonesOf(source, id);
    return true;
}

// Differs from ImportDesignCode on failure: the present materials are deleted even if the given
// document is null or of another template, and the result is then false.
bool CGridDataItemList::ImportMaterials(CDruxDoc* materialsDocument) {
    std::vector<int> ids;
    CDruxRegistry::GetItemIds(232, ids);
    bool isMaterials = materialsDocument && materialsDocument->GetTemplateId() == 232;
    CGridDataItemList* source = isMaterials ? materialsDocument->GetItemList() : nullptr;
    for (int id : ids) {
        // The view of an id is closed before its items are deleted, so that it is not left open on
        // items that no longer exist.
        if (DocView* v = FindView(id)) v->CloseFrame();
        DeleteItems(id);
    }
    if (!isMaterials) return false;
    for (int id : ids) ReplaceWithClonesOf(source, id);
    OnMaterialsImported(*materialsDocument);
    return true;
}

void CGridDataItemList::OnMaterialsImported(CDruxDoc& materialsDocument) {
    // Nothing to copy if this list has no document or the materials come from that same document.
    if (!document || &materialsDocument == document) return;
    document->CopyMaterialsTreeFrom(materialsDocument);
    DocWindow().RefreshTree(document->GetMaterialsTreeDoc());
}

void CGridDataItemList::RunAsUpdatePass(const std::function<void()>& step) {
    // Shared by all lists, so two passes do not get the same number even if they run on different
    // lists; atomic, so that also holds across threads.
    static std::atomic<unsigned long long> passes{0};
    struct Pass {
        unsigned long long& current;
        const unsigned long long outer;
        // Remembers the number of the enclosing pass and takes a new one. If updatePass is 0, the
        // first pass sets it to 1, a pass nested in it to 2, and leaving them restores 1 and then
        // 0.
        explicit Pass(unsigned long long& c) : current(c), outer(c) { current = ++passes; }
        // Restoring in a destructor also covers a step that throws.
        ~Pass() { current = outer; }
    } pass(updatePass);
    step();
}

void CGridDataItemList::UpdateAllItems() {
    // One pass number covers the updates of all items. The vectors are walked in place, so an
    // Update must not add items to this list or remove them.
    RunAsUpdatePass([this] {
        for (auto& [id, vec] : items)
            if (vec)
                for (CGridDataItem* item : *vec)
                    if (item) item->Update();
    });
}

// Kind 1 tells the items about general data, kind 2 about materials, and 0 about both. With
// another kind the items are only updated.
void CGridDataItemList::NotifyAllItems(int kind, int argument) {
    for (auto& [id, vec] : items) {
        if (!vec) continue;
        for (CGridDataItem* item : *vec) {
            if (!item) continue;
            if (kind == 0 || kind == 1) item->OnGeneralDataChanged(argument);
            if (kind == 0 || kind == 2) item->OnMaterialsChanged(argument);
            // Comes after the notices so that the item updates itself from what they changed. As
            // in UpdateAllItems, the vectors must not change meanwhile.
            item->Update();
        }
    }
}

// ------------------------------------------------------------ stale views

bool CGridDataItemList::NeedsUpdate(int id) {
    if (id < 0) return false;
    return needsUpdate.IsMarked(id);
}

DocView* CGridDataItemList::FindView(int viewId) { return DocWindow().FindView(viewId, templateId, -1); }

void CGridDataItemList::UpdateViews(DocView* sender) {
    std::vector<int> ids;
    CDruxRegistry::GetViewIds(templateId, ids);
    for (int id : ids) {
        // Only marked views are touched, so callers have to call SetNeedsUpdate before UpdateViews
        // to see a change.
        if (!NeedsUpdate(id)) continue;
        DocView* view = FindView(id);
        if (!view) continue;  // stays stale: rebuilt when it opens
        if (view->IsGridView()) {
            // Cleared before the rebuild, so a mark set while the grid is being rebuilt survives
            // until the next call.
            ClearNeedsUpdate(id);
            view->RebuildGrid(sender, true);
        } else if (view->IsPrintView()) {
            view->RebuildPicture();
        }
    }
    std::vector<int> dock;
    CDruxRegistry::GetDockViewIds(dock);
    for (int id : dock) {
        if (!NeedsUpdate(id)) continue;
        // Dock views lose their mark even if they are not present, unlike the views above, which
        // keep it until they open.
        ClearNeedsUpdate(id);
        DocView* view = DocWindow().GetDockView(id);
        if (!view) continue;
        if (view->IsPrintView()) {
            view->MarkForRebuild();
            view->RebuildPicture();
        }
        // What follows applies to the message view alone: its text is emptied, the document is
        // checked again, and the error count then decides whether the window is shown.
        if (id != kMessageViewId) continue;
        view->ClearText();
        DocumentHost* frame = mainFrame ? mainFrame : &DocHost();
        bool show = !frame->IsSuppressErrorReport();
        // The check of the document this list belongs to refills the messages.
        if (document) {
            plat::WaitCursor wait;
            document->CheckInput(show ? 1 : 0, -1, true);
        }
        // Read only after the check, which refills the messages. The view is brought up if there
        // are errors and reports are not suppressed; otherwise the command runs only if the
        // message view is the current dock view.
        if (GetErrorCount() > 0 && show) {
            frame->ShowDockView(kMessageViewId);
        } else if (frame->GetDockViewId() == kMessageViewId) {
            DocWindow().RunCommand(kShowMessageWindowCommand);
        }
        // The check can mark the message view again; that mark is dropped because the view has
        // just been handled.
        ClearNeedsUpdate(kMessageViewId);
    }
}

// ------------------------------------------------------------ messages

CError* CGridDataItemList::AddError(int msgId, int isWarning, int record, int field, int gridId, int value1,
                                    int value2, int sub, int extra) {
    // The three forms differ in how the message values are given: as integers here, as string ids
    // in AddErrorById, and as finished text in AddErrorText.
    return errors.AddError(msgId, isWarning, record, field, gridId, value1, value2, sub, extra);
}

CError* CGridDataItemList::AddErrorById(int msgId, int isWarning, int record, int field, int gridId,
                                        int text1StringId, int text2StringId, int sub, int extra) {
    return errors.AddErrorById(msgId, isWarning, record, field, gridId, text1StringId, text2StringId, sub, extra);
}

CError* CGridDataItemList::AddErrorText(int msgId, int isWarning, int record, int field, int gridId,
                                        const std::string& text1, const std::string& text2, int sub, int extra) {
    return errors.AddErrorText(msgId, isWarning, record, field, gridId, text1, text2, sub, extra);
}

// ------------------------------------------------------------ highlights

CGridDataItemList::HighlightTable* CGridDataItemList::GetHighlightTable(int gridId) {
    if (gridId < 0) return nullptr;
    // Creates an empty table for a grid that has none. Functions that only look something up use
    // find instead, so that they do not add entries.
    return &highlights[gridId];
}

// Stores the cells, keeps the cursor of an open view in step, then refreshes the tree image and
// marks the grid. A negative grid id, sub or entry is ignored, and the result is true either way.
bool CGridDataItemList::HighlightCells(int gridId, int row1, int col1, int row2, int col2, uint32_t colour,
                                       int shift, int sub, int entry, bool alongRows) {
    HighlightTable* table = GetHighlightTable(gridId);
    if (!table || sub < 0 || entry < 0) return true;
    // Sub and entry are indexes that grow on demand: sub 2 in an empty table creates subs 0 to 2,
    // the first two of them empty.
    if (table->size() < static_cast<size_t>(sub) + 1) table->resize(static_cast<size_t>(sub) + 1);
    auto& lists = (*table)[sub];
    if (lists.size() < static_cast<size_t>(entry) + 1) lists.resize(static_cast<size_t>(entry) + 1);
    lists[entry].SetCells(row1, col1, row2, col2, colour, shift, alongRows);

    DocView* view = FindView(gridId);
    if (view && view->FollowsHighlights()) {
        int curRow = 0, curCol = 0;
        if (view->GetCurrentCell(curRow, curCol)) {
            int headRows = view->GetHeaderRowCount();
            int headCols = view->GetHeaderColCount();
            if (shift >= 0 && colour == kColourCurrentRecord) {
                // Cell positions in the view count the header rows, those of the highlight do not.
                // With 2 header rows, row1 = 3 is view row 5.
                int target = headRows + row1;
                if (curRow != target && row1 >= 0) view->SetCurrentCell(target, curCol);
            } else if (shift < 0) {
                CGridDataItem* first = GetItem(gridId, 0);
                bool perRow = first ? first->IsRecordPerRow(gridId) : true;
                if (perRow) {
                    // The second value is the last body row left once rows row1 to row2 are gone.
                    // With 10 body rows and rows 4 to 5 it is 10 + 4 - 5 - 2 = 7, so a cursor on
                    // body row 9 moves to 7 and one on row 3 stays.
                    int body = std::min(curRow - headRows, view->GetBodyRowCount() + row1 - row2 - 2);
                    if (body >= 0 && body != curRow - headRows) view->SetCurrentCell(headRows + body, curCol);
                } else {
                    int bodyCol = curCol - headCols;
                    // The same limit for grids with one record per column, but the cursor goes to
                    // the column before the range. With 6 body columns and columns 4 to 5 the
                    // limit is 3, and a cursor on column 5 moves to 3. A range that starts at
                    // column 0 has no column before it, so the cursor stays.
                    if (bodyCol > view->GetBodyColCount() + col1 - col2 - 2 && col1 - 1 >= 0)
                        view->SetCurrentCell(curRow, headCols + col1 - 1);
                }
            }
        }
    }
    // Has to follow SetCells: for a colour that is not a mark, the tree image depends on a scan of
    // the stored lists.
    UpdateTreeState(colour, gridId);
    SetNeedsUpdate(gridId);
    return true;
}

bool CGridDataItemList::HighlightRecords(int gridId, int first, int last, uint32_t colour, int shift, int sub,
                                         int entry, bool byRow, DocView* view) {
    CGridDataItem* item = GetItem(gridId, 0);
    // Without an item the grid is taken to have one record per row.
    bool perRow = item ? item->IsRecordPerRow(gridId) : true;
    int columns = CUnitFormat::GetColumnCount(gridId);
    int records = item ? item->GetRecordCount(gridId, sub, view) : 0;
    if (byRow) {
        // The range runs across the full other direction. In a grid of 5 records by 8 columns with
        // one record per row, byRow with records 2 to 3 covers rows 2 to 3 and columns 0 to 7;
        // otherwise first and last are columns and the rows run from 0 to 4.
        int n = perRow ? columns : records;
        HighlightCells(gridId, first, 0, last, n - 1, colour, shift, sub, entry, true);
    } else {
        int m = perRow ? records : columns;
        HighlightCells(gridId, 0, first, m - 1, last, colour, shift, sub, entry, false);
    }
    return true;
}

void CGridDataItemList::HighlightRecordRange(int gridId, int first, int last, uint32_t colour, int shift, int sub,
                                             int entry, bool byRow) {
    HighlightRecords(gridId, first, last, colour, shift, sub, entry, byRow, nullptr);
}

void CGridDataItemList::HighlightRecord(int gridId, int record, uint32_t colour, int shift, int sub, int entry,
                                        bool byRow) {
    HighlightRecordRange(gridId, record, record, colour, shift, sub, entry, byRow);
}

bool CGridDataItemList::ClearHighlights(int gridId) {
    if (HighlightTable* table = GetHighlightTable(gridId)) {
        // Empties the lists but keeps the subs and entries, so existing indexes stay valid.
        for (auto& lists : *table)
            for (auto& l : lists) l.RemoveAll();
        DocWindow().SetTreeNodeImages(CDruxRegistry::GetPrimaryId(templateId, gridId), 2, 3);
    }
    return true;
}

bool CGridDataItemList::ClearHighlightEntry(int gridId, int sub, int entry) {
    HighlightTable* table = GetHighlightTable(gridId);
    if (!table || sub < 0 || entry < 0 || sub >= static_cast<int>(table->size())) return true;
    auto& lists = (*table)[sub];
    if (entry >= static_cast<int>(lists.size())) return true;
    lists[entry].RemoveAll();
    // White leads to the scan in UpdateTreeState, so the node is reset only if no other list of
    // its grids still has marks. The entry has to be emptied first.
    UpdateTreeState(kColourWhite, gridId);
    return true;
}

// Answers white for anything not stored: an unknown grid, a negative index, or a sub or entry
// beyond the end.
uint32_t CGridDataItemList::GetHighlightColour(int gridId, int row, int col, int sub, int entry) {
    auto it = highlights.find(gridId);
    if (it == highlights.end() || sub < 0 || entry < 0 || sub >= static_cast<int>(it->second.size()))
        return kColourWhite;
    const auto& lists = it->second[sub];
    if (entry >= static_cast<int>(lists.size())) return kColourWhite;
    return lists[entry].GetColour(row, col);
}

void CGridDataItemList::InsertHighlightEntry(int gridId, int sub, int entry) {
    HighlightTable* table = GetHighlightTable(gridId);
    if (!table || sub < 0) return;
    // A negative entry inserts a whole sub. If the table is too short for sub, growing it already
    // yields the empty place. Otherwise later subs move up: inserting at 2 in a table of 3 moves
    // the old sub 2 to 3.
    if (entry < 0) {
        if (table->size() < static_cast<size_t>(sub) + 1) table->resize(static_cast<size_t>(sub) + 1);
        else table->insert(table->begin() + sub, std::vector<CColoredCellList>());
        return;
    }
    if (table->size() < static_cast<size_t>(sub) + 1) table->resize(static_cast<size_t>(sub) + 1);
    auto& lists = (*table)[sub];
    if (lists.size() < static_cast<size_t>(entry) + 1) lists.resize(static_cast<size_t>(entry) + 1);
    else lists.insert(lists.begin() + entry, CColoredCellList());
}

void CGridDataItemList::RemoveHighlightEntry(int gridId, int sub, int entry) {
    auto it = highlights.find(gridId);
    if (it == highlights.end() || sub < 0 || sub >= static_cast<int>(it->second.size())) return;
    HighlightTable& table = it->second;
    // Counterpart of the insertion above: a negative entry removes the whole sub, and the subs
    // behind it move down by one.
    if (entry < 0) {
        table.erase(table.begin() + sub);
        return;
    }
    auto& lists = table[sub];
    if (entry < static_cast<int>(lists.size())) lists.erase(lists.begin() + entry);
}

bool CGridDataItemList::ApplyHighlights(int gridId, int sub, int entry) {
    auto it = highlights.find(gridId);
    if (it == highlights.end() || sub < 0 || entry < 0 || sub >= static_cast<int>(it->second.size())) return true;
    auto& lists = it->second[sub];
    if (entry >= static_cast<int>(lists.size())) return true;
    DocView* view = FindView(gridId);
    if (!view) return true;
    CColoredCellList& cells = lists[entry];
    view->LockDrawing(true);
    // Styles are applied before the colours below, which would otherwise be overwritten by them.
    view->ApplyCellStyles();
    // Cells in hidden columns and, in the next loop, disabled cells are removed from the stored
    // list, not just skipped. Both loops run backwards because RemoveAt moves the later cells
    // down.
    for (int i = cells.GetCount() - 1; i >= 0; --i)
        if (view->IsColumnHidden(cells.GetAt(i).col)) cells.RemoveAt(i);
    for (int i = cells.GetCount() - 1; i >= 0; --i) {
        ColoredCell c = cells.GetAt(i);
        if (view->IsCellDisabled(c.row, c.col)) cells.RemoveAt(i);
        else view->SetCellBackground(c.row, c.col, c.colour);
    }
    view->LockDrawing(false);
    return true;
}

void CGridDataItemList::RefreshTreeStates() {
    for (auto& [gridId, table] : highlights) {
        uint32_t found = kColourWhite;
        for (const auto& lists : table)
            for (const auto& l : lists)
                for (int i = 0; i < l.GetCount() && found == kColourWhite; ++i)
                    if (IsMarkedCellColor(l.GetAt(i).colour)) found = l.GetAt(i).colour;
        // Grids without a mark are passed over, so this sets the marked image but does not reset
        // one. UpdateTreeState looks up a grid that already has its table, so the map gains no
        // entry while it is being walked.
        if (found != kColourWhite) UpdateTreeState(found, gridId);
    }
}

void CGridDataItemList::UpdateTreeState(uint32_t colour, int gridId) {
    if (gridId < 0) return;
    GetHighlightTable(gridId);
    int p = CDruxRegistry::GetPrimaryId(templateId, gridId);
    // One mark is enough for the marked image, so no scan is needed here.
    if (IsMarkedCellColor(colour)) {
        DocWindow().SetTreeNodeImages(p, 6, 6);
        return;
    }
    std::vector<int> grids;
    // A tree node stands for its primary id and the grids under it. For primary id 7, a mark left
    // in grid 7, 92 or 93 keeps the image as it is. The return value can be ignored because the id
    // itself is included anyway.
    GetGridIds(p, true, grids);
    for (int g : grids) {
        auto it = highlights.find(g);
        if (it == highlights.end()) continue;
        for (const auto& lists : it->second)
            for (const auto& l : lists)
                if (!l.HasNoMarks()) return;
    }
    DocWindow().SetTreeNodeImages(p, 2, 3);
}

void CGridDataItemList::SerializeHighlights(Archive& ar) {
    if (ar.IsStoring()) {
        // The XML form of a document holds no highlights: binary counts
        // there would make the file unreadable as XML.
        if (document && document->IsXmlMode()) return;
        // Layout: the number of grids; for each its id and number of subs; for each sub its number
        // of lists, followed by the lists. The loading branch has to read in the same order.
        ar << static_cast<int32_t>(highlights.size());
        for (auto& [gridId, table] : highlights) {
            ar << static_cast<int32_t>(gridId) << static_cast<int32_t>(table.size());
            for (auto& lists : table) {
                ar << static_cast<int32_t>(lists.size());
                for (auto& l : lists) l.Serialize(ar);
            }
        }
        return;
    }
    int32_t gridCount = ar.ReadInt32();
    if (gridCount < 0 || gridCount > kMaxHighlightCount) ar.Fail(ArchiveException::badIndex);
    // A grid takes at least 8 bytes, its id and its sub count, so 3 grids need 24. Checking before
    // the loop stops a damaged count early.
    ar.RequireBytes(static_cast<uint64_t>(gridCount), 8, ArchiveException::badIndex);
    for (int32_t g = 0; g < gridCount; ++g) {
        int32_t gridId = ar.ReadInt32();
        int32_t subCount = ar.ReadInt32();
        if (subCount < 0 || subCount > kMaxHighlightCount) ar.Fail(ArchiveException::badIndex);
        ar.RequireBytes(static_cast<uint64_t>(subCount), 4, ArchiveException::badIndex);
        HighlightTable& table = highlights[gridId];
        // Replaces what the grid held. The size is bounded by the checks above, since a sub takes
        // at least the 4 bytes of its list count.
        table.assign(static_cast<size_t>(subCount), {});
        for (auto& lists : table) {
            int32_t listCount = ar.ReadInt32();
            // Every cell list takes at least its own count.
            if (listCount < 0) ar.Fail(ArchiveException::badIndex);
            ar.RequireBytes(static_cast<uint64_t>(listCount), 4, ArchiveException::badIndex);
            lists.assign(static_cast<size_t>(listCount), CColoredCellList());
            for (auto& l : lists) l.Serialize(ar);
        }
    }
}

// ------------------------------------------------------------ other

int CGridDataItemList::GetDocTemplateId() const { return document ? document->GetTemplateId() : -1; }

// Sorts on every call and returns the member itself, so changes the caller makes through the
// reference stay in the list, and comments added that way are in order again after the next call.
CommentList& CGridDataItemList::GetCommentList() {
    comments.Sort();
    return comments;
}

// Needs a document, whose indent level it uses; SerializeItems tests for one before calling. Each
// increase of the indent is undone before the matching end tag, so both tags stand at the same
// depth.
void CGridDataItemList::WriteItemsXml(Archive& ar) {
    CDruxDoc* doc = document;
    MyXMLUtil::WriteStartTag(ar, "listOfGridDataList", doc->GetXmlIndent());
    doc->IncXmlIndent();
    // Counts the ids, while the element of the same name inside each gridDataList counts the items
    // of that id.
    MyXMLUtil::WriteElement(ar, "numOfItems", static_cast<int32_t>(items.size()), doc->GetXmlIndent());
    for (auto& [id, vec] : items) {
        MyXMLUtil::WriteStartTag(ar, "gridDataList", doc->GetXmlIndent());
        doc->IncXmlIndent();
        MyXMLUtil::WriteElement(ar, "dataItemID", static_cast<int32_t>(id), doc->GetXmlIndent());
        MyXMLUtil::WriteElement(ar, "numOfItems", static_cast<int32_t>(vec ? vec->size() : 0), doc->GetXmlIndent());
        if (vec)
            for (CGridDataItem* item : *vec)
                if (item) item->Serialize(ar);
        doc->DecXmlIndent();
        MyXMLUtil::WriteEndTag(ar, "gridDataList", doc->GetXmlIndent());
    }
    doc->DecXmlIndent();
    MyXMLUtil::WriteEndTag(ar, "listOfGridDataList", doc->GetXmlIndent());
}

void CGridDataItemList::SerializeItems(Archive& ar) {
    if (ar.IsStoring()) {
        if (document && document->IsXmlMode()) {
            WriteItemsXml(ar);
            return;
        }
        ar << static_cast<int32_t>(items.size());
        for (auto& [id, vec] : items) {
            ar << static_cast<int32_t>(id) << static_cast<int32_t>(vec ? vec->size() : 0);
            if (vec)
                for (CGridDataItem* item : *vec)
                    if (item) item->Serialize(ar);
        }
        return;
    }
    // Every list this program writes holds its items: a count below 1 is
    // damage (a file of zeros behind a sound head), refused as such rather
    // than read as a document of nothing but what it was made with.
    // (Departure from the item record's load rule that reads nothing more
    // after a count below 1.)
    int32_t idCount = ar.ReadInt32();
    if (idCount < 1) ar.Fail(ArchiveException::badIndex, "data items: no item");
    // An id and an item count take 8 bytes, so that many are required for every id announced.
    ar.RequireBytes(static_cast<uint64_t>(idCount), 8, ArchiveException::badIndex);
    for (int32_t n = 0; n < idCount; ++n) {
        int32_t id = ar.ReadInt32();
        int32_t itemCount = ar.ReadInt32();
        GridItemTable::Entry* entry = items.Find(id);
        if (!entry) {
            // The file, not whatever this list was made with, says which
            // items the document holds.
            if (!MayHoldItemId(id)) ar.Fail(ArchiveException::badIndex);
            entry = &items[id];
        }
        if (!*entry) entry->emplace();
        ItemVector& vec = **entry;
        if (itemCount < 0 || !IsItemCountValid(id, itemCount)) ar.Fail(ArchiveException::badIndex);
        // New items are copies of the first (made to be read into); every
        // stored item takes at least one byte, so a count beyond the bytes
        // left is damage, not data.
        if (itemCount > static_cast<int32_t>(vec.size())) {
            // Only the missing items are counted: with 5 stored and 2 present, at least 3 bytes
            // must be left.
            ar.RequireBytes(static_cast<uint64_t>(itemCount) - vec.size(), 1, ArchiveException::badIndex);
            // Room for the items of a real list at once (a few dozen at
            // most); a larger count grows the list as its items are read.
            vec.reserve(std::min<size_t>(static_cast<size_t>(itemCount), 64));
        }
        // Items the file does not hold are not the document's.
        while (vec.size() > static_cast<size_t>(itemCount)) {
            delete vec.back();
            vec.pop_back();
        }
        for (int32_t i = 0; i < itemCount; ++i) {
            if (static_cast<size_t>(i) >= vec.size()) {
                // Items already present are read into in place. With 2 present and 5 stored, items
                // 0 and 1 are reused and 2 to 4 are clones of the first; an id without items gets
                // its first one from MakeItem and clones that for the rest.
                CGridDataItem* c = vec.empty() || !vec.front() ? MakeItem(id) : vec.front()->CloneToRead(nullptr);
                if (!c) ar.Fail(ArchiveException::badIndex);
                // Id and list are set before Serialize, so the item already knows where it belongs
                // while it reads.
                c->SetId(id);
                c->SetItemList(this);
                vec.push_back(c);
            }
            vec[i]->Serialize(ar);
        }
    }
}

// ------------------------------------------------------------ design-code and materials lists

void (*CDesignCodeDataItemList::createItems)(CDesignCodeDataItemList& list) = nullptr;
// Hook that fills a new list with its items, as for the design-code list. While it is null, the
// constructors create none.
void (*CMaterialDataItemList::createItems)(CMaterialDataItemList& list) = nullptr;

CDesignCodeDataItemList::CDesignCodeDataItemList(CDruxDoc* doc) : CGridDataItemList(doc) {
    // Set before the hook runs, since lookups by view id depend on it.
    templateId = 259;
    if (createItems) createItems(*this);
}

// Skips the hook: Clone starts from this empty list, and operator= would delete created items at
// once.
CDesignCodeDataItemList::CDesignCodeDataItemList() { templateId = 259; }

// The caller owns the returned list, which has its own items but refers to the same document.
CGridDataItemList* CDesignCodeDataItemList::Clone() {
    auto* copy = new CDesignCodeDataItemList();
    *copy = *this;
    return copy;
}

void CDesignCodeDataItemList::Serialize(Archive& ar) { SerializeItems(ar); }

CMaterialDataItemList::CMaterialDataItemList(CDruxDoc* doc) : CGridDataItemList(doc) {
    templateId = 232;
    if (createItems) createItems(*this);
    // The items that follow others once all exist only update themselves
    // (OnItemsCreated is their Update): one pass, as a full update is.
    RunAsUpdatePass([this] {
        for (auto& [id, vec] : items)
            if (vec)
                for (CGridDataItem* item : *vec)
                    if (item) item->OnItemsCreated();
    });
}

CMaterialDataItemList::CMaterialDataItemList() { templateId = 232; }

CGridDataItemList* CMaterialDataItemList::Clone() {
    auto* copy = new CMaterialDataItemList();
    *copy = *this;
    return copy;
}

void CMaterialDataItemList::Serialize(Archive& ar) {
    SerializeItems(ar);
    // Done once the whole list is read, because an item's update may depend on items stored after
    // it. Storing needs no update.
    if (ar.IsLoading()) UpdateAllItems();
}
