#include "app/ConfigSetting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/DruxDoc.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitFormat.h"
#include "platform/Text.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "app/PropertiesTreeDoc.h"
#include "ui/tree/TreeDoc.h"

namespace {

constexpr COLORREF Rgb(int r, int g, int b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

constexpr COLORREF kDefaultPenColours[6] = {Rgb(0, 0, 255),   Rgb(255, 165, 0),   Rgb(0, 0, 0),
                                            Rgb(50, 205, 50), Rgb(192, 192, 192), Rgb(255, 0, 255)};
constexpr COLORREF kFallbackChartColours[4] = {Rgb(0, 0, 255), Rgb(255, 0, 0), Rgb(50, 205, 50),
                                               Rgb(255, 0, 255)};

// Which output items have which flag, and the defaults.
constexpr int kNo = -1;
constexpr int kReportTextDefaults[13] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0};
constexpr int kReportGraphicsDefaults[13] = {1, kNo, 0, 0, kNo, kNo, 1, 1, 0, kNo, 1, kNo, 1};
constexpr int kTreeTextDefaults[13] = {kNo, kNo, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNo, 0};
constexpr int kTreeGraphicsDefaults[13] = {kNo, kNo, 0, 1, kNo, kNo, 0, 1, 1, kNo, 1, kNo, 0};

using RI = CConfigSetting::ReportItem;
// The orders in which the settings block stores the flags.
constexpr RI kReportTextOrder[] = {
    RI::kInput, RI::kFrameProperties, RI::kTendonForces, RI::kTendonActions, RI::kSecondaryForces,
    RI::kColumnActions, RI::kLoadCombinations, RI::kFlexuralDesign, RI::kBeamShear, RI::kPunchingShear,
    RI::kDeflections, RI::kDetailedReinforcement, RI::kReinforcementLayout};
constexpr RI kReportGraphicsOrder[] = {RI::kInput,          RI::kTendonForces,   RI::kTendonActions,
                                       RI::kLoadCombinations, RI::kFlexuralDesign, RI::kBeamShear,
                                       RI::kDeflections,    RI::kReinforcementLayout};
constexpr RI kTreeGraphicsOrder[] = {RI::kDeflections,      RI::kReinforcementLayout, RI::kTendonForces,
                                     RI::kTendonActions,    RI::kLoadCombinations,    RI::kFlexuralDesign,
                                     RI::kBeamShear};
constexpr RI kTreeTextOrder[] = {RI::kPunchingShear,    RI::kDeflections,      RI::kReinforcementLayout,
                                 RI::kTendonForces,     RI::kTendonActions,    RI::kSecondaryForces,
                                 RI::kColumnActions,    RI::kLoadCombinations, RI::kFlexuralDesign,
                                 RI::kBeamShear};

struct DxfLayer {
    std::string name;
    int32_t colour = 0;
    std::string lineType;
};

struct Values {
    // user options
    int showAllTendons = 1;
    int reprofileBasis = 3238;
    int profileSpacingRounding = 3240;
    int suppressWarningDialogs = 0;
    int suppressGraphicsTooltips = 0;
    std::string defaultDesigner;
    int acceptBarSizeOutsideRange = 0;
    int suppressErrorReportWhileEditing = 0;
    int realTimeScrolling = 1;
    int undoLevels = 5;
    int backupEnabled = 0;
    int backupMinutes = 10;
    int quadCircleSegments = 5;
    int circleSegments = 16;
    int extendRadius = 0;
    int levelTop = 0;
    int language = 1130;
    int activeLanguage = 1130;
    // window settings
    int checkForUpdates = 0;
    int cellMargin = 13;
    int iconSize = 1;
    int infoAutoReposition = 1;
    int infoAutoResize = 1;
    ScreenRectSetting infoWindowRect;
    // page and report options
    float margins[4] = {0, 0, 0, 0};
    std::string logoPath;
    int showFullVersion = 1;
    int saveOutputData = 1;
    int saveOutputXml = 0;
    int truncateCellText = 0;
    int prestressGraphicsDensity = 0;
    int spansPerGraphicsRow = 8;
    int spansPerReinforcementRow = 4;
    int reportText[13] = {};
    int reportGraphics[13] = {};
    int treeText[13] = {};
    int treeGraphics[13] = {};
    // pens
    bool pensCreated = false;
    ConfigPen pens[6];
    ConfigPen chartPens[9];
    ConfigPen dashedPens[2];
    int printLineThickness = 0;
    // DXF
    int dxfPlotScale = 20;
    float dxfTextHeight = 2.5f;
    std::string dxfTextStyle = "Arial";
    std::string dxfTextFont = "Arial.TTF";
    int dxfDistortedScale = 0;
    int dxfDistortHorizontal = 0;
    int dxfHorizontalScale = 50;
    int dxfVerticalScale = 20;
    int dxfOpenAfterExport = 1;
    int dxfShowElevation = 1;
    int dxfShowTendonPlan = 1;
    int dxfTendonNumberLeft = 1;
    int dxfTendonNumberRight = 1;
    int dxfHeightsOnPlan = 1;
    int dxfHeightsOnElevation = 0;
    int dxfProfilePoint = 3544;
    int dxfTextOrientation = 3546;
    DxfLayer layers[5];
    // editor grid
    GridSettings grid;
    // report header and footer field records
    HeaderFooterRecord headerFooter[10];

