// The file of an installed face as the window side finds it with
// fontconfig: the best match of the face, taken only when it is that face,
// and the fonts the DXF export offers with it.
#include <gtest/gtest.h>

#include <string>

#include "app/PreferenceSheet.h"
#include "foundation/FontFiles.h"
#include "platform/Files.h"
#include "platform/qt/QtUi.h"

namespace font_lookup_test {

class FontLookup : public ::testing::Test {
protected:
    void SetUp() override { plat::SetUi(&ui_); }
    void TearDown() override { plat::SetUi(nullptr); }
    plat::QtUi ui_;
};

TEST_F(FontLookup, AnInstalledFaceGivesTheFileOfItsBestMatch) {
    std::string matched;
    ASSERT_TRUE(ui_.FindFontFile("DejaVu Sans", matched));
    ASSERT_FALSE(matched.empty());
    std::string display, path, file;
    ASSERT_EQ(FindTrueTypeFontPath("dejavu sans", display, path), 1);
    EXPECT_EQ(path, matched);
    EXPECT_TRUE(plat::FileExists(path));
    EXPECT_EQ(display.rfind("DejaVu Sans", 0), 0u) << display;
    TrueTypeNames names;
    ASSERT_TRUE(ReadTrueTypeNames(path, &names));
    EXPECT_EQ(names.family, "DejaVu Sans");
    ASSERT_EQ(FindTrueTypeFontFile("DejaVu Sans", display, file), 1);
    EXPECT_EQ(path.substr(path.size() - file.size()), file);
}

TEST_F(FontLookup, AStandInForAFaceThatIsNotInstalledIsNoAnswer) {
    std::string matched;
    ASSERT_TRUE(ui_.FindFontFile("No Such Face Qz", matched));
    EXPECT_FALSE(matched.empty()) << "fontconfig names a stand-in";
    std::string display = "x", path = "x";
    EXPECT_EQ(FindTrueTypeFontPath("No Such Face Qz", display, path), 0);
    EXPECT_TRUE(display.empty());
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(FindTrueTypeFontPath("", display, path), 0);
}

// The DXF export's text styles: the faces of the window's font list with a
// TrueType file, each with its file's name.
TEST_F(FontLookup, TheDxfExportOffersTheInstalledTrueTypeFaces) {
    const auto map = DlgDxfExport::FontMap();
    ASSERT_FALSE(map.empty());
    bool dejavu = false;
    for (const auto& [face, file] : map) {
        if (face != "DejaVu Sans") continue;
        dejavu = true;
        EXPECT_EQ(file, "DejaVuSans.ttf");
    }
    EXPECT_TRUE(dejavu);
}

}  // namespace font_lookup_test
