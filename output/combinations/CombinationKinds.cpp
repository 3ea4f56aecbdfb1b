// The load combinations of the frame analysis: the envelopes of the lateral
// and live load families, the combination driver and the steps of the
// eight combination kinds.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "design/section/DesignCodeRows.h"
#include "foundation/VectorLanes.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "output/analysis/AnalysisMessages.h"
#include "output/analysis/LaneRounding.h"
#include "output/combinations/CombinationRows.h"

namespace combokind {

// Both markers lie far beyond any action expected here, so the first record compared against them
// replaces them on either side. A slot still at 1e31 or -1e31 after a run means that no record
// reached it. StartEnvelope writes them.
constexpr float kNoLeast = 1.0e31f;
constexpr float kNoGreatest = -1.0e31f;

bool IsLateral(short t) {
    return t == InLoadsDataSet::kWindLoad || t == InLoadsDataSet::kAlternateWind ||
           t == InLoadsDataSet::kEarthquakeLoad || t == InLoadsDataSet::kAlternateEarthquake;
}

// Narrower than IsLateral: the seismic passes ask for an earthquake case, and a combination with
// wind alone does not count there.
bool IsQuake(short t) { return t == InLoadsDataSet::kEarthquakeLoad || t == InLoadsDataSet::kAlternateEarthquake; }

// Whether ultimate combination `combination` holds a wind or earthquake
// case (an earthquake case in the seismic passes): one with a factor.
bool HoldsLateral(OutFrame& frame, int combination, int seismicPass) {
    // The answer comes from the factors and load types alone, not from what the sum took. An
    // envelope or alternate case that SumUltimateCombination leaves out of its terms still makes
    // the combination lateral here. Without load data the loop does not start and the result is
    // false.
    InLoadsDataSet* loads = frame.Loads();
    const comborows::CaseFactors factors(frame, InLoadsDataSet::kUltimate, combination);
    for (int l = 1; loads && l <= loads->numOfLoadCases; ++l) {
        const short t = loads->loadCaseInfo.Get(l).loadType;
        // Any non-zero pass selects the earthquake test, so passes 1 and 2 give the same answer
        // for a combination; pass 0 also accepts wind.
        if (factors.Of(l) != 0.0f && (seismicPass ? IsQuake(t) : IsLateral(t))) return true;
    }
    return false;
}

// Sizes an envelope to the extents and empties it: every combination run
// starts its envelopes afresh. A row the run does not reach (a support of
// the frame before a span was deleted, the point table's rows past the
// supports) would otherwise keep the run before's values.
template <class T>
void SizeTo(MultiDimArray<T>& a, int e0, int e1, int e2 = -1, int e3 = -1) {
    // The trailing extents default to -1, so tables of two or three dimensions go through the same
    // call as those of four.
    a.Resize(e0, e1, e2, e3);
    a.FillDefault();
}

}  // namespace combokind

// ------------------------------------------------------------ lateral and live envelopes

void OutFrame::MergeEnvelopeRecord(MultiDimArray<PointActions>& points, MultiDimArray<SupportActions>& supports,
                                   const PointActions* r, const SupportActions* sr, int strip, int p, int j,
                                   bool total, bool momentsOnly) {
    // Either record may be null: the callers hand over a point record or a support record, and the
    // arguments of the other kind (strip and p, or j) are then not used. Slots 0 and 1 hold the
    // least and greatest moment, slots 2 and 3 the least and greatest shear or reaction.
    if (r) {
        // A slot takes the whole record, not just the value that won. The shear kept beside the
        // least moment is therefore the one that acts together with it, which a separate minimum
        // of each quantity would lose.
        auto take = [&](int slot) {
            PointActions& e = points.At(strip - 1, p, slot);
            e.moment = r->moment;
            e.shear = r->shear;
            UpdateExtremes(e.moment, e.shear);
        };
        // The comparisons are strict, so on a tie the earlier record and its companion shear stay.
        // Starting from 1e31 and -1e31, a first moment of 12 enters both slots; a following -5
        // replaces slot 0 alone, leaving -5 and 12.
        if (points.Get(strip - 1, p, 0).moment > r->moment) take(0);
        if (r->moment > points.Get(strip - 1, p, 1).moment) take(1);
        if (!momentsOnly) {
            if (points.Get(strip - 1, p, 2).shear > r->shear) take(2);
            if (r->shear > points.Get(strip - 1, p, 3).shear) take(3);
        }
    }
    if (sr) {
        // Supports are ranked by the sum of the moments above and below, while the two parts are
        // stored apart. With 30 above and -10 below the record competes as 20.
        const float m = sr->momentAbove + sr->momentBelow;
        // `total` says whether value3 still has to be added to the reaction. The load case records
        // are merged with it, the moving-load envelope records without it, and the slot then
        // stores the value that was compared.
        const float t = total ? sr->reaction + sr->value3 : sr->reaction;
        auto take = [&](int slot) {
            SupportActions& e = supports.At(j, slot);
            e.momentAbove = sr->momentAbove;
            e.momentBelow = sr->momentBelow;
            e.reaction = t;
            e.rotation = sr->rotation;
            e.shortening = sr->shortening;
        };
        // The slot's rank is worked out again from its two stored moments. At the start both parts
        // carry the marker, so the sum is 2e31 or -2e31, which a float still holds and which still
        // loses to any real record.
        auto cm = [&](int slot) {
            const SupportActions& e = supports.At(j, slot);
            return e.momentAbove + e.momentBelow;
        };
        if (cm(0) > m) take(0);
        if (m > cm(1)) take(1);
        // Envelopes started with momentsOnly have no start values in slots 2 and 3, so these must
        // not be compared. The flag has to match the one given to StartEnvelope.
        if (!momentsOnly) {
            if (supports.Get(j, 2).reaction > t) take(2);
            if (t > supports.Get(j, 3).reaction) take(3);
        }
    }
}

// Folds the cases of one load family into a four-slot envelope with the companion actions. typeA
// is the plain load type, typeB its alternate type. The four slots of a moving-load case are
// merged as four ordinary records, so that an envelope can be enveloped again without losing its
// companions.
void OutFrame::BuildFamilyEnvelope(int typeA, int typeB, MultiDimArray<PointActions>& points,
                                   MultiDimArray<SupportActions>& supports, bool withMoving) {
    InLoadsDataSet* loads = Loads();
    InSpansDataSet* spans = Spans();
    if (!loads || !spans) return;
    const int cases = loads->numOfLoadCases;
    // The gate: the family is enveloped only when it has an alternate
    // case or an envelope (or, for live load, moving-load) case.
    bool gate = false;
    for (int n = 1; n <= cases && !gate; ++n) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(n);
        // One alternate case is enough to open the gate, whatever its definition. A plain case
        // opens it with definition 2, or with definition 3 where moving loads are wanted. Two
        // plain cases of definition 0 leave it shut, and both tables then stay as they were on
        // entry.
        gate = info.loadType == typeB ||
               (info.loadType == typeA && (info.loadDefinition == 2 || (withMoving && info.loadDefinition == 3)));
    }
    if (!gate) return;
    const int strips = StripCount();
    int first, last;
    SpanRows(first, last);
    // The fill comes before StartEnvelope because that writes just the ranked value of each slot.
    // Without the fill the companion, such as the shear in a moment slot, would keep its old value
    // until a record takes the slot.
    points.FillDefault();
    supports.FillDefault();
    StartEnvelope(points, supports, 0, false, true);
    for (int n = 1; n <= cases; ++n) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(n);
        // Once the gate is open every case of the two types takes part, the plain ones that did
        // not open it included.
        if (info.loadType != typeA && info.loadType != typeB) continue;
        if (withMoving && info.loadDefinition == 3) {
            // Moving cases have their own numbering from 1, while the first index of their
            // envelope tables starts at 0, hence m - 1 below.
            const int m = loads->movingCaseNumber.Get(n);
            for (int q = 0; q < 4; ++q) {
                for (int s = 1; s <= strips; ++s)
                    for (int row = first; row <= last; ++row)
                        for (int p = RowFirstPoint(row), pEnd = RowLastPoint(row); p <= pEnd; ++p) {
                            const PointActions r = movingLoadPointEnvelope.Get(m - 1, s - 1, p, q);
                            MergeEnvelopeRecord(points, supports, &r, nullptr, s, p, 0, false, false);
                        }
                // Supports have no strip index, so they are merged outside the strip loop; the
                // strip and point arguments are mere fillers here.
                for (int j = 1; j <= spans->numOfSupports; ++j) {
                    const SupportActions r = movingLoadSupportEnvelope.Get(m - 1, j, q);
                    MergeEnvelopeRecord(points, supports, nullptr, &r, 1, 0, j, false, false);
                }
            }
            // A moving case is finished at this point. Going on would also merge its entry in the
            // ordinary load case tables.
            continue;
        }
        // A case of definition 2 carries two sets of results, 0 and 1, and both compete for every
        // slot. Other cases have set 0 alone.
        const int sets = info.loadDefinition == 2 ? 1 : 0;
        for (int set = 0; set <= sets; ++set) {
            for (int s = 1; s <= strips; ++s)
                for (int row = first; row <= last; ++row)
                    for (int p = RowFirstPoint(row), pEnd = RowLastPoint(row); p <= pEnd; ++p) {
                        const PointActions r = loadCasePointActions.Get(n, set, s - 1, p);
                        MergeEnvelopeRecord(points, supports, &r, nullptr, s, p, 0, true, false);
                    }
            for (int j = 1; j <= spans->numOfSupports; ++j) {
                const SupportActions r = loadCaseSupportActions.Get(n, set, j);
                MergeEnvelopeRecord(points, supports, nullptr, &r, 1, 0, j, true, false);
            }
        }
    }
}

void OutFrame::CalcQuakeEnvelope() {
    BuildFamilyEnvelope(InLoadsDataSet::kEarthquakeLoad, InLoadsDataSet::kAlternateEarthquake, quakePointEnvelope,
                        quakeSupportEnvelope, false);
}

void OutFrame::CalcWindEnvelope() {
    BuildFamilyEnvelope(InLoadsDataSet::kWindLoad, InLoadsDataSet::kAlternateWind, windPointEnvelope,
                        windSupportEnvelope, false);
}

// Unlike the wind and earthquake envelopes, this one passes true for moving loads: a live case of
// definition 3 opens the gate and enters through the moving-load tables.
void OutFrame::CalcLiveEnvelope() {
    BuildFamilyEnvelope(InLoadsDataSet::kLiveLoad, InLoadsDataSet::kAlternateLive, livePointEnvelope,
                        liveSupportEnvelope, true);
}