    Values() {
        std::copy(std::begin(kReportTextDefaults), std::end(kReportTextDefaults), reportText);
        std::copy(std::begin(kReportGraphicsDefaults), std::end(kReportGraphicsDefaults), reportGraphics);
        std::copy(std::begin(kTreeTextDefaults), std::end(kTreeTextDefaults), treeText);
        std::copy(std::begin(kTreeGraphicsDefaults), std::end(kTreeGraphicsDefaults), treeGraphics);
    }
};

Values& V() {
    static Values values;
    return values;
}

// The version of the preferences file being read (0 when none).
uint32_t g_preferenceFileVersion = 0;

// Records of the blocks owned elsewhere, kept while no handler is installed.
struct KeptSections {
    PreferenceFontRecord fonts[4];
};
KeptSections& Kept() {
    static KeptSections kept;
    return kept;
}

const HeaderFooterRecord kHeaderFooterDefaults[10] = {
    {1, 0, 0},  // program version: left
    {1, 1, 0},  // page number: right
    {0, 0, 0},  // reserved
    {0, 0, 0},  // reserved
    {0, 0, 0},  // document path: left
    {1, 2, 0},  // project name: centre
    {0, 1, 0},  // project number: right
    {1, 2, 0},  // date and time: centre
    {0, 2, 0},  // designer: centre
    {1, 2, 0},  // frame description: centre
};

[[noreturn]] void BadIndex(const Archive& ar) { ar.Fail(ArchiveException::badIndex); }

int32_t ReadInt(Archive& ar) { return ar.ReadInt32(); }

void CheckFlag(const Archive& ar, int32_t v) {
    if (v < -1 || v > 1) BadIndex(ar);
}

ConfigPen MakeSimplePen(int32_t style, int32_t widthX, int32_t widthY, COLORREF colour) {
    ConfigPen p;
    p.style = style;
    p.width = widthX;
    p.widthY = widthY;
    p.colour = colour;
    return p;
}

void EnsurePens() {
    if (!V().pensCreated) CConfigSetting::ResetPens();
}

PrinterPageInfo PrinterMinimums() { return CMyUtil::GetPrinterPageInfo(nullptr); }

void SerializeHeaderFooter(Archive& ar) {
    auto& sections = GetPreferenceSections();
    if (sections.serializeHeaderFooterFields) {
        sections.serializeHeaderFooterFields(ar);
        return;
    }
    HeaderFooterRecord* r = V().headerFooter;
    if (ar.IsStoring()) {
        for (int k = 0; k < 10; ++k) ar << r[k].shown << r[k].alignment << r[k].position;
        return;
    }
    int count = GetPreferenceFileVersion() >= 6002 ? 10 : 9;
    for (int k = 0; k < count; ++k) {
        r[k].shown = ReadInt(ar);
        r[k].alignment = ReadInt(ar);
        r[k].position = ReadInt(ar);
    }
}

void SerializeFontsBlock(Archive& ar) {
    auto& sections = GetPreferenceSections();
    if (sections.serializeFonts) {
        sections.serializeFonts(ar);
        return;
    }
    PreferenceFontRecord* f = Kept().fonts;
    if (ar.IsStoring()) {
        for (int k = 0; k < 4; ++k) f[k].Serialize(ar);
        return;
    }
    bool resetAfter = false;
    for (int k = 0; k < 3; ++k) {
        f[k].Serialize(ar);
        if (f[k].faceName.empty()) resetAfter = true;
    }
    if (GetPreferenceFileVersion() > 6015) {
        f[3].Serialize(ar);
        if (f[3].faceName.empty()) resetAfter = true;
    } else {
        f[3] = f[2];
    }
    if (resetAfter) {
        for (auto& r : Kept().fonts) r = PreferenceFontRecord();
        if (sections.resetFonts) sections.resetFonts();
    }
}

void SerializeOptionsTreeBlock(Archive& ar) {
    auto& sections = GetPreferenceSections();
    if (sections.serializeOptionsTree) {
        sections.serializeOptionsTree(ar);
        return;
    }
    CPropertiesTreeDoc::GetInstance()->Serialize(ar);
}

void ResetFonts() {
    for (auto& r : Kept().fonts) r = PreferenceFontRecord();
    if (GetPreferenceSections().resetFonts) GetPreferenceSections().resetFonts();
}

}  // namespace

PreferenceSections& GetPreferenceSections() {
    static PreferenceSections sections;
    return sections;
}

void PreferenceFontRecord::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << charSet << clipPrecision << escapement << faceName << height << italic << orientation
           << outPrecision << pitchAndFamily << quality << strikeOut << underline << weight << width << colour;
        return;
    }
    ar >> charSet >> clipPrecision >> escapement >> faceName >> height >> italic >> orientation >> outPrecision >>
        pitchAndFamily >> quality >> strikeOut >> underline >> weight >> width >> colour;
}

// ---------------------------------------------------------------- plain settings

#define DRUX_PLAIN(Type, Name, member)                      \
    Type CConfigSetting::Get##Name() { return V().member; } \
    void CConfigSetting::Set##Name(Type value) { V().member = value; }

