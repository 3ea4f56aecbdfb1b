// Comments in a report's glyph tree: their anchors, their return into a
// rebuilt tree, and the records that inserting, editing and removing keep.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/CommentList.h"
#include "platform/Archive.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReportSettings.h"
#include "graphics/TextGlyph.h"
#include "reports/ReportComments.h"

namespace {

// A composed report: the root, two report items (ids 3 and 8) with three
// and two charts (plain glyphs here).
struct Report {
    HeadlessViewWindow window;
    PrintViewState view{&window};
    std::unique_ptr<CGlyph> root;
    Report() {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
        root = std::make_unique<CGlyph>(&view);
        for (const auto& [id, n] : {std::pair{3, 3}, std::pair{8, 2}}) {
            auto* item = new CGlyph(&view);
            item->SetItemId(id);
            for (int k = 0; k < n; ++k) item->AddChild(new CGlyph(&view));
            root->AddChild(item);
        }
    }
    CGlyph* Item(int i) const { return root->GetChild(i); }
};

TEST(ReportComments, AnchorsCountFromTheRootAndTheItemsGlyph) {
    Report r;
    int id = 0, depth = 0;
    std::vector<int> path;
    ASSERT_TRUE(GetCommentAnchor(&id, &depth, &path, 2, r.Item(1), -1));
    EXPECT_EQ(id, 8);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(path, (std::vector<int>{0, 1, 2}));
    // Under the root itself no glyph carries an id: the view node stands in.
    EXPECT_FALSE(GetCommentAnchor(&id, &depth, &path, 1, r.root.get(), -1));
    ASSERT_TRUE(GetCommentAnchor(&id, &depth, &path, 1, r.root.get(), 139));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(depth, -1);
    EXPECT_EQ(path, (std::vector<int>{139, 0, 1}));
}

TEST(ReportComments, StoredCommentsComeBackAfterTheirGlyph) {
    CommentList comments;
    {
        Report r;
        ASSERT_NE(InsertComment(r.Item(0)->GetChild(1), comments, {"after the second"}, -1), nullptr);
        // After the last child of the second item: appended.
        ASSERT_NE(InsertComment(r.Item(1)->GetChild(1), comments, {"at the end", ""}, -1), nullptr);
        EXPECT_EQ(r.Item(0)->GetChildCount(), 4);
        EXPECT_NE(dynamic_cast<CCommentGlyph*>(r.Item(1)->GetChild(2)), nullptr);
    }
    ASSERT_EQ(comments.GetCount(), 2);
    Report rebuilt;
    AddCommentGlyphs(rebuilt.root.get(), comments, &rebuilt.view, false);
    auto* first = dynamic_cast<CCommentGlyph*>(rebuilt.Item(0)->GetChild(2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLines()[0].text, "after the second");
    auto* second = dynamic_cast<CCommentGlyph*>(rebuilt.Item(1)->GetChild(2));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetLines().size(), 2u);  // an empty line stays a line
    // A report whose item has fewer charts now: the comment finds no place.
    Report shorter;
    shorter.Item(0)->RemoveChild(2);
    shorter.Item(0)->RemoveChild(1);
    AddCommentGlyphs(shorter.root.get(), comments, &shorter.view, false);
    EXPECT_EQ(shorter.Item(0)->GetChildCount(), 1);
}

TEST(ReportComments, ACommentStoredAsFirstChildIsNeverShown) {
    CommentList comments;
    comments.Insert(3, 1, {0, 0, 0}, {"first"});
    Report r;
    AddCommentGlyphs(r.root.get(), comments, &r.view, false);
    EXPECT_EQ(r.Item(0)->GetChildCount(), 3);
}

TEST(ReportComments, EditAndRemoveKeepTheRecords) {
    CommentList comments;
    Report r;
    CCommentGlyph* c = InsertComment(r.Item(0)->GetChild(0), comments, {"one"}, -1);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(EditComment(c, comments, SplitCommentText("two\r\nthree")));
    EXPECT_EQ(comments.GetAt(0)->GetLines(), (std::vector<std::string>{"two", "three"}));
    EXPECT_EQ(c->GetLines().size(), 2u);
    c->SetSelected(true);
    EXPECT_EQ(FindSelectedComment(r.root.get()), c);
    ASSERT_TRUE(RemoveComment(c, comments));
    EXPECT_EQ(comments.GetCount(), 0);
    EXPECT_EQ(r.Item(0)->GetChildCount(), 3);
    InsertComment(r.Item(0)->GetChild(0), comments, {"a"}, -1);
    InsertComment(r.Item(1)->GetChild(0), comments, {"b"}, -1);
    RemoveAllComments(r.root.get(), comments);
    EXPECT_EQ(comments.GetCount(), 0);
    EXPECT_EQ(r.Item(0)->GetChildCount() + r.Item(1)->GetChildCount(), 5);
}

TEST(ReportComments, DialogTextSplitsIntoLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one", {"one"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommentText(c.text), c.lines) << c.text;
}

}  // namespace

