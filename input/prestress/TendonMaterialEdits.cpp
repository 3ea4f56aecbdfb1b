// How the tendons follow their material values: an edited steel type, steel
// size, prestress type, anchorage size or number of strands of a tendon,
// an edited anchorage, duct or steel table of the materials, another
// materials file or design code, and the design surface levels. The
// tendon's material rows are chosen again where the old ones no longer
// fit, its values copied from the materials, and the new values compared
// with a copy taken before: a lowered jacking maximum, a raised minimum
// reverse-curve radius, a moved duct or changed strands carry through the
// tendon, and the tendon is recalculated as far as the change reaches.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "defaults/items/DefMaterialsGeneral.h"
#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonmaterials {
// The value of a material item's cell as a float (TendonMaterials.cpp).
bool ReadCell(CGridDataItem* item, int field, int record, int gridId, int sub, float& target);
}  // namespace tendonmaterials

namespace tendonmaterialedits {

constexpr uint32_t kChangedColour = kColourError;
// The steel diameter, anchorage size and strand fields are columns of grid 16, the tendon table,
// and are passed to HighlightTendonRowCell. kRadiusField is a column of grid 110 and goes to
// HighlightTendonCell instead.
constexpr int kFieldSteelDiameter = 2;
constexpr int kFieldAnchorageSize = 4;
constexpr int kFieldStrands = 5;
constexpr int kFieldSpacing = 7;
constexpr int kRadiusField = 6;

// The distance from the duct face to the centroid of the steel.
float DuctReach(const TendonMaterialRecord& m) { return 0.5f * m.ductDepth + m.centroidDistance; }

// A frame without a general data set counts as bonded here, so ApplyPrestressTypeChange forces the
// grouting flag to 'N' only where the data really say unbonded.
bool IsBonded(InPrestressDataSet& p) {
    FrameDataSets* sets = p.GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    return !general || general->bonded == 'Y';
}

}  // namespace tendonmaterialedits

// Take the snapshot before UpdateTendonMaterials overwrites the records; taken later, old and new
// values are equal and no change is carried on. It holds the material values, not the chosen rows
// (steelDiameter, anchorageSize, strandCount) nor the jacking percentages, so the rows may be
// rewritten before or after it.
InPrestressDataSet::MaterialSnapshot InPrestressDataSet::TakeMaterialSnapshot() const {
    MaterialSnapshot copy;
    copy.steel = steel;
    copy.endTransfer = anchorageEnds;
    copy.material = ductMaterial;
    return copy;
}

// Marks one cell of grid 16. Nothing is marked unless highlightChanges is exactly 1, which is how
// OnMaterialsChanged can run the same edits silently.
void InPrestressDataSet::HighlightTendonRowCell(short tendon, short strip, int field) {
    if (highlightChanges != 1 || !itemList) return;
    const int row = GetTendonRow(tendon, strip);
    itemList->HighlightCells(16, row, field, row, field, tendonmaterialedits::kChangedColour);
}

// Looks for the rows that match the cable count each strip had before the edit and stores only
// their numbers. The values still belong to the old rows until UpdateTendonMaterials is run, so
// the callers do that next. Both cells are marked even when the row found is the one already
// stored.
void InPrestressDataSet::SelectRowsForCableCounts(short tendon, const MaterialSnapshot& before) {
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        short anchorage = 0, duct = 0;
        FindMaterialRowsForStrands(tendon, s, before.material.Get(tendon, s).cableCount, &anchorage, &duct);
        anchorageSize.At(tendon, s) = anchorage;
        strandCount.At(tendon, s) = duct;
        HighlightTendonRowCell(tendon, s, tendonmaterialedits::kFieldAnchorageSize);
        HighlightTendonRowCell(tendon, s, tendonmaterialedits::kFieldStrands);
    }
    if (highlightChanges == 1) MarkForUpdate(16);
}

// ---------------------------------------------------------------- the comparison

int InPrestressDataSet::HasTendonSteelChanged(short tendon, const MultiDimArray<TendonSteelRecord>& steelCopy) const {
    const TendonSteelRecord& now = steel.Get(tendon);
    const TendonSteelRecord& old = steelCopy.Get(tendon);
    // Exact comparison is enough, since an unedited cell is read back to the same float. A change
    // in another steel value, such as the strand diameter, does not count as a steel change here.
    return now.strandArea != old.strandArea || now.elasticModulus != old.elasticModulus ||
                   now.breakingLoad != old.breakingLoad
               ? 1
               : 0;
}

