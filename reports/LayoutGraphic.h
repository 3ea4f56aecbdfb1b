// The graphic report of the reinforcement layout: for every design strip
// a reinforcement chart of the frame elevation with every bar of the
// layout drawn at its depth between its two ends (the chart the
// reinforcement input draws its layers with), and the strip's design
// comments or a pointer to them in the text report.
#pragma once

class CGlyph;
class CReinChart2D;
class OutDetrebar;
class PrintViewState;

namespace layoutgraphic {

// The view type of the composed report view, which prints the comments
// with the charts.
inline constexpr int kComposedReportView = 41;

// A new container of every strip's chart (and comments), or null while the
// layout is not calculated. The caller owns it.
CGlyph* BuildLayoutGraphic(OutDetrebar& layout, PrintViewState* view);
// The chart of one strip (from 1); the caller owns it.
CReinChart2D* BuildStripChart(OutDetrebar& layout, PrintViewState* view, short strip);
// The strip's design comments as text blocks, span by span; null when the
// strip has no design comment (the flat-slab note alone is none).
CGlyph* BuildDesignCommentsGlyph(OutDetrebar& layout, PrintViewState* view, short strip);
// Whether the strip has the flat-slab note or any design comment.
bool HasDesignComments(OutDetrebar& layout, short strip);

}  // namespace layoutgraphic
