// The palette's pattern pages, its concrete-type row and its cut page in
// the window: a section of rectangles, circles and quadrant circles, each
// reinforced by one of the patterns, saved and opened with File > Open;
// each set selected in turn shows its pattern's page, a value typed there
// places the set's bars anew in the drawing, and Undo (the tool bar's
// button) brings them back. Screenshots go to the build folder's
// "screenshots/".
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "platform/Ports.h"
#include "tests/app/qt/PagePathSession.h"
#include "ui/ReinPatternDialogs.h"
#include "ui/XSectionCutPage.h"
#include "ui/XSectionFormulaPages.h"
#include "ui/XSectionPropertyPages.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/InputTree.h"
#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/qt/XSectionViewWidget.h"

namespace xsformulawindow_test {

// A shape of the section, its set made through the pattern dialog (the
// dialog's defaults: N20, covers 40, 2 bars a side, 3 on an arc, 8 around
// a circle, spacings 150) and the edit made on its page. A set of one
// bundle placed by offsets is a single bar: its page is the single-bar
// page (the bundle's X and Y offsets), not its pattern's.
struct Case {
    const char* name;
    int kind;  // shape kind
    float x, y, size;
    int32_t pattern;
    int patternRow;                                   // in the dialog's list
    int bundle;                                       // the dialog's bundle row
    std::vector<std::pair<int, const char*>> typed;   // in the dialog
    int field;                                        // the page's field typed into
    const char* typed2;
    const char* shown;                                // what the field showed before
    size_t barsAfter;                                 // the set's bars afterwards (0: not checked)
    int type = 0;                                     // the dialog's reinforcement type row (1 mesh)
    const char* material = "N20";  // the size chosen
    bool singleBar = false;        // shown on the single-bar page
};

std::vector<Case> Cases() {
    using namespace reindlg;
    const std::vector<std::pair<int, const char*>> none;
    return {
        // 3 bars on the left side instead of 2: one more bar.
        {"rect_number", kShapeRectangle, 100, 100, 400, kPatternRectNumber, 0, 0, none, 3272, "3", "2", 5},
        // Left spacing 250 on the 500 between the end centres: 3 bars there
        // (at 150, 500 / 150 = 3.33: 5 bars), 12 - 2 = 10 in all.
        {"rect_spacing", kShapeRectangle, 600, 100, 400, kPatternRectSpacing, 1, 0, none, 3272, "250", "150", 10},
        {"rect_offset", kShapeRectangle, 1100, 100, 400, kPatternRectGeneralBar, 2, 1,
         {{kOffsetX, "100"}, {kOffsetY, "100"}}, kPageOffsetX, "200", "100", 2, 0, "N20", true},
        {"circle_number", kShapeCircle, 100, 800, 250, kPatternCircleNumber, 0, 0, none, 1090, "4", "8", 4},
        {"circle_spacing", kShapeCircle, 700, 800, 250, kPatternCircleSpacing, 1, 0, none, 1091, "100", "40", 0},
        {"circle_offset", kShapeCircle, 1300, 800, 250, kPatternCircleGeneralBar, 2, 1, none, kPageOffsetY, "-100", "0",
         2, 0, "N20", true},
        {"circle_angle", kShapeCircle, 1900, 800, 250, kPatternCircleGeneralAngleBar, 3, 0, none, 3251, "90", "0", 1},
        {"quad_number", kShapeQuadCircle, 100, 1500, 500, kPatternQuadNumber, 0, 0, none, 3286, "100", "40", 0},
        {"quad_spacing", kShapeQuadCircle, 700, 1500, 500, kPatternQuadSpacing, 1, 0, none, 3286, "100", "40", 0},
        {"quad_offset", kShapeQuadCircle, 1300, 1500, 500, kPatternQuadGeneralBar, 2, 1,
         {{kOffsetX, "100"}, {kOffsetY, "100"}}, kPageOffsetY, "50", "100", 2, 0, "N20", true},
        // SL82 mesh (7.6 main wires at a pitch of 200), covers 40. Left
        // cover 60 on the 400 x 600 rectangle: still 9 wires (the walk of
        // 2 x (292.4 + 512.4) = 1609.6 at 200).
        {"rect_mesh", kShapeRectangle, 1600, 100, 400, kPatternRectMesh, 0, 0, none, 3268, "60", "40", 9,
         kBarDataMesh, "SL82"},
        // Cover 60 on the circle of 500: radius 186.2, 2 pi 186.2 / 200 =
        // 5.85, 6 wires instead of 7.
        {"circle_mesh", kShapeCircle, 2500, 800, 250, kPatternCircleCover, 0, 0, none, 1091, "60", "40", 6,
         kBarDataMesh, "SL82"},
        {"quad_mesh", kShapeQuadCircle, 1900, 1500, 500, kPatternQuadMesh, 0, 0, none, 3285, "60", "40", 0,
         kBarDataMesh, "SL82"},
    };
}

struct Centres {
    std::vector<std::pair<float, float>> at;
    bool operator==(const Centres& o) const { return at == o.at; }
};

class XSectionFormulaPagesWindow : public PagePathSession {
protected:
    CXSectionDoc* Section() const { return dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230)); }
    CXSectionPaletteWidget* Palette() const { return window_->findChild<CXSectionPaletteWidget*>(); }
    CXSectionViewWidget* Editor() const { return window_->findChild<CXSectionViewWidget*>(); }
    void ClickSectionNode(int viewId) {
        auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(2, 0));
        ASSERT_NE(tree, nullptr);
        const int i = tree->FindItemByViewId(viewId);
        ASSERT_GE(i, 0) << viewId;
        QTreeWidgetItem* item = tree->GetControlItem(i);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
    }
    // A new section with every case's shape, each reinforced through its
    // pattern dialog (one undo step each); the editor shown.
    void OpenSection() {
        ASSERT_TRUE(Start());
        window_->resize(1280, 800);
        window_->OnCommand(12772);  // File > New > Cross Section
        QApplication::processEvents();
        CXSectionDoc* doc = Section();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ClickSectionNode(42);
        ASSERT_NE(Editor(), nullptr);
        ASSERT_NE(Palette(), nullptr);
        for (const Case& c : Cases()) {
            std::unique_ptr<CShape2D> s;
            if (c.kind == kShapeRectangle) s = std::make_unique<CRecta>(1, c.size, 600.0f);
            else if (c.kind == kShapeCircle) s = std::make_unique<CCircle>(1, c.size);
            else s = std::make_unique<CQuadCircle>(1, 2, c.size);
            s->MoveTo(c.x, c.y);
            ASSERT_NE(doc->GetShapeList().AddShape(std::move(s)), nullptr);
        }
        const std::vector<Case> cases = Cases();
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.name);
            XSectionEditor& editor = Editor()->Engine()->Editor();
            // As a click on the shape does: the set added last (selected
            // as it was added) lets go.
            editor.DeselectAllReinforcement();
            editor.DeselectAll();
            editor.SetSelected(doc->GetShapeList().GetAt(static_cast<int>(i)), true);
            WhenDialogShown([&c](CDialogWidget& w) {
                QApplication::processEvents();
                if (c.type != 0) {
                    auto* types = w.findChild<QComboBox*>(QString::number(reindlg::kLevel1));
                    ASSERT_NE(types, nullptr);
                    types->setCurrentIndex(c.type);
                    emit types->activated(c.type);
                    QApplication::processEvents();
                }
                auto* sizes = w.findChild<QComboBox*>(QString::number(reindlg::kLevel3));
                ASSERT_NE(sizes, nullptr);
                const int row = sizes->findText(c.material, Qt::MatchStartsWith);
                ASSERT_GE(row, 0);
                sizes->setCurrentIndex(row);
                emit sizes->activated(row);
                if (c.type == 0) {
                    auto* bundles = w.findChild<QComboBox*>(QString::number(reindlg::kLevel4));
                    ASSERT_NE(bundles, nullptr);
                    bundles->setCurrentIndex(c.bundle);
                    emit bundles->activated(c.bundle);
                }
                auto* list = w.findChild<QListWidget*>(QString::number(reindlg::kPatternList));
                ASSERT_NE(list, nullptr);
                ASSERT_GT(list->count(), c.patternRow);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list->visualItemRect(list->item(c.patternRow)).center());
                QApplication::processEvents();
                for (const auto& t : c.typed) Type(w, t.first, t.second);
                QApplication::processEvents();
            });
            ClickButton(33089);  // Add/Change Reinforcement
            CDialogWidget::SetShownHook(nullptr);
            ASSERT_EQ(Section()->GetShapeList().GetReinforcement(Section()->GetShapeList().GetAt(static_cast<int>(i))).size(),
                      1u)
                << plat::DefaultHeadlessUi().LastMessage();
        }
        Editor()->Engine()->Editor().DeselectAllReinforcement();
        Editor()->Engine()->Editor().DeselectAll();
    }
    // Only the set of shape i selected, as a click on its bars does.
    void SelectSet(int shapeIndex) {
        CXSectionShapeList& list = Section()->GetShapeList();
        Editor()->Engine()->Editor().DeselectAll();
        for (int i = 0; i < list.GetCount(); ++i) {
            std::vector<CReinforcement> sets = list.GetReinforcement(list.GetAt(i));
            if (sets.empty()) continue;
            for (CReinforcement& s : sets) s.selected = i == shapeIndex ? 1 : 0;
            list.SetReinforcement(list.GetAt(i), std::move(sets));
        }
        Palette()->RefreshPage();
        QApplication::processEvents();
    }
    // The page a case's set shows.
    int PageOf(const Case& c) {
        return c.singleBar ? static_cast<int>(CXSectionPropertySheet::kSingleBarPage)
                           : Palette()->Sheet()->FormulaPageOf(c.pattern);
    }
    CDialogWidget* ShownPage(int index) {
        CXSectionPropertySheet* sheet = Palette()->Sheet();
        if (!sheet || sheet->Sheet().GetActiveIndex() != index) return nullptr;
        CDialogWidget* w = Palette()->PageWindow(sheet->Page(index));
        return w && w->isVisible() ? w : nullptr;
    }
    // The page lies inside the palette's pane, and so does every control
    // of it that shows; the window within 1280 x 800.
    void ShotOfPage(CDialogWidget* page, const std::string& name) {
        ASSERT_NE(page, nullptr);
        const QImage img = Shot(name);
        EXPECT_LE(img.width(), 1280);
        EXPECT_LE(img.height(), 800);
        for (QWidget* c : page->findChildren<QWidget*>()) {
            bool number = false;
            c->objectName().toInt(&number);
            if (!number || !c->isVisible()) continue;
            const QRect r(c->mapTo(Palette(), QPoint(0, 0)), c->size());
            EXPECT_TRUE(Palette()->rect().contains(r)) << name << " control " << c->objectName().toStdString()
                                                       << " at " << r.x() << "," << r.y() << " " << r.width()
                                                       << "x" << r.height() << " in " << Palette()->width() << "x"
                                                       << Palette()->height();
        }
    }
    Centres BarsOf(int shapeIndex) {
        CXSectionShapeList& list = Section()->GetShapeList();
        Centres out;
        if (list.GetReinforcement(list.GetAt(shapeIndex)).empty()) return out;
        for (const ReinBar& b : list.GetReinforcement(list.GetAt(shapeIndex))[0].bars) {
            // A mesh's cross wires (strips or a ring) are not its bars; each
            // bar of a bundle at its own centre.
            if (b.kind == kShapeLine || b.kind == kShapeRing) continue;
            for (const CFPoint& c : rein::BarCentres(b)) out.at.emplace_back(c.x, c.y);
        }
        return out;
    }
};

