// The prestress page of a new prestressed frame, driven the way its
// widgets drive it: the tendon grid's add, delete, copy and paste commands
// with their enabling and undo steps, the span rows of the three span tabs
// moving together, and the help anchors of the fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "app/UndoList.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/support/SecondRun.h"
#include "grid/PrestressViews.h"
#include "grid/dialogs/BalancedLoadDialogs.h"
#include "ui/DlgBase.h"
#include "input/geometry/InGeneralDataSet.h"
#include "foundation/MyUtil.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/support/TestEnvironment.h"
#include "tests/grid/GeometryPageFixture.h"

namespace prestresspage_test {

// Undo steps as the program keeps them: whole-document snapshots.
class SnapshotHost : public gridtest::RecordingHost {
public:
    void AddUndo(const std::string& label, CDruxDoc* doc) override {
        RecordingHost::AddUndo(label, doc);
        list.Add(label, doc);
    }
    CUndoList list{20};
};

class PrestressPage : public geometrypagetest::GeometryPageFixture {
protected:
    void SetUp() override {
        GeometryPageFixture::SetUp();
        SetGridHost(&snapshots);
    }
    // A new prestressed frame of four spans with `tendons` tendons stressed
    // at both ends and the page's grids open (strips: the design strips).
    CPrestressView& OpenPage(int tendons, int strips = 1) {
        TheNewFrameSettings().prestressed = 1;
        doc = NewFrame();
        if (Sets().GetGeneralDataSet()->numOfStrips != strips) {
            Sets().GetGeneralDataSet()->numOfStrips = static_cast<short>(strips);
            Prestress().FitTendonGeometry();
        }
        for (int i = Prestress().tendonCount; i < tendons; ++i) EXPECT_NE(Prestress().AddTendon(-1, 2, 3203, 0), 0);
        snapshots.list.Add("Initial", doc);
        CPrestressView& page = OpenView<CPrestressView>(16);
        drapes = &OpenView<CDrapeLocationView>(110);
        allowable = &OpenView<CAllowableProfilesView>(111);
        adopted = &OpenView<CAdoptedProfilesView>(112);
        details = &OpenView<CPrestressDetailsView>(113);
        jacking = &OpenView<CJackingSequenceView>(116);
        for (auto& v : views) v->RebuildGrid(nullptr, true);
        return page;
    }
    InPrestressDataSet& Prestress() { return *Sets().GetPrestressDataSet(); }
    // A click on a row header: the row selected and current.
    static void SelectRow(CGridBaseView& v, int row) {
        v.SetCurrentCell(row, v.GetHeaderColCount(), 0);
        v.OnCellMoved(row, v.GetHeaderColCount());
        v.ClearSelection();
        v.AddSelection(GridRange::Rows(row, row));
    }
    int DataRows(CGridBaseView& v) { return v.GetRowCount() - v.GetHeaderRowCount(); }

    // Every tendon row as the page shows it: its tendon-grid cells, then the
    // drape percentage, force and balanced load of each of its spans.
    std::string Describe() {
        InPrestressDataSet& p = Prestress();
        std::string out = "tendons " + std::to_string(p.tendonCount) + "\n";
        CGridBaseView& tendons = *views.front();
        for (int row = tendons.GetHeaderRowCount(); row < tendons.GetRowCount(); ++row) {
            for (int col = 0; col < tendons.ColTotal(); ++col) out += tendons.GetValueRowCol(row, col) + "|";
            short t = 0, st = 0;
            p.GetTendonAndStrip(row - tendons.GetHeaderRowCount(), &t, &st);
            for (short k = p.firstSpan.Get(t, st); k <= p.lastSpan.Get(t, st); ++k) {
                const TendonSpanRecord& r = p.spanRecords.Get(t, st, k);
                out += FormatC(" %d:%.3f/%.3f/%.4f", k, r.parabolaDrapePercent, r.prestressForce, r.balancedUniformLoad);
            }
            out += "\n";
        }
        return out;
    }

