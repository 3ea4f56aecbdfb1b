/*
 * Builds a frame's general settings and serves them as one column of grid cells. A new frame
 * starts from the New Frame choices and the design code's defaults, and the chosen types are
 * turned into derived flags and strip values that the cell states and checks read. Concrete grades
 * are held as indexes into the concrete set in use; their strengths are looked up through
 * framecode and cached by RefreshConcreteProperties. Order matters: reinforcement flags come
 * before the strip set-up, the member type before the covers, and the grades before the cached
 * strengths.
 */
#include "input/geometry/InGeneralDataSet.h"

#include <cmath>
#include <string>

#include "document/ColoredCellList.h"
#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/StringTable.h"

namespace general_data {

constexpr int kGrid = 0;
// The colour of a value that a change of the defaults changed.
constexpr uint32_t kCoverChangeColour = kColourError;
constexpr int kLastRow = 26;  // the hidden choice
// String id of the title of row 0; the titles of the rows below take the ids after it, so row 1
// has 13484.
constexpr int kFirstRowTitle = 13483;
constexpr int kPlaceholderConcreteList = 21375;

// Choice lists of the single-column rows: (row, string id).
constexpr int kListRows[][2] = {{6, 21331}, {7, 21332}, {8, 21333}, {9, 21334}, {11, 21336},
                                {20, 21338}, {22, 21339}, {24, 33804}, {25, 33858}};

}  // namespace general_data

// ------------------------------------------------------------ construction

InGeneralDataSet::InGeneralDataSet() {
    id = 0;
    SetUpGrid();
}

// Delegates to the default constructor first, so the grid tables exist before any value is set.
// The item list has to be stored before ApplyCoverDefaults, which finds the reinforcement data and
// the code limits through it.
InGeneralDataSet::InGeneralDataSet(const NewFrameSettings& settings, CGridDataItemList* owner) : InGeneralDataSet() {
    itemList = owner;
    // Keeps ApplyCoverDefaults from highlighting rows while the frame is being made; set back to 1
    // as the last step.
    notifyChanges = 0;

    // The design code's defaults of a new frame.
    const short codeReinType = framecode::CodeReinforcementType(owner);
    // A prestressed frame takes type 2 only when the code's own default is 2; a code default of 0
    // still gives 1, because the user's choice of prestressing wins. Without prestressing the
    // code's default is ignored.
    reinTypeIdx = settings.prestressed ? (codeReinType == 2 ? 2 : 1) : 0;
    panelType = settings.externalPanel ? 1 : 0;
    columnShortening = framecode::CodeColumnShortening(owner);
    momentRedistribution = 0.0f;

    // The structural system of the dialog fixes both the member type and the strip type. Only
    // system 0 leaves the two to the design code.
    switch (settings.structuralSystem) {
    case 0:
        memberType = framecode::CodeMemberType(owner);
        stripTypeIdx = framecode::CodeSystemType(owner);
        break;
    case 1:
    case 2:
        memberType = 0;
        stripTypeIdx = 2;
        break;
    case 3:
    case 4:
    case 5:
        memberType = 0;
        // A slab panel as wide as its design width is a full one way strip (1), else a nominal one
        // (0). The widths are compared exactly, so they have to come from the same entered value
        // to count as equal.
        stripTypeIdx = settings.slabPanelWidth == settings.slabDesignWidth ? 1 : 0;
        break;
    case 6:
        memberType = 1;
        stripTypeIdx = 0;
        break;
    default:  // 7, 8
        memberType = 1;
        stripTypeIdx = 2;
        break;
    }
    // Has to run before DeriveStripSetup, which reads the prestressed flag to choose the sign of
    // numOfStrips and the column strip's share of the load.
    DeriveReinforcementFlags();
    DeriveStripSetup();

    designerName = DocHost().GetDefaultDesigner().c_str();
    concreteType = framecode::MaterialDefaultConcreteType(owner);
    // The set has to be selected along with the type, since grades are indexes into the set in use
    // and mean nothing without it.
    framecode::SelectConcreteSet(owner, concreteType);

    // What every reader of the design code sees from the start: the frame's
    // code and the strength bases of its code and materials.
    designCodeIdx = framecode::DesignCodeNumber(owner);
    codeStrengthBasis = framecode::CodeStrengthBasis(owner);
    materialStrengthBasis = framecode::MaterialStrengthBasis(owner);
    // Pattern live loading needs two members (spans and cantilevers).
    const int members = settings.spanCount + (settings.leftCantilever ? 1 : 0) + (settings.rightCantilever ? 1 : 0);
    // A cantilever counts as a member: one span with a left cantilever makes 2 and gives 'Y', a
    // single span alone makes 1 and gives 'N'.
    patternLiveLoad = members >= 2 ? 'Y' : 'N';
    ApplyCoverDefaults();
    notifyChanges = 1;
}

