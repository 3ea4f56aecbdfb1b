/*
 * Serves the grid pages of the defaults: it finds the help page and anchor of a cell, runs Add and
 * Delete on rows, and keeps sibling grids, the materials tree and undo in step. Two view classes
 * with different bases share one set of free functions that branch on the grid id. A command goes
 * from OnCommand through DefViewCommand to DefViewRowCommand, which commits the open cell, lets
 * the data item change its records, and then finishes with the modified flag, view updates and an
 * undo record. The concrete grid 26 holds its records in columns, so CConcreteView has its own
 * commands.
 */
#include "defaults/views/DefaultsViews.h"

#include <algorithm>
#include <map>

#include "defaults/DefaultsDialogs.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/decking/DefMetalDecking.h"
#include "defaults/documents/DefaultsTrees.h"
#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"

namespace defviews {

namespace {

// The help of a grid's page: its page, the page of Item Specific Help,
// whether fields are counted by rows, and the anchors by field index
// (ranges "from-to" as repeated entries).
struct HelpSpec {
    const char* topic;
    // An empty string differs from null: it means that there is no item page, and DefViewCommand
    // then leaves Item Specific Help unhandled, as for grid 625.
    const char* itemTopic;  // null: the page itself
    // Decides which coordinate HelpIndex turns into the field index: the row less the header rows
    // when true, the column less the header columns when false.
    bool byRow;
    // Field indexes start at 0 after the headers. An index without an entry opens the page with no
    // anchor, and an entry at -1000 answers for the whole grid.
    std::map<int, const char*> keys;
};

// Takes the map by value and returns it, so calls can be nested inside an initializer. Both ends
// are included and existing entries in the range are overwritten: 11 to 14 with "Slabs" sets the
// four indexes 11, 12, 13 and 14.
std::map<int, const char*> Range(std::map<int, const char*> keys, int from, int to, const char* key) {
    for (int i = from; i <= to; ++i) keys[i] = key;
    return keys;
}

// Shared by grids 31, 37 and 38, so a change here moves the anchors of all three. Indexes 6 and 11
// to 15 have no entry and open the plain page.
const std::map<int, const char*>& StrandKeys() {
    static const std::map<int, const char*> k = {
        {0, "Diameter"},         {1, "Area"},         {2, "Breaking_Load"},   {3, "C2Proof_Stress"},
        {4, "C1Stress"},         {5, "Breaking_Strain"}, {7, "Elastic_Modulus"}, {8, "Plastic_Modulus"},
        {9, "Basic_Relaxation"}, {10, "Weight"},       {16, "Set_as_default"}, {17, "Description"}};
    return k;
}
// Shared by the anchorage grids 32, 33, 35 and 39. Index 2 has no anchor of its own.
const std::map<int, const char*>& AnchorSizeKeys() {
    static const std::map<int, const char*> k = {{0, "Anchorage_Size"},  {1, "Description"},
                                                 {3, "Transfer_Concrete_Strength"}, {4, "Anchor_Friction"},
                                                 {5, "Draw_in"},         {6, "Maximum_Jacking_Force"},
                                                 {7, "Set_as_default"}};
    return k;
}
// Used by grids 131, 133 and 139, which are all counted by rows, so these indexes are rows below
// the header and not columns.
const std::map<int, const char*>& AnchorPropKeys() {
    static const std::map<int, const char*> k = {{0, "Ineffective_Length"}, {1, "Force_at_Start_of_Transition"},
                                                 {2, "Transition_Length"},  {3, "Force_at_End_of_Transition"}};
    return k;
}
// Returns a fresh map by value because its content depends on the argument, unlike the
// neighbouring functions, which hand out one static map.
std::map<int, const char*> TendonKeys(bool withDiameter) {
    std::map<int, const char*> k = {{0, "Number_of_Cables"}, {1, "Duct_depth"},       {2, "Duct_Width"},
                                    {4, "Duct_Wall_Thickness"}, {5, "Centroid_Distance"}, {6, "Duct_Friction"},
                                    {7, "Duct_Wobble"},      {8, "Duct_Wobble"},      {9, "Minimum_Reverse_Curve_Radius"}};
    // Without the diameter, index 3 stays unmapped while 4 to 9 keep their numbers, so grid 132
    // opens its plain page for that column.
    if (withDiameter) k[3] = "Duct_Diameter";
    return k;
}
// Serves grids 34, 137 and 138. Indexes 3 and 4 lead to the same anchor on purpose of the table:
// two columns share one help entry.
const std::map<int, const char*>& BarTendonKeys() {
    static const std::map<int, const char*> k = {
        {0, "Duct_Diameter"}, {1, "Centroid_Distance"}, {2, "Duct_Friction"}, {3, "Duct_Wobble"},
        {4, "Duct_Wobble"},   {5, "Transfer_Concrete_Strength"}, {6, "Anchor_Friction"}, {7, "Draw_in"},
        {8, "Maximum_Jacking_Force"}, {9, "Minimum_Reverse_Curve_Radius"}};
    return k;
}
// Serves the two pretensioned pages, grids 36 and 40, which differ in their page but not in their
// field order.
const std::map<int, const char*>& PretensionedKeys() {
    static const std::map<int, const char*> k = {{0, "Friction"},          {1, "Transfer_Concrete_Strength"},
                                                 {2, "Anchor_Friction"},   {3, "Transition_Length"},
                                                 {4, "Maximum_Jacking_Force"}, {5, "Minimum_Reverse_Curve_Radius"}};
    return k;
}
// Serves the type tables of grids 27 and 28, whose columns must therefore keep the same order.
const std::map<int, const char*>& ReinMaterialKeys() {
    static const std::map<int, const char*> k = {
        {0, "Designation"},      {1, "Type"},          {2, "Yield_Stress"},  {3, "Elastic_Modulus"},
        {4, "Ductility"},        {5, "Peak_Strain"},   {6, "Peak_Stress"},   {7, "Design_Strain_Limit"},
        {8, "Material_Factor_Flexure"}, {9, "Material_Factor_Shear"},
        {10, "Material_Capacity_Reduction_Factor_Flexure"}, {11, "Material_Capacity_Reduction_Factor_Shear"},
        {12, "Include_as_Flexural_Reinforcement_for_shear"}, {13, "Description"}};
    return k;
}

// The table is built once, at the first call, and copies the shared key maps into its entries.
// Each call returns the same map, which is what lets FindHelp compare an iterator from one call
// with the end from another.
const std::map<int, HelpSpec>& HelpSpecs() {
    static const std::map<int, HelpSpec> specs = {
        {216, {"materials_conc_ctrl.htm", nullptr, false, {{0, "Designation"}, {2, "Description"}, {3, "Set_As_Default"}}}},
        {26, {"materials_concrete.htm", nullptr, true,
              {{0, "Description"}, {1, "Characteristic_Compressive_Strength"}, {2, "Mean_Compressive_Strength"},
               {3, "Lower_Characteristic_Tensile_Strength"}, {4, "Upper_Characteristic_Tensile_Strength"},
               {5, "Concrete_Density"}, {6, "Design_Concrete_Modulus"}, {7, "Mean_Concrete_Modulus"},
               {8, "Basic_Shrinkage_Strain"}, {9, "Shrinkage_Multiplier"}, {10, "Basic_Creep_Factor"},
               {11, "Creep_Multiplier"}, {12, "Concrete_Strain_at_Peak_Stress"}, {13, "Squash_Load_Factor"},
               {14, "Concrete_Strain_Limit"}}}},
        {17, {"design_standards_general.htm", nullptr, true,
              {{0, "Code"}, {1, "Country"}, {2, "Description"}, {3, "Reinforcement_Type"}, {4, "Member_Type"},
               {5, "System_Type"}, {6, "Braced_Frame"}, {7, "Pin_Based_Columns"}, {8, "Column_Shortening"},
               {9, "Pattern_Live_Load"}, {10, "Design_Period_in_years"}, {11, "Relative_Humidity"},
               {12, "Average_temperature"}, {13, "Moment_Redistribution"}, {14, "Concrete_Strength"}}}},
        {18, {"design_standards_prestress.htm", nullptr, true,
              Range(Range(Range({{0, "Prestress_Loss_basis"}, {1, "Prestress_Tendon_Type"},
                                 {2, "Unbonded_Minimum_Rebar_Basis"}, {3, "Profile_Spacing"}},
                                8, 9, "Drape_Tendons_to"),
                          11, 14, "Slabs"),
                    16, 19, "Beams")}},
        {19, {"design_standards_reinforcement_limits.htm", nullptr, false,
              {{0, "Reinforcement_Cover"}, {1, "Reinforcement_Cover"}, {2, "Maximum_Spacing"},
               {3, "Minimum_Spacing"}, {4, "Infill_Bars"}, {5, "Stagger_Bars"}}}},
        {143, {"design_standards_reinforcement_limits.htm", nullptr, false,
               {{0, "Reinforcement_Arrangement"}, {1, "Reinforcement_Arrangement"}}}},
        {20, {"design_standards_reinforcement_arrangement.htm", nullptr, false, {{0, "Main_Bars"}, {1, "Short_Bars"}}}},
        {144, {"design_standards_reinforcement_arrangement.htm", nullptr, false,
               {{0, "Continuous_Top"}, {1, "Continuous_Bottom"}, {2, "Bottom_into_End_Supports"},
                {3, "Bottom_into_Internal_Supports"}}}},
        {21, {"design_standards_design.htm", nullptr, true,
              {{0, "Max_ratio_of_Ieff_to_Igross"}, {1, "Minimum_Rebar_Cut_off"}, {2, "Earthquake_Design"},
               {3, "Maximum_neutral_Axis_Depth_for_Ductility"}, {4, "Crack_Width_Calculations"},
               {5, "Shear_Enhancement_at_Supports"}, {7, "Prestressed_Cross_sections"},
               {8, "Reinforced_Cross_sections"}, {10, "Consider_Transverse_beams"},
               {11, "Distance_from_centre_of_Support"}, {13, "Flexure"}, {14, "Flexure"}, {15, "Shear"},
               {16, "Shear with Transverse Reinforcement"}, {18, "Concrete_Flexure"}, {19, "Concrete_Shear"},
               {20, "Reinforcement"}, {22, "Internal"}, {23, "External"}}}},
        {147, {"design_standards_design.htm", nullptr, true,
               {{0, "Minimum_Reverse_Face_Capacity_at_Support_Hinge"},
                {1, "Minimum_Support_Surface_Capacity_as_a_fraction_of_Support_Hinge_Capacity"},
                {2, "Minimum_Span_Surface_Capacity_as_a_fraction_of_Support_Hinge_Capacities"},
                {3, "Minimum_Span_Surface_Capacity_as_a_fraction_of_Maximum_Span_Capacity"},
                {4, "Multiplying_Factor_for_Minimum_Reinforcement_Calculation"},
                {5, "Concrete_Shear_Capacity_within_2D_of_support"},
                {6, "Neutral_Axis_Ductility_Limit_for_Earthquake_Sway_Plastic_Hinges"},
                {7, "Strain_Ductility_Limit_for_Earthquake_Sway_Plastic_Hinges"}, {8, "Shear_Capacity_based_on"},
                {9, "Earthquake_Load_Multiplier_for_Capacity_Shear"},
                {10, "Section_Capacity_Multiplier_for_Capacity_Shear"}}}},
        {22, {"design_standards_deflections.htm", nullptr, true,
              {{0, "Deflections_Time_of_Loading"}, {1, "Concrete_Strength_at_Time_of_Loading"},
               {2, "Age_Adjustment_Factor"}, {3, "Tension_Stiffening_Approach"}}}},
        {192, {"design_standards_deflections.htm", nullptr, false,
               {{0, "Maximum_Span_Deflection_Ratio"}, {1, "Maximum_Deflection"}}}},
        {23, {"design_standards_load_combinations.htm", nullptr, false, {{0, "Adverse"}, {1, "Beneficial"}}}},
        // Every cell of the partial factors, headers included: one anchor.
        {130, {"design_standards_load_combinations.htm", nullptr, false, {{-1000, "Partial_Load_Factors"}}}},
        {24, {"materials_defaults_general.htm", nullptr, true,
              {{0, "Country"}, {1, "Description"}, {2, "Wobble_Factor_Type"}, {3, "Def_Conc_Type"},
               {5, "Spanning_Members"}, {6, "Columns"}, {7, "Composite_Elements"}, {8, "Conc_Strength_Type"}}}},
        {25, {"materials_defaults_reinforcement.htm", nullptr, true,
              {{0, "Flexural_Bar"}, {1, "Flexural_Mesh"}, {2, "Shear_Reinforcement_1"}, {3, "Shear_Reinforcement_2"},
               {4, "Shear_Reinforcement_3"}, {5, "Punching_Shear_reinforcement"}}}},
        {142, {"materials_defaults_reinforcement.htm", nullptr, false,
               {{0, "Reinforcement_Type"}, {1, "Maximum_Bar_Size"}, {2, "Minimum_Bar_Size"}, {3, "Preferred_Bar_Size"}}}},
        {27, {"materials_reinforcement_bar.htm", nullptr, false, ReinMaterialKeys()}},
        {141, {"materials_reinforcement_bar.htm", nullptr, false,
               {{0, "Nominal_Bar_Size"}, {1, "Bar_Diameter"}, {2, "Bar_Area"}, {3, "Bar_Inertia"}, {4, "Bar_Weight"},
                {5, "Stock_Length"}}}},
        {28, {"materials_reinforcement_mesh.htm", nullptr, false, ReinMaterialKeys()}},
        {127, {"materials_reinforcement_mesh.htm", nullptr, false,
               {{0, "Nominal_Mesh_Size"}, {1, "Main_Bar_Diameter"}, {2, "Main_Bar_Area"}, {3, "Main_Bar_Spacing"},
                {4, "Main_Bar_Inertia"}, {5, "Cross_bar_Diameter"}, {6, "Cross_bar_Area"}, {7, "Cross_Bar_Spacing"},
                {8, "Mesh_Weight"}, {9, "Stock_Length"}}}},
        {29, {"materials_carbon_fiber.htm", nullptr, false,
              {{0, "Designation"}, {1, "Yield_Stress"}, {2, "Elastic_Modulus"}, {3, "Design_Strain_Limit"},
               {4, "Material_Factor_Flexure"}, {5, "Material_Factor_Shear"}, {6, "Material_Factor_Elastic_Modulus"},
               {7, "Material_Capacity_Reduction_Factor_Flexure"}, {8, "Material_Capacity_Reduction_Factor_Shear"},
               {9, "Include_as_Flexural_Reinforcement_for_shear"}, {10, "Description"}}}},
        {128, {"materials_carbon_fiber.htm", nullptr, false,
               {{0, "Nominal_Carbon_Fibre_Size"}, {1, "Sheet_Thickness"}, {2, "Sheet_Width"}, {3, "Sheet_Area"},
                {4, "Sheet_Weight"}, {5, "Stock_Length"}}}},
        {625, {"materials_structural_decking_supplier.htm", "", false, {}}},
        {30, {"materials_structural_decking_types.htm", "materials_structural_decking.htm", false,
              {{0, "Sheet_Designation"}, {1, "Yield_Stress"}, {2, "Youngs_Modulus"}, {3, "Peak_Strain"},
               {4, "Peak_Stress"}, {5, "Design Strain Limit"}, {6, "Material_Factor_Flexure"},
               {7, "Material_Factor_Shear"}, {8, "Material_Capacity_Reduction_Factor_Flexure"},
               {9, "Material_Capacity_Reduction_Factor_Shear"}, {10, "Include_as_Flexural_Reinforcement_for_shear"},
               {11, "Description"}}}},
        {607, {"materials_structural_decking_sheet_properties.htm", "materials_metal_decking_sheet_prop.htm", false,
               {{0, "Nominal_Size"}, {1, "Sheet_Thickness"}, {2, "Sheet_Width"}, {3, "Sheet_Height"},
                {4, "Number_of_Rib_Spaces"}, {5, "Sheet_Centroid_from_Bottom"}, {6, "Sheet_Area"},
                {7, "Sheet_Inertia"}, {8, "Mechanical_Resistance"}, {9, "Sheet_Weight"}}}},
        {608, {"materials_structural_decking_sheet_flanges.htm", "materials_metal_decking_flanges.htm", false,
               {{0, "Flange_Width"}, {1, "Flange_Height_From_Soffit_Of_Sheet"}, {2, "Number_Of_Flanges_Of_This_Type"},
                {3, "Flange_Description"}}}},
        {609, {"materials_structural_decking_sheet_webs.htm", "materials_metal_decking_webs.htm", false,
               {{0, "Height_To_Bottom_Of_Web_From_Bottom_Of_Sheet"}, {1, "Web_Height"}, {2, "Thickness_Ratio"},
                {3, "Number_Of_Webs_Of_This_Type"}, {4, "Web_Description"}}}},
        {610, {"materials_structural_decking_sheet_voids.htm", "materials_metal_decking_voids.htm", false,
               {{0, "Height_To_Bottom_Of_Void_From_Soffit_Of_Sheet"}, {1, "Void_Height"},
                {2, "Left_Bottom_Corner_Location_From_Left_Of_Sheet"},
                {3, "Left_Top_Corner_Distance_From_Bottom_Left_Corner"}, {4, "Flange_Width"},
                {5, "Right_Bottom_Corner_Distance_From_Top_Right_Corner"}, {6, "Number_Of_This_Type_Of_Void"},
                {7, "Void_Centre_To_Centre_Spacing"}, {8, "Description"}}}},
        {31, {"materials_prestressing_strand.htm", nullptr, false, StrandKeys()}},
        {32, {"materials_strand_mono_anchor_size.htm", nullptr, false, AnchorSizeKeys()}},
        {131, {"materials_strand_mono_anchor_props.htm", nullptr, true, AnchorPropKeys()}},
        {132, {"materials_strand_mono_tendon_data.htm", nullptr, false, TendonKeys(false)}},
        {33, {"materials_strand_multi_anchor_size.htm", nullptr, false, AnchorSizeKeys()}},
        {133, {"materials_strand_multi_anchor_props.htm", nullptr, true, AnchorPropKeys()}},
        {134, {"materials_strand_multi_tendon_data.htm", nullptr, false, TendonKeys(true)}},
        {34, {"materials_strand_unbonded_mono.htm", nullptr, false, BarTendonKeys()}},
        {35, {"materials_strand_unbonded_multi.htm", nullptr, false, AnchorSizeKeys()}},
        {136, {"materials_strand_unbonded_multi_tend.htm", nullptr, false, TendonKeys(true)}},
        {36, {"materials_strand_pretensioned.htm", nullptr, false, PretensionedKeys()}},
        {37, {"materials_bar.htm", nullptr, false, StrandKeys()}},
        {137, {"materials_bar.htm", nullptr, false, BarTendonKeys()}},
        {138, {"materials_bar.htm", nullptr, false, BarTendonKeys()}},
        {38, {"materials_wire.htm", nullptr, false, StrandKeys()}},
        {39, {"materials_wire_anchor_sizes.htm", nullptr, false, AnchorSizeKeys()}},
        {139, {"materials_wire_anchor_props.htm", nullptr, true, AnchorPropKeys()}},
        {140, {"materials_wire_tendon_data.htm", nullptr, false, TendonKeys(true)}},
        {40, {"materials_wire_pretensioned.htm", nullptr, false, PretensionedKeys()}},
    };
    return specs;
}

// Null for a grid without an entry, and each caller has to test for it. The pointer stays valid
// because the table is static and is not changed after it is built.
const HelpSpec* FindHelp(int gridId) {
    auto it = HelpSpecs().find(gridId);
    return it == HelpSpecs().end() ? nullptr : &it->second;
}

}  // namespace

// The page of the grid as a whole, which for the decking grids 30 and 607 to 610 differs from the
// page that ItemHelpTopic gives. Empty for an unknown grid.
std::string HelpTopic(int gridId) {
    const HelpSpec* s = FindHelp(gridId);
    return s ? s->topic : "";
}

// Falls back to the grid's own page only when the item page is null. For grid 30 it gives the item
// page, for grid 31 the grid's page, and for grid 625 an empty string.
std::string ItemHelpTopic(int gridId) {
    const HelpSpec* s = FindHelp(gridId);
    if (!s) return "";
    return s->itemTopic ? s->itemTopic : s->topic;
}

// An empty answer means no anchor, either because the grid is unknown or because the field has
// none. In grid 18, index 12 gives "Slabs", while index 10 lies between two ranges and gives
// nothing.
std::string HelpAnchor(int gridId, int index) {
    const HelpSpec* s = FindHelp(gridId);
    if (!s) return "";
    // The whole-grid entry is looked up first, so the index no longer matters and header cells,
    // whose index is negative, get the anchor too.
    auto all = s->keys.find(-1000);
    if (all != s->keys.end()) return all->second;
    auto it = s->keys.find(index);
    return it == s->keys.end() ? "" : it->second;
}

// Returns false and leaves the index untouched when there is no current cell. A cell in the header
// gives a negative index, for example row 0 with one header row gives -1, which matches no
// ordinary key.
bool HelpIndex(const CGridBaseView& view, int& index) {
    int row = 0, col = 0;
    if (!view.GetCurrentCell(row, col)) return false;
    const HelpSpec* s = FindHelp(view.GetGridId());
    // A grid without a help entry follows its record layout instead: with one record per row the
    // fields are columns, otherwise they are rows.
    const bool byRow = s ? s->byRow : !view.IsRecordPerRow();
    index = byRow ? row - view.GetHeaderRowCount() : col - view.GetHeaderColCount();
    return true;
}

// These ids are the same set as the cases in DefViewAddRow and DefViewDeleteRange. A grid added to
// one of the three has to be added to the others, or its command is enabled without effect or
// never reached. Grid 26 is absent because CConcreteView handles its columns itself.
bool HasRowCommands(int gridId) {
    switch (gridId) {
    case 216: case 27: case 141: case 28: case 127: case 29: case 128: case 625: case 30:
    case 607: case 608: case 609: case 610: case 31: case 38: case 37: case 32: case 33: case 39: case 35:
    case 132: case 134: case 140: case 136:
        return true;
    default: return false;
    }
}

// The reference points to static storage, also for a grid without children, which gets a shared
// empty list. UpdateChildViews uses this to flag the grids that hang on the current record.
const std::vector<int>& ChildGridsOf(int gridId) {
    static const std::map<int, std::vector<int>> children = {
        {216, {26}},        {27, {141}},       {28, {127}},       {29, {128}},
        {625, {30, 607, 608, 609, 610}},       {30, {607, 608, 609, 610}},
        {32, {131, 132}},   {33, {133, 134}},  {39, {139, 140}},  {35, {135, 136}},
        {37, {137, 138}},
    };
    static const std::vector<int> none;
    auto it = children.find(gridId);
    return it == children.end() ? none : it->second;
}

// The rows are grid rows with the header counted, not field indexes: in grid 24 with one header
// row, row 5 is field 4, which has no help anchor. The second number is the last column that the
// heading spreads over.
const std::vector<int>& HeadingRowsOf(int gridId, int& lastCoveredCol) {
    static const std::map<int, std::pair<std::vector<int>, int>> rows = {
        {21, {{7, 10, 13, 18, 22}, 2}}, {18, {{8, 11, 16}, 2}}, {142, {{2, 5}, 4}},
        {20, {{2, 6}, 4}},              {19, {{2, 5}, 6}},      {24, {{5}, 2}},
    };
    static const std::vector<int> none;
    auto it = rows.find(gridId);
    // Set on every path, so a caller never reads a stale value. A grid without headings gives -1
    // together with the empty list.
    lastCoveredCol = it == rows.end() ? -1 : it->second.second;
    return it == rows.end() ? none : it->second.first;
}

// Pairs of first and last grid row, headers still counted, in ascending order. DefViewDelete
// relies on that order when it walks them from the end.
std::vector<std::pair<int, int>> SelectedRowRanges(const CGridBaseView& view) {
    std::vector<std::pair<int, int>> out;
    for (const GridRange& r : view.GetRowRanges()) out.push_back({r.top, r.bottom});
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace defviews

namespace {

// The parts of a page shared by its two bases.
void DefViewInitialSetUp(CGridBaseView& v) {
    int lastCol = -1;
    const std::vector<int>& headings = defviews::HeadingRowsOf(v.GetGridId(), lastCol);
    if (headings.empty()) {
        v.FillGrid();
        return;
    }
    // The fill comes before the headings because the row and column totals tested below are read
    // from the filled grid.
    v.FillGrid();
    // Keeps the heading inside a grid with fewer columns: a last column of 6 in a grid of 5
    // columns becomes 4.
    const int last = std::min(lastCol, v.ColTotal() - 1);
    for (int row : headings) {
        if (row >= v.RowTotal()) continue;
        GridStyle bold;
        bold.bold = true;
        v.SetStyleRange(GridRange::Cells(row, 0, row, 0), bold);
        // A heading of one column has nothing to join, so it only gets the bold style.
        if (last > 0) v.SetCoveredCells(GridRange::Cells(row, 0, row, last));
    }
}

// The item operation of Add for a grid; false when the grid has none or a
// dialog was cancelled.
bool DefViewAddRow(CGridBaseView& v, int index) {
    CGridDataItem* item = v.GetDataItem();
    if (!item) return false;
    const int g = v.GetGridId();
    // The record selected in the linked grid, needed by tables whose rows belong to a parent:
    // sizes of a type, sheets of a supplier, tendons of an anchorage.
    const int parent = v.GetLinkedItemIndex(true, false);
    // The view's own item index, which the strand operations take as the strand or wire size that
    // the page stands for.
    const int size = v.GetItemIndex();
    switch (g) {
    case 216:
        if (auto* c = dynamic_cast<InConcreteDataSet*>(item)) c->AddType(index, g);
        return true;
    case 27:
        if (auto* b = dynamic_cast<DefReinBar*>(item)) b->AddTypeRow(index, g);
        return true;
    case 141:
        if (auto* b = dynamic_cast<DefReinBar*>(item)) b->AddSizeRow(index, g, parent);
        return true;
    case 28:
        if (auto* m = dynamic_cast<DefMesh*>(item)) m->AddTypeRow(index, g);
        return true;
    case 127:
        if (auto* m = dynamic_cast<DefMesh*>(item)) m->AddSizeRow(index, g, parent);
        return true;
    case 29:
        if (auto* f = dynamic_cast<DefCarbonFiber*>(item)) f->AddTypeRow(index, g);
        return true;
    case 128:
        if (auto* f = dynamic_cast<DefCarbonFiber*>(item)) f->AddSizeRow(index, g, parent);
        return true;
    case 625:
        if (auto* d = dynamic_cast<DefMetalDecking*>(item)) d->AddSupplier(index);
        return true;
    case 30:
        if (auto* d = dynamic_cast<DefMetalDecking*>(item)) d->AddSheet(index, g, parent);
        return true;
    case 607: case 608: case 609: case 610: {
        // Profile rows lie two levels down, so two indexes are needed. The linked view is the
        // sheet grid: its record is the sheet, already held in parent, and the record linked to
        // the sheet grid in turn is the supplier. Without a linked view the supplier is 0.
        CGridBaseView* sheets = v.FindLinkedView();
        const int supplier = sheets ? sheets->GetLinkedItemIndex(true, false) : 0;
        if (auto* d = dynamic_cast<DefMetalDecking*>(item)) d->AddProfileRow(index, g, supplier, parent);
        return true;
    }
    case 31: case 37: case 38:
        if (auto* s = dynamic_cast<DefStrand*>(item)) s->InsertRow(index, g);
        return true;
    case 32: {
        defdlg::MonostrandAnchorTendon values;
        // The dialog is asked before the item is touched, so cancelling leaves the data as it was
        // and no undo step is recorded.
        if (!defdlg::Dialogs().AskMonostrandAnchorTendon(g, values)) return false;
        if (auto* b = dynamic_cast<DefBondedStrand*>(item)) b->AddAnchorageRows(index, g, size, values);
        return true;
    }
    // These three grids share one dialog but not one item class. The class of the item decides
    // which AddAnchorageRows runs, with the bonded strand tried first.
    case 33: case 39: case 35: {
        defdlg::MultistrandAnchorTendon values;
        if (!defdlg::Dialogs().AskMultistrandAnchorTendon(g, values)) return false;
        if (auto* b = dynamic_cast<DefBondedStrand*>(item)) b->AddAnchorageRows(index, g, size, values);
        else if (auto* u = dynamic_cast<DefUnbondedMultiStrand*>(item)) u->AddAnchorageRows(index, g, size, values);
        return true;
    }
    case 132: case 134: case 140:
        if (auto* b = dynamic_cast<DefBondedStrand*>(item)) b->AddTendonRow(index, g, parent, size);
        return true;
    case 136:
        if (auto* u = dynamic_cast<DefUnbondedMultiStrand*>(item)) u->AddTendonRow(index, g, parent, size);
        return true;
    default: return false;
    }
}

// The counterpart of DefViewAddRow for one run of records. The first record is counted without
// header rows and the count must already be cut to the data area, as DefViewDelete does. It
// neither updates views nor records undo, so several runs can form one step.
void DefViewDeleteRange(CGridBaseView& v, int first, int count) {
    CGridDataItem* item = v.GetDataItem();
    if (!item) return;
    const int g = v.GetGridId();
    const int parent = v.GetLinkedItemIndex(true, false);
    const int size = v.GetItemIndex();
    switch (g) {
    case 216:
        if (auto* c = dynamic_cast<InConcreteDataSet*>(item)) c->DeleteTypes(first, count, g);
        break;
    case 27:
        if (auto* b = dynamic_cast<DefReinBar*>(item)) b->DeleteTypeRows(first, count, g);
        break;
    case 141:
        if (auto* b = dynamic_cast<DefReinBar*>(item)) b->DeleteSizeRows(first, count, g, parent);
        break;
    case 28:
        if (auto* m = dynamic_cast<DefMesh*>(item)) m->DeleteTypeRows(first, count, g);
        break;
    case 127:
        if (auto* m = dynamic_cast<DefMesh*>(item)) m->DeleteSizeRows(first, count, g, parent);
        break;
    case 29:
        if (auto* f = dynamic_cast<DefCarbonFiber*>(item)) f->DeleteTypeRows(first, count, g);
        break;
    case 128:
        if (auto* f = dynamic_cast<DefCarbonFiber*>(item)) f->DeleteSizeRows(first, count, g, parent);
        break;
    case 625:
        if (auto* d = dynamic_cast<DefMetalDecking*>(item)) d->DeleteSuppliers(first, count);
        break;
    case 30:
        if (auto* d = dynamic_cast<DefMetalDecking*>(item)) d->DeleteSheets(first, count, g, parent);
        break;
    case 607: case 608: case 609: case 610: {
        CGridBaseView* sheets = v.FindLinkedView();
        // The same two-step lookup as when adding: the sheet comes from this view's link, the
        // supplier from the link of the sheet grid.
        const int supplier = sheets ? sheets->GetLinkedItemIndex(true, false) : 0;
        if (auto* d = dynamic_cast<DefMetalDecking*>(item)) d->DeleteProfileRows(first, count, g, supplier, parent);
        break;
    }
    case 31: case 37: case 38:
        if (auto* s = dynamic_cast<DefStrand*>(item)) s->DeleteRows(first, count, g);
        break;
    // Unlike Add, all four anchorage grids can share a case here, because deleting needs no dialog
    // values and the item class alone picks the operation.
    case 32: case 33: case 39: case 35:
        if (auto* b = dynamic_cast<DefBondedStrand*>(item)) b->DeleteAnchorageRows(first, count, g, size);
        else if (auto* u = dynamic_cast<DefUnbondedMultiStrand*>(item)) u->DeleteAnchorageRows(first, count, g, size);
        break;
    case 132: case 134: case 140:
        if (auto* b = dynamic_cast<DefBondedStrand*>(item)) b->DeleteTendonRows(first, count, g, parent, size);
        break;
    case 136:
        if (auto* u = dynamic_cast<DefUnbondedMultiStrand*>(item)) u->DeleteTendonRows(first, count, g, parent, size);
        break;
    default: break;
    }
}

// Grid 37 uses the same DefStrand operations but is not counted here, so it gets no size branches,
// no closing of dependent views and no rule about a remaining row.
bool IsStrandTable(int g) { return g == 31 || g == 38; }

// The materials tree's size branches follow the strand and wire rows.
void DefViewRebuildSizeNodes(CGridBaseView& v) {
    CDruxDoc* doc = v.GetDruxDoc();
    if (!doc) return;
    if (CTreeDoc* tree = doc->GetMaterialsTreeDoc()) {
        CMaterialsTreeDoc::RebuildSizeBranches(*tree, v.GetItemList());
        DocWindow().RefreshTree(tree);
    }
}

// The per-size pages of a strand or wire size name their size in the
// corner cell.
void DefViewSizeLabel(CGridBaseView& v) {
    int sizes = -1;
    switch (v.GetGridId()) {
    case 32: case 33: case 34: case 35: case 36: sizes = 31; break;
    case 39: case 40: sizes = 38; break;
    default: return;
    }
    auto* strand = dynamic_cast<DefStrand*>(v.GetListItem(sizes, 0));
    // Skips a page whose strand item is absent or of another class, and a grid with no cell to
    // hold the label.
    if (!strand || v.RowTotal() < 1 || v.ColTotal() < 1) return;
    v.SetValueRange(GridRange::Cells(0, 0, 0, 0), strand->GetSizeLabel(sizes, v.GetItemIndex()));
}

// The common end of Add and Delete, called once per command and only after the records have
// changed. The undo step is recorded last, when the views and the tree already match the new data.
void DefViewFinishRowCommand(CGridBaseView& v, int actionId) {
    if (CDruxDoc* doc = v.GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = v.GetItemList()) list->UpdateViews(nullptr);
    if (IsStrandTable(v.GetGridId())) DefViewRebuildSizeNodes(v);
    v.RecordUndo(actionId, true, "");
}

// Adds at the current row only when that row is selected as a row and lies below the header. With
// one header row, a selected row 4 gives record 3; a mere cell cursor in row 4 leaves the index at
// -1.
void DefViewAdd(CGridBaseView& v) {
    int row = 0, col = 0;
    int index = -1;
    if (v.GetCurrentCell(row, col) && v.IsRowSelected(row) && row >= v.GetHeaderRowCount())
        index = row - v.GetHeaderRowCount();
    if (!DefViewAddRow(v, index)) return;
    DefViewFinishRowCommand(v, defviews::kAdd);
}

// Deletes the selected row ranges, the last first; the strand tables keep
// their first size row and close the per-size views first.
void DefViewDelete(CGridBaseView& v, CDefaultsParentView* strandView) {
    const int h = v.GetHeaderRowCount();
    std::vector<std::pair<int, int>> ranges = defviews::SelectedRowRanges(v);
    // True only for grids 31 and 38 inside a CDefaultsParentView. A plain grid view passes null,
    // so the special handling below does not apply there.
    const bool strand = strandView && IsStrandTable(v.GetGridId());
    // Working from the last range back keeps the record numbers of the earlier ranges valid, since
    // each deletion shifts only what follows it.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        int first = it->first, last = it->second;
        // A range wholly inside the header holds no records; one that starts in the header is cut
        // to the first data row by the next line.
        if (last < h) continue;
        if (first < h) first = h;
        int record = first - h;
        int count = last - first + 1;
        if (strand) {
            CGridDataItem* item = v.GetDataItem();
            // Counted again for each range, because the ranges already deleted have shortened the
            // table.
            const int n = item ? item->GetRecordCount(v.GetGridId(), 0, &v) : 0;
            if (n <= 1) break;
            // When the range would empty the table, the first record is spared. With one header
            // row and 5 sizes all selected, record 0 and count 5 become record 1 and count 4.
            if (count >= n) {
                record = std::max(record, 1);
                count = n - record;
                if (count <= 0) continue;
            }
            // The per-size pages refer to their size by index, so they are closed before the rows
            // go. This stands after the checks above, so a range that deletes nothing closes no
            // page.
            strandView->CloseDependentViews();
        }
        DefViewDeleteRange(v, record, count);
    }
    if (ranges.empty() && !strand) return;
    DefViewFinishRowCommand(v, defviews::kDelete);
}

// The return value says whether the command was taken, not whether rows changed. False lets the
// base class try it. The parent pointer is null for views that have no dependent pages to close.
bool DefViewRowCommand(CGridBaseView& v, int id, CDefaultsParentView* parent) {
    const int g = v.GetGridId();
    if (!defviews::HasRowCommands(g)) return false;
    // Each decking profile grid also answers to its own pair of ids. They count only in the
    // matching grid: the flange command does nothing in grid 609 and falls through to the base
    // class.
    const bool add = id == defviews::kAdd || (g == 607 && id == defviews::kAddSheetProperty) ||
                     (g == 608 && id == defviews::kAddFlange) || (g == 609 && id == defviews::kAddWeb) ||
                     (g == 610 && id == defviews::kAddVoid);
    const bool del = id == defviews::kDelete || (g == 607 && id == defviews::kDeleteSheetProperty) ||
                     (g == 608 && id == defviews::kDeleteFlange) || (g == 609 && id == defviews::kDeleteWeb) ||
                     (g == 610 && id == defviews::kDeleteVoid);
    if (!add && !del) return false;
    // The open edit is stored before any record moves, so that it lands in the record it was typed
    // for. If the cell refuses, the command ends here but still counts as handled, which keeps the
    // base class from running it.
    if (!v.CommitCurrentCell()) return true;
    if (add) DefViewAdd(v);
    else DefViewDelete(v, parent);
    return true;
}

// Answers for the same ids as DefViewRowCommand. The general Add and Delete are claimed for every
// grid and switched off where there are no row commands; a profile id in the wrong grid is left to
// the base class.
bool DefViewRowCommandState(CGridBaseView& v, int id, DocCommandState& state) {
    const int g = v.GetGridId();
    const bool sheetOwn = (g == 607 && (id == defviews::kAddSheetProperty || id == defviews::kDeleteSheetProperty)) ||
                          (g == 608 && (id == defviews::kAddFlange || id == defviews::kDeleteFlange)) ||
                          (g == 609 && (id == defviews::kAddWeb || id == defviews::kDeleteWeb)) ||
                          (g == 610 && (id == defviews::kAddVoid || id == defviews::kDeleteVoid));
    if (id != defviews::kAdd && id != defviews::kDelete && !sheetOwn) return false;
    state.enabled = defviews::HasRowCommands(g);
    return true;
}

// Joins page and anchor with "#". In grid 31 with one header column, column 3 is field 2 and gives
// materials_prestressing_strand.htm#Breaking_Load. Without a current cell or a key the page opens
// at its top.
void DefViewItemHelp(CGridBaseView& v) {
    std::string topic = defviews::ItemHelpTopic(v.GetGridId());
    int index = 0;
    if (defviews::HelpIndex(v, index)) {
        const std::string key = defviews::HelpAnchor(v.GetGridId(), index);
        if (!key.empty()) topic += "#" + key;
    }
    TheGridHost().ShowHelpTopic(topic);
}

// The one entry for both view classes: help first, then the row commands. False means that the
// caller should go on to its own base class.
bool DefViewCommand(CGridBaseView& v, int id, CDefaultsParentView* parent) {
    if (id == defviews::kItemHelp) {
        // The supplier table has no field help.
        if (defviews::ItemHelpTopic(v.GetGridId()).empty()) return false;
        DefViewItemHelp(v);
        return true;
    }
    return DefViewRowCommand(v, id, parent);
}

}  // namespace

// ---------------------------------------------------------------- CDefaultsGridView

CDefaultsGridView::CDefaultsGridView(CDruxDoc* doc, int gridId) : CGridBaseView(doc, gridId) {}

void CDefaultsGridView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    DefViewInitialSetUp(*this);
}

