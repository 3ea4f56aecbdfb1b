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

// For these five codes ApplyDefaultLateralDistribution returns early, so the lateral distribution
// held by the loads is left alone.
bool KeepsLateralDistribution(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }

float RoundUpToHundred(float value) {
    float v = 0.0f;
    CMyUtil::RoundToStep(value, 100.0f, &v, 2);
    return v;
}

}  // namespace drop_rules

// The record counts from 0, while the field is the column number of the detailed layout. Fields
// below 5 pass unchanged, and from 5 on the offset is taken off: field 11 highlights column 7,
// field 9 column 5.
void InDropsDataSet::HighlightDropCell(int record, int field) {
    if (!itemList) return;
    const int column = field >= 5 ? field - drop_rules::kDetailedColumnOffset : field;
    itemList->HighlightCells(drop_rules::kGrid, record, column, record, column, geomdata::kChangeColour, 0, 0, 0,
                             true);
}

// Without the spans data set the distance is 0, so callers then give the edge side no width at
// all.
float InDropsDataSet::SupportEdgeDistance(int support) {
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    return spans ? spans->GetSupportEdgeDistance(support) : 0.0f;
}

// Brings the stored values in step after a cell was edited. Row 0 is support 1, and the support
// arrays are indexed from 1. Returns true only when the change was also applied to the frame; a
// row out of range or a set noApply gives false.
bool InDropsDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) {
    const int s = row + 1;
    if (row < 0 || s >= dropWidth.GetExtent(0)) return false;
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const bool external = general && general->panelType == 1;
    switch (col) {
    case 0:
    case 4:
        // In an external panel the edge side is not free: it reaches exactly to the slab edge. It
        // is set again here and the total follows, so an edge distance of 250 and an inner side of
        // 1000 give 1250. Supports without a drop on either side keep their widths.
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
        // The total width was entered in the simple view and has to be split over both sides, top
        // and bottom alike. With an external panel the edge side takes its distance and the inner
        // side the rest: 1250 with an edge distance of 250 leaves 1000.
        if (external) {
            const float e = SupportEdgeDistance(s);
            widthTop.At(s, 1) = widthBottom.At(s, 1) = e;
            widthTop.At(s, 2) = widthBottom.At(s, 2) = dropWidth.Get(s) - e;
        } else {
            // Without an external panel the drop is centred on the support, so 2400 becomes 1200
            // on each side.
            const float half = 0.5f * dropWidth.Get(s);
            widthTop.At(s, 1) = widthBottom.At(s, 1) = widthTop.At(s, 2) = widthBottom.At(s, 2) = half;
        }
        ApplyDefaultLateralDistribution(s, s);
        SetGeometryChanged(1);
        break;
    // A length moves the drop's end: the concrete, and so the models and the
    // self weight, change with it.
    case 2:
        // The simple view has one length per side, so it is copied to the top and the bottom
        // length. Side 1 is the left and side 2 the right.
        lengthLeftTop.At(s) = lengthBottom.At(s, 1) = dropLengthLeft.Get(s);
        SetGeometryChanged(1);
        break;
    case 3:
        lengthRightTop.At(s) = lengthBottom.At(s, 2) = dropLengthRight.Get(s);
        SetGeometryChanged(1);
        break;
    case 5:
    case 7:
        // A detailed top width changed, so the simple total is summed anew. With an external panel
        // the edge distance itself enters the sum, not the stored edge-side width.
        dropWidth.At(s) = external ? widthTop.Get(s, 2) + SupportEdgeDistance(s) : widthTop.Get(s, 1) + widthTop.Get(s, 2);
        ApplyDefaultLateralDistribution(s, s);
        SetGeometryChanged(1);
        break;
    case 9:
        // Only the top length feeds the simple view; the bottom length keeps its own value until
        // ApplyViewChange levels it.
        dropLengthLeft.At(s) = lengthLeftTop.Get(s);
        SetGeometryChanged(1);
        break;
    case 11:
        dropLengthRight.At(s) = lengthRightTop.Get(s);
        SetGeometryChanged(1);
        break;
    // These columns have no counterpart in the simple view, so there is nothing to copy and only
    // the geometry is flagged.
    case 6:
    case 8:
    case 10:
    case 12:
    case 13: SetGeometryChanged(1); break;
    default: break;
    }
    // Done before the noApply exit, so the sketch of the edited support is refreshed even when the
    // change is not applied yet.
    RebuildRecordGraphics(false, row, row);
    if (noApply) return false;
    if (FrameDataSets* sets = GetDataSets()) sets->ApplyGeometryChanges();
    return true;
}

