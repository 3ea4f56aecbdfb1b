// The tendon's copy of its steel: the row of the strand, bar or wire table
// that the tendon's steel diameter selects.
#include "defaults/items/DefStrand.h"
#include "input/prestress/InPrestressDataSet.h"

CGridDataItem* InPrestressDataSet::ReadSteelValues(short tendon) {
    const short type = steelType.Get(tendon);
    const int itemId = type == 0 ? 31 : (type == 1 ? 37 : (type == 2 ? 38 : -1));
    if (itemId < 0 || !itemList) return nullptr;
    auto* item = dynamic_cast<DefStrand*>(itemList->GetItem(itemId, 0));
    // Without the materials' table the tendon keeps the steel it has.
    if (!item) return nullptr;
    const int row = steelDiameter.Get(tendon);
    if (row < 0 || row >= item->sizes.GetExtent(0)) return item;
    const StrandSizeRecord size = item->sizes.Get(row);
    TendonSteelRecord& s = steel.At(tendon);
    s.strandArea = size.area;
    s.strandDiameter = size.diameter;
    s.breakingLoad = size.breakingLoad;
    s.breakingStrain = size.breakingStrain;
    s.proofStress = size.proofStress;
    s.onePercentStress = size.onePercentStress;
    s.elasticModulus = size.elasticModulus;
    s.plasticModulus = size.plasticModulus;
    s.basicRelaxation = size.basicRelaxation;
    s.weight = size.weight;
    s.designStrainLimit = size.designStrainLimit;
    s.materialFactorFlexure = size.materialFactorFlexure;
    s.materialFactorShear = size.materialFactorShear;
    s.capacityFactorFlexure = size.capacityFactorFlexure;
    s.capacityFactorShear = size.capacityFactorShear;
    s.flexuralForShear = static_cast<float>(size.includeForShear);
    CalcSteelCurveParameters(tendon);
    return item;
}
