// The head of a frame's report as the report builder makes it for a frame
// made by File > New > Frame with the shipped standard files: the title
// block line by line, and the Input section table by table, with the
// tables' captions and cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ConfigSetting.h"
#include "defaults/decking/DefMetalDecking.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MyUtil.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "graphics/TextGlyph.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutputTreeDoc.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "reports/ReportGrid.h"
#include "reports/ReportProvider.h"
#include "tests/reports/GlyphsOf.h"
#include "tests/graphics/RecordingPrinter.h"
#include "tests/output/FrameAnalysisFixture.h"

namespace report_title_input_test {

std::vector<std::string> Lines(CGlyph* container) {
    std::vector<std::string> out;
    auto* text = container && container->GetChildCount() > 0 ? dynamic_cast<CTextGlyph*>(container->GetChild(0))
                                                               : nullptr;
    if (text)
        for (const TextGlyphLine& l : text->GetLines()) out.push_back(l.text);
    return out;
}

class ReportTitleInput : public frameanalysis::FrameAnalysisTest {
protected:
    void SetUp() override {
        FrameAnalysisTest::SetUp();
        view_ = std::make_unique<PrintViewState>(&window_);
        fullVersion_ = CConfigSetting::GetShowFullVersion();
    }
    void TearDown() override {
        CConfigSetting::SetShowFullVersion(fullVersion_);
        BuiltinSettings().showFullVersion = true;
        FrameAnalysisTest::TearDown();
    }
    // The Input section with the tables (and the graphic nodes given).
    std::unique_ptr<CGlyph> Section(CFrameDoc* doc, bool tables, int frameNode = -1, int loadNode = -1) {
        auto parent = std::make_unique<CGlyph>(view_.get());
        CReportProvider::BuildInputSection(doc, parent.get(), doc->GetOutputTreeDoc(), tables, frameNode, loadNode,
                                           -1, -1, -1, 7);
        return parent;
    }
    // New Frame's prestressed flat plate of typical dimensions.
    CFrameDoc* NewPrestressedPlate() {
        return NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);  // Flat Plate
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            TypeFrameDimensions(d);
        });
    }
    HeadlessViewWindow window_;
    std::unique_ptr<PrintViewState> view_;
    int fullVersion_ = 1;
};

// Headers of the section's children, in order.
std::vector<std::string> Headers(CGlyph* section) {
    std::vector<std::string> out;
    for (int i = 0; i < section->GetChildCount(); ++i) out.push_back(section->GetChild(i)->GetHeaderText());
    return out;
}

int IndexOf(const std::vector<std::string>& list, const std::string& text) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int>(i);
    return -1;
}

TEST_F(ReportTitleInput, TitleBlockOfANewFrameStartsWithTheVersionLine) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    const std::string versionStart = LoadStr(228) + "  -  " + LoadStr(33033) + ": ";
    for (bool full : {false, true}) {
        // The user option "Show Full Version Number".
        CConfigSetting::SetShowFullVersion(full ? 1 : 0);
        BuiltinSettings().showFullVersion = full;
        std::unique_ptr<CGlyph> title(CReportProvider::BuildTitlePage(doc, view_.get()));
        ASSERT_EQ(title->GetChildCount(), 1);
        const std::vector<std::string> lines = Lines(title.get());
        const std::vector<std::string> expected = {
            versionStart + CMyUtil::GetProgramVersionString(full ? 4 : 2),
            LoadStr(33188) + " " + LoadStr(33189), LoadStr(33190)};
        EXPECT_EQ(lines, expected) << full;
        // Two or four numbers in the version.
        const std::string version = lines[0].substr(versionStart.size());
        EXPECT_EQ(std::count(version.begin(), version.end(), '.'), full ? 3 : 1) << version;
        auto* text = dynamic_cast<CTextGlyph*>(title->GetChild(0));
        for (const TextGlyphLine& l : text->GetLines()) {
            EXPECT_EQ(l.align, 1) << l.text;
            ASSERT_TRUE(l.hasFont) << l.text;
            EXPECT_EQ(l.font.height, 15);
            EXPECT_EQ(l.font.weight, 700);
            EXPECT_EQ(l.font.charSet, 1);
            EXPECT_EQ(l.font.faceName, "Arial");
        }
        EXPECT_FALSE(text->GetLines()[0].singleLine);
        EXPECT_TRUE(text->GetLines()[1].singleLine);
    }
}

TEST_F(ReportTitleInput, TitleBlockListsTheProjectLinesThenAnEmptyLine) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    InGeneralDataSet* g = General(doc);
    g->projectName = "Tower A";
    g->designerName = "J. Smith";
    g->frameDescription = "Level 3 band";
    std::unique_ptr<CGlyph> title(CReportProvider::BuildTitlePage(doc, view_.get()));
    const std::vector<std::string> lines = Lines(title.get());
    ASSERT_EQ(lines.size(), 7u);
    // Project name, number (empty: left out), description, designer.
    EXPECT_EQ(lines[0], "Project Name: Tower A");
    EXPECT_EQ(lines[1], "Frame Description: Level 3 band");
    EXPECT_EQ(lines[2], "Designer: J. Smith");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4].rfind(LoadStr(228) + "  -  ", 0), 0u) << lines[4];
}

