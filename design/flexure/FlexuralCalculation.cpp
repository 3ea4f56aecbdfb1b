// The calculation of the flexural design: the settings and arrays, the
// predominant moment sign, then for every strip, span and design point the
// section of the point, its design actions from the frame's envelopes, the
// moment shift, the order of the actions and the ultimate design (for a
// frame designed for earthquakes twice: first with no minimum capacity, to
// find the span's plastic hinges, then with the capacity rules); the
// compression steel each span's neutral-axis limit called for is noted, the
// span's design comments are composed and the layers found outside the
// concrete are reported once per strip and span.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "defaults/items/DesignCodes.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/analysis/AnalysisMessages.h"
#include "output/SpanPointColumns.h"
#include "platform/StringTable.h"

using flexitems::ItemOf;

namespace flexcalc {

constexpr int kEarthquakeRulesNotApplied = 79900;
constexpr int kEarthquakeMemberNotCovered = 79902;
constexpr int kEarthquakeNoClause = 79903;
constexpr int kEarthquakeSlabsNotCovered = 79905;
constexpr int kEarthquakeBeyondStandard = 79906;
constexpr int kNoFlexurePhi = 84300;
constexpr int kCrackedSearchUnsettled = 14373;
// The messages of the layer flags 5 to 8.
constexpr int kLayerFlagMessages[9] = {0, 0, 0, 0, 0, 14418, 14417, 14420, 14419};

// A moment of an envelope in N mm; a slot no combination reached gives 0
// and sets *none.
float EnvelopeMoment(const MultiDimArray<PointActions>& envelope, int strip, int location, int slot, int* none) {
    const float m = envelope.Get(strip - 1, location, slot).moment;
    if (OutFrame::IsNoValue(m)) {
        *none = 1;
        return 0.0f;
    }
    return m * 1.0e6f;
}

}  // namespace flexcalc

OutFrame* OutFramedes::FrameAnalysis() const { return outputItemsHeld_ ? heldFrame_ : ItemOf<OutFrame>(document); }

OutXLocation* OutFramedes::Locations() const { return outputItemsHeld_ ? heldLocations_ : ItemOf<OutXLocation>(document); }

OutFramedes::OutputItemsHold::OutputItemsHold(OutFramedes& design)
    : design_(design), opened_(!design.outputItemsHeld_) {
    if (!opened_) return;
    design_.heldFrame_ = design_.FrameAnalysis();
    design_.heldLocations_ = design_.Locations();
    design_.outputItemsHeld_ = true;
}

OutFramedes::OutputItemsHold::~OutputItemsHold() {
    if (!opened_) return;
    design_.outputItemsHeld_ = false;
    design_.heldFrame_ = nullptr;
    design_.heldLocations_ = nullptr;
}

void OutFramedes::FillDesignActions(short strip, short location) {
    designActions.FillDefault();
    noValueRows.FillDefault();
    const OutFrame* frame = FrameAnalysis();
    if (!frame) return;
    const bool prestressed = prestressType != 'N' && tendonLayerCount > 0;
    auto put = [&](int row, int action, const MultiDimArray<PointActions>& env, int slot) {
        int none = 0;
        designActions.At(row, action) = flexcalc::EnvelopeMoment(env, strip, location, slot, &none);
        if (none) noValueRows.At(row, action) = 1;
    };
    // A pair of rows: the full-prestress value and its secondary-only
    // companion (the full value again without prestress).
    auto pair = [&](int row, const MultiDimArray<PointActions>& env, int full1, int second1, int full2, int second2) {
        put(row, 1, env, full1);
        put(row + 1, 1, env, prestressed ? second1 : full1);
        put(row, 2, env, full2);
        put(row + 1, 2, env, prestressed ? second2 : full2);
    };
    put(1, 1, frame->ultimatePointEnvelope, 0);
    put(1, 2, frame->ultimatePointEnvelope, 1);
    pair(2, frame->servicePointEnvelope, 0, 4, 1, 5);
    pair(19, frame->permanentPointEnvelope, 0, 2, 1, 3);
    pair(21, frame->characteristicPointEnvelope, 0, 2, 1, 3);
    // One pair each: the least full-prestress value and its companion.
    auto single = [&](int row, const MultiDimArray<PointActions>& env) {
        put(row, 1, env, 0);
        put(row, 2, env, prestressed ? 1 : 0);
    };
    single(4, frame->transferPointEnvelope);
    single(17, frame->preExistingPointEnvelope);
    single(18, frame->constructionPointEnvelope);
}

