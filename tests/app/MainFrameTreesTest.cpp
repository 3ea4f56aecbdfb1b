// The main frame's trees, active view and lengths: which panel's tree
// serves the kind the main window works on, and lengths in the unit format
// in use.
#include <gtest/gtest.h>

#include <map>

#include "app/GenericDoc.h"
#include "app/MainFrame.h"
#include "app/PropertiesTreeDoc.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "foundation/UnitFormat.h"
#include "platform/StringTable.h"
#include "ui/tree/TreeDoc.h"

namespace {

// A tree control standing for the tree of one tab of one panel.
class PanelTreeStub : public TreeControlLink {
public:
    CTreeDoc* GetTreeDoc() const override { return nullptr; }
    void DetachTreeDoc() override {}
};

class PanelWindow : public MainFrameWindow {
public:
    TreeControlLink* GetPanelTree(int panel, int tab) override {
        if (panel < 0 || panel > 2 || tab < 0 || tab > 2) return nullptr;
        if (panel == 1 && tab > 0) return nullptr;  // the defaults panel has one tree
        return &trees[panel][tab];
    }
    void ActivatePanelTab(int panel, int tab) override { shownTab[panel] = tab; }
    int GetActivePanelTab(int panel) override {
        auto it = shownTab.find(panel);
        return it == shownTab.end() ? 0 : it->second;
    }
    std::vector<std::string> GetMessageLines() override { return lines; }
    bool IsGridEditing() override { return editing; }
    PanelTreeStub trees[3][3];
    std::map<int, int> shownTab;
    std::vector<std::string> lines;
    bool editing = false;
};

class MainFrameTrees : public ::testing::Test {
protected:
    void SetUp() override {
        CDruxRegistry::Reset();
        RegisterProgramViews({});
        mf_.SetWindow(&window_);
    }
    void TearDown() override {
        mf_.SetWindow(nullptr);
        mf_.Reset();
        CDruxRegistry::Reset();
    }
    CMainFrame mf_;
    PanelWindow window_;
    CGenericDoc frame_{229}, section_{230}, column_{952}, materials_{232}, code_{259};
};

}  // namespace

