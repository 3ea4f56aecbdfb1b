// The capacity reduction factor of the points of a column interaction
// curve, and the nominal axial force of a design axial force, by design
// code.
#include <algorithm>
#include <cmath>

#include "design/column/OutColumn.h"

using defitem::DesignCode;

namespace columnphi {

bool IsAs3600_2009Family(DesignCode c) {
    return c == DesignCode::AS3600_2009 || c == DesignCode::AS3600_2018 || c == DesignCode::AS5100;
}

}  // namespace columnphi

InteractionPoint& OutColumn::SetPointReductionFactor(short p, short kind, short v, short i) {
    InteractionPoint& point = interactionPoints.At(p, kind, v, i);
    const InteractionCurveInfo& k = std::as_const(curveInfo).At(p, kind, v);
    const auto& points = std::as_const(interactionPoints);
    const float nb = points.At(p, kind, v, k.Balanced()).axial;
    const float nLast = points.At(p, kind, v, k.Last()).axial;
    const float mpm = points.At(p, kind, v, k.PureMoment()).moment;
    const float n = point.axial, phiT = phiTension, phiC = phiCompression;
    const DesignCode code = Code();
    // The linear rule of the first AS3600 (cl. 2.3(c)): phiC from the
    // balanced load up, rising to phi0 at pure bending and on to phiT at
    // pure tension.
    auto linearRule = [&](float phi0) {
        if (n >= nb) return phiC;
        if (k.PureMoment() < i) return nLast != 0.0f ? (n / nLast) * (phiT - phi0) + phi0 : phi0;
        return nb != 0.0f ? (1.0f - n / nb) * (phi0 - phiC) + phiC : phi0;
    };
    if (code == DesignCode::AS3600) {
        float phi0 = phiT;
        if (phiOption == 0.0f) {
            // The design moment over the pure-moment capacity, both in kNm.
            phi0 = mpm > 0.0f ? designMomentMagnitude / 1.0e6f * phiT / mpm : phiT;
            phi0 = std::min(std::max(phi0, phiC), phiT);
        }
        point.phi = linearRule(phi0);
    } else if (code == DesignCode::AS1480) {
        point.phi = linearRule(phiT);
    } else if (code == DesignCode::ACI318) {
        // ACI 318-14 Table 21.2.2: compression controlled to -0.002 (fy/Es
        // of Grade 60), tension controlled from -0.005.
        const float et = point.tensionSteelStrain;
        if (n < 0.0f) point.phi = phiT;
        else if (et >= -0.002f) point.phi = phiC;
        else if (et >= -0.005f) point.phi = (phiT - phiC) * (std::fabs(et) - 0.002f) / 0.003f + phiC;
        else point.phi = phiT;
    } else if (columnphi::IsAs3600_2009Family(code)) {
        // AS 3600-2009 Table 2.2.2: phi0 = 1.19 - 13 kuo / 12 within phiC
        // to phiT, phi from phiC at Nub to phi0 at pure bending, to phiT at
        // pure tension.
        float phi0 = phiT;
        const float f = 1.19f - pointKu * static_cast<float>(13.0 / 12.0);
        if (!(phiT < f)) phi0 = std::max(phiC, f);
        if (n >= 0.0f) point.phi = (n < nb && nb > 0.0f) ? (1.0f - n / nb) * (phi0 - phiC) + phiC : phiC;
        else point.phi = nLast < 0.0f ? (n / nLast) * (phiT - phi0) + phi0 : phi0;
    } else if (code != DesignCode::NoCode) {
        // Eurocode 2, the BS 8110 family, IS 456, CSA A23.3 and NZS 3101
        // factor the materials instead: the point keeps phiT.
        point.phi = phiT;
    }
    if (phiC > point.phi) point.phi = phiC;
    if (phiT < point.phi) point.phi = phiT;
    return point;
}

float OutColumn::NominalAxialForce(float nStar, float nb, float nLast, float mpm) const {
    const DesignCode code = Code();
    const double n = nStar;
    if (code == DesignCode::AS3600 || columnphi::IsAs3600_2009Family(code)) {
        if (n >= 0.6 * nb) return static_cast<float>(n / 0.6);
        double f = 0.0;
        if (phiOption == 1.0f) f = 0.8;
        else if (phiOption != 0.0f) f = 0.6;
        else f = std::max(0.6, mpm > 0.0f ? 0.8 * designMomentMagnitude / 1.0e6 / mpm : 0.6);
        if (n >= 0.0) {
            // (F - G Nu / Nb) Nu = N*, the smaller root.
            const double g = f - 0.6;
            if (std::fabs(g) <= 1e-5 || nb <= 0.0f) return static_cast<float>(n / f);
            const double l = std::sqrt((nb * f) * (nb * f) - 4.0 * nb * g * n);
            return static_cast<float>((nb * f - l) * 0.5 / g);
        }
        // (F + G Nu / Nlast) Nu = N*: the root that tends to N* / F as G
        // goes to 0 (phi between F and 0.8 on the way to pure tension).
        const double g = 0.8 - f;
        if (std::fabs(g) <= 1e-5 || nLast >= 0.0f) return static_cast<float>(n / f);
        const double disc = f * f + 4.0 * g * n / nLast;
        return static_cast<float>(nLast * (-f + std::sqrt(std::max(0.0, disc))) / (2.0 * g));
    }
    if (code == DesignCode::ACI318 || code == DesignCode::AS1480) {
        if (n >= 0.7 * nb || (n >= 0.0 && nb <= 0.0f)) return static_cast<float>(n / 0.7);
        if (n >= 0.0) {
            const double phi = (0.9 * nb + std::sqrt((0.9 * nb) * (0.9 * nb) - 4.0 * (0.9 - 0.7) * nb * n)) * 0.5 / nb;
            return static_cast<float>(n / phi);
        }
        return static_cast<float>(n / 0.9);
    }
    return nStar;
}

