// The effective depth of a side of a support for the punching check, from
// the tension layers of the slab's section at the side's check point, by
// the design code's rule.
#include <algorithm>
#include <cmath>

#include "design/shear/PunchingRules.h"

namespace punching {

double DevelopedFraction(const TensionLayer& layer) {
    const double f = std::clamp(layer.developed, 0.0, 1.0);
    if (!layer.tendon || f >= 1.0 || !(layer.area > 0.0)) return f;
    const double factor = layer.strengthFactor > 0.0 ? layer.strengthFactor : 1.0;
    const double p = layer.strength / factor;
    if (!(p > 0.0)) return f;
    const double s = layer.prestressForce * 1000.0 / layer.area;
    return std::min(((p - s) * f + s) / p, 1.0);
}

SideDepth SideEffectiveDepth(int code, const TensionLayer* layers, int count, double h, double delta,
                             double fallbackStrength) {
    SideDepth out;
    double Ab = 0, Ap = 0, Sd = 0, Sfd = 0, pLast = 0, greatest = 0, strength = 0;
    for (int i = 0; layers && i < count; ++i) {
        const TensionLayer& L = layers[i];
        const double f = DevelopedFraction(L);
        const double a = L.area * f;
        if (!(a > 0.0)) continue;
        if (L.prestressForce <= 0.01) {
            Ab += a;
            Sfd += a * L.depth * L.strength;
            strength = L.strength;
        } else {
            const double p = L.strength / (L.strengthFactor > 0.0 ? L.strengthFactor : 1.0);
            Ap += a;
            Sfd += a * L.depth * p;
            pLast = p;
        }
        Sd += a * L.depth;
        greatest = std::max(greatest, L.depth);
    }
    if (!(strength > 0.0)) strength = fallbackStrength;
    const double dc = Ab + Ap > 0.0 ? Sd / (Ab + Ap) : greatest;
    // The transverse depth difference: d + delta, at most 0.95 h; a depth
    // that already reaches h - delta stands as it is.
    auto cap = [&](double d) { return h <= d + delta ? d : std::min(d + delta, 0.95 * h); };
    out.barArea = Ab;
    out.tendonArea = Ap;
    out.steelStrength = strength;
    switch (code) {
        case 3:
        case 5:
        case 6:
        case 7: {
            // BS 8110-1 cl. 3.7.7.4 with Table 3.8: the tendons as the
            // equivalent area of reinforcement, Aeq = fpu Aps / fy + As, at
            // their strength-weighted depth.
            const double Aeq = strength > 0.0 ? pLast * Ap / strength + Ab : Ab;
            const double d = Aeq > 0.0 && strength > 0.0 ? Sfd / Aeq / strength : dc;
            out.equivalentArea = Aeq;
            out.depth = cap(d);
            out.steelDepth = d;
            break;
        }
        case 2:
        case 8:
            // EN 1992-1-1 cl. 6.4.2 and IS 456: the centroid of the tension
            // steel.
            out.depth = cap(dc);
            out.steelDepth = dc;
            break;
        case 1:
            // ACI 318 cl. 22.6.2.1 (with 22.5.2.2): the centroid of the
            // tension steel, for a prestressed section at least 0.8 h.
            out.depth = cap(dc);
            out.steelDepth = dc;
            if (Ap > 0.0) out.depth = std::max(out.depth, 0.8 * h), out.steelDepth = std::max(dc, 0.8 * h);
            break;
        default:
            // The AS 3600 family (cl. 9.2.1 d om) and the others: the
            // deepest tension layer, at least 0.8 h with tendons.
            out.depth = cap(greatest);
            out.steelDepth = greatest;
            if (Ap > 0.0) out.depth = std::max(out.depth, 0.8 * h), out.steelDepth = std::max(greatest, 0.8 * h);
            break;
    }
    return out;
}

}  // namespace punching
