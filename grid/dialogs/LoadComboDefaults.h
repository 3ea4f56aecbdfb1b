// The load factors of the design-code defaults that the load dialogs read
// and write: the load-combination item (data item 23) of the current frame
// document, reached through its cell interface. Grid 23 holds the ultimate
// load factors (records 0 prestress, 1 dead load, 2 live load, 3 wind load,
// 4 earthquake; fields 0 adverse, 1 beneficial); grid 130 the partial load
// factors (records 0 Tc, 1 Tm, 2 Ts, 3 Tl; fields 0-7 the building types,
// field 8 wind).
//
// Everything the dialogs need of that item goes through here.
#pragma once

class CGridDataItem;

namespace loadcombo {

constexpr int kItemId = 23;
constexpr int kUltimateGrid = 23;
constexpr int kPartialGrid = 130;
constexpr int kWindField = 8;

// The load-combination item of the main frame's current frame document;
// null when there is none.
CGridDataItem* CurrentLoadCombo();
// A factor (field, record of a grid); false, out untouched, when the item
// has no such cell.
bool ReadFactor(CGridDataItem* combo, int gridId, int record, int field, float& out);
bool WriteFactor(CGridDataItem* combo, int gridId, int record, int field, float value);
// The three wind factors: the ULS/SLS wind factor (grid 23, record 3,
// field 0), the combination wind factor (grid 130, record 0, field 8) and
// the short-term service wind factor (grid 130, record 2, field 8).
void ReadWindFactors(CGridDataItem* combo, float& ulsSls, float& combination, float& shortTerm);
void WriteWindFactors(CGridDataItem* combo, float ulsSls, float combination, float shortTerm);

}  // namespace loadcombo
