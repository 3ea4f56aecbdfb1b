// The "Reinforcement" text report of the flexural design: per span a table
// of the area and depth, at every design point, of each reinforcement
// entry of the input and each tendon that the designed section holds
// somewhere in the span; and the layer summaries of a design point that
// the calculation keeps for it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/StringTable.h"

using flexitems::ItemOf;

namespace reinforcementtable {

constexpr int kReinforcementItem = 13, kPrestressItem = 16;
constexpr int kLocat = 79912;
constexpr int kGroupNames[OutFramedes::kInputGroups] = {79944, 79945, 79946, 79947, 79948, 79949};
constexpr int kTendon = 79950, kArea = 79951, kDepth = 79952;

bool IsEntryKind(int kind) { return IsBarOrMeshKind(kind) || kind == kMetalDeckLayer || kind == kFrpLayer; }

}  // namespace reinforcementtable

void OutFramedes::BuildLayerSummaries(short strip, short location) {
    const int n = layerCount;
    if (layerSummaries.GetExtent(2) < n + 1) {
        const OutXLocation* xloc = ItemOf<OutXLocation>(document);
        const int strips = std::max(1, std::abs(static_cast<int>(stripCount)));
        const int points = std::max(xloc ? xloc->pointCount : 0, static_cast<int>(location));
        layerSummaries.Resize(std::max(strips, static_cast<int>(strip)), points + 1, n + 1);
    }
    int g = 0;
    auto summary = [](const SectionLayer& l) {
        LayerSummary s;
        s.kind = l.kind;
        s.ref1 = l.layerTag;
        s.ref2 = l.barIndex;
        s.depth = l.depth;
        s.area = l.steelArea;
        s.minAreaFactor = l.minAreaFactor;
        s.inputRef = l.inputRef;
        return s;
    };
    for (elementIndex = 1; elementIndex <= layerCount; ++elementIndex) {
        ++g;
        const SectionLayer& a = std::as_const(layers).At(elementIndex);
        LayerSummary s = summary(a);
        // Two layers of one source at one depth make one group.
        if (elementIndex < layerCount) {
            const SectionLayer& b = std::as_const(layers).At(elementIndex + 1);
            if (b.kind == a.kind && b.layerTag == a.layerTag && b.barIndex == a.barIndex && b.depth == a.depth) {
                s.area += b.steelArea;
                ++elementIndex;
            }
        }
        layerSummaries.At(strip - 1, location, g) = s;
    }
}

void OutFramedes::GetEntryLayer(short strip, int location, int group, int number, float* area, float* depth) const {
    *area = *depth = 0.0f;
    if (strip < 1 || strip > layerSummaries.GetExtent(0) || location < 0 || location >= layerSummaries.GetExtent(1))
        return;
    for (int g = 1; g < layerSummaries.GetExtent(2); ++g) {
        const LayerSummary& s = layerSummaries.Get(strip - 1, location, g);
        if (reinforcementtable::IsEntryKind(s.kind) && s.ref1 == group && s.ref2 == number) {
            *area = s.area;
            *depth = s.depth;
        }
    }
}

void OutFramedes::GetTendonLayer(short strip, int location, int tendon, float* area, float* depth) const {
    *area = *depth = 0.0f;
    if (strip < 1 || strip > layerSummaries.GetExtent(0) || location < 0 || location >= layerSummaries.GetExtent(1))
        return;
    for (int g = 1; g < layerSummaries.GetExtent(2); ++g) {
        const LayerSummary& s = layerSummaries.Get(strip - 1, location, g);
        if (IsTendonKind(s.kind) && s.ref2 == tendon) {
            *area = s.area;
            *depth = s.depth;
        }
    }
}

void OutFramedes::BuildReinforcementTable(std::vector<flexreport::Block>& out, int captionId, short strip) {
    using namespace reinforcementtable;
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const OutXLocation* xloc = ItemOf<OutXLocation>(document);
    if (!spans || !xloc) return;
    auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(kReinforcementItem, 0));
    auto* prestress = dynamic_cast<InPrestressDataSet*>(GetDataSet(kPrestressItem, 0));
    const int tendons = prestress ? prestress->tendonCount : 0;
    auto entryCount = [&](int group) { return reinf ? static_cast<int>(reinf->GetLayerCount(strip, group)) : 0; };
    const std::string stripTitle = FormatStripTitle(strip, 0, 0, 0, 0.0f, 0);
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint);
        // The entries and tendons the span's design points hold.
        struct Column {
            int group, number;  // group -1: the tendon `number`
        };
        std::vector<Column> present;
        auto heldAnywhere = [&](int group, int number) {
            float a = 0.0f, d = 0.0f;
            for (int l = first; l <= last; ++l) {
                if (group < 0) GetTendonLayer(strip, l, number, &a, &d);
                else GetEntryLayer(strip, l, group, number, &a, &d);
                if (a != 0.0f || d != 0.0f) return true;
            }
            return false;
        };
        for (int g = 0; g < kInputGroups; ++g)
            for (int k = 1; k <= entryCount(g); ++k)
                if (heldAnywhere(g, k)) present.push_back({g, k});
        for (int t = 1; t <= tendons; ++t)
            if (heldAnywhere(-1, t)) present.push_back({-1, t});

        flexreport::Block block = NewSpanTable(1 + 2 * static_cast<int>(present.size()), last - first + 1);
        flexreport::Table& t = *block.table;
        // The grid's own margins: the table has no comments.
        t.SetMargins(0, 0, 0, 0);
        t.SetCellText(1, 0, LoadStr(kLocat));
        const int lengthUnit = GetColumnUnitId(captionId, 0);
        t.SetColumnUnit(0, lengthUnit, CUnitFormat::ShownUnitLabel(lengthUnit));
        const int areaUnit = GetColumnUnitId(captionId, 1), depthUnit = GetColumnUnitId(captionId, 2);
        const float spanStart = spans->spanPosition.Get(s, 1);
        for (int l = first; l <= last; ++l) t.SetCellValue(3 + l - first, 0, xloc->points.Get(l, 0) - spanStart);
        int col = 1;
        for (const Column& c : present) {
            char number[16];
            std::snprintf(number, sizeof number, " (%d)", c.number);
            t.SetCellText(0, col, LoadStr(c.group < 0 ? kTendon : kGroupNames[c.group]) + number);
            t.SetCellText(1, col, LoadStr(kArea));
            t.SetColumnUnit(col, areaUnit, CUnitFormat::ShownUnitLabel(areaUnit));
            t.SetCellText(1, col + 1, LoadStr(kDepth));
            t.SetColumnUnit(col + 1, depthUnit, CUnitFormat::ShownUnitLabel(depthUnit));
            t.MergeCells(0, col, 0, col + 1);
            for (int l = first; l <= last; ++l) {
                float a = 0.0f, d = 0.0f;
                if (c.group < 0) GetTendonLayer(strip, l, c.number, &a, &d);
                else GetEntryLayer(strip, l, c.group, c.number, &a, &d);
                t.SetCellValue(3 + l - first, col, a);
                t.SetCellValue(3 + l - first, col + 1, d);
            }
            col += 2;
        }
        t.headerText = ultimatetable::SpanTitle(s) + (stripTitle.empty() ? std::string() : " - " + stripTitle);
        out.push_back(std::move(block));
        if (last < first) out.push_back(ultimatetable::NoDesignPointsNote());
    }
}