TEST_F(XSectionFormulaPagesWindow, EachPatternPageMovesTheBarsAndUndoPutsThemBack) {
    OpenSection();
    ASSERT_NE(Section(), nullptr);
    const std::vector<Case> cases = Cases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int shape = static_cast<int>(i);
        SelectSet(shape);
        const int index = PageOf(c);
        ASSERT_GE(index, 0);
        CDialogWidget* page = ShownPage(index);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(Edit(*page, c.field), nullptr);
        EXPECT_FLOAT_EQ(Edit(*page, c.field)->text().toFloat(), std::stof(c.shown));
        ShotOfPage(page, std::string("xsection_pattern_page_") + c.name);
        const Centres before = BarsOf(shape);

        Type(*page, c.field, c.typed2);
        QApplication::processEvents();
        const Centres after = BarsOf(shape);
        EXPECT_FALSE(after == before) << plat::DefaultHeadlessUi().LastMessage() << " bars " << after.at.size();
        if (c.barsAfter != 0) EXPECT_EQ(after.at.size(), c.barsAfter);
        EXPECT_TRUE(Section()->IsModified());

        ClickButton(1223);  // Undo
        QApplication::processEvents();
        EXPECT_TRUE(BarsOf(shape) == before);
        SelectSet(shape);
        page = ShownPage(index);
        ASSERT_NE(page, nullptr);
        EXPECT_FLOAT_EQ(Edit(*page, c.field)->text().toFloat(), std::stof(c.shown));
    }
}

