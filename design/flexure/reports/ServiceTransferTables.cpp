// The "Service", "Permanent", "Pre Existing", "Characteristic Service" and
// "Transfer Prestress" text reports of the flexural design: per span a
// table of the stress check at every design point of the strip, followed
// by the span's comments of the load kind. The tables read the design
// records as the calculation left them; nothing is computed here.
#include <algorithm>
#include <cmath>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/StringTable.h"

using flexitems::ItemOf;
using flexitems::Sign;

namespace servicetables {

// Lays out, for one strip, a table per span of the stress check at its design points and hands
// each filled table to AppendSpanTable, which adds the title and the comments. One builder serves
// five load kinds, with KindValues levelling the differences between the record's groups; the
// transfer builder has a fixed layout of ten columns. Both return without output when the span or
// location data is absent. Heads fill the three rows NewSpanTable reserves and data starts at row
// 3, so the number of data rows has to be known before a cell is written.
enum Text : int {
    kLocat = 79912,
    kDesignMoment = 79914,
    kTop = 79924,
    kBottom = 79925,
    // The ids after this one count up by one, which puts kSectionNote at 79943. An entry inserted
    // or moved here shifts the ids behind it to other strings.
    kMser = 79926,
    kMsmod,
    kGrossStress,
    kAxialStress,
    kGrossInertia,
    kCrackedResults,
    kCompStress,
    kKdser,
    kStressChange,
    kExtraTension,
    kMaxSpacing,
    kMaxBarSize,
    kCrackedInertia,
    kCompressionStrain,
    kTensionStrain,
    kMtran,
    kMtmod,
    kSectionNote,
};

// The comment kinds each report closes a span with.
const std::vector<int> kServiceComments = {3, 4, 8, 17};
// These numbers are the third index into designNotes, not string ids; BuildDesignComments puts the
// comments out in the order listed.
const std::vector<int> kPermanentComments = {18};
const std::vector<int> kTransferComments = {0, 1, 2};

// The values of one load kind in a record (kN m, MPa, mm, strains).
struct KindValues {
    // FromGroup and ValuesOf fill this struct by position, so two members of the same type swapped
    // here would put their values under each other's titles.
    float moment = 0.0f, modMoment = 0.0f, top = 0.0f, bottom = 0.0f, crackedComp = 0.0f, kd = 0.0f, steel = 0.0f;
    double compressionStrain = 0.0, tensionStrain = 0.0;
};

// Reads a group by index: values[0] to values[6] become moment to steel, wide[0] and wide[1] the
// two strains. As a template it accepts any group type that has these two arrays.
template <class G>
KindValues FromGroup(const G& g) {
    return {g.values[0], g.values[1], g.values[2], g.values[3], g.values[4], g.values[5], g.values[6],
            g.wide[0],   g.wide[1]};
}

// Any kind other than 1 to 4 falls through to the service values, so the caller has to range-check
// the kind first. The record is a non-const reference, which is why callers keep the result of
// results.Get in a local variable before passing it.
KindValues ValuesOf(SectionResultRecord& r, int loadKind) {
    switch (loadKind) {
    case 1: return FromGroup(r.permanentGroup());
    case 2: return FromGroup(r.preExistingGroup());
    case 3: return FromGroup(r.characteristicGroup());
    case 4: return FromGroup(r.constructionGroup());
    default:
        return {r.serviceMoment(),
                r.serviceModMoment(),
                r.serviceTopStress(),
                r.serviceBottomStress(),
                r.serviceCrackedCompStress(),
                r.serviceNeutralAxisDepth(),
                r.serviceSteelStress(),
                r.serviceCompressionFaceStrain(),
                r.serviceOppositeFaceStrain()};
    }
}

// A value as a cell shows it: never NaN or infinite.
double Shown(double v) { return std::isfinite(v) ? v : 0.0; }

// The table of a span with its three header rows: row 0 the group titles,
// row 1 the column titles, row 2 the units of the caption's columns.
struct Heading {
    // column is both the position in the table and the index into unitColumns. A group of 0 leaves
    // the cell in row 0 unwritten, as for a column that lies under its neighbour's merged title.
    int column, group, title;
};

// The unit is looked up under the caption's column number, which may differ from the position in
// the table: with 13 columns, table column 11 asks for the unit of caption column 14. unitColumns
// needs an entry for each column named in heads.
void WriteHeadings(const OutFramedes& item, flexreport::Table& t, int captionId, const std::vector<Heading>& heads,
                   const std::vector<int>& unitColumns) {
    for (const Heading& h : heads) {
        if (h.group) t.SetCellText(0, h.column, LoadStr(h.group));
        t.SetCellText(1, h.column, LoadStr(h.title));
        const int unit = item.GetColumnUnitId(captionId, unitColumns[static_cast<size_t>(h.column)]);
        t.SetColumnUnit(h.column, unit, CUnitFormat::ShownUnitLabel(unit));
    }
}

// Makes a new block on each call, since the report block it is put into takes ownership. The
// builders put it out once, ahead of the first span's table.
std::unique_ptr<flexreport::TextBlock> SectionNote() {
    auto note = std::make_unique<flexreport::TextBlock>();
    note->margins[0] = 1.0f;
    note->margins[1] = 0.5f;
    note->lines.push_back(LoadStr(kSectionNote));
    return note;
}

}  // namespace servicetables

