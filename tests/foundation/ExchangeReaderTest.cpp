#include <gtest/gtest.h>

#include <fstream>

#include "foundation/ExchangeReader.h"
#include "foundation/XmlDom.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"

namespace {

const char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

class ExchangeReader : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder("exchange");
        plat::DefaultHeadlessUi().Reset();
    }

    std::string Write(const std::string& text) {
        std::string path = folder_ + "f" + std::to_string(++n_) + ".kpfx";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Reads a document body (inside the root element) written with a
    // declaration; "" when it reads, else the failure.
    std::string Read(const std::string& body, ExchangeDocument& doc) {
        return ReadWhole(std::string(kDecl) + "<DruxExchangeDocument>\r\n" + body +
                             "\r\n</DruxExchangeDocument>\r\n",
                         doc);
    }

    std::string ReadWhole(const std::string& text, ExchangeDocument& doc) {
        std::string path = Write(text);
        try {
            if (!ReadExchangeDocument(path, doc)) return "not loaded";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::badIndex);
            EXPECT_EQ(e.fileName, path);
            return "refused";
        }
        return "";
    }

    std::string folder_;
    int n_ = 0;
};

std::string Header(const std::string& orientation, const std::string& version) {
    return "<DruxExchangeDocumentHeader><Orientation>" + orientation + "</Orientation><Version>" +
           version + "</Version></DruxExchangeDocumentHeader>";
}

std::string Trapezium(const std::string& values) { return "<Trapezium>" + values + "</Trapezium>"; }

}  // namespace

TEST_F(ExchangeReader, EmptyDocumentKeepsTheInitialValues) {
    ExchangeDocument doc;
    EXPECT_EQ(Read("", doc), "");
    EXPECT_TRUE(doc.northSouth);
    EXPECT_EQ(doc.versionPart1, 0);
    EXPECT_EQ(doc.versionPart2, 0);
    EXPECT_EQ(doc.versionPart4, 0);
    EXPECT_TRUE(doc.slabs.empty());
    EXPECT_TRUE(doc.columns.empty());
    EXPECT_TRUE(doc.beams.empty());
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty());
}

TEST_F(ExchangeReader, DocumentLevelRules) {
    struct Case { std::string text; std::string result; };
    const Case cases[] = {
        {"<DruxExchangeDocument/>", ""},                       // no declaration
        {std::string(kDecl) + "<DruxExchangeDocument/>", ""},
        {"<DruxExchangeDocument/><!-- after -->", ""},         // a second child is not looked at
        {std::string(kDecl) + "<!-- c --><DruxExchangeDocument/>", "refused"},  // three children
        {"<!-- c --><DruxExchangeDocument/>", "refused"},      // the first child must be the root
        {"<!-- a --><!-- b --><DruxExchangeDocument/>", "refused"},
        {"<druxExchangeDocument/>", "refused"},
        {"<dx:DruxExchangeDocument xmlns:dx=\"u\"/>", "refused"},
        {std::string(kDecl), "not loaded"},                    // declaration without a root
        {"<DruxExchangeDocument>", "not loaded"},
        {"", "not loaded"},
        {"<DruxExchangeDocument>stray text</DruxExchangeDocument>", "refused"},
        {"<DruxExchangeDocument><!-- c --></DruxExchangeDocument>", "refused"},
        {"<DruxExchangeDocument><Other/></DruxExchangeDocument>", "refused"},
        {"<DruxExchangeDocument><slabList/></DruxExchangeDocument>", "refused"},
    };
    for (const auto& c : cases) {
        ExchangeDocument doc;
        EXPECT_EQ(ReadWhole(c.text, doc), c.result) << c.text;
    }
}

