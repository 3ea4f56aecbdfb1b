// The drawn reinforcement of a cross section read into the design
// section's layers: every bar position of a row one layer, numbered on
// from `layerCount`. Ordinary bars and mesh take their steel from the bar
// and mesh types of the owner's materials and are developed by the length
// of bar beyond the section; prestressing steel takes its values straight
// from its size table and counts as fully developed. Fibre-reinforced
// polymer strips are drawn and kept with the section but take no part in
// its design: FRP is not available to the design yet.
#include <algorithm>
#include <string>

#include "design/section/EngineRules.h"
#include "design/section/SectionData.h"
#include "design/section/XSectionLoad.h"
#include "document/DruxDoc.h"
#include "document/GridDataItem.h"

using defitem::DesignCode;

namespace xsrows {

constexpr float kNoValue = -1.0f;

// Fields of a prestressing size row (strand item 31, prestressing bar 37,
// wire 38; each its own size grid).
enum SizeField : int {
    kArea = 1,
    kBreakingLoad = 2,
    kProofStress = 3,
    kOnePercentStress = 4,
    kBreakingStrain = 5,
    kDesignStrainLimit = 6,
    kElasticModulus = 7,
    kPlasticModulus = 8,
    kFlexureFactor = 11,
    kShearFactor = 12,
    kFlexureReduction = 13,
    kShearReduction = 14,
    kIncludeForShear = 15,
    kDescription = 17,
};

// Fields of a cable row (the ducts of an anchorage).
constexpr int kCableCount = 0, kDuctWidth = 2, kDuctDiameter = 3;

// A number cell of an item of the owner at the list index; false when the
// item or the cell is not there.
bool ReadCell(CDruxDoc* doc, int itemId, int index, int gridId, int field, int record, int sub, float* out) {
    CGridDataItem* item = doc ? doc->GetDataItem(itemId, index) : nullptr;
    if (!item || record < 0 || sub < 0) return false;
    CellValueRef cell;
    if (!item->GetCellValuePointer(cell, field, record, gridId, sub, nullptr)) return false;
    if (const float* f = cell.AsFloat()) *out = *f;
    else if (const short* s = cell.AsShort()) *out = static_cast<float>(*s);
    else if (const int* i = cell.AsInt()) *out = static_cast<float>(*i);
    else return false;
    return true;
}

// The description of a size row (the steel's designation and size, as
// the materials list it); empty when the item or the cell is not there.
std::string SizeDescription(CDruxDoc* doc, int itemId, int sizeRow) {
    CGridDataItem* item = doc ? doc->GetDataItem(itemId, 0) : nullptr;
    if (!item || sizeRow < 0) return std::string();
    CellValueRef cell;
    if (!item->GetCellValuePointer(cell, kDescription, sizeRow, itemId, 0, nullptr)) return std::string();
    const CStr* text = cell.AsText();
    return text ? std::string(text->c_str()) : std::string();
}

// The material and duct tables of one prestressing steel and type.
struct TendonTables {
    int sizeItem = 31;
    int layerKind = kBondedTendonLayer;
    short steelForm = 0;       // 0 strand, 1 bar, 2 wire
    int cableItem = -1;        // the tendon-type item holding the cable grid; -1 none
    int cableGrid = -1;
    int ductField = -1;        // the duct dimension's field in the cable grid; -1 none
    int ductItem = -1;         // a duct read from an item's own table (no cable row)
    int ductGrid = -1;
    int ductRecord = 0;
    int ductSub = 0;
    bool known = true;
};

TendonTables StrandTables(int type) {
    TendonTables t;
    t.sizeItem = 31;
    switch (type) {
    case 0: t.cableItem = 32; t.cableGrid = 132; t.ductField = kDuctWidth; break;
    case 1: t.cableItem = 33; t.cableGrid = 134; t.ductField = kDuctDiameter; break;
    case 2:
        // The unbonded monostrand item's first row gives the duct.
        t.layerKind = kUnbondedTendonLayer;
        t.ductItem = 34;
        t.ductGrid = 34;
        t.ductRecord = 0;
        break;
    case 3:
        t.layerKind = kUnbondedTendonLayer;
        t.cableItem = 35;
        t.cableGrid = 136;
        t.ductField = kDuctDiameter;
        break;
    case 4: t.layerKind = kPretensionedTendonLayer; break;
    default: t.known = false; break;
    }
    return t;
}

TendonTables PrestressBarTables(int type, int sizeRow) {
    TendonTables t;
    t.sizeItem = 37;
    t.steelForm = 1;
    // The bonded (137) and unbonded (138) bar duct tables of item 37, one
    // per bar size.
    t.ductItem = 37;
    t.ductSub = sizeRow;
    if (type == 0) t.ductGrid = 137;
    else if (type == 1) { t.ductGrid = 138; t.layerKind = kUnbondedTendonLayer; }
    else t.known = false;
    return t;
}

TendonTables WireTables(int type) {
    TendonTables t;
    t.sizeItem = 38;
    t.steelForm = 2;
    if (type == 0) { t.cableItem = 39; t.cableGrid = 140; t.ductField = kDuctDiameter; }
    else if (type == 1) t.layerKind = kPretensionedTendonLayer;
    else t.known = false;
    return t;
}

}  // namespace xsrows

