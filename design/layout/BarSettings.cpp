// The bar settings of the layout's supports and spans taken from the
// flexural design, and the look-ups of the bar and mesh tables the layout
// passes make.
#include <algorithm>

#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

// The items and grids of the bar settings (named apart from the other
// design files' own, with which this may share a unity build).
namespace barsettings {

constexpr int kSpansItem = 1;
constexpr int kBarItem = 27, kBarSizeGrid = 141, kMeshItem = 28, kMeshSizeGrid = 127;
constexpr int kSettingsWarning = 14413;
// The default bar of a support: the row whose bar area lies within 50 mm2
// of 200 mm2 (slab) or 450 mm2 (beam).
constexpr float kSlabTargetArea = 200.0f, kBeamTargetArea = 450.0f, kTargetBand = 50.0f;

}  // namespace barsettings

float OutDetrebar::GetBarArea(short barRow, short typeRow, short kind) {
    using namespace barsettings;
    if (kind == 0) return ReadMaterialCell(kBarItem, kBarSizeGrid, 2, barRow, typeRow);
    if (kind == 1) return ReadMaterialCell(kMeshItem, kMeshSizeGrid, 2, barRow, typeRow);
    return 0.0f;  // FRP and decks have no bar of a size row
}

void OutDetrebar::SetLayerBarFromMaterial(short kind, short typeRow, short layerIndex) {
    using namespace barsettings;
    if (layerIndex < 0 || layerIndex >= layers.GetExtent(0)) return;
    SectionLayer& layer = layers.At(layerIndex);
    const int item = kind == 0 ? kBarItem : kMeshItem, grid = kind == 0 ? kBarSizeGrid : kMeshSizeGrid;
    layer.barArea = ReadMaterialCell(item, grid, 2, layer.barSizeRow, typeRow);
    layer.barDiameter = ReadMaterialCell(item, grid, 1, layer.barSizeRow, typeRow);
}

short OutDetrebar::ChooseSupportBar(float supportRequirement, float sideRequirement, short support, short kind,
                                    short typeRow, float* area) {
    using namespace barsettings;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const int supports = spans ? spans->GetSupportCount() : 0;
    // Without steel over the support but with some beside it, the bar of
    // the next support; past the last support the default bar.
    int look = support;
    bool haveRecord = true;
    if (supportRequirement <= 0.0f && sideRequirement > 0.0f) {
        look = support + 1;
        haveRecord = support < supports;
    }
    if (haveRecord) {
        const LayoutBarRecord& r = supportBarData.Get(currentStrip, look);
        *area = r.barArea;
        if (r.barRow != layout::kNoSize) return r.barRow;
    }
    const float target = memberType == 0 ? kSlabTargetArea : kBeamTargetArea;
    const int item = kind == 0 ? kBarItem : kMeshItem, grid = kind == 0 ? kBarSizeGrid : kMeshSizeGrid;
    const int count = CountMaterialRecords(item, grid, typeRow);
    for (int row = 0; row < count; ++row) {
        *area = ReadMaterialCell(item, grid, 2, row, typeRow);
        if (target - kTargetBand < *area && *area < target + kTargetBand) return static_cast<short>(row);
    }
    if (count <= 0) return layout::kNoSize;
    *area = ReadMaterialCell(item, grid, 2, count - 1, typeRow);
    return static_cast<short>(count - 1);
}

