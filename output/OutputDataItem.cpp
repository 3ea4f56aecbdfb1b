#include "output/OutputDataItem.h"

#include <algorithm>

#include <cmath>

#include "document/DruxDoc.h"
#include "foundation/Language.h"
#include "foundation/UnitConverter.h"
#include "input/geometry/InGeneralDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace {

constexpr int kStrTendon = 33020;
constexpr int kStrColumnStrip = 33021;
constexpr int kStrMiddleStrip = 33022;
constexpr int kStrGrossExtension = 33389;
constexpr int kStrNoOutput = 33865;

}  // namespace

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

CErrorList* OutputDataItem::MessageList() const {
    if (!document) return nullptr;
    COutputDataItemList* list = document->GetOutputItemList();
    return list ? &list->GetErrorList() : nullptr;
}

CError* OutputDataItem::AddMessage(int msgId, int isWarning, int record, int field, int gridId, int value1,
                                   int value2, int sub, int) {
    CErrorList* list = MessageList();
    if (!list) return nullptr;
    return list->AddError(msgId, isWarning, record, field, gridId < 0 ? captionId : gridId, value1, value2, sub, -1);
}

CError* OutputDataItem::AddMessageById(int msgId, int isWarning, int record, int field, int gridId, int text1Id,
                                       int text2Id, int sub, int) {
    CErrorList* list = MessageList();
    if (!list) return nullptr;
    return list->AddErrorById(msgId, isWarning, record, field, gridId < 0 ? captionId : gridId, text1Id, text2Id,
                              sub, -1);
}

CError* OutputDataItem::AddMessageText(int msgId, int isWarning, int record, int field, int gridId,
                                       const std::string& text1, const std::string& text2, int sub, int) {
    CErrorList* list = MessageList();
    if (!list) return nullptr;
    return list->AddErrorText(msgId, isWarning, record, field, gridId < 0 ? captionId : gridId, text1, text2, sub,
                              -1);
}

CError* OutputDataItem::AddFreeTextMessage(int isWarning, const std::string& text, int record, int field,
                                           int gridId, int sub, int) {
    CErrorList* list = MessageList();
    if (!list) return nullptr;
    return list->AddErrorText(-1, isWarning, record, field, gridId < 0 ? captionId : gridId, text, std::string(),
                              sub, -1);
}

std::string OutputDataItem::FormatStripTitle(short strip, int withTendon, short tendon, int withExtension,
                                             float value, int unitId) {
    std::string title;
    if (withTendon != 0) title += LoadStr(kStrTendon) + LanguageWordSeparator() + std::to_string(tendon) + " : ";
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    if (general && std::abs(static_cast<int>(general->numOfStrips)) == 2)
        title += LoadStr(strip == 1 ? kStrColumnStrip : kStrMiddleStrip);
    if (withExtension != 0) {
        std::string number;
        UnitConverter::FormatValue(value, unitId, number, true, true, -1, false);
        title += " - " + LoadStr(kStrGrossExtension) + ": " + number;
    }
    return title;
}

void OutputDataItem::SerializeBase(Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(calculated);
        return;
    }
    CDruxDoc* doc = ar.GetDocument() ? ar.GetDocument() : document;
    if (!doc || doc->GetFileVersion() < 0 || doc->GetFileVersion() >= 6003) calculated = ar.ReadInt32();
}

OutputGlyphHooks& OutputGlyphHooksRef() {
    static OutputGlyphHooks hooks;
    return hooks;
}

bool OutputDataItem::HasShownResults() const { return IsCalculated() && document && document->IsResultsValid(); }

CGlyph* OutputDataItem::BuildHookedGraphic(PrintViewState* view, int reportType, std::vector<int>* context) {
    if (!HasShownResults()) return nullptr;
    const OutputGlyphHooks& hooks = OutputGlyphHooksRef();
    return hooks.buildGraphic ? hooks.buildGraphic(*this, view, reportType, context) : nullptr;
}

CGlyph* OutputDataItem::BuildHookedTable(PrintViewState* view, int reportId, std::vector<int>* context) {
    if (!HasShownResults()) return nullptr;
    const OutputGlyphHooks& hooks = OutputGlyphHooksRef();
    return hooks.buildTable ? hooks.buildTable(*this, view, reportId, context) : nullptr;
}

CGlyph* BuildNoOutputGlyph(PrintViewState* view) {
    const OutputGlyphHooks& hooks = OutputGlyphHooksRef();
    if (!hooks.makeTextGlyph) return nullptr;
    return hooks.makeTextGlyph(view, LoadStr(kStrNoOutput), 0, true);
}

void ExpandRangeByFraction(float* a, float* b, float fraction) {
    const float d = std::fabs(*b - *a) * fraction;
    if (*a > *b) {
        *a += d;
        *b -= d;
    } else {
        *a -= d;
        *b += d;
    }
}

COutputDataItemList::~COutputDataItemList() { DeleteAll(); }

void COutputDataItemList::Add(OutputDataItem* item) {
    // A document's list holds its eleven items: room for them at the first.
    if (items.empty()) items.reserve(16);
    items.push_back(item);
}

OutputDataItem* COutputDataItemList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return items[static_cast<size_t>(index)];
}

void COutputDataItemList::DeleteAll() {
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i)
        if (items[i]) delete items[i];
    items.clear();
}
