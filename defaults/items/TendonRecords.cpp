/*
 * Gives the prestressing catalogue records their file form. Strand sizes and anchorages have a
 * Write that puts out one layout, the newest, and a Read that takes the file's version and fills
 * in what older files lack. The plain records use one Serialize, whose reading half shares a
 * ReadFieldsOf overload with StoredBytes and TakeStored. Its writing half lists the fields again,
 * so the two lists must keep the same order.
 */
#include "defaults/items/TendonRecords.h"

#include "defaults/DefaultItemFrame.h"
#include "platform/Archive.h"

namespace {

constexpr int kTendonOneByteFlagVersion = 6009;    // files up to it hold flags as int16
// The first version that holds these fields, so it is tested with <; the other two limits are the
// last versions of an older form and are tested with <=.
constexpr int kTendonStrandFactorsVersion = 6214;
constexpr int kTendonDuctTypeVersion = 60518000;  // 6.5.18

// The default flag of files up to 6009: an int16 whose low byte or both
// bytes carry the character.
char TendonReadOldYesNoFlag(Archive& ar) {
    const uint16_t v = ar.ReadUInt16();
    // The low byte holds the letter in each accepted value: 0x594E is 'N' (0x4E) under a high byte
    // of 0x59.
    switch (v) {
    case 0x0059: case 0x5959: return 'Y';
    case 0x004E: case 0x594E: return 'N';
    default: ar.Fail(ArchiveException::badIndex, "bad yes/no flag");
    }
}

}  // namespace

// ------------------------------------------------------------ StrandSizeRecord

void StrandSizeRecord::Write(Archive& ar) const {
    // Takes no version: the file has to be marked 6214 or later, or Read would take the one-byte
    // flag for an int16 or leave the last six fields unread.
    ar << diameter << area << breakingLoad << proofStress << onePercentStress << breakingStrain << elasticModulus
       << plasticModulus << basicRelaxation << weight << defaultSize << description << designStrainLimit
       << materialFactorFlexure << materialFactorShear << capacityFactorFlexure << capacityFactorShear
       << static_cast<int32_t>(includeForShear);
}

void StrandSizeRecord::Read(Archive& ar, int version) {
    defitem::RequireKnownVersion(ar, version);
    ar.ReadFields(diameter, area, breakingLoad, proofStress, onePercentStress, breakingStrain, elasticModulus,
                  plasticModulus, basicRelaxation, weight);
    if (version <= kTendonOneByteFlagVersion) defaultSize = TendonReadOldYesNoFlag(ar);
    else ar >> defaultSize;
    ar >> description;
    // The record may hold values from earlier use, so fields absent from the file are set to those
    // of a new record. Version 6213 takes this path; 6214 reads on.
    if (version < kTendonStrandFactorsVersion) {
        designStrainLimit = 90.0f;
        materialFactorFlexure = materialFactorShear = capacityFactorFlexure = capacityFactorShear = -1.0f;
        includeForShear = 'Y';
        return;
    }
    int32_t include = 0;
    ar >> designStrainLimit >> materialFactorFlexure >> materialFactorShear >> capacityFactorFlexure >>
        capacityFactorShear >> include;
    includeForShear = include;
}

// Floats are compared exactly. A new field has to be added here by hand, unlike in the plain
// records with their defaulted comparison.
bool StrandSizeRecord::operator==(const StrandSizeRecord& o) const {
    return diameter == o.diameter && area == o.area && breakingLoad == o.breakingLoad &&
           proofStress == o.proofStress && onePercentStress == o.onePercentStress &&
           breakingStrain == o.breakingStrain && designStrainLimit == o.designStrainLimit &&
           elasticModulus == o.elasticModulus && plasticModulus == o.plasticModulus &&
           basicRelaxation == o.basicRelaxation && weight == o.weight &&
           materialFactorFlexure == o.materialFactorFlexure && materialFactorShear == o.materialFactorShear &&
           capacityFactorFlexure == o.capacityFactorFlexure && capacityFactorShear == o.capacityFactorShear &&
           includeForShear == o.includeForShear && defaultSize == o.defaultSize && description == o.description;
}

// ------------------------------------------------------------ plain records

namespace {

// The plain records' fields in the file's order, from the archive or from
// bytes already taken whole from it.
template <typename In>
void ReadFieldsOf(In& in, TendonDuctRecord& r) {
    in.ReadFields(r.ductDiameter, r.centroidDistance, r.ductFriction, r.wobble, r.transferStrength, r.anchorFriction,
                  r.drawIn, r.maxJackingForce, r.minReverseCurveRadius);
}

template <typename In>
void ReadFieldsOf(In& in, PretensionedSizeRecord& r) {
    in.ReadFields(r.friction, r.transferStrength, r.anchorFriction, r.transitionLength, r.maxJackingForce,
                  r.minReverseCurveRadius);
}

template <typename In>
void ReadFieldsOf(In& in, AnchorageEndRecord& r) {
    in.ReadFields(r.liveEnd, r.deformedDeadEnd, r.nominalSwagedDeadEnd, r.fullSwagedDeadEnd, r.spare);
}

template <typename In>
void ReadFieldsOf(In& in, DuctRecord& r) {
    // cableCount is a short, so a record takes 2 + 8 x 4 = 34 bytes in the file, while padding can
    // make the struct larger in memory; it cannot be copied as a block.
    in.ReadFields(r.cableCount, r.depth, r.width, r.diameter, r.wallThickness, r.centroidDistance, r.friction,
                  r.wobble, r.minReverseCurveRadius);
}

// An overloaded template cannot be passed as an argument, but this object can; the record type
// picks the overload when it is called.
constexpr auto kReadFields = [](auto& in, auto& r) { ReadFieldsOf(in, r); };

}  // namespace

