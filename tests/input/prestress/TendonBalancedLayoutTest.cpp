// Tendons laid out from balanced loads, default profile data recalculated
// on a selection of tendon rows, the tendon of a new prestressed frame and
// the re-initialised spans of a tendon, on new frame documents made the way
// File > New > Frame makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "document/ErrorList.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

namespace tendon_balanced_layout_test {

using D = CNewFrameDialog;

// What the New Frame dialog is given for a prestressed frame of three
// 8000 mm spans.
struct FrameChoice {
    int system = 6;  // 1 flat plate, 3 one-way slab, 6 beam and slab
    const char* tendons = "0";
    const char* middleTendons = "0";
    const char* balanced = "0";
    int stressingEnds = 2;
    bool leftCantilever = false;
};

// A program past its first start, with the shipped design code and
// materials configured; frames are made by File > New > Frame.
class BalancedLayout : public newframecommand::NewFrameCommandTest {
protected:
    // The New Frame dialog filled in as a user does.
    static void Fill(D& d, const FrameChoice& c) {
        d.SelectComboFromWindow(D::kSystem, c.system);
        Type(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        d.CheckItem(D::kPrestressed, true);
        d.OnCommand(D::kPrestressed);
        if (c.leftCantilever) {
            d.CheckItem(D::kLeft, true);
            d.OnCommand(D::kLeft);
            Type(d, D::kCantileverLength, "2000");
        }
        TypeFrameDimensions(d);
        d.SelectComboFromWindow(D::kStressingEnds, c.stressingEnds);
        if (std::string(c.balanced) != "0") Type(d, D::kBalancedLoad, c.balanced);
        if (std::string(c.tendons) != "0") Type(d, D::kTendons, c.tendons);
        if (std::string(c.middleTendons) != "0") Type(d, D::kMiddleTendons, c.middleTendons);
    }
    // File > New > Frame with the dialog filled in and OK.
    CFrameDoc* NewPrestressedFrame(const FrameChoice& c) {
        return NewFrameBy([c](D& d) { Fill(d, c); });
    }
    static InPrestressDataSet& Prestress(CFrameDoc* doc) { return *doc->GetDataSets()->GetPrestressDataSet(); }
    // A frame without tendons whose monostrand anchorage takes four strands
    // per duct and whose self-weight case carries a uniform load on every
    // span; the settings it was made from are kept for the tendon.
    CFrameDoc* LoadedFrame(int system, bool leftCantilever = false) {
        FrameChoice c;
        c.system = system;
        c.leftCantilever = leftCantilever;
        CFrameDoc* doc = NewPrestressedFrame(c);
        if (!doc) return nullptr;
        FrameDataSets& sets = *doc->GetDataSets();
        filenewframe::DeleteTheNewFramesTendons(doc);
        EXPECT_EQ(sets.GetPrestressDataSet()->tendonCount, 0);
        auto* mono = dynamic_cast<DefBondedStrand*>(sets.GetItem(32, 0));
        EXPECT_NE(mono, nullptr);
        if (mono && mono->anchorages.GetExtent(0) > 0) {
            AnchorageRecord& a = mono->anchorages.At(0);
            a.transferStrength = 22.0f;
            a.anchorFriction = 2.0f;
            a.drawIn = 6.0f;
            a.maxJackingForce = 80.0f;
            for (int j = 0; j < mono->ducts.Get(0)->GetExtent(0); ++j) {
                DuctRecord& d = mono->ducts.Get(0)->At(j);
                d.cableCount = 4;
                d.depth = 19.0f;
                d.width = 70.0f;
                d.centroidDistance = 3.0f;
                d.friction = 0.2f;
                d.wobble = 0.01f;
            }
        }
        InLoadsDataSet& loads = *sets.GetLoadsDataSet();
        const InSpansDataSet& spans = *sets.GetSpansDataSet();
        const int selfWeight = loads.UpdateSelfWeightLoadCase();
        EXPECT_GT(selfWeight, 0);
        const int first = spans.leftCantilever ? 0 : 1;
        const int pieces = spans.numOfSpans - first + 1;
        if (loads.spanLoadSegments.GetExtent(1) < pieces)
            loads.spanLoadSegments.Resize(loads.numOfLoadCases + 1, pieces);
        for (int k = first; k <= spans.numOfSpans; ++k) {
            LoadSegmentRecord piece;
            piece.refColumn = static_cast<short>(k);
            piece.endDistance = spans.spanLength.Get(k);
            piece.startLoad = piece.endLoad = 10.0f;  // kN/m
            loads.spanLoadSegments.At(selfWeight, k - first) = piece;
        }
        loads.loadCount.At(selfWeight, 9) = static_cast<short>(pieces);
        return doc;
    }
    // The New Frame settings of a balanced-load layout.
    static NewFrameSettings BalancedSettings(float fraction) {
        NewFrameSettings s = TheNewFrameSettings();
        s.balancedLoadFraction = fraction;
        s.tendonCount = 0.0f;
        s.middleStripTendonCount = 0.0f;
        s.stressingEnds = 2;
        return s;
    }
    void Close(CDruxDoc* doc) {
        doc->SetModifiedFlag(false);
        GetMainFrame()->CloseCurrentDoc();
    }
};

// The number of tendons that the governing span's requirement gives with
// its available drape and its force: worked from the stored values.
float NumberByHand(const InPrestressDataSet& p, short t, short s) {
    float most = 0.0f;
    for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k) {
        const TendonSpanRecord& r = p.spanRecords.Get(t, s, k);
        if (r.availableParabolaDrape == 0.0f || r.prestressForce == 0.0f || r.fullLengthStrands == 0) continue;
        const float n = r.stripLoadFraction * r.effectToBalance[0] / (r.availableParabolaDrape / 1000.0f) /
                        (r.fullLengthStrands * r.prestressForce);
        most = std::max(most, n);
    }
    return most;
}

TEST_F(BalancedLayout, ANewFrameLaidOutFromItsSelfWeightBalancesItInEverySpan) {
    struct Case {
        const char* name;
        int system;
        short strips;
        float shares[2];  // the load each strip takes
    };
    const Case cases[] = {
        {"beam and slab", 6, 1, {1.0f, 0.0f}},
        {"flat plate, column and middle strip", 1, 2, {0.7f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameDoc* doc = LoadedFrame(c.system);
        ASSERT_NE(doc, nullptr);
        InPrestressDataSet& p = Prestress(doc);
        ASSERT_EQ(p.GetStripCount(), c.strips);
        p.AddNewFrameTendon(BalancedSettings(0.8f));
        ASSERT_EQ(p.tendonCount, 1);
        EXPECT_EQ(p.highlightChanges, 1);
        for (short s = 1; s <= c.strips; ++s) {
            SCOPED_TRACE(s);
            // The number, not the spacing, for a beam and for a prestressed
            // two-strip frame.
            const float number = p.tendonNumber.Get(1, s);
            EXPECT_GT(number, 0.0f);
            EXPECT_EQ(p.tendonSpacing.Get(1, s), 0.0f);
            EXPECT_GE(p.balancedLoadRounds[s], 1);
            EXPECT_LT(p.balancedLoadRounds[s], 30);
            EXPECT_NEAR(number, NumberByHand(p, 1, s), 0.02f * number);
            float mostAdopted = 0.0f;
            for (short k = 1; k <= 3; ++k) {
                const TendonSpanRecord& r = p.spanRecords.Get(1, s, k);
                SCOPED_TRACE(k);
                EXPECT_NEAR(r.stripLoadFraction, c.shares[s - 1], 1e-5f);
                EXPECT_FLOAT_EQ(p.balanceFractions.Get(1, k, 0), 0.8f);
                // Every span balances its share of the load; the governing
                // one with the whole of its available drape.
                EXPECT_NEAR(r.balancedUniformLoad, 100.0f * c.shares[s - 1], 2.0f);
                EXPECT_LE(r.parabolaDrapePercent, 100.5f);
                mostAdopted = std::max(mostAdopted, r.parabolaDrapePercent);
                EXPECT_FLOAT_EQ(p.spanTendonCount.Get(1, s, k), number);
            }
            EXPECT_NEAR(mostAdopted, 100.0f, 1.0f);
        }
        Close(doc);
    }
}

TEST_F(BalancedLayout, AnOpposedDrapeAndLoadStopTheRecalculationWithNothingChanged) {
    CFrameDoc* doc = LoadedFrame(6);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(doc);
    p.AddNewFrameTendon(BalancedSettings(1.0f));
    ASSERT_EQ(p.tendonCount, 1);
    const float number = p.tendonNumber.Get(1, 1);
    ASSERT_GT(number, 0.0f);
    // The middle span is to balance an upward extra load only: its sagging
    // drape opposes it.
    p.SetBalancedLoadInputs(0, 1, 0.0f, 0.0f, 0.0f, -30.0f, 100.0f, 0.0f);
    ASSERT_LT(p.spanRecords.Get(1, 1, 2).effectToBalance[0], 0.0f);
    ASSERT_GT(p.spanRecords.Get(1, 1, 2).availableParabolaDrape, 0.0f);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 2).drapeSignOk, 0);
    const MultiDimArray<TendonSpanRecord> records = p.spanRecords;
    const MultiDimArray<float> counts = p.spanTendonCount;
    const MultiDimArray<float> fractions = p.balanceFractions;

    p.RecalculateFromBalancedLoads({3215, false}, 0);
    EXPECT_EQ(p.RecalculateTendonFromBalancedLoads(1, 3214, 0), 0);
    EXPECT_EQ(p.tendonNumber.Get(1, 1), number);
    EXPECT_EQ(p.tendonSpacing.Get(1, 1), 0.0f);
    for (short k = 0; k <= 4; ++k) {
        EXPECT_TRUE(p.spanRecords.Get(1, 1, k) == records.Get(1, 1, k)) << k;
        EXPECT_EQ(p.spanTendonCount.Get(1, 1, k), counts.Get(1, 1, k)) << k;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.balanceFractions.Get(1, k, i), fractions.Get(1, k, i)) << k;
    }
    Close(doc);
}

