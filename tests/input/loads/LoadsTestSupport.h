// Helpers of the loads tests: a frame of given spans in a document, the
// design code's load factors (item 23) as the frame holds them, and short
// ways to reach the loads and to add loads without questions.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <type_traits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"

namespace loadstest {

// The design code's load factors: grid 23 (5 records: prestress, dead,
// live, wind, earthquake; field 0 adverse, 1 beneficial) and grid 130
// (records Tc, Tm, Ts, Tl; fields 0-7 the building types, 8 wind, 9 snow).
class LoadFactorItem : public CGridDataItem {
public:
    float ultimate[5][2] = {{1.0f, 0.9f}, {1.2f, 0.8f}, {1.5f, 0.0f}, {1.1f, 0.0f}, {1.3f, 0.0f}};
    float partial[4][10] = {};
    LoadFactorItem() {
        id = 23;
        for (int t = 0; t < 10; ++t) {
            partial[0][t] = 0.4f + 0.01f * t;  // Tc
            partial[1][t] = 0.6f + 0.01f * t;  // Tm
            partial[2][t] = 0.7f + 0.01f * t;  // Ts
            partial[3][t] = 0.3f + 0.01f * t;  // Tl
        }
    }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int, DocView*) override {
        if (gridId == 23 && row >= 0 && row < 5 && col >= 0 && col < 2) {
            value = CellValueRef(&ultimate[row][col]);
            return true;
        }
        if (gridId == 130 && row >= 0 && row < 4 && col >= 0 && col < 10) {
            value = CellValueRef(&partial[row][col]);
            return true;
        }
        return false;
    }
    CGridDataItem* Clone(CGridDataItemList* owner) const override {
        auto* copy = new LoadFactorItem(*this);
        copy->SetItemList(owner);
        return copy;
    }
};

// A frame document with a container whose spans are given: lengths of the
// slots 1..n, and cantilevers of the given lengths (0: none).
class LoadsFixture : public frametest::FrameFixture {
protected:
    FrameDataSets& MakeFrame(std::initializer_list<float> spans, float left = 0.0f, float right = 0.0f,
                             bool withFactors = true) {
        const NewFrameSettings settings = modeltest::PlateSettings(static_cast<int>(spans.size()), *spans.begin(),
                                                                   200.0f, left > 0.0f ? 1 : 0, right > 0.0f ? 1 : 0);
        doc.sets = std::make_unique<FrameDataSets>(settings, &doc);
        modeltest::ShapePlate(*doc.sets, 200.0f);
        InSpansDataSet* s = doc.sets->GetSpansDataSet();
        int slot = 1;
        for (float length : spans) s->spanLength.At(slot++) = length;
        s->spanLength.At(0) = left;
        s->spanLength.At(s->numOfSpans + 1) = right;
        modeltest::UpdateSpans(*doc.sets);
        doc.sets->RebuildModels(0);
        if (withFactors) InstallFactors();
        return *doc.sets;
    }
    // Puts the design code's load factors into the frame and takes them.
    void InstallFactors() {
        auto* item = new LoadFactorItem();
        item->SetItemList(doc.sets.get());
        factors = item;
        CGridDataItemList::ItemVector one{item};
        doc.sets->SetItems(23, one);
        Loads().OnGeneralDataChanged(0);
    }
    InLoadsDataSet& Loads() { return *doc.sets->GetLoadsDataSet(); }
    InSpansDataSet& Spans() { return *doc.sets->GetSpansDataSet(); }
    InGeneralDataSet& General() { return *doc.sets->GetGeneralDataSet(); }

    // Adds load cases of the types (appended, factors applied).
    void AddCases(std::initializer_list<short> types) {
        for (short t : types) Loads().InsertLoadCase(-1, t);
    }
    short AddLine(short loadCase, short c1, float d1, float w1, short c2, float d2, float w2) {
        short row = -1;
        return Loads().InsertLineLoad(loadCase, row, c1, c2, d1, d2, w1, w2);
    }

    frametest::OwnerDoc doc;
    LoadFactorItem* factors = nullptr;
};

