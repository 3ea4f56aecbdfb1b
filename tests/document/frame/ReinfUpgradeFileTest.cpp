// Reinforcement of older frame files brought to the present meaning when a
// second run of the program opens them: files of version 6208 and older
// kept zone covers to the bar centres, the frame's default covers with
// them, and user-defined bars at levels; files of 6209 lack the bar levels.
// The frame is made by File > New > Frame with the shipped files, saved in
// the layout of the old version by this test, and opened by another
// process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/document/OldFrameFiles.h"
#include "tests/support/SecondRun.h"

namespace reinf_upgrade_file_test {

using D = CNewFrameDialog;

constexpr const char* kFileVar = "DRUX_UPGRADE_TEST_FILE";
constexpr const char* kDumpVar = "DRUX_UPGRADE_TEST_DUMP";

// What the second run reports of the frame it opened.
using Values = std::map<std::string, float>;

Values Describe(CFrameDoc& doc) {
    FrameDataSets& sets = *doc.GetDataSets();
    InReinfDataSet& r = *sets.GetReinfDataSet();
    const InGeneralDataSet& g = *sets.GetGeneralDataSet();
    Values v;
    v["top zone left"] = r.Layer(1, 0, 1).leftCover;
    v["top zone right"] = r.Layer(1, 0, 1).rightCover;
    v["bottom zone left"] = r.Layer(1, 1, 1).leftCover;
    v["bottom zone right"] = r.Layer(1, 1, 1).rightCover;
    v["general top"] = g.topCover;
    v["general bottom"] = g.bottomCover;
    v["bars"] = r.GetLayerCount(1, 3);
    if (r.GetLayerCount(1, 3) > 0) {
        const ReinfLayer& bar = r.Layer(1, 3, 1);
        v["bar left"] = bar.leftCover;
        v["bar right"] = bar.rightCover;
        v["bar left level"] = bar.leftBarLevel;
        v["bar right level"] = bar.rightBarLevel;
        v["bar effective left"] = bar.leftEffectiveCover;
    }
    return v;
}

std::string Write(const Values& v) {
    std::ostringstream out;
    out.precision(9);
    for (const auto& [key, value] : v) out << key << '\t' << value << '\n';
    return out.str();
}

Values Read(const std::string& path) {
    std::ifstream in(path);
    Values v;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) v[line.substr(0, tab)] = std::stof(line.substr(tab + 1));
    }
    return v;
}

class ReinfUpgradeFile : public newframecommand::NewFrameCommandTest {
protected:
    // A flat plate 500 mm deep: its concrete bottom lies at level 500.
    CFrameDoc* MakeFrame() {
        return NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
            Type(d, D::kSlabDepth, "500");
        });
    }
    // Every design zone of 16 mm (top) or 12 mm (bottom) bars at the covers
    // given, and one 20 mm bottom bar in span 1 of strip 1 whose cover
    // fields hold the value given.
    static void GiveLayers(InReinfDataSet& r, float topCover, float bottomCover, float barCover) {
        for (int s = 1; s <= r.GetStripCount(); ++s)
            for (short kind : {0, 1})
                for (short l = 1; l <= r.GetLayerCount(s, kind); ++l) {
                    ReinfLayer& z = r.Layer(s, kind, l);
                    z.steelType = 0;
                    z.materialRow = 0;
                    z.materialIndex = 0;
                    z.barSize = kind == 0 ? 2 : 1;  // N16, N12
                    z.leftCover = z.rightCover = kind == 0 ? topCover : bottomCover;
                }
        r.EnsureLayerCapacity(1);
        r.layerCounts.At(1, 3) = 1;
        ReinfLayer bar;
        bar.kind = 3;
        bar.steelType = 0;
        bar.barSize = 3;  // N20
        bar.numberOfBars = 4;
        bar.coverFace = 1;
        bar.placementType = 4;
        bar.leftRefColumn = bar.rightRefColumn = 1;
        bar.leftDistance = 1000.0f;
        bar.rightDistance = 3000.0f;
        bar.leftCover = bar.rightCover = barCover;
        bar.leftEffectiveCover = bar.rightEffectiveCover = barCover;
        r.Layer(1, 3, 1) = bar;
    }
    // The frame saved by this run in the layout of the version (0: as
    // this version saves it) and opened by a second run.
    Values SaveAsAndOpenInAnotherRun(CFrameDoc* doc, int version) {
        const std::string path = folder_ + "old" + std::to_string(version) + ".kpf";
        EXPECT_TRUE(doc->OnSaveDocument(path));
        if (version > 0)
            framedoctest::WriteBytes(path, oldframe::AsOlderFile(*doc, framedoctest::ReadBytes(path), version));
        const std::string dump = folder_ + "dump" + std::to_string(version) + ".txt";
        const secondrun::Result run =
            secondrun::Run("ReinfUpgradeFile.DISABLED_SecondRunOpensTheFile", {{kFileVar, path}, {kDumpVar, dump}});
        EXPECT_TRUE(run.Passed()) << run.output;
        return Read(dump);
    }
};

}  // namespace reinf_upgrade_file_test

