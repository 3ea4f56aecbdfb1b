// The spans' cell rules through the edit protocol, the new-frame fill, the
// effective flange and strip widths, the section sketches of the beams,
// transverse beams and drops, and the beams' and transverse beams' checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/geometry/GeometryTestSupport.h"

using namespace geomtest;

namespace {

constexpr uint32_t kSketchGreyTest = MakeRgb(128, 128, 128);
constexpr uint32_t kSketchGreenTest = MakeRgb(50, 205, 50);

class SpanRules : public frametest::FrameFixture {};

// The grid view's protocol: store the value, ask whether it is valid (put
// the old one back when not), then apply the rules. True when accepted.
bool SpanRuleEdit(CGridDataItem& item, int gridId, int field, int row, float value) {
    CellValueRef ref;
    EXPECT_TRUE(item.GetCellValuePointer(ref, field, row, gridId, 0, nullptr));
    float* cell = ref.AsFloat();
    EXPECT_NE(cell, nullptr);
    const float old = *cell;
    *cell = value;
    if (!item.IsCellValueValid(field, row, gridId, 0, nullptr)) {
        *cell = old;
        return false;
    }
    item.OnCellValueChanged(field, row, 0, gridId, 0, nullptr);
    return true;
}

// Three spans of 6000 with 200 mm slabs, panels of 7000 and 400 mm columns.
std::unique_ptr<FrameDataSets> SpanRulePlate(int spans = 3) { return MakeFrame(FlatPlate(spans)); }

}  // namespace

