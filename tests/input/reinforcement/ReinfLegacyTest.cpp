// The reinforcement section of the legacy text frame file, read in the
// container's two passes into a frame made by File > New > Frame with the
// shipped materials: the blocks each version holds, the bar sizes and
// numbers taken from areas, the zone size ranges that grow as zones are
// read, and sections that are refused with the damaged-file message and
// change nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "defaults/items/DefReinBar.h"
#include "document/DocStrings.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/app/NewFrameCommand.h"

namespace reinf_legacy_test {

using D = CNewFrameDialog;

// One layer entry of the section: area, code, size (from 1), bars or mesh
// width, left and right cover, column, left end, left stagger end, left
// development in tension and compression, right end, right stagger end,
// right development.
struct Entry {
    float area = 600, code = 1, size = 3, number = 3, leftCover = 30, rightCover = 30, column = 1;
    float leftDistance = 1000, leftStaggerEnd = 1000, leftTension = 100, leftCompression = 50;
    float rightDistance = 7000, rightStaggerEnd = 7000, rightTension = 100, rightCompression = 50;
};

// A section: per strip the counts (p top zones, q bottom zones, r) and its
// entries; per span 8 values; the six general rows.
struct Section {
    std::vector<std::array<short, 3>> counts;
    std::vector<std::vector<Entry>> entries;
    std::vector<std::array<float, 8>> spans;
    std::array<std::array<float, 6>, 6> general{};
    bool noLayers = false;  // firstCount 0
};

std::string Num(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The section's text as a file of the version (in hundredths) holds it,
// then a marker the reader must leave unread.
std::string Text(const Section& s, int v) {
    std::string t;
    auto line = [&t](const std::vector<float>& values) {
        for (size_t i = 0; i < values.size(); ++i) t += (i ? "," : "") + Num(values[i]);
        t += "\n";
    };
    if (v >= 419) {
        if (s.noLayers) {
            t += "0\n";
        } else {
            t += std::to_string(s.entries.front().size()) + "\n";
            t += std::to_string(s.entries.size() > 1 ? s.entries[1].size() : 0) + "\n";
            for (const auto& c : s.counts) line({float(c[0]), float(c[1]), float(c[2])});
            for (const auto& strip : s.entries)
                for (const Entry& e : strip) {
                    std::vector<float> f = {e.area, e.code, e.size, e.number, e.leftCover};
                    if (v >= 510) f.push_back(e.rightCover);
                    for (float x : {e.column, e.leftDistance, e.leftStaggerEnd, e.leftTension, e.leftCompression,
                                    e.rightDistance, e.rightStaggerEnd, e.rightTension, e.rightCompression})
                        f.push_back(x);
                    line(f);
                }
        }
        for (const auto& row : s.spans) line(std::vector<float>(row.begin(), row.end()));
    }
    if (v >= 429)
        for (const auto& row : s.general) line(std::vector<float>(row.begin(), row.begin() + (v >= 460 ? 6 : 5)));
    t += "\"end of section\"\n";
    return t;
}

class ReinfLegacy : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        MakeFrame();
    }
    // A new three-span flat plate, the frame before closed unsaved.
    void MakeFrame() {
        if (doc) {
            doc->SetModifiedFlag(false);
            GetMainFrame()->CloseCurrentDoc();
        }
        doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
        ASSERT_NE(doc, nullptr);
        sets = doc->GetDataSets();
        strips = sets->GetReinfDataSet()->GetStripCount();
        spans = sets->GetSpansDataSet()->GetLastMember() - sets->GetSpansDataSet()->GetFirstMember() + 1;
    }
    InReinfDataSet& R() { return *sets->GetReinfDataSet(); }
    // Every strip: one top and one bottom zone and a general bar; span rows
    // of strip widths and fractions; general rows of bars (code 3: bars of
    // the class of the shipped type) of 500 MPa and 200 mm2.
    Section Typical() const {
        Section s;
        for (int st = 1; st <= strips; ++st) {
            s.counts.push_back({1, 1, 0});
            Entry top;
            top.leftDistance = 0;  // from the end support: reaches the frame's end
            top.leftStaggerEnd = 300;
            top.rightDistance = 2000;
            top.rightStaggerEnd = 2600;
            Entry bottom;
            bottom.code = 1;
            bottom.area = 597;  // three bars of 199 mm2
            bottom.leftCover = 25;
            bottom.rightCover = 35;
            Entry bar;
            bar.area = 0;
            bar.size = 3;
            bar.number = 4;
            s.entries.push_back({top, bottom, bar});
        }
        for (int i = 0; i < spans; ++i)
            s.spans.push_back({1000.0f + i, 1100.0f + i, 2000.0f + i, 2100.0f + i, 0.75f, 0.6f, 0.8f, 0.85f});
        for (int k = 0; k < 6; ++k) s.general[k] = {3, 500, 0, 200, 0, k == 2 ? 4.0f : 2.0f};
        return s;
    }
    // Reads the text in the given pass; the next token must be the marker.
    void Read(const std::string& text, short pass, float version) {
        sets->GetTokenBuffer().clear();
        Archive ar(std::vector<uint8_t>(text.begin(), text.end()), "frame.dat");
        R().ReadLegacyText(ar, pass, version);
        EXPECT_EQ(sets->ReadLegacyString(ar), "end of section") << "pass " << pass << " version " << version;
    }
    void ReadBoth(const Section& s, float version) {
        const int v = static_cast<int>(std::lround(version * 100.0));
        const std::string text = Text(s, v);
        Read(text, 1, version);
        Read(text, 0, version);
    }
    // The message the document shows for a refused section.
    std::string Refusal(const std::string& text, short pass, float version) {
        sets->GetTokenBuffer().clear();
        Archive ar(std::vector<uint8_t>(text.begin(), text.end()), "frame.dat");
        try {
            R().ReadLegacyText(ar, pass, version);
        } catch (const std::exception& e) {
            plat::DefaultHeadlessUi().Reset();
            doc->ReportSaveLoadException("frame.dat", &e, false, kStrFailedToOpenDoc);
            return plat::DefaultHeadlessUi().LastMessage();
        }
        return "read";
    }
    std::vector<uint8_t> Record() {
        Archive ar(Archive::store);
        R().Serialize(ar);
        return ar.TakeBytes();
    }
    CFrameDoc* doc = nullptr;
    FrameDataSets* sets = nullptr;
    int strips = 1, spans = 3;
};

}  // namespace reinf_legacy_test

