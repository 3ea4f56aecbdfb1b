// The prestress data set's cell interface as the grid views use it: the
// value pointer, the store, the check and the reaction, on the tendon table
// (16), the details (113) and the jacking sequence (116), with the record
// counts, row titles and shown columns of all six grids, the prestress
// view's span hook and the balanced-load dialog's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "defaults/concrete/InConcreteDataSet.h"
#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_cells_test {

using tendontest::TendonFrame;

constexpr short kStrand = 0, kBar = 1, kWire = 2;
constexpr short kMonoStrand = 0, kMultiStrand = 1, kPretensioned = 2;

class TendonCells : public frametest::FrameFixture {};

// One edit the way the grid view makes it: the cell's pointer, the new
// value stored through it (a choice cell remembers its old index), the
// check (a refused value is put back) and the reaction. True when the value
// was accepted.
template <class V>
bool Edit(InPrestressDataSet& p, int grid, int sub, int field, int record, V value, int deferred = 0) {
    CellValueRef ref;
    if (!p.GetCellValuePointer(ref, field, record, grid, sub, nullptr)) return false;
    bool accepted = false;
    auto store = [&](auto* cell, auto newValue, auto remember) {
        const auto old = *cell;
        remember(old);
        *cell = static_cast<std::remove_reference_t<decltype(*cell)>>(newValue);
        accepted = p.IsCellValueValid(field, record, grid, sub, nullptr);
        if (!accepted) *cell = old;
    };
    if (float* f = ref.AsFloat()) store(f, value, [&](float old) { p.SetOldValue(old); });
    else if (short* s = ref.AsShort()) store(s, value, [&](short old) { p.SetOldIndex(old); });
    else if (char* c = ref.AsChar()) store(c, value, [](char) {});
    else return false;
    if (accepted) EXPECT_TRUE(p.OnCellValueChanged(field, record, deferred, grid, sub, nullptr));
    return accepted;
}

std::string Text(InPrestressDataSet& p, int grid, int sub, int record) {
    CellValueRef ref;
    if (!p.GetCellValuePointer(ref, -1, record, grid, sub, nullptr) || !ref.AsText()) return "<none>";
    return ref.AsText()->c_str();
}

float Float(InPrestressDataSet& p, int grid, int sub, int field, int record) {
    CellValueRef ref;
    if (!p.GetCellValuePointer(ref, field, record, grid, sub, nullptr) || !ref.AsFloat()) return -12345.0f;
    return *ref.AsFloat();
}

// The solved segments of a tendon and strip, to tell whether its profile
// was calculated again.
std::vector<float> Segments(TendonProf& prof, short t, short s) {
    std::vector<float> out;
    for (int i = 0; i < prof.segments.GetExtent(2); ++i)
        for (int e = 0; e < prof.segments.GetExtent(3); ++e) out.push_back(prof.segments.Get(t, s, i, e));
    return out;
}

// The forces of a tendon's spans in a strip: the strand forces of both
// passes and the balanced load.
std::vector<float> SpanForces(InPrestressDataSet& p, short t, short s) {
    std::vector<float> out;
    for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k) {
        const TendonSpanRecord& r = p.spanRecords.Get(t, s, k);
        out.insert(out.end(), {r.prestressForce, r.strandForce, r.balancedUniformLoad});
    }
    return out;
}

// Sets every force of a tendon's spans in a strip to -1, to tell whether
// they were calculated again.
void ClearSpanForces(InPrestressDataSet& p, short t, short s) {
    for (short k = p.firstSpan.Get(t, s); k <= p.lastSpan.Get(t, s); ++k) {
        TendonSpanRecord& r = p.spanRecords.At(t, s, k);
        r.prestressForce = r.strandForce = r.balancedUniformLoad = -1.0f;
    }
}

// Whether the forces are those the tendon's force recalculation gives for
// the data as they now stand.
void ExpectForcesAsRecalculated(InPrestressDataSet& p, short t, short s) {
    const std::vector<float> after = SpanForces(p, t, s);
    p.RecalculateTendonForces(t, s);
    const std::vector<float> fresh = SpanForces(p, t, s);
    ASSERT_EQ(after.size(), fresh.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NE(after[i], -1.0f) << i;
        EXPECT_NEAR(after[i], fresh[i], 1e-3f * std::max(1.0f, std::fabs(fresh[i]))) << i;
    }
}

// ---------------------------------------------------------------- shape of the grids

TEST_F(TendonCells, WithoutTendonsEveryGridIsEmptyEveryFieldShownAndEveryCellRefused) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    f.sets->GetGeneralDataSet()->memberType = 1;  // a beam hides field 7 only while there are tendons
    for (int grid : {16, 110, 111, 112, 113, 116}) {
        EXPECT_EQ(p.GetRecordCount(grid, 0, nullptr), 0) << grid;
        EXPECT_TRUE(p.IsGridEmpty(grid, grid, 0, 0, 0)) << grid;
        for (int field = 0; field < 25; ++field) EXPECT_TRUE(p.IsFieldEnabled(field, grid, 0, nullptr)) << grid;
        CellValueRef ref;
        EXPECT_FALSE(p.GetCellValuePointer(ref, 0, 0, grid, 0, nullptr)) << grid;
        EXPECT_FALSE(p.GetCellValuePointer(ref, -1, 0, grid, 0, nullptr)) << grid;
        EXPECT_FALSE(p.IsCellValueValid(0, 0, grid, 0, nullptr)) << grid;
    }
}

