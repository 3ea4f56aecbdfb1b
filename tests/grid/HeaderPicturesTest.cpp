// The header pictures of the grids: every picture a grid of a new frame
// names is shipped in resources/bitmaps, a strip of 36 x 36 pixel cells,
// one cell for each column it pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "platform/Files.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace header_pictures_test {

// The width and height an XPM file gives in its values line; 0 x 0 when
// the file is missing or holds none.
struct Size {
    int width = 0, height = 0;
};
Size XpmSize(const std::string& path) {
    std::string text;
    if (!plat::ReadFileText(path, text)) return {};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t q = line.find('"');
        if (q == std::string::npos) continue;
        Size s;
        if (std::sscanf(line.c_str() + q + 1, "%d %d", &s.width, &s.height) == 2) return s;
        return {};
    }
    return {};
}

class HeaderPictures : public framedoctest::FrameDocFixture {};

TEST_F(HeaderPictures, EveryPictureAGridOfANewFrameNamesIsShipped) {
    tendontest::NewFrameOf settings(3, 8000.0f, 220.0f);
    TheNewFrameSettings().prestressed = 1;
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    // Bitmap id -> the item and grid that name it.
    std::map<int, std::string> named;
    for (int id = 0; id < 1000; ++id)
        for (int sub = 0; sub < sets.GetItemCount(id); ++sub) {
            CGridDataItem* item = sets.GetItem(id, sub);
            if (!item) continue;
            for (int grid = 0; grid < 1000; ++grid)
                if (const int bitmap = item->GetGridBitmapId(grid); bitmap > 0)
                    named.emplace(bitmap, "item " + std::to_string(id) + " grid " + std::to_string(grid));
        }
    // The geometry pages' grids are among them.
    for (int bitmap : {242, 244, 245, 246, 247}) EXPECT_EQ(named.count(bitmap), 1u) << bitmap;
    for (const auto& [bitmap, where] : named) {
        SCOPED_TRACE(where);
        const std::string path = testenv::SourceDir() + "/resources/bitmaps/" + std::to_string(bitmap) + ".xpm";
        const Size s = XpmSize(path);
        EXPECT_TRUE(plat::FileExists(path)) << path;
        EXPECT_EQ(s.height, 36) << path;
        EXPECT_GT(s.width, 0) << path;
        EXPECT_EQ(s.width % 36, 0) << path;
    }
    Close(doc);
}

}  // namespace header_pictures_test
