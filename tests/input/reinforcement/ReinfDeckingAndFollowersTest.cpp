// Metal decking and its void elements, the upkeep of material references
// through the material items' own commands (with the 33636 refusal), and
// the followers of geometry and materials changes, on the flat slab.
#include <string>

#include "platform/StringTable.h"
#include "tests/input/reinforcement/ReinfFrameTestSupport.h"

namespace {

using reinftest::SlabFrame;

class ReinfDecking : public SlabFrame {
protected:
    DefMetalDecking& Decking() { return *dynamic_cast<DefMetalDecking*>(sets->GetItem(30)); }
    // One sheet of the given width with one thickness row and two void
    // shapes (2 and 1 voids of their type).
    void GiveDecking(float sheetWidth) {
        DefMetalDecking& d = Decking();
        d.AddSheet(-1, 30, 0);
        d.AddProfileRow(-1, 607, 0, 0);
        DeckSupplier& s = d.suppliers.At(0);
        s.sheets.At(0).yieldStress = 550;
        DeckSheetProperties& p = s.profiles.At(0).properties.At(0);
        p.thickness = 1;
        p.width = sheetWidth;
        p.height = 55;
        p.area = 1000;
        p.inertia = 5;
        d.AddProfileRow(-1, 610, 0, 0);
        d.AddProfileRow(-1, 610, 0, 0);
        DeckVoid& v0 = s.profiles.At(0).voids.At(0);
        v0.heightToBottom = 5;
        v0.height = 50;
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
    InElementsDataSet& Elements() { return *sets->GetElementsDataSet(); }
};

TEST_F(ReinfDecking, AddMetalDeckingToAllSpansLaysOneDeckPerSpanBetweenTheBeamFaces) {
    // Without decking data the command changes nothing.
    reinf->AddMetalDeckingToAllSpans(-1, 0, 0);
    EXPECT_EQ(reinf->layerCounts.Get(1, 5), 0);

    GiveDecking(2000.0f);
    modeltest::SetTransverseBeam(*sets, 2, 2, 400, 300, 300);
    sets->GetTransBeamsDataSet()->transverseSideTop.At(2, 1) = 250;
    Rebuild();
    reinf->AddMetalDeckingToAllSpans(-1, 0, 0);
    ASSERT_EQ(reinf->layerCounts.Get(1, 5), 3);
    const float expectDistances[3][2] = {{0, -250}, {300, 0}, {0, 0}};
    for (short i = 1; i <= 3; ++i) {
        const ReinfLayer& L = reinf->layers.At(1, 5, i);
        EXPECT_EQ(L.leftRefColumn, i);
        EXPECT_EQ(L.rightRefColumn, i + 1);
        EXPECT_EQ(L.steelType, 3);
        EXPECT_EQ(L.kind, 5);
        EXPECT_EQ(L.coverFace, 1);
        EXPECT_EQ(L.placementType, 0);
        EXPECT_NEAR(L.leftDistance, expectDistances[i - 1][0], 0.01f) << i;
        EXPECT_NEAR(L.rightDistance, expectDistances[i - 1][1], 0.01f) << i;
        EXPECT_NEAR(L.leftCover, 200.0f, 0.5f) << "concrete depth at the left end";
        // The deck's own sheet area, not a general row's.
        EXPECT_EQ(L.barValue, 1000.0f);
    }
    // Rib sheets: the soffit width over the sheet width, cut to a whole number.
    float soffit = 0, width = 0;
    sets->GetSectionModel()->GetSoffitWidth(1, 1000.0f, 1, &soffit, &width);
    const short sheets = static_cast<short>(width / 2000.0f);
    EXPECT_GT(width, 0.0f);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).numberOfBars, sheets);
    // The sheet cache of strip 1: yield stress, then the thickness row.
    ASSERT_EQ(reinf->deckSheetProperties.GetExtent(0), 4);
    EXPECT_EQ(reinf->deckSheetProperties.Get(1, 0), 550.0f);
    EXPECT_EQ(reinf->deckSheetProperties.Get(1, 2), 2000.0f);

