// The design parameters' cell rules and their refills from the design code
// and the materials.
#include <cmath>

#include "defaults/items/DesignCodes.h"
#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "platform/StringTable.h"

namespace design_rules {

constexpr int kDesignGrid = 15;
constexpr int kServiceGrid = 189;
constexpr int kDeflectionGrid = 190;
constexpr int kEarthquakeGrid = 117;
constexpr int kPatternGrid = 191;
// The last field of each grid (grid 15 has one beyond its shown rows).
constexpr int kLastDesignRow = 24;
constexpr int kLastServiceRow = 11;
constexpr int kLastDeflectionRow = 15;
constexpr int kLastEarthquakeRow = 10;
constexpr int kLastPatternRow = 4;
constexpr uint32_t kChangeColour = kColourError;
constexpr int kCsaCode = 10;  // CSA A23.3
constexpr int kStrCsaShearMethodOnly = 33102;
constexpr int kStrEarthquakeFractionsNotUsed = 79233;
// The earthquake grid's fractions of the capacity rules and its ductility
// limits (rows 0 to 7); the capacity shear rows follow.
constexpr int kLastEarthquakeFractionRow = 7;

// The clause of the design code's capacity-design rules when this version
// does not apply them (CSA A23.3, AS 3600-2001 and -2009, NZS 3101, AS
// 5100): the frame is designed as without earthquake design, and the
// fractions of those rules are not used. Empty otherwise.
std::string UnappliedCapacityClause(const InGeneralDataSet* g) {
    if (!g || g->earthquakeDesign == 0) return std::string();
    const defitem::CapacityDesignScope scope =
        defitem::EarthquakeCapacityDesign(g->designCodeIdx, g->memberType, g->earthquakeDesign);
    return scope.cover == defitem::CapacityDesignCover::NotBuilt ? std::string(scope.clause) : std::string();
}

int LastRow(int gridId) {
    switch (gridId) {
    case kDesignGrid: return kLastDesignRow;
    case kServiceGrid: return kLastServiceRow;
    case kDeflectionGrid: return kLastDeflectionRow;
    case kEarthquakeGrid: return kLastEarthquakeRow;
    case kPatternGrid: return kLastPatternRow;
    default: return -1;
    }
}

bool IsOneOf(int v, std::initializer_list<int> list) {
    for (int x : list)
        if (v == x) return true;
    return false;
}

}  // namespace design_rules

// ------------------------------------------------------------ refills

void InDesignDataSet::HighlightRow(int gridId, int row) {
    if (itemList) itemList->HighlightRecord(gridId, row, design_rules::kChangeColour, 0, 0, 0, true);
}

template <class T>
void InDesignDataSet::Refill(T& member, T value, int gridId, int row, int arg) {
    if (arg == 1 && member != value) HighlightRow(gridId, row);
    member = value;
}

