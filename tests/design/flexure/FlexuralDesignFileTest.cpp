// The flexural-design item in the frame file: the record forms of the face
// results and layer summaries, the item's block with its version gates, a
// damaged block refused, and a frame made by File > New > Frame whose item
// holds results, saved and opened by a second run of the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MyUtil.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/support/SecondRun.h"

namespace flexural_design_file_test {

std::vector<uint8_t> BlockOf(OutFramedes& item) {
    Archive out(Archive::store);
    item.Serialize(out);
    return out.Bytes();
}

TEST(FlexuralRecordForms, FaceResultIs62BytesWithSlot10ThirdAndSlot7NotStored) {
    FaceResultRecord r;
    r.designArea = 1.0f;
    r.secondMomentOfArea = 2.0f;
    r.runMaximum = 3.0f;
    r.tensionDepth = 10.0f;
    r.layoutWork = 77;
    r.sizeRow = 6;
    r.typeRow = 14;
    r.layoutTypeValue = 15;
    r.layoutValue = 16.0f;
    Archive out(Archive::store);
    out << r;
    ASSERT_EQ(out.Bytes().size(), 62u);
    Archive in(out.Bytes());
    float first, second, third;
    in >> first >> second >> third;
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 2.0f);
    EXPECT_EQ(third, 10.0f);  // slot 10 before slot 2
    Archive again(out.Bytes());
    FaceResultRecord back;
    back.layoutWork = 5;
    again >> back;
    EXPECT_EQ(back.layoutWork, 5);  // left as it was
    back.layoutWork = r.layoutWork;
    EXPECT_EQ(back, r);
}

TEST(FlexuralRecordForms, LayerSummaryIs24BytesWithItsInputReferenceBeforeTheFactor) {
    LayerSummary s;
    s.kind = 4;
    s.ref1 = 2;
    s.ref2 = 3;
    s.depth = 450.0f;
    s.area = 1200.0f;
    s.minAreaFactor = 0.5f;
    s.inputRef = 99;
    Archive out(Archive::store);
    out << s;
    ASSERT_EQ(out.Bytes().size(), 24u);
    Archive in(out.Bytes());
    in.ReadInt32();
    in.ReadInt16();
    in.ReadInt16();
    in.ReadFloat();
    in.ReadFloat();
    EXPECT_EQ(in.ReadInt32(), 99);
    EXPECT_EQ(in.ReadFloat(), 0.5f);
    Archive again(out.Bytes());
    LayerSummary back;
    again >> back;
    EXPECT_EQ(back, s);
    EXPECT_EQ(LayerSummary{}.kind, 9);
}

TEST(FlexuralDesignItem, ANewItemHoldsItsDefaults) {
    OutFramedes item(nullptr);
    EXPECT_EQ(item.GetCaptionId(), 21740);
    EXPECT_TRUE(item.IsCalculated());
    EXPECT_EQ(item.supportLocations.GetNumDims(), 3);
    EXPECT_EQ(item.supportLocations.GetExtent(2), 2);
    EXPECT_EQ(item.faceResults.GetExtent(0), 0);
    EXPECT_EQ(item.faceResults.Get(1, 5, 0).reinfKind, 1);
    EXPECT_EQ(item.layerSummaries.Get(0, 0, 0).kind, 9);
    EXPECT_EQ(item.designActions.GetExtent(0), 23);
    EXPECT_EQ(item.designActions.GetExtent(1), 3);
    EXPECT_EQ(item.actionRowsMode, 1);
    EXPECT_EQ(item.hingeTable.GetNumDims(), 4);
    item.ResetResults();
    item.ResetResults();
    EXPECT_FALSE(item.IsCalculated());
}

// An item with something in every block.
void Fill(OutFramedes& item) {
    item.results.Resize(2, 4, 2);
    item.results.At(1, 3, 1).finalPhiMu() = 123.5f;
    item.results.At(0, 2, 0).ultimateOppositeFaceStrain() = -0.0125;
    item.curvatures.Resize(2, 2, 4, 6);
    item.curvatures.At(1, 1, 3, 4) = 2.5e-6;
    item.faceResults.Resize(2, 4, 2);
    item.faceResults.At(1, 2, 1).designArea = 1210.9f;
    item.faceResults.At(1, 2, 1).neutralAxisDepth = 89.8f;
    item.layerSummaries.Resize(2, 4, 3);
    item.layerSummaries.At(0, 1, 2).inputRef = 42;
    item.designNotes.Resize(2, 5, 19);
    item.designNotes.At(1, 2, 7) = "1";
    item.hingeTable.Resize(2, 5, 4, 9);
    item.hingeTable.At(0, 1, 2, 4) = 350.0f;
    item.supportLocations.Resize(2, 6, 2);
    item.supportLocations.At(1, 3, 1) = 17;
}

class FlexuralDesignFile : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a flat plate of three spans, in two design strips.
    CFrameDoc* NewPlate() {
        return NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
    }
};

