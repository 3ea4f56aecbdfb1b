// A tendon's steel, anchorage, duct, friction and force-transfer values,
// copied from the materials of the frame into the tendon's own records, and
// the stress-strain curve parameters of its steel.
#include <cmath>
#include <cstdlib>

#include "defaults/items/DefMaterialsGeneral.h"
#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "defaults/items/SteelPowerCurve.h"

namespace tendonmaterials {

// The value of a cell of a material item as a float; false (target
// untouched) when the item does not supply the cell.
bool ReadCell(CGridDataItem* item, int field, int record, int gridId, int sub, float& target) {
    // Callers may pass on a missing item unchecked; the target then keeps its value.
    if (!item) return false;
    CellValueRef value;
    if (!item->GetCellValuePointer(value, field, record, gridId, sub, nullptr)) return false;
    // The cell's own type decides the conversion. A character cell gives its character code, so
    // '1' reads as 49 and not as 1. A cell of another type counts as not supplied.
    if (const float* f = value.AsFloat()) target = *f;
    else if (const short* s = value.AsShort()) target = static_cast<float>(*s);
    else if (const int* i = value.AsInt()) target = static_cast<float>(*i);
    else if (const char* c = value.AsChar()) target = static_cast<float>(*c);
    else return false;
    return true;
}

// Reads through the float version, so integer and float cells both serve a short field. The target
// is written only after a successful read.
bool ReadCell(CGridDataItem* item, int field, int record, int gridId, int sub, short& target) {
    float v = static_cast<float>(target);
    if (!ReadCell(item, field, record, gridId, sub, v)) return false;
    // Rounds to the nearest whole number, halves away from zero, so a stored 2.9999 gives 3 where
    // a plain cast would give 2.
    target = static_cast<short>(std::lround(v));
    return true;
}

// Fills the four end records of a strip where there is no transfer table. With pre false the force
// is 100 percent from the very end, with no transition. With pre true it rises from 0 to 100
// percent over the transition length. The array index runs tendon, end, strip.
void FillNoTransfer(MultiDimArray<tendonrecs::AnchorageEndRecord>& ends, int tendon, int strip, float transition, bool pre) {
    for (int k = 0; k < 4; ++k) {
        tendonrecs::AnchorageEndRecord& e = ends.At(tendon, k, strip);
        e.ineffectiveLength = 0.0f;
        e.startForcePercent = pre ? 0.0f : 100.0f;
        e.transitionLength = pre ? transition : 0.0f;
        e.endForcePercent = 100.0f;
    }
}

// For type 0 the table value is divided by the friction, so 0.01 with a friction of 0.2 is kept as
// 0.05. Call it after both values have been read. With zero friction the factor stays as read,
// which avoids a division by zero.
void ConvertWobble(TendonMaterialRecord& m, int wobbleFactorType) {
    if (wobbleFactorType == 0 && m.ductFriction != 0.0f) m.wobbleFactor = m.wobbleFactor / m.ductFriction;
}

}  // namespace tendonmaterials

