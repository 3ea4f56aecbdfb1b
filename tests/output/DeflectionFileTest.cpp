// A frame made by File > New > Frame, designed and calculated with its
// deflections, saved and opened by another run of the program: the
// deflection item comes back calculated with every stored array equal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "output/OutDeflect.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/support/SecondRun.h"

namespace deflection_file_test {

class DeflectionFile : public newframecommand::NewFrameCommandTest {};

std::vector<uint8_t> BlockOf(OutDeflect& item) {
    Archive out(Archive::store);
    item.Serialize(out);
    return out.Bytes();
}

constexpr const char* kFileVar = "DRUX_TEST_DEFLECTION_FILE";
constexpr const char* kDumpVar = "DRUX_TEST_DEFLECTION_DUMP";

TEST_F(DeflectionFile, ACalculatedFrameIsOpenedByAnotherRunWithItsDeflectionsEqual) {
    CFrameDoc* doc = KnifeEdgeStrip(2, "8000", "300", "1000", "3", 25.0f);
    ASSERT_NE(doc, nullptr);
    doc->GetDataSets()->GetGeneralDataSet()->designCodeIdx = 11;
    ASSERT_TRUE(doc->Calculate(true));
    OutDeflect& item = *doc->GetOutDeflect();
    ASSERT_TRUE(item.IsCalculated());
    ASSERT_LT(item.spanResults.Get(0, 0, 1, 1, 1), 0.0);
    const std::vector<uint8_t> block = BlockOf(item);
    const std::string path = folder_ + "deflection.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const std::string dump = folder_ + "deflection.bin";
    const secondrun::Result run =
        secondrun::Run("DeflectionFile.DISABLED_SecondRunStoresTheItem", {{kFileVar, path}, {kDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    std::ifstream in(dump, std::ios::binary);
    const std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, block);
}

TEST_F(DeflectionFile, DISABLED_SecondRunStoresTheItem) {
    const char* file = std::getenv(kFileVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(doc->IsResultsValid());
    OutDeflect& item = *doc->GetOutDeflect();
    EXPECT_TRUE(item.IsCalculated());
    const std::vector<uint8_t> block = BlockOf(item);
    plat::WriteFileAtomic(dump, reinterpret_cast<const char*>(block.data()), block.size());
}

}  // namespace deflection_file_test
