#include "foundation/EngineeringFormulas.h"

#include <algorithm>
#include <cmath>

namespace engineering_formulas {

constexpr float kPi = 3.14159265358979f;

float Power(float x, double p) { return static_cast<float>(std::pow(static_cast<double>(x), p)); }

}  // namespace engineering_formulas

float SectionSecondMoment(float b, float d) {
    using namespace engineering_formulas;
    if (b < 1.0f && d > 1.0f) return kPi * Power(d, 4.0) / 64.0f;
    return b * Power(d, 3.0) / 12.0f;
}

float SpanLengthRatio(short s1, short s2, short s3, short s4, float L1, float L2, float H) {
    if (s1 != 1 || s2 != 0 || s3 == 1) return 1.0f;
    if (!(H > 0.0f)) return 1.0f;
    if (s4 != 0) return (L1 + L2) / H;
    return (L1 + L2) / 2.0f / H;
}

short ChooseOrFallback(short v, short s, short w, short k) { return v == 0 && s == k ? w : v; }

short ClampOneBasedIndex(short i, float b, short n, short flag, short u) {
    short r = i;
    if (i == 0 && b == 0.0f) r = 1;
    else if (i == n + 1 && flag == 0) r = n;
    return std::min(r, u);
}

float ScaleByStrengthRatio(short designCode, float E0, float f, float f0) {
    using namespace engineering_formulas;
    constexpr float kLeast = 5000.0f;
    if (!(f0 > 0.0f) || f < 0.0f) return std::max(E0, kLeast);
    const bool cubeRule = designCode == 2 || designCode == 3 || designCode == 5 || designCode == 6;
    const float p = cubeRule ? 0.3f : 0.5f;
    return std::max(E0 * Power(f / f0, static_cast<double>(p)), kLeast);
}

float CombinedWidth(float& outWidth, float& pL, float& pR, float x, float y, float z, short s1, short s2,
                    short s3, short s4, bool flag) {
    float w = 2.0f * z + y;
    if (s2 == 1 || s1 == s2) w = y + z;
    if ((s3 == 1 && s2 == 1) || (s4 == 1 && s1 == s2)) w = 2.0f * z + y;
    if (x > w) w = x;
    if (y > w) w = y;
    outWidth = w;
    if (pR == 0.0f && y > 1.0f) pR = y;
    if (pL == 0.0f && x > 1.0f) pL = x;
    const float r = std::max(pL, pR);
    const float o = flag ? pR + z : pR + 2.0f * z;
    return std::max(o, r);
}