// Finds the item that holds a tendon's system values and the number of the table wanted: the
// anchorage table if anchorageTable is set, otherwise the duct table. A gridId of -2 means there
// is no such combination, and -1 an item without a table of that sort. Bonded strand of prestress
// type 1 gives 33 or 134, unbonded 35 or 136.
CGridDataItem* InPrestressDataSet::GetTendonMaterialItem(short row, int anchorageTable, int* gridId) {
    if (gridId) *gridId = -2;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    if (tendon < 1 || !itemList) return nullptr;
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    // Without a general data set the tendon is looked up as unbonded.
    const bool bonded = general && general->bonded == 'Y';
    const short type = prestressType.Get(tendon);
    const short steelKind = steelType.Get(tendon);
    int grid = -2, item = -1;
    if (type == 0) {
        if (steelKind == 0) {
            if (bonded) grid = anchorageTable ? 32 : 132, item = 32;
            else grid = -1, item = 34;
        } else if (steelKind == 1) {
            grid = anchorageTable ? 37 : (bonded ? 137 : 138), item = 37;
        }
    } else if (type == 1) {
        if (steelKind == 0) {
            if (bonded) grid = anchorageTable ? 33 : 134, item = 33;
            else grid = anchorageTable ? 35 : 136, item = 35;
        } else if (steelKind == 1) {
            // For bars of this prestress type only the anchorage request is answered; a duct
            // request leaves grid at -2 and returns null.
            if (anchorageTable) grid = 37, item = 37;
        } else if (steelKind == 2) {
            grid = anchorageTable ? 39 : 140, item = 39;
        }
    } else if (type == 2) {
        if (steelKind == 0) grid = anchorageTable ? 36 : -1, item = 36;
        else if (steelKind == 2) grid = anchorageTable ? 40 : -1, item = 40;
        else if (!anchorageTable) grid = -1;  // no item
    }
    // Written before the null return, so that a caller can still tell -1 from -2 when it gets no
    // item.
    if (gridId) *gridId = grid;
    if (item < 0 || grid == -2) return nullptr;
    // The bar item exists once; the per-size items are fetched by size.
    const int index = item == 37 ? 0 : steelDiameter.Get(tendon);
    // The list is asked for the table number where there is one and for the item number only when
    // grid is -1. The row in steelDiameter therefore serves as the index of the per-size item.
    return itemList->GetItem(grid != -1 ? grid : item, index);
}

void InPrestressDataSet::UpdateAllTendonMaterials() {
    for (short t = 1; t <= tendonCount; ++t) UpdateTendonMaterials(t);
}

