// The "Ultimate" graphic report of the flexural design: for one design
// strip three charts along the whole frame, one under the other, read from
// the design's stored results: the required top (positive) and bottom
// (negative) reinforcement, minimum, ultimate and total, with the detailed
// bars' cut-offs of the reinforcement layout; the design moment, minimum
// moment and the capacities of the initial and final design condition, once
// for the negative and once for the positive design moment of each point;
// and the neutral-axis parameter ku of both conditions with the plastic
// hinges marked.
#pragma once

class CGlyph;
class OutFramedes;
class PrintViewState;

namespace ultimatechart {

// Chart kinds (the axes' units: area, moment, a plain number).
constexpr int kReinforcementChartKind = 7;
constexpr int kCapacityChartKind = 8;
constexpr int kNeutralAxisChartKind = 9;

// Appends the strip's three charts to the parent, then either the design
// comments of its spans (in the assembled report, when no table of the
// caption has shown them) or the parent's footer note that they are in the
// text output. Reads the spans, the calculation points, the frame
// analysis's ultimate envelope, the reinforcement layout's bar groups and
// the design's records; changes nothing.
void BuildUltimateChart(OutFramedes& design, CGlyph* parent, PrintViewState* view, int captionId, short strip);

}  // namespace ultimatechart