TEST_F(SpanRules, CellValidityThroughTheEditProtocol) {
    struct Case {
        const char* what;
        int field, row;
        float value;
        float columnAbove, columnBelow;  // at the end support of an end-offset row
        bool accepted;
    } cases[] = {
        {"slab depth 0", 1, 1, 0.0f, 400, 400, false},
        {"slab depth 0.01", 1, 1, 0.01f, 400, 400, true},
        {"span length 0", 0, 2, 0.0f, 400, 400, false},
        {"design width 0", 2, 2, 0.0f, 400, 400, false},
        {"panel width -0.01", 3, 1, -0.01f, 400, 400, true},
        {"panel width -1", 4, 1, -1.0f, 400, 400, false},
        {"edge distance -50", 5, 1, -50.0f, 400, 400, true},
        {"column strip -1", 7, 1, -1.0f, 400, 400, false},
        // End offsets: at most half the larger column along the frame
        // beyond the end support, never negative without a column.
        {"end offset -100, column 300", 0, 4, -100.0f, 300, 0, true},
        {"end offset -100, column below 300", 0, 4, -100.0f, 0, 300, true},
        {"end offset -100, column 150", 0, 4, -100.0f, 150, 0, false},
        {"end offset -200, column 300", 0, 4, -200.0f, 300, 0, false},
        {"end offset -1, no column", 0, 0, -1.0f, 0, 0, false},
        {"end offset 0, no column", 0, 0, 0.0f, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sets = SpanRulePlate();
        InSpansDataSet* spans = sets->GetSpansDataSet();
        InColumnsDataSet* columns = sets->GetColumnsDataSet();
        const int support = c.row == 0 ? 1 : 4;
        columns->parallelDimension.At(support, 1) = c.columnAbove;
        columns->parallelDimension.At(support, 2) = c.columnBelow;
        CellValueRef ref;
        spans->GetCellValuePointer(ref, c.field, c.row, 1, 0, nullptr);
        const float old = *ref.AsFloat();
        EXPECT_EQ(SpanRuleEdit(*spans, 1, c.field, c.row, c.value), c.accepted);
        spans->GetCellValuePointer(ref, c.field, c.row, 1, 0, nullptr);
        EXPECT_FLOAT_EQ(*ref.AsFloat(), c.accepted ? c.value : old);
    }
    auto sets = SpanRulePlate();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    EXPECT_TRUE(spans->IsCellValueValid(-1, 1, 1, 0, nullptr));
    EXPECT_FALSE(spans->IsCellValueValid(9, 1, 1, 0, nullptr));
    EXPECT_FALSE(spans->IsCellValueValid(-2, 1, 1, 0, nullptr));
}

TEST_F(SpanRules, ACantileverMustHoldTheDropAndTransverseBeamOnItsSide) {
    NewFrameSettings s = FlatPlate(3);
    s.leftCantilever = 1;
    auto sets = MakeFrame(s);
    InSpansDataSet* spans = sets->GetSpansDataSet();
    sets->GetDropsDataSet()->lengthLeftTop.At(1) = 1200.0f;
    EXPECT_FALSE(SpanRuleEdit(*spans, 1, 0, 0, 1100.0f));
    EXPECT_TRUE(SpanRuleEdit(*spans, 1, 0, 0, 1200.0f));
    sets->GetTransBeamsDataSet()->transverseSideTop.At(1, 1) = 1300.0f;
    EXPECT_FALSE(SpanRuleEdit(*spans, 1, 0, 0, 1250.0f));
    EXPECT_FLOAT_EQ(spans->spanLength.Get(0), 1200.0f);
}

TEST_F(SpanRules, AcceptedEditsMovePositionsStripWidthsAndTheRightPanelWidth) {
    auto sets = SpanRulePlate();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    general->numOfStrips = 2;
    ASSERT_TRUE(SpanRuleEdit(*spans, 1, 0, 1, 8000.0f));
    // Span 1 now 8000: span 2 starts 2000 later.
    EXPECT_FLOAT_EQ(spans->GetRowStart(2), 8000.0f);
    EXPECT_FLOAT_EQ(spans->GetRowEnd(3), 20000.0f);
    // Column strips: support 1 takes half of span 1, support 2 half the
    // mean of 8000 and 6000; span 2 follows at its left end.
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(1, 1), 3500.0f);  // capped at half the 7000 panel
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(1, 2), 3500.0f);
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(2, 1), 3500.0f);
    EXPECT_FLOAT_EQ(spans->middleStripWidth.Get(1, 1), 3500.0f);
    ASSERT_TRUE(SpanRuleEdit(*spans, 1, 0, 2, 5000.0f));
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(2, 1), 3250.0f);  // (8000 + 5000) / 4
    EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(2, 2), 2750.0f);  // (5000 + 6000) / 4
    EXPECT_TRUE(IsMarkedCellColor(sets->GetHighlightColour(1, 2, 7, 0, 0)));

    // A left panel width where the right one is 0 gives both; a right one of
    // 0 where the left one is set stays 0.
    spans->panelWidth.At(3, 2) = 0.0f;
    ASSERT_TRUE(SpanRuleEdit(*spans, 1, 3, 3, 3000.0f));
    EXPECT_FLOAT_EQ(spans->panelWidth.Get(3, 2), 3000.0f);
    ASSERT_TRUE(SpanRuleEdit(*spans, 1, 4, 3, 0.0f));
    EXPECT_FLOAT_EQ(spans->panelWidth.Get(3, 2), 0.0f);
    EXPECT_FLOAT_EQ(spans->panelWidth.Get(3, 1), 3000.0f);

    // With noApply the rules run but the container's changes do not.
    EXPECT_FALSE(spans->OnCellValueChanged(0, 1, 1, 1, 0, nullptr));
}