// Carries the difference between the snapshot and the present records through one strip of a
// tendon. UpdateTendonMaterials must have run between the two. The jacking limit and radii are
// settled first, because the force and profile calculations that follow should start from the
// corrected values.
void InPrestressDataSet::ApplyTendonMaterialChanges(short tendon, short strip, const MaterialSnapshot& before) {
    using namespace tendonmaterialedits;
    // Both records are held by value, so the recalculations below cannot disturb the comparisons
    // that come after them.
    const TendonMaterialRecord now = ductMaterial.Get(tendon, strip);
    const TendonMaterialRecord old = before.material.Get(tendon, strip);
    bool changed = false;
    float& jacking = jackingForcePercent.At(tendon, strip);
    // A percentage that stood at the old maximum follows it in either direction, and one above the
    // new maximum is cut. With the maximum going from 80 to 75, 80 and 78 become 75 while 70
    // stays; from 80 to 85, 80 becomes 85 and 78 stays.
    if (now.maxJackingForce != old.maxJackingForce && (jacking == old.maxJackingForce || jacking > now.maxJackingForce)) {
        jacking = now.maxJackingForce;
        changed = true;
        if (highlightChanges == 1 && itemList)
            itemList->HighlightCells(113, 2, 0, 2, 0, kChangedColour, 0, GetTendonRow(tendon, strip));
    }
    if (HasTendonSteelChanged(tendon, before.steel) == 1) changed = true;
    // A radius that sat on the old minimum was set by that minimum, so it moves to the larger of
    // the default r0 and the new minimum m. With an old minimum of 5 and r0 of 3, a radius of 5
    // becomes 4 for m = 4, 3 for m = 2 and 6 for m = 6. The last case is handled by the floor
    // further down.
    if (now.minReverseRadius != old.minReverseRadius) {
        const float r0 = GetDefaultReverseCurveRadius();
        const float m = now.minReverseRadius;
        for (short k = GetFirstFrameSpan(); k <= GetLastFrameSpan(); ++k) {
            float& R = spanRecords.At(tendon, strip, k).reverseCurveRadius;
            bool moved = false;
            // A radius equal to the default is not taken as having followed the minimum, even when
            // the two coincide; it can then only be raised.
            if (R == old.minReverseRadius && R != r0) {
                if (r0 <= m) {
                    if (R > m) {
                        R = m;
                        moved = true;
                    }
                } else {
                    R = r0;
                    moved = true;
                }
            }
            // The floor holds for every span, including radii that never matched the old minimum.
            // Larger radii of their own, such as 8 against a minimum of 6, are left alone.
            if (R < m) {
                R = m;
                moved = true;
            }
            if (moved) HighlightTendonCell(110, tendon, strip, k, kRadiusField);
        }
    }
    // The duct width is not part of this test, because the reach from duct face to steel centroid
    // depends on depth and centroid distance alone.
    const bool ductMoved = now.ductDiameter != old.ductDiameter || now.ductDepth != old.ductDepth ||
                           now.centroidDistance != old.centroidDistance;
    if (!ductMoved) {
        if (changed || now.ductFriction != old.ductFriction || now.wobbleFactor != old.wobbleFactor ||
            now.anchorFriction != old.anchorFriction || now.drawIn != old.drawIn)
            RecalculateTendonForces(tendon, strip);
    } else {
        // The shift is the growth of the reach. A depth going from 20 to 30 and a centroid
        // distance from 2 to 4 give 19 - 12 = 7. Changes that cancel, such as depth 20 to 24 with
        // distance 4 to 2, give a shift of 0.
        ShiftTendonProfile(tendon, strip, DuctReach(now) - DuctReach(old));
    }
    // A changed cable count is handled after the forces or the profile have been brought up to
    // date. Keep the order: the full-length strands come first, and the balanced loads lie between
    // the two passes of CalculateStrandForces.
    if (now.cableCount != old.cableCount) {
        HighlightTendonRowCell(tendon, strip, kFieldStrands);
        UpdateFullLengthStrands(tendon, strip);
        CalculateStrandForces(tendon, strip, 0);
        CalcBalancedLoads(tendon, strip);
        CalculateStrandForces(tendon, strip, 1);
        CalcRelativeMinTendonRatio(tendon, strip);
    }
    // These two run even when nothing differs from the snapshot. UpdateTendonAllSpans takes the
    // whole tendon, so a caller looping over strips repeats it for each strip.
    RecalculateTendonProfile(tendon, strip);
    UpdateTendonAllSpans(tendon);
}

// ---------------------------------------------------------------- the tendon table's edits