TEST_F(TendonCells, OwnerGridsRecordCountsAndOtherGrids) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    struct Case { int grid, owner; bool perRow; int records; };
    const short first = p.firstSpan.Get(3, 2), last = p.lastSpan.Get(3, 2);
    const Case cases[] = {
        {16, -1, true, 6},  {110, 16, true, last - first + 1}, {111, 16, true, last - first + 1},
        {112, 16, true, last - first + 1}, {113, 16, false, 1}, {116, 16, true, 4},
        {114, -1, true, 0}, {115, -1, true, 0}, {1, -1, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetOwnerGridId(c.grid), c.owner) << c.grid;
        EXPECT_EQ(p.IsRecordPerRow(c.grid), c.perRow) << c.grid;
        EXPECT_EQ(p.GetRecordCount(c.grid, 5, nullptr), c.records) << c.grid;  // sub 5: tendon 3, middle strip
        EXPECT_EQ(p.IsGridEmpty(c.grid, c.grid, 5, 0, 0), c.records == 0) << c.grid;
    }
    // A tendon row beyond the tendons: the sub-grids are empty.
    for (int grid : {110, 111, 112, 113, 116}) EXPECT_EQ(p.GetRecordCount(grid, 6, nullptr), 0) << grid;
    // A span row beyond the tendon's spans holds nothing.
    for (int grid : {110, 111, 112}) {
        const int beyond = last - first + 1;
        CellValueRef cell;
        EXPECT_FALSE(p.GetCellValuePointer(cell, 0, beyond, grid, 5, nullptr)) << grid;
        EXPECT_EQ(p.GetCellState(0, beyond, grid, 5, nullptr), 2) << grid;
        EXPECT_FALSE(p.IsCellValueValid(0, beyond, grid, 5, nullptr)) << grid;
        EXPECT_FALSE(p.OnCellValueChanged(0, beyond, 0, grid, 5, nullptr)) << grid;
    }
    // Any other grid: no value, blank state, refused, no reaction.
    CellValueRef ref;
    EXPECT_FALSE(p.GetCellValuePointer(ref, 0, 0, 114, 0, nullptr));
    EXPECT_EQ(p.GetCellState(0, 0, 114, 0, nullptr), 2);
    EXPECT_TRUE(p.IsFieldEnabled(0, 114, 0, nullptr));
    for (int grid : {114, 115, 200}) {
        EXPECT_FALSE(p.IsCellValueValid(0, 0, grid, 0, nullptr)) << grid;
        p.chartStale = 0;
        EXPECT_FALSE(p.OnCellValueChanged(0, 0, 0, grid, 0, nullptr)) << grid;
        EXPECT_EQ(p.chartStale, 1) << grid;
    }
    // The captions of the sub-grids' tabs.
    const std::pair<int, const char*> titles[] = {{110, "Drape Locations"}, {111, "Allowable Profiles"},
                                                  {112, "Adopted Profiles"}, {113, "Details"},
                                                  {116, "Jacking Sequence"}};
    for (const auto& [grid, title] : titles) EXPECT_EQ(p.GetGridTitle(grid), title) << grid;
}

TEST_F(TendonCells, RowTitlesOfTheTendonAndSpanTables) {
    {
        TendonFrame f(3, 8000.0f, 220.0f, 2);
        InPrestressDataSet& p = f.Prestress();
        for (int i = 0; i < 3; ++i) ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
        ASSERT_EQ(p.GetRecordCount(16, 0, nullptr), 6);
        const char* expected[] = {"1  C", "1  M", "2  C", "2  M", "3  C", "3  M"};
        for (int row = 0; row < 6; ++row) EXPECT_EQ(Text(p, 16, 0, row), expected[row]) << row;
        EXPECT_EQ(Text(p, 16, 0, 6), "<none>");
        EXPECT_EQ(Text(p, 16, 0, -1), "<none>");
        // The span tables without cantilevers: LE, 1 to n, RE.
        p.firstSpan.At(3, 2) = 0;
        p.lastSpan.At(3, 2) = 4;
        ASSERT_EQ(p.GetRecordCount(110, 5, nullptr), 5);
        const char* spans[] = {"LE", "1", "2", "3", "RE"};
        for (int row = 0; row < 5; ++row) EXPECT_EQ(Text(p, 111, 5, row), spans[row]) << row;
        EXPECT_EQ(Text(p, 112, 5, 5), "<none>");
        // With cantilevers: LC and RC.
        f.sets->GetSpansDataSet()->leftCantilever = 1;
        f.sets->GetSpansDataSet()->rightCantilever = 1;
        ASSERT_EQ(p.GetRecordCount(112, 5, nullptr), 5);
        EXPECT_EQ(Text(p, 110, 5, 0), "LC");
        EXPECT_EQ(Text(p, 110, 5, 4), "RC");
    }
    TendonFrame one(2, 8000.0f, 220.0f, 1);
    InPrestressDataSet& p = one.Prestress();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    ASSERT_EQ(p.GetRecordCount(16, 0, nullptr), 3);
    EXPECT_EQ(Text(p, 16, 0, 2), "3");
    EXPECT_EQ(Text(p, 16, 0, 3), "<none>");
}

