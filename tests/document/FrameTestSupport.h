// Helpers of the frame data-set tests: a document that owns a container, a
// fixture with the program's views registered and a headless window side.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainFrame.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/FrameItemDataSet.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "platform/Ports.h"

namespace frametest {

// The location of the last model point (the frame's right end).
inline float LastPointLocation(FrameDataSets& sets) {
    FrameModel* m = sets.GetFrameModel();
    const int n = m->GetPointCount();
    return sets.GetSpansDataSet()->GetRowStart(m->GetPointRow(n)) + m->GetPointOffset(n);
}

// A number typed into a cell of a grid and accepted, as the grid view
// stores and reports it.
inline void TypeNumber(CGridDataItem& item, int gridId, int col, int row, float value) {
    CellValueRef ref;
    ASSERT_TRUE(item.GetCellValuePointer(ref, col, row, gridId, 0, nullptr)) << gridId << " " << col << " " << row;
    if (ref.AsFloat()) *ref.AsFloat() = value;
    else if (ref.AsShort()) *ref.AsShort() = static_cast<short>(value);
    else FAIL() << "cell " << gridId << " " << col << " " << row << " holds no number";
    ASSERT_TRUE(item.IsCellValueValid(col, row, gridId, 0, nullptr)) << gridId << " " << col << " " << row;
    item.OnCellValueChanged(col, row, 0, gridId, 0, nullptr);
}

// A frame document that owns one container and answers its items.
class OwnerDoc : public CDruxDoc {
public:
    OwnerDoc() = default;
    int GetTemplateId() const override { return 229; }
    std::string GetFileExtension() const override { return ".kpf"; }
    CGridDataItemList* GetItemList() override { return sets.get(); }
    CGridDataItemList* GetDataItemList() override { return sets.get(); }
    CGridDataItem* GetDataItem(int id, int index) override { return sets ? sets->GetItem(id, index) : nullptr; }
    FrameDataSets& Make() {
        sets = std::make_unique<FrameDataSets>(this);
        return *sets;
    }
    std::unique_ptr<FrameDataSets> sets;
};

// Gives every span of the frame the length (the ends keep theirs) and
// brings the positions up to date.
inline void GiveSpanLengths(FrameDataSets& sets, float length) {
    InSpansDataSet* spans = sets.GetSpansDataSet();
    for (int i = 1; i <= spans->numOfSpans; ++i) {
        spans->spanLength.At(i) = length;
        // A slab gives the frame its layers, and so its models their points.
        spans->slabDepth.At(i) = 200.0f;
    }
    spans->UpdateSpanPositions();
}

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CDruxRegistry::Reset();
        RegisterProgramViews({});
        GetMainFrame()->Reset();
        plat::SetUi(&ui);
        FrameItemDataSet::ResetPaneHandshake();
        FrameDocHooks() = FrameDocumentHooks();
    }
    void TearDown() override {
        FrameDocHooks() = FrameDocumentHooks();
        SetFrameDefaults(nullptr);
        GetMainFrame()->Reset();
        plat::SetUi(nullptr);
        CDruxRegistry::Reset();
    }
    plat::HeadlessUi ui;
};

}  // namespace frametest
