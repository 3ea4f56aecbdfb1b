// The main frame's engine side: current documents, the input-order gate of
// the frame pages, the registry of child frames, docked views, tiling,
// backups and their recovery.
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>

#include "app/DruxApp.h"
#include "app/GenericDoc.h"
#include "app/MainFrame.h"
#include "app/MainFrameRules.h"
#include "app/PropertiesTreeDoc.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "foundation/UnitFormat.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "tests/app/ShellTestFiles.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"

using mainframe_rules::GateCheck;

namespace {

// A document whose input check answers from a script and records the
// checks it was asked for.
class CheckedDoc : public CGenericDoc {
public:
    explicit CheckedDoc(int kind = 229) : CGenericDoc(kind) {}
    // The question is recorded before it is answered, so a refused check shows up in asked too.
    // Answers are used up from the front, one per call, and an empty script lets the check pass:
    // with {false} the first check fails and later ones succeed.
    bool CheckInput(int mode, int maxId, bool) override {
        asked.push_back({mode, maxId});
        if (answers.empty()) return true;
        bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::vector<std::pair<int, int>> asked;
    std::vector<bool> answers;
};

// A window port that records the frames it was asked to close and chooses
// backups as told.
class RecordingWindow : public MainFrameWindow {
public:
    // Only notes the request and unregisters nothing, so a frame that leaves the registry after a
    // close was taken out by the main frame itself.
    void CloseChildFrame(CBaseChildFrame* f) override { closed.push_back(f); }
    // A negative choose acts as Cancel. Otherwise the first choose files are taken, capped at what
    // is offered: 2 with a single file on offer yields that one file. The offer is recorded even
    // when the answer is Cancel.
    bool ChooseBackupFiles(const std::vector<std::string>& files, std::vector<std::string>& chosen) override {
        offered = files;
        if (choose < 0) return false;
        chosen.clear();
        for (int i = 0; i < choose && i < static_cast<int>(files.size()); ++i) chosen.push_back(files[i]);
        return true;
    }
    // A frame counts as a column report only when the test has listed it in reports and the
    // question is about view type 612.
    bool FrameShowsPrintView(CBaseChildFrame* f, int viewType) override {
        return std::find(reports.begin(), reports.end(), f) != reports.end() && viewType == 612;
    }
    void MdiClientSize(int& w, int& h) override { w = 900, h = 600; }
    // Keeps only which frame was placed and in what order. The rectangle is dropped, as the tiling
    // arithmetic has its own test on TileCells.
    void PlaceChildFrame(CBaseChildFrame* f, int x, int y, int w, int h) override { placed.push_back(f); }
    void RefreshViews() override { ++refreshed; }
    std::vector<CBaseChildFrame*> closed, reports, placed;
    int refreshed = 0;
    std::vector<std::string> offered;
    int choose = 1;
};

// Makes a distinct, non-null frame pointer with no object behind it: Frame(2) is 0x1020. Such
// pointers may be stored and compared but must not be dereferenced, so the window port here treats
// them purely as identities.
CBaseChildFrame* Frame(int n) { return reinterpret_cast<CBaseChildFrame*>(static_cast<uintptr_t>(0x1000 + n * 16)); }

// The main frame, the registry of document kinds and the settings are shared by the whole program,
// so each test starts by resetting them and ends by detaching what belongs to the fixture.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder takes the name of the running test, which keeps the backups and settings of
        // one test apart from those of another.
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(folder_ + "settings.ini");
        // A program past its first start: new frames take the shipped
        // design code and materials; the run's own folder is the test's.
        shippeddefaults::Configure(folder_);
        DocServices().SetRuntimeDirectory(folder_);
        plat::DefaultHeadlessUi().Reset();
        mf_ = GetMainFrame();
        mf_->Reset();
        mf_->SetWindow(&window_);
        CDruxRegistry::Reset();
        CDRUXWApp::RegisterDocumentKinds();
    }
    void TearDown() override {
        // Documents are closed while window_ is still attached. The main frame outlives the
        // fixture, so it must drop the pointer to window_ before that member is destroyed.
        filenewframe::CloseEveryDocument();
        mf_->SetWindow(nullptr);
        mf_->Reset();
        shippeddefaults::Forget();
    }
    std::string folder_;
    CMainFrame* mf_ = nullptr;
    RecordingWindow window_;
};

