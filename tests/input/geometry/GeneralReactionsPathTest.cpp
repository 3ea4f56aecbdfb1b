// The general data's reactions to its design code, materials and concrete
// table, and the rules of its edits, on frames a user makes by File > New >
// Frame with the shipped design code and materials and edits through the
// cells of their grids.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/document/FrameTestSupport.h"

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "ui/tree/TreeDoc.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/app/NewFrameCommand.h"

namespace general_reactions_path_test {

class GeneralReactionsPath : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a flat plate of spans of 6000 with 400 columns,
    // optionally prestressed for a fraction of its self weight.
    FrameDataSets& NewFlatPlate(int spans, const char* balanced = nullptr) {
        CFrameDoc* doc = NewFrameBy([spans, balanced](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, std::to_string(spans));
            d.OnEditChange(D::kSpans);
            if (balanced) {
                d.CheckItem(D::kPrestressed, true);
                d.OnCommand(D::kPrestressed);
            }
            TypeFrameDimensions(d);
            Type(d, D::kSpanLength, "6000");
            Type(d, D::kPanelWidth, "6000");
            if (d.IsItemEnabled(D::kEdgeWidth)) Type(d, D::kEdgeWidth, "400");
            if (balanced) {
                d.SelectComboFromWindow(D::kStressingEnds, 2);
                Type(d, D::kBalancedLoad, balanced);
            }
        });
        EXPECT_NE(doc, nullptr);
        return *doc->GetDataSets();
    }
    // A number typed into a cell of a grid and accepted, as the grid view
    // stores and reports it.
    static void TypeCell(CGridDataItem& item, int gridId, int col, int row, float value) {
        frametest::TypeNumber(item, gridId, col, row, value);
    }
    static InConcreteDataSet& Concrete(FrameDataSets& sets) {
        auto* table = dynamic_cast<InConcreteDataSet*>(sets.GetItem(26));
        EXPECT_NE(table, nullptr);
        return *table;
    }
};

TEST_F(GeneralReactionsPath, TheUnitWeightIsTheDensityPlusOneToOneDecimal) {
    EXPECT_FLOAT_EQ(InGeneralDataSet::UnitWeightOfDensity(24.0f), 25.0f);
    EXPECT_FLOAT_EQ(InGeneralDataSet::UnitWeightOfDensity(23.46f), 24.5f);
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    EXPECT_FLOAT_EQ(g.concreteUnitWeight, 25.0f);
    // The density of the spanning members' grade typed into the frame's
    // concrete table.
    TypeCell(Concrete(sets), 26, g.spanConcrete, 5, 23.46f);
    EXPECT_FLOAT_EQ(g.concreteUnitWeight, 24.5f);
}

TEST_F(GeneralReactionsPath, PatternLiveLoadFollowsTheNumberOfMembersOnADesignCodeChange) {
    for (int spans : {1, 2}) {
        SCOPED_TRACE(spans);
        FrameDataSets& sets = NewFlatPlate(spans);
        InGeneralDataSet& g = *sets.GetGeneralDataSet();
        g.patternLiveLoad = spans == 1 ? 'Y' : 'N';
        // The frame's design code taken again (row 4 after its file loaded).
        g.OnCellValueChanged(0, 4, 0, 0, 0, nullptr);
        EXPECT_EQ(g.patternLiveLoad, spans == 1 ? 'N' : 'Y');
        // The shipped code names no pattern factor: the design data has 1.
        EXPECT_FLOAT_EQ(sets.GetDesignDataSet()->patternFactor, spans == 1 ? 0.0f : 1.0f);
        filenewframe::CloseEveryDocument();
    }
}

