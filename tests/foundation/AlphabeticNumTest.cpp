/*
 * Checks labels that count A to Z, then AA, AB and so on, converting both ways between text and
 * int. Letters act as the digits 1 to 26 with no zero, so a number below 1 has the empty label. A
 * label also has a case, read from its first letter, which conversions and arithmetic write in and
 * equality ignores. Values too large for an int are held at INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/AlphabeticNum.h"

TEST(AlphabeticNum, NumbersAndLettersConvertBothWays) {
    struct Case { int n; const char* upper; const char* lower; };
    // 28 is 1*26 + 2, so AB, and 703 is 1*676 + 1*26 + 1, so AAA. The pairs 26/27, 702/703 and
    // 18278/18279 straddle a change of length.
    const Case cases[] = {
        {1, "A", "a"},      {2, "B", "b"},      {26, "Z", "z"},     {27, "AA", "aa"},
        {28, "AB", "ab"},   {52, "AZ", "az"},   {53, "BA", "ba"},   {676, "YZ", "yz"},
        {702, "ZZ", "zz"},  {703, "AAA", "aaa"}, {18278, "ZZZ", "zzz"}, {18279, "AAAA", "aaaa"},
        {INT_MAX, "FXSHRXW", "fxshrxw"},
    };
    for (const auto& c : cases) {
        AlphabeticNum up;
        up.NumberToLetters(c.n);
        EXPECT_EQ(up.GetText(), c.upper) << c.n;
        EXPECT_EQ(AlphabeticNum(c.upper).LettersToNumber(), c.n) << c.upper;
        // The starting text matters: NumberToLetters writes in the label's present case, so "a"
        // gives lower case where the default "A" gives upper.
        AlphabeticNum low("a");
        low.NumberToLetters(c.n);
        EXPECT_EQ(low.GetText(), c.lower) << c.n;
        EXPECT_EQ(AlphabeticNum(c.lower).LettersToNumber(), c.n) << c.lower;
    }
    for (int n : {0, -5, INT_MIN}) {
        AlphabeticNum a;
        a.NumberToLetters(n);
        EXPECT_EQ(a.GetText(), "") << n;
        EXPECT_EQ(a.LettersToNumber(), 0);
    }
    // Beyond the int range the number is held at the largest int.
    EXPECT_EQ(AlphabeticNum("FXSHRXX").LettersToNumber(), INT_MAX);
    // With forty letters the limit must hold through all the digits still to come, not just at the
    // last one.
    EXPECT_EQ(AlphabeticNum(std::string(40, 'Z')).LettersToNumber(), INT_MAX);
}

TEST(AlphabeticNum, ConstructionAndCase) {
    AlphabeticNum d;
    EXPECT_EQ(d.GetText(), "A");
    EXPECT_TRUE(d.IsUpperCase());

    AlphabeticNum mixed("aB");
    EXPECT_FALSE(mixed.IsUpperCase());
    EXPECT_EQ(mixed.GetText(), "aB");  // the first letter already matches
    mixed.SetUpperCase(true);
    EXPECT_EQ(mixed.GetText(), "AB");
    mixed.SetUpperCase(false);
    EXPECT_EQ(mixed.GetText(), "ab");  // the converted text was kept

    AlphabeticNum upperFirst("Ab");
    EXPECT_TRUE(upperFirst.IsUpperCase());
    EXPECT_EQ(upperFirst.GetText(), "Ab");

    AlphabeticNum empty("");
    EXPECT_FALSE(empty.IsUpperCase());
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_EQ(empty.LettersToNumber(), 0);
}

TEST(AlphabeticNum, OnlyLettersMayBeAssigned) {
    // "b1" and "A." begin with a valid letter, so the whole text has to be checked before any of
    // it is stored.
    for (const char* bad : {"b1", "A B", "-", "A.", "\xC3\x84", "1"}) {
        EXPECT_THROW(AlphabeticNum{bad}, AlphabeticNumError) << bad;
        AlphabeticNum a("QR");
        try {
            a.SetText(bad);
            ADD_FAILURE() << bad;
        } catch (const AlphabeticNumError& e) {
            EXPECT_STREQ(e.what(), "Illegal assignment");
        }
        EXPECT_EQ(a.GetText(), "QR");  // unchanged
    }
}

TEST(AlphabeticNum, ArithmeticKeepsTheLeftLabelsCase) {
    struct Case { const char* a; int add; const char* result; };
    const Case cases[] = {
        {"A", -1, ""}, {"Z", 1, "AA"}, {"AZ", 1, "BA"}, {"zz", 1, "aaa"},
        {"C", -5, ""}, {"AA", -1, "Z"}, {"b", 24, "z"},
    };
    for (const auto& c : cases) EXPECT_EQ((AlphabeticNum(c.a) + c.add).GetText(), c.result) << c.a;

    EXPECT_EQ((AlphabeticNum("c") + AlphabeticNum("B")).GetText(), "e");
    // The right label gives its value alone: 28 - 2 is 26, written as Z in the left label's case.
    EXPECT_EQ((AlphabeticNum("AB") - AlphabeticNum("b")).GetText(), "Z");
    EXPECT_EQ((AlphabeticNum("AB") - 28).GetText(), "");
    EXPECT_EQ((AlphabeticNum("FXSHRXW") + 1).LettersToNumber(), INT_MAX);  // held at the end

    AlphabeticNum a("Y");
    ++a;
    EXPECT_EQ(a.GetText(), "Z");
    AlphabeticNum before = a++;
    EXPECT_EQ(before.GetText(), "Z");
    EXPECT_EQ(a.GetText(), "AA");
    // 27 + 26 is 53, BA; taking off 1 gives 52, AZ; taking off 100 gives -48, which has no
    // letters.
    a += 26;
    EXPECT_EQ(a.GetText(), "BA");
    a -= AlphabeticNum("A");
    EXPECT_EQ(a.GetText(), "AZ");
    a -= 100;
    EXPECT_EQ(a.GetText(), "");
}

TEST(AlphabeticNum, EqualityIgnoresCase) {
    EXPECT_TRUE(AlphabeticNum("ab") == AlphabeticNum("AB"));
    EXPECT_FALSE(AlphabeticNum("ab") != AlphabeticNum("AB"));
    EXPECT_TRUE(AlphabeticNum("ab") != AlphabeticNum("ABC"));
    EXPECT_TRUE(AlphabeticNum("") == AlphabeticNum(""));
}