namespace {

// Reinforcing bars (mesh when `mesh`): the steps of both readers.
void LoadOrdinaryRow(SectionData& s, const BarRow& row, bool mesh) {
    MultiDimArray<float> tensionA(0.0f, 3), tensionB(0.0f, 3), compressionA(0.0f, 3), compressionB(0.0f, 3);
    const int typeRow = row.Data(1);
    const int sizeRow = row.Data(2);
    for (size_t i = 0; i < row.bars.size(); ++i) {
        const BarPosition& bar = row.bars[i];
        const short index = ++s.layerCount;
        if (mesh) s.SetUpMeshLayer(0, 0, typeRow, sizeRow, index);
        else s.SetUpBarLayer(0, 0, typeRow, sizeRow, index);
        SectionLayer& l = s.layers.At(index);
        l.maxBarDiameter = l.minBarDiameter = l.barDiameter;
        l.distanceToEnd = bar.distanceToEnd;
        l.depth = bar.y;
        l.lateralPosition = bar.x;
        l.barCount = mesh ? 1.0f : static_cast<float>(static_cast<short>(row.Data(3)) + 1);
        l.barSizeRow = static_cast<short>(sizeRow);
        // A mesh's area is per metre of width: one main-bar spacing of it.
        l.steelArea = mesh ? SectionData::MeshWireArea(l.mainBarSpacing, l.barArea) : l.barArea * l.barCount;
        l.requiredSteelArea = 0.0f;
        if (i == 0) {
            // The row's first bar fixes the developed share of every bar of
            // the row: the length beyond the section over the development
            // length of the code's rule.
            s.CalcDevelopmentLength(&s.minTensionAnchorage, &s.minCompressionAnchorage, index);
            if (s.tensionDevelopmentLength > 1.0f) {
                const float r = bar.distanceToEnd / s.tensionDevelopmentLength;
                for (int k = 0; k < 3; ++k) tensionA.At(k) = tensionB.At(k) = r;
            }
            if (s.compressionDevelopmentLength > 1.0f) {
                const float r = bar.distanceToEnd / s.compressionDevelopmentLength;
                for (int k = 0; k < 3; ++k) compressionA.At(k) = compressionB.At(k) = r;
            }
        }
        s.SetLayerDevelopmentFractions(tensionA, tensionB, compressionA, compressionB, 1, 1, 1, 1);
        const SectionLayer& d = s.layers.At(index);
        bool developed = false;
        for (int k = 0; k < 3; ++k)
            if (static_cast<double>(d.TensionDevFraction(k)) >= 0.1 ||
                static_cast<double>(d.CompressionDevFraction(k)) >= 0.1)
                developed = true;
        // A bar developed nowhere is withdrawn: the next bar takes its index.
        if (!developed) --s.layerCount;
    }
}

// The prestressing steel of a row through its tables.
void LoadTendonRow(SectionData& s, const BarRow& row, const xsrows::TendonTables& t) {
    using namespace xsrows;
    CDruxDoc* doc = s.GetDocument();
    const int sizeRow = row.Data(1);
    const int anchorage = row.Data(3);
    const int cableRow = row.Data(4);
    const int m = static_cast<int>(row.bars.size());
    if (m == 0) return;
    if (s.layerCount + m + 1 >= s.layers.GetExtent(0)) {
        s.layers.Resize(s.layerCount + m + 1);
        s.workingLayers.Resize(s.layerCount + m + 1);
    }
    auto size = [&](int field) {
        float v = 0.0f;
        ReadCell(doc, t.sizeItem, 0, t.sizeItem, field, sizeRow, 0, &v);
        return v;
    };
    // The strands or wires of one tendon: the cable row's count, 1 without one.
    float n = 1.0f;
    if (t.cableGrid >= 0) {
        float cables = 0.0f;
        if (ReadCell(doc, t.cableItem, sizeRow, t.cableGrid, kCableCount, cableRow, anchorage, &cables))
            n = static_cast<float>(static_cast<short>(cables));
    }
    const int first = s.layerCount + 1;
    for (int i = 0; i < m; ++i) {
        const BarPosition& bar = row.bars[static_cast<size_t>(i)];
        const short index = ++s.layerCount;
        SectionLayer& l = s.layers.At(index);
        l.depth = bar.y;
        l.lateralPosition = bar.x;
        l.barIndex = static_cast<short>(i);
        l.barSizeRow = static_cast<short>(sizeRow);
        ++s.tendonLayerCount;
        if (i > 0) {
            const SectionLayer& f = s.layers.At(first);
            l.kind = f.kind;
            l.name = f.name;
            l.materialType = f.materialType;
            l.barArea = f.barArea;
            l.steelArea = f.steelArea;
            l.barCount = f.barCount;
            l.plasticModulus = f.plasticModulus;
            l.yieldStrength = f.yieldStrength;
            l.peakStress = f.peakStress;
            l.elasticModulus = f.elasticModulus;
            l.steelUltimateStrain = f.steelUltimateStrain;
            l.steelPeakStrain = f.steelPeakStrain;
            l.curveCoefficient = f.curveCoefficient;
            l.curveExponent = f.curveExponent;
            l.tensionDevFraction0 = f.tensionDevFraction0;
            l.tensionDevFraction1 = f.tensionDevFraction1;
            l.tensionDevFraction2 = f.tensionDevFraction2;
            l.compressionDevFraction0 = f.compressionDevFraction0;
            l.compressionDevFraction1 = f.compressionDevFraction1;
            l.compressionDevFraction2 = f.compressionDevFraction2;
            l.onePercentStress = f.onePercentStress;
            l.ductWidth = f.ductWidth;
            l.tendonSlope = f.tendonSlope;
            l.steelStrainLimit = f.steelStrainLimit;
            l.materialFactor = f.materialFactor;
            l.shearMaterialFactor = f.shearMaterialFactor;
            l.includeForShear = f.includeForShear;
            l.distanceToEnd = bar.distanceToEnd;
            l.serviceForce = l.transferForce = n * bar.tendonForce;
            continue;
        }
        if (t.known) {
            l.kind = t.layerKind;
            s.prestressType = t.layerKind == kPretensionedTendonLayer ? 'P' : 'Y';
        }
        l.materialType = t.steelForm;
        // The layer tables name the steel as the materials do.
        l.name = SizeDescription(doc, t.sizeItem, sizeRow).c_str();
        const float area = size(kArea);
        l.barArea = area;
        l.steelArea = area * n;
        l.barCount = 1.0f;
        const float breakingLoad = size(kBreakingLoad);
        const float proof = size(kProofStress);
        const float one = size(kOnePercentStress);
        l.plasticModulus = size(kPlasticModulus);
        if (l.plasticModulus == 0.0f || one == 0.0f) l.plasticModulus = 0.0f;
        // The breaking stress; a size of no area has none (a guard: the
        // table's own check keeps areas at 10 mm² or more).
        const float fpb = area > 0.0f ? breakingLoad * 1000.0f / area : 0.0f;
        const DesignCode code = s.Code();
        // The codes whose design curve is drawn to the breaking stress (as
        // the frame's tendons take it): EN 1992 fpk, the BS 8110 family's
        // fpu, IS 1343's fp.
        const bool breakingIsYield = code == DesignCode::Eurocode2 || code == DesignCode::BS8110 ||
                                     code == DesignCode::SABS0100 || code == DesignCode::CP65 ||
                                     code == DesignCode::CP2013 || code == DesignCode::IS456;
        l.yieldStrength = breakingIsYield || l.plasticModulus != 0.0f ? fpb : proof / 100.0f * fpb;
        l.peakStress = proof / 100.0f * fpb;
        l.elasticModulus = size(kElasticModulus);
        l.steelUltimateStrain = l.steelPeakStrain = size(kBreakingStrain);
        l.curveCoefficient = l.curveExponent = 0.0f;
        if (area != 0.0f && l.elasticModulus != 0.0f && l.plasticModulus != 0.0f && breakingLoad != 0.0f &&
            l.steelPeakStrain != 0.0f) {
            float exponent = 0.0f, coefficient = 0.0f;
            s.FitTendonPowerCurve(breakingLoad, one, area, l.steelPeakStrain, l.elasticModulus, l.plasticModulus,
                                  &exponent, &coefficient);
            l.curveExponent = exponent;
            l.curveCoefficient = coefficient;
        }
        l.steelStrainLimit = size(kDesignStrainLimit) / 100.0f;
        // The design data's steel factor (under CSA A23.3 the tendons' own),
        // a larger factor of the size in its place, scaled up where the
        // size's capacity reduction factor is below the section's.
        l.materialFactor = sectionrules::TendonMaterialFactor(s.Code(), s.reinforcementMaterialFactor);
        const float flexure = size(kFlexureFactor);
        if (flexure != kNoValue && flexure > l.materialFactor) l.materialFactor = flexure;
        l.shearMaterialFactor = s.reinforcementMaterialFactor;
        const float shear = size(kShearFactor);
        if (shear != kNoValue && shear > l.shearMaterialFactor) l.shearMaterialFactor = shear;
        const float phiF = size(kFlexureReduction);
        if (phiF != kNoValue && phiF < s.phiFlexure && s.phiFlexure > 0.0f)
            l.materialFactor = l.materialFactor / (phiF / s.phiFlexure);
        const float phiS = size(kShearReduction);
        if (phiS != kNoValue && phiS < s.phiShear && s.phiShear > 0.0f)
            l.shearMaterialFactor = l.shearMaterialFactor / (phiS / s.phiShear);
        l.includeForShear = static_cast<int>(size(kIncludeForShear));
        l.tensionDevFraction0 = l.tensionDevFraction1 = l.tensionDevFraction2 = 1.0f;
        l.compressionDevFraction0 = l.compressionDevFraction1 = l.compressionDevFraction2 = 1.0f;
        l.onePercentStress = one / 100.0f * fpb;
        float duct = 0.0f;
        if (t.cableGrid >= 0 && t.ductField >= 0) {
            if (!ReadCell(doc, t.cableItem, sizeRow, t.cableGrid, t.ductField, cableRow, anchorage, &duct)) duct = 0.0f;
        } else if (t.ductItem >= 0) {
            const int index = t.ductItem == 34 ? sizeRow : 0;
            if (!ReadCell(doc, t.ductItem, index, t.ductGrid, 0, t.ductRecord, t.ductSub, &duct)) duct = 0.0f;
        }
        if (l.kind != kPretensionedTendonLayer) l.ductWidth = l.barCount * duct;
        l.tendonSlope = 0.0f;
        l.distanceToEnd = bar.distanceToEnd;
        l.serviceForce = l.transferForce = n * bar.tendonForce;
    }
}

}  // namespace

