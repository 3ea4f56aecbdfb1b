// The palette's pattern pages, the concrete-type row and the cut page, on
// the user's path: a section made with File > New > Cross Section, a shape
// reinforced through its pattern dialog (the dialog played as a user
// fills it in), the set selected, and the palette's page sheet shown for
// the selection. A value typed and committed with Tab places the set's
// bars anew with one undo step; a refused value shows its field's message,
// keeps the focus in the field and changes nothing. Lengths in mm (the
// program's default unit format); the bar layouts are worked by hand
// beside each case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/UndoList.h"
#include "graphics/XSectionEditorView.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/xsection/CrossSectionEditorFixture.h"
#include "tests/xsection/StripSets.h"
#include "ui/ReinPatternDialogs.h"
#include "ui/XSectionCutPage.h"
#include "ui/XSectionFormulaPages.h"
#include "ui/XSectionPropertyPages.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinFrpFormulas.h"
#include "xsection/geometry/ReinLines.h"
#include "xsection/geometry/ShapeLine.h"
#include "xsection/geometry/ReinMeshFormulas.h"

namespace xsformulatest {

constexpr double kPi = 3.14159265358979323846;

// What the user picks and types in the pattern dialog.
struct Entry {
    std::string size = "N20";
    int bundle = 0;
    int patternRow = 0;
    std::vector<std::pair<int, std::string>> typed;
    // The reinforcement type's row (0 bars, 1 mesh) and the boxes clicked.
    int type = 0;
    std::vector<int> clicked;
};

struct Centre {
    double x, y;
};

// Undo steps are whole-document snapshots, as the program keeps them.
class FormulaPages : public CrossSectionEditorTest<SnapshotUndoHost<20>> {
protected:
    void SetUp() override {
        CrossSectionEditorTest::SetUp();
        if (HasFatalFailure()) return;
        XSectionPageHost host;
        host.doc = doc_;
        host.editor = &view_->Editor();
        host.repaint = [this] { ++repaints_; };
        sheet_ = std::make_unique<CXSectionPropertySheet>(host);
    }
    void TearDown() override {
        sheet_.reset();
        CrossSectionEditorTest::TearDown();
    }

