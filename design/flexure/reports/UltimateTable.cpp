// The "Ultimate" text report of the flexural design: per span a table of
// the ultimate design at every design point of the strip, followed by the
// span's design comments; and the comments block every report of the item
// closes a span with.
#include <algorithm>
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

// Builds the ultimate design table of each span and provides the frame the other span tables use
// as well. NewSpanTable makes a table with three header rows, the report fills it, and
// AppendSpanTable titles it and moves it to the output, followed by a note if it has no data rows
// or else by the design comments. Filling has to come before AppendSpanTable, which takes the
// block over. The comments are read from designNotes by strip, span and comment kind, and
// HasDesignComments applies the same test for empty text to tell whether a strip has any.
enum Text : int {
    kNoDesignPoints = 79989,
    // Counting starts again here and runs to 79925 at kBottom, so kTop and kBottom have the same
    // ids as in the service tables' enum. An entry inserted in between would shift the ones behind
    // it.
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
    // The remark of a row whose design added compression steel (Asc) for
    // the neutral-axis limit: the face of that steel, under the head
    // "Ductility".
    kBottomIsCompressionSteel = 79990,
    kTopIsCompressionSteel,
    kDuctility,
};

// The buffer has room for the blank, the longest 32-bit number with its sign (11 characters) and
// the terminator, 13 in all.
std::string SpanTitle(int span) {
    char number[16];
    std::snprintf(number, sizeof number, " %d", span);
    return LoadStr(kSpan) + number;
}

}  // namespace ultimatetable

// Returns null when none of the kinds has text. The block is created at the first text found, so
// its heading line never stands alone, and the comments follow in the order of kinds.
std::unique_ptr<flexreport::TextBlock> OutFramedes::BuildDesignComments(short strip, short spanRow,
                                                                        const std::vector<int>& kinds,
                                                                        bool withSpanHeading) {
    std::unique_ptr<flexreport::TextBlock> block;
    for (int k : kinds) {
        const CStr& t = designNotes.Get(strip - 1, spanRow, static_cast<short>(k));
        // The note's pointer may be null, and a std::string must not be built from a null pointer.
        const std::string text = t.c_str() ? t.c_str() : "";
        if (text.empty()) continue;
        if (!block) {
            block = std::make_unique<flexreport::TextBlock>();
            block->margins[0] = 1.0f;
            block->margins[1] = 0.5f;
            block->margins[2] = 0.0f;
            block->margins[3] = 1.0f;
            // AppendSpanTable asks for no span heading, because the table directly above already
            // carries it.
            if (withSpanHeading) block->headerText = ultimatetable::SpanTitle(spanRow);
            block->lines.push_back(LoadStr(ultimatetable::kDesignComments));
        }
        block->lines.push_back("    -  " + text);
    }
    return block;
}

// Looks through all spans of the strip and stops at the first note with text; a null or empty note
// counts as none. Without span data the answer is 0.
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

flexreport::Block ultimatetable::NoDesignPointsNote() {
    flexreport::Block note;
    note.text = std::make_unique<flexreport::TextBlock>();
    note.text->margins[0] = 1.0f;
    note.text->margins[3] = 1.0f;
    note.text->lines.push_back(LoadStr(kNoDesignPoints));
    return note;
}

// Rows 0 to 2 are reserved for the heads, and a negative dataRows counts as 0, so the heads are
// there even for a span without points. The caller writes its data from row 3.
flexreport::Block OutFramedes::NewSpanTable(int columns, int dataRows) {
    flexreport::Block block;
    block.table = std::make_unique<flexreport::Table>();
    flexreport::Table& t = *block.table;
    t.SetMargins(1, 1, 0, 0);
    t.SetColumnCount(columns);
    // AppendSpanTable compares the row count with this value to recognise a table without data, so
    // it has to agree with the 3 added to the row count below.
    t.headerRowCount = 3;
    t.headerColumnCount = 0;
    t.SetRowCount(std::max(0, dataRows) + 3);
    return block;
}

