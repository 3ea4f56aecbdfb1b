// The load-case page and the combination pages over a frame made by the New
// Frame command: the tabs the page offers for each load definition, the
// load-case commands (add, delete, copy, paste, clear), the add-load
// commands run through their dialogs as the user fills them, Add Number of
// Loads and Delete load over selected rows, Copy Data and Paste Data, the
// tab captions, the diagram span and its points, the combination commands,
// the lateral distribution reset, the reasons a disabled command gives and
// the help of the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "grid/LoadCaseView.h"
#include "grid/LoadCombinationViews.h"
#include "grid/LoadDiagramViews.h"
#include "grid/LoadPaneViews.h"
#include "grid/dialogs/AddLoadDialogs.h"
#include "grid/dialogs/SmallLoadDialogs.h"
#include "input/geometry/InSpansDataSet.h"
#include "document/GridDataItemList.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "tests/support/TestEnvironment.h"
#include "tests/grid/GeometryPageFixture.h"
#include "ui/ValueInputDialogs.h"

namespace loadpages_test {

using T = InLoadsDataSet;
namespace ald = addloaddialogs;

// The window of a view on the page: its tab caption, the tabs the page
// offered and the pane that is the active tab.
class PageWindow : public gridtest::TestViewWindow {
public:
    bool ShowFrameTabs(const std::vector<int>& tabs, int select) override {
        offered.push_back(tabs);
        selected.push_back(select);
        return true;
    }
    std::vector<int> selected;
    DocView* GetActiveTabView() override { return active; }
    std::vector<std::vector<int>> offered;
    DocView* active = nullptr;
};

// The host of the tests: the child tool bar buttons hidden and the dialog
// bar's text.
class PageHost : public gridtest::RecordingHost {
public:
    void HideChildToolBarButtons(const std::vector<int>& ids, bool hide) override {
        for (int id : ids) hidden[id] = hide;
    }
    std::string GetDialogBarText() override { return bar; }
    void SetDialogBarText(const std::string& text) override { bar = text; }
    std::map<int, bool> hidden;
    std::string bar;
};

// Three spans of 8000 on 400 mm columns: the frame runs from 200 before
// column 1 to 200 past column 4 (24400 long).
class LoadPages : public geometrypagetest::GeometryPageFixture {
protected:
    void SetUp() override {
        GeometryPageFixture::SetUp();
        // Values typed in SI units, whatever a test before left.
        GetMainFrame()->SetUnitSystem(4, false);
        SetGridHost(&page);
        TheNewFrameSettings().spanCount = 3;
        TheNewFrameSettings().liveLoad = 3.0f;
        doc = NewFrame();
        hooks = FrameDocHooks();
        FrameDocHooks().setOutputLoadCaseCount = [this](CDruxDoc&, int n) { outputCases.push_back(n); };
        cases = &Open<CLoadCaseView>(9, "");
    }
    void TearDown() override {
        FrameDocHooks() = hooks;
        DialogPort::SetScript(nullptr);
        window.views.clear();
        GeometryPageFixture::TearDown();
    }
    InLoadsDataSet& Loads() { return *Sets().GetLoadsDataSet(); }

    // A view of the page in its own window with the tab caption given.
    template <class View>
    View& Open(int id, const std::string& caption) {
        windows.emplace_back();
        PageWindow& w = windows.back();
        w.tabName = caption;
        auto view = std::make_unique<View>(doc);
        view->SetWindow(&w);
        window.views.push_back({id, view.get()});
        view->OnInitialUpdate();
        View& v = *view;
        views.push_back(std::move(view));
        return v;
    }
    PageWindow& WindowOf(CGridBaseView& v) { return static_cast<PageWindow&>(v.Window()); }
    // A pane that is the page's active tab.
    template <class View>
    View& OpenPane(int id, const std::string& caption) {
        View& v = Open<View>(id, caption);
        WindowOf(*cases).active = &v;
        v.OnActivateView(true);
        return v;
    }

    int CaseRow(int c) { return cases->GetHeaderRowCount() + c - 1; }
    // The user moves to the row of a 1-based case with the arrow keys.
    void GoToCase(int c) {
        // From the description column: the arrows there move between rows.
        int row = 0, col = 0;
        if (!cases->CGridCore::GetCurrentCell(row, col)) row = cases->GetHeaderRowCount();
        cases->SetCurrentCell(row, cases->GetHeaderColCount() + 3, 0);
        cases->OnCellMoved(row, cases->GetHeaderColCount() + 3);
        for (int step = 0; step < 200 && row != CaseRow(c); ++step) {
            cases->ProcessKeys(kMsgKeyDown, row < CaseRow(c) ? kKeyDown : kKeyUp, 1, 0);
            cases->CGridCore::GetCurrentCell(row, col);
        }
        ASSERT_EQ(row, CaseRow(c));
    }
    // A press on the number of row top, dragged to row bottom: those rows
    // are selected; with Ctrl the rows are added to the selection.
    static void SelectRows(CGridBaseView& v, int top, int bottom, unsigned flags = 0) {
        v.MousePress(top, 0, flags);
        if (bottom != top) v.MouseDrag(bottom, 0, flags);
        v.MouseRelease(bottom, 0, flags);
    }
    static void AddRows(CGridBaseView& v, int top, int bottom) { SelectRows(v, top, bottom, kKeyCtrl); }
    // A click on a cell.
    static void Click(CGridBaseView& v, int row, int col) {
        v.MousePress(row, col, 0);
        v.MouseRelease(row, col, 0);
    }
    // The command as the menu or tool bar runs it: only when enabled.
    static bool Run(CGridBaseView& v, int command) {
        DocCommandState state;
        v.OnUpdateCommand(command, state);
        if (state.enabled) v.OnCommand(command);
        return state.enabled;
    }
    static std::string Why(CGridBaseView& v, int command) {
        DocCommandState state;
        v.OnUpdateCommand(command, state);
        return state.enabled ? std::string("enabled") : state.reason;
    }
    // The user fills an edit of a dialog: focus, text, leaving it.
    static void Fill(CDlgBase& d, int id, const std::string& text) {
        d.SetFocusItem(id);
        d.OnSetFocus(id);
        d.SetItemTextFromWindow(id, text);
        d.OnEditChange(id);
        d.OnKillFocus(id);
    }
    // The next dialog is filled by the script and closed with OK.
    void Answer(std::function<void(CDlgBase&)> fill) {
        DialogPort::SetScript([fill](CDlgBase& d) {
            fill(d);
            if (!d.IsEnded()) d.OnCommand(kIdOk);
        });
    }
    // Makes the live case current on the page with the line pane active.
    int LiveCase() {
        for (int c = 1; c <= Loads().numOfLoadCases; ++c)
            if (Loads().loadCaseInfo.Get(c).loadType == T::kLiveLoad) return c;
        return -1;
    }
    // A Live Load case added at the end, without the deflection flag (the
    // New Frame's live case has it): the case.
    int SecondLiveCase() {
        Loads().AddLoadCase(-1, T::kLiveLoad);
        Refresh();
        const int c = Loads().numOfLoadCases;
        EXPECT_EQ(Loads().loadCaseInfo.Get(c).liveLoadDeflectionCase, 'N');
        return c;
    }
    // The open views follow the data set's changes.
    void Refresh() {
        if (CGridDataItemList* list = cases->GetItemList()) list->UpdateViews(nullptr);
    }
    LineLoadRecord Line(int c, int row) { return Loads().lineLoads.Get(c, row); }
    PointLoadRecord Point(int c, int row) { return Loads().pointLoads.Get(c, row); }
    short Count(int c, int kind) { return Loads().loadCount.Get(c, kind); }

