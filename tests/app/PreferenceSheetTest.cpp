// The options tree of the preferences, the preference sheet's Apply and OK
// rules with its pages' range checks, and the DXF sheet's pages, run as
// the user runs them (headless: a script plays the user on the sheet).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ConfigSetting.h"
#include "app/MainFrame.h"
#include "app/PreferenceSheet.h"
#include "app/PropertiesTreeDoc.h"
#include "app/ReportSettingsLink.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "graphics/ReportSettings.h"
#include "reports/DxfWriter.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Plays a user on the preference and DXF sheets without a window and checks what ends up in the
// settings, the options tree and the preferences file. A test hands Run a script; DoModal plays it
// against the sheet, and the script edits fields, calls the page handlers and ends the sheet with
// OnOK or OnCancel. Settings, options tree, headless message log and sheet script are shared by
// the whole process, so SetUp resets the first three and TearDown clears the script and resets the
// settings and tree. Messages shown by the sheet are read back from the headless log after the
// run.
class PreferenceSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPreferences();
        CPropertiesTreeDoc::GetInstance()->Reset();
        plat::DefaultHeadlessUi().Reset();
        // Read after the reset, so TearDown puts back the values that held when the test body
        // began.
        iconSize_ = CConfigSetting::GetIconSize();
        cellMargin_ = CConfigSetting::GetCellMargin();
        dir_ = testenv::MakeTempFolder("prefsheet");
    }
    void TearDown() override {
        // Run clears the script on a normal return; this also covers a run left by an exception,
        // because scripts may hold references to locals of a test that has ended.
        PropSheetPort::SetScript(nullptr);
        CConfigSetting::SetIconSize(iconSize_);
        CConfigSetting::SetCellMargin(cellMargin_);
        ResetUserPreferences();
        CPropertiesTreeDoc::GetInstance()->Reset();
    }
    // Runs a sheet with the script playing the user.
    static int Run(CModalPropSheet& sheet, PropSheetPort::Script script) {
        // The script must be installed before DoModal, which does not return until the sheet has
        // ended. Clearing it afterwards keeps a later sheet in the same test from replaying it.
        PropSheetPort::SetScript(std::move(script));
        const int result = sheet.DoModal();
        PropSheetPort::SetScript(nullptr);
        return result;
    }
    // Copies the texts in the order they were logged since the last reset of the headless UI.
    // Tests that look at texts[0] and texts[1] depend on that order.
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& m : plat::DefaultHeadlessUi().messages) texts.push_back(m.text);
        return texts;
    }
    std::string dir_;
    int iconSize_ = 1, cellMargin_ = 13;
};

// A preferences file whose options tree has n nodes.
std::vector<uint8_t> FileWithTreeOf(int nodes) {
    CPropertiesTreeDoc* tree = CPropertiesTreeDoc::GetInstance();
    // Starts from the fresh tree of 434 nodes and then pads or trims at the end to reach the
    // wanted count: 535 adds 101 top-level nodes, 433 removes the last one.
    tree->Reset();
    while (tree->GetCount() < nodes) tree->AddItem(CTreeItemDoc(-1, 415, 0, kNodeItem, kStateOff));
    while (tree->GetCount() > nodes) tree->RemoveItem(tree->GetCount() - 1);
    const std::string path = testenv::MakeTempFolder("prefsheet_tree") + "default.kup";
    // A non-fatal check, since GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_EQ(WritePreferenceFile(path), 1);
    std::vector<uint8_t> bytes;
    plat::ReadFileBytes(path, bytes);
    // The tree is a singleton, so without this reset the padded or trimmed nodes would still be
    // there when the caller reads the bytes back.
    tree->Reset();
    return bytes;
}

}  // namespace

