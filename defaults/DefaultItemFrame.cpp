#include "defaults/DefaultItemFrame.h"

#include <array>
#include <cstddef>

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

// The ids that have makers run without a gap; the maker of id n is at
// n - kFirstMakerId.
constexpr int kFirstMakerId = 17;
constexpr int kLastMakerId = 40;
using MakerTable = std::array<ItemMaker, kLastMakerId - kFirstMakerId + 1>;

MakerTable& Makers() {
    static MakerTable makers = {
        &MakeItem<DefGeneral>,               // 17
        &MakeItem<DefPrestress>,             // 18
        &MakeItem<DefReinLimit>,             // 19
        &MakeItem<DefReinArrangement>,       // 20
        &MakeItem<DefDesign>,                // 21
        &MakeItem<DefDeflection>,            // 22
        &MakeItem<DefLoadCombo>,             // 23
        &MakeItem<DefMaterialsGeneral>,      // 24
        &MakeItem<DefMatReinforcement>,      // 25
        &MakeItem<InConcreteDataSet>,        // 26
        &MakeItem<DefReinBar>,               // 27
        &MakeItem<DefMesh>,                  // 28
        &MakeItem<DefCarbonFiber>,           // 29
        &MakeItem<DefMetalDecking>,          // 30
        &MakeItemOfId<DefStrand>,            // 31
        &MakeItemOfId<DefBondedStrand>,      // 32
        &MakeItemOfId<DefBondedStrand>,      // 33
        &MakeItem<DefUnbondedMonoStrand>,    // 34
        &MakeItem<DefUnbondedMultiStrand>,   // 35
        &MakeItemOfId<DefPretensionedStrand>,  // 36
        &MakeItem<DefPrestressBar>,          // 37
        &MakeItemOfId<DefStrand>,            // 38
        &MakeItemOfId<DefBondedStrand>,      // 39
        &MakeItemOfId<DefPretensionedStrand>,  // 40
    };
    return makers;
}

bool HasMakerSlot(int id) { return id >= kFirstMakerId && id <= kLastMakerId; }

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
    if (HasMakerSlot(id)) Makers()[static_cast<size_t>(id - kFirstMakerId)] = maker;
}

ItemMaker GetMaker(int id) { return HasMakerSlot(id) ? Makers()[static_cast<size_t>(id - kFirstMakerId)] : nullptr; }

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