void InGeneralDataSet::ApplyCoverDefaults() {
    // Records of the design code's reinforcement limits: 1 and 2 the top and
    // bottom of a slab, 4 and 5 of a beam; column 0 the cover, column 1 the
    // axis depth limit.
    const bool beam = memberType == 1;
    // The member type has to be final here: with a beam the covers come from records 4 and 5, with
    // a slab from 1 and 2.
    const int topRecord = beam ? 4 : 1, bottomRecord = beam ? 5 : 2;
    // Ties a member to its place in the code's limits and to its grid row, so that one loop can
    // handle the four values.
    struct Target {
        float* value;
        int column, record, row;
    };
    const Target targets[] = {{&topCover, 0, topRecord, 15},
                              {&bottomCover, 0, bottomRecord, 16},
                              {&topAxisDepthLimit, 1, topRecord, 17},
                              {&bottomAxisDepthLimit, 1, bottomRecord, 18}};
    // With a null item list, or one of another type, the cast gives null and the reinforcement is
    // simply not told.
    auto* sets = dynamic_cast<FrameDataSets*>(itemList);
    InReinfDataSet* reinforcement = sets ? sets->GetReinfDataSet() : nullptr;
    for (const Target& t : targets) {
        // Kept because the member is overwritten before the cover handlers run, and they need the
        // value from before.
        const float old = *t.value;
        *t.value = framecode::CodeReinforcementLimit(itemList, t.column, t.record, old);
        // Nothing follows an unchanged value, so a second call with the same code and member type
        // neither touches the reinforcement nor highlights a row.
        if (*t.value == old) continue;
        // The reinforcement follows each value the design code changed.
        if (reinforcement) {
            // The address tells which of the four values changed. The cover handlers get the old
            // cover; the axis depth handlers take no argument, so the new limit has to be in the
            // member before they are called.
            if (t.value == &topCover) reinforcement->OnTopCoverChanged(old);
            else if (t.value == &bottomCover) reinforcement->OnBottomCoverChanged(old);
            else if (t.value == &topAxisDepthLimit) reinforcement->OnTopAxisDepthLimitChanged();
            else reinforcement->OnBottomAxisDepthLimitChanged();
        }
        if (notifyChanges == 1 && itemList)
            itemList->HighlightRecord(general_data::kGrid, t.row, general_data::kCoverChangeColour, 0, 0, 0, true);
    }
}

