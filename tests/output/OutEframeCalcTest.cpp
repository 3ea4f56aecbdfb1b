// The frame properties of a flat plate on columns made by File > New >
// Frame: three 8000 mm spans, a 250 mm slab in 8000 mm panels, 400 x 400
// columns 3000 mm high above and below every support, fixed bases, an
// Internal panel; the frame's model as the container builds it. The values
// were worked by hand (stiffnesses in units of the column modulus E).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutEframe.h"
#include "tests/app/NewFrameCommand.h"

namespace {

bool WithinOf(double value, double expected, double relative = 1e-3) {
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

class OutEframeCalcTest : public newframecommand::NewFrameCommandTest {
protected:
    CFrameDoc* PlateOnColumns(int spans = 3) {
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, std::to_string(spans));
            d.OnEditChange(D::kSpans);
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kSlabDepth, "250");
            Type(d, D::kPanelWidth, "8000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "8000");
            Type(d, D::kHeightAbove, "3000");
            Type(d, D::kHeightBelow, "3000");
            d.SelectComboFromWindow(D::kBase, 0);  // fixed base
            for (int id : {D::kIntWidth, D::kEdgeWidth, D::kIntLength, D::kEdgeLength})
                if (d.IsItemEnabled(id)) Type(d, id, "400");
        });
        if (!doc) return doc;
        // The columns page: a braced frame whose shortening is restrained;
        // the general data: the slab's concrete for the columns too.
        InColumnsDataSet* col = Columns(doc);
        for (int c = 1; c <= spans + 1; ++c) {
            col->bracedFrame.At(c) = 'Y';
            col->shorteningRestrained.At(c) = 'Y';
        }
        General(doc)->columnConcrete = General(doc)->spanConcrete;
        return doc;
    }
    static InColumnsDataSet* Columns(CFrameDoc* doc) { return doc->GetDataSets()->GetColumnsDataSet(); }
    static InGeneralDataSet* General(CFrameDoc* doc) { return doc->GetDataSets()->GetGeneralDataSet(); }
    // The run on the frame's model, as the container built it.
    static OutEframe* Calculate(CFrameDoc* doc) {
        OutEframe* p = doc->GetOutEframe();
        p->model = doc->GetDataSets()->GetFrameModel();
        EXPECT_TRUE(p->CalculateFrameProperties());
        return p;
    }
};

}  // namespace

TEST_F(OutEframeCalcTest, TheFrameMadeByNewFrameIsThePlateOnColumnsOfTheWorkedExample) {
    CFrameDoc* doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    InColumnsDataSet* col = Columns(doc);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(col->columnHeightAbove.Get(c), 3000.0f) << c;
        EXPECT_EQ(col->columnHeightBelow.Get(c), 3000.0f) << c;
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(col->parallelDimension.Get(c, k), 400.0f) << c;
            EXPECT_EQ(col->columnWidth.Get(c, k), 400.0f) << c;
        }
        EXPECT_EQ(col->transverseSpacing.Get(c), 8000.0f) << c;
        EXPECT_EQ(col->bracedFrame.Get(c), 'Y') << c;
        EXPECT_EQ(col->shorteningRestrained.Get(c), 'Y') << c;
        EXPECT_EQ(col->pinBaseBelow.Get(c), 'N') << c;
        EXPECT_EQ(col->stiffnessPercent.Get(c), 100.0f) << c;
    }
    EXPECT_EQ(General(doc)->panelType, 0);        // Internal
    EXPECT_EQ(General(doc)->columnStiffness, 0);  // Equivalent Column
}

TEST_F(OutEframeCalcTest, EquivalentColumnsOfThePlateAreThoseWorkedByHand) {
    CFrameDoc* doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    OutEframe* p = Calculate(doc);
    EXPECT_EQ(p->IsCalculated(), 1);
    const double E = p->columnModulus;
    ASSERT_GT(E, 0.0);
    EXPECT_EQ(p->slabModulus, p->columnModulus);  // one concrete
    const double C = 1.26302e9, Kt = 3.31453e6, K1 = 3.37209e6, K2 = 3.73731e6, K3 = 2.26060e6;
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(p->supportParallelWidth.Get(c), 400.0f);
        EXPECT_EQ(p->supportTransverseWidth.Get(c), 400.0f);
        EXPECT_TRUE(WithinOf(p->columnLength.Get(c, 1), 3125.0)) << p->columnLength.Get(c, 1);
        EXPECT_TRUE(WithinOf(p->columnLength.Get(c, 2), 2875.0)) << p->columnLength.Get(c, 2);
        EXPECT_TRUE(WithinOf(p->torsionalConstant.Get(c), C)) << p->torsionalConstant.Get(c);
        EXPECT_TRUE(WithinOf(p->torsionalStiffness.Get(c) / E, Kt)) << p->torsionalStiffness.Get(c) / E;
        EXPECT_TRUE(WithinOf(p->columnStiffness.Get(c, 1) / E, K1)) << p->columnStiffness.Get(c, 1) / E;
        EXPECT_TRUE(WithinOf(p->columnStiffness.Get(c, 2) / E, K2)) << p->columnStiffness.Get(c, 2) / E;
        EXPECT_TRUE(WithinOf(p->columnStiffness.Get(c, 3) / E, K3)) << p->columnStiffness.Get(c, 3) / E;
        EXPECT_TRUE(WithinOf(p->columnStiffnessShare.Get(c, 1), 0.47431));
        EXPECT_TRUE(WithinOf(p->columnStiffnessShare.Get(c, 2), 0.52569));
        EXPECT_TRUE(WithinOf(p->columnInertia.Get(c, 1), 8.3768e8)) << p->columnInertia.Get(c, 1);
        EXPECT_TRUE(WithinOf(p->columnInertia.Get(c, 2), 8.5414e8)) << p->columnInertia.Get(c, 2);
        EXPECT_TRUE(WithinOf(p->columnArea.Get(c, 1), 160000.0));
        EXPECT_TRUE(WithinOf(p->columnArea.Get(c, 2), 160000.0));
        // 4EI/L of each member is its share of K3.
        for (int k = 1; k <= 2; ++k)
            EXPECT_TRUE(WithinOf(4.0 * p->columnInertia.Get(c, k) / p->columnLength.Get(c, k),
                             p->columnStiffnessShare.Get(c, k) * K3));
    }
    EXPECT_EQ(doc->GetOutputErrorList()->GetCount(), 0);
}
