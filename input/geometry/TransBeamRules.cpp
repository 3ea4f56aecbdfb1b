// The transverse beams across span changes, the support sketches of the
// transverse beam view and the transverse beams' input check.
#include <algorithm>
#include <cmath>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"

namespace trans_beam_rules {

constexpr int kGrid = 5;
constexpr int kSpansGrid = 1;
constexpr int kBeyondThirdOfSpan = 15118;
constexpr int kBottomWiderThanTop = 15119;
constexpr int kDimensionsMissing = 15124;
constexpr int kNotDeeperThanSlab = 15134;

}  // namespace trans_beam_rules

template <class F>
void InTransBeamsDataSet::ForEachSupportArray(F f) {
    f(transverseType);
    f(transverseDepth);
    f(transverseWidth);
    f(transverseSideTop);
    f(transverseSideBottom);
    f(pendingTransverseChange);
}

bool InTransBeamsDataSet::OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                          int oldSpanCount) {
    using namespace trans_beam_rules;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (spans && at >= 1 && at <= oldSpanCount + 1 && count >= 1) {
        const int n = spans->numOfSpans;
        const int N = spans->numOfSupports;
        const int p = at != oldSpanCount + 1 ? at + 1 : at;
        ForEachSupportArray([&](auto& a) { a.InsertSlices(0, p, count); });
        const int s = (at == 1 && oldSpanCount > 0) ? count + 2 : at;
        const bool copy = !(s == count + oldSpanCount + 1 || s == 1 || s < 0 || s > n + 2);
        if (copy)
            for (int i = p; i < p + count; ++i) {
                if (i == s) continue;
                transverseType.At(i) = transverseType.Get(s);
                transverseDepth.At(i) = transverseDepth.Get(s);
                for (int k = 1; k <= 2; ++k) {
                    transverseSideTop.At(i, k) = transverseSideTop.Get(s, k);
                    transverseSideBottom.At(i, k) = transverseSideBottom.Get(s, k);
                }
                transverseWidth.At(i) = transverseSideTop.Get(i, 1) + transverseSideTop.Get(i, 2);
            }
        for (int i = 1; i <= N; ++i) {
            if (transverseType.Get(i) != 0) continue;
            transverseDepth.At(i) = transverseWidth.At(i) = 0.0f;
            for (int k = 1; k <= 2; ++k) transverseSideTop.At(i, k) = transverseSideBottom.At(i, k) = 0.0f;
            if (i == 1 && !spans->leftCantilever) UpdateEndSupport(0);
            if (i == N && !spans->rightCantilever) UpdateEndSupport(n + 1);
        }
        InsertRecordGraphics(at, count, 0);
        RebuildRecordGraphics(false, at, at + count - 1);
        if (itemList)
            for (int i = p; i < p + count; ++i)
                if (transverseType.Get(i) != 0)
                    itemList->HighlightRecord(kGrid, i - 1, geomdata::kChangeColour, 1);
    }
    MarkForUpdate(kGrid);
    return true;
}

bool InTransBeamsDataSet::OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) {
    using namespace trans_beam_rules;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!spans) return true;
    const int n = spans->numOfSpans;
    const int N = spans->numOfSupports;
    auto leftEnd = [&]() {
        transverseSideTop.At(1, 1) = transverseSideBottom.At(1, 1) = spans->spanLength.Get(0);
        transverseWidth.At(1) = transverseSideTop.Get(1, 1) + transverseSideTop.Get(1, 2);
    };
    auto rightEnd = [&]() {
        transverseSideTop.At(N, 2) = transverseSideBottom.At(N, 2) = spans->spanLength.Get(n + 1);
        transverseWidth.At(N) = transverseSideTop.Get(N, 1) + transverseSideTop.Get(N, 2);
    };
    if (at == 0) {
        leftEnd();
        return true;
    }
    if (at == oldSpanCount + 1) {
        rightEnd();
        return true;
    }
    if (at < 1 || at > oldSpanCount + 1) return false;
    const int first = oldSpanCount != 0 ? at + removeRightSupports : at;
    ForEachSupportArray([&](auto& a) { a.RemoveSlices(0, first, count); });
    if (at == 1 && !spans->leftCantilever) leftEnd();
    if (at + count == oldSpanCount + 1 && !spans->rightCantilever) rightEnd();
    RemoveRecordGraphics(first - 1, count, 0);
    if (itemList)
        itemList->HighlightRecordRange(kGrid, first - 1, first + count - 2, geomdata::kChangeColour, -1, 0, 0, true);
    MarkForUpdate(kGrid);
    return true;
}

// ------------------------------------------------------------ sketches

