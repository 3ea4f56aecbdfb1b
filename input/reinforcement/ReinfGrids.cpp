// The cell interface of the reinforcement grids: where each cell's value
// lives, which columns are offered, how cells are drawn, and the drop-down
// lists that follow the materials in use. Also the combined material index
// and the cover raise for a bar.
#include "input/reinforcement/InReinfDataSet.h"

#include <optional>

#include "defaults/decking/DefMetalDecking.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DesignCodes.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "platform/StringTable.h"

namespace reinf_grids {

// The layer kind a grid shows; -1 for the other grids.
int KindOfReinfGrid(int gridId) {
    // Grid ids 118 to 122 are 118 plus the kind, a relation PasteLayers uses the other way round;
    // the deck grid 611 stands outside that run as kind 5. Kinds 0 and 1 are the design zones and
    // 2 to 4 the user-defined layers. The methods below branch on these numbers (kind <= 1, kind
    // == 4, kind == 5), so a kind can't be renumbered here alone.
    switch (gridId) {
    case 118: return 0;
    case 119: return 1;
    case 120: return 2;
    case 121: return 3;
    case 122: return 4;
    case 611: return 5;
    default: return -1;
    }
}

// Null comes back for a missing list, a missing item and an item of another type alike, so callers
// need one test for the three cases.
template <class T>
T* ReinfMaterial(CGridDataItemList* list, int id) {
    return list ? dynamic_cast<T*>(list->GetItem(id, 0)) : nullptr;
}

// The field numbers of the design zone grids. IsFieldEnabled, GetCellState and GetDisabledReason
// test the same numbers, and SetRowSizeLists uses them one higher as columns, so a field put in
// the middle shifts the meaning of those tests. An unknown field leaves v as it was and returns
// false.
bool ZoneFieldRef(ReinfLayer& l, int field, CellValueRef& v) {
    switch (field) {
    case 0: v = CellValueRef(&l.steelType); return true;
    case 1: v = CellValueRef(&l.leftRefColumn); return true;
    case 2: v = CellValueRef(&l.leftDistance); return true;
    case 3: v = CellValueRef(&l.leftStagger); return true;
    case 4: v = CellValueRef(&l.leftCover); return true;
    case 5: v = CellValueRef(&l.rightRefColumn); return true;
    case 6: v = CellValueRef(&l.rightDistance); return true;
    case 7: v = CellValueRef(&l.rightStagger); return true;
    case 8: v = CellValueRef(&l.rightCover); return true;
    case 9: v = CellValueRef(&l.maxBarSize); return true;
    case 10: v = CellValueRef(&l.minBarSize); return true;
    case 11: v = CellValueRef(&l.barSize); return true;
    case 12: v = CellValueRef(&l.numberOfBars); return true;
    case 13: v = CellValueRef(&l.barSpacing); return true;
    case 14: v = CellValueRef(&l.minSteelPercent); return true;
    case 15: v = CellValueRef(&l.minReinfPlacedAt); return true;
    case 16: v = CellValueRef(&l.flangePercent); return true;
    default: return false;
    }
}

// The user-defined layers number their fields differently from the zones: field 12 is the number
// of bars in a zone but the right compression development here. A test on a field number is
// therefore meaningful only after the kind has been settled.
bool UserFieldRef(ReinfLayer& l, int field, CellValueRef& v) {
    switch (field) {
    // The cast lets the cell treat the index as a short, so materialIndex has to keep the size of
    // a short.
    case 0: v = CellValueRef(reinterpret_cast<short*>(&l.materialIndex)); return true;
    case 1: v = CellValueRef(&l.leftRefColumn); return true;
    case 2: v = CellValueRef(&l.leftDistance); return true;
    case 3: v = CellValueRef(&l.leftStagger); return true;
    case 4: v = CellValueRef(&l.leftCover); return true;
    case 5: v = CellValueRef(&l.leftDevTension); return true;
    case 6: v = CellValueRef(&l.leftDevCompression); return true;
    case 7: v = CellValueRef(&l.rightRefColumn); return true;
    case 8: v = CellValueRef(&l.rightDistance); return true;
    case 9: v = CellValueRef(&l.rightStagger); return true;
    case 10: v = CellValueRef(&l.rightCover); return true;
    case 11: v = CellValueRef(&l.rightDevTension); return true;
    case 12: v = CellValueRef(&l.rightDevCompression); return true;
    case 13: v = CellValueRef(&l.barSize); return true;
    case 14: v = CellValueRef(&l.numberOfBars); return true;
    case 15: v = CellValueRef(&l.barSpacing); return true;
    case 16: v = CellValueRef(&l.meshFullWidth); return true;
    case 17: v = CellValueRef(&l.meshWidth); return true;
    case 18: v = CellValueRef(&l.flangePercent); return true;
    case 19: v = CellValueRef(&l.afterPreExisting); return true;
    default: return false;
    }
}

// The deck grid borrows members of the common layer record. Field 7 is barSize, and Update gives
// its column the list of sheet properties, so for a deck that member holds the choice of sheet.
bool DeckFieldRef(ReinfLayer& l, int field, CellValueRef& v) {
    switch (field) {
    case 0: v = CellValueRef(reinterpret_cast<short*>(&l.materialIndex)); return true;
    case 1: v = CellValueRef(&l.leftRefColumn); return true;
    case 2: v = CellValueRef(&l.leftDistance); return true;
    case 3: v = CellValueRef(&l.leftStagger); return true;
    case 4: v = CellValueRef(&l.rightRefColumn); return true;
    case 5: v = CellValueRef(&l.rightDistance); return true;
    case 6: v = CellValueRef(&l.rightStagger); return true;
    case 7: v = CellValueRef(&l.barSize); return true;
    case 8: v = CellValueRef(&l.numberOfBars); return true;
    case 9: v = CellValueRef(&l.description); return true;
    default: return false;
    }
}

}  // namespace reinf_grids

