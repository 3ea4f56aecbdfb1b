// Which prestressing materials the tendons use, for the input report's
// material properties: the strand, bar and wire sizes in use and, for each
// strand or wire size, the tendon-system items of that size with the
// anchorage rows the tendons use. Nothing is changed.
#include <vector>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonmaterialusage {

// The rows of an item's own table (grid = item id) that the values hit.
std::vector<int> RowsInUse(CGridDataItemList* list, int itemId, int index, const std::vector<short>& values) {
    CGridDataItem* item = list ? list->GetItem(itemId, index) : nullptr;
    const int n = item ? item->GetRecordCount(itemId, 0, nullptr) : 0;
    std::vector<char> flagged(static_cast<size_t>(n) + 1, 0);
    for (short v : values)
        if (v >= 0 && v <= n) flagged[static_cast<size_t>(v)] = 1;
    std::vector<int> rows;
    for (int r = 0; r < n; ++r)
        if (flagged[static_cast<size_t>(r)]) rows.push_back(r);
    return rows;
}

MaterialUsage Record(int itemId, int index, std::vector<int> rows, std::vector<int> grids) {
    MaterialUsage u;
    u.itemId = itemId;
    u.index = index;
    u.gridId = itemId;
    u.rows = std::move(rows);
    u.gridIds = std::move(grids);
    return u;
}

}  // namespace tendonmaterialusage

void InPrestressDataSet::CollectMaterialUsage(std::vector<MaterialUsage>& usage) {
    using namespace tendonmaterialusage;
    if (tendonCount < 1) return;
    FrameDataSets* sets = GetDataSets();
    const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const bool bonded = general && general->bonded == 'Y';
    const int strips = GetStripCount();
    // The size rows of the tendons of a steel type, and the anchorage rows
    // (every strip) of those of one size and prestress type.
    auto sizes = [&](short kind) {
        std::vector<short> v;
        for (short t = 1; t <= tendonCount; ++t)
            if (steelType.Get(t) == kind) v.push_back(steelDiameter.Get(t));
        return v;
    };
    auto anchorages = [&](short kind, int size, short type) {
        std::vector<short> v;
        for (short t = 1; t <= tendonCount; ++t)
            if (steelType.Get(t) == kind && steelDiameter.Get(t) == size && prestressType.Get(t) == type)
                for (short s = 1; s <= strips; ++s) v.push_back(anchorageSize.Get(t, s));
        return v;
    };
    auto hasType = [&](short kind, int size, short type) { return !anchorages(kind, size, type).empty(); };
    auto bySize = [&](int itemId, int size, short kind, short type, std::vector<int> grids) {
        usage.push_back(Record(itemId, size, RowsInUse(itemList, itemId, size, anchorages(kind, size, type)),
                               std::move(grids)));
    };

    const std::vector<short> strand = sizes(0), bar = sizes(1), wire = sizes(2);
    if (!strand.empty()) {
        const std::vector<int> rows = RowsInUse(itemList, 31, 0, strand);
        usage.push_back(Record(31, 0, rows, {}));
        for (int i : rows) {
            if (hasType(0, i, 0)) {
                if (bonded) bySize(32, i, 0, 0, {131, 132});
                else usage.push_back(Record(34, i, {0}, {}));
            }
            if (hasType(0, i, 1)) {
                if (bonded) bySize(33, i, 0, 1, {133, 134});
                else bySize(35, i, 0, 1, {135, 136});
            }
            if (hasType(0, i, 2)) usage.push_back(Record(36, i, {0}, {}));
        }
    }
    if (!bar.empty()) usage.push_back(Record(37, 0, RowsInUse(itemList, 37, 0, bar), {bonded ? 137 : 138}));
    if (!wire.empty()) {
        const std::vector<int> rows = RowsInUse(itemList, 38, 0, wire);
        usage.push_back(Record(38, 0, rows, {}));
        for (int i : rows) {
            if (hasType(2, i, 1) && bonded) bySize(39, i, 2, 1, {139, 140});
            if (hasType(2, i, 2)) usage.push_back(Record(40, i, {0}, {}));
        }
    }
}