bool CDefaultsGridView::OnCommand(int id) {
    // The short circuit matters: the base class sees the command only when the shared code has not
    // taken it, so nothing runs twice.
    return DefViewCommand(*this, id, nullptr) || CGridBaseView::OnCommand(id);
}

bool CDefaultsGridView::OnUpdateCommand(int id, DocCommandState& state) {
    return DefViewRowCommandState(*this, id, state) || CGridBaseView::OnUpdateCommand(id, state);
}

// Overridden so that each refill writes the size label again, not just the first one.
void CDefaultsGridView::FillGrid() {
    CGridBaseView::FillGrid();
    DefViewSizeLabel(*this);
}

// Goes through the command path and not straight to the add function, so the grid check and the
// commit of the open cell apply here too.
void CDefaultsGridView::OnAddRow() { DefViewRowCommand(*this, defviews::kAdd, nullptr); }
void CDefaultsGridView::OnDeleteRows() { DefViewRowCommand(*this, defviews::kDelete, nullptr); }
void CDefaultsGridView::ShowItemHelp() { DefViewItemHelp(*this); }

// ---------------------------------------------------------------- CDefaultsParentView

CDefaultsParentView::CDefaultsParentView(CDruxDoc* doc, int gridId) : CGridCtrlParentView(doc, gridId) {}

