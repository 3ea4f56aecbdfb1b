// The values a new tendon starts with: the first tendon of a frame takes the
// design code's prestress defaults and the materials, every later one
// copies tendon 1.
#include <algorithm>
#include <cstdlib>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonnewdefaults {

// Rows of the design code's prestress defaults (item 18).
constexpr int kTendonTypeRow = 1;
constexpr int kSlabTopCoverRow = 11;
// Both cover rows start a block of the same layout, so the offsets below serve slabs and beams
// alike.
constexpr int kBeamTopCoverRow = 16;
// From the top cover row: end-span bottom, internal bottom, reverse curve radius.
constexpr int kEndSpanBottomOffset = 1;
constexpr int kInternalBottomOffset = 2;
constexpr int kReverseRadiusOffset = 3;

}  // namespace tendonnewdefaults

// Picks the row by member type: 16 + 3 = 19 for a beam, 11 + 3 = 14 otherwise, also when there is
// no general data set. Without an item list the result is 0, so in the caller's maximum the duct's
// own limit decides.
float InPrestressDataSet::GetDefaultReverseCurveRadius() {
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const bool beam = general && general->memberType == 1;
    const int row = (beam ? tendonnewdefaults::kBeamTopCoverRow : tendonnewdefaults::kSlabTopCoverRow) +
                    tendonnewdefaults::kReverseRadiusOffset;
    return itemList ? GetItemFloat(18, 0, row, 18, -1) : 0.0f;
}

// The larger of the code default and the duct's minimum wins. The duct material of this tendon and
// strip must therefore be up to date before the call.
void InPrestressDataSet::SetDefaultReverseCurveRadius(short tendon, short strip, short span) {
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    r.reverseCurveRadius = std::max(GetDefaultReverseCurveRadius(), ductMaterial.Get(tendon, strip).minReverseRadius);
    // The value is stored for the given span in either case; only spans the tendon runs through
    // get their grid cell highlighted.
    if (span >= firstSpan.Get(tendon, strip) && span <= lastSpan.Get(tendon, strip))
        HighlightTendonCell(110, tendon, strip, span, 6);
}

// Returns 0 when the general or design data set is absent. The strength is converted to the code's
// basis first when the concrete item is found, and is otherwise used as given.
float InPrestressDataSet::GetStressingAge(float strength) {
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr;
    if (!general || !design) return 0.0f;
    auto* concrete = dynamic_cast<InConcreteDataSet*>(itemList ? itemList->GetItem(26, 0) : nullptr);
    const float onCodeBasis = concrete ? concrete->ConvertStrengthToCodeBasis(strength) : strength;
    return ConcreteAgeForStrength(general->GetSpanConcreteStrength(false), onCodeBasis, design->strengthGainA,
                                  design->strengthGainB, design->strengthGainRate);
}

// Each stage takes three entries from 4 on: the percentage stressed, the time, the concrete
// strength. Stage 0 reads its strength from entry 6 and writes entry 5; stage 3 reads 15 and
// writes 14.
void InPrestressDataSet::SetStageStressingTime(short tendon, int stage) {
    jackingSequence.At(tendon, 5 + 3 * stage) = GetStressingAge(jackingSequence.Get(tendon, 6 + 3 * stage));
}

void InPrestressDataSet::RefreshStressingTimes() {
    if (!itemList) return;
    for (short t = 1; t <= tendonCount; ++t) {
        const int tendonRow = GetTendonRow(t, 1);
        for (int stage = 0; stage < 4; ++stage) {
            // A percentage of 0 marks a stage that is not in use; its time is left alone and not
            // highlighted.
            if (jackingSequence.Get(t, 4 + 3 * stage) == 0.0f) continue;
            SetStageStressingTime(t, stage);
            itemList->HighlightCells(116, stage, 1, stage, 1, kColourError, 0, tendonRow);
        }
    }
    MarkForUpdate(116);
}

