// A span lengthened after New Frame laid out the tendon keeps the tendon's
// strands (the tendon follows the span's new geometry only): Check Logic
// says that the span balances less than its load to balance, with both
// values, and Recalculate from balanced loads on the prestress page mends
// it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "grid/PrestressViews.h"
#include "grid/dialogs/BalancedLoadDialogs.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/grid/GridTestSupport.h"
#include "platform/Text.h"

namespace span_change_balanced_load_test {

class SpanChangeBalancedLoad : public newframecommand::NewFrameCommandTest {
protected:
    // The messages of the tendons' balanced loads in Check Logic.
    static std::vector<std::string> BalanceMessages(FrameDataSets& sets) {
        sets.ClearErrors();
        sets.CheckAllItems(-1, true);
        std::vector<std::string> out;
        for (int i = 0; i < sets.GetErrorCount(); ++i)
            if (sets.GetError(i)->msgId == 15208) out.push_back(sets.GetError(i)->GetText());
        return out;
    }
    gridtest::TestViewWindow viewWindow;
};

}  // namespace span_change_balanced_load_test

using span_change_balanced_load_test::SpanChangeBalancedLoad;

// Post-tensioned frames of three 8000 spans laid out by New Frame for 0.8
// of their self weight. A parabola of drape a under a force P balances
// w = 8 P a / L^2: with P and a kept, span 2 made 10000 long needs
// (10 / 8)^2 = 1.5625 times the load effect it balanced at 8000 (the
// target's effect goes as w L^2), so it balances 1 / 1.5625 = 64 % of it.
TEST_F(SpanChangeBalancedLoad, ALengthenedSpanIsReportedBelowItsLoadToBalanceUntilTheTendonIsRecalculated) {
    struct Case {
        const char* what;
        int system;
    };
    const Case cases[] = {{"flat plate", 1}, {"beam and slab", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrameDoc* doc = ThreeSpanFrameOf(c.system, [](D& d) {
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            Type(d, D::kBalancedLoad, "0.8");
        });
        ASSERT_NE(doc, nullptr);
        FrameDataSets& sets = *doc->GetDataSets();
        InPrestressDataSet& p = *sets.GetPrestressDataSet();
        ASSERT_EQ(p.tendonCount, 1);
        EXPECT_EQ(BalanceMessages(sets), std::vector<std::string>{});
        // The load effect span 2 is to balance at 8000.
        double before = 0.0;
        for (short s = 1; s <= p.GetStripCount(); ++s) {
            const auto& r = p.spanRecords.Get(1, s, 2);
            before += r.effectToBalance[0] * (p.GetStripCount() == 1 ? 1.0f : r.stripLoadFraction);
        }
        ASSERT_GT(before, 0.0);

        // The spans page: span 2 typed 10000 long.
        InSpansDataSet& spans = *sets.GetSpansDataSet();
        CellValueRef ref;
        ASSERT_TRUE(spans.GetCellValuePointer(ref, 0, 2, 1, 0, nullptr));
        *ref.AsFloat() = 10000.0f;
        ASSERT_TRUE(spans.IsCellValueValid(0, 2, 1, 0, nullptr));
        spans.OnCellValueChanged(0, 2, 0, 1, 0, nullptr);
        const std::vector<std::string> found = BalanceMessages(sets);
        ASSERT_EQ(found.size(), 1u);
        const std::string& m = found[0];
        EXPECT_NE(m.find("Tendon 1 balances"), std::string::npos) << m;
        EXPECT_NE(m.find("in span 2"), std::string::npos) << m;
        // The target's effect by hand, 1.5625 times that at 8000; the share
        // balanced about 64 %.
        double after = 0.0, balanced = 0.0;
        for (short s = 1; s <= p.GetStripCount(); ++s) {
            const auto& r = p.spanRecords.Get(1, s, 2);
            after += r.effectToBalance[0] * (p.GetStripCount() == 1 ? 1.0f : r.stripLoadFraction);
            balanced += r.balancingEffect[0];
        }
        EXPECT_NEAR(after, 1.5625 * before, 0.001 * after);
        EXPECT_NEAR(balanced / after, 0.64, 0.02);
        EXPECT_NE(m.find(FormatC("of %.1f kNm (%.1f %%)", after, 100.0 * balanced / after)), std::string::npos) << m;

        // Recalculate from balanced loads on the tendon's row, the dialog
        // answered with OK.
        CPrestressView page(doc);
        page.SetWindow(&viewWindow);
        page.OnInitialUpdate();
        page.SetCurrentCell(page.GetHeaderRowCount(), page.GetHeaderColCount(), 0);
        DialogPort::SetScript([](CDlgBase& d) { d.OnCommand(kIdOk); });
        ASSERT_TRUE(page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads));
        DialogPort::SetScript(nullptr);
        EXPECT_EQ(BalanceMessages(sets), std::vector<std::string>{});
    }
}