void SectionData::LoadXSectionBarRow(const BarRow& row) { LoadOrdinaryRow(*this, row, false); }

void SectionData::LoadXSectionMeshRow(const BarRow& row) { LoadOrdinaryRow(*this, row, true); }

void SectionData::LoadXSectionStrandRow(const BarRow& row) {
    LoadTendonRow(*this, row, xsrows::StrandTables(row.Data(2)));
}

void SectionData::LoadXSectionPrestressBarRow(const BarRow& row) {
    LoadTendonRow(*this, row, xsrows::PrestressBarTables(row.Data(2), row.Data(1)));
}

void SectionData::LoadXSectionWireRow(const BarRow& row) { LoadTendonRow(*this, row, xsrows::WireTables(row.Data(2))); }

bool LoadXSectionReinforcement(SectionData& s, const std::vector<BarRow>& rows, int extraLayers) {
    s.prestressType = 'N';
    s.tendonLayerCount = 0;
    s.layerCount = 0;
    // Room for every bar at once: growing the arrays ten layers at a time
    // would copy them over and over in a drawing of many bars.
    size_t bars = 0;
    for (const BarRow& row : rows) bars += row.bars.size();
    const int needed = static_cast<int>(std::min<size_t>(bars, 30000)) + 12;
    if (s.layers.GetExtent(0) < needed) {
        s.layers.Resize(needed);
        s.workingLayers.Resize(needed);
    }
    for (const BarRow& row : rows) {
        switch (row.Kind()) {
        case 0: s.LoadXSectionBarRow(row); break;
        case 1: s.LoadXSectionMeshRow(row); break;
        case 3: s.LoadXSectionStrandRow(row); break;
        case 4: s.LoadXSectionPrestressBarRow(row); break;
        case 5: s.LoadXSectionWireRow(row); break;
        default: break;  // FRP strips and unknown steel take no part
        }
    }
    return extraLayers + s.layerCount >= 1 && s.elementCount >= 1;
}
