// The tendon profiles of a frame document: the frame file keeps the
// prestress input's profiles and the document's own, and opening a file
// rebuilds their control points without solving; the document's item posts
// its messages into that document's output messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/DocStrings.h"
#include "platform/StringTable.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"
#include "tests/support/SaveTime.h"

using framedoctest::ReadBytes;
using framedoctest::WriteBytes;
using tendontest::Drape;
using tendontest::MiddleParabola;
using tendontest::NewFrameOf;
using tendontest::RoundingOption;
using tendontest::Segment;
using tendontest::TendonFrame;

namespace tendonfiletest {

class TendonProfFile : public framedoctest::FrameDocFixture {
protected:
    std::string DamagedText(const std::string& name) {
        std::string text = LoadStr(kStrNotValidFile);
        for (const std::string& arg : {name, std::string("DRUX Frame")}) text.replace(text.find("%s"), 2, arg);
        return text;
    }
    // A frame of two 8000 spans in two strips with two tendons over both,
    // calculated on the prestress input's item and solved on the
    // document's; saved with its results.
    std::string SaveTwoTendons(const std::string& name, TendonProf* embedded, TendonProf* document) {
        NewFrameOf settings(2, 8000.0f, 200.0f);
        CFrameDoc* doc = NewFrame();
        TendonFrame f(doc->GetDataSets(), 2);
        f.AddTendon(1, {MiddleParabola(), MiddleParabola()});
        Drape deeper = MiddleParabola();
        deeper.h2 = 70.0f;
        deeper.radius = 1500.0f;
        f.AddTendon(1, {deeper, deeper});
        EXPECT_EQ(f.Prestress().SolveTendonsOnDocumentItem(), 0);
        doc->SetResultsValid(true);
        if (embedded) *embedded = f.Profiles();
        if (document) *document = *doc->GetTendonProf();
        const std::string path = folder + name;
        EXPECT_TRUE(doc->OnSaveDocument(path));
        Close(doc);
        return path;
    }
};

void ExpectSameProfiles(const TendonProf& a, const TendonProf& b) {
    for (short t = 1; t <= 2; ++t)
        for (short s = 1; s <= 2; ++s) {
            SCOPED_TRACE(t * 10 + s);
            EXPECT_EQ(a.segmentCounts.Get(t, s), b.segmentCounts.Get(t, s));
            EXPECT_EQ(a.solverRowCounts.Get(t, s), b.solverRowCounts.Get(t, s));
            for (int i = 0; i < a.segments.GetExtent(2); ++i)
                for (int e = 0; e < 10; ++e) ASSERT_EQ(a.segments.Get(t, s, i, e), b.segments.Get(t, s, i, e));
            for (int sp = 0; sp < 3; ++sp) {
                EXPECT_EQ(a.pointCounts.Get(t, s, sp), b.pointCounts.Get(t, s, sp));
                for (int k = 0; k < a.pointX.GetExtent(3); ++k) {
                    ASSERT_EQ(a.pointX.Get(t, s, sp, k), b.pointX.Get(t, s, sp, k));
                    ASSERT_EQ(a.pointLevels.Get(t, s, sp, k), b.pointLevels.Get(t, s, sp, k)) << sp << " " << k;
                }
            }
            EXPECT_EQ(a.topHeight.Get(t, s), b.topHeight.Get(t, s));
            EXPECT_EQ(a.bottomHeight.Get(t, s), b.bottomHeight.Get(t, s));
        }
}

void ExpectSameControlPoints(const TendonProf& a, const TendonProf& b) {
    for (short t = 1; t <= 2; ++t)
        for (short s = 1; s <= 2; ++s) {
            SCOPED_TRACE(t * 10 + s);
            ASSERT_EQ(a.controlPointCounts.Get(t, s), b.controlPointCounts.Get(t, s));
            for (int k = 0; k <= a.controlPointCounts.Get(t, s); ++k)
                EXPECT_EQ(a.controlPoints.Get(t, s, k), b.controlPoints.Get(t, s, k)) << k;
        }
}

// Where a table of three tendon slots and three strip slots (int16) is
// followed by a four-dimensional table of the same slots.
std::vector<size_t> ProfileRecordOffsets(const std::vector<uint8_t>& bytes) {
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        return v;
    };
    std::vector<size_t> found;
    for (size_t i = 0; i + 40 < bytes.size(); ++i)
        if (word(i) == 2 && word(i + 4) == 3 && word(i + 8) == 3 && word(i + 12) == 9 && word(i + 34) == 4 &&
            word(i + 38) == 3 && word(i + 42) == 3)
            found.push_back(i);
    return found;
}

}  // namespace tendonfiletest

using tendonfiletest::TendonProfFile;

