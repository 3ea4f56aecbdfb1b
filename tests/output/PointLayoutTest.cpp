// The layout of the calculation points on a frame made by File > New > Frame
// with its model built by the container: the special points of a span, the
// points between them, the merge into the frame's numbered points and span
// table, and the section types of the strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "model/FrameModel.h"
#include "model/GrossSectionProps.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/Archive.h"
#include "tests/app/NewFrameCommand.h"

namespace point_layout_test {

namespace sp = spanpoints;

class PointLayout : public newframecommand::NewFrameCommandTest {
protected:
    // A flat plate of three 8000 spans, a 250 slab on 400 columns, ACI-318,
    // the flexural critical section by the code rule, prestressed.
    bool MakeFrame() {
        doc_ = FrameOfSpans(1, 3);
        if (!doc_) return false;
        xloc_ = doc_->GetOutXLocation();
        FrameDataSets* sets = doc_->GetDataSets();
        general_ = sets->GetGeneralDataSet();
        columns_ = sets->GetColumnsDataSet();
        spans_ = sets->GetSpansDataSet();
        design_ = sets->GetDesignDataSet();
        if (!xloc_ || !general_ || !columns_ || !spans_ || !design_) return false;
        for (int k = 1; k <= 4; ++k) {
            columns_->parallelDimension.At(k, 1) = 400.0f;
            columns_->parallelDimension.At(k, 2) = 400.0f;
            columns_->capitalDepth.At(k) = 0.0f;
        }
        general_->designCodeIdx = 1;
        general_->prestressed = 'Y';
        design_->criticalSectionDistanceFactor = -1.0f;
        design_->criticalSectionAtTransBeams = 'N';
        design_->beamShearCriticalSection = 0;
        design_->shearEnhancement = 'N';
        xloc_->PrepareSpanArrays(spans_->numOfSpans + 2);
        return true;
    }
    std::vector<float> SpanXs(int span) const {
        std::vector<float> xs;
        for (int k = 1; k <= xloc_->spanPoints.Get(span, sp::kPointCount); ++k)
            xs.push_back(xloc_->spanPointX.Get(span, k));
        return xs;
    }
    void SetList(const std::vector<float>& xs) {
        xloc_->specialPointX.Create(0.0f, static_cast<int>(xs.size()) + 1);
        for (size_t k = 0; k < xs.size(); ++k) xloc_->specialPointX.At(static_cast<int>(k) + 1) = xs[k];
    }
    std::vector<float> List(int from, int to) const {
        std::vector<float> xs;
        for (int k = from; k <= to; ++k) xs.push_back(xloc_->specialPointX.Get(k));
        return xs;
    }

