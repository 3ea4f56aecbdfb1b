// The reinforcement of a drawn section against its materials: the bar
// template a set's bar data names (the bar or mesh wire of the section's
// own materials), the choice lists of the pattern dialogs, and the bars of a
// shape placed again after the shape moved or changed size.
#pragma once

#include <string>
#include <vector>

#include "xsection/geometry/Reinforcement.h"

class CShape2D;
class CXSectionDoc;
class CXSectionShapeList;

namespace reinplace {

// One entry of a material choice list: its text and, for a size, the bar
// or wire diameter (mm).
struct Choice {
    std::string text;
    float diameter = 0.0f;
};

// Bar types and their sizes, mesh types and their sizes of the section's
// materials.
std::vector<Choice> BarTypes(CXSectionDoc& doc);
std::vector<Choice> BarSizes(CXSectionDoc& doc, int type);
std::vector<Choice> MeshTypes(CXSectionDoc& doc);
std::vector<Choice> MeshSizes(CXSectionDoc& doc, int type);

// The diameter of one bar of the bar data: a reinforcing bar's (kind,
// type, size, bundle) or a mesh's main wire (kind, type, size); 0 when the
// materials do not hold it or the kind is another.
float BarDataDiameter(CXSectionDoc& doc, const std::vector<int32_t>& barData);
// A pattern of the id with the bar data, its template from the materials,
// and the fields.
ReinPattern MakePattern(CXSectionDoc& doc, int32_t id, std::vector<int32_t> barData, std::vector<uint32_t> fields);

// Places the bars of every set of the shape again from its pattern; the
// bars of a set whose pattern this program cannot place follow the shape by
// (dx, dy). A set whose pattern refuses the new shape keeps its pattern and
// no bars until the shape takes a size it fits again.
void PlaceShapeBarsAgain(CXSectionShapeList& list, const CShape2D* shape, float dx, float dy);

}  // namespace reinplace
