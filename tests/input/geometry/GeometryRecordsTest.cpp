// The records of the general data, the spans and the columns in the frame
// file, with the layouts of older files, the frame preview block, the
// token readers of the legacy text file and the legacy readers of spans
// and columns.
#include <gtest/gtest.h>

#include "foundation/UnitConverter.h"
#include "foundation/XmlWriter.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/input/geometry/GeometryTestSupport.h"

using namespace geomtest;

namespace {

class GeometryRecords : public frametest::FrameFixture {};

// A general data record of a version (the gated fields as that version
// wrote them).
std::vector<uint8_t> GeneralRecord(int version, short concreteType = 2, short surfaceLevels = 1, short euro = 0,
                                   float patternFactor = 0.6f) {
    return Stream([&](Archive& ar) {
        ar << short(0) << short(2) << short(1) << short(0) << short('Y') << std::string("6.00")
           << std::string("Ann") << std::string("Tower") << std::string("T-1") << std::string("Level 3")
           << short(0) << short(0) << short(1) << int32_t(2) << short(2) << 80.0f;
        if (version <= 6125) ar << short(0);
        ar << short(1) << short(4) << short(5) << short(6) << 25.0f << 30.0f << short(0) << patternFactor
           << short('Y') << short(1) << 15.0f << short(0) << short(0) << short(0) << short('Y') << short(0)
           << short('Y');
        for (int i = 0; i < 8; ++i) ar << int32_t(i == 5 ? 99 : 0);
        ar << surfaceLevels << concreteType << euro;
        for (int i = 0; i < 5; ++i) ar << short(i == 1 ? 7 : 0);
        if (version >= 6300) ar << 12.0f << 34.0f << 24.5f;
    });
}

}  // namespace

TEST_F(GeometryRecords, GeneralRecordIsWrittenFieldByField) {
    auto sets = MakeFrame(NewFrameSettings());
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    g.designerName = "Ann";
    g.projectName = "Tower";
    g.projectNumber = "T-1";
    g.frameDescription = "Level 3";
    g.reinTypeIdx = 1;
    g.designCodeIdx = 2;
    g.stripTypeIdx = 2;
    g.numOfStrips = 2;
    g.memberType = 1;
    g.columnStripLoadPercent = 80.0f;
    g.columnStiffness = 1;
    g.spanConcrete = 4;
    g.compositeConcrete = 5;
    g.columnConcrete = 6;
    g.topCover = 25.0f;
    g.bottomCover = 30.0f;
    g.patternLiveLoad = 'Y';
    g.earthquakeDesign = 1;
    g.momentRedistribution = 15.0f;
    g.bonded = 'Y';
    g.prestressed = 'Y';
    g.reserved.ints[5] = 99;
    g.reserved.shorts[1] = 7;
    g.concreteType = 2;
    g.topAxisDepthLimit = 12.0f;
    g.bottomAxisDepthLimit = 34.0f;
    g.concreteUnitWeight = 24.5f;
    sets->GetDesignDataSet()->patternFactor = 0.6f;
    EXPECT_EQ(Stream([&](Archive& ar) { g.Serialize(ar); }), GeneralRecord(70000000));
}

