// The prestress input check along the user's path: "Check Logic" on a
// frame document with a faulty tendon lists the problem in the document's
// messages and the message window; the check reads the frame models and
// the tendon-profile item of the document that owns the data set, not the
// main frame's current one; a frame saved and opened again by a fresh
// document checks the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "tests/document/DocTestSupport.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/input/prestress/TendonCheckTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_input_check_doc_test {

using framedoctest::FrameDocFixture;
using tendonchecktest::CountOf;
using tendonchecktest::Find;
using tendonchecktest::Ids;
using tendonchecktest::MakeClean;
using tendonchecktest::Messages;
using tendonchecktest::Posted;
using tendontest::Drape;
using tendontest::MiddleParabola;
using tendontest::NewFrameOf;
using tendontest::TendonFrame;

class TendonInputCheckDoc : public FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        defitem::InstallItemFactories();
        codes = std::make_unique<itemtest::DefaultsDoc>(259);
        materials = std::make_unique<itemtest::DefaultsDoc>(232);
        GetMainFrame()->SetCurrentDoc(259, codes.get());
        GetMainFrame()->SetCurrentDoc(232, materials.get());
    }
    void TearDown() override {
        GetMainFrame()->SetCurrentDoc(259, nullptr);
        GetMainFrame()->SetCurrentDoc(232, nullptr);
        FrameDocFixture::TearDown();
    }
    std::unique_ptr<itemtest::DefaultsDoc> codes;
    std::unique_ptr<itemtest::DefaultsDoc> materials;

    // A new prestressed frame document of three 8 m spans with one clean
    // tendon over them.
    CFrameDoc* MakeFrame() {
        NewFrameOf settings(3, 8000.0f, 220.0f);
        TheNewFrameSettings().slabPanelWidth = TheNewFrameSettings().slabDesignWidth = 6000.0f;
        CFrameDoc* doc = NewFrame();
        if (!doc) return nullptr;
        FrameDataSets& sets = *doc->GetDataSets();
        sets.GetGeneralDataSet()->prestressed = 'Y';
        sets.GetDesignDataSet()->materialFactorReinforcement = 1.0f;
        // The design code's limit of the jacking force.
        for (int row : {4, 5, 6}) {
            CellValueRef ref;
            CGridDataItem* item = sets.GetItem(18, 0);
            if (item && item->GetCellValuePointer(ref, 0, row, 18, -1, nullptr) && ref.AsFloat()) *ref.AsFloat() = 75.0f;
        }
        sets.RebuildModels(0);
        TendonFrame f(&sets, 1);
        f.AddTendon(1, std::vector<Drape>(3, MiddleParabola()));
        MakeClean(f, 1);
        return doc;
    }
    static InPrestressDataSet& Prestress(CFrameDoc& doc) { return *doc.GetDataSets()->GetPrestressDataSet(); }
    static std::vector<Posted> Ours(CFrameDoc& doc) {
        std::vector<Posted> ours;
        for (const Posted& m : Messages(*doc.GetDataSets()))
            if (m.grid == 16 || (m.grid >= 110 && m.grid <= 116)) ours.push_back(m);
        return ours;
    }
};

TEST_F(TendonInputCheckDoc, CheckLogicListsTheTendonProblem) {
    CFrameDoc* doc = MakeFrame();
    ASSERT_NE(doc, nullptr);
    Prestress(*doc).tendonNumber.At(1, 1) = 0.0f;
    doctest::RecordingView messages;
    window.messageView = &messages;
    GetMainFrame()->SetCurrentDoc(229, doc);

    // Tools > Check Logic.
    GetMainFrame()->CheckCurrentDoc(1, -1, 1);

    const std::vector<Posted> m = Ours(*doc);
    const Posted* got = Find(m, 15074);
    ASSERT_NE(got, nullptr) << Ids(m);
    EXPECT_EQ(got->warning, 0);
    EXPECT_EQ(got->grid, 16);
    EXPECT_EQ(got->record, 0);
    EXPECT_EQ(got->field, 6);
    bool shown = false;
    for (const std::string& line : messages.lines)
        shown = shown || line.find("Tendon 1 number of tendons in the design strip = 0") != std::string::npos;
    EXPECT_TRUE(shown);
    // The check's results for the tendon-force calculation.
    EXPECT_FLOAT_EQ(Prestress(*doc).tendonLength.Get(1, 1), 24000.0f);
    window.messageView = nullptr;
}

