// The reinforcement values of a design section per design code: bar data,
// the bar area of the deepest working layer, the interaction ratio of a
// metal deck, the ultimate strain limited by the steel, the maximum bar
// spacing and the crack width limit.
#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>

#include "defaults/decking/DefMetalDecking.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "design/section/SectionData.h"
#include "document/DruxDoc.h"
#include "input/reinforcement/InReinfDataSet.h"

using defitem::DesignCode;

namespace {

constexpr int kBarItem = 27, kBarTypeGrid = 27, kBarSizeGrid = 141;
constexpr int kMeshItem = 28, kMeshSizeGrid = 127;
constexpr int kDeckItem = 30, kDeckPropertyGrid = 607;
constexpr float kNoFactor = -1.0f;

// The design data's factor with a material's own: a factor above it (not
// -1, not 0) replaces it, then a capacity reduction factor of the material
// (not -1) scales it by phi / that factor.
float CombineMaterialFactor(float designFactor, float materialFactor, float reductionFactor, float phi) {
    float factor = designFactor;
    if (materialFactor != kNoFactor && materialFactor > 0.0f && materialFactor > factor) factor = materialFactor;
    if (reductionFactor != kNoFactor && reductionFactor > 0.0f && phi > 0.0f) factor = factor / (reductionFactor / phi);
    return factor;
}

}  // namespace

void SectionData::GetBarData(short barSizeRow, float* barArea, float* barDiameter, float* yieldStress,
                             float* flexureFactor, float* shearFactor) {
    const int type = barMaterialRow;
    CGridDataItem* table = MaterialItem(kBarItem);
    const short last = static_cast<short>(CountMaterialRecords(kBarItem, kBarSizeGrid, type) - 1);
    *yieldStress = ReadMaterialCellOf(table, kBarTypeGrid, 2, type, 0);
    *flexureFactor = CombineMaterialFactor(reinforcementMaterialFactor, ReadMaterialCellOf(table, kBarTypeGrid, 8, type, 0),
                                           ReadMaterialCellOf(table, kBarTypeGrid, 10, type, 0), phiFlexure);
    *shearFactor = CombineMaterialFactor(reinforcementMaterialFactor, ReadMaterialCellOf(table, kBarTypeGrid, 9, type, 0),
                                         ReadMaterialCellOf(table, kBarTypeGrid, 11, type, 0), phiShear);
    if (barSizeRow > last) {
        *barArea = 0.0f;
        *barDiameter = 0.0f;
        return;
    }
    *barArea = ReadMaterialCellOf(table, kBarSizeGrid, 2, barSizeRow, type);
    *barDiameter = ReadMaterialCellOf(table, kBarSizeGrid, 1, barSizeRow, type);
}

void SectionData::SetDeepestLayerBarArea() {
    deepestLayerValue = 0.0f;
    const bool beam = memberType != 0;
    const float target = beam ? 200.0f : 130.0f;
    const SectionLayer& layer = workingLayers.At(deepestLayer);
    int item = -1, grid = -1, use = -1;
    if (layer.kind == kRoundBarLayer || layer.kind == kDeformedBarLayer) {
        item = kBarItem, grid = kBarSizeGrid, use = 0;
    } else if (layer.kind == kRoundMeshLayer || layer.kind == kDeformedMeshLayer) {
        item = kMeshItem, grid = kMeshSizeGrid, use = 1;
    }
    if (item >= 0) {
        deepestLayerValue = layer.minBarArea;
        if (deepestLayerValue > 1.0f && deepestLayerValue <= 10000.0f) return;
        InReinfDataSet* reinforcement = InputReinforcement();
        const int type = reinforcement ? reinforcement->generalReinf.Get(use).materialRow : 0;
        const int sizes = CountMaterialRecords(item, grid, type);
        float found = sizes > 0 ? ReadMaterialCell(item, grid, 2, sizes - 1, type) : 0.0f;
        for (int row = 0; row < sizes; ++row) {
            const float area = ReadMaterialCell(item, grid, 2, row, type);
            if (area > target - 50.0f && area < target + 50.0f) {
                found = area;
                break;
            }
        }
        deepestLayerValue = found;
    }
    if (deepestLayerValue < 1.0f) deepestLayerValue = beam ? 200.0f : 100.0f;
}

