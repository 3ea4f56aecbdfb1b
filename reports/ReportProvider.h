// The report builder: turns one node of a frame's output tree into a glyph
// tree (a chart, a table, or a small group of charts) that the report views
// lay out, draw, print and export. The node's label, and those of its
// parent and grandparent, choose the output item that builds the glyph and
// the context it gets; the input nodes build their charts from the frame's
// data sets. Glyphs returned are new and belong to the caller.
#pragma once

#include <optional>

#include <string>
#include <vector>

class CFrameDoc;
class Archive;
class CClipDC;
class CConcreteShapeChart2D;
class CSpansChart2D;
class CChart2D;
class CGlyph;
class CLoadsChart2D;
class CPrestressChart2D;
class CTreeDoc;
class InLoadsDataSet;
class InSpansDataSet;
class PrintViewState;

class CReportProvider {
public:
    CReportProvider() = default;
    virtual ~CReportProvider() = default;

    // The glyph tree of the node, or null when the node has no report or
    // its output item gives none.
    static CGlyph* BuildReportGlyph(CFrameDoc* doc, CTreeDoc* tree, int node, PrintViewState* view);
    // Whether BuildReportGlyph gives the node a glyph, told without building
    // it where the item's state alone decides; empty where only building
    // the report tells.
    static std::optional<bool> KnownReportShown(CFrameDoc* doc, CTreeDoc* tree, int node);
    // The chart of a graphic node by its report type (the node's view id).
    static CGlyph* BuildGraphicReport(CFrameDoc* doc, CTreeDoc* tree, int node, PrintViewState* view);
    // "Load Graphics": one loads chart per load case, headed "Load Case
    // <n> : <title>".
    static CGlyph* BuildLoadGraphics(CFrameDoc* doc, PrintViewState* view);
    // The loads chart of one load case (from 0).
    // loads graphics: with peaks above 0 the chart is drawn to the scale of
    // those distributed and point loads (all cases), else to its own.
    static CLoadsChart2D* CreateLoadCaseChart(const InLoadsDataSet& loads, const InSpansDataSet& spans,
                                              PrintViewState* view, int loadCase, float distributedPeak = 0.0f,
                                              float pointPeak = 0.0f);
    // loads graphics: a moment/shear diagram case (from 0) as its moment and
    // shear charts, an envelope case as the primary moment and shear and
    // the reversal moment and shear charts, in a group in that order.
    static CGlyph* BuildMomentShearCharts(const InLoadsDataSet& loads, const InSpansDataSet& spans,
                                          PrintViewState* view, int loadCase, bool envelope);
    // The largest |value| of the distributed loads (line and panel) and of
    // the point loads of the cases first..last (from 0); 0 when none.
    static void GetLoadPeaks(const InLoadsDataSet& loads, int first, int last, float* distributed, float* point);
    // "Frame Graphics": the elevation and the plan of the concrete
    // outline, headed "Elevation view" and "Plan view".
    static CGlyph* BuildFrameGraphics(CFrameDoc* doc, CTreeDoc* tree, PrintViewState* view);
    // The outline chart of the frame: type 0 the full elevation, 1 the
    // elevation, 2 the plan, 3 the spans alone; subdued 1 draws the outline
    // as a background.
    static CConcreteShapeChart2D* CreateElevationChart(const InSpansDataSet& spans, PrintViewState* view, int type,
                                                       int subdued = 1);
    // Fills an outline chart with the spans and the outline of that type,
    // as a background.
    static void FillElevationChart(CConcreteShapeChart2D& chart, const InSpansDataSet& spans, int type);
    // The chart cleared and given the frame's spans (the end rows at least
    // half as long as the columns at the end supports, except for type 3)
    // and, unless the type is 3, the y range, the outline segments and
    // circles of that view of the frame model and, except in the plan, its
    // support symbols.
    static void AddElevationOutline(CSpansChart2D& chart, const InSpansDataSet& spans, int viewKind, int subdued);
    // One support symbol under curve 12345 (kept out of drawing files):
    // kind 0 a pin, 1 a hatched base, 2 a break line; side 1 above the
    // level.
    static void DrawSupportSymbol(CChart2D& chart, float x, float y, float width, float height, int side, int kind,
                                  int subdued);
    // "Prestress Profiles" "Graphics": the container (tagged
    // kTendonProfileTag) refilled with one profile chart per tendon row of
    // the prestress data set: the elevation outline with the profiles of
    // the strip's tendons (the row's own current, the others grey), its
    // profile points, the anchorages and number tags at the tendon ends,
    // headed with the tendon and strip.
    static void BuildTendonProfileCharts(CFrameDoc* doc, CGlyph* container, PrintViewState* view);
    // --- prestress profile heights report
    // "Prestress Profiles" "Text": per tendon and strip the tables
    // "Profile Heights" and "Critical Profile Points", one per span; null
    // for a frame without tendons.
    static CGlyph* BuildProfileHeightsReport(CFrameDoc* doc, PrintViewState* view);
    // Whether BuildProfileHeightsReport, and BuildTendonProfileCharts (a
    // chart at least), give a glyph: told without building them.
    static bool ProfileHeightsShown(CFrameDoc* doc);
    static bool TendonProfileChartsShown(CFrameDoc* doc);
    // --- end of prestress profile heights report
    // The profile chart of one tendon row (from 0) of the prestress grid;
    // null when the row holds no tendon or the frame has no spans.
    static CPrestressChart2D* CreateTendonProfileChart(CFrameDoc* doc, int row, PrintViewState* view);
    // Rebuilds the tendon-profile charts found under the root (for another
    // device) and arranges the root again; a root without them is left as
    // it is.
    static void RebuildTendonProfileCharts(CFrameDoc* doc, PrintViewState* view, CClipDC* dc, CGlyph* root);
    static constexpr int kTendonProfileTag = 600000;
    // "Warnings": the page "Errors and Warnings" with a section "Input" of
    // the messages of the input check, run again first, and a section
    // "Output" of the last calculation's, each with one text glyph per
    // message (or the line that there are none).
    static CGlyph* BuildErrorsAndWarningsPage(CFrameDoc* doc, PrintViewState* view);
    // The composed report of the ticked nodes: the title block, then the
    // report of the chosen nodes (below).
    // The chosen nodes of the output tree composed into the root: its
    // folders as headed sections, pruned of the folders that hold nothing,
    // the "Input" folder as the Input section. allNodes: every check box
    // that is not disabled; inputOnly: the "Input" branch only. True when
    // a chosen node gave nothing (it is then marked red in the tree).
    static bool BuildReport(CFrameDoc* doc, CGlyph* root, CTreeDoc* tree, bool allNodes, bool inputOnly);
    // incomplete: whether a ticked node gave nothing (it is then marked red
    // in the tree).
    static CGlyph* BuildComposedReport(CFrameDoc* doc, CTreeDoc* tree, PrintViewState* view,
                                       bool* incomplete = nullptr);