// Envelopes the moments of the live load cases held in liveCasePointActions and
// liveCaseSupportActions, numbered from 1 to the count in caseGroupTable. The gate differs from
// that of the live envelope: a moving-load case does not open it. When it stays shut, both tables
// keep their contents.
void OutFrame::CalcLiveCaseEnvelope() {
    InLoadsDataSet* loads = Loads();
    InSpansDataSet* spans = Spans();
    if (!loads || !spans) return;
    bool gate = false;
    for (int n = 1; n <= loads->numOfLoadCases && !gate; ++n) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(n);
        gate = info.loadType == InLoadsDataSet::kAlternateLive ||
               (info.loadType == InLoadsDataSet::kLiveLoad && info.loadDefinition == 2);
    }
    if (!gate) return;
    liveCasePointEnvelope.FillDefault();
    liveCaseSupportEnvelope.FillDefault();
    // Moments alone are started, and the merges below pass momentsOnly as well. If one side
    // changed by itself, slots 2 and 3 would be compared against the zeros of the fill instead of
    // the markers.
    StartEnvelope(liveCasePointEnvelope, liveCaseSupportEnvelope, 0, true, true);
    const int strips = StripCount();
    int first, last;
    SpanRows(first, last);
    for (int e = 1; e <= caseGroupTable.Get(4, 1); ++e) {
        for (int s = 1; s <= strips; ++s)
            for (int row = first; row <= last; ++row)
                for (int p = RowFirstPoint(row), pEnd = RowLastPoint(row); p <= pEnd; ++p) {
                    const PointActions r = liveCasePointActions.Get(e, 0, s - 1, p);
                    MergeEnvelopeRecord(liveCasePointEnvelope, liveCaseSupportEnvelope, &r, nullptr, s, p, 0, true,
                                        true);
                }
        for (int j = 1; j <= spans->numOfSupports; ++j) {
            const SupportActions r = liveCaseSupportActions.Get(e, 0, j);
            MergeEnvelopeRecord(liveCasePointEnvelope, liveCaseSupportEnvelope, nullptr, &r, 1, 0, j, true, true);
        }
    }
}

// ------------------------------------------------------------ start values

void OutFrame::StartEnvelope(MultiDimArray<PointActions>& points, MultiDimArray<SupportActions>& supports,
                             int slotBase, bool momentsOnly, bool markers) {
    // Without markers the envelope starts at zero. The callers use this where no combination will
    // be folded, so that readers find zeros there and not 1e31.
    const float least = markers ? combokind::kNoLeast : 0.0f, greatest = markers ? combokind::kNoGreatest : 0.0f;
    const comborows::PointRows rows(*this);
    const int strips = StripCount();
    for (int s = 1; s <= strips; ++s)
        for (int row = rows.first; row <= rows.last; ++row) {
            const int lo = rows.First(row), hi = rows.Last(row);
            // The loop body is written once and compiled for two kinds of access: directly into
            // the table where the whole run is known to lie inside it, and through the table's own
            // element access otherwise.
            auto start = [&](auto E) {
                for (int p = lo; p <= hi; ++p) {
                    // Each slot receives a start value in the quantity it is ranked by and nothing
                    // else. Callers that need clean companion values must have emptied the table
                    // before.
                    E.At(p, slotBase).moment = least;
                    E.At(p, slotBase + 1).moment = greatest;
                    if (momentsOnly) continue;
                    E.At(p, slotBase + 2).shear = least;
                    E.At(p, slotBase + 3).shear = greatest;
                }
            };
            // The last argument is one past the highest slot written. For slot base 9 with shears
            // that is 13, exactly the slot count the driver gives the ultimate envelopes; with
            // moments only, two slots from the base suffice.
            if (slotBase >= 0 && comborows::InsideSlots(points, s - 1, lo, hi, slotBase + (momentsOnly ? 2 : 4)))
                start(comborows::Slots<PointActions>(points, s - 1));
            else
                start(comborows::AnySlots<MultiDimArray<PointActions>>(points, s - 1));
        }
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
        // Both parts get the marker because MergeEnvelopeRecord compares their sum; a marker in
        // one part alone would still work only as long as nothing is written to the other.
        supports.At(j, slotBase).momentAbove = supports.At(j, slotBase).momentBelow = least;
        supports.At(j, slotBase + 1).momentAbove = supports.At(j, slotBase + 1).momentBelow = greatest;
        if (momentsOnly) continue;
        supports.At(j, slotBase + 2).reaction = least;
        supports.At(j, slotBase + 3).reaction = greatest;
    }
}

// ------------------------------------------------------------ ultimate

bool OutFrame::SumUltimateCombination(int strip, int combination, int seismicPass) {
    // Builds the part of an ultimate combination common to its later steps in pointActions and
    // supportActions: the factored cases without live load, alternates or envelopes. The callers
    // add those afterwards, each from the same saved sum. The result tells whether the combination
    // holds a lateral case, not whether anything was added.
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    InSpansDataSet* spans = Spans();
    InDesignDataSet* design = Design();
    // The sum starts from nothing. The saved actions are left as they are:
    // every step reads them only where its own SaveCaseActions wrote them.
    pointActions.FillDefault();
    supportActions.FillDefault();
    if (!loads || !spans) return false;
    // With patterns in use the case liveLoadCase is left out of the sum by its number as well,
    // since RunSpanPatterns brings it in span by span. Left in the sum, it would be counted twice.
    const bool patterned = spans->GetMemberCount() > 1 && general && general->patternLiveLoad == 'Y' && design &&
                           design->patternForUltimate == 'Y';
    combinationTerms.clear();
    const comborows::CaseFactors factors(*this, InLoadsDataSet::kUltimate, combination);
    for (int l = 1; l <= loads->numOfLoadCases; ++l) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(l);
        const short t = info.loadType, d = info.loadDefinition;
        const float f = factors.Of(l);
        // An envelope, a moving load or an alternate has no single set of actions that could be
        // added once; such cases are enveloped in the special-case steps. The wind and earthquake
        // flags are members, not arguments, so they must already stand for this combination when
        // the sum is taken. The loops here call ClassifyCombinationEnvelopeCases first.
        if (d == 2 || d == 3 || t == InLoadsDataSet::kLiveLoad || t == InLoadsDataSet::kAlternateLive ||
            (t == InLoadsDataSet::kWindLoad && windEnvelopeInCombination == 1) || t == InLoadsDataSet::kAlternateWind ||
            (t == InLoadsDataSet::kEarthquakeLoad && quakeEnvelopeInCombination == 1) ||
            t == InLoadsDataSet::kAlternateEarthquake || (patterned && l == liveLoadCase))
            continue;
        // Pass 1 sums the combination without its earthquake cases, yet the method still returns
        // true for it, because HoldsLateral looks at the factors and not at the terms.
        if (seismicPass == 1 && t == InLoadsDataSet::kEarthquakeLoad) continue;
        float factor = f;
        // Capacity shear raises the factor of an earthquake case that the
        // combination holds; a case it leaves out stays out.
        if (seismicPass == 2 && f != 0.0f && t == InLoadsDataSet::kEarthquakeLoad && design &&
            design->earthquakeParams.shearCapacityBasis != 0)
            factor = comborows::CapacityShearFactor(f, design->earthquakeParams.earthquakeLoadMultiplier);
        if (factor != 0.0f) combinationTerms.push_back({l, factor});
    }
    // The terms are handed over together in case order. combinationTerms is a member reused from
    // sum to sum, which is why it is cleared before the loop.
    AddLoadCaseTerms(strip, combination, combinationTerms);
    return combokind::HoldsLateral(*this, combination, seismicPass);
}

void OutFrame::KeepUltimateSum(int strip, int combination) {
    // The kept sums go through three states: 0 off, 1 being filled, 2 complete. Saving works in
    // state 1 alone, and a number out of range or a table whose size has changed makes the call do
    // nothing, so the store never receives a partial copy.
    KeptSums& k = keptUltimateSums;
    if (k.state != 1 || combination < 1 || combination > k.combinations || strip < 1 || strip > k.strips ||
        pointActions.count != k.pointCount || supportActions.count != k.supportCount)
        return;
    // Sums lie combination by combination, the strips of one side by side. With 3 strips,
    // combination 2 on strip 1 goes to slot 1 * 3 + 0 = 3, and its points begin at 3 * pointCount.
    const size_t slot = static_cast<size_t>(combination - 1) * k.strips + (strip - 1);
    if (k.pointCount > 0) std::copy(pointActions.data, pointActions.data + k.pointCount, k.points.data() + slot * k.pointCount);
    if (k.supportCount > 0)
        std::copy(supportActions.data, supportActions.data + k.supportCount, k.supports.data() + slot * k.supportCount);
}

bool OutFrame::TakeKeptUltimateSum(int strip, int combination) {
    const KeptSums& k = keptUltimateSums;
    // Reading is allowed once the ultimate run has completed the store. On false the working
    // actions are untouched and the caller must take the sum itself.
    if (k.state != 2 || combination < 1 || combination > k.combinations || strip < 1 || strip > k.strips ||
        pointActions.count != k.pointCount || supportActions.count != k.supportCount)
        return false;
    const size_t slot = static_cast<size_t>(combination - 1) * k.strips + (strip - 1);
    const PointActions* points = k.points.data() + slot * k.pointCount;
    const SupportActions* supports = k.supports.data() + slot * k.supportCount;
    // Both working tables are overwritten whole, so no clearing is needed before. The saved
    // actions are not part of the kept sum.
    std::copy(points, points + k.pointCount, pointActions.data);
    std::copy(supports, supports + k.supportCount, supportActions.data);
    return true;
}

namespace combokind {

// Every live-load case of applied loads with its own factor in the row:
// the live load of a combination with all spans loaded.
template <class Frame>
void AddLiveLoadCases(Frame& frame, int kind, int strip, int combination) {
    InLoadsDataSet* loads = frame.Loads();
    // Without a live load case the call adds nothing, and the caller goes on to fold the sum as it
    // stands.
    if (!loads || frame.liveLoadCase <= 0) return;
    const comborows::CaseFactors factors(frame, kind, combination);
    for (int k = 1; k <= loads->numOfLoadCases; ++k) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(k);
        // Definition 0 alone is taken here. Live cases of other definitions and alternate live
        // cases have no place in a fully loaded frame and are handled in the special-case steps.
        if (info.loadType != InLoadsDataSet::kLiveLoad || info.loadDefinition != 0) continue;
        const float f = factors.Of(k);
        if (f != 0.0f) frame.AddLoadCaseActions(strip, combination, k, f);
    }
}