TEST_F(TendonCells, ShownColumns) {
    TendonFrame f(3, 8000.0f, 220.0f, 1);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    InGeneralDataSet& general = *f.sets->GetGeneralDataSet();
    // "Spacing of tendons": a slab of one strip shows it; a beam or the
    // two-way prestressed strips hide it; every other field is shown.
    EXPECT_TRUE(p.IsFieldEnabled(7, 16, 0, nullptr));
    general.memberType = 1;
    EXPECT_FALSE(p.IsFieldEnabled(7, 16, 0, nullptr));
    for (int field = 0; field < 20; ++field)
        if (field != 7) EXPECT_TRUE(p.IsFieldEnabled(field, 16, 0, nullptr)) << field;
    general.memberType = 0;
    general.numOfStrips = -2;
    EXPECT_FALSE(p.IsFieldEnabled(7, 16, 0, nullptr));
    general.numOfStrips = 1;
    // Adopted Profiles: a cover column opens only for the toggled height column.
    for (int field = 2; field <= 14; field += 2) EXPECT_FALSE(p.IsFieldEnabled(field, 112, 0, nullptr)) << field;
    p.shownCoverColumn = 5;
    for (int field = 2; field <= 14; field += 2)
        EXPECT_EQ(p.IsFieldEnabled(field, 112, 0, nullptr), field == 6) << field;
    // The details and the jacking sequence show every field.
    for (int field = 0; field < 6; ++field) EXPECT_TRUE(p.IsFieldEnabled(field, 113, 0, nullptr));
    for (int field = 0; field < 3; ++field) EXPECT_TRUE(p.IsFieldEnabled(field, 116, 0, nullptr));
}

// ---------------------------------------------------------------- cell states

TEST_F(TendonCells, CellStatesOfTheTendonTable) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    for (int i = 0; i < 2; ++i) ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    InGeneralDataSet& general = *f.sets->GetGeneralDataSet();
    auto state = [&](int field, int row) { return p.GetCellState(field, row, 16, 0, nullptr); };
    // Tendon 1 as added: a bonded strand MonoStrand tendon.
    ASSERT_EQ(general.bonded, 'Y');
    ASSERT_EQ(p.steelType.Get(1), kStrand);
    p.prestressType.At(1) = kMonoStrand;
    p.tendonSpacing.At(1, 1) = 0.0f;
    p.tendonNumber.At(1, 1) = 4.0f;
    // The Prestress Type cell of the middle strip is greyed, the column strip's is not.
    EXPECT_EQ(state(3, 0), 0);
    EXPECT_EQ(state(3, 1), 2);
    EXPECT_EQ(state(4, 0), 0);
    EXPECT_EQ(state(6, 0), 0);
    EXPECT_EQ(state(7, 0), 2);  // a number of tendons is given
    EXPECT_EQ(state(19, 0), 1);
    EXPECT_EQ(state(20, 0), 3);
    EXPECT_EQ(state(0, -1), 1);
    EXPECT_EQ(state(0, 4), 2);  // no tendon in that row

    struct Case {
        const char* what;
        short steel, prestress, orientation;
        char bonded;
        float spacing;
        int field, expected;
    };
    const Case cases[] = {
        {"bar prestress type", kBar, kMonoStrand, 0, 'Y', 0, 3, 2},
        {"bar anchorage size", kBar, kMonoStrand, 0, 'Y', 0, 4, 2},
        {"bar strands", kBar, kMonoStrand, 0, 'Y', 0, 5, 2},
        {"pretensioned anchorage size", kStrand, kPretensioned, 0, 'Y', 0, 4, 2},
        {"unbonded monostrand strands", kStrand, kMonoStrand, 0, 'N', 0, 5, 2},
        {"unbonded multistrand strands", kStrand, kMultiStrand, 0, 'N', 0, 5, 0},
        {"spacing given: number", kStrand, kMonoStrand, 0, 'Y', 600, 6, 2},
        {"straight at bottom: top cover", kStrand, kMonoStrand, 3, 'Y', 0, 8, 2},
        {"straight at bottom: bottom cover", kStrand, kMonoStrand, 3, 'Y', 0, 9, 0},
        {"straight at top: bottom cover", kStrand, kMonoStrand, 2, 'Y', 0, 9, 2},
        {"normal: top cover", kStrand, kMonoStrand, 0, 'Y', 0, 8, 0},
    };
    for (const Case& c : cases) {
        p.steelType.At(1) = c.steel;
        p.prestressType.At(1) = c.prestress;
        p.profileOrientation.At(1) = c.orientation;
        general.bonded = c.bonded;
        p.tendonSpacing.At(1, 1) = c.spacing;
        EXPECT_EQ(state(c.field, 0), c.expected) << c.what;
    }
}