// ---------------------------------------------------------------- current documents

TEST_F(MainFrameTest, CurrentDocTypeFollowsTheDefaultsFlagsFirst) {
    CGenericDoc frame(229), section(230), column(952), code(259), mats(232);
    EXPECT_EQ(mf_->GetCurrentDocType(), -1);
    // The steps build on each other, as each changes one slot and leaves the rest filled. The
    // active design code wins over the active materials, then come frame, section and column. In
    // the fifth step both flags are set and 259 wins. Once both defaults are gone, the frame gives
    // 229, and removing it uncovers the section set in step two.
    struct Step {
        int kind;
        CDruxDoc* doc;
        bool codeActive, matsActive;
        int expected;
    } steps[] = {
        {952, &column, false, false, 952},
        {230, &section, false, false, 230},
        {229, &frame, false, false, 229},
        {232, &mats, false, true, 232},
        {259, &code, true, true, 259},
        {259, nullptr, false, true, 232},
        {232, nullptr, false, false, 229},
        {229, nullptr, false, false, 230},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(mf_->SetCurrentDoc(s.kind, s.doc));
        mf_->SetDesignCodeActive(s.codeActive);
        mf_->SetMaterialsActive(s.matsActive);
        EXPECT_EQ(mf_->GetCurrentDocType(), s.expected) << s.kind;
    }
    // Graphical input has no slot; kind 0 takes the document's own kind.
    CGenericDoc graphic(231);
    EXPECT_FALSE(mf_->SetCurrentDoc(231, &graphic));
    EXPECT_TRUE(mf_->SetCurrentDoc(0, &frame));
    EXPECT_EQ(mf_->GetCurrentDoc(229), &frame);
    // Emptying the frame slot also forgets the docked view: 86 turns into -1, and so does the last
    // graphic one.
    mf_->SetDockViewId(86);
    mf_->SetCurrentDoc(229, nullptr);
    EXPECT_EQ(mf_->GetDockViewId(), -1);
    EXPECT_EQ(mf_->GetLastGraphicDockViewId(), -1);
}

TEST_F(MainFrameTest, CloseCurrentDocStopsWhenTheSaveQuestionIsCancelled) {
    auto* doc = new CGenericDoc(229);
    doc->SetTitle("slab");
    // The modified flag is what makes closing ask. Cancel then has to leave the document in its
    // slot and return false, so that a caller can stop.
    doc->SetModifiedFlag(true);
    mf_->SetCurrentDoc(229, doc);
    plat::DefaultHeadlessUi().answers = {plat::IdCancel};
    EXPECT_FALSE(mf_->CloseCurrentDoc());
    EXPECT_EQ(mf_->GetCurrentDoc(229), doc);
    ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);

    // Closing the frame document also ends the defaults' turn.
    mf_->SetDesignCodeActive(false);
    plat::DefaultHeadlessUi().answers = {plat::IdNo};
    EXPECT_TRUE(mf_->CloseCurrentDoc());
    EXPECT_EQ(mf_->GetCurrentDoc(229), nullptr);
    EXPECT_TRUE(mf_->CloseCurrentDoc());  // nothing current: nothing to do
}

