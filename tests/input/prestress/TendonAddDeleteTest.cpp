// Adding and deleting tendons on a frame of two design strips: appending,
// inserting before a tendon (every per-tendon table and the tendon-profile
// item move the later tendons up), the anchorage types and reverse curves
// of the three stressing variants, deleting whole tendons from grid rows,
// and the tendon limit.
#include <gtest/gtest.h>

#include "document/ColoredCellList.h"
#include "document/dataset/FrameLimits.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_add_delete_test {

using tendontest::TendonFrame;

class TendonAddDelete : public frametest::FrameFixture {};

#define TENDON_TEST_TABLES(X)                                                                                    \
    X(endSlopes) X(tendonLength) X(steel) X(anchorageEnds) X(ductMaterial) X(tendonEnds) X(prestressType)          \
    X(includeSecondaryEffects) X(externalTendon) X(groutedAtTransfer) X(anchorageSize) X(strandCount) X(steelType) \
    X(profileOrientation) X(steelDiameter) X(tendonNumber) X(tendonSpacing) X(topCover) X(bottomCover)            \
    X(endSpanBottomCover) X(leftAnchorageColumn) X(leftAnchorageDistance) X(leftAnchorageType)                    \
    X(rightAnchorageColumn) X(rightAnchorageDistance) X(rightAnchorageType) X(stackedTendons)                      \
    X(leftAnchorageOffset) X(rightAnchorageOffset) X(spareTendonValue) X(leftAnchoragePosition)                    \
    X(rightAnchoragePosition) X(effectiveStart) X(effectiveEnd) X(tendonExtent) X(firstSpan) X(lastSpan)          \
    X(spareFlags) X(coupler) X(reverseCurve) X(jackingForcePercent) X(jackingSequence) X(spanRecords)             \
    X(balanceFractions) X(profileCalcState) X(leftAnchorageCheckPending) X(rightAnchorageCheckPending)            \
    X(tendonStatus) X(spanTendonCount) X(profileStatus)

// Every per-tendon table whose tendon extent is not tendonCount + 1.
std::vector<std::string> WrongExtents(const InPrestressDataSet& p) {
    std::vector<std::string> wrong;
#define TENDON_TEST_CHECK(table) \
    if (p.table.GetExtent(0) != p.tendonCount + 1) wrong.push_back(#table);
    TENDON_TEST_TABLES(TENDON_TEST_CHECK)
#undef TENDON_TEST_CHECK
    return wrong;
}

// Marks tendon t in every table with values that identify it.
void Mark(InPrestressDataSet& p, short t, float v) {
    p.spareTendonValue.At(t) = v;
    p.tendonNumber.At(t, 2) = v;
    p.jackingSequence.At(t, 6) = v;
    p.coupler.At(t, 2, 1) = 'Y';
    p.spanRecords.At(t, 2, 1).spareValue126 = v;
    p.balanceFractions.At(t, 1, 3) = v;
    p.endSlopes.At(t, 2, 1, 1, 1) = v;
    p.steel.At(t).weight = v;
    p.ductMaterial.At(t, 2).wobbleFactor = v;
}

void ExpectMarked(const InPrestressDataSet& p, short t, float v) {
    EXPECT_EQ(p.spareTendonValue.Get(t), v);
    EXPECT_EQ(p.tendonNumber.Get(t, 2), v);
    EXPECT_EQ(p.jackingSequence.Get(t, 6), v);
    EXPECT_EQ(p.coupler.Get(t, 2, 1), 'Y');
    EXPECT_EQ(p.spanRecords.Get(t, 2, 1).spareValue126, v);
    EXPECT_EQ(p.balanceFractions.Get(t, 1, 3), v);
    EXPECT_EQ(p.endSlopes.Get(t, 2, 1, 1, 1), v);
    EXPECT_EQ(p.steel.Get(t).weight, v);
    EXPECT_EQ(p.ductMaterial.Get(t, 2).wobbleFactor, v);
}

TEST_F(TendonAddDelete, AppendAndInsertMoveEveryPerTendonTable) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.GetStripCount(), 2);
    // The three add commands on a frame without tendons.
    EXPECT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    EXPECT_EQ(p.AddTendon(-1, 0, 3203, 0), 1);
    EXPECT_EQ(p.AddTendon(-1, 1, 3203, 0), 1);
    ASSERT_EQ(p.tendonCount, 3);
    EXPECT_TRUE(WrongExtents(p).empty());
    // Anchorage types: 0 at the stressed ends.
    struct Ends { short tendon, left, right; };
    for (const Ends& e : {Ends{1, 0, 0}, Ends{2, 0, 1}, Ends{3, 1, 0}})
        for (short s = 1; s <= 2; ++s) {
            EXPECT_EQ(p.leftAnchorageType.Get(e.tendon, s), e.left) << e.tendon;
            EXPECT_EQ(p.rightAnchorageType.Get(e.tendon, s), e.right) << e.tendon;
            EXPECT_EQ(p.spanRecords.Get(e.tendon, s, 1).drapeTo, 3203);
            EXPECT_GE(p.firstSpan.Get(e.tendon, s), 0);
        }
    // The tendon grid selects the new tendon's first row.
    EXPECT_EQ(p.selectionTarget, p.GetTendonRow(3, 1));

    // Insert before tendon 2 (its strip-1 row): tendons 2 and 3 move up.
    Mark(p, 2, 22.0f);
    Mark(p, 3, 33.0f);
    const int segmentsBefore = f.Profiles().segments.GetExtent(0);
    const short row = p.GetTendonRow(2, 1);
    EXPECT_EQ(p.AddTendon(row, 2, 3203, 0), 1);
    ASSERT_EQ(p.tendonCount, 4);
    EXPECT_EQ(WrongExtents(p), std::vector<std::string>());
    ExpectMarked(p, 3, 22.0f);
    ExpectMarked(p, 4, 33.0f);
    EXPECT_NE(p.spareTendonValue.Get(2), 22.0f);
    EXPECT_EQ(f.Profiles().segments.GetExtent(0), segmentsBefore + 1);
    EXPECT_EQ(p.selectionTarget, row);
}

