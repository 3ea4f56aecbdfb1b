// A panel load cut at the points of the column strip of the loads' own
// frame model: a point just after the start does not cut, a point less
// than half a millimetre before the end does not cut, and past the strip's
// last point the last piece ends at the frame's end. The frame is a flat
// plate with drop panels made by File > New > Frame, whose drops put strip
// points along the spans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "model/FrameModel.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace panel_pieces_test {

class PanelPieces : public loadstest::NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        Make(loadstest::WithDrops(loadstest::PlateFrame()));
    }
    // The column strip's points along the frame.
    std::vector<float> StripPoints() {
        FrameModel* model = Loads().GetLoadModel();
        std::vector<float> out;
        for (int p = 1; p <= model->stripPointCount.Get(1); ++p) out.push_back(model->GetStripPointLocation(1, p));
        return out;
    }
    // The pieces of one stretch, as "from-to" locations along the frame.
    std::vector<std::string> Pieces(float x1, float x2) {
        InLoadsDataSet& l = Loads();
        l.loadCount.At(2, 8) = 0;
        l.AddPanelLoadPiece(2, x1, 1.0f, x2, 1.0f, 1.0f, 1.0f, 1);
        std::vector<std::string> out;
        for (int j = 1; j <= l.loadCount.Get(2, 8); ++j) {
            const LoadSegmentRecord& r = l.loadSegments.At(2, j);
            EXPECT_EQ(r.sourceRow, 1);
            // 1 kPa over the 8000 mm panel.
            EXPECT_FLOAT_EQ(r.startLoad, 8.0f);
            EXPECT_FLOAT_EQ(r.endLoad, 8.0f);
            out.push_back(Text(X(r.refColumn, r.startDistance)) + "-" + Text(X(r.refColumn, r.endDistance)));
        }
        return out;
    }
    static std::string Text(float x) {
        char b[32];
        std::snprintf(b, sizeof b, "%.3f", x);
        return b;
    }
};

}  // namespace panel_pieces_test

using panel_pieces_test::PanelPieces;

TEST_F(PanelPieces, TheStretchIsCutAtTheStripPointsItCovers) {
    // The drops of support 2 end 1000 mm either side of it (8000 mm).
    const std::vector<float> points = StripPoints();
    ASSERT_EQ(points.front(), -200.0f);
    ASSERT_EQ(points.back(), 24200.0f);
    ASSERT_NE(std::find(points.begin(), points.end(), 7000.0f), points.end());
    ASSERT_NE(std::find(points.begin(), points.end(), 9000.0f), points.end());
    ASSERT_EQ(std::count_if(points.begin(), points.end(), [](float p) { return p > 1000.0f && p < 7000.0f; }), 0);
    struct Case {
        const char* what;
        float x1, x2;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"within one interval", 2000.0f, 5000.0f, {"2000.000-5000.000"}},
        {"ending less than 0.5 after a point", 2000.0f, 7000.4f, {"2000.000-7000.400"}},
        {"ending 0.5 after a point", 2000.0f, 7000.5f, {"2000.000-7000.000", "7000.000-7000.500"}},
        {"starting within 0.01 before a point", 6999.995f, 9500.0f, {"6999.995-9000.000", "9000.000-9500.000"}},
        {"starting 0.02 before a point", 6999.98f, 9500.0f,
         {"6999.980-7000.000", "7000.000-9000.000", "9000.000-9500.000"}},
        {"of no length", 3000.0f, 3000.0f, {}},
        {"starting at the strip's last point", 24200.0f, 24600.0f, {}},
        {"running past the strip's last point", 23500.0f, 25000.0f, {"23500.000-24200.000"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pieces(c.x1, c.x2), c.pieces) << c.what;
}

TEST_F(PanelPieces, AUniformLoadOverTheFrameGivesOnePiecePerInterval) {
    const std::vector<float> points = StripPoints();
    std::vector<std::string> expected;
    for (size_t p = 1; p < points.size(); ++p) expected.push_back(Text(points[p - 1]) + "-" + Text(points[p]));
    EXPECT_EQ(Pieces(-200.0f, 24200.0f), expected);
}
