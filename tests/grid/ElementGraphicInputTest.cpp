// Graphical Input on the elements page of a new flat plate (8000 mm
// panels, 250 mm slab): the section built at the element's left end
// without the element, each element row turned into its shape behind that
// section and written back from the edited shape, the element dialogs'
// answers placing a new shape, and what Cancel and OK leave in the row and
// in the undo list. The editor itself is played here by a stand-in that
// hands back the shapes it was given, changed as each test says.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "grid/ElementViews.h"
#include "input/layers_steps/ElementShapes.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "tests/grid/ElementDialogFill.h"
#include "tests/grid/GeometryPageFixture.h"
#include "tests/input/layers_steps/MovedVoidRow.h"
#include "ui/ElementDialogs.h"
#include "xsection/geometry/MultiShape.h"
#include "xsection/geometry/ShapeList.h"

namespace elementgraphicinput_test {

class ElementGraphicInput : public geometrypagetest::GeometryPageFixture {
protected:
    void SetUp() override {
        GeometryPageFixture::SetUp();
        doc = NewFrame();
        ASSERT_NE(doc, nullptr);
        // The stand-in editor: keeps what it was given, applies the test's
        // change and answers OK unless told to cancel.
        SetElementShapeEditor([this](const CShapeList& shapes, CShapeList& result, CFPoint& origin) {
            ++opened;
            given = shapes;
            if (cancel) return false;
            result = shapes;
            if (change) change(result);
            origin = editorOrigin;
            return true;
        });
    }
    void TearDown() override {
        SetElementShapeEditor(nullptr);
        GeometryPageFixture::TearDown();
    }
    InElementsDataSet& Elements() { return *Sets().GetElementsDataSet(); }
    // An element of the kind appended as the page's add button does,
    // running from support 1 + 1000 to support 2 - 1000, and the row made
    // current in its view.
    ElementRecord& AddElement(CElementView& v, int solidVoid) {
        Elements().AddElement(solidVoid, v.GetKind(), -1);
        const int r = Elements().GetElementCount(v.GetKind());
        ElementRecord& e = Elements().elementRecords.At(v.GetKind(), r);
        e.leftReferenceColumn = 1;
        e.leftDistance = 1000.0f;
        e.rightReferenceColumn = 2;
        e.rightDistance = -1000.0f;
        v.RebuildGrid(nullptr, true);
        v.SetCurrentCell(v.GetHeaderRowCount() + r - 1, v.GetHeaderColCount() + 2, 0);
        return e;
    }
    // A trapezoidal void added as AddElement does: 100 each side of its
    // reference line at the top and the bottom, 100 deep from depth 50.
    ElementRecord& AddEvenTrapezium(CElementView& v) {
        ElementRecord& t = AddElement(v, 1);
        t.depthTop = 50.0f;
        t.elementDepth = 100.0f;
        t.widthTopLeft = t.widthTopRight = t.widthBottomLeft = t.widthBottomRight = 100.0f;
        return t;
    }
    // The section shapes the editor was given: all but the last.
    void ExpectSlabSection() {
        CShapeList section;
        for (int i = 0; i + 1 < given.GetCount(); ++i) section.Add(given.GetAt(i)->Clone());
        // The flat plate's slab: 8000 wide about the centreline, 250 deep.
        CFRect box = section.GetBoundingRect();
        EXPECT_FLOAT_EQ(box.minX, -4000.0f);
        EXPECT_FLOAT_EQ(box.maxX, 4000.0f);
        EXPECT_FLOAT_EQ(box.minY, 0.0f);
        EXPECT_FLOAT_EQ(box.maxY, 250.0f);
        EXPECT_NEAR(section.GetArea(), 8000.0 * 250.0, 1.0);
    }

