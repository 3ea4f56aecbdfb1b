// The report pages of a column's output tree: for a node below a rotation
// branch of "Defined", "Bar Size Range" or "Strength Range", and for the
// nodes of "Slenderness", the graphic page (the report text, the
// interaction chart with the design actions and the curve tables) or the
// text page (the tables alone), after the node's calculation when it is
// not calculated yet. Null for any other node (the cross section's pages
// serve the input and warnings).
#pragma once

class CColumnDoc;
class CGlyph;
class CTreeDoc;
class PrintViewState;

namespace columnreport {

CGlyph* BuildOutputGlyph(CColumnDoc& doc, CTreeDoc* tree, int node, PrintViewState* view);

}  // namespace columnreport