DRUX_PLAIN(int, ShowAllTendons, showAllTendons)
DRUX_PLAIN(int, ReprofileBasis, reprofileBasis)
DRUX_PLAIN(int, ProfileSpacingRounding, profileSpacingRounding)
DRUX_PLAIN(int, SuppressWarningDialogs, suppressWarningDialogs)
DRUX_PLAIN(int, SuppressGraphicsTooltips, suppressGraphicsTooltips)
DRUX_PLAIN(std::string, DefaultDesigner, defaultDesigner)
DRUX_PLAIN(int, AcceptBarSizeOutsideRange, acceptBarSizeOutsideRange)
DRUX_PLAIN(int, SuppressErrorReportWhileEditing, suppressErrorReportWhileEditing)
DRUX_PLAIN(int, RealTimeScrolling, realTimeScrolling)
DRUX_PLAIN(int, UndoLevels, undoLevels)
DRUX_PLAIN(int, BackupEnabled, backupEnabled)
DRUX_PLAIN(int, BackupMinutes, backupMinutes)
DRUX_PLAIN(int, QuadCircleSegments, quadCircleSegments)
DRUX_PLAIN(int, CircleSegments, circleSegments)
DRUX_PLAIN(int, ExtendRadius, extendRadius)
DRUX_PLAIN(int, LevelTop, levelTop)
DRUX_PLAIN(int, Language, language)
DRUX_PLAIN(int, ActiveLanguage, activeLanguage)
DRUX_PLAIN(int, CheckForUpdates, checkForUpdates)
DRUX_PLAIN(int, CellMargin, cellMargin)
DRUX_PLAIN(int, IconSize, iconSize)
DRUX_PLAIN(int, InfoAutoReposition, infoAutoReposition)
DRUX_PLAIN(int, InfoAutoResize, infoAutoResize)
DRUX_PLAIN(ScreenRectSetting, InfoWindowRect, infoWindowRect)
DRUX_PLAIN(float, MarginLeft, margins[0])
DRUX_PLAIN(float, MarginTop, margins[1])
DRUX_PLAIN(float, MarginRight, margins[2])
DRUX_PLAIN(float, MarginBottom, margins[3])
DRUX_PLAIN(std::string, LogoPath, logoPath)
DRUX_PLAIN(int, ShowFullVersion, showFullVersion)
DRUX_PLAIN(int, SaveOutputData, saveOutputData)
DRUX_PLAIN(int, SaveOutputXml, saveOutputXml)
DRUX_PLAIN(int, TruncateCellText, truncateCellText)
DRUX_PLAIN(int, PrintLineThickness, printLineThickness)
DRUX_PLAIN(int, DxfPlotScale, dxfPlotScale)
DRUX_PLAIN(float, DxfTextHeight, dxfTextHeight)
DRUX_PLAIN(std::string, DxfTextStyle, dxfTextStyle)
DRUX_PLAIN(std::string, DxfTextFont, dxfTextFont)
DRUX_PLAIN(int, DxfDistortedScale, dxfDistortedScale)
DRUX_PLAIN(int, DxfDistortHorizontal, dxfDistortHorizontal)
DRUX_PLAIN(int, DxfHorizontalScale, dxfHorizontalScale)
DRUX_PLAIN(int, DxfVerticalScale, dxfVerticalScale)
DRUX_PLAIN(int, DxfOpenAfterExport, dxfOpenAfterExport)
DRUX_PLAIN(int, DxfShowElevation, dxfShowElevation)
DRUX_PLAIN(int, DxfShowTendonPlan, dxfShowTendonPlan)
DRUX_PLAIN(int, DxfTendonNumberLeft, dxfTendonNumberLeft)
DRUX_PLAIN(int, DxfTendonNumberRight, dxfTendonNumberRight)
DRUX_PLAIN(int, DxfHeightsOnPlan, dxfHeightsOnPlan)
DRUX_PLAIN(int, DxfHeightsOnElevation, dxfHeightsOnElevation)
DRUX_PLAIN(int, DxfProfilePoint, dxfProfilePoint)
DRUX_PLAIN(int, DxfTextOrientation, dxfTextOrientation)

#undef DRUX_PLAIN

int CConfigSetting::GetPrestressGraphicsDensity() {
    int& v = V().prestressGraphicsDensity;
    if (v < 0 || v > 10) v = 0;
    return v;
}
void CConfigSetting::SetPrestressGraphicsDensity(int value) {
    if (static_cast<unsigned>(value) > 10u) return;
    V().prestressGraphicsDensity = value;
}

int CConfigSetting::GetSpansPerGraphicsRow() {
    int& v = V().spansPerGraphicsRow;
    if (v <= 0) v = 1;
    return v;
}
void CConfigSetting::SetSpansPerGraphicsRow(int value) {
    if (value > 0) V().spansPerGraphicsRow = value;
}
int CConfigSetting::GetSpansPerReinforcementRow() {
    int& v = V().spansPerReinforcementRow;
    if (v <= 0) v = 1;
    return v;
}
void CConfigSetting::SetSpansPerReinforcementRow(int value) {
    if (value > 0) V().spansPerReinforcementRow = value;
}

// ---------------------------------------------------------------- flags

namespace {
bool ValidItem(RI item) { return item >= 0 && item < CConfigSetting::kReportItemCount; }
int GetFlag(const int* table, const int* defaults, RI item) {
    return ValidItem(item) && defaults[item] != kNo ? table[item] : 0;
}
void SetFlag(int* table, const int* defaults, RI item, int value) {
    if (ValidItem(item) && defaults[item] != kNo) table[item] = value;
}
}  // namespace