// The loaded-span live-load patterns of a combination: the adjacent pairs
// (unless the design code leaves them out) and every single span, each
// added to the saved combination, folded with the spans it loads and taken
// out again. `reduction` (the ultimate combinations of the codes that
// pattern the dead load) takes the dead load of the unloaded spans down
// to its nominal value: 1 - f with f the dead load's factor in the
// combination, on pattern type 3 beside a pair and type 2 beside a single
// span.
// Where `folded` names the envelope the fold takes each pattern into (and
// nothing else), each pattern is summed and folded in one pass
// (comborows::FoldSpanPatterns: the same sums and folds).
template <class Frame, class Fold>
void RunSpanPatterns(Frame& frame, int strip, float factor, float reduction, Fold fold,
                     const comborows::PatternFold* folded = nullptr) {
    InGeneralDataSet* general = frame.General();
    InDesignDataSet* design = frame.Design();
    const int code = general ? general->designCodeIdx : 0;
    const bool pairs = !coderows::LeavesOutAdjacentPairs(code, design && design->adjacentSpanPatterns == 'N');
    // The one-pass route may decline by returning false, and then the steps below do the same
    // work. A null `folded` goes straight to them, as needed where the fold does more than take
    // the pattern into one envelope.
    if (folded && comborows::FoldSpanPatterns(frame, strip, factor, reduction, pairs, *folded)) return;
    // The tables may have been built with fewer pattern types than 4, depending on the design
    // code. The checks on `types` below keep the dead-load patterns 2 and 3 from being read where
    // they do not exist.
    const int types = frame.patternPointActions.GetExtent(1);
    int first, last;
    frame.SpanRows(first, last);
    // Saved once, restored after every pattern. Without the restore each pattern would pile up on
    // the ones before it.
    frame.SaveCaseActions(strip);
    if (pairs)
        for (int i = first; i <= last - 1; ++i) {
            // With a dead factor of 1.4 the reduction is 1 - 1.4 = -0.4. Added on the unloaded
            // spans, it leaves 1.4 - 0.4 = 1.0 there, while the loaded pair keeps 1.4.
            if (reduction != 0.0f && types > 3) frame.AddSpanPattern(strip, i, 3, reduction);
            frame.AddSpanPattern(strip, i, 0, factor);
            fold(i, i + 1);
            frame.RestoreCaseActions(strip);
        }
    for (int i = first; i <= last; ++i) {
        if (reduction != 0.0f && types > 2) frame.AddSpanPattern(strip, i, 2, reduction);
        frame.AddSpanPattern(strip, i, 1, factor);
        fold(i, i);
        frame.RestoreCaseActions(strip);
    }
}

}  // namespace combokind

// Writes the first ultimate combination with all its live load into slot 4, beside the envelope in
// slots 0 to 3. It expects the bare sum in the working actions, works on it in the order live
// load, prestress, redistribution, and puts the bare sum back at the end for the caller's own
// steps.
void OutFrame::StoreFirstUltimateCombination(int strip, int combination) {
    InGeneralDataSet* general = General();
    SaveCaseActions(strip);
    combokind::AddLiveLoadCases(*this, InLoadsDataSet::kUltimate, strip, combination);
    if (general && general->prestressed != 'N') AddPrestressActionsUltimate(strip, combination);
    InLoadsDataSet* loads = Loads();
    // Redistribution comes after live load and prestress, as it acts on the moments of the
    // complete combination. It needs both the permission in the loads data and a non-zero amount.
    if (loads && loads->redistributionAllowed && general && general->momentRedistribution != 0.0f)
        ApplyMomentRedistribution(strip);
    int first, last;
    SpanRows(first, last);
    for (int s = first; s <= last; ++s)
        for (int p = RowFirstPoint(s), pEnd = RowLastPoint(s); p <= pEnd; ++p) {
            const PointActions w = pointActions.Get(p);
            // Slot 4 is assigned, not compared: it stands for one combination, so its moment and
            // shear belong together at every point.
            PointActions& e = ultimatePointEnvelope.At(strip - 1, p, 4);
            e.moment = w.moment;
            e.shear = w.shear;
            UpdateExtremes(w.moment, w.shear);
        }
    InSpansDataSet* spans = Spans();
    // The supports are common to all strips, so one strip writes them.
    if (strip == 1)
        for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
            const SupportActions w = supportActions.Get(j);
            SupportActions& e = ultimateSupportEnvelope.At(j, 4);
            e.momentAbove = w.momentAbove;
            e.momentBelow = w.momentBelow;
            e.reaction = w.reaction;
            e.rotation = w.rotation;
            e.shortening = w.shortening;
        }
    RestoreCaseActions(strip);
}

// Runs every ultimate combination on every strip. The bare sum is taken once, then full live load,
// special cases, span patterns and live segments are each added to it, folded and removed. The
// driver may call this twice, before and after redistribution; the second call starts envelopes
// and kept sums afresh.
void OutFrame::CalcUltimateCombinations() {
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    InSpansDataSet* spans = Spans();
    InDesignDataSet* design = Design();
    if (!loads || !spans) return;
    pointActions.FillDefault();
    supportActions.FillDefault();
    savedPointActions.FillDefault();
    savedSupportActions.FillDefault();
    StartEnvelope(ultimatePointEnvelope, ultimateSupportEnvelope, 0, false, true);
    const bool prestressed = general && general->prestressed != 'N';
    const bool patterned = spans->GetMemberCount() > 1 && general && general->patternLiveLoad == 'Y' && design &&
                           design->patternForUltimate == 'Y' && liveLoadCase > 0;
    const int count = loads->combinationCount.Get(InLoadsDataSet::kUltimate);
    const int strips = StripCount();
    KeptSums& kept = keptUltimateSums;
    // A non-zero state means a driver run is in progress. A second pass finds state 2 and goes
    // back to 1, so the sums kept at the end are those of the last pass.
    if (kept.state != 0) {
        kept.state = 1;
        kept.combinations = std::max(count, 0);
        kept.strips = std::max(strips, 0);
        kept.pointCount = pointActions.count;
        kept.supportCount = supportActions.count;
        // The product is formed in size_t, so that combinations, strips and points multiply in the
        // wider type.
        const size_t sums = static_cast<size_t>(kept.combinations) * kept.strips;
        kept.points.resize(sums * kept.pointCount);
        kept.supports.resize(sums * kept.supportCount);
    }
    for (int j = 1; j <= count; ++j)
        for (int s = 1; s <= strips; ++s) {
            const int envelopeCase = ClassifyCombinationEnvelopeCases(j, 1, 0);
            const bool lateral = SumUltimateCombination(s, j, 0);
            // Kept before anything is added to the sum: CalcUltimatePatternCombinations needs it
            // without live load, prestress or redistribution.
            KeepUltimateSum(s, j);
            if (j == 1) StoreFirstUltimateCombination(s, 1);
            int first, last;
            SpanRows(first, last);
            // Zero means that the classification found nothing to envelope inside the combination:
            // the live load goes in whole and there is a single result to fold. Otherwise
            // AddSpecialCasesUltimate takes over.
            if (envelopeCase == 0) {
                SaveCaseActions(s);
                combokind::AddLiveLoadCases(*this, InLoadsDataSet::kUltimate, s, j);
                if (prestressed) AddPrestressActionsUltimate(s, j);
                FoldUltimateResult(s, first, last, 0, 0);
                RestoreCaseActions(s);
            } else {
                AddSpecialCasesUltimate(s, j, 0, first, last, 0);
            }
            const float f = CaseFactor(InLoadsDataSet::kUltimate, j, liveLoadCase);
            // The dead load of the unloaded spans goes back to its nominal
            // value only from a factor above 1 (BS 8110-1 3.2.1.2.2: 1.0 Gk on
            // the other spans); a combination whose dead factor is 1 or less
            // (none at all included) keeps the factor on every span.
            const float r = patternReductionCase != -1
                                ? std::min(0.0f, 1.0f - CaseFactor(InLoadsDataSet::kUltimate, j, patternReductionCase))
                                : 0.0f;
            // Span patterns are run for combinations of gravity loads. As soon as a wind or
            // earthquake case has a factor, the live load stays on all spans.
            if (patterned && f != 0.0f && !lateral) {
                // A fold that redistributes the moments is taken step by step.
                comborows::PatternFold folded;
                folded.points = &ultimatePointEnvelope;
                folded.supports = &ultimateSupportEnvelope;
                folded.byShear = true;
                folded.contraflexure = true;
                folded.prestressed = prestressed;
                // Prestress has two factors, taken from columns 1 and 2. The one-pass fold cannot
                // call AddPrestressActionsUltimate between patterns, so it is given both in
                // advance.
                if (prestressed) {
                    folded.adverse = PrestressFactor(InLoadsDataSet::kUltimate, j, 1);
                    folded.beneficial = PrestressFactor(InLoadsDataSet::kUltimate, j, 2);
                }
                const bool redistributes = loads->redistributionAllowed && general && general->momentRedistribution != 0.0f;
                combokind::RunSpanPatterns(
                    *this, s, f, r,
                    [&](int firstSpan, int lastSpan) {
                        if (prestressed) AddPrestressActionsUltimate(s, j);
                        FoldUltimateResult(s, firstSpan, lastSpan, 0, 0);
                    },
                    redistributes ? nullptr : &folded);
            }
            if (liveSegmentCaseCount > 0) EnvelopeLiveSegmentCombination(s, j, envelopeCase, 0);
        }
    // The store counts as complete only after the last combination and strip. This comes before
    // the seismic envelopes, whose sums differ by pass and are not kept.
    if (kept.state == 1) kept.state = 2;
    CalcSeismicUltimateEnvelopes();
}

// Fills slots 5 to 8 and 9 to 12 of the ultimate envelopes from the combinations with an
// earthquake case. Pass 1 sums them without the earthquake, pass 2 with it, raised where capacity
// shear applies. Neither pass runs span patterns. Slots 0 to 4 are not touched, so this has to
// follow the main loop.
void OutFrame::CalcSeismicUltimateEnvelopes() {
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    InDesignDataSet* design = Design();
    if (!loads) return;
    pointActions.FillDefault();
    supportActions.FillDefault();
    savedPointActions.FillDefault();
    savedSupportActions.FillDefault();
    // Pass 1 needs the basis to be exactly 1, whereas SumUltimateCombination raises the earthquake
    // factor in pass 2 for any basis other than 0. With a basis of 2 just the second pass runs,
    // with raised factors.
    const bool capacity = design && design->earthquakeParams.shearCapacityBasis == 1;
    const bool prestressed = general && general->prestressed != 'N';
    // Without the capacity pass nothing is folded into slots 5 to 8, so they start at zero instead
    // of the markers.
    StartEnvelope(ultimatePointEnvelope, ultimateSupportEnvelope, 5, false, capacity);
    StartEnvelope(ultimatePointEnvelope, ultimateSupportEnvelope, 9, false, true);
    const int count = loads->combinationCount.Get(InLoadsDataSet::kUltimate);
    const int strips = StripCount();
    for (int pass = capacity ? 1 : 2; pass <= 2; ++pass) {
        const int base = pass == 1 ? 5 : 9;
        for (int j = 1; j <= count; ++j)
            for (int s = 1; s <= strips; ++s) {
                const int envelopeCase = ClassifyCombinationEnvelopeCases(j, 1, pass == 1 ? 1 : 0);
                // A combination without an earthquake case adds nothing to
                // these envelopes: its sum is not taken.
                if (!combokind::HoldsLateral(*this, j, pass)) continue;
                const bool quakePresent = SumUltimateCombination(s, j, pass);
                if (!quakePresent) continue;
                if (envelopeCase == 0) {
                    SaveCaseActions(s);
                    combokind::AddLiveLoadCases(*this, InLoadsDataSet::kUltimate, s, j);
                    if (prestressed) AddPrestressActionsUltimate(s, j);
                    // No loaded spans are named here, hence -1 for first and last; the main loop
                    // passes the span range. `base` steers the fold to the four slots of this
                    // pass.
                    FoldUltimateResult(s, -1, -1, base, 0);
                    RestoreCaseActions(s);
                } else {
                    AddSpecialCasesUltimate(s, j, 0, -1, -1, base);
                }
                if (liveSegmentCaseCount > 0) EnvelopeLiveSegmentCombination(s, j, envelopeCase, base);
            }
    }
}

// ------------------------------------------------------------ service kinds

