// The loads and steps along the user's path: a frame made by the New Frame
// command gets its load cases, is saved, opened by a fresh document with
// every field equal and saved again to the same bytes; a file whose loads
// count is damaged is refused with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/DocStrings.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/support/SaveTime.h"

using framedoctest::FrameDocFixture;
using framedoctest::ReadBytes;
using framedoctest::WriteBytes;

namespace {


template <class Item>
std::vector<uint8_t> Record(Item& item) {
    Archive ar(Archive::store);
    item.Serialize(ar);
    return ar.TakeBytes();
}

}  // namespace

namespace loads_frame_file_test {

class LoadsFrameFile : public FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        saved = TheNewFrameSettings();
    }
    void TearDown() override {
        TheNewFrameSettings() = saved;
        FrameDocFixture::TearDown();
    }
    // Program-wide state as a new run of the program has it; the files
    // saved so far stay where they are.
    void NewRun() {
        FrameDocFixture::TearDown();
        FrameDocFixture::SetUp();
    }
    // A frame made by the New Frame command with a dead and a live load, a
    // line load and two steps; saved under the name.
    std::string SaveFrameWithLoads(const std::string& name) {
        TheNewFrameSettings() = modeltest::PlateSettings(3, 6000.0f);
        TheNewFrameSettings().extraDeadLoad = 1.5f;
        TheNewFrameSettings().liveLoad = 3.0f;
        CFrameDoc* doc = NewFrame();
        InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
        EXPECT_EQ(loads->numOfLoadCases, 3);
        short row = -1;
        EXPECT_EQ(loads->InsertLineLoad(2, row, 1, 2, 500, 1000, 2, 4), 1);
        loads->lineLoadDescription.At(2, 1) = CStr("façade");
        loads->UpdateLoadCase(2);
        InStepsDataSet* steps = doc->GetDataSets()->GetStepsDataSet();
        steps->numOfSteps = 2;
        steps->stepRecords.Resize(3);
        steps->stepDescription.Resize(3);
        steps->lastVerticalRow.Resize(3);
        steps->lastHorizontalRow.Resize(3);
        steps->stepRecords.At(2) = StepRecord{2, 750.0f, 1};
        steps->stepDescription.At(2) = CStr("rebate");
        for (auto* t : {&steps->verticalRows, &steps->horizontalRows}) t->Resize(3, 2);
        for (auto* t : {&steps->verticalAttributes, &steps->horizontalAttributes}) t->Resize(3, 2);
        for (auto* t : {&steps->verticalTitles, &steps->horizontalTitles}) t->Resize(3, 2);
        steps->verticalRows.At(2, 1) = StepAttributeRecord{0, 2, 'Y', 5, 6, 7, 8};
        const std::string path = folder + name;
        EXPECT_TRUE(doc->OnSaveDocument(path));
        loadsBytes = Record(*loads);
        stepsBytes = Record(*steps);
        family = loads->designCodeFamily;
        characteristic = Characteristic(*loads);
        Close(doc);
        return path;
    }
    // The characteristic rows, which the file does not hold but a read
    // makes again: count, names and type codes.
    static std::vector<std::string> Characteristic(InLoadsDataSet& d) {
        std::vector<std::string> rows;
        for (int r = 1; r <= d.combinationCount.Get(InLoadsDataSet::kCharacteristic); ++r)
            rows.push_back(std::string(d.characteristicComboName.Get(r).c_str()) + "|" +
                           std::to_string(d.characteristicComboType.Get(r)));
        return rows;
    }
    NewFrameSettings saved;
    std::vector<uint8_t> loadsBytes, stepsBytes;
    int family = -1;
    std::vector<std::string> characteristic;
};

}  // namespace loads_frame_file_test

using loads_frame_file_test::LoadsFrameFile;