// Grids other than the deck grid get an empty title. The supplier's name is read through the
// grid's own corner cell, so title and corner agree, and asking for the title also refreshes
// deckSupplierName.
std::string InReinfDataSet::GetGridTitle(int gridId) {
    if (gridId != 611) return std::string();
    std::string title = LoadStr(21894);
    CellValueRef corner;
    // Header cells have negative coordinates; minus both header counts is the outermost corner,
    // the one cell for which GetCellValuePointer names the supplier.
    if (GetCellValuePointer(corner, -GetHeaderColCount(611), -GetHeaderRowCount(611), 611, 0, nullptr))
        if (CStr* name = corner.AsText()) title += std::string(" - ") + name->c_str();
    return title;
}

// Hands out the address of the member behind a cell, so an edit through the reference changes the
// data set directly. Such an address must not be kept while the layer arrays are resized, as
// PasteLayers may do. False means that the cell has no value.
bool InReinfDataSet::GetCellValuePointer(CellValueRef& value, int field, int record, int gridId, int, DocView*) {
    using namespace reinf_grids;
    if (gridId == 12) {
        if (record < 0) return false;
        GeneralReinfRecord& r = generalReinf.At(record);
        switch (field) {
        case 0: value = CellValueRef(&r.materialIndex); return true;
        case 1: value = CellValueRef(&r.barSize); return true;
        case 2: value = CellValueRef(&r.numberOfLegs); return true;
        default: return false;
        }
    }
    if (gridId == 123) {
        if (record < 0) return false;
        BarArrangementRecord& r = arrangementRules.At(record);
        switch (field) {
        case 0: value = CellValueRef(&r.maxBarSpacing); return true;
        case 1: value = CellValueRef(&r.minBarSpacing); return true;
        case 2: value = CellValueRef(&r.minContinuous); return true;
        case 3: value = CellValueRef(&r.minIntoEndSupport); return true;
        case 4: value = CellValueRef(&r.minIntoInternalSupport); return true;
        case 5: value = CellValueRef(&r.infillBars); return true;
        case 6: value = CellValueRef(&r.staggerBars); return true;
        default: return false;
        }
    }
    const int kind = KindOfReinfGrid(gridId);
    if (kind < 0) return false;
    // The grid counts strips and records from 0, the layer arrays from 1. With currentStrip 0,
    // record 2 of grid 120 is layers(1, 2, 3).
    const int strip = currentStrip + 1;
    if (kind == 5) {
        if (record == -GetHeaderRowCount(611) && field == -GetHeaderColCount(611)) {
            // No supplier is exempt from being named here.
            auto* decking = ReinfMaterial<DefMetalDecking>(itemList, 30);
            // The name is copied into a member because its address is handed out; a local string
            // would be gone when the caller reads it.
            deckSupplierName = decking ? decking->GetSupplierName(decking->GetActiveSupplierIndex()).c_str() : "";
            value = CellValueRef(&deckSupplierName);
            return true;
        }
        if (record < 0) return false;
        return DeckFieldRef(layers.At(strip, kind, record + 1), field, value);
    }
    // Field -1 is the heading column. Record -2 there shows the current strip, and the other
    // records show the row labels, which start one row above the data: record -1 is label 0,
    // record 0 is label 1.
    if (field == -1) {
        if (record == -2) {
            value = CellValueRef(&currentStrip);
            return true;
        }
        value = CellValueRef(&rowLabels.At(record + 1));
        return true;
    }
    if (record < 0) return false;
    ReinfLayer& l = layers.At(strip, kind, record + 1);
    // The deck kind has returned by now, so what remains is a zone (0, 1) or a user-defined layer
    // (2 to 4).
    return kind <= 1 ? ZoneFieldRef(l, field, value) : UserFieldRef(l, field, value);
}

