// The reinforcement of a frame made by the New Frame command: one top and
// one bottom design zone per strip over the whole frame, and the design
// code's arrangement rules and shear legs.
#include "defaults/decking/DefMetalDecking.h"
#include "tests/input/reinforcement/ReinforcementTestSupport.h"

using reinftest::ReinforcementFrame;

namespace {

// Adds nothing to the base fixture, so the tests differ from it only in their suite name. Each
// test creates its own document with NewFrame, reads the reinforcement through Reinf and ends with
// Close.
class ReinforcementNewFrame : public ReinforcementFrame {};

}  // namespace

TEST_F(ReinforcementNewFrame, EveryStripHasOneTopAndOneBottomZoneOverTheFrame) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    InReinfDataSet& r = Reinf(*doc);
    const InSpansDataSet& spans = Spans(*doc);
    const InGeneralDataSet& general = *doc->GetDataSets()->GetGeneralDataSet();
    ASSERT_EQ(r.GetStripCount(), 2);
    // Strips count from 1, so two strips need an extent of 3 with index 0 left unused. The second
    // extent of 6 covers kinds 0 to 5.
    EXPECT_EQ(r.layers.GetExtent(0), 3);
    EXPECT_EQ(r.layers.GetExtent(1), 6);
    EXPECT_EQ(r.layerCounts.GetExtent(0), 3);
    for (int s = 1; s <= 2; ++s)
        for (int k = 0; k <= 1; ++k) {
            SCOPED_TRACE(testing::Message() << "strip " << s << " kind " << k);
            // A fatal check, because the reference taken next needs layer 1 to exist.
            ASSERT_EQ(r.GetLayerCount(s, k), 1);
            const ReinfLayer& z = r.Layer(s, k, 1);
            EXPECT_EQ(z.kind, k);
            EXPECT_EQ(z.placementType, 4);
            EXPECT_EQ(z.leftRefColumn, 1);
            // A negative distance lies to the left of the reference column: the zone begins 1500
            // before column 1, at the end of the left cantilever.
            EXPECT_FLOAT_EQ(z.leftDistance, -1500.0f);
            EXPECT_EQ(z.rightRefColumn, 4);
            EXPECT_FLOAT_EQ(z.rightDistance, spans.spanLength.Get(4));  // the right end offset
            EXPECT_FLOAT_EQ(r.GetLeftEndLocation(s, k, 1), r.GetFrameStart());
            EXPECT_FLOAT_EQ(r.GetRightEndLocation(s, k, 1), r.GetFrameEnd());
            // Kind 0 is the top face and kind 1 the bottom, and each takes its own general cover.
            EXPECT_FLOAT_EQ(z.leftCover, k == 0 ? general.topCover : general.bottomCover);
            EXPECT_FLOAT_EQ(z.rightCover, z.leftCover);
            for (float dev : {z.leftDevTension, z.leftDevCompression, z.rightDevTension, z.rightDevCompression})
                EXPECT_FLOAT_EQ(dev, 100.0f);
            EXPECT_EQ(z.prevLeftRefColumn, 1);
            EXPECT_EQ(z.prevRightRefColumn, 4);
            EXPECT_EQ(z.steelType, r.arrangementRules.Get(k).defaultSteelType);
        }
    // No other layers; strip 0 is held and empty.
    for (int k = 2; k < 6; ++k) EXPECT_EQ(r.GetLayerCount(1, k), 0);
    EXPECT_EQ(r.GetLayerCount(0, 0), 0);
    EXPECT_EQ(r.interactive, 1);
    Close(doc);
}

TEST_F(ReinforcementNewFrame, OneStripFrameHasArraysOfTwoStrips) {
    // Has to be set before NewFrame, which builds the frame from these settings.
    TheNewFrameSettings().structuralSystem = 0;
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    InReinfDataSet& r = Reinf(*doc);
    ASSERT_EQ(r.GetStripCount(), 1);
    EXPECT_EQ(r.layers.GetExtent(0), 2);
    EXPECT_EQ(r.GetLayerCount(1, 0), 1);
    EXPECT_EQ(r.GetLayerCount(1, 1), 1);
    // With one strip the valid indexes are 0 and 1, so the getter must answer 0 for strip 2 and
    // not read past the extent.
    EXPECT_EQ(r.GetLayerCount(2, 0), 0);  // outside the arrays
    EXPECT_EQ(r.currentStrip, 0);
    Close(doc);
}

TEST_F(ReinforcementNewFrame, CreateDefaultZonesFillsOnlyEmptyStripsAndFaces) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    InReinfDataSet& r = Reinf(*doc);
    // A marker value: rebuilding the zone would replace it with the general top cover.
    r.Layer(1, 0, 1).leftCover = 77.0f;
    // Clearing the count alone makes this face empty, while the top face of strip 2 still has its
    // zone.
    r.layerCounts.At(2, 1) = 0;
    r.CreateDefaultZones(2);
    EXPECT_FLOAT_EQ(r.Layer(1, 0, 1).leftCover, 77.0f);  // strip 1 keeps its zones
    EXPECT_EQ(r.GetLayerCount(2, 1), 1);
    EXPECT_EQ(r.Layer(2, 1, 1).kind, 1);
    Close(doc);
}