void SectionData::CalcDeckingMechanicalResistance(float sheetThickness, float ribSpaces, float* resistance) const {
    const double t = sheetThickness, ribs = ribSpaces;
    if (*resistance == -1.0f) {
        *resistance = static_cast<float>(std::pow(t, static_cast<double>(0.9f)) * ((1.2 - 0.1 * ribs) * 0.85) * 380.0);
    } else if (*resistance == -2.0f) {
        const float exponent = 0.015f * concreteStrength + 0.35f;
        const double fc = concreteStrength;
        *resistance =
            static_cast<float>(std::pow(t, static_cast<double>(exponent)) * ((1.2 - 0.1 * ribs) * 0.85) * (3.8 * fc + 345.0));
    }
}

float SectionData::GetDeckShearBond(short layerIndex) {
    auto* decking = dynamic_cast<DefMetalDecking*>(document ? document->GetDataItem(kDeckItem, 0) : nullptr);
    const SectionLayer& working = workingLayers.At(layerIndex);
    float resistance = 0.0f, thickness = 0.0f, ribSpaces = 0.0f;
    if (decking) {
        const int supplier = decking->GetActiveSupplierIndex();
        auto cell = [&](int field) {
            CellValueRef v;
            if (!decking->CellOf(v, field, working.barSizeRow, kDeckPropertyGrid, working.materialType, supplier))
                return 0.0f;
            if (const float* f = v.AsFloat()) return *f;
            if (const short* s = v.AsShort()) return static_cast<float>(*s);
            return 0.0f;
        };
        resistance = cell(8);
        thickness = cell(1);
        ribSpaces = cell(4);
    }
    if (resistance < 0.0f) CalcDeckingMechanicalResistance(thickness, ribSpaces, &resistance);
    return resistance;
}

float SectionData::GetDeckInteractionRatio(short layerIndex) {
    const float resistance = GetDeckShearBond(layerIndex);
    const SectionLayer& layer = layers.At(layerIndex);
    const float developed = layer.distanceToEnd * resistance * layer.lateralPosition / 1000.0f;
    const float sheetForce = layer.barArea * layer.yieldStrength;
    // A sheet without force has nothing to develop.
    if (!(sheetForce > 0.0f)) return 0.0f;
    return std::min(developed, sheetForce) / sheetForce;
}

void SectionData::LimitUltimateStrain(float neutralAxisDepth) {
    SetUltimateStrain();
    if (designCase != 0 && designCase != 1) return;
    topStrain = ultimateStrain;
    // A section wholly in compression under Eurocode 2 and IS 456 turns
    // about the pivot C (EN 1992-1-1 cl. 6.1 (6) and Figure 6.1; IS
    // 456:2000 cl. 39.1 (b)): the strain at (1 - ec2 / ecu2) h from the
    // compressed face is ec2 (ParabolaPeakStrain), so that the
    // face's strain is ec2 x / (x - (1 - ec2 / ecu2) h) once x > h.
    const DesignCode code = Code();
    if ((code == DesignCode::Eurocode2 || code == DesignCode::IS456) && neutralAxisDepth > sectionDepth &&
        sectionDepth > 0.0f) {
        const double ec2 = ParabolaPeakStrain(code, characteristicStrength);
        if (ultimateStrain > ec2) {
            const double pivot = (1.0 - ec2 / ultimateStrain) * sectionDepth;
            topStrain = static_cast<float>(ec2 * neutralAxisDepth / (neutralAxisDepth - pivot));
        }
    }
    // The frame's rectangular block (the AS 3600 editions at ultimate) keeps
    // a layer within its strain limit as the curve does: the block's force
    // does not depend on the face strain, but a layer that would pass its
    // limit (an FRP sheet that breaks) would otherwise lose its force at
    // the shallow trial depths of the solution.
    const bool frameBlock = concreteModel == 1 && documentKind == 229;
    if (limitReinforcementStrain != 'Y' || (concreteModel != 0 && concreteModel != 2 && !frameBlock)) return;
    const float x = neutralAxisDepth;
    float limit = ultimateStrain;
    for (int i = 1; i <= layerCount; ++i) {
        const SectionLayer& layer = workingLayers.At(i);
        if (layer.kind == kUnbondedTendonLayer || layer.kind == kMetalDeckLayer) continue;
        if (!(layer.depth > x)) continue;
        if (!(layer.steelArea > 0.0f) && i != deepestLayer) continue;
        float usable = layer.steelStrainLimit;
        if (!(usable >= 0.1f && usable <= 1.0f))
            usable = (layer.ductilityClass == 0 || layer.ductilityClass == 2) ? 0.9f : 0.6f;
        float prestrain = 0.0f;
        if (layer.serviceForce != 0.0f && layer.steelArea > 0.0f && layer.elasticModulus > 0.0f)
            prestrain = layer.serviceForce * 1000.0f / layer.steelArea / layer.elasticModulus;
        if (layer.steelPeakStrain * usable > prestrain) {
            const float e = x / (layer.depth - x) * (layer.steelPeakStrain * usable - prestrain);
            if (e > 0.0f) limit = std::min(limit, e);
        }
    }
    if (topStrain > limit) topStrain = limit;
}

