// The reinforcement sets of a section's shapes: their records in the
// section file, the refusal of damaged ones, and the bars read from a file
// as the layers of the design section and its flexural capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigSetting.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "design/section/OutSectanal.h"
#include "design/section/XSectionLoad.h"
#include "document/DocStrings.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/Signature.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/CrossSectionFixture.h"
#include "tests/xsection/CrossSectionRun.h"
#include "tests/xsection/PlacedSets.h"
#include "xsection/calc/XSectionFlexure.h"
#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace xsreintest {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCapacityLabel = 33793;

// The section engine without a results item above it.
class Engine : public OutSectanal {
public:
    explicit Engine(CDruxDoc* document) : OutSectanal(document) {}
    void ResetResults() override { calculated = 0; }
};

// Little-endian bytes written field by field, as the file's tables give them.
class Bytes {
public:
    Bytes& I32(int32_t v) { return Put(v); }
    Bytes& U32(uint32_t v) { return Put(v); }
    Bytes& F32(float v) { return Put(v); }
    Bytes& F64(double v) { return Put(v); }
    std::vector<uint8_t> data;

private:
    template <typename T>
    Bytes& Put(T v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        data.insert(data.end(), b, b + sizeof(T));
        return *this;
    }
};

uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}

using placedsets::CircleBar;

// A set of the pattern with the bars given: bar data "bars, type 0, size
// 3", a template of the bars' radius.
CReinforcement SetOf(int32_t patternId, std::vector<uint32_t> parameters, const std::vector<ReinBar>& bars,
                     float radius) {
    CReinforcement set;
    for (const ReinBar& b : bars) set.AddBar(b);
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = patternId;
    set.formula->distanceToEnd = 100000.0f;
    set.formula->barData = {kBarDataBars, 0, 3};
    set.formula->barTemplate = CircleBar(radius, radius, radius);
    set.formula->parameters = std::move(parameters);
    return set;
}

// Four bars of radius 12 (24 mm) along the bottom of a 400 x 600 rectangle
// at (100, 100): centres 50 mm above its bottom, at x = 150, 250, 350, 450;
// the rectangle's "Number of Bars" pattern: covers 38 (left, right, top,
// bottom), 0 bars on the left, right and top, 4 at the bottom, corners kept.
void DrawReinforced(CXSectionShapeList& list) {
    auto rect = std::make_unique<CRecta>(1, 400.0f, 600.0f);
    rect->MoveTo(100.0f, 100.0f);
    CShape2D* added = list.AddShape(std::move(rect));
    std::vector<ReinBar> bars;
    for (float x : {150.0f, 250.0f, 350.0f, 450.0f}) bars.push_back(CircleBar(12.0f, x, 650.0f));
    std::vector<uint32_t> params = {Bits(38.0f), Bits(38.0f), Bits(38.0f), Bits(38.0f), 0, 0, 0, 4, 0};
    std::vector<CReinforcement> sets;
    sets.push_back(SetOf(kPatternRectNumber, params, bars, 12.0f));
    // The drawn 24 mm bars are N24, size row 4 of the shipped D500N sizes.
    sets.back().formula->barData = {kBarDataBars, 0, 4};
    list.SetReinforcement(added, std::move(sets));
}

std::vector<uint8_t> ListBytes(CXSectionShapeList& list) {
    Archive ar(Archive::store);
    list.Serialize(ar, -1);
    return ar.TakeBytes();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::ReadFileBytes(path, bytes)) << path;
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    plat::SetReadOnly(path, false);
    plat::WriteFileAtomic(path, bytes.data(), bytes.size());
}

void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { std::memcpy(&bytes.at(at), &v, 4); }

class XSectionReinforcement : public CrossSectionTest {
protected:
    static bool UseGrade32(CXSectionDoc& doc) { return SetGrade32(doc) >= 0; }
    // The reinforced section, f'c 32, saved under the name.
    std::string SavedReinforced(const std::string& name) {
        CXSectionDoc* doc = NewSection();
        if (!doc) return std::string();
        EXPECT_TRUE(UseGrade32(*doc));
        DrawReinforced(doc->GetShapeList());
        const std::string path = folder_ + name;
        EXPECT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
        return path;
    }
    size_t OpenSections() { return Template()->GetDocuments().size(); }
};