// A 2 x 2 24-bit bitmap file.
void WriteSmallBitmap(const std::string& path) {
    std::vector<unsigned char> b(70, 0);
    auto put32 = [&](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 70);
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    b[26] = 1;
    b[28] = 24;
    put32(34, 16);
    for (size_t i = 54; i < 70; ++i) b[i] = 0x80;
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

TEST_F(ReportTitleInput, TitleBlockShowsTheCompanyLogoAndALongPathBreakable) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    // A path of 120 characters without a blank.
    std::string path = "/tmp/";
    while (path.size() < 116) path += "abcdefghij/";
    path.resize(116);
    path += ".kpf";
    ASSERT_EQ(path.size(), 120u);
    ASSERT_EQ(path.find(' '), std::string::npos);
    doc->SetPathName(path, false);
    const std::string logo = ::testing::TempDir() + "report_logo.bmp";
    WriteSmallBitmap(logo);
    const std::string savedLogo = CConfigSetting::GetLogoPath();
    CConfigSetting::SetLogoPath(logo);
    BuiltinSettings().companyLogoPath = logo;
    std::unique_ptr<CGlyph> title(CReportProvider::BuildTitlePage(doc, view_.get()));
    CConfigSetting::SetLogoPath(savedLogo);
    BuiltinSettings().companyLogoPath.clear();
    const std::vector<std::string> lines = Lines(title.get());
    ASSERT_GE(lines.size(), 3u);
    std::string breakable = path;
    CMyUtil::MakePathBreakable(breakable);
    EXPECT_NE(breakable, path);
    EXPECT_EQ(lines[0], breakable);
    EXPECT_EQ(lines[1], "");
    ASSERT_EQ(title->GetChildCount(), 2);
    auto* picture = dynamic_cast<CBMPGlyph*>(title->GetChild(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetFileName(), logo);
    EXPECT_TRUE(picture->IsLoaded());
    std::remove(logo.c_str());
    doc->SetModifiedFlag(false);
}

// The program's bitmaps as the window side gives them: a small picture for
// every id asked for.
class OneBitmapPerId : public BitmapResourcePort {
public:
    std::optional<DeviceImage> LoadBitmap(int resourceId) override {
        asked.push_back(resourceId);
        DeviceImage image;
        image.width = 2;
        image.height = 1;
        image.pixels = {0xFF000000u, 0xFFFFFFFFu};
        return image;
    }
    std::vector<int> asked;
};

// The decking supplier's logo closes the title block when the frame's
// reinforcement uses metal decking, the materials are Australia's (the
// country exactly) and the active supplier is that supplier (in any case).
TEST_F(ReportTitleInput, TitleBlockShowsTheDeckingSuppliersLogoOnlyWithItsDecking) {
    OneBitmapPerId bitmaps;
    BitmapResourcePort* before = BitmapResources();
    SetBitmapResources(&bitmaps);
    struct Case {
        const char* what;
        bool decking;
        const char* country;
        const char* supplier;
        bool logo;
    };
    const Case cases[] = {
        {"the supplier's decking", true, "Australia", "KingFlor", true},
        {"the supplier's name in capitals", true, "Australia", "KINGFLOR", true},
        {"the shipped supplier", true, "Australia", "Generic", false},
        {"no decking in the reinforcement", false, "Australia", "KingFlor", false},
        {"the country in other letter case", true, "australia", "KingFlor", false},
        {"another country", true, "New Zealand", "KingFlor", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrameDoc* doc = NewBeam(3, 6000);
        ASSERT_NE(doc, nullptr);
        auto* general = dynamic_cast<DefMaterialsGeneral*>(doc->GetDataItem(24, 0));
        auto* decking = dynamic_cast<DefMetalDecking*>(doc->GetDataItem(30, 0));
        ASSERT_NE(general, nullptr);
        ASSERT_NE(decking, nullptr);
        ASSERT_EQ(general->country.c_str(), std::string("Australia"));  // the shipped materials
        const int active = decking->GetActiveSupplierIndex();
        ASSERT_GE(active, 0);
        decking->suppliers.At(active).name = c.supplier;
        general->country = c.country;
        InReinfDataSet* reinf = doc->GetDataSets()->GetReinfDataSet();
        if (c.decking) reinf->AddMetalDeckingToAllSpans(-1, 0, 0);
        ASSERT_EQ(reinf->UsesMetalDecking(), c.decking);
        bitmaps.asked.clear();
        std::unique_ptr<CGlyph> title(CReportProvider::BuildTitlePage(doc, view_.get()));
        ASSERT_EQ(title->GetChildCount(), c.logo ? 2 : 1);
        if (c.logo) {
            auto* logo = dynamic_cast<CResourceBmpGlyph*>(title->GetChild(1));
            ASSERT_NE(logo, nullptr);
            EXPECT_EQ(logo->GetResourceId(), 565);
            EXPECT_EQ(bitmaps.asked, std::vector<int>{565});
        } else {
            EXPECT_TRUE(bitmaps.asked.empty());
        }
        doc->SetModifiedFlag(false);
    }
    SetBitmapResources(before);
}

TEST_F(ReportTitleInput, InputSectionTablesCellByCell) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    auto parent = Section(doc, true);
    ASSERT_EQ(parent->GetChildCount(), 1);
    CGlyph* section = parent->GetChild(0);
    EXPECT_EQ(section->GetHeaderText(), "Input");
    EXPECT_EQ(section->GetItemId(), 7);
    const std::vector<CReportGrid*> tables = GlyphsOf<CReportGrid>(section);
    ASSERT_GE(tables.size(), 3u);
    // General data: its first four records, which the title block shows,
    // are hidden.
    CReportGrid* general = tables[0];
    EXPECT_EQ(general->GetHeaderText(), "General");
    ASSERT_EQ(general->GetHeaderRowCount(), 1);
    for (int r = 1; r <= 4; ++r) EXPECT_FALSE(general->IsRowVisible(r)) << r;
    EXPECT_TRUE(general->IsRowVisible(5));
    EXPECT_EQ(general->GetCellText(1, 0), "Designer");
    EXPECT_EQ(general->GetCellText(5, 0), "Design Code");
    EXPECT_EQ(general->GetCellText(7, 0), "Reinforcement Type");
    EXPECT_EQ(general->GetCellText(7, 2), "Reinforced");
    // Spans: three spans of 6000 with their 200 slab, no cantilevers.
    CReportGrid* spans = tables[1];
    EXPECT_EQ(spans->GetHeaderText(), "Span");
    ASSERT_EQ(spans->GetRowCount(), 7);
    EXPECT_EQ(spans->GetCellText(0, 1), "Span Length");
    EXPECT_EQ(spans->GetCellText(1, 1), "mm");
    EXPECT_EQ(spans->GetCellText(2, 0), "LE");
    EXPECT_EQ(spans->GetCellText(6, 0), "RE");
    for (int r = 3; r <= 5; ++r) {
        EXPECT_EQ(spans->GetCellText(r, 0), std::to_string(r - 2));
        EXPECT_EQ(spans->GetCellText(r, 1), "6000");
        EXPECT_EQ(spans->GetCellText(r, 2), "200");
        EXPECT_EQ(spans->GetCellText(r, 4), "1000");
    }
    // Columns: four knife-edge supports.
    CReportGrid* columns = tables[2];
    EXPECT_EQ(columns->GetHeaderText(), "Columns");
    ASSERT_EQ(columns->GetRowCount(), 6);
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(columns->GetCellText(r, 2), "Knife-Edge") << r;
    // The groups in the report's order: loads, combinations, then the
    // reinforcement and the design data.
    const std::vector<std::string> headers = Headers(section);
    const int loadCases = IndexOf(headers, "Load Cases"), ultimate = IndexOf(headers, "Load Combinations : Ultimate"),
              design = IndexOf(headers, "Design Data");
    ASSERT_GE(loadCases, 0);
    EXPECT_GT(ultimate, loadCases);
    EXPECT_GT(design, ultimate);
    // The self-weight case's table is captioned with its load case.
    std::vector<std::string> titles;
    Loads(doc)->GetLoadCaseTitles(titles);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(headers[static_cast<size_t>(loadCases + 1)].rfind(titles[0] + " - ", 0), 0u)
        << headers[static_cast<size_t>(loadCases + 1)];
    // One design strip: no strip prefix, and no lateral distribution.
    for (const std::string& h : headers) {
        EXPECT_EQ(h.find(LoadStr(33021)), std::string::npos) << h;
        EXPECT_EQ(h.find(LoadStr(33022)), std::string::npos) << h;
    }
}

TEST_F(ReportTitleInput, NothingTickedGivesNoSectionAndFrameGraphicsComeLast) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Section(doc, false)->GetChildCount(), 0);
    CTreeDoc* tree = doc->GetOutputTreeDoc();
    const int frameNode = tree->FindItemByLabel(21891), loadNode = tree->FindItemByLabel(21890);
    ASSERT_GE(frameNode, 0);
    ASSERT_GE(loadNode, 0);
    // Graphics alone.
    auto graphics = Section(doc, false, frameNode, loadNode);
    ASSERT_EQ(graphics->GetChildCount(), 1);
    CGlyph* only = graphics->GetChild(0);
    ASSERT_EQ(only->GetChildCount(), 2);
    EXPECT_EQ(only->GetChild(0)->GetItemId(), loadNode);
    EXPECT_EQ(only->GetChild(1)->GetItemId(), frameNode);
    // With the tables: the load graphics after the combinations, before
    // the reinforcement; the frame graphics last, after the material
    // properties.
    auto all = Section(doc, true, frameNode, loadNode);
    CGlyph* section = all->GetChild(0);
    const int n = section->GetChildCount();
    ASSERT_GE(n, 3);
    EXPECT_EQ(section->GetChild(n - 1)->GetItemId(), frameNode);
    EXPECT_EQ(section->GetChild(n - 2)->GetHeaderText(), LoadStr(13448));
    EXPECT_GT(section->GetChild(n - 2)->GetChildCount(), 0);
    const std::vector<std::string> headers = Headers(section);
    int load = -1;
    for (int i = 0; i < n; ++i)
        if (section->GetChild(i)->GetItemId() == loadNode) load = i;
    EXPECT_GT(load, IndexOf(headers, "Load Combinations : Construction"));
    EXPECT_LT(load, IndexOf(headers, "Reinforcement"));
}