bool OutFrame::SumServiceCombination(int kind, int strip, int combination, bool patternFrame) {
    // Serves the short-term, permanent and characteristic kinds. It leaves out the same cases as
    // the ultimate sum, but applies factors as entered, without seismic passes, and receives the
    // pattern decision from the caller because the service kinds have their own switch for it.
    InLoadsDataSet* loads = Loads();
    // As SumUltimateCombination: the saved actions are left as they are.
    pointActions.FillDefault();
    supportActions.FillDefault();
    if (!loads) return false;
    bool lateral = false;
    combinationTerms.clear();
    const comborows::CaseFactors factors(*this, kind, combination);
    for (int k = 1; k <= loads->numOfLoadCases; ++k) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(k);
        const short t = info.loadType, d = info.loadDefinition;
        const float f = factors.Of(k);
        // This has to stand before the exclusions below: an alternate or enveloped wind case is
        // not summed, but must still keep the span patterns away from the combination.
        if (f != 0.0f && combokind::IsLateral(t)) lateral = true;
        if (d == 2 || d == 3 || t == InLoadsDataSet::kLiveLoad || t == InLoadsDataSet::kAlternateLive ||
            (t == InLoadsDataSet::kWindLoad && windEnvelopeInCombination == 1) || t == InLoadsDataSet::kAlternateWind ||
            (t == InLoadsDataSet::kEarthquakeLoad && quakeEnvelopeInCombination == 1) ||
            t == InLoadsDataSet::kAlternateEarthquake || (patternFrame && k == liveLoadCase))
            continue;
        if (f != 0.0f) combinationTerms.push_back({k, f});
    }
    AddLoadCaseTerms(strip, combination, combinationTerms);
    return lateral;
}

// Envelopes the short-term combinations in slots 0 to 3 of the service tables. The steps follow
// the ultimate kind, with two differences: there is no redistribution, and prestress is brought in
// after all combinations instead of inside each.
void OutFrame::CalcShortTermCombinations() {
    const int kind = InLoadsDataSet::kShortTerm;
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    InSpansDataSet* spans = Spans();
    InDesignDataSet* design = Design();
    if (!loads || !spans) return;
    pointActions.FillDefault();
    supportActions.FillDefault();
    savedPointActions.FillDefault();
    savedSupportActions.FillDefault();
    const int count = loads->combinationCount.Get(kind);
    // With no combination the tables are set to zero and the prestress step at the end is not
    // reached.
    if (count < 1) {
        StartEnvelope(servicePointEnvelope, serviceSupportEnvelope, 0, false, false);
        return;
    }
    StartEnvelope(servicePointEnvelope, serviceSupportEnvelope, 0, false, true);
    const bool patternFrame = spans->GetMemberCount() > 1 && general && general->patternLiveLoad == 'Y' && design &&
                              design->patternForCrackControl == 'Y';
    const int strips = StripCount();
    for (int j = 1; j <= count; ++j)
        for (int s = 1; s <= strips; ++s) {
            const int reversal = ClassifyCombinationEnvelopeCases(j, kind, 0);
            const bool lateral = SumServiceCombination(kind, s, j, patternFrame);
            if (reversal == 0) {
                SaveCaseActions(s);
                combokind::AddLiveLoadCases(*this, kind, s, j);
                UpdateServiceEnvelope(s);
                RestoreCaseActions(s);
            } else {
                AddSpecialCasesShortTerm(s, j, 0);
            }
            const float g = CaseFactor(kind, j, liveLoadCase);
            if (patternFrame && liveLoadCase > 0 && g != 0.0f && !lateral) {
                // When the live load is itself an envelope, each pattern has to go through the
                // special cases, so the one-pass fold is not offered. The flag is read once, so
                // that the fold and the choice of route agree for all patterns of the combination.
                const int live = liveEnvelopeInCombination;
                comborows::PatternFold folded;
                folded.points = &servicePointEnvelope;
                folded.supports = &serviceSupportEnvelope;
                // The service tables have 8 slots: the four envelope slots and, 4 further on, a
                // second group of four that goes with them.
                folded.companionOffset = 4;
                folded.byShear = true;
                combokind::RunSpanPatterns(
                    *this, s, g, 0.0f,
                    [&](int, int) {
                        if (live == 1) AddSpecialCasesShortTerm(s, j, 1);
                        else UpdateServiceEnvelope(s);
                    },
                    live == 1 ? nullptr : &folded);
            }
        }
    // Prestress is applied once for each strip, after every combination has been folded. Moving it
    // inside the loop would apply it once per combination.
    if (general && general->prestressed != 'N')
        for (int s = 1; s <= strips; ++s) AddPrestressActionsShortTerm(s, 1);
}

namespace combokind {

// The permanent and characteristic kinds: the same steps with their own
// table, envelope, special cases and prestress.
template <class Frame, class Fold, class Special, class Prestress>
void RunFourSlotServiceKind(Frame& frame, int kind, MultiDimArray<PointActions>& points,
                            MultiDimArray<SupportActions>& supports, Fold fold, Special special, Prestress prestress) {
    // `fold`, `special` and `prestress` are the kind's own methods, passed in by the two callers.
    // `special` takes strip, combination and a skip flag, which is 0 for the combination itself
    // and 1 when a span pattern has already brought in the live load.
    InLoadsDataSet* loads = frame.Loads();
    InGeneralDataSet* general = frame.General();
    InSpansDataSet* spans = frame.Spans();
    InDesignDataSet* design = frame.Design();
    if (!loads || !spans) return;
    frame.pointActions.FillDefault();
    frame.supportActions.FillDefault();
    frame.savedPointActions.FillDefault();
    frame.savedSupportActions.FillDefault();
    const int count = loads->combinationCount.Get(kind);
    if (count < 1) {
        // These kinds are ranked by moment alone, so slots 0 and 1 are started and no others; an
        // empty kind gets zeros there.
        frame.StartEnvelope(points, supports, 0, true, false);
        return;
    }
    frame.StartEnvelope(points, supports, 0, true, true);
    const bool patternFrame = spans->GetMemberCount() > 1 && general && general->patternLiveLoad == 'Y' && design &&
                              design->patternForCrackControl == 'Y';
    const int strips = frame.StripCount();
    for (int j = 1; j <= count; ++j)
        for (int s = 1; s <= strips; ++s) {
            const int reversal = frame.ClassifyCombinationEnvelopeCases(j, kind, 0);
            const bool lateral = frame.SumServiceCombination(kind, s, j, patternFrame);
            if (reversal == 0) {
                frame.SaveCaseActions(s);
                AddLiveLoadCases(frame, kind, s, j);
                fold(s);
                frame.RestoreCaseActions(s);
            } else {
                special(s, j, 0);
            }
            const float g = frame.CaseFactor(kind, j, frame.liveLoadCase);
            if (patternFrame && frame.liveLoadCase > 0 && g != 0.0f && !lateral) {
                const int live = frame.liveEnvelopeInCombination;
                comborows::PatternFold folded;
                folded.points = &points;
                folded.supports = &supports;
                // Two envelope slots are followed by two companions, so slot 0 goes with 2 and
                // slot 1 with 3. The short-term kind has twice as many and uses an offset of 4.
                folded.companionOffset = 2;
                RunSpanPatterns(
                    frame, s, g, 0.0f,
                    [&](int, int) {
                        if (live == 1) special(s, j, 1);
                        else fold(s);
                    },
                    live == 1 ? nullptr : &folded);
            }
        }
    if (general && general->prestressed != 'N')
        for (int s = 1; s <= strips; ++s) prestress(s, 1);
}

}  // namespace combokind

void OutFrame::CalcPermanentCombinations() {
    combokind::RunFourSlotServiceKind(
        *this, InLoadsDataSet::kPermanent, permanentPointEnvelope, permanentSupportEnvelope,
        [this](int s) { UpdatePermanentEnvelope(s); },
        [this](int s, int j, int skip) { AddSpecialCasesPermanent(s, j, skip); },
        [this](int s, int j) { AddPermanentPrestress(s, j); });
}

void OutFrame::CalcCharacteristicCombinations() {
    combokind::RunFourSlotServiceKind(
        *this, InLoadsDataSet::kCharacteristic, characteristicPointEnvelope, characteristicSupportEnvelope,
        [this](int s) { UpdateCharacteristicEnvelope(s); },
        [this](int s, int j, int skip) { AddSpecialCasesCharacteristic(s, j, skip); },
        [this](int s, int j) { AddCharacteristicPrestress(s, j); });
}

// ------------------------------------------------------------ transfer, pre-existing, construction

int OutFrame::SumStageCombinations(int kind, MultiDimArray<PointActions>& points,
                                   MultiDimArray<SupportActions>& supports) {
    // Forms a plain sum, not an envelope: all combinations of the kind are added into the same two
    // slots. Load cases enter both slots alike, and prestress gives each slot a different set, so
    // the slots differ by prestress alone. Returns 0 when a case cannot be summed and 1 otherwise,
    // also when there is nothing to work on.
    points.FillDefault();
    supports.FillDefault();
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    InSpansDataSet* spans = Spans();
    if (!loads || !spans) return 1;
    const bool prestressed = general && general->prestressed != 'N';
    const int count = loads->combinationCount.Get(kind);
    const int strips = StripCount();
    const comborows::PointRows rows(*this);
    // Adds f times run [i0][i1a] to slot 0 and f times run [i0][i1b] to slot 1 for every point row
    // of strip s, widening the frame's extremes on the way. Table access is direct where source
    // and target hold the whole row.
    auto addPoints = [&](int s, const MultiDimArray<PointActions>& a, const MultiDimArray<PointActions>& b, int i0,
                         int i1a, int i1b, float f) {
        for (int row = rows.first; row <= rows.last; ++row) {
            const int lo = rows.First(row), hi = rows.Last(row);
            auto add = [&](auto E, auto A, auto B) { comborows::AddRunPair(E, A, B, lo, hi, 0, 1, f, extremes); };
            if (comborows::InsideSlots(points, s - 1, lo, hi, 2) && comborows::InsideRun(a, i0, i1a, s - 1, lo, hi) &&
                comborows::InsideRun(b, i0, i1b, s - 1, lo, hi))
                add(comborows::Slots<PointActions>(points, s - 1), comborows::Run<PointActions>(a, i0, i1a, s - 1),
                    comborows::Run<PointActions>(b, i0, i1b, s - 1));
            else
                add(comborows::AnySlots<MultiDimArray<PointActions>>(points, s - 1),
                    comborows::AnyRun<PointActions>(a, i0, i1a, s - 1), comborows::AnyRun<PointActions>(b, i0, i1b, s - 1));
        }
    };
    auto addSupports = [&](const MultiDimArray<SupportActions>& a, int i0, int i1a, int i1b, float f) {
        for (int j = 1; j <= spans->numOfSupports; ++j)
            for (int slot = 0; slot <= 1; ++slot) {
                const SupportActions r = a.Get(i0, slot == 0 ? i1a : i1b, j);
                SupportActions& e = supports.At(j, slot);
                e.momentAbove += f * r.momentAbove;
                e.momentBelow += f * r.momentBelow;
                // The envelope has no separate place for value3, so it is added to the reaction
                // here.
                e.reaction += f * (r.reaction + r.value3);
                // Rotation and shortening are multiplied in double, unlike the moments and the
                // reaction. Dropping the cast could change the last digits of these sums.
                e.rotation += static_cast<double>(f) * r.rotation;
                e.shortening += static_cast<double>(f) * r.shortening;
            }
    };
    for (int r = 1; r <= count; ++r)
        for (int s = 1; s <= strips; ++s) {
            for (int k = 1; k <= loads->numOfLoadCases; ++k) {
                const float f = CaseFactor(kind, r, k);
                if (f == 0.0f) continue;
                const short d = loads->loadCaseInfo.Get(k).loadDefinition;
                // Envelope and moving cases have no single result that could enter a sum. The
                // first one with a factor is reported with its number and ends the kind; what has
                // been added up to then stays in the tables, so the caller must heed the 0.
                if (d == 2 || d == 3) {
                    AddMessage(analysis_msg::kEnvelopeInStageCombination, 0, -1, -1, -1, k);
                    return 0;
                }
                addPoints(s, loadCasePointActions, loadCasePointActions, k, 0, 0, f);
                // Supports are summed with the first strip only. With two strips, a reaction of 50
                // would otherwise come out as 100.
                if (s == 1) addSupports(loadCaseSupportActions, k, 0, 0, f);
            }
            const float P = PrestressFactor(kind, r, 1);
            // Set 0 goes to slot 0 and set 1 to slot 1, both with the same factor. This is what
            // separates the two slots.
            if (prestressed && P != 0.0f) {
                addPoints(s, prestressPointActions, prestressPointActions, 1, 0, 1, P);
                if (s == 1) addSupports(prestressSupportActions, 1, 0, 1, P);
            }
        }
    return 1;
}