// One shape with one set of one bar, written field by field as the file
// lays it out: the shape's kind and head (selected, solid, x, y, id,
// placement tag, bar, concrete type, locked), its set count and the set
// (selected, marked, bar count, the bar's kind and record, the pattern's
// id, distance to end, tendon force, bar data count and entries, template
// kind and record, the pattern's own fields), then the shape's body and
// the count of reinforcement lines.
TEST_F(XSectionReinforcement, ASetIsWrittenInsideItsShapeRecordField_by_field) {
    CXSectionShapeList list;
    auto rect = std::make_unique<CRecta>(1, 300.0f, 500.0f);
    CShape2D* added = list.AddShape(std::move(rect));
    std::vector<CReinforcement> sets;
    sets.push_back(SetOf(kPatternRectGeneralBar, {Bits(60.0f), Bits(440.0f), Bits(0.0f)}, {CircleBar(8.0f, 60.0f, 440.0f)},
                         8.0f));
    sets.back().marked = 1;
    sets.back().formula->tendonForce = 0.0f;
    list.SetReinforcement(added, std::move(sets));

    Bytes want;
    want.I32(1).U32(33081);
    want.I32(0).I32(1).F32(0.0f).F32(0.0f).I32(0).I32(-1).I32(0).I32(1).I32(0);
    want.I32(1);                   // sets
    want.I32(0).I32(1).I32(1);     // selected, marked, one bar
    want.U32(33084);  // the bar: void circle at (52, 432), radius 8, id -1 as made
    want.I32(0).I32(0).F32(52.0f).F32(432.0f).I32(-1).I32(-1).I32(1).I32(1).I32(0).I32(0).F32(8.0f);
    want.I32(2124).F32(100000.0f).F32(0.0f).I32(3).I32(0).I32(0).I32(3);
    want.U32(33084);  // the template: at (0, 0)
    want.I32(0).I32(0).F32(0.0f).F32(0.0f).I32(-1).I32(-1).I32(1).I32(1).I32(0).I32(0).F32(8.0f);
    want.F32(60.0f).F32(440.0f).F32(0.0f);  // x offset, y offset, direction
    want.F32(300.0f).F32(500.0f);           // the rectangle's body
    want.I32(0);                            // reinforcement lines
    EXPECT_EQ(ListBytes(list), want.data);

    // Read back, the same set.
    Archive in(want.data);
    CXSectionShapeList back;
    back.Serialize(in, -1);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(back.GetCount(), 1);
    const std::vector<CReinforcement>& read = back.GetReinforcement(back.GetAt(0));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].marked, 1);
    ASSERT_EQ(read[0].bars.size(), 1u);
    EXPECT_EQ(read[0].bars[0].kind, 33084u);
    auto* bar = dynamic_cast<const CCircle*>(read[0].bars[0].shape.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRadius(), 8.0f);
    EXPECT_EQ(bar->GetCentreX(), 60.0f);
    EXPECT_EQ(bar->GetCentreY(), 440.0f);
    ASSERT_TRUE(read[0].formula);
    EXPECT_EQ(read[0].formula->id, 2124);
    EXPECT_EQ(read[0].formula->parameters.size(), 3u);
    EXPECT_EQ(ListBytes(back), want.data);
}