TEST_F(ExchangeReader, AFileThatCannotBeLoadedShowsTheOpenMessage) {
    ExchangeDocument doc;
    doc.versionPart1 = 9;
    std::string missing = folder_ + "missing.kpfx";
    EXPECT_FALSE(ReadExchangeDocument(missing, doc));
    ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);
    EXPECT_EQ(plat::DefaultHeadlessUi().messages[0].text, "Open file " + missing + " failed.");
    EXPECT_EQ(plat::DefaultHeadlessUi().messages[0].style & plat::MsgButtonMask, plat::MsgOk);
    EXPECT_EQ(doc.versionPart1, 9);
    // Not well-formed, and a document type declaration: the same message.
    EXPECT_EQ(ReadWhole("<DruxExchangeDocument><SlabList></DruxExchangeDocument>", doc), "not loaded");
    EXPECT_EQ(ReadWhole("<!DOCTYPE DruxExchangeDocument [<!ENTITY x SYSTEM \"/etc/passwd\">]>"
                        "<DruxExchangeDocument>&x;</DruxExchangeDocument>",
                        doc),
              "not loaded");
    EXPECT_EQ(plat::DefaultHeadlessUi().messages.size(), 3u);
}

TEST_F(ExchangeReader, HeaderOrientationAndVersion) {
    struct Case {
        std::string header;
        std::string result;
        bool northSouth;
        int v1, v2, v4;
    };
    const Case cases[] = {
        {Header("NorthSouth", "6.3.1.7"), "", true, 6, 3, 7},
        {Header("EastWest", "6.3"), "", false, 6, 3, 0},
        {Header("EastWest", ""), "", false, 0, 0, 0},           // one empty part
        {Header("EastWest", "12"), "", false, 12, 0, 0},
        {Header("EastWest", "1..3.4"), "", false, 1, 0, 4},     // empty parts read as 0
        {Header("\r\n  EastWest\r\n", "7 "), "", false, 7, 0, 0},  // trimmed
        {Header("eastwest", "1"), "refused", true, 0, 0, 0},
        {Header("North", "1"), "refused", true, 0, 0, 0},
        {Header("", "1"), "refused", true, 0, 0, 0},
        {Header("NorthSouth", "1.2.3.4.5"), "refused", true, 0, 0, 0},
        {Header("NorthSouth", "6.3a"), "refused", true, 6, 0, 0},  // part 1 read before the failure
        {Header("NorthSouth", "6.3.x.1"), "refused", true, 6, 3, 0},
        {"<DruxExchangeDocumentHeader><Extra>zz</Extra><Orientation>EastWest</Orientation>"
         "<!-- note --></DruxExchangeDocumentHeader>", "", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ExchangeDocument doc;
        EXPECT_EQ(Read(c.header, doc), c.result) << c.header;
        EXPECT_EQ(doc.northSouth, c.northSouth) << c.header;
        EXPECT_EQ(doc.versionPart1, c.v1) << c.header;
        EXPECT_EQ(doc.versionPart2, c.v2) << c.header;
        EXPECT_EQ(doc.versionPart4, c.v4) << c.header;
    }
}

TEST_F(ExchangeReader, SlabsAreListsOfTrapeziumPairs) {
    ExchangeDocument doc;
    const std::string body =
        "<SlabList>\r\n"
        "  <Slab>\r\n"
        "    <PolygonPair>\r\n"
        "      " + Trapezium("<X>1.5</X><Y>-2</Y><TopWidth>3</TopWidth><BottomWidth>4</BottomWidth>"
                             "<TopOffsetX>0.25</TopOffsetX><Height>0.2</Height><ZPosition>3e3</ZPosition>"
                             "<Colour>red</Colour>") + "\r\n"
        "      " + Trapezium("<X>9</X>") + "\r\n"
        "    </PolygonPair>\r\n"
        "  </Slab>\r\n"
        "  <Slab></Slab>\r\n"
        "</SlabList>";
    ASSERT_EQ(Read(body, doc), "");
    ASSERT_EQ(doc.slabs.size(), 1u);  // the slab without pairs is not added
    ASSERT_EQ(doc.slabs[0].size(), 1u);
    const ExchangeTrapezium& a = doc.slabs[0][0].first;
    EXPECT_TRUE(a.solid);
    EXPECT_FLOAT_EQ(a.x, 1.5f);
    EXPECT_FLOAT_EQ(a.y, -2.0f);
    EXPECT_FLOAT_EQ(a.topWidth, 3.0f);
    EXPECT_FLOAT_EQ(a.bottomWidth, 4.0f);
    EXPECT_FLOAT_EQ(a.offset, 0.25f);
    EXPECT_FLOAT_EQ(a.height, 0.2f);
    EXPECT_TRUE(a.hasRepeatData);
    EXPECT_FLOAT_EQ(a.repeat[0], 3000.0f);
    EXPECT_EQ(a.repeat[1], 0.0f);
    const ExchangeTrapezium& b = doc.slabs[0][1 - 1].second;
    EXPECT_FLOAT_EQ(b.x, 9.0f);
    EXPECT_EQ(b.topWidth, 0.0f);  // a missing number is 0
    EXPECT_TRUE(b.hasRepeatData);
}

TEST_F(ExchangeReader, SlabStructureRules) {
    const std::string t = Trapezium("");
    struct Case { std::string body; std::string result; size_t slabs; };
    const Case cases[] = {
        {"<SlabList><Slab><PolygonPair>" + t + t + "</PolygonPair><PolygonPair>" + t + t +
             "</PolygonPair></Slab><Slab><PolygonPair>" + t + t + "</PolygonPair></Slab></SlabList>",
         "", 2},
        {"<SlabList><Slab><PolygonPair>" + t + "</PolygonPair></Slab></SlabList>", "refused", 0},
        {"<SlabList><Slab><PolygonPair>" + t + t + t + "</PolygonPair></Slab></SlabList>", "refused", 0},
        {"<SlabList><Slab><PolygonPair>" + t + "<Trapezoid/></PolygonPair></Slab></SlabList>", "refused", 0},
        {"<SlabList><Slab><PolygonPair>" + t + "<!--c-->" + t + "</PolygonPair></Slab></SlabList>",
         "refused", 0},
        {"<SlabList><Slab><Pair/></Slab></SlabList>", "refused", 0},
        {"<SlabList><slab/></SlabList>", "refused", 0},
        {"<SlabList>text</SlabList>", "refused", 0},
        {"<SlabList><Slab><PolygonPair>" + Trapezium("<X>1m</X>") + t + "</PolygonPair></Slab></SlabList>",
         "refused", 0},
        // a slab read whole before a failure stays in the record
        {"<SlabList><Slab><PolygonPair>" + t + t + "</PolygonPair></Slab><Bad/></SlabList>", "refused", 1},
        // repeated sections add to the same list
        {"<SlabList><Slab><PolygonPair>" + t + t + "</PolygonPair></Slab></SlabList>"
         "<SlabList><Slab><PolygonPair>" + t + t + "</PolygonPair></Slab></SlabList>", "", 2},
    };
    for (const auto& c : cases) {
        ExchangeDocument doc;
        EXPECT_EQ(Read(c.body, doc), c.result) << c.body;
        EXPECT_EQ(doc.slabs.size(), c.slabs) << c.body;
    }
}

TEST_F(ExchangeReader, ColumnsReadTheirValuesAndRoundFlag) {
    ExchangeDocument doc;
    const std::string body =
        "<ColumnList>"
        "<Column><XLocation>1</XLocation><YLocation>2</YLocation><ZLocation>3</ZLocation>"
        "<Height>4</Height><Width>5</Width><Length>6</Length><IsRoundColumn>TRUE</IsRoundColumn>"
        "<Name>C1</Name></Column>"
        "<Column><IsRoundColumn>1</IsRoundColumn></Column>"
        "<Column><Width>0.3</Width></Column>"
        "<Column><IsRoundColumn>true</IsRoundColumn><Width>1</Width><Width>2</Width></Column>"
        "</ColumnList>";
    ASSERT_EQ(Read(body, doc), "");
    ASSERT_EQ(doc.columns.size(), 4u);
    const ExchangeColumn& c = doc.columns[0];
    EXPECT_EQ(c.xLocation, 1.0f);
    EXPECT_EQ(c.yLocation, 2.0f);
    EXPECT_EQ(c.zLocation, 3.0f);
    EXPECT_EQ(c.height, 4.0f);
    EXPECT_EQ(c.width, 5.0f);
    EXPECT_EQ(c.length, 6.0f);
    EXPECT_TRUE(c.isRound);
    EXPECT_FALSE(doc.columns[1].isRound);  // "1" is not "True"
    EXPECT_FALSE(doc.columns[2].isRound);  // missing, after a round column
    EXPECT_EQ(doc.columns[2].xLocation, 0.0f);
    EXPECT_TRUE(doc.columns[3].isRound);
    EXPECT_EQ(doc.columns[3].width, 2.0f);  // the later element wins
}

TEST_F(ExchangeReader, BeamsAndNumberRules) {
    ExchangeDocument doc;
    ASSERT_EQ(Read("<BeamList><Beam><StartX>1</StartX><StartY>2</StartY><StartZ>3</StartZ><EndX>4</EndX>"
                   "<EndY>5</EndY><EndZ>6</EndZ><Length>7</Length><Width>8</Width><Height>9</Height>"
                   "<Comment>x</Comment></Beam></BeamList>"
                   "<BeamList><Beam/></BeamList>",
                   doc),
              "");
    ASSERT_EQ(doc.beams.size(), 2u);  // both lists add, in document order
    const ExchangeBeam& b = doc.beams[0];
    const float expect[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const float got[] = {b.startX, b.startY, b.startZ, b.endX, b.endY, b.endZ, b.length, b.width, b.height};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], expect[i]) << i;
    EXPECT_EQ(doc.beams[1].length, 0.0f);

    struct Case { const char* text; std::string result; float value; };
    const Case numbers[] = {
        {"2.5 ", "", 2.5f}, {"2.5\t", "", 2.5f}, {"", "", 0.0f}, {"-1.5e2", "", -150.0f},
        {"1e-31", "", 0.0f}, {"1e30", "", 1e30f}, {"1e31", "refused", 0.0f},
        {"-1e31", "refused", 0.0f}, {"2.5 m", "refused", 0.0f}, {"abc", "refused", 0.0f},
        {"2,5", "refused", 0.0f},
    };
    for (const auto& c : numbers) {
        ExchangeDocument d;
        std::string r = Read(std::string("<BeamList><Beam><Width>") + c.text + "</Width></Beam></BeamList>", d);
        EXPECT_EQ(r, c.result) << c.text;
        if (c.result.empty()) {
            ASSERT_EQ(d.beams.size(), 1u);
            EXPECT_EQ(d.beams[0].width, c.value) << c.text;
        } else {
            EXPECT_TRUE(d.beams.empty()) << c.text;
        }
    }
}

