// The report pages of a cross section's output tree: the warnings page,
// the input page (the drawing's shapes) and the flexural pages, which
// calculate their node first. The deciding label is the node's parent's
// when it has one, else its own. Null for a node that shows no page.
#pragma once

class CGlyph;
class CTreeDoc;
class CXSectionDoc;
class PrintViewState;

namespace xsreport {

CGlyph* BuildOutputGlyph(CXSectionDoc& doc, CTreeDoc* tree, int node, PrintViewState* view);
// The pages a column's report takes from the cross section: the drawing's
// and the output's messages, and the section's shapes.
CGlyph* WarningsPage(CXSectionDoc& doc, PrintViewState* view);
CGlyph* InputPage(CXSectionDoc& doc, PrintViewState* view);

}  // namespace xsreport
