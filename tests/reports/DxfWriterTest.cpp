// The DXF writer: the bytes of a small drawing against a hand-written file,
// the tables and entity codes of the export, and a drawing on the five
// default layers read back by a second process (ezdxf).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/PrintViewState.h"
#include "graphics/ReportSettings.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "reports/DxfWriter.h"
#include "tests/reports/SecondProcess.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::string s;
    plat::ReadFileText(path, s);
    return s;
}

std::string Crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// The lines between two markers of the file (CR LF removed).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// The group-code/value pairs of the file.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& text) {
    const std::vector<std::string> l = Lines(text);
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i + 1 < l.size(); i += 2) out.push_back({l[i], l[i + 1]});
    return out;
}

struct Fresh {
    Fresh() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
    }
};

}  // namespace

TEST(DxfWriter, SmallDrawingEqualsTheHandWrittenFile) {
    Fresh fresh;
    const std::string path = testenv::MakeTempFolder("dxf_small") + "small.dxf";
    {
        DXFWriterDC dxf(nullptr, 1, 1, 1, 1, path);
        dxf.SetTextScale(50, 20);
        dxf.AddLayer("Outline", 1, "Continuous");
        dxf.SetLayer("Outline");
        dxf.WriteHeader();
        dxf.MoveTo(0, 0);
        dxf.LineTo(10, 5);
        dxf.TextOut(1, 2, "A");
    }
    const std::string r0 = " 0.000000000000000";
    const std::string expected = Crlf({
        " 0", "SECTION", " 2", "HEADER", " 0", "ENDSEC",
        " 0", "SECTION", " 2", "TABLES",
        " 0", "TABLE", " 2", "LTYPE",
        " 0", "LTYPE", " 2", "Continuous", " 70", " 0", " 3", "Solid Line ____________________________________",
        " 72", " 65", " 73", " 0", " 40", r0,
        " 0", "ENDTAB",
        " 0", "TABLE", " 2", "LAYER",
        " 0", "LAYER", " 2", "Outline", " 70", " 0", " 62", " 1", " 6", "Continuous",
        " 0", "ENDTAB",
        " 0", "TABLE", " 2", "STYLE",
        " 0", "STYLE", " 2", "TextStyle", " 3", "txt", " 70", " 0", " 71", " 0", " 40", r0,
        " 41", " 1.000000000000000", " 42", " 0.250000000000000", " 50", r0,
        " 0", "ENDTAB",
        " 0", "TABLE", " 2", "DIMSTYLE", " 0", "ENDTAB",
        " 0", "ENDSEC",
        " 0", "SECTION", " 2", "BLOCKS", " 0", "ENDSEC",
        " 0", "SECTION", " 2", "ENTITIES",
        " 0", "LINE", " 8", "Outline", " 6", "Continuous", " 10", r0, " 20", r0,
        " 11", " 10.000000000000000", " 21", " 5.000000000000000",
        " 0", "TEXT", " 8", "Outline", " 7", "TextStyle", " 10", " 1.000000000000000", " 20", " 2.000000000000000",
        " 72", " 0", " 73", " 3", " 11", " 1.000000000000000", " 21", " 2.000000000000000",
        " 40", " 50.000000000000000", " 50", r0, " 1", "A",
        " 0", "ENDSEC", " 0", "EOF",
    });
    EXPECT_EQ(ReadAll(path), expected);
}