    // The shape of a table's case at (x, 100): a 400 x 600 rectangle, a
    // circle of radius 250 or a quadrant circle of radius 500, "SE" (its
    // arc right of and below its centre corner).
    CShape2D* AddOfKind(int kind, float x) {
        std::unique_ptr<CShape2D> made;
        if (kind == kShapeRectangle) made = std::make_unique<CRecta>(1, 400.0f, 600.0f);
        else if (kind == kShapeCircle) made = std::make_unique<CCircle>(1, 250.0f);
        else made = std::make_unique<CQuadCircle>(1, 2, 500.0f);
        return Add(std::move(made), x, 100.0f);
    }
    // The 400 x 600 rectangle at (100, 100).
    CShape2D* AddRectangle() { return Add(std::make_unique<CRecta>(1, 400.0f, 600.0f), 100, 100); }
    // The rectangle reinforced through its dialog (clicked at (300, 400),
    // well inside it), its set selected and its page shown.
    CShape2D* ReinforcedRectangle(const Entry& e) {
        CShape2D* rect = AddRectangle();
        Reinforce(rect, 300, 400, e);
        return rect;
    }
    // The shape clicked at the point, its pattern dialog filled in and OK;
    // then its new set alone selected (as a click on one of its bars
    // selects it) and the palette shown for the selection.
    void Reinforce(CShape2D* shape, float atX, float atY, const Entry& e) {
        Click(atX, atY);
        ASSERT_TRUE(view_->Editor().IsSelected(shape));
        std::string shown;
        Answer(e, shown);
        const size_t sets = Sets(shape).size();
        ASSERT_TRUE(view_->OnCommand(XSectionEditorView::kReinforcement));
        ASSERT_EQ(shown, "");
        ASSERT_EQ(Sets(shape).size(), sets + 1);
        SelectOnly(shape, static_cast<int>(sets));
    }
    // The pattern dialog played as the user fills it in; a refusal's
    // message into shown.
    static void Answer(const Entry& e, std::string& shown) {
        DialogPort::SetScript([&shown, e](CDlgBase& d) {
            if (e.type != 0) d.SelectComboFromWindow(reindlg::kLevel1, e.type);
            patterndialog::ChooseSize(d, e.size);
            if (e.type == 0) d.SelectComboFromWindow(reindlg::kLevel4, e.bundle);
            d.ClickListRowFromWindow(reindlg::kPatternList, e.patternRow);
            patterndialog::TypeFields(d, e.typed);
            // Each box ticked.
            for (int id : e.clicked) {
                d.CheckItem(id, true);
                d.OnCommand(id);
            }
            const std::string message = patterndialog::PressOk(d);
            if (!message.empty()) {
                shown = message;
                d.OnCommand(kIdCancel);
            }
        });
    }
    // Three 300 x 200 rectangles side by side at y = 0 and a reinforcement
    // line laid along their common top face (it runs from (900, 0) to
    // (0, 0), the section below it); then a bar of its set clicked, which
    // selects the set alone, and the palette shown.
    const CReinLine& ReinforceLine(const Entry& e, int pickX, int pickY) {
        for (float x : {0.0f, 300.0f, 600.0f}) Add(std::make_unique<CRecta>(1, 300.0f, 200.0f), x, 0);
        view_->SetContextPoint(450, 1);
        std::string shown;
        Answer(e, shown);
        EXPECT_TRUE(view_->OnCommand(XSectionEditorView::kLineReinforcement));
        EXPECT_EQ(shown, "");
        const CReinLine& line = doc_->GetShapeList().GetReinLines().at(0);
        view_->MousePress(0, pickX, pickY);
        view_->MouseRelease(0, pickX, pickY);
        EXPECT_EQ(line.sets.at(0).selected, 1);
        sheet_->Update();
        return line;
    }
    void SelectOnly(CShape2D* shape, int index) {
        CXSectionShapeList& list = doc_->GetShapeList();
        for (int i = 0; i < list.GetCount(); ++i) {
            std::vector<CReinforcement> sets = list.GetReinforcement(list.GetAt(i));
            for (size_t k = 0; k < sets.size(); ++k)
                sets[k].selected = list.GetAt(i) == shape && static_cast<int>(k) == index ? 1 : 0;
            list.SetReinforcement(list.GetAt(i), std::move(sets));
        }
        sheet_->Update();
    }
    // A point well inside the shape (its own outline or a bar is no place
    // to click on).
    static CFPoint InsidePoint(const CShape2D& shape) {
        CFRect box;
        shape.GetBoundingRect(box);
        for (int j = 1; j < 8; ++j)
            for (int i = 1; i < 8; ++i) {
                const float x = box.minX + (box.maxX - box.minX) * static_cast<float>(i) / 8.0f;
                const float y = box.minY + (box.maxY - box.minY) * static_cast<float>(j) / 8.0f;
                if (shape.ContainsPoint(x, y) && shape.ContainsPoint(x + 30, y) && shape.ContainsPoint(x - 30, y) &&
                    shape.ContainsPoint(x, y + 30) && shape.ContainsPoint(x, y - 30))
                    return CFPoint(x, y);
            }
        return CFPoint((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
    }
    void Reinforce(CShape2D* shape, const Entry& e) {
        const CFPoint p = InsidePoint(*shape);
        Reinforce(shape, p.x, p.y, e);
    }
    CDlgBase* Shown() {
        const int index = sheet_->Sheet().GetActiveIndex();
        return index < 0 ? nullptr : sheet_->Page(index);
    }
    // The text typed into the field and Tab pressed: true when the page
    // took it (no message, the focus free to move on).
    bool Commit(CDlgBase& page, int id, const std::string& text) {
        const size_t before = plat::DefaultHeadlessUi().messages.size();
        page.SetFocusItem(id);
        page.SetItemTextFromWindow(id, text);
        page.PreTranslateMessage(kDlgTabDown);
        lastMessage_ = plat::DefaultHeadlessUi().messages.size() > before ? plat::DefaultHeadlessUi().LastMessage()
                                                                        : std::string();
        return lastMessage_.empty();
    }
    static std::vector<Centre> Centres(const CReinforcement& set) {
        std::vector<Centre> out;
        // Each bar of a bundle at its own centre.
        for (const ReinBar& b : set.bars)
            for (const CFPoint& c : rein::BarCentres(b)) out.push_back({c.x, c.y});
        return out;
    }
    // The bars of a set but a mesh's cross wires (strips or a ring, which
    // the pattern places besides its main wires).
    static size_t RoundBarCount(const CReinforcement& set) {
        size_t n = 0;
        for (const ReinBar& b : set.bars) n += (b.kind == kShapeLine || b.kind == kShapeRing) ? 0 : 1;
        return n;
    }
    static bool HasCentre(const CReinforcement& set, double x, double y) {
        for (const Centre& c : Centres(set))
            if (std::fabs(c.x - x) < 1e-2 && std::fabs(c.y - y) < 1e-2) return true;
        return false;
    }
    static float Text(const CDlgBase& page, int id) { return std::stof(page.GetItemText(id)); }

    std::unique_ptr<CXSectionPropertySheet> sheet_;
    int repaints_ = 0;
    std::string lastMessage_;
};

// The rectangle's "Number of Bars" page on a 400 x 600 rectangle at
// (100, 100) with N20 at 40 cover, 2 bars a side (the corners). Bars are
// laid by their faces: a side's first and last bar centres stand
// cover + 10 in from the faces, the others spread evenly between.
TEST_F(FormulaPages, RectangleNumberOfBarsPageTakesItsFieldsInTheirRanges) {
    CShape2D* rect = ReinforcedRectangle(Entry{});
    ASSERT_EQ(sheet_->Sheet().GetActiveIndex(), sheet_->FormulaPageOf(kPatternRectNumber));
    CDlgBase& page = *Shown();
    EXPECT_EQ(page.GetTemplateId(), 2113);
    EXPECT_EQ(page.GetItemText(CFormulaFormBase::kGroupBox), "Number of Bars");
    EXPECT_EQ(page.GetItemText(kPageTitle).rfind("Rectangle", 0), 0u) << page.GetItemText(kPageTitle);
    // The set's values: covers 40 (top 3266, bottom 3267, left 3268,
    // right 3269), 2 bars a side (3270 to 3273), 10 m to the bar's end.
    for (int id : {3266, 3267, 3268, 3269}) EXPECT_EQ(Text(page, id), 40.0f) << id;
    for (int id : {3270, 3271, 3272, 3273}) EXPECT_EQ(Text(page, id), 2.0f) << id;
    EXPECT_EQ(Text(page, CFormulaFormBase::kDistanceToEnd), 10000.0f);
    EXPECT_FALSE(page.IsItemChecked(3300));
    // Reinforcing bars carry no tendon force: the row is hidden.
    EXPECT_FALSE(page.IsItemVisible(CFormulaFormBase::kTendonForce));
    ASSERT_EQ(Sets(rect)[0].bars.size(), 4u);
    // The dialog's OK was a step of its own.
    const size_t base = host_.labels.size();

    struct Case {
        int id;
        const char* text;
        bool taken;
        const char* message;  // the start of the message of a refusal
        size_t bars;          // bars of the set afterwards
        double x, y;          // a bar centre the set then has
        size_t steps;         // undo steps so far
    };
    const Case cases[] = {
        // 3 bars on the left: tops from 100 + 40 = 140 to 700 - 40 - 20 =
        // 640, a step of 250; the middle centre at (150, 390 + 10).
        {3272, "3", true, "", 5, 150, 400, 1},
        // The same number again: nothing to record.
        {3272, "3", true, "", 5, 150, 400, 1},
        // Out of the ranges (counts 0 to 1000, covers 0 to 100000).
        {3272, "1001", false, "Please enter a value between 0 and 1000", 5, 150, 400, 1},
        {3272, "two", false, "Please enter an integer.", 5, 150, 400, 1},
        {3266, "-1", false, "Please input between", 5, 150, 400, 1},
        // One bar on top while left and right have bars: the corners
        // cannot be shared ("Invalid Input" on the top field).
        {3270, "1", false, "Invalid Input", 5, 150, 400, 1},
        // Right cover 70: the right bars at x = 500 - 70 - 10 = 420.
        {3269, "70", true, "", 5, 420, 150, 2},
        // 30 N20 on top need 600 mm, the top has 400 - 40 - 70 = 290.
        {3270, "30", false, "More bars than fit", 5, 420, 150, 2},
        // Distance to end 0 to 100000.
        {CFormulaFormBase::kDistanceToEnd, "5000", true, "", 5, 420, 150, 3},
        {CFormulaFormBase::kDistanceToEnd, "100001", false, "Please input between", 5, 420, 150, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        EXPECT_EQ(Commit(page, c.id, c.text), c.taken) << lastMessage_;
        EXPECT_EQ(lastMessage_.rfind(c.message, 0), 0u) << lastMessage_;
        const CReinforcement& set = Sets(rect)[0];
        EXPECT_EQ(set.bars.size(), c.bars);
        EXPECT_TRUE(HasCentre(set, c.x, c.y));
        EXPECT_EQ(host_.labels.size() - base, c.steps);
        // A refused value keeps the focus in its field; the user takes it
        // back with Escape.
        if (!c.taken) {
            EXPECT_EQ(page.GetFocusItem(), c.id);
            page.OnCancel();
        }
    }
    for (const std::string& label : host_.labels) EXPECT_EQ(label, "Add/Change Reinforcement");
    EXPECT_FLOAT_EQ(Sets(rect)[0].formula->distanceToEnd, 5000.0f);
    // Escape brings back the value kept.
    page.SetFocusItem(3272);
    page.SetItemTextFromWindow(3272, "7");
    page.OnCancel();
    EXPECT_EQ(page.GetItemText(3272), "3");
    // "No Corner Bars" is a click: one step, and then one bar on top is
    // allowed (the sides no longer share their end bars).
    page.CheckItem(3300, true);
    page.OnCommand(3300);
    EXPECT_EQ(host_.labels.size() - base, 4u);
    EXPECT_EQ(rein::RectNumberOf(*Sets(rect)[0].formula).noCornerBars, 1);
    EXPECT_TRUE(Commit(page, 3270, "1")) << lastMessage_;
    EXPECT_EQ(host_.labels.size() - base, 5u);
}

// Ctrl+D (or Ctrl+R) in a field of the covers or of the numbers gives its
// value to the whole group, as one step; a number of 0 fills nothing, and
// a field of no group changes nothing. 400 x 600 at (100, 100), N20.
TEST_F(FormulaPages, FillGroupsCopyAFieldToItsGroup) {
    CShape2D* rect = ReinforcedRectangle(Entry{});
    CDlgBase& page = *Shown();
    const size_t base = host_.labels.size();
    struct Case {
        int id;
        const char* text;
        size_t steps;
        size_t bars;
        double x, y;  // a centre the set then has
    };
    const Case cases[] = {
        // Covers 60: the corner centres 60 + 10 in, (170, 170) and (430, 630).
        {3266, "60", 1, 4, 430, 630},
        // 0 bars is no number to fill with.
        {3270, "0", 1, 4, 170, 170},
        // 3 a side: a middle bar on each, the top one at (300, 170).
        {3270, "3", 2, 8, 300, 170},
        // The distance to end is in no group.
        {CFormulaFormBase::kDistanceToEnd, "2000", 2, 8, 300, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        page.SetFocusItem(c.id);
        page.SetItemTextFromWindow(c.id, c.text);
        page.PreTranslateMessage(kDlgFillDown);
        EXPECT_EQ(host_.labels.size() - base, c.steps);
        EXPECT_EQ(Sets(rect)[0].bars.size(), c.bars);
        EXPECT_TRUE(HasCentre(Sets(rect)[0], c.x, c.y));
        page.OnCancel();
    }
    for (int id : {3266, 3267, 3268, 3269}) EXPECT_EQ(Text(page, id), 60.0f) << id;
    for (int id : {3270, 3271, 3272, 3273}) EXPECT_EQ(Text(page, id), 3.0f) << id;
    EXPECT_FLOAT_EQ(Sets(rect)[0].formula->distanceToEnd, 10000.0f);
}

// The corner rule of the number page, as the cases of its checks: with
// corner bars a side of one bar between two sides with bars names its
// field, the last rule that holds winning (left, right, bottom, top).
TEST_F(FormulaPages, TheCornerRuleNamesTheLastSideThatBreaksIt) {
    ReinforcedRectangle(Entry{});
    CDlgBase& page = *Shown();
    struct Case {
        int left, right, top, bottom;
        int named;  // 0: taken
    };
    const Case cases[] = {
        {2, 2, 1, 2, 3270},  // top 1 with both sides
        {1, 2, 1, 2, 3270},  // left and top break it: the later, top
        {1, 2, 0, 0, 0},     // no top nor bottom: a left of one is placed
        {2, 1, 2, 2, 3273},
        {2, 2, 2, 1, 3271},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + std::to_string(c.right) + std::to_string(c.top) +
                     std::to_string(c.bottom));
        // The numbers typed without committing, then one commit reads all.
        page.SetItemTextFromWindow(3272, std::to_string(c.left));
        page.SetItemTextFromWindow(3273, std::to_string(c.right));
        page.SetItemTextFromWindow(3270, std::to_string(c.top));
        const bool taken = Commit(page, 3271, std::to_string(c.bottom));
        EXPECT_EQ(taken, c.named == 0) << lastMessage_;
        if (c.named != 0) {
            EXPECT_EQ(lastMessage_, "Invalid Input");
            EXPECT_EQ(page.GetFocusItem(), c.named);
        }
    }
}

// Each pattern page for its set made through the dialog: the page shown,
// one field edited, the bars where the hand layout puts them. (A set of
// one bar or one bundle placed by offsets shows the single-bar page; the
// next test.)
TEST_F(FormulaPages, EachPatternPageEditsItsSet) {
    struct Case {
        const char* name;
        int shapeKind;        // the host
        int patternRow;       // the dialog's pattern list
        int bundle;           // bundle row: 0 one bar, 1 two
        const char* size;
        int32_t pattern;      // the set's pattern
        int field;
        const char* text;
        // The check of the bars afterwards, by the shape's reference
        // values: centre (cx, cy) of a circle, origin of the others.
        std::function<void(const CReinforcement&, double cx, double cy)> check;
    };
    const std::vector<Case> cases = {
        // Rectangle 400 x 600 at (100, 100), spacing page: covers 40, 150
        // between centres. The left side's centres from y 150 to 650 (500
        // long): at 250, 500 / 250 = 2 exactly gives 2 + 1 = 3 bars
        // ("Rounded Distance": n + 1 with no rest), at (150, 400) between.
        {"rectangle spacing", kShapeRectangle, 1, 0, "N20", kPatternRectSpacing, 3272, "250",
         [](const CReinforcement& s, double x, double y) {
             int left = 0;
             for (const Centre& c : Centres(s))
                 if (std::fabs(c.x - (x + 50)) < 1e-2) ++left;
             EXPECT_EQ(left, 3);
             EXPECT_TRUE(HasCentre(s, x + 50, y + 300));
         }},
        // Circle of radius 250, 8 N24 at 40 cover: 4 bars instead, on the
        // radius 250 - 40 - 12 = 198, the first at the top, at 90 degree
        // steps.
        {"circle number", kShapeCircle, 0, 0, "N24", kPatternCircleNumber, 1090, "4",
         [](const CReinforcement& s, double cx, double cy) {
             ASSERT_EQ(s.bars.size(), 4u);
             EXPECT_TRUE(HasCentre(s, cx, cy - 198));
             EXPECT_TRUE(HasCentre(s, cx + 198, cy));
             EXPECT_TRUE(HasCentre(s, cx, cy + 198));
             EXPECT_TRUE(HasCentre(s, cx - 198, cy));
         }},
        // Spacing page: a cover of 100 puts every N24 on the radius
        // 250 - 100 - 12 = 138.
        {"circle spacing", kShapeCircle, 1, 0, "N24", kPatternCircleSpacing, 1091, "100",
         [](const CReinforcement& s, double cx, double cy) {
             ASSERT_FALSE(s.bars.empty());
             for (const Centre& c : Centres(s)) EXPECT_NEAR(std::hypot(c.x - cx, c.y - cy), 138.0, 1e-2);
         }},
        // One N24 at 90 degrees (counter-clockwise on the screen from +x:
        // straight up) at 40 cover: (cx, cy - (250 - 40 - 12)).
        {"circle angle", kShapeCircle, 3, 0, "N24", kPatternCircleGeneralAngleBar, 3251, "90",
         [](const CReinforcement& s, double cx, double cy) {
             ASSERT_EQ(s.bars.size(), 1u);
             EXPECT_TRUE(HasCentre(s, cx, cy - 198));
         }},
        // A bundle of two N24 at the angle 0 (right of the centre, on the
        // level of the centre): its direction 90 turns the bundle about its
        // own centre, so the two bars stand one above the other, touching
        // (24 apart), their middle still on the centre's level.
        {"circle angle, bundle", kShapeCircle, 3, 1, "N24", kPatternCircleGeneralAngleBar,
         CFormulaFormBase::kDirection, "90",
         [](const CReinforcement& s, double cx, double cy) {
             const std::vector<Centre> c = Centres(s);
             ASSERT_EQ(c.size(), 2u);
             EXPECT_NEAR(c[0].x, c[1].x, 1e-2);
             EXPECT_NEAR(std::fabs(c[0].y - c[1].y), 24.0, 1e-2);
             EXPECT_NEAR((c[0].y + c[1].y) / 2.0, cy, 1e-2);
             EXPECT_GT(c[0].x, cx);
         }},
        // Quadrant circle of radius 500: an arc cover of 100 brings the
        // farthest N24 to 500 - 100 - 12 = 388 from the centre corner.
        {"quadrant number", kShapeQuadCircle, 0, 0, "N24", kPatternQuadNumber, 3286, "100",
         [](const CReinforcement& s, double cx, double cy) {
             double farthest = 0.0;
             for (const Centre& c : Centres(s)) farthest = std::max(farthest, std::hypot(c.x - cx, c.y - cy));
             EXPECT_NEAR(farthest, 388.0, 1e-2);
         }},
        {"quadrant spacing", kShapeQuadCircle, 1, 0, "N24", kPatternQuadSpacing, 3286, "100",
         [](const CReinforcement& s, double cx, double cy) {
             double farthest = 0.0;
             for (const Centre& c : Centres(s)) farthest = std::max(farthest, std::hypot(c.x - cx, c.y - cy));
             EXPECT_NEAR(farthest, 388.0, 1e-2);
         }},
    };
    float across = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each shape stands apart from the others, 1200 to its right.
        CShape2D* shape = AddOfKind(c.shapeKind, across);
        const CFPoint ref = shape->GetRefPoint();
        Entry e;
        e.size = c.size;
        e.patternRow = c.patternRow;
        e.bundle = c.bundle;
        Reinforce(shape, e);
        const int index = sheet_->FormulaPageOf(c.pattern);
        ASSERT_GE(index, 0);
        ASSERT_EQ(sheet_->Sheet().GetActiveIndex(), index);
        CDlgBase& page = *Shown();
        // A bundle's direction is for two or three bars; one bar's is off,
        // and its tooltip says why.
        if (page.HasControl(CFormulaFormBase::kDirection)) {
            EXPECT_EQ(page.IsItemEnabled(CFormulaFormBase::kDirection), c.bundle > 0);
            EXPECT_EQ(page.FindControl(CFormulaFormBase::kDirection)->tip.empty(), c.bundle > 0);
        }
        const size_t steps = host_.labels.size();
        EXPECT_TRUE(Commit(page, c.field, c.text)) << lastMessage_;
        EXPECT_EQ(host_.labels.size(), steps + 1);
        const CReinforcement& set = Sets(shape).back();
        EXPECT_EQ(set.formula->id, c.pattern);
        c.check(set, ref.x, ref.y);
        // The page shows the value the set now has.
        EXPECT_FLOAT_EQ(Text(page, c.field), std::stof(c.text));
        across += 1200.0f;
    }
}

// A set that holds one bundle, placed by the "General Bar" pattern of its
// shape, is a single bar: the palette shows the single-bar page with the
// bundle's offsets from the shape's reference point (the rectangle's
// corner, the circle's and the quadrant's centres), an offset typed moves
// the bundle as one (its two bars touching across its centre, a bar's
// radius either side along the bundle's direction 0) with one "Modify
// Shape", and Undo puts it back.
TEST_F(FormulaPages, AOneBundleSetOpensTheSingleBarPage) {
    struct Case {
        const char* name;
        int shapeKind;
        const char* size;
        float radius;                 // of one bar
        double startX, startY;        // the offsets the dialog gave
        int field;
        const char* text;
        double movedX, movedY;        // the bundle's offsets afterwards
    };
    const Case cases[] = {
        // N20 from the corner; X 200 puts the centre at (200, 0) from it.
        {"rectangle", kShapeRectangle, "N20", 10.0f, 0, 0, kPageOffsetX, "200", 200, 0},
        // N24, Y -100: up the screen from the centre.
        {"circle", kShapeCircle, "N24", 12.0f, 0, 0, kPageOffsetY, "-100", 0, -100},
        // N24 given Y 50 in the dialog; X 100.
        {"quadrant", kShapeQuadCircle, "N24", 12.0f, 0, 50, kPageOffsetX, "100", 100, 50},
    };
    float across = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShape2D* shape = AddOfKind(c.shapeKind, across);
        across += 1200.0f;
        const int shapeIndex = doc_->GetShapeList().GetCount() - 1;
        const CFPoint ref = shape->GetRefPoint();
        Entry e;
        e.size = c.size;
        e.patternRow = 2;  // "General Bar"
        e.bundle = 1;      // two bars
        if (c.startY != 0) e.typed = {{reindlg::kOffsetY, "50"}};
        Reinforce(shape, e);
        ASSERT_EQ(Sets(shape).back().bars.size(), 1u);
        ASSERT_EQ(Sets(shape).back().bars[0].kind, static_cast<uint32_t>(kShapeMultiCircle));
        ASSERT_EQ(sheet_->Sheet().GetActiveIndex(), CXSectionPropertySheet::kSingleBarPage);
        CDlgBase& page = *Shown();
        EXPECT_EQ(page.GetTemplateId(), 2140);
        EXPECT_EQ(page.GetItemText(kPageTitle).rfind("Multi Circle", 0), 0u) << page.GetItemText(kPageTitle);
        EXPECT_FLOAT_EQ(Text(page, kPageOffsetX), static_cast<float>(c.startX));
        EXPECT_FLOAT_EQ(Text(page, kPageOffsetY), static_cast<float>(c.startY));
        auto bundleAt = [&](const CReinforcement& set, double dx, double dy) {
            ASSERT_EQ(Centres(set).size(), 2u);
            EXPECT_TRUE(HasCentre(set, ref.x + dx + c.radius, ref.y + dy));
            EXPECT_TRUE(HasCentre(set, ref.x + dx - c.radius, ref.y + dy));
        };
        bundleAt(Sets(shape).back(), c.startX, c.startY);

        const size_t steps = host_.labels.size();
        EXPECT_TRUE(Commit(page, c.field, c.text)) << lastMessage_;
        ASSERT_EQ(host_.labels.size(), steps + 1);
        EXPECT_EQ(host_.labels.back(), "Modify Shape");
        bundleAt(Sets(shape).back(), c.movedX, c.movedY);
        EXPECT_FLOAT_EQ(Text(page, c.field), std::stof(c.text));
        // The pattern's record holds the offsets, so the file says where the
        // bundle is.
        const rein::OffsetBarFields kept = rein::OffsetBarOf(*Sets(shape).back().formula);
        EXPECT_FLOAT_EQ(kept.x, static_cast<float>(c.movedX));
        EXPECT_FLOAT_EQ(kept.y, static_cast<float>(c.movedY));

        // Undo: the section as the dialog's OK left it (its shapes anew).
        ASSERT_TRUE(host_.list.Undo(doc_, 1));
        CShape2D* restored = doc_->GetShapeList().GetAt(shapeIndex);
        ASSERT_NE(restored, nullptr);
        bundleAt(Sets(restored).back(), c.startX, c.startY);
        SelectOnly(restored, static_cast<int>(Sets(restored).size()) - 1);
        ASSERT_EQ(sheet_->Sheet().GetActiveIndex(), CXSectionPropertySheet::kSingleBarPage);
        EXPECT_FLOAT_EQ(Text(*Shown(), kPageOffsetX), static_cast<float>(c.startX));
        EXPECT_FLOAT_EQ(Text(*Shown(), kPageOffsetY), static_cast<float>(c.startY));
    }
}

// The spacing pages keep one side with bars; "No Bar" switches its
// spacing field off; the quadrant's sides are named by its direction.
TEST_F(FormulaPages, SidesOfTheSpacingPages) {
    Entry spacing;
    spacing.patternRow = 1;
    CShape2D* rect = ReinforcedRectangle(spacing);
    const size_t base = host_.labels.size();
    CDlgBase& page = *Shown();
    ASSERT_EQ(page.GetTemplateId(), 2114);
    EXPECT_TRUE(page.IsItemChecked(CFormulaFormBase::kRoundedDistance));
    // Three "No Bar" boxes, each a step and each switching its spacing off.
    const int boxes[] = {3487, 3488, 3489, 3490};
    const int spacings[] = {3270, 3271, 3272, 3273};
    for (int i = 0; i < 3; ++i) {
        page.CheckItem(boxes[i], true);
        page.OnCommand(boxes[i]);
        EXPECT_FALSE(page.IsItemEnabled(spacings[i]));
        // The field says why it is off.
        EXPECT_EQ(page.FindControl(spacings[i])->tip, "This side has no bars: clear its \"No Bar\" box to give it a spacing.");
        EXPECT_TRUE(page.IsItemEnabled(spacings[3]));
        EXPECT_EQ(page.FindControl(spacings[3])->tip, "");
    }
    EXPECT_EQ(host_.labels.size() - base, 3u);
    // The fourth would leave no side: refused, the box cleared again.
    page.CheckItem(3490, true);
    page.OnCommand(3490);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), "Reinforcement is needed on at least one side.");
    EXPECT_EQ(page.GetFocusItem(), 3487);
    EXPECT_FALSE(page.IsItemChecked(3490));
    EXPECT_EQ(host_.labels.size() - base, 3u);
    // "Max Distance" is kept by the pattern.
    page.OnCommand(CFormulaFormBase::kMaxDistance);
    EXPECT_EQ(rein::RectSpacingOf(*Sets(rect)[0].formula).roundingMode, 1);
    EXPECT_EQ(host_.labels.size() - base, 4u);
    // In metres (unit 693) the spacing of 150 mm shows as 0.15, and 0.25
    // typed is a spacing of 250 mm.
    static_cast<CFormulaFormBase&>(page).SetLengthUnit(693);
    EXPECT_FLOAT_EQ(Text(page, 3273), 0.15f);
    EXPECT_TRUE(Commit(page, 3273, "0.25")) << lastMessage_;
    EXPECT_FLOAT_EQ(rein::RectSpacingOf(*Sets(rect)[0].formula).right, 250.0f);
    EXPECT_EQ(host_.labels.size() - base, 5u);
    static_cast<CFormulaFormBase&>(page).SetLengthUnit(694);
    EXPECT_FLOAT_EQ(Text(page, 3273), 250.0f);

