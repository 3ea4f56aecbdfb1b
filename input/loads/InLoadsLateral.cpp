// The lateral distribution of the span moments to the design strips: the
// default column-strip percentages of every span slot (grid 11) and the
// share of a parallel beam. One-way strips keep everything in the strip;
// two-way strips take a fixed table for the BS 8110 family of codes and
// the direct design method's column-strip fractions for the others, from
// the slab and beam stiffness of each span and the torsional stiffness at
// the end supports.

#include <algorithm>
#include <cmath>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/loads/InLoadsDataSet.h"

namespace {

constexpr int kBritishFamily = 3;
constexpr int kIndianCode = 8;

template <class T>
T* ItemOf(CGridDataItemList* list, int id) {
    return list ? dynamic_cast<T*>(list->GetItem(id, 0)) : nullptr;
}

// The coefficient of the column-strip tables for a span ratio l2/l1:
// 0.9 at 0.5, 0.75 at 1, 0.45 at 2.
float RatioCoefficient(float r) { return std::max(std::min(1.05f - 0.3f * r, 0.9f), 0.45f); }

// The torsional term of a rectangle of sides x <= y; nothing for a side
// of no size.
float RectangleTerm(float x, float y) {
    if (!(x > 0.0f) || !(y > 0.0f)) return 0.0f;
    const double cube = static_cast<double>(x) * x * x;
    return static_cast<float>((1.0 - 0.63 * x / y) * cube * y / 3.0);
}

float RectangleTermOf(float a, float b) { return RectangleTerm(std::min(a, b), std::max(a, b)); }

}  // namespace

// ------------------------------------------------------------ span rows

short InLoadsDataSet::SpanToRow(short span) const {
    const InSpansDataSet* spans = Spans();
    return static_cast<short>(spans && spans->leftCantilever ? span : span - 1);
}

short InLoadsDataSet::RowToSpan(short row) const {
    const InSpansDataSet* spans = Spans();
    return static_cast<short>(spans && spans->leftCantilever ? row : row + 1);
}

// ------------------------------------------------------------ fractions

float InLoadsDataSet::InteriorNegativeColumnStripFraction(float slabI, float beamI, float alphaRatio,
                                                          float spanRatio) {
    if (slabI == beamI) return 0.75f;
    return 0.75f + (RatioCoefficient(spanRatio) - 0.75f) * alphaRatio;
}

float InLoadsDataSet::PositiveColumnStripFraction(float slabI, float beamI, float l1, float l2) {
    if (beamI == slabI || beamI == 0.0f || slabI == 0.0f || l2 == 0.0f || l1 == 0.0f) return 0.6f;
    const float t = std::max(std::min(beamI / slabI * (l2 / l1), 1.0f), 0.0f);
    return 0.6f + (RatioCoefficient(l2 / l1) - 0.6f) * t;
}

float InLoadsDataSet::ExteriorNegativeColumnStripFraction(float slabI, float, float alphaRatio, float,
                                                          float spanRatio, short support) const {
    const float beta = slabI == 0.0f ? 0.0f : torsionalConstant.Get(support) * 0.5f / slabI;
    const float e = std::max(std::min(beta, 2.5f), 0.0f);
    const float f = 1.0f - e * 0.25f / 2.5f;
    if (alphaRatio == 0.0f) return f;
    return f + (1.0f - (1.0f - RatioCoefficient(spanRatio)) * (e / 2.5f) - f) * alphaRatio;
}

// ------------------------------------------------------------ torsional constants