int OutFrame::CalcTransferCombinations() {
    return SumStageCombinations(InLoadsDataSet::kTransfer, transferPointEnvelope, transferSupportEnvelope);
}

int OutFrame::CalcPreExistingCombinations() {
    return SumStageCombinations(InLoadsDataSet::kPreExisting, preExistingPointEnvelope, preExistingSupportEnvelope);
}

int OutFrame::CalcConstructionCombinations() {
    return SumStageCombinations(InLoadsDataSet::kConstruction, constructionPointEnvelope,
                                constructionSupportEnvelope);
}

// ------------------------------------------------------------ deflection

int OutFrame::CalcDeflectionCombinations() {
    // Sums the deflection rows, each into its own pair of slots, for up to three loading modes.
    // Mode 0 has the live load as entered, modes 1 and 2 take the alternate-span results in its
    // place. Nothing is compared: every slot is a plain sum.
    deflectionPointEnvelope.FillDefault();
    deflectionSupportEnvelope.FillDefault();
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    InSpansDataSet* spans = Spans();
    InDesignDataSet* design = Design();
    if (!loads || !spans) return 1;
    const bool prestressed = general && general->prestressed != 'N';
    // The table has room for three rows: short term, permanent, initial.
    const int count = std::min(static_cast<int>(loads->combinationCount.Get(InLoadsDataSet::kDeflection)), 3);
    const int strips = StripCount();
    const bool patterns = general && general->patternLiveLoad == 'Y' && design && design->patternForDeflection == 'Y' &&
                          design->patternFactor > 0.0f && numLivePatterns > 0;
    // The number of modes is stored in a member, and the driver sizes the tables from the same
    // conditions. The two tests must stay alike, or modes 1 and 2 would have no room in the
    // tables.
    deflectionPatterns = patterns ? 3 : 1;
    const comborows::PointRows rows(*this);
    MultiDimArray<PointActions>& env = deflectionPointEnvelope;
    // f x the points of run [i0][ia][strip] of A into slot a and of run
    // [i0][ib][strip] of B into slot b of the mode's envelope, at the points
    // of the span rows.
    auto addRows = [&](int mode, int s, int a, int b, const MultiDimArray<PointActions>& A,
                       const MultiDimArray<PointActions>& B, int i0, int ia, int ib, float f) {
        for (int row = rows.first; row <= rows.last; ++row) {
            const int lo = rows.First(row), hi = rows.Last(row);
            auto add = [&](auto E, auto RA, auto RB) { comborows::AddRunPair(E, RA, RB, lo, hi, a, b, f, extremes); };
            // max(a, b) + 1 is the slot count the direct access needs; for row 3, with slots 4 and
            // 5, that is all 6 slots of the table.
            if (a >= 0 && comborows::InsideSlots(env, mode, s - 1, lo, hi, std::max(a, b) + 1) &&
                comborows::InsideRun(A, i0, ia, s - 1, lo, hi) && comborows::InsideRun(B, i0, ib, s - 1, lo, hi))
                add(comborows::Slots<PointActions>(env, mode, s - 1), comborows::Run<PointActions>(A, i0, ia, s - 1),
                    comborows::Run<PointActions>(B, i0, ib, s - 1));
            else
                add(comborows::AnyCaseSlots<MultiDimArray<PointActions>>(env, mode, s - 1),
                    comborows::AnyRun<PointActions>(A, i0, ia, s - 1), comborows::AnyRun<PointActions>(B, i0, ib, s - 1));
        }
    };
    auto addSupport = [&](int mode, int j, int slot, const SupportActions& r, float f) {
        SupportActions& e = deflectionSupportEnvelope.At(mode, j, slot);
        e.momentAbove += f * r.momentAbove;
        e.momentBelow += f * r.momentBelow;
        e.reaction += f * (r.reaction + r.value3);
        e.rotation += static_cast<double>(f) * r.rotation;
        e.shortening += static_cast<double>(f) * r.shortening;
    };
    for (int mode = 0; mode <= (patterns ? 2 : 0); ++mode)
        for (int r = 1; r <= count; ++r)
            for (int s = 1; s <= strips; ++s) {
                // Row r owns slots 2r - 2 and 2r - 1: row 1 has 0 and 1, row 2 has 2 and 3, row 3
                // has 4 and 5. The limit of three rows above keeps b within the 6 slots.
                const int a = 2 * r - 2, b = 2 * r - 1;
                for (int k = 1; k <= loads->numOfLoadCases; ++k) {
                    const float f = CaseFactor(InLoadsDataSet::kDeflection, r, k);
                    if (f == 0.0f) continue;
                    const LoadCaseInfo info = loads->loadCaseInfo.Get(k);
                    if (info.loadDefinition == 2) {
                        AddMessage(analysis_msg::kEnvelopeInStageCombination, 0, -1, -1, -1, k);
                        return 0;
                    }
                    // A live case marked 'N' takes no part in deflection, even with a factor. The
                    // mark has no effect on cases that are not live.
                    if (info.liveLoadDeflectionCase == 'N' && IsLiveType(info.loadType)) continue;
                    // The pattern replaces the case's own results when the case is marked 'Y'; row
                    // 2 needs a further switch. `design` can be read without a check because mode
                    // exceeds 0 only if `patterns` was true, which requires it. Cases that do not
                    // qualify enter modes 1 and 2 as in mode 0.
                    const bool fromPattern = mode > 0 && info.liveLoadDeflectionCase == 'Y' &&
                                             (r != 2 || design->patternForPermanentDeflection == 'Y');
                    if (fromPattern)
                        addRows(mode, s, a, b, alternateSpanPointActions, alternateSpanPointActions, mode, 0, 0, f);
                    else
                        addRows(mode, s, a, b, loadCasePointActions, loadCasePointActions, k, 0, 0, f);
                    if (s == 1)
                        for (int j = 1; j <= spans->numOfSupports; ++j) {
                            const SupportActions R = fromPattern ? alternateSpanSupportActions.Get(mode, 0, j)
                                                                 : loadCaseSupportActions.Get(k, 0, j);
                            addSupport(mode, j, a, R, f);
                            addSupport(mode, j, b, R, f);
                        }
                }
                const float P = PrestressFactor(InLoadsDataSet::kDeflection, r, 1);
                if (prestressed && P != 0.0f) {
                    // The third row, the initial one, takes prestress of stage 1, the other two
                    // rows that of stage 2.
                    const int stage = r == 3 ? 1 : 2;
                    addRows(mode, s, a, b, prestressPointActions, prestressPointActions, stage, 0, 1, P);
                    if (s == 1)
                        for (int j = 1; j <= spans->numOfSupports; ++j) {
                            addSupport(mode, j, a, prestressSupportActions.Get(stage, 0, j), P);
                            addSupport(mode, j, b, prestressSupportActions.Get(stage, 1, j), P);
                        }
                }
            }
    return 1;
}

// ------------------------------------------------------------ ultimate pattern envelope

float OutFrame::AlternatingLiveFraction() {
    // A live load of 1 is passed in, so the result is the code's share itself, ready to be used as
    // a factor. Without general data it falls back on code 0 and no prestress.
    InGeneralDataSet* general = General();
    const int code = general ? general->designCodeIdx : 0;
    const bool prestressed = general && general->prestressed != 'N';
    return coderows::LiveShare(coderows::LiveShareRowOf(code, prestressed), 1.0f);
}

namespace combokind {

// The code's fraction of the smaller, then of the larger alternative of the
// live-load envelope (the live-load cases as entered), each folded; the
// working actions keep the larger.
template <class Frame, class Fold>
void AddLiveAlternatives(Frame& frame, int strip, int combination, Fold fold) {
    // The fraction goes into AddSelectedEnvelope as a factor, with 0 selecting the smaller and 1
    // the larger alternative. The restore between the two keeps them apart; there is none after
    // the second, so a caller that needs the bare sum again has to restore it.
    const float f = frame.AlternatingLiveFraction();
    frame.SaveCaseActions(strip);
    frame.AddSelectedEnvelope(strip, combination, 0, f, frame.livePointEnvelope, frame.liveSupportEnvelope);
    fold();
    frame.RestoreCaseActions(strip);
    frame.AddSelectedEnvelope(strip, combination, 1, f, frame.livePointEnvelope, frame.liveSupportEnvelope);
    fold();
}

}  // namespace combokind

void OutFrame::AddAlternatingLiveLoadUltimate(int strip, int combination) {
    combokind::AddLiveAlternatives(*this, strip, combination, [&] { UpdateUltimatePatternEnvelope(strip); });
}

// Same steps as AddAlternatingLiveLoadUltimate, but folded into the two-slot envelope.
void OutFrame::AddLiveEnvelopeFraction(int strip, int combination) {
    combokind::AddLiveAlternatives(*this, strip, combination, [&] { UpdateTwoSlotEnvelope(strip); });
}

// Envelopes the moments of the ultimate combinations first without live load, then with the code's
// share of it. It runs after CalcUltimateCombinations so as to find the sums kept there.
void OutFrame::CalcUltimatePatternCombinations() {
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    StartEnvelope(ultimatePatternEnvelopePoints, ultimatePatternEnvelopeSupports, 0, true, true);
    const int count = loads->combinationCount.Get(InLoadsDataSet::kUltimate);
    const int strips = StripCount();
    for (int j = 1; j <= count; ++j)
        for (int s = 1; s <= strips; ++s) {
            // The classification is needed even when the sum comes from the store, since
            // liveEnvelopeInCombination is read below for this combination.
            const int reversal = ClassifyCombinationEnvelopeCases(j, 1, 0);
            // The kept sum replaces a new one of pass 0. If the store is off or its sizes do not
            // fit, the sum is taken again, so the result does not depend on the store.
            if (!TakeKeptUltimateSum(s, j)) SumUltimateCombination(s, j, 0);
            UpdateUltimatePatternEnvelope(s);
            if (reversal == 1 && liveEnvelopeInCombination == 1) AddAlternatingLiveLoadUltimate(s, j);
        }
}

