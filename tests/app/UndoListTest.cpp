#include <gtest/gtest.h>

#include "app/UndoList.h"
#include "document/DruxDoc.h"
#include "foundation/UnitFormat.h"
#include "platform/Ports.h"

namespace {

// A document whose whole content is one text; copies count themselves.
class TextDoc : public CDruxDoc {
public:
    static int alive;
    std::string content;
    bool failClone = false;
    TextDoc() { ++alive; }
    TextDoc(const TextDoc& o) : CDruxDoc(o), content(o.content) { ++alive; }
    ~TextDoc() override { --alive; }
    std::string GetFileExtension() const override { return ".kpf"; }
    CDruxDoc* Clone() override { return failClone ? nullptr : new TextDoc(*this); }
    void CopyFrom(CDruxDoc* other) override {
        if (auto* t = dynamic_cast<TextDoc*>(other)) content = t->content;
    }
};
int TextDoc::alive = 0;

class OtherDoc : public CDruxDoc {
public:
    std::string GetFileExtension() const override { return ".kpx"; }
    CDruxDoc* Clone() override { return new OtherDoc(*this); }
};

// Records "Initial" and then each change of the list.
void Record(CUndoList& list, TextDoc& doc, std::initializer_list<const char*> changes) {
    for (const char* c : changes) {
        doc.content = c;
        list.Add(c, &doc);
    }
}

std::string UndoText(const CUndoList& l, const CDruxDoc* d) {
    UndoCommandState s;
    l.OnUpdateUndo(d, s);
    return s.text + (s.enabled ? " [on]" : " [off]");
}
std::string RedoText(const CUndoList& l, const CDruxDoc* d) {
    UndoCommandState s;
    l.OnUpdateRedo(d, s);
    return s.text + (s.enabled ? " [on]" : " [off]");
}

}  // namespace

TEST(UndoList, CapacityZeroRecordsNothing) {
    TextDoc doc;
    CUndoList list(0);
    list.Add("Initial", &doc);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetIndex(), -1);
    EXPECT_EQ(UndoText(list, &doc), "Undo\tCtrl+Z [off]");
    EXPECT_EQ(RedoText(list, &doc), "Redo\tCtrl+Y [off]");
    EXPECT_FALSE(list.Undo(&doc, 1));
    list.Clear();
    EXPECT_EQ(list.GetIndex(), -1);
}

TEST(UndoList, FullListDropsTheOldestAndUndoWalksBack) {
    TextDoc doc;
    CUndoList list(5);
    Record(list, doc, {"Initial", "a", "b", "c", "d", "e", "f"});
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetIndex(), 5);
    EXPECT_EQ(list.GetLabel(0), "a");
    const char* expect[] = {"e", "d", "c", "b", "a"};
    for (const char* want : expect) {
        ASSERT_TRUE(list.CanUndo(&doc));
        EXPECT_TRUE(list.Undo(&doc, 1));
        EXPECT_EQ(doc.content, want);
    }
    EXPECT_FALSE(list.CanUndo(&doc));
    EXPECT_TRUE(list.Redo(&doc, 3));
    EXPECT_EQ(doc.content, "d");
    EXPECT_FALSE(list.CanUndo(nullptr));
    EXPECT_FALSE(list.CanRedo(nullptr));
}

TEST(UndoList, NewChangeAfterUndoDropsTheRedoSteps) {
    TextDoc doc;
    CUndoList list(5);
    Record(list, doc, {"Initial", "a", "b", "c"});
    list.Undo(&doc, 2);
    EXPECT_EQ(doc.content, "a");
    Record(list, doc, {"x"});
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetLabel(2), "x");
    EXPECT_FALSE(list.CanRedo(&doc));
    EXPECT_EQ(TextDoc::alive, 1 + 3);  // the dropped copies are gone
}

TEST(UndoList, MenuTextsNameTheStepsAroundTheCurrentOne) {
    TextDoc doc;
    CUndoList list(5);
    Record(list, doc, {"Initial", "a", "b", "c"});
    EXPECT_EQ(UndoText(list, &doc), "Undo c\tCtrl+Z [on]");
    EXPECT_EQ(RedoText(list, &doc), "Redo\tCtrl+Y [off]");
    list.Undo(&doc, 1);
    EXPECT_EQ(UndoText(list, &doc), "Undo b\tCtrl+Z [on]");
    EXPECT_EQ(RedoText(list, &doc), "Redo c\tCtrl+Y [on]");
    EXPECT_EQ(UndoText(list, nullptr), "Undo\tCtrl+Z [off]");
}