int CConfigSetting::GetReportText(ReportItem i) { return GetFlag(V().reportText, kReportTextDefaults, i); }
void CConfigSetting::SetReportText(ReportItem i, int v) { SetFlag(V().reportText, kReportTextDefaults, i, v); }
int CConfigSetting::GetReportGraphics(ReportItem i) { return GetFlag(V().reportGraphics, kReportGraphicsDefaults, i); }
void CConfigSetting::SetReportGraphics(ReportItem i, int v) {
    SetFlag(V().reportGraphics, kReportGraphicsDefaults, i, v);
}
int CConfigSetting::GetTreeText(ReportItem i) { return GetFlag(V().treeText, kTreeTextDefaults, i); }
void CConfigSetting::SetTreeText(ReportItem i, int v) { SetFlag(V().treeText, kTreeTextDefaults, i, v); }
int CConfigSetting::GetTreeGraphics(ReportItem i) { return GetFlag(V().treeGraphics, kTreeGraphicsDefaults, i); }
void CConfigSetting::SetTreeGraphics(ReportItem i, int v) { SetFlag(V().treeGraphics, kTreeGraphicsDefaults, i, v); }
bool CConfigSetting::HasReportText(ReportItem i) { return ValidItem(i) && kReportTextDefaults[i] != kNo; }
bool CConfigSetting::HasReportGraphics(ReportItem i) { return ValidItem(i) && kReportGraphicsDefaults[i] != kNo; }
bool CConfigSetting::HasTreeText(ReportItem i) { return ValidItem(i) && kTreeTextDefaults[i] != kNo; }
bool CConfigSetting::HasTreeGraphics(ReportItem i) { return ValidItem(i) && kTreeGraphicsDefaults[i] != kNo; }

// ---------------------------------------------------------------- pens

const ConfigPen* CConfigSetting::GetPen(int index) {
    EnsurePens();
    return index >= 0 && index < 6 ? &V().pens[index] : nullptr;
}
const ConfigPen* CConfigSetting::GetChartPen(int index) {
    EnsurePens();
    return index >= 0 && index < 9 ? &V().chartPens[index] : nullptr;
}
const ConfigPen* CConfigSetting::GetDashedPen(int index) {
    EnsurePens();
    return index >= 0 && index < 2 ? &V().dashedPens[index] : nullptr;
}

void CConfigSetting::GetPenLogPen(LogPen& out, int index) {
    const ConfigPen* p = GetPen(index);
    if (!p) return;
    out.style = p->style;
    out.widthX = p->width;
    out.widthY = p->widthY;
    out.colour = p->colour;
}

void CConfigSetting::SetPen(const ConfigPen& source, int index) {
    EnsurePens();
    if (index < 0 || index >= 6) return;
    V().pens[index] = MakeSimplePen(source.style, source.width, source.widthY, source.colour);
}

COLORREF CConfigSetting::PickChartColour(std::vector<COLORREF>& taken) {
    EnsurePens();
    auto free = [&taken](COLORREF c) { return std::find(taken.begin(), taken.end(), c) == taken.end(); };
    COLORREF result = kFallbackChartColours[3];
    bool found = false;
    for (const ConfigPen& p : V().pens)
        if (free(p.colour)) {
            result = p.colour;
            found = true;
            break;
        }
    if (!found)
        for (COLORREF c : kFallbackChartColours)
            if (free(c)) {
                result = c;
                break;
            }
    taken.push_back(result);
    return result;
}

void CConfigSetting::BuildChartPens() {
    std::vector<COLORREF> taken;
    const int groups[5][2] = {{0, 1}, {2, 3}, {4, 5}, {6, -1}, {7, 8}};
    for (const auto& g : groups) {
        COLORREF c = PickChartColour(taken);
        for (int k : g) {
            if (k < 0) continue;
            bool dotted = k == 1 || k == 3 || k == 5 || k == 8;
            V().chartPens[k] = MakeSimplePen(dotted ? ConfigPen::kDot : ConfigPen::kSolid, 0, 0, c);
        }
    }
}

void CConfigSetting::BuildDashedPens() {
    std::vector<COLORREF> taken;
    for (int k = 0; k < 2; ++k) {
        ConfigPen p = MakeSimplePen(ConfigPen::kUserStyle, 0, 0, PickChartColour(taken));
        p.geometric = true;
        p.dashes = {1, 8};
        V().dashedPens[k] = p;
    }
}

// ---------------------------------------------------------------- margins

void CConfigSetting::SetMargins(float left, float top, float right, float bottom) {
    PrinterPageInfo info = PrinterMinimums();
    const float mins[4] = {info.marginLeft, info.marginTop, info.marginRight, info.marginBottom};
    const float given[4] = {left, top, right, bottom};
    for (int k = 0; k < 4; ++k) V().margins[k] = given[k] > mins[k] ? given[k] : mins[k];  // NaN: the minimum
}

void CConfigSetting::FitMarginsToPrinter() {
    PrinterPageInfo info = PrinterMinimums();
    const float limits[4] = {std::max(info.marginLeft, 15.0f), info.marginTop, info.marginRight, info.marginBottom};
    for (int k = 0; k < 4; ++k)
        if (!(V().margins[k] > limits[k])) V().margins[k] = std::floor(limits[k] + 2.0f);
}

void CConfigSetting::RefitMargins() {
    const float* m = V().margins;
    SetMargins(m[0], m[1], m[2], m[3]);
}