TEST_F(MainFrameTest, AUnitSystemChoiceRefreshesTheViewsWhetherOrNotItIsRemembered) {
    CPropertiesTreeDoc* options = CPropertiesTreeDoc::GetInstance();
    // The options document and the unit format live longer than this test. Both are remembered
    // here and put back at the end.
    int selected = options->GetSelectedUnitsNode();
    CUserDefinedFormat* format = mf_->GetUnitFormat();
    options->SelectUnitsNode(3);
    // Starting from node 3, choices 4 and 6 refresh the views but leave the node alone, as they
    // are not remembered. Choice 5 is remembered and moves it to 5. Choices 7 and 1 refresh
    // nothing, and 7 does not move the node even though it asks to be remembered.
    struct {
        int choice;
        bool remember;
        int refreshes;     // views refreshed by the choice
        int selectedNode;  // the options' units item afterwards
    } cases[] = {
        {4, false, 1, 3}, {6, false, 1, 3}, {5, true, 1, 5}, {7, true, 0, 5}, {1, false, 0, 5},
    };
    for (const auto& c : cases) {
        window_.refreshed = 0;
        mf_->SetUnitSystem(c.choice, c.remember);
        EXPECT_EQ(window_.refreshed, c.refreshes) << c.choice;
        EXPECT_EQ(options->GetSelectedUnitsNode(), c.selectedNode) << c.choice;
    }
    options->SelectUnitsNode(selected);
    // The choices moved the one Temp Format onto other units: back to SI,
    // as a run starts, for the tests after this one.
    CUnitFormatProvider::TempFormatFromSI();
    mf_->SetUnitFormat(format);
}

// ---------------------------------------------------------------- the gate

TEST(MainFrameRules, InputGateOfTheFramePages) {
    // The mode is 1 when coming from a message and 0 otherwise. The first check usually reaches up
    // to the page before, so page 6 asks for 5, but pages 11 and 14 both ask for 8. A message adds
    // a second check with maxId -1. Pages 17 and 41 have no checks either way tested here.
    struct Case {
        int page;
        bool fromMessage;
        std::vector<std::pair<int, int>> checks;  // (mode, maxId); the first is the required one
    } cases[] = {
        {0, false, {}},
        {0, true, {{1, -1}}},
        {1, false, {{0, 0}}},
        {5, true, {{1, 4}, {1, -1}}},
        {6, false, {{0, 5}}},
        {6, true, {{1, 5}, {1, -1}}},
        {7, false, {{0, 6}}},
        {8, true, {{1, 7}, {1, -1}}},
        {9, false, {{0, 8}}},
        {11, true, {{1, 8}, {1, -1}}},
        {12, true, {{1, 11}, {1, -1}}},
        {14, false, {{0, 8}}},
        {16, true, {{1, 15}, {1, -1}}},
        {17, false, {}},
        {41, true, {}},
    };
    for (const Case& c : cases) {
        auto got = mainframe_rules::InputGateChecks(c.page, c.fromMessage);
        ASSERT_EQ(got.size(), c.checks.size()) << c.page;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].mode, c.checks[i].first) << c.page;
            EXPECT_EQ(got[i].maxId, c.checks[i].second) << c.page;
            // Only the first check can keep a page closed. Page 0 is the exception: its single
            // check, asked from a message, is not required.
            EXPECT_EQ(got[i].required, i == 0 && c.page != 0) << c.page;
        }
    }
}

