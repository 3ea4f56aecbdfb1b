// A frame importing the materials of the current materials document: its
// materials tree becomes a copy of the materials document's, with one size
// branch per strand and wire size of the items it took over, and the tree
// control showing it is refreshed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/DefStrand.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "tests/document/FrameDocTestSupport.h"
#include "ui/tree/TreeDoc.h"

using framedoctest::FrameDocFixture;

namespace {

constexpr int kMaterialsLabel = 21491;
constexpr int kStrandLabel = 21495;
constexpr int kWireLabel = 21713;

// A size table: a strand (31) or wire (38) item with a number of size rows.
class SizesItem : public CGridDataItem {
public:
    SizesItem(CGridDataItemList* owner, int id, int rows) : CGridDataItem(owner), rows_(rows) { SetId(id); }
    CGridDataItem* Clone(CGridDataItemList* owner) const override {
        auto* copy = new SizesItem(owner, GetId(), rows_);
        return copy;
    }
    int GetRecordCount(int, int, DocView*) override { return rows_; }

private:
    int rows_;
};

// A materials document with strand and wire sizes and its materials tree.
class SizesDoc : public CDruxDoc {
public:
    SizesDoc(int strands, int wires) {
        // Only the items below, not the ones a materials file starts with.
        list_.SetDocument(this);
        list_.AddItem(new SizesItem(&list_, 31, strands));
        list_.AddItem(new SizesItem(&list_, 38, wires));
        auto* tree = new CTreeDoc(this, kMaterialsLabel);
        tree->AddItem(CTreeItemDoc(-1, kMaterialsLabel, -1, kNodeFolder, kStateExpanded));
        tree->AddItem(CTreeItemDoc(31, kStrandLabel, 0, kNodeFolder, kStateExpanded));
        tree->AddItem(CTreeItemDoc(38, kWireLabel, 0, kNodeFolder, kStateExpanded));
        SetMaterialsTreeDoc(tree);
    }
    int GetTemplateId() const override { return 232; }
    std::string GetFileExtension() const override { return ".kmc"; }
    CGridDataItemList* GetItemList() override { return &list_; }
    CGridDataItemList* GetDataItemList() override { return &list_; }

private:
    CMaterialDataItemList list_;
};

class RefreshRecordingWindow : public doctest::RecordingWindow {
public:
    void RefreshTree(CTreeDoc* model) override { refreshed.push_back(model); }
    std::vector<CTreeDoc*> refreshed;
};

class MaterialsImport : public FrameDocFixture {
protected:
    void TearDown() override {
        if (GetMainFrame()->GetCurrentDoc(232) == materials_.get()) GetMainFrame()->SetCurrentDoc(232, nullptr);
        materials_.reset();
        FrameDocFixture::TearDown();
    }
    std::unique_ptr<SizesDoc> materials_;
};

}  // namespace

TEST_F(MaterialsImport, TheFrameCopiesTheMaterialsTreeAndRebuildsItsSizeBranches) {
    RefreshRecordingWindow refreshes;
    SetDocWindow(&refreshes);
    materials_ = std::make_unique<SizesDoc>(2, 1);
    GetMainFrame()->SetCurrentDoc(232, materials_.get());

    CFrameDoc* frame = NewFrame();
    ASSERT_NE(frame, nullptr);
    CTreeDoc* tree = frame->GetMaterialsTreeDoc();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree, materials_->GetMaterialsTreeDoc());
    EXPECT_EQ(tree->GetOwnerDoc(), frame);
    EXPECT_EQ(tree->GetStrandSizeCount(), 2);
    EXPECT_EQ(tree->GetWireSizeCount(), 1);
    std::vector<int> strands = tree->GetChildren(tree->FindStrandNode());
    ASSERT_EQ(strands.size(), 2u);
    EXPECT_EQ(tree->GetLabel(strands[0]), "Size1");
    EXPECT_EQ(tree->GetLabel(strands[1]), "Size2");
    // The materials document keeps its own tree as it was.
    EXPECT_EQ(materials_->GetMaterialsTreeDoc()->GetCount(), 3);
    // Only the refresh of the control is the window side's.
    EXPECT_NE(std::find(refreshes.refreshed.begin(), refreshes.refreshed.end(), tree), refreshes.refreshed.end());

    // A second import of other sizes rebuilds the branches in the same model.
    SizesDoc other(1, 3);
    ASSERT_TRUE(frame->ImportMaterials(&other));
    EXPECT_EQ(frame->GetMaterialsTreeDoc(), tree);
    EXPECT_EQ(tree->GetStrandSizeCount(), 1);
    EXPECT_EQ(tree->GetWireSizeCount(), 3);
    SetDocWindow(&window);
}

namespace {

// A materials document with the items a materials file starts with.
class DefaultMaterialsDoc : public CDruxDoc {
public:
    DefaultMaterialsDoc() {
        defitem::InstallItemFactories();
        list_ = std::make_unique<CMaterialDataItemList>(this);
        auto* tree = new CTreeDoc(this, kMaterialsLabel);
        tree->AddItem(CTreeItemDoc(-1, kMaterialsLabel, -1, kNodeFolder, kStateExpanded));
        tree->AddItem(CTreeItemDoc(31, kStrandLabel, 0, kNodeFolder, kStateExpanded));
        tree->AddItem(CTreeItemDoc(38, kWireLabel, 0, kNodeFolder, kStateExpanded));
        SetMaterialsTreeDoc(tree);
    }
    int GetTemplateId() const override { return 232; }
    std::string GetFileExtension() const override { return ".kmc"; }
    CGridDataItemList* GetItemList() override { return list_.get(); }

private:
    std::unique_ptr<CMaterialDataItemList> list_;
};

}  // namespace

TEST_F(MaterialsImport, SizeBranchesAreLabelledWithTheSizesOfTheStrandItems) {
    DefaultMaterialsDoc materials;
    CFrameDoc* frame = NewFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->ImportMaterials(&materials));
    CTreeDoc* tree = frame->GetMaterialsTreeDoc();
    auto* strand = dynamic_cast<DefStrand*>(frame->GetDataItem(31, 0));
    ASSERT_NE(strand, nullptr);
    std::vector<int> sizes = tree->GetChildren(tree->FindStrandNode());
    ASSERT_EQ(static_cast<int>(sizes.size()), strand->GetRecordCount(31, 0, nullptr));
    EXPECT_EQ(tree->GetLabel(sizes[0]), strand->GetSizeLabel(31, 0));
    EXPECT_EQ(tree->GetLabel(sizes[0]).rfind("Size 1: ", 0), 0u) << tree->GetLabel(sizes[0]);
}
