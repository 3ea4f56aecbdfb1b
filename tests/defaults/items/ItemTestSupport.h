// Helpers of the default item tests: a fixture with the program's views
// registered, the item factories installed and a headless window side;
// documents of both defaults kinds with a file version; a writer of
// hand-built record bytes; typed cell access.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/GenericDoc.h"
#include "defaults/DefaultItemFrame.h"
#include "defaults/items/FrameDataLink.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "foundation/UnitFormat.h"
#include "platform/Archive.h"
#include "platform/Ports.h"

namespace itemtest {

// The version files are written with today; every gate reads the newest
// layout.
constexpr int kCurrentVersion = 70000000;

class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CDruxRegistry::Reset();
        RegisterProgramViews({});
        savedCodeFactory_ = CDesignCodeDataItemList::createItems;
        savedMaterialsFactory_ = CMaterialDataItemList::createItems;
        defitem::InstallItemFactories();
        ui.Reset();
        plat::SetUi(&ui);
        codeDoc.SetFileVersion(kCurrentVersion);
        materialsDoc.SetFileVersion(kCurrentVersion);
        savedColumns_ = CUnitFormat::GetGridColumnTable();
        CUnitFormat::SetGridColumnTable(CUnitFormat::GetDefaultGridColumnTable());
    }
    void TearDown() override {
        CUnitFormat::SetGridColumnTable(savedColumns_);
        defitem::SetFrameDataLink(nullptr);
        CDesignCodeDataItemList::createItems = savedCodeFactory_;
        CMaterialDataItemList::createItems = savedMaterialsFactory_;
        plat::SetUi(nullptr);
        CDruxRegistry::Reset();
    }

    plat::HeadlessUi ui;
    CGenericDoc codeDoc{259};
    CGenericDoc materialsDoc{232};

private:
    void (*savedCodeFactory_)(CDesignCodeDataItemList&) = nullptr;
    void (*savedMaterialsFactory_)(CMaterialDataItemList&) = nullptr;
    GridColumnTable savedColumns_;
};

// Little-endian bytes of a hand-built record.
class Bytes {
public:
    Bytes& I16(int v) { return Put(static_cast<int16_t>(v)); }
    Bytes& I32(int v) { return Put(static_cast<int32_t>(v)); }
    Bytes& F32(float v) { return Put(v); }
    Bytes& Chr(char c) { return Put(c); }
    Bytes& Floats(int n, float v = 0.0f) {
        for (int i = 0; i < n; ++i) F32(v);
        return *this;
    }
    Bytes& Shorts(int n, int v = 0) {
        for (int i = 0; i < n; ++i) I16(v);
        return *this;
    }
    // A text below 255 characters: its length byte and characters.
    Bytes& Str(const std::string& s) {
        data.push_back(static_cast<uint8_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // The head of a table: dimension count, extents, element count.
    Bytes& Table(std::vector<int> extents) {
        I32(static_cast<int>(extents.size()));
        int n = extents.empty() ? 0 : 1;
        for (int e : extents) {
            I32(e);
            n *= e;
        }
        return I32(n);
    }
    Bytes& Append(const std::vector<uint8_t>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<uint8_t> data;

private:
    template <typename T>
    Bytes& Put(T v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        data.insert(data.end(), b, b + sizeof(T));
        return *this;
    }
};

inline std::vector<uint8_t> Store(CGridDataItem& item) {
    Archive ar(Archive::store);
    item.Serialize(ar);
    return ar.TakeBytes();
}

// Reads the bytes into the item; true when the whole record was read.
inline bool Load(CGridDataItem& item, const std::vector<uint8_t>& bytes) {
    Archive ar(bytes);
    item.Serialize(ar);
    return ar.AtEnd();
}

// The cause of the archive failure of reading the bytes; 0 when it reads.
inline int LoadFailure(CGridDataItem& item, const std::vector<uint8_t>& bytes) {
    try {
        Archive ar(bytes);
        item.Serialize(ar);
        return 0;
    } catch (const ArchiveException& e) {
        return e.cause;
    }
}

// Typed cell access; null when the cell holds no value of that type.
inline float* FloatCell(CGridDataItem& item, int col, int row, int grid, int sub = 0) {
    CellValueRef ref;
    return item.GetCellValuePointer(ref, col, row, grid, sub, nullptr) ? ref.AsFloat() : nullptr;
}
inline short* ShortCell(CGridDataItem& item, int col, int row, int grid, int sub = 0) {
    CellValueRef ref;
    return item.GetCellValuePointer(ref, col, row, grid, sub, nullptr) ? ref.AsShort() : nullptr;
}
inline CellValueRef::Type CellType(CGridDataItem& item, int col, int row, int grid, int sub = 0) {
    CellValueRef ref;
    return item.GetCellValuePointer(ref, col, row, grid, sub, nullptr) ? ref.GetType() : CellValueRef::none;
}
inline bool HasCell(CGridDataItem& item, int col, int row, int grid, int sub = 0) {
    CellValueRef ref;
    return item.GetCellValuePointer(ref, col, row, grid, sub, nullptr);
}

// Stores a float through the cell and asks the item's check, as the grid
// view does.
inline bool EditFloat(CGridDataItem& item, int col, int row, int grid, float value, int sub = 0) {
    float* cell = FloatCell(item, col, row, grid, sub);
    if (!cell) {
        ADD_FAILURE() << "no float cell " << col << "," << row << " of grid " << grid;
        return false;
    }
    *cell = value;
    return item.IsCellValueValid(col, row, grid, sub, nullptr);
}

// One grid of an item as the grid view sees it.
struct GridShape {
    int gridId;
    int headerRows, headerCols;
    bool recordPerRow;
    int records;  // for sub 0
    int fields;   // the grid's registered column count
    int rowTitleId, columnTitleId;  // 0: none
};

}  // namespace itemtest

namespace itemtest {

// A design-code or materials document that owns its defaults list, as the
// defaults documents do (the frame takes its copies from such a document).
class DefaultsDoc : public CDruxDoc {
public:
    explicit DefaultsDoc(int kind) : kind_(kind) {
        if (kind == 259) list_ = std::make_unique<CDesignCodeDataItemList>(this);
        else list_ = std::make_unique<CMaterialDataItemList>(this);
    }
    int GetTemplateId() const override { return kind_; }
    std::string GetFileExtension() const override { return kind_ == 259 ? "kdc" : "kmc"; }
    CGridDataItemList* GetItemList() override { return list_.get(); }
    CGridDataItemList* GetDataItemList() override { return list_.get(); }
    CGridDataItem* GetDataItem(int id, int index) override { return list_->GetItem(id, index); }
    CGridDataItemList& List() { return *list_; }

private:
    int kind_;
    std::unique_ptr<CGridDataItemList> list_;
};

}  // namespace itemtest
