// A frame made by the New Frame command for the reinforcement tests: three
// 6000 mm spans of a flat slab (a column and a middle strip) with a left
// cantilever of 1500 mm and 400 mm columns, with a design-code and a
// materials document current as in the program.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameDocTestSupport.h"

namespace reinftest {

class ReinforcementFrame : public framedoctest::NewFrameFixture {
protected:
    void SetUp() override {
        NewFrameFixture::SetUp();
        NewFrameSettings& s = Settings();
        s.spanCount = 3;
        s.leftCantilever = 1;
        s.structuralSystem = 2;  // flat slab: column and middle strips
        s.spanLength = 6000.0f;
        s.cantileverLength = 1500.0f;
        s.slabDepth = 220.0f;
        s.slabPanelWidth = 6000.0f;
        s.slabDesignWidth = 6000.0f;
        s.heightAbove = 3200.0f;
        s.heightBelow = 3200.0f;
        s.internalColumnWidth = 400.0f;
        s.internalColumnLength = 400.0f;
        s.edgeColumnWidth = 400.0f;
        s.edgeColumnLength = 400.0f;
    }
    static InReinfDataSet& Reinf(CFrameDoc& doc) { return *doc.GetDataSets()->GetReinfDataSet(); }
    static InSpansDataSet& Spans(CFrameDoc& doc) { return *doc.GetDataSets()->GetSpansDataSet(); }

    // Gives (strip, kind) n layers of that kind, each a copy of the first
    // with its own ends (column j + 1 at the left, j + 2 at the right).
    static void GiveLayers(InReinfDataSet& r, int strip, int kind, int n, const ReinfLayer& like) {
        r.EnsureLayerCapacity(n);
        r.layerCounts.At(strip, kind) = static_cast<short>(n);
        for (int i = 1; i <= n; ++i) {
            ReinfLayer l = like;
            l.kind = kind;
            r.Layer(strip, kind, i) = l;
        }
    }

};

}  // namespace reinftest
