// The loads of a tendon do not hang on the tendon walked before it along
// its strip. A post-tensioned flat plate made by File > New > Frame, its
// tendon replaced by two alike as the prestress page deletes and adds
// them, has one of the two edited as its grid cell is entered: its
// profile (the places the walk reads) or its number of tendons (its forces,
// the places the same). The edited tendon's loads, and the other's, are
// the same whichever of the two is edited: walked first or after its
// twin. The same edit made between two Calculates gives what a frame made
// with it gives, item for item.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "output/OutPrestact.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/NewFrameCommand.h"

namespace tendon_walk_order_test {

using newframecommand::CalculateRefusal;

// Every load a tendon puts on a strip, both kinds.
struct TendonLoads {
    std::vector<short> counts;
    std::vector<TendonLineLoad> lines;
    std::vector<PointLoadRecord> points, moments;
    std::vector<LoadSegmentRecord> pieces;
    friend bool operator==(const TendonLoads&, const TendonLoads&) = default;
};

TendonLoads LoadsOf(const OutPrestact& a, short t, short s) {
    TendonLoads r;
    for (short kind = 1; kind <= 2; ++kind) {
        for (int slot = 1; slot <= 3; ++slot) r.counts.push_back(a.loadCounts.Get(t, s, kind, slot));
        r.counts.push_back(a.analysisLoadCounts.Get(t, s, kind, 3));
        for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 1); ++k) r.lines.push_back(a.distributedLoads.Get(t, s, kind, k));
        for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 2); ++k) r.points.push_back(a.pointLoads.Get(t, s, kind, k));
        for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 3); ++k) r.moments.push_back(a.pointMoments.Get(t, s, kind, k));
        for (int k = 1; k <= a.analysisLoadCounts.Get(t, s, kind, 3); ++k)
            r.pieces.push_back(a.analysisLoads.Get(t, s, kind, k));
    }
    return r;
}

// An entry as the grid view makes it: the value stored, checked and its
// reaction set off; false when refused.
bool Enter(InPrestressDataSet& p, int grid, int field, int record, int sub, double value) {
    CellValueRef v;
    if (!p.GetCellValuePointer(v, field, record, grid, sub, nullptr)) return false;
    if (float* f = v.AsFloat()) *f = static_cast<float>(value);
    else if (short* sh = v.AsShort()) *sh = static_cast<short>(value);
    else return false;
    if (!p.IsCellValueValid(field, record, grid, sub, nullptr)) return false;
    return p.OnCellValueChanged(field, record, 0, grid, sub, nullptr);
}

struct Edit {
    const char* what;
    int grid, field;
    bool spanRow;  // a row of the tendon's spans (span 2), else the tendon's row
    double value;
};

class TendonWalkOrder : public newframecommand::NewFrameCommandTest {
protected:
    // The plate with two tendons alike, stressed at both ends.
    CFrameDoc* PlateOfTwoTendons() {
        CFrameDoc* doc = ThreeSpanFlatPlate(true, "2");
        if (!doc) return nullptr;
        InPrestressDataSet& p = *doc->GetDataSets()->GetPrestressDataSet();
        p.DeleteTendons(0, static_cast<short>(p.tendonCount * p.GetStripCount()));
        for (int i = 0; i < 2; ++i)
            if (!p.AddTendon(-1, 2, 3203, 0)) return nullptr;
        return p.tendonCount == 2 ? doc : nullptr;
    }
    static void Apply(CFrameDoc& doc, const Edit& e, short tendon) {
        InPrestressDataSet& p = *doc.GetDataSets()->GetPrestressDataSet();
        const int row = p.GetTendonRow(tendon, 1);
        if (e.spanRow) ASSERT_TRUE(Enter(p, e.grid, e.field, 2 - p.firstSpan.Get(tendon, 1), row, e.value));
        else ASSERT_TRUE(Enter(p, e.grid, e.field, row, 0, e.value));
    }
};