    int opened = 0;
    bool cancel = false;
    CShapeList given;
    std::function<void(CShapeList&)> change;
    CFPoint editorOrigin;
};

// Each kind of row comes to the editor as its shape, last in the list and
// behind the slab, carrying its reference line, count and spacing; handed
// back unchanged it leaves the row as it was.
TEST_F(ElementGraphicInput, EachRowBecomesItsShapeAndComesBackUnchanged) {
    struct Case {
        const char* what;
        int kind;
        std::function<void(ElementRecord&)> fill;
        uint32_t shapeKind;  // the last shape: a trapezium, a circle or a group
        int members;
        float originX, originY;  // hand values of the first member's corner
        ShapeRepeat repeat;
    } cases[] = {
        // Top 200 + 200, bottom 150 + 150, 100 deep from depth 50 about
        // the centreline: corner at (0 - 200, 50); bottom offset 150 - 200.
        {"a single trapezoidal void", 0,
         [](ElementRecord& e) {
             e.depthTop = 50.0f;
             e.elementDepth = 100.0f;
             e.widthTopLeft = e.widthTopRight = 200.0f;
             e.widthBottomLeft = e.widthBottomRight = 150.0f;
         },
         kShapeTrapezium, 1, -200.0f, 50.0f, {0.0f, 1, 0.0f}},
        // Three 100-wide voids from -1000 to 1000: spacing 2000 / 2 = 1000,
        // the first corner at -1000 - 50.
        {"a trapezoidal group", 0,
         [](ElementRecord& e) {
             e.depthTop = 60.0f;
             e.elementDepth = 120.0f;
             e.widthTopLeft = e.widthTopRight = e.widthBottomLeft = e.widthBottomRight = 50.0f;
             e.numberInGroup = 3;
             e.groupWidthLeft = -1000.0f;
             e.groupWidthRight = 1000.0f;
         },
         kShapeComposite, 3, -1050.0f, 60.0f, {-1000.0f, 3, 1000.0f}},
        // Diameter 100 with its centre 300 right and 125 down: the square's
        // corner at (250, 75); the reference is the centre x of the circle
        // as made, before it is placed (its radius).
        {"a single circular void", 1,
         [](ElementRecord& e) {
             e.depthToCentroid = 125.0f;
             e.diameter = 100.0f;
             e.groupWidthLeft = 300.0f;
         },
         kShapeCircle, 1, 250.0f, 75.0f, {50.0f, 1, 0.0f}},
        // Three of diameter 100 from -500 to 500: spacing 500, the first
        // corner at (-550, 75); the reference the group's middle as made,
        // (0 + 1100) / 2 = 550.
        {"a circular group", 1,
         [](ElementRecord& e) {
             e.depthToCentroid = 125.0f;
             e.diameter = 100.0f;
             e.numberInGroup = 3;
             e.groupWidthLeft = -500.0f;
             e.groupWidthRight = 500.0f;
         },
         kShapeComposite, 3, -550.0f, 75.0f, {550.0f, 3, 500.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CElementView& v = c.kind == 0 ? static_cast<CElementView&>(OpenView<CTrapezoidalView>(92))
                                      : static_cast<CElementView&>(OpenView<CCircularView>(93));
        ElementRecord& e = AddElement(v, 1);
        c.fill(e);
        const ElementRecord before = e;
        opened = 0;
        host.undo.clear();
        ASSERT_TRUE(Enabled(v, CElementView::kGraphicalInput));
        v.OnCommand(CElementView::kGraphicalInput);
        ASSERT_EQ(opened, 1);
        ASSERT_GE(given.GetCount(), 2);
        ExpectSlabSection();
        const CShape2D& last = *given.GetAt(given.GetCount() - 1);
        EXPECT_EQ(last.GetKind(), c.shapeKind);
        EXPECT_EQ(last.IsSolid(), 0);
        const CShape2D* first = &last;
        if (const auto* g = dynamic_cast<const CMultiShape*>(&last)) {
            EXPECT_EQ(g->GetCount(), c.members);
            first = g->GetFirstShape();
        }
        EXPECT_FLOAT_EQ(first->GetOrigin().x, c.originX);
        EXPECT_FLOAT_EQ(first->GetOrigin().y, c.originY);
        ASSERT_TRUE(last.HasRepeatData());
        EXPECT_FLOAT_EQ(last.GetRepeatData().reference, c.repeat.reference);
        EXPECT_EQ(last.GetRepeatData().count, c.repeat.count);
        EXPECT_FLOAT_EQ(last.GetRepeatData().spacing, c.repeat.spacing);
        // A single member's right offset is written as its left one.
        ElementRecord expected = before;
        if (expected.numberInGroup == 1) expected.groupWidthRight = expected.groupWidthLeft;
        EXPECT_EQ(Elements().elementRecords.Get(c.kind, Elements().GetElementCount(c.kind)), expected);
        // The command is one undo step.
        ASSERT_EQ(host.undo.size(), 1u);
        EXPECT_NE(host.undo.back().find("Graphical Input"), std::string::npos) << host.undo.back();
        // The next case starts on the bare slab.
        Elements().DeleteElements(c.kind, 0, Elements().GetElementCount(c.kind));
    }
}

// What the editor hands back is written into the row: a trapezium moved
// 300 right and 50 down keeps its reference line, so its left widths fall
// by 300 and its right ones grow by 300; a circular group whose first
// centre lies at -500, spaced 500, is written as -500 and 500. An origin
// moved in the editor is taken off the positions.
TEST_F(ElementGraphicInput, TheEditedShapeIsWrittenBackIntoTheRow) {
    CTrapezoidalView& trap = OpenView<CTrapezoidalView>(92);
    ElementRecord& t = AddEvenTrapezium(trap);
    editorOrigin = CFPoint(1000.0f, 20.0f);
    change = [](CShapeList& l) {
        CShape2D* s = l.GetAt(l.GetCount() - 1);
        // Corner (-100, 50) moved by (300, 50) and by the editor's origin.
        s->MoveTo(-100.0f + 300.0f + 1000.0f, 50.0f + 50.0f + 20.0f);
    };
    trap.OnCommand(CElementView::kGraphicalInput);
    // x = 200, reference 0: top left = 0 - 200, top right = 200 - (-200).
    movedvoidrow::ExpectMovedRightAndDown(t);
    EXPECT_FLOAT_EQ(t.elementDepth, 100.0f);

    CCircularView& circ = OpenView<CCircularView>(93);
    ElementRecord& c = AddElement(circ, 1);
    c.depthToCentroid = 125.0f;
    c.diameter = 100.0f;
    editorOrigin = CFPoint();
    change = [](CShapeList& l) {
        // The single circle replaced by a group of 3 spaced 500, its first
        // centre at (-500, 100), as a row of repeated voids.
        CCircle model(0, 60.0f);
        model.MoveTo(-560.0f, 40.0f);
        auto g = std::make_unique<CMultiShape>(0, model, 3, 500.0f);
        g->SetRepeatData(0.0f, 3, 0.0f);
        l.RemoveShape(l.GetAt(l.GetCount() - 1));
        l.Add(std::move(g));
    };
    circ.OnCommand(CElementView::kGraphicalInput);
    EXPECT_FLOAT_EQ(c.groupWidthLeft, -500.0f);
    // The count written is the row's own (1): the right offset is
    // -500 + 0 x 500.
    EXPECT_EQ(c.numberInGroup, 1);
    EXPECT_FLOAT_EQ(c.groupWidthRight, -500.0f);
    EXPECT_FLOAT_EQ(c.depthToCentroid, 100.0f);
    EXPECT_FLOAT_EQ(c.diameter, 120.0f);

    // The write-back on its own with a group of 3: -500 and -500 + 2 x 500.
    CShapeList list;
    CCircle model(0, 50.0f);
    model.MoveTo(-550.0f, 75.0f);
    CMultiShape group(0, model, 3, 500.0f);
    group.SetRepeatData(0.0f, 3, 500.0f);
    list.Add(group.Clone());
    ASSERT_TRUE(WriteElementFromShapes(list, 1, 1000.0f, 2, -1000.0f, true, 0, 3, Elements(), CFPoint()));
    EXPECT_FLOAT_EQ(c.groupWidthLeft, -500.0f);
    EXPECT_FLOAT_EQ(c.groupWidthRight, 500.0f);
    EXPECT_EQ(c.numberInGroup, 3);
    EXPECT_FLOAT_EQ(c.depthToCentroid, 125.0f);
    EXPECT_FLOAT_EQ(c.diameter, 100.0f);
}

// The editor's Cancel, an element shape deleted in the editor, a shape of
// the other kind or an empty result change nothing and record no undo
// step.
TEST_F(ElementGraphicInput, CancelOrAResultWithoutTheElementChangesNothing) {
    CTrapezoidalView& trap = OpenView<CTrapezoidalView>(92);
    ElementRecord& t = AddEvenTrapezium(trap);
    const ElementRecord before = t;
    struct Case {
        const char* what;
        bool cancel;
        std::function<void(CShapeList&)> change;
    } cases[] = {
        {"Cancel", true, nullptr},
        {"the element deleted", false, [](CShapeList& l) { l.RemoveShape(l.GetAt(l.GetCount() - 1)); }},
        {"everything deleted", false, [](CShapeList& l) { l.RemoveAll(); }},
        {"a circle in its place", false,
         [](CShapeList& l) {
             l.RemoveShape(l.GetAt(l.GetCount() - 1));
             auto circle = std::make_unique<CCircle>(0, 50.0f);
             circle->SetRepeatData(0.0f, 1, 0.0f);
             l.Add(std::move(circle));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.undo.clear();
        cancel = c.cancel;
        change = c.change;
        opened = 0;
        trap.OnCommand(CElementView::kGraphicalInput);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(t, before);
        EXPECT_TRUE(host.undo.empty());
    }
    // A reference line drawn beside the element is left out of the row.
    cancel = false;
    change = [](CShapeList& l) {
        CShape2D* s = l.GetAt(l.GetCount() - 1);
        s->MoveTo(-100.0f, 60.0f);
        auto line = std::make_unique<CRecta>(1, 10.0f, 10.0f);  // drawn by the user, no repeat data
        l.Add(std::move(line));
    };
    trap.OnCommand(CElementView::kGraphicalInput);
    EXPECT_FLOAT_EQ(t.depthTop, 60.0f);
    EXPECT_FLOAT_EQ(t.widthTopLeft, 100.0f);
}

// The element dialogs on the way to the editor: a row without a location
// asks for it first, and the answer reaches the row only with the edit; a
// trapezium with top-left width 100 placed at a left width of -400 starts
// at x = -500; a circle of radius 50 with its centre at depth 200 sits at
// y = 150; a group of 3 with equal offsets (spacing 0) asks for its
// spacing with both widths 0, and 3 from -500 to 500 gives 500.
TEST_F(ElementGraphicInput, TheElementDialogsPlaceANewShapeBeforeTheEditorOpens) {
    CTrapezoidalView& trap = OpenView<CTrapezoidalView>(92);
    ElementRecord& t = AddElement(trap, 1);
    t.leftReferenceColumn = t.rightReferenceColumn = 0;
    t.leftDistance = t.rightDistance = 0.0f;
    std::vector<int> shown;
    std::string spacingLeft, spacingRight;
    bool cancelSpacing = true;
    DialogPort::SetScript([&](CDlgBase& d) {
        shown.push_back(d.GetTemplateId());
        switch (d.GetTemplateId()) {
            case 505:
                elementdialogfill::Location(d, "1", "2", "1000");
                break;
            case 2159:
                elementdialogfill::Trapezium(d, "100", "100", "100", "100", "100", "50");
                break;
            case 2163:
                elementdialogfill::Circle(d, "50", "200");
                break;
            case 2162:
                spacingLeft = d.GetItemText(CDlgElementSpacingGraphic::kLeftWidth);
                spacingRight = d.GetItemText(CDlgElementSpacingGraphic::kRightWidth);
                if (cancelSpacing) {
                    d.OnCommand(kIdCancel);
                    return;
                }
                elementdialogfill::Spacing(d, "3", "-400", "600");
                break;
            default: break;
        }
        elementdialogfill::OkElseCancel(d);
    });
    // Cancel at the spacing: the location given stays out of the row.
    trap.OnCommand(CElementView::kGraphicalInput);
    EXPECT_EQ(shown, (std::vector<int>{505, 2159, 2162}));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(t.leftReferenceColumn, 0);
    EXPECT_FLOAT_EQ(t.leftDistance, 0.0f);
    EXPECT_TRUE(host.undo.empty());
    cancelSpacing = false;
    shown.clear();
    trap.OnCommand(CElementView::kGraphicalInput);
    EXPECT_EQ(shown, (std::vector<int>{505, 2159, 2162}));
    ASSERT_EQ(opened, 1);
    const CShape2D& shape = *given.GetAt(given.GetCount() - 1);
    ASSERT_EQ(shape.GetKind(), kShapeComposite);
    EXPECT_FLOAT_EQ(shape.GetOrigin().x, -500.0f);
    EXPECT_FLOAT_EQ(shape.GetOrigin().y, 50.0f);
    EXPECT_EQ(t.leftReferenceColumn, 1);
    EXPECT_FLOAT_EQ(t.leftDistance, 1000.0f);
    EXPECT_EQ(t.rightReferenceColumn, 2);
    EXPECT_EQ(t.numberInGroup, 3);
    EXPECT_FLOAT_EQ(t.groupWidthLeft, -400.0f);
    EXPECT_FLOAT_EQ(t.groupWidthRight, 600.0f);
    EXPECT_FLOAT_EQ(t.groupWidthLeft - t.widthTopLeft, -500.0f);

    CCircularView& circ = OpenView<CCircularView>(93);
    AddElement(circ, 1);
    shown.clear();
    trap.OnCommand(CElementView::kGraphicalInput);  // the trapezium again: no dialog now
    EXPECT_TRUE(shown.empty());
    circ.OnCommand(CElementView::kGraphicalInput);
    EXPECT_EQ(shown, (std::vector<int>{2163, 2162}));
    // The new circle's group width is the row's (none): both widths 0.
    EXPECT_EQ(spacingLeft, "0");
    EXPECT_EQ(spacingRight, "0");
    const CShape2D& circle = *given.GetAt(given.GetCount() - 1);
    ASSERT_EQ(circle.GetKind(), kShapeComposite);
    EXPECT_FLOAT_EQ(circle.GetOrigin().y, 150.0f);

    // A trapezoidal group of 3 with equal offsets asks for the spacing with
    // both widths 0; 3 from -500 to 500 is a spacing of 500, the trapezium
    // (200 wide on top) centred on the first reference line.
    ElementRecord& g = AddEvenTrapezium(trap);
    g.numberInGroup = 3;
    g.groupWidthLeft = g.groupWidthRight = 0.0f;
    DialogPort::SetScript([&](CDlgBase& d) {
        ASSERT_EQ(d.GetTemplateId(), 2162);
        spacingLeft = d.GetItemText(CDlgElementSpacingGraphic::kLeftWidth);
        spacingRight = d.GetItemText(CDlgElementSpacingGraphic::kRightWidth);
        elementdialogfill::Spacing(d, "3", "-500", "500");
        elementdialogfill::OkElseCancel(d);
    });
    trap.OnCommand(CElementView::kGraphicalInput);
    EXPECT_EQ(spacingLeft, "0");
    EXPECT_EQ(spacingRight, "0");
    EXPECT_EQ(g.numberInGroup, 3);
    EXPECT_FLOAT_EQ(g.groupWidthLeft, -500.0f);
    EXPECT_FLOAT_EQ(g.groupWidthRight, 500.0f);
    EXPECT_FLOAT_EQ(g.widthTopLeft, 100.0f);
    EXPECT_FLOAT_EQ(g.widthTopRight, 100.0f);
}

// "Add element via dialog" writes the new element without the editor;
// Graphical Input opens the editor every time.
TEST_F(ElementGraphicInput, AddViaDialogWritesWithoutTheEditor) {
    CCircularView& circ = OpenView<CCircularView>(93);
    elementdialogfill::AddCircleViaDialog(circ, "50", "125");
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(Elements().GetElementCount(1), 1);
    EXPECT_FLOAT_EQ(Elements().elementRecords.Get(1, 1).diameter, 100.0f);
    DialogPort::SetScript(nullptr);
    for (int i = 1; i <= 2; ++i) {
        circ.OnCommand(CElementView::kGraphicalInput);
        EXPECT_EQ(opened, i);
    }
    // Without a current row there is nothing to edit: greyed with a reason.
    circ.ClearSelection();
    circ.SetCurrentCell(circ.GetHeaderRowCount() - 1, circ.GetHeaderColCount(), 0);
    DocCommandState state;
    circ.OnUpdateCommand(CElementView::kGraphicalInput, state);
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.reason.empty());
    // Without an editor (a batch run) the command is greyed and says why.
    SetElementShapeEditor(nullptr);
    circ.SetCurrentCell(circ.GetHeaderRowCount(), circ.GetHeaderColCount(), 0);
    DocCommandState none;
    circ.OnUpdateCommand(CElementView::kGraphicalInput, none);
    EXPECT_FALSE(none.enabled);
    EXPECT_FALSE(none.reason.empty());
}

// The section at an element's left end: another element running through
// that place is in it, the element itself is not; a kind other than 0 or 1
// or a record outside the kind is refused and leaves the list alone.
TEST_F(ElementGraphicInput, TheSectionLeavesTheElementOutAndKeepsTheOthers) {
    CTrapezoidalView& trap = OpenView<CTrapezoidalView>(92);
    ElementRecord& a = AddElement(trap, 1);
    a.depthTop = 50.0f;
    a.elementDepth = 100.0f;
    a.widthTopLeft = a.widthTopRight = a.widthBottomLeft = a.widthBottomRight = 100.0f;
    ElementRecord& b = AddElement(trap, 1);
    b.depthTop = 50.0f;
    b.elementDepth = 100.0f;
    b.widthTopLeft = b.widthTopRight = b.widthBottomLeft = b.widthBottomRight = 100.0f;
    b.groupWidthLeft = 2000.0f;
    Sets().ApplyGeometryChanges();
    CShapeList list;
    ASSERT_TRUE(Elements().BuildSectionShapes(list, 1, 1000.0f, 2, -1000.0f, 0, 1));
    // The slab less element 2's 200 x 100 void.
    EXPECT_NEAR(list.GetArea(), 8000.0 * 250.0 - 200.0 * 100.0, 1.0);
    bool found = false;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->IsSolid() == 0) {
            found = true;
            EXPECT_FLOAT_EQ(list.GetAt(i)->GetOrigin().x, 1900.0f);
        }
    EXPECT_TRUE(found);
    // Before element 1 starts (support 1 + 500) neither is there.
    ASSERT_TRUE(Elements().BuildSectionShapes(list, 1, 500.0f, 2, -1000.0f, 0, 2));
    EXPECT_NEAR(list.GetArea(), 8000.0 * 250.0, 1.0);
    struct Refused {
        int kind, record;
    } refused[] = {{2, 1}, {-1, 1}, {0, 0}, {0, 3}, {1, 1}};
    for (const Refused& r : refused) {
        CShapeList kept;
        kept.AddCircle(1, 5.0f, 0.0f, 0.0f);
        EXPECT_FALSE(Elements().BuildSectionShapes(kept, 1, 1000.0f, 2, -1000.0f, r.kind, r.record))
            << r.kind << " " << r.record;
        EXPECT_EQ(kept.GetCount(), 1);
    }
}

}  // namespace elementgraphicinput_test
