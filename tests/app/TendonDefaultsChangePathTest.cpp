// The tendons of a post-tensioned flat plate made by File > New > Frame with
// the shipped AS 3600-2018 files follow what the user chooses on the
// General page: another design-code file (the stress-strain curve of the
// prestressing steel, which BS 8110 and its family do not use), another
// materials file (the steel, anchorage and duct rows matched again, the
// changed cells highlighted) and the "Design Surface Levels" row (the
// concrete levels at every profile point).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "document/ColoredCellList.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Files.h"
#include "tests/app/NewFrameCommand.h"

namespace tendondefaultschangepath_test {

class TendonDefaultsChangePath : public newframecommand::NewFrameCommandTest {
protected:
    // A defaults file chosen in the General page's row (4 design code, 5
    // materials): the page imports the file, then the general data takes
    // the row's change as the page's cell validation passes it on.
    void Choose(CFrameDoc* doc, int row, const std::string& path) {
        ASSERT_TRUE(GetMainFrame()->ImportDefaultsFile(row == 4 ? 259 : 232, path)) << path;
        InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
        ASSERT_TRUE(general->IsCellValueValid(0, row, 0, 0, nullptr));
        ASSERT_TRUE(general->OnCellValueChanged(0, row, 0, 0, 0, nullptr));
    }
    static std::string CodeFile(const std::string& name) {
        return std::string(DRUX_BINARY_DIR) + "/DefaultCodes/" + name + ".kds";
    }
    CFrameDoc* Plate() {
        CFrameDoc* doc = ThreeSpanFlatPlate(true, "2");
        EXPECT_NE(doc, nullptr);
        if (doc) EXPECT_GE(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 1);
        return doc;
    }
};

// The curve of Part "prestressing steel" as the program defines it:
// sigma(e) = E e [Q + (1 - Q) / (1 + (E e / (K fpy))^R)^(1/R)] with
// Q = (fpu - fpy K) / (E eu - fpy K), K = (fpu - E2 eu) / (fpy - E2 fpy / E),
// and R such that sigma(0.01) = fpy within 0.1 %.
TEST_F(TendonDefaultsChangePath, AnotherDesignCodeFileRecomputesOrClearsEveryTendonsSteelCurve) {
    CFrameDoc* doc = Plate();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = *doc->GetDataSets()->GetPrestressDataSet();
    InGeneralDataSet& general = *doc->GetDataSets()->GetGeneralDataSet();
    for (short t = 1; t <= p.tendonCount; ++t) EXPECT_NE(p.steel.Get(t).curveParameterB, 0.0f) << t;

    // BS 8110 (code 3) uses no curve: both values 0.
    Choose(doc, 4, CodeFile("BS 8110"));
    EXPECT_EQ(general.designCodeIdx, 3);
    for (short t = 1; t <= p.tendonCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(p.steel.Get(t).curveParameterA, 0.0f);
        EXPECT_EQ(p.steel.Get(t).curveParameterB, 0.0f);
    }
    // Eurocode 2 (code 2): recomputed from the tendon's steel.
    Choose(doc, 4, CodeFile("Eurocode 2"));
    EXPECT_EQ(general.designCodeIdx, 2);
    for (short t = 1; t <= p.tendonCount; ++t) {
        SCOPED_TRACE(t);
        const TendonSteelRecord st = p.steel.Get(t);
        ASSERT_GT(st.strandArea, 0.0f);
        const double fpu = st.breakingLoad * 1000.0 / st.strandArea;
        const double fpy = st.onePercentStress * fpu / 100.0;
        const double E = st.elasticModulus, E2 = st.plasticModulus, eu = st.breakingStrain;
        const double K = (fpu - E2 * eu) / (fpy - E2 * fpy / E);
        const double R = st.curveParameterA;
        EXPECT_NEAR(st.curveParameterB, K, 1e-4 * K);
        ASSERT_GT(R, 0.0);
        const double Q = (fpu - fpy * K) / (E * eu - fpy * K);
        const double e = 0.01;
        const double sigma = E * e * (Q + (1 - Q) / std::pow(1 + std::pow(E * e / (K * fpy), R), 1 / R));
        EXPECT_NEAR(sigma / fpy, 1.0, 0.0015);
    }
    // Check Logic agrees: no tendon is reported with an illogical curve
    // (message 15089).
    doc->CheckInput(0, -1, true);
    FrameDataSets* sets = doc->GetDataSets();
    for (int i = 0; i < sets->GetErrorCount(); ++i)
        if (const CError* err = sets->GetError(i)) EXPECT_EQ(err->GetText().find("illogical stress/strain"), std::string::npos);
}

TEST_F(TendonDefaultsChangePath, AnotherMaterialsFileMatchesEveryTendonsRowsAgainAndHighlightsThem) {
    CFrameDoc* doc = Plate();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InPrestressDataSet& p = *sets.GetPrestressDataSet();
    const int strips = p.GetStripCount();
    // The same tables under another file name.
    const std::string other = folder_ + "Other.kmc";
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultMaterials/Standard Materials.ksm", other));
    struct Before {
        TendonSteelRecord steel;
        short cables[3];
    };
    std::vector<Before> before(static_cast<size_t>(p.tendonCount) + 1);
    for (short t = 1; t <= p.tendonCount; ++t) {
        before[static_cast<size_t>(t)].steel = p.steel.Get(t);
        for (short s = 1; s <= strips; ++s) before[static_cast<size_t>(t)].cables[s] = p.ductMaterial.Get(t, s).cableCount;
    }
    sets.ClearHighlights(16);
    Choose(doc, 5, other);
    for (short t = 1; t <= p.tendonCount; ++t) {
        SCOPED_TRACE(t);
        // The steel row of the same strand, the anchorage and duct rows of
        // the same number of strands.
        EXPECT_EQ(p.steel.Get(t).strandArea, before[static_cast<size_t>(t)].steel.strandArea);
        EXPECT_EQ(p.steel.Get(t).breakingLoad, before[static_cast<size_t>(t)].steel.breakingLoad);
        for (short s = 1; s <= strips; ++s) {
            EXPECT_EQ(p.ductMaterial.Get(t, s).cableCount, before[static_cast<size_t>(t)].cables[s]);
            const int row = p.GetTendonRow(t, s);
            EXPECT_TRUE(IsMarkedCellColor(sets.GetHighlightColour(16, row, 4, 0, 0))) << "row " << row;
            EXPECT_TRUE(IsMarkedCellColor(sets.GetHighlightColour(16, row, 5, 0, 0))) << "row " << row;
        }
    }
    EXPECT_EQ(p.highlightChanges, 1);
    // The jacking stages' concrete strengths follow the anchorage's
    // transfer strength: stage s of a positive share gets that strength
    // times the shares of stages 1..s over 100, at least 7 MPa on a
    // cylinder basis (9 on a cube basis).
    auto* materials = dynamic_cast<DefMaterialsGeneral*>(sets.GetItem(24, 0));
    ASSERT_NE(materials, nullptr);
    const float minimum = materials->concreteStrengthBasis == 1 ? 9.0f : 7.0f;
    int stages = 0;
    for (short t = 1; t <= p.tendonCount; ++t) {
        const float transfer = p.ductMaterial.Get(t, static_cast<short>(strips)).transferStrength;
        float sum = 0.0f;
        for (int stage = 0; stage < 4; ++stage) {
            const float share = p.jackingSequence.Get(t, 4 + 3 * stage);
            sum += share;
            if (!(share > 0.0f)) continue;
            ++stages;
            EXPECT_NEAR(p.jackingSequence.Get(t, 6 + 3 * stage), std::max(minimum, transfer * sum / 100.0f), 1e-3f)
                << "tendon " << t << " stage " << stage + 1;
        }
    }
    EXPECT_GT(stages, 0);
}

// A flat plate of 250 mm: at every profile point the concrete bottom lies
// 250 below its top (levels measured down from the frame's top line) and
// the centroid 125 above the bottom.
TEST_F(TendonDefaultsChangePath, EditingDesignSurfaceLevelsUpdatesEveryTendonsConcreteLevels) {
    CFrameDoc* doc = Plate();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InPrestressDataSet& p = *sets.GetPrestressDataSet();
    InGeneralDataSet& general = *sets.GetGeneralDataSet();
    const int strips = p.GetStripCount();
    // Levels that no section has, to see every one of them worked out.
    for (short t = 1; t <= p.tendonCount; ++t)
        for (short s = 1; s <= strips; ++s)
            for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k)
                for (auto& point : p.spanRecords.At(t, s, k).concreteLevels)
                    for (float& v : point) v = -9999.0f;
    CellValueRef levels;
    ASSERT_TRUE(general.GetCellValuePointer(levels, 0, 24, 0, 0, nullptr));
    ASSERT_NE(levels.AsShort(), nullptr);
    *levels.AsShort() = static_cast<short>(*levels.AsShort() == 1 ? 0 : 1);
    ASSERT_TRUE(general.IsCellValueValid(0, 24, 0, 0, nullptr));
    ASSERT_TRUE(general.OnCellValueChanged(0, 24, 0, 0, 0, nullptr));
    for (short t = 1; t <= p.tendonCount; ++t)
        for (short s = 1; s <= strips; ++s)
            for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k)
                for (int i = 0; i < 5; ++i) {
                    SCOPED_TRACE(testing::Message() << "tendon " << t << " strip " << s << " span " << k << " point "
                                                    << i + 1);
                    const auto& l = p.spanRecords.Get(t, s, k).concreteLevels[i];
                    EXPECT_NEAR(l[1] - l[0], 250.0f, 0.5f);
                    EXPECT_NEAR(l[2], 125.0f, 0.5f);
                    EXPECT_NEAR(l[3], 125.0f, 0.5f);
                }
}

}  // namespace tendondefaultschangepath_test