TEST_F(GeometryRecords, GeneralRecordsOfOlderVersions) {
    struct Case {
        int version;
        short concreteType, columnShortening, surfaceLevels, euro;
        float topLimit, bottomLimit, unitWeight, patternFactor;
        short member;
    };
    // Without axis limits the design code's reinforcement limits of the
    // member type stand (beam records 4 and 5, slab 1 and 2).
    const Case cases[] = {
        // The record of 6125 holds a column shortening of 0; later records
        // hold none and the value of the new frame (1) stays.
        {6125, 0, 0, 1, 0, 50.0f, 55.0f, 24.0f, 0.6f, 1},
        {6126, 0, 1, 1, 0, 50.0f, 55.0f, 24.0f, 0.6f, 1},
        {6203, 0, 1, 1, 0, 50.0f, 55.0f, 24.0f, 0.6f, 1},
        {6204, 0, 1, 1, 0, 50.0f, 55.0f, 24.0f, 0.0f, 1},
        {6299, 0, 1, 1, 0, 30.0f, 35.0f, 24.0f, 0.0f, 0},
        {6300, 0, 1, 1, 0, 12.0f, 34.0f, 24.5f, 0.0f, 1},
        {60405000, 0, 1, 1, 0, 12.0f, 34.0f, 24.5f, 0.0f, 1},
        {60405001, 2, 1, 1, 0, 12.0f, 34.0f, 24.5f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CurrentDefaults defaults;
        VersionDoc doc(c.version);
        doc.sets = MakeFrame(NewFrameSettings(), &doc);
        InGeneralDataSet& g = *doc.sets->GetGeneralDataSet();
        // A record without a pattern factor (0 in the table) leaves the new
        // frame's.
        const float newFrameFactor = doc.sets->GetDesignDataSet()->patternFactor;
        std::vector<uint8_t> bytes = GeneralRecord(c.version);
        // The member type of the record (field 3): a slab for one case.
        bytes[4] = static_cast<uint8_t>(c.member);
        ReadRecord(g, bytes, &doc);
        EXPECT_STREQ(g.projectName.c_str(), "Tower");
        EXPECT_EQ(g.designCodeIdx, 2);
        EXPECT_EQ(g.previousDesignCodeIdx, 2);
        EXPECT_EQ(g.concreteType, c.concreteType);
        EXPECT_EQ(g.columnShortening, c.columnShortening);
        EXPECT_EQ(g.columnConcrete, 6);
        EXPECT_EQ(g.reserved.ints[5], 99);
        EXPECT_EQ(g.reserved.shorts[1], 7);
        EXPECT_FLOAT_EQ(g.topAxisDepthLimit, c.topLimit);
        EXPECT_FLOAT_EQ(g.bottomAxisDepthLimit, c.bottomLimit);
        EXPECT_FLOAT_EQ(g.concreteUnitWeight, c.unitWeight);
        EXPECT_FLOAT_EQ(doc.sets->GetDesignDataSet()->patternFactor,
                        c.patternFactor != 0.0f ? c.patternFactor : newFrameFactor);
    }
    // Out-of-range choices are put right.
    VersionDoc doc(70000000);
    doc.sets = MakeFrame(NewFrameSettings(), &doc);
    InGeneralDataSet& g = *doc.sets->GetGeneralDataSet();
    ReadRecord(g, GeneralRecord(70000000, 2, 2, 3), &doc);
    EXPECT_EQ(g.designSurfaceLevels, 0);
    EXPECT_EQ(g.eurocodeCombinationBasis, 0);
    // A strip count no frame has is damage, and the data set stays.
    std::vector<uint8_t> bad = GeneralRecord(70000000);
    bad[2] = 7;
    Archive in(bad, "bad.kpf", &doc);
    EXPECT_THROW(g.Serialize(in), ArchiveException);
    EXPECT_STREQ(g.projectName.c_str(), "Tower");
}

TEST_F(GeometryRecords, PreviewBlockReadsBackIntoItsLines) {
    struct Case {
        short system;
        int left, prestressed;
        float beamDepth;
        short building;
        std::string reinforcement, memberStart, spans, buildingText;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 2053, "Reinforced Concrete", "Two way", "Left Cantilever + 3 Spans", "Office"},
        {6, 0, 1, 500, 2103, "Unbonded Post-Tensioned Concrete:- 4 Tendons", "Downturn Beam", "3 Spans", "Office"},
        {6, 0, 0, -500, 2055, "Reinforced Concrete", "Upturn Beam", "3 Spans", "Storage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        CurrentDefaults defaults(0);
        defaults.Code(17).Set(3, short(2));
        NewFrameSettings s = FlatPlate(3);
        s.structuralSystem = c.system;
        s.leftCantilever = c.left;
        s.prestressed = c.prestressed;
        s.beamDepth = c.beamDepth;
        auto sets = MakeFrame(s);
        InGeneralDataSet& g = *sets->GetGeneralDataSet();
        g.designerName = "Ann";
        g.frameDescription = "Level 3";
        sets->GetLoadsDataSet()->buildingTypeIdx = c.building;
        sets->GetPrestressDataSet()->tendonCount = 4;
        Archive out(Archive::store);
        g.SerializePreview(out);
        Archive in(out.TakeBytes());
        std::vector<std::string> lines;
        InGeneralDataSet::ReadPreviewLines(in, lines);
        EXPECT_TRUE(in.AtEnd());
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[0], "Designer:- Ann");
        EXPECT_EQ(lines[1], "Project Name:- ");
        EXPECT_EQ(lines[3], "Frame Description:- Level 3");
        EXPECT_EQ(lines[4], "Design Code:- AS3600:- Australia:- Standard code");
        EXPECT_EQ(lines[5], "Material:- Australia:- Standard materials");
        EXPECT_EQ(lines[6], c.reinforcement);
        std::string length;
        UnitConverter::FormatValue(sets->GetSpansDataSet()->edgePosition.Get(5, 2), UnitConverter::GetQuantityUnit(4),
                                   length, true, true, -1, false);
        EXPECT_EQ(lines[7], c.memberStart + ":- " + c.spans + ":- Frame Length " + length);
        EXPECT_EQ(lines[8], "Building Type:- " + c.buildingText);
    }
    // The XML form: one element per value.
    frametest::OwnerDoc doc;
    doc.sets = MakeFrame(FlatPlate(3), &doc);
    doc.SetXmlMode(true);
    Archive xml(Archive::store, "f.kpfx", &doc);
    doc.sets->GetGeneralDataSet()->SerializePreview(xml);
    const std::vector<uint8_t> bytes = xml.TakeBytes();
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("<previewData>", 0), 0u) << text;
    EXPECT_NE(text.find("  <numOfSpans>3</numOfSpans>"), std::string::npos);
    EXPECT_NE(text.find("  <frameLength>18400</frameLength>"), std::string::npos) << text;
    EXPECT_NE(text.find("</previewData>"), std::string::npos);
    // The block is written only and read only.
    Archive loading(std::vector<uint8_t>{});
    EXPECT_THROW(doc.sets->GetGeneralDataSet()->SerializePreview(loading), ArchiveException);
    std::vector<std::string> lines;
    Archive storing(Archive::store);
    EXPECT_THROW(InGeneralDataSet::ReadPreviewLines(storing, lines), ArchiveException);
}

