// The glyph tree laid out on a headless view: rows and flow, spacing, the
// extra arrangement pass, pages while printing, margins in characters,
// selection and the tree walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/ClipDC.h"
#include "graphics/Glyph.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "tests/graphics/RecordingPrinter.h"

namespace {

struct Tree {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    CGlyph root{&view};
    Tree() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        view.SetRoot(&root);
        view.SetMargin(0, 0, 0, 0);
        root.SetMargins(0, 0, 0, 0, true);
    }
    CGlyph* Leaf(int w, int h, CGlyph* parent = nullptr) {
        auto* g = new CGlyph(&view);
        g->SetMargins(0, 0, 0, 0, true);
        g->SetSize(w, h);
        (parent ? parent : &root)->AddChild(g);
        return g;
    }
    DevicePoint At(CGlyph* g) {
        RecordingTarget screen;
        CClipDC dc(&screen, 0, 0, 800, 600);
        DevicePoint p;
        g->GetPosition(p, &dc, false);
        return p;
    }
    void Arrange() {
        RecordingTarget screen;
        CClipDC dc(&screen, 0, 0, 800, 600);
        root.Arrange(&dc);
    }
};

bool AlwaysTrue(CGlyph*) { return true; }
std::vector<CGlyph*> g_seen;
bool Record(CGlyph* g) {
    g_seen.push_back(g);
    return true;
}

}  // namespace

TEST(GlyphLayout, FlowRightPutsTheNextChildOnTheSameRow) {
    Tree t;
    CGlyph* a = t.Leaf(100, 50);
    CGlyph* b = t.Leaf(80, 70);
    CGlyph* c = t.Leaf(60, 20);
    a->SetOffset(15, 99);
    a->SetFlowRight(true);
    t.Arrange();
    // The first keeps its x offset and gets y 0.
    EXPECT_EQ(a->GetOffset().x, 15);
    EXPECT_EQ(a->GetOffset().y, 0);
    EXPECT_EQ(t.At(b).y, t.At(a).y);
    EXPECT_GT(t.At(b).x, t.At(a).x);
    // The third starts below the taller of the two.
    EXPECT_EQ(t.At(c).x, 0);
    EXPECT_EQ(t.At(c).y, 70);
}

TEST(GlyphLayout, SpacingMovesTheNextRowDown) {
    Tree t;
    CGlyph* a = t.Leaf(100, 50);
    CGlyph* b = t.Leaf(100, 50);
    a->SetSpacing(12);
    t.Arrange();
    EXPECT_EQ(t.At(b).y - t.At(a).y, 50 + 12);
}

TEST(GlyphLayout, ARearrangeRequestGivesOneMorePass) {
    Tree t;
    t.Leaf(100, 50);
    CGlyph* last = t.Leaf(100, 50);
    last->SetRearrangeRequested(true);
    t.Arrange();
    EXPECT_FALSE(last->IsRearrangeRequested());
}

TEST(GlyphLayout, PrintedLeavesNeverCrossAPageAndContainersMoveWithTheirFirstChild) {
    Tree t;
    std::vector<CGlyph*> leaves;
    for (int i = 0; i < 40; ++i) leaves.push_back(t.Leaf(300, 37));
    CGlyph* box = new CGlyph(&t.view);
    box->SetHeaderText("Title of the box");
    t.root.AddChild(box);
    for (int i = 0; i < 3; ++i) leaves.push_back(t.Leaf(300, 37, box));
    RecordingPrinter printer;
    DrawTarget& page = printer.PageTarget();
    const DeviceCaps caps = page.GetDeviceCaps();
    t.view.SetJobDevice(&caps);
    t.view.OnPrepareDC(page, true);
    t.view.BeginPrintLayout(page);
    CClipDC dc(&page, 0, 0, static_cast<float>(caps.horzRes), static_cast<float>(caps.vertRes));
    dc.SetPrinting(true);
    t.root.RecalcLayout(&dc, caps.horzRes);
    const int H = caps.vertRes;
    int previousTop = -1;
    for (CGlyph* g : leaves) {
        DevicePoint p;
        g->GetPosition(p, &dc, false);
        DeviceSize s;
        g->GetOuterSize(s, &dc);
        EXPECT_GT(p.y, previousTop);
        previousTop = p.y;
        // The leaf lies on one page, below the page's top margin.
        EXPECT_EQ(p.y / H, (p.y + s.cy - 1) / H) << p.y << " + " << s.cy;
        EXPECT_GE(p.y % H, t.view.GetMarginPixels(1)) << p.y;
    }
    DevicePoint boxTop, firstChild;
    box->GetPosition(boxTop, &dc, false);
    box->GetChild(0)->GetPosition(firstChild, &dc, false);
    EXPECT_EQ(boxTop.y / H, firstChild.y / H);
    t.view.EndPrinting();
}

