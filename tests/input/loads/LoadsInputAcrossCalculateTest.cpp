// The loads input across Calculate. The frame file keeps, with the load
// cases, the running number of each "Moving Loads" case among them (0 for
// every other case); the calculation numbers the cases again when it
// generates the moving-load positions. The numbers are the load cases' own
// derived data, so the data set keeps them current with its cases (New
// Frame, a case added or deleted, a load definition changed, a record read
// or written): Calculate then finds them as it makes them, and leaves the
// stored input byte for byte as it was and the frame unmodified. A frame
// saved without Calculate and calculated by a second run of the program
// therefore gives the results of the first run's Calculate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutputDataItem.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/design/flexure/ThreeSpanSlabTest.h"
#include "tests/support/SecondRun.h"

namespace loads_input_across_calculate_test {

constexpr const char* kFilesVar = "DRUX_TEST_LOADS_ACROSS_CALCULATE_FILES";

// The loads record as the frame file stores it.
std::vector<uint8_t> LoadsRecord(CFrameDoc* doc) {
    Archive out(Archive::store);
    doc->GetDataSets()->GetItem(9, 0)->Serialize(out);
    return out.TakeBytes();
}

// The frame's whole input (every data set) as the file stores it.
std::vector<uint8_t> InputBlock(CFrameDoc* doc) {
    Archive out(Archive::store);
    doc->GetDataSets()->Serialize(out);
    return out.TakeBytes();
}

InLoadsDataSet& Loads(CFrameDoc* doc) { return *doc->GetDataSets()->GetLoadsDataSet(); }

// The stored block of every output item (points, properties, tendons,
// analysis, design and the items after it), each behind its length, in one
// buffer that a second run can write and the first compare.
std::vector<uint8_t> ItemBlocks(CFrameDoc* doc) {
    std::vector<uint8_t> all;
    COutputDataItemList* list = doc->GetOutputItemList();
    for (int i = 0; i < list->GetCount(); ++i) {
        Archive out(Archive::store);
        if (OutputDataItem* item = list->GetAt(i)) item->Serialize(out);
        const std::vector<uint8_t> block = out.TakeBytes();
        const uint32_t size = static_cast<uint32_t>(block.size());
        const auto* head = reinterpret_cast<const uint8_t*>(&size);
        all.insert(all.end(), head, head + sizeof size);
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

// The blocks of a buffer that ItemBlocks made.
std::vector<std::vector<uint8_t>> SplitBlocks(const std::vector<uint8_t>& all) {
    std::vector<std::vector<uint8_t>> blocks;
    for (size_t at = 0; at + sizeof(uint32_t) <= all.size();) {
        uint32_t size = 0;
        std::memcpy(&size, all.data() + at, sizeof size);
        at += sizeof size;
        if (at + size > all.size()) break;
        blocks.emplace_back(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + size));
        at += size;
    }
    return blocks;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    plat::ReadFileBytes(path, bytes);
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// The moving-case numbers of the data set, case 0 (no case) first.
std::vector<short> Numbers(const InLoadsDataSet& loads) {
    std::vector<short> numbers;
    for (int i = 0; i < loads.movingCaseNumber.GetExtent(0); ++i) numbers.push_back(loads.movingCaseNumber.Get(i));
    return numbers;
}

class LoadsInputAcrossCalculate : public ThreeSpanSlabTest {
protected:
    // The load-case grid's "Load Definition" of the case (1-based) set to
    // the choice, as the grid sets it.
    static void SetDefinition(CFrameDoc* doc, short loadCase, short definition) {
        InLoadsDataSet& loads = Loads(doc);
        CellValueRef ref;
        constexpr int kDefinitionField = 1;
        ASSERT_TRUE(loads.GetCellValuePointer(ref, kDefinitionField, loadCase - 1, InLoadsDataSet::kLoadCaseGrid, 0,
                                              nullptr));
        ASSERT_NE(ref.AsShort(), nullptr);
        *ref.AsShort() = definition;
        ASSERT_TRUE(loads.IsCellValueValid(kDefinitionField, loadCase - 1, InLoadsDataSet::kLoadCaseGrid, 0, nullptr));
        ASSERT_TRUE(loads.OnCellValueChanged(kDefinitionField, loadCase - 1, 0, InLoadsDataSet::kLoadCaseGrid, 0,
                                             nullptr));
    }
};

struct SlabCase {
    const char* code;
    bool prestressed;
};

const SlabCase kSlabs[] = {
    {"AS3600-2018", false},
    {"AS3600-2018", true},
    {"ACI-318", false},
    {"ACI-318", true},
};

// Each slab as File > New > Frame makes it, saved at once. Its Calculate
// leaves the loads record, and the whole input with it, as it was, byte
// for byte. A second
// run of the program opens each file saved uncalculated, finds the same
// loads record, calculates it, and its results are the first run's.
TEST_F(LoadsInputAcrossCalculate, CalculateKeepsTheSavedLoadsAndASecondRunCalculatesTheSame) {
    const std::string shared = testenv::MakeTempFolder("LoadsAcrossCalculateFiles");
    std::string files;
    std::vector<std::string> paths, names;
    std::vector<std::vector<uint8_t>> records, items;
    int run = 0;
    for (const SlabCase& c : kSlabs) {
        const std::string name = std::string(c.code) + (c.prestressed ? " post-tensioned" : " reinforced");
        SCOPED_TRACE(name);
        folder_ = testenv::MakeTempFolder("LoadsAcrossCalculate" + std::to_string(++run));
        filenewframe::StartRun(folder_, &window_, c.code);
        saved_ = TheNewFrameSettings();
        CFrameDoc* doc = ThreeSpanSlab(c.prestressed);
        ASSERT_NE(doc, nullptr);
        // New Frame numbered the cases (Self Weight and Live Load, neither
        // of moving loads).
        EXPECT_EQ(Numbers(Loads(doc)), (std::vector<short>{0, 0, 0}));

        const std::string path = shared + "slab" + std::to_string(run) + ".kpf";
        ASSERT_TRUE(doc->OnSaveDocument(path));
        EXPECT_FALSE(doc->IsModified());
        const std::vector<uint8_t> before = LoadsRecord(doc);
        const std::vector<uint8_t> input = InputBlock(doc);

        ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
        EXPECT_TRUE(LoadsRecord(doc) == before) << "Calculate changed the stored loads";
        EXPECT_TRUE(InputBlock(doc) == input) << "Calculate changed the stored input";

        paths.push_back(path);
        names.push_back(name);
        records.push_back(before);
        items.push_back(ItemBlocks(doc));
        files += path + ";";
        doc->SetModifiedFlag(false);
        filenewframe::EndRun();
        TheNewFrameSettings() = saved_;
    }

    const secondrun::Result second =
        secondrun::Run("LoadsInputAcrossCalculate.DISABLED_SecondRunOpensAndCalculatesEachFile", {{kFilesVar, files}});
    ASSERT_TRUE(second.Passed()) << second.output;
    for (size_t k = 0; k < paths.size(); ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_TRUE(ReadBytes(paths[k] + ".opened") == records[k]) << "the opened loads differ from the saved";
        EXPECT_TRUE(ReadBytes(paths[k] + ".calculated") == records[k]) << "the second run's Calculate changed the loads";
        const auto first = SplitBlocks(items[k]);
        const auto other = SplitBlocks(ReadBytes(paths[k] + ".items"));
        ASSERT_EQ(other.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(other[i] == first[i]) << "output item " << i;
    }
}

// The second run: each file opened by a fresh document, its loads record
// written beside it as opened and after Calculate, with every output item.
TEST_F(LoadsInputAcrossCalculate, DISABLED_SecondRunOpensAndCalculatesEachFile) {
    const char* list = std::getenv(kFilesVar);
    ASSERT_NE(list, nullptr);
    const std::string files = list;
    int run = 0;
    for (size_t at = 0, end; (end = files.find(';', at)) != std::string::npos; at = end + 1) {
        const std::string path = files.substr(at, end - at);
        SCOPED_TRACE(path);
        folder_ = testenv::MakeTempFolder("LoadsAcrossCalculateSecond" + std::to_string(++run));
        filenewframe::StartRun(folder_, &window_);
        auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        WriteBytes(path + ".opened", LoadsRecord(doc));
        ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
        WriteBytes(path + ".calculated", LoadsRecord(doc));
        WriteBytes(path + ".items", ItemBlocks(doc));
        doc->SetModifiedFlag(false);
        filenewframe::EndRun();
    }
}

// The numbers follow the load cases through the user's edits: each step's
// numbers are counted by hand from the rule (the Moving Loads cases
// numbered 1, 2, ... in case order, every other case 0; entry 0 stands for
// no case). After each step the frame is saved and opened again, and the
// frame read holds the same numbers; the next step edits it. The last
// frame's Calculate, which generates the moving-load positions, finds the
// numbers as they are and leaves the stored loads as they were.
TEST_F(LoadsInputAcrossCalculate, TheMovingCaseNumbersFollowTheLoadCases) {
    folder_ = testenv::MakeTempFolder("LoadsAcrossCalculateNumbers");
    filenewframe::StartRun(folder_, &window_, "AS3600-2018");
    saved_ = TheNewFrameSettings();
    CFrameDoc* doc = ThreeSpanSlab(false);
    ASSERT_NE(doc, nullptr);
    // A moving line load of 10 kN/m over 2000 mm given to a case.
    auto giveMovingLoad = [&](short loadCase) {
        short row = -1;
        ASSERT_EQ(Loads(doc).InsertMovingLineLoad(loadCase, row, 0.0f, 2000.0f, 10.0f, 10.0f), 1);
    };
    struct Step {
        const char* what;
        std::function<void()> edit;
        std::vector<short> numbers;
    };
    const std::vector<Step> steps = {
        {"three Alternate LL cases added (cases 3 to 5)",
         [&] {
             for (int k = 0; k < 3; ++k) ASSERT_EQ(Loads(doc).AddLoadCase(-1, InLoadsDataSet::kAlternateLive), 1);
         },
         {0, 0, 0, 0, 0, 0}},
        {"case 3 made of moving loads",
         [&] {
             SetDefinition(doc, 3, 3);
             giveMovingLoad(3);
         },
         {0, 0, 0, 1, 0, 0}},
        {"case 5 made of moving loads",
         [&] {
             SetDefinition(doc, 5, 3);
             giveMovingLoad(5);
         },
         {0, 0, 0, 1, 0, 2}},
        {"case 4 deleted: the moving cases are 3 and 4", [&] { ASSERT_EQ(Loads(doc).DeleteLoadCases(3, 1), 1); },
         {0, 0, 0, 1, 2}},
        {"a case inserted before case 3", [&] { ASSERT_EQ(Loads(doc).AddLoadCase(2, InLoadsDataSet::kAlternateLive), 1); },
         {0, 0, 0, 0, 1, 2}},
        {"case 4 back to applied loads", [&] { SetDefinition(doc, 4, 0); }, {0, 0, 0, 0, 0, 1}},
    };
    int k = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        EXPECT_EQ(Numbers(Loads(doc)), step.numbers);
        const std::string path = folder_ + "step" + std::to_string(++k) + ".kpf";
        ASSERT_TRUE(doc->OnSaveDocument(path));
        // The reader opens a copy: the saved path is the open frame's own.
        const std::string copy = folder_ + "read" + std::to_string(k) + ".kpf";
        WriteBytes(copy, ReadBytes(path));
        // File > Open, which closes the frame saved; the next step edits
        // the frame opened.
        auto* read = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(copy));
        ASSERT_NE(read, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        doc = read;
        EXPECT_EQ(Numbers(Loads(doc)), step.numbers);
    }
    const std::vector<uint8_t> before = LoadsRecord(doc);
    ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
    EXPECT_EQ(Numbers(Loads(doc)), steps.back().numbers);
    EXPECT_EQ(Loads(doc).numOfMovingCases, 1);
    EXPECT_GT(Loads(doc).numOfMovingGeneratedCases, 0);
    EXPECT_TRUE(LoadsRecord(doc) == before) << "Calculate changed the stored loads";
    doc->SetModifiedFlag(false);
    filenewframe::EndRun();
    TheNewFrameSettings() = saved_;
}

}  // namespace loads_input_across_calculate_test
