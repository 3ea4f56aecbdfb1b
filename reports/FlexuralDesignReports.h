// The text reports of the flexural design: the report of an output-tree
// node of the "Flexural Design", "Column Strip" or "Middle Strip" branch,
// chosen by the node's caption and the branch's, with the item's tables
// and design comments turned into report glyphs.
#pragma once

#include <vector>

class CGlyph;
class OutDetrebar;
class OutDetreinf;
class OutFramedes;
class CReportGrid;
class PrintViewState;
namespace flexreport {
struct Table;
struct TextBlock;
}

namespace flexuralreports {

// The design strip of a branch caption: 1 for "Flexural Design" (21740)
// and "Column Strip" (33021), 2 for "Middle Strip" (33022), 0 for any
// other.
int StripOfBranch(int branchCaption);

// The container of the node's tables (see OutFramedes::BuildTable): the
// "Ultimate" tables (13361) of the branch's strip with their comments;
// empty for a branch or node caption without a table of the item; null
// for the nodes whose tables are still to come (the view then says there
// is no output).
CGlyph* BuildFlexuralDesignTables(OutFramedes& design, PrintViewState* view, int captionId,
                                  const std::vector<int>* context);

// The container of a graphic report type of the item: the ultimate charts
// of types 172 and 178 (strip 1) and 175 (strip 2), the service stress
// charts of the service, permanent, pre-existing, characteristic and
// construction types and the transfer chart of the transfer types, for the
// type's strip; empty for any other type.
CGlyph* BuildFlexuralDesignGraphic(OutFramedes& design, PrintViewState* view, int reportType);

// A table record as the report grid shows it.
CReportGrid* MakeGrid(const flexreport::Table& table, PrintViewState* view);

// A block of report text lines as a text glyph of the view.
CGlyph* MakeTextGlyph(const flexreport::TextBlock& block, PrintViewState* view);

// The "Detailed Reinforcement" report (33235): a table per strip and span,
// each followed by its comments (an empty text when there are none).
CGlyph* BuildDetailedReinforcementTables(OutDetreinf& detail, PrintViewState* view);
// The "Reinforcement Layout" bar tables of every strip with their comments.
CGlyph* BuildLayoutTables(OutDetrebar& layout, PrintViewState* view);

}  // namespace flexuralreports