    CFrameDoc* doc_ = nullptr;
    OutXLocation* xloc_ = nullptr;
    InGeneralDataSet* general_ = nullptr;
    InColumnsDataSet* columns_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
    InDesignDataSet* design_ = nullptr;
};

// Worked by hand: flexural sections 200 at both ends, shear sections
// 200 + 0.5 x 250 = 325, e = 7600 / 10 = 760, the middle gap 325..7675 in
// ten parts of 735; mid-span 4000 is one of them.
TEST_F(PointLayout, ThreeSpansOfAFlatPlateWorkedByHand) {
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(spans_->numOfSpans, 3);
    ASSERT_EQ(spans_->leftCantilever, 0);
    ASSERT_EQ(spans_->rightCantilever, 0);
    ASSERT_EQ(std::abs(general_->numOfStrips), 2);  // column and middle strip
    ASSERT_TRUE(xloc_->CalculatePoints());
    EXPECT_TRUE(xloc_->IsCalculated());
    const std::vector<float> expected = {1,    200,  325,  1060, 1795, 2530, 3265, 4000,
                                         4735, 5470, 6205, 6940, 7675, 7800, 7999};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(xloc_->leftFlexureSection.Get(s), 200.0f) << s;
        EXPECT_FLOAT_EQ(xloc_->rightFlexureSection.Get(s), 200.0f) << s;
        EXPECT_FLOAT_EQ(xloc_->leftShearSection.Get(s), 325.0f) << s;
        EXPECT_FLOAT_EQ(xloc_->rightShearSection.Get(s), 325.0f) << s;
        EXPECT_EQ(SpanXs(s), expected) << "span " << s;
        const int f = 15 * (s - 1);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kFirstPoint), f + 1);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kLastPoint), f + 15);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kFirstDesignPoint), f + 2);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kLastDesignPoint), f + 14);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kFirstShearPoint), f + 3);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kLastShearPoint), f + 13);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kMomentReference), f + 8);
        EXPECT_EQ(xloc_->spanPoints.Get(s, 17), f + 1);
        EXPECT_EQ(xloc_->spanPoints.Get(s, 18), f + 15);
    }
    EXPECT_EQ(xloc_->spanPoints.Get(0, sp::kPointCount), 0);  // no cantilevers
    EXPECT_EQ(xloc_->spanPoints.Get(4, sp::kPointCount), 0);
    EXPECT_EQ(xloc_->pointCount, 45);
    EXPECT_FLOAT_EQ(xloc_->points.Get(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(xloc_->points.Get(23, 0), 8000.0f + 4000.0f);
    EXPECT_FLOAT_EQ(xloc_->points.Get(45, 0), 23999.0f);

    // One section along the strip: one type, top 0 and bottom 250.
    for (int strip = 1; strip <= 2; ++strip) {
        for (int p = 1; p <= 45; ++p) {
            EXPECT_FLOAT_EQ(xloc_->points.Get(p, strip), 1.0f) << p;
            EXPECT_FLOAT_EQ(xloc_->sectionLevels.Get(p, strip, 0), 0.0f) << p;
            EXPECT_FLOAT_EQ(xloc_->sectionLevels.Get(p, strip, 1), 250.0f) << p;
        }
        EXPECT_GT(xloc_->sectionProperties.Get(strip, 1, 0), 0.0f);
        EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(strip, 1, 5), 0.0f);
        EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(strip, 1, 6), 250.0f);
        EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(strip, 2, 0), 0.0f);  // no second type
    }
    // The two strips share the panel width of 7000.
    EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(1, 1, 2) + xloc_->sectionProperties.Get(2, 1, 2), 250.0f * 7000.0f);

    // The item's record carries the layout and gives the same bytes again.
    Archive out(Archive::store);
    xloc_->Serialize(out);
    OutXLocation back(doc_);
    Archive in(out.Bytes(), "", doc_);
    back.Serialize(in);
    EXPECT_EQ(back.pointCount, 45);
    EXPECT_FLOAT_EQ(back.points.Get(45, 0), 23999.0f);
    EXPECT_EQ(back.spanPoints.Get(3, sp::kMomentReference), 38);
    EXPECT_FLOAT_EQ(back.sectionProperties.Get(1, 1, 6), 250.0f);
    EXPECT_EQ(back.sectionShapes.GetExtent(1), 46);
    Archive again(Archive::store);
    back.Serialize(again);
    EXPECT_EQ(again.Bytes(), out.Bytes());

    // A second run lays out the same points, not twice as many.
    ASSERT_TRUE(xloc_->CalculatePoints());
    EXPECT_EQ(xloc_->pointCount, 45);
    EXPECT_EQ(SpanXs(2), expected);
}

// A span too short for its critical sections stops the layout with the
// message, and the item is not calculated.
TEST_F(PointLayout, ASectionBeyondMidSpanStopsTheLayout) {
    ASSERT_TRUE(MakeFrame());
    ASSERT_TRUE(xloc_->CalculatePoints());
    spans_->spanLength.At(2) = 380.0f;
    CErrorList* errors = doc_->GetOutputErrorList();
    const int before = errors->GetCount();
    EXPECT_FALSE(xloc_->CalculatePoints());
    EXPECT_FALSE(xloc_->IsCalculated());
    ASSERT_GE(errors->GetCount(), before + 1);
    EXPECT_NE(errors->GetAt(errors->GetCount() - 1)->GetText().find("span 2 lies beyond"), std::string::npos);
}

