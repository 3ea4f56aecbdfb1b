#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/CStr.h"
#include "platform/Archive.h"

TEST(CStr, DefaultAndNullTextsAreEmptyAndNeverNull) {
    CStr a;
    ASSERT_NE(a.c_str(), nullptr);
    EXPECT_STREQ(a.c_str(), "");
    EXPECT_EQ(a.GetAt(0), 0);
    EXPECT_TRUE(a.IsEmpty());

    CStr b("xyz");
    b = static_cast<const char*>(nullptr);
    ASSERT_NE(b.c_str(), nullptr);
    EXPECT_STREQ(b.c_str(), "");

    CStr c(static_cast<const char*>(nullptr));
    EXPECT_STREQ(c.c_str(), "");
}

TEST(CStr, NumbersAreFormattedInDecimal) {
    struct Case { CStr value; const char* text; };
    const Case cases[] = {
        {CStr(static_cast<short>(-32768)), "-32768"},
        {CStr(static_cast<short>(32767)), "32767"},
        {CStr(0), "0"},
        {CStr(-2147483647 - 1), "-2147483648"},
        {CStr(1.5), "1.500000"},
        {CStr(-0.0000004), "-0.000000"},
        {CStr(1234567.0), "1234567.000000"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.value.c_str(), c.text);

    CStr s("old");
    s = static_cast<short>(-32768);
    EXPECT_STREQ(s.c_str(), "-32768");
    EXPECT_EQ(s.GetLength(), 6);
    s = 0;  // an int, not a null pointer
    EXPECT_STREQ(s.c_str(), "0");
    s = 70000;
    EXPECT_STREQ(s.c_str(), "70000");
}

TEST(CStr, AssignmentCopiesAndSurvivesAliasing) {
    CStr a("hello");
    CStr b(a);
    EXPECT_NE(a.c_str(), b.c_str());  // each value owns its text
    b = "other";
    EXPECT_STREQ(a.c_str(), "hello");

    const CStr& self = a;
    a = self;
    EXPECT_STREQ(a.c_str(), "hello");

    a = a.c_str() + 2;  // a pointer into the value's own text
    EXPECT_STREQ(a.c_str(), "llo");
    a = a.c_str();
    EXPECT_STREQ(a.c_str(), "llo");

    CStr m("moved");
    b = std::move(m);
    EXPECT_STREQ(b.c_str(), "moved");
    ASSERT_NE(m.c_str(), nullptr);  // the moved-from value stays a valid text
}

// Empty texts share one array and a text of the same length is copied into
// the array a value owns: neither may let one value change another.
TEST(CStr, EmptyAndSameLengthTextsStayApart) {
    CStr a, b;
    a.MakeUpper();
    a += CStr("x");
    EXPECT_STREQ(a.c_str(), "x");
    EXPECT_STREQ(b.c_str(), "");
    b = a;
    a = "y";  // the same length: written into a's own array
    EXPECT_STREQ(a.c_str(), "y");
    EXPECT_STREQ(b.c_str(), "x");
    a = "";
    b = "";
    a = "zz";
    EXPECT_STREQ(a.c_str(), "zz");
    EXPECT_STREQ(b.c_str(), "");
    EXPECT_STREQ(CStr().c_str(), "");
}

TEST(CStr, AppendingDoublesASelfAppend) {
    CStr a("ab");
    a += CStr("cd");
    EXPECT_STREQ(a.c_str(), "abcd");
    CStr b("ab");
    b += b;
    EXPECT_STREQ(b.c_str(), "abab");
    b += CStr();
    EXPECT_STREQ(b.c_str(), "abab");
    CStr e;
    e += e;
    EXPECT_STREQ(e.c_str(), "");
}

// Short texts live inside the value and longer ones in an array of their
// own: every way between the two keeps each value's text its own.
TEST(CStr, TextsEitherSideOfTheLocalRoomStayWhole) {
    // Up to kLocalChars - 1 characters are held inside: lengths on both
    // sides of that and well beyond it.
    const auto letters = [](int n) { return std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").substr(0, n); };
    const std::string lengths[] = {"",
                                   "a",
                                   "abcdefg",
                                   letters(CStr::kLocalChars - 2),
                                   letters(CStr::kLocalChars - 1),
                                   letters(CStr::kLocalChars),
                                   letters(CStr::kLocalChars + 1),
                                   letters(2 * CStr::kLocalChars + 3)};
    for (const std::string& x : lengths)
        for (const std::string& y : lengths) {
            SCOPED_TRACE(x + " / " + y);
            CStr a(x.c_str()), b(y.c_str());
            CStr copy(a);
            EXPECT_STREQ(copy.c_str(), x.c_str());
            copy = b;
            EXPECT_STREQ(copy.c_str(), y.c_str());
            EXPECT_STREQ(b.c_str(), y.c_str());
            copy.MakeUpper();
            EXPECT_STREQ(b.c_str(), y.c_str());

            CStr m(x.c_str()), n(y.c_str());
            m = std::move(n);  // the two texts change places
            EXPECT_STREQ(m.c_str(), y.c_str());
            EXPECT_STREQ(n.c_str(), x.c_str());
            m += n;
            EXPECT_STREQ(m.c_str(), (y + x).c_str());
            EXPECT_EQ(m.GetLength(), static_cast<int>(x.size() + y.size()));

            CStr self(x.c_str());
            self += self;
            EXPECT_STREQ(self.c_str(), (x + x).c_str());
            if (!x.empty()) {
                self = self.c_str() + 1;  // a tail of its own text, local or not
                EXPECT_STREQ(self.c_str(), (x.substr(1) + x).c_str());
            }
        }
    std::vector<CStr> grown;
    const int cycle = CStr::kLocalChars + 4;
    for (int i = 0; i < 60; ++i) grown.emplace_back(std::string(static_cast<size_t>(i % cycle), 'a' + i % 26).c_str());
    for (int i = 0; i < 60; ++i)
        EXPECT_STREQ(grown[static_cast<size_t>(i)].c_str(), std::string(static_cast<size_t>(i % cycle), 'a' + i % 26).c_str());
}

TEST(CStr, GetAtOutsideTheTextIsZero) {
    const CStr s("abc");
    EXPECT_EQ(s.GetAt(0), 'a');
    EXPECT_EQ(s.GetAt(2), 'c');
    EXPECT_EQ(s.GetAt(3), 0);
    EXPECT_EQ(s.GetAt(-1), 0);
    EXPECT_EQ(s.GetAt(1000000), 0);
}

TEST(CStr, MakeUpperConvertsInPlace) {
    CStr s("Span 1a-z_\xE9");
    s.MakeUpper();
    EXPECT_STREQ(s.c_str(), "SPAN 1A-Z_\xE9");
}

TEST(CStr, PrefixIgnoringCase) {
    struct Case { const char* value; const char* other; bool prefix; };
    const Case cases[] = {
        {"ab", "ABC", true},  {"AB", "abc", true},  {"abc", "abc", true},
        {"abc", "ab", false}, {"", "abc", false},   {"abc", "", false},
        {"", "", false},      {"abd", "ABC", false}, {"b", "abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStr(c.value).IsPrefixOfNoCase(CStr(c.other)), c.prefix)
            << c.value << " / " << c.other;
}

TEST(CStr, ArchiveRecordIsTheFrameworkStringForm) {
    const std::string texts[] = {"", "Span 1", std::string(254, 'x'), std::string(255, 'y'),
                                 std::string(70000, 'z')};
    for (const std::string& t : texts) {
        Archive out(Archive::store);
        out << CStr(t.c_str());
        Archive same(Archive::store);
        same << t;
        EXPECT_EQ(out.Bytes(), same.Bytes()) << t.size();

        Archive in(out.TakeBytes());
        CStr back("previous");
        in >> back;
        EXPECT_EQ(std::string(back.c_str()), t);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(CStr, ARecordHoldingAZeroCharacterEndsTheTextThere) {
    // The whole record is read either way: what follows it stays in step.
    for (const std::string& t : {std::string("ab\0cd", 5), std::string("a long description\0rest", 23),
                                 std::string("\0", 1)}) {
        Archive out(Archive::store);
        out << t << int32_t{7};
        Archive in(out.TakeBytes());
        CStr back("previous text");
        in >> back;
        EXPECT_EQ(std::string(back.c_str()), t.substr(0, t.find('\0')));
        EXPECT_EQ(in.ReadInt32(), 7);
    }
}

TEST(CStr, DamagedStringRecordRaisesTheArchiveException) {
    // A length of 5 with only two characters behind it.
    Archive in(std::vector<uint8_t>{5, 'a', 'b'});
    CStr s("kept");
    EXPECT_THROW(in >> s, ArchiveException);
    EXPECT_STREQ(s.c_str(), "kept");
}

TEST(CStr, ComparesTexts) {
    EXPECT_TRUE(CStr("a") == CStr("a"));
    EXPECT_TRUE(CStr("a") == "a");
    EXPECT_TRUE(CStr() == static_cast<const char*>(nullptr));
    EXPECT_TRUE(CStr("a") != "b");
    EXPECT_FALSE(CStr("a") == CStr("ab"));
}