TEST_F(SpanRules, NewFrameFillWorkedByHand) {
    // Flat plate, three spans of 7000, a left cantilever of 1500, slab 220,
    // panels 8000, external panel, internal columns 500 wide, edge columns
    // 400 along the frame.
    NewFrameSettings s;
    s.spanCount = 3;
    s.structuralSystem = 1;
    s.spanLength = 7000.0f;
    s.leftCantilever = 1;
    s.cantileverLength = 1500.0f;
    s.slabDepth = 220.0f;
    s.slabPanelWidth = 8000.0f;
    s.slabDesignWidth = 8000.0f;
    s.externalPanel = 1;
    s.internalColumnWidth = 500.0f;
    s.internalColumnLength = 500.0f;
    s.edgeColumnWidth = 400.0f;
    s.edgeColumnLength = 400.0f;
    s.heightAbove = s.heightBelow = 3000.0f;
    auto sets = MakeFrame(s);
    InSpansDataSet* spans = sets->GetSpansDataSet();
    EXPECT_EQ(spans->numOfSpans, 3);
    EXPECT_EQ(spans->leftCantilever, 1);
    EXPECT_EQ(spans->rightCantilever, 0);
    struct Row {
        float length, depth, design, panel, edge;
    } rows[] = {
        {1500, 220, 8000, 8000, 250},  // the cantilever
        {7000, 220, 8000, 8000, 250},
        {7000, 220, 8000, 8000, 250},
        {7000, 220, 8000, 8000, 250},
        {200, 0, 0, 0, 0},  // the right end: half the 400 edge column
    };
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(spans->spanLength.Get(i), rows[i].length);
        EXPECT_FLOAT_EQ(spans->slabDepth.Get(i), rows[i].depth);
        EXPECT_FLOAT_EQ(spans->slabDesignWidth.Get(i), rows[i].design);
        EXPECT_FLOAT_EQ(spans->panelWidth.Get(i, 1), rows[i].panel);
        EXPECT_FLOAT_EQ(spans->panelWidth.Get(i, 2), rows[i].panel);
        EXPECT_FLOAT_EQ(spans->edgeDistance.Get(i, 0), rows[i].edge);
        EXPECT_FLOAT_EQ(spans->edgeDistance.Get(i, 1), rows[i].edge);
    }
    // Positions from the cantilever's tip.
    EXPECT_FLOAT_EQ(spans->GetRowStart(1), 1500.0f);
    EXPECT_FLOAT_EQ(spans->GetRowEnd(3), 22500.0f);
    EXPECT_FLOAT_EQ(spans->totalLength, 22500.0f);
    // A flat plate has column and middle strips. Every support's reference
    // length is 7000; half of it (3500) is cut to a quarter of it plus the
    // 250 edge distance (2000) of the external panel, below half the edge
    // distance plus half the panel (4125).
    ASSERT_EQ(sets->GetGeneralDataSet()->numOfStrips, 2);
    for (int i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(i, 1), 2000.0f);
        EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(i, 2), 2000.0f);
        EXPECT_FLOAT_EQ(spans->middleStripWidth.Get(i, 1), 6000.0f);
    }
    // The support spacing of an external panel: the panel widths less the
    // edge distances either side.
    EXPECT_FLOAT_EQ(sets->GetColumnsDataSet()->transverseSpacing.Get(2), 15500.0f);
    // The fill highlights nothing.
    EXPECT_FALSE(IsMarkedCellColor(sets->GetHighlightColour(1, 1, 7, 0, 0)));
}

TEST_F(SpanRules, EffectiveFlangeWidthByCode) {
    auto sets = SpanRulePlate(3);
    InSpansDataSet* spans = sets->GetSpansDataSet();
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    general->panelType = 0;
    EXPECT_FLOAT_EQ(spans->EffectiveFlangeWidth(7000, 300, 3300), 2300.0f);
    general->panelType = 1;
    EXPECT_FLOAT_EQ(spans->EffectiveFlangeWidth(7000, 300, 3300), 1600.0f);

    struct Case {
        const char* what;
        int code, panel;
        int span;
        float expected;
    } cases[] = {
        {"ACI-318 internal", 1, 0, 2, 2000.0f},
        {"ACI-318 external", 1, 1, 2, 400.0f + 8000.0f / 12.0f},
        // AS3600, an interior span with continuous ends: g = 0.7.
        {"AS3600 internal interior span", 0, 0, 2, 0.14f * 8000.0f + 400.0f},
        {"AS3600 external interior span", 0, 1, 2, 0.07f * 8000.0f + 400.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        general->memberType = 1;
        general->designCodeIdx = c.code;
        general->panelType = static_cast<short>(c.panel);
        InBeamsDataSet* beams = sets->GetBeamsDataSet();
        for (int i = 1; i <= 3; ++i) {
            spans->spanLength.At(i) = 8000.0f;
            spans->slabDepth.At(i) = 200.0f;
            spans->panelWidth.At(i, 1) = spans->panelWidth.At(i, 2) = 6000.0f;
            beams->beamWidthTop.At(i) = 400.0f;
            beams->beamDepth.At(i) = 600.0f;
        }
        spans->RecalculateEffectiveWidth(c.span, 0);
        EXPECT_NEAR(spans->slabDesignWidth.Get(c.span), c.expected, 0.01f);
    }
    // A band beam of a design width 0 stays 0 unless forced.
    spans->slabDesignWidth.At(1) = 0.0f;
    sets->GetBeamsDataSet()->beamDepth.At(1) = 200.0f;
    spans->slabDepth.At(1) = 250.0f;
    spans->RecalculateEffectiveWidth(1, 0);
    EXPECT_FLOAT_EQ(spans->slabDesignWidth.Get(1), 0.0f);
    spans->RecalculateEffectiveWidth(1, 1);
    EXPECT_FLOAT_EQ(spans->slabDesignWidth.Get(1), 400.0f);
}

TEST_F(SpanRules, ResetDesignWidthsForANominalOneWaySlab) {
    auto sets = SpanRulePlate(3);
    InSpansDataSet* spans = sets->GetSpansDataSet();
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    general->numOfStrips = 1;
    general->stripWidthType = 0;
    spans->ResetDesignWidths();
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(spans->slabDesignWidth.Get(i), 1000.0f);
    general->stripWidthType = 1;
    spans->ResetDesignWidths();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(spans->slabDesignWidth.Get(i), 0.0f);
        EXPECT_FLOAT_EQ(spans->columnStripWidth.Get(i, 1), 7000.0f);  // full width: the panel
    }
}