// ------------------------------------------------------------ live-load patterns

namespace combokind {

// The row of the unit span results that a pattern of type `type` takes for
// span `span`: the dead-load patterns' rows follow the live load's.
int UnitSpanRow(InSpansDataSet& spans, int span, int type) {
    // With 4 members and no left cantilever, span 2 is row 2 for the live load and row 2 + 4 = 6
    // for the dead load. The unit result tables must hold both blocks when types 2 and 3 are used.
    int u = span + spans.leftCantilever;
    if (type == 2 || type == 3) u += spans.GetMemberCount();
    return u;
}

// factor x the unit span results of row u at the supports added to
// pattern `pattern` of type `type`, in place where both tables hold every
// support.
template <class Frame>
void AddUnitSpanSupports(Frame& frame, int pattern, int u, float factor, int type) {
    InSpansDataSet* spans = frame.Spans();
    if (!spans) return;
    const int n = spans->numOfSupports;
    auto add = [factor](SupportActions& d, const SupportActions& r) { AddScaledSupport(d, r, factor); };
    MultiDimArray<SupportActions>& D = frame.patternSupportActions;
    const MultiDimArray<SupportActions>& R = frame.unitSpanSupportActions;
    // Supports run from 1 to n inclusive, so the last extent must exceed n. All indices are
    // checked before the pointers are formed, as pointer access does not check them again.
    if (D.allocated && D.ndims == 3 && pattern >= 0 && pattern < D.extents[0] && type >= 0 && type < D.extents[1] &&
        n < D.extents[2] && R.allocated && R.ndims == 3 && u >= 0 && u < R.extents[0] && R.extents[1] >= 1 &&
        n < R.extents[2]) {
        SupportActions* d = D.data + D.Offset(pattern, type, 0);
        const SupportActions* r = R.data + R.Offset(u, 0, 0);
        for (int j = 1; j <= n; ++j) add(d[j], r[j]);
        return;
    }
    for (int j = 1; j <= n; ++j) add(D.At(pattern, type, j), R.Get(u, 0, j));
}

}  // namespace combokind

namespace comborows {

// f x the unit results of one row added to a pattern at the points of the
// runs, strip by strip: each run of points is added along the two tables'
// last dimension, the run's extremes widened as it goes (the same sums in
// the same order as element by element); a run outside either table reads
// and writes as the tables' own element access has it.
void AddPatternTermPoints(MultiDimArray<PointActions>& P, const MultiDimArray<PointActions>& U, int strips,
                          const std::vector<std::pair<int, int>>& runs, const PatternTerm& t, float* extremes) {
    // The extremes are gathered in a local copy and written back once at the end, so the caller's
    // array is not touched between points.
    Extremes run(extremes);
    for (int i = 0; i < strips; ++i)
        for (const auto& [kFirst, kEnd] : runs) {
            if (InsideRun(P, t.pattern, t.type, i, kFirst, kEnd) && InsideRun(U, t.row, 0, i, kFirst, kEnd)) {
                PointActions* d = P.data + P.Offset(t.pattern, t.type, i, kFirst);
                const PointActions* r = U.data + U.Offset(t.row, 0, i, kFirst);
                // The extremes as a local of the loop, so that they stay
                // in registers.
                Extremes e = run;
                // Run ends are inclusive, hence the + 1: a run from 5 to 9 has 5 points.
                AddScaledRun(d, r, kEnd - kFirst + 1, t.factor, e);
                run = e;
                continue;
            }
            for (int k = kFirst; k <= kEnd; ++k) {
                PointActions& e = P.At(t.pattern, t.type, i, k);
                const PointActions x = U.Get(t.row, 0, i, k);
                e.moment += x.moment * t.factor;
                e.shear += x.shear * t.factor;
                run.Widen(e.moment, e.shear);
            }
        }
    run.GiveBack(extremes);
}

// The patterns' supports, each pattern's terms in their order: where both
// tables hold every support, a pattern's sums are held over its terms
// support by support (the same sums in the same order).
template <class Frame>
void SumPatternSupports(Frame& frame, const std::vector<PatternTerm>& terms) {
    InSpansDataSet* spans = frame.Spans();
    if (!spans) return;
    const int n = spans->numOfSupports;
    MultiDimArray<SupportActions>& D = frame.patternSupportActions;
    const MultiDimArray<SupportActions>& R = frame.unitSpanSupportActions;
    // One term outside the tables sends all of them to the term-by-term route, where each is
    // checked by itself. Mixing the routes could change the order of additions within a pattern.
    bool inside = D.allocated && D.ndims == 3 && n < D.extents[2] && R.allocated && R.ndims == 3 &&
                  R.extents[1] >= 1 && n < R.extents[2];
    for (const PatternTerm& t : terms)
        inside = inside && t.pattern >= 0 && t.pattern < D.extents[0] && t.type >= 0 && t.type < D.extents[1] &&
                 t.row >= 0 && t.row < R.extents[0];
    if (!inside) {
        for (const PatternTerm& t : terms) combokind::AddUnitSpanSupports(frame, t.pattern, t.row, t.factor, t.type);
        return;
    }
    std::vector<int> order(terms.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    // The sort must be stable. Float addition depends on its order, and the terms of one pattern
    // have to be added as they were queued. Terms for (1,0), (1,1), (1,0) come out in the order 0,
    // 2, 1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const PatternTerm &x = terms[a], &y = terms[b];
        return x.pattern != y.pattern ? x.pattern < y.pattern : x.type < y.type;
    });
    std::vector<const SupportActions*> rows;
    std::vector<float> factors;
    // Each turn takes the terms from g up to the first one of another pattern or type, then goes
    // on from there.
    for (std::size_t g = 0; g < order.size();) {
        const PatternTerm& first = terms[order[g]];
        std::size_t end = g;
        rows.clear();
        factors.clear();
        for (; end < order.size() && terms[order[end]].pattern == first.pattern && terms[order[end]].type == first.type;
             ++end) {
            rows.push_back(R.data + R.Offset(terms[order[end]].row, 0, 0));
            factors.push_back(terms[order[end]].factor);
        }
        SupportActions* d = D.data + D.Offset(first.pattern, first.type, 0);
        for (int j = 1; j <= n; ++j) {
            // The sum starts from what the table already holds, so the tables must have been
            // emptied if the pattern is to stand for its terms alone.
            SupportActions w = d[j];
            for (std::size_t k = 0; k < rows.size(); ++k) AddScaledSupport(w, rows[k][j], factors[k]);
            d[j] = w;
        }
        g = end;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The moments and shears of points q, q + 2 in the lower half of the
// lanes, of q + 1, q + 3 in the upper; and put back.
__attribute__((target("avx"), always_inline)) inline __m256 FourPoints(const PointActions* q) {
    // A point is 16 bytes, so one load covers two points and the two loads cover q[0] to q[3]. The
    // shuffle works within each 128-bit half and keeps the first two floats of every point: moment
    // and shear of 0 and 2 below, of 1 and 3 above.
    return _mm256_shuffle_ps(_mm256_loadu_ps(&q[0].moment), _mm256_loadu_ps(&q[2].moment), _MM_SHUFFLE(1, 0, 1, 0));
}
__attribute__((target("avx"), always_inline)) inline void PutFourPoints(PointActions* q, __m256 v) {
    // Each store writes 8 bytes, the moment and shear of one point. Whatever else the point holds
    // is left as it was, which a full-width store would overwrite.
    const __m128 lower = _mm256_castps256_ps128(v), upper = _mm256_extractf128_ps(v, 1);
    _mm_storel_pi(reinterpret_cast<__m64*>(&q[0].moment), lower);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&q[2].moment), lower);
    _mm_storel_pi(reinterpret_cast<__m64*>(&q[1].moment), upper);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&q[3].moment), upper);
}
// The larger (or smaller) of the two halves' lanes.
__attribute__((target("avx"), always_inline)) inline __m128 JoinHalves(__m256 v, bool larger) {
    const __m128 x = _mm256_castps256_ps128(v), y = _mm256_extractf128_ps(v, 1);
    return larger ? _mm_max_ps(x, y) : _mm_min_ps(x, y);
}

