#include "defaults/items/EarthquakeDesignRecord.h"

#include "defaults/DefaultItemFrame.h"
#include "platform/Archive.h"

namespace {

constexpr int kEarthquakeNineFieldVersion = 60604000;  // 6.6.4

}  // namespace

void EarthquakeDesignRecord::Write(Archive& ar) const {
    ar << minReverseFaceCapacity << minSupportFaceCapacity << minSpanFaceCapacityOfHinge
       << minSpanFaceCapacityOfMaxSpan << minReinforcementFactor << concreteShearNearSupport << shearCapacityBasis
       << earthquakeLoadMultiplier << sectionCapacityMultiplier << neutralAxisDuctilityLimit << strainDuctilityLimit;
}

void EarthquakeDesignRecord::Read(Archive& ar, int fileVersion) {
    ar >> minReverseFaceCapacity >> minSupportFaceCapacity >> minSpanFaceCapacityOfHinge >>
        minSpanFaceCapacityOfMaxSpan >> minReinforcementFactor >> concreteShearNearSupport >> shearCapacityBasis >>
        earthquakeLoadMultiplier >> sectionCapacityMultiplier;
    if (defitem::FileAtMost(fileVersion, kEarthquakeNineFieldVersion)) return;
    ar >> neutralAxisDuctilityLimit >> strainDuctilityLimit;
}