TEST_F(GeometryRecords, SpansRecordsOfOlderVersions) {
    // Two spans of 6000 mm: the arrays of the record.
    auto record = [](int version) {
        return Stream([&](Archive& ar) {
            ar << short(2) << short(0) << short(0) << short(3) << 12000.0f;
            PutReserved(ar);
            PutFloats(ar, {0, 200, 200, 0});                // slab depth
            PutFloats(ar, {250, 6000, 6000, 300});          // lengths
            PutFloats(ar, {0, 0, 0, 0});                    // design widths
            PutFloats2(ar, 4, 3, {});                       // panel widths
            PutFloats2(ar, 4, 2, {});                       // edge distances
            for (int k = 0; k < 4; ++k) PutFloats2(ar, 5, 3, {});  // strips, positions
            PutFloats(ar, {0, 5600, 5600, 0});              // clear spans
            if (version > 6207) {
                PutFloats(ar, {1, 2, 3, 4});
                PutFloats(ar, {5, 6, 7, 8});
                ar << int32_t(2) << int32_t(3) << int32_t(3) << int32_t(9);
                for (int i = 0; i < 9; ++i) ar << short(i);
                PutFloats2(ar, 3, 3, {9});
            }
            if (version > 6208) {
                ar << short(1);
                PutFloats2(ar, 2, 2, {0, 1500, 12000, 1500});
            }
        });
    };
    struct Case {
        int version;
        float reserved1;
        int reservedExtent;
        short points;
    };
    // Without stored points the profile is rebuilt: one point at each span's
    // end and one at the right end of the frame.
    const Case cases[] = {{6207, 0, 2, 3}, {6208, 2, 3, 3}, {6209, 2, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VersionDoc doc(c.version);
        doc.sets = MakeFrame(NewFrameSettings(), &doc);
        InSpansDataSet& s = *doc.sets->GetSpansDataSet();
        ReadRecord(s, record(c.version), &doc);
        EXPECT_EQ(s.numOfSpans, 2);
        EXPECT_FLOAT_EQ(s.spanLength.Get(1), 6000.0f);
        EXPECT_FLOAT_EQ(s.clearSpan.Get(2), 5600.0f);
        EXPECT_EQ(s.panelWidth.GetExtent(0), 4);
        EXPECT_FLOAT_EQ(s.reservedSpanValues1.Get(1), c.reserved1);
        EXPECT_EQ(s.reservedSpanValues1.GetExtent(0), 4);
        EXPECT_EQ(s.reservedSupportFlags.GetExtent(1), c.reservedExtent);
        EXPECT_EQ(s.lengthChanged.GetExtent(0), 4);
        EXPECT_EQ(s.flangeWidthPointCount, c.points);
        EXPECT_FLOAT_EQ(s.savedLeftEndLength, 250.0f);
        EXPECT_FLOAT_EQ(s.savedRightEndLength, 300.0f);
    }
    // A one-dimensional panel width array is refused and the spans stay.
    std::vector<uint8_t> bad = record(70000000);
    const size_t panelAt = 2 * 4 + 4 + 48 + 3 * (12 + 16);
    bad[panelAt] = 1;
    VersionDoc doc(70000000);
    doc.sets = MakeFrame(NewFrameSettings(), &doc);
    InSpansDataSet& s = *doc.sets->GetSpansDataSet();
    Archive in(bad, "bad.kpf", &doc);
    EXPECT_THROW(s.Serialize(in), ArchiveException);
    EXPECT_EQ(s.numOfSpans, 5);
    // A profile count beyond its points is damage.
    std::vector<uint8_t> count = record(70000000);
    count[count.size() - (4 + 8 + 4 + 16) - 2] = 5;
    Archive counted(count, "bad.kpf", &doc);
    EXPECT_THROW(s.Serialize(counted), ArchiveException);
}

TEST_F(GeometryRecords, ColumnRecordsOfOlderVersions) {
    // Three supports (two spans). The arrays of the record; old versions
    // leave out what came later.
    auto record = [](int version, const std::string& shortening) {
        return Stream([&](Archive& ar) {
            PutReserved(ar);
            PutFloats2(ar, 4, 3, {0, 0, 0, 0, 0, 0, 0, 500, 0, 0, 400, 0});  // along the frame
            PutFloats(ar, {0, 0, 3000, 3000, 0});                           // heights above
            PutFloats(ar, {0, 0, 0, 0, 0});                                 // heights below
            PutFloats(ar, {0, 0, 0, 0, 0});
            PutFloats(ar, {0, 7000, 7000, 7000, 0});
            PutShorts(ar, {0, 0, 1, 1});
            PutFloats2(ar, 5, 3, {0, 0, 0, 0, 0, 0, 0, 400, 0});            // widths
            PutChars(ar, "NNNN");
            PutFloats(ar, {100, 100, 100, 100});
            if (version <= 6009) {
                PutShorts(ar, {0, 22873, 89, 78});
                PutShorts(ar, {0, 89, 78, 89});
            } else {
                PutChars(ar, "NYYN");
                PutChars(ar, "NYNY");
            }
            for (int k = 0; k < 3; ++k) PutFloats(ar, {0, 0, 0, 0});
            if (version >= 6118) {
                PutShorts(ar, {0, 0, 2, 2});
                PutFloats2(ar, 4, 3, {0, 0, 0, 0, 0, 0, 0, 500, 0, 0, 0, 0});  // lengths
                PutFloats2(ar, 4, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400, 0});  // diameters
            }
            if (version >= 6126) {
                ar << int32_t(1) << int32_t(5) << int32_t(5);
                for (const char* t : {"", "A", "B", "C", ""}) ar << std::string(t);
                PutChars(ar, shortening);
            }
            if (version >= 6208) PutFloats2(ar, 4, 3, {});
            if (version > 60310000) PutFloats(ar, {100, 100, 55, 100});
        });
    };
    struct Case {
        int version;
        char braced1, braced2, braced3;
        std::string ref1;
        char shortening1, shortening2;
        float percent2;
    };
    // The general data's column shortening (1) gives the old files 'Y'.
    const Case cases[] = {
        {6009, 'Y', 'Y', 'N', "1", 'Y', 'Y', 100},
        {6117, 'Y', 'Y', 'N', "1", 'Y', 'Y', 100},
        {6125, 'Y', 'Y', 'N', "1", 'Y', 'Y', 100},
        {6126, 'Y', 'Y', 'N', "A", 'Y', 'N', 100},
        {60310000, 'Y', 'Y', 'N', "A", 'Y', 'N', 100},
        {60310001, 'Y', 'Y', 'N', "A", 'Y', 'N', 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VersionDoc doc(c.version);
        doc.sets = MakeFrame(FlatPlate(2), &doc);
        doc.sets->GetGeneralDataSet()->columnShortening = 1;
        InColumnsDataSet& col = *doc.sets->GetColumnsDataSet();
        ReadRecord(col, record(c.version, "N1Z "), &doc);
        // 16-bit flags of 6009: 22873 ("YY") and 89 are 'Y', 78 is 'N'.
        EXPECT_EQ(col.bracedFrame.Get(1), c.braced1);
        EXPECT_EQ(col.bracedFrame.Get(2), c.braced2);
        EXPECT_EQ(col.bracedFrame.Get(3), c.braced3);
        EXPECT_EQ(col.punchingCheck.Get(2), 'N');
        EXPECT_EQ(col.punchingCheck.Get(3), 'Y');
        EXPECT_STREQ(col.gridReference.Get(1).c_str(), c.ref1.c_str());
        // '1' and 'Y' read as 'Y', anything else as 'N'.
        EXPECT_EQ(col.shorteningRestrained.Get(1), c.shortening1);
        EXPECT_EQ(col.shorteningRestrained.Get(2), c.shortening2);
        EXPECT_EQ(col.shorteningRestrained.Get(3), c.version >= 6126 ? 'N' : 'Y');
        EXPECT_FLOAT_EQ(col.auxColumnPercent.Get(2), c.percent2);
        EXPECT_EQ(col.pendingColumnChange.Get(2), -1);
        // Support 2: a column of 500 along the frame above with a width:
        // length 500 (read, or derived in 6117 and older); support 3 with
        // a width of 0: circular; support 1: a knife edge.
        EXPECT_EQ(col.supportType.Get(1), 0);
        EXPECT_EQ(col.supportType.Get(2), 2);
        EXPECT_EQ(col.supportType.Get(3), 2);
        EXPECT_FLOAT_EQ(col.columnLength.Get(2, 1), 500.0f);
        EXPECT_FLOAT_EQ(col.columnDiameter.Get(3, 1), 400.0f);
        EXPECT_FLOAT_EQ(col.columnDiameter.Get(2, 1), 0.0f);
    }
    // A stored two-dimensional height array is damage.
    std::vector<uint8_t> bad = record(70000000, "NYNN");
    const size_t heightsAt = 48 + 4 + 8 + 4 + 12 * 4;
    bad[heightsAt] = 2;
    VersionDoc doc(70000000);
    doc.sets = MakeFrame(FlatPlate(2), &doc);
    Archive in(bad, "bad.kpf", &doc);
    EXPECT_THROW(doc.sets->GetColumnsDataSet()->Serialize(in), ArchiveException);
}

TEST_F(GeometryRecords, LegacyTokensAcrossLines) {
    auto sets = MakeFrame(NewFrameSettings());
    const std::string text = "1.5, \"a, b\",-3\n\n\"x\"y,\"q\"\n,,7 , \"open\n";
    Archive ar(std::vector<uint8_t>(text.begin(), text.end()), "f.dat");
    EXPECT_FLOAT_EQ(sets->ReadLegacyFloat(ar), 1.5f);
    EXPECT_EQ(sets->ReadLegacyString(ar), "a, b");
    EXPECT_EQ(sets->ReadLegacyShort(ar), -3);
    // An empty line yields no token: reading from it fails.
    EXPECT_THROW(sets->ReadLegacyFloat(ar), ArchiveException);
    EXPECT_EQ(sets->ReadLegacyString(ar), "x");
    // A token after a closing quote is a new one.
    EXPECT_THROW(sets->ReadLegacyString(ar), ArchiveException);  // "y" is no text
    EXPECT_EQ(sets->ReadLegacyString(ar), "q");
    EXPECT_EQ(sets->ReadLegacyShort(ar), 7);
    // A quote still open at the line end is an unquoted token.
    EXPECT_THROW(sets->ReadLegacyString(ar), ArchiveException);
    EXPECT_THROW(sets->ReadLegacyFloat(ar), ArchiveException);  // no line left
    // A second quote after a closing one breaks the line.
    const std::string broken = "\"a\"\"b\"\n";
    Archive bad(std::vector<uint8_t>(broken.begin(), broken.end()), "f.dat");
    sets->GetTokenBuffer().clear();
    EXPECT_THROW(sets->ReadLegacyFloat(bad), ArchiveException);
}

TEST_F(GeometryRecords, LegacySpansAndColumns) {
    // Two spans, a right cantilever: 3 members of 31 tokens; then 3
    // supports of 10 numbers and a text.
    NewFrameSettings s;
    s.spanCount = 2;
    s.rightCantilever = 1;
    auto sets = MakeFrame(s);
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    InBeamsDataSet& beams = *sets->GetBeamsDataSet();
    std::string text;
    auto member = [&](float length, float depth, float beamDepth, float panel, float edge) {
        text += std::to_string(length) + "," + std::to_string(depth) + ",3000," + std::to_string(beamDepth) +
                ",400,300,0,0," + std::to_string(panel) + "," + std::to_string(panel) + "," + std::to_string(edge);
        for (int t = 12; t <= 31; ++t) text += ",9";
        text += "\n";
    };
    member(6000, 200, 500, 7000, 150);
    member(8000, 220, 0, 7500, 0);
    member(1500, 200, 0, 7500, 0);
    auto support = [&](const char* values, const char* pin) { text += std::string(values) + ",\"" + pin + "\"\n"; };
    support("400,400,3000,400,400,3000,0,0,100,7000", "N");
    support("0,450,3000,0,450,3000,300,600,0,7500", "Y");
    support("0,0,-1,0,0,-1,0,0,0,7500", "N");
    Archive ar(std::vector<uint8_t>(text.begin(), text.end()), "f.dat");
    spans.ReadLegacy(ar, 1, 5.0f);
    sets->GetColumnsDataSet()->ReadLegacyColumns(ar, 1, 5.0f, "B");
    EXPECT_TRUE(sets->GetTokenBuffer().empty());
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_FLOAT_EQ(spans.spanLength.Get(1), 6000.0f);
    EXPECT_FLOAT_EQ(spans.spanLength.Get(3), 1500.0f);
    EXPECT_FLOAT_EQ(spans.slabDepth.Get(2), 220.0f);
    EXPECT_FLOAT_EQ(spans.slabDesignWidth.Get(1), 3000.0f);
    EXPECT_FLOAT_EQ(spans.panelWidth.Get(2, 2), 7500.0f);
    EXPECT_FLOAT_EQ(spans.edgeDistance.Get(1, 1), 150.0f);
    EXPECT_FLOAT_EQ(spans.spanLength.Get(0), 0.0f);
    EXPECT_FLOAT_EQ(spans.savedRightEndLength, 1500.0f);
    EXPECT_FLOAT_EQ(beams.beamDepth.Get(1), 500.0f);
    EXPECT_FLOAT_EQ(beams.beamWidthBottom.Get(3), 300.0f);
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    InTransBeamsDataSet& t = *sets->GetTransBeamsDataSet();
    EXPECT_EQ(c.supportType.Get(1), 2);
    EXPECT_FLOAT_EQ(c.columnLength.Get(1, 1), 400.0f);
    EXPECT_EQ(c.supportType.Get(2), 2);
    EXPECT_FLOAT_EQ(c.columnDiameter.Get(2, 2), 450.0f);  // no width: circular
    EXPECT_FLOAT_EQ(c.columnLength.Get(2, 2), 0.0f);
    EXPECT_EQ(c.pinBaseBelow.Get(2), 'Y');
    EXPECT_EQ(t.transverseType.Get(2), 2);
    EXPECT_FLOAT_EQ(t.transverseDepth.Get(2), 600.0f);
    EXPECT_FLOAT_EQ(t.transverseWidth.Get(2), 300.0f);
    EXPECT_EQ(t.transverseType.Get(1), 0);
    EXPECT_EQ(c.supportType.Get(3), 1);  // heights -1 and -1: fixed
    EXPECT_FLOAT_EQ(c.capitalDepth.Get(1), 100.0f);
    EXPECT_FLOAT_EQ(c.transverseSpacing.Get(3), 7500.0f);
    EXPECT_EQ(c.bracedFrame.Get(1), 'Y');
    EXPECT_EQ(c.punchingCheck.Get(3), 'Y');
    EXPECT_STREQ(c.gridReference.Get(2).c_str(), "2");
    EXPECT_EQ(c.columnExists.Get(1), 1);
    EXPECT_EQ(c.columnExists.Get(3), 1);

    // In another mode the same tokens are read and nothing is kept.
    auto other = MakeFrame(s);
    Archive again(std::vector<uint8_t>(text.begin(), text.end()), "f.dat");
    other->GetSpansDataSet()->ReadLegacy(again, 2, 5.0f);
    other->GetColumnsDataSet()->ReadLegacyColumns(again, 2, 5.0f, "B");
    EXPECT_TRUE(again.AtEnd());
    EXPECT_FLOAT_EQ(other->GetSpansDataSet()->spanLength.Get(1), 0.0f);
}