// Older layouts: up to 6113 a set has no marked flag, up to 6110 a pattern
// no tendon force; from 6211 a head has its locked flag. A set with no bars
// still has its pattern.
TEST_F(XSectionReinforcement, OlderSetRecordsReadInTheirLayouts) {
    struct Case {
        int version;
        bool marked, force;
    } cases[] = {{6110, false, false}, {6111, false, true}, {6113, false, true}, {6114, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes b;
        b.I32(1).U32(33081);
        b.I32(0).I32(1).F32(0.0f).F32(0.0f).I32(0).I32(-1).I32(0).I32(1);  // no locked flag
        b.I32(1).I32(1);                                                     // one set, selected
        if (c.marked) b.I32(1);
        b.I32(0);  // no bars
        b.I32(2124).F32(250.0f);
        if (c.force) b.F32(120.0f);
        b.I32(3).I32(0).I32(1).I32(2);
        b.U32(33084).I32(0).I32(0).F32(0.0f).F32(0.0f).I32(7).I32(-1).I32(1).I32(1).I32(0).F32(6.0f);
        b.F32(1.0f).F32(2.0f).F32(3.0f);
        b.F32(300.0f).F32(500.0f).I32(0);
        Archive in(b.data);
        CXSectionShapeList list;
        list.Serialize(in, c.version);
        EXPECT_TRUE(in.AtEnd());
        ASSERT_EQ(list.GetCount(), 1);
        const std::vector<CReinforcement>& sets = list.GetReinforcement(list.GetAt(0));
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].selected, 1);
        EXPECT_EQ(sets[0].marked, c.marked ? 1 : 0);
        EXPECT_TRUE(sets[0].bars.empty());
        ASSERT_TRUE(sets[0].formula);
        EXPECT_EQ(sets[0].formula->distanceToEnd, 250.0f);
        EXPECT_EQ(sets[0].formula->tendonForce, c.force ? 120.0f : 0.0f);
        EXPECT_EQ(sets[0].formula->barData, (std::vector<int32_t>{0, 1, 2}));
        auto* t = dynamic_cast<const CCircle*>(sets[0].formula->barTemplate.shape.get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetRadius(), 6.0f);
        EXPECT_EQ(t->GetId(), 7);  // written back as read
    }
}

// The rectangle's mesh pattern has its four no-mesh flags from 6110 on.
TEST_F(XSectionReinforcement, TheMeshPatternHasItsFlagsFrom6110) {
    EXPECT_EQ(PatternParameterCount(kPatternRectMesh, 6109), 4);
    EXPECT_EQ(PatternParameterCount(kPatternRectMesh, 6110), 8);
    EXPECT_EQ(PatternParameterCount(kPatternRectMesh, -1), 8);
    EXPECT_EQ(PatternParameterCount(kPatternTrapeSpacing, -1), PatternParameterCount(kPatternRectSpacing, -1));
    EXPECT_EQ(PatternParameterCount(12345, -1), -2);
}

// The bars read from a file become the design section's layers: one per
// bar, at its centre's depth below the top of the concrete (650 - 100 =
// 550 mm), with its area pi x 12² = 452.39 mm², at its x; the concrete the
// section's elements, 400 x 600 = 240000 mm² in all, 600 mm deep.
TEST_F(XSectionReinforcement, BarsReadFromAFileAreTheLayersOfTheDesignSection) {
    const std::string path = SavedReinforced("bars.kpx");
    ASSERT_FALSE(path.empty());
    CXSectionDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    const std::vector<XSectionBar> bars = doc->GetShapeList().GetBars();
    ASSERT_EQ(bars.size(), 4u);

    Engine s(doc);
    XSectionExtent extent;
    ASSERT_TRUE(LoadXSectionShapes(s, doc->GetShapeList(), 24, extent));
    EXPECT_EQ(extent.top, 100.0f);
    EXPECT_EQ(extent.bottom, 700.0f);
    EXPECT_FLOAT_EQ(s.sectionDepth, 600.0f);
    double area = 0.0;
    for (int i = 1; i <= s.elementCount; ++i) {
        const SectionElement& e = s.elements.At(i);
        area += (e.topWidth + e.bottomWidth) * 0.5 * (e.bottomY - e.topY);
    }
    EXPECT_NEAR(area, 240000.0, 1e-3);
    XSectionSteel steel;
    ASSERT_TRUE(LoadXSectionBars(s, bars, extent, steel));
    ASSERT_EQ(s.layerCount, 4);
    const float xs[] = {150.0f, 250.0f, 350.0f, 450.0f};
    for (int i = 1; i <= 4; ++i) {
        const SectionLayer& l = s.layers.At(i);
        EXPECT_EQ(l.kind, kDeformedBarLayer);
        EXPECT_FLOAT_EQ(l.depth, 550.0f);
        EXPECT_NEAR(l.steelArea, kPi * 144.0, 1e-3);
        EXPECT_FLOAT_EQ(l.lateralPosition, xs[i - 1]);
        EXPECT_EQ(l.yieldStrength, 500.0f);
    }
    EXPECT_EQ(s.tendonLayerCount, 0);
}