int InReinfDataSet::GetRecordCount(int gridId, int, DocView*) {
    // The labels are rebuilt before any count is returned, since the heading cells point into
    // rowLabels and need an entry for each row the grid is about to show.
    RebuildRowLabels();
    if (gridId == 12) return kGeneralRows;
    if (gridId == 123) return kArrangementRows;
    const int kind = reinf_grids::KindOfReinfGrid(gridId);
    if (kind < 0) return 0;
    return layerCounts.Get(currentStrip + 1, kind);
}

// Decides whether a whole column is offered, judged over the layers of the current strip;
// GetCellState then decides about single cells. A column can thus be offered for the sake of one
// layer and be greyed in the rows of others.
bool InReinfDataSet::IsFieldEnabled(int field, int gridId, int, DocView*) {
    if (gridId == 12 || gridId == 123) return true;
    if (gridId == 611) return field >= -1 && field <= 9;
    const int kind = reinf_grids::KindOfReinfGrid(gridId);
    if (kind < 0) return false;
    const int strip = currentStrip + 1;
    const int n = layerCounts.Get(strip, kind);
    // True when one layer of the strip satisfies the test. Without layers it is false, so a column
    // that needs a match disappears from an empty grid, while one that tests for the absence of a
    // match stays.
    auto anyOf = [&](auto&& pred) {
        for (int i = 1; i <= n; ++i)
            if (pred(layers.Get(strip, kind, i))) return true;
        return false;
    };
    if (kind <= 1) {
        // One mesh zone in the strip takes both stagger columns away, in line with StaggerWanted,
        // which gives a mesh no stagger.
        if (field == 3 || field == 7) return !anyOf([](const ReinfLayer& l) { return l.steelType == 1; });
        // These columns show the outcome of bar zones. The rows are taken in order and the first
        // one that decides ends the search: a mesh zone with false, a zone with a bar size (for
        // field 15, with bars, a spacing or a minimum percentage) with true. If no row decides,
        // the column is left out.
        if (field == 12 || field == 13 || field == 15) {
            for (int i = 1; i <= n; ++i) {
                const ReinfLayer& l = layers.Get(strip, kind, i);
                if (l.steelType == 1) return false;
                if (field != 15 && l.barSize >= 0) return true;
                if (field == 15 && (l.numberOfBars > 0 || l.barSpacing > 0.001f || l.minSteelPercent > 1e-5f))
                    return true;
            }
            return false;
        }
        return true;
    }
    auto steelIn = [&](std::initializer_list<int> types) {
        return anyOf([&](const ReinfLayer& l) {
            for (int t : types)
                if (l.steelType == t) return true;
            return false;
        });
    };
    // The general layers have no PreExisting column.
    if (kind == 4 && field == 19) return false;
    // From here a column stays if at least one layer has a steel type that can use it: staggers
    // need type 0 or 1, number and spacing 0 or 2, the mesh widths 1 or 3.
    if (field == 3 || field == 9) return steelIn({0, 1});
    if (field == 14 || field == 15) return steelIn({0, 2});
    if (field == 16 || field == 17) return steelIn({1, 3});
    return true;
}

