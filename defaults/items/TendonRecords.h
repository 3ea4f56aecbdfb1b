// The records of the prestressing catalogues of a materials file: a strand,
// wire or bar size (StrandSizeRecord), the duct and anchorage data of a bar
// or monostrand tendon (TendonDuctRecord), the pretensioned properties of a
// size (PretensionedSizeRecord), an anchorage of a multistrand system
// (AnchorageRecord), the transfer data of its ends (AnchorageEndRecord) and
// a duct by number of cables (DuctRecord). Each is a value with its file
// form; the size and anchorage records depend on the version of the file
// being read and cannot be read without one (cause 5).
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/CStr.h"

class Archive;

// One strand, wire or prestressing bar size; fields in grid column order.
struct StrandSizeRecord {
    float diameter = 0.0f;            // 0, mm
    float area = 0.0f;                // 1, mm2
    float breakingLoad = 0.0f;        // 2, kN
    float proofStress = 0.0f;         // 3, % of the breaking stress
    float onePercentStress = 0.0f;    // 4, stress at 1 % strain, % of the breaking stress
    float breakingStrain = 0.0f;      // 5, a strain (not a percentage)
    float designStrainLimit = 90.0f;  // 6, %
    float elasticModulus = 0.0f;      // 7, MPa
    float plasticModulus = 0.0f;      // 8, MPa: the slope after yield
    float basicRelaxation = 0.0f;     // 9, %
    float weight = 0.0f;              // 10, kg/m
    float materialFactorFlexure = -1.0f;  // 11; -1: the design code's factor
    float materialFactorShear = -1.0f;    // 12
    float capacityFactorFlexure = -1.0f;  // 13
    float capacityFactorShear = -1.0f;    // 14
    int includeForShear = 'Y';            // 15, 'Y'/'N'
    char defaultSize = 'N';               // 16, "Set as default", 'Y'/'N'
    CStr description;                     // 17

    // ten floats, a one-byte flag and an empty description
    static constexpr unsigned kArchiveMinBytes = 42;
    // File order: diameter, area, breaking load, proof stress, 1% stress,
    // breaking strain, elastic and plastic modulus, relaxation, weight, the
    // default flag (one byte; files up to 6009 hold it as an int16),
    // description, and from 6214 on the strain limit, the four factors and
    // the include flag (int32).
    void Write(Archive& ar) const;
    void Read(Archive& ar, int fileVersion);
    bool operator==(const StrandSizeRecord& o) const;
};

// The duct and anchorage data of a single bar or monostrand tendon.
struct TendonDuctRecord {
    float ductDiameter = 0.0f;        // mm
    float centroidDistance = 0.0f;    // mm
    float ductFriction = 0.0f;
    float wobble = 0.0f;              // 1/m, in the materials' wobble convention
    float transferStrength = 0.0f;    // MPa
    float anchorFriction = 0.0f;      // %
    float drawIn = 0.0f;              // mm
    float maxJackingForce = 0.0f;     // %
    float minReverseCurveRadius = 0.0f;  // mm

    static constexpr unsigned kArchiveMinBytes = 36;
    void Serialize(Archive& ar);
    // The bytes one record takes in a file, and its fields from them.
    static size_t StoredBytes();
    void TakeStored(const uint8_t* p);
    bool operator==(const TendonDuctRecord&) const = default;
};

// The pretensioned properties of a strand or wire size.
struct PretensionedSizeRecord {
    float friction = 0.0f;
    float transferStrength = 0.0f;    // MPa
    float anchorFriction = 0.0f;      // %
    float transitionLength = 0.0f;    // mm
    float maxJackingForce = 0.0f;     // %
    float minReverseCurveRadius = 0.0f;  // mm

    static constexpr unsigned kArchiveMinBytes = 24;
    void Serialize(Archive& ar);
    // The bytes one record takes in a file, and its fields from them.
    static size_t StoredBytes();
    void TakeStored(const uint8_t* p);
    bool operator==(const PretensionedSizeRecord&) const = default;
};

// An anchorage of a multistrand (or monostrand) post-tensioning system.
struct AnchorageRecord {
    short anchorageSize = 0;          // the most cables it takes
    CStr description;
    float transferStrength = 0.0f;    // MPa
    float anchorFriction = 0.0f;      // %
    float drawIn = 0.0f;              // mm
    float maxJackingForce = 0.0f;     // %
    float spare[5] = {};
    char setAsDefault = 'N';          // 'Y'/'N'
    short ductType = 0;               // 0 steel, 1 plastic

    // description, size, nine floats, a one-byte flag
    static constexpr unsigned kArchiveMinBytes = 40;
    // File order: description, size, transfer strength, anchor friction,
    // draw-in, maximum jacking force, the five spare values, the default
    // flag (one byte; files up to 6009 hold it as an int16), and from file
    // version 6.5.18 on (above 60518000) the duct type.
    void Write(Archive& ar) const;
    void Read(Archive& ar, int fileVersion);
    bool operator==(const AnchorageRecord& o) const;
};

// The transfer data of one quantity of an anchorage, per end type.
struct AnchorageEndRecord {
    float liveEnd = 0.0f;
    float deformedDeadEnd = 0.0f;
    float nominalSwagedDeadEnd = 0.0f;
    float fullSwagedDeadEnd = 0.0f;
    float spare = 0.0f;

    static constexpr unsigned kArchiveMinBytes = 20;
    void Serialize(Archive& ar);
    // The bytes one record takes in a file, and its fields from them.
    static size_t StoredBytes();
    void TakeStored(const uint8_t* p);
    // The value of end type 0 (live end) to 3 (full swaged dead end); null
    // for any other.
    float* End(int endType);
    bool operator==(const AnchorageEndRecord&) const = default;
};

// A duct of an anchorage, by number of cables.
struct DuctRecord {
    short cableCount = 0;
    float depth = 0.0f;               // mm (0 for a round duct)
    float width = 0.0f;               // mm
    float diameter = 0.0f;            // mm
    float wallThickness = 0.0f;       // mm
    float centroidDistance = 0.0f;    // mm
    float friction = 0.0f;
    float wobble = 0.0f;              // 1/m, in the materials' wobble convention
    float minReverseCurveRadius = 0.0f;  // mm

    static constexpr unsigned kArchiveMinBytes = 34;
    void Serialize(Archive& ar);
    // The bytes one record takes in a file, and its fields from them.
    static size_t StoredBytes();
    void TakeStored(const uint8_t* p);
    bool operator==(const DuctRecord&) const = default;
};

namespace defitem {

// Turns a stored wobble into the convention of a wobble factor type (0:
// unintentional friction per length, K; 1: unintentional angle change per
// length, B) with the duct friction of its row: K = friction x B, B = K /
// friction (kept as it is where the friction is 0).
void ConvertWobble(float& wobble, float friction, int wobbleFactorType);

}  // namespace defitem