TEST_F(GeneralReactionsPath, AConcreteRowInsertedBeforeTheGradeKeepsTheFramesConcrete) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    const short grade = g.spanConcrete;
    ASSERT_GE(grade, 0);
    const float strength = g.GetSpanConcreteStrength(false);
    Concrete(sets).InsertGrade(g.concreteType, 0, 26);
    EXPECT_EQ(g.spanConcrete, grade + 1);
    EXPECT_FLOAT_EQ(g.GetSpanConcreteStrength(false), strength);
    // The grade in use cannot be deleted: refused with its message, and
    // the table keeps its rows.
    const int count = Concrete(sets).GetCodeRecord().GetGradeCount();
    plat::DefaultHeadlessUi().messages.clear();
    Concrete(sets).DeleteGrades(g.concreteType, g.spanConcrete, 1, 26);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), LoadStr(33636));
    EXPECT_EQ(Concrete(sets).GetCodeRecord().GetGradeCount(), count);
    EXPECT_EQ(g.spanConcrete, grade + 1);
    // The inserted row, before the grades, goes and they move back.
    Concrete(sets).DeleteGrades(g.concreteType, 0, 1, 26);
    EXPECT_EQ(g.spanConcrete, grade);
    EXPECT_FLOAT_EQ(g.GetSpanConcreteStrength(false), strength);
}

TEST_F(GeneralReactionsPath, AnExternalPanelEndsAtTheMiddleOfItsColumns) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InSpansDataSet& s = *sets.GetSpansDataSet();
    InColumnsDataSet& c = *sets.GetColumnsDataSet();
    ASSERT_FLOAT_EQ(c.columnWidth.Get(2, 2), 400.0f);
    ASSERT_FLOAT_EQ(s.panelWidth.Get(2, 1), 6000.0f);
    TypeCell(g, 0, 0, 8, 1.0f);
    EXPECT_FLOAT_EQ(s.edgeDistance.Get(2, 0), 200.0f);
    EXPECT_FLOAT_EQ(s.edgeDistance.Get(2, 1), 200.0f);
    EXPECT_FLOAT_EQ(s.panelWidth.Get(2, 1), 3200.0f);
    EXPECT_FLOAT_EQ(s.panelWidth.Get(2, 2), 3200.0f);
    // Back to internal: the panel as it was.
    TypeCell(g, 0, 0, 8, 0.0f);
    EXPECT_FLOAT_EQ(s.edgeDistance.Get(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(s.panelWidth.Get(2, 1), 6000.0f);
    EXPECT_FLOAT_EQ(s.panelWidth.Get(2, 2), 6000.0f);
}

TEST_F(GeneralReactionsPath, AOneWayNominalDesignWidthFollowsItsPanel) {
    CFrameDoc* doc = NewFrameBy([](D& d) {
        // A one-way slab on a nominal width.
        d.SelectComboFromWindow(D::kSystem, 3);
        Type(d, D::kSpans, "2");
        d.OnEditChange(D::kSpans);
        TypeFrameDimensions(d);
    });
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InSpansDataSet& s = *sets.GetSpansDataSet();
    ASSERT_EQ(g.numOfStrips, 1);
    ASSERT_EQ(g.stripWidthType, 0);
    // The design width typed as wide as the panel.
    const float panel = s.panelWidth.Get(1, 1);
    TypeCell(s, 1, 2, 1, panel);
    ASSERT_FLOAT_EQ(s.slabDesignWidth.Get(1), panel);
    TypeCell(g, 0, 0, 8, 1.0f);
    EXPECT_FLOAT_EQ(s.slabDesignWidth.Get(1), panel / 2.0f);
    TypeCell(g, 0, 0, 8, 0.0f);
    EXPECT_FLOAT_EQ(s.slabDesignWidth.Get(1), panel);
}

TEST_F(GeneralReactionsPath, TurningAPrestressedFrameReinforcedAsksBeforeItsTendonsGo) {
    FrameDataSets& sets = NewFlatPlate(3, "0.8");
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InPrestressDataSet& p = *sets.GetPrestressDataSet();
    ASSERT_GT(p.tendonCount, 0);
    ASSERT_EQ(g.prestressed, 'Y');
    const short type = g.reinTypeIdx, strips = g.numOfStrips, tendons = p.tendonCount;
    const char bonded = static_cast<char>(g.bonded);
    // No: nothing changes.
    plat::DefaultHeadlessUi().messages.clear();
    plat::DefaultHeadlessUi().answers = {plat::IdNo};
    TypeCell(g, 0, 0, 6, 0.0f);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), LoadStr(33046));
    EXPECT_EQ(g.reinTypeIdx, type);
    EXPECT_EQ(g.prestressed, 'Y');
    EXPECT_EQ(g.bonded, bonded);
    EXPECT_EQ(g.numOfStrips, strips);
    EXPECT_EQ(p.tendonCount, tendons);
    // Yes: a reinforced frame without tendons, two reinforced strips.
    plat::DefaultHeadlessUi().answers = {plat::IdYes};
    TypeCell(g, 0, 0, 6, 0.0f);
    EXPECT_EQ(g.prestressed, 'N');
    EXPECT_EQ(p.tendonCount, 0);
    EXPECT_EQ(g.numOfStrips, 2);
    EXPECT_FLOAT_EQ(g.columnStripLoadPercent, 100.0f);
}