// States 1 and 2 are the ones GetDisabledReason gives a reason for; 0 is an ordinary cell and 3 a
// position outside the grid's data. A new rule that returns 1 or 2 needs a matching text there.
int InReinfDataSet::GetCellState(int field, int record, int gridId, int, DocView*) {
    if (gridId == 12) {
        if (record < 0) return 3;
        switch (field) {
        case 0: return 0;
        // Rows 0 and 1 hold only the material for the zones' bars and meshes (see
        // SetRowSizeLists), so their size and legs are greyed.
        case 1: return record <= 1 ? 2 : 0;
        case 2: {
            if (record <= 1) return 2;
            if (record == 5) {
                const InGeneralDataSet* general =
                    itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
                // Without general data the code becomes -1, which matches none of the codes below,
                // and the cell stays open.
                const int code = general ? general->designCodeIdx : -1;
                return (code == 0 || code == 9 || code == 11 || code == 12) ? 1 : 0;
            }
            return 0;
        }
        default: return 3;
        }
    }
    if (gridId == 123) {
        if (record < 0 || field > 6) return 3;
        // Row 1 is the support row and row 0 the span row; each greys the fields that belong to
        // the other.
        if (field == 2 && record == 1) return 2;
        if ((field == 3 || field == 4) && record == 0) return 2;
        return 0;
    }
    const int kind = reinf_grids::KindOfReinfGrid(gridId);
    // A grid that is not one of this data set's gets state 2 although it has no cells here, which
    // is why GetDisabledReason tests the kind again.
    if (kind < 0) return 2;
    const int strip = currentStrip + 1;
    const ReinfLayer& l = layers.Get(strip, kind, record + 1);
    if (kind == 5) return (record >= 0 && field >= 0 && field <= 9) ? 0 : 3;
    if (kind <= 1) {
        if (record < 0 || field > 16) return 3;
        // The outer ends of the zone chain are fixed: the left end of the first zone and the right
        // end of the last. With 3 zones, record 2 has its right column and distance locked (2 + 1
        // == 3).
        if ((field == 1 || field == 2) && record == 0) return 1;
        if ((field == 5 || field == 6) && record + 1 == layerCounts.Get(strip, kind)) return 1;
        if ((field == 12 || field == 13) && l.steelType == 1) return 2;
        // The place of the minimum reinforcement matters only if something asks for a minimum;
        // with number, spacing and percentage all practically 0 the cell is greyed.
        if (field == 15 && l.numberOfBars <= 0 && l.barSpacing < 0.001f && l.minSteelPercent < 1e-6f) return 2;
        return 0;
    }
    if (record < 0 || field >= 20 || (kind == 4 && field == 19)) return 3;
    const int t = l.steelType;
    switch (field) {
    // Fields 3 and 9 are the staggers, 5, 6, 11 and 12 the development lengths, 18 the flange
    // share. Steel types 2 and 3 take none of them.
    case 3: case 5: case 6: case 9: case 11: case 12: case 18: return (t == 2 || t == 3) ? 2 : 0;
    case 14: return (t == 1 || t == 3) ? 2 : 0;
    case 15: return (t == 1 || t == 2 || t == 3) ? 2 : 0;
    case 16: case 17: return (t == 0 || t == 2) ? 2 : 0;
    default: return 0;
    }
}