// Ctrl+D in the first rectangle's top cover: all four covers take its
// value, the corner bars move 20 in (centres 60 + 10 from the faces), and
// Undo puts them back at 40 + 10.
TEST_F(XSectionFormulaPagesWindow, CtrlDFillsTheCoversAndUndoPutsThemBack) {
    OpenSection();
    ASSERT_NE(Section(), nullptr);
    SelectSet(0);
    const int index = Palette()->Sheet()->FormulaPageOf(kPatternRectNumber);
    CDialogWidget* page = ShownPage(index);
    ASSERT_NE(page, nullptr);
    QLineEdit* top = Edit(*page, 3266);
    ASSERT_NE(top, nullptr);
    if (QApplication::activeWindow() != window_.get()) QApplication::setActiveWindow(window_.get());
    top->setFocus(Qt::OtherFocusReason);
    top->selectAll();
    QTest::keyClicks(top, "60");
    QTest::keyClick(top, Qt::Key_D, Qt::ControlModifier);
    QApplication::processEvents();
    auto corner = [this] {
        const Centres c = BarsOf(0);
        float x = 1e9f, y = 1e9f;
        for (const auto& p : c.at) {
            x = std::min(x, p.first);
            y = std::min(y, p.second);
        }
        return std::make_pair(x, y);
    };
    EXPECT_FLOAT_EQ(corner().first, 170.0f);
    EXPECT_FLOAT_EQ(corner().second, 170.0f);
    page = ShownPage(index);
    ASSERT_NE(page, nullptr);
    for (int id : {3267, 3268, 3269}) EXPECT_FLOAT_EQ(Edit(*page, id)->text().toFloat(), 60.0f) << id;
    ClickButton(1223);  // Undo
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(corner().first, 150.0f);
    EXPECT_FLOAT_EQ(corner().second, 150.0f);
}