// Checks the state of a fresh tree first and only then clicks nodes, because each click changes
// the shared tree that the later checks read.
TEST_F(PreferenceSheetTest, ANewOptionsTreeHasItsNodesAndPrecisions) {
    CPropertiesTreeDoc* tree = CPropertiesTreeDoc::GetInstance();
    ASSERT_EQ(tree->GetCount(), 434);
    struct Case { int unit; int precision; };
    // Precisions are signed: 691 and 692 expect -3 and -4 while 784 expects 4, so the value cannot
    // be handled as an unsigned count of digits.
    const Case cases[] = {{691, -3}, {692, -4}, {694, 1}, {784, 4}, {670, 0}, {693, 3},
                          {657, 2},  {521, 3},  {655, 2}, {735, 0}, {12345, 4}};
    for (const Case& c : cases) EXPECT_EQ(tree->GetPrecision(c.unit), c.precision) << c.unit;
    EXPECT_EQ(tree->GetFeetInchSeparator(), "-");
    EXPECT_EQ(tree->GetUnitsType(), 4);
    EXPECT_TRUE(tree->IsStressLabelMPa());
    // Every node has its label text and a parent before it.
    for (int i = 0; i < tree->GetCount(); ++i) {
        EXPECT_FALSE(tree->GetLabel(i).empty()) << i;
        // With parents before children, one forward pass meets every parent first. For node 0 the
        // check demands a negative index, which fits the -1 that marks a top-level node in
        // AddItem.
        EXPECT_LT(tree->GetParentIndex(i), i) << i;
    }
    EXPECT_TRUE(tree->IsItemDisabled(2));  // "Saved Document Format"
    // A disabled node refuses the click and reports it by returning false.
    EXPECT_FALSE(tree->ClickNode(2));
    // A precision is a radio button among its group's options.
    EXPECT_TRUE(tree->ClickNode(11));  // mm: "2 decimal places"
    // The fresh tree gave 1 for unit 694. Selecting node 11 makes it 2 and also switches off node
    // 10, the option of the same group that was on.
    EXPECT_EQ(tree->GetPrecision(694), 2);
    EXPECT_EQ(tree->GetNodeState(10), kStateOff);
    EXPECT_TRUE(tree->ClickNode(51));  // "Delimiter" off
    // Switching the delimiter off leaves a blank between feet and inches, not an empty string.
    EXPECT_EQ(tree->GetFeetInchSeparator(), " ");
    tree->ToggleSavedFormatAvailability();  // F4
    EXPECT_FALSE(tree->IsItemDisabled(2));
}

// Both limits are inclusive: 434, the size of a fresh tree, and 534, a hundred nodes more, are
// read, while one node beyond either limit makes the read return false.
TEST_F(PreferenceSheetTest, OptionsTreesOutsideTheirNodeCountsAreRefusedAsDamaged) {
    struct Case { int nodes; bool read; };
    for (const Case c : {Case{433, false}, Case{434, true}, Case{534, true}, Case{535, false}}) {
        std::vector<uint8_t> bytes = FileWithTreeOf(c.nodes);
        Archive ar(bytes);
        EXPECT_EQ(ReadPreferenceArchive(ar), c.read) << c.nodes;
    }
}

// Writes a changed tree, resets it and reads it back. The precision has to survive the round trip,
// while a selected node 2 has to come back as node 3.
TEST_F(PreferenceSheetTest, ATreeReadKeepsItsPrecisionsAndNeverTheSavedDocumentFormat) {
    CPropertiesTreeDoc* tree = CPropertiesTreeDoc::GetInstance();
    tree->SetPrecision(694, 2);
    // Node 2 is disabled in a fresh tree, so it is enabled before it is selected.
    tree->SetItemDisabled(2, false, false);
    tree->SelectUnitsNode(2);
    const std::string path = dir_ + "default.kup";
    ASSERT_EQ(WritePreferenceFile(path), 1);
    // Puts unit 694 back to its initial precision of 1, so the 2 expected below can only come from
    // the file.
    tree->Reset();
    ASSERT_EQ(ReadPreferenceFile(path), 1);
    EXPECT_EQ(tree->GetPrecision(694), 2);
    EXPECT_EQ(tree->GetSelectedUnitsNode(), 3);  // "User Defined" in its place
}

