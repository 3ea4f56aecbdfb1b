// The load-case grid (9): the state and validity of a case's type,
// definition, live-load deflection flag and description, and what an
// accepted edit changes in the combinations and the loads; and the
// clearing of a case's factors in every combination table.

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsDialogs.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/StringTable.h"

using namespace loadfactors;

namespace {

// The header texts of the combination grids.
constexpr int kStrLoadCombination = 13368;
constexpr int kStrDescription = 13355;
constexpr int kStrPrestressSecondaryAdverse = 13367;
constexpr int kStrPrestressSecondaryBeneficial = 13366;
constexpr int kStrTransferPrestress = 13365;
constexpr int kStrLongTermPrestress = 13369;

bool IsLiveKind(short type) { return type == 3 || type == 4 || type == 10; }

}  // namespace

// ------------------------------------------------------------ helpers

bool InLoadsDataSet::IsAlternateLoadCase(int loadCase) const {
    const short type = loadCaseInfo.Get(loadCase).loadType;
    return type == kAlternateLive || type == kAlternateWind || type == kAlternateEarthquake;
}

bool InLoadsDataSet::CanPasteLoads(int kind) const { return CanPasteData(kind); }

void InLoadsDataSet::ClearLoadCaseFactors(short loadCase) {
    for (int kind : {kUltimate, kShortTerm, kCharacteristic, kPermanent, kDeflection, kTransfer, kPreExisting,
                     kConstruction}) {
        MultiDimArray<float>& factors = ComboFactors(kind);
        const int column = CaseColumn(kind, loadCase);
        if (column >= factors.GetExtent(1)) continue;
        for (int r = 1; r <= combinationCount.Get(kind) && r < factors.GetExtent(0); ++r) factors.At(r, column) = 0.0f;
    }
}

// The three wind factors of the frame's design code (item 23).
float* InLoadsDataSet::CodeFactorCell(int gridId, int record, int field) {
    CGridDataItem* item = itemList ? itemList->GetItem(kLoadFactorItem, 0) : nullptr;
    CellValueRef value;
    if (!item || !item->GetCellValuePointer(value, field, record, gridId, 0, nullptr)) return nullptr;
    return value.AsFloat();
}

// ------------------------------------------------------------ state

int InLoadsDataSet::GetLoadCaseCellState(int field, int record) {
    if (record < 0) return 3;
    const LoadCaseInfo info = loadCaseInfo.Get(record + 1);
    const InGeneralDataSet* general = General();
    switch (field) {
        case 0: return record == 0 ? 1 : 0;
        case 1:
            if (general && general->GetSelfWeightDefinition() != 0) return 0;
            return record == 0 ? 1 : 0;
        case 2:
            if (!IsLiveKind(info.loadType)) return 2;
            return info.loadDefinition == 2 || info.loadDefinition == 3 ? 2 : 0;
        case 3: return 0;
        default: return 3;
    }
}

std::string InLoadsDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    constexpr int kCaseOneIsSelfWeight = 78876, kSelfWeightDefinition = 78877, kNotALiveKind = 78878,
                  kEnvelopeOrMoving = 78879, kSelfWeightLoad = 78880, kDiagramEnds = 78881, kCodeCombination = 78882,
                  kProgramCombination = 78883, kFirstLongTermPrestress = 78884, kFollowsLive = 78885,
                  kFollowsWind = 78886, kFollowsEarthquake = 78887;
    const int state = GetCellState(col, row, gridId, sub, nullptr);
    if (state != 1 && state != 2) return std::string();
    const bool recordPerRow = IsRecordPerRow(gridId);
    const int field = recordPerRow ? col : row;
    const int record = recordPerRow ? row : col;
    // An alternate case's factors follow its base case's (OnComboCellChanged).
    auto alternateReason = [this](int loadCase) {
        const short t = loadCaseInfo.Get(loadCase).loadType;
        return LoadStr(t == kAlternateLive ? kFollowsLive : (t == kAlternateWind ? kFollowsWind : kFollowsEarthquake));
    };
    switch (gridId) {
        case kLoadCaseGrid:
            if (field == 0) return LoadStr(kCaseOneIsSelfWeight);
            if (field == 1) return LoadStr(kSelfWeightDefinition);
            if (field == 2)
                return LoadStr(IsLiveKind(loadCaseInfo.Get(record + 1).loadType) ? kEnvelopeOrMoving : kNotALiveKind);
            return std::string();
        case 96:
        case 201:
        case 97: return LoadStr(kSelfWeightLoad);
        case 102:
        case 104: return LoadStr(kDiagramEnds);
        case 105:
            if (field == 0) return LoadStr(kCodeCombination);
            return field >= 3 ? alternateReason(field - 2) : std::string();
        case 106:
        case 107:
        case 267:
            if (field == 0) return LoadStr(kCodeCombination);
            if (field == 1) return LoadStr(kFirstLongTermPrestress);
            return alternateReason(field - 1);
        case 108:
        case 109:
        case 205:
        case 206: return field == 0 ? LoadStr(kProgramCombination) : std::string();
        default: return std::string();
    }
}

