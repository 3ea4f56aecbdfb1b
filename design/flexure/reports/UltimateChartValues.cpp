// The values the ultimate design chart plots for a design point: the
// moments and capacities of the capacity chart and the neutral-axis
// parameters, chosen per sign of the design moment from the point's two
// design cases.
#include <cmath>

#include "design/OutFramedes.h"
#include "foundation/MyUtil.h"

namespace ultimatechartvalues {

// The case of the point whose design moment has the wanted sign: 0 when
// case 0's has it, else 1 (a zero moment has neither sign).
int ChosenCase(const SectionResultRecord& r0, int wantedSign) {
    return CMyUtil::Sign(r0.Value(2)) == wantedSign ? 0 : 1;
}

}  // namespace ultimatechartvalues

void OutFramedes::GetCapacityCurveValues(short strip, short location, int wantedSign, float out[4]) const {
    for (int k = 0; k < 4; ++k) out[k] = 0.0f;
    const SectionResultRecord r0 = results.Get(strip - 1, location, 0);
    const SectionResultRecord r1 = results.Get(strip - 1, location, 1);
    const int n = ultimatechartvalues::ChosenCase(r0, wantedSign);
    SectionResultRecord r = n == 0 ? r0 : r1;
    const float t = r.designMoment() < 0.0f ? -1.0f : 1.0f;
    out[0] = std::fabs(r.minMoment()) * t;
    out[1] = std::fabs(r.designMoment()) * t;
    out[2] = std::fabs(r.initialPhiMu()) * t;
    out[3] = std::fabs(r.finalPhiMu()) * t;
    // Case 1 bending the same way as case 0 is no design for this sign.
    if (n == 1 && CMyUtil::Sign(r0.Value(2)) == CMyUtil::Sign(r1.Value(2))) out[1] = 0.0f;
}

void OutFramedes::GetNeutralAxisCurveValues(short strip, short location, int wantedSign, float out[2]) const {
    out[0] = out[1] = 0.0f;
    const SectionResultRecord r0 = results.Get(strip - 1, location, 0);
    const SectionResultRecord r1 = results.Get(strip - 1, location, 1);
    SectionResultRecord r = ultimatechartvalues::ChosenCase(r0, wantedSign) == 0 ? r0 : r1;
    const float x = r.designMoment() < 0.0f ? 1.0f : -1.0f;
    out[0] = r.initialKu() * x;
    out[1] = r.finalKu() * x;
}
