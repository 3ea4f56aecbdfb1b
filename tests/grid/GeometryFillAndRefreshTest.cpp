// The geometry pages over a frame made by the New Frame command: the
// spans page's end-row fill-down, the drop panels' first-row and last-row
// fill rules, the transverse beams' next-row rule, the pages that follow a
// spans edit, and the records a span change highlights.
#include <gtest/gtest.h>

#include <memory>

#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "grid/GeometryViews.h"
#include "grid/SpanView.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "platform/StringTable.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/grid/GeometryPageFixture.h"
#include "tests/grid/GridTestSupport.h"
#include "ui/ValueInputDialogs.h"

namespace geometryfill_test {

class GeometryFillTest : public geometrypagetest::GeometryPageFixture {
protected:
    // Repeat with the current cell's own value typed in first.
    static void RepeatTyped(CGridBaseView& v, int row, int col, const std::string& text) {
        v.SetCurrentCell(row, col, 0);
        v.ProcessKeys(kMsgKeyDown, 'A', 1, 0);
        v.StartEditingWithText(text);
        v.OnRepeatWithoutConfirm();
    }
    static bool Highlighted(CGridBaseView& v, int row, int col) {
        const GridStyle s = v.GetStyleRowCol(row, col);
        return s.interior && *s.interior == geomdata::kChangeColour;
    }
};

TEST_F(GeometryFillTest, SpanLengthRepeatedOnAnEndRowGoesToTheOtherEnd) {
    struct Case {
        const char* name;
        bool cantilevers;
        bool fromFirst;
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"LC into RC", true, true, "1500", 1500.0f},
        {"RC into LC", true, false, "1250", 1250.0f},
        {"LE offset into RE", false, true, "100", 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        views.clear();
        window.views.clear();
        CSpanView& v = OpenSpans();
        const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
        if (c.cantilevers) {
            v.SetCurrentCell(hr, 1, 0);
            v.OnCommand(CSpanView::kLeftCantilever);
            v.SetCurrentCell(v.LastRow(), 1, 0);
            v.OnCommand(CSpanView::kRightCantilever);
        }
        const int n = Spans().numOfSpans;
        const int from = c.fromFirst ? hr : v.LastRow();
        const float spanBefore = Spans().spanLength.Get(2);
        RepeatTyped(v, from, hc, c.text);
        EXPECT_FLOAT_EQ(Spans().spanLength.Get(c.fromFirst ? n + 1 : 0), c.expected);
        EXPECT_FLOAT_EQ(Spans().spanLength.Get(2), spanBefore);
        int row = 0, col = 0;
        ASSERT_TRUE(v.GetCurrentCell(row, col));
        EXPECT_EQ(row, hr + 1);  // the first span of the column
        EXPECT_EQ(col, hc);
    }
}

TEST_F(GeometryFillTest, AnEndRowValueTheOtherEndRefusesChangesNothingThere) {
    CSpanView& v = OpenSpans();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    // An offset reaching back beyond half the end column cannot be the
    // right end's either.
    const int n = Spans().numOfSpans;
    const float rightEnd = Spans().spanLength.Get(n + 1);
    host.undo.clear();
    RepeatTyped(v, hr, hc, "-300");
    EXPECT_FLOAT_EQ(Spans().spanLength.Get(n + 1), rightEnd);
    // Only the Repeat command's own step.
    EXPECT_EQ(host.undo, std::vector<std::string>{v.GetGridTitle() + ":Span Length:Repeat Data"});
    for (int span = 1; span <= n; ++span) EXPECT_FLOAT_EQ(Spans().spanLength.Get(span), 8000.0f) << span;
}

TEST_F(GeometryFillTest, DropPanelLengthsTakeTheirNeighbourAtTheEndRows) {
    NewFrameSettings& s = TheNewFrameSettings();
    s.structuralSystem = 2;  // flat slab with drop panels
    s.dropPanelDepth = 400.0f;  // below the 250 slab
    s.dropPanelWidth = 2000.0f;
    s.dropPanelLength = 1200.0f;
    OpenSpans();
    InDropsDataSet& drops = *Sets().GetDropsDataSet();
    ASSERT_EQ(drops.detailView, 0);
    const int n = Spans().numOfSupports;
    ASSERT_EQ(n, 5);
    for (int k = 1; k <= n; ++k) {
        drops.dropLengthLeft.At(k) = k == 1 ? 0.0f : 1000.0f + 10.0f * k;
        drops.dropLengthRight.At(k) = 0.0f;
    }
    CDropPanelView& view = OpenView<CDropPanelView>(4);
    view.RebuildGrid(false, true);
    const int hr = view.GetHeaderRowCount(), hc = view.GetHeaderColCount();
    ASSERT_FALSE(view.GetStyleRowCol(hr, hc + 2).IsEnabled());  // no left cantilever
    ASSERT_TRUE(view.GetStyleRowCol(hr, hc + 3).IsEnabled());

    // Right from left, first-row rule: the first support takes the left
    // length of the support after it, every other its own.
    ASSERT_TRUE(view.SetCurrentCell(hr, hc + 3, 0));
    view.OnRepeatWithoutConfirm();
    EXPECT_FLOAT_EQ(drops.dropLengthRight.Get(1), 1020.0f);
    for (int k = 2; k < n; ++k) EXPECT_FLOAT_EQ(drops.dropLengthRight.Get(k), 1000.0f + 10.0f * k) << k;
    EXPECT_FLOAT_EQ(drops.dropLengthRight.Get(n), 0.0f);

    // Left from right, last-row rule: each support takes its own right
    // length, the last the right length of the support before it.
    for (int k = 1; k <= n; ++k) {
        drops.dropLengthRight.At(k) = k == n ? 0.0f : 1500.0f + 10.0f * k;
        drops.dropLengthLeft.At(k) = 0.0f;
    }
    view.RebuildGrid(false, true);
    ASSERT_TRUE(view.SetCurrentCell(hr + 1, hc + 2, 0));
    view.OnRepeatWithoutConfirm();
    EXPECT_FLOAT_EQ(drops.dropLengthLeft.Get(1), 0.0f);
    for (int k = 2; k < n; ++k) EXPECT_FLOAT_EQ(drops.dropLengthLeft.Get(k), 1500.0f + 10.0f * k) << k;
    EXPECT_FLOAT_EQ(drops.dropLengthLeft.Get(n), 1500.0f + 10.0f * (n - 1));
    EXPECT_FALSE(host.undo.empty());
}

TEST_F(GeometryFillTest, TransverseBeamRightSidesTakeTheLeftSidesOfTheNextSupport) {
    OpenSpans();
    InTransBeamsDataSet& trans = *Sets().GetTransBeamsDataSet();
    const int n = Spans().numOfSupports;
    trans.detailView = 1;
    trans.ApplyDetailViewChange();
    for (int i = 1; i <= n; ++i) {
        trans.transverseType.At(i) = 1;
        trans.transverseSideTop.At(i, 1) = 100.0f * i;
        trans.transverseSideBottom.At(i, 1) = 50.0f * i;
        trans.transverseSideTop.At(i, 2) = 0.0f;
        trans.transverseSideBottom.At(i, 2) = 0.0f;
    }
    CTransverseBeamView& view = OpenView<CTransverseBeamView>(5);
    view.RebuildGrid(false, true);
    const int hr = view.GetHeaderRowCount(), hc = view.GetHeaderColCount();
    const GridStyle first4 = view.GetStyleRowCol(hr, hc + 4);
    ASSERT_TRUE(first4.IsReadOnly() || !first4.IsEnabled());  // the left end's outer side

    struct Case {
        int target, source;
        float step;
        float (*get)(InTransBeamsDataSet&, int);
    };
    const Case cases[] = {
        {6, 4, 100.0f, [](InTransBeamsDataSet& t, int i) { return t.transverseSideTop.Get(i, 2); }},
        {7, 5, 50.0f, [](InTransBeamsDataSet& t, int i) { return t.transverseSideBottom.Get(i, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(view.SetCurrentCell(hr + 1, hc + c.target, 0));
        view.OnRepeatWithoutConfirm();
        for (int i = 1; i < n; ++i) EXPECT_FLOAT_EQ(c.get(trans, i), c.step * (i + 1)) << i;
        EXPECT_FLOAT_EQ(c.get(trans, n), 0.0f);  // no support after the last
    }
}

// Every cell text of a view's data rows and columns.
std::vector<std::string> Texts(CGridBaseView& v) {
    std::vector<std::string> texts;
    for (int r = v.GetHeaderRowCount(); r <= v.LastRow(); ++r)
        for (int c = v.GetHeaderColCount(); c <= v.LastCol(); ++c) texts.push_back(v.GetValueRowCol(r, c));
    return texts;
}

TEST_F(GeometryFillTest, ASpansEditRefreshesTheOpenPagesThatShowIt) {
    NewFrameSettings& s = TheNewFrameSettings();
    s.structuralSystem = 6;  // beams
    s.beamDepth = 600.0f;
    s.beamTopWidth = 400.0f;
    s.beamSoffitWidth = 400.0f;
    CSpanView& spans = OpenSpans();
    CBeamView& beams = OpenView<CBeamView>(3);
    const int hr = spans.GetHeaderRowCount(), hc = spans.GetHeaderColCount();
    const std::vector<std::string> before = Texts(beams);
    // Span 2's length and slab depth feed its beam's flange zones.
    ASSERT_TRUE(Type(spans, hr + 2, hc + 0, "6000"));
    ASSERT_TRUE(Type(spans, hr + 2, hc + 1, "300"));
    const std::vector<std::string> after = Texts(beams);
    EXPECT_NE(after, before);
    // What the open page shows is what a page opened now shows.
    CBeamView& fresh = OpenView<CBeamView>(3);
    EXPECT_EQ(after, Texts(fresh));
}

TEST_F(GeometryFillTest, SpanChangesHighlightTheChangedRecordsInTheViews) {
    CSpanView& v = OpenSpans();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    DialogPort::SetScript([&](CDlgBase& d) {
        auto& input = dynamic_cast<CInputDlg&>(d);
        input.SetItemTextFromWindow(CInputDlg::kEdit, "2");
        input.OnCommand(kIdOk);
    });
    CColumnView& columns = OpenView<CColumnView>(2);
    CBeamView& beams = OpenView<CBeamView>(3);
    v.SetCurrentCell(hr + 3, hc, 0);
    v.OnCommand(CSpanView::kAddSpans);
    ASSERT_EQ(Spans().numOfSpans, 6);
    // The other pages mark their new records: the beams of spans 3 and 4,
    // the supports at their right ends (4 and 5) of the 7.
    auto marks = [&](CGridBaseView& other) {
        std::string m;
        for (int r = other.GetHeaderRowCount(); r <= other.LastRow(); ++r)
            m += Highlighted(other, r, other.GetHeaderColCount()) ? 'X' : '.';
        return m;
    };
    EXPECT_EQ(marks(beams), "..XX..");
    EXPECT_EQ(marks(columns), "...XX..");
    // The two new spans come before span 3: rows of spans 3 and 4.
    for (int r = hr; r <= v.LastRow(); ++r) {
        const bool added = r == hr + 3 || r == hr + 4;
        EXPECT_EQ(Highlighted(v, r, hc), added) << "row " << r;
    }
    // A cantilever's row is highlighted when it comes.
    v.SetCurrentCell(v.LastRow(), hc, 0);
    v.OnCommand(CSpanView::kRightCantilever);
    EXPECT_TRUE(Highlighted(v, v.LastRow(), hc));
}

}  // namespace geometryfill_test
