// The text reports of the flexural design: the report of an output-tree
// node of the "Flexural Design", "Column Strip" or "Middle Strip" branch,
// chosen by the node's caption and the branch's, with the item's tables
// and design comments turned into report glyphs.
#pragma once

#include <vector>

class CGlyph;
class OutFramedes;
class PrintViewState;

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

}  // namespace flexuralreports
