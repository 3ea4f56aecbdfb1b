// The input checks of the general data, the spans and the columns on a frame
// a user makes by File > New > Frame with the shipped design code and
// materials: a flat plate of three 8000 mm spans passes them, and each
// finding is posted with its id, text, record, field and place in the order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include "input/reinforcement/InReinfDataSet.h"
#include <sstream>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/StringTable.h"
#include "app/DruxApp.h"
#include "app/MainFrameCommands.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "platform/Files.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/support/SecondRun.h"

namespace geometry_checks_path_test {

// Flat copy of the parts of a posted error that the tests compare. The brace lists in the case
// tables fill it by position, so the member order must stay as it is. isWarning is 0 for an error
// and 1 for a warning.
struct GeoFinding {
    int msgId, isWarning, record, field, gridId, value1;
    bool operator==(const GeoFinding&) const = default;
};

// Copies the error list from first to last, so a comparison of the result also fixes the order in
// which the findings were posted.
std::vector<GeoFinding> Messages(FrameDataSets& sets) {
    std::vector<GeoFinding> out;
    for (int i = 0; i < sets.GetErrorCount(); ++i) {
        const CError* e = sets.GetError(i);
        // A finding without a first text gets value1 -1, and one whose text is "2" gets 2.
        // std::stoi throws on text that does not start with a number, so this suits findings whose
        // first text is numeric or empty.
        out.push_back({e->msgId, e->isWarning, e->record, e->field, e->gridId,
                       e->text1.empty() ? -1 : std::stoi(e->text1)});
    }
    return out;
}

// Turns the findings into one string, so that a failed EXPECT_EQ prints both lists in readable
// form. An empty list gives "", which is what the passing cases compare against.
std::string Show(const std::vector<GeoFinding>& v) {
    std::ostringstream s;
    for (const GeoFinding& p : v)
        s << "(" << p.msgId << "," << p.isWarning << "," << p.record << "," << p.field << "," << p.gridId << ","
          << p.value1 << ")";
    return s.str();
}

// Fixture for the geometry checks. A test makes a frame through the New Frame dialog, changes some
// input, and lets Check run one data set's own CheckInput and return what it posted.
class GeometryChecksPath : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a flat plate of three 8000 mm spans.
    FrameDataSets& NewFlatPlate() {
        // The lambda plays the user in the dialog. The span count is typed and its change handler
        // called before the dimensions are filled in, and the same order is kept by the tests that
        // build their own frame.
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
        EXPECT_NE(doc, nullptr);
        return *doc->GetDataSets();
    }
    // A value typed into a cell of a grid of the frame, as the grid view
    // stores and reports it.
    static void TypeCell(CGridDataItem& item, int gridId, int col, int row, float value) {
        CellValueRef ref;
        // The parameters here run column, row, grid, while TypeCell itself takes grid, column,
        // row: TypeCell(s, 1, 0, 2, 40.0f) writes grid 1, column 0, row 2. A failed ASSERT leaves
        // this helper but not the test that called it.
        ASSERT_TRUE(item.GetCellValuePointer(ref, col, row, gridId, 0, nullptr)) << gridId << " " << col << " " << row;
        if (ref.AsFloat()) *ref.AsFloat() = value;
        else if (ref.AsShort()) *ref.AsShort() = static_cast<short>(value);
        else FAIL() << "cell " << gridId << " " << col << " " << row << " holds no number";
        // The value was written straight through the pointer, so the data set has to be told of
        // the change separately, as its own reaction to an edit hangs on this call.
        item.OnCellValueChanged(col, row, 0, gridId, 0, nullptr);
    }
    // The messages of one data set's check, alone in the error list.
    template <class T>
    static std::vector<GeoFinding> Check(FrameDataSets& sets, T& item, bool* result = nullptr) {
        // Clearing first keeps findings of an earlier check out of the result. A test that needs
        // two checks in one list must therefore call CheckInput directly.
        sets.ClearErrors();
        const bool ok = item.CheckInput();
        if (result) *result = ok;
        return Messages(sets);
    }
};