void CDefaultsParentView::OnInitialUpdate() {
    CGridCtrlParentView::OnInitialUpdate();
    DefViewInitialSetUp(*this);
}

bool CDefaultsParentView::OnCommand(int id) {
    // Passes itself along so that a delete in the strand or wire table can close the per-size
    // pages.
    return DefViewCommand(*this, id, this) || CGridCtrlParentView::OnCommand(id);
}

bool CDefaultsParentView::OnUpdateCommand(int id, DocCommandState& state) {
    return DefViewRowCommandState(*this, id, state) || CGridCtrlParentView::OnUpdateCommand(id, state);
}

// The children are flagged before the base class runs, so it already finds them marked when it
// moves to the new record. The flags go by grid id and need no open child view.
bool CDefaultsParentView::UpdateChildViews(int row, int col) {
    if (CGridDataItemList* list = GetItemList())
        for (int g : defviews::ChildGridsOf(m_nGridId)) list->SetNeedsUpdate(g);
    return CGridCtrlParentView::UpdateChildViews(row, col);
}

void CDefaultsParentView::FillGrid() {
    CGridCtrlParentView::FillGrid();
    DefViewSizeLabel(*this);
    // The strand and wire rows are the size branches of the materials tree.
    if (IsStrandTable(m_nGridId)) {
        DefViewRebuildSizeNodes(*this);
        // Grid 24 is only flagged, not filled here, so filling this table does not start another
        // fill from within.
        if (CGridDataItemList* list = GetItemList()) list->SetNeedsUpdate(24);
    }
}