TEST_F(TendonCells, CouplerStates) {
    TendonFrame f(3, 8000.0f, 220.0f, 1);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    InGeneralDataSet& general = *f.sets->GetGeneralDataSet();
    auto state = [&](int field) { return p.GetCellState(field, 0, 16, 0, nullptr); };
    p.tendonExtent.At(1, 1) = 4;
    p.leftAnchorageType.At(1, 1) = 0;
    p.rightAnchorageType.At(1, 1) = 0;
    EXPECT_EQ(state(13), 2);  // a coupler needs a second tendon
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    p.tendonExtent.At(1, 1) = 4;
    p.prestressType.At(1) = kMultiStrand;
    struct Case { short extent, left, right, prestress; char bonded; int leftState, rightState; };
    const Case cases[] = {
        {4, 0, 0, kMultiStrand, 'Y', 0, 0},  {1, 0, 0, kMultiStrand, 'Y', 2, 2},
        {3, 0, 0, kMultiStrand, 'Y', 0, 2},  {2, 0, 0, kMultiStrand, 'Y', 2, 0},
        {4, 1, 0, kMultiStrand, 'Y', 2, 0},  {4, 1, 1, kMultiStrand, 'N', 0, 0},
        {4, 0, 1, kMultiStrand, 'Y', 0, 2},  {4, 0, 0, kPretensioned, 'Y', 2, 2},
    };
    for (const Case& c : cases) {
        p.tendonExtent.At(1, 1) = c.extent;
        p.leftAnchorageType.At(1, 1) = c.left;
        p.rightAnchorageType.At(1, 1) = c.right;
        p.prestressType.At(1) = c.prestress;
        general.bonded = c.bonded;
        EXPECT_EQ(state(13), c.leftState) << c.extent << " " << c.left << " " << c.bonded;
        EXPECT_EQ(state(17), c.rightState) << c.extent << " " << c.right << " " << c.bonded;
    }
}

TEST_F(TendonCells, CellStatesOfTheDetailsAndJackingSequence) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    InGeneralDataSet& general = *f.sets->GetGeneralDataSet();
    auto detail = [&](int row) { return p.GetCellState(0, row, 113, 1, nullptr); };
    p.prestressType.At(1) = kMultiStrand;
    for (int row = 0; row < 6; ++row) EXPECT_EQ(detail(row), 0) << row;
    EXPECT_EQ(detail(6), 3);
    EXPECT_EQ(p.GetCellState(1, 0, 113, 1, nullptr), 3);
    general.bonded = 'N';
    EXPECT_EQ(detail(4), 0);
    EXPECT_EQ(detail(5), 2);  // not grouted in an unbonded frame
    general.bonded = 'Y';
    p.prestressType.At(1) = kPretensioned;
    EXPECT_EQ(detail(4), 2);
    EXPECT_EQ(detail(5), 2);
    for (int stage = 0; stage < 4; ++stage)
        for (int field = 0; field < 3; ++field) EXPECT_EQ(p.GetCellState(field, stage, 116, 1, nullptr), 0);
    EXPECT_EQ(p.GetCellState(3, 0, 116, 1, nullptr), 3);
    EXPECT_FALSE(p.IsCellValueValid(3, 0, 116, 1, nullptr));
    EXPECT_FALSE(p.IsCellValueValid(0, 6, 113, 1, nullptr));
    // Both strip rows of a tendon show the same jacking sequence.
    p.jackingSequence.At(1, 5 + 3 * 2) = 9.0f;
    EXPECT_FLOAT_EQ(Float(p, 116, 0, 1, 2), 9.0f);
    EXPECT_FLOAT_EQ(Float(p, 116, 1, 1, 2), 9.0f);
}

// ---------------------------------------------------------------- accepted values