    PageHost page;
    FrameDocumentHooks hooks;
    std::vector<int> outputCases;
    std::deque<PageWindow> windows;
    CLoadCaseView* cases = nullptr;
};

// ---------------------------------------------------------------- tabs

TEST_F(LoadPages, TheTabsOfferedAreThoseOfTheCurrentCasesDefinition) {
    const int live = SecondLiveCase();
    cases->OnActivateView(true);
    ASSERT_FALSE(WindowOf(*cases).offered.empty());
    EXPECT_EQ(WindowOf(*cases).offered.back(), (std::vector<int>{0, 1, 2, 3, 4}));

    const int definition = cases->GetHeaderColCount() + 1;
    struct Case {
        const char* typed;
        std::vector<int> tabs;
    };
    const Case table[] = {
        {"3", {0, 1, 2, 3, 9, 10, 11, 12}},
        {"1", {5, 6}},
        {"2", {7, 8}},
        {"0", {0, 1, 2, 3, 4}},
    };
    for (const Case& c : table) {
        EXPECT_TRUE(Type(*cases, CaseRow(live), definition, c.typed)) << c.typed;
        EXPECT_EQ(Loads().loadCaseInfo.Get(live).loadDefinition, c.typed[0] - '0');
        EXPECT_EQ(WindowOf(*cases).offered.back(), c.tabs) << c.typed;
    }
    // Moving between cases offers each case's tabs.
    EXPECT_TRUE(Type(*cases, CaseRow(live), definition, "1"));
    GoToCase(1);
    EXPECT_EQ(WindowOf(*cases).offered.back(), (std::vector<int>{0, 1, 2, 3, 4}));
    GoToCase(live);
    EXPECT_EQ(WindowOf(*cases).offered.back(), (std::vector<int>{5, 6}));
}

TEST_F(LoadPages, TheMovingPanesHideTheSpanButtonsAndRefuseTheSpanCommands) {
    const int live = SecondLiveCase();
    ASSERT_TRUE(Type(*cases, CaseRow(live), cases->GetHeaderColCount() + 1, "3"));
    GoToCase(live);
    auto& moving = OpenPane<CLoadCaseMovingLineView>(201, "Moving Line");
    for (int id : {12839, 12833, 12834}) {
        EXPECT_TRUE(page.hidden[id]) << id;
        EXPECT_EQ(Why(moving, id), LoadStr(77947)) << id;
    }
    EXPECT_EQ(Why(moving, CLoadCaseLineView::kTrapezoidal), "enabled");
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    for (int id : {12839, 12833, 12834}) EXPECT_FALSE(page.hidden[id]) << id;
    EXPECT_EQ(Why(line, CLoadCaseLineView::kFullLength), "enabled");
}

// ---------------------------------------------------------------- load-case commands

TEST_F(LoadPages, AddLoadCaseGoesAfterTheSelectedCaseOrAtTheEndUpToTheMost) {
    const int before = Loads().numOfLoadCases;
    ASSERT_GE(before, 2);
    Loads().loadCaseDescription.At(2) = CStr("second");
    Refresh();
    // The Self Weight case selected: the new case is case 2.
    SelectRows(*cases, CaseRow(1), CaseRow(1));
    ASSERT_TRUE(Run(*cases, CLoadCaseView::kAddLoadCase));
    EXPECT_EQ(Loads().numOfLoadCases, before + 1);
    EXPECT_EQ(Loads().loadCaseInfo.Get(1).loadType, T::kSelfWeight);
    EXPECT_EQ(std::string(Loads().loadCaseDescription.Get(3).c_str()), "second");
    EXPECT_EQ(cases->RowTotal() - cases->GetHeaderRowCount(), before + 1);
    ASSERT_FALSE(outputCases.empty());
    EXPECT_EQ(outputCases.back(), before + 1);
    ASSERT_EQ(page.undo.size(), 1u);
    EXPECT_TRUE(doc->IsModified());

    // A cell clicked, no row selected: appended.
    Click(*cases, CaseRow(2), cases->GetHeaderColCount() + 3);
    ASSERT_TRUE(Run(*cases, CLoadCaseView::kAddLoadCase));
    EXPECT_EQ(Loads().numOfLoadCases, before + 2);
    EXPECT_EQ(std::string(Loads().loadCaseDescription.Get(3).c_str()), "second");

    while (Loads().numOfLoadCases < T::kMaxLoadCases - 1) Loads().AddLoadCase(-1, T::kLiveLoad);
    Refresh();
    Click(*cases, CaseRow(2), cases->GetHeaderColCount() + 3);
    EXPECT_EQ(Why(*cases, CLoadCaseView::kAddLoadCase), "enabled");
    ASSERT_TRUE(Run(*cases, CLoadCaseView::kAddLoadCase));
    EXPECT_EQ(Loads().numOfLoadCases, T::kMaxLoadCases);
    EXPECT_EQ(Why(*cases, CLoadCaseView::kAddLoadCase), LoadStr(77940));
    // The data set refuses the same.
    EXPECT_EQ(Loads().AddLoadCase(-1, T::kLiveLoad), 0);
}

TEST_F(LoadPages, DeleteLoadCaseTakesEachSelectedRangeOnceTheLowerFirst) {
    for (int i = 0; i < 4; ++i) Loads().AddLoadCase(-1, T::kLiveLoad);
    const int n = Loads().numOfLoadCases;
    for (int c = 1; c <= n; ++c) Loads().loadCaseDescription.At(c) = CStr(std::string(1, char('A' + c - 1)).c_str());
    Refresh();
    // Two ranges, one inside the other's reach: cases n-3..n-2 and n-2..n-1.
    SelectRows(*cases, CaseRow(n - 3), CaseRow(n - 2));
    AddRows(*cases, CaseRow(n - 2), CaseRow(n - 1));
    ASSERT_TRUE(Run(*cases, CLoadCaseView::kDeleteLoadCase));
    ASSERT_EQ(Loads().numOfLoadCases, n - 3);
    std::string left;
    for (int c = 1; c <= Loads().numOfLoadCases; ++c) left += Loads().loadCaseDescription.Get(c).c_str();
    std::string expected;
    for (int c = 1; c <= n; ++c)
        if (c < n - 3 || c > n - 1) expected += char('A' + c - 1);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(page.undo.size(), 1u);
    EXPECT_EQ(outputCases.back(), n - 3);

    // The Self Weight case alone: refused, nothing recorded.
    page.undo.clear();
    SelectRows(*cases, CaseRow(1), CaseRow(1));
    EXPECT_TRUE(Run(*cases, CLoadCaseView::kDeleteLoadCase));
    EXPECT_EQ(Loads().numOfLoadCases, n - 3);
    EXPECT_TRUE(page.undo.empty());
    // No row selected: the command says why.
    cases->ClearSelection();
    EXPECT_EQ(Why(*cases, CLoadCaseView::kDeleteLoadCase), LoadStr(77941));
}

TEST_F(LoadPages, PasteLoadCaseCopiesOntoAnotherCaseOfTheSameDefinitionOnly) {
    const int live = LiveCase();
    Loads().AddLoadCase(-1, T::kLiveLoad);
    Loads().AddLoadCase(-1, T::kLiveLoad);
    const int second = Loads().numOfLoadCases - 1, moving = Loads().numOfLoadCases;
    Loads().loadCaseInfo.At(moving).loadDefinition = 3;
    short row = -1;
    Loads().InsertLineLoad(static_cast<short>(live), row, 1, 1, 0.0f, 1000.0f, 7.0f, 7.0f);
    Refresh();

    EXPECT_EQ(Why(*cases, CLoadCaseView::kPasteLoadCase), LoadStr(77943));
    SelectRows(*cases, CaseRow(live), CaseRow(live));
    ASSERT_TRUE(Run(*cases, CLoadCaseView::kCopyLoadCase));
    // Onto itself, onto a moving-load case: refused.
    EXPECT_FALSE(Run(*cases, CLoadCaseView::kPasteLoadCase));
    SelectRows(*cases, CaseRow(moving), CaseRow(moving));
    EXPECT_FALSE(Run(*cases, CLoadCaseView::kPasteLoadCase));
    SelectRows(*cases, CaseRow(second), CaseRow(second));
    ASSERT_TRUE(Run(*cases, CLoadCaseView::kPasteLoadCase));
    EXPECT_EQ(Count(second, 1), Count(live, 1));
    EXPECT_EQ(Line(second, 1).leftLoad, 7.0f);
    EXPECT_EQ(page.undo.size(), 1u);
    // The copy was used up, as it is by a refill of the table.
    EXPECT_FALSE(Run(*cases, CLoadCaseView::kPasteLoadCase));
    SelectRows(*cases, CaseRow(live), CaseRow(live));
    Run(*cases, CLoadCaseView::kCopyLoadCase);
    cases->FillGrid();
    SelectRows(*cases, CaseRow(second), CaseRow(second));
    EXPECT_FALSE(Run(*cases, CLoadCaseView::kPasteLoadCase));
}

TEST_F(LoadPages, ClearLoadsContentEmptiesTheSelectedCasesAndKeepsThem) {
    const int live = LiveCase();
    short row = -1;
    Loads().InsertLineLoad(static_cast<short>(live), row, 1, 1, 0.0f, 1000.0f, 7.0f, 7.0f);
    const int n = Loads().numOfLoadCases;
    SelectRows(*cases, CaseRow(live), CaseRow(live));
    ASSERT_TRUE(Run(*cases, CLoadCaseView::kClearLoads));
    EXPECT_EQ(Loads().numOfLoadCases, n);
    EXPECT_EQ(Count(live, 1), 0);
    EXPECT_EQ(Loads().loadCaseInfo.Get(live).loadType, T::kLiveLoad);
    EXPECT_EQ(page.undo.size(), 1u);
}

// ---------------------------------------------------------------- add-load commands

class LoadPanes : public LoadPages {
protected:
    void SetUp() override {
        LoadPages::SetUp();
        live = LiveCase();
        ASSERT_GT(live, 0);
        GoToCase(live);
    }
    int live = 0;
};

TEST_F(LoadPanes, FullLengthFollowsTheStartLoadIntoTheEndUntilTheEndIsTouched) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    const short before = Count(live, 1);
    Answer([](CDlgBase& d) { Fill(d, ald::kEdit1, "5"); });
    ASSERT_TRUE(Run(line, CLoadCaseLineView::kFullLength));
    ASSERT_EQ(Count(live, 1), before + 1);
    const LineLoadRecord r = Line(live, before + 1);
    EXPECT_EQ(r.leftLoad, 5.0f);
    EXPECT_EQ(r.rightLoad, 5.0f);
    EXPECT_EQ(r.leftRefColumn, 1);
    EXPECT_FLOAT_EQ(r.leftDistance, -200.0f);
    EXPECT_EQ(r.rightRefColumn, 4);
    EXPECT_FLOAT_EQ(r.rightDistance, 200.0f);
    ASSERT_EQ(page.undo.size(), 1u);
    EXPECT_EQ(WindowOf(line).tabName, "Line: " + std::to_string(before + 1));
    // The new load is the current one.
    EXPECT_EQ(line.GetCurrentItemIndex(false, false), line.GetHeaderRowCount() + before);