void InPrestressDataSet::InitNewTendon(short tendon, short stressingKind) {
    FrameDataSets* sets = GetDataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    // Clamped before the insertion, so the new slice leaves no gap: with 3 tendons a request for 9
    // becomes 4, and 0 or -1 becomes 1.
    if (tendon < 1) tendon = 1;
    if (tendon > tendonCount + 1) tendon = static_cast<short>(tendonCount + 1);
    if (!InsertTendonSlice(tendon)) return;

    const int strips = GetStripCount();
    const short n = spans ? spans->numOfSpans : 0;
    const short leftCant = spans ? spans->leftCantilever : 0;
    const short rightCant = spans ? spans->rightCantilever : 0;
    // Slots 0 and n + 1 of the span lengths hold what lies beyond the first and last columns.
    // Without a spans data set all these values are 0.
    const float leftPortion = spans ? spans->spanLength.Get(0) : 0.0f;
    const float rightPortion = spans ? spans->spanLength.Get(n + 1) : 0.0f;
    for (short s = 1; s <= strips; ++s) {
        // With no left cantilever and an end portion of 300, the anchorage is at column 1,
        // distance -300. With one, it is at column 0, distance 0.
        leftAnchorageColumn.At(tendon, s) = static_cast<short>(1 - leftCant);
        leftAnchorageDistance.At(tendon, s) = leftCant ? 0.0f : -leftPortion;
        rightAnchorageColumn.At(tendon, s) = static_cast<short>(n + 2);
        rightAnchorageDistance.At(tendon, s) = 0.0f;
        // Type 0 is a stressed end. Kind 0 stresses the left end only, kind 1 the right end only,
        // and other values both.
        leftAnchorageType.At(tendon, s) = stressingKind == 1 ? 1 : 0;
        rightAnchorageType.At(tendon, s) = stressingKind == 0 ? 1 : 0;
        // Reads back the type set just above, so the order matters. A portion of exactly 500 gets
        // no reverse curve.
        reverseCurve.At(tendon, s, 1) =
            leftAnchorageType.Get(tendon, s) == 0 && !leftCant && leftPortion > 500.0f ? 'Y' : 'N';
        reverseCurve.At(tendon, s, 2) =
            rightAnchorageType.Get(tendon, s) == 0 && !rightCant && rightPortion > 500.0f ? 'Y' : 'N';
        coupler.At(tendon, s, 0) = 'N';
        coupler.At(tendon, s, 1) = 'N';
    }

    // A column strip share of 70 percent gives strip 1 a fraction of 0.7 and strip 2 the remaining
    // 0.3. Without general data strip 1 takes everything.
    const float columnShare = general ? general->columnStripLoadPercent / 100.0f : 1.0f;
    auto defaultSpans = [&](short t, short s) {
        // Covers cantilevers only where they exist: 3 spans with both cantilevers run from 0 to 4,
        // without them from 1 to 3.
        for (short k = static_cast<short>(1 - leftCant); k <= n + rightCant; ++k) {
            // Replaces the whole record, so it has to come before the radius and load fraction are
            // written into it.
            spanRecords.At(t, s, k) = MakeDefaultTendonSpanRecord();
            SetDefaultReverseCurveRadius(t, s, k);
            spanRecords.At(t, s, k).stripLoadFraction = s == 1 ? columnShare : 1.0f - columnShare;
        }
    };

    // The choice goes by position, so a tendon inserted at 1 ahead of existing ones also takes the
    // code defaults.
    if (tendon == 1) {
        profileOrientation.At(1) = 0;
        prestressType.At(1) = itemList ? GetFrameItemShort(18, 0, tendonnewdefaults::kTendonTypeRow, 18, -1) : 0;
        steelType.At(1) = 0;
        steelDiameter.At(1) = GetDefaultSteelRow(1);
        const bool beam = general && general->memberType == 1;
        const int coverRow = beam ? tendonnewdefaults::kBeamTopCoverRow : tendonnewdefaults::kSlabTopCoverRow;
        for (short s = 1; s <= strips; ++s) {
            short a = 0, d = 0;
            GetDefaultMaterialSelection(1, &a, &d);
            anchorageSize.At(1, s) = a;
            strandCount.At(1, s) = d;
            // Called once this strip's anchorage size and strand count are stored; the jacking
            // force below and the reverse curve radius in defaultSpans both read the duct
            // material.
            UpdateTendonMaterials(1);
            jackingForcePercent.At(1, s) = ductMaterial.Get(1, s).maxJackingForce;
            if (itemList) {
                topCover.At(1, s) = GetItemFloat(18, 0, coverRow, 18, -1);
                topCover.At(1, s) = GetMinimumCover(1, s, false);
                bottomCover.At(1, s) = GetItemFloat(18, 0, coverRow + tendonnewdefaults::kInternalBottomOffset, 18, -1);
                bottomCover.At(1, s) = GetMinimumCover(1, s, true);
                endSpanBottomCover.At(1, s) =
                    GetItemFloat(18, 0, coverRow + tendonnewdefaults::kEndSpanBottomOffset, 18, -1);
            }
            tendonNumber.At(1, s) = 1.0f;
            defaultSpans(1, s);
        }
        // The stage table is per tendon, not per strip, so strip 1's transfer strength stands for
        // all strips.
        const float transfer = ductMaterial.Get(1, 1).transferStrength;
        // Clears entries 4 to 15, all four stages, so that those not filled below count as unused.
        for (int i = 0; i < 12; ++i) jackingSequence.At(1, 4 + i) = 0.0f;
        if (general && general->bonded == 'Y' && prestressType.Get(1) == 0) {
            auto* materials = dynamic_cast<DefMaterialsGeneral*>(itemList ? itemList->GetItem(24, 0) : nullptr);
            const bool cube = materials && materials->concreteStrengthBasis == 1;
            jackingSequence.At(1, 4) = 25.0f;
            // A quarter of the transfer strength, but not below the floor: 22 gives 5.5, raised to
            // 7, or to 9 on the cube basis; 40 gives 10 and stays.
            jackingSequence.At(1, 6) = std::max(transfer * 25.0f / 100.0f, cube ? 9.0f : 7.0f);
            jackingSequence.At(1, 7) = 75.0f;
            jackingSequence.At(1, 9) = transfer;
        } else {
            jackingSequence.At(1, 4) = 100.0f;
            jackingSequence.At(1, 6) = transfer;
        }
    } else {
        // The copied times are worked out again at the end from the copied strengths.
        for (int i = 4; i < 16; ++i) jackingSequence.At(tendon, i) = jackingSequence.Get(1, i);
        profileOrientation.At(tendon) = profileOrientation.Get(1);
        prestressType.At(tendon) = prestressType.Get(1);
        includeSecondaryEffects.At(tendon) = includeSecondaryEffects.Get(1);
        externalTendon.At(tendon) = externalTendon.Get(1);
        groutedAtTransfer.At(tendon) = groutedAtTransfer.Get(1);
        steelType.At(tendon) = steelType.Get(1);
        steelDiameter.At(tendon) = steelDiameter.Get(1);
        for (short s = 1; s <= strips; ++s) {
            jackingForcePercent.At(tendon, s) = jackingForcePercent.Get(1, s);
            topCover.At(tendon, s) = topCover.Get(1, s);
            bottomCover.At(tendon, s) = bottomCover.Get(1, s);
            anchorageSize.At(tendon, s) = anchorageSize.Get(1, s);
            strandCount.At(tendon, s) = strandCount.Get(1, s);
        }
        UpdateTendonMaterials(tendon);
        // A second loop, because the span defaults need the duct materials, which are updated only
        // after every strip has its size and strand count.
        for (short s = 1; s <= strips; ++s) {
            defaultSpans(tendon, s);
            tendonNumber.At(tendon, s) = 1.0f;
        }
    }
    // Needs the stage strengths in place, so it follows both branches. Unused stages are included
    // here, unlike in RefreshStressingTimes.
    for (int i = 0; i < 4; ++i) SetStageStressingTime(tendon, i);
    UpdateMaxStressingStrength();
}
