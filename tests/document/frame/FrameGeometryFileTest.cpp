// A frame with its geometry and design parameters, along the user's path:
// made by the New Frame command from its settings, saved, opened again by
// a fresh document with every record equal, saved again identically, and
// written as XML text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "document/DocStrings.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameDocTestSupport.h"

using framedoctest::NewFrameFixture;
using framedoctest::ReadBytes;

namespace {

class FrameGeometryFile : public NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        NewFrameSettings& s = Settings();
        s.spanCount = 3;
        s.leftCantilever = 1;
        s.structuralSystem = 2;  // flat slab
        s.spanLength = 7000.0f;
        s.cantileverLength = 1800.0f;
        s.slabDepth = 220.0f;
        s.slabPanelWidth = 7500.0f;
        s.slabDesignWidth = 7500.0f;
        s.heightAbove = 3200.0f;
        s.heightBelow = 3400.0f;
        s.internalColumnWidth = 450.0f;
        s.internalColumnLength = 500.0f;
        s.edgeColumnWidth = 400.0f;
        s.edgeColumnLength = 400.0f;
        s.dropPanelDepth = 350.0f;
        s.dropPanelWidth = 2500.0f;
        s.dropPanelLength = 2400.0f;
        s.edgeTransverseDepth = 600.0f;
        s.edgeTransverseTopWidth = 500.0f;
        s.edgeTransverseBottomWidth = 500.0f;
        s.loadingType = 3;
    }
    // The stored record of every item of the frame's container.
    static std::vector<std::vector<uint8_t>> Records(CFrameDoc& doc) {
        std::vector<std::vector<uint8_t>> records;
        FrameDataSets& sets = *doc.GetDataSets();
        for (int id : sets.GetIds())
            for (int i = 0; i < sets.GetItemCount(id); ++i) {
                Archive ar(Archive::store, "", &doc);
                sets.GetItemVector(id)->at(i)->Serialize(ar);
                records.push_back(ar.TakeBytes());
            }
        return records;
    }
};

}  // namespace

TEST_F(FrameGeometryFile, NewFrameCommandFillsTheGeometry) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    // Positions from the span lengths once every data set exists.
    EXPECT_FLOAT_EQ(spans.spanLength.Get(0), 1800.0f);
    EXPECT_FLOAT_EQ(spans.spanLength.Get(4), 200.0f);
    EXPECT_FLOAT_EQ(spans.spanPosition.Get(1, 1), 1800.0f);
    EXPECT_FLOAT_EQ(spans.spanPosition.Get(4, 2), 1800.0f + 21000.0f + 200.0f);
    EXPECT_FLOAT_EQ(spans.edgePosition.Get(5, 2), 23000.0f);
    EXPECT_FLOAT_EQ(spans.totalLength, 22800.0f);
    // Clear spans between the faces of the columns below.
    EXPECT_FLOAT_EQ(spans.clearSpan.Get(2), 7000.0f - 500.0f);
    EXPECT_FLOAT_EQ(spans.clearSpan.Get(3), 7000.0f - 250.0f - 200.0f);
    EXPECT_FLOAT_EQ(sets.GetColumnsDataSet()->transverseSpacing.Get(2), 7500.0f);
    // Flat slab drops, with the left cantilever's drop cut to its length.
    InDropsDataSet& drops = *sets.GetDropsDataSet();
    EXPECT_FLOAT_EQ(drops.dropLengthLeft.Get(1), 1200.0f);
    EXPECT_FLOAT_EQ(drops.dropDepth.Get(4), 350.0f);  // "At Edge Columns" is on
    EXPECT_FLOAT_EQ(drops.dropLengthRight.Get(4), 200.0f);
    // The edge transverse beam at the right end only.
    EXPECT_EQ(sets.GetTransBeamsDataSet()->transverseType.Get(4), 2);
    EXPECT_EQ(sets.GetTransBeamsDataSet()->transverseType.Get(1), 0);
    EXPECT_EQ(sets.GetDesignDataSet()->deflectionLoadingType, 3);
    EXPECT_EQ(sets.GetGeneralDataSet()->stripTypeIdx, 2);
    Close(doc);
}