// Presses OK twice in one run: 25 is refused, which leaves the sheet open with the focus on the
// field, and 15 is then accepted and ends it with kIdOk.
TEST_F(PreferenceSheetTest, UndoLevelsAboveTheRangeAreRefusedAndOkKeepsTheSheetOpen) {
    CPreferenceSheet sheet(CPreferenceSheet::kUnits);
    // Starts as true so that the check after the run fails if the script stops before it reaches
    // the assignment.
    bool endedAfterBadValue = true;
    const int result = Run(sheet, [&](CModalPropSheet& s) {
        // The sheet opens on the units page, so the user options page has to be activated before
        // its fields are used. A failing ASSERT here leaves only the script, not the test around
        // it.
        ASSERT_TRUE(s.SetActivePage(CPreferenceSheet::kUserOptions));
        CDruxPropPage* page = s.GetPage(CPreferenceSheet::kUserOptions);
        page->SetItemTextFromWindow(3473, "25");
        page->OnEditChange(3473);
        EXPECT_TRUE(s.IsApplyEnabled());
        s.OnOK();
        // Has to be read between the two OK calls, since the second one does end the sheet.
        endedAfterBadValue = s.IsEnded();
        EXPECT_EQ(page->GetFocusItem(), 3473);
        page->SetItemTextFromWindow(3473, "15");
        s.OnOK();
    });
    EXPECT_FALSE(endedAfterBadValue);
    EXPECT_EQ(result, kIdOk);
    ASSERT_FALSE(plat::DefaultHeadlessUi().messages.empty());
    EXPECT_EQ(plat::DefaultHeadlessUi().messages.front().text, "Please enter a value between 0 and 20.");
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 15);
}

// The spin direction is reversed: a delta of -1 raises the value and 1 lowers it. At 20 and at 0 a
// further step leaves the text as it is, the same limits that the range message names.
TEST_F(PreferenceSheetTest, SpinningTheUndoLevelsStopsAtTheRange) {
    CPreferenceSheet sheet(CPreferenceSheet::kUserOptions);
    Run(sheet, [](CModalPropSheet& s) {
        CDruxPropPage* page = s.GetPage(CPreferenceSheet::kUserOptions);
        page->SetItemTextFromWindow(3473, "20");
        page->OnSpin(3474, -1);  // up
        EXPECT_EQ(page->GetItemText(3473), "20");
        page->SetItemTextFromWindow(3473, "0");
        page->OnSpin(3474, 1);  // down
        EXPECT_EQ(page->GetItemText(3473), "0");
        // Ends the run without storing the 0 left in the field.
        s.OnCancel();
    });
}

// Only the font page is opened here. The undo levels set to 7 beforehand would change if OK also
// stored pages that were never shown.
TEST_F(PreferenceSheetTest, OnlyTheVisitedFontPageIsStoredAndTheIconSizeMessageShowsOnce) {
    CConfigSetting::SetUndoLevels(7);
    CPreferenceSheet sheet(CPreferenceSheet::kFont);
    Run(sheet, [](CModalPropSheet& s) {
        CDruxPropPage* font = s.GetPage(CPreferenceSheet::kFont);
        // A page gets its window when it is first visited, and the user options page has not been.
        EXPECT_FALSE(s.GetPage(CPreferenceSheet::kUserOptions)->HasWindow());
        font->SetItemTextFromWindow(2062, "40");
        // Index 1 in the list is stored as icon size 2, so the list position is not the stored
        // value.
        font->SelectComboFromWindow(3569, 1);  // "200%"
        // Apply stores the new size, and the OK after it must not announce the same change again:
        // the count below has to be exactly one.
        EXPECT_TRUE(s.OnApply());
        s.OnOK();
    });
    EXPECT_EQ(CConfigSetting::GetCellMargin(), 40);
    EXPECT_EQ(CConfigSetting::GetIconSize(), 2);
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 7);
    const std::vector<std::string> texts = Messages();
    EXPECT_EQ(std::count(texts.begin(), texts.end(),
                         "The icon size has changed. Please restart DRUX for the change to take effect."),
              1);
}