float SectionData::GetMaxBarSpacing(float spacing) const {
    const float d = sectionDepth;
    const float capped = std::min(500.0f, spacing);
    switch (Code()) {
    case DesignCode::ACI318: return std::min(2.0f * d, 457.2f);
    case DesignCode::NZS3101: return std::min(2.0f * d, 300.0f);
    case DesignCode::CSA_A23_3: return std::min({300.0f, 2.0f * d, capped});
    case DesignCode::Eurocode2: return std::min(350.0f, 1.5f * d);
    case DesignCode::AS3600:
    case DesignCode::AS1480:
    case DesignCode::IS456:
    case DesignCode::AS3600_2009:
    case DesignCode::AS3600_2018:
    case DesignCode::AS5100: return std::min(300.0f, 2.0f * d);
    case DesignCode::BS8110:
    case DesignCode::SABS0100:
    case DesignCode::CP65:
    case DesignCode::CP2013: return std::min(500.0f, 2.0f * d);
    default: return capped;
    }
}

void SectionData::SetCrackWidthLimit() {
    const float m = crackWidthMethod;
    if (m == 0.0f) {
        crackWidthLimit = -1.0f;
        return;
    }
    const DesignCode code = Code();
    switch (code) {
    case DesignCode::Eurocode2:
    case DesignCode::BS8110:
    case DesignCode::SABS0100:
    case DesignCode::CP65:
    case DesignCode::CP2013:
    case DesignCode::IS456:
    case DesignCode::AS3600_2018:
    case DesignCode::AS5100:
        if (m > 1.0f && m < 6.0f) {
            crackWidthLimit = (m - 1.0f) * 0.1f;
            return;
        }
        break;
    default: break;
    }
    switch (code) {
    case DesignCode::BS8110:
    case DesignCode::SABS0100:
    case DesignCode::CP65:
    case DesignCode::CP2013:
    case DesignCode::IS456: crackWidthLimit = tendonLayerCount > 0 ? 0.2f : 0.3f; break;
    case DesignCode::Eurocode2: crackWidthLimit = (tendonLayerCount <= 0 || reinforcedFlag == 'N') ? 0.3f : 0.2f; break;
    case DesignCode::AS3600:
    case DesignCode::AS1480:
    case DesignCode::AS3600_2009:
    case DesignCode::AS3600_2018:
    case DesignCode::AS5100: crackWidthLimit = 0.3f; break;
    default: crackWidthLimit = 0.0f; break;  // ACI-318, CSA A23.3, NZS 3101 and any other number
    }
}

// ------------------------------------------------------------ layer materials from the bar and mesh tables