// ------------------------------------------------------------ sketches

namespace {

struct SketchPart {
    float tl, tr, bl, br, top, bottom;
    uint32_t colour;
};

SketchPart PartAt(const FrameItemDataSet& set, int record, int pane, size_t index) {
    const auto& cache = set.GetRecordShapeCache();
    EXPECT_FALSE(cache.empty());
    const auto& list = cache.at(0).at(static_cast<size_t>(record)).at(static_cast<size_t>(pane));
    EXPECT_GT(list.size(), index);
    auto* t = dynamic_cast<const TrapezoidShape*>(list.at(index));
    EXPECT_NE(t, nullptr);
    return {t->topLeftX, t->topRightX, t->bottomLeftX, t->bottomRightX, t->topY, t->bottomY, t->colour};
}

// The last part of a record's picture: the data set's own, drawn over the
// slab-end picture it starts from.
SketchPart LastPartAt(const FrameItemDataSet& set, int record, int pane) {
    const auto& cache = set.GetRecordShapeCache();
    EXPECT_FALSE(cache.empty());
    const size_t count = cache.at(0).at(static_cast<size_t>(record)).at(static_cast<size_t>(pane)).size();
    EXPECT_GT(count, 1u);
    return PartAt(set, record, pane, count - 1);
}

void ExpectSketchPart(const SketchPart& t, const SketchPart& e) {
    EXPECT_FLOAT_EQ(t.tl, e.tl);
    EXPECT_FLOAT_EQ(t.tr, e.tr);
    EXPECT_FLOAT_EQ(t.bl, e.bl);
    EXPECT_FLOAT_EQ(t.br, e.br);
    EXPECT_FLOAT_EQ(t.top, e.top);
    EXPECT_FLOAT_EQ(t.bottom, e.bottom);
    EXPECT_EQ(t.colour, e.colour);
}

}  // namespace

TEST_F(SpanRules, BeamSketchesWithSubstituteSizes) {
    auto sets = SpanRulePlate(3);
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    sets->GetGeneralDataSet()->memberType = 1;
    // Span 2 (record 1): no beam sizes: 600 top, 400 bottom, 3 x 200 deep.
    beams->RebuildRecordGraphics(false, -1, -1);
    ExpectSketchPart(LastPartAt(*beams, 1, 0), {-300, 300, -200, 200, 200, 600, kSketchGreenTest});
    // A downturn beam of 500 deep, 400 at the slab and 300 below.
    beams->beamDepth.At(2) = 500.0f;
    beams->beamWidthTop.At(2) = 400.0f;
    beams->beamWidthBottom.At(2) = 300.0f;
    // An upturn beam: drawn above the slab top, its slab-side width at the
    // bottom edge.
    beams->beamDepth.At(3) = -450.0f;
    beams->beamWidthTop.At(3) = 400.0f;
    beams->beamWidthBottom.At(3) = 300.0f;
    beams->RebuildRecordGraphics(false, -1, -1);
    ExpectSketchPart(LastPartAt(*beams, 1, 1), {-200, 200, -150, 150, 200, 500, kSketchGreyTest});
    ExpectSketchPart(LastPartAt(*beams, 2, 0), {-150, 150, -200, 200, -450, 0, kSketchGreyTest});
}

