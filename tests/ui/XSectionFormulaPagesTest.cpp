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

#include "app/ConfigSetting.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "graphics/XSectionEditorView.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/CrossSectionRun.h"
#include "ui/ReinPatternDialogs.h"
#include "ui/XSectionCutPage.h"
#include "ui/XSectionFormulaPages.h"
#include "ui/XSectionPropertyPages.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/ReinFormulas.h"

namespace xsformulatest {

constexpr double kPi = 3.14159265358979323846;

class UndoHost : public BuiltinDocumentHost {
public:
    void AddUndoStep(const std::string& label, CDruxDoc*) override { labels.push_back(label); }
    std::vector<std::string> labels;
};

// What the user picks and types in the pattern dialog.
struct Entry {
    std::string size = "N20";
    int bundle = 0;
    int patternRow = 0;
    std::vector<std::pair<int, std::string>> typed;
};

struct Centre {
    double x, y;
};

class FormulaPages : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        crosssectionrun::Start(folder_);
        DocServices().SetRuntimeDirectory(folder_);
        savedXml_ = CConfigSetting::GetSaveOutputXml();
        CConfigSetting::SetSaveOutputXml(0);
        TheApp().OnNewCrossSection();
        doc_ = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
        ASSERT_NE(doc_, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        before_ = &DocHost();
        SetDocHost(&host_);
        view_ = std::make_unique<XSectionEditorView>(*doc_);
        view_->SetClientSize(1000, 800);
        view_->SetZoom(1.0f);
        view_->SetScroll(0, 0);
        view_->SetGrid(XSectionGridLook{}, false, false);
        XSectionPageHost host;
        host.doc = doc_;
        host.editor = &view_->Editor();
        host.repaint = [this] { ++repaints_; };
        sheet_ = std::make_unique<CXSectionPropertySheet>(host);
    }
    void TearDown() override {
        DialogPort::SetScript(nullptr);
        sheet_.reset();
        view_.reset();
        SetDocHost(before_);
        CConfigSetting::SetSaveOutputXml(savedXml_);
        crosssectionrun::End();
    }

