// The frame's concrete as the solids of its 3D view: the cross-section of
// every stretch between two cut points of the frame model extruded along
// the frame (a prism for each trapezoid, joining its shapes at the
// stretch's two ends, so tapers and steps follow), and the columns above
// and below every support (a cylinder for a round column, a prism for a
// rectangular one) from the concrete at the support to their far ends,
// with the capitals under the slab (frustums with 45 degree sides).
// The void elements are cut out: a prism of concrete that a void passes
// through is split around it (above, below and on both sides of it), a
// round void cut as the many-sided polygon inscribed in it.
// Coordinates: x along the frame, y up from the frame's datum (the slab
// top of the section depths), z across; mm.
#pragma once

class CShape3DList;
class FrameModel;

// Appends the solids of the built model to the list (which owns them).
void Build3DModel(FrameModel& model, CShape3DList* list);

// The number of sides a round column is drawn with.
constexpr int kColumnSegments = 32;