TEST_F(ReportTitleInput, TwoDesignStripsPrefixTheZoneTables) {
    // A flat plate on columns is designed in column and middle strips.
    CFrameDoc* doc = PlateOnColumns(3);
    ASSERT_NE(doc, nullptr);
    const short strips = General(doc)->GetStripCount();
    ASSERT_TRUE(strips == 2 || strips == -2) << strips;
    auto parent = Section(doc, true);
    const std::vector<std::string> headers = Headers(parent->GetChild(0));
    int column = 0, middle = 0;
    for (const std::string& h : headers) {
        if (h.rfind(LoadStr(33021) + " - ", 0) == 0) ++column;
        if (h.rfind(LoadStr(33022) + " - ", 0) == 0) ++middle;
    }
    EXPECT_GT(column, 0);
    EXPECT_EQ(column, middle);
    // The reinforcement's current strip is given back.
    EXPECT_EQ(doc->GetDataSets()->GetReinfDataSet()->currentStrip, 0);
}

// The per-span tables of a diagram load case: one per span position, from
// the left cantilever (0) to the right one (spans + 1) when the frame has
// them, and the loads' current span given back.
TEST_F(ReportTitleInput, DiagramTablesPerSpanPosition) {
    for (bool cantilevers : {false, true}) {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 3);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            for (int id : {D::kLeft, D::kRight}) {
                d.CheckItem(id, cantilevers);
                d.OnCommand(id);
            }
            Type(d, D::kSpanLength, "6000");
            if (d.IsItemEnabled(D::kCantileverLength)) Type(d, D::kCantileverLength, "1500");
            Type(d, D::kSlabDepth, "200");
            Type(d, D::kPanelWidth, "1000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
            Type(d, D::kHeightAbove, "0");
            Type(d, D::kHeightBelow, "0");
        });
        ASSERT_NE(doc, nullptr) << cantilevers;
        InSpansDataSet* spans = Spans(doc);
        ASSERT_EQ(spans->leftCantilever, cantilevers ? 1 : 0);
        ASSERT_EQ(spans->rightCantilever, cantilevers ? 1 : 0);
        InLoadsDataSet* loads = Loads(doc);
        ASSERT_EQ(loads->InsertLoadCase(-1, 1), 1);
        const int c = loads->numOfLoadCases;
        loads->loadCaseInfo.At(c).loadDefinition = 1;  // "Moment/Shear Diagram"
        // Points on every span position, the end places too.
        for (short span = 0; span <= 4; ++span) loads->InitDiagramSpan(static_cast<short>(c), span, false);
        loads->diagramSpan = 2;
        auto parent = Section(doc, true);
        ASSERT_EQ(parent->GetChildCount(), 1);
        std::vector<std::string> titles;
        loads->GetLoadCaseTitles(titles);
        ASSERT_EQ(static_cast<int>(titles.size()), c);
        const std::string base = titles[static_cast<size_t>(c - 1)] + " - " + loads->GetGridTitle(102);
        std::vector<std::string> expected;
        for (int s = cantilevers ? 0 : 1; s <= (cantilevers ? 4 : 3); ++s) expected.push_back(base + " " + std::to_string(s));
        std::vector<std::string> got;
        for (const std::string& h : Headers(parent->GetChild(0)))
            if (h.rfind(base + " ", 0) == 0) got.push_back(h);
        EXPECT_EQ(got, expected) << cantilevers;
        EXPECT_EQ(loads->diagramSpan, 2);
        doc->SetModifiedFlag(false);
    }
}

