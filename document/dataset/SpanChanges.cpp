// Spans and cantilevers added and removed: the change goes to every data
// set in a fixed order, the spans first (they alone decide whether the
// change can be made), then the geometry that hangs on them, then the
// derived span values and the models, then the data sets that read the
// models.
#include <algorithm>
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace span_changes {

constexpr int kDeleteSpanFailed = 21381;   // "Delete span %1 failed."
constexpr int kAddSpansFailed = 21382;     // "Add %1 spans at span %2 failed."
constexpr int kCannotDeleteAll = 33406;    // "You can not delete all the spans. ..."
// The data sets that follow the spans before the models are rebuilt.
constexpr int kGeometryFollowers[] = {2, 3, 4, 5, 7, 8};

void WarnSpanChange(const std::string& text) {
    plat::Ui().MessageBox(text, plat::MsgOk | plat::MsgIconWarning);
}

}  // namespace span_changes

bool FrameDataSets::RefuseDeletingEverySpan(int selectedSpanCount) {
    InSpansDataSet* spans = GetSpansDataSet();
    if (!spans || selectedSpanCount < spans->numOfSpans) return false;
    span_changes::WarnSpanChange(LoadStr(span_changes::kCannotDeleteAll));
    return true;
}

void FrameDataSets::UpdateAfterSpanChange(bool inserted, int at, int count, int makeLeftCantilever,
                                          int makeRightCantilever, int oldSpanCount) {
    InSpansDataSet* spans = GetSpansDataSet();
    InColumnsDataSet* columns = GetColumnsDataSet();
    InGeneralDataSet* general = GetGeneralDataSet();
    const int n = spans->numOfSpans;
    const int left = spans->leftCantilever;
    const int right = spans->rightCantilever;
    if (columns)
        for (int k = 1; k <= spans->numOfSupports; ++k) columns->UpdateColumnExists(k);
    spans->UpdateSpanPositions();
    spans->UpdateClearSpans();

    int first = 0, last = -1;
    if (inserted && makeLeftCantilever == 1) {
        first = 0;
        last = n + right == 0 ? 0 : 1;
    } else if (inserted && makeRightCantilever == 1) {
        first = n + left < 1 ? n + 1 : n;
        last = n + 1;
    } else {
        first = at - 1 < 1 - left ? at : at - 1;
        last = at + count > n + right ? at + count - 1 : at + count;
        if (!inserted) {
            first = at - 1 < 1 - left ? 1 - left : at - 1;
            last = at + count > n + right ? n + right : at + count;
        }
    }
    for (int h = first; h <= last; ++h) spans->RecalculateStripWidth(h);

    if (!general || general->memberType != 1) return;
    const bool codeOne = general->designCodeIdx == 1;
    auto noColumn = [&](int support) { return !columns || columns->columnExists.Get(support) != 1; };
    if (inserted) {
        if (makeLeftCantilever == 1) {
            spans->RecalculateEffectiveWidth(0, 0);
            if (noColumn(1) && !codeOne) spans->RecalculateEffectiveWidth(1, 0);
        } else if (makeRightCantilever == 1) {
            spans->RecalculateEffectiveWidth(n + 1, 0);
            if (noColumn(n + 1) && !codeOne) spans->RecalculateEffectiveWidth(n, 0);
        }
        return;
    }
    if (codeOne) return;
    if (at == 0) {
        if (noColumn(1)) spans->RecalculateEffectiveWidth(1, 0);
    } else if (at == oldSpanCount + 1) {
        if (noColumn(n + 1)) spans->RecalculateEffectiveWidth(n, 0);
    } else {
        if (at == 1 && !left && noColumn(1)) spans->RecalculateEffectiveWidth(1, 0);
        if (at + count - 1 == oldSpanCount && !right && noColumn(n + 1)) spans->RecalculateEffectiveWidth(n, 0);
    }
}

bool FrameDataSets::InsertSpans(int at, int count, int makeLeftCantilever, int makeRightCantilever) {
    plat::WaitCursor wait;
    InSpansDataSet* spans = GetSpansDataSet();
    if (!spans) return false;
    const int oldSpanCount = spans->numOfSpans;
    if (!spans->OnSpansInserted(at, count, makeLeftCantilever, makeRightCantilever, oldSpanCount)) {
        span_changes::WarnSpanChange(
            FormatMessageArgs(LoadStr(span_changes::kAddSpansFailed), std::to_string(count), std::to_string(at)));
        return false;
    }
    for (int id : span_changes::kGeometryFollowers)
        if (auto* item = dynamic_cast<FrameItemDataSet*>(GetItem(id, 0)))
            item->OnSpansInserted(at, count, makeLeftCantilever, makeRightCantilever, oldSpanCount);
    // The records after the new ones moved: their pictures name their new
    // records.
    RebuildGeometryRecordGraphics();
    UpdateAfterSpanChange(true, at, count, makeLeftCantilever, makeRightCantilever, oldSpanCount);
    RebuildModels(0);
    for (int id : {9, 16, 12})
        if (auto* item = dynamic_cast<FrameItemDataSet*>(GetItem(id, 0)))
            item->OnSpansInserted(at, count, makeLeftCantilever, makeRightCantilever, oldSpanCount);
    UpdateViews(nullptr);
    spans->savedLeftEndLength = spans->spanLength.Get(0);
    spans->savedRightEndLength = spans->spanLength.Get(spans->numOfSpans + 1);
    return true;
}

bool FrameDataSets::DeleteSpans(int at, int removeRightSupports, int count) {
    plat::WaitCursor wait;
    InSpansDataSet* spans = GetSpansDataSet();
    if (!spans) return false;
    const int oldSpanCount = spans->numOfSpans;
    // The spans of the group that exist: deleting them all is refused.
    if (at >= 1 && at <= oldSpanCount && RefuseDeletingEverySpan(std::min(count, oldSpanCount - at + 1))) return false;
    if (!spans->OnSpansDeleted(at, oldSpanCount, removeRightSupports, count)) {
        span_changes::WarnSpanChange(FormatMessageArgs(LoadStr(span_changes::kDeleteSpanFailed), std::to_string(at)));
        return false;
    }
    for (int id : span_changes::kGeometryFollowers)
        if (auto* item = dynamic_cast<FrameItemDataSet*>(GetItem(id, 0)))
            item->OnSpansDeleted(at, oldSpanCount, removeRightSupports, count);
    RebuildGeometryRecordGraphics();
    UpdateAfterSpanChange(false, at, count, 0, 0, oldSpanCount);
    InReinfDataSet* reinf = GetReinfDataSet();
    if (reinf) reinf->ClearMetalDeckVoids(false);
    RebuildModels(0);
    if (reinf) {
        reinf->OnSpansDeleted(at, oldSpanCount, removeRightSupports, count);
        // The voids concern the metal decks of strip 1.
        if (reinf->GetLayerCount(1, 5) > 0) reinf->RebuildMetalDeckVoids(false, 0);
    }
    for (int id : {9, 16})
        if (auto* item = dynamic_cast<FrameItemDataSet*>(GetItem(id, 0)))
            item->OnSpansDeleted(at, oldSpanCount, removeRightSupports, count);
    UpdateViews(nullptr);
    spans->savedLeftEndLength = spans->spanLength.Get(0);
    spans->savedRightEndLength = spans->spanLength.Get(spans->numOfSpans + 1);
    return true;
}