TEST_F(TendonCells, AcceptedValuesOfTheTendonTable) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    for (int i = 0; i < 2; ++i) ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    InGeneralDataSet& general = *f.sets->GetGeneralDataSet();
    ASSERT_EQ(general.bonded, 'Y');

    struct Case { const char* what; int field; float value; bool accepted; };
    const Case covers[] = {
        {"top cover 17.9", 8, 17.9f, false}, {"top cover 18", 8, 18.0f, true},
        {"bottom cover 17.9", 9, 17.9f, false}, {"bottom cover 30", 9, 30.0f, true},
        {"number -1", 6, -1.0f, false}, {"number 0", 6, 0.0f, true},
        {"spacing -5", 7, -5.0f, false},
    };
    for (const Case& c : covers) {
        const float before = Float(p, 16, 0, c.field, 3);
        EXPECT_EQ(Edit(p, 16, 0, c.field, 3, c.value, 1), c.accepted) << c.what;
        EXPECT_FLOAT_EQ(Float(p, 16, 0, c.field, 3), c.accepted ? c.value : before) << c.what;
    }
    EXPECT_FALSE(Edit(p, 16, 0, 20, 0, 1.0f)) << "a field beyond the table";

    // The steel and prestress types.
    struct TypeCase { const char* what; short steel, prestress; char bonded; int field; short value; bool accepted; };
    const TypeCase types[] = {
        {"Pre-tensioned for a bar", kBar, kMonoStrand, 'Y', 3, kPretensioned, false},
        {"MultiStrand for a bar", kBar, kMonoStrand, 'Y', 3, kMultiStrand, false},
        {"Bar for a MultiStrand tendon", kStrand, kMultiStrand, 'Y', 1, kBar, false},
        {"Bar for a MonoStrand tendon", kStrand, kMonoStrand, 'Y', 1, kBar, true},
        {"Wire for a MonoStrand tendon", kStrand, kMonoStrand, 'Y', 1, kWire, false},
        {"Wire for a MultiStrand tendon", kStrand, kMultiStrand, 'Y', 1, kWire, true},
        {"Pre-tensioned unbonded", kStrand, kMultiStrand, 'N', 3, kPretensioned, false},
        {"Pre-tensioned bonded", kStrand, kMultiStrand, 'Y', 3, kPretensioned, true},
        {"MonoStrand for wire", kWire, kMultiStrand, 'Y', 3, kMonoStrand, false},
    };
    for (const TypeCase& c : types) {
        p.steelType.At(2) = c.steel;
        p.prestressType.At(2) = c.prestress;
        general.bonded = c.bonded;
        EXPECT_EQ(Edit(p, 16, 0, c.field, 2, c.value), c.accepted) << c.what;
        EXPECT_EQ(c.field == 1 ? p.steelType.Get(2) : p.prestressType.Get(2),
                  c.accepted ? c.value : (c.field == 1 ? c.steel : c.prestress))
            << c.what;
    }
    general.bonded = 'Y';

    // Both anchorage types of a tendon and strip non-zero: the second entry is refused.
    p.leftAnchorageType.At(1, 1) = 0;
    p.rightAnchorageType.At(1, 1) = 0;
    EXPECT_TRUE(Edit(p, 16, 0, 12, 0, short{2}, 1));
    EXPECT_FALSE(Edit(p, 16, 0, 16, 0, short{1}, 1));
    EXPECT_EQ(p.rightAnchorageType.Get(1, 1), 0);
    EXPECT_TRUE(Edit(p, 16, 0, 16, 0, short{0}, 1));
}

