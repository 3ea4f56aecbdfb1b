#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "defaults/items/DefGeneral.h"
#include "defaults/InConcreteDataSet.h"
#include "document/GridDataItemList.h"
#include "platform/StringTable.h"

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "document/frame/FrameTreeDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"
#include "design/OutBeamShear.h"
#include "output/OutDeflect.h"
#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "design/OutFramedes.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "design/OutPunchShear.h"
#include "output/OutXLocation.h"
#include "output/OutputTreeDoc.h"
#include "tests/document/FrameDocTestSupport.h"

using framedoctest::FrameDocFixture;

namespace {

// The output items in their fixed order: type and caption.
struct ItemRow {
    const std::type_info& type;
    int captionId;
};
const ItemRow kItemOrder[] = {
    {typeid(OutXLocation), 21727}, {typeid(OutEframe), 21727},     {typeid(OutPrestressForces), 412},
    {typeid(OutPrestact), 412},    {typeid(OutFrame), 21731},      {typeid(OutFramedes), 21740},
    {typeid(OutDetreinf), 21740},  {typeid(OutDeflect), 13364},    {typeid(OutBeamShear), 33359},
    {typeid(OutPunchShear), 33359}, {typeid(OutDetrebar), 33244},
};

void ExpectNoOutputs(CFrameDoc& doc) {
    EXPECT_EQ(doc.GetOutputItemList()->GetCount(), 0);
    EXPECT_EQ(doc.GetOutXLocation(), nullptr);
    EXPECT_EQ(doc.GetOutEframe(), nullptr);
    EXPECT_EQ(doc.GetOutPrestressForces(), nullptr);
    EXPECT_EQ(doc.GetOutPrestact(), nullptr);
    EXPECT_EQ(doc.GetOutFrame(), nullptr);
    EXPECT_EQ(doc.GetOutFramedes(), nullptr);
    EXPECT_EQ(doc.GetOutDetreinf(), nullptr);
    EXPECT_EQ(doc.GetOutDeflect(), nullptr);
    EXPECT_EQ(doc.GetOutBeamShear(), nullptr);
    EXPECT_EQ(doc.GetOutPunchShear(), nullptr);
    EXPECT_EQ(doc.GetOutDetrebar(), nullptr);
}

void ExpectItemsInOrder(CFrameDoc& doc) {
    COutputDataItemList* list = doc.GetOutputItemList();
    ASSERT_EQ(list->GetCount(), 11);
    for (int i = 0; i < 11; ++i) {
        OutputDataItem* item = list->GetAt(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(typeid(*item), kItemOrder[i].type) << "position " << i;
        EXPECT_EQ(item->GetCaptionId(), kItemOrder[i].captionId) << "position " << i;
        EXPECT_EQ(item->GetDocument(), &doc);
    }
    // The accessors point at the list's items.
    const OutputDataItem* members[] = {doc.GetOutXLocation(), doc.GetOutEframe(),   doc.GetOutPrestressForces(),
                                       doc.GetOutPrestact(),  doc.GetOutFrame(),    doc.GetOutFramedes(),
                                       doc.GetOutDetreinf(),  doc.GetOutDeflect(),  doc.GetOutBeamShear(),
                                       doc.GetOutPunchShear(), doc.GetOutDetrebar()};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(members[i], list->GetAt(i)) << "position " << i;
}

// A materials general item (data item 24) whose row 3 holds a value.
class MaterialsGeneralStub : public CGridDataItem {
public:
    MaterialsGeneralStub(CGridDataItemList* owner, short rowThree) : CGridDataItem(owner), value(rowThree) {
        SetId(24);
    }
    CGridDataItem* Clone(CGridDataItemList* owner) const override {
        return new MaterialsGeneralStub(owner, value);
    }
    bool GetCellValuePointer(CellValueRef& ref, int col, int row, int gridId, int, DocView*) override {
        if (col != 0 || row != 3 || gridId != 24) return false;
        ref = CellValueRef(&value);
        return true;
    }
    short value;
};

// A materials document holding its own item list.
class MaterialsDocWithItems : public doctest::TestDoc {
public:
    MaterialsDocWithItems() : doctest::TestDoc(232), items(this) {}
    CGridDataItemList* GetItemList() override { return &items; }
    CGridDataItemList items;
};

// An item whose copy fails, as when memory runs out.
class UncopyableItem : public CGridDataItem {
public:
    explicit UncopyableItem(CGridDataItemList* owner) : CGridDataItem(owner) { SetId(199); }
    CGridDataItem* Clone(CGridDataItemList*) const override { throw std::runtime_error("no copy"); }
};

}  // namespace

TEST_F(FrameDocFixture, ConstructedDocumentOwnsTreesOnly) {
    CFrameDoc doc;
    EXPECT_EQ(doc.GetDataSets(), nullptr);
    EXPECT_EQ(doc.m_pModelMode1, nullptr);
    EXPECT_EQ(doc.m_pModelMode5, nullptr);
    EXPECT_EQ(doc.GetTendonProf(), nullptr);
    ExpectNoOutputs(doc);
    ASSERT_NE(doc.GetFrameTreeDoc(), nullptr);
    EXPECT_EQ(doc.GetFrameTreeDoc()->GetCount(), 21);
    EXPECT_NE(doc.GetMaterialsTreeDoc(), nullptr);
    ASSERT_NE(doc.GetOutputTreeDoc(), nullptr);
    EXPECT_NE(dynamic_cast<COutputTreeDoc*>(doc.GetOutputTreeDoc()), nullptr);
    EXPECT_EQ(doc.GetOutputTreeDoc()->GetOwnerDoc(), &doc);
    EXPECT_EQ(doc.GetFrameTreeDoc()->GetOwnerDoc(), &doc);

    EXPECT_EQ(doc.GetFileExtension(), ".kpf");
    EXPECT_EQ(doc.GetTemplateId(), 229);
    EXPECT_EQ(doc.GetDefaultItemId(), 0);
    EXPECT_EQ(doc.GetTileMode(), 1);
}

TEST_F(FrameDocFixture, NewDocumentHasItsModelsAndOutputItemsInOrder) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetDataSets(), nullptr);
    EXPECT_EQ(doc->GetDataSets()->GetDocument(), doc);
    ASSERT_NE(doc->m_pModelMode1, nullptr);
    ASSERT_NE(doc->m_pModelMode5, nullptr);
    EXPECT_EQ(doc->m_pModelMode1->GetMode(), 1);
    EXPECT_EQ(doc->m_pModelMode5->GetMode(), 5);
    EXPECT_EQ(doc->m_pModelMode1->GetDataSets(), doc->GetDataSets());
    ASSERT_NE(doc->GetTendonProf(), nullptr);
    EXPECT_EQ(doc->GetTendonProf()->GetItemList(), doc->GetDataSets());
    ExpectItemsInOrder(*doc);
    EXPECT_EQ(doc->GetDataItemList(), doc->GetDataSets());
    EXPECT_EQ(doc->GetItemList(), doc->GetDataSets());
    EXPECT_FALSE(doc->IsResultsValid());
    EXPECT_TRUE(doc->NeedsCalculation(false));
}