void InLoadsDataSet::CalculateTorsionalConstants() {
    const InSpansDataSet* spans = Spans();
    const InGeneralDataSet* general = General();
    const auto* columns = ItemOf<InColumnsDataSet>(itemList, 2);
    const auto* beams = ItemOf<InBeamsDataSet>(itemList, 3);
    const auto* drops = ItemOf<InDropsDataSet>(itemList, 4);
    const auto* trans = ItemOf<InTransBeamsDataSet>(itemList, 5);
    if (!spans || !general || !columns || !beams || !drops || !trans) return;
    const int n = spans->numOfSpans;
    const int supports = n + 1;
    const int step = n > 0 ? n : 1;
    const int a = 1 - spans->leftCantilever, b = n + spans->rightCantilever;
    if (torsionalConstant.GetExtent(0) < supports + 1) torsionalConstant.Resize(supports + 1);
    for (int l = 1; l <= supports; l += step) {
        const bool first = l == 1, last = l == supports;
        const bool continuesLeft = !first || spans->leftCantilever;
        const bool continuesRight = !last || spans->rightCantilever;
        // 1. Depths: at a side with a drop panel the drop's own depth.
        const float dropDepth = drops->dropDepth.Get(l);
        const bool dropLeft = dropDepth > 0.0f && drops->lengthLeftTop.Get(l) > 0.0f;
        const bool dropRight = dropDepth > 0.0f && drops->lengthRightTop.Get(l) > 0.0f;
        const float slabL = spans->slabDepth.Get(l - 1), slabR = spans->slabDepth.Get(l);
        const float hL = dropLeft ? dropDepth : slabL;
        const float hR = dropRight ? dropDepth : slabR;
        auto mean = [&](float left, float right) {
            if (!continuesLeft) return right;
            if (!continuesRight) return left;
            return (left + right) / 2.0f;
        };
        const float hd = mean(hL, hR);
        const float hs = mean(slabL, slabR);
        // 2. Drop panel widths.
        const float dropSum = drops->widthTop.Get(l, 1) + drops->widthTop.Get(l, 2);
        float wL = dropSum, wR = dropSum;
        if (general->stripTypeIdx == 0) {
            if (spans->slabDesignWidth.Get(l - 1) <= dropSum) wL = columns->transverseSpacing.Get(l - 1);
            if (spans->slabDesignWidth.Get(l) <= dropSum) wR = columns->transverseSpacing.Get(l);
        }
        const float wD = (wL + wR) / 2.0f;
        // 3. The column's dimension along the span with its capital.
        const float capital = columns->capitalDepth.Get(l);
        const float above = columns->parallelDimension.Get(l, 1), below = columns->parallelDimension.Get(l, 2);
        const bool endColumn = (first && !spans->leftCantilever) || (last && !spans->rightCantilever);
        float c1 = below + (endColumn ? 1.0f : 2.0f) * capital;
        c1 = std::max({c1, above, below});
        // 4. The beams beside the support.
        float dB = 0.0f, bB = 0.0f;
        if (!continuesLeft) {
            dB = std::fabs(beams->beamDepth.Get(l));
            bB = beams->beamWidthBottom.Get(l);
        } else if (!continuesRight) {
            dB = std::fabs(beams->beamDepth.Get(l - 1));
            bB = beams->beamWidthBottom.Get(l - 1);
        } else {
            dB = (std::fabs(beams->beamDepth.Get(l - 1)) + std::fabs(beams->beamDepth.Get(l))) / 2.0f;
            bB = (beams->beamWidthBottom.Get(l - 1) + beams->beamWidthBottom.Get(l)) / 2.0f;
        }
        // 5. Nothing to measure without a slab.
        if (hd == 0.0f || hs == 0.0f) continue;
        const float l2 = columns->transverseSpacing.Get(l);
        float C = 0.0f;
        if (trans->transverseSideTop.Get(l, 1) + trans->transverseSideTop.Get(l, 2) <= 0.0f) {
            // 6. The slab strip over the support.
            float h = hs;
            const bool thick = (l <= a || l >= b || 2.0f * hd < wD) && !(l == a && 2.0f * hR >= wR) &&
                               !(l == b && 2.0f * hL >= wL) && (hd < dB || wD != bB);
            if (thick) {
                h = hd;
                const float W = general->panelType == 0 ? l2 / 3.0f : l2 / 6.0f;
                const float w = l == a ? wR : (l == b ? wL : wD);
                if (w < W) h = hs + (w / W) * (hd - hs);
            }
            const bool band = 2.0f * dB < bB || bB > l2 / 3.0f;
            if (band && c1 < bB && h < dB) {
                // A band narrower than a third of the panel counts in part.
                const float slab = h;
                h = dB;
                if (bB < l2 / 3.0f) h = hs + 3.0f * (bB / l2) * (dB - slab);
            }
            if (c1 != 0.0f && h != 0.0f) C = RectangleTermOf(c1, h);
        } else {
            // 7. A transverse beam: its flanges and its web.
            const float D = trans->transverseDepth.Get(l);
            const float bw = (trans->transverseSideTop.Get(l, 1) + trans->transverseSideTop.Get(l, 2) +
                              trans->transverseSideBottom.Get(l, 1) + trans->transverseSideBottom.Get(l, 2)) /
                             2.0f;
            const float hf = std::min(4.0f * hs, D - hd);
            const float flange = RectangleTermOf(hd, hf);
            C = flange * (continuesLeft && continuesRight ? 2.0f : 1.0f);
            if (D > 0.0f) C += RectangleTermOf(bw, D);
        }
        torsionalConstant.At(l) = C;
    }
}

