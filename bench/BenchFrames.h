// The frames the analysis, combination and section benchmarks run on: a
// flat plate of equal 8000 mm spans made from New Frame settings, and the
// stand-ins of the strip model that its own input does not set up yet
// (calculation points at every tenth of a span, ten members a span and a
// column above and below every support).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"

namespace benchframes {

// A frame document of the program's kind with its data sets and output
// items: a flat plate of the given spans, 250 mm deep, 7000 mm panels and
// 400 x 400 columns 3000 mm high above (and below, when asked).
inline std::unique_ptr<CFrameDoc> MakeFlatPlate(int spanCount, bool columnsBelow) {
    // The program's document kinds, which name the data items the
    // analysis looks up.
    CDruxRegistry::Reset();
    RegisterProgramViews({{229, {"CFrameDoc", &CFrameDoc::CreateObject}}});
    NewFrameSettings settings;
    settings.spanCount = spanCount;
    settings.structuralSystem = 1;
    settings.spanLength = 8000.0f;
    settings.slabDepth = 250.0f;
    settings.slabPanelWidth = 7000.0f;
    settings.heightAbove = 3000.0f;
    if (columnsBelow) settings.heightBelow = 3000.0f;
    settings.internalColumnWidth = 400.0f;
    settings.internalColumnLength = 400.0f;
    settings.edgeColumnWidth = 400.0f;
    settings.edgeColumnLength = 400.0f;
    TheNewFrameSettings() = settings;
    auto doc = std::make_unique<CFrameDoc>();
    doc->EnsureDataSets(true);
    doc->CreateOutputItems();
    return doc;
}

// The strip model's stand-ins on a frame of MakeFlatPlate: fixed-base
// columns 3000 mm high, calculation points at every tenth of a span, and
// the member table (membersPerSpan members a span) for the first strips
// strips (0: every strip of the frame).
inline OutFrame* StandInStripModel(CFrameDoc& doc, int spanCount, int membersPerSpan, std::size_t strips) {
    FrameDataSets* sets = doc.GetDataSets();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    InColumnsDataSet* columns = sets->GetColumnsDataSet();
    for (int k = 1; k <= spans->numOfSupports; ++k) {
        columns->columnHeightAbove.At(k) = 3000.0f;
        columns->columnHeightBelow.At(k) = 3000.0f;
        columns->pinBaseBelow.At(k) = 'N';
    }

    OutXLocation* xloc = doc.GetOutXLocation();
    xloc->spanPoints.Create(0, spanCount + 2, 3);
    xloc->points.Create(0.0f, (spanCount + 2) * 11 + 1, 1);
    int p = 0;
    for (int row = 1; row <= spanCount; ++row) {
        xloc->spanPoints.At(row, 1) = p + 1;
        for (int k = 0; k <= 10; ++k)
            xloc->points.At(++p, 0) = spans->GetRowStart(row) + spans->spanLength.Get(row) * k / 10.0f;
        xloc->spanPoints.At(row, 2) = p;
    }
    xloc->pointCount = p;

    StripMemberTable table;
    table.spanModulus = table.columnModulus = 3.2e7;
    table.spanRows.resize(static_cast<std::size_t>(spanCount + 2));
    for (int row = 1; row <= spanCount; ++row)
        for (int k = 1; k <= membersPerSpan; ++k)
            table.spanRows[static_cast<std::size_t>(row)].push_back(
                {1.75, 9.1e-3 * (1.0 + 0.1 * (k % 3)), (spans->GetRowStart(row) + 800.0 * k) / 1000.0});
    table.below.assign(static_cast<std::size_t>(spanCount + 2), {true, 0.16, 2.13e-3});
    table.above.assign(static_cast<std::size_t>(spanCount + 2), {true, 0.16, 2.13e-3});
    OutEframe* properties = doc.GetOutEframe();
    properties->columnLength.Resize(spanCount + 2, 3);
    for (int k = 1; k <= spanCount + 1; ++k)
        properties->columnLength.At(k, 1) = properties->columnLength.At(k, 2) = 3000.0f;
    OutFrame* frame = doc.GetOutFrame();
    frame->stripMemberTables.assign(strips ? strips : static_cast<std::size_t>(frame->StripCount()), table);
    return frame;
}

// `cases` load cases on the frame of `spanCount` spans: each a uniform load on a different choice
// of spans (every third left out, 5 to 11 kN/m) and a 40 kN point load
// 2600 from the start of one span; `info` gives each case's kind.
inline void AddVariedLoadCases(FrameDataSets& sets, int spanCount, int cases,
                               const std::function<LoadCaseInfo(int)>& info) {
    InSpansDataSet* spans = sets.GetSpansDataSet();
    InLoadsDataSet* loads = sets.GetLoadsDataSet();
    loads->numOfLoadCases = cases;
    loads->loadCaseInfo.Resize(cases + 1);
    loads->loadCount.Resize(cases + 1, 10);
    loads->loadCount.FillDefault();
    loads->spanLoadSegments.Resize(cases + 1, spanCount + 1);
    loads->pointLoads.Resize(cases + 1, 2);
    for (int c = 1; c <= cases; ++c) {
        loads->loadCaseInfo.At(c) = info(c);
        for (int row = 1; row <= spanCount; ++row) {
            if ((row + c) % 3 == 0) continue;
            LoadSegmentRecord r;
            r.refColumn = static_cast<short>(row);
            r.endDistance = spans->spanLength.Get(row);
            r.startLoad = r.endLoad = 5.0f + static_cast<float>(c % 7);
            loads->spanLoadSegments.At(c, ++loads->loadCount.At(c, 9)) = r;
        }
        PointLoadRecord point;
        point.refColumn = static_cast<short>(1 + c % spanCount);
        point.distance = 2600.0f;
        point.load = 40.0f;
        loads->pointLoads.At(c, ++loads->loadCount.At(c, 2)) = point;
    }
}

}  // namespace benchframes