TEST_F(SpanRules, TransverseBeamSupportSketches) {
    auto sets = SpanRulePlate(3);
    InTransBeamsDataSet* trans = sets->GetTransBeamsDataSet();
    trans->transverseType.At(2) = 2;
    trans->transverseDepth.At(2) = 550.0f;
    trans->transverseSideTop.At(2, 1) = 300.0f;
    trans->transverseSideTop.At(2, 2) = 350.0f;
    trans->transverseSideBottom.At(2, 1) = 250.0f;
    trans->transverseSideBottom.At(2, 2) = 260.0f;
    trans->RebuildRecordGraphics(false, -1, -1);
    // Support 2: half spans of 3000 either side, slabs 200 deep.
    ExpectSketchPart(PartAt(*trans, 1, 0, 0), {-3000, 0, -3000, 0, 0, 200, kSketchGreyTest});
    ExpectSketchPart(PartAt(*trans, 1, 0, 1), {-300, 0, -250, 0, 200, 550, kSketchGreyTest});
    ExpectSketchPart(PartAt(*trans, 1, 0, 2), {0, 3000, 0, 3000, 0, 200, kSketchGreyTest});
    ExpectSketchPart(PartAt(*trans, 1, 0, 3), {0, 350, 0, 260, 200, 550, kSketchGreyTest});
    // Support 3 has none: the beam is drawn with substitute sizes (3 x 200
    // deep, half the 400 column) in the placeholder colour.
    ExpectSketchPart(PartAt(*trans, 2, 0, 1), {-200, 0, -200, 0, 200, 600, kSketchGreenTest});
}

TEST_F(SpanRules, DropSketchOfASupportWithoutADrop) {
    auto sets = SpanRulePlate(3);
    InSpansDataSet* spans = sets->GetSpansDataSet();
    for (int i = 1; i <= 3; ++i) {
        spans->slabDepth.At(i) = 240.0f;
        spans->panelWidth.At(i, 1) = spans->panelWidth.At(i, 2) = 7200.0f;
    }
    InDropsDataSet* drops = sets->GetDropsDataSet();
    drops->RebuildRecordGraphics(false, -1, -1);
    // Support 2: 1.75 x 240 deep, 1000 long each side, 1200 wide each side.
    ExpectSketchPart(LastPartAt(*drops, 1, 0), {-1200, 1200, -1200, 1200, 240, 420, kSketchGreenTest});
    ExpectSketchPart(PartAt(*drops, 1, 1, 1), {-1000, 0, -1000, 0, 240, 420, kSketchGreenTest});
    ExpectSketchPart(PartAt(*drops, 1, 1, 3), {0, 1000, 0, 1000, 240, 420, kSketchGreenTest});
    for (int i = 1; i <= 3; ++i) spans->slabDepth.At(i) = 0.0f;
    drops->RebuildRecordGraphics(false, 1, 1);
    EXPECT_FLOAT_EQ(LastPartAt(*drops, 1, 0).bottom, 350.0f);
}

// ------------------------------------------------------------ checks

