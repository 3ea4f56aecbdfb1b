// Pattern live loading and the input check of the design parameters.
#include "document/ColoredCellList.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "ui/tree/TreeDoc.h"

namespace design_pattern {

constexpr int kPatternGrid = 191;
constexpr int kStorageBuilding = 2055;
// The output tree's pattern-loading nodes.
constexpr int kStrEvenSpansLoaded = 33868;
constexpr int kStrOddSpansLoaded = 33869;

enum : int {
    kMsgCriticalSectionFactor = 33811,
    kMsgEurocodeShearEnhancement = 15192,
    kMsgNoShearEnhancement = 15193,
    kMsgLowShrinkage = 15152,
    kMsgShrinkageIgnored = 15153,
    kMsgLowCreep = 15154,
    kMsgCreepIgnored = 15155,
    kMsgFrpStrain = 15168,
    kMsgLoadedPeriod = 15183,
    kMsgIeffRatio = 15191,
};

bool IsOneOf(int v, std::initializer_list<int> list) {
    for (int x : list)
        if (v == x) return true;
    return false;
}

}  // namespace design_pattern

void InDesignDataSet::ApplyPatternLiveLoad(int arg) {
    using namespace design_pattern;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9);
    // A frame of fewer than two members has nothing to pattern.
    if (general && spans && spans->GetMemberCount() < 2) general->patternLiveLoad = 'N';
    const bool on = general && general->patternLiveLoad == 'Y';
    auto set = [&](char& flag, char value, int row) {
        if (arg == 1 && flag != value && itemList) itemList->HighlightRecord(kPatternGrid, row, kColourError, 0, 0, 0, true);
        flag = value;
    };
    if (!on) {
        patternFactor = 0.0f;
        set(patternForUltimate, 'N', 1);
        set(patternForCrackControl, 'N', 2);
        set(patternForDeflection, 'N', 3);
        set(patternForPermanentDeflection, 'N', 4);
    } else {
        if (patternFactor == 0.0f) patternFactor = 1.0f;
        set(patternForUltimate, 'Y', 1);
        set(patternForCrackControl, 'Y', 2);
        set(patternForDeflection, 'Y', 3);
        set(patternForPermanentDeflection, loads && loads->buildingTypeIdx == kStorageBuilding ? 'Y' : 'N', 4);
    }
    UpdatePatternLoadingNodes();
}

void InDesignDataSet::UpdatePatternLoadingNodes() {
    using namespace design_pattern;
    // The output tree of the document that owns this frame.
    CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr;
    CTreeDoc* tree = doc ? doc->GetOutputTreeDoc() : nullptr;
    if (!tree) return;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9);
    // A live-load deflection case with applied loads.
    const bool liveDeflectionCase = loads && loads->HasLiveLoadDeflectionCase();
    const bool disabled = !general || general->patternLiveLoad == 'N' || patternForDeflection == 'N' ||
                          !liveDeflectionCase || patternFactor == 0.0f || !spans || spans->GetMemberCount() <= 1;
    // The first two nodes of each label (a change of their state moves no
    // node): the first even and odd nodes, then the second ones, are
    // changed in that order.
    const auto nodes = tree->FindFirstTwoItemsByLabels(kStrEvenSpansLoaded, kStrOddSpansLoaded);
    // The tree in the window is built again only when a node's state
    // changed: every load case's update of a span edit asks again.
    bool changed = false;
    for (size_t n = 0; n < 2; ++n)
        for (const auto& ofLabel : nodes) {
            if (ofLabel[n] < 0) continue;
            if (tree->IsItemDisabled(ofLabel[n]) != disabled) changed = true;
            tree->SetItemDisabled(ofLabel[n], disabled, true);
        }
    if (changed) DocWindow().RefreshTree(tree);
}

bool InDesignDataSet::TakeAggregateSize() {
    InGeneralDataSet* general = itemList ? geomdata::ItemAs<InGeneralDataSet>(itemList, 0) : nullptr;
    framecode::ConcreteGrade concrete;
    if (!general || !framecode::ReadConcreteGradeOrDefault(itemList, general->spanConcrete, concrete)) return false;
    aggregateSize = concrete.aggregateSize;
    return true;
}

bool InDesignDataSet::CheckInput() {
    using namespace design_pattern;
    if (!itemList) return true;
    const int before = itemList->GetErrorCount();
    auto post = [&](int msg, int isWarning, int row, int gridId) {
        itemList->AddError(msg, isWarning, row, 0, gridId, -1, -1, -1, -1);
    };
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const int code = general ? general->designCodeIdx : 0;

    // The concrete of the spanning members, by its grade (the table's
    // default element for a grade outside the table); a frame without a
    // concrete table to read it from has none to judge.
    framecode::ConcreteGrade concrete;
    const bool hasConcrete =
        general && framecode::ReadConcreteGradeOrDefault(itemList, general->spanConcrete, concrete);
    TakeAggregateSize();

    if (criticalSectionDistanceFactor > 5.0f) post(kMsgCriticalSectionFactor, 0, 12, 15);
    if (shearEnhancement == 'Y' && code == 2) post(kMsgEurocodeShearEnhancement, 0, 16, 15);
    if (shearEnhancement == 'Y' && !IsOneOf(code, {0, 2, 3, 5, 6, 7, 8, 9})) post(kMsgNoShearEnhancement, 0, 16, 15);
    if (hasConcrete) {
        const int m = lossesMethod;
        const float shrinkage = concrete.shrinkageStrain;
        const double creep = concrete.creepFactor;
        if (shrinkage < 300.0f &&
            (IsOneOf(m, {1, 3, 4}) || (m == 0 && IsOneOf(code, {0, 1, 4, 9, 10, 11, 12, 13}))))
            post(kMsgLowShrinkage, shrinkage < 1.0f ? 0 : 1, 4, 189);
        if (shrinkage > 10.0f && (IsOneOf(m, {2, 5, 6}) || (m == 0 && IsOneOf(code, {2, 3, 5, 6, 7, 8}))))
            post(kMsgShrinkageIgnored, 1, 4, 189);
        if (creep < 0.5 && (IsOneOf(m, {1, 2, 3, 4}) || (m == 0 && IsOneOf(code, {0, 1, 2, 4, 9, 10, 11, 12, 13}))))
            post(kMsgLowCreep, creep < 0.01 ? 0 : 1, 4, 189);
        if (creep > 0.01 && (IsOneOf(m, {5, 6}) || (m == 0 && IsOneOf(code, {3, 5, 6, 7, 8}))))
            post(kMsgCreepIgnored, 1, 4, 189);
    }
    if (InReinfDataSet* reinf = geomdata::ItemAs<InReinfDataSet>(itemList, 12))
        if (!reinf->CheckFrpStrainLimit()) post(kMsgFrpStrain, 0, 19, 15);
    if (static_cast<double>(loadingAge) > static_cast<double>(loadedPeriod) * 365.25) post(kMsgLoadedPeriod, 0, 10, 190);
    if (maxIeffRatio <= 0.0f || maxIeffRatio > 1.0f) {
        post(kMsgIeffRatio, 0, 1, 190);
        return false;
    }
    return itemList->GetErrorCount() == before;
}