    // Void elements: every sheet of every deck, one element per void shape.
    EXPECT_EQ(Elements().GetElementCount(2), 3 * sheets * 2);
    const ElementRecord e = Elements().elementRecords.Get(2, 1);
    EXPECT_EQ(e.solidVoid, 1);
    EXPECT_EQ(e.numberInGroup, 2);
    EXPECT_NEAR(e.elementDepth, 50.0f, 0.01f);
    // xc = (60 + 160) / 2 = 110 across the sheet.
    EXPECT_NEAR(e.widthTopLeft, 50.0f, 0.01f);
    EXPECT_NEAR(e.widthBottomRight, 60.0f, 0.01f);
    // The sheet's soffit at the slab soffit: 200 - 5 - 50.
    EXPECT_NEAR(e.depthTop, 145.0f, 0.5f);
    EXPECT_NEAR(e.groupWidthRight - e.groupWidthLeft, 300.0f, 0.01f);
    if (sheets >= 2) {
        const ElementRecord next = Elements().elementRecords.Get(2, 3);
        EXPECT_NEAR(next.groupWidthLeft - e.groupWidthLeft, 2000.0f, 0.01f);
    }

    // Rebuilt from scratch: the same count again.
    reinf->RebuildMetalDeckVoids(false, 1);
    EXPECT_EQ(Elements().GetElementCount(2), 3 * sheets * 2);
    // A narrower section cuts the number of rib sheets.
    for (short i = 1; i <= 3; ++i) reinf->layers.At(1, 5, i).numberOfBars = 50;
    reinf->LimitDeckSheetsToSectionWidth();
    float edge = 0, effective = 0;
    sets->GetSectionModel()->GetEffectiveSectionWidth(1, 0.0f, 1, &edge, &effective);
    EXPECT_LT(reinf->layers.At(1, 5, 1).numberOfBars, 50);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).numberOfBars, static_cast<short>(effective / 2000.0f));
    EXPECT_EQ(reinf->IsCoveredByMetalDeck(1, 0, 0, 3), 'Y');
    EXPECT_EQ(reinf->IsCoveredByMetalDeck(1, 5000, 7000, -1), 'N');

    // The last deck gone: the voids go with it.
    reinf->layerCounts.At(1, 5) = 0;
    reinf->RebuildMetalDeckVoids(false, 1);
    EXPECT_EQ(Elements().GetElementCount(2), 0);
}

TEST_F(ReinfDecking, ACantileverInsideItsBeamTakesNoDeckAndASheetWidthOfZeroGivesOneSheet) {
    GiveDecking(0.0f);
    InSpansDataSet* spans = sets->GetSpansDataSet();
    spans->leftCantilever = 1;
    spans->spanLength.At(0) = 600;
    modeltest::SetTransverseBeam(*sets, 1, 2, 400, 600, 600);
    EXPECT_FALSE(reinf->CanTakeMetalDeck(0));
    spans->spanLength.At(0) = 650;
    EXPECT_TRUE(reinf->CanTakeMetalDeck(0));
    spans->spanLength.At(0) = 600;
    reinf->AddMetalDeckingToAllSpans(-1, 0, 0);
    ASSERT_EQ(reinf->layerCounts.Get(1, 5), 3);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).leftRefColumn, 1);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).numberOfBars, 1);
}