// Tendon sets load as tendon layers with their pattern's force; strips
// are no layer.
TEST_F(XSectionReinforcement, TendonsAreTendonLayersAndStripsNoLayer) {
    CXSectionShapeList list;
    CShape2D* rect = list.AddShape(std::make_unique<CRecta>(1, 300.0f, 500.0f));
    std::vector<CReinforcement> sets;
    sets.push_back(SetOf(kPatternRectGeneralBar, {0, 0, 0}, {CircleBar(6.0f, 150.0f, 400.0f)}, 6.0f));
    sets.back().formula->barData = {kBarDataStrand, 0, 0};
    sets.back().formula->tendonForce = 150.0f;
    sets.push_back(SetOf(kPatternRectGeneralBar, {0, 0, 0}, {CircleBar(6.0f, 150.0f, 300.0f)}, 6.0f));
    sets.back().formula->barData = {kBarDataPrestressBar, 0, 0};
    sets.push_back(SetOf(kPatternRectGeneralBar, {0, 0, 0}, {CircleBar(6.0f, 150.0f, 200.0f)}, 6.0f));
    sets.back().formula->barData = {kBarDataStrip, 0, 0};
    list.SetReinforcement(rect, std::move(sets));

    Engine s(nullptr);
    XSectionExtent extent;
    ASSERT_TRUE(LoadXSectionShapes(s, list, 24, extent));
    ASSERT_TRUE(LoadXSectionBars(s, list.GetBars(), extent, XSectionSteel{}));
    ASSERT_EQ(s.layerCount, 2);
    EXPECT_EQ(s.tendonLayerCount, 2);
    EXPECT_EQ(s.layers.At(1).kind, kBondedTendonLayer);
    EXPECT_EQ(s.layers.At(1).serviceForce, 150.0f);
    EXPECT_FLOAT_EQ(s.layers.At(1).depth, 400.0f);
    EXPECT_EQ(s.layers.At(2).kind, kUnbondedTendonLayer);
}

// The capacity of the bars read, AS 3600-2018 cl. 8.1.3, each bar with the
// steel of its bar data (N24 of the shipped table, 452 mm², fsy 500): Ast
// = 4 x 452 = 1808 mm², T = 1808 x 500 = 904.0 kN; alpha2 = 0.85 - 0.0015
// x 32 = 0.802, gamma = 0.97 - 0.0025 x 32 = 0.89; dn = T / (alpha2 f'c
// gamma b) = 904000 / (0.802 x 32 x 0.89 x 400) = 98.95 mm (the steel
// strain 0.003 (550 - 98.95) / 98.95 = 0.0137 is past yield); Mu = T (d -
// gamma dn / 2) = 904.0 x (0.550 - 0.04403) = 457.40 kN m. Saved again by
// a second document: the same bytes but the save time, the same capacity.
TEST_F(XSectionReinforcement, TheBarsOfTheFileGiveTheHandWorkedCapacityAndSaveAgainUnchanged) {
    const std::string first = SavedReinforced("first.kpx");
    ASSERT_FALSE(first.empty());
    CXSectionDoc* original = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(original, nullptr);
    ASSERT_TRUE(original->CalculateNode(true, kCapacityLabel));
    EXPECT_NEAR(original->GetFlexuralCapacity().neutralAxisDepth, 98.95, 98.95 * 0.01);
    EXPECT_NEAR(original->GetFlexuralCapacity().moment, 457.40, 457.40 * 0.01);

    CXSectionDoc* again = Open(first);
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NE(again, original);
    EXPECT_FALSE(again->IsModified());
    ASSERT_TRUE(again->CalculateNode(true, kCapacityLabel));
    EXPECT_NEAR(again->GetFlexuralCapacity().moment, 457.40, 457.40 * 0.01);
    EXPECT_DOUBLE_EQ(again->GetFlexuralCapacity().moment, original->GetFlexuralCapacity().moment);

    const std::string second = folder_ + "second.kpx";
    ASSERT_TRUE(again->OnSaveDocument(second));
    std::vector<uint8_t> a = ReadBytes(first), b = ReadBytes(second);
    ASSERT_EQ(a.size(), b.size());
    const size_t timeAt = SaveTimeAt(a);
    for (size_t i = timeAt; i < timeAt + 12; ++i) a[i] = b[i] = 0;  // 4-byte status, 8-byte date
    EXPECT_TRUE(a == b);
}

