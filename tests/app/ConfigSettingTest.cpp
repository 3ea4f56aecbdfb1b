#include <gtest/gtest.h>

#include <cstring>

#include "app/ConfigSetting.h"
#include "app/PropertiesTreeDoc.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitFormat.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "ui/tree/TreeDoc.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr size_t kSettingsSize = 752;  // the settings block with the default texts
constexpr size_t kGridAt = 133;        // offsets inside the block
constexpr size_t kHeaderFooterAt = 190;
constexpr size_t kPrintLineThicknessAt = 498;
constexpr size_t kUndoLevelsAt = 506;

std::vector<uint8_t> SettingsBytes() {
    Archive ar(Archive::store);
    CConfigSetting::Serialize(ar);
    return ar.TakeBytes();
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<uint8_t> Int(int32_t v) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

void PutInt(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }
int32_t GetInt(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

// The blocks before the settings block as the writer makes them.
std::vector<uint8_t> FontBytes(int records) {
    Archive ar(Archive::store);
    for (int k = 0; k < records; ++k) PreferenceFontRecord().Serialize(ar);
    return ar.TakeBytes();
}
std::vector<uint8_t> UnitBytes() {
    Archive ar(Archive::store);
    CUserDefinedFormat::GetUserDefinedFormat()->Serialize(ar);
    return ar.TakeBytes();
}
std::vector<uint8_t> TreeBytes() {
    Archive ar(Archive::store);
    CPropertiesTreeDoc::GetInstance()->Serialize(ar);  // the options tree of a new model
    return ar.TakeBytes();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& b) { plat::WriteFileAtomic(path, b.data(), b.size()); }
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> b;
    plat::ReadFileBytes(path, b);
    return b;
}

class ConfigSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPreferences();
        plat::DefaultHeadlessUi().Reset();
        dir_ = testenv::MakeTempFolder("prefs");
    }
    void TearDown() override { ResetUserPreferences(); }
    std::string Path() const { return dir_ + "default.kup"; }
    std::string dir_;
};

}  // namespace

TEST_F(ConfigSettingTest, DefaultsAndGetterRules) {
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 5);
    EXPECT_EQ(CConfigSetting::GetReprofileBasis(), 3238);
    EXPECT_EQ(CConfigSetting::GetDxfTextStyle(), "Arial");
    EXPECT_EQ(CConfigSetting::GetDxfLayerName(CConfigSetting::kDxfOutline), "Outline");
    EXPECT_EQ(CConfigSetting::GetDxfLayerColour(CConfigSetting::kDxfPrestress), 5);
    EXPECT_EQ(CConfigSetting::GetDxfLayerLineType(CConfigSetting::kDxfText), "Continuous");
    EXPECT_EQ(CConfigSetting::GetReportText(CConfigSetting::kBeamShear), 1);
    EXPECT_EQ(CConfigSetting::GetTreeGraphics(CConfigSetting::kTendonActions), 1);
    EXPECT_FALSE(CConfigSetting::HasReportGraphics(CConfigSetting::kFrameProperties));
    CConfigSetting::SetReportGraphics(CConfigSetting::kFrameProperties, 1);  // a flag that does not exist
    EXPECT_EQ(CConfigSetting::GetReportGraphics(CConfigSetting::kFrameProperties), 0);
    // Without a printer the minimum margins are the service's own (2.54 mm);
    // the left limit is 15 mm; each margin becomes its limit + 2, cut.
    EXPECT_EQ(CConfigSetting::GetMarginLeft(), 17.0f);
    EXPECT_EQ(CConfigSetting::GetMarginTop(), 4.0f);
    CConfigSetting::SetMargins(1.0f, 30.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(CConfigSetting::GetMarginLeft(), 2.54f);
    EXPECT_EQ(CConfigSetting::GetMarginTop(), 30.0f);
    EXPECT_EQ(CConfigSetting::GetMarginBottom(), 3.0f);

    CConfigSetting::SetSpansPerGraphicsRow(0);
    EXPECT_EQ(CConfigSetting::GetSpansPerGraphicsRow(), 8);
    CConfigSetting::SetPrestressGraphicsDensity(-1);
    CConfigSetting::SetPrestressGraphicsDensity(11);
    EXPECT_EQ(CConfigSetting::GetPrestressGraphicsDensity(), 0);
    CConfigSetting::SetPrestressGraphicsDensity(10);
    EXPECT_EQ(CConfigSetting::GetPrestressGraphicsDensity(), 10);

    // Four settings keep their value through a reset.
    CConfigSetting::SetCellMargin(40);
    CConfigSetting::SetActiveLanguage(1131);
    CConfigSetting::SetLanguage(1131);
    CConfigSetting::SetDefaults();
    EXPECT_EQ(CConfigSetting::GetCellMargin(), 40);
    EXPECT_EQ(CConfigSetting::GetActiveLanguage(), 1131);
    EXPECT_EQ(CConfigSetting::GetLanguage(), 1130);
    CConfigSetting::SetCellMargin(13);
    CConfigSetting::SetActiveLanguage(1130);
}