TEST_F(ReinfDecking, MaterialRowsKeepTheirReferencesAndAUsedRowIsNotDeleted) {
    DefReinBar& bar = *dynamic_cast<DefReinBar*>(sets->GetItem(27));
    DefMesh& mesh = *dynamic_cast<DefMesh*>(sets->GetItem(28));
    bar.AddTypeRow(-1, 27);
    bar.AddTypeRow(-1, 27);  // bar types 0, 1, 2
    const int nBars = bar.Types().GetExtent(0);
    Place(3, 1, 500, 2, 0);
    Place(2, 1, 500, 2, 0);
    ReinfLayer& onBar = reinf->layers.At(1, 3, 1);
    onBar.steelType = 0;
    onBar.materialRow = 2;
    onBar.materialIndex = 2;
    ReinfLayer& onMesh = reinf->layers.At(1, 2, 1);
    onMesh.steelType = 1;
    onMesh.materialRow = 0;
    onMesh.materialIndex = static_cast<uint16_t>(nBars);
    reinf->generalReinf.At(1).steelType = 1;
    reinf->generalReinf.At(1).materialRow = 0;
    reinf->generalReinf.At(1).materialIndex = 0;

    // A bar type inserted at row 0: the bar reference moves with its row, the
    // mesh reference only in the combined index; the flexural mesh row stays.
    bar.AddTypeRow(0, 27);
    EXPECT_EQ(reinf->layers.At(1, 3, 1).materialRow, 3);
    EXPECT_EQ(reinf->layers.At(1, 3, 1).materialIndex, 3);
    EXPECT_EQ(reinf->layers.At(1, 2, 1).materialRow, 0);
    EXPECT_EQ(reinf->layers.At(1, 2, 1).materialIndex, nBars + 1);
    EXPECT_EQ(reinf->generalReinf.At(1).materialIndex, 0);

    // Deleting the row in use is refused with 33636 and changes neither side.
    ui.Reset();
    const int before = bar.Types().GetExtent(0);
    bar.DeleteTypeRows(3, 1, 27);
    EXPECT_EQ(bar.Types().GetExtent(0), before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), "This material item is used in the data file and cannot be deleted. ");
    EXPECT_EQ(reinf->layers.At(1, 3, 1).materialRow, 3);

    // Deleting the unused row below it shifts it down.
    bar.DeleteTypeRows(0, 1, 27);
    EXPECT_EQ(bar.Types().GetExtent(0), before - 1);
    EXPECT_EQ(reinf->layers.At(1, 3, 1).materialRow, 2);
    EXPECT_EQ(reinf->layers.At(1, 3, 1).materialIndex, 2);
    EXPECT_EQ(reinf->layers.At(1, 2, 1).materialIndex, nBars);

    // Sizes: an inserted size below the bar's moves it up; the size in use
    // cannot be deleted.
    reinf->layers.At(1, 3, 1).barSize = 1;
    reinf->layers.At(1, 3, 1).materialRow = 0;
    reinf->OnMaterialSizeInserted(0, 0, 0);
    EXPECT_EQ(reinf->layers.At(1, 3, 1).barSize, 2);
    ui.Reset();
    EXPECT_TRUE(reinf->IsMaterialSizeInUse(0, 2, 1, 0));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(reinf->IsMaterialSizeInUse(0, 3, 1, 0));
    (void)mesh;
}

TEST_F(ReinfDecking, DeckSheetsAndThicknessesFollowTheSupplierRows) {
    GiveDecking(600.0f);
    DefMetalDecking& d = Decking();
    for (int i = 0; i < 5; ++i) d.AddSheet(-1, 30, 0);  // sheets 0..5
    ReinfLayer& deck = Place(5, 1, 0, 2, 0, 0);
    deck.steelType = 3;
    deck.materialRow = 4;
    deck.materialIndex = 4;
    deck.barSize = 0;
    ui.Reset();
    EXPECT_TRUE(reinf->IsDeckSheetInUse(4, 1));
    EXPECT_EQ(ui.messages.size(), 1u);
    reinf->OnDeckSheetsDeleted(1, 2);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).materialRow, 2);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).materialIndex, 2);
    reinf->OnDeckSheetsDeleted(5, 1);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).materialRow, 2);
    reinf->OnDeckThicknessInserted(0, 3);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).barSize, 0);
    reinf->OnDeckThicknessInserted(0, 2);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).barSize, 1);
    EXPECT_TRUE(reinf->IsDeckThicknessInUse(1, 1, 2));
    EXPECT_FALSE(reinf->IsDeckThicknessInUse(1, 1, 3));
}

