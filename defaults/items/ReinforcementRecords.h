// The records of the reinforcement catalogues of a materials file: a bar or
// mesh type (ReinfTypeRecord), a bar size, a mesh size, an FRP type and an
// FRP sheet size. Each is a value (copies copy every field, texts
// included) with its file form; the type records depend on the version of
// the file being read and cannot be read without one (cause 5).
#pragma once

#include "foundation/CStr.h"

class Archive;

// A reinforcing bar or mesh type (a steel grade or product).
struct ReinfTypeRecord {
    CStr designation;
    short surfaceType = 0;              // 0 round, 1 deformed
    float yieldStress = 0.0f;           // MPa
    float elasticModulus = 0.0f;        // MPa
    short ductilityClass = 0;           // 0 "N", 1 "L", 2 "E"
    float peakStrain = 0.0f;
    float peakStress = 0.0f;            // MPa
    CStr description;
    float designStrainLimit = 90.0f;    // %
    float materialFactorFlexure = -1.0f;  // -1: the design code's factor
    float materialFactorShear = -1.0f;
    float capacityFactorFlexure = -1.0f;
    float capacityFactorShear = -1.0f;
    int includeForShear = 'Y';          // 'Y'/'N': counts as flexural reinforcement for shear

    // designation, surface, yield, modulus, ductility, peak strain, peak
    // stress, description (the oldest layout)
    static constexpr unsigned kArchiveMinBytes = 22;
    // Every field; the strain limit and the material factors from file
    // version 6211 on, the capacity factors and the include flag from 6214.
    void Write(Archive& ar) const;
    void Read(Archive& ar, int fileVersion);
    bool operator==(const ReinfTypeRecord& o) const;
};

// A size of a bar type.
struct BarSizeRecord {
    CStr nominalSize;
    float diameter = 0.0f;     // mm
    float area = 0.0f;         // mm2
    float inertia = 0.0f;      // mm4
    float weight = 0.0f;       // kg/m
    float stockLength = 0.0f;  // mm

    static constexpr unsigned kArchiveMinBytes = 21;
    void Serialize(Archive& ar);
    bool operator==(const BarSizeRecord& o) const;
};

// A size of a mesh type; the areas are per metre width.
struct MeshSizeRecord {
    CStr nominalSize;
    float mainDiameter = 0.0f;   // mm
    float mainArea = 0.0f;       // mm2/m
    float mainSpacing = 0.0f;    // mm
    float mainInertia = 0.0f;    // mm4
    float crossDiameter = 0.0f;  // mm
    float crossArea = 0.0f;      // mm2/m
    float crossSpacing = 0.0f;   // mm
    float weight = 0.0f;         // kg/m2
    float stockLength = 0.0f;    // mm

    static constexpr unsigned kArchiveMinBytes = 37;
    void Serialize(Archive& ar);
    bool operator==(const MeshSizeRecord& o) const;
};

// A fibre-reinforced polymer type.
struct CarbonFiberTypeRecord {
    CStr designation;
    float breakingStress = 0.0f;  // MPa
    float elasticModulus = 0.0f;  // MPa
    float designStrainLimit = 50.0f;  // %
    float materialFactorFlexure = -1.0f;
    float materialFactorShear = -1.0f;
    float materialFactorModulus = -1.0f;
    float capacityFactorFlexure = -1.0f;
    float capacityFactorShear = -1.0f;
    int includeForShear = 'N';
    CStr description;

    // designation, breaking stress, modulus, three dropped values,
    // description (the oldest layout)
    static constexpr unsigned kArchiveMinBytes = 22;
    // The full record from file version 6214 on; 6211 to 6213 lack the
    // capacity factors and the include flag; 6210 and older hold three
    // values after the modulus that are dropped.
    void Write(Archive& ar) const;
    void Read(Archive& ar, int fileVersion);
    bool operator==(const CarbonFiberTypeRecord& o) const;
};

// A sheet size of an FRP type.
struct CarbonFiberSizeRecord {
    CStr nominalSize;
    float thickness = 0.0f;    // mm
    float width = 0.0f;        // mm
    float area = 0.0f;         // mm2
    float weight = 0.0f;       // kg/m
    float stockLength = 0.0f;  // mm

    static constexpr unsigned kArchiveMinBytes = 21;
    void Serialize(Archive& ar);
    bool operator==(const CarbonFiberSizeRecord& o) const;
};