    // Quadrant circles: side 1 is the vertical side, side 2 the horizontal.
    struct Names {
        int direction;
        const char* side1;
        const char* side2;
    };
    const Names names[] = {{0, "Right", "Bottom"}, {1, "Left", "Bottom"}, {2, "Left", "Top"}, {3, "Right", "Top"}};
    float across = 1000.0f;
    for (const Names& n : names) {
        SCOPED_TRACE(n.direction);
        CShape2D* q = Add(std::make_unique<CQuadCircle>(1, n.direction, 400.0f), across, 100.0f);
        Reinforce(q, Entry{"N20", 0, 0, {}});
        CDlgBase& quad = *Shown();
        EXPECT_EQ(quad.GetTemplateId(), 2118);
        EXPECT_EQ(quad.GetItemText(CFormulaFormBase::kSide1Caption), n.side1);
        EXPECT_EQ(quad.GetItemText(CFormulaFormBase::kSide2Caption), n.side2);
        EXPECT_EQ(quad.GetItemText(3284 + CFormulaFormBase::kLabelOffset), std::string(n.side1) + " Cover:");
        across += 1000.0f;
    }
}

// A trapezium without a top has no top row on the rectangle pages; a set
// of strands shows its tendon force, 0 to 10000 kN.
TEST_F(FormulaPages, TrapeziumSidesAndTendonForce) {
    // Top width 0, bottom 400, height 300: a triangle standing on its base.
    CShape2D* trap = Add(std::make_unique<CTrape>(1, 0.0f, 400.0f, -200.0f, 300.0f), 400, 100);
    Entry e;
    e.typed = {{reindlg::kRectBarsTop, "0"}, {reindlg::kRectBarsLeft, "2"}, {reindlg::kRectBarsRight, "2"},
               {reindlg::kRectBarsBottom, "2"}};
    Reinforce(trap, e);
    CDlgBase& page = *Shown();
    ASSERT_EQ(page.GetTemplateId(), 2113);
    EXPECT_EQ(Sets(trap)[0].formula->id, kPatternTrapeNumber);
    for (int id : {3266, 3270}) {
        EXPECT_FALSE(page.IsItemVisible(id)) << id;
        EXPECT_FALSE(page.IsItemVisible(id + CFormulaFormBase::kLabelOffset)) << id;
    }
    EXPECT_TRUE(page.IsItemVisible(3267));
    EXPECT_TRUE(page.IsItemVisible(3271));

    // The set as strands (as a file may hold them): the force row shows.
    std::vector<CReinforcement> sets = Sets(trap);
    sets[0].formula->barData[0] = kBarDataStrand;
    doc_->GetShapeList().SetReinforcement(trap, std::move(sets));
    sheet_->Update();
    CDlgBase& strands = *Shown();
    ASSERT_TRUE(strands.IsItemVisible(CFormulaFormBase::kTendonForce));
    EXPECT_FALSE(Commit(strands, CFormulaFormBase::kTendonForce, "10001"));
    EXPECT_EQ(lastMessage_.rfind("Please input between", 0), 0u) << lastMessage_;
    EXPECT_TRUE(Commit(strands, CFormulaFormBase::kTendonForce, "120")) << lastMessage_;
    EXPECT_FLOAT_EQ(Sets(trap)[0].formula->tendonForce, 120.0f);
}

