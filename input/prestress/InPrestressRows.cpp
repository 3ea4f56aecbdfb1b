// The prestress data set's small operations on its data: the governing
// anchorage type of a tendon end, the quadratic root of the profile
// calculation and the frame span of a span-table row.
#include <cmath>

#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

short InPrestressDataSet::GetEndAnchorageType(short end, short strip, short tendon) {
    auto* general = itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
    if (GetTendonKindCode(tendon) == 5 || (general && general->reinTypeIdx == 2)) return 0;
    return end == 0 ? leftAnchorageType.Get(tendon, strip) : rightAnchorageType.Get(tendon, strip);
}

double InPrestressDataSet::SolveQuadratic(short exactZeroTest, double* quad, double lin, double con, double* out1,
                                          double* out2) {
    const double d = lin * lin - 4.0 * (*quad) * con;
    if (d < 0.0) {
        if (out1) *out1 = 0.0;
        if (out2) *out2 = 0.0;
        return 0.0;
    }
    if ((exactZeroTest != 0 && *quad == 0.0) || (exactZeroTest == 0 && std::fabs(*quad) < 0.005)) {
        *quad = 0.0;
        return 0.0;
    }
    const double s = std::sqrt(d);
    const double minus = -lin - s;
    const double rootA = std::fabs(static_cast<float>(minus)) > 1e-5f ? minus * 0.5 / *quad : 0.0;
    const double plus = s - lin;
    const double rootB = std::fabs(static_cast<float>(plus)) > 1e-5f ? plus * 0.5 / *quad : 0.0;
    if (std::fabs(rootA) > std::fabs(rootB)) return rootB;
    if (static_cast<float>(std::fabs(rootB) - std::fabs(rootA)) < 0.001f) return std::fabs(rootA);
    return rootA;
}

short InPrestressDataSet::ToFrameSpan(short tendonRow, short spanRow) const {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(tendonRow, &tendon, &strip);
    return static_cast<short>(spanRow + firstSpan.Get(tendon, strip));
}
