// Calculate gives the same numbers for the same input: a frame made by
// File > New > Frame with each shipped design-code file (a post-tensioned
// and a reinforced one-way slab, crack control at 0.2 mm) calculated twice
// leaves the same flexural design, value for value; so does a Calculate
// after Undo, after an edit undone, and a second run of the program that
// opens the saved frame and calculates it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefReinBar.h"
#include "app/MainFrame.h"
#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutputDataItem.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/design/flexure/ThreeSpanSlabTest.h"
#include "tests/support/SecondRun.h"

namespace repeat_calculate_test {

// Every value of the design's records, named by where it is, so that a
// difference says which number moved.
struct Value {
    std::string where;
    double value;
};

void Add(std::vector<Value>& out, const std::string& where, double v) { out.push_back({where, v}); }

std::vector<Value> DesignValues(const OutFramedes& s) {
    std::vector<Value> out;
    const int strips = s.results.GetExtent(0), points = s.results.GetExtent(1);
    for (int strip = 0; strip < strips; ++strip) {
        for (int p = 0; p < points; ++p) {
            for (int c = 0; c < 2 && c < s.results.GetExtent(2); ++c) {
                const std::string at =
                    "strip " + std::to_string(strip) + " point " + std::to_string(p) + " record " + std::to_string(c);
                const SectionResultRecord& r = s.results.Get(strip, p, c);
                Add(out, at + " state", r.state);
                for (int k = 0; k < 53; ++k) Add(out, at + " value " + std::to_string(k + 1), r.values[k]);
                for (int k = 0; k < 6; ++k) Add(out, at + " wide " + std::to_string(k), r.wideValues[k]);
                const SectionResultRecord::Group* groups[] = {&r.group1, &r.group2, &r.group3};
                for (int g = 0; g < 3; ++g) {
                    for (int k = 0; k < 7; ++k)
                        Add(out, at + " group" + std::to_string(g + 1) + " " + std::to_string(k), groups[g]->values[k]);
                    for (int k = 0; k < 2; ++k)
                        Add(out, at + " group" + std::to_string(g + 1) + " wide " + std::to_string(k), groups[g]->wide[k]);
                }
                for (int k = 0; k < 8; ++k) Add(out, at + " group4 " + std::to_string(k), r.group4.values[k]);
                for (int k = 0; k < 2; ++k) Add(out, at + " group4 wide " + std::to_string(k), r.group4.wide[k]);
                for (int k = 0; k < 12; ++k) Add(out, at + " end " + std::to_string(k + 1), r.endValues[k]);
                if (strip < s.faceResults.GetExtent(0) && p < s.faceResults.GetExtent(1)) {
                    const FaceResultRecord& f = s.faceResults.Get(strip, p, c);
                    Add(out, at + " face area", f.designArea);
                    Add(out, at + " face inertia", f.secondMomentOfArea);
                    Add(out, at + " face capacity", f.designCapacity);
                    Add(out, at + " face spacing", f.crackBarSpacing);
                    Add(out, at + " face diameter", f.crackBarDiameter);
                }
            }
        }
    }
    // The curvatures the deflections are found from, and the long-term
    // multipliers of the code's member methods.
    const MultiDimArray<double>& k = s.curvatures;
    if (k.GetNumDims() == 4)
        for (int a = 0; a < k.GetExtent(0); ++a)
            for (int b = 0; b < k.GetExtent(1); ++b)
                for (int c = 0; c < k.GetExtent(2); ++c)
                    for (int d = 0; d < k.GetExtent(3); ++d)
                        Add(out,
                            "curvature " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                                std::to_string(d),
                            k.Get(a, b, c, d));
    const MultiDimArray<double>& m = s.longTermMultipliers;
    if (m.GetNumDims() == 3)
        for (int a = 0; a < m.GetExtent(0); ++a)
            for (int b = 0; b < m.GetExtent(1); ++b)
                for (int c = 0; c < m.GetExtent(2); ++c)
                    Add(out, "long-term multiplier " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c),
                        m.Get(a, b, c));
    return out;
}

std::vector<uint8_t> BlockOf(OutFramedes& item) {
    Archive out(Archive::store);
    item.Serialize(out);
    return out.Bytes();
}