void InGeneralDataSet::SetUpGrid() {
    using namespace general_data;
    // The grid's set-up follows the string table and the defaults files'
    // lists: made again when one of the lists changed, else shared.
    static SharedTables made;
    // Function statics, shared by the instances: they remember the file lists for which the shared
    // tables were last built.
    static std::string madeCodeFiles, madeMaterialsFiles;
    const std::string codeFiles = FrameDefaults().GetDesignCodeFileTable();
    const std::string materialsFiles = FrameDefaults().GetMaterialsFileTable();
    if (codeFiles != madeCodeFiles || materialsFiles != madeMaterialsFiles) {
        // An empty SharedTables makes the set-up below run again. The two texts are stored with
        // it, so the next instance with the same lists reuses the result.
        made = SharedTables();
        madeCodeFiles = codeFiles;
        madeMaterialsFiles = materialsFiles;
    }
    SetUpTablesOnce(made, [&] {
        SetHeaderCounts(kGrid, 1, 2);
        SetRowTitles(kGrid, 0, kFirstRowTitle, 1);
        // Grid cells are counted with the headers, so record row 6 is grid row 7, and the value
        // column follows the two title columns.
        const int header = 1, column = 2;
        SetDefaultsFileLists(codeFiles, materialsFiles);
        for (const auto& row : kListRows)
            SetChoiceListById(kGrid, header + row[0], column, row[1], false, 1, 0, 0, 0, 0);
        // The concrete set and the two grades get a placeholder list here, because the tables are
        // shared and the real choices depend on the frame's materials; Update puts those in.
        for (int row = 12; row <= 14; ++row)
            SetChoiceListById(kGrid, header + row, column, kPlaceholderConcreteList, false, 1, 1, 0, 0, 1, "0,50,50");
    });
}

// Reads the header row count from the grid, so SetHeaderCounts has to come first, as it does in
// SetUpGrid.
void InGeneralDataSet::SetDefaultsFileLists(const std::string& codeFiles, const std::string& materialsFiles) {
    using namespace general_data;
    static const std::string codeWidths = "15,100,0,0,100,150";
    static const std::string materialsWidths = "15,0,100,0,100";
    const int header = GetHeaderRowCount(kGrid), column = 2;
    SetChoiceList(kGrid, header + 4, column, codeFiles, false, 2, 1, 1, 0, 1, codeWidths);
    SetChoiceList(kGrid, header + 5, column, materialsFiles, false, 1, 1, 1, 0, 1, materialsWidths);
}

// Copies the members and the grid set-up without running SetUpGrid. A null owner leaves the copy
// attached to the list of the original. The caller takes over the new object.
CGridDataItem* InGeneralDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InGeneralDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

// ------------------------------------------------------------ derived members

void InGeneralDataSet::DeriveReinforcementFlags() {
    // A reinforced frame, and any unknown type, counts as bonded, so 'N' in bonded occurs only
    // together with prestressing.
    switch (reinTypeIdx) {
    case 1:
        prestressed = 'Y';
        bonded = 'Y';
        break;
    case 2:
        prestressed = 'Y';
        bonded = 'N';
        break;
    default:
        prestressed = 'N';
        bonded = 'Y';
        break;
    }
}

void InGeneralDataSet::DeriveStripSetup() {
    // Needs prestressed to be current. The sign of numOfStrips carries the prestressing: strip
    // type 2 gives -2 with a 70 percent column strip share when prestressed, and 2 with 100
    // percent when reinforced. Unknown types fall back to one strip of width type 0.
    switch (stripTypeIdx) {
    case 1:
        stripWidthType = 1;
        numOfStrips = 1;
        columnStripLoadPercent = 100.0f;
        break;
    case 2:
        stripWidthType = 0;
        numOfStrips = prestressed == 'Y' ? -2 : 2;
        columnStripLoadPercent = prestressed == 'Y' ? 70.0f : 100.0f;
        break;
    case 3:
        stripWidthType = 2;
        numOfStrips = 1;
        columnStripLoadPercent = 100.0f;
        break;
    default:
        stripWidthType = 0;
        numOfStrips = 1;
        columnStripLoadPercent = 100.0f;
        break;
    }
}

// ------------------------------------------------------------ cell interface