// A typed value waits for Apply or OK, but the reset button writes to the settings at once. Cancel
// therefore drops the 12 and keeps 3, while the output switch stays at the reset's 0.
TEST_F(PreferenceSheetTest, CancelStoresNothingButAResetStays) {
    CConfigSetting::SetUndoLevels(3);
    // Set to 1 so that the 0 expected after the reset shows a real change.
    CConfigSetting::SetSaveOutputXml(1);
    CPreferenceSheet sheet(CPreferenceSheet::kUserOptions);
    const int result = Run(sheet, [](CModalPropSheet& s) {
        s.GetPage(CPreferenceSheet::kUserOptions)->SetItemTextFromWindow(3473, "12");
        ASSERT_TRUE(s.SetActivePage(CPreferenceSheet::kReportSettings));
        s.GetPage(CPreferenceSheet::kReportSettings)->OnCommand(kIdResetToDefaults);
        s.OnCancel();
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 3);
    EXPECT_EQ(CConfigSetting::GetSaveOutputXml(), 0);  // the reset's value
}

TEST_F(PreferenceSheetTest, HelpTopicsFollowTheActivePage) {
    CPreferenceSheet sheet;
    // Indexed by page number. Pages 0 and 5 share a topic and page 6 has none, so callers must
    // cope with an empty topic.
    const char* topics[7] = {"unit_and_fonts.htm", "user_options.htm", "page_options.htm", "line_options.htm",
                             "output_report_settings.htm", "unit_and_fonts.htm", ""};
    for (int k = 0; k < 7; ++k) {
        ASSERT_TRUE(sheet.SetActivePage(k));
        EXPECT_EQ(sheet.GetHelpTopic(), topics[k]) << k;
    }
    // Page numbers end at 6; an index past the last page is refused with false.
    EXPECT_FALSE(sheet.SetActivePage(7));
    CDxfSheet dxf(DxfLineTypes());
    EXPECT_EQ(dxf.GetHelpTopic(), "frame_input_prestress.htm#PROFILE_DXF_OUTPUT");
}

// The result tells whether the sheet was opened, not whether the user accepted it: the last call
// returns true although no script is set and the headless port cancels the sheet.
TEST_F(PreferenceSheetTest, TheDrapeAndRoundUpPanesOpenTheSheetOnlyForAFrame) {
    GetMainFrame()->Reset();
    EXPECT_FALSE(RunPreferenceSheet(33059));
    EXPECT_FALSE(RunPreferenceSheet(33060));
    EXPECT_TRUE(RunPreferenceSheet(32940));  // cancelled by the headless port
}

// Walks through two refused Applies and then a good one. The order matters, because the logo's
// message is expected as texts[0] and the margin's as texts[1].
TEST_F(PreferenceSheetTest, ALogoThatDoesNotExistAndAMarginBeyondAThirdOfThePageAreRefused) {
    CPreferenceSheet sheet(CPreferenceSheet::kPageOptions);
    Run(sheet, [this](CModalPropSheet& s) {
        // The cast gives access to the page's own MaxMargin, used in the failure text below.
        auto* page = static_cast<CPropPage2*>(s.GetPage(CPreferenceSheet::kPageOptions));
        EXPECT_EQ(page->GetItemText(3307), "(mm)");
        page->SetItemTextFromWindow(3311, dir_ + "no_logo.bmp");
        EXPECT_FALSE(s.OnApply()) << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_EQ(page->GetFocusItem(), 3311) << plat::DefaultHeadlessUi().LastMessage() << " top "
                                              << page->GetItemText(1081) << " " << page->MaxMargin(1);
        // An empty logo path is accepted; the missing file has to be cleared first so that the
        // next Apply gets as far as the margin.
        page->SetItemTextFromWindow(3311, "");
        // The unit label above reads (mm). With a limit of a third of the page, 500 mm would need
        // a page of at least 1500 mm.
        page->SetItemTextFromWindow(1081, "500");  // top
        EXPECT_FALSE(s.OnApply());
        EXPECT_EQ(page->GetFocusItem(), 1081);
        page->SetItemTextFromWindow(1081, "20");
        page->CheckItem(3317, false);  // page number not shown
        EXPECT_TRUE(s.OnApply());
        s.OnOK();
    });
    const std::vector<std::string> texts = Messages();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_NE(texts[0].find("no_logo.bmp"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("EXCLUSIVE"), std::string::npos) << texts[1];
    EXPECT_FLOAT_EQ(CConfigSetting::GetMarginTop(), 20.0f);
    // The unticked page number box ends up as the shown flag of header and footer record 1.
    EXPECT_EQ(CConfigSetting::GetHeaderFooterRecord(1).shown, 0);
}

TEST_F(PreferenceSheetTest, TheDrawingScalePageKeepsTheScalesInAgreement) {
    struct Case { int plot, horizontal, vertical; int wantHorizontal, wantVertical; };
    // The length or depth scale nearer to the new plot scale takes its value. For 30 against 50
    // and 20 the distances are 20 and 10, so the vertical becomes 30; for 45 they are 5 and 25, so
    // the horizontal becomes 45. At 30 against 40 and 20 both are 10 away, and the vertical
    // follows.
    const Case cases[] = {{30, 50, 20, 50, 30}, {30, 40, 20, 40, 30}, {45, 50, 20, 45, 20}};
    for (const Case& c : cases) {
        // The two scales are set before the page window is made, so that the page shows this
        // case's values.
        CConfigSetting::SetDxfHorizontalScale(c.horizontal);
        CConfigSetting::SetDxfVerticalScale(c.vertical);
        DlgDxfExport page;
        page.CreatePageWindow();
        CConfigSetting::SetDxfPlotScale(20);
        page.SetItemTextFromWindow(3522, std::to_string(c.plot));
        // The other two fields are adjusted when the plot scale field loses the focus, so the
        // script has to play that step after typing.
        page.OnKillFocus(3522);
        // The fields follow at once; the settings wait for OK.
        EXPECT_EQ(page.GetItemText(3432), std::to_string(c.wantHorizontal)) << c.plot;
        EXPECT_EQ(page.GetItemText(3433), std::to_string(c.wantVertical)) << c.plot;
        EXPECT_EQ(CConfigSetting::GetDxfHorizontalScale(), c.horizontal) << c.plot;
        EXPECT_EQ(CConfigSetting::GetDxfVerticalScale(), c.vertical) << c.plot;
        // Still the 20 set before the edit, which shows that leaving the field stored nothing.
        EXPECT_EQ(CConfigSetting::GetDxfPlotScale(), 20);
    }
    DlgDxfExport page;
    page.CreatePageWindow();
    page.SetItemTextFromWindow(3522, "798");
    // The delta gives the direction, not the amount: -1 takes 798 to 800, and 1 takes 3 down to 1.
    page.OnSpin(3529, -1);
    EXPECT_EQ(page.GetItemText(3522), "800");
    page.SetItemTextFromWindow(3522, "3");
    page.OnSpin(3529, 1);
    EXPECT_EQ(page.GetItemText(3522), "1");
}

// Goes through the three pages in turn, provoking one refusal on each of the first two, then
// accepts everything with a single OK and checks the stored values.
TEST_F(PreferenceSheetTest, TheDxfSheetRefusesADistortionWithoutAgreementAndAnExportOfNothing) {
    // Neither 50 nor 25 equals the plot scale of 20, so the first Apply with distortion switched
    // on has to fail.
    CConfigSetting::SetDxfPlotScale(20);
    CConfigSetting::SetDxfHorizontalScale(50);
    CConfigSetting::SetDxfVerticalScale(25);
    CDxfSheet sheet(DxfLineTypes());
    const int result = Run(sheet, [](CModalPropSheet& s) {
        CDruxPropPage* scale = s.GetPage(0);
        scale->CheckItem(3525, true);
        // CheckItem only sets the box; the command plays the click, after which the length scale
        // field is enabled.
        scale->OnCommand(3525);
        EXPECT_TRUE(scale->IsItemEnabled(3432));
        EXPECT_FALSE(s.OnApply());
        // The depth scale now equals the plot scale of 20. One matching scale is enough, so the
        // horizontal one may stay at 50.
        scale->SetItemTextFromWindow(3433, "20");
        ASSERT_TRUE(s.SetActivePage(1));
        CDruxPropPage* profiles = s.GetPage(1);
        profiles->CheckItem(3531, false);
        profiles->CheckItem(3532, false);
        // With plan and elevation both unticked there is nothing to export; the focus goes to the
        // first of the two boxes.
        EXPECT_FALSE(s.OnApply());
        EXPECT_EQ(profiles->GetFocusItem(), 3531);
        // Only this box is ticked again, which is why the elevation setting is expected to be 0
        // after OK.
        profiles->CheckItem(3532, true);
        profiles->OnCommand(3550);
        ASSERT_TRUE(s.SetActivePage(2));
        CDruxPropPage* layers = s.GetPage(2);
        layers->SetItemTextFromWindow(3535, "Slab edges");
        layers->SelectComboFromWindow(3306, 7);
        s.OnOK();
    });
    EXPECT_EQ(result, kIdOk);
    const std::vector<std::string> texts = Messages();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Either the length scale or the depth scale has to agree the scale.");
    EXPECT_EQ(texts[1], "You have to select to export at least Plan or Elevation.");
    EXPECT_EQ(CConfigSetting::GetDxfDistortedScale(), 1);
    EXPECT_EQ(CConfigSetting::GetDxfVerticalScale(), 20);
    EXPECT_EQ(CConfigSetting::GetDxfShowElevation(), 0);
    // The orientation is stored as the control id of the chosen button, so changing that id would
    // change the meaning of saved settings.
    EXPECT_EQ(CConfigSetting::GetDxfTextOrientation(), 3550);
    EXPECT_EQ(CConfigSetting::GetDxfLayerName(CConfigSetting::kDxfOutline), "Slab edges");
    EXPECT_EQ(CConfigSetting::GetDxfLayerColour(CConfigSetting::kDxfOutline), 7);
    // The script leaves the line type alone, and the first entry of the list is expected for it.
    EXPECT_EQ(CConfigSetting::GetDxfLayerLineType(CConfigSetting::kDxfOutline), DxfLineTypes().front().name);
}

// Follows two edits on different pages through OK into the file, wipes them from memory and reads
// them back.
TEST_F(PreferenceSheetTest, OkWritesThePreferencesFileThatTheNextReadFinds) {
    CPreferenceSheet sheet(CPreferenceSheet::kUnits);
    Run(sheet, [](CModalPropSheet& s) {
        auto* units = static_cast<CPropertiesTreeDialog*>(s.GetPage(CPreferenceSheet::kUnits));
        EXPECT_TRUE(units->OnTreeClick(11));  // mm: "2 decimal places"
        ASSERT_TRUE(s.SetActivePage(CPreferenceSheet::kUserOptions));
        s.GetPage(CPreferenceSheet::kUserOptions)->SetItemTextFromWindow(3473, "15");
        s.OnOK();
    });
    // Brings back 5 undo levels and precision 1, so the 15 and 2 found after ReadPreferences must
    // come from the file that OK wrote.
    ResetUserPreferences();
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 5);
    EXPECT_EQ(CPropertiesTreeDoc::GetInstance()->GetPrecision(694), 1);
    ASSERT_EQ(ReadPreferences(), 1);
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 15);
    EXPECT_EQ(CPropertiesTreeDoc::GetInstance()->GetPrecision(694), 2);
}

