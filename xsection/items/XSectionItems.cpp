#include "xsection/items/XSectionItems.h"

#include <algorithm>
#include <memory>

#include "defaults/DefaultItemFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefDeflection.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DesignCodes.h"
#include "defaults/items/ReinforcementLookups.h"
#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/ExactCast.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace xsitems {

constexpr int kSectionTemplate = 230;
constexpr int kDesignCodeTemplate = 259;
constexpr int kMaterialsTemplate = 232;
constexpr uint32_t kChangedColour = 0x00FACE87;  // RGB(135, 206, 250): values the program changed

template <class T>
T* FirstItem(CGridDataItemList* list, int id) {
    CGridDataItemList::ItemVector* v = list ? list->GetItemVector(id) : nullptr;
    return v && !v->empty() ? dynamic_cast<T*>(v->front()) : nullptr;
}

template <class T>
CGridDataItem* CloneInto(const T& item, CGridDataItemList* owner) {
    auto* copy = new T(item);
    copy->SetItemList(owner);
    return copy;
}

// The file version of the document whose file is read (-1: a new one).
int VersionOf(const CGridDataItem& item) { return defitem::FileVersionOf(item); }

}  // namespace xsitems

// ---------------------------------------------------------------- general data

XSectionGeneral::XSectionGeneral(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = kXSectionGeneralId;
    designer = CStr(DocHost().GetDefaultDesigner().c_str());
    OnMaterialsChanged(0);
    SetHeaderCounts(id, 1, 2);
    SetRowTitles(id, 0, 33584, 1);
    SetDefaultsFileLists(FrameDefaults().GetDesignCodeFileTable(), FrameDefaults().GetMaterialsFileTable());
    Update();
}

void XSectionGeneral::SetDefaultsFileLists(const std::string& codeFiles, const std::string& materialsFiles) {
    // Grid rows after the one header row, on the value column after the two
    // header columns. The design-code table shows its country and standard
    // columns, the materials table its country and description.
    const int header = 1, column = 2;
    SetChoiceList(id, header + 4, column, codeFiles, false, 2, 1, 1, 0, 1, "15,100,0,0,100,150");
    SetChoiceList(id, header + 5, column, materialsFiles, false, 1, 1, 1, 0, 1, "15,0,100,0,100");
}

void XSectionGeneral::SelectConcreteType() {
    // A type the table does not hold (a damaged file) leaves the table's
    // own choice.
    auto* concrete = xsitems::FirstItem<InConcreteDataSet>(itemList, 26);
    if (concrete && concreteType >= 0 && concreteType < concrete->GetTypeCount()) concrete->SetCodeIndex(concreteType);
}

void XSectionGeneral::Update() {
    const int header = 1, column = 2;
    if (auto* concrete = xsitems::FirstItem<InConcreteDataSet>(itemList, 26)) {
        SetChoiceList(id, header + 6, column, concrete->GetShrinkageCreepChoiceList(), false, 1, 1, 0, 0, 1, "0,50,50");
        const std::string grades = concrete->GetConcreteChoiceList();
        for (int row = 7; row <= 8; ++row)
            SetChoiceList(id, header + row, column, grades, false, 1, 1, 0, 0, 1, "0,50,50");
    }
    MarkForUpdate(id);
}

void XSectionGeneral::ApplyDesignCodeToConcrete(int flag) {
    auto* code = xsitems::FirstItem<DefGeneral>(itemList, 17);
    auto* concrete = xsitems::FirstItem<InConcreteDataSet>(itemList, 26);
    if (!code || !concrete) return;
    const int codeId = defitem::kDesignCodeNameBase + code->GetDesignCode();
    auto* design = xsitems::FirstItem<XDesignData>(itemList, kXDesignDataId);
    concrete->ApplyCodeDefaults(codeId, flag);
    concrete->RecalculateCodeProperties(codeId, design ? design->longTermBasis : 0);
}