TEST(UndoList, CapacityChangesKeepTheCurrentStep) {
    struct Case { int undos, capacity, wantCount, wantIndex; const char* wantCurrent; };
    const Case cases[] = {
        {0, 2, 3, 2, "e"},   // the three newest steps stay
        {0, 9, 6, 5, "e"},
        {3, 1, 4, 0, "b"},   // undone steps: the current one is kept
        {5, 0, 6, 0, "Initial"},
    };
    for (const Case& c : cases) {
        TextDoc doc;
        CUndoList list(5);
        Record(list, doc, {"Initial", "a", "b", "c", "d", "e"});
        list.Undo(&doc, c.undos);
        list.SetCapacity(c.capacity);
        EXPECT_EQ(list.GetCount(), c.wantCount) << c.capacity;
        EXPECT_EQ(list.GetIndex(), c.wantIndex) << c.capacity;
        EXPECT_EQ(list.GetLabel(list.GetIndex()), c.wantCurrent) << c.capacity;
        EXPECT_GE(list.GetIndex(), 0);
        EXPECT_LT(list.GetIndex(), list.GetCount());
    }
}

TEST(UndoList, CountsOutsideTheListAreRefused) {
    TextDoc doc;
    CUndoList list(5);
    Record(list, doc, {"Initial", "a"});
    EXPECT_FALSE(list.Undo(&doc, 2));
    EXPECT_FALSE(list.Redo(&doc, 1));
    EXPECT_FALSE(list.Undo(nullptr, 1));
    EXPECT_EQ(list.GetIndex(), 1);
    EXPECT_EQ(doc.content, "a");
}

TEST(UndoList, FailedSnapshotShowsTheMemoryMessage) {
    plat::DefaultHeadlessUi().Reset();
    TextDoc doc;
    CUndoList list(5);
    Record(list, doc, {"Initial"});
    doc.failClone = true;
    Record(list, doc, {"a"});
    EXPECT_EQ(list.GetCount(), 1);
    ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u);
    EXPECT_NE(plat::DefaultHeadlessUi().messages[0].text.find("not enough memory"), std::string::npos);
    EXPECT_EQ(plat::DefaultHeadlessUi().messages[0].style & plat::MsgIconMask, unsigned(plat::MsgIconError));
    plat::DefaultHeadlessUi().Reset();
}

TEST(UndoList, RestoringPutsBackTheGridColumnCountsOfTheStep) {
    const GridColumnTable saved = CUnitFormat::GetGridColumnTable();
    TextDoc doc;
    CUndoList list(5);
    GridColumnTable first = {{1, 4}, {2, 7}};
    doc.SetGridColumnTable(first);
    Record(list, doc, {"Initial"});
    doc.SetGridColumnTable({{1, 5}});
    Record(list, doc, {"a"});
    list.Undo(&doc, 1);
    EXPECT_EQ(CUnitFormat::GetGridColumnTable(), first);
    // A copy of another class is not applied; the table is still replaced.
    OtherDoc other;
    other.SetGridColumnTable({{9, 9}});
    CUndoList mixed(5);
    mixed.Add("Initial", &other);
    mixed.Add("x", &doc);
    doc.content = "live";
    EXPECT_TRUE(mixed.Undo(&doc, 1));
    EXPECT_EQ(doc.content, "live");
    EXPECT_EQ(CUnitFormat::GetGridColumnTable(), (GridColumnTable{{9, 9}}));
    CUnitFormat::SetGridColumnTable(saved);
}

TEST(UndoList, DestroyingTheListDeletesEveryCopy) {
    const int before = TextDoc::alive;
    {
        TextDoc doc;
        CUndoList list(3);
        Record(list, doc, {"Initial", "a", "b", "c", "d"});
        EXPECT_EQ(TextDoc::alive, before + 1 + 4);
    }
    EXPECT_EQ(TextDoc::alive, before);
}