void CDefaultsParentView::OnAddRow() { DefViewRowCommand(*this, defviews::kAdd, this); }
void CDefaultsParentView::OnDeleteRows() { DefViewRowCommand(*this, defviews::kDelete, this); }

// Closes the pages that depend on a strand or wire size. It does nothing for other grids or for
// documents whose template id is neither 229 nor 232; a view without a document counts as -1 and
// stops here as well.
void CDefaultsParentView::CloseDependentViews() {
    if (!IsStrandTable(m_nGridId)) return;
    CDruxDoc* doc = GetDruxDoc();
    const int kind = doc ? doc->GetTemplateId() : -1;
    if (kind != 229 && kind != 232) return;
    const std::vector<int> strands = {32, 33, 34, 35, 36};
    const std::vector<int> wires = {39, 40};
    // Grid 31 closes the pages 32 to 36 and grid 38 closes 39 and 40, matching the split in
    // DefViewSizeLabel. Pages that are not open are passed over.
    for (int g : m_nGridId == 31 ? strands : wires)
        if (DocView* view = DocWindow().FindView(g, kind, -1)) view->CloseFrame();
}

// ---------------------------------------------------------------- the concrete in use

namespace {

// The first of the general items that the document holds answers the
// stored 16-bit value of its row; -1 when none does.
int DefViewGeneralValue(const CGridBaseView& v, const std::pair<int, int> (&items)[4]) {
    for (const auto& [id, row] : items) {
        CGridDataItem* item = v.GetListItem(id, 0);
        if (!item) continue;
        CellValueRef ref;
        if (item->GetCellValuePointer(ref, 0, row, id, 0, nullptr) && ref.AsShort()) return *ref.AsShort();
        // The first item present settles the answer. If its value cannot be read as a 16-bit
        // number, the result is -1 and the later pairs are not tried.
        return -1;
    }
    return -1;
}

}  // namespace