    // Once the end had the focus it keeps its own value.
    Answer([](CDlgBase& d) {
        Fill(d, ald::kEdit2, "2");
        Fill(d, ald::kEdit1, "6");
    });
    ASSERT_TRUE(Run(line, CLoadCaseLineView::kFullLength));
    EXPECT_EQ(Line(live, Count(live, 1)).leftLoad, 6.0f);
    EXPECT_EQ(Line(live, Count(live, 1)).rightLoad, 2.0f);

    // Cancelled: nothing added, no undo step.
    page.undo.clear();
    const short n = Count(live, 1);
    DialogPort::SetScript([](CDlgBase& d) { d.OnCommand(kIdCancel); });
    Run(line, CLoadCaseLineView::kFullLength);
    EXPECT_EQ(Count(live, 1), n);
    EXPECT_TRUE(page.undo.empty());
}

TEST_F(LoadPanes, TheSpanSpinRunsOverTheSpansAndTheCantilevers) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    struct Case {
        int left, right;
        int first, last;
    };
    for (const Case c : {Case{0, 0, 1, 3}, Case{1, 0, 0, 3}, Case{1, 1, 0, 4}}) {
        Spans().leftCantilever = static_cast<short>(c.left);
        Spans().rightCantilever = static_cast<short>(c.right);
        std::vector<std::string> seen;
        Answer([&](CDlgBase& d) {
            d.SetItemTextFromWindow(ald::kEdit1, "2");
            for (int i = 0; i < 6; ++i) d.OnSpin(ald::kSpin, -1);
            seen.push_back(d.GetItemText(ald::kEdit1));
            for (int i = 0; i < 9; ++i) d.OnSpin(ald::kSpin, 1);
            seen.push_back(d.GetItemText(ald::kEdit1));
            d.OnCommand(kIdCancel);
        });
        Run(line, CLoadCaseLineView::kOnSpan);
        EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(c.last), std::to_string(c.first)}))
            << c.left << c.right;
    }
}

TEST_F(LoadPanes, ASingleSpanLoadRunsFromColumnToColumnAndAFractionalSpanIsRefused) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    const short before = Count(live, 1);
    Answer([](CDlgBase& d) {
        Fill(d, ald::kEdit1, "2");
        Fill(d, ald::kEdit2, "4");
    });
    ASSERT_TRUE(Run(line, CLoadCaseLineView::kOnSpan));
    ASSERT_EQ(Count(live, 1), before + 1);
    const LineLoadRecord r = Line(live, before + 1);
    EXPECT_EQ(r.leftRefColumn, 2);
    EXPECT_EQ(r.rightRefColumn, 3);
    EXPECT_EQ(r.rightLoad, 4.0f);

    // A span of 2.5 is no span: the dialog stays open.
    bool ended = true;
    DialogPort::SetScript([&](CDlgBase& d) {
        Fill(d, ald::kEdit1, "2.5");
        Fill(d, ald::kEdit2, "4");
        d.OnCommand(kIdOk);
        ended = d.IsEnded();
        d.OnCommand(kIdCancel);
    });
    Run(line, CLoadCaseLineView::kOnSpan);
    EXPECT_FALSE(ended);
    EXPECT_EQ(Count(live, 1), before + 1);
}

