// The reinforcement following the general data's covers and axis depth
// limits, typed into the general data page of a flat plate made by File >
// New > Frame with the shipped files, and set from the design code; and
// the reinforcement materials the frame's report lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defaults/items/DefReinBar.h"
#include "document/DruxDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/input/SpanPageFrame.h"

namespace reinf_general_followers_test {

constexpr int kRowTopCover = 15, kRowBottomCover = 16, kRowTopAxisLimit = 17;

class ReinfGeneralFollowers : public spanpageframe::SpanPageFrame {
protected:
    void SetUp() override {
        SpanPageFrame::SetUp();
        ASSERT_NE(MakeFrame({}), nullptr);
    }
    InReinfDataSet& R() { return *Sets().GetReinfDataSet(); }
    InGeneralDataSet& G() { return *Sets().GetGeneralDataSet(); }
    // A user-defined layer of a kind in strip 1: a bar of the shipped type's
    // size row (2 N16, 3 N20) from 1000 to 5000 in span 1, its effective
    // covers as given.
    short AddBar(short kind, short size, float leftEffective, float rightEffective) {
        InReinfDataSet& r = R();
        const short l = static_cast<short>(r.GetLayerCount(1, kind) + 1);
        r.EnsureLayerCapacity(l);
        r.layerCounts.At(1, kind) = l;
        ReinfLayer L;
        L.kind = kind;
        L.steelType = 0;
        L.barSize = size;
        L.numberOfBars = 4;
        L.placementType = 4;
        L.coverFace = kind == 3 ? 1 : 0;
        L.leftRefColumn = L.rightRefColumn = 1;
        L.leftDistance = 1000.0f;
        L.rightDistance = 5000.0f;
        L.leftEffectiveCover = leftEffective;
        L.rightEffectiveCover = rightEffective;
        L.leftCover = leftEffective;
        L.rightCover = rightEffective;
        r.Layer(1, kind, l) = L;
        return l;
    }
};

}  // namespace reinf_general_followers_test

using reinf_general_followers_test::ReinfGeneralFollowers;
using namespace reinf_general_followers_test;

TEST_F(ReinfGeneralFollowers, ZoneEndsAtTheOldCoverTakeTheNewOne) {
    ASSERT_TRUE(TypeGeneral(kRowTopCover, "30"));
    ASSERT_FLOAT_EQ(G().topCover, 30.0f);
    // The new frame's zones used the general cover: they follow it.
    ASSERT_GE(R().GetLayerCount(1, 0), 1);
    EXPECT_FLOAT_EQ(R().Layer(1, 0, 1).leftCover, 30.0f);
    EXPECT_FLOAT_EQ(R().Layer(1, 0, 1).rightCover, 30.0f);
    // An end the user set to 35 keeps it.
    R().Layer(1, 0, 1).rightCover = 35.0f;
    const float bottom = R().Layer(1, 1, 1).leftCover;
    ASSERT_TRUE(TypeGeneral(kRowTopCover, "40"));
    EXPECT_FLOAT_EQ(R().Layer(1, 0, 1).leftCover, 40.0f);
    EXPECT_FLOAT_EQ(R().Layer(1, 0, 1).rightCover, 35.0f);
    // The bottom zones follow the bottom cover only.
    EXPECT_FLOAT_EQ(R().Layer(1, 1, 1).leftCover, bottom);
    ASSERT_TRUE(TypeGeneral(kRowBottomCover, "25"));
    EXPECT_FLOAT_EQ(R().Layer(1, 1, 1).leftCover, 25.0f);
}

TEST_F(ReinfGeneralFollowers, BarsAtTheOldCoverTakeTheNewOneButNeverLessThanTheirDiameter) {
    ASSERT_TRUE(TypeGeneral(kRowTopCover, "30"));
    struct Case {
        const char* what;
        short kind, size;
        float left, right;
        const char* typed;
        float leftAfter, rightAfter;
    };
    const Case cases[] = {
        {"20 mm top bar to 15: its diameter", 2, 3, 30, 30, "15", 20, 20},
        {"16 mm general bar to 40", 4, 2, 30, 30, "40", 40, 40},
        {"ends the user set apart stay", 2, 3, 30, 32, "40", 30, 32},
        {"a bottom bar does not follow the top cover", 3, 3, 30, 30, "40", 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TypeGeneral(kRowTopCover, "30"));
        const short l = AddBar(c.kind, c.size, c.left, c.right);
        ASSERT_TRUE(TypeGeneral(kRowTopCover, c.typed));
        const ReinfLayer& L = R().Layer(1, c.kind, l);
        EXPECT_FLOAT_EQ(L.leftEffectiveCover, c.leftAfter);
        EXPECT_FLOAT_EQ(L.rightEffectiveCover, c.rightAfter);
        if (c.leftAfter != c.left) {
            // The end covers and the bar levels follow the effective covers.
            EXPECT_FLOAT_EQ(L.leftBarLevel, R().GetBarLevel(c.kind, 1, l, 0));
            EXPECT_NE(L.leftBarLevel, 0.0f);
        }
    }
}

