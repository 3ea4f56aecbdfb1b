// Frames for the frame-analysis tests: a beam of knife-edge supports made
// by File > New > Frame ("General" structural system), with the stand-ins
// the analysis reads until their own calculations exist filled in as the
// tests need them: the calculation points (every tenth of each span), the
// member table of each design strip, and the load cases written into the
// loads data set as its load tables hold them (with empty combination
// tables).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "tests/app/NewFrameCommand.h"

namespace frameanalysis {

// A load of one load case: a uniform or linearly varying load over a part
// of a span row (kind 0), a point load (1) or a point moment (2).
struct Load {
    int kind = 0;
    int span = 1;
    float start = 0.0f;  // mm from the span row's start
    float end = 0.0f;    // mm; a distributed load from start to end
    float w1 = 0.0f;     // kN/m, kN or kNm
    float w2 = 0.0f;
};

struct Case {
    short type = InLoadsDataSet::kExtraDead;
    short definition = 0;
    std::vector<Load> loads;
};

// A uniform load on the whole of span row s of a frame of spans `length`.
inline Load Uniform(int span, float w, float length = 6000.0f) { return Load{0, span, 0.0f, length, w, w}; }

// The calculation points: pointsPerSpan intervals in every span row, each
// row with its own points from its start to its end.
inline void FillPoints(CFrameDoc* doc, int intervals = 10) {
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    OutXLocation* xloc = doc->GetOutXLocation();
    const int rows = spans->numOfSpans + 2;
    xloc->spanPoints.Create(0, rows, 3);
    xloc->points.Create(0.0f, rows * (intervals + 1) + 1, 1);
    int p = 0;
    for (int row = spans->GetFirstMember(); row <= spans->GetLastMember(); ++row) {
        const float start = spans->GetRowStart(row), length = spans->spanLength.Get(row);
        xloc->spanPoints.At(row, 1) = p + 1;
        for (int k = 0; k <= intervals; ++k) xloc->points.At(++p, 0) = start + length * k / intervals;
        xloc->spanPoints.At(row, 2) = p;
    }
    xloc->pointCount = p;
}

// The point of span row `row` at tenth k (with FillPoints' default layout
// of a frame without a left cantilever).
inline int PointAt(int row, int k, int intervals = 10) { return (row - 1) * (intervals + 1) + k + 1; }

// The moment (kNm) of an end span of three equal continuous spans of
// length L (mm) on knife-edge supports, every span under w (kN/m), at u mm
// from the end support: the end reaction 0.4 wL less the load to u.
inline double EndSpanMoment(double w, double L, double u) {
    const double l = L / 1000.0, x = u / 1000.0;
    return 0.4 * w * l * x - w * x * x / 2.0;
}

// The member table of a strip: `members` equal members per span row, of
// the row's section (inertia m4 by span row; area 0.2 m2), modulus 30 GPa.
inline StripMemberTable MemberTable(CFrameDoc* doc, int members, const std::vector<double>& inertia = {}) {
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    StripMemberTable t;
    t.spanModulus = 3.0e7;
    t.columnModulus = 3.0e7;
    t.spanRows.resize(static_cast<size_t>(spans->numOfSpans + 2));
    const double origin = spans->GetRowStart(spans->GetFirstMember());
    for (int row = spans->GetFirstMember(); row <= spans->GetLastMember(); ++row) {
        const double start = (spans->GetRowStart(row) - origin) / 1000.0, length = spans->spanLength.Get(row) / 1000.0;
        const double I = static_cast<size_t>(row) < inertia.size() ? inertia[static_cast<size_t>(row)] : 6.67e-4;
        for (int k = 1; k <= members; ++k)
            t.spanRows[static_cast<size_t>(row)].push_back({0.2, I, start + length * k / members});
    }
    t.below.resize(static_cast<size_t>(spans->numOfSupports + 1));
    t.above.resize(static_cast<size_t>(spans->numOfSupports + 1));
    return t;
}

// Writes the cases into the loads data set, as its tables hold them (the
// distributed loads as span pieces, the rest as point and moment rows).
// The frame as a column and a middle strip of half the panel each (the
// reinforced frame's strips: each strip's model carries half the loads).
inline void HalfPanelStrips(CFrameDoc* doc) {
    doc->GetDataSets()->GetGeneralDataSet()->numOfStrips = 2;
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    for (int row = 0; row < spans->columnStripWidth.GetExtent(0) && row < spans->panelWidth.GetExtent(0); ++row)
        for (int end = 1; end <= 2; ++end) spans->columnStripWidth.At(row, end) = spans->panelWidth.Get(row, end) / 2.0f;
    // Each strip's points with a section of their own (section type 0, an
    // area of 0.2 m2), and the lateral distribution: half the panel's
    // action to each strip.
    OutXLocation* xloc = doc->GetOutXLocation();
    xloc->sectionProperties.Create(0.0f, 3, 2, 4);
    for (int strip = 1; strip <= 2; ++strip) xloc->sectionProperties.At(strip, 0, 2) = 2.0e5f;
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    for (int set = 0; set <= 1; ++set)
        for (int row = 0; row < loads->columnStripPercent.GetExtent(1); ++row)
            for (int k = 1; k <= 3; ++k) loads->columnStripPercent.At(set, row, k) = 50.0f;
}

inline void SetLoadCases(CFrameDoc* doc, const std::vector<Case>& cases) {
    InLoadsDataSet* loads = doc->GetDataSets()->GetLoadsDataSet();
    const int n = static_cast<int>(cases.size());
    loads->numOfLoadCases = static_cast<short>(n);
    loads->loadCaseInfo.Resize(n + 1);
    loads->loadCount.Resize(n + 1, 10);
    loads->loadCount.FillDefault();
    int most = 1;
    for (const Case& c : cases) most = std::max(most, static_cast<int>(c.loads.size()) + 1);
    loads->spanLoadSegments.Resize(n + 1, most);
    loads->pointLoads.Resize(n + 1, most);
    loads->momentLoads.Resize(n + 1, most);
    loads->diagramPointCount.Resize(n + 1, loads->diagramPointCount.GetExtent(1));
    loads->diagramPointCount.FillDefault();
    for (int c = 1; c <= n; ++c) {
        const Case& spec = cases[static_cast<size_t>(c - 1)];
        LoadCaseInfo& info = loads->loadCaseInfo.At(c);
        info.loadType = spec.type;
        info.loadDefinition = spec.definition;
        for (const Load& l : spec.loads) {
            if (l.kind == 0) {
                LoadSegmentRecord r;
                r.refColumn = static_cast<short>(l.span);
                r.startDistance = l.start;
                r.endDistance = l.end;
                r.startLoad = l.w1;
                r.endLoad = l.w2;
                loads->spanLoadSegments.At(c, ++loads->loadCount.At(c, 9)) = r;
            } else {
                PointLoadRecord r;
                r.refColumn = static_cast<short>(l.span);
                r.distance = l.start;
                r.load = l.w1;
                if (l.kind == 1) loads->pointLoads.At(c, ++loads->loadCount.At(c, 2)) = r;
                else loads->momentLoads.At(c, ++loads->loadCount.At(c, 3)) = r;
            }
        }
    }
    loads->numOfMovingGeneratedCases = 0;
    loads->numOfMovingCases = 0;
    // The combination rows of the frame's former cases do not fit the new
    // ones: every table starts empty, and a test writes the rows it needs.
    loads->combinationCount.Create(0, 9);
    for (int kind = InLoadsDataSet::kUltimate; kind <= InLoadsDataSet::kCharacteristic; ++kind)
        loads->ComboFactors(kind).Create(0.0f, 2, n + 3);
}

class FrameAnalysisTest : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a one-way slab of `spans` spans of `length` mm
    // without walls (storey heights 0, so knife-edge supports), a 200 slab
    // in panels 1000 wide designed whole (one design strip), no loads but
    // its self weight.
    // A frame made before is closed unsaved (File > New closes the current
    // frame, and would ask to save the loads the test wrote into it).
    CFrameDoc* NewBeam(int spans, int length = 6000) {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 3);
            Type(d, D::kSpans, std::to_string(spans));
            d.OnEditChange(D::kSpans);
            Type(d, D::kSpanLength, std::to_string(length));
            Type(d, D::kSlabDepth, "200");
            Type(d, D::kPanelWidth, "1000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
            Type(d, D::kInitialDead, "0");
            Type(d, D::kExtraDead, "0");
            Type(d, D::kHeightAbove, "0");
            Type(d, D::kHeightBelow, "0");
            Type(d, D::kLive, "0");
        });
        return doc;
    }

    // The frame's analysis item with the stand-ins of `strips` design
    // strips filled in (the same member table in each).
    OutFrame* Prepare(CFrameDoc* doc, int members = 10) {
        FillPoints(doc);
        OutFrame* frame = doc->GetOutFrame();
        frame->stripMemberTables.assign(static_cast<size_t>(frame->StripCount()), MemberTable(doc, members));
        return frame;
    }

    // The strip model of a beam of two spans of 8 m in members of 4 m
    // (span 1 [0, 4] [4, 8], span 2 [8, 12] [12, 16]) for one analysis
    // case; null when the beam or its model is not made.
    OutFrame* TwoSpanStripModel(CFrameDoc** doc) {
        *doc = NewBeam(2, 8000);
        if (!*doc) return nullptr;
        OutFrame* frame = Prepare(*doc, 2);
        if (frame->BuildStripModel(1) != 1) return nullptr;
        frame->analysisCaseCount = 1;
        return frame;
    }

    static InSpansDataSet* Spans(CFrameDoc* doc) { return doc->GetDataSets()->GetSpansDataSet(); }
    static InColumnsDataSet* Columns(CFrameDoc* doc) { return doc->GetDataSets()->GetColumnsDataSet(); }
    static InGeneralDataSet* General(CFrameDoc* doc) { return doc->GetDataSets()->GetGeneralDataSet(); }
    static InLoadsDataSet* Loads(CFrameDoc* doc) { return doc->GetDataSets()->GetLoadsDataSet(); }
};