TEST_F(LoadPanes, AConcentratedLoadIsShownInTheForceUnitAndSpreadOverItsLength) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    int loadUnit = 0;
    bool widthShown = true;
    Answer([&](CDlgBase& d) {
        loadUnit = d.GetUnitType(ald::kEdit3);
        widthShown = d.IsItemVisible(ald::kEdit5);
        Fill(d, ald::kEdit1, "2");
        Fill(d, ald::kEdit2, "1000");
        Fill(d, ald::kEdit3, "20");
        Fill(d, ald::kEdit4, "400");
    });
    const short before = Count(live, 1);
    ASSERT_TRUE(Run(line, CLoadCaseLineView::kConcentrated));
    EXPECT_EQ(loadUnit, ald::LoadGridUnit(99, 3));
    EXPECT_NE(loadUnit, ald::LoadGridUnit(96, 3));
    EXPECT_FALSE(widthShown);
    ASSERT_EQ(Count(live, 1), before + 1);
    const LineLoadRecord r = Line(live, before + 1);
    EXPECT_EQ(r.leftRefColumn, 2);
    EXPECT_FLOAT_EQ(r.leftDistance, 800.0f);
    EXPECT_FLOAT_EQ(r.rightDistance, 1200.0f);
    EXPECT_FLOAT_EQ(r.leftLoad, 50.0f);

    // A load length past 10000 is refused by the dialog.
    bool ended = true;
    DialogPort::SetScript([&](CDlgBase& d) {
        Fill(d, ald::kEdit3, "20");
        Fill(d, ald::kEdit4, "10001");
        d.OnCommand(kIdOk);
        ended = d.IsEnded();
        d.OnCommand(kIdCancel);
    });
    Run(line, CLoadCaseLineView::kConcentrated);
    EXPECT_FALSE(ended);
}

TEST_F(LoadPanes, TheAreaPointDialogAsksForAWidthOfAtLeastOne) {
    auto& area = OpenPane<CLoadCaseAreaView>(98, "Area");
    struct Case {
        const char* width;
        bool accepted;
    };
    for (const Case c : {Case{"0", false}, Case{"1", true}, Case{"10000", true}, Case{"10001", false}}) {
        bool shown = false, ended = false;
        DialogPort::SetScript([&](CDlgBase& d) {
            shown = d.IsItemVisible(ald::kEdit5);
            Fill(d, ald::kEdit3, "10");
            Fill(d, ald::kEdit5, c.width);
            d.OnCommand(kIdOk);
            ended = d.IsEnded();
            if (!ended) d.OnCommand(kIdCancel);
        });
        Run(area, CLoadCaseLineView::kConcentrated);
        EXPECT_TRUE(shown);
        EXPECT_EQ(ended, c.accepted) << c.width;
    }
}

TEST_F(LoadPanes, AMultipleTrapezoidalChainIsReadFromTheDialogGrid) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    const short before = Count(live, 1);
    std::string endOfFirst;
    Answer([&](CDlgBase& base) {
        auto& d = dynamic_cast<CDruxDlgGrid&>(base);
        Fill(d, ald::kEdit1, "1");
        Fill(d, ald::kEdit2, "1000");
        CDruxDlgGridWnd* g = d.GetGridWnd();
        ASSERT_NE(g, nullptr);
        // A start load goes on into the end of its segment.
        EXPECT_TRUE(g->EnterText(2, 1, "5"));
        endOfFirst = g->GetValueRowCol(2, 3);
        EXPECT_TRUE(g->EnterText(2, 2, "2000"));
        EXPECT_TRUE(g->EnterText(3, 1, "0"));
        EXPECT_TRUE(g->EnterText(3, 2, "1000"));
        EXPECT_TRUE(g->EnterText(4, 1, "3"));
        EXPECT_TRUE(g->EnterText(4, 2, "1500"));
        EXPECT_TRUE(g->EnterText(4, 3, "0"));
    });
    ASSERT_TRUE(Run(line, CLoadCaseLineView::kMultipleTrapezoidal));
    EXPECT_EQ(endOfFirst, "5");
    ASSERT_EQ(Count(live, 1), before + 2);
    const LineLoadRecord a = Line(live, before + 1), b = Line(live, before + 2);
    EXPECT_FLOAT_EQ(a.leftDistance, 1000.0f);
    EXPECT_FLOAT_EQ(a.rightDistance, 3000.0f);
    EXPECT_EQ(a.rightLoad, 5.0f);
    EXPECT_FLOAT_EQ(b.leftDistance, 4000.0f);
    EXPECT_FLOAT_EQ(b.rightDistance, 5500.0f);
    EXPECT_EQ(b.leftLoad, 3.0f);
    EXPECT_EQ(b.rightLoad, 0.0f);
}

// The grid of the multiple trapezoidal dialog (rows 2 to 13, Start Load,
// Load Length and End Load) copies, cuts, pastes, deletes and repeats
// blocks of cells, and its keys move by the grid's rules. Each start load
// also goes into the end load of its row.
TEST_F(LoadPanes, TheDialogGridCopiesPastesAndRepeatsBlocksOfCells) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    const short before = Count(live, 1);
    std::vector<std::string> questions;
    std::deque<int> answers = {kRepeatNo};
    using Nav = CDruxDlgGridWnd::NavKey;
    DialogPort::SetScript([&](CDlgBase& base) {
        if (dynamic_cast<CDlgRepeatConfirm*>(&base)) {
            questions.push_back(base.GetItemText(900));
            const int answer = answers.empty() ? kRepeatCancel : answers.front();
            if (!answers.empty()) answers.pop_front();
            base.OnCommand(answer);
            return;
        }
        auto& d = dynamic_cast<CDruxDlgGrid&>(base);
        CDruxDlgGridWnd* g = d.GetGridWnd();
        ASSERT_NE(g, nullptr);
        auto at = [g](int r, int c) { return g->GetValueRowCol(r, c); };
        EXPECT_TRUE(g->EnterText(2, 1, "5"));
        EXPECT_TRUE(g->EnterText(2, 2, "2000"));
        EXPECT_TRUE(g->EnterText(3, 1, "4"));
        EXPECT_TRUE(g->EnterText(3, 2, "1000"));
        // Copy: tab between cells, CR LF between rows, none after the last.
        g->CopyBlock(2, 1, 3, 2);
        EXPECT_EQ(ui.clipboard, "5\t2000\r\n4\t1000");
        // Paste from one cell: as many rows and columns as the clipboard has.
        g->PasteBlock(5, 1, 5, 1);
        EXPECT_EQ(at(5, 1), "5");
        EXPECT_EQ(at(5, 2), "2000");
        EXPECT_EQ(at(6, 1), "4");
        EXPECT_EQ(at(6, 2), "1000");
        EXPECT_EQ(at(6, 3), "4");  // the entry went on into its linked cell
        EXPECT_EQ(at(7, 1), "");
        // Three clipboard rows into a block of two rows paste two.
        ui.clipboard = "1\r\n2\r\n3";
        g->PasteBlock(8, 1, 9, 1);
        EXPECT_EQ(at(8, 1), "1");
        EXPECT_EQ(at(9, 1), "2");
        EXPECT_EQ(at(10, 1), "");
        // A pasted text that is not a number stops the paste at its cell.
        ui.clipboard = "6\r\nx\r\n7";
        g->PasteBlock(11, 2, 11, 2);
        EXPECT_EQ(at(11, 2), "6");
        EXPECT_TRUE(g->HasError());
        EXPECT_EQ(at(13, 2), "");
        EXPECT_TRUE(g->EnterText(12, 2, ""));
        EXPECT_FALSE(g->HasError());
        // Delete and Cut empty their blocks; Cut copies first.
        g->DeleteBlock(5, 1, 6, 2);
        EXPECT_EQ(at(5, 1), "");
        EXPECT_EQ(at(6, 2), "");
        g->CutBlock(8, 1, 9, 1);
        EXPECT_EQ(ui.clipboard, "1\r\n2");
        EXPECT_EQ(at(8, 1), "");
        EXPECT_EQ(g->GetValue(9, 1), 0.0f);
        // Repeat down the column: a cell holding another number asks first
        // (answered No: it keeps 1000); empty cells take the value.
        g->Repeat(2, 2, "300", {}, true);
        ASSERT_EQ(questions.size(), 2u);  // 1000 in row 3, 6 in row 11
        EXPECT_NE(questions[0].find("1000"), std::string::npos) << questions[0];
        EXPECT_NE(questions[0].find("300"), std::string::npos) << questions[0];
        EXPECT_EQ(at(2, 2), "300");
        EXPECT_EQ(at(3, 2), "1000");
        EXPECT_EQ(at(4, 2), "300");
        EXPECT_EQ(at(10, 2), "300");
        EXPECT_EQ(at(11, 2), "6");  // Cancel ended the command there
        EXPECT_EQ(at(12, 2), "");
        // Without confirm (Ctrl+R) nothing is asked and every cell takes it.
        g->Repeat(2, 2, "250", {}, false);
        EXPECT_EQ(questions.size(), 2u);
        for (int r = 2; r <= 13; ++r) EXPECT_EQ(at(r, 2), "250") << r;
        // Into chosen cells: no question.
        g->Repeat(2, 1, "9", {{4, 1, 5, 1}}, true);
        EXPECT_EQ(questions.size(), 2u);
        EXPECT_EQ(at(4, 1), "9");
        EXPECT_EQ(at(5, 1), "9");
        EXPECT_EQ(at(6, 1), "");
        // The keys: right, Tab and Enter from the last column go to the
        // first data column (Tab and Enter a row down); Tab from the last
        // data cell leaves the grid, Enter goes back to the top; up from the
        // first data row goes to the last, left from the first column to
        // the last.
        struct Move {
            Nav key;
            int row, col;
            bool stays;
            int toRow, toCol;
        } moves[] = {
            {Nav::Right, 2, 3, true, 2, 1}, {Nav::Tab, 2, 3, true, 3, 1},   {Nav::Enter, 2, 3, true, 3, 1},
            {Nav::Tab, 13, 3, false, 0, 0}, {Nav::Enter, 13, 3, true, 2, 1}, {Nav::Down, 13, 2, true, 2, 2},
            {Nav::Up, 2, 2, true, 13, 2},   {Nav::Left, 5, 1, true, 5, 3},   {Nav::Home, 5, 3, true, 5, 1},
            {Nav::End, 5, 1, true, 5, 3},   {Nav::Tab, 4, 1, true, 4, 2},
        };
        for (const Move& m : moves) {
            int r = m.row, c = m.col;
            EXPECT_EQ(g->NextCell(m.key, r, c), m.stays) << static_cast<int>(m.key) << " " << m.row << " " << m.col;
            if (m.stays) EXPECT_EQ(std::make_pair(r, c), std::make_pair(m.toRow, m.toCol)) << static_cast<int>(m.key);
        }
        d.OnCommand(kIdCancel);
    });
    Run(line, CLoadCaseLineView::kMultipleTrapezoidal);
    DialogPort::SetScript(nullptr);
    EXPECT_EQ(Count(live, 1), before);
}

