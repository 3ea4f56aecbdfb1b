// The calculation points of frames made as a user makes them: File > New >
// Frame in a fresh run configured with the shipped ACI-318 design code,
// the inputs typed into the cells of the data sets' grids, the layout run
// by the frame document's Calculate, the frame saved and opened again by a
// second run of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/DruxApp.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "model/FrameModel.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/support/SecondRun.h"

namespace point_layout_path_test {

namespace sp = spanpoints;
using Xs = std::vector<float>;

constexpr const char* kFileVar = "DRUX_TEST_POINT_LAYOUT_FILE";
constexpr const char* kCopyVar = "DRUX_TEST_POINT_LAYOUT_COPY";
constexpr const char* kDumpVar = "DRUX_TEST_POINT_LAYOUT_DUMP";

// Everything of the layout the frame file keeps, as text.
std::string StoredLayout(const OutXLocation& x) {
    std::ostringstream out;
    out.precision(9);
    out << "points " << x.pointCount << " " << x.points.GetExtent(0) << "x" << x.points.GetExtent(1) << "\n";
    for (int p = 0; p < x.points.GetExtent(0); ++p) {
        for (int k = 0; k < x.points.GetExtent(1); ++k) out << x.points.Get(p, k) << " ";
        out << "\n";
    }
    out << "spans " << x.spanPoints.GetExtent(0) << "x" << x.spanPoints.GetExtent(1) << "\n";
    for (int s = 0; s < x.spanPoints.GetExtent(0); ++s) {
        for (int k = 0; k < x.spanPoints.GetExtent(1); ++k) out << x.spanPoints.Get(s, k) << " ";
        out << "\n";
    }
    out << "shapes";
    for (int d = 0; d < x.sectionShapes.GetNumDims(); ++d) out << " " << x.sectionShapes.GetExtent(d);
    out << "\n";
    for (int i = 0; i < x.sectionShapes.count; ++i) out << x.sectionShapes.data[i] << " ";
    out << "\nproperties";
    for (int d = 0; d < x.sectionProperties.GetNumDims(); ++d) out << " " << x.sectionProperties.GetExtent(d);
    out << "\n";
    for (int i = 0; i < x.sectionProperties.count; ++i) out << x.sectionProperties.data[i] << " ";
    out << "\ncalculated " << (x.IsCalculated() ? 1 : 0) << "\n";
    return out.str();
}

class PointLayoutPath : public newframecommand::NewFrameCommandTest {
protected:
    // The run configured with the shipped ACI-318 design code.
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        filenewframe::EndRun();
        filenewframe::StartRun(folder_, &window_, "ACI-318");
    }

    // File > New > Frame, "Flat Plate": spans of 8000 mm, a 250 mm slab,
    // 400 x 400 columns 3000 mm high above and below; post-tensioned with
    // one tendon when `prestressed`. `system` 2 is "Flat Slab", with drop
    // panels `dropDepth` deep overall, 2400 mm long and wide.
    bool MakeFrame(int spans, bool prestressed, int system = 1, const char* dropDepth = "400") {
        doc_ = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, system);
            Type(d, D::kSpans, std::to_string(spans));
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, prestressed);
            d.OnCommand(D::kPrestressed);
            TypeFrameDimensions(d);
            for (int id : {D::kHeightBelow})
                if (d.IsItemEnabled(id)) Type(d, id, "3000");
            for (int id : {D::kIntLength, D::kEdgeWidth, D::kEdgeLength})
                if (d.IsItemEnabled(id)) Type(d, id, "400");
            if (system == 2) {
                if (d.IsItemEnabled(D::kDropsAtEdge)) d.CheckItem(D::kDropsAtEdge, false);
                Type(d, D::kDropDepth, dropDepth);
                Type(d, D::kDropWidth, "2400");
                Type(d, D::kDropLength, "2400");
            }
            if (prestressed && d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, "1");
        });
        if (!doc_) return false;
        sets_ = doc_->GetDataSets();
        xloc_ = doc_->GetOutXLocation();
        return sets_ && xloc_;
    }

    // A value typed into a cell of a grid and accepted, as the grid view
    // stores it, checks it and reports the change.
    template <class T>
    void Enter(CGridDataItem& item, int grid, int col, int row, T value, int sub = 0) {
        CellValueRef ref;
        ASSERT_TRUE(item.GetCellValuePointer(ref, col, row, grid, sub, nullptr)) << grid << " " << col << " " << row;
        if constexpr (std::is_same_v<T, float>) {
            ASSERT_NE(ref.AsFloat(), nullptr) << grid << " " << col;
            item.SetOldValue(*ref.AsFloat());
            *ref.AsFloat() = value;
        } else if constexpr (std::is_same_v<T, char>) {
            ASSERT_NE(ref.AsChar(), nullptr) << grid << " " << col;
            *ref.AsChar() = value;
        } else {
            ASSERT_NE(ref.AsShort(), nullptr) << grid << " " << col;
            item.SetOldIndex(*ref.AsShort());
            *ref.AsShort() = value;
        }
        ASSERT_TRUE(item.IsCellValueValid(col, row, grid, sub, nullptr))
            << grid << " " << col << " " << row << ": " << item.GetRefusalReason(col, row, grid, sub);
        item.OnCellValueChanged(col, row, 0, grid, sub, nullptr);
        sets_->ApplyGeometryChanges();
    }
    // The general page's "Strip Type": 1 "One way - Full Width", the whole
    // panel as one design strip.
    void OneDesignStrip() {
        Enter(*sets_->GetGeneralDataSet(), 0, 0, 9, static_cast<short>(1));
    }
    // The general page's "Reinforcement Type": 2 "Unbonded Post-Tensioned".
    void Unbonded() { Enter(*sets_->GetGeneralDataSet(), 0, 0, 6, static_cast<short>(2)); }
    // Design data "Flexural Critical Section - Distance from centre of
    // Support".
    void FlexuralSectionDistance(float v) { Enter(*sets_->GetDesignDataSet(), 15, 0, 12, v); }

    Xs SpanXs(int span) const {
        Xs xs;
        for (int k = 1; k <= xloc_->spanPoints.Get(span, sp::kPointCount); ++k) xs.push_back(xloc_->spanPointX.Get(span, k));
        return xs;
    }
    bool Posted(int id) const {
        CErrorList* errors = doc_->GetOutputErrorList();
        for (int i = 0; i < errors->GetCount(); ++i)
            if (errors->GetAt(i)->msgId == id) return true;
        return false;
    }

    CFrameDoc* doc_ = nullptr;
    FrameDataSets* sets_ = nullptr;
    OutXLocation* xloc_ = nullptr;
};