// Supports without a column give flexural sections at 1 mm, on the span's
// first and last point: the design range starts and ends there, not at a
// point 0.
TEST_F(PointLayout, KnifeEdgeSupportsPutTheDesignRangeOnTheEndPoints) {
    ASSERT_TRUE(MakeFrame());
    for (int k = 1; k <= 4; ++k)
        for (int level = 1; level <= 2; ++level) {
            columns_->parallelDimension.At(k, level) = 0.0f;
            columns_->columnWidth.At(k, level) = 0.0f;
            columns_->columnDiameter.At(k, level) = 0.0f;
        }
    ASSERT_TRUE(xloc_->CalculatePoints());
    // The frame's free ends keep 100 mm; the inner supports give 1 mm.
    ASSERT_FLOAT_EQ(xloc_->leftFlexureSection.Get(1), 100.0f);
    ASSERT_FLOAT_EQ(xloc_->rightFlexureSection.Get(1), 1.0f);
    ASSERT_FLOAT_EQ(xloc_->leftFlexureSection.Get(2), 1.0f);
    ASSERT_FLOAT_EQ(xloc_->rightFlexureSection.Get(2), 1.0f);
    for (int s = 1; s <= 3; ++s) {
        const int n = xloc_->spanPoints.Get(s, sp::kPointCount);
        ASSERT_GT(n, 2) << s;
        EXPECT_FLOAT_EQ(xloc_->spanPointX.Get(s, n), 7999.0f) << s;
        if (s > 1)
            EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kFirstDesignPoint), xloc_->spanPoints.Get(s, sp::kFirstPoint)) << s;
        if (s < 3)
            EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kLastDesignPoint), xloc_->spanPoints.Get(s, sp::kLastPoint)) << s;
        for (int slot = sp::kFirstDesignPoint; slot <= sp::kMomentReference; ++slot)
            EXPECT_GT(xloc_->spanPoints.Get(s, slot), 0) << s << " " << slot;
    }
}

// A deeper span 2, its model rebuilt by the container: its points take a
// second section type and span 3's points the first again; the depth
// change at column 2 is seen from the shallower side only, past 20 %.
TEST_F(PointLayout, ADeeperSpanTakesItsOwnSectionType) {
    ASSERT_TRUE(MakeFrame());
    FrameDataSets& sets = *doc_->GetDataSets();
    ASSERT_EQ(xloc_->IsOtherSideDeeper(1, 2, 8000.0f), 0);  // equal bottoms
    ASSERT_EQ(xloc_->IsOtherSideDeeper(1, 1, 8000.0f), 0);
    const struct {
        float depth;
        int before, after;
    } depths[] = {{320.0f, 1, 0}, {300.0f, 0, 0}};
    for (const auto& c : depths) {
        spans_->slabDepth.At(2) = c.depth;
        sets.RebuildModels(0);
        EXPECT_EQ(xloc_->IsOtherSideDeeper(1, 2, 8000.0f), c.before) << c.depth;
        EXPECT_EQ(xloc_->IsOtherSideDeeper(1, 1, 8000.0f), c.after) << c.depth;
    }
    ASSERT_TRUE(xloc_->CalculatePoints());
    for (int s = 1; s <= 3; ++s)
        for (int p = xloc_->spanPoints.Get(s, sp::kFirstPoint); p <= xloc_->spanPoints.Get(s, sp::kLastPoint); ++p) {
            EXPECT_FLOAT_EQ(xloc_->points.Get(p, 1), s == 2 ? 2.0f : 1.0f) << p;
            EXPECT_FLOAT_EQ(xloc_->sectionLevels.Get(p, 1, 1), s == 2 ? 300.0f : 250.0f) << p;
        }
    EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(1, 2, 6), 300.0f);
    EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(1, 3, 0), 0.0f);  // two types in all
}