// The concrete type chosen on the shared page for two shapes, undone; the
// cut page's points typed and "Cut Shape" clicked, undone.
TEST_F(XSectionFormulaPagesWindow, ConcreteTypeAndCutPages) {
    OpenSection();
    ASSERT_NE(Section(), nullptr);
    SelectSet(-1);
    XSectionEditor& editor = Editor()->Engine()->Editor();
    CXSectionShapeList& list = Section()->GetShapeList();
    editor.SetSelected(list.GetAt(0), true);
    editor.SetSelected(list.GetAt(3), true);
    Palette()->RefreshPage();
    CDialogWidget* page = ShownPage(CXSectionPropertySheet::kSharedPage);
    ASSERT_NE(page, nullptr);
    auto* types = page->findChild<QComboBox*>(QString::number(kPageConcreteType));
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(types->isVisible());
    const int type = list.GetFileFields(list.GetAt(0)).concreteType;
    EXPECT_EQ(types->currentIndex(), type);
    ShotOfPage(page, "xsection_page_shared_concrete_type");
    emit types->activated(1 - type);
    QApplication::processEvents();
    EXPECT_EQ(Section()->GetShapeList().GetFileFields(Section()->GetShapeList().GetAt(0)).concreteType, 1 - type);
    EXPECT_EQ(Section()->GetShapeList().GetFileFields(Section()->GetShapeList().GetAt(3)).concreteType, 1 - type);
    ClickButton(1223);  // Undo
    QApplication::processEvents();
    EXPECT_EQ(Section()->GetShapeList().GetFileFields(Section()->GetShapeList().GetAt(0)).concreteType, type);

    // The first rectangle (100, 100, 400 x 600) cut along x 300, its right
    // part cut away: 200 wide is left.
    CXSectionShapeList& shapes = Section()->GetShapeList();
    XSectionEditor& e = Editor()->Engine()->Editor();
    e.DeselectAll();
    e.SetSelected(shapes.GetAt(0), true);
    ClickButton(1258);  // Cut shapes
    QApplication::processEvents();
    ASSERT_EQ(e.GetMode(), EditorMode::CutShape);
    Palette()->RefreshPage();
    page = ShownPage(CXSectionPropertySheet::kCutPage);
    ASSERT_NE(page, nullptr);
    const CFPoint o = Section()->GetOrigin();
    auto rel = [](float v, float origin) { return std::to_string(static_cast<int>(std::lround(v - origin))); };
    Type(*page, CDlgCutShape::kX1, rel(300, o.x).c_str());
    Type(*page, CDlgCutShape::kY1, rel(50, o.y).c_str());
    Type(*page, CDlgCutShape::kX2, rel(300, o.x).c_str());
    Type(*page, CDlgCutShape::kY2, rel(900, o.y).c_str());
    Type(*page, CDlgCutShape::kSideX, rel(450, o.x).c_str());
    Type(*page, CDlgCutShape::kSideY, rel(400, o.y).c_str());
    QApplication::processEvents();
    ShotOfPage(page, "xsection_page_cut");
    auto* cut = page->findChild<QPushButton*>(QString::number(CDlgCutShape::kCutShape));
    ASSERT_NE(cut, nullptr);
    const int count = Section()->GetShapeList().GetCount();
    QTest::mouseClick(cut, Qt::LeftButton);
    QApplication::processEvents();
    // The cut rectangle is the last shape now, x 100 to 300.
    CXSectionShapeList& after = Section()->GetShapeList();
    ASSERT_EQ(after.GetCount(), count);
    bool found = false;
    for (int i = 0; i < after.GetCount(); ++i) {
        CFRect r;
        after.GetAt(i)->GetBoundingRect(r);
        if (std::fabs(r.minX - 100.0f) < 1e-3 && std::fabs(r.maxX - 300.0f) < 1e-3 && std::fabs(r.minY - 100.0f) < 1e-3)
            found = true;
    }
    EXPECT_TRUE(found);
    ClickButton(1223);  // Undo: the whole rectangle again
    QApplication::processEvents();
    CFRect r;
    Section()->GetShapeList().GetAt(0)->GetBoundingRect(r);
    EXPECT_NEAR(r.maxX, 500.0f, 1e-3);
}