TEST_F(MainFrameTest, OpenViewKeepsAPageClosedWhenTheInputBeforeItFails) {
    CheckedDoc doc;
    mf_->SetCurrentDoc(229, &doc);
    doc.answers = {false};
    EXPECT_FALSE(mf_->OpenView(229, 9));
    // One entry shows that the refusal came from the check up to page 8 and that nothing was asked
    // after it.
    EXPECT_EQ(doc.asked, (std::vector<std::pair<int, int>>{{0, 8}}));
    EXPECT_EQ(mf_->GetActiveViewId(), -1);

    // From a message the checks go up to the page before, then list all.
    doc.asked.clear();
    // The flag stays on until it is cleared, so it is switched off right after the call. Otherwise
    // the next opens would count as coming from a message, and page 0 would be checked.
    mf_->SetMessageNavigation(true);
    mf_->OpenView(229, 8);
    mf_->SetMessageNavigation(false);
    EXPECT_EQ(doc.asked, (std::vector<std::pair<int, int>>{{1, 7}, {1, -1}}));
    EXPECT_EQ(mf_->GetActiveViewId(), 8);

    // General is never checked; a sub-grid opens under its page's id.
    doc.asked.clear();
    mf_->OpenView(229, 0);
    EXPECT_TRUE(doc.asked.empty());
    mf_->OpenView(229, 98);
    // The two ids part here: the active view is page 9, while the requested id keeps the 98 that
    // was asked for.
    EXPECT_EQ(mf_->GetActiveViewId(), 9);
    EXPECT_EQ(mf_->GetRequestedViewId(), 98);

    // An id the kind does not list opens nothing.
    doc.asked.clear();
    EXPECT_FALSE(mf_->OpenView(229, 184));
    EXPECT_TRUE(doc.asked.empty());
    // The slot holds the address of doc, which is on the stack, so it must be emptied before the
    // test returns and TearDown closes the open documents.
    mf_->SetCurrentDoc(229, nullptr);
}

// ---------------------------------------------------------------- child frames

TEST_F(MainFrameTest, ColumnReportWindowsShareABlockOfFourIds) {
    // The four frames are registered under the same id and spread over the block in order, so
    // Frame(i) ends up as 612 + i.
    for (int i = 0; i < 4; ++i) mf_->RegisterChildFrame(612, Frame(i));
    EXPECT_EQ(mf_->GetOpeningOrder(), (std::vector<int>{612, 613, 614, 615}));
    EXPECT_EQ(mf_->GetChildFramesInBlock(612).size(), 4u);
    // A fifth closes the oldest and takes its id.
    mf_->RegisterChildFrame(612, Frame(4));
    ASSERT_EQ(window_.closed.size(), 1u);
    EXPECT_EQ(window_.closed[0], Frame(0));
    EXPECT_EQ(mf_->GetChildFrame(612), Frame(4));
    EXPECT_EQ(mf_->GetOpeningOrder(), (std::vector<int>{613, 614, 615, 612}));
    // A frame registers once; unregistering frees its id.
    mf_->RegisterChildFrame(0, Frame(4));
    EXPECT_EQ(mf_->CountChildFrames(), 4);
    mf_->UnregisterChildFrame(Frame(2));
    // Frame(2) held 614, so that is the free id in the block. Allocating only finds the number and
    // registers nothing, which is why no frame is found under 614 afterwards.
    EXPECT_EQ(mf_->AllocateViewId(612, 615), 614);
    EXPECT_EQ(mf_->GetChildFrame(614), nullptr);
}

TEST_F(MainFrameTest, ClosingStrandAndColumnWindows) {
    CGenericDoc mats(232);
    mf_->SetCurrentDoc(232, &mats);
    mf_->SetMaterialsActive(true);
    // Views 31 and 37 lie just outside the strand windows and must survive. The closed ones also
    // have to leave the opening order, not merely be sent to the window port.
    for (int v : {31, 32, 34, 36, 37}) mf_->RegisterChildFrame(v, Frame(v));
    mf_->CloseStrandViews();
    EXPECT_EQ(window_.closed, (std::vector<CBaseChildFrame*>{Frame(32), Frame(34), Frame(36)}));
    EXPECT_EQ(mf_->GetOpeningOrder(), (std::vector<int>{31, 37}));
    // A design-code document has no strand windows to close.
    mf_->UnregisterChildFrame(Frame(31));
    mf_->UnregisterChildFrame(Frame(37));
    mf_->SetMaterialsActive(false);
    mf_->SetCurrentDoc(232, nullptr);

    window_.closed.clear();
    for (int i = 0; i < 3; ++i) mf_->RegisterChildFrame(612, Frame(100 + i));
    mf_->RegisterChildFrame(184, Frame(200));
    // Frames 100 to 102 got ids 612 to 614, but only 100 and 102 are said to show the report. So
    // 101 is closed although its id is in the block, along with view 184, and the two that remain
    // are placed again.
    window_.reports = {Frame(100), Frame(102)};
    mf_->CloseOtherColumnFrames(612);
    EXPECT_EQ(window_.closed, (std::vector<CBaseChildFrame*>{Frame(101), Frame(200)}));
    EXPECT_EQ(window_.placed, (std::vector<CBaseChildFrame*>{Frame(100), Frame(102)}));
    EXPECT_EQ(mf_->CountChildFrames(), 2);
    window_.closed.clear();
    mf_->CloseOtherColumnFrames(184);  // not a column report: nothing
    EXPECT_TRUE(window_.closed.empty());
}