// Every point's type is the section the model gives there, and no two types
// of a strip are equal. A drop panel at column 2 with sloping sides (1500
// long at the top, 1000 at the bottom) and a deeper span 3: neighbouring
// points share their section in the slab and under the drop, and differ
// along the slopes.
TEST_F(PointLayout, EveryPointTakesTheTypeOfItsOwnSection) {
    ASSERT_TRUE(MakeFrame());
    FrameDataSets& sets = *doc_->GetDataSets();
    InDropsDataSet* drops = sets.GetDropsDataSet();
    ASSERT_NE(drops, nullptr);
    drops->dropDepth.At(2) = 450.0f;
    drops->lengthLeftTop.At(2) = drops->lengthRightTop.At(2) = 1500.0f;
    for (int k = 1; k <= 2; ++k) {
        drops->lengthBottom.At(2, k) = 1000.0f;
        drops->widthTop.At(2, k) = drops->widthBottom.At(2, k) = 1200.0f;
    }
    spans_->slabDepth.At(3) = 280.0f;
    sets.RebuildModels(0);
    ASSERT_TRUE(xloc_->CalculatePoints());
    FrameModel* model = doc_->m_pModelMode1;
    ASSERT_NE(model, nullptr);
    // Points stand on both slopes (6940 in span 1, 9060 in span 2).
    int onSlopes = 0;
    for (int p = 1; p <= xloc_->pointCount; ++p) {
        const float x = xloc_->points.Get(p, 0);
        onSlopes += (x > 6500.0f && x < 7000.0f) || (x > 9000.0f && x < 9500.0f);
    }
    ASSERT_GE(onSlopes, 2);

    for (short strip = 1; strip <= 2; ++strip) {
        SCOPED_TRACE(strip);
        int types = 0, sharing = 0;
        for (int p = 1; p <= xloc_->pointCount; ++p) {
            short st = strip, at = 0;
            float bottom = 0.0f, top = 0.0f;
            GrossSectionProps props;
            model->GetStripSectionProperties(xloc_->points.Get(p, 0), &st, 1, &at, &bottom, &top, 1, 0, &props, -1, 1);
            const int t = static_cast<int>(xloc_->points.Get(p, strip));
            ASSERT_GE(t, 1) << p;
            types = std::max(types, t);
            if (p > 1 && xloc_->points.Get(p - 1, strip) == static_cast<float>(t)) ++sharing;
            const int n = model->sectionPartCount;
            ASSERT_EQ(xloc_->sectionProperties.Get(strip, t, 0), static_cast<float>(n)) << p;
            for (int j = 1; j <= n; ++j)
                for (int k = 0; k <= 8; ++k)
                    EXPECT_EQ(xloc_->sectionShapes.Get(strip, t, j, k), model->sectionParts.Get(j, k))
                        << "point " << p << " row " << j << " column " << k;
            const float values[6] = {props.centroid,     props.area, props.secondMoment,
                                     props.notionalSize, props.top,  props.bottom};
            for (int k = 0; k < 6; ++k) EXPECT_EQ(xloc_->sectionProperties.Get(strip, t, k + 1), values[k]) << p;
            EXPECT_EQ(xloc_->sectionLevels.Get(p, strip, 0), top) << p;
            EXPECT_EQ(xloc_->sectionLevels.Get(p, strip, 1), bottom) << p;
        }
        // Equal sections share one type.
        for (int t = 1; t <= types; ++t)
            for (int u = t + 1; u <= types; ++u) {
                const int n = static_cast<int>(xloc_->sectionProperties.Get(strip, t, 0));
                bool same = n == static_cast<int>(xloc_->sectionProperties.Get(strip, u, 0));
                for (int j = 1; j <= n && same; ++j)
                    for (int k = 0; k <= 8 && same; ++k)
                        same = xloc_->sectionShapes.Get(strip, t, j, k) == xloc_->sectionShapes.Get(strip, u, j, k);
                EXPECT_FALSE(same) << "types " << t << " and " << u;
            }
        EXPECT_GT(sharing, 20);
        if (strip == 1) EXPECT_GE(types, 5);  // slab, drop, two slopes, span 3
    }
}

