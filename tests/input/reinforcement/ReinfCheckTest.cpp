// The reinforcement input check on the flat slab: one case per message,
// with its id, warning flag, grid, record, field and strip (extra = strip -
// 1), the location texts, the code's cover margin and the decking messages.
#include <functional>
#include <string>

#include "platform/StringTable.h"
#include "tests/input/reinforcement/ReinfFrameTestSupport.h"

namespace {

using reinftest::SlabFrame;

// Spoils a sound frame in one respect at a time and compares what CheckInput returns and posts
// with what is expected. Layers come from Place, or from Deck once GiveDecking has filled the
// supplier's tables, and the messages are read back from the error list in sets. Layers, settings
// and errors all live in the fixture, so the table test rebuilds it between cases and the cover
// tests reset layer counts and errors by hand. Two further tests call single queries of the
// reinforcement item directly.
class ReinfCheck : public SlabFrame {
public:
    // A supplier with one sheet (width 600, one thickness row) and two
    // void shapes.
    void GiveDecking(float sheetWidth = 600.0f) {
        DefMetalDecking* d = dynamic_cast<DefMetalDecking*>(sets->GetItem(30));
        // A failed ASSERT leaves only this helper; the calling test goes on without decking.
        ASSERT_NE(d, nullptr);
        d->AddSheet(-1, 30, 0);
        d->AddProfileRow(-1, 607, 0, 0);
        DeckSupplier& s = d->suppliers.At(0);
        s.sheets.At(0).yieldStress = 550;
        DeckSheetProperties& p = s.profiles.At(0).properties.At(0);
        p.thickness = 1;
        p.width = sheetWidth;
        p.height = 55;
        p.area = 1000;
        d->AddProfileRow(-1, 610, 0, 0);
        d->AddProfileRow(-1, 610, 0, 0);
        DeckVoid& v0 = s.profiles.At(0).voids.At(0);
        v0.height = 50;
        // The corner values add up across the sheet: bottom left at 50, top left at 60, top right
        // at 160, bottom right at 170. The second void of the pair lies 300 further on and ends at
        // 470, inside the default width of 600.
        v0.leftBottomCorner = 50;
        v0.leftTopCorner = 10;
        v0.topWidth = 100;
        v0.rightBottomCorner = 10;
        v0.count = 2;
        v0.spacing = 300;
        DeckVoid& v1 = s.profiles.At(0).voids.At(1);
        v1.height = 20;
        v1.leftBottomCorner = 10;
        v1.topWidth = 20;
        v1.count = 1;
    }
    // For a deck, barSize is the row of the sheet's thickness and numberOfBars the count of sheets
    // side by side.
    ReinfLayer& Deck(short leftColumn, float leftDistance, short rightColumn, float rightDistance, short sheets) {
        ReinfLayer& L = Place(5, leftColumn, leftDistance, rightColumn, rightDistance, 0.0f);
        L.steelType = 3;
        L.barSize = 0;
        L.numberOfBars = sheets;
        return L;
    }
};

TEST_F(ReinfCheck, AFrameWithoutLayersAndOneWithSoundZonesPassQuietly) {
    // Set beforehand so that the check has to clear a stale value, not just leave a 0 alone.
    reinf->hasLayersAfterPreExisting = 1;
    EXPECT_TRUE(reinf->CheckInput());
    EXPECT_EQ(reinf->hasLayersAfterPreExisting, 0);
    Place(0, 1, 0, 4, 0, 30);
    Place(1, 1, 0, 4, 0, 30);
    EXPECT_TRUE(reinf->CheckInput());
    EXPECT_EQ(sets->GetErrorCount(), 0);
}

struct MessageCase {
    const char* what;
    std::function<void(ReinfCheck&)> make;
    int id, warning, grid, record, field;
    bool locationText;
};

TEST_F(ReinfCheck, EveryMessageWithItsGridRecordFieldAndStrip) {
    // Two zones meet at column 2 and only the second is spoiled, so the message has to name record
    // 1. The inner lambda copies kind and change, because the parameters are gone when it runs.
    const auto zone = [](short kind, std::function<void(ReinfLayer&)> change) {
        return [kind, change](ReinfCheck& t) {
            t.Place(kind, 1, 0, 2, 0, 30);
            change(t.Place(kind, 2, 0, 4, 0, 30));
        };
    };
    // With spans of 6000 the second bar is 5000 long. Staggers of 2600 and 2000 make 92 % of that,
    // and 1500 twice makes 60 %, one case for each limit. It starts 500 past column 2, so an end
    // moved to that same point leaves no length and is reported as lying before the start.
    const auto bar = [](short kind, std::function<void(ReinfLayer&)> change) {
        return [kind, change](ReinfCheck& t) {
            t.Place(kind, 1, 500, 2, 0, 30);
            change(t.Place(kind, 2, 500, 3, -500, 30));
        };
    };
    // The id does not settle the severity: 15126 is an error at a cover of 0.5 and a warning at
    // 15. Field 4 stands for the left end's cover and 8 for the right end's.
    const MessageCase cases[] = {
        {"preferred size above the maximum", zone(0, [](ReinfLayer& L) { L.maxBarSize = 1; }), 15088, 0, 118, 1, 11, false},
        {"preferred size below the minimum", zone(1, [](ReinfLayer& L) { L.barSize = -1; }), 15092, 0, 119, 1, 11, false},
        {"top zone all in the flange", zone(0, [](ReinfLayer& L) { L.flangePercent = 100; }), 15114, 0, 118, 1, 16, false},
        {"bottom zone all in the flange", zone(1, [](ReinfLayer& L) { L.flangePercent = 100; }), 15115, 0, 119, 1, 16, false},
        {"a size the materials lack", zone(0, [](ReinfLayer& L) { L.barSize = 9; L.maxBarSize = 9; }), 33857, 0, 118, 1, 0, false},
        {"top zone cover below 1 mm", zone(0, [](ReinfLayer& L) { L.leftCover = 0.5f; }), 15126, 0, 118, 1, 4, true},
        {"top zone cover below the minimum", zone(0, [](ReinfLayer& L) { L.rightCover = 15; }), 15126, 1, 118, 1, 8, true},
        {"bottom zone cover below the minimum", zone(1, [](ReinfLayer& L) { L.leftCover = 15; }), 15127, 1, 119, 1, 4, true},
        {"development above 100 %", bar(2, [](ReinfLayer& L) { L.rightDevCompression = 150; }), 15177, 0, 120, 1, 12, false},
        {"end before start", bar(3, [](ReinfLayer& L) { L.rightRefColumn = 2; L.rightDistance = 500; }), 15116, 0, 121, 1, 8, false},
        {"start outside the frame", bar(4, [](ReinfLayer& L) { L.leftRefColumn = 1; L.leftDistance = -500; }), 15117, 0, 122, 1, 2, false},
        {"spacing below two diameters", bar(2, [](ReinfLayer& L) { L.barSpacing = 20; }), 15199, 1, 120, 1, 15, false},
        {"too many bars for the width", bar(3, [](ReinfLayer& L) { L.numberOfBars = 500; }), 15200, 1, 121, 1, 14, false},
        {"neither number nor spacing", bar(3, [](ReinfLayer& L) { L.numberOfBars = 0; }), 15109, 1, 121, 1, 14, false},
        {"FRP without a number", bar(3, [](ReinfLayer& L) { L.steelType = 2; L.numberOfBars = 0; }), 15109, 1, 121, 1, 14, false},
        {"mesh without a width", bar(3, [](ReinfLayer& L) { L.steelType = 1; L.barSize = 0; }), 15110, 1, 121, 1, 16, false},
        {"negative stagger", bar(2, [](ReinfLayer& L) { L.rightStagger = -1; }), 33806, 0, 120, 1, 9, false},
        {"staggers above 90 %", bar(2, [](ReinfLayer& L) { L.leftStagger = 2600; L.rightStagger = 2000; }), 15111, 1, 120, 1, 3, false},
        {"staggers above 50 %", bar(2, [](ReinfLayer& L) { L.leftStagger = 1500; L.rightStagger = 1500; }), 15112, 1, 120, 1, 3, false},
        {"bar cover below the minimum", bar(2, [](ReinfLayer& L) { L.leftBarLevel = 5; }), 15128, 1, 120, 1, 4, true},
        {"axis nearer than the limit",
         [](ReinfCheck& t) {
             // The covers stay at 30; it is this limit that makes them too small, as the axis lies
             // just half a bar deeper.
             t.sets->GetGeneralDataSet()->topAxisDepthLimit = 60;
             t.Place(2, 1, 500, 2, 0, 30);
             t.Place(2, 2, 500, 3, -500, 30);
         },
         15180, 1, 120, 1, 4, true},
        {"sheet properties not consistent",
         [](ReinfCheck& t) {
             t.GiveDecking();
             t.Deck(1, 0, 2, 0, 10);
         },
         15172, 1, 611, 0, 0, false},
        {"decking narrower than the section",
         [](ReinfCheck& t) {
             t.GiveDecking();
             // Four sheets of 600 cover 2400, which brings a warning; no sheets at all, in the
             // next case, is an error.
             t.Deck(1, 0, 2, 0, 4);
         },
         15173, 1, 611, 0, 0, false},
        {"no decking width",
         [](ReinfCheck& t) {
             t.GiveDecking();
             t.Deck(1, 0, 2, 0, 0);
         },
         15174, 0, 611, 0, 0, false},
        {"a step in the soffit under a sheet",
         [](ReinfCheck& t) {
             t.GiveDecking();
             // Span 2 becomes deeper than span 1, so a deck from column 1 to column 3 crosses the
             // step at column 2. Rebuild brings the new depth into the model before the check.
             t.sets->GetSpansDataSet()->slabDepth.At(2) = 300;
             t.Rebuild();
             t.Deck(1, 0, 3, 0, 10);
         },
         15175, 0, 611, 0, 0, false},
        {"two decks at one place",
         [](ReinfCheck& t) {
             t.GiveDecking();
             t.Deck(1, 0, 2, 0, 10);
             // The first deck covers 0 to 6000 and this one 3000 to 12000; the message goes to the
             // later record, 1.
             t.Deck(1, 3000, 3, 0, 10);
         },
         15176, 0, 611, 1, 0, false},
    };
    bool first = true;
    for (const MessageCase& c : cases) {
        if (!first) {
            // The framework has set up the frame for the first case and tears down the last one,
            // so only the changes between cases are made here.
            TearDown();
            SetUp();
        }
        first = false;
        c.make(*this);
        // Warnings make the check return false as well, so severity is compared separately below.
        EXPECT_FALSE(reinf->CheckInput()) << c.what;
        const std::vector<CError> all = Messages();
        bool found = false;
        for (const CError& e : all) {
            // A case may post other messages too. Severity, grid and texts are left out of the
            // search so that a wrong one fails under its own name.
            if (e.msgId != c.id || e.field != c.field || e.record != c.record) continue;
            found = true;
            EXPECT_EQ(e.isWarning, c.warning) << c.what;
            EXPECT_EQ(e.gridId, c.grid) << c.what;
            EXPECT_EQ(e.extra, 0) << c.what;
            EXPECT_EQ(e.sub, -1) << c.what;
            EXPECT_EQ(e.text1, std::to_string(c.record + 1)) << c.what;
            if (c.locationText) EXPECT_NE(e.text2.find("from left of frame"), std::string::npos) << c.what << e.text2;
            else if (c.grid != 611) EXPECT_EQ(e.text2, "1") << c.what;
            break;
        }
        // Decking messages expected on record 0 may also match by id and grid alone; the overlap
        // case, on record 1, must match in full.
        if (c.grid == 611 && c.record == 0 && !found)
            for (const CError& e : all) found = found || (e.msgId == c.id && e.gridId == 611);
        std::string ids;
        for (const CError& e : all) ids += " " + std::to_string(e.msgId) + "/" + std::to_string(e.record);
        EXPECT_TRUE(found) << c.what << ":" << ids;
    }
}

TEST_F(ReinfCheck, TheCoverMarginIs19MillimetresUnderAci318) {
    for (int code : {1, 0}) {
        sets->ClearErrors();
        // Drops the zone of the previous round, so that the new one is again the only bottom zone.
        reinf->layerCounts.At(1, 1) = 0;
        sets->GetGeneralDataSet()->designCodeIdx = code;
        // 19.5 lies just above the 19 margin, so it passes under code 1 and draws the warning
        // under code 0.
        Place(1, 1, 0, 4, 0, 19.5f);
        const bool passed = reinf->CheckInput();
        EXPECT_EQ(passed, code == 1) << code;
        if (code == 0) {
            ASSERT_GE(sets->GetErrorCount(), 1);
            EXPECT_EQ(sets->GetError(0)->msgId, 15127);
            EXPECT_EQ(sets->GetError(0)->isWarning, 1);
        }
    }
}

TEST_F(ReinfCheck, TheMiddleStripForgivesWhereTheModelHasNoConcrete) {
    // A level below the soffit fails in the column strip; this frame has no
    // middle strip, where the model's top and bottom coincide.
    EXPECT_FALSE(reinf->IsInsideConcrete(1, 3000.0f, 300.0f, 1.0f, 0, 0));
    EXPECT_TRUE(reinf->IsInsideConcrete(2, 3000.0f, 300.0f, 1.0f, 0, 0));
    // Inside the slab.
    EXPECT_TRUE(reinf->IsInsideConcrete(1, 3000.0f, 50.0f, 20.0f, 0, 0));
    // The slab is 200 deep, so level 190 leaves 10 to the soffit, less than the 20 asked for. With
    // the last argument 1, the same level is accepted.
    EXPECT_FALSE(reinf->IsInsideConcrete(1, 3000.0f, 190.0f, 20.0f, 0, 0));
    EXPECT_TRUE(reinf->IsInsideConcrete(1, 3000.0f, 190.0f, 20.0f, 0, 1));
}

TEST_F(ReinfCheck, CrossChecksForOtherDataSets) {
    // With no layer placed the answer is 2; afterwards it follows the class of the bar type in
    // use.
    EXPECT_EQ(reinf->GetDuctilityClassInUse(), 2);
    DefReinBar* bar = dynamic_cast<DefReinBar*>(sets->GetItem(27));
    bar->Types().At(0).ductilityClass = 0;
    Place(3, 1, 500, 3, 0);
    EXPECT_EQ(reinf->GetDuctilityClassInUse(), 0);
    bar->Types().At(0).ductilityClass = 1;
    EXPECT_EQ(reinf->GetDuctilityClassInUse(), 1);
    EXPECT_TRUE(reinf->CheckFrpStrainLimit());
    sets->GetDesignDataSet()->limitReinforcementStrain = 'N';
    EXPECT_TRUE(reinf->CheckFrpStrainLimit());
    // The limit fails only when both hold: the setting is 'N' and a layer has steel type 2.
    reinf->layers.At(1, 3, 1).steelType = 2;
    EXPECT_FALSE(reinf->CheckFrpStrainLimit());
    reinf->clipboardKind = 2;
    reinf->clipboardStrip = 1;
    EXPECT_TRUE(reinf->ClearCopiedLayers());
    // Kinds run from 0 to 5, so 6 matches none of them.
    EXPECT_EQ(reinf->clipboardKind, 6);
    EXPECT_EQ(reinf->clipboardStrip, -1);
    EXPECT_EQ(reinf->clipboardLayers.GetExtent(0), 1);
}

}  // namespace