void InTransBeamsDataSet::RebuildRecordGraphics(bool withNeighbours, int first, int last) {
    const int n = SupportCount();
    if (first < 0) first = 0;
    if (last < 0) last = n - 1;
    if (last < first) last = first;
    DeleteRecordGraphics(first, last, 0);
    // Without the spans there is no picture.
    if (!GetSpans()) return;
    MarkRecordsStale(first, std::min(last, n - 1), 0);
}

void InTransBeamsDataSet::BuildRecordGraphic(int record, int pane) {
    if (pane == 0) BuildSupportSketch(record);
}

float InTransBeamsDataSet::SketchColumnValue(int i) {
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    const float below = columns ? columns->parallelDimension.Get(i, 2) : 0.0f;
    return below > 1.0f ? 0.5f * below : 200.0f;
}

float InTransBeamsDataSet::GetSketchDepth(int i, Shape2D* shape) {
    if (transverseDepth.Get(i) >= 10.0f) return transverseDepth.Get(i);
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    InSpansDataSet* spans = GetSpans();
    float m = 0.0f;
    if (spans) {
        if (i <= spans->GetLastMember()) m = std::max(m, spans->slabDepth.Get(i));
        if (i - 1 >= spans->GetFirstMember()) m = std::max(m, spans->slabDepth.Get(i - 1));
    }
    return m > 10.0f ? 3.0f * m : 600.0f;
}

float InTransBeamsDataSet::GetSketchSideTop(int i, int k, Shape2D* shape) {
    const float v = transverseSideTop.Get(i, k);
    if (std::fabs(v) >= 0.5f) return v;
    InSpansDataSet* spans = GetSpans();
    const int n = spans ? spans->numOfSpans : 0;
    const int N = n + 1;
    const bool leftEndSupport = spans && i == 1 && !spans->leftCantilever;
    const bool rightEndSupport = spans && i == N && !spans->rightCantilever;
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    if (k == 1 && leftEndSupport) return spans->spanLength.Get(0);
    if (k == 2 && rightEndSupport) return spans->spanLength.Get(n + 1);
    const bool innerOfEnd = (k == 2 && leftEndSupport) || (k == 1 && rightEndSupport);
    const float other = transverseSideTop.Get(i, 3 - k);
    if (!innerOfEnd && other > 10.0f) return other;
    return SketchColumnValue(i);
}

float InTransBeamsDataSet::GetSketchSideBottom(int i, int k, Shape2D* shape) {
    const float v = transverseSideBottom.Get(i, k);
    if (std::fabs(v) >= 0.5f) return v;
    InSpansDataSet* spans = GetSpans();
    const int n = spans ? spans->numOfSpans : 0;
    const int N = n + 1;
    const bool leftEndSupport = spans && i == 1 && !spans->leftCantilever;
    const bool rightEndSupport = spans && i == N && !spans->rightCantilever;
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    const float top = transverseSideTop.Get(i, k);
    const float otherBottom = transverseSideBottom.Get(i, 3 - k);
    if (k == 1) {
        if (top > 10.0f) return top;
        if (leftEndSupport) return spans->spanLength.Get(0);
        if (rightEndSupport && transverseSideTop.Get(i, 1) == 0.0f) return SketchColumnValue(i);
        if (otherBottom > 10.0f) return otherBottom;
        return SketchColumnValue(i);
    }
    if (rightEndSupport) return spans->spanLength.Get(n + 1);
    if (leftEndSupport && transverseSideTop.Get(i, 2) == 0.0f) return SketchColumnValue(i);
    if (top > 10.0f) return top;
    if (otherBottom > 10.0f) return otherBottom;
    return SketchColumnValue(i);
}