TEST_F(FrameDocFixture, CopyCarriesInputAndModelsButNoOutputs) {
    CFrameDoc* source = NewFrame();
    ASSERT_NE(source, nullptr);
    source->GetDataSets()->GetGeneralDataSet()->frameDescription = CStr("copied frame");
    source->SetResultsValid(true);

    CFrameDoc copy;
    copy.CopyFrom(source);
    ASSERT_NE(copy.GetDataSets(), nullptr);
    EXPECT_NE(copy.GetDataSets(), source->GetDataSets());
    EXPECT_EQ(copy.GetDataSets()->GetDocument(), &copy);
    EXPECT_STREQ(copy.GetDataSets()->GetGeneralDataSet()->frameDescription.c_str(), "copied frame");
    ASSERT_NE(copy.m_pModelMode1, nullptr);
    ASSERT_NE(copy.m_pModelMode5, nullptr);
    EXPECT_EQ(copy.m_pModelMode1->GetDataSets(), copy.GetDataSets());
    EXPECT_EQ(copy.m_pModelMode5->GetDataSets(), copy.GetDataSets());
    ASSERT_NE(copy.GetTendonProf(), nullptr);
    EXPECT_EQ(copy.GetTendonProf()->GetItemList(), copy.GetDataSets());
    EXPECT_EQ(copy.GetFrameTreeDoc()->GetOwnerDoc(), &copy);
    EXPECT_EQ(copy.GetOutputTreeDoc()->GetOwnerDoc(), &copy);
    ExpectNoOutputs(copy);
    EXPECT_FALSE(copy.IsResultsValid());

    // The calculation creates the items again; the copied models stay.
    FrameModel* model1 = copy.m_pModelMode1;
    TendonProf* profile = copy.GetTendonProf();
    copy.CreateOutputItems();
    EXPECT_EQ(copy.m_pModelMode1, model1);
    EXPECT_EQ(copy.GetTendonProf(), profile);
    ExpectItemsInOrder(copy);

    // The undo copy is the same.
    CDruxDoc* clone = source->Clone();
    ASSERT_NE(clone, nullptr);
    auto* frameClone = dynamic_cast<CFrameDoc*>(clone);
    ASSERT_NE(frameClone, nullptr);
    EXPECT_STREQ(frameClone->GetDataSets()->GetGeneralDataSet()->frameDescription.c_str(), "copied frame");
    ExpectNoOutputs(*frameClone);
    delete clone;
}

