// The power-formula curve of a prestressing steel fitted to its material
// row.
#include "defaults/items/SteelPowerCurve.h"

#include <cmath>

namespace steelpowercurve {
// A fit that has not met the 1 % stress by then never will in a sensible
// time: the exponent moves by 0.01 % a pass at the slowest.
constexpr int kMaxPasses = 10000;
}  // namespace steelpowercurve

bool FitSteelPowerCurve(float breakingLoad, float onePercentStress, float area, float breakingStrain,
                        float elasticModulus, float plasticModulus, float* R, float* K) {
    *R = 0.0f;
    *K = 0.0f;
    if (area == 0.0f) return false;
    const float fpu = breakingLoad * 1000.0f / area;
    const float fpy = fpu * onePercentStress / 100.0f;
    const double g = 1.005 * fpy;
    if (g > fpu - (breakingStrain - 0.01f) * plasticModulus) return false;
    if (g > 0.01 * elasticModulus) return false;
    const float k = (fpu - breakingStrain * plasticModulus) / (fpy - fpy * plasticModulus / elasticModulus);
    const float b = 0.01f * elasticModulus / k / fpy;
    const double q = (fpu - fpy * k) / static_cast<double>(breakingStrain * elasticModulus - fpy * k);
    const double m = 1.0 - q;
    float r = 1.0f;
    for (int pass = 0; pass < steelpowercurve::kMaxPasses; ++pass) {
        const float inner = static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(r)));
        const float s = static_cast<float>(std::pow(static_cast<double>(inner) + 1.0, 1.0 / r));
        const float ratio = static_cast<float>((m / s + q) * static_cast<double>(0.01f) * elasticModulus) / fpy;
        if (ratio < 0.95f)
            r *= 1.1f;
        else if (ratio < 0.99f)
            r *= 1.01f;
        else if (ratio <= 1.0f)
            r *= 1.001f;
        else
            r *= 0.9999f;
        if (std::fabs(1.0f - ratio) <= 0.001f) {
            if (!std::isfinite(r) || !std::isfinite(k)) return false;
            *R = r;
            *K = k;
            return true;
        }
    }
    return false;
}
