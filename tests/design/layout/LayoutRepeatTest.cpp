// A Calculate of a frame gives what a new document gives for the same
// input, whatever the document calculated before. The support bar pass
// keeps, per strip and support, the development a bar end still needs
// (raised, never lowered) and the area carried with the ends; a run on a
// frame with a left cantilever left there the development still needed
// at the cantilever's free end, and after the cantilever was taken off
// the next run raised the left end of the middle strip's bars over the
// end support from 54% to that 74%. The frame saved then and opened
// again as File > Open opens it calculated back to 54%.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "design/OutDetrebar.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/NewFrameCommand.h"

namespace layout_repeat_test {

class LayoutRepeat : public newframecommand::NewFrameCommandTest {
protected:
    // The frame's results file (the report of every output node) after a
    // Calculate that succeeded.
    static std::string CalculatedResults(CFrameDoc& doc) {
        EXPECT_TRUE(doc.Calculate(true)) << newframecommand::CalculateRefusal(&doc);
        Archive xml(Archive::store, std::string(), &doc);
        FrameFileHooksRef().writeResultsXml(doc, xml, false);
        return std::string(xml.Bytes().begin(), xml.Bytes().end());
    }
};

// Where two results files first differ, with the text around it (the whole
// files are too long for a failure's message).
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = at > 120 ? at - 120 : 0;
    return "at " + std::to_string(at) + ": \"" + a.substr(from, 200) + "\" / \"" + b.substr(from, 200) + "\"";
}

// The top layer of the strip whose bars lie over support 1 (its left end
// referred to column 1); null when there is none.
const ReinfLayer* EndSupportTopLayer(OutDetrebar& layout, int strip) {
    for (int i = 1; i <= layout.layoutLayerCount.Get(strip - 1); ++i) {
        const ReinfLayer& L = std::as_const(layout.layoutLayers).At(strip - 1, i);
        if (L.coverFace == 0 && L.leftRefColumn == 1) return &L;
    }
    return nullptr;
}

TEST_F(LayoutRepeat, ACalculateAfterACantileverIsRemovedGivesTheResultsOfTheFrameOpenedAgain) {
    // File > New > Frame: a reinforced flat plate of three 8000 mm spans,
    // column and middle strips; a left cantilever made from its end, and
    // calculated.
    CFrameDoc* doc = ThreeSpanFlatPlate(false, "2");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetOutFrame()->StripCount(), 2);
    ASSERT_TRUE(doc->GetDataSets()->InsertSpans(0, 0, 1, 0));
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->leftCantilever, 1);
    doc->SetModifiedFlag(true);
    CalculatedResults(*doc);
    // The cantilever turned back into the frame's end, and the frame
    // calculated twice.
    ASSERT_TRUE(doc->GetDataSets()->DeleteSpans(0, 1, 1));
    ASSERT_EQ(doc->GetDataSets()->GetSpansDataSet()->leftCantilever, 0);
    doc->SetModifiedFlag(true);
    const std::string first = CalculatedResults(*doc);
    const std::string second = CalculatedResults(*doc);
    EXPECT_TRUE(first == second) << FirstDifference(first, second);
    OutDetrebar* layout = doc->GetOutDetrebar();
    ASSERT_TRUE(layout && layout->IsCalculated());
    const ReinfLayer* laid = EndSupportTopLayer(*layout, 2);
    ASSERT_NE(laid, nullptr);
    const float laidPercent = laid->leftDevTension;

    // Saved, and a copy opened as File > Open opens it: a new document
    // of the same input, calculated.
    const std::string path = folder_ + "edited.kpf", copy = folder_ + "opened.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(plat::CopyFile(path, copy));
    doc->SetModifiedFlag(false);
    auto* opened = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(copy));
    ASSERT_NE(opened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NE(opened, doc);
    const std::string fresh = CalculatedResults(*opened);
    EXPECT_TRUE(first == fresh) << FirstDifference(first, fresh);

    // By hand, the middle strip's top bars over the end support (AS
    // 3600-2018 cl. 13.1.2.1): they run to the slab's edge, 200 mm beyond
    // column line 1, less the 20 mm top cover, 180 mm beyond the line; the
    // outermost point of the support region needing top steel is the
    // first calculation point of span 1. The straight length L from that
    // point to the bar's end develops L / Lsy.tb of the bar; the rest is
    // what the end still needs. Lsy.tb (cl. 13.1.2.3) of an N12 (db = 12)
    // D500N bar (fsy = 500 MPa) in N32 (f'c = 32 MPa), less than 300 mm of
    // concrete below it (k1 = 1.0), k2 = (132 - 12) / 100 = 1.2, cd = the
    // 20 mm cover: k3 = 1 - 0.15 (20 - 12) / 12 = 0.9;
    // Lsy.tb = 0.5 x 1.0 x 0.9 x 500 x 12 / (1.2 x sqrt(32)) = 397.75 mm,
    // above 29 k1 db = 348 mm.
    const InGeneralDataSet* general = opened->GetDataSets()->GetGeneralDataSet();
    ASSERT_FLOAT_EQ(general->topCover, 20.0f);
    const InSpansDataSet* spans = opened->GetDataSets()->GetSpansDataSet();
    ASSERT_FLOAT_EQ(spans->spanLength.Get(0), 200.0f);
    const OutXLocation* points = opened->GetOutXLocation();
    OutDetrebar* reopened = opened->GetOutDetrebar();
    ASSERT_TRUE(points && reopened && reopened->IsCalculated());
    const ReinfLayer* L = EndSupportTopLayer(*reopened, 2);
    ASSERT_NE(L, nullptr);
    EXPECT_FLOAT_EQ(L->leftDistance, -180.0f);
    const int firstPoint = reopened->supportBarData.Get(2, 1).firstPoint;
    const float x1 = points->points.Get(firstPoint, 0);  // from column line 1
    const double fsy = 500.0, db = 12.0, fc = 32.0, k1 = 1.0, k2 = (132.0 - db) / 100.0;
    const double k3 = std::max(0.7, 1.0 - 0.15 * (20.0 - db) / db);
    const double Lsy = std::max(0.5 * k1 * k3 * fsy * db / (k2 * std::sqrt(fc)), 29.0 * k1 * db);
    EXPECT_NEAR(Lsy, 397.75, 0.01);
    const double length = 180.0 + x1;
    const double needed = std::clamp(100.0 * (1.0 - length / Lsy), 0.0, 100.0);
    EXPECT_NEAR(needed, 54.49, 0.05) << "first point at " << x1;
    EXPECT_NEAR(L->leftDevTension, needed, 0.01);
    EXPECT_NEAR(laidPercent, needed, 0.01) << "the layer laid out after the cantilever was removed";
    opened->SetModifiedFlag(false);
}

}  // namespace layout_repeat_test