    SnapshotHost snapshots;
    CDrapeLocationView* drapes = nullptr;
    CAllowableProfilesView* allowable = nullptr;
    CAdoptedProfilesView* adopted = nullptr;
    CPrestressDetailsView* details = nullptr;
    CJackingSequenceView* jacking = nullptr;
};

TEST_F(PrestressPage, AddingAppendsWithoutASelectedRowAndInsertsBeforeOne) {
    CPrestressView& page = OpenPage(2);
    InPrestressDataSet& p = Prestress();
    const int hr = page.GetHeaderRowCount();
    ASSERT_EQ(DataRows(page), 2);
    // The first tendon gets 7 strands: where it goes tells which tendon moved.
    p.strandCount.At(1, 1) = 7;

    // Only a current cell on the first row: the new tendon is the last.
    page.SetCurrentCell(hr, page.GetHeaderColCount(), 0);
    page.OnCellMoved(hr, page.GetHeaderColCount());
    page.ClearSelection();
    ASSERT_TRUE(Enabled(page, CPrestressView::kAddDoubleEnd));
    page.OnCommand(CPrestressView::kAddDoubleEnd);
    EXPECT_EQ(p.tendonCount, 3);
    EXPECT_EQ(p.strandCount.Get(1, 1), 7);
    EXPECT_EQ(DataRows(page), 3);
    ASSERT_EQ(snapshots.undo.size(), 1u);
    EXPECT_NE(snapshots.undo.back().find("Add double ends stressed tendon"), std::string::npos);

    // The first row selected: the new tendon (left end stressed) takes
    // number 1 and the old first tendon moves down.
    SelectRow(page, hr);
    page.OnCommand(CPrestressView::kAddLeftEnd);
    EXPECT_EQ(p.tendonCount, 4);
    EXPECT_EQ(p.strandCount.Get(2, 1), 7);
    EXPECT_NE(p.strandCount.Get(1, 1), 7);
    EXPECT_EQ(snapshots.undo.size(), 2u);
    EXPECT_TRUE(doc->IsModified());

    // Undo takes the document back one command at a time.
    ASSERT_TRUE(snapshots.list.Undo(doc, 1));
    EXPECT_EQ(Sets().GetPrestressDataSet()->tendonCount, 3);
    EXPECT_EQ(Sets().GetPrestressDataSet()->strandCount.Get(1, 1), 7);
}

TEST_F(PrestressPage, TheAddButtonsStopAtAHundredTendonRows) {
    CPrestressView& page = OpenPage(99);
    ASSERT_EQ(DataRows(page), 99);
    EXPECT_TRUE(Enabled(page, CPrestressView::kAddRightEnd));
    page.OnCommand(CPrestressView::kAddRightEnd);
    ASSERT_EQ(DataRows(page), 100);
    for (int id : {CPrestressView::kAddDoubleEnd, CPrestressView::kAddLeftEnd, CPrestressView::kAddRightEnd})
        EXPECT_FALSE(Enabled(page, id)) << id;
    const size_t steps = snapshots.undo.size();
    page.OnCommand(CPrestressView::kAddDoubleEnd);
    EXPECT_EQ(Prestress().tendonCount, 100);
    EXPECT_EQ(snapshots.undo.size(), steps);
}

TEST_F(PrestressPage, DeletingTheMiddleStripRowDeletesTheTendon) {
    CPrestressView& page = OpenPage(2, 2);
    InPrestressDataSet& p = Prestress();
    ASSERT_EQ(p.GetStripCount(), 2);
    ASSERT_EQ(DataRows(page), 4);
    const int hr = page.GetHeaderRowCount();
    p.strandCount.At(2, 1) = 9;

    // Without a selected row Delete is off and does nothing.
    page.SetCurrentCell(hr + 1, page.GetHeaderColCount(), 0);
    page.OnCellMoved(hr + 1, page.GetHeaderColCount());
    page.ClearSelection();
    EXPECT_FALSE(Enabled(page, CPrestressView::kDeleteTendon));
    page.OnCommand(CPrestressView::kDeleteTendon);
    EXPECT_EQ(p.tendonCount, 2);
    EXPECT_TRUE(snapshots.undo.empty());

    SelectRow(page, hr + 1);  // tendon 1, middle strip
    ASSERT_TRUE(Enabled(page, CPrestressView::kDeleteTendon));
    page.OnCommand(CPrestressView::kDeleteTendon);
    EXPECT_EQ(p.tendonCount, 1);
    EXPECT_EQ(p.strandCount.Get(1, 1), 9);
    EXPECT_EQ(DataRows(page), 2);
    EXPECT_EQ(snapshots.undo.size(), 1u);
}

TEST_F(PrestressPage, PasteNeedsACopiedOtherRowAndGivesTheTargetTheSourceSpansInOneStep) {
    CPrestressView& page = OpenPage(4);
    InPrestressDataSet& p = Prestress();
    const int hr = page.GetHeaderRowCount();
    // Tendon 1 over spans 1 to 3, tendon 4 over spans 2 to 4.
    p.firstSpan.At(1, 1) = 1;
    p.lastSpan.At(1, 1) = 3;
    p.firstSpan.At(4, 1) = 2;
    p.lastSpan.At(4, 1) = 4;
    p.strandCount.At(1, 1) = 6;
    p.strandCount.At(4, 1) = 3;
    for (short k = 1; k <= 3; ++k) p.spanRecords.At(1, 1, k).profilePointSpacing = 300.0f + k;
    p.spanRecords.At(4, 1, 4).profilePointSpacing = 999.0f;
    snapshots.list.Add("Tendons set up", doc);

    // Nothing copied: Paste is off.
    SelectRow(page, hr + 3);
    EXPECT_FALSE(Enabled(page, CPrestressView::kPasteTendon));
    // Copied and pasted onto the same row: still off.
    SelectRow(page, hr);
    ASSERT_TRUE(Enabled(page, CPrestressView::kCopyTendon));
    page.OnCommand(CPrestressView::kCopyTendon);
    EXPECT_EQ(page.GetCopySourceRow(), hr);
    EXPECT_FALSE(Enabled(page, CPrestressView::kPasteTendon));
    EXPECT_TRUE(snapshots.undo.empty());

    // A refill of the grid (a unit change does one) forgets the copy.
    page.FillGrid();
    SelectRow(page, hr + 3);
    EXPECT_FALSE(Enabled(page, CPrestressView::kPasteTendon));

    // Copy tendon 1, paste onto tendon 4.
    SelectRow(page, hr);
    page.OnCommand(CPrestressView::kCopyTendon);
    SelectRow(page, hr + 3);
    ASSERT_TRUE(Enabled(page, CPrestressView::kPasteTendon));
    page.OnCommand(CPrestressView::kPasteTendon);
    EXPECT_EQ(p.firstSpan.Get(4, 1), 1);
    EXPECT_EQ(p.lastSpan.Get(4, 1), 3);
    EXPECT_EQ(p.strandCount.Get(4, 1), 6);
    for (short k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(p.spanRecords.Get(4, 1, k).profilePointSpacing, 300.0f + k);
    // Span 4 takes the source's record of span 4 too.
    EXPECT_FLOAT_EQ(p.spanRecords.Get(4, 1, 4).profilePointSpacing, p.spanRecords.Get(1, 1, 4).profilePointSpacing);
    ASSERT_EQ(snapshots.undo.size(), 1u);
    EXPECT_NE(snapshots.undo.back().find("Paste Prestress Tendon"), std::string::npos);
    // One paste per copy.
    EXPECT_EQ(page.GetCopySourceRow(), -1);
    EXPECT_FALSE(Enabled(page, CPrestressView::kPasteTendon));

    // One undo step puts tendon 4 back.
    ASSERT_TRUE(snapshots.list.Undo(doc, 1));
    InPrestressDataSet& back = *Sets().GetPrestressDataSet();
    EXPECT_EQ(back.firstSpan.Get(4, 1), 2);
    EXPECT_EQ(back.lastSpan.Get(4, 1), 4);
    EXPECT_EQ(back.strandCount.Get(4, 1), 3);
    EXPECT_FLOAT_EQ(back.spanRecords.Get(4, 1, 4).profilePointSpacing, 999.0f);
}

TEST_F(PrestressPage, WorkingInATabTakesTheSelectionOffTheTendonGrid) {
    CPrestressView& page = OpenPage(2);
    const int hr = page.GetHeaderRowCount();
    SelectRow(page, hr);
    page.OnCommand(CPrestressView::kCopyTendon);
    SelectRow(page, hr + 1);
    ASSERT_TRUE(Enabled(page, CPrestressView::kPasteTendon));
    adopted->OnActivateView(true);
    for (int id : {CPrestressView::kDeleteTendon, CPrestressView::kCopyTendon, CPrestressView::kPasteTendon})
        EXPECT_FALSE(Enabled(page, id)) << id;
}

TEST_F(PrestressPage, TheSpanTabsShowOneSpanAndMoveTogetherOnDown) {
    OpenPage(1);
    const int hr = adopted->GetHeaderRowCount();
    ASSERT_GE(DataRows(*adopted), 3);
    ASSERT_EQ(DataRows(*drapes), DataRows(*adopted));
    adopted->OnActivateView(true);
    adopted->SetCurrentCell(hr, adopted->GetHeaderColCount(), 0);
    adopted->OnCellMoved(hr, adopted->GetHeaderColCount());
    adopted->ProcessGridKey(kKeyDown);
    int row = 0, col = 0;
    ASSERT_TRUE(adopted->GetCurrentCell(row, col));
    ASSERT_EQ(row, hr + 1);
    EXPECT_EQ(adopted->GetSelectedRecord(), hr + 1);
    EXPECT_EQ(allowable->GetSelectedRecord(), hr + 1);
    EXPECT_EQ(drapes->GetSelectedRecord(), hr + 1);
}

// Moving to another tendon keeps the span tabs on the same frame span when
// the new tendon covers it, else they go to its first span.
TEST_F(PrestressPage, TheSpanTabsFollowTheFrameSpanToTheNextTendon) {
    CPrestressView& page = OpenPage(3);
    InPrestressDataSet& p = Prestress();
    // Tendon 3 covers only the last span.
    p.firstSpan.At(3, 1) = p.lastSpan.Get(3, 1);
    const int hr = page.GetHeaderRowCount(), dr = drapes->GetHeaderRowCount();
    SelectRow(page, hr);
    ASSERT_GE(DataRows(*drapes), 3);
    // Frame span 3 of tendon 1 in the drape tab.
    drapes->SetCurrentCell(dr + 2, drapes->GetHeaderColCount(), 0);
    drapes->OnCellMoved(dr + 2, drapes->GetHeaderColCount());
    const short span = p.ToFrameSpan(0, 2);

    SelectRow(page, hr + 1);
    EXPECT_EQ(p.ToFrameSpan(1, static_cast<short>(drapes->GetSelectedRecord() - dr)), span);
    EXPECT_EQ(adopted->GetSelectedRecord(), drapes->GetSelectedRecord());

    SelectRow(page, hr + 2);
    EXPECT_EQ(drapes->GetSelectedRecord(), dr);
    EXPECT_EQ(allowable->GetSelectedRecord(), dr);
}

TEST_F(PrestressPage, ItemHelpOpensTheFieldsAnchor) {
    OpenPage(1);
    struct Case {
        CGridBaseView* view;
        int index;
        std::string address;
    };
    const std::vector<Case> cases = {
        {adopted, 10, "frame_input_prestress_adopted.htm#Profile_cover_to_centreline_of_strand_at_right_end_of_parabola"},
        {details, 5, "frame_input_prestress_details.htm#Grouted_at_Transfer"},
        {drapes, 13, "frame_input_prestress_drapeloc.htm#Tendon_Profile_Point_Spacing"},
        {jacking, 2, "frame_input_prestress_jacksequence.htm#Concrete_Strength"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.view->GetHelpTopic() + "#" + c.view->GetHelpAnchor(c.index), c.address);
        EXPECT_EQ(c.view->GetHelpAnchor(99), "");
    }
    CGridBaseView& tendons = *views.front();
    EXPECT_EQ(tendons.GetHelpAnchor(19), "Tendon_Length");
}

// What one opening of the "Balanced Loads" dialog saw and did.
struct BalancedLoadRun {
    int rows = -1;
    std::vector<bool> hidden;
    bool numberOrSpacing = false;
    int rounding = 0, asWhat = 0;
    std::string span1;
    float firstFraction = -1.0f;
};

// The dialog driven as its widgets drive it: entries typed into its grid,
// the radio buttons, and Calculate, Clear or Cancel.
class BalancedLoadScript {
public:
    std::function<void(CBalancedLoadDlg&, CDruxDlgGridWnd&)> act;
    BalancedLoadRun seen;
    int opened = 0;
    void Install() {
        DialogPort::SetScript([this](CDlgBase& d) {
            ++opened;
            auto& dialog = dynamic_cast<CBalancedLoadDlg&>(d);
            CDruxDlgGridWnd* w = dialog.GetGridWnd();
            ASSERT_NE(w, nullptr);
            seen = BalancedLoadRun();
            seen.rows = w->DataRowCount();
            for (int c = 0; c < w->ColTotal(); ++c) seen.hidden.push_back(w->IsColHidden(c));
            seen.numberOrSpacing = d.IsItemEnabled(CBalancedLoadDlg::kAsNumber) && d.IsItemEnabled(CBalancedLoadDlg::kAsSpacing);
            seen.rounding = d.GetCheckedRadioButton(CBalancedLoadDlg::kAccept, CBalancedLoadDlg::kRoundDown);
            seen.asWhat = d.GetCheckedRadioButton(CBalancedLoadDlg::kAsNumber, CBalancedLoadDlg::kAsSpacing);
            seen.span1 = w->GetValueRowCol(CDruxDlgGridWnd::kFirstDataRow, 0);
            seen.firstFraction = w->GetValue(CDruxDlgGridWnd::kFirstDataRow, 1);
            if (act) act(dialog, *w);
        });
    }
    ~BalancedLoadScript() { DialogPort::SetScript(nullptr); }
};

// One design strip: the strips' columns hidden, the number or spacing
// offered; a fraction typed updates the minimum number of tendons at once
// and goes to the data set; Calculate is refused while a cell is red, and
// rounding down "as spacing" reaches the recalculation in one undo step.
TEST_F(PrestressPage, TheBalancedLoadDialogEditsTheTendonsTableAndRecalculatesFromIt) {
    CPrestressView& page = OpenPage(1);
    InPrestressDataSet& p = Prestress();
    // The one strip carries the whole load of every span.
    for (short k = p.firstSpan.Get(1, 1); k <= p.lastSpan.Get(1, 1); ++k) p.spanRecords.At(1, 1, k).stripLoadFraction = 1.0f;
    snapshots.list.Add("One strip", doc);
    doc->SetModifiedFlag(false);
    const int hr = page.GetHeaderRowCount();
    SelectRow(page, hr);
    ASSERT_TRUE(Enabled(page, CPrestressView::kRecalculateFromBalancedLoads));
    const int r2 = CDruxDlgGridWnd::kFirstDataRow;

    // Cancel after an entry: the entry stays, a change of the frame in a
    // step of its own.
    // (The test's materials give the strands no force, so the minimum
    // number stays 0 here; the window test sees it change.)
    std::string minimumBefore, minimumAfter;
    float minimum = -1.0f;
    BalancedLoadScript script;
    script.act = [&](CBalancedLoadDlg& d, CDruxDlgGridWnd& w) {
        minimumBefore = w.GetValueRowCol(r2, CBalancedLoadDlg::kMinimumColumn);
        EXPECT_TRUE(w.EnterText(r2, 1, "1.2"));
        minimumAfter = w.GetValueRowCol(r2, CBalancedLoadDlg::kMinimumColumn);
        minimum = w.GetValue(r2, CBalancedLoadDlg::kMinimumColumn);
        d.OnCommand(kIdCancel);
    };
    script.Install();
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    ASSERT_EQ(script.opened, 1);
    EXPECT_EQ(script.seen.rows, p.GetBalancedSpanCount(0));
    EXPECT_EQ(script.seen.rows, 4);
    EXPECT_EQ(script.seen.span1, "1");
    EXPECT_EQ(script.seen.hidden, (std::vector<bool>{false, false, false, false, false, true, true, false, true}));
    EXPECT_TRUE(script.seen.numberOrSpacing);
    EXPECT_EQ(script.seen.rounding, CBalancedLoadDlg::kAccept);
    EXPECT_EQ(script.seen.asWhat, CBalancedLoadDlg::kAsNumber);
    EXPECT_FLOAT_EQ(minimum, p.GetBalancedLoadValue(0, 0, 6));
    EXPECT_FLOAT_EQ(p.balanceFractions.Get(1, p.GetFirstBalancedSpan(1), 0), 1.2f);
    ASSERT_EQ(snapshots.undo.size(), 1u);
    EXPECT_NE(snapshots.undo.back().find("balanced loads"), std::string::npos) << snapshots.undo.back();
    EXPECT_TRUE(doc->IsModified());
    // Undo takes the entry back, Redo brings it again.
    ASSERT_TRUE(snapshots.list.Undo(doc, 1));
    EXPECT_FLOAT_EQ(Prestress().balanceFractions.Get(1, Prestress().GetFirstBalancedSpan(1), 0), 1.0f);
    ASSERT_TRUE(snapshots.list.Redo(doc, 1));
    EXPECT_FLOAT_EQ(Prestress().balanceFractions.Get(1, Prestress().GetFirstBalancedSpan(1), 0), 1.2f);
    for (auto& v : views) v->RebuildGrid(true, true);
    SelectRow(page, hr);

    // Opened again and cancelled with nothing typed: no step.
    script.act = [&](CBalancedLoadDlg& d, CDruxDlgGridWnd&) { d.OnCommand(kIdCancel); };
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    ASSERT_EQ(script.opened, 2);
    EXPECT_EQ(snapshots.undo.size(), 1u);

    // A red cell: Calculate refused with the grid's message, the dialog
    // kept open; mended, rounding down as spacing.
    bool endedWhileRed = true;
    script.act = [&](CBalancedLoadDlg& d, CDruxDlgGridWnd& w) {
        EXPECT_FALSE(w.EnterText(r2, 2, "abc"));
        const size_t shown = ui.messages.size();
        d.OnCommand(kIdOk);
        endedWhileRed = d.IsEnded();
        EXPECT_EQ(ui.messages.size(), shown + 1);
        EXPECT_EQ(ui.LastMessage(), "There is an error in the input grid. Please clear it before click OK.");
        EXPECT_TRUE(w.EnterText(r2, 2, "0.5"));
        d.CheckRadioButton(CBalancedLoadDlg::kAccept, CBalancedLoadDlg::kRoundDown, CBalancedLoadDlg::kRoundDown);
        d.CheckRadioButton(CBalancedLoadDlg::kAsNumber, CBalancedLoadDlg::kAsSpacing, CBalancedLoadDlg::kAsSpacing);
        d.OnCommand(kIdOk);
        EXPECT_EQ(d.m_nRoundingChoice, 3216);
        EXPECT_TRUE(d.m_bAsSpacing);
    };
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    EXPECT_FALSE(endedWhileRed);
    EXPECT_FLOAT_EQ(script.seen.firstFraction, 1.2f);
    ASSERT_EQ(snapshots.undo.size(), 2u);
    EXPECT_NE(snapshots.undo.back().find("balanced loads"), std::string::npos) << snapshots.undo.back();
    EXPECT_TRUE(doc->IsModified());
    const std::string recalculated = Describe();
    // The same as the data set's own recalculation with those choices.
    ASSERT_TRUE(snapshots.list.Undo(doc, 1));
    EXPECT_FLOAT_EQ(Prestress().balanceFractions.Get(1, Prestress().GetFirstBalancedSpan(1), 1), 0.0f);
    Prestress().SetBalancedLoadInputs(0, 0, 1.2f, 0.5f, Prestress().balanceFractions.Get(1, Prestress().GetFirstBalancedSpan(1), 2),
                                      Prestress().balanceFractions.Get(1, Prestress().GetFirstBalancedSpan(1), 3),
                                      Prestress().GetBalancedLoadValue(0, 0, 4), Prestress().GetBalancedLoadValue(0, 0, 5));
    InPrestressDataSet::BalancedLoadChoice choice;
    choice.roundingId = 3216;
    choice.spacing = true;
    Prestress().RecalculateFromBalancedLoads(choice, 0);
    for (auto& v : views) v->RebuildGrid(true, true);
    EXPECT_EQ(Describe(), recalculated);
}

// Clear empties the tendon's table: the next opening starts from zeros.
// Two selected rows are not one tendon: nothing opens.
TEST_F(PrestressPage, ClearEmptiesTheTableAndTwoSelectedRowsOpenNothing) {
    CPrestressView& page = OpenPage(2);
    const int hr = page.GetHeaderRowCount();
    SelectRow(page, hr);
    BalancedLoadScript script;
    std::vector<float> first, second;
    script.act = [&](CBalancedLoadDlg& d, CDruxDlgGridWnd& w) {
        std::vector<float>& seen = script.opened == 1 ? first : second;
        for (int r = CDruxDlgGridWnd::kFirstDataRow; r < w.RowTotal(); ++r)
            for (int c = 1; c <= 6; ++c) seen.push_back(w.GetValue(r, c));
        if (script.opened == 1) {
            w.EnterText(CDruxDlgGridWnd::kFirstDataRow, 3, "0.4");
            d.OnCommand(CDruxDlgGrid::kClearButton);
        }
        d.OnCommand(kIdCancel);
    };
    script.Install();
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    ASSERT_EQ(script.opened, 2);
    // Nothing left to balance but what the data set balances then: the
    // self weight in full. The strips' shares are the tendon's, which its
    // update after the change gives it again.
    ASSERT_EQ(second.size(), 4u * 6u);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < second.size(); ++i)
        EXPECT_FLOAT_EQ(second[i], i % 6 == 0 ? 1.0f : i % 6 >= 4 ? first[i] : 0.0f) << i;
    // The Clear a Cancel kept is a step of its own.
    EXPECT_EQ(snapshots.undo.size(), 1u);

    page.ClearSelection();
    page.AddSelection(GridRange::Rows(hr, hr + 1));
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    EXPECT_EQ(script.opened, 2);
}

// A beam, and two strips sharing the load: the number is the only choice;
// with the shared strips the strips' columns are shown.
TEST_F(PrestressPage, TheNumberOrSpacingChoiceIsOffForABeamAndForSharedStrips) {
    CPrestressView& page = OpenPage(1, -2);
    SelectRow(page, page.GetHeaderRowCount());
    BalancedLoadScript script;
    script.act = [](CBalancedLoadDlg& d, CDruxDlgGridWnd&) { d.OnCommand(kIdCancel); };
    script.Install();
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    ASSERT_EQ(script.opened, 1);
    EXPECT_FALSE(script.seen.numberOrSpacing);
    EXPECT_EQ(script.seen.asWhat, CBalancedLoadDlg::kAsNumber);
    EXPECT_EQ(script.seen.hidden, std::vector<bool>(9, false));

    Sets().GetGeneralDataSet()->numOfStrips = 1;
    Sets().GetGeneralDataSet()->memberType = 1;
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    ASSERT_EQ(script.opened, 2);
    EXPECT_FALSE(script.seen.numberOrSpacing);
}

// A tendon over both cantilevers: its first row is "LC", its last "RC".
TEST_F(PrestressPage, TheBalancedLoadRowsOfCantileversAreLCAndRC) {
    TheNewFrameSettings().leftCantilever = 1;
    TheNewFrameSettings().rightCantilever = 1;
    TheNewFrameSettings().cantileverLength = 2000.0f;
    CPrestressView& page = OpenPage(1);
    InPrestressDataSet& p = Prestress();
    ASSERT_EQ(p.firstSpan.Get(1, 1), 0);
    SelectRow(page, page.GetHeaderRowCount());
    std::vector<std::string> labels;
    BalancedLoadScript script;
    script.act = [&](CBalancedLoadDlg& d, CDruxDlgGridWnd& w) {
        for (int r = CDruxDlgGridWnd::kFirstDataRow; r < w.RowTotal(); ++r) labels.push_back(w.GetValueRowCol(r, 0));
        d.OnCommand(kIdCancel);
    };
    script.Install();
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels.front(), "LC");
    EXPECT_EQ(labels[1], "1");
    EXPECT_EQ(labels.back(), "RC");
}

