#include "input/geometry/InSpansDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include "document/dataset/NewFrameSettings.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Archive.h"

namespace {

constexpr int kMaxSpans = 99;
constexpr float kDefaultSpanLength = 6000.0f;
constexpr float kDefaultCantileverLength = 2000.0f;

}  // namespace

InSpansDataSet::InSpansDataSet()
    : spanLength(0.0f, 7), clearSpan(0.0f, 7), spanPosition(0.0f, 7, 3), slabDepth(0.0f, 7), lengthChanged(0, 7) {
    id = 1;
}

InSpansDataSet::InSpansDataSet(const NewFrameSettings& settings, FrameDataSets* owner) : InSpansDataSet() {
    itemList = owner;
    numOfSpans = static_cast<short>(std::clamp<int>(settings.spanCount, 1, kMaxSpans));
    leftCantilever = settings.leftCantilever ? 1 : 0;
    rightCantilever = settings.rightCantilever ? 1 : 0;
    ResizeRows();
    const float span = settings.spanLength > 0.0f ? settings.spanLength : kDefaultSpanLength;
    const float cantilever = settings.cantileverLength > 0.0f ? settings.cantileverLength : kDefaultCantileverLength;
    for (int r = 1; r <= numOfSpans; ++r) spanLength.At(r) = span;
    spanLength.At(0) = leftCantilever ? cantilever : 0.0f;
    spanLength.At(GetLastRow()) = rightCantilever ? cantilever : 0.0f;
    for (int r = 0; r <= GetLastRow(); ++r) slabDepth.At(r) = settings.slabDepth;
    RecalculatePositions();
    RecalculateClearSpans();
    savedLeftEndLength = spanLength.Get(0);
    savedRightEndLength = spanLength.Get(GetLastRow());
}

CGridDataItem* InSpansDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InSpansDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InSpansDataSet::ResizeRows() {
    const int rows = GetRowCount();
    spanLength.Resize(rows);
    clearSpan.Resize(rows);
    spanPosition.Resize(rows, 3);
    slabDepth.Resize(rows);
    lengthChanged.Resize(rows);
}

void InSpansDataSet::RecalculatePositions() {
    // Row coordinates: 0 at the tip of a left cantilever, else at the start
    // of span row 1 (the left end then runs from minus its length to 0).
    float x = leftCantilever ? 0.0f : -spanLength.Get(0);
    for (int r = 0; r <= GetLastRow(); ++r) {
        spanPosition.At(r, 1) = x;
        x += spanLength.Get(r);
        spanPosition.At(r, 2) = x;
    }
}

void InSpansDataSet::RecalculateClearSpans() {
    for (int r = 0; r <= GetLastRow(); ++r) clearSpan.At(r) = spanLength.Get(r);
}

void InSpansDataSet::RecalculateAllSpans() {
    RecalculatePositions();
    RecalculateClearSpans();
    for (int r = 0; r <= GetLastRow(); ++r) {
        RecalculateStripWidth(r);
        RecalculateEffectiveWidth(r, 1);
    }
}

int InSpansDataSet::GetRecordAtX(float location, int currentRecord) { return GetSpanIndexAtX(location); }

void InSpansDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << numOfSpans << leftCantilever << rightCantilever;
        spanLength.Load(ar);
        lengthChanged.Load(ar);
        ar << savedLeftEndLength << savedRightEndLength;
        return;
    }
    short spans = 0, left = 0, right = 0;
    ar >> spans >> left >> right;
    if (spans < 1 || spans > kMaxSpans || (left != 0 && left != 1) || (right != 0 && right != 1))
        ar.Fail(ArchiveException::badIndex);
    MultiDimArray<float> lengths(0.0f, 0);
    MultiDimArray<short> changed(0, 0);
    lengths.Load(ar);
    changed.Load(ar);
    if (lengths.GetExtent(0) != spans + 2 || changed.GetExtent(0) != spans + 2) ar.Fail(ArchiveException::badIndex);
    float savedLeft = 0.0f, savedRight = 0.0f;
    ar >> savedLeft >> savedRight;
    numOfSpans = spans;
    leftCantilever = left;
    rightCantilever = right;
    spanLength = lengths;
    lengthChanged = changed;
    savedLeftEndLength = savedLeft;
    savedRightEndLength = savedRight;
    ResizeRows();
    RecalculatePositions();
    RecalculateClearSpans();
}