// The strength basis of the materials (0 cylinder, 1 cube) and of the
// design code in the frame's copies of the two items.
short* StrengthBasis(CFrameDoc* doc, int itemId, int row) {
    CGridDataItem* item = doc->GetDataSets()->GetItem(itemId, 0);
    CellValueRef ref;
    if (!item || !item->GetCellValuePointer(ref, 0, row, itemId, 0, nullptr)) return nullptr;
    return ref.AsShort();
}

TEST_F(ReportTitleInput, ConcreteStrengthNoteFollowsTheGeneralTable) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    short* materials = StrengthBasis(doc, 24, 8);
    short* code = StrengthBasis(doc, 17, 14);
    ASSERT_NE(materials, nullptr);
    ASSERT_NE(code, nullptr);
    const short savedMaterials = *materials, savedCode = *code;
    struct Case {
        short materials, code;
        std::string factor;  // empty: no note
    };
    for (const Case& c : {Case{0, 0, ""}, Case{0, 1, "1.25"}, Case{1, 0, "0.8"}}) {
        *materials = c.materials;
        *code = c.code;
        auto parent = Section(doc, true);
        CGlyph* section = parent->GetChild(0);
        ASSERT_GE(section->GetChildCount(), 2);
        auto* note = dynamic_cast<CTextGlyph*>(section->GetChild(1));
        if (c.factor.empty()) {
            EXPECT_EQ(note, nullptr);
            EXPECT_EQ(section->GetChild(1)->GetHeaderText(), "Span");
            continue;
        }
        ASSERT_NE(note, nullptr) << c.factor;
        ASSERT_EQ(note->GetLines().size(), 1u);
        EXPECT_EQ(note->GetLines()[0].text, LoadStr(33642) + " " + c.factor);
        EXPECT_EQ(note->GetLines()[0].align, 0);
        EXPECT_FALSE(note->GetLines()[0].singleLine);
    }
    *materials = savedMaterials;
    *code = savedCode;
}

