// The design-code and materials items a frame file holds, written as older
// versions of the program wrote them: the fields a version lacks left out,
// the concrete grades as the one property set of files up to 6.4.5 and the
// metal decking as the dropped tables of 6214 and older.
#pragma once

#include <cstdint>
#include <vector>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/decking/DefMetalDecking.h"
#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefReinLimit.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "document/GridDataItem.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "tests/input/reinforcement/OldReinfRecord.h"

namespace olddefaults {

// The fields up to the description go into every version's record, and later additions follow it.
// A 6210 record ends at the description, 6211 to 6213 add the strain limit and two material
// factors, and 6214 adds two capacity factors and the shear flag. Bar and mesh types share this
// layout.
inline void WriteReinfType(Archive& ar, const ReinfTypeRecord& t, int version) {
    ar << t.designation << t.surfaceType << t.yieldStress << t.elasticModulus << t.ductilityClass << t.peakStrain
       << t.peakStress << t.description;
    if (version >= 6211) ar << t.designStrainLimit << t.materialFactorFlexure << t.materialFactorShear;
    // Tested separately from the 6211 fields, not as an alternative to them, because a 6214 record
    // holds both groups.
    if (version >= 6214)
        ar << t.capacityFactorFlexure << t.capacityFactorShear << static_cast<int32_t>(t.includeForShear);
}

// Unlike the bar types, the description closes the record in each layout. New factors therefore go
// in ahead of it, and the versions need separate branches instead of fields added at the end.
inline void WriteFrpType(Archive& ar, const CarbonFiberTypeRecord& t, int version) {
    ar << t.designation << t.breakingStress << t.elasticModulus;
    if (version >= 6214) {
        ar << t.designStrainLimit << t.materialFactorFlexure << t.materialFactorShear << t.materialFactorModulus
           << t.capacityFactorFlexure << t.capacityFactorShear << static_cast<int32_t>(t.includeForShear)
           << t.description;
    } else if (version >= 6211) {
        ar << t.designStrainLimit << t.materialFactorFlexure << t.materialFactorShear << t.materialFactorModulus
           << t.description;
    } else {
        // Before 6211 three zero 32-bit words stand between the modulus and the description. They
        // must stay, or the description would begin 12 bytes too early.
        ar << uint32_t(0) << uint32_t(0) << uint32_t(0) << t.description;
    }
}

inline void WriteStrandSize(Archive& ar, const StrandSizeRecord& s, int version) {
    ar << s.diameter << s.area << s.breakingLoad << s.proofStress << s.onePercentStress << s.breakingStrain
       << s.elasticModulus << s.plasticModulus << s.basicRelaxation << s.weight;
    // The archive writes as many bytes as the operand's type has, so the cast is what gives files
    // up to 6009 their two-byte flag. Later versions take the field's own type.
    if (version <= 6009) ar << static_cast<int16_t>(s.defaultSize);
    else ar << s.defaultSize;
    ar << s.description;
    // These fields follow the description, so a 6213 record is simply a 6214 record that ends
    // sooner.
    if (version >= 6214)
        ar << s.designStrainLimit << s.materialFactorFlexure << s.materialFactorShear << s.capacityFactorFlexure
           << s.capacityFactorShear << static_cast<int32_t>(s.includeForShear);
}

inline void WriteAnchorage(Archive& ar, const AnchorageRecord& a, int version) {
    ar << a.description << a.anchorageSize << a.transferStrength << a.anchorFriction << a.drawIn << a.maxJackingForce;
    // The spare values keep their place in every version, since the default flag and the duct type
    // come after them.
    for (float f : a.spare) ar << f;
    if (version <= 6009) ar << static_cast<int16_t>(a.setAsDefault);
    else ar << a.setAsDefault;
    // The comparison is strict: a 6.5.18 record still ends at the default flag, and the duct type
    // starts with the version after it.
    if (version > CMyUtil::MakeVersionNumber(6, 5, 18, 0)) ar << a.ductType;
}

// Only the type records differ between versions here. The spare block and the sizes go out through
// their own Serialize, in the present layout. The callback gets one type record at a time, so it
// has to capture the archive and the version itself.
template <class Type, class Size, class WriteType>
void WriteTypeSizeTables(Archive& ar, defitem::TypeSizeTables<Type, Size>& t, WriteType&& writeType) {
    t.spare.Serialize(ar);
    oldreinf::WriteBlock(ar, t.types, writeType);
    t.sizes.Serialize(ar);
}

// The concrete grades as one property set of the version's fields.
inline void WriteConcreteSet(Archive& ar, ConcretePropertySet& s, int version) {
    // The archive is a storing one, so these Load calls write the fields instead of reading them.
    // Their order is the order in the file, and the two reserved fields are written to keep the
    // offsets of what follows.
    s.description.Load(ar);
    s.characteristicStrength.Load(ar);
    s.meanStrength.Load(ar);
    s.lowerTensileStrength.Load(ar);
    s.upperTensileStrength.Load(ar);
    s.density.Load(ar);
    s.designModulus.Load(ar);
    s.meanModulus.Load(ar);
    s.basicShrinkageStrain.Load(ar);
    s.basicCreepFactor.Load(ar);
    s.reserved1.Load(ar);
    s.strainLimit.Load(ar);
    s.reserved2.Load(ar);
    // Version 6222 stops after the 13 fields above, while 6223 writes 16.
    if (version > 6222) {
        s.shrinkageMultiplier.Load(ar);
        s.strainAtPeakStress.Load(ar);
        s.squashLoadFactor.Load(ar);
    }
}

// The item's record in the layout of the version; empty when the item has
// no layout of its own in that version (its record is then as saved).
inline std::vector<uint8_t> Record(CGridDataItem& item, int version) {
    // Every branch below writes into this one memory archive, and its bytes become the record. The
    // casts choose the layout from the item's actual class, not from its id.
    Archive ar(Archive::store, "");
    if (auto* limit = dynamic_cast<DefReinLimit*>(&item)) {
        limit->spare.Serialize(ar);
        limit->cover.Load(ar);
        limit->spacing.Load(ar);
        limit->codeSpacingLimits.Load(ar);
        // The later limits come at the end in the order they were added: 6004 has neither bar
        // setting, 6214 has both but no axis depth, and 6300 has all three.
        if (version >= 6005) {
            limit->infillBars.Load(ar);
            limit->staggerBars.Load(ar);
        }
        if (version >= 6300) limit->axisDepth.Load(ar);
    } else if (auto* design = dynamic_cast<DefDesign*>(&item)) {
        DefDesign& d = *design;
        ar << d.maxIeffRatio << d.minimumRebarCutOff << d.earthquakeDesign << d.maxNeutralAxisDepth
           << d.crackWidthCalculations << d.shearEnhancement << d.maxStressChangePrestressed
           << d.maxStressChangeReinforced << d.considerTransverseBeams << d.criticalSectionDistance
           << d.phiFlexureTension << d.phiShear << d.materialFactorConcreteFlexure << d.materialFactorConcreteShear
           << d.materialFactorReinforcement << d.phiFlexureCompression << d.phiShearTransverse;
        d.spare.Serialize(ar);
        // True for versions up to and including 6.6.4, whose earthquake records hold nine values.
        // Later ones hold eleven, with the two ductility limits last.
        const bool nine = (version <= CMyUtil::MakeVersionNumber(6, 6, 4, 0));
        oldreinf::WriteBlock(ar, d.earthquakeRecords, [&](const EarthquakeDesignRecord& r) {
            ar << r.minReverseFaceCapacity << r.minSupportFaceCapacity << r.minSpanFaceCapacityOfHinge
               << r.minSpanFaceCapacityOfMaxSpan << r.minReinforcementFactor << r.concreteShearNearSupport
               << r.shearCapacityBasis << r.earthquakeLoadMultiplier << r.sectionCapacityMultiplier;
            if (!nine) ar << r.neutralAxisDuctilityLimit << r.strainDuctilityLimit;
        });
        d.sideFaceCover.Load(ar);
    } else if (auto* concrete = dynamic_cast<InConcreteDataSet*>(&item)) {
        const int typeFields = CMyUtil::MakeVersionNumber(6, 4, 5, 0);
        const int aggregate = CMyUtil::MakeVersionNumber(6, 5, 18, 0);
        // Writes one grade for either layout below. Fields are added by version at the end of the
        // grade, so in a block they fall between one grade and the next, not after the whole list.
        auto write = [&](ConcretePropertySet& s) {
            WriteConcreteSet(ar, s, version);
            if (!(version <= typeFields)) {
                ar << s.designation << s.shrinkageCreepModel << s.typeDescription << s.setAsDefault;
                s.strengthGainRate.Load(ar);
                s.creepMultiplier.Load(ar);
            }
            if (!(version <= aggregate)) s.maxAggregateSize.Load(ar);
        };
        // Up to 6.4.5 the first grade is written bare, with no block around it, and further grades
        // are dropped. The item must therefore hold at least one grade.
        if ((version <= typeFields)) write(concrete->types.At(0));
        else oldreinf::WriteBlock(ar, concrete->types, [&](const ConcretePropertySet& s) {
                // The block hands out const records but the writer takes a mutable one, because it
                // calls Load on the fields. With a storing archive those calls only write.
                write(const_cast<ConcretePropertySet&>(s));
            });
    } else if (auto* bars = dynamic_cast<DefReinBar*>(&item)) {
        WriteTypeSizeTables(ar, bars->tables, [&](const ReinfTypeRecord& t) { WriteReinfType(ar, t, version); });
    } else if (auto* mesh = dynamic_cast<DefMesh*>(&item)) {
        WriteTypeSizeTables(ar, mesh->tables, [&](const ReinfTypeRecord& t) { WriteReinfType(ar, t, version); });
    } else if (auto* frp = dynamic_cast<DefCarbonFiber*>(&item)) {
        WriteTypeSizeTables(ar, frp->tables, [&](const CarbonFiberTypeRecord& t) { WriteFrpType(ar, t, version); });
    } else if (auto* deck = dynamic_cast<DefMetalDecking*>(&item)) {
        // The reserved values open the decking record in all three layouts, so they are written
        // before the version is looked at.
        for (float f : deck->reservedFloats) ar << f;
        for (int16_t s : deck->reservedShorts) ar << s;
        if (!(version <= CMyUtil::MakeVersionNumber(6, 5, 16, 0))) {
            deck->suppliers.Load(ar);
        } else if (version > 6214) {
            // Versions after 6214 and up to 6.5.16 have no supplier list. Version 6300, for
            // example, gets just the sheets and profiles of the first supplier, which must exist.
            deck->suppliers.At(0).sheets.Load(ar);
            deck->suppliers.At(0).profiles.Load(ar);
        } else {
            // No decking entries and no tables of rows.
            ar << int32_t(1) << int32_t(0) << int32_t(0) << int32_t(0);
        }
    } else if (auto* barTendons = dynamic_cast<DefPrestressBar*>(&item)) {
        barTendons->barSpare.Serialize(ar);
        // Only the bar sizes depend on the version. The spare block before them and the bonded and
        // unbonded tables after them keep their present layout.
        oldreinf::WriteBlock(ar, barTendons->sizes, [&](const StrandSizeRecord& s) { WriteStrandSize(ar, s, version); });
        barTendons->bondedTables.Serialize(ar);
        barTendons->unbondedTables.Serialize(ar);
    } else if (auto* strand = dynamic_cast<DefStrand*>(&item)) {
        strand->spare.Serialize(ar);
        oldreinf::WriteBlock(ar, strand->sizes, [&](const StrandSizeRecord& s) { WriteStrandSize(ar, s, version); });
    } else if (auto* bonded = dynamic_cast<DefBondedStrand*>(&item)) {
        bonded->spare.Serialize(ar);
        oldreinf::WriteBlock(ar, bonded->anchorages, [&](const AnchorageRecord& a) { WriteAnchorage(ar, a, version); });
        bonded->ducts.Serialize(ar);
        // The four end tables close the bonded record in index order. The unbonded record below
        // shares the anchorage layout but ends at its ducts.
        for (int q = 0; q < 4; ++q) bonded->EndTable(q)->Load(ar);
    } else if (auto* unbonded = dynamic_cast<DefUnbondedMultiStrand*>(&item)) {
        unbonded->spare.Serialize(ar);
        oldreinf::WriteBlock(ar, unbonded->anchorages,
                             [&](const AnchorageRecord& a) { WriteAnchorage(ar, a, version); });
        unbonded->ducts.Serialize(ar);
    } else {
        // AsOlderFile takes the empty result as a sign to fall back on OldRecord, so a class with
        // a branch above must not end up with an empty record.
        return {};
    }
    return ar.TakeBytes();
}

}  // namespace olddefaults