// SumRunTerms for the points lo.. in sets of sixteen, four points' moments
// and shears side by side in the eight float lanes of one instruction
// (moments in the even lanes, shears in the odd), each lane rounded as the
// value by itself; the first point it leaves to SumRunTerms.
__attribute__((target("avx") DRUX_NO_FP_CONTRACT)) int SumRunTermsWide(PointActions* d, int lo, int hi,
                                                                        const RunTerm* t, int n, SumBounds& b) {
    // p is the first point not yet summed. With lo 0 and hi 40 the sets 0 to 15 and 16 to 31 are
    // done and 32 is returned; with fewer than 16 points lo itself comes back and nothing has been
    // touched.
    int p = lo;
    if (p + 15 > hi) return p;
    // Infinities are neutral for the greatest and least, so the first sum always replaces them.
    // Two pairs of bounds are kept, one for each half of the set, and joined after the loop.
    __m256 h0 = _mm256_set1_ps(-INFINITY), h1 = h0, l0 = _mm256_set1_ps(INFINITY), l1 = l0;
    __m256 nan = _mm256_setzero_ps();
    for (; p + 15 <= hi; p += 16) {
        __m256 a = FourPoints(d + p), c = FourPoints(d + p + 4), e = FourPoints(d + p + 8), g = FourPoints(d + p + 12);
        for (int j = 0; j < n; ++j) {
            const __m256 f = _mm256_set1_ps(t[j].factor);
            const PointActions* r = t[j].points + p;
            // Multiplication and addition stay separate, each with its own rounding. A fused step
            // would round once and give sums that differ from those of the one-point route.
            a = _mm256_add_ps(a, _mm256_mul_ps(FourPoints(r), f));
            c = _mm256_add_ps(c, _mm256_mul_ps(FourPoints(r + 4), f));
            e = _mm256_add_ps(e, _mm256_mul_ps(FourPoints(r + 8), f));
            g = _mm256_add_ps(g, _mm256_mul_ps(FourPoints(r + 12), f));
            // The bounds take in the sum after every term, not just the final one, as the
            // term-by-term route does. The old bound stands second because the instruction returns
            // its second operand when either is not a number, so the bound itself stays a number.
            h0 = _mm256_max_ps(_mm256_max_ps(a, c), h0);
            l0 = _mm256_min_ps(_mm256_min_ps(a, c), l0);
            h1 = _mm256_max_ps(_mm256_max_ps(e, g), h1);
            l1 = _mm256_min_ps(_mm256_min_ps(e, g), l1);
        }
        PutFourPoints(d + p, a);
        PutFourPoints(d + p + 4, c);
        PutFourPoints(d + p + 8, e);
        PutFourPoints(d + p + 12, g);
        // One test after the last term is enough: once a sum is not a number, further additions
        // leave it so. Comparing a with c flags a lane if either is affected, which the bounds
        // would not show.
        nan = _mm256_or_ps(nan, _mm256_or_ps(_mm256_cmp_ps(a, c, _CMP_UNORD_Q), _mm256_cmp_ps(e, g, _CMP_UNORD_Q)));
    }
    // The halves' lanes hold the same values (moment, shear, moment, shear).
    b.hi[0] = _mm_max_ps(JoinHalves(h0, true), b.hi[0]);
    b.hi[1] = _mm_max_ps(JoinHalves(h1, true), b.hi[1]);
    b.lo[0] = _mm_min_ps(JoinHalves(l0, false), b.lo[0]);
    b.lo[1] = _mm_min_ps(JoinHalves(l1, false), b.lo[1]);
    b.nan = _mm_or_ps(b.nan, _mm_or_ps(_mm256_castps256_ps128(nan), _mm256_extractf128_ps(nan, 1)));
    return p;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// SumRunTerms for the points lo.. in sets of sixteen where the processor
// has sixteen float lanes: eight points' moments and shears side by side in
// one instruction, each lane rounded as the value by itself; the points
// after the last set it leaves to the narrower steps.
__attribute__((target("avx512f"), always_inline)) inline __m512 EightPoints(const PointActions* q) {
    // The eight-point steps treat a point as two doubles, the first being moment and shear
    // together. They depend on this size and on the shear following the moment directly.
    static_assert(sizeof(PointActions) == 16 && offsetof(PointActions, shear) == sizeof(float));
    const double* d = reinterpret_cast<const double*>(q);
    // The arguments run from the highest lane to the lowest, so lane 0 takes double 0, lane 1
    // double 2 and so on up to 14: the moment and shear pair of each of the eight points, in their
    // order.
    const __m512i even = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    return _mm512_castpd_ps(_mm512_permutex2var_pd(_mm512_loadu_pd(d), even, _mm512_loadu_pd(d + 8)));
}
__attribute__((target("avx512f"), always_inline)) inline void PutEightPoints(PointActions* q, __m512 v) {
    double* d = reinterpret_cast<double*>(q);
    const __m512d w = _mm512_castps_pd(v);
    // Each pair is doubled into the two places of its point, and mask 0x55 (lanes 0, 2, 4 and 6)
    // writes the first of them. The second half of every point stays as it is in memory.
    _mm512_mask_storeu_pd(d, 0x55, _mm512_permutexvar_pd(_mm512_set_epi64(3, 3, 2, 2, 1, 1, 0, 0), w));
    _mm512_mask_storeu_pd(d + 8, 0x55, _mm512_permutexvar_pd(_mm512_set_epi64(7, 7, 6, 6, 5, 5, 4, 4), w));
}
// The larger (or smaller) of a set of lanes' four quarters: moment, shear,
// moment, shear.
__attribute__((target("avx512f"), always_inline)) inline __m128 JoinQuarters(__m512 v, bool larger) {
    // The upper half is taken out as doubles because the matching extract for floats needs an
    // instruction set beyond avx512f. The casts change no bits.
    const __m256 x = _mm512_castps512_ps256(v), y = _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(v), 1));
    const __m256 h = larger ? _mm256_max_ps(x, y) : _mm256_min_ps(x, y);
    const __m128 a = _mm256_castps256_ps128(h), b = _mm256_extractf128_ps(h, 1);
    return larger ? _mm_max_ps(a, b) : _mm_min_ps(a, b);
}
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) int SumRunTermsSixteen(PointActions* d, int lo, int hi,
                                                                               const RunTerm* t, int n, SumBounds& b) {
    // Same contract as SumRunTermsWide: whole sets of sixteen points, the bounds widened after
    // every term, and the first point left over returned. Here two registers hold a set instead of
    // four.
    int p = lo;
    if (p + 15 > hi) return p;
    __m512 h = _mm512_set1_ps(-INFINITY), l = _mm512_set1_ps(INFINITY);
    __mmask16 unordered = 0;
    for (; p + 15 <= hi; p += 16) {
        __m512 a = EightPoints(d + p), c = EightPoints(d + p + 8);
        for (int j = 0; j < n; ++j) {
            const __m512 f = _mm512_set1_ps(t[j].factor);
            const PointActions* r = t[j].points + p;
            a = _mm512_add_ps(a, _mm512_mul_ps(EightPoints(r), f));
            c = _mm512_add_ps(c, _mm512_mul_ps(EightPoints(r + 8), f));
            h = _mm512_max_ps(_mm512_max_ps(a, c), h);
            l = _mm512_min_ps(_mm512_min_ps(a, c), l);
        }
        PutEightPoints(d + p, a);
        PutEightPoints(d + p + 8, c);
        unordered = static_cast<__mmask16>(unordered | _mm512_cmp_ps_mask(a, c, _CMP_UNORD_Q));
    }
    b.hi[0] = _mm_max_ps(JoinQuarters(h, true), b.hi[0]);
    b.lo[0] = _mm_min_ps(JoinQuarters(l, false), b.lo[0]);
    if (unordered) b.notANumber = true;
    return p;
}
#endif

// The patterns' points summed term by term as AddPatternTermPoints sums them
// (each point of a pattern takes its terms in their order: the same sums),
// but a block of points at a time over every pattern, so that the unit
// results of the block are read from the cache, and the sums of a block
// held in registers over a pattern's terms. The extremes are widened by
// every sum: the greatest and least of a set of values are the same
// whichever order they come in, but for a tie of +0 and -0, and but for
// the sums whose size the extremes leave out; where either could decide
// (a bound of zero, a bound beyond the sizes kept, a sum not a number),
// false, the extremes as they were and the points' sums to be made again
// term by term. False too where a run lies outside either table.
bool SumPatternPointsByBlock(MultiDimArray<PointActions>& P, const MultiDimArray<PointActions>& U, int strips,
                             const std::vector<std::pair<int, int>>& runs, const std::vector<PatternTerm>& terms,
                             float* extremes) {
    // Any mismatch of dimensions, strips, runs or terms is found before the first sum is written.
    // P has to be empty on entry, since the sums are added to what it holds.
    if (!P.allocated || P.ndims != 4 || !U.allocated || U.ndims != 4 || U.extents[1] < 1) return false;
    if (strips > P.extents[2] || strips > U.extents[2]) return false;
    for (const auto& [lo, hi] : runs)
        if (lo < 0 || hi >= P.extents[3] || hi >= U.extents[3]) return false;
    // The terms of each pattern together, in their order.
    std::vector<int> order(terms.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const PatternTerm &x = terms[a], &y = terms[b];
        return x.pattern != y.pattern ? x.pattern < y.pattern : x.type < y.type;
    });
    for (const PatternTerm& t : terms)
        if (t.pattern < 0 || t.pattern >= P.extents[0] || t.type < 0 || t.type >= P.extents[1] || t.row < 0 ||
            t.row >= U.extents[0])
            return false;
    // The patterns (the first of each one's terms) and their terms.
    std::vector<std::size_t> groupStart;
    // groupStart marks where each pattern's terms begin, with the total count as a closing entry.
    // Groups of 2, 3 and 1 terms give 0, 2, 5, 6, so group g has groupStart[g + 1] - groupStart[g]
    // terms.
    for (std::size_t k = 0; k < order.size(); ++k)
        if (k == 0 || terms[order[k]].pattern != terms[order[k - 1]].pattern ||
            terms[order[k]].type != terms[order[k - 1]].type)
            groupStart.push_back(k);
    groupStart.push_back(order.size());
    // 64 points are four full sets of sixteen, so a whole block leaves nothing over for the
    // one-point steps.
    constexpr int kBlock = 64;
#if defined(__x86_64__) && defined(__GNUC__)
    const bool wide = vectorlanes::Has(vectorlanes::Width::Avx);
    const bool sixteen = vectorlanes::Has(vectorlanes::Width::Avx512);
#endif
    SumBounds bounds;
    std::vector<RunTerm> runTerms(order.size());
    std::vector<PointActions*> sums(groupStart.size() - 1);
    for (int i = 0; i < strips; ++i) {
        for (std::size_t k = 0; k < order.size(); ++k)
            runTerms[k] = {U.data + U.Offset(terms[order[k]].row, 0, i, 0), terms[order[k]].factor};
        for (std::size_t g = 0; g + 1 < groupStart.size(); ++g) {
            // The group's first term stands for all of them, since they share pattern and type.
            // The pointer is set to point 0 of the strip, so it can be indexed with the point
            // number.
            const PatternTerm& t = terms[order[groupStart[g]]];
            sums[g] = P.data + P.Offset(t.pattern, t.type, i, 0);
        }
        for (const auto& [kFirst, kEnd] : runs)
            for (int lo = kFirst; lo <= kEnd; lo += kBlock) {
                const int hi = std::min(kEnd, lo + kBlock - 1);
                for (std::size_t g = 0; g + 1 < groupStart.size(); ++g) {
                    const RunTerm* t = runTerms.data() + groupStart[g];
                    const int n = static_cast<int>(groupStart[g + 1] - groupStart[g]);
                    int from = lo;
#if defined(__x86_64__) && defined(__GNUC__)
                    // The steps pass the first point not yet done from one to the next. After the
                    // sixteen-lane step fewer than 16 points remain, so the eight-lane step then
                    // returns at once and SumRunTerms finishes the block.
                    if (sixteen) from = SumRunTermsSixteen(sums[g], from, hi, t, n, bounds);
                    if (wide) from = SumRunTermsWide(sums[g], from, hi, t, n, bounds);
#endif
                    SumRunTerms(sums[g], from, hi, t, n, bounds);
                }
            }
    }
    float b[4];
    bool notANumber = false;
    bounds.Join(b, notANumber);
    constexpr float kKept = 9.99e30f;
    // From here on false comes back with sums already written to P, so the caller must empty the
    // table before adding the terms again. The bounds alternate greatest and least, which is why
    // the second and fourth are tested on the negative side.
    if (notANumber || b[0] >= kKept || b[1] <= -kKept || b[2] >= kKept || b[3] <= -kKept) return false;
    if (b[0] == 0.0f || b[1] == 0.0f || b[2] == 0.0f || b[3] == 0.0f) return false;
    // The caller's extremes are widened only after all tests have passed; on false they are
    // unchanged and the repeated sums widen them.
    if (b[0] > extremes[0]) extremes[0] = b[0];
    if (b[1] < extremes[1]) extremes[1] = b[1];
    if (b[2] > extremes[2]) extremes[2] = b[2];
    if (b[3] < extremes[3]) extremes[3] = b[3];
    return true;
}

void SumPatternPoints(MultiDimArray<PointActions>& P, const MultiDimArray<PointActions>& U, int strips,
                      const std::vector<std::pair<int, int>>& runs, const std::vector<PatternTerm>& terms,
                      float* extremes) {
    if (SumPatternPointsByBlock(P, U, strips, runs, terms, extremes)) return;
    // The block route may have written its sums before it gave up. Without this fill they would be
    // counted twice.
    P.FillDefault();
    for (const PatternTerm& t : terms) AddPatternTermPoints(P, U, strips, runs, t, extremes);
}

}  // namespace comborows

