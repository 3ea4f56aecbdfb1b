// The seeds of the frame-file fuzz target are frames the program reads. A
// seed the reader refuses gives the fuzzer nothing to grow from: every input
// made from it is refused at the record whose form changed, and the target
// measures only how fast a refusal is.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"

namespace frame_fuzz_seed_test {

// The named seeds, the frames they hold: their spans and tendons.
struct Seed {
    const char* file;
    int spans;
    int tendons;
    bool results = false;  // its results stored and read back valid
};

class FrameFuzzSeed : public ::testing::TestWithParam<Seed> {};

TEST_P(FrameFuzzSeed, OpensAsTheFuzzTargetOpensIt) {
    const Seed& seed = GetParam();
    const std::string path = testenv::SourceDir() + "/fuzz/seeds/fuzz_frame_file/" + seed.file;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
    CDruxRegistry::Reset();
    RegisterProgramViews({});
    defitem::InstallItemFactories();
    plat::DefaultHeadlessUi().Reset();
    {
        CFrameDoc doc;
        doc.DeleteContents();
        std::string refused;
        try {
            Archive ar(std::vector<uint8_t>(bytes), seed.file, &doc);
            doc.Serialize(ar);
        } catch (const std::exception& e) {
            refused = e.what();
        }
        EXPECT_EQ(refused, "");
        ASSERT_NE(doc.GetDataSets(), nullptr);
        EXPECT_EQ(doc.GetDataSets()->GetSpansDataSet()->numOfSpans, seed.spans);
        EXPECT_EQ(doc.GetDataSets()->GetPrestressDataSet()->tendonCount, seed.tendons);
        if (seed.results) EXPECT_TRUE(doc.IsResultsValid());
    }
    CDruxRegistry::Reset();
}

// A file whose head is not a frame file's is refused before the read makes
// the frame's container: the document is left as empty as File > Open
// leaves it after a failed read.
TEST(FrameFuzzSeedHead, DamagedHeadIsRefusedBeforeTheContainerIsMade) {
    const std::string path = testenv::SourceDir() + "/fuzz/seeds/fuzz_frame_file/new_frame.kpf";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
    ASSERT_GT(bytes.size(), 200u);
    CDruxRegistry::Reset();
    RegisterProgramViews({});
    defitem::InstallItemFactories();
    std::vector<uint8_t> signature = bytes;
    signature[10] ^= 0x01;  // the first letter of the signature
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 40);  // inside the preview
    for (const std::vector<uint8_t>* damaged : {&signature, &cut}) {
        plat::DefaultHeadlessUi().Reset();
        CFrameDoc doc;
        doc.DeleteContents();
        bool refused = false;
        try {
            Archive ar(std::vector<uint8_t>(*damaged), "damaged.kpf", &doc);
            doc.Serialize(ar);
        } catch (const std::exception&) {
            refused = true;
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(doc.GetDataSets(), nullptr);
        EXPECT_FALSE(doc.IsLoadedFromFile());
    }
    CDruxRegistry::Reset();
}

// A frame file damaged in its body is refused after the read made the
// container and read records into it: the document is emptied, as File >
// Open leaves it, and nothing read in part is left behind; the same
// document then reads the whole file.
TEST(FrameFuzzSeedBody, ABodyCutShortIsRefusedAndLeavesTheDocumentEmpty) {
    const std::string path = testenv::SourceDir() + "/fuzz/seeds/fuzz_frame_file/new_frame.kpf";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
    CDruxRegistry::Reset();
    RegisterProgramViews({});
    defitem::InstallItemFactories();
    auto read = [](CFrameDoc& doc, std::vector<uint8_t> input) {
        try {
            Archive ar(std::move(input), "damaged.kpf", &doc);
            doc.Serialize(ar);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    for (size_t cut : {bytes.size() / 4, bytes.size() / 2, bytes.size() * 3 / 4}) {
        SCOPED_TRACE(cut);
        plat::DefaultHeadlessUi().Reset();
        CFrameDoc doc;
        doc.DeleteContents();
        EXPECT_FALSE(read(doc, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut))));
        EXPECT_EQ(doc.GetDataSets(), nullptr);
        EXPECT_FALSE(doc.IsLoadedFromFile());
        ASSERT_TRUE(read(doc, bytes));
        ASSERT_NE(doc.GetDataSets(), nullptr);
        EXPECT_EQ(doc.GetDataSets()->GetSpansDataSet()->numOfSpans, 3);
        EXPECT_EQ(doc.GetDataSets()->GetPrestressDataSet()->tendonCount, 1);
    }
    CDruxRegistry::Reset();
}

// Two flat plates of three spans made through File > New > Frame with the
// shipped files: one post-tensioned with its tendon, one reinforced with
// the layers of its design zones in both strips; and a post-tensioned flat
// plate of four spans that had two spans added before span 3 and span 2
// deleted on the spans page, its reinforcement and two tendons following;
// and a reinforced flat plate of three spans with user layers, concrete
// elements and steps; and a one-way slab of three spans calculated, its
// results stored; and a flat plate of two spans in two strips designed for
// flexure, its design stored; and a post-tensioned slab of two spans with
// its tendon calculated, its tendon forces and loads stored.
INSTANTIATE_TEST_SUITE_P(Named, FrameFuzzSeed,
                         ::testing::Values(Seed{"new_frame.kpf", 3, 1}, Seed{"reinforcement_two_strips.kpf", 3, 0},
                                           Seed{"span_changes.kpf", 5, 2},
                                           Seed{"layers_elements_steps.kpf", 3, 0},
                                           Seed{"calculated_frame.kpf", 3, 0, true},
                                           Seed{"calculated_flexure.kpf", 2, 0, true},
                                           Seed{"calculated_tendons.kpf", 2, 1, true}));

}  // namespace frame_fuzz_seed_test
