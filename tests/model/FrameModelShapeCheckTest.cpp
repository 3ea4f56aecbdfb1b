// The check that every design strip's section can be measured along the
// frame: a plain slab passes, a void lying outside the concrete is
// reported once on the prestress grid.
#include <gtest/gtest.h>

#include "document/ErrorList.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"
#include "tests/model/FrameSectionTestSupport.h"

namespace frame_model_shape_check_test {

using modeltest::Frame;
using sectiontest::AddElement;
using sectiontest::SetTrapezoidSection;

using FrameModelShapeCheck = frametest::FrameFixture;

TEST_F(FrameModelShapeCheck, GoodAndBadShapes) {
    for (short strips : {1, -2}) {
        SCOPED_TRACE(strips);
        Frame f;
        f.general()->numOfStrips = strips;
        for (int s = 1; s <= 3; ++s)
            for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(s, k) = 3000.0f;
        f.Rebuild();
        FrameModel& m = *f.sets->GetSectionModel();
        ASSERT_GT(m.stripPointCount.Get(1), 1);
        f.sets->ClearErrors();
        EXPECT_EQ(m.CheckSectionShapes(1), 1);
        EXPECT_EQ(f.sets->GetErrorCount(), 0);

        // A void below the slab from the frame's start to support 2.
        const short v = AddElement(*f.sets, 0, true, false, {1, 0.0f, 2, 0.0f});
        f.Rebuild();
        SetTrapezoidSection(m, *f.sets, 0, v, {150, 250, 100, 100, 100, 100});
        f.sets->ClearErrors();
        EXPECT_EQ(m.CheckSectionShapes(0), 0);
        EXPECT_EQ(f.sets->GetErrorCount(), 0) << "nothing posted without a report";
        EXPECT_EQ(m.CheckSectionShapes(1), 0);
        ASSERT_EQ(f.sets->GetErrorCount(), 1);
        const CError* e = f.sets->GetError(0);
        EXPECT_EQ(e->msgId, 15137);
        EXPECT_EQ(e->isWarning, 1);
        EXPECT_EQ(e->record, -1);
        EXPECT_EQ(e->field, -1);
        EXPECT_EQ(e->gridId, 16);
        EXPECT_EQ(e->sub, -1);
    }
}

}  // namespace frame_model_shape_check_test