    CShape2D* Add(std::unique_ptr<CShape2D> s, float x, float y) {
        s->MoveTo(x, y);
        return doc_->GetShapeList().AddShape(std::move(s));
    }
    // The shape clicked at the point, its pattern dialog filled in and OK;
    // then its new set alone selected (as a click on one of its bars
    // selects it) and the palette shown for the selection.
    void Reinforce(CShape2D* shape, float atX, float atY, const Entry& e) {
        view_->MousePress(0, static_cast<int>(atX), static_cast<int>(atY));
        view_->MouseRelease(0, static_cast<int>(atX), static_cast<int>(atY));
        ASSERT_TRUE(view_->Editor().IsSelected(shape));
        std::string shown;
        DialogPort::SetScript([&shown, e](CDlgBase& d) {
            if (const DlgControl* sizes = d.FindControl(reindlg::kLevel3))
                for (size_t i = 0; i < sizes->items.size(); ++i)
                    if (sizes->items[i].rfind(e.size, 0) == 0) d.SelectComboFromWindow(reindlg::kLevel3, int(i));
            d.SelectComboFromWindow(reindlg::kLevel4, e.bundle);
            d.ClickListRowFromWindow(reindlg::kPatternList, e.patternRow);
            for (const auto& typed : e.typed) {
                d.SetItemTextFromWindow(typed.first, typed.second);
                d.OnKillFocus(typed.first);
            }
            const size_t before = plat::DefaultHeadlessUi().messages.size();
            d.OnCommand(kIdOk);
            if (plat::DefaultHeadlessUi().messages.size() > before) {
                shown = plat::DefaultHeadlessUi().LastMessage();
                d.OnCommand(kIdCancel);
            }
        });
        const size_t sets = Sets(shape).size();
        ASSERT_TRUE(view_->OnCommand(XSectionEditorView::kReinforcement));
        ASSERT_EQ(shown, "");
        ASSERT_EQ(Sets(shape).size(), sets + 1);
        SelectOnly(shape, static_cast<int>(sets));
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
    const std::vector<CReinforcement>& Sets(const CShape2D* s) { return doc_->GetShapeList().GetReinforcement(s); }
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
    static bool HasCentre(const CReinforcement& set, double x, double y) {
        for (const Centre& c : Centres(set))
            if (std::fabs(c.x - x) < 1e-2 && std::fabs(c.y - y) < 1e-2) return true;
        return false;
    }
    static float Text(const CDlgBase& page, int id) { return std::stof(page.GetItemText(id)); }

    std::string folder_;
    int savedXml_ = 0;
    UndoHost host_;
    DocumentHost* before_ = nullptr;
    CXSectionDoc* doc_ = nullptr;
    std::unique_ptr<XSectionEditorView> view_;
    std::unique_ptr<CXSectionPropertySheet> sheet_;
    int repaints_ = 0;
    std::string lastMessage_;
};

// The rectangle's "Number of Bars" page on a 400 x 600 rectangle at
// (100, 100) with N20 at 40 cover, 2 bars a side (the corners). Bars are
// laid by their faces: a side's first and last bar centres stand
// cover + 10 in from the faces, the others spread evenly between.
TEST_F(FormulaPages, RectangleNumberOfBarsPageTakesItsFieldsInTheirRanges) {
    CShape2D* rect = Add(std::make_unique<CRecta>(1, 400.0f, 600.0f), 100, 100);
    Reinforce(rect, 300, 400, Entry{});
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
    CShape2D* rect = Add(std::make_unique<CRecta>(1, 400.0f, 600.0f), 100, 100);
    Reinforce(rect, 300, 400, Entry{});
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
    CShape2D* rect = Add(std::make_unique<CRecta>(1, 400.0f, 600.0f), 100, 100);
    Reinforce(rect, 300, 400, Entry{});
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
// one field edited, the bars where the hand layout puts them.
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
        // A bundle of two N20 at an offset from the corner: X 200 puts its
        // centre at (300, 100); the two bars touch across it, 10 either side.
        {"rectangle offset", kShapeRectangle, 2, 1, "N20", kPatternRectGeneralBar, 3249, "200",
         [](const CReinforcement& s, double x, double y) {
             ASSERT_EQ(Centres(s).size(), 2u);
             EXPECT_TRUE(HasCentre(s, x + 210, y));
             EXPECT_TRUE(HasCentre(s, x + 190, y));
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
        // A bundle of two N24 at Y offset -100 from the centre (up the
        // screen): bar centres at (cx +- 12, cy - 100).
        {"circle offset", kShapeCircle, 2, 1, "N24", kPatternCircleGeneralBar, 3250, "-100",
         [](const CReinforcement& s, double cx, double cy) {
             ASSERT_EQ(Centres(s).size(), 2u);
             EXPECT_TRUE(HasCentre(s, cx + 12, cy - 100));
             EXPECT_TRUE(HasCentre(s, cx - 12, cy - 100));
         }},
        // One N24 at 90 degrees (counter-clockwise on the screen from +x:
        // straight up) at 40 cover: (cx, cy - (250 - 40 - 12)).
        {"circle angle", kShapeCircle, 3, 0, "N24", kPatternCircleGeneralAngleBar, 3251, "90",
         [](const CReinforcement& s, double cx, double cy) {
             ASSERT_EQ(s.bars.size(), 1u);
             EXPECT_TRUE(HasCentre(s, cx, cy - 198));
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
        // A bundle of two N24 at (100, 50) from the centre corner.
        {"quadrant offset", kShapeQuadCircle, 2, 1, "N24", kPatternQuadGeneralBar, 3249, "100",
         [](const CReinforcement& s, double cx, double cy) {
             ASSERT_EQ(Centres(s).size(), 2u);
             EXPECT_TRUE(HasCentre(s, cx + 112, cy + 50));
             EXPECT_TRUE(HasCentre(s, cx + 88, cy + 50));
         }},
    };
    float across = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CShape2D> made;
        // Each shape stands apart from the others, 1200 to its right.
        if (c.shapeKind == kShapeRectangle) made = std::make_unique<CRecta>(1, 400.0f, 600.0f);
        else if (c.shapeKind == kShapeCircle) made = std::make_unique<CCircle>(1, 250.0f);
        else made = std::make_unique<CQuadCircle>(1, 2, 500.0f);  // "SE": its arc right and below the corner
        CShape2D* shape = Add(std::move(made), across, 100.0f);
        const CFPoint ref = shape->GetRefPoint();
        Entry e;
        e.size = c.size;
        e.patternRow = c.patternRow;
        e.bundle = c.bundle;
        if (c.pattern == kPatternQuadGeneralBar) e.typed = {{reindlg::kOffsetY, "50"}};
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

// The spacing pages keep one side with bars; "No Bar" switches its
// spacing field off; the quadrant's sides are named by its direction.
TEST_F(FormulaPages, SidesOfTheSpacingPages) {
    CShape2D* rect = Add(std::make_unique<CRecta>(1, 400.0f, 600.0f), 100, 100);
    Entry spacing;
    spacing.patternRow = 1;
    Reinforce(rect, 300, 400, spacing);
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
    CShape2D* a = Add(std::make_unique<CRecta>(1, 400.0f, 600.0f), 100, 100);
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
    CShape2D* rect = Add(std::make_unique<CRecta>(1, 400.0f, 600.0f), 100, 100);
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

}  // namespace xsformulatest