bool XSectionGeneral::OnCellValueChanged(int col, int row, int, int, int, DocView*) {
    if (col < 0 || row < 0) return false;
    auto* design = xsitems::FirstItem<XDesignData>(itemList, kXDesignDataId);
    switch (row) {
    case 4:
        ApplyDesignCodeToConcrete(1);
        if (design) design->ApplyDesignCodeDefaults();
        break;
    case 5:
        // Every item takes the new materials' defaults (highlighted), then
        // rebuilds its lists.
        if (itemList) itemList->NotifyAllItems(2, 1);
        break;
    case 6:
        SelectConcreteType();
        Update();
        break;
    case 7:
        if (design) {
            design->UpdateStrengthAtLoading();
            MarkForUpdate(kXDesignDataId);
        }
        break;
    default: break;
    }
    return true;
}

void XSectionGeneral::OnMaterialsChanged(int highlight) {
    // The concrete of spanning members and of composite elements that the
    // materials' general item (24) names.
    CGridDataItem* materials = xsitems::FirstItem<CGridDataItem>(itemList, 24);
    if (!materials) return;
    CellValueRef v;
    auto indexAt = [&](int row, int& out) {
        if (materials->GetCellValuePointer(v, 0, row, 24, 0, nullptr)) {
            if (const short* s = v.AsShort()) out = *s;
            else if (const int* i = v.AsInt()) out = *i;
        }
    };
    indexAt(5, concreteStrength);
    indexAt(7, compositeConcrete);
    if (highlight && itemList) {
        itemList->HighlightRecord(id, 7, xsitems::kChangedColour, 0, 0, 0, false);
        itemList->HighlightRecord(id, 8, xsitems::kChangedColour, 0, 0, 0, false);
    }
}

CGridDataItem* XSectionGeneral::Clone(CGridDataItemList* owner) const { return xsitems::CloneInto(*this, owner); }

bool XSectionGeneral::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    if (gridId != id || col != 0 || row < 0) return false;
    switch (row) {
    case 0: value = CellValueRef(&designer); return true;
    case 1: value = CellValueRef(&projectName); return true;
    case 2: value = CellValueRef(&projectNumber); return true;
    case 3: value = CellValueRef(&description); return true;
    case 4: value = CellValueRef(&designCodeFile); return true;
    case 5: value = CellValueRef(&materialsFile); return true;
    case 6: value = CellValueRef(&concreteType); return true;
    case 7: value = CellValueRef(&concreteStrength); return true;
    case 8: value = CellValueRef(&compositeConcrete); return true;
    default: return false;
    }
}

void XSectionGeneral::Serialize(Archive& ar) {
    // 6.4.5.0: the last version without the concrete type.
    constexpr int kLastVersionWithoutConcreteType = 60405000;
    if (ar.IsStoring()) {
        designCodeFile = 0;
        materialsFile = 0;
        ar << int32_t(designCodeFile) << int32_t(materialsFile) << int32_t(concreteStrength)
           << int32_t(compositeConcrete);
        ar << designer << projectName << projectNumber << description;
        ar << int32_t(concreteType);
        return;
    }
    designCodeFile = ar.ReadInt32();
    materialsFile = ar.ReadInt32();
    concreteStrength = ar.ReadInt32();
    compositeConcrete = ar.ReadInt32();
    ar >> designer >> projectName >> projectNumber >> description;
    if (!defitem::FileAtMost(xsitems::VersionOf(*this), kLastVersionWithoutConcreteType))
        concreteType = ar.ReadInt32();
    SelectConcreteType();
    Update();
}

// ---------------------------------------------------------------- design data

XDesignData::XDesignData(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = kXDesignDataId;
    SetHeaderCounts(id, 1, 2);
    // The titles stand in a block of their own (the ids after 33690 name
    // commands of the print views).
    SetRowTitles(id, 0, 70700, 1);
    // The drop-down rows (grid rows after the one header row, on the value
    // column after the two header columns). The crack-width row keeps its
    // 32-bit value as held, so it takes no list of indices here.
    SetChoiceListById(id, 14, 2, 33713, false);
    SetChoiceListById(id, 15, 2, 33421, false);
    SetChoiceListById(id, 21, 2, 21573, false);
    SetChoiceListById(id, 22, 2, 21355, false);
    ApplyDesignCodeDefaults();
}