TEST_F(ReinfGeneralFollowers, AxisDepthLimitsRaiseTheCoversOfTheirBars) {
    struct Case {
        const char* what;
        float limit, cover;
        bool typed;  // by the user (effective covers), else from the design code (end covers)
        float after;
    };
    // A 16 mm bar: its axis at least the limit from the face.
    const Case cases[] = {
        {"typed 50 over 35", 50, 35, true, 42},
        {"typed 50 over 45", 50, 45, true, 45},
        {"from the code 50 over 35", 50, 35, false, 42},
        {"from the code 50 over 45", 50, 45, false, 45},
        {"from the code: no limit", -1, 35, false, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(MakeFrame({}), nullptr);
        const short top = AddBar(2, 2, c.cover, c.cover);
        const short general = AddBar(4, 2, c.cover, c.cover);
        const short bottom = AddBar(3, 2, c.cover, c.cover);
        if (c.typed) {
            ASSERT_TRUE(TypeGeneral(kRowTopAxisLimit, std::to_string(static_cast<int>(c.limit))));
            EXPECT_FLOAT_EQ(R().Layer(1, 2, top).leftEffectiveCover, c.after);
            EXPECT_FLOAT_EQ(R().Layer(1, 2, top).rightEffectiveCover, c.after);
            EXPECT_FLOAT_EQ(R().Layer(1, 4, general).leftEffectiveCover, c.after);
            EXPECT_FLOAT_EQ(R().Layer(1, 3, bottom).leftEffectiveCover, c.cover);
        } else {
            G().topAxisDepthLimit = c.limit;
            R().OnTopAxisDepthLimitChanged();
            EXPECT_FLOAT_EQ(R().Layer(1, 2, top).leftCover, c.after);
            EXPECT_FLOAT_EQ(R().Layer(1, 2, top).rightCover, c.after);
            EXPECT_FLOAT_EQ(R().Layer(1, 4, general).rightCover, c.after);
            EXPECT_FLOAT_EQ(R().Layer(1, 3, bottom).leftCover, c.cover);
            // The effective covers are the user's still.
            EXPECT_FLOAT_EQ(R().Layer(1, 2, top).leftEffectiveCover, c.cover);
        }
    }
}

TEST_F(ReinfGeneralFollowers, TheReportListsTheMaterialsTheReinforcementUses) {
    // The shipped bar table holds more than one type.
    auto* bars = dynamic_cast<DefReinBar*>(Sets().GetItem(27, 0));
    ASSERT_NE(bars, nullptr);
    ASSERT_GE(bars->GetTypeCount(), 2);
    struct Case {
        const char* what;
        std::vector<short> layerTypes;  // bar type rows of user-defined layers
        short shearType;                // bar type of the shear rows
        std::vector<int> rows;          // bar type records reported, in order
    };
    const Case cases[] = {
        // The zones use type 0 (their general row's); rows 0 and 1 count only through layers.
        {"zones and shear rows of type 0", {}, 0, {0}},
        {"shear rows of type 1", {}, 1, {0, 1}},
        {"two layers of type 1: one record", {1, 1}, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        R().layerCounts.At(1, 4) = 0;
        for (short t : c.layerTypes) {
            const short l = AddBar(4, 2, 30, 30);
            R().Layer(1, 4, l).materialRow = t;
        }
        for (int row = 2; row <= 5; ++row) {
            R().generalReinf.At(row).steelType = 0;
            R().generalReinf.At(row).materialRow = c.shearType;
        }
        std::vector<MaterialUsage> usage;
        R().CollectMaterialUsage(usage);
        std::vector<int> rows;
        for (const MaterialUsage& u : usage) {
            EXPECT_EQ(u.itemId, 27);
            EXPECT_EQ(u.gridId, 27);
            ASSERT_EQ(u.rows.size(), 1u);
            EXPECT_EQ(u.gridIds, std::vector<int>{141});
            rows.push_back(u.rows.front());
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(R().UsesMetalDecking());
    }
}

TEST_F(ReinfGeneralFollowers, WithoutLayersOnlyTheShearRowsCount) {
    for (int s = 1; s <= R().GetStripCount(); ++s)
        for (int k = 0; k < InReinfDataSet::kKindCount; ++k) R().layerCounts.At(s, k) = 0;
    // Flexural rows name a type no layer uses; an FRP shear row names none.
    R().generalReinf.At(0).materialRow = 5;
    R().generalReinf.At(2).steelType = 2;
    std::vector<MaterialUsage> usage;
    R().CollectMaterialUsage(usage);
    ASSERT_EQ(usage.size(), 1u);
    EXPECT_EQ(usage[0].itemId, 27);
    EXPECT_EQ(usage[0].rows, std::vector<int>{R().generalReinf.Get(3).materialRow});
}