// ---------------------------------------------------------------- DXF layers

namespace {
bool ValidElement(CConfigSetting::DxfElement e) { return e >= 0 && e < CConfigSetting::kDxfElementCount; }
}  // namespace

std::string CConfigSetting::GetDxfLayerName(DxfElement e) { return ValidElement(e) ? V().layers[e].name : ""; }
void CConfigSetting::SetDxfLayerName(DxfElement e, const std::string& n) {
    if (ValidElement(e)) V().layers[e].name = n;
}
int CConfigSetting::GetDxfLayerColour(DxfElement e) { return ValidElement(e) ? V().layers[e].colour : 0; }
void CConfigSetting::SetDxfLayerColour(DxfElement e, int c) {
    if (ValidElement(e)) V().layers[e].colour = c;
}
std::string CConfigSetting::GetDxfLayerLineType(DxfElement e) { return ValidElement(e) ? V().layers[e].lineType : ""; }
void CConfigSetting::SetDxfLayerLineType(DxfElement e, const std::string& t) {
    if (ValidElement(e)) V().layers[e].lineType = t;
}

// ---------------------------------------------------------------- grid settings

const GridSettings& CConfigSetting::GetGridSettings() { return V().grid; }
void CConfigSetting::SetGridSettings(const GridSettings& s) { V().grid = s; }
float CConfigSetting::GetGridSpacingX() { return V().grid.spacingX; }
float CConfigSetting::GetGridSpacingY() { return V().grid.spacingY; }
float CConfigSetting::GetGridLineEveryX() { return V().grid.lineEveryX; }
float CConfigSetting::GetGridLineEveryY() { return V().grid.lineEveryY; }
int CConfigSetting::GetGridSnapToGrid() { return V().grid.snapToGrid; }
int CConfigSetting::GetGridSnapToObject() { return V().grid.snapToObject; }
int CConfigSetting::GetGridShowLinesX() { return V().grid.showLinesX; }
int CConfigSetting::GetGridShowLinesY() { return V().grid.showLinesY; }
int CConfigSetting::GetGridGridInForeground() { return V().grid.gridInForeground; }
int CConfigSetting::GetGridAutoDeleteOverlappingBars() { return V().grid.autoDeleteOverlappingBars; }

void CConfigSetting::SerializeGridSettings(Archive& ar) {
    GridSettings& g = V().grid;
    if (ar.IsStoring()) {
        ar << g.lineEveryX << g.spacingX << g.snapToGrid << g.snapToObject << g.showLinesX << g.showLinesY
           << g.lineEveryY << g.spacingY << g.gridInForeground << g.autoDeleteOverlappingBars;
        return;
    }
    const int v = GetSerializeVersion(ar);
    // The checks are written so that a value that is not a number fails too.
    auto spacing = [&ar](float s) {
        if (!(s >= 1.0f && s <= 100000.0f)) BadIndex(ar);
        return s;
    };
    auto every = [](float e) { return e >= 0.001f ? e : 1.0f; };
    GridSettings r = g;
    r.lineEveryX = every(ar.ReadFloat());
    r.spacingX = spacing(ar.ReadFloat());
    r.snapToGrid = ReadInt(ar);
    r.snapToObject = ReadInt(ar);
    r.showLinesX = ReadInt(ar);
    if (v < 6116) ReadInt(ar);
    r.showLinesY = ReadInt(ar);
    if (v < 6116) ReadInt(ar);
    r.lineEveryY = every(ar.ReadFloat());
    if (v < 6116) ReadInt(ar);
    r.spacingY = spacing(ar.ReadFloat());
    r.gridInForeground = ReadInt(ar);
    if (r.gridInForeground < -1 || r.gridInForeground > 1) BadIndex(ar);
    if (v >= 6109) {
        r.autoDeleteOverlappingBars = ReadInt(ar);
        if (r.autoDeleteOverlappingBars <= -2 || r.autoDeleteOverlappingBars >= 2) BadIndex(ar);
    }
    g = r;
}

HeaderFooterRecord CConfigSetting::GetHeaderFooterRecord(int index) {
    return index >= 0 && index < 10 ? V().headerFooter[index] : HeaderFooterRecord();
}
void CConfigSetting::SetHeaderFooterRecord(int index, const HeaderFooterRecord& record) {
    if (index >= 0 && index < 10) V().headerFooter[index] = record;
}

// ---------------------------------------------------------------- defaults

void CConfigSetting::ResetUserOptions() {
    Values& v = V();
    v.showAllTendons = 1;
    v.reprofileBasis = 3238;
    v.profileSpacingRounding = 3240;
    v.suppressWarningDialogs = 0;
    v.suppressGraphicsTooltips = 0;
    v.defaultDesigner.clear();
    v.acceptBarSizeOutsideRange = 0;
    v.suppressErrorReportWhileEditing = 0;
    v.realTimeScrolling = 1;
    v.undoLevels = 5;
    v.backupEnabled = 0;
    v.backupMinutes = 10;
    v.quadCircleSegments = 5;
    v.circleSegments = 16;
    v.extendRadius = 0;
    v.levelTop = 0;
    v.language = 1130;
}

