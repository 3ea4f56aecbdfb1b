// The tendon input check's test helpers: the messages a check posted, and
// a tendon whose input passes every check.
#pragma once

#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendonchecktest {

using tendontest::TendonFrame;

// One message as the check posted it.
struct Posted {
    int id, warning, record, field, grid, sub;
    std::string text1, text2;
};

inline std::vector<Posted> Messages(FrameDataSets& sets) {
    std::vector<Posted> out;
    for (int i = 0; i < sets.GetErrorCount(); ++i) {
        const CError* e = sets.GetError(i);
        out.push_back({e->msgId, e->isWarning, e->record, e->field, e->gridId, e->sub, e->text1, e->text2});
    }
    return out;
}

inline std::string Ids(const std::vector<Posted>& messages) {
    std::string s;
    for (const Posted& m : messages) s += std::to_string(m.id) + " ";
    return s;
}

inline int CountOf(const std::vector<Posted>& messages, int id) {
    int n = 0;
    for (const Posted& m : messages) n += m.id == id ? 1 : 0;
    return n;
}

inline const Posted* Find(const std::vector<Posted>& messages, int id) {
    for (const Posted& m : messages)
        if (m.id == id) return &m;
    return nullptr;
}

// Gives tendon t of every strip input that passes every check: live left
// end, full swaged dead right end, four tendons, covers of 25, 12.7 mm
// strand in a 70 mm duct, the whole jacking force in one stage.
inline void MakeClean(TendonFrame& f, short t) {
    InPrestressDataSet& p = f.Prestress();
    InSpansDataSet& spans = *f.sets->GetSpansDataSet();
    TendonSteelRecord st;
    st.strandArea = 98.6f;
    st.strandDiameter = 12.7f;
    st.breakingLoad = 184.0f;
    st.elasticModulus = 195000.0f;  // a stress-relieved strand's modulus, MPa
    st.proofStress = 82.0f;
    st.curveParameterA = 1.0f;
    st.curveParameterB = 1.0f;
    p.steel.At(t) = st;
    p.steelType.At(t) = 0;
    p.prestressType.At(t) = 1;
    p.externalTendon.At(t) = 'N';
    for (int i = 4; i < 16; ++i) p.jackingSequence.At(t, i) = 0.0f;
    p.jackingSequence.At(t, 4) = 100.0f;
    p.jackingSequence.At(t, 5) = 3.0f;
    p.jackingSequence.At(t, 6) = 25.0f;
    for (short s = 1; s <= f.Strips(); ++s) {
        const short first = p.firstSpan.Get(t, s), last = p.lastSpan.Get(t, s);
        p.tendonNumber.At(t, s) = 4.0f;
        p.tendonSpacing.At(t, s) = 0.0f;
        p.topCover.At(t, s) = 25.0f;
        p.bottomCover.At(t, s) = 25.0f;
        p.leftAnchorageColumn.At(t, s) = first;
        p.leftAnchorageDistance.At(t, s) = p.leftAnchoragePosition.Get(t, s) - spans.spanPosition.Get(first, 1);
        p.rightAnchorageColumn.At(t, s) = last;
        p.rightAnchorageDistance.At(t, s) = p.rightAnchoragePosition.Get(t, s) - spans.spanPosition.Get(last, 1);
        p.leftAnchorageType.At(t, s) = 0;
        p.rightAnchorageType.At(t, s) = 3;
        p.coupler.At(t, s, 0) = 'N';
        p.coupler.At(t, s, 1) = 'N';
        p.tendonExtent.At(t, s) = 1;
        p.jackingForcePercent.At(t, s) = 70.0f;
        p.ductMaterial.At(t, s).ductWidth = 70.0f;
        p.ductMaterial.At(t, s).minReverseRadius = 0.0f;
        for (short k = first; k <= last; ++k) {
            TendonSpanRecord& r = p.spanRecords.At(t, s, k);
            r.averageStripWidth = 6000.0f;
            r.prestressForce = 600.0f;
        }
    }
}

}  // namespace tendonchecktest
