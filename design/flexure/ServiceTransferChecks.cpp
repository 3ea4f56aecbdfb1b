// The service and transfer checks of a design point, after its ultimate
// design with the point's section still in the engine: crack control at
// short-term and permanent service (tension steel added by lowering the
// steel-stress target until the code's bar spacing and diameter meet the
// design crack width), the characteristic, pre-existing and construction
// stresses, the deflection curvatures, and the transfer check of a
// prestressed frame. Each check copies the engine's results into the
// point's records.
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/StringTable.h"

using flexitems::Sign;

namespace servicechecks {

constexpr int kCrackControlComment = 14424;
// "No single layer of bars across the web of this beam meets both ..."
constexpr int kBeamCrackTablesUnmet = 84650;

bool IsBritishFamily(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }
bool IsAustralianFamily(int code) { return code == 0 || code == 4 || code == 9 || code == 11 || code == 13; }
// The AS 3600 editions (2001, 2009, 2018), whose crack control of a
// reinforced member in flexure is that of Tables 8.6.1(A) and (B).
bool IsAS3600Edition(int code) { return code == 0 || code == 9 || code == 11; }

constexpr int kReinforcementItem = 13, kDesignItem = 15, kBarItem = 27, kBarSizeGrid = 141;

// The strain of the face opposite the compression face: e (1 - D / x), 0
// for a neutral-axis depth of 0.
double OppositeFaceStrain(double e, double depth, double x) { return x != 0.0 ? e - depth * e / x : 0.0; }

}  // namespace servicechecks

OutFramedes::StressCheck OutFramedes::StressCheckOfKind(int kind) {
    return kind == 2 || kind == 17 ? StressCheck::Transfer : StressCheck::Service;
}

void OutFramedes::RunStressCheck(int kind, short span, short location, short strip, short curvatureCase) {
    ++stressCheckRuns;
    designCase = kind;
    if (StressCheckOfKind(kind) == StressCheck::Transfer)
        CheckTransferStresses(span, strip, location);
    else
        CheckServiceStresses(&curvatures, span, location, strip, curvatureCase);
}

void OutFramedes::StoreShortTermServiceResults(short action, short referenceAction, short strip, short location) {
    SectionResultRecord& rec = results.At(strip - 1, location, action == referenceAction ? 0 : 1);
    rec.serviceAxialStress() =
        stressCheckArea != 0.0f ? static_cast<float>((static_cast<double>(prestressForce) + axialLoad) / stressCheckArea)
                                : 0.0f;
    rec.serviceMoment() = stressCheckMoment / 1.0e6f;
    rec.serviceModMoment() = referenceMoment / 1.0e6f;
    rec.serviceTopStress() = serviceTopStress;
    rec.serviceBottomStress() = serviceBottomStress;
    rec.serviceCrackedCompStress() = crackedCompressionStress;
    rec.serviceNeutralAxisDepth() = elasticNeutralAxis;
    rec.serviceExtraTensionArea() = std::as_const(workingLayers).At(deepestLayer).steelArea;
    rec.serviceExtraTensionArea() -= std::as_const(faceResults).At(strip - 1, location, deepestLayer == 1 ? 0 : 1).designArea;
    rec.serviceSectionArea() = stressCheckArea;
    rec.serviceGrossSecondMoment() = stressCheckInertia;
    rec.serviceAuxiliaryValue() = 0.0f;
    rec.serviceCompressionFaceStrain() = topStrain;
    rec.serviceOppositeFaceStrain() = servicechecks::OppositeFaceStrain(topStrain, sectionDepth, elasticNeutralAxis);

    const SectionLayer& top = std::as_const(layers).At(1);
    const SectionLayer& bottom = std::as_const(layers).At(2);
    SectionResultRecord& rec0 = results.At(strip - 1, location, 0);
    if (top.steelArea > rec0.topTotalArea()) rec0.serviceExtraTopArea() = top.steelArea - rec0.topSteelArea();
    if (bottom.steelArea > rec0.bottomTotalArea())
        rec0.serviceExtraBottomArea() = bottom.steelArea - rec0.bottomSteelArea();
    for (int c = 0; c < 2; ++c) {
        SectionResultRecord& r = results.At(strip - 1, location, c);
        r.topTotalArea() = top.steelArea;
        r.topLayerDepth() = top.depth;
        r.bottomTotalArea() = bottom.steelArea;
        r.bottomLayerDepth() = bottom.depth;
    }
    faceResults.At(strip - 1, location, referenceAction == 1 ? 0 : 1).secondMomentOfArea = rec.crackedSecondMoment();
}