// A tendon added beside others marks its rows in the cell lists' colour
// of a change (sky blue, RGB 135, 206, 250): the row of its last strip
// keeps it, and the row marked before it turns the lists' earlier colour,
// as only the lists' own colour does.
TEST_F(TendonAddDelete, AnAddedTendonsRowsTakeTheCellListsChangeColour) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    EXPECT_EQ(f.sets->GetHighlightColour(16, p.GetTendonRow(2, 2), 0, 0, 0), kColourError);
    EXPECT_EQ(f.sets->GetHighlightColour(16, p.GetTendonRow(2, 1), 0, 0, 0), kColourEarlierError);
}

TEST_F(TendonAddDelete, DeletingRowsDeletesWholeTendons) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    for (int i = 0; i < 4; ++i) ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    for (short t = 1; t <= 4; ++t) Mark(p, t, 10.0f * t);
    // A strip-2 row of tendon 2 deletes the whole tendon.
    p.DeleteTendons(p.GetTendonRow(2, 2), 1);
    ASSERT_EQ(p.tendonCount, 3);
    EXPECT_TRUE(WrongExtents(p).empty());
    ExpectMarked(p, 2, 30.0f);
    ExpectMarked(p, 3, 40.0f);
    EXPECT_EQ(f.Profiles().segments.GetExtent(0), 4);
    // A range from tendon 1's strip-2 row to tendon 2's strip-1 row takes
    // both tendons whole.
    p.DeleteTendons(p.GetTendonRow(1, 2), 2);
    ASSERT_EQ(p.tendonCount, 1);
    ExpectMarked(p, 1, 40.0f);
    EXPECT_EQ(p.selectionTarget, p.GetTendonRow(1, 1));
    // Row -1 and rows beyond the tendons delete nothing.
    p.DeleteTendons(-1, 2);
    p.DeleteTendons(p.GetTendonRow(1, 1) + 2, 2);
    EXPECT_EQ(p.tendonCount, 1);
    // Deleting all.
    p.DeleteTendons(0, static_cast<short>(2 * p.tendonCount));
    EXPECT_EQ(p.tendonCount, 0);
    EXPECT_EQ(p.selectionTarget, -1);
    EXPECT_TRUE(WrongExtents(p).empty());
    EXPECT_EQ(f.Profiles().segments.GetExtent(0), 1);
}

TEST_F(TendonAddDelete, ReverseCurvesOnlyAtStressedEndsWithoutCantileverBeyond500) {
    struct Case {
        int leftCantilever;
        short variant;
        char left, right;
    };
    // End portions of 600 mm beyond the end supports.
    for (const Case& c : {Case{0, 2, 'Y', 'Y'}, Case{0, 0, 'Y', 'N'}, Case{0, 1, 'N', 'Y'}, Case{1, 2, 'N', 'Y'}}) {
        TendonFrame f(2, 8000.0f, 220.0f, 1);
        InPrestressDataSet& p = f.Prestress();
        f.sets->GetSpansDataSet()->leftCantilever = c.leftCantilever;
        f.sets->GetSpansDataSet()->spanLength.At(0) = 600.0f;
        f.sets->GetSpansDataSet()->spanLength.At(3) = 600.0f;
        ASSERT_EQ(f.sets->GetSpansDataSet()->spanLength.Get(3), 600.0f);
        p.InitNewTendon(1, c.variant);
        EXPECT_EQ(p.reverseCurve.Get(1, 1, 1), c.left) << c.leftCantilever << " " << c.variant;
        EXPECT_EQ(p.reverseCurve.Get(1, 1, 2), c.right) << c.leftCantilever << " " << c.variant;
    }
}

TEST_F(TendonAddDelete, ATendonBeyondTheLimitIsRefusedAndChangesNothing) {
    TendonFrame f(1, 8000.0f, 220.0f, 1);
    InPrestressDataSet& p = f.Prestress();
    p.tendonCount = static_cast<short>(kMaxTendons);
    p.ResizeForTendons();
    const int extent = p.spanRecords.GetExtent(0);
    EXPECT_EQ(p.AddTendon(-1, 2, 3203, 0), 0);
    EXPECT_EQ(p.AddTendon(0, 2, 3203, 0), 0);
    EXPECT_FALSE(p.InsertTendonSlice(1));
    EXPECT_EQ(p.tendonCount, kMaxTendons);
    EXPECT_EQ(p.spanRecords.GetExtent(0), extent);
    EXPECT_EQ(p.highlightChanges, 1);
}

#undef TENDON_TEST_TABLES

}  // namespace tendon_add_delete_test
