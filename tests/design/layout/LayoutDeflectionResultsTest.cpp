// The reinforcement layout and the deflections of frames as File > New >
// Frame makes them, with the shipped standard files, against what the
// program gave when the fixture tests/data/layout_deflection_results.txt
// was taken: the stored records of the layout, the detailed reinforcement,
// the flexural design (its design records and curvatures) and the
// deflections, byte for byte, and the layout's bar records of every span
// and support, each value bit for bit. A change that makes Calculate faster
// leaves every one of them as it was. The frames:
//  - the post-tensioned flat plate of three 8 m spans, one design strip,
//    two tendons;
//  - the reinforced plate of three spans as New Frame makes it, a column
//    and a middle strip;
//  - that plate with top and bottom bars of the user's in its first span,
//    which the layout counts as steel already there;
//  - a reinforced beam frame of three spans;
//  - a flat slab of three spans with drop panels;
//  - the plate with the user's bars under the strong degree of crack
//    control, fully restrained, whose shrinkage and temperature steel the
//    layout adds;
//  - a plate on columns that shorten, whose deflected shape is taken
//    through the supports' movements.
// DRUX_WRITE_LAYOUT_FIXTURE=1 writes the fixture afresh from the program
// instead of comparing with it (only where a layout or deflection change is
// meant).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutDeflect.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "platform/Archive.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/design/layout/UserBars.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextFixture.h"

namespace layout_deflection_results_test {

// A record's bytes in blocks, each block's offset and its 64-bit FNV-1a
// digest on a line: a difference names the block it lies in.
void DigestLines(std::ostringstream& out, const char* what, const std::vector<uint8_t>& bytes) {
    constexpr size_t kBlock = 2048;
    out << what << " " << bytes.size() << " bytes\n";
    for (size_t at = 0; at < bytes.size(); at += kBlock) {
        uint64_t h = 1469598103934665603ull;
        for (size_t i = at; i < bytes.size() && i < at + kBlock; ++i) {
            h ^= bytes[i];
            h *= 1099511628211ull;
        }
        char line[64];
        std::snprintf(line, sizeof line, "%s %zu %016llx\n", what, at, static_cast<unsigned long long>(h));
        out << line;
    }
}

template <class Item>
std::vector<uint8_t> BytesOf(Item& item, CDruxDoc* doc) {
    Archive ar(Archive::store, std::string(), doc);
    item.Serialize(ar);
    return ar.TakeBytes();
}

// The bar record of a span or support, each value bit for bit.
void BarLines(std::ostringstream& out, const char* what, const MultiDimArray<LayoutBarRecord>& bars) {
    for (int s = 0; s < bars.GetExtent(0); ++s)
        for (int j = 0; j < bars.GetExtent(1); ++j) {
            const LayoutBarRecord& b = bars.Get(s, j);
            char line[160];
            std::snprintf(line, sizeof line, "%s %d %d| %d %a %a %d %d\n", what, s, j, b.barRow,
                          static_cast<double>(b.barArea), static_cast<double>(b.spacing), b.firstPoint, b.lastPoint);
            out << line;
        }
}

class LayoutAndDeflectionResults : public newframecommand::NewFrameCommandTest {
protected:
    // The post-tensioned plate: three 8000 spans, 250 deep, 8000 panels, 400
    // columns 3000 high above, 3 kPa live load, the whole panel one design
    // strip ("One way - Full Width" on the general data grid), two tendons.
    CFrameDoc* PostTensionedPlate() {
        CFrameDoc* doc = NewFrameBy([](D& d) {
            filenewframe::FillThreeSpanFlatPlate(d);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            if (d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, "2");
        });
        if (!doc) return nullptr;
        filenewframe::MakeOneFullWidthStripWithTendons(doc, 2);
        return doc;
    }
    CFrameDoc* TwoStripPlate() { return filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate); }
    // The two-strip plate with the user's bars in strip 1: ten N16 top bars
    // from 1000 to 7000 into span 1 and five N12 bottom bars from 2000 to
    // 6000, as the reinforcement grid enters them.
    CFrameDoc* PlateWithUserBars() {
        CFrameDoc* doc = TwoStripPlate();
        return doc && userbars::EnterTopAndBottomBars(*doc, 1) ? doc : nullptr;
    }
    // That plate under the strong degree of crack control with full
    // restraint (AS 3600-2018 cl. 9.1.1: k = 6.0), which asks for more
    // shrinkage and temperature steel than the design gives: the steel of
    // the user's in strip 1 counts towards it, strip 2 has none.
    CFrameDoc* RestrainedPlateWithUserBars() {
        CFrameDoc* doc = PlateWithUserBars();
        InDesignDataSet* design = doc ? doc->GetDataSets()->GetDesignDataSet() : nullptr;
        if (!design) return nullptr;
        design->shrinkageTempReinfCheck = 3;
        design->restraintDegree.At(0) = 100.0f;
        return doc;
    }
    // A reinforced beam frame of three 8000 spans, 600 x 400 beams.
    CFrameDoc* BeamFrame() { return ThreeSpanFrameOf(6); }
    // A plate on columns above and below (PlateOnColumns) whose columns
    // shorten, but for the one at support 2: the deflected shape is taken
    // through supports that move, by the analysis' unit case of support 3
    // and the closed form of a unit load at support 2.
    CFrameDoc* PlateOnShorteningColumns() {
        CFrameDoc* doc = PlateOnColumns(3);
        if (!doc) return nullptr;
        InColumnsDataSet* columns = doc->GetDataSets()->GetColumnsDataSet();
        for (int c = 1; c <= 4; ++c) columns->shorteningRestrained.At(c) = c == 2 ? 'Y' : 'N';
        return doc;
    }
    // A flat slab of three 8000 spans with drop panels 2400 x 2400, 400
    // below the slab: the section changes along the strips.
    CFrameDoc* SlabWithDrops() {
        return ThreeSpanFrameOf(2, [](D& d) {
            Type(d, D::kDropDepth, "400");
            Type(d, D::kDropWidth, "2400");
            Type(d, D::kDropLength, "2400");
        });
    }