// ------------------------------------------------------------ validity

bool InLoadsDataSet::IsLoadCaseCellValid(int field, int record) {
    const int i = record + 1;
    if (i < 1 || i > numOfLoadCases) return false;
    const LoadCaseInfo info = loadCaseInfo.Get(i);
    const InGeneralDataSet* general = General();
    auto anyOther = [&](short type) {
        for (int c = 1; c <= numOfLoadCases; ++c)
            if (c != i && loadCaseInfo.Get(c).loadType == type) return true;
        return false;
    };
    auto any = [&](short type) {
        for (int c = 1; c <= numOfLoadCases; ++c)
            if (loadCaseInfo.Get(c).loadType == type) return true;
        return false;
    };
    switch (field) {
        case 0: {
            const short t = info.loadType;
            pendingWindFactors = false;
            // An AS3600 frame asks the wind factors of a new Wind Load case;
            // they are taken once the type is accepted.
            const int code = general ? general->designCodeIdx : -1;
            if (t == kWindLoad && (code == 0 || code == 9 || code == 11)) {
                loadsdlg::WindFactors f;
                if (const float* v = CodeFactorCell(kUltimateFactorGrid, 3, 0)) f.ulsSls = *v;
                if (const float* v = CodeFactorCell(kPartialFactorGrid, 0, kWindPartialField)) f.combination = *v;
                if (const float* v = CodeFactorCell(kPartialFactorGrid, 2, kWindPartialField)) f.shortTerm = *v;
                if (loadsdlg::Dialogs().AskWindLoadFactors(f)) {
                    pendingWindFactors = true;
                    windFactorsAsked[0] = f.ulsSls;
                    windFactorsAsked[1] = f.combination;
                    windFactorsAsked[2] = f.shortTerm;
                }
            }
            bool ok = true;
            if (t < 0 || t > 11) ok = false;
            else if (info.liveLoadDeflectionCase == 'Y' && !IsLiveKind(t)) ok = false;
            else if ((t <= 3 || t == 5 || t == 6 || t == 7) && anyOther(t)) ok = false;
            else {
                short previous = -1;
                GetOldIndex(&previous);
                if (previous == kLiveLoad) ok = !any(kAlternateLive);
                else if (previous == kWindLoad) ok = !any(kAlternateWind);
                else if (previous == kEarthquakeLoad) ok = !any(kAlternateEarthquake);
                else if (t == kAlternateLive) ok = any(kLiveLoad);
                else if (t == kAlternateWind) ok = any(kWindLoad);
                else if (t == kAlternateEarthquake) ok = any(kEarthquakeLoad);
            }
            if (!ok) pendingWindFactors = false;
            return ok;
        }
        case 1: {
            const short t = info.loadType, d = info.loadDefinition;
            if (d < 0 || d > 3) return false;
            if ((d == 2 || d == 3) && info.liveLoadDeflectionCase == 'Y') return false;
            if (t == kSelfWeight && d != 0 && general && general->GetSelfWeightDefinition() == 0) return false;
            if ((t == 0 || t == 1 || t == 2 || t == 7) && (d == 2 || d == 3)) return false;
            if (t != kLiveLoad && t != kAlternateLive && d == 3) return false;
            return true;
        }
        case 2: {
            const char v = info.liveLoadDeflectionCase;
            if (!IsLiveKind(info.loadType)) return false;
            if (info.loadDefinition == 2 || info.loadDefinition == 3) return v == 'N';
            return v == 'Y' || v == 'N';
        }
        case 3: return true;
        default: return false;
    }
}

