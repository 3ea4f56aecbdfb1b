// The report pages of a cross section's output tree: the warnings page,
// the input page (the drawing's shapes) and the flexural pages, which
// calculate their node first. The deciding label is the node's parent's
// when it has one, else its own. Null for a node that shows no page.
#pragma once

#include <vector>

#include "design/SectionRecords.h"
#include "foundation/MultiDimArray.h"

class CGlyph;
class CReportGrid;
class OutXSection;
class CTreeDoc;
class CXSectionDoc;
class PrintViewState;

namespace xsreport {

CGlyph* BuildOutputGlyph(CXSectionDoc& doc, CTreeDoc* tree, int node, PrintViewState* view);
// The pages a column's report takes from the cross section: the drawing's
// and the output's messages, and the section's shapes.
CGlyph* WarningsPage(CXSectionDoc& doc, PrintViewState* view);
CGlyph* InputPage(CXSectionDoc& doc, PrintViewState* view);

// The result tables of a cross section's results item (the caller owns
// what is returned). The flexural report of "Flexural Capacity" (33793) or
// "Flexural Design" (21740): the summary table (a second row when the two
// directions bend opposite ways), the design comments and one layer table
// per direction shown, of the capacity or the design snapshot; any other
// id gives no layer table.
CGlyph* BuildFlexuralTable(OutXSection& item, PrintViewState* view, int reportId);
// The working-stress report: its summary table, comments and the service
// snapshot's layer tables.
CGlyph* BuildWorkingStressTable(OutXSection& item, PrintViewState* view);
// One direction of a layer snapshot: a row per layer of the section.
CReportGrid* BuildLayerTable(OutXSection& item, const MultiDimArray<SectionLayer>& store, short dir,
                             PrintViewState* view);
// "Design Comments:-" and a line per non-empty comment of the indices;
// null when all are empty.
CGlyph* BuildDesignComments(OutXSection& item, const std::vector<int>& indices, PrintViewState* view);

}  // namespace xsreport