// The worked frame: three 8000 spans of a post-tensioned flat plate in one
// design strip, the flexural critical section by the code rule, a 10 kN
// point load at 3100 from column 2, a Top bar from column 1 to 2000 and one
// strand of the tendon terminating in span 2 at 5000.
class WorkedFrame : public PointLayoutPath {
protected:
    void MakeWorkedFrame() {
        ASSERT_TRUE(MakeFrame(3, true));
        ASSERT_NO_FATAL_FAILURE(Unbonded());
        ASSERT_NO_FATAL_FAILURE(OneDesignStrip());
        ASSERT_NO_FATAL_FAILURE(FlexuralSectionDistance(-1.0f));

        // The point load, added as the load page adds it and moved to its
        // place in the point-load grid.
        InLoadsDataSet& loads = *sets_->GetLoadsDataSet();
        loadCase_ = 0;
        for (short c = 1; c <= loads.numOfLoadCases && !loadCase_; ++c)
            if (loads.loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) loadCase_ = c;
        ASSERT_GT(loadCase_, 0);
        ASSERT_EQ(loads.loadCaseInfo.Get(loadCase_).loadDefinition, 0);
        short row = -1;
        loadRow_ = loads.InsertPointLoad(loadCase_, row, 2, 1000.0f, 10.0f, 0.0f);
        ASSERT_GT(loadRow_, 0);
        ASSERT_NO_FATAL_FAILURE(Enter(loads, 99, 1, loadRow_ - 1, 3100.0f, loadCase_ - 1));

        // The Top bar, added as the user-defined bars page adds it.
        InReinfDataSet& reinf = *sets_->GetReinfDataSet();
        reinf.currentStrip = 0;
        const int bars = reinf.GetLayerCount(1, 2);
        reinf.AddLayer(2, 0, -1, 1, 1, 0.0f, 1500.0f, 30.0f, 30.0f);
        ASSERT_EQ(reinf.GetLayerCount(1, 2), bars + 1);
        ASSERT_NO_FATAL_FAILURE(Enter(reinf, 120, 8, bars, 2000.0f));
        ASSERT_NO_FATAL_FAILURE(Enter(reinf, 120, 3, bars, 0.0f));
        ASSERT_NO_FATAL_FAILURE(Enter(reinf, 120, 9, bars, 0.0f));

        // The tendon made multi-strand in the tendon grid (an anchorage of
        // one strand lets none terminate), and the terminating strand in
        // its span table.
        InPrestressDataSet& prestress = *sets_->GetPrestressDataSet();
        ASSERT_EQ(prestress.tendonCount, 1);
        ASSERT_NO_FATAL_FAILURE(Enter(prestress, 16, 3, 0, static_cast<short>(1)));
        ASSERT_GT(prestress.ductMaterial.Get(1, 1).cableCount, 1);
        const short sub = prestress.GetTendonRow(1, 1);
        prestress.GetRecordCount(110, sub, nullptr);  // as the view asks before it draws
        const short record = static_cast<short>(2 - prestress.firstSpan.Get(1, 1));
        ASSERT_NO_FATAL_FAILURE(Enter(prestress, 110, 8, record, static_cast<short>(1), sub));
        ASSERT_NO_FATAL_FAILURE(Enter(prestress, 110, 9, record, 5000.0f, sub));
    }
    // What the hand working assumes, each a cause a failure names.
    void CheckAssumptions() {
        const InGeneralDataSet& general = *sets_->GetGeneralDataSet();
        const InSpansDataSet& spans = *sets_->GetSpansDataSet();
        EXPECT_EQ(general.designCodeIdx, 1);  // ACI-318
        EXPECT_EQ(general.reinTypeIdx, 2);    // "Unbonded Post-Tensioned"
        EXPECT_EQ(general.prestressed, 'Y');
        EXPECT_EQ(std::abs(static_cast<int>(general.numOfStrips)), 1);
        ASSERT_EQ(spans.numOfSpans, 3);
        EXPECT_EQ(spans.leftCantilever, 0);
        EXPECT_EQ(spans.rightCantilever, 0);
        for (int s = 1; s <= 3; ++s) {
            EXPECT_FLOAT_EQ(spans.spanLength.Get(s), 8000.0f);
            EXPECT_FLOAT_EQ(spans.slabDepth.Get(s), 250.0f);
        }
        const InColumnsDataSet& columns = *sets_->GetColumnsDataSet();
        for (int k = 1; k <= 4; ++k) {
            EXPECT_FLOAT_EQ(columns.parallelDimension.Get(k, 1), 400.0f) << k;
            EXPECT_FLOAT_EQ(columns.parallelDimension.Get(k, 2), 400.0f) << k;
            EXPECT_FLOAT_EQ(columns.capitalDepth.Get(k), 0.0f) << k;
        }
        const InDesignDataSet& design = *sets_->GetDesignDataSet();
        EXPECT_FLOAT_EQ(design.criticalSectionDistanceFactor, -1.0f);
        EXPECT_EQ(design.beamShearCriticalSection, 0);
        // No cut point of the model inside a span.
        FrameModel* model = doc_->m_pModelMode1;
        ASSERT_NE(model, nullptr);
        ASSERT_GT(model->pointCount, 0);
        for (int k = 1; k <= model->pointCount; ++k) {
            const float u = model->points.Get(k, 2);
            EXPECT_TRUE(u <= 0.0f || u >= spans.spanLength.Get(static_cast<int>(model->points.Get(k, 1)))) << k;
        }
        // The unbonded tendon's anchorage zones have no length.
        InPrestressDataSet& prestress = *sets_->GetPrestressDataSet();
        prestress.CheckInput();
        ASSERT_EQ(prestress.tendonEnds.GetNumDims(), 3);
        for (int end = 0; end <= 1; ++end) {
            const TendonEndRecord r = prestress.tendonEnds.Get(1, 1, end);
            EXPECT_EQ(r.ineffectiveLength, 0.0f) << end;
            EXPECT_EQ(r.transferEnd, 0.0f) << end;
            EXPECT_EQ(r.transitionEnd, 0.0f) << end;
            EXPECT_EQ(r.developmentLength, 0.0f) << end;
        }
        const TendonSpanRecord strand = prestress.spanRecords.Get(1, 1, 2);
        EXPECT_EQ(strand.leftTerminatingStrands, 1);
        EXPECT_FLOAT_EQ(strand.leftTerminationLocation, 5000.0f);
        // Every end and midpoint of New Frame's load segments lies outside
        // the load window of its span (more than 10 mm inside the flexural
        // sections at 200).
        InLoadsDataSet& loads = *sets_->GetLoadsDataSet();
        for (int c = 1; c <= loads.numOfLoadCases; ++c) {
            if (loads.loadCaseInfo.Get(c).loadDefinition != 0) continue;
            for (int r = 1; r <= loads.loadCount.Get(c, 8); ++r) {
                const LoadSegmentRecord seg = loads.loadSegments.Get(c, r);
                const float x0 = spans.spanPosition.Get(seg.refColumn, 1);
                const float ends[3] = {x0 + seg.startDistance, x0 + seg.endDistance,
                                       x0 + 0.5f * (seg.startDistance + seg.endDistance)};
                for (float x : ends)
                    for (int s = 1; s <= 3; ++s) {
                        const float u = x - spans.spanPosition.Get(s, 1);
                        EXPECT_FALSE(u > 210.0f && u < 7790.0f && u != 4000.0f) << "case " << c << " row " << r << " at " << x;
                    }
            }
        }
        const ReinfLayer bar = sets_->GetReinfDataSet()->Layer(1, 2, sets_->GetReinfDataSet()->GetLayerCount(1, 2));
        EXPECT_EQ(bar.leftRefColumn, 1);
        EXPECT_FLOAT_EQ(bar.leftDistance, 0.0f);
        EXPECT_EQ(bar.rightRefColumn, 1);
        EXPECT_FLOAT_EQ(bar.rightDistance, 2000.0f);
        EXPECT_FLOAT_EQ(bar.leftStagger, 0.0f);
        EXPECT_FLOAT_EQ(bar.rightStagger, 0.0f);
        const PointLoadRecord load = loads.pointLoads.Get(loadCase_, loadRow_);
        EXPECT_EQ(load.refColumn, 2);
        EXPECT_FLOAT_EQ(load.distance, 3100.0f);
        EXPECT_FLOAT_EQ(load.load, 10.0f);
        EXPECT_FLOAT_EQ(load.loadLength, 0.0f);
    }
    // The results the hand working gives.
    void CheckLayout(const OutXLocation& x) {
        ASSERT_TRUE(x.IsCalculated());
        ASSERT_EQ(x.pointCount, 55);
        const struct {
            int span, first, last, slots[5];
            Xs xs;
        } rows[] = {
            {1, 1, 21, {2, 20, 5, 19, 14},
             {1, 200, 249, 251, 325, 1060, 1749, 1751, 1795, 1999, 2001, 2530, 3265, 4000, 4735, 5470, 6205, 6940,
              7675, 7800, 7999}},
            {2, 22, 40, {23, 39, 24, 38, 31},
             {1, 200, 325, 1060, 1795, 2530, 3099, 3101, 3265, 4000, 4735, 4999, 5001, 5470, 6205, 6940, 7675, 7800,
              7999}},
            {3, 41, 55, {42, 54, 43, 53, 48},
             {1, 200, 325, 1060, 1795, 2530, 3265, 4000, 4735, 5470, 6205, 6940, 7675, 7800, 7999}},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.span);
            EXPECT_EQ(x.spanPoints.Get(row.span, sp::kPointCount), static_cast<int>(row.xs.size()));
            EXPECT_EQ(x.spanPoints.Get(row.span, sp::kFirstPoint), row.first);
            EXPECT_EQ(x.spanPoints.Get(row.span, sp::kLastPoint), row.last);
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(x.spanPoints.Get(row.span, sp::kFirstDesignPoint + k), row.slots[k]) << "slot " << 3 + k;
            EXPECT_EQ(x.spanPoints.Get(row.span, sp::kTendonRangeFirst), row.first);
            EXPECT_EQ(x.spanPoints.Get(row.span, sp::kTendonRangeLast), row.last);
            const float start = 8000.0f * static_cast<float>(row.span - 1);
            for (size_t k = 0; k < row.xs.size(); ++k)
                EXPECT_FLOAT_EQ(x.points.Get(row.first + static_cast<int>(k), 0), start + row.xs[k]) << k;
        }
        for (int s : {0, 4}) EXPECT_EQ(x.spanPoints.Get(s, sp::kPointCount), 0) << s;
        EXPECT_FLOAT_EQ(x.points.Get(29, 0), 11101.0f);
        EXPECT_FLOAT_EQ(x.points.Get(55, 0), 23999.0f);
        // One section type along the strip.
        for (int p = 1; p <= 55; ++p) EXPECT_FLOAT_EQ(x.points.Get(p, 1), 1.0f) << p;
        EXPECT_GT(x.sectionProperties.Get(1, 1, 0), 0.0f);
        EXPECT_FLOAT_EQ(x.sectionProperties.Get(1, 1, 5), 0.0f);
        EXPECT_FLOAT_EQ(x.sectionProperties.Get(1, 1, 6), 250.0f);
        EXPECT_FLOAT_EQ(x.sectionProperties.Get(1, 2, 0), 0.0f);
    }

    short loadCase_ = 0, loadRow_ = 0;
};

