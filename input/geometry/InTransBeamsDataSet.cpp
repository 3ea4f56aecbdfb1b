/*
 * Holds the transverse beam or band at each support and keeps its total width, its side widths and
 * the frame's end lengths in step. Arrays are indexed by support number from 1, so grid row r is
 * support r + 1, and side 1 is the left and 2 the right. An edit arrives in OnCellValueChanged
 * with the new value already stored; the method derives the dependent values, marks the geometry
 * as changed and, unless told not to, has it applied. UpdateEndSupport does the same derivation
 * when an end length or cantilever changes in the spans. The simple view offers one width per
 * support and the detailed view four side widths, with both drawing on the same arrays.
 */
#include <utility>

#include "input/geometry/InTransBeamsDataSet.h"

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/FrameLimits.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace trans_beams {

constexpr int kGrid = 5;
constexpr int kCornerBitmap = 247;
constexpr int kCornerTitle = 13575;
constexpr int kTypeList = 21329;  // none, band, beam
constexpr int kLastField = 7;
// Values of transverseType, where 0 means the support has neither.
constexpr short kBand = 1;
constexpr short kBeam = 2;

// The design codes for which ApplyDefaultLateralDistribution leaves the loads as they are.
bool KeepsLateralDistribution(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }

}  // namespace trans_beams

InTransBeamsDataSet::InTransBeamsDataSet() {
    id = 5;
    SetUpGrid();
    CreateArrays(1);
}

InTransBeamsDataSet::InTransBeamsDataSet(const NewFrameSettings& settings, CGridDataItemList* owner) {
    // Set up as the default one is, its arrays made once, in the frame's
    // shape.
    id = 5;
    SetUpGrid();
    using namespace trans_beams;
    itemList = owner;
    // One span fewer than the supports allowed, because n spans need n + 1 supports.
    const int n = settings.spanCount < 0 ? 0 : (settings.spanCount > kMaxSupports - 1 ? kMaxSupports - 1
                                                                                       : settings.spanCount);
    CreateArrays(n + 1);
    // The simple view has a single width for top and bottom, so a section that differs between
    // them, at the edge or inside, starts in the detailed view.
    detailView = (settings.internalTransverseBottomWidth != settings.internalTransverseTopWidth ||
                  settings.edgeTransverseBottomWidth != settings.edgeTransverseTopWidth)
                     ? 1
                     : 0;
    // The outer face of an edge beam lies on the outer face of the column.
    const float x = 0.5f * (settings.edgeColumnDiameter > 0.0f ? settings.edgeColumnDiameter
                                                                : settings.edgeColumnLength);
    const short edgeType = settings.transverseIsBand == 0 ? kBeam : kBand;
    for (int i = 1; i <= n + 1; ++i) {
        // A support with a cantilever beyond it is treated as an internal one. With no spans the
        // single support is both ends, and the left end wins.
        const bool leftEnd = i == 1 && !settings.leftCantilever;
        const bool rightEnd = !leftEnd && i == n + 1 && !settings.rightCantilever;
        if (leftEnd || rightEnd) {
            // A depth that is not above 0 means no edge beam: the type and all sizes stay 0.
            if (!(settings.edgeTransverseDepth > 0.0f)) continue;
            transverseType.At(i) = edgeType;
            transverseDepth.At(i) = settings.edgeTransverseDepth;
            transverseWidth.At(i) = settings.edgeTransverseTopWidth;
            // The outer side faces away from the frame: side 1 at the left end, side 2 at the
            // right. With a top width of 600 and an edge column 400 long, the outer side is 200
            // and the inner 400, which again add up to 600.
            const int outer = leftEnd ? 1 : 2, inner = leftEnd ? 2 : 1;
            transverseSideTop.At(i, outer) = x;
            transverseSideBottom.At(i, outer) = x;
            transverseSideTop.At(i, inner) = settings.edgeTransverseTopWidth - x;
            transverseSideBottom.At(i, inner) = settings.edgeTransverseBottomWidth - x;
            continue;
        }
        if (!(settings.internalTransverseDepth > 0.0f)) continue;
        const short system = settings.structuralSystem;
        // The internal type comes from the structural system, not from transverseIsBand, which
        // decides only the edge type. Other systems leave it 0.
        if (system == 4 || system == 7) transverseType.At(i) = kBeam;
        if (system == 5 || system == 8) transverseType.At(i) = kBand;
        transverseDepth.At(i) = settings.internalTransverseDepth;
        transverseWidth.At(i) = settings.internalTransverseTopWidth;
        // An internal section is centred on its support: a top width of 300 gives 150 each side,
        // and the bottom is halved on its own.
        for (int k = 1; k <= 2; ++k) {
            transverseSideTop.At(i, k) = 0.5f * settings.internalTransverseTopWidth;
            transverseSideBottom.At(i, k) = 0.5f * settings.internalTransverseBottomWidth;
        }
    }
}

