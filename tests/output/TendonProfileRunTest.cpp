// The document's tendon profiles in a Calculate: the input check of the
// Calculate solves them, and the tendon step takes them as that solve left
// them rather than solving them again. A post-tensioned flat plate made by
// File > New > Frame shows that the profiles so taken are those a solve
// afresh gives, and that an edit of a tendon's profile between two
// Calculates reaches the second one as it reaches a frame made with the
// edit from the start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "output/OutFrame.h"
#include "platform/Archive.h"
#include "tests/app/NewFrameCommand.h"

namespace tendon_profile_run_test {

using newframecommand::CalculateRefusal;

constexpr int kAdoptedGrid = 112;  // the prestress page's "Adopted Profiles"
constexpr int kLowPointHeight = 5;  // its third height column, the low point of the span's parabola

// Everything of the document's profiles a Calculate leaves: the stored
// record, the solver's rows and the status (not stored), and the strands'
// centroid read every 100 mm along each tendon.
struct ProfileState {
    std::vector<uint8_t> stored;
    std::vector<double> solverRows;
    short status = 0;
    std::vector<float> centroid;
    int segments = 0;
};

ProfileState StateOf(CFrameDoc& doc) {
    ProfileState state;
    TendonProf* prof = doc.GetTendonProf();
    if (!prof) return state;
    Archive out(Archive::store);
    prof->Serialize(out);
    state.stored = out.TakeBytes();
    const MultiDimArray<double>& rows = prof->solverRows;
    for (int t = 0; t < rows.GetExtent(0); ++t)
        for (int s = 0; s < rows.GetExtent(1); ++s)
            for (int r = 0; r < rows.GetExtent(2); ++r)
                for (int e = 0; e < rows.GetExtent(3); ++e) state.solverRows.push_back(rows.Get(t, s, r, e));
    state.status = prof->status;
    const InPrestressDataSet& prestress = *doc.GetDataSets()->GetPrestressDataSet();
    for (short t = 1; t <= prestress.tendonCount; ++t)
        for (short s = 1; s <= prestress.GetStripCount(); ++s) {
            state.segments += prof->segmentCounts.Get(t, s);
            const float from = prestress.leftAnchoragePosition.Get(t, s);
            const float to = prestress.rightAnchoragePosition.Get(t, s);
            for (float x = from; x <= to; x += 100.0f) {
                float h = 0.0f, slope = 0.0f;
                prof->GetCentroidAt(t, s, x, &h, &slope);
                state.centroid.push_back(h);
                state.centroid.push_back(slope);
            }
        }
    return state;
}

// Bit for bit (a float that is not a number equals itself).
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void ExpectSame(const ProfileState& a, const ProfileState& b, const std::string& what) {
    EXPECT_TRUE(a.stored == b.stored) << what << ": the stored profiles";
    EXPECT_TRUE(SameBits(a.solverRows, b.solverRows)) << what << ": the solver's rows";
    EXPECT_EQ(a.status, b.status) << what;
    EXPECT_TRUE(SameBits(a.centroid, b.centroid)) << what << ": the strands' centroid";
}

// The low point height of tendon 1's first span in strip 1 raised by
// `by` mm, as the grid stores a typed value: through the cell, its check
// and the data set's reaction.
void RaiseLowPoint(CFrameDoc& doc, float by) {
    InPrestressDataSet& p = *doc.GetDataSets()->GetPrestressDataSet();
    const int sub = p.GetTendonRow(1, 1);
    CellValueRef ref;
    ASSERT_TRUE(p.GetCellValuePointer(ref, kLowPointHeight, 0, kAdoptedGrid, sub, nullptr));
    float* cell = ref.AsFloat();
    ASSERT_NE(cell, nullptr);
    const float old = *cell;
    p.SetOldValue(old);
    *cell = old + by;
    ASSERT_TRUE(p.IsCellValueValid(kLowPointHeight, 0, kAdoptedGrid, sub, nullptr)) << old + by;
    ASSERT_TRUE(p.OnCellValueChanged(kLowPointHeight, 0, 0, kAdoptedGrid, sub, nullptr));
}

class TendonProfileRun : public newframecommand::NewFrameCommandTest {};

TEST_F(TendonProfileRun, TheProfilesTheInputCheckSolvedAreThoseASolveAfreshGives) {
    CFrameDoc* doc = ThreeSpanFlatPlate(true, "2");
    ASSERT_NE(doc, nullptr);
    ASSERT_GT(doc->GetDataSets()->GetPrestressDataSet()->tendonCount, 0);
    OutFrame::ForgetTendonPiecePlan();
    ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
    const ProfileState taken = StateOf(*doc);
    ASSERT_GT(taken.segments, 0);
    ASSERT_FALSE(taken.centroid.empty());
    const auto blocks = filenewframe::OutputItemBlocks(doc);

    // The tendon steps again outside a Calculate: every profile solved
    // afresh, then the forces and loads on them.
    ASSERT_TRUE(doc->CalculateTendons());
    ExpectSame(StateOf(*doc), taken, "solved afresh");
    const auto again = filenewframe::OutputItemBlocks(doc);
    ASSERT_EQ(again.size(), blocks.size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_TRUE(again[i] == blocks[i]) << "output item " << i;
    doc->SetModifiedFlag(false);
}

TEST_F(TendonProfileRun, AProfileEditedBetweenTwoCalculatesGivesAFreshFramesResults) {
    // A frame with the edit made before its first Calculate.
    CFrameDoc* fresh = ThreeSpanFlatPlate(true, "2");
    ASSERT_NE(fresh, nullptr);
    RaiseLowPoint(*fresh, 20.0f);
    OutFrame::ForgetTendonPiecePlan();
    ASSERT_TRUE(fresh->Calculate(true)) << CalculateRefusal(fresh);
    const ProfileState edited = StateOf(*fresh);
    const auto editedBlocks = filenewframe::OutputItemBlocks(fresh);
    fresh->SetModifiedFlag(false);

    // The frame calculated as made, then edited and calculated again.
    CFrameDoc* doc = ThreeSpanFlatPlate(true, "2");
    ASSERT_NE(doc, nullptr);
    OutFrame::ForgetTendonPiecePlan();
    ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
    const ProfileState first = StateOf(*doc);
    const auto firstBlocks = filenewframe::OutputItemBlocks(doc);
    RaiseLowPoint(*doc, 20.0f);
    ASSERT_TRUE(doc->Calculate(true)) << CalculateRefusal(doc);
    const ProfileState second = StateOf(*doc);
    const auto secondBlocks = filenewframe::OutputItemBlocks(doc);
    EXPECT_FALSE(SameBits(second.centroid, first.centroid)) << "the edit moved the profile";
    EXPECT_NE(secondBlocks, firstBlocks);
    ExpectSame(second, edited, "edited");
    ASSERT_EQ(secondBlocks.size(), editedBlocks.size());
    for (size_t i = 0; i < secondBlocks.size(); ++i)
        EXPECT_TRUE(secondBlocks[i] == editedBlocks[i]) << "edited: output item " << i;
    doc->SetModifiedFlag(false);
}

}  // namespace tendon_profile_run_test
