// How the frame's reinforcement follows the rows of its material items:
// its definitions refer to a type of a material kind (0 bar, 1 mesh, 2 FRP,
// 3 metal deck), its entries to a size of that type, and its metal-deck
// layers to a sheet and a properties row of the selected supplier. The
// materials' row commands ask whether rows are used (message 33636) and
// tell the insertions and deletions.
#pragma once

class InReinfDataSet;

namespace reinfrefs {

bool IsMaterialTypeUsed(const InReinfDataSet& r, int kind, int first, int count);
bool IsMaterialSizeUsed(const InReinfDataSet& r, int kind, int first, int count, int type);
void OnMaterialTypeInserted(InReinfDataSet& r, int kind, int position);
void OnMaterialSizeInserted(InReinfDataSet& r, int kind, int position, int type);
void OnMaterialTypesDeleted(InReinfDataSet& r, int kind, int first, int count);
void OnMaterialSizesDeleted(InReinfDataSet& r, int kind, int first, int count, int type);

bool IsDeckSheetUsed(const InReinfDataSet& r, int first, int count);
bool IsDeckPropertiesRowUsed(const InReinfDataSet& r, int first, int count, int sheet);
void OnDeckSheetInserted(InReinfDataSet& r, int position);
void OnDeckSheetsRemoved(InReinfDataSet& r, int first, int count);
void OnDeckPropertiesRowInserted(InReinfDataSet& r, int position, int sheet);
void OnDeckPropertiesRowsRemoved(InReinfDataSet& r, int first, int count, int sheet);
// Removes the layers first .. first + count - 1 (grid 611); nothing for 0.
void RemoveMetalDeckRows(InReinfDataSet& r, int first, int count);

}  // namespace reinfrefs