void InTransBeamsDataSet::SetUpGrid() {
    using namespace trans_beams;
    // Every one of them has the same grid set-up: the tables are made once.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kGrid, 2, 1);
        SetGridBitmap(kGrid, kCornerBitmap, kCornerTitle);
        SetChoiceListById(kGrid, 2, 1, kTypeList, false);
    });
}

void InTransBeamsDataSet::CreateArrays(int supportCount) {
    // One element more than there are supports, so that a support number is the index; element 0
    // is not a support. The side tables have 3 columns for the same reason, as k runs from 1 to 2.
    const int e = supportCount + 1;
    transverseType.Create(0, e);
    transverseDepth.Create(0.0f, e);
    transverseWidth.Create(0.0f, e);
    transverseSideTop.Create(0.0f, e, 3);
    transverseSideBottom.Create(0.0f, e, 3);
    pendingTransverseChange.Create(-1, e);
    recordTitles.Create(CStr(), 0);
}

CGridDataItem* InTransBeamsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InTransBeamsDataSet(*this);
    // A null owner leaves the copy with the list of its source.
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

int InTransBeamsDataSet::SupportCount() const {
    InSpansDataSet* spans = GetSpans();
    // Without a spans item the count is taken back from the array's own extent: 5 elements mean 4
    // supports.
    return spans ? spans->numOfSupports : transverseType.GetExtent(0) - 1;
}

// ------------------------------------------------------------ cell interface

int InTransBeamsDataSet::GetRecordCount(int gridId, int sub, DocView* view) {
    const int n = SupportCount();
    // The titles have to be sized and filled here before a title cell is asked for. They are the
    // columns' labels, or the plain support numbers when there is no columns item.
    recordTitles.Resize(n + 1);
    InColumnsDataSet* columns = geomdata::ItemAs<InColumnsDataSet>(itemList, 2);
    for (int i = 1; i <= n; ++i) recordTitles.At(i) = (columns ? columns->GetColumnLabel(i) : std::to_string(i)).c_str();
    return n;
}

bool InTransBeamsDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                              DocView* view) {
    if (row < 0) return false;
    const int i = row + 1;
    switch (col) {
    case -1: value = CellValueRef(&recordTitles.At(i)); return true;
    case 0: value = CellValueRef(&transverseType.At(i)); return true;
    // The depth appears as column 1 in the simple view and column 3 in the detailed one, and both
    // edit the same element.
    case 1: case 3: value = CellValueRef(&transverseDepth.At(i)); return true;
    case 2: value = CellValueRef(&transverseWidth.At(i)); return true;
    case 4: value = CellValueRef(&transverseSideTop.At(i, 1)); return true;
    case 5: value = CellValueRef(&transverseSideBottom.At(i, 1)); return true;
    case 6: value = CellValueRef(&transverseSideTop.At(i, 2)); return true;
    case 7: value = CellValueRef(&transverseSideBottom.At(i, 2)); return true;
    default: return false;
    }
}

bool InTransBeamsDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView* view) {
    // The two sets of columns exclude each other by detailView; the type, field 0, belongs to
    // both.
    if (field == 1 || field == 2) return detailView == 0;
    if (field >= 3 && field <= 7) return detailView != 0;
    return true;
}

int InTransBeamsDataSet::GetCellState(int col, int row, int gridId, int sub, DocView* view) {
    if (row < 0) return 0;
    const int i = row + 1;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    // A support without a type gives 2 for all its sizes. This is tested before the end support
    // rule, so an outer side gives 1 only once a type has been chosen.
    const bool none = transverseType.Get(i) == 0;
    switch (col) {
    case 0: return 0;
    case 1: case 2: case 3: return none ? 2 : 0;
    case 4: case 5:
        if (none) return 2;
        // The outer side of an end support follows the end length.
        return row == 0 && spans && !spans->leftCantilever ? 1 : 0;
    case 6: case 7:
        if (none) return 2;
        return spans && i == spans->numOfSupports && !spans->rightCantilever ? 1 : 0;
    default: return 3;
    }
}

std::string InTransBeamsDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    constexpr int kChooseTypeFirst = 78867, kLeftEndLength = 79363, kRightEndLength = 79364;
    const int state = GetCellState(col, row, gridId, sub, nullptr);
    // The outer side of an end support without a cantilever follows the
    // frame's end length.
    if (state == 1) return LoadStr(col <= 5 ? kLeftEndLength : kRightEndLength);
    if (state != 2) return std::string();
    return LoadStr(kChooseTypeFirst);
}