namespace {

constexpr int kFrpItem = 29, kFrpTypeGrid = 29, kFrpSizeGrid = 128;
constexpr int kDeckSheetGrid = 30;

// A cell's number (a float, short, int or one-byte flag); 0 when the cell
// cannot be read.
float LayerCellNumber(const CellValueRef& v) {
    if (const float* f = v.AsFloat()) return *f;
    if (const short* s = v.AsShort()) return static_cast<float>(*s);
    if (const int* i = v.AsInt()) return static_cast<float>(*i);
    if (const char* c = v.AsChar()) return static_cast<float>(*c);
    return 0.0f;
}
std::string LayerCellText(const CellValueRef& v) {
    const CStr* t = v.AsText();
    return t ? std::string(t->c_str()) : std::string();
}

// The material factors of a layer from the table's own (-1: none): a
// larger material factor replaces the section's, and a capacity reduction
// factor below the code's raises it by phi / that factor.
void SetLayerMaterialFactors(SectionLayer& l, float designFactor, float flexure, float shear, float flexureReduction,
                             float shearReduction, float phiFlexure, float phiShear) {
    l.materialFactor = designFactor;
    if (flexure != kNoFactor && flexure > l.materialFactor) l.materialFactor = flexure;
    l.shearMaterialFactor = designFactor;
    if (shear != kNoFactor && shear > l.shearMaterialFactor) l.shearMaterialFactor = shear;
    if (flexureReduction != kNoFactor && flexureReduction > 0.0f && flexureReduction < phiFlexure)
        l.materialFactor = l.materialFactor / (flexureReduction / phiFlexure);
    if (shearReduction != kNoFactor && shearReduction > 0.0f && shearReduction < phiShear)
        l.shearMaterialFactor = l.shearMaterialFactor / (shearReduction / phiShear);
}

// Steps shared by the FRP and the deck layer: room for the layer, its
// source, kind and strains from the stresses and the modulus.
SectionLayer& StartSheetLayer(SectionData& s, short layerTag, short barIndex, int materialRow, short layerIndex,
                              int kind) {
    s.MakeRoomForLayer(layerIndex);
    SectionLayer& l = s.layers.At(layerIndex);
    l.materialType = static_cast<short>(materialRow);
    l.layerTag = layerTag;
    l.barIndex = barIndex;
    l.kind = kind;
    return l;
}

void SetSheetStrains(SectionLayer& l) {
    if (l.elasticModulus > 0.0f) l.steelUltimateStrain = l.peakStress / l.elasticModulus;
    l.steelPeakStrain = l.steelUltimateStrain;
}

void ClearSheetForces(SectionLayer& l) {
    l.plasticModulus = l.onePercentStress = l.serviceForce = l.longTermForceLoss = l.transferForce = 0.0f;
    l.decompressionStress = l.workingStress = l.stressChange = 0.0f;
}

}  // namespace


namespace {

// The fields of a bar or mesh type row (grids 27 and 28).
constexpr int kTypeDesignation = 0, kTypeSurface = 1, kTypeYield = 2, kTypeModulus = 3, kTypeDuctility = 4,
              kTypePeakStrain = 5, kTypePeakStress = 6, kTypeStrainLimit = 7, kTypeFlexureFactor = 8,
              kTypeShearFactor = 9, kTypeFlexureReduction = 10, kTypeShearReduction = 11, kTypeIncludeForShear = 12;
constexpr int kMeshTypeGrid = 28;

// One type row of the bar table (item 27) or the mesh table (item 28) and
// its sizes, read cell by cell as SectionData::ReadMaterialCellOf reads
// them. The program's own bar and mesh tables are read straight from their
// records (the type row found once); any other table through its cells.
// Reading a bar type's designation, type or yield stress through the
// table's cells marks the frame's reinforcement views for update: the
// layer's name reads the designation through the cells (NameSteelLayer),
// which marks what the straight reads of the other two leave unmarked.
class SteelTypeRow {
public:
    SteelTypeRow(CGridDataItem* table, int typeGrid, int sizeGrid, int typeRow)
        : table_(table), typeGrid_(typeGrid), sizeGrid_(sizeGrid), typeRow_(typeRow) {
        // Only the tables themselves: a table derived from them may read
        // its cells otherwise.
        if (!table || typeRow < 0) return;
        if (typeGrid == kBarTypeGrid && sizeGrid == kBarSizeGrid && typeid(*table) == typeid(DefReinBar)) {
            auto& bars = static_cast<DefReinBar&>(*table);
            type_ = &TypeRecord(bars.tables.types, typeRow);
            barSizes_ = bars.tables.SizesOfType(typeRow);
            typed_ = true;
        } else if (typeGrid == kMeshTypeGrid && sizeGrid == kMeshSizeGrid && typeid(*table) == typeid(DefMesh)) {
            auto& meshes = static_cast<DefMesh&>(*table);
            type_ = &TypeRecord(meshes.tables.types, typeRow);
            meshSizes_ = meshes.tables.SizesOfType(typeRow);
            typed_ = true;
        }
    }