// Damaged sets are refused as a damaged file; a pattern whose layout this
// version does not read says so; the open section stays current and
// unchanged, and no document is left behind.
TEST_F(XSectionReinforcement, DamagedSetsAreRefusedAndLeaveTheOpenSectionAlone) {
    const std::vector<uint8_t> good = ReadBytes(SavedReinforced("good.kpx"));
    ASSERT_FALSE(good.empty());
    CXSectionDoc* open = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(open, nullptr);
    open->SetModifiedFlag(false);

    // Where the drawing's record lies in the file.
    CXSectionShapeList probe;
    DrawReinforced(probe);
    const std::vector<uint8_t> record = ListBytes(probe);
    const auto found = std::search(good.begin(), good.end(), record.begin(), record.end());
    ASSERT_NE(found, good.end());
    const size_t at = static_cast<size_t>(found - good.begin());
    // Shape count 4, kind 4, head 36: the set count at 44, then selected,
    // marked and the bar count at 56; each bar 48 bytes (kind 4, head 36,
    // set count 4, radius 4) from 60; the pattern id at 60 + 4 x 48 = 252,
    // distance 256, force 260, bar data count 264, entries 268 to 279, the
    // template kind at 280.
    const size_t sets = at + 44, barCount = at + 56, firstBar = at + 60, barSets = at + 60 + 40, pattern = at + 252,
                 dataCount = at + 264, templateKind = at + 280;
    auto with = [&](size_t where, int32_t v) {
        std::vector<uint8_t> bytes = good;
        PutI32(bytes, where, v);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool notReadableYet;
    } cases[] = {
        {"bars-past-end.kpx", with(barCount, 1000000), false},
        {"negative-bars.kpx", with(barCount, -1), false},
        {"sets-past-end.kpx", with(sets, 100000), false},
        {"composite-bar.kpx", with(firstBar, 32771), false},
        {"unknown-bar.kpx", with(firstBar, 4711), false},
        {"unknown-shape.kpx", with(at + 4, 4711), false},  // the rectangle's own kind
        {"bar-with-sets.kpx", with(barSets, 1), false},
        {"unknown-pattern.kpx", with(pattern, 9999), false},
        {"short-bar-data.kpx", with(dataCount, 2), false},
        {"long-bar-data.kpx", with(dataCount, 7), false},
        {"rectangle-template.kpx", with(templateKind, 33081), false},
        {"cut-in-set.kpx", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(pattern + 2)), false},
        // Read as a bundle, the template's count is the pattern's first
        // field (the bits of 38.0f): no count of one to three bars.
        {"bundle-template.kpx", with(templateKind, kShapeMultiCircle), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_ + c.name;
        WriteBytes(path, c.bytes);
        plat::DefaultHeadlessUi().Reset();
        const size_t before = OpenSections();
        EXPECT_EQ(Open(path), nullptr);
        ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);
        const std::string shown = plat::DefaultHeadlessUi().LastMessage();
        if (c.notReadableYet)
            EXPECT_EQ(shown, "The cross section " + std::string(c.name) +
                                 " holds reinforcement, which this version cannot read yet.");
        else
            EXPECT_EQ(shown, FillPlaceholders(LoadStr(kStrNotValidFile), {c.name, "DRUX Cross Section"}));
        EXPECT_EQ(OpenSections(), before);
        EXPECT_EQ(GetMainFrame()->GetCurrentDoc(230), open);
        EXPECT_EQ(open->GetShapeList().GetCount(), 1);
        EXPECT_EQ(open->GetShapeList().GetBars().size(), 4u);
        EXPECT_FALSE(open->IsModified());
    }
}

