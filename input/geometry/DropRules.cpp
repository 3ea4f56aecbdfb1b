// The drops' reactions: accepted cell values, the switch between the simple
// and the detailed view, the edge-side widths of an external panel, and
// spans and cantilevers added and removed.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/dataset/FrameDataSets.h"
#include "foundation/MyUtil.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"

namespace drop_rules {

constexpr int kGrid = 4;
// A detailed-view cell is addressed by its column in the detailed layout.
constexpr int kDetailedColumnOffset = 4;

bool KeepsLateralDistribution(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }

float RoundUpToHundred(float value) {
    float v = 0.0f;
    CMyUtil::RoundToStep(value, 100.0f, &v, 2);
    return v;
}

}  // namespace drop_rules

void InDropsDataSet::HighlightDropCell(int record, int field) {
    if (!itemList) return;
    const int column = field >= 5 ? field - drop_rules::kDetailedColumnOffset : field;
    itemList->HighlightCells(drop_rules::kGrid, record, column, record, column, geomdata::kChangeColour, 0, 0, 0,
                             true);
}

float InDropsDataSet::SupportEdgeDistance(int support) {
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    return spans ? spans->GetSupportEdgeDistance(support) : 0.0f;
}

bool InDropsDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) {
    const int s = row + 1;
    if (row < 0 || s >= dropWidth.GetExtent(0)) return false;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const bool external = general && general->panelType == 1;
    switch (col) {
    case 0:
    case 4:
        if (external && (HasDropLeft(s) || HasDropRight(s))) {
            const float e = SupportEdgeDistance(s);
            widthTop.At(s, 1) = widthBottom.At(s, 1) = e;
            dropWidth.At(s) = widthTop.Get(s, 2) + e;
        }
        ApplyDefaultLateralDistribution(s, s);
        SetGeometryChanged(1);
        MarkForUpdate(drop_rules::kGrid);
        break;
    case 1:
        if (external) {
            const float e = SupportEdgeDistance(s);
            widthTop.At(s, 1) = widthBottom.At(s, 1) = e;
            widthTop.At(s, 2) = widthBottom.At(s, 2) = dropWidth.Get(s) - e;
        } else {
            const float half = 0.5f * dropWidth.Get(s);
            widthTop.At(s, 1) = widthBottom.At(s, 1) = widthTop.At(s, 2) = widthBottom.At(s, 2) = half;
        }
        ApplyDefaultLateralDistribution(s, s);
        SetGeometryChanged(1);
        break;
    case 2: lengthLeftTop.At(s) = lengthBottom.At(s, 1) = dropLengthLeft.Get(s); break;
    case 3: lengthRightTop.At(s) = lengthBottom.At(s, 2) = dropLengthRight.Get(s); break;
    case 5:
    case 7:
        dropWidth.At(s) = external ? widthTop.Get(s, 2) + SupportEdgeDistance(s) : widthTop.Get(s, 1) + widthTop.Get(s, 2);
        ApplyDefaultLateralDistribution(s, s);
        SetGeometryChanged(1);
        break;
    case 9: dropLengthLeft.At(s) = lengthLeftTop.Get(s); break;
    case 11: dropLengthRight.At(s) = lengthRightTop.Get(s); break;
    case 6:
    case 8:
    case 10:
    case 12:
    case 13: SetGeometryChanged(1); break;
    default: break;
    }
    RebuildRecordGraphics(false, row, row);
    if (noApply) return false;
    if (FrameDataSets* sets = GetDataSets()) sets->ApplyGeometryChanges();
    return true;
}

void InDropsDataSet::ApplyViewChange() {
    if (detailView == 0) {
        const int n = SupportCount();
        for (int s = 1; s <= n; ++s) {
            dropWidth.At(s) = widthTop.Get(s, 2) + widthTop.Get(s, 1);
            widthBottom.At(s, 1) = widthTop.Get(s, 1);
            widthBottom.At(s, 2) = widthTop.Get(s, 2);
            dropLengthLeft.At(s) = lengthLeftTop.Get(s);
            dropLengthRight.At(s) = lengthRightTop.Get(s);
            lengthBottom.At(s, 1) = lengthLeftTop.Get(s);
            lengthBottom.At(s, 2) = lengthRightTop.Get(s);
        }
        SetGeometryChanged(1);
        if (FrameDataSets* sets = GetDataSets()) sets->RebuildModels(1);
    }
    MarkForUpdate(drop_rules::kGrid);
}

