// The lookups over the reinforcement and tendon catalogues of a list of
// material items that the rest of the program uses to offer choices: the
// sizes of the flexural bar and mesh, the bar and mesh types in one list,
// the size nearest a value, the anchorage sizes of a strand size and the
// cable counts of an anchorage's ducts. Each reads the items through their
// cell interface and the owning list.
#pragma once

#include <string>

class CGridDataItem;
class CGridDataItemList;

namespace defitem {

// The sizes of the "Flexural Bar" ("Flexural Mesh") type of item 25, after
// cutting that stored type to the types there are; without the line of -1.
// "" when the list has no item 25.
std::string GetFlexuralBarSizeChoiceList(CGridDataItemList* list);
std::string GetFlexuralMeshSizeChoiceList(CGridDataItemList* list);
// The bar type list, and the mesh type list (numbered after the bars when
// combined); combined also appends the mesh list to the bar list.
void GetBarAndMeshTypeChoiceList(CGridDataItemList* list, std::string& out, std::string& meshOut, bool combined);

// The row of the size table nearest the value: kind 0 bar sizes (grid 141,
// the area), 1 mesh sizes (127, the main bar area), 2 FRP sheet sizes (128,
// the sheet area), 3 grid 129 field 6 of the item given (the metal-decking
// item serves no such grid: nothing is found). A difference below 1.0
// counts as a match. The number of sizes; -1 for another kind.
short FindNearestReinforcementSize(short type, int kind, CGridDataItem* item, float value, short* row,
                                   float* found);

// The anchorage sizes of a strand or wire size (items 32, 33, 35, 39), one
// "%d\n" per anchorage; the default row is the last flagged one (0 when
// none is). Other ids change nothing.
void GetAnchorageSizeList(int itemId, int sizeIndex, CGridDataItemList* list, std::string& out, int* defaultRow);
// The cable counts of the ducts of an anchorage (grids 132, 134, 136, 140),
// one "%d\n" per duct row; the row is the first with the most cables.
void GetDuctCableCountList(int gridId, int sizeIndex, int anchorage, CGridDataItemList* list, std::string& out,
                           int* row);

}  // namespace defitem