using reinf_upgrade_file_test::ReinfUpgradeFile;
using reinf_upgrade_file_test::Values;

TEST_F(ReinfUpgradeFile, OldCoversComeToTheBarFacesAndBarLevelsAreComputed) {
    struct Case {
        int version;  // 0: this version's file
        float barCover;
        // expected
        float topZone, bottomZone, topDrop, bottomDrop, bar;
    };
    // Zones of 16 and 12 mm bars at 33 and 31 to their centres are at 25
    // to their faces, and the frame's covers drop by half the smallest bar
    // of each face. A 20 mm bar stored at level 470 over a bottom at 500
    // lies 20 above the soffit.
    const Case cases[] = {
        {6208, 470, 25, 25, 8, 6, 20},
        {6209, 20, 33, 31, 0, 0, 20},
        {0, 20, 33, 31, 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        CFrameDoc* doc = MakeFrame();
        ASSERT_NE(doc, nullptr);
        FrameDataSets& sets = *doc->GetDataSets();
        InReinfDataSet& r = *sets.GetReinfDataSet();
        GiveLayers(r, 33, 31, 20);
        // The levels this version keeps for the bar at cover 20: its face,
        // 20 above the soffit at 500.
        const float left = r.GetBarLevel(3, 1, 1, 0), right = r.GetBarLevel(3, 1, 1, 1);
        EXPECT_NEAR(left, 480.0f, 0.5f);
        GiveLayers(r, 33, 31, c.barCover);
        // The levels the bar holds: this version's file keeps them, the
        // older ones lack them.
        r.Layer(1, 3, 1).leftBarLevel = left;
        r.Layer(1, 3, 1).rightBarLevel = right;
        const float top = sets.GetGeneralDataSet()->topCover, bottom = sets.GetGeneralDataSet()->bottomCover;
        const Values v = SaveAsAndOpenInAnotherRun(doc, c.version);
        EXPECT_FALSE(v.empty());
        if (!v.empty()) {
            EXPECT_FLOAT_EQ(v.at("top zone left"), c.topZone);
            EXPECT_FLOAT_EQ(v.at("top zone right"), c.topZone);
            EXPECT_FLOAT_EQ(v.at("bottom zone left"), c.bottomZone);
            EXPECT_FLOAT_EQ(v.at("bottom zone right"), c.bottomZone);
            EXPECT_FLOAT_EQ(v.at("general top"), top - c.topDrop);
            EXPECT_FLOAT_EQ(v.at("general bottom"), bottom - c.bottomDrop);
            EXPECT_EQ(v.at("bars"), 1.0f);
            EXPECT_NEAR(v.at("bar left"), c.bar, 1e-3f);
            EXPECT_NEAR(v.at("bar right"), c.bar, 1e-3f);
            EXPECT_NEAR(v.at("bar left level"), left, 1e-3f);
            EXPECT_NEAR(v.at("bar right level"), right, 1e-3f);
        }
        doc->SetModifiedFlag(false);
        GetMainFrame()->CloseCurrentDoc();
    }
}

// The second run: the program started afresh opens the file named by the
// first and writes what it read.
TEST_F(ReinfUpgradeFile, DISABLED_SecondRunOpensTheFile) {
    const char* file = std::getenv(reinf_upgrade_file_test::kFileVar);
    const char* dump = std::getenv(reinf_upgrade_file_test::kDumpVar);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    const std::string text = reinf_upgrade_file_test::Write(reinf_upgrade_file_test::Describe(*doc));
    plat::WriteFileAtomic(dump, text.data(), text.size());
}
