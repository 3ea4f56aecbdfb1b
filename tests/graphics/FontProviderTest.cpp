// The grid fonts: their defaults and their records in the preferences file.
#include <gtest/gtest.h>

#include "graphics/FontProvider.h"
#include "platform/Archive.h"

namespace fontprovider_test {

TEST(FontProviderTest, GridFontsStartAsThePointFontAndRoundTrip) {
    CFontProvider::ResetFonts();
    LogFont cell = CFontProvider::GetGridCellLogFont();
    EXPECT_EQ(cell.faceName, "MS Sans Serif");
    EXPECT_EQ(cell.height, -11);
    LogFont bold = cell;
    bold.weight = 700;
    bold.faceName = "DejaVu Sans";
    CFontProvider::SetGridHeaderLogFont(bold);
    CFontProvider::SetGridHeaderFontColour(0x00FF0000u);
    Archive out(Archive::store);
    CFontProvider::SerializeFonts(out, 0);
    CFontProvider::ResetFonts();
    Archive in(out.TakeBytes());
    CFontProvider::SerializeFonts(in, 7000000);
    EXPECT_EQ(CFontProvider::GetGridHeaderLogFont(), bold);
    EXPECT_EQ(CFontProvider::GetGridHeaderFontColour(), 0x00FF0000u);
    EXPECT_EQ(CFontProvider::GetGridCellLogFont(), cell);
}

TEST(FontProviderTest, OldFilesCopyTheScreenFontAndAnEmptyFaceResets) {
    CFontProvider::ResetFonts();
    LogFont screen = CFontProvider::MakePointFont("Courier", 10);
    uint32_t colour = 0;
    Archive out(Archive::store);
    LogFont header = CFontProvider::GetGridHeaderLogFont(), cell = CFontProvider::GetGridCellLogFont();
    CFontProvider::SerializeLogFont(out, header, colour);
    CFontProvider::SerializeLogFont(out, cell, colour);
    CFontProvider::SerializeLogFont(out, screen, colour);
    Archive in(out.TakeBytes());
    CFontProvider::SerializeFonts(in, 6015);
    EXPECT_EQ(CFontProvider::GetOutputLogFont(true), screen);

    Archive empty(Archive::store);
    LogFont none;
    for (int k = 0; k < 4; ++k) CFontProvider::SerializeLogFont(empty, none, colour);
    Archive back(empty.TakeBytes());
    CFontProvider::SerializeFonts(back, 7000000);
    EXPECT_EQ(CFontProvider::GetGridCellLogFont().faceName, "MS Sans Serif");
    EXPECT_EQ(CFontProvider::GetOutputLogFont(false).faceName, "Arial");
}

}  // namespace fontprovider_test