// Extra points from the loads of span 2 (flexural sections at 200): the
// loads are put in the first load case through its tables.
TEST_F(PointLayout, TheLoadsAddTheirPositions) {
    ASSERT_TRUE(MakeFrame());
    InLoadsDataSet* loads = doc_->GetDataSets()->GetLoadsDataSet();
    ASSERT_NE(loads, nullptr);
    ASSERT_GE(loads->numOfLoadCases, 1);
    ASSERT_EQ(loads->loadCaseInfo.Get(1).loadDefinition, 0);
    for (int s = 1; s <= 3; ++s) {
        xloc_->leftFlexureSection.At(s) = 200.0f;
        xloc_->rightFlexureSection.At(s) = 200.0f;
    }
    auto extras = [&](short span) {
        xloc_->extraPointCount = 0;
        xloc_->AddLoadPoints(span);
        std::vector<float> xs;
        for (int k = 1; k <= xloc_->extraPointCount; ++k) xs.push_back(xloc_->extraPointX.Get(k));
        return xs;
    };
    // The frame's own loads add nothing inside the windows.
    for (short s = 1; s <= 3; ++s) ASSERT_TRUE(extras(s).empty()) << s;
    const short pointsBefore = loads->loadCount.Get(1, 2);
    const short segmentsBefore = loads->loadCount.Get(1, 8);
    loads->pointLoads.Resize(std::max(loads->pointLoads.GetExtent(0), 2), pointsBefore + 2);
    loads->loadSegments.Resize(std::max(loads->loadSegments.GetExtent(0), 2), segmentsBefore + 2);
    PointLoadRecord& load = loads->pointLoads.At(1, pointsBefore + 1);
    LoadSegmentRecord& segment = loads->loadSegments.At(1, segmentsBefore + 1);
    const struct {
        const char* what;
        float distance, length;
        bool isSegment;
        float start, end;
        std::vector<float> added;
    } cases[] = {
        {"point load", 3100, 0, false, 0, 0, {3099, 3101}},
        {"spread over 60", 3100, 60, false, 0, 0, {3070, 3100, 3130}},
        {"spread over 50", 3100, 50, false, 0, 0, {3075, 3125}},
        {"spread over 51", 3100, 51, false, 0, 0, {3074.5f, 3100, 3125.5f}},
        {"at mid-span", 4000, 0, false, 0, 0, {}},
        {"0.5 from mid-span", 4000.5f, 0, false, 0, 0, {3999.5f, 4001.5f}},
        {"5 from the support", 5, 0, false, 0, 0, {}},
        {"10 past the section", 210, 0, false, 0, 0, {}},
        {"segment", 0, 0, true, 1000, 3000, {999, 2000, 3001}},
        {"segment centred", 0, 0, true, 3000, 5000, {2999, 5001}},
    };
    for (const auto& c : cases) {
        loads->loadCount.At(1, 2) = static_cast<short>(pointsBefore + (c.isSegment ? 0 : 1));
        loads->loadCount.At(1, 8) = static_cast<short>(segmentsBefore + (c.isSegment ? 1 : 0));
        load = PointLoadRecord{};
        load.refColumn = 2;
        load.distance = c.distance;
        load.loadLength = c.length;
        segment = LoadSegmentRecord{};
        segment.refColumn = 2;
        segment.startDistance = c.start;
        segment.endDistance = c.end;
        EXPECT_EQ(extras(2), c.added) << c.what;
        EXPECT_TRUE(extras(1).empty()) << c.what;
    }
    // A list of extent 101 holding 98 values grows to 199 entries when the
    // 99th is appended; the values before stay where they were.
    loads->loadCount.At(1, 2) = pointsBefore;
    loads->loadCount.At(1, 8) = static_cast<short>(segmentsBefore + 1);
    segment.startDistance = 1000.0f;
    segment.endDistance = 3000.0f;
    xloc_->extraPointX.Create(0.0f, 101);
    for (int k = 1; k <= 98; ++k) xloc_->extraPointX.At(k) = static_cast<float>(k);
    xloc_->extraPointCount = 98;
    xloc_->AddLoadPoints(2);
    ASSERT_EQ(xloc_->extraPointCount, 101);
    EXPECT_EQ(xloc_->extraPointX.GetExtent(0), 199);
    for (int k = 1; k <= 98; ++k) EXPECT_FLOAT_EQ(xloc_->extraPointX.Get(k), static_cast<float>(k)) << k;
    EXPECT_FLOAT_EQ(xloc_->extraPointX.Get(99), 999.0f);
    EXPECT_FLOAT_EQ(xloc_->extraPointX.Get(100), 2000.0f);
    EXPECT_FLOAT_EQ(xloc_->extraPointX.Get(101), 3001.0f);
    // A pair is tested once, before its first value: the point load's
    // 3099 and 3101 as the 99th and 100th values.
    loads->loadCount.At(1, 2) = static_cast<short>(pointsBefore + 1);
    loads->loadCount.At(1, 8) = segmentsBefore;
    load = PointLoadRecord{};
    load.refColumn = 2;
    load.distance = 3100.0f;
    xloc_->extraPointX.Create(0.0f, 101);
    xloc_->extraPointCount = 98;
    xloc_->AddLoadPoints(2);
    ASSERT_EQ(xloc_->extraPointCount, 100);
    EXPECT_EQ(xloc_->extraPointX.GetExtent(0), 199);
    EXPECT_FLOAT_EQ(xloc_->extraPointX.Get(99), 3099.0f);
    EXPECT_FLOAT_EQ(xloc_->extraPointX.Get(100), 3101.0f);
    loads->loadCount.At(1, 2) = pointsBefore;
    loads->loadCount.At(1, 8) = static_cast<short>(segmentsBefore + 1);
    segment.startDistance = 3000.0f;  // the last case's segment again
    segment.endDistance = 5000.0f;

    // Other load definitions add nothing.
    for (short definition : {1, 2, 3}) {
        loads->loadCaseInfo.At(1).loadDefinition = definition;
        EXPECT_TRUE(extras(2).empty()) << definition;
    }
    loads->loadCaseInfo.At(1).loadDefinition = 0;

    // Laid out: span 2 gets the segment's three points, span 3 is numbered on.
    ASSERT_TRUE(xloc_->CalculatePoints());
    EXPECT_EQ(xloc_->spanPoints.Get(2, sp::kPointCount), 17);
    EXPECT_EQ(xloc_->spanPoints.Get(3, sp::kFirstPoint), 33);
    EXPECT_EQ(xloc_->spanPoints.Get(2, sp::kMomentReference), 16 + 8);  // 4000, the ninth: 1, 200, 325, 1060, 1795, 2530, 2999, 3265
    EXPECT_FLOAT_EQ(xloc_->points.Get(16 + 6, 0), 8000.0f + 2999.0f);
}