// The composed report: the title block first, then one Input section for
// the input nodes; a message of the input check switches "Warnings" on.
TEST_F(ReportTitleInput, ComposedReportOpensWithTheTitleBlock) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    auto* tree = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(tree, nullptr);
    tree->ClearAllTicks();
    const int frameNode = tree->FindItemByLabel(21891), warnings = tree->FindItemByLabel(21726);
    ASSERT_TRUE(tree->SetNodeState(frameNode, kStateOn));
    std::unique_ptr<CGlyph> report(CReportProvider::BuildComposedReport(doc, tree, view_.get()));
    ASSERT_EQ(report->GetChildCount(), 2);
    EXPECT_EQ(Lines(report->GetChild(0)).size(), 3u);
    EXPECT_EQ(report->GetChild(1)->GetHeaderText(), "Input");
    EXPECT_EQ(report->GetChild(1)->GetChildCount(), 1);
    EXPECT_NE(tree->GetNodeState(warnings), kStateOn);

    doc->GetDataSets()->GetErrorList().AddErrorText(32994, 1, 0, 0, 1, "x");
    report.reset(CReportProvider::BuildComposedReport(doc, tree, view_.get()));
    EXPECT_EQ(tree->GetNodeState(warnings), kStateOn);
    ASSERT_EQ(report->GetChildCount(), 3);
    EXPECT_EQ(report->GetChild(2)->GetHeaderText(), LoadStr(33341));
    doc->GetDataSets()->GetErrorList().Clear();
}

// A ticked node that gives nothing (results of a frame never calculated)
// is left out, marked red in the tree, and the report is incomplete; the
// nodes that gave their part keep their colour.
TEST_F(ReportTitleInput, ATickedNodeWithoutOutputMarksTheReportIncomplete) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    auto* tree = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(tree, nullptr);
    tree->ClearAllTicks();
    const int frameNode = tree->FindItemByLabel(21891), properties = tree->FindItemByLabel(21727);
    ASSERT_GE(properties, 0);
    ASSERT_TRUE(tree->SetNodeState(frameNode, kStateOn));
    const COLORREF frameColour = tree->GetColour(frameNode);
    bool incomplete = true;
    std::unique_ptr<CGlyph> report(CReportProvider::BuildComposedReport(doc, tree, view_.get(), &incomplete));
    EXPECT_FALSE(incomplete);
    ASSERT_TRUE(tree->SetNodeState(properties, kStateOn));
    report.reset(CReportProvider::BuildComposedReport(doc, tree, view_.get(), &incomplete));
    EXPECT_TRUE(incomplete);
    ASSERT_EQ(report->GetChildCount(), 2);  // the title block and the Input section
    EXPECT_EQ(tree->GetColour(properties), kTreeColourRed);
    EXPECT_EQ(tree->GetColour(frameNode), frameColour);
}

// The node with the label whose parent has the parent label.
int NodeUnder(CTreeDoc* tree, int label, int parentLabel) {
    for (int k = 0; k < tree->GetCount(); ++k) {
        const int p = tree->GetParentIndex(k);
        if (tree->GetLabelId(k) == label && tree->IsValidIndex(p) && tree->GetLabelId(p) == parentLabel) return k;
    }
    return -1;
}