TEST_F(LoadPanes, ARefusedDialogCellBlocksOkUntilItIsMended) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    bool endedWhileRed = true;
    uint32_t colour = 0;
    std::string message;
    Answer([&](CDlgBase& base) {
        auto& d = dynamic_cast<CDruxDlgGrid&>(base);
        CDruxDlgGridWnd* g = d.GetGridWnd();
        EXPECT_FALSE(g->EnterText(2, 2, "12x"));
        colour = g->GetStyleRowCol(2, 2).interior.value_or(0);
        d.OnCommand(kIdOk);
        endedWhileRed = d.IsEnded();
        message = ui.LastMessage();
        EXPECT_TRUE(g->EnterText(2, 2, "1200"));
        EXPECT_TRUE(g->EnterText(2, 1, "4"));
    });
    ASSERT_TRUE(Run(line, CLoadCaseLineView::kMultipleTrapezoidal));
    EXPECT_FALSE(endedWhileRed);
    EXPECT_EQ(colour, CDruxDlgGridWnd::kRed);
    EXPECT_EQ(message, LoadStr(CDruxDlgGrid::kGridError));
}

// The trapezoidal line load's grid (rows Start and End; columns Ref Column,
// Location from Col, Load): an expression is stored as its value, 3 * 1.2
// + 0.5 = 4.1 kN/m (the internal unit of a line load), and goes on into the
// linked End cell; a text that is no expression is refused with the cell's
// own message, naming the cell, and the value stays what it was.
TEST_F(LoadPanes, EachRefusedDialogCellSaysWhy) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    struct Seen {
        float value = 0, linked = 0, kept = 0;
        std::string shown, redMessage, shownMessage, referenceMessage, limitMessage, limitCellMessage;
        size_t messagesBefore = 0, messagesAfter = 0;
        uint32_t colour = 0;
    } seen;
    DialogPort::SetScript([&](CDlgBase& base) {
        auto& d = dynamic_cast<CDruxDlgGrid&>(base);
        CDruxDlgGridWnd* g = d.GetGridWnd();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->EnterText(2, 3, "3*1.2+0.5"));
        seen.value = g->GetValue(2, 3);
        seen.linked = g->GetValue(3, 3);
        seen.shown = g->GetValueRowCol(2, 3);
        EXPECT_EQ(g->GetCellMessage(2, 3), "");
        seen.messagesBefore = ui.messages.size();
        EXPECT_FALSE(g->EnterText(2, 3, "3*"));
        seen.messagesAfter = ui.messages.size();
        seen.kept = g->GetValue(2, 3);
        seen.colour = g->GetStyleRowCol(2, 3).interior.value_or(0);
        seen.redMessage = g->GetCellMessage(2, 3);
        seen.shownMessage = ui.LastMessage();
        EXPECT_FALSE(g->EnterText(3, 1, "QQ"));
        seen.referenceMessage = g->GetCellMessage(3, 1);
        // Beyond the number limit: 21506 says so, and nothing more.
        EXPECT_FALSE(g->EnterText(3, 2, "1e40"));
        seen.limitMessage = ui.LastMessage();
        seen.limitCellMessage = g->GetCellMessage(3, 2);
        // Mended, the cell's message goes with the red.
        EXPECT_TRUE(g->EnterText(2, 3, "2"));
        EXPECT_EQ(g->GetCellMessage(2, 3), "");
        d.OnCommand(kIdCancel);
    });
    Run(line, CLoadCaseLineView::kTrapezoidal);
    DialogPort::SetScript(nullptr);
    EXPECT_FLOAT_EQ(seen.value, 4.1f);
    EXPECT_FLOAT_EQ(seen.linked, 4.1f);
    EXPECT_EQ(seen.shown, "4.1");
    EXPECT_FLOAT_EQ(seen.kept, 4.1f);
    EXPECT_EQ(seen.colour, CDruxDlgGridWnd::kRed);
    EXPECT_EQ(seen.messagesAfter, seen.messagesBefore + 1);
    EXPECT_EQ(seen.redMessage, "Start, Load: \"3*\" is not a number or an arithmetic expression (such as 3*1.2+0.5).");
    EXPECT_EQ(seen.shownMessage, seen.redMessage);
    EXPECT_EQ(seen.referenceMessage, "End, Ref Column: \"QQ\" names no support column of the frame.");
    EXPECT_EQ(seen.limitMessage, LoadStr(21506));
    EXPECT_EQ(seen.limitCellMessage, "");
}

