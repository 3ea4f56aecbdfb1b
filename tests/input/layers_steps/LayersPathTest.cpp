// The concrete layers on a frame made by File > New > Frame: the layers'
// grid and its rules, the add and delete commands of the user layers, the
// layers' input check, and the layers record read by a second run of the
// program, also from a frame saved before the record held the layers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/app/FileNewFrame.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/support/SecondRun.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

namespace layers_path_test {

constexpr int kGrid = 6;
constexpr const char* kFileVar = "DRUX_LAYERS_TEST_FILE";
constexpr const char* kDumpVar = "DRUX_LAYERS_TEST_DUMP";

// The grid as the page shows it: one line per record, the row title and
// the six cells.
std::vector<std::string> Rows(InLayersDataSet& l) {
    std::vector<std::string> out;
    const int rows = l.GetRecordCount(kGrid, 0, nullptr);
    for (int r = 0; r < rows; ++r) {
        std::ostringstream line;
        for (int f = -1; f <= 5; ++f) {
            CellValueRef ref;
            if (!l.GetCellValuePointer(ref, f, r, kGrid, 0, nullptr)) {
                line << "?|";
                continue;
            }
            if (ref.AsText()) line << ref.AsText()->c_str();
            if (ref.AsFloat()) line << *ref.AsFloat();
            line << "|";
        }
        line << l.GetCellState(1, r, kGrid, 0, nullptr);
        out.push_back(line.str());
    }
    return out;
}

bool Enter(InLayersDataSet& l, int field, int record, float value) {
    CellValueRef ref;
    if (!l.GetCellValuePointer(ref, field, record, kGrid, 0, nullptr) || !ref.AsFloat()) return false;
    const float old = *ref.AsFloat();
    *ref.AsFloat() = value;
    if (!l.IsCellValueValid(field, record, kGrid, 0, nullptr)) {
        *ref.AsFloat() = old;
        return false;
    }
    l.OnCellValueChanged(field, record, 0, kGrid, 0, nullptr);
    return true;
}

std::vector<float> Kinds(InLayersDataSet& l) {
    std::vector<float> out;
    for (int k = 0; k <= l.lastLayer; ++k) out.push_back(l.layerKind.Get(1, k));
    return out;
}

std::vector<float> Depths(InLayersDataSet& l) {
    std::vector<float> out;
    for (int k = 0; k <= l.lastLayer; ++k) out.push_back(l.layerDims.Get(k, 1));
    return out;
}

std::vector<uint8_t> Record(CGridDataItem& item) {
    Archive ar(Archive::store);
    item.Serialize(ar);
    return ar.TakeBytes();
}

class Layers : public filenewframe::FreshRunTest {
protected:
    // File > New > Frame: a flat plate of three 8000 mm spans, slab 250.
    CFrameDoc* NewFrame() {
        CFrameDoc* doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
        if (doc) {
            sets_ = doc->GetDataSets();
            l_ = sets_->GetLayersDataSet();
        }
        return doc;
    }
    std::vector<std::string> Check() {
        sets_->ClearErrors();
        const bool ok = l_->CheckInput();
        std::vector<std::string> out;
        for (int i = 0; i < sets_->GetErrorCount(); ++i) {
            const CError* e = sets_->GetError(i);
            out.push_back(std::to_string(e->msgId) + " " + std::to_string(e->record) + " " + std::to_string(e->field) +
                          " " + std::to_string(e->gridId));
        }
        EXPECT_EQ(ok, out.empty());
        return out;
    }