TEST_F(TendonCells, AnchoragesKeepOneHundredMillimetresApart) {
    TendonFrame f(3, 8000.0f, 220.0f, 1);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    const int columns = f.sets->GetSpansDataSet()->GetSupportCount();
    // Both anchorages measured from column line 2, the right one on it.
    p.leftAnchorageColumn.At(1, 1) = 2;
    p.rightAnchorageColumn.At(1, 1) = 2;
    p.rightAnchorageDistance.At(1, 1) = 0.0f;
    p.leftAnchorageDistance.At(1, 1) = -1000.0f;
    EXPECT_FALSE(Edit(p, 16, 0, 11, 0, -99.9f, 1));
    EXPECT_FLOAT_EQ(p.leftAnchorageDistance.Get(1, 1), -1000.0f);
    EXPECT_TRUE(Edit(p, 16, 0, 11, 0, -100.0f, 1));
    // The right distance: no closer either.
    EXPECT_FALSE(Edit(p, 16, 0, 15, 0, -0.5f, 1));
    EXPECT_TRUE(Edit(p, 16, 0, 15, 0, 300.0f, 1));

    // The reference columns: in order and within the column lines (+1).
    p.leftAnchorageColumn.At(1, 1) = 1;
    p.leftAnchorageDistance.At(1, 1) = 0.0f;
    p.rightAnchorageColumn.At(1, 1) = 2;
    p.rightAnchorageDistance.At(1, 1) = 0.0f;
    struct Case { int field; short value; bool accepted; };
    const Case cases[] = {
        {10, -1, false}, {10, 3, false}, {10, 0, true}, {14, 0, false},
        {14, static_cast<short>(columns + 2), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Edit(p, 16, 0, c.field, 0, c.value, 1), c.accepted) << c.field << " " << c.value;
}

// ---------------------------------------------------------------- reactions

TEST_F(TendonCells, ACoverChangeRecalculatesTheProfileAtOnceOrLeavesItPending) {
    for (int deferred : {0, 1}) {
        TendonFrame f(3, 8000.0f, 220.0f, 1);
        InPrestressDataSet& p = f.Prestress();
        ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
        f.sets->RecalculateStaleTendonProfiles();
        p.SetProfileStale(1, 1, 0);
        const std::vector<float> before = Segments(f.Profiles(), 1, 1);
        const float cover = p.topCover.Get(1, 1) + 15.0f;
        f.sets->ClearNeedsUpdate(110);
        ASSERT_TRUE(Edit(p, 16, 0, 8, 0, cover, deferred));
        EXPECT_TRUE(f.sets->NeedsUpdate(110));
        EXPECT_EQ(p.GetProfileStale(1, 1), deferred) << deferred;
        EXPECT_EQ(Segments(f.Profiles(), 1, 1) != before, deferred == 0) << deferred;
        // The pass after a block edit works the pending recalculation off.
        f.sets->UpdateChangedTendons();
        f.sets->RecalculateStaleTendonProfiles();
        EXPECT_EQ(p.GetProfileStale(1, 1), 0);
        EXPECT_NE(Segments(f.Profiles(), 1, 1), before) << deferred;
    }
}

TEST_F(TendonCells, AnAnchorageMoveIsCheckedAtOnceOrByTheBlockEditPass) {
    for (int deferred : {0, 1}) {
        TendonFrame f(3, 8000.0f, 220.0f, 2);
        InPrestressDataSet& p = f.Prestress();
        ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
        const float startBefore = p.leftAnchoragePosition.Get(1, 2);
        const float columnStripStart = p.leftAnchoragePosition.Get(1, 1);
        const float column = p.TendonSpanStart(p.leftAnchorageColumn.Get(1, 2));
        const float distance = p.leftAnchorageDistance.Get(1, 2) + 2000.0f;
        ASSERT_TRUE(Edit(p, 16, 1, 11, 1, distance, deferred));
        EXPECT_EQ(p.GetCheckLeftAnchorage(1, 2), deferred);
        EXPECT_FLOAT_EQ(p.leftAnchoragePosition.Get(1, 2), deferred ? startBefore : column + distance);
        if (deferred) {
            f.sets->UpdateChangedTendons();
            f.sets->RecalculateStaleTendonProfiles();
        }
        EXPECT_EQ(p.GetCheckLeftAnchorage(1, 2), 0);
        EXPECT_EQ(p.GetProfileStale(1, 2), 0);
        EXPECT_FLOAT_EQ(p.leftAnchoragePosition.Get(1, 2), column + distance);
        // The moved end lies inside the frame; the tendon-length cell follows.
        EXPECT_TRUE(p.tendonExtent.Get(1, 2) == 3 || p.tendonExtent.Get(1, 2) == 4);
        EXPECT_FLOAT_EQ(Float(p, 16, 0, 19, 1),
                        p.rightAnchoragePosition.Get(1, 2) - p.leftAnchoragePosition.Get(1, 2));
        // The column strip did not move.
        EXPECT_FLOAT_EQ(p.leftAnchoragePosition.Get(1, 1), columnStripStart);
    }
}

TEST_F(TendonCells, AnAnchorageTypeClearsTheTerminatingStrandsAndTheCoupler) {
    for (int deferred : {0, 1}) {
        TendonFrame f(3, 8000.0f, 220.0f, 1);
        InPrestressDataSet& p = f.Prestress();
        ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
        ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
        p.leftAnchorageType.At(1, 1) = 0;
        p.rightAnchorageType.At(1, 1) = 0;
        p.coupler.At(1, 1, 0) = 'Y';
        p.coupler.At(1, 1, 1) = 'Y';
        for (int k = 0; k <= 3; ++k) {
            TendonSpanRecord& r = p.spanRecords.At(1, 1, k);
            r.leftTerminatingStrands = 1;
            r.leftRestartingStrands = 1;
            r.leftTerminationLocation = 500.0f;
            r.rightTerminatingStrands = 1;
            r.rightTerminationLocation = 700.0f;
        }
        p.SetProfileStale(1, 1, 0);
        ClearSpanForces(p, 1, 1);
        ASSERT_TRUE(Edit(p, 16, 0, 12, 0, short{1}, deferred));
        // At once the forces follow the strands that remain; a block edit
        // leaves them for its pass.
        if (deferred) EXPECT_EQ(SpanForces(p, 1, 1), std::vector<float>(SpanForces(p, 1, 1).size(), -1.0f));
        else ExpectForcesAsRecalculated(p, 1, 1);
        for (int k = 0; k <= 3; ++k) {
            const TendonSpanRecord& r = p.spanRecords.Get(1, 1, k);
            EXPECT_EQ(r.leftTerminatingStrands, 0) << k;
            EXPECT_EQ(r.leftRestartingStrands, 0) << k;
            EXPECT_EQ(r.leftTerminationLocation, 0.0f) << k;
            EXPECT_EQ(r.rightTerminatingStrands, 1) << k;
        }
        EXPECT_EQ(p.coupler.Get(1, 1, 0), 'N');  // a bonded frame's dead end takes no coupler
        EXPECT_EQ(p.coupler.Get(1, 1, 1), 'Y');
        EXPECT_EQ(p.GetProfileStale(1, 1), deferred);
        // Back to a live end: nothing more is cleared.
        ASSERT_TRUE(Edit(p, 16, 0, 12, 0, short{0}, deferred));
        EXPECT_EQ(p.spanRecords.Get(1, 1, 1).rightTerminatingStrands, 1);
    }
}

TEST_F(TendonCells, SteelAndPrestressTypeChangesReCheckTheAnchorageTypesWhenTheClassChanges) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    ASSERT_EQ(f.sets->GetGeneralDataSet()->bonded, 'Y');
    auto fullSwagedEnds = [&](short t) {
        for (short s = 1; s <= 2; ++s) {
            p.leftAnchorageType.At(t, s) = 3;
            p.rightAnchorageType.At(t, s) = 0;
        }
    };
    // MonoStrand, strand to bar: another anchorage class, the full swaged ends go.
    p.steelType.At(1) = kStrand;
    p.prestressType.At(1) = kMonoStrand;
    fullSwagedEnds(1);
    ASSERT_TRUE(Edit(p, 16, 0, 1, 0, kBar));
    EXPECT_EQ(p.leftAnchorageType.Get(1, 1), 1);
    EXPECT_EQ(p.leftAnchorageType.Get(1, 2), 1);
    // MultiStrand, strand to wire and back: the same class, nothing re-checked.
    p.steelType.At(2) = kStrand;
    p.prestressType.At(2) = kMultiStrand;
    fullSwagedEnds(2);
    ASSERT_TRUE(Edit(p, 16, 2, 1, 2, kWire));
    ASSERT_TRUE(Edit(p, 16, 2, 1, 2, kStrand));
    EXPECT_EQ(p.leftAnchorageType.Get(2, 1), 3);
    // MultiStrand to Pre-tensioned: another class; the couplers of both strips go.
    for (short s = 1; s <= 2; ++s) p.coupler.At(2, s, 0) = p.coupler.At(2, s, 1) = 'Y';
    ASSERT_TRUE(Edit(p, 16, 2, 3, 2, kPretensioned));
    EXPECT_EQ(p.leftAnchorageType.Get(2, 1), 1);
    for (short s = 1; s <= 2; ++s) {
        EXPECT_EQ(p.coupler.Get(2, s, 0), 'N') << s;
        EXPECT_EQ(p.coupler.Get(2, s, 1), 'N') << s;
    }
    EXPECT_EQ(p.chartStale, 1);
}

