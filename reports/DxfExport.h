// Exporting a graphic view to a drawing file: the view's page is drawn into
// a DXF writer at the scales of its first chart, so that every chart of the
// view writes itself as lines, polygons and texts on the option layers.
#pragma once

#include <functional>
#include <string>

class CChart2D;
class CGlyph;
class PrintViewState;

// The first chart of the tree, depth first from the root; null when none.
CChart2D* FindFirstChart(CGlyph* root);

// The file the export proposes: the document's folder and file title (a
// prestress chart adds " Prestress Profiles"), with ".dxf".
std::string ProposedDxfPath(const std::string& documentPath, bool prestressChart);

// Writes the view's tree to the file. False, with message 33871's text in
// *error, when the tree has no chart or the file could not be written.
bool ExportViewToDxf(PrintViewState& view, const std::string& path, std::string* error);

// The "DXF Export Options" sheet that the export of a view shows before its
// file dialog (the window side installs it): false when the user cancels.
// Until one is installed the options as they stand are used.
using DxfOptionsPrompt = std::function<bool(bool prestressChart)>;
void SetDxfOptionsPrompt(DxfOptionsPrompt prompt);
const DxfOptionsPrompt& GetDxfOptionsPrompt();