    FrameDataSets* sets_ = nullptr;
    InLayersDataSet* l_ = nullptr;
};


TEST_F(Layers, ALayerAddedAboveIsSavedAndOpenedByASecondRun) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    // The slab panel and its companion, generated and read-only, with the
    // section the input model gives them at the frame's start.
    EXPECT_EQ(Rows(*l_), (std::vector<std::string>{"3|Slab Panel|0|4000|4000|4000|4000|1",
                                                    "4|Column Strip Width|250|2000|2000|2000|2000|1"}));
    EXPECT_TRUE(l_->IsGridEmpty(kGrid, kGrid, 0, 0, 0));
    // "Add a layer above" with no row selected, then -150 typed into its
    // extreme depth.
    ASSERT_TRUE(l_->AddLayerAbove(-1));
    ASSERT_TRUE(Enter(*l_, 1, 0, -150));
    EXPECT_FALSE(l_->IsGridEmpty(kGrid, kGrid, 0, 0, 0));
    const std::vector<std::string> entered = Rows(*l_);
    EXPECT_EQ(entered.front(), "2|Upturn Layer|-150|0|0|0|0|0");
    // The model rebuilt by the edit keeps the layer.
    sets_->RebuildModels(0);
    EXPECT_EQ(Rows(*l_), entered);