// A copy of the document (the undo step) holds copies of the sets.
TEST_F(XSectionReinforcement, ACopiedDrawingOwnsCopiesOfItsSets) {
    CXSectionShapeList list;
    DrawReinforced(list);
    CXSectionShapeList copy(list);
    list.RemoveAll();
    ASSERT_EQ(copy.GetCount(), 1);
    const std::vector<XSectionBar> bars = copy.GetBars();
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[3].x, 450.0f);
    EXPECT_EQ(bars[3].y, 650.0f);
    EXPECT_NE(copy.GetReinforcement(copy.GetAt(0))[0].bars[0].shape.get(), nullptr);
}

// The drawing record of a 400 x 600 rectangle at (100, 100) holding two
// sets of one bundle each, written field by field: the rectangle's
// one-bar pattern with the offsets (100, 550) and (300, 550) and direction
// 0, bar data "bars, type 0, size row 4 (N24), two bars a position", each
// bar a bundle of two bars of radius 12 centred at the rectangle's origin
// plus the offset. A bundle's record: kind 33125, the head (its x and y
// the bundle's centre), no sets, then its radius (float), its angle
// (double) and its bar count (int).
std::vector<uint8_t> BundleDrawing(int32_t count = 2, double angle = 0.0) {
    Bytes b;
    b.I32(1).U32(33081);
    b.I32(0).I32(1).F32(100.0f).F32(100.0f).I32(0).I32(-1).I32(0).I32(1).I32(0);
    b.I32(2);  // sets
    for (float dx : {100.0f, 300.0f}) {
        b.I32(0).I32(0).I32(1);  // selected, marked, one bar
        b.U32(33125).I32(0).I32(0).F32(100.0f + dx).F32(650.0f).I32(-1).I32(-1).I32(1).I32(1).I32(0).I32(0);
        b.F32(12.0f).F64(angle).I32(count);
        b.I32(2124).F32(100000.0f).F32(0.0f).I32(4).I32(0).I32(0).I32(4).I32(1);
        b.U32(33125).I32(0).I32(0).F32(0.0f).F32(0.0f).I32(-1).I32(-1).I32(1).I32(1).I32(0).I32(0);
        b.F32(12.0f).F64(angle).I32(count);
        b.U32(Bits(dx)).U32(Bits(550.0f)).U32(Bits(0.0f));
    }
    b.F32(400.0f).F32(600.0f);  // the rectangle's body
    b.I32(0);                   // reinforcement lines
    return b.data;
}

// A section file whose drawing record is the one given, in a file the
// program saved (the drawing of DrawReinforced replaced).
std::vector<uint8_t> WithDrawing(const std::vector<uint8_t>& file, const std::vector<uint8_t>& drawing) {
    CXSectionShapeList probe;
    DrawReinforced(probe);
    const std::vector<uint8_t> record = ListBytes(probe);
    const auto found = std::search(file.begin(), file.end(), record.begin(), record.end());
    EXPECT_NE(found, file.end());
    if (found == file.end()) return {};
    std::vector<uint8_t> out(file.begin(), found);
    out.insert(out.end(), drawing.begin(), drawing.end());
    out.insert(out.end(), found + static_cast<long>(record.size()), file.end());
    return out;
}

