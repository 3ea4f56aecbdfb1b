// The tendons follow edits of the general data made on its page and of
// the concrete table: a frame turned reinforced loses its tendons after the
// user agreed, a change between bonded and unbonded prestress keeps the
// strands of each strip, raised axis depth limits raise the covers, a new
// strength basis converts the jacking stages once, a changed span concrete
// recalculates the tendons; the frame saved and opened again keeps it.
#include <gtest/gtest.h>

#include <string>

#include "app/ConfigSetting.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "grid/GeometryViews.h"
#include "platform/StringTable.h"
#include "tests/input/prestress/TendonTableReactionsSupport.h"

namespace tendon_general_data_edits_test {

using tendonreactionstest::PrestressedFrame;

class TendonGeneralDataEdits : public PrestressedFrame {
protected:
    // Types a value into a row of the general data page, as the user does.
    bool Edit(int row, const std::string& text) {
        if (!general) general = &OpenView<CGeneralView>(0);
        return Type(*general, general->GetHeaderRowCount() + row, general->GetHeaderColCount(), text);
    }
    // Saves the frame and opens it as a new document would.
    CFrameDoc* SaveAndReopen(const std::string& name) {
        const std::string path = folder + name;
        EXPECT_TRUE(doc->OnSaveDocument(path));
        views.clear();
        window.views.clear();
        general = nullptr;
        Close(doc);
        doc = Open(path);
        EXPECT_NE(doc, nullptr);
        return doc;
    }
    int AskedCount(int msgId) {
        int n = 0;
        for (const auto& m : ui.messages) n += m.text == LoadStr(msgId);
        return n;
    }
    CGeneralView* general = nullptr;
};

TEST_F(TendonGeneralDataEdits, AFrameTurnedReinforcedLosesItsTendonsOnlyAfterYes) {
    InPrestressDataSet& p = MakeFrame(2);
    for (int i = 0; i < 3; ++i) AddTendon();
    ASSERT_EQ(General().reinTypeIdx, 1);
    const auto records = p.spanRecords;

    // No: nothing changes.
    ui.Reset();
    ui.answers.push_back(plat::IdNo);
    Edit(6, "0");
    EXPECT_EQ(AskedCount(33046), 1);
    EXPECT_EQ(General().reinTypeIdx, 1);
    EXPECT_EQ(General().prestressed, 'Y');
    EXPECT_EQ(General().numOfStrips, -2);
    EXPECT_EQ(p.tendonCount, 3);
    EXPECT_TRUE(p.spanRecords.Get(3, 2, 2) == records.Get(3, 2, 2));

    // Yes: every tendon of both strips goes, the frame is reinforced.
    ui.Reset();
    ui.answers.push_back(plat::IdYes);
    Edit(6, "0");
    EXPECT_EQ(AskedCount(33046), 1);
    EXPECT_EQ(General().reinTypeIdx, 0);
    EXPECT_EQ(General().prestressed, 'N');
    EXPECT_EQ(General().numOfStrips, 2);
    EXPECT_EQ(P().tendonCount, 0);
    EXPECT_EQ(P().spanRecords.GetExtent(0), 1);
    EXPECT_EQ(P().selectionTarget, -1);

    CFrameDoc* reopened = SaveAndReopen("reinforced.kpf");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Sets().GetGeneralDataSet()->reinTypeIdx, 0);
    EXPECT_EQ(Sets().GetPrestressDataSet()->tendonCount, 0);
}

TEST_F(TendonGeneralDataEdits, WithWarningDialogsSuppressedNothingIsAskedAndTheChangeGoesAhead) {
    InPrestressDataSet& p = MakeFrame();
    AddTendon();
    const int saved = CConfigSetting::GetSuppressWarningDialogs();
    CConfigSetting::SetSuppressWarningDialogs(1);
    ui.Reset();
    Edit(6, "2");
    EXPECT_EQ(General().bonded, 'N');
    EXPECT_EQ(p.ductMaterial.Get(1, 1).cableCount, 1);
    Edit(6, "0");
    CConfigSetting::SetSuppressWarningDialogs(saved);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(General().reinTypeIdx, 0);
    EXPECT_EQ(P().tendonCount, 0);
}

TEST_F(TendonGeneralDataEdits, BondedToUnbondedKeepsTheStrandsOfEveryStrip) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    ASSERT_EQ(p.prestressType.Get(t), 0);
    ASSERT_EQ(p.ductMaterial.Get(t, 1).cableCount, 5);
    p.tendonNumber.At(t, 1) = 2.0f;
    p.tendonSpacing.At(t, 1) = 0.0f;
    p.leftAnchorageType.At(t, 1) = 3;
    const auto records = p.spanRecords;

    // No: the bond condition and the tendons stay.
    ui.Reset();
    ui.answers.push_back(plat::IdNo);
    Edit(6, "2");
    EXPECT_EQ(AskedCount(33047), 1);
    EXPECT_EQ(General().reinTypeIdx, 1);
    EXPECT_EQ(General().bonded, 'Y');
    EXPECT_EQ(p.leftAnchorageType.Get(t, 1), 3);
    EXPECT_EQ(p.tendonNumber.Get(t, 1), 2.0f);
    EXPECT_TRUE(p.spanRecords.Get(t, 1, 1) == records.Get(t, 1, 1));

    // Yes: an unbonded monostrand holds one strand, so ten tendons carry
    // the ten strands; the full swaged dead end becomes a dead end.
    ui.Reset();
    ui.answers.push_back(plat::IdYes);
    Edit(6, "2");
    EXPECT_EQ(AskedCount(33047), 1);
    EXPECT_EQ(General().bonded, 'N');
    EXPECT_EQ(p.ductMaterial.Get(t, 1).cableCount, 1);
    EXPECT_FLOAT_EQ(p.tendonNumber.Get(t, 1), 10.0f);
    EXPECT_EQ(p.leftAnchorageType.Get(t, 1), 1);

    SaveAndReopen("unbonded.kpf");
    InPrestressDataSet& q = *Sets().GetPrestressDataSet();
    EXPECT_EQ(Sets().GetGeneralDataSet()->bonded, 'N');
    ASSERT_EQ(q.tendonCount, 1);
    EXPECT_FLOAT_EQ(q.tendonNumber.Get(1, 1), 10.0f);
    EXPECT_EQ(q.leftAnchorageType.Get(1, 1), 1);
}

