// What the drawing, printing and report code reads of the program-wide
// preferences and state that the application shell keeps: the page margins
// and the options of the page-options page, the report header and footer
// fields, the DXF export options, the scrolling option and the document the
// main window works on. The shell installs its own at start-up; the
// built-in one holds the defaults in plain fields, which engine tests set.
#pragma once

#include <string>

class CDruxDoc;

// One field of the report header and footer: shown only when enabled is
// exactly 1; alignment 0 left, 1 right, 2 centre; location 0 header,
// 1 footer.
struct HeaderFooterField {
    int enabled = 0;
    int alignment = 0;
    int location = 0;
    friend bool operator==(const HeaderFooterField&, const HeaderFooterField&) = default;
};

// The fields in their order of the preferences file (two reserved records
// between the page number and the document path).
enum HeaderFooterFieldId {
    kFieldProgramVersion = 0,
    kFieldPageNumber = 1,
    kFieldDocumentPath = 4,
    kFieldProjectName = 5,
    kFieldProjectNumber = 6,
    kFieldDateTime = 7,
    kFieldDesigner = 8,
    kFieldFrameDescription = 9,
    kHeaderFooterRecordCount = 10,
};

// The five DXF layers, in the order of the options.
enum DxfLayerId { kDxfLayerOutline, kDxfLayerReinforcement, kDxfLayerLinks, kDxfLayerText, kDxfLayerPrestress,
                  kDxfLayerCount };

struct DxfLayerOption {
    std::string name;
    int colour = 7;
    std::string lineType = "Continuous";
};

// The DXF profile options of the tendon profile charts.
struct DxfProfileOptions {
    bool elevation = true;            // the outline and tendon elevation
    bool plan = true;                 // the tendon plan below it
    bool numberLeft = true;           // tendon numbers at the left ends of the plan
    bool numberRight = true;          // and at the right ends
    bool heightsOnPlan = true;        // profile heights written on the plan
    bool heightsOnElevation = false;  // and on the elevation
    int orientation = 3546;           // profile text orientation, 3546, 3547, 3549 or 3550
    int profilePoint = 3544;          // heights written: 3544 "Chair Height", 3545 "Control Point Height"
};

class ReportSettingsPort {
public:
    virtual ~ReportSettingsPort() = default;

    // Page margins in millimetres; RaiseMarginsToPrinter lifts each to at
    // least the default printer's unprintable margin on its side.
    virtual float GetMargin(int side) const = 0;
    virtual void RaiseMarginsToPrinter() = 0;
    virtual int GetPrintLineThickness() const = 0;
    virtual bool IsRealTimeScrolling() const = 0;
    virtual bool IsShowFullVersion() const = 0;
    virtual bool IsTruncateCellText() const = 0;

    virtual HeaderFooterField GetHeaderFooterField(int id) const = 0;
    virtual void SetHeaderFooterField(int id, const HeaderFooterField& field) = 0;

    virtual int GetDxfPlotScale() const = 0;
    virtual float GetDxfTextHeight() const = 0;  // millimetres
    virtual std::string GetDxfTextFont() const = 0;
    virtual bool IsDxfOpenAfterExport() const = 0;
    virtual DxfLayerOption GetDxfLayer(int id) const = 0;
    // The drawing's x and y factors: 1 and 1 unless the export options ask
    // for a distorted scale.
    virtual void GetDxfFactors(float& x, float& y) const { x = y = 1.0f; }
    virtual DxfProfileOptions GetDxfProfileOptions() const { return DxfProfileOptions(); }
    // The user's "Prestress Graphics Density", 0 to 10.
    virtual int GetPrestressDensity() const { return 0; }
    // Spans a printed span chart shows across one page width (the user's
    // "Spans per other graphics row").
    virtual int GetSpansPerRow() const { return 8; }
    // reinforcement chart: the user's "Spans per reinforcement graphics row"
    virtual int GetReinSpansPerRow() const { return 4; }
    // tendon chart: the user's "Show all prestress tendons" (on: the other
    // tendons of the strip are drawn with the current one)
    virtual bool IsShowAllTendons() const { return true; }
    // The chart information window's two switches, user settings kept with
    // the preferences (both on by default).
    virtual bool IsChartInfoAutoResize() const { return true; }
    virtual void SetChartInfoAutoResize(bool on) {}
    virtual bool IsChartInfoAutoReposition() const { return true; }
    virtual void SetChartInfoAutoReposition(bool on) {}
    // The user's "Company Logo" bitmap file of the title block; empty for
    // none.
    virtual std::string GetCompanyLogoPath() const { return std::string(); }