// ------------------------------------------------------------ stiffness of the spans

void InLoadsDataSet::CalculateSpanInertias() {
    const InSpansDataSet* spans = Spans();
    const InGeneralDataSet* general = General();
    const auto* beams = ItemOf<InBeamsDataSet>(itemList, 3);
    if (!spans || !general || !beams) return;
    const int n = spans->numOfSpans;
    if (slabInertia.GetExtent(0) < n + 2) slabInertia.Resize(n + 2);
    if (beamInertia.GetExtent(0) < n + 2) beamInertia.Resize(n + 2);
    const bool external = general->panelType == 1;
    for (int s = 1 - spans->leftCantilever; s <= n + spans->rightCantilever; ++s) {
        const float h = spans->slabDepth.Get(s);
        const float width = (spans->panelWidth.Get(s, 1) + spans->panelWidth.Get(s, 2)) / 2.0f;
        slabInertia.At(s) = h * h * h * width / 12.0f;
        const float d = std::fabs(beams->beamDepth.Get(s));
        if (h >= d) {
            beamInertia.At(s) = 0.0f;
            continue;
        }
        // A T beam (an L beside an external panel).
        const float p = d - h;
        const float o = std::min(p, 4.0f * h);
        const float bf = beams->beamWidthTop.Get(s) + (external ? 1.0f : 2.0f) * o;
        const float wt = std::min(beams->beamWidthTop.Get(s), bf);
        const float wb = std::min(beams->beamWidthBottom.Get(s), bf);
        const float A1 = p * wt, A2 = (wt - wb) * p / 2.0f, A3 = h * bf;
        const float area = A1 - A2 + A3;
        const float y = area == 0.0f ? 0.0f : (A1 * p / 2.0f - A2 * p / 3.0f + A3 * (p + h / 2.0f)) / area;
        beamInertia.At(s) = p * p * p * wt / 12.0f + A1 * (y - p / 2.0f) * (y - p / 2.0f) -
                            (wt - wb) * p * p * p / 36.0f - A2 * (y - p / 3.0f) * (y - p / 3.0f) +
                            h * h * h * bf / 12.0f + A3 * (p + h / 2.0f - y) * (p + h / 2.0f - y);
    }
}

// ------------------------------------------------------------ the direct design defaults

