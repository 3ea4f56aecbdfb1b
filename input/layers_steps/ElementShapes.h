// A concrete element's row as a shape of the cross-section editor, and the
// edited shape written back into the row.
//
// A trapezoidal row is a trapezium whose top-left corner lies at (group
// left width - top-left width, depth to top); a circular row a circle whose
// bounding square's corner lies at (group left width - radius, depth to
// centroid - radius). A row of two or more members spaced apart is a group
// of copies of that shape. The shape carries the row's reference line,
// count and spacing as its repeat data.
#pragma once

#include <memory>

#include "xsection/geometry/GeomPrimitives.h"
#include "xsection/geometry/Shapes.h"

class CShapeList;
class InElementsDataSet;

// The base shape, or with group a group of count copies of it spaced
// apart (the base is then dropped), given the repeat data (reference, count, spacing)
// and moved with its origin to (x, y).
std::unique_ptr<CShape2D> PlaceElementShape(std::unique_ptr<CShape2D> base, float reference, int count,
                                            float spacing, float x, float y, bool group);

// The element shape of a result list: the last shape that carries repeat
// data (shapes the user drew beside it, reference lines, carry none); null
// when there is none.
const CShape2D* FindElementShape(const CShapeList& list);

// Writes the element shape of the list into record rec (0-based) of the
// kind (circular or trapezoidal) with the four location values and the
// count the command settled; positions are taken relative to the editor's
// origin. The element must be a circle (circular) or a trapezium
// (trapezoidal), or a group of them. False, with nothing changed, for an
// empty list, a list without an element shape or an element of another
// kind; else the data set's answer.
bool WriteElementFromShapes(const CShapeList& list, short leftColumn, float leftDistance, short rightColumn,
                            float rightDistance, bool circular, int rec, int count, InElementsDataSet& data,
                            CFPoint origin);