TEST_F(WorkedFrame, ThreeSpansLaidOutByTheCalculationAsWorkedByHand) {
    ASSERT_NO_FATAL_FAILURE(MakeWorkedFrame());
    ASSERT_NO_FATAL_FAILURE(CheckAssumptions());
    doc_->Calculate(true);
    ASSERT_TRUE(xloc_->IsCalculated());
    EXPECT_FALSE(Posted(79100));

    // The distances of every span: the flexural sections at the column
    // faces (200), the shear sections 200 + 0.5 x 250 (prestressed), the
    // support faces at 200, the shear faces and drop edges raised to 200.
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FLOAT_EQ(xloc_->leftFlexureSection.Get(s), 200.0f);
        EXPECT_FLOAT_EQ(xloc_->rightFlexureSection.Get(s), 200.0f);
        EXPECT_FLOAT_EQ(xloc_->leftShearSection.Get(s), 325.0f);
        EXPECT_FLOAT_EQ(xloc_->rightShearSection.Get(s), 325.0f);
        EXPECT_FLOAT_EQ(xloc_->leftSupportFace.Get(s), 200.0f);
        EXPECT_FLOAT_EQ(xloc_->rightSupportFace.Get(s), 200.0f);
        EXPECT_FLOAT_EQ(xloc_->leftShearFace.Get(s), 200.0f);
        EXPECT_FLOAT_EQ(xloc_->rightShearFace.Get(s), 200.0f);
        EXPECT_FLOAT_EQ(xloc_->leftDropEdge.Get(s), 200.0f);
        EXPECT_FLOAT_EQ(xloc_->rightDropEdge.Get(s), 200.0f);
    }
    ASSERT_NO_FATAL_FAILURE(CheckLayout(*xloc_));
    EXPECT_EQ(SpanXs(3), (Xs{1, 200, 325, 1060, 1795, 2530, 3265, 4000, 4735, 5470, 6205, 6940, 7675, 7800, 7999}));
}