namespace reinf_grids {

// Why a greyed cell takes no value, by the rule of GetCellState that greys
// it. The general rows: the flexural rows' size and legs, the punching
// shear legs under the AS 3600 codes and without a code.
constexpr int kFlexuralSizedByZones = 79240;
constexpr int kFlexuralHasNoLegs = 79241;
constexpr int kPunchingLegsOfAsCodes = 79242;
constexpr int kPunchingLegsWithoutCode = 79243;
// The arrangement rules: the span row's continuous part, the support row's
// parts carried into the supports.
constexpr int kSpanNotContinuous = 79244;
constexpr int kIntoSupportsOnSpanRow = 79245;
// The design zones.
constexpr int kFirstZoneStartsTheFrame = 79246;
constexpr int kLastZoneEndsTheFrame = 79247;
constexpr int kMeshZoneHasNoBars = 79248;
constexpr int kZoneAsksNoMinimum = 79249;
constexpr int kMeshZoneAsksNoMinimum = 79250;
// The user-defined layers, by their steel.
constexpr int kFrpHasNoStagger = 79251;
constexpr int kFrpFullyDeveloped = 79252;
constexpr int kFrpNoFlangeShare = 79253;
constexpr int kFrpByNumber = 79254;
constexpr int kOnlyMeshHasWidth = 79255;
constexpr int kMeshByWidth = 79256;
constexpr int kDeckSheetAmongBars = 79257;

}  // namespace reinf_grids

// The reason is derived from the state, so a cell that GetCellState leaves open never gets a text.
// Below that test the branches may assume that the cell is greyed and need only tell the greying
// rules apart.
std::string InReinfDataSet::GetDisabledReason(int field, int record, int gridId, int sub) {
    using namespace reinf_grids;
    const int state = GetCellState(field, record, gridId, sub, nullptr);
    if (state != 1 && state != 2) return std::string();
    if (gridId == 12) {
        // Field 1 is greyed in rows 0 and 1 alone, so the field settles the text; what is left
        // after it concerns the legs.
        if (field == 1) return LoadStr(kFlexuralSizedByZones);
        if (record <= 1) return LoadStr(kFlexuralHasNoLegs);
        // The punching shear row's legs: read-only under the AS 3600 codes
        // (0, 9 and 11) and without a design code.
        const InGeneralDataSet* general =
            itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
        const bool noCode = general && defitem::ToDesignCode(general->designCodeIdx) == defitem::DesignCode::NoCode;
        return LoadStr(noCode ? kPunchingLegsWithoutCode : kPunchingLegsOfAsCodes);
    }
    // The only other greyed fields of this grid are 3 and 4, both on the span row.
    if (gridId == 123) return LoadStr(field == 2 ? kSpanNotContinuous : kIntoSupportsOnSpanRow);
    const int kind = KindOfReinfGrid(gridId);
    // A grid of another item has no cells here.
    if (kind < 0) return std::string();
    const ReinfLayer& l = layers.Get(currentStrip + 1, kind, record + 1);
    if (kind <= 1) {
        switch (field) {
        case 1: case 2: return LoadStr(kFirstZoneStartsTheFrame);
        case 5: case 6: return LoadStr(kLastZoneEndsTheFrame);
        case 12: case 13: return LoadStr(kMeshZoneHasNoBars);
        // By elimination this is field 15. A mesh zone gets its own text because the bars that
        // would call for a minimum are closed to it as well.
        default: return LoadStr(l.steelType == 1 ? kMeshZoneAsksNoMinimum : kZoneAsksNoMinimum);
        }
    }
    // The user-defined layers: what a cell takes follows the layer's steel.
    switch (l.steelType) {
    // For a mesh the greyed cells are the number and the spacing, and both have the same reason: a
    // mesh is given by its width.
    case 1: return LoadStr(kMeshByWidth);
    case 2:
        switch (field) {
        case 3: case 9: return LoadStr(kFrpHasNoStagger);
        case 5: case 6: case 11: case 12: return LoadStr(kFrpFullyDeveloped);
        case 15: return LoadStr(kFrpByNumber);
        case 16: case 17: return LoadStr(kOnlyMeshHasWidth);
        // Field 18 is what remains of the cells that GetCellState greys for steel type 2.
        default: return LoadStr(kFrpNoFlangeShare);
        }
    case 3: return LoadStr(kDeckSheetAmongBars);
    // Steel type 0 has just the two mesh width cells greyed.
    default: return LoadStr(kOnlyMeshHasWidth);
    }
}

