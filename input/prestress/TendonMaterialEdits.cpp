// What the tendon table's edits of a tendon's material set off: a new steel
// type, steel size, prestress type, anchorage size or number of strands.
// The tendon's stored material rows are chosen again where the old ones no
// longer fit, its steel, anchorage and duct values are copied from the
// materials, its covers raised to what the new duct needs, its profile
// moved by a changed distance from the duct face to the steel, and the
// tendon is then recalculated in full, so that no value the grids show is
// left from the old material.
#include <cstdint>
#include <vector>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonmaterialedits {

constexpr uint32_t kChangedColour = kColourError;
constexpr int kFieldSteelDiameter = 2;
constexpr int kFieldAnchorageSize = 4;
constexpr int kFieldStrands = 5;

// The distance from the duct face to the centroid of the steel.
float DuctReach(const TendonMaterialRecord& m) { return 0.5f * m.ductDepth + m.centroidDistance; }

}  // namespace tendonmaterialedits

void InPrestressDataSet::HighlightTendonRowCell(short tendon, short strip, int field) {
    if (highlightChanges != 1 || !itemList) return;
    const int row = GetTendonRow(tendon, strip);
    itemList->HighlightCells(16, row, field, row, field, tendonmaterialedits::kChangedColour);
}

void InPrestressDataSet::SelectRowsForStrands(short tendon, const std::vector<short>& strands) {
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        short anchorage = 0, duct = 0;
        FindMaterialRowsForStrands(tendon, s, strands[static_cast<size_t>(s)], &anchorage, &duct);
        if (anchorage != anchorageSize.Get(tendon, s)) {
            anchorageSize.At(tendon, s) = anchorage;
            HighlightTendonRowCell(tendon, s, tendonmaterialedits::kFieldAnchorageSize);
        }
        if (duct != strandCount.Get(tendon, s)) {
            strandCount.At(tendon, s) = duct;
            HighlightTendonRowCell(tendon, s, tendonmaterialedits::kFieldStrands);
        }
    }
}

void InPrestressDataSet::FinishTendonMaterialEdit(short tendon, const MultiDimArray<TendonMaterialRecord>& before,
                                                  bool raiseCovers) {
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        // The strands that run full length follow the anchorage's count.
        UpdateFullLengthStrands(tendon, s);
        if (raiseCovers) {
            RaiseCoverToMinimum(tendon, s, 0);
            RaiseCoverToMinimum(tendon, s, 1);
        }
        // A new duct depth or steel centroid moves the profile (the ends
        // keep half the duct depth from the faces, the rest the whole
        // distance to the steel).
        const TendonMaterialRecord& now = ductMaterial.Get(tendon, s);
        const TendonMaterialRecord& old = before.Get(tendon, s);
        if (now.ductDepth != old.ductDepth || now.centroidDistance != old.centroidDistance)
            ShiftTendonProfile(tendon, s, tendonmaterialedits::DuctReach(now) - tendonmaterialedits::DuctReach(old));
    }
    RecalculateTendonInFull(tendon);
}

void InPrestressDataSet::ApplySteelTypeChange(short tendon) {
    const auto before = ductMaterial;
    const TendonSteelRecord oldSteel = steel.Get(tendon);
    // The size of the new steel table nearest to the old steel.
    const short row = FindSteelRow(tendon, oldSteel.strandArea, oldSteel.breakingLoad);
    if (row != steelDiameter.Get(tendon)) {
        steelDiameter.At(tendon) = row;
        HighlightTendonRowCell(tendon, 1, tendonmaterialedits::kFieldSteelDiameter);
    }
    // The anchorage and strands of the new steel's system are its defaults.
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        short anchorage = 0, duct = 0;
        GetDefaultMaterialSelection(tendon, &anchorage, &duct);
        if (anchorage != anchorageSize.Get(tendon, s)) {
            anchorageSize.At(tendon, s) = anchorage;
            HighlightTendonRowCell(tendon, s, tendonmaterialedits::kFieldAnchorageSize);
        }
        if (duct != strandCount.Get(tendon, s)) {
            strandCount.At(tendon, s) = duct;
            HighlightTendonRowCell(tendon, s, tendonmaterialedits::kFieldStrands);
        }
    }
    UpdateTendonMaterials(tendon);
    FinishTendonMaterialEdit(tendon, before, true);
}

void InPrestressDataSet::ApplyPrestressTypeChange(short tendon) {
    const auto before = ductMaterial;
    const int strips = GetStripCount();
    // The new tendon system keeps the tendon's number of strands where it
    // has a duct for them.
    std::vector<short> strands(static_cast<size_t>(strips) + 1, 0);
    for (short s = 1; s <= strips; ++s) strands[static_cast<size_t>(s)] = before.Get(tendon, s).cableCount;
    SelectRowsForStrands(tendon, strands);
    UpdateTendonMaterials(tendon);
    FinishTendonMaterialEdit(tendon, before, true);
}

void InPrestressDataSet::ApplySteelDiameterChange(short tendon) {
    const auto before = ductMaterial;
    const int strips = GetStripCount();
    std::vector<short> strands(static_cast<size_t>(strips) + 1, 0);
    for (short s = 1; s <= strips; ++s) strands[static_cast<size_t>(s)] = before.Get(tendon, s).cableCount;
    SelectRowsForStrands(tendon, strands);
    UpdateTendonMaterials(tendon);
    FinishTendonMaterialEdit(tendon, before, true);
}

void InPrestressDataSet::ApplyStrandCountChange(short tendon, short strip) {
    (void)strip;
    const auto before = ductMaterial;
    UpdateTendonMaterials(tendon);
    FinishTendonMaterialEdit(tendon, before, false);
}

void InPrestressDataSet::ApplyAnchorageSizeChange(short tendon, short strip) {
    const auto before = ductMaterial;
    // The tendon's ends, span range and span roles as a new tendon gets them.
    DeriveTendonEnds(tendon, strip);
    // The stored strand row is kept where the new anchorage has it (the
    // material copy brings a row beyond its duct table to its last row).
    const short strandRow = strandCount.Get(tendon, strip);
    UpdateTendonMaterials(tendon);
    if (strandCount.Get(tendon, strip) != strandRow)
        HighlightTendonRowCell(tendon, strip, tendonmaterialedits::kFieldStrands);
    FinishTendonMaterialEdit(tendon, before, false);
}
