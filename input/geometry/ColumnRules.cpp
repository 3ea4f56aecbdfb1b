// The columns' rules after an accepted edit, their section sketches, and
// how the supports follow span insertion and deletion.
#include <algorithm>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "xsection/geometry/Shape2D.h"

namespace column_rules {

constexpr int kGrid = 2;
constexpr short kKnifeEdge = 0;
constexpr short kFixed = 1;
constexpr short kColumn = 2;
// Sketch sizes: a column part of this size or less is not drawn; a column
// of a height above the first limit without a size below the second is
// drawn with the substitute size.
constexpr float kNoSketchSize = 1.0f;
constexpr float kSketchHeight = 10.0f;
constexpr float kSketchSize = 10.0f;
constexpr float kSubstituteSize = 500.0f;
// The grids that show support references.
constexpr int kReferenceGrids[] = {92, 93, 8, 96, 97, 98, 99, 100, 16, 118, 119, 122, 120, 121, 611, 201, 202, 203};

bool KeepsLateralDistribution(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }

}  // namespace column_rules

template <class F>
void InColumnsDataSet::ForEachSupportArray(F&& f) {
    f(supportType);
    f(columnHeightAbove);
    f(columnDiameter);
    f(columnWidth);
    f(columnLength);
    f(columnHeightBelow);
    f(transverseSpacing);
    f(capitalDepth);
    f(pinBaseBelow);
    f(stiffnessPercent);
    f(bracedFrame);
    f(shorteningRestrained);
    f(punchingCheck);
    f(transverseDepthDifference);
    f(transverseVc);
    f(transversePrestress);
    f(parallelDimension);
    f(columnExists);
    f(pendingColumnChange);
    f(auxColumnValues);
    f(auxColumnPercent);
}

// ------------------------------------------------------------ edit rules

bool InColumnsDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) {
    using namespace column_rules;
    const int record = row;
    const int i = record + 1;
    auto clearSide = [&](int k) {
        columnWidth.At(i, k) = 0.0f;
        parallelDimension.At(i, k) = 0.0f;
        columnLength.At(i, k) = 0.0f;
        columnDiameter.At(i, k) = 0.0f;
    };
    auto fixedSupport = [&] {
        for (int k = 1; k <= 2; ++k) {
            columnWidth.At(i, k) = 0.0f;
            parallelDimension.At(i, k) = 0.0f;
        }
        stiffnessPercent.At(i) = 100.0f;
    };
    // A diameter makes the column circular, a width or a length
    // rectangular; the dimension along the frame follows.
    auto diameterEdit = [&](int k) {
        if (columnDiameter.Get(i, k) > 0.0f) {
            columnLength.At(i, k) = 0.0f;
            columnWidth.At(i, k) = 0.0f;
            parallelDimension.At(i, k) = columnDiameter.Get(i, k);
        } else if (columnDiameter.Get(i, k) == 0.0f && columnLength.Get(i, k) == 0.0f) {
            parallelDimension.At(i, k) = 0.0f;
        }
    };
    auto widthEdit = [&](int k) {
        if (columnWidth.Get(i, k) > 0.0f) {
            columnDiameter.At(i, k) = 0.0f;
            parallelDimension.At(i, k) = columnLength.Get(i, k);
        }
    };
    auto lengthEdit = [&](int k) {
        if (columnLength.Get(i, k) > 0.0f) {
            columnDiameter.At(i, k) = 0.0f;
            parallelDimension.At(i, k) = columnLength.Get(i, k);
        } else if (columnDiameter.Get(i, k) == 0.0f && columnLength.Get(i, k) == 0.0f) {
            parallelDimension.At(i, k) = 0.0f;
        }
    };

    switch (col) {
    case 0:
        for (int grid : kReferenceGrids) MarkForUpdate(grid);
        break;
    case 1:
        if (supportType.Get(i) == kKnifeEdge) {
            columnHeightAbove.At(i) = 0.0f;
            columnHeightBelow.At(i) = 0.0f;
            clearSide(1);
            clearSide(2);
        } else if (supportType.Get(i) == kFixed) {
            columnHeightAbove.At(i) = -1.0f;
            columnHeightBelow.At(i) = -1.0f;
            clearSide(1);
            clearSide(2);
            stiffnessPercent.At(i) = 100.0f;
        } else if (supportType.Get(i) == kColumn) {
            columnHeightAbove.At(i) = 0.0f;
            columnHeightBelow.At(i) = 0.0f;
            for (int k = 1; k <= 2; ++k) {
                columnWidth.At(i, k) = 0.0f;
                parallelDimension.At(i, k) = 0.0f;
                columnDiameter.At(i, k) = 0.0f;
            }
        }
        FinishSupportEdit(record, i);
        break;
    case 2:
        if (columnHeightAbove.Get(i) == -1.0f) {
            columnHeightBelow.At(i) = -1.0f;
            fixedSupport();
            supportType.At(i) = kFixed;
        } else {
            if (columnHeightBelow.Get(i) == -1.0f) columnHeightBelow.At(i) = 0.0f;
            if (columnHeightAbove.Get(i) == 0.0f) clearSide(1);
        }
        FinishSupportEdit(record, i);
        break;
    case 6:
        if (columnHeightBelow.Get(i) == -1.0f) {
            columnHeightAbove.At(i) = -1.0f;
            fixedSupport();
        } else {
            if (columnHeightAbove.Get(i) == -1.0f) columnHeightAbove.At(i) = 0.0f;
            if (columnHeightBelow.Get(i) == 0.0f) clearSide(2);
        }
        FinishSupportEdit(record, i);
        break;
    case 3: diameterEdit(1); FinishDimensionEdit(record, i); break;
    case 4: widthEdit(1); FinishDimensionEdit(record, i); break;
    case 5: lengthEdit(1); FinishDimensionEdit(record, i); break;
    case 7:
        diameterEdit(2);
        pendingColumnChange.At(i) = 0;
        FinishDimensionEdit(record, i);
        break;
    case 8: widthEdit(2); FinishDimensionEdit(record, i); break;
    case 9:
        lengthEdit(2);
        pendingColumnChange.At(i) = 0;
        FinishDimensionEdit(record, i);
        break;
    case 10:
    case 11:
        SetGeometryChanged(1);
        ResetLateralDistribution(i, i);
        break;
    case 12: SetGeometryChanged(1); break;
    case 17: MarkForUpdate(kGrid); break;
    default: break;
    }
    if (noApply != 0) return false;
    if (FrameDataSets* sets = GetDataSets()) sets->ApplyGeometryChanges();
    return true;
}

