// A one-span reinforced slab made by File > New > Frame with the shipped
// AS 3600-2018 files, given a row of the reinforcement input (a bottom
// mesh, an FRP strip under its soffit, the generic metal deck, a staggered
// bar row) and calculated by the document: the design section at mid-span
// holds the row as its layer, and the strength the design finds there
// before it adds any steel of its own is that of the layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "design/OutFramedes.h"
#include "design/flexure/reports/ReportRecords.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace input_layers_capacity_test {

constexpr short kTop = 2, kBottom = 3, kGeneral = 4, kDeck = 5;

// The rectangular section b x D at ultimate by AS 3600-2018 cl. 8.1.3:
// the concrete at its crushing strain 0.003 with the rectangular stress
// block alpha2 f'c over gamma c (alpha2 = 0.85 - 0.0015 f'c, gamma = 0.97
// - 0.0025 f'c, neither below 0.67), the steel by strain compatibility:
// bars, mesh and decking elastic-plastic at fy, an FRP strip elastic up to
// its breaking stress. The neutral-axis depth c by bisection on C = T;
// Mu = sum T_i (d_i - gamma c / 2) (N mm), and the strain of each layer.
constexpr double kWidth = 1000.0, kDepth = 200.0;

struct HandLayer {
    double area, depth, fy, modulus;
    bool frp;
};
struct HandResult {
    double c, mu, tension;
    std::vector<double> strains;
};
HandResult HandCapacity(double b, double h, double fc, const std::vector<HandLayer>& layers) {
    const double alpha2 = std::max(0.67, 0.85 - 0.0015 * fc), gamma = std::max(0.67, 0.97 - 0.0025 * fc);
    auto forces = [&](double c, double* moment, std::vector<double>* strains) {
        double t = 0.0, m = 0.0;
        if (strains) strains->clear();
        for (const HandLayer& l : layers) {
            const double eps = 0.003 * (l.depth - c) / c;
            if (strains) strains->push_back(eps);
            if (eps <= 0.0) continue;
            const double stress = !l.frp ? std::min(l.modulus * eps, l.fy) : l.modulus * eps < l.fy ? l.modulus * eps : 0.0;
            t += stress * l.area;
            m += stress * l.area * (l.depth - gamma * c / 2.0);
        }
        if (moment) *moment = m;
        return t;
    };
    double lo = 1e-6, hi = h;
    for (int i = 0; i < 200; ++i) {
        const double c = 0.5 * (lo + hi);
        if (alpha2 * fc * b * gamma * c > forces(c, nullptr, nullptr)) hi = c;
        else lo = c;
    }
    HandResult r;
    r.c = 0.5 * (lo + hi);
    r.tension = forces(r.c, &r.mu, &r.strains);
    return r;
}

// AS 3600-2018 Table 2.2.2, bending: phi = 1.24 - 13 kuo / 12 within 0.65
// and 0.85 with Class N bars, 0.65 where Class L mesh is main tensile
// steel; kuo from the depth of the extreme tension layer.
double HandPhi(double kuo, bool classL) {
    if (classL) return 0.65;
    return std::clamp(1.24 - 13.0 * kuo / 12.0, 0.65, 0.85);
}

