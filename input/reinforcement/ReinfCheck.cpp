// The input check of the reinforcement and the small cross-checks other
// data sets ask of it: the ductility class in use, the strain limit that
// fibre-reinforced polymer needs, the decking data of a supplier, the
// number of rib sheets that fit the section, and the copy buffer's reset.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/UnitConverter.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "platform/StringTable.h"

namespace reinf_check {

using namespace reinfframe;

constexpr int kAtLocationText = 15131;

std::string LayerNumberText(int layer) { return std::to_string(layer); }

// String 15131 "at %1 from left of frame" with the location in the length
// unit of the unit system in use.
std::string LocationText(float x) {
    // The location is formatted first and then put in place of %1, so a value shown as 2500 mm
    // reads "at 2500 mm from left of frame". A text without %1 is returned as it stands.
    std::string value;
    UnitConverter::FormatValue(x, UnitConverter::GetQuantityUnit(4), value, true, true, -1, false);
    std::string text = LoadStr(kAtLocationText);
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// The top or bottom surface plus or minus a cover, as a zone reads it.
float ZoneLevel(short kind, float top, float bottom, float cover) { return kind == 0 ? top + cover : bottom - cover; }

}  // namespace reinf_check

using namespace reinf_check;

// ============================================================ material lookups

float InReinfDataSet::GetLayerBarDiameter(short strip, short kind, short layer) {
    // The steel type chooses the table: 0, 1 and 2 are looked up by size under the layer's
    // material row, 3 by size under its materialIndex. An unknown type or a failed lookup gives
    // -1, which CheckInput reports because it is not above zero.
    const ReinfLayer L = layers.Get(strip, kind, layer);
    bool ok = false;
    float value = -1.0f;
    switch (L.steelType) {
        case 0: value = MaterialNumber(*this, 27, 1, L.barSize, 141, L.materialRow, &ok); break;
        case 1: value = MaterialNumber(*this, 28, 1, L.barSize, 127, L.materialRow, &ok); break;
        case 2: value = MaterialNumber(*this, 29, 1, L.barSize, 128, L.materialRow, &ok); break;
        case 3: value = DeckNumber(*this, 3, L.barSize, 607, L.materialIndex, &ok); break;
        default: break;
    }
    return ok ? value : -1.0f;
}

// Works like GetLayerBarDiameter, but the area's field differs by type: 2 for types 0 and 1, 3 for
// type 2 and 6 for decks. Callers must expect -1.
float InReinfDataSet::GetLayerBarArea(short strip, short kind, short layer) {
    const ReinfLayer L = layers.Get(strip, kind, layer);
    bool ok = false;
    float value = -1.0f;
    switch (L.steelType) {
        case 0: value = MaterialNumber(*this, 27, 2, L.barSize, 141, L.materialRow, &ok); break;
        case 1: value = MaterialNumber(*this, 28, 2, L.barSize, 127, L.materialRow, &ok); break;
        case 2: value = MaterialNumber(*this, 29, 3, L.barSize, 128, L.materialRow, &ok); break;
        case 3: value = DeckNumber(*this, 6, L.barSize, 607, L.materialIndex, &ok); break;
        default: break;
    }
    return ok ? value : -1.0f;
}

// ============================================================ geometric tests

bool InReinfDataSet::IsInsideConcrete(short strip, float x, float level, float margin, short endSide, short face) {
    // Levels grow downwards, so a level passes if it lies at least margin below the top and margin
    // above the bottom. With top 0, bottom 500 and margin 20, level 30 passes and 490 fails. A
    // negative margin lets the level lie that far outside.
    FrameModel* m = LevelModel(*this);
    float t[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    if (m) {
        // Index 2 holds the concrete just before x and index 1 the concrete just after it; the two
        // differ where the section steps.
        m->GetConcreteTopBottomFullWidth(strip, x, 2, &t[2], &b[2], -1, -1);
        m->GetConcreteTopBottomFullWidth(strip, x, 1, &t[1], &b[1], -1, -1);
    }
    for (int side = 1; side <= 2; ++side) {
        // An endSide of 2 marks a left end, whose layer lies after x, so just that side is tested;
        // 1 marks a right end and tests the side before x. With 0 both sides must pass.
        if (endSide == 2 && side != 1) continue;
        if (endSide == 1 && side != 2) continue;
        bool fails = false;
        // A face of 1 tests the top surface alone, 2 the bottom alone, and 0 tests both.
        if (face != 2 && t[side] + margin > level) fails = true;
        if (face != 1 && level > b[side] - margin) fails = true;
        // In strip 2 a side with no depth has no concrete to lie outside of, so it does not count
        // as a failure.
        if (fails && strip == 2 && t[side] == b[side]) fails = false;
        if (fails) return false;
    }
    return true;
}

// Compares the soffit just before and just after the location, first its level and then its slope,
// so both a step and a kink are found. Without a section model the answer is false.
bool InReinfDataSet::HasSoffitChangeAt(short strip, short point, float x, short pointAgain) {
    FrameModel* ms = SectionModel(*this);
    if (!ms) return false;
    const int N = ms->GetPointCount();
    const int p = pointAgain;
    // The soffit level of the strip's concrete on a side of a location.
    auto soffit = [&](float at, int side) {
        short pt = 0;
        float bottom = 0.0f, top = 0.0f;
        ms->GetConcreteTopBottom(strip, &pt, at, side, &top, &bottom, 2, -1, 0);
        return bottom;
    };
    (void)point;
    const float sB = p == 1 ? 0.0f : soffit(x, 2);
    const float sA = p == N ? 0.0f : soffit(x, 1);
    if (p != 1 && p != N && std::fabs(sB - sA) > 0.01f) return true;
    float before = 0.0f, after = 0.0f;
    if (p != 1) {
        const float xp = ms->GetPointLocation(p - 1);
        // The slope runs from just after the previous point to just before x, so a step at either
        // point stays out of it; a change of 50 over 1000 gives 0.05. The test on x prevents a
        // division by zero.
        if (x != xp) before = (sB - soffit(xp, 1)) / (x - xp);
    }
    if (p != N) {
        const float xn = ms->GetPointLocation(p + 1);
        if (xn != x) after = (soffit(xn, 2) - sA) / (xn - x);
    }
    // At the first or last point the missing slope stays 0, so a sloping soffit there counts as a
    // change.
    return std::fabs(after - before) > 1e-4f;
}

// ============================================================ the check

bool InReinfDataSet::CheckInput() {
    // Within each strip the zones, the bars and the decks are checked in turn. A finding does not
    // stop the run, so one pass collects them all, and a warning makes the result false just as an
    // error does.
    bool result = true;
    // Reset before the early return, so a frame without strips leaves it at 0; any bar marked 'Y'
    // in any strip sets it to 1.
    hasLayersAfterPreExisting = 0;
    CGridDataItemList* list = GetItemList();
    InGeneralDataSet* general = General(*this);
    // The least margin for the stricter cover tests. At the ends a larger bar replaces it: with m0
    // at 20, a 25 bar is tested with 25 and a 12 bar with 20.
    const float m0 = (general && general->designCodeIdx == 1) ? 19.0f : 20.0f;
    const int strips = StripCount(*this);
    if (strips < 1) return true;
    FrameModel* m5 = LevelModel(*this);
    FrameModel* ms = SectionModel(*this);

    // The result is cleared before the list is looked at, so the outcome does not depend on having
    // a list. Layers count from 1 and grid rows from 0, hence layer - 1.
    auto post = [&](int id, bool warning, int layer, int field, int grid, int strip) {
        result = false;
        if (list) list->AddError(id, warning ? 1 : 0, layer - 1, field, grid, layer, strip, -1, strip - 1);
    };
    auto postAt = [&](int id, bool warning, int layer, int field, int grid, int strip, float x) {
        result = false;
        if (list)
            list->AddErrorText(id, warning ? 1 : 0, layer - 1, field, grid, LayerNumberText(layer), LocationText(x),
                               -1, strip - 1);
    };
    auto pointLocation = [&](FrameModel* m, int strip, int p) { return m->GetStripPointLocation(strip, p); };

    for (short s = 1; s <= strips; ++s) {
        // ---- design zones
        for (short k = 0; k <= 1; ++k) {
            const int grid = GridIdOfKind(k);
            const int zoneMessage = k == 0 ? 15126 : 15127;
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                const ReinfLayer L = layers.Get(s, k, i);
                if (L.barSize > L.maxBarSize || L.barSize < L.minBarSize) post(k == 0 ? 15088 : 15092, false, i, 11, grid, s);
                if (L.flangePercent >= 100.0f) post(k == 0 ? 15114 : 15115, false, i, 16, grid, s);
                const float xL = LeftEndX(*this, L), xR = RightEndX(*this, L);
                float t = 0.0f, b = 0.0f;
                // Side 1 is the concrete after the left end, and the right end further down uses
                // side 2, so a step exactly at an end is read from within the zone.
                ConcreteLevels(*this, s, xL, 1, &t, &b);
                float level = ZoneLevel(k, t, b, L.leftCover);
                const float d = GetLayerBarDiameter(s, k, i), a = GetLayerBarArea(s, k, i);
                if (d <= 0.0f || a <= 0.0f) post(33857, false, i, 0, grid, s);
                const float margin = std::max(d, m0);
                // Two margins grade the finding: less than 1 inside the concrete is an error, less
                // than the larger margin a warning. With the top at 0 and a 25 bar, level 0.5
                // gives the error and level 10 the warning.
                if (!IsInsideConcrete(s, xL, level, 1.0f, 2, 0)) postAt(zoneMessage, false, i, 4, grid, s, xL);
                else if (!IsInsideConcrete(s, xL, level, margin, 2, 0)) postAt(zoneMessage, true, i, 4, grid, s, xL);
                ConcreteLevels(*this, s, xR, 2, &t, &b);
                level = ZoneLevel(k, t, b, L.rightCover);
                if (!IsInsideConcrete(s, xR, level, 1.0f, 1, 0)) postAt(zoneMessage, false, i, 8, grid, s, xR);
                else if (!IsInsideConcrete(s, xR, level, margin, 1, 0)) postAt(zoneMessage, true, i, 8, grid, s, xR);
                if (!m5) continue;
                const int n = m5->stripPointCount.Get(s);
                for (int p = 2; p <= n - 1; ++p) {
                    const float x = pointLocation(m5, s, p);
                    if (!(xL < x && x < xR)) continue;
                    // The surface may step at a point inside the zone, so two levels are tested:
                    // one from the concrete before the point with the left cover, one from the
                    // concrete after it with the right cover.
                    ConcreteLevels(*this, s, x, 2, &t, &b);
                    const float levelA = ZoneLevel(k, t, b, L.leftCover);
                    ConcreteLevels(*this, s, x, 1, &t, &b);
                    const float levelB = ZoneLevel(k, t, b, L.rightCover);
                    if (!IsInsideConcrete(s, x, levelA, 1.0f, 1, 0)) postAt(zoneMessage, false, i, 4, grid, s, x);
                    else if (!IsInsideConcrete(s, x, levelA, m0, 1, 0)) postAt(zoneMessage, true, i, 4, grid, s, x);
                    if (!IsInsideConcrete(s, x, levelB, 1.0f, 2, 0)) postAt(zoneMessage, false, i, 8, grid, s, x);
                    else if (!IsInsideConcrete(s, x, levelB, m0, 2, 0)) postAt(zoneMessage, true, i, 8, grid, s, x);
                }
            }
        }

        // ---- user-defined layers
        for (short k = 2; k <= 4; ++k) {
            const int grid = GridIdOfKind(k);
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                const ReinfLayer L = layers.Get(s, k, i);
                // Set afresh for each layer, because the steel type cases below reduce or replace
                // both limits before threeTests uses them.
                float aTop = general ? general->topAxisDepthLimit : 0.0f;
                float aBot = general ? general->bottomAxisDepthLimit : 0.0f;
                if (L.leftDevTension > 100.0f) post(15177, false, i, 5, grid, s);
                if (L.leftDevCompression > 100.0f) post(15177, false, i, 6, grid, s);
                if (L.rightDevTension > 100.0f) post(15177, false, i, 11, grid, s);
                if (L.rightDevCompression > 100.0f) post(15177, false, i, 12, grid, s);
                const float xL = LeftEndX(*this, L), xR = RightEndX(*this, L);
                if (xL + 0.1f > xR) post(15116, false, i, 8, grid, s);
                const float start = FrameStart(*this), end = FrameEnd(*this);
                if (xL < start || xL > end) post(15117, false, i, 2, grid, s);
                if (xR < start || xR > end) post(15117, false, i, 8, grid, s);
                const float d = GetLayerBarDiameter(s, k, i), a = GetLayerBarArea(s, k, i);
                if (L.barSpacing > 0.0f) {
                    // Spacing must be at least two diameters: 16 bars at 30 fall short of 32 and
                    // give the warning.
                    if (L.barSpacing < 2.0f * d) post(15199, true, i, 15, grid, s);
                } else {
                    // The share given by flangePercent is taken off: 10 bars with 20 percent leave
                    // 8 to fit into the width. No bars means no width test.
                    const float w = L.numberOfBars * (100.0f - L.flangePercent) / 100.0f;
                    if (w > 0.0f && ms) {
                        float x = xL, meanL = 0.0f, meanR = 0.0f, edge = 0.0f, width = 0.0f;
                        short point = 0;
                        // The call takes the location by pointer, so it is given the copy x and xL
                        // keeps its value for the tests that follow.
                        ms->FindStripPointIndex(s, &x, &point);
                        float W = ms->GetSectionWidthAt(s, 1, xL, point, &meanL, &meanR);
                        x = xR;
                        ms->FindStripPointIndex(s, &x, &point);
                        W = std::min(W, ms->GetSectionWidthAt(s, 2, xR, point, &meanL, &meanR));
                        ms->GetEffectiveSectionWidth(s, xL, 1, &edge, &width);
                        W = std::min(W, width);
                        ms->GetEffectiveSectionWidth(s, xL, 2, &edge, &width);
                        W = std::min(W, width);
                        // W is by now the smallest of the widths read, so W / w is the room per
                        // bar: 300 for 8 bars is 37.5, too little for 20 bars, which need 40.
                        if (2.0f * d > W / w) post(15200, true, i, 14, grid, s);
                    }
                }
                if (d <= 0.0f || a <= 0.0f) post(33857, false, i, 0, grid, s);
                switch (L.steelType) {
                    case 2:
                        if (L.numberOfBars <= 0) post(15109, true, i, 14, grid, s);
                        // With a margin of -1 the two axis tests fail only for a level more than 1
                        // outside the concrete, so the axis limits have no bearing on this type.
                        aTop = aBot = -1.0f;
                        break;
                    case 1:
                        if (L.meshFullWidth == 'N' && L.meshWidth <= 0.01f) post(15110, true, i, 16, grid, s);
                        // The limit applies to the bar's axis, so half the diameter is taken off
                        // before it is compared with the bar level: 40 with a 16 bar becomes 32.
                        aTop -= d / 2.0f;
                        aBot -= d / 2.0f;
                        break;
                    case 0:
                        if (L.numberOfBars <= 0 && L.barSpacing <= 0.01f) post(15109, true, i, 14, grid, s);
                        aTop -= d / 2.0f;
                        aBot -= d / 2.0f;
                        break;
                    default: break;
                }
                const float length = GetLayerLength(k, s, i);
                // The chain posts one message at most, with the stricter limit first: for a length
                // of 1000, a sum of 950 gives 15111 and a sum of 600 gives 15112.
                if (L.leftStagger < 0.0f) post(33806, false, i, 3, grid, s);
                else if (L.rightStagger < 0.0f) post(33806, false, i, 9, grid, s);
                else if (L.leftStagger + L.rightStagger > 0.9f * length) post(15111, true, i, 3, grid, s);
                else if (L.leftStagger + L.rightStagger > 0.5f * length) post(15112, true, i, 3, grid, s);
                const float mc = (L.steelType == 0 || L.steelType == 1) ? std::max(d, m0) : -1.0f;
                auto threeTests = [&](float x, float level, short endSide, int field) {
                    // The first test covers both faces with one margin; the other two take one
                    // face each, because top and bottom have their own axis limits. They are
                    // independent, so one location can post more than one message.
                    if (!IsInsideConcrete(s, x, level, mc, endSide, 0)) postAt(15128, true, i, field, grid, s, x);
                    if (!IsInsideConcrete(s, x, level, aTop, endSide, 1)) postAt(15180, true, i, field, grid, s, x);
                    if (!IsInsideConcrete(s, x, level, aBot, endSide, 2)) postAt(15180, true, i, field, grid, s, x);
                };
                threeTests(xL, L.leftBarLevel, 2, 4);
                threeTests(xR, L.rightBarLevel, 1, 10);
                if (m5) {
                    const int n = m5->stripPointCount.Get(s);
                    for (int p = 2; p <= n - 1; ++p) {
                        const float x = pointLocation(m5, s, p);
                        if (!(xL < x && x < xR)) continue;
                        // The bar runs straight between its ends: from level 40 to 60, a point a
                        // quarter of the way along is at 45. The test above implies xR > xL, so
                        // the divisor is not zero.
                        const float level =
                            L.leftBarLevel + (L.rightBarLevel - L.leftBarLevel) * (x - xL) / (xR - xL);
                        threeTests(x, level, 0, 4);
                    }
                }
                if (L.afterPreExisting == 'Y') hasLayersAfterPreExisting = 1;
            }
        }

        // ---- metal decks
        const int grid = GridIdOfKind(5);
        DefMetalDecking* decking = Decking(*this);
        const int supplier = ActiveSupplier(*this);
        const short decks = layerCounts.Get(s, 5);
        for (short i = 1; i <= decks; ++i) {
            const ReinfLayer L = layers.Get(s, 5, i);
            if (!decking || !decking->IsSheetProfileConsistent(supplier, L.materialIndex, L.barSize))
                post(15172, true, i, 0, grid, s);
            // The width the sheets cover side by side: 4 sheets of 600 make 2400. Sheets narrower
            // than the section give a warning, wider ones an error, and an exact fit passes.
            const float T = L.numberOfBars * DeckNumber(*this, 2, L.barSize, 607, L.materialIndex);
            const float xL = LeftEndX(*this, L), xR = RightEndX(*this, L);
            float edge = 0.0f, W = 0.0f;
            if (ms) ms->GetEffectiveSectionWidth(s, xL, 1, &edge, &W);
            if (T > 0.0f && T < W) post(15173, true, i, 0, grid, s);
            // A total of zero is an error here and is left out of the test at the right end, so
            // the two ends do not both report it.
            if (T == 0.0f || T > W) post(15174, false, i, 0, grid, s);
            W = 0.0f;
            if (ms) ms->GetEffectiveSectionWidth(s, xR, 2, &edge, &W);
            if (T > 0.0f && T < W) post(15173, true, i, 0, grid, s);
            if (T > W) post(15174, false, i, 0, grid, s);
            const float d = GetLayerBarDiameter(s, 5, i), a = GetLayerBarArea(s, 5, i);
            if (d <= 0.0f || a <= 0.0f) post(33857, false, i, 0, grid, s);
            if (ms) {
                const int n = ms->stripPointCount.Get(s);
                for (int p = 2; p <= n - 1; ++p) {
                    const float x = pointLocation(ms, s, p);
                    if (!(xL < x && x < xR)) continue;
                    // The width may step at a point inside the deck, so it is read on both sides.
                    for (int side = 2; side >= 1; --side) {
                        W = 0.0f;
                        ms->GetEffectiveSectionWidth(s, x, side, &edge, &W);
                        if (W > T) post(15173, true, i, 0, grid, s);
                        else if (W < T) post(15174, false, i, 0, grid, s);
                    }
                    if (HasSoffitChangeAt(s, static_cast<short>(p), x, static_cast<short>(p)))
                        post(15175, false, i, 0, grid, s);
                }
            }
            for (short j = 1; j <= decks; ++j) {
                if (j == i) continue;
                const ReinfLayer O = layers.Get(s, 5, j);
                // Strict comparisons let decks meet end to end: 0 to 3000 and 3000 to 6000 pass.
                // An overlapping pair is met twice, so both decks get the message.
                if (xR > LeftEndX(*this, O) && xL < RightEndX(*this, O)) post(15176, false, i, 0, grid, s);
            }
        }
    }
    return result;
}

