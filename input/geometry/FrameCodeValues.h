// The values a frame takes from its own copies of the design-code items
// (17 general, 18 prestress, 19 reinforcement limits, 21 design, 22
// deflection), of the materials' general item (24) and of the concrete
// table (26). The frame data sets read every such value here, so that what
// the defaults items hold, and how a cell of theirs is addressed, is known
// in one place.
//
// A cell is read through the item's cell interface: `field` and `record`
// are the two cell arguments of GetCellValuePointer (field 0 of record R of
// a transposed item is its row R). Where the frame holds no such item, or
// the item no such cell, the fallback given stands; the named values below
// say what they fall back to.
#pragma once

#include <string>

class CGridDataItemList;

namespace framecode {

// Item ids of the defaults items a frame holds copies of.
constexpr int kCodeGeneralItem = 17;
constexpr int kCodePrestressItem = 18;
constexpr int kCodeReinLimitItem = 19;
constexpr int kCodeDesignItem = 21;
constexpr int kCodeDeflectionItem = 22;
constexpr int kMaterialsGeneralItem = 24;
constexpr int kConcreteItem = 26;
// Grids of the design item's earthquake table and of the deflection limits.
constexpr int kEarthquakeTableGrid = 147;
constexpr int kDeflectionLimitGrid = 192;
// The last record of the deflection limit table ("Total").
constexpr int kTotalDeflectionRecord = 5;

// The cell as a number (a character cell gives its character code); false
// when the frame has no such item or cell, or the cell holds a text.
bool ReadNumber(CGridDataItemList* list, int itemId, int gridId, int field, int record, double& out);
float Float(CGridDataItemList* list, int itemId, int gridId, int field, int record, float fallback);
short Short(CGridDataItemList* list, int itemId, int gridId, int field, int record, short fallback);
// A yes/no cell as 'Y' or 'N' (anything but 'Y' or 'y' is 'N').
char YesNo(CGridDataItemList* list, int itemId, int gridId, int field, int record, char fallback);
// A text cell; "" when there is none.
std::string Text(CGridDataItemList* list, int itemId, int gridId, int field, int record);

// ------------------------------------------------ the design-code general item
// "Code" (0 AS3600 ...); 0 without the item or while it names no code.
short DesignCodeNumber(CGridDataItemList* list);
// "Concrete Strength" basis of the design code (0 cylinder, 1 cube).
short CodeStrengthBasis(CGridDataItemList* list);
// "Column Shortening" (0 allowed, 1 restrained).
short CodeColumnShortening(CGridDataItemList* list);
// "Reinforcement Type", "Member Type" and "System Type" of a new frame.
short CodeReinforcementType(CGridDataItemList* list);
short CodeMemberType(CGridDataItemList* list);
short CodeSystemType(CGridDataItemList* list);
// "Braced Frame" and "Pin-Based Columns" ('N' without the item).
char CodeBracedFrame(CGridDataItemList* list);
char CodePinBasedColumns(CGridDataItemList* list);
// "Concrete Unit Weight" (25 without the item).
float CodeConcreteUnitWeight(CGridDataItemList* list);
// A value of the general item (field 0 of the record) as a float.
float CodeGeneralFloat(CGridDataItemList* list, int record, float fallback);

// ------------------------------------------------ the other design-code items
// Field 0 of a record of the design item, the prestress item and the
// deflection item (each read on its own grid: 21, 18, 22).
float CodeDesignFloat(CGridDataItemList* list, int record, float fallback);
char CodeDesignYesNo(CGridDataItemList* list, int record, char fallback);
short CodePrestressShort(CGridDataItemList* list, int record, short fallback);
float CodeDeflectionFloat(CGridDataItemList* list, int record, float fallback);
short CodeDeflectionShort(CGridDataItemList* list, int record, short fallback);
// The deflection limit of a loading type (records 0 "Non-Brittle
// Attachment" to 4 "Transfer", 5 "Total"): field 0 the maximum
// span/deflection ratio, field 1 the maximum deflection in mm; 0 without
// the item the fallback.
float CodeDeflectionLimit(CGridDataItemList* list, int record, int field, float fallback);
// Cover (column 0) or axis depth limit (column 1) of a record of the
// reinforcement limits (1, 2 slab top and bottom, 4, 5 beam top and
// bottom).
float CodeReinforcementLimit(CGridDataItemList* list, int column, int record, float fallback);
// One field of one record of the design item's earthquake table (0
// "Moderate Risk slabs", 1 "High Risk slabs", 2 "Moderate Risk beams", 3
// "High Risk beams"), fields in the order of the frame's earthquake grid.
double CodeEarthquakeValue(CGridDataItemList* list, int field, int column, double fallback);

// ------------------------------------------------ the materials
// "Concrete Strength" basis of the materials (0 cylinder, 1 cube).
short MaterialStrengthBasis(CGridDataItemList* list);
// "Default Concrete Type" of the materials.
short MaterialDefaultConcreteType(CGridDataItemList* list);
// The materials' default grades: "Spanning Members", "Columns", "Composite
// Elements" (-1 without the item).
short MaterialDefaultGrade(CGridDataItemList* list, int record);

// ------------------------------------------------ the concrete table
// The grade values of the property set in use. A grade outside the set (or
// a frame without a concrete table) has none: the readers return false.
struct ConcreteGrade {
    float strength = 0.0f;       // characteristic compressive strength, MPa
    float meanStrength = 0.0f;   // mean compressive strength, MPa
    float density = 0.0f;        // "Concrete Density"
    float shrinkageStrain = 0.0f;  // "Basic Shrinkage Strain"
    float creepFactor = 0.0f;      // "Basic Creep Factor"
    float aggregateSize = 0.0f;    // "Maximum Aggregate Size"
    short gainRate = 1;            // "Strength Gain Rate" (0 slow, 1 normal, 2 rapid)
    float designModulus = 0.0f;        // "Design Concrete Modulus", MPa
    float meanModulus = 0.0f;          // "Mean Concrete Modulus", MPa
    float shrinkageMultiplier = 0.0f;  // "Shrinkage Multiplier"
    float creepMultiplier = 0.0f;      // "Creep Multiplier"
};
bool ReadConcreteGrade(CGridDataItemList* list, int grade, ConcreteGrade& out);
// The same, but a grade outside the set gives the values of the table's
// default element; false only without a concrete table.
bool ReadConcreteGradeOrDefault(CGridDataItemList* list, int grade, ConcreteGrade& out);
// The number of grades of the set in use.
int ConcreteGradeCount(CGridDataItemList* list);
// The shrinkage and creep model of the set in use (a choice of list
// 21572); 0 without a table.
short ConcreteModel(CGridDataItemList* list);
// The name of the set in use; "" without a table.
std::string ConcreteSetName(CGridDataItemList* list);
// The set in use is switched to another property set.
void SelectConcreteSet(CGridDataItemList* list, int index);
// The drop-down lists of the grades and of the property sets; "" when the
// frame has no concrete table to list.
std::string ConcreteChoiceList(CGridDataItemList* list);
std::string ShrinkageCreepChoiceList(CGridDataItemList* list);
// The strength of a concrete at an age in days: gain rate 3 (ACI 209)
// strength x t / (a + b x t); 0, 1, 2 (slow, normal, rapid) strength x
// exp(s x (1 - sqrt(28 / t))) with s 0.38, 0.25, 0.20. 0 for an age of 0
// or less.
float ConcreteStrengthAtAge(float strength28, float ageDays, float a, float b, int gainRate);
// The concrete table recomputes its derived properties for a design code
// (string 10100 + the code number) and a shrinkage and creep model.
void RecalculateConcreteProperties(CGridDataItemList* list, int codeNumber, int model);

}  // namespace framecode