// Reloads the steel record and then, strip by strip, the transfer, anchorage, duct and friction
// values from the rows the tendon has chosen. A cell that cannot be read leaves its old value, and
// rows beyond the end of a table are pulled back. Nothing is recalculated here; callers compare
// with an earlier snapshot for that.
void InPrestressDataSet::UpdateTendonMaterials(short tendon) {
    using tendonmaterials::ConvertWobble;
    using tendonmaterials::FillNoTransfer;
    using tendonmaterials::ReadCell;
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    if (!general || !itemList) return;
    const bool bonded = general->bonded == 'Y';
    // The row of strip 1 does for every strip, because the item depends on the tendon's steel
    // type, size and prestress type and not on the strip.
    const short row = GetTendonRow(tendon, 1);
    // The steel must be read first: pretensioned tendons take their duct size from its strand
    // diameter, and bars read all their values from the item it returns.
    CGridDataItem* steelItem = ReadSteelValues(tendon);
    auto* materialsGeneral = dynamic_cast<DefMaterialsGeneral*>(itemList->GetItem(24, 0));
    // Without the general materials item the type is taken as 0, so the wobble factor is divided
    // by the friction.
    const int wobbleType = materialsGeneral ? materialsGeneral->GetWobbleFactorType() : 0;
    // The stored strip count may be negative; only its size matters for this loop.
    const int strips = std::abs(static_cast<int>(general->numOfStrips));
    const short kind = steelType.Get(tendon);
    const short type = prestressType.Get(tendon);

    for (int s = 1; s <= strips; ++s) {
        TendonMaterialRecord& m = ductMaterial.At(tendon, s);
        // A bonded anchorage system: transfer, anchorage and duct tables.
        auto readSystem = [&](CGridDataItem* item, int anchorageGrid, int transferGrid, int ductGrid, bool flat,
                              bool withTransfer) {
            short anchorage = anchorageSize.Get(tendon, s);
            if (withTransfer) {
                for (int k = 0; k < 4; ++k) {
                    tendonrecs::AnchorageEndRecord& e = anchorageEnds.At(tendon, k, s);
                    // The transfer table lies on its side: the four ends run across the fields and
                    // the four quantities down the records, with the anchorage row choosing the
                    // sub-table.
                    ReadCell(item, k, 0, transferGrid, anchorage, e.ineffectiveLength);
                    ReadCell(item, k, 1, transferGrid, anchorage, e.startForcePercent);
                    ReadCell(item, k, 2, transferGrid, anchorage, e.transitionLength);
                    ReadCell(item, k, 3, transferGrid, anchorage, e.endForcePercent);
                }
            } else {
                FillNoTransfer(anchorageEnds, tendon, s, 0.0f, false);
            }
            const int anchorages = item->GetRecordCount(anchorageGrid, 0, nullptr);
            // A row beyond a shortened table falls back to the last one and is stored again, so
            // that the tendon table shows the row really used. With 5 anchorages, row 6 becomes 4;
            // an empty table gives -1.
            if (anchorage > anchorages - 1) {
                anchorage = static_cast<short>(anchorages - 1);
                anchorageSize.At(tendon, s) = anchorage;
            }
            ReadCell(item, 5, anchorage, anchorageGrid, 0, m.drawIn);
            ReadCell(item, 4, anchorage, anchorageGrid, 0, m.anchorFriction);
            ReadCell(item, 3, anchorage, anchorageGrid, 0, m.transferStrength);
            ReadCell(item, 6, anchorage, anchorageGrid, 0, m.maxJackingForce);
            ReadCell(item, 2, anchorage, anchorageGrid, 0, m.ductType);
            short duct = strandCount.Get(tendon, s);
            // The duct rows are counted per anchorage, so a count needs a real anchorage row. With
            // -1 the strand row is left as it is.
            if (anchorage >= 0) {
                const int ducts = item->GetRecordCount(ductGrid, anchorage, nullptr);
                if (duct > ducts - 1) {
                    duct = static_cast<short>(ducts - 1);
                    strandCount.At(tendon, s) = duct;
                }
            }
            ReadCell(item, 0, duct, ductGrid, anchorage, m.cableCount);
            // A flat duct has its own width and depth, and the diameter is set to the depth. For a
            // round duct one cell sets all three, and if it cannot be read all three keep their
            // old values.
            if (flat) {
                ReadCell(item, 2, duct, ductGrid, anchorage, m.ductWidth);
                ReadCell(item, 1, duct, ductGrid, anchorage, m.ductDepth);
                m.ductDiameter = m.ductDepth;
            } else if (ReadCell(item, 3, duct, ductGrid, anchorage, m.ductDiameter)) {
                m.ductWidth = m.ductDepth = m.ductDiameter;
            }
            ReadCell(item, 5, duct, ductGrid, anchorage, m.centroidDistance);
            ReadCell(item, 6, duct, ductGrid, anchorage, m.ductFriction);
            ReadCell(item, 7, duct, ductGrid, anchorage, m.wobbleFactor);
            // Must follow the readings of friction and wobble factor, as it combines the two.
            ConvertWobble(m, wobbleType);
            ReadCell(item, 9, duct, ductGrid, anchorage, m.minReverseRadius);
        };
        // A single-row table: 34 and, per bar size, 137 and 138.
        auto readSingle = [&](CGridDataItem* item, int grid, int sub) {
            FillNoTransfer(anchorageEnds, tendon, s, 0.0f, false);
            // These tables list one cable, so the count is fixed and not read; a later comparison
            // of cable counts then sees a change when the tendon came from a system with several.
            m.cableCount = 1;
            if (ReadCell(item, 0, 0, grid, sub, m.ductDiameter)) m.ductWidth = m.ductDepth = m.ductDiameter;
            ReadCell(item, 1, 0, grid, sub, m.centroidDistance);
            ReadCell(item, 2, 0, grid, sub, m.ductFriction);
            ReadCell(item, 3, 0, grid, sub, m.wobbleFactor);
            ConvertWobble(m, wobbleType);
            ReadCell(item, 7, 0, grid, sub, m.drawIn);
            ReadCell(item, 6, 0, grid, sub, m.anchorFriction);
            ReadCell(item, 5, 0, grid, sub, m.transferStrength);
            ReadCell(item, 8, 0, grid, sub, m.maxJackingForce);
            ReadCell(item, 9, 0, grid, sub, m.minReverseRadius);
            m.ductType = 0;
        };
        auto readPretensioned = [&](CGridDataItem* item, int grid) {
            // Stays 0 if the table has no transition length, which puts the full force at the end
            // of the transfer at once.
            float transition = 0.0f;
            ReadCell(item, 3, 0, grid, 0, transition);
            FillNoTransfer(anchorageEnds, tendon, s, transition, true);
            m.cableCount = 1;
            // A pretensioned strand or wire has no duct, so its own diameter stands in for the
            // duct size. With a centroid distance of 0 the reach used for profile shifts is half
            // the diameter, 7.5 for a strand of 15.
            m.ductDiameter = m.ductWidth = m.ductDepth = steel.Get(tendon).strandDiameter;
            m.centroidDistance = 0.0f;
            ReadCell(item, 0, 0, grid, 0, m.ductFriction);
            m.wobbleFactor = 0.0f;
            m.drawIn = 0.0f;
            ReadCell(item, 2, 0, grid, 0, m.anchorFriction);
            ReadCell(item, 1, 0, grid, 0, m.transferStrength);
            ReadCell(item, 4, 0, grid, 0, m.maxJackingForce);
            ReadCell(item, 5, 0, grid, 0, m.minReverseRadius);
            m.ductType = 0;
        };

        if (kind == 0 || kind == 2) {
            int grid = -2;
            // Asks for the anchorage table to get the item itself; the transfer and duct tables
            // are then addressed by the numbers passed to the readers below.
            CGridDataItem* item = GetTendonMaterialItem(row, true, &grid);
            // Without the item of the tendon's kind the tendon keeps the
            // values it has.
            if (!item) continue;
            if (kind == 0 && type == 0) {
                if (bonded) readSystem(item, 32, 131, 132, true, true);
                else readSingle(item, 34, 0);
            } else if (kind == 0 && type == 1) {
                if (bonded) readSystem(item, 33, 133, 134, false, true);
                else readSystem(item, 35, 0, 136, false, false);
            } else if (kind == 0 && type == 2) {
                readPretensioned(item, 36);
            } else if (kind == 2 && type == 1) {
                readSystem(item, 39, 139, 140, false, true);
            } else if (kind == 2 && type == 2) {
                readPretensioned(item, 40);
            }
        } else if (kind == 1) {
            if (!steelItem) continue;
            // Bars use the steel item from ReadSteelValues whatever their prestress type, with the
            // bar size as the sub-table.
            readSingle(steelItem, bonded ? 137 : 138, steelDiameter.Get(tendon));
        }
    }
}

