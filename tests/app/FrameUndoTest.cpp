// Undo and Redo of the main frame over the commands of a frame's pages: a
// frame made by File > New > Frame, a command given on its page, then Edit >
// Undo and Edit > Redo. After each the frame's models, its Calculate and its
// output tree are what the same input gives a frame never edited.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GridServices.h"
#include "app/MainFrame.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "grid/LoadCaseView.h"
#include "grid/LoadPaneViews.h"
#include "grid/PrestressViews.h"
#include "grid/dialogs/AddLoadDialogs.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "ui/tree/TreeDoc.h"
#include "tests/document/DocTestSupport.h"
#include "tests/input/SpanPageFrame.h"

namespace frame_undo_test {

// What a frame shows of its input and results: its models' points and
// section areas, Check Logic's messages, the number of output nodes and the
// moments of every load case of a Calculate at its calculation points.
struct FrameState {
    std::vector<float> outline;
    std::vector<double> moments;
    std::vector<std::string> checks;  // Check Logic's messages, as Calculate runs it
    int outputNodes = 0;
    int loadCases = 0, tendons = 0;
    bool calculated = false;
    bool SameInput(const FrameState& o) const {
        return outline == o.outline && loadCases == o.loadCases && tendons == o.tendons && moments == o.moments;
    }
};

class FrameUndo : public spanpageframe::SpanPageFrame {
protected:
    void SetUp() override {
        SpanPageFrame::SetUp();
        GetMainFrame()->CreateUndoList(10);
        frameHost = std::make_unique<MainFrameGridHost>(GetMainFrame());
        SetGridHost(frameHost.get());
        // The pages find each other (a load pane its load case) through the
        // window, as in the program.
        SetDocWindow(&docWindow);
    }
    void TearDown() override {
        docWindow.views.clear();
        SetDocWindow(nullptr);
        pages.clear();
        SetGridHost(&host);
        GetMainFrame()->ClearUndo();
        SpanPageFrame::TearDown();
    }
    // The state of the frame; calculated with the document's own Calculate.
    FrameState StateOf(CFrameDoc& d) {
        FrameState s;
        InSpansDataSet& spans = *d.GetDataSets()->GetSpansDataSet();
        // The output's model and the input's (the one the elevation draws).
        for (FrameModel* m : {d.m_pModelMode1, d.GetDataSets()->GetFrameModel()}) {
            if (!m) continue;
            s.outline.push_back(static_cast<float>(m->GetPointCount()));
            for (int p = 1; p <= m->GetPointCount(); ++p) {
                s.outline.push_back(spans.GetRowStart(m->GetPointRow(p)) + m->GetPointOffset(p));
                GrossSectionProps props;
                short point = 0;
                float bottom = 0.0f, top = 0.0f;
                const float x = s.outline.back();
                m->GetFullSectionProperties(x, p == m->GetPointCount() ? 2 : 1, &point, &bottom, &top, 1, 0, &props, -1);
                s.outline.push_back(props.area);
            }
        }
        s.loadCases = d.GetDataSets()->GetLoadsDataSet()->numOfLoadCases;
        s.tendons = d.GetDataSets()->GetPrestressDataSet()->tendonCount;
        s.calculated = d.Calculate(true);
        for (int i = 0; i < d.GetDataSets()->GetErrorCount(); ++i) s.checks.push_back(d.GetDataSets()->GetError(i)->GetText());
        if (CTreeDoc* tree = d.GetOutputTreeDoc()) s.outputNodes = tree->GetCount();
        OutXLocation* xloc = d.GetOutXLocation();
        OutFrame* frame = d.GetOutFrame();
        if (s.calculated && xloc && frame)
            for (int c = 1; c <= s.loadCases && c < frame->loadCasePointActions.GetExtent(0); ++c)
                for (int p = 1; p < xloc->points.GetExtent(0); ++p)
                    s.moments.push_back(frame->loadCasePointActions.Get(c, 0, 0, p).moment);
        return s;
    }
    static void ExpectSame(const FrameState& got, const FrameState& want) {
        EXPECT_EQ(got.outline, want.outline);
        EXPECT_EQ(got.loadCases, want.loadCases);
        EXPECT_EQ(got.checks, want.checks);
        EXPECT_EQ(got.tendons, want.tendons);
        EXPECT_TRUE(got.calculated);
        EXPECT_EQ(got.calculated, want.calculated);
        EXPECT_GT(got.outputNodes, 0);
        EXPECT_EQ(got.outputNodes, want.outputNodes);
        ASSERT_EQ(got.moments.size(), want.moments.size());
        for (size_t k = 0; k < got.moments.size(); ++k) EXPECT_NEAR(got.moments[k], want.moments[k], 1e-6) << k;
    }
public:
    // A page of the frame opened in its window.
    template <class View>
    View& Page(int viewId = -1) {
        auto view = std::make_unique<View>(doc);
        view->SetWindow(&viewWindow);
        if (viewId >= 0) docWindow.views.push_back({viewId, view.get()});
        view->OnInitialUpdate();
        View& v = *view;
        pages.push_back(std::move(view));
        return v;
    }
    // The loads page with the row of the frame's live load case selected,
    // as a click on its row number selects it.
    CLoadCaseView& LiveCaseSelected() {
        CLoadCaseView& cases = Page<CLoadCaseView>(9);
        InLoadsDataSet& loads = *doc->GetDataSets()->GetLoadsDataSet();
        int live = -1;
        for (int c = 1; c <= loads.numOfLoadCases && live < 0; ++c)
            if (loads.loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) live = c;
        EXPECT_GT(live, 0);
        const int row = cases.GetHeaderRowCount() + live - 1;
        cases.MousePress(row, 0, 0);
        cases.MouseRelease(row, 0, 0);
        return cases;
    }
    // Types into a cell of a page and stores it with Enter.
    static void TypeInto(CGridBaseView& g, int record, int field, const std::string& text) {
        g.SetCurrentCell(g.GetHeaderRowCount() + record, g.GetHeaderColCount() + field, 0);
        g.ProcessKeys(kMsgKeyDown, 'A', 1, 0);
        ASSERT_TRUE(g.StartEditingWithText(text));
        g.ProcessKeys(kMsgKeyDown, kKeyEnter, 1, 0);
        ASSERT_FALSE(g.HasInvalidCell());
    }
    std::unique_ptr<MainFrameGridHost> frameHost;
    std::vector<std::unique_ptr<CGridBaseView>> pages;
    doctest::RecordingWindow docWindow;
};

}  // namespace frame_undo_test

