#include "graphics/ReportSettings.h"

#include <algorithm>
#include <cmath>

#include "document/DocumentHost.h"
#include "foundation/MyUtil.h"
#include "platform/StringTable.h"

namespace {

ReportSettingsPort* g_port = nullptr;

}  // namespace

BuiltinReportSettings::BuiltinReportSettings() { Reset(); }

HeaderFooterField BuiltinReportSettings::DefaultField(int id) {
    switch (id) {
    case kFieldProgramVersion: return {1, 0, 0};
    case kFieldPageNumber: return {1, 1, 0};
    case kFieldDocumentPath: return {0, 0, 0};
    case kFieldProjectName: return {1, 2, 0};
    case kFieldProjectNumber: return {0, 1, 0};
    case kFieldDateTime: return {1, 2, 0};
    case kFieldDesigner: return {0, 2, 0};
    case kFieldFrameDescription: return {1, 2, 0};
    default: return {0, 0, 0};
    }
}

void BuiltinReportSettings::Reset() {
    std::fill(std::begin(margins), std::end(margins), 0.0f);
    RaiseMarginsToPrinter();
    printLineThickness = 0;
    realTimeScrolling = true;
    showFullVersion = true;
    truncateCellText = false;
    for (int i = 0; i < kHeaderFooterRecordCount; ++i) fields[i] = DefaultField(i);
    dxfPlotScale = 20;
    dxfTextHeight = 2.5f;
    dxfTextFont = "Arial.TTF";
    dxfOpenAfterExport = true;
    const int names[kDxfLayerCount] = {45023, 413, 45022, 21724, 412};
    for (int i = 0; i < kDxfLayerCount; ++i) dxfLayers[i] = {LoadStr(names[i]), i + 1, "Continuous"};
    currentDocument = nullptr;
    openProjectName.clear();
    spansPerRow = 8;
    reinSpansPerRow = 4;
    showAllTendons = true;
    dxfProfile = DxfProfileOptions();
    prestressDensity = 0;
    chartInfoAutoResize = chartInfoAutoReposition = true;
}

void BuiltinReportSettings::RaiseMarginsToPrinter() {
    // As the page options fit them: a margin not above the printer's
    // unprintable edge (the left one not above 15 mm) becomes that edge
    // plus 2 mm, rounded down to whole millimetres.
    PrinterPageInfo info = CMyUtil::GetPrinterPageInfo(nullptr);
    const float limits[4] = {std::max(info.marginLeft, 15.0f), info.marginTop, info.marginRight, info.marginBottom};
    for (int i = 0; i < 4; ++i)
        if (!(margins[i] > limits[i])) margins[i] = std::floor(limits[i] + 2.0f);
}

HeaderFooterField BuiltinReportSettings::GetHeaderFooterField(int id) const {
    return id >= 0 && id < kHeaderFooterRecordCount ? fields[id] : HeaderFooterField();
}

void BuiltinReportSettings::SetHeaderFooterField(int id, const HeaderFooterField& field) {
    if (id >= 0 && id < kHeaderFooterRecordCount) fields[id] = field;
}

DxfLayerOption BuiltinReportSettings::GetDxfLayer(int id) const {
    return id >= 0 && id < kDxfLayerCount ? dxfLayers[id] : DxfLayerOption();
}

CDruxDoc* BuiltinReportSettings::GetCurrentDocument() const {
    return currentDocument ? currentDocument : DocHost().GetCurrentDoc(229);
}

BuiltinReportSettings& BuiltinSettings() {
    static BuiltinReportSettings settings;
    return settings;
}

ReportSettingsPort& ReportSettings() { return g_port ? *g_port : BuiltinSettings(); }

void SetReportSettings(ReportSettingsPort* port) { g_port = port; }