// The concrete type of several shapes on the shared page: the shapes'
// type shown when they agree, a choice given to every shape with one
// "Modify Shape"; the single-shape pages keep the row hidden.
TEST_F(FormulaPages, ConcreteTypeOnTheSharedPage) {
    CShape2D* a = AddRectangle();
    CShape2D* b = Add(std::make_unique<CCircle>(1, 200.0f), 800, 100);
    XSectionEditor& editor = view_->Editor();
    editor.SetSelected(a, true);
    sheet_->Update();
    CDlgBase& one = *Shown();
    EXPECT_EQ(one.GetTemplateId(), 560);
    EXPECT_FALSE(one.IsItemVisible(kPageConcreteType));
    editor.SetSelected(b, true);
    sheet_->Update();
    CDlgBase& shared = *Shown();
    ASSERT_EQ(shared.GetTemplateId(), 2136);
    ASSERT_TRUE(shared.IsItemVisible(kPageConcreteType));
    EXPECT_EQ(shared.GetItemText(kPageConcreteTypeLabel), "Concrete Type:");
    CXSectionShapeList& list = doc_->GetShapeList();
    const int type = list.GetFileFields(a).concreteType;
    EXPECT_EQ(shared.GetComboSelection(kPageConcreteType), type);
    struct Case {
        int choice;
        size_t steps;
    };
    const Case cases[] = {{type, 0}, {1 - type, 1}, {1 - type, 1}, {type, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        shared.SelectComboFromWindow(kPageConcreteType, c.choice);
        EXPECT_EQ(list.GetFileFields(a).concreteType, c.choice);
        EXPECT_EQ(list.GetFileFields(b).concreteType, c.choice);
        EXPECT_EQ(host_.labels.size(), c.steps);
    }
    for (const std::string& label : host_.labels) EXPECT_EQ(label, "Modify Shape");
    // The shapes differ: no type shown.
    ShapeFileFields f = list.GetFileFields(b);
    f.concreteType = 1 - f.concreteType;
    list.SetFileFields(b, f);
    sheet_->Update();
    EXPECT_EQ(shared.GetComboSelection(kPageConcreteType), -1);
}

// A column (File > New > Column) has no concrete type to choose: its
// shared page never shows the row.
TEST(FormulaPagesColumn, AColumnsSharedPageHasNoConcreteType) {
    const std::string folder = testenv::MakeTempFolder("AColumnsSharedPageHasNoConcreteType");
    crosssectionrun::Start(folder);
    // The run ends however the test ends.
    struct Ender {
        ~Ender() { crosssectionrun::End(); }
    } ender;
    DocServices().SetRuntimeDirectory(folder);
    TheApp().OnNewColumn();
    auto* column = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(952));
    ASSERT_NE(column, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(column->GetSignature(), "COLUMNDO");
    auto a = std::make_unique<CRecta>(1, 400.0f, 400.0f);
    a->MoveTo(100.0f, 100.0f);
    auto b = std::make_unique<CRecta>(1, 400.0f, 400.0f);
    b->MoveTo(600.0f, 100.0f);
    CShape2D* first = column->GetShapeList().AddShape(std::move(a));
    CShape2D* second = column->GetShapeList().AddShape(std::move(b));
    XSectionEditor editor(*column);
    editor.SetSelected(first, true);
    editor.SetSelected(second, true);
    XSectionPageHost host;
    host.doc = column;
    host.editor = &editor;
    CXSectionPropertySheet sheet(host);
    sheet.Update();
    ASSERT_EQ(sheet.Sheet().GetActiveIndex(), CXSectionPropertySheet::kSharedPage);
    CDlgBase& page = *sheet.Page(CXSectionPropertySheet::kSharedPage);
    EXPECT_TRUE(page.IsItemVisible(kPageX));
    EXPECT_FALSE(page.IsItemVisible(kPageConcreteType));
    EXPECT_FALSE(page.IsItemVisible(kPageConcreteTypeLabel));
}

// The cut page: the points typed are the editor's cut line (from the
// document origin); "Cut Shape" cuts the selected rectangle.
TEST_F(FormulaPages, CutPageCutsWithTheTypedPoints) {
    CShape2D* rect = AddRectangle();
    XSectionEditor& editor = view_->Editor();
    editor.SetSelected(rect, true);
    editor.BeginCut();
    sheet_->Update();
    ASSERT_EQ(sheet_->Sheet().GetActiveIndex(), CXSectionPropertySheet::kCutPage);
    CDlgBase& page = *Shown();
    EXPECT_EQ(page.GetItemText(kPageTitle).rfind("Cut Shapes", 0), 0u);
    // "Cut Shape" before the points are given says what is missing.
    page.OnCommand(CDlgCutShape::kCutShape);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
              "Give the two points of the cut line and a point on the side to cut away.");
    EXPECT_EQ(doc_->GetShapeList().GetCount(), 1);
    const CFPoint o = doc_->GetOrigin();
    auto rel = [](float v, float origin) { return std::to_string(static_cast<int>(std::lround(v - origin))); };
    // A vertical line at x 300, the part right of it cut away.
    struct Step {
        int id;
        std::string text;
        bool taken;
        int cutStep;
    };
    const Step steps[] = {
        {CDlgCutShape::kX1, "abc", false, 0},  // not a length: swallowed
        {CDlgCutShape::kX1, rel(300, o.x), true, 1},
        {CDlgCutShape::kY1, rel(0, o.y), true, 1},
        {CDlgCutShape::kX2, rel(300, o.x), true, 2},
        {CDlgCutShape::kY2, rel(1000, o.y), true, 2},
        {CDlgCutShape::kSideX, rel(450, o.x), true, 2},
        {CDlgCutShape::kSideY, rel(400, o.y), true, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.id) + " " + s.text);
        page.SetFocusItem(s.id);
        page.SetItemTextFromWindow(s.id, s.text);
        EXPECT_EQ(static_cast<CDlgCutShape&>(page).CommitEdit(s.id), s.taken);
        EXPECT_EQ(editor.GetCutStep(), s.cutStep);
    }
    EXPECT_FLOAT_EQ(editor.GetCutFirst().x, 300.0f);
    EXPECT_FLOAT_EQ(editor.GetCutFirst().y, 0.0f);
    EXPECT_FLOAT_EQ(editor.GetCutSecond().y, 1000.0f);
    ASSERT_TRUE(editor.HasCutSide());
    EXPECT_FLOAT_EQ(editor.GetCutSide().x, 450.0f);
    page.OnCommand(CDlgCutShape::kCutShape);
    // What is left spans x 100 to 300 over the whole depth 100 to 700.
    CXSectionShapeList& list = doc_->GetShapeList();
    ASSERT_EQ(list.GetCount(), 1);
    CFRect r;
    list.GetAt(0)->GetBoundingRect(r);
    EXPECT_NEAR(r.minX, 100.0f, 1e-3);
    EXPECT_NEAR(r.maxX, 300.0f, 1e-3);
    EXPECT_NEAR(r.minY, 100.0f, 1e-3);
    EXPECT_NEAR(r.maxY, 700.0f, 1e-3);
    EXPECT_EQ(host_.labels, std::vector<std::string>{"Cut shapes"});
    EXPECT_EQ(editor.GetMode(), EditorMode::Select);
    // Cancel ends a cut begun again.
    editor.BeginCut();
    sheet_->Update();
    Shown()->OnCommand(CDlgCutShape::kCancelCut);
    EXPECT_EQ(editor.GetMode(), EditorMode::Select);
}