TEST_F(TendonGeneralDataEdits, ARaisedAxisDepthLimitRaisesAndHighlightsTheCovers) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const short u = AddTendon();
    p.bottomCover.At(t, 1) = 20.0f;
    p.bottomCover.At(u, 1) = 200.0f;
    ASSERT_TRUE(Edit(18, "60"));
    const float minimum = p.GetMinimumCover(t, 1, true);
    ASSERT_GT(minimum, 20.0f);
    EXPECT_FLOAT_EQ(p.bottomCover.Get(t, 1), minimum);
    EXPECT_EQ(Sets().GetHighlightColour(16, p.GetTendonRow(t, 1), 9, 0, 0), MakeRgb(135, 206, 250));
    // A cover already deeper stays as it is, not highlighted.
    EXPECT_FLOAT_EQ(p.bottomCover.Get(u, 1), 200.0f);
    EXPECT_NE(Sets().GetHighlightColour(16, p.GetTendonRow(u, 1), 9, 0, 0), MakeRgb(135, 206, 250));
    tendonreactionstest::ExpectNothingStale(p, t, "raised cover");

    SaveAndReopen("covers.kpf");
    EXPECT_FLOAT_EQ(Sets().GetPrestressDataSet()->bottomCover.Get(1, 1), minimum);
}

TEST_F(TendonGeneralDataEdits, ANewStrengthBasisConvertsEveryStageOnce) {
    InPrestressDataSet& p = MakeFrame(2);
    const short t = AddTendon();
    const short u = AddTendon();
    for (short k : {t, u})
        for (int i = 0; i < 4; ++i) p.jackingSequence.At(k, 6 + 3 * i) = 10.0f * (i + 1) + k;
    InGeneralDataSet& g = General();
    CGridDataItem* code = Sets().GetItem(17, 0);
    ASSERT_NE(code, nullptr);
    const short basis = g.codeStrengthBasis;
    // A design code on the other basis.
    ASSERT_TRUE(tendonreactionstest::SetCell(code, 0, 14, 17, 0, basis == 0 ? 1.0f : 0.0f));
    g.OnCellValueChanged(0, 4, 0, 0, 0, nullptr);
    const float factor = basis == 0 ? 1.0f / 0.8f : 0.8f;
    for (short k : {t, u})
        for (int i = 0; i < 4; ++i) {
            const float strength = (10.0f * (i + 1) + k) * factor;
            EXPECT_NEAR(p.jackingSequence.Get(k, 6 + 3 * i), strength, 1e-3f) << k << " " << i;
            EXPECT_FLOAT_EQ(p.jackingSequence.Get(k, 5 + 3 * i), p.GetStressingAge(p.jackingSequence.Get(k, 6 + 3 * i)));
        }
    EXPECT_EQ(g.codeStrengthBasis, basis == 0 ? 1 : 0);
    // The same code again: nothing more is converted.
    g.OnCellValueChanged(0, 4, 0, 0, 0, nullptr);
    EXPECT_NEAR(p.jackingSequence.Get(t, 6), (10.0f + t) * factor, 1e-3f);
}

TEST_F(TendonGeneralDataEdits, AChangedSpanConcreteRecalculatesTheTendons) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(Sets().GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    InGeneralDataSet& g = General();
    const auto clobber = [&]() {
        for (short k = p.firstSpan.Get(t, 1); k <= p.lastSpan.Get(t, 1); ++k) p.spanRecords.At(t, 1, k).strandForce = -1;
    };
    // A grade only the columns use: the tendons are not touched.
    const short other = static_cast<short>(g.spanConcrete == 0 ? 1 : 0);
    g.columnConcrete = other;
    const auto before = p.spanRecords;
    clobber();
    concrete->OnCellValueChanged(other, 6, 0, 26, g.concreteType, nullptr);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 1).strandForce, -1.0f);
    // The spanning members' grade: every tendon is recalculated.
    concrete->OnCellValueChanged(g.spanConcrete, 6, 0, 26, g.concreteType, nullptr);
    for (short k = p.firstSpan.Get(t, 1); k <= p.lastSpan.Get(t, 1); ++k)
        EXPECT_NEAR(p.spanRecords.Get(t, 1, k).strandForce, before.Get(t, 1, k).strandForce, 1e-3f) << k;
}

}  // namespace tendon_general_data_edits_test