// Gives a grid row with the header counted. With one header row a stored type 2 gives row 3; a
// negative or unavailable value gives row 1, the first type.
int CConcreteCtrlView::GetConcreteTypeRow() const {
    // The order is the priority: the item with id 0 wins over 183 and 184, and the defaults' own
    // grid 24 is asked last.
    static const std::pair<int, int> kTypeRows[4] = {{0, 12}, {183, 6}, {184, 6}, {24, 3}};
    const int h = GetHeaderRowCount();
    const int type = DefViewGeneralValue(*this, kTypeRows);
    return type < 0 ? h : h + type;
}

void CConcreteCtrlView::OnInitialUpdate() {
    CDefaultsParentView::OnInitialUpdate();
    SelectRecord(GetConcreteTypeRow());
}

void CConcreteCtrlView::RebuildGrid(bool rebind, bool clearHighlights) {
    CDefaultsParentView::RebuildGrid(rebind, clearHighlights);
    // The selection is set again after each rebuild, so the row of the type in use is chosen anew
    // from the stored value.
    SelectRecord(GetConcreteTypeRow());
}

// Gives a grid column with the header counted. For template 230 with one header column, a stored
// grade 4 gives column 5. A template not listed, or a value that is negative or unreadable, gives
// the first grade column.
int CConcreteView::GetDocumentGradeColumn() const {
    const int hc = GetHeaderColCount();
    const int kind = GetDocTemplateId();
    // Only the first pair is ever filled; the others pad the array to the four that
    // DefViewGeneralValue takes. An id still at -1 marks an unlisted template and skips the
    // lookup.
    std::pair<int, int> items[4] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
    if (kind == 229) items[0] = {0, 13};
    else if (kind == 232) items[0] = {24, 5};
    else if (kind == 230) items[0] = {183, 7};
    else if (kind == 952) items[0] = {184, 7};
    const int grade = items[0].first < 0 ? -1 : DefViewGeneralValue(*this, items);
    return grade < 0 ? hc : hc + grade;
}

