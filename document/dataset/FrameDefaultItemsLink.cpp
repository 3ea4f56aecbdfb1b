/*
 * Passes edits of a list of default items on to the prestress, reinforcement and general data sets
 * of the frame that holds the list, and asks those sets whether an item is still in use. The
 * overrides find their target anew from the list argument through one of three private lookups, so
 * the link object has no state and a single one can serve many lists. Where a lookup gives null, a
 * query answers false and a notification does nothing. The object takes effect once
 * InstallFrameDefaultItemsLink has registered it with defitem.
 */
#include "document/dataset/FrameDefaultItemsLink.h"

#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/FrameDataLink.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/GeneralConcreteGrades.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"

namespace {

// Acts for the lists that are a frame's data-set container; every other
// list belongs to a defaults document and has no frame data to follow.
class FrameDefaultItemsLink : public defitem::FrameDataLink {
public:
    // False has two meanings here: the prestress data does not use these rows, or the list has no
    // prestress data at all. The other in-use queries below answer in the same way.
    bool IsMaterialRowUsed(CGridDataItemList& list, int first, int count, int kind) override {
        InPrestressDataSet* p = Prestress(list);
        return p && p->IsMaterialRowUsed(first, count, kind);
    }
    void OnMaterialRowInserted(CGridDataItemList& list, int row, int kind) override {
        if (InPrestressDataSet* p = Prestress(list)) p->OnMaterialRowInserted(row, kind);
    }
    // The kind comes before the range here but after the row in OnMaterialRowInserted. All of them
    // are plain ints, so the compiler will not notice swapped arguments.
    void OnMaterialRowsDeleted(CGridDataItemList& list, int kind, int first, int count) override {
        if (InPrestressDataSet* p = Prestress(list)) p->OnMaterialRowsDeleted(kind, first, count);
    }
    // A change of strand properties reaches the prestress data as a change of its steel table, and
    // the pretensioned properties below as a change of its anchorage table.
    void OnStrandPropertiesChanged(CGridDataItemList& list) override {
        if (InPrestressDataSet* p = Prestress(list)) p->OnSteelTableChanged();
    }
    void OnPretensionedPropertiesChanged(CGridDataItemList& list) override {
        if (InPrestressDataSet* p = Prestress(list)) p->OnAnchorageTableChanged();
    }
    void UpdateReinforcement(CGridDataItemList& list) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->Update();
    }
    void UpdateReinforcementArea(CGridDataItemList& list, int kind, int type, int size) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnMaterialAreaChanged(kind, type, size);
    }
    bool IsReinforcementTypeUsed(CGridDataItemList& list, int kind, int first, int count) override {
        InReinfDataSet* r = Reinforcement(list);
        return r && r->IsMaterialTypeInUse(kind, first, count);
    }
    // The range counts sizes within one type, so the type goes along as the last argument. The
    // calls for inserted and deleted sizes follow the same order.
    bool IsReinforcementSizeUsed(CGridDataItemList& list, int kind, int first, int count, int type) override {
        InReinfDataSet* r = Reinforcement(list);
        return r && r->IsMaterialSizeInUse(kind, first, count, type);
    }
    void OnReinforcementTypeInserted(CGridDataItemList& list, int kind, int position) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnMaterialTypeInserted(kind, position);
    }
    void OnReinforcementSizeInserted(CGridDataItemList& list, int kind, int position, int type) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnMaterialSizeInserted(kind, position, type);
    }
    void OnReinforcementTypesDeleted(CGridDataItemList& list, int kind, int first, int count) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnMaterialTypesDeleted(kind, first, count);
    }
    void OnReinforcementSizesDeleted(CGridDataItemList& list, int kind, int first, int count, int type) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnMaterialSizesDeleted(kind, first, count, type);
    }

    // Lets a caller tell "not in use" from "no reinforcement data", which the queries alone both
    // report as false.
    bool HasReinforcement(CGridDataItemList& list) override { return Reinforcement(list) != nullptr; }
    bool IsDeckSheetUsed(CGridDataItemList& list, int first, int count) override {
        InReinfDataSet* r = Reinforcement(list);
        return r && r->IsDeckSheetInUse(first, count);
    }
    // A properties row of the default items is a thickness in the reinforcement data. Its number
    // counts within one sheet, hence the extra argument.
    bool IsDeckPropertiesRowUsed(CGridDataItemList& list, int first, int count, int sheet) override {
        InReinfDataSet* r = Reinforcement(list);
        return r && r->IsDeckThicknessInUse(first, count, sheet);
    }
    void OnDeckSheetInserted(CGridDataItemList& list, int position) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnDeckSheetInserted(position);
    }
    void OnDeckSheetsRemoved(CGridDataItemList& list, int first, int count) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnDeckSheetsDeleted(first, count);
    }
    void OnDeckPropertiesRowInserted(CGridDataItemList& list, int position, int sheet) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnDeckThicknessInserted(position, sheet);
    }
    void OnDeckPropertiesRowsRemoved(CGridDataItemList& list, int first, int count, int sheet) override {
        if (InReinfDataSet* r = Reinforcement(list)) r->OnDeckThicknessesDeleted(first, count, sheet);
    }
    void RefreshMetalDeckProperties(CGridDataItemList& list) override {
        // Both steps sit under one lookup: the deck values are refreshed first, and the data set
        // is marked for update after that.
        if (InReinfDataSet* r = Reinforcement(list)) {
            r->RefreshDeckValues();
            r->MarkForUpdate(611);
        }
    }
    void RemoveAllMetalDeckRows(CGridDataItemList& list) override {
        // The range starts at 0 and its size is the layer count of the current strip. currentStrip
        // is one less than the strip number GetLayerCount takes, so a currentStrip of 0 asks for
        // strip 1.
        if (InReinfDataSet* r = Reinforcement(list))
            r->DeleteSelectedMetalDecking(0, r->GetLayerCount(r->currentStrip + 1, 5));
    }
    // This call can raise the geometry flag but not clear it, as the value passed is fixed at 1.
    void SetGeometryChanged(CGridDataItemList& list) override {
        if (InGeneralDataSet* g = General(list)) g->SetGeometryChanged(1);
    }

    // The tendon system is unpacked into strandKind, bonded, multi and sizeIndex, in that order,
    // here and in the anchorage and duct calls below. Together they choose the table that the row
    // numbers refer to, so a new field in the key would have to be added to all of these calls.
    bool IsAnchorageUsed(CGridDataItemList& list, int first, int count, const TendonSystem& s) override {
        InPrestressDataSet* p = Prestress(list);
        return p && p->IsAnchorageUsed(first, count, s.strandKind, s.bonded, s.multi, s.sizeIndex);
    }
    void OnAnchorageInserted(CGridDataItemList& list, int position, const TendonSystem& s) override {
        if (InPrestressDataSet* p = Prestress(list))
            p->OnAnchorageInserted(position, s.strandKind, s.bonded, s.multi, s.sizeIndex);
    }
    void OnAnchoragesDeleted(CGridDataItemList& list, int first, int count, const TendonSystem& s) override {
        if (InPrestressDataSet* p = Prestress(list))
            p->OnAnchoragesDeleted(first, count, s.strandKind, s.bonded, s.multi, s.sizeIndex);
    }
    // Duct rows are numbered within one anchorage of one tendon system, so the anchorage follows
    // the four system values.
    bool IsDuctRowUsed(CGridDataItemList& list, int first, int count, const TendonSystem& s, int anchorage) override {
        InPrestressDataSet* p = Prestress(list);
        return p &&
               p->IsDuctRowUsed(first, count, s.strandKind, s.bonded, s.multi, s.sizeIndex, anchorage);
    }
    void OnDuctRowInserted(CGridDataItemList& list, int row, const TendonSystem& s, int anchorage) override {
        if (InPrestressDataSet* p = Prestress(list))
            p->OnDuctRowInserted(row, s.strandKind, s.bonded, s.multi, s.sizeIndex, anchorage);
    }
    void OnDuctRowsDeleted(CGridDataItemList& list, int first, int count, const TendonSystem& s,
                           int anchorage) override {
        if (InPrestressDataSet* p = Prestress(list))
            p->OnDuctRowsDeleted(first, count, s.strandKind, s.bonded, s.multi, s.sizeIndex, anchorage);
    }

    bool HasGeneralData(CGridDataItemList& list) override { return General(list) != nullptr; }
    // The grade operations are free functions that take the data set by reference. The null test
    // must therefore come before the dereference, and && and the if statements see to that.
    bool IsConcreteGradeInUse(CGridDataItemList& list, int first, int count) override {
        InGeneralDataSet* g = General(list);
        return g && generalgrades::IsConcreteGradeInUse(*g, first, count);
    }
    void OnConcreteGradeInserted(CGridDataItemList& list, int position) override {
        if (InGeneralDataSet* g = General(list)) generalgrades::OnConcreteGradeInserted(*g, position);
    }
    void OnConcreteGradesDeleted(CGridDataItemList& list, int first, int count) override {
        if (InGeneralDataSet* g = General(list)) generalgrades::OnConcreteGradesDeleted(*g, first, count);
    }
    void OnConcreteGradeChanged(CGridDataItemList& list, int grade) override {
        if (InGeneralDataSet* g = General(list)) generalgrades::OnConcreteGradeChanged(*g, grade);
    }
    void OnConcreteDensityChanged(CGridDataItemList& list, int grade) override {
        if (InGeneralDataSet* g = General(list)) generalgrades::OnConcreteDensityChanged(*g, grade);
    }
    void UpdateGeneralData(CGridDataItemList& list) override {
        if (InGeneralDataSet* g = General(list)) g->Update();
    }

private:
    // The cast tells a frame's container from any other list. Nothing is kept between calls, so a
    // data set that the container has since replaced is picked up by the next call.
    static InPrestressDataSet* Prestress(CGridDataItemList& list) {
        auto* sets = dynamic_cast<FrameDataSets*>(&list);
        return sets ? sets->GetPrestressDataSet() : nullptr;
    }
    static InGeneralDataSet* General(CGridDataItemList& list) {
        auto* sets = dynamic_cast<FrameDataSets*>(&list);
        return sets ? sets->GetGeneralDataSet() : nullptr;
    }
    static InReinfDataSet* Reinforcement(CGridDataItemList& list) {
        auto* sets = dynamic_cast<FrameDataSets*>(&list);
        return sets ? sets->GetReinfDataSet() : nullptr;
    }
};

}  // namespace

void InstallFrameDefaultItemsLink() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // registered pointer does not dangle. Later calls register the same address again, which makes
    // repeated installation harmless.
    static FrameDefaultItemsLink link;
    defitem::SetFrameDataLink(&link);
}
