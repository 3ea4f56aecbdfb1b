// The building blocks of the section pictures beside the input grids: a
// trapezoid clipped to a lateral band comes out as slices that cover
// exactly its part inside the band.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/layers_steps/InLayersDataSet.h"

namespace input_section_pictures_test {

double Area(const TrapezoidShape& t) {
    return 0.5 * ((t.topRightX - t.topLeftX) + (t.bottomRightX - t.bottomLeftX)) * std::fabs(t.bottomY - t.topY);
}

// The area of the trapezoid (top y 0, bottom y h, sides through the given
// x values) inside lo <= x <= hi, measured by thin horizontal strips.
double AreaInBand(float h, float tl, float tr, float bl, float br, float lo, float hi) {
    const int n = 20000;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double y = (i + 0.5) / n;
        const double l = std::max<double>(tl + (bl - tl) * y, lo);
        const double r = std::min<double>(tr + (br - tr) * y, hi);
        if (r > l) sum += (r - l) * h / n;
    }
    return sum;
}

TEST(InputSectionPictures, AClippedTrapezoidCoversExactlyItsPartInsideTheBand) {
    struct Case {
        const char* what;
        float h, tl, tr, bl, br;  // the trapezoid: depth and the x of its corners
        float lo, hi;
        size_t minShapes, maxShapes;
    };
    const Case cases[] = {
        {"right side on the lower limit", 200, -400, -100, -400, -100, -100, 300, 0, 0},
        {"left side on the upper limit", 200, 300, 500, 300, 500, -100, 300, 0, 0},
        {"wholly inside", 200, -50, 50, -60, 60, -100, 300, 1, 1},
        {"straight sides across both limits", 250, -4000, 4000, -4000, 4000, -1000, 1000, 1, 1},
        {"left side crossing the lower limit", 300, -200, 200, 0, 200, -100, 300, 2, 2},
        {"strongly slanted, both sides across one limit", 300, -500, -300, 100, 300, -100, 1000, 2, 3},
        {"both sides across both limits", 400, -600, 100, -100, 600, -200, 200, 2, 5},
    };
    for (const Case& c : cases) {
        InLayersDataSet set;
        set.AddClippedTrapezoid(0, -1, 0, 6, 2, 0.0f, c.h, c.tr, c.br, c.tl, c.bl, c.lo, c.hi, 0,
                                ShapeRgb(128, 128, 128));
        const auto& shapes = set.GetSectionShapes(0);
        EXPECT_GE(shapes.size(), c.minShapes) << c.what;
        EXPECT_LE(shapes.size(), c.maxShapes) << c.what;
        double area = 0.0;
        float lastBottom = 0.0f;
        for (const Shape2D* s : shapes) {
            const auto* t = dynamic_cast<const TrapezoidShape*>(s);
            ASSERT_NE(t, nullptr) << c.what;
            // In the band, slice after slice without overlap, in the
            // owner's colour and record.
            for (float x : {t->topLeftX, t->topRightX, t->bottomLeftX, t->bottomRightX}) {
                EXPECT_GE(x, c.lo - 1e-3f) << c.what;
                EXPECT_LE(x, c.hi + 1e-3f) << c.what;
            }
            EXPECT_GE(t->topY, lastBottom - 1e-3f) << c.what;
            lastBottom = t->bottomY;
            EXPECT_EQ(t->ownerId, 6);
            EXPECT_EQ(t->ownerRecord, 2);
            EXPECT_EQ(t->colour, ShapeRgb(128, 128, 128));
            area += Area(*t);
        }
        EXPECT_NEAR(area, AreaInBand(c.h, c.tl, c.tr, c.bl, c.br, c.lo, c.hi), 2e-4 * c.h * (c.hi - c.lo) + 1.0)
            << c.what;
    }
}

TEST(InputSectionPictures, ATrapezoidOfNoHeightAddsNothing) {
    InLayersDataSet set;
    set.AddTrapezoidShape(-1, 0, 6, 0, 100.0f, 100.0f, 50.0f, 50.0f, -50.0f, -50.0f, 1, 0, 0);
    set.AddClippedTrapezoid(0, -1, 0, 6, 0, 100.0f, 100.0f, 50.0f, 50.0f, -50.0f, -50.0f, -10.0f, 10.0f, 1, 0);
    EXPECT_TRUE(set.GetSectionShapes(1).empty());
    // Target 1 adds to the record's picture instead of the pane's section.
    set.AddTrapezoidShape(3, 1, 6, 0, 0.0f, 100.0f, 50.0f, 50.0f, -50.0f, -50.0f, 1, 0, 0);
    EXPECT_TRUE(set.GetSectionShapes(1).empty());
    ASSERT_EQ(set.GetRecordShapeCache().size(), 1u);
    ASSERT_GT(set.GetRecordShapeCache()[0].size(), 3u);
    EXPECT_EQ(set.GetRecordShapeCache()[0][3][1].size(), 1u);
}

}  // namespace input_section_pictures_test
