#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/IndexIterator.h"

namespace {

struct Named {
    std::string name;
    int rank = 0;
};

// A list read only by index, as the lists that use the iterator are.
struct ByIndex {
    std::vector<Named> items;
    Named& operator[](size_t i) { return items[i]; }
    const Named& operator[](size_t i) const { return items[i]; }
    using iterator = IndexIterator<ByIndex, Named&>;
    using const_iterator = IndexIterator<const ByIndex, const Named&>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, items.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, items.size()}; }
};

}  // namespace

static_assert(std::random_access_iterator<ByIndex::iterator>);
static_assert(std::random_access_iterator<ByIndex::const_iterator>);

// The iterator walks, jumps and compares as a random-access one, writes
// through to the list, and a list's iterator reads as its const one.
TEST(IndexIterator, WalksTheListByIndex) {
    ByIndex list{{{"c", 3}, {"a", 1}, {"d", 4}, {"b", 2}}};
    std::sort(list.begin(), list.end(), [](const Named& x, const Named& y) { return x.rank < y.rank; });
    std::string names;
    for (const Named& n : list) names += n.name;
    EXPECT_EQ(names, "abcd");

    ByIndex::iterator it = list.begin() + 2;
    EXPECT_EQ(it->name, "c");
    EXPECT_EQ(it[1].name, "d");
    EXPECT_EQ((--it)->name, "b");
    EXPECT_EQ((it++)->name, "b");
    EXPECT_EQ(list.end() - it, 2);
    EXPECT_TRUE(list.begin() < it);
    it->rank = 30;
    EXPECT_EQ(list.items[2].rank, 30);

    const ByIndex::const_iterator read = it;
    EXPECT_EQ(read->rank, 30);
    EXPECT_EQ(read, list.begin() + 2);
    const ByIndex& held = list;
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const Named& n) { return n.rank > 2; }), 2);
}