    CGridDataItem* Table() const { return table_; }
    int TypeRow() const { return typeRow_; }
    int TypeGrid() const { return typeGrid_; }
    int SizeGrid() const { return sizeGrid_; }

    // ReadMaterialCellOf(table, typeGrid, field, typeRow, 0).
    float Type(int field) const {
        if (!typed_) return SectionData::ReadMaterialCellOf(table_, typeGrid_, field, typeRow_, 0);
        CellValueRef cell;
        if (field < 0 || field > 13 || !defitem::ReinfTypeCell(*type_, field, cell)) return 0.0f;
        return SectionData::MaterialCellNumber(cell);
    }
    // ReadMaterialCellOf(table, sizeGrid, field, sizeRow, typeRow).
    float Size(int field, int sizeRow) const {
        if (!typed_) return SectionData::ReadMaterialCellOf(table_, sizeGrid_, field, sizeRow, typeRow_);
        CellValueRef cell;
        if (field < 0 || sizeRow < 0 || !SizeCell(field, sizeRow, cell)) return 0.0f;
        return SectionData::MaterialCellNumber(cell);
    }
    // The text of a size's cell (the nominal size, field 0); empty when the
    // cell cannot be read or holds no text.
    const CStr* SizeText(int field, int sizeRow) const {
        CellValueRef cell;
        if (!table_ || sizeRow < 0) return nullptr;
        if (typed_) {
            if (!SizeCell(field, sizeRow, cell)) return nullptr;
        } else {
            table_->GetCellValuePointer(cell, field, sizeRow, sizeGrid_, typeRow_, nullptr);
        }
        return cell.AsText();
    }

private:
    // The type row the table's cells read: the record, or the table's
    // default record for a row it does not hold. It is only read.
    static ReinfTypeRecord& TypeRecord(MultiDimArray<ReinfTypeRecord>& types, int row) {
        return const_cast<ReinfTypeRecord&>(std::as_const(types).At(row));
    }
    bool SizeCell(int field, int sizeRow, CellValueRef& cell) const {
        if (barSizes_) return defitem::BarSizeCell(barSizes_->At(sizeRow), field, cell);
        if (meshSizes_) return defitem::MeshSizeCell(meshSizes_->At(sizeRow), field, cell);
        return false;
    }