// Both functions run the same field list, so size and order follow ReadFieldsOf without a second
// count. TakeStored needs StoredBytes() bytes at p.
#define PLAIN_TENDON_RECORD_FORMS(R)                                            \
    size_t R::StoredBytes() { return StoredRecordBytes<R>(kReadFields); }         \
    void R::TakeStored(const uint8_t* p) { TakeStoredRecord(p, *this, kReadFields); }

PLAIN_TENDON_RECORD_FORMS(TendonDuctRecord)
PLAIN_TENDON_RECORD_FORMS(PretensionedSizeRecord)
PLAIN_TENDON_RECORD_FORMS(AnchorageEndRecord)
PLAIN_TENDON_RECORD_FORMS(DuctRecord)
#undef PLAIN_TENDON_RECORD_FORMS

void TendonDuctRecord::Serialize(Archive& ar) {
    if (ar.IsStoring())
        ar << ductDiameter << centroidDistance << ductFriction << wobble << transferStrength << anchorFriction << drawIn
           << maxJackingForce << minReverseCurveRadius;
    else
        ReadFieldsOf(ar, *this);
}

void PretensionedSizeRecord::Serialize(Archive& ar) {
    if (ar.IsStoring())
        ar << friction << transferStrength << anchorFriction << transitionLength << maxJackingForce
           << minReverseCurveRadius;
    else
        ReadFieldsOf(ar, *this);
}

void AnchorageEndRecord::Serialize(Archive& ar) {
    if (ar.IsStoring()) ar << liveEnd << deformedDeadEnd << nominalSwagedDeadEnd << fullSwagedDeadEnd << spare;
    else ReadFieldsOf(ar, *this);
}

// The pointer leads into this record: writing through it changes the record, and it lasts only as
// long as the record stays in place.
float* AnchorageEndRecord::End(int endType) {
    switch (endType) {
    case 0: return &liveEnd;
    case 1: return &deformedDeadEnd;
    case 2: return &nominalSwagedDeadEnd;
    case 3: return &fullSwagedDeadEnd;
    default: return nullptr;
    }
}

void DuctRecord::Serialize(Archive& ar) {
    if (ar.IsStoring())
        ar << cableCount << depth << width << diameter << wallThickness << centroidDistance << friction << wobble
           << minReverseCurveRadius;
    else
        ReadFieldsOf(ar, *this);
}

// ------------------------------------------------------------ AnchorageRecord

void AnchorageRecord::Write(Archive& ar) const {
    ar << description << anchorageSize << transferStrength << anchorFriction << drawIn << maxJackingForce;
    for (float f : spare) ar << f;
    ar << setAsDefault << ductType;
}

void AnchorageRecord::Read(Archive& ar, int version) {
    defitem::RequireKnownVersion(ar, version);
    ar >> description;
    ar.ReadFields(anchorageSize, transferStrength, anchorFriction, drawIn, maxJackingForce, spare);
    if (version <= kTendonOneByteFlagVersion) setAsDefault = TendonReadOldYesNoFlag(ar);
    else ar >> setAsDefault;
    // 60518000 itself still lacks the field and gives type 0 (steel); 60518001 is the first
    // version whose stored type is read.
    if (version <= kTendonDuctTypeVersion) ductType = 0;
    else ar >> ductType;
}

bool AnchorageRecord::operator==(const AnchorageRecord& o) const {
    for (int i = 0; i < 5; ++i)
        if (spare[i] != o.spare[i]) return false;
    return anchorageSize == o.anchorageSize && description == o.description &&
           transferStrength == o.transferStrength && anchorFriction == o.anchorFriction && drawIn == o.drawIn &&
           maxJackingForce == o.maxJackingForce && setAsDefault == o.setAsDefault && ductType == o.ductType;
}

namespace defitem {

// The wobble passed in must be in the other convention, and a second call with the same type would
// scale it again. With friction 0.2, type 0 turns 0.01 into 0.002 and type 1 turns 0.002 back into
// 0.01. With friction 0, type 0 gives 0, from which the old value cannot be regained.
void ConvertWobble(float& wobble, float friction, int wobbleFactorType) {
    if (wobbleFactorType == 0) wobble = friction * wobble;
    else if (friction != 0.0f) wobble = wobble / friction;
}

}  // namespace defitem