// Near-duplicates of the special points: values less than 1.5 mm above
// another are dropped.
TEST_F(PointLayout, SpecialPointsCloserThanOneAndAHalfMillimetres) {
    ASSERT_TRUE(MakeFrame());
    const struct {
        std::vector<float> in, out;
    } cases[] = {{{300.0f, 301.4f}, {300.0f}},
                 {{300.0f, 301.5f}, {300.0f, 301.5f}},
                 {{300.0f, 301.0f, 302.0f}, {300.0f, 302.0f}},
                 {{300.0f, 300.0f}, {300.0f}}};
    // Distances that add only 1, 200 and 7800, 7999 of their own.
    const int s = 1;
    for (auto* a : {&xloc_->leftFlexureSection, &xloc_->rightFlexureSection, &xloc_->leftShearSection,
                    &xloc_->rightShearSection, &xloc_->leftSupportFace, &xloc_->rightSupportFace,
                    &xloc_->leftDropEdge, &xloc_->rightDropEdge, &xloc_->leftShearFace, &xloc_->rightShearFace})
        a->At(s) = 200.0f;
    for (const auto& c : cases) {
        SetList(c.in);
        short count = static_cast<short>(c.in.size());
        xloc_->CollectSpecialPoints(s, count);
        std::vector<float> want = {1.0f, 200.0f};
        want.insert(want.end(), c.out.begin(), c.out.end());
        want.insert(want.end(), {7800.0f, 7999.0f});
        EXPECT_EQ(List(1, count), want) << c.in.size();
    }
    // A flexural section at 1 mm appears once; the shear sections on the two
    // sides are taken differently when nearer the support.
    xloc_->leftFlexureSection.At(s) = 1.0f;
    xloc_->leftShearSection.At(s) = 0.5f;
    xloc_->rightShearSection.At(s) = 100.0f;
    xloc_->leftSupportFace.At(s) = 1.0f;
    xloc_->leftShearFace.At(s) = 1.0f;
    xloc_->leftDropEdge.At(s) = 1.0f;
    short count = 0;
    xloc_->CollectSpecialPoints(s, count);
    EXPECT_EQ(List(1, count), (std::vector<float>{1.0f, 7800.0f, 7900.0f, 7999.0f}));
}

// A cut point of the frame model inside a span: 1 mm either side of it
// are special points, listed once although both strips of the frame add
// them.
TEST_F(PointLayout, ACutPointOfTwoStripsIsListedOnce) {
    ASSERT_TRUE(MakeFrame());
    ASSERT_EQ(std::abs(general_->numOfStrips), 2);
    FrameModel* model = doc_->m_pModelMode1;
    ASSERT_NE(model, nullptr);
    // The model's points in order of position, with one more at 3000 in
    // span 1, as a change of section there would give.
    std::vector<std::pair<int, float>> cuts;
    bool added = false;
    for (int k = 1; k <= model->pointCount; ++k) {
        const int span = static_cast<int>(model->points.Get(k, 1));
        const float u = model->points.Get(k, 2);
        if (!added && (span > 1 || (span == 1 && u > 3000.0f))) {
            cuts.emplace_back(1, 3000.0f);
            added = true;
        }
        cuts.emplace_back(span, u);
    }
    ASSERT_TRUE(added);
    model->SetPoints(cuts);
    for (auto* a : {&xloc_->leftFlexureSection, &xloc_->rightFlexureSection, &xloc_->leftShearSection,
                    &xloc_->rightShearSection, &xloc_->leftSupportFace, &xloc_->rightSupportFace,
                    &xloc_->leftDropEdge, &xloc_->rightDropEdge, &xloc_->leftShearFace, &xloc_->rightShearFace})
        a->At(1) = 200.0f;
    short count = 0;
    xloc_->CollectSpecialPoints(1, count);
    EXPECT_EQ(List(1, count), (std::vector<float>{1, 200, 2999, 3001, 7800, 7999}));
    doc_->GetDataSets()->RebuildModels(0);
}

