#include "input/reinforcement/InReinfDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "platform/Archive.h"

InReinfDataSet::InReinfDataSet() : shortSettings(0, 2, 8) { id = 12; }

InReinfDataSet::InReinfDataSet(const NewFrameSettings&, FrameDataSets* owner) : InReinfDataSet() {
    itemList = owner;
}

CGridDataItem* InReinfDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InReinfDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InReinfDataSet::ApplyNewFrameSettings(const NewFrameSettings& settings) {
    if (settings.metalDecking) metalDecking = 1;
    Update();
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
}

namespace {

// Where a material keeps the area of a size: item, grid and field.
struct ReinfAreaCell {
    int itemId, gridId, field;
};

bool ReinfAreaCellOfKind(int kind, ReinfAreaCell& cell) {
    static const ReinfAreaCell kCells[4] = {{27, 141, 2}, {28, 127, 2}, {29, 128, 3}, {30, 607, 6}};
    if (kind < 0 || kind > 3) return false;
    cell = kCells[kind];
    return true;
}

}  // namespace

void InReinfDataSet::UpdateReinforcementArea(int kind, int type, int size) {
    ReinfAreaCell cell{};
    CGridDataItem* material = nullptr;
    if (ReinfAreaCellOfKind(kind, cell) && itemList) material = itemList->GetItem(cell.itemId, 0);
    CellValueRef ref;
    if (material && material->GetCellValuePointer(ref, cell.field, size, cell.gridId, type, nullptr) && ref.AsFloat()) {
        const float area = *ref.AsFloat();
        for (ReinforcementEntry& e : entries) {
            const int d = e.definition;
            if (d < 0 || d >= kDefinitionCount || definitionKind[d] != kind || definitionType[d] != type) continue;
            if (e.size == size) e.area = area;
        }
    }
    Update();
    MarkForUpdate(12);
    MarkForUpdate(13);
    MarkForUpdate(14);
}

void InReinfDataSet::ClearGeneratedElements() {
    auto* sets = GetDataSets();
    if (InElementsDataSet* elements = sets ? sets->GetElementsDataSet() : nullptr) elements->SetElementCount(2, 0);
}

void InReinfDataSet::CollectMaterialUsage(std::vector<MaterialUsage>& usage) {
    MaterialUsage bars;
    bars.itemId = 27;  // the reinforcing bars of the materials
    bars.gridId = 27;
    usage.push_back(bars);
}

void InReinfDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << metalDecking;
        shortSettings.Load(ar);
        return;
    }
    short decking = 0;
    ar >> decking;
    MultiDimArray<short> settings(0, 0, 0);
    settings.Load(ar);
    if (settings.GetExtent(0) != 2 || settings.GetExtent(1) != 8) ar.Fail(ArchiveException::badIndex);
    metalDecking = decking;
    shortSettings = settings;
}
