// A frame analysed from its own input: a frame made by File > New > Frame,
// its calculation points laid out from the frame, its load cases generated
// by the loads data set (the self weight among them), then Calculate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/Ports.h"
#include "reports/ReportProvider.h"
#include "ui/tree/TreeDoc.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/output/FrameAnalysisFixture.h"
#include "tests/support/SecondRun.h"
#include "tests/support/DesignFindings.h"

namespace own_input_analysis_test {

class OwnInputAnalysis : public newframecommand::NewFrameCommandTest {
protected:
    // Calculate refuses a void of span 2 that leaves the slab with the
    // elements page's message at both ends of the segment it spans, and
    // calculates nothing.
    static void ExpectRefusedByTheElementsCheck(CFrameDoc* doc) {
        EXPECT_FALSE(doc->Calculate(true));
        FrameDataSets* sets = doc->GetDataSets();
        std::vector<std::string> refused;
        for (int i = 0; i < sets->GetErrorCount(); ++i) {
            const CError* e = sets->GetError(i);
            if (e->msgId == 14999 && e->isWarning == 0) refused.push_back(e->text1 + " " + e->text2);
        }
        EXPECT_EQ(refused, (std::vector<std::string>{"Right 9000", "Left 15000"}));
        EXPECT_EQ(doc->GetOutputErrorList()->GetCount(), 0);
        EXPECT_FALSE(doc->GetOutXLocation()->IsCalculated());
        EXPECT_FALSE(doc->GetOutFrame()->IsCalculated());
        EXPECT_FALSE(doc->IsResultsValid());
    }
    // A flat plate of three 8000 spans, a 250 slab, one design strip 8000
    // wide, no columns (knife-edge supports), the concrete at 24 kN/m3 and
    // no loads but its self weight.
    CFrameDoc* KnifeEdgePlate(int spans = 3) {
        CFrameDoc* doc = KnifeEdgeStrip(spans, "8000", "250", "8000", "0", 24.0f);
        if (doc) doc->GetDataSets()->GetGeneralDataSet()->patternLiveLoad = 'N';
        return doc;
    }
    static bool Near(double value, double expected, double relative = 1e-4) {
        return std::fabs(value - expected) <= relative * std::fabs(expected);
    }
};

// The self weight of the plate, w = 24 x 0.25 x 8 = 48 kN/m, on three
// equal spans: M(x) = 0.4 wL x - w x^2 / 2 and V = 0.4 wL - w x in span 1,
// +0.025 wL^2 = 76.8 at the centre of span 2, reactions 0.4 / 1.1 / 1.1 /
// 0.4 wL. Checks every calculation point of the frame's own layout.
void ExpectSelfWeightResults(CFrameDoc* doc) {
    const double w = 48.0, L = 8.0;
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    OutXLocation* xloc = doc->GetOutXLocation();
    OutFrame* frame = doc->GetOutFrame();
    const int c = loads->FirstSelfWeightCase();
    ASSERT_GT(c, 0);
    auto near = [](double value, double expected, double scale) {
        return std::fabs(value - expected) <= 1e-4 * std::max(std::fabs(expected), scale);
    };
    const int first = xloc->spanPoints.Get(1, spanpoints::kFirstPoint), last = xloc->spanPoints.Get(1, spanpoints::kLastPoint);
    ASSERT_GT(last, first + 5);
    for (int p = first; p <= last; ++p) {
        const double x = xloc->points.Get(p, 0) / 1000.0;
        const PointActions a = frame->loadCasePointActions.Get(c, 0, 0, p);
        EXPECT_TRUE(near(a.moment, 0.4 * w * L * x - w * x * x / 2.0, 1.0)) << x << ": " << a.moment;
        EXPECT_TRUE(near(a.shear, 0.4 * w * L - w * x, 1.0)) << x << ": " << a.shear;
        // The unfactored gravity envelope of the ultimate combinations: the
        // self weight at its nominal value in each of them.
        for (int slot = 0; slot <= 1; ++slot)
            EXPECT_TRUE(near(frame->twoSlotPointEnvelope.Get(0, p, slot).moment, a.moment, 1.0))
                << x << ": " << frame->twoSlotPointEnvelope.Get(0, p, slot).moment;
    }
    // The support moment, -0.1 wL^2, from the slope of the moment at the
    // last point of span 1 (1 mm short of the support).
    const double xLast = xloc->points.Get(last, 0) / 1000.0;
    EXPECT_TRUE(near(frame->loadCasePointActions.Get(c, 0, 0, last).moment + (0.4 * w * L - w * xLast) * (L - xLast),
                     -0.1 * w * L * L, 1.0));
    bool centre = false;
    for (int p = xloc->spanPoints.Get(2, 1); p <= xloc->spanPoints.Get(2, 2); ++p)
        if (xloc->points.Get(p, 0) == 12000.0f) {
            centre = true;
            EXPECT_TRUE(near(frame->loadCasePointActions.Get(c, 0, 0, p).moment, 0.025 * w * L * L, 1.0));
        }
    EXPECT_TRUE(centre);
    const double reactions[] = {0.4, 1.1, 1.1, 0.4};
    for (int j = 1; j <= 4; ++j) {
        const SupportActions a = frame->loadCaseSupportActions.Get(c, 0, j);
        EXPECT_TRUE(near(a.reaction + a.value3, reactions[j - 1] * w * L, 1.0)) << j << ": " << a.reaction + a.value3;
    }
}

constexpr const char* kFileVar = "DRUX_TEST_OWN_INPUT_FILE";

// New Frame, the general data page, the calculation points laid out from
// the frame, Calculate; the frame saved and opened by a second process
// with its results.
TEST_F(OwnInputAnalysis, AKnifeEdgePlateUnderItsSelfWeight) {
    CFrameDoc* doc = KnifeEdgePlate();
    ASSERT_NE(doc, nullptr);
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    ASSERT_EQ(loads->numOfLoadCases, 1);
    ASSERT_EQ(loads->FirstSelfWeightCase(), 1);
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    const bool done = doc->Calculate(true);
    CErrorList* messages = doc->GetOutputErrorList();
    for (int i = 0; i < messages->GetCount(); ++i)
        if (!IsDesignFinding(*messages->GetAt(i))) ADD_FAILURE() << messages->GetAt(i)->GetText();
    ASSERT_TRUE(done);
    ExpectSelfWeightResults(doc);

    const std::string path = folder_ + "selfweight.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const secondrun::Result run = secondrun::Run("OwnInputAnalysis.DISABLED_SecondRunOpensTheResults", {{kFileVar, path}});
    EXPECT_TRUE(run.Passed()) << run.output;
}

// Calculate a second time, after the flexural design has filled its
// records: the spans keep their stiffness (the design's records carry the
// service checks' areas but no effective second moment until a deflection
// analysis gives one), so the analysis stands and gives the same results.
TEST_F(OwnInputAnalysis, ASecondCalculationAfterTheDesignGivesTheSameResults) {
    CFrameDoc* doc = KnifeEdgePlate();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true));
    ASSERT_TRUE(doc->GetOutFramedes()->IsCalculated());
    ExpectSelfWeightResults(doc);
    const bool again = doc->Calculate(true);
    CErrorList* messages = doc->GetOutputErrorList();
    for (int i = 0; i < messages->GetCount(); ++i)
        if (messages->GetAt(i)->isWarning == 0) ADD_FAILURE() << messages->GetAt(i)->GetText();
    ASSERT_TRUE(again);
    EXPECT_TRUE(doc->GetOutFrame()->IsCalculated());
    ExpectSelfWeightResults(doc);
}