void InColumnsDataSet::FinishSupportEdit(int record, int support) {
    RebuildRecordGraphics(record, record);
    SetGeometryChanged(1);
    UpdateEndSpanWidth(support);
    MarkForUpdate(column_rules::kGrid);
}

void InColumnsDataSet::FinishDimensionEdit(int record, int support) {
    SetGeometryChanged(1);
    UpdateEndSpanWidth(support);
    ResetLateralDistribution(support, support);
    RebuildRecordGraphics(record, record);
}

void InColumnsDataSet::UpdateEndSpanWidth(int support) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    // ACI-318 and AS5100 keep the column flag as it is.
    if (general && (general->designCodeIdx == 1 || general->designCodeIdx == 13)) return;
    if (UpdateColumnExists(support) != 1) return;
    if (!general || general->memberType != 1 || !spans) return;
    int span = 0;
    if (support == 1 && !spans->leftCantilever)
        span = 1;
    else if (support == spans->numOfSupports && !spans->rightCantilever)
        span = spans->numOfSpans;
    else
        return;
    spans->RecalculateEffectiveWidth(span, 0);
}

void InColumnsDataSet::ResetLateralDistribution(int first, int last) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    if (!general || general->numOfStrips != 2 || column_rules::KeepsLateralDistribution(general->designCodeIdx))
        return;
    if (InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9))
        loads->SetDefaultLateralDistribution(first, last);
}

// ------------------------------------------------------------ sketches

void InColumnsDataSet::RebuildRecordGraphics(int first, int last) {
    const int n = GetSupportCount();
    if (first < 0) first = 0;
    if (last < 0) last = n - 1;
    if (last < first) last = first;
    DeleteRecordGraphics(first, last, 0);
    float along = 0.0f, across = 0.0f;
    bool placeholder = false;
    MarkRecordsStaleWhere(first, last, 0, [&](int record) {
        return GetSketchKind(record, 0, &along, &across, &placeholder) != 0 ||
               GetSketchKind(record, 1, &along, &across, &placeholder) != 0;
    });
}

int InColumnsDataSet::GetSketchKind(int record, int pane, float* along, float* across, bool* placeholder) const {
    using namespace column_rules;
    const int i = record + 1;
    const int k = pane + 1;
    const float l0 = parallelDimension.Get(i, k);
    const float m0 = columnWidth.Get(i, k);
    if (l0 <= kNoSketchSize && m0 <= kNoSketchSize) return 0;
    const float height = k == 1 ? columnHeightAbove.Get(i) : columnHeightBelow.Get(i);
    *placeholder = false;
    float l = l0;
    if (height > kSketchHeight && l0 < kSketchSize) {
        l = kSubstituteSize;
        *placeholder = true;
    }
    float m = m0;
    if (height > kSketchHeight && m0 < kSketchSize && l0 < kSketchSize) {
        m = kSubstituteSize;
        *placeholder = true;
    }
    if (l <= kNoSketchSize) return 0;
    *along = l;
    *across = m;
    if (m < kNoSketchSize) return 1;
    if (m > kNoSketchSize) return 2;
    return 0;  // a width of exactly 1 is no part
}

