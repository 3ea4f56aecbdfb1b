// The property pages of the drawing palette in the window: a reinforced
// section (a rectangle with its sets, saved by the engine as a file holds
// them) opened with File > Open, its editor shown, and the page of each
// selection looked at; a bar's X offset typed on the single-bar page moves
// the bar in the drawing, and Undo puts it back. Screenshots go to the
// build folder's "screenshots/". The palette's own spacings read and show
// in the unit of the picture beside them.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigSetting.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/PropertiesTreeDoc.h"
#include "platform/Files.h"
#include "tests/support/SecondRun.h"
#include "ui/XSectionDialogs.h"
#include "ui/qt/InputTree.h"
#include "platform/Ports.h"
#include "tests/app/qt/PagePathSession.h"
#include "ui/XSectionPropertyPages.h"
#include "ui/XSectionPalette.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/TransBmp.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/qt/XSectionViewWidget.h"

namespace xspalettepages_test {

constexpr const char* kPreferencesVar = "DRUX_PALETTE_SECOND_RUN_PREFERENCES";

ReinBar CircleBar(float diameter, float x, float y) {
    ReinBar bar;
    bar.kind = kShapeCircle;
    bar.shape = std::make_unique<CCircle>(0, diameter / 2.0f);
    bar.shape->MoveTo(x - diameter / 2.0f, y - diameter / 2.0f);
    bar.fields.bar = 1;
    return bar;
}

CReinforcement SetOf(const std::vector<std::pair<float, float>>& at, int selected) {
    CReinforcement set;
    for (const auto& p : at) set.AddBar(CircleBar(20.0f, p.first, p.second));
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = kPatternRectGeneralBar;
    set.formula->distanceToEnd = 100000.0f;
    set.formula->barData = {kBarDataBars, 0, 3, 0};
    set.formula->barTemplate = CircleBar(20.0f, 10.0f, 10.0f);
    set.formula->parameters = {0, 0, 0};  // x and y offset, direction
    set.selected = selected;
    return set;
}

class XSectionPalettePages : public PagePathSession {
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
    // The 400 x 600 rectangle at (100, 100) with a set of one N20 at
    // (150, 650) (selected as the file says) and a set of two at the top,
    // saved, closed and opened again; the editor shown.
    void OpenReinforcedSection() {
        ASSERT_TRUE(Start());
        window_->resize(1280, 800);  // the screen the pages are to fit
        window_->OnCommand(12772);  // File > New > Cross Section
        QApplication::processEvents();
        CXSectionDoc* doc = Section();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        auto rect = std::make_unique<CRecta>(1, 400.0f, 600.0f);
        rect->MoveTo(100.0f, 100.0f);
        CShape2D* shape = doc->GetShapeList().AddShape(std::move(rect));
        auto hole = std::make_unique<CCircle>(0, 50.0f);
        hole->MoveTo(250.0f, 300.0f);
        doc->GetShapeList().AddShape(std::move(hole));
        std::vector<CReinforcement> sets;
        sets.push_back(SetOf({{150.0f, 650.0f}}, 1));
        sets.push_back(SetOf({{150.0f, 150.0f}, {450.0f, 150.0f}}, 0));
        doc->GetShapeList().SetReinforcement(shape, std::move(sets));
        const std::string path = folder_ + "reinforced.kpx";
        ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
        doc->SetModifiedFlag(false);
        GetMainFrame()->CloseCurrentDoc();
        QApplication::processEvents();
        ASSERT_NE(TheApp().OpenDocumentFile(path), nullptr) << plat::DefaultHeadlessUi().LastMessage();
        QApplication::processEvents();
        ClickSectionNode(42);
        ASSERT_NE(Editor(), nullptr);
        ASSERT_NE(Palette(), nullptr);
        Palette()->RefreshPage();
        QApplication::processEvents();
    }
    // File > New > Cross Section, its drawing palette opened from the
    // tree and the window active.
    void OpenThePaletteOfANewSection(CXSectionPaletteWidget*& palette) {
        ASSERT_TRUE(Start());
        window_->resize(1280, 800);
        window_->OnCommand(12772);  // File > New > Cross Section
        QApplication::processEvents();
        ASSERT_NE(Section(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ClickSectionNode(42);
        palette = Palette();
        ASSERT_NE(palette, nullptr);
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        QApplication::processEvents();
    }
    // The window of the page shown, which must be the page of the index.
    CDialogWidget* ShownPage(int index) {
        CXSectionPropertySheet* sheet = Palette()->Sheet();
        if (!sheet || sheet->Sheet().GetActiveIndex() != index) return nullptr;
        CDialogWidget* w = Palette()->PageWindow(sheet->Page(index));
        return w && w->isVisible() ? w : nullptr;
    }
    // The screenshot of the window with the page; the page lies inside the
    // palette's pane and the window within 1280 x 800.
    void ShotOfPage(CDialogWidget* page, const std::string& name) {
        ASSERT_NE(page, nullptr);
        const QImage img = Shot(name);
        EXPECT_LE(img.width(), 1280);
        EXPECT_LE(img.height(), 800);
        const QRect inPane(page->mapTo(Palette(), QPoint(0, 0)), page->size());
        EXPECT_TRUE(Palette()->rect().contains(inPane)) << name << " " << inPane.x() << "," << inPane.y() << " " << inPane.width() << "x" << inPane.height() << " in " << Palette()->width() << "x" << Palette()->height();
        // Every control of the page that shows lies inside the pane.
        for (QWidget* c : page->findChildren<QWidget*>()) {
            bool number = false;
            c->objectName().toInt(&number);
            if (!number || !c->isVisible()) continue;
            const QRect r(c->mapTo(Palette(), QPoint(0, 0)), c->size());
            EXPECT_TRUE(Palette()->rect().contains(r)) << name << " control " << c->objectName().toStdString();
        }
    }
    // New Rectangle, 100 x 100 and void, placed with its centre on the
    // top-left bar (150, 150) of the reinforced section.
    void DrawVoidOverTopLeftBar() {
        WhenDialogShown([](CDialogWidget& w) {
            Type(w, CDlgRect::kWidth, "100");
            Type(w, CDlgRect::kHeight, "100");
            auto* hollow = w.findChild<QRadioButton*>(QString::number(xsdlg::kVoid));
            ASSERT_NE(hollow, nullptr);
            QTest::mouseClick(hollow, Qt::LeftButton, Qt::NoModifier, QPoint(8, hollow->height() / 2));
            ASSERT_TRUE(hollow->isChecked());
        });
        ClickButton(33081);
        CDialogWidget::SetShownHook(nullptr);
        XSectionEditorView* view = Editor()->Engine();
        ASSERT_NE(view->Editor().GetFloatingShape(), nullptr);
        const float z = view->GetZoom();
        const QPoint at(static_cast<int>(std::lround(150.0f * z)) - view->GetScrollX(),
                        static_cast<int>(std::lround(150.0f * z)) - view->GetScrollY());
        QWidget* viewport = Editor()->Canvas()->viewport();
        ASSERT_TRUE(viewport->rect().contains(at));
        QTest::mouseMove(viewport, at - QPoint(4, 4));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    QCheckBox* AutoDeleteBox() const {
        return Palette()->Form()->findChild<QCheckBox*>(QString::number(CXSectionPalette::kAutoDelete));
    }
    // The centres of the bars of the rectangle's second set (the two at
    // the top).
    std::vector<float> TopSetCentresX() {
        CXSectionShapeList& list = Section()->GetShapeList();
        std::vector<float> xs;
        const std::vector<CReinforcement>& sets = list.GetReinforcement(list.GetAt(0));
        if (sets.size() < 2) return xs;
        for (const ReinBar& b : sets[1].bars) xs.push_back(b.shape->GetRefPoint().x);
        return xs;
    }
    const CCircle* Bar(int set, int bar) {
        CXSectionShapeList& list = Section()->GetShapeList();
        return dynamic_cast<const CCircle*>(list.GetReinforcement(list.GetAt(0))[static_cast<size_t>(set)]
                                                .bars[static_cast<size_t>(bar)]
                                                .shape.get());
    }
};

TEST_F(XSectionPalettePages, TheSingleBarPageMovesTheBarAndUndoPutsItBack) {
    OpenReinforcedSection();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    // The file's selected set of one bar shows the single-bar page: the
    // bar's centre (150, 650) from the rectangle's corner (100, 100).
    CDialogWidget* page = ShownPage(CXSectionPropertySheet::kSingleBarPage);
    ASSERT_NE(page, nullptr);
    QLineEdit* offsetX = Edit(*page, kPageOffsetX);
    ASSERT_NE(offsetX, nullptr);
    EXPECT_EQ(offsetX->text().toFloat(), 50.0f);
    EXPECT_EQ(Edit(*page, kPageOffsetY)->text().toFloat(), 550.0f);
    ShotOfPage(page, "xsection_page_single_bar");

    // X Offset 80: the bar's centre to x 100 + 80 = 180, in the drawing.
    Type(*page, kPageOffsetX, "80");
    QApplication::processEvents();
    ASSERT_NE(Bar(0, 0), nullptr);
    EXPECT_FLOAT_EQ(Bar(0, 0)->GetCentreX(), 180.0f);
    EXPECT_FLOAT_EQ(Bar(0, 0)->GetCentreY(), 650.0f);
    EXPECT_TRUE(Section()->IsModified());
    // Undo (the tool bar's button) brings the bar back to x 150, and the
    // page shows its offset 50 again.
    ClickButton(1223);
    QApplication::processEvents();
    ASSERT_NE(Bar(0, 0), nullptr);
    EXPECT_FLOAT_EQ(Bar(0, 0)->GetCentreX(), 150.0f);
    Palette()->RefreshPage();
    page = ShownPage(CXSectionPropertySheet::kSingleBarPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Edit(*page, kPageOffsetX)->text().toFloat(), 50.0f);
}

// Enter in a field of the palette applies its value as Tab does: X
// Offset 120 and Enter on the single-bar page moves the bar's centre to x
// 100 + 120 = 220; then the rectangle selected alone, its Width 500 and
// Enter makes it 500 wide.
TEST_F(XSectionPalettePages, EnterInAPageFieldAppliesItsValue) {
    OpenReinforcedSection();
    CDialogWidget* page = ShownPage(CXSectionPropertySheet::kSingleBarPage);
    ASSERT_NE(page, nullptr);
    auto typeAndEnter = [](CDialogWidget& w, int id, const char* text) {
        QLineEdit* edit = Edit(w, id);
        ASSERT_NE(edit, nullptr) << id;
        if (QApplication::activeWindow() != &w) QApplication::setActiveWindow(&w);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    };
    typeAndEnter(*page, kPageOffsetX, "120");
    ASSERT_NE(Bar(0, 0), nullptr);
    EXPECT_FLOAT_EQ(Bar(0, 0)->GetCentreX(), 220.0f);
    EXPECT_FLOAT_EQ(Bar(0, 0)->GetCentreY(), 650.0f);
}

// The other pages for their selections, each looked at: both sets
// selected (the list), the rectangle alone (its page), the rectangle and
// the hole (the shared page).
TEST_F(XSectionPalettePages, EachSelectionShowsItsPage) {
    OpenReinforcedSection();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    CXSectionShapeList& list = doc->GetShapeList();
    CShape2D* rect = list.GetAt(0);
    CShape2D* hole = list.GetAt(1);
    std::vector<CReinforcement> sets = list.GetReinforcement(rect);
    sets[1].selected = 1;
    list.SetReinforcement(rect, std::move(sets));
    Palette()->RefreshPage();
    CDialogWidget* page = ShownPage(CXSectionPropertySheet::kReinListPage);
    ASSERT_NE(page, nullptr);
    auto* rows = page->findChild<QWidget*>(QString::number(kPageReinList));
    ASSERT_NE(rows, nullptr);
    ShotOfPage(page, "xsection_page_reinforcement_list");

    sets = list.GetReinforcement(rect);
    for (CReinforcement& s : sets) s.selected = 0;
    list.SetReinforcement(rect, std::move(sets));
    XSectionEditor& editor = Editor()->Engine()->Editor();
    editor.SetSelected(rect, true);
    Palette()->RefreshPage();
    page = ShownPage(CXSectionPropertySheet::kRectPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Edit(*page, kPageWidth)->text().toFloat(), 400.0f);
    ShotOfPage(page, "xsection_page_rectangle");

    editor.SetSelected(hole, true);
    Palette()->RefreshPage();
    page = ShownPage(CXSectionPropertySheet::kSharedPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Edit(*page, kPageX)->isVisible());
    EXPECT_FALSE(Edit(*page, kPageWidth)->isVisible());
    ShotOfPage(page, "xsection_page_shared");

    editor.DeselectAll();
    editor.SetSelected(hole, true);
    Palette()->RefreshPage();
    page = ShownPage(CXSectionPropertySheet::kCirclePage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Edit(*page, kPageRadius)->text().toFloat(), 50.0f);
    ShotOfPage(page, "xsection_page_circle");
}

// The shared page packs the rows the selection shares one under another:
// a rectangle with a circle shares X and Y only, two rectangles X, Y,
// Length and Width as well; below them Solid and Void on one line, the
// concrete type's label over its list, and the two moves side by side. No
// two controls that show overlap, each row stands below the one before
// in the order given, and no row is left empty between them (the gap from
// one row to the next is the layout's spacing, under 12 pixels).
TEST_F(XSectionPalettePages, TheSharedPageStacksItsRowsWithoutOverlapOrGap) {
    OpenReinforcedSection();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    CXSectionShapeList& list = doc->GetShapeList();
    std::vector<CReinforcement> sets = list.GetReinforcement(list.GetAt(0));
    for (CReinforcement& s : sets) s.selected = 0;
    list.SetReinforcement(list.GetAt(0), std::move(sets));
    auto second = std::make_unique<CRecta>(1, 200.0f, 200.0f);
    second->MoveTo(600.0f, 100.0f);
    list.AddShape(std::move(second));
    struct Case {
        const char* what;
        int other;
        std::vector<int> rows;  // one control of each row, top to bottom
    } cases[] = {{"rectangle and circle", 1, {kPageX, kPageY, kPageSolid, kPageConcreteTypeLabel, kPageConcreteType,
                                              kPageMoveTo}},
                 {"two rectangles", 2, {kPageX, kPageY, kPageWidth, kPageDepth, kPageSolid, kPageConcreteTypeLabel,
                                        kPageConcreteType, kPageMoveTo}}};
    XSectionEditor& editor = Editor()->Engine()->Editor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.DeselectAll();
        editor.SetSelected(list.GetAt(0), true);
        editor.SetSelected(list.GetAt(c.other), true);
        Palette()->RefreshPage();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        CDialogWidget* page = ShownPage(CXSectionPropertySheet::kSharedPage);
        ASSERT_NE(page, nullptr);
        ShotOfPage(page, std::string("xsection_page_shared_") + (c.other == 1 ? "mixed" : "rectangles"));
        std::vector<std::pair<int, QRect>> shown;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            bool number = false;
            const int id = w->objectName().toInt(&number);
            // A combo box's edit part carries the box's name.
            if (!number || !w->isVisible() || w->parentWidget()->objectName() == w->objectName()) continue;
            shown.emplace_back(id, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << shown[i].first << " and " << shown[j].first << " overlap";
        auto rectOf = [&](int id) {
            for (const auto& s : shown)
                if (s.first == id) return s.second;
            ADD_FAILURE() << id << " not shown";
            return QRect();
        };
        for (size_t r = 1; r < c.rows.size(); ++r) {
            const QRect above = rectOf(c.rows[r - 1]), below = rectOf(c.rows[r]);
            EXPECT_GT(below.top(), above.bottom()) << c.rows[r] << " under " << c.rows[r - 1];
            EXPECT_LT(below.top() - above.bottom(), 12) << c.rows[r] << " under " << c.rows[r - 1];
        }
        // Void beside Solid, Move by beside Move to.
        EXPECT_EQ(rectOf(kPageVoid).top(), rectOf(kPageSolid).top());
        EXPECT_GT(rectOf(kPageVoid).left(), rectOf(kPageSolid).right());
        EXPECT_EQ(rectOf(kPageMoveBy).top(), rectOf(kPageMoveTo).top());
        EXPECT_GT(rectOf(kPageMoveBy).left(), rectOf(kPageMoveTo).right());
    }
}

// The palette follows the sets, whatever changed them: the two-bar set
// alone selected shows its page; "Convert to individual bars" (a command,
// no click in the drawing) leaves two selected sets of one bar each, and
// the palette shows the list of them with no refresh asked; Undo brings
// back the section as the undo list holds it from the opening (the
// one-bar set selected, as the file has it): the single-bar page; Redo the
// list again.
TEST_F(XSectionPalettePages, ThePaletteFollowsTheSetsThroughCommandsUndoAndRedo) {
    OpenReinforcedSection();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    CXSectionShapeList& list = doc->GetShapeList();
    CShape2D* rect = list.GetAt(0);
    std::vector<CReinforcement> sets = list.GetReinforcement(rect);
    sets[0].selected = 0;
    sets[1].selected = 1;
    list.SetReinforcement(rect, std::move(sets));
    Palette()->RefreshPage();
    QApplication::processEvents();
    CXSectionPropertySheet* sheet = Palette()->Sheet();
    ASSERT_NE(sheet, nullptr);
    const int before = sheet->Sheet().GetActiveIndex();
    EXPECT_NE(before, CXSectionPropertySheet::kReinListPage);
    auto settle = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };

    ASSERT_TRUE(Editor()->OnCommand(XSectionEditorView::kConvertToIndividualBars));
    settle();
    ASSERT_EQ(list.GetReinforcement(rect).size(), 3u);
    EXPECT_EQ(list.GetSelectedReinforcement().size(), 2u);
    EXPECT_NE(ShownPage(CXSectionPropertySheet::kReinListPage), nullptr) << sheet->Sheet().GetActiveIndex();

    ClickButton(1223);  // Undo
    settle();
    ASSERT_EQ(Section()->GetShapeList().GetReinforcement(Section()->GetShapeList().GetAt(0)).size(), 2u);
    EXPECT_NE(ShownPage(CXSectionPropertySheet::kSingleBarPage), nullptr)
        << Palette()->Sheet()->Sheet().GetActiveIndex();

    ClickButton(1224);  // Redo
    settle();
    ASSERT_EQ(Section()->GetShapeList().GetReinforcement(Section()->GetShapeList().GetAt(0)).size(), 3u);
    EXPECT_NE(ShownPage(CXSectionPropertySheet::kReinListPage), nullptr)
        << Palette()->Sheet()->Sheet().GetActiveIndex();
}


// The pixels of the pane's form at the right of an edit, where its unit
// picture stands (as wide as the picture of the unit).
QImage BesideEdit(CDialogWidget& form, QLineEdit& edit, int unit) {
    QWidget* area = form.findChild<QWidget*>("ControlArea");
    const QImage all = area->grab().toImage();
    const QRect r = edit.geometry();
    const CTransBmp picture(unit);
    return all.copy(r.right() + 3, r.top(), std::max(1, picture.GetWidth()), std::max(1, picture.GetHeight()));
}

// The same place with the unit pictures left out and one picture of the
// unit drawn there by hand: what the pane shows when the edit has that one
// picture and no other.
QImage OnePictureBesideEdit(CBaseFormViewWidget& view, QLineEdit& edit, int unit) {
    view.FormView().SetShowUnitLabels(false);
    QImage bare = BesideEdit(*view.Form(), edit, unit);
    view.FormView().SetShowUnitLabels(true);
    view.Form()->findChild<QWidget*>("ControlArea")->update();
    // Painted as the pane paints, on an image of the pane's own format.
    QImage drawn = bare.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&drawn);
        CTransBmp(unit).DrawTransparent(p, 0, 0);
    }
    return drawn;
}

bool SamePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The palette's spacings in the window, read and shown through the form
// view: each spacing edit has the picture of the section's length unit
// (mm in a fresh run) beside it; what the user types is read in that
// unit, a text that is no number reading 0 and a negative reading 0 where
// negatives are not allowed, and the field then shows the value as read;
// the palette refuses a spacing of 0 (a grid needs room between its lines)
// and shows the kept spacing again; a second picture for an edit replaces
// the first, and the edit then reads in the new unit.
TEST_F(XSectionPalettePages, TheSpacingsReadAndShowInTheUnitOfTheirPicture) {
    CXSectionPaletteWidget* palette = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenThePaletteOfANewSection(palette));
    CBaseFormView& form = palette->FormView();
    QLineEdit* spacingX = palette->Edit(CXSectionPalette::kSpacingX);
    QLineEdit* spacingY = palette->Edit(CXSectionPalette::kSpacingY);
    ASSERT_NE(spacingX, nullptr);
    ASSERT_NE(spacingY, nullptr);
    ASSERT_TRUE(spacingX->isVisible());
    constexpr int kMm = 694, kM = 693, kCm = 690;

