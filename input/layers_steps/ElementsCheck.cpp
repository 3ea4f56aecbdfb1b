// The input check of the concrete elements: ends in order, and at both
// ends of every segment of the frame model a section whose layers and
// element members form one valid cross-section.
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "foundation/UnitConverter.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "model/FrameModel.h"
#include "platform/StringTable.h"
#include "xsection/geometry/ShapeList.h"

namespace elements_check {

constexpr int kMsgEndsReversed = 15160;
constexpr int kMsgShapeIllegal = 14999;
constexpr int kStrLeft = 33118;
constexpr int kStrRight = 33119;

// A trapezoid of section values (depths from the top, half-widths left and
// right of the reference line y) when it has a size.
void AddTrapezoidOf(CShapeList& list, int solid, const FrameSectionRecord::Group& g, float y) {
    const float wt = g.topLeft + g.topRight, wb = g.bottomLeft + g.bottomRight;
    if (!(g.bottomDepth - g.topDepth > 0.01f && (wt > 0.01f || wb > 0.01f))) return;
    list.AddTrapezoid(solid, wt, wb, g.bottomLeft - g.topLeft, g.bottomDepth - g.topDepth, y - g.topLeft, g.topDepth);
}

}  // namespace elements_check

bool InElementsDataSet::CheckInput() {
    using namespace elements_check;
    if (!itemList) return true;
    bool ok = true;
    for (int kind = 0; kind <= 1; ++kind)
        for (int r = 1; r <= elementCount.Get(kind); ++r)
            if (GetLeftEnd(kind, r) >= GetRightEnd(kind, r)) {
                itemList->AddError(kMsgEndsReversed, 0, r - 1, kind == 0 ? 11 : 7, GridOfKind(kind), -1, -1);
                ok = false;
            }

    FrameDataSets* sets = GetDataSets();
    FrameModel* model = sets ? sets->GetFrameModel() : nullptr;
    if (!model) return ok;
    const int points = model->stripPointCount.Get(1);
    if (points <= 1) return ok;
    const short firstLayer = model->firstLayer.Get(1), lastLayer = model->lastLayer.Get(1);
    for (short d = 1; d < points; ++d)
        for (int side = 1; side <= 2; ++side) {
            const short point = side == 1 ? d : static_cast<short>(d + 1);
            const float x = model->GetStripPointLocation(1, point);
            CShapeList list;
            for (short k = firstLayer; k <= lastLayer && k >= 0; ++k) {
                // The slab's companion shares its band.
                if (k == 4) continue;
                FrameSectionRecord rec;
                short p = d, part = k;
                model->GetSectionAt(x, 1, &p, &part, &rec);
                AddTrapezoidOf(list, 1, side == 1 ? rec.after : rec.before, 0.0f);
            }
            for (short g = 0; g <= 2; ++g)
                for (short i = 1; i <= elementCount.Get(g); ++i) {
                    const float xL = GetLeftEnd(g, i), xR = GetRightEnd(g, i);
                    const float at = side == 1 ? x + 0.01f : x - 0.01f;
                    if (!(xR > at && at > xL)) continue;
                    const ElementRecord e = elementRecords.Get(g, i);
                    const short code = FrameModel::ShapeKindOf(static_cast<unsigned>(e.flags));
                    FrameSectionRecord rec;
                    short p = d, element = i;
                    model->GetElementSectionAt(x, 1, &p, g, &element, &rec);
                    const FrameSectionRecord::Group& s = side == 1 ? rec.after : rec.before;
                    const int solid = code % 4 == 3 || code % 4 == 0 ? 1 : 0;
                    for (int m = 1; m <= e.numberInGroup; ++m) {
                        const float y = e.numberInGroup < 2 ? e.groupWidthLeft
                                                            : e.groupWidthLeft + (e.groupWidthRight - e.groupWidthLeft) *
                                                                                     static_cast<float>(m - 1) /
                                                                                     static_cast<float>(e.numberInGroup - 1);
                        if (code % 2 == 1) {
                            const float radius = s.circleDiameter * 0.5f;
                            if (radius > 0.1f) list.AddCircle(solid, radius, y + s.circleOffset - radius, s.circleDepth - radius);
                        } else {
                            AddTrapezoidOf(list, solid, s, y);
                        }
                    }
                }
            if (list.GetCount() > 1 && !list.IsValid()) {
                std::string where;
                UnitConverter::FormatValue(x, UnitConverter::GetQuantityUnit(4), where, false, true, -1, false);
                itemList->AddErrorText(kMsgShapeIllegal, 0, -1, -1, -1, LoadStr(side == 1 ? kStrRight : kStrLeft),
                                       where);
                ok = false;
            }
        }
    return ok;
}
