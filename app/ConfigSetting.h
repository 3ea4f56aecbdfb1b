// Program-wide preferences: the user options, page margins and logo, the six
// drawing pens and the pens derived from them, which output items go into
// reports and how the output tree shows them, the DXF export options, the
// grid and snap settings of the cross-section editor and a few window and
// grid-cell settings. Every value exists once for the whole program and is
// read through a static getter and written through a static setter.
//
// The preferences file "default.kup" (in the program's data folder) holds,
// in this order: the version of the program that wrote it, the report fonts,
// the user-defined unit format, the options tree and the settings block of
// this class. The blocks that belong to other parts of the program (fonts,
// options tree, report header and footer fields) are read and written
// through PreferenceSections; until their owners install their handlers,
// the records read are kept as they are and written back unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Archive;

using COLORREF = uint32_t;

// A pen as the drawing code selects it: style, width and colour; dashed
// pens are geometric with a user-defined dash pattern.
struct ConfigPen {
    enum Style : int32_t { kSolid = 0, kDash = 1, kDot = 2, kUserStyle = 7 };
    int32_t style = kSolid;
    int32_t width = 0;
    int32_t widthY = 0;
    COLORREF colour = 0;
    bool geometric = false;
    std::vector<uint32_t> dashes;  // drawn, left out, ... (user style)
};

// The logical form of a drawing pen, as stored.
struct LogPen {
    int32_t style = ConfigPen::kSolid;
    int32_t widthX = 0;
    int32_t widthY = 0;
    COLORREF colour = 0;
};

struct ScreenRectSetting {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The grid and snap settings of the cross-section editor's palette.
struct GridSettings {
    int32_t snapToGrid = 0;
    int32_t snapToObject = 1;
    float spacingX = 100.0f;
    float spacingY = 100.0f;
    int32_t showLinesX = 1;
    int32_t showLinesY = 1;
    float lineEveryX = 1.0f;
    float lineEveryY = 1.0f;
    int32_t gridInForeground = 0;
    int32_t autoDeleteOverlappingBars = 0;
};

// One field record of the report header and footer, as the preferences
// file stores it.
struct HeaderFooterRecord {
    int32_t shown = 0;
    int32_t alignment = 0;  // 0 left, 1 right, 2 centre
    int32_t position = 0;   // 0 header, 1 footer
};

// One font record of the preferences file.
struct PreferenceFontRecord {
    uint8_t charSet = 0;
    uint8_t clipPrecision = 0;
    int32_t escapement = 0;
    std::string faceName;  // empty: the reader restores the default fonts
    int32_t height = 0;
    uint8_t italic = 0;
    int32_t orientation = 0;
    uint8_t outPrecision = 0;
    uint8_t pitchAndFamily = 0;
    uint8_t quality = 0;
    uint8_t strikeOut = 0;
    uint8_t underline = 0;
    int32_t weight = 0;
    int32_t width = 0;
    int32_t colour = 0;
    void Serialize(Archive& ar);
};

// The blocks of the preferences file owned elsewhere. Each handler that is
// not installed falls back to keeping the records it read.
struct PreferenceSections {
    // The report fonts (three or four records).
    std::function<void(Archive&)> serializeFonts;
    std::function<void()> resetFonts;
    // The options tree.
    std::function<void(Archive&)> serializeOptionsTree;
    // Rebuilds the options tree with the units-type node (4 SI, 5 metric,
    // 6 imperial) switched on.
    std::function<void(int unitsNode)> resetOptionsTree;
    // The report header and footer field records.
    std::function<void(Archive&)> serializeHeaderFooterFields;
    std::function<void()> resetHeaderFooterFields;
    // The unit system of the user configuration: 0 SI, 1 metric,
    // 2 imperial, 3 user-defined.
    std::function<int()> unitSystem;
};
PreferenceSections& GetPreferenceSections();

// Declares the getter and setter of one setting.
#define DRUX_SETTING(Type, Name) \
    static Type Get##Name();     \
    static void Set##Name(Type value);

class CConfigSetting {
public:
    virtual ~CConfigSetting() = default;

