// The reinforcement of a new frame and the design-code defaults of the
// arrangement rules and shear legs.
#include "input/reinforcement/InReinfDataSet.h"

#include "document/DruxDoc.h"

void InReinfDataSet::ApplyNewFrameSettings(const NewFrameSettings*) {}
void InReinfDataSet::CreateDefaultZones(int) {}
void InReinfDataSet::ApplyCodeBarSpacing() {}
void InReinfDataSet::ApplyCodeMinimumReinforcement() {}
void InReinfDataSet::ApplyDefaultShearLegs() {}

void InReinfDataSet::CollectMaterialUsage(std::vector<MaterialUsage>& usage) {
    MaterialUsage bars;
    bars.itemId = 27;  // the reinforcing bars of the materials
    bars.gridId = 27;
    usage.push_back(bars);
}
