#include "defaults/DefaultItemFrame.h"

#include <map>

#include "defaults/DefGeneral.h"
#include "defaults/InConcreteDataSet.h"
#include "document/DruxDoc.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"

namespace defitem {
namespace {

std::map<int, ItemMaker>& Makers() {
    static std::map<int, ItemMaker> makers = {
        {17, [](CGridDataItemList* owner, int) -> CGridDataItem* { return new DefGeneral(owner); }},
        {26, [](CGridDataItemList* owner, int) -> CGridDataItem* { return new InConcreteDataSet(owner); }},
    };
    return makers;
}

void CreateItems(CGridDataItemList& list, const std::vector<int>& ids) {
    for (int id : ids)
        if (ItemMaker make = GetMaker(id))
            if (CGridDataItem* item = make(&list, id)) list.InsertItem(id, list.GetItemCount(id), item);
}

}  // namespace

const std::vector<int>& DesignCodeItemIds() {
    static const std::vector<int> ids = {17, 18, 19, 20, 21, 22, 23};
    return ids;
}

const std::vector<int>& MaterialItemIds() {
    static const std::vector<int> ids = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    return ids;
}

void RegisterMaker(int id, ItemMaker maker) {
    if (maker) Makers()[id] = maker;
    else Makers().erase(id);
}

ItemMaker GetMaker(int id) {
    auto it = Makers().find(id);
    return it == Makers().end() ? nullptr : it->second;
}

void CreateDesignCodeItems(CDesignCodeDataItemList& list) { CreateItems(list, DesignCodeItemIds()); }
void CreateMaterialItems(CMaterialDataItemList& list) { CreateItems(list, MaterialItemIds()); }

void InstallItemFactories() {
    CDesignCodeDataItemList::createItems = &CreateDesignCodeItems;
    CMaterialDataItemList::createItems = &CreateMaterialItems;
}

void SetTransposedGrid(CGridDataItem& item, int gridId) { item.SetHeaderCounts(gridId, 1, 2); }
void SetRecordGrid(CGridDataItem& item, int gridId) { item.SetHeaderCounts(gridId, 2, 1); }

bool ResolveCell(bool recordPerRow, int col, int row, int& field, int& record) {
    if (col < 0 || row < 0) return false;
    field = recordPerRow ? col : row;
    record = recordPerRow ? row : col;
    return true;
}

std::string YesNoText(int value) { return value == 'Y' || value == 'y' ? "Y" : "N"; }

char YesNoValue(const std::string& text) { return !text.empty() && (text[0] == 'Y' || text[0] == 'y') ? 'Y' : 'N'; }

int FileVersionOf(const CGridDataItem& item) {
    CGridDataItemList* list = item.GetItemList();
    CDruxDoc* doc = list ? list->GetDocument() : nullptr;
    return doc ? doc->GetFileVersion() : -1;
}

}  // namespace defitem