    // The title block that opens every report of the frame: the project
    // lines of the general data, the document's path, the version line,
    // the product's title and its notice, centred in the title font.
    static CGlyph* BuildTitlePage(CFrameDoc* doc, PrintViewState* view);
    // The section headed "Input" appended to the parent: with tables the
    // input tables group by group, and each graphic node that is not -1,
    // in the report's order (nothing when the section would be empty).
    static void BuildInputSection(CFrameDoc* doc, CGlyph* parent, CTreeDoc* tree, bool tables, int frameNode,
                                  int loadNode, int profileTextNode, int profileGraphicsNode, int reinforcementNode,
                                  int inputTextNode);
    // The tables of one input group (0 to 16) appended to the section.
    static void AddInputTables(CFrameDoc* doc, CGlyph* section, PrintViewState* view, int group);
    // The caption of a table of one record of a grid.
    static std::string GetInputTableCaption(CFrameDoc* doc, int gridId, int record);
    // The material properties of the materials the frame uses.
    static void AddMaterialPropertiesTables(CFrameDoc* doc, CGlyph* section);
    // Installs what a document's material property tables are made with
    // (CDruxDoc::AddMaterialPropertiesGlyph); once is enough.
    static void InstallMaterialTableHooks();

    // The report of the results file: the report of every enabled check
    // node of the frame's output tree (only the "Input" branch when
    // inputOnly), as BuildReport composes it; no node is marked.
    static CGlyph* BuildResultsReport(CFrameDoc* doc, PrintViewState* view, bool inputOnly);
    // The results file's content: that report written as XML (nothing when
    // it is empty).
    static void WriteResultsXml(CFrameDoc& doc, Archive& ar, bool inputOnly);

    // Colours every check node that gives no glyph grey and gives the
    // others back their colour (green input nodes stay green); names the
    // load-case nodes from the loads. Nodes whose items are not built yet
    // are grey.
    static void RefreshOutputTree(CFrameDoc* doc);
};

// The grey of output-tree nodes without a report.
constexpr unsigned kTreeColourNoOutput = 0x00808080;