class InputLayersCapacity : public newframecommand::NewFrameCommandTest {
protected:
    // One span of 6000 on knife edges, a 200 slab 1000 wide, 24 kN/m3,
    // 3 kPa live load.
    CFrameDoc* Slab() {
        doc_ = KnifeEdgeStrip(1, "6000", "200", "1000", "3", 24.0f);
        if (!doc_) return nullptr;
        EXPECT_EQ(doc_->GetDataSets()->GetGeneralDataSet()->designCodeIdx, 11);  // AS3600-2018
        design_ = doc_->GetOutFramedes();
        reinf_ = doc_->GetDataSets()->GetReinfDataSet();
        spans_ = doc_->GetDataSets()->GetSpansDataSet();
        return doc_;
    }
    // The section's top level at the first point, as the design builds it.
    float TopLevel() {
        OutXLocation* xloc = doc_->GetOutXLocation();
        const int first = xloc->spanPoints.Get(1, spanpoints::kFirstDesignPoint);
        design_->locationX = xloc->points.Get(first, 0);
        design_->designCase = 0;
        design_->BuildConcreteSectionAtLocation(static_cast<short>(first), 1, 0);
        return design_->referenceLevel;
    }
    // A row of the input table over the whole span, its covered face at the level.
    ReinfLayer& AddRow(short table, short steelType, float level, short coverFace) {
        if (reinf_->layers.GetExtent(2) < 4) reinf_->layers.Resize(reinf_->layers.GetExtent(0), 6, 10);
        const short r = ++reinf_->layerCounts.At(1, table);
        ReinfLayer& z = reinf_->layers.At(1, table, r);
        z = ReinfLayer{};
        z.steelType = steelType;
        z.leftRefColumn = z.rightRefColumn = 1;
        z.leftDistance = 0.0f;
        z.rightDistance = spans_->spanPosition.Get(2, 1) - spans_->spanPosition.Get(1, 1);
        z.leftBarLevel = z.rightBarLevel = level;
        z.coverFace = coverFace;
        z.afterPreExisting = 'N';
        return z;
    }
    int MidSpan() {
        OutXLocation* xloc = doc_->GetOutXLocation();
        const double mid = 0.5 * (spans_->spanPosition.Get(1, 1) + spans_->spanPosition.Get(2, 1));
        int at = -1;
        double best = 1e30;
        for (int q = xloc->spanPoints.Get(1, spanpoints::kFirstDesignPoint);
             q <= xloc->spanPoints.Get(1, spanpoints::kLastDesignPoint); ++q)
            if (std::fabs(xloc->points.Get(q, 0) - mid) < best) {
                best = std::fabs(xloc->points.Get(q, 0) - mid);
                at = q;
            }
        return at;
    }
    std::string Errors() {
        auto* e = doc_->GetOutputErrorList();
        return e && e->GetCount() > 0 ? e->GetAt(0)->GetText() : std::string();
    }
    // The design section at the point, as the design builds it.
    void Build(int p) {
        OutXLocation* xloc = doc_->GetOutXLocation();
        design_->locationX = xloc->points.Get(p, 0);
        design_->designCase = 0;
        design_->BuildConcreteSectionAtLocation(static_cast<short>(p), 1, 0);
    }
    // The first layer of one of the kinds in the section at the point.
    const SectionLayer* LayerOfKind(int p, std::initializer_list<int> kinds) {
        Build(p);
        for (int i = 1; i <= design_->layerCount; ++i)
            for (int k : kinds)
                if (design_->layers.At(i).kind == k) return &design_->layers.At(i);
        return nullptr;
    }
    float Fc() const { return doc_->GetDataSets()->GetGeneralDataSet()->GetSpanConcreteStrength(false); }
    short FindBarSize(short type, float diameter) {
        for (int row = 0; row < design_->CountMaterialRecords(27, 141, type); ++row)
            if (design_->ReadMaterialCell(27, 141, 1, row, type) == diameter) return static_cast<short>(row);
        return -1;
    }
    // The strength the design ends with at the point: phi Mu of the input
    // layers with the bottom bars it added (at the depth of its bottom
    // design layer), and at least M*.
    void ExpectFinalStrength(int p, std::vector<HandLayer> input, bool classL) {
        SectionResultRecord r = design_->results.Get(0, p, 0);
        Build(p);
        const SectionLayer& bottom = design_->layers.At(2);
        if (r.bottomTotalArea() > 0.0f)
            input.push_back({r.bottomTotalArea(), bottom.depth, bottom.yieldStrength, 200000.0, false});
        double deepest = 0.0;
        for (const HandLayer& l : input) deepest = std::max(deepest, l.depth);
        const HandResult hand = HandCapacity(kWidth, kDepth, Fc(), input);
        for (size_t i = 0; i < input.size(); ++i)
            if (input[i].frp) EXPECT_LT(hand.strains[i] * input[i].modulus, input[i].fy) << "the sheets break first";
        const double phiMu = HandPhi(hand.c / deepest, classL) * hand.mu / 1.0e6;
        EXPECT_NEAR(r.finalPhiMu(), phiMu, 0.01 * phiMu) << "added " << r.bottomTotalArea();
        EXPECT_GE(r.finalPhiMu(), r.designMoment() - 0.01f);
    }

    CFrameDoc* doc_ = nullptr;
    OutFramedes* design_ = nullptr;
    InReinfDataSet* reinf_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
};