using reinf_legacy_test::Entry;
using reinf_legacy_test::ReinfLegacy;
using LegacySection = reinf_legacy_test::Section;

TEST_F(ReinfLegacy, EachVersionReadsTheBlocksItHolds) {
    struct Case {
        float version;
        bool layers, general, legs, rightCover;
    };
    // 4.29 and 4.60 are read by their own number, whatever their binary
    // form; 5.09 still has one cover per layer, 5.10 two.
    const Case cases[] = {
        {4.10f, false, false, false, false}, {4.28f, true, false, false, false}, {4.29f, true, true, false, false},
        {4.30f, true, true, false, false},   {4.60f, true, true, true, false},   {5.09f, true, true, true, false},
        {5.10f, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        MakeFrame();
        // Legs the file's general rows replace; without them the defaults
        // of a frame without settings come back.
        const short defaultLegs = R().generalReinf.Get(2).numberOfLegs;
        R().generalReinf.At(2).numberOfLegs = 9;
        R().generalReinf.At(3).numberOfLegs = 9;
        const short zonesBefore = R().layerCounts.Get(1, 0);
        const float widthBefore = sets->GetSpansDataSet()->columnStripWidth.Get(1, 1);
        ReadBoth(Typical(), c.version);
        EXPECT_EQ(R().interactive, 1);
        if (c.general) {
            EXPECT_EQ(R().generalReinf.Get(2).numberOfLegs, c.legs ? 4 : 1);
            EXPECT_EQ(R().generalReinf.Get(3).numberOfLegs, 2);
        } else {
            EXPECT_EQ(R().generalReinf.Get(2).numberOfLegs, defaultLegs);
        }
        if (!c.layers) {
            // No layer block and no span block: the frame keeps its zones
            // and strip widths.
            EXPECT_EQ(R().layerCounts.Get(1, 0), zonesBefore);
            EXPECT_FLOAT_EQ(sets->GetSpansDataSet()->columnStripWidth.Get(1, 1), widthBefore);
            continue;
        }
        EXPECT_EQ(R().layerCounts.Get(1, 0), 1);
        EXPECT_EQ(R().layerCounts.Get(1, 1), 1);
        EXPECT_EQ(R().layerCounts.Get(1, 4), 1);
        EXPECT_FLOAT_EQ(sets->GetSpansDataSet()->columnStripWidth.Get(1, 1), 1000.0f);
        EXPECT_FLOAT_EQ(sets->GetSpansDataSet()->middleStripWidth.Get(1, 2), 2100.0f);
        // The file's covers reach the bar's centre: the N16 bars' faces lie
        // 8 mm nearer the surface.
        const ReinfLayer& bottom = R().Layer(1, 1, 1);
        EXPECT_FLOAT_EQ(bottom.leftCover, 25.0f - 8.0f);
        EXPECT_FLOAT_EQ(bottom.rightCover, c.rightCover ? 35.0f - 8.0f : 25.0f - 8.0f);
    }
}

TEST_F(ReinfLegacy, BarSizesAndNumbersComeFromTheAreas) {
    struct Case {
        const char* what;
        float area, size, number;
        short barSize, bars;
        float barValue;
    };
    // The shipped bar type (AS/NZS 4671 Table 7): N10 78.5, N12 113, N16
    // 201, N20 314 mm2 ... N40 1260 mm2.
    const Case cases[] = {
        {"no area: the size as given, counted from 1", 0, 3, 4, 2, 4, 201},
        {"no bars: the same", 600, 4, 0, 3, 0, 314},
        {"600 mm2 in 3 bars: N16", 600, 1, 3, 2, 3, 201},
        // 597 / 201 is 2.97: three bars, not two.
        {"three bars of 199 mm2", 597, 1, 3, 2, 3, 201},
        {"two N20 by area", 620, 1, 2, 3, 2, 314},
        {"a size beyond the table: the largest", 0, 40, 1, 8, 1, 1260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LegacySection s = Typical();
        for (auto& strip : s.entries) {
            strip[2].area = c.area;
            strip[2].size = c.size;
            strip[2].number = c.number;
        }
        ReadBoth(s, 5.10f);
        const ReinfLayer& L = R().Layer(1, 4, 1);
        EXPECT_EQ(L.steelType, 0);
        EXPECT_EQ(L.barSize, c.barSize);
        EXPECT_EQ(L.numberOfBars, c.bars);
        EXPECT_FLOAT_EQ(L.barValue, c.barValue);
        EXPECT_EQ(L.placementType, 4);
        EXPECT_EQ(L.kind, 4);
    }
}

TEST_F(ReinfLegacy, ZoneEndsAtTheEndSupportReachTheFrameEnds) {
    ReadBoth(Typical(), 5.10f);
    const InSpansDataSet& sp = *sets->GetSpansDataSet();
    const float c0 = sp.spanLength.Get(0);
    ASSERT_GT(c0, 0.0f);
    const ReinfLayer& top = R().Layer(1, 0, 1);
    // From the support centreline at 0 to the frame's end, the cover kept
    // (both ends 30 to the N16 bar's centre, 22 to its face).
    EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, 0, 1), -c0);
    EXPECT_FLOAT_EQ(top.leftCover, 22.0f);
    EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, 0, 1), 2000.0f);
    // The staggers are lengths, the ends' own columns remembered.
    EXPECT_FLOAT_EQ(top.leftStagger, 300.0f);
    EXPECT_FLOAT_EQ(top.rightStagger, 600.0f);
    EXPECT_EQ(top.prevLeftRefColumn, top.leftRefColumn);
    EXPECT_EQ(top.prevRightRefColumn, top.rightRefColumn);
    // A zone inside the span keeps its ends.
    EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, 1, 1), 1000.0f);
    EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, 1, 1), 7000.0f);
}

