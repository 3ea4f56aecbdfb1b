// The part rows of a section and their measurement, worked by hand: rows
// added, merged and compacted, and the gross properties of single rows.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "model/FrameModel.h"

namespace section_parts_test {

constexpr double kPi = 3.14159265358979;

using Row = std::vector<float>;  // columns 0 to 8

// A model holding exactly the given rows.
void SetRows(FrameModel& m, const std::vector<Row>& rows) {
    m.sectionParts.Create(0.0f, static_cast<int>(rows.size()) + 10, 11);
    int r = 0;
    for (const Row& row : rows) {
        ++r;
        for (size_t c = 0; c < row.size(); ++c) m.sectionParts.At(r, static_cast<int>(c)) = row[c];
    }
    m.sectionPartCount = static_cast<short>(r);
}

Row RowOf(const FrameModel& m, int r) {
    Row out;
    for (int c = 0; c <= 10; ++c) out.push_back(m.sectionParts.Get(r, c));
    return out;
}

// Rows: factor, shape, role, top, bottom, top width, bottom width, top left, bottom left.
const Row kSlab = {1, 0, 1, 0, 200, 1000, 1000, -500, -500};

TEST(SectionPartRows, AddedOnlyWhenTheyHaveSize) {
    struct Case {
        const char* what;
        short code;
        float a, b, d, e, f, g;
        bool added;
    };
    const Case cases[] = {
        {"solid trapezoid", 4, 0, 200, -500, 500, -400, 400, true},
        {"0.01 high", 4, 0, 0.01f, -500, 500, -500, 500, false},
        {"0.011 high", 4, 0, 0.011f, -500, 500, -500, 500, true},
        {"both widths 0.01", 2, 0, 200, 0, 0.01f, 0, 0.01f, false},
        {"a triangle: one width", 8, 0, 200, 0, 0, 0, 300, true},
        {"circle of radius 0.01", 3, 0, 500, 0.01f, 9, 100, 0, false},
        {"circle of radius 0.011", 1, 0, 500, 0.011f, 9, 100, 0, true},
        {"code 0", 0, 0, 200, -500, 500, -500, 500, false},
        {"code 9", 9, 0, 200, -500, 500, -500, 500, false},
        {"code 12 (a drop cap)", 12, 0, 200, -500, 500, -500, 500, false},
    };
    for (const Case& c : cases) {
        FrameModel m(0, nullptr);
        m.AddSectionPart(c.code, c.a, c.b, c.d, c.e, c.f, c.g, 0, 7);
        EXPECT_EQ(m.sectionPartCount, c.added ? 1 : 0) << c.what;
    }

    FrameModel m(0, nullptr);
    m.AddSectionPart(4, 10, 210, -500, 500, -400, 300, 0, 3);
    m.AddSectionPart(1, 0, 500, 75, 9, 120, 0, 1, 2);
    m.AddSectionPart(8, 210, 400, -100, 100, -50, 50, 2, 6);
    EXPECT_EQ(RowOf(m, 1), (Row{1, 0, 1, 10, 210, 1000, 700, -500, -400, 3, 0}));
    EXPECT_EQ(RowOf(m, 2), (Row{1, 9, 0, 500, 75, 0, 0, 120, 0, 0, 2}));
    EXPECT_EQ(RowOf(m, 3), (Row{1, 0, 1, 210, 400, 200, 100, -100, -50, 0, 6}));

    // The table grows ten rows at a time.
    FrameModel g(0, nullptr);
    EXPECT_EQ(g.sectionParts.GetExtent(0), 10);
    for (int i = 0; i < 9; ++i) g.AddSectionPart(4, 0, 100, 0, 10, 0, 10, 0, static_cast<short>(i));
    EXPECT_EQ(g.sectionPartCount, 9);
    EXPECT_EQ(g.sectionParts.GetExtent(0), 19);
    EXPECT_EQ(g.sectionParts.Get(1, 9), 0.0f);
    EXPECT_EQ(g.sectionParts.Get(9, 9), 8.0f);
}

TEST(SectionPartRows, EqualPartsMergeIntoOneOfLargerFactor) {
    FrameModel m(0, nullptr);
    // Three equal ribs side by side and a different one between them.
    SetRows(m, {{1, 0, 1, 0, 200, 100, 100, -500, -500},
                {1, 0, 1, 0, 200, 100, 100, -100, -100},
                {1, 0, 1, 0, 200, 100, 100, 300, 300},
                {1, 0, 0, 50, 150, 50, 50, 0, 0},
                {2, 0, 0, 50, 150, 50, 50, 200, 200}});
    m.MergeEqualSectionParts();
    ASSERT_EQ(m.sectionPartCount, 2);
    // The rib moving into a removed row's place is compared again.
    EXPECT_EQ(m.sectionParts.Get(1, 0), 3.0f);
    EXPECT_EQ(m.sectionParts.Get(2, 0), 3.0f);
    EXPECT_EQ(m.sectionParts.Get(2, 2), 0.0f);
    EXPECT_EQ(m.sectionParts.Get(3, 0), 0.0f);

    FrameModel one(0, nullptr);
    SetRows(one, {kSlab});
    one.MergeEqualSectionParts();
    EXPECT_EQ(one.sectionPartCount, 1);
}

TEST(SectionPartRows, VoidsCancelAgainstTheOuterSolidParts) {
    struct Case {
        const char* what;
        std::initializer_list<Row> rows;
        std::vector<Row> after;
    };
    const Case cases[] = {
        {"a void exactly as high and wide as the top part: the solid is left without height",
         {kSlab, {1, 0, 1, 200, 400, 200, 200, -100, -100}, {1, 0, 0, 0, 200, 1000, 1000, -500, -500}},
         {{1, 0, 1, 200, 200, 1000, 1000, -500, -500}, {1, 0, 1, 200, 400, 200, 200, -100, -100}}},
        // It removes the top part, starts below it and then cuts the next
        // part back: the sweeps go on until nothing changes.
        {"a void reaching below the top part",
         {{1, 0, 1, 0, 100, 300, 300, 0, 0}, {1, 0, 1, 100, 300, 300, 300, 0, 0}, {1, 0, 0, 0, 200, 300, 300, 0, 0}},
         {{1, 0, 1, 200, 300, 300, 300, 0, 0}}},
        {"a void over the lower half of the bottom part cuts it back",
         {kSlab, {1, 0, 1, 200, 400, 200, 200, -100, -100}, {1, 0, 0, 300, 400, 200, 200, -100, -100}},
         {kSlab, {1, 0, 1, 200, 300, 200, 200, -100, -100}}},
        {"a void of another width stays",
         {kSlab, {1, 0, 0, 0, 100, 400, 400, -200, -200}},
         {kSlab, {1, 0, 0, 0, 100, 400, 400, -200, -200}}},
    };
    for (const Case& c : cases) {
        FrameModel m(0, nullptr);
        SetRows(m, c.rows);
        m.CompactSectionParts();
        ASSERT_EQ(m.sectionPartCount, static_cast<short>(c.after.size())) << c.what;
        for (size_t r = 0; r < c.after.size(); ++r)
            for (size_t k = 0; k < c.after[r].size(); ++k)
                EXPECT_FLOAT_EQ(m.sectionParts.Get(static_cast<int>(r) + 1, static_cast<int>(k)), c.after[r][k])
                    << c.what << " row " << r + 1 << " column " << k;
    }

    // The outer parts: the smallest top and the largest bottom among the
    // solids, a circle counted from its centre less to its centre plus its
    // radius.
    FrameModel m(0, nullptr);
    SetRows(m, {{1, 0, 0, -50, 300, 10, 10, 0, 0}, kSlab, {1, 9, 1, 150, 100, 0, 0, 0, 0}, {1, 9, 1, -10, 5, 0, 0}});
    short top = -1, bottom = -1;
    FrameModel::FindOuterSolidParts(m.sectionParts, m.sectionPartCount, &top, &bottom);
    EXPECT_EQ(top, 4);
    EXPECT_EQ(bottom, 3);
    short none = -1, none2 = -1;
    FrameModel::FindOuterSolidParts(m.sectionParts, 1, &none, &none2);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(none2, -1);
}

TEST(SectionPartRows, RemovingARowMovesTheLaterRowsUp) {
    FrameModel m(0, nullptr);
    SetRows(m, {kSlab, {2, 0, 0, 50, 150, 50, 50, 0, 0}, {1, 9, 1, 150, 100, 0, 0, 0, 0}});
    m.sectionParts.At(2, 9) = 5.0f;
    short count = m.sectionPartCount;
    FrameModel::RemoveSectionPart(m.sectionParts, &count, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(RowOf(m, 1), (Row{2, 0, 0, 50, 150, 50, 50, 0, 0, 5, 0}));
    EXPECT_EQ(RowOf(m, 3), (Row(11, 0.0f)));
    FrameModel::RemoveSectionPart(m.sectionParts, &count, 2);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(RowOf(m, 2), (Row(11, 0.0f)));
}

// ---------------------------------------------------------------- measurement

struct Measured {
    int result;
    double area, centroid, secondMoment, notionalSize, top, bottom;
};

Measured Measure(std::initializer_list<Row> rows, int partIndex = 0, int excludeLeft = 0, int excludeRight = 0) {
    FrameModel m(0, nullptr);
    SetRows(m, rows);
    GrossSectionProps p;
    p.partIndex = partIndex;
    p.excludeLeftSide = excludeLeft;
    p.excludeRightSide = excludeRight;
    const int r = m.ComputeGrossSectionProperties(&p);
    return {r, p.area, p.centroid, p.secondMoment, p.notionalSize, p.top, p.bottom};
}

TEST(GrossSectionProperties, OfSingleRowsWorkedByHand) {
    const double halfDisc = kPi * 1e4 / 2;
    const double trapezoidSide = std::hypot(150.0, 100.0);
    struct Case {
        const char* what;
        Measured got;
        Measured want;
    };
    const Case cases[] = {
        // 1000 x 200: I = 1000 x 200^3 / 12, perimeter 2400.
        {"slab", Measure({kSlab}), {1, 200000, 100, 1000 * 8e6 / 12, 400000 / 2400.0, 0, 200}},
        // Both cut sides of the key part left out of the perimeter: 2000.
        {"slab with cut sides", Measure({kSlab}, 1, 1, 1), {1, 200000, 100, 1000 * 8e6 / 12, 200, 0, 200}},
        {"slab, the left side cut", Measure({kSlab}, 1, 1, 0), {1, 200000, 100, 1000 * 8e6 / 12, 400000 / 2200.0, 0, 200}},
        // A void 200 x 100 inside: its boundary counts half, 2400 + 300.
        {"slab with a void",
         Measure({kSlab, {1, 0, 0, 50, 150, 200, 200, -100, -100}}),
         {1, 180000, 100, 1000 * 8e6 / 12 - 200 * 1e6 / 12, 360000 / 2700.0, 0, 200}},
        // 600 wide at the top, 300 at the bottom, 100 high: centroid
        // 100 (2 x 300 + 600) / (3 x 900) from the top.
        {"trapezoid",
         Measure({{1, 0, 1, 0, 100, 600, 300, -300, -150}}),
         {1, 45000, 400 / 9.0, 1e6 * (360000 + 720000 + 90000) / 32400.0,
          90000 / (900 + 2 * trapezoidSide), 0, 100}},
        // Widths adding up to 0.005 contribute nothing and do not fail.
        {"a row without width", Measure({kSlab, {1, 0, 1, 200, 300, 0.0025f, 0.0025f, 0, 0}}),
         {1, 200000, 100, 1000 * 8e6 / 12, 400000 / 2400.0, 0, 300}},
        // A row of role 2 changes nothing, not even the depth range.
        {"a row that does not count", Measure({kSlab, {1, 0, 2, 200, 900, 500, 500, -250, -250}}),
         {1, 200000, 100, 1000 * 8e6 / 12, 400000 / 2400.0, 0, 200}},
        // The left half of a circle of radius 100 about depth 500: half the
        // area and half the second moment; the range counts its first
        // quadrant only.
        {"half circle", Measure({{1, 7, 1, 500, 100, 0, 0, 0, 0}}),
         {1, halfDisc, 500, kPi / 8 * 1e8, 2 * halfDisc / (kPi * 100 + 200), 500, 600}},
        {"whole circle", Measure({{1, 9, 1, 500, 100, 0, 0, 0, 0}}),
         {1, 2 * halfDisc, 500, kPi / 4 * 1e8, 100, 400, 600}},
        {"right half circle", Measure({{1, 5, 1, 500, 100, 0, 0, 0, 0}}),
         {1, halfDisc, 500, kPi / 8 * 1e8, 2 * halfDisc / (kPi * 100 + 200), 400, 500}},
        // A negative width fails, and the row still counts in the sums.
        {"negative width", Measure({{1, 0, 1, 0, 100, -100, 200, 0, 0}}), {0, 5000, 100 * 300 / 300.0, 0, 0, 0, 100}},
        {"nothing", Measure({}), {1, 0, 0, 0, 0, 1e8, -1e8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.result, c.want.result) << c.what;
        EXPECT_NEAR(c.got.area, c.want.area, std::max(1e-3, c.want.area * 1e-6)) << c.what;
        EXPECT_NEAR(c.got.centroid, c.want.centroid, 1e-3) << c.what;
        if (c.want.result == 1) {
            EXPECT_NEAR(c.got.secondMoment, c.want.secondMoment, std::max(1.0, c.want.secondMoment * 1e-6)) << c.what;
        }
        EXPECT_NEAR(c.got.notionalSize, c.want.notionalSize, 1e-2) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(c.got.top), static_cast<float>(c.want.top)) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(c.got.bottom), static_cast<float>(c.want.bottom)) << c.what;
    }
}

TEST(GrossSectionProperties, RowsOfTheRebuiltTableMatchTheEarlierListing) {
    FrameModel m(0, nullptr);
    // The earlier listing: the slab (layer 3) and a beam (layer 5).
    m.savedSectionParts.Create(0.0f, 10, 11);
    const float slab[] = {1, 0, 1, 0, 200, 2000, 2000, -1000, -1000, 3};
    const float beam[] = {1, 0, 1, 200, 600, 400, 400, -200, -200, 5};
    for (int c = 0; c < 10; ++c) m.savedSectionParts.At(1, c) = slab[c], m.savedSectionParts.At(2, c) = beam[c];
    m.savedSectionPartCount = 2;

    // The same rows in another order: exact matches.
    SetRows(m, {{1, 0, 1, 200, 600, 400, 400, -200, -200}, {1, 0, 1, 0, 200, 2000, 2000, -1000, -1000}});
    EXPECT_EQ(m.MatchSectionPart(3), 2);
    EXPECT_EQ(m.sectionParts.Get(2, 9), 3.0f);
    EXPECT_EQ(m.MatchSectionPart(5), 1);

    // The slab cut in two by a void: the widest row over its band.
    SetRows(m, {{1, 0, 1, 0, 50, 2000, 2000, -1000, -1000},
                {1, 0, 1, 50, 150, 900, 900, -1000, -1000},
                {1, 0, 1, 50, 150, 950, 950, 50, 50},
                {1, 0, 1, 150, 600, 400, 400, -200, -200}});
    EXPECT_EQ(m.MatchSectionPart(3), 1);
    EXPECT_EQ(m.sectionParts.Get(1, 9), 3.0f);
    EXPECT_EQ(m.MatchSectionPart(5), 4);

    // An id no earlier row carries is matched against row 0 (all zero):
    // nothing overlaps an empty band.
    EXPECT_EQ(m.MatchSectionPart(8), 0);
    FrameModel empty(0, nullptr);
    EXPECT_EQ(empty.MatchSectionPart(3), 0);
}

// How far the column strip reaches below its first part after a query:
// only with more than one layer in the strip, and never upward.
TEST(SectionPartRows, TheColumnStripExtensionBelowTheFirstPart) {
    const Row drop = {1, 0, 1, 200, 350, 2800, 2800, -1400, -1400};
    const Row upper = {1, 0, 1, 0, 100, 400, 400, -200, -200};
    const struct {
        const char* what;
        short first, last;
        std::vector<Row> rows;
        float extension;
    } cases[] = {
        {"slab and drop", 0, 1, {kSlab, drop}, 150.0f},
        {"one layer", 0, 0, {kSlab, drop}, 0.0f},
        {"no layers", -1, -1, {kSlab, drop}, 0.0f},
        {"one part row", 0, 1, {kSlab}, 0.0f},
        {"a second part above the first", 0, 1, {kSlab, upper}, 0.0f},
    };
    for (const auto& c : cases) {
        FrameModel m(5, nullptr);
        m.firstLayer.Create(static_cast<short>(-1), 3);
        m.lastLayer.Create(static_cast<short>(-1), 3);
        m.firstLayer.At(1) = c.first;
        m.lastLayer.At(1) = c.last;
        SetRows(m, c.rows);
        EXPECT_FLOAT_EQ(m.GetColumnStripExtension(), c.extension) << c.what;
    }
}

}  // namespace section_parts_test