// A bottom mesh with 20 cover: its wires lie deeper than the design's own
// bottom bars (N16 at 20 cover, 172), so it is the tension steel the
// design starts from (the layer's type and size from the mesh table, its
// width the strip's whole 1000). The strength before any steel of the
// design is phi Mu of the mesh alone, phi 0.65 (Class L). A tension layer
// shallower than the design's own bottom bars would not count at ultimate.
TEST_F(InputLayersCapacity, ABottomMeshIsTheStrengthTheDesignStartsFrom) {
    ASSERT_NE(Slab(), nullptr);
    const float top = TopLevel();
    ReinfLayer& mesh = AddRow(kBottom, 1, top + 200.0f - 20.0f, 1);
    mesh.materialRow = reinf_->generalReinf.Get(1).materialRow;
    mesh.barSize = 0;
    mesh.meshFullWidth = 'Y';
    ASSERT_TRUE(doc_->Calculate(true)) << Errors();
    const int p = MidSpan();
    ASSERT_GT(p, 0);
    const SectionLayer* layer = LayerOfKind(p, {kRoundMeshLayer, kDeformedMeshLayer});
    ASSERT_NE(layer, nullptr);
    // One sheet across the 1000 width: the table's area per metre.
    EXPECT_FLOAT_EQ(layer->barCount, 1.0f);
    EXPECT_FLOAT_EQ(layer->steelArea, layer->barArea);
    EXPECT_NEAR(layer->depth, 200.0f - 20.0f - layer->barDiameter / 2.0f, 0.01f);
    const HandResult hand =
        HandCapacity(kWidth, kDepth, Fc(), {{layer->steelArea, layer->depth, layer->yieldStrength, 200000.0, false}});
    const double phiMu = HandPhi(hand.c / layer->depth, true) * hand.mu / 1.0e6;
    SectionResultRecord r = design_->results.Get(0, p, 0);
    EXPECT_NEAR(r.initialPhiMu(), phiMu, 0.01 * phiMu);
    ExpectFinalStrength(p, {{layer->steelArea, layer->depth, layer->yieldStrength, 200000.0, false}}, true);
    doc_->SetModifiedFlag(false);
}

// The shipped generic deck under the slab: its sheet the tension steel of
// the sagging moment at its centroid.
TEST_F(InputLayersCapacity, TheMetalDeckIsTheStrengthTheDesignStartsFrom) {
    ASSERT_NE(Slab(), nullptr);
    const float top = TopLevel();
    ReinfLayer& deck = AddRow(kDeck, 3, top + 200.0f, 1);
    deck.materialRow = 0;
    deck.barSize = 0;
    deck.numberOfBars = 1;
    ASSERT_TRUE(doc_->Calculate(true)) << Errors();
    const int p = MidSpan();
    ASSERT_GT(p, 0);
    const SectionLayer* layer = LayerOfKind(p, {kMetalDeckLayer});
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->steelArea, 0.0f);
    ASSERT_GT(layer->yieldStrength, 0.0f);
    const HandLayer sheet{layer->steelArea, layer->depth, layer->yieldStrength, layer->elasticModulus, false};
    const HandResult hand = HandCapacity(kWidth, kDepth, Fc(), {sheet});
    const double phiMu = HandPhi(hand.c / layer->depth, false) * hand.mu / 1.0e6;
    SectionResultRecord r = design_->results.Get(0, p, 0);
    EXPECT_NEAR(r.initialPhiMu(), phiMu, 0.01 * phiMu);
    ExpectFinalStrength(p, {sheet}, false);
    doc_->SetModifiedFlag(false);
}

// Twelve FRP sheets on the soffit (their centre half a sheet below it):
// enough for the concrete to crush before they break, so that the
// rectangular block holds; the strength the design ends with is that of
// the sheets and any bars it added.
TEST_F(InputLayersCapacity, FrpSheetsOnTheSoffitCarryTheirShare) {
    ASSERT_NE(Slab(), nullptr);
    const float top = TopLevel();
    ReinfLayer& sheet = AddRow(kGeneral, 2, top + 200.0f, 1);
    sheet.materialRow = 0;
    sheet.barSize = 0;
    sheet.numberOfBars = 12;
    ASSERT_TRUE(doc_->Calculate(true)) << Errors();
    const int p = MidSpan();
    ASSERT_GT(p, 0);
    const SectionLayer* layer = LayerOfKind(p, {kFrpLayer});
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->steelArea, 12.0f * layer->barArea);
    EXPECT_NEAR(layer->depth, 200.0f + layer->barDiameter / 2.0f, 0.01f);
    const HandLayer frp{layer->steelArea, layer->depth, layer->yieldStrength, layer->elasticModulus, true};
    ExpectFinalStrength(p, {frp}, false);
    doc_->SetModifiedFlag(false);
}