// Fills the pattern tables with x times the unit span results. A pattern has the number of its
// leading span and one of up to four types: 0 loaded pairs, 1 alternate spans, 2 and 3 the dead
// load on the unloaded spans beside them. The spans are first queued as terms and then summed
// together.
void OutFrame::BuildLiveLoadPatterns(float x, int withAdjacent) {
    InSpansDataSet* spans = Spans();
    InGeneralDataSet* general = General();
    InDesignDataSet* design = Design();
    OutXLocation* xloc = Points();
    if (!spans || !xloc) return;
    const int code = general ? general->designCodeIdx : 0;
    const float patternFactor = design ? design->patternFactor : 0.0f;
    const int types = coderows::PatternTypeCount(code);
    const int n = spans->GetMemberCount();
    // Patterns, points and supports are addressed by number, so each extent is one larger than the
    // count. The number of types depends on the design code, and RunSpanPatterns reads it back
    // from this extent.
    patternPointActions.Resize(n + 1, types, StripCount(), xloc->pointCount + 1);
    patternSupportActions.Resize(n + 1, types, spans->numOfSupports + 1);
    patternPointActions.FillDefault();
    patternSupportActions.FillDefault();
    int first, last;
    SpanRows(first, last);
    // The rows whose points follow on from the row before form one run of
    // points, added in the same order as row by row: made once for every
    // pattern's spans.
    std::vector<std::pair<int, int>> pointRuns;
    for (int row = first; row <= last; ++row) {
        const int kFirst = RowFirstPoint(row), kEnd = RowLastPoint(row);
        if (kEnd < kFirst) continue;
        // Rows with points 1 to 21 and 22 to 42 become one run from 1 to 42. Rows with a gap or a
        // shared point between them stay separate; empty rows have been skipped above.
        if (!pointRuns.empty() && pointRuns.back().second + 1 == kFirst)
            pointRuns.back().second = kEnd;
        else
            pointRuns.emplace_back(kFirst, kEnd);
    }
    // The patterns' terms in the order they are added: their points summed
    // together, then their supports term by term.
    std::vector<comborows::PatternTerm> terms;
    const auto addSpan = [&](int pattern, int span, float factor, int type) {
        terms.push_back({pattern, type, combokind::UnitSpanRow(*spans, span, type), factor});
    };
    // The alternate spans of a loaded range f..l: f-2, f-4, ... and l+2,
    // l+4, ... with factor b (none when b is 0).
    auto alternates = [&](int pattern, int f, int l, float b, int type) {
        if (b == 0.0f) return;
        // Steps of two from both ends of the loaded range. In spans 1 to 5, a range of just span 3
        // adds 1 and 5, and the pair 2, 3 adds 5, as span 0 lies before the first.
        for (int s = f - 2; s >= first; s -= 2) addSpan(pattern, s, b, type);
        for (int s = l + 2; s <= last; s += 2) addSpan(pattern, s, b, type);
    };
    const bool deadPatterns = standardPatternCase != -1 && coderows::PatternsTheDeadLoad(code);
    // Type 3 (CP 2013): the dead load on every span but the pair s, s + 1.
    if (deadPatterns && coderows::PatternsTheDeadLoadOnPairs(code))
        for (int s = first; s <= last; ++s) {
            for (int o = s - 1; o >= first; --o) addSpan(s, o, 1.0f, 3);
            for (int o = s + 2; o <= last; ++o) addSpan(s, o, 1.0f, 3);
        }
    // The adjacent loaded pairs (type 0).
    if (!coderows::LeavesOutAdjacentPairs(code, design && design->adjacentSpanPatterns == 'N')) {
        // Where the code puts no load on the spans alternate to a pair, g is 0 and alternates adds
        // nothing, so the pair stands alone.
        const float g = coderows::PatternFactorOnPairAlternates(code) ? patternFactor * x : 0.0f;
        for (int f = first; f <= last - 1; ++f) {
            addSpan(f, f, x, 0);
            addSpan(f, f + 1, x, 0);
            alternates(f, f, f + 1, g, 0);
        }
    }
    // Type 2: the dead load on the spans that the alternate-span pattern of
    // span s leaves unloaded, s + 1 (s - 1 for the last span) and every
    // second span from it.
    if (deadPatterns && withAdjacent == 1)
        for (int s = first; s <= last; ++s) {
            // In spans 1 to 4 with s = 2, d is 3 and the pattern holds 3 and 1, the complement of
            // the loaded spans 2 and 4. For s = 4 there is no span 5, so d is 3 and the pattern
            // again holds 3 and 1.
            const int d = s + 1 > last ? s - 1 : s + 1;
            // A single span has no neighbour to carry the dead load alone, and its type 2 pattern
            // stays empty.
            if (d < first) continue;
            addSpan(s, d, 1.0f, 2);
            alternates(s, d, d, 1.0f, 2);
        }
    // The alternate spans (type 1), always.
    const float b = coderows::PatternFactorOnAlternates(code) ? x * patternFactor : x;
    // Span s carries the full x and its alternates b. With x = 1 and a pattern factor of 0.5 on
    // alternates, s = 3 in spans 1 to 5 gives 1.0 on span 3 and 0.5 on spans 1 and 5.
    for (int s = first; s <= last; ++s) {
        addSpan(s, s, x, 1);
        alternates(s, s, s, b, 1);
    }
    comborows::SumPatternPoints(patternPointActions, unitSpanPointActions, StripCount(), pointRuns, terms, extremes);
    comborows::SumPatternSupports(*this, terms);
}

// ------------------------------------------------------------ the driver

int OutFrame::CalcCombinationsAndEnvelopes() {
    // Sizes and empties all envelopes, builds the patterns and runs the combination kinds in their
    // order. Returns 1 on success, and 0 when input is absent or one of the summed kinds stops;
    // `calculated` then holds the 0 of that kind.
    InGeneralDataSet* general = General();
    InSpansDataSet* spans = Spans();
    InLoadsDataSet* loads = Loads();
    InDesignDataSet* design = Design();
    OutXLocation* xloc = Points();
    if (!general || !spans || !loads || !xloc) return 0;
    // The ultimate sums are kept for the pattern envelope while this run
    // lasts, and not after it.
    struct KeptSumsOfRun {
        // The destructor switches the store off on every way out, the early returns for a failed
        // kind included, so a later call outside this run cannot take sums that no longer fit the
        // loads.
        KeptSums& kept;
        explicit KeptSumsOfRun(KeptSums& k) : kept(k) { kept.state = 1; }
        ~KeptSumsOfRun() { kept.state = 0; }
    } keptOfRun(keptUltimateSums);
    const int S = StripCount();
    // Points and supports are numbered from 1, so the extents have one more element than the
    // counts.
    const int P = xloc->pointCount + 1;
    const int N = spans->numOfSupports + 1;
    combokind::SizeTo(ultimateAuxPoints, S, P, 2);
    // The 13 slots are four for the envelope (0 to 3), one for the first combination (4), and four
    // for each seismic pass (5 to 8 and 9 to 12).
    combokind::SizeTo(ultimatePointEnvelope, S, P, 13);
    combokind::SizeTo(ultimateSupportEnvelope, N, 13);
    combokind::SizeTo(servicePointEnvelope, S, P, 8);
    // The short-term and characteristic support envelopes have the point
    // count as their first extent.
    combokind::SizeTo(serviceSupportEnvelope, P, 8);
    combokind::SizeTo(permanentPointEnvelope, S, P, 4);
    combokind::SizeTo(permanentSupportEnvelope, N, 4);
    combokind::SizeTo(characteristicPointEnvelope, S, P, 8);
    combokind::SizeTo(characteristicSupportEnvelope, P, 8);
    combokind::SizeTo(transferPointEnvelope, S, P, 2);
    combokind::SizeTo(transferSupportEnvelope, N, 2);
    combokind::SizeTo(preExistingPointEnvelope, S, P, 2);
    combokind::SizeTo(preExistingSupportEnvelope, N, 2);
    combokind::SizeTo(constructionPointEnvelope, S, P, 2);
    combokind::SizeTo(constructionSupportEnvelope, N, 2);
    // These are the conditions of `patterns` in CalcDeflectionCombinations, and they have to
    // change together, because M is the number of modes that method writes.
    const int M = (general->patternLiveLoad == 'Y' && design && design->patternForDeflection == 'Y' &&
                   design->patternFactor > 0.0f && numLivePatterns > 0)
                      ? 3
                      : 1;
    combokind::SizeTo(deflectionPointEnvelope, M, S, P, 6);
    combokind::SizeTo(deflectionSupportEnvelope, M, N, 6);
    combokind::SizeTo(ultimatePatternEnvelopePoints, S, P, 2);
    combokind::SizeTo(ultimatePatternEnvelopeSupports, N, 2);
    combokind::SizeTo(twoSlotPointEnvelope, S, P, 2);
    combokind::SizeTo(twoSlotSupportEnvelope, N, 2);
    // The negative and positive moment regions of the spans widen from
    // nothing over the results of this run.
    for (int row = 0; row < xloc->spanPoints.GetExtent(0); ++row)
        for (int c = spanpoints::kLeftNegativeLast; c <= spanpoints::kPositiveLast; ++c)
            if (c < xloc->spanPoints.GetExtent(1)) xloc->spanPoints.At(row, c) = 0;

    // A unit factor is used here: the combinations multiply a pattern by their own live load
    // factor when they add it. This must come before the ultimate run, which reads the patterns.
    if (spans->GetMemberCount() > 1 && general->patternLiveLoad == 'Y' && liveLoadCase > 0) {
        BuildLiveLoadPatterns(1.0f, 1);
    } else {
        // No patterns this run: none of the run before stay with the results.
        patternPointActions.Create(PointActions{}, 1, 1, 1, 1);
        patternSupportActions.Create(SupportActions{}, 1, 1, 1);
    }
    const int spansRows = spans->numOfSpans + 1;
    combokind::SizeTo(redistributionMoments, S, spansRows, 2, 2);
    redistributionMoments.FillDefault();
    // The first ultimate run works with emptied redistribution moments. Its envelopes are the
    // basis for CalcMomentRedistribution, and the second run then forms the final envelopes with
    // the moments found.
    CalcUltimateCombinations();
    for (int s = 1; s <= S; ++s)
        if (general->momentRedistribution != 0.0f) CalcMomentRedistribution(s);
    if (loads->redistributionAllowed) CalcUltimateCombinations();
    for (int s = 1; s <= S; ++s) {
        // The critical points are looked for after the last ultimate run, so that they belong to
        // the final envelopes. The contraflexure step is taken once, right after strip 1.
        FindCriticalSpanPoints(s);
        if (s == 1) SetPeakContraflexurePoints();
    }
    CalcShortTermCombinations();
    CalcPermanentCombinations();
    CalcCharacteristicCombinations();
    // From here each kind reports whether it could be summed. The first 0 ends the run, and the
    // kinds after it stay in the emptied state set above.
    calculated = CalcTransferCombinations();
    if (!calculated) return 0;
    calculated = CalcPreExistingCombinations();
    if (!calculated) return 0;
    calculated = CalcConstructionCombinations();
    if (!calculated) return 0;
    calculated = CalcDeflectionCombinations();
    if (!calculated) return 0;
    // This has to happen before the method returns, while the kept ultimate sums are still
    // available.
    CalcUltimatePatternCombinations();
    CalcUnfactoredUltimateEnvelope();
    calculated = 1;
    return 1;
}
