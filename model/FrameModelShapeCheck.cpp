// The check that the section of every design strip can be measured along
// the whole frame; the prestress input check runs it on its own model.
#include <algorithm>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"

namespace frame_model_shape_check {

// "Error calculating shape properties. ..."
constexpr int kMsgShapeProperties = 15137;
// The prestress grid, where the warning is shown.
constexpr int kPrestressGrid = 16;

}  // namespace frame_model_shape_check

int FrameModel::CheckSectionShapes(int report) {
    using namespace frame_model_shape_check;
    if (!Spans()) return 1;
    const int strips = std::min(StripCount(), 2);
    bool ok = true;
    for (short s = 1; s <= strips; ++s) {
        const int n = stripPointCount.Get(s);
        for (int i = 1; i <= n; ++i) {
            const float x = GetStripPointLocation(s, i);
            // The section just before the point (side 2) and just after it
            // (side 1); the strip's ends have one side only.
            for (int side = 1; side <= 2; ++side) {
                if ((side == 2 && i == 1) || (side == 1 && i == n)) continue;
                GrossSectionProps props;
                short strip = s, point = 0;
                float bottom = 0.0f, top = 0.0f;
                if (!GetStripSectionProperties(x, &strip, side, &point, &bottom, &top, 1, 0, &props, -1, 0))
                    ok = false;
            }
        }
    }
    if (!ok && report == 1 && dataSets)
        dataSets->AddError(kMsgShapeProperties, 1, -1, -1, kPrestressGrid, -1, -1, -1, -1);
    return ok ? 1 : 0;
}