bool InTransBeamsDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    if (col < 0 || col > trans_beams::kLastField) return false;
    if (col == 0 || col == 1 || col == 3) return true;
    CellValueRef ref;
    // From here on only the width and the side widths remain, and they must be 0 or more. A cell
    // without a float to look at passes.
    if (!GetCellValuePointer(ref, col, row, gridId, sub, view) || !ref.AsFloat()) return true;
    return *ref.AsFloat() >= 0.0f;
}

bool InTransBeamsDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) {
    using namespace trans_beams;
    const int i = row + 1;
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    // Without spans the count falls back on the arrays; neither end rule applies then, and both
    // end lengths are 0.
    const int n = spans ? spans->numOfSpans : SupportCount() - 1;
    const bool leftEnd = i == 1 && spans && !spans->leftCantilever;
    const bool rightEnd = spans && i == spans->numOfSupports && !spans->rightCantilever;
    const float leftLength = spans ? spans->spanLength.Get(0) : 0.0f;
    const float rightLength = spans ? spans->spanLength.Get(n + 1) : 0.0f;
    // The total width follows the top sides only; the bottom sides never enter it.
    auto sumTop = [&] { transverseWidth.At(i) = transverseSideTop.Get(i, 1) + transverseSideTop.Get(i, 2); };
    switch (col) {
    case 0:
        // Choosing no type clears every size, so nothing old returns when a type is chosen again.
        if (transverseType.Get(i) == 0) {
            transverseDepth.At(i) = 0.0f;
            transverseWidth.At(i) = 0.0f;
            for (int k = 1; k <= 2; ++k) {
                transverseSideTop.At(i, k) = 0.0f;
                transverseSideBottom.At(i, k) = 0.0f;
            }
        } else if (transverseType.Get(i) == kBand) {
            // A band at an end without a cantilever takes the end length as its outer side. The
            // inner side stays and the total is summed again. Choosing a beam changes no sizes.
            if (leftEnd) {
                transverseSideTop.At(1, 1) = transverseSideBottom.At(1, 1) = leftLength;
                sumTop();
            }
            if (rightEnd) {
                transverseSideTop.At(i, 2) = transverseSideBottom.At(i, 2) = rightLength;
                sumTop();
            }
        }
        break;
    case 1:
    case 3:
        ApplyDefaultLateralDistribution(i, i);
        break;
    case 2: {
        // In the simple view the total is what was typed, and the sides are derived from it with
        // top and bottom equal. With an end length of 200, a width of 800 gives 200 outside and
        // 600 inside; away from such an end, 800 gives 400 on each side.
        const float width = transverseWidth.Get(i);
        if (leftEnd) {
            transverseSideTop.At(1, 1) = transverseSideBottom.At(1, 1) = leftLength;
            transverseSideTop.At(1, 2) = transverseSideBottom.At(1, 2) = width - leftLength;
        } else if (rightEnd) {
            transverseSideTop.At(i, 2) = transverseSideBottom.At(i, 2) = rightLength;
            transverseSideTop.At(i, 1) = transverseSideBottom.At(i, 1) = width - rightLength;
        } else {
            for (int k = 1; k <= 2; ++k) transverseSideTop.At(i, k) = transverseSideBottom.At(i, k) = 0.5f * width;
        }
        ApplyDefaultLateralDistribution(i, i);
        break;
    }
    case 4: case 5: case 6: case 7:
        // A side was typed in the detailed view, so the derivation runs the other way, from the
        // sides to the total.
        sumTop();
        ApplyDefaultLateralDistribution(i, i);
        break;
    default: break;
    }
    // Marked before the early return below, so a change made with noApply is still on record as
    // not yet applied.
    if (col >= 0 && col <= kLastField) SetGeometryChanged(1);
    RebuildRecordGraphics(true, row, row);
    // A nonzero noApply skips applying the geometry, and false tells the caller so.
    if (noApply != 0) return false;
    if (FrameDataSets* sets = GetDataSets()) sets->ApplyGeometryChanges();
    return true;
}

bool InTransBeamsDataSet::IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) {
    const int n = SupportCount();
    // Only the types count; sizes stored at a support without a type do not make the grid
    // non-empty.
    for (int i = 1; i <= n; ++i)
        if (transverseType.Get(i) != 0) return false;
    return true;
}

// ------------------------------------------------------------ operations