// Variants of the worked frame, each typed into its cells and laid out by
// the calculation; span 2's points against the worked ones.
TEST_F(WorkedFrame, VariantsOfTheWorkedFrame) {
    ASSERT_NO_FATAL_FAILURE(MakeWorkedFrame());
    InLoadsDataSet& loads = *sets_->GetLoadsDataSet();
    const int record = loadRow_ - 1, sub = loadCase_ - 1;
    const Xs worked = {1, 200, 325, 1060, 1795, 2530, 3099, 3101, 3265, 4000, 4735, 4999, 5001, 5470, 6205,
                       6940, 7675, 7800, 7999};
    auto without = [&](Xs xs, const Xs& gone, const Xs& added) {
        for (float g : gone) xs.erase(std::remove(xs.begin(), xs.end(), g), xs.end());
        xs.insert(xs.end(), added.begin(), added.end());
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    const struct {
        const char* what;
        int field;
        float value, back;
        Xs gone, added;
    } variants[] = {
        {"a load at mid-span adds nothing", 1, 4000.0f, 3100.0f, {3099, 3101}, {}},
        {"a load 60 long adds its ends and its centre", 4, 60.0f, 0.0f, {3099, 3101}, {3070, 3100, 3130}},
        {"a load at the shear section is merged into it", 1, 325.0f, 3100.0f, {3099, 3101}, {}},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        ASSERT_NO_FATAL_FAILURE(Enter(loads, 99, v.field, record, v.value, sub));
        doc_->Calculate(true);
        ASSERT_TRUE(xloc_->IsCalculated());
        EXPECT_EQ(SpanXs(2), without(worked, v.gone, v.added));
        // The shear range still starts at the point at 325.
        const int first = xloc_->spanPoints.Get(2, sp::kFirstShearPoint);
        EXPECT_EQ(first, xloc_->spanPoints.Get(2, sp::kFirstPoint) + 2);
        EXPECT_FLOAT_EQ(xloc_->points.Get(first, 0), 8325.0f);
        ASSERT_NO_FATAL_FAILURE(Enter(loads, 99, v.field, record, v.back, sub));
    }
    doc_->Calculate(true);
    EXPECT_EQ(SpanXs(2), worked);

    // A second Top bar from column 1 + 5000 to column 1 + 7676.2 adds
    // 7675.2 among its points; the merge removes it for the shear section
    // at 7675, and the shear range still ends there.
    InReinfDataSet& reinf = *sets_->GetReinfDataSet();
    const int bars = reinf.GetLayerCount(1, 2);
    reinf.AddLayer(2, 0, -1, 1, 1, 5000.0f, 7000.0f, 30.0f, 30.0f);
    ASSERT_EQ(reinf.GetLayerCount(1, 2), bars + 1);
    ASSERT_NO_FATAL_FAILURE(Enter(reinf, 120, 8, bars, 7676.2f));
    for (int field : {3, 9}) ASSERT_NO_FATAL_FAILURE(Enter(reinf, 120, field, bars, 0.0f));
    ASSERT_FLOAT_EQ(xloc_->leftFlexureSection.Get(1), 200.0f);  // from the calculation before
    xloc_->extraPointCount = 0;
    xloc_->AddReinforcementPoints(1);
    Xs extras;
    for (int k = 1; k <= xloc_->extraPointCount; ++k) extras.push_back(xloc_->extraPointX.Get(k));
    const float barEnd = 7676.2f - 1.0f;
    EXPECT_NE(std::find(extras.begin(), extras.end(), barEnd), extras.end());
    doc_->Calculate(true);
    ASSERT_TRUE(xloc_->IsCalculated());
    const Xs xs = SpanXs(1);
    EXPECT_EQ(std::find(xs.begin(), xs.end(), barEnd), xs.end());
    EXPECT_NE(std::find(xs.begin(), xs.end(), 7675.0f), xs.end());
    EXPECT_FLOAT_EQ(xloc_->rightShearSection.Get(1), 325.0f);
    const int last = xloc_->spanPoints.Get(1, sp::kLastShearPoint);
    EXPECT_FLOAT_EQ(xloc_->points.Get(last, 0), 7675.0f);
    doc_->SetModifiedFlag(false);
}

// Saved, opened by a second run of the program and saved again there: the
// layout reads back as it was, and the two files differ only in the save
// time.
TEST_F(WorkedFrame, TheLayoutIsSavedAndReadBackByASecondRun) {
    ASSERT_NO_FATAL_FAILURE(MakeWorkedFrame());
    doc_->Calculate(true);
    ASSERT_NO_FATAL_FAILURE(CheckLayout(*xloc_));
    const std::string path = folder_ + "worked.kpf", copy = folder_ + "worked2.kpf", dump = folder_ + "layout.txt";
    ASSERT_TRUE(doc_->OnSaveDocument(path));
    const secondrun::Result run = secondrun::Run("WorkedFrame.DISABLED_SecondRunReadsTheLayout",
                                                 {{kFileVar, path}, {kCopyVar, copy}, {kDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    std::string stored;
    ASSERT_TRUE(plat::ReadFileText(dump, stored));
    EXPECT_EQ(stored, StoredLayout(*xloc_));
    EXPECT_TRUE(secondrun::SameButForSaveTime(path, copy));
    doc_->SetModifiedFlag(false);
}

TEST_F(WorkedFrame, DISABLED_SecondRunReadsTheLayout) {
    const char* file = std::getenv(kFileVar);
    const char* copy = std::getenv(kCopyVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && copy && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    OutXLocation& item = *doc->GetOutXLocation();
    ASSERT_NO_FATAL_FAILURE(CheckLayout(item));
    const std::string text = StoredLayout(item);
    plat::WriteFileAtomic(dump, text.data(), text.size());
    ASSERT_TRUE(doc->OnSaveDocument(copy));
    // The opened frame's own models lay the same points out again.
    doc->Calculate(true);
    ASSERT_NO_FATAL_FAILURE(CheckLayout(item));
    EXPECT_EQ(StoredLayout(item), text);
    doc->SetModifiedFlag(false);
}

// A flexural critical section typed as 1.62 x the half column (324) lies
// 1 mm from the shear section at 325. The special points keep the lower of
// two so near: at the left end 324, so the shear range starts at the point
// nearest 325, the one at 324; at the right end 7675, so the design range
// ends at the point nearest 7676, the one at 7675.
TEST_F(WorkedFrame, AShearSectionThinnedAwayTakesTheNearestPoint) {
    ASSERT_TRUE(MakeFrame(3, true));
    ASSERT_NO_FATAL_FAILURE(OneDesignStrip());
    ASSERT_NO_FATAL_FAILURE(FlexuralSectionDistance(1.62f));
    doc_->Calculate(true);
    ASSERT_TRUE(xloc_->IsCalculated());
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        ASSERT_FLOAT_EQ(xloc_->leftFlexureSection.Get(s), 324.0f);
        ASSERT_FLOAT_EQ(xloc_->rightFlexureSection.Get(s), 324.0f);
        ASSERT_FLOAT_EQ(xloc_->leftShearSection.Get(s), 325.0f);
        ASSERT_FLOAT_EQ(xloc_->rightShearSection.Get(s), 325.0f);
        const Xs xs = SpanXs(s);
        for (float gone : {325.0f, 7676.0f}) EXPECT_EQ(std::find(xs.begin(), xs.end(), gone), xs.end()) << gone;
        for (float kept : {324.0f, 7675.0f}) EXPECT_NE(std::find(xs.begin(), xs.end(), kept), xs.end()) << kept;
        const int first = xloc_->spanPoints.Get(s, sp::kFirstPoint);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kFirstDesignPoint), first + 1);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kFirstShearPoint), first + 1);
        EXPECT_EQ(xloc_->spanPoints.Get(s, sp::kLastDesignPoint), xloc_->spanPoints.Get(s, sp::kLastShearPoint));
        const float start = 8000.0f * static_cast<float>(s - 1);
        EXPECT_FLOAT_EQ(xloc_->points.Get(xloc_->spanPoints.Get(s, sp::kFirstShearPoint), 0), start + 324.0f);
        EXPECT_FLOAT_EQ(xloc_->points.Get(xloc_->spanPoints.Get(s, sp::kLastDesignPoint), 0), start + 7675.0f);
    }
    doc_->SetModifiedFlag(false);
}