// p and q are the moments of cases 0 and 1, u and v their modified moments. Case 1 earns its own
// row when it bends the other way or is larger in magnitude: 50 and -20 give 1, while 50 and 20
// with 60 and 30 give 0. A zero moment does not count as a change of sign.
int OutFramedes::NeedsSecondRow(float p, float q, float u, float v) {
    if (Sign(p) != Sign(q) && p != 0.0f && q != 0.0f) return 1;
    if (Sign(u) != Sign(v) && u != 0.0f && v != 0.0f) return 1;
    // Also catches the pair the sign test passes over: with p = 0 and q = 20 only case 1 carries
    // moment, and its row must not be lost.
    if (std::fabs(q) > std::fabs(p)) return 1;
    if (std::fabs(v) > std::fabs(u)) return 1;
    return 0;
}

// Goes over the points of each span twice, first to count the rows and size the table, then to
// fill it. The load kind selects the values, the number of columns and the comment list; strip
// counts from 1 while results counts from 0, hence strip - 1.
void OutFramedes::BuildServiceTable(std::vector<flexreport::Block>& out, int captionId, short strip, int loadKind) {
    using namespace servicetables;
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const OutXLocation* xloc = ItemOf<OutXLocation>(document);
    if (!spans || !xloc || loadKind < 0 || loadKind > 4) return;
    // Kinds 0 and 1 carry three more columns, for bar spacing, bar size and cracked inertia, which
    // makes 16 instead of 13.
    const bool crackColumns = loadKind <= 1;
    const int columns = crackColumns ? 16 : 13;
    // The strain columns of the shorter tables take the units of the
    // longer table's columns 14 and 15.
    std::vector<int> unitColumns(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) unitColumns[static_cast<size_t>(c)] = c;
    if (!crackColumns) {
        unitColumns[11] = 14;
        unitColumns[12] = 15;
    }
    std::vector<Heading> heads = {{0, 0, kLocat},
                                  {1, kDesignMoment, kMser},
                                  {2, 0, kMsmod},
                                  {3, kGrossStress, kAxialStress},
                                  {4, 0, kTop},
                                  {5, 0, kBottom},
                                  {6, 0, kGrossInertia},
                                  {7, kCrackedResults, kCompStress},
                                  {8, 0, kKdser},
                                  {9, 0, kStressChange},
                                  {10, 0, kExtraTension}};
    if (crackColumns) {
        heads.push_back({11, 0, kMaxSpacing});
        heads.push_back({12, 0, kMaxBarSize});
        heads.push_back({13, 0, kCrackedInertia});
    }
    // The strains are the last two columns in both layouts, 14 and 15 of 16 or 11 and 12 of 13, in
    // step with the last two values pushed for a row.
    heads.push_back({columns - 2, 0, kCompressionStrain});
    heads.push_back({columns - 1, 0, kTensionStrain});

    const std::string stripTitle = FormatStripTitle(strip, 0, 0, 0, 0.0f, 0);
    bool noted = false;
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        // Tested inside the loop so that a strip without spans gets no note.
        if (!noted) {
            flexreport::Block note;
            note.text = SectionNote();
            out.push_back(std::move(note));
            noted = true;
        }
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint);
        // Counting and filling both call this, so the rows written cannot outnumber the rows
        // reserved.
        auto rowsOf = [&](int l) {
            SectionResultRecord r0 = results.Get(strip - 1, l, 0), r1 = results.Get(strip - 1, l, 1);
            const KindValues a = ValuesOf(r0, loadKind), b = ValuesOf(r1, loadKind);
            return 1 + NeedsSecondRow(a.moment, b.moment, a.modMoment, b.modMoment);
        };
        // Three points of which one needs case 1 give 1 + 2 + 1 = 4 rows. A span without points
        // leaves 0, which AppendSpanTable recognises by the table having header rows only.
        int rows = 0;
        for (int l = first; l <= last; ++l) rows += rowsOf(l);
        flexreport::Block block = NewSpanTable(columns, rows);
        flexreport::Table& t = *block.table;
        WriteHeadings(*this, t, captionId, heads, unitColumns);
        // The merges stretch each group title over its columns: design moment 1 to 2, gross stress
        // 3 to 6, cracked results 7 to 10, or to 13 with the crack columns. The strain columns
        // stay outside the groups.
        t.MergeCells(0, 1, 0, 2);
        t.MergeCells(0, 3, 0, 6);
        t.MergeCells(0, 7, 0, crackColumns ? 13 : 10);
        int row = 3;
        // Locations are shown from the start of the span: a point at 7.5 in a span that starts at
        // 6.0 reads 1.5.
        const float spanStart = spans->spanPosition.Get(s, 1);
        for (int l = first; l <= last; ++l) {
            const int n = rowsOf(l);
            // c is the design case as well as the row within the point, so a point with a single
            // row shows case 0.
            for (int c = 0; c < n; ++c) {
                SectionResultRecord r = results.Get(strip - 1, l, c);
                const KindValues k = ValuesOf(r, loadKind);
                // The position in this list is the table column, so its order has to match heads.
                // Axial stress, gross inertia and extra tension area are read from the same record
                // fields for every load kind.
                std::vector<double> values = {xloc->points.Get(l, 0) - spanStart,
                                              k.moment,
                                              k.modMoment,
                                              r.serviceAxialStress(),
                                              k.top,
                                              k.bottom,
                                              r.serviceGrossSecondMoment(),
                                              k.crackedComp,
                                              k.kd,
                                              k.steel,
                                              r.serviceExtraTensionArea()};
                if (crackColumns) {
                    // The permanent table shows the permanent crack-control
                    // check, the service table the short-term one.
                    values.push_back(loadKind == 1 ? r.permanentCrackBarSpacing() : r.crackBarSpacing());
                    values.push_back(loadKind == 1 ? r.permanentCrackBarDiameter() : r.crackBarDiameter());
                    values.push_back(r.crackedSecondMoment());
                }
                // Has to follow the optional columns: 11 + 3 + 2 values fill 16 columns and 11 + 2
                // fill 13, which is what the loop below indexes.
                values.push_back(k.compressionStrain);
                values.push_back(k.tensionStrain);
                for (int col = 0; col < columns; ++col)
                    t.SetCellValue(row, col, Shown(values[static_cast<size_t>(col)]));
                ++row;
            }
        }
        // Stands in for kinds 2 to 4; with an empty list AppendSpanTable looks up no comments.
        const std::vector<int> none;
        AppendSpanTable(out, std::move(block), strip, static_cast<short>(s),
                        loadKind == 0 ? kServiceComments : loadKind == 1 ? kPermanentComments : none, captionId,
                        stripTitle);
    }
}