// Takes the block by value, so the caller moves it in and must not use its table afterwards. The
// title is the span, followed by a dash and the strip title if there is one.
void OutFramedes::AppendSpanTable(std::vector<flexreport::Block>& out, flexreport::Block block, short strip, short span,
                                  const std::vector<int>& commentKinds, int captionId, const std::string& stripTitle) {
    flexreport::Table& t = *block.table;
    t.headerText = ultimatetable::SpanTitle(span) + (stripTitle.empty() ? std::string() : " - " + stripTitle);
    // A span without design points has a table of its heads alone: a line
    // under it says so.
    if (t.rowCount <= t.headerRowCount) {
        out.push_back(std::move(block));
        out.push_back(ultimatetable::NoDesignPointsNote());
        // Ends before the comments are looked up, so a table without data rows is followed by the
        // note alone.
        return;
    }
    // Looked up before the table is put out, because the table's margin depends on them: without
    // comments its own margins[3] becomes 1, otherwise the comments block brings that margin.
    std::unique_ptr<flexreport::TextBlock> comments;
    if (!commentKinds.empty()) comments = BuildDesignComments(strip, span, commentKinds, false);
    if (comments) RegisterReportId(captionId);
    else t.margins[3] = 1.0f;
    out.push_back(std::move(block));
    if (comments) {
        flexreport::Block c;
        c.text = std::move(comments);
        out.push_back(std::move(c));
    }
}

// Works through each span as count, frame, heads, data and append. Twelve columns hold numbers and
// the thirteenth holds a remark that is written only where compression steel was added.
void OutFramedes::BuildUltimateTable(std::vector<flexreport::Block>& out, int captionId, short strip) {
    using namespace ultimatetable;
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const OutXLocation* xloc = ItemOf<OutXLocation>(document);
    if (!spans || !xloc) return;
    const std::string stripTitle = FormatStripTitle(strip, 0, 0, 0, 0.0f, 0);
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint);
        // A point gets two rows only when its two cases bend opposite ways and neither is zero: 80
        // and -30 give two, 80 and 100 or 80 and 0 give one. Unlike in the service table, a larger
        // case 1 alone adds no row.
        auto two = [&](int l) {
            const float a = results.Get(strip - 1, l, 0).Value(2), b = results.Get(strip - 1, l, 1).Value(2);
            return Sign(a) != Sign(b) && a != 0.0f && b != 0.0f;
        };
        int rows = 0;
        for (int l = first; l <= last; ++l) rows += two(l) ? 2 : 1;
        flexreport::Block block = NewSpanTable(13, rows);
        flexreport::Table& t = *block.table;
        // An id of 0 leaves the cell unwritten; the remark column has a group title but no column
        // title.
        auto head = [&](int column, int group, int title) {
            if (group) t.SetCellText(0, column, LoadStr(group));
            if (title) t.SetCellText(1, column, LoadStr(title));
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
        head(12, kDuctility, 0);
        // Stops at column 11, since column 12 holds text and has no unit.
        for (int c = 0; c <= 11; ++c) {
            const int unit = GetColumnUnitId(captionId, c);
            t.SetColumnUnit(c, unit, CUnitFormat::ShownUnitLabel(unit));
        }
        int row = 3;
        const float spanStart = spans->spanPosition.Get(s, 1);
        for (int l = first; l <= last; ++l) {
            // Read from case 0 and repeated in both rows of a point.
            const float minWidth = results.Get(strip - 1, l, 0).Value(31);
            for (int c = 0; c < (two(l) ? 2 : 1); ++c) {
                SectionResultRecord r = results.Get(strip - 1, l, c);
                // Follows the column order of the heads above, from location to bottom steel.
                const double values[12] = {xloc->points.Get(l, 0) - spanStart, minWidth, r.designMoment(),
                                           r.minMoment(), r.initialPhiMu(), r.initialKu(), r.finalPhiMu(),
                                           r.finalKu(), r.dTens(), r.maxStrainRatio(), r.topSteelArea(),
                                           r.bottomSteelArea()};
                for (int col = 0; col < 12; ++col) t.SetCellValue(row, col, values[col]);
                // Steel at the compression face that the design added for
                // ductility is not tension steel: the row says which face
                // it is (the bottom under a hogging moment).
                if (r.compressionSteelAdded() > 0.0f)
                    t.SetCellText(row, 12,
                                  LoadStr(r.designMoment() < 0.0f ? kBottomIsCompressionSteel : kTopIsCompressionSteel));
                ++row;
            }
        }
        // Kind 8 is left out of the run because the service report's list has it.
        AppendSpanTable(out, std::move(block), strip, static_cast<short>(s), {5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16},
                        captionId, stripTitle);
    }
}