void InColumnsDataSet::BuildRecordGraphic(int record, int pane) {
    using namespace column_rules;
    float l = 0.0f, m = 0.0f;
    bool placeholder = false;
    const int kind = GetSketchKind(record, pane, &l, &m, &placeholder);
    if (kind == 0) return;
    const uint32_t colour = placeholder ? geomdata::kPlaceholderColour : geomdata::kSketchColour;
    Shape2D* shape = nullptr;
    if (kind == 1) {
        auto* circle = new CircleShape(kGrid, record);
        circle->diameter = l;
        shape = circle;
    } else {
        auto* rect = new TrapezoidShape(kGrid, record);
        rect->topLeftX = rect->bottomLeftX = -0.5f * l;
        rect->topRightX = rect->bottomRightX = 0.5f * l;
        rect->topY = -0.5f * m;
        rect->bottomY = 0.5f * m;
        shape = rect;
    }
    shape->colour = colour;
    AddRecordShape(record, pane, shape, 0);
}

// ------------------------------------------------------------ span changes

bool InColumnsDataSet::OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                       int oldSpanCount) {
    // New supports stand after support at: at + 1 to at + count.
    if (!(at > 0 && at <= oldSpanCount + 1) || count < 1) return true;
    const int source = (at == 1 && oldSpanCount > 0) ? at + count + 1 : at;
    RenumberGridReferences(at + 1, count, true, oldSpanCount + 1);
    ForEachSupportArray([&](auto& a) { a.InsertSlices(0, at + 1, count); });
    for (int j = at + 1; j <= at + count; ++j) {
        supportType.At(j) = supportType.Get(source);
        columnHeightAbove.At(j) = columnHeightAbove.Get(source);
        columnHeightBelow.At(j) = columnHeightBelow.Get(source);
        for (int k = 1; k <= 2; ++k) {
            columnLength.At(j, k) = columnLength.Get(source, k);
            columnDiameter.At(j, k) = columnDiameter.Get(source, k);
            parallelDimension.At(j, k) = parallelDimension.Get(source, k);
            columnWidth.At(j, k) = columnWidth.Get(source, k);
        }
        for (int k = 0; k <= 2; ++k) auxColumnValues.At(j, k) = auxColumnValues.Get(source, k);
        capitalDepth.At(j) = capitalDepth.Get(source);
        transverseSpacing.At(j) = transverseSpacing.Get(source);
        pinBaseBelow.At(j) = pinBaseBelow.Get(source);
        stiffnessPercent.At(j) = stiffnessPercent.Get(source);
        bracedFrame.At(j) = bracedFrame.Get(source);
        shorteningRestrained.At(j) = shorteningRestrained.Get(source);
        punchingCheck.At(j) = punchingCheck.Get(source);
        transverseDepthDifference.At(j) = transverseDepthDifference.Get(source);
        transverseVc.At(j) = transverseVc.Get(source);
        transversePrestress.At(j) = transversePrestress.Get(source);
        columnExists.At(j) = columnExists.Get(source);
        auxColumnPercent.At(j) = auxColumnPercent.Get(source);
    }
    InsertRecordGraphics(at, count, 0);
    RebuildRecordGraphics(at, at + count - 1);
    if (itemList)
        itemList->HighlightRecordRange(column_rules::kGrid, at, at + count - 1, geomdata::kChangeColour, 1, 0, 0,
                                       true);
    MarkForUpdate(column_rules::kGrid);
    return true;
}

bool InColumnsDataSet::OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) {
    // Deleting or shortening a cantilever leaves the supports.
    if (at < 1 || at > oldSpanCount || count < 1) return false;
    const int first = (removeRightSupports != 0 && oldSpanCount != 0) ? at + 1 : at;
    RenumberGridReferences(first, count, false, oldSpanCount + 1);
    ForEachSupportArray([&](auto& a) { a.RemoveSlices(0, first, count); });
    RemoveRecordGraphics(first - 1, count, 0);
    if (itemList)
        itemList->HighlightRecordRange(column_rules::kGrid, first - 1, first + count - 2, geomdata::kChangeColour, -1,
                                       0, 0, true);
    MarkForUpdate(column_rules::kGrid);
    return true;
}