TEST_F(BalancedLayout, RoundingTheNumberOrSpacingFollowsItsThresholds) {
    struct Case {
        const char* name;
        short memberType, stripType;
        float width;  // the width that turns a number into a spacing
        short spacingMode, rounding;
        float value, expected;
    };
    const Case cases[] = {
        // Spacings below 100 mm in steps of 10, from 100 mm in steps of 100.
        {"95 mm, number up", 0, 2, 0, 1, 3215, 95, 90},
        {"95 mm, number down", 0, 2, 0, 1, 3216, 95, 100},
        {"92 mm, number down", 0, 2, 0, 1, 3216, 92, 90},
        {"98 mm, number up", 0, 2, 0, 1, 3215, 98, 100},
        {"250 mm, number up", 0, 2, 0, 1, 3215, 250, 200},
        {"250 mm, number down", 0, 2, 0, 1, 3216, 250, 300},
        {"137 mm, number up", 0, 2, 0, 1, 3215, 137, 100},
        // A number of tendons: up ignores fractions to 0.3, down rounds up
        // from 0.7.
        {"beam 4.2 up", 1, 0, 0, 0, 3215, 4.2f, 4},
        {"beam 4.4 up", 1, 0, 0, 0, 3215, 4.4f, 5},
        {"beam 4.6 down", 1, 0, 0, 0, 3216, 4.6f, 4},
        {"beam 4.8 down", 1, 0, 0, 0, 3216, 4.8f, 5},
        {"beam 4 up", 1, 0, 0, 0, 3215, 4.0f, 4},
        {"accepted as calculated", 1, 0, 0, 0, 3214, 4.6f, 4.6f},
        {"two-way slab 4.8 down", 0, 2, 3500, 0, 3216, 4.8f, 5},
        // A one-way slab of a nominal width under 2000 mm rounds the
        // spacing the number gives over that width.
        {"one-way 10 over 1500, up", 0, 0, 1500, 0, 3215, 10, 15},
        {"one-way 10 over 1500, down", 0, 0, 1500, 0, 3216, 10, 7.5f},
        {"one-way over 2400: a number", 0, 0, 2400, 0, 3215, 4.2f, 4},
        {"one-way without a width", 0, 0, 1, 0, 3215, 4.2f, 4.2f},
        {"one-way, a tiny number", 0, 0, 1500, 0, 3215, 0.05f, 0.05f},
        // A spacing that would round to nothing is kept.
        {"5 mm, number up", 0, 2, 0, 1, 3215, 5, 5},
        {"one-way 400 over 1500, up", 0, 0, 1500, 0, 3215, 400, 400},
    };
    FrameChoice choice;
    CFrameDoc* doc = NewPrestressedFrame(choice);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(doc);
    InGeneralDataSet& general = *doc->GetDataSets()->GetGeneralDataSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        general.memberType = c.memberType;
        general.stripTypeIdx = c.stripType;
        p.spacingWidth = c.width;
        float v = c.value;
        p.RoundTendonNumber(&v, c.rounding, c.spacingMode);
        EXPECT_NEAR(v, c.expected, 1e-4f);
    }
    Close(doc);
}

