#include "design/OutDetreinf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/Archive.h"

namespace detreinf_calc {

constexpr int kGeneralItem = 0, kSpansItem = 1, kReinforcementItem = 13, kDesignItem = 15;

int StripsOf(const InGeneralDataSet* general) {
    return general ? std::max(1, std::abs(static_cast<int>(general->numOfStrips))) : 1;
}

// The face record of a point, or null when the point lies outside the
// results (a write there would land in the array's default record).
FaceResultRecord* FaceAt(OutFramedes& d, int p, int l, int f) {
    const auto& a = d.faceResults;
    if (p < 0 || l < 0 || f < 0 || p >= a.GetExtent(0) || l >= a.GetExtent(1) || f >= a.GetExtent(2)) return nullptr;
    return &d.faceResults.At(p, l, f);
}

SectionResultRecord* RecordAt(OutFramedes& d, int p, int l, int c) {
    const auto& a = d.results;
    if (p < 0 || l < 0 || c < 0 || p >= a.GetExtent(0) || l >= a.GetExtent(1) || c >= a.GetExtent(2)) return nullptr;
    return &d.results.At(p, l, c);
}

short SpanPoint(const OutXLocation& x, int span, int column) {
    return static_cast<short>(x.spanPoints.Get(span, column));
}

}  // namespace detreinf_calc

OutDetreinf::OutDetreinf(CDruxDoc* doc) : SectionData(doc) {
    using namespace detreinf_calc;
    const auto* design = dynamic_cast<InDesignDataSet*>(GetDataSet(kDesignItem, 0));
    topBarSectionDepth = 0.0f;
    spanFace = supportFace = 0;
    if (design) {
        phiFlexure = design->phiFlexure;
        phiFlexureCompression = design->phiFlexureCompression;
        concreteMaterialFactor = design->materialFactorConcreteFlexure;
        reinforcementMaterialFactor = design->materialFactorReinforcement;
        phiShear = design->phiShear;
        concreteShearMaterialFactor = design->materialFactorConcreteShear;
    }
    comments.Create(CStr(""), 1, 1, 10);
    captionId = 21740;  // "Flexural Design"
    shearYieldStrength = flexureYieldStrength = design ? design->materialFactorReinforcement : 0.0f;
    barSizeRow = 0;
    topCover = 0.0f;
}

OutDetreinf::~OutDetreinf() = default;

void OutDetreinf::ResetResults() { calculated = 0; }

void OutDetreinf::Serialize(Archive& ar) {
    using namespace detreinf_calc;
    comments.Serialize(ar);
    SerializeBase(ar);
}

CGlyph* OutDetreinf::BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) {
    using namespace detreinf_calc;
    if (!IsCalculated()) return nullptr;
    return BuildHookedTable(view, reportId, context);
}

OutFramedes* OutDetreinf::Design() const { return flexitems::ItemOf<OutFramedes>(document); }

const OutXLocation* OutDetreinf::Points() const { return flexitems::ItemOf<OutXLocation>(document); }

bool OutDetreinf::CalculateDetailedReinforcement() {
    using namespace detreinf_calc;
    OutFramedes* design = Design();
    if (!design || !design->IsCalculated() || !Points()) return false;
    // The rows of the reinforcement rules are those of the faces: the
    // support reinforcement is the top's, the span reinforcement the
    // bottom's.
    supportFace = 0;
    spanFace = 1;
    ApplyContinuityMinimums();
    EnvelopeStepZones();
    EqualiseOverBarRuns();
    calculated = 1;
    return true;
}

