// Bringing every span of a tendon up to date after its forces and balanced
// loads were set: the balance moments, the span's drape-sign state and the
// minimum tendon ratio (the force the span's share of the load needs with
// its drape, over the force the full-length strands give).
#include <algorithm>
#include <cmath>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonspanupdate {

int StripCountOf(FrameDataSets* sets) {
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const int strips = general ? std::abs(static_cast<int>(general->numOfStrips)) : 1;
    return strips < 1 ? 1 : strips;
}

}  // namespace tendonspanupdate

void InPrestressDataSet::UpdateTendonAllSpans(short tendon) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return;
    for (int k = 1 - spans->leftCantilever; k <= spans->numOfSpans + spans->rightCantilever; ++k)
        UpdateSpanForTendon(tendon, static_cast<short>(k));
}

void InPrestressDataSet::UpdateSpanForTendon(short tendon, short span) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return;
    const int strips = tendonspanupdate::StripCountOf(sets);
    CalcEffectsToBalance(tendon, span);
    const int state = UpdateSpanProfileState(tendon, span);
    const int firstK = 1 - spans->leftCantilever;
    const int lastK = spans->numOfSpans + spans->rightCantilever;
    if (state == 0) {
        for (int s = 1; s <= strips; ++s)
            for (int k = firstK; k <= lastK; ++k) {
                TendonSpanRecord& r = spanRecords.At(tendon, s, k);
                r.minTendonNumber = (r.endSpanCase == 0 || r.endSpanCase == 1) ? -1.0f : 0.0f;
            }
        return;
    }
    TendonSpanRecord& first = spanRecords.At(tendon, 1, span);
    if (first.endSpanCase != 0 && first.endSpanCase != 1) first.stripLoadFraction = 0.0f;
    for (int s = 1; s <= strips; ++s) {
        TendonSpanRecord& r = spanRecords.At(tendon, s, span);
        // Each strip's ratio follows its own share of the load.
        if (r.stripLoadFraction >= 0.0001f) {
            const float loads[3] = {r.stripLoadFraction * r.effectToBalance[0],
                                    r.stripLoadFraction * r.effectToBalance[1],
                                    r.stripLoadFraction * r.effectToBalance[2]};
            r.minTendonNumber = CalcSpanMinTendonRatio(tendon, static_cast<short>(s), span, loads);
        } else {
            r.minTendonNumber = 0.0f;
        }
    }
}

float InPrestressDataSet::CalcSpanMinTendonRatio(short tendon, short strip, short span, const float loads[3]) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    const int n = spans ? spans->numOfSpans : 0;
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    if (r.drapeEnd - r.leftStraightLength == 0.0f) return 0.0f;
    if (r.endSpanCase != 0 && r.endSpanCase != 1) return 0.0f;
    const float capacity = static_cast<float>(r.fullLengthStrands) * r.strandForce;
    const bool cantilever = span == 0 || span == n + 1;
    float ratio = 0.0f;
    // The required force divides each load by the adopted drape that
    // carries it.
    if (r.profileType < 4 || ((r.profileType == 5 || r.profileType == 6) && cantilever)) {
        if (r.adoptedParabolaDrape != 0.0f && capacity != 0.0f)
            ratio = (loads[0] / (r.adoptedParabolaDrape / 1000.0f)) / capacity;
    }
    if (r.profileType == 5 || r.profileType == 6) {
        if (r.adoptedLeftPointDrape != 0.0f && capacity != 0.0f)
            ratio = std::max(ratio, (loads[1] / (r.adoptedLeftPointDrape / 1000.0f)) / capacity);
    }
    if (r.profileType == 6) {
        if (r.adoptedRightPointDrape != 0.0f && capacity != 0.0f)
            ratio = std::max(ratio, (loads[2] / (r.adoptedRightPointDrape / 1000.0f)) / capacity);
    }
    return ratio;
}