void InLoadsDataSet::CalculateDefaultLateralDistribution(short first, short last) {
    const InSpansDataSet* spans = Spans();
    const InGeneralDataSet* general = General();
    const auto* columns = ItemOf<InColumnsDataSet>(itemList, 2);
    const auto* beams = ItemOf<InBeamsDataSet>(itemList, 3);
    if (!spans || !general || !columns || !beams) return;
    CalculateSpanInertias();
    CalculateTorsionalConstants();
    const int n = spans->numOfSpans;
    const int supports = n + 1;
    if (defaultColumnStripPercent.GetExtent(0) < n + 2) defaultColumnStripPercent.Resize(n + 2, 4);
    if (defaultBeamMomentPercent.GetExtent(0) < n + 2) defaultBeamMomentPercent.Resize(n + 2);
    const auto spacing = [&](int column) { return columns->transverseSpacing.Get(column); };

    // The midspan values and the beam's share.
    for (int s = first; s <= last; ++s) {
        const bool cantilever = s == 0 || s == n + 1;
        const float l2 = cantilever ? spacing(s == 0 ? 1 : n + 1) : (spacing(s) + spacing(s + 1)) / 2.0f;
        defaultColumnStripPercent.At(s, 2) =
            100.0f * PositiveColumnStripFraction(slabInertia.Get(s), beamInertia.Get(s), spans->spanLength.Get(s), l2);
        const float depth = beams->beamDepth.Get(s), slab = spans->slabDepth.Get(s);
        float share = 0.0f;
        if (general->memberType == 1 && !(depth >= 0.0f && slab >= depth))
            share = std::fabs(depth) >= 1.4f * slab ? 85.0f : 100.0f;
        defaultBeamMomentPercent.At(s) = share;
    }

    // The values at the supports.
    for (int j = std::max<int>(first, 1); j <= std::min<int>(last + 1, supports); ++j) {
        float Ib = 0.0f, Is = 0.0f, l1 = 0.0f;
        if (j == 1 && !spans->leftCantilever) {
            Ib = beamInertia.Get(1);
            Is = slabInertia.Get(1);
            l1 = spans->spanLength.Get(1);
        } else if (j == supports && !spans->rightCantilever) {
            Ib = beamInertia.Get(j - 1);
            Is = slabInertia.Get(j - 1);
            l1 = spans->spanLength.Get(j - 1);
        } else {
            Ib = (beamInertia.Get(j - 1) + beamInertia.Get(j)) / 2.0f;
            Is = (slabInertia.Get(j - 1) + slabInertia.Get(j)) / 2.0f;
            l1 = (spans->spanLength.Get(j - 1) + spans->spanLength.Get(j)) / 2.0f;
        }
        const float l2 = spacing(j);
        const float r = std::max(std::min(l1 == 0.0f ? 0.0f : l2 / l1, 2.0f), 0.5f);
        float alpha = 0.0f;
        if (Ib != 0.0f && Is != 0.0f && l1 != 0.0f && Ib != Is)
            alpha = std::max(std::min(std::trunc(l2 / l1 * (Ib / Is)), 1.0f), 0.0f);
        const float interior = 100.0f * InteriorNegativeColumnStripFraction(Is, Ib, alpha, r);
        const bool firstColumn = j == 1, lastColumn = j == supports;
        auto endValue = [&](bool cantilever) {
            return cantilever ? 100.0f * ExteriorNegativeColumnStripFraction(Is, Ib, alpha, 0.0f, r,
                                                                             static_cast<short>(j))
                              : 100.0f;
        };
        // A short cantilever leaves the support nearer an end support.
        auto nearEnd = [&](float cantilever, float span, float end) {
            if (cantilever >= 0.4f * span || span == 0.0f) return interior;
            return (1.0f - cantilever / (0.4f * span)) * (end - interior) + interior;
        };
        if (firstColumn && spans->leftCantilever) {
            const float v = nearEnd(spans->spanLength.Get(0), spans->spanLength.Get(1), endValue(true));
            defaultColumnStripPercent.At(1, 1) = v;
            for (int k = 1; k <= 3; ++k) defaultColumnStripPercent.At(0, k) = v;
        } else if (firstColumn) {
            defaultColumnStripPercent.At(1, 1) = endValue(false);
        }
        if (lastColumn && spans->rightCantilever) {
            const float v = nearEnd(spans->spanLength.Get(j), spans->spanLength.Get(j - 1), endValue(true));
            defaultColumnStripPercent.At(j - 1, 3) = v;
            for (int k = 1; k <= 3; ++k) defaultColumnStripPercent.At(j, k) = v;
        } else if (lastColumn) {
            defaultColumnStripPercent.At(j - 1, 3) = endValue(false);
        }
        if (!firstColumn && !lastColumn) {
            defaultColumnStripPercent.At(j - 1, 3) = interior;
            defaultColumnStripPercent.At(j, 1) = interior;
        }
    }
}