void OutDetreinf::ApplyContinuityMinimums() {
    using namespace detreinf_calc;
    const auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(kGeneralItem, 0));
    const auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(kSpansItem, 0));
    const auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(kReinforcementItem, 0));
    OutFramedes* design = Design();
    const OutXLocation* xloc = Points();
    if (!spans || !reinf || !design || !xloc) return;
    const BarArrangementRecord supportRules = reinf->arrangementRules.Get(supportFace);
    const BarArrangementRecord spanRules = reinf->arrangementRules.Get(spanFace);

    auto largest = [&](int p, int s, int f) {
        float a = 0.0f;
        for (int l = SpanPoint(*xloc, s, spanpoints::kFirstDesignPoint); l <= SpanPoint(*xloc, s, spanpoints::kLastDesignPoint); ++l)
            if (const FaceResultRecord* r = FaceAt(*design, p, l, f); r && r->designArea > a) a = r->designArea;
        return a;
    };
    // The face's area raised to t at the point, and the total of design
    // case 0 with it; the increase of the total is booked into the case
    // whose tension is on that face.
    auto raise = [&](float t, int p, int l, int f, bool topTotal, short tensionFace) {
        if (FaceResultRecord* r = FaceAt(*design, p, l, f); r && t > r->designArea) r->designArea = t;
        SectionResultRecord* r0 = RecordAt(*design, p, l, 0);
        if (!r0) return;
        float& total = topTotal ? r0->topTotalArea() : r0->bottomTotalArea();
        if (!(t > total)) return;
        const float d = t - total;
        total = t;
        SectionResultRecord* booked = nullptr;
        if (r0->state == tensionFace) booked = r0;
        else if (SectionResultRecord* r1 = RecordAt(*design, p, l, 1); r1 && r1->state == tensionFace) booked = r1;
        if (!booked) return;
        booked->integrationResult1() += booked->steelDesignStrength() * d;
        booked->integrationResult3() += booked->steelDesignStrength() * d;
    };
    auto eachPoint = [&](int s, auto&& f) {
        for (int l = SpanPoint(*xloc, s, spanpoints::kFirstDesignPoint); l <= SpanPoint(*xloc, s, spanpoints::kLastDesignPoint); ++l) f(l);
    };
    const int firstSpan = spans->GetFirstMember(), lastSpan = spans->GetLastMember();

    // The continuous part of the support reinforcement, column strip only.
    for (int s = firstSpan; s <= lastSpan; ++s) {
        const float t = supportRules.minContinuous * largest(0, s, supportFace);
        eachPoint(s, [&](int l) { raise(t, 0, l, supportFace, true, 0); });
    }
    // The span reinforcement carried into the supports at both ends: an
    // end support takes its own part, the free end of a cantilever none.
    const int n = spans->numOfSpans;
    for (int p = 0; p < StripsOf(general); ++p)
        for (int s = firstSpan; s <= lastSpan; ++s) {
            const float amax = largest(p, s, spanFace);
            const float left = s == 1 && spans->leftCantilever == 0 ? spanRules.minIntoEndSupport
                               : s == 0                              ? 0.0f
                                                                     : spanRules.minIntoInternalSupport;
            eachPoint(s, [&](int l) { raise(left * amax, p, l, spanFace, false, 1); });
            const float right = s == n && spans->rightCantilever == 0 ? spanRules.minIntoEndSupport
                                : s == n + 1                           ? 0.0f
                                                                       : spanRules.minIntoInternalSupport;
            eachPoint(s, [&](int l) { raise(right * amax, p, l, spanFace, false, 1); });
        }
}

void OutDetreinf::EnvelopeStepZones() {
    using namespace detreinf_calc;
    const auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(kGeneralItem, 0));
    OutFramedes* design = Design();
    const OutXLocation* xloc = Points();
    if (!design || !xloc) return;
    const int count = xloc->pointCount;
    for (int i = 1; i <= xloc->stepCount; ++i) {
        const float start = xloc->stepZones.Get(i, 0), end = xloc->stepZones.Get(i, 1);
        // b: the last point at or before the zone's start; e: the first
        // point past its end.
        int b = -1, e = -1;
        for (int l = 1; l <= count; ++l) {
            const float x = xloc->points.Get(l, 0);
            if (b == -1) {
                if (x > start) b = l - 1;
            } else if (x > end) {
                e = l;
                break;
            }
        }
        // No point lies past the zone's start, so none lies inside it:
        // nothing to envelope (the rule would otherwise give every point
        // of the frame an empty record).
        if (b < 0) continue;
        const int stop = e < 0 ? count + 1 : e;
        for (int p = 0; p < StripsOf(general); ++p) {
            int source[2];
            for (int f = 0; f < 2; ++f) {
                source[f] = b;
                if (e >= 0 && design->faceResults.Get(p, e, f).designArea > design->faceResults.Get(p, b, f).designArea)
                    source[f] = e;
            }
            for (int k = b + 1; k < stop; ++k)
                for (int f = 0; f < 2; ++f)
                    if (FaceResultRecord* r = FaceAt(*design, p, k, f)) *r = design->faceResults.Get(p, source[f], f);
        }
    }
}