// One straight tendon 50 mm below the centroid with 1000 kN over both spans
// of a two-span frame; its primary moment -50 kNm is the equivalent load.
inline void GiveStraightTendon(CFrameDoc* doc, char secondary = 'Y') {
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    InSpansDataSet* spans = doc->GetDataSets()->GetSpansDataSet();
    OutXLocation* xloc = doc->GetOutXLocation();
    prestress->tendonCount = 1;
    prestress->tendonSpacing.Create(0.0f, 2, 3);
    prestress->includeSecondaryEffects.Create('Y', 2);
    prestress->includeSecondaryEffects.At(1) = secondary;
    prestress->leftAnchoragePosition.Create(0.0f, 2, 3);
    prestress->rightAnchoragePosition.Create(0.0f, 2, 3);
    for (int s = 1; s <= 2; ++s) {
        prestress->leftAnchoragePosition.At(1, s) = spans->GetRowStart(1);
        prestress->rightAnchoragePosition.At(1, s) = spans->GetRowEnd(spans->numOfSpans);
    }
    OutPrestact* actions = doc->GetOutPrestact();
    actions->analysisLoadCounts.Create(0, 2, 3, 3, 4);
    actions->analysisLoads.Create(LoadSegmentRecord{}, 2, 3, 3, spans->numOfSpans + 1);
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    forces->pointForces.Create(TendonPointForce{}, 2, 3, xloc->pointCount + 1);
    forces->strandCount.Create(0, 2, 3, xloc->pointCount + 1);
    forces->tendonCount.Create(0.0f, 2, 3, xloc->pointCount + 1);
    forces->spanForces.Create(TendonSpanForce{}, 2, 3, spans->numOfSpans + 2);
    for (int strip = 1; strip <= 2; ++strip) {
        for (int stage = 1; stage <= 2; ++stage)
            for (int row = 1; row <= spans->numOfSpans; ++row) {
                LoadSegmentRecord r;
                r.refColumn = static_cast<short>(row);
                r.startDistance = 0.0f;
                r.endDistance = spans->spanLength.Get(row);
                r.startLoad = r.endLoad = -50.0f;
                actions->analysisLoads.Put(1, strip, stage, ++actions->analysisLoadCounts.At(1, strip, stage, 3), r);
            }
        for (int p = 1; p <= xloc->pointCount; ++p) {
            TendonPointForce& f = forces->pointForces.At(1, strip, p);
            f.height = -50.0f;  // 50 below the centroid
            f.serviceForce = 1000.0f;
            f.transferForce = 1200.0f;
            forces->strandCount.At(1, strip, p) = 1;
            forces->tendonCount.At(1, strip, p) = 1.0f;
        }
        for (int row = 1; row <= spans->numOfSpans; ++row) {
            forces->spanForces.At(1, strip, row).spanValue1 = 50.0f;
            forces->spanForces.At(1, strip, row).spanValue2 = 50.0f;
        }
    }
}

}  // namespace frameanalysis
