// A frame for the reinforcement computations: a flat slab of three spans
// of 6000 mm on 400 mm columns (200 mm slab, one design strip), owned by a
// frame document with the materials of a materials document (bar type 0
// with sizes of 10, 12, 16 and 20 mm, one mesh and one FRP type), and
// helpers that place layers and read the posted messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "defaults/decking/DefMetalDecking.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "model/FrameModel.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"

namespace reinftest {

// The document that owns the test frame.
class SlabDoc : public CDruxDoc {
public:
    int GetTemplateId() const override { return 229; }
    std::string GetFileExtension() const override { return ".kpf"; }
    CGridDataItemList* GetItemList() override { return sets.get(); }
    CGridDataItemList* GetDataItemList() override { return sets.get(); }
    // sets is null until the FrameDataSets constructor has returned, and again after TearDown, so
    // a lookup made at such a time yields null.
    CGridDataItem* GetDataItem(int id, int index) override { return sets ? sets->GetItem(id, index) : nullptr; }
    std::unique_ptr<FrameDataSets> sets;
};

// SetUp builds a fresh frame, a test places layers and calls reinf, and TearDown undoes the global
// settings. Lengths are in mm, and columns and strips count from 1.
class SlabFrame : public itemtest::ItemFixture {
public:
    void SetUp() override {
        ItemFixture::SetUp();
        // The handshake and the hooks live outside the fixture, so they are reset lest an earlier
        // test's values reach this one.
        FrameItemDataSet::ResetPaneHandshake();
        FrameDocHooks() = FrameDocumentHooks();
        // Saved before the switch: siFormat is a member, so the global unit context must not keep
        // pointing at it once the fixture is gone.
        savedFormat = Units().GetUnitFormat();
        siFormat.SetBaseFormat(CSIFormat::GetInstance());
        Units().SetUnitFormat(&siFormat);
        materials = std::make_unique<itemtest::DefaultsDoc>(232);
        doc.SetFileVersion(itemtest::kCurrentVersion);
        doc.sets = std::make_unique<FrameDataSets>(modeltest::PlateSettings(3, 6000.0f, 200.0f), &doc);
        sets = doc.sets.get();
        ASSERT_TRUE(sets->ImportMaterials(materials.get()));
        modeltest::ShapePlate(*sets, 200.0f);
        InColumnsDataSet* columns = sets->GetColumnsDataSet();
        for (int j = 1; j <= 4; ++j) columns->parallelDimension.At(j, 2) = 400.0f;
        // The column widths were written straight into the data set, so the clear spans, now 6000
        // - 200 - 200 = 5600, and the models must be derived again.
        Rebuild();
        GiveBarSizes();
        reinf = sets->GetReinfDataSet();
        ASSERT_NE(reinf, nullptr);
        reinf->interactive = 0;
        // No layers but those a test places.
        for (int s = 0; s < reinf->layerCounts.GetExtent(0); ++s)
            for (int k = 0; k < 6; ++k) reinf->layerCounts.At(s, k) = 0;
        // Drops what the set-up posted, so that Messages() returns only what the test itself
        // caused.
        sets->ClearErrors();
    }
    void TearDown() override {
        Units().SetUnitFormat(savedFormat);
        doc.sets.reset();
        FrameDocHooks() = FrameDocumentHooks();
        ItemFixture::TearDown();
    }

    // Call after changing spans or columns. The models come last because they need the updated
    // geometry.
    void Rebuild() {
        InSpansDataSet* spans = sets->GetSpansDataSet();
        spans->UpdateSpanPositions();
        spans->UpdateClearSpans();
        spans->UpdateFlangeWidthZones();
        sets->RebuildModels(0);
    }

    // Bar type 0: sizes 0..3 of 10, 12, 16, 20 mm (areas 79, 113, 201, 314).
    void GiveBarSizes() {
        DefReinBar* bar = dynamic_cast<DefReinBar*>(sets->GetItem(27));
        ASSERT_NE(bar, nullptr);
        MultiDimArray<BarSizeRecord>* sizes = bar->Sizes(0);
        ASSERT_NE(sizes, nullptr);
        // Areas are pi d^2 / 4 rounded to whole mm2: 16 mm gives 201.
        const float d[4] = {10, 12, 16, 20}, a[4] = {79, 113, 201, 314};
        sizes->Resize(4);
        for (int i = 0; i < 4; ++i) {
            sizes->At(i).diameter = d[i];
            sizes->At(i).area = a[i];
        }
    }

    // A layer of a kind placed from (column, distance) to (column,
    // distance) with one cover at both ends; appended to strip 1.
    ReinfLayer& Place(short kind, short leftColumn, float leftDistance, short rightColumn, float rightDistance,
                      float cover = 30.0f, short strip = 1) {
        // Layers are numbered from 1, so layer n needs a third extent of at least n + 1. The
        // resize may move the storage: fetch an earlier layer through layers.At again instead of
        // keeping the reference from a previous call.
        const short n = static_cast<short>(reinf->layerCounts.Get(strip, kind) + 1);
        if (reinf->layers.GetExtent(2) < n + 1)
            reinf->layers.Resize(reinf->layers.GetExtent(0), reinf->layers.GetExtent(1), n + 1);
        reinf->layerCounts.At(strip, kind) = n;
        ReinfLayer L;
        L.kind = kind;
        L.leftRefColumn = leftColumn;
        L.leftDistance = leftDistance;
        L.rightRefColumn = rightColumn;
        L.rightDistance = rightDistance;
        L.leftCover = L.rightCover = cover;
        L.leftEffectiveCover = L.rightEffectiveCover = cover;
        // Kinds 1, 3 and 5 take their cover from the bottom face (1), the others from the top (0),
        // the general bar of kind 4 included.
        L.coverFace = (kind == 1 || kind == 3 || kind == 5) ? 1 : 0;
        L.barSize = 2;  // 16 mm
        L.minBarSize = 0;
        L.maxBarSize = 3;
        L.numberOfBars = 10;
        L.placementType = 4;
        // Stored before the levels are computed, because GetBarLevel finds the layer by its
        // indices. On this slab a bottom bar with cover 25 gets level 200 - 25 = 175.
        reinf->layers.At(strip, kind, n) = L;
        if (kind >= 2 && kind <= 4) {
            reinf->layers.At(strip, kind, n).leftBarLevel = reinf->GetBarLevel(kind, strip, n, 0);
            reinf->layers.At(strip, kind, n).rightBarLevel = reinf->GetBarLevel(kind, strip, n, 1);
        }
        return reinf->layers.At(strip, kind, n);
    }

    std::vector<CError> Messages() {
        std::vector<CError> out;
        for (int i = 0; i < sets->GetErrorCount(); ++i) out.push_back(*sets->GetError(i));
        return out;
    }

    std::unique_ptr<itemtest::DefaultsDoc> materials;
    SlabDoc doc;
    // Borrowed from doc.sets, like reinf below, and valid only until TearDown resets it.
    FrameDataSets* sets = nullptr;
    InReinfDataSet* reinf = nullptr;
    CUserDefinedFormat* savedFormat = nullptr;
    CUserDefinedFormat siFormat{"si"};
};

}  // namespace reinftest