// The "Continuous" mesh page of a 400 x 600 rectangle at (100, 100) with
// SL82 (main wires 7.6, pitch 200) at 40 cover. The main-wire corners lie
// cover + 3.8 in from the faces and the wires walk from the top-left corner
// down the left side, along the bottom, up the right and back along the
// top, the pitch carried round each corner.
// Left cover 60: corners (163.8, 143.8), (163.8, 656.2), (456.2, 656.2),
// (456.2, 143.8). Left side 512.4: y 143.8, 343.8, 543.8 (rest 112.4);
// bottom 292.4 from 87.6: x 251.4, 451.4 (rest 4.8); right side from
// 195.2: y 461.0, 261.0 (rest 117.2); top from 82.8: x 373.4, 173.4. Nine
// wires. Ctrl+D of 50 in the top cover: every corner 53.8 in, the left
// wires at x 153.8 and y 153.8, 353.8, 553.8.
TEST_F(FormulaPages, RectangleMeshPageTakesItsCoversAndSides) {
    Entry e;
    e.type = kBarDataMesh;
    e.size = "SL82";
    CShape2D* rect = ReinforcedRectangle(e);
    ASSERT_EQ(sheet_->Sheet().GetActiveIndex(), sheet_->FormulaPageOf(kPatternRectMesh));
    CDlgBase& page = *Shown();
    EXPECT_EQ(page.GetTemplateId(), 2122);
    EXPECT_EQ(page.GetItemText(CFormulaFormBase::kGroupBox), "Continuous");
    for (int id : {3266, 3267, 3268, 3269}) EXPECT_EQ(Text(page, id), 40.0f) << id;
    ASSERT_EQ(RoundBarCount(Sets(rect)[0]), 9u);
    const size_t base = host_.labels.size();
    struct Case {
        int id;
        const char* text;
        const char* message;  // the start of a refusal's message
        size_t steps;
        double x, y;  // a wire the set then has
    };
    const Case cases[] = {
        {3268, "60", "", 1, 163.8, 343.8},
        {3268, "60", "", 1, 251.4, 656.2},
        // Thinner than the 7.6 mm cross wire.
        {3266, "5", "Invalid reinforcement specification.", 1, 173.4, 143.8},
        {3266, "-1", "Please input between", 1, 373.4, 143.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        EXPECT_EQ(Commit(page, c.id, c.text), c.message[0] == '\0') << lastMessage_;
        EXPECT_EQ(lastMessage_.rfind(c.message, 0), 0u) << lastMessage_;
        EXPECT_EQ(host_.labels.size() - base, c.steps);
        EXPECT_EQ(RoundBarCount(Sets(rect)[0]), 9u);
        EXPECT_TRUE(HasCentre(Sets(rect)[0], c.x, c.y));
        if (lastMessage_.size()) {
            EXPECT_EQ(page.GetFocusItem(), c.id);
            page.OnCancel();
        }
    }
    page.SetFocusItem(3266);
    page.SetItemTextFromWindow(3266, "50");
    page.PreTranslateMessage(kDlgFillDown);
    EXPECT_EQ(host_.labels.size() - base, 2u);
    for (int id : {3266, 3267, 3268, 3269}) EXPECT_EQ(Text(page, id), 50.0f) << id;
    for (double y : {153.8, 353.8, 553.8}) EXPECT_TRUE(HasCentre(Sets(rect)[0], 153.8, y)) << y;
    // "No Mesh" box by box: each a step, and the last side may not go.
    const int boxes[] = {3487, 3488, 3489, 3490};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(boxes[k]);
        const size_t messages = plat::DefaultHeadlessUi().messages.size();
        page.CheckItem(boxes[k], true);
        page.OnCommand(boxes[k]);
        const bool last = k == 3;
        EXPECT_EQ(host_.labels.size() - base, 2u + (last ? 3u : static_cast<size_t>(k) + 1u));
        EXPECT_EQ(plat::DefaultHeadlessUi().messages.size() > messages, last);
        if (last) EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), "Reinforcement is needed on at least one side.");
        EXPECT_EQ(page.IsItemChecked(boxes[k]), !last);
    }
    const rein::RectMeshFields f = rein::RectMeshOf(*Sets(rect)[0].formula);
    EXPECT_EQ(f.noMeshTop + f.noMeshBottom + f.noMeshLeft + f.noMeshRight, 3);
    EXPECT_EQ(f.noMeshRight, 0);
    // Only the right side's wires are left: x = 500 - 53.8 = 446.2 (the
    // side's cross wire, a strip, lies outside them).
    for (const ReinBar& b : Sets(rect)[0].bars)
        if (b.kind != kShapeLine && b.kind != kShapeRing) EXPECT_NEAR(rein::BarCentre(b).x, 446.2, 1e-2);
}