// The axis-distance checks read the profile of the tendon-profile item of
// the document that owns the data set, which the check solves; another
// document, current in the main frame, is left alone.
TEST_F(TendonInputCheckDoc, ChecksOnTheOwningDocument) {
    CFrameDoc* doc = MakeFrame();
    ASSERT_NE(doc, nullptr);
    CFrameDoc* other = MakeFrame();
    ASSERT_NE(other, nullptr);
    GetMainFrame()->SetCurrentDoc(229, other);
    InGeneralDataSet& g = *doc->GetDataSets()->GetGeneralDataSet();
    ASSERT_EQ(doc->GetTendonProf()->segmentCounts.Get(1, 1), 0);

    // Clean: the document's item gets the tendon's profile.
    doc->GetDataSets()->ClearErrors();
    EXPECT_TRUE(Prestress(*doc).CheckInput());
    EXPECT_TRUE(Ours(*doc).empty()) << Ids(Ours(*doc));
    EXPECT_GT(doc->GetTendonProf()->segmentCounts.Get(1, 1), 0);
    EXPECT_EQ(other->GetTendonProf()->segmentCounts.Get(1, 1), 0);

    struct Case {
        int id;
        float top, bottom;  // the axis depth limits
    };
    for (const Case& c : {Case{15181, 100.0f, 20.0f}, Case{15182, 0.0f, 100.0f}}) {
        SCOPED_TRACE(c.id);
        g.topAxisDepthLimit = c.top;
        g.bottomAxisDepthLimit = c.bottom;
        doc->GetDataSets()->ClearErrors();
        EXPECT_FALSE(Prestress(*doc).CheckInput());
        const std::vector<Posted> m = Ours(*doc);
        const Posted* got = Find(m, c.id);
        ASSERT_NE(got, nullptr) << Ids(m);
        EXPECT_EQ(got->warning, 1);
        EXPECT_EQ(got->grid, 112);
        EXPECT_EQ(got->field, 1);
        EXPECT_EQ(got->sub, 0);
        EXPECT_EQ(got->record, 0);
        EXPECT_FALSE(got->text1.empty());
        EXPECT_EQ(got->text2, "1");  // the span
        EXPECT_EQ(CountOf(m, c.id == 15181 ? 15182 : 15181), 0) << Ids(m);
    }
    EXPECT_TRUE(Ours(*other).empty());
}

// A frame with a faulty tendon, saved and opened by a fresh document,
// brings the same messages and the same stored end values.
TEST_F(TendonInputCheckDoc, ReopenedFrameChecksTheSame) {
    CFrameDoc* doc = MakeFrame();
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = Prestress(*doc);
    // A design code without the steel-curve check: the steel of this frame
    // comes from its (empty) materials tables.
    doc->GetDataSets()->GetGeneralDataSet()->designCodeIdx = 3;
    p.tendonNumber.At(1, 1) = 0.0f;
    p.jackingForcePercent.At(1, 1) = 99.0f;
    p.spanRecords.At(1, 1, 2).leftTerminatingStrands = 2;
    p.spanRecords.At(1, 1, 2).leftTerminationLocation = 3900.0f;
    p.RefreshTendonMaterials();
    doc->GetDataSets()->ClearErrors();
    EXPECT_FALSE(p.CheckInput());
    const std::vector<Posted> before = Ours(*doc);
    ASSERT_NE(Find(before, 15074), nullptr) << Ids(before);
    ASSERT_NE(Find(before, 15071), nullptr);
    ASSERT_NE(Find(before, 15084), nullptr);
    const float start = p.effectiveStart.Get(1, 1), end = p.effectiveEnd.Get(1, 1);
    const std::string path = folder + "tendons.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    Close(doc);

    // A fresh process: program-wide state reset, the file read back.
    GetMainFrame()->SetCurrentDoc(229, nullptr);
    CFrameDoc* reopened = Open(path);
    ASSERT_NE(reopened, nullptr) << ui.LastMessage();
    GetMainFrame()->SetCurrentDoc(229, reopened);
    GetMainFrame()->CheckCurrentDoc(1, -1, 1);
    const std::vector<Posted> after = Ours(*reopened);
    ASSERT_EQ(after.size(), before.size()) << Ids(before) << "/ " << Ids(after);
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].id, before[i].id);
        EXPECT_EQ(after[i].warning, before[i].warning);
        EXPECT_EQ(after[i].record, before[i].record);
        EXPECT_EQ(after[i].field, before[i].field);
        EXPECT_EQ(after[i].grid, before[i].grid);
        EXPECT_EQ(after[i].sub, before[i].sub);
        EXPECT_EQ(after[i].text1, before[i].text1);
        EXPECT_EQ(after[i].text2, before[i].text2);
    }
    EXPECT_FLOAT_EQ(Prestress(*reopened).effectiveStart.Get(1, 1), start);
    EXPECT_FLOAT_EQ(Prestress(*reopened).effectiveEnd.Get(1, 1), end);
    Close(reopened);
}

}  // namespace tendon_input_check_doc_test
