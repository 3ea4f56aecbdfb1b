// The concrete of a frame's design section at a calculation location, from
// the section types of the calculation points of a frame made by File >
// New > Frame with the shipped standard files (the points and section types
// filled by the test until the point layout builds them), and the complete
// section with its design layers settled against the input reinforcement.
#include <gtest/gtest.h>

#include <cmath>

#include "design/OutFramedes.h"
#include "document/GridDataItem.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/design/section/HandWorkedRows.h"
#include "xsection/geometry/ShapeList.h"

namespace frame_concrete_section_test {

class FrameConcreteSection : public newframecommand::NewFrameCommandTest {
protected:
    // A new three-span frame of 8000 spans; point 3 at 4000 in span 1
    // (points 1 to 5) takes section type `type` of strip 1.
    SectionData* NewSection(int type = 1) {
        doc_ = FrameOfSpans(6, 3);
        if (!doc_) return nullptr;
        s_ = doc_->GetOutFramedes();
        xloc_ = doc_->GetOutXLocation();
        if (!xloc_) return nullptr;
        xloc_->pointCount = 5;
        xloc_->points.Resize(6, 3);
        for (int p = 1; p <= 5; ++p) xloc_->points.At(p, 0) = 2000.0f * (p - 1);
        xloc_->points.At(3, 1) = static_cast<float>(type);
        xloc_->spanPoints.Resize(5, 5);
        xloc_->spanPoints.At(1, 1) = xloc_->spanPoints.At(1, 3) = 1;
        xloc_->spanPoints.At(1, 2) = xloc_->spanPoints.At(1, 4) = 5;
        xloc_->sectionProperties.Resize(3, 5, 8);
        xloc_->sectionShapes.Resize(3, 5, 6, 9);
        xloc_->sectionLevels.Resize(6, 3, 2);
        s_->spanCount = 3;
        s_->locationX = 4000.0f;
        return s_;
    }
    // Section type t: its top and bottom levels, area and the elements.
    void Properties(int t, int count, float top, float bottom, float area) {
        xloc_->sectionProperties.At(1, t, 0) = static_cast<float>(count);
        xloc_->sectionProperties.At(1, t, 1) = (top + bottom) / 2.0f;
        xloc_->sectionProperties.At(1, t, 2) = area;
        xloc_->sectionProperties.At(1, t, 3) = 1.0e10f;
        xloc_->sectionProperties.At(1, t, 4) = 300.0f;
        xloc_->sectionProperties.At(1, t, 5) = top;
        xloc_->sectionProperties.At(1, t, 6) = bottom;
    }
    void Element(int t, int j, float kind, float c3, float c4, float c5, float c6, float c7, float c8,
                 float solid = 1.0f) {
        const float c[9] = {1.0f, kind, solid, c3, c4, c5, c6, c7, c8};
        for (int col = 0; col < 9; ++col) xloc_->sectionShapes.At(1, t, j, col) = c[col];
    }
    // The T-beam: a 600 x 100 flange on a 250 wide web, levels 2000 to 2700.
    void TBeam() {
        Properties(1, 2, 2000.0f, 2700.0f, 60000.0f + 150000.0f);
        Element(1, 1, 0, 2000.0f, 2100.0f, 600.0f, 600.0f, -300.0f, -300.0f);
        Element(1, 2, 0, 2100.0f, 2700.0f, 250.0f, 250.0f, -125.0f, -125.0f);
    }