TEST(ReportComments, NextAndPreviousSelectTheCommentsInTreeOrder) {
    Report r;
    CommentList comments;
    CCommentGlyph* a = InsertComment(r.Item(0)->GetChild(0), comments, {"a"}, -1);  // item 0, place 1
    CCommentGlyph* b = InsertComment(r.Item(1)->GetChild(0), comments, {"b"}, -1);  // item 1, place 1
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Nothing selected: Next finds the first, Previous the last.
    EXPECT_EQ(SelectNextComment(r.root.get(), true), a);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(SelectNextComment(r.root.get(), true), b);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    // None after the last: the selection is cleared.
    EXPECT_EQ(SelectNextComment(r.root.get(), true), nullptr);
    EXPECT_EQ(FindSelectedGlyph(r.root.get()), nullptr);
    EXPECT_EQ(SelectNextComment(r.root.get(), false), b);
    EXPECT_EQ(SelectNextComment(r.root.get(), false), a);
    // From a selected chart between the two, either way.
    r.Item(0)->GetChild(2)->SetSelected(true);
    a->SetSelected(false);
    EXPECT_EQ(SelectNextComment(r.root.get(), true), b);
    r.Item(0)->GetChild(2)->SetSelected(true);
    b->SetSelected(false);
    EXPECT_EQ(SelectNextComment(r.root.get(), false), a);
    EXPECT_FALSE(r.Item(0)->GetChild(2)->IsSelected());
}

