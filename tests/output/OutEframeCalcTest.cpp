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