// The first few values that differ, as a message.
std::string Differences(const std::vector<Value>& was, const std::vector<Value>& now) {
    if (was.size() != now.size()) return "sizes " + std::to_string(was.size()) + " and " + std::to_string(now.size());
    std::string text;
    int shown = 0;
    for (size_t k = 0; k < was.size() && shown < 12; ++k) {
        if (was[k].value == now[k].value) continue;
        char line[200];
        std::snprintf(line, sizeof line, "%s: %.9g then %.9g\n", was[k].where.c_str(), was[k].value, now[k].value);
        text += line;
        ++shown;
    }
    return text;
}

class RepeatCalculate : public ThreeSpanSlabTest {
protected:
    // The slab with crack control at a design crack width of 0.2 mm.
    CFrameDoc* CrackControlledSlab(bool prestressed) {
        CFrameDoc* doc = ThreeSpanSlab(prestressed);
        if (doc) doc->GetDataSets()->GetDesignDataSet()->crackWidthOption = 3;  // 0.2 mm
        return doc;
    }
};

const char* const kCodes[] = {"AS3600-2018", "AS3600-2009", "AS3600", "ACI-318", "Eurocode 2", "BS 8110",
                              "SABS-0100", "CP 65", "CP 2013", "IS 456-1343", "CSA A23.3", "AS1480-81"};


// The frame's input as the file stores it.
std::vector<uint8_t> InputBlock(CFrameDoc* doc) {
    Archive out(Archive::store);
    doc->GetDataSets()->Serialize(out);
    return out.Bytes();
}

void ExpectSameItems(const std::vector<std::vector<uint8_t>>& was, const std::vector<std::vector<uint8_t>>& now) {
    ASSERT_EQ(now.size(), was.size());
    for (size_t i = 0; i < was.size(); ++i) EXPECT_TRUE(now[i] == was[i]) << "output item " << i;
}

// Every case calculated twice in a row: the input is what it was, and the
// design and every item after it the same, value for value. Each frame is
// saved after its first Calculate; a second run of the program opens every
// file and calculates it, and its design is the first one's again.
TEST_F(RepeatCalculate, ASecondCalculateAndASecondRunOfEveryShippedCodesSlabGiveTheSameDesign) {
    int run = 0;
    std::string files;
    std::vector<std::vector<uint8_t>> firstBlocks;
    std::vector<std::string> names;
    const std::string shared = testenv::MakeTempFolder("RepeatCalculateFiles");
    for (const char* code : kCodes) {
        for (bool prestressed : {true, false}) {
            const std::string where = std::string(code) + (prestressed ? " post-tensioned" : " reinforced");
            SCOPED_TRACE(where);
            folder_ = testenv::MakeTempFolder("RepeatCalculate" + std::to_string(++run));
            filenewframe::StartRun(folder_, &window_, code);
            saved_ = TheNewFrameSettings();
            CFrameDoc* doc = CrackControlledSlab(prestressed);
            ASSERT_NE(doc, nullptr);
            ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
            const std::vector<uint8_t> input = InputBlock(doc);
            const std::vector<Value> first = DesignValues(*doc->GetOutFramedes());
            const std::vector<uint8_t> firstBlock = BlockOf(*doc->GetOutFramedes());
            const auto firstItems = filenewframe::OutputItemBlocks(doc);
            EXPECT_FALSE(first.empty());
            const std::string path = shared + "slab" + std::to_string(run) + ".kpf";
            ASSERT_TRUE(doc->OnSaveDocument(path));
            files += path + ";";
            firstBlocks.push_back(firstBlock);
            names.push_back(where);

            ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
            EXPECT_TRUE(InputBlock(doc) == input) << "the second Calculate changed the input";
            EXPECT_EQ(Differences(first, DesignValues(*doc->GetOutFramedes())), "");
            EXPECT_TRUE(BlockOf(*doc->GetOutFramedes()) == firstBlock);
            ExpectSameItems(firstItems, filenewframe::OutputItemBlocks(doc));
            doc->SetModifiedFlag(false);
            filenewframe::EndRun();
            TheNewFrameSettings() = saved_;
        }
    }
    const secondrun::Result second = secondrun::Run("RepeatCalculate.DISABLED_SecondRunCalculatesEachFile",
                                                    {{"DRUX_TEST_REPEAT_FILES", files}});
    ASSERT_TRUE(second.Passed()) << second.output;
    for (size_t k = 0; k < firstBlocks.size(); ++k) {
        const std::string dump = shared + "slab" + std::to_string(k + 1) + ".kpf.design";
        std::ifstream in(dump, std::ios::binary);
        const std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(read == firstBlocks[k]) << names[k] << ": the second run's design differs";
    }
}

