// What the New Frame dialog's choices build: the dialog is filled in as a
// user does, its settings make a new frame, and the frame's data sets hold
// the span lengths with their end offsets, the slab depths, the panel and
// design widths, the edge distances of an external panel and the
// cantilevers (values worked out by hand).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InSpansDataSet.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameDocTestSupport.h"
#include "ui/NewFrameDialog.h"

namespace newframeresult_test {

using D = CNewFrameDialog;

// Plays the New Frame dialog as a user would, then builds a frame from what it reports and checks
// the span data sets against hand-worked values. Data flows from the dialog's fields through
// GetSettings into the settings object returned by TheNewFrameSettings(), which NewFrame() takes
// up without an argument. That object and the main frame's current documents 259 and 232 outlive a
// test, so the fixture installs its own documents and puts the settings back afterwards. A test
// has to initialise the dialog, choose the system, type the values, press OK and copy the settings
// before it calls NewFrame().
class NewFrameResult : public framedoctest::FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        defitem::InstallItemFactories();
        CUnitFormatProvider::TempFormatFromSI();
        codes = std::make_unique<itemtest::DefaultsDoc>(259);
        materials = std::make_unique<itemtest::DefaultsDoc>(232);
        // The main frame gets raw pointers while the fixture keeps ownership, so both documents
        // must live until TearDown has taken them out again.
        GetMainFrame()->SetCurrentDoc(259, codes.get());
        GetMainFrame()->SetCurrentDoc(232, materials.get());
        // A copy, not a reference: the tests overwrite the shared settings, and TearDown needs the
        // former values.
        saved = TheNewFrameSettings();
    }
    void TearDown() override {
        TheNewFrameSettings() = saved;
        // Cleared here because the unique_ptr members are destroyed only after TearDown, and the
        // main frame would otherwise be left pointing at deleted documents.
        GetMainFrame()->SetCurrentDoc(259, nullptr);
        GetMainFrame()->SetCurrentDoc(232, nullptr);
        FrameDocFixture::TearDown();
    }
    // Sends focus, text and Tab in the order a user causes them. The ASSERT on a disabled field
    // leaves only this helper, not the calling test, so the test runs on with that field unfilled.
    static void Type(D& d, int id, const std::string& text) {
        ASSERT_TRUE(d.IsItemEnabled(id)) << id;
        d.SetFocusItem(id);
        d.SetItemTextFromWindow(id, text);
        d.PreTranslateMessage(kDlgTabDown);
    }
    NewFrameSettings saved;
    std::unique_ptr<itemtest::DefaultsDoc> codes, materials;
};

