// Graphical Input on the user's path: a flat plate made by File > New >
// Frame with the shipped design code, a trapezoidal void typed into the
// elements page, Graphical Input, the void dragged in the section editor
// with the mouse, and OK or Cancel. The editor runs as the session the
// window's dialog shows, played here by a script.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GraphicInputSession.h"
#include "app/MainFrame.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "grid/ElementViews.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/app/FileNewFrame.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/input/layers_steps/MovedVoidRow.h"
#include "xsection/documents/XSectionDoc.h"

namespace graphicinputpath_test {

class GraphicInputPath : public filenewframe::FreshRunTest {
protected:
    void SetUp() override {
        filenewframe::FreshRunTest::SetUp();
        SetGridHost(&host);
        doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
        ASSERT_NE(doc, nullptr);
        view = std::make_unique<CTrapezoidalView>(doc);
        view->SetWindow(&window);
        view->OnInitialUpdate();
        // A void 200 wide and 100 deep from depth 50, from support 1 +
        // 1000 to support 2 - 1000, typed into its row.
        view->SetCurrentCell(view->GetHeaderRowCount() - 1, view->GetHeaderColCount(), 0);
        view->OnCommand(CTrapezoidalView::kAddVoid);
        ASSERT_EQ(Elements().GetElementCount(0), 1);
        // The page shows the new row (the window's frame would have it
        // rebuilt on the data's update).
        view->RebuildGrid(nullptr, true);
        ASSERT_EQ(view->GetRowCount(), view->GetHeaderRowCount() + 1);
        const int r = view->GetHeaderRowCount(), c = view->GetHeaderColCount();
        const std::vector<std::pair<int, std::string>> cells = {
            {2, "50"}, {3, "100"}, {4, "100"}, {5, "100"}, {6, "100"}, {7, "100"},
            {8, "1"},  {9, "1000"}, {10, "2"}, {11, "-1000"},
        };
        for (const auto& [col, text] : cells) {
            view->SetCurrentCell(r, c + col, 0);
            view->ProcessKeys(kMsgKeyDown, 'A', 1, 0);
            ASSERT_TRUE(view->StartEditingWithText(text)) << col;
            view->ProcessKeys(kMsgKeyDown, kKeyEnter, 1, 0);
            ASSERT_FALSE(view->HasInvalidCell()) << col;
        }
        host.undo.clear();
    }
    void TearDown() override {
        CGraphicInputSession::SetRunner(nullptr);
        view.reset();
        SetGridHost(nullptr);
        filenewframe::FreshRunTest::TearDown();
    }
    InElementsDataSet& Elements() { return *doc->GetDataSets()->GetElementsDataSet(); }

