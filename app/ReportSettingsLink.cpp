#include "app/ReportSettingsLink.h"

#include "app/ConfigSetting.h"
#include "app/MainFrame.h"
#include "app/Projects.h"
#include "graphics/ReportSettings.h"

namespace {

class ConfigReportSettings : public ReportSettingsPort {
public:
    float GetMargin(int side) const override {
        switch (side) {
        case 0: return CConfigSetting::GetMarginLeft();
        case 1: return CConfigSetting::GetMarginTop();
        case 2: return CConfigSetting::GetMarginRight();
        case 3: return CConfigSetting::GetMarginBottom();
        default: return 0.0f;
        }
    }
    void RaiseMarginsToPrinter() override { CConfigSetting::FitMarginsToPrinter(); }
    int GetPrintLineThickness() const override { return CConfigSetting::GetPrintLineThickness(); }
    bool IsRealTimeScrolling() const override { return CConfigSetting::GetRealTimeScrolling() != 0; }
    bool IsShowFullVersion() const override { return CConfigSetting::GetShowFullVersion() != 0; }
    bool IsTruncateCellText() const override { return CConfigSetting::GetTruncateCellText() != 0; }
    std::string GetCompanyLogoPath() const override { return CConfigSetting::GetLogoPath(); }
    int GetPrestressDensity() const override { return CConfigSetting::GetPrestressGraphicsDensity(); }
    int GetSpansPerRow() const override { return CConfigSetting::GetSpansPerGraphicsRow(); }
    // reinforcement chart
    int GetReinSpansPerRow() const override { return CConfigSetting::GetSpansPerReinforcementRow(); }
    // tendon chart
    bool IsShowAllTendons() const override { return CConfigSetting::GetShowAllTendons() != 0; }
    bool IsChartInfoAutoResize() const override { return CConfigSetting::GetInfoAutoResize() != 0; }
    void SetChartInfoAutoResize(bool on) override { CConfigSetting::SetInfoAutoResize(on ? 1 : 0); }
    bool IsChartInfoAutoReposition() const override { return CConfigSetting::GetInfoAutoReposition() != 0; }
    void SetChartInfoAutoReposition(bool on) override { CConfigSetting::SetInfoAutoReposition(on ? 1 : 0); }
    HeaderFooterField GetHeaderFooterField(int id) const override {
        if (id < 0 || id >= kHeaderFooterRecordCount) return {};
        const HeaderFooterRecord r = CConfigSetting::GetHeaderFooterRecord(id);
        return {r.shown, r.alignment, r.position};
    }
    void SetHeaderFooterField(int id, const HeaderFooterField& f) override {
        if (id < 0 || id >= kHeaderFooterRecordCount) return;
        CConfigSetting::SetHeaderFooterRecord(id, HeaderFooterRecord{f.enabled, f.alignment, f.location});
    }
    int GetDxfPlotScale() const override { return CConfigSetting::GetDxfPlotScale(); }
    void GetDxfFactors(float& x, float& y) const override {
        x = y = 1.0f;
        if (!CConfigSetting::GetDxfDistortedScale()) return;
        const float h = static_cast<float>(CConfigSetting::GetDxfHorizontalScale());
        const float v = static_cast<float>(CConfigSetting::GetDxfVerticalScale());
        if (h <= 0.0f || v <= 0.0f) return;
        if (CConfigSetting::GetDxfDistortHorizontal()) x = v / h;
        else y = h / v;
    }
    DxfProfileOptions GetDxfProfileOptions() const override {
        DxfProfileOptions o;
        o.elevation = CConfigSetting::GetDxfShowElevation() != 0;
        o.plan = CConfigSetting::GetDxfShowTendonPlan() != 0;
        o.numberLeft = CConfigSetting::GetDxfTendonNumberLeft() != 0;
        o.numberRight = CConfigSetting::GetDxfTendonNumberRight() != 0;
        o.heightsOnPlan = CConfigSetting::GetDxfHeightsOnPlan() != 0;
        o.heightsOnElevation = CConfigSetting::GetDxfHeightsOnElevation() != 0;
        o.orientation = CConfigSetting::GetDxfTextOrientation();
        o.profilePoint = CConfigSetting::GetDxfProfilePoint() == 3545 ? 3545 : 3544;
        return o;
    }
    float GetDxfTextHeight() const override { return CConfigSetting::GetDxfTextHeight(); }
    std::string GetDxfTextFont() const override { return CConfigSetting::GetDxfTextFont(); }
    bool IsDxfOpenAfterExport() const override { return CConfigSetting::GetDxfOpenAfterExport() != 0; }
    DxfLayerOption GetDxfLayer(int id) const override {
        if (id < 0 || id >= kDxfLayerCount) return {};
        const auto e = static_cast<CConfigSetting::DxfElement>(id);
        return {CConfigSetting::GetDxfLayerName(e), CConfigSetting::GetDxfLayerColour(e),
                CConfigSetting::GetDxfLayerLineType(e)};
    }
    CDruxDoc* GetCurrentDocument() const override {
        CMainFrame* mf = GetMainFrame();
        return mf ? mf->GetCurrentDoc(mf->GetCurrentDocType()) : nullptr;
    }
    std::string GetOpenProjectName() const override {
        CMainFrame* mf = GetMainFrame();
        return mf && mf->GetProjectManager().IsProjectOpen() ? mf->GetProjectManager().GetProjectName()
                                                              : std::string();
    }
};

}  // namespace

void InstallReportSettingsLink() {
    static ConfigReportSettings link;
    SetReportSettings(&link);
}