void XDesignData::ApplyDesignCodeDefaults() {
    if (auto* general = xsitems::FirstItem<DefGeneral>(itemList, 17)) {
        designPeriod = general->designPeriod;
        relativeHumidity = general->relativeHumidity;
        averageTemperature = general->averageTemperature;
    }
    if (auto* deflection = xsitems::FirstItem<DefDeflection>(itemList, 22)) {
        // Long-term values are taken from an age of loading of 28 days at
        // the earliest.
        loadingAge = deflection->loadingAge < 28.0f ? 28.0f : deflection->loadingAge;
        strengthAtLoading = deflection->loadingConcreteStrength;
        if (strengthAtLoading == 0.0f) UpdateStrengthAtLoading();
    }
    if (auto* design = xsitems::FirstItem<DefDesign>(itemList, 21)) {
        phiTension = design->phiFlexureTension;
        phiCompression = design->phiFlexureCompression < 0.0f ? 0.6f : design->phiFlexureCompression;
        phiShear = design->phiShear;
        gammaConcreteFlexure = design->materialFactorConcreteFlexure;
        gammaConcreteShear = design->materialFactorConcreteShear;
        gammaReinforcement = design->materialFactorReinforcement;
        maxNeutralAxisRatio = design->maxNeutralAxisDepth;
    }
}

void XDesignData::UpdateStrengthAtLoading() {
    // A column's general data (184) stands where a section's (183) would.
    auto* general = xsitems::FirstItem<XSectionGeneral>(itemList, kXSectionGeneralId);
    if (!general) general = xsitems::FirstItem<XSectionGeneral>(itemList, 184);
    auto* concrete = xsitems::FirstItem<InConcreteDataSet>(itemList, 26);
    if (!general || !concrete) return;
    const float f28 = concrete->GetCompressiveStrength(false, static_cast<short>(general->concreteStrength));
    strengthAtLoading = ConcreteStrengthAtAge(f28, loadingAge, gainConstantA, gainConstantB, strengthGainRate);
}

bool XDesignData::OnCellValueChanged(int col, int row, int, int, int, DocView*) {
    if (col != 0 || row < 0) return false;
    if (row == 8) UpdateStrengthAtLoading();
    return true;
}

CGridDataItem* XDesignData::Clone(CGridDataItemList* owner) const { return xsitems::CloneInto(*this, owner); }

bool XDesignData::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    if (gridId != id || col != 0 || row < 0) return false;
    switch (row) {
    case 0: value = CellValueRef(&phiTension); return true;
    case 1: value = CellValueRef(&phiCompression); return true;
    case 2: value = CellValueRef(&phiShear); return true;
    case 3: value = CellValueRef(&gammaConcreteFlexure); return true;
    case 4: value = CellValueRef(&gammaConcreteShear); return true;
    case 5: value = CellValueRef(&gammaReinforcement); return true;
    case 6: value = CellValueRef(&maxNeutralAxisRatio); return true;
    case 7: value = CellValueRef(&shearEnhancement); return true;
    case 8: value = CellValueRef(&loadingAge); return true;
    case 9: value = CellValueRef(&strengthAtLoading); return true;
    case 10: value = CellValueRef(&designPeriod); return true;
    case 11: value = CellValueRef(&relativeHumidity); return true;
    case 12: value = CellValueRef(&averageTemperature); return true;
    case 13: value = CellValueRef(&longTermBasis); return true;
    case 14: value = CellValueRef(&strengthGainRate); return true;
    case 15: value = CellValueRef(&gainConstantA); return true;
    case 16: value = CellValueRef(&gainConstantB); return true;
    case 17: value = CellValueRef(&maxStressChange); return true;
    case 18: value = CellValueRef(&crackWidth); return true;
    case 19: value = CellValueRef(&minReinforcementStrength); return true;
    case 20: value = CellValueRef(&unbondedMinBasis); return true;
    case 21: value = CellValueRef(&tensionStiffening); return true;
    case 22: value = CellValueRef(&transferStrength); return true;
    default: return false;
    }
}