using frame_undo_test::FrameState;
using frame_undo_test::FrameUndo;

// Each command on a frame of three 8000 spans, undone and redone: the
// undone frame is the untouched one, the redone frame the commanded one.
TEST_F(FrameUndo, UndoAndRedoOfEveryPageCommandLeaveTheModelsAndTheResultsOfTheSameInput) {
    struct Case {
        const char* what;
        bool prestressed;
        std::function<void(FrameUndo&)> command;
        std::function<void(FrameUndo&)> before;  // the frame's state the command starts from
    };
    const Case cases[] = {
        {"Delete span 3", false, [](FrameUndo& t) { t.DeleteSpans(3, 1, false); }},
        {"Delete span 2 with its left column", false, [](FrameUndo& t) { t.DeleteSpans(2, 1, true); }},
        {"Add 2 spans before span 2", false, [](FrameUndo& t) { t.AddSpans(2, 2); }},
        {"Left cantilever", false, [](FrameUndo& t) { t.MakeCantilever(true); }},
        {"Right cantilever", false, [](FrameUndo& t) { t.MakeCantilever(false); }},
        {"Span 2 typed 10000 long", false, [](FrameUndo& t) { t.TypeInto(*t.view, 2, 0, "10000"); }},
        {"Column 2 typed 4000 high above", false,
         [](FrameUndo& t) { t.TypeInto(t.Page<CColumnView>(), 1, 2, "4000"); }},
        {"Column 3 typed 600 wide above", false,
         [](FrameUndo& t) { t.TypeInto(t.Page<CColumnView>(), 2, 4, "600"); }},
        {"Add Load Case", false,
         [](FrameUndo& t) {
             CLoadCaseView& cases = t.Page<CLoadCaseView>();
             cases.ClearSelection();
             ASSERT_TRUE(cases.OnCommand(CLoadCaseView::kAddLoadCase));
         }},
        {"Clear Loads of the live load case", false,
         [](FrameUndo& t) { ASSERT_TRUE(t.LiveCaseSelected().OnCommand(CLoadCaseView::kClearLoads)); }},
        {"Delete Load Case of a case added before", false,
         [](FrameUndo& t) {
             CLoadCaseView& cases = *dynamic_cast<CLoadCaseView*>(t.pages.back().get());
             const int row = cases.GetHeaderRowCount() + t.Sets().GetLoadsDataSet()->numOfLoadCases - 1;
             cases.MousePress(row, 0, 0);
             cases.MouseRelease(row, 0, 0);
             ASSERT_TRUE(cases.OnCommand(CLoadCaseView::kDeleteLoadCase));
         },
         [](FrameUndo& t) {
             CLoadCaseView& cases = t.Page<CLoadCaseView>(9);
             cases.ClearSelection();
             ASSERT_TRUE(cases.OnCommand(CLoadCaseView::kAddLoadCase));
         }},
        {"Add load full length of 5 kN/m to the live load case", false,
         [](FrameUndo& t) {
             t.LiveCaseSelected();
             CLoadCaseLineView& line = t.Page<CLoadCaseLineView>(96);
             line.OnActivateView(true);
             DialogPort::SetScript([](CDlgBase& d) {
                 d.SetFocusItem(addloaddialogs::kEdit1);
                 d.OnSetFocus(addloaddialogs::kEdit1);
                 d.SetItemTextFromWindow(addloaddialogs::kEdit1, "5");
                 d.OnEditChange(addloaddialogs::kEdit1);
                 d.OnKillFocus(addloaddialogs::kEdit1);
                 if (!d.IsEnded()) d.OnCommand(kIdOk);
             });
             DocCommandState state;
             line.OnUpdateCommand(CLoadCaseLineView::kFullLength, state);
             EXPECT_TRUE(state.enabled) << state.reason;
             line.OnCommand(CLoadCaseLineView::kFullLength);
             DialogPort::SetScript(nullptr);
         }},
        {"Add a tendon stressed at both ends", true,
         [](FrameUndo& t) {
             CPrestressView& tendons = t.Page<CPrestressView>();
             tendons.ClearSelection();
             ASSERT_TRUE(tendons.OnCommand(CPrestressView::kAddDoubleEnd));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        docWindow.views.clear();
        pages.clear();
        ASSERT_NE(MakeFrame({.spans = 3, .prestressed = c.prestressed}), nullptr);
        // A post-tensioned frame is given a first tendon, as Add Tendon gives it.
        if (c.prestressed) ASSERT_NE(Sets().GetPrestressDataSet()->AddTendon(-1, 2, 3203, 0), 0);
        if (c.before) c.before(*this);
        GetMainFrame()->ClearUndo();
        GetMainFrame()->AddUndo("Initial", doc);
        const FrameState untouched = StateOf(*doc);
        ASSERT_TRUE(untouched.calculated);
        ASSERT_FALSE(untouched.moments.empty());
        c.command(*this);
        const FrameState commanded = StateOf(*doc);
        ASSERT_FALSE(commanded.SameInput(untouched));
        ASSERT_EQ(GetMainFrame()->GetUndoCount(), 2);

        ASSERT_TRUE(GetMainFrame()->OnUndo());
        ExpectSame(StateOf(*doc), untouched);
        ASSERT_TRUE(GetMainFrame()->OnRedo());
        ExpectSame(StateOf(*doc), commanded);
    }
}
