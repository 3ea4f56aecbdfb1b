/*
 * Pins the exact bytes the XML writer puts into an archive, from the declaration down to single
 * elements. Tests pass a lambda to Written, which runs it on a fresh storing archive and returns
 * the stored bytes as a string, so one comparison covers indentation, escaping and CR LF line ends
 * together. XmlEscapeText and FormatDateTime are also called directly. The locale test changes
 * process-wide state and puts it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <limits>

#include "foundation/XmlWriter.h"
#include "platform/Archive.h"

namespace {

// The string is built from the byte range, not from a C string, so a NUL written by mistake would
// stay in the result and fail the comparison. The callback runs before the return, so lambdas may
// capture locals by reference.
std::string Written(const std::function<void(Archive&)>& write) {
    Archive ar(Archive::store);
    write(ar);
    const auto& b = ar.Bytes();
    return std::string(b.begin(), b.end());
}

}  // namespace

TEST(XmlWriter, DeclarationIsFortyBytesWithCrLf) {
    std::string s = Written([](Archive& ar) { MyXMLUtil::WriteXmlHeader(ar, "UTF-8"); });
    EXPECT_EQ(s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    // 38 characters of declaration plus CR and LF.
    EXPECT_EQ(s.size(), 40u);
    // The encoding is written as given, not escaped.
    EXPECT_EQ(Written([](Archive& ar) { MyXMLUtil::WriteXmlHeader(ar, "a&b"); }),
              "<?xml version=\"1.0\" encoding=\"a&b\"?>\r\n");
}

// The order matters because the other entities contain an ampersand themselves: with the ampersand
// replaced last, "<" would become "&lt;" and then "&amp;lt;".
TEST(XmlWriter, EscapingReplacesAmpersandFirstThenTheOtherMarkup) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"a&b", "a&amp;b"},
        {"&amp;", "&amp;amp;"},  // an entity already present is escaped again
        {"\"q\"", "&quot;q&quot;"},
        {"it's", "it&apos;s"},
        {"<tag>", "&lt;tag&gt;"},
        {"&<>\"'", "&amp;&lt;&gt;&quot;&apos;"},
        {"\t\x01\xC3\xA9", "\t\x01\xC3\xA9"},  // nothing else is touched
    };
    for (const auto& c : cases) {
        // The escaping works in place, so it gets a copy and the table's input stays available for
        // the failure message.
        std::string s = c.in;
        XmlEscapeText(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(XmlWriter, IndentationIsTwoSpacesPerLevelUpTo1024Levels) {
    struct Case { int level; size_t spaces; };
    // Negative levels count as 0, and levels above 1024 stay at 2 x 1024 = 2048 spaces. The
    // largest int is included because doubling it before the limit is applied would overflow.
    const Case cases[] = {{0, 0}, {-1, 0}, {-5000, 0}, {1, 2}, {3, 6},
                          {1024, 2048}, {1025, 2048}, {5000, 2048},
                          {std::numeric_limits<int>::max(), 2048}};
    for (const auto& c : cases) {
        std::string s = Written([&](Archive& ar) { MyXMLUtil::WriteEndTag(ar, "t", c.level); });
        EXPECT_EQ(s, std::string(c.spaces, ' ') + "</t>\r\n") << c.level;
    }
}

TEST(XmlWriter, StartTagAttributesStopAtTheFirstIncompletePair) {
    struct Case { std::vector<std::string> attrs; const char* out; };
    const Case cases[] = {
        {{}, "<node>\r\n"},
        {{"a", "1"}, "<node a=\"1\">\r\n"},
        {{"a", "1", "b", "2", "c", "3", "d", "4"}, "<node a=\"1\" b=\"2\" c=\"3\" d=\"4\">\r\n"},
        // first name empty: nothing, even though later pairs are complete
        {{"", "1", "b", "2", "c", "3"}, "<node>\r\n"},
        // second value empty: only the first
        {{"a", "1", "b", "", "c", "3"}, "<node a=\"1\">\r\n"},
        {{"a", "", "b", "2"}, "<node>\r\n"},
        // names and values are escaped
        {{"x<y", "say \"hi\" & 'bye'"}, "<node x&lt;y=\"say &quot;hi&quot; &amp; &apos;bye&apos;\">\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> a = c.attrs;
        // The writer takes four name and value pairs. The missing ones become empty strings, which
        // end the list just as an incomplete pair does; without the resize, a[7] would read past
        // the end of a shorter case.
        a.resize(8);
        std::string s = Written([&](Archive& ar) {
            MyXMLUtil::WriteStartTag(ar, "node", 0, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        });
        EXPECT_EQ(s, c.out);
    }
}

TEST(XmlWriter, TagsAreEscapedAndIndented) {
    std::string s = Written([](Archive& ar) {
        MyXMLUtil::WriteStartTag(ar, "a&b", 1);
        MyXMLUtil::WriteElement(ar, "v<", std::string("x>y"), 2);
        MyXMLUtil::WriteEndTag(ar, "a&b", 1);
    });
    EXPECT_EQ(s, "  <a&amp;b>\r\n    <v&lt;>x&gt;y</v&lt;>\r\n  </a&amp;b>\r\n");
}

TEST(XmlWriter, IntegerFormsAreWrittenAs32BitInts) {
    // A row holds a whole call because the argument's C++ type selects the overload. Values keep
    // their low 32 bits, read as signed: 0xFFFFFFFF gives -1, and 0x100000005 (2^32 + 5) gives 5.
    // A uint16_t of 65535 fits, so it stays positive.
    struct Case { std::function<void(Archive&)> write; const char* out; };
    const Case cases[] = {
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", int32_t(-42), 0); }, "<n>-42</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", int32_t(0), 1); }, "  <n>0</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", int32_t(7), 0, "unit", "mm"); },
         "<n unit=\"mm\">7</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", int16_t(-1), 0); }, "<n>-1</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", uint16_t(65535), 0); }, "<n>65535</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", uint32_t(0xFFFFFFFFu), 0); }, "<n>-1</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", uint32_t(0x80000000u), 0); },
         "<n>-2147483648</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", 123456L, 0); }, "<n>123456</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", -3L, 0); }, "<n>-3</n>\r\n"},
        {[](Archive& ar) { MyXMLUtil::WriteElement(ar, "n", 0x100000005L, 0); }, "<n>5</n>\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(c.write), c.out);
}

TEST(XmlWriter, FloatingPointIsWrittenWithPercentG) {
    // %g keeps six significant digits, drops trailing zeros and turns to an exponent below 1e-4 or
    // from 1e+06 on: 123456 stays plain, 1000000 becomes 1e+06. The same six digits round the
    // widened 0.1f, about 0.1000000015, back to 0.1.
    struct Case { double v; const char* text; };
    const Case cases[] = {
        {0.1, "0.1"}, {0.0, "0"}, {-2.5, "-2.5"}, {123456.0, "123456"},
        {1000000.0, "1e+06"}, {1234567.0, "1.23457e+06"}, {0.0001, "0.0001"},
        {0.00001, "1e-05"}, {0.000012345678, "1.23457e-05"}, {1.0 / 3.0, "0.333333"},
    };
    for (const auto& c : cases) {
        std::string s = Written([&](Archive& ar) { MyXMLUtil::WriteElement(ar, "d", c.v, 0); });
        EXPECT_EQ(s, std::string("<d>") + c.text + "</d>\r\n") << c.v;
    }
    // A float is widened to double first: 0.1f shows its single-precision value.
    EXPECT_EQ(Written([](Archive& ar) { MyXMLUtil::WriteElement(ar, "f", 0.1f, 0); }), "<f>0.1</f>\r\n");
    EXPECT_EQ(Written([](Archive& ar) { MyXMLUtil::WriteElement(ar, "f", 1.5f, 2); }), "    <f>1.5</f>\r\n");
    EXPECT_EQ(Written([](Archive& ar) { MyXMLUtil::WriteElement(ar, "d", 2.0, 0, "u", "m"); }),
              "<d u=\"m\">2</d>\r\n");
}

TEST(XmlWriter, NumbersIgnoreTheUserLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string that the pointer
    // refers to.
    std::string saved = old ? old : "C";
    // French is tried only when the German locale is not installed. With neither, the test still
    // runs but checks just the current locale, which the failure message tells.
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    std::string s = Written([](Archive& ar) { MyXMLUtil::WriteElement(ar, "d", 2.5, 0); });
    // Restored before the check, because the locale belongs to the whole process and would
    // otherwise leak into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(s, "<d>2.5</d>\r\n") << (switched ? "with a comma locale" : "no comma locale installed");
}

TEST(XmlWriter, CharactersAndTextsAreEscapedValues) {
    // A char is written as the character, not as its code 89.
    EXPECT_EQ(Written([](Archive& ar) { MyXMLUtil::WriteElement(ar, "c", 'Y', 0); }), "<c>Y</c>\r\n");
    EXPECT_EQ(Written([](Archive& ar) { MyXMLUtil::WriteElement(ar, "c", '<', 0, "k", "v"); }),
              "<c k=\"v\">&lt;</c>\r\n");
    // a NUL character puts no NUL byte into the file
    EXPECT_EQ(Written([](Archive& ar) { MyXMLUtil::WriteElement(ar, "c", '\0', 0); }), "<c></c>\r\n");
    // Empty text still gives an opening and a closing tag, not a self-closing one.
    EXPECT_EQ(Written([](Archive& ar) { MyXMLUtil::WriteElement(ar, "s", std::string(), 0); }),
              "<s></s>\r\n");
    EXPECT_EQ(Written([](Archive& ar) {
                  MyXMLUtil::WriteElement(ar, "s", "Tom & Jerry's", 1, "a", "1", "b", "2", "c", "3");
              }),
              "  <s a=\"1\" b=\"2\" c=\"3\">Tom &amp; Jerry&apos;s</s>\r\n");
    // The empty second name ends the list, so the complete pair c="3" is dropped too.
    EXPECT_EQ(Written([](Archive& ar) {
                  MyXMLUtil::WriteElement(ar, "s", std::string("x"), 0, "a", "1", "", "2", "c", "3");
              }),
              "<s a=\"1\">x</s>\r\n");
}

TEST(XmlWriter, DateTimesUseFixedFieldsAndMinusOneWhenInvalid) {
    struct Case { ArchiveDateTime t; const char* text; };
    // Days since 1899-12-30.
    const double march7 = 45358.0;  // 2024-03-07
    // The whole part of the days gives the date and the size of the fraction gives the time: -1.25
    // is one day back, then 0.25 x 24 = 6 hours forward. 0.99999999 of a day is 86399.999 seconds,
    // which rounds to 86400 and carries into the next date. Unusable values set each field to -1,
    // padded to four places for the year and two for the rest.
    const Case cases[] = {
        {{0, march7 + (9 * 3600 + 5 * 60 + 2) / 86400.0}, "2024-03-07T09:05:02"},
        {{0, 0.0}, "1899-12-30T00:00:00"},
        {{0, 2.75}, "1900-01-01T18:00:00"},
        {{0, -1.25}, "1899-12-29T06:00:00"},      // before the epoch, the time still counts forward
        {{0, march7 + 0.99999999}, "2024-03-08T00:00:00"},  // rounded to the nearest second
        {{0, -657434.0}, " 100-01-01T00:00:00"},  // the year is padded with spaces
        {{0, 2958465.5}, "9999-12-31T12:00:00"},
        {{1, march7}, "  -1--1--1T-1:-1:-1"},      // invalid
        {{2, march7}, "  -1--1--1T-1:-1:-1"},      // null
        {{0, 1e300}, "  -1--1--1T-1:-1:-1"},       // cannot be made calendar fields
        {{0, -700000.0}, "  -1--1--1T-1:-1:-1"},
        {{0, std::numeric_limits<double>::quiet_NaN()}, "  -1--1--1T-1:-1:-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyXMLUtil::FormatDateTime(c.t), c.text) << c.t.days;
    }
    // The element writer must give the same text as FormatDateTime, here with indentation and tags
    // around it.
    EXPECT_EQ(Written([&](Archive& ar) {
                  MyXMLUtil::WriteElement(ar, "dateTimeCreated", ArchiveDateTime{0, march7}, 1);
              }),
              "  <dateTimeCreated>2024-03-07T00:00:00</dateTimeCreated>\r\n");
}

TEST(XmlWriter, WritingToALoadingArchiveRaises) {
    Archive in(std::vector<uint8_t>{});
    try {
        MyXMLUtil::WriteEndTag(in, "x", 0);
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test.
        FAIL();
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause, ArchiveException::readOnly);
    }
}