// The gaps between special points on an 8000 span with flexural sections
// at 200: e = 760.
TEST_F(PointLayout, TheGapsAreSubdivided) {
    ASSERT_TRUE(MakeFrame());
    const struct {
        float left, right;
        std::vector<float> in, added;
    } cases[] = {
        {200, 200, {2000, 6000}, {2666, 3332, 3998, 4664, 5330}},          // middle zone, from the left
        {200, 200, {200, 1900}, {483, 766, 1049, 1332, 1615}},            // end zone
        {200, 200, {200, 400}, {}},                                        // below e / 3 in the end zone
        {200, 200, {199, 1900}, {}},                                       // starts 1 mm before the section
        {200, 200, {199.5f, 1900}, {482.5f, 765.5f, 1048.5f, 1331.5f, 1614.5f}},  // 0.5 mm before: taken
        {200, 200, {5000, 7800}, {5700, 6400, 7100}},                     // a middle gap in the right half, from the right
        {3800, 3800, {3800, 4200}, {}},  // e = 8000 / 10 = 800, not 400 / 10 = 40
        {4000, 4000, {2000, 6000}, {}},                                    // no clear span
        {200, 200, {2000}, {}},                                            // one entry
    };
    for (const auto& c : cases) {
        xloc_->leftFlexureSection.At(1) = c.left;
        xloc_->rightFlexureSection.At(1) = c.right;
        SetList(c.in);
        short span = 1, count = static_cast<short>(c.in.size());
        xloc_->SubdivideSpanGaps(&span, &count);
        ASSERT_EQ(count, static_cast<short>(c.in.size() + c.added.size())) << c.in[0];
        EXPECT_EQ(List(static_cast<int>(c.in.size()) + 1, count), c.added) << c.in[0];
    }
}

// Removing a point moves the distances that stand exactly at it.
TEST_F(PointLayout, RemovingAPointMovesItsDistances) {
    ASSERT_TRUE(MakeFrame());
    auto fill = [&](const std::vector<float>& xs) {
        xloc_->spanPointX.Create(0.0f, 5, 8);
        xloc_->spanPoints.Create(0, 5, 25);
        for (size_t k = 0; k < xs.size(); ++k) xloc_->spanPointX.At(1, static_cast<int>(k) + 1) = xs[k];
        xloc_->spanPoints.At(1, sp::kPointCount) = static_cast<int>(xs.size());
        xloc_->pointCount = 10;
    };
    fill({100, 200, 760, 1520});
    xloc_->leftFlexureSection.At(1) = 200.0f;
    xloc_->RemoveSpanPoint(1, 2, 200.0f);
    EXPECT_FLOAT_EQ(xloc_->leftFlexureSection.Get(1), 100.0f);
    EXPECT_EQ(SpanXs(1), (std::vector<float>{100, 760, 1520}));
    EXPECT_FLOAT_EQ(xloc_->spanPointX.Get(1, 4), 0.0f);
    EXPECT_EQ(xloc_->pointCount, 9);

    fill({7240, 7500, 7800, 8000});
    xloc_->rightShearSection.At(1) = 500.0f;
    xloc_->RemoveSpanPoint(1, 2, 7500.0f);
    EXPECT_FLOAT_EQ(xloc_->rightShearSection.Get(1), 200.0f);

    fill({100, 200, 760});
    xloc_->leftShearSection.At(1) = 100.0f;  // the first point: to the second
    xloc_->RemoveSpanPoint(1, 1, 100.0f);
    EXPECT_FLOAT_EQ(xloc_->leftShearSection.Get(1), 200.0f);

    fill({7000, 7500, 7800});
    xloc_->rightDropEdge.At(1) = 200.0f;  // the last point: to the previous one
    xloc_->RemoveSpanPoint(1, 3, 7800.0f);
    EXPECT_FLOAT_EQ(xloc_->rightDropEdge.Get(1), 500.0f);
}