// The second run: each file opened by a fresh document, calculated, and
// its design block written beside it.
TEST_F(RepeatCalculate, DISABLED_SecondRunCalculatesEachFile) {
    const char* list = std::getenv("DRUX_TEST_REPEAT_FILES");
    ASSERT_NE(list, nullptr);
    std::string files = list;
    int run = 0;
    for (size_t at = 0, end; (end = files.find(';', at)) != std::string::npos; at = end + 1) {
        const std::string path = files.substr(at, end - at);
        SCOPED_TRACE(path);
        folder_ = testenv::MakeTempFolder("RepeatCalculateSecond" + std::to_string(++run));
        filenewframe::StartRun(folder_, &window_);
        auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
        const std::vector<uint8_t> block = BlockOf(*doc->GetOutFramedes());
        const std::string dump = path + ".design";
        plat::WriteFileAtomic(dump, reinterpret_cast<const char*>(block.data()), block.size());
        doc->SetModifiedFlag(false);
        filenewframe::EndRun();
    }
}

// Undo and Redo around Calculate: the frame calculated, its capacity
// reduction factor edited and the frame calculated again, then Undo and Calculate give the first design
// again, and Redo and Calculate the edited one.
TEST_F(RepeatCalculate, UndoAndRedoBringBackTheDesignOfTheirInput) {
    int run = 0;
    for (const char* code : {"AS3600", "ACI-318", "Eurocode 2", "CSA A23.3"}) {
        SCOPED_TRACE(code);
        folder_ = testenv::MakeTempFolder("RepeatCalculateUndo" + std::to_string(++run));
        filenewframe::StartRun(folder_, &window_, code);
        saved_ = TheNewFrameSettings();
        GetMainFrame()->CreateUndoList(10);
        CFrameDoc* doc = CrackControlledSlab(true);
        ASSERT_NE(doc, nullptr);
        GetMainFrame()->ClearUndo();
        GetMainFrame()->AddUndo("Initial", doc);
        ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
        const std::vector<Value> first = DesignValues(*doc->GetOutFramedes());

        // The design data page's capacity reduction factor for flexure
        // lowered by 0.05.
        InDesignDataSet& design = *doc->GetDataSets()->GetDesignDataSet();
        const float phi = design.phiFlexure;
        design.phiFlexure = phi - 0.05f;
        GetMainFrame()->AddUndo("Design:Flexure Phi", doc);
        ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
        const std::vector<Value> edited = DesignValues(*doc->GetOutFramedes());
        ASSERT_NE(Differences(first, edited), "") << "the factor changed nothing";

        ASSERT_TRUE(GetMainFrame()->OnUndo());
        EXPECT_EQ(doc->GetDataSets()->GetDesignDataSet()->phiFlexure, phi);
        ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
        EXPECT_EQ(Differences(first, DesignValues(*doc->GetOutFramedes())), "");
        ASSERT_TRUE(GetMainFrame()->OnRedo());
        ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
        EXPECT_EQ(Differences(edited, DesignValues(*doc->GetOutFramedes())), "");

        doc->SetModifiedFlag(false);
        GetMainFrame()->ClearUndo();
        filenewframe::EndRun();
        TheNewFrameSettings() = saved_;
    }
}

// The edit that scales one value of the slab concrete's grade in the
// frame's concrete table.
std::function<void(CFrameDoc&)> ScaleSlabConcrete(MultiDimArray<float> ConcretePropertySet::*field, float factor) {
    return [field, factor](CFrameDoc& doc) {
        auto* table = dynamic_cast<InConcreteDataSet*>(doc.GetDataItem(26, 0));
        ASSERT_NE(table, nullptr);
        const short grade = doc.GetDataSets()->GetGeneralDataSet()->spanConcrete;
        (table->GetCodeRecord().*field).At(grade) *= factor;
    };
}

