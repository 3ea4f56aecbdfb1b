// The "Ultimate" text report of the flexural design: per span a table of
// the ultimate design at every design point of the strip, followed by the
// span's design comments; and the comments block every report of the item
// closes a span with.
#include <cstdio>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/StringTable.h"

using flexitems::ItemOf;
using flexitems::Sign;

namespace ultimatetable {

enum Text : int {
    kSpan = 79910,
    kDesignComments,
    kLocat,
    kMinWidth,
    kDesignMoment,
    kMStar,
    kMmin,
    kInitialCondition,
    kPhiMu,
    kKu,
    kFinalCondition,
    kDtens,
    kMaxStrainRatio,
    kReinforcement,
    kTop,
    kBottom,
};

std::string SpanTitle(int span) {
    char number[16];
    std::snprintf(number, sizeof number, " %d", span);
    return LoadStr(kSpan) + number;
}

}  // namespace ultimatetable

int OutFramedes::ColumnUnitIdOf(int captionId, int column, int unitSystem) {
    if (unitSystem < 0 || unitSystem > 2) return 652;
    auto pick = [&](int si, int metric, int imperial) { return unitSystem == 0 ? si : unitSystem == 1 ? metric : imperial; };
    if (captionId == 13361) {
        switch (column) {
        case 0: return pick(694, 690, 691);
        case 1:
        case 8: return pick(694, 690, 692);
        case 2:
        case 3:
        case 4:
        case 6: return pick(738, 736, 737);
        case 5:
        case 7: return pick(784, 785, 786);
        case 10:
        case 11:
        case 12:
        case 13: return pick(680, 681, 683);
        default: return 652;
        }
    }
    return 652;
}

int OutFramedes::GetColumnUnitId(int captionId, int column) const {
    int system = -1;
    if (const CUserDefinedFormat* format = CUnitFormatProvider::GetFormatInUse()) {
        const CUnitFormat* source = format->GetSourceFormat();
        if (source == CSIFormat::GetInstance()) system = 0;
        else if (source == CMetricFormat::GetInstance()) system = 1;
        else if (source == CImperialFormat::GetInstance()) system = 2;
    }
    return ColumnUnitIdOf(captionId, column, system);
}

std::unique_ptr<flexreport::TextBlock> OutFramedes::BuildDesignComments(short strip, short spanRow,
                                                                        const std::vector<int>& kinds,
                                                                        bool withSpanHeading) {
    std::unique_ptr<flexreport::TextBlock> block;
    for (int k : kinds) {
        const CStr& t = designNotes.Get(strip - 1, spanRow, static_cast<short>(k));
        const std::string text = t.c_str() ? t.c_str() : "";
        if (text.empty()) continue;
        if (!block) {
            block = std::make_unique<flexreport::TextBlock>();
            block->margins[0] = 1.0f;
            block->margins[1] = 0.5f;
            block->margins[2] = 0.0f;
            block->margins[3] = 1.0f;
            if (withSpanHeading) block->headerText = ultimatetable::SpanTitle(spanRow);
            block->lines.push_back(LoadStr(ultimatetable::kDesignComments));
        }
        block->lines.push_back("    -  " + text);
    }
    return block;
}

int OutFramedes::HasDesignComments(short strip, const std::vector<int>& kinds) {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    if (!spans) return 0;
    for (int r = spans->GetFirstMember(); r <= spans->GetLastMember(); ++r)
        for (int k : kinds) {
            const CStr& t = designNotes.Get(strip - 1, r, static_cast<short>(k));
            if (t.c_str() && *t.c_str()) return 1;
        }
    return 0;
}

void OutFramedes::BuildUltimateTable(std::vector<flexreport::Block>& out, int captionId, short strip) {
    using namespace ultimatetable;
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const OutXLocation* xloc = ItemOf<OutXLocation>(document);
    if (!spans || !xloc) return;
    const std::string stripTitle = FormatStripTitle(strip, 0, 0, 0, 0.0f, 0);
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        flexreport::Block block;
        block.table = std::make_unique<flexreport::Table>();
        flexreport::Table& t = *block.table;
        t.SetMargins(1, 1, 0, 0);
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint);
        auto two = [&](int l) {
            const float a = results.Get(strip - 1, l, 0).Value(2), b = results.Get(strip - 1, l, 1).Value(2);
            return Sign(a) != Sign(b) && a != 0.0f && b != 0.0f;
        };
        int rows = 0;
        for (int l = first; l <= last; ++l) rows += two(l) ? 2 : 1;
        t.SetColumnCount(13);
        t.headerRowCount = 3;
        t.headerColumnCount = 0;
        t.SetRowCount(rows + 3);
        auto head = [&](int column, int group, int title) {
            if (group) t.SetCellText(0, column, LoadStr(group));
            t.SetCellText(1, column, LoadStr(title));
        };
        head(0, 0, kLocat);
        head(1, 0, kMinWidth);
        head(2, kDesignMoment, kMStar);
        head(3, 0, kMmin);
        t.MergeCells(0, 2, 0, 3);
        head(4, kInitialCondition, kPhiMu);
        head(5, 0, kKu);
        t.MergeCells(0, 4, 0, 5);
        head(6, kFinalCondition, kPhiMu);
        head(7, 0, kKu);
        head(8, 0, kDtens);
        head(9, 0, kMaxStrainRatio);
        t.MergeCells(0, 6, 0, 9);
        head(10, kReinforcement, kTop);
        head(11, 0, kBottom);
        t.MergeCells(0, 10, 0, 11);
        for (int c = 0; c <= 11; ++c) {
            const int unit = GetColumnUnitId(captionId, c);
            t.SetColumnUnit(c, unit, LoadStr(unit));
        }
        int row = 3;
        const float spanStart = spans->spanPosition.Get(s, 1);
        for (int l = first; l <= last; ++l) {
            const float minWidth = results.Get(strip - 1, l, 0).Value(31);
            for (int c = 0; c < (two(l) ? 2 : 1); ++c) {
                SectionResultRecord r = results.Get(strip - 1, l, c);
                const double values[12] = {xloc->points.Get(l, 0) - spanStart, minWidth, r.designMoment(),
                                           r.minMoment(), r.initialPhiMu(), r.initialKu(), r.finalPhiMu(),
                                           r.finalKu(), r.dTens(), r.maxStrainRatio(), r.topSteelArea(),
                                           r.bottomSteelArea()};
                for (int col = 0; col < 12; ++col) t.SetCellValue(row, col, values[col]);
                ++row;
            }
        }
        t.headerText = SpanTitle(s) + (stripTitle.empty() ? std::string() : " - " + stripTitle);
        std::unique_ptr<flexreport::TextBlock> comments =
            BuildDesignComments(strip, static_cast<short>(s), {5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16}, false);
        if (comments) {
            RegisterReportId(captionId);
        } else {
            t.margins[3] = 1.0f;
        }
        out.push_back(std::move(block));
        if (comments) {
            flexreport::Block c;
            c.text = std::move(comments);
            out.push_back(std::move(c));
        }
    }
}
