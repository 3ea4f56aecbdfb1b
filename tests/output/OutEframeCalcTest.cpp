// The frame properties of a flat plate on columns made by File > New >
// Frame: three 8000 mm spans, a 250 mm slab in 8000 mm panels, 400 x 400
// columns 3000 mm high above and below every support, fixed bases, an
// Internal panel; the frame's model as the container builds it. The values
// were worked by hand (stiffnesses in units of the column modulus E).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/ErrorList.h"
#include "foundation/EngineeringFormulas.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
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

// The spanning members of the plate: every span is cut at its support
// faces (200 mm from the column lines); the segments between a column line
// and its face carry the slab's second moment divided by (1 - c2/l2)^2.
TEST_F(OutEframeCalcTest, SpansAreCutAtTheSupportFacesAndStiffenedInTheColumnZones) {
    CFrameDoc* doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    OutEframe* p = Calculate(doc);
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const int n = p->segmentCount.Get(s);
        ASSERT_GE(n, 3);
        double length = 0.0, plain = -1.0;
        for (int k = 1; k <= n; ++k) length += p->segmentLength.Get(s, k);
        EXPECT_TRUE(WithinOf(length, 8000.0, 1e-6)) << length;
        EXPECT_TRUE(WithinOf(p->segmentLength.Get(s, 1), 200.0, 1e-6)) << p->segmentLength.Get(s, 1);
        EXPECT_TRUE(WithinOf(p->segmentLength.Get(s, n), 200.0, 1e-6)) << p->segmentLength.Get(s, n);
        for (int k = 2; k < n; ++k) {
            if (plain < 0.0) plain = p->segmentInertia.Get(s, k);
            EXPECT_TRUE(WithinOf(p->segmentInertia.Get(s, k), plain, 1e-6)) << k;
            EXPECT_GT(p->segmentArea.Get(s, k), 0.0f);
        }
        ASSERT_GT(plain, 0.0);
        const double zone = plain / (0.95 * 0.95);
        EXPECT_TRUE(WithinOf(p->segmentInertia.Get(s, 1), zone, 1e-5)) << p->segmentInertia.Get(s, 1);
        EXPECT_TRUE(WithinOf(p->segmentInertia.Get(s, n), zone, 1e-5)) << p->segmentInertia.Get(s, n);
    }
    // No cantilevers: the end rows hold the slab beyond the end column
    // lines, one segment each of the row's length.
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    for (int row : {0, 4}) {
        SCOPED_TRACE(row);
        const float length = spans->spanLength.Get(row);
        if (length < 0.0001f) {
            EXPECT_EQ(p->segmentCount.Get(row), 0);
            continue;
        }
        ASSERT_EQ(p->segmentCount.Get(row), 1);
        EXPECT_TRUE(WithinOf(p->segmentLength.Get(row, 1), length, 1e-5)) << p->segmentLength.Get(row, 1);
    }
}

// The same plate on knife edges (storey heights 0): no column zone, no
// column members; c1 = c2 = 0 and every stiffness the no-column 1e-20.
TEST_F(OutEframeCalcTest, KnifeEdgeSupportsHaveNoColumnsAndNoColumnZones) {
    CFrameDoc* doc = NewFrameBy([&](D& d) {
        d.SelectComboFromWindow(D::kSystem, 1);
        Type(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        Type(d, D::kSpanLength, "8000");
        Type(d, D::kSlabDepth, "250");
        Type(d, D::kPanelWidth, "8000");
        if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "8000");
        Type(d, D::kHeightAbove, "0");
        Type(d, D::kHeightBelow, "0");
    });
    ASSERT_NE(doc, nullptr);
    OutEframe* p = Calculate(doc);
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(p->supportParallelWidth.Get(c), 0.0f);
        EXPECT_EQ(p->supportTransverseWidth.Get(c), 0.0f);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(p->columnStiffness.Get(c, k), 1e-20f);
        EXPECT_EQ(p->columnStiffnessShare.Get(c, 1), 0.0f);
        EXPECT_EQ(p->columnStiffnessShare.Get(c, 2), 0.0f);
        EXPECT_EQ(p->columnLength.Get(c, 1), 0.0f);
        EXPECT_EQ(p->columnInertia.Get(c, 2), 0.0f);
    }
    for (int s = 1; s <= 3; ++s) {
        const int n = p->segmentCount.Get(s);
        ASSERT_GE(n, 1);
        for (int k = 2; k <= n; ++k) EXPECT_FLOAT_EQ(p->segmentInertia.Get(s, k), p->segmentInertia.Get(s, 1));
    }
}