int OutDetrebar::SetBarsFromDesign() {
    using namespace barsettings;
    using namespace spanpoints;
    const int strips = StripCount();
    if (strips < 1) return 1;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const OutFramedes* design = LayoutItem<OutFramedes>();
    const OutXLocation* points = LayoutItem<OutXLocation>();
    if (!spans || !design || !points) return 0;
    const int n = spans->numOfSpans, columns = spans->GetSupportCount();
    const int left = spans->leftCantilever, right = spans->rightCantilever;
    if (supportBarData.GetExtent(0) < strips + 1 || supportBarData.GetExtent(1) < columns + 1)
        supportBarData.Resize(std::max(strips + 1, supportBarData.GetExtent(0)),
                              std::max(columns + 2, supportBarData.GetExtent(1)));
    if (spanBarData.GetExtent(0) < strips + 1 || spanBarData.GetExtent(1) < spans->GetLastMember() + 1)
        spanBarData.Resize(std::max(strips + 1, spanBarData.GetExtent(0)),
                           std::max(spans->GetLastMember() + 2, spanBarData.GetExtent(1)));
    const auto& sp = points->spanPoints;
    int result = 1;
    for (currentStrip = 1; currentStrip <= strips; ++currentStrip) {
        const int s = currentStrip;
        auto area = [&](int q) { return design->faceResults.Get(s - 1, q, supportFace).designArea; };
        // The setting of a face at a point: the design's size and spacing,
        // the area of one bar of that size.
        auto setting = [&](int q, int face, int first, int last) {
            const FaceResultRecord& r = design->faceResults.Get(s - 1, q, face);
            LayoutBarRecord b;
            b.barRow = r.sizeRow;
            b.spacing = r.barSpacing;
            b.barArea = r.sizeRow >= 0 ? GetBarArea(r.sizeRow, r.typeRow, r.reinfKind == 0 || r.reinfKind == 1 ? 0 : 1)
                                       : 0.0f;
            b.firstPoint = static_cast<short>(first);
            b.lastPoint = static_cast<short>(last);
            if (b.barRow == layout::kNoSize) result = 0;
            return b;
        };
        // Where the support steel of a span ends on either side of its
        // middle: the zero run found below and above the middle point.
        auto boundary = [&](int span) {
            const int b3 = sp.Get(span, kFirstDesignPoint), b4 = sp.Get(span, kLastDesignPoint),
                      b7 = sp.Get(span, kMomentReference);
            int z = 0, l = 0, u = 0, k = 0;
            for (int q = b7; q >= b3; --q)
                if (area(q) == 0.0f) z = q;  // the lowest such point
            for (int q = z - 1; z && q >= b3 && !l; --q)
                if (area(q) != 0.0f) l = q;
            for (int q = b7; q <= b4 && !u; ++q)
                if (area(q) == 0.0f) u = q;
            for (int q = u + 1; u && q <= b4 && !k; ++q)
                if (area(q) != 0.0f) k = q;
            if (z) {
                if (!u) return z;
                if (l) return k ? b7 : u;
                return k ? z : b7;
            }
            return u ? u : b7;
        };
        for (int m = 1; m <= columns; ++m) {
            int b = 0, a = 0;
            if (m == 1) {
                b = sp.Get(left ? 0 : 1, kFirstPoint);
            } else {
                const int b0 = FindSpanMiddleZonePoint(static_cast<short>(s), static_cast<short>(m - 1), supportFace);
                b = area(b0) == 0.0f ? b0 : boundary(m - 1);
            }
            if (m == columns) {
                a = sp.Get(right ? m : m - 1, kLastPoint);
            } else {
                const int a0 = FindSpanMiddleZonePoint(static_cast<short>(s), static_cast<short>(m), supportFace);
                a = area(a0) == 0.0f ? a0 : boundary(m);
            }
            supportDesignLocation =
                static_cast<short>(m < n + 1 || right ? sp.Get(m, kFirstDesignPoint) : sp.Get(m - 1, kLastDesignPoint));
            supportBarData.At(s, m) = setting(supportDesignLocation, supportFace, b, a);
        }
        // An end support whose steel runs out into the end span before its
        // first design point shares the range of the first support; the
        // same at the right end (the two scans are not mirror images).
        if (n > 1 && !left) {
            int q = supportBarData.Get(s, 2).firstPoint;
            for (;;) {
                if (q < sp.Get(1, kFirstDesignPoint)) {
                    supportBarData.At(s, 1).lastPoint = supportBarData.Get(s, 1).firstPoint;
                    supportBarData.At(s, 2).firstPoint = supportBarData.Get(s, 1).firstPoint;
                    break;
                }
                const float here = area(q--);
                if (here != 0.0f || q < 0) break;
            }
        }
        if (n > 1 && !right) {
            int q = supportBarData.Get(s, n).lastPoint;
            for (;;) {
                if (q > sp.Get(n, kLastPoint)) {
                    supportBarData.At(s, n + 1).firstPoint = supportBarData.Get(s, n + 1).lastPoint;
                    supportBarData.At(s, n).lastPoint = supportBarData.Get(s, n + 1).lastPoint;
                    break;
                }
                const float here = area(q++);
                if (here != 0.0f || q > points->pointCount + 1) break;
            }
        }
        for (int j = spans->GetFirstMember(); j <= spans->GetLastMember(); ++j)
            spanBarData.At(s, j) =
                setting(sp.Get(j, kMomentReference), spanFace, sp.Get(j, kFirstPoint), sp.Get(j, kLastPoint));
    }
    // One warning for the whole run.
    if (result == 0) AddMessage(kSettingsWarning, 1, -1, -1, -1, -1, -1);
    return result;
}