InteractionPoint& OutColumn::CalcCapacityReductionFactor(short p, short kind, short v) {
    const InteractionCurveInfo k = std::as_const(curveInfo).At(p, kind, v);
    const auto& points = std::as_const(interactionPoints);
    const float nb = points.At(p, kind, v, k.Balanced()).axial;
    const float nLast = points.At(p, kind, v, k.Last()).axial;
    const float mpm = points.At(p, kind, v, k.PureMoment()).moment;
    const float nu = NominalAxialForce(axialLoad, nb, nLast, mpm);
    axialLoad = nu * 1000.0f;
    // The point of the curve at the nominal force, between the two points
    // that bracket it (the curve falls in N from point 1 to the last).
    InteractionPoint at;
    const int last = k.Last();
    if (last >= 1) {
        const InteractionPoint first = points.At(p, kind, v, 1), end = points.At(p, kind, v, last);
        if (nu >= first.axial) {
            at = first;
        } else if (nu <= end.axial) {
            at = end;
        } else {
            for (int j = 2; j <= last; ++j) {
                const InteractionPoint a = points.At(p, kind, v, j - 1), b = points.At(p, kind, v, j);
                if (nu <= a.axial && nu >= b.axial) {
                    const float t = a.axial != b.axial ? (a.axial - nu) / (a.axial - b.axial) : 0.0f;
                    at = a;
                    at.moment = a.moment + t * (b.moment - a.moment);
                    at.axial = nu;
                    at.neutralAxisDepth = a.neutralAxisDepth + t * (b.neutralAxisDepth - a.neutralAxisDepth);
                    at.curvature = a.curvature + t * (b.curvature - a.curvature);
                    at.tensionSteelStrain = a.tensionSteelStrain + t * (b.tensionSteelStrain - a.tensionSteelStrain);
                    at.compressionFaceStrain =
                        a.compressionFaceStrain + t * (b.compressionFaceStrain - a.compressionFaceStrain);
                    break;
                }
            }
        }
    }
    at.phi = 0.0f;
    at.magnifiedMoment = 1.0f;
    at.bucklingLoad = 0.0f;
    interactionPoints.At(p, kind, v, 0) = at;
    return SetPointReductionFactor(p, kind, v, 0);
}

void OutColumn::MarkTendonLayers() {
    tendonMark = 'N';
    for (int i = 1; i <= layerCount; ++i) {
        const SectionLayer& l = std::as_const(workingLayers).At(i);
        if (IsTendonKind(l.kind) && l.serviceForce + l.transferForce > 1.0f) tendonMark = 'Y';
    }
}

void OutColumn::ApplyBarSizeToLayers(int, int, int) {
    SetUpConcreteProperties();
    PrepareWorkingSection();
    // Row `barPropertyRow` of the bar values: [0] the yield stress, [1]
    // the modulus. The bar areas stay as loaded.
    const float yield = std::as_const(barPropertyTable).At(barPropertyRow, 0);
    const float modulus = std::as_const(barPropertyTable).At(barPropertyRow, 1);
    for (int i = 1; i <= layerCount; ++i) {
        SectionLayer& l = workingLayers.At(i);
        if (l.kind >= 4) continue;
        if (l.materialType != barPropertyRow) {
            l.yieldStrength = yield;
            l.elasticModulus = modulus;
        }
        l.materialType = static_cast<short>(barPropertyRow);
    }
}

int OutColumn::SetModeIndex(int) {
    if (modeIndex > 12) modeIndex = 8;
    if (modeIndex < 8) modeIndex = 12;
    auxValues[1] = 1.0f;
    if (modeIndex == 8) auxValues[0] = auxValues[2] = 0.0f;
    return modeIndex;
}

void OutColumn::ResetModeValue() {
    if (modeIndex == 8) auxValues[1] = 1.0f;
}

void OutColumn::AdvanceMode(int a, int b, int c) {
    modeIndex = 8;
    SetModeIndex(a);
    ResetModeValue();
    if (modeIndex == 11) {
        ApplyBarSizeToLayers(b, c, a);
        ResetModeValue();
        return;
    }
    if (modeIndex == 12) {
        ResetModeValue();
        return;
    }
    ++modeIndex;
    SetModeIndex(a);
    ResetModeValue();
}