TEST(GlyphLayout, MarginSettersKeepWhatTheyAreNotGiven) {
    Tree t;
    CGlyph* g = t.Leaf(10, 10);
    g->SetMargins(1, 2, 3, 4, false);
    g->SetMargins(-1, 5, -1, -1, false);
    EXPECT_EQ(g->GetMargin(0), 1);
    EXPECT_EQ(g->GetMargin(1), 5);
    EXPECT_EQ(g->GetMargin(2), 3);
    EXPECT_EQ(g->GetMargin(3), 4);
    struct Case {
        float f;
        float kept;
    };
    const Case cases[] = {{0.0f, 0.5f}, {1.5f, 0.5f}, {1.0f, 1.0f}, {-0.2f, 1.0f}};
    g->SetWidthFraction(0.5f);
    for (const Case& c : cases) {
        g->SetWidthFraction(c.f);
        EXPECT_FLOAT_EQ(g->GetWidthFraction(), c.kept) << c.f;
    }
}

TEST(GlyphLayout, ClicksSelectAndCtrlKeepsTheSelection) {
    Tree t;
    CGlyph* a = t.Leaf(100, 50);
    CGlyph* b = t.Leaf(100, 50);
    t.Arrange();
    t.root.OnClick({10, 10});
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    t.window.ctrlDown = true;
    t.root.OnClick({10, 60});
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    t.window.ctrlDown = false;
    t.root.OnClick({10, 10});  // inside a selected leaf: deselects it
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());  // elsewhere without Ctrl: cleared
}

TEST(GlyphLayout, TreeWalks) {
    Tree t;
    t.root.SetItemId(7);
    t.root.SetKind(3);
    CGlyph* a = t.Leaf(1, 1);
    CGlyph* box = new CGlyph(&t.view);
    t.root.AddChild(box);
    box->SetItemId(7);
    box->SetKind(3);
    CGlyph* inner = t.Leaf(1, 1, box);
    inner->SetKind(4);
    CGlyph* c = t.Leaf(1, 1);
    // Never the glyph asked.
    EXPECT_EQ(t.root.FindByKind(3), box);
    EXPECT_EQ(box->FindByKind(3), nullptr);
    int depth = 5;
    EXPECT_TRUE(t.root.FindAncestorDepth(7, depth));
    EXPECT_EQ(depth, 0);
    EXPECT_TRUE(inner->FindAncestorDepth(7, depth));
    EXPECT_EQ(depth, 0);  // the topmost glyph with the id
    EXPECT_FALSE(inner->FindAncestorDepth(9, depth));
    EXPECT_EQ(depth, -1);
    // Resumed after the box: neither it nor its child is tested.
    g_seen.clear();
    CGlyph* resume = box;
    EXPECT_TRUE(t.root.Traverse(Record, nullptr, false, &resume));
    EXPECT_EQ(resume, nullptr);
    EXPECT_EQ(std::count(g_seen.begin(), g_seen.end(), box), 0);
    EXPECT_EQ(std::count(g_seen.begin(), g_seen.end(), inner), 0);
    EXPECT_EQ(std::count(g_seen.begin(), g_seen.end(), c), 1);
    EXPECT_EQ(std::count(g_seen.begin(), g_seen.end(), a), 0);  // before the box: not reached yet
    EXPECT_TRUE(t.root.Traverse(AlwaysTrue));
}