// An edit between two Calculates of what the design section reads at every
// point (the bar table, the design zones, the concrete table): the second
// Calculate gives the design that a program started afresh gives for the
// frame made with the same edit, and the edit changes the design.
TEST_F(RepeatCalculate, AnEditBetweenTwoCalculatesGivesTheDesignOfAFreshFrameWithTheEdit) {
    struct Edit {
        const char* what;
        std::function<void(CFrameDoc&)> apply;
    };
    const Edit edits[] = {
        {"the design zones' bar type yields at 400 MPa",
         [](CFrameDoc& doc) {
             InReinfDataSet& reinf = *doc.GetDataSets()->GetReinfDataSet();
             auto* bars = dynamic_cast<DefReinBar*>(doc.GetDataItem(27, 0));
             ASSERT_NE(bars, nullptr);
             bars->Types().At(reinf.generalReinf.Get(0).materialRow).yieldStress = 400.0f;
         }},
        {"the bottom design zones take the next bar size",
         [](CFrameDoc& doc) {
             InReinfDataSet& reinf = *doc.GetDataSets()->GetReinfDataSet();
             for (int r = 1; r <= reinf.layerCounts.Get(1, 1); ++r) {
                 ReinfLayer& zone = reinf.layers.At(1, 1, r);
                 zone.barSize = static_cast<short>(zone.barSize + 1);
                 zone.maxBarSize = std::max(zone.maxBarSize, zone.barSize);
             }
         }},
        // The section of the points of span 2 itself: its widths, its
        // depth and the depths of its design layers.
        {"span 2's panel is 800 mm wide",
         [](CFrameDoc& doc) {
             InSpansDataSet& spans = *doc.GetDataSets()->GetSpansDataSet();
             spans.panelWidth.At(2, 1) = spans.panelWidth.At(2, 2) = 800.0f;
             ASSERT_TRUE(spans.OnCellValueChanged(3, 2, 0, 0, 0, nullptr));
             doc.GetDataSets()->ApplyGeometryChanges();
         }},
        {"span 2 is 260 mm deep",
         [](CFrameDoc& doc) {
             InSpansDataSet& spans = *doc.GetDataSets()->GetSpansDataSet();
             spans.slabDepth.At(2) = 260.0f;
             ASSERT_TRUE(spans.OnCellValueChanged(1, 2, 0, 0, 0, nullptr));
             doc.GetDataSets()->ApplyGeometryChanges();
         }},
        // The exposure the shrinkage and creep of the long-term cases take.
        {"the relative humidity is 80 %",
         [](CFrameDoc& doc) { doc.GetDataSets()->GetDesignDataSet()->relativeHumidity = 80.0f; }},
        // The concrete curve the cracked-section searches of the service,
        // transfer and deflection checks integrate: its peak stress and
        // the strain at that stress.
        {"the slab concrete's mean strength is 1.1 times its own",
         ScaleSlabConcrete(&ConcretePropertySet::meanStrength, 1.1f)},
        {"the slab concrete's strain at peak stress is 1.2 times its own",
         ScaleSlabConcrete(&ConcretePropertySet::strainAtPeakStress, 1.2f)},
        {"the slab concrete's lower tensile strength is 0.6 of its own",
         ScaleSlabConcrete(&ConcretePropertySet::lowerTensileStrength, 0.6f)},
    };
    int run = 0;
    for (bool prestressed : {true, false}) {
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(edit.what) + (prestressed ? ", post-tensioned" : ", reinforced"));
            folder_ = testenv::MakeTempFolder("RepeatCalculateEdit" + std::to_string(++run));
            filenewframe::StartRun(folder_, &window_, "AS3600-2018");
            saved_ = TheNewFrameSettings();
            CFrameDoc* doc = CrackControlledSlab(prestressed);
            ASSERT_NE(doc, nullptr);
            ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
            const std::vector<Value> first = DesignValues(*doc->GetOutFramedes());
            edit.apply(*doc);
            ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
            const std::vector<Value> edited = DesignValues(*doc->GetOutFramedes());
            EXPECT_NE(Differences(first, edited), "") << "the edit changed nothing";
            doc->SetModifiedFlag(false);
            filenewframe::EndRun();
            TheNewFrameSettings() = saved_;

            folder_ = testenv::MakeTempFolder("RepeatCalculateEdit" + std::to_string(++run));
            filenewframe::StartRun(folder_, &window_, "AS3600-2018");
            CFrameDoc* fresh = CrackControlledSlab(prestressed);
            ASSERT_NE(fresh, nullptr);
            edit.apply(*fresh);
            ASSERT_TRUE(fresh->Calculate(true)) << FirstError(fresh);
            EXPECT_EQ(Differences(DesignValues(*fresh->GetOutFramedes()), edited), "");
            fresh->SetModifiedFlag(false);
            filenewframe::EndRun();
            TheNewFrameSettings() = saved_;
        }
    }
}

}  // namespace repeat_calculate_test
