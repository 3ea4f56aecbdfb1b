// The reinforcement of a drawn section against its materials: the bar
// template a set's bar data names (the bar or mesh wire of the section's
// own materials), the choice lists of the pattern dialogs, and the bars of a
// shape placed again after the shape moved or changed size.
#pragma once

#include <string>
#include <vector>

#include "xsection/geometry/ReinLines.h"
#include "xsection/geometry/Reinforcement.h"

class CShape2D;
class CXSectionDoc;
class CXSectionShapeList;

namespace reinplace {

// One entry of a material choice list: its text and, for a size, the bar
// or wire diameter (mm) and, for a mesh size, its main-bar area (mm2/m).
struct Choice {
    std::string text;
    float diameter = 0.0f;
    float area = 0.0f;
};

// Bar types and their sizes, mesh types and their sizes of the section's
// materials.
std::vector<Choice> BarTypes(CXSectionDoc& doc);
std::vector<Choice> BarSizes(CXSectionDoc& doc, int type);
std::vector<Choice> MeshTypes(CXSectionDoc& doc);
std::vector<Choice> MeshSizes(CXSectionDoc& doc, int type);

// The diameter of one bar of the bar data: a reinforcing bar's (kind,
// type, size, bundle), a mesh's main wire (kind, type, size) or the circle
// of one tendon of prestressing steel; 0 when the materials do not hold it
// or the kind is another.
float BarDataDiameter(CXSectionDoc& doc, const std::vector<int32_t>& barData);
// The main-wire pitch and the cross-wire diameter of the mesh a mesh
// pattern's bar data names, from the section's materials (0 for a mesh the
// materials do not hold, and for other patterns).
void TakeMeshProperties(CXSectionDoc& doc, ReinPattern& pattern);
// The same for every mesh set of the drawing (after a file was read: the
// file does not keep them).
void TakeMeshProperties(CXSectionDoc& doc);
// A pattern of the id with the bar data, its template from the materials,
// and the fields.
ReinPattern MakePattern(CXSectionDoc& doc, int32_t id, std::vector<int32_t> barData, std::vector<uint32_t> fields);

// Places the bars of every set of the shape again from its pattern; the
// bars of a set whose pattern this program cannot place follow the shape by
// (dx, dy). A set whose pattern refuses the new shape keeps its pattern and
// no bars until the shape takes a size it fits again.
void PlaceShapeBarsAgain(CXSectionShapeList& list, const CShape2D* shape, float dx, float dy);
// Takes one side of a shape's set away, the side a bar of it lies on (the
// bar's placement tag is the kind): the set's pattern becomes its variant
// without that side and the bars are placed again from it. False, with the
// set as it was and "Invalid reinforcement specification." in error when
// the variant cannot be placed, when the shape has no such set or its
// pattern no such variant.
bool ApplyFormulaVariant(CXSectionShapeList& list, const CShape2D* shape, size_t setIndex, int kind,
                         std::string* error);
// After shapes moved (each by its own offset) or one changed size, with the
// outline rebuilt: every reinforcement line takes the piece of the outline
// that runs along it and overlaps it the most (a face made longer or
// shorter, or split by the move); a line with no such piece any more moves
// its ends with the shape each lay on. Lines that changed place their bars
// again.
void FitLinesToOutline(CXSectionShapeList& list, const std::vector<const CShape2D*>& moved,
                       const std::vector<CFPoint>& offsets);
// The piece of the section's outline under the point (within the reach,
// mm) as a reinforcement line running with the outline; false when none.
bool OutlineLineAt(const CXSectionShapeList& list, double x, double y, double reach, CReinLine* line);

}  // namespace reinplace