// A flat plate of three 8000 spans laid out by New Frame from its number of
// tendons, 2 of them (no balanced load given; they balance well under the
// whole self weight): no span is reported, not even one
// lengthened afterwards, since nobody asked for a load to balance. A
// fraction of self weight typed into the "Balanced Loads" dialog is one:
// with the tendon kept, the effect to balance grows with the fraction, so
// a fraction 1.5 times the share the tendon balances leaves 1 / 1.5 =
// 66.7 % of it balanced.
TEST_F(SpanChangeBalancedLoad, ATendonLaidOutByItsNumberIsReportedOnlyAgainstALoadToBalanceTheUserGave) {
    CFrameDoc* doc = ThreeSpanFlatPlate(true, "2");
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InPrestressDataSet& p = *sets.GetPrestressDataSet();
    ASSERT_EQ(p.tendonCount, 1);
    ASSERT_GT(p.tendonNumber.Get(1, 1), 0.0f);
    EXPECT_EQ(BalanceMessages(sets), std::vector<std::string>{});

    InSpansDataSet& spans = *sets.GetSpansDataSet();
    CellValueRef ref;
    ASSERT_TRUE(spans.GetCellValuePointer(ref, 0, 2, 1, 0, nullptr));
    *ref.AsFloat() = 10000.0f;
    ASSERT_TRUE(spans.IsCellValueValid(0, 2, 1, 0, nullptr));
    spans.OnCellValueChanged(0, 2, 0, 1, 0, nullptr);
    EXPECT_EQ(BalanceMessages(sets), std::vector<std::string>{});

    // The share of span 1's whole self weight the tendon balances.
    const short k = p.GetFirstBalancedSpan(1);
    ASSERT_EQ(k, 1);
    double effect = 0.0, balanced = 0.0;
    for (short s = 1; s <= p.GetStripCount(); ++s) {
        const auto& r = p.spanRecords.Get(1, s, k);
        effect += r.effectToBalance[0] * (p.GetStripCount() == 1 ? 1.0f : r.stripLoadFraction);
        balanced += r.balancingEffect[0];
    }
    ASSERT_GT(effect, 0.0);
    ASSERT_GT(balanced, 0.0);
    const double fraction = 1.5 * balanced / effect;

    // Span 1's fraction typed into the dialog, which keeps it on Cancel.
    CPrestressView page(doc);
    page.SetWindow(&viewWindow);
    page.OnInitialUpdate();
    page.SetCurrentCell(page.GetHeaderRowCount(), page.GetHeaderColCount(), 0);
    bool typed = false;
    DialogPort::SetScript([&](CDlgBase& d) {
        auto& dialog = dynamic_cast<CBalancedLoadDlg&>(d);
        CDruxDlgGridWnd* w = dialog.GetGridWnd();
        ASSERT_NE(w, nullptr);
        typed = w->EnterText(CDruxDlgGridWnd::kFirstDataRow, 1, FormatC("%.4f", fraction).c_str());
        d.OnCommand(kIdCancel);
    });
    page.OnCommand(CPrestressView::kRecalculateFromBalancedLoads);
    DialogPort::SetScript(nullptr);
    ASSERT_TRUE(typed);
    const std::vector<std::string> found = BalanceMessages(sets);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("in span 1"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("(66.7 %)"), std::string::npos) << found[0];
}