void OutFramedes::StorePermanentServiceResults(short action, short referenceAction, short strip, short location) {
    SectionResultRecord::Group& g = results.At(strip - 1, location, action == referenceAction ? 0 : 1).permanentGroup();
    g.values[0] = stressCheckMoment / 1.0e6f;
    g.values[1] = referenceMoment / 1.0e6f;
    g.values[2] = serviceTopStress;
    g.values[3] = serviceBottomStress;
    g.values[4] = crackedCompressionStress;
    g.values[5] = elasticNeutralAxis;
    g.wide[0] = topStrain;
    g.wide[1] = servicechecks::OppositeFaceStrain(topStrain, sectionDepth, elasticNeutralAxis);
}

float OutFramedes::MinimumCrackSpacing(float db) const {
    if (db <= 0.0f) return 0.0f;
    return std::max({(minClearSpacingFactor + 1.0f) * db, minClearSpacing + db, maxAggregateSize + 5.0f + db});
}

// AS 3600:2018 cl. 8.6.1 (as AS 3600-2009 and AS 3600-2001 cl. 8.6.1): in
// a reinforced beam primarily in flexure sigma_scr shall not exceed the
// stress Table 8.6.1(A) gives for the largest bar diameter in the tension
// zone, and shall also not exceed the stress Table 8.6.1(B) gives for the
// largest centre spacing of its adjacent bars; both hold (a slab needs
// either: AS 3600:2018 cl. 9.5.2, AS 3600-2009 and -2001 cl. 9.4.1). The
// bars are those the layout lays: n
// = A / a of one size rounded up, across the web less the side covers and
// the ligatures on both sides, (w - db) / (n - 1) apart, at least the bar
// rules' clear distance apart (cl. 17.1.3).
bool OutFramedes::AS3600BeamBarsMeetTables(float area, float largestBar, float largestSpacing, short strip,
                                           short location) {
    using namespace servicechecks;
    if (!(area > 0.0f) || !(largestBar > 0.0f)) return false;
    const SectionLayer& layer = std::as_const(workingLayers).At(deepestLayer);
    const SectionResultRecord& r = std::as_const(results).At(strip - 1, location, 0);
    float width = r.values[0];
    if (r.values[30] > 0.0f && (width <= 0.0f || r.values[30] < width)) width = r.values[30];
    if (const auto* design = dynamic_cast<InDesignDataSet*>(GetDataSet(kDesignItem, 0)))
        width -= design->beamSideCover.Get(1) + design->beamSideCover.Get(2);
    if (const auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(kReinforcementItem, 0))) {
        float ligature = 0.0f;
        for (int row = 2; row <= 4; ++row) {
            const GeneralReinfRecord& g = reinf->generalReinf.Get(row);
            if (g.steelType == 0)
                ligature = std::max(ligature, std::trunc(ReadMaterialCell(kBarItem, kBarSizeGrid, 1, g.barSize, g.materialRow)));
        }
        width -= 2.0f * ligature;
    }
    // The input's least spacing of the region's bars (supports for the top
    // bars in tension, spans for the bottom), which the layout drops when
    // it passes half the largest.
    float inputLeast = 0.0f;
    if (const auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(kReinforcementItem, 0)))
        inputLeast = reinf->arrangementRules.Get(stressCheckMoment > 0.0f ? 1 : 0).minBarSpacing;
    if (inputLeast > 0.5f * largestSpacing) inputLeast = 0.0f;
    if (!(width > 0.0f)) return false;
    const int type = layer.materialType;
    const int sizes = CountMaterialRecords(kBarItem, kBarSizeGrid, type);
    for (int i = 0; i < sizes; ++i) {
        const float db = ReadMaterialCell(kBarItem, kBarSizeGrid, 1, i, type);
        const float a = ReadMaterialCell(kBarItem, kBarSizeGrid, 2, i, type);
        if (!(a > 1.0f) || db > largestBar + 0.01f) continue;
        if (layer.minBarDiameter > 0.0f && db < layer.minBarDiameter - 0.01f) continue;
        if (layer.maxBarDiameter > 0.0f && db > layer.maxBarDiameter + 0.01f) continue;
        const float n = std::ceil(area / a - 1e-4f);
        if (n < 2.0f) return true;
        const float spacing = (width - db) / (n - 1.0f);
        // The least centre spacing the layout keeps: the code's clear
        // distance overall and as a multiple of the bar, and the aggregate
        // size + 5 mm, beyond the bar.
        const float least = std::max({inputLeast, barSpacingLimits[1][0] + db, (barSpacingLimits[1][1] + 1.0f) * db,
                                      maxAggregateSize + 5.0f + db, MinimumCrackSpacing(db)});
        if (spacing >= least && spacing <= largestSpacing + 0.01f) return true;
    }
    return false;
}