bool XDesignData::IsFieldEnabled(int field, int, int, DocView*) {
    if (field < 0) return false;
    // The gain constants belong to the ACI 209 gain rate (choice 3).
    if ((field == 15 || field == 16) && strengthGainRate != 3) return false;
    // A column is designed for its axial load and moments only: the rows from
    // the stress change in the reinforcement to the transfer strength belong
    // to a section's service and transfer checks. A column's general data
    // (184) marks its document.
    if (field >= 17 && field <= 22 && xsitems::FirstItem<XSectionGeneral>(itemList, 184)) return false;
    return true;
}

bool XDesignData::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    if (col != 0 || row < 0 || row > 22) return false;
    CellValueRef v;
    if (!GetCellValuePointer(v, col, row, gridId, sub, view)) return false;
    const float* f = v.AsFloat();
    if (!f) return true;
    switch (row) {
    case 0:
    case 1:
    case 2: return *f <= 1.0f;  // a capacity reduction factor is at most 1
    case 3:
    case 4:
    case 5: return *f >= 1.0f;  // a material factor is at least 1
    case 6: return *f < 0.9f;
    case 17: return *f >= 0.0f && *f <= 400.0f;
    case 19: return *f == 0.0f || *f >= 1.33f;
    default: return true;
    }
}

void XDesignData::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << phiTension << phiShear << gammaConcreteFlexure << gammaConcreteShear << gammaReinforcement;
        ar << shearEnhancement;
        ar << designPeriod << relativeHumidity << averageTemperature;
        ar << int16_t(longTermBasis) << int16_t(strengthGainRate);
        ar << gainConstantA << gainConstantB << maxNeutralAxisRatio << maxStressChange << crackWidth
           << minReinforcementStrength;
        ar << int16_t(unbondedMinBasis) << int16_t(tensionStiffening);
        ar << transferStrength << phiCompression << loadingAge << strengthAtLoading;
        return;
    }
    ar >> phiTension >> phiShear >> gammaConcreteFlexure >> gammaConcreteShear >> gammaReinforcement;
    ar >> shearEnhancement;
    ar >> designPeriod >> relativeHumidity >> averageTemperature;
    longTermBasis = ar.ReadInt16();
    strengthGainRate = ar.ReadInt16();
    ar >> gainConstantA >> gainConstantB >> maxNeutralAxisRatio >> maxStressChange >> crackWidth >>
        minReinforcementStrength;
    unbondedMinBasis = ar.ReadInt16();
    tensionStiffening = ar.ReadInt16();
    const int version = xsitems::VersionOf(*this);
    if (!defitem::FileAtMost(version, 6110)) ar >> transferStrength;
    if (!defitem::FileAtMost(version, 6216)) ar >> phiCompression;
    if (!defitem::FileAtMost(version, 6222)) ar >> loadingAge >> strengthAtLoading;
}

// ---------------------------------------------------------------- design reinforcement

XDesignRein::XDesignRein(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = kXDesignReinId;
    OnMaterialsChanged(0);
    SetHeaderCounts(id, 2, 1);
    SetRowTitles(id, 0, 33778, 2);
    SetColumnTitles(id, 0, 33780, 1);
    Update();
}