// Switching to the simple view loses detail on purpose: the bottom takes over the top's measures,
// since one width and two lengths cannot describe a sloped drop. Top widths 600 and 400 over
// bottom widths 500 and 300 become a total of 1000 with the bottom at 600 and 400. Switching to
// the detailed view only refreshes the grid.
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
        // Levelling the bottom can change the concrete, so the models are built again after all
        // supports are done.
        if (FrameDataSets* sets = GetDataSets()) sets->RebuildModels(1);
    }
    MarkForUpdate(drop_rules::kGrid);
}

// Sets side 1 of support s, counted from 1, to its edge distance. It does not test the panel type
// itself, so calling it for an internal panel would overwrite a valid width. In the detailed view
// the total stays as it is; ApplyViewChange sums it on the way back.
void InDropsDataSet::SetEdgeSideWidths(int s) {
    if (s < 1 || s >= dropWidth.GetExtent(0)) return;
    const float e = SupportEdgeDistance(s);
    widthTop.At(s, 1) = widthBottom.At(s, 1) = e;
    if (detailView == 0) {
        const float w = widthTop.Get(s, 2) + widthTop.Get(s, 1);
        // The total is written and its cell coloured only on a real difference, so an unchanged
        // support is not shown as altered.
        if (w != dropWidth.Get(s)) {
            dropWidth.At(s) = w;
            HighlightDropCell(s - 1, 1);
        }
    }
    MarkForUpdate(drop_rules::kGrid);
}

// Hands the supports first to last, counted from 1 and both included, to the loads for their
// default distribution. This happens only with exactly two strips and a code that does not keep
// its distribution.
void InDropsDataSet::ApplyDefaultLateralDistribution(int first, int last) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    if (!general || general->numOfStrips != 2 || drop_rules::KeepsLateralDistribution(general->designCodeIdx)) return;
    if (InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9))
        loads->SetDefaultLateralDistribution(first, last);
}

// ------------------------------------------------------------ span changes

template <class F>
void InDropsDataSet::ForEachSupportArray(F f) {
    // Every array here has the support as its first dimension. Inserting and deleting supports
    // must shift them together, or the values of one support would end up spread over several. A
    // new array per support belongs in this list too.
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

// Handles one of three cases: a left cantilever added, a right cantilever added, or count spans
// inserted. A cantilever flag of 1 takes precedence over the count. The span data must already
// hold the new layout, because the new cantilever lengths are read from it.
bool InDropsDataSet::OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                     int oldSpanCount) {
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!spans) return true;
    const int N = spans->numOfSupports;
    const int n = spans->numOfSpans;
    // Index 0 is the left cantilever, 1 to n are the spans and n + 1 is the right cantilever.
    auto L = [&](int k) { return spans->spanLength.Get(k); };
    if (makeLeftCantilever == 1) {
        if (n + spans->rightCantilever > 0) {
            // The new left side mirrors the right side of the first support but may not run past
            // the cantilever: a right length of 800 beside a cantilever of 500 gives 500. Top,
            // bottom and simple lengths are limited separately.
            lengthLeftTop.At(1) = std::min(lengthRightTop.Get(1), L(0));
            lengthBottom.At(1, 1) = std::min(lengthBottom.Get(1, 2), L(0));
            dropLengthLeft.At(1) = std::min(dropLengthRight.Get(1), L(0));
            if (dropDepth.Get(1) > 0.0f) {
                // The lengths were derived, not entered, so their cells are coloured. The simple
                // view has one cell for them, the detailed view one for the top and one for the
                // bottom.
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
            // The same mirroring at the other end, from the left side of the last support into the
            // right cantilever.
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
        // Picks the support that the new ones copy, numbered as after the insertion. The slices go
        // in behind support at, so that one keeps its index. For an insertion at the first span
        // the old second support is the model instead: with count 2 the new ones are 2 and 3 and
        // it has moved to 4, which is count + 2.
        const int t = (at == 1 && oldSpanCount > 0) ? count + 2 : at;
        ForEachSupportArray([&](auto& a) { a.InsertSlices(0, at + 1, count); });
        // Without a left cantilever the first support has no left side worth copying, so the new
        // supports take its right side for both.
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
            // The type is not inherited from the model support; new supports start with 0.
            dropType.At(i) = 0;
        }
        for (int i = at + 1; i <= at + count; ++i) {
            // A support without depth has no drop, so its cells are not marked.
            if (dropDepth.Get(i) <= 0.0f) continue;
            if (detailView == 0) {
                HighlightDropCell(i - 1, 3);
            } else {
                HighlightDropCell(i - 1, 11);
                HighlightDropCell(i - 1, 12);
            }
        }
        // Records count from 0, so the new supports at + 1 to at + count are the records at to at
        // + count - 1.
        InsertRecordGraphics(at, count, 0);
        RebuildRecordGraphics(false, at, at + count - 1);
    }
    MarkForUpdate(drop_rules::kGrid);
    return true;
}