TEST_F(ConfigSettingTest, ChartColoursFollowTheDrawingPens) {
    const COLORREF blue = 0xFF0000, orange = 0x00A5FF, black = 0, lime = 0x32CD32, silver = 0xC0C0C0;
    const COLORREF red = 0x0000FF, magenta = 0xFF00FF;
    struct Want { int pen; COLORREF colour; int style; };
    const Want defaults[] = {{0, blue, 0}, {1, blue, 2}, {2, orange, 0}, {3, orange, 2}, {4, black, 0},
                             {5, black, 2}, {6, lime, 0}, {7, silver, 0}, {8, silver, 2}};
    for (const Want& w : defaults) {
        EXPECT_EQ(CConfigSetting::GetChartPen(w.pen)->colour, w.colour) << w.pen;
        EXPECT_EQ(CConfigSetting::GetChartPen(w.pen)->style, w.style) << w.pen;
    }
    EXPECT_EQ(CConfigSetting::GetDashedPen(1)->colour, orange);
    EXPECT_EQ(CConfigSetting::GetDashedPen(0)->dashes, (std::vector<uint32_t>{1, 8}));

    ConfigPen one;
    one.colour = 0x123456;
    for (int k = 0; k < 6; ++k) CConfigSetting::SetPen(one, k);
    CConfigSetting::BuildChartPens();
    const COLORREF want[] = {0x123456, blue, red, lime, magenta};
    const int first[] = {0, 2, 4, 6, 7};
    for (int g = 0; g < 5; ++g) EXPECT_EQ(CConfigSetting::GetChartPen(first[g])->colour, want[g]) << g;

    // Every candidate taken: the last one.
    std::vector<COLORREF> taken = {0x123456, blue, red, lime, magenta};
    EXPECT_EQ(CConfigSetting::PickChartColour(taken), magenta);
    EXPECT_EQ(taken.size(), 6u);
    EXPECT_EQ(CConfigSetting::GetPen(6), nullptr);
    LogPen lp;
    CConfigSetting::GetPenLogPen(lp, 2);
    EXPECT_EQ(lp.colour, 0x123456u);
}

TEST_F(ConfigSettingTest, SettingsBlockLayout) {
    std::vector<uint8_t> b = SettingsBytes();
    ASSERT_EQ(b.size(), kSettingsSize);
    EXPECT_EQ(GetInt(b, 0), 1);
    EXPECT_EQ(GetInt(b, 4), 3238);
    EXPECT_EQ(GetInt(b, 8), 3240);
    EXPECT_EQ(b[20], 0);                      // empty designer
    EXPECT_EQ(GetInt(b, 21), 0x00FF0000);     // pen 0: colour first, then style and widths
    EXPECT_EQ(GetInt(b, 21 + 16), 0x0000A5FF);
    float f;
    std::memcpy(&f, &b[kGridAt], 4);
    EXPECT_EQ(f, 1.0f);  // LineEveryX leads the grid record
    std::memcpy(&f, &b[kGridAt + 4], 4);
    EXPECT_EQ(f, 100.0f);
    EXPECT_EQ(GetInt(b, kHeaderFooterAt), 1);       // program version shown
    EXPECT_EQ(GetInt(b, kHeaderFooterAt + 16), 1);  // page number right
    EXPECT_EQ(GetInt(b, kPrintLineThicknessAt), 0);
    EXPECT_EQ(GetInt(b, kUndoLevelsAt), 5);
    EXPECT_EQ(GetInt(b, kUndoLevelsAt + 4), 1130);
    EXPECT_EQ(GetInt(b, b.size() - 4), 0);   // SaveOutputXml last
    EXPECT_EQ(GetInt(b, b.size() - 8), 1);   // IconSize
    EXPECT_EQ(GetInt(b, b.size() - 12), 13); // CellMargin
}

