// The pictures of single records beside the geometry and steps grids, made
// when a pane first asks for them: after the edits a user makes on a frame
// made by File > New > Frame, the pictures are those of a second document
// that reads the frame from the file it was saved to and shows its
// pictures at once.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "document/dataset/FrameItemDataSet.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "tests/app/NewFrameCommand.h"

namespace record_pictures_path_test {

// The data sets with record pictures: spans, columns, beams, drop panels,
// transverse beams, steps.
constexpr int kPictureItems[] = {1, 2, 3, 4, 5, 8};

void DescribeShape(std::ostringstream& out, const Shape2D* s) {
    out << " [" << s->ownerId << "," << s->ownerRecord << "," << s->colour;
    if (const auto* t = dynamic_cast<const TrapezoidShape*>(s))
        out << " T " << t->topLeftX << " " << t->topRightX << " " << t->bottomLeftX << " " << t->bottomRightX << " "
            << t->topY << " " << t->bottomY;
    else if (const auto* c = dynamic_cast<const CircleShape*>(s))
        out << " C " << c->centreX << " " << c->centreY << " " << c->diameter;
    out << "]";
}

void DescribeBounds(std::ostringstream& out, const CFRect& b) {
    out << " bounds " << b.minX << " " << b.minY << " " << b.maxX << " " << b.maxY << "\n";
}

// What the panes of each data set show, record by record (left pane, then
// right), as the graphics panes ask for them, with the bounds they fit
// the pictures to.
std::string PanePictures(CFrameDoc& doc) {
    std::ostringstream out;
    FrameDataSets* sets = doc.GetDataSets();
    for (int id : kPictureItems) {
        auto* set = dynamic_cast<FrameItemDataSet*>(sets->GetItem(id, 0));
        if (!set) continue;
        const int records = set->GetRecordCount(id, 0, nullptr);
        out << "item " << id << " records " << records << "\n";
        for (int r = 0; r < records; ++r)
            for (int pane = 0; pane < 2; ++pane) {
                FrameItemDataSet::ShapeList shapes;
                CFRect bounds;
                set->GetPaneRecordShapes(shapes, r, pane, &bounds, id);
                out << " record " << r << " pane " << pane << ":";
                for (const Shape2D* s : shapes) DescribeShape(out, s);
                DescribeBounds(out, bounds);
            }
    }
    return out.str();
}

// The whole cache of each data set as the tests see it.
std::string CachedPictures(CFrameDoc& doc) {
    std::ostringstream out;
    FrameDataSets* sets = doc.GetDataSets();
    for (int id : kPictureItems) {
        auto* set = dynamic_cast<FrameItemDataSet*>(sets->GetItem(id, 0));
        if (!set) continue;
        const auto& cache = set->GetRecordShapeCache();
        out << "item " << id << " sub-grids " << cache.size() << "\n";
        for (size_t g = 0; g < cache.size(); ++g)
            for (size_t r = 0; r < cache[g].size(); ++r)
                for (size_t p = 0; p < 2; ++p) {
                    out << " " << g << "/" << r << "/" << p << ":";
                    for (const Shape2D* s : cache[g][r][p]) DescribeShape(out, s);
                    out << "\n";
                }
        DescribeBounds(out, set->GetRecordBounds());
    }
    return out.str();
}

class RecordPicturesPath : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame of three spans of the structural system, with the
    // typical dimensions.
    CFrameDoc* NewFrameOfSystem(int system) {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        return NewFrameBy([system](D& d) {
            d.SelectComboFromWindow(D::kSystem, system);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
    }
    // A number typed into a cell of a grid and accepted, as the grid view
    // stores and reports it.
    static void TypeCell(CGridDataItem& item, int gridId, int col, int row, float value) {
        CellValueRef ref;
        ASSERT_TRUE(item.GetCellValuePointer(ref, col, row, gridId, 0, nullptr)) << gridId << " " << col << " " << row;
        ASSERT_NE(ref.AsFloat(), nullptr);
        *ref.AsFloat() = value;
        ASSERT_TRUE(item.IsCellValueValid(col, row, gridId, 0, nullptr));
        item.OnCellValueChanged(col, row, 0, gridId, 0, nullptr);
    }
public:
    // The document saved under the name and opened again by File > Open
    // in a second document.
    CFrameDoc* SavedAndOpened(CFrameDoc& doc, const std::string& name) {
        const std::string path = folder_ + name;
        EXPECT_TRUE(doc.OnSaveDocument(path));
        doc.SetModifiedFlag(false);
        auto* read = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
        EXPECT_NE(read, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        return read;
    }
};

TEST_F(RecordPicturesPath, AfterTheEditsThePanesShowWhatAFreshReadOfTheSavedFrameShows) {
    struct Case {
        const char* what;
        int system;
        // Whether the panes were shown once before the edits.
        bool shownBefore;
        // The user's edits; the document whose pictures are asked for.
        std::function<CFrameDoc*(RecordPicturesPath&, CFrameDoc&)> edit;
    };
    auto typed = [](int item, int grid, int col, int row, float value) {
        return [=](RecordPicturesPath&, CFrameDoc& doc) {
            TypeCell(*doc.GetDataSets()->GetItem(item, 0), grid, col, row, value);
            return &doc;
        };
    };
    const Case cases[] = {
        {"nothing edited", 7, false, [](RecordPicturesPath&, CFrameDoc& doc) { return &doc; }},
        {"a span's slab depth changed", 7, false, typed(1, 1, 1, 2, 320.0f)},
        {"a span's slab depth changed after the panes were shown", 7, true, typed(1, 1, 1, 2, 320.0f)},
        {"a drop panel added", 1, false, typed(4, 4, 0, 1, 450.0f)},
        {"a drop panel removed", 1, false,
         [](RecordPicturesPath&, CFrameDoc& doc) {
             TypeCell(*doc.GetDataSets()->GetItem(4, 0), 4, 0, 2, 450.0f);
             TypeCell(*doc.GetDataSets()->GetItem(4, 0), 4, 0, 2, 0.0f);
             return &doc;
         }},
        {"a beam's top width changed", 7, false, typed(3, 3, 1, 1, 750.0f)},
        {"a beam's top width changed after the panes were shown", 7, true, typed(3, 3, 1, 1, 750.0f)},
        {"a span inserted", 7, false,
         [](RecordPicturesPath&, CFrameDoc& doc) {
             EXPECT_TRUE(doc.GetDataSets()->InsertSpans(2, 1, 0, 0));
             return &doc;
         }},
        {"a span inserted after the panes were shown", 7, true,
         [](RecordPicturesPath&, CFrameDoc& doc) {
             EXPECT_TRUE(doc.GetDataSets()->InsertSpans(2, 1, 0, 0));
             return &doc;
         }},
        {"a span deleted", 8, false,
         [](RecordPicturesPath&, CFrameDoc& doc) {
             EXPECT_TRUE(doc.GetDataSets()->DeleteSpans(2, 1, 1));
             return &doc;
         }},
        {"a span deleted after the panes were shown", 8, true,
         [](RecordPicturesPath&, CFrameDoc& doc) {
             EXPECT_TRUE(doc.GetDataSets()->DeleteSpans(2, 1, 1));
             return &doc;
         }},
        {"the data sets copied, as an undo step keeps them, and the copy shown", 7, false,
         [](RecordPicturesPath&, CFrameDoc& doc) {
             TypeCell(*doc.GetDataSets()->GetItem(1, 0), 1, 1, 1, 280.0f);
             // The copy takes the pictures still to be built and builds them
             // of its own data.
             std::unique_ptr<CGridDataItemList> copy(doc.GetDataSets()->Clone());
             auto* spans = dynamic_cast<FrameItemDataSet*>(copy->GetItem(1, 0));
             auto* own = doc.GetDataSets()->GetSpansDataSet();
             EXPECT_TRUE(own->HasStaleRecordPictures());
             std::ostringstream a, b;
             for (const auto* cache : {&spans->GetRecordShapeCache(), &own->GetRecordShapeCache()}) {
                 std::ostringstream& out = cache == &own->GetRecordShapeCache() ? b : a;
                 for (const auto& rec : (*cache)[0])
                     for (const auto& pane : rec)
                         for (const Shape2D* s : pane) DescribeShape(out, s);
             }
             EXPECT_EQ(a.str(), b.str());
             EXPECT_FALSE(a.str().empty());
             return &doc;
         }},
        {"the frame read back by a second document, then a span's depth changed", 7, false,
         [](RecordPicturesPath& t, CFrameDoc& doc) {
             CFrameDoc* read = t.SavedAndOpened(doc, "read-back.kpf");
             if (read) TypeCell(*read->GetDataSets()->GetItem(1, 0), 1, 1, 3, 300.0f);
             return read;
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrameDoc* doc = NewFrameOfSystem(c.system);
        ASSERT_NE(doc, nullptr);
        // New Frame leaves every picture to be built when it is asked for.
        EXPECT_TRUE(doc->GetDataSets()->GetSpansDataSet()->HasStaleRecordPictures());
        if (c.shownBefore) PanePictures(*doc);
        CFrameDoc* edited = c.edit(*this, *doc);
        ASSERT_NE(edited, nullptr);
        // The edited frame builds what is stale now; then it is saved and a
        // second document (the frame window takes one frame at a time)
        // reads it and shows its pictures at once.
        const std::string editedPanes = PanePictures(*edited);
        const std::string editedCache = CachedPictures(*edited);
        CFrameDoc* fresh = SavedAndOpened(*edited, "case" + std::to_string(++n) + ".kpf");
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(fresh->GetDataSets(), nullptr);
        EXPECT_EQ(editedPanes, PanePictures(*fresh));
        EXPECT_EQ(editedCache, CachedPictures(*fresh));
        EXPECT_NE(editedPanes.find(" record 2 pane 1: [4,"), std::string::npos);
        fresh->SetModifiedFlag(false);
    }
}

}  // namespace record_pictures_path_test
