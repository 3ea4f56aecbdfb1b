// The unfactored gravity envelope of the ultimate combinations: for every
// ultimate combination the gravity cases it holds at factor 1.0, with the
// live load added in full (or a share of the live-load envelope), folded
// into the two-slot envelope (least and greatest moment). It is the last
// step of the combination driver.

#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/combinations/CombinationRows.h"

void OutFrame::AddStoredLiveCase(int strip, int combination) {
    (void)combination;
    if (caseGroupTable.Get(4, 1) < 1) return;
    int first, last;
    SpanRows(first, last);
    for (int s = first; s <= last; ++s)
        for (int p = RowFirstPoint(s), pEnd = RowLastPoint(s); p <= pEnd; ++p) {
            const PointActions r = liveCasePointActions.Get(1, 0, strip - 1, p);
            PointActions& w = pointActions.At(p);
            w.moment += r.moment;
            w.shear += r.shear;
        }
    if (strip != 1) return;
    InSpansDataSet* spans = Spans();
    for (int j = 1; spans && j <= spans->numOfSupports; ++j) {
        const SupportActions r = liveCaseSupportActions.Get(1, 0, j);
        SupportActions& w = supportActions.At(j);
        w.momentAbove += r.momentAbove;
        w.momentBelow += r.momentBelow;
        w.reaction += r.reaction + r.value3;
        w.rotation += r.rotation;
        w.shortening += r.shortening;
    }
}

void OutFrame::CalcUnfactoredUltimateEnvelope() {
    InLoadsDataSet* loads = Loads();
    InSpansDataSet* spans = Spans();
    if (!loads || !spans) return;
    pointActions.FillDefault();
    supportActions.FillDefault();
    savedPointActions.FillDefault();
    savedSupportActions.FillDefault();
    // The no-value markers: least +1e31, greatest -1e31.
    StartEnvelope(twoSlotPointEnvelope, twoSlotSupportEnvelope, 0, true, true);
    const int count = loads->combinationCount.Get(InLoadsDataSet::kUltimate);
    const int strips = StripCount();
    for (int j = 1; j <= count; ++j)
        for (int s = 1; s <= strips; ++s) {
            const int envelopeCase = ClassifyCombinationEnvelopeCases(j, 1, 0);
            pointActions.FillDefault();
            supportActions.FillDefault();
            combinationTerms.clear();
            const comborows::CaseFactors factors(*this, InLoadsDataSet::kUltimate, j);
            for (int l = 1; l <= loads->numOfLoadCases; ++l) {
                const LoadCaseInfo info = loads->loadCaseInfo.Get(l);
                if (info.loadDefinition == 2 || info.loadDefinition == 3) continue;
                switch (info.loadType) {
                case InLoadsDataSet::kLiveLoad:
                case InLoadsDataSet::kAlternateLive:
                case InLoadsDataSet::kWindLoad:
                case InLoadsDataSet::kAlternateWind:
                case InLoadsDataSet::kEarthquakeLoad:
                case InLoadsDataSet::kAlternateEarthquake:
                    continue;
                default:
                    break;
                }
                // A gravity case of the combination enters at its nominal value.
                if (factors.Of(l) != 0.0f) combinationTerms.push_back({l, 1.0f});
            }
            AddLoadCaseTerms(s, j, combinationTerms);
            if (envelopeCase == 0) {
                if (liveLoadCase > 0 && CaseFactor(InLoadsDataSet::kUltimate, j, liveLoadCase) != 0.0f)
                    AddStoredLiveCase(s, j);
                UpdateTwoSlotEnvelope(s);
            } else if (liveEnvelopeInCombination == 1) {
                AddLiveEnvelopeFraction(s, j);
            }
        }
}