TEST_F(ConfigSettingTest, FileRoundTripKeepsEverySetting) {
    CConfigSetting::SetUndoLevels(12);
    CConfigSetting::SetDefaultDesigner("J. Engineer");
    CConfigSetting::SetReprofileBasis(3237);
    CConfigSetting::SetDxfLayerName(CConfigSetting::kDxfPrestress, "PT");
    CConfigSetting::SetTreeText(CConfigSetting::kBeamShear, 1);
    CConfigSetting::SetInfoWindowRect({10, 20, 300, 400});
    GridSettings g;
    g.spacingX = 250;
    g.autoDeleteOverlappingBars = 1;
    CConfigSetting::SetGridSettings(g);
    ConfigPen pen;
    pen.colour = 0x0A0B0C;
    pen.style = ConfigPen::kDash;
    CConfigSetting::SetPen(pen, 3);
    std::vector<uint8_t> settings = SettingsBytes();
    ASSERT_EQ(WritePreferenceFile(Path()), 1);

    std::vector<uint8_t> file = ReadBytes(Path());
    EXPECT_EQ(file, Concat({Int(CMyUtil::GetProgramVersionNumber()), FontBytes(4), UnitBytes(), TreeBytes(), settings}));

    ResetUserPreferences();
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 5);
    EXPECT_EQ(ReadPreferenceFile(Path()), 1);
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty());
    EXPECT_EQ(GetPreferenceFileVersion(), 0);
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 12);
    EXPECT_EQ(CConfigSetting::GetDefaultDesigner(), "J. Engineer");
    EXPECT_EQ(CConfigSetting::GetReprofileBasis(), 3237);
    EXPECT_EQ(CConfigSetting::GetDxfLayerName(CConfigSetting::kDxfPrestress), "PT");
    EXPECT_EQ(CConfigSetting::GetTreeText(CConfigSetting::kBeamShear), 1);
    EXPECT_EQ(CConfigSetting::GetInfoWindowRect().right, 300);
    EXPECT_EQ(CConfigSetting::GetGridSpacingX(), 250.0f);
    EXPECT_EQ(CConfigSetting::GetGridAutoDeleteOverlappingBars(), 1);
    EXPECT_EQ(CConfigSetting::GetPen(3)->colour, 0x0A0B0Cu);
    EXPECT_EQ(CConfigSetting::GetPen(3)->style, ConfigPen::kDash);
    EXPECT_EQ(SettingsBytes(), settings);
}

TEST_F(ConfigSettingTest, PensDerivedFromTheDrawingPensFollowThePensRead) {
    const COLORREF first = 0x000080, second = 0x008080;
    ConfigPen pen;
    pen.colour = first;
    CConfigSetting::SetPen(pen, 0);
    pen.colour = second;
    CConfigSetting::SetPen(pen, 1);
    ASSERT_EQ(WritePreferenceFile(Path()), 1);
    ResetUserPreferences();
    ASSERT_EQ(ReadPreferenceFile(Path()), 1);
    struct Case { const char* what; const ConfigPen* pen; COLORREF colour; };
    const Case cases[] = {
        {"chart pen 0", CConfigSetting::GetChartPen(0), first},
        {"chart pen 3", CConfigSetting::GetChartPen(3), second},
        {"dashed pen 0", CConfigSetting::GetDashedPen(0), first},
        {"dashed pen 1", CConfigSetting::GetDashedPen(1), second},
    };
    for (const Case& c : cases) EXPECT_EQ(c.pen->colour, c.colour) << c.what;
}

TEST_F(ConfigSettingTest, MissingFileGivesDefaultsQuietly) {
    CConfigSetting::SetUndoLevels(9);
    EXPECT_EQ(ReadPreferenceFile(dir_ + "none.kup"), 0);
    EXPECT_EQ(CConfigSetting::GetUndoLevels(), 5);
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty());
    // The program's own file lies in its data folder.
    EXPECT_EQ(GetPreferencesFilePath().substr(GetPreferencesFilePath().size() - 11), "default.kup");
    EXPECT_EQ(WritePreferences(), 1);
    EXPECT_EQ(ReadPreferences(), 1);
}