// Span 2's slab typed deeper in the spans grid: the model the points are
// laid out on follows the edit. At column 2 the depth change is seen from
// the shallower side only, and only past 20 %; laid out at 300, span 2's
// points take a second section type and span 3's the first again.
TEST_F(WorkedFrame, ADeeperSpanTypedInItsCellIsLaidOutOnItsOwnSection) {
    ASSERT_NO_FATAL_FAILURE(MakeWorkedFrame());
    InSpansDataSet& spans = *sets_->GetSpansDataSet();
    EXPECT_EQ(xloc_->IsOtherSideDeeper(1, 2, 8000.0f), 0);  // equal bottoms
    EXPECT_EQ(xloc_->IsOtherSideDeeper(1, 1, 8000.0f), 0);
    const struct {
        float depth;
        int side2, side1;
    } depths[] = {{320.0f, 1, 0}, {300.0f, 0, 0}};
    for (const auto& c : depths) {
        SCOPED_TRACE(c.depth);
        ASSERT_NO_FATAL_FAILURE(Enter(spans, 1, 1, 2, c.depth));
        short point = 0;
        float top = 0.0f, bottom = 0.0f;
        doc_->m_pModelMode1->GetSectionTopBottomAt(12000.0f, 1, 1, &point, &top, &bottom);
        ASSERT_FLOAT_EQ(bottom - top, c.depth);
        EXPECT_EQ(xloc_->IsOtherSideDeeper(1, 2, 8000.0f), c.side2);
        EXPECT_EQ(xloc_->IsOtherSideDeeper(1, 1, 8000.0f), c.side1);
    }
    doc_->Calculate(true);
    ASSERT_TRUE(xloc_->IsCalculated());
    for (int s = 1; s <= 3; ++s)
        for (int p = xloc_->spanPoints.Get(s, sp::kFirstPoint); p <= xloc_->spanPoints.Get(s, sp::kLastPoint); ++p) {
            EXPECT_FLOAT_EQ(xloc_->points.Get(p, 1), s == 2 ? 2.0f : 1.0f) << p;
            EXPECT_FLOAT_EQ(xloc_->sectionLevels.Get(p, 1, 1), s == 2 ? 300.0f : 250.0f) << p;
        }
    EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(1, 2, 6), 300.0f);
    EXPECT_FLOAT_EQ(xloc_->sectionProperties.Get(1, 3, 0), 0.0f);  // two types in all
    doc_->SetModifiedFlag(false);
}