void OutFramedes::CalcPointDeflectionCurvatures(short location, short strip, short span, int patterns) {
    const OutFrame* frame = FrameAnalysis();
    if (!frame) return;
    // The analysis kinds 13 to 16 on the deflection combinations: 13 the
    // short-term, 14 the permanent, 15 the initial and 16 the long-term
    // (permanent) combination; slots 2r - 2 and 2r - 1 the moment and its
    // secondary-only companion of combination r.
    static constexpr int kCombination[4] = {1, 2, 3, 2};
    const short first = firstAction, second = secondAction;
    // The curvature analyses leave the point's design records as the
    // design made them: what they write there (the long-term transformed
    // inertia among it) would otherwise reach the reports and the next
    // calculation, which then would not give the results of this one.
    const SectionResultRecord kept[2] = {results.Get(strip - 1, location, 0), results.Get(strip - 1, location, 1)};
    const FaceResultRecord keptFaces[2] = {faceResults.Get(strip - 1, location, 0), faceResults.Get(strip - 1, location, 1)};
    auto momentsOf = [&](int mode, int kind, float* m) {
        const int r = kCombination[kind - 13];
        m[0] = frame->deflectionPointEnvelope.Get(mode, strip - 1, location, 2 * r - 2).moment * 1.0e6f;
        m[1] = frame->deflectionPointEnvelope.Get(mode, strip - 1, location, 2 * r - 1).moment * 1.0e6f;
    };
    // The permanent, initial and long-term kinds (14 to 16) take the
    // same moments in every pattern whose live load their combinations
    // leave out: their analyses are those of the first pattern again (the
    // same section, concrete and moments), but for the strain state the
    // cracked-section search of the permanent kind starts from, which the
    // pattern's own short-term kind leaves, and the search settles within
    // its tolerance from either. A pattern whose three kinds' moments are
    // the first pattern's, bit for bit, takes the first pattern's
    // curvatures of the three kinds and the state their analyses left,
    // and its searches' end states count in the tally as the first
    // pattern's did; a pattern whose moments differ anywhere is analysed.
    struct LaterKinds {
        bool known = false;
        float moments[3][2] = {};
        double curvatures[4] = {};  // slots 0 (the shrinkage gradient), 2, 3 and 4
        CrackedSearchTally tally;   // the end states of the three kinds' searches
        double topStrain = 0.0, neutralAxisDepth = 0.0;
        float curvature = 0.0f, elasticNeutralAxis = 0.0f, serviceNeutralAxisDepth = 0.0f;
        float crackedCompressionStress = 0.0f, minStrengthFactor = 0.0f, curvatureIncrement = 0.0f;
        int uncrackedState = 0, isSagging = 0;
    } firstPattern;
    // The cracked-section search's state a kind's analysis leaves, copied
    // between the calculation and the first pattern's record of it.
    auto copySearchState = [](auto& to, const auto& from) {
        to.topStrain = from.topStrain;
        to.neutralAxisDepth = from.neutralAxisDepth;
        to.curvature = from.curvature;
        to.elasticNeutralAxis = from.elasticNeutralAxis;
        to.serviceNeutralAxisDepth = from.serviceNeutralAxisDepth;
        to.crackedCompressionStress = from.crackedCompressionStress;
        to.minStrengthFactor = from.minStrengthFactor;
        to.curvatureIncrement = from.curvatureIncrement;
        to.uncrackedState = from.uncrackedState;
        to.isSagging = from.isSagging;
    };
    auto sameBits = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    auto repeatsFirstPattern = [&](int mode) {
        const LaterKinds& f = firstPattern;
        if (!f.known || deflectionChecksLeftOut_) return false;
        for (int kind = 14; kind <= 16; ++kind) {
            float m[2];
            momentsOf(mode, kind, m);
            if (!sameBits(m[0], f.moments[kind - 14][0]) || !sameBits(m[1], f.moments[kind - 14][1])) return false;
        }
        return true;
    };
    // Where the code's member method replaces the curvatures 1 to 4 of the
    // span's points, the analyses are left out: their records are restored
    // after them. What they leave besides is worked out as they work it
    // out: the concrete of each kind in turn (the next kind's and the code
    // method's values start from it), the long-term kind's shrinkage
    // curvature of a uniform gradient (slot 0, which the code method keeps)
    // and the moments, sense and kind of the last analysis.
    for (int k = 0; k < patterns; ++k) {
        const int mode = frame->deflectionPointEnvelope.GetExtent(0) > k ? k : 0;
        for (int kind = 13; kind <= 16; ++kind) {
            float m[2];
            momentsOf(mode, kind, m);
            if (kind == 14 && k > 0 && repeatsFirstPattern(mode)) {
                const LaterKinds& f = firstPattern;
                curvatures.At(k, strip - 1, location, 0) = f.curvatures[0];
                for (int c = 2; c <= 4; ++c) curvatures.At(k, strip - 1, location, c) = f.curvatures[c - 1];
                CrackedSearchTally& t = crackedSearchTally;
                t.unsettled += f.tally.unsettled;
                t.adoptedShort += f.tally.adoptedShort;
                t.failed += f.tally.failed;
                t.pastPeak += f.tally.pastPeak;
                t.bisected += f.tally.bisected;
                t.worstMiss = std::max(t.worstMiss, f.tally.worstMiss);
                // The state of the long-term kind's analysis, as it left it.
                for (int later = 14; later <= 16; ++later) {
                    designCase = later;
                    SetUpConcreteProperties();
                }
                momentsOf(mode, 16, m);
                stressCheckMoment = m[0];
                referenceMoment = m[1];
                currentAction = first;
                copySearchState(*this, f);
                break;
            }
            stressCheckMoment = m[0];
            referenceMoment = m[1];
            designCase = kind;
            currentAction = first;
            if (!deflectionChecksLeftOut_) {
                if (k == 0 && kind == 14) firstPattern.tally = crackedSearchTally;
                CalcDeflectionCurvature(location, strip, span, first, second, static_cast<short>(k));
                if (k == 0 && kind >= 14) {
                    firstPattern.moments[kind - 14][0] = m[0];
                    firstPattern.moments[kind - 14][1] = m[1];
                }
                if (k == 0 && kind == 16 && patterns > 1) {
                    LaterKinds& f = firstPattern;
                    f.known = true;
                    f.curvatures[0] = curvatures.Get(0, strip - 1, location, 0);
                    for (int c = 2; c <= 4; ++c) f.curvatures[c - 1] = curvatures.Get(0, strip - 1, location, c);
                    const CrackedSearchTally& t = crackedSearchTally;
                    // The tally before the permanent kind, made the three kinds' own.
                    CrackedSearchTally& d = f.tally;
                    d.unsettled = t.unsettled - d.unsettled;
                    d.adoptedShort = t.adoptedShort - d.adoptedShort;
                    d.failed = t.failed - d.failed;
                    d.pastPeak = t.pastPeak - d.pastPeak;
                    d.bisected = t.bisected - d.bisected;
                    d.worstMiss = t.worstMiss > d.worstMiss ? t.worstMiss : 0.0;
                    copySearchState(f, *this);
                }
                continue;
            }
            SetUpConcreteProperties();
            isSagging = stressCheckMoment > 0.0f ? 1 : 0;
        }
        if (deflectionChecksLeftOut_) StoreShrinkageGradientCurvature(location, strip, static_cast<short>(k));
    }
    if (UsesCodeDeflectionMethod()) StoreCodeDeflectionSection(location, strip, span, patterns);
    for (int c = 0; c < 2; ++c) {
        results.At(strip - 1, location, c) = kept[c];
        faceResults.At(strip - 1, location, c) = keptFaces[c];
    }
}