void CConcreteView::RebuildGrid(bool rebind, bool clearHighlights) {
    CDefaultsGridView::RebuildGrid(rebind, clearHighlights);
    const int col = GetDocumentGradeColumn();
    // The stored grade can lie beyond the grades of the type now shown; the cursor then stays
    // where it is.
    if (col >= ColTotal()) return;
    int row = 0, current = 0;
    // The cursor keeps its row, so the same property stays in view while the column moves to the
    // grade in use. Without a current cell it starts at the first row below the header.
    if (!GetCurrentCell(row, current)) row = GetHeaderRowCount();
    SetCurrentCell(row, col, 10);
}

// ---------------------------------------------------------------- CConcreteView

CConcreteView::CConcreteView(CDruxDoc* doc) : CDefaultsGridView(doc, 26) {}

void CConcreteView::OnInitialUpdate() {
    // Each grade is a column and its properties are rows. This is set before the base update and
    // the fill, so both work with that layout.
    m_bRecordPerRow = false;
    // Calls the root class directly and passes over CDefaultsGridView. The shared set-up would
    // only add a fill for grid 26, which has no heading rows, and that fill follows here.
    CGridBaseView::OnInitialUpdate();
    FillGrid();
    const int col = GetDocumentGradeColumn();
    if (col < ColTotal()) SetCurrentCell(GetHeaderRowCount(), col, 10);
}