// ============================================================ cross-checks

short InReinfDataSet::GetDuctilityClassInUse() {
    // The 2 stands if no layer of type 0 or 1 gives a ductility of 0 or 1. A 1 outranks a 0 in
    // whatever order they come, so layers with 0, 1 and 0 give 1.
    short result = 2;
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 0; k <= 4; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i) {
                const ReinfLayer& L = layers.At(s, k, i);
                float ductility = -1.0f;
                if (L.steelType == 0) ductility = MaterialNumber(*this, 27, 4, L.materialRow, 27, 0);
                else if (L.steelType == 1) ductility = MaterialNumber(*this, 28, 4, L.materialRow, 28, 0);
                else continue;
                if (ductility == 1.0f) result = 1;
                else if (ductility == 0.0f && result != 1) result = 0;
            }
    return result;
}

// Fails if a user-defined layer of steel type 2 exists while the design setting is 'N'. Without a
// design data set the setting counts as 'Y' and the check passes.
bool InReinfDataSet::CheckFrpStrainLimit() {
    FrameDataSets* sets = Sets(*this);
    InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr;
    const short limit = design ? design->limitReinforcementStrain : static_cast<short>('Y');
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short k = 2; k <= 4; ++k)
            for (short i = 1; i <= layerCounts.Get(s, k); ++i)
                if (layers.At(s, k, i).steelType == 2 && limit == 'N') return false;
    return true;
}