    // The pictures: mm beside both spacings, one each.
    EXPECT_EQ(form.GetUnitOfControl(CXSectionPalette::kSpacingX), kMm);
    EXPECT_EQ(form.GetUnitOfControl(CXSectionPalette::kSpacingY), kMm);
    EXPECT_EQ(form.GetUnitOfControl(CXSectionPalette::kEveryX), 0);
    for (QLineEdit* e : {spacingX, spacingY}) {
        const QImage shown = BesideEdit(*palette->Form(), *e, kMm);
        EXPECT_TRUE(SamePixels(shown, OnePictureBesideEdit(*palette, *e, kMm))) << e->objectName().toStdString();
        // The picture is there: it is not the bare background.
        form.SetShowUnitLabels(false);
        EXPECT_FALSE(SamePixels(shown, BesideEdit(*palette->Form(), *e, kMm)));
        form.SetShowUnitLabels(true);
    }
    EXPECT_EQ(spacingX->text().toStdString(), "100");
    Shot("xsection_palette_units");

    // Reading a field as the user left it, straight through the form view.
    struct Read {
        const char* typed;
        bool allowNegative;
        float value;        // mm
        const char* shown;  // the field afterwards
    };
    const Read reads[] = {
        {"abc", false, 0.0f, "0"},  {"-5", false, 0.0f, "0"}, {"-5", true, -5.0f, "-5"},
        {"250", false, 250.0f, "250"}, {"12.50", false, 12.5f, "12.5"}, {"", false, 0.0f, "0"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.typed);
        spacingX->setFocus(Qt::OtherFocusReason);
        spacingX->selectAll();
        QTest::keyClick(spacingX, Qt::Key_Backspace);
        QTest::keyClicks(spacingX, r.typed);
        EXPECT_FLOAT_EQ(form.ReadValue(CXSectionPalette::kSpacingX, kMm, r.allowNegative), r.value);
        EXPECT_EQ(spacingX->text().toStdString(), r.shown);
        EXPECT_FALSE(spacingX->hasSelectedText());
    }
    // A part of the text selected before the reading: the whole text after.
    spacingX->setText("0250");
    form.SetItemTextFromWindow(CXSectionPalette::kSpacingX, "0250");
    spacingX->setSelection(1, 2);
    EXPECT_FLOAT_EQ(form.ReadValue(CXSectionPalette::kSpacingX, kMm, false), 250.0f);
    EXPECT_EQ(spacingX->text().toStdString(), "250");
    EXPECT_EQ(spacingX->selectedText().toStdString(), "250");