// Eight N12 bars with every second one 2000 shorter at each end: inside
// the stagger length only the four full-length bars are in the section,
// half the row's area; between the stagger ends all eight.
TEST_F(InputLayersCapacity, AStaggeredRowGivesHalfItsAreaInsideTheStaggerLength) {
    ASSERT_NE(Slab(), nullptr);
    const float top = TopLevel();
    ReinfLayer& bars = AddRow(kBottom, 0, top + 200.0f - 15.0f, 1);
    bars.materialRow = reinf_->generalReinf.Get(0).materialRow;
    bars.barSize = FindBarSize(bars.materialRow, 12.0f);
    ASSERT_GE(bars.barSize, 0);
    bars.numberOfBars = 8;
    bars.leftStagger = bars.rightStagger = 2000.0f;
    ASSERT_TRUE(doc_->Calculate(true)) << Errors();
    const double bar = 3.14159265 * 12.0 * 12.0 / 4.0;
    OutXLocation* xloc = doc_->GetOutXLocation();
    const float start = spans_->spanPosition.Get(1, 1);
    int inside = -1;
    for (int q = xloc->spanPoints.Get(1, spanpoints::kFirstDesignPoint);
         q <= xloc->spanPoints.Get(1, spanpoints::kLastDesignPoint); ++q) {
        const float x = xloc->points.Get(q, 0) - start;
        if (x > 1200.0f && x < 1950.0f && inside < 0) inside = q;
    }
    ASSERT_GT(inside, 0) << "no design point between 1200 and 1950";
    struct Where {
        const char* name;
        int point;
        double bars;
    };
    for (const Where& w : {Where{"inside the stagger length", inside, 4.0}, Where{"mid-span", MidSpan(), 8.0}}) {
        SCOPED_TRACE(w.name);
        Build(w.point);
        double area = 0.0, depth = 0.0, fy = 0.0;
        for (int i = 3; i <= design_->layerCount; ++i) {
            const SectionLayer& l = design_->layers.At(i);
            if (!IsBarOrMeshKind(l.kind)) continue;
            ASSERT_FLOAT_EQ(l.tensionDevFraction2, 1.0f) << "layer " << i;
            area += l.steelArea;
            depth = l.depth;
            fy = l.yieldStrength;
        }
        EXPECT_NEAR(area, w.bars * bar, 0.015 * w.bars * bar);
        EXPECT_NEAR(depth, 200.0 - 15.0 - 6.0, 0.01);
        const HandResult hand = HandCapacity(kWidth, kDepth, Fc(), {{area, depth, fy, 200000.0, false}});
        const double phiMu = HandPhi(hand.c / depth, false) * hand.mu / 1.0e6;
        EXPECT_NEAR(design_->results.Get(0, w.point, 0).initialPhiMu(), phiMu, 0.01 * phiMu);
    }
    doc_->SetModifiedFlag(false);
}

// A mesh row of no width adds no layer, and the design's tables have no
// cell that is not a number.
TEST_F(InputLayersCapacity, AMeshRowOfNoWidthAddsNothingAndLeavesEveryCellANumber) {
    ASSERT_NE(Slab(), nullptr);
    const float top = TopLevel();
    ReinfLayer& mesh = AddRow(kBottom, 1, top + 200.0f - 20.0f, 1);
    mesh.materialRow = reinf_->generalReinf.Get(1).materialRow;
    mesh.barSize = 0;
    mesh.meshFullWidth = 'N';
    mesh.meshWidth = 0.0f;
    ASSERT_TRUE(doc_->Calculate(true)) << Errors();
    const int p = MidSpan();
    EXPECT_EQ(LayerOfKind(p, {kRoundMeshLayer, kDeformedMeshLayer}), nullptr);
    std::vector<flexreport::Block> blocks;
    design_->BuildReinforcementTable(blocks, 413, 1);
    design_->BuildUltimateTable(blocks, 13361, 1);
    design_->BuildTransferTable(blocks, 13365, 1);
    int kind = 0;
    for (int caption : {21735, 33888, 13399, 13401}) design_->BuildServiceTable(blocks, caption, 1, kind++);
    int cells = 0;
    for (const flexreport::Block& b : blocks) {
        if (!b.table) continue;
        const flexreport::Table& t = *b.table;
        for (int r = 0; r < t.rowCount; ++r)
            for (int c = 0; c < t.columnCount; ++c, ++cells) {
                const flexreport::Cell& cell = t.At(r, c);
                EXPECT_FALSE(cell.isNumber && !std::isfinite(cell.value)) << t.headerText << " " << r << ", " << c;
                static const std::regex kNotANumber("(^|[^a-z])(nan|inf)([^a-z]|$)", std::regex::icase);
                EXPECT_FALSE(std::regex_search(cell.text, kNotANumber)) << t.headerText << " " << r << ", " << c;
            }
    }
    EXPECT_GT(cells, 100);
    doc_->SetModifiedFlag(false);
}

}  // namespace input_layers_capacity_test