TEST_F(LoadsFrameFile, SavedLoadsAndStepsOpenAgainAndSaveToTheSameBytes) {
    const std::string first = SaveFrameWithLoads("loads.kpf");
    // The file is opened in a new run by a fresh document: the New Frame
    // settings do not fill it.
    NewRun();
    TheNewFrameSettings().initialDeadLoad = 9.0f;
    CFrameDoc* doc = Open(first);
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    EXPECT_EQ(loads->numOfLoadCases, 3);
    EXPECT_EQ(Record(*loads), loadsBytes);
    EXPECT_EQ(Record(*doc->GetDataSets()->GetStepsDataSet()), stepsBytes);
    EXPECT_STREQ(loads->lineLoadDescription.Get(2, 1).c_str(), "façade");
    EXPECT_EQ(loads->designCodeFamily, family);
    EXPECT_FALSE(characteristic.empty());
    EXPECT_EQ(Characteristic(*loads), characteristic);
    EXPECT_EQ(doc->GetDataSets()->GetStepsDataSet()->stepRecords.Get(2), (StepRecord{2, 750.0f, 1}));
    const std::string second = folder + "again.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(second));
    EXPECT_EQ(savetime::Blanked(ReadBytes(second)), savetime::Blanked(ReadBytes(first)));
    Close(doc);
}

TEST_F(LoadsFrameFile, ADamagedLoadsCountIsRefused) {
    const std::string path = SaveFrameWithLoads("good.kpf");
    const std::vector<uint8_t> good = ReadBytes(path);
    auto found = std::search(good.begin(), good.end(), loadsBytes.begin(), loadsBytes.end());
    ASSERT_NE(found, good.end());
    const size_t at = static_cast<size_t>(found - good.begin());
    for (int16_t cases : {int16_t(2), int16_t(4), int16_t(0), int16_t(-3)}) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = static_cast<uint8_t>(cases & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>((cases >> 8) & 0xFF);
        WriteBytes(folder + "damaged.kpf", bytes);
        ui.Reset();
        EXPECT_EQ(Open(folder + "damaged.kpf"), nullptr) << cases;
        std::string expected = LoadStr(kStrNotValidFile);
        expected.replace(expected.find("%s"), 2, "damaged.kpf");
        expected.replace(expected.find("%s"), 2, "DRUX Frame");
        EXPECT_EQ(ui.LastMessage(), expected) << cases;
    }
}

TEST_F(LoadsFrameFile, ADamagedStepsCountIsRefused) {
    const std::string path = SaveFrameWithLoads("steps.kpf");
    const std::vector<uint8_t> good = ReadBytes(path);
    auto found = std::search(good.begin(), good.end(), stepsBytes.begin(), stepsBytes.end());
    ASSERT_NE(found, good.end());
    const size_t at = static_cast<size_t>(found - good.begin());
    // The tables hold two steps: more is a damaged file.
    for (int16_t steps : {int16_t(3), int16_t(300), int16_t(-1)}) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = static_cast<uint8_t>(steps & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>((steps >> 8) & 0xFF);
        WriteBytes(folder + "damaged steps.kpf", bytes);
        ui.Reset();
        EXPECT_EQ(Open(folder + "damaged steps.kpf"), nullptr) << steps;
        std::string expected = LoadStr(kStrNotValidFile);
        expected.replace(expected.find("%s"), 2, "damaged steps.kpf");
        expected.replace(expected.find("%s"), 2, "DRUX Frame");
        EXPECT_EQ(ui.LastMessage(), expected) << steps;
    }
    // Fewer steps than the tables hold is what the file holds.
    std::vector<uint8_t> bytes = good;
    bytes[at] = 1;
    bytes[at + 1] = 0;
    WriteBytes(folder + "one step.kpf", bytes);
    CFrameDoc* doc = Open(folder + "one step.kpf");
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    EXPECT_EQ(doc->GetDataSets()->GetStepsDataSet()->numOfSteps, 1);
    Close(doc);
}