// With three old spans, at 0 removes the left cantilever, at 4 the right one, and 1 to 3 start a
// run of count spans. Values outside that range are refused with false. The span data must already
// describe the remaining frame.
bool InDropsDataSet::OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) {
    if (at < 0 || at > oldSpanCount + 1) return false;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!spans) return true;
    const int N = spans->numOfSupports;
    const int n = spans->numOfSpans;
    auto L = [&](int k) { return spans->spanLength.Get(k); };
    // Top, bottom and simple length are cleared together, so that neither view shows a leftover
    // reach on a side that is gone.
    auto clearLeft = [&](int s) { lengthLeftTop.At(s) = lengthBottom.At(s, 1) = dropLengthLeft.At(s) = 0.0f; };
    auto clearRight = [&](int s) { lengthRightTop.At(s) = lengthBottom.At(s, 2) = dropLengthRight.At(s) = 0.0f; };
    if (at == 0) {
        clearLeft(1);
    } else if (at == oldSpanCount + 1) {
        clearRight(N);
    } else {
        // The first support to go is the left one of the first deleted span, or the right one if
        // removeRightSupports is 1. Deleting span 2 alone thus removes support 2 or support 3.
        const int p = oldSpanCount != 0 ? at + removeRightSupports : at;
        ForEachSupportArray([&](auto& a) { a.RemoveSlices(0, p, count); });
        // The first span is gone, so another support may now be the first. Its left side faces the
        // edge or the cantilever instead of a span, and is cleared or cut to the cantilever's
        // length.
        if (at == 1) {
            if (!spans->leftCantilever)
                clearLeft(1);
            else if (lengthBottom.Get(1, 1) > L(0))
                lengthBottom.At(1, 1) = lengthLeftTop.At(1) = dropLengthLeft.At(1) = L(0);
        }
        // The same for the last support once the deletion reached the last span, for example spans
        // 3 and 4 of four: 3 + 2 - 1 = 4.
        if (at + count - 1 == oldSpanCount) {
            if (!spans->rightCantilever)
                clearRight(N);
            else if (lengthBottom.Get(N, 2) > L(n + 1))
                lengthBottom.At(N, 2) = lengthRightTop.At(N) = dropLengthRight.At(N) = L(n + 1);
        }
        // Finds the remaining span whose two supports may not have been neighbours before. If
        // right supports went, that is span at; otherwise it is the one before it, and a deletion
        // from span 1 then has none.
        int joined = -1;
        if (removeRightSupports == 1 && oldSpanCount != 0) {
            if (at <= n) joined = at;
        } else if (at != 1 && at - 1 <= n) {
            joined = at - 1;
        }
        // Drops that were sized for other spans can overlap in the joined one. With lengths of
        // 1800 and 1600 in a span of 3000 the sum 3400 is too long, so both are reset from 3000 /
        // 6 = 500. A sum equal to the span is left alone.
        if (joined >= 1 && L(joined) < lengthRightTop.Get(joined) + lengthLeftTop.Get(joined + 1)) {
            const float v = drop_rules::RoundUpToHundred(L(joined) / 6.0f);
            lengthRightTop.At(joined) = lengthBottom.At(joined, 2) = dropLengthRight.At(joined) = v;
            lengthLeftTop.At(joined + 1) = lengthBottom.At(joined + 1, 1) = dropLengthLeft.At(joined + 1) = v;
        }
        // The supports removed from p on are the records from p - 1 on.
        RemoveRecordGraphics(p - 1, count, 0);
        if (itemList)
            itemList->HighlightRecordRange(drop_rules::kGrid, p - 1, p + count - 2, geomdata::kChangeColour, -1, 0, 0,
                                           true);
    }
    MarkForUpdate(drop_rules::kGrid);
    return true;
}

