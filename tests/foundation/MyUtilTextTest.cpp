/*
 * Table-driven tests of the text helpers: splitting, tokens, blank insertion, line and field
 * lookup, trimming, searching and bitmap references. Most tests walk a local array of cases and
 * pass the case's text as the failure message, so a failing row can be found. Output arguments
 * start with a marker such as "stale", -1 or 'x', which shows whether a call replaced them or left
 * them alone. The string table test first stores its texts with SetStr, since the load functions
 * look texts up by number.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/MyUtil.h"
#include "platform/StringTable.h"

namespace {

using Parts = std::vector<std::string>;

// Each delimiter character ends a field and none is merged, so ",a,," gives four parts: an empty
// one, "a" and two empty ones. Even an empty text has one empty part, which makes the returned
// count 1 and not 0.
TEST(MyUtilSplit, SplitStringTable) {
    struct Case { const char* text; const char* delimiters; Parts parts; };
    const Case cases[] = {
        {"a\tb\t", "\t", {"a", "b", ""}},
        {"", ",", {""}},
        {"a,b;c", ",;", {"a", "b", "c"}},
        {",a,,", ",", {"", "a", "", ""}},
        {"7.0.0.0", ".", {"7", "0", "0", "0"}},
        {"no delimiter", ",", {"no delimiter"}},
        {"x y", " ", {"x", "y"}},
    };
    for (const Case& c : cases) {
        // The leftover entry proves that the list is replaced and not appended to.
        Parts out = {"stale"};
        EXPECT_EQ(CMyUtil::SplitString(out, c.text, c.delimiters), static_cast<int>(c.parts.size())) << c.text;
        EXPECT_EQ(out, c.parts) << c.text;
    }
}

// Unlike SplitString, a run of commas counts as one break here: "a,,b" gives two parts. Blanks
// around plain fields are dropped, while quoted fields keep their quote marks and the commas
// between them. A result of -1 reports misplaced quotes and comes with an empty list.
TEST(MyUtilSplit, SplitCommaTextTable) {
    struct Case { const char* text; int result; Parts parts; };
    const Case cases[] = {
        {"a, \"b,c\" ,d", 4, {"a", "\"b,c\"", "", "d"}},  // the blank before the last comma is a field
        {"a,,b", 2, {"a", "b"}},
        {"x\"y\"", 1, {"\"y\""}},                          // text before the quote is dropped
        {"\"a\"\"b\"", -1, {}},                             // a second quote before the next comma
        {"  one ,two  ", 2, {"one", "two"}},
        {"\"\",1", 2, {"\"\"", "1"}},
        {"", 0, {}},
        {"\"5'-6\",\"x\"", 2, {"\"5'-6\"", "\"x\""}},
    };
    for (const Case& c : cases) {
        Parts out = {"stale"};
        EXPECT_EQ(CMyUtil::SplitCommaText(out, c.text), c.result) << c.text;
        EXPECT_EQ(out, c.parts) << c.text;
    }
    // A text of 4097 characters returns 0 just as an empty text does, but only the empty text
    // clears the list. A caller can't tell the two apart by the result alone.
    Parts kept = {"kept"};
    EXPECT_EQ(CMyUtil::SplitCommaText(kept, std::string(4097, 'a')), 0);
    EXPECT_EQ(kept, Parts{"kept"});  // too long: the list is left as it was
    // 4096 characters is the longest text still accepted; without a comma it is a single field.
    EXPECT_EQ(CMyUtil::SplitCommaText(kept, std::string(4096, 'a')), 1);
}

// The word "5" ends at the foot mark and its count is 1, because only repeats of that same
// delimiter are counted. The hyphen behind it is a different delimiter and is skipped before the
// next word, "6".
TEST(MyUtilTokens, NextTokenFeetAndInches) {
    char buffer[] = "5'-6 1/2\"";
    const char* delims = " \t'\"-";
    char d = 'x';
    int n = -1;
    struct Step { const char* word; char delim; int count; };
    const Step steps[] = {{"5", '\'', 1}, {"6", ' ', 1}, {"1/2", '"', 1}};
    // Only the first call names the buffer. Later calls pass null and go on from the place
    // remembered by the call before.
    char* w = CMyUtil::NextToken(buffer, delims, &d, &n);
    for (const Step& s : steps) {
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w, s.word);
        EXPECT_EQ(d, s.delim);
        EXPECT_EQ(n, s.count);
        w = CMyUtil::NextToken(nullptr, delims, &d, &n);
    }
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(CMyUtil::NextToken(nullptr, delims, &d, &n), nullptr);  // stays at the end
}

TEST(MyUtilTokens, RepeatsEndOfBufferAndExplicitContinuations) {
    char a[] = "  ab,,,cd";
    char b[] = "x y";
    char* ca = nullptr;
    // Each buffer has its own continuation pointer, so the calls for a and b can alternate. With
    // the remembered place used in the test above, starting on b would lose the position in a.
    char* cb = nullptr;
    char d = 'x';
    int n = -1;
    EXPECT_STREQ(CMyUtil::NextToken(a, ", ", &d, &n, &ca), "ab");
    EXPECT_EQ(d, ',');
    EXPECT_EQ(n, 3);  // the comma and its two repeats
    EXPECT_STREQ(CMyUtil::NextToken(b, " ", &d, &n, &cb), "x");
    EXPECT_STREQ(CMyUtil::NextToken(nullptr, ", ", &d, &n, &ca), "cd");
    // The last word is ended by the end of the text, which is reported as a zero delimiter with a
    // count of 0.
    EXPECT_EQ(d, '\0');
    EXPECT_EQ(n, 0);
    EXPECT_STREQ(CMyUtil::NextToken(nullptr, " ", &d, &n, &cb), "y");
    EXPECT_EQ(CMyUtil::NextToken(nullptr, ", ", &d, &n, &ca), nullptr);
    char blanks[] = "   ";
    d = 'q';
    EXPECT_EQ(CMyUtil::NextToken(blanks, " ", &d, &n), nullptr);
    EXPECT_EQ(d, 'q');  // nothing written when no word is left
}

TEST(MyUtilText, InsertBeforeChars) {
    // The characters in before get a blank in front and those in after get one behind. In "a**b"
    // the two stars are treated as one run, so the result is "a ** b" with nothing between them.
    struct Case { const char* text; const char* before; const char* after; const char* expected; };
    const Case cases[] = {
        {"(a+b)*c", "(+*)", "*", " (a +b ) * c"},
        {"a**b", "(+*)", "*", "a ** b"},
        {"2*(3)", "(+*)", "*", "2 * (3 )"},
        {"abc", "", "", "abc"},
        {"x*", "", "*", "x*"},  // a run at the end gets nothing after it
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        EXPECT_TRUE(CMyUtil::InsertBeforeChars(t, ' ', c.before, c.after));
        EXPECT_EQ(t, c.expected) << c.text;
    }
    std::string longText(200, '+');
    std::string copy = longText;
    EXPECT_FALSE(CMyUtil::InsertBeforeChars(longText, ' ', "+", ""));  // 400 characters: refused
    EXPECT_EQ(longText, copy);
}

// A blank goes in front of every separator except the first, so "/home/u/x.kpf" becomes "/home /u
// /x.kpf". A path with a single separator therefore stays as it is.
TEST(MyUtilText, PathBreaking) {
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        {"C:\\a\\b.kpf", "C:\\a \\b.kpf"},
        {"/home/u/x.kpf", "/home /u /x.kpf"},
        {"a\\b", "a\\b"},
    };
    for (const Case& c : cases) {
        std::string p = c.path;
        CMyUtil::MakePathBreakable(p);
        EXPECT_EQ(p, c.expected) << c.path;
    }
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "/dir";
    CMyUtil::MakePathBreakable(deep);
    // The 100 parts of four characters make 400, and 99 of the 100 separators get a blank.
    EXPECT_EQ(deep.size(), 400u + 99u);  // long paths are broken too
}

TEST(MyUtilText, LinesAndFields) {
    const std::string text = "h0\th1\th2\nr0\t\tr2\nlast\n";
    // Lines and fields count from 0, and a field of -1 asks for the whole line. Anything out of
    // range gives an empty text and no error.
    struct Case { int line, field; const char* expected; };
    const Case cases[] = {
        {0, -1, "h0\th1\th2"}, {1, 2, "r2"}, {1, 1, ""}, {1, 3, ""}, {2, 0, "last"},
        {3, -1, ""},  // the empty line after the last line feed is not counted
        {-1, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CMyUtil::GetSubString(text, c.line, c.field), c.expected) << c.line << "," << c.field;

    EXPECT_EQ(CMyUtil::JoinSelectedFields(text, 0, true, {0, 2}, "|"), "r0|r2");
    EXPECT_EQ(CMyUtil::JoinSelectedFields(text, 0, true, {}, "|"), "r0||r2");
    EXPECT_EQ(CMyUtil::JoinSelectedFields(text, 0, true, {1, 2}, "|"), "r2");  // no separator after an empty start
    EXPECT_EQ(CMyUtil::JoinSelectedFields(text, 2, true, {}, "|"), "");
    // The second flag leaves out the first field: "h0" is missing here, while the next call keeps
    // "r0".
    EXPECT_EQ(CMyUtil::JoinLineFields(text, 0, false, true, ", "), "h1, h2");
    EXPECT_EQ(CMyUtil::JoinLineFields(text, 0, true, false, ", "), "r0, , r2");
    // The line after the largest line number lies outside every text.
    EXPECT_EQ(CMyUtil::JoinSelectedFields(text, 2147483647, true, {}, "|"), "");
    // Adding 1 to this line number in an int would overflow, so the step to the next line has to
    // be guarded.
    EXPECT_EQ(CMyUtil::JoinLineFields(text, 2147483647, true, false, "|"), "");

    SetStr(64990, "first\tA\nsecond\tB");
    EXPECT_EQ(CMyUtil::LoadSubString(64990, 1, 1), "B");
    // The prompt is the part before the line feed and the tip the part after it. Without a line
    // feed neither can be told, and both come back empty.
    SetStr(64991, "Copy the selection\nCopy");
    EXPECT_EQ(CMyUtil::LoadPromptText(64991), "Copy the selection");
    EXPECT_EQ(CMyUtil::LoadTipText(64991), "Copy");
    SetStr(64992, "no line feed");
    EXPECT_EQ(CMyUtil::LoadPromptText(64992), "");
    EXPECT_EQ(CMyUtil::LoadTipText(64992), "");
}

TEST(MyUtilText, SmallOperations) {
    std::string t = " \t a b \r\n";
    CMyUtil::TrimSpaces(t);
    EXPECT_EQ(t, "a b");
    t = " \n\t";
    CMyUtil::TrimSpaces(t);
    EXPECT_EQ(t, "");

    EXPECT_TRUE(CMyUtil::IsBlankText(""));
    EXPECT_TRUE(CMyUtil::IsBlankText(" \t\r\n"));
    EXPECT_FALSE(CMyUtil::IsBlankText(" x"));

    // The two bounds may come in either order. The row with 9 and 0 shows that a start past the
    // end is settled before any swapping: swapped and cut to the text, the range would include
    // "ab" and not be blank.
    struct Range { const char* text; int a, b; bool blank; };
    const Range ranges[] = {
        {"ab  cd", 2, 3, true}, {"ab  cd", 3, 2, true}, {"ab  cd", 1, 3, false},
        {"ab  cd", 9, 0, true},   // a past the end
        {"ab  cd", 0, -1, true},  // b negative
        {"ab  ", 2, 99, true},    // cut to the text
    };
    for (const Range& r : ranges) EXPECT_EQ(CMyUtil::IsBlankRange(r.text, r.a, r.b), r.blank) << r.text << r.a << r.b;

    std::string out = "old";
    EXPECT_TRUE(CMyUtil::Unquote("\"abc\"", &out));
    EXPECT_EQ(out, "abc");
    // One quote mark can't serve as both the opening and the closing one. The output is cleared on
    // this failure, so the old "abc" doesn't survive.
    EXPECT_FALSE(CMyUtil::Unquote("\"", &out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(CMyUtil::Unquote("abc\"", &out));

    int pos = -1;
    EXPECT_TRUE(CMyUtil::FindText("Load Cases", "CASE", &pos, 0, false));
    EXPECT_EQ(pos, 5);
    EXPECT_FALSE(CMyUtil::FindText("Load Cases", "CASE", &pos, 0, true));
    EXPECT_FALSE(CMyUtil::FindText("ab", "abc", &pos, 0, true));
    // The search starts at index 3, and the last "ab" begins at 2, so it is not found.
    EXPECT_FALSE(CMyUtil::FindText("abab", "ab", &pos, 3, true));

    t = "ab";
    EXPECT_TRUE(CMyUtil::PadRight(t, 5, '.'));
    EXPECT_EQ(t, "ab...");
    EXPECT_FALSE(CMyUtil::PadRight(t, 5, '.'));

    // Restarting matters for the four hyphens: they shrink to three, two and then one. A single
    // pass from left to right would leave two.
    t = "a--b----c";
    EXPECT_TRUE(CMyUtil::ReplaceAll(t, "--", "-"));
    EXPECT_EQ(t, "a-b-c");  // searched again from the start each time
    EXPECT_FALSE(CMyUtil::ReplaceAll(t, "x", "y"));
    t = "ab";
    EXPECT_FALSE(CMyUtil::ReplaceAll(t, "a", "aa"));  // would never end: refused
    EXPECT_EQ(t, "ab");
    EXPECT_FALSE(CMyUtil::ReplaceAll(t, "", "x"));

    // The limit itself is included: with 4 the blank at index 2 is the last one in reach, with 5
    // the blank at 5 is found.
    EXPECT_EQ(CMyUtil::FindBreakBefore("ab cd ef", ' ', 4), 2);
    EXPECT_EQ(CMyUtil::FindBreakBefore("ab cd ef", ' ', 1), -1);
    EXPECT_EQ(CMyUtil::FindBreakBefore("ab cd ef", ' ', 5), 5);
    EXPECT_EQ(CMyUtil::FindBreakBefore("ab cd ef", ' ', 8), -1);  // limit past the length minus one
    EXPECT_EQ(CMyUtil::FindBreakBefore("", ' ', 1), -1);

    EXPECT_EQ(CMyUtil::RemoveBracketed("a(b)c(d)e", '(', ')'), "ace");
    // An opening bracket without its partner is left in the text, along with what follows it.
    EXPECT_EQ(CMyUtil::RemoveBracketed("a(b", '(', ')'), "a(b");

    EXPECT_EQ(CMyUtil::LeftChars("abcdef", 3), "abc");
    EXPECT_EQ(CMyUtil::LeftChars("ab", 3), "ab");
    EXPECT_FALSE(CMyUtil::IsNoSpaceLanguage());

    EXPECT_EQ(CMyUtil::CountRunAt('-', "a---b", 1), 3);
    EXPECT_EQ(CMyUtil::CountRunAt('-', "a---b", 5), 0);
    char c = 'x';
    // The run may be of either mark in the set, and the character written back tells which one it
    // was. Without a match it is not written.
    EXPECT_EQ(CMyUtil::MatchRunAt("'\"", "5\"\"", 1, &c), 2);
    EXPECT_EQ(c, '"');
    c = 'x';
    EXPECT_EQ(CMyUtil::MatchRunAt("'\"", "5-", 1, &c), 0);
    EXPECT_EQ(c, 'x');
}

TEST(MyUtilText, BitmapReferences) {
    // The opening "#BMP(" in either case is enough to make a reference, even when the number can't
    // be read. An id of 0 therefore doesn't mean that the text is no reference: "#BMP(x)" is one
    // and also gives 0.
    struct Case { const char* text; bool isRef; short id; };
    const Case cases[] = {
        {"#BMP(12)", true, 12}, {"#bmp(7)", true, 7}, {"#BMP(x)", true, 0}, {"#BMP(12", true, 0},
        {"#BMP", false, 0},     {"BMP(1)", false, 0}, {"#BMP()", true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMyUtil::IsBmpReference(c.text), c.isRef) << c.text;
        EXPECT_EQ(CMyUtil::GetBmpReferenceId(c.text), c.id) << c.text;
    }
}

}  // namespace