// ------------------------------------------------------------ defaults into the grid

void InLoadsDataSet::SetDefaultLateralDistribution(int first, int last) {
    const InSpansDataSet* spans = Spans();
    const InGeneralDataSet* general = General();
    if (!spans || !general) return;
    const int n = spans->numOfSpans;
    const int lowest = 1 - spans->leftCantilever, highest = n + spans->rightCantilever;
    if (first < lowest || first > highest || last < lowest || last > highest) return;
    const int strips = general->numOfStrips;
    const int twoWay = std::abs(strips) == 2;
    if (columnStripPercent.GetExtent(1) < n + 2) columnStripPercent.Resize(2, n + 2, 4);
    if (beamMomentPercent.GetExtent(1) < n + 2) beamMomentPercent.Resize(2, n + 2);
    if (defaultColumnStripPercent.GetExtent(0) < n + 2) defaultColumnStripPercent.Resize(n + 2, 4);
    if (defaultBeamMomentPercent.GetExtent(0) < n + 2) defaultBeamMomentPercent.Resize(n + 2);

    for (int set = 0; set <= 1; ++set) {
        if (strips == 2 || (twoWay && set == 1)) {
            if (designCodeFamily == kBritishFamily) {
                const float mid = general->designCodeIdx == kIndianCode ? 60.0f : 55.0f;
                for (int j = first; j <= last; ++j) {
                    float v[3] = {75.0f, mid, 75.0f};
                    if (j == 0 || j == n + 1) {
                        v[1] = 75.0f;
                    } else {
                        if (j == 1 && !spans->leftCantilever) v[0] = 100.0f;
                        if (j == n && !spans->rightCantilever) v[2] = 100.0f;
                    }
                    for (int k = 1; k <= 3; ++k) defaultColumnStripPercent.At(j, k) = v[k - 1];
                    defaultBeamMomentPercent.At(j) = general->memberType == 1 ? 100.0f : 0.0f;
                }
            } else {
                CalculateDefaultLateralDistribution(static_cast<short>(first), static_cast<short>(last));
            }
        } else if (strips == -2) {
            for (int j = first; j <= last; ++j) {
                for (int k = 1; k <= 3; ++k) defaultColumnStripPercent.At(j, k) = general->columnStripLoadPercent;
                defaultBeamMomentPercent.At(j) = 0.0f;
            }
        } else {
            for (int j = first; j <= last; ++j) {
                for (int k = 1; k <= 3; ++k) columnStripPercent.At(set, j, k) = 100.0f;
                beamMomentPercent.At(set, j) = 100.0f;
            }
        }
        if (!twoWay) continue;
        // A changed value is marked in the grid of set 0.
        auto take = [&](float& value, float wanted, int slot, int column) {
            if (value == wanted) return;
            value = wanted;
            if (notifyViews == 1 && set == 0 && itemList) {
                const int row = SpanToRow(static_cast<short>(slot));
                itemList->HighlightCells(kLateralGrid, row, column, row, column, kColourError, 0, 0, 0, true);
            }
            MarkForUpdate(kLateralGrid);
        };
        for (int j = first; j <= last; ++j) {
            for (int k = 1; k <= 3; ++k)
                take(columnStripPercent.At(set, j, k), defaultColumnStripPercent.Get(j, k), j, k - 1);
            take(beamMomentPercent.At(set, j), defaultBeamMomentPercent.Get(j), j, 3);
        }
        if (last == 0 && n > 0) take(columnStripPercent.At(set, 1, 1), defaultColumnStripPercent.Get(1, 1), 1, 0);
        if (first == highest && n > 0 && first >= 1)
            take(columnStripPercent.At(set, first - 1, 3), defaultColumnStripPercent.Get(first - 1, 3), first - 1,
                 2);
    }
}

void InLoadsDataSet::ResetLateralDistribution() {
    const InSpansDataSet* spans = Spans();
    if (!spans) return;
    SetDefaultLateralDistribution(1 - spans->leftCantilever, spans->numOfSpans + spans->rightCantilever);
    MarkForUpdate(kLateralGrid);
}