void InDesignDataSet::OnGeneralDataChanged(int arg) {
    using namespace design_rules;
    using namespace framecode;
    CGridDataItemList* list = itemList;
    auto design = [&](int record, float current) { return CodeDesignFloat(list, record, current); };

    Refill(phiFlexure, design(13, phiFlexure), kDesignGrid, 0, arg);
    phiFlexureCompression = design(14, phiFlexureCompression);
    Refill(phiShear, design(15, phiShear), kDesignGrid, 1, arg);
    Refill(phiShearTransverse, design(16, phiShearTransverse), kDesignGrid, 2, arg);
    Refill(materialFactorConcreteFlexure, design(18, materialFactorConcreteFlexure), kDesignGrid, 3, arg);
    Refill(materialFactorConcreteShear, design(19, materialFactorConcreteShear), kDesignGrid, 4, arg);
    Refill(materialFactorReinforcement, design(20, materialFactorReinforcement), kDesignGrid, 5, arg);
    Refill(maxNeutralAxisRatio, design(3, maxNeutralAxisRatio), kDesignGrid, 6, arg);

    // The ductility limit as a strain belongs to ACI-318 and AS5100.
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(list, 0);
    const int code = general ? general->designCodeIdx : DesignCodeNumber(list);
    if (code == 1 || code == 13) {
        ductilityStrainLimit = 0.005f;
        if (code == 1) maxNeutralAxisRatio = 0.0f;
    } else {
        ductilityStrainLimit = 0.0f;
    }
    reservedInt3 = 0;

    Refill(minReinfStrengthFactor, design(1, minReinfStrengthFactor), kDesignGrid, 10, arg);
    Refill(maxStressChangePrestressed, design(7, maxStressChangePrestressed), kServiceGrid, 0, arg);
    Refill(maxStressChangeReinforced, design(8, maxStressChangeReinforced), kServiceGrid, 1, arg);
    Refill(criticalSectionAtTransBeams, CodeDesignYesNo(list, 10, criticalSectionAtTransBeams), kDesignGrid, 11, arg);
    Refill(criticalSectionDistanceFactor, design(11, criticalSectionDistanceFactor), kDesignGrid, 12, arg);

    if (arg == 1 && deflectionTensileFactor != -1.0f) HighlightRow(kDeflectionGrid, 0);
    deflectionTensileFactor = -1.0f;
    Refill(maxIeffRatio, design(0, maxIeffRatio), kDeflectionGrid, 1, arg);

    // The total limits from the last row of the code's table, the
    // incremental ones from the row of the loading type.
    for (int k = 1; k <= 2; ++k) {
        Refill(totalDeflectionLimit.At(k),
               CodeDeflectionLimit(list, kTotalDeflectionRecord, k - 1, totalDeflectionLimit.Get(k)), kDeflectionGrid,
               1 + k, arg);
        Refill(incrementalDeflectionLimit.At(k),
               CodeDeflectionLimit(list, deflectionLoadingType, k - 1, incrementalDeflectionLimit.Get(k)),
               kDeflectionGrid, 3 + k, arg);
    }

    Refill(beamSideCover.At(1), design(22, beamSideCover.Get(1)), kDesignGrid, 13, arg);
    Refill(beamSideCover.At(2), design(23, beamSideCover.Get(2)), kDesignGrid, 14, arg);
    Refill(relativeHumidity, CodeGeneralFloat(list, 11, relativeHumidity), kServiceGrid, 2, arg);
    Refill(averageTemperature, CodeGeneralFloat(list, 12, averageTemperature), kServiceGrid, 3, arg);
    Refill(loadingAge, CodeDeflectionFloat(list, 0, loadingAge), kDeflectionGrid, 7, arg);
    ageAdjustmentFactor = CalcAgeAdjustmentFactor();
    Refill(strengthAtLoading, CodeDeflectionFloat(list, 1, strengthAtLoading), kDeflectionGrid, 9, arg);
    strengthGainRate = 1;
    strengthGainA = 4.0f;
    strengthGainB = 0.85f;
    if (strengthAtLoading < 0.01f) RecalculateStrengthAtLoading();
    Refill(loadedPeriod, CodeGeneralFloat(list, 10, loadedPeriod), kDeflectionGrid, 10, arg);
    Refill(tensionStiffening, CodeDeflectionShort(list, 3, tensionStiffening), kDeflectionGrid, 11, arg);
    Refill(prestressMinReinfBasis, CodePrestressShort(list, 2, prestressMinReinfBasis), kDesignGrid, 15, arg);
    // The CSA shear method belongs to CSA A23.3: another design code clears
    // it, and a frame brought back to CSA starts from the simplified method
    // where it applies (cl. 11.3.6.3).
    if (code != kCsaCode) Refill(csaShearMethod, static_cast<short>(0), kDesignGrid, 23, arg);

    const char crackDefault = CodeDesignYesNo(list, 4, crackWidthOption == 1 ? 'Y' : 'N');
    const bool crackChanged = crackWidthOption > 1 || (crackWidthOption == 1 && crackDefault == 'N') ||
                              (crackWidthOption == 0 && crackDefault == 'Y');
    if (arg == 1 && crackChanged) HighlightRow(kServiceGrid, 5);
    crackWidthOption = crackDefault == 'Y' ? 1 : 0;

    Refill(shearEnhancement, CodeDesignYesNo(list, 5, shearEnhancement), kDesignGrid, 16, arg);
    TakeAggregateSize();

    endColumnDuctilityCheck.At(1) = 'Y';
    endColumnDuctilityCheck.At(2) = 'Y';
    adjacentSpanPatterns = 'Y';
    limitReinforcementStrain = 'Y';
    strainHardening = 'N';
    topShrinkageFactor = 1.0f;
    bottomShrinkageFactor = 1.0f;
    topShrinkageFactorDecking = 1.2f;
    bottomShrinkageFactorDecking = 0.2f;
    UpdateEarthquakeDesign(arg);
}

