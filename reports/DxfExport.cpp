#include "reports/DxfExport.h"

#include "foundation/MyUtil.h"
#include "graphics/Chart2D.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReportSettings.h"
#include "reports/DxfWriter.h"
#include "platform/StringTable.h"

namespace dxfexport {
constexpr int kStrExportFailed = 33871;  // "Error exporting DXF file."
constexpr int kStrPrestressProfiles = 33380;
}  // namespace dxfexport

CChart2D* FindFirstChart(CGlyph* root) {
    if (!root) return nullptr;
    if (auto* chart = dynamic_cast<CChart2D*>(root)) return chart;
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (CChart2D* chart = FindFirstChart(root->GetChild(i))) return chart;
    return nullptr;
}

std::string ProposedDxfPath(const std::string& documentPath, bool prestressChart) {
    std::string base = documentPath;
    const size_t slash = base.find_last_of("/\\");
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    if (prestressChart) base += " " + LoadStr(dxfexport::kStrPrestressProfiles);
    return base + ".dxf";
}

bool ExportViewToDxf(PrintViewState& view, const std::string& path, std::string* error) {
    CGlyph* root = view.GetRoot();
    CChart2D* chart = FindFirstChart(root);
    auto fail = [&] {
        if (error) *error = LoadStr(dxfexport::kStrExportFailed);
        return false;
    };
    if (!chart) return fail();
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    ReportSettingsPort& s = ReportSettings();
    bool written = false;
    {
        float xFactor = 1.0f, yFactor = 1.0f;
        s.GetDxfFactors(xFactor, yFactor);
        DXFWriterDC dxf(nullptr, xs, ys, xFactor, yFactor, path);
        dxf.SetTextScale(static_cast<float>(s.GetDxfPlotScale()) * s.GetDxfTextHeight(),
                         static_cast<float>(s.GetDxfPlotScale()));
        dxf.SetPrinting(true);
        for (const DxfLineType& t : DxfLineTypes()) dxf.AddLineType(t.name, t.description, t.pattern);
        dxf.AddOptionLayers();
        dxf.SetTextFont(s.GetDxfTextFont());
        dxf.SetView(&view);
        dxf.WriteHeader();
        if (dxf.HasError()) return fail();
        // The page and the charts' chart units all lie inside.
        dxf.SetClipRect(-1e9f, -1e9f, 1e9f, 1e9f);
        const bool wasPrinting = view.IsPrinting();
        view.SetPrinting(true);
        root->OnBeginPrinting(&dxf);
        CPrintInfo info;
        root->Draw(&dxf, &info);
        view.SetPrinting(wasPrinting);
        root->OnEndPrinting(&dxf);
        written = !dxf.HasError() && !dxf.GetPathName().empty();
    }
    return written ? true : fail();
}

namespace dxfexportprompt {
DxfOptionsPrompt& Prompt() {
    static DxfOptionsPrompt prompt;
    return prompt;
}
}  // namespace dxfexportprompt

void SetDxfOptionsPrompt(DxfOptionsPrompt prompt) { dxfexportprompt::Prompt() = std::move(prompt); }
const DxfOptionsPrompt& GetDxfOptionsPrompt() { return dxfexportprompt::Prompt(); }
