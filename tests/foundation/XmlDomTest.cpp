/*
 * Checks XmlDocument by loading small documents, from strings or from files written to a temporary
 * folder, and comparing the tree, text, attributes or error that results. Tree tests flatten the
 * nodes into one string through Shape, so a whole structure is compared at once. The failure tests
 * also look at the state left behind, since one document object can be loaded again and again, and
 * its tree and error then describe the latest load.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/XmlDom.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A compact picture of a tree: name[children...], texts as "name=value".
std::string Shape(const XmlNode& n) {
    // Recurses depth first, so children appear in document order. For <a><!--n--></a> the document
    // node gives "#document", its child "a", and the comment "#comment=n", which nest to
    // "#document[a[#comment=n]]".
    std::string s = n.GetName();
    // Only these three types show a value. The XML declaration is printed with one too, so the
    // tree holds it as a processing instruction named xml.
    if (n.GetType() == XmlNode::text || n.GetType() == XmlNode::comment ||
        n.GetType() == XmlNode::processingInstruction)
        s += "=" + n.GetValue();
    // A node without children gets no brackets, so an empty element reads "c", not "c[]".
    if (n.GetChildCount()) {
        s += "[";
        for (size_t i = 0; i < n.GetChildCount(); ++i) {
            if (i) s += ",";
            s += Shape(*n.GetChild(i));
        }
        s += "]";
    }
    return s;
}

std::string WriteFile(const std::string& folder, const std::string& name, const std::string& text) {
    // Plain joining: the folder must already end in a separator, or the file lands beside it under
    // a merged name.
    std::string path = folder + name;
    // Binary mode keeps "\r\n" and the byte count exactly as given, which the size limits depend
    // on. The temporary stream closes at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

TEST(XmlDom, TreeHoldsDeclarationCommentsElementsAndText) {
    struct Case { const char* xml; const char* shape; };
    const Case cases[] = {
        {"<a/>", "#document[a]"},
        {"<?xml version=\"1.0\"?>\n<a/>", "#document[xml=version=\"1.0\",a]"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>",
         "#document[xml=version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\",a]"},
        {"<?xml version=\"1.0\"?><!-- c --><a/>", "#document[xml=version=\"1.0\",#comment= c ,a]"},
        {"<a/><!--after-->", "#document[a,#comment=after]"},
        {"<?xml version=\"1.0\"?><?style x?><a/>", "#document[xml=version=\"1.0\",style=x,a]"},
        // indentation makes no nodes
        {"<a>\r\n  <b>1</b>\r\n\t<c/>\r\n</a>", "#document[a[b[#text=1],c]]"},
        // other text is kept as written; CDATA and references merge into it
        {"<a> x <b/>y<![CDATA[<z>]]>&amp;&#x41;</a>", "#document[a[#text= x ,b,#text=y<z>&A]]"},
        {"<a><!--n--></a>", "#document[a[#comment=n]]"},
        // names keep their prefixes; no namespace processing
        {"<dx:root xmlns:dx=\"u\"><dx:b/></dx:root>", "#document[dx:root[dx:b]]"},
    };
    for (const auto& c : cases) {
        XmlDocument d;
        // A failed load ends the whole test here, while a wrong shape below lets the remaining
        // cases run.
        ASSERT_TRUE(d.LoadText(c.xml)) << c.xml << ": " << d.GetError();
        EXPECT_EQ(Shape(d.GetDocumentNode()), c.shape) << c.xml;
    }
}

TEST(XmlDom, TextIsDescendantTextTrimmed) {
    // Trimming touches only the ends: the two spaces inside "in  side" stay. For w the pieces "a",
    // "b" and "c" join across the nested element, and the comment's "x" is left out.
    XmlDocument d;
    ASSERT_TRUE(d.LoadText("<r><v>\n  12.5 \t\n</v><w>a<i>b</i><!--x-->c</w><e></e><s> </s>"
                           "<m>in  side</m></r>"));
    const XmlNode* r = d.GetRootElement();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->FindChildElement("v")->Text(), "12.5");
    EXPECT_EQ(r->FindChildElement("w")->Text(), "abc");
    EXPECT_EQ(r->FindChildElement("e")->Text(), "");
    EXPECT_EQ(r->FindChildElement("s")->Text(), "");
    EXPECT_EQ(r->FindChildElement("m")->Text(), "in  side");
    // An absent child is a null pointer, unlike a present but empty element, whose text is "". An
    // index past the end also gives null.
    EXPECT_EQ(r->FindChildElement("missing"), nullptr);
    EXPECT_EQ(r->GetChild(99), nullptr);
    EXPECT_EQ(r->GetChild(0)->GetParent(), r);
}

TEST(XmlDom, AttributesAreKeptInOrder) {
    XmlDocument d;
    ASSERT_TRUE(d.LoadText("<r b=\"2\" a='x &lt; y'/>"));
    const XmlNode* r = d.GetRootElement();
    ASSERT_EQ(r->GetAttributes().size(), 2u);
    EXPECT_EQ(r->GetAttributes()[0].first, "b");
    // The lookup returns a pointer, so a missing attribute can be told from an empty one. The
    // value has its references already resolved.
    ASSERT_NE(r->GetAttribute("a"), nullptr);
    EXPECT_EQ(*r->GetAttribute("a"), "x < y");
    EXPECT_EQ(r->GetAttribute("c"), nullptr);
}

TEST(XmlDom, OtherEncodingsArriveAsUtf8) {
    XmlDocument latin;
    // Byte E9 is é in ISO-8859-1 and becomes the two UTF-8 bytes C3 A9.
    ASSERT_TRUE(latin.LoadText(std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>")));
    EXPECT_EQ(latin.GetRootElement()->Text(), "caf\xC3\xA9");
    // UTF-16 little-endian with its byte-order mark.
    std::string u16 = "\xFF\xFE";
    // Each ASCII character becomes its own byte followed by a zero byte, low byte first. The
    // string carries its length, so the zeros do not cut it short.
    for (char c : std::string("<a>hi</a>")) { u16.push_back(c); u16.push_back('\0'); }
    XmlDocument wide;
    ASSERT_TRUE(wide.LoadText(u16)) << wide.GetError();
    EXPECT_EQ(wide.GetRootElement()->Text(), "hi");
}

TEST(XmlDom, MalformedDocumentsFailAndLeaveAnEmptyTree) {
    const char* cases[] = {
        "", "   ", "<a>", "<a></b>", "<a/><b/>", "text only", "<a>&undefined;</a>",
        "<a x='1' x='2'/>", "<?xml version=\"1.0\"?>", "<a>\x01</a>",
    };
    for (const char* xml : cases) {
        XmlDocument d;
        // A successful load comes first, so the empty tree checked below proves that the failure
        // cleared the old content.
        ASSERT_TRUE(d.LoadText("<ok/>"));
        EXPECT_FALSE(d.LoadText(xml)) << xml;
        EXPECT_FALSE(d.GetError().empty()) << xml;
        EXPECT_EQ(d.GetDocumentNode().GetChildCount(), 0u) << xml;
        EXPECT_EQ(d.GetRootElement(), nullptr);
    }
    XmlDocument withNul;
    // The explicit length 8 keeps the zero byte. Without it the string would stop at "<a>" and
    // fail merely for being unclosed.
    EXPECT_FALSE(withNul.LoadText(std::string("<a>\0</a>", 8)));
}

TEST(XmlDom, DocumentTypeDeclarationsAreRefused) {
    const std::string folder = testenv::MakeTempFolder("xmldom-dtd");
    const std::string secret = WriteFile(folder, "secret.txt", "TOP-SECRET");
    // Each level repeats the one below ten times, so lol9 would expand to 10^9 copies of "lol",
    // about 3 GB of text.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
        "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">"
        "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">"
        "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">"
        "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">"
        "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">"
        "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">"
        "]><lolz>&lol9;</lolz>";
    const std::string cases[] = {
        laughs,
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret + "\">]><a>&x;</a>",
        "<!DOCTYPE a SYSTEM \"file://" + secret + "\"><a/>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file://" + secret + "\"> %p;]><a/>",
        "<!DOCTYPE a><a/>",
        // an entity that expands into markup
        "<!DOCTYPE a [<!ENTITY e \"<b/>\">]><a>&e;</a>",
    };
    for (const auto& xml : cases) {
        XmlDocument d;
        EXPECT_FALSE(d.LoadText(xml)) << xml;
        EXPECT_EQ(d.GetDocumentNode().GetChildCount(), 0u);
        // The message matters: it shows the load failed because of the declaration itself, even
        // for the bare <!DOCTYPE a>, and not from some later parse error.
        EXPECT_NE(d.GetError().find("not accepted"), std::string::npos) << d.GetError();
    }
}

TEST(XmlDom, NestingNodeCountAndSizeAreBounded) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<e>";
        for (int i = 0; i < depth; ++i) s += "</e>";
        return s;
    };
    XmlDocument::Limits limits;
    // The bound is inclusive: 50 nested elements load and 51 do not.
    limits.maxDepth = 50;
    {
        XmlDocument d;
        EXPECT_TRUE(d.LoadText(nested(50), limits)) << d.GetError();
        EXPECT_FALSE(d.LoadText(nested(51), limits));
        EXPECT_NE(d.GetError().find("nested"), std::string::npos);
    }
    {
        // The default bound stops a hostile depth long before the stack.
        XmlDocument d;
        EXPECT_FALSE(d.LoadText(nested(200000)));
        // The same object loads again after a refusal, and the default bound admits at least 256
        // levels.
        EXPECT_TRUE(d.LoadText(nested(256)));
    }
    {
        XmlDocument::Limits few;
        // Five elements including the root just fit, so the document node is not counted. The
        // sixth, f, goes over.
        few.maxNodes = 5;
        XmlDocument d;
        EXPECT_TRUE(d.LoadText("<a><b/><c/><d/><e/></a>", few));
        EXPECT_FALSE(d.LoadText("<a><b/><c/><d/><e/><f/></a>", few));
        EXPECT_NE(d.GetError().find("too many"), std::string::npos);
    }
    {
        XmlDocument::Limits small;
        // The two texts are 9 and 11 bytes long, one on each side of the limit. Files are held to
        // the same bound as strings.
        small.maxBytes = 10;
        XmlDocument d;
        EXPECT_TRUE(d.LoadText("<a>12</a>", small));
        EXPECT_FALSE(d.LoadText("<a>1234</a>", small));
        const std::string folder = testenv::MakeTempFolder("xmldom-size");
        EXPECT_TRUE(d.LoadFile(WriteFile(folder, "small.xml", "<a>12</a>"), small));
        EXPECT_FALSE(d.LoadFile(WriteFile(folder, "big.xml", "<a>1234</a>"), small));
        EXPECT_NE(d.GetError().find("too large"), std::string::npos);
    }
}

TEST(XmlDom, LoadFileReadsFilesAndReportsMissingOnes) {
    const std::string folder = testenv::MakeTempFolder("xmldom-file");
    XmlDocument d;
    ASSERT_TRUE(d.LoadFile(WriteFile(folder, "a.xml", "<?xml version=\"1.0\"?>\r\n<r>\r\n  <v>1</v>\r\n</r>\r\n")));
    // Neither the line breaks and indentation inside r nor the line break after it leave nodes.
    EXPECT_EQ(Shape(d.GetDocumentNode()), "#document[xml=version=\"1.0\",r[v[#text=1]]]");
    EXPECT_FALSE(d.LoadFile(folder + "missing.xml"));
    EXPECT_FALSE(d.GetError().empty());
    EXPECT_FALSE(d.LoadFile(folder));  // a folder is no file
}

TEST(XmlDom, ErrorsNameTheLine) {
    XmlDocument d;
    EXPECT_FALSE(d.LoadText("<a>\n<b>\n</a>"));
    // Lines count from 1. The mismatch shows only at </a> on the third line, where b is still
    // open, so that line is reported and not the one where b began.
    EXPECT_EQ(d.GetErrorLine(), 3);
}
