// The pictures the section panes show for the current row of the layers
// and element grids, on a frame made by File > New > Frame (a flat plate
// of three 8000 mm spans, a 250 mm slab, 8000 mm panels): the values typed
// into the grids' cells, the pictures read as the panes read them, and one
// drawn through the pane into the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ClipDC.h"
#include "graphics/GraphicsPane.h"
#include "graphics/RecordingTarget.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "tests/app/FileNewFrame.h"

namespace record_sketches_test {

constexpr int kLayers = 6, kTrap = 92, kCirc = 93;
constexpr uint32_t kBlue = ShapeRgb(0, 0, 255);
constexpr uint32_t kGrey = ShapeRgb(128, 128, 128);
constexpr uint32_t kSilver = ShapeRgb(192, 192, 192);
constexpr uint32_t kWhite = ShapeRgb(255, 255, 255);

// A value typed into a cell of a grid: refused values are put back as the
// grid does.
bool Enter(CGridDataItem& item, int grid, int field, int record, float value) {
    CellValueRef ref;
    if (!item.GetCellValuePointer(ref, field, record, grid, 0, nullptr)) return false;
    if (float* f = ref.AsFloat()) {
        const float old = *f;
        *f = value;
        if (!item.IsCellValueValid(field, record, grid, 0, nullptr)) {
            *f = old;
            return false;
        }
    } else if (short* s = ref.AsShort()) {
        const short old = *s;
        *s = static_cast<short>(value);
        if (!item.IsCellValueValid(field, record, grid, 0, nullptr)) {
            *s = old;
            return false;
        }
    } else {
        return false;
    }
    item.OnCellValueChanged(field, record, 0, grid, 0, nullptr);
    return true;
}

// A trapezoid's corners as the picture holds them.
struct Outline {
    uint32_t colour;
    float top, bottom, topLeft, topRight, bottomLeft, bottomRight;
    bool operator==(const Outline&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outline& o) {
    return out << "{" << std::hex << o.colour << std::dec << " y " << o.top << ".." << o.bottom << " top "
               << o.topLeft << ".." << o.topRight << " bottom " << o.bottomLeft << ".." << o.bottomRight << "}";
}

std::vector<Outline> Trapezoids(const FrameItemDataSet::ShapeList& shapes, uint32_t colour) {
    std::vector<Outline> out;
    for (const Shape2D* s : shapes)
        if (auto* t = dynamic_cast<const TrapezoidShape*>(s); t && t->colour == colour)
            out.push_back({t->colour, t->topY, t->bottomY, t->topLeftX, t->topRightX, t->bottomLeftX, t->bottomRightX});
    return out;
}

class RecordSketches : public filenewframe::FreshRunTest {
protected:
    void NewFrame() {
        doc_ = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
        ASSERT_NE(doc_, nullptr);
        sets_ = doc_->GetDataSets();
        el_ = sets_->GetElementsDataSet();
        layers_ = sets_->GetLayersDataSet();
    }
    // The picture of a grid record in a pane, asked for as the two panes
    // ask (left, then right).
    FrameItemDataSet::ShapeList Picture(FrameItemDataSet& set, int grid, int record, int pane) {
        FrameItemDataSet::ResetPaneHandshake();
        FrameItemDataSet::ShapeList left, right;
        CFRect bounds;
        set.GetPaneRecordShapes(left, record, 0, &bounds, grid);
        set.GetPaneRecordShapes(right, record, 1, &bounds, grid);
        return pane == 0 ? left : right;
    }
    // A rib typed into a new row of the trapezoidal grid: 400 wide at the
    // top, 200 at the bottom, 300 deep under the 250 mm slab, from support
    // 1 + 1000 to support 2 - 1000.
    void TypeRib() {
        ASSERT_TRUE(el_->AddElement(0, 0, -1));
        const int r = el_->GetElementCount(0) - 1;
        for (auto [field, value] : std::vector<std::pair<int, float>>{
                 {2, 250}, {3, 300}, {4, 200}, {5, 200}, {6, 100}, {7, 100}, {8, 1}, {9, 1000}, {10, 2}, {11, -1000}})
            ASSERT_TRUE(Enter(*el_, kTrap, field, r, value)) << field;
    }
    // A void of diameter 100 at depth 125 from support 1 + 2000 to support
    // 2, typed into a new row of the circular grid.
    void TypeVoidInSpan1() {
        ASSERT_TRUE(el_->AddElement(1, 1, -1));
        const int r = el_->GetElementCount(1) - 1;
        for (auto [field, value] : std::vector<std::pair<int, float>>{
                 {2, 125}, {3, 100}, {4, 1}, {5, 2000}, {6, 2}, {7, 0}})
            ASSERT_TRUE(Enter(*el_, kCirc, field, r, value)) << field;
    }