TEST_F(TendonProfFile, ProfilesAreKeptAcrossSaveAndReopenWithoutASolve) {
    TendonProf embedded, document;
    const std::string path = SaveTwoTendons("tendons.kpf", &embedded, &document);
    ASSERT_GT(embedded.segmentCounts.Get(2, 2), 0);
    ASSERT_GT(document.segmentCounts.Get(2, 2), 0);

    CFrameDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr) << ui.LastMessage();
    TendonProf& embeddedBack = *doc->GetDataSets()->GetPrestressDataSet()->GetTendonProf();
    TendonProf& documentBack = *doc->GetTendonProf();
    tendonfiletest::ExpectSameProfiles(embeddedBack, embedded);
    tendonfiletest::ExpectSameProfiles(documentBack, document);
    // The control points are rebuilt from the drape input: the prestress
    // input's as they were, the document's (which its solve never built)
    // the same.
    tendonfiletest::ExpectSameControlPoints(embeddedBack, embedded);
    tendonfiletest::ExpectSameControlPoints(documentBack, embedded);
    // Nothing was solved: the solver tables are as a new item has them.
    EXPECT_EQ(embeddedBack.solverRows.GetExtent(2), 1);
    EXPECT_EQ(documentBack.solverRows.GetExtent(2), 1);
    EXPECT_EQ(doc->GetDataSets()->GetPrestressDataSet()->spanRecords.Get(2, 2, 1).profileHeight[2], 70.0f);

    // Saved again, the file is the same but for its save time.
    const std::string again = folder + "again.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(again));
    EXPECT_EQ(savetime::Blanked(ReadBytes(again)), savetime::Blanked(ReadBytes(path)));
}

TEST_F(TendonProfFile, AStoredTableWithAnotherDimensionCountIsRefused) {
    const std::string path = SaveTwoTendons("good.kpf", nullptr, nullptr);
    const std::vector<uint8_t> good = ReadBytes(path);
    const std::vector<size_t> records = tendonfiletest::ProfileRecordOffsets(good);
    // The prestress input's record, then the results': each has a table of
    // tendon and strip counts before a table of four dimensions twice (the
    // solver row counts before the segments, the segment counts before the
    // point positions).
    ASSERT_EQ(records.size(), 4u);
    for (size_t at : records) {
        for (size_t table : {size_t(0), size_t(34)}) {
            SCOPED_TRACE(at + table);
            std::vector<uint8_t> bytes = good;
            bytes[at + table] = 3;
            WriteBytes(folder + "damaged.kpf", bytes);
            ui.Reset();
            EXPECT_EQ(Open(folder + "damaged.kpf"), nullptr);
            EXPECT_EQ(ui.LastMessage(), DamagedText("damaged.kpf"));
            EXPECT_EQ(OpenDocumentCount(), 0u);
        }
    }
}

TEST_F(TendonProfFile, TheDocumentsItemPostsIntoItsOwnOutputMessages) {
    NewFrameOf settings(2, 1000.0f, 200.0f);
    CFrameDoc* a = NewFrame();
    CFrameDoc* b = NewFrame();
    GetMainFrame()->SetCurrentDoc(229, b);
    TendonFrame f(a->GetDataSets());
    Drape flat{0, 0, 0, 0, 0, 0, 0, 500, 1000, 1000};
    flat.type = 4;
    flat.radius = 1000.0f;
    Drape rising = flat;
    rising.h4 = 600.0f;
    f.AddTendon(1, {flat, flat});
    InPrestressDataSet& prestress = f.Prestress();
    prestress.tendonCount = 2;
    prestress.ResizeForTendons();
    f.SetTendon(2, 1, {flat, rising}, 20.0f, 0.0f, 'Y');
    f.Profiles().OnTendonAdded(2);
    ASSERT_EQ(a->GetDataSets()->GetErrorCount(), 1);  // the prestress input's own calculation
    a->GetDataSets()->ClearErrors();

    EXPECT_EQ(prestress.SolveTendonsOnDocumentItem(), 1);
    CErrorList& own = a->GetOutputItemList()->GetErrorList();
    ASSERT_EQ(own.GetCount(), 1);
    EXPECT_EQ(own.GetAt(0)->msgId, 15056);
    EXPECT_EQ(own.GetAt(0)->text1, "2");
    EXPECT_EQ(own.GetAt(0)->record, 1);
    EXPECT_EQ(b->GetOutputItemList()->GetErrorList().GetCount(), 0);
    EXPECT_EQ(a->GetDataSets()->GetErrorCount(), 0);
    EXPECT_EQ(a->GetTendonProf()->status, 1);
    EXPECT_TRUE(a->GetDataSets()->NeedsUpdate(89));
}