bool InGeneralDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                           DocView* view) {
    // Negative columns are titles and have no value behind them.
    if (col < 0) return false;
    switch (row) {
    // The reference holds the address of the member itself, so a write through it changes this
    // object directly, without any derived value following. The row numbers have to agree with
    // those in GetCellState and IsCellValueValid.
    case 0: value = CellValueRef(&designerName); return true;
    case 1: value = CellValueRef(&projectName); return true;
    case 2: value = CellValueRef(&projectNumber); return true;
    case 3: value = CellValueRef(&frameDescription); return true;
    case 4: value = CellValueRef(&designCodeFileIdx); return true;
    case 5: value = CellValueRef(&materialFileIdx); return true;
    case 6: value = CellValueRef(&reinTypeIdx); return true;
    case 7: value = CellValueRef(&memberType); return true;
    case 8: value = CellValueRef(&panelType); return true;
    case 9: value = CellValueRef(&stripTypeIdx); return true;
    case 10: value = CellValueRef(&columnStripLoadPercent); return true;
    case 11: value = CellValueRef(&columnStiffness); return true;
    case 12: value = CellValueRef(&concreteType); return true;
    case 13: value = CellValueRef(&spanConcrete); return true;
    case 14: value = CellValueRef(&columnConcrete); return true;
    case 15: value = CellValueRef(&topCover); return true;
    case 16: value = CellValueRef(&bottomCover); return true;
    case 17: value = CellValueRef(&topAxisDepthLimit); return true;
    case 18: value = CellValueRef(&bottomAxisDepthLimit); return true;
    case 19: value = CellValueRef(&concreteUnitWeight); return true;
    case 20: value = CellValueRef(&selfWeightDefinition); return true;
    case 21: value = CellValueRef(&patternLiveLoad); return true;
    case 22: value = CellValueRef(&earthquakeDesign); return true;
    case 23: value = CellValueRef(&momentRedistribution); return true;
    case 24: value = CellValueRef(&designSurfaceLevels); return true;
    case 25: value = CellValueRef(&eurocodeCombinationBasis); return true;
    case 26: value = CellValueRef(&hiddenChoice); return true;
    default: return false;
    }
}

bool InGeneralDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView* view) {
    if (field == -1) return false;
    // The load share can be entered only for the two strips of a prestressed frame; otherwise
    // DeriveStripSetup fixes it at 100 percent.
    if (field == 10) return numOfStrips == -2;
    if (field == 25) return designCodeIdx == 2;
    return true;
}

int InGeneralDataSet::GetCellState(int col, int row, int gridId, int sub, DocView* view) {
    // State 2 means disabled, as GetDisabledReason takes it, and 0 is the normal state. Only the
    // value column can be disabled.
    if (col != 0) return 0;
    switch (row) {
    case 10: return numOfStrips == -2 ? 0 : 2;
    case 21: {
        // A frame of one member has nothing to pattern.
        InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
        // The cantilever members are 0 or 1 and are added to the spans: one span with a right
        // cantilever makes 2, which keeps the row open. Without span data the count is 0.
        const int members = spans ? spans->numOfSpans + spans->leftCantilever + spans->rightCantilever : 0;
        // A 'Y' stays editable even with one member, so that it can still be switched to 'N'.
        return patternLiveLoad == 'N' && members <= 1 ? 2 : 0;
    }
    case 25: return designCodeIdx == 2 ? 0 : 2;
    default: return 0;
    }
}

std::string InGeneralDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    constexpr int kLoadShareOfTwoWayPrestressed = 78868, kOneMemberNoPattern = 78869;
    // Asks GetCellState instead of repeating its conditions, so a reason is given only for a cell
    // that is really disabled.
    if (GetCellState(col, row, gridId, sub, nullptr) != 2) return std::string();
    if (row == 10) return LoadStr(kLoadShareOfTwoWayPrestressed);
    if (row == 21) return LoadStr(kOneMemberNoPattern);
    return std::string();
}