// Gives each design point one row, read from case 0, so the row count follows from the point range
// without a counting pass. The rest runs as in the service table, with the caption's columns in
// the same order as the table's.
void OutFramedes::BuildTransferTable(std::vector<flexreport::Block>& out, int captionId, short strip) {
    using namespace servicetables;
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const OutXLocation* xloc = ItemOf<OutXLocation>(document);
    if (!spans || !xloc) return;
    const std::vector<Heading> heads = {{0, 0, kLocat},          {1, kDesignMoment, kMtran}, {2, 0, kMtmod},
                                        {3, kGrossStress, kAxialStress}, {4, 0, kTop},       {5, 0, kBottom},
                                        {6, kCrackedResults, kCompStress}, {7, 0, kKdser},   {8, 0, kStressChange},
                                        {9, 0, kExtraTension}};
    const std::vector<int> unitColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::string stripTitle = FormatStripTitle(strip, 0, 0, 0, 0.0f, 0);
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        if (s == spans->GetFirstMember()) {
            flexreport::Block note;
            note.text = SectionNote();
            out.push_back(std::move(note));
        }
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstDesignPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastDesignPoint);
        // With last one below first this comes to 0, and NewSpanTable takes a negative count as 0
        // too.
        flexreport::Block block = NewSpanTable(10, last - first + 1);
        flexreport::Table& t = *block.table;
        WriteHeadings(*this, t, captionId, heads, unitColumns);
        t.MergeCells(0, 1, 0, 2);
        t.MergeCells(0, 3, 0, 5);
        t.MergeCells(0, 6, 0, 9);
        int row = 3;
        const float spanStart = spans->spanPosition.Get(s, 1);
        for (int l = first; l <= last; ++l) {
            SectionResultRecord r = results.Get(strip - 1, l, 0);
            // One column stands for both faces and shows the larger area: 120 at the top and 200
            // at the bottom give 200.
            const float extra = r.extraTopTensionArea() > r.extraBottomTensionArea() ? r.extraTopTensionArea()
                                                                                     : r.extraBottomTensionArea();
            // Ten values in the order of heads; a column added to one has to be added to the
            // other, to unitColumns and to the column count.
            const double values[10] = {xloc->points.Get(l, 0) - spanStart, r.transferMoment(),
                                       r.transferModMoment(),              r.transferAxialStress(),
                                       r.transferTopStress(),              r.transferBottomStress(),
                                       r.crackedCompStress(),              r.crackedKd(),
                                       r.tensionStressChange(),            extra};
            for (int col = 0; col < 10; ++col) t.SetCellValue(row, col, Shown(values[col]));
            ++row;
        }
        AppendSpanTable(out, std::move(block), strip, static_cast<short>(s), kTransferComments, captionId, stripTitle);
    }
}
