// The detailed reinforcement item in the frame file: its block written
// and read back by a fresh item, a damaged block and a block cut at every
// offset refused with the archive exception, and in a whole frame file a
// damaged block taken by the results block as for every output item: the
// frame opens with its input whole and its results not valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "tests/app/NewFrameCommand.h"

namespace detailed_reinforcement_file_test {

std::vector<uint8_t> BlockOf(OutDetreinf& item) {
    Archive out(Archive::store);
    item.Serialize(out);
    return out.Bytes();
}

class DetailedReinforcementFile : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame's two-span beam, calculated, with comments of the
    // bar layout in two slots of each strip (texts no other block holds).
    CFrameDoc* CalculatedBeam() {
        CFrameDoc* doc = FrameOfSpans(6, 2);
        if (!doc) return nullptr;
        EXPECT_TRUE(doc->Calculate(true)) << (doc->GetOutputErrorList()->GetCount() > 0
                                                  ? doc->GetOutputErrorList()->GetAt(0)->GetText()
                                                  : std::string());
        OutDetreinf* detail = doc->GetOutDetreinf();
        if (!detail || !detail->IsCalculated()) return nullptr;
        if (detail->comments.GetExtent(1) < 3) detail->comments.Resize(detail->comments.GetExtent(0), 3, 10);
        for (int strip = 0; strip < detail->comments.GetExtent(0); ++strip) {
            detail->comments.At(strip, 1, 0) = CStr(("bars of span 1 in strip " + std::to_string(strip + 1)).c_str());
            detail->comments.At(strip, 2, 9) = CStr("a last slot of span 2 with a text of its own");
        }
        return doc;
    }
};

TEST_F(DetailedReinforcementFile, ABlockIsReadBackByAFreshItemWhole) {
    CFrameDoc* doc = CalculatedBeam();
    ASSERT_NE(doc, nullptr);
    OutDetreinf& item = *doc->GetOutDetreinf();
    const std::vector<uint8_t> bytes = BlockOf(item);
    OutDetreinf back(doc);
    Archive in(bytes, "", doc);
    back.Serialize(in);
    EXPECT_TRUE(back.IsCalculated());
    ASSERT_EQ(back.comments.GetExtent(0), item.comments.GetExtent(0));
    ASSERT_EQ(back.comments.GetExtent(1), item.comments.GetExtent(1));
    ASSERT_EQ(back.comments.GetExtent(2), 10);
    for (int s = 0; s < item.comments.GetExtent(0); ++s)
        for (int k = 0; k < item.comments.GetExtent(1); ++k)
            for (int slot = 0; slot < 10; ++slot)
                EXPECT_EQ(std::string(back.comments.Get(s, k, slot).c_str()), item.comments.Get(s, k, slot).c_str())
                    << s << " " << k << " " << slot;
    EXPECT_EQ(BlockOf(back), bytes);
    doc->SetModifiedFlag(false);
}

TEST_F(DetailedReinforcementFile, ADamagedBlockIsRefusedWithTheArchiveException) {
    CFrameDoc* doc = CalculatedBeam();
    ASSERT_NE(doc, nullptr);
    OutDetreinf& item = *doc->GetOutDetreinf();
    const std::vector<uint8_t> bytes = BlockOf(item);
    // Comments of two dimensions where the item keeps three.
    {
        Archive out(Archive::store);
        MultiDimArray<CStr>{CStr("x"), 2, 3}.Serialize(out);
        out << static_cast<int32_t>(1);
        OutDetreinf back(doc);
        Archive in(out.Bytes(), "", doc);
        EXPECT_THROW(back.Serialize(in), ArchiveException);
    }
    // Cut at every offset.
    for (size_t n = 0; n < bytes.size(); ++n) {
        OutDetreinf back(doc);
        Archive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)), "", doc);
        EXPECT_THROW(back.Serialize(in), ArchiveException) << n;
    }
    doc->SetModifiedFlag(false);
}

// The calculated beam saved with its results; its detailed reinforcement
// block found in the file by its bytes. The file as saved opens with its
// results valid and the comments as they were; with the block replaced by
// one of two-dimension comments the frame still opens, its input as saved
// and its results not valid.
TEST_F(DetailedReinforcementFile, AFrameFileWithADamagedBlockOpensWithItsInputAndNoResults) {
    CFrameDoc* doc = CalculatedBeam();
    ASSERT_NE(doc, nullptr);
    doc->GetDataSets()->GetGeneralDataSet()->frameDescription = CStr("beam with detailed reinforcement");
    const std::vector<uint8_t> block = BlockOf(*doc->GetOutDetreinf());
    const int spans = doc->GetDataSets()->GetSpansDataSet()->numOfSpans;
    const std::string path = folder_ + "detail.kpf";
    doc->SetResultsValid(true);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::vector<uint8_t> file;
    ASSERT_TRUE(plat::ReadFileBytes(path, file));
    const auto at = std::search(file.begin(), file.end(), block.begin(), block.end());
    ASSERT_NE(at, file.end()) << "the block is not in the file";
    const size_t offset = static_cast<size_t>(at - file.begin());
    EXPECT_EQ(std::search(at + 1, file.end(), block.begin(), block.end()), file.end()) << "the block is there twice";

    auto load = [&](const std::vector<uint8_t>& bytes, CFrameDoc& into) {
        into.EnsureDataSets(false);
        into.CreateOutputItems();
        Archive ar(bytes, path, &into);
        into.Serialize(ar);
    };
    {
        CFrameDoc opened;
        ASSERT_NO_THROW(load(file, opened));
        EXPECT_TRUE(opened.IsResultsValid());
        ASSERT_NE(opened.GetOutDetreinf(), nullptr);
        EXPECT_EQ(BlockOf(*opened.GetOutDetreinf()), block);
    }
    Archive damaged(Archive::store);
    MultiDimArray<CStr>{CStr("x"), 2, 3}.Serialize(damaged);
    damaged << static_cast<int32_t>(1);
    std::vector<uint8_t> bytes(file.begin(), file.begin() + static_cast<long>(offset));
    bytes.insert(bytes.end(), damaged.Bytes().begin(), damaged.Bytes().end());
    bytes.insert(bytes.end(), file.begin() + static_cast<long>(offset + block.size()), file.end());
    {
        CFrameDoc opened;
        ASSERT_NO_THROW(load(bytes, opened));
        EXPECT_FALSE(opened.IsResultsValid());
        EXPECT_STREQ(opened.GetDataSets()->GetGeneralDataSet()->frameDescription.c_str(),
                     "beam with detailed reinforcement");
        EXPECT_EQ(opened.GetDataSets()->GetSpansDataSet()->numOfSpans, spans);
    }
    doc->SetModifiedFlag(false);
}

}  // namespace detailed_reinforcement_file_test