// Calculate runs the frame properties first, on the frame's own model: a
// frame that was never calculated gets the worked example's columns.
TEST_F(OutEframeCalcTest, CalculateFillsTheFramePropertiesBeforeTheAnalysis) {
    CFrameDoc* doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    OutEframe* p = doc->GetOutEframe();
    p->ResetResults();
    ASSERT_EQ(p->columnInertia.GetExtent(0), 1);  // as constructed
    doc->Calculate(true);
    EXPECT_EQ(p->IsCalculated(), 1);
    EXPECT_EQ(p->model, nullptr);  // not kept past the run
    ASSERT_EQ(p->columnInertia.GetExtent(0), 5);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(WithinOf(p->columnInertia.Get(c, 1), 8.3768e8)) << c << " " << p->columnInertia.Get(c, 1);
        EXPECT_TRUE(WithinOf(p->columnInertia.Get(c, 2), 8.5414e8)) << c << " " << p->columnInertia.Get(c, 2);
        EXPECT_TRUE(WithinOf(p->columnLength.Get(c, 1), 3125.0)) << c;
    }
    EXPECT_GT(p->segmentCount.Get(2), 0);
}

// The general data's "Column Stiffness" and the columns page's options on
// the same plate: Net Column Stiffness gives 4EIc/L each side with the
// gross second moment as the members'; Enhanced the worked K1 and K2 with
// their plain sum; a stiffness percentage of 50 halves only the total.
TEST_F(OutEframeCalcTest, TheColumnStiffnessChoicesGiveTheirOwnTotals) {
    const double Ic = 400.0 * 400.0 * 400.0 * 400.0 / 12.0;
    const double K1 = 3.37209e6, K2 = 3.73731e6, K3 = 2.26060e6;
    struct Row {
        const char* what;
        short type;
        float percent;
        double k1, k2, k3;
    };
    const Row rows[] = {
        {"net", 1, 100.0f, 4.0 * Ic / 3125.0, 4.0 * Ic / 2875.0, 4.0 * Ic / 3125.0 + 4.0 * Ic / 2875.0},
        {"enhanced", 2, 100.0f, K1, K2, K1 + K2},
        {"equivalent at 50 %", 0, 50.0f, K1, K2, K3 / 2.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CFrameDoc* doc = PlateOnColumns();
        ASSERT_NE(doc, nullptr);
        General(doc)->columnStiffness = r.type;
        Columns(doc)->stiffnessPercent.At(2) = r.percent;
        OutEframe* p = Calculate(doc);
        const double E = p->columnModulus;
        EXPECT_TRUE(WithinOf(p->columnStiffness.Get(2, 1) / E, r.k1)) << p->columnStiffness.Get(2, 1) / E;
        EXPECT_TRUE(WithinOf(p->columnStiffness.Get(2, 2) / E, r.k2)) << p->columnStiffness.Get(2, 2) / E;
        EXPECT_TRUE(WithinOf(p->columnStiffness.Get(2, 3) / E, r.k3)) << p->columnStiffness.Get(2, 3) / E;
        if (r.type == 1) {
            EXPECT_TRUE(WithinOf(p->columnInertia.Get(2, 1), Ic)) << p->columnInertia.Get(2, 1);
            EXPECT_TRUE(WithinOf(p->columnInertia.Get(2, 2), Ic)) << p->columnInertia.Get(2, 2);
        }
        GetMainFrame()->GetCurrentDoc(229)->SetModifiedFlag(false);
    }
}

// A fixed support (no column below, height below -1) is rigid; a column
// below of 200 mm leaves no flexible length below the joint zone: message
// 14994 and the net stiffness 4EIc/L, the calculation going on.
TEST_F(OutEframeCalcTest, AFixedSupportIsRigidAndAColumnWithoutFlexibleLengthTakesTheNetStiffness) {
    CFrameDoc* doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    InColumnsDataSet* col = Columns(doc);
    col->parallelDimension.At(1, 2) = 0.0f;
    col->columnWidth.At(1, 2) = 0.0f;
    col->columnHeightBelow.At(1) = -1.0f;
    col->columnHeightBelow.At(3) = 200.0f;
    OutEframe* p = Calculate(doc);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(p->columnStiffness.Get(1, k), 9.99e21f) << k;
    EXPECT_FLOAT_EQ(p->columnStiffnessShare.Get(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(p->columnStiffnessShare.Get(1, 2), 0.5f);
    EXPECT_EQ(p->columnInertia.Get(1, 2), 1e30f);
    EXPECT_EQ(p->columnArea.Get(1, 2), 1e10f);
    EXPECT_EQ(p->columnLength.Get(1, 2), -1.0f);

    const double Ic = 400.0 * 400.0 * 400.0 * 400.0 / 12.0;
    EXPECT_TRUE(WithinOf(p->columnLength.Get(3, 2), 75.0)) << p->columnLength.Get(3, 2);
    EXPECT_TRUE(WithinOf(p->columnStiffness.Get(3, 2) / p->columnModulus, 4.0 * Ic / 75.0));
    CErrorList* messages = doc->GetOutputErrorList();
    ASSERT_EQ(messages->GetCount(), 1);
    EXPECT_EQ(messages->GetAt(0)->GetText(),
              "Error:Error in calculating enhanced column stiffness for column 3. This is probably due to a zero nett "
              "column height between floors. Net Column Stiffness has been adopted to allow the calculations to "
              "proceed.");
    // The other supports keep the worked values.
    EXPECT_TRUE(WithinOf(p->columnInertia.Get(2, 1), 8.3768e8)) << p->columnInertia.Get(2, 1);
}

TEST(ColumnSectionValues, SecondMomentAndTributaryWidth) {
    EXPECT_FLOAT_EQ(SectionSecondMoment(400.0f, 400.0f), 400.0f * 400.0f * 400.0f * 400.0f / 12.0f);
    EXPECT_FLOAT_EQ(SectionSecondMoment(0.0f, 400.0f), 3.14159265f * 400.0f * 400.0f * 400.0f * 400.0f / 64.0f);
    EXPECT_EQ(OutEframe::CalcTorsionConstant(250.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(OutEframe::CalcTorsionConstant(200.0f, 400.0f),
                    (1.0f - 0.63f * 200.0f / 400.0f) * 200.0f * 200.0f * 200.0f * 400.0f / 3.0f);
    // One strip on a nominal width, a slab: the panel's share.
    EXPECT_FLOAT_EQ(CalcTributaryWidthFactor(1, 0, 0, 0, 1000.0f, 1000.0f, 8000.0f), 0.125f);
    EXPECT_FLOAT_EQ(CalcTributaryWidthFactor(1, 0, 0, 1, 1000.0f, 1000.0f, 8000.0f), 0.25f);
    // A beam, two strips or the full width: the whole.
    EXPECT_FLOAT_EQ(CalcTributaryWidthFactor(1, 0, 1, 0, 1000.0f, 1000.0f, 8000.0f), 1.0f);
    EXPECT_FLOAT_EQ(CalcTributaryWidthFactor(-2, 0, 0, 0, 1000.0f, 1000.0f, 8000.0f), 1.0f);
    EXPECT_FLOAT_EQ(CalcTributaryWidthFactor(1, 1, 0, 0, 1000.0f, 1000.0f, 8000.0f), 1.0f);
    // Without a transverse spacing there is no share to take (no division by 0).
    EXPECT_FLOAT_EQ(CalcTributaryWidthFactor(1, 0, 0, 0, 1000.0f, 1000.0f, 0.0f), 1.0f);
}

// The widths of the frame properties: the end rows of a frame without
// cantilevers take the panel width of the span beside them; the analysed
// width is the slab design width for "One way - Nominal Width" and the
// panel width otherwise; a drop panel's size is the sum of its two halves.
TEST_F(OutEframeCalcTest, WidthsFollowThePanelsTheStripTypeAndTheDrops) {
    CFrameDoc* doc = PlateOnColumns();
    ASSERT_NE(doc, nullptr);
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    spans->panelWidth.At(1, 1) = 7000.0f;
    spans->panelWidth.At(3, 2) = 6000.0f;
    for (int s = 1; s <= 3; ++s) spans->slabDesignWidth.At(s) = 1000.0f + s;
    InDropsDataSet* drops = doc->GetDataSets()->GetDropsDataSet();
    drops->widthTop.At(2, 1) = 1200.0f;
    drops->widthTop.At(2, 2) = 1300.0f;
    drops->widthBottom.At(2, 1) = 1100.0f;
    drops->widthBottom.At(2, 2) = 1000.0f;
    for (const bool nominal : {true, false}) {
        SCOPED_TRACE(nominal);
        General(doc)->stripTypeIdx = nominal ? 0 : 2;
        General(doc)->numOfStrips = nominal ? 1 : 2;
        OutEframe* p = Calculate(doc);
        EXPECT_EQ(p->panelWidthAtEnds.Get(0, 1), 7000.0f);
        EXPECT_EQ(p->panelWidthAtEnds.Get(0, 2), 7000.0f);
        EXPECT_EQ(p->panelWidthAtEnds.Get(4, 1), 6000.0f);
        EXPECT_EQ(p->panelWidthAtEnds.Get(4, 2), 6000.0f);
        EXPECT_EQ(p->panelWidthAtEnds.Get(2, 1), spans->panelWidth.Get(2, 1));
        EXPECT_EQ(p->frameWidthAtEnds.Get(0, 1), nominal ? 1001.0f : 7000.0f);
        EXPECT_EQ(p->frameWidthAtEnds.Get(2, 2), nominal ? 1002.0f : spans->panelWidth.Get(2, 2));
        EXPECT_EQ(p->frameWidthAtEnds.Get(4, 2), nominal ? 1003.0f : 6000.0f);
        EXPECT_EQ(p->dropPanelSize.Get(2, 1), 2500.0f);
        EXPECT_EQ(p->dropPanelSize.Get(2, 2), 2100.0f);
        EXPECT_EQ(p->dropPanelSize.Get(3, 1), 0.0f);
        EXPECT_EQ(p->dropPanelSize.Get(3, 2), 0.0f);
    }
}
