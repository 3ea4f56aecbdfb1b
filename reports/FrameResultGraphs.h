// The moment and shear charts of the frame analysis: for every design
// strip a bending-moment chart and a shear-force chart along the whole
// frame, one curve for a diagram (a load case, the prestress and secondary
// actions, the deflection sets, transfer, pre-existing and construction),
// two for an envelope (the combination envelopes and the load cases given
// as envelopes or moving loads).
#pragma once

#include <vector>

class CGlyph;
class CSpansChart2D;
class OutFrame;
class OutputDataItem;
class PrintViewState;

class OutDeflect;

namespace frameresults {

// A chart of the spans added to the report's stack of charts, set up as
// every stacked chart of the reports is (the page size and margins the
// pages print alike with, eight y intervals, the y title, the support
// labels, the x title below, the legend when asked for).
CSpansChart2D* NewStackedChart(CGlyph* parent, PrintViewState* view, int kind, bool legend);

// The deflections' charts of the pattern a report id names (see
// OutDeflect::BuildGraphic); null while the item has no results for it.
CGlyph* BuildDeflectionCharts(OutDeflect& item, PrintViewState* view, int reportId);
// Whether BuildDeflectionCharts gives charts for the report id, told
// without building them.
bool DeflectionChartsShown(OutDeflect& item, int reportId);

// The graphic report of the frame analysis by report type (the view id of
// its output-tree node) and context, in a new container; the container is
// empty for a type without charts.
CGlyph* BuildFrameGraphic(OutFrame& frame, PrintViewState* view, int reportType, const std::vector<int>* context);
// The two charts of one strip, appended to the container: one curve each
// (envelope false) or two.
void BuildMomentShearGraph(OutFrame& frame, CGlyph* container, PrintViewState* view, int resultSet, int arg,
                           int strip, int kind, bool envelope);
// Whether the shear rises, summed over the spans, from each span's first to
// its last point.
bool HasRisingShear(OutFrame& frame, int resultSet, int arg, int strip, int kind);
// The output items' graphic hook: the frame analysis' charts.
CGlyph* BuildItemGraphic(OutputDataItem& item, PrintViewState* view, int reportType, std::vector<int>* context);

}  // namespace frameresults