// A value typed and not yet committed (no Tab, no Enter) is committed by a
// click elsewhere on the page: on the page's own background (the focus
// stays) or on another of its fields (the click takes the focus). On every
// pattern page, and on the rectangle's own page (its width 500 instead of
// 400). Undo puts the bars back; a refused value (a count of 1001) keeps
// the focus in its field, and the click does nothing more.
TEST_F(XSectionFormulaPagesWindow, AClickElsewhereOnAPageCommitsTheFieldTyped) {
    OpenSection();
    ASSERT_NE(Section(), nullptr);
    if (QApplication::activeWindow() != window_.get()) QApplication::setActiveWindow(window_.get());
    auto typeOnly = [](CDialogWidget& w, int id, const char* text) {
        QLineEdit* edit = Edit(w, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QApplication::processEvents();
    };
    auto clickElsewhere = [](CDialogWidget& w, bool onField, int typedField = 0) {
        // Off a field: the page's heading, a label. On a field: the distance
        // to end of a pattern page, the other offset of the single-bar page.
        int other = CFormulaFormBase::kDistanceToEnd;
        if (w.Dialog().GetTemplateId() == 2140) other = typedField == kPageOffsetX ? kPageOffsetY : kPageOffsetX;
        QWidget* target = onField ? static_cast<QWidget*>(Edit(w, other))
                                  : w.findChild<QWidget*>(QString::number(kPageTitle));
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        QApplication::processEvents();
    };
    const std::vector<Case> cases = Cases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        for (bool onField : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (onField ? " on a field" : " on the page"));
            const int shape = static_cast<int>(i);
            SelectSet(shape);
            const int index = PageOf(c);
            CDialogWidget* page = ShownPage(index);
            ASSERT_NE(page, nullptr);
            const Centres before = BarsOf(shape);
            typeOnly(*page, c.field, c.typed2);
            EXPECT_TRUE(BarsOf(shape) == before);
            EXPECT_EQ(page->Dialog().GetFocusItem(), c.field);
            EXPECT_EQ(QApplication::focusWidget(), Edit(*page, c.field));
            clickElsewhere(*page, onField, c.field);
            EXPECT_FALSE(BarsOf(shape) == before);
            if (c.barsAfter != 0) EXPECT_EQ(BarsOf(shape).at.size(), c.barsAfter);
            ClickButton(1223);  // Undo
            QApplication::processEvents();
            EXPECT_TRUE(BarsOf(shape) == before);
        }
    }
    // A refused count: the message, the focus kept in the field, nothing
    // placed.
    SelectSet(0);
    const int index = Palette()->Sheet()->FormulaPageOf(kPatternRectNumber);
    CDialogWidget* page = ShownPage(index);
    ASSERT_NE(page, nullptr);
    const Centres before = BarsOf(0);
    const size_t messages = plat::DefaultHeadlessUi().messages.size();
    typeOnly(*page, 3272, "1001");
    clickElsewhere(*page, true);
    EXPECT_GT(plat::DefaultHeadlessUi().messages.size(), messages);
    EXPECT_EQ(QApplication::focusWidget(), Edit(*page, 3272));
    EXPECT_TRUE(BarsOf(0) == before);
    page->Dialog().OnCancel();
    QApplication::processEvents();

    // The rectangle's own page: the width typed, the page clicked.
    SelectSet(-1);
    XSectionEditor& editor = Editor()->Engine()->Editor();
    editor.SetSelected(Section()->GetShapeList().GetAt(0), true);
    Palette()->RefreshPage();
    QApplication::processEvents();
    CDialogWidget* rect = ShownPage(CXSectionPropertySheet::kRectPage);
    ASSERT_NE(rect, nullptr);
    typeOnly(*rect, kPageWidth, "500");
    clickElsewhere(*rect, false);
    CFRect r;
    Section()->GetShapeList().GetAt(0)->GetBoundingRect(r);
    EXPECT_NEAR(r.maxX - r.minX, 500.0f, 1e-3);
    ClickButton(1223);  // Undo
    QApplication::processEvents();
    Section()->GetShapeList().GetAt(0)->GetBoundingRect(r);
    EXPECT_NEAR(r.maxX - r.minX, 400.0f, 1e-3);
}