    // Output items of the report and output-tree flags.
    enum ReportItem {
        kInput, kFrameProperties, kTendonForces, kTendonActions, kSecondaryForces, kColumnActions,
        kLoadCombinations, kFlexuralDesign, kBeamShear, kPunchingShear, kDeflections,
        kDetailedReinforcement, kReinforcementLayout, kReportItemCount
    };
    // DXF drawing elements with a layer.
    enum DxfElement { kDxfOutline, kDxfReinforcement, kDxfLinks, kDxfText, kDxfPrestress, kDxfElementCount };

    // --- user options
    DRUX_SETTING(int, ShowAllTendons)
    DRUX_SETTING(int, ReprofileBasis)
    DRUX_SETTING(int, ProfileSpacingRounding)
    DRUX_SETTING(int, SuppressWarningDialogs)
    DRUX_SETTING(int, SuppressGraphicsTooltips)
    DRUX_SETTING(std::string, DefaultDesigner)
    DRUX_SETTING(int, AcceptBarSizeOutsideRange)
    DRUX_SETTING(int, SuppressErrorReportWhileEditing)
    DRUX_SETTING(int, RealTimeScrolling)
    DRUX_SETTING(int, UndoLevels)
    DRUX_SETTING(int, BackupEnabled)
    DRUX_SETTING(int, BackupMinutes)
    DRUX_SETTING(int, QuadCircleSegments)
    DRUX_SETTING(int, CircleSegments)
    DRUX_SETTING(int, ExtendRadius)
    DRUX_SETTING(int, LevelTop)
    DRUX_SETTING(int, Language)
    DRUX_SETTING(int, ActiveLanguage)

    // --- window, grid-cell and update settings
    DRUX_SETTING(int, CheckForUpdates)
    DRUX_SETTING(int, CellMargin)
    DRUX_SETTING(int, IconSize)
    DRUX_SETTING(int, InfoAutoReposition)
    DRUX_SETTING(int, InfoAutoResize)
    DRUX_SETTING(ScreenRectSetting, InfoWindowRect)

    // --- page and report options
    DRUX_SETTING(float, MarginLeft)
    DRUX_SETTING(float, MarginTop)
    DRUX_SETTING(float, MarginRight)
    DRUX_SETTING(float, MarginBottom)
    DRUX_SETTING(std::string, LogoPath)
    DRUX_SETTING(int, ShowFullVersion)
    DRUX_SETTING(int, SaveOutputData)
    DRUX_SETTING(int, SaveOutputXml)
    DRUX_SETTING(int, TruncateCellText)
    // A stored value outside 0..10 reads as 0; the setter ignores such
    // values.
    DRUX_SETTING(int, PrestressGraphicsDensity)
    // A stored value of 0 or less reads as 1; the setters ignore such values.
    DRUX_SETTING(int, SpansPerGraphicsRow)
    DRUX_SETTING(int, SpansPerReinforcementRow)

    // --- report and output-tree flags (0 for a flag an item does not have)
    static int GetReportText(ReportItem item);
    static void SetReportText(ReportItem item, int value);
    static int GetReportGraphics(ReportItem item);
    static void SetReportGraphics(ReportItem item, int value);
    static int GetTreeText(ReportItem item);
    static void SetTreeText(ReportItem item, int value);
    static int GetTreeGraphics(ReportItem item);
    static void SetTreeGraphics(ReportItem item, int value);
    static bool HasReportText(ReportItem item);
    static bool HasReportGraphics(ReportItem item);
    static bool HasTreeText(ReportItem item);
    static bool HasTreeGraphics(ReportItem item);

    // --- pens
    // The pen objects (index 0..5, 0..8, 0..1); not owned by the caller.
    static const ConfigPen* GetPen(int index);
    static const ConfigPen* GetChartPen(int index);
    static const ConfigPen* GetDashedPen(int index);
    static void GetPenLogPen(LogPen& out, int index);
    // Drawing pen i becomes a new pen with the source's style, width and
    // colour.
    static void SetPen(const ConfigPen& source, int index);
    DRUX_SETTING(int, PrintLineThickness)
    static void BuildChartPens();
    static void BuildDashedPens();
    // The first colour of the drawing pens, then of the fallback colours
    // blue, red, lime green, magenta, that the list does not hold yet; it is
    // appended to the list. When every candidate is taken: magenta.
    static COLORREF PickChartColour(std::vector<COLORREF>& taken);