TEST_F(ReinfDecking, SpanChangesRePlaceZonesAndCutFixedLayersBack) {
    // A span zone in span 2 at a tenth of its length from each column.
    // A span bar in span 2 at a tenth of its length from each column, and
    // a fixed bar to the very end of the frame.
    Place(3, 2, 600, 3, -600);
    Place(3, 3, 1000, 4, 0);
    ReinfLayer& span = reinf->layers.At(1, 3, 1);
    span.placementType = 0;
    span.leftEndRatio = reinf->GetEndRatio(3, 1, 1, 1);
    span.rightEndRatio = reinf->GetEndRatio(3, 1, 1, 2);
    InSpansDataSet* spans = sets->GetSpansDataSet();
    spans->spanLength.At(2) = 8000;
    spans->spanLength.At(3) = 4000;
    Rebuild();
    reinf->OnSpanGeometryChanged(2);
    EXPECT_NEAR(reinf->layers.At(1, 3, 1).leftDistance, 800.0f, 0.01f);
    EXPECT_NEAR(reinf->layers.At(1, 3, 1).rightDistance, -800.0f, 0.01f);
    // The frame is now 18000 long as before; shorten it and the fixed bar
    // is cut back to the frame end.
    spans->spanLength.At(3) = 2000;
    Rebuild();
    reinf->OnSpanGeometryChanged(3);
    const ReinfLayer& fixed = reinf->layers.At(1, 3, 2);
    EXPECT_NEAR(reinf->GetRightEndLocation(1, 3, 2), reinf->GetFrameEnd(), 0.01f);
    EXPECT_NEAR(fixed.leftDistance, 1000.0f, 0.01f);
}

TEST_F(ReinfDecking, ATransverseBeamMovesTheDeckEndsReferencedToItsColumn) {
    GiveDecking(600.0f);
    reinf->AddMetalDeckingToAllSpans(-1, 0, 0);
    ASSERT_EQ(reinf->layerCounts.Get(1, 5), 3);
    for (short i = 1; i <= 3; ++i) {
        reinf->layers.At(1, 5, i).leftEndRatio = reinf->GetEndRatio(5, 1, i, 1);
        reinf->layers.At(1, 5, i).rightEndRatio = reinf->GetEndRatio(5, 1, i, 2);
    }
    modeltest::SetTransverseBeam(*sets, 2, 2, 400, 300, 300);
    Rebuild();
    reinf->OnTransverseBeamChanged(2, true);
    EXPECT_NEAR(reinf->layers.At(1, 5, 1).rightDistance, -300.0f, 0.01f);
    EXPECT_NEAR(reinf->layers.At(1, 5, 2).leftDistance, 300.0f, 0.01f);
    EXPECT_NEAR(reinf->layers.At(1, 5, 3).leftDistance, 0.0f, 0.01f);
}

