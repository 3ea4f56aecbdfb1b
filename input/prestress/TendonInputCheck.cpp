// The prestress input check: every problem of the tendons' input posted to
// the owner list's messages, each pointing at the cell to open; on the way
// the anchorage zones, effective ends and lengths of every tendon and strip,
// the tendons coupled to each other, and the tendons' profiles in the data
// set's own tendon-profile item and in the owning frame document's.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/UnitConverter.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace tendoninputcheck {

// Grids of the prestress tables.
constexpr int kTendonGrid = 16;
constexpr int kDrapeGrid = 110;
constexpr int kAdoptedGrid = 112;
constexpr int kDetailsGrid = 113;
constexpr int kJackingGrid = 116;
constexpr int kMessageView = 89;
// The design-code prestress item and its maximum jacking rows.
constexpr int kCodePrestressItem = 18;
constexpr int kBondedJackingRow = 4;
constexpr int kUnbondedJackingRow = 5;
constexpr int kPretensionedJackingRow = 6;

// Fields of the tendon table.
constexpr int kNumberOfTendons = 6;
constexpr int kLeftColumn = 10;
constexpr int kLeftType = 12;
constexpr int kLeftCoupler = 13;
constexpr int kRightColumn = 14;
constexpr int kRightDistance = 15;
constexpr int kRightType = 16;
constexpr int kRightCoupler = 17;
// Fields of the drape-locations table.
constexpr int kDrapeStart = 1;
constexpr int kLowPoint = 2;
constexpr int kDrapeEndField = 3;
constexpr int kLeftPointLoad = 4;
constexpr int kRightPointLoad = 5;
constexpr int kReverseRadius = 6;
constexpr int kRestartingStrands = 7;
constexpr int kTerminatingStrands = 8;
constexpr int kLeftTermination = 9;
constexpr int kRightTermination = 11;
// Fields of the adopted-profiles table.
constexpr int kLeftEndHeight = 1;
constexpr int kLeftPointHeight = 11;
constexpr int kRightPointHeight = 13;
// The jacking force's row of the details table.
constexpr int kJackingForceDetail = 2;

// Messages.
constexpr int kMsgNoTendon = 15113;
// A strand without a breaking load or an elastic modulus: its stresses,
// strength, strains and losses have no meaning (Ep turns every strain of
// the tendon into a stress), so the run is refused with the tendon named
// instead of any value being assumed for it.
constexpr int kMsgNoBreakingLoad = 15213;
constexpr int kMsgNoStrandModulus = 15214;
constexpr int kMsgSteelCurve = 15089;
constexpr int kMsgTooShort = 15065;
constexpr int kMsgLeftSection = 15066;
constexpr int kMsgRightSection = 15067;
constexpr int kMsgNoTendonsTwoStrips = 15073;
constexpr int kMsgNoTendonsStrip = 15074;
constexpr int kMsgTooMany = 15197;
constexpr int kMsgTooClose = 15198;
constexpr int kMsgExternalDeadEnd = 15188;
constexpr int kMsgBothEnds = 15075;
constexpr int kMsgJackingSum = 15070;
constexpr int kMsgJackingForce = 15071;
constexpr int kMsgJackingLimit = 15072;
constexpr int kMsgProfile = 15082;
constexpr int kMsgCouplerPartners = 15184;
constexpr int kMsgCouplerLiveEnds = 15185;
constexpr int kMsgLeftDrape = 15076;
constexpr int kMsgRightDrape = 15077;
constexpr int kMsgDrapeBeforeSpan = 15078;
constexpr int kMsgDrapePastSpan = 15079;
constexpr int kMsgLeftPoint = 15068;
constexpr int kMsgRightPoint = 15069;
constexpr int kMsgLowPoint = 15080;
constexpr int kMsgReverseRadius = 15081;
constexpr int kMsgNegativeStrands = 15087;
constexpr int kMsgLeftTermination = 15083;
constexpr int kMsgLeftDrawIn = 15084;
constexpr int kMsgRestarting = 15090;
constexpr int kMsgRightTermination = 15085;
constexpr int kMsgRightDrawIn = 15086;
constexpr int kMsgStraightPointLoad = 15091;
constexpr int kMsgBelowBalancedLoad = 15208;
constexpr int kMsgTopCover = 15129;
constexpr int kMsgBottomCover = 15130;
constexpr int kMsgTopAxis = 15181;
constexpr int kMsgBottomAxis = 15182;

// A quotient that is 0 where the divisor is 0 or the result not finite.
float SafeRatio(double a, double b) {
    // With a strand area of 0, or with both material factors 0, the design stress computed from
    // this comes out as 0 instead of infinity, so the anchorage-zone calculation never receives an
    // infinite stress through a zero divisor.
    if (b == 0.0) return 0.0f;
    const double q = a / b;
    return std::isfinite(q) ? static_cast<float>(q) : 0.0f;
}

// The distance x formatted in the length unit in use, with its label.
std::string LengthText(float x) {
    // The text is part of the key by which postText recognises a repeated finding, so two places
    // that format to the same text count as one place in the list.
    std::string text;
    UnitConverter::FormatValue(x, UnitConverter::GetQuantityUnit(4), text, true, true, -1, false);
    return text;
}

}  // namespace tendoninputcheck