    // The palette's own reading when the user leaves the field: a text
    // that is no number and a negative are refused with the message and the
    // kept spacing shows again; 250 is stored.
    auto typeAndTab = [&](QLineEdit* edit, const char* text) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    };
    struct Leave {
        const char* typed;
        float stored;  // mm
        const char* shown;
        bool refused;
    };
    const Leave leaves[] = {
        {"abc", 100.0f, "100", true}, {"-5", 100.0f, "100", true}, {"250", 250.0f, "250", false},
        {"0", 250.0f, "250", true},
    };
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.typed);
        plat::DefaultHeadlessUi().Reset();
        typeAndTab(spacingX, l.typed);
        EXPECT_FLOAT_EQ(CConfigSetting::GetGridSpacingX(), l.stored);
        EXPECT_EQ(spacingX->text().toStdString(), l.shown);
        EXPECT_EQ(plat::DefaultHeadlessUi().messages.size(), l.refused ? 1u : 0u);
        if (l.refused) EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), "The grid spacing must be more than 0.");
    }
    EXPECT_FLOAT_EQ(CConfigSetting::GetGridSpacingY(), 100.0f);

    // A second picture for the horizontal spacing, then a third: one
    // entry, the newest, and only its picture beside the edit.
    form.AddUnitBitmap(kCm, CXSectionPalette::kSpacingX);
    form.AddUnitBitmap(kM, CXSectionPalette::kSpacingX);
    int entries = 0;
    for (const DlgUnitLabel& l : form.GetUnitLabels())
        if (l.controlId == CXSectionPalette::kSpacingX) {
            ++entries;
            EXPECT_EQ(l.bitmapId, kM);
        }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(form.GetUnitOfControl(CXSectionPalette::kSpacingX), kM);
    EXPECT_EQ(form.GetUnitOfControl(CXSectionPalette::kSpacingY), kMm);
    palette->Form()->findChild<QWidget*>("ControlArea")->update();
    QApplication::processEvents();
    EXPECT_TRUE(SamePixels(BesideEdit(*palette->Form(), *spacingX, kM), OnePictureBesideEdit(*palette, *spacingX, kM)));
    // The field shows and reads in metres now: 250 mm is 0.25 m; 0.4 m
    // typed is stored as 400 mm.
    form.SetValue(CXSectionPalette::kSpacingX, 250.0f);
    EXPECT_EQ(spacingX->text().toStdString(), "0.25");
    typeAndTab(spacingX, "0.4");
    EXPECT_FLOAT_EQ(CConfigSetting::GetGridSpacingX(), 400.0f);
    EXPECT_EQ(spacingX->text().toStdString(), "0.4");

    // Focus to a control: the keyboard there with the whole text selected.
    palette->FocusControl(CXSectionPalette::kSpacingY);
    QApplication::processEvents();
    EXPECT_TRUE(spacingY->hasFocus());
    EXPECT_EQ(spacingY->selectedText().toStdString(), "100");
    EXPECT_EQ(spacingY->cursorPosition(), 3);
}