TEST_F(FrameDocFixture, CopyFromAnotherKindChangesNothing) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets* sets = doc->GetDataSets();
    doc->SetResultsValid(true);
    doctest::TestDoc other(232);
    doc->CopyFrom(&other);
    doc->CopyFrom(doc);
    EXPECT_EQ(doc->GetDataSets(), sets);
    EXPECT_TRUE(doc->IsResultsValid());
    EXPECT_EQ(doc->GetOutputItemList()->GetCount(), 11);
}

TEST_F(FrameDocFixture, DataItemsResolveThroughTheContainer) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDataItem(0, 0), static_cast<CGridDataItem*>(doc->GetDataSets()->GetGeneralDataSet()));
    EXPECT_EQ(doc->GetDataItem(118, 0), doc->GetDataItem(12, 0));
    CFrameDoc empty;
    EXPECT_EQ(empty.GetDataItem(0, 0), nullptr);
}

TEST_F(FrameDocFixture, NewFrameIsCheckedThroughItsDataSets) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    doctest::RecordingView messages;
    window.messageView = &messages;
    doc->GetOutputItemList()->GetErrorList().AddErrorText(-1, 1, -1, -1, -1, "calculation note");
    doc->SetResultsValid(true);
    doc->CheckInput(0, -1, true);
    // The calculation messages follow the input messages under "Output".
    ASSERT_FALSE(messages.lines.empty());
    EXPECT_NE(messages.lines.back().find("calculation note"), std::string::npos);
    EXPECT_EQ(messages.lines.back().rfind("Output", 0), 0u);
    window.messageView = nullptr;
}

TEST_F(FrameDocFixture, CloseDocumentKeepsTheDocumentWhenTheUserCancels) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsModified());
    ui.answers.push_back(plat::IdCancel);
    EXPECT_FALSE(doc->CloseDocument());
    EXPECT_EQ(OpenDocumentCount(), 1u);
    ui.answers.push_back(plat::IdNo);
    EXPECT_TRUE(doc->CloseDocument());
    EXPECT_EQ(OpenDocumentCount(), 0u);
}

TEST_F(FrameDocFixture, FailedCopyLeavesTheDocumentWhole) {
    CFrameDoc* target = NewFrame();
    CFrameDoc* source = NewFrame();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(source, nullptr);
    target->GetDataSets()->GetGeneralDataSet()->frameDescription = CStr("kept frame");
    source->GetDataSets()->AddItem(new UncopyableItem(source->GetDataSets()));
    FrameDataSets* sets = target->GetDataSets();

    EXPECT_ANY_THROW(target->CopyFrom(source));
    // Nothing was replaced: the models and profiles still refer to the
    // document's own container, and the output items are still there.
    EXPECT_EQ(target->GetDataSets(), sets);
    EXPECT_STREQ(sets->GetGeneralDataSet()->frameDescription.c_str(), "kept frame");
    ASSERT_NE(target->m_pModelMode1, nullptr);
    EXPECT_EQ(target->m_pModelMode1->GetDataSets(), sets);
    EXPECT_EQ(target->m_pModelMode5->GetDataSets(), sets);
    EXPECT_EQ(target->GetTendonProf()->GetItemList(), sets);
    ExpectItemsInOrder(*target);
    // The undo copy of such a frame is refused as a whole.
    EXPECT_EQ(source->Clone(), nullptr);
}

TEST_F(FrameDocFixture, DesignCodeInfoNamesTheCodeOfTheFrame) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    struct Case {
        short code;
        const char* title;
    };
    const Case cases[] = {{1, "ACI-318"}, {0, "AS3600"}};
    for (const Case& c : cases) {
        FrameDataSets* sets = doc->GetDataSets();
        sets->DeleteItems(17);
        auto* general = new DefGeneral(sets);
        general->SetDesignCode(c.code);
        sets->AddItem(general);
        std::string name = "x", title, description = "x";
        doc->GetDesignCodeInfo(name, title, description);
        EXPECT_EQ(title, c.title) << c.code;
    }
}

TEST_F(FrameDocFixture, ImportedMaterialsSelectTheConcreteRecord) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    const short values[] = {0, 2, 5};
    for (short value : values) {
        MaterialsDocWithItems materials;
        materials.items.AddItem(new MaterialsGeneralStub(&materials.items, value));
        materials.items.AddItem(new InConcreteDataSet(&materials.items));
        ASSERT_TRUE(doc->ImportMaterials(&materials)) << value;
        auto* concrete = dynamic_cast<InConcreteDataSet*>(doc->GetDataItem(26, 0));
        ASSERT_NE(concrete, nullptr) << value;
        // The concrete table and the general data both receive the value.
        EXPECT_EQ(concrete->GetCodeIndex(), value) << value;
        EXPECT_EQ(doc->GetDataSets()->GetGeneralDataSet()->concreteType, value) << value;
    }
}
