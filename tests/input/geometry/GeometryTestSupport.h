// Helpers of the frame geometry tests: design-code and materials documents
// whose items answer given cells, frames made from New Frame settings the
// way a new frame document makes them, and small stream builders.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "platform/Archive.h"
#include "tests/document/FrameTestSupport.h"

namespace geomtest {

// A defaults item whose cells (grid, field, record) hold given values.
class CellsItem : public CGridDataItem {
public:
    using Value = std::variant<short, float, char, CStr>;
    using Key = std::tuple<int, int, int>;
    explicit CellsItem(int itemId) { id = itemId; }
    CGridDataItem* Clone(CGridDataItemList* owner) const override {
        auto* c = new CellsItem(*this);
        c->SetItemList(owner);
        return c;
    }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override {
        auto it = cells.find({gridId, col, row});
        if (it == cells.end()) return false;
        std::visit(
            [&](auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, short>) value = CellValueRef(&v);
                if constexpr (std::is_same_v<T, float>) value = CellValueRef(&v);
                if constexpr (std::is_same_v<T, char>) value = CellValueRef(&v);
                if constexpr (std::is_same_v<T, CStr>) value = CellValueRef(&v);
            },
            it->second);
        return true;
    }
    // Field 0 of a record of the item's own grid.
    CellsItem& Set(int record, Value v) { return SetCell(id, 0, record, std::move(v)); }
    CellsItem& SetCell(int gridId, int field, int record, Value v) {
        cells[{gridId, field, record}] = std::move(v);
        return *this;
    }
    std::map<Key, Value> cells;
};

// A design-code or materials document with such items.
class DefaultsDoc : public CDruxDoc {
public:
    explicit DefaultsDoc(int kind) : kind_(kind), list_(this) {}
    int GetTemplateId() const override { return kind_; }
    std::string GetFileExtension() const override { return kind_ == 259 ? "kdc" : "kmc"; }
    CGridDataItemList* GetItemList() override { return &list_; }
    CGridDataItemList* GetDataItemList() override { return &list_; }
    CellsItem& Item(int itemId) {
        CGridDataItemList::ItemVector* found = list_.GetItemVector(itemId);
        if (found && !found->empty()) return *static_cast<CellsItem*>(found->front());
        auto* item = new CellsItem(itemId);
        item->SetItemList(&list_);
        list_.SetItems(itemId, {item});
        return *item;
    }

private:
    int kind_;
    CGridDataItemList list_;
};

// A design code of the number, with the values the tests read of it, and a
// materials file: both current documents of the program while they live.
class CurrentDefaults {
public:
    explicit CurrentDefaults(short code = 0) : code_(259), materials_(232) {
        CellsItem& general = code_.Item(17);
        general.Set(0, code).Set(1, CStr("Australia")).Set(2, CStr("Standard code"));
        general.Set(3, short(2)).Set(4, short(0)).Set(5, short(0)).Set(6, 'Y').Set(7, 'N').Set(8, short(1));
        general.Set(9, 0.0f).Set(10, 30.0f).Set(11, 50.0f).Set(12, 25.0f).Set(14, short(0)).Set(15, 24.0f);
        code_.Item(18).Set(2, short(3));
        CellsItem& design = code_.Item(21);
        const float designValues[][2] = {{0, 0.6f},   {1, 1.2f},   {3, 0.4f},   {7, 200.f},  {8, 150.f},
                                         {11, 0.5f},  {13, 0.8f},  {14, 0.65f}, {15, 0.7f},  {16, 0.75f},
                                         {18, 1.5f},  {19, 1.25f}, {20, 1.15f}, {22, 40.f},  {23, 45.f}};
        for (const auto& v : designValues) design.Set(static_cast<int>(v[0]), v[1]);
        design.Set(4, 'Y').Set(5, 'N').Set(10, 'Y');
        CellsItem& deflection = code_.Item(22);
        deflection.Set(0, 28.0f).Set(1, 25.0f).Set(3, short(2));
        // The limit table: record r holds 250 + 10 r and 20 + r.
        for (int r = 0; r <= 5; ++r) {
            deflection.SetCell(192, 0, r, 250.0f + 10.0f * r);
            deflection.SetCell(192, 1, r, 20.0f + r);
        }
        CellsItem& limits = code_.Item(19);
        limits.SetCell(19, 0, 1, 20.0f).SetCell(19, 0, 2, 25.0f).SetCell(19, 1, 1, 30.0f).SetCell(19, 1, 2, 35.0f);
        limits.SetCell(19, 0, 4, 40.0f).SetCell(19, 0, 5, 45.0f).SetCell(19, 1, 4, 50.0f).SetCell(19, 1, 5, 55.0f);
        materials_.Item(24).Set(0, CStr("Australia")).Set(1, CStr("Standard materials")).Set(3, short(0)).Set(8, short(0));
        DocHost().SetCurrentDoc(259, &code_);
        DocHost().SetCurrentDoc(232, &materials_);
    }
    ~CurrentDefaults() {
        if (DocHost().GetCurrentDoc(259) == &code_) DocHost().SetCurrentDoc(259, nullptr);
        if (DocHost().GetCurrentDoc(232) == &materials_) DocHost().SetCurrentDoc(232, nullptr);
    }
    CellsItem& Code(int itemId) { return code_.Item(itemId); }
    CellsItem& Materials(int itemId) { return materials_.Item(itemId); }

private:
    DefaultsDoc code_;
    DefaultsDoc materials_;
};

