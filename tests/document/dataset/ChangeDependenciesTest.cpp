#include <gtest/gtest.h>

#include <set>

#include "app/DruxApp.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"
#include "tests/document/FrameTestSupport.h"

using namespace frametest;

namespace {

class ChangeDependencies : public FrameFixture {};

constexpr int kHighestId = 700;

// The ids whose flag is set.
std::set<int> FlagsSet(FrameDataSets& sets) {
    std::set<int> ids;
    for (int id = 0; id <= kHighestId; ++id)
        if (sets.NeedsUpdate(id)) ids.insert(id);
    return ids;
}

std::set<int> Range(int first, int last) {
    std::set<int> ids;
    for (int i = first; i <= last; ++i) ids.insert(i);
    return ids;
}

std::set<int> Join(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(ChangeDependencies, ViewIdsMapToTheItemsThatOwnThem) {
    FrameDataSets sets(nullptr);
    const std::pair<int, int> cases[] = {
        {192, CDruxRegistry::GetPrimaryId(229, 22)},
        {10, 9}, {11, 9}, {13, 12}, {14, 12},
        {0, 0}, {1, 1}, {9, 9}, {12, 12}, {15, 15}, {16, 16},
        {118, 12}, {22, CDruxRegistry::GetPrimaryId(229, 22)},
    };
    for (const auto& [view, item] : cases) EXPECT_EQ(sets.GetDataItemId(view), item) << view;
    EXPECT_EQ(sets.GetItem(118, 0), sets.GetItem(12, 0));
}

TEST_F(ChangeDependencies, MarkingAnIdMarksTheViewsThatDependOnIt) {
    const std::set<int> elevation = {85, 86, 87};
    const std::set<int> loadCases = Join(Join(Range(96, 104), Range(201, 204)), {88});
    struct Case {
        int id;
        std::set<int> marked;
    };
    const Case cases[] = {
        {1, Join({1}, elevation)},   {3, Join({3}, elevation)},   {8, Join({8}, elevation)},
        {0, {0}},                    {9, {9}},                     {11, {11}},
        {12, {12}},                  {15, {15}},                   {16, {16}},
        {10, {105, 106, 267, 107, 108, 109, 205, 206}},
        {13, {118, 119, 91}},        {14, {120, 121, 122, 611, 91}},
        {25, {25, 142}},             {27, {27, 141}},              {28, {28, 127}},
        {29, {29, 128}},             {30, {30, 607, 608, 609, 610}},
        {32, {32, 131, 132}},        {33, {33, 133, 134}},         {35, {35, 135, 136}},
        {37, {37, 137, 138}},        {39, {39, 139, 140}},
        {96, {96, 88}},              {104, {104, 88}},             {201, {201, 88}},
        {204, {204, 88}},            {118, {118, 91}},             {122, {122, 91}},
        {124, loadCases},            {125, Join(Range(110, 116), {90})},
        {126, Join({94, 95}, elevation)},
        {26, {26}},                  {123, {123}},                 {611, {611}},
    };
    for (const Case& c : cases) {
        FrameDataSets sets(nullptr);
        // A new frame's own changes have marked some views already.
        for (int id : c.marked) sets.ClearNeedsUpdate(id);
        const std::set<int> before = FlagsSet(sets);
        sets.SetNeedsUpdate(c.id);
        std::set<int> added;
        for (int id : FlagsSet(sets))
            if (!before.count(id)) added.insert(id);
        EXPECT_EQ(added, c.marked) << "id " << c.id;
    }
}

TEST_F(ChangeDependencies, ClearingAGroupClearsItsGridsButNotTheDockedViews) {
    struct Case {
        int id;
        std::set<int> cleared;
    };
    const Case cases[] = {
        {10, {105, 106, 267, 107, 108, 109, 205, 206}},
        {13, {118, 119}},
        {14, {120, 121, 122, 611}},
        {124, Join(Range(96, 104), {201, 202, 203})},  // 204 and 88 stay
        {125, Range(110, 116)},
        {126, {94, 95}},
        {0, {0}},
        {85, {85}},
        {204, {204}},
    };
    for (const Case& c : cases) {
        FrameDataSets sets(nullptr);
        for (int id = 0; id <= kHighestId; ++id) sets.SetNeedsUpdate(id);
        // A group id names its members; its own flag is never set.
        std::set<int> all = Range(0, kHighestId);
        for (int group : {10, 13, 14, 124, 125, 126}) all.erase(group);
        ASSERT_EQ(FlagsSet(sets), all);
        sets.ClearNeedsUpdate(c.id);
        std::set<int> cleared;
        for (int id : all)
            if (!sets.NeedsUpdate(id)) cleared.insert(id);
        EXPECT_EQ(cleared, c.cleared) << "id " << c.id;
    }
}

TEST_F(ChangeDependencies, WithoutMarksTheRecordGraphicsAndEndLengthsAreStillRefreshed) {
    FrameDataSets sets(nullptr);
    InSpansDataSet* spans = sets.GetSpansDataSet();
    InLayersDataSet* layers = sets.GetLayersDataSet();
    layers->AddRecordShape(0, 0, new TrapezoidShape(6, 0), 0);
    spans->spanLength.At(0) = 250.0f;
    spans->spanLength.At(spans->GetLastRow()) = 350.0f;
    spans->middleStripDepthMismatch = 1;
    for (int id : {6, 85, 86, 87}) sets.ClearNeedsUpdate(id);

    EXPECT_EQ(sets.ApplyGeometryChanges(), 1);
    // The layers' pictures are drawn again from the new geometry: the one
    // added before the change is gone, and the cache holds what a data set
    // that never had it draws.
    auto shapes = [](const InLayersDataSet& l) {
        size_t n = 0;
        for (const auto& records : l.GetRecordShapeCache())
            for (const auto& panes : records)
                for (const auto& pane : panes) n += pane.size();
        return n;
    };
    FrameDataSets fresh(nullptr);
    EXPECT_EQ(shapes(*layers), shapes(*fresh.GetLayersDataSet()));
    EXPECT_FLOAT_EQ(spans->savedLeftEndLength, 250.0f);
    EXPECT_FLOAT_EQ(spans->savedRightEndLength, 350.0f);
    EXPECT_EQ(spans->middleStripDepthMismatch, 0);
    for (int id : {6, 85, 86, 87}) EXPECT_TRUE(sets.NeedsUpdate(id)) << id;
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_GT(ui.waitCount, 0);
}

TEST_F(ChangeDependencies, AnyGeometryFlagRebuildsTheModelsAndIsCleared) {
    // A right end that gets a length moves the model's last point once the
    // models are rebuilt.
    for (int itemId : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(itemId);
        FrameDataSets sets(nullptr);
        GiveSpanLengths(sets, 6000.0f);
        sets.RebuildModels(0);
        InSpansDataSet* spans = sets.GetSpansDataSet();
        const int before = sets.GetFrameModel()->GetPointCount();
        ASSERT_EQ(before, 2);
        spans->spanLength.At(spans->GetLastRow()) = 500.0f;
        spans->UpdateSpanPositions();
        auto* item = dynamic_cast<FrameItemDataSet*>(sets.GetItem(itemId, 0));
        ASSERT_NE(item, nullptr);
        item->SetGeometryChanged(1);
        sets.ApplyGeometryChanges();
        EXPECT_EQ(item->IsGeometryChanged(), 0);
        EXPECT_EQ(sets.GetFrameModel()->GetPointCount(), before);
        EXPECT_FLOAT_EQ(LastPointLocation(sets), 5 * 6000.0f + 500.0f);
    }
}

TEST_F(ChangeDependencies, WithoutAnyMarkTheModelsStayAsTheyWere) {
    FrameDataSets sets(nullptr);
    GiveSpanLengths(sets, 6000.0f);
    sets.RebuildModels(0);
    InSpansDataSet* spans = sets.GetSpansDataSet();
    const int before = sets.GetFrameModel()->GetPointCount();
    ASSERT_EQ(before, 2);
    spans->spanLength.At(spans->GetLastRow()) = 500.0f;
    spans->UpdateSpanPositions();
    sets.ApplyGeometryChanges();
    EXPECT_EQ(sets.GetFrameModel()->GetPointCount(), before);
    EXPECT_FLOAT_EQ(LastPointLocation(sets), 5 * 6000.0f);
}

TEST_F(ChangeDependencies, ChangedSpanRowsFitTheDropsAndAreCleared) {
    FrameDataSets sets(nullptr);
    InSpansDataSet* spans = sets.GetSpansDataSet();
    InDropsDataSet* drops = sets.GetDropsDataSet();
    GiveSpanLengths(sets, 6000.0f);
    // Span 2 (6000 long) between supports 2 and 3 with drops too long for
    // it; span 3 unchanged with the same drops.
    drops->lengthRightTop.At(2) = 4000.0f;
    drops->lengthLeftTop.At(3) = 3000.0f;
    drops->lengthRightTop.At(3) = 4000.0f;
    drops->lengthLeftTop.At(4) = 3000.0f;
    spans->SetRowChanged(2, true);
    sets.ApplyGeometryChanges();
    EXPECT_FLOAT_EQ(drops->lengthRightTop.Get(2), 1000.0f);
    EXPECT_FLOAT_EQ(drops->lengthLeftTop.Get(3), 1000.0f);
    EXPECT_FLOAT_EQ(drops->lengthRightTop.Get(3), 4000.0f);
    EXPECT_FLOAT_EQ(drops->lengthLeftTop.Get(4), 3000.0f);
    for (int r = 0; r <= spans->GetLastRow(); ++r) EXPECT_FALSE(spans->IsRowChanged(r)) << r;
}

TEST_F(ChangeDependencies, SupportMarksGoToTheTendonsAndAreReset) {
    struct Case {
        int table;  // 2 columns, 4 drops, 5 transverse beams
        short tendons;
        bool prestressGridsMarked;
    };
    // The tendon of this bare frame keeps its drapes whichever support
    // changed: the prestress grids are marked only when a drape moved (a
    // column that moves them is worked on a New Frame in the tendon tests).
    const Case cases[] = {{2, 1, false}, {4, 1, false}, {5, 1, false}, {2, 0, false}, {5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table * 10 + c.tendons);
        FrameDataSets sets(nullptr);
        InPrestressDataSet* p = sets.GetPrestressDataSet();
        p->tendonCount = c.tendons;
        p->ResizeForTendons();
        auto setMark = [&](int support, short mark) {
            if (c.table == 2) sets.GetColumnsDataSet()->SetChangeMark(support, mark);
            if (c.table == 4) sets.GetDropsDataSet()->SetChangeMark(support, mark);
            if (c.table == 5) sets.GetTransBeamsDataSet()->SetChangeMark(support, mark);
        };
        auto getMark = [&](int support) -> short {
            if (c.table == 2) return sets.GetColumnsDataSet()->GetChangeMark(support);
            if (c.table == 4) return sets.GetDropsDataSet()->GetChangeMark(support);
            return sets.GetTransBeamsDataSet()->GetChangeMark(support);
        };
        setMark(2, 0);
        setMark(6, 3);
        for (int id : {110, 111, 112, 90}) sets.ClearNeedsUpdate(id);
        sets.ApplyGeometryChanges();
        for (int s = 1; s <= 6; ++s) EXPECT_EQ(getMark(s), -1) << s;
        for (int id : {110, 111, 112, 90}) EXPECT_EQ(sets.NeedsUpdate(id), c.prestressGridsMarked) << id;
    }
}

TEST_F(ChangeDependencies, StripLayoutChangeIsWorkedOffOnce) {
    FrameDataSets sets(nullptr);
    GiveSpanLengths(sets, 6000.0f);
    sets.RebuildModels(0);
    InGeneralDataSet* general = sets.GetGeneralDataSet();
    InSpansDataSet* spans = sets.GetSpansDataSet();
    const int before = sets.GetFrameModel()->GetPointCount();
    ASSERT_EQ(before, 2);
    spans->spanLength.At(spans->GetLastRow()) = 500.0f;
    spans->UpdateSpanPositions();
    general->SetStripLayoutChanged(true);
    sets.ApplyGeometryChanges();
    EXPECT_FALSE(general->IsStripLayoutChanged());
    EXPECT_EQ(sets.GetFrameModel()->GetPointCount(), before);
    EXPECT_FLOAT_EQ(LastPointLocation(sets), 5 * 6000.0f + 500.0f);
}