void InTransBeamsDataSet::BuildSupportSketch(int r) {
    InSpansDataSet* spans = GetSpans();
    if (!spans) return;
    const int i = r + 1;
    const int n = spans->numOfSpans;
    const int N = n + 1;
    auto make = [&]() {
        auto* t = new TrapezoidShape(id, r);
        t->colour = geomdata::kSketchColour;
        return t;
    };
    // Left slab.
    auto* leftSlab = make();
    float L = 0.0f;
    int leftSpan = i - 1;
    if (i > 1) {
        L = 0.5f * GetSketchSpanLength(i - 1);
    } else {
        L = spans->spanLength.Get(0);
        leftSpan = spans->leftCantilever ? 0 : 1;
    }
    const float leftDepth = GetSketchSlabDepth(leftSpan, leftSlab);
    leftSlab->topLeftX = leftSlab->bottomLeftX = -L;
    leftSlab->topRightX = leftSlab->bottomRightX = 0.0f;
    leftSlab->topY = 0.0f;
    leftSlab->bottomY = leftDepth;
    AddRecordShape(r, 0, leftSlab, 0);
    // Left part of the beam.
    auto* leftBeam = make();
    if (i == 1 && !spans->leftCantilever) {
        leftBeam->topLeftX = leftBeam->bottomLeftX = -spans->spanLength.Get(0);
        leftBeam->topY = GetSketchSlabDepth(1, nullptr);
    } else {
        leftBeam->topLeftX = -GetSketchSideTop(i, 1, leftBeam);
        leftBeam->bottomLeftX = -GetSketchSideBottom(i, 1, leftBeam);
        leftBeam->topY = leftDepth;
    }
    leftBeam->topRightX = leftBeam->bottomRightX = 0.0f;
    leftBeam->bottomY = GetSketchDepth(i, leftBeam);
    AddRecordShape(r, 0, leftBeam, 0);
    // Right slab.
    auto* rightSlab = make();
    float R = 0.0f;
    int rightSpan = i;
    if (i < N) {
        R = 0.5f * GetSketchSpanLength(i);
    } else {
        R = spans->spanLength.Get(n + 1);
        rightSpan = n + spans->rightCantilever;
    }
    const float rightDepth = GetSketchSlabDepth(rightSpan, rightSlab);
    rightSlab->topLeftX = rightSlab->bottomLeftX = 0.0f;
    rightSlab->topRightX = rightSlab->bottomRightX = R;
    rightSlab->topY = 0.0f;
    rightSlab->bottomY = rightDepth;
    AddRecordShape(r, 0, rightSlab, 0);
    // Right part of the beam.
    auto* rightBeam = make();
    rightBeam->topLeftX = rightBeam->bottomLeftX = 0.0f;
    if (i == N && !spans->rightCantilever) {
        rightBeam->topRightX = rightBeam->bottomRightX = spans->spanLength.Get(n + 1);
        rightBeam->topY = GetSketchSlabDepth(n, nullptr);
    } else {
        rightBeam->topRightX = GetSketchSideTop(i, 2, rightBeam);
        rightBeam->bottomRightX = GetSketchSideBottom(i, 2, rightBeam);
        rightBeam->topY = rightDepth;
    }
    rightBeam->bottomY = GetSketchDepth(i, rightBeam);
    AddRecordShape(r, 0, rightBeam, 0);
}

// ------------------------------------------------------------ input check

bool InTransBeamsDataSet::CheckInput() {
    using namespace trans_beam_rules;
    InSpansDataSet* spans = GetSpans();
    if (!spans || !itemList) return true;
    if (itemList->HasErrorsForGrid(kSpansGrid)) return true;
    const int n = spans->numOfSpans;
    const int N = spans->numOfSupports;
    bool ok = true;
    auto post = [&](int msg, int i, int field) {
        itemList->AddError(msg, 0, i - 1, field, kGrid, i, -1, -1, -1);
        ok = false;
    };
    for (int i = 1; i <= N; ++i) {
        float leftLimit = 0.0f;
        if (i > 1)
            leftLimit = 0.5f * spans->spanLength.Get(i - 1) - 50.0f;
        else if (spans->leftCantilever)
            leftLimit = spans->spanLength.Get(0);
        if (leftLimit > 0.0f && transverseSideTop.Get(i, 1) > leftLimit)
            post(kBeyondThirdOfSpan, i, detailView ? 4 : 2);
        float rightLimit = 0.0f;
        if (i == N && spans->rightCantilever)
            rightLimit = spans->spanLength.Get(n + 1);
        else if (i < N)
            rightLimit = 0.5f * spans->spanLength.Get(i) - 50.0f;
        if (rightLimit > 0.0f && transverseSideTop.Get(i, 2) > rightLimit)
            post(kBeyondThirdOfSpan, i, detailView ? 6 : 2);
        if (!(i == 1 && !spans->leftCantilever) && transverseSideBottom.Get(i, 1) > transverseSideTop.Get(i, 1))
            post(kBottomWiderThanTop, i, 5);
        if (!(i == N && !spans->rightCantilever) && transverseSideBottom.Get(i, 2) > transverseSideTop.Get(i, 2))
            post(kBottomWiderThanTop, i, 7);
        if (transverseType.Get(i) > 0) {
            if (transverseSideTop.Get(i, 1) + transverseSideTop.Get(i, 2) <= 0.0f || transverseDepth.Get(i) == 0.0f)
                post(kDimensionsMissing, i, 0);
            if (i - 1 >= spans->GetFirstMember() && spans->slabDepth.Get(i - 1) >= transverseDepth.Get(i))
                post(kNotDeeperThanSlab, i, 0);
            if (i <= spans->GetLastMember() && spans->slabDepth.Get(i) >= transverseDepth.Get(i))
                post(kNotDeeperThanSlab, i, 0);
        }
    }
    return ok;
}