// Returns 0 when tendon k cannot share a coupler with tendon t, 1 when it can, and 2 when it can
// and an end of anchorage type 0 is involved. Ends are 0 for left and 1 for right. Position is not
// compared here; CheckInput has already matched it before calling.
short InPrestressDataSet::MatchCoupledTendon(short k, short t, short strip, short endOfT, short endOfK) {
    if (steelType.Get(k) != steelType.Get(t) || steelDiameter.Get(k) != steelDiameter.Get(t) ||
        prestressType.Get(k) != prestressType.Get(t))
        return 0;
    if (anchorageSize.Get(k, strip) != anchorageSize.Get(t, strip) ||
        strandCount.Get(k, strip) != strandCount.Get(t, strip))
        return 0;
    // The heights at the coupled ends: point 1 of the first span, point 5
    // of the last.
    auto endHeight = [&](short tendon, short end) {
        return end == 0 ? spanRecords.Get(tendon, strip, firstSpan.Get(tendon, strip)).profileHeight[0]
                        : spanRecords.Get(tendon, strip, lastSpan.Get(tendon, strip)).profileHeight[4];
    };
    // The heights are compared exactly, with no tolerance: profiles that meet at 120 and 120.01 do
    // not match.
    if (endHeight(t, endOfT) != endHeight(k, endOfK)) return 0;
    auto typeAt = [&](short tendon, short end) {
        return end == 0 ? leftAnchorageType.Get(tendon, strip) : rightAnchorageType.Get(tendon, strip);
    };
    // For opposite ends only the end of k decides, because CheckInput learns about the side of t
    // from its own loop over the same ends. For equal ends both tendons are looked at, and one
    // type 0 among them is enough for 2.
    if (endOfT != endOfK) return typeAt(k, endOfK) == 0 ? 2 : 1;
    return typeAt(t, endOfT) != 0 && typeAt(k, endOfT) != 0 ? 1 : 2;
}

// The ineffective length moves the end inwards: an anchorage at 200 with 150 ineffective gives an
// effective start of 350. The length comes from tendonEnds, so CheckInput must have stored the
// anchorage zone of this end first.
float InPrestressDataSet::EffectiveStartOf(short tendon, short strip) const {
    return leftAnchoragePosition.Get(tendon, strip) + tendonEnds.Get(tendon, strip, 0).ineffectiveLength;
}

// Mirror of the start: an anchorage at 30000 with 150 ineffective gives 29850.
float InPrestressDataSet::EffectiveEndOf(short tendon, short strip) const {
    return rightAnchoragePosition.Get(tendon, strip) - tendonEnds.Get(tendon, strip, 1).ineffectiveLength;
}

