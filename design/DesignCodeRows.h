// The rows that the stored design-code numbers take in the tables of the
// calculation points and the concrete of a design section. The rules were
// written for a list in which AS5100 came before NZS 3101 at 12 and 13; the
// stored numbers put them at 13 and 14 and leave 12 without a code. Every
// such table reads its row here, so the mapping lives in one place.
#pragma once

#include "defaults/items/DesignCodes.h"

namespace coderows {

using defitem::DesignCode;

// Groups of the flexural critical-section rule at a support.
enum class CriticalSectionGroup : int {
    AustralianFace = 1,  // 0.7 of the support half-width: AS3600, AS3600-2009, AS3600-2018, AS5100
    FacePlusOne = 2,     // the face itself: ACI-318, Eurocode 2, AS1480/81, IS 456, CSA A23.3, NZS 3101
    BritishBeam = 3,     // BS 8110, CP 65, CP 2013 (beams)
    Sabs = 5,            // SABS-0100 (beams)
    Other = 0,           // the face as it stands (12 and unknown numbers)
};

inline CriticalSectionGroup CriticalSectionGroupOf(int code) {
    switch (defitem::ToDesignCode(code)) {
        case DesignCode::AS3600:
        case DesignCode::AS3600_2009:
        case DesignCode::AS3600_2018:
        case DesignCode::AS5100:
            return CriticalSectionGroup::AustralianFace;
        case DesignCode::ACI318:
        case DesignCode::Eurocode2:
        case DesignCode::AS1480:
        case DesignCode::IS456:
        case DesignCode::CSA_A23_3:
        case DesignCode::NZS3101:
            return CriticalSectionGroup::FacePlusOne;
        case DesignCode::BS8110:
        case DesignCode::CP65:
        case DesignCode::CP2013:
            return CriticalSectionGroup::BritishBeam;
        case DesignCode::SABS0100:
            return CriticalSectionGroup::Sabs;
        default:
            return CriticalSectionGroup::Other;
    }
}

// The codes whose shear is enhanced near a support (the shear-face rule
// applies with shear enhancement on).
inline bool IsShearEnhancementCode(int code) {
    switch (defitem::ToDesignCode(code)) {
        case DesignCode::AS3600:
        case DesignCode::BS8110:
        case DesignCode::SABS0100:
        case DesignCode::CP65:
        case DesignCode::CP2013:
        case DesignCode::IS456:
        case DesignCode::AS3600_2009:
        case DesignCode::AS3600_2018:
        case DesignCode::AS5100:
            return true;
        default:
            return false;
    }
}

// The codes whose shear critical section lies 0.8 D (0.5 D prestressed)
// from the face, with the support face at the column face: ACI-318, CSA
// A23.3 and NZS 3101.
inline bool UsesAciShearSection(int code) {
    const DesignCode c = defitem::ToDesignCode(code);
    return c == DesignCode::ACI318 || c == DesignCode::CSA_A23_3 || c == DesignCode::NZS3101;
}

// The rows of the rectangular stress-block factor.
enum class StressBlockRow : int {
    AS3600 = 0,        // 0.85 - 0.007 (f'c - 28), above 66 MPa 0.85 - 0.008 (f'c - 30); at least 0.65
    ACI = 1,           // 0.85 - 0.00725 (f'c - 28), at least 0.65 (ACI-318, AS1480/81)
    Eurocode2 = 2,     // 0.8
    British = 3,       // 0.9: BS 8110, SABS-0100, CP 65, CP 2013, IS 456
    AS3600_2009 = 4,   // 1.05 - 0.007 f'c, 0.67 to 0.85: AS3600-2009, AS3600-2018, AS5100
    CSA = 5,           // 0.97 - 0.0025 f'c, at least 0.67
    NZS3101 = 6,       // 0.85 - 0.008 (f'c - 30), at least 0.65
    Other = 7,         // 0.85
};

inline StressBlockRow StressBlockRowOf(int code) {
    switch (defitem::ToDesignCode(code)) {
        case DesignCode::AS3600:
            return StressBlockRow::AS3600;
        case DesignCode::ACI318:
        case DesignCode::AS1480:
            return StressBlockRow::ACI;
        case DesignCode::Eurocode2:
            return StressBlockRow::Eurocode2;
        case DesignCode::BS8110:
        case DesignCode::SABS0100:
        case DesignCode::CP65:
        case DesignCode::CP2013:
        case DesignCode::IS456:
            return StressBlockRow::British;
        case DesignCode::AS3600_2009:
        case DesignCode::AS3600_2018:
        case DesignCode::AS5100:
            return StressBlockRow::AS3600_2009;
        case DesignCode::CSA_A23_3:
            return StressBlockRow::CSA;
        case DesignCode::NZS3101:
            return StressBlockRow::NZS3101;
        default:
            return StressBlockRow::Other;
    }
}

// The shrinkage and creep model a section takes when the design data leave
// the choice to the design code: 1 AS3600, 2 Eurocode 2, 3 ACI 209, 5
// CEB-FIP 1970, 7 AS3600-2018.
inline int LongTermModelOfCode(int code) {
    switch (defitem::ToDesignCode(code)) {
        case DesignCode::AS3600:
            return 1;
        case DesignCode::ACI318:
        case DesignCode::CSA_A23_3:
            return 3;
        case DesignCode::Eurocode2:
            return 2;
        case DesignCode::BS8110:
        case DesignCode::SABS0100:
        case DesignCode::CP65:
        case DesignCode::CP2013:
        case DesignCode::IS456:
            return 5;
        default:
            return 7;
    }
}

}  // namespace coderows
