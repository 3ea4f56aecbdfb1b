// The text work of the grid views: expressions, clipboard text, drop-down
// column widths, and the wrapped column headings.
#include <gtest/gtest.h>

#include <algorithm>

#include "grid/CellText.h"
#include "platform/Ports.h"
#include "reports/WrappedText.h"

namespace celltext_test {

TEST(CellTextTest, ExpressionsTakeArithmeticOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"=1+2*3", true, 7},     {"=(1+2)*3", true, 9},   {"=-2**2", true, -4},   {"=2**-1", true, 0.5},
        {"=2**3**2", true, 512}, {"=1.5e3/3", true, 500}, {"=+4-+1", true, 3},    {"= 2 * ( 3 + 1 )", true, 8},
        {"=1/0", false, 0},      {"=1/(2-2)", false, 0},  {"=2*", false, 0},      {"=(1", false, 0},
        {"=1e", false, 0},       {"=pi", false, 0},       {"=1,5", false, 0},     {"=3 4", false, 0},
        {"=10**400", false, 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(EvaluateExpression(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(CellTextTest, BlockedFragmentsAreRefusedInAnyCaseAndPowersBecomeTheOperator) {
    for (const char* text : {"sum(1,2)", "IF(1,2,3)", "2 and 3", "1 Me", "te", "DA", "a|b", "1<2", "int(2)"}) {
        std::string t = text;
        EXPECT_FALSE(CheckExpressionText(t)) << text;
    }
    std::string t = "2^3+1";
    EXPECT_TRUE(CheckExpressionText(t));
    EXPECT_EQ(t, "2**3+1");
}

TEST(CellTextTest, PreparingANumberTextChecksItsRange) {
    plat::HeadlessUi ui;
    plat::SetUi(&ui);
    int marked = 0;
    auto onError = [&](int, int) { ++marked; };
    std::string t = "  12";
    EXPECT_TRUE(PrepareNumberText(t, 694, 2, 1, onError));
    EXPECT_EQ(t, "=12");
    t = "";
    EXPECT_TRUE(PrepareNumberText(t, 694, 2, 1, onError));
    EXPECT_EQ(t, "=0");
    t = "1e31";
    EXPECT_FALSE(PrepareNumberText(t, 694, 2, 1, onError));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The input number exceeds allowable limit.");
    t = "5'6\"+1";
    EXPECT_TRUE(PrepareNumberText(t, 691, 2, 1, onError));
    double v = 0;
    ASSERT_TRUE(EvaluateExpression(t, v));
    EXPECT_NEAR(v, 6.5, 1e-5);
    plat::SetUi(nullptr);
}

TEST(CellTextTest, ClipboardTextSplitsIntoRowsOfCells) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* text;
        int rowLimit, colLimit;
        Rows rows;
    };
    const Case cases[] = {
        {"a\t\tb\r", 0, 0, {{"a", "", "b"}}},
        {"a\tb\t\r", 0, 0, {{"a", "b", ""}}},
        {"\ta\r", 0, 0, {{"", "a"}}},
        {"1\t2\r\n3\t4\r\n", 0, 0, {{"1", "2"}, {"3", "4"}}},
        {"1\t2\t3\r\n4\t5\t6", 0, 2, {{"1", "2"}, {"4", "5"}}},
        {"1\t2\t3\r\n4\t5\t6\r\n7", 2, 1, {{"1"}, {"4"}}},
        {"", 0, 0, {}},
    };
    for (const Case& c : cases) {
        Rows rows;
        ASSERT_TRUE(ParseClipboardText(c.text, c.rowLimit, c.colLimit, rows));
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

TEST(CellTextTest, TabListWidthsFollowTheirTexts) {
    auto width = [](const std::string& t) { return 7 * static_cast<int>(t.size()); };
    std::string w = "15,0,100,0,100";
    FitTabListColumnWidths("1\tx\tabc\ty\tlonger text\n2\tx\tab\ty\tz\n", w, width);
    EXPECT_EQ(w, "17,0,31,0,87");
    for (const char* unchanged : {"15", "15,x", "15,100,100"}) {
        std::string u = unchanged;
        FitTabListColumnWidths("1\ta\n2\tb\n", u, width);
        EXPECT_EQ(u, unchanged);
    }
    std::string single = "15,100";
    FitTabListColumnWidths("1\tonly", single, width);
    EXPECT_EQ(single, "15,100");
}

// A fixed measure: 7 pixels per character, 13 per line, words broken at
// the width.
class FixedMeasure : public TextExtentSource {
public:
    int TextWidth(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
    int LineHeight() override { return 13; }
    int WrappedHeight(const std::string& text, int width) override {
        int lines = 1, line = 0;
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t end = text.find(' ', pos);
            if (end == std::string::npos) end = text.size();
            int w = TextWidth(text.substr(pos, end - pos));
            if (line > 0 && line + 7 + w > width) {
                ++lines;
                line = w;
            } else {
                line += (line ? 7 : 0) + w;
            }
            pos = end + 1;
        }
        return lines * 13;
    }
};

TEST(WrappedTextTest, HeadingsTakeTheLayoutNearestTheGoldenRatio) {
    FixedMeasure dc;
    CWrappedText one;
    one.SetText("Length");
    int w = 0, h = 0, lines = 0;
    one.GetSize(dc, w, h, &lines);
    EXPECT_EQ(w, 42);
    EXPECT_EQ(lines, 1);
    ASSERT_EQ(one.GetCandidates().size(), 1u);

    CWrappedText wide;
    wide.SetText("Span Length");
    wide.SetMinWidth(200);
    wide.GetSize(dc, w, h, &lines);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(lines, 1);

    CWrappedTextList list;
    list.SetText(5, "x");
    EXPECT_EQ(list.GetCount(), 6);
    list.SetText(0, "Panel Width Left");
    list.SetText(1, "External Edge Distance Right End");
    int most = 0;
    for (int i = 0; i < list.GetCount(); ++i) most = std::max(most, list.GetItem(i)->GetLines(dc));
    list.EqualizeLines(dc);
    // Every heading takes the largest line count its words allow.
    const int words[6] = {3, 5, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list.GetItem(i)->GetLines(dc), std::min(most, words[i])) << i;
}

}  // namespace celltext_test
