// The proportional splitter: a layout recorded at one size and laid out
// again at another keeps each row's and column's share, by hand:
// share = size / total x (client - border - bars), truncated, the last
// taking the rest.
#include <gtest/gtest.h>

#include <vector>

#include "ui/ProportionalSplitter.h"

namespace proportional_splitter_test {

std::vector<SplitterTrack> Tracks(std::vector<int> sizes, int minimum = 0) {
    std::vector<SplitterTrack> out;
    for (int s : sizes) out.push_back(SplitterTrack{s, minimum});
    return out;
}
std::vector<int> Sizes(const std::vector<SplitterTrack>& tracks) {
    std::vector<int> out;
    for (const SplitterTrack& t : tracks) out.push_back(t.size);
    return out;
}

TEST(ProportionalSplitter, ARecordedLayoutKeepsItsSharesAtAnotherSize) {
    struct Case {
        const char* name;
        std::vector<int> rows, columns;  // recorded sizes
        int borderW, borderH, barW, barH;
        int clientW, clientH;
        std::vector<int> rowsAfter, columnsAfter;
    };
    const Case cases[] = {
        // 100 / 400 x 800 = 200; the last row the rest, 800 - 200 = 600.
        {"two rows doubled", {100, 300}, {500}, 0, 0, 0, 0, 500, 800, {200, 600}, {500}},
        // Room 800 - 4 - 6 = 790: 100 / 400 x 790 = 197.5 -> 197; rest 593.
        {"border and bar left out", {100, 300}, {500}, 0, 4, 0, 6, 500, 800, {197, 593}, {500}},
        // Three columns 1:1:2 of a room of 1000 - 10 = 990: 247.5 -> 247,
        // 247, and 990 - 494 = 496.
        {"three columns", {400}, {100, 100, 200}, 0, 0, 10, 0, 1000, 400, {400}, {247, 247, 496}},
        // A client smaller than its border and bars gives no room: 0 each.
        {"no room", {100, 300}, {500}, 0, 10, 0, 10, 500, 15, {0, 0}, {500}},
    };
    for (const Case& c : cases) {
        CMySplitter s;
        s.SetTracks(Tracks(c.rows, 20), Tracks(c.columns, 20));
        s.SaveLayout();
        s.SetBorderSize(c.borderW, c.borderH);
        s.SetBarSize(c.barW, c.barH);
        ASSERT_TRUE(s.ApplyLayout(c.clientW, c.clientH)) << c.name;
        EXPECT_EQ(Sizes(s.GetRows()), c.rowsAfter) << c.name;
        EXPECT_EQ(Sizes(s.GetColumns()), c.columnsAfter) << c.name;
        // The smallest sizes recorded stay with their rows.
        for (const SplitterTrack& t : s.GetRows()) EXPECT_EQ(t.minimum, 20) << c.name;
    }
}

TEST(ProportionalSplitter, TheRecordIsTheSizesAndTheirTotals) {
    CMySplitter s;
    s.SetTracks(Tracks({100, 300}), Tracks({250, 250}));
    s.SaveLayout();
    EXPECT_DOUBLE_EQ(s.GetLayout().rowTotal, 400.0);
    EXPECT_DOUBLE_EQ(s.GetLayout().columnTotal, 500.0);
    EXPECT_EQ(Sizes(s.GetLayout().rows), (std::vector<int>{100, 300}));
}

TEST(ProportionalSplitter, ALayoutOfOtherRowsOrColumnsIsNotCopied) {
    CMySplitter two, three, other;
    two.SetTracks(Tracks({100, 300}), Tracks({500}));
    two.SaveLayout();
    three.SetTracks(Tracks({100, 100, 200}), Tracks({500}));
    three.SaveLayout();
    EXPECT_FALSE(three.CopyLayoutFrom(two, 500, 800));
    EXPECT_EQ(Sizes(three.GetRows()), (std::vector<int>{100, 100, 200}));
    EXPECT_EQ(three.GetLayout().rows.size(), 3u);
    // One of the same rows and columns takes the record and lays it out:
    // 100 / 400 x 400 = 100, the rest 300.
    other.SetTracks(Tracks({50, 50}), Tracks({500}));
    ASSERT_TRUE(other.CopyLayoutFrom(two, 500, 400));
    EXPECT_EQ(Sizes(other.GetRows()), (std::vector<int>{100, 300}));
    // A record of other counts is not applied.
    SplitterLayout wrong;
    wrong.rows = Tracks({1, 1, 1});
    wrong.columns = Tracks({1});
    wrong.rowTotal = 3;
    EXPECT_FALSE(other.SetLayout(wrong, 500, 400));
    EXPECT_EQ(Sizes(other.GetRows()), (std::vector<int>{100, 300}));
}

TEST(ProportionalSplitter, OnlyAnAcceptedDragIsRecorded) {
    CMySplitter s;
    s.SetTracks(Tracks({100, 300}), Tracks({500}));
    s.SaveLayout();
    s.StopTracking(false, Tracks({390, 10}), Tracks({500}));
    EXPECT_EQ(Sizes(s.GetLayout().rows), (std::vector<int>{100, 300}));
    s.StopTracking(true, Tracks({300, 100}), Tracks({500}));
    EXPECT_EQ(Sizes(s.GetLayout().rows), (std::vector<int>{300, 100}));
    // Laid out at 800: 300 / 400 x 800 = 600, the rest 200.
    ASSERT_TRUE(s.ApplyLayout(500, 800));
    EXPECT_EQ(Sizes(s.GetRows()), (std::vector<int>{600, 200}));
}

}  // namespace proportional_splitter_test
