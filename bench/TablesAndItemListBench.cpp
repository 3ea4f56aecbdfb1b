// The building blocks every data set is made of: its tables (made,
// copied, grown by slices and released, for the element types the data
// sets hold) and the list its items find one another in.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"
#include "input/loads/LoadRecords.h"
#include "output/OutPrestact.h"

namespace tablesbench {

// A record of plain numbers, as most record tables hold.
struct Record {
    short kind = 0;
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

// A data set's worth of tables: made with their defaults, one grown by a
// row, one copied, then all released.
template <typename T>
void MakeTables(benchmark::State& state, const T& def) {
    for (auto _ : state) {
        MultiDimArray<T> table(def, 12, 8);
        MultiDimArray<T> slots(def, 3, 4, 6);
        MultiDimArray<T> none(def, 0, 5);
        MultiDimArray<T> list(def, 20);
        table.InsertSlices(0, 12, 1);
        slots.InsertSlices(1, 2, 1);
        MultiDimArray<T> copy(table);
        benchmark::DoNotOptimize(copy.data);
        benchmark::DoNotOptimize(slots.data);
        benchmark::DoNotOptimize(none.data);
        benchmark::DoNotOptimize(list.data);
    }
}

void FloatTables(benchmark::State& state) { MakeTables(state, 0.0f); }
BENCHMARK(FloatTables);
void FloatTablesOfAnotherDefault(benchmark::State& state) { MakeTables(state, -1.0f); }
BENCHMARK(FloatTablesOfAnotherDefault);
void ShortTables(benchmark::State& state) { MakeTables<short>(state, 0); }
BENCHMARK(ShortTables);
void TextTables(benchmark::State& state) { MakeTables(state, CStr()); }
BENCHMARK(TextTables);
void RecordTables(benchmark::State& state) { MakeTables(state, Record{}); }
BENCHMARK(RecordTables);

// A table of wide records with a default that is not all zero (as the
// reinforcement layers are) grown along its last dimension to many layers
// and copied: every new element is made from the default.
void WideRecordTableGrown(benchmark::State& state) {
    struct Wide {
        short kind = 'N';
        float values[30] = {1.0f, -2.0f, 0.5f};
    };
    const int layers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MultiDimArray<Wide> table(Wide{}, 3, 6, 1);
        table.Resize(3, 6, layers);
        MultiDimArray<Wide> copy(table);
        benchmark::DoNotOptimize(table.data);
        benchmark::DoNotOptimize(copy.data);
    }
}
BENCHMARK(WideRecordTableGrown)->Arg(20)->Arg(2000);

// A stored table of records of a fixed layout read back: a loads table of
// point loads (cases x loads) and the tendon loads of the results. Arg 0
// the whole record (read in one pass over its elements), arg 1 the record
// cut in its last element (read element by element up to the cut).
template <typename T>
void ReadRecordTable(benchmark::State& state, int rows, int columns) {
    MultiDimArray<T> stored(T(), rows, columns);
    Archive out(Archive::store);
    stored.Load(out);
    std::vector<uint8_t> bytes = out.Bytes();
    if (state.range(0) == 1) bytes.resize(bytes.size() - 2);
    MultiDimArray<T> table(T(), rows, columns);
    for (auto _ : state) {
        Archive in(bytes.data(), bytes.size());
        try {
            table.Load(in);
        } catch (const ArchiveException&) {
        }
        benchmark::DoNotOptimize(table.data);
    }
}

void PointLoadTable(benchmark::State& state) { ReadRecordTable<PointLoadRecord>(state, 12, 40); }
BENCHMARK(PointLoadTable)->Arg(0)->Arg(1);
void TendonLoadTable(benchmark::State& state) { ReadRecordTable<TendonLineLoad>(state, 24, 60); }
BENCHMARK(TendonLoadTable)->Arg(0)->Arg(1);

// A data set's record of many small number tables read back into tables
// of the same shape, as a frame file holds them: the cost of each table's
// head (dimensions, extents, count) more than of its few elements.
void SmallTableRecords(benchmark::State& state) {
    std::vector<MultiDimArray<float>> tables;
    for (int i = 0; i < 40; ++i) tables.emplace_back(0.5f * i, 2 + i % 3, 1 + i % 2);
    Archive out(Archive::store);
    for (MultiDimArray<float>& t : tables) t.Load(out);
    const std::vector<uint8_t> bytes = out.Bytes();
    for (auto _ : state) {
        Archive in(bytes.data(), bytes.size());
        for (MultiDimArray<float>& t : tables) t.Load(in);
        benchmark::DoNotOptimize(tables.back().data);
    }
}
BENCHMARK(SmallTableRecords);

// The small tables of a frame with one strip and no tendons (one tendon
// slot by two strip slots, a few span slots): made, one moved into a list
// that grows, one copied, all released.
template <typename T>
void MakeSmallTables(benchmark::State& state, const T& def) {
    for (auto _ : state) {
        MultiDimArray<T> perTendon(def, 1);
        MultiDimArray<T> perStrip(def, 1, 2);
        MultiDimArray<T> perEnd(def, 1, 2, 3);
        MultiDimArray<T> perSlot(def, 7);
        std::vector<MultiDimArray<T>> moved;
        moved.push_back(std::move(perStrip));
        moved.push_back(std::move(perEnd));
        MultiDimArray<T> copy(perSlot);
        benchmark::DoNotOptimize(copy.data);
        benchmark::DoNotOptimize(perTendon.data);
        benchmark::DoNotOptimize(moved.back().data);
    }
}

void SmallFloatTables(benchmark::State& state) { MakeSmallTables(state, 0.0f); }
BENCHMARK(SmallFloatTables);
void SmallCharTables(benchmark::State& state) { MakeSmallTables(state, 'Y'); }
BENCHMARK(SmallCharTables);
void SmallRecordTables(benchmark::State& state) { MakeSmallTables(state, Record{}); }
BENCHMARK(SmallRecordTables);
void SmallTextTables(benchmark::State& state) { MakeSmallTables(state, CStr("Live Load")); }
BENCHMARK(SmallTextTables);

class Item : public CGridDataItem {
public:
    Item(CGridDataItemList* list, int itemId) : CGridDataItem(list) { id = itemId; }
    CGridDataItem* Clone(CGridDataItemList* owner) const override { return new Item(owner, id); }
};

// A list of a frame's item ids (0 to 40), each item asked for its
// siblings, as the data sets do while a container is made.
void ItemLookups(benchmark::State& state) {
    CGridDataItemList list;
    for (int id = 0; id <= 40; ++id) list.AddItem(new Item(&list, id));
    for (auto _ : state) {
        int found = 0;
        for (int id = 0; id <= 40; ++id) {
            found += list.GetItemVector(id) != nullptr;
            found += list.GetItemCount(40 - id);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(ItemLookups);

// A list of a frame's item ids made and taken apart.
void ItemListMadeAndDeleted(benchmark::State& state) {
    for (auto _ : state) {
        CGridDataItemList list;
        for (int id = 0; id <= 40; ++id) list.AddItem(new Item(&list, id));
        benchmark::DoNotOptimize(list.GetItemVector(7));
    }
}
BENCHMARK(ItemListMadeAndDeleted);

// An update pass over a copy of an item whose cells hold their lists
// already, as an item read from a file shares its kind's tables and is
// given the lists it holds: a tendon table's dozen rows of a dozen lists,
// more texts than the recently given ones kept to be shared.
void ChoiceListsGivenAgain(benchmark::State& state) {
    std::vector<std::string> lists;
    for (int k = 0; k < 12; ++k)
        lists.push_back("0\t#BMP(" + std::to_string(500 + k) + ")\n1\t#BMP(" + std::to_string(600 + k) + ")\n");
    auto pass = [&lists](CGridDataItem& item) {
        for (int row = 2; row < 14; ++row)
            for (int k = 0; k < 12; ++k)
                item.SetChoiceList(16, row, 1 + k, lists[static_cast<size_t>(row + k) % lists.size()], false, 1, 1,
                                   0, 0, 1, "0,0,100,100");
    };
    Item made(nullptr, 14);
    pass(made);
    for (auto _ : state) {
        Item item(made);
        pass(item);
        benchmark::DoNotOptimize(item.GetChoiceCount(16, 13));
    }
    ForgetRecentChoiceTexts();
}
BENCHMARK(ChoiceListsGivenAgain);

}  // namespace tablesbench