// The basic shrinkage strain's basis: 56-day test value first; the 30-year
// choice read back after OK; Cancel keeps the member.
TEST_F(PrestressPage, TheShrinkageDialogAnswersItsBasis) {
    for (int choice : {CDlgShrinkageStrain::kTestValue, CDlgShrinkageStrain::kBasicValue}) {
        int atStart = 0;
        std::string caption;
        DialogPort::SetScript([&](CDlgBase& d) {
            atStart = d.GetCheckedRadioButton(CDlgShrinkageStrain::kTestValue, CDlgShrinkageStrain::kBasicValue);
            caption = d.GetCaption();
            d.CheckRadioButton(CDlgShrinkageStrain::kTestValue, CDlgShrinkageStrain::kBasicValue, choice);
            d.OnCommand(kIdOk);
        });
        CDlgShrinkageStrain dialog;
        ASSERT_EQ(dialog.DoModal(), kIdOk);
        EXPECT_EQ(caption, "Basic Shrinkage Strain");
        EXPECT_EQ(atStart, CDlgShrinkageStrain::kTestValue);
        EXPECT_EQ(dialog.GetBasis(), choice == CDlgShrinkageStrain::kBasicValue ? 1 : 0);
    }
    DialogPort::SetScript([](CDlgBase& d) {
        d.CheckRadioButton(CDlgShrinkageStrain::kTestValue, CDlgShrinkageStrain::kBasicValue, CDlgShrinkageStrain::kBasicValue);
        d.OnCommand(kIdCancel);
    });
    CDlgShrinkageStrain cancelled;
    EXPECT_EQ(cancelled.DoModal(), kIdCancel);
    EXPECT_EQ(cancelled.GetBasis(), 0);
    DialogPort::SetScript(nullptr);
}

