// The design zones New Frame makes fit the section it makes: Check Logic on
// a frame just made by File > New > Frame reports none of them, for slabs
// and beams alike.
#include <gtest/gtest.h>

#include <string>

#include "document/ErrorList.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/app/NewFrameCommand.h"

namespace new_frame_zones_fit_test {

class NewFrameZonesFit : public newframecommand::NewFrameCommandTest {};

}  // namespace new_frame_zones_fit_test

using new_frame_zones_fit_test::NewFrameZonesFit;

// The shipped AS 3600-2018 design code gives covers of 20 mm, N16 default
// bars for slabs and N24 for beams. A zone's cover is at least its bar's
// diameter (AS 3600-2018 cl. 4.10.3.1): 20 for a slab, 24 for a beam.
TEST_F(NewFrameZonesFit, CheckLogicFindsTheNewFramesZonesInsideTheirSection) {
    struct Case {
        const char* what;
        int system;
        float barDiameter, cover;  // mm, by hand
    };
    const Case cases[] = {
        {"Flat Plate", 1, 16.0f, 20.0f},
        {"One-way Slab & Beams", 4, 16.0f, 20.0f},
        {"One-way Beam & Slab", 6, 24.0f, 24.0f},
        {"Two-way Beam & Slab", 7, 24.0f, 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrameDoc* doc = ThreeSpanFrameOf(c.system);
        ASSERT_NE(doc, nullptr);
        FrameDataSets& sets = *doc->GetDataSets();
        InReinfDataSet& r = *sets.GetReinfDataSet();
        ASSERT_FLOAT_EQ(sets.GetGeneralDataSet()->topCover, 20.0f);
        ASSERT_FLOAT_EQ(sets.GetGeneralDataSet()->bottomCover, 20.0f);
        for (short s = 1; s <= r.GetStripCount(); ++s)
            for (short k = 0; k <= 1; ++k) {
                ASSERT_EQ(r.GetLayerCount(s, k), 1);
                EXPECT_FLOAT_EQ(r.GetLayerBarDiameter(s, k, 1), c.barDiameter);
                EXPECT_FLOAT_EQ(r.Layer(s, k, 1).leftCover, c.cover);
                EXPECT_FLOAT_EQ(r.Layer(s, k, 1).rightCover, c.cover);
            }
        sets.ClearErrors();
        sets.CheckAllItems(-1, true);
        std::string messages;
        for (int i = 0; i < sets.GetErrorCount(); ++i) messages += sets.GetError(i)->GetText() + "\n";
        EXPECT_EQ(messages, "");
    }
}