// Takes Add and Delete before the shared code, which knows only rows and refuses grid 26. As
// there, a cell that will not commit stops the action but the command still counts as handled.
bool CConcreteView::OnCommand(int id) {
    switch (id) {
    case defviews::kAdd:
        if (CommitCurrentCell()) OnAddGrade();
        return true;
    case defviews::kDelete:
        if (CommitCurrentCell()) OnDeleteGrades();
        return true;
    case defviews::kRecalculate:
        if (CommitCurrentCell()) OnRecalculate();
        return true;
    default: return CDefaultsGridView::OnCommand(id);
    }
}

bool CConcreteView::OnUpdateCommand(int id, DocCommandState& state) {
    // Answered here because the shared state function would claim Add and Delete and disable them,
    // grid 26 having no row commands.
    if (id == defviews::kAdd || id == defviews::kDelete || id == defviews::kRecalculate) {
        state.enabled = true;
        return true;
    }
    return CDefaultsGridView::OnUpdateCommand(id, state);
}

void CConcreteView::OnAddGrade() {
    auto* table = dynamic_cast<InConcreteDataSet*>(GetDataItem());
    if (!table) return;
    const int type = GetLinkedItemIndex(true, false);
    int row = 0, col = 0, position = -1;
    // The column counterpart of DefViewAdd: a position is given only when the current column is
    // selected as a column and lies past the header. With one header column, column 3 gives
    // position 2; otherwise it stays -1.
    if (GetCurrentCell(row, col) && IsColSelected(col) && col >= GetHeaderColCount()) position = col - GetHeaderColCount();
    table->InsertGrade(type, position, 26);
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(defviews::kAdd, true, "");
}