TEST_F(ExchangeReader, MemberListsTakeOnlyTheirMembers) {
    struct Case { std::string body; std::string result; };
    const Case cases[] = {
        {"<ColumnList><Beam/></ColumnList>", "refused"},
        {"<BeamList><Column/></BeamList>", "refused"},
        {"<BeamList><!--x--></BeamList>", "refused"},
        {"<ColumnList><Column><!--x--><Other>abc</Other></Column></ColumnList>", ""},
        {"<BeamList><Beam><Width><Inner>3</Inner></Width></Beam></BeamList>", ""},
    };
    for (const auto& c : cases) {
        ExchangeDocument doc;
        EXPECT_EQ(Read(c.body, doc), c.result) << c.body;
    }
}

TEST_F(ExchangeReader, SectionReadersCheckTheirOwnName) {
    XmlDocument xml;
    ASSERT_TRUE(xml.LoadText("<BeamList/>"));
    ExchangeDocument doc;
    EXPECT_NO_THROW(ReadExchangeBeams(*xml.GetRootElement(), doc));
    EXPECT_THROW(ReadExchangeColumns(*xml.GetRootElement(), doc), ArchiveException);
    EXPECT_THROW(ReadExchangeSlabs(*xml.GetRootElement(), doc), ArchiveException);
    EXPECT_THROW(ReadExchangeHeader(*xml.GetRootElement(), doc), ArchiveException);
}