TEST_F(BalancedLayout, TheCommandRoundsTheNumberAndLaysOneWaySlabsOutBySpacing) {
    {
        SCOPED_TRACE("beam");
        CFrameDoc* doc = LoadedFrame(6);
        ASSERT_NE(doc, nullptr);
        InPrestressDataSet& p = Prestress(doc);
        p.AddNewFrameTendon(BalancedSettings(0.9f));
        ASSERT_EQ(p.tendonCount, 1);
        p.RecalculateFromBalancedLoads({3214, false}, 0);
        const float v = p.tendonNumber.Get(1, 1);
        ASSERT_GT(v, 0.0f);
        const float f = std::floor(v);
        // A beam is laid out by number even when the spacing is asked for.
        p.RecalculateFromBalancedLoads({3215, true}, 0);
        EXPECT_NEAR(p.tendonNumber.Get(1, 1), v - f > 0.3f ? f + 1 : f, 1e-3f) << v;
        EXPECT_EQ(p.tendonSpacing.Get(1, 1), 0.0f);
        p.RecalculateFromBalancedLoads({3216, false}, 0);
        EXPECT_NEAR(p.tendonNumber.Get(1, 1), v - f >= 0.7f ? f + 1 : f, 1e-3f) << v;
        for (short k = 1; k <= 3; ++k) EXPECT_EQ(p.spanTendonCount.Get(1, 1, k), p.tendonNumber.Get(1, 1));
        Close(doc);
    }
    {
        SCOPED_TRACE("one-way slab");
        CFrameDoc* doc = LoadedFrame(3);
        ASSERT_NE(doc, nullptr);
        InPrestressDataSet& p = Prestress(doc);
        ASSERT_EQ(doc->GetDataSets()->GetGeneralDataSet()->stripTypeIdx, 0);
        p.AddNewFrameTendon(BalancedSettings(0.9f));
        ASSERT_EQ(p.tendonCount, 1);
        // A new one-way slab is laid out by spacing.
        EXPECT_EQ(p.tendonNumber.Get(1, 1), 0.0f);
        EXPECT_GT(p.tendonSpacing.Get(1, 1), 0.0f);
        p.RecalculateFromBalancedLoads({3214, true}, 0);
        const float spacing = p.tendonSpacing.Get(1, 1);
        EXPECT_EQ(p.tendonNumber.Get(1, 1), 0.0f);
        ASSERT_GT(spacing, 0.0f);
        ASSERT_LT(spacing, 1e9f);
        // Each span counts the tendons its strip width holds at the spacing.
        for (short k = 1; k <= 3; ++k) {
            const float width = p.spanRecords.Get(1, 1, k).averageStripWidth;
            EXPECT_GT(width, 0.0f);
            EXPECT_FLOAT_EQ(p.spanTendonCount.Get(1, 1, k), width / spacing) << k;
            EXPECT_NEAR(p.spanRecords.Get(1, 1, k).balancedUniformLoad, 100.0f, 2.0f) << k;
        }
        // Rounding the number up takes the spacing down to its step.
        const float step = spacing >= 100.0f ? 100.0f : 10.0f;
        const float q = spacing / step;
        p.RecalculateFromBalancedLoads({3215, true}, 0);
        EXPECT_NEAR(p.tendonSpacing.Get(1, 1), step * (q - std::floor(q) > 0.7f ? std::ceil(q) : std::floor(q)),
                    1e-2f)
            << spacing;
        Close(doc);
    }
}