float OutFramedes::SetUpCrackControlCase(short momentRow, short location, short strip, short action,
                                         short alternativeAction) {
    using namespace servicechecks;
    const short cur = currentAction;
    designMode = 0;
    stressCheckMoment = designActions.Get(momentRow, cur);
    referenceMoment = designActions.Get(momentRow + 1, cur);
    const short faceAction = Sign(referenceMoment) == Sign(designActions.Get(1, action)) ? action : alternativeAction;
    capacity = std::as_const(faceResults).At(strip - 1, location, faceAction == 1 ? 0 : 1).designCapacity;
    const int c = cur == action ? 0 : 1;
    currentCase = static_cast<short>(c);
    referenceCase = 0;
    const SectionResultRecord& rec = std::as_const(results).At(strip - 1, location, c);
    tensionDepth = rec.values[7];
    const float input = rec.values[7] * rec.values[6];
    effectiveDepth = rec.values[7];
    return input;
}

// A reinforced section of the AS3600 family that does not crack under the
// short-term service moment: the larger tensile face stress of the
// uncracked section (tension negative) stays within the flexural tensile
// strength fctf = 0.6 sqrt(f'c) (AS 3600-2018 cl. 3.1.1.3; AS 3600-2009
// cl. 3.1.1.3). The bar stress limits of crack control (AS 3600-2018
// cl. 8.6.1 and 9.5.2, Tables 8.6.1(A) and (B)) are stated for the
// cracked section; with no crack there is no such stress to limit, and
// the cracked-section stress the service analysis also reports (about
// 300 MPa where the steel was sized for strength alone) would impose a
// spacing the section does not need.
bool OutFramedes::UncrackedReinforcedAS(const SectionResultRecord& r) const {
    using namespace servicechecks;
    if (!IsAustralianFamily(designCode) || tendonLayerCount > 0) return false;
    const float fc = GetCharacteristicStrength() > 0.0f ? GetCharacteristicStrength() : concreteStrength;
    if (fc <= 0.0f) return false;
    const float tension = -std::min(r.Value(15), r.Value(16));  // the service top and bottom stresses
    return tension <= 0.6f * std::sqrt(fc);
}