void InDesignDataSet::UpdateEarthquakeDesign(int arg) {
    using namespace design_rules;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const int risk = general ? general->earthquakeDesign : 0;
    for (int field = 0; field <= kLastEarthquakeRow; ++field) {
        CellValueRef ref;
        EarthquakeField(earthquakeParams, field, ref);
        double value = 0.0;
        if (risk != 0) {
            const bool beam = general->memberType == 1;
            const bool prestressed = general->prestressed == 'Y';
            int column = 0;
            if (field == 0 || field == 4) {
                // The reverse face and the minimum steel of a prestressed
                // slab follow the beams.
                const bool beamColumn = beam || prestressed;
                column = risk == 1 ? (beamColumn ? 2 : 0) : (beamColumn ? 3 : 1);
            } else {
                column = risk == 1 ? (beam ? 2 : 0) : (beam ? 3 : 1);
            }
            const double current = ref.AsShort() ? *ref.AsShort() : *ref.AsFloat();
            value = framecode::CodeEarthquakeValue(itemList, field, column, current);
        }
        if (short* s = ref.AsShort())
            Refill(*s, static_cast<short>(value), kEarthquakeGrid, field, arg);
        else if (float* f = ref.AsFloat())
            Refill(*f, static_cast<float>(value), kEarthquakeGrid, field, arg);
    }
}

void InDesignDataSet::OnMaterialsChanged(int arg) {
    short model = framecode::ConcreteModel(itemList);
    if (model < 0) model = 0;
    if (arg == 1 && lossesMethod >= 0 && lossesMethod != model) HighlightRow(design_rules::kServiceGrid, 4);
    lossesMethod = model;
    TakeAggregateSize();
}

float InDesignDataSet::CalcAgeAdjustmentFactor() const {
    const double s = std::sqrt(loadingAge > 0.0f ? static_cast<double>(loadingAge) : 0.0);
    const float factor = static_cast<float>(s / (s + 1.0));
    float rounded = factor;
    if (!CMyUtil::RoundToDecimals(factor, &rounded, 2, 0)) rounded = factor;
    return rounded;
}

void InDesignDataSet::RecalculateStrengthAtLoading() {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const float strength = general ? general->GetSpanConcreteStrength(false) : 0.0f;
    strengthAtLoading =
        framecode::ConcreteStrengthAtAge(strength, loadingAge, strengthGainA, strengthGainB, strengthGainRate);
}

// ------------------------------------------------------------ cell rules

int InDesignDataSet::GetCellState(int col, int row, int gridId, int sub, DocView* view) {
    using namespace design_rules;
    const int last = LastRow(gridId);
    if (last < 0) return 3;
    if (row < 0 || row > last) return 2;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    switch (gridId) {
    case kDesignGrid:
        if (row == 23) return general && general->designCodeIdx == kCsaCode ? 0 : 2;
        return row == 20 && limitReinforcementStrain == 'N' ? 2 : 0;
    case kEarthquakeGrid:
        if (!general || general->earthquakeDesign == 0) return 2;
        if (row <= kLastEarthquakeFractionRow && !UnappliedCapacityClause(general).empty()) return 2;
        if (row == 9 || row == 10) return earthquakeParams.shearCapacityBasis == 1 ? 0 : 2;
        return 0;
    case kPatternGrid: return general && general->patternLiveLoad == 'Y' ? 0 : 2;
    default: return 0;
    }
}

std::string InDesignDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    using namespace design_rules;
    if (gridId == kDesignGrid && row == 23 && GetCellState(col, row, gridId, sub, nullptr) == 2)
        return LoadStr(kStrCsaShearMethodOnly);
    if (gridId == kEarthquakeGrid && row >= 0 && row <= kLastEarthquakeFractionRow) {
        const std::string clause = UnappliedCapacityClause(geomdata::ItemAs<InGeneralDataSet>(itemList, 0));
        if (!clause.empty()) {
            std::string text = LoadStr(kStrEarthquakeFractionsNotUsed);
            if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, clause);
            return text;
        }
    }
    return std::string();
}

