/*
 * Keeps the row numbers stored in a reinforcement data set pointing at the same material rows
 * while rows are inserted into or deleted from the material tables. The queries walk the
 * references, show a message at the first one inside the given range and return true. The deletion
 * handlers lower only the references beyond the deleted rows and leave those inside the range as
 * they are, so the matching query has to answer false before rows are deleted. Handlers for
 * definitions and entries finish with Update, those for metal-deck layers with MarkForUpdate on
 * the deck grid.
 */
#include "input/reinforcement/ReinfMaterialRefs.h"

#include <algorithm>

#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace reinfrefs {

namespace {

constexpr int kReinfMaterialInUse = 33636;
constexpr int kReinfDeckGrid = 611;

// Returns true so that a query can show the message and give its answer in one return statement.
// The queries leave at the first hit, so one call shows at most one message.
bool TellReinfMaterialInUse() {
    plat::Ui().MessageBox(LoadStr(kReinfMaterialInUse), plat::MsgOk | plat::MsgIconWarning);
    return true;
}

bool InReinfRange(int v, int first, int count) { return v >= first && v < first + count; }

}  // namespace

bool IsMaterialTypeUsed(const InReinfDataSet& r, int kind, int first, int count) {
    for (int d = 0; d < InReinfDataSet::kDefinitionCount; ++d)
        if (r.definitionKind[d] == kind && InReinfRange(r.definitionType[d], first, count)) return TellReinfMaterialInUse();
    return false;
}

bool IsMaterialSizeUsed(const InReinfDataSet& r, int kind, int first, int count, int type) {
    for (const InReinfDataSet::ReinforcementEntry& e : r.entries) {
        const int d = e.definition;
        // An entry whose definition index is out of range has no kind or type to compare; the test
        // has to come before the index is used on the arrays.
        if (d < 0 || d >= InReinfDataSet::kDefinitionCount) continue;
        if (r.definitionKind[d] == kind && r.definitionType[d] == type && InReinfRange(e.size, first, count))
            return TellReinfMaterialInUse();
    }
    return false;
}

void OnMaterialTypeInserted(InReinfDataSet& r, int kind, int position) {
    // With position 2, types 2 and 3 become 3 and 4 while type 1 stays, so each definition still
    // names the material it named before the new row.
    for (int d = 0; d < InReinfDataSet::kDefinitionCount; ++d)
        if (r.definitionKind[d] == kind && r.definitionType[d] >= position) ++r.definitionType[d];
    r.Update();
}

void OnMaterialSizeInserted(InReinfDataSet& r, int kind, int position, int type) {
    for (InReinfDataSet::ReinforcementEntry& e : r.entries) {
        const int d = e.definition;
        if (d >= 0 && d < InReinfDataSet::kDefinitionCount && r.definitionKind[d] == kind &&
            r.definitionType[d] == type && e.size >= position)
            ++e.size;
    }
    r.Update();
}

void OnMaterialTypesDeleted(InReinfDataSet& r, int kind, int first, int count) {
    // With first 2 and count 3, rows 2 to 4 go: type 5 becomes 2, and type 1 is untouched.
    for (int d = 0; d < InReinfDataSet::kDefinitionCount; ++d)
        if (r.definitionKind[d] == kind && r.definitionType[d] >= first + count)
            r.definitionType[d] = static_cast<short>(r.definitionType[d] - count);
    r.Update();
}

void OnMaterialSizesDeleted(InReinfDataSet& r, int kind, int first, int count, int type) {
    for (InReinfDataSet::ReinforcementEntry& e : r.entries) {
        const int d = e.definition;
        if (d >= 0 && d < InReinfDataSet::kDefinitionCount && r.definitionKind[d] == kind &&
            r.definitionType[d] == type && e.size >= first + count)
            e.size = static_cast<short>(e.size - count);
    }
    r.Update();
}

bool IsDeckSheetUsed(const InReinfDataSet& r, int first, int count) {
    for (const InReinfDataSet::MetalDeckLayer& layer : r.metalDeckLayers)
        if (InReinfRange(layer.sheet, first, count)) return TellReinfMaterialInUse();
    return false;
}

bool IsDeckPropertiesRowUsed(const InReinfDataSet& r, int first, int count, int sheet) {
    for (const InReinfDataSet::MetalDeckLayer& layer : r.metalDeckLayers)
        if (layer.sheet == sheet && InReinfRange(layer.propertiesRow, first, count)) return TellReinfMaterialInUse();
    return false;
}

void OnDeckSheetInserted(InReinfDataSet& r, int position) {
    for (InReinfDataSet::MetalDeckLayer& layer : r.metalDeckLayers)
        if (layer.sheet >= position) ++layer.sheet;
    r.MarkForUpdate(kReinfDeckGrid);
}

void OnDeckSheetsRemoved(InReinfDataSet& r, int first, int count) {
    for (InReinfDataSet::MetalDeckLayer& layer : r.metalDeckLayers)
        if (layer.sheet >= first + count) layer.sheet = static_cast<short>(layer.sheet - count);
    r.MarkForUpdate(kReinfDeckGrid);
}

void OnDeckPropertiesRowInserted(InReinfDataSet& r, int position, int sheet) {
    for (InReinfDataSet::MetalDeckLayer& layer : r.metalDeckLayers)
        if (layer.sheet == sheet && layer.propertiesRow >= position) ++layer.propertiesRow;
    r.MarkForUpdate(kReinfDeckGrid);
}

void OnDeckPropertiesRowsRemoved(InReinfDataSet& r, int first, int count, int sheet) {
    for (InReinfDataSet::MetalDeckLayer& layer : r.metalDeckLayers)
        if (layer.sheet == sheet && layer.propertiesRow >= first + count)
            layer.propertiesRow = static_cast<short>(layer.propertiesRow - count);
    r.MarkForUpdate(kReinfDeckGrid);
}

void RemoveMetalDeckRows(InReinfDataSet& r, int first, int count) {
    if (count <= 0 || first < 0 || first >= static_cast<int>(r.metalDeckLayers.size())) return;
    // Clamps the end so that erase stays within the vector: with 6 layers, first 3 and count 5,
    // the end is 6 and layers 3 to 5 are removed.
    const int last = std::min(static_cast<int>(r.metalDeckLayers.size()), first + count);
    r.metalDeckLayers.erase(r.metalDeckLayers.begin() + first, r.metalDeckLayers.begin() + last);
    r.MarkForUpdate(kReinfDeckGrid);
}

}  // namespace reinfrefs