bool OutFramedes::CalculateFlexuralDesign() {
    calculated = 0;
    ReloadDesignSettings();
    SetUpSpacingLimits();
    minClearSpacing = barSpacingLimits[1][0];
    minClearSpacingFactor = barSpacingLimits[1][1];
    // The capacity rules built are those of ACI 318-05 (cl. 21.3.2.2 and
    // 21.12.4.1 for beams, cl. 21.12.6 for the slabs of intermediate moment
    // frames), of IS 13920:1993 (cl. 6.2.3, 6.2.4 for beams), of EN
    // 1998-1:2004 (cl. 5.4.3.1.2, 5.5.3.1.3 for beams) and of AS 3600:2018
    // (cl. 14.5.2 and 14.5.3 for the beams and slabs of intermediate
    // moment-resisting frames); a frame they do not cover is refused with
    // the clause that would apply, or with the reason why none does.
    if (earthquakeDesign > 0 && !EarthquakeDesignCovered()) {
        const defitem::CapacityDesignScope scope = defitem::EarthquakeCapacityDesign(designCode, memberType, earthquakeDesign);
        if (scope.cover == defitem::CapacityDesignCover::NotBuilt) {
            // The standard has capacity-design clauses (CSA A23.3-04 Clause
            // 21, AS 3600-2001 and AS 3600-2009 Appendix C) that this
            // version does not apply: the frame is designed for its actions
            // as one without earthquake design, with one warning naming the
            // clause, and its shear and layout follow that design.
            PostSectionMessage(flexcalc::kEarthquakeRulesNotApplied, 1, scope.clause, std::string());
            earthquakeDesign = 0;
        } else {
            const defitem::DesignCode code = defitem::ToDesignCode(designCode);
            const int notCovered = code == defitem::DesignCode::ACI318        ? flexcalc::kEarthquakeMemberNotCovered
                                   : code == defitem::DesignCode::AS3600_2018 ? flexcalc::kEarthquakeBeyondStandard
                                                                              : flexcalc::kEarthquakeSlabsNotCovered;
            const int message =
                scope.cover == defitem::CapacityDesignCover::NotCovered ? notCovered : flexcalc::kEarthquakeNoClause;
            PostSectionMessage(message, 0, scope.clause, std::string());
            return false;
        }
    }
    // The capacity of every section is the capacity reduction factor times
    // its strength: with no factor nothing could be designed, and every
    // point would be refused as overloaded whatever its moment.
    if (!(phiFlexure > 0.0f)) {
        PostSectionMessage(flexcalc::kNoFlexurePhi, 0, std::string(), std::string());
        return false;
    }
    const OutXLocation* xloc = Locations();
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    if (!xloc || !spans) return false;
    // The input and output items stay as they are until the run ends.
    const InputItemsHold heldInputItems(*this);
    const OutputItemsHold heldOutputItems(*this);
    const int strips = std::max(1, std::abs(static_cast<int>(stripCount)));
    const int points = xloc->pointCount;
    const int spanRows = spans->numOfSpans + 2;
    // Every record starts empty: the design fills some values only in
    // some conditions, and a record of the run before (of the frame before
    // an edit, or of a point the new layout no longer designs) would stand
    // where this run writes nothing.
    results.Resize(strips, points + 1, 2);
    results.FillDefault();
    faceResults.Resize(strips, points + 1, 2);
    faceResults.FillDefault();
    layerSummaries.Resize(strips, points + 1, 1);
    layerSummaries.FillDefault();
    hingeTable.Resize(strips, spanRows, 4, 9);
    for (int s = 0; s < strips; ++s)
        for (int j = 0; j < spanRows; ++j)
            for (int c = 0; c < 4; ++c) {
                for (int k = 0; k < 9; ++k) hingeTable.At(s, j, c, k) = 0.0f;
                hingeTable.At(s, j, c, 5) = 4.0f;  // the hinge rules do not apply
            }
    hingeSearchTable.Resize(points + 1, 7);
    hingeSearchTable.FillDefault();
    designNotes.Resize(strips, spanRows, 19);
    designNotes.FillDefault();
    // One curvature set per deflection pattern the frame analysis formed
    // (all spans, even spans and odd spans loaded).
    const OutFrame* analysis = FrameAnalysis();
    const int deflectionPatterns = analysis && analysis->deflectionPatterns == 3 ? 3 : 1;
    curvatures.Resize(deflectionPatterns, strips, points + 1, 6);
    curvatures.FillDefault();
    codeDeflectionStride = points + 1;
    curvatureSegments.Resize(deflectionPatterns, strips, points + 2, 5, 6);
    curvatureSegments.FillDefault();
    if (const auto* frameSpans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0)))
        longTermMultipliers.Resize(deflectionPatterns, strips, frameSpans->numOfSpans + 2);
    longTermMultipliers.FillDefault();
    codeDeflectionSections.assign(static_cast<size_t>(strips) * codeDeflectionStride, CodeDeflectionSection{});
    codeDeflectionReadPoints_ = CodeDeflectionReadPoints{};
    itemComments.FillDefault();
    // The support regions' points are the layout's to write, for the
    // supports of this run's frame: none of the run before stays.
    supportLocations.Resize(strips, spans->GetSupportCount() + 2, 2);
    supportLocations.FillDefault();
    // The engine leaves each design's compression steel in
    // compressionSteelArea; the design of a point records it per strip,
    // span and place (1 left support, 2 right support, 3 span) for the
    // span's compression notes.
    recordMode = 3;
    requiredReinforcement.Resize(strips, spanRows, 4, 8);
    requiredReinforcement.FillDefault();
    notesColumnFlagTop = leftEndDuctilityCheck;
    notesColumnFlagBottom = rightEndDuctilityCheck;
    sectionMode = 0;
    supportFaceMinCapacity = spanFaceMinCapacity = minHingeCapacity = 0.0f;
    CalcPredominantSign();

    // The first section whose cracked-section analysis found no state
    // carrying its working moment, for the warning at the end.
    clauseTexts.At(2) = "";
    crackedSearchTally = CrackedSearchTally{};
    deflectionChecksLeftOut_ = false;
    AnalysisProgress& progress = TheAnalysisProgress();
    auto cancelled = [&]() {
        if (COutputDataItemList* list = document ? document->GetOutputItemList() : nullptr)
            list->GetErrorList().AddError(analysis_msg::kCancelled, 1, -1, -1, captionId);
        return false;
    };
    // One design point: its section, its design actions (shifted and
    // ordered) and its ultimate design; with `full` also the service and
    // transfer checks, the layer summaries and the deflection curvatures.
    // In the earthquake design's final pass a section in a plastic-hinge
    // region takes the code's hinge ductility limits, and at a joint face
    // the reverse face takes its share of the face's capacity.
    auto designPoint = [&](short location, short strip, short span, bool full) {
        PointInputHold heldInput;
        // A joint face's reverse face is designed again while its capacity
        // falls short of its share of the other face's final capacity (the
        // steel of the reverse face adds to that capacity as compression
        // steel); a few rounds settle it.
        for (int round = 0;; ++round) {
            heldInput.Release();
            locationX = xloc->points.Get(location, 0);
            designCase = 0;
            BuildConcreteSectionAtLocation(location, strip, 0);
            heldInput.Hold(this);
            CalcGrossSectionProperties();
            SetUltimateStrain();
            SetDuctilityLimits(span, 0);
            const float spanFaceKept = spanFaceMinCapacity;
            if (earthquakeDesign > 0 && full) {
                inHingeRegion = 0;
                MarkHingeRegion(strip, span, location);
                if (inHingeRegion) SetDuctilityLimits(span, 1);
                spanFaceMinCapacity = JointFaceReverseMinimum(span, location);
            }
            // The section's shapes and their outline are as the build left them.
            CalcSectionWidths(strip, location, true);
            FillDesignActions(strip, location);
            ShiftDesignMoment(1, 0, span, location, strip);
            ShiftDesignMoment(2, 1, span, location, strip);
            OrderDesignActions();
            designStage = 0;
            const bool designed = DesignUltimateAtPoint(0, span, location, strip, firstAction, secondAction);
            spanFaceMinCapacity = spanFaceKept;
            inHingeRegion = 0;
            if (!designed) return false;
            if (earthquakeDesign > 0 && full) NoteJointFaceStrengths(strip, span, location);
            if (!(earthquakeDesign > 0 && full) || round >= 3 || !RaiseJointFaceReverseMinimum(strip, span, location))
                break;
        }
        if (!full) return true;
        AddShrinkageTemperatureSteel(strip, location);
        if (earthquakeDesign > 0) ApplyAreaFloors(strip, span, location);
        CheckServiceAndTransferAtPoint(location, strip, span);
        BuildLayerSummaries(strip, location);
        CalcPointDeflectionCurvatures(location, strip, span, deflectionPatterns);
        return true;
    };
    for (short strip = 1; strip <= strips; ++strip) {
        progress.Step(analysis_msg::kDesignStep, strip);
        for (short span = static_cast<short>(spans->GetFirstMember()); span <= spans->GetLastMember(); ++span) {
            for (int k = 5; k <= 8; ++k) layerFlags.At(k) = "";
            // The minimum steel note speaks of this span's design only.
            largestTensionArea = 0.0f;
            const int first = xloc->spanPoints.Get(span, spanpoints::kFirstDesignPoint);
            const int last = xloc->spanPoints.Get(span, spanpoints::kLastDesignPoint);
            deflectionChecksLeftOut_ = CodeDeflectionReplacesSpanCurvatures(strip, span);
            // The earthquake capacity design: the span designed with no
            // minimum capacity, its plastic hinges found, then designed again
            // with the minimum capacities the hinges ask for.
            if (earthquakeDesign > 0 && first > 0) {
                supportFaceMinCapacity = spanFaceMinCapacity = minHingeCapacity = 0.0f;
                jointFaceReverseMin[0] = jointFaceReverseMin[1] = 0.0f;
                reverseAreaFloor[0] = reverseAreaFloor[1] = spanAreaFloor = reverseSpanAreaFloor = 0.0f;
                for (auto& face : jointFaceStrength) face[0] = face[1] = 0.0f;
                for (auto& face : jointFaceLaidStrength) face[0] = face[1] = 0.0f;
                for (int p = first; p <= last; ++p) {
                    if (progress.Cancelled()) return cancelled();
                    if (!designPoint(static_cast<short>(p), strip, span, false)) return false;
                }
                FindSpanHinges(strip, span);
            }
            // The final design; with the earthquake rules again while the
            // joint faces' capacities the minimums are shares of have grown
            // (the reverse faces' steel adds to them).
            for (int pass = 0;; ++pass) {
                if (earthquakeDesign > 0 && first > 0) {
                    CalcEarthquakeMinimumCapacities(strip, span);
                    for (int p = first; p <= last; ++p)
                        for (int c = 0; c < 2; ++c) {
                            results.At(strip - 1, p, c) = SectionResultRecord{};
                            faceResults.At(strip - 1, p, c) = FaceResultRecord{};
                        }
                }
                for (int p = first; first > 0 && p <= last; ++p) {
                    // A cancel stops the design at the next point; the item
                    // stays not calculated.
                    if (progress.Cancelled()) return cancelled();
                    if (!designPoint(static_cast<short>(p), strip, span, true)) return false;
                }
                if (!(earthquakeDesign > 0 && first > 0) || pass >= 3) break;
                // The hinges' capacities and the area floors (the shares of
                // areas of IS 13920) from this design; again while either
                // grew.
                const bool hinges = pass < 2 && RaiseHingeCapacities(strip, span);
                const bool floors = RaiseAreaFloors(strip, span);
                if (!hinges && !floors) break;
            }
            if (earthquakeDesign > 0 && first > 0) ReportHingeChecks(strip, span);
            if (UsesCodeDeflectionMethod()) ApplyCodeDeflectionMethod(strip, span, deflectionPatterns);
            deflectionChecksLeftOut_ = false;
            AddCompressionNotes(strip, span);
            ComposeDesignComments(strip, span);
            for (int k = 5; k <= 8; ++k) {
                if (!(layerFlags.Get(k) == "1")) continue;
                COutputDataItemList* list = document ? document->GetOutputItemList() : nullptr;
                if (list) list->GetErrorList().AddErrorText(flexcalc::kLayerFlagMessages[k], 1, span, -1, captionId, "", "");
            }
        }
    }
    if (!clauseTexts.Get(2).IsEmpty()) PostSectionMessage(flexcalc::kCrackedSearchUnsettled, 1, clauseTexts.Get(2).c_str(), std::string());
    calculated = 1;
    return true;
}
