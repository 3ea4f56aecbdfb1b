#include "input/layers_steps/ElementShapes.h"

#include "input/layers_steps/InElementsDataSet.h"
#include "xsection/geometry/MultiShape.h"
#include "xsection/geometry/ShapeList.h"

std::unique_ptr<CShape2D> PlaceElementShape(std::unique_ptr<CShape2D> base, float reference, int count,
                                            float spacing, float x, float y, bool group) {
    if (!base) return nullptr;
    std::unique_ptr<CShape2D> shape;
    if (group && count >= 2)
        shape = std::make_unique<CMultiShape>(base->IsSolid(), *base, count, spacing);
    else
        shape = std::move(base);
    shape->SetRepeatData(reference, count, spacing);
    shape->MoveTo(x, y);
    return shape;
}

const CShape2D* FindElementShape(const CShapeList& list) {
    for (int i = list.GetCount() - 1; i >= 0; --i)
        if (list.GetAt(i)->HasRepeatData()) return list.GetAt(i);
    return nullptr;
}

bool WriteElementFromShapes(const CShapeList& list, short leftColumn, float leftDistance, short rightColumn,
                            float rightDistance, bool circular, int rec, int count, InElementsDataSet& data,
                            CFPoint origin) {
    if (list.GetCount() == 0) return false;
    const CShape2D* last = FindElementShape(list);
    if (!last) return false;
    const CShape2D* element = last;
    if (const auto* group = dynamic_cast<const CMultiShape*>(last)) element = group->GetFirstShape();
    if (!element) return false;
    const ShapeRepeat repeat = last->GetRepeatData();
    const bool solid = element->IsSolid() != 0;
    if (circular) {
        const auto* c = dynamic_cast<const CCircle*>(element);
        if (!c) return false;
        return data.SetCircleElement(rec + 1, c->GetCentreX() - origin.x, c->GetCentreY() - origin.y, c->GetRadius(),
                                     repeat.spacing, leftColumn, leftDistance, rightColumn, rightDistance, solid,
                                     count);
    }
    const auto* t = dynamic_cast<const CTrape*>(element);
    if (!t) return false;
    const CFPoint o = t->GetOrigin();
    return data.SetTrapezoidElement(rec + 1, o.x - origin.x, o.y - origin.y, t->GetTopWidth(), t->GetBottomWidth(),
                                    t->GetBottomOffset(), t->GetHeight(), repeat.reference, repeat.spacing, leftColumn,
                                    leftDistance, rightColumn, rightDistance, solid, count);
}
