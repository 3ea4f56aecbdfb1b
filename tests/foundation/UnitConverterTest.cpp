/*
 * Tests the conversion of values between display units and the internal base units, and the
 * writing and reading of such values as text. Lengths have millimetres as their base, and units
 * are given by number. The fixture puts the shared options, the temporary format and the support
 * source into a known state before each test, because default decimals, fractions and delimiters
 * come from there. Most tests then run a table through one function, and refused calls are also
 * checked for leaving the output untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/MainFrame.h"
#include "app/PropertiesTreeDoc.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"

namespace {

// Supports 0..4 with the references "0", "A", "B", "C", "4".
class FakeSupports : public SupportReferenceSource {
public:
    // An index outside 0 to 4 gives an empty text, which the test with 7.0 relies on to see
    // FormatValue refuse.
    std::string GetGridReference(int index) const override {
        static const char* refs[] = {"0", "A", "B", "C", "4"};
        return index >= 0 && index <= 4 ? refs[index] : "";
    }
    // The search goes through GetGridReference, so both directions use the same table: "C" is
    // found at 3 and "Z" gives -1.
    int FindColumnIndex(const std::string& text) const override {
        for (int i = 0; i <= 4; ++i)
            if (GetGridReference(i) == text) return i;
        return -1;
    }
};

// The options, the frame's unit format and the support source are shared by the whole program. The
// fixture saves what it must give back and resets the rest on both sides of each test.
class UnitConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only whether the frame had a format is remembered, not which one; TearDown then gives it
        // the temporary format or null.
        hadFormat_ = GetMainFrame()->GetUnitFormat() != nullptr;
        supports_ = UnitConverter::GetSupportReferenceSource();
        CPropertiesTreeDoc::GetInstance()->Reset();
        CUnitFormatProvider::TempFormatFromSI();
        // Without a source, unit 790 can't be written or read. Tests that need references set
        // their own.
        UnitConverter::SetSupportReferenceSource(nullptr);
    }
    void TearDown() override {
        // A test may change an option, as the one that turns off the feet-inch delimiter does.
        // Without this reset the texts expected by later tests would change.
        CPropertiesTreeDoc::GetInstance()->Reset();
        CUnitFormatProvider::TempFormatFromSI();
        GetMainFrame()->SetUnitFormat(hadFormat_ ? CUserDefinedFormat::GetTempFormat() : nullptr);
        // The program's own supports come back for the tests that follow.
        UnitConverter::SetSupportReferenceSource(supports_);
    }
    // Returns the text so that a table row can be compared in one expression. A refused call fails
    // the check here and also returns "unset". EXPECT is used because ASSERT can't stand in a
    // function that returns a value.
    static std::string FeetInches(float mm, int precision, const std::string& separator, int unit = 691) {
        std::string text = "unset";
        EXPECT_TRUE(UnitConverter::FormatImperialLength(mm, unit, text, precision, separator));
        return text;
    }
    bool hadFormat_ = false;
    const SupportReferenceSource* supports_ = nullptr;
};

// ------------------------------------------------------------ conversion

// The unit weights by definition: 1 lbf/ft3 = 4.4482216152605 N /
// 0.3048^3 m3 = 157.08746 N/m3, so 150 pcf = 23.56312 kN/m3 (the density
// 701 and the unit weight 552 alike).
TEST_F(UnitConverterTest, ConversionFactorsBothWays) {
    // shown is the number as the user sees it in the unit, internal the same quantity in base
    // units. For 691, 1 foot shown is 304.8 mm inside.
    struct Case {
        int unit;
        float shown, internal;
    };
    const Case cases[] = {
        {694, 12.5f, 12.5f},       {690, 2.0f, 20.0f},           {693, 1.5f, 1500.0f},
        {692, 2.0f, 50.8f},        {691, 1.0f, 304.8f},          {681, 1.0f, 100.0f},
        {682, 1.0f, 1.0e6f},       {683, 1.0f, 645.16f},         {684, 1.0f, 92903.03f},
        {420, 1.0f, 10000.0f},     {424, 1.0f, 416231.4256f},    {743, 1.0f, 1000.0f},
        {745, 1.0f, 16387.064f},   {730, 1.0f, 9.80665f},        {733, 1.0f, 4.44822f},
        {714, 1.0f, 9.80665f},     {731, 1.0f, 14.5939f},        {732, 100.0f, 4.788f},
        {736, 1.0f, 9.80665f},     {737, 1.0f, 1.355818f},       {659, 100.0f, 9.80665f},
        {660, 1000.0f, 6.89476f},  {661, 1.0f, 98.0665f},        {662, 1.0f, 6.89476f},
        {700, 2400.0f, 23.53596f}, {701, 150.0f, 23.5631745f},   {552, 150.0f, 23.56312f},
        {553, 24.0f, 24.0f},       {720, 100.0f, 0.980665f},     {721, 100.0f, 4.788f},
        {425, 1.0f, 1.4885844f},   {426, 1000.0f, 9.80665f},     {427, 1000.0f, 4.44822f},
        {522, 1.0f, 3.2808399f},   {534, 1.0f, 10.0f},           {535, 1.0f, 25.4f},
        {788, 1.0f, 100.0f},       {789, 1.0f, 2116.6665f},      {792, 1.0f, 980665.0f},
        {793, 1.0f, 2869813.5f},   {784, 0.002f, 0.002f},        {786, 0.002f, 0.002f},
        {653, 15.0f, 15.0f},       {652, 3.25f, 3.25f},          {656, 1.0f, 1.0f},
    };
    // Each row is tested in both directions against the written numbers and not against the other
    // direction's result, so two errors that cancel out can't hide. The tolerance is one millionth
    // of the expected value, which leaves room for a few float rounding steps only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        float base = -1.0f, back = -1.0f;
        ASSERT_TRUE(UnitConverter::ToBase(c.unit, c.shown, base));
        EXPECT_NEAR(base, c.internal, std::fabs(c.internal) * 1e-6f);
        ASSERT_TRUE(UnitConverter::FromBase(c.internal, c.unit, back));
        EXPECT_NEAR(back, c.shown, std::fabs(c.shown) * 1e-6f);
    }
}

TEST_F(UnitConverterTest, TemperatureCountsAndUnitsWithoutFactor) {
    float v = 0.0f;
    // Temperature needs an offset as well as a factor: (68 - 32) * 5 / 9 = 20.
    ASSERT_TRUE(UnitConverter::ToBase(671, 68.0f, v));
    EXPECT_FLOAT_EQ(v, 20.0f);
    ASSERT_TRUE(UnitConverter::FromBase(20.0f, 671, v));
    EXPECT_FLOAT_EQ(v, 68.0f);
    // Unit 735 holds counts, which are rounded to whole numbers in both directions: 2.6 becomes 3
    // and 2.4 becomes 2.
    ASSERT_TRUE(UnitConverter::FromBase(2.6f, 735, v));
    EXPECT_EQ(v, 3.0f);
    ASSERT_TRUE(UnitConverter::ToBase(735, 2.4f, v));
    EXPECT_EQ(v, 2.0f);
    // Units with no factor and numbers that are no known unit are refused alike, and the output
    // keeps its 42.
    for (int unit : {650, 654, 734, 0, 999}) {
        float out = 42.0f;
        EXPECT_FALSE(UnitConverter::ToBase(unit, 1.0f, out)) << unit;
        EXPECT_FALSE(UnitConverter::FromBase(1.0f, unit, out)) << unit;
        EXPECT_EQ(out, 42.0f);
    }
    float out = 0.0f;
    // The value goes through the base unit: 1.5 m is 1500 mm, and 1500 / 304.8 = 4.92126 feet.
    ASSERT_TRUE(UnitConverter::Convert(693, 1.5f, 691, out));
    EXPECT_NEAR(out, 4.92126f, 1e-5f);
    out = 7.0f;
    // The first half of this conversion would succeed and give 1500. The output must still be 7,
    // so no intermediate result may be stored in it.
    EXPECT_FALSE(UnitConverter::Convert(693, 1.5f, 650, out));
    EXPECT_EQ(out, 7.0f);
}

// ------------------------------------------------------------ formatting

TEST_F(UnitConverterTest, FormatValueInDecimalUnits) {
    // A decimals value from 0 to 5 is used as given, and one outside that range falls back to the
    // unit's option. Trailing zeros are dropped, so 1500 mm in metres with two decimals is "1.5"
    // and not "1.50". Full precision overrides the decimals and writes six significant digits
    // here.
    struct Case {
        float value;
        int unit;
        bool label;
        int decimals;
        bool full;
        const char* text;
    };
    const Case cases[] = {
        {12.5f, 694, true, 1, false, "12.5mm"},
        {1500.0f, 693, false, 2, false, "1.5"},
        {1234.5678f, 694, false, -1, false, "1234.6"},  // option: 1 decimal
        {1234.5678f, 693, false, -1, false, "1.235"},   // option: 3 decimals
        {1234.5678f, 694, false, 9, false, "1234.6"},   // outside 0-5: the option
        {1.234567f, 694, false, 1, true, "1.23457"},    // full precision
        {20.0f, 671, true, 0, false, "68Fahrenheit"},
        {2.6f, 735, false, 0, false, "3"},
        {0.0012f, 655, false, 2, false, "1.2e-3"},     // small values may take an exponent in 655
        {0.0012f, 652, false, 2, false, "0"},
        {25.0f, 657, true, 0, false, "25MPa"},
    };
    for (const Case& c : cases) {
        std::string text = "unset";
        ASSERT_TRUE(UnitConverter::FormatValue(c.value, c.unit, text, c.label, true, c.decimals, c.full))
            << c.unit << " " << c.value;
        EXPECT_EQ(text, c.text) << c.unit << " " << c.value;
    }
    // A unit without a factor has no text either, and the caller's string stays as it was.
    std::string text = "unset";
    EXPECT_FALSE(UnitConverter::FormatValue(1.0f, 650, text));
    EXPECT_FALSE(UnitConverter::FormatValue(1.0f, 734, text));
    EXPECT_EQ(text, "unset");
}

// 1689.1 mm is 66.5 inches, that is 5 feet and 6.5 inches. With no decimals given the inches are
// written as a fraction; asking for one decimal gives 6.5 in its place.
TEST_F(UnitConverterTest, FormatValueOfImperialLengthsUsesTheOptions) {
    std::string text;
    // feet-inch with the default eighths and "-" delimiter; no label
    ASSERT_TRUE(UnitConverter::FormatValue(1689.1f, 691, text, true));
    EXPECT_EQ(text, "5'-6 1/2\"");
    ASSERT_TRUE(UnitConverter::FormatValue(1689.1f, 691, text, false, true, 1));
    EXPECT_EQ(text, "5'-6.5\"");
    // This changes the shared options, and TearDown resets them.
    CPropertiesTreeDoc::GetInstance()->SetFeetInchDelimiter(false);
    ASSERT_TRUE(UnitConverter::FormatValue(1689.1f, 691, text));
    EXPECT_EQ(text, "5' 6 1/2\"");
    // full precision: sixteenths
    ASSERT_TRUE(UnitConverter::FormatValue(17.4625f, 692, text, false, true, 2, true));
    // 17.4625 / 25.4 = 0.6875, which is 11/16. In the default eighths this would be 5.5 steps and
    // couldn't be written exactly. The two decimals asked for give way to full precision.
    EXPECT_EQ(text, "11/16\"");
}

TEST_F(UnitConverterTest, FeetAndInches) {
    // The sign of precision picks the form of the inches: 0 and above is a number of decimals,
    // below 0 means fractions, with halves at -1 and sixteenths at -4. Parts that are zero are
    // left out, so 304.8 mm is "1'" and -12.7 mm is "-1/2\"", but a zero length still shows one
    // part.
    struct Case {
        float mm;
        int precision;
        const char* separator;
        int unit;
        const char* text;
    };
    // Rounding has to come before the split into feet and inches is final. 1828.7 mm is 5 feet and
    // 11.996 inches; rounding the inches alone would write 12 inches after 5 feet, where 6 feet is
    // right. For negative lengths the sign goes in front and the rest is written as for the
    // positive length.
    const Case cases[] = {
        {1689.1f, -2, "-", 691, "5'-6 1/2\""},
        {1689.1f, 1, "-", 691, "5'-6.5\""},
        {1689.1f, -2, " ", 691, "5' 6 1/2\""},
        {1676.4f, -2, "-", 691, "5'-6\""},
        {1676.4f, 1, "-", 691, "5'-6\""},
        {304.8f, -2, "-", 691, "1'"},
        {304.8f, 2, "-", 691, "1'"},
        {0.0f, -3, "-", 691, "0'"},
        {0.0f, -3, "-", 692, "0\""},
        {0.0f, 2, "-", 692, "0\""},
        {-12.7f, -2, "-", 691, "-1/2\""},
        {-12.7f, 1, "-", 691, "-0.5\""},
        {1828.7f, 2, "-", 691, "6'"},   // 11.996 inches round to 12 and carry
        {1828.7f, -4, "-", 691, "6'"},  // the fraction rounds up to the next inch
        {914.4f, -4, "-", 692, "36\""},  // inches are not carried into feet
        {914.4f, 1, "-", 692, "36\""},
        {-1689.1f, -2, "-", 691, "-5'-6 1/2\""},
        {-1689.1f, 1, "-", 691, "-5'-6.5\""},
        // negative whole feet stay whole feet (not one foot less and 12 inches)
        {-914.4f, -2, "-", 691, "-3'"},
        {-6096.0f, -4, "-", 691, "-20'"},
        {-13411.2f, -1, " ", 691, "-44'"},
        {-1003.3f, -3, "-", 691, "-3'-3 1/2\""},
        {-165.1f, -1, "-", 692, "-6 1/2\""},
        {-165.1f, 1, "-", 692, "-6.5\""},
        {3.175f, -4, "-", 692, "1/8\""},   // 2/16 reduced
        {6.35f, -4, "-", 692, "1/4\""},
        {20.6375f, -4, "-", 692, "13/16\""},
        {24.4f, -4, "-", 692, "15/16\""},   // 0.961 inch < 31/32
        {25.0f, -4, "-", 692, "1\""},       // 0.984 inch >= 31/32: up to 1"
        {24.0f, -1, "-", 692, "1\""},       // 0.945 >= 3/4: up to 1"
        {18.0f, -1, "-", 692, "1/2\""},     // 0.709 < 3/4
        {330.2f, -2, "-", 691, "1'-1\""},
        {1524.0f, 0, "-", 691, "5'"},
        {1537.0f, 0, "-", 691, "5'-1\""},   // 0.51 inch rounds up
        {1536.7f, -1, "", 691, "5' 1/2\""},  // no separator: the blank before a fraction stays
        {100000.0f, 3, "-", 691, "328'-1.008\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeetInches(c.mm, c.precision, c.separator, c.unit), c.text)
            << c.mm << " mm, precision " << c.precision << ", unit " << c.unit;
    std::string text = "unset";
    // Only feet and inches can be written this way, so millimetres are refused.
    EXPECT_FALSE(UnitConverter::FormatImperialLength(100.0f, 694, text, 2, "-"));
    EXPECT_EQ(text, "unset");
    // FormatInches keeps the whole length in inches: 66 1/2 and not 5 feet 6 1/2.
    ASSERT_TRUE(UnitConverter::FormatInches(1689.1f, text, -2, "-"));
    EXPECT_EQ(text, "66 1/2\"");
    // lengths far beyond any frame and values that are no number are still written
    ASSERT_TRUE(UnitConverter::FormatFeetInches(3.0e38f, text, -4, "-", true));
    // This many feet fit in no integer type of 64 bits, and a float holds only about seven digits
    // of them. The test therefore looks for the foot mark and not for exact digits.
    EXPECT_NE(text.find('\''), std::string::npos);
    ASSERT_TRUE(UnitConverter::FormatFeetInches(std::nanf(""), text, 2, "-", true));
    // A value that is no number is written like a zero length.
    EXPECT_EQ(text, "0'");
}

TEST_F(UnitConverterTest, SupportIndexCellsUseGridReferences) {
    std::string text = "unset";
    float v = -1.0f;
    EXPECT_FALSE(UnitConverter::FormatValue(2.0f, 790, text));  // no frame: no references
    EXPECT_FALSE(UnitConverter::ParseValue(790, "B", v));
    FakeSupports supports;
    UnitConverter::SetSupportReferenceSource(&supports);
    // The index is cut to a whole number, not rounded: 2.7 means support 2, which is "B". Asking
    // for a label adds nothing to a reference.
    ASSERT_TRUE(UnitConverter::FormatValue(2.7f, 790, text, true));
    EXPECT_EQ(text, "B");
    text = "unset";
    EXPECT_FALSE(UnitConverter::FormatValue(7.0f, 790, text));
    EXPECT_EQ(text, "unset");
    ASSERT_TRUE(UnitConverter::ParseValue(790, "C", v));
    EXPECT_EQ(v, 3.0f);
    // The reset to -1 makes sure that the 3 from the parse before can't pass for an untouched
    // output.
    v = -1.0f;
    EXPECT_FALSE(UnitConverter::ParseValue(790, "Z", v));
    EXPECT_EQ(v, -1.0f);
}

TEST_F(UnitConverterTest, SupportIndexBeyondAnyIntIsRefused) {
    // A source that names every index, so that only the range test can refuse.
    class EveryIndex : public SupportReferenceSource {
    public:
        // Any index gets a name here, negative ones included, so an empty reference can't be the
        // reason for a refusal.
        std::string GetGridReference(int index) const override { return "S" + std::to_string(index); }
        int FindColumnIndex(const std::string&) const override { return -1; }
    } every;
    UnitConverter::SetSupportReferenceSource(&every);
    struct Case {
        float value;
        const char* text;  // nullptr: refused
    };
    // Converting a float to int is undefined in C++ when the whole part doesn't fit, so the range
    // must be tested before the cast. Floats just below 2^31 are 128 apart, which makes 2147483520
    // the last one that fits. A value that is no number fails every ordinary comparison and needs
    // care in such a test.
    const Case cases[] = {
        {3.9f, "S3"},
        {2147483520.0f, "S2147483520"},  // the largest float below 2^31
        {2147483648.0f, nullptr},        // 2^31 (what 2147483647.0f rounds to)
        {-2147483904.0f, nullptr},
        {3.0e38f, nullptr},
        {std::numeric_limits<float>::infinity(), nullptr},
        {std::nanf(""), nullptr},
    };
    for (const Case& c : cases) {
        std::string text = "unset";
        EXPECT_EQ(UnitConverter::FormatValue(c.value, 790, text), c.text != nullptr) << c.value;
        EXPECT_EQ(text, c.text ? c.text : "unset") << c.value;
    }
}

// ------------------------------------------------------------ parsing

TEST_F(UnitConverterTest, ParseValueAcceptsWhatEachUnitAllows) {
    // mm is the expected base value, also for units that are no lengths: 68 in unit 671 gives 20,
    // and 2.6 in the count unit 735 gives 3.
    struct Case {
        int unit;
        const char* text;
        float mm;
    };
    // A plain number counts in the column's own unit, so "5.5" in feet is 1676.4 mm. A whole
    // number with a fraction is read as inches even in a metric column: "6 1/2" is 165.1 mm in 693
    // too. Three words are feet, inches and fraction: "5 6 1/2" is 1524 + 165.1 = 1689.1. A
    // leading minus covers the whole length, so "-5'-6\"" is -1676.4 and not -1524 + 152.4.
    const Case cases[] = {
        {691, "5'-6 1/2\"", 1689.1f},
        {691, "5' 6\"", 1676.4f},
        {691, "5'-6", 1676.4f},
        {691, "5.5'", 1676.4f},
        {691, "5.5", 1676.4f},  // a plain number in the column's feet
        {691, "-2'", -609.6f},
        {691, "1/2\"", 12.7f},
        {691, "6 1/2", 165.1f},  // inches and a half
        {691, "6 1/2\"", 165.1f},
        {691, "5' 1/2\"", 1536.7f},
        {691, "5 6 1/2", 1689.1f},
        {691, "5'-6 1/2\"", 1689.1f},
        {691, "  5' 6\"  ", 1676.4f},
        {691, "-5'-6\"", -1676.4f},
        {691, "5' 6.5\"", 1689.1f},
        {691, "72\"", 1828.8f},
        {692, "6", 152.4f},
        {692, "6 1/2", 165.1f},
        {692, "1'", 304.8f},
        {694, "5'6\"", 1676.4f},  // a metric length column accepts feet and inches
        {694, "12.5", 12.5f},
        {694, " 12.5 ", 12.5f},
        {693, "1.5", 1500.0f},
        {690, "2", 20.0f},
        {693, "6 1/2", 165.1f},
        {711, "2.5", 2.5f},
        {730, "1", 9.80665f},
        {671, "68", 20.0f},
        {735, "2.6", 3.0f},
    };
    for (const Case& c : cases) {
        float v = -1.0f;
        ASSERT_TRUE(UnitConverter::ParseValue(c.unit, c.text, v)) << c.unit << " \"" << c.text << "\"";
        // The fixed 1e-4 is added to the relative part to allow for the float sums of feet, inches
        // and fractions.
        EXPECT_NEAR(v, c.mm, std::fabs(c.mm) * 1e-6f + 1e-4f) << c.unit << " \"" << c.text << "\"";
    }
}

TEST_F(UnitConverterTest, ParseValueRefusesWhatBreaksTheRules) {
    // text is a std::string and not a pointer because one row builds its 300 digits at run time.
    struct Case {
        int unit;
        std::string text;
    };
    const Case cases[] = {
        {691, "5 6"},            // two plain numbers: the first must be feet
        {691, "5' 13\""},        // inches of 12 and more
        {691, "5' 6\" 1/2\""},   // two inch marks
        {691, "1 2 3 4"},        // four words
        {691, "5.5' 6\""},       // feet with a fraction before inches
        {691, "5\" 6\""},        // inches first
        {691, "5' 6'"},          // feet twice
        {691, "5' 1/2"},         // a fraction after feet needs its inch mark
        {691, "5' 3/2\""},       // a fraction above 1
        {691, "1/0\""},          // no such fraction
        {691, "5'-6 1/2"},       // the three-word form after feet needs the inch mark
        {691, "5'-6.5 1/2\""},   // whole inches only before a fraction
        {691, "5\" 6 1/2\""},    // inches cannot begin the three-word form
        {691, "abc"},
        {691, ""},
        {691, "5'x"},
        {691, std::string(300, '1')},
        {694, "12abc"},
        {694, "5 6"},
        {711, "5'"},             // marks are for lengths only...
        {711, "12 kN"},
        {650, "1"},              // no factor
        {654, "text"},
        {652, "1.2.3"},
    };
    for (const Case& c : cases) {
        float v = -1.0f;
        EXPECT_FALSE(UnitConverter::ParseValue(c.unit, c.text, v)) << c.unit << " \"" << c.text << "\"";
        // A refused text must not leave a partly read value behind, such as the 5 feet of "5'x".
        EXPECT_EQ(v, -1.0f);
    }
}

// ParseToBase is wider than ParseValue: unit 711 refuses "5'" there, but here a marked length is
// accepted and comes back in millimetres, whatever the unit. Only a plain number depends on the
// unit passed in.
TEST_F(UnitConverterTest, ParseToBaseReadsMarkedLengthsInAnyUnit) {
    float v = 0.0f;
    ASSERT_TRUE(UnitConverter::ParseToBase(711, "3", v));
    EXPECT_EQ(v, 3.0f);
    ASSERT_TRUE(UnitConverter::ParseToBase(711, "1'", v));  // a marked length, in mm
    EXPECT_NEAR(v, 304.8f, 1e-3f);
    ASSERT_TRUE(UnitConverter::ParseToBase(711, "1 1/2", v));  // inches and a half
    EXPECT_NEAR(v, 38.1f, 1e-4f);
    // Two whole numbers without marks could be feet and inches or a typing error, and are refused
    // as in a feet column.
    EXPECT_FALSE(UnitConverter::ParseToBase(711, "1 2", v));
    ASSERT_TRUE(UnitConverter::ParseFeetInches("2", 692, v));
    // A plain number takes the unit given, here inches: 2 * 25.4 = 50.8. The call after it shows
    // that a metric unit is not accepted for this.
    EXPECT_NEAR(v, 50.8f, 1e-4f);
    EXPECT_FALSE(UnitConverter::ParseFeetInches("2", 694, v));
}

TEST_F(UnitConverterTest, FormattedTextReadsBackToTheRoundedValue) {
    struct Case {
        int unit;
        float value;
    };
    const Case cases[] = {{691, 1689.1f}, {691, -2500.0f}, {692, 165.1f}, {694, 1234.56f}, {693, 12345.0f},
                          {711, 12.345f}, {660, 3.4f},     {671, 21.0f},  {735, 4.0f}};
    for (const Case& c : cases) {
        // shown is the value that the displayed text stands for, so writing it again must give the
        // same text. For -2500 mm in feet, -98.425 inches go to the nearest eighth, -98.375, which
        // is -2498.725 mm. An eighth of an inch is 3.175 mm, which is why the tolerance below adds
        // 3.2.
        float shown = UnitConverter::RoundAsDisplayed(c.value, c.unit);
        std::string a, b;
        ASSERT_TRUE(UnitConverter::FormatValue(c.value, c.unit, a));
        ASSERT_TRUE(UnitConverter::FormatValue(shown, c.unit, b));
        EXPECT_EQ(a, b) << c.unit;
        // the rounding stays within one step of the option's precision
        EXPECT_NEAR(shown, c.value, std::fabs(c.value) * 0.01f + 3.2f) << c.unit;
    }
    // A unit without a factor gives 0 and not the value passed in, so the caller can't take the
    // result for a rounded value.
    EXPECT_EQ(UnitConverter::RoundAsDisplayed(1.0f, 650), 0.0f);
    EXPECT_NEAR(UnitConverter::RoundAsDisplayed(1234.5678f, 694), 1234.6f, 1e-3f);
    EXPECT_NEAR(UnitConverter::RoundAsDisplayed(1690.0f, 691), 1689.1f, 1e-3f);  // to the eighth of an inch
}

// ------------------------------------------------------------ re-expressing texts

TEST_F(UnitConverterTest, ConvertText) {
    // The text is read by the rules of from and written with the options of to. "1" in metres is
    // 39.37 inches and becomes "39 3/8" in eighths, while 1676.4 mm in metres is cut to three
    // decimals, "1.676".
    struct Case {
        int from;
        const char* text;
        int to;
        const char* result;
    };
    const Case cases[] = {
        {691, "5'-6\"", 694, "1676.4"},
        {691, "5'-6\"", 693, "1.676"},
        {692, "12", 691, "1'"},
        {691, "1.5", 692, "18\""},
        {694, "1689.1", 691, "5'-6 1/2\""},
        {693, "1", 692, "39 3/8\""},
        {694, "1500", 693, "1.5"},
        {657, "25", 660, "3625.94"},
        {680, "100", 681, "1"},
        {671, "68", 670, "20"},
    };
    for (const Case& c : cases) {
        std::string out = "unset";
        ASSERT_TRUE(UnitConverter::ConvertText(c.from, c.text, c.to, out)) << c.from << " " << c.text;
        EXPECT_EQ(out, c.result) << c.from << " " << c.text << " -> " << c.to;
    }
    // Having a factor is not enough. Units 711 and 733 can both be converted to their base, yet a
    // value may not go from one to the other, since the two bases measure different things. The
    // rows with "abc" and "5 6" fail earlier, when the text is read.
    const Case failures[] = {
        {711, "5", 738, ""},   // both in "other": never compatible
        {711, "5", 733, ""},
        {694, "5", 680, ""},
        {694, "abc", 693, ""},
        {691, "5 6", 694, ""},
        {652, "1", 653, ""},
    };
    for (const Case& c : failures) {
        std::string out = "unset";
        EXPECT_FALSE(UnitConverter::ConvertText(c.from, c.text, c.to, out)) << c.from << " " << c.text;
        EXPECT_EQ(out, "unset");
    }
}

// The three functions differ in what goes in and out: a number to text, text to text, and text to
// a number. Each one refuses millimetres on its imperial side.
TEST_F(UnitConverterTest, ImperialTextConversions) {
    std::string out;
    ASSERT_TRUE(UnitConverter::ConvertToImperialText(693, 1.6891f, 691, out, -2, "-"));
    EXPECT_EQ(out, "5'-6 1/2\"");
    EXPECT_FALSE(UnitConverter::ConvertToImperialText(693, 1.0f, 694, out, -2, "-"));
    // 5 feet 6 inches are 66 inches, and a precision of 0 writes them without a fraction.
    ASSERT_TRUE(UnitConverter::ConvertImperialText(691, "5'-6\"", 692, out, 0, "-"));
    EXPECT_EQ(out, "66\"");
    EXPECT_FALSE(UnitConverter::ConvertImperialText(694, "5", 692, out, 0, "-"));
    float v = 0.0f;
    ASSERT_TRUE(UnitConverter::ConvertFromImperialText(691, "5'-6\"", 693, v));
    EXPECT_NEAR(v, 1.6764f, 1e-6f);
    EXPECT_FALSE(UnitConverter::ConvertFromImperialText(694, "5", 693, v));
}

TEST_F(UnitConverterTest, ConvertTextUnitsReExpressesLabelledValues) {
    // converted is false when nothing in the text was changed, which includes equal units.
    struct Case {
        int from, to;
        const char* text;
        bool converted;
        const char* result;
    };
    // A value is replaced when its number stands directly before the label and a break follows the
    // label. Each one in the text is handled, so both spans of a tabbed line change. Metric
    // results have two fixed decimals, and "12.00m" keeps its zeros, unlike the texts of
    // FormatValue. Imperial results use sixteenths: 250 mm is 9.8425 inches, nearest to 9 13/16.
    const Case cases[] = {
        {694, 693, "Span 1: 12000mm", true, "Span 1: 12.00m"},
        {694, 693, "Span 1: 12000mm\tSpan 2: 8500mm", true, "Span 1: 12.00m\tSpan 2: 8.50m"},
        {694, 693, "12000mm", true, "12.00m"},
        {694, 693, "mm 12000mm", false, "mm 12000mm"},  // a label at the first character stops the work
        {694, 693, "Width 600mm\r\n", true, "Width 0.60m\r\n"},
        {694, 691, "Span 1: 1689.1mm", true, "Span 1: 5'-6 1/2\""},
        {694, 692, "Depth 250mm", true, "Depth 9 13/16\""},
        {694, 694, "Span 1: 12000mm", false, "Span 1: 12000mm"},
        {694, 693, "Span 1: 12000mms", false, "Span 1: 12000mms"},  // not followed by a break
        {694, 693, "Span 1: abcmm", false, "Span 1: abcmm"},
        {693, 694, "Span 1: 12m", true, "Span 1: 12000.00mm"},
        {693, 690, "Span 1: 12m", true, "Span 1: 1200.00cm"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CUnitFormat::ConvertTextUnits(c.from, c.to, text), c.converted) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST_F(UnitConverterTest, LengthsInsideFormulas) {
    // result shows the formula with its marked lengths turned into plain numbers in the given
    // unit, each with six decimals. converted is false when the formula holds no marked length,
    // and the text then stays as it is.
    struct Case {
        const char* formula;
        int unit;
        bool converted;
        const char* result;
    };
    // In 691, 5 feet 6 inches becomes 5.500000; in 692, 6 inches stay 6.000000 and 5 feet become
    // 60.000000. The row in millimetres shows 1676.400024 because the float nearest to 1676.4 is
    // printed with six decimals.
    const Case cases[] = {
        {"5'-6\"+2'", 691, true, "5.500000+2.000000"},
        {"2*3", 694, false, "2*3"},
        {"5'6\"*2", 694, true, "1676.400024* 2"},  // an operand kept keeps its blanks
        {"(5'+6\")", 692, true, " (60.000000+6.000000)"},
        {"5'-6 1/2\"+1", 692, true, "66.500000+1.000000"},
        {"x+y", 691, false, "x+y"},
    };
    for (const Case& c : cases) {
        std::string formula = c.formula;
        EXPECT_EQ(UnitConverter::ConvertExpressionUnits(formula, c.unit), c.converted) << c.formula;
        EXPECT_EQ(formula, c.result) << c.formula;
    }
    // The formula does contain a marked length, so its size is the only reason to refuse it. It
    // must come back unchanged.
    std::string tooLong = std::string(260, '1') + "+2'";
    std::string copy = tooLong;
    EXPECT_FALSE(UnitConverter::ConvertExpressionUnits(copy, 691));
    EXPECT_EQ(copy, tooLong);
}

// ------------------------------------------------------------ rounding

TEST_F(UnitConverterTest, RoundInUnit) {
    // value and result are in base units, but step is in the display unit. Mode 0 goes to the
    // nearest step, 1 down and 2 up. For 1240 mm in metres with a step of 0.5, 1.24 lies between
    // 1.0 and 1.5: mode 0 gives 1000 mm and mode 2 gives 1500 mm. A step of 0 must be caught
    // first, as it can't be divided by.
    struct Case {
        int unit;
        float value, step;
        int mode;
        float result;
    };
    const Case cases[] = {
        {693, 1240.0f, 0.5f, 0, 1000.0f},  {693, 1260.0f, 0.5f, 0, 1500.0f}, {693, 1240.0f, 0.5f, 2, 1500.0f},
        {693, 1740.0f, 0.5f, 1, 1500.0f},  {691, 400.0f, 1.0f, 0, 304.8f},   {691, 400.0f, 1.0f, 2, 609.6f},
        {692, 30.0f, 0.5f, 1, 25.4f},      {711, 12.3f, 5.0f, 2, 15.0f},     {730, 20.0f, 1.0f, 0, 19.6133f},
        {693, 1240.0f, 0.0f, 0, 1240.0f},  // no step: the value as it is
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UnitConverter::RoundInUnit(c.unit, c.value, c.step, c.mode), c.result, 1e-3f)
            << c.unit << " " << c.value;
}

TEST_F(UnitConverterTest, RoundToNiceValue) {
    // A nice value has one leading digit in the display unit: 1234 mm goes down to 1000 or up to
    // 2000. Up and down refer to the size without its sign, so -1234 goes up to -2000. For 730, 50
    // / 9.80665 = 5.1 goes up to 6, which is 58.8399 in base units. Units without a factor are
    // rounded as they stand.
    struct Case {
        int unit;
        float value;
        bool down;
        float result;
    };
    // Small imperial lengths use finer steps: 10 mm is 0.39 inch and goes up to 1/2 inch, and 5 mm
    // goes down to 1/8. In feet, a length under one foot goes to whole inches: 200 mm is 7.87
    // inches and becomes 8. Longer ones go to whole feet or tens of feet, so 5000 mm, 16.4 feet,
    // becomes 20 feet.
    const Case cases[] = {
        {694, 1234.0f, true, 1000.0f},   {694, 1234.0f, false, 2000.0f}, {694, -1234.0f, false, -2000.0f},
        {694, 0.37f, false, 0.4f},       {693, 1234.0f, false, 2000.0f}, {693, 12345.0f, true, 10000.0f},
        {711, 87.0f, false, 90.0f},      {734, 87.0f, true, 80.0f},      {0, 0.052f, false, 0.06f},
        {692, 100.0f, false, 101.6f},    {692, 1000.0f, true, 762.0f},   {692, 10.0f, false, 12.7f},
        {692, 5.0f, true, 3.175f},       {691, 200.0f, false, 203.2f},   {691, 1000.0f, true, 914.4f},
        {691, 5000.0f, false, 6096.0f},  {691, 3500.0f, true, 3048.0f},  {730, 50.0f, false, 58.8399f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UnitConverter::RoundToNiceValue(c.unit, c.value, c.down), c.result,
                    std::fabs(c.result) * 1e-5f)
            << c.unit << " " << c.value;
    // Zero has no leading digit to round to and must come back as zero in metric and imperial
    // units alike.
    EXPECT_EQ(UnitConverter::RoundToNiceValue(694, 0.0f, true), 0.0f);
    EXPECT_EQ(UnitConverter::RoundToNiceValue(691, 0.0f, false), 0.0f);
}

}  // namespace
