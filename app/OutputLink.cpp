#include "app/OutputLink.h"

#include "app/ConfigSetting.h"
#include "graphics/ChartPens.h"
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
    // The charts of results draw with the user's chart pens.
    chartpens::SetSource([](int index, DrawPen* out) {
        const ConfigPen* pen = CConfigSetting::GetChartPen(index);
        if (!pen) return false;
        const int style = pen->style == ConfigPen::kDot ? DrawPen::kDot
                          : pen->style == ConfigPen::kSolid ? DrawPen::kSolid : DrawPen::kDash;
        *out = DrawPen{style, pen->width, pen->colour};
        return true;
    });
    OutputGlyphHooksRef().buildTable = frameresults::BuildItemTable;
    // The results file beside a saved frame: the report of its output tree.
    FrameFileHooksRef().writeResultsXml = [](CFrameDoc& doc, Archive& ar, bool inputOnly) {
        CReportProvider::WriteResultsXml(doc, ar, inputOnly);
    };
}

}  // namespace app_output