    // --- margins
    // Each margin becomes the larger of the value and the printer's minimum.
    static void SetMargins(float left, float top, float right, float bottom);
    static void FitMarginsToPrinter();
    static void RefitMargins();

    // --- DXF export
    DRUX_SETTING(int, DxfPlotScale)
    DRUX_SETTING(float, DxfTextHeight)
    DRUX_SETTING(std::string, DxfTextStyle)
    DRUX_SETTING(std::string, DxfTextFont)
    DRUX_SETTING(int, DxfDistortedScale)
    DRUX_SETTING(int, DxfDistortHorizontal)
    DRUX_SETTING(int, DxfHorizontalScale)
    DRUX_SETTING(int, DxfVerticalScale)
    DRUX_SETTING(int, DxfOpenAfterExport)
    DRUX_SETTING(int, DxfShowElevation)
    DRUX_SETTING(int, DxfShowTendonPlan)
    DRUX_SETTING(int, DxfTendonNumberLeft)
    DRUX_SETTING(int, DxfTendonNumberRight)
    DRUX_SETTING(int, DxfHeightsOnPlan)
    DRUX_SETTING(int, DxfHeightsOnElevation)
    DRUX_SETTING(int, DxfProfilePoint)
    DRUX_SETTING(int, DxfTextOrientation)
    static std::string GetDxfLayerName(DxfElement e);
    static void SetDxfLayerName(DxfElement e, const std::string& name);
    static int GetDxfLayerColour(DxfElement e);
    static void SetDxfLayerColour(DxfElement e, int colour);
    static std::string GetDxfLayerLineType(DxfElement e);
    static void SetDxfLayerLineType(DxfElement e, const std::string& lineType);

    // --- grid settings of the cross-section editor
    static const GridSettings& GetGridSettings();
    static void SetGridSettings(const GridSettings& settings);
    static float GetGridSpacingX();
    static float GetGridSpacingY();
    static float GetGridLineEveryX();
    static float GetGridLineEveryY();
    static int GetGridSnapToGrid();
    static int GetGridSnapToObject();
    static int GetGridShowLinesX();
    static int GetGridShowLinesY();
    static int GetGridGridInForeground();
    static int GetGridAutoDeleteOverlappingBars();
    // The grid record against the archive's version (also used by the
    // cross-section document). Loading refuses bad values (bad index).
    static void SerializeGridSettings(Archive& ar);

    // --- report header and footer field records (kept here until the
    // report side installs its own handler)
    static HeaderFooterRecord GetHeaderFooterRecord(int index);
    static void SetHeaderFooterRecord(int index, const HeaderFooterRecord& record);

    // --- defaults
    static void SetDefaults();
    static void ResetUserOptions();
    static void ResetPageOptions();
    static void ResetPens();
    static void ResetReportOptions();
    static void ResetCheckForUpdates();
    static void ResetDxfOptions();
    static void ResetGridSettings();

    // --- storage
    // The settings block. Loading refuses values out of their ranges with an
    // archive exception (bad index; a short window rectangle: end of file).
    static void Serialize(Archive& ar);
    // The version of the archive's document, else the version of the
    // preferences file being read.
    static int GetSerializeVersion(const Archive& ar);
};

#undef DRUX_SETTING

// ---------------------------------------------------------------- the file

// The path of "default.kup" in the program's data folder.
std::string GetPreferencesFilePath();
// Reads "default.kup" of the data folder; see ReadPreferenceFile.
int ReadPreferences();
// Reads the preferences from the bytes of a preferences file; false when
// they are damaged (the preferences read up to the damage stay; the file
// reader then restores the defaults).
bool ReadPreferenceArchive(Archive& ar);
// 1 when the preferences were read, or restored to their defaults after
// damage and written again; 0 when the file cannot be opened (the defaults
// are then in force) or was damaged and could not be written again. Damage
// is reported with message 12799.
int ReadPreferenceFile(const std::string& path);
// Writes "default.kup" of the data folder; see WritePreferenceFile.
int WritePreferences();
// Writes the program's current preferences; 1 when written, 0 when not.
int WritePreferenceFile(const std::string& path);
// The version of the preferences file being read; 0 when none is.
int GetPreferenceFileVersion();
// Every preference back to its default.
void ResetUserPreferences();
