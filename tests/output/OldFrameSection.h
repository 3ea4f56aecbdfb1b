// The frame analysis's section of the frame file as an older version of
// the program wrote it, for the tests of the results in the file: the parts
// that version had, and point records of three values before 6.6.8.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/MyUtil.h"
#include "output/OutFrame.h"
#include "platform/Archive.h"

namespace oldframesection {

// Every element of an array in storage order (last index fastest).
template <class T, class F>
inline void Walk(MultiDimArray<T>& a, F&& f) {
    const int n = a.GetNumDims();
    int e[5];
    for (int k = 0; k < 5; ++k) e[k] = k < n ? a.GetExtent(k) : 1;
    for (int i0 = 0; i0 < e[0]; ++i0)
        for (int i1 = 0; i1 < e[1]; ++i1)
            for (int i2 = 0; i2 < e[2]; ++i2)
                for (int i3 = 0; i3 < e[3]; ++i3)
                    for (int i4 = 0; i4 < e[4]; ++i4)
                        f(a.At(i0, n > 1 ? i1 : -1, n > 2 ? i2 : -1, n > 3 ? i3 : -1, n > 4 ? i4 : -1));
}
template <class T>
inline int Count(MultiDimArray<T>& a) {
    int n = 0;
    Walk(a, [&n](T&) { ++n; });
    return a.GetNumDims() > 0 ? n : 0;
}

// The section as a file of the given version holds it, written part by
// part as that version wrote it, with the calculated flag given.
inline std::vector<uint8_t> SectionOfVersion(OutFrame& f, int version, int32_t flag = 7) {
    Archive out(Archive::store);
    const bool value3 = version >= CMyUtil::MakeVersionNumber(6, 6, 8, 0);
    auto array = [&out](auto& a, auto&& element) {
        out << static_cast<int32_t>(a.GetNumDims());
        for (int k = 0; k < a.GetNumDims(); ++k) out << static_cast<int32_t>(a.GetExtent(k));
        out << static_cast<int32_t>(Count(a));
        Walk(a, element);
    };
    auto floats = [&](MultiDimArray<float>& a) { array(a, [&out](float& x) { out << x; }); };
    auto set = [&](MultiDimArray<PointActions>& p, MultiDimArray<SupportActions>& s) {
        array(p, [&](PointActions& r) {
            out << r.moment << r.shear << r.value2;
            if (value3) out << r.value3;
        });
        array(s, [&](SupportActions& r) { out << r; });
    };
    floats(f.tendonSecondaryActions);
    set(f.loadCasePointActions, f.loadCaseSupportActions);
    set(f.unitSpanPointActions, f.unitSpanSupportActions);
    if (version > 6203) {
        set(f.alternateSpanPointActions, f.alternateSpanSupportActions);
        set(f.movingLoadPointEnvelope, f.movingLoadSupportEnvelope);
    }
    if (version > 6205) floats(f.movingLoadLocation);
    set(f.prestressPointActions, f.prestressSupportActions);
    set(f.liveCasePointActions, f.liveCaseSupportActions);
    set(f.patternPointActions, f.patternSupportActions);
    set(f.ultimatePointEnvelope, f.ultimateSupportEnvelope);
    set(f.servicePointEnvelope, f.serviceSupportEnvelope);
    set(f.permanentPointEnvelope, f.permanentSupportEnvelope);
    set(f.characteristicPointEnvelope, f.characteristicSupportEnvelope);
    set(f.transferPointEnvelope, f.transferSupportEnvelope);
    set(f.preExistingPointEnvelope, f.preExistingSupportEnvelope);
    set(f.constructionPointEnvelope, f.constructionSupportEnvelope);
    set(f.deflectionPointEnvelope, f.deflectionSupportEnvelope);
    set(f.twoSlotPointEnvelope, f.twoSlotSupportEnvelope);
    set(f.livePointEnvelope, f.liveSupportEnvelope);
    set(f.liveCasePointEnvelope, f.liveCaseSupportEnvelope);
    set(f.windPointEnvelope, f.windSupportEnvelope);
    set(f.quakePointEnvelope, f.quakeSupportEnvelope);
    for (float e : f.extremes) out << e;
    if (version >= CMyUtil::MakeVersionNumber(6, 4, 0, 0)) out << static_cast<int16_t>(f.deflectionPatterns);
    if (version >= 6003) out << flag;
    return out.Bytes();
}

}  // namespace oldframesection