// The mesh page of a circle of diameter 500 at (600, 100), centre (850,
// 350), with SL82: cover 60 puts the wires on radius 250 - 60 - 3.8 =
// 186.2, the first at the top, 200 of arc apart (1.07411 rad): 2 pi x
// 186.2 / 200 = 5.85, so 6 wires. The cover's range is 1 to 100000.
TEST_F(FormulaPages, CircleMeshPageTakesItsCover) {
    CShape2D* circle = Add(std::make_unique<CCircle>(1, 250.0f), 600, 100);
    Entry e;
    e.type = kBarDataMesh;
    e.size = "SL82";
    Reinforce(circle, 850, 350, e);
    CDlgBase& page = *Shown();
    ASSERT_EQ(page.GetTemplateId(), 2112);
    EXPECT_EQ(page.GetItemText(CFormulaFormBase::kGroupBox), "Cover");
    const size_t base = host_.labels.size();
    EXPECT_TRUE(Commit(page, 1091, "60")) << lastMessage_;
    EXPECT_EQ(host_.labels.size() - base, 1u);
    const double rho = 186.2, step = 200.0 / rho;
    ASSERT_EQ(RoundBarCount(Sets(circle)[0]), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(HasCentre(Sets(circle)[0], 850.0 + rho * std::sin(i * step), 350.0 - rho * std::cos(i * step))) << i;
    EXPECT_FALSE(Commit(page, 1091, "0"));
    EXPECT_EQ(lastMessage_.rfind("Please input between", 0), 0u) << lastMessage_;
    EXPECT_EQ(host_.labels.size() - base, 1u);
}

// The mesh page of a quadrant circle of radius 500 at (0, 0), "NW" (its
// corner at (500, 500)), SL82 at 40 with "No Mesh" on side 1, as the
// dialog left it. Side 1 is on the right, side 2 at the bottom. Side-2
// cover 60: its wires 63.8 above the bottom from K (456.2, 436.2) toward
// the arc's end at x = 500 - sqrt(456.2^2 - 63.8^2) = 48.28: x 456.2,
// 256.2, 56.2.
TEST_F(FormulaPages, QuadrantCircleMeshPageNamesItsSides) {
    CShape2D* quad = Add(std::make_unique<CQuadCircle>(1, 0, 500.0f), 0, 0);
    Entry e;
    e.type = kBarDataMesh;
    e.size = "SL82";
    e.clicked = {reindlg::kQuadMeshNoSide1};
    Reinforce(quad, 300, 300, e);
    CDlgBase& page = *Shown();
    ASSERT_EQ(page.GetTemplateId(), 2123);
    EXPECT_EQ(page.GetItemText(3284 + CFormulaFormBase::kLabelOffset), "Right Cover:");
    EXPECT_EQ(page.GetItemText(3285 + CFormulaFormBase::kLabelOffset), "Bottom Cover:");
    EXPECT_EQ(page.GetItemText(3286 + CFormulaFormBase::kLabelOffset), "Arc Cover:");
    EXPECT_TRUE(page.IsItemChecked(3486));
    EXPECT_FALSE(page.IsItemChecked(3487));
    const size_t base = host_.labels.size();
    EXPECT_TRUE(Commit(page, 3285, "60")) << lastMessage_;
    EXPECT_EQ(host_.labels.size() - base, 1u);
    for (double x : {456.2, 256.2, 56.2}) EXPECT_TRUE(HasCentre(Sets(quad)[0], x, 436.2)) << x;
    // Side 2 and the arc without mesh too: refused, the box cleared again.
    page.CheckItem(3487, true);
    page.OnCommand(3487);
    EXPECT_EQ(host_.labels.size() - base, 2u);
    page.CheckItem(3488, true);
    page.OnCommand(3488);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), "Reinforcement is needed on at least one side.");
    EXPECT_FALSE(page.IsItemChecked(3488));
    EXPECT_EQ(host_.labels.size() - base, 2u);
}

