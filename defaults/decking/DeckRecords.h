// The records of the metal decking catalogue: a supplier with its sheets
// and, parallel to them, one profile per sheet holding the sheet's
// properties rows (one per nominal size), flange types, web types and void
// types. Every table is a one-dimensional MultiDimArray whose fill row is
// the record's default; copies are deep. Each record writes and reads its
// own stream, in the field order below (which differs from the grid order
// in the sheet, properties and web records).
//
// Units: mm, mm2, mm4, MPa, kN/m2, kg/m; the design strain limit in %.
#pragma once

#include <cstdint>

#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"

class Archive;

struct DeckSheet {
    CStr designation;
    float yieldStress = 0.0f;
    float youngsModulus = 0.0f;
    float peakStrain = 0.0f;
    float designStrainLimit = 0.0f;
    float peakStress = 0.0f;
    float materialFactorFlexure = 0.0f;
    float materialFactorShear = 0.0f;
    float capacityReductionFactorFlexure = 0.0f;
    float capacityReductionFactorShear = 0.0f;
    char flexuralRebarForShear = 'N';
    CStr description;

    static constexpr unsigned kArchiveMinBytes = 39;
    void Serialize(Archive& ar);
    bool operator==(const DeckSheet&) const = default;
};

struct DeckSheetProperties {
    CStr nominalSize;
    float thickness = 0.0f;
    float width = 0.0f;
    int16_t ribSpaces = 0;
    float height = 0.0f;
    float centroidFromBottom = 0.0f;
    float area = 0.0f;
    float inertia = 0.0f;
    float mechanicalResistance = 0.0f;
    float weight = 0.0f;

    static constexpr unsigned kArchiveMinBytes = 35;
    void Serialize(Archive& ar);
    bool operator==(const DeckSheetProperties&) const = default;
};

struct DeckFlange {
    float width = 0.0f;
    float heightFromSoffit = 0.0f;  // of the flange's upper face; 0 on the soffit
    int16_t count = 0;
    CStr description;

    static constexpr unsigned kArchiveMinBytes = 11;
    void Serialize(Archive& ar);
    bool operator==(const DeckFlange&) const = default;
};

struct DeckWeb {
    float webHeight = 0.0f;
    float heightToBottom = 0.0f;
    float thicknessRatio = 0.0f;
    int16_t count = 0;
    CStr description;

    static constexpr unsigned kArchiveMinBytes = 15;
    void Serialize(Archive& ar);
    bool operator==(const DeckWeb&) const = default;
};

struct DeckVoid {
    float heightToBottom = 0.0f;
    float height = 0.0f;
    float leftBottomCorner = 0.0f;
    float leftTopCorner = 0.0f;
    float topWidth = 0.0f;
    float rightBottomCorner = 0.0f;
    int16_t count = 0;
    float spacing = 0.0f;
    CStr description;

    static constexpr unsigned kArchiveMinBytes = 31;
    void Serialize(Archive& ar);
    bool operator==(const DeckVoid&) const = default;
};

// The four sub-tables of one sheet.
struct DeckSheetProfile {
    DeckSheetProfile();
    MultiDimArray<DeckSheetProperties> properties;
    MultiDimArray<DeckFlange> flanges;
    MultiDimArray<DeckWeb> webs;
    MultiDimArray<DeckVoid> voids;

    static constexpr unsigned kArchiveMinBytes = 48;
    void Serialize(Archive& ar);
    bool operator==(const DeckSheetProfile& o) const;
};

struct DeckSupplier {
    DeckSupplier();
    CStr name;
    char selected = 'N';
    MultiDimArray<DeckSheet> sheets;
    MultiDimArray<DeckSheetProfile> profiles;  // profile k belongs to sheet k

    static constexpr unsigned kArchiveMinBytes = 26;
    void Serialize(Archive& ar);
    bool operator==(const DeckSupplier& o) const;
};

// Rows of files of version 6214 and older, read and dropped.
struct LegacyDeckEntry {
    CStr text1;
    float value1 = 0.0f, value2 = 0.0f, value3 = 0.0f, value4 = 90.0f, value5 = 0.0f;
    CStr text2;

    static constexpr unsigned kArchiveMinBytes = 22;
    void Serialize(Archive& ar);
};

struct LegacyDeckRow {
    CStr text;
    float values[14] = {};

    static constexpr unsigned kArchiveMinBytes = 57;
    void Serialize(Archive& ar);
};