// The order of the steps matters. The end records are sized and their partners cleared before the
// loop over tendons; within a strip the end zones come before the effective ends, the profiles
// before the covers that read them, and the partners are filled in as couplers are met. Returning
// early for a reinforced frame leaves all these arrays as they were.
bool InPrestressDataSet::CheckInput() {
    using namespace tendoninputcheck;
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    InSpansDataSet* spans = GetSpans();
    CGridDataItemList* list = itemList;
    // 1. A reinforced frame has no tendons to check.
    if (!general || general->prestressed == 'N') return true;

    bool result = true;
    // Any finding turns the result to false, warnings included, and also when there is no list to
    // receive it. In the calls below value1 is mostly the tendon, value2 the span where one
    // applies, and sub the row of the tendon table for grids that show the details of one tendon;
    // -1 stands for none.
    auto post = [&](int id, bool warning, int record, int field, int grid, int value1, int value2, int sub) {
        result = false;
        if (list) list->AddError(id, warning ? 1 : 0, record, field, grid, value1, value2, sub, -1);
    };
    // A finding along a tendon is listed once, however many strips or
    // profile points meet it at the same place.
    std::set<std::tuple<int, int, std::string, std::string>> posted;
    // The key holds the message, the record and both texts, but not field, grid or sub, so
    // findings that differ only in those are merged. Every entry goes out with the flag 1, which
    // post uses for warnings.
    auto postText = [&](int id, int record, int field, int grid, const std::string& text, const std::string& text2,
                        int sub) {
        result = false;
        if (!posted.emplace(id, record, text, text2).second) return;
        if (list) list->AddErrorText(id, 1, record, field, grid, text, text2, sub, -1);
    };

    // 2. What the data set's own updates left in its list.
    for (int i = 0; i < errorList.GetCount(); ++i) {
        if (const CError* e = errorList.GetAt(i); e && list) list->AppendError(*e);
        result = false;
    }
    // 3. No tendon.
    if (tendonCount < 1) post(kMsgNoTendon, false, -1, -1, kTendonGrid, -1, -1, -1);
    // 4. The sections the data set's own model cuts along the strips.
    if (frameModel && !frameModel->CheckSectionShapes(1)) result = false;

    // 5. The document's tendon-profile item and frame model (of the
    // document that owns the data set; the container's model without one).
    CDruxDoc* doc = sets ? sets->GetDocument() : nullptr;
    TendonProf* docProf = doc && FrameDocHooks().tendonProfiles ? FrameDocHooks().tendonProfiles(*doc) : nullptr;
    FrameModel* levelModel = doc && FrameDocHooks().modelMode5 ? FrameDocHooks().modelMode5(*doc) : nullptr;
    if (!levelModel && sets) levelModel = sets->GetFrameModel();
    // Two models are in use: the section changes near the anchorages are read from this one, while
    // the concrete's top and bottom and the extra places for the cover checks come from
    // levelModel. They are the same object when the document supplies no model of its own.
    FrameModel* inputModel = sets ? sets->GetFrameModel() : nullptr;
    if (docProf) {
        // Done once, ahead of the loops, because SolveProfile is called on this item for one
        // tendon and strip after another and the rows must start from their defaults for the whole
        // run, not for each tendon.
        docProf->FitArrays();
        docProf->solverRows.FillDefault();
    }
    const int strips = GetStripCount();
    const short layout = general->numOfStrips;
    // Tendons and strips count from 1, hence the extra element in the first two extents; the third
    // index is the end, 0 for left and 1 for right.
    if (tendonEnds.GetNumDims() != 3)
        tendonEnds.Create(MakeDefaultCheckRecord(), tendonCount + 1, strips + 1, 2);
    else
        tendonEnds.Resize(tendonCount + 1, strips + 1, 2);
    // The partners are found anew by this run.
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s)
            for (short e = 0; e < 2; ++e) tendonEnds.At(t, s, e).endPartner = -1;
    // These arrays only ever grow. With extents 6 by 3, four tendons and three strips need 5 by 4,
    // and the result is 6 by 4. Entries beyond the present tendons and strips may therefore exist
    // and must not be taken for current ones.
    for (MultiDimArray<float>* a : {&effectiveStart, &effectiveEnd, &tendonLength})
        if (a->GetExtent(0) < tendonCount + 1 || a->GetExtent(1) < strips + 1)
            a->Resize(std::max(a->GetExtent(0), tendonCount + 1), std::max(a->GetExtent(1), strips + 1));
    // The coupler positions examined so far, per strip (as many as there
    // are couplers).
    std::vector<std::vector<float>> couplerPositions(static_cast<size_t>(strips) + 1);

    InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr;
    // Without a design data set the factor is 0, so the larger-of-two choice further down falls to
    // the strand's own material factor.
    const float reinforcementFactor = design ? design->materialFactorReinforcement : 0.0f;
    const int code = general->designCodeIdx;
    const short numSpans = spans ? spans->numOfSpans : 0;
    const short leftCant = spans ? spans->leftCantilever : 0;
    const short rightCant = spans ? spans->rightCantilever : 0;
    auto spanStart = [&](int k) { return spans ? spans->spanPosition.Get(k, 1) : 0.0f; };
    auto spanEnd = [&](int k) { return spans ? spans->spanPosition.Get(k, 2) : 0.0f; };
    // The position of a tendon's end from its reference column.
    auto endPosition = [&](short tendon, short s, short end) {
        // The column number is used as a span number, so both ends are measured from the start of
        // that span, the right end too. A column at 12000 with a distance of -500 gives 11500.
        return end == 0 ? spanStart(leftAnchorageColumn.Get(tendon, s)) + leftAnchorageDistance.Get(tendon, s)
                        : spanStart(rightAnchorageColumn.Get(tendon, s)) + rightAnchorageDistance.Get(tendon, s);
    };
    // The code limit of the jacking force.
    // (The frame's copy of the design-code item shows its values as the
    // rows of its own grid.)
    float jackingLimit = 0.0f;
    if (general->prestressed == 'Y')
        jackingLimit = GetItemFloat(kCodePrestressItem, 0,
                                    general->bonded == 'Y' ? kBondedJackingRow : kUnbondedJackingRow,
                                    kCodePrestressItem, -1);
    else if (general->prestressed == 'P')
        jackingLimit = GetItemFloat(kCodePrestressItem, 0, kPretensionedJackingRow, kCodePrestressItem, -1);

    MultiDimArray<float> locations;
    locations.Create(0.0f, 20);
    // The concrete's top and bottom at a place of a strip on a side, from
    // the level model: measured once for all the tendons the check meets
    // there (nothing the check does changes the model).
    std::map<std::tuple<short, uint32_t, int>, std::pair<float, float>> concrete;
    auto concreteAt = [&](short strip, float x, int side, float* top, float* bottom) {
        // The key takes the bit pattern of x, so only an identical float finds a stored result,
        // and a NaN cannot upset the ordering of the map. The function uses levelModel unchecked;
        // callers must test it first.
        const auto key = std::make_tuple(strip, std::bit_cast<uint32_t>(x), side);
        auto found = concrete.find(key);
        if (found == concrete.end()) {
            float t = 0.0f, b = 0.0f;
            levelModel->GetConcreteTopBottomFullWidth(strip, x, side, &t, &b, -1, -1);
            found = concrete.emplace(key, std::make_pair(t, b)).first;
        }
        *top = found->second.first;
        *bottom = found->second.second;
    };

    // The places along a strip of the level model's inner points (2 to the
    // one before the last) in their order, and whether they rise (none of
    // them not a number): measured once for every tendon and span.
    struct StripPlaces {
        bool made = false, rising = true;
        std::vector<float> x;
    };
    std::vector<StripPlaces> placesOfStrips;
    // The list for a strip is built at the first request. The reference returned points into a
    // vector that a later call for a higher strip may enlarge, so it is good only until the next
    // call and must not be kept across strips.
    auto stripPlaces = [&](short strip) -> const StripPlaces& {
        const size_t at = static_cast<size_t>(std::max<short>(strip, 0));
        if (placesOfStrips.size() <= at) placesOfStrips.resize(at + 1);
        StripPlaces& p = placesOfStrips[at];
        if (p.made) return p;
        p.made = true;
        const int n = levelModel->stripPointCount.Get(strip);
        for (int i = 2; i <= n - 1; ++i) {
            const float x = spanStart(static_cast<int>(levelModel->stripPoints.Get(strip, i, 1))) +
                            levelModel->stripPoints.Get(strip, i, 2);
            // A NaN needs its own test because every comparison with it is false and it would pass
            // as rising. One such place, or one step backwards, makes the cover check walk the
            // whole list instead of searching it by halves. Equal neighbours still count as
            // rising.
            if (std::isnan(x) || (!p.x.empty() && x < p.x.back())) p.rising = false;
            p.x.push_back(x);
        }
        return p;
    };

    for (short t = 1; t <= tendonCount; ++t) {
        // 6. The tendon's steel.
        const TendonSteelRecord st = steel.Get(t);
        // The larger factor gives the lower design stress, so the more cautious of the two
        // governs.
        const float gamma = std::max(reinforcementFactor, st.materialFactorFlexure);
        // A breaking load of 186, an area of 100 and a factor of 1.15 give 0.9 * 186 * 1000 / 115,
        // about 1456. The product is formed in double and narrowed to float at the end.
        const float fpd = SafeRatio(0.9 * st.breakingLoad * 1000.0, static_cast<double>(st.strandArea) * gamma);
        // The steel is reported only when both curve parameters are 0; one of them being set is
        // enough. The four codes excluded here are never reported for it.
        if (code != 3 && code != 5 && code != 6 && code != 7 && st.curveParameterA == 0.0f &&
            st.curveParameterB == 0.0f)
            post(kMsgSteelCurve, false, -1, -1, kTendonGrid, t, -1, -1);
        // Written as a negated comparison so that a NaN is refused as well as 0 and negative
        // values; the modulus below is tested the same way.
        if (!(st.breakingLoad > 0.0f)) post(kMsgNoBreakingLoad, false, -1, -1, kTendonGrid, t, -1, -1);
        if (!(st.elasticModulus > 0.0f)) post(kMsgNoStrandModulus, false, -1, -1, kTendonGrid, t, -1, -1);

        for (short s = 1; s <= strips; ++s) {
            // 7. The tendon in the strip.
            const int kind = GetTendonKindCode(t);
            const short R = GetTendonRow(t, s);
            const short first = firstSpan.Get(t, s), last = lastSpan.Get(t, s);
            const float lap = leftAnchoragePosition.Get(t, s), rap = rightAnchoragePosition.Get(t, s);
            for (short end = 0; end < 2; ++end) {
                // Each end takes the prestress force of the span it lies in, the left end that of
                // the tendon's first span and the right end that of its last.
                const float P = spanRecords.Get(t, s, end == 0 ? first : last).prestressForce;
                TendonEndRecord& rec = tendonEnds.At(t, s, end);
                // Both zone functions write through pointers, so they are given local copies. Only
                // what is copied back into rec below is kept.
                float ineffective = rec.ineffectiveLength, transfer = rec.transferEnd;
                float startForce = rec.startForcePercent, endForce = rec.endForcePercent;
                CalcEndTransferZone(end, s, t, 0, 1.15f * P, P, kind, steelType.Get(t), &ineffective, &transfer,
                                    &startForce, &endForce);
                rec.transferEnd = transfer;
                // The transfer calculation leaves only its transferEnd in the record. The
                // ineffective length and the force percentages it wrote to the locals are dropped
                // here, and the anchorage calculation starts from the record's values again.
                // Passing the locals straight on would feed the results of the first zone into the
                // second.
                ineffective = rec.ineffectiveLength;
                float transition = rec.transitionEnd, development = rec.developmentLength;
                float fs = rec.startForcePercent, fe = rec.endForcePercent, full = rec.fullForcePercent;
                CalcEndAnchorageZone(end, s, t, 1, fpd, 1.15f * P, P, kind, steelType.Get(t), &ineffective,
                                     &transition, &development, &fs, &fe, &full);
                rec.ineffectiveLength = ineffective;
                rec.transitionEnd = transition;
                rec.developmentLength = development;
                rec.startForcePercent = fs;
                rec.endForcePercent = fe;
                rec.fullForcePercent = full;
            }
            // Reads the ineffective lengths stored just above, so it has to follow the loop over
            // both ends. The tendon length, by contrast, runs from anchorage to anchorage and does
            // not subtract them.
            effectiveStart.At(t, s) = EffectiveStartOf(t, s);
            effectiveEnd.At(t, s) = EffectiveEndOf(t, s);
            tendonLength.At(t, s) = rap - lap;

            // A right anchorage lying left of the left one gives a negative length and is caught
            // here too.
            if (rap - lap < 50.0f) post(kMsgTooShort, false, R, kLeftColumn, kTendonGrid, t, -1, -1);
            // Changes of section near an anchorage (one within 0.01 mm is
            // at the anchorage itself and accepted).
            if (inputModel) {
                const int n = inputModel->stripPointCount.Get(s);
                for (int i = 1; i <= n; ++i) {
                    const float x = spanStart(static_cast<int>(inputModel->stripPoints.Get(s, i, 1))) +
                                    inputModel->stripPoints.Get(s, i, 2);
                    float d = std::fabs(x - lap);
                    // For an anchorage at 6000, a change of section at 6004 is reported, while one
                    // at 6000.005 counts as the anchorage itself and one at 6010 is far enough
                    // away. Every strip point is tried, the first and last included, and each near
                    // one posts its own message.
                    if (0.01f < d && d < 10.0f) post(kMsgLeftSection, false, R, kLeftColumn, kTendonGrid, t, -1, -1);
                    d = std::fabs(x - rap);
                    if (0.01f < d && d < 10.0f)
                        post(kMsgRightSection, false, R, kRightColumn, kTendonGrid, t, -1, -1);
                }
            }
            // Either the number of tendons or their spacing.
            if (layout == -2) {
                // With two strips the amounts of both are added, so a tendon placed in only one of
                // them passes. The small threshold stands in for a comparison of the float sum
                // with 0.
                if (tendonNumber.Get(t, 1) + tendonNumber.Get(t, 2) + tendonSpacing.Get(t, 1) +
                        tendonSpacing.Get(t, 2) <
                    0.001f)
                    post(kMsgNoTendonsTwoStrips, false, R, kNumberOfTendons, kTendonGrid, t, -1, -1);
            } else if (tendonNumber.Get(t, 1) + tendonSpacing.Get(t, 1) < 0.001f) {
                post(kMsgNoTendonsStrip, false, R, kNumberOfTendons, kTendonGrid, t, -1, -1);
            }
            // The smallest spacing the tendons need.
            {
                // Below a the spacing is an error, between a and b a warning. Kind 5 with a
                // diameter of 12.9 gives a = 50 and b = 51.6. Other kinds with a duct width of 70
                // give a = 130 and b = 280; up to a width of 20 the two are equal and no warning
                // is possible.
                const float d = st.strandDiameter;
                float a = 0.0f, b = 0.0f;
                if (kind == 5) {
                    a = std::min(4.0f * d, 50.0f);
                    b = 4.0f * d;
                } else {
                    const float w = ductMaterial.Get(t, s).ductWidth;
                    a = w + 60.0f;
                    b = std::max(w + 60.0f, 4.0f * w);
                }
                const float number = tendonNumber.Get(t, s);
                const float W = spanRecords.Get(t, s, firstSpan.Get(t, 1)).averageStripWidth;
                if (number > 0.0f && W > 0.0f) {
                    // The strip width divided by the number is the mean spacing: 2000 for 10
                    // tendons is 200, which with a = 130 and b = 280 is a warning. As b is never
                    // less than a, testing a first reports the more severe finding only.
                    if (a > W / number)
                        post(kMsgTooMany, false, R, kNumberOfTendons, kTendonGrid, t, -1, -1);
                    else if (b > W / number)
                        post(kMsgTooMany, true, R, kNumberOfTendons, kTendonGrid, t, -1, -1);
                }
                const float spacing = tendonSpacing.Get(t, s);
                if (spacing > 0.0f) {
                    if (a > spacing)
                        post(kMsgTooClose, false, R, kNumberOfTendons, kTendonGrid, t, -1, -1);
                    else if (b > spacing)
                        post(kMsgTooClose, true, R, kNumberOfTendons, kTendonGrid, t, -1, -1);
                }
            }
            // External tendons take no bond-type dead ends.
            if (externalTendon.Get(t) == 'Y') {
                const short left = leftAnchorageType.Get(t, s), right = rightAnchorageType.Get(t, s);
                // Types 1 and 2 are the bond-type dead ends; each end is judged separately, so a
                // tendon can get two messages.
                if (left == 1 || left == 2) post(kMsgExternalDeadEnd, false, R, kLeftType, kTendonGrid, t, -1, -1);
                if (right == 1 || right == 2)
                    post(kMsgExternalDeadEnd, false, R, kRightType, kTendonGrid, t, -1, -1);
            }
            if (rap - lap < 10000.0f && leftAnchorageType.Get(t, s) == 0 && rightAnchorageType.Get(t, s) == 0)
                post(kMsgBothEnds, false, R, kLeftType, kTendonGrid, t, -1, -1);
            // The jacking sequence's four stages.
            {
                float proportion = 0.0f, time = 0.0f, strength = 0.0f;
                for (int i = 0; i < 4; ++i) {
                    // Each stage takes three neighbouring columns starting at 4: stage 0 uses 4, 5
                    // and 6, stage 3 uses 13, 14 and 15.
                    proportion += jackingSequence.Get(t, 4 + 3 * i);
                    time += jackingSequence.Get(t, 5 + 3 * i);
                    strength += jackingSequence.Get(t, 6 + 3 * i);
                }
                // The proportions must add up to 100, with 0.01 either way for rounding. The times
                // and strengths need only a sum that is not practically 0. All three share one
                // message and differ in the field, which picks the column to open.
                if (proportion < 99.99f || proportion > 100.01f)
                    post(kMsgJackingSum, false, 0, 0, kJackingGrid, t, 0, R);
                if (time < 0.01f) post(kMsgJackingSum, false, 0, 1, kJackingGrid, t, 0, R);
                if (strength < 0.01f) post(kMsgJackingSum, false, 0, 2, kJackingGrid, t, 0, R);
            }
            const float jacking = jackingForcePercent.Get(t, s);
            if (jacking < 0.0f || jacking > 98.0f)
                post(kMsgJackingForce, false, kJackingForceDetail, 0, kDetailsGrid, t, 0, R);
            // Independent of the range test above and only a warning: with a limit of 85, a force
            // of 90 gives this alone, while 99 gives both messages.
            if (jacking > jackingLimit) post(kMsgJackingLimit, true, kJackingForceDetail, 0, kDetailsGrid, t, 0, R);
            // The profile, in the own item and then in the document's.
            bool ownProfile = true, docProfile = docProf != nullptr;
            // The document's item is solved only after the own profile succeeded. When the own one
            // fails, docProfile stays true, but ownProfile is false and that alone keeps the
            // passes and the cover checks below from running.
            if (tendonProf && tendonProf->CalculateProfile(t, s) != 0) {
                post(kMsgProfile, false, -1, -1, kTendonGrid, t, -1, -1);
                ownProfile = false;
            } else if (docProf) {
                docProf->SolveProfile(t, s, 0);
                if (docProf->status > 0) {
                    post(kMsgProfile, false, -1, -1, kTendonGrid, t, -1, -1);
                    docProfile = false;
                }
            }
            if (!tendonProf) ownProfile = false;

            // 9. The couplers at the two ends.
            for (short e = 0; e < 2; ++e) {
                if (coupler.Get(t, s, e) != 'Y') continue;
                const float X = endPosition(t, s, e);
                std::vector<float>& seen = couplerPositions[static_cast<size_t>(s)];
                bool examined = false;
                // Both ends of all tendons in a strip share this list, compared exactly. When the
                // right end of one tendon and the left end of the next meet at 12000, the
                // lower-numbered tendon examines the coupler and the other one skips it, so a
                // coupler is reported once.
                for (float p : seen) examined = examined || p == X;
                if (examined) continue;
                seen.push_back(X);
                float Ns = 0.0f, No = 0.0f, Ms = 0.0f, Mo = 0.0f;
                bool liveSame = false, liveOpposite = false;
                short partner = -1;
                // The loop includes t itself, so its own number and spacing are part of the sums
                // for its side. The loop over the opposite ends leaves t out, since a tendon
                // cannot be its own partner.
                for (short k = 1; k <= tendonCount; ++k) {
                    if (coupler.Get(k, s, e) == 'N' || endPosition(k, s, e) != X) continue;
                    const short match = MatchCoupledTendon(k, t, s, e, e);
                    if (match <= 0) continue;
                    Ns += tendonNumber.Get(k, s);
                    // Spacings are turned into tendons per 10000 of width so that they can be
                    // added: two tendons at 1000 give 10 + 10, which balances one at 500 with 20.
                    if (tendonSpacing.Get(k, s) > 0.0f) Ms += 10000.0f / tendonSpacing.Get(k, s);
                    if (match == 2) liveSame = true;
                }
                const short other = static_cast<short>(1 - e);
                for (short j = 1; j <= tendonCount; ++j) {
                    if (j == t || coupler.Get(j, s, other) == 'N' || endPosition(j, s, other) != X) continue;
                    const short match = MatchCoupledTendon(j, t, s, e, other);
                    if (match < 1) continue;
                    No += tendonNumber.Get(j, s);
                    if (tendonSpacing.Get(j, s) > 0.0f) Mo += 10000.0f / tendonSpacing.Get(j, s);
                    if (match == 2) liveOpposite = true;
                    // Every matching tendon on the other side gets t as its partner at once,
                    // whatever the outcome. For t itself the last match, the one with the highest
                    // number, is remembered and recorded only if the outcome allows it.
                    tendonEnds.At(j, s, other).endPartner = t;
                    partner = j;
                }
                // 0 means the two sides do not balance, 1 that both have a live end, 2 that all is
                // well. A sum of 0 on the side of t is not compared, so tendons given by spacing
                // alone are judged by Ms and Mo. Numbers of 4 against 3 give 0.
                short outcome = ((Ns != 0.0f && No != Ns) || (Ms != 0.0f && Mo != Ms)) ? 0 : 2;
                // Comes second on purpose of effect: live ends on both sides replace an imbalance,
                // so the coupler then gets the warning instead of the error, and t still gets its
                // partner.
                if (liveSame && liveOpposite) outcome = 1;
                if (outcome >= 1 && partner > 0) tendonEnds.At(t, s, e).endPartner = partner;
                const int field = e == 0 ? kLeftCoupler : kRightCoupler;
                if (outcome == 0) post(kMsgCouplerPartners, false, R, field, kTendonGrid, t, -1, -1);
                if (outcome == 1) post(kMsgCouplerLiveEnds, true, R, field, kTendonGrid, t, -1, -1);
            }

            // 8. The spans. The covers' checks read each profile at many
            // places along the tendon: the segments are indexed by position
            // for them.
            struct ProfilePasses {
                TendonProf* own;
                TendonProf* doc;
                // The destructor ends the passes when the strip's block is left, so no later
                // tendon or strip is read through the index of this one. The continue statements
                // in the loop over spans stay inside that block and do not end them.
                ~ProfilePasses() {
                    if (own) own->EndProfilePass();
                    if (doc) doc->EndProfilePass();
                }
            } passes{ownProfile ? tendonProf.get() : nullptr, ownProfile && docProfile ? docProf : nullptr};
            if (passes.own) passes.own->BeginProfilePass(t, s);
            if (passes.doc) passes.doc->BeginProfilePass(t, s);
            // The profile is not solved again over the spans.
            SpanLocationsOrder spanOrder;
            // A left cantilever is span 0 and a right one is numSpans + 1: three spans with both
            // run from 0 to 4, without either from 1 to 3.
            for (short k = static_cast<short>(1 - leftCant); k <= numSpans + rightCant; ++k) {
                const TendonSpanRecord r = spanRecords.Get(t, s, k);
                const short Q = ToTendonSpan(t, s, k);
                // Places in the span record count from the span's start; adding S makes them
                // comparable with lap, rap and the strip's places.
                const float S = spanStart(k);
                auto postSpan = [&](int id, bool warning, int field, int grid = kDrapeGrid) {
                    post(id, warning, Q, field, grid, t, k, R);
                };
                if (r.leftAnchorageInSpan > r.leftStraightLength + 0.01f) postSpan(kMsgLeftDrape, false, kDrapeStart);
                if (r.drapeEnd - 0.01f > r.rightAnchorageInSpan) postSpan(kMsgRightDrape, false, kDrapeEndField);
                // In a cantilever the drape has to begin exactly at the anchorage, without the
                // 0.01 allowed elsewhere; the right cantilever is the mirror image.
                if (k == 0 && r.leftStraightLength != r.leftAnchorageInSpan)
                    postSpan(kMsgLeftDrape, false, kDrapeStart);
                if (k == numSpans + 1 && r.drapeEnd != r.rightAnchorageInSpan)
                    postSpan(kMsgRightDrape, false, kDrapeEndField);
                if (k == first) {
                    if (lap - S > r.leftStraightLength + 0.01f) postSpan(kMsgLeftDrape, false, kDrapeStart);
                    // The place stored in the span must agree with the anchorage position to
                    // within 0.1. With lap 6200 and S 6000 it should be 200: 200.05 passes, 200.2
                    // does not. The negated form reports a NaN as well.
                    if (!(lap - S - 0.1f < r.leftAnchorageInSpan && r.leftAnchorageInSpan < lap - S + 0.1f))
                        postSpan(kMsgLeftDrape, false, kDrapeStart);
                }
                if (k == last) {
                    if (r.drapeEnd - 0.01f > rap - S) postSpan(kMsgRightDrape, false, kDrapeEndField);
                    if (!(rap - S - 0.1f < r.rightAnchorageInSpan && r.rightAnchorageInSpan < rap - S + 0.1f))
                        postSpan(kMsgRightDrape, false, kDrapeEndField);
                }
                if (k >= first) {
                    // This is the data set's own spanPosition, not the one of the spans data set
                    // from which S is taken. It bounds where drape and anchorage may lie.
                    const float A = spanPosition.Get(k, 1);
                    if (A - 0.01f > r.leftStraightLength + S) postSpan(kMsgDrapeBeforeSpan, false, kDrapeStart);
                    if (A - 0.01f > r.leftAnchorageInSpan + S) postSpan(kMsgDrapeBeforeSpan, false, kDrapeStart);
                }
                if (k <= last) {
                    const float B = spanPosition.Get(k, 2);
                    if (r.drapeEnd + S > B + 0.01f) postSpan(kMsgDrapePastSpan, false, kDrapeEndField);
                    if (r.rightAnchorageInSpan + S > B + 0.01f) {
                        // In the last span of the strip the cell to correct is the right distance
                        // in the tendon table, so the message points there instead of at the drape
                        // table.
                        if (k == numSpans + rightCant)
                            post(kMsgDrapePastSpan, false, R, kRightDistance, kTendonGrid, t, k, -1);
                        else
                            postSpan(kMsgDrapePastSpan, false, kDrapeEndField);
                    }
                }
                // Point-load locations.
                if (r.profileType == 5 &&
                    !(r.leftStraightLength + 10.0f <= r.leftPointLoadLocation &&
                      r.leftPointLoadLocation <= r.drapeEnd - 10.0f))
                    postSpan(kMsgLeftPoint, false, kLeftPointLoad);
                if (r.profileType == 6) {
                    // The order wanted is drape start, left point, right point, drape end, with at
                    // least 10 between neighbours. Two points closer than that to each other break
                    // both conditions and bring both messages.
                    if (!(r.leftStraightLength + 10.0f <= r.leftPointLoadLocation &&
                          r.leftPointLoadLocation <= r.rightPointLoadLocation - 10.0f))
                        postSpan(kMsgLeftPoint, false, kLeftPointLoad);
                    if (!(r.leftPointLoadLocation + 10.0f <= r.rightPointLoadLocation &&
                          r.rightPointLoadLocation <= r.drapeEnd - 10.0f))
                        postSpan(kMsgRightPoint, false, kRightPointLoad);
                }
                // The low point of a parabola with a point at its low point.
                if (k >= first && k <= last && r.profileType == 1) {
                    const short extent = tendonExtent.Get(t, s);
                    bool skip = (k == 0 && k == first) || (k == numSpans + 1 && k == last);
                    // An end span with case 2 is exempt from the low-point check on the side that
                    // the tendon's extent names: 3 or 4 for the first span, 2 or 4 for the last. A
                    // cantilever in which the tendon ends is exempt in any case.
                    if (k == first && r.endSpanCase == 2 && (extent == 3 || extent == 4)) skip = true;
                    if (k == last && r.endSpanCase == 2 && (extent == 2 || extent == 4)) skip = true;
                    if (!skip) {
                        const float L = spans ? spans->spanLength.Get(k) : 0.0f;
                        // For a span of 8000 the margin is 400. With a left straight length of 500
                        // and the right anchorage at 8000, the low point must lie between 900 and
                        // 7600.
                        if (r.lowPointLocation < r.leftStraightLength + L / 20.0f)
                            postSpan(kMsgLowPoint, false, kLowPoint);
                        if (r.lowPointLocation > r.rightAnchorageInSpan - L / 20.0f)
                            postSpan(kMsgLowPoint, false, kLowPoint);
                    }
                }
                if (general->prestressed != 'P' && ductMaterial.Get(t, s).minReverseRadius > r.reverseCurveRadius &&
                    first <= k && k <= last)
                    postSpan(kMsgReverseRadius, true, kReverseRadius);
                if (r.fullLengthStrands < 0) postSpan(kMsgNegativeStrands, false, kTerminatingStrands);
                // Strands stopped before the tendon's ends.
                const float X = S + r.leftTerminationLocation;
                if (r.leftTerminatingStrands != 0 || r.leftRestartingStrands != 0) {
                    // With the left anchorage at 0, strands stopped at 5000 are an error, at 9000
                    // a warning, and from 12000 on they are accepted. The right side below
                    // measures the same limits back from the right anchorage.
                    if (X - lap < 6000.0f)
                        postSpan(kMsgLeftTermination, false, kLeftTermination);
                    else if (X - lap < 12000.0f)
                        postSpan(kMsgLeftDrawIn, true, kLeftTermination);
                }
                if (r.leftRestartingStrands != 0) {
                    int stopping = 0;
                    for (short j = k; j <= numSpans + rightCant; ++j) {
                        const TendonSpanRecord rj = spanRecords.Get(t, s, j);
                        // Strands that restart at X must stop again further right, more than 1000
                        // beyond it, in this span or a later one. With 4 restarting at 14000, 2
                        // stopping at 14800 do not count and 3 stopping at 20000 are too few, so
                        // the message is posted.
                        if (X + 1000.0f < spanEnd(j) - rj.rightTerminationLocation)
                            stopping += rj.rightTerminatingStrands;
                    }
                    if (stopping < r.leftRestartingStrands)
                        post(kMsgRestarting, false, Q, kRestartingStrands, kDrapeGrid, t, s, R);
                }
                if (r.rightTerminatingStrands != 0) {
                    const float Y = spanEnd(k) - r.rightTerminationLocation;
                    if (rap - Y < 6000.0f)
                        postSpan(kMsgRightTermination, false, kRightTermination);
                    else if (rap - Y < 12000.0f)
                        postSpan(kMsgRightDrawIn, true, kRightTermination);
                }
                if ((r.profileType == 5 || r.profileType == 6) && std::fabs(r.adoptedLeftPointDrape) < 0.1f)
                    postSpan(kMsgStraightPointLoad, true, kLeftPointHeight, kAdoptedGrid);
                if (r.profileType == 6 && std::fabs(r.adoptedRightPointDrape) < 0.1f)
                    postSpan(kMsgStraightPointLoad, true, kRightPointHeight, kAdoptedGrid);

                // 10. Covers and axis distances along the span.
                if (!ownProfile || k < first || k > last) continue;
                short count = 0;
                CollectSpanProfileLocations(t, s, k, &count, &locations, &spanOrder);
                std::vector<float> xs;
                // The array counts from 1, the vector from 0; the profile's own places take the
                // first count elements of xs.
                for (short i = 1; i <= count; ++i) xs.push_back(locations.Get(i));
                if (levelModel) {
                    const StripPlaces& places = stripPlaces(s);
                    const float lo = S + r.leftAnchorageInSpan, hi = S + r.rightAnchorageInSpan;
                    // Where the places rise, those inside the span lie
                    // together from the first beyond its start.
                    size_t i = 0;
                    if (places.rising)
                        i = static_cast<size_t>(std::upper_bound(places.x.begin(), places.x.end(), lo) - places.x.begin());
                    for (; i < places.x.size(); ++i) {
                        const float x = places.x[i];
                        // Leaving early is right only for rising places; in an unordered list a
                        // later place may still lie inside the span, so the loop goes on and the
                        // next test sorts them out. Both limits are exclusive.
                        if (places.rising && !(x < hi)) break;
                        if (!(lo < x && x < hi)) continue;
                        bool listed = false;
                        for (float v : xs) listed = listed || v == x;
                        // Model places are added at the back and not sorted in, because the choice
                        // of sides below finds the tendon's first and last place by their index
                        // among the profile's own.
                        if (!listed) xs.push_back(x);
                    }
                }
                const float ductDepth = ductMaterial.Get(t, s).ductDepth;
                const float top = topCover.Get(t, s), bottom = bottomCover.Get(t, s);
                for (size_t i = 0; i < xs.size(); ++i) {
                    const float x = xs[i];
                    const bool side2 = !(k == first && i == 0);
                    // Compared with count, not with the size of xs, since the model's places
                    // follow the profile's last one. At the tendon's first place side 2 is left
                    // out and at its last place side 1; everywhere else both sides are judged,
                    // which matters where the section steps.
                    const bool side1 = !(k == last && static_cast<int>(i) + 1 == count);
                    float T1 = 0.0f, B1 = 0.0f, T2 = 0.0f, B2 = 0.0f;
                    if (levelModel) {
                        concreteAt(s, x, 2, &T2, &B2);
                        concreteAt(s, x, 1, &T1, &B1);
                    }
                    float p = 0.0f, slope = 0.0f;
                    tendonProf->GetProfileAt(t, s, x, &p, &slope);
                    // Profile heights count upwards and the concrete's levels downwards, hence the
                    // sign. D serves as the duct's underside and U as its top: a height of -220
                    // with a duct depth of 70 gives 220 and 150.
                    const float D = -p, U = D - ductDepth;
                    // The place and the span as a message gives them.
                    auto postAt = [&](int id) {
                        postText(id, Q, kLeftEndHeight, kAdoptedGrid, LengthText(x - S), std::to_string(k), R);
                    };
                    if ((side2 && 0.9f * top + T2 > U) || (side1 && 0.9f * top + T1 > U)) postAt(kMsgTopCover);
                    // A tenth of the typed cover may be missing. With the concrete's bottom at 250
                    // and a cover of 30 the limit is 223, so a depth of 220 passes and 225 is
                    // reported.
                    if ((side2 && D > B2 - 0.9f * bottom) || (side1 && D > B1 - 0.9f * bottom)) postAt(kMsgBottomCover);
                    if (docProfile) {
                        float q = 0.0f, qSlope = 0.0f;
                        docProf->GetProfileAt(t, s, x, &q, &qSlope);
                        const float a = -q;
                        const float aTop = general->topAxisDepthLimit, aBottom = general->bottomAxisDepthLimit;
                        // The limits are taken 15 larger than set. A limit of 35 asks for 50: with
                        // the concrete from 0 to 250, the document's profile must lie between
                        // depths 50 and 200.
                        if ((side2 && aTop + 15.0f > a - T2) || (side1 && aTop + 15.0f > a - T1)) postAt(kMsgTopAxis);
                        if ((side2 && aBottom + 15.0f > B2 - a) || (side1 && aBottom + 15.0f > B1 - a))
                            postAt(kMsgBottomAxis);
                    }
                }
            }
        }
    }
    // 12. The spans whose tendon balances less than it should: less than
    // the load to balance typed for it, or, for a tendon laid out by its
    // number of tendons, markedly less than it balanced before the span's
    // length was changed (FindBalanceShortfalls).
    for (const BalanceShortfall& f : FindBalanceShortfalls())
        postText(tendoninputcheck::kMsgBelowBalancedLoad, ToTendonSpan(f.tendon, 1, f.span), kLeftEndHeight,
                 kAdoptedGrid, std::to_string(f.tendon), f.values, GetTendonRow(f.tendon, 1));

    // 11. The message window shows the findings.
    if (!result) MarkForUpdate(kMessageView);
    // False after warnings alone as well, so a caller that treats errors and warnings differently
    // has to tell them apart by the entries in the list.
    return result;
}