TEST_F(SpanRules, BeamAndTransverseBeamChecks) {
    struct Case {
        const char* what;
        float depth, top, bottom;
        std::vector<int> messages;
    } beamCases[] = {
        {"deeper than the slab", 300, 400, 300, {}},
        {"shallower than the slab", 200, 400, 300, {15015}},
        {"no beam", 0, 0, 0, {}},
        {"upturn without widths", -400, 0, 0, {15016}},
        {"a bottom width of 5", 300, 300, 5, {15017}},
    };
    for (const Case& c : beamCases) {
        SCOPED_TRACE(c.what);
        auto sets = SpanRulePlate(1);
        sets->GetGeneralDataSet()->memberType = 1;
        InSpansDataSet* spans = sets->GetSpansDataSet();
        spans->slabDepth.At(1) = 250.0f;
        spans->slabDesignWidth.At(1) = 2000.0f;
        InBeamsDataSet* beams = sets->GetBeamsDataSet();
        beams->beamDepth.At(1) = c.depth;
        beams->beamWidthTop.At(1) = c.top;
        beams->beamWidthBottom.At(1) = c.bottom;
        sets->GetErrorList().Clear();
        EXPECT_EQ(beams->CheckInput(), c.messages.empty());
        std::vector<int> posted;
        for (int k = 0; k < sets->GetErrorCount(); ++k) posted.push_back(sets->GetError(k)->msgId);
        EXPECT_EQ(posted, c.messages);
    }

    // Transverse beams: a left top side over half the 6000 span less 50.
    for (float width : {2950.0f, 2951.0f}) {
        SCOPED_TRACE(width);
        auto sets = SpanRulePlate(3);
        InTransBeamsDataSet* trans = sets->GetTransBeamsDataSet();
        trans->transverseSideTop.At(2, 1) = width;
        trans->transverseSideBottom.At(2, 1) = 100.0f;
        sets->GetErrorList().Clear();
        EXPECT_EQ(trans->CheckInput(), width == 2950.0f);
        EXPECT_EQ(sets->GetErrorCount(), width == 2950.0f ? 0 : 1);
        // Any message of the spans grid silences the check.
        sets->AddError(15000, 0, 0, 0, 1);
        EXPECT_TRUE(trans->CheckInput());
    }
}

TEST_F(SpanRules, UpturnAndDownturnBeamsMustNotBeMixed) {
    struct Case {
        const char* what;
        std::vector<float> depths;  // spans 1..4
        std::vector<int> failing;   // spans posting 15054
    } cases[] = {
        {"three downturn, one upturn", {500, 500, 500, -500}, {4}},
        {"two of each", {500, -500, 500, -500}, {1, 2, 3, 4}},
        {"all downturn", {500, 500, 500, 500}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sets = SpanRulePlate(4);
        InBeamsDataSet* beams = sets->GetBeamsDataSet();
        for (int i = 1; i <= 4; ++i) beams->beamDepth.At(i) = c.depths[i - 1];
        sets->GetErrorList().Clear();
        beams->CheckInput();
        std::vector<int> failing;
        for (int k = 0; k < sets->GetErrorCount(); ++k)
            if (sets->GetError(k)->msgId == 15054) failing.push_back(std::stoi(sets->GetError(k)->text1));
        EXPECT_EQ(failing, c.failing);
    }
}

TEST_F(SpanRules, DetailedBeamsCheckTheirZonesAndCentre) {
    auto sets = SpanRulePlate(1);
    sets->GetGeneralDataSet()->memberType = 1;
    InSpansDataSet* spans = sets->GetSpansDataSet();
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    spans->slabDepth.At(1) = 200.0f;
    spans->slabDesignWidth.At(1) = 0.0f;
    beams->beamDepth.At(1) = 500.0f;
    beams->beamWidthTop.At(1) = beams->beamWidthBottom.At(1) = 400.0f;
    beams->detailView = 1;
    // Zones covering the whole span: no centre zone to check.
    beams->leftFlangeZoneLength.At(1) = 3000.0f;
    beams->leftFlangeZoneWidth.At(1) = 300.0f;  // narrower than the beam
    beams->rightFlangeZoneLength.At(1) = 3000.0f;
    beams->rightFlangeZoneWidth.At(1) = 1500.0f;
    sets->GetErrorList().Clear();
    EXPECT_FALSE(beams->CheckInput());
    ASSERT_EQ(sets->GetErrorCount(), 1);
    EXPECT_EQ(sets->GetError(0)->msgId, 15024);
    EXPECT_EQ(sets->GetError(0)->field, 5);
    // A centre zone without a width.
    beams->rightFlangeZoneLength.At(1) = 2000.0f;
    sets->GetErrorList().Clear();
    beams->CheckInput();
    ASSERT_EQ(sets->GetErrorCount(), 3);
    EXPECT_EQ(sets->GetError(1)->msgId, 15020);
    EXPECT_EQ(sets->GetError(1)->field, 3);
    EXPECT_EQ(sets->GetError(2)->msgId, 15024);
}