TEST_F(NewFrameResult, TheDialogsChoicesAreWhatTheNewFramesDataSetsHold) {
    struct Case {
        const char* name;
        int system;
        bool external, left;
        const char* column;  // typed into the internal width, or "d" + a diameter
        // Indices 0 and 4 are the ends beyond the three spans. Without a cantilever they hold half
        // the column: 400 / 2 = 200, diameter 500 / 2 = 250, 600 / 2 = 300. With the left
        // cantilever index 0 is the typed 1500, while index 4 stays 200.
        float lengths[5];    // span indices 0 .. 4 (3 spans)
        float design;        // slab design width of span 1
        // An external panel has its edge at half the column, 400 / 2 = 200 or 500 / 2 = 250; an
        // internal panel has 0.
        float edge;          // edge distance of span 1, both ends
        float leftDepth;     // slab depth of span index 0
    };
    const Case cases[] = {
        {"flat plate, internal panel", 1, false, false, "400", {200, 8000, 8000, 8000, 200}, 0, 0, 0},
        {"external panel", 1, true, false, "400", {200, 8000, 8000, 8000, 200}, 0, 200, 0},
        {"left cantilever", 1, false, true, "400", {1500, 8000, 8000, 8000, 200}, 0, 0, 250},
        {"round columns", 1, true, false, "d500", {250, 8000, 8000, 8000, 250}, 0, 250, 0},
        {"flat slab", 2, false, false, "600", {300, 8000, 8000, 8000, 300}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D d;
        d.OnInitDialog();
        d.SelectComboFromWindow(D::kSystem, c.system);
        Type(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        if (c.left) {
            // CheckItem only sets the box; the command that follows is what tells the dialog of
            // the click, and it has to come before the cantilever length is typed, since Type
            // requires an enabled field.
            d.CheckItem(D::kLeft, true);
            d.OnCommand(D::kLeft);
            Type(d, D::kCantileverLength, "1500");
        }
        if (c.external) d.OnCommand(D::kExternalPanel);
        Type(d, D::kSpanLength, "8000");
        Type(d, D::kSlabDepth, "250");
        Type(d, D::kPanelWidth, "7500");
        // The design width is the panel's in these systems (closed).
        EXPECT_FALSE(d.IsItemEnabled(D::kDesignWidth));
        Type(d, D::kHeightAbove, "3000");
        const std::string column = c.column;
        // "d500" puts "500" into the diameter field, while a plain "400" goes into the width
        // field.
        if (column[0] == 'd') Type(d, D::kIntDiameter, column.substr(1));
        else Type(d, D::kIntWidth, column);
        // Drop panel sizes are typed for system 2 alone, the flat slab case.
        if (c.system == 2) {
            Type(d, D::kDropDepth, "400");
            Type(d, D::kDropWidth, "2400");
            Type(d, D::kDropLength, "2400");
        }
        d.OnCommand(kIdOk);
        ASSERT_TRUE(d.IsEnded()) << d.CheckValues();
        ASSERT_EQ(d.GetResult(), kIdOk);
        NewFrameSettings& s = TheNewFrameSettings();
        // Reset first, so that nothing from the previous case can pass for a value GetSettings
        // wrote.
        s = NewFrameSettings();
        d.GetSettings(s);
        EXPECT_EQ(s.spanCount, 3);
        EXPECT_EQ(s.structuralSystem, c.system);
        EXPECT_FLOAT_EQ(s.heightBelow, 3000.0f);  // taken from the height above
        EXPECT_EQ(s.fixedBase, 1);

        CFrameDoc* doc = NewFrame();
        ASSERT_NE(doc, nullptr);
        InSpansDataSet& spans = *doc->GetDataSets()->GetSpansDataSet();
        ASSERT_EQ(spans.numOfSpans, 3);
        EXPECT_EQ(spans.leftCantilever, c.left ? 1 : 0);
        EXPECT_EQ(spans.rightCantilever, 0);
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(spans.spanLength.Get(i), c.lengths[i]) << i;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_FLOAT_EQ(spans.slabDepth.Get(i), 250.0f) << i;
            EXPECT_FLOAT_EQ(spans.panelWidth.Get(i, 1), 7500.0f) << i;
            EXPECT_FLOAT_EQ(spans.panelWidth.Get(i, 2), 7500.0f) << i;
            EXPECT_FLOAT_EQ(spans.edgeDistance.Get(i, 0), c.edge) << i;
            EXPECT_FLOAT_EQ(spans.edgeDistance.Get(i, 1), c.edge) << i;
        }
        EXPECT_FLOAT_EQ(spans.slabDesignWidth.Get(1), c.design);
        // The end has a slab only where there is a cantilever: 250 in the left cantilever case,
        // otherwise 0.
        EXPECT_FLOAT_EQ(spans.slabDepth.Get(0), c.leftDepth);
        Close(doc);
    }
}

// A design width equal to the panel width, 1000 of 1000, is stored as 0 rather than as 1000.
// Unlike the systems in the table above, this one has its design width field open, as Type
// asserts.
TEST_F(NewFrameResult, OneWaySlabsDesignedOverTheWholePanelKeepNoDesignWidth) {
    D d;
    d.OnInitDialog();
    d.SelectComboFromWindow(D::kSystem, 3);  // one-way slab & walls
    Type(d, D::kSpanLength, "6000");
    Type(d, D::kSlabDepth, "200");
    Type(d, D::kPanelWidth, "1000");
    Type(d, D::kDesignWidth, "1000");
    d.OnCommand(kIdOk);
    ASSERT_TRUE(d.IsEnded()) << d.CheckValues();
    NewFrameSettings& s = TheNewFrameSettings();
    s = NewFrameSettings();
    d.GetSettings(s);
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    InSpansDataSet& spans = *doc->GetDataSets()->GetSpansDataSet();
    // No span count is typed here, so 5 is what the dialog starts with, and span 3 is the middle
    // one.
    EXPECT_EQ(spans.numOfSpans, 5);
    EXPECT_FLOAT_EQ(spans.spanLength.Get(3), 6000.0f);
    EXPECT_FLOAT_EQ(spans.slabDesignWidth.Get(3), 0.0f);
    EXPECT_FLOAT_EQ(spans.panelWidth.Get(3, 1), 1000.0f);
    Close(doc);
}

}  // namespace newframeresult_test