// A frame made from the settings as a new frame document makes it: the data
// sets, then the values that follow from them.
inline std::unique_ptr<FrameDataSets> MakeFrame(const NewFrameSettings& settings, CDruxDoc* doc = nullptr) {
    auto sets = std::make_unique<FrameDataSets>(settings, doc);
    sets->ApplyNewFrameData(settings);
    return sets;
}

// A flat plate of spans of 6000 mm with 400 mm columns above and below.
inline NewFrameSettings FlatPlate(int spans = 3) {
    NewFrameSettings s;
    s.spanCount = static_cast<short>(spans);
    s.structuralSystem = 1;
    s.spanLength = 6000.0f;
    s.cantileverLength = 1500.0f;
    s.slabDepth = 200.0f;
    s.slabPanelWidth = 7000.0f;
    s.slabDesignWidth = 7000.0f;
    s.heightAbove = 3000.0f;
    s.heightBelow = 3000.0f;
    s.internalColumnWidth = 400.0f;
    s.internalColumnLength = 400.0f;
    s.edgeColumnWidth = 400.0f;
    s.edgeColumnLength = 400.0f;
    return s;
}

// Bytes of a stream built with an archive.
template <class F>
std::vector<uint8_t> Stream(F&& write) {
    Archive ar(Archive::store);
    write(ar);
    return ar.TakeBytes();
}

// An array record of floats (one dimension).
inline void PutFloats(Archive& ar, const std::vector<float>& values) {
    ar << int32_t(1) << static_cast<int32_t>(values.size()) << static_cast<int32_t>(values.size());
    for (float v : values) ar << v;
}
// An array record of floats [e0][e1].
inline void PutFloats2(Archive& ar, int e0, int e1, const std::vector<float>& values) {
    ar << int32_t(2) << int32_t(e0) << int32_t(e1) << static_cast<int32_t>(e0 * e1);
    for (int i = 0; i < e0 * e1; ++i) ar << (i < static_cast<int>(values.size()) ? values[i] : 0.0f);
}
inline void PutShorts(Archive& ar, const std::vector<short>& values) {
    ar << int32_t(1) << static_cast<int32_t>(values.size()) << static_cast<int32_t>(values.size());
    for (short v : values) ar << v;
}
inline void PutChars(Archive& ar, const std::string& values) {
    ar << int32_t(1) << static_cast<int32_t>(values.size()) << static_cast<int32_t>(values.size());
    for (char v : values) ar << v;
}
inline void PutReserved(Archive& ar) {
    for (int i = 0; i < 8; ++i) ar << int32_t(0);
    for (int i = 0; i < 8; ++i) ar << int16_t(0);
}

// A document that owns a container and reads it at a file version.
class VersionDoc : public frametest::OwnerDoc {
public:
    explicit VersionDoc(int version) { SetFileVersion(version); }
};

// Reads a record into an item of the frame at a file version.
inline void ReadRecord(CGridDataItem& item, const std::vector<uint8_t>& bytes, CDruxDoc* doc) {
    Archive in(bytes, "old.kpf", doc);
    item.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
}

}  // namespace geomtest