void OutFramedes::CheckCrackControl(short location, short strip, short span, short action, short alternativeAction) {
    using namespace servicechecks;
    const short cur = currentAction;
    designValueJ = 0.0f;
    const float input = SetUpCrackControlCase(2, location, strip, action, alternativeAction);
    const int c = currentCase;
    // The rounds below write the limit of their steel as the point's note
    // once, at the end.
    BeginDeferredLimitNote();

    auto analyse = [&](int kind, float target) {
        designParamWork = target;
        neutralAxisDepth = input;
        RunStressCheck(kind, span, location, strip, 0);
    };
    auto capture = [&] { StoreShortTermServiceResults(action, cur, strip, location); };
    analyse(9, 0.0f);
    capture();
    if (elasticNeutralAxis >= 100000.0f) serviceNeutralAxisDepth = elasticNeutralAxis = 99999.0f;

    float s = 0.0f, d = 0.0f, w = 0.0f;
    int status = 0;
    bool added = false, unmet = false;
    devBarDiameter = 0.0f;
    auto tensionStrain = [&] {
        const double x = elasticNeutralAxis;
        return static_cast<float>(x > 0.0 ? -OppositeFaceStrain(topStrain, sectionDepth, x) : 0.0);
    };
    const bool checked = tendonLayerCount == 0 || designValueJ != 0.0f;
    const float limit = crackWidthLimit;
    if (IsBritishFamily(designCode) && limit > -0.1f) {
        if (designCode != 7 && tendonLayerCount == 0) {
            analyse(18, 0.0f);
            capture();
        }
        float t = tensionStrain();
        if (checked) {
            status = CalcCrackControlSpacing(&s, &d, &t, &w);
            const float m = MinimumCrackSpacing(devBarDiameter);
            if (s < m) {
                added = true;
                const int kind = designCase;
                for (int round = 0; round < 20; ++round) {
                    const float target = w > 0.0f && limit > 0.0f ? transferValue * limit / w : 0.95f * transferValue;
                    analyse(kind, target);
                    t = tensionStrain();
                    status = CalcCrackControlSpacing(&s, &d, &t, &w);
                    if (s >= m) break;
                }
                analyse(9, 0.0f);
                capture();
            }
        }
    } else if (limit > -0.1f && checked && !UncrackedReinforcedAS(std::as_const(results).At(strip - 1, location, c))) {
        auto fs = [&] { return results.At(strip - 1, location, c).serviceSteelStress(); };
        float q = fs();
        status = CalcCrackControlSpacing(&s, &d, &q, &w);
        // Each round lowers the steel-stress target to 2 % below the stress
        // and adds the steel that brings the stress within it (the cracked
        // analysis holds a target to 0.8 fy of the tension steel at most),
        // until the spacing or bar diameter the code gives for the stress
        // meets the rule. The rule is a function of the stress alone, so
        // the rounds that cannot meet it are known beforehand: the rule is
        // read at the targets the rounds would set were each stress its
        // target, and the steel is added in one step for the round before
        // the first target that meets it, then the rounds go on as before
        // (an end within one round of the one every round reaches). The
        // first round is always analysed: from a stress above the cap its
        // steel takes the stress far below its target.
        const float targetCap = 0.8f * std::as_const(workingLayers).At(deepestLayer).yieldStrength;
        auto tensionArea = [&] { return std::as_const(workingLayers).At(deepestLayer).steelArea; };
        const auto tighten = [&](auto done) {
            added = true;
            for (int round = 0; round < 50; ++round) {
                float target = 0.98f * transferValue;
                if (skipUnmetCrackControlRounds && round > 0) {
                    const float savedBar = devBarDiameter;
                    if (target >= 1.0f) target = std::min(target, targetCap);
                    float before = target;
                    bool met = false;
                    // The area a target would take, the steel's force kept:
                    // A q / target.
                    const float areaNow = tensionArea(), stressNow = q;
                    for (; round < 49; ++round) {
                        float ps = 0.0f, pd = 0.0f, pw = 0.0f;
                        CalcCrackControlSpacing(&ps, &pd, &target, &pw);
                        const float estimate = target > 0.0f ? areaNow * stressNow / target : areaNow;
                        if ((met = done(ps, pd, estimate))) break;
                        before = target;
                        target *= 0.98f;
                    }
                    devBarDiameter = savedBar;
                    // The steel for a far target is added in one large step,
                    // which passes its target by more than the rounds' small
                    // steps do: the far step goes to the target of the round
                    // before the one that meets the rule, and the last round
                    // is then taken as the rounds take it.
                    if (met && before != target) {
                        target = before;
                        --round;
                    }
                }
                analyse(9, target);
                q = fs();
                status = CalcCrackControlSpacing(&s, &d, &q, &w);
                if (done(s, d, tensionArea())) break;
            }
            analyse(9, 0.0f);
            capture();
        };
        if (IsAustralianFamily(designCode) && tendonLayerCount > 0) {
            if (d <= 0.0f) tighten([](float, float bar, float) { return bar > 0.0f; });
        } else if (status == 1 && IsAS3600Edition(designCode) && memberType != 0) {
            // A beam: bars of a size that fits meet both tables.
            auto meetsTables = [&](float spacing, float bar, float area) {
                return AS3600BeamBarsMeetTables(area, bar, spacing, strip, location);
            };
            // The rounds also end where no preferred size fits the area at
            // all (more steel only crowds the bars more).
            auto meets = [&](float spacing, float bar, float area) {
                return meetsTables(spacing, bar, area) || !AS3600BeamBarsMeetTables(area, 1000.0f, 300.0f, strip, location);
            };
            if (!meets(s, d, tensionArea())) {
                // The rounds' targets read beforehand with the area each
                // would at least take, A q / target (the steel's force
                // grows as its lever arm shrinks): where none of them
                // meets the rule no steel the rounds add meets it, and
                // none is added; the point's note says so.
                const float savedBar = devBarDiameter, areaNow = tensionArea();
                bool reachable = false;
                float target = q >= 1.0f ? std::min(0.98f * q, targetCap) : 0.98f * q;
                for (int round = 0; round < 50 && !reachable && target > 0.0f; ++round, target *= 0.98f) {
                    float ps = 0.0f, pd = 0.0f, pw = 0.0f;
                    CalcCrackControlSpacing(&ps, &pd, &target, &pw);
                    reachable = meets(ps, pd, areaNow * q / target);
                }
                devBarDiameter = savedBar;
                const short tensionLayer = static_cast<short>((stressCheckMoment > 0.0f ? 1 : 0) + 1);
                const float designed = std::as_const(layers).At(tensionLayer).steelArea;
                if (reachable) tighten(meets);
                unmet = !meetsTables(s, d, tensionArea());
                if (unmet && added) {
                    // Steel that does not meet the rule is not kept: the
                    // section is checked again with its designed steel.
                    layers.At(tensionLayer).steelArea = designed;
                    analyse(9, 0.0f);
                    capture();
                    q = fs();
                    status = CalcCrackControlSpacing(&s, &d, &q, &w);
                    added = false;
                }
                // Where the tables cannot both be met the spacing of Table
                // 8.6.1(B) is still met for the designed bar, as for a slab,
                // and the point's note says crack control was not met.
                if (unmet) {
                    const float m = MinimumCrackSpacing(devBarDiameter);
                    if (status == 1 && s < m) tighten([m](float spacing, float, float) { return spacing >= m; });
                }
            }
        } else if (status == 1) {
            // The designed bars at the code's spacing for the stress, at
            // least the bar rules' spacing apart. A slab of an AS 3600
            // edition meets crack control by either table (AS 3600:2018
            // cl. 9.5.2, AS 3600-2009 and -2001 cl. 9.4.1); where its
            // designed bar meets Table 8.6.1(A) the spacing of Table
            // 8.6.1(B) for that stress is at least 50 mm (N10 at 360 MPa)
            // and wider for the larger bars at their lower stresses, above
            // the bar rules' spacing but for a large aggregate, so the rule
            // below keeps the designed bars; the layout holds a bar of
            // Table 8.6.1(A) to the slab's spacing alone.
            const float m = MinimumCrackSpacing(devBarDiameter);
            if (s < m) tighten([m](float spacing, float, float) { return spacing >= m; });
        }
        // The steel crack control added of an AS 3600 edition is the
        // face's required area, which the layout lays: the bars laid then
        // work at the stress the tables were read at, or below it.
        if (added && !unmet && IsAS3600Edition(designCode) && tendonLayerCount == 0) {
            const int face = stressCheckMoment > 0.0f ? 1 : 0;
            float& required = faceResults.At(strip - 1, location, face).designArea;
            required = std::max(required, std::as_const(layers).At(static_cast<short>(face + 1)).steelArea);
        }
    }

    SectionResultRecord& out = results.At(strip - 1, location, c);
    out.crackBarDiameter() = d;
    out.crackBarSpacing() = s;
    FaceResultRecord& faceRec = faceResults.At(strip - 1, location, stressCheckMoment > 0.0f ? 1 : 0);
    faceRec.crackBarSpacing = s;
    faceRec.crackBarDiameter = d;
    if (status != 0) {
        const float m = MinimumCrackSpacing(devBarDiameter);
        if ((!IsAustralianFamily(designCode) || tendonLayerCount == 0 || added) && (s < m || added || unmet)) {
            // Where an AS 3600 beam's tables could not both be met its bars
            // were kept as designed: the note says that, not that steel was
            // added.
            const std::string text = LoadStr(unmet ? kBeamCrackTablesUnmet : kCrackControlComment);
            designNotes.At(strip - 1, span, 17) = text.c_str();
            itemComments.At(9) = text.c_str();
        }
    }
    EndDeferredLimitNote();
}