void InDropsDataSet::SetEdgeSideWidths(int s) {
    if (s < 1 || s >= dropWidth.GetExtent(0)) return;
    const float e = SupportEdgeDistance(s);
    widthTop.At(s, 1) = widthBottom.At(s, 1) = e;
    if (detailView == 0) {
        const float w = widthTop.Get(s, 2) + widthTop.Get(s, 1);
        if (w != dropWidth.Get(s)) {
            dropWidth.At(s) = w;
            HighlightDropCell(s - 1, 1);
        }
    }
    MarkForUpdate(drop_rules::kGrid);
}

void InDropsDataSet::ApplyDefaultLateralDistribution(int first, int last) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    if (!general || general->numOfStrips != 2 || drop_rules::KeepsLateralDistribution(general->designCodeIdx)) return;
    if (InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9))
        loads->SetDefaultLateralDistribution(first, last);
}

// ------------------------------------------------------------ span changes

template <class F>
void InDropsDataSet::ForEachSupportArray(F f) {
    f(dropDepth);
    f(dropWidth);
    f(dropLengthLeft);
    f(dropLengthRight);
    f(lengthLeftTop);
    f(lengthRightTop);
    f(lengthBottom);
    f(widthTop);
    f(widthBottom);
    f(dropType);
    f(pendingDropChange);
}

bool InDropsDataSet::OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                     int oldSpanCount) {
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!spans) return true;
    const int N = spans->numOfSupports;
    const int n = spans->numOfSpans;
    auto L = [&](int k) { return spans->spanLength.Get(k); };
    if (makeLeftCantilever == 1) {
        if (n + spans->rightCantilever > 0) {
            lengthLeftTop.At(1) = std::min(lengthRightTop.Get(1), L(0));
            lengthBottom.At(1, 1) = std::min(lengthBottom.Get(1, 2), L(0));
            dropLengthLeft.At(1) = std::min(dropLengthRight.Get(1), L(0));
            if (dropDepth.Get(1) > 0.0f) {
                if (detailView == 0) {
                    HighlightDropCell(0, 2);
                } else {
                    HighlightDropCell(0, 9);
                    HighlightDropCell(0, 10);
                }
            }
        }
    } else if (makeRightCantilever == 1) {
        if (n + spans->leftCantilever >= 1) {
            const float end = L(n + 1);
            lengthBottom.At(N, 2) = std::min(lengthBottom.Get(N, 1), end);
            lengthRightTop.At(N) = std::min(lengthLeftTop.Get(N), end);
            dropLengthRight.At(N) = std::min(dropLengthLeft.Get(N), end);
            if (dropDepth.Get(N) > 0.0f) {
                if (detailView == 0) {
                    HighlightDropCell(N - 1, 3);
                } else {
                    HighlightDropCell(N - 1, 11);
                    HighlightDropCell(N - 1, 12);
                }
            }
        }
    } else if (count >= 1) {
        const int t = (at == 1 && oldSpanCount > 0) ? count + 2 : at;
        ForEachSupportArray([&](auto& a) { a.InsertSlices(0, at + 1, count); });
        const bool leftFromRight = t == 1 && !spans->leftCantilever;
        const bool rightFromLeft = t == N && !spans->rightCantilever;
        for (int i = at + 1; i <= at + count; ++i) {
            if (leftFromRight) {
                lengthBottom.At(i, 1) = lengthBottom.Get(1, 2);
                widthTop.At(i, 1) = widthTop.Get(1, 2);
                lengthLeftTop.At(i) = lengthRightTop.Get(1);
                dropLengthLeft.At(i) = dropLengthRight.Get(1);
            } else {
                lengthBottom.At(i, 1) = lengthBottom.Get(t, 1);
                widthTop.At(i, 1) = widthTop.Get(t, 1);
                lengthLeftTop.At(i) = lengthLeftTop.Get(t);
                dropLengthLeft.At(i) = dropLengthLeft.Get(t);
            }
            if (rightFromLeft) {
                lengthBottom.At(i, 2) = lengthBottom.Get(t, 1);
                widthTop.At(i, 2) = widthTop.Get(t, 1);
                lengthRightTop.At(i) = lengthLeftTop.Get(t);
                dropLengthRight.At(i) = dropLengthLeft.Get(t);
            } else {
                lengthBottom.At(i, 2) = lengthBottom.Get(t, 2);
                widthTop.At(i, 2) = widthTop.Get(t, 2);
                lengthRightTop.At(i) = lengthRightTop.Get(t);
                dropLengthRight.At(i) = dropLengthRight.Get(t);
            }
            dropDepth.At(i) = dropDepth.Get(t);
            widthBottom.At(i, 1) = widthBottom.Get(t, 1);
            widthBottom.At(i, 2) = widthBottom.Get(t, 2);
            dropWidth.At(i) = dropWidth.Get(t);
            dropType.At(i) = 0;
        }
        for (int i = at + 1; i <= at + count; ++i) {
            if (dropDepth.Get(i) <= 0.0f) continue;
            if (detailView == 0) {
                HighlightDropCell(i - 1, 3);
            } else {
                HighlightDropCell(i - 1, 11);
                HighlightDropCell(i - 1, 12);
            }
        }
        InsertRecordGraphics(at, count, 0);
        RebuildRecordGraphics(false, at, at + count - 1);
    }
    MarkForUpdate(drop_rules::kGrid);
    return true;
}