// The pages of a reinforcement line's sets, the line along the top face
// of three rectangles (from (900, 0) to (0, 0)) and the set picked by a
// click on one of its bars. The bars' faces stand at the cover below the
// face and at the end covers from the ends: N16 centres 8 further in.
// By number, 4 N16 at 40: x 852, 584, 316, 48 at y 48. 5 bars: 852 to 48
// in four gaps of 201. Cover 60: y 68.
// At a spacing of 300 (both modes: 804 / 300 = 2.68, three gaps of 268):
// x 852, 584, 316, 48.
// Mesh SL82 at 40: wires 43.8 below from 856.2 along at the pitch of 200
// while within 43.8 of the far end: 856.2, 656.2, 456.2, 256.2, 56.2; start
// cover 100: from 900 - 103.8 = 796.2: 796.2, 596.2, 396.2, 196.2.
TEST_F(FormulaPages, LinePagesEditThePickedLineSet) {
    struct Case {
        const char* what;
        Entry entry;
        int pickX, pickY;
        int page;
        int field;
        const char* text;
        std::vector<Centre> bars;  // afterwards
    };
    auto lineEntry = [](int row, std::vector<std::pair<int, std::string>> typed, int type, const char* size) {
        Entry e;
        e.patternRow = row;
        e.typed = std::move(typed);
        e.type = type;
        e.size = size;
        return e;
    };
    using namespace reindlg;
    const Case cases[] = {
        {"number", lineEntry(0, {{kLineCover, "40"}, {kLineStartCover, "40"}, {kLineEndCover, "40"}, {kLineCount, "4"}}, 0, "N16"),
         584, 48, 2117, 3265, "5", {{852, 48}, {651, 48}, {450, 48}, {249, 48}, {48, 48}}},
        {"number cover", lineEntry(0, {{kLineCover, "40"}, {kLineStartCover, "40"}, {kLineEndCover, "40"}, {kLineCount, "4"}}, 0, "N16"),
         584, 48, 2117, 3238, "60", {{852, 68}, {584, 68}, {316, 68}, {48, 68}}},
        {"spacing", lineEntry(1, {{kLineSpacingCover, "40"}, {kLineSpacingStartCover, "40"}, {kLineSpacingEndCover, "40"},
                                  {kLineSpacing, "200"}}, 0, "N16"),
         852, 48, 2138, 3265, "300", {{852, 48}, {584, 48}, {316, 48}, {48, 48}}},
        {"mesh", lineEntry(0, {{kLineMeshCover, "40"}, {kLineMeshStartCover, "40"}, {kLineMeshEndCover, "40"}}, kBarDataMesh, "SL82"),
         456, 44, 2139, 3239, "100", {{796.2, 43.8}, {596.2, 43.8}, {396.2, 43.8}, {196.2, 43.8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc_->GetShapeList().RemoveAll();
        doc_->GetShapeList().GetReinLines().clear();
        const CReinLine& line = ReinforceLine(c.entry, c.pickX, c.pickY);
        CDlgBase* page = Shown();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetTemplateId(), c.page);
        EXPECT_EQ(page->GetItemText(kPageTitle).find("Reinforcement Line") != std::string::npos, true)
            << page->GetItemText(kPageTitle);
        const size_t base = host_.labels.size();
        EXPECT_TRUE(Commit(*page, c.field, c.text)) << lastMessage_;
        EXPECT_EQ(host_.labels.size() - base, 1u);
        ASSERT_EQ(line.sets.size(), 1u);
        ASSERT_EQ(RoundBarCount(line.sets[0]), c.bars.size());
        for (const Centre& b : c.bars) EXPECT_TRUE(HasCentre(line.sets[0], b.x, b.y)) << b.x << " " << b.y;
        // The covers of a line start at 1.
        EXPECT_FALSE(Commit(*page, 3238, "0"));
        EXPECT_EQ(lastMessage_.rfind("Please input between", 0), 0u) << lastMessage_;
        EXPECT_EQ(host_.labels.size() - base, 1u);
        page->OnCancel();
    }
}

// "Repeat Data" in the pattern dialog: the value of the field last typed in
// goes to every field of its group on the page shown. On a 400 x 600
// rectangle, "Number of Bars": a top cover of 55 repeated gives the four
// covers 55, so the corner bars stand 55 + 10 in: (165, 165) and (435,
// 635); a number of 3 repeated gives each side a middle bar, the top one at
// (300, 165). A number of 0 is no number to repeat; the distance to end
// belongs to no group.
TEST_F(FormulaPages, RepeatDataGivesTheLastFieldsValueToItsGroup) {
    CShape2D* rect = AddRectangle();
    view_->MousePress(0, 300, 400);
    view_->MouseRelease(0, 300, 400);
    std::vector<std::string> covers, numbers, distance;
    bool zeroRefused = false;
    std::string tip;
    DialogPort::SetScript([&](CDlgBase& d) {
        using namespace reindlg;
        tip = d.FindControl(kRepeatData) ? d.FindControl(kRepeatData)->tip : "";
        if (const DlgControl* sizes = d.FindControl(kLevel3))
            for (size_t i = 0; i < sizes->items.size(); ++i)
                if (sizes->items[i].rfind("N20", 0) == 0) d.SelectComboFromWindow(kLevel3, int(i));
        d.SetFocusItem(kRectCoverTop);
        d.OnSetFocus(kRectCoverTop);
        d.SetItemTextFromWindow(kRectCoverTop, "55");
        // The button takes the focus when clicked.
        d.SetFocusItem(kRepeatData);
        d.OnSetFocus(kRepeatData);
        d.OnCommand(kRepeatData);
        EXPECT_EQ(d.GetFocusItem(), kRectCoverTop);
        for (int id : {kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom}) covers.push_back(d.GetItemText(id));
        d.SetFocusItem(kRectBarsLeft);
        d.OnSetFocus(kRectBarsLeft);
        d.SetItemTextFromWindow(kRectBarsLeft, "0");
        zeroRefused = !static_cast<CSwitchDlg&>(d).RepeatFocusedValue();
        d.SetItemTextFromWindow(kRectBarsLeft, "3");
        // Ctrl+D does the same.
        d.PreTranslateMessage(kDlgFillDown);
        for (int id : {kRectBarsLeft, kRectBarsRight, kRectBarsTop, kRectBarsBottom}) numbers.push_back(d.GetItemText(id));
        d.SetFocusItem(kDistanceToEnd);
        d.OnSetFocus(kDistanceToEnd);
        d.SetItemTextFromWindow(kDistanceToEnd, "2000");
        d.OnCommand(kRepeatData);
        distance.push_back(d.GetItemText(kDistanceToEnd));
        distance.push_back(d.GetItemText(kRectCoverTop));
        d.OnCommand(kIdOk);
    });
    ASSERT_TRUE(view_->OnCommand(XSectionEditorView::kReinforcement));
    EXPECT_FALSE(tip.empty());
    EXPECT_EQ(covers, std::vector<std::string>(4, "55"));
    EXPECT_TRUE(zeroRefused);
    EXPECT_EQ(numbers, std::vector<std::string>(4, "3"));
    EXPECT_EQ(distance, (std::vector<std::string>{"2000", "55"}));
    ASSERT_EQ(Sets(rect).size(), 1u);
    const CReinforcement& set = Sets(rect)[0];
    EXPECT_EQ(set.bars.size(), 8u);
    for (const Centre& c : std::vector<Centre>{{165, 165}, {435, 635}, {300, 165}})
        EXPECT_TRUE(HasCentre(set, c.x, c.y)) << c.x << " " << c.y;
}

// FRP strips come only from a file (the pattern dialog places none); a
// strip set as a file gives it, selected, shows its page. The 400 x 600 rectangle at
// (100, 100) with 2 strips of 1.2 x 100 on top at end covers 20 and 30:
// 3 strips step (400 - 50 - 300) / 2 = 25 + 100 = 125 apart, so their
// middles at x 170, 295, 420, 0.6 above the top face (y 99.4). The
// quadrant circle of radius 400 at (500, 300), arc to the upper right
// ("NE": side 1 on the left, side 2 at the bottom), 1 strip on side 2 at
// 50 from the centre corner: its end cover at the corner 100 puts its
// middle at x 500 + 100 + 50 = 650, y 700.6.
TEST_F(FormulaPages, StripPagesEditAFilesStripSet) {
    CShape2D* rect = AddRectangle();
    CShape2D* quad = Add(std::make_unique<CQuadCircle>(1, 1, 400.0f), 500, 300);
    rein::RectStripNumberFields rf;
    rf.top = 2, rf.bottom = 0, rf.left = 0, rf.right = 0;
    rf.topLeft = 20, rf.topRight = 30;
    rein::QuadStripNumberFields qf;
    qf.side1 = 0, qf.side2 = 1, qf.arc = 0;
    qf.side2Arc = 200, qf.side2Centre = 50;
    stripsets::GiveOnly(doc_->GetShapeList(), rect, stripsets::StripSet(*rect, kPatternRectSideNumber, rein::Pack(rf)));
    stripsets::GiveOnly(doc_->GetShapeList(), quad, stripsets::StripSet(*quad, kPatternQuadSideNumber, rein::Pack(qf)));
    auto middles = [this](const CShape2D* s) {
        std::vector<Centre> out;
        for (const ReinBar& b : Sets(s)[0].bars)
            if (const auto* l = dynamic_cast<const CLine*>(b.shape.get())) out.push_back({l->GetAreaCentre().x, l->GetAreaCentre().y});
        return out;
    };
    struct Case {
        const char* what;
        CShape2D* shape;
        int page;
        int field;
        const char* shown;
        const char* text;
        std::vector<Centre> strips;
    };
    const Case cases[] = {
        {"rectangle, top strips", rect, 2115, 3270, "2", "3", {{170, 99.4}, {295, 99.4}, {420, 99.4}}},
        {"quadrant, side-2 corner cover", quad, 2120, 3296, "50", "100", {{650, 700.6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectOnly(c.shape, 0);
        CDlgBase* page = Shown();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetTemplateId(), c.page);
        EXPECT_EQ(page->GetItemText(c.field), c.shown);
        const size_t base = host_.labels.size();
        EXPECT_TRUE(Commit(*page, c.field, c.text)) << lastMessage_;
        EXPECT_EQ(host_.labels.size() - base, 1u);
        const std::vector<Centre> got = middles(c.shape);
        ASSERT_EQ(got.size(), c.strips.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.strips[i].x, 2e-3) << i;
            EXPECT_NEAR(got[i].y, c.strips[i].y, 2e-3) << i;
        }
    }
    // The quadrant's sides named by its direction.
    EXPECT_EQ(Shown()->GetItemText(3288 + CFormulaFormBase::kLabelOffset), "Bottom Strips:");
    EXPECT_EQ(Shown()->GetItemText(3287 + CFormulaFormBase::kLabelOffset), "Left Strips:");
}

// A circle's strips come from a file too, by number or at a spacing round
// the circle. They are bonded to its face, so a complete FRP choice (the
// FRP kind, its type and its size) asks no cover: the page hides the
// "Cover:" row and its label; any other material, or an FRP choice short
// of its size or with more entries, shows them. The circle of diameter 500
// at (100, 100) (centre (350, 350)) with 4 strips of 1.2 x 100 from the
// top at cover 40. 2 strips instead: each bent over 100 / 250 = 0.4 rad
// clockwise from its angle, its area centre on the middle of the
// thickness (rho 250.6) at rho sin(0.2) / 0.2 = 248.9327 from the centre at
// the mid angles 0.2 and 0.2 + pi from the top: (350 + 248.9327 sin,
// 350 - 248.9327 cos) = (399.4553, 106.0294) and (300.5447, 593.9706). The
// cover the file gave stays in the pattern.
TEST_F(FormulaPages, CircleStripPagesHideTheCoverOfACompleteFrpChoice) {
    CShape2D* circle = Add(std::make_unique<CCircle>(1, 250.0f), 100, 100);
    CXSectionShapeList& list = doc_->GetShapeList();
    rein::CircleNumberFields number;
    number.count = 4;
    number.cover = 40.0f;
    rein::CircleSpacingFields spacing;
    struct Case {
        const char* what;
        int32_t pattern;
        std::vector<int32_t> barData;
        bool cover;
    };
    const Case cases[] = {
        {"number, FRP type and size", kPatternCircleNumber, {kBarDataStrip, 0, 0}, false},
        {"spacing, FRP type and size", kPatternCircleSpacing, {kBarDataStrip, 0, 0}, false},
        {"number, FRP of another type and size", kPatternCircleNumber, {kBarDataStrip, 1, 2}, false},
        {"number, FRP without its size", kPatternCircleNumber, {kBarDataStrip, 0}, true},
        {"number, FRP with a fourth entry", kPatternCircleNumber, {kBarDataStrip, 0, 0, 0}, true},
        {"number, the size without a choice", kPatternCircleNumber, {kBarDataStrip, 0, -1}, true},
        {"spacing, bars", kPatternCircleSpacing, {kBarDataBars, 0, 0}, true},
        {"number, prestressing bar", kPatternCircleNumber, {kBarDataPrestressBar, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CReinforcement set = stripsets::StripSet(
            *circle, c.pattern, c.pattern == kPatternCircleNumber ? rein::Pack(number) : rein::Pack(spacing));
        set.formula->barData = c.barData;
        stripsets::GiveOnly(list, circle, std::move(set));
        SelectOnly(circle, 0);
        CDlgBase* page = Shown();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetTemplateId(), c.pattern);
        EXPECT_EQ(page->IsItemVisible(CFormulaFormBase::kCover), c.cover);
        EXPECT_EQ(page->IsItemVisible(CFormulaFormBase::kCover + CFormulaFormBase::kLabelOffset), c.cover);
    }
    // The strips' page without its cover still takes its number.
    stripsets::GiveOnly(list, circle, stripsets::StripSet(*circle, kPatternCircleNumber, rein::Pack(number)));
    SelectOnly(circle, 0);
    CDlgBase& page = *Shown();
    ASSERT_FALSE(page.IsItemVisible(CFormulaFormBase::kCover));
    EXPECT_EQ(page.GetItemText(1090), "4");
    const size_t base = host_.labels.size();
    EXPECT_TRUE(Commit(page, 1090, "2")) << lastMessage_;
    EXPECT_EQ(host_.labels.size() - base, 1u);
    std::vector<Centre> middles;
    for (const ReinBar& b : Sets(circle)[0].bars)
        if (const auto* l = dynamic_cast<const CLine*>(b.shape.get()))
            middles.push_back({l->GetAreaCentre().x, l->GetAreaCentre().y});
    ASSERT_EQ(middles.size(), 2u);
    EXPECT_NEAR(middles[0].x, 399.4553, 2e-3);
    EXPECT_NEAR(middles[0].y, 106.0294, 2e-3);
    EXPECT_NEAR(middles[1].x, 300.5447, 2e-3);
    EXPECT_NEAR(middles[1].y, 593.9706, 2e-3);
    EXPECT_FLOAT_EQ(rein::CircleNumberOf(*Sets(circle)[0].formula).cover, 40.0f);
}

// The pattern dialog of a circle asks the same of its own material lists:
// the "Cover:" rows of its number-of-bars, spacing and angle pages (and
// their labels) hide for a complete FRP choice and show for every other.
// The dialog builds no page for FRP (it refuses it), so the lists are set
// as a file's FRP set gives them, the bar pages left as they were.
TEST_F(FormulaPages, TheCircleDialogHidesTheCoverOfACompleteFrpChoice) {
    Add(std::make_unique<CCircle>(1, 250.0f), 100, 100);
    view_->MousePress(0, 350, 350);
    view_->MouseRelease(0, 350, 350);
    using namespace reindlg;
    struct Case {
        const char* what;
        std::vector<int> rows;  // levels 1 on; the rest without a choice
        bool cover;
    };
    const std::vector<Case> cases = {
        {"bars, type, size and bundle", {kBarDataBars, 0, 0, 0}, true},
        {"FRP alone", {kBarDataStrip}, true},
        {"FRP and its type", {kBarDataStrip, 0}, true},
        {"FRP, its type and size", {kBarDataStrip, 0, 0}, false},
        {"FRP with a fourth choice", {kBarDataStrip, 0, 0, 0}, true},
        {"prestressing bar, size and type", {kBarDataPrestressBar, 0, 0}, true},
    };
    const std::pair<int, int> pages[] = {{kPatternCircleNumber, kCircleCover},
                                         {kPatternCircleSpacing, kCircleSpacingCover},
                                         {kPatternCircleGeneralAngleBar, kAngleBarCover}};
    std::vector<std::string> wrong;
    bool opened = false;
    DialogPort::SetScript([&](CDlgBase& d) {
        auto& dlg = static_cast<CSwitchDlg&>(d);
        opened = dlg.GetCurrentPage() != 0;
        for (const Case& c : cases)
            for (const auto& page : pages) {
                for (int level = kLevel1; level <= kLevel6; ++level) {
                    if (!d.FindControl(level)) continue;
                    const size_t i = static_cast<size_t>(level - kLevel1);
                    if (i < c.rows.size() && d.FindControl(level)->items.empty()) d.SetComboItems(level, {"row"});
                    d.SetComboSelection(level, i < c.rows.size() ? c.rows[i] : -1);
                }
                dlg.SelectPage(page.first);
                const bool shown = d.IsItemVisible(page.second);
                const bool label = d.IsItemVisible(page.second + kLabelOffset);
                if (dlg.GetCurrentPage() != page.first || shown != c.cover || label != c.cover)
                    wrong.push_back(std::string(c.what) + " on page " + std::to_string(page.first));
            }
        d.OnCommand(kIdCancel);
    });
    ASSERT_TRUE(view_->OnCommand(XSectionEditorView::kReinforcement));
    EXPECT_TRUE(opened);
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace xsformulatest