// ------------------------------------------------------------ sketches

namespace drop_rules {
constexpr uint32_t kOneStripDropColour = MakeRgb(192, 192, 192);
constexpr uint32_t kDropColour = MakeRgb(169, 169, 169);
}  // namespace drop_rules

// Drops the shapes of the records first to last and marks them stale; the new shapes come from
// BuildRecordGraphic. Records count from 0, and a negative last stands for the last support.
void InDropsDataSet::RebuildRecordGraphics(bool withNeighbours, int first, int last) {
    const int n = SupportCount();
    if (first < 0) first = 0;
    if (last < 0) last = n - 1;
    if (last < first) last = first;
    // Deleted before the test for the spans, so no old sketch survives when there is nothing to
    // draw from.
    DeleteRecordGraphics(first, last, 0);
    // Without the spans there is no picture.
    if (!GetSpans()) return;
    MarkRecordsStale(first, std::min(last, n - 1), 0);
}

float InDropsDataSet::PanelSubstitute(int s) {
    InSpansDataSet* spans = GetSpans();
    float p = 100000.0f;
    if (spans && HasLeftSide(s)) p = spans->panelWidth.Get(s - 1, 2);
    if (spans && HasRightSide(s) && spans->panelWidth.Get(s, 1) < p) p = spans->panelWidth.Get(s, 1);
    if (p < 10.0f) p = 6000.0f;
    return p / 6.0f;
}

// Depths under 10 count as not entered. The sketch then uses 1.75 times the thicker adjoining
// slab, so 200 gives 350, and turns the shape to the placeholder colour. The shape may be null
// when only the value is wanted.
float InDropsDataSet::GetSketchDepth(int s, Shape2D* shape) {
    if (dropDepth.Get(s) >= 10.0f) return dropDepth.Get(s);
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    InSpansDataSet* spans = GetSpans();
    float d = 0.0f;
    if (spans && HasRightSide(s)) d = std::max(d, spans->slabDepth.Get(s));
    if (spans && HasLeftSide(s)) d = std::max(d, spans->slabDepth.Get(s - 1));
    return d <= 10.0f ? 350.0f : 1.75f * d;
}

// An unset length is drawn as a sixth of the span on that side, 1000 for a span of 6000, and as
// 1000 if the span itself is not entered. An outer side without a cantilever takes the end length
// stored at index 0 or n + 1.
float InDropsDataSet::GetSketchLengthTop(int s, int side, Shape2D* shape) {
    const float v = side == 1 ? lengthLeftTop.Get(s) : lengthRightTop.Get(s);
    if (v >= 10.0f) return v;
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    InSpansDataSet* spans = GetSpans();
    if (!spans) return 1000.0f;
    if (side == 1) {
        if (HasLeftSide(s)) return spans->spanLength.Get(s - 1) > 10.0f ? spans->spanLength.Get(s - 1) / 6.0f : 1000.0f;
        return s == 1 ? spans->spanLength.Get(0) : 1000.0f;
    }
    if (HasRightSide(s)) return spans->spanLength.Get(s) > 10.0f ? spans->spanLength.Get(s) / 6.0f : 1000.0f;
    return s == spans->numOfSupports ? spans->spanLength.Get(spans->numOfSpans + 1) : 1000.0f;
}

float InDropsDataSet::GetSketchLengthBottom(int s, int side, Shape2D* shape) {
    const float v = lengthBottom.Get(s, side);
    if (v >= 10.0f) return v;
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    const float top = side == 1 ? lengthLeftTop.Get(s) : lengthRightTop.Get(s);
    return top > 10.0f ? top : GetSketchLengthTop(s, side, shape);
}