TEST(DxfWriter, TablesFollowTheByteOrderOfNamesAndThePatterns) {
    Fresh fresh;
    const std::string path = testenv::MakeTempFolder("dxf_tables") + "t.dxf";
    {
        DXFWriterDC dxf(nullptr, 2, 2, 1, 1, path);
        dxf.AddLineType("DASHED", "d", {0.25f, -0.125f, 0.0f, -0.125f});
        dxf.AddLineType("ACAD_ISO02W100", "iso", {});
        dxf.AddOptionLayers();
        HeadlessViewWindow window;
        PrintViewState view(&window);
        view.SetScrollSizes(1000, 500);
        dxf.SetView(&view);
        dxf.WriteHeader();
        EXPECT_TRUE(IsDxfExportActive());
        // An unknown layer keeps the current one.
        EXPECT_EQ(dxf.SetLayer("Links"), "Outline");
        EXPECT_EQ(dxf.SetLayer("NoSuchLayer"), "Links");
        EXPECT_EQ(dxf.GetLayer(), "Links");
        const CFPoint one[1] = {CFPoint(1, 1)};
        EXPECT_FALSE(dxf.Polygon(one, 1));
    }
    EXPECT_FALSE(IsDxfExportActive());
    const auto pairs = Pairs(ReadAll(path));
    std::vector<std::string> ltypes, layers;
    std::map<std::string, std::string> firstValue;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] == std::make_pair(std::string(" 0"), std::string("LTYPE"))) ltypes.push_back(pairs[i + 1].second);
        if (pairs[i] == std::make_pair(std::string(" 0"), std::string("LAYER"))) layers.push_back(pairs[i + 1].second);
    }
    EXPECT_EQ(ltypes, (std::vector<std::string>{"ACAD_ISO02W100", "Continuous", "DASHED"}));
    EXPECT_EQ(layers, (std::vector<std::string>{"Links", "Outline", "Prestress", "Reinforcement", "Text"}));
    const std::string text = ReadAll(path);
    // The dashed pattern: 4 elements, total 0.5, in order.
    EXPECT_NE(text.find(Crlf({" 72", " 65", " 73", " 4", " 40", " 0.500000000000000", " 49", " 0.250000000000000",
                              " 49", " -0.125000000000000", " 49", " 0.000000000000000", " 49",
                              " -0.125000000000000"})),
              std::string::npos);
    // 1000 x 500 at chart scales 2: extents 500 x 250; the viewport's centre
    // a quarter of them, its aspect 2.
    EXPECT_NE(text.find(Crlf({" 9", "$EXTMAX", " 10", " 500.000000000000000", " 20", " 250.000000000000000"})),
              std::string::npos);
    EXPECT_NE(text.find(Crlf({" 9", "$LIMMAX", " 10", " 500.000000000000000", " 20", " 250.000000000000000"})),
              std::string::npos);
    EXPECT_NE(text.find(Crlf({" 12", " 125.000000000000000", " 22", " 62.500000000000000"})), std::string::npos);
    EXPECT_NE(text.find(Crlf({" 40", " 250.000000000000000", " 41", " 2.000000000000000"})), std::string::npos);
    // Nothing but the closing after the entities opened (the one-point
    // polygon wrote nothing).
    EXPECT_NE(text.find(Crlf({" 2", "ENTITIES", " 0", "ENDSEC", " 0", "EOF"})), std::string::npos);
}

TEST(DxfWriter, TextBecomesOneWindows1252Line) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"a\nb\xC2\xB0", std::string("a b\xB0")},          // line break to a space, degree sign in 1252
        {"x\r\ny", "x  y"},
        {"m\xC2\xB2", std::string("m\xB2")},
        {"\xE2\x82\xAC", std::string("\x80")},             // euro sign in the 0x80 slot
        {"\xCF\x86", "\\U+03C6"},                           // phi is not in the code page
        {"100%", "100%"},
    };
    for (const Case& c : cases) EXPECT_EQ(DXFWriterDC::EncodeText(c.in), c.out) << c.in;
}