void XDesignRein::OnMaterialsChanged(int highlight) {
    // The type of the materials' "Flexural Bar" row (item 25), and of its
    // sizes the one whose bar area is nearest 600 mm².
    short type = 0, size = 0;
    if (auto* choices = xsitems::FirstItem<DefMatReinforcement>(itemList, 25))
        type = std::max<short>(0, choices->UsageType(1));
    if (CGridDataItem* bars = xsitems::FirstItem<CGridDataItem>(itemList, 27)) {
        short row = 0;
        float found = 0.0f;
        if (defitem::FindNearestReinforcementSize(type, 0, bars, 600.0f, &row, &found) > 0) size = row;
    }
    for (DesignReinforcement::Layer& layer : rein.layers) {
        layer.type = type;
        layer.size = size;
        layer.cover = 20.0f;
        layer.area = 0.0f;
    }
    if (highlight && itemList) itemList->HighlightCells(id, 0, 0, 1, 1, xsitems::kChangedColour);
}

CGridDataItem* XDesignRein::Clone(CGridDataItemList* owner) const { return xsitems::CloneInto(*this, owner); }

bool XDesignRein::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    if (gridId != id || col < 0 || col > 3 || row < 0 || row > 1) return false;
    DesignReinforcement::Layer& layer = rein.layers[static_cast<size_t>(row)];
    switch (col) {
    case 0: value = CellValueRef(&layer.type); return true;
    case 1: value = CellValueRef(&layer.size); return true;
    case 2: value = CellValueRef(&layer.cover); return true;
    default: value = CellValueRef(&layer.area); return true;
    }
}

bool XDesignRein::IsCellValueValid(int col, int row, int, int, DocView*) {
    return col >= 0 && col <= 3 && row >= 0 && row <= 1;
}

bool XDesignRein::OnCellValueChanged(int col, int row, int, int, int, DocView*) {
    if (col < 0 || row < 0 || row > 1) return false;
    if (col == 0) SetSizeChoiceList(row);
    return true;
}

void XDesignRein::Update() {
    // Type index: the bar types of item 27 from 0, then the mesh types of
    // item 28 numbered after them.
    std::string types, meshes;
    defitem::GetBarAndMeshTypeChoiceList(itemList, types, meshes, true);
    const int header = 2, column = 1;
    for (int record = 0; record < 2; ++record)
        SetChoiceList(id, header + record, column, types, false, 3, 1, 0, 0, 1, "0,100,100,0,100,100");
    for (int record = 0; record < 2; ++record) SetSizeChoiceList(record);
    MarkForUpdate(id);
}

void XDesignRein::SetSizeChoiceList(int record) {
    if (record < 0 || record > 1) return;
    auto* bars = xsitems::FirstItem<DefReinBar>(itemList, 27);
    const int type = rein.layers[static_cast<size_t>(record)].type;
    // A type past the tables (a damaged file) offers no sizes.
    const std::string sizes = bars && type >= 0 ? bars->GetBarOrMeshSizeChoiceList(static_cast<short>(type)) : std::string();
    SetChoiceList(id, 2 + record, 2, sizes, false, 1, 1, 0, 0, 1, "0,100,100,100");
}

void XDesignRein::Serialize(Archive& ar) {
    for (DesignReinforcement::Layer& layer : rein.layers) {
        if (ar.IsStoring()) {
            ar << int32_t(layer.type) << int32_t(layer.size) << layer.cover << layer.area;
        } else {
            layer.type = ar.ReadInt32();
            layer.size = ar.ReadInt32();
            ar >> layer.cover >> layer.area;
        }
    }
    if (ar.IsLoading()) Update();
}

// ---------------------------------------------------------------- design actions

XDesignAction::XDesignAction(CGridDataItemList* owner) : CGridDataItem(owner) {
    id = kXDesignActionId;
    SetHeaderCounts(id, 2, 1);
    SetRowTitles(id, 0, 33784, 2);
    SetColumnTitles(id, 0, 33789, 1);
}

CGridDataItem* XDesignAction::Clone(CGridDataItemList* owner) const { return xsitems::CloneInto(*this, owner); }