// A file holding bundles opens as the user opens it. Drawn: each bundle's
// two bars touch across its centre, at x = 200 +- 12 and 400 +- 12, y =
// 650, each pi x 12² = 452.39 mm². Designed: a bundle is one position at
// its centre with two bars (the row's bars per position), so the two rows'
// positions are the bundles' centres, 550 below the concrete's top; the
// steel is that of the four N24 bars of the section with single bars at
// the same depth, so the capacity is the hand-worked one of that file
// (AS 3600-2018 cl. 8.1.3: Ast = 4 x 452 = 1808 mm², dn = 98.95 mm, Mu =
// 457.40 kN m). Saved again: the same bytes but the save time. Moved with
// its rectangle by (50, 20), each bundle is placed again as one bundle
// whose bars still touch, 50 right and 20 lower.
TEST_F(XSectionReinforcement, AFileOfBundlesOpensDrawsDesignsAndSavesBackUnchanged) {
    const std::vector<uint8_t> good = ReadBytes(SavedReinforced("singles.kpx"));
    ASSERT_FALSE(good.empty());
    const std::string path = folder_ + "bundles.kpx";
    WriteBytes(path, WithDrawing(good, BundleDrawing()));
    plat::DefaultHeadlessUi().Reset();
    CXSectionDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();

    const std::vector<XSectionBar> bars = doc->GetShapeList().GetBars();
    ASSERT_EQ(bars.size(), 4u);
    const float xs[] = {212.0f, 188.0f, 412.0f, 388.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(bars[i].x, xs[i]);
        EXPECT_FLOAT_EQ(bars[i].y, 650.0f);
        EXPECT_NEAR(bars[i].area, kPi * 144.0, 1e-3);
    }
    const std::vector<BarRow> rows = doc->GetShapeList().GetBarRows(100.0f);
    ASSERT_EQ(rows.size(), 1u);  // equal bar data: one row
    ASSERT_EQ(rows[0].bars.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].bars[0].x, 200.0f);
    EXPECT_FLOAT_EQ(rows[0].bars[1].x, 400.0f);
    EXPECT_FLOAT_EQ(rows[0].bars[0].y, 550.0f);
    ASSERT_TRUE(doc->CalculateNode(true, kCapacityLabel));
    EXPECT_NEAR(doc->GetFlexuralCapacity().neutralAxisDepth, 98.95, 98.95 * 0.01);
    EXPECT_NEAR(doc->GetFlexuralCapacity().moment, 457.40, 457.40 * 0.01);

    const std::string again = folder_ + "bundles-again.kpx";
    ASSERT_TRUE(doc->OnSaveDocument(again));
    std::vector<uint8_t> a = ReadBytes(path), b = ReadBytes(again);
    ASSERT_EQ(a.size(), b.size());
    const size_t timeAt = SaveTimeAt(a);
    for (size_t i = timeAt; i < timeAt + 12; ++i) a[i] = b[i] = 0;  // 4-byte status, 8-byte date
    EXPECT_TRUE(a == b);

    CXSectionShapeList& list = doc->GetShapeList();
    CShape2D* rect = list.GetAt(0);
    rect->MoveTo(150.0f, 120.0f);
    reinplace::PlaceShapeBarsAgain(list, rect, 50.0f, 20.0f);
    const std::vector<CReinforcement>& sets = list.GetReinforcement(rect);
    ASSERT_EQ(sets.size(), 2u);
    const float centres[] = {250.0f, 450.0f};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(sets[k].bars.size(), 1u);
        EXPECT_EQ(sets[k].bars[0].kind, 33125u);
        const auto* bundle = dynamic_cast<const CMultiCircle*>(sets[k].bars[0].shape.get());
        ASSERT_NE(bundle, nullptr);
        EXPECT_FLOAT_EQ(bundle->GetOriginX(), centres[k]);
        EXPECT_FLOAT_EQ(bundle->GetOriginY(), 670.0f);
        ASSERT_EQ(bundle->GetUsedCount(), 2);
        const CCircle& c0 = bundle->GetCircle(0);
        const CCircle& c1 = bundle->GetCircle(1);
        EXPECT_FLOAT_EQ(c0.GetRadius(), 12.0f);
        EXPECT_FLOAT_EQ(c0.GetCentreX(), centres[k] + 12.0f);
        EXPECT_FLOAT_EQ(c1.GetCentreX(), centres[k] - 12.0f);
        EXPECT_NEAR(std::hypot(c0.GetCentreX() - c1.GetCentreX(), c0.GetCentreY() - c1.GetCentreY()), 24.0, 1e-4);
    }
}

