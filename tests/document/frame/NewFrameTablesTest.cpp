// The tables of a New Frame's container: their shapes and what they hold,
// in the new frame, in a copy of its container (what undo keeps) and in the
// container of a document whose read of the saved frame was refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "platform/Archive.h"
#include "tests/document/FrameDocTestSupport.h"

using framedoctest::NewFrameFixture;
using framedoctest::ReadBytes;

namespace {

class NewFrameTables : public NewFrameFixture {};

// A table's extents and its elements.
struct Contents {
    std::vector<int> extents;
    std::vector<double> elements;
};

template <typename T>
Contents ContentsOf(const MultiDimArray<T>& a) {
    Contents c;
    for (int k = 0; k < a.GetNumDims(); ++k) c.extents.push_back(a.GetExtent(k));
    for (int i = 0; i < (a.allocated ? a.count : 0); ++i) c.elements.push_back(static_cast<double>(a.data[i]));
    return c;
}

struct Table {
    const char* name;
    std::function<Contents(FrameDataSets&)> read;
    std::vector<int> extents;
    double every;  // what each element holds
};

// The new frame: five spans, one strip, no tendons, one load case (the
// self weight).
const std::vector<Table>& Tables() {
    static const std::vector<Table> tables = {
        {"secondary effects", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->includeSecondaryEffects); },
         {1}, 'Y'},
        {"external tendon", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->externalTendon); }, {1}, 'N'},
        {"reverse curves", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->reverseCurve); }, {1, 2, 3}, 'Y'},
        {"couplers", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->coupler); }, {1, 2, 2}, 'N'},
        {"end slopes", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->endSlopes); }, {1, 2, 7, 2, 2}, 0},
        {"tendon lengths", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->tendonLength); }, {1, 2}, 0},
        {"jacking sequence", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->jackingSequence); }, {1, 21}, 0},
        {"span tendon counts", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->spanTendonCount); },
         {1, 2, 7}, 0},
        {"profile tops", [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->GetTendonProf()->topHeight); },
         {1, 2}, -1e11f},
        {"profile bottoms",
         [](FrameDataSets& s) { return ContentsOf(s.GetPrestressDataSet()->GetTendonProf()->bottomHeight); }, {1, 2}, 1e11f},
        {"moving load points", [](FrameDataSets& s) { return ContentsOf(s.GetLoadsDataSet()->movingLoadPointCount); }, {2}, 20},
        {"moving load increment",
         [](FrameDataSets& s) { return ContentsOf(s.GetLoadsDataSet()->movingLoadMaxIncrement); }, {2}, 1000},
        {"moving load extent", [](FrameDataSets& s) { return ContentsOf(s.GetLoadsDataSet()->movingLoadLimitExtent); },
         {2, 2}, 'N'},
        {"moving loads", [](FrameDataSets& s) { return ContentsOf(s.GetLoadsDataSet()->movingLoadCount); }, {2, 10}, 0},
    };
    return tables;
}

FrameDataSets& SetsOf(CFrameDoc& doc) {
    auto* sets = dynamic_cast<FrameDataSets*>(doc.GetDataItemList());
    EXPECT_NE(sets, nullptr);
    return *sets;
}

void ExpectNewFrameTables(FrameDataSets& sets) {
    for (const Table& t : Tables()) {
        SCOPED_TRACE(t.name);
        const Contents c = t.read(sets);
        EXPECT_EQ(c.extents, t.extents);
        size_t n = c.extents.empty() ? 0 : 1;
        for (int e : c.extents) n *= static_cast<size_t>(e);
        ASSERT_EQ(c.elements.size(), n);
        for (double v : c.elements) EXPECT_EQ(v, t.every);
    }
}

TEST_F(NewFrameTables, HoldTheirDefaultsInTheFrameACopyAndARefusedRead) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& fresh = SetsOf(*doc);
    {
        SCOPED_TRACE("new frame");
        ExpectNewFrameTables(fresh);
    }
    {
        SCOPED_TRACE("copy");
        std::unique_ptr<FrameDataSets> copy(static_cast<FrameDataSets*>(fresh.Clone()));
        ExpectNewFrameTables(*copy);
        // The copy's tables are its own.
        copy->GetPrestressDataSet()->reverseCurve.At(0, 1, 1) = 'N';
        copy->GetLoadsDataSet()->movingLoadPointCount.At(1) = 5;
        EXPECT_EQ(fresh.GetPrestressDataSet()->reverseCurve.Get(0, 1, 1), 'Y');
        EXPECT_EQ(fresh.GetLoadsDataSet()->movingLoadPointCount.Get(1), 20);
        // A copy of the copy, assigned over another container, takes the
        // copy's tables and keeps them once the copy is gone.
        FrameDataSets assigned(nullptr);
        assigned = *copy;
        copy.reset();
        EXPECT_EQ(assigned.GetPrestressDataSet()->reverseCurve.Get(0, 1, 1), 'N');
        assigned.GetPrestressDataSet()->reverseCurve.At(0, 1, 1) = 'Y';
        assigned.GetLoadsDataSet()->movingLoadPointCount.At(1) = 20;
        ExpectNewFrameTables(assigned);
    }
    const std::string path = SaveNew("tables.kpf");
    const std::vector<uint8_t> saved = ReadBytes(path);
    ASSERT_GT(saved.size(), 1000u);
    // Cut within the data sets: those read whole hold the saved frame's
    // tables, the others the tables they were made with.
    for (int percent : {5, 25, 50, 70}) {
        SCOPED_TRACE(percent);
        std::vector<uint8_t> cut(saved.begin(), saved.begin() + static_cast<long>(saved.size() * percent / 100));
        CFrameDoc reader;
        reader.DeleteContents();
        bool refused = false;
        try {
            Archive ar(std::move(cut), folder + "cut.kpf", &reader);
            reader.Serialize(ar);
        } catch (const std::exception&) {
            refused = true;
        }
        EXPECT_TRUE(refused);
        if (auto* sets = dynamic_cast<FrameDataSets*>(reader.GetDataItemList())) ExpectNewFrameTables(*sets);
    }
    Close(doc);
}

}  // namespace