    gridtest::RecordingHost host;
    gridtest::TestViewWindow window;
    CFrameDoc* doc = nullptr;
    std::unique_ptr<CTrapezoidalView> view;
};

// The session the dialog shows: a graphical-input document with the slab
// locked and the void selected, an undo list of its own starting with
// "Initial"; the void dragged 300 px right and 50 px down at zoom 1 moves
// 300 mm and 50 mm, undoes and redoes on that list alone; OK writes the row:
// the reference line stays at 0, so the left widths become 0 - 200 = -200
// and the right ones 200 - (-200) = 400; the top goes to 50 + 50 = 100.
TEST_F(GraphicInputPath, TheVoidDraggedInTheEditorIsWrittenIntoItsRowOnOk) {
    const int mainSteps = GetMainFrame()->GetUndoCount();
    int runs = 0;
    CGraphicInputSession::SetRunner([&](CGraphicInputSession& s) {
        ++runs;
        CGraphicInputDoc* gdoc = s.GetDocument();
        EXPECT_NE(gdoc, nullptr);
        if (!gdoc) return false;
        EXPECT_EQ(gdoc->GetTemplateId(), 231);
        CXSectionShapeList& list = gdoc->GetShapeList();
        EXPECT_GE(list.GetCount(), 2);
        for (int i = 0; i + 1 < list.GetCount(); ++i) EXPECT_EQ(list.GetFileFields(list.GetAt(i)).locked, 1) << i;
        CShape2D* element = list.GetAt(list.GetCount() - 1);
        XSectionEditorView& v = *s.GetSectionView();
        EXPECT_EQ(v.Editor().GetSelectedShapes(), std::vector<CShape2D*>{element});
        EXPECT_EQ(s.GetUndoList().GetCount(), 1);
        EXPECT_EQ(s.GetUndoList().GetLabel(0), "Initial");
        UndoCommandState undo;
        s.OnUpdateUndo(undo);
        EXPECT_FALSE(undo.enabled);
        // The drawing area takes the section with a tenth to spare: the
        // slab's corner (-4000, 0) lies at (800, 25), the origin there too.
        EXPECT_FLOAT_EQ(gdoc->GetOrigin().x, 4800.0f);
        EXPECT_FLOAT_EQ(gdoc->GetOrigin().y, 25.0f);
        const CFPoint start = element->GetOrigin();
        EXPECT_FLOAT_EQ(start.x, 4800.0f - 100.0f);
        EXPECT_FLOAT_EQ(start.y, 25.0f + 50.0f);
        v.SetGrid(XSectionGridLook(), false, false);
        v.SetZoom(1.0f);
        v.SetClientSize(12000, 1000);
        v.SetScroll(0, 0);
        // A press on the slab away from the void selects nothing; a drag
        // there moves nothing.
        v.MousePress(0, 2000, 100);
        v.MouseMove(0, 2100, 150);
        v.MouseRelease(0, 2100, 150);
        EXPECT_TRUE(v.Editor().GetSelectedShapes().empty());
        EXPECT_EQ(s.GetUndoList().GetCount(), 1);
        // The void's centre (4800, 125) dragged by (300, 50).
        v.MousePress(0, 4800, 125);
        v.MouseMove(0, 4900, 140);
        v.MouseMove(0, 5100, 175);
        v.MouseRelease(0, 5100, 175);
        EXPECT_FLOAT_EQ(element->GetOrigin().x, start.x + 300.0f);
        EXPECT_FLOAT_EQ(element->GetOrigin().y, start.y + 50.0f);
        EXPECT_EQ(s.GetUndoList().GetCount(), 2);
        s.OnUpdateUndo(undo);
        EXPECT_TRUE(undo.enabled);
        EXPECT_TRUE(s.Undo());
        const CShape2D* back = list.GetAt(list.GetCount() - 1);
        EXPECT_FLOAT_EQ(back->GetOrigin().x, start.x);
        EXPECT_TRUE(s.Redo());
        EXPECT_FLOAT_EQ(list.GetAt(list.GetCount() - 1)->GetOrigin().x, start.x + 300.0f);
        EXPECT_EQ(GetMainFrame()->GetUndoCount(), mainSteps);
        s.OnOK();
        return true;
    });
    ASSERT_TRUE(HasElementShapeEditor());
    DocCommandState state;
    view->OnUpdateCommand(CElementView::kGraphicalInput, state);
    EXPECT_TRUE(state.enabled) << state.reason;
    view->OnCommand(CElementView::kGraphicalInput);
    EXPECT_EQ(runs, 1);
    const ElementRecord& e = Elements().elementRecords.Get(0, 1);
    movedvoidrow::ExpectMovedRightAndDown(e);
    EXPECT_FLOAT_EQ(e.elementDepth, 100.0f);
    // The command is the one undo step of the frame.
    ASSERT_EQ(host.undo.size(), 1u);
    EXPECT_NE(host.undo.back().find("Graphical Input"), std::string::npos) << host.undo.back();
    EXPECT_TRUE(doc->IsModified());
}

// Cancel after a drag leaves the row as typed and records nothing.
TEST_F(GraphicInputPath, CancelAfterADragChangesNothing) {
    const ElementRecord before = Elements().elementRecords.Get(0, 1);
    CGraphicInputSession::SetRunner([&](CGraphicInputSession& s) {
        XSectionEditorView& v = *s.GetSectionView();
        v.SetGrid(XSectionGridLook(), false, false);
        v.SetZoom(1.0f);
        v.SetClientSize(12000, 1000);
        v.MousePress(0, 4800, 125);
        v.MouseMove(0, 5100, 175);
        v.MouseRelease(0, 5100, 175);
        return false;
    });
    view->OnCommand(CElementView::kGraphicalInput);
    EXPECT_EQ(Elements().elementRecords.Get(0, 1), before);
    EXPECT_TRUE(host.undo.empty());
}

// Without the graphical-input kind among the document kinds no document
// can be made: the user is told (61700) and the edit ends as with Cancel,
// the dialog never shown.
TEST(GraphicInputSession, WithoutItsDocumentKindTheEditEndsAsWithCancel) {
    CDruxRegistry::Reset();
    plat::DefaultHeadlessUi().Reset();
    CShapeList shapes;
    shapes.AddTrapezoid(1, 8000.0f, 8000.0f, 0.0f, 250.0f, -4000.0f, 0.0f);
    CGraphicInputSession session(&shapes);
    EXPECT_FALSE(session.Open());
    EXPECT_EQ(session.GetDocument(), nullptr);
    EXPECT_EQ(session.GetResultShapes(), nullptr);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), LoadStr(61700));
    int runs = 0;
    CGraphicInputSession::SetRunner([&runs](CGraphicInputSession&) {
        ++runs;
        return true;
    });
    CShapeList result;
    CFPoint origin;
    EXPECT_FALSE(CGraphicInputSession::EditShapes(shapes, result, origin));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(result.GetCount(), 0);
    CGraphicInputSession::SetRunner(nullptr);
    EXPECT_FALSE(HasElementShapeEditor());
    plat::DefaultHeadlessUi().Reset();
}

}  // namespace graphicinputpath_test