TEST_F(GeneralReactionsPath, TheEurocodeCombinationBasisBelongsToEurocode2) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    ASSERT_NE(g.designCodeIdx, 2);
    g.eurocodeCombinationBasis = 1;
    g.OnCellValueChanged(0, 25, 0, 0, 0, nullptr);
    EXPECT_EQ(g.eurocodeCombinationBasis, 0);
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

TEST_F(GeneralReactionsPath, ABeamIsNeverDesignedOnTheFullWidth) {
    CFrameDoc* doc = NewFrameBy([](D& d) {
        // A one-way slab designed on its full width.
        d.SelectComboFromWindow(D::kSystem, 3);
        Type(d, D::kSpans, "2");
        d.OnEditChange(D::kSpans);
        TypeFrameDimensions(d);
        Type(d, D::kDesignWidth, "7000");
    });
    ASSERT_NE(doc, nullptr);
    InGeneralDataSet& g = *doc->GetDataSets()->GetGeneralDataSet();
    ASSERT_EQ(g.stripTypeIdx, 1);
    TypeCell(g, 0, 0, 7, 1.0f);
    EXPECT_EQ(g.memberType, 1);
    EXPECT_EQ(g.stripTypeIdx, 0);
    EXPECT_EQ(g.numOfStrips, 1);
    EXPECT_EQ(g.stripWidthType, 0);
}

TEST_F(GeneralReactionsPath, ANewSpanConcreteGivesANewStrengthAtLoading) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InDesignDataSet& d = *sets.GetDesignDataSet();
    const float before = d.strengthAtLoading;
    ASSERT_GT(before, 0.0f);
    ASSERT_GT(Concrete(sets).GetCodeRecord().GetGradeCount(), g.spanConcrete + 1);
    TypeCell(g, 0, 0, 13, static_cast<float>(g.spanConcrete + 1));
    EXPECT_GT(d.strengthAtLoading, before);
}

// The design data's aggregate size is the spanning members' concrete's
// "Maximum Aggregate Size" (row 16 of the frame's concrete table), as the
// input check takes it: it follows an edit of that row for the span grade,
// not for another grade, and the span grade chosen on the General page; a
// check after each edit then finds nothing to change.
TEST_F(GeneralReactionsPath, TheAggregateSizeFollowsTheSpanGrade) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InDesignDataSet& d = *sets.GetDesignDataSet();
    const short span = g.spanConcrete;
    ASSERT_GT(Concrete(sets).GetCodeRecord().GetGradeCount(), span + 1);
    EXPECT_FLOAT_EQ(d.aggregateSize, 20.0f);  // every shipped grade's
    auto checked = [&] {
        const float before = d.aggregateSize;
        d.CheckInput();
        return before == d.aggregateSize;
    };
    TypeCell(Concrete(sets), 26, span, 16, 14.0f);
    EXPECT_FLOAT_EQ(d.aggregateSize, 14.0f);
    EXPECT_TRUE(checked());
    TypeCell(Concrete(sets), 26, span + 1, 16, 10.0f);
    EXPECT_FLOAT_EQ(d.aggregateSize, 14.0f);
    EXPECT_TRUE(checked());
    TypeCell(g, 0, 0, 13, static_cast<float>(span + 1));
    ASSERT_EQ(g.spanConcrete, span + 1);
    EXPECT_FLOAT_EQ(d.aggregateSize, 10.0f);
    EXPECT_TRUE(checked());
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// Rows of the earthquake grid as numbers, but for the ductility limits
// (rows 6 and 7), which the design data works out for itself.
std::vector<double> EarthquakeRows(EarthquakeDesignRecord& r) {
    std::vector<double> out;
    CellValueRef v;
    for (int row = 0; InDesignDataSet::EarthquakeField(r, row, v); ++row)
        if (row != 6 && row != 7) out.push_back(v.AsFloat() ? *v.AsFloat() : v.AsShort() ? *v.AsShort() : 0.0);
    return out;
}

