// The stress checks of a section: the elastic stresses at transfer and at
// service, the cracked-section analysis under the working moment (strain
// compatibility), the steel stress change it limits by adding bonded
// tension steel, and the markers of the code's stress limits that the
// design notes turn into sentences.
//
// Signs: concrete stresses compression positive, tension negative; steel
// working stresses tension negative. N, mm, N mm, MPa.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "design/section/EngineRules.h"
#include "design/section/OutSectanal.h"
#include "platform/StringTable.h"

namespace stresschecks {

constexpr int kMessageCannotLimitStress = 14416;
constexpr int kServiceTitle = 21735;

int SignOf(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

// The depth of zero stress below the s1 face of a linear stress from s1 to
// s2 over the depth; 99999 for a uniform stress.
float ElasticNeutralAxis(float s1, float s2, float depth) {
    if (s1 == s2) return 99999.0f;
    if (s1 <= s2) return s1 * depth / (s2 - s1) + depth;
    return s2 * depth / (s1 - s2) + depth;
}

bool IsBritishFamily(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }
bool IsAustralianFamily(int code) { return code == 0 || code == 4 || code == 9 || code == 11 || code == 13; }

// The moment about the centroid of the transformed section, at depth ct
// below the compression face, of a frame moment of magnitude mAbs taken
// about the gross centroid at depth cg, in the sense that compresses that
// face: the axial force P of the frame (prestress and any applied load)
// acts on the member's axis, the gross centroid, so about the transformed
// centroid it adds P (ct - cg). The stresses of the transformed section
// are then P / A + M / Z at each face (elastic uncracked section, the
// prestress moment P e of the tendon referred to the same centroid). May
// be negative: the face taken as the compression face is then in tension
// from the moment.
double MomentAboutTransformedCentroid(double mAbs, double p, double ct, double cg) { return mAbs + p * (ct - cg); }

// The moment that the balanced strain profiles of a face approach as their
// neutral axis runs out beyond the section: there the moment of a profile
// runs as M(inf) + k / dn towards that of the uniform strain. From two
// trials at depths dn1 and dn2 (both beyond twice the depth of the
// section), M(inf) = m2 - k / dn2 with k = (m2 - m1) / (1 / dn2 - 1 / dn1).
// For a 1000 x 250 slab with its tendon 60 below the face the trials
// (2304.8, 59.65e6) and (3508.8, 57.50e6) give k = 1.442e10 and
// M(inf) = 53.4e6 N mm, the moment of the uniform strain.
double MomentAtUniformStrain(double dn1, double m1, double dn2, double m2) {
    const double k = (m2 - m1) / (1.0 / dn2 - 1.0 / dn1);
    return m2 - k / dn2;
}

// The stress-change cases of the limit and of the recorded change.
bool HasStressChangeLimit(int c) { return c == 2 || c == 5 || c == 6 || c == 7 || c == 9 || c == 18; }
bool LimitsStressChange(int c) { return c == 2 || c == 9 || c == 18; }
// The cases whose checks read the layers' stress change from decompression
// (the limit of the cracked-section search, the largest change recorded):
// the others set up no stress at decompression.
bool ReadsStressChange(int c) { return LimitsStressChange(c) || c == 5 || c == 7 || c == 8; }

// The family of a check whose searches share their starts: the short-term
// service checks (9, and 18 of the British codes), the permanent (5), the
// characteristic (8), the pre-existing (7) and the construction (6)
// stresses. -1: a check whose searches always start from the elastic
// state. Transfer (2 and 17) is one of them: its moments are small beside
// the prestress, so the absolute tolerance of the search (0.25 kN m)
// admits strain states a third apart, and a search from another state
// would settle on another of them.
int WarmStartFamily(int designCase) {
    switch (designCase) {
    case 9:
    case 18: return 0;
    case 5: return 1;
    case 8: return 2;
    case 7: return 3;
    case 6: return 4;
    default: return -1;
    }
}

}  // namespace stresschecks

int OutSectanal::CrackedStartSlot(int designCase, int sagging, bool reversed) {
    const int family = stresschecks::WarmStartFamily(designCase);
    return family < 0 ? -1 : family * 4 + (sagging == 1 ? 2 : 0) + (reversed ? 1 : 0);
}

void OutSectanal::BeginWarmStartedPoint(short strip, short location) {
    const bool again = pointStarts_.strip == strip && pointStarts_.location == location;
    if (again) {
        previousPointStarts_ = enteredPreviousStarts_;
    } else if (pointStarts_.strip == strip && pointStarts_.location == location - 1) {
        previousPointStarts_ = pointStarts_;
    } else {
        previousPointStarts_ = PointStarts{};
    }
    enteredPreviousStarts_ = previousPointStarts_;
    pointStarts_ = PointStarts{};
    pointStarts_.strip = strip;
    pointStarts_.location = location;
    warmStartsOn_ = true;
}

const OutSectanal::CrackedStart* OutSectanal::FindCrackedStart(int slot) const {
    if (!warmStartsOn_ || slot < 0) return nullptr;
    const CrackedStart& here = pointStarts_.starts[slot];
    const CrackedStart& s = here.state != CrackedStart::kUnset ? here : previousPointStarts_.starts[slot];
    return s.state == CrackedStart::kWarm ? &s : nullptr;
}

void OutSectanal::WriteLimitNote(short strip, short spanIndex, float limit) {
    // The limit is mostly the same from one point to the next: its text is
    // formatted only when it changes.
    if (limit != notedStressLimit_ || notedStressLimitText_[0] == '\0') {
        std::snprintf(notedStressLimitText_, sizeof notedStressLimitText_, "%g", static_cast<double>(limit));
        notedStressLimit_ = limit;
    }
    CStr& note = designNotes.At(strip - 1, spanIndex, 4);
    if (!(note == notedStressLimitText_)) note = notedStressLimitText_;
}

void OutSectanal::FlushLimitNote() {
    if (limitNotePending_) WriteLimitNote(pendingLimitNoteStrip_, pendingLimitNoteSpan_, pendingLimitNote_);
    limitNotePending_ = false;
}

int OutSectanal::AnalyseCrackedSection(float* limit, short strip, short spanIndex, short location) {
    using namespace stresschecks;
    const int dc = designCase;
    const double depth = sectionDepth;

    // The steel stress-change limit of the case.
    float lim = 0.0f;
    if (HasStressChangeLimit(dc)) {
        lim = designParamWork > 0.0f ? designParamWork : (tendonLayerCount > 0 ? designParamB : designParamA);
        if (lim >= 1.0f) lim = std::min(lim, 0.8f * std::as_const(workingLayers).At(deepestLayer).yieldStrength);
    }
    stressChangeLimit = lim;

    double mt = std::fabs(referenceMoment);
    if (SignOf(stressCheckMoment) * SignOf(referenceMoment) < 0) mt = -mt;
    const double savedStrain = topStrain;
    const double savedDepth = neutralAxisDepth;
    const int startSlot = CrackedStartSlot(dc, isSagging, mt < 0.0);

    // The tallies of the search's end state, that of its last pass.
    bool passUnsettled = false, passFailed = false, passPastPeak = false;
    double passMiss = 0.0;
    ++crackedSearchTally.searches;
    auto tallyEnd = [&] {
        // A section that ends failed (it cannot carry the moment even with
        // any steel added) is kept for the design's warning as well.
        if (passFailed && clauseTexts.Get(2).IsEmpty()) clauseTexts.At(2) = FormatLength(locationX).c_str();
        CrackedSearchTally& t = crackedSearchTally;
        if (passFailed) ++t.failed;
        if (passPastPeak) ++t.pastPeak;
        if (!passUnsettled) return;
        ++t.unsettled;
        if (passMiss > std::max(0.01 * std::fabs(mt), 250000.0)) {
            ++t.adoptedShort;
            if (mt != 0.0) t.worstMiss = std::max(t.worstMiss, passMiss / std::fabs(mt));
        }
    };
    bool failureStepTaken = false;
    constexpr int kMaxSteelPasses = 2000;
    int steelPasses = 0;
    // The moment a settled state carries: within 1 % of the working moment,
    // or 0.25 kN m. The elastic service section of an AS 3600 edition
    // carries it within 0.1 %: its steel stress is the sigma_scr the crack
    // control tables are read at (AS 3600:2018 cl. 8.6.1), whose stress
    // scales with the moment, and its moment is linear in the strain for a
    // neutral-axis depth, so a step or two of the secant settles it.
    const double settledShare = ElasticServiceConcrete() ? 0.001 : 0.01;
    for (;;) {
        // The trials of a pass change no layer: the steel it adds at its end
        // comes after the pass's plan.
        const TrialPlanGuard plan(*this, strip, spanIndex, location);
        ++crackedSearchTally.passes;
        uncrackedState = 0;
        double bracket[9];
        for (double& b : bracket) b = 9.999e20;
        bool passing = false;
        bool failed = false;
        bool adopt = true;
        // The state of the search's last evaluation where the search ends
        // on it (the solver's balanced trial): the section already holds
        // that state, and its evaluation once more would give it again.
        double evaluatedStrain = 0.0, evaluatedDepth = -1.0;
        double e = topStrain;
        double dn = neutralAxisDepth;
        // A search near a settled state of the same check starts there
        // (see BeginWarmStartedPoint): its first trial is then mostly
        // within the tolerance already.
        if (const CrackedStart* start = FindCrackedStart(startSlot)) {
            e = start->strain;
            dn = start->depth;
        }
        double prevE = 0.0, prevM = 0.0, lastM = 0.0;
        double mult = 1.0;
        int smallStrains = 0;
        // A search whose nearest trial has come no closer to the moment for
        // kStalledTrials trials in a row stops there: the moment is out of
        // the reach of strain profiles that compress this face (at transfer
        // the moment of the prestress about the centroid cannot be
        // balanced by concrete compressed on the wrong face), and further
        // trials only wander about the asymptote of a uniform strain.
        constexpr int kStalledTrials = 5;
        int stalled = 0;
        double nearestMiss = 9.999e20;
        // A search whose balanced profiles all lie on one side of the moment
        // and approach it only towards a uniform strain that still falls
        // short of it (the nearest trial the one of the deepest neutral
        // axis) cannot reach it either: it stops as soon as two trials
        // beyond twice the depth show where that approach ends.
        bool reachesAbove = false, reachesBelow = false;
        double farDepth = 0.0, farMoment = 0.0, nearestDepth = 0.0;
        bool unreached = false;
        // The balanced trials nearest the moment from below and from above
        // (strain, neutral-axis depth, moment): a search that ends between
        // them without settling closes on the moment by bisection.
        struct Side {
            bool known = false;
            double e = 0.0, dn = 0.0, m = 0.0;
        } below, above;
        // The last trial whose depth balanced no force, for the secant.
        bool unbalancedKnown = false;
        double unbalancedE = 0.0, unbalancedF = 0.0;
        for (int trial = 1; trial <= 100; ++trial) {
            if (trial == 8 || trial == 20 || trial == 40 || trial == 70) mult *= 2.0;
            if (trial == 1) {
                if (dn == 0.0) dn = 0.05 * depth;
                if (elasticNeutralAxis > 0.0f) dn = std::min(dn, static_cast<double>(elasticNeutralAxis));
            } else if (tendonLayerCount > 0 && e != 0.0) {
                dn = dn * prevE / e;
            }
            topStrain = e;
            neutralAxisDepth = dn;
            ++crackedSearchTally.evaluations;
            const int solved = SolveNeutralAxisDepth(strip, spanIndex, location, 1.0f);
            dn = neutralAxisDepth;
            if (!solved) {
                const double ac = compressionArea, ec = concreteModulus;
                if (ac == 0.0 && e == 0.0 && mt == 0.0) {
                    uncrackedState = 1;
                    adopt = false;
                    break;
                }
                const double f = sectionForce;
                double next = ac != 0.0 && ec != 0.0 ? e - f / (ac * ec) : 0.0;
                if (next <= 0.0) next = f >= 0.0 ? 0.8 * e : 1.2 * e;
                // The step above takes the whole section as elastic; where
                // the force of the trials responds to the strain far less
                // than that (the tendon's and the tension zone's share, as at
                // transfer near a support), the secant of the last two
                // unbalanced trials reaches the strain of balance in a few
                // steps where the elastic step creeps towards it over tens
                // (and a search would run out of trials before it settled).
                // The secant only lengthens the step, in its own direction,
                // at most tenfold, and only towards a strain of balance on
                // the rising part of the concrete's curve (below its peak
                // strain): beyond the peak the force of a trial is no
                // smooth function of the strain that a secant could follow.
                if (unbalancedKnown && f != unbalancedF && e != unbalancedE) {
                    const double step = next - e;
                    const double secant = -f * (e - unbalancedE) / (f - unbalancedF);
                    if (step != 0.0 && secant / step > 1.0 && e + secant < peakStrain) {
                        const double longer = e + std::min(secant / step, 10.0) * step;
                        if (longer > 0.0) next = longer;
                    }
                }
                unbalancedKnown = true;
                unbalancedE = e;
                unbalancedF = f;
                prevE = e;
                e = next;
                continue;
            }
            unbalancedKnown = false;
            const double m = sectionMoment;
            lastM = m;
            if (std::fabs(m - mt) < std::fabs(bracket[1] - mt)) {
                bracket[1] = m;
                bracket[2] = dn;
                bracket[3] = sectionForce;
                bracket[4] = e;
            }
            if (SignOf(static_cast<float>(m)) == SignOf(static_cast<float>(mt)) && std::fabs(m) > std::fabs(mt) &&
                std::fabs(m - mt) < std::fabs(bracket[5] - mt)) {
                bracket[5] = m;
                bracket[6] = dn;
                bracket[7] = sectionForce;
                bracket[8] = e;
                passing = true;
            }
            const double miss = std::fabs(m - mt);
            if (miss <= settledShare * std::fabs(mt) || miss <= 250000.0) {
                adopt = false;
                evaluatedStrain = e;
                evaluatedDepth = dn;
                break;
            }
            Side& side = m < mt ? below : above;
            if (!side.known || miss < std::fabs(side.m - mt)) side = Side{true, e, dn, m};
            if (bracket[1] == m) nearestDepth = dn;
            (m > mt ? reachesAbove : reachesBelow) = true;
            if (dn > 2.0 * depth && !(reachesAbove && reachesBelow)) {
                if (farDepth > 0.0 && std::fabs(dn - farDepth) > 0.001 * farDepth && nearestDepth >= std::max(dn, farDepth)) {
                    const double mInf = MomentAtUniformStrain(farDepth, farMoment, dn, m);
                    const double tolerance = std::max(0.01 * std::fabs(mt), 250000.0);
                    if (SignOf(static_cast<float>(mInf - mt)) == SignOf(static_cast<float>(m - mt)) &&
                        std::fabs(mInf - mt) < miss && std::fabs(mInf - mt) > std::max(4.0 * tolerance, 0.05 * std::fabs(m))) {
                        unreached = true;
                        break;
                    }
                }
                if (dn > farDepth) {
                    farDepth = dn;
                    farMoment = m;
                }
            }
            if (miss < 0.99 * nearestMiss) {
                nearestMiss = miss;
                stalled = 0;
            } else if (++stalled >= kStalledTrials) {
                unreached = true;
                break;
            }
            bool yielded = false;
            for (int i = 1; i <= layerCount; ++i) {
                const SectionLayer& w = std::as_const(workingLayers).At(i);
                if (w.workingStress <= -w.yieldStrength) yielded = true;
            }
            const bool cannotCarry =
                (std::fabs(mt) > std::fabs(m) && e > 0.002) ||
                (SignOf(static_cast<float>(m)) == -SignOf(static_cast<float>(mt)) &&
                 (e > 0.0015 || (axialLoad < -1.0f && axialLoad < sectionForce && e > 0.0004 && dn < 1.0)));
            if (cannotCarry && yielded) {
                failed = true;
                adopt = false;
                break;
            }
            double next;
            if (trial == 1) {
                if (m == 0.0) {
                    next = std::max(1.2 * e, 5e-5);
                } else {
                    const double r = std::fabs((mt - m) / m);
                    double factor = std::fabs(m) < std::fabs(mt) ? 1.0 + r : 1.0 - r;
                    if (crackedFlag == 'N') factor = std::clamp(factor, 0.85, 1.18);
                    else factor = std::clamp(factor, 0.7, 1.4);
                    next = e * factor;
                }
            } else if (m == prevM || std::fabs(m) < 1e-15 * std::fabs(prevM) || std::fabs(prevM) < 1e-15 * std::fabs(m)) {
                next = e * (std::fabs(referenceMoment) < m ? 0.95 : 1.05);
            } else {
                next = e + (mt - m) * (e - prevE) / (m - prevM) / mult;
                const double lo = std::min(0.7 * e, 1.4 * e), hi = std::max(0.7 * e, 1.4 * e);
                next = std::clamp(next, lo, hi);
            }
            prevE = e;
            prevM = m;
            e = next;
            if (std::fabs(e) < 5e-6) {
                if (++smallStrains >= 2) {
                    uncrackedState = 1;
                    break;
                }
            } else {
                smallStrains = 0;
            }
        }

        // A search that ran out of trials, or stalled, with balanced trials
        // on both sides of the moment has the moment between them: the
        // strain is halved between the two until a state carries it within
        // the tolerance. A moment that jumps between them (no state of the
        // section between the two carries it) leaves the search unsettled.
        if (adopt && !failed && uncrackedState != 1 && below.known && above.known) {
            const double tolerance = std::max(settledShare * std::fabs(mt), 250000.0);
            for (int halving = 0; halving < 40; ++halving) {
                const double em = 0.5 * (below.e + above.e);
                if (!(std::fabs(above.e - below.e) > 1e-12 * std::fabs(em))) break;
                topStrain = em;
                neutralAxisDepth = 0.5 * (below.dn + above.dn);
                ++crackedSearchTally.evaluations;
                if (!SolveNeutralAxisDepth(strip, spanIndex, location, 1.0f)) break;
                const double m = sectionMoment;
                if (std::fabs(m - mt) <= tolerance) {
                    ++crackedSearchTally.bisected;
                    adopt = false;
                    evaluatedStrain = em;
                    evaluatedDepth = neutralAxisDepth;
                    break;
                }
                (m < mt ? below : above) = Side{true, em, static_cast<double>(neutralAxisDepth), m};
            }
            if (adopt) {
                topStrain = savedStrain;
                neutralAxisDepth = savedDepth;
            }
        }
        // A search that did not settle takes the nearest trial. A section
        // whose elastic stresses stay within the cracking limit and whose
        // balanced profiles cannot reach the moment keeps its elastic
        // state, as one whose strain falls away does: the nearest trial is
        // then no state of the section under its moment at all.
        if (adopt && unreached && crackedFlag == 'N' && sectionrules::IsTransferCase(dc)) uncrackedState = 1;
        // Under the long-term case's shrinkage a cracked section carries a
        // moment of its own with no load on it: the concrete's shrinkage,
        // restrained by the bars, leaves the bars in tension about the
        // compression zone, and that moment does not fall below the couple
        // of the bars as the compressed depth vanishes. A working moment
        // below it, every balanced trial's moment above it on its side,
        // opens no crack: the cracks close and the section keeps its
        // uncracked state (its shrinkage curvature follows apart).
        if (adopt && unreached && crackedFlag == 'N' && dc == 16 && caseShrinkage != 0.0f && mt > 0.0 && reachesAbove && !reachesBelow)
            uncrackedState = 1;
        if (adopt) {
            const bool usePassing =
                passing && (std::fabs(bracket[5] - mt) <= 0.02 * std::fabs(mt) || std::fabs(lastM - mt) <= 500000.0);
            const int b = usePassing ? 5 : 1;
            if (bracket[b] < 9.0e20) {
                neutralAxisDepth = bracket[b + 1];
                topStrain = bracket[b + 3];
            }
            if (crackedFlag == 'N' && uncrackedState == 1) {
                topStrain = savedStrain;
                neutralAxisDepth = savedDepth;
            } else if (neutralAxisDepth <= 5.0 * depth && clauseTexts.Get(2).IsEmpty()) {
                clauseTexts.At(2) = FormatLength(locationX).c_str();
            }
        }
        if (topStrain == 0.0 || neutralAxisDepth == 0.0) {
            topStrain = savedStrain;
            neutralAxisDepth = savedDepth;
        }
        // A state, settled or adopted, with the compression face strained
        // past the concrete's strain limit is no state of the section: the
        // concrete has crushed, and the section cannot carry the moment (as
        // a trial that fails above).
        if (!failed && uncrackedState != 1 && ultimateStrain > 0.0f && std::fabs(topStrain) > ultimateStrain) failed = true;

        // The final state.
        const bool evaluated = topStrain == evaluatedStrain && neutralAxisDepth == evaluatedDepth;
        if (topStrain != 0.0 && !evaluated) EvaluateTrialDepth(neutralAxisDepth, strip, spanIndex, location, 1.0f, 0);
        if (warmStartsOn_ && startSlot >= 0) {
            CrackedStart& start = pointStarts_.starts[startSlot];
            const bool settled = !adopt && !failed && uncrackedState != 1 && topStrain != 0.0 && neutralAxisDepth > 0.0;
            start.state = settled ? CrackedStart::kWarm : CrackedStart::kCold;
            start.strain = topStrain;
            start.depth = neutralAxisDepth;
        }
        passUnsettled = adopt && uncrackedState != 1;
        passFailed = failed;
        passMiss = std::fabs(sectionMoment - mt);
        passPastPeak = !adopt && !failed && topStrain > peakStrain;
        curvature = neutralAxisDepth != 0.0 ? static_cast<float>(topStrain / neutralAxisDepth) : 0.0f;
        elasticNeutralAxis = static_cast<float>(neutralAxisDepth);
        serviceNeutralAxisDepth = elasticNeutralAxis;
        layerLevel = 0.0f;
        crackedCompressionStress = topStrain != 0.0 ? GetDisplacedConcreteStress(static_cast<float>(topStrain), 1.0f) : 0.0f;

        if (!LimitsStressChange(dc)) {
            tallyEnd();
            return 1;
        }

        // The steel stress change from decompression to the working state.
        float smallest = 0.0f;
        for (int i = 1; i <= layerCount; ++i) {
            SectionLayer& w = workingLayers.At(i);
            w.stressChange = w.workingStress - w.decompressionStress;
            if (i != shallowestLayer) smallest = std::min(smallest, w.stressChange);
        }
        transferValue = std::fabs(smallest);
        const bool exceeds = lim > 10.0f && transferValue > lim;
        if (!exceeds && !failed) {
            tallyEnd();
            return 1;
        }
        // Without a limit a section that cannot carry the moment gets one
        // step of steel, analysed once more.
        if (!exceeds) {
            if (failureStepTaken) {
                tallyEnd();
                return 1;
            }
            failureStepTaken = true;
        }

        // Bonded tension steel for the excess.
        const auto& working = std::as_const(workingLayers);
        const double na = neutralAxisDepth;
        const double compressionDepth = working.At(shallowestLayer).depth;
        const double tensionDepthOfLayer = working.At(deepestLayer).depth;
        double at = 0.0;
        for (int i = 1; i <= layerCount; ++i) {
            const SectionLayer& w = working.At(i);
            if (!(w.depth > compressionDepth && w.depth > na && w.workingStress < 0.0f)) continue;
            const double scale = tensionDepthOfLayer > na && tensionDepthOfLayer != na
                                     ? (w.depth - na) / (tensionDepthOfLayer - na)
                                     : 1.0;
            at += w.steelArea * scale;
        }
        double g = 1.0;
        if (failed) {
            if (std::fabs(axialLoad) > 1000.0f) g = 0.8;
            else g = sectionMoment != 0.0f ? std::min(1.5, std::fabs(mt / sectionMoment)) : 1.0;
        }
        SectionLayer& tension = workingLayers.At(deepestLayer);
        const double area = tension.steelArea;
        double da = 0.0;
        if (lim > 0.0f && tension.stressChange != 0.0f) da = (transferValue - lim) / lim * at * g;
        if (da < area / 200.0) da = (area / 200.0 + da) * 0.5;
        da = std::max(da, 5.0);
        topStrain = savedStrain;
        neutralAxisDepth = savedDepth;
        tension.steelArea = static_cast<float>(area + da);
        layers.At(deepestLayer).steelArea = tension.steelArea;
        UpdateTensionBarCount();
        *limit = crackedCompressionStress;
        if (dc == 9) {
            if (deferLimitNote_) {
                limitNotePending_ = true;
                pendingLimitNote_ = lim;
                pendingLimitNoteStrip_ = strip;
                pendingLimitNoteSpan_ = spanIndex;
            } else {
                WriteLimitNote(strip, spanIndex, lim);
            }
        }
        // Three per cent of the section is as much steel as the check adds;
        // the passes are bounded too, and a NaN area or section ends as
        // well: each pass adds at least 5 mm2, which a huge area does not
        // change.
        if (!(tension.steelArea <= 0.03f * grossArea) || ++steelPasses > kMaxSteelPasses) {
            const std::string title = dc == 9 || dc == 18 ? LoadStr(kServiceTitle) : std::string();
            PostSectionMessage(kMessageCannotLimitStress, 0, FormatLength(locationX), title);
            tallyEnd();
            return 0;
        }
    }
}

void OutSectanal::CheckTransferStresses(short spanIndex, short strip, short location) {
    using namespace stresschecks;
    const int dc = designCase;
    const int code = designCode;
    SetUpConcreteProperties();
    const float m = stressCheckMoment;
    isSagging = m > 0.0f ? 1 : 0;
    PrepareWorkingSection();
    const float depth = sectionDepth;
    stressBlockDepth = depth;
    CalcTransformedProperties(0);
    // What the tendon set-up below takes as its uncracked section.
    TransformedValues uncrackedSection;
    if (tendonLayerCount > 0) uncrackedSection = KeptTransformedValues();
    const float a = transformedArea, z1 = transformedCompressionModulus, z2 = transformedTensionModulus;
    const float inertia = transformedInertia, ct = transformedCentroidDepth;
    stressCheckArea = a;
    stressCheckInertia = inertia;
    CalcCrackingMoment(a, z2);
    // The working section is still the one made above, and so is its
    // uncracked transformed section.
    if (tendonLayerCount > 0) SetUpTendonLayers(strip, spanIndex, location, true, &uncrackedSection, ReadsStressChange(dc));

    // The prestress at transfer.
    double p = 0.0, pe = 0.0;
    for (int i = 1; i <= layerCount; ++i) {
        const SectionLayer& w = std::as_const(workingLayers).At(i);
        if (w.transferForce == 0.0f) continue;
        p += 1000.0 * w.transferForce;
        pe += (w.depth - centroidDepth) * 1000.0 * w.transferForce;
    }
    prestressForce = static_cast<float>(p);
    prestressMoment = static_cast<float>(pe);

    const float pa = a != 0.0f ? static_cast<float>(p / a) : 0.0f;
    const double mt = MomentAboutTransformedCentroid(std::fabs(m), p, ct, centroidDepth);
    const float s1 = pa + (z1 != 0.0f ? static_cast<float>(mt / z1) : 0.0f);
    const float s2 = pa - (z2 != 0.0f ? static_cast<float>(mt / z2) : 0.0f);
    compressionFaceStress = s1;
    tensionFaceStress = s2;
    // s1 is the stress of the face the working section is measured from.
    transferTopStress = isSagging == 1 ? s1 : s2;
    transferBottomStress = isSagging == 1 ? s2 : s1;
    elasticNeutralAxis = ElasticNeutralAxis(s1, s2, depth);
    serviceNeutralAxisDepth = elasticNeutralAxis;
    const float ec = ecEffective;
    topStrain = ec != 0.0f ? s1 / ec : 0.0;

    // The cracking limit.
    const float fc = concreteStrength;
    const float k = deflectionTensileFactor;
    float ft = 0.0f;
    if (dc == 2) {
        ft = -0.1f * std::sqrt(fc);
    } else if (dc == 17) {
        if (k >= 0.0f) {
            ft = std::min(0.0f, code == 2 ? -k * std::pow(fc, 2.0f / 3.0f) : -k * std::sqrt(fc));
        } else {
            const float t = GetLowerTensileStrength();
            if (IsBritishFamily(code)) ft = std::min(0.0f, tendonLayerCount == 0 ? -0.56f * t : -t);
            else ft = std::min(0.0f, -t);
        }
    }
    crackedFlag = s1 >= ft && s2 >= ft ? 'N' : 'Y';

    // Bonded steel for tension at transfer.
    const bool opposite = m != 0.0f && designMoment != 0.0f && SignOf(m) != SignOf(designMoment);
    const float kbs = TensionCoefficientByDepth();
    if (std::fabs(referenceMoment) > 100000.0f && (s1 < ft || s2 < ft) && dc == 2 && opposite) {
        float f0 = 0.25f * std::sqrt(fc);
        if (code == 2) f0 = (GetLowerTensileStrength() + GetUpperTensileStrength()) / 2.0f;
        else if (code == 1 || code == 14) f0 = 0.5f * std::sqrt(fc);
        else if (code == 3 || code == 5 || code == 6 || code == 7) f0 = kbs * std::sqrt(fc);
        else if (code == 8) f0 = 3.0f;
        const float allowed = std::min(0.9f, f0);
        if (s2 < -allowed) {
            float v = 0.0f;
            const float width = std::as_const(results).At(strip - 1, location, isSagging == 1 ? 1 : 0).Value(1);
            const float added = MinReinforcementForTensionForce(strip, spanIndex, s2, width, &v);
            if (v > 0.0f) {
                SectionResultRecord& rec0 = results.At(strip - 1, location, 0);
                float& minimum = rec0.Value(isSagging == 1 ? 34 : 33);
                if (added > minimum) minimum = v;
            }
            if (added > 0.0f) {
                SectionLayer& tension = workingLayers.At(deepestLayer);
                tension.steelArea += added;
                layers.At(deepestLayer).steelArea = tension.steelArea;
                UpdateTensionBarCount();
            }
        }
    }

    // The cracked section.
    neutralAxisDepth = elasticNeutralAxis;
    float limit = ft;
    const bool uncracked = crackedFlag == 'N';
    // The curvature at transfer of a section within its cracking limit is
    // that of its uncracked section (below), whatever the strain search
    // would find, unless the tensile modulus method carries the concrete's
    // tension in the search: the search is not run for it.
    const bool uncrackedCurvature = dc == 17 && uncracked && tensionStiffening != 2;
    if (!uncrackedCurvature) AnalyseCrackedSection(&limit, strip, spanIndex, location);
    if (crackedFlag == 'Y' && dc == 17 && tensionStiffening != 2) EffectiveCurvature(strip, spanIndex, location);
    // A section whose stresses at transfer stay within the cracking limit
    // is uncracked: its curvature is M / (Ec I) of the uncracked
    // transformed section, as the service checks take it for an uncracked
    // section. The strain-compatibility state above carries no concrete
    // tension unless the tension-stiffening model puts it into the
    // analysis (model 2), so for the other models it is the curvature of
    // the fully cracked section (for a lightly reinforced slab some ten
    // times the uncracked one), which is no curvature of this section.
    if (uncrackedCurvature)
        curvature = ec != 0.0f && inertia * transferParam != 0.0f ? (std::fabs(m) / ec) / (inertia * transferParam) : 0.0f;
    crackedFlag = 'Y';
    const float smax = std::max(crackedCompressionStress, s1 > 0.0f ? s1 : 0.0f);
    crackedCompressionStress = smax;

    if (dc == 2) {
        float smallest = 0.0f;
        for (int i = 1; i <= layerCount; ++i) {
            SectionLayer& w = workingLayers.At(i);
            w.stressChange = w.workingStress - w.decompressionStress;
            if (i != shallowestLayer) smallest = std::min(smallest, w.stressChange);
        }
        transferValue = std::fabs(smallest);
        results.At(strip - 1, location, 0).Value(40) = transferValue;

        if (documentKind == 229 && prestressType != 'N') {
            CStr* notes[3] = {&designNotes.At(strip - 1, spanIndex, 0), &designNotes.At(strip - 1, spanIndex, 1),
                              &designNotes.At(strip - 1, spanIndex, 2)};
            if (opposite) {
                float tensionLimit = 0.25f * std::sqrt(fc);
                const char* slot1 = "1";
                const char* slot0 = "1";
                switch (code) {
                case 1: slot1 = "ACI 318-05 cl.18.4.1(b)"; break;
                case 10: slot1 = "A23.3 clause 18.4.1(b)"; break;
                case 14: slot1 = "NZS 3101 clause 19.3.3.5.2(b)(i)"; break;
                case 3: tensionLimit = kbs * std::sqrt(fc); slot1 = "BS 8110 cl.4.3.5.2(b)"; slot0 = "BS 8110 cl.4.3.5.2"; break;
                case 6: tensionLimit = kbs * std::sqrt(fc); slot1 = "CP 65 cl.4.3.5.2(b)"; slot0 = "CP 65 cl.4.3.5.2"; break;
                case 7:
                    tensionLimit = kbs * std::sqrt(fc);
                    slot1 = "HK CP 2013 cl.12.3.5.2";
                    slot0 = "HK CP 2013 as BS 8110-1 cl.4.3.5.2";
                    break;
                case 5:
                    tensionLimit = kbs * std::sqrt(fc);
                    slot1 = "SABS 0100 cl.5.3.2.3.2(b)";
                    slot0 = "SABS 0100 cl.5.3.2.3.2";
                    break;
                case 8: tensionLimit = 3.0f; slot1 = "IS 1343 cl 22..7.1(b)"; slot0 = "IS 1343 cl 22..7.1"; break;
                default: break;
                }
                if (s2 < -tensionLimit) *notes[1] = slot1;
                if (s2 < 0.0f) *notes[0] = slot0;
            }
            float compressionLimit = -1.0f;
            const char* slot2 = "";
            switch (code) {
            case 1: compressionLimit = 0.6f * fc; slot2 = "ACI 318- 99 cl.18.4.1(a)"; break;
            case 10: compressionLimit = 0.6f * fc; slot2 = "A23.3 cl.18.4.1(a)"; break;
            case 3: compressionLimit = 0.5f * fc; slot2 = "BS 8110 cl.4.3.5.1"; break;
            case 6: compressionLimit = 0.5f * fc; slot2 = "CP 65 cl.4.3.5.1"; break;
            case 7: compressionLimit = 0.5f * fc; slot2 = "HK CP 2013 cl.12.3.5.1"; break;
            case 5: compressionLimit = 0.45f * fc; slot2 = "SABS 0100 cl.5.3.2.3.1"; break;
            case 8: compressionLimit = (0.54f - 0.17f * (fc - 30.0f) / 30.0f) * fc; slot2 = "IS 1343 cl.22.8.2"; break;
            case 2: compressionLimit = 0.6f * fc; slot2 = "Eurocode 2 cl.5.10.2"; break;
            case 0: compressionLimit = 0.5f * fc; slot2 = "AS3600 cl.8.1.4.2"; break;
            case 9:
            case 11: compressionLimit = 0.5f * fc; slot2 = "AS3600 cl.8.1.6.2"; break;
            case 13: compressionLimit = 0.5f * fc; slot2 = "AS5100 cl.8.1.6.2"; break;
            default: break;  // AS1480/81, NZS 3101 and any other: no check
            }
            if (compressionLimit >= 0.0f && smax > 0.0f && smax > compressionLimit) *notes[2] = slot2;
        }
    }
    if (dc == 17 && documentKind == 229 && ec != 0.0f && inertia * transferParam != 0.0f) {
        const float lower = (std::fabs(m) / ec) / (inertia * transferParam);
        if (std::fabs(curvature) < lower) curvature = lower;
    }
    if (isSagging == 0) curvature = -curvature;
}

void OutSectanal::CheckServiceStresses(MultiDimArray<double>*, short spanIndex, short location, short strip,
                                       short extra) {
    using namespace stresschecks;
    const int dc = designCase;
    const int code = designCode;
    SetUpConcreteProperties();
    const float m = stressCheckMoment;
    isSagging = m > 0.0f ? 1 : 0;
    PrepareWorkingSection();
    const float depth = sectionDepth;
    stressBlockDepth = depth;
    const int face = currentCase != referenceCase ? 1 : 0;
    SectionResultRecord& rec = results.At(strip - 1, location, face);
    const float ec = ecEffective;
    // The uncracked transformed section of the working section as it
    // stands (the concrete and every layer at its modular ratio) and its
    // face stresses under the frame's force and moment.
    float iu = 0.0f, s1 = 0.0f, s2 = 0.0f, t = 0.0f;
    float au = 0.0f, z2u = 0.0f;
    TransformedValues uncrackedSection;
    auto transformed = [&] {
        stressBlockDepth = depth;
        CalcTransformedProperties(0);
        if (tendonLayerCount > 0) uncrackedSection = KeptTransformedValues();
        au = transformedArea;
        z2u = transformedTensionModulus;
        iu = transformedInertia;
        // At the initial modulus the same as the effective one (a case with
        // no creep) the section is the one just worked out, value for value.
        if (std::bit_cast<std::uint32_t>(ecInitial) != std::bit_cast<std::uint32_t>(ecEffective))
            CalcTransformedProperties(1);
    };
    auto faceStresses = [&] {
        const float a = transformedArea, z1 = transformedCompressionModulus, z2 = transformedTensionModulus;
        const float ct = transformedCentroidDepth;
        stressCheckArea = a;
        stressCheckInertia = iu;
        const double pn = static_cast<double>(prestressForce) + axialLoad;
        const float pa = a != 0.0f ? static_cast<float>(pn / a) : 0.0f;
        // The stresses are those of the long-term transformed section (A, Z1
        // and Z2 above), so the moment is taken about its centroid.
        const double mt = MomentAboutTransformedCentroid(std::fabs(m), pn, ct, centroidDepth);
        s1 = pa + (z1 != 0.0f ? static_cast<float>(mt / z1) : 0.0f);
        s2 = pa - (z2 != 0.0f ? static_cast<float>(mt / z2) : 0.0f);
        compressionFaceStress = s1;
        tensionFaceStress = s2;
        serviceTopStress = isSagging == 1 ? s1 : s2;
        serviceBottomStress = isSagging == 1 ? s2 : s1;
        t = code == 2 ? rec.group2.values[isSagging == 1 ? 3 : 2] : s2;
        elasticNeutralAxis = ElasticNeutralAxis(s1, s2, depth);
        serviceNeutralAxisDepth = elasticNeutralAxis;
        if (dc == 5 || dc == 7 || dc == 8 || dc == 9 || dc == 13 || dc == 14 || dc == 16 || dc == 18)
            topStrain = ec != 0.0f ? s1 / ec : 0.0;
    };
    transformed();
    CalcCrackingMoment(au, z2u);
    // The working section is still the one made above, and so is its
    // uncracked transformed section at the effective modulus.
    if (tendonLayerCount > 0) SetUpTendonLayers(strip, spanIndex, location, true, &uncrackedSection, ReadsStressChange(dc));
    faceStresses();

    // Minimum bonded reinforcement of the service case. The stresses the
    // check reports are those of the section with the bars it adds, as the
    // permanent and transfer checks that follow take that section: the
    // bars' area enters the transformed section at its modular ratio.
    if (dc == 9) {
        float v = 0.0f;
        const float width = std::as_const(results).At(strip - 1, location, isSagging == 1 ? 1 : 0).Value(1);
        const float other = std::as_const(results).At(strip - 1, location, isSagging == 1 ? 0 : 1).Value(1);
        const float added = MinBondedReinforcement(strip, spanIndex, t, width, other, &v);
        if (v > 0.0f) {
            SectionResultRecord& rec0 = results.At(strip - 1, location, 0);
            float& minimum = rec0.Value(isSagging == 1 ? 34 : 33);
            if (v > minimum) minimum = v;
            if (added > 0.0f) {
                SectionLayer& tension = workingLayers.At(deepestLayer);
                tension.steelArea += added;
                layers.At(deepestLayer).steelArea = tension.steelArea;
                UpdateTensionBarCount();
                transformed();
                faceStresses();
            }
        }
    }
    const float elasticDepth = elasticNeutralAxis;

    // Cracking limit L and smallest stress J.
    const float fc = concreteStrength;
    float l = 0.0f;
    float j = std::min(s1, s2);
    const bool deflectionCase = dc >= 13 && dc <= 16;
    if ((dc >= 5 && dc <= 9) || dc == 18) {
        l = code == 2 ? -0.1f * std::pow(fc, 2.0f / 3.0f) : -0.1f * std::sqrt(fc);
    } else if (deflectionCase) {
        const float r = CrackingReduction(spanIndex, strip, location);
        const float k = deflectionTensileFactor;
        float n;
        if (k >= 0.0f) {
            n = r - k * (code == 2 ? std::pow(fc, 2.0f / 3.0f) : std::sqrt(fc));
        } else {
            const float lower = GetLowerTensileStrength();
            if (IsBritishFamily(code)) n = tendonLayerCount > 0 ? r - lower : std::max(r - lower, -0.56f * lower);
            else n = r - lower;
        }
        l = std::min(0.0f, n);
        if (dc == 13 || dc == 14 || dc == 16) {
            const SectionResultRecord& r0 = std::as_const(results).At(strip - 1, location, 0);
            const SectionResultRecord& r1 = std::as_const(results).At(strip - 1, location, 1);
            if (sectionMode == 1) {
                const int v = isSagging == 1 ? 16 : 15;
                j = std::min({j, r0.Value(v), r1.Value(v)});
            } else if (sectionMode == 2) {
                const int v = isSagging == 1 ? 3 : 2;
                j = std::min({j, r0.group1.values[v], r1.group1.values[v]});
            }
        }
    }
    crackedFlag = l <= j ? 'N' : 'Y';

    const float c = deflectionCase ? 0.1f : 1.0f;
    if (std::fabs(referenceMoment) > 1000000.0f && j < c * l) {
        crackedFlag = 'N';
        if ((dc >= 5 && dc <= 9) || dc == 18) neutralAxisDepth = elasticNeutralAxis;
        float limit = l;
        AnalyseCrackedSection(&limit, strip, spanIndex, location);
        if (dc == 9) {
            // A section the analysis left uncracked keeps its full depth.
            stressBlockDepth = uncrackedState == 1 ? depth : static_cast<float>(neutralAxisDepth);
            CalcTransformedProperties(0);
            rec.Value(42) = std::min(transformedInertia, iu);
        }
        // The flag was cleared for the analysis, so its end state decides.
        if (uncrackedState != 1 && deflectionCase && tensionStiffening != 2)
            EffectiveCurvature(strip, spanIndex, location);
    } else {
        crackedCompressionStress = s1;
        curvature = ec != 0.0f && transferParam * iu != 0.0f ? (std::fabs(m) / ec) / (transferParam * iu) : 0.0f;
        if (dc == 9) rec.Value(42) = iu;
        neutralAxisDepth = elasticNeutralAxis;
        SetNeutralAxisDepth(neutralAxisDepth);
        const TrialPlanGuard plan(*this, strip, spanIndex, location);
        const LayerLoopSums sums(*this);
        ProcessEachLayer(strip, spanIndex, location, 1, 1.0f);
        if (neutralAxisDepth < depth) neutralAxisDepth = depth;
        uncrackedState = 1;
    }
    crackedFlag = 'Y';

    if (dc == 14) {
        float value = rec.Value(22);
        if (curvature * ec != 0.0f) {
            stressBlockDepth = static_cast<float>(neutralAxisDepth);
            CalcTransformedProperties(0);
            value = std::min(transformedInertia, rec.Value(22));
        }
        results.At(strip - 1, location, 0).endValues[10] = value;
    }

    // The largest steel stress change.
    if (dc == 5 || dc == 7 || dc == 8 || dc == 9) {
        float smallest = 0.0f;
        for (int i = 1; i <= layerCount; ++i) {
            SectionLayer& w = workingLayers.At(i);
            w.stressChange = w.workingStress - w.decompressionStress;
            if (i != shallowestLayer) smallest = std::min(smallest, w.stressChange);
        }
        transferValue = std::fabs(smallest);
        if (dc == 5) rec.group1.values[6] = transferValue;
        else if (dc == 7) rec.group3.values[6] = transferValue;
        else if (dc == 8) rec.group2.values[6] = transferValue;
        else rec.Value(19) = transferValue;
    }

    const float smax = std::max(crackedCompressionStress, s1 > 0.0f ? s1 : 0.0f);
    crackedCompressionStress = smax;
    if (dc == 9 && tendonLayerCount > 0) {
        CStr& slot3 = designNotes.At(strip - 1, spanIndex, 3);
        const float root = std::sqrt(fc);
        const bool twoWay = (stripCount == 1 && widthBasis == 2) || stripCount == -2;
        auto put = [&](const char* text) { slot3 = text; };
        // The class follows the elastic stresses, so the elastic depth decides.
        if (elasticDepth < depth && elasticDepth != 0.0f) {
            const bool holds2 = slot3 == "2", holds3 = slot3 == "3";
            if (code == 1 || code == 14) {
                if (!twoWay) {
                    if (t < -root) put("2");
                    else if (t < -0.625f * root && !holds2) put("1");
                } else if (code == 1) {
                    // ACI 318-05 cl. 18.3.3: prestressed two-way slab systems
                    // are Class U, ft at most 0.5 sqrt(f'c) MPa (6 sqrt(f'c)
                    // psi); above it the slab is over the code's limit, in
                    // its strips as in an averaged panel.
                    if (t < -0.5f * root) put("3");
                } else if (t < -(5.0f / 12.0f) * root) {
                    put("1");
                }
                designValueJ = 1.0f;
            } else if (IsAustralianFamily(code) || code == 2) {
                const float fl = code == 2 ? GetMeanTensileStrength() : GetLowerTensileStrength();
                if (!twoWay) {
                    if (code == 2) {
                        if (t < -fl) {
                            put("1");
                            designValueJ = 1.0f;
                        }
                    } else {
                        if (t < -0.6f * root) put("2");
                        else if (t < -0.25f * root && !holds2) put("1");
                        if (t < -0.25f * root) designValueJ = 1.0f;
                    }
                } else {
                    bool written = false;
                    if (t < (isSagging == 1 ? -0.3f * fl : 0.0f)) {
                        put("4");
                        written = true;
                    }
                    if (t < -0.9f * fl) {
                        put("5");
                        written = true;
                    }
                    if (written) designValueJ = 1.0f;
                }
            } else if (IsBritishFamily(code)) {
                if (!twoWay) {
                    const float limit = code == 8 ? 3.0f : TensionCoefficientByDepth() * root;
                    if (t < -limit) {
                        put("3");
                        designValueJ = 1.0f;
                    } else if (t < 0.0f) {
                        if (!holds3) put("2");
                    } else if (!holds2 && !holds3) {
                        put("1");
                    }
                } else {
                    bool written = false;
                    if (t < (isSagging == 1 ? (code == 8 ? -3.0f : -0.15f * root) : 0.0f)) {
                        put("4");
                        written = true;
                    }
                    if (t < -0.45f * root) {
                        put("5");
                        written = true;
                    }
                    if (written) designValueJ = 1.0f;
                }
            } else if (code == 10) {
                if (!twoWay) {
                    if (t < -0.5f * root) put("1");
                } else if (t < -(5.0f / 12.0f) * root) {
                    put("5");
                } else if (t < 0.0f) {
                    put("4");
                }
                designValueJ = 1.0f;
            }
        }
        if (smax > 0.0f) {
            float limit = -1.0f;
            const char* text = "";
            switch (code) {
            case 1: limit = 0.45f * fc; text = "ACI 318- 99 cl.18.4.1(a)"; break;
            case 2: limit = 0.6f * fc; text = "Eurocode 2 cl.5.10.2.2"; break;
            case 3: limit = 0.4f * fc; text = "BS8110 cl.4.3.4.2"; break;
            case 5: limit = 0.33f * fc; text = "SABS 0100 cl.5.3.2.2.1"; break;
            case 6: limit = 0.4f * fc; text = "CP 65 cl.4.3.4.2"; break;
            case 7: limit = 0.4f * fc; text = "HK CP 2013 cl.12.3.4.2"; break;
            case 8: limit = (0.34f - 0.07f * (fc - 30.0f) / 30.0f) * fc; text = "IS 1343 cl.22.8.1"; break;
            case 10: limit = 0.6f * fc; text = "A23.3 cl.18.4.2(b)"; break;
            case 14: limit = 0.6f * fc; text = "NZS 3101 clause 19.3.3.5.1(b)"; break;
            default: break;
            }
            if (limit >= 0.0f && smax > limit) designNotes.At(strip - 1, spanIndex, 8) = text;
        }
    }
    if (dc == 5 && smax > 0.45f * fc) designNotes.At(strip - 1, spanIndex, 18) = "1";

    for (int i = 1; i <= layerCount; ++i) {
        SectionLayer& w = workingLayers.At(i);
        w.stressChange = w.workingStress - w.decompressionStress;
    }
    if (documentKind == 229) {
        if ((dc == 13 || dc == 15) && ec != 0.0f && transferParam * iu != 0.0f) {
            const float lower = (std::fabs(m) / ec) / (transferParam * iu);
            if (std::fabs(curvature) < lower) curvature = lower;
        }
        if (dc == 16) CalcShrinkageCurvature(location, strip, extra);
    }
    if (isSagging == 0) curvature = -curvature;
}