TEST_F(FrameGeometryFile, SavedGeometryOpensEqualAndSavesAgainTheSame) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    // Some edits of every data set.
    sets.GetGeneralDataSet()->projectName = "Tower";
    sets.GetGeneralDataSet()->topCover = 30.0f;
    sets.GetGeneralDataSet()->reserved.ints[2] = 4;
    sets.GetSpansDataSet()->reservedSpanValues2.At(2) = 9.0f;
    sets.GetColumnsDataSet()->gridReference.At(3) = "C";
    sets.GetColumnsDataSet()->bracedFrame.At(2) = 'N';
    sets.GetBeamsDataSet()->beamDepth.At(2) = 400.0f;
    sets.GetDropsDataSet()->dropType.At(3) = 1;
    sets.GetTransBeamsDataSet()->transverseDepth.At(2) = 300.0f;
    sets.GetDesignDataSet()->shearAstBasis = 1;
    sets.GetDesignDataSet()->patternForDeflection = 'Y';
    // As after every edit of the geometry, the layers, models and the
    // loads' pieces follow it (an opened frame rebuilds them from what it
    // read).
    sets.RebuildModels(1);
    const std::vector<std::vector<uint8_t>> before = Records(*doc);
    const std::string first = folder + "geometry.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(first));
    Close(doc);

    CFrameDoc* reopened = Open(first);
    ASSERT_NE(reopened, nullptr) << ui.LastMessage();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(Records(*reopened), before);
    FrameDataSets& read = *reopened->GetDataSets();
    EXPECT_STREQ(read.GetColumnsDataSet()->gridReference.Get(3).c_str(), "C");
    EXPECT_FLOAT_EQ(read.GetSpansDataSet()->savedLeftEndLength, 1800.0f);
    EXPECT_EQ(read.GetDesignDataSet()->patternForDeflection, 'Y');
    // The preview lines of the file.
    ASSERT_EQ(reopened->GetPreviewLines().size(), 9u);
    EXPECT_EQ(reopened->GetPreviewLines()[1], "Project Name:- Tower");

    const std::string second = folder + "again.kpf";
    ASSERT_TRUE(reopened->OnSaveDocument(second));
    EXPECT_EQ(WithoutSaveTime(ReadBytes(second)), WithoutSaveTime(ReadBytes(first)));
    Close(reopened);
}

TEST_F(FrameGeometryFile, XmlFormIsTextWithTheGeometryElements) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    doc->SetXmlMode(true);
    Archive ar(Archive::store, folder + "frame.kpfx", doc);
    doc->Serialize(ar);
    doc->SetXmlMode(false);
    const std::string text(ar.Bytes().begin(), ar.Bytes().end());
    for (const char* tag : {"<previewData>", "<SpanData>", "</SpanData>", "<dropsimpledetailed_i>",
                            "<spanPosition extents=\"6,3\">"})
        EXPECT_NE(text.find(tag), std::string::npos) << tag;
    // The geometry and design data sets (items 0 to 16) write text only.
    const size_t codeItems = text.find("<dataItemID>17</dataItemID>");
    ASSERT_NE(codeItems, std::string::npos);
    EXPECT_EQ(std::count_if(text.begin(), text.begin() + static_cast<long>(codeItems),
                            [](unsigned char c) { return c < 0x20 && c != '\r' && c != '\n'; }),
              0);
    EXPECT_EQ(doc->GetXmlIndent(), 0);
    Close(doc);
}

TEST_F(FrameGeometryFile, EveryCutAndFlipOfTheSeedOpensOrIsRefused) {
    // A flat slab frame with its geometry, made by the New Frame command of
    // this fixture and saved.
    CFrameDoc* made = NewFrame();
    ASSERT_NE(made, nullptr);
    const std::string seedPath = folder + "made.kpf";
    ASSERT_TRUE(made->OnSaveDocument(seedPath));
    const std::vector<uint8_t> seed = ReadBytes(seedPath);
    ASSERT_GT(seed.size(), 4000u);
    ExpectEveryCutAndFlipOpensOrIsRefused(seed);
}