TEST_F(BalancedLayout, TheNumberEachSpanNeedsAndTheDrapesThatNumberNeeds) {
    CFrameDoc* doc = LoadedFrame(6, true);  // a beam with a left cantilever
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(doc);
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->leftCantilever, 1);
    p.AddNewFrameTendon(BalancedSettings(1.0f));
    ASSERT_EQ(p.tendonCount, 1);
    ASSERT_EQ(p.firstSpan.Get(1, 1), 0);
    const float number = p.tendonNumber.Get(1, 1);
    ASSERT_GT(number, 0.0f);

    // The cantilever's drape balances its load with the number, measured
    // from its end value at the support; span 1 meets it there at the same
    // depth below the top.
    const TendonSpanRecord& c = p.spanRecords.Get(1, 1, 0);
    const TendonSpanRecord& s1 = p.spanRecords.Get(1, 1, 1);
    ASSERT_NE(c.effectToBalance[0], 0.0f);
    const float drape = c.stripLoadFraction * c.effectToBalance[0] / number / c.prestressForce /
                        static_cast<float>(c.fullLengthStrands) * 1000.0f;
    EXPECT_NEAR(c.adoptedParabolaDrape, drape, 0.01f * std::fabs(drape) + 0.6f);
    EXPECT_NEAR(c.profileHeight[3], c.concreteLevels[3][2] + c.adoptedParabolaDrape, 0.6f);
    EXPECT_NEAR(p.GetSpanMaxDepth(0) - c.profileHeight[4], p.GetSpanMaxDepth(1) - s1.profileHeight[1], 0.6f);
    EXPECT_FLOAT_EQ(s1.profileHeight[0], s1.profileHeight[1]);

    std::vector<float> perSpan;
    // A short span takes no part; the result is the largest of the others.
    p.spanRecords.At(1, 1, 3).endSpanCase = 2;
    const float most = p.CalcRequiredTendons(1, 1, 0, perSpan, 0);
    ASSERT_GE(perSpan.size(), 5u);
    EXPECT_EQ(perSpan[3], 0.0f);
    EXPECT_FLOAT_EQ(most, std::max({perSpan[0], perSpan[1], perSpan[2]}));
    EXPECT_GT(most, 0.0f);
    EXPECT_FLOAT_EQ(p.tendonNumber.Get(1, 1), most);
    p.spanRecords.At(1, 1, 3).endSpanCase = 0;

    // Resetting to the maximum-drape profile reaches spans off the tendon.
    p.lastSpan.At(1, 1) = 2;
    p.spanRecords.At(1, 1, 3).profileHeight[2] += 50.0f;
    p.CalcRequiredTendons(1, 1, 0, perSpan, 0);
    const TendonSpanRecord& off = p.spanRecords.Get(1, 1, 3);
    EXPECT_FLOAT_EQ(off.profileHeight[2], off.limitHeight[2] + off.adjustedParabolaValue);
    EXPECT_EQ(off.adoptedParabolaDrape, off.availableParabolaDrape);
    p.lastSpan.At(1, 1) = 3;

    // A span with nothing to balance runs straight between its parabola
    // ends and keeps its low-point offset.
    TendonSpanRecord& idle = p.spanRecords.At(1, 1, 2);
    for (float& e : idle.effectToBalance) e = 0.0f;
    idle.adjustedParabolaValue = 7.0f;
    p.CalcDrapesForTendons(1, 1);
    EXPECT_FLOAT_EQ(idle.profileHeight[2], (idle.profileHeight[1] + idle.profileHeight[3]) / 2.0f);
    EXPECT_EQ(idle.adoptedParabolaDrape, 0.0f);
    EXPECT_EQ(idle.adjustedParabolaValue, 7.0f);

    // By spacing, spans that need no tendons give the spacing 1e10 and
    // store no number.
    for (short k = 0; k <= 3; ++k)
        for (float& e : p.spanRecords.At(1, 1, k).effectToBalance) e = 0.0f;
    EXPECT_EQ(p.CalcRequiredTendons(1, 1, 1, perSpan, 1), 1e10f);
    EXPECT_EQ(p.tendonNumber.Get(1, 1), 0.0f);
    EXPECT_EQ(p.tendonSpacing.Get(1, 1), 1e10f);

    // A beam counts its tendons whatever spacing is stored.
    p.SetTendonQuantity(1, 1, 3.0f, 500.0f);
    for (short k = 0; k <= 3; ++k) EXPECT_FLOAT_EQ(p.spanTendonCount.Get(1, 1, k), 3.0f) << k;
    Close(doc);
}