TEST_F(TendonWalkOrder, ATendonsLoadsAreTheSameWalkedFirstOrAfterItsTwin) {
    const Edit edits[] = {
        {"span 2's drape starting 600 in", 110, 1, true, 600.0},
        {"span 2 draped 80 %", 112, 16, true, 80.0},
        {"3 tendons in the row", 16, 6, false, 3.0},
    };
    CFrameDoc* made = PlateOfTwoTendons();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->Calculate(true)) << CalculateRefusal(made);
    const OutPrestact& madeLoads = *made->GetOutPrestact();
    ASSERT_GT(madeLoads.loadCounts.Get(1, 1, 2, 1), 10);
    ASSERT_TRUE(LoadsOf(madeLoads, 1, 1) == LoadsOf(madeLoads, 2, 1)) << "the two tendons are alike";
    const TendonLoads twin = LoadsOf(madeLoads, 1, 1);
    made->SetModifiedFlag(false);

    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // The first tendon edited, then the second.
        std::vector<TendonLoads> edited, other;
        std::vector<std::vector<uint8_t>> blocksOfFirst;
        for (short tendon : {1, 2}) {
            CFrameDoc* doc = PlateOfTwoTendons();
            ASSERT_NE(doc, nullptr);
            Apply(*doc, e, tendon);
            ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
            const OutPrestact& a = *doc->GetOutPrestact();
            edited.push_back(LoadsOf(a, tendon, 1));
            other.push_back(LoadsOf(a, static_cast<short>(3 - tendon), 1));
            if (tendon == 1) blocksOfFirst = filenewframe::OutputItemBlocks(doc);
            doc->SetModifiedFlag(false);
        }
        EXPECT_FALSE(edited[0] == twin) << "the edit changes the tendon's loads";
        EXPECT_TRUE(edited[0] == edited[1]) << "the edited tendon walked first and second";
        EXPECT_TRUE(other[0] == twin) << "the tendon not edited, walked after the edited one";
        EXPECT_TRUE(other[1] == twin) << "the tendon not edited, walked first";

        // The plate calculated as made, then edited and calculated again.
        CFrameDoc* doc = PlateOfTwoTendons();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
        Apply(*doc, e, 1);
        ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
        const auto again = filenewframe::OutputItemBlocks(doc);
        ASSERT_EQ(again.size(), blocksOfFirst.size());
        for (size_t i = 0; i < again.size(); ++i) EXPECT_TRUE(again[i] == blocksOfFirst[i]) << "output item " << i;
        doc->SetModifiedFlag(false);
    }
}

TEST_F(TendonWalkOrder, AProfilePassReadsAsAnotherOnlyWhereEverySegmentEntryAndAnchorageIsTheSame) {
    // The twins' passes read alike; a change of one entry of one segment
    // of the second, or of one of its anchorages, and they do not.
    struct Case {
        const char* what;
        int segment, entry;  // 0: none
        float leftShift, rightShift;
        bool alike;
    };
    const Case cases[] = {
        {"the twin as it is", 0, 0, 0.0f, 0.0f, true},
        {"a segment's start", 2, 2, 0.0f, 0.0f, false},
        {"a segment's end", 3, 3, 0.0f, 0.0f, false},
        {"a segment's coefficient", 2, 4, 0.0f, 0.0f, false},
        {"the last segment's last entry", -1, 9, 0.0f, 0.0f, false},
        {"the left anchorage", 0, 0, 1.0f, 0.0f, false},
        {"the right anchorage", 0, 0, 0.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrameDoc* doc = PlateOfTwoTendons();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
        TendonProf& prof = *doc->GetTendonProf();
        InPrestressDataSet& p = *doc->GetDataSets()->GetPrestressDataSet();
        const int count = prof.segmentCounts.Get(2, 1);
        ASSERT_GT(count, 3);
        if (c.segment != 0) {
            float& v = prof.segments.At(2, 1, c.segment > 0 ? c.segment : count, c.entry);
            v = v != 0.0f ? v * 1.000001f + 1e-6f : 1e-6f;
        }
        p.leftAnchoragePosition.At(2, 1) += c.leftShift;
        p.rightAnchoragePosition.At(2, 1) += c.rightShift;
        TendonProf::PassReads first;
        prof.BeginProfilePass(1, 1);
        prof.CopyPassReads(first);
        prof.EndProfilePass();
        prof.BeginProfilePass(2, 1);
        EXPECT_EQ(prof.PassReadsAs(first), c.alike);
        prof.EndProfilePass();
        // Outside a pass nothing reads as a pass.
        EXPECT_FALSE(prof.PassReadsAs(first));
        doc->SetModifiedFlag(false);
    }
}

}  // namespace tendon_walk_order_test
