#include "defaults/DefaultItemFrame.h"

#include <map>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/decking/DefMetalDecking.h"
#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefDeflection.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefLoadCombo.h"
#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefPrestress.h"
#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/DefPretensionedStrand.h"
#include "defaults/items/DefReinArrangement.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefReinLimit.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMonoStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "document/DruxDoc.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"

namespace defitem {
namespace {

template <class T>
CGridDataItem* MakeItem(CGridDataItemList* owner, int) {
    return new T(owner);
}

template <class T>
CGridDataItem* MakeItemOfId(CGridDataItemList* owner, int id) {
    return new T(owner, id);
}

std::map<int, ItemMaker>& Makers() {
    static std::map<int, ItemMaker> makers = {
        {17, &MakeItem<DefGeneral>},
        {18, &MakeItem<DefPrestress>},
        {19, &MakeItem<DefReinLimit>},
        {20, &MakeItem<DefReinArrangement>},
        {21, &MakeItem<DefDesign>},
        {22, &MakeItem<DefDeflection>},
        {23, &MakeItem<DefLoadCombo>},
        {24, &MakeItem<DefMaterialsGeneral>},
        {25, &MakeItem<DefMatReinforcement>},
        {26, &MakeItem<InConcreteDataSet>},
        {27, &MakeItem<DefReinBar>},
        {28, &MakeItem<DefMesh>},
        {29, &MakeItem<DefCarbonFiber>},
        {30, &MakeItem<DefMetalDecking>},
        {31, &MakeItemOfId<DefStrand>},
        {32, &MakeItemOfId<DefBondedStrand>},
        {33, &MakeItemOfId<DefBondedStrand>},
        {34, &MakeItem<DefUnbondedMonoStrand>},
        {35, &MakeItem<DefUnbondedMultiStrand>},
        {36, &MakeItemOfId<DefPretensionedStrand>},
        {37, &MakeItem<DefPrestressBar>},
        {38, &MakeItemOfId<DefStrand>},
        {39, &MakeItemOfId<DefBondedStrand>},
        {40, &MakeItemOfId<DefPretensionedStrand>},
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

void SetUpTypeAndSizeGrids(CGridDataItem& item, int typeGrid, int sizeGrid, int sizeTitlesId) {
    SetRecordGrid(item, typeGrid);
    item.SetColumnTitles(typeGrid, 0, 21599, 1);
    const int first = item.GetHeaderRowCount(typeGrid);
    const int cols = item.GetHeaderColCount(typeGrid);
    item.SetChoiceListById(typeGrid, first, cols + 1, 32989, true);
    item.SetChoiceListById(typeGrid, first, cols + 4, 21598, true);
    item.SetColumnTitles(sizeGrid, 0, sizeTitlesId, 1);
}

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

void RequireKnownVersion(const Archive& ar, int version) {
    if (version < 0) ar.Fail(ArchiveException::badIndex, "record read without a file version");
}

int32_t ReadTableCount(Archive& ar) {
    const int32_t n = ar.ReadInt32();
    if (static_cast<uint32_t>(n) > kMaxTableCount) ar.Fail(ArchiveException::badIndex, "too many tables");
    // dimension count, extent and element count of each table
    ar.RequireBytes(static_cast<uint64_t>(n), 12, ArchiveException::badIndex);
    return n;
}

}  // namespace defitem