// ------------------------------------------------------------ changes

bool InLoadsDataSet::OnLoadCaseCellChanged(int field, int record) {
    const short i = static_cast<short>(record + 1);
    if (i < 1 || i > numOfLoadCases) return false;
    switch (field) {
        case 0: OnLoadTypeChanged(i); return true;
        case 1: OnLoadDefinitionChanged(i); return true;
        case 2: OnDeflectionFlagChanged(i); return true;
        case 3: MarkForUpdate(kCombinationGroup); return true;
        default: return false;
    }
}

void InLoadsDataSet::OnLoadTypeChanged(short i) {
    short previous = -1;
    GetOldIndex(&previous);
    previousLoadType = previous;
    const short t = loadCaseInfo.Get(i).loadType;
    if (pendingWindFactors && t == kWindLoad) {
        windFactor = windFactorsAsked[0];
        windFactorTc = windFactorsAsked[1];
        windFactorTs = windFactorsAsked[2];
        if (float* v = CodeFactorCell(kUltimateFactorGrid, 3, 0)) *v = windFactorsAsked[0];
        if (float* v = CodeFactorCell(kPartialFactorGrid, 0, kWindPartialField)) *v = windFactorsAsked[1];
        if (float* v = CodeFactorCell(kPartialFactorGrid, 2, kWindPartialField)) *v = windFactorsAsked[2];
    }
    pendingWindFactors = false;
    // 1. The default combinations of a lateral load the case no longer is.
    if (previous == kWindLoad || previous == kEarthquakeLoad || previous == kSnowLoad) {
        const short group = static_cast<short>(previous == kWindLoad ? 10 : (previous == kEarthquakeLoad ? 20 : 30));
        const short characteristic =
            static_cast<short>(previous == kWindLoad ? 4 : (previous == kEarthquakeLoad ? 8 : 30));
        RemoveUltimateDefaultRows(group);
        PruneUltimateLateralRows(group, i, previous);
        RemoveShortTermDefaultRows(group);
        RemovePermanentDefaultRows(group);
        RemoveCharacteristicDefaultRows(characteristic);
        MarkForUpdate(kCombinationGroup);
    }
    // 2.-3. The case's factors from its new type.
    ApplyLoadCaseFactors(i);
    if (t == kWindLoad) {
        CreateDeadLiveCombinations();
        CreateWindCombinations();
        if (AnyCaseOfType(kSnowLoad)) CreateSnowCombinations();
    } else if (t == kEarthquakeLoad) {
        CreateEarthquakeCombinations();
    } else if (t == kSnowLoad) {
        CreateDeadLiveCombinations();
        CreateSnowCombinations();
        if (AnyCaseOfType(kWindLoad)) CreateWindCombinations();
    } else {
        ClearLoadCaseFactors(i);
        ApplyLoadCaseFactors(i);
    }
    // 4. The first Live Load case is the live-load deflection case.
    if (t == kLiveLoad) {
        bool other = false;
        for (int c = 1; c <= numOfLoadCases; ++c)
            if (c != i && loadCaseInfo.Get(c).liveLoadDeflectionCase == 'Y') other = true;
        if (!other) {
            loadCaseInfo.At(i).liveLoadDeflectionCase = 'Y';
            ApplyDeflectionFactors(i);
        }
    }
    // 5. Live-load reduction and impact belong to live loads.
    if (t != kLiveLoad && t != kAlternateLive) {
        auto reset = [i](auto& table, int count) {
            for (int r = 1; r <= count && i < table.GetExtent(0) && r < table.GetExtent(1); ++r) {
                table.At(i, r).liveLoadReduction = 1.0f;
                table.At(i, r).impactFactor = 1.0f;
            }
        };
        reset(lineLoads, loadCount.Get(i, 1));
        reset(pointLoads, loadCount.Get(i, 2));
        reset(momentLoads, loadCount.Get(i, 3));
        reset(areaLoads, loadCount.Get(i, 6));
        reset(panelLoads, loadCount.Get(i, 7));
    }
    MarkForUpdate(kLoadCaseGrid);
    MarkForUpdate(kLoadGridGroup);
    MarkForUpdate(kCombinationGroup);
}

