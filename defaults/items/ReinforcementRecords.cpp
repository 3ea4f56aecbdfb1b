/*
 * Moves the reinforcement catalogue records to and from an archive and compares them field by
 * field. Values are streamed without names or tags, so the order of the operands is the file
 * format, and reading must follow the writing order exactly. The type records are written in the
 * newest layout only, while their reading picks a layout from the file version and fills in what
 * older files lack. The size records take no version: one function serves both directions and asks
 * the archive which one applies.
 */
#include "defaults/items/ReinforcementRecords.h"

#include "defaults/DefaultItemFrame.h"
#include "platform/Archive.h"

namespace {

// First file versions that hold the added fields. Both tests below are "less than", so a file of
// exactly 6211 or 6214 already has them.
constexpr int kReinfTypeFactorsVersion = 6211;
constexpr int kReinfTypeCapacityVersion = 6214;

}  // namespace

// ------------------------------------------------------------ ReinfTypeRecord

void ReinfTypeRecord::Write(Archive& ar) const {
    // No version is written here; the caller must record one of at least 6214 for Read to take
    // this layout back. The flag is cast so that its stored width stays 32 bits.
    ar << designation << surfaceType << yieldStress << elasticModulus << ductilityClass << peakStrain << peakStress
       << description << designStrainLimit << materialFactorFlexure << materialFactorShear << capacityFactorFlexure
       << capacityFactorShear << static_cast<int32_t>(includeForShear);
}

void ReinfTypeRecord::Read(Archive& ar, int version) {
    // Comes before the first field, because the layout cannot be chosen without a version.
    defitem::RequireKnownVersion(ar, version);
    ar >> designation >> surfaceType >> yieldStress >> elasticModulus >> ductilityClass >> peakStrain >> peakStress >>
        description;
    // Missing fields are assigned rather than left alone, since the record may hold values from
    // earlier use. The two tests run in file order: version 6212 reads the strain limit and
    // material factors here, then takes -1 and 'Y' below.
    if (version < kReinfTypeFactorsVersion) {
        designStrainLimit = 90.0f;
        materialFactorFlexure = materialFactorShear = -1.0f;
    } else {
        ar >> designStrainLimit >> materialFactorFlexure >> materialFactorShear;
    }
    if (version < kReinfTypeCapacityVersion) {
        capacityFactorFlexure = capacityFactorShear = -1.0f;
        includeForShear = 'Y';
    } else {
        int32_t include = 0;
        ar >> capacityFactorFlexure >> capacityFactorShear >> include;
        includeForShear = include;
    }
}

bool ReinfTypeRecord::operator==(const ReinfTypeRecord& o) const {
    // Floats are compared exactly, without tolerance, so a record holding a NaN is unequal even to
    // itself.
    return designation == o.designation && surfaceType == o.surfaceType && yieldStress == o.yieldStress &&
           elasticModulus == o.elasticModulus && ductilityClass == o.ductilityClass && peakStrain == o.peakStrain &&
           peakStress == o.peakStress && description == o.description && designStrainLimit == o.designStrainLimit &&
           materialFactorFlexure == o.materialFactorFlexure && materialFactorShear == o.materialFactorShear &&
           capacityFactorFlexure == o.capacityFactorFlexure && capacityFactorShear == o.capacityFactorShear &&
           includeForShear == o.includeForShear;
}

// ------------------------------------------------------------ sizes

void BarSizeRecord::Serialize(Archive& ar) {
    // Both branches must list the same fields in the same order. The minimum of 21 bytes is five
    // floats of 4 plus at least one byte for the text, so a new field changes that constant too.
    if (ar.IsStoring()) ar << nominalSize << diameter << area << inertia << weight << stockLength;
    else ar >> nominalSize >> diameter >> area >> inertia >> weight >> stockLength;
}

bool BarSizeRecord::operator==(const BarSizeRecord& o) const {
    return nominalSize == o.nominalSize && diameter == o.diameter && area == o.area && inertia == o.inertia &&
           weight == o.weight && stockLength == o.stockLength;
}