void OutFramedes::CheckPermanentCrackControl(short location, short strip, short span, short action,
                                             short alternativeAction) {
    using namespace servicechecks;
    const short cur = currentAction;
    const float input = SetUpCrackControlCase(19, location, strip, action, alternativeAction);
    const int c = currentCase;

    auto analyse = [&](int kind, float target) {
        designParamWork = target;
        neutralAxisDepth = input;
        RunStressCheck(kind, span, location, strip, 0);
    };
    auto capture = [&] { StorePermanentServiceResults(action, cur, strip, location); };
    analyse(5, 0.0f);
    capture();

    float s = 0.0f, d = 0.0f, w = 0.0f;
    devBarDiameter = 0.0f;
    const bool checked = tendonLayerCount == 0 || designValueJ != 0.0f;
    const float limit = crackWidthLimit;
    if (IsBritishFamily(designCode) && limit > -0.1f) {
        if (designCode != 7 && tendonLayerCount == 0) {
            analyse(18, 0.0f);
            capture();
        }
        auto tensionStrain = [&] {
            const double x = elasticNeutralAxis;
            return static_cast<float>(x > 0.0 ? -OppositeFaceStrain(topStrain, sectionDepth, x) : 0.0);
        };
        float t = tensionStrain();
        if (checked) {
            CalcCrackControlSpacing(&s, &d, &t, &w);
            const float m = MinimumCrackSpacing(devBarDiameter);
            if (s < m) {
                const int kind = designCase;
                int rounds = 0;
                do {
                    const float target = w > 0.0f && limit > 0.0f ? transferValue * limit / w : 0.95f * transferValue;
                    analyse(kind, target);
                    t = tensionStrain();
                    CalcCrackControlSpacing(&s, &d, &t, &w);
                    ++rounds;
                } while (s < 1.0f && rounds < 10);
                analyse(5, 0.0f);
                capture();
            }
        }
    } else if (checked) {
        float q = results.At(strip - 1, location, c).permanentGroup().values[6];
        CalcCrackControlSpacing(&s, &d, &q, &w);
    }
    SectionResultRecord& out = results.At(strip - 1, location, c);
    out.permanentCrackBarDiameter() = d;
    out.permanentCrackBarSpacing() = s;
}