void InLoadsDataSet::ApplyDeflectionFactors(short loadCase) {
    const short column = static_cast<short>(CaseColumn(kDeflection, loadCase));
    const LoadFactorRuleInputs in = FactorRuleInputs();
    for (short r = 1; r <= 3 && r <= combinationCount.Get(kDeflection); ++r)
        ApplyCaseCell(kDeflection, loadCase, r, column, false, in);
}

void InLoadsDataSet::OnLoadDefinitionChanged(short i) {
    const InSpansDataSet* spans = Spans();
    const short d = loadCaseInfo.Get(i).loadDefinition;
    NumberMovingLoadCases();
    const int first = spans ? 1 - spans->leftCantilever : 1;
    const int last = spans ? spans->numOfSpans + spans->rightCantilever : 0;
    if (d == 0 || d == 3) {
        for (int s = first; s <= last; ++s) {
            if (i >= diagramPointCount.GetExtent(0) || s >= diagramPointCount.GetExtent(1)) continue;
            diagramPointCount.At(i, s) = 0;
            for (int p = 0; p < spanDiagramPoints.GetExtent(2); ++p) spanDiagramPoints.At(i, s, p) = DiagramPointRecord{};
        }
        for (int c = 1; c < columnActions.GetExtent(1) && i < columnActions.GetExtent(0); ++c)
            columnActions.At(i, c) = ColumnActionRecord{};
        MarkForUpdate(kLoadGridGroup);
        MarkForUpdate(kCombinationGroup);
        return;
    }
    diagramSpan = first;
    for (int s = first; s <= last; ++s) InitDiagramSpan(i, static_cast<short>(s), false);
    // The highlights of the other diagram grid carry over.
    const int to = d == 1 ? 102 : 104, from = d == 1 ? 104 : 102;
    if (itemList) {
        for (int s = first; s <= last; ++s) {
            const int entry = SpanToRow(static_cast<short>(s));
            for (int p = 0; p < diagramPointCount.Get(i, s); ++p)
                for (int f = 0; f <= 2; ++f) {
                    const uint32_t colour = itemList->GetHighlightColour(from, p, f, i - 1, entry);
                    if (colour != kColourWhite)
                        itemList->HighlightCells(to, p, f, p, f, colour, 0, i - 1, entry, true);
                }
            itemList->ClearHighlightEntry(from, i - 1, entry);
        }
    }
    // A case of actions holds no loads.
    RemoveLineLoads(i, 1, loadCount.Get(i, 1));
    RemoveAreaLoads(i, 1, loadCount.Get(i, 6));
    RemovePanelLoads(i, 1, loadCount.Get(i, 7));
    UpdateLoadCase(i);
    RemovePointLoads(kPointGrid, i, 1, loadCount.Get(i, 2));
    DeleteMomentLoads(static_cast<short>(i - 1), 0, loadCount.Get(i, 3));
    if (auto* prestress = itemList ? dynamic_cast<InPrestressDataSet*>(itemList->GetItem(16, 0)) : nullptr)
        prestress->UpdateAllTendons();
    RemoveMovingLineLoads(i, 1, movingLoadCount.Get(i, 1));
    RemoveMovingAreaLoads(i, 1, movingLoadCount.Get(i, 6));
    RemovePointLoads(kMovingPointGrid, i, 1, movingLoadCount.Get(i, 2));
    MarkForUpdate(kLoadGridGroup);
    MarkForUpdate(kCombinationGroup);
}