void InPrestressDataSet::ApplyPrestressTypeChange(short tendon) {
    using namespace tendonmaterialedits;
    const MaterialSnapshot before = TakeMaterialSnapshot();
    // This first reading brings in the tables of the new prestress type, because the transfer
    // strength stored below is taken from ductMaterial. It is repeated once the rows have been
    // matched.
    UpdateTendonMaterials(tendon);
    const int tendonRow = GetTendonRow(tendon, 1);
    // Switches a flag only if it holds the value to be replaced, so a flag that is already right
    // is neither marked nor refreshed.
    auto detail = [&](MultiDimArray<char>& flag, char from, char to, int field, bool highlight) {
        if (flag.Get(tendon) != from) return;
        flag.At(tendon) = to;
        if (highlight && highlightChanges == 1 && itemList)
            itemList->HighlightCells(113, 0, field, 0, field, kChangedColour, 0, tendonRow);
        MarkForUpdate(113);
    };
    const bool pretensioned = prestressType.Get(tendon) == 2;
    if (pretensioned) {
        detail(includeSecondaryEffects, 'Y', 'N', 3, true);
        detail(externalTendon, 'Y', 'N', 4, true);
        detail(groutedAtTransfer, 'N', 'Y', 5, true);
        // Field 4 + 3 * stage of the jacking sequence is a stage's percentage and field 6 + 3 *
        // stage its strength, as OnMaterialsChanged reads them. A pretensioned tendon is stressed
        // in one go: stage 0 gets 100 percent and the transfer strength of strip 1.
        jackingSequence.At(tendon, 4) = 100.0f;
        jackingSequence.At(tendon, 6) = ductMaterial.Get(tendon, 1).transferStrength;
        SetStageStressingTime(tendon, 0);
        // Fields 7 to 15 are the three fields each of stages 1, 2 and 3, which are emptied so that
        // the percentages still add up to 100.
        for (int i = 7; i <= 15; ++i) jackingSequence.At(tendon, i) = 0.0f;
        if (highlightChanges == 1 && itemList) itemList->HighlightCells(116, 0, 0, 0, 2, kChangedColour, 0, tendonRow);
        MarkForUpdate(116);
    } else {
        detail(includeSecondaryEffects, 'N', 'Y', 3, true);
        detail(groutedAtTransfer, 'Y', 'N', 5, true);
        if (!IsBonded(*this)) {
            groutedAtTransfer.At(tendon) = 'N';
            MarkForUpdate(113);
        }
    }
    // The snapshot supplies the old cable counts, since the reading above has already replaced
    // those in ductMaterial. The rows must be chosen before the second reading, which loads their
    // values.
    SelectRowsForCableCounts(tendon, before);
    UpdateTendonMaterials(tendon);
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        // The covers are raised before ApplyTendonMaterialChanges, which ends by recalculating the
        // profile and so takes them in.
        RaiseCoverToMinimum(tendon, s, 0);
        RaiseCoverToMinimum(tendon, s, 1);
        ApplyTendonMaterialChanges(tendon, s, before);
    }
    if (pretensioned && profileOrientation.Get(tendon) < 2) {
        // Orientation 0 becomes 3 and 1 becomes 2; a tendon already at 2 or above keeps its
        // orientation and its span records.
        profileOrientation.At(tendon) = profileOrientation.Get(tendon) == 0 ? 3 : 2;
        ResetTendonSpanRecords(tendon);
        MarkForUpdate(16);
    }
}

// Expects the new steelDiameter row to be stored already. The old cable counts are matched in the
// tables of the new size, then the values are loaded, and only then compared with the snapshot.
void InPrestressDataSet::ApplySteelDiameterChange(short tendon) {
    const MaterialSnapshot before = TakeMaterialSnapshot();
    SelectRowsForCableCounts(tendon, before);
    UpdateAllTendonMaterials();
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        RaiseCoverToMinimum(tendon, s, 0);
        RaiseCoverToMinimum(tendon, s, 1);
        ApplyTendonMaterialChanges(tendon, s, before);
    }
}