TEST_F(ReinfLegacy, ZoneSizeRangesGrowAsTheZonesAreRead) {
    LegacySection s = Typical();
    for (size_t st = 0; st < s.entries.size(); ++st) {
        s.counts[st] = {2, 1, 1};
        Entry first = s.entries[st][0], second = first;
        first.area = 0;
        first.size = 4;  // bar size 3
        second.area = 0;
        second.size = 6;  // bar size 5
        second.leftDistance = 2000;
        second.rightDistance = 4000;
        s.entries[st] = {first, second, s.entries[st][1], s.entries[st][2]};
    }
    Read(reinf_legacy_test::Text(s, 510), 1, 5.10f);
    R().arrangementRules.At(0).defaultMaxBarSize = 2;
    R().arrangementRules.At(0).defaultMinBarSize = 6;
    Read(reinf_legacy_test::Text(s, 510), 0, 5.10f);
    ASSERT_EQ(R().layerCounts.Get(1, 0), 2);
    EXPECT_EQ(R().Layer(1, 0, 1).maxBarSize, 3);
    EXPECT_EQ(R().Layer(1, 0, 1).minBarSize, 3);
    EXPECT_EQ(R().Layer(1, 0, 2).maxBarSize, 5);
    EXPECT_EQ(R().Layer(1, 0, 2).minBarSize, 3);
    EXPECT_FLOAT_EQ(R().Layer(1, 0, 2).maxBarValue, 616.0f);  // N28
    EXPECT_EQ(R().arrangementRules.Get(0).defaultMaxBarSize, 5);
    EXPECT_EQ(R().arrangementRules.Get(0).defaultMinBarSize, 3);
}

