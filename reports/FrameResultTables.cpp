#include "reports/FrameResultTables.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "design/OutPunchShear.h"
#include "document/frame/FrameDoc.h"
#include "foundation/Language.h"
#include "foundation/MyUtil.h"
#include "graphics/GdiProvider.h"
#include "graphics/SpansChart.h"
#include "graphics/TextGlyph.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutEframe.h"
#include "output/OutDeflect.h"
#include "output/OutFrame.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "design/OutBeamShear.h"
#include "reports/BeamShearReports.h"
#include "reports/FlexuralDesignReports.h"
#include "reports/FrameResultGraphs.h"
#include "reports/ReportGrid.h"
#include "reports/TendonActionTables.h"

namespace frameresults {

namespace resulttables {

constexpr int kStrSpan = 21346;
constexpr int kStrDiagramTitle = 15105;
constexpr int kStrEnvelopeTitle = 15106;
constexpr int kStrColumnStrip = 33021;
constexpr int kStrMiddleStrip = 33022;
constexpr int kStrColumnMoments = 15100;
constexpr int kStrLoadCase = 13351;
constexpr int kStrColumnActions = 21737;
constexpr int kStrLoadCombinations = 21485;
constexpr int kStrReversal = 15108;
constexpr int kStrColNo = 547;
constexpr int kStrElasticRotation = 15143;
constexpr int kStrAxialShortening = 15144;
constexpr int kStrRadians = 86990;  // the label of a rotation's plain number
constexpr int kStrLeft = 33118;
constexpr int kStrRight = 33119;
constexpr int kStrColumnMembers = 494;
constexpr int kLoadCaseGrid = 9;
constexpr int kLoadTypeNames = 21340;  // the load-case grid's list of load types

// A value into a cell: the combinations' mark of a slot no combination
// reached stays an empty cell.
void Put(CReportGrid* grid, int row, int col, float v) {
    if (!OutFrame::IsNoValue(v)) grid->SetCellValue(row, col, v);
}

int TablePointsInSpan(const OutXLocation& xloc, int span) {
    const int first = xloc.spanPoints.Get(span, 1), last = xloc.spanPoints.Get(span, 2);
    return first >= 1 && last >= first ? last - first + 1 : 0;
}

std::string SpanText(int span) { return LoadStr(kStrSpan) + " " + std::to_string(span); }

// The label of a load type in the load-case grid's list of types
// ("value<TAB>label" lines); empty when the list has no such type.
std::string LoadTypeLabel(InLoadsDataSet& loads, int record, int loadType) {
    std::string label = loads.GetChoiceLabelForValue(kLoadCaseGrid, record, 0, loadType);
    if (!label.empty()) return label;
    const std::string names = LoadStr(kLoadTypeNames);
    const std::string key = std::to_string(loadType) + "\t";
    for (size_t line = 0; line < names.size();) {
        size_t end = names.find('\n', line);
        if (end == std::string::npos) end = names.size();
        if (names.compare(line, key.size(), key) == 0) return names.substr(line + key.size(), end - line - key.size());
        line = end + 1;
    }
    return std::string();
}

// The load definition of a case (from 0) as the load-case grid gives it;
// -1 when it cannot be read.
int Definition(OutFrame& frame, int loadCase) { return frame.LoadCaseDefinition(loadCase); }

}  // namespace resulttables

using namespace resulttables;

// ------------------------------------------------------------ moments and shears

void BuildColumnMomentsTable(OutFrame& frame, CGlyph* container, PrintViewState* view, int resultSet, int arg,
                             int kind) {
    InSpansDataSet* spans = frame.Spans();
    if (!container || !spans) return;
    int columns = 0;
    switch (resultSet) {
    case 10050: case 10051: case 10052: case 13365: case 32962: case 32963: case 32964: case 32965: columns = 4; break;
    case 21733: case 21734: case 21735: columns = 7; break;
    case 32966: {
        const int definition = Definition(frame, arg);
        if (definition == 0 || definition == 1) columns = 4;
        else if (definition == 2 || definition == 3) columns = 7;
        break;
    }
    default: break;
    }
    if (columns == 0) return;
    auto* grid = new CReportGrid(view);
    grid->SetColumnCount(columns);
    grid->SetRowCount(spans->numOfSupports + 2);
    grid->SetHeaderRowCount(2);
    grid->SetHeaderColumnCount(0);
    container->AddChild(grid);
    for (int c = 0; c < columns; ++c) grid->SetCellText(0, c, frame.GetColumnTableHeading(100, c));
    for (int c = 1; c < columns; ++c) grid->SetColumnUnit(frame.GetHeadingUnitId(100, c, 0), c);
    grid->SetHeaderText(LoadStr(kStrColumnMoments));
    InColumnsDataSet* columnsData = frame.Columns();
    for (int s = 1; s <= spans->numOfSupports; ++s) {
        float v[10];
        frame.GetColumnActionValues(resultSet, arg, s, v, kind);
        grid->SetCellText(s + 1, 0, columnsData ? columnsData->GetColumnLabel(s) : std::to_string(s));
        for (int c = 1; c <= 3; ++c) Put(grid, s + 1, c, v[c - 1]);
        if (columns == 7)
            for (int c = 4; c <= 6; ++c) Put(grid, s + 1, c, v[c - 1]);
    }
}

// What the two records of an envelope at a point are: the one with the
// least and the one with the greatest moment, each with its concurrent
// shear (the flexure envelopes); the least and greatest shear, each with
// its concurrent moment (the shear envelopes); or, for a load case given
// as a moment/shear envelope, two moment curves and two shear curves.
enum class EnvelopeOrder { kByMoment, kByShear, kCurves };

EnvelopeOrder OrderOf(OutFrame& frame, int resultSet, int arg, int kind) {
    if (resultSet == 21734) return EnvelopeOrder::kByShear;
    if (resultSet == 32966) {
        const int d = Definition(frame, arg);
        if (d == 2) return EnvelopeOrder::kCurves;
        if (d == 3 && kind != 15150) return EnvelopeOrder::kByShear;
    }
    return EnvelopeOrder::kByMoment;
}

// The row heads of the envelope's value rows (moment, shear, second
// moment, second shear), the least first.
std::string EnvelopeRowHead(EnvelopeOrder order, int row) {
    static const int byMoment[4] = {84904, 84905, 84906, 84907};
    static const int byShear[4] = {84908, 84909, 84910, 84911};
    static const int curves[4] = {84904, 84909, 84906, 84911};
    const int* ids = order == EnvelopeOrder::kByMoment ? byMoment : order == EnvelopeOrder::kByShear ? byShear : curves;
    return LoadStr(ids[row]);
}

// The envelope's two records at a point put least first: a record moves
// whole (its value with its concurrent value and load location), a curve
// of a given envelope alone. A record that no combination reached stays.
void LeastFirst(EnvelopeOrder order, float& m, float& v, float& l, float& m2, float& v2, float& l2) {
    auto reached = [](float a, float b) { return !OutFrame::IsNoValue(a) && !OutFrame::IsNoValue(b); };
    switch (order) {
    case EnvelopeOrder::kByMoment:
        if (reached(m, m2) && m > m2) {
            std::swap(m, m2);
            std::swap(v, v2);
            std::swap(l, l2);
        }
        break;
    case EnvelopeOrder::kByShear:
        if (reached(v, v2) && v > v2) {
            std::swap(m, m2);
            std::swap(v, v2);
            std::swap(l, l2);
        }
        break;
    case EnvelopeOrder::kCurves:
        if (reached(m, m2) && m > m2) std::swap(m, m2);
        if (reached(v, v2) && v > v2) std::swap(v, v2);
        break;
    }
}

void BuildMomentShearTable(OutFrame& frame, CGlyph* container, PrintViewState* view, int resultSet, int arg,
                           int strip, int kind, bool envelope) {
    InSpansDataSet* spans = frame.Spans();
    OutXLocation* xloc = frame.Points();
    if (!container || !spans || !xloc) return;
    std::string title = LoadStr(envelope ? kStrEnvelopeTitle : kStrDiagramTitle);
    InGeneralDataSet* general = frame.General();
    if (general && general->numOfStrips != 1)
        title += " - " + LoadStr(strip == 1 ? kStrColumnStrip : kStrMiddleStrip);
    auto* group = new CGlyph(view);
    group->SetHeaderText(title);
    group->SetMarginsInChars(1, 1, 1, 1);
    container->AddChild(group);

    const int definition = resultSet == 32966 ? Definition(frame, arg) : 0;
    const bool moving = envelope && resultSet == 32966 && definition == 3;
    const int rows = envelope ? (moving ? 8 : 6) : 4;
    const int table = envelope ? 103 : 101;
    const int option = envelope ? (resultSet == 32966 ? definition : 0) : 0;
    for (int span = spans->GetFirstMember(); span <= spans->GetLastMember(); ++span) {
        const int n = TablePointsInSpan(*xloc, span);
        auto* grid = new CReportGrid(view);
        grid->SetMargins(0, 0, 0, 0, true);
        grid->SetQuantitiesInColumns(0);
        grid->SetColumnCount(n + 3);
        grid->SetRowCount(rows);
        grid->SetHeaderRowCount(2);
        grid->SetHeaderColumnCount(3);
        grid->SetRowHidden(0, true);
        group->AddChild(grid);
        const EnvelopeOrder order = OrderOf(frame, resultSet, arg, kind);
        // The envelope's value rows, named by what they hold (row 1 is the
        // location, the moving loads' load-location rows keep their head).
        const int valueRows[4] = {2, 3, rows == 8 ? 5 : 4, rows == 8 ? 6 : 5};
        for (int r = 1; r < rows; ++r) {
            std::string head = frame.GetSpanTableHeading(table, r - 1, option);
            if (envelope)
                for (int k = 0; k < 4; ++k)
                    if (valueRows[k] == r) head = EnvelopeRowHead(order, k);
            grid->SetCellText(r, 1, head);
            grid->SetColumnUnit(frame.GetHeadingUnitId(table, r - 1, option), r);
        }
        grid->SetCellText(1, 0, SpanText(span));
        for (int p = 1; p <= n; ++p) {
            float x = 0, m = 0, v = 0, m2 = 0, v2 = 0, l = 0, l2 = 0;
            frame.GetPointValues(resultSet, arg, strip, span, p, x, m, v, m2, v2, l, l2, envelope ? kind : -1);
            if (envelope) LeastFirst(order, m, v, l, m2, v2, l2);
            const int c = p + 2;
            grid->SetCellValue(1, c, x);
            Put(grid, 2, c, m);
            Put(grid, 3, c, v);
            if (rows == 6) {
                Put(grid, 4, c, m2);
                Put(grid, 5, c, v2);
            } else if (rows == 8) {
                grid->SetCellValue(4, c, l);
                Put(grid, 5, c, m2);
                Put(grid, 6, c, v2);
                grid->SetCellValue(7, c, l2);
            }
        }
    }
}

// ------------------------------------------------------------ column actions

namespace resulttables {

// The grid of one support of the column-action reports: `columns`
// columns, the five rows of actions with their units.
CReportGrid* ColumnActionGrid(OutFrame& frame, CGlyph* container, PrintViewState* view, int support, int columns) {
    auto* grid = new CReportGrid(view);
    grid->SetQuantitiesInColumns(0);
    grid->SetColumnCount(columns);
    grid->SetRowCount(6);
    grid->SetHeaderRowCount(1);
    grid->SetHeaderColumnCount(2);
    container->AddChild(grid);
    InColumnsDataSet* columnsData = frame.Columns();
    grid->SetCellText(0, 0, LoadStr(kStrColNo) + LanguageWordSeparator() +
                                (columnsData ? columnsData->GetColumnLabel(support) : std::to_string(support)));
    const std::string headings[5] = {frame.GetColumnTableHeading(100, 1), frame.GetColumnTableHeading(100, 2),
                                     frame.GetColumnTableHeading(100, 3), LoadStr(kStrElasticRotation),
                                     LoadStr(kStrAxialShortening)};
    for (int r = 1; r <= 5; ++r) {
        grid->SetCellText(r, 0, headings[r - 1]);
        grid->SetColumnUnit(frame.GetHeadingUnitId(-1, r, 0), r);
    }
    // The rotation is a plain number of radians: its unit cell says so.
    grid->SetCellText(4, grid->GetHeaderColumnCount() - 1, LoadStr(kStrRadians));
    return grid;
}

// Rows 1..5 of a column from the main (or the reversal) values.
void PutActions(CReportGrid* grid, int col, const float v[10], bool reversal) {
    static const int main[5] = {0, 1, 2, 6, 8};
    static const int back[5] = {3, 4, 5, 7, 9};
    for (int r = 1; r <= 5; ++r) Put(grid, r, col, v[(reversal ? back : main)[r - 1]]);
}

}  // namespace resulttables

void BuildLoadCaseColumnActionTables(OutFrame& frame, CGlyph* container, PrintViewState* view) {
    InSpansDataSet* spans = frame.Spans();
    InLoadsDataSet* loads = frame.Loads();
    if (!container || !spans || !loads) return;
    const int cases = loads->numOfLoadCases;
    int columns = 6;
    for (int p = 0; p < cases; ++p) {
        const int d = Definition(frame, p);
        if (d < 0) return;
        columns += d == 0 || d == 1 ? 1 : d == 2 ? 2 : d == 3 ? 4 : 0;
    }
    container->SetHeaderText(LoadStr(kStrLoadCase) + " - " + LoadStr(kStrColumnActions));
    std::vector<std::string> titles;
    loads->GetLoadCaseTitles(titles, false);
    InGeneralDataSet* general = frame.General();
    const bool prestressed = !general || general->GetPrestressedIndicator() != 'N';
    for (int s = 1; s <= spans->numOfSupports; ++s) {
        CReportGrid* grid = ColumnActionGrid(frame, container, view, s, columns);
        static const int sets[4] = {32962, 32963, 32964, 32965};
        for (int k = 0; k < 4; ++k) {
            grid->SetCellText(0, 2 + k, LoadStr(sets[k]));
            float v[10];
            frame.GetColumnActionValues(sets[k], -1, s, v, -1);
            PutActions(grid, 2 + k, v, false);
        }
        int col = 6;
        for (int p = 0; p < cases; ++p) {
            const int d = Definition(frame, p);
            if (d < 0) return;
            std::string heading = LoadTypeLabel(*loads, p, loads->loadCaseInfo.Get(p + 1).loadType);
            if (heading.empty() && static_cast<size_t>(p) < titles.size()) heading = titles[static_cast<size_t>(p)];
            const std::string reversal = heading + LanguageWordSeparator() + LoadStr(kStrReversal);
            float v[10];
            frame.GetColumnActionValues(32966, p, s, v, 15150);
            if (d == 0 || d == 1) {
                grid->SetCellText(0, col, heading);
                PutActions(grid, col++, v, false);
            } else if (d == 2 || d == 3) {
                grid->SetCellText(0, col, heading);
                PutActions(grid, col++, v, false);
                grid->SetCellText(0, col, reversal);
                PutActions(grid, col++, v, true);
                if (d == 3) {
                    frame.GetColumnActionValues(32966, p, s, v, -1);
                    grid->SetCellText(0, col, heading);
                    PutActions(grid, col++, v, false);
                    grid->SetCellText(0, col, reversal);
                    PutActions(grid, col++, v, true);
                }
            }
        }
        if (!prestressed)
            for (int c = 2; c <= 5; ++c) grid->SetColumnHidden(c, true);
    }
}

void BuildCombinationColumnActionTables(OutFrame& frame, CGlyph* container, PrintViewState* view) {
    InSpansDataSet* spans = frame.Spans();
    if (!container || !spans) return;
    container->SetHeaderText(LoadStr(kStrLoadCombinations) + " - " + LoadStr(kStrColumnActions));
    static const int sets[4] = {13401, 21735, 21733, 21734};
    for (int s = 1; s <= spans->numOfSupports; ++s) {
        CReportGrid* grid = ColumnActionGrid(frame, container, view, s, 10);
        for (int k = 0; k < 4; ++k) {
            const std::string heading = LoadStr(sets[k]);
            grid->SetCellText(0, 2 + 2 * k, heading);
            grid->SetCellText(0, 3 + 2 * k, heading + LanguageWordSeparator() + LoadStr(kStrReversal));
            float v[10];
            frame.GetColumnActionValues(sets[k], -1, s, v, -1);
            PutActions(grid, 2 + 2 * k, v, false);
            PutActions(grid, 3 + 2 * k, v, true);
        }
    }
}

// ------------------------------------------------------------ secondary forces

void BuildSecondaryForcesTable(OutFrame& frame, CGlyph* container, PrintViewState* view, int captionId) {
    InSpansDataSet* spans = frame.Spans();
    InPrestressDataSet* prestress = frame.Prestress();
    if (!container) return;
    container->SetHeaderText(LoadStr(captionId));
    if (!spans || !prestress) return;
    static const int headings[10] = {33319, 33340, 33335, 33336, 33318, 33337, 33338, 33339, 33144, 33314};
    const int rows = (spans->leftCantilever + spans->numOfSpans + spans->rightCantilever) * 2 + 2;
    for (int t = 1; t <= prestress->tendonCount; ++t)
        for (int s = 1; s <= frame.StripCount(); ++s) {
            auto* grid = new CReportGrid(view);
            grid->SetHeaderText(frame.FormatStripTitle(static_cast<short>(s), 1, static_cast<short>(t), 0, 0, 0));
            grid->SetColumnCount(10);
            grid->SetRowCount(rows);
            grid->SetHeaderRowCount(2);
            grid->SetHeaderColumnCount(0);
            container->AddChild(grid);
            for (int c = 0; c < 10; ++c) {
                grid->SetCellText(0, c, LoadStr(headings[c]));
                grid->SetColumnUnit(frame.GetHeadingUnitId(0, c, 0), c);
            }
            int row = 2;
            for (int j = spans->GetFirstMember(); j <= spans->GetLastMember(); ++j)
                for (int end = 0; end <= 1; ++end, ++row) {
                    grid->SetCellValue(row, 0, static_cast<float>(j));
                    grid->SetCellText(row, 1, LoadStr(end == 0 ? kStrLeft : kStrRight));
                    for (int q = 0; q < 8; ++q)
                        grid->SetCellValue(row, 2 + q, frame.tendonSecondaryActions.Get(t, s - 1, j, end, q));
                }
        }
}

// ------------------------------------------------------------ the report by id

CGlyph* BuildFrameTables(OutFrame& frame, PrintViewState* view, int reportId, const std::vector<int>* context) {
    auto container = std::make_unique<CGlyph>(view);
    auto arg = [&](size_t i) { return context && context->size() > i ? (*context)[i] : -1; };
    const int strips = frame.StripCount();
    auto diagram = [&](int resultSet, int a) {
        BuildColumnMomentsTable(frame, container.get(), view, resultSet, a, -1);
        for (int s = 1; s <= strips; ++s)
            BuildMomentShearTable(frame, container.get(), view, resultSet, a, s, -1, false);
    };
    auto envelope = [&](int resultSet, int a) {
        BuildColumnMomentsTable(frame, container.get(), view, resultSet, a, -1);
        for (int s = 1; s <= strips; ++s)
            BuildMomentShearTable(frame, container.get(), view, resultSet, a, s, -1, true);
    };
    switch (reportId) {
    case 10050: case 10051: case 10052: diagram(reportId, arg(0)); break;
    case 13365: case 13399: case 32962: case 32963: case 32964: case 32965: diagram(reportId, -1); break;
    case 13401: case 21735: case 33888: envelope(reportId, -1); break;
    case 21744: envelope(21734, arg(0)); break;
    case 21798: envelope(21733, arg(0)); break;
    case 32966: {
        const int loadCase = arg(0), kind = arg(1);
        BuildColumnMomentsTable(frame, container.get(), view, 32966, loadCase, kind);
        const int d = Definition(frame, loadCase);
        if (d < 0) break;
        for (int s = 1; s <= strips; ++s) {
            if (d == 0 || d == 1) BuildMomentShearTable(frame, container.get(), view, 32966, loadCase, s, -1, false);
            else if (d == 2 || d == 3)
                BuildMomentShearTable(frame, container.get(), view, 32966, loadCase, s, kind, true);
        }
        break;
    }
    case 21737:
        if (arg(0) == 21732) BuildLoadCaseColumnActionTables(frame, container.get(), view);
        else if (arg(0) == 21485) BuildCombinationColumnActionTables(frame, container.get(), view);
        break;
    case 21730: BuildSecondaryForcesTable(frame, container.get(), view, 21730); break;
    default: break;
    }
    return container.release();
}

// ------------------------------------------------------------ frame properties

namespace resulttables {

constexpr int kStrAnalysisStiffness = 84912;
constexpr int kStrSpanningMembersUsed = 84913;
constexpr int kStrStripColumnsUsed = 84914;
constexpr int kStrPanelModelUsed = 84915;
constexpr int kStrColumnStripShare = 84916;
constexpr int kStrWholeColumnsUsed = 84917;
constexpr int kStrInertiaAbove = 429;
constexpr int kStrInertiaBelow = 431;

// What the frame analysis takes of the properties above: a note of the
// members' stiffness and, on a frame of a column and a middle strip, the
// second moment each strip's model gives each column.
void AddAnalysisStiffness(OutEframe& item, InSpansDataSet& spans, CGlyph* root, PrintViewState* view) {
    auto* doc = dynamic_cast<CFrameDoc*>(item.GetDocument());
    OutFrame* frame = doc ? doc->GetOutFrame() : nullptr;
    const int strips = frame ? frame->StripCount() : 1;
    auto* note = new CTextGlyph(view);
    note->SetHeaderText(LoadStr(kStrAnalysisStiffness));
    note->SetLineSpacing(1.0f);
    note->SetMarginsInChars(1, 1, 1, 1);
    note->AddLine(LoadStr(kStrSpanningMembersUsed), 0, false);
    note->AddLine(LoadStr(strips == 2 ? kStrStripColumnsUsed : kStrWholeColumnsUsed), 0, false);
    if (strips == 2) note->AddLine(LoadStr(kStrPanelModelUsed), 0, false);
    root->AddChild(note);
    if (strips != 2 || !frame) return;
    auto* grid = new CReportGrid(view);
    grid->SetColumnCount(6);
    grid->SetRowCount(spans.numOfSupports + 3);
    grid->SetHeaderRowCount(3);
    grid->SetHeaderColumnCount(0);
    grid->SetHeaderText(LoadStr(kStrAnalysisStiffness));
    root->AddChild(grid);
    const int inertia = item.GetHeadingUnitId(2, 2);
    grid->SetCellText(1, 0, item.GetColumnTableHeading(2, 0));
    grid->SetCellText(1, 1, LoadStr(kStrColumnStripShare));
    grid->SetColumnUnit(653, 1);
    for (int strip = 1; strip <= 2; ++strip)
        for (int side = 1; side <= 2; ++side) {
            const int c = 2 * strip + side - 1;
            grid->SetCellText(0, c, LoadStr(strip == 1 ? kStrColumnStrip : kStrMiddleStrip));
            grid->SetCellText(1, c, LoadStr(side == 1 ? kStrInertiaAbove : kStrInertiaBelow));
            grid->SetColumnUnit(inertia, c);
        }
    for (int s = 1; s <= spans.numOfSupports; ++s) {
        const int r = s + 2;
        grid->SetCellValue(r, 0, static_cast<float>(s));
        grid->SetCellValue(r, 1, static_cast<float>(100.0 * frame->StripLateralFactor(1, s)));
        for (int strip = 1; strip <= 2; ++strip)
            for (int side = 1; side <= 2; ++side)
                if (item.columnLength.Get(s, side) > 1.0f)
                    grid->SetCellValue(r, 2 * strip + side - 1,
                                       static_cast<float>(item.columnInertia.Get(s, side) *
                                                          frame->StripLateralFactor(strip, s)));
    }
}

}  // namespace resulttables

CGlyph* BuildFramePropertiesTables(OutEframe& item, PrintViewState* view) {
    auto root = std::make_unique<CGlyph>(view);
    root->SetHeaderText(LoadStr(21727));
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    if (!spans) return root.release();
    const bool left = spans->leftCantilever != 0, right = spans->rightCantilever != 0;
    for (int r = spans->GetFirstMember(); r <= spans->GetLastMember(); ++r) {
        // The segments beyond an end support without a cantilever belong
        // to the end span's table.
        std::vector<std::pair<int, int>> segments;  // (row, segment)
        auto take = [&](int row) {
            for (int k = 1; k <= item.segmentCount.Get(row); ++k) segments.emplace_back(row, k);
        };
        if (r == 1 && !left) take(0);
        take(r);
        if (r == spans->numOfSpans && !right) take(r + 1);
        const int n = static_cast<int>(segments.size());
        auto* grid = new CReportGrid(view);
        grid->SetQuantitiesInColumns(0);
        grid->SetColumnCount(2 + n);
        grid->SetRowCount(4);
        grid->SetHeaderRowCount(1);
        grid->SetHeaderColumnCount(2);
        grid->SetHeaderText(FormatC("Span %d", r));
        root->AddChild(grid);
        for (int q = 0; q < 3; ++q) {
            grid->SetCellText(q + 1, 0, item.GetSpanTableHeading(1, q));
            grid->SetColumnUnit(item.GetHeadingUnitId(1, q), q + 1);
        }
        for (int k = 0; k < n; ++k) {
            const auto [row, seg] = segments[static_cast<size_t>(k)];
            grid->SetCellValue(1, 2 + k, item.segmentLength.Get(row, seg));
            grid->SetCellValue(2, 2 + k, item.segmentInertia.Get(row, seg));
            grid->SetCellValue(3, 2 + k, item.segmentArea.Get(row, seg));
        }
    }
    auto* grid = new CReportGrid(view);
    grid->SetColumnCount(7);
    grid->SetRowCount(spans->numOfSupports + 2);
    grid->SetHeaderRowCount(2);
    grid->SetHeaderColumnCount(0);
    grid->SetHeaderText(LoadStr(kStrColumnMembers));
    root->AddChild(grid);
    for (int c = 0; c < 7; ++c) {
        grid->SetCellText(0, c, item.GetColumnTableHeading(2, c));
        grid->SetColumnUnit(item.GetHeadingUnitId(2, c), c);
    }
    for (int s = 1; s <= spans->numOfSupports; ++s) {
        grid->SetCellValue(s + 1, 0, static_cast<float>(s));
        for (int side = 1; side <= 2; ++side) {
            const int c = side == 1 ? 1 : 4;
            grid->SetCellValue(s + 1, c, item.columnArea.Get(s, side));
            grid->SetCellValue(s + 1, c + 1, item.columnInertia.Get(s, side));
            grid->SetCellValue(s + 1, c + 2, item.columnLength.Get(s, side));
        }
    }
    AddAnalysisStiffness(item, *spans, root.get(), view);
    return root.release();
}

// ------------------------------------------------------------ tendon forces

namespace resulttables {

struct TendonForceFrame {
    InGeneralDataSet* general = nullptr;
    InSpansDataSet* spans = nullptr;
    InPrestressDataSet* prestress = nullptr;
    OutXLocation* points = nullptr;
    int strips = 1;
    bool Complete() const { return spans && prestress && points; }
};

TendonForceFrame ForceFrame(OutPrestressForces& item) {
    TendonForceFrame f;
    f.general = dynamic_cast<InGeneralDataSet*>(item.GetDataSet(0, 0));
    f.spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    f.prestress = dynamic_cast<InPrestressDataSet*>(item.GetDataSet(16, 0));
    if (auto* doc = dynamic_cast<CFrameDoc*>(item.GetDocument())) f.points = doc->GetOutXLocation();
    f.strips = f.general ? std::max(1, std::abs(static_cast<int>(f.general->numOfStrips))) : 1;
    return f;
}

// The first and last point of a span's tendon-force range; the span's own
// points where the range is not laid out.
void ForceRange(const OutXLocation& xloc, int span, int& first, int& last) {
    first = xloc.spanPoints.Get(span, 17);
    last = xloc.spanPoints.Get(span, 18);
    if (first < 1 || last < first) {
        first = xloc.spanPoints.Get(span, 1);
        last = xloc.spanPoints.Get(span, 2);
    }
}

// Whether the tendon has strands in the strip at any of its points: a
// strip it is laid out in with no tendons (a middle strip of 0 tendons)
// carries no force.
bool StripHasTendons(OutPrestressForces& item, const TendonForceFrame& f, int t, int s) {
    for (int j = f.prestress->firstSpan.Get(t, s); j <= f.prestress->lastSpan.Get(t, s); ++j) {
        const int first = f.points->spanPoints.Get(j, 1), last = f.points->spanPoints.Get(j, 2);
        for (int p = std::max(first, 1); p <= last; ++p)
            if (static_cast<float>(item.strandCount.Get(t, s, p)) * item.tendonCount.Get(t, s, p) != 0.0f) return true;
    }
    return false;
}

constexpr int kStrNoTendonsInStrip = 86992;

}  // namespace resulttables

std::string TendonForceTitle(OutPrestressForces& item, int tendon, int strip) {
    // A strip without tendons has no extension to show.
    const resulttables::TendonForceFrame f = resulttables::ForceFrame(item);
    const bool none = f.Complete() && !resulttables::StripHasTendons(item, f, tendon, strip);
    std::string title = item.FormatStripTitle(static_cast<short>(strip), 1, static_cast<short>(tendon), none ? 0 : 1,
                                              item.grossExtension.Get(strip, tendon), item.GetColumnUnitId(-1, 6));
    if (auto* prestress = dynamic_cast<InPrestressDataSet*>(item.GetDataSet(16, 0)))
        title += " - " + prestress->FormatTendonDescription(static_cast<short>(tendon), static_cast<short>(strip));
    return title;
}

CGlyph* BuildTendonForceTables(OutPrestressForces& item, PrintViewState* view) {
    auto root = std::make_unique<CGlyph>(view);
    const TendonForceFrame f = ForceFrame(item);
    if (!f.Complete()) return root.release();
    for (int t = 1; t <= f.prestress->tendonCount; ++t)
        for (int s = 1; s <= f.strips; ++s) {
            auto* group = new CGlyph(view);
            root->AddChild(group);
            group->SetHeaderText(TendonForceTitle(item, t, s));
            // No forces per strand for strands that are not there: the
            // strip says it has no tendons.
            if (!StripHasTendons(item, f, t, s)) {
                auto* text = new CTextGlyph(view);
                text->AddLine(LoadStr(kStrNoTendonsInStrip));
                group->AddChild(text);
                continue;
            }
            for (int j = f.prestress->firstSpan.Get(t, s); j <= f.prestress->lastSpan.Get(t, s); ++j) {
                const int first = f.points->spanPoints.Get(j, 1), last = f.points->spanPoints.Get(j, 2);
                if (first < 1 || last < first) continue;
                auto* grid = new CReportGrid(view);
                group->AddChild(grid);
                grid->SetQuantitiesInColumns(0);
                grid->SetColumnCount(last - first + 4);
                grid->SetRowCount(7);
                grid->SetHeaderRowCount(0);
                grid->SetHeaderColumnCount(3);
                grid->SetCellText(1, 0, LoadStr(33096));
                grid->SetCellText(3, 0, LoadStr(21735));
                grid->SetCellText(5, 0, LoadStr(33174));
                grid->SetCellText(6, 0, LoadStr(32780));
                grid->SetCellText(0, 1, LoadStr(15101));
                grid->SetCellText(1, 1, LoadStr(33175));
                grid->SetCellText(2, 1, LoadStr(33176));
                grid->SetCellText(3, 1, LoadStr(33175));
                grid->SetCellText(4, 1, LoadStr(33176));
                for (int q = 0; q <= 6; ++q) grid->SetColumnUnit(item.GetColumnUnitId(-1, q), q);
                grid->SetHeaderText(FormatC("Span %d", j));
                for (int p = first; p <= last; ++p) {
                    const int c = 3 + p - first;
                    const TendonPointForce P = item.pointForces.Get(t, s, p);
                    const float n = static_cast<float>(item.strandCount.Get(t, s, p)) * item.tendonCount.Get(t, s, p);
                    grid->SetCellValue(0, c, f.points->points.Get(p, 0) - f.spans->GetRowStart(j));
                    grid->SetCellValue(1, c, P.transferForce);
                    grid->SetCellValue(2, c, n * P.transferForce);
                    grid->SetCellValue(3, c, P.serviceForce);
                    grid->SetCellValue(4, c, n * P.serviceForce);
                    grid->SetCellValue(5, c, P.slope);
                    grid->SetCellValue(6, c, P.height);
                }
            }
        }
    return root.release();
}

CGlyph* BuildTendonForceCharts(OutPrestressForces& item, PrintViewState* view) {
    auto root = std::make_unique<CGlyph>(view);
    const TendonForceFrame f = ForceFrame(item);
    if (!f.Complete()) return root.release();
    float lo = 0.0f, hi = 100.0f;
    bool pending = true;
    const bool left = f.spans->leftCantilever != 0, right = f.spans->rightCantilever != 0;
    const float origin = f.spans->GetRowStart(f.spans->GetFirstMember());
    const std::string transferText = LoadStr(33096), serviceText = LoadStr(21735), averageText = LoadStr(33187);
    for (int t = 1; t <= f.prestress->tendonCount; ++t)
        for (int s = 1; s <= f.strips; ++s) {
            auto* chart = new CSpansChart2D(view);
            chart->SetKind(14);
            root->AddChild(chart);
            chart->SetHeaderText(TendonForceTitle(item, t, s));
            chart->SetSpacing(10);
            chart->SetSize(600, 120);
            chart->ShowLegend(true);
            chart->ShowYTitle(true);
            chart->ShowSupportLabels(true, false);
            chart->ShowXTitle(true);
            chart->SetXTitleOnTop(false);
            chart->SetMarginsInChars(3, 0, 3, 0);
            chart->EnableReadout(true);
            // The span list as the moment charts have it: x 0 at the first
            // member's start.
            chart->AddSpan(left ? f.spans->spanLength.Get(0) : 0.0f);
            for (int k = 1; k <= f.spans->numOfSpans; ++k) chart->AddSpan(f.spans->spanLength.Get(k));
            chart->AddSpan(right ? f.spans->spanLength.Get(f.spans->numOfSpans + 1) : 0.0f);
            chart->SetNoLeftCantilever(!left);
            chart->SetNoRightCantilever(!right);
            // A strip without tendons draws no force per strand.
            if (!StripHasTendons(item, f, t, s)) {
                chart->SetFooterText(LoadStr(kStrNoTendonsInStrip));
                continue;
            }

            const int startSpan = f.prestress->firstSpan.Get(t, s), endSpan = f.prestress->lastSpan.Get(t, s);
            const float effStart = f.prestress->effectiveStart.Get(t, s), effEnd = f.prestress->effectiveEnd.Get(t, s);
            const int startPoint = static_cast<int>(item.tendonStartPoint.Get(t, s));
            const int endPoint = static_cast<int>(item.tendonEndPoint.Get(t, s));
            auto forcesAt = [&](int p, float& transfer, float& service) {
                int at = p;
                if (startPoint > 0 && p < startPoint) at = startPoint;
                if (endPoint > 0 && p > endPoint) at = endPoint;
                const TendonPointForce P = item.pointForces.Get(t, s, at);
                transfer = P.transferForce;
                service = P.serviceForce;
            };
            float prevX = 0, prevT = 0, prevS = 0;
            {
                int first = 0, last = 0;
                ForceRange(*f.points, startSpan, first, last);
                for (int p = first; p <= last && p >= 1; ++p) {
                    const float x = f.points->points.Get(p, 0);
                    if (x > effStart) {
                        prevX = x;
                        forcesAt(p, prevT, prevS);
                        if (pending) {
                            lo = std::min(prevT, prevS);
                            pending = false;
                        }
                        break;
                    }
                }
            }
            std::vector<ChartLine> transferLines, serviceLines;
            auto line = [&](std::vector<ChartLine>& list, float x1, float y1, float x2, float y2, const DrawPen* pen,
                            int curve, const std::string& legend) {
                ChartLine l;
                l.x1 = x1 - origin;
                l.y1 = y1;
                l.x2 = x2 - origin;
                l.y2 = y2;
                l.pen = pen;
                l.curveId = curve;
                l.legend = legend;
                list.push_back(l);
            };
            std::vector<ChartLine> averages;
            for (int i = f.spans->GetFirstMember(); i <= f.spans->GetLastMember(); ++i) {
                if (i < startSpan || i > endSpan) continue;
                int first = 0, last = 0;
                ForceRange(*f.points, i, first, last);
                if (first < 1) continue;
                const float x1 = f.points->points.Get(first, 0), x2 = f.points->points.Get(last, 0);
                const float mean = item.spanForces.Get(t, s, i).serviceForce;
                line(averages, x1, mean, x2, mean, CGDIProvider::GetLightGrayPen(), 2, averageText);
                // The mean's value shown at the middle of its line.
                auto* dot = new RoundDot((x1 + x2) / 2 - origin, mean, 0, 2, 1, 1, 1, std::string(), 1, 0);
                dot->SetLastStyle(0);
                chart->AddDot(dot);
                for (int p = first; p <= last; ++p) {
                    const float x = f.points->points.Get(p, 0);
                    float transfer = 0, service = 0;
                    forcesAt(p, transfer, service);
                    ChartReadoutPoint r;
                    r.x = x - origin;
                    if (prevX >= effStart && prevX <= effEnd && x >= effStart && x <= effEnd) {
                        r.AddValue(transfer, 0, false);
                        r.AddValue(service, 1, false);
                        chart->AddReadoutPoint(r);
                        line(transferLines, prevX, prevT, x, transfer, CGDIProvider::GetBluePen(), 0, transferText);
                        line(serviceLines, prevX, prevS, x, service, CGDIProvider::GetRedPen(), 1, serviceText);
                        lo = std::min({lo, transfer, service});
                        hi = std::max({hi, transfer, service});
                        prevX = x;
                        prevT = transfer;
                        prevS = service;
                    } else {
                        r.AddValue(0, -1, false);
                        r.AddValue(0, -1, false);
                        chart->AddReadoutPoint(r);
                    }
                }
            }
            for (const ChartLine& l : averages) chart->AddLine(l);
            chart->AddLines(transferLines);
            chart->AddLines(serviceLines);
        }
    ExpandRangeByFraction(&lo, &hi, 0.2f);
    for (int k = 0; k < root->GetChildCount(); ++k)
        if (auto* chart = dynamic_cast<CChart2D*>(root->GetChild(k))) {
            float a = lo;
            if (CMyUtil::Sign(lo) == CMyUtil::Sign(hi) && CMyUtil::Sign(lo) != 0) a = std::floor(lo / 10.0f) * 10.0f;
            chart->SetYRange(a, hi);
        }
    return root.release();
}

// ------------------------------------------------------------ tendon actions

namespace resulttables {

// A table of the tendon actions: its title, the headings in the row above
// the units, which fill the last header row.
CReportGrid* TendonActionGrid(OutPrestact& item, CGlyph* parent, PrintViewState* view, const std::string& title,
                              int table, const std::vector<int>& headings, int rows, int headerRows) {
    auto* grid = new CReportGrid(view);
    parent->AddChild(grid);
    grid->SetHeaderText(title);
    grid->SetColumnCount(static_cast<int>(headings.size()));
    grid->SetRowCount(rows);
    grid->SetHeaderRowCount(headerRows);
    grid->SetHeaderColumnCount(0);
    for (int c = 0; c < static_cast<int>(headings.size()); ++c) {
        grid->SetCellText(headerRows - 2, c, LoadStr(headings[static_cast<size_t>(c)]));
        grid->SetColumnUnit(item.GetTableColumnUnitId(table, c), c);
    }
    return grid;
}

}  // namespace resulttables

CGlyph* BuildTendonActionTables(OutPrestact& item, PrintViewState* view) {
    auto root = std::make_unique<CGlyph>(view);
    auto* general = dynamic_cast<InGeneralDataSet*>(item.GetDataSet(0, 0));
    auto* prestress = dynamic_cast<InPrestressDataSet*>(item.GetDataSet(16, 0));
    auto* columns = dynamic_cast<InColumnsDataSet*>(item.GetDataSet(2, 0));
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    if (!prestress) return root.release();
    const int strips = general ? std::max(1, std::abs(static_cast<int>(general->numOfStrips))) : 1;
    auto label = [&](short column) { return columns ? columns->GetColumnLabel(column) : std::to_string(column); };
    constexpr short kind = 2;
    for (short t = 1; t <= prestress->tendonCount; ++t)
        for (short s = 1; s <= strips; ++s) {
            auto* group = new CGlyph(view);
            root->AddChild(group);
            std::string tendon = " - " + LoadStr(33020) + LanguageWordSeparator() + std::to_string(t);
            if (strips == 2) tendon += " : " + item.FormatStripTitle(s, 0, 0, 0, 0.0f, 0);
            tendon += " - " + prestress->FormatTendonDescription(t, s);
            // 1. The distributed forces.
            // The walk along the tendon leaves a record every few mm; a
            // row is a piece of the tendon's profile (a parabola, a
            // straight, an arc) within one span, from its start to its end
            // with the load there: the records that lie whole on it, end to
            // end. A record across a break (over the end of a reverse
            // curve) is a row of its own, and without the solved profile
            // each record is one.
            const int distributed = item.loadCounts.Get(t, s, kind, 1);
            if (distributed > 0) {
                const std::vector<float> breaks = tendonactions::ProfileBreaks(item, t, s);
                std::vector<std::pair<TendonLineLoad, TendonLineLoad>> pieces;  // first and last record
                int lastPiece = -1;
                for (int k = 1; k <= distributed; ++k) {
                    const TendonLineLoad& r = item.distributedLoads.Get(t, s, kind, k);
                    const int piece =
                        spans ? tendonactions::WholePieceOf(*spans, breaks, r.column, r.startLocation, r.endLocation)
                              : -1;
                    if (piece >= 0 && piece == lastPiece && pieces.back().second.column == r.column &&
                        pieces.back().second.typeCode == r.typeCode &&
                        std::fabs(pieces.back().second.endLocation - r.startLocation) < 1.0f)
                        pieces.back().second = r;
                    else
                        pieces.emplace_back(r, r);
                    lastPiece = piece;
                }
                CReportGrid* g = TendonActionGrid(item, group, view, LoadStr(33304) + tendon, 0,
                                                  {33308, 33309, 33285, 33310, 33311, 33312, 33313, 33314},
                                                  static_cast<int>(pieces.size()) + 2, 2);
                int row = 2;
                for (const auto& [first, last] : pieces) {
                    g->SetCellValue(row, 0, static_cast<float>(row - 1));
                    g->SetCellValue(row, 1, first.prestressForce);
                    g->SetCellText(row, 2, label(first.column));
                    g->SetCellValue(row, 3, first.startLocation);
                    g->SetCellValue(row, 4, first.startValue);
                    g->SetCellValue(row, 5, last.endLocation);
                    g->SetCellValue(row, 6, last.endValue);
                    g->SetCellValue(row, 7, first.transferFactor);
                    ++row;
                }
            }
            // 2. The concentrated forces of the tendon's shape.
            const int points = item.loadCounts.Get(t, s, kind, 2);
            std::vector<int> shape;
            for (int k = 1; k <= points; ++k) {
                const short code = item.pointLoads.Get(t, s, kind, k).spareCode;
                if (code >= -6 && code <= -1) shape.push_back(k);
            }
            if (!shape.empty()) {
                CReportGrid* g = TendonActionGrid(item, group, view, LoadStr(33305) + tendon, 1,
                                                  {33308, 33285, 33316, 33309, 33315, 33314},
                                                  static_cast<int>(shape.size()) + 2, 2);
                int row = 2;
                for (int k : shape) {
                    const PointLoadRecord& r = item.pointLoads.Get(t, s, kind, k);
                    g->SetCellValue(row, 0, static_cast<float>(k));
                    g->SetCellText(row, 1, label(r.refColumn));
                    g->SetCellValue(row, 2, r.distance);
                    g->SetCellValue(row, 3, r.spareB);
                    g->SetCellValue(row, 4, r.load);
                    g->SetCellValue(row, 5, r.spareC);
                    ++row;
                }
            }
            // 3. The anchorage moments, the last of each end.
            const int moments = item.loadCounts.Get(t, s, kind, 3);
            const PointLoadRecord* ends[2] = {nullptr, nullptr};
            for (int k = 1; k <= moments; ++k) {
                // The record itself, not a copy: its address is kept past the loop.
                const PointLoadRecord& r = item.pointMoments.Get(t, s, kind, k);
                if (r.spareCode == -1) ends[0] = &r;
                if (r.spareCode == -2) ends[1] = &r;
            }
            if (ends[0] || ends[1]) {
                CReportGrid* g = TendonActionGrid(
                    item, group, view, LoadStr(33306) + tendon, 2,
                    {33317, 33318, 33309, 33319, 33320, 33314, 33321, 33318, 33309, 33319, 33320, 33314}, 3, 2);
                for (int end = 0; end < 2; ++end) {
                    if (!ends[end]) continue;
                    const PointLoadRecord& r = *ends[end];
                    const float values[6] = {r.load, r.spareA, r.spareB, static_cast<float>(r.refColumn), r.distance,
                                             r.spareC};
                    for (int c = 0; c < 6; ++c) g->SetCellValue(2, 6 * end + c, values[c]);
                }
            }
            // 4. The changes of centroid: at the section model's points,
            // then at the columns.
            std::vector<std::pair<const PointLoadRecord*, const PointLoadRecord*>> changes;
            auto firstOf = [&](const TendonLoadRows<PointLoadRecord>& list, int count, short code, short column) {
                for (int k = 0; k <= count; ++k) {
                    const PointLoadRecord& r = list.Get(t, s, kind, k);
                    if (r.spareCode == code && (code != -7 || r.refColumn == column)) return &r;
                }
                return static_cast<const PointLoadRecord*>(nullptr);
            };
            short highest = 0;
            for (int k = 1; k <= points; ++k) highest = std::max(highest, item.pointLoads.Get(t, s, kind, k).spareCode);
            for (int k = 1; k <= moments; ++k)
                highest = std::max(highest, item.pointMoments.Get(t, s, kind, k).spareCode);
            for (short code = 1; code <= highest; ++code) {
                const PointLoadRecord* a = firstOf(item.pointLoads, points, code, 0);
                const PointLoadRecord* b = firstOf(item.pointMoments, moments, code, 0);
                if (a || b) changes.emplace_back(a, b);
            }
            if (spans)
                for (int c = spans->GetFirstMember(); c <= spans->GetLastMember(); ++c) {
                    const PointLoadRecord* a = firstOf(item.pointLoads, points, -7, static_cast<short>(c));
                    const PointLoadRecord* b = firstOf(item.pointMoments, moments, -7, static_cast<short>(c));
                    if (a || b) changes.emplace_back(a, b);
                }
            if (!changes.empty()) {
                CReportGrid* g = TendonActionGrid(item, group, view, LoadStr(33307) + tendon, 3,
                                                  {33322, 33323, 33309, 33325, 33327, 33329, 33330, 33314},
                                                  static_cast<int>(changes.size()) + 3, 3);
                g->SetCellText(0, 3, LoadStr(33324));
                g->SetCellText(0, 5, LoadStr(33328));
                int row = 3;
                for (const auto& [a, b] : changes) {
                    const PointLoadRecord& any = b ? *b : *a;
                    g->SetCellText(row, 0, label(any.refColumn));
                    g->SetCellValue(row, 1, any.distance);
                    g->SetCellValue(row, 2, any.spareB);
                    g->SetCellValue(row, 3, a ? a->spareA : 0.0f);
                    g->SetCellValue(row, 4, a ? a->load : 0.0f);
                    g->SetCellValue(row, 5, b ? b->spareA : 0.0f);
                    g->SetCellValue(row, 6, b ? b->load : 0.0f);
                    g->SetCellValue(row, 7, any.spareC);
                    ++row;
                }
            }
        }
    return root.release();
}

// ------------------------------------------------------------ the hook

CGlyph* BuildItemTable(OutputDataItem& item, PrintViewState* view, int reportId, std::vector<int>* context) {
    if (auto* frame = dynamic_cast<OutFrame*>(&item)) return BuildFrameTables(*frame, view, reportId, context);
    if (auto* properties = dynamic_cast<OutEframe*>(&item)) return BuildFramePropertiesTables(*properties, view);
    if (auto* forces = dynamic_cast<OutPrestressForces*>(&item)) return BuildTendonForceTables(*forces, view);
    if (auto* design = dynamic_cast<OutFramedes*>(&item))
        return flexuralreports::BuildFlexuralDesignTables(*design, view, reportId, context);
    if (auto* actions = dynamic_cast<OutPrestact*>(&item)) return BuildTendonActionTables(*actions, view);
    if (auto* detail = dynamic_cast<OutDetreinf*>(&item)) return flexuralreports::BuildDetailedReinforcementTables(*detail, view);
    if (auto* shear = dynamic_cast<OutBeamShear*>(&item)) return beamshearreports::BuildBeamShearTables(*shear, view, reportId);
    if (auto* deflect = dynamic_cast<OutDeflect*>(&item)) return BuildDeflectionTables(*deflect, view, reportId);
    if (auto* punch = dynamic_cast<OutPunchShear*>(&item)) return BuildPunchingTables(*punch, view);
    if (auto* layout = dynamic_cast<OutDetrebar*>(&item)) return flexuralreports::BuildLayoutTables(*layout, view);
    return nullptr;
}

}  // namespace frameresults