bool XDesignAction::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) {
    if (gridId != id || col < 0 || col > 3 || row < 0 || row > 4) return false;
    value = CellValueRef(&actions[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    return true;
}

int XDesignAction::GetCellState(int col, int row, int, int, DocView*) {
    return (row == 3 || row == 4) && col >= 1 && col <= 3 ? 2 : 0;
}

std::string XDesignAction::GetDisabledReason(int col, int row, int gridId, int sub) {
    // The transfer stress check reads the moment of the two transfer rows
    // and nothing else of them.
    constexpr int kTransferTakesAMomentOnly = 79324;
    const int state = GetCellState(col, row, gridId, sub, nullptr);
    if (state != 1 && state != 2) return std::string();
    return LoadStr(kTransferTakesAMomentOnly);
}

bool XDesignAction::IsCellValueValid(int col, int row, int, int, DocView*) {
    return col >= 0 && col <= 3 && row >= 0 && row <= 4;
}

void XDesignAction::Serialize(Archive& ar) {
    for (auto& record : actions)
        for (float& value : record) {
            if (ar.IsStoring())
                ar << value;
            else
                ar >> value;
        }
}

// ---------------------------------------------------------------- container

XSectionDataSets::XSectionDataSets(CDruxDoc* document, bool create) : CGridDataItemList(document) {
    templateId = xsitems::kSectionTemplate;
    if (create) CreateItems();
}

XSectionDataSets::XSectionDataSets() : CGridDataItemList() { templateId = xsitems::kSectionTemplate; }

CGridDataItemList* XSectionDataSets::Clone() {
    auto copy = std::make_unique<XSectionDataSets>();
    *copy = *this;
    return copy.release();
}

void XSectionDataSets::CreateItems() {
    ImportDesignCode(DocHost().GetCurrentDoc(xsitems::kDesignCodeTemplate));
    status = ImportMaterials(DocHost().GetCurrentDoc(xsitems::kMaterialsTemplate)) ? 1 : 0;
    // The design data reads the design-code items and the general data as
    // it is made: the order is binding.
    for (CGridDataItem* item : {static_cast<CGridDataItem*>(new XSectionGeneral(this)),
                                static_cast<CGridDataItem*>(new XDesignData(this)),
                                static_cast<CGridDataItem*>(new XDesignRein(this)),
                                static_cast<CGridDataItem*>(new XDesignAction(this))}) {
        std::unique_ptr<CGridDataItem> owned(item);
        AddItem(owned.get());
        owned.release();
    }
}

void XSectionDataSets::Serialize(Archive& ar) {
    if (ar.IsLoading()) {
        for (const std::vector<int>* ids : {&defitem::DesignCodeItemIds(), &defitem::MaterialItemIds()})
            for (int id : *ids) {
                DeleteItems(id);
                items.erase(id);
            }
    }
    SerializeItems(ar);
    SerializeHighlights(ar);
}

bool XSectionDataSets::MayHoldItemId(int id) {
    return id >= defitem::DesignCodeItemIds().front() && id <= defitem::MaterialItemIds().back();
}

CGridDataItem* XSectionDataSets::MakeItem(int id) {
    if (!MayHoldItemId(id)) return nullptr;
    defitem::ItemMaker make = defitem::GetMaker(id);
    return make ? make(this, id) : nullptr;
}

bool XSectionDataSets::IsItemCountValid(int id, int count) { return MayHoldItemId(id) || count == 1; }

XSectionGeneral* XSectionDataSets::GetGeneral() { return xsitems::FirstItem<XSectionGeneral>(this, kXSectionGeneralId); }
XDesignData* XSectionDataSets::GetDesignData() { return xsitems::FirstItem<XDesignData>(this, kXDesignDataId); }
XDesignRein* XSectionDataSets::GetDesignRein() { return xsitems::FirstItem<XDesignRein>(this, kXDesignReinId); }
XDesignAction* XSectionDataSets::GetDesignAction() { return xsitems::FirstItem<XDesignAction>(this, kXDesignActionId); }