bool InDesignDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView* view) {
    using namespace design_rules;
    if (field == -1) return false;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const int code = general ? general->designCodeIdx : 0;
    if (gridId == kDesignGrid && field == 18) return IsOneOf(code, {3, 5, 6, 7, 8});
    if (gridId == kServiceGrid && (field == 10 || field == 11)) return strengthGainRate >= 3;
    return true;
}

bool InDesignDataSet::IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) {
    if (gridId != design_rules::kEarthquakeGrid) return false;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    return !general || general->earthquakeDesign == 0;
}

bool InDesignDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    using namespace design_rules;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const int code = general ? general->designCodeIdx : 0;
    auto between = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    switch (gridId) {
    case kDesignGrid:
        switch (row) {
        case 6: return maxNeutralAxisRatio <= 0.8f;
        case 7:
            return ductilityStrainLimit <= 0.0f || static_cast<double>(ductilityStrainLimit) >= 0.0002;
        case 16:
            if (shearEnhancement == 'Y') return IsOneOf(code, {0, 3, 5, 6, 7, 8, 9});
            return maxShearStressBS8110 <= 9.99f;
        case 17: case 18: return maxShearStressBS8110 <= 9.99f;
        case 19: return !(limitReinforcementStrain == 'N' && strainHardening == 'Y');
        case 22: return momentShiftBasis >= 0 && momentShiftBasis <= 4;
        case 23: return csaShearMethod == 0 || csaShearMethod == 1;
        case 24: return between(flexureShearTensileFactor, 0.0f, 50.0f);
        default: return true;
        }
    case kServiceGrid:
        if (row != 5) return true;
        if (IsOneOf(code, {0, 2, 4, 9, 11, 12})) return crackWidthOption != 2;
        if (IsOneOf(code, {3, 5, 6, 7, 8})) return true;
        return crackWidthOption == 0 || crackWidthOption == 1;
    case kDeflectionGrid:
        switch (row) {
        case 1: return static_cast<double>(maxIeffRatio) >= 0.1 && maxIeffRatio <= 1.0f;
        case 7: return loadingAge > 0.0f;
        case 12: return between(topShrinkageFactor, 0.0f, 10.0f);
        case 13: return between(bottomShrinkageFactor, 0.0f, 10.0f);
        case 14: return between(topShrinkageFactorDecking, 0.0f, 10.0f);
        case 15: return between(bottomShrinkageFactorDecking, 0.0f, 10.0f);
        default: return true;
        }
    case kEarthquakeGrid:
        switch (row) {
        case 5: return earthquakeParams.concreteShearNearSupport <= 1.0f;
        case 6: return earthquakeParams.neutralAxisDuctilityLimit <= 0.35f;
        case 7: return earthquakeParams.strainDuctilityLimit >= 0.008f;
        case 9: return earthquakeParams.sectionCapacityMultiplier >= 1.0f;
        case 10: return earthquakeParams.earthquakeLoadMultiplier >= 1.0f;
        default: return true;
        }
    case kPatternGrid: return row != 0 || between(patternFactor, 0.0f, 1.0f);
    default: return true;
    }
}

bool InDesignDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) {
    using namespace design_rules;
    const int last = LastRow(gridId);
    if (last < 0 || row > last) return false;
    switch (gridId) {
    case kDesignGrid:
        if (row == 19 && limitReinforcementStrain == 'N') strainHardening = 'N';
        break;
    case kEarthquakeGrid:
        if (row == 8) MarkForUpdate(kEarthquakeGrid);
        break;
    case kServiceGrid:
        if (row == 4) {
            InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
            framecode::RecalculateConcreteProperties(itemList, general ? general->designCodeIdx : 0, lossesMethod);
        } else if (row >= 9 && row <= 11) {
            RecalculateStrengthAtLoading();
            HighlightRow(kDeflectionGrid, 9);
            MarkForUpdate(kDeflectionGrid);
        }
        break;
    case kDeflectionGrid:
        if (row == 7) {
            RecalculateStrengthAtLoading();
            ageAdjustmentFactor = CalcAgeAdjustmentFactor();
            HighlightRow(kDeflectionGrid, 9);
            HighlightRow(kDeflectionGrid, 8);
            MarkForUpdate(kDeflectionGrid);
        }
        break;
    case kPatternGrid:
        if (row == 3) UpdatePatternLoadingNodes();
        break;
    default: break;
    }
    return true;
}