// The report of the chosen nodes follows the output tree: each folder that
// holds a chosen node is a section headed with the folder's caption, the
// "Text" and "Graphics" folders add no heading, folders with nothing chosen
// are left out, and the "Input" folder is the Input section.
TEST_F(ReportTitleInput, TheReportFollowsTheFoldersOfTheOutputTree) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    Prepare(doc);
    ASSERT_TRUE(doc->Calculate(true)) << doc->GetOutputErrorList()->GetCount();
    auto* tree = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(tree, nullptr);
    tree->ClearAllTicks();
    const int moments = tree->FindItemByLabel(21731);
    const int cases = NodeUnder(tree, COutputTreeDoc::kLabelLoadCases, 21731);
    // The first results folder of the load cases whose "Text" a frame
    // without tendons has.
    int bending = -1, text = -1;
    for (int folder : tree->GetChildren(cases)) {
        if (tree->GetNodeType(folder) != kNodeFolder || tree->IsItemDisabled(folder)) continue;
        for (int leaf : tree->GetChildren(folder))
            if (tree->GetLabelId(leaf) == COutputTreeDoc::kLabelText && !tree->IsItemDisabled(leaf)) text = leaf;
        if (text >= 0) {
            bending = folder;
            break;
        }
    }
    ASSERT_GE(text, 0);
    ASSERT_TRUE(tree->SetNodeState(text, kStateOn));
    ASSERT_TRUE(tree->SetNodeState(tree->FindItemByLabel(21891), kStateOn));  // "Frame Graphics"
    CGlyph root(view_.get());
    EXPECT_FALSE(CReportProvider::BuildReport(doc, &root, tree, false, false));
    ASSERT_EQ(Headers(&root), (std::vector<std::string>{"Input", tree->GetLabel(moments)}));
    CGlyph* section = root.GetChild(1);
    EXPECT_EQ(section->GetItemId(), moments);
    ASSERT_EQ(Headers(section), std::vector<std::string>{tree->GetLabel(cases)});
    section = section->GetChild(0);
    ASSERT_EQ(Headers(section), std::vector<std::string>{tree->GetLabel(bending)});
    section = section->GetChild(0);
    // The "Text" leaf is the bending-moment table itself, without a heading
    // of its own.
    ASSERT_EQ(section->GetChildCount(), 1);
    EXPECT_EQ(section->GetChild(0)->GetItemId(), text);
    EXPECT_FALSE(GlyphsOf<CReportGrid>(section->GetChild(0)).empty());
    EXPECT_EQ(section->GetChild(0)->GetSpacing(), 20);
}

// All nodes: the check boxes that are off come in too, the disabled ones
// do not; with input only, nothing outside the "Input" branch.
TEST_F(ReportTitleInput, AllNodesTakeEveryEnabledCheckBoxAndInputOnlyTheInputBranch) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    auto* tree = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(tree, nullptr);
    tree->ClearAllTicks();
    // The load cases, earthquake branch: disabled.
    const int quake = tree->FindItemByLabel(21796);
    ASSERT_GE(quake, 0);
    ASSERT_TRUE(tree->IsItemDisabled(quake));
    std::vector<int> disabled;
    for (int k = 0; k < tree->GetCount(); ++k)
        if (tree->GetNodeType(k) == kNodeCheckBox && tree->IsItemDisabled(k)) disabled.push_back(k);
    ASSERT_FALSE(disabled.empty());
    CGlyph all(view_.get());
    CReportProvider::BuildReport(doc, &all, tree, true, false);
    ASSERT_GE(all.GetChildCount(), 2);
    EXPECT_EQ(all.GetChild(0)->GetHeaderText(), "Input");
    // The errors and warnings page, though not ticked.
    EXPECT_NE(all.FindByItemId(tree->FindItemByLabel(21726)), nullptr);
    for (int k : disabled) EXPECT_EQ(all.FindByItemId(k), nullptr) << tree->GetLabel(k);

    CGlyph input(view_.get());
    CReportProvider::BuildReport(doc, &input, tree, true, true);
    EXPECT_EQ(Headers(&input), std::vector<std::string>{"Input"});
    // The results file's report is the same, and marks no node.
    std::unique_ptr<CGlyph> results(CReportProvider::BuildResultsReport(doc, view_.get(), false));
    EXPECT_EQ(Headers(results.get()), Headers(&all));
    results.reset(CReportProvider::BuildResultsReport(doc, view_.get(), true));
    EXPECT_EQ(Headers(results.get()), std::vector<std::string>{"Input"});
    for (int k = 0; k < tree->GetCount(); ++k) EXPECT_NE(tree->GetColour(k), kTreeColourRed) << tree->GetLabel(k);
    // Nothing ticked and input only off: no report at all.
    CGlyph none(view_.get());
    EXPECT_FALSE(CReportProvider::BuildReport(doc, &none, tree, false, false));
    EXPECT_EQ(none.GetChildCount(), 0);
}