    // The document of the kind the main window works on; null when none.
    virtual CDruxDoc* GetCurrentDocument() const = 0;
    // The name of the project open in the main window; empty for none.
    virtual std::string GetOpenProjectName() const { return std::string(); }
};

// The defaults of the page options, fields and DXF options, held in plain
// fields.
class BuiltinReportSettings : public ReportSettingsPort {
public:
    BuiltinReportSettings();
    float margins[4] = {0, 0, 0, 0};
    int printLineThickness = 0;
    bool realTimeScrolling = true;
    bool showFullVersion = true;
    bool truncateCellText = false;
    HeaderFooterField fields[kHeaderFooterRecordCount];
    int dxfPlotScale = 20;
    float dxfTextHeight = 2.5f;
    std::string dxfTextFont = "Arial.TTF";
    bool dxfOpenAfterExport = true;
    DxfLayerOption dxfLayers[kDxfLayerCount];
    CDruxDoc* currentDocument = nullptr;  // null: the current frame document
    std::string openProjectName;
    int spansPerRow = 8;
    int reinSpansPerRow = 4;  // reinforcement chart
    bool showAllTendons = true;  // tendon chart
    DxfProfileOptions dxfProfile;
    int prestressDensity = 0;
    std::string companyLogoPath;
    bool chartInfoAutoResize = true;
    bool chartInfoAutoReposition = true;

    float GetMargin(int side) const override { return side >= 0 && side < 4 ? margins[side] : 0.0f; }
    void RaiseMarginsToPrinter() override;
    int GetPrintLineThickness() const override { return printLineThickness; }
    bool IsRealTimeScrolling() const override { return realTimeScrolling; }
    bool IsShowFullVersion() const override { return showFullVersion; }
    bool IsTruncateCellText() const override { return truncateCellText; }
    HeaderFooterField GetHeaderFooterField(int id) const override;
    void SetHeaderFooterField(int id, const HeaderFooterField& field) override;
    int GetDxfPlotScale() const override { return dxfPlotScale; }
    float GetDxfTextHeight() const override { return dxfTextHeight; }
    std::string GetDxfTextFont() const override { return dxfTextFont; }
    bool IsDxfOpenAfterExport() const override { return dxfOpenAfterExport; }
    DxfLayerOption GetDxfLayer(int id) const override;
    int GetSpansPerRow() const override { return spansPerRow; }
    int GetReinSpansPerRow() const override { return reinSpansPerRow; }
    bool IsShowAllTendons() const override { return showAllTendons; }
    std::string GetOpenProjectName() const override { return openProjectName; }
    DxfProfileOptions GetDxfProfileOptions() const override { return dxfProfile; }
    int GetPrestressDensity() const override { return prestressDensity; }
    std::string GetCompanyLogoPath() const override { return companyLogoPath; }
    bool IsChartInfoAutoResize() const override { return chartInfoAutoResize; }
    void SetChartInfoAutoResize(bool on) override { chartInfoAutoResize = on; }
    bool IsChartInfoAutoReposition() const override { return chartInfoAutoReposition; }
    void SetChartInfoAutoReposition(bool on) override { chartInfoAutoReposition = on; }
    CDruxDoc* GetCurrentDocument() const override;

    // Back to the defaults.
    void Reset();
    // The default field records.
    static HeaderFooterField DefaultField(int id);
};

// The settings in use; never null.
ReportSettingsPort& ReportSettings();
// Installs the settings (not owned); null returns to the built-in ones.
void SetReportSettings(ReportSettingsPort* port);
BuiltinReportSettings& BuiltinSettings();