TEST_F(OwnInputAnalysis, DISABLED_SecondRunOpensTheResults) {
    const char* file = std::getenv(kFileVar);
    ASSERT_TRUE(file);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_TRUE(doc->IsResultsValid());
    EXPECT_TRUE(doc->GetOutXLocation()->IsCalculated());
    EXPECT_TRUE(doc->GetOutEframe()->IsCalculated());
    EXPECT_TRUE(doc->GetOutFrame()->IsCalculated());
    ExpectSelfWeightResults(doc);
    // The output tree shows the results as calculated: the frame's result
    // nodes are not grey.
    CTreeDoc* outputTree = doc->GetOutputTreeDoc();
    ASSERT_NE(outputTree, nullptr);
    const int properties = outputTree->FindItemByLabel(21727);  // "Frame Properties"
    ASSERT_GE(properties, 0);
    EXPECT_NE(outputTree->GetColour(properties), kTreeColourNoOutput);
    // Nothing was analysed again: Calculate without force keeps them.
    EXPECT_EQ(doc->GetOutFrame()->factorisations, 0);
    EXPECT_TRUE(doc->Calculate(false));
    EXPECT_EQ(doc->GetOutFrame()->factorisations, 0);
    // An edit of the slab depth, marked as the grid marks every edit: every
    // output item is stale, and Calculate analyses the frame again.
    doc->GetDataSets()->GetSpansDataSet()->slabDepth.At(2) = 300.0f;
    doc->SetModifiedFlag(true);
    EXPECT_FALSE(doc->IsResultsValid());
    COutputDataItemList* items = doc->GetOutputItemList();
    ASSERT_GT(items->GetCount(), 3);
    for (int i = 0; i < items->GetCount(); ++i) EXPECT_FALSE(items->GetAt(i)->IsCalculated()) << i;
    EXPECT_TRUE(doc->Calculate(false));
    EXPECT_GT(doc->GetOutFrame()->factorisations, 0);
    EXPECT_TRUE(doc->IsResultsValid());
}

}  // namespace own_input_analysis_test
namespace own_input_analysis_test {

// The plate on 400 x 400 columns above and below every support, made by New
// Frame, under its generated self weight at 24 kN/m3 (48 kN/m): New Frame
// puts 200 mm of slab beyond each end column line, which the analysis does
// not model; its weight reaches the column line as a force and a hogging
// moment. Every reaction and joint balances: the reactions carry the whole
// slab, and at an end column line the slab's moment is the columns' moments
// plus the overhang's 48 x 0.2 x 0.1 = 0.96 kNm.
TEST_F(OwnInputAnalysis, APlateOnColumnsCarriesTheSlabBeyondItsEndColumns) {
    CFrameDoc* doc = PlateOnColumns(3);
    ASSERT_NE(doc, nullptr);
    InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
    general->stripTypeIdx = 1;
    EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
    doc->GetDataSets()->ApplyGeometryChanges();
    general->concreteUnitWeight = 24.0f;
    EXPECT_TRUE(general->OnCellValueChanged(0, kRowUnitWeight, 0, 0, 0, nullptr));
    general->patternLiveLoad = 'N';
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    ASSERT_EQ(spans->spanLength.Get(0), 200.0f);
    ASSERT_EQ(spans->spanLength.Get(4), 200.0f);
    ASSERT_EQ(spans->leftCantilever, 0);
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    const bool done = doc->Calculate(true);
    CErrorList* messages = doc->GetOutputErrorList();
    for (int i = 0; i < messages->GetCount(); ++i)
        if (!IsDesignFinding(*messages->GetAt(i))) ADD_FAILURE() << messages->GetAt(i)->GetText();
    ASSERT_TRUE(done);
    OutFrame* frame = doc->GetOutFrame();
    OutXLocation* xloc = doc->GetOutXLocation();
    const int c = doc->GetDataSets()->GetLoadsDataSet()->FirstSelfWeightCase();
    const double w = 48.0;
    double sum = 0.0;
    for (int j = 1; j <= 4; ++j) {
        const SupportActions a = frame->loadCaseSupportActions.Get(c, 0, j);
        sum += a.reaction + a.value3;
    }
    EXPECT_TRUE(Near(sum, w * 24.4)) << sum;
    // The end lines' reactions take the overhang's 9.6 kN on their outer side.
    EXPECT_TRUE(Near(frame->loadCaseSupportActions.Get(c, 0, 1).reaction, w * 0.2));
    EXPECT_TRUE(Near(frame->loadCaseSupportActions.Get(c, 0, 4).value3, w * 0.2));
    // The joint at line 1: the slab's moment at the line (from the first
    // point, 1 mm in, and the shear there) against the columns' moments.
    const int p = xloc->spanPoints.Get(1, spanpoints::kFirstPoint);
    const double x = (xloc->points.Get(p, 0) - spans->GetRowStart(1)) / 1000.0;
    const PointActions first = frame->loadCasePointActions.Get(c, 0, 0, p);
    const double slab = first.moment - first.shear * x;
    const SupportActions line = frame->loadCaseSupportActions.Get(c, 0, 1);
    EXPECT_LT(slab, -80.0);
    EXPECT_NEAR(-slab, line.momentAbove + line.momentBelow + w * 0.2 * 0.1, 2e-3) << slab;
    // The same at the last line, mirrored.
    const int q = xloc->spanPoints.Get(3, spanpoints::kLastPoint);
    const double xe = (spans->GetRowStart(4) - xloc->points.Get(q, 0)) / 1000.0;
    const PointActions last = frame->loadCasePointActions.Get(c, 0, 0, q);
    const SupportActions end = frame->loadCaseSupportActions.Get(c, 0, 4);
    EXPECT_NEAR(last.moment + last.shear * xe, slab, 2e-3);
    EXPECT_NEAR(-(last.moment + last.shear * xe), -(end.momentAbove + end.momentBelow) + w * 0.2 * 0.1, 2e-3);
}

}  // namespace own_input_analysis_test
namespace own_input_analysis_test {

// Each kind of frame made through New Frame on knife edges (three spans of
// 8000, no loads but the generated self weight): a strip's own model
// carries only its share of the panel's load, and the strips together
// carry the panel, whose moment near support 2 is that of a uniform
// three-span beam, 0.4 wL x - w x^2 / 2. One design strip takes it all; on
// a frame of a column and a middle strip the panel's action is divided by
// the lateral distribution: on a post-tensioned plate the general data's
// percentage of load (70 by default) at every position, on a reinforced
// one the grid's percentages, which near the right end of span 1 give the
// column strip pM + (pR - pM) ((x - 0.4 L) / 0.6 L)^2, the moment's peak
// being at 0.4 L; a slab-and-beam frame (one strip) takes it all. The
// column lines carry the whole panel: 0.4 / 1.1 wL.
TEST_F(OwnInputAnalysis, EachStripCarriesItsShareOfThePanelsLoad) {
    struct Row {
        const char* what;
        int system;
        bool prestressed;
        int strips;
        double columnShare;  // by hand; < 0: the lateral distribution grid's
    };
    const Row rows[] = {
        {"one strip, full width", 1, false, 1, 1.0},
        {"post-tensioned plate, two strips", 1, true, 2, 0.70},
        {"reinforced plate, two strips", 1, false, 2, -1.0},
        {"slab and beams", 6, false, 1, 1.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, r.system);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            if (r.prestressed) {
                d.CheckItem(D::kPrestressed, true);
                d.OnCommand(D::kPrestressed);
            }
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kSlabDepth, "250");
            Type(d, D::kPanelWidth, "8000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "8000");
            Type(d, D::kHeightAbove, "0");
            Type(d, D::kHeightBelow, "0");
            if (d.IsItemEnabled(D::kBeamDepth)) {
                Type(d, D::kBeamDepth, "600");
                Type(d, D::kBeamTop, "400");
                Type(d, D::kBeamSoffit, "400");
            }
            Type(d, D::kInitialDead, "0");
            Type(d, D::kExtraDead, "0");
            Type(d, D::kLive, "0");
            // A post-tensioned frame is analysed with its tendons.
            if (r.prestressed && d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, "1");
        });
        ASSERT_NE(doc, nullptr);
        InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
        if (r.prestressed) EXPECT_GE(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 1);
        if (r.system == 1 && r.strips == 1) {
            general->stripTypeIdx = 1;
            EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
            doc->GetDataSets()->ApplyGeometryChanges();
        }
        ASSERT_EQ(std::abs(general->numOfStrips), r.strips);
        if (r.strips == 2) ASSERT_EQ(general->numOfStrips, r.prestressed ? -2 : 2);
        general->concreteUnitWeight = 24.0f;
        EXPECT_TRUE(general->OnCellValueChanged(0, kRowUnitWeight, 0, 0, 0, nullptr));
        general->patternLiveLoad = 'N';
        ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(doc->Calculate(true));
        OutFrame* frame = doc->GetOutFrame();
        OutXLocation* xloc = doc->GetOutXLocation();
        InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
        InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
        EXPECT_EQ(frame->stripSplitDone != 0u, r.strips == 2);
        const int c = loads->FirstSelfWeightCase();
        ASSERT_GT(c, 0);
        // The panel's load on span 1 as the loads data set holds it: the
        // plate's 24 x 0.25 x 8 by hand.
        double w = 0.0;
        for (int k = 1; k <= loads->loadCount.Get(c, 9); ++k) {
            const LoadSegmentRecord seg = loads->spanLoadSegments.Get(c, k);
            if (seg.refColumn == 1 && seg.startDistance <= 4000.0f && seg.endDistance >= 4000.0f) w += seg.startLoad;
        }
        if (r.system == 1) EXPECT_TRUE(Near(w, 48.0)) << w;
        ASSERT_GT(w, 0.0);
        const double L = 8.0;
        const int last = xloc->spanPoints.Get(1, spanpoints::kLastPoint);
        const double x = (xloc->points.Get(last, 0) - spans->GetRowStart(1)) / 1000.0;
        double share = r.columnShare;
        if (share < 0.0) {
            const double pM = loads->columnStripPercent.Get(0, 1, 2) / 100.0;
            const double pR = loads->columnStripPercent.Get(0, 1, 3) / 100.0;
            EXPECT_LT(pM, pR);
            share = pM + (pR - pM) * std::pow((x - 0.4 * L) / (0.6 * L), 2);
        }
        const double panel = 0.4 * w * L * x - w * x * x / 2.0;
        // The beam's load is not uniform (its stem, the slab beyond the end
        // lines): its whole load is held to the reactions below.
        double sum = 0.0;
        for (int strip = 0; strip < r.strips && r.system == 1; ++strip) {
            SCOPED_TRACE(strip);
            const double f = strip == 0 ? share : 1.0 - share;
            const PointActions a = frame->loadCasePointActions.Get(c, 0, strip, last);
            EXPECT_TRUE(Near(a.moment, f * panel)) << a.moment << " against " << f * panel;
            EXPECT_TRUE(Near(a.shear, f * (0.4 * w * L - w * x))) << a.shear;
            sum += a.moment;
        }
        if (r.system == 1) EXPECT_TRUE(Near(sum, panel)) << sum;
        // The column lines carry the whole panel: on the plates 0.4 / 1.1
        // wL, on every frame the total of the case's loads.
        double total = 0.0, reactions = 0.0;
        for (int k = 1; k <= loads->loadCount.Get(c, 9); ++k) {
            const LoadSegmentRecord seg = loads->spanLoadSegments.Get(c, k);
            total += (seg.startLoad + seg.endLoad) / 2.0 * (seg.endDistance - seg.startDistance) / 1000.0;
        }
        const double shares[] = {0.4, 1.1, 1.1, 0.4};
        for (int j = 1; j <= 4; ++j) {
            const SupportActions a = frame->loadCaseSupportActions.Get(c, 0, j);
            reactions += a.reaction + a.value3;
            if (r.system == 1) EXPECT_TRUE(Near(a.reaction + a.value3, shares[j - 1] * w * L)) << j << ": " << a.reaction + a.value3;
        }
        EXPECT_TRUE(Near(reactions, total)) << reactions << " against " << total;
    }
}

}  // namespace own_input_analysis_test
namespace own_input_analysis_test {

// A plate on columns below only (no column above: neither its height nor
// its section), pinned at their feet and not braced, sways as a mechanism:
// its input passes the check, the analysis refuses it with its message,
// Calculate returns false, the frame analysis stays not calculated (the
// frame properties before it are) and the results are not valid.
TEST_F(OwnInputAnalysis, AFrameThatCannotStandStopsTheRunWithItsMessage) {
    CFrameDoc* doc = PlateOnColumns(2);
    ASSERT_NE(doc, nullptr);
    InColumnsDataSet* columns = doc->GetDataSets()->GetColumnsDataSet();
    for (int c = 1; c <= 3; ++c) {
        columns->bracedFrame.At(c) = 'N';
        columns->pinBaseBelow.At(c) = 'Y';
        columns->columnHeightAbove.At(c) = 0.0f;
        columns->parallelDimension.At(c, 1) = 0.0f;
        columns->columnWidth.At(c, 1) = 0.0f;
        columns->columnLength.At(c, 1) = 0.0f;
        columns->columnDiameter.At(c, 1) = 0.0f;
    }
    doc->GetDataSets()->ApplyGeometryChanges();
    ASSERT_TRUE(doc->PassesInputCheck());
    EXPECT_FALSE(doc->Calculate(true));
    CErrorList* messages = doc->GetOutputErrorList();
    ASSERT_EQ(messages->GetCount(), 1);
    EXPECT_EQ(messages->GetAt(0)->msgId, 14334);
    EXPECT_EQ(messages->GetAt(0)->isWarning, 0);
    EXPECT_TRUE(doc->GetOutEframe()->IsCalculated());
    EXPECT_FALSE(doc->GetOutFrame()->IsCalculated());
    EXPECT_FALSE(doc->IsResultsValid());
}

}  // namespace own_input_analysis_test