TEST_F(ReinfDecking, ANewMaterialsFileRematchesSizesByAreaAndDecksBySheetProperties) {
    GiveDecking(600.0f);
    reinf->AddMetalDeckingToAllSpans(-1, 0, 0);
    ASSERT_EQ(reinf->layerCounts.Get(1, 5), 3);
    // A user bar of area 201 in a type whose sizes are 113, 200, 314.
    DefReinBar& bar = *dynamic_cast<DefReinBar*>(sets->GetItem(27));
    MultiDimArray<BarSizeRecord>* sizes = bar.Sizes(0);
    const float areas[3] = {113, 200, 314};
    sizes->Resize(3);
    for (int i = 0; i < 3; ++i) sizes->At(i).area = areas[i];
    Place(3, 1, 500, 2, 0);
    reinf->layers.At(1, 3, 1).barValue = 201;
    reinf->layers.At(1, 3, 1).barSize = 0;
    // The supplier now lists a sheet of other properties first, then the
    // deck's sheet.
    DefMetalDecking& d = Decking();
    d.AddSheet(0, 30, 0);
    d.AddProfileRow(-1, 607, 0, 0);
    d.suppliers.At(0).profiles.At(0).properties.At(0).thickness = 0.75f;
    d.suppliers.At(0).profiles.At(0).properties.At(0).width = 900;
    d.suppliers.At(0).sheets.At(0).yieldStress = 550;
    // The insertion moved the decks onto sheet 1.
    EXPECT_EQ(reinf->layers.At(1, 5, 1).materialIndex, 1);
    reinf->layers.At(1, 5, 1).materialIndex = 0;  // as if the file's rows differed
    reinf->layers.At(1, 5, 1).materialRow = 0;
    sets->ClearHighlights(611);
    reinf->OnMaterialsChanged(1);
    EXPECT_EQ(reinf->layers.At(1, 3, 1).barSize, 1);
    EXPECT_EQ(reinf->layers.At(1, 3, 1).barValue, 200.0f);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).materialIndex, 1);
    EXPECT_EQ(reinf->layers.At(1, 5, 1).barSize, 0);
    EXPECT_EQ(sets->GetHighlightColour(611, 0, 0, 0, 0), reinfframe::kChangedCellColour);
    EXPECT_EQ(reinf->interactive, 1);
}

TEST_F(ReinfDecking, DefaultBarSizesKeepThePreferredSizeInsideTheRange) {
    // Through table 142 of the materials' reinforcement defaults (row 1).
    CGridDataItem* defaults = sets->GetItem(25);
    ASSERT_NE(defaults, nullptr);
    struct Case {
        short maximum, minimum, preferred, expected;
    };
    const Case cases[] = {{10, 6, 12, 8}, {10, 9, 12, 10}, {9, 9, 9, 9}};
    for (const Case& c : cases) {
        short* M = itemtest::ShortCell(*defaults, 1, 1, 142);
        short* m = itemtest::ShortCell(*defaults, 2, 1, 142);
        short* p = itemtest::ShortCell(*defaults, 3, 1, 142);
        ASSERT_TRUE(M && m && p);
        *M = c.maximum;
        *m = c.minimum;
        *p = c.preferred;
        short t, a, b, q;
        EXPECT_EQ(reinf->GetDefaultBarSizes(1, 0, &t, &a, &b, &q), c.expected);
    }
}

}  // namespace

