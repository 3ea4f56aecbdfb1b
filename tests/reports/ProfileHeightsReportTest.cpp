// The text report "Prestress Profiles" > "Text" of a post-tensioned flat
// plate made by File > New > Frame: per tendon a group titled with the
// tendon and its description, the tables "Profile Heights" and "Critical
// Profile Points", one per span of the tendon, in the units of the unit
// system in use.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "graphics/PrintViewState.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "output/OutputTreeDoc.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"
#include "tests/app/NewFrameCommand.h"

namespace profileheightsreport_test {

// The unit ids of the report's rows by unit system: the location along a
// span in mm, m, ft-in; the height in mm, cm, in.
TEST(ProfileReportUnits, FollowTheUnitSystemInUse) {
    CUserDefinedFormat* saved = Units().GetUnitFormat();
    Units().SetUnitFormat(nullptr);
    struct Case {
        CUserDefinedFormat* (*format)();
        int location, height;
    };
    const Case cases[] = {{&CUnitFormatProvider::TempFormatFromSI, 694, 694},
                          {&CUnitFormatProvider::TempFormatFromMetric, 693, 690},
                          {&CUnitFormatProvider::TempFormatFromImperial, 691, 692}};
    for (const Case& c : cases) {
        c.format();
        SCOPED_TRACE(Units().GetUnitFormatId());
        EXPECT_EQ(InPrestressDataSet::GetReportUnitId(0), c.location);
        EXPECT_EQ(InPrestressDataSet::GetReportUnitId(1), c.height);
        EXPECT_EQ(InPrestressDataSet::GetReportUnitId(2), 652);
    }
    CUnitFormatProvider::TempFormatFromSI();
    Units().SetUnitFormat(saved);
}

class ProfileHeightsReport : public newframecommand::NewFrameCommandTest {
protected:
    // Three 8000 spans of a post-tensioned flat plate with two tendons.
    CFrameDoc* PostTensionedPlate() {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        return NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            TypeFrameDimensions(d);
            ASSERT_TRUE(d.IsItemEnabled(D::kTendons));
            Type(d, D::kTendons, "2");
        });
    }
    // The "Text" node under "Prestress Profiles".
    static int TextNode(CTreeDoc* tree) {
        const int folder = tree->FindItemByLabel(33380);
        for (int k = 0; k < tree->GetCount(); ++k)
            if (tree->GetParentIndex(k) == folder && tree->GetLabelId(k) == 21724) return k;
        return -1;
    }
};