TEST_F(ConfigSettingTest, DamagedFilesRestoreTheDefaultsAndAreWrittenAgain) {
    ASSERT_EQ(WritePreferenceFile(Path()), 1);
    const std::vector<uint8_t> good = ReadBytes(Path());
    const size_t at = good.size() - kSettingsSize;
    struct Case { const char* what; size_t offset; int32_t value; size_t cut; };
    const Case cases[] = {
        {"reprofile basis 3239", at + 4, 3239, 0},
        {"print line thickness 5", at + kPrintLineThicknessAt, 5, 0},
        {"undo levels 21", at + kUndoLevelsAt, 21, 0},
        {"undo levels -1", at + kUndoLevelsAt, -1, 0},
        {"show all tendons 2", at + 0, 2, 0},
        {"window rect left > right", at + 117, 500, 0},
        {"grid spacing 0", at + kGridAt + 4, 0, 0},
        {"cut after the version", 0, 0, 4},
        {"cut in the settings", 0, 0, at + 300},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.cut) bad.resize(c.cut);
        else PutInt(bad, c.offset, c.value);
        WriteBytes(Path(), bad);
        CConfigSetting::SetUndoLevels(7);
        plat::DefaultHeadlessUi().Reset();
        EXPECT_EQ(ReadPreferenceFile(Path()), 1) << c.what;
        ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u) << c.what;
        EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
                  "User preference file '" + Path() + "' is corrupted. DRUX will restore it using default preference settings.");
        EXPECT_EQ(CConfigSetting::GetUndoLevels(), 5) << c.what;
        EXPECT_EQ(CConfigSetting::GetReprofileBasis(), 3238) << c.what;
        EXPECT_EQ(GetPreferenceFileVersion(), 0);
        EXPECT_EQ(ReadBytes(Path()), good) << c.what;  // written again with the defaults
        EXPECT_EQ(ReadBytes(Path() + ".bad"), bad) << c.what;  // the damaged bytes kept beside it
    }
}

namespace {
// A file of an older version: the settings block of today with the grid
// record and the header and footer block in their older forms.
std::vector<uint8_t> OldFile(int version, const std::vector<uint8_t>& grid, int headerFooterRecords) {
    std::vector<uint8_t> s = SettingsBytes();
    std::vector<uint8_t> block(s.begin(), s.begin() + kGridAt);
    block.insert(block.end(), grid.begin(), grid.end());
    block.insert(block.end(), s.begin() + kGridAt + 40, s.begin() + kHeaderFooterAt);
    block.insert(block.end(), s.begin() + kHeaderFooterAt, s.begin() + kHeaderFooterAt + 12 * headerFooterRecords);
    block.insert(block.end(), s.begin() + kHeaderFooterAt + 120, s.end());
    return Concat({Int(version), FontBytes(version > 6015 ? 4 : 3), UnitBytes(), TreeBytes(), block});
}
std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> out;
    for (float v : values) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}
}  // namespace

TEST_F(ConfigSettingTest, OlderFilesAreReadByTheirVersion) {
    // lineEveryX, spacingX, snapGrid, snapObject, showX, [skip], showY,
    // [skip], lineEveryY, [skip], spacingY, foreground, [autoDelete]
    const std::vector<uint8_t> grid6108 = Concat({Floats({0.0f, 200.0f}), Int(1), Int(0), Int(1), Int(99), Int(0),
                                                  Int(99), Floats({2.0f}), Int(99), Floats({300.0f}), Int(1)});
    std::vector<uint8_t> grid6110 = Concat({grid6108, Int(1)});
    const std::vector<uint8_t> grid6116 = Concat({Floats({3.0f, 200.0f}), Int(1), Int(0), Int(1), Int(0),
                                                  Floats({2.0f, 300.0f}), Int(1), Int(1)});
    struct Case { int version; std::vector<uint8_t> grid; int records; int wantAutoDelete; float wantEveryX; };
    const Case cases[] = {
        {6001, grid6108, 9, 0, 1.0f},
        {6108, grid6108, 10, 0, 1.0f},
        {6110, grid6110, 10, 1, 1.0f},
        {6116, grid6116, 10, 1, 3.0f},
        {70000000, grid6116, 10, 1, 3.0f},
    };
    for (const Case& c : cases) {
        ResetUserPreferences();
        WriteBytes(Path(), OldFile(c.version, c.grid, c.records));
        CConfigSetting::SetHeaderFooterRecord(9, {7, 7, 7});
        plat::DefaultHeadlessUi().Reset();
        EXPECT_EQ(ReadPreferenceFile(Path()), 1) << c.version;
        EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty()) << c.version << " " << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_EQ(CConfigSetting::GetGridSpacingX(), 200.0f) << c.version;
        EXPECT_EQ(CConfigSetting::GetGridSpacingY(), 300.0f) << c.version;
        EXPECT_EQ(CConfigSetting::GetGridLineEveryX(), c.wantEveryX) << c.version;
        EXPECT_EQ(CConfigSetting::GetGridLineEveryY(), 2.0f) << c.version;
        EXPECT_EQ(CConfigSetting::GetGridAutoDeleteOverlappingBars(), c.wantAutoDelete) << c.version;
        EXPECT_EQ(CConfigSetting::GetGridGridInForeground(), 1) << c.version;
        // Below 6002 the frame-description record keeps its value.
        EXPECT_EQ(CConfigSetting::GetHeaderFooterRecord(9).shown, c.records == 9 ? 7 : 1) << c.version;
        EXPECT_EQ(CConfigSetting::GetUndoLevels(), 5);
    }
}