TEST(MainFrameRules, TilingFillsRowsOrColumns) {
    auto rows = mainframe_rules::TileCells(5, 1, 600, 900);
    ASSERT_EQ(rows.size(), 5u);
    // Mode 1: 2 columns of 300, 3 rows of 300, row by row.
    EXPECT_EQ(rows[0].width, 300);
    EXPECT_EQ(rows[0].height, 300);
    EXPECT_EQ(rows[1].x, 300);
    EXPECT_EQ(rows[1].y, 0);
    // With two columns, cell 4 falls in column 0 of row 2, which gives x 0 and y 600. The sixth
    // place stays empty.
    EXPECT_EQ(rows[4].x, 0);
    EXPECT_EQ(rows[4].y, 600);
    // Mode 0: 3 columns, 2 rows, column by column.
    auto cols = mainframe_rules::TileCells(5, 0, 900, 600);
    EXPECT_EQ(cols[0].width, 300);
    // Cell 1 goes below cell 0 here, where mode 1 puts it to the right. Cell 2 then starts the
    // second column at x 300.
    EXPECT_EQ(cols[1].x, 0);
    EXPECT_EQ(cols[1].y, 300);
    EXPECT_EQ(cols[2].x, 300);
    EXPECT_EQ(mainframe_rules::TileCells(1, 1, 800, 600)[0].width, 800);
    EXPECT_TRUE(mainframe_rules::TileCells(0, 1, 800, 600).empty());
}

TEST(MainFrameRules, DockedViewOfAView) {
    using mainframe_rules::DockContext;
    // Most contexts below are copies of this one with a single field changed, so a different
    // answer for the same view can be traced to that field.
    DockContext frame;
    frame.activeKind = 229;
    DockContext loads = frame;
    loads.loadsGridOpen = true;
    DockContext last86 = frame;
    last86.lastGraphicDockViewId = 86;
    DockContext shown = frame;
    shown.shownDockViewId = 89;
    DockContext code;
    code.activeKind = 259;
    DockContext mats = frame;
    mats.isMaterialsView = true;
    // A docked view's own id, such as 89 or 86, answers itself. With no view (-1) the one already
    // shown is kept. Page 3 has no docked view of its own: it falls back to the last graphic one,
    // 86, and gives -2 under kind 259. A materials view gives -1, so the two negative answers must
    // be kept apart.
    struct {
        int view;
        DockContext ctx;
        int expected;
    } cases[] = {
        {9, loads, 88},  {10, frame, 85}, {13, frame, 91}, {16, code, 90},   {89, frame, 89},
        {-1, shown, 89}, {86, code, 86},  {3, last86, 86}, {3, code, -2},    {27, mats, -1},
        {0, frame, 85},
    };
    for (const auto& c : cases) EXPECT_EQ(mainframe_rules::DockViewForView(c.view, c.ctx), c.expected) << c.view;
}

