// One record of earthquake design parameters: a row of grid 147 of the
// design-code design item (moderate-risk slabs, high-risk slabs,
// moderate-risk beams, high-risk beams), also held by the frame's design
// data for the frame itself.
//
// Element form in a file: fields 1 to 11 in the order below, ten floats and
// one int16 (42 bytes); files of version 6.6.4 (60604000) or older hold
// fields 1 to 9 only (34 bytes), and reading them leaves fields 10 and 11
// as they are.
#pragma once

class Archive;

struct EarthquakeDesignRecord {
    float minReverseFaceCapacity = 0.0f;        // 1
    float minSupportFaceCapacity = 0.0f;        // 2
    float minSpanFaceCapacityOfHinge = 0.0f;    // 3
    float minSpanFaceCapacityOfMaxSpan = 0.0f;  // 4
    float minReinforcementFactor = 0.0f;        // 5
    float concreteShearNearSupport = 0.0f;      // 6
    short shearCapacityBasis = 0;               // 7: 0 applied shear, 1 capacity shear
    float earthquakeLoadMultiplier = 0.0f;      // 8
    float sectionCapacityMultiplier = 0.0f;     // 9
    float neutralAxisDuctilityLimit = 0.0f;     // 10
    float strainDuctilityLimit = 0.0f;          // 11

    static constexpr unsigned kArchiveMinBytes = 34;

    // Writes fields 1 to 11.
    void Write(Archive& ar) const;
    // Reads fields 1 to 9, and 10 and 11 unless the file is of version
    // 6.6.4 or older.
    void Read(Archive& ar, int fileVersion);

    bool operator==(const EarthquakeDesignRecord&) const = default;
};