void MeshSizeRecord::Serialize(Archive& ar) {
    // Nine floats and the text give the minimum of 37 bytes; without a version, a field added here
    // would shift everything read after it in existing files.
    if (ar.IsStoring())
        ar << nominalSize << mainDiameter << mainArea << mainSpacing << mainInertia << crossDiameter << crossArea
           << crossSpacing << weight << stockLength;
    else
        ar >> nominalSize >> mainDiameter >> mainArea >> mainSpacing >> mainInertia >> crossDiameter >> crossArea >>
            crossSpacing >> weight >> stockLength;
}

bool MeshSizeRecord::operator==(const MeshSizeRecord& o) const {
    return nominalSize == o.nominalSize && mainDiameter == o.mainDiameter && mainArea == o.mainArea &&
           mainSpacing == o.mainSpacing && mainInertia == o.mainInertia && crossDiameter == o.crossDiameter &&
           crossArea == o.crossArea && crossSpacing == o.crossSpacing && weight == o.weight &&
           stockLength == o.stockLength;
}

void CarbonFiberSizeRecord::Serialize(Archive& ar) {
    if (ar.IsStoring()) ar << nominalSize << thickness << width << area << weight << stockLength;
    else ar >> nominalSize >> thickness >> width >> area >> weight >> stockLength;
}

bool CarbonFiberSizeRecord::operator==(const CarbonFiberSizeRecord& o) const {
    return nominalSize == o.nominalSize && thickness == o.thickness && width == o.width && area == o.area &&
           weight == o.weight && stockLength == o.stockLength;
}

// ------------------------------------------------------------ CarbonFiberTypeRecord

void CarbonFiberTypeRecord::Write(Archive& ar) const {
    // Unlike in the bar and mesh types, the description goes last, after the include flag.
    ar << designation << breakingStress << elasticModulus << designStrainLimit << materialFactorFlexure
       << materialFactorShear << materialFactorModulus << capacityFactorFlexure << capacityFactorShear
       << static_cast<int32_t>(includeForShear) << description;
}

void CarbonFiberTypeRecord::Read(Archive& ar, int version) {
    defitem::RequireKnownVersion(ar, version);
    ar >> designation >> breakingStress >> elasticModulus;
    // Tested from newest to oldest, so the second test is reached only by 6211 to 6213. The
    // description closes all three layouts, which is why each branch reads it itself.
    if (version >= kReinfTypeCapacityVersion) {
        int32_t include = 0;
        ar >> designStrainLimit >> materialFactorFlexure >> materialFactorShear >> materialFactorModulus >>
            capacityFactorFlexure >> capacityFactorShear >> include >> description;
        includeForShear = include;
    } else if (version >= kReinfTypeFactorsVersion) {
        ar >> designStrainLimit >> materialFactorFlexure >> materialFactorShear >> materialFactorModulus >> description;
        capacityFactorFlexure = capacityFactorShear = -1.0f;
        // The substituted flag depends on the branch: a 6212 file gives 'N', a 6210 file 'Y'.
        includeForShear = 'N';
    } else {
        // The reads must stay although the values are discarded: they move the archive 12 bytes
        // on, to where the description starts.
        for (int i = 0; i < 3; ++i) ar.ReadUInt32();  // three values of the old layout, no longer used
        ar >> description;
        designStrainLimit = 50.0f;
        materialFactorFlexure = materialFactorShear = materialFactorModulus = -1.0f;
        capacityFactorFlexure = capacityFactorShear = -1.0f;
        includeForShear = 'Y';
    }
}

bool CarbonFiberTypeRecord::operator==(const CarbonFiberTypeRecord& o) const {
    return designation == o.designation && breakingStress == o.breakingStress && elasticModulus == o.elasticModulus &&
           designStrainLimit == o.designStrainLimit && materialFactorFlexure == o.materialFactorFlexure &&
           materialFactorShear == o.materialFactorShear && materialFactorModulus == o.materialFactorModulus &&
           capacityFactorFlexure == o.capacityFactorFlexure && capacityFactorShear == o.capacityFactorShear &&
           includeForShear == o.includeForShear && description == o.description;
}
