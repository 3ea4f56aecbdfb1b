#include "model/FrameSolids.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "model/Shape3D.h"
#include "xsection/geometry/ShapeList.h"
#include "xsection/geometry/Shapes.h"

namespace frame_solids {

// Stretches shorter than this carry no solid.
constexpr float kShortest = 0.5f;

// A point of the cross-section (lateral sx, depth sy growing downwards) at
// location x along the frame.
CVpoint At(float x, float sx, float sy) { return CVpoint(x, -sy, sx); }

// The concrete shapes (solid codes 1 and 2, no voids) of the section.
std::vector<const CShape2D*> Concrete(const CShapeList& list) {
    std::vector<const CShape2D*> out;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->IsSolid() != 0) out.push_back(list.GetAt(i));
    return out;
}

std::vector<CVpoint> TrapezoidFace(const CTrape& t, float x) {
    std::vector<CVpoint> face;
    for (int c = 0; c < 4; ++c) {
        const CFPoint p = t.GetCorner(c);
        face.push_back(At(x, p.x, p.y));
    }
    return face;
}

void AddStretch(FrameModel& model, short point, float x0, float x1, CShape3DList* list) {
    CShapeList start, end;
    model.BuildSectionShapesAt(point, x0, 1, &start, -1, -1);
    model.BuildSectionShapesAt(point, x1, 2, &end, -1, -1);
    const std::vector<const CShape2D*> a = Concrete(start), b = Concrete(end);
    // Within a stretch the section keeps its parts; a shape without a
    // partner of its kind at the other end has no body to draw.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto* ta = dynamic_cast<const CTrape*>(a[i]);
        const auto* tb = dynamic_cast<const CTrape*>(b[i]);
        if (ta && tb) {
            auto prism = std::make_unique<CPrism>();
            prism->SetFirstFace(TrapezoidFace(*ta, x0));
            prism->SetSecondFace(TrapezoidFace(*tb, x1));
            prism->SetColour(0.75, 0.75, 0.75);
            list->Add(std::move(prism));
            continue;
        }
        const auto* ca = dynamic_cast<const CCircle*>(a[i]);
        const auto* cb = dynamic_cast<const CCircle*>(b[i]);
        if (ca && cb && ca->GetRadius() > 0.0f) {
            auto c = std::make_unique<COrthoCylinder>(At(x0, ca->GetCentreX(), ca->GetCentreY()),
                                                      At(x1, cb->GetCentreX(), cb->GetCentreY()), 1, ca->GetRadius());
            c->SetSegments(kColumnSegments);
            c->SetColour(0.75, 0.75, 0.75);
            list->Add(std::move(c));
        }
    }
}

// A column from level y0 to level y1 at x (y up).
void AddColumn(const InColumnsDataSet& columns, int support, int k, float x, float y0, float y1, CShape3DList* list) {
    if (!(y1 - y0 > kShortest)) return;
    const float d = columns.columnDiameter.Get(support, k);
    if (d > 0.0f) {
        auto c = std::make_unique<COrthoCylinder>(CGLQuad(x, y0, 0.0), CGLQuad(x, y1, 0.0), 2, 0.5 * d);
        c->SetSegments(kColumnSegments);
        c->SetColour(0.6, 0.62, 0.7);
        list->Add(std::move(c));
        return;
    }
    const float w = columns.columnWidth.Get(support, k), l = columns.columnLength.Get(support, k);
    if (!(w > 0.0f && l > 0.0f)) return;
    auto face = [&](float y) {
        return std::vector<CVpoint>{CVpoint(x - 0.5f * l, y, -0.5f * w), CVpoint(x + 0.5f * l, y, -0.5f * w),
                                    CVpoint(x + 0.5f * l, y, 0.5f * w), CVpoint(x - 0.5f * l, y, 0.5f * w)};
    };
    auto prism = std::make_unique<CPrism>();
    prism->SetFirstFace(face(y0));
    prism->SetSecondFace(face(y1));
    prism->SetColour(0.6, 0.62, 0.7);
    list->Add(std::move(prism));
}

// The capital of the column below support i: a frustum from the column's
// section (a round column's square) at level soffit - depth to the section
// grown by depth on every side at the soffit, cut at the frame's ends.
void AddCapital(const InColumnsDataSet& columns, int i, float x, float soffit, float depth, float frameStart,
                float frameEnd, CShape3DList* list) {
    const float d = columns.columnDiameter.Get(i, 2);
    const float l = d > 0.0f ? d : columns.columnLength.Get(i, 2), w = d > 0.0f ? d : columns.columnWidth.Get(i, 2);
    if (!(l > 0.0f && w > 0.0f)) return;
    auto face = [&](float y, float grow) {
        const float x0 = std::max(x - 0.5f * l - grow, frameStart), x1 = std::min(x + 0.5f * l + grow, frameEnd);
        const float z = 0.5f * w + grow;
        return std::vector<CVpoint>{CVpoint(x0, y, -z), CVpoint(x1, y, -z), CVpoint(x1, y, z), CVpoint(x0, y, z)};
    };
    auto prism = std::make_unique<CPrism>();
    prism->SetFirstFace(face(soffit - depth, 0.0f));
    prism->SetSecondFace(face(soffit, depth));
    prism->SetColour(0.6, 0.62, 0.7);
    list->Add(std::move(prism));
}

void AddColumns(FrameModel& model, CShape3DList* list) {
    FrameDataSets* sets = model.GetDataSets();
    const InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    const InColumnsDataSet* columns = sets ? sets->GetColumnsDataSet() : nullptr;
    if (!spans || !columns) return;
    for (int i = 1; i <= spans->numOfSpans + 1; ++i) {
        const float x = spans->spanPosition.Get(i, 1);
        for (int k = 1; k <= 2; ++k) {
            const float h = k == 1 ? columns->columnHeightAbove.Get(i) : columns->columnHeightBelow.Get(i);
            if (!(h > kShortest)) continue;
            // The concrete the column meets, over the column's width.
            const float d = columns->columnDiameter.Get(i, k);
            const float half = 0.5f * (d > 0.0f ? d : columns->columnWidth.Get(i, k));
            if (!(half > 0.0f)) continue;
            float top = 0.0f, bottom = 0.0f;
            short point = 0;
            model.GetConcreteEnvelopeBothSidesInBand(0, &point, x, -half, half, &top, &bottom);
            if (k == 1) {
                AddColumn(*columns, i, k, x, -top, h, list);
                continue;
            }
            // A capital under the slab: its sides rise at 45 degrees from
            // the column's faces at its underside, capitalDepth below the
            // soffit, to the soffit; the column stops at its underside.
            const float capital = columns->capitalDepth.Get(i);
            if (capital > 1.0f && bottom + capital < h) {
                AddCapital(*columns, i, x, -bottom, capital, model.GetFrameStart(), model.GetFrameEnd(), list);
                bottom += capital;
            }
            AddColumn(*columns, i, k, x, -h, -bottom, list);
        }
    }
}

}  // namespace frame_solids

void Build3DModel(FrameModel& model, CShape3DList* list) {
    if (!list) return;
    const short count = model.stripPointCount.Get(1);
    for (short p = 1; p < count; ++p) {
        const float x0 = model.GetStripPointLocation(1, p), x1 = model.GetStripPointLocation(1, p + 1);
        if (!(x1 - x0 > frame_solids::kShortest)) continue;
        frame_solids::AddStretch(model, p, x0, x1, list);
    }
    frame_solids::AddColumns(model, list);
}