    CGridDataItem* table_;
    int typeGrid_, sizeGrid_, typeRow_;
    bool typed_ = false;
    ReinfTypeRecord* type_ = nullptr;
    MultiDimArray<BarSizeRecord>* barSizes_ = nullptr;
    MultiDimArray<MeshSizeRecord>* meshSizes_ = nullptr;
};

// The type fields of a bar or mesh layer (kind roundKind or the next).
void SetSteelLayerType(SectionData& s, const SteelTypeRow& row, short layerTag, short barIndex, short layerIndex,
                       int roundKind) {
    s.MakeRoomForLayer(layerIndex);
    SectionLayer& l = s.layers.At(layerIndex);
    l.materialType = static_cast<short>(row.TypeRow());
    l.layerTag = layerTag;
    l.barIndex = barIndex;
    const float surface = row.Type(kTypeSurface);
    l.kind = surface == 0.0f ? roundKind : roundKind + 1;
    l.yieldStrength = row.Type(kTypeYield);
    l.elasticModulus = row.Type(kTypeModulus);
    l.peakStress = row.Type(kTypePeakStress);
    l.steelPeakStrain = l.steelUltimateStrain = row.Type(kTypePeakStrain);
    l.steelStrainLimit = row.Type(kTypeStrainLimit) / 100.0f;
    SetLayerMaterialFactors(l, s.reinforcementMaterialFactor, row.Type(kTypeFlexureFactor),
                            row.Type(kTypeShearFactor), row.Type(kTypeFlexureReduction),
                            row.Type(kTypeShearReduction), s.phiFlexure, s.phiShear);
    l.includeForShear = static_cast<int>(row.Type(kTypeIncludeForShear));
    l.ductilityClass = static_cast<short>(row.Type(kTypeDuctility));
    l.modulusFactor = 1.0f;
    l.plasticModulus = l.onePercentStress = l.serviceForce = l.transferForce = l.longTermForceLoss = 0.0f;
    l.curveCoefficient = l.curveExponent = 0.0f;
    l.workingStress = l.decompressionStress = l.stressChange = 0.0f;
    // The sheet width belongs to the newest layer, which is this one for
    // every caller that appends a layer.
    s.layers.At(s.layerCount).lateralPosition = 0.0f;
}

// A bar or mesh layer's name: the type's designation and the size's
// nominal size. The designation is read through the table's cells (see
// SteelTypeRow).
void NameSteelLayer(SectionData& s, const SteelTypeRow& row, int sizeRow, short layerIndex) {
    CGridDataItem* table = row.Table();
    CellValueRef designation;
    if (table && row.TypeRow() >= 0)
        table->GetCellValuePointer(designation, kTypeDesignation, row.TypeRow(), row.TypeGrid(), 0, nullptr);
    const CStr* type = designation.AsText();
    const CStr* size = row.SizeText(0, sizeRow);
    LayerName& name = s.layers.At(layerIndex).name;
    name = type ? type->c_str() : "";
    if (size) name += *size;
}

}  // namespace

void SectionData::MakeRoomForLayer(short layerIndex) {
    const int extent = layers.GetExtent(0);
    const int room = LayerRoomFor(extent, layerIndex);
    if (room == extent) return;
    layers.Resize(room);
    workingLayers.Resize(room);
}

namespace {

void SetUpBar(SectionData& s, const SteelTypeRow& row, short layerTag, short barIndex, int sizeRow, short layerIndex) {
    SetSteelLayerType(s, row, layerTag, barIndex, layerIndex, kRoundBarLayer);
    SectionLayer& l = s.layers.At(layerIndex);
    l.barDiameter = row.Size(1, sizeRow);
    l.barArea = row.Size(2, sizeRow);
    l.barInertia = row.Size(3, sizeRow);
    NameSteelLayer(s, row, sizeRow, layerIndex);
}

void SetBarLimits(SectionData& s, const SteelTypeRow& row, short maxSizeRow, short minSizeRow, short layerIndex) {
    SectionLayer& l = s.layers.At(layerIndex);
    l.maxBarDiameter = row.Size(1, maxSizeRow);
    l.minBarDiameter = row.Size(1, minSizeRow);
    l.minBarArea = row.Size(2, minSizeRow);
}

}  // namespace

void SectionData::SetUpBarLayer(short layerTag, short barIndex, int barTypeRow, int barSizeRow, short layerIndex) {
    const SteelTypeRow row(MaterialItem(kBarItem), kBarTypeGrid, kBarSizeGrid, barTypeRow);
    SetUpBar(*this, row, layerTag, barIndex, barSizeRow, layerIndex);
}

void SectionData::SetUpBarLayerWithLimits(short layerTag, short barIndex, short barTypeRow, int barSizeRow,
                                          short maxSizeRow, short minSizeRow, short layerIndex) {
    const SteelTypeRow row(MaterialItem(kBarItem), kBarTypeGrid, kBarSizeGrid, barTypeRow);
    SetUpBar(*this, row, layerTag, barIndex, barSizeRow, layerIndex);
    SetBarLimits(*this, row, maxSizeRow, minSizeRow, layerIndex);
}