// A distance typed with the column reference ("2;1234.56") is kept as it
// was read, as the same distance typed into its own cell is, though its
// cell shows it to the unit's places; a reference alone leaves the distance
// as it was.
TEST_F(LoadPanes, ADistanceTypedWithItsColumnReferenceIsKeptAsRead) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    struct Seen {
        float withReference = 0, byItself = 0, referenceAlone = 0;
        std::string shown;
    } seen;
    DialogPort::SetScript([&](CDlgBase& base) {
        auto& d = dynamic_cast<CDruxDlgGrid&>(base);
        CDruxDlgGridWnd* g = d.GetGridWnd();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->EnterText(2, 1, "2;1234.56"));
        seen.withReference = g->GetValue(2, 2);
        seen.shown = g->GetValueRowCol(2, 2);
        EXPECT_TRUE(g->EnterText(3, 2, "1234.56"));
        seen.byItself = g->GetValue(3, 2);
        EXPECT_TRUE(g->EnterText(2, 1, "3"));
        seen.referenceAlone = g->GetValue(2, 2);
        d.OnCommand(kIdCancel);
    });
    Run(line, CLoadCaseLineView::kTrapezoidal);
    DialogPort::SetScript(nullptr);
    EXPECT_EQ(seen.withReference, 1234.56f);
    EXPECT_EQ(seen.byItself, 1234.56f);
    EXPECT_EQ(seen.referenceAlone, 1234.56f);
    EXPECT_EQ(seen.shown, "1234.6");
}

TEST_F(LoadPanes, ClearEmptiesTheCellsAndASecondOpeningStartsEmpty) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    std::vector<std::string> seen;
    DialogPort::SetScript([&](CDlgBase& base) {
        auto& d = dynamic_cast<CDruxDlgGrid&>(base);
        CDruxDlgGridWnd* g = d.GetGridWnd();
        seen.push_back(g->GetValueRowCol(2, 1));
        seen.push_back(g->GetValueRowCol(0, 1));
        EXPECT_TRUE(g->EnterText(2, 1, "4"));
        d.OnCommand(CDruxDlgGrid::kClearButton);
        seen.push_back(g->GetValueRowCol(2, 1));
        seen.push_back(g->GetValueRowCol(1, 1).empty() ? "no unit" : "unit");
        EXPECT_TRUE(g->EnterText(2, 1, "9"));
        d.OnCommand(kIdCancel);
    });
    Run(line, CLoadCaseLineView::kMultipleTrapezoidal);
    Run(line, CLoadCaseLineView::kMultipleTrapezoidal);
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0], "");
    EXPECT_FALSE(seen[1].empty());
    EXPECT_EQ(seen[2], "");
    EXPECT_EQ(seen[3], "unit");
    // The 9 typed before the first dialog was cancelled is gone.
    EXPECT_EQ(seen[4], "");
    EXPECT_EQ(seen[5], seen[1]);
}

TEST_F(LoadPanes, PointLoadsGoWhereTheDialogSaysAndStopAtTheFirstEmptyRow) {
    auto& point = OpenPane<CLoadCasePointView>(99, "Point");
    Answer([](CDlgBase& d) {
        Fill(d, ald::kEdit1, "2");
        Fill(d, ald::kEdit2, "3000");
        Fill(d, ald::kEdit3, "20");
    });
    ASSERT_TRUE(Run(point, CLoadCaseLineView::kSinglePoint));
    ASSERT_EQ(Count(live, 2), 1);
    EXPECT_EQ(Point(live, 1).refColumn, 2);
    EXPECT_FLOAT_EQ(Point(live, 1).distance, 3000.0f);
    EXPECT_FLOAT_EQ(Point(live, 1).load, 20.0f);
    EXPECT_EQ(WindowOf(point).tabName, "Point: 1");

    Answer([](CDlgBase& base) {
        auto& d = dynamic_cast<CDruxDlgGrid&>(base);
        Fill(d, ald::kEdit1, "1");
        CDruxDlgGridWnd* g = d.GetGridWnd();
        EXPECT_TRUE(g->EnterText(2, 1, "1000"));
        EXPECT_TRUE(g->EnterText(2, 2, "10"));
        EXPECT_TRUE(g->EnterText(3, 1, "2000"));
        EXPECT_TRUE(g->EnterText(3, 2, "15"));
        EXPECT_TRUE(g->EnterText(5, 1, "500"));
        EXPECT_TRUE(g->EnterText(5, 2, "99"));
    });
    ASSERT_TRUE(Run(point, CLoadCaseLineView::kMultiplePoints));
    ASSERT_EQ(Count(live, 2), 3);
    EXPECT_FLOAT_EQ(Point(live, 2).distance, 1000.0f);
    EXPECT_FLOAT_EQ(Point(live, 3).distance, 3000.0f);
    EXPECT_FLOAT_EQ(Point(live, 3).load, 15.0f);
}

TEST_F(LoadPanes, AddNumberOfLoadsAndDeleteLoadActOnTheSelectedRows) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    const short before = Count(live, 1);
    Answer([](CDlgBase& d) {
        for (const DlgControl& c : d.GetControls())
            if (c.kind == DlgControl::edit) Fill(d, c.id, "5");
    });
    ASSERT_TRUE(Run(line, CLoadCaseLineView::kAddNumberOfLoads));
    ASSERT_EQ(Count(live, 1), before + 5);
    for (int i = 1; i <= 5; ++i) Loads().lineLoads.At(live, before + i).leftLoad = static_cast<float>(i);
    line.FillGrid();
    const int hr = line.GetHeaderRowCount();
    // Rows of loads 2-3 and 3-4: three loads go, each once.
    SelectRows(line, hr + before + 1, hr + before + 2);
    AddRows(line, hr + before + 2, hr + before + 3);
    ASSERT_TRUE(Run(line, CLoadCaseLineView::kDeleteLoad));
    ASSERT_EQ(Count(live, 1), before + 2);
    EXPECT_EQ(Line(live, before + 1).leftLoad, 1.0f);
    EXPECT_EQ(Line(live, before + 2).leftLoad, 5.0f);
    EXPECT_EQ(page.undo.size(), 2u);
    line.ClearSelection();
    EXPECT_EQ(Why(line, CLoadCaseLineView::kDeleteLoad), LoadStr(77945));
}

TEST_F(LoadPanes, PastedLoadsOfAnotherKindAreRefusedAndThePastedRowsSelected) {
    auto& line = OpenPane<CLoadCaseLineView>(96, "Line");
    auto& area = Open<CLoadCaseAreaView>(98, "Area");
    for (float w : {11.0f, 12.0f}) {
        short row = -1;
        Loads().InsertLineLoad(static_cast<short>(live), row, 1, 1, 0.0f, 1000.0f, w, w);
    }
    short row = -1;
    Loads().InsertAreaLoad(static_cast<short>(live), row, 1, 1, 0.0f, 1000.0f, 4.0f, 1000.0f, 1000.0f);
    line.RebuildGrid(true, false);
    area.RebuildGrid(true, false);
    // Area loads copied: the line pane cannot take them.
    SelectRows(area, area.GetHeaderRowCount(), area.GetHeaderRowCount());
    ASSERT_TRUE(Run(area, CLoadCaseChildView::kCopyData));
    EXPECT_EQ(Why(line, CLoadCaseChildView::kPasteData), LoadStr(77946));

    const short n = Count(live, 1);
    SelectRows(line, line.GetHeaderRowCount(), line.GetHeaderRowCount() + n - 1);
    ASSERT_TRUE(Run(line, CLoadCaseChildView::kCopyData));
    line.ClearSelection();
    ASSERT_TRUE(Run(line, CLoadCaseChildView::kPasteData));
    ASSERT_EQ(Count(live, 1), 2 * n);
    EXPECT_EQ(Line(live, 2 * n).leftLoad, Line(live, n).leftLoad);
    EXPECT_EQ(line.GetSelectedRecord(), line.GetHeaderRowCount() + n);
}