// Tests the values already held by the members, not a candidate passed in, so an edit has to be
// stored before this is asked. Rows 7 and 9 also depend on the derived flags, which have to be up
// to date.
bool InGeneralDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    switch (row) {
    // Rejects a beam in a prestressed frame with two strips; the same pair is rejected from the
    // strip side in row 9.
    case 7: return !(prestressed == 'Y' && numOfStrips == -2 && memberType == 1);
    case 9:
        // Beams cannot take strip type 1, and prestressed beams are left with type 0 only. Type 3
        // needs prestressing, so it remains for prestressed slabs.
        if (memberType == 1 && stripTypeIdx == 1) return false;
        if (memberType == 1 && prestressed == 'Y' && (stripTypeIdx == 2 || stripTypeIdx == 3)) return false;
        if (prestressed != 'Y' && stripTypeIdx == 3) return false;
        return true;
    case 15: return topCover >= 0.0f;
    case 16: return bottomCover >= 0.0f;
    case 17: return topAxisDepthLimit >= 0.0f;
    case 18: return bottomAxisDepthLimit >= 0.0f;
    // Both ends are allowed: 15 and 35 kN/m3 pass, 14.9 does not.
    case 19: return concreteUnitWeight >= 15.0f && concreteUnitWeight <= 35.0f;
    default: return row >= 0 && row <= general_data::kLastRow;
    }
}

// Row 12 lists the concrete sets, rows 13 and 14 share one list of grades. The lists are read from
// the frame's own materials, so this has to run again when those change.
void InGeneralDataSet::Update() {
    const std::string sets = framecode::ShrinkageCreepChoiceList(itemList);
    const std::string grades = framecode::ConcreteChoiceList(itemList);
    const int header = 1, column = 2;
    // Without a concrete table to list the placeholder lists stay.
    if (!sets.empty()) SetChoiceList(general_data::kGrid, header + 12, column, sets, false, 1, 1, 0, 0, 1, "0,50,50");
    if (!grades.empty())
        for (int row = 13; row <= 14; ++row)
            SetChoiceList(general_data::kGrid, header + row, column, grades, false, 1, 1, 0, 0, 1, "0,50,50");
}

// ------------------------------------------------------------ concrete grades

void InGeneralDataSet::OnMaterialsChanged(int notify) {
    // "Spanning Members", "Columns" and "Composite Elements" of the
    // materials' general record (its grades 0, 1 and 2, in that order), for
    // the grades still unchosen.
    struct Default {
        // Points at the member itself, so that the loop can fill in the grade.
        short* grade;
        int record;
        int row;  // of grid 0, highlighted; -1 none
    };
    // The composite grade has no row in grid 0, hence the -1, which skips the highlight.
    const Default defaults[] = {{&spanConcrete, 0, 13}, {&columnConcrete, 1, 14}, {&compositeConcrete, 2, -1}};
    for (const Default& d : defaults) {
        // Zero is a valid grade, so only a negative one counts as unchosen; a grade the user
        // picked is never replaced here.
        if (*d.grade >= 0) continue;
        const short grade = framecode::MaterialDefaultGrade(itemList, d.record);
        // Materials without a default leave the grade unchosen, to be filled by a later call.
        if (grade < 0) continue;
        *d.grade = grade;
        if (notify && d.row >= 0 && itemList)
            itemList->HighlightRecord(general_data::kGrid, d.row, geomdata::kChangeColour, 1, 0, 0, true);
    }
    // The unit weight of the spanning members' concrete, and the strength
    // gain of the design data by its grade.
    ApplySpanUnitWeight(notify ? 1 : 0);
    framecode::ConcreteGrade grade;
    auto* sets = dynamic_cast<FrameDataSets*>(itemList);
    InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr;
    // The order of the tests matters: gainRate may be read only after ReadConcreteGrade has
    // succeeded. An equal rate is skipped, so that the design row is not highlighted for nothing.
    if (design && framecode::ReadConcreteGrade(itemList, spanConcrete, grade) &&
        grade.gainRate != design->strengthGainRate) {
        design->strengthGainRate = grade.gainRate;
        if (notify && itemList) itemList->HighlightRecord(189, 9, geomdata::kChangeColour, 0, 0, 0, true);
    }
    // Comes last because the cached strengths are taken from the grades settled above.
    RefreshConcreteProperties();
}