TEST_F(ProfileHeightsReport, TheTextNodeListsEveryTendonsHeightsSpanBySpan) {
    CUserDefinedFormat* saved = Units().GetUnitFormat();
    Units().SetUnitFormat(nullptr);
    CUnitFormatProvider::TempFormatFromSI();
    CFrameDoc* doc = PostTensionedPlate();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet* p = doc->GetDataSets()->GetPrestressDataSet();
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    ASSERT_GE(p->tendonCount, 1);
    CTreeDoc* tree = doc->GetOutputTreeDoc();
    const int node = TextNode(tree);
    ASSERT_GE(node, 0);
    HeadlessViewWindow window(1000, 700);
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> report(CReportProvider::BuildReportGlyph(doc, tree, node, &view));
    ASSERT_NE(report, nullptr);
    const int strips = p->GetStripCount();
    ASSERT_EQ(report->GetChildCount(), p->tendonCount * strips);
    int g = 0;
    for (short t = 1; t <= p->tendonCount; ++t)
        for (short s = 1; s <= strips; ++s, ++g) {
            SCOPED_TRACE(testing::Message() << "tendon " << t << " strip " << s);
            CGlyph* group = report->GetChild(g);
            const std::string title = group->GetHeaderText();
            EXPECT_NE(title.find("Tendon " + std::to_string(t)), std::string::npos) << title;
            EXPECT_NE(title.find(" - " + p->FormatTendonDescription(t, s)), std::string::npos) << title;
            ASSERT_EQ(group->GetChildCount(), 2);
            CGlyph* heights = group->GetChild(0);
            CGlyph* critical = group->GetChild(1);
            EXPECT_EQ(heights->GetHeaderText(), "Profile Heights");
            EXPECT_EQ(critical->GetHeaderText(), "Critical Profile Points");
            const short first = p->firstSpan.Get(t, s), last = p->lastSpan.Get(t, s);
            ASSERT_EQ(heights->GetChildCount(), last - first + 1);
            ASSERT_EQ(critical->GetChildCount(), last - first + 1);
            const float duct = p->ductMaterial.Get(t, s).ductDepth;
            for (short k = first; k <= last; ++k) {
                SCOPED_TRACE(testing::Message() << "span " << k);
                auto* a = dynamic_cast<CReportGrid*>(heights->GetChild(k - first));
                auto* b = dynamic_cast<CReportGrid*>(critical->GetChild(k - first));
                ASSERT_NE(a, nullptr);
                ASSERT_NE(b, nullptr);
                for (CReportGrid* table : {a, b}) {
                    EXPECT_EQ(table->GetRowCount(), 2);
                    EXPECT_EQ(table->GetHeaderColumnCount(), 3);
                    EXPECT_EQ(table->GetCellText(0, 0), "Span " + std::to_string(k));
                    EXPECT_EQ(table->GetCellText(0, 1), "Location");
                    EXPECT_EQ(table->GetCellText(1, 1), "Height");
                    EXPECT_EQ(table->GetCellText(0, 2), "mm");
                    EXPECT_EQ(table->GetCellText(1, 2), "mm");
                }
                // Locations from the span's start (the column's centre line):
                // the tendon starts and ends at the outer faces of the 400 mm
                // edge columns, 200 before the first span and 200 past the
                // last; the other boundaries lie within the span.
                const float start = spans->spanPosition.Get(k, 1), end = spans->spanPosition.Get(k, 2);
                const auto* loc = a->GetUnitRecord(0);
                const auto* hgt = a->GetUnitRecord(1);
                ASSERT_NE(loc, nullptr);
                ASSERT_NE(hgt, nullptr);
                ASSERT_GE(a->GetColumnCount(), 5);
                const float x0 = loc->values.at(3);
                const float xn = loc->values.at(static_cast<size_t>(a->GetColumnCount() - 1));
                const float low = k == first ? -200.0f : 0.0f;
                const float high = end - start + (k == last ? 200.0f : 0.0f);
                if (k == first) EXPECT_NEAR(x0, -200.0f, 0.5f);
                else EXPECT_GE(x0, -0.5f);
                if (k == last) EXPECT_NEAR(xn, high, 0.5f);
                else EXPECT_LE(xn, high + 0.5f);
                EXPECT_LT(x0, xn);
                // Heights are rounded to 5 mm (SI), and the tendon's two
                // ends are written at the duct's centre: the profile there
                // plus half the duct depth.
                for (int c = 3; c < a->GetColumnCount(); ++c) {
                    const float h = hgt->values.at(static_cast<size_t>(c));
                    EXPECT_NEAR(std::fmod(h, 5.0f), 0.0f, 1e-3f) << h;
                }
                TendonProf* prof = p->GetTendonProf();
                float h0 = 0, slope = 0;
                prof->GetProfileAt(t, s, start + x0, &h0, &slope);
                const float raise = k == first ? duct / 2.0f : 0.0f;
                EXPECT_NEAR(hgt->values.at(3), 5.0f * std::round((h0 + raise) / 5.0f), 0.01f);
                // The critical points: the same span, unrounded heights.
                const auto* bl = b->GetUnitRecord(0);
                const auto* bh = b->GetUnitRecord(1);
                ASSERT_NE(bl, nullptr);
                ASSERT_NE(bh, nullptr);
                ASSERT_GE(b->GetColumnCount(), 4);
                for (int c = 3; c < b->GetColumnCount(); ++c) {
                    const float x = bl->values.at(static_cast<size_t>(c));
                    EXPECT_GE(x, low - 0.5f);
                    EXPECT_LE(x, high + 0.5f);
                    float h = 0;
                    prof->GetProfileAt(t, s, start + x, &h, &slope);
                    EXPECT_NEAR(bh->values.at(static_cast<size_t>(c)), h, 0.01f);
                }
            }
        }
    Units().SetUnitFormat(saved);
}

TEST_F(ProfileHeightsReport, AFrameWithoutTendonsGivesNoReport) {
    if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
    CFrameDoc* doc = NewFrameBy([&](D& d) {
        d.SelectComboFromWindow(D::kSystem, 1);
        Type(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        TypeFrameDimensions(d);
    });
    ASSERT_NE(doc, nullptr);
    HeadlessViewWindow window(1000, 700);
    PrintViewState view(&window);
    EXPECT_EQ(CReportProvider::BuildProfileHeightsReport(doc, &view), nullptr);
}

}  // namespace profileheightsreport_test