// The comment records' paths as the commands change them: a comment
// inserted at a position moves the later comments under the same parent
// of the same report item one place on, a removed one moves them back;
// comments of another item or under another parent keep their paths.
TEST(ReportComments, RecordPathsShiftWithInsertAndRemove) {
    struct Entry {
        int itemId, depth;
        std::vector<int> path;
    };
    struct Case {
        const char* what;
        std::vector<Entry> before;
        bool insert;
        Entry at;
        std::vector<std::vector<int>> after;  // the paths of `before`, in order
    } cases[] = {
        {"insert before two siblings", {{5, 0, {0, 2, 1}}, {5, 0, {0, 2, 3}}}, true, {5, 0, {0, 2, 1}},
         {{0, 2, 2}, {0, 2, 4}}},
        {"insert between them", {{5, 0, {0, 2, 1}}, {5, 0, {0, 2, 3}}}, true, {5, 0, {0, 2, 2}},
         {{0, 2, 1}, {0, 2, 4}}},
        {"remove the first", {{5, 0, {0, 2, 2}}, {5, 0, {0, 2, 4}}}, false, {5, 0, {0, 2, 2}}, {{0, 2, 3}}},
        {"remove a place without a comment closes the gap", {{5, 0, {0, 2, 4}}}, false, {5, 0, {0, 2, 2}},
         {{0, 2, 3}}},
        {"another report item keeps its path", {{6, 0, {0, 2, 1}}}, true, {5, 0, {0, 2, 1}}, {{0, 2, 1}}},
        {"another parent keeps its path", {{5, 0, {0, 3, 1}}}, true, {5, 0, {0, 2, 1}}, {{0, 3, 1}}},
        {"only the part below the item's glyph counts", {{5, 1, {7, 2, 1}}}, true, {5, 1, {0, 2, 1}},
         {{7, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommentList list;
        for (const Entry& e : c.before) list.Insert(e.itemId, e.depth, e.path, {"text"});
        if (c.insert) list.Insert(c.at.itemId, c.at.depth, c.at.path, {"new"});
        else list.Remove(c.at.itemId, c.at.depth, c.at.path);
        std::vector<std::vector<int>> paths;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i)->GetLines() != std::vector<std::string>{"new"}) paths.push_back(list.GetAt(i)->GetPath());
        EXPECT_EQ(paths, c.after);
    }
}

// Sorted by path element by element, a path before the longer paths it
// begins; entries without lines are written and read back without lines.
TEST(ReportComments, RecordsSortByPathAndKeepEmptyEntries) {
    struct Case {
        std::vector<std::vector<int>> paths;
        std::vector<std::vector<int>> sorted;
    } cases[] = {
        {{{3}, {2, 1, 0}, {2, 1}}, {{2, 1}, {2, 1, 0}, {3}}},
        {{{1, 10}, {0, 9}}, {{0, 9}, {1, 10}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        CommentList list;
        for (const auto& p : c.paths) list.Insert(1, -1, p, {});
        list.Sort();
        std::vector<std::vector<int>> out;
        for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetAt(i)->GetPath());
        EXPECT_EQ(out, c.sorted);
        Archive stored(Archive::store);
        list.Serialize(stored);
        CommentList back;
        Archive read(stored.TakeBytes());
        back.Serialize(read);
        ASSERT_EQ(back.GetCount(), list.GetCount());
        for (int i = 0; i < back.GetCount(); ++i) {
            EXPECT_EQ(back.GetAt(i)->GetPath(), c.sorted[static_cast<size_t>(i)]);
            EXPECT_TRUE(back.GetAt(i)->GetLines().empty());
        }
    }
}

// A stored list reads back whole, lines of every length form and long
// lists of lines included; a damaged one (cut anywhere, a count out of
// range, a wide-character line) is refused with its cause and leaves the
// list it was read into as it was.
TEST(ReportComments, StoredListsReadBackWholeOrNotAtAll) {
    CommentList list;
    list.Insert(3, 0, {0, 2, 1}, {"", "short", std::string(300, 'x'), std::string(70000, 'y')});
    list.Insert(8, -1, {}, std::vector<std::string>(5000, "line"));
    list.Insert(8, 1, {4, 0}, {"last"});
    Archive stored(Archive::store);
    list.Serialize(stored);
    const std::vector<uint8_t> bytes = stored.TakeBytes();

    CommentList back;
    back.Insert(1, 0, {7}, {"before"});
    Archive in(bytes);
    back.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(back.GetCount(), list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) {
        EXPECT_EQ(back.GetAt(i)->GetItemId(), list.GetAt(i)->GetItemId());
        EXPECT_EQ(back.GetAt(i)->GetDepth(), list.GetAt(i)->GetDepth());
        EXPECT_EQ(back.GetAt(i)->GetPath(), list.GetAt(i)->GetPath());
        EXPECT_EQ(back.GetAt(i)->GetLines(), list.GetAt(i)->GetLines());
    }

    // A small list: two entries, the second's lines at the end.
    CommentList small;
    small.Insert(3, 0, {0, 2}, {"a", std::string(300, 'x')});
    small.Insert(5, 1, {1, 4}, {"b", "cd"});
    Archive smallStored(Archive::store);
    small.Serialize(smallStored);
    const std::vector<uint8_t> smallBytes = smallStored.TakeBytes();
    // The second entry starts after the count, the first entry's path (2),
    // ids and line count (4 + 8 + 8 + 4 bytes) and its lines (2 + 303).
    const size_t second = 4 + 4 + 8 + 8 + 4 + 2 + 303;
    ASSERT_EQ(smallBytes[second], 2);  // its path length
    struct Damage {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        int cause;
    };
    const size_t lastLine = smallBytes.size() - 3;
    const Damage damages[] = {
        {"a path longer than any", second, {0x00, 0x80, 0x00, 0x00}, ArchiveException::badIndex},
        {"a negative line count", second + 4 + 8 + 8, {0xFF, 0xFF, 0xFF, 0xFF}, ArchiveException::badIndex},
        {"a line count beyond the bytes", second + 4 + 8 + 8, {0x10, 0x00, 0x00, 0x00}, ArchiveException::endOfFile},
        {"a wide-character line", lastLine, {0xFF, 0xFE, 0xFF}, ArchiveException::badIndex},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<uint8_t> damaged = smallBytes;
        std::copy(d.bytes.begin(), d.bytes.end(), damaged.begin() + static_cast<long>(d.at));
        Archive bad(damaged, "f.kpf");
        try {
            back.Serialize(bad);
            ADD_FAILURE() << "read";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, d.cause);
            EXPECT_EQ(e.fileName, "f.kpf");
        }
        ASSERT_EQ(back.GetCount(), list.GetCount());
        EXPECT_EQ(back.GetAt(2)->GetLines(), list.GetAt(2)->GetLines());
    }
    for (size_t cut = 0; cut < smallBytes.size(); ++cut) {
        Archive bad(std::vector<uint8_t>(smallBytes.begin(), smallBytes.begin() + static_cast<long>(cut)));
        try {
            back.Serialize(bad);
            ADD_FAILURE() << "read cut at " << cut;
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::endOfFile) << cut;
        }
        ASSERT_EQ(back.GetCount(), list.GetCount()) << cut;
    }
}