TEST_F(TendonCells, DetailsAndJackingSequenceReactions) {
    TendonFrame f(3, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    // The percentage jacking force is stored per strip; view 125 is marked,
    // which marks the sub-grids and the prestress graphics (the forces
    // follow through the tendon's force recalculation).
    f.sets->ClearNeedsUpdate(125);
    f.sets->ClearNeedsUpdate(90);
    // A strand that carries a force, jacked to 80 % in both strips.
    p.steel.At(1).breakingLoad = 180.0f;
    p.jackingForcePercent.At(1, 1) = p.jackingForcePercent.At(1, 2) = 80.0f;
    const float percent = p.jackingForcePercent.Get(1, 1);
    p.RecalculateTendonForces(1, 2);
    const std::vector<float> untouched = SpanForces(p, 1, 1);
    const float fullForce = p.spanRecords.Get(1, 2, 1).prestressForce;
    ASSERT_GT(fullForce, 0.0f);
    ClearSpanForces(p, 1, 2);
    ASSERT_TRUE(Edit(p, 113, 1, 0, 2, percent / 2.0f));
    // The strip's forces follow the halved jacking force; the other strip's stay.
    ExpectForcesAsRecalculated(p, 1, 2);
    EXPECT_LT(p.spanRecords.Get(1, 2, 1).prestressForce, fullForce);
    EXPECT_EQ(SpanForces(p, 1, 1), untouched);
    EXPECT_FLOAT_EQ(p.jackingForcePercent.Get(1, 2), percent / 2.0f);
    EXPECT_FLOAT_EQ(p.jackingForcePercent.Get(1, 1), percent);
    for (int view : {110, 113, 116, 90}) EXPECT_TRUE(f.sets->NeedsUpdate(view)) << view;
    // A reverse curve at the left anchorage is stored (a 'Y'/'N' byte).
    ASSERT_TRUE(Edit(p, 113, 1, 0, 0, 'Y'));
    EXPECT_EQ(p.reverseCurve.Get(1, 2, 1), 'Y');
    CellValueRef ref;
    EXPECT_FALSE(p.GetCellValuePointer(ref, -1, 0, 113, 1, nullptr));

    // A stage's concrete strength sets its stressing time, highlighted.
    p.highlightChanges = 1;
    ASSERT_TRUE(Edit(p, 116, 1, 2, 1, 20.0f));
    EXPECT_FLOAT_EQ(p.jackingSequence.Get(1, 5 + 3), p.GetStressingAge(20.0f));
    EXPECT_EQ(f.sets->GetHighlightColour(116, 1, 1, 1, 0), MakeRgb(135, 206, 250));
    ASSERT_TRUE(Edit(p, 116, 1, 2, 3, 45.0f));
    float largest = 0.0f;
    for (int k : {6, 9, 12, 15}) largest = std::max(largest, p.jackingSequence.Get(1, k));
    auto* concrete = dynamic_cast<InConcreteDataSet*>(f.sets->GetItem(26, 0));
    EXPECT_FLOAT_EQ(p.transferConcreteStrength, concrete ? concrete->ConvertStrengthToCodeBasis(largest) : largest);
    // The other fields change nothing else.
    const float time = p.jackingSequence.Get(1, 5);
    ASSERT_TRUE(Edit(p, 116, 0, 0, 0, 60.0f));
    EXPECT_FLOAT_EQ(p.jackingSequence.Get(1, 5), time);
}

// ---------------------------------------------------------------- the view's hooks

TEST_F(TendonCells, KeepSpanOnTendonChange) {
    TendonFrame f(4, 8000.0f, 220.0f, 1);
    InPrestressDataSet& p = f.Prestress();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    p.firstSpan.At(1, 1) = 1;
    p.lastSpan.At(1, 1) = 4;
    p.firstSpan.At(2, 1) = 2;
    p.lastSpan.At(2, 1) = 3;
    p.firstSpan.At(3, 1) = 3;
    p.lastSpan.At(3, 1) = 4;
    struct Case { int previous, next, spanRow, row, span; };
    const Case cases[] = {
        {0, 1, 0, 0, 2},  // span 1 lies before tendon 2: its first span
        {0, 1, 3, 1, 3},  // span 4 lies after: its last span
        {0, 1, 1, 0, 2},  // span 2 is on tendon 2: kept
        {0, 2, 2, 0, 3},
        {1, 0, 1, 2, 3},
    };
    for (const Case& c : cases) {
        int row = -9, span = -9;
        p.KeepSpanOnTendonChange(c.previous, c.next, c.spanRow, &row, &span);
        EXPECT_EQ(span, c.span) << c.previous << "->" << c.next << " row " << c.spanRow;
        EXPECT_EQ(row, c.row) << c.previous << "->" << c.next << " row " << c.spanRow;
    }
}

TEST_F(TendonCells, BalancedLoadDialogValues) {
    TendonFrame f(4, 8000.0f, 220.0f, 2);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    p.firstSpan.At(1, 1) = 1;
    p.lastSpan.At(1, 1) = 4;
    p.firstSpan.At(1, 2) = 1;
    p.lastSpan.At(1, 2) = 3;
    for (short s = 1; s <= 2; ++s)
        for (short k = 0; k <= 5; ++k) p.spanRecords.At(1, s, k).endSpanCase = 0;
    // A first span the tendon covers at most half of is left out.
    p.spanRecords.At(1, 1, 1).endSpanCase = 2;
    EXPECT_EQ(p.GetFirstBalancedSpan(1), 1);  // the middle strip still starts in span 1
    p.spanRecords.At(1, 2, 1).endSpanCase = 2;
    EXPECT_EQ(p.GetFirstBalancedSpan(1), 2);
    EXPECT_EQ(p.GetBalancedSpanCount(0), 3);  // spans 2 to 4
    p.spanRecords.At(1, 1, 4).endSpanCase = 2;
    EXPECT_EQ(p.GetBalancedSpanCount(1), 2);  // spans 2 and 3
    EXPECT_EQ(p.GetBalancedSpanCount(5), 0);  // no such tendon

    for (int c = 0; c < 4; ++c) p.balanceFractions.At(1, 3, c) = 0.1f * (c + 1);
    p.spanRecords.At(1, 1, 3).stripLoadFraction = 0.75f;
    p.spanRecords.At(1, 2, 3).stripLoadFraction = 0.25f;
    p.spanRecords.At(1, 1, 3).minTendonNumber = 3.5f;
    p.spanRecords.At(1, 2, 3).minTendonNumber = 1.5f;
    const float expected[] = {3.0f, 0.1f, 0.2f, 0.3f, 0.4f, 75.0f, 25.0f, 3.5f, 1.5f, 0.0f};
    for (int column = -1; column <= 8; ++column)
        EXPECT_FLOAT_EQ(p.GetBalancedLoadValue(0, 1, column), expected[column + 1]) << column;

    // One strip: the middle strip's columns read 0; the right end portion's title is -1.
    f.sets->GetGeneralDataSet()->numOfStrips = 1;
    EXPECT_FLOAT_EQ(p.GetBalancedLoadValue(0, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(p.GetBalancedLoadValue(0, 2, 7), 0.0f);
    p.spanRecords.At(1, 1, 1).endSpanCase = 0;
    p.lastSpan.At(1, 1) = 5;
    EXPECT_EQ(p.GetFirstBalancedSpan(1), 1);
    EXPECT_FLOAT_EQ(p.GetBalancedLoadValue(0, 4, -1), -1.0f);  // span 5 = numOfSpans + 1
}

TEST_F(TendonCells, ProfileHeightAccessor) {
    TendonFrame f(2, 8000.0f, 220.0f, 1);
    InPrestressDataSet& p = f.Prestress();
    ASSERT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
    p.spanRecords.At(1, 1, 1).profileHeight[2] = 42.0f;
    EXPECT_FLOAT_EQ(p.GetProfileHeight(1, 1, 1, 3), 42.0f);
    EXPECT_FLOAT_EQ(p.GetProfileHeight(1, 1, 1, 0), 1.0f);
    EXPECT_FLOAT_EQ(p.GetProfileHeight(1, 1, 1, 8), 1.0f);
}

}  // namespace tendon_cells_test