TEST_F(LoadPanes, EveryPaneGivesHelpOnItsColumns) {
    struct Case {
        CGridBaseView* view;
        int dataIndex;
        std::string topic, anchor;
    };
    auto& line = Open<CLoadCaseLineView>(96, "Line");
    auto& point = Open<CLoadCasePointView>(99, "Point");
    auto& details = Open<CMovingLoadsDetailsView>(204, "Details");
    const Case table[] = {
        {cases, 3, "frame_input_loadscases.htm", "Description"},
        {&line, 9, "frame_input_loads_line.htm", "Impact_factor"},
        {&point, 3, "frame_input_loads_point.htm", "Load"},
        {&details, 2, "frame_input_loads_moving_details.htm", "Direction_in_which_Load_is_to_Move"},
    };
    for (const Case& c : table) {
        EXPECT_EQ(c.view->GetHelpTopic(), c.topic);
        EXPECT_EQ(c.view->GetHelpAnchor(c.dataIndex), c.anchor) << c.topic;
        const std::string page = testenv::SourceDir() + "/resources/help/" + c.topic;
        std::string text;
        ASSERT_TRUE(plat::ReadFileText(page, text)) << page;
        EXPECT_NE(text.find("name=\"" + c.anchor + "\""), std::string::npos) << c.topic << " " << c.anchor;
    }
}

// The limits of a moving load's extent are held as int flags: a click on
// the left limit's box ticks it, stores 'Y' with its undo step and shows the
// reference-column and distance rows beneath it; a second click unticks it
// (an empty box) and hides them again. The right limit is left alone.
TEST_F(LoadPages, TheMovingLoadLimitTicksAreStoredWithTheirStepAndShowTheirRows) {
    const int moving = SecondLiveCase();
    ASSERT_TRUE(Type(*cases, CaseRow(moving), cases->GetHeaderColCount() + 1, "3"));
    GoToCase(moving);
    auto& details = OpenPane<CMovingLoadsDetailsView>(204, "Details");
    const int hr = details.GetHeaderRowCount(), col = details.GetHeaderColCount();
    // Rows by field: 3 the left limit, 4 and 5 its column and distance, 6
    // the right limit, 7 and 8 its column and distance.
    const int leftTick = hr + 3;
    ASSERT_EQ(Loads().movingLoadLimitExtent.Get(moving, 0), 'N');
    EXPECT_EQ(details.GetValueRowCol(leftTick, col), "#BMP(274)");
    for (int field : {4, 5, 7, 8}) EXPECT_TRUE(details.IsRowHidden(hr + field)) << field;
    page.undo.clear();

    Click(details, leftTick, col);
    EXPECT_EQ(Loads().movingLoadLimitExtent.Get(moving, 0), 'Y');
    EXPECT_EQ(Loads().movingLoadLimitExtent.Get(moving, 1), 'N');
    EXPECT_EQ(details.GetValueRowCol(leftTick, col), "#BMP(273)");
    EXPECT_EQ(page.undo.size(), 1u);
    for (int field : {4, 5}) EXPECT_FALSE(details.IsRowHidden(hr + field)) << field;
    for (int field : {7, 8}) EXPECT_TRUE(details.IsRowHidden(hr + field)) << field;

    Click(details, leftTick, col);
    EXPECT_EQ(Loads().movingLoadLimitExtent.Get(moving, 0), 'N');
    EXPECT_EQ(details.GetValueRowCol(leftTick, col), "#BMP(274)");
    EXPECT_EQ(page.undo.size(), 2u);
    for (int field : {4, 5}) EXPECT_TRUE(details.IsRowHidden(hr + field)) << field;
}

// ---------------------------------------------------------------- diagrams

class DiagramPanes : public LoadPanes {
protected:
    void SetUp() override {
        LoadPanes::SetUp();
        ASSERT_TRUE(Type(*cases, CaseRow(live), cases->GetHeaderColCount() + 1, "1"));
        GoToCase(live);
        page.undo.clear();
    }
};

TEST_F(DiagramPanes, TheSpanBarStaysWithinTheSpansAndEscapeRestoresIt) {
    Spans().leftCantilever = 1;
    auto& span = OpenPane<CLoadCaseDiagramSpanView>(102, "Span");
    page.bar = "1";
    span.OnDialogBarSpin(1);
    EXPECT_EQ(page.bar, "0");
    span.OnDialogBarSpin(1);
    EXPECT_EQ(page.bar, "0");
    for (int i = 0; i < 5; ++i) span.OnDialogBarSpin(-1);
    EXPECT_EQ(page.bar, "3");
    EXPECT_EQ(Loads().diagramSpan, 3);
    EXPECT_EQ(span.GetValueRowCol(0, 0).find("3") != std::string::npos, true) << span.GetValueRowCol(0, 0);
    page.bar = "17";
    span.OnDialogBarEscape();
    EXPECT_EQ(page.bar, "3");
    page.bar = "17";
    span.OnDialogBarEnter();
    EXPECT_EQ(page.bar, "3");
    page.bar = "-4";
    span.OnDialogBarEnter();
    EXPECT_EQ(page.bar, "0");
}

TEST_F(DiagramPanes, AddPointsAsksForOneSelectedRowPastTheFirst) {
    auto& span = OpenPane<CLoadCaseDiagramSpanView>(102, "Span");
    const int hr = span.GetHeaderRowCount();
    ASSERT_GE(span.RowTotal() - hr, 2);
    // Nothing selected, the first point, two ranges: greyed with the reason.
    span.ClearSelection();
    EXPECT_EQ(Why(span, CLoadCaseDiagramSpanView::kAddPoints), LoadStr(77948));
    SelectRows(span, hr, hr);
    EXPECT_EQ(Why(span, CLoadCaseDiagramSpanView::kAddPoints), LoadStr(77948));
    SelectRows(span, hr + 1, hr + 1);
    AddRows(span, hr, hr);
    EXPECT_EQ(Why(span, CLoadCaseDiagramSpanView::kAddPoints), LoadStr(77948));

    const int before = span.RowTotal();
    SelectRows(span, hr + 1, hr + 1);
    Answer([](CDlgBase& d) { Fill(d, CInputDlg::kEdit, "2"); });
    ASSERT_TRUE(Run(span, CLoadCaseDiagramSpanView::kAddPoints));
    EXPECT_EQ(span.RowTotal(), before + 2);
    EXPECT_EQ(page.undo.size(), 1u);

    // The first and the last point of the span stay: a selection of all
    // of them deletes nothing and records nothing.
    SelectRows(span, hr, span.RowTotal() - 1);
    ASSERT_TRUE(Run(span, CLoadCaseDiagramSpanView::kDeletePoints));
    EXPECT_EQ(span.RowTotal(), before + 2);
    EXPECT_EQ(page.undo.size(), 1u);
    // The two points between go.
    SelectRows(span, hr + 1, hr + 2);
    ASSERT_TRUE(Run(span, CLoadCaseDiagramSpanView::kDeletePoints));
    EXPECT_EQ(span.RowTotal(), before);
    EXPECT_EQ(page.undo.size(), 2u);
    span.ClearSelection();
    EXPECT_EQ(Why(span, CLoadCaseDiagramSpanView::kDeletePoints), LoadStr(77954));
}

