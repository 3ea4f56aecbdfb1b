// The text reports of the analysis results: the moment and shear tables of
// every result set of the frame analysis with the column moments and
// reactions, the column actions by load case and by combination, the
// tendons' secondary forces, the frame properties (span segments and
// column members) and the tendon forces, with the tendon-force chart.
#pragma once

#include <string>
#include <vector>

class CGlyph;
class OutDeflect;
class OutEframe;
class OutFrame;
class OutPrestact;
class OutPrestressForces;
class OutputDataItem;
class PrintViewState;

class OutPunchShear;

namespace frameresults {

// The frame analysis' text report by its caption id and context (see
// OutFrame::BuildTable); the container is empty for an id without tables.
CGlyph* BuildFrameTables(OutFrame& frame, PrintViewState* view, int reportId, const std::vector<int>* context);

// The pieces of it, each appended to the container.
void BuildColumnMomentsTable(OutFrame& frame, CGlyph* container, PrintViewState* view, int resultSet, int arg,
                             int kind);
void BuildMomentShearTable(OutFrame& frame, CGlyph* container, PrintViewState* view, int resultSet, int arg,
                           int strip, int kind, bool envelope);
void BuildLoadCaseColumnActionTables(OutFrame& frame, CGlyph* container, PrintViewState* view);
void BuildCombinationColumnActionTables(OutFrame& frame, CGlyph* container, PrintViewState* view);
void BuildSecondaryForcesTable(OutFrame& frame, CGlyph* container, PrintViewState* view, int captionId);

// The deflections' text report of the pattern a report id names (see
// OutDeflect::BuildTable); null while the item has no results for it.
CGlyph* BuildDeflectionTables(OutDeflect& item, PrintViewState* view, int reportId);
// Whether BuildDeflectionTables gives tables for the report id, told
// without building them.
bool DeflectionTablesShown(OutDeflect& item, int reportId);

// "Frame Properties": a span table per span row and the column members.
CGlyph* BuildFramePropertiesTables(OutEframe& item, PrintViewState* view);

// "Tendon Forces": the point tables of every tendon, strip and span, and
// the chart of the force per strand along the frame.
CGlyph* BuildTendonForceTables(OutPrestressForces& item, PrintViewState* view);
// The punching shear tables (OutPunchShear::BuildTable); null while the
// item's arrays do not cover the frame's supports.
CGlyph* BuildPunchingTables(OutPunchShear& item, PrintViewState* view);
// The "Tendon Actions" tables: per tendon and strip the distributed and
// concentrated forces of the tendon's shape, the anchorage moments and the
// forces from changes in centroids, of load kind 2.
CGlyph* BuildTendonActionTables(OutPrestact& item, PrintViewState* view);
CGlyph* BuildTendonForceCharts(OutPrestressForces& item, PrintViewState* view);
// The title of a tendon and strip in both tendon-force reports.
std::string TendonForceTitle(OutPrestressForces& item, int tendon, int strip);

// The output items' table hook.
CGlyph* BuildItemTable(OutputDataItem& item, PrintViewState* view, int reportId, std::vector<int>* context);

}  // namespace frameresults