namespace own_input_analysis_test {

// The plate on columns of the worked example on its own calculation points:
// 48 kN/m on the three spans (the case as the hand values take it, without
// the slab beyond the end lines), one design strip. The slab's moments at
// the column lines (from the points 1 mm inside and their shears) and at
// the centre of span 2, worked by slope deflection.
TEST_F(OwnInputAnalysis, ThePlateOnColumnsOnItsOwnCalculationPoints) {
    struct Row {
        const char* what;
        short stiffness;
        double support1, support2Left, support2Right, span2Centre;
    };
    const Row rows[] = {
        {"equivalent column", 0, -85.16, -303.38, -281.36, 102.64},
        {"net column stiffness", 1, -140.21, -295.37, -268.35, 115.65},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        CFrameDoc* doc = PlateOnColumns(3);
        ASSERT_NE(doc, nullptr);
        InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
        general->stripTypeIdx = 1;
        EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
        doc->GetDataSets()->ApplyGeometryChanges();
        general->patternLiveLoad = 'N';
        general->columnStiffness = r.stiffness;
        frameanalysis::Case load{InLoadsDataSet::kExtraDead, 0, {}};
        for (int s = 1; s <= 3; ++s) load.loads.push_back(frameanalysis::Uniform(s, 48, 8000));
        frameanalysis::SetLoadCases(doc, {load});
        ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
        const bool done = doc->Calculate(true);
        CErrorList* messages = doc->GetOutputErrorList();
        for (int i = 0; i < messages->GetCount(); ++i)
            if (!IsDesignFinding(*messages->GetAt(i))) ADD_FAILURE() << messages->GetAt(i)->GetText();
        ASSERT_TRUE(done);
        OutFrame* frame = doc->GetOutFrame();
        OutXLocation* xloc = doc->GetOutXLocation();
        InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
        // The slab's moment at a span's start (end) from its first (last)
        // point.
        auto atLine = [&](int span, bool start) {
            const int p = xloc->spanPoints.Get(span, start ? spanpoints::kFirstPoint : spanpoints::kLastPoint);
            const PointActions a = frame->loadCasePointActions.Get(1, 0, 0, p);
            const double line = start ? spans->GetRowStart(span) : spans->GetRowStart(span + 1);
            return a.moment + a.shear * (line - xloc->points.Get(p, 0)) / 1000.0;
        };
        auto near = [](double value, double expected) { return std::fabs(value - expected) <= 1e-3 * std::fabs(expected); };
        EXPECT_TRUE(near(atLine(1, true), r.support1)) << atLine(1, true);
        EXPECT_TRUE(near(atLine(1, false), r.support2Left)) << atLine(1, false);
        EXPECT_TRUE(near(atLine(2, true), r.support2Right)) << atLine(2, true);
        EXPECT_TRUE(near(atLine(3, false), r.support1)) << atLine(3, false);
        bool centre = false;
        for (int p = xloc->spanPoints.Get(2, 1); p <= xloc->spanPoints.Get(2, 2); ++p)
            if (xloc->points.Get(p, 0) == 12000.0f) {
                centre = true;
                EXPECT_TRUE(near(frame->loadCasePointActions.Get(1, 0, 0, p).moment, r.span2Centre))
                    << frame->loadCasePointActions.Get(1, 0, 0, p).moment;
            }
        EXPECT_TRUE(centre);
    }
}

}  // namespace own_input_analysis_test
namespace own_input_analysis_test {

// The end moments of the solved cases on the plate on columns of three
// spans, read from the members' end results of its analysis: the outer
// span ends only leave every interior span end at 0; the cases' own end
// moments at every line balance the joint (the slab either side and the
// columns above and below), mirror each other about the frame's centre,
// and a range with its first case after its last writes nothing.
TEST_F(OwnInputAnalysis, TheEndMomentsOfTheCasesAtTheSpanEndsAndColumns) {
    CFrameDoc* doc = PlateOnColumns(3);
    ASSERT_NE(doc, nullptr);
    InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
    general->stripTypeIdx = 1;
    EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
    doc->GetDataSets()->ApplyGeometryChanges();
    general->patternLiveLoad = 'N';
    frameanalysis::Case load{InLoadsDataSet::kExtraDead, 0, {}};
    for (int s = 1; s <= 3; ++s) load.loads.push_back(frameanalysis::Uniform(s, 48, 8000));
    frameanalysis::SetLoadCases(doc, {load});
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc->Calculate(true));
    OutFrame* frame = doc->GetOutFrame();
    ASSERT_EQ(frame->caseGroupTable.Get(8, 1), 2);  // one case per interior line
    auto span = [frame](int row, int end) { return frame->supportCaseSpanEnds.Get(1, row, end); };
    auto column = [frame](int line, int side) { return frame->supportCaseSupportValues.Get(1, line, side); };