TEST(DxfWriter, DrawingOnTheDefaultLayersReadsBackInASecondProcess) {
    Fresh fresh;
    const std::string python = "/usr/bin/python3";
    ASSERT_TRUE(secondprocess::HaveProgram(python)) << "python3-ezdxf is installed by scripts/deps.sh";
    const std::string path = testenv::MakeTempFolder("dxf_readback") + "layers.dxf";
    std::vector<std::string> layerNames;
    {
        DXFWriterDC dxf(nullptr, 1, 1, 1, 1, path);
        ReportSettingsPort& s = ReportSettings();
        dxf.SetTextScale(s.GetDxfPlotScale() * s.GetDxfTextHeight(), static_cast<float>(s.GetDxfPlotScale()));
        for (const DxfLineType& t : DxfLineTypes()) dxf.AddLineType(t.name, t.description, t.pattern);
        dxf.AddOptionLayers();
        dxf.SetTextFont("txt");
        dxf.WriteHeader();
        ASSERT_EQ(dxf.HasError(), 0);
        for (int id = 0; id < kDxfLayerCount; ++id) {
            const std::string layer = s.GetDxfLayer(id).name;
            layerNames.push_back(layer);
            dxf.SetLayer(layer);
            const std::vector<CFPoint> triangle = {CFPoint(0, 0), CFPoint(10, 0), CFPoint(5, 8)};
            dxf.Polygon(triangle);
            dxf.Ellipse(0, 0, 10, 4);
            LogFont font;
            font.height = -13;
            dxf.SelectFont(font);
            dxf.TextOut(1, 1, "flat");
            font.escapement = 900;
            dxf.SelectFont(font);
            dxf.TextOut(1, 1, "up");
            CFRect r(0, 0, 100, 20);
            dxf.DrawText("centred", &r, DT_CENTER | DT_VCENTER);
            dxf.DrawText("right", &r, DT_RIGHT | DT_VCENTER);
            dxf.DrawText("left", &r, DT_LEFT);
            font.escapement = 0;
            dxf.SelectFont(font);
            dxf.TextOut(2, 2, "a\nb\xC2\xB0");
            dxf.TextOut(3, 3, "\xCF\x86");
        }
    }
    const std::string script =
        "import sys, ezdxf\n"
        "from ezdxf.lldxf.encoding import decode_dxf_unicode\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print('version', doc.dxfversion)\n"
        "for l in sorted(doc.layers, key=lambda l: l.dxf.name):\n"
        // The reader adds its own standard layers.
        "    if l.dxf.name in ('0', 'Defpoints'): continue\n"
        "    print('layer', l.dxf.name, l.dxf.color, l.dxf.linetype)\n"
        "msp = doc.modelspace()\n"
        "counts = {}\n"
        "for e in msp:\n"
        "    k = (e.dxf.layer, e.dxftype()); counts[k] = counts.get(k, 0) + 1\n"
        "for k in sorted(counts): print('count', k[0], k[1], counts[k])\n"
        "for c in msp.query('CIRCLE'): print('circle', c.dxf.layer, c.dxf.center.x, c.dxf.center.y, c.dxf.radius)\n"
        "for t in msp.query('TEXT'):\n"
        "    print('text', t.dxf.layer, repr(decode_dxf_unicode(t.dxf.text)), t.dxf.height, t.dxf.halign,"
        " t.dxf.valign, t.dxf.rotation)\n"
        "a = doc.audit()\n"
        "print('audit', len(a.errors))\n";
    const std::string scriptPath = testenv::MakeTempFolder("dxf_script") + "read.py";
    plat::WriteFileAtomic(scriptPath, script.data(), script.size());
    const secondprocess::Output out =
        secondprocess::Run(python + " " + secondprocess::Quote(scriptPath) + " " + secondprocess::Quote(path));
    ASSERT_EQ(out.status, 0) << out.text;
    std::istringstream lines(out.text);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);

    std::vector<std::string> want = {"version AC1009"};
    std::vector<std::string> sorted = layerNames;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted) {
        int colour = 0;
        for (int id = 0; id < kDxfLayerCount; ++id)
            if (layerNames[static_cast<size_t>(id)] == name) colour = id + 1;
        want.push_back("layer " + name + " " + std::to_string(colour) + " Continuous");
    }
    for (const std::string& name : sorted) {
        want.push_back("count " + name + " CIRCLE 1");
        want.push_back("count " + name + " LINE 3");
        want.push_back("count " + name + " TEXT 7");
    }
    for (const std::string& name : layerNames) want.push_back("circle " + name + " 5.0 2.0 5.0");
    for (const std::string& name : layerNames) {
        // TextOut with the default codes (1, 1): left, top.
        want.push_back("text " + name + " 'flat' 50.0 0 3 0.0");
        // Escapement 900 through TextOut: rotation -90, the -90 row.
        want.push_back("text " + name + " 'up' 50.0 2 1 -90.0");
        // DrawText keeps the escapement's sign: +90.
        want.push_back("text " + name + " 'centred' 50.0 4 0 90.0");
        want.push_back("text " + name + " 'right' 50.0 2 0 90.0");
        want.push_back("text " + name + " 'left' 50.0 0 3 90.0");
        want.push_back("text " + name + " 'a b\xC2\xB0' 50.0 0 3 0.0");
        want.push_back("text " + name + " '\xCF\x86' 50.0 0 3 0.0");
    }
    want.push_back("audit 0");
    EXPECT_EQ(got, want) << out.text;
}