namespace servicechecks {

// A load kind's group of the record: the moment checked and its reference
// moment (kN m), top and bottom stress, the largest
// concrete stress, the neutral-axis depth and the two face strains.
template <class G>
void StoreGroup(G& g, const OutFramedes& e) {
    g.values[0] = e.stressCheckMoment / 1.0e6f;
    g.values[1] = e.referenceMoment / 1.0e6f;
    g.values[2] = e.serviceTopStress;
    g.values[3] = e.serviceBottomStress;
    g.values[4] = e.crackedCompressionStress;
    g.values[5] = e.elasticNeutralAxis;
    g.wide[0] = e.topStrain;
    g.wide[1] = OppositeFaceStrain(e.topStrain, e.sectionDepth, e.elasticNeutralAxis);
}

}  // namespace servicechecks

void OutFramedes::CheckCharacteristicStresses(short location, short strip, short span, short firstAct,
                                              short secondAct) {
    designMode = 0;
    stressCheckMoment = designActions.Get(21, currentAction);
    referenceMoment = designActions.Get(22, currentAction);
    const short a = Sign(referenceMoment) == Sign(designActions.Get(1, firstAct)) ? firstAct : secondAct;
    capacity = std::as_const(faceResults).At(strip - 1, location, a == 1 ? 0 : 1).designCapacity;
    const int c = firstAct == currentAction ? 0 : 1;
    currentCase = static_cast<short>(c);
    referenceCase = 0;
    const SectionResultRecord& rec = std::as_const(results).At(strip - 1, location, c);
    tensionDepth = rec.values[7];
    neutralAxisDepth = rec.values[7] * rec.values[6];
    designParamWork = 0.0f;
    RunStressCheck(8, span, location, strip, 0);
    servicechecks::StoreGroup(results.At(strip - 1, location, c).characteristicGroup(), *this);
}