// Bundles of one, two and three bars of radius 10 centred at (100, 100):
// one bar on the centre whatever the angle; two at angle 0 at (110, 100)
// and (90, 100); three at angle pi/2 with the first 20 / sqrt 3 = 11.547
// above the centre (y grows downward) and the others 120 degrees on, each
// pair 20 apart (touching). Written and read back, the record is kept.
TEST_F(XSectionReinforcement, ABundlesBarsStandAroundItsCentreAndItsRecordReadsBack) {
    const double b3 = 20.0 / std::sqrt(3.0);
    struct Case {
        int count;
        double angle;
        std::vector<CFPoint> centres;
    } cases[] = {
        {1, 1.0, {CFPoint(100.0f, 100.0f)}},
        {2, 0.0, {CFPoint(110.0f, 100.0f), CFPoint(90.0f, 100.0f)}},
        {3, kPi / 2.0,
         {CFPoint(100.0f, static_cast<float>(100.0 - b3)),
          CFPoint(static_cast<float>(100.0 + b3 * std::cos(kPi / 2.0 + 2.0 * kPi / 3.0)),
                  static_cast<float>(100.0 - b3 * std::sin(kPi / 2.0 + 2.0 * kPi / 3.0))),
          CFPoint(static_cast<float>(100.0 + b3 * std::cos(kPi / 2.0 + 4.0 * kPi / 3.0)),
                  static_cast<float>(100.0 - b3 * std::sin(kPi / 2.0 + 4.0 * kPi / 3.0)))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CMultiCircle bundle(0, 10.0f, c.angle, c.count);
        bundle.MoveTo(100.0f, 100.0f);
        ASSERT_EQ(bundle.GetUsedCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_NEAR(bundle.GetCircle(i).GetCentreX(), c.centres[static_cast<size_t>(i)].x, 1e-4);
            EXPECT_NEAR(bundle.GetCircle(i).GetCentreY(), c.centres[static_cast<size_t>(i)].y, 1e-4);
            for (int j = 0; j < i; ++j)
                EXPECT_NEAR(std::hypot(bundle.GetCircle(i).GetCentreX() - bundle.GetCircle(j).GetCentreX(),
                                       bundle.GetCircle(i).GetCentreY() - bundle.GetCircle(j).GetCentreY()),
                            20.0, 1e-4);
        }
        EXPECT_NEAR(std::fabs(bundle.GetArea()), c.count * kPi * 100.0, 1e-2);

        // Two such bundles overlap when a bar of one overlaps a bar of the
        // other: 5 apart they do; moved 60 away they do not.
        CMultiCircle near(0, 10.0f, c.angle, c.count), far(0, 10.0f, c.angle, c.count);
        near.MoveTo(105.0f, 100.0f);
        far.MoveTo(160.0f, 100.0f);
        EXPECT_TRUE(bundle.Overlaps(&near));
        EXPECT_FALSE(bundle.Overlaps(&far));
    }
}

// Damaged bundles are refused as a damaged file: a count of no bars or of
// more than three, an angle that is no number.
TEST_F(XSectionReinforcement, DamagedBundlesAreRefused) {
    const std::vector<uint8_t> good = ReadBytes(SavedReinforced("good-singles.kpx"));
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* name;
        int32_t count;
        double angle;
    } cases[] = {
        {"no-bars.kpx", 0, 0.0},
        {"four-bars.kpx", 4, 0.0},
        {"negative-bars.kpx", -2, 0.0},
        {"nan-angle.kpx", 2, std::nan("")},
        {"infinite-angle.kpx", 2, HUGE_VAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_ + c.name;
        WriteBytes(path, WithDrawing(good, BundleDrawing(c.count, c.angle)));
        plat::DefaultHeadlessUi().Reset();
        const size_t before = OpenSections();
        EXPECT_EQ(Open(path), nullptr);
        EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(),
                  FillPlaceholders(LoadStr(kStrNotValidFile), {c.name, "DRUX Cross Section"}));
        EXPECT_EQ(OpenSections(), before);
    }
}

}  // namespace xsreintest