// "Auto delete reinforcement when overlapping with void": off as the
// program starts, a void drawn over a bar leaves the bar (the section then
// has a bar in no concrete); ticked in the palette, the next void drawn
// over a bar takes that bar out of its set and leaves the set's other
// bar. The setting is the user's: written when the program ends and read
// by the next start (a second process), whose palette shows it ticked.
TEST_F(XSectionPalettePages, AutoDeleteTakesOutTheBarsAVoidIsDrawnOver) {
    // The preferences file of this process is put back as it was: the
    // setting must not reach the tests that run after this one.
    struct KeepPreferences {
        std::string path = GetPreferencesFilePath();
        std::vector<uint8_t> bytes;
        bool had = plat::ReadFileBytes(path, bytes);
        ~KeepPreferences() {
            GridSettings g = CConfigSetting::GetGridSettings();
            g.autoDeleteOverlappingBars = 0;
            CConfigSetting::SetGridSettings(g);
            if (had) plat::WriteFileAtomic(path, bytes.data(), bytes.size());
            else plat::RemoveFile(path);
        }
    } keep;
    OpenReinforcedSection();
    QCheckBox* box = AutoDeleteBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().toStdString(), "Auto delete reinforcement when overlapping with void");
    EXPECT_FALSE(box->isChecked());
    // The pane shows the whole box, its text on one line, and the form
    // needs no sideways scrolling.
    EXPECT_TRUE(Palette()->rect().contains(QRect(box->mapTo(Palette(), QPoint(0, 0)), box->size())));
    EXPECT_GE(box->width(), box->sizeHint().width());
    auto* scroll = Palette()->Form()->findChild<QScrollArea*>("ControlScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    ASSERT_EQ(CConfigSetting::GetGridAutoDeleteOverlappingBars(), 0);
    ASSERT_EQ(TopSetCentresX(), (std::vector<float>{150.0f, 450.0f}));

    // Off: the bar stays under the void, in no concrete.
    DrawVoidOverTopLeftBar();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Section()->GetShapeList().GetCount(), 3);
    EXPECT_EQ(Section()->GetShapeList().GetAt(2)->IsSolid(), 0);
    EXPECT_EQ(TopSetCentresX(), (std::vector<float>{150.0f, 450.0f}));
    EXPECT_TRUE(Section()->GetShapeList().HasBarsOutsideShapes());
    ClickButton(1223);  // Undo: the void goes
    ASSERT_EQ(Section()->GetShapeList().GetCount(), 2);

    // Ticked: the setting is on at once; the void drawn again takes the
    // bar at x 150 out, the set keeps the one at 450, and every bar left
    // lies in concrete. The other set (its bar at (150, 650)) is whole.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    EXPECT_EQ(CConfigSetting::GetGridAutoDeleteOverlappingBars(), 1);
    DrawVoidOverTopLeftBar();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Section()->GetShapeList().GetCount(), 3);
    EXPECT_EQ(TopSetCentresX(), (std::vector<float>{450.0f}));
    ASSERT_NE(Bar(0, 0), nullptr);
    EXPECT_FLOAT_EQ(Bar(0, 0)->GetCentreY(), 650.0f);
    EXPECT_FALSE(Section()->GetShapeList().HasBarsOutsideShapes());
    Shot("xsection_palette_auto_delete");
    // Undo brings the void's step back as it was: both bars.
    ClickButton(1223);
    EXPECT_EQ(TopSetCentresX(), (std::vector<float>{150.0f, 450.0f}));

    // The program ends (it writes the preferences) and starts again.
    const std::string written = folder_ + "default.kup";
    CloseDocumentsUnsaved();
    ASSERT_TRUE(window_->close());
    TheApp().ExitInstance();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(GetPreferencesFilePath(), bytes));
    plat::WriteFileAtomic(written, bytes.data(), bytes.size());
    const secondrun::Result second =
        secondrun::Run("XSectionPalettePages.DISABLED_SecondRunFindsAutoDeleteTicked", {{kPreferencesVar, written}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// Run by the test above as a second process: its preferences file in
// place, the program starts and the palette shows the box ticked; a void
// drawn over a bar takes it out. Unticked, the next void leaves the bars.
TEST_F(XSectionPalettePages, DISABLED_SecondRunFindsAutoDeleteTicked) {
    const char* written = std::getenv(kPreferencesVar);
    ASSERT_TRUE(written && *written);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(written, bytes));
    plat::WriteFileAtomic(GetPreferencesFilePath(), bytes.data(), bytes.size());
    OpenReinforcedSection();
    if (HasFatalFailure()) return;
    EXPECT_EQ(CConfigSetting::GetGridAutoDeleteOverlappingBars(), 1);
    QCheckBox* box = AutoDeleteBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    DrawVoidOverTopLeftBar();
    if (HasFatalFailure()) return;
    EXPECT_EQ(TopSetCentresX(), (std::vector<float>{450.0f}));
    ClickButton(1223);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(CConfigSetting::GetGridAutoDeleteOverlappingBars(), 0);
    DrawVoidOverTopLeftBar();
    if (HasFatalFailure()) return;
    EXPECT_EQ(TopSetCentresX(), (std::vector<float>{150.0f, 450.0f}));
}

// A new unit system shows the palette's spacings in the section's length
// unit of that system, and the page shown (the single bar's) its offsets
// in it too. Imperial section lengths are feet and inches to the nearest
// eighth, written out in the field (no picture beside it): 100 mm =
// 3.937 in, nearest eighth 3 7/8 (3.875, 0.062 off; 4 is 0.063 off); the
// bar's offsets 50 mm = 1.969 in -> 2, and 550 mm = 21.654 in = 1 ft
// 9.654 in -> 1'-9 5/8 (9.625). 5" typed is 5 x 25.4 = 127 mm.
TEST_F(XSectionPalettePages, ANewUnitSystemShowsTheSpacingsInItsUnit) {
    OpenReinforcedSection();
    CXSectionPaletteWidget* palette = Palette();
    CBaseFormView& form = palette->FormView();
    constexpr int kMm = 694;
    QLineEdit* spacingX = palette->Edit(CXSectionPalette::kSpacingX);
    ASSERT_EQ(form.GetUnitOfControl(CXSectionPalette::kSpacingX), kMm);
    ASSERT_EQ(spacingX->text().toStdString(), "100");
    GetMainFrame()->SetUnitSystem(CPropertiesTreeDoc::kNodeImperial, true);
    QApplication::processEvents();
    QApplication::processEvents();
    const int feetInches = xsdlg::SectionLengthUnit();
    ASSERT_NE(feetInches, kMm);
    for (int id : {CXSectionPalette::kSpacingX, CXSectionPalette::kSpacingY}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(form.GetUnitOfControl(id), feetInches);
        QLineEdit* e = palette->Edit(id);
        EXPECT_EQ(e->text().toStdString(), "3 7/8\"");
        // The millimetre picture is gone and none stands in its place.
        const QImage shown = BesideEdit(*palette->Form(), *e, kMm);
        form.SetShowUnitLabels(false);
        EXPECT_TRUE(SamePixels(shown, BesideEdit(*palette->Form(), *e, kMm)));
        form.SetShowUnitLabels(true);
    }
    // The settings keep their millimetres.
    EXPECT_FLOAT_EQ(CConfigSetting::GetGridSpacingX(), 100.0f);
    CDialogWidget* page = ShownPage(CXSectionPropertySheet::kSingleBarPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Edit(*page, kPageOffsetX)->text().toStdString(), "2\"");
    EXPECT_EQ(Edit(*page, kPageOffsetY)->text().toStdString(), "1'-9 5/8\"");
    Shot("xsection_palette_imperial");
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    spacingX->setFocus(Qt::OtherFocusReason);
    spacingX->selectAll();
    QTest::keyClicks(spacingX, "5\"");
    QTest::keyClick(spacingX, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NEAR(CConfigSetting::GetGridSpacingX(), 127.0f, 0.001f);
    EXPECT_EQ(spacingX->text().toStdString(), "5\"");
    // Back to SI: millimetres again, with their picture.
    GetMainFrame()->SetUnitSystem(CPropertiesTreeDoc::kNodeSI, true);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(form.GetUnitOfControl(CXSectionPalette::kSpacingX), kMm);
    EXPECT_EQ(spacingX->text().toStdString(), "127");
    EXPECT_TRUE(SamePixels(BesideEdit(*palette->Form(), *spacingX, kMm), OnePictureBesideEdit(*palette, *spacingX, kMm)));
    page = ShownPage(CXSectionPropertySheet::kSingleBarPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Edit(*page, kPageOffsetX)->text().toStdString(), "50");
}

// The "every" fields of the palette in the window: Enter takes the value
// and moves on as Tab does, the palette staying where it is (Escape does
// not close it either); a value outside 0.001 to 1024 is refused with its
// message and the one kept shows again. "Default ..." asks first: No and
// Cancel change nothing, Yes puts the program's defaults back.
TEST_F(XSectionPalettePages, TheEveryFieldsTakeEnterAsTabAndKeepTheirRange) {
    CXSectionPaletteWidget* palette = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenThePaletteOfANewSection(palette));
    QLineEdit* everyX = palette->Edit(CXSectionPalette::kEveryX);
    QLineEdit* everyY = palette->Edit(CXSectionPalette::kEveryY);
    ASSERT_NE(everyX, nullptr);
    ASSERT_NE(everyY, nullptr);
    auto typeAnd = [](QLineEdit* edit, const char* text, Qt::Key key) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, key);
        QApplication::processEvents();
    };
    struct Entry {
        const char* typed;
        float stored;  // "Horizontal every" afterwards
        bool refused;
    };
    const Entry entries[] = {
        {"2", 2.0f, false},   {"0.0005", 2.0f, true}, {"2000", 2.0f, true}, {"abc", 2.0f, true},
        {"0.001", 0.001f, false}, {"1024", 1024.0f, false}, {"0", 1024.0f, true}, {"3", 3.0f, false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.typed);
        plat::DefaultHeadlessUi().Reset();
        typeAnd(everyX, e.typed, Qt::Key_Return);
        EXPECT_FLOAT_EQ(CConfigSetting::GetGridLineEveryX(), e.stored);
        EXPECT_EQ(plat::DefaultHeadlessUi().messages.size(), e.refused ? 1u : 0u);
        if (e.refused) EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), "Enter a number from 0.001 to 1024.");
        // The field left: the focus is on the next control, the form shows.
        EXPECT_FALSE(everyX->hasFocus());
        EXPECT_TRUE(palette->Form()->isVisible());
        EXPECT_TRUE(everyX->isVisible());
    }
    EXPECT_EQ(everyX->text().toStdString(), "3");
    // Enter in the field moved the focus to the next control: the
    // "Vertical every:" box after it.
    typeAnd(everyX, "4", Qt::Key_Return);
    QWidget* next = palette->Form()->findChild<QWidget*>(QString::number(CXSectionPalette::kShowLinesY));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->hasFocus());
    // Escape leaves the palette shown.
    everyY->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(everyY, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(palette->Form()->isVisible());
    EXPECT_TRUE(everyY->isVisible());

    // The editor's commands work with the keyboard in the palette: Zoom In
    // and Zoom Out from the tool bar zoom the drawing beside it.
    ASSERT_TRUE(everyY->hasFocus());
    const float zoom = Editor()->Engine()->GetZoom();
    ClickButton(XSectionEditorView::kZoomIn);
    EXPECT_GT(Editor()->Engine()->GetZoom(), zoom);
    everyY->setFocus(Qt::OtherFocusReason);
    ClickButton(XSectionEditorView::kZoomOut);
    EXPECT_FLOAT_EQ(Editor()->Engine()->GetZoom(), zoom);

    // "Default ...": No, then Cancel keep the settings; Yes restores them.
    auto* defaults = palette->Form()->findChild<QPushButton*>(QString::number(CXSectionPalette::kDefaults));
    ASSERT_NE(defaults, nullptr);
    ASSERT_TRUE(defaults->isVisible());
    QCheckBox* box = AutoDeleteBox();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    ASSERT_EQ(CConfigSetting::GetGridAutoDeleteOverlappingBars(), 1);
    for (int answer : {plat::IdNo, plat::IdCancel, plat::IdYes}) {
        SCOPED_TRACE(answer);
        plat::DefaultHeadlessUi().Reset();
        plat::DefaultHeadlessUi().answers = {answer};
        QTest::mouseClick(defaults, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);
        EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
                  "This will reset the settings to default values. Do you want to proceed?");
        const bool reset = answer == plat::IdYes;
        EXPECT_FLOAT_EQ(CConfigSetting::GetGridLineEveryX(), reset ? 1.0f : 4.0f);
        EXPECT_EQ(everyX->text().toStdString(), reset ? "1" : "4");
        EXPECT_EQ(CConfigSetting::GetGridAutoDeleteOverlappingBars(), reset ? 0 : 1);
        EXPECT_EQ(box->isChecked(), !reset);
    }
}

}  // namespace xspalettepages_test