namespace {

// The ids of the errors (not the warnings) the check posted, in order.
std::string ReinfErrorIds(FrameDataSets& sets) {
    std::string ids;
    for (int i = 0; i < sets.GetErrorCount(); ++i)
        if (!sets.GetError(i)->isWarning) ids += std::to_string(sets.GetError(i)->msgId) + " ";
    return ids;
}

}  // namespace

// A new frame's design zones run over the whole frame at the general data's
// covers: at the design code's covers they lie inside the slab; at a cover
// of 0 (a design code that gives none) every zone is reported at both ends.
TEST_F(ReinfCheck, ANewFramesDesignZonesPassAtTheCodesCoversOnly) {
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    struct Case {
        float cover;
        const char* errors;
    };
    // Two zones with two ends each give four errors, the top zone's first.
    const Case cases[] = {{20.0f, ""}, {0.0f, "15126 15126 15127 15127 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        for (int s = 0; s < reinf->layerCounts.GetExtent(0); ++s)
            for (int k = 0; k < 6; ++k) reinf->layerCounts.At(s, k) = 0;
        // The covers must be set before the zones are created, since the zones take them over.
        general->topCover = general->bottomCover = c.cover;
        reinf->CreateDefaultZones(0);
        // Without this, a frame that got no zones would pass the check for the wrong reason.
        ASSERT_EQ(reinf->layerCounts.Get(1, 0), 1);
        sets->ClearErrors();
        EXPECT_EQ(reinf->CheckInput(), *c.errors == 0);
        EXPECT_EQ(ReinfErrorIds(*sets), c.errors);
    }
}