// Rows alone do not prove that a supplier has data, since they may hold zeros. The sheet values
// are added up and must reach 0.1.
bool InReinfDataSet::HasMetalDeckData(short supplier) {
    DefMetalDecking* d = Decking(*this);
    if (!d || supplier < 0) return false;
    const int n = d->RecordCountOf(30, supplier, supplier);
    if (n < 1) return false;
    auto cell = [&](int field, int record, int grid, int sub) {
        CellValueRef ref;
        // A cell that is not found, or is neither a float nor a short, adds nothing to the sum.
        if (!d->CellOf(ref, field, record, grid, sub, supplier)) return 0.0f;
        if (float* f = ref.AsFloat()) return *f;
        if (short* v = ref.AsShort()) return static_cast<float>(*v);
        return 0.0f;
    };
    float sum = 0.0f;
    for (int t = 0; t < n; ++t) {
        sum += cell(1, t, 30, supplier);
        const int sizes = d->RecordCountOf(607, t, supplier);
        for (int z = 0; z < sizes; ++z)
            sum += cell(1, z, 607, t) + cell(2, z, 607, t) + cell(3, z, 607, t) + cell(6, z, 607, t);
    }
    return sum >= 0.1f;
}

// Lowers the sheet count of a deck that does not fit the widths read for it and does not raise any
// count. The changed cells are highlighted.
void InReinfDataSet::LimitDeckSheetsToSectionWidth() {
    if (!HasMetalDeckData(static_cast<short>(ActiveSupplier(*this)))) return;
    FrameModel* ms = SectionModel(*this);
    if (!ms) return;
    bool changed = false;
    const int strips = StripCount(*this);
    for (short s = 1; s <= strips; ++s)
        for (short i = 1; i <= layerCounts.Get(s, 5); ++i) {
            ReinfLayer& L = layers.At(s, 5, i);
            float edge = 0.0f, WL = 0.0f, WR = 0.0f;
            ms->GetEffectiveSectionWidth(s, LeftEndX(*this, L), 1, &edge, &WL);
            ms->GetEffectiveSectionWidth(s, RightEndX(*this, L), 1, &edge, &WR);
            const float w = DeckNumber(*this, 2, L.barSize, 607, L.materialIndex);
            // The division below needs a sheet width above zero, so a deck without one keeps its
            // count.
            if (w <= 0.0f) continue;
            for (float W : {WL, WR}) {
                // Whole sheets only: 2000 over 600 is 3.33 and gives 3.
                const short fit = static_cast<short>(std::trunc(W / w));
                // The stored count is read again for the second width, so the smaller fit wins:
                // with fits of 3 and 2, 5 sheets become 3 and then 2.
                if (fit < layers.At(s, 5, i).numberOfBars) {
                    layers.At(s, 5, i).numberOfBars = fit;
                    HighlightCell(*this, 611, i - 1, 8, s);
                    changed = true;
                }
            }
        }
    if (changed) {
        // Done once after all decks are adjusted, and skipped if no count changed.
        RebuildMetalDeckVoids(false, 1);
        MarkForUpdate(611);
    }
}

bool InReinfDataSet::ClearCopiedLayers() {
    // Kind 6 lies beyond the layer kinds 0 to 5 and strip -1 matches no strip, so the buffer no
    // longer refers to a copied layer.
    clipboardKind = 6;
    clipboardStrip = -1;
    clipboardLayers.Resize(1);
    // Entries that remain after the resize are overwritten, so no copied values stay behind.
    for (int i = 0; i < clipboardLayers.GetExtent(0); ++i) clipboardLayers.At(i) = ReinfLayer();
    return true;
}