// ---------------------------------------------------------------- default profile data

TEST_F(BalancedLayout, RecalculateProfilesActsOnTheSelectedTendonRowsAsChosen) {
    CFrameDoc* doc = LoadedFrame(1);  // flat plate: a column and a middle strip
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(doc);
    ASSERT_EQ(p.GetStripCount(), 2);
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    const MultiDimArray<TendonSpanRecord> fresh = p.spanRecords;
    using Choice = InPrestressDataSet::ProfileRecalcChoice;
    enum Expect { kept, reset };
    struct Case {
        const char* name;
        Choice choice;
        bool lowerLimits;  // hand-made allowable heights too
        short firstRow, rowCount;
        Expect heights[2][2];  // [tendon - 1][strip - 1]
        Expect limits;         // of every tendon row selected
    };
    const Case cases[] = {
        {"adopted profiles, from a middle-strip row to a column-strip row", Choice{}, false, 1, 2,
         {{kept, reset}, {reset, kept}}, kept},
        {"drape locations to the face of columns on the first row", Choice{true, false, true, 3204}, false, 0, 1,
         {{reset, kept}, {kept, kept}}, kept},
        {"nothing chosen: only what depends on the profile", Choice{false, false, false, 3203}, false, 0, 4,
         {{kept, kept}, {kept, kept}}, kept},
        {"covers without the adopted profiles", Choice{false, true, false, 3203}, true, 0, 4,
         {{kept, kept}, {kept, kept}}, reset},
        {"covers with the adopted profiles", Choice{false, true, true, 3203}, true, 0, 4,
         {{reset, reset}, {reset, reset}}, reset},
        {"a selection reaching beyond the last tendon", Choice{true, true, true, 3206}, true, 3, 2,
         {{kept, kept}, {kept, kept}}, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hand-made profiles: the middle span's low point 40 mm up, its
        // drape left as it was.
        p.spanRecords = fresh;
        for (short t = 1; t <= 2; ++t)
            for (short s = 1; s <= 2; ++s) {
                TendonSpanRecord& r = p.spanRecords.At(t, s, 2);
                r.profileHeight[2] += 40.0f;
                if (c.lowerLimits) r.limitHeight[2] -= 25.0f;
            }
        const MultiDimArray<TendonSpanRecord> edited = p.spanRecords;
        p.RecalculateDefaultProfiles(c.choice, c.firstRow, c.rowCount);
        const bool beyond = c.firstRow + c.rowCount > 4;
        for (short t = 1; t <= 2; ++t)
            for (short s = 1; s <= 2; ++s) {
                SCOPED_TRACE(std::to_string(t) + "/" + std::to_string(s));
                const short row = p.GetTendonRow(t, s);
                const bool selected = !beyond && row >= c.firstRow && row < c.firstRow + c.rowCount;
                const TendonSpanRecord& now = p.spanRecords.Get(t, s, 2);
                const TendonSpanRecord& before = fresh.Get(t, s, 2);
                if (beyond) {
                    EXPECT_TRUE(now == edited.Get(t, s, 2));
                    continue;
                }
                const float raised = before.profileHeight[2] + 40.0f;
                if (c.heights[t - 1][s - 1] == reset)
                    EXPECT_NEAR(now.profileHeight[2], before.profileHeight[2], 0.6f);
                else
                    EXPECT_NEAR(now.profileHeight[2], raised, 0.6f);
                if (selected) {
                    // The drape follows the heights the row keeps.
                    EXPECT_NEAR(now.adoptedParabolaDrape,
                                before.adoptedParabolaDrape - (now.profileHeight[2] - before.profileHeight[2]), 0.6f);
                    EXPECT_NEAR(now.limitHeight[2], before.limitHeight[2] - (c.limits == reset ? 0.0f : 25.0f * c.lowerLimits),
                                0.6f);
                } else {
                    EXPECT_TRUE(now == edited.Get(t, s, 2));
                }
                // The "Drape Tendons to" choice is written only with the
                // drape locations.
                for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k)
                    EXPECT_EQ(p.spanRecords.Get(t, s, k).drapeTo,
                              selected && c.choice.drapeLocations ? c.choice.drapeTo : 3203)
                        << k;
            }
    }
    Close(doc);
}

// ---------------------------------------------------------------- the spans of a tendon