// Goes through GetRecordCount, so a mere question about emptiness rebuilds the row labels too.
bool InReinfDataSet::IsGridEmpty(int gridId, int, int sub, int, int) {
    return GetRecordCount(gridId, sub, nullptr) <= 0;
}

namespace reinf_grids {

// Made once: the choice lists of every row take them.
const std::string kTypeWidths = "0,100,100,0,100,100";
const std::string kSizeWidths = "0,100,100,100";
const std::string kDeckThicknessWidths = "0,100,100,100,100,100";

}  // namespace reinf_grids

// Splits a combined material index into its table and row. The tables follow one another as bars,
// meshes, fibres, decks, the order MakeMaterialIndex builds. With 3 bar, 2 mesh and 4 fibre types,
// index 4 is mesh 1, index 6 is fibre 1 and index 9 is deck 0.
std::string InReinfDataSet::GetSizeListOfIndex(int index) {
    using namespace reinf_grids;
    auto* bar = ReinfMaterial<DefReinBar>(itemList, 27);
    auto* mesh = ReinfMaterial<DefMesh>(itemList, 28);
    auto* frp = ReinfMaterial<DefCarbonFiber>(itemList, 29);
    auto* deck = ReinfMaterial<DefMetalDecking>(itemList, 30);
    // A missing table counts as 0 types, so the tables after it move up instead of leaving a gap.
    const int nBar = bar ? bar->GetTypeCount() : 0;
    const int nMesh = mesh ? mesh->GetTypeCount() : 0;
    const int nFrp = frp ? frp->GetTypeCount() : 0;
    if (index < nBar) return bar ? bar->GetBarSizeChoiceList(static_cast<short>(index), false) : std::string();
    if (index < nBar + nMesh) return mesh ? mesh->GetMeshSizeChoiceList(static_cast<short>(index - nBar), false) : std::string();
    // Decks are the open end of the range: an index beyond the first three tables goes to the deck
    // table without an upper check here.
    if (index >= nBar + nMesh + nFrp)
        return deck ? deck->GetSheetPropertiesChoiceList(static_cast<short>(index - nBar - nMesh - nFrp),
                                                         deck->GetActiveSupplierIndex())
                    : std::string();
    return frp ? frp->GetFiberSizeChoiceList(static_cast<short>(index - nBar - nMesh), false) : std::string();
}