// The point of a special location: interior points only, within 0.1 mm;
// a slot left 0 takes the first or last point or the nearest one.
TEST_F(PointLayout, TheSlotOfASpecialLocation) {
    ASSERT_TRUE(MakeFrame());
    xloc_->spanPointX.Create(0.0f, 5, 8);
    xloc_->spanPoints.Create(0, 5, 25);
    const float xs[] = {1, 200, 450, 1200, 4000, 7999};
    for (int k = 0; k < 6; ++k) xloc_->spanPointX.At(1, k + 1) = xs[k];
    xloc_->spanPoints.At(1, sp::kPointCount) = 6;
    xloc_->spanPoints.At(1, sp::kFirstPoint) = 11;
    xloc_->spanPoints.At(1, sp::kLastPoint) = 16;
    const struct {
        float x;
        int point;
    } cases[] = {{450.05f, 13}, {200.0f, 12}, {1.0f, 11}, {7999.0f, 16}, {450.1f, 13},
                 {2599.0f, 14}, {2601.0f, 15}, {2600.0f, 14}};
    for (const auto& c : cases) {
        xloc_->FindSpecialLocationPoint(1, sp::kMomentReference, c.x);
        EXPECT_EQ(xloc_->spanPoints.Get(1, sp::kMomentReference), c.point) << c.x;
    }
}

// Section types: equal rows share a type, whatever their values.
TEST_F(PointLayout, SectionTypesOfAStrip) {
    ASSERT_TRUE(MakeFrame());
    general_->numOfStrips = 2;
    xloc_->points.Create(0.0f, 8, 3);
    xloc_->sectionShapes.Create(0.0f, 3, 8, 1, 10);
    xloc_->sectionProperties.Create(0.0f, 3, 8, 8);
    MultiDimArray<short> types{0, 3};
    short maxRows = 0;
    auto rowsOf = [](int n, float v) {
        MultiDimArray<float> rows{0.0f, n + 1, 9};
        for (int j = 1; j <= n; ++j)
            for (int k = 0; k <= 8; ++k) rows.At(j, k) = static_cast<float>(10 * j + k);
        if (n > 0) rows.At(1, 0) = v;
        return rows;
    };
    OutXLocation::SectionTypeValues a, b;
    a.values[4] = 0.0f;
    a.values[5] = 250.0f;
    b.values[5] = 300.0f;
    auto put = [&](short p, short s, const MultiDimArray<float>& rows, short n, const OutXLocation::SectionTypeValues& v) {
        xloc_->FindOrAddSectionType(&p, &s, types, &v, &maxRows, rows, &n);
        return static_cast<int>(xloc_->points.Get(p, s));
    };
    types.At(1) = 5;  // point 1 starts the strip again
    EXPECT_EQ(put(1, 1, rowsOf(2, 1.0f), 2, a), 1);
    EXPECT_EQ(put(2, 1, rowsOf(2, 1.0f), 2, b), 1);  // equal rows, other values
    EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(1, 1, 6), 250.0f);
    EXPECT_EQ(put(3, 1, rowsOf(2, std::nextafter(1.0f, 2.0f)), 2, a), 2);  // one float step
    EXPECT_EQ(put(4, 1, rowsOf(3, 1.0f), 3, a), 3);
    EXPECT_EQ(maxRows, 3);
    EXPECT_EQ(xloc_->sectionShapes.GetExtent(2), 4);
    EXPECT_FLOAT_EQ(xloc_->sectionShapes.Get(1, 3, 3, 8), 38.0f);
    EXPECT_FLOAT_EQ(xloc_->sectionShapes.Get(1, 1, 2, 0), 20.0f);  // kept through the resize
    EXPECT_EQ(put(5, 1, rowsOf(2, 1.0f), 2, a), 1);
    EXPECT_EQ(put(1, 2, rowsOf(2, 1.0f), 2, a), 1);  // strips numbered apart
    EXPECT_EQ(types.Get(1), 3);
    EXPECT_EQ(types.Get(2), 1);
    EXPECT_EQ(put(2, 2, rowsOf(0, 1.0f), 0, a), 2);  // no rows never match
    EXPECT_EQ(put(3, 2, rowsOf(0, 1.0f), 0, a), 3);
}

}  // namespace point_layout_test