TEST_F(FlexuralDesignFile, OlderFilesGoThroughTheirVersionGates) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    OutFramedes& item = *doc->GetOutFramedes();
    Fill(item);
    const std::vector<uint8_t> current = BlockOf(item);
    const int strips = std::abs(doc->GetDataSets()->GetGeneralDataSet()->numOfStrips);
    const InSpansDataSet& spans = *doc->GetDataSets()->GetSpansDataSet();

    // The block of an older file: the hinge table in three dimensions and
    // no flag (6002), or without the support points (6250).
    auto older = [&](bool hinge3, bool supports, bool flag) {
        Archive out(Archive::store);
        item.results.Serialize(out);
        item.curvatures.Serialize(out);
        item.faceResults.Serialize(out);
        item.layerSummaries.Serialize(out);
        item.designNotes.Serialize(out);
        if (hinge3) MultiDimArray<float>{9.0f, 2, 2, 2}.Serialize(out);
        else item.hingeTable.Serialize(out);
        if (supports) item.supportLocations.Serialize(out);
        if (flag) out << int32_t(0);
        return out.Bytes();
    };
    struct Case {
        int version;
        std::vector<uint8_t> bytes;
        bool calculated, resultsValid, hingeKept;
        int noteKinds, supportExtent;
    };
    const Case cases[] = {
        {6002, older(true, false, false), true, false, false, 15, spans.GetSupportCount() + 2},
        {6100, older(false, false, true), false, true, true, 15, spans.GetSupportCount() + 2},
        {6250, older(false, false, true), false, true, true, 19, spans.GetSupportCount() + 2},
        {6300, older(false, true, true), false, true, true, 19, 6},
    };
    for (const Case& c : cases) {
        OutFramedes back(doc);
        back.hingeTable.Resize(1, 1, 1, 1);
        doc->SetFileVersion(c.version);
        doc->SetResultsValid(true);
        Archive in(c.bytes, "", doc);
        back.Serialize(in);
        EXPECT_EQ(in.BytesLeft(), 0u) << c.version;
        EXPECT_EQ(back.IsCalculated(), c.calculated) << c.version;
        EXPECT_EQ(doc->IsResultsValid(), c.resultsValid) << c.version;
        EXPECT_EQ(back.hingeTable.Get(0, 1, 2, 4), c.hingeKept ? 350.0f : 0.0f) << c.version;
        EXPECT_EQ(back.designNotes.GetExtent(2), c.noteKinds) << c.version;
        EXPECT_EQ(back.supportLocations.GetExtent(1), c.supportExtent) << c.version;
        EXPECT_EQ(back.supportLocations.GetExtent(0), strips) << c.version;
        EXPECT_EQ(back.faceResults.Get(1, 2, 1).designArea, 1210.9f) << c.version;
        if (c.noteKinds == 15) {
            EXPECT_EQ(back.designNotes.GetExtent(1), spans.numOfSpans + spans.rightCantilever + 1) << c.version;
            EXPECT_EQ(back.designNotes.Get(1, 2, 7), "1") << c.version;
        }
    }
    EXPECT_EQ(strips, 2);
    doc->SetFileVersion(-1);
    // The current form reads back equal.
    OutFramedes back(doc);
    Archive in(current, "", doc);
    back.Serialize(in);
    EXPECT_EQ(BlockOf(back), current);
}

TEST_F(FlexuralDesignFile, ADamagedBlockIsRefusedWithTheArchiveException) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    OutFramedes& item = *doc->GetOutFramedes();
    Fill(item);
    const std::vector<uint8_t> bytes = BlockOf(item);
    // Face results of two dimensions.
    {
        Archive out(Archive::store);
        item.results.Serialize(out);
        item.curvatures.Serialize(out);
        MultiDimArray<FaceResultRecord>{FaceResultRecord{}, 1, 1}.Serialize(out);
        OutFramedes back(doc);
        Archive in(out.Bytes(), "", doc);
        try {
            back.Serialize(in);
            FAIL() << "two-dimension face results were read";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::badIndex);
        }
    }
    // Cut at every offset.
    for (size_t n = 0; n < bytes.size(); ++n) {
        OutFramedes back(doc);
        Archive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)), "", doc);
        EXPECT_THROW(back.Serialize(in), ArchiveException) << n;
    }
}

constexpr const char* kFileVar = "DRUX_TEST_FLEXURE_FILE";
constexpr const char* kDumpVar = "DRUX_TEST_FLEXURE_DUMP";

TEST_F(FlexuralDesignFile, AFrameWithResultsIsOpenedByAnotherRunWithEveryBlockEqual) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    OutFramedes& item = *doc->GetOutFramedes();
    Fill(item);
    const std::vector<uint8_t> block = BlockOf(item);
    const std::string path = folder_ + "flexure.kpf";
    doc->SetResultsValid(true);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const std::string dump = folder_ + "flexure.bin";
    const secondrun::Result run =
        secondrun::Run("FlexuralDesignFile.DISABLED_SecondRunStoresTheItem", {{kFileVar, path}, {kDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    std::ifstream in(dump, std::ios::binary);
    const std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, block);
}

TEST_F(FlexuralDesignFile, DISABLED_SecondRunStoresTheItem) {
    const char* file = std::getenv(kFileVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(doc->IsResultsValid());
    OutFramedes& item = *doc->GetOutFramedes();
    // The settings are those of the input.
    const InDesignDataSet& design = *doc->GetDataSets()->GetDesignDataSet();
    EXPECT_EQ(item.phiFlexure, design.phiFlexure);
    EXPECT_EQ(item.designCode, doc->GetDataSets()->GetGeneralDataSet()->designCodeIdx);
    EXPECT_EQ(item.stripCount, doc->GetDataSets()->GetGeneralDataSet()->numOfStrips);
    const std::vector<uint8_t> block = BlockOf(item);
    plat::WriteFileAtomic(dump, reinterpret_cast<const char*>(block.data()), block.size());
}

}  // namespace flexural_design_file_test