constexpr const char* kFileVar = "DRUX_PRESTRESS_PAGE_FILE";
constexpr const char* kDumpVar = "DRUX_PRESTRESS_PAGE_DUMP";

// The page's edits saved and the file opened by a fresh process: the same
// rows, strand counts, drapes and forces.
TEST_F(PrestressPage, TheEditedTendonsAreReadBackByASecondProcess) {
    CPrestressView& page = OpenPage(3);
    const int hr = page.GetHeaderRowCount();
    // A third tendon stressed at the left end, tendon 1 pasted onto it and
    // 80 % of the available drape in the first span of tendon 2.
    ASSERT_TRUE(Type(page, hr + 1, page.GetHeaderColCount() + 6, "3"));
    SelectRow(page, hr + 1);
    ASSERT_TRUE(Type(*adopted, adopted->GetHeaderRowCount(), adopted->GetHeaderColCount() + 16, "80"));
    SelectRow(page, hr);
    page.OnCommand(CPrestressView::kCopyTendon);
    SelectRow(page, hr + 2);
    page.OnCommand(CPrestressView::kPasteTendon);
    for (auto& v : views) v->RebuildGrid(nullptr, true);
    const std::string shown = Describe();
    const std::string path = folder + "tendons.kpf", dump = folder + "tendons.txt";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const secondrun::Result run =
        secondrun::Run("PrestressPage.DISABLED_SecondRunOpensTheTendons", {{kFileVar, path}, {kDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    std::string read;
    ASSERT_TRUE(plat::ReadFileText(dump, read));
    EXPECT_EQ(read, shown);
    // The pasted tendon and the typed drape are in the file.
    EXPECT_NE(shown.find(" 1:80."), std::string::npos) << shown;
}

TEST_F(PrestressPage, DISABLED_SecondRunOpensTheTendons) {
    const char* file = std::getenv(kFileVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && dump);
    doc = Open(file);
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    OpenView<CPrestressView>(16);
    for (auto& v : views) v->RebuildGrid(nullptr, true);
    const std::string text = Describe();
    plat::WriteFileAtomic(dump, text.data(), text.size());
}

}  // namespace prestresspage_test

namespace prestresspage_test {

// The profile and anchorage choices are lists of pictures: their cells are
// drawn as the chosen picture beside the list's button, never as the
// picture's reference text, and every picture they offer is shipped.
TEST_F(PrestressPage, PictureChoicesAreDrawnAsTheirPictures) {
    CPrestressView& page = OpenPage(1);
    int pictures = 0;
    for (CGridBaseView* v : {static_cast<CGridBaseView*>(&page), static_cast<CGridBaseView*>(drapes),
                             static_cast<CGridBaseView*>(details)}) {
        for (int row = v->GetHeaderRowCount(); row < v->GetRowCount(); ++row)
            for (int col = v->GetHeaderColCount(); col < v->ColTotal(); ++col) {
                const GridCellPaint d = v->DescribeCell(row, col, false);
                EXPECT_FALSE(CMyUtil::IsBmpReference(d.text)) << "grid " << v->GetGridId() << " " << row << "," << col;
                if (d.kind != GridCellPaint::kBitmap || !d.dropDown) continue;
                ++pictures;
                EXPECT_TRUE(plat::FileExists(testenv::SourceDir() + "/resources/bitmaps/" + std::to_string(d.image) +
                                             ".xpm"))
                    << d.image;
            }
    }
    EXPECT_GE(pictures, 3);  // the profile orientation and both anchorages at least
}

}  // namespace prestresspage_test
