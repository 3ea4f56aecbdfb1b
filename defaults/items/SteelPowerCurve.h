// The power-formula stress-strain curve of a prestressing steel,
//   f(e) = E e [Q + (1 - Q) / (1 + (E e / (K fpy))^R)^(1/R)],
// fitted to a material row: K from the final branch through the breaking
// point, R raised or lowered until the curve passes through the stress at
// 1 % strain. The materials' strand table and its chart, the tendon's
// steel record and the section design's tendon layers take their K and R
// from this one fit.
#pragma once

// K and R of the curve from the row's breaking load (kN), 1 % stress (per
// cent of the breaking stress), area (mm2), breaking strain, elastic modulus
// and final slope (MPa). False with both 0 when the row gives no sensible
// curve (the 1 % stress not 0.5 % below both the final branch drawn back to
// 1 % strain and the elastic line there) or when the fit does not settle
// within 10 000 passes.
bool FitSteelPowerCurve(float breakingLoad, float onePercentStress, float area, float breakingStrain,
                        float elasticModulus, float plasticModulus, float* R, float* K);