// A flat slab of two design strips whose drop panels reach 1800 into the
// spans: the model cuts span 1 at 1800 and 6200, and each cut stands in the
// span's points 1 mm either side, once, though both strips add it.
TEST_F(PointLayoutPath, ACutPointOfTwoStripsStandsOnceEitherSide) {
    doc_ = NewFrameBy([&](D& d) {
        d.SelectComboFromWindow(D::kSystem, 2);
        Type(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        TypeFrameDimensions(d);
        if (d.IsItemEnabled(D::kDropsAtEdge)) d.CheckItem(D::kDropsAtEdge, true);
        Type(d, D::kDropDepth, "400");
        Type(d, D::kDropWidth, "2400");
        Type(d, D::kDropLength, "3600");
    });
    ASSERT_NE(doc_, nullptr);
    sets_ = doc_->GetDataSets();
    xloc_ = doc_->GetOutXLocation();
    ASSERT_EQ(std::abs(static_cast<int>(sets_->GetGeneralDataSet()->numOfStrips)), 2);
    FrameModel* model = doc_->m_pModelMode1;
    Xs cuts;
    for (int k = 1; k <= model->pointCount; ++k)
        if (static_cast<int>(model->points.Get(k, 1)) == 1) cuts.push_back(model->points.Get(k, 2));
    for (float cut : {1800.0f, 6200.0f}) ASSERT_NE(std::find(cuts.begin(), cuts.end(), cut), cuts.end()) << cut;
    doc_->Calculate(true);
    ASSERT_TRUE(xloc_->IsCalculated());
    const Xs xs = SpanXs(1);
    for (float x : {1799.0f, 1801.0f, 6199.0f, 6201.0f}) EXPECT_EQ(std::count(xs.begin(), xs.end(), x), 1) << x;
    for (float x : {1800.0f, 6200.0f}) EXPECT_EQ(std::count(xs.begin(), xs.end(), x), 0) << x;
    doc_->SetModifiedFlag(false);
}

// ---------------------------------------------------------------- failures

// A frame without a model or without spans cannot be laid out: Calculate
// fails, the item is not calculated and the messages say why. A frame
// without spans is refused by the spans page's check before anything is
// laid out; the layout on its own refuses it with its message.
TEST_F(PointLayoutPath, AFrameThatCannotBeLaidOutSaysWhy) {
    ASSERT_TRUE(MakeFrame(3, false));
    ASSERT_TRUE(xloc_->CalculatePoints());
    FrameModel* model = doc_->m_pModelMode1;
    doc_->m_pModelMode1 = nullptr;
    EXPECT_FALSE(doc_->Calculate(true));
    doc_->m_pModelMode1 = model;
    EXPECT_FALSE(xloc_->IsCalculated());
    EXPECT_TRUE(Posted(84622));
    CErrorList* errors = doc_->GetOutputErrorList();
    ASSERT_GE(errors->GetCount(), 1);
    EXPECT_NE(errors->GetAt(errors->GetCount() - 1)->GetText().find(LoadStr(84622)), std::string::npos);
    EXPECT_EQ(errors->GetAt(errors->GetCount() - 1)->isWarning, 0);

    ASSERT_TRUE(xloc_->CalculatePoints());
    InSpansDataSet& spans = *sets_->GetSpansDataSet();
    const short n = spans.numOfSpans;
    spans.numOfSpans = 0;
    EXPECT_FALSE(doc_->Calculate(true));
    EXPECT_FALSE(xloc_->IsCalculated());
    bool refused = false;
    for (int i = 0; i < sets_->GetErrorCount(); ++i)
        refused = refused || (sets_->GetError(i)->msgId == 15001 && sets_->GetError(i)->isWarning == 0);
    EXPECT_TRUE(refused);
    EXPECT_EQ(doc_->GetOutputErrorList()->GetCount(), 0);
    EXPECT_FALSE(xloc_->CalculatePoints());
    spans.numOfSpans = n;
    EXPECT_FALSE(xloc_->IsCalculated());
    EXPECT_TRUE(Posted(84620));
    EXPECT_FALSE(Posted(84622));
    doc_->SetModifiedFlag(false);
}

// ---------------------------------------------------------------- drop caps

// A flat slab whose internal drops are drop caps: the frame document's
// mode-5 model leaves the caps out, the mode-1 model the points are laid
// out on keeps them. The shear sections beside a cap take its depth, and
// every point's levels and the cut points at the cap edges are the mode-1
// model's.
TEST_F(PointLayoutPath, DropCapsAreLaidOutOnTheModeOneModel) {
    ASSERT_TRUE(MakeFrame(3, true, 2, "400"));
    ASSERT_NO_FATAL_FAILURE(OneDesignStrip());
    ASSERT_NO_FATAL_FAILURE(FlexuralSectionDistance(-1.0f));
    InDropsDataSet& drops = *sets_->GetDropsDataSet();
    for (int column : {2, 3}) {
        ASSERT_GT(drops.dropDepth.Get(column), 0.0f) << column;
        ASSERT_NO_FATAL_FAILURE(Enter(drops, 4, 13, column - 1, static_cast<short>(1)));
        ASSERT_EQ(drops.dropType.Get(column), 1);
    }
    FrameModel* mode1 = doc_->m_pModelMode1;
    FrameModel* mode5 = doc_->m_pModelMode5;
    ASSERT_TRUE(mode1 && mode5);
    // The two models at 300 from column 2 inside span 2, where the cap is.
    auto levels = [](FrameModel* m, float x, int side) {
        short point = 0;
        float top = 0.0f, bottom = 0.0f;
        m->GetSectionTopBottomAt(x, side, 1, &point, &top, &bottom);
        return std::pair<float, float>(top, bottom);
    };
    const float x2 = sets_->GetSpansDataSet()->spanPosition.Get(2, 1);
    const auto inCap1 = levels(mode1, x2 + 300.0f, 1), inCap5 = levels(mode5, x2 + 300.0f, 1);
    ASSERT_FLOAT_EQ(inCap1.second - inCap1.first, 400.0f);
    ASSERT_FLOAT_EQ(inCap5.second - inCap5.first, 250.0f);

    doc_->Calculate(true);
    ASSERT_TRUE(xloc_->IsCalculated());
    // Beside the caps the shear section is 200 + 0.5 x 400; at the end
    // columns, without a cap, 200 + 0.5 x 250.
    EXPECT_FLOAT_EQ(xloc_->leftShearSection.Get(1), 325.0f);
    EXPECT_FLOAT_EQ(xloc_->rightShearSection.Get(1), 400.0f);
    EXPECT_FLOAT_EQ(xloc_->leftShearSection.Get(2), 400.0f);
    EXPECT_FLOAT_EQ(xloc_->rightShearSection.Get(2), 400.0f);
    EXPECT_FLOAT_EQ(xloc_->leftShearSection.Get(3), 400.0f);
    EXPECT_FLOAT_EQ(xloc_->rightShearSection.Get(3), 325.0f);
    // Every point's levels are the mode-1 model's.
    for (int p = 1; p <= xloc_->pointCount; ++p) {
        const auto l = levels(mode1, xloc_->points.Get(p, 0), 1);
        EXPECT_FLOAT_EQ(xloc_->sectionLevels.Get(p, 1, 0), l.first) << p;
        EXPECT_FLOAT_EQ(xloc_->sectionLevels.Get(p, 1, 1), l.second) << p;
    }
    const int first2 = xloc_->spanPoints.Get(2, sp::kFirstPoint);
    EXPECT_FLOAT_EQ(xloc_->sectionLevels.Get(first2 + 1, 1, 1), 400.0f);  // at the flexural section, in the cap
    // The cut points of the mode-1 model inside span 2 stand 1 mm either
    // side in the span's points.
    const Xs xs = SpanXs(2);
    int cuts = 0;
    for (int k = 1; k <= mode1->pointCount; ++k) {
        if (static_cast<int>(mode1->points.Get(k, 1)) != 2) continue;
        const float u = mode1->points.Get(k, 2);
        if (u <= 0.0f || u >= 8000.0f) continue;
        ++cuts;
        EXPECT_NE(std::find(xs.begin(), xs.end(), u - 1.0f), xs.end()) << u;
        EXPECT_NE(std::find(xs.begin(), xs.end(), u + 1.0f), xs.end()) << u;
    }
    EXPECT_GE(cuts, 2);
    doc_->SetModifiedFlag(false);
}

}  // namespace point_layout_path_test
