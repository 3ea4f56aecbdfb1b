// The run of the beam shear design: the design parameters, then for every
// calculation location of strip 1 its design shear and moment from the
// ultimate envelope, its section set up for shear, the tension steel, the
// web-shear cracking check of a prestressed section, the code's rules and
// the spacing of each shear reinforcement set; the span's design comments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "design/OutBeamShear.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "design/shear/BeamShearRules.h"
#include "document/DruxDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "output/analysis/AnalysisMessages.h"
#include "platform/StringTable.h"

namespace beamshearrun {

constexpr int kStrFails = 85200;
constexpr int kStrMoreThanLargestSet = 85201;
constexpr int kStrCodeNotDesigned = 85202;
constexpr int kStrNoWeb = 85203;
// The closest spacing a set is laid at before the design says the sets are
// too small (a practical limit of the program, not a code's).
constexpr float kClosestSetSpacing = 50.0f;
constexpr float kIgnored = 8888.0f;
constexpr float kNoSteel = 9999.0f;

std::string AtX(int textId, float x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.0f", static_cast<double>(x));
    return LoadStr(textId) + buf;
}

}  // namespace beamshearrun

bool OutBeamShear::CalculateBeamShear() {
    using namespace beamshearrun;
    calculated = 0;
    strip = 1;
    SetUpDesignParameters();
    CDruxDoc* doc = GetDocument();
    const OutXLocation* xloc = flexitems::ItemOf<OutXLocation>(doc);
    const OutFrame* frame = flexitems::ItemOf<OutFrame>(doc);
    flexureItem = flexitems::ItemOf<OutFramedes>(doc);
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(13, 0));
    if (!xloc || !frame || !spans) return false;
    // The progress step is Calculate's ("Beam shear design"), given once
    // before the run.
    const int points = xloc->pointCount;
    locationResults.Resize(points + 1);
    locationResults.FillDefault();
    designComments.Resize(spans->numOfSpans + 2, 3);
    designComments.FillDefault();
    const beamshear::Family family = beamshear::FamilyOf(designCode);

    // The sets: their bar area times legs, and their yield strength.
    struct Set {
        float area = 0.0f, barArea = 0.0f, fy = 0.0f;
    } sets[4];
    for (int i = 0; i < 3 && reinf; ++i) {
        const GeneralReinfRecord& g = reinf->generalReinf.Get(i + 2);
        float a = 0.0f, dia = 0.0f, fy = 0.0f, f1 = 0.0f, f2 = 0.0f;
        barMaterialRow = g.materialRow;
        GetBarData(g.barSize, &a, &dia, &fy, &f1, &f2);
        sets[i].area = a * std::max<short>(g.numberOfLegs, 2);
        sets[i].barArea = a;
        sets[i].fy = fy;
    }
    const float fsy = sets[minSetIndex].fy > 0.0f ? sets[minSetIndex].fy : 500.0f;

    for (int span = spans->GetFirstMember(); span <= spans->GetLastMember(); ++span) {
        const int first = xloc->spanPoints.Get(span, spanpoints::kFirstPoint);
        const int last = xloc->spanPoints.Get(span, spanpoints::kLastPoint);
        const int shearFirst = xloc->spanPoints.Get(span, spanpoints::kFirstShearPoint);
        const int shearLast = xloc->spanPoints.Get(span, spanpoints::kLastShearPoint);
        bool failed = false, tooSmall = false, noWeb = false;
        float failX = 0.0f, smallX = 0.0f, noWebX = 0.0f;
        for (int p = first; first > 0 && p <= last && p <= points; ++p) {
            if (TheAnalysisProgress().Cancelled()) return false;
            ShearLocationRecord r;
            const float x = xloc->points.Get(p, 0);
            // The design shear: the greater in size of the least and the
            // greatest shear of the envelope, with its moment.
            const PointActions lo = frame->ultimatePointEnvelope.Get(0, p, 2);
            const PointActions hi = frame->ultimatePointEnvelope.Get(0, p, 3);
            const bool loOk = !OutFrame::IsNoValue(lo.shear), hiOk = !OutFrame::IsNoValue(hi.shear);
            PointActions act{};
            if (loOk && (!hiOk || std::abs(lo.shear) > std::abs(hi.shear))) act = lo;
            else if (hiOk) act = hi;
            if (OutFrame::IsNoValue(act.moment)) act.moment = 0.0f;
            r.designShear = std::abs(act.shear);
            r.designMoment = act.moment;

            PrepareFrameSection(static_cast<short>(p), 0);
            tensionFace = act.moment >= 0.0f ? 1 : 0;
            SelectTensionSteel(static_cast<short>(p));
            double ast = 0.0, deepest = 0.0;
            for (int j = 1; j <= selectedLayerCount; ++j) {
                const SectionLayer& L = workingLayers.Get(j);
                ast += L.steelArea;
                deepest = std::max<double>(deepest, L.depth);
            }
            const float d = flexuralResultA > 0.0f ? flexuralResultA : static_cast<float>(deepest);
            r.webWidth = minWebWidth < 1.0e7f ? minWebWidth : 0.0f;
            r.effectiveDepth = d;
            r.tensionSteelArea = static_cast<float>(ast);
            r.prestressShear = prestressShear;

            // The web-shear cracking check at the centroid of a prestressed
            // section.
            const bool prestressed = prestressType != 'N' && prestressShear != 0.0f;
            webCrackingResult = 99999.0f;
            if (prestressed && levelRowCount >= 0) {
                double force = 0.0, moment = 0.0;
                for (int i = 1; i <= layerCount; ++i) {
                    const SectionLayer& L = layers.Get(i);
                    if (!IsTendonKind(L.kind)) continue;
                    const double f = L.serviceForce - L.longTermForceLoss;
                    force += f;
                    moment += f * 1000.0 * (L.depth - grossCentroidDepth);
                }
                crackingWebWidth = levelTable.Get(0, 0);
                crackingFirstMoment = levelTable.Get(0, 1);
                fibreDistance = 0.0f;
                crackingMoment = act.moment * 1.0e6f;
                // The effective prestress compresses the web at the
                // centroid: P / A enters the principal tension there (the
                // tendon layers themselves give the extreme-fibre check).
                prestressForce = 0.0f;
                axialForce = static_cast<float>(force * 1000.0);
                prestressMoment = static_cast<float>(moment);
                crackingShear = act.shear;
                CalcWebShearCracking();
            }
            r.webCrackingCapacity = webCrackingResult;

            const bool inRange = shearFirst > 0 && shearLast > 0 ? (p >= shearFirst && p <= shearLast) : true;
            if (family == beamshear::Family::None || !inRange) {
                r.setSpacing[0] = kIgnored;
                locationResults.At(p) = r;
                continue;
            }
            if (r.webWidth < 20.0f || d < 0.1f) {
                // No design here: the record keeps its zero spacings, and
                // the depth or the web width tells the report why.
                if (!noWeb) noWebX = x - xloc->points.Get(first, 0);
                noWeb = true;
                locationResults.At(p) = r;
                continue;
            }
            beamshear::SectionInput in;
            in.family = family;
            in.fc = concreteStrength;
            in.bv = r.webWidth;
            in.d = d;
            in.D = sectionDepth;
            in.Ast = ast;
            in.Vstar = r.designShear;
            in.phi = phiShear > 0.0f ? phiShear : 0.7;
            in.fsy = fsy;
            in.gammaC = family == beamshear::Family::BS8110 ? 1.25 : (concreteShearMaterialFactor > 0.0f ? concreteShearMaterialFactor : 1.5);
            in.gammaS = reinforcementMaterialFactor > 0.0f ? reinforcementMaterialFactor : 1.15;
            in.Vt = webCrackingResult;
            in.Pv = prestressShear;
            in.prestressed = prestressed;
            const beamshear::SectionResult s = beamshear::DesignSection(in);
            r.concreteShearCapacity = static_cast<float>(s.phiVuc);
            r.maxShearCapacity = static_cast<float>(s.phiVuMax);
            r.minShearCapacity = static_cast<float>(s.phiVuMin);
            r.strutAngle = static_cast<float>(s.theta);
            r.minimumLegs = static_cast<float>(
                std::max(2.0, std::ceil(s.maxLegSpacing > 0.0 ? r.webWidth / s.maxLegSpacing : 0.0) + 1.0));
            if (s.fails) {
                // All four spacings 0: the section fails.
                r.steelRatio = 99999.0f;
                r.shearCapacity = r.maxShearCapacity;
                if (!failed) failX = x - xloc->points.Get(first, 0);
                failed = true;
            } else if (s.noSteel) {
                r.setSpacing[0] = kNoSteel;
                r.shearCapacity = static_cast<float>(s.phiVu);
            } else {
                r.steelRatio = static_cast<float>(s.asvPerS);
                r.minSteelCode = s.minGoverns;
                r.shearCapacity = static_cast<float>(s.phiVu);
                r.steelShearCapacity = static_cast<float>(s.phiVus);
                bool anyFits = false;
                for (int i = 0; i < 3; ++i) {
                    if (!(sets[i].area > 0.0f)) continue;
                    const double spacing = std::min<double>(sets[i].area / s.asvPerS, s.maxSpacing);
                    r.setSpacing[i] = static_cast<float>(spacing);
                    anyFits = anyFits || spacing >= kClosestSetSpacing;
                }
                // Set 4: the bar of the minimum set in the least number of
                // legs the web needs across it.
                const float minSetArea = sets[minSetIndex].barArea * r.minimumLegs;
                if (minSetArea > 0.0f)
                    r.setSpacing[3] = static_cast<float>(std::min<double>(minSetArea / s.asvPerS, s.maxSpacing));
                if (!anyFits) {
                    if (!tooSmall) smallX = x - xloc->points.Get(first, 0);
                    tooSmall = true;
                }
            }
            locationResults.At(p) = r;
        }
        if (span < 0 || span >= designComments.GetExtent(0)) continue;
        if (failed) designComments.At(span, 0) = CStr(AtX(kStrFails, failX).c_str());
        if (tooSmall) designComments.At(span, 1) = CStr(AtX(kStrMoreThanLargestSet, smallX).c_str());
        if (noWeb && !failed) designComments.At(span, 0) = CStr(AtX(kStrNoWeb, noWebX).c_str());
        if (family == beamshear::Family::None) designComments.At(span, 2) = CStr(LoadStr(kStrCodeNotDesigned).c_str());
    }
    if (family == beamshear::Family::None) AddMessage(kStrCodeNotDesigned, 1);
    flexureItem = nullptr;
    calculated = 1;
    return true;
}