void SectionData::SetUpMeshLayer(short layerTag, short barIndex, int meshTypeRow, int meshSizeRow, short layerIndex) {
    const SteelTypeRow row(MaterialItem(kMeshItem), kMeshTypeGrid, kMeshSizeGrid, meshTypeRow);
    SetSteelLayerType(*this, row, layerTag, barIndex, layerIndex, kRoundMeshLayer);
    SectionLayer& l = layers.At(layerIndex);
    l.barDiameter = row.Size(1, meshSizeRow);
    l.barArea = row.Size(2, meshSizeRow);
    l.mainBarSpacing = row.Size(3, meshSizeRow);
    l.crossBarDiameter = row.Size(5, meshSizeRow);
    l.crossBarArea = row.Size(6, meshSizeRow);
    l.crossBarSpacing = row.Size(7, meshSizeRow);
    l.barInertia = row.Size(4, meshSizeRow);
    NameSteelLayer(*this, row, meshSizeRow, layerIndex);
}

float SectionData::DrawnBarArea(bool mesh, int typeRow, int sizeRow) {
    if (typeRow < 0 || sizeRow < 0) return 0.0f;
    if (!mesh) return SteelTypeRow(MaterialItem(kBarItem), kBarTypeGrid, kBarSizeGrid, typeRow).Size(2, sizeRow);
    const SteelTypeRow row(MaterialItem(kMeshItem), kMeshTypeGrid, kMeshSizeGrid, typeRow);
    return MeshWireArea(row.Size(3, sizeRow), row.Size(2, sizeRow));
}

void SectionData::SetBarLayerLimits(short, short, short barTypeRow, short maxSizeRow, short minSizeRow,
                                    short layerIndex) {
    const SteelTypeRow row(MaterialItem(kBarItem), kBarTypeGrid, kBarSizeGrid, barTypeRow);
    SetBarLimits(*this, row, maxSizeRow, minSizeRow, layerIndex);
}

CGridDataItem* SectionData::OwnSteelTable(int steelType) {
    if (steelType != 0 && steelType != 1) return nullptr;
    CGridDataItem* table = MaterialItem(steelType == 0 ? kBarItem : kMeshItem);
    if (!table) return nullptr;
    const bool own = steelType == 0 ? typeid(*table) == typeid(DefReinBar) : typeid(*table) == typeid(DefMesh);
    return own ? table : nullptr;
}

void SectionData::ReadSteelDesignation(CGridDataItem* table, int steelType, int typeRow) {
    if (!table || typeRow < 0) return;
    CellValueRef designation;
    table->GetCellValuePointer(designation, kTypeDesignation, typeRow, steelType == 0 ? kBarTypeGrid : kMeshTypeGrid,
                               0, nullptr);
}

void SectionData::SetMeshDiameters(short, short, short meshTypeRow, short maxSizeRow, short minSizeRow,
                                     short layerIndex) {
    const SteelTypeRow row(MaterialItem(kMeshItem), kMeshTypeGrid, kMeshSizeGrid, meshTypeRow);
    SectionLayer& l = layers.At(layerIndex);
    l.maxBarDiameter = row.Size(1, maxSizeRow);
    l.minBarDiameter = row.Size(1, minSizeRow);
}


void SectionData::SetFrpLayerMaterial(short layerTag, short barIndex, int materialRow, int sizeRow,
                                      short layerIndex) {
    SectionLayer& l = StartSheetLayer(*this, layerTag, barIndex, materialRow, layerIndex, kFrpLayer);
    CGridDataItem* item = document ? document->GetDataItem(kFrpItem, 0) : nullptr;
    auto cell = [&](int grid, int field, int record, int sub) {
        CellValueRef v;
        if (item && record >= 0) item->GetCellValuePointer(v, field, record, grid, sub, nullptr);
        return v;
    };
    auto type = [&](int field) { return LayerCellNumber(cell(kFrpTypeGrid, field, materialRow, 0)); };
    auto size = [&](int field) { return LayerCellNumber(cell(kFrpSizeGrid, field, sizeRow, materialRow)); };
    l.name = (LayerCellText(cell(kFrpTypeGrid, 0, materialRow, 0)) + LayerCellText(cell(kFrpSizeGrid, 0, sizeRow, materialRow)))
                 .c_str();
    l.yieldStrength = type(1);
    l.peakStress = type(1);
    l.elasticModulus = type(2);
    SetSheetStrains(l);
    l.steelStrainLimit = type(3) / 100.0f;
    SetLayerMaterialFactors(l, reinforcementMaterialFactor, type(4), type(5), type(7), type(8), phiFlexure, phiShear);
    l.modulusFactor = type(6);
    l.includeForShear = static_cast<int>(type(9));
    l.ductilityClass = 1;
    l.lateralPosition = size(2);
    l.barDiameter = size(1);
    l.barArea = size(3);
    ClearSheetForces(l);
    l.barInertia = 0.0f;
}

