// Small rules that several parts of the section engine share: the groups of
// design cases and design codes they switch on, and constants taken as the
// design rules give them.
#pragma once

#include "defaults/items/DesignCodes.h"

namespace sectionrules {

// pi / 2 rounded to single precision, as the quadrant formulas take it.
constexpr float kHalfPiSingle = 1.5707964f;
constexpr double kPi = 3.14159265358979323846;

// The ultimate cases: 0, 1 and 12 (the column design).
inline bool IsUltimateCase(int designCase) { return designCase == 0 || designCase == 1 || designCase == 12; }
// The transfer cases: 2 and 17.
inline bool IsTransferCase(int designCase) { return designCase == 2 || designCase == 17; }

// BS 8110, SABS-0100, CP 65, CP 2013 and IS 456/1343.
inline bool IsBritishGroup(defitem::DesignCode code) {
    using defitem::DesignCode;
    return code == DesignCode::BS8110 || code == DesignCode::SABS0100 || code == DesignCode::CP65 ||
           code == DesignCode::CP2013 || code == DesignCode::IS456;
}

}  // namespace sectionrules