TEST_F(ReinfLegacy, WithoutLayersTheSpanBlockFollowsAtOnce) {
    LegacySection s = Typical();
    s.noLayers = true;
    const short zones = R().layerCounts.Get(1, 0);
    ReadBoth(s, 5.10f);
    EXPECT_EQ(R().layerCounts.Get(1, 0), zones);
    EXPECT_FLOAT_EQ(sets->GetSpansDataSet()->columnStripWidth.Get(2, 2), 1101.0f);
    // The fractions go to both planes of the loads' lateral distribution.
    const InLoadsDataSet& loads = *sets->GetLoadsDataSet();
    for (int plane = 0; plane <= 1; ++plane) {
        EXPECT_FLOAT_EQ(loads.columnStripPercent.Get(plane, 1, 1), 75.0f);
        EXPECT_FLOAT_EQ(loads.columnStripPercent.Get(plane, 1, 3), 80.0f);
        EXPECT_FLOAT_EQ(loads.beamMomentPercent.Get(plane, 1), 85.0f);
    }
}

TEST_F(ReinfLegacy, GeneralRowsTakeTheNearestTypeOfTheirClass) {
    // The shipped bar types, by row: D500N (deformed, 500 MPa), R250N
    // (plain, 250), 500E (500), A615 Grade 60 (420), B500B (500), Fe 500
    // (500), 400W (400) and Y450 (450). A legacy code names the class (1
    // plain, 2 to 4 deformed), the size the yield stress sought.
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->GetTypeCount(), 8);
    ASSERT_FLOAT_EQ(bars->Types().At(7).yieldStress, 450.0f);
    ASSERT_EQ(bars->Types().At(1).surfaceType, 0);
    ASSERT_FLOAT_EQ(bars->Types().At(3).yieldStress, 420.0f);
    ASSERT_FLOAT_EQ(bars->Types().At(6).yieldStress, 400.0f);
    struct Case {
        float code, size;
        short steelType, materialRow;
    };
    const Case cases[] = {
        {3, 480, 0, 0},  // deformed: the first of the 500 MPa types
        {2, 425, 0, 3},  // deformed: 420 lies nearest
        {4, 10, 0, 6},   // deformed: the weakest
        {1, 500, 0, 1},  // plain: the only plain type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " size " << c.size);
        LegacySection s = Typical();
        s.general[0][0] = c.code;
        s.general[0][1] = c.size;
        s.general[3][0] = c.code;
        s.general[3][1] = c.size;
        ReadBoth(s, 5.10f);
        EXPECT_EQ(R().generalReinf.Get(0).steelType, c.steelType);
        EXPECT_EQ(R().generalReinf.Get(0).materialRow, c.materialRow);
        EXPECT_EQ(R().generalReinf.Get(0).materialIndex, c.materialRow);
        // The shear rows hold the combined index (bars first).
        EXPECT_EQ(R().generalReinf.Get(3).materialIndex, c.materialRow);
        // 200 mm2 comes to the shipped type's N16 of 201 mm2.
        if (c.materialRow == 0) EXPECT_FLOAT_EQ(R().generalReinf.Get(0).barValue, 201.0f);
    }
}

TEST_F(ReinfLegacy, DamagedSectionsAreRefusedAndChangeNothing) {
    const std::string damaged = FillPlaceholders(LoadStr(kStrNotValidFile), {"frame.dat", "DRUX Frame"});
    LegacySection inconsistent = Typical();
    inconsistent.counts[0] = {2, 1, 0};  // 2 top zones where 1 + 0 are counted
    LegacySection shortOfEntries = Typical();
    shortOfEntries.counts[0] = {2, 2, 0};
    std::string letters = reinf_legacy_test::Text(Typical(), 510);
    letters.replace(letters.find("597"), 3, "abc");
    const std::string cut = reinf_legacy_test::Text(Typical(), 510).substr(0, 40);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"counts that do not add up", reinf_legacy_test::Text(inconsistent, 510)},
        {"more zones than entries", reinf_legacy_test::Text(shortOfEntries, 510)},
        {"letters for an area", letters},
        {"the file ends inside the section", cut},
    };
    for (const Case& c : cases)
        for (short pass : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.what << ", pass " << pass);
            const std::vector<uint8_t> before = Record();
            const float width = sets->GetSpansDataSet()->columnStripWidth.Get(1, 1);
            EXPECT_EQ(Refusal(c.text, pass, 5.10f), damaged);
            EXPECT_EQ(Record(), before);
            EXPECT_FLOAT_EQ(sets->GetSpansDataSet()->columnStripWidth.Get(1, 1), width);
        }
}