    frame->ExtractEndSpanMoments();
    EXPECT_GT(std::fabs(span(1, 1)), 50.0f);
    EXPECT_NEAR(std::fabs(span(3, 2)), std::fabs(span(1, 1)), 1e-3f);
    for (int row = 1; row <= 3; ++row) {
        if (row != 1) EXPECT_EQ(span(row, 1), 0.0f) << row;
        if (row != 3) EXPECT_EQ(span(row, 2), 0.0f) << row;
    }
    for (int line = 1; line <= 4; ++line)
        for (int side = 1; side <= 2; ++side) EXPECT_EQ(column(line, side), 0.0f);

    frame->ExtractCaseEndMoments(2, 1);
    EXPECT_EQ(span(2, 1), 0.0f);
    EXPECT_EQ(column(2, 1), 0.0f);

    frame->ExtractCaseEndMoments(1, 1);
    EXPECT_GT(std::fabs(span(1, 2)), 250.0f);
    EXPECT_NEAR(std::fabs(span(2, 1)), std::fabs(span(2, 2)), 1e-2f);
    EXPECT_NEAR(std::fabs(column(2, 1)), std::fabs(column(3, 1)), 1e-2f);
    EXPECT_NEAR(std::fabs(column(1, 2)), std::fabs(column(4, 2)), 1e-2f);
    EXPECT_GT(std::fabs(column(2, 1)), 1.0f);
    // Each line's joint: the slab's end moments either side and the
    // columns' moments at the floor sum to nothing.
    for (int line = 2; line <= 3; ++line)
        EXPECT_NEAR(span(line - 1, 2) + span(line, 1) + column(line, 1) + column(line, 2), 0.0f, 5e-2f)
            << line << ": " << span(line - 1, 2) << " " << span(line, 1) << " " << column(line, 1) << " " << column(line, 2);
}

}  // namespace own_input_analysis_test
namespace own_input_analysis_test {

// A value typed into a cell of the elements' grids, as the grid takes it.
bool EnterElementCell(InElementsDataSet& el, int grid, int field, int record, float value) {
    CellValueRef ref;
    if (!el.GetCellValuePointer(ref, field, record, grid, 0, nullptr)) return false;
    if (ref.AsFloat()) {
        *ref.AsFloat() = value;
    } else if (ref.AsShort()) {
        *ref.AsShort() = static_cast<short>(value);
    } else {
        return false;
    }
    if (!el.IsCellValueValid(field, record, grid, 0, nullptr)) return false;
    el.OnCellValueChanged(field, record, 0, grid, 0, nullptr);
    return true;
}

// A trapezoidal void 400 wide and 300 deep entered under the 250 plate of
// span 2 (from support 2 + 1000 to support 3 - 1000) lies outside the
// solid concrete. The elements page's check refuses it at both ends of the
// segment it spans, and Calculate, whose input check comes first, runs
// nothing. The calculation steps on their own: the frame properties post
// that the section shape is not logical, with the locations where the void
// starts and ends, and go on to complete; the analysis then refuses the
// frame with its own message rather than analyse a section of negative
// stiffness. Nothing crashes.
TEST_F(OwnInputAnalysis, AVoidOutsideTheSlabIsReportedWithItsLocations) {
    CFrameDoc* doc = KnifeEdgePlate();
    ASSERT_NE(doc, nullptr);
    constexpr int kTrapezoidGrid = 92;
    InElementsDataSet* el = doc->GetDataSets()->GetElementsDataSet();
    ASSERT_TRUE(el->AddElement(1, 0, -1));
    el->UpdateStepDescriptions(0);
    const int r = el->GetElementCount(0) - 1;
    ASSERT_TRUE(EnterElementCell(*el, kTrapezoidGrid, 2, r, 250));
    ASSERT_TRUE(EnterElementCell(*el, kTrapezoidGrid, 3, r, 300));
    ASSERT_TRUE(EnterElementCell(*el, kTrapezoidGrid, 4, r, 400));
    ASSERT_TRUE(EnterElementCell(*el, kTrapezoidGrid, 8, r, 2));
    ASSERT_TRUE(EnterElementCell(*el, kTrapezoidGrid, 9, r, 1000));
    ASSERT_TRUE(EnterElementCell(*el, kTrapezoidGrid, 10, r, 3));
    ASSERT_TRUE(EnterElementCell(*el, kTrapezoidGrid, 11, r, -1000));
    doc->GetDataSets()->ApplyGeometryChanges();

    ExpectRefusedByTheElementsCheck(doc);
    FrameDataSets* sets = doc->GetDataSets();
    EXPECT_FALSE(doc->GetOutEframe()->IsCalculated());

    // The steps on their own.
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    OutEframe* properties = doc->GetOutEframe();
    properties->model = sets->GetFrameModel();
    EXPECT_TRUE(properties->CalculateFrameProperties());
    properties->model = nullptr;
    OutFrame* frame = doc->GetOutFrame();
    frame->modelMode1 = doc->m_pModelMode1;
    frame->modelMode5 = doc->m_pModelMode5;
    EXPECT_EQ(frame->Calculate(), 0);
    CErrorList* messages = doc->GetOutputErrorList();
    std::vector<std::string> locations;
    int unstable = 0;
    for (int i = 0; i < messages->GetCount(); ++i) {
        const CError* e = messages->GetAt(i);
        EXPECT_EQ(e->isWarning, 0);
        if (e->msgId == 14328) {
            ++unstable;
            continue;
        }
        ASSERT_EQ(e->msgId, 14990) << e->GetText();
        const std::string text = e->GetText();
        const size_t at = text.find(" at ");
        ASSERT_NE(at, std::string::npos) << text;
        locations.push_back(text.substr(at + 4, text.find(' ', at + 4) - at - 4));
    }
    EXPECT_EQ(locations, (std::vector<std::string>{"9000", "15000"}));
    EXPECT_EQ(unstable, 1);
    EXPECT_TRUE(properties->IsCalculated());
    EXPECT_FALSE(frame->IsCalculated());
}

// A circular void 100 across centred on the soffit of the 250 plate of
// span 2 lies half outside the slab. The section properties take circles
// as they are; the elements page's check refuses the void at both ends of
// the segment it spans, and Calculate runs nothing.
TEST_F(OwnInputAnalysis, ACircularVoidPartlyOutsideTheSlabStopsCalculate) {
    CFrameDoc* doc = KnifeEdgePlate();
    ASSERT_NE(doc, nullptr);
    constexpr int kCircleGrid = 93;
    InElementsDataSet* el = doc->GetDataSets()->GetElementsDataSet();
    ASSERT_TRUE(el->AddElement(1, 1, -1));
    el->UpdateStepDescriptions(1);
    const int r = el->GetElementCount(1) - 1;
    ASSERT_TRUE(EnterElementCell(*el, kCircleGrid, 2, r, 250));
    ASSERT_TRUE(EnterElementCell(*el, kCircleGrid, 3, r, 100));
    ASSERT_TRUE(EnterElementCell(*el, kCircleGrid, 4, r, 2));
    ASSERT_TRUE(EnterElementCell(*el, kCircleGrid, 5, r, 1000));
    ASSERT_TRUE(EnterElementCell(*el, kCircleGrid, 6, r, 3));
    ASSERT_TRUE(EnterElementCell(*el, kCircleGrid, 7, r, -1000));
    doc->GetDataSets()->ApplyGeometryChanges();

    ExpectRefusedByTheElementsCheck(doc);
}

}  // namespace own_input_analysis_test
namespace own_input_analysis_test {

// A plate made by New Frame and then turned into a beam on the general data
// page (the member type changed as the grid changes it) has spans without a
// beam: no web, and so no effective flange width, which a beam frame's
// strips are designed on. Calculate refuses it with the beams page's
// message for every span that misses its flange width, before any step
// runs, instead of analysing strips without a section. The beams given on
// the beams page, cell by cell as the grid gives them, the frame
// calculates: in every span the free moment w L^2 / 8 of the self weight
// is the mid-span moment less the mean of the end moments, summed over the
// strips, for a reinforced frame of a column and a middle strip and for a
// post-tensioned one-way beam. The column strip of a beam frame holds the
// beam's share ("% Column Strip moment to parallel beam") of the column
// strip's moment: the panel is that over the share, plus the middle strip.
TEST_F(OwnInputAnalysis, APlateTurnedIntoABeamCalculatesOnceItsBeamsAreGiven) {
    static constexpr int kRowMemberType = 7;
    struct Row {
        const char* what;
        bool prestressed;
        int stripType;  // the strip type chosen before the member type; -1 keeps New Frame's
        int strips;
    };
    const Row rows[] = {
        {"reinforced, column and middle strip", false, -1, 2},
        {"post-tensioned, one way on a nominal width", true, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A post-tensioned frame is made with its tendons.
        CFrameDoc* doc = ThreeSpanFlatPlate(r.prestressed, r.prestressed ? "1" : "0");
        ASSERT_NE(doc, nullptr);
        FrameDataSets* sets = doc->GetDataSets();
        InGeneralDataSet* general = sets->GetGeneralDataSet();
        ASSERT_EQ(general->memberType, 0);
        if (r.stripType >= 0) {
            general->stripTypeIdx = static_cast<short>(r.stripType);
            EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
        }
        // The grid takes the value only when the data set finds it valid.
        general->memberType = 1;
        ASSERT_TRUE(general->IsCellValueValid(0, kRowMemberType, 0, 0, nullptr));
        EXPECT_TRUE(general->OnCellValueChanged(0, kRowMemberType, 0, 0, 0, nullptr));
        ASSERT_EQ(general->numOfStrips, r.strips);
        general->concreteUnitWeight = 24.0f;
        EXPECT_TRUE(general->OnCellValueChanged(0, kRowUnitWeight, 0, 0, 0, nullptr));
        general->patternLiveLoad = 'N';
        InSpansDataSet* spans = sets->GetSpansDataSet();
        // A beam without a web has no effective flange width.
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(spans->slabDesignWidth.Get(s), 0.0f) << s;

        // No beam yet: each span's missing flange width among the input
        // check's messages (a message left from before is gone: the check
        // lists the input as it is), and nothing run.
        sets->ClearErrors();
        sets->AddError(15014, 0, 0, 0, 3, -1);
        EXPECT_FALSE(doc->Calculate(true));
        CErrorList* messages = doc->GetOutputErrorList();
        EXPECT_EQ(messages->GetCount(), 0);
        std::vector<int> refused;
        for (int i = 0; i < sets->GetErrorCount(); ++i) {
            const CError* e = sets->GetError(i);
            EXPECT_NE(e->msgId, 15014) << e->GetText();
            EXPECT_NE(e->msgId, 14334) << e->GetText();
            if (e->msgId == 15020) {
                refused.push_back(std::atoi(e->text1.c_str()));
                EXPECT_EQ(e->isWarning, 0);
                EXPECT_EQ(e->gridId, 3);
                EXPECT_EQ(e->field, 3);
                EXPECT_NE(e->GetText().find("Span " + e->text1 + " Effective Flange Width"), std::string::npos)
                    << e->GetText();
            }
        }
        EXPECT_EQ(refused, (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(doc->GetOutFrame()->IsCalculated());
        EXPECT_FALSE(doc->IsResultsValid());

        // The beams page: 600 deep, 400 wide at the top and at the soffit.
        InBeamsDataSet* beams = sets->GetBeamsDataSet();
        for (short s = 1; s <= 3; ++s) {
            const int record = beams->SpanIndexToRecord(s);
            beams->beamDepth.At(s) = 600.0f;
            beams->OnCellValueChanged(0, record, 0, 3, 0, nullptr);
            beams->beamWidthTop.At(s) = 400.0f;
            beams->OnCellValueChanged(1, record, 0, 3, 0, nullptr);
            beams->beamWidthBottom.At(s) = 400.0f;
            beams->OnCellValueChanged(2, record, 0, 3, 0, nullptr);
            EXPECT_GT(spans->slabDesignWidth.Get(s), 400.0f) << s;
        }
        const bool done = doc->Calculate(true);
        for (int i = 0; i < messages->GetCount(); ++i)
            if (messages->GetAt(i)->isWarning == 0) ADD_FAILURE() << messages->GetAt(i)->GetText();
        ASSERT_TRUE(done);

        OutFrame* frame = doc->GetOutFrame();
        OutXLocation* xloc = doc->GetOutXLocation();
        InLoadsDataSet* loads = sets->GetLoadsDataSet();
        const int c = loads->FirstSelfWeightCase();
        ASSERT_GT(c, 0);
        for (int span = 1; span <= 3; ++span) {
            SCOPED_TRACE(span);
            const double x0 = spans->GetRowStart(span), L = spans->spanLength.Get(span) / 1000.0;
            // The span's whole load, uniform along it (the beam is the same
            // all along).
            double total = 0.0;
            for (int k = 1; k <= loads->loadCount.Get(c, 9); ++k) {
                const LoadSegmentRecord seg = loads->spanLoadSegments.Get(c, k);
                if (seg.refColumn == span)
                    total += (seg.startLoad + seg.endLoad) / 2.0 * (seg.endDistance - seg.startDistance) / 1000.0;
            }
            ASSERT_GT(total, 0.0);
            const double w = total / L;
            const int first = xloc->spanPoints.Get(span, spanpoints::kFirstPoint);
            const int last = xloc->spanPoints.Get(span, spanpoints::kLastPoint);
            int mid = -1;
            for (int p = first; p <= last; ++p)
                if (std::fabs(xloc->points.Get(p, 0) - (x0 + L * 500.0)) < 1.0) mid = p;
            ASSERT_GE(mid, 0);
            double free = 0.0;
            for (int strip = 0; strip < r.strips; ++strip) {
                const double beamShare = r.strips == 2 && strip == 0 ? loads->beamMomentPercent.Get(0, span) / 100.0 : 1.0;
                ASSERT_GT(beamShare, 0.0);
                const double left = frame->loadCasePointActions.Get(c, 0, strip, first).moment / beamShare;
                const double right = frame->loadCasePointActions.Get(c, 0, strip, last).moment / beamShare;
                const double centre = frame->loadCasePointActions.Get(c, 0, strip, mid).moment / beamShare;
                EXPECT_GT(centre, 0.0) << strip;
                EXPECT_LT(left, centre) << strip;
                EXPECT_LT(right, centre) << strip;
                free += centre - (left + right) / 2.0;
            }
            EXPECT_NEAR(free, w * L * L / 8.0, 0.01 * w * L * L / 8.0);
        }
    }
}

}  // namespace own_input_analysis_test
namespace own_input_analysis_test {

// The general data page refuses settings that do not go together; a frame
// that has them all the same (made in code, or read from a file) is not
// analysed: Calculate's input check gives the general data's own message
// among the frame's input messages, nothing is calculated, and the frame
// runs once the setting is put back.
TEST_F(OwnInputAnalysis, SettingsTheGeneralDataRefusesStopTheRunWithTheirMessage) {
    struct Row {
        const char* what;
        bool prestressed;
        int message;
        std::function<void(InGeneralDataSet&)> spoil;
    };
    const Row rows[] = {
        {"post-tensioned, designed in column and middle strips as reinforced", true, 15005,
         [](InGeneralDataSet& g) { g.numOfStrips = 2; }},
        {"reinforced, designed in the post-tensioned strips", false, 15006,
         [](InGeneralDataSet& g) { g.numOfStrips = -2; }},
        {"post-tensioned beam in column and middle strips", true, 15007,
         [](InGeneralDataSet& g) { g.memberType = 1; }},
        {"a redistribution the sway frame does not allow", false, 15093,
         [](InGeneralDataSet& g) { g.momentRedistribution = 10.0f; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CFrameDoc* doc = ThreeSpanFlatPlate(r.prestressed, "2");
        ASSERT_NE(doc, nullptr);
        FrameDataSets* sets = doc->GetDataSets();
        InGeneralDataSet* general = sets->GetGeneralDataSet();
        const short strips = general->numOfStrips, member = general->memberType;
        const float redistribution = general->momentRedistribution;
        r.spoil(*general);
        doc->SetModifiedFlag(true);
        sets->ClearErrors();
        EXPECT_FALSE(doc->Calculate(true));
        const CError* refused = nullptr;
        for (int i = 0; i < sets->GetErrorCount(); ++i)
            if (sets->GetError(i)->msgId == r.message) refused = sets->GetError(i);
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->isWarning, 0);
        EXPECT_EQ(refused->gridId, 0);
        CErrorList* messages = doc->GetOutputErrorList();
        EXPECT_EQ(messages->GetCount(), 0);
        EXPECT_FALSE(doc->GetOutXLocation()->IsCalculated());
        EXPECT_FALSE(doc->GetOutFrame()->IsCalculated());
        EXPECT_FALSE(doc->GetOutFramedes()->IsCalculated());
        EXPECT_FALSE(doc->IsResultsValid());

        general->numOfStrips = strips;
        general->memberType = member;
        general->momentRedistribution = redistribution;
        doc->SetModifiedFlag(true);
        const bool done = doc->Calculate(true);
        for (int i = 0; i < messages->GetCount(); ++i)
            if (messages->GetAt(i)->isWarning == 0) ADD_FAILURE() << messages->GetAt(i)->GetText();
        EXPECT_TRUE(done);
        EXPECT_TRUE(doc->GetOutFrame()->IsCalculated());
    }
}

}  // namespace own_input_analysis_test