void OutFramedes::CheckPreExistingStresses(short location, short strip, short span, short firstAct,
                                           short secondAct) {
    designMode = 0;
    stressCheckMoment = designActions.Get(17, 1);
    referenceMoment = designActions.Get(17, 2);
    const short a = Sign(referenceMoment) == Sign(designActions.Get(1, firstAct)) ? firstAct : secondAct;
    capacity = std::as_const(faceResults).At(strip - 1, location, a == 1 ? 0 : 1).designCapacity;
    currentCase = referenceCase = 0;
    designParamWork = 0.0f;
    RunStressCheck(7, span, location, strip, 0);
    servicechecks::StoreGroup(results.At(strip - 1, location, 0).preExistingGroup(), *this);
}

void OutFramedes::CheckConstructionStresses(short location, short strip, short span, short firstAct,
                                            short secondAct) {
    designMode = 0;
    stressCheckMoment = designActions.Get(18, 1);
    referenceMoment = designActions.Get(18, 2);
    const short a = Sign(referenceMoment) == Sign(designActions.Get(1, firstAct)) ? firstAct : secondAct;
    capacity = std::as_const(faceResults).At(strip - 1, location, a == 1 ? 0 : 1).designCapacity;
    currentCase = referenceCase = 0;
    designParamWork = 0.0f;
    RunStressCheck(6, span, location, strip, 0);
    servicechecks::StoreGroup(results.At(strip - 1, location, 0).constructionGroup(), *this);
}

void OutFramedes::CalcDeflectionCurvature(short location, short strip, short span, short firstAct, short secondAct,
                                          short deflectionCase) {
    const int kind = designCase;
    const short a = Sign(referenceMoment) == Sign(designActions.Get(1, firstAct)) ? firstAct : secondAct;
    capacity = std::as_const(faceResults).At(strip - 1, location, a == 1 ? 0 : 1).designCapacity;
    if (kind == 13) {
        const float q = designActions.Get(3, firstAct);
        const int c = Sign(referenceMoment) == Sign(q) ? 0 : 1;
        neutralAxisDepth = std::as_const(results).At(strip - 1, location, c).values[17];
    }
    designParamWork = 0.0f;
    RunStressCheck(kind, span, location, strip, deflectionCase);
    if (kind >= 13 && kind <= 16) curvatures.At(deflectionCase, strip - 1, location, kind - 12) = curvature;
}

