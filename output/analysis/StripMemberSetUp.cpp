// The member tables of the design strips from the frame's own records: the
// spanning members around the analysis points of every span with the
// sections the flexural design recorded there, and the end columns with
// their stiffness factors for the strip. Lengths in mm here; the tables
// hold m, m2, m4 and kN/m2.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "design/OutFramedes.h"
#include "document/DruxDoc.h"
#include "document/GridDataItem.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"

namespace stripmembers {

template <class Item>
Item* FindItem(CDruxDoc* doc) {
    if (!doc) return nullptr;
    COutputDataItemList* list = doc->GetOutputItemList();
    if (!list) return nullptr;
    for (int i = 0; i < list->GetCount(); ++i)
        if (auto* item = dynamic_cast<Item*>(list->GetAt(i))) return item;
    return nullptr;
}

// The section of a strip at a point: area and second moment (mm2, mm4) and
// the inertia limit.
struct PointSection {
    double area = 0.0, inertia = 0.0, limit = 0.0;
    bool filled = false;
};

// What a spanning member reads besides its point: the points, the flexural
// design and the design data, found once for a strip's table.
struct MemberInputs {
    OutXLocation* xloc = nullptr;
    OutFramedes* design = nullptr;
    InDesignDataSet* designData = nullptr;
};

MemberInputs MemberInputsOf(OutFrame& frame, CDruxDoc* doc) {
    return MemberInputs{frame.Points(), FindItem<OutFramedes>(doc), frame.Design()};
}

void AddBeamMember(OutFrame& frame, const MemberInputs& in, StripMemberTable& table, int strip, int span, int point,
                   double start, double end, double& position);

}  // namespace stripmembers

bool OutFrame::BuildStripMemberTables() {
    OutXLocation* xloc = Points();
    InSpansDataSet* spans = Spans();
    if (!xloc || !spans || xloc->spanPoints.GetNumDims() != 2 || xloc->spanPoints.GetExtent(1) < 5) return false;
    bool ranges = false;
    for (int i = 0; i <= spans->numOfSpans + 1; ++i) ranges = ranges || xloc->spanPoints.Get(i, 3) > 0;
    // The points' section types are the sections the records fall back on:
    // type 1 on, for every strip (the item's constructed table holds no
    // type).
    const MultiDimArray<float>& types = xloc->sectionProperties;
    const bool sections = types.GetNumDims() == 3 && types.GetExtent(0) > StripCount() && types.GetExtent(1) > 1 &&
                          types.GetExtent(2) > 0;
    if (!ranges || !sections) return false;
    stripMemberTables.clear();
    for (int s = 1; s <= StripCount(); ++s) stripMemberTables.push_back(BuildStripMemberTable(s));
    return true;
}

