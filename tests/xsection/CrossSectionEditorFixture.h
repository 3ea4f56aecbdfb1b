// The fixture of a cross-section test that works in the section editor as
// a user does: the new section of File > New > Cross Section (with the
// run of CrossSectionTest), its undo steps taken by a host of the test's
// own, and the editor's view on it at zoom 1 with no scroll and no
// snapping, so a model point is the pixel clicked and a drag moves by what
// the pointer moved. Beside it, the steps a test plays in a reinforcement
// pattern dialog.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/UndoList.h"
#include "document/DocumentHost.h"
#include "graphics/XSectionEditorView.h"
#include "platform/Ports.h"
#include "tests/xsection/CrossSectionFixture.h"
#include "ui/ReinPatternDialogs.h"
#include "xsection/geometry/ReinFormulas.h"

// Keeps the label of each undo step.
class LabelUndoHost : public BuiltinDocumentHost {
public:
    void AddUndoStep(const std::string& label, CDruxDoc*) override { labels.push_back(label); }
    std::vector<std::string> labels;
};

// Records each step as the program's undo list does: a snapshot of the
// document after the change, at most Depth of them.
template <int Depth>
class SnapshotUndoHost : public BuiltinDocumentHost {
public:
    void AddUndoStep(const std::string& label, CDruxDoc* doc) override {
        labels.push_back(label);
        list.Add(label, doc);
    }
    std::vector<std::string> labels;
    CUndoList list{Depth};
};

template <class Host>
class CrossSectionEditorTest : public CrossSectionTest {
protected:
    // The view's client size, for a fixture that needs a larger one.
    CrossSectionEditorTest(int clientWidth = 1000, int clientHeight = 800)
        : clientWidth_(clientWidth), clientHeight_(clientHeight) {}

    void SetUp() override {
        CrossSectionTest::SetUp();
        doc_ = NewSection();
        ASSERT_NE(doc_, nullptr);
        // The undo steps are counted by the test's own host from here.
        before_ = &DocHost();
        SetDocHost(&host_);
        view_ = std::make_unique<XSectionEditorView>(*doc_);
        view_->SetClientSize(clientWidth_, clientHeight_);
        view_->SetZoom(1.0f);
        view_->SetScroll(0, 0);
        view_->SetGrid(XSectionGridLook{}, false, false);
    }
    void TearDown() override {
        DialogPort::SetScript(nullptr);
        view_.reset();
        SetDocHost(before_);
        CrossSectionTest::TearDown();
    }

    // The shape moved to (x, y) and added to the drawing; the list's copy.
    CShape2D* Add(std::unique_ptr<CShape2D> s, float x, float y) {
        s->MoveTo(x, y);
        return doc_->GetShapeList().AddShape(std::move(s));
    }
    // A press and release at the model point.
    void Click(float x, float y) {
        view_->MousePress(0, static_cast<int>(x), static_cast<int>(y));
        view_->MouseRelease(0, static_cast<int>(x), static_cast<int>(y));
    }
    // "Select Reinforcement" and a band dragged from (x0, y0) to (x1, y1).
    void SelectReinforcementIn(int x0, int y0, int x1, int y1) {
        ASSERT_TRUE(view_->OnCommand(XSectionEditorView::kSelectReinforcement));
        view_->MousePress(0, x0, y0);
        view_->MouseMove(0, (x0 + x1) / 2, (y0 + y1) / 2);
        view_->MouseMove(0, x1, y1);
        view_->MouseRelease(0, x1, y1);
    }
    const std::vector<CReinforcement>& Sets(const CShape2D* s) { return doc_->GetShapeList().GetReinforcement(s); }
    // A round bar's width across its outline.
    static float Diameter(const ReinBar& b) {
        CFRect r;
        b.shape->GetBoundingRect(r);
        return std::fabs(r.maxX - r.minX);
    }

    int clientWidth_, clientHeight_;
    Host host_;
    DocumentHost* before_ = nullptr;
    CXSectionDoc* doc_ = nullptr;
    std::unique_ptr<XSectionEditorView> view_;
};

// What a user does in a reinforcement pattern dialog, step by step.
namespace patterndialog {

// The bar size whose name starts with the text chosen from level 3.
inline void ChooseSize(CDlgBase& d, const std::string& size) {
    if (const DlgControl* sizes = d.FindControl(reindlg::kLevel3))
        for (size_t i = 0; i < sizes->items.size(); ++i)
            if (sizes->items[i].rfind(size, 0) == 0) d.SelectComboFromWindow(reindlg::kLevel3, static_cast<int>(i));
}
// Each field typed and left (its kill-focus check run).
inline void TypeFields(CDlgBase& d, const std::vector<std::pair<int, std::string>>& typed) {
    for (const auto& t : typed) {
        d.SetItemTextFromWindow(t.first, t.second);
        d.OnKillFocus(t.first);
    }
}
// A box clicked as the window passes it on: its new state, then the
// command.
inline void ClickBoxes(CDlgBase& d, const std::vector<int>& ids) {
    for (int id : ids) {
        d.CheckItem(id, !d.IsItemChecked(id));
        d.OnCommand(id);
    }
}
// OK pressed; the message it shows (a refused field), "" when none.
inline std::string PressOk(CDlgBase& d) {
    const size_t before = plat::DefaultHeadlessUi().messages.size();
    d.OnCommand(kIdOk);
    return plat::DefaultHeadlessUi().messages.size() > before ? plat::DefaultHeadlessUi().LastMessage()
                                                              : std::string();
}

}  // namespace patterndialog