void InPrestressDataSet::ApplySteelTypeChange(short tendon) {
    using namespace tendonmaterialedits;
    const MaterialSnapshot before = TakeMaterialSnapshot();
    const TendonSteelRecord& oldSteel = before.steel.Get(tendon);
    // The steel row is looked up in the new type's sizes by the old strand area and breaking load,
    // which is why the snapshot is taken first.
    steelDiameter.At(tendon) = FindSteelRow(tendon, oldSteel.strandArea, oldSteel.breakingLoad);
    HighlightTendonRowCell(tendon, 1, kFieldSteelDiameter);
    const int strips = GetStripCount();
    for (short s = 1; s <= strips; ++s) {
        short anchorage = 0, duct = 0;
        // Unlike a change of size or prestress type, a change of steel type does not try to keep
        // the cable count: each strip goes back to the default rows.
        GetDefaultMaterialSelection(tendon, &anchorage, &duct);
        anchorageSize.At(tendon, s) = anchorage;
        strandCount.At(tendon, s) = duct;
        HighlightTendonRowCell(tendon, s, kFieldAnchorageSize);
        HighlightTendonRowCell(tendon, s, kFieldStrands);
    }
    UpdateAllTendonMaterials();
    for (short s = 1; s <= strips; ++s) {
        RaiseCoverToMinimum(tendon, s, 0);
        RaiseCoverToMinimum(tendon, s, 1);
        // The profile is shifted by the change in reach without going through
        // ApplyTendonMaterialChanges, so the jacking percentages and reverse-curve radii are not
        // compared on this path.
        ShiftTendonProfile(tendon, s, DuctReach(ductMaterial.Get(tendon, s)) - DuctReach(before.material.Get(tendon, s)));
        RecalculateTendonProfile(tendon, s);
    }
}

// The caller has already stored the new row in strandCount. The records still hold the old row's
// values at this point, so the snapshot catches them before they are reloaded.
void InPrestressDataSet::ApplyStrandCountChange(short tendon, short strip) {
    const MaterialSnapshot before = TakeMaterialSnapshot();
    UpdateTendonMaterials(tendon);
    ApplyTendonMaterialChanges(tendon, strip, before);
}

// The duct table is a separate sub-table for each anchorage, so the old strand row means something
// else after the edit and has to be matched again.
void InPrestressDataSet::ApplyAnchorageSizeChange(short tendon, short strip) { MatchCableCountRow(tendon, strip); }

// Finds the duct row under the newly chosen anchorage whose cable count is nearest to the one the
// strip had, stores it and carries the new values through the strip.
void InPrestressDataSet::MatchCableCountRow(short tendon, short strip) {
    int tableId = -1;
    CGridDataItem* item = GetTendonMaterialItem(GetTendonRow(tendon, 1), 0, &tableId);
    const short sub = anchorageSize.Get(tendon, strip);
    // The start value doubles as a mark for "no exact match". If the search is skipped, it stays
    // above 0, row 0 is stored and the strand cell is highlighted.
    float best = 9999.0f;
    short row = 0;
    // Bars and pretensioned tendons read their values from a single record and have no strand rows
    // to search. A tableId of -1 is an item without a duct table, as for unbonded strand of
    // prestress type 0.
    if (steelType.Get(tendon) != 1 && prestressType.Get(tendon) != 2 && tableId >= 0 && item) {
        const int rows = item->GetRecordCount(tableId, sub, nullptr);
        // ductMaterial has not been reloaded yet, so this is still the count of the previous
        // anchorage.
        const float cables = ductMaterial.Get(tendon, strip).cableCount;
        for (int i = 0; i < rows; ++i) {
            float v = 0.0f;
            if (!tendonmaterials::ReadCell(item, 0, i, tableId, sub, v)) continue;
            if (v == cables) {
                best = 0.0f;
                row = static_cast<short>(i);
                break;
            }
            // The strict comparison keeps the earlier row on a tie. For 7 cables against rows of
            // 4, 6 and 8 the distances are 3, 1 and 1, and row 1 with 6 cables is taken.
            if (std::fabs(v - cables) < best) {
                best = std::fabs(v - cables);
                row = static_cast<short>(i);
            }
        }
    }
    strandCount.At(tendon, strip) = row;
    if (best != 0.0f) HighlightTendonRowCell(tendon, strip, tendonmaterialedits::kFieldStrands);
    const MaterialSnapshot before = TakeMaterialSnapshot();
    UpdateTendonMaterials(tendon);
    ApplyTendonMaterialChanges(tendon, strip, before);
}

// ---------------------------------------------------------------- the materials' tables

void InPrestressDataSet::OnAnchorageTableChanged() {
    const MaterialSnapshot before = TakeMaterialSnapshot();
    // The tendons keep their row numbers here; UpdateTendonMaterials pulls back any that now lie
    // beyond the end of a shortened table. Every tendon is reloaded before the first one is
    // compared.
    UpdateAllTendonMaterials();
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s) {
            RaiseCoverToMinimum(t, s, 0);
            RaiseCoverToMinimum(t, s, 1);
            ApplyTendonMaterialChanges(t, s, before);
        }
    for (int grid : {16, 110, 111, 112, 113}) MarkForUpdate(grid);
}