void InLoadsDataSet::OnDeflectionFlagChanged(short i) {
    const char flag = loadCaseInfo.Get(i).liveLoadDeflectionCase;
    MultiDimArray<float>& deflection = ComboFactors(kDeflection);
    const int column = CaseColumn(kDeflection, i);
    if (flag == 'N') {
        for (int r = 1; r <= 3 && r < deflection.GetExtent(0); ++r)
            if (column < deflection.GetExtent(1)) deflection.At(r, column) = 0.0f;
    } else {
        int other = 0;
        for (int c = 1; c <= numOfLoadCases && !other; ++c)
            if (c != i && loadCaseInfo.Get(c).liveLoadDeflectionCase == 'Y') other = c;
        if (other) {
            loadCaseInfo.At(other).liveLoadDeflectionCase = 'N';
            const int from = CaseColumn(kDeflection, other);
            for (int r = 1; r <= 3 && r < deflection.GetExtent(0); ++r) {
                if (column < deflection.GetExtent(1)) deflection.At(r, column) = deflection.Get(r, from);
                if (from < deflection.GetExtent(1)) deflection.At(r, from) = 0.0f;
            }
            MarkForUpdate(kCombinationGroup);
            MarkForUpdate(kLoadCaseGrid);
            return;
        }
        ApplyDeflectionFactors(i);
    }
    if (auto* design = itemList ? dynamic_cast<InDesignDataSet*>(itemList->GetItem(15, 0)) : nullptr)
        design->UpdatePatternLoadingNodes();
    MarkForUpdate(kCombinationGroup);
}

// ------------------------------------------------------------ lateral distribution and combination grids

void InLoadsDataSet::GetCombinationColumnTitles(int gridId, std::vector<std::string>& titles) const {
    titles.clear();
    const int kind = ComboKindOfGrid(gridId);
    if (!kind) return;
    titles = {LoadStr(kStrLoadCombination), LoadStr(kStrDescription)};
    if (kind == kUltimate) {
        titles.push_back(LoadStr(kStrPrestressSecondaryAdverse));
        titles.push_back(LoadStr(kStrPrestressSecondaryBeneficial));
    } else {
        titles.push_back(LoadStr(kind == kTransfer ? kStrTransferPrestress : kStrLongTermPrestress));
    }
    std::vector<std::string> cases;
    GetLoadCaseTitles(cases);
    titles.insert(titles.end(), cases.begin(), cases.end());
}

int InLoadsDataSet::ComboKindOfGrid(int gridId) {
    for (int kind = kUltimate; kind <= kCharacteristic; ++kind)
        if (ComboGrid(kind) == gridId) return kind;
    return 0;
}

bool InLoadsDataSet::GetLateralOrComboCellPointer(CellValueRef& value, int field, int record, int gridId) {
    if (record < 0) return false;
    if (gridId == kLateralGrid) {
        const int span = RowToSpan(static_cast<short>(record));
        if (field == -1) {
            if (span < 0 || span >= lateralRowTitles.GetExtent(0)) return false;
            value = CellValueRef(&lateralRowTitles.At(span));
            return true;
        }
        if (field >= 0 && field <= 2) {
            if (span < 0 || span >= columnStripPercent.GetExtent(1)) return false;
            value = CellValueRef(&columnStripPercent.At(0, span, field + 1));
            return true;
        }
        if (field == 3) {
            if (span < 0 || span >= beamMomentPercent.GetExtent(1)) return false;
            value = CellValueRef(&beamMomentPercent.At(0, span));
            return true;
        }
        return false;
    }
    const int kind = ComboKindOfGrid(gridId);
    if (!kind) return false;
    const int r = record + 1;
    if (field == -1) {
        if (r >= rowNumbers.GetExtent(0)) return false;
        value = CellValueRef(&rowNumbers.At(r));
        return true;
    }
    const int limit = (gridId == 109 || gridId == 205 || gridId == 206) ? numOfLoadCases + 1 : numOfLoadCases + 2;
    if (field < 0 || field > limit) return false;
    if (field == 0) {
        MultiDimArray<CStr>& names = ComboNames(kind);
        if (r >= names.GetExtent(0)) return false;
        value = CellValueRef(&names.At(r));
        return true;
    }
    MultiDimArray<float>& factors = ComboFactors(kind);
    if (r >= factors.GetExtent(0) || field >= factors.GetExtent(1)) return false;
    value = CellValueRef(&factors.At(r, field));
    return true;
}