void InPrestressDataSet::CalcSteelCurveParameters(short tendon) {
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const int code = general ? general->designCodeIdx : 0;
    TendonSteelRecord& st = steel.At(tendon);
    // For these design codes no curve is fitted, and both parameters are cleared so that none
    // remain from a code used before. Without a general data set the code is 0 and the curve is
    // fitted.
    if (code == 3 || code == 5 || code == 6 || code == 7) {
        st.curveParameterA = 0.0f;
        st.curveParameterB = 0.0f;
        return;
    }
    // The result is not needed here, as CalcSteelCurve changes the parameters in the record
    // itself.
    CalcSteelCurve(st);
}

bool InPrestressDataSet::CalcSteelCurve(TendonSteelRecord& st) {
    // A row not filled in yet keeps what the record held.
    if (st.strandArea == 0.0f || st.elasticModulus == 0.0f || st.onePercentStress == 0.0f ||
        st.breakingLoad == 0.0f || st.breakingStrain == 0.0f)
        return false;
    // Illogical properties, or a fit that does not settle, leave both 0,
    // which the input check reports.
    return FitSteelPowerCurve(st.breakingLoad, st.onePercentStress, st.strandArea, st.breakingStrain,
                              st.elasticModulus, st.plasticModulus, &st.curveParameterA, &st.curveParameterB);
}
