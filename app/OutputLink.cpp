#include "app/OutputLink.h"

#include "graphics/TextGlyph.h"
#include "output/OutputDataItem.h"
#include "reports/FrameResultGraphs.h"
#include "reports/FrameResultTables.h"
#include "reports/ReportProvider.h"
#include "document/frame/FrameDoc.h"

namespace app_output {

void Install() {
    OutputGlyphHooksRef().makeTextGlyph = [](PrintViewState* view, const std::string& line, int align,
                                             bool singleLine) -> CGlyph* {
        auto* glyph = new CTextGlyph(view);
        glyph->AddLine(line, align, singleLine);
        return glyph;
    };
    OutputGlyphHooksRef().buildGraphic = frameresults::BuildItemGraphic;
    OutputGlyphHooksRef().buildTable = frameresults::BuildItemTable;
    // The results file beside a saved frame: the report of its output tree.
    FrameFileHooksRef().writeResultsXml = [](CFrameDoc& doc, Archive& ar, bool inputOnly) {
        CReportProvider::WriteResultsXml(doc, ar, inputOnly);
    };
}

}  // namespace app_output