int InLoadsDataSet::GetLateralOrComboCellState(int field, int record, int gridId) {
    if (field < 0) return 3;
    if (gridId == kLateralGrid) {
        if (field <= 2) return 0;
        if (field != 3) return 3;
        const InGeneralDataSet* general = General();
        const InSpansDataSet* spans = Spans();
        const auto* beams = itemList ? dynamic_cast<InBeamsDataSet*>(itemList->GetItem(3, 0)) : nullptr;
        if (!general || !spans || !beams || general->numOfStrips != 2 || general->memberType != 1) return 3;
        const int span = RowToSpan(static_cast<short>(record));
        const float depth = beams->beamDepth.Get(span);
        return depth < 0.0f || depth > spans->slabDepth.Get(span) ? 0 : 3;
    }
    const int kind = ComboKindOfGrid(gridId);
    const int r = record + 1;
    const bool userRow = ComboTypes(kind).Get(r) == kUserComboType;
    switch (gridId) {
        case 105:
            if (field == 0) return userRow ? 0 : 1;
            if (field <= 2) return 0;
            return IsAlternateLoadCase(field - 2) ? 1 : 0;
        case 106:
        case 107:
        case 267:
            if (field == 0) return userRow ? 0 : 1;
            if (field == 1) return PrestressFlag() == 'Y' && record > 0 ? 1 : 0;
            return IsAlternateLoadCase(field - 1) ? 1 : 0;
        default: return field == 0 ? 1 : 0;
    }
}

void InLoadsDataSet::SetFactorOfLoadType(int kind, int combination, short loadType, float factor) {
    MultiDimArray<float>& factors = ComboFactors(kind);
    for (int c = 1; c <= numOfLoadCases; ++c) {
        if (loadCaseInfo.Get(c).loadType != loadType) continue;
        const int column = CaseColumn(kind, c);
        if (combination < factors.GetExtent(0) && column < factors.GetExtent(1))
            factors.At(combination, column) = factor;
    }
}

bool InLoadsDataSet::OnComboCellChanged(int field, int record, int gridId) {
    const int kind = ComboKindOfGrid(gridId);
    if (!kind) return false;
    const int r = record + 1;
    MultiDimArray<float>& factors = ComboFactors(kind);
    const bool followsBase = kind == kUltimate || kind == kShortTerm || kind == kPermanent || kind == kCharacteristic;
    if (!followsBase) return true;
    const int firstCase = kind == kUltimate ? 3 : 2;
    if (field >= firstCase) {
        // An alternate case follows its base case.
        const int loadCase = kind == kUltimate ? field - 2 : field - 1;
        const short t = loadCaseInfo.Get(loadCase).loadType;
        const short alternate = t == kLiveLoad ? kAlternateLive
                                               : (t == kWindLoad ? kAlternateWind
                                                                 : (t == kEarthquakeLoad ? kAlternateEarthquake : -1));
        if (alternate >= 0) SetFactorOfLoadType(kind, r, alternate, factors.Get(r, field));
    } else if (field == 1 && kind != kUltimate) {
        // The long-term prestress of one combination stands for all.
        const float value = factors.Get(r, 1);
        for (int row = 2; row <= combinationCount.Get(kind) && row < factors.GetExtent(0); ++row)
            factors.At(row, 1) = value;
    }
    return true;
}