// Designed for earthquakes, a slab that becomes a beam takes the design
// code's values for beams of its risk.
TEST_F(GeneralReactionsPath, AMemberTypeEditTakesTheEarthquakeValuesOfTheNewMember) {
    // A run with the shipped IS 456 file, which sets high-risk beams apart
    // from slabs.
    filenewframe::EndRun();
    filenewframe::StartRun(folder_, &window_, "IS 456-1343");
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    auto* design = dynamic_cast<DefDesign*>(sets.GetItem(21, 0));
    auto* code = dynamic_cast<DefGeneral*>(sets.GetItem(17, 0));
    ASSERT_TRUE(design && code);
    int risk = 0;
    EarthquakeDesignRecord slab, beam;
    for (int r : {1, 2}) {
        slab = beam = sets.GetDesignDataSet()->earthquakeParams;
        design->SetEarthquakeDefaults(r, 0, code->GetDesignCode(), slab);
        design->SetEarthquakeDefaults(r, 1, code->GetDesignCode(), beam);
        if (EarthquakeRows(slab) != EarthquakeRows(beam)) {
            risk = r;
            break;
        }
    }
    ASSERT_NE(risk, 0) << "the shipped code gives slabs and beams the same earthquake values";
    TypeCell(g, 0, 0, 22, static_cast<float>(risk));
    EXPECT_EQ(EarthquakeRows(sets.GetDesignDataSet()->earthquakeParams), EarthquakeRows(slab));
    TypeCell(g, 0, 0, 7, 1.0f);
    EXPECT_EQ(EarthquakeRows(sets.GetDesignDataSet()->earthquakeParams), EarthquakeRows(beam));
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// The spanning members' grade typed rapid in the frame's concrete table:
// the design data takes the rate, or under ACI 209 the rapid constants.
TEST_F(GeneralReactionsPath, TheStrengthGainFollowsTheSpanGrade) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InDesignDataSet& d = *sets.GetDesignDataSet();
    ASSERT_EQ(d.strengthGainRate, 1);
    TypeCell(Concrete(sets), 26, g.spanConcrete, 15, 2.0f);
    EXPECT_EQ(d.strengthGainRate, 2);
    d.strengthGainRate = 3;
    TypeCell(Concrete(sets), 26, g.spanConcrete, 15, 0.0f);
    EXPECT_EQ(d.strengthGainRate, 3);
    EXPECT_FLOAT_EQ(d.strengthGainA, 6.2f);
    EXPECT_FLOAT_EQ(d.strengthGainB, 0.78f);
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// The self-weight definition changes only after the user agreed: to user
// defined (33045), and back to program calculated over applied loads
// (33044, the case's own loads go) or over moment diagrams (33043, the
// diagrams go and the case takes applied loads). No puts the definition
// back and changes nothing else.
TEST_F(GeneralReactionsPath, TheSelfWeightDefinitionAsksBeforeTheCasesLoadsGo) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InLoadsDataSet& loads = *sets.GetLoadsDataSet();
    short k = 0;
    for (short c = 1; c <= loads.numOfLoadCases && !k; ++c)
        if (loads.loadCaseInfo.Get(c).loadType == 0) k = c;
    ASSERT_GT(k, 0) << "the new frame has a Self Weight case";
    ASSERT_EQ(g.selfWeightDefinition, 0);
    auto& ui = plat::DefaultHeadlessUi();

    struct Step {
        const char* what;
        short to;
        int answer;
        int asked;
        short after;
    };
    const Step steps[] = {
        {"to user defined, No", 1, plat::IdNo, 33045, 0},
        {"to user defined, Yes", 1, plat::IdYes, 33045, 1},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        ui.messages.clear();
        ui.answers = {st.answer};
        TypeCell(g, 0, 0, 20, st.to);
        EXPECT_EQ(ui.LastMessage(), LoadStr(st.asked));
        EXPECT_EQ(g.selfWeightDefinition, st.after);
    }

    // A user's line load in the self-weight case: back to program
    // calculated asks 33044; No keeps it, Yes removes it.
    const short before = loads.loadCount.Get(k, 1);
    ASSERT_GT(loads.AddFullLengthLineLoad(static_cast<short>(k - 1), before, 2.0f, 2.0f), 0);
    const short withUser = loads.loadCount.Get(k, 1);
    ASSERT_EQ(withUser, before + 1);
    ui.answers = {plat::IdNo};
    TypeCell(g, 0, 0, 20, 0.0f);
    EXPECT_EQ(ui.LastMessage(), LoadStr(33044));
    EXPECT_EQ(g.selfWeightDefinition, 1);
    EXPECT_EQ(loads.loadCount.Get(k, 1), withUser);
    ui.answers = {plat::IdYes};
    TypeCell(g, 0, 0, 20, 0.0f);
    EXPECT_EQ(g.selfWeightDefinition, 0);
    EXPECT_LT(loads.loadCount.Get(k, 1), withUser);

    // A case of moment diagrams: 33043, and on Yes applied loads again.
    ui.answers = {plat::IdYes};
    TypeCell(g, 0, 0, 20, 1.0f);
    loads.loadCaseInfo.At(k).loadDefinition = 1;
    ui.answers = {plat::IdNo};
    TypeCell(g, 0, 0, 20, 0.0f);
    EXPECT_EQ(ui.LastMessage(), LoadStr(33043));
    EXPECT_EQ(g.selfWeightDefinition, 1);
    EXPECT_EQ(loads.loadCaseInfo.Get(k).loadDefinition, 1);
    ui.answers = {plat::IdYes};
    TypeCell(g, 0, 0, 20, 0.0f);
    EXPECT_EQ(g.selfWeightDefinition, 0);
    EXPECT_EQ(loads.loadCaseInfo.Get(k).loadDefinition, 0);
    for (int span = 0; span < loads.diagramPointCount.GetExtent(1); ++span)
        EXPECT_EQ(loads.diagramPointCount.Get(k, span), 0) << span;
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// Another concrete type: the table shows its grades, and the frame's span
// and column grades become the grades of the new type nearest in strength.
TEST_F(GeneralReactionsPath, AnotherConcreteTypeFindsTheGradesAgainByStrength) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InConcreteDataSet& table = Concrete(sets);
    const float span = g.GetSpanConcreteStrength(false);
    ASSERT_GT(span, 0.0f);
    const int type = table.GetTypeCount();
    table.AddType(type, 216);
    ASSERT_EQ(table.GetTypeCount(), type + 1);
    ConcretePropertySet& added = table.GetTypeRecord(type);
    const int grades = added.characteristicStrength.GetExtent(0);
    ASSERT_GE(grades, 2);
    // Grades of 20, 35, 50 ... MPa.
    for (int i = 0; i < grades; ++i) added.characteristicStrength.At(i) = 20.0f + 15.0f * static_cast<float>(i);
    TypeCell(g, 0, 0, 12, static_cast<float>(type));
    EXPECT_EQ(table.GetCodeIndex(), type);
    auto nearest = [&](float strength) {
        int best = 0;
        for (int i = 1; i < grades; ++i)
            if (std::fabs(20.0f + 15.0f * i - strength) < std::fabs(20.0f + 15.0f * best - strength)) best = i;
        return best;
    };
    EXPECT_EQ(g.spanConcrete, nearest(span)) << span;
    EXPECT_FLOAT_EQ(g.GetSpanConcreteStrength(false), 20.0f + 15.0f * nearest(span));
    // Back to the first type: the grade nearest the new strength there.
    TypeCell(g, 0, 0, 12, 0.0f);
    EXPECT_EQ(table.GetCodeIndex(), 0);
    EXPECT_NEAR(g.GetSpanConcreteStrength(false), 20.0f + 15.0f * nearest(span), 10.0f);
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// The lateral distribution page belongs to frames of two strips: its node
// of the input tree is disabled for one strip and enabled for two.
TEST_F(GeneralReactionsPath, TheLateralDistributionNodeFollowsTheStrips) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    CDruxDoc* doc = sets.GetDocument();
    ASSERT_NE(doc, nullptr);
    CTreeDoc* tree = doc->GetInputTreeDoc();
    ASSERT_NE(tree, nullptr);
    const int node = tree->FindNthItemByViewId(11, 1);
    ASSERT_GE(node, 0);
    struct Case {
        short stripType;
        bool disabled;
    };
    // 0 one way nominal width and 1 one way full width: one strip; 2 two
    // way strips.
    for (const Case& c : {Case{0, true}, Case{2, false}, Case{1, true}, Case{2, false}}) {
        TypeCell(g, 0, 0, 9, c.stripType);
        EXPECT_EQ(tree->IsItemDisabled(node), c.disabled) << c.stripType << " strips " << g.numOfStrips;
    }
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// The Beams page belongs to beams: its node is enabled for a beam and
// disabled for a slab.
TEST_F(GeneralReactionsPath, TheBeamsNodeFollowsTheMemberType) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    CTreeDoc* tree = sets.GetDocument() ? sets.GetDocument()->GetInputTreeDoc() : nullptr;
    ASSERT_NE(tree, nullptr);
    const int node = tree->FindNthItemByViewId(3, 1);
    ASSERT_GE(node, 0);
    TypeCell(g, 0, 0, 7, 1.0f);
    EXPECT_FALSE(tree->IsItemDisabled(node));
    TypeCell(g, 0, 0, 7, 0.0f);
    EXPECT_TRUE(tree->IsItemDisabled(node));
    TypeCell(g, 0, 0, 7, 1.0f);
    EXPECT_FALSE(tree->IsItemDisabled(node));
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// A prestressed frame turned reinforced (Yes to 33046) loses the prestress
// factors of its combinations, and the Prestress page and the prestress
// results are greyed; turned prestressed again, both come back.
TEST_F(GeneralReactionsPath, ThePrestressNodesAndFactorsFollowTheReinforcementType) {
    FrameDataSets& sets = NewFlatPlate(3, "0.8");
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InLoadsDataSet& loads = *sets.GetLoadsDataSet();
    CDruxDoc* doc = sets.GetDocument();
    ASSERT_NE(doc, nullptr);
    CTreeDoc* input = doc->GetInputTreeDoc();
    CTreeDoc* output = doc->GetOutputTreeDoc();
    ASSERT_TRUE(input && output);
    const int prestressPage = input->FindNthItemByViewId(16, 1);
    const int tendonForces = output->FindItemByLabel(21729);
    ASSERT_GE(prestressPage, 0);
    ASSERT_GE(tendonForces, 0);
    ASSERT_GE(loads.combinationCount.Get(1), 1);
    auto anyPrestressFactor = [&] {
        for (int r = 1; r <= loads.combinationCount.Get(1); ++r)
            if (loads.ultimateComboFactor.Get(r, 1) != 0.0f || loads.ultimateComboFactor.Get(r, 2) != 0.0f) return true;
        return false;
    };
    ASSERT_TRUE(anyPrestressFactor());
    EXPECT_FALSE(input->IsItemDisabled(prestressPage));
    EXPECT_FALSE(output->IsItemDisabled(tendonForces));

    plat::DefaultHeadlessUi().answers = {plat::IdYes};
    TypeCell(g, 0, 0, 6, 0.0f);
    ASSERT_EQ(g.prestressed, 'N');
    EXPECT_FALSE(anyPrestressFactor());
    EXPECT_TRUE(input->IsItemDisabled(prestressPage));
    EXPECT_TRUE(output->IsItemDisabled(tendonForces));

    TypeCell(g, 0, 0, 6, 1.0f);
    ASSERT_EQ(g.prestressed, 'Y');
    EXPECT_TRUE(anyPrestressFactor());
    EXPECT_FALSE(input->IsItemDisabled(prestressPage));
    EXPECT_FALSE(output->IsItemDisabled(tendonForces));
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// The earthquake results of the output tree are there for a frame designed
// for earthquakes only: greyed for None, open for Moderate and High Risk.
TEST_F(GeneralReactionsPath, TheEarthquakeNodesFollowTheEarthquakeDesign) {
    FrameDataSets& sets = NewFlatPlate(3);
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    CTreeDoc* output = sets.GetDocument()->GetOutputTreeDoc();
    ASSERT_NE(output, nullptr);
    const int node = output->FindItemByLabel(21796);
    ASSERT_GE(node, 0);
    EXPECT_TRUE(output->IsItemDisabled(node));
    for (const auto& [risk, disabled] : {std::pair{1, false}, std::pair{0, true}, std::pair{2, false}}) {
        TypeCell(g, 0, 0, 22, static_cast<float>(risk));
        EXPECT_EQ(output->IsItemDisabled(node), disabled) << risk;
    }
}

}  // namespace general_reactions_path_test

namespace general_reactions_path_test {

// A prestressed one-way slab made a beam lays its tendons out by number:
// the spacing of every tendon in every strip is cleared, and the tendons
// stay.
TEST_F(GeneralReactionsPath, ABeamsTendonsAreLaidOutByNumber) {
    CFrameDoc* doc = NewFrameBy([](D& d) {
        d.SelectComboFromWindow(D::kSystem, 3);
        Type(d, D::kSpans, "2");
        d.OnEditChange(D::kSpans);
        d.CheckItem(D::kPrestressed, true);
        d.OnCommand(D::kPrestressed);
        TypeFrameDimensions(d);
        Type(d, D::kDesignWidth, "7000");
        d.SelectComboFromWindow(D::kStressingEnds, 2);
        Type(d, D::kBalancedLoad, "0.8");
    });
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InPrestressDataSet& p = *sets.GetPrestressDataSet();
    ASSERT_GT(p.tendonCount, 0);
    const int strips = std::abs(static_cast<int>(g.numOfStrips));
    for (short t = 1; t <= p.tendonCount; ++t)
        for (short s = 1; s <= strips; ++s) p.tendonSpacing.At(t, s) = 1200.0f;
    const short tendons = p.tendonCount;
    TypeCell(g, 0, 0, 7, 1.0f);
    ASSERT_EQ(g.memberType, 1);
    EXPECT_EQ(p.tendonCount, tendons);
    for (short t = 1; t <= p.tendonCount; ++t)
        for (short s = 1; s <= std::abs(static_cast<int>(g.numOfStrips)); ++s)
            EXPECT_FLOAT_EQ(p.tendonSpacing.Get(t, s), 0.0f) << t << " " << s;
    // Back to a slab: the spacing is the user's to give again.
    for (short t = 1; t <= p.tendonCount; ++t) p.tendonSpacing.At(t, 1) = 900.0f;
    TypeCell(g, 0, 0, 7, 0.0f);
    ASSERT_EQ(g.memberType, 0);
    EXPECT_FLOAT_EQ(p.tendonSpacing.Get(1, 1), 900.0f);
}

}  // namespace general_reactions_path_test