StripMemberTable OutFrame::BuildStripMemberTable(int strip) {
    StripMemberTable table;
    InSpansDataSet* spans = Spans();
    InGeneralDataSet* general = General();
    OutXLocation* xloc = Points();
    if (!spans || !general || !xloc) return table;
    const int n = spans->numOfSpans;
    table.spanRows.resize(static_cast<size_t>(n + 2));
    table.below.resize(static_cast<size_t>(std::max<int>(spans->numOfSupports, 0) + 1));
    table.above.resize(table.below.size());

    framecode::ConcreteGrade grade;
    if (framecode::ReadConcreteGradeOrDefault(general->GetItemList(), general->spanConcrete, grade))
        table.spanModulus = static_cast<double>(grade.meanModulus) * 1000.0;
    if (framecode::ReadConcreteGradeOrDefault(general->GetItemList(), general->columnConcrete, grade))
        table.columnModulus = static_cast<double>(grade.meanModulus) * 1000.0;
    memberKind = 1;

    double position = 0.0;
    auto pointX = [xloc](int b) { return static_cast<double>(xloc->points.Get(b, 0)); };
    const stripmembers::MemberInputs inputs = stripmembers::MemberInputsOf(*this, document);
    auto addMember = [&](int span, int point, double start, double end) {
        stripmembers::AddBeamMember(*this, inputs, table, strip, span, point, start, end, position);
    };
    for (int i = 0; i <= n + 1; ++i) {
        const bool cantilever = (i == 0 && spans->leftCantilever) || (i == n + 1 && spans->rightCantilever);
        if ((i >= 1 && i <= n) || cantilever) {
            const int first = xloc->spanPoints.Get(i, 3), last = xloc->spanPoints.Get(i, 4);
            for (int b = first; b >= 1 && b <= last; ++b) {
                const double start = b == first ? spans->GetRowStart(i) : (pointX(b - 1) + pointX(b)) / 2.0;
                const double end = b == last && b != first ? spans->GetRowEnd(i) : (pointX(b) + pointX(b + 1)) / 2.0;
                addMember(i, b, start, end);
            }
        } else if (i == 0) {
            if (spans->spanLength.Get(0) >= 0.0f)
                addMember(0, xloc->spanPoints.Get(1, 3), spans->GetRowStart(0), spans->GetRowStart(1));
        } else if (spans->spanLength.Get(n + 1) > 0.0f) {
            addMember(i, xloc->spanPoints.Get(n, 4), spans->GetRowEnd(n), spans->GetRowEnd(n + 1));
        }
    }

    // The end columns.
    OutEframe* properties = FrameProperties();
    InLoadsDataSet* loads = Loads();
    double S = 0.0;
    for (int i = 1; i <= n; ++i) S += spans->spanLength.Get(i);
    const int lines = spans->numOfSupports;
    const bool oneStrip = std::abs(static_cast<int>(general->numOfStrips)) == 1;
    for (int k = 0; k < 2; ++k) {
        const int R = k == 0 ? 1 : lines;
        if (R < 1 || (k == 1 && R == 1)) continue;
        float f = 1.0f;
        if (!oneStrip && loads) {
            float p;
            if (k == 0) p = lines == 1 && spans->leftCantilever ? loads->columnStripPercent.Get(0, 0, 3)
                                                                : loads->columnStripPercent.Get(0, 1, 1);
            else p = loads->columnStripPercent.Get(0, R - 1, 3);
            f = strip == 1 ? p / 100.0f : 1.0f - p / 100.0f;
        }
        double g = 1.0;
        if (n > 1 && S > 0.0) g = std::pow(static_cast<double>(spans->spanLength.Get(k == 0 ? 1 : n)) / S, 4);
        const double Z = g * f;
        endColumnFactors[k] = static_cast<float>(Z);
        if (!properties) continue;
        for (int side = 1; side <= 2; ++side) {  // 1 above, 2 below
            if (!(properties->columnLength.Get(R, side) > 1.0f)) continue;
            const double area = properties->columnArea.Get(R, side) / 1.0e6;
            const double inertia = properties->columnInertia.Get(R, side) / 1.0e12 * Z;
            if (!(area > 0.0)) continue;
            StripMemberTable::ColumnMember& c = side == 1 ? table.above[static_cast<size_t>(R)] : table.below[static_cast<size_t>(R)];
            c.present = true;
            c.area = area;
            c.inertia = inertia;
            memberKind = side == 1 ? 2 : 3;
        }
    }
    return table;
}

void OutFrame::KeepAnalysedRows(StripMemberTable& table) {
    InSpansDataSet* spans = Spans();
    if (!spans) return;
    const int first = spans->GetFirstMember(), last = spans->GetLastMember();
    double shift = 0.0;
    for (int row = 0; row < static_cast<int>(table.spanRows.size()); ++row) {
        auto& members = table.spanRows[static_cast<size_t>(row)];
        if (row >= first && row <= last) continue;
        if (row < first && !members.empty()) shift = std::max(shift, members.back().endX);
        members.clear();
    }
    for (auto& members : table.spanRows)
        for (auto& m : members) m.endX -= shift;
}

double OutFrame::StripLateralFactor(int strip, int line) {
    InSpansDataSet* spans = Spans();
    InGeneralDataSet* general = General();
    InLoadsDataSet* loads = Loads();
    if (!spans || !general || !loads || std::abs(static_cast<int>(general->numOfStrips)) == 1) return 1.0;
    const int lines = spans->numOfSupports;
    // The percentage at the start of the span the line begins; the last
    // line takes the end of the span before it, and a single line after a
    // left cantilever the cantilever's end.
    float p;
    if (lines == 1 && spans->leftCantilever) p = loads->columnStripPercent.Get(0, 0, 3);
    else if (line < lines) p = loads->columnStripPercent.Get(0, line, 1);
    else p = loads->columnStripPercent.Get(0, line - 1, 3);
    return strip == 1 ? p / 100.0 : 1.0 - p / 100.0;
}