void SectionData::SetMetalDeckLayerMaterial(short layerTag, short barIndex, int materialRow, int sizeRow,
                                            short layerIndex) {
    SectionLayer& l = StartSheetLayer(*this, layerTag, barIndex, materialRow, layerIndex, kMetalDeckLayer);
    auto* decking = dynamic_cast<DefMetalDecking*>(document ? document->GetDataItem(kDeckItem, 0) : nullptr);
    const int supplier = decking ? decking->GetActiveSupplierIndex() : -1;
    auto cell = [&](int grid, int field, int record, int sub) {
        CellValueRef v;
        if (decking && supplier >= 0 && record >= 0) decking->CellOf(v, field, record, grid, sub, supplier);
        return v;
    };
    auto sheet = [&](int field) { return LayerCellNumber(cell(kDeckSheetGrid, field, materialRow, supplier)); };
    auto row = [&](int field) { return LayerCellNumber(cell(kDeckPropertyGrid, field, sizeRow, materialRow)); };
    l.name = (LayerCellText(cell(kDeckSheetGrid, 0, materialRow, supplier)) +
              LayerCellText(cell(kDeckPropertyGrid, 0, sizeRow, materialRow)))
                 .c_str();
    l.yieldStrength = sheet(1);
    l.peakStress = sheet(4);
    l.elasticModulus = sheet(2);
    SetSheetStrains(l);
    l.steelStrainLimit = sheet(5) / 100.0f;
    SetLayerMaterialFactors(l, reinforcementMaterialFactor, sheet(6), sheet(7), sheet(8), sheet(9), phiFlexure,
                            phiShear);
    l.modulusFactor = 1.0f;
    l.includeForShear = static_cast<int>(sheet(10));
    l.ductilityClass = 1;
    l.lateralPosition = row(2);
    l.barDiameter = row(5);
    l.barArea = row(6);
    l.barInertia = row(7);
    ClearSheetForces(l);
}

void SectionData::GetMeshData(short meshSizeRow, float* barArea, float* barDiameter, float* yieldStress,
                              float* barSpacing, float* flexureFactor, float* shearFactor) {
    const int type = barMaterialRow;
    CGridDataItem* table = MaterialItem(kMeshItem);
    const short last = static_cast<short>(CountMaterialRecords(kMeshItem, kMeshSizeGrid, type) - 1);
    *yieldStress = ReadMaterialCellOf(table, kMeshTypeGrid, 2, type, 0);
    *flexureFactor = CombineMaterialFactor(reinforcementMaterialFactor, ReadMaterialCellOf(table, kMeshTypeGrid, 8, type, 0),
                                           ReadMaterialCellOf(table, kMeshTypeGrid, 10, type, 0), phiFlexure);
    *shearFactor = CombineMaterialFactor(reinforcementMaterialFactor, ReadMaterialCellOf(table, kMeshTypeGrid, 9, type, 0),
                                         ReadMaterialCellOf(table, kMeshTypeGrid, 11, type, 0), phiShear);
    if (meshSizeRow > last) {
        *barArea = *barDiameter = *barSpacing = 0.0f;
        return;
    }
    *barArea = ReadMaterialCellOf(table, kMeshSizeGrid, 2, meshSizeRow, type);
    *barDiameter = ReadMaterialCellOf(table, kMeshSizeGrid, 1, meshSizeRow, type);
    *barSpacing = ReadMaterialCellOf(table, kMeshSizeGrid, 3, meshSizeRow, type);
}

int SectionData::HasDeckingLayer() const {
    for (int i = 1; i <= layerCount; ++i)
        if (workingLayers.At(i).kind == kMetalDeckLayer) return 1;
    return 0;
}