void InTransBeamsDataSet::ApplyDetailViewChange() {
    // detailView must already hold the new setting. Going to the simple view gives up the separate
    // bottom widths: top sides of 200 and 300 give a width of 500 and bottom sides of 200 and 300.
    // The other way needs no conversion, as the sides are kept up to date in both views.
    if (detailView == 0) {
        const int n = SupportCount();
        for (int i = 1; i <= n; ++i) {
            transverseWidth.At(i) = transverseSideTop.Get(i, 1) + transverseSideTop.Get(i, 2);
            transverseSideBottom.At(i, 1) = transverseSideTop.Get(i, 1);
            transverseSideBottom.At(i, 2) = transverseSideTop.Get(i, 2);
        }
        if (FrameDataSets* sets = GetDataSets()) sets->RebuildModels(1);
    }
    MarkForUpdate(trans_beams::kGrid);
}

void InTransBeamsDataSet::UpdateEndSupport(int end) {
    using namespace trans_beams;
    // end is a span index, 0 or n + 1, and not a support number: with 3 spans, 4 means the right
    // end, at support 4. The spans must hold their new length and cantilever flags before the
    // call, because the outer side is taken from them.
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    if (!spans) return;
    const int n = spans->numOfSpans;
    auto highlight = [&](int record, int first, int last) {
        if (itemList)
            itemList->HighlightCells(kGrid, record, first, record, last, geomdata::kChangeColour, 0, 0, 0, true);
    };
    if (end == 0) {
        if (!spans->leftCantilever) {
            // Without a cantilever the outer side is the end offset. With one, the inner side is
            // mirrored, so an inner side of 250 gives a width of 500.
            transverseSideTop.At(1, 1) = transverseSideBottom.At(1, 1) = spans->spanLength.Get(0);
        } else {
            transverseSideTop.At(1, 1) = transverseSideTop.Get(1, 2);
            transverseSideBottom.At(1, 1) = transverseSideBottom.Get(1, 2);
        }
        transverseWidth.At(1) = transverseSideTop.Get(1, 1) + transverseSideTop.Get(1, 2);
        // Only a support with a depth is highlighted, and only in the columns of the current view:
        // the total width, or the two outer sides.
        if (transverseDepth.Get(1) != 0.0f) {
            if (detailView == 0)
                highlight(0, 2, 2);
            else
                highlight(0, 4, 5);
        }
    } else if (end == n + 1) {
        // The right end mirrors the left: side 2 is the outer one, and the record is the support
        // number less 1.
        const int last = spans->numOfSupports;
        if (!spans->rightCantilever) {
            transverseSideTop.At(last, 2) = transverseSideBottom.At(last, 2) = spans->spanLength.Get(n + 1);
        } else {
            transverseSideTop.At(last, 2) = transverseSideTop.Get(last, 1);
            transverseSideBottom.At(last, 2) = transverseSideBottom.Get(last, 1);
        }
        transverseWidth.At(last) = transverseSideTop.Get(last, 1) + transverseSideTop.Get(last, 2);
        if (transverseDepth.Get(last) != 0.0f) {
            if (detailView == 0)
                highlight(last - 1, 2, 2);
            else
                highlight(last - 1, 6, 7);
        }
    }
    // Reached for any value of end, so the grid is marked even when no support was touched.
    MarkForUpdate(kGrid);
}

void InTransBeamsDataSet::ApplyDefaultLateralDistribution(int first, int last) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    // The defaults are set only with two strips and a design code that does not keep its
    // distribution. Otherwise the loads are left alone.
    if (!general || general->numOfStrips != 2 || trans_beams::KeepsLateralDistribution(general->designCodeIdx))
        return;
    // first and last are support numbers, not grid rows; a single support is passed as both.
    if (InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9))
        loads->SetDefaultLateralDistribution(first, last);
}


void InTransBeamsDataSet::Serialize(Archive& ar) {
    // Nothing is written to an XML archive by this item.
    if (IsStoringXml(ar)) return;
    if (ar.IsLoading()) {
        FrameDataSets::ReadReplacing(*this, itemList, [this, &ar](InTransBeamsDataSet& target) {
            target.SerializeRecord(ar);
            // The pending changes are not part of the record, so they are made anew with -1
            // throughout. The support count is asked of this object, not of target, and so comes
            // from the spans in its list when there are any.
            target.pendingTransverseChange.Create(-1, SupportCount() + 1);
        });
        return;
    }
    SerializeRecord(ar);
}

void InTransBeamsDataSet::SerializeRecord(Archive& ar) {
    // The order of these fields is the record's layout, and storing and loading both pass through
    // it. Moving one would make existing records read into the wrong arrays; note that the depth
    // comes last, not after the type as in CreateArrays.
    if (ar.IsStoring())
        ar << detailView;
    else
        ar >> detailView;
    reserved.Serialize(ar);
    transverseType.Load(ar);
    transverseWidth.Load(ar);
    transverseSideTop.Load(ar);
    transverseSideBottom.Load(ar);
    transverseDepth.Load(ar);
}
