// The frame of the service and transfer checks' benchmark: a 10-span
// post-tensioned slab in two strips with 21 design points a span (420 a
// strip), AS3600-2009, a design crack width of 0.2 mm. At every point the
// ultimate design of a 1000 x 250 strip with a lightly stressed bonded
// tendon (150 kN, 175 kN at transfer), then crack control at short-term and
// permanent service, the characteristic stresses and the transfer check.
// The service moments exceed the ultimate ones, so that the tension limit
// is exceeded and the steel stress passes the bar table: crack control
// adds steel in rounds.
#pragma once

#include <algorithm>

#include "bench/BenchSections.h"
#include "design/OutFramedes.h"

namespace servicetransferframe {

inline constexpr int kSpans = 10;
inline constexpr int kPointsPerSpan = 21;
inline constexpr int kStrips = 2;
inline constexpr int kPoints = kSpans * kPointsPerSpan;

inline SectionLayer& AddServiceLayer(OutFramedes& s, float depth, int kind) {
    return benchsections::AddSteelLayer(s, depth, kind, 12.0f);
}

inline void SetUpSlab(OutFramedes& s) {
    benchsections::SetUpRectangle(s, 11, 1000.0f, 250.0f, 2, 8);
    s.peakStrain = 0.002f;
    s.squashLoadFactor = 0.85f;
    s.grossInertia = 1000.0f * 250.0f * 250.0f * 250.0f / 12.0f;
    s.grossTopModulus = s.grossBottomModulus = s.grossInertia / 125.0f;
    s.prestressType = 'Y';
    // The mean strength scales the concrete of the transfer and long-term
    // checks (f'cp fcm / f'c): without it they would analyse a concrete
    // of no strength. AS 3600-2018 Table 3.1.2: fcm = 39.28 MPa for 32.
    s.meanStrength = 39.28f;
    s.transferStrength = 25.0f;
    s.transferParam = 1.0f;
    s.crackWidthMethod = 3.0f;  // 0.2 mm
    s.minClearSpacing = 25.0f;
    s.minClearSpacingFactor = 1.0f;
    s.maxAggregateSize = 20.0f;
    s.recordMode = 3;
    s.sectionMode = 1;
    s.predominantSign = -1;
    s.results.Resize(kStrips, kPoints + 1, 2);
    s.faceResults.Resize(kStrips, kPoints + 1, 2);
    s.designNotes.Resize(kStrips, kSpans + 2, 19);
    s.curvatures.Resize(1, kStrips, kPoints + 1, 6);
}

// The section of a point: the two design layers and the tendon at the
// depth of its parabola (t from 0 at a support to 1 at the next).
inline void BuildPoint(OutFramedes& s, float t) {
    s.layerCount = 0;
    AddServiceLayer(s, 40.0f, kDeformedBarLayer);
    AddServiceLayer(s, 210.0f, kDeformedBarLayer);
    const float drape = 4.0f * t * (1.0f - t);
    SectionLayer& tendon = AddServiceLayer(s, 60.0f + 130.0f * drape, kBondedTendonLayer);
    tendon.steelArea = 740.0f;
    tendon.yieldStrength = 1600.0f;
    tendon.peakStress = 1860.0f;
    tendon.elasticModulus = 195000.0f;
    tendon.steelStrainLimit = 1.0f;
    tendon.steelPeakStrain = tendon.steelUltimateStrain = 0.035f;
    tendon.serviceForce = 150.0f;
    tendon.transferForce = 175.0f;
    tendon.groutedAtTransfer = 'Y';
    s.tendonLayerCount = 1;
    s.ecInitial = 30100.0f;
    s.designCase = 0;
    s.SetUltimateStrain();
    s.SetDuctilityLimits(0, 0);
}

// One design point of a strip (p from 1 to kPoints): its section, its
// actions, its ultimate design, then its service and transfer checks; the
// engine stress checks these ran are in s.stressCheckRuns.
inline void CheckPoint(OutFramedes& s, short strip, int p) {
    const float t = static_cast<float>((p - 1) % kPointsPerSpan) / (kPointsPerSpan - 1);
    const float m = 400.0f * t * (1.0f - t) * 4.0f - 200.0f;  // kN m: -200 at the supports, +200 mid-span
    BuildPoint(s, t);
    // The flexural design holds a point's input from its section build to
    // the end of its checks.
    const OutSectdes::PointInputHold heldInput(&s);
    s.designActions.FillDefault();
    s.noValueRows.FillDefault();
    s.designActions.At(1, 1) = std::min(m, 0.6f * m) * 1.0e6f;
    s.designActions.At(1, 2) = std::max(m, 0.6f * m) * 1.0e6f;
    for (int a = 1; a <= 2; ++a) {
        const float service = 1.6f * s.designActions.Get(1, a);  // the ultimate moment is light
        s.designActions.At(2, a) = s.designActions.At(3, a) = service;
        s.designActions.At(19, a) = s.designActions.At(20, a) = 0.6f * service;
        s.designActions.At(21, a) = s.designActions.At(22, a) = 0.85f * service;
        s.designActions.At(4, a) = -0.3f * service;
        for (int row : {17, 18}) s.noValueRows.At(row, a) = 1;
    }
    s.OrderDesignActions();
    s.DesignUltimateAtPoint(0, 1, static_cast<short>(p), strip, s.firstAction, s.secondAction);
    s.stressCheckRuns = 0;
    s.CheckServiceAndTransferAtPoint(static_cast<short>(p), strip, static_cast<short>(1 + (p - 1) / kPointsPerSpan));
}

}  // namespace servicetransferframe
