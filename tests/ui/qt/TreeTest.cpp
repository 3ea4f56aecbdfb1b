/*
 * Exercises the tree control against a small eleven-node model, in real Qt widgets and without the
 * program's main window. Most tests build a fixture that fills the model, binds it to a control
 * and shows it, then drive the control by direct calls or by synthetic mouse and key events and
 * check both sides: the states in the model and the images, expansion and selection in the
 * control. Nodes are named by their index in the model's list, so the fill order is part of what
 * the tests expect. Changes made in the model reach the items at a refresh or through the
 * control's own editing calls, and several tests depend on the gap between the two.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

#include "ui/tree/TreeDoc.h"
#include "ui/qt/Tree.h"

namespace {

class TestTree : public Tree {
public:
    using Tree::Tree;
    std::vector<int> selected;
    void OnItemSelected(int i) override { selected.push_back(i); }
    // Only places the control under the given widget and reports success. As a Qt child it is then
    // deleted with that widget, so tests keep a plain pointer to it.
    bool CreateControl(QWidget* parent) override {
        setParent(parent);
        return true;
    }
};

class ActivationModel : public CTreeDoc {
public:
    using CTreeDoc::CTreeDoc;
    std::vector<int> activated;
    // Records activations in order, so a test sees both which node was activated and how many
    // times.
    bool OnItemActivated(int i) override {
        activated.push_back(i);
        return true;
    }
};

// The label is set explicitly, so the text that the tests compare does not depend on the number
// passed as the second argument.
CTreeItemDoc Node(int view, const char* label, int parent, int type, int state, COLORREF colour = 0) {
    CTreeItemDoc n(view, 481, parent, type, state, colour);
    n.SetLabel(label);
    return n;
}

// 0 Input (folder, expanded)
// 1   General (item)
// 2   Spans (check, on)
// 3   Loads (folder, collapsed)
// 4     Case 1 (check, off)
// 5     Case 2 (check, on, red)
// 6 Output (folder, expanded)
// 7   Graphics (check, on, green)
// 8   Text (check, on)
// 9   Units (radio, off)
// 10  Units B (radio, on)
void Fill(CTreeDoc& t) {
    // Parents are given as list indexes, so a parent has to be added before its children and a
    // node put in the middle would shift the numbers used in the tests. View 33 is deliberately
    // shared by nodes 4, 5 and 7, which the lookup by view needs.
    t.AddItem(Node(-1, "Input", -1, kNodeFolder, kStateExpanded));
    t.AddItem(Node(0, "General", 0, kNodeItem, kStateOff));
    t.AddItem(Node(1, "Spans", 0, kNodeCheckBox, kStateOn));
    t.AddItem(Node(-1, "Loads", 0, kNodeFolder, kStateCollapsed));
    t.AddItem(Node(33, "Case 1", 3, kNodeCheckBox, kStateOff));
    t.AddItem(Node(33, "Case 2", 3, kNodeCheckBox, kStateOn, kTreeColourRed));
    t.AddItem(Node(-1, "Output", -1, kNodeFolder, kStateExpanded));
    t.AddItem(Node(33, "Graphics", 6, kNodeCheckBox, kStateOn, kTreeColourGreen));
    t.AddItem(Node(153, "Text", 6, kNodeCheckBox, kStateOn));
    t.AddItem(Node(40, "Units", 6, kNodeRadio, kStateOff));
    t.AddItem(Node(41, "Units B", 6, kNodeRadio, kStateOn));
}

// Member order matters: members are destroyed in reverse, so the host goes first and takes its
// child control with it while the model still exists. The tree pointer does not own the control.
struct Bound {
    ActivationModel model{nullptr, "Test"};
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    TestTree* tree = nullptr;
    Bound() {
        Fill(model);
        host->resize(260, 300);
        tree = new TestTree(nullptr, host.get());
        // The model is bound before Initialize, which builds the items from it; no separate
        // Refresh is needed for the first fill.
        tree->SetTreeDoc(&model);
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(tree->Initialize(host.get(), nullptr), 1);
        tree->resize(260, 300);
        host->show();
        // Lets Qt show and lay out the widgets, so that the item rectangles used for the mouse
        // positions are real ones.
        QApplication::processEvents();
    }
};

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    // Qt reports the buttons held after the event: a press includes its own button, while a
    // release or a plain move has none.
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The events go to the widget given, which for a tree must be its viewport: that is where Qt
// delivers mouse input, and item rectangles are in its coordinates.
void Click(QWidget* w, QPoint at) {
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    QApplication::processEvents();
}

void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A point 30 pixels into the item, past the image and on the label, at half the row height. The
// node must be visible, since Qt gives an empty rectangle for an item inside a collapsed folder.
QPoint TextPoint(Tree* t, int i) {
    QRect r = t->visualItemRect(t->GetControlItem(i));
    return QPoint(r.left() + 30, r.center().y());
}

class FakeServices : public TreeFrameServices {
public:
    std::map<int, int> openSub;
    std::vector<int> closed;
    std::string status;
    int OpenViewSubId(int viewId) override {
        auto it = openSub.find(viewId);
        // -1 stands for a view that is not open, which is also the answer for every view until a
        // test fills openSub.
        return it == openSub.end() ? -1 : it->second;
    }
    void CloseOpenView(int viewId) override { closed.push_back(viewId); }
    void SetStatusText(const std::string& text) override { status = text; }
};

}  // namespace

TEST(Tree, BuildsOneItemPerNodeWithTheImagesOfItsState) {
    Bound b;
    Tree* t = b.tree;
    EXPECT_EQ(t->GetItemCount(), 11);
    EXPECT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(t->GetControlItem(5)->parent(), t->GetControlItem(3));
    struct Case { int node, image; };
    const Case cases[] = {
        {0, Tree::kImageFolderOpen}, {3, Tree::kImageFolderClosed}, {1, Tree::kImageItem},
        {2, Tree::kImageCheckOn},    {4, Tree::kImageCheckOff},     {9, Tree::kImageRadioOff},
        {10, Tree::kImageRadioOn},
    };
    for (const Case& c : cases) EXPECT_EQ(t->GetItemImage(c.node), c.image) << c.node;
    // A plain item has a second image for when it is selected; the state images above are the
    // unselected ones.
    EXPECT_EQ(t->GetItemSelectedImage(1), Tree::kImageItemSelected);
    EXPECT_TRUE(t->GetControlItem(0)->isExpanded());
    EXPECT_FALSE(t->GetControlItem(3)->isExpanded());
}

// The selection falls back to node 0 when its node can no longer hold it. Node 10 is removed
// because it is last in the list, so no other index shifts.
TEST(Tree, RefreshKeepsTheSelectionUnlessItIsDisabledOrGone) {
    Bound b;
    Tree* t = b.tree;
    t->SelectItem(8);
    EXPECT_EQ(t->GetSelectedIndex(), 8);
    t->Refresh();
    EXPECT_EQ(t->GetSelectedIndex(), 8);
    b.model.SetItemDisabled(8, true, false);
    t->Refresh();
    EXPECT_EQ(t->GetSelectedIndex(), 0);
    t->SelectItem(10);
    b.model.RemoveItem(10);
    t->Refresh();
    EXPECT_EQ(t->GetSelectedIndex(), 0);
}

TEST(Tree, ExpandedFolderUnderDisabledParentStaysCollapsed) {
    Bound b;
    b.model.SetNodeState(3, kStateExpanded);
    b.model.SetNodeState(0, kStateCollapsed);
    b.model.SetItemDisabled(0, true, false);
    b.tree->Refresh();
    EXPECT_FALSE(b.tree->GetControlItem(3)->isExpanded());
    // The refresh also writes the collapse back to the model, which is why the test has to set
    // node 3 to expanded again before the second half.
    EXPECT_EQ(b.model.GetNodeState(3), kStateCollapsed);
    EXPECT_TRUE(b.tree->GetControlItem(0)->isDisabled());
    EXPECT_EQ(b.tree->Expand(0, 2), 0);  // a disabled node does not expand
    b.model.SetItemDisabled(0, false, false);
    b.model.SetNodeState(3, kStateExpanded);
    b.tree->Refresh();
    // Expanding a node must not leave its collapsed ancestor open; the node
    // itself opens when its ancestor does.
    EXPECT_FALSE(b.tree->GetControlItem(0)->isExpanded());
    EXPECT_TRUE(b.tree->GetControlItem(3)->isExpanded());
    EXPECT_EQ(b.model.GetNodeState(3), kStateExpanded);
}

TEST(Tree, SpaceTogglesCheckBoxesOnlyAndEnterActivates) {
    Bound b;
    Tree* t = b.tree;
    t->setFocus();
    t->SelectItem(4);
    Key(t, Qt::Key_Space);
    EXPECT_EQ(b.model.GetNodeState(4), kStateOn);
    EXPECT_EQ(t->GetItemImage(4), Tree::kImageCheckOn);
    Key(t, Qt::Key_Space);
    EXPECT_EQ(b.model.GetNodeState(4), kStateOff);
    t->SelectItem(9);
    Key(t, Qt::Key_Space);
    EXPECT_EQ(b.model.GetNodeState(9), kStateOff);
    // Space leaves the whole radio pair alone: node 9 stays off and node 10 stays on.
    EXPECT_EQ(b.model.GetNodeState(10), kStateOn);
    Key(t, Qt::Key_Return);
    // The list holds a single 9, so the Space presses before Enter activated nothing.
    EXPECT_EQ(b.model.activated, std::vector<int>{9});
}

TEST(Tree, RadioSelectionTurnsTheRunOff) {
    Bound b;
    b.tree->SelectRadioItem(9);
    EXPECT_EQ(b.model.GetNodeState(9), kStateOn);
    // Turning node 9 on turns its neighbour 10 off, and both images change without a refresh.
    EXPECT_EQ(b.model.GetNodeState(10), kStateOff);
    EXPECT_EQ(b.tree->GetItemImage(10), Tree::kImageRadioOff);
    EXPECT_EQ(b.tree->GetItemImage(9), Tree::kImageRadioOn);
    b.tree->SelectRadioItem(8);  // a check box: nothing
    EXPECT_EQ(b.model.GetNodeState(8), kStateOn);
}

TEST(Tree, ExpansionIsWrittenBackOnRelease) {
    Bound b;
    Tree* t = b.tree;
    t->GetControlItem(3)->setExpanded(true);
    // Expanding an item by code leaves the model behind. The state is written back when the mouse
    // button is released, even though the click below lands on another node.
    EXPECT_EQ(b.model.GetNodeState(3), kStateCollapsed);
    Click(t->viewport(), TextPoint(t, 1));
    EXPECT_EQ(b.model.GetNodeState(3), kStateExpanded);
    EXPECT_EQ(t->GetItemImage(3), Tree::kImageFolderOpen);
    // A press on the expand button toggles without moving the selection.
    t->SelectItem(1);
    QRect r = t->visualItemRect(t->GetControlItem(3));
    // The expand button lies left of the item's rectangle, in the middle of one indentation step:
    // with an indentation of 20 the click falls 10 pixels left of the item.
    Click(t->viewport(), QPoint(r.left() - t->indentation() / 2, r.center().y()));
    EXPECT_FALSE(t->GetControlItem(3)->isExpanded());
    EXPECT_EQ(b.model.GetNodeState(3), kStateCollapsed);
    EXPECT_EQ(t->GetSelectedIndex(), 1);
}

TEST(Tree, SingleExpandCollapsesTheOldBranchButNotAnAncestor) {
    Bound b;
    Tree* t = b.tree;
    t->SetTreeStyle(Tree::kSingleExpand);
    // Output starts collapsed so that its opening can only come from the click. The refresh
    // carries the new state to the item.
    b.model.SetNodeState(6, kStateCollapsed);
    t->Refresh();
    t->SelectItem(0);  // Input, expanded
    Click(t->viewport(), TextPoint(t, 6));  // Output, another branch
    EXPECT_FALSE(t->GetControlItem(0)->isExpanded());
    EXPECT_TRUE(t->GetControlItem(6)->isExpanded());
    EXPECT_EQ(t->GetSelectedIndex(), 6);
    // The new node lies inside the old selection's branch: it stays open.
    Click(t->viewport(), TextPoint(t, 8));
    EXPECT_TRUE(t->GetControlItem(6)->isExpanded());
    // A click on the selected node toggles it.
    t->SelectItem(6);
    Click(t->viewport(), TextPoint(t, 6));
    EXPECT_FALSE(t->GetControlItem(6)->isExpanded());
}

TEST(Tree, ViewLookupUsesTheOpenSizeView) {
    Bound b;
    FakeServices services;
    Tree::SetFrameServices(&services);
    // No view is open yet, so the lookup takes the first node of view 33.
    EXPECT_EQ(b.tree->FindItemByViewId(33), 4);
    services.openSub[33] = 2;
    EXPECT_EQ(b.tree->FindItemByViewId(33), 7);  // the third node of view 33
    services.openSub[33] = 5;
    // Only three nodes have view 33, so the zero-based position 5 finds none and the answer is -1,
    // the same as for an unknown view.
    EXPECT_EQ(b.tree->FindItemByViewId(33), -1);
    EXPECT_EQ(b.tree->FindItemByViewId(999), -1);
    EXPECT_EQ(b.tree->GetItemImageByViewId(999), -1);

    services.openSub[153] = 0;
    EXPECT_EQ(b.tree->SetViewDisabled(153, true), 1);
    EXPECT_TRUE(b.model.IsItemDisabled(8));
    // Disabling the view also asks the frame to close it, in addition to disabling its node.
    EXPECT_EQ(services.closed, std::vector<int>{153});
    EXPECT_EQ(b.tree->SetViewDisabled(999, true), 0);

    SendMouse(b.tree->viewport(), QEvent::MouseMove, QPoint(20, 20), Qt::NoButton);
    EXPECT_EQ(services.status, "For Help, press F1");
    // The services are set for the class, not for one control, and the local object is about to be
    // destroyed, so the pointer must be cleared here.
    Tree::SetFrameServices(nullptr);
}

TEST(Tree, ReportNavigationPassesOverGreenNodes) {
    Bound b;
    Tree* t = b.tree;
    QTreeWidgetItem* from = t->GetControlItem(2);
    QTreeWidgetItem* next = t->NextReportItem(from);
    EXPECT_EQ(t->FindIndexOfItem(next), 5);  // red nodes count, even in a closed folder
    next = t->NextReportItem(next);
    EXPECT_EQ(t->FindIndexOfItem(next), 8);  // green Graphics passed over
    // Node 10 follows and is on, but it is a radio button: only checked check boxes are stops.
    EXPECT_EQ(t->NextReportItem(next), nullptr);
    EXPECT_EQ(t->FindIndexOfItem(t->PreviousReportItem(next)), 5);
    EXPECT_EQ(t->PreviousReportItem(from), nullptr);
    EXPECT_EQ(t->NextReportItem(nullptr), nullptr);
    // A hidden item is no stop either, so nothing is left after node 5.
    t->GetControlItem(8)->setHidden(true);
    EXPECT_EQ(t->NextReportItem(t->GetControlItem(5)), nullptr);
}

TEST(Tree, CollectsCheckedNodesAndSiblingPaths) {
    Bound b;
    std::vector<int> list;
    b.tree->CollectCheckedItems(-1, list, false);
    EXPECT_EQ(list, (std::vector<int>{2, 5, 7, 8, 10}));
    b.model.SetItemDisabled(7, true, false);
    list.clear();
    b.tree->CollectCheckedItems(6, list, true);
    // Disabled node 7 is left out although it is on, while node 9 is listed although it is off:
    // with the last argument true the state does not decide.
    EXPECT_EQ(list, (std::vector<int>{8, 9, 10}));

    b.tree->GetSiblingPath(list, 5, 0);
    // The path holds zero-based positions among siblings, outermost first, and replaces the old
    // content of the list. Case 2 is at position 1 in Loads, and Loads at position 2 in Input,
    // which gives 2, 1.
    EXPECT_EQ(list, (std::vector<int>{2, 1}));  // index 0 is not included
    b.tree->GetSiblingPath(list, 10, 0);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
    b.tree->GetSiblingPath(list, 10, 1);
    // With 1 as the last argument the position of Output, the leading 1, is dropped and only the 3
    // of Units B within it remains.
    EXPECT_EQ(list, (std::vector<int>{3}));
}

TEST(Tree, TemporaryImageIsRestored) {
    Bound b;
    b.tree->SetTemporaryImageByViewId(153, Tree::kImageTemporary);
    EXPECT_EQ(b.tree->GetItemImage(8), Tree::kImageTemporary);
    b.tree->SetTemporaryImageByViewId(153, Tree::kImageTemporary);  // already marked: keeps the saved images
    // Had the second marking saved the images again, the temporary one would have come back here
    // instead of the check box.
    b.tree->RestoreImageByViewId(153);
    EXPECT_EQ(b.tree->GetItemImage(8), Tree::kImageCheckOn);
}

TEST(Tree, ModelDeletedWhileShownLeavesAnEmptyControl) {
    auto host = std::make_unique<QWidget>();
    auto model = std::make_unique<CTreeDoc>(nullptr, "M");
    Fill(*model);
    auto* tree = new TestTree(nullptr, host.get());
    tree->SetTreeDoc(model.get());
    tree->Initialize(host.get(), nullptr);
    EXPECT_EQ(model->GetTree(), tree);
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    // The binding runs both ways, so whichever side is destroyed first must clear the other's
    // pointer. Here the model goes while the control is still alive.
    model.reset();
    EXPECT_EQ(tree->GetTreeDoc(), nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->GetSelectedIndex(), -1);

    // And a control deleted first leaves the model unbound.
    CTreeDoc other;
    Fill(other);
    {
        TestTree t2;
        t2.SetTreeDoc(&other);
    }
    EXPECT_EQ(other.GetTree(), nullptr);
}

TEST(Tree, FontOfTheSameLookIsNotRecreated) {
    QFont shell("MS Shell Dlg", 8);
    QFont sans("MS Sans Serif", 8);
    EXPECT_FALSE(Tree::FontNeedsChange(sans, shell));
    // The comparison is not symmetric: the same two fonts in the other order do need a change. A
    // different weight or size counts as well, as the cases below show.
    EXPECT_TRUE(Tree::FontNeedsChange(shell, sans));
    QFont bold = sans;
    bold.setBold(true);
    EXPECT_TRUE(Tree::FontNeedsChange(bold, shell));
    QFont bigger("MS Shell Dlg", 10);
    EXPECT_TRUE(Tree::FontNeedsChange(bigger, shell));
}

TEST(Tree, SelectedRedNodeShowsOnYellowOnlyWithFocus) {
    Bound b;
    Tree* t = b.tree;
    // A widget has the keyboard focus only while its window is active, so the window is activated
    // first.
    b.host->activateWindow();
    t->setFocus();
    QApplication::processEvents();
    t->SelectItem(2);
    t->GetControlItem(3)->setExpanded(true);
    b.model.SetColour(2, kTreeColourRed);
    QApplication::processEvents();
    auto background = [&](const QImage& img) {
        QRect r = t->visualItemRect(t->GetControlItem(2));
        // Samples near the right end of the row, clear of the short label, and maps the point to
        // the host because the picture is taken of the host.
        QPoint p = t->viewport()->mapTo(b.host.get(), QPoint(r.right() - 3, r.top() + 2));
        return img.pixelColor(p);
    };
    // White also has high red and green, so the low blue is what tells yellow from it.
    auto yellow = [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() < 80; };
    QImage focused = b.host->grab().toImage();
    focused.save("/tmp/trees_tree_focused.png");
    // Without the focus the colour check would say nothing about the drawing, so the test stops
    // here.
    ASSERT_TRUE(t->hasFocus());
    EXPECT_TRUE(yellow(background(focused))) << background(focused).name().toStdString();

    t->clearFocus();
    QApplication::processEvents();
    QImage unfocused = b.host->grab().toImage();
    unfocused.save("/tmp/trees_tree_unfocused.png");
    EXPECT_FALSE(yellow(background(unfocused))) << background(unfocused).name().toStdString();
    EXPECT_EQ(background(unfocused), t->palette().color(QPalette::Base));
    // A node of no special colour is drawn on the usual highlight.
    b.model.SetColour(2, 0);
    t->setFocus();
    QApplication::processEvents();
    QImage plain = b.host->grab().toImage();
    EXPECT_FALSE(yellow(background(plain)));
}

TEST(Tree, ItemsOfAnUnboundOrShortenedModelAreNotNodes) {
    // Between a change of the model and the next refresh the items still
    // stand for the old nodes; operations on them must not reach past the
    // model's nodes.
    struct Case { const char* what; int node; };
    const Case cases[] = {{"model unbound", 3}, {"model shortened", 6}};
    for (const Case& c : cases) {
        Bound b;
        Tree* t = b.tree;
        QPoint button;
        {
            // The button's position is taken while model and items still agree.
            QRect r = t->visualItemRect(t->GetControlItem(c.node));
            button = QPoint(r.left() - t->indentation() / 2, r.center().y());
        }
        if (std::string(c.what) == "model unbound") t->SetTreeDoc(nullptr);
        else b.model.RemoveItem(6);
        // The item still exists but its node does not, so the expansion is refused with 0.
        EXPECT_EQ(t->Expand(c.node, 3), 0) << c.what;
        Click(t->viewport(), button);  // the expand button of the stale item
        Click(t->viewport(), TextPoint(t, c.node));
        Key(t, Qt::Key_Space);
        t->Refresh();
        // Only the refresh drops the stale items: nothing remains without a model, and Input alone
        // remains once Output is removed.
        EXPECT_EQ(t->topLevelItemCount(), std::string(c.what) == "model unbound" ? 0 : 1) << c.what;
    }
}

TEST(Tree, ModelEditsThroughTheControl) {
    Bound b;
    Tree* t = b.tree;
    // An appended node gets its item at once, the others are kept.
    QTreeWidgetItem* kept = t->GetControlItem(2);
    int i = t->AppendNode(Node(7, "Extra", 6, kNodeCheckBox, kStateOff));
    // The new index is the old count, as nodes are appended at the end of the list.
    EXPECT_EQ(i, 11);
    EXPECT_EQ(t->GetControlItem(2), kept);
    ASSERT_NE(t->GetControlItem(11), nullptr);
    EXPECT_EQ(t->GetControlItem(11)->parent(), t->GetControlItem(6));
    EXPECT_EQ(t->GetItemImage(11), Tree::kImageCheckOff);
    EXPECT_EQ(t->GetControlItem(11)->text(0), "Extra");

    t->RemoveNode(3);  // Loads with its two cases
    // Twelve nodes less the folder and its two children. Later nodes move down, so Output is now
    // node 3.
    EXPECT_EQ(b.model.GetCount(), 9);
    EXPECT_EQ(t->GetControlItem(0)->childCount(), 2);

    // Size branches under the strand and wire nodes.
    CTreeDoc materials(nullptr, "Materials");
    materials.AddItem(CTreeItemDoc(-1, 21495, -1, kNodeFolder, kStateExpanded));
    materials.AddItem(CTreeItemDoc(-1, 21713, -1, kNodeFolder, kStateExpanded));
    t->SetTreeDoc(&materials);
    // Binding another model does not rebuild the items by itself.
    t->Refresh();
    t->AddStrandSizeNodes({"S1 12.7 mm", "S2 15.2 mm"});
    t->AppendStrandSizeNode();
    t->AppendWireSizeNode();
    EXPECT_EQ(materials.GetStrandSizeCount(), 3);
    EXPECT_EQ(t->GetControlItem(0)->childCount(), 3);
    // Two sizes were added with labels, so the appended one is numbered 3.
    EXPECT_EQ(t->GetControlItem(0)->child(2)->text(0), "Size3");
    EXPECT_EQ(t->GetControlItem(1)->childCount(), 1);
    // An appended size is a small branch of its own, with two nodes below it.
    EXPECT_EQ(t->GetControlItem(1)->child(0)->childCount(), 2);
    t->AddWireSizeNodes({"W1"});
    EXPECT_EQ(t->GetControlItem(1)->child(0)->text(0), "W1");
    t->RemoveStrandSizeNodes();
    t->RemoveWireSizeNodes();
    // Removing the sizes takes their sub-nodes along, which leaves just the two folders.
    EXPECT_EQ(materials.GetCount(), 2);
    EXPECT_EQ(t->GetControlItem(0)->childCount(), 0);
    // The local materials model is destroyed before the fixture, so the control is given its own
    // model back first.
    t->SetTreeDoc(&b.model);
    t->Refresh();
}