// ---------------------------------------------------------------- combinations

class CombinationPages : public LoadPages {};

TEST_F(CombinationPages, TheColumnsAreTitledFromTheLoadCases) {
    auto& ultimate = Open<CLoadCombinationUltimateView>(105, "Ultimate");
    std::vector<std::string> caseTitles;
    Loads().GetLoadCaseTitles(caseTitles);
    ASSERT_FALSE(caseTitles.empty());
    // The description and the two secondary prestress factors come first.
    EXPECT_EQ(ultimate.GetValueRowCol(0, 4), caseTitles[0]);
    // A case added: its column is titled too.
    Loads().AddLoadCase(-1, T::kLiveLoad);
    Refresh();
    Loads().GetLoadCaseTitles(caseTitles);
    ASSERT_LT(3 + static_cast<int>(caseTitles.size()), ultimate.ColTotal());
    EXPECT_EQ(ultimate.GetValueRowCol(0, 3 + static_cast<int>(caseTitles.size())), caseTitles.back());
}

TEST_F(CombinationPages, AddCombinationTakesTheCurrentPlaceOrAppendsAndDeleteTakesTheLowerBlockFirst) {
    auto& ultimate = Open<CLoadCombinationUltimateView>(105, "Ultimate");
    const int hr = ultimate.GetHeaderRowCount();
    const int n = Loads().combinationCount.Get(T::kUltimate);
    ASSERT_GE(n, 2);
    for (int r = 1; r <= n; ++r) Loads().ComboNames(T::kUltimate).At(r) = CStr(std::string(1, char('a' + r - 1)).c_str());
    ultimate.FillGrid();
    ultimate.ClearSelection();
    ultimate.ResetCurrentCell();
    EXPECT_EQ(Why(ultimate, CLoadCombinationChildView::kAddCombination), LoadStr(77955));

    // The second row selected: the new, empty combination comes right below
    // it, and the ones after it move down.
    SelectRows(ultimate, hr + 1, hr + 1);
    ASSERT_TRUE(Run(ultimate, CLoadCombinationChildView::kAddCombination));
    ASSERT_EQ(Loads().combinationCount.Get(T::kUltimate), n + 1);
    EXPECT_EQ(std::string(Loads().ComboNames(T::kUltimate).Get(2).c_str()), "b");
    EXPECT_EQ(std::string(Loads().ComboNames(T::kUltimate).Get(3).c_str()), "");
    EXPECT_EQ(Loads().ComboTypes(T::kUltimate).Get(3), T::kUserComboType);
    if (n >= 3) EXPECT_EQ(std::string(Loads().ComboNames(T::kUltimate).Get(4).c_str()), "c");
    Click(ultimate, hr, ultimate.GetHeaderColCount());
    ASSERT_TRUE(Run(ultimate, CLoadCombinationChildView::kAddCombination));
    ASSERT_EQ(Loads().combinationCount.Get(T::kUltimate), n + 2);
    EXPECT_EQ(std::string(Loads().ComboNames(T::kUltimate).Get(1).c_str()), "a");

    auto names = [&](int count) {
        std::vector<std::string> out;
        for (int r = 1; r <= count; ++r) out.push_back(Loads().ComboNames(T::kUltimate).Get(r).c_str());
        return out;
    };
    const std::vector<std::string> before = names(n + 2);
    // The first and the appended one: the rest keep their order.
    SelectRows(ultimate, hr, hr);
    AddRows(ultimate, hr + n + 1, hr + n + 1);
    ASSERT_TRUE(Run(ultimate, CLoadCombinationChildView::kDeleteCombination));
    ASSERT_EQ(Loads().combinationCount.Get(T::kUltimate), n);
    EXPECT_EQ(names(n), std::vector<std::string>(before.begin() + 1, before.end() - 1));
}

TEST_F(CombinationPages, TheKindsTheProgramMakesOfferNoAddOrDelete) {
    auto& transfer = Open<CLoadCombinationTransferView>(109, "Transfer");
    auto& construction = Open<CLoadCombinationConstructionView>(206, "Construction");
    EXPECT_EQ(Why(transfer, CLoadCombinationChildView::kAddCombination), LoadStr(77951));
    EXPECT_EQ(Why(transfer, CLoadCombinationChildView::kDeleteCombination), LoadStr(77951));
    EXPECT_EQ(Why(transfer, CLoadCombinationChildView::kBuildingType), "enabled");
    EXPECT_EQ(Why(construction, CLoadCombinationChildView::kBuildingType), LoadStr(77952));
    const int n = Loads().combinationCount.Get(T::kTransfer);
    transfer.OnCommand(CLoadCombinationChildView::kAddCombination);
    EXPECT_EQ(Loads().combinationCount.Get(T::kTransfer), n);
}

TEST_F(CombinationPages, ABuildingTypeChosenGivesItsFactorsAndCancelStillRecordsAStep) {
    auto& ultimate = Open<CLoadCombinationUltimateView>(105, "Ultimate");
    const int live = LiveCase();
    ASSERT_GT(live, 0);
    // The live-load factors of the ultimate combinations.
    auto liveFactors = [&] {
        std::vector<float> out;
        for (int r = 1; r <= Loads().combinationCount.Get(T::kUltimate); ++r)
            out.push_back(Loads().ultimateComboFactor.Get(r, T::CaseColumn(T::kUltimate, live)));
        return out;
    };
    // A user-defined type with a live-load factor of 1.8: the default
    // combinations take it.
    Answer([](CDlgBase& d) {
        d.OnCommand(2060);
        Fill(d, 3222, "1.8");
    });
    ASSERT_TRUE(Run(ultimate, CLoadCombinationChildView::kBuildingType));
    EXPECT_EQ(Loads().buildingTypeIdx, 2060);
    EXPECT_FLOAT_EQ(Loads().liveFactor, 1.8f);
    const std::vector<float> factors = liveFactors();
    EXPECT_NE(std::find(factors.begin(), factors.end(), 1.8f), factors.end()) << ::testing::PrintToString(factors);
    EXPECT_EQ(page.undo.size(), 1u);
    // Cancelled: the type stays, and a step is recorded all the same.
    DialogPort::SetScript([](CDlgBase& d) {
        d.OnCommand(2053);
        d.OnCommand(kIdCancel);
    });
    Run(ultimate, CLoadCombinationChildView::kBuildingType);
    EXPECT_EQ(Loads().buildingTypeIdx, 2060);
    EXPECT_EQ(page.undo.size(), 2u);
}

TEST_F(CombinationPages, ResetPutsTheLateralFactorsBackWithOneStep) {
    auto& lateral = Open<CLoadLateralDistributionView>(11, "Lateral");
    const int hr = lateral.GetHeaderRowCount(), hc = lateral.GetHeaderColCount();
    const std::string before = lateral.GetValueRowCol(hr, hc);
    ASSERT_TRUE(Type(lateral, hr, hc, "55"));
    EXPECT_NE(lateral.GetValueRowCol(hr, hc), before);
    page.undo.clear();
    ASSERT_TRUE(Run(lateral, CLoadLateralDistributionView::kResetFactors));
    EXPECT_EQ(lateral.GetValueRowCol(hr, hc), before);
    EXPECT_EQ(page.undo.size(), 1u);
    // The value put back is highlighted; the others are not.
    CGridDataItemList* list = lateral.GetItemList();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->GetHighlightColour(11, 0, 0, 0, 0), list->GetHighlightColour(11, 0, 1, 0, 0));
}

}  // namespace loadpages_test