void InPrestressDataSet::OnSteelTableChanged() {
    // Copied before the loop, because ReadSteelValues replaces the record each tendon is compared
    // with. The duct and anchorage values are not read again, so only the forces need
    // recalculating.
    const MultiDimArray<TendonSteelRecord> before = steel;
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        ReadSteelValues(t);
        if (HasTendonSteelChanged(t, before) == 1)
            for (short s = 1; s <= strips; ++s) RecalculateTendonForces(t, s);
    }
    MarkForUpdate(112);
}

void InPrestressDataSet::ClearTendonSpacingForBeams() {
    FrameDataSets* sets = GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    // Without a general data set the member type is unknown and the spacings are kept.
    if (!general || general->memberType != 1) return;
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s) tendonSpacing.At(t, s) = 0.0f;
}

// ---------------------------------------------------------------- the design code, the materials file, the levels

void InPrestressDataSet::OnGeneralDataChanged(int) {
    // CalcSteelCurveParameters clears or fits the curve depending on the design code, so each
    // tendon must be redone when the code changes.
    for (short t = 1; t <= tendonCount; ++t) CalcSteelCurveParameters(t);
}

void InPrestressDataSet::OnMaterialsChanged(int highlight) {
    // The setting lasts for this call and is put back to 1 at the end, whatever it was before. A
    // return added in between would leave the highlighting switched off for later edits.
    highlightChanges = highlight;
    auto* materialsGeneral = dynamic_cast<DefMaterialsGeneral*>(itemList ? itemList->GetItem(24, 0) : nullptr);
    // With no such item the basis is -1 and neither of the minimum strengths below applies.
    const int basis = materialsGeneral ? materialsGeneral->concreteStrengthBasis : -1;
    // The tables as they were, for the tendons to be matched against (a
    // frame without tendons has none to match).
    const MaterialSnapshot before = tendonCount > 0 ? TakeMaterialSnapshot() : MaterialSnapshot();
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        const TendonSteelRecord& oldSteel = before.steel.Get(t);
        // The steel row has to be settled before the anchorage and duct rows, since the
        // tendon-system items are fetched by steel size.
        steelDiameter.At(t) = FindSteelRow(t, oldSteel.strandArea, oldSteel.breakingLoad);
        for (short s = 1; s <= strips; ++s) {
            short anchorage = 0, duct = 0;
            FindMaterialRowsForStrands(t, s, before.material.Get(t, s).cableCount, &anchorage, &duct);
            anchorageSize.At(t, s) = anchorage;
            strandCount.At(t, s) = duct;
            HighlightTendonRowCell(t, s, tendonmaterialedits::kFieldAnchorageSize);
            HighlightTendonRowCell(t, s, tendonmaterialedits::kFieldStrands);
        }
        UpdateTendonMaterials(t);
        for (short s = 1; s <= strips; ++s) ApplyTendonMaterialChanges(t, s, before);
    }
    for (short s = 1; s <= strips; ++s)
        for (short t = 1; t <= tendonCount; ++t) {
            // The strength at each stage follows the percentage stressed so far. With a transfer
            // strength of 25 and stages of 20, 30 and 50 percent the sums 20, 50 and 100 give 5,
            // 12.5 and 25; the first is then raised to 9 for basis 1 or to 7 for basis 0.
            float sum = 0.0f;
            for (int stage = 0; stage < 4; ++stage) {
                const float proportion = jackingSequence.Get(t, 4 + 3 * stage);
                sum += proportion;
                // A stage without a percentage keeps the strength it had. Written this way round,
                // the test also skips a value that is not a number.
                if (!(proportion > 0.0f)) continue;
                float strength = ductMaterial.Get(t, s).transferStrength * sum / 100.0f;
                if (basis == 1) strength = std::max(strength, 9.0f);
                else if (basis == 0) strength = std::max(strength, 7.0f);
                jackingSequence.At(t, 6 + 3 * stage) = strength;
            }
        }
    for (int grid : {110, 111, 112, 113}) MarkForUpdate(grid);
    highlightChanges = 1;
}

void InPrestressDataSet::OnDesignSurfaceLevelsChanged() {
    const int strips = GetStripCount();
    for (short t = 1; t <= tendonCount; ++t) {
        for (short s = 1; s <= strips; ++s) UpdateTendonSectionLevels(t, s);
        UpdateTendonHeightDatums(t);
    }
    for (int grid : {110, 111, 112}) MarkForUpdate(grid);
}