// Looks the grade up at each call and returns 0 when it cannot be read, so callers have to treat 0
// as no strength.
float InGeneralDataSet::GradeStrength(int grade, bool mean) {
    framecode::ConcreteGrade g;
    if (!framecode::ReadConcreteGrade(itemList, grade, g)) return 0.0f;
    float strength = mean ? g.meanStrength : g.strength;
    // A strength of the materials on another basis than the design code's
    // is converted to the code's: a cylinder strength is 0.8 of the cube
    // strength of the same concrete (the factor the report's title block
    // prints).
    float factor = 1.0f;
    // When the bases agree the factor keeps its 1. With the code on basis 1 and the materials on
    // another, 40 MPa becomes 40 x 1.25 = 50; the other way round 50 x 0.8 = 40.
    if (GetStrengthBasisFactor(&factor)) strength *= factor;
    return strength;
}

float InGeneralDataSet::GetSpanConcreteStrength(bool mean) { return GradeStrength(spanConcrete, mean); }
float InGeneralDataSet::GetColumnConcreteStrength(bool mean) { return GradeStrength(columnConcrete, mean); }
float InGeneralDataSet::GetCompositeConcreteStrength(bool mean) { return GradeStrength(compositeConcrete, mean); }

bool InGeneralDataSet::GetStrengthBasisFactor(float* factor) {
    const short materials = framecode::MaterialStrengthBasis(itemList);
    const short code = framecode::CodeStrengthBasis(itemList);
    if (materials == code) return false;
    // The factors are inverse to each other, 1 / 0.8 = 1.25. A null pointer is allowed for callers
    // that only ask whether the bases differ.
    if (factor) *factor = code == 1 ? 1.25f : 0.8f;
    return true;
}

// Unlike GradeStrength this ignores the design code: a strength on basis 1 is brought down to the
// cylinder value, 50 to 40, and one on another basis stays as it is.
float InGeneralDataSet::GradeStrengthOnBasis(int grade, int basis) {
    framecode::ConcreteGrade g;
    if (!framecode::ReadConcreteGrade(itemList, grade, g)) return 0.0f;
    return basis == 1 ? g.strength * 0.8f : g.strength;
}

void InGeneralDataSet::RefreshConcreteProperties() {
    // Read first because the three strengths below are converted with it. The cached values are a
    // snapshot, so this has to be called again after a change of a grade, the set or the
    // materials.
    materialStrengthBasis = framecode::MaterialStrengthBasis(itemList);
    concreteSetName = framecode::ConcreteSetName(itemList).c_str();
    spanConcreteProperty = GradeStrengthOnBasis(spanConcrete, materialStrengthBasis);
    columnConcreteProperty = GradeStrengthOnBasis(columnConcrete, materialStrengthBasis);
    compositeConcreteProperty = GradeStrengthOnBasis(compositeConcrete, materialStrengthBasis);
}

short InGeneralDataSet::FindClosestConcreteGrade(float strength) {
    const int count = framecode::ConcreteGradeCount(itemList);
    short best = 0;
    float bestDistance = 0.0f;
    for (int g = 0; g < count; ++g) {
        framecode::ConcreteGrade grade;
        if (!framecode::ReadConcreteGrade(itemList, g, grade)) continue;
        // The strength is compared as the table holds it, without the basis factor, so the
        // argument has to be on the materials' basis.
        const float d = std::fabs(grade.strength - strength);
        // The strict comparison keeps the earlier of two equally near grades: with 30 and 40 in
        // the table, 35 gives the first.
        if (g == 0 || d < bestDistance) {
            best = static_cast<short>(g);
            bestDistance = d;
        }
    }
    return best;
}

void InGeneralDataSet::CollectMaterialUsage(std::vector<MaterialUsage>& usage) {
    MaterialUsage concrete;
    concrete.itemId = framecode::kConcreteItem;
    concrete.index = 0;
    concrete.gridId = framecode::kConcreteItem;
    concrete.rows.push_back(spanConcrete);
    // A grade used by both spans and columns is listed once, so the entry carries one or two rows.
    if (columnConcrete != spanConcrete) concrete.rows.push_back(columnConcrete);
    usage.push_back(concrete);
}
