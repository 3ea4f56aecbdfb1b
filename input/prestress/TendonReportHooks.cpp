// The tendon chart's horizontal interval and what the prestress profile
// report and the calculation points along the frame ask of the tendons.
#include <algorithm>

#include "document/dataset/FrameDataSets.h"
#include "foundation/UnitOfSystem.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"

float InPrestressDataSet::GetProfileChartInterval(int row) const {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount || strip < 1 || strip > GetStripCount()) return 1000.0f;
    const short first = firstSpan.Get(tendon, 1), last = lastSpan.Get(tendon, 1);
    float s0 = 1000000.0f;
    for (short k = first; k <= last; ++k) s0 = std::min(s0, spanRecords.Get(tendon, strip, k).profilePointSpacing);
    float r = 1.2f * s0;
    const TendonProf* prof = GetTendonProf();
    if (!prof) return r;
    for (short k = first; k <= last; ++k) {
        const short n = prof->pointCounts.Get(tendon, strip, k);
        for (short i = 0; i < n; ++i) {
            const float g = prof->pointX.Get(tendon, strip, k, i + 1) - prof->pointX.Get(tendon, strip, k, i);
            if (g < r && g > 0.5f * s0) r = g;
        }
    }
    return r;
}

int InPrestressDataSet::GetReportUnitId(int kind) {
    if (kind == 0) return UnitOfSystem(694, 693, 691);
    if (kind == 1) return UnitOfSystem(694, 690, 692);
    return 652;
}

namespace tendonreporthooks {

// The largest ineffective length of the tendon ends at one end of the
// frame (0 left, 1 right): the tendons that reach that end, the force of
// the end portion's span record.
float MaxIneffectiveLength(InPrestressDataSet& set, short end) {
    FrameDataSets* sets = set.GetDataSets();
    InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    const float gammaS = design ? design->materialFactorReinforcement : 0.0f;
    const short portion = end == 0 ? 0 : static_cast<short>(spans ? spans->numOfSpans + 1 : 1);
    const int strips = set.GetStripCount();
    float result = 0.0f;
    for (short t = 1; t <= set.tendonCount; ++t) {
        const TendonSteelRecord st = set.steel.Get(t);
        const float gamma = std::max(gammaS, st.materialFactorFlexure);
        // The design strength of the steel, 0.92 of its breaking stress
        // over the material factor; no steel gives no strength.
        const float divisor = st.strandArea * gamma;
        const float fpd = divisor > 0.0f ? st.breakingLoad * 1000.0f / divisor * 0.92f : 0.0f;
        for (short s = 1; s <= strips; ++s) {
            const short extent = set.tendonExtent.Get(t, s);
            if (extent != 1 && extent != (end == 0 ? 2 : 3)) continue;
            const float P = set.spanRecords.Get(t, s, portion).prestressForce;
            float ineffective = 0, transition = 0, development = 0, startForce = 0, endForce = 0, full = 0;
            set.CalcEndAnchorageZone(end, s, t, 0, fpd, 1.15f * P, P, set.GetTendonKindCode(t), set.steelType.Get(t),
                                     &ineffective, &transition, &development, &startForce, &endForce, &full);
            result = std::max(result, ineffective);
        }
    }
    return result;
}

}  // namespace tendonreporthooks

float InPrestressDataSet::GetMaxLeftIneffectiveLength() { return tendonreporthooks::MaxIneffectiveLength(*this, 0); }

float InPrestressDataSet::GetMaxRightIneffectiveLength() { return tendonreporthooks::MaxIneffectiveLength(*this, 1); }