    CFrameDoc* doc_ = nullptr;
    FrameDataSets* sets_ = nullptr;
    InElementsDataSet* el_ = nullptr;
    InLayersDataSet* layers_ = nullptr;
};

// The rib's row: at both ends the slab of the frame there (250 deep, the
// 8000 mm panel, centred) and the rib itself in blue: top 250, bottom
// 250 + 300 = 550, top corners at -200 and +200, bottom corners at -100 and
// +100. The void (2000 to 8000 along span 1) runs through the rib's right
// end (7000) only.
TEST_F(RecordSketches, AnElementsRowShowsTheSectionAtEachOfItsEnds) {
    NewFrame();
    TypeRib();
    TypeVoidInSpan1();
    const Outline rib{kBlue, 250, 550, -200, 200, -100, 100};
    for (int pane = 0; pane <= 1; ++pane) {
        SCOPED_TRACE(pane);
        const FrameItemDataSet::ShapeList shapes = Picture(*el_, kTrap, 0, pane);
        ASSERT_FALSE(shapes.empty());
        EXPECT_EQ(Trapezoids(shapes, kBlue), std::vector<Outline>{rib});
        // The element is drawn last, over the section.
        EXPECT_EQ(shapes.back()->colour, kBlue);
        // The rib itself is not drawn again as a part of the section.
        for (const Shape2D* s : shapes)
            if (s->ownerId == kTrap) EXPECT_EQ(s->colour, kBlue);
        // The slab: 0 to 250 deep, from -4000 to +4000.
        float slabLeft = 0.0f, slabRight = 0.0f;
        const std::vector<Outline> silver = Trapezoids(shapes, kSilver);
        ASSERT_FALSE(silver.empty());
        for (const Outline& o : silver) {
            EXPECT_FLOAT_EQ(o.top, 0.0f);
            EXPECT_FLOAT_EQ(o.bottom, 250.0f);
            slabLeft = std::min({slabLeft, o.topLeft, o.bottomLeft});
            slabRight = std::max({slabRight, o.topRight, o.bottomRight});
        }
        EXPECT_FLOAT_EQ(slabLeft, -4000.0f);
        EXPECT_FLOAT_EQ(slabRight, 4000.0f);
        // The void: a white circle of 100 at depth 125 on the frame's line.
        int voids = 0;
        for (const Shape2D* s : shapes)
            if (auto* c = dynamic_cast<const CircleShape*>(s)) {
                ++voids;
                EXPECT_EQ(c->colour, kWhite);
                EXPECT_FLOAT_EQ(c->diameter, 100.0f);
                EXPECT_FLOAT_EQ(c->centreY, 125.0f);
                EXPECT_FLOAT_EQ(c->centreX, 0.0f);
            }
        EXPECT_EQ(voids, pane == 0 ? 0 : 1);
    }
    // The void's own row: its circle in blue, and the rib, which runs
    // through the void's left end (2000) but not its right end (8000), in
    // the section's colours.
    const FrameItemDataSet::ShapeList left = Picture(*el_, kCirc, 0, 0);
    const FrameItemDataSet::ShapeList right = Picture(*el_, kCirc, 0, 1);
    auto ribParts = [](const FrameItemDataSet::ShapeList& shapes) {
        return std::count_if(shapes.begin(), shapes.end(), [](const Shape2D* s) { return s->ownerId == kTrap; });
    };
    EXPECT_GT(ribParts(left), 0);
    EXPECT_EQ(ribParts(right), 0);
    ASSERT_FALSE(right.empty());
    auto* own = dynamic_cast<const CircleShape*>(right.back());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->colour, kBlue);
    EXPECT_FLOAT_EQ(own->diameter, 100.0f);
}

// Drawn in the right pane (4000 x 400): the pictures' extents are the
// slab's 8000 across and 0 to 550 down, so the pane fits the width:
// scale = 0.9 x 4000 / 8000 = 0.45 (the height would allow
// 0.9 x 400 / 550 = 0.6545). The origin sits where the extents' middle
// lands on the pane's: x0 = 2000 - 0 x 0.45 = 2000,
// y0 = round(200 - 275 x 0.45) = round(76.25) = 76. The rib's corners:
// top y 76 + 250 x 0.45 = 188.5, bottom y 76 + 550 x 0.45 = 323.5,
// top x 2000 -/+ 200 x 0.45 = 1910 / 2090, bottom x 2000 -/+ 45 = 1955 / 2045.
TEST_F(RecordSketches, TheRibIsDrawnInThePaneAtItsScale) {
    NewFrame();
    TypeRib();
    RecordingTarget target(RecordingTarget::Screen(4000, 400));
    CGraphicsView left(0), right(1);
    const DeviceRect rect{0, 0, 4000, 400};
    left.SetGraphicRecord(0);
    right.SetGraphicRecord(0);
    FrameItemDataSet::ResetPaneHandshake();
    left.RefreshView(el_, kTrap, rect);
    right.RefreshView(el_, kTrap, rect);
    ASSERT_FLOAT_EQ(right.GetScale(), 0.45f);
    CClipDC dc(&target, 0.0f, 0.0f, 4000.0f, 400.0f);
    right.Draw(dc, rect);
    EXPECT_EQ(right.GetOrigin().x, 2000);
    EXPECT_EQ(right.GetOrigin().y, 76);
    std::vector<RecordingTarget::Call> blue;
    for (const auto& p : target.CallsOf("Polygon"))
        if (p.brush.colour == MakeRgb(0, 0, 255)) blue.push_back(p);
    ASSERT_EQ(blue.size(), 1u);
    const auto& a = blue.front().args;
    ASSERT_EQ(a.size(), 8u);
    // Corners in the order top left, top right, bottom right, bottom left;
    // the device takes whole units, so each within one of the hand value.
    const float expected[8] = {1910, 188.5f, 2090, 188.5f, 2045, 323.5f, 1955, 323.5f};
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(a[i], expected[i], 1.0) << i;
}

// The members of a group stand evenly from the first reference line to
// the last; one member stands on the first.
TEST_F(RecordSketches, AGroupsMembersStandOnTheirReferenceLines) {
    NewFrame();
    struct Case {
        int grid;
        short count;
        float first, last;
        std::vector<float> centres;
    };
    const std::vector<Case> cases = {
        {kTrap, 3, -300, 300, {-300, 0, 300}},
        {kTrap, 1, -250, 600, {-250}},
        {kTrap, 4, -900, 600, {-900, -400, 100, 600}},
        {kCirc, 2, -500, 500, {-500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grid) + " x" + std::to_string(c.count));
        const int kind = InElementsDataSet::KindOfGrid(c.grid);
        ASSERT_TRUE(el_->AddElement(0, kind, -1));
        const int r = el_->GetElementCount(kind) - 1;
        // Trapezoid: 100 wide, 50 deep; circle: 80 across. Both in span 2.
        const std::vector<std::pair<int, float>> cells =
            c.grid == kTrap ? std::vector<std::pair<int, float>>{{2, 100}, {3, 50}, {4, 50}, {5, 50}, {6, 50}, {7, 50},
                                                                 {8, 2}, {9, 0}, {10, 3}, {11, 0}, {12, c.count},
                                                                 {14, c.last}, {13, c.first}}
                            : std::vector<std::pair<int, float>>{{2, 125}, {3, 80}, {4, 2}, {5, 0}, {6, 3}, {7, 0},
                                                                 {8, c.count}, {10, c.last}, {9, c.first}};
        for (auto [field, value] : cells) ASSERT_TRUE(Enter(*el_, c.grid, field, r, value)) << field;
        std::vector<float> centres;
        for (const Shape2D* s : Picture(*el_, c.grid, r, 0)) {
            if (s->colour != kBlue) continue;
            if (auto* t = dynamic_cast<const TrapezoidShape*>(s)) {
                EXPECT_FLOAT_EQ(t->topRightX - t->topLeftX, 100.0f);
                centres.push_back(0.5f * (t->topLeftX + t->topRightX));
            } else if (auto* ci = dynamic_cast<const CircleShape*>(s)) {
                EXPECT_FLOAT_EQ(ci->diameter, 80.0f);
                centres.push_back(ci->centreX);
            }
        }
        EXPECT_EQ(centres, c.centres);
    }
}

// An element added before a row moves that row's picture down with it, and
// a deleted element takes its picture along.
TEST_F(RecordSketches, ThePicturesFollowTheRowsWhenElementsAreAddedAndDeleted) {
    NewFrame();
    TypeRib();
    ASSERT_EQ(Trapezoids(Picture(*el_, kTrap, 0, 0), kBlue).size(), 1u);
    // A new element before the rib: the rib is row 1 now, row 0 is the new
    // element, which has no size yet.
    ASSERT_TRUE(el_->AddElement(0, 0, 0));
    EXPECT_TRUE(Trapezoids(Picture(*el_, kTrap, 0, 0), kBlue).empty());
    const std::vector<Outline> moved = Trapezoids(Picture(*el_, kTrap, 1, 0), kBlue);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_FLOAT_EQ(moved.front().bottom, 550.0f);
    // The new element deleted: the rib is row 0 again.
    ASSERT_TRUE(el_->DeleteElements(0, 0, 1));
    sets_->ApplyGeometryChanges();
    const std::vector<Outline> back = Trapezoids(Picture(*el_, kTrap, 0, 0), kBlue);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(back.front().bottom, 550.0f);
    EXPECT_TRUE(Picture(*el_, kTrap, 1, 0).empty());
}

// A layer's row: the layer alone in the left pane; in the right pane the
// stack of layers, the slab panel's slot (3) in silver and the others grey,
// with the layer again in blue over them. The new frame's generated slots
// hold the slab: slot 3 from 0 to 250 with half-widths 4000 (the panel),
// slot 4 the column strip (half-widths 2000). The upturn layer typed in
// lies from -150 to the slab's top at 0, 1000 each side at its top and
// 1500 at its bottom.
TEST_F(RecordSketches, ALayersRowShowsTheLayerAloneAndInTheStack) {
    NewFrame();
    ASSERT_TRUE(layers_->AddLayerAbove(-1));
    for (auto [field, value] : std::vector<std::pair<int, float>>{{1, -150}, {2, 1000}, {3, 1000}, {4, 1500}, {5, 1500}})
        ASSERT_TRUE(Enter(*layers_, kLayers, field, 0, value)) << field;
    const Outline layer{kBlue, -150, 0, -1000, 1000, -1500, 1500};
    EXPECT_EQ(Trapezoids(Picture(*layers_, kLayers, 0, 0), kBlue), std::vector<Outline>{layer});
    const FrameItemDataSet::ShapeList stack = Picture(*layers_, kLayers, 0, 1);
    EXPECT_EQ(Trapezoids(stack, kBlue), std::vector<Outline>{layer});
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back()->colour, kBlue);
    EXPECT_EQ(Trapezoids(stack, kSilver), (std::vector<Outline>{{kSilver, 0, 250, -4000, 4000, -4000, 4000}}));
    EXPECT_EQ(Trapezoids(stack, kGrey), (std::vector<Outline>{{kGrey, -150, 0, -1000, 1000, -1500, 1500},
                                                              {kGrey, 0, 250, -2000, 2000, -2000, 2000}}));
    // The slab's own row (record 1, slot 3) shows the slab in blue.
    EXPECT_EQ(Trapezoids(Picture(*layers_, kLayers, 1, 0), kBlue),
              (std::vector<Outline>{{kBlue, 0, 250, -4000, 4000, -4000, 4000}}));
    // A width typed again changes the picture.
    ASSERT_TRUE(Enter(*layers_, kLayers, 2, 0, 600));
    const std::vector<Outline> after = Trapezoids(Picture(*layers_, kLayers, 0, 0), kBlue);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FLOAT_EQ(after.front().topLeft, -600.0f);
}

}  // namespace record_sketches_test
