#include "input/loads/InLoadsDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

namespace {

constexpr int kMaxLoadCases = 200;
constexpr int kLoadCaseGroup = 124;

}  // namespace

InLoadsDataSet::InLoadsDataSet() : loadCaseKind(0, 2), loadCaseTitle(CStr(), 2) {
    id = 9;
    loadCaseTitle.At(1) = "Self Weight";
}

InLoadsDataSet::InLoadsDataSet(const NewFrameSettings& settings, FrameDataSets* owner) : InLoadsDataSet() {
    itemList = owner;
}

CGridDataItem* InLoadsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InLoadsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

int InLoadsDataSet::GetRecordCount(int gridId, int sub, DocView* view) {
    return gridId == 9 ? numOfLoadCases : 0;
}

void InLoadsDataSet::Recalculate(int flag) {
    if (flag == 1) {
        UpdateSelfWeightLoadCase();
        RecalculateAllLoadCases();
    }
    MarkForUpdate(kLoadCaseGroup);
}

int InLoadsDataSet::UpdateSelfWeightLoadCase() {
    MarkForUpdate(kLoadCaseGroup);
    return 1;
}

void InLoadsDataSet::ApplyNewFrameSettings(const NewFrameSettings& settings) {
    // One load case per load value given: initial dead, extra dead, live.
    const float values[3] = {settings.initialDeadLoad, settings.extraDeadLoad, settings.liveLoad};
    const char* titles[3] = {"Initial Dead Load", "Extra Dead Load", "Live Load"};
    for (int k = 0; k < 3; ++k) {
        if (values[k] == 0.0f || numOfLoadCases >= kMaxLoadCases) continue;
        ++numOfLoadCases;
        loadCaseKind.Resize(numOfLoadCases + 1);
        loadCaseTitle.Resize(numOfLoadCases + 1);
        loadCaseKind.At(numOfLoadCases) = 0;
        loadCaseTitle.At(numOfLoadCases) = titles[k];
    }
    buildingTypeIdx = settings.buildingType;
    OnGeneralDataChanged(0);
    UpdateCombinationGridColumns();
}

void InLoadsDataSet::GetLoadCaseTitles(std::vector<std::string>& titles) const {
    titles.clear();
    for (int c = 1; c <= numOfLoadCases; ++c) titles.emplace_back(loadCaseTitle.Get(c).c_str());
}

void InLoadsDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << numOfLoadCases << buildingTypeIdx;
        loadCaseKind.Load(ar);
        loadCaseTitle.Load(ar);
        return;
    }
    short cases = 0, building = 0;
    ar >> cases >> building;
    if (cases < 1 || cases > kMaxLoadCases) ar.Fail(ArchiveException::badIndex);
    MultiDimArray<short> kinds(0, 0);
    MultiDimArray<CStr> titles(CStr(), 0);
    kinds.Load(ar);
    titles.Load(ar);
    if (kinds.GetExtent(0) != cases + 1 || titles.GetExtent(0) != cases + 1) ar.Fail(ArchiveException::badIndex);
    numOfLoadCases = cases;
    buildingTypeIdx = building;
    loadCaseKind = kinds;
    loadCaseTitle = titles;
}