TEST_F(MainFrameTrees, TreesFollowTheKindTheMainWindowWorksOn) {
    struct Case {
        const char* what;
        CDruxDoc* current;
        bool materialsActive, designCodeActive;
        int inputPanel, materialsPanel, materialsTab, outputPanel;
    };
    const Case cases[] = {
        {"frame", &frame_, false, false, 0, 0, 1, 0},
        {"cross section", &section_, false, false, 0, 2, 1, 2},
        {"column", &column_, false, false, 0, 2, 1, 2},
        {"materials over a frame", &materials_, true, false, 1, 1, 0, 0},
        {"design code over a cross section", &code_, false, true, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mf_.Reset();
        if (c.materialsActive || c.designCodeActive) mf_.SetCurrentDoc(0, c.designCodeActive ? &section_ : &frame_);
        mf_.SetCurrentDoc(0, c.current);
        mf_.SetMaterialsActive(c.materialsActive);
        mf_.SetDesignCodeActive(c.designCodeActive);
        EXPECT_EQ(mf_.GetInputTree(), &window_.trees[c.inputPanel][0]);
        EXPECT_EQ(mf_.GetMaterialsTree(), &window_.trees[c.materialsPanel][c.materialsTab]);
        EXPECT_EQ(mf_.GetOutputTree(), &window_.trees[c.outputPanel][2]);
    }
    EXPECT_EQ(mf_.GetXSectionInputTree(), &window_.trees[2][0]);
    EXPECT_EQ(mf_.GetXSectionMaterialsTree(), &window_.trees[2][1]);
    EXPECT_EQ(mf_.GetXSectionOutputTree(), &window_.trees[2][2]);
}

TEST_F(MainFrameTrees, TheTreeOfAViewAndThePanelTabs) {
    mf_.SetCurrentDoc(0, &frame_);
    struct Case {
        int viewId, tab;
    } cases[] = {{1, 0}, {9, 0}, {16, 0}, {24, 1}, {31, 1}, {216, 1}, {41, 2}, {162, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewId);
        window_.shownTab.clear();
        EXPECT_EQ(mf_.GetTreeForView(c.viewId, false), &window_.trees[0][c.tab]);
        EXPECT_TRUE(window_.shownTab.empty());
        EXPECT_EQ(mf_.GetTreeForView(c.viewId, true), &window_.trees[0][c.tab]);
        EXPECT_EQ(window_.shownTab[0], c.tab);
    }
    mf_.ActivatePanelTab(2);
    EXPECT_EQ(mf_.GetActivePanelTree(), &window_.trees[0][2]);

    mf_.SetCurrentDoc(229, nullptr);
    mf_.SetCurrentDoc(0, &column_);
    EXPECT_EQ(mf_.GetTreeForView(184, false), &window_.trees[2][0]);
    mf_.ActivatePanelTab(1);
    EXPECT_EQ(window_.shownTab[2], 1);
    EXPECT_EQ(mf_.GetActivePanelTree(), &window_.trees[2][1]);

    // A defaults document: its one tree, whatever the view.
    mf_.SetCurrentDoc(0, &materials_);
    mf_.SetMaterialsActive(true);
    EXPECT_EQ(mf_.GetTreeForView(31, true), &window_.trees[1][0]);
    EXPECT_EQ(mf_.GetActivePanelTree(), &window_.trees[1][0]);
    mf_.ActivatePanelTab(1);  // only the frame and cross-section panels have tabs
    EXPECT_EQ(window_.shownTab.count(1), 0u);

    // Without a window there are no trees.
    mf_.SetWindow(nullptr);
    EXPECT_EQ(mf_.GetInputTree(), nullptr);
    EXPECT_EQ(mf_.GetTreeForView(1, true), nullptr);
    EXPECT_FALSE(mf_.IsGridEditing());
}

// A report window brought forward asks for the output tab: tab 2 of the
// frame panel for a frame, of the cross-section panel for a cross section
// or a column; the defaults panel has no output tab and stays as it is.
TEST_F(MainFrameTrees, TheOutputTabOfThePanelOfTheKindComesForward) {
    struct Case {
        const char* what;
        CDruxDoc* current;
        int panel;  // -1: no tab shown
    };
    const Case cases[] = {
        {"frame", &frame_, 0},       {"cross section", &section_, 2}, {"column", &column_, 2},
        {"materials", &materials_, -1}, {"design code", &code_, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mf_.Reset();
        mf_.SetCurrentDoc(0, c.current);
        window_.shownTab.clear();
        mf_.ShowOutputTab();
        if (c.panel < 0) {
            EXPECT_TRUE(window_.shownTab.empty());
            continue;
        }
        ASSERT_EQ(window_.shownTab.size(), 1u);
        EXPECT_EQ(window_.shownTab[c.panel], 2);
        EXPECT_EQ(mf_.GetActivePanelTree(), &window_.trees[c.panel][2]);
    }
    // Without a window nothing is asked for.
    mf_.SetWindow(nullptr);
    mf_.Reset();
    mf_.SetCurrentDoc(0, &frame_);
    window_.shownTab.clear();
    mf_.ShowOutputTab();
    EXPECT_TRUE(window_.shownTab.empty());
    mf_.SetWindow(&window_);
}

TEST_F(MainFrameTrees, ReportedMessagesAreMoreThanTheNoErrorsLine) {
    struct Case {
        int dockView;
        std::vector<std::string> lines;
        bool reported;
    } cases[] = {
        {89, {}, false},
        {89, {"Error: a"}, false},
        {89, {"Error: a", "Warning: b"}, true},
        {89, {"No errors or warnings were found.", "x"}, false},
        {89, {"No errors or warnings were found.", "x", "y"}, true},
        {85, {"Error: a", "Warning: b"}, false},  // the message window is not shown
    };
    for (const Case& c : cases) {
        mf_.SetDockViewId(c.dockView);
        window_.lines = c.lines;
        EXPECT_EQ(mf_.HasReportedMessages(), c.reported) << c.lines.size();
    }
    window_.editing = true;
    EXPECT_TRUE(mf_.IsGridEditing());
}

// The docked view a frame's view asks for: the last graphic one (the
// elevation), except that a report view (the composed report 41, the
// text report 153, a graphic report such as the ultimate design 162)
// opened while the message window holds messages keeps what is docked.
TEST_F(MainFrameTrees, AReportKeepsTheMessagesDockedBesideIt) {
    mf_.Reset();
    mf_.SetCurrentDoc(0, &frame_);
    struct Case {
        int view;
        bool messages;
        int expected;
    } cases[] = {
        {162, false, 85}, {162, true, -1}, {41, true, -1}, {153, true, -1},
        {0, true, 85},  // an input page takes the graphic view whatever the messages
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        mf_.SetDockViewId(c.messages ? 89 : 85);
        window_.lines = c.messages ? std::vector<std::string>{"Error: a", "Warning: b"} : std::vector<std::string>{};
        EXPECT_EQ(mf_.GetDockViewForView(c.view), c.expected);
    }
}

TEST_F(MainFrameTrees, LengthsInTheUnitFormatInUse) {
    CPropertiesTreeDoc::GetInstance()->Reset();
    struct Case {
        int choice;  // 4 SI, 6 imperial
        float mm;
        int unit;
        const char* formatted;
        float converted;
        const char* text;
    } cases[] = {
        {4, 1234.5f, 694, "1234.5", 1234.5f, "1234.5 mm"},
        {6, 1524.0f, 691, "5'-0\"", 5.0f, "5 ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        mf_.SetUnitSystem(c.choice, false);
        EXPECT_EQ(mf_.GetLengthUnit(), c.unit);
        EXPECT_FALSE(mf_.FormatLength(c.mm, false).empty());
        EXPECT_NEAR(mf_.ConvertLength(c.mm), c.converted, 1e-3);
        std::string text;
        mf_.FormatLengthText(c.mm, text, true);
        EXPECT_EQ(text.substr(text.rfind(' ') + 1), LoadStr(c.unit));
    }
    // Feet and inches with the options' separator; other units give "".
    EXPECT_EQ(mf_.FormatValue(1676.4f, 693), "");
    EXPECT_EQ(mf_.FormatValue(1676.4f, 691).find("5'"), 0u);
    EXPECT_NE(mf_.FormatValue(152.4f, 692).find("6"), std::string::npos);
    mf_.SetUnitSystem(4, false);
}