TEST(MainFrameRules, StatusIndicatorsAndBackupNames) {
    EXPECT_EQ(CMainFrame::GetIndicatorIndex(45017), 4);
    EXPECT_EQ(CMainFrame::GetIndicatorIndex(33059), 2);
    EXPECT_EQ(CMainFrame::GetIndicatorIndex(0), 0);
    // An unknown id must give -1, because 0 is a valid index, the one that id 0 has.
    EXPECT_EQ(CMainFrame::GetIndicatorIndex(12345), -1);
    // A backup is the document's name, an underscore, digits only and the extension with "~" in
    // front, compared without regard to case. So "frame_12x" fails on the letter, "frame.~kpf" on
    // the absent number and ".~kmc" on the extension of another kind.
    struct {
        const char* backup;
        const char* doc;
        bool is;
    } cases[] = {
        {"/d/frame_1234.~kpf", "/d/frame.kpf", true},
        {"/d/FRAME_1234.~KPF", "/d/frame.kpf", true},
        {"/d/frame.~kpf", "/d/frame.kpf", false},
        {"/d/frame_12x.~kpf", "/d/frame.kpf", false},
        {"/d/frame_1234.~kmc", "/d/frame.kpf", false},
        {"/d/other_1234.~kpf", "/d/frame.kpf", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mainframe_rules::IsBackupOf(c.backup, c.doc), c.is) << c.backup;
}

// ---------------------------------------------------------------- backups

TEST_F(MainFrameTest, BackupWritesTheActiveDocumentOnlyAfterAChange) {
    auto* doc = new CGenericDoc(229);
    Archive read(shelltest::HeadBytes(229));
    doc->Serialize(read);  // a document with something to write
    doc->SetTitle("Slab");
    doc->SetModifiedFlag(true);
    mf_->SetCurrentDoc(229, doc);
    // Being modified is not enough: the backup looks at its own flag, which is separate from the
    // one for saving.
    EXPECT_FALSE(mf_->BackupActiveDocument());  // nothing changed since the last one

    mf_->SetChangedSinceBackup(true);
    ASSERT_TRUE(mf_->BackupActiveDocument());
    std::string first = folder_ + "Slab_" + std::to_string(plat::ProcessId()) + ".~kpf";
    EXPECT_EQ(mf_->GetBackupPath(), first);
    EXPECT_TRUE(plat::FileExists(first));
    EXPECT_FALSE(mf_->IsChangedSinceBackup());

    // Another run's untitled backup of that name: the kind name and a number.
    mf_->SetBackupPath("");
    mf_->SetChangedSinceBackup(true);
    ASSERT_TRUE(mf_->BackupActiveDocument());
    EXPECT_EQ(mf_->GetBackupPath(), folder_ + "Frame1_" + std::to_string(plat::ProcessId()) + ".~kpf");

    // A folder that cannot be written keeps the change pending.
    DocServices().SetRuntimeDirectory(folder_ + "missing/");
    mf_->SetBackupPath("");
    mf_->SetChangedSinceBackup(true);
    EXPECT_FALSE(mf_->BackupActiveDocument());
    EXPECT_TRUE(mf_->IsChangedSinceBackup());

    // Closing an untitled document deletes its backup.
    DocServices().SetRuntimeDirectory(folder_);
    // Points back to the first backup, which still exists, so that closing has a file to delete.
    // The modified flag is cleared below so that no save question comes up.
    mf_->SetBackupPath(first);
    doc->SetModifiedFlag(false);
    EXPECT_TRUE(mf_->CloseCurrentDoc());
    EXPECT_FALSE(plat::FileExists(first));
}

// Finds a process number with no folder under /proc, counting down from 3999999, and gives 0 if
// none is free. Backup names carry the number of the process that wrote them, so with this one
// they look left behind by a run that has ended. The answer holds only for the moment of the call.
int DeadPid() {
    for (int pid = 3999999; pid > 1000; --pid)
        if (!plat::FolderExists("/proc/" + std::to_string(pid))) return pid;
    return 0;
}

// Sets both the access and the modification time, so a test can decide which file is newer without
// waiting.
void SetTime(const std::string& path, time_t t) {
    utimbuf b{t, t};
    utime(path.c_str(), &b);
}

TEST_F(MainFrameTest, RecoveryAsksBeforeReplacingANewerFile) {
    std::string source = folder_ + "plan.kpf";
    std::string backup = folder_ + "plan_" + std::to_string(DeadPid()) + ".~kpf";
    ASSERT_TRUE(shelltest::WriteNewDocument(229, backup));
    plat::WriteFileAtomic(source, "NEW", 3);  // newer work, never opened here
    // The backup is made an hour older than the source, which is what brings up the question
    // before the source is overwritten.
    SetTime(backup, time(nullptr) - 3600);
    SetTime(source, time(nullptr));

    // "No" keeps the newer file and the backup.
    plat::DefaultHeadlessUi().answers = {plat::IdNo};
    EXPECT_FALSE(mf_->RecoverFiles());
    ASSERT_EQ(window_.offered, std::vector<std::string>{backup});
    ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);
    EXPECT_NE(plat::DefaultHeadlessUi().messages[0].text.find(source), std::string::npos);
    std::string text;
    plat::ReadFileText(source, text);
    EXPECT_EQ(text, "NEW");
    EXPECT_TRUE(plat::FileExists(backup));

    // "Yes" copies the backup over it and opens it.
    plat::DefaultHeadlessUi().Reset();
    std::vector<uint8_t> saved, now;
    // The bytes are read beforehand because a successful recovery deletes the backup, leaving
    // nothing to compare with later.
    plat::ReadFileBytes(backup, saved);
    plat::DefaultHeadlessUi().answers = {plat::IdYes};
    ASSERT_TRUE(mf_->RecoverFiles());
    plat::ReadFileBytes(source, now);
    EXPECT_EQ(now, saved);
    EXPECT_FALSE(plat::FileExists(backup));
    CDruxDoc* doc = mf_->GetCurrentDoc(229);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsRestoredFromBackup());
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), FormatMessageArgs("DRUX has recovered the file %1.", source));
    EXPECT_TRUE(mf_->CloseCurrentDoc());

    // With a document current nothing is offered.
    CGenericDoc current(229);
    mf_->SetCurrentDoc(229, &current);
    // The earlier offer is cleared first, so an empty list proves that the window was not asked at
    // all.
    window_.offered.clear();
    EXPECT_FALSE(mf_->RecoverFiles());
    EXPECT_TRUE(window_.offered.empty());
    mf_->SetCurrentDoc(229, nullptr);
}

