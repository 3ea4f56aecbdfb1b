// The concrete elements in the frame model: the fourth phase of a build
// pass.
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

void FrameModel::PlaceElements() {
    using frame_model_detail::Put;
    elementCounter = 0;
    InElementsDataSet* el = GetInputs().elements;
    const InSpansDataSet* sp = Spans();
    if (!el || !sp) return;
    if (el->GetElementCount(0) == 0 && el->GetElementCount(1) == 0 && el->GetElementCount(2) == 0) return;
    for (short g = 0; g <= 2; ++g)
        for (short n = 1; n <= el->GetElementCount(g); ++n) {
            const ElementRecord e = el->elementRecords.Get(g, n);
            const float xs = sp->spanPosition.Get(e.leftReferenceColumn, 1) + e.leftDistance;
            const float xe = sp->spanPosition.Get(e.rightReferenceColumn, 1) + e.rightDistance;
            const int entry = ++elementCounter;
            if (xs >= xe || (e.rightReferenceColumn == 0 && e.rightDistance == 0.0f)) continue;
            const short i1 = InsertStripPoint(1, xs);
            const short i2 = InsertStripPoint(1, xe);
            if (i1 < 1 || i2 <= i1) continue;
            FrameSectionPiece piece;
            piece.flag = n;
            if (g == 1) {
                piece.value1 = e.depthToCentroid;
                piece.value2 = e.diameter;
            } else {
                piece.value4 = e.depthTop;
                piece.level = e.depthTop + e.elementDepth;
                piece.topLeft = e.widthTopLeft;
                piece.topRight = e.widthTopRight;
                piece.bottomLeft = e.widthBottomLeft;
                piece.bottomRight = e.widthBottomRight;
            }
            Put(elementSections, piece, i1, entry, 1);
            for (int p = i1 + 1; p < i2; ++p) {
                Put(elementSections, piece, p, entry, 0);
                Put(elementSections, piece, p, entry, 1);
            }
            Put(elementSections, piece, i2, entry, 0);
            // The point made at the end took its far side from its
            // neighbours; the element stops there.
            Put(elementSections, FrameSectionPiece(), i2, entry, 1);
        }
}