// Gives one row the size list that suits its steel. The map is optional: Update passes one to
// share lists between rows, while a null pointer makes the list afresh for a single row.
void InReinfDataSet::SetRowSizeLists(int gridId, int record, std::map<std::pair<int, int>, std::string>* made) {
    using namespace reinf_grids;
    const int kind = KindOfReinfGrid(gridId);
    if (kind < 0 || kind > 4) return;
    const int row = record + GetHeaderRowCount(gridId);
    const ReinfLayer& l = layers.Get(currentStrip + 1, kind, record + 1);
    // The list of a kind of list (0 bars, 1 meshes, 2 by material index)
    // and its index, made once where the earlier rows made it.
    auto listOf = [made](int which, int index, auto make) -> std::string {
        if (!made) return make();
        auto it = made->find({which, index});
        // The key holds the sort of list as well as the index, because bar type 1 and combined
        // index 1 may be different materials with different lists.
        if (it == made->end()) it = made->emplace(std::make_pair(which, index), make()).first;
        return it->second;
    };
    if (kind <= 1) {
        std::string list;
        if (l.steelType == 0) {
            auto* bar = ReinfMaterial<DefReinBar>(itemList, 27);
            if (!bar) return;
            // Zones carry no material of their own: bar zones take the bar type of general row 0,
            // mesh zones the mesh type of general row 1. A change of those rows therefore outdates
            // the zones' lists.
            const short index = generalReinf.Get(0).materialIndex;
            list = listOf(0, index, [&] { return bar->GetBarSizeChoiceList(index, false); });
        } else if (l.steelType == 1) {
            auto* mesh = ReinfMaterial<DefMesh>(itemList, 28);
            if (!mesh) return;
            const short index = generalReinf.Get(1).materialIndex;
            list = listOf(1, index, [&] { return mesh->GetMeshSizeChoiceList(index, false); });
        } else {
            return;
        }
        // Columns are one higher than the field numbers: 10, 11 and 12 are fields 9, 10 and 11 of
        // ZoneFieldRef, the largest, smallest and actual bar size.
        for (int column : {12, 11, 10}) SetChoiceList(gridId, row, column, list, false, 1, 1, 0, 0, 1, kSizeWidths);
        return;
    }
    const int index = l.materialIndex;
    // Column 14 is field 13 of UserFieldRef, the bar size. The list depends on the layer's
    // combined index alone, whatever its steel.
    SetChoiceList(gridId, row, 14, listOf(2, index, [&] { return GetSizeListOfIndex(index); }), false, 1, 1, 0, 0, 1,
                  kSizeWidths);
}

// Rebuilds the drop-down lists from the material tables and the current strip. It has to run again
// after a change of strip, materials or number of layers, as the lists are set row by row.
void InReinfDataSet::Update() {
    using namespace reinf_grids;
    auto* bar = ReinfMaterial<DefReinBar>(itemList, 27);
    auto* mesh = ReinfMaterial<DefMesh>(itemList, 28);
    auto* frp = ReinfMaterial<DefCarbonFiber>(itemList, 29);
    const std::string barTypes = bar ? bar->GetBarTypeChoiceList() : std::string();
    const std::string meshTypes = mesh ? mesh->GetMeshTypeChoiceList(false) : std::string();
    const int header12 = GetHeaderRowCount(12);
    for (int i = 0; i < kGeneralRows; ++i) {
        const int row = i + header12;
        // General row 1 chooses a mesh type and the other rows a bar type.
        SetChoiceList(12, row, 1, i == 1 ? meshTypes : barTypes, false, 3, 1, 0, 0, 1, kTypeWidths);
        // Rows 0 and 1 get no size list, matching their greyed size cell in GetCellState.
        if (i >= 2 && bar)
            SetChoiceList(12, row, 2, bar->GetBarSizeChoiceList(generalReinf.Get(i).materialIndex, false), false, 1,
                          1, 0, 0, 1, kSizeWidths);
    }
    // The layer grids' type list (bars, then meshes, then fibres), made
    // when one of them has a row.
    std::optional<std::string> joined;
    auto layerTypes = [&]() -> const std::string& {
        if (joined) return *joined;
        // The flag tells the mesh table whether bar types precede it in the joined list, and the
        // fibre call below does the same for bars or meshes. The order must stay that of the
        // combined index, since the position in this list is what materialIndex stores.
        const std::string meshAfterBars =
            mesh ? mesh->GetMeshTypeChoiceList(bar && bar->GetTypeCount() > 0) : std::string();
        const std::string fibreAfterSteel =
            frp ? frp->GetFiberTypeChoiceList((bar && bar->GetTypeCount() > 0) || (mesh && mesh->GetTypeCount() > 0))
                : std::string();
        joined.emplace();
        joined->reserve(barTypes.size() + meshAfterBars.size() + fibreAfterSteel.size());
        joined->append(barTypes).append(meshAfterBars).append(fibreAfterSteel);
        return *joined;
    };
    for (int grid : {121, 122, 120}) {
        const int kind = KindOfReinfGrid(grid);
        const int n = layerCounts.Get(currentStrip + 1, kind);
        for (int r = 0; r < n; ++r)
            SetChoiceList(grid, r + GetHeaderRowCount(grid), 1, layerTypes(), false, 3, 1, 0, 0, 1, kTypeWidths);
    }
    // The material tables do not change while the rows get their lists.
    std::map<std::pair<int, int>, std::string> made;
    // Rows of the same material share one string through the map, so a strip with many equal
    // layers asks the tables only once per material.
    for (int grid : {118, 119, 120, 121, 122}) {
        const int n = layerCounts.Get(currentStrip + 1, KindOfReinfGrid(grid));
        for (int r = 0; r < n; ++r) SetRowSizeLists(grid, r, &made);
    }
    if (auto* deck = ReinfMaterial<DefMetalDecking>(itemList, 30)) {
        const int supplier = deck->GetActiveSupplierIndex();
        const int header = GetHeaderRowCount(611);
        SetChoiceList(611, header, 1, deck->GetDeckingChoiceList(supplier), true, 1, 1, 0, 0, 1, kSizeWidths);
        const int n = layerCounts.Get(currentStrip + 1, 5);
        for (int r = 0; r < n; ++r)
            SetChoiceList(611, r + header, 8,
                          deck->GetSheetPropertiesChoiceList(static_cast<short>(layers.Get(currentStrip + 1, 5, r + 1).materialIndex), supplier),
                          false, 1, 1, 0, 0, 1, kDeckThicknessWidths);
    }
}