void OutFramedes::CheckTransferAtPoint(short location, short strip, short span) {
    stressCheckMoment = designActions.Get(4, 1);
    referenceMoment = designActions.Get(4, 2);
    designCase = 2;
    if (prestressType != 'N') {
        currentCase = referenceCase = 0;
        designParamWork = 0.0f;
        RunStressCheck(2, span, location, strip, 0);
        SectionResultRecord& rec0 = results.At(strip - 1, location, 0);
        SectionResultRecord& rec1 = results.At(strip - 1, location, 1);
        rec0.transferAxialStress() = stressCheckArea != 0.0f ? prestressForce / stressCheckArea : 0.0f;
        rec0.transferMoment() = stressCheckMoment / 1.0e6f;
        rec0.transferModMoment() = referenceMoment / 1.0e6f;
        rec0.transferTopStress() = transferTopStress;
        rec0.transferBottomStress() = transferBottomStress;
        rec0.crackedCompStress() = crackedCompressionStress;
        const double e = topStrain, x = elasticNeutralAxis;
        for (SectionResultRecord* r : {&rec0, &rec1}) {
            r->transferCompressionFaceStrain() = e;
            r->transferOppositeFaceStrain() = servicechecks::OppositeFaceStrain(e, sectionDepth, x);
        }
        if (elasticNeutralAxis >= 100000.0f) serviceNeutralAxisDepth = elasticNeutralAxis = 99999.0f;
        const SectionLayer& top = std::as_const(layers).At(1);
        const SectionLayer& bottom = std::as_const(layers).At(2);
        if (top.steelArea > rec0.topTotalArea())
            rec0.extraTopTensionArea() = top.steelArea - (rec0.serviceExtraTopArea() + rec0.topSteelArea());
        if (bottom.steelArea > rec0.bottomTotalArea())
            rec0.extraBottomTensionArea() = bottom.steelArea - (rec0.serviceExtraBottomArea() + rec1.bottomSteelArea());
        rec0.crackedKd() = elasticNeutralAxis;
        for (SectionResultRecord* r : {&rec0, &rec1}) {
            r->topTotalArea() = top.steelArea;
            r->topLayerDepth() = top.depth;
            r->bottomTotalArea() = bottom.steelArea;
            r->bottomLayerDepth() = bottom.depth;
        }
    }
    designParamWork = 0.0f;
    RunStressCheck(17, span, location, strip, 0);
    curvatures.At(0, strip - 1, location, 5) = curvature;
}

void OutFramedes::CheckServiceAndTransferAtPoint(short location, short strip, short span) {
    const short first = firstAction, second = secondAction;
    BeginWarmStartedPoint(strip, location);
    currentAction = first;
    designMoment = designActions.Get(1, first);
    SetCrackWidthLimit();
    CheckCrackControl(location, strip, span, first, second);
    CheckPermanentCrackControl(location, strip, span, first, second);
    auto hasValues = [&](int row, int a1, int a2) {
        return noValueRows.Get(row, a1) == 0 || noValueRows.Get(row, a2) == 0;
    };
    if (noValueRows.Get(21, currentAction) == 0 || noValueRows.Get(22, currentAction) == 0)
        CheckCharacteristicStresses(location, strip, span, first, second);
    if (hasValues(17, 1, 2)) CheckPreExistingStresses(location, strip, span, first, second);
    if (hasValues(18, 1, 2)) CheckConstructionStresses(location, strip, span, first, second);
    designMoment = designActions.Get(1, first);
    CheckTransferAtPoint(location, strip, span);
    EndWarmStartedPoint();
    currentCase = referenceCase = 0;
}
