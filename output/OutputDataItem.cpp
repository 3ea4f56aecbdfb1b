#include "output/OutputDataItem.h"

#include <algorithm>

#include "document/DruxDoc.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

OutputDataItem::OutputDataItem(CDruxDoc* doc) : document(doc) {}

OutputDataItem::OutputDataItem() = default;

OutputDataItem::~OutputDataItem() = default;

std::string OutputDataItem::GetCaption() const { return captionId > 0 ? LoadStr(captionId) : std::string(); }

CGridDataItem* OutputDataItem::GetDataSet(int id, int index) {
    return document ? document->GetDataItem(id, index) : nullptr;
}

void OutputDataItem::RegisterReportId(int id) {
    if (!ContainsReportId(id)) reportIds.push_back(id);
}

bool OutputDataItem::ContainsReportId(int id) const {
    return std::find(reportIds.begin(), reportIds.end(), id) != reportIds.end();
}

void OutputDataItem::SerializeBase(Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(calculated);
        return;
    }
    CDruxDoc* doc = ar.GetDocument() ? ar.GetDocument() : document;
    if (!doc || doc->GetFileVersion() < 0 || doc->GetFileVersion() >= 6003) calculated = ar.ReadInt32();
}

COutputDataItemList::~COutputDataItemList() { DeleteAll(); }

void COutputDataItemList::Add(OutputDataItem* item) { items.push_back(item); }

OutputDataItem* COutputDataItemList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return items[static_cast<size_t>(index)];
}

void COutputDataItemList::DeleteAll() {
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) delete items[i];
    items.clear();
}
