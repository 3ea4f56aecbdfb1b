#include "graphics/ConcreteShapeChart.h"


CConcreteShapeChart2D::CConcreteShapeChart2D(PrintViewState* view) : CSpansChart2D(view) {}

void CConcreteShapeChart2D::AddOutlineEdge(float x1, float y1, float x2, float y2) {
    AddLine(x1, y1, x2, y2, nullptr, kOutlineCurve);
    AddExportLine(x1, y1, x2, y2);
}