    CFrameDoc* doc_ = nullptr;
    SectionData* s_ = nullptr;
    OutXLocation* xloc_ = nullptr;
};

// The T-beam's elements are measured from its top (2000); its depth is
// 700; the surfaces and the span length go with it.
TEST_F(FrameConcreteSection, TheSectionOfTheLocationMeasuredFromItsTop) {
    ASSERT_NE(NewSection(), nullptr);
    TBeam();
    xloc_->sectionLevels.At(3, 1, 0) = 1950.0f;
    xloc_->sectionLevels.At(3, 1, 1) = 2750.0f;
    s_->BuildSectionAtLocation(3, 1, 1);
    EXPECT_FLOAT_EQ(s_->referenceLevel, 2000.0f);
    EXPECT_FLOAT_EQ(s_->sectionDepth, 700.0f);
    EXPECT_FLOAT_EQ(s_->grossArea, 210000.0f);
    EXPECT_FLOAT_EQ(s_->grossCentroidDepth, 350.0f);
    ASSERT_EQ(s_->elementCount, 2);
    EXPECT_FLOAT_EQ(s_->elements.At(1).topY, 0.0f);
    EXPECT_FLOAT_EQ(s_->elements.At(1).bottomY, 100.0f);
    EXPECT_FLOAT_EQ(s_->elements.At(2).bottomY, 700.0f);
    EXPECT_FLOAT_EQ(s_->elements.At(2).topWidth, 250.0f);
    EXPECT_FLOAT_EQ(s_->surfaceTopDepth, -50.0f);
    EXPECT_FLOAT_EQ(s_->surfaceBottomDepth, 750.0f);
    EXPECT_FLOAT_EQ(s_->slendernessLength, 8000.0f);
    ASSERT_NE(s_->shapes, nullptr);
    EXPECT_EQ(s_->shapes->GetCount(), 2);
    EXPECT_FLOAT_EQ(s_->outlineTop, 0.0f);
    EXPECT_FLOAT_EQ(s_->outlineBottom, 700.0f);
    EXPECT_FLOAT_EQ(s_->GetConcreteWidthAtDepth(50.0f), 600.0f);
    EXPECT_FLOAT_EQ(s_->GetConcreteWidthAtDepth(400.0f), 250.0f);
    EXPECT_GE(s_->workingElements.GetExtent(0), 3);
}

// The shapes of one location after another: each section measures its own
// shapes and outline, whether the section before it had other elements, the
// same ones or one value changed (a flange 600 wide, then 650), and a
// section built again from the elements of the last keeps its outline.
TEST_F(FrameConcreteSection, EachSectionMeasuresItsOwnShapes) {
    ASSERT_NE(NewSection(), nullptr);
    TBeam();
    // Section type 2: a 400 x 500 rectangle, levels 2000 to 2500.
    Properties(2, 1, 2000.0f, 2500.0f, 200000.0f);
    Element(2, 1, 0, 2000.0f, 2500.0f, 400.0f, 400.0f, -200.0f, -200.0f);
    auto widthAt = [&](float depth) {
        float above = 0.0f, below = 0.0f;
        s_->shapes->GetWidthsAtLine(depth, true, &above, &below);
        return below;
    };
    auto build = [&](int type) {
        xloc_->points.At(3, 1) = static_cast<float>(type);
        s_->BuildSectionAtLocation(3, 1, 1);
        return s_->shapes != nullptr;
    };
    ASSERT_TRUE(build(1));
    EXPECT_EQ(s_->shapes->GetCount(), 2);
    EXPECT_FLOAT_EQ(s_->outlineBottom, 700.0f);
    EXPECT_FLOAT_EQ(widthAt(50.0f), 600.0f);
    ASSERT_TRUE(build(2));
    EXPECT_EQ(s_->shapes->GetCount(), 1);
    EXPECT_FLOAT_EQ(s_->outlineBottom, 500.0f);
    EXPECT_FLOAT_EQ(widthAt(50.0f), 400.0f);
    ASSERT_TRUE(build(2));
    EXPECT_EQ(s_->shapes->GetCount(), 1);
    EXPECT_FLOAT_EQ(s_->outlineTop, 0.0f);
    EXPECT_FLOAT_EQ(s_->outlineBottom, 500.0f);
    EXPECT_FLOAT_EQ(widthAt(450.0f), 400.0f);
    ASSERT_TRUE(build(1));
    EXPECT_EQ(s_->shapes->GetCount(), 2);
    EXPECT_FLOAT_EQ(s_->outlineBottom, 700.0f);
    EXPECT_FLOAT_EQ(widthAt(50.0f), 600.0f);
    EXPECT_FLOAT_EQ(widthAt(400.0f), 250.0f);
    // The flange widened by 50 on each side: the same count and kinds.
    Element(1, 1, 0, 2000.0f, 2100.0f, 650.0f, 650.0f, -325.0f, -325.0f);
    ASSERT_TRUE(build(1));
    EXPECT_EQ(s_->shapes->GetCount(), 2);
    EXPECT_FLOAT_EQ(widthAt(50.0f), 650.0f);
    EXPECT_FLOAT_EQ(s_->GetConcreteWidthAtDepth(50.0f), 650.0f);
}

// Two equal 300 wide strips at different x are one element of
// multiplicity 2; the shapes keep both.
TEST_F(FrameConcreteSection, EqualStripsMerge) {
    ASSERT_NE(NewSection(2), nullptr);
    Properties(2, 3, 2000.0f, 2500.0f, 300000.0f);
    Element(2, 1, 0, 2000.0f, 2500.0f, 300.0f, 300.0f, -500.0f, -500.0f);
    Element(2, 2, 0, 2000.0f, 2500.0f, 400.0f, 400.0f, -200.0f, -200.0f);
    Element(2, 3, 0, 2000.0f, 2500.0f, 300.0f, 300.0f, 200.0f, 200.0f);
    s_->BuildSectionAtLocation(3, 1, 1);
    s_->MergeIdenticalElements();
    ASSERT_EQ(s_->elementCount, 2);
    EXPECT_EQ(s_->elements.At(1).multiplicity, 2);
    EXPECT_FLOAT_EQ(s_->elements.At(1).topWidth, 300.0f);
    EXPECT_EQ(s_->elements.At(2).multiplicity, 1);
    EXPECT_FLOAT_EQ(s_->elements.At(2).topWidth, 400.0f);
    EXPECT_EQ(s_->shapes->GetCount(), 3);
    EXPECT_FLOAT_EQ(s_->GetConcreteWidthAtDepth(250.0f), 1000.0f);
}

// A circle of radius 300: split, strips of kind 0 and multiplicity 1 whose
// area is the circle's within 1 %; kept, one record from the top.
TEST_F(FrameConcreteSection, CirclesSplitIntoStripsOrKept) {
    ASSERT_NE(NewSection(3), nullptr);
    Properties(3, 1, 2000.0f, 2600.0f, 282743.0f);
    Element(3, 1, 9, 2300.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    s_->BuildSectionAtLocation(3, 1, 1);
    ASSERT_EQ(s_->elementCount, 10);
    double area = 0.0;
    float top = 1e9f, bottom = -1e9f;
    for (int i = 1; i <= s_->elementCount; ++i) {
        const SectionElement& e = s_->elements.At(i);
        EXPECT_EQ(e.kind, kTrapeziumElement) << i;
        EXPECT_EQ(e.multiplicity, 1) << i;
        area += (e.topWidth + e.bottomWidth) / 2.0 * (e.bottomY - e.topY);
        top = std::min(top, e.topY);
        bottom = std::max(bottom, e.bottomY);
    }
    EXPECT_NEAR(area, 3.14159265 * 300.0 * 300.0, 0.01 * 282743.0);
    EXPECT_NEAR(top, 0.0f, 1e-3);
    EXPECT_NEAR(bottom, 600.0f, 1e-2);

    s_->BuildSectionAtLocation(3, 1, 0);
    ASSERT_EQ(s_->elementCount, 1);
    const SectionElement& e = s_->elements.At(1);
    EXPECT_EQ(e.kind, kCircleElement);
    EXPECT_FLOAT_EQ(e.topY, 0.0f);
    EXPECT_FLOAT_EQ(e.bottomY, 600.0f);
    EXPECT_FLOAT_EQ(e.centreY, 300.0f);
    EXPECT_FLOAT_EQ(e.radius, 300.0f);
    EXPECT_EQ(s_->shapes->GetCount(), 1);
    EXPECT_NEAR(s_->outlineBottom, 600.0f, 1e-3);
}

// The complete section: 0.2 % of 50 000 asks for 100 mm2 of bottom design
// steel (20 mm2 bars); two user-defined bottom bars of 20 mm2 developed at
// the section leave 60 mm2 and 3 bars; five leave 0 and 0.
TEST_F(FrameConcreteSection, InputBarsCountAgainstTheDesignLayer) {
    ASSERT_NE(NewSection(), nullptr);
    Properties(1, 1, 2000.0f, 2500.0f, 50000.0f);
    Element(1, 1, 0, 2000.0f, 2500.0f, 100.0f, 100.0f, -50.0f, -50.0f);
    xloc_->sectionLevels.At(3, 1, 0) = 2000.0f;
    xloc_->sectionLevels.At(3, 1, 1) = 2500.0f;
    auto* reinf = dynamic_cast<InReinfDataSet*>(s_->GetDataSet(13, 0));
    ASSERT_NE(reinf, nullptr);
    ASSERT_EQ(reinf->GetColumnLocation(1), 0.0f);
    const short type = reinf->generalReinf.Get(0).materialRow;
    short bar = -1;
    for (int row = 0; row < s_->CountMaterialRecords(27, 141, type); ++row)
        if (s_->ReadMaterialCell(27, 141, 1, row, type) == 16.0f) bar = static_cast<short>(row);
    ASSERT_GE(bar, 0);
    CellValueRef cell;
    ASSERT_TRUE(doc_->GetDataItem(27, 0)->GetCellValuePointer(cell, 2, bar, 141, type, nullptr));
    *cell.AsFloat() = 20.0f;
    reinf->layers.Resize(3, 6, 10);
    reinf->layerCounts.Resize(3, 6);
    for (int k = 0; k < 6; ++k) reinf->layerCounts.At(1, k) = 0;
    auto record = [&](short kind) -> ReinfLayer& {
        reinf->layerCounts.At(1, kind) = 1;
        ReinfLayer& z = reinf->layers.At(1, kind, 1);
        z = ReinfLayer{};
        z.materialRow = type;
        z.barSize = z.maxBarSize = z.minBarSize = bar;
        z.leftRefColumn = z.rightRefColumn = 1;
        z.rightDistance = 8000.0f;
        z.leftDevTension = z.leftDevCompression = 100.0f;
        z.coverFace = kind == 3 ? 1 : 0;
        return z;
    };
    record(1).minSteelPercent = 0.2f;
    record(0);
    ReinfLayer& user = record(3);
    user.numberOfBars = 2;
    user.leftBarLevel = user.rightBarLevel = 2470.0f;
    user.rightDevTension = user.rightDevCompression = 100.0f;
    s_->designCode = 9;
    s_->concreteStrength = 32.0f;
    s_->BuildConcreteSectionAtLocation(3, 1, 0);
    ASSERT_GE(s_->layerCount, 3);
    EXPECT_FLOAT_EQ(s_->bottomLayerDeduction, 40.0f);
    EXPECT_FLOAT_EQ(s_->layers.At(2).requiredSteelArea, 60.0f);
    EXPECT_FLOAT_EQ(s_->layers.At(2).barCount, 3.0f);
    EXPECT_EQ(s_->layers.At(1).requiredSteelArea, 0.0f);

    reinf->layers.At(1, 3, 1).numberOfBars = 5;
    s_->BuildConcreteSectionAtLocation(3, 1, 0);
    EXPECT_FLOAT_EQ(s_->bottomLayerDeduction, 100.0f);
    EXPECT_EQ(s_->layers.At(2).requiredSteelArea, 0.0f);
    EXPECT_EQ(s_->layers.At(2).barCount, 0.0f);
}

// End to end: the T-beam built at its location with a bottom design zone
// of 20 mm bars at cover 50 (the layer's axis at 640), the layer given
// 4000 mm2 and analysed under AS3600-2009 with f'c 32, fsy 500 and the
// rectangular block: the hand-worked TW row, dn 186.58, Mu 1151.64 kN m and
// phi Mu 921.31 kN m.
TEST_F(FrameConcreteSection, TheTBeamAtItsLocationGivesTheHandWorkedStrength) {
    ASSERT_NE(NewSection(), nullptr);
    TBeam();
    xloc_->sectionLevels.At(3, 1, 0) = 2000.0f;
    xloc_->sectionLevels.At(3, 1, 1) = 2700.0f;
    auto* reinf = dynamic_cast<InReinfDataSet*>(s_->GetDataSet(13, 0));
    ASSERT_NE(reinf, nullptr);
    const short type = reinf->generalReinf.Get(0).materialRow;
    short bar = -1;
    for (int row = 0; row < s_->CountMaterialRecords(27, 141, type); ++row)
        if (s_->ReadMaterialCell(27, 141, 1, row, type) == 20.0f) bar = static_cast<short>(row);
    ASSERT_GE(bar, 0);
    ASSERT_FLOAT_EQ(s_->ReadMaterialCell(27, 27, 2, type, 0), 500.0f);
    reinf->layers.Resize(3, 6, 10);
    reinf->layerCounts.Resize(3, 6);
    for (int k = 0; k < 6; ++k) reinf->layerCounts.At(1, k) = 0;
    reinf->layerCounts.At(1, 1) = 1;
    ReinfLayer& zone = reinf->layers.At(1, 1, 1);
    zone = ReinfLayer{};
    zone.materialRow = type;
    zone.barSize = zone.maxBarSize = zone.minBarSize = bar;
    zone.leftRefColumn = zone.rightRefColumn = 1;
    zone.rightDistance = 8000.0f;
    zone.leftCover = zone.rightCover = 50.0f;
    zone.leftDevTension = zone.leftDevCompression = 100.0f;

    auto* s = dynamic_cast<OutSectanal*>(s_);
    ASSERT_NE(s, nullptr);
    const sectiontest::CodeRow& row = sectiontest::RowOf(9);
    sectiontest::SetConcrete(*s, row.code, row.fc, row.gamma, row.concreteFactor);
    s->reinforcementMaterialFactor = 1.0f;
    s->BuildConcreteSectionAtLocation(3, 1, 0);
    ASSERT_EQ(s->layerCount, 2);
    ASSERT_FLOAT_EQ(s->layers.At(2).depth, 640.0f);
    ASSERT_FLOAT_EQ(s->layers.At(2).yieldStrength, 500.0f);
    s->layers.At(2).steelArea = 4000.0f;
    s->phiFlexure = 0.8f;
    s->phiLowerBound = 0.6f;
    s->isSagging = 1;
    s->PrepareWorkingSection();
    s->SolveSection(1, 1, 1, 0.0f);
    EXPECT_NEAR(s->neutralAxisDepth, 186.58, 186.58 * 0.005);
    EXPECT_NEAR(s->sectionMoment / 1e6, 1151.64, 1151.64 * 0.001);
    EXPECT_NEAR(s->designStrength / 1e6, 921.31, 921.31 * 0.0015);
}

}  // namespace frame_concrete_section_test