TEST_F(MainFrameTest, RecoveryOfAnOlderSourceNeedsNoQuestionAndTwoChoicesDoNothing) {
    std::string source = folder_ + "deck.kpf";
    std::string backup = folder_ + "deck_" + std::to_string(DeadPid()) + ".~kpf";
    plat::WriteFileAtomic(source, "OLD", 3);
    ASSERT_TRUE(shelltest::WriteNewDocument(229, backup));
    // The reverse of the test above: the source is now an hour older than the backup just written,
    // so it may be replaced without asking.
    SetTime(source, time(nullptr) - 3600);
    std::string other = folder_ + "spare_" + std::to_string(DeadPid()) + ".~kpf";
    plat::WriteFileAtomic(other, "X", 1);

    // Both backups are on offer and both get chosen. Recovery then returns false without a message
    // and leaves the files for the next attempt.
    window_.choose = 2;
    EXPECT_FALSE(mf_->RecoverFiles());
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty());

    window_.choose = 1;
    // The window takes the first file offered, so the spare one has to go to make sure that the
    // choice falls on the deck backup.
    plat::RemoveFile(other);
    ASSERT_TRUE(mf_->RecoverFiles());
    ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);  // only "recovered"
    // The old source had 3 bytes, so a larger file shows that the backup's content has replaced
    // it.
    EXPECT_GT(plat::FileSize(source), 3);
    EXPECT_TRUE(mf_->CloseCurrentDoc());
}

}  // namespace
