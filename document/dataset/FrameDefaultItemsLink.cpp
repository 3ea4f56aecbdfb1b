#include "document/dataset/FrameDefaultItemsLink.h"

#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/FrameDataLink.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"

namespace {

// Acts for the lists that are a frame's data-set container; every other
// list belongs to a defaults document and has no frame data to follow.
class FrameDefaultItemsLink : public defitem::FrameDataLink {
public:
    bool IsMaterialRowUsed(CGridDataItemList& list, int first, int count, int kind) override {
        InPrestressDataSet* p = Prestress(list);
        return p && p->IsMaterialRowUsed(first, count, kind);
    }
    void OnMaterialRowInserted(CGridDataItemList& list, int row, int kind) override {
        if (InPrestressDataSet* p = Prestress(list)) p->OnMaterialRowInserted(row, kind);
    }
    void OnMaterialRowsDeleted(CGridDataItemList& list, int kind, int first, int count) override {
        if (InPrestressDataSet* p = Prestress(list)) p->OnMaterialRowsDeleted(kind, first, count);
    }
    void OnStrandPropertiesChanged(CGridDataItemList& list) override {
        if (InPrestressDataSet* p = Prestress(list)) p->OnStrandPropertiesChanged();
    }
    void OnPretensionedPropertiesChanged(CGridDataItemList& list) override {
        if (InPrestressDataSet* p = Prestress(list)) p->OnPretensionedPropertiesChanged();
    }
    void UpdateReinforcement(CGridDataItemList& list) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->Update();
    }
    void UpdateReinforcementArea(CGridDataItemList& list, int kind, int type, int size) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->UpdateReinforcementArea(kind, type, size);
    }
    // The frame's own earthquake record predates the code's earthquake
    // defaults as much as the design item does.
    void OnOldDesignItemRead(CGridDataItemList& list, DefDesign& design) override {
        auto* sets = dynamic_cast<FrameDataSets*>(&list);
        InDesignDataSet* data = sets ? sets->GetDesignDataSet() : nullptr;
        InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
        if (!data || !general || (general->earthquakeDesign != 1 && general->earthquakeDesign != 2)) return;
        auto* code = dynamic_cast<DefGeneral*>(sets->GetItem(17, 0));
        design.SetEarthquakeDefaults(general->earthquakeDesign, general->memberType,
                                     code ? code->GetDesignCode() : -1, data->earthquakeParams);
    }

private:
    static InPrestressDataSet* Prestress(CGridDataItemList& list) {
        auto* sets = dynamic_cast<FrameDataSets*>(&list);
        return sets ? sets->GetPrestressDataSet() : nullptr;
    }
    static InReinfDataSet* Reinforcement(CGridDataItemList& list) {
        auto* sets = dynamic_cast<FrameDataSets*>(&list);
        return sets ? sets->GetReinfDataSet() : nullptr;
    }
};

}  // namespace

void InstallFrameDefaultItemsLink() {
    static FrameDefaultItemsLink link;
    defitem::SetFrameDataLink(&link);
}
