// The multi-column drop list's model: rows and titles from one text,
// hidden columns, fitted widths and a list kept on the screen.
#include <gtest/gtest.h>

#include "ui/MultiColCombo.h"

namespace multicolcombo_test {

// Seven pixels a character.
int Width(const std::string& text) { return 7 * static_cast<int>(text.size()); }

TEST(MultiColCombo, TitlesRowsAndHiddenColumnsComeFromOneText) {
    CMultiColCombo c;
    c.SetItemsFromText("Size\tArea\n10\t78.5\n12\t113\n");
    ASSERT_EQ(c.GetTitles().size(), 2u);
    EXPECT_EQ(c.GetCount(), 2);  // the empty last line adds nothing
    EXPECT_EQ(c.GetCurSel(), 0);
    EXPECT_EQ(c.GetCellText(1, 1), "113");
    EXPECT_EQ(c.GetCellText(1, 5), "");
    EXPECT_EQ(c.GetCellText(7, 0), "");
    // Widths: the widest text plus 15 with titles.
    EXPECT_EQ(c.GetColumnWidths(Width), (std::vector<int>{7 * 4 + 15, 7 * 4 + 15}));

    // A first line without a tab is a row and there are no titles.
    CMultiColCombo plain;
    plain.SetItemsFromText("alpha\nbeta");
    EXPECT_TRUE(plain.GetTitles().empty());
    EXPECT_EQ(plain.GetCount(), 2);
    EXPECT_EQ(plain.GetColumnWidths(Width), (std::vector<int>{7 * 5 + 5}));

    // A blank title hides its column; its cells are still there.
    CMultiColCombo sheets;
    sheets.SetItemsFromText(" \tSheet Designation\tYield Stress\n0\tDeck-A\t550\n1\tDeck-B\n");
    EXPECT_TRUE(sheets.IsColumnHidden(0));
    EXPECT_EQ(sheets.GetCellText(0, 0), "0");
    EXPECT_EQ(sheets.GetVisibleText(0), "Deck-A   550");
    EXPECT_EQ(sheets.GetVisibleText(1), "Deck-B   ");  // a short row: empty cells
    EXPECT_EQ(sheets.GetColumnWidths(Width)[0], 0);
    sheets.ShowColumn(0);
    EXPECT_NE(sheets.GetColumnWidths(Width)[0], 0);

    EXPECT_EQ(c.AddItem({}), -1);
    EXPECT_EQ(c.GetCount(), 2);
    c.ResetContent();
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(c.GetCurSel(), -1);
}

TEST(MultiColCombo, AnOpenListIsWidenedToTheTableAndKeptOnTheScreen) {
    CMultiColCombo c;
    c.SetItemsFromText("Name\tCode\nlong material name\tX1\n");
    const int total = c.GetTotalWidth(Width);
    int left = 1800, width = 50;
    c.PlaceList(left, width, 1920, Width);
    EXPECT_EQ(width, total);
    EXPECT_EQ(left + width, 1920);
    left = -20;
    width = 50;
    c.PlaceList(left, width, 1920, Width);
    EXPECT_EQ(left, 0);
}

}  // namespace multicolcombo_test