    const std::string path = folder_ + "layers.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const std::string dump = folder_ + "dump.txt";
    const secondrun::Result run =
        secondrun::Run("Layers.DISABLED_SecondRunOpensTheFile", {{kFileVar, path}, {kDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(dump, text));
    std::string expected;
    for (const std::string& row : entered) expected += row + "\n";
    EXPECT_EQ(text, expected);
}

TEST_F(Layers, DISABLED_SecondRunOpensTheFile) {
    const char* file = std::getenv(kFileVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    std::string text;
    for (const std::string& row : Rows(*doc->GetDataSets()->GetLayersDataSet())) text += row + "\n";
    plat::WriteFileAtomic(dump, text.data(), text.size());
}

TEST_F(Layers, AddAndDeleteTouchOnlyUserLayers) {
    ASSERT_NE(NewFrame(), nullptr);
    // Three adds above fill slots 2, 1 and 0; a fourth is refused.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(l_->AddLayerAbove(-1)) << i;
    EXPECT_FALSE(l_->AddLayerAbove(-1));
    EXPECT_EQ(Kinds(*l_), (std::vector<float>{1, 1, 1, 0, 0}));
    // Above a generated row: refused.
    EXPECT_FALSE(l_->CanAddLayerAbove(3));
    EXPECT_TRUE(l_->CanAddLayerAbove(2));
    // Below: appended, then before the selected downturn layer; refused
    // with a generated row selected.
    ASSERT_TRUE(l_->AddLayerBelow(-1));
    ASSERT_TRUE(Enter(*l_, 1, 5, 400));
    ASSERT_TRUE(l_->AddLayerBelow(5));
    // The slab's soffit as the input model gives it.
    EXPECT_EQ(Depths(*l_), (std::vector<float>{0, 0, 0, 0, 250, 0, 400}));
    EXPECT_FALSE(l_->AddLayerBelow(4));
    EXPECT_FALSE(l_->CanAddLayerBelow(4));
    EXPECT_TRUE(l_->CanAddLayerBelow(5));
    // A selection from the first generated row is refused.
    EXPECT_FALSE(l_->DeleteLayers(3, 3));
    EXPECT_EQ(l_->lastLayer, 6);
    // Upturn layers 1 and 2 with the slab row: only the user layers go,
    // their slots become empty and the slab keeps slot 3.
    ASSERT_TRUE(l_->DeleteLayers(1, 3));
    EXPECT_EQ(Kinds(*l_), (std::vector<float>{2, 2, 1, 0, 0, 1, 1}));
    EXPECT_EQ(l_->partLayer.Get(InLayersDataSet::kSlabPanel), 3);
    // The two downturn layers (records 3 and 4 now that slot 2 is first).
    ASSERT_TRUE(l_->DeleteLayers(3, 2));
    EXPECT_EQ(Kinds(*l_), (std::vector<float>{2, 2, 1, 0, 0}));
    EXPECT_EQ(l_->lastLayer, 4);
}

// The generated layers of a flat plate, a T-beam frame and a flat slab
// with drop panels made by New Frame are greyed and say on which page they
// are made; a layer the user adds says nothing.
TEST_F(Layers, AGeneratedLayerSaysWhereItIsMade) {
    using D = CNewFrameDialog;
    const std::string beam = LoadStr(78890), slab = LoadStr(78891), drop = LoadStr(78892);
    ASSERT_EQ(slab.rfind("The program makes this layer from the slab depths and widths on the Spans page", 0), 0u);
    // Each row's description and its reason.
    auto reasons = [](InLayersDataSet& l) {
        std::vector<std::string> out;
        for (int r = 0; r < l.GetRecordCount(kGrid, 0, nullptr); ++r) {
            CellValueRef ref;
            const std::string name =
                l.GetCellValuePointer(ref, 0, r, kGrid, 0, nullptr) && ref.AsText() ? ref.AsText()->c_str() : "?";
            for (int f = 0; f <= 5; ++f)
                EXPECT_EQ(l.GetDisabledReason(f, r, kGrid, 0), l.GetDisabledReason(1, r, kGrid, 0)) << name << f;
            out.push_back(name + ": " + l.GetDisabledReason(1, r, kGrid, 0));
        }
        return out;
    };
    ASSERT_NE(NewFrame(), nullptr);
    EXPECT_EQ(reasons(*l_), (std::vector<std::string>{"Slab Panel: " + slab, "Column Strip Width: " + slab}));
    ASSERT_TRUE(l_->AddLayerAbove(-1));
    EXPECT_EQ(reasons(*l_), (std::vector<std::string>{"Upturn Layer: ", "Slab Panel: " + slab,
                                                       "Column Strip Width: " + slab}));

    // Each in a new run of the program, from the New Frame settings of the
    // first start.
    auto anew = [&](const std::function<void(D&)>& fill) {
        EndRun();
        TheNewFrameSettings() = saved_;
        StartRun();
        CFrameDoc* doc = filenewframe::NewFrame(fill);
        return doc ? doc->GetDataSets()->GetLayersDataSet() : nullptr;
    };
    InLayersDataSet* tBeam = anew([](D& d) { filenewframe::FillTBeam(d, "3", "8000"); });
    ASSERT_NE(tBeam, nullptr);
    EXPECT_EQ(reasons(*tBeam), (std::vector<std::string>{"Slab Panel: " + slab, "Effective Beam Flange: " + beam,
                                                          "Downturn Beam: " + beam}));
    InLayersDataSet* drops = anew([](D& d) {
        d.SelectComboFromWindow(D::kSystem, 2);
        filenewframe::TypeInto(d, D::kSpans, "3");
        d.OnEditChange(D::kSpans);
        filenewframe::TypeInto(d, D::kSpanLength, "8000");
        filenewframe::TypeInto(d, D::kSlabDepth, "250");
        filenewframe::TypeInto(d, D::kPanelWidth, "7500");
        filenewframe::TypeInto(d, D::kHeightAbove, "3000");
        for (int id : {D::kIntWidth, D::kEdgeWidth, D::kIntLength, D::kEdgeLength})
            if (d.IsItemEnabled(id)) filenewframe::TypeInto(d, id, "600");
        filenewframe::TypeInto(d, D::kDropDepth, "400");
        filenewframe::TypeInto(d, D::kDropWidth, "2400");
        filenewframe::TypeInto(d, D::kDropLength, "2400");
    });
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(reasons(*drops), (std::vector<std::string>{"Slab Panel: " + slab, "Column Strip Width: " + slab,
                                                          "Drop Panel under Slab: " + drop}));
}

TEST_F(Layers, DepthRulesAndTheCheck) {
    ASSERT_NE(NewFrame(), nullptr);
    // A new upturn layer directly above the slab: no message.
    ASSERT_TRUE(l_->AddLayerAbove(-1));
    EXPECT_TRUE(Check().empty());
    // Entered depths stay in order: -200 above the slab at 0, not 50.
    EXPECT_FALSE(Enter(*l_, 1, 0, 50));
    ASSERT_TRUE(Enter(*l_, 1, 0, -150));
    // Widths: each pair not below 0.
    ASSERT_TRUE(Enter(*l_, 3, 0, 250));
    EXPECT_FALSE(Enter(*l_, 2, 0, -300));
    EXPECT_TRUE(Enter(*l_, 2, 0, -250));
    // A new upturn layer at 0 above the one at -150: 15139 on its depth.
    ASSERT_TRUE(l_->AddLayerAbove(-1));
    EXPECT_EQ(Check(), (std::vector<std::string>{"15139 0 1 6"}));
    ASSERT_TRUE(Enter(*l_, 1, 0, -300));
    EXPECT_TRUE(Check().empty());
    // A new downturn layer at 0 below one at 400.
    ASSERT_TRUE(l_->AddLayerBelow(-1));
    ASSERT_TRUE(Enter(*l_, 1, 4, 400));
    ASSERT_TRUE(l_->AddLayerBelow(-1));
    EXPECT_EQ(Check(), (std::vector<std::string>{"15139 5 1 6"}));
    // A description is no geometry change; a width is.
    l_->SetGeometryChanged(0);
    l_->OnCellValueChanged(0, 0, 1, kGrid, 0, nullptr);
    EXPECT_EQ(l_->IsGeometryChanged(), 0);
    l_->OnCellValueChanged(4, 0, 1, kGrid, 0, nullptr);
    EXPECT_EQ(l_->IsGeometryChanged(), 1);
}

TEST_F(Layers, TheRecordIsReadBackAndDamageIsRefused) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(l_->AddLayerAbove(-1));
    ASSERT_TRUE(Enter(*l_, 1, 0, -150));
    ASSERT_TRUE(l_->AddLayerBelow(-1));
    ASSERT_TRUE(Enter(*l_, 1, 3, 400));
    const std::vector<uint8_t> bytes = Record(*l_);
    const std::vector<std::string> before = Rows(*l_);
    {
        Archive ar(bytes, "frame.kpf", doc);
        l_->Serialize(ar);
        EXPECT_TRUE(ar.AtEnd());
    }
    EXPECT_EQ(Rows(*l_), before);
    EXPECT_EQ(Record(*l_), bytes);
    auto damaged = [&](const char* what, std::vector<uint8_t> b) {
        SCOPED_TRACE(what);
        EXPECT_THROW(
            {
                Archive ar(b, "frame.kpf", doc);
                l_->Serialize(ar);
            },
            ArchiveException);
        EXPECT_EQ(Rows(*l_), before);
    };
    std::vector<uint8_t> b = bytes;
    b[0] = 9;  // a last slot the arrays do not hold
    damaged("last slot beyond the arrays", b);
    damaged("cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 3));
}

// A frame saved by the program before the layers and elements records held
// their tables opens with its layers laid out again, and is saved in the
// full form.
TEST_F(Layers, AFrameOfTheFirstRecordFormOpens) {
    std::vector<uint8_t> bytes;
    CFrameDoc* doc = filenewframe::OpenCopyOfTestFile("three_span_frame.kpf", folder_ + "old.kpf", &bytes);
    ASSERT_NE(doc, nullptr);
    InLayersDataSet& l = *doc->GetDataSets()->GetLayersDataSet();
    EXPECT_EQ(l.partLayer.Get(InLayersDataSet::kSlabPanel), 3);
    EXPECT_EQ(Kinds(l).size(), 5u);
    EXPECT_EQ(doc->GetDataSets()->GetElementsDataSet()->GetElementCount(0), 0);
    const std::vector<std::string> rows = Rows(l);
    const std::string again = folder_ + "again.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(again));
    EXPECT_NE(framedoctest::ReadBytes(again).size(), bytes.size());
    filenewframe::CloseEveryDocument();
    auto* reopened = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(again));
    ASSERT_NE(reopened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(Rows(*reopened->GetDataSets()->GetLayersDataSet()), rows);
}

}  // namespace layers_path_test