    static std::string Messages(CFrameDoc& doc) {
        std::string text;
        CErrorList* messages = doc.GetOutputErrorList();
        for (int i = 0; messages && i < messages->GetCount(); ++i)
            if (messages->GetAt(i)->isWarning == 0) text += messages->GetAt(i)->GetText() + "\n";
        return text;
    }

    static std::string ResultText(CFrameDoc& doc) {
        std::ostringstream out;
        OutDetrebar& layout = *doc.GetOutDetrebar();
        EXPECT_TRUE(layout.IsCalculated());
        EXPECT_TRUE(doc.GetOutDeflect()->IsCalculated());
        DigestLines(out, "layout", BytesOf(layout, &doc));
        DigestLines(out, "detail", BytesOf(*doc.GetOutDetreinf(), &doc));
        DigestLines(out, "design", BytesOf(*doc.GetOutFramedes(), &doc));
        DigestLines(out, "deflections", BytesOf(*doc.GetOutDeflect(), &doc));
        BarLines(out, "span bar", layout.spanBarData);
        BarLines(out, "support bar", layout.supportBarData);
        return out.str();
    }
};

std::string FixturePath() { return testenv::SourceDir() + "/tests/data/layout_deflection_results.txt"; }

TEST_F(LayoutAndDeflectionResults, EveryStoredLayoutAndDeflectionValueIsAsItWas) {
    struct Frame {
        const char* name;
        std::function<CFrameDoc*()> make;
        int strips;
    };
    const Frame frames[] = {
        {"post-tensioned plate", [this] { return PostTensionedPlate(); }, 1},
        {"plate of two strips", [this] { return TwoStripPlate(); }, 2},
        {"plate with the user's bars", [this] { return PlateWithUserBars(); }, 2},
        {"beam frame", [this] { return BeamFrame(); }, 1},
        {"flat slab with drop panels", [this] { return SlabWithDrops(); }, 2},
        {"restrained plate with the user's bars", [this] { return RestrainedPlateWithUserBars(); }, 2},
        {"plate on shortening columns", [this] { return PlateOnShorteningColumns(); }, 2},
    };
    std::string now;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        CFrameDoc* doc = f.make();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(doc->Calculate(true)) << Messages(*doc);
        EXPECT_EQ(doc->GetOutFrame()->StripCount(), f.strips);
        now += std::string(f.name) + "\n" + ResultText(*doc);
        doc->SetModifiedFlag(false);
    }
    textfixture::ExpectAsFixture(now, FixturePath(), "DRUX_WRITE_LAYOUT_FIXTURE", "the results",
                                 [&](const std::string& x) {
                                     for (const Frame& f : frames)
                                         if (x == f.name) return true;
                                     return false;
                                 });
}

}  // namespace layout_deflection_results_test