// Printing the General table of a frame's Input section on a page of the
// given paper, with the report options as they stand.
struct PrintedGeneralTable {
    std::string material;        // the "Material" row's value
    PrintJobResult job;
    std::string warning;         // the view's print warning
    int materialWidth = -1;      // the device width its column gave the value (-1: not drawn)
    int materialNeeds = 0;       // the device width of the value in the font it was drawn in
};

// A Letter page at 600 dots per inch with the same unprintable edges as the
// A4 page of the recording printer.
DeviceCaps LetterAt600() {
    DeviceCaps c = RecordingTarget::A4At600();
    c.physicalWidth = 5100;
    c.physicalHeight = 6600;
    c.horzRes = c.physicalWidth - 2 * c.offsetX;
    c.vertRes = c.physicalHeight - 2 * c.offsetY;
    return c;
}

PrintedGeneralTable PrintGeneralTable(CFrameDoc* doc, const DeviceCaps& paper, const std::string& material = "") {
    PrintedGeneralTable out;
    HeadlessViewWindow window;
    PrintViewState view(&window);
    CGlyph root(&view);
    CReportProvider::BuildInputSection(doc, &root, doc->GetOutputTreeDoc(), true, -1, -1, -1, -1, -1, 7);
    if (root.GetChildCount() != 1) return out;
    CGlyph* section = root.GetChild(0);
    // The General table alone: the rest of the section is not this test's.
    while (section->GetChildCount() > 1) section->RemoveChild(section->GetChildCount() - 1);
    auto* general = dynamic_cast<CTableGlyph*>(section->GetChild(0));
    if (!general || general->GetCellText(6, 0) != "Material") return out;
    if (!material.empty()) general->SetCellText(6, 2, material);
    out.material = general->GetCellText(6, 2);
    view.SetRoot(&root);
    RecordingPrinter printer(paper);
    out.job = PrintGlyphTree(view, printer);
    out.warning = view.GetWarningText();
    view.SetRoot(nullptr);
    for (const auto& page : printer.pages)
        for (const RecordingTarget::Call& c : page->calls)
            if (c.op == "DrawText" && c.text == out.material) {
                out.materialWidth = c.args[2] - c.args[0];
                out.materialNeeds = RecordingMeasure::CharacterCount(c.text) * RecordingMeasure::CharWidth(c.font);
            }
    return out;
}

// The title block printed on A4 and on Letter: every centred line is drawn
// within the page's margins, centred on the printable width (the block's
// own margins are one character each side).
TEST_F(ReportTitleInput, TitleBlockPrintsCentredWithinThePageMargins) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    for (const DeviceCaps& paper : {RecordingTarget::A4At600(), LetterAt600()}) {
        SCOPED_TRACE(paper.horzRes);
        HeadlessViewWindow window;
        PrintViewState view(&window);
        CGlyph root(&view);
        root.AddChild(CReportProvider::BuildTitlePage(doc, &view));
        view.SetRoot(&root);
        // A wide left margin and a narrow right one (layout units), and
        // the same in printer units.
        view.SetMargin(80, 60, 20, 60);
        const float factor = static_cast<float>(paper.dpiX) / static_cast<float>(view.GetScreenDpiX());
        const int left = CMyUtil::Round(factor * 80), right = paper.horzRes - CMyUtil::Round(factor * 20);
        RecordingPrinter printer(paper);
        const PrintJobResult job = PrintGlyphTree(view, printer);
        view.SetRoot(nullptr);
        ASSERT_EQ(job.stopMessage, "");
        int lines = 0;
        for (const RecordingTarget::Call& c : printer.pages.front()->calls) {
            if (c.op != "DrawText" || !(c.format & DT_CENTER) || (c.format & DT_CALCRECT) || c.text.empty()) continue;
            ++lines;
            SCOPED_TRACE(c.text);
            EXPECT_GE(c.args[0], left);
            EXPECT_LE(c.args[2], right);
            EXPECT_NEAR((c.args[0] + c.args[2]) / 2.0, (left + right) / 2.0, 2.0);
        }
        EXPECT_EQ(lines, 3);
    }
    doc->SetModifiedFlag(false);
}