// Checks the factors the export uses to scale its drawing. Without distortion both are 1; with it
// only one axis is changed, picked by the distort-horizontal setting.
TEST_F(PreferenceSheetTest, TheExportTakesItsDistortionFromTheSheetsSettings) {
    // The installed port is global, so the previous one is kept and put back at the end for the
    // tests that follow.
    ReportSettingsPort* before = &ReportSettings();
    InstallReportSettingsLink();  // the program's report settings, as the main frame installs them
    struct Case { int distorted, horizontal, vertical, distortHorizontal; float x, y; };
    // For scales 50 and 20, distorting the horizontal gives x = 20/50 = 0.4 and leaves y at 1.
    // Distorting the vertical instead gives y = 50/20 = 2.5 and leaves x at 1.
    const Case cases[] = {{0, 50, 20, 1, 1.0f, 1.0f}, {1, 50, 20, 1, 0.4f, 1.0f}, {1, 50, 20, 0, 1.0f, 2.5f}};
    for (const Case& c : cases) {
        CConfigSetting::SetDxfDistortedScale(c.distorted);
        CConfigSetting::SetDxfHorizontalScale(c.horizontal);
        CConfigSetting::SetDxfVerticalScale(c.vertical);
        CConfigSetting::SetDxfDistortHorizontal(c.distortHorizontal);
        float x = 0.0f, y = 0.0f;
        ReportSettings().GetDxfFactors(x, y);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    SetReportSettings(before);
}

// The report options the user sets on the sheet reach the reports: the
// prestress charts' density and the spans of a printed span chart's row;
// the chart information window's switches are kept in the preferences file.
TEST_F(PreferenceSheetTest, TheReportOptionsAndTheInformationWindowsSwitchesReachTheReports) {
    ReportSettingsPort* before = &ReportSettings();
    InstallReportSettingsLink();
    // These four checks fix the starting values, so that the later ones show a change made by the
    // sheet, the switches or the file.
    EXPECT_EQ(ReportSettings().GetPrestressDensity(), 0);
    EXPECT_EQ(ReportSettings().GetSpansPerRow(), 8);
    EXPECT_TRUE(ReportSettings().IsChartInfoAutoResize());
    EXPECT_TRUE(ReportSettings().IsChartInfoAutoReposition());
    CPreferenceSheet sheet(CPreferenceSheet::kReportSettings);
    Run(sheet, [](CModalPropSheet& s) {
        CDlgBase* page = s.GetPage(CPreferenceSheet::kReportSettings);
        // Here the list position is itself the stored value: index 10 becomes density 10.
        page->SetComboSelection(3380, 10);  // "Prestress Graphics Density"
        page->SetItemTextFromWindow(3381, "5");  // "Spans per other graphics row"
        s.OnOK();
    });
    EXPECT_EQ(ReportSettings().GetPrestressDensity(), 10);
    EXPECT_EQ(ReportSettings().GetSpansPerRow(), 5);
    // The window's buttons turn the switches off; the next run reads them.
    ReportSettings().SetChartInfoAutoResize(false);
    ReportSettings().SetChartInfoAutoReposition(false);
    const std::string path = dir_ + "switches.kup";
    ASSERT_EQ(WritePreferenceFile(path), 1);
    ResetUserPreferences();
    // The reset has switched the option back on, so the false expected after reading can only come
    // from the file.
    EXPECT_TRUE(ReportSettings().IsChartInfoAutoResize());
    // ReadPreferences takes no path and reads the fixed preferences file. The copy replaces what
    // OK wrote there earlier, when both switches were still on.
    ASSERT_TRUE(plat::CopyFile(path, GetPreferencesFilePath()));
    ASSERT_EQ(ReadPreferences(), 1);
    EXPECT_FALSE(ReportSettings().IsChartInfoAutoResize());
    EXPECT_FALSE(ReportSettings().IsChartInfoAutoReposition());
    EXPECT_EQ(ReportSettings().GetPrestressDensity(), 10);
    SetReportSettings(before);
}

// The version a release text names: the text one character after the first
// "release version" up to the next blank, read as a version number (the
// numbers written out: 7.1.0.0 is 7*10^7 + 1*10^5, 6.3.8.5 the older
// scheme's 6385).
TEST(UpdateCheckTest, TheReleaseTextGivesTheVersionAfterTheFirstReleaseVersionUpToABlank) {
    // The marker "release version" is 15 characters long, so the version starts 16 characters
    // after the marker begins. With two blanks that position holds a blank, the version is empty
    // and the result is 0. The closing blank is required, and 0 stands for no version found.
    struct Case {
        const char* text;
        int version;
    } cases[] = {
        {"DRUX release version 7.1.0.0 is available", 70100000},
        {"release version 7.1.0.0 ", 70100000},
        {"release version 7.1.0.0", 0},  // ends right after the version
        {"release version ", 0},
        {"release version", 0},
        {"", 0},
        {"latest version 7.1.0.0 ", 0},  // no "release version"
        {"release version 7.2.0.0 then release version 8.0.0.0 ", 70200000},
        {"release version:7.1.0.0 ", 70100000},  // any one character after it
        {"release version  7.1.0.0 ", 0},        // the version would start at the second blank
        {"release version 6.3.8.5 notes", 6385},
        {"release version seven ", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DlgCheckUpdate::ParseReleaseVersion(c.text), c.version) << '"' << c.text << '"';
}

// "Check for Update Now" with the shipped state, no update address: the
// button reads "Checking..." and cannot be pressed while the worker runs;
// its end says that no address is configured and gives the button back.
// A fetch that finds a newer version stores it.
TEST_F(PreferenceSheetTest, CheckForUpdateNowWithoutAnAddressSaysSoAndGivesTheButtonBack) {
    DlgCheckUpdate page;
    page.CreatePageWindow();
    // The address is static and shared by all pages, so the first half of the test is only valid
    // while it is still empty.
    ASSERT_EQ(DlgCheckUpdate::GetUpdateAddress(), "");
    // The worker's result reaches the page through RunFinishedChecks, so the wait has to keep
    // calling it. At most 500 rounds of 10 ms, about 5 seconds, are waited; a check that never
    // ends then fails the expectations below instead of hanging the run.
    auto waitForEnd = [&] {
        for (int k = 0; k < 500 && !page.IsItemEnabled(3211); ++k) {
            DlgCheckUpdate::RunFinishedChecks();
            // Looks again after the call, so that no time is slept once the button is back.
            if (!page.IsItemEnabled(3211)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    EXPECT_EQ(page.GetItemText(3211), "Check for &Update Now.");
    EXPECT_TRUE(page.OnCommand(3211));
    EXPECT_EQ(page.GetItemText(3211), "Checking...");
    EXPECT_FALSE(page.IsItemEnabled(3211));
    waitForEnd();
    EXPECT_TRUE(page.IsItemEnabled(3211));
    EXPECT_EQ(page.GetItemText(3211), "Check for &Update Now.");
    EXPECT_EQ(page.GetItemText(3520), "No update address is configured: this version cannot check for updates.");
    EXPECT_EQ(DlgCheckUpdate::GetLatestVersion(), 0);

    std::string asked;
    DlgCheckUpdate::SetUpdateAddress("http://updates.invalid/release.txt");
    // Stands in for the download: it fills the text, and true reports success. It writes to a
    // local by reference, so that local is read only after the wait for the check's end.
    DlgCheckUpdate::SetFetch([&](const std::string& address, std::string& text, std::string&) {
        asked = address;
        text = "release version 99.0.0.0 published";
        return true;
    });
    EXPECT_TRUE(page.OnCommand(3211));
    waitForEnd();
    // Fetch and address are static and would outlive this test; the fetch must not be kept once
    // the locals it refers to are gone.
    DlgCheckUpdate::SetFetch(nullptr);
    DlgCheckUpdate::SetUpdateAddress("");
    EXPECT_EQ(asked, "http://updates.invalid/release.txt");
    EXPECT_EQ(DlgCheckUpdate::GetLatestVersion(), CMyUtil::MakeVersionNumber(99, 0, 0, 0));
    // The successful check has also removed the message left by the first one.
    EXPECT_EQ(page.GetItemText(3520), "");
}

// OK on the user options page keeps the language a run started in: the
// setting holds the language code's string id (1130, "ENA"), and only a
// language other than the run's and the one already chosen says that it
// takes effect at the next start.
TEST_F(PreferenceSheetTest, OkOnTheUserOptionsSaysALanguageChangedOnlyWhenItDid) {
    struct Case {
        const char* what;
        int active, language;  // the settings before the sheet
        bool says;             // "The language setting has been changed..."
    } const cases[] = {
        {"the built-in language of a fresh home", 1130, 1130, false},
        {"a setting no language of the table has", 1130, 3081, false},
        {"a run in another language, English chosen", 1131, 1131, true},
        {"English chosen already this run", 1131, 1130, false},
    };
    const int active = CConfigSetting::GetActiveLanguage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the log for each case, or the message from the third case would be counted again
        // in the fourth.
        plat::DefaultHeadlessUi().Reset();
        CConfigSetting::SetActiveLanguage(c.active);
        CConfigSetting::SetLanguage(c.language);
        CPreferenceSheet sheet(CPreferenceSheet::kUserOptions);
        EXPECT_EQ(Run(sheet, [](CModalPropSheet& s) { s.OnOK(); }), kIdOk);
        const std::vector<std::string> texts = Messages();
        const bool said = std::count(texts.begin(), texts.end(),
                                     "The language setting has been changed. This change will take effect the next "
                                     "time DRUX started.") == 1;
        EXPECT_EQ(said, c.says);
        // Holds even for a starting value of 3081 or 1131: the page falls back on or offers
        // English, and OK stores that.
        EXPECT_EQ(CConfigSetting::GetLanguage(), 1130);
    }
    CConfigSetting::SetActiveLanguage(active);
    CConfigSetting::SetLanguage(active);
}