float InDropsDataSet::GetSketchWidthTop(int s, int side, Shape2D* shape) {
    InGeneralDataSet* general = GetGeneral();
    // The edge side of an external panel is returned as stored, even when it is 0, because it
    // follows from the edge distance and is not a missing entry.
    if (side == 1 && general && general->panelType == 1) return widthTop.Get(s, 1);
    if (widthTop.Get(s, side) >= 10.0f) return widthTop.Get(s, side);
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    // The expression 3 - side swaps 1 and 2, so the opposite side is tried before the panel
    // substitute.
    if (widthTop.Get(s, 3 - side) > 10.0f) return widthTop.Get(s, 3 - side);
    return PanelSubstitute(s);
}

float InDropsDataSet::GetSketchWidthBottom(int s, int side, Shape2D* shape) {
    InGeneralDataSet* general = GetGeneral();
    if (side == 1 && general && general->panelType == 1) return widthTop.Get(s, 1);
    if (widthBottom.Get(s, side) >= 10.0f) return widthBottom.Get(s, side);
    if (shape) shape->colour = geomdata::kPlaceholderColour;
    // The substitutes are tried from near to far: the top of the same side, the bottom of the
    // other side, its top, and last the panel.
    if (widthTop.Get(s, side) > 10.0f) return widthTop.Get(s, side);
    if (widthBottom.Get(s, 3 - side) > 10.0f) return widthBottom.Get(s, 3 - side);
    if (widthTop.Get(s, 3 - side) > 10.0f) return widthTop.Get(s, 3 - side);
    return PanelSubstitute(s);
}