void CConfigSetting::ResetPageOptions() {
    // From 0, fitting gives every margin its default (the printer's minimum
    // + 2 mm, the left one at least 17 mm), as at start-up; fitting the
    // margins in force would keep any margin above its limit, so a reset
    // (or the defaults restored after a damaged file) would not reset it.
    for (float& m : V().margins) m = 0.0f;
    FitMarginsToPrinter();
    if (GetPreferenceSections().resetHeaderFooterFields) GetPreferenceSections().resetHeaderFooterFields();
    std::copy(std::begin(kHeaderFooterDefaults), std::end(kHeaderFooterDefaults), V().headerFooter);
    V().logoPath.clear();
}

void CConfigSetting::ResetPens() {
    Values& v = V();
    for (int k = 0; k < 6; ++k) v.pens[k] = MakeSimplePen(ConfigPen::kSolid, 0, 0, kDefaultPenColours[k]);
    v.pensCreated = true;
    v.printLineThickness = 0;
    BuildDashedPens();
    BuildChartPens();
}

void CConfigSetting::ResetReportOptions() {
    Values& v = V();
    std::copy(std::begin(kReportTextDefaults), std::end(kReportTextDefaults), v.reportText);
    std::copy(std::begin(kReportGraphicsDefaults), std::end(kReportGraphicsDefaults), v.reportGraphics);
    std::copy(std::begin(kTreeTextDefaults), std::end(kTreeTextDefaults), v.treeText);
    std::copy(std::begin(kTreeGraphicsDefaults), std::end(kTreeGraphicsDefaults), v.treeGraphics);
    v.saveOutputData = 1;
    v.saveOutputXml = 0;
    v.prestressGraphicsDensity = 0;
    v.spansPerGraphicsRow = 8;
    v.spansPerReinforcementRow = 4;
    v.showFullVersion = 1;
}

void CConfigSetting::ResetCheckForUpdates() { V().checkForUpdates = 0; }

void CConfigSetting::ResetDxfOptions() {
    Values& v = V();
    v.dxfPlotScale = 20;
    v.dxfTextHeight = 2.5f;
    v.dxfTextStyle = "Arial";
    v.dxfTextFont = "Arial.TTF";
    v.dxfDistortedScale = 0;
    v.dxfDistortHorizontal = 0;
    v.dxfHorizontalScale = 50;
    v.dxfVerticalScale = 20;
    v.dxfOpenAfterExport = 1;
    v.dxfShowElevation = 1;
    v.dxfShowTendonPlan = 1;
    v.dxfTendonNumberLeft = 1;
    v.dxfTendonNumberRight = 1;
    v.dxfHeightsOnPlan = 1;
    v.dxfHeightsOnElevation = 0;
    v.dxfProfilePoint = 3544;
    v.dxfTextOrientation = 3546;
    const int names[5] = {45023, 413, 45022, 21724, 412};
    for (int k = 0; k < 5; ++k) v.layers[k] = DxfLayer{LoadStr(names[k]), k + 1, "Continuous"};
}

void CConfigSetting::ResetGridSettings() { V().grid = GridSettings(); }

void CConfigSetting::SetDefaults() {
    ResetUserOptions();
    ResetPageOptions();
    ResetPens();
    ResetReportOptions();
    ResetCheckForUpdates();
    ResetDxfOptions();
    ResetGridSettings();
    V().infoAutoReposition = 1;
    V().infoAutoResize = 1;
    V().infoWindowRect = ScreenRectSetting();
}

// ---------------------------------------------------------------- storage

int CConfigSetting::GetSerializeVersion(const Archive& ar) {
    if (CDruxDoc* doc = ar.GetDocument()) return doc->GetFileVersion();
    return GetPreferenceFileVersion();
}