// The New Frame settings of a flat plate of equal spans with a 250 mm slab,
// 8000 mm panels and columns of the given size along the frame (half of
// which is the frame's end length beyond an end support).
inline NewFrameSettings PlateFrame(int spans = 3, float length = 8000.0f, float column = 400.0f) {
    NewFrameSettings s;
    s.spanCount = static_cast<short>(spans);
    s.structuralSystem = 1;
    s.spanLength = length;
    s.cantileverLength = 1500.0f;
    s.slabDepth = 250.0f;
    s.slabPanelWidth = 8000.0f;
    s.slabDesignWidth = 8000.0f;
    s.heightAbove = 3000.0f;
    s.heightBelow = 3000.0f;
    s.internalColumnWidth = 400.0f;
    s.internalColumnLength = 400.0f;
    s.edgeColumnWidth = column;
    s.edgeColumnLength = column;
    s.extraDeadLoad = 1.5f;
    return s;
}

// The frame on beams of a rectangular section: system 6 one-way, 7
// two-way.
inline NewFrameSettings OnBeams(NewFrameSettings s, short system, float depth, float width) {
    s.structuralSystem = system;
    s.beamDepth = depth;
    s.beamTopWidth = width;
    s.beamSoffitWidth = width;
    return s;
}

// The flat plate with drop panels 350 mm deep, 2000 mm wide and long.
inline NewFrameSettings WithDrops(NewFrameSettings s) {
    s.structuralSystem = 2;
    s.dropPanelDepth = 350.0f;
    s.dropPanelWidth = 2000.0f;
    s.dropPanelLength = 2000.0f;
    return s;
}

// The same of three 6000 mm spans with a live load: cases 1 Self Weight,
// 2 Extra Dead Load, 3 Live Load. An assembly building: the shipped design
// codes give its service factors of the live load.
inline NewFrameSettings LoadedPlate() {
    NewFrameSettings s = PlateFrame(3, 6000.0f);
    s.liveLoad = 3.0f;
    s.buildingType = 2057;
    return s;
}

// A program past its first start with the shipped design code and
// materials, whose frame is made by File > New > Frame with the dialog
// filled in from the settings; edits go through the cell protocol and the
// container's geometry update, as a grid view makes them.
class NewFrameFixture : public newframecommand::NewFrameCommandTest {
protected:
    // A second frame of a test closes the one before, whose changes the
    // user does not keep.
    FrameDataSets& Make(const NewFrameSettings& s) {
        CFrameDoc* before = frame;
        if (before && before->IsModified()) plat::DefaultHeadlessUi().answers.push_back(plat::IdNo);
        frame = NewFrameOf(s);
        if (frame == before) frame = nullptr;
        doc.sets = frame ? frame->GetDataSets() : nullptr;
        if (!doc.sets) {
            ADD_FAILURE() << "no frame made";
            throw std::runtime_error("no frame made");
        }
        EXPECT_EQ(Loads().buildingTypeIdx, s.buildingType);
        return *doc.sets;
    }
    InLoadsDataSet& Loads() { return *doc.sets->GetLoadsDataSet(); }
    InSpansDataSet& Spans() { return *doc.sets->GetSpansDataSet(); }
    InGeneralDataSet& General() { return *doc.sets->GetGeneralDataSet(); }
    // The value, its check, the data set's rules and the geometry update.
    template <class T>
    bool Edit(CGridDataItem& item, int col, int row, int grid, T value, int sub = 0) {
        CellValueRef ref;
        if (!item.GetCellValuePointer(ref, col, row, grid, sub, nullptr)) return false;
        if constexpr (std::is_same_v<T, float>) {
            if (!ref.AsFloat()) return false;
            item.SetOldValue(*ref.AsFloat());
            *ref.AsFloat() = value;
        } else if constexpr (std::is_same_v<T, char>) {
            if (!ref.AsChar()) return false;
            *ref.AsChar() = value;
        } else {
            if (!ref.AsShort()) return false;
            item.SetOldIndex(*ref.AsShort());
            *ref.AsShort() = value;
        }
        if (!item.IsCellValueValid(col, row, grid, sub, nullptr)) return false;
        item.OnCellValueChanged(col, row, 1, grid, sub, nullptr);
        doc.sets->ApplyGeometryChanges();
        return true;
    }
    // A span slot's length edited in the spans grid.
    bool EditSpanLength(int slot, float length) { return Edit(Spans(), 0, slot, 1, length); }
    // Location of (column, distance) along the frame.
    float X(short column, float distance) { return Spans().GetRowStart(column) + distance; }

    // The frame made and its data sets.
    CFrameDoc* frame = nullptr;
    struct {
        FrameDataSets* sets = nullptr;
    } doc;
};

}  // namespace loadstest