// "Repeat Data" in the pattern dialog: the top cover typed (no Tab) and the
// button clicked gives the four covers 55; OK places the new set's corner
// bars 55 + 10 in from the faces of the first rectangle (100, 100, 400 x
// 600): (165, 165) and (435, 635).
TEST_F(XSectionFormulaPagesWindow, RepeatDataInThePatternDialogFillsTheCovers) {
    OpenSection();
    ASSERT_NE(Section(), nullptr);
    XSectionEditor& editor = Editor()->Engine()->Editor();
    editor.DeselectAll();
    editor.SetSelected(Section()->GetShapeList().GetAt(0), true);
    std::vector<std::string> covers;
    WhenDialogShown([&covers](CDialogWidget& w) {
        using namespace reindlg;
        QApplication::processEvents();
        auto* sizes = w.findChild<QComboBox*>(QString::number(kLevel3));
        ASSERT_NE(sizes, nullptr);
        const int row = sizes->findText("N20", Qt::MatchStartsWith);
        sizes->setCurrentIndex(row);
        emit sizes->activated(row);
        auto* list = w.findChild<QListWidget*>(QString::number(kPatternList));
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
        QApplication::processEvents();
        QLineEdit* top = Edit(w, kRectCoverTop);
        ASSERT_NE(top, nullptr);
        if (QApplication::activeWindow() != &w) QApplication::setActiveWindow(&w);
        top->setFocus(Qt::OtherFocusReason);
        top->selectAll();
        QTest::keyClicks(top, "55");
        auto* repeat = w.findChild<QPushButton*>(QString::number(kRepeatData));
        ASSERT_NE(repeat, nullptr);
        EXPECT_FALSE(repeat->toolTip().isEmpty());
        QTest::mouseClick(repeat, Qt::LeftButton);
        QApplication::processEvents();
        for (int id : {kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom})
            covers.push_back(Edit(w, id)->text().toStdString());
        EXPECT_EQ(QApplication::focusWidget(), top);
        w.Dialog().OnCommand(kIdOk);
        QApplication::processEvents();
    });
    ClickButton(33089);  // Add/Change Reinforcement
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(covers, std::vector<std::string>(4, "55"));
    const std::vector<CReinforcement>& sets = Section()->GetShapeList().GetReinforcement(Section()->GetShapeList().GetAt(0));
    ASSERT_EQ(sets.size(), 2u) << plat::DefaultHeadlessUi().LastMessage();
    std::vector<std::pair<float, float>> at;
    for (const ReinBar& b : sets[1].bars) {
        const CFPoint c = rein::BarCentre(b);
        at.emplace_back(c.x, c.y);
    }
    for (const auto& want : std::vector<std::pair<float, float>>{{165.0f, 165.0f}, {435.0f, 635.0f}})
        EXPECT_TRUE(std::any_of(at.begin(), at.end(), [&want](const std::pair<float, float>& p) {
            return std::fabs(p.first - want.first) < 1e-2f && std::fabs(p.second - want.second) < 1e-2f;
        })) << want.first << " " << want.second;
}

}  // namespace xsformulawindow_test