TEST_F(BalancedLayout, ReinitialisingTheSpansOfATendonTouchesOnlySpansWhoseRoleChanged) {
    CFrameDoc* doc = LoadedFrame(6);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(doc);
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    ASSERT_EQ(p.firstSpan.Get(1, 1), 1);
    ASSERT_EQ(p.lastSpan.Get(1, 1), 3);
    const MultiDimArray<TendonSpanRecord> fresh = p.spanRecords;

    // A span that keeps its role is not touched, heights and all.
    p.spanRecords.At(1, 1, 2).profileHeight[2] += 40.0f;
    const MultiDimArray<TendonSpanRecord> edited = p.spanRecords;
    p.InitTendonSpans(1, 1, 1, 3, 0);
    for (short k = 1; k <= 3; ++k) EXPECT_TRUE(p.spanRecords.Get(1, 1, k) == edited.Get(1, 1, k)) << k;

    // A span whose role changed gets the defaults of its role, and the
    // heights at its supports meet its neighbours' again.
    p.spanRecords = fresh;
    TendonSpanRecord& stale = p.spanRecords.At(1, 1, 2);
    stale.endSpanCase = 1;
    stale.profileType = 4;
    for (float& h : stale.profileHeight) h = 300.0f;
    // The neighbours' support heights were set by hand.
    p.spanRecords.At(1, 1, 1).profileHeight[4] -= 30.0f;
    p.spanRecords.At(1, 1, 3).profileHeight[0] -= 20.0f;
    p.InitTendonSpans(1, 1, 2, 2, 0);
    const TendonSpanRecord& r = p.spanRecords.Get(1, 1, 2);
    EXPECT_EQ(r.endSpanCase, 0);
    EXPECT_EQ(r.profileType, 0);
    EXPECT_NEAR(r.profileHeight[0], fresh.Get(1, 1, 1).profileHeight[4] - 30.0f, 0.6f);
    EXPECT_NEAR(r.profileHeight[4], fresh.Get(1, 1, 3).profileHeight[0] - 20.0f, 0.6f);
    EXPECT_NEAR(r.profileHeight[2], fresh.Get(1, 1, 2).profileHeight[2], 0.6f);
    // The drape follows its ends, which moved with the supports.
    EXPECT_NEAR(r.adoptedParabolaDrape,
                (r.profileHeight[1] + r.profileHeight[3]) / 2.0f - fresh.Get(1, 1, 2).profileHeight[2], 0.6f);
    EXPECT_LT(r.adoptedParabolaDrape, fresh.Get(1, 1, 2).adoptedParabolaDrape - 1.0f);
    EXPECT_FLOAT_EQ(r.stripLoadFraction, 1.0f);

    // A span the tendon left becomes a default record.
    p.spanRecords = fresh;
    p.lastSpan.At(1, 1) = 2;
    p.InitTendonSpans(1, 1, 3, 3, 0);
    TendonSpanRecord expected = p.MakeDefaultTendonSpanRecord();
    expected.reverseCurveRadius = std::max(p.GetDefaultReverseCurveRadius(), p.ductMaterial.Get(1, 1).minReverseRadius);
    EXPECT_TRUE(p.spanRecords.Get(1, 1, 3) == expected);
    EXPECT_EQ(p.spanRecords.Get(1, 1, 3).endSpanCase, -1);
    p.lastSpan.At(1, 1) = 3;

    // An empty range still refreshes the spans' number of tendons.
    p.spanRecords = fresh;
    p.tendonNumber.At(1, 1) = 3.0f;
    p.InitTendonSpans(1, 1, 3, 2, 0);
    for (short k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(p.spanTendonCount.Get(1, 1, k), 3.0f) << k;
    Close(doc);
}

// ---------------------------------------------------------------- the new frame's tendon

TEST_F(BalancedLayout, FileNewFrameGivesAPrestressedFrameItsTendon) {
    struct Case {
        const char* name;
        FrameChoice choice;
        short tendons;
        float numbers[2];
        short leftType, rightType;
    };
    const Case cases[] = {
        {"beam, 4 tendons stressed at both ends", {6, "4", "0", "0", 2}, 1, {4, 0}, 0, 0},
        {"flat plate, 4 and 3 in the middle strip, left end", {1, "4", "3", "0", 0}, 1, {4, 3}, 0, 1},
        {"one-way slab, 4 tendons, right end", {3, "4", "0", "0", 1}, 1, {4, 0}, 1, 0},
        // Neither typed: the tendon is added all the same, one tendon per
        // strip, so that Calculate has a tendon profile to run with.
        {"neither a number nor a balanced load", {6, "0", "0", "0", 2}, 1, {1, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameDoc* doc = NewPrestressedFrame(c.choice);
        ASSERT_NE(doc, nullptr);
        InPrestressDataSet& p = Prestress(doc);
        ASSERT_EQ(p.tendonCount, c.tendons);
        EXPECT_EQ(p.highlightChanges, 1);
        for (short s = 1; s <= p.GetStripCount() && c.tendons > 0; ++s) {
            SCOPED_TRACE(s);
            const float number = s == 1 || c.numbers[1] > 0 ? c.numbers[s - 1] : 1.0f;
            EXPECT_FLOAT_EQ(p.tendonNumber.Get(1, s), number);
            // The spans count the tendons of the new number.
            for (short k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(p.spanTendonCount.Get(1, s, k), number) << k;
            EXPECT_EQ(p.leftAnchorageType.Get(1, s), c.leftType);
            EXPECT_EQ(p.rightAnchorageType.Get(1, s), c.rightType);
            EXPECT_EQ(p.firstSpan.Get(1, s), 1);
            EXPECT_EQ(p.lastSpan.Get(1, s), 3);
        }
        Close(doc);
    }
}

// A new frame of three spans laid out from 0.8 of its self weight (New
// Frame's "Balanced Load" field), then the drop panels page's simple/detail
// switch pressed twice and the geometry marks it leaves worked off, as the
// next edit does: nothing of the frame changed, so the tendon keeps every
// profile height, and each span's minimum number of tendons is the one its
// own balance moment needs with the drape it has, the force needed being
// M / a: share x M / (a / 1000) / (strands x force per strand). The layout
// chose the drapes so that its number of tendons carries every span, so
// every span needs that number. The beam's middle span: 1.0 x 302.4 kNm /
// 0.3677 m / (5 x 109.92 kN) = 1.496; the flat plate's column strip there:
// 0.7 x 280 / 0.1158 / (5 x 117.29) = 2.886. (Before, New Frame kept the
// numbers of the full available drape from before the layout, 302.4 /
// 0.4857 / 549.6 = 1.133 and 196 / 0.1757 / 586.5 = 1.90, and the re-solve
// after the switch moved them.) The re-solve derives the drapes from the
// heights as stored, rounded to the 0.1 mm the adopted profiles show, so
// the drapes and the balanced loads may move by that rounding alone.
TEST_F(BalancedLayout, ANewFrameLaidOutFromItsSelfWeightKeepsItsTendonThroughAnUnchangedGeometryPass) {
    for (int system : {6, 1}) {
        SCOPED_TRACE(system == 6 ? "beam and slab" : "flat plate");
        FrameChoice c;
        c.system = system;
        c.balanced = "0.8";
        CFrameDoc* doc = NewPrestressedFrame(c);
        ASSERT_NE(doc, nullptr);
        InPrestressDataSet& p = Prestress(doc);
        ASSERT_EQ(p.tendonCount, 1);
        auto needByHand = [&](short s, short k) {
            const TendonSpanRecord& r = p.spanRecords.Get(1, s, k);
            return r.stripLoadFraction * r.effectToBalance[0] / (r.adoptedParabolaDrape / 1000.0f) /
                   (r.fullLengthStrands * r.strandForce);
        };
        const auto made = p.spanRecords;
        for (short s = 1; s <= p.GetStripCount(); ++s)
            for (short k = p.firstSpan.Get(1, s); k <= p.lastSpan.Get(1, s); ++k) {
                const float need = needByHand(s, k);
                ASSERT_GT(need, 0.0f) << "strip " << s << " span " << k;
                EXPECT_NEAR(p.spanRecords.Get(1, s, k).minTendonNumber, need, 1e-3f * need)
                    << "strip " << s << " span " << k << " as New Frame made it";
                EXPECT_NEAR(need, p.tendonNumber.Get(1, s), 2e-3f * need) << "strip " << s << " span " << k;
            }
        // The drop panels' simple/detail switch, twice (the second press
        // makes every drop prismatic with the top sizes it already has),
        // then the next edit's geometry pass.
        FrameDataSets& sets = *doc->GetDataSets();
        InDropsDataSet& drops = *sets.GetDropsDataSet();
        for (int press = 0; press < 2; ++press) {
            drops.detailView = static_cast<short>(1 - drops.detailView);
            drops.ApplyViewChange();
        }
        ASSERT_EQ(drops.detailView, 0);
        ASSERT_TRUE(drops.IsGeometryChanged());
        sets.ApplyGeometryChanges();
        for (short s = 1; s <= p.GetStripCount(); ++s)
            for (short k = p.firstSpan.Get(1, s); k <= p.lastSpan.Get(1, s); ++k) {
                SCOPED_TRACE(testing::Message() << "strip " << s << " span " << k);
                const TendonSpanRecord& before = made.Get(1, s, k);
                const TendonSpanRecord& after = p.spanRecords.Get(1, s, k);
                for (int i = 0; i < 7; ++i) EXPECT_EQ(after.profileHeight[i], before.profileHeight[i]) << i + 1;
                EXPECT_NEAR(after.adoptedParabolaDrape, before.adoptedParabolaDrape, 0.1f);
                EXPECT_NEAR(after.balancedUniformLoad, before.balancedUniformLoad,
                            1e-3f * std::fabs(before.balancedUniformLoad));
                EXPECT_NEAR(after.minTendonNumber, before.minTendonNumber, 1e-3f * before.minTendonNumber);
                EXPECT_NEAR(after.minTendonNumber, needByHand(s, k), 1e-3f * after.minTendonNumber);
                EXPECT_NEAR(after.relativeMinTendonRatio, before.relativeMinTendonRatio, 1e-3f);
            }
        Close(doc);
    }
}

// The command "Recalculate tendons and drapes from balanced loads" on a
// tendon of a typed number (its drapes the full available ones), after 0.8
// of the self weight was asked to be balanced: it lays the tendon out and
// each span's minimum number of tendons is the one its balance moment needs
// with the drape the layout gave it, share x M / (a / 1000) / (strands x
// force per strand), the number the layout chose (before, the numbers of
// the full drapes from before the layout stayed).
TEST_F(BalancedLayout, TheCommandLeavesEachSpanTheNumberItsNewDrapeNeeds) {
    CFrameDoc* doc = LoadedFrame(6);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(doc);
    NewFrameSettings typed = BalancedSettings(0.0f);
    typed.tendonCount = 4.0f;
    p.AddNewFrameTendon(typed);
    ASSERT_EQ(p.tendonCount, 1);
    for (short k = p.firstSpan.Get(1, 1); k <= p.lastSpan.Get(1, 1); ++k) p.balanceFractions.At(1, k, 0) = 0.8f;
    p.UpdateTendonAllSpans(1);
    p.RecalculateFromBalancedLoads({3214, false}, 0);
    for (short k = p.firstSpan.Get(1, 1); k <= p.lastSpan.Get(1, 1); ++k) {
        const TendonSpanRecord& r = p.spanRecords.Get(1, 1, k);
        const float need =
            r.stripLoadFraction * r.effectToBalance[0] / (r.adoptedParabolaDrape / 1000.0f) / (r.fullLengthStrands * r.strandForce);
        ASSERT_GT(need, 0.0f) << k;
        EXPECT_NEAR(r.minTendonNumber, need, 1e-3f * need) << "span " << k;
        EXPECT_NEAR(need, p.tendonNumber.Get(1, 1), 2e-3f * need) << "span " << k;
    }
    Close(doc);
}

TEST_F(BalancedLayout, ANewFramesTendonIsThereWhenTheSavedFrameIsOpenedAgain) {
    const FrameChoice choice{1, "4", "3", "0", 2};
    CFrameDoc* doc = NewPrestressedFrame(choice);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Prestress(doc).tendonCount, 1);
    const std::string path = folder_ + "new tendon.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    Close(doc);

    // A fresh program state: the New Frame choices forgotten.
    TheNewFrameSettings() = NewFrameSettings();
    CDruxDocTemplate* frames = CDruxRegistry::FindDocTemplate(229, -1);
    ASSERT_NE(frames, nullptr);
    auto* opened = dynamic_cast<CFrameDoc*>(frames->OpenDocumentFile(path.c_str(), false));
    ASSERT_NE(opened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InPrestressDataSet& p = Prestress(opened);
    ASSERT_EQ(p.tendonCount, 1);
    ASSERT_EQ(p.GetStripCount(), 2);
    EXPECT_FLOAT_EQ(p.tendonNumber.Get(1, 1), 4.0f);
    EXPECT_FLOAT_EQ(p.tendonNumber.Get(1, 2), 3.0f);
    EXPECT_EQ(p.leftAnchorageType.Get(1, 1), 0);
    EXPECT_EQ(p.rightAnchorageType.Get(1, 1), 0);
    for (short s = 1; s <= 2; ++s) {
        EXPECT_EQ(p.firstSpan.Get(1, s), 1);
        EXPECT_EQ(p.lastSpan.Get(1, s), 3);
        EXPECT_GT(p.spanRecords.Get(1, s, 2).availableParabolaDrape, 0.0f);
    }
    opened->SetModifiedFlag(false);
    opened->SetAutoDelete(true);
    opened->OnCloseDocument();
}

}  // namespace tendon_balanced_layout_test


namespace tendon_balanced_layout_test {

// Check Logic on the tendon of a new prestressed flat plate: the frame's
// concrete is the materials' default grade, so the jacking stages have
// their stressing times (15070 used to report all four times 0, the age of
// a strength in a frame without a concrete grade), and the shipped strand
// gives its "1% Stress" and "Breaking Strain", so a stress-strain curve is
// fitted (15089 is not reported).
TEST_F(BalancedLayout, CheckLogicOnANewFramesTendonFindsItsStressingTimes) {
    const FrameChoice choice{1, "4", "3", "0", 2};
    CFrameDoc* doc = NewPrestressedFrame(choice);
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InGeneralDataSet& general = *sets.GetGeneralDataSet();
    // The default grades of the materials' general record.
    auto* materials = dynamic_cast<DefMaterialsGeneral*>(sets.GetItem(24, 0));
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(general.spanConcrete, materials->spanningMembers);
    EXPECT_EQ(general.compositeConcrete, materials->compositeElements);
    EXPECT_EQ(general.columnConcrete, materials->columns);
    EXPECT_GE(general.spanConcrete, 0);
    const float f28 = general.GetSpanConcreteStrength(false);
    ASSERT_GT(f28, 0.0f);

    InPrestressDataSet& p = Prestress(doc);
    ASSERT_EQ(p.tendonCount, 1);
    // Bonded monostrand: 25 % at 7 MPa, 75 % at the anchorage's transfer
    // strength; the first stage's time is the age of 7 MPa concrete, worked
    // with the normal strength gain.
    EXPECT_FLOAT_EQ(p.jackingSequence.Get(1, 4), 25.0f);
    EXPECT_FLOAT_EQ(p.jackingSequence.Get(1, 6), 7.0f);
    const double d = 1.0 - std::log(7.0 / f28) / 0.25;
    EXPECT_NEAR(p.jackingSequence.Get(1, 5), 28.0 / (d * d), 1e-3);

    GetMainFrame()->CheckCurrentDoc(1, -1, 1);
    int steelCurve = 0;
    for (int i = 0; i < sets.GetErrorCount(); ++i) {
        const CError* e = sets.GetError(i);
        EXPECT_NE(e->msgId, 15070) << "field " << e->field;
        if (e->msgId == 15089) ++steelCurve;
    }
    EXPECT_EQ(steelCurve, 0);
    Close(doc);
}

}  // namespace tendon_balanced_layout_test