// ---------------------------------------------------------------- combined index, covers

void InReinfDataSet::MakeMaterialIndex(short* out, short steelKind, short row) const {
    using namespace reinf_grids;
    // The reverse of GetSizeListOfIndex: the row within a table plus the lengths of the tables
    // before it. With 3 bars and 2 meshes, fibre row 1 becomes 3 + 2 + 1 = 6. An unknown steel
    // kind leaves *out as it was, so the caller should set it beforehand.
    if (!out) return;
    auto count = [this](int id) {
        CGridDataItem* item = itemList ? itemList->GetItem(id, 0) : nullptr;
        return item ? item->GetRecordCount(id, 0, nullptr) : 0;
    };
    switch (steelKind) {
    case 0: *out = row; break;
    case 1: *out = static_cast<short>(count(27) + row); break;
    case 2: *out = static_cast<short>(count(27) + count(28) + row); break;
    case 3: *out = static_cast<short>(count(27) + count(28) + count(29) + row); break;
    default: break;
    }
}

// Raises *cover and never lowers it. Two minimums apply: the bar's own diameter, and the depth
// limit for the bar's axis less half the diameter. With a limit of 40, a diameter of 16 and a
// cover of 25, the first changes nothing and the second gives 40 - 8 = 32. Steel other than bars
// and meshes is left alone.
void InReinfDataSet::RaiseCoverForBar(short kind, short steelKind, short materialRow, short barSize, float* cover) const {
    if (!cover || (steelKind != 0 && steelKind != 1)) return;
    const InGeneralDataSet* general = itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
    // Kinds 2 and 4 take the top limit, the others the bottom one. Without general data the limit
    // is 0 and the axis rule can't raise a cover that is 0 or more.
    const float limit = general ? ((kind == 2 || kind == 4) ? general->topAxisDepthLimit : general->bottomAxisDepthLimit)
                                : 0.0f;
    const int itemId = steelKind == 0 ? 27 : 28;
    const int gridId = steelKind == 0 ? 141 : 127;
    CGridDataItem* item = itemList ? itemList->GetItem(itemId, 0) : nullptr;
    CellValueRef ref;
    // Stays 0 if the table or the size is not found; then the axis limit alone can still raise the
    // cover.
    float diameter = 0.0f;
    if (item && item->GetCellValuePointer(ref, 1, barSize, gridId, materialRow, nullptr) && ref.AsFloat())
        diameter = *ref.AsFloat();
    if (diameter > *cover) *cover = diameter;
    if (limit - 0.5f * diameter > *cover) *cover = limit - 0.5f * diameter;
}