// Draws support r + 1: pane 0 is the section across the frame, the other pane the elevation along
// it. Depths run down from 0 at the slab's top. The GetSketch calls may recolour the shape passed
// to them, so a shape's measures are set before its colour is used.
void InDropsDataSet::BuildRecordGraphic(int r, int pane) {
    InSpansDataSet* spans = GetSpans();
    InGeneralDataSet* general = GetGeneral();
    if (!spans) return;
    const int s = r + 1;
    const int N = spans->numOfSupports;
    const int n = spans->numOfSpans;
    const int strips = general ? general->numOfStrips : 1;
    const uint32_t dropColour = strips == 1 ? drop_rules::kOneStripDropColour : drop_rules::kDropColour;
    auto make = [&](uint32_t colour) {
        auto* t = new TrapezoidShape(id, r);
        t->colour = colour;
        return t;
    };
    auto L = [&](int k) { return spans->spanLength.Get(k); };
    if (pane == 0) {
        // Chooses the span that supplies the slab: the only one at an end without a cantilever,
        // otherwise the thinner one, and the right one if both are equal. With 200 on the left and
        // 250 on the right, the left span is taken at its end 2.
        int span = s, end = 1;
        if (s == 1 && !spans->leftCantilever) {
            span = 1;
            end = 1;
        } else if (s == N && !spans->rightCantilever) {
            span = N - 1;
            end = 2;
        } else if (GetSketchSlabDepth(s - 1, nullptr) < GetSketchSlabDepth(s, nullptr)) {
            span = s - 1;
            end = 2;
        }
        BuildSlabSketch(r, end, span, 0);
        auto* drop = make(dropColour);
        drop->topRightX = GetSketchWidthTop(s, 1, drop);
        drop->topLeftX = -GetSketchWidthTop(s, 2, drop);
        drop->bottomRightX = GetSketchWidthBottom(s, 1, drop);
        drop->bottomLeftX = -GetSketchWidthBottom(s, 2, drop);
        // The drop is drawn from the slab's underside down to its full depth, which is measured
        // from the slab's top.
        drop->topY = GetSketchSlabDepth(span, nullptr);
        drop->bottomY = GetSketchDepth(s, drop);
        AddRecordShape(r, 0, drop, 0);
        float W = 0.0f;
        const int stripType = general ? general->stripWidthType : 0;
        const int memberType = general ? general->memberType : 0;
        if ((strips == 1 && stripType == 0) || (strips == 2 && memberType == 1))
            W = GetSketchDesignWidth(span, nullptr);
        else if (strips == 1)
            W = GetSketchPanelWidth(span, end, nullptr);
        else
            W = GetSketchColumnStripWidth(span, end, nullptr);
        float xl = -0.5f * W, xr = 0.5f * W;
        // An external panel puts the support near the edge, so the strip is not centred: a width
        // of 3000 with an edge distance of 500 runs from -2500 to 500. The end index of
        // edgeDistance counts from 0, hence end - 1.
        if (general && general->panelType == 1) {
            const float e = spans->edgeDistance.Get(span, end - 1);
            xl = -(W - e);
            xr = e;
        }
        // Read only now, after all measures of the drop were fetched, since any missing one turns
        // its colour.
        const bool placeholder = drop->colour == geomdata::kPlaceholderColour;
        auto* inner = make(placeholder ? geomdata::kPlaceholderColour : geomdata::kSketchColour);
        // The inner shape is the part of the drop within the strip. A drop reaching 1200 to the
        // right in a strip that ends at 1000 is cut at 1000.
        inner->topRightX = std::min(drop->topRightX, xr);
        inner->topLeftX = std::max(xl, drop->topLeftX);
        inner->bottomRightX = std::min(xr, drop->bottomRightX);
        inner->bottomLeftX = std::max(xl, drop->bottomLeftX);
        inner->topY = drop->topY;
        inner->bottomY = drop->bottomY;
        AddRecordShape(r, 0, inner, 0);
        return;
    }
    // Pane 1: the elevation along the frame around the support.
    auto* leftSlab = make(geomdata::kSketchColour);
    int span = s - 1;
    float x = 0.0f;
    if (s == 1) {
        x = -L(0);
        // Picks the slab depth for the first support: index 0 with a left cantilever, else span 1.
        span = 1 - spans->leftCantilever;
    } else {
        x = -0.5f * GetSketchSpanLength(s - 1);
    }
    leftSlab->topLeftX = leftSlab->bottomLeftX = x;
    leftSlab->topY = 0.0f;
    leftSlab->bottomY = GetSketchSlabDepth(span, leftSlab);
    AddRecordShape(r, 1, leftSlab, 0);

    auto* leftDrop = make(dropColour);
    // Without a cantilever the drop is drawn out to the slab edge, whatever length is stored.
    if (s == 1 && !spans->leftCantilever) {
        leftDrop->topLeftX = leftDrop->bottomLeftX = -L(0);
        span = 1;
    } else {
        leftDrop->topLeftX = -GetSketchLengthTop(s, 1, leftDrop);
        leftDrop->bottomLeftX = -GetSketchLengthBottom(s, 1, leftDrop);
        span = s - 1;
    }
    leftDrop->topY = GetSketchSlabDepth(span, nullptr);
    leftDrop->bottomY = GetSketchDepth(s, leftDrop);
    AddRecordShape(r, 1, leftDrop, 0);

    auto* rightSlab = new TrapezoidShape(id, s);
    rightSlab->colour = geomdata::kSketchColour;
    if (s < N) {
        span = s;
        rightSlab->topRightX = rightSlab->bottomRightX = 0.5f * GetSketchSpanLength(s);
    } else {
        // With a right cantilever this is its index n + 1, otherwise the last span n.
        span = n + spans->rightCantilever;
        rightSlab->topRightX = rightSlab->bottomRightX = L(n + 1);
    }
    rightSlab->topY = 0.0f;
    rightSlab->bottomY = GetSketchSlabDepth(span, rightSlab);
    AddRecordShape(r, 1, rightSlab, 0);

    auto* rightDrop = make(dropColour);
    if (s < N || spans->rightCantilever) {
        rightDrop->topRightX = GetSketchLengthTop(s, 2, rightDrop);
        rightDrop->bottomRightX = GetSketchLengthBottom(s, 2, rightDrop);
        span = s;
    } else {
        rightDrop->topRightX = rightDrop->bottomRightX = L(n + 1);
        span = n + spans->rightCantilever;
    }
    rightDrop->topY = GetSketchSlabDepth(span, nullptr);
    rightDrop->bottomY = GetSketchDepth(s, rightDrop);
    AddRecordShape(r, 1, rightDrop, 0);
}