// A new user's General table, printed with the default report options on
// A4 and on Letter: the materials entry of the shipped standard file fits
// beside the table's row titles (those of a prestressed frame are the
// wider), as made and once the frame was saved and opened again (the entry
// then is the saved copy, shown without its internal tag), and is drawn
// whole.
TEST_F(ReportTitleInput, GeneralTablePrintsWholeWithTheDefaultOptions) {
    ASSERT_FALSE(ReportSettings().IsTruncateCellText());
    struct Paper {
        const char* name;
        DeviceCaps caps;
    };
    const Paper papers[] = {{"A4", RecordingTarget::A4At600()}, {"Letter", LetterAt600()}};
    for (bool prestressed : {false, true}) {
        CFrameDoc* doc = prestressed ? NewPrestressedPlate() : NewBeam(3, 6000);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(General(doc)->GetPrestressedIndicator(), prestressed ? 'Y' : 'N');
        const std::string path = folder_ + (prestressed ? "prestressed.kpf" : "reinforced.kpf");
        for (bool reopened : {false, true}) {
            if (reopened) {
                ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
                doc->SetModifiedFlag(false);
                filenewframe::EndRun();
                filenewframe::StartRun(folder_, &(this->newframecommand::NewFrameCommandTest::window_));
                doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
                ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
            }
            for (const Paper& paper : papers) {
                SCOPED_TRACE(std::string(paper.name) + (prestressed ? ", prestressed" : ", reinforced") +
                             (reopened ? ", opened again" : ", new frame"));
                plat::DefaultHeadlessUi().Reset();
                const PrintedGeneralTable printed = PrintGeneralTable(doc, paper.caps);
                EXPECT_EQ(printed.material.rfind("Australia - ", 0), 0u) << printed.material;
                // "*SAVED*" is the entry's internal key, never its text.
                EXPECT_EQ(printed.material.find(LoadStr(33006)), std::string::npos) << printed.material;
                EXPECT_EQ(printed.job.stopMessage, "");
                EXPECT_EQ(printed.warning, "");
                EXPECT_GE(printed.materialWidth, printed.materialNeeds) << printed.material;
                EXPECT_GT(printed.materialNeeds, 0);
            }
        }
        doc->SetModifiedFlag(false);
    }
}

// The printing rule the shipped entry is kept short for: a materials entry
// wider than the paper beside the row titles (here the 137 characters that
// name every standard the standard file holds) stops printing with message
// 21508 naming the General table while "Truncate long output cell text" is
// off; with it on, the table prints with the cut text's warning.
TEST_F(ReportTitleInput, AMaterialsEntryWiderThanThePaperStopsTheGeneralTable) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    const std::string entry =
        "Australia - AS 3600 concrete; AS/NZS 4671, ASTM A615, BS 4449, IS 1786 and CSA G30.18 bars; "
        "AS/NZS 4672, ASTM A416 and EN 10138 strand";
    const int truncate = CConfigSetting::GetTruncateCellText();
    const bool builtin = BuiltinSettings().truncateCellText;
    struct Case {
        int truncate;
        bool stopped;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.truncate);
        CConfigSetting::SetTruncateCellText(c.truncate);
        BuiltinSettings().truncateCellText = c.truncate != 0;
        plat::DefaultHeadlessUi().Reset();
        const PrintedGeneralTable printed = PrintGeneralTable(doc, RecordingTarget::A4At600(), entry);
        ASSERT_EQ(printed.material, entry);
        if (c.stopped) {
            EXPECT_EQ(printed.job.stopMessage, LoadStr(21508) + FillPlaceholders(LoadStr(45067), {"General"}));
            EXPECT_EQ(printed.job.pagesPrinted, 0);
        } else {
            EXPECT_EQ(printed.job.stopMessage, "");
            EXPECT_EQ(printed.warning, LoadStr(45069) + FillPlaceholders(LoadStr(45067), {"General"}));
            // Cut to the page: drawn in a column narrower than the text.
            EXPECT_GT(printed.materialWidth, 0);
            EXPECT_LT(printed.materialWidth, printed.materialNeeds);
        }
    }
    CConfigSetting::SetTruncateCellText(truncate);
    BuiltinSettings().truncateCellText = builtin;
    doc->SetModifiedFlag(false);
}

}  // namespace report_title_input_test

namespace report_title_input_test {

// Every table of the Input section of a beam and of a prestressed plate,
// unit rows included: a ratio, a factor or a count shows no unit (its
// number format "#.#" or "#" is none), the unit weight reads "kN/m3", and
// no cell carries the saved entry's internal "*SAVED*" tag.
TEST_F(ReportTitleInput, NoTableShowsANumberFormatOrAnInternalTagAsText) {
    for (bool prestressed : {false, true}) {
        SCOPED_TRACE(prestressed ? "prestressed plate" : "beam");
        CFrameDoc* doc = prestressed ? NewPrestressedPlate() : NewBeam(3, 6000);
        ASSERT_NE(doc, nullptr);
        auto parent = Section(doc, true);
        const std::vector<CReportGrid*> tables = GlyphsOf<CReportGrid>(parent.get());
        ASSERT_GE(tables.size(), 3u);
        int cells = 0;
        for (const CReportGrid* t : tables)
            for (int r = 0; r < t->GetRowCount(); ++r)
                for (int c = 0; c < t->GetColumnCount(); ++c) {
                    const std::string text = t->GetCellText(r, c);
                    ++cells;
                    for (const char* shown : {"#.#", "#", "kn/m3"})
                        EXPECT_NE(text, shown) << t->GetHeaderText() << " row " << r << " column " << c;
                    EXPECT_EQ(text.find(LoadStr(33006)), std::string::npos) << t->GetHeaderText();
                }
        EXPECT_GT(cells, 100);
        doc->SetModifiedFlag(false);
    }
}

}  // namespace report_title_input_test