bool InDropsDataSet::OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) {
    if (at < 0 || at > oldSpanCount + 1) return false;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!spans) return true;
    const int N = spans->numOfSupports;
    const int n = spans->numOfSpans;
    auto L = [&](int k) { return spans->spanLength.Get(k); };
    auto clearLeft = [&](int s) { lengthLeftTop.At(s) = lengthBottom.At(s, 1) = dropLengthLeft.At(s) = 0.0f; };
    auto clearRight = [&](int s) { lengthRightTop.At(s) = lengthBottom.At(s, 2) = dropLengthRight.At(s) = 0.0f; };
    if (at == 0) {
        clearLeft(1);
    } else if (at == oldSpanCount + 1) {
        clearRight(N);
    } else {
        const int p = oldSpanCount != 0 ? at + removeRightSupports : at;
        ForEachSupportArray([&](auto& a) { a.RemoveSlices(0, p, count); });
        if (at == 1) {
            if (!spans->leftCantilever)
                clearLeft(1);
            else if (lengthBottom.Get(1, 1) > L(0))
                lengthBottom.At(1, 1) = lengthLeftTop.At(1) = dropLengthLeft.At(1) = L(0);
        }
        if (at + count - 1 == oldSpanCount) {
            if (!spans->rightCantilever)
                clearRight(N);
            else if (lengthBottom.Get(N, 2) > L(n + 1))
                lengthBottom.At(N, 2) = lengthRightTop.At(N) = dropLengthRight.At(N) = L(n + 1);
        }
        int joined = -1;
        if (removeRightSupports == 1 && oldSpanCount != 0) {
            if (at <= n) joined = at;
        } else if (at != 1 && at - 1 <= n) {
            joined = at - 1;
        }
        if (joined >= 1 && L(joined) < lengthRightTop.Get(joined) + lengthLeftTop.Get(joined + 1)) {
            const float v = drop_rules::RoundUpToHundred(L(joined) / 6.0f);
            lengthRightTop.At(joined) = lengthBottom.At(joined, 2) = dropLengthRight.At(joined) = v;
            lengthLeftTop.At(joined + 1) = lengthBottom.At(joined + 1, 1) = dropLengthLeft.At(joined + 1) = v;
        }
        RemoveRecordGraphics(p - 1, count, 0);
        if (itemList)
            itemList->HighlightRecordRange(drop_rules::kGrid, p - 1, p + count - 2, geomdata::kChangeColour, -1, 0, 0,
                                           true);
    }
    MarkForUpdate(drop_rules::kGrid);
    return true;
}