void OutDetreinf::EqualiseOverBarRuns() {
    using namespace detreinf_calc;
    const auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(kGeneralItem, 0));
    const auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(kSpansItem, 0));
    OutFramedes* design = Design();
    const OutXLocation* xloc = Points();
    if (!spans || !design || !xloc) return;
    const int n = spans->numOfSpans;
    const int supports = spans->GetSupportCount();
    for (int p = 0; p < StripsOf(general); ++p) {
        // The run's largest value, written along it.
        auto equalise = [&](int first, int last, int f) {
            if (first > last) return;
            float v = 0.0f;
            for (int l = first; l <= last; ++l) v = std::max(v, design->faceResults.Get(p, l, f).runValue);
            for (int l = first; l <= last; ++l)
                if (FaceResultRecord* r = FaceAt(*design, p, l, f)) r->runMaximum = v;
        };
        auto zero = [&](int l) { return design->faceResults.Get(p, l, supportFace).designArea == 0.0f; };
        // Where a span's support runs end: the first point either side of
        // the span's reference point that needs no support steel.
        auto boundary = [&](int s) {
            const int ref = SpanPoint(*xloc, s, spanpoints::kMomentReference);
            const int first = SpanPoint(*xloc, s, spanpoints::kFirstDesignPoint);
            const int last = SpanPoint(*xloc, s, spanpoints::kLastDesignPoint);
            if (zero(ref)) return ref;
            auto search = [&](int from, int step, bool wantZero) {
                for (int l = from; l >= first && l <= last; l += step)
                    if (zero(l) == wantZero) return l;
                return -1;
            };
            const int leftZero = search(ref - 1, -1, true);
            const int leftAgain = leftZero < 0 ? -1 : search(leftZero - 1, -1, false);
            const int rightZero = search(ref + 1, 1, true);
            const int rightAgain = rightZero < 0 ? -1 : search(rightZero + 1, 1, false);
            if (leftZero < 0) return rightZero < 0 ? ref : rightZero;
            if (rightZero < 0) return leftZero;
            if (leftAgain < 0) return rightAgain < 0 ? ref : leftZero;
            return rightAgain < 0 ? rightZero : ref;
        };
        regionPass = 0;
        for (int j = 1; j <= supports; ++j) {
            const int start = j == 1 ? SpanPoint(*xloc, spans->leftCantilever ? 0 : 1, spanpoints::kFirstPoint) : boundary(j - 1);
            const int stop = j == supports ? SpanPoint(*xloc, spans->rightCantilever ? n + 1 : n, spanpoints::kLastPoint)
                                           : boundary(j);
            equalise(start, stop, supportFace);
        }
        regionPass = 1;
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
            if (SpanPoint(*xloc, s, spanpoints::kFirstDesignPoint) != 0)
                equalise(SpanPoint(*xloc, s, spanpoints::kFirstDesignPoint), SpanPoint(*xloc, s, spanpoints::kLastDesignPoint),
                         spanFace);
    }
}

float OutDetreinf::GetInputTopBarArea(short strip, short skip, short location) {
    using namespace detreinf_calc;
    const OutXLocation* xloc = Points();
    if (!xloc) return 0.0f;
    locationX = xloc->points.Get(location, 0);
    // Levels grow downward: the depth is the soffit's level less the top's.
    topBarSectionDepth = xloc->sectionLevels.Get(location, strip, 1) - xloc->sectionLevels.Get(location, strip, 0);
    if (layers.GetExtent(0) < 20) layers.Resize(20);
    BuildSectionAtLocation(location, strip, 0);
    BuildLayersAtLocation(location, strip, 0, 0);
    AddInputReinforcementAtLocation(location, strip, 0, 0);
    float barArea = 0.0f, barDiameter = 0.0f, yield = 0.0f;
    GetBarData(barSizeRow, &barArea, &barDiameter, &yield, &flexureYieldStrength, &shearYieldStrength);
    const float level = topBarSectionDepth - topCover - 0.5f * barDiameter;
    float sum = 0.0f;
    if (skip != 0) return sum;
    // Layers 1 and 2 are the design layers, never the input's.
    for (int i = 3; i <= layerCount; ++i) {
        const SectionLayer& l = layers.Get(i);
        if (std::fabs(l.depth - 0.5f * l.barDiameter - level) < 0.1f) sum += l.steelArea;
    }
    return sum;
}