// Works on whole selected columns of the type chosen in the linked grid. All ranges go in one
// command and share one undo step.
void CConcreteView::OnDeleteGrades() {
    auto* table = dynamic_cast<InConcreteDataSet*>(GetDataItem());
    if (!table) return;
    std::vector<std::pair<int, int>> ranges;
    for (const GridRange& r : GetColRanges()) ranges.push_back({r.left, r.right});
    if (ranges.empty()) return;
    std::sort(ranges.begin(), ranges.end());
    const int type = GetLinkedItemIndex(true, false);
    const int h = GetHeaderColCount();
    bool passed = false;
    // From right to left, so earlier positions stay valid. With one header column and columns 2 to
    // 3 and 5 selected, position 4 is deleted first, then two grades from position 1.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        int first = it->first;
        const int last = it->second;
        if (last < h) continue;
        if (first < h) first = h;
        table->DeleteGrades(type, first - h, last - first + 1, 26);
        passed = true;
    }
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    // A selection that covered only header columns has deleted nothing, so the document is not
    // marked as changed and no undo step is added.
    if (!passed) return;
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    RecordUndo(defviews::kDelete, true, "");
}

void CConcreteView::OnRecalculate() {
    auto* table = dynamic_cast<InConcreteDataSet*>(GetDataItem());
    if (!table) return;
    int codeId = -1;
    // The code stored in the document is used when it can be read; the dialog appears only if not.
    // Cancelling it returns before the table is touched.
    if (!InConcreteDataSet::ReadDesignCodeId(GetItemList(), codeId) && !defdlg::Dialogs().ChooseDesignCode(codeId))
        return;
    table->ApplyCodeDefaults(codeId, 1);
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(defviews::kRecalculate, true, "");
}