void CConfigSetting::Serialize(Archive& ar) {
    Values& v = V();
    if (ar.IsStoring()) {
        EnsurePens();
        ar << int32_t(v.showAllTendons) << int32_t(v.reprofileBasis) << int32_t(v.profileSpacingRounding)
           << int32_t(v.suppressWarningDialogs) << int32_t(v.suppressGraphicsTooltips) << v.defaultDesigner;
        for (const ConfigPen& p : v.pens) ar << uint32_t(p.colour) << p.style << p.width << p.widthY;
        const ScreenRectSetting& r = v.infoWindowRect;
        ar << r.left << r.top << r.right << r.bottom;
        SerializeGridSettings(ar);
        for (float m : v.margins) ar << m;
        ar << v.logoPath;
        SerializeHeaderFooter(ar);
        for (RI i : kReportTextOrder) ar << int32_t(v.reportText[i]);
        for (RI i : kReportGraphicsOrder) ar << int32_t(v.reportGraphics[i]);
        ar << int32_t(v.saveOutputData) << int32_t(v.showFullVersion) << int32_t(v.infoAutoReposition)
           << int32_t(v.prestressGraphicsDensity) << int32_t(v.spansPerGraphicsRow)
           << int32_t(v.acceptBarSizeOutsideRange) << int32_t(v.spansPerReinforcementRow);
        for (RI i : kTreeGraphicsOrder) ar << int32_t(v.treeGraphics[i]);
        for (RI i : kTreeTextOrder) ar << int32_t(v.treeText[i]);
        ar << int32_t(v.suppressErrorReportWhileEditing) << int32_t(v.realTimeScrolling)
           << int32_t(v.printLineThickness) << int32_t(v.infoAutoResize) << int32_t(v.undoLevels)
           << int32_t(v.language) << int32_t(v.quadCircleSegments) << int32_t(v.extendRadius)
           << int32_t(v.levelTop) << int32_t(v.circleSegments) << int32_t(v.backupEnabled)
           << int32_t(v.backupMinutes) << int32_t(v.checkForUpdates) << int32_t(v.dxfDistortedScale)
           << int32_t(v.dxfPlotScale) << v.dxfTextHeight << v.dxfTextStyle << int32_t(v.dxfHorizontalScale)
           << int32_t(v.dxfVerticalScale) << int32_t(v.dxfDistortHorizontal) << int32_t(v.dxfShowElevation)
           << int32_t(v.dxfHeightsOnPlan) << int32_t(v.dxfShowTendonPlan) << int32_t(v.dxfTendonNumberLeft)
           << int32_t(v.dxfHeightsOnElevation);
        for (int k = 0; k < 4; ++k) ar << v.layers[k].name;
        for (int k = 0; k < 4; ++k) ar << v.layers[k].colour;
        for (int k = 0; k < 4; ++k) ar << v.layers[k].lineType;
        ar << v.dxfTextFont << v.layers[4].name << v.layers[4].colour << v.layers[4].lineType
           << int32_t(v.dxfOpenAfterExport) << int32_t(v.dxfProfilePoint) << int32_t(v.dxfTextOrientation)
           << int32_t(v.dxfTendonNumberRight) << int32_t(v.truncateCellText) << int32_t(v.cellMargin)
           << int32_t(v.iconSize) << int32_t(v.saveOutputXml);
        return;
    }

    // 1-6, validated once the designer is read.
    v.showAllTendons = ReadInt(ar);
    v.reprofileBasis = ReadInt(ar);
    v.profileSpacingRounding = ReadInt(ar);
    v.suppressWarningDialogs = ReadInt(ar);
    v.suppressGraphicsTooltips = ReadInt(ar);
    ar >> v.defaultDesigner;
    CheckFlag(ar, v.showAllTendons);
    if (v.reprofileBasis != 3238 && v.reprofileBasis != 3237) BadIndex(ar);
    if (v.profileSpacingRounding != 3240 && v.profileSpacingRounding != 3242) BadIndex(ar);
    CheckFlag(ar, v.suppressWarningDialogs);
    CheckFlag(ar, v.suppressGraphicsTooltips);
    // 7: the drawing pens.
    for (ConfigPen& p : v.pens) {
        uint32_t colour = ar.ReadUInt32();
        int32_t style = ReadInt(ar), wx = ReadInt(ar), wy = ReadInt(ar);
        p = MakeSimplePen(style, wx, wy, colour);
    }
    v.pensCreated = true;
    // 8: the window rectangle, one 16-byte block.
    uint8_t block[16];
    if (ar.Read(block, sizeof block) < sizeof block) ar.Fail(ArchiveException::endOfFile);
    Archive rect(std::vector<uint8_t>(block, block + 16));
    ScreenRectSetting r;
    rect >> r.left >> r.top >> r.right >> r.bottom;
    if (r.left > r.right || r.top > r.bottom) BadIndex(ar);
    v.infoWindowRect = r;
    // Both derived pen families follow the drawing pens just read; the
    // dashed pens would otherwise keep the colours of the default pens
    // until the line options are applied again.
    BuildChartPens();
    BuildDashedPens();
    // 9-12.
    SerializeGridSettings(ar);
    float m[4];
    for (float& x : m) x = ar.ReadFloat();
    SetMargins(m[0], m[1], m[2], m[3]);
    ar >> v.logoPath;
    SerializeHeaderFooter(ar);
    // 13-21.
    for (RI i : kReportTextOrder) v.reportText[i] = ReadInt(ar);
    for (RI i : kReportGraphicsOrder) v.reportGraphics[i] = ReadInt(ar);
    v.saveOutputData = ReadInt(ar);
    v.showFullVersion = ReadInt(ar);
    CheckFlag(ar, v.showFullVersion);
    v.infoAutoReposition = ReadInt(ar);
    v.prestressGraphicsDensity = ReadInt(ar);
    v.spansPerGraphicsRow = ReadInt(ar);
    v.acceptBarSizeOutsideRange = ReadInt(ar);
    v.spansPerReinforcementRow = ReadInt(ar);
    if (v.prestressGraphicsDensity < 0 || v.prestressGraphicsDensity > 10) BadIndex(ar);
    if (v.spansPerGraphicsRow < 1 || v.spansPerGraphicsRow > 1000) BadIndex(ar);
    if (v.spansPerReinforcementRow < 1 || v.spansPerReinforcementRow > 1000) BadIndex(ar);
    // 22-28.
    for (RI i : kTreeGraphicsOrder) v.treeGraphics[i] = ReadInt(ar);
    for (RI i : kTreeTextOrder) v.treeText[i] = ReadInt(ar);
    v.suppressErrorReportWhileEditing = ReadInt(ar);
    v.realTimeScrolling = ReadInt(ar);
    v.printLineThickness = ReadInt(ar);
    CheckFlag(ar, v.realTimeScrolling);
    if (v.printLineThickness < 0 || v.printLineThickness > 3) BadIndex(ar);
    v.infoAutoResize = ReadInt(ar);
    v.undoLevels = ReadInt(ar);
    // A negative count of undo levels is as unusable as one above 20.
    if (v.undoLevels < 0 || v.undoLevels > 20) BadIndex(ar);
    // 29-48.
    v.language = ReadInt(ar);
    v.activeLanguage = v.language;
    v.quadCircleSegments = ReadInt(ar);
    v.extendRadius = ReadInt(ar);
    v.levelTop = ReadInt(ar);
    v.circleSegments = ReadInt(ar);
    v.backupEnabled = ReadInt(ar);
    v.backupMinutes = ReadInt(ar);
    v.checkForUpdates = ReadInt(ar);
    v.dxfDistortedScale = ReadInt(ar);
    v.dxfPlotScale = ReadInt(ar);
    v.dxfTextHeight = ar.ReadFloat();
    ar >> v.dxfTextStyle;
    v.dxfHorizontalScale = ReadInt(ar);
    v.dxfVerticalScale = ReadInt(ar);
    v.dxfDistortHorizontal = ReadInt(ar);
    v.dxfShowElevation = ReadInt(ar);
    v.dxfHeightsOnPlan = ReadInt(ar);
    v.dxfShowTendonPlan = ReadInt(ar);
    v.dxfTendonNumberLeft = ReadInt(ar);
    v.dxfHeightsOnElevation = ReadInt(ar);
    // 49-63.
    for (int k = 0; k < 4; ++k) ar >> v.layers[k].name;
    for (int k = 0; k < 4; ++k) v.layers[k].colour = ReadInt(ar);
    for (int k = 0; k < 4; ++k) ar >> v.layers[k].lineType;
    ar >> v.dxfTextFont >> v.layers[4].name;
    v.layers[4].colour = ReadInt(ar);
    ar >> v.layers[4].lineType;
    v.dxfOpenAfterExport = ReadInt(ar);
    v.dxfProfilePoint = ReadInt(ar);
    v.dxfTextOrientation = ReadInt(ar);
    v.dxfTendonNumberRight = ReadInt(ar);
    v.truncateCellText = ReadInt(ar);
    v.cellMargin = ReadInt(ar);
    v.iconSize = ReadInt(ar);
    v.saveOutputXml = ReadInt(ar);
}