namespace {

using reinftest::SlabFrame;

class ReinfFollowers : public SlabFrame {};

TEST_F(ReinfFollowers, EndCoversFollowASoffitThatMovesUnderABar) {
    // A bottom bar from span 1 into span 2 with an effective cover of 25.
    Place(3, 1, 500, 2, 3000, 25);
    reinf->RefreshLayerCovers(1, 3, 1);
    EXPECT_NEAR(reinf->layers.At(1, 3, 1).governingSurfaceLevel, 200.0f, 0.01f);
    // Span 1 10 mm deeper: the governing soffit (span 2's) stays, the left
    // end keeps its effective cover with a larger end cover.
    sets->GetSpansDataSet()->slabDepth.At(1) = 210;
    Rebuild();
    reinf->interactive = 1;
    reinf->RefreshUserDefinedCovers();
    EXPECT_NEAR(reinf->layers.At(1, 3, 1).leftCover, 35.0f, 0.01f);
    EXPECT_NEAR(reinf->layers.At(1, 3, 1).rightCover, 25.0f, 0.01f);
    EXPECT_NEAR(reinf->layers.At(1, 3, 1).leftBarLevel, 175.0f, 0.01f);
    EXPECT_EQ(sets->GetHighlightColour(121, 0, 4, 0, 0), reinfframe::kChangedCellColour);
    // Half a millimetre more is ignored.
    sets->GetSpansDataSet()->slabDepth.At(1) = 210.5f;
    Rebuild();
    reinf->RefreshUserDefinedCovers();
    EXPECT_NEAR(reinf->layers.At(1, 3, 1).leftCover, 35.0f, 0.01f);
}

TEST_F(ReinfFollowers, AChangeOfStripCountAddsOrDropsTheMiddleStrip) {
    Place(0, 1, 0, 4, 0);
    Place(1, 1, 0, 4, 0);
    sets->GetGeneralDataSet()->numOfStrips = 2;
    reinf->OnStripCountChanged();
    ASSERT_EQ(reinf->layerCounts.GetExtent(0), 3);
    EXPECT_EQ(reinf->layerCounts.Get(2, 0), 1);
    EXPECT_EQ(reinf->layerCounts.Get(2, 1), 1);
    EXPECT_NEAR(reinf->GetLeftEndLocation(2, 0, 1), reinf->GetFrameStart(), 0.01f);
    EXPECT_NEAR(reinf->GetRightEndLocation(2, 1, 1), reinf->GetFrameEnd(), 0.01f);
    EXPECT_EQ(reinf->layerCounts.Get(1, 0), 1);
    sets->GetGeneralDataSet()->numOfStrips = 1;
    reinf->currentStrip = 1;
    reinf->OnStripCountChanged();
    EXPECT_EQ(reinf->layerCounts.GetExtent(0), 2);
    EXPECT_EQ(reinf->layerCounts.Get(2, 0), 0);
    EXPECT_EQ(reinf->currentStrip, 0);
}

}  // namespace

namespace {

class ReinfRefit : public reinftest::SlabFrame {};

TEST_F(ReinfRefit, SizesAreRefittedByAreaAndPreExistingLayersAreFound) {
    // Bar sizes 79, 113, 201, 314: a zone whose stored areas are 200, 110
    // and 320 gets sizes 2, 1 and 3.
    Place(0, 1, 0, 4, 0);
    ReinfLayer& z = reinf->layers.At(1, 0, 1);
    z.maxBarValue = 320;
    z.minBarValue = 110;
    z.barValue = 200;
    reinf->interactive = 1;
    reinf->RefitLayerBarSizes(1, 0, 0, 0, 1, 0);
    EXPECT_EQ(reinf->layers.At(1, 0, 1).maxBarSize, 3);
    EXPECT_EQ(reinf->layers.At(1, 0, 1).minBarSize, 1);
    EXPECT_EQ(reinf->layers.At(1, 0, 1).barSize, 2);
    EXPECT_EQ(reinf->layers.At(1, 0, 1).barValue, 201.0f);
    EXPECT_EQ(sets->GetHighlightColour(118, 0, 11, 0, 0), reinfframe::kChangedCellColour);
    // An exact match keeps its row without a highlight.
    sets->ClearHighlights(118);
    reinf->RefitLayerBarSizes(1, 0, 0, 0, 1, 0);
    EXPECT_NE(sets->GetHighlightColour(118, 0, 11, 0, 0), reinfframe::kChangedCellColour);

    EXPECT_EQ(reinf->HasPreExistingLayers(), 0);
    reinf->layers.At(1, 0, 1).afterPreExisting = 'Y';
    EXPECT_EQ(reinf->HasPreExistingLayers(), 0);  // zones do not count
    Place(3, 1, 500, 2, 0);
    reinf->layers.At(1, 3, 1).afterPreExisting = 'Y';
    EXPECT_EQ(reinf->HasPreExistingLayers(), 1);
    // The check notes it for the output tree, and a sound layer posts nothing.
    EXPECT_TRUE(reinf->CheckInput());
    EXPECT_EQ(reinf->hasLayersAfterPreExisting, 1);
}

}  // namespace