TEST_F(GeometryChecksPath, ANewFlatPlatePassesTheChecksOfItsGeneralDataSpansAndColumns) {
    FrameDataSets& sets = NewFlatPlate();
    bool ok = false;
    EXPECT_EQ(Show(Check(sets, *sets.GetGeneralDataSet(), &ok)), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Show(Check(sets, *sets.GetSpansDataSet(), &ok)), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Show(Check(sets, *sets.GetColumnsDataSet(), &ok)), "");
    EXPECT_TRUE(ok);
}

TEST_F(GeometryChecksPath, TheGeneralDataCheckPostsItsFindingsInItsOrder) {
    FrameDataSets& sets = NewFlatPlate();
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    framecode::ConcreteGrade grade;
    // The limits of the unit weight are relative to the density of the grade in use, so the
    // density is read from the frame and the table below is built on it.
    ASSERT_TRUE(framecode::ReadConcreteGrade(&sets, g.spanConcrete, grade));
    const float density = grade.density;
    ASSERT_GT(density, 0.0f);
    struct Case {
        const char* what;
        float topCover, bottomCover, unitWeight, redistribution;
        std::vector<GeoFinding> expected;
    };
    // The cases stand on both sides of each limit: a cover of 11 passes and 10.9 does not; a unit
    // weight passes from the density up to density + 4, and 0.01 outside either end gives a
    // warning. The expected lists are in posting order: unit weight, covers, redistribution.
    const Case cases[] = {
        {"covers of 11 pass", 11.0f, 11.0f, density, 0.0f, {}},
        {"a top cover of 10.9", 10.9f, 20.0f, density, 0.0f, {{15004, 0, 15, 0, 0, -1}}},
        {"both covers short", 10.9f, 10.0f, density, 0.0f, {{15004, 0, 15, 0, 0, -1}, {15004, 0, 16, 0, 0, -1}}},
        {"unit weight at density + 4", 20.0f, 20.0f, density + 4.0f, 0.0f, {}},
        {"unit weight 0.01 below the density", 20.0f, 20.0f, density - 0.01f, 0.0f, {{15179, 1, 19, 0, 0, -1}}},
        {"unit weight 0.01 above density + 4", 20.0f, 20.0f, density + 4.01f, 0.0f, {{15179, 1, 19, 0, 0, -1}}},
        // Beyond the code's maximum: posted last, after the other findings.
        {"redistribution beyond the code's", 10.0f, 20.0f, density + 5.0f, 90.0f,
         {{15179, 1, 19, 0, 0, -1}, {15004, 0, 15, 0, 0, -1}, {15093, 0, 23, 0, 0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeCell(g, 0, 0, 15, c.topCover);
        TypeCell(g, 0, 0, 16, c.bottomCover);
        // The covers go through the grid cells, these two straight into the members. All four
        // inputs are set anew in each round, so no case depends on the one before it.
        g.concreteUnitWeight = c.unitWeight;
        g.momentRedistribution = c.redistribution;
        bool ok = true;
        const std::vector<GeoFinding> got = Check(sets, g, &ok);
        EXPECT_EQ(Show(got), Show(c.expected));
        // The general data check returns false for a lone warning too: the unit weight cases
        // expect just 15179 with isWarning 1, and ok must still be false. The spans and columns
        // checks differ in this.
        EXPECT_EQ(ok, c.expected.empty());
    }
    sets.ClearErrors();
    // Puts the last case's unit weight and redistribution back to passing values. The bottom cover
    // is still 20 from that case, so the top cover of 10 is the one finding left, and the count of
    // 1 below holds.
    g.concreteUnitWeight = density;
    g.momentRedistribution = 0.0f;
    TypeCell(g, 0, 0, 15, 10.0f);
    g.CheckInput();
    ASSERT_EQ(sets.GetErrorCount(), 1);
    EXPECT_NE(sets.GetError(0)->GetText().find(LoadStr(15004)), std::string::npos);
    EXPECT_EQ(LoadStr(15004), "Reinforcement cover inadequate");
}

TEST_F(GeometryChecksPath, MomentRedistributionFollowsTheCodeAndTheSupports) {
    FrameDataSets& sets = NewFlatPlate();
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InColumnsDataSet& c = *sets.GetColumnsDataSet();
    // The shipped design code gives the standard's maximum: 30 % under
    // the Australian codes, 20 % under ACI 318 and CSA A23.3.
    const int codeIdx = g.designCodeIdx;
    // Item 13 is the same row that is typed into grid 17 further down, so this reads the shipped
    // maximum before the test replaces it.
    const float shipped = framecode::CodeGeneralFloat(&sets, 13, -1.0f);
    EXPECT_FLOAT_EQ(shipped, codeIdx == 1 || codeIdx == 10 ? 20.0f : 30.0f) << codeIdx;
    // On unbraced columns no redistribution passes.
    g.momentRedistribution = -10.0f;
    // The size of 10 is below the shipped 20 or 30, so the finding comes from the supports and not
    // from the maximum.
    EXPECT_EQ(Show(Check(sets, g)), Show({{15093, 0, 23, 0, 0, -1}}));
    // A maximum of 25 typed into the frame's copy of the design code.
    CGridDataItem* code = sets.GetItem(17);
    ASSERT_NE(code, nullptr);
    TypeCell(*code, 17, 0, 13, 25.0f);
    // Reading the value back shows that the check will see the typed 25 and not the shipped
    // figure.
    const float codeMaximum = framecode::CodeGeneralFloat(&sets, 13, -1.0f);
    ASSERT_FLOAT_EQ(codeMaximum, 25.0f);
    // The new flat plate stands on unbraced columns: no redistribution.
    for (int i = 1; i <= sets.GetSpansDataSet()->numOfSupports; ++i) {
        // Supports are counted from 1. These asserts fix the starting state, without which the
        // refusal below could not be put down to the unbraced columns.
        ASSERT_EQ(c.supportType.Get(i), 2);
        ASSERT_EQ(c.bracedFrame.Get(i), 'N');
    }
    EXPECT_EQ(Show(Check(sets, g)), Show({{15093, 0, 23, 0, 0, -1}}));
    // One braced column, or one knife-edge support, permits it.
    c.bracedFrame.At(2) = 'Y';
    EXPECT_EQ(Show(Check(sets, g)), "");
    // The braced column is undone before support 4 becomes a knife edge, so each of the two
    // conditions is shown to be enough by itself.
    c.bracedFrame.At(2) = 'N';
    c.supportType.At(4) = 0;
    EXPECT_EQ(Show(Check(sets, g)), "");
    // Support 4 stays a knife edge, so redistribution as such is permitted and 25.5 fails against
    // the maximum of 25 alone. The value is positive here and negative above.
    g.momentRedistribution = codeMaximum + 0.5f;
    EXPECT_EQ(Show(Check(sets, g)), Show({{15093, 0, 23, 0, 0, -1}}));
}

TEST_F(GeometryChecksPath, PatternLoadOnOneSpanAndTheStripTypesOfTheReinforcement) {
    FrameDataSets& sets = NewFlatPlate();
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    InSpansDataSet& s = *sets.GetSpansDataSet();
    g.patternLiveLoad = 'Y';
    EXPECT_EQ(Show(Check(sets, g)), "");
    const short spans = s.numOfSpans;
    // Pattern loading needs more than a single span: one span without a cantilever gives 15147,
    // and a left cantilever beside the same span is enough to pass.
    s.numOfSpans = 1;
    EXPECT_EQ(Show(Check(sets, g)), Show({{15147, 0, 21, 0, 0, -1}}));
    s.leftCantilever = 1;
    EXPECT_EQ(Show(Check(sets, g)), "");
    s.leftCantilever = 0;
    s.numOfSpans = spans;
    g.patternLiveLoad = 'N';
    // The three strip findings build on one another. -2 is refused with 15006 before prestressed
    // is set, 2 with 15005 once it is 'Y', and -2 with 15007 when the member type is 1 as well.
    g.numOfStrips = -2;
    EXPECT_EQ(Show(Check(sets, g)), Show({{15006, 0, 7, 0, 0, -1}}));
    g.prestressed = 'Y';
    g.numOfStrips = 2;
    EXPECT_EQ(Show(Check(sets, g)), Show({{15005, 0, 7, 0, 0, -1}}));
    g.numOfStrips = -2;
    g.memberType = 1;
    EXPECT_EQ(Show(Check(sets, g)), Show({{15007, 0, 7, 0, 0, -1}}));
}

TEST_F(GeometryChecksPath, TheSpansCheckPostsEachFinding) {
    FrameDataSets& sets = NewFlatPlate();
    InSpansDataSet& s = *sets.GetSpansDataSet();
    InColumnsDataSet& c = *sets.GetColumnsDataSet();
    struct Case {
        const char* what;
        // The changes are stored as closures over the frame's data sets and run later in the loop,
        // so building the table alters nothing.
        std::function<void()> change;
        std::vector<GeoFinding> expected;
    };
    const Case cases[] = {
        {"a span of 40", [&] { TypeCell(s, 1, 0, 2, 40.0f); }, {{15011, 0, 2, 0, 1, 2}}},
        {"a span of 50", [&] { TypeCell(s, 1, 0, 2, 50.0f); }, {}},
        {"a span of 200000", [&] { TypeCell(s, 1, 0, 2, 200000.0f); }, {}},
        {"a span above 200000", [&] { TypeCell(s, 1, 0, 2, 200001.0f); }, {{15010, 0, 2, 0, 1, 2}}},
        {"a slab of 5", [&] { TypeCell(s, 1, 1, 1, 5.0f); }, {{15012, 0, 1, 1, 1, 1}}},
        {"an end offset of 900 beyond a 300 column on a 5000 span",
         [&] {
             // Element 0 of spanLength is the end offset at the left, and the spans start at
             // element 1. With this span and column an offset of 900 gives a warning and one of
             // 750 does not.
             s.spanLength.At(1) = 5000.0f;
             s.spanLength.At(0) = 900.0f;
             c.parallelDimension.At(1, 2) = 300.0f;
         },
         {{15165, 1, 0, 0, 1, -1}}},
        {"an end offset of 750",
         [&] {
             s.spanLength.At(1) = 5000.0f;
             s.spanLength.At(0) = 750.0f;
             c.parallelDimension.At(1, 2) = 300.0f;
         },
         {}},
        {"a left panel narrower than the design width",
         [&] {
             // The design width of 3000 is wider than the left panel of 2500, which gives 15021 on
             // field 3. The panel of 5 in the next case gives the same single finding, with no
             // second one for its small size.
             s.slabDesignWidth.At(2) = 3000.0f;
             s.panelWidth.At(2, 1) = 2500.0f;
         },
         {{15021, 0, 2, 3, 1, 2}}},
        {"a left panel of 5",
         [&] {
             s.slabDesignWidth.At(2) = 3000.0f;
             s.panelWidth.At(2, 1) = 5.0f;
         },
         {{15021, 0, 2, 3, 1, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case on the frame as New Frame made it.
        InSpansDataSet spansBefore = s;
        // Some of the cases change a column dimension as well as the spans, so both data sets are
        // copied here and assigned back at the end of the round.
        InColumnsDataSet columnsBefore = c;
        k.change();
        bool ok = false;
        EXPECT_EQ(Show(Check(sets, s, &ok)), Show(k.expected));
        bool errors = false;
        // Here a warning alone leaves the result true: the end offset of 900 posts 15165 with
        // isWarning 1, and ok is still expected to be true.
        for (const GeoFinding& p : k.expected) errors = errors || p.isWarning == 0;
        EXPECT_EQ(ok, !errors);
        s = spansBefore;
        c = columnsBefore;
    }
    EXPECT_EQ(LoadStr(15165).find("relatively  large"), LoadStr(15165).find("relatively"));
    // The two spaces belong to the stored text. If they were reduced to one, find would return
    // npos.
    EXPECT_NE(LoadStr(15022).find("width  at"), std::string::npos);
}

TEST_F(GeometryChecksPath, AFrameWithoutSpansGivesOnlyInsufficientSpans) {
    FrameDataSets& sets = NewFlatPlate();
    InSpansDataSet& s = *sets.GetSpansDataSet();
    s.numOfSpans = 0;
    // Both cantilevers must be zero as well, since a cantilever beside a single span changes the
    // outcome of a check, as the pattern load test shows.
    s.leftCantilever = 0;
    s.rightCantilever = 0;
    bool ok = true;
    EXPECT_EQ(Show(Check(sets, s, &ok)), Show({{15001, 0, 0, 0, 1, -1}}));
    EXPECT_FALSE(ok);
    // The columns wait until the spans are mended.
    sets.ClearErrors();
    // Called directly and not through Check, which would clear the list in between. The columns
    // check returns true and adds nothing, so the count stays at the one finding of the spans.
    s.CheckInput();
    EXPECT_TRUE(sets.GetColumnsDataSet()->CheckInput());
    EXPECT_EQ(sets.GetErrorCount(), 1);
}

TEST_F(GeometryChecksPath, AShortLeftCantileverIsRefused) {
    // GetDataSets returns a pointer, and [0] on it gives the same object as dereferencing it. The
    // left box is ticked and its command sent before the cantilever length is typed.
    FrameDataSets& sets = filenewframe::NewFrame([](D& d) {
        d.SelectComboFromWindow(D::kSystem, 1);
        Type(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        d.CheckItem(D::kLeft, true);
        d.OnCommand(D::kLeft);
        TypeFrameDimensions(d);
        Type(d, D::kCantileverLength, "1500");
    })->GetDataSets()[0];
    InSpansDataSet& s = *sets.GetSpansDataSet();
    ASSERT_EQ(s.leftCantilever, 1);
    // The cantilever of 1500 passes, so the finding below comes from the changes that follow.
    EXPECT_EQ(Show(Check(sets, s)), "");
    // The second index is 1 for the column above and 2 for the column below. The cantilever is
    // then cut to 200, which is just half of this 400, and is refused with 15013.
    sets.GetColumnsDataSet()->parallelDimension.At(1, 2) = 400.0f;
    TypeCell(s, 1, 0, 0, 200.0f);
    EXPECT_EQ(Show(Check(sets, s)), Show({{15013, 0, 0, 0, 1, -1}}));
}

TEST_F(GeometryChecksPath, TheColumnsCheckPostsEachFinding) {
    FrameDataSets& sets = NewFlatPlate();
    InColumnsDataSet& c = *sets.GetColumnsDataSet();
    InSpansDataSet& s = *sets.GetSpansDataSet();
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<GeoFinding> expected;
    };
    const Case cases[] = {
        // Under "Equivalent Column" stiffness it is small for its panels, too.
        {"a spacing of 49.9", [&] { c.transverseSpacing.At(2) = 49.9f; },
         {{15051, 0, 1, 10, 2, 2}, {15135, 1, 1, 10, 2, 2}}},
        {"a spacing of 49.9 under another stiffness",
         [&] {
             // Any value other than 0 would not prove itself here; with stiffness 1 the spacing of
             // 49.9 still breaks its lower limit (15051), but the warning 15135 is no longer
             // posted.
             g.columnStiffness = 1;
             c.transverseSpacing.At(2) = 49.9f;
         },
         {{15051, 0, 1, 10, 2, 2}}},
        {"a spacing of 50 between panels of 100",
         [&] {
             // 50 is the smallest spacing tested that passes. The panels are narrowed to 100 so
             // that it is also half their width, which keeps the warning 15135 away.
             c.transverseSpacing.At(2) = 50.0f;
             s.panelWidth.At(1, 2) = 100.0f;
             s.panelWidth.At(2, 1) = 100.0f;
         },
         {}},
        {"a spacing of 900 between panels of 2000",
         [&] {
             g.columnStiffness = 0;
             // Against panels of 2000 a spacing of 900 gives the warning and 1000 does not, so
             // with equal panels the limit lies at half the panel width, or at most a little below
             // it.
             c.transverseSpacing.At(2) = 900.0f;
             s.panelWidth.At(1, 2) = 2000.0f;
             s.panelWidth.At(2, 1) = 2000.0f;
         },
         {{15135, 1, 1, 10, 2, 2}}},
        {"a spacing of 1000 between panels of 2000",
         [&] {
             g.columnStiffness = 0;
             c.transverseSpacing.At(2) = 1000.0f;
             s.panelWidth.At(1, 2) = 2000.0f;
             s.panelWidth.At(2, 1) = 2000.0f;
         },
         {}},
        {"a fixed support in a frame of three spans", [&] { c.supportType.At(1) = 1; }, {{15207, 0, 0, 1, 2, 1}}},
        {"a fixed column above only",
         [&] {
             // A height of -1 marks a fixed end in place of a column length. The findings then
             // fall on the column below: 15027 on field 6 and 15028 on fields 8 and 9.
             c.columnHeightAbove.At(2) = -1.0f;
             c.columnHeightBelow.At(2) = 3000.0f;
             c.columnWidth.At(2, 1) = 0.0f;
             c.parallelDimension.At(2, 1) = 0.0f;
             c.columnWidth.At(2, 2) = 400.0f;
             c.parallelDimension.At(2, 2) = 400.0f;
         },
         {{15027, 0, 1, 6, 2, 2}, {15028, 0, 1, 8, 2, 2}, {15028, 0, 1, 9, 2, 2}}},
        {"a column above without length or diameter",
         [&] {
             // The column above has a length and a width but no parallel dimension. Two findings
             // are posted on the same field 5, 15029 before 15030.
             c.columnHeightAbove.At(2) = 3000.0f;
             c.columnWidth.At(2, 1) = 400.0f;
             c.parallelDimension.At(2, 1) = 0.0f;
         },
         {{15029, 0, 1, 5, 2, 2}, {15030, 0, 1, 5, 2, 2}}},
        {"two supports of one grid reference",
         [&] { c.gridReference.At(3) = c.gridReference.Get(2); },
         {{15141, 0, s.numOfSupports - 1, 6, 2, s.numOfSupports + 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        InSpansDataSet spansBefore = s;
        InColumnsDataSet columnsBefore = c;
        // The cases reach into the columns, the spans and the stiffness of the general data, so
        // all three are kept and put back.
        InGeneralDataSet generalBefore = g;
        k.change();
        bool ok = false;
        EXPECT_EQ(Show(Check(sets, c, &ok)), Show(k.expected));
        bool errors = false;
        for (const GeoFinding& p : k.expected) errors = errors || p.isWarning == 0;
        EXPECT_EQ(ok, !errors);
        s = spansBefore;
        c = columnsBefore;
        g = generalBefore;
    }
}

TEST_F(GeometryChecksPath, AFrameOfNoSpansNeedsAColumnOrAFixedSupport) {
    FrameDataSets& sets = filenewframe::NewFrame([](D& d) {
        d.SelectComboFromWindow(D::kSystem, 1);
        Type(d, D::kSpans, "1");
        d.OnEditChange(D::kSpans);
        d.CheckItem(D::kLeft, true);
        d.OnCommand(D::kLeft);
        TypeFrameDimensions(d);
        Type(d, D::kCantileverLength, "1500");
    })->GetDataSets()[0];
    InSpansDataSet& s = *sets.GetSpansDataSet();
    InColumnsDataSet& c = *sets.GetColumnsDataSet();
    // What is left of the frame: its cantilever on a knife edge.
    s.numOfSpans = 0;
    c.supportType.At(1) = 0;
    c.columnHeightAbove.At(1) = 0.0f;
    c.columnHeightBelow.At(1) = 0.0f;
    for (int k = 1; k <= 2; ++k) c.columnWidth.At(1, k) = c.parallelDimension.At(1, k) = 0.0f;
    bool ok = true;
    const std::vector<GeoFinding> got = Check(sets, c, &ok);
    ASSERT_FALSE(got.empty());
    // The changes may bring other findings first, so just the last one is compared. The assert
    // above is needed because back() on an empty vector is undefined.
    EXPECT_EQ(Show({got.back()}), Show({{15032, 0, 0, 6, 2, 1}}));
    EXPECT_FALSE(ok);
    // Fixed: it stands.
    c.columnHeightAbove.At(1) = -1.0f;
    // With -1 above and below, the support counts as fixed. Other findings may remain, so the loop
    // looks for the absence of 15032 and does not expect an empty list.
    c.columnHeightBelow.At(1) = -1.0f;
    const std::vector<GeoFinding> fixed = Check(sets, c, &ok);
    for (const GeoFinding& p : fixed) EXPECT_NE(p.msgId, 15032);
}

// Names of the environment variables that carry the two paths to the second process: the frame to
// open and the text file to write its findings to.
constexpr const char* kOutOfTableFile = "DRUX_TEST_OUT_OF_TABLE_FILE";
constexpr const char* kOutOfTableDump = "DRUX_TEST_OUT_OF_TABLE_DUMP";

// A frame whose spanning members' grade lies beyond its concrete table is
// checked with the table's default concrete: no shrinkage and no creep,
// which the losses method "1" needs, so both are errors on the crack
// control grid. The file is opened and checked by a second process.
TEST_F(GeometryChecksPath, AGradeBeyondTheConcreteTableIsCheckedWithTheTablesDefaults) {
    FrameDataSets& sets = NewFlatPlate();
    InGeneralDataSet& g = *sets.GetGeneralDataSet();
    // A grade index three past the count lies outside the table. The second process asserts that
    // the index is still out of range after saving and opening, or the test would prove nothing.
    g.spanConcrete = static_cast<short>(framecode::ConcreteGradeCount(&sets) + 3);
    sets.GetDesignDataSet()->lossesMethod = 1;
    auto* doc = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229));
    ASSERT_NE(doc, nullptr);
    const std::string path = folder_ + "beyond the table.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const std::string dump = folder_ + "messages.txt";
    const secondrun::Result run = secondrun::Run(
        "GeometryChecksPath.DISABLED_SecondRunChecksTheFile", {{kOutOfTableFile, path}, {kOutOfTableDump, dump}});
    // The dump is worth reading only if the second process passed; its output is shown otherwise.
    ASSERT_TRUE(run.Passed()) << run.output;
    std::ifstream in(dump);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // id, warning, grid, record of the design data's concrete messages.
    EXPECT_EQ(all, "failed\n15152 0 189 4\n15154 0 189 4\n");
}

// The DISABLED_ prefix makes GoogleTest skip this in a normal run. It is the second process's half
// of the test above and fails at the first assert if the two variables are not set.
TEST_F(GeometryChecksPath, DISABLED_SecondRunChecksTheFile) {
    const char* file = std::getenv(kOutOfTableFile);
    const char* dump = std::getenv(kOutOfTableDump);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    ASSERT_GE(sets.GetGeneralDataSet()->spanConcrete, framecode::ConcreteGradeCount(&sets));
    // Tools > Check Logic.
    ASSERT_TRUE(mainframe_commands::Run(12777));
    // The verdict counts the whole error list, warnings included, before the filter below, so
    // "failed" can also stem from findings that are not written out.
    const bool ok = sets.GetErrorCount() == 0;
    std::string text = ok ? "passed\n" : "failed\n";
    for (int i = 0; i < sets.GetErrorCount(); ++i) {
        const CError* e = sets.GetError(i);
        // Keeps ids 15152 to 15155, so that other findings of the full check do not disturb the
        // exact text the first process compares.
        if (e->msgId < 15152 || e->msgId > 15155) continue;
        text += std::to_string(e->msgId) + " " + std::to_string(e->isWarning) + " " + std::to_string(e->gridId) + " " +
                std::to_string(e->record) + "\n";
    }
    plat::WriteFileAtomic(dump, text.data(), text.size());
}

}  // namespace geometry_checks_path_test