// ---------------------------------------------------------------- the file

std::string GetPreferencesFilePath() { return CMyUtil::GetAppDataFolder() + "default.kup"; }

int GetPreferenceFileVersion() { return static_cast<int>(g_preferenceFileVersion); }

void ResetUserPreferences() {
    ResetFonts();
    PreferenceSections& sections = GetPreferenceSections();
    int system = sections.unitSystem ? sections.unitSystem() : 0;
    const CUnitFormat* base = CSIFormat::GetInstance();
    int unitsNode = 4;
    if (system == 1) {
        base = CMetricFormat::GetInstance();
        unitsNode = 5;
    } else if (system == 2) {
        base = CImperialFormat::GetInstance();
        unitsNode = 6;
    }
    CUserDefinedFormat::GetUserDefinedFormat()->SetBaseFormat(base);
    if (sections.resetOptionsTree)
        sections.resetOptionsTree(unitsNode);
    else
        CPropertiesTreeDoc::GetInstance()->Reset(unitsNode);
    CConfigSetting::SetDefaults();
    ResetFonts();
}

namespace {
// Reads every block after the version; throws on damage.
void ReadPreferenceBlocks(Archive& ar) {
    SerializeFontsBlock(ar);
    CUserDefinedFormat::GetUserDefinedFormat()->Serialize(ar);
    SerializeOptionsTreeBlock(ar);
    CConfigSetting::Serialize(ar);
}
}  // namespace

bool ReadPreferenceArchive(Archive& ar) {
    ResetFonts();
    bool damaged = false;
    try {
        g_preferenceFileVersion = ar.ReadUInt32();
        ReadPreferenceBlocks(ar);
    } catch (const std::exception&) {
        damaged = true;
    }
    g_preferenceFileVersion = 0;
    return !damaged;
}

int ReadPreferenceFile(const std::string& path) {
    std::unique_ptr<Archive> ar = CMyUtil::OpenArchiveForLoad(path);
    if (!ar) {
        ResetFonts();
        ResetUserPreferences();
        return 0;
    }
    if (ReadPreferenceArchive(*ar)) return 1;
    plat::Ui().MessageBox(FillPlaceholders(LoadStr(12799), {path}), plat::MsgOk);
    ResetUserPreferences();
    // The damaged file stays beside the new one, so that nothing the user
    // had is lost without a trace.
    std::vector<uint8_t> damaged;
    if (plat::ReadFileBytes(path, damaged)) plat::WriteFileAtomic(path + ".bad", damaged.data(), damaged.size());
    return WritePreferenceFile(path) ? 1 : 0;
}

int ReadPreferences() { return ReadPreferenceFile(GetPreferencesFilePath()); }

int WritePreferenceFile(const std::string& path) {
    try {
        Archive ar(Archive::store, path);
        ar << uint32_t(CMyUtil::GetProgramVersionNumber());
        SerializeFontsBlock(ar);
        CUserDefinedFormat::GetUserDefinedFormat()->Serialize(ar);
        SerializeOptionsTreeBlock(ar);
        CConfigSetting::Serialize(ar);
        std::string folder = CMyUtil::GetFolderOfPath(path);
        if (!folder.empty() && !plat::FolderExists(folder)) plat::CreateFolders(folder);
        plat::WriteFileAtomic(path, ar.Bytes().data(), ar.Bytes().size());
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}

int WritePreferences() { return WritePreferenceFile(GetPreferencesFilePath()); }
