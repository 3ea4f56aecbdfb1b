// The docked elevation view of a frame with concrete elements, along the
// user's path: File > New > Frame, a flat plate of three 8 m spans, a
// solid rib and a circular void added on the Elements page. The picture is
// saved to the build folder's "screenshots/".
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "model/FrameModel.h"
#include "reports/qt/ElevationViewWidget.h"
#include "tests/app/qt/WindowSession.h"

namespace elementoutlineview_test {

class ElementOutlineViewPath : public WindowSession {};

TEST_F(ElementOutlineViewPath, TheElevationShowsARibAndACircularVoid) {
    NewThreeSpanFrame();
    auto* elevation = window_->findChild<CElevationViewWidget*>("CElevationView");
    ASSERT_NE(elevation, nullptr);
    ASSERT_TRUE(elevation->isVisible());
    FrameDataSets* sets = Frame()->GetDataSets();
    InElementsDataSet& el = *sets->GetElementsDataSet();
    QApplication::processEvents();
    const QImage before = elevation->grab().toImage();

    // A rib 300 deep under the slab, 600 wide at the soffit and 400 at its
    // bottom, from 2 m to 6 m along the first span; a void of diameter 120
    // at mid-depth of the slab from 10 m to 14 m.
    ASSERT_TRUE(el.AddElement(0, 0, -1));
    ElementRecord& rib = el.elementRecords.At(0, el.GetElementCount(0));
    rib.depthTop = 250, rib.elementDepth = 300;
    rib.widthTopLeft = rib.widthTopRight = 300, rib.widthBottomLeft = rib.widthBottomRight = 200;
    rib.leftReferenceColumn = 1, rib.leftDistance = 2000, rib.rightReferenceColumn = 1, rib.rightDistance = 6000;
    ASSERT_TRUE(el.AddElement(1, 1, -1));
    ElementRecord& tube = el.elementRecords.At(1, el.GetElementCount(1));
    tube.depthToCentroid = 125, tube.diameter = 120;
    tube.leftReferenceColumn = 2, tube.leftDistance = 2000, tube.rightReferenceColumn = 2, tube.rightDistance = 6000;
    el.SetGeometryChanged(1);
    sets->RebuildModels(0);
    sets->ApplyGeometryChanges();
    sets->UpdateViews(nullptr);
    QApplication::processEvents();
    QApplication::processEvents();

    // The model the view draws holds the rib's soffit and the void's top.
    const FrameModel& m = *sets->GetFrameModel();
    bool ribSoffit = false, voidTop = false;
    float x1, y1, x2, y2;
    int style;
    for (int i = 1; m.GetOutlineSegment(1, i, &x1, &y1, &x2, &y2, &style); ++i) {
        ribSoffit = ribSoffit || (std::fabs(y1 + 550) < 0.5f && std::fabs(y2 + 550) < 0.5f && style == 0);
        voidTop = voidTop || (std::fabs(y1 + 65) < 0.5f && std::fabs(y2 + 65) < 0.5f && style == 1);
    }
    EXPECT_TRUE(ribSoffit);
    EXPECT_TRUE(voidTop);
    const QImage after = elevation->grab().toImage();
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    after.save(DRUX_BINARY_DIR "/screenshots/elevation-rib-and-circular-void.png");
    EXPECT_NE(after, before);
}

}  // namespace elementoutlineview_test