void OutFrame::SetColumnLineMembers(StripMemberTable& table, int strip) {
    InSpansDataSet* spans = Spans();
    OutEframe* properties = FrameProperties();
    if (!spans) return;
    const int lines = std::max<int>(spans->numOfSupports, 0);
    table.above.assign(static_cast<size_t>(lines + 1), StripMemberTable::ColumnMember{});
    table.below.assign(static_cast<size_t>(lines + 1), StripMemberTable::ColumnMember{});
    if (!properties) return;
    for (int line = 1; line <= lines; ++line) {
        const double f = StripLateralFactor(strip, line);
        for (int side = 1; side <= 2; ++side) {  // 1 above, 2 below
            if (!(properties->columnLength.Get(line, side) > 1.0f)) continue;
            const double area = properties->columnArea.Get(line, side) / 1.0e6;
            if (!(area > 0.0)) continue;
            StripMemberTable::ColumnMember& c =
                side == 1 ? table.above[static_cast<size_t>(line)] : table.below[static_cast<size_t>(line)];
            c.present = true;
            c.area = area;
            c.inertia = properties->columnInertia.Get(line, side) / 1.0e12 * f;
        }
    }
}

void OutFrame::AddBeamMember(StripMemberTable& table, int strip, int span, int point, double start, double end,
                             double& position) {
    stripmembers::AddBeamMember(*this, stripmembers::MemberInputsOf(*this, document), table, strip, span, point, start,
                                end, position);
}

void stripmembers::AddBeamMember(OutFrame& frame, const MemberInputs& in, StripMemberTable& table, int strip, int span,
                                 int point, double start, double end, double& position) {
    const double length = end - start;
    auto lastMember = [&table]() -> StripMemberTable::SpanMember* {
        for (auto row = table.spanRows.rbegin(); row != table.spanRows.rend(); ++row)
            if (!row->empty()) return &row->back();
        return nullptr;
    };
    if (!(length >= 0.0001) || position + length == position) {
        // Too short to be a member: the member before reaches over it.
        if (point != 1)
            if (StripMemberTable::SpanMember* before = lastMember()) before->endX += length / 1000.0;
        position += length;
        return;
    }
    OutXLocation* xloc = in.xloc;
    OutFramedes* design = in.design;
    InDesignDataSet* designData = in.designData;
    const double capFactor = designData ? designData->maxIeffRatio : 1.0;
    // The gross section of the point's section type: what a strip's
    // members take before the flexural design has run.
    auto grossOf = [&](int s) {
        stripmembers::PointSection q;
        if (xloc) {
            const int type = static_cast<int>(xloc->points.Get(point, s));
            q.area = xloc->sectionProperties.Get(s, type, 2);
            q.inertia = q.limit = xloc->sectionProperties.Get(s, type, 3);
        }
        return q;
    };
    // A design record gives the analysis a section once the design it
    // comes from is current (an edit resets the design item, and its records
    // then describe the frame before the edit) and the record holds both an
    // area and an effective second moment. The service checks fill the
    // area; the effective second moment comes only from a deflection
    // analysis. A point without such a record keeps its gross section, as
    // in the first calculation, whatever the design has run before.
    const bool designCurrent = design && design->IsCalculated();
    auto sectionOf = [&](int s) {
        if (designCurrent) {
            SectionResultRecord r = design->results.Get(s - 1, point, 0);
            if (r.analysisArea() > 0.0f && r.analysisInertia() > 0.0f) {
                stripmembers::PointSection q;
                q.area = r.analysisArea();
                q.inertia = r.analysisInertia();
                q.limit = r.inertiaLimit();
                q.filled = true;
                return q;
            }
        }
        return grossOf(s);
    };
    stripmembers::PointSection q = sectionOf(strip);
    double I = std::min(q.inertia, q.limit * capFactor), A = q.area;
    // The middle strip without a section of its own from the design takes
    // half the column strip's, where the design gave the column strip one.
    // Where it gave neither, each strip keeps its own gross section.
    if (strip == 2 && (!q.filled || I < 0.001 || A < 0.001)) {
        const stripmembers::PointSection c = sectionOf(1);
        if (c.filled) {
            I = std::min(c.inertia, c.limit * capFactor) * 0.5;
            A = c.area * 0.5;
        }
    }
    if (static_cast<size_t>(span) >= table.spanRows.size()) table.spanRows.resize(static_cast<size_t>(span) + 1);
    table.spanRows[static_cast<size_t>(span)].push_back({A / 1.0e6, I / 1.0e12, (position + length) / 1000.0});
    frame.memberKind = 1;
    position += length;
}