TEST_F(ReinforcementNewFrame, ArrangementRulesAndShearLegsComeFromTheDesignCode) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    InReinfDataSet& r = Reinf(*doc);
    FrameDataSets& sets = *doc->GetDataSets();
    // A slab without earthquake design: limits records 1 and 2, arrangement
    // record 1.
    auto codeFloat = [&](int item, int field, int record) {
        CellValueRef ref;
        EXPECT_TRUE(sets.GetItem(item, 0)->GetCellValuePointer(ref, field, record, item, 0, nullptr));
        // A cell that holds no float yields -1, so the comparison fails without dereferencing
        // null.
        return ref.AsFloat() ? *ref.AsFloat() : -1.0f;
    };
    for (int j = 0; j < 2; ++j) {
        // Rules count from 0 and records from 1: top rule 0 reads record 1, bottom rule 1 reads
        // record 2.
        EXPECT_FLOAT_EQ(r.arrangementRules.Get(j).maxBarSpacing, codeFloat(19, 2, 1 + j)) << j;
        EXPECT_FLOAT_EQ(r.arrangementRules.Get(j).minBarSpacing, codeFloat(19, 3, 1 + j)) << j;
    }
    // Here both faces share record 1 and differ by field instead, 0 for top and 1 for bottom.
    EXPECT_FLOAT_EQ(r.arrangementRules.Get(0).minContinuous, codeFloat(20, 0, 1));
    EXPECT_FLOAT_EQ(r.arrangementRules.Get(1).minContinuous, codeFloat(20, 1, 1));
    EXPECT_FLOAT_EQ(r.arrangementRules.Get(1).minIntoEndSupport, codeFloat(20, 2, 1));
    EXPECT_FLOAT_EQ(r.arrangementRules.Get(1).minIntoInternalSupport, codeFloat(20, 3, 1));
    // Equal shear sizes: 2, 4 and 6 legs.
    EXPECT_EQ(r.generalReinf.Get(2).numberOfLegs, 2);
    EXPECT_EQ(r.generalReinf.Get(3).numberOfLegs, 4);
    EXPECT_EQ(r.generalReinf.Get(4).numberOfLegs, 6);
    Close(doc);
}

TEST_F(ReinforcementNewFrame, ShearLegsFollowTheBarSizesAndTheCode) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    InReinfDataSet& r = Reinf(*doc);
    InGeneralDataSet& general = *doc->GetDataSets()->GetGeneralDataSet();
    struct Case {
        short sizes[3];
        int code;
        // Expected legs for entries 2 to 5. The loop below sets bar sizes for entries 2 to 4 only;
        // the last value varies with the code, being 2 for code 2 and 1 for the others.
        short legs[4];
    };
    // Each repeat of a bar size adds two legs. Sizes 10, 12, 10 give 2, 2, 4, because the second
    // 10 follows an earlier one; three equal sizes give 2, 4, 6.
    const Case cases[] = {
        {{10, 12, 10}, 0, {2, 2, 4, 1}},
        {{10, 10, 12}, 9, {2, 4, 2, 1}},
        {{12, 12, 12}, 2, {2, 4, 6, 2}},
        {{10, 12, 14}, 12, {2, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (int i = 0; i < 3; ++i) r.generalReinf.At(2 + i).barSize = c.sizes[i];
        general.designCodeIdx = c.code;
        // Runs after both sizes and code are in place. The cases share one document, so the call
        // must overwrite earlier legs: 2, 4, 6 from the third case become 2, 2, 2 in the fourth.
        r.ApplyDefaultShearLegs();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r.generalReinf.Get(2 + i).numberOfLegs, c.legs[i]) << i;
    }
    Close(doc);
}

TEST_F(ReinforcementNewFrame, MetalDecksOverAllSpansWhenTheSettingsAskForThem) {
    // The materials offer one sheet with one thickness row.
    auto* d = dynamic_cast<DefMetalDecking*>(materials->List().GetItem(30, 0));
    // The cast gives null for an item of another type as well as for a missing one.
    ASSERT_NE(d, nullptr);
    d->AddSheet(-1, 30, 0);
    d->AddProfileRow(-1, 607, 0, 0);
    // Row 0 exists only after the sheet and its profile row have been added.
    DeckSheetProperties& p = d->suppliers.At(0).profiles.At(0).properties.At(0);
    p.thickness = 1;
    p.width = 600;
    p.height = 55;
    p.area = 1000;
    struct Case {
        int metalDecking;
        // Indexes from 0; a -1 in any one of them leaves the frame without decks even when
        // metalDecking is 1.
        short supplier, sheet, thickness;
        int decks;
    };
    // The three spans and the left cantilever.
    const Case cases[] = {{1, 0, 0, 0, 4}, {1, -1, 0, 0, 0}, {1, 0, -1, 0, 0}, {1, 0, 0, -1, 0}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metalDecking << " " << c.supplier << " " << c.sheet << " " << c.thickness);
        // All four fields are written for each case, so nothing carries over from the one before.
        NewFrameSettings& s = TheNewFrameSettings();
        s.metalDecking = c.metalDecking;
        s.deckingSupplier = c.supplier;
        s.deckingSheetType = c.sheet;
        s.deckingThickness = c.thickness;
        CFrameDoc* doc = NewFrame();
        ASSERT_NE(doc, nullptr);
        InReinfDataSet& r = Reinf(*doc);
        ASSERT_EQ(r.GetLayerCount(1, 5), c.decks);
        for (short i = 1; i <= c.decks; ++i) {
            // Deck i runs from column i - 1 to column i: deck 1 covers the left cantilever, from 0
            // to 1, and deck 4 the last span, from 3 to 4.
            EXPECT_EQ(r.Layer(1, 5, i).leftRefColumn, i - 1);
            EXPECT_EQ(r.Layer(1, 5, i).rightRefColumn, i);
            EXPECT_EQ(r.Layer(1, 5, i).kind, 5);
        }
        // Decks go into strip 1 only, whatever the settings.
        EXPECT_EQ(r.GetLayerCount(2, 5), 0);
        EXPECT_EQ(r.interactive, 1);
        Close(doc);
    }
}
