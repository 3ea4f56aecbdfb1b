// Small queries on the tendons: the kind code under which a tendon enters
// a design section, whether a drape-location field applies to a tendon, the
// degree of a span's balance polynomials, and the walk over the profile
// points of a tendon with their values and positions.
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

int InPrestressDataSet::GetTendonKindCode(short tendon) {
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const short bondedFlag = general ? general->bonded : 'Y';
    if (bondedFlag == 'Y') {
        if (prestressType.Get(tendon) == 2) return 5;
        return externalTendon.Get(tendon) == 'Y' ? 6 : 4;
    }
    if (bondedFlag == 'N') return 6;
    return 5;
}

int InPrestressDataSet::IsDrapeFieldUsed(int field, short tendon, short strip) {
    const short a = firstSpan.Get(tendon, strip);
    const short b = lastSpan.Get(tendon, strip);
    auto anySpan = [&](auto test) {
        for (int k = a; k <= b; ++k)
            if (test(spanRecords.At(tendon, strip, k))) return true;
        return false;
    };
    switch (field) {
        case 2: return anySpan([](const TendonSpanRecord& r) { return r.profileType == 1; });
        case 4: return anySpan([](const TendonSpanRecord& r) { return r.profileType == 5 || r.profileType == 6; });
        case 5: return anySpan([](const TendonSpanRecord& r) { return r.profileType == 6; });
        case 7: return leftAnchorageType.Get(tendon, strip) == 0 && rightAnchorageType.Get(tendon, strip) == 0;
        case 8: return leftAnchorageType.Get(tendon, strip) == 0;
        case 9:
            return anySpan([](const TendonSpanRecord& r) {
                return r.leftTerminatingStrands != 0 || r.leftRestartingStrands != 0;
            });
        case 10: return rightAnchorageType.Get(tendon, strip) == 0;
        case 11:
            return anySpan([](const TendonSpanRecord& r) {
                return r.rightTerminatingStrands != 0 || r.leftRestartingStrands != 0;
            });
        default: return true;
    }
}

short InPrestressDataSet::GetSpanPolynomialDegree(short tendon, short span) {
    for (short k = 3; k >= 0; --k)
        if (balanceFractions.Get(tendon, span, k) != 0.0f) return k;
    return 0;
}

short InPrestressDataSet::GetNextProfilePoint(short tendon, short strip, short* span, short point) {
    const short type = spanRecords.At(tendon, strip, span ? *span : 0).profileType;
    switch (point) {
        case 1: return 2;
        case 2:
            if (type == 0 || type == 1) return 3;
            if (type == 2 || type == 3 || type == 4 || type == 7) return 4;
            return 6;
        case 3: return 4;
        case 7: return 4;
        case 6: return type == 6 ? 7 : 4;
        case 4: return 5;
        case 5:
            if (span) ++*span;
            return 1;
        default: return 0;
    }
}

short InPrestressDataSet::GetPreviousProfilePoint(short tendon, short strip, short* span, short point) {
    const short type = spanRecords.At(tendon, strip, span ? *span : 0).profileType;
    switch (point) {
        case 1:
            if (span) --*span;
            return 5;
        case 2: return 1;
        case 3: return 2;
        case 6: return 2;
        case 5: return 4;
        case 7: return 6;
        case 4:
            if (type == 0 || type == 1) return 3;
            if (type == 2 || type == 3 || type == 4 || type == 7) return 2;
            if (type == 5) return 6;
            if (type == 6) return 7;
            return 0;
        default: return 0;
    }
}

void InPrestressDataSet::GetPointHeightAndCover(short tendon, short strip, short span, short point, float* height,
                                                float* cover) {
    if (point < 1 || point > 7) return;
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    if (height) *height = r.profileHeight[point - 1];
    if (cover) *cover = r.profileCover[point - 1];
}

void InPrestressDataSet::GetPointAllowableValues(short tendon, short strip, short span, short point, float* height,
                                                 float* cover) {
    if (point < 1 || point > 7) return;
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    if (height) *height = r.limitHeight[point - 1];
    if (cover) *cover = r.ductOffset[point - 1] + r.allowableCover[point - 1];
}

float InPrestressDataSet::GetPointLocation(short tendon, short strip, short span, short point) {
    if (point < 1 || point > 7) return 0.0f;
    return TendonSpanStart(span) + GetPointLocationInSpan(spanRecords.At(tendon, strip, span), point);
}
