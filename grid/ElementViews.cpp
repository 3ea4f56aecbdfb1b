#include "grid/ElementViews.h"

#include <algorithm>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/MyUtil.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "ui/ElementDialogs.h"
#include "input/layers_steps/ElementShapes.h"
#include "xsection/geometry/MultiShape.h"
#include "xsection/geometry/ShapeList.h"

namespace elementviews {

constexpr int kMaxRows = 100;
constexpr int kLayerCornerTip = 13932;
constexpr int kGraphicInputNotYet = 78823;
constexpr int kNoElementRow = 78829;

const char* const kLayerAnchors[] = {"Description",      "Extreme_Depth",     "Width_Top_Left",
                                     "Width_Top_Right",  "Width_Bottom_Left", "Width_Bottom_Right"};
const char* const kTrapezoidAnchors[] = {"Description",
                                         "Solid_Void",
                                         "Depth_Top",
                                         "Element_Depth",
                                         "Width_Top_Left",
                                         "Width_Top_Right",
                                         "Width_Bottom_Left",
                                         "Width_Bottom_Right",
                                         "Left_End_Reference_Column",
                                         "Distance_to_Left_End_from_Left_Reference_Column",
                                         "Right_End_Reference_Column",
                                         "Distance_to_Right_End_from_Right_Reference_Column",
                                         "Number_of_Elements_in_Group",
                                         "Width_to_Left_Element_Shape_in_Group_from_Centreline",
                                         "Width_to_Right_Element_Shape_in_Group_from_Centreline"};
const char* const kCircleAnchors[] = {"Description",
                                      "Solid_Void",
                                      "Depth_to_Centroid",
                                      "Element_Diameter",
                                      "Left_End_Reference_Column",
                                      "Distance_to_Left_End_from_Left_Reference_Column",
                                      "Right_End_Reference_Column",
                                      "Distance_to_Right_End_from_Right_Reference_Column",
                                      "Number_of_Elements_in_Group",
                                      "Width_to_Left_Element_Shape_in_Group_from_Centreline",
                                      "Width_to_Right_Element_Shape_in_Group_from_Centreline"};

template <size_t N>
std::string AnchorOf(const char* const (&anchors)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? std::string(anchors[index]) : std::string();
}

FrameDataSets* SetsOf(const CGridBaseView& view) { return dynamic_cast<FrameDataSets*>(view.GetItemList()); }

int DataRowCount(const CGridBaseView& view) { return view.GetRowCount() - view.GetHeaderRowCount(); }

// The current cell's data row when that row is selected; -1 otherwise.
int SelectedCurrent(const CGridBaseView& view) {
    int row = 0, col = 0;
    if (!view.CGridCore::GetCurrentCell(row, col)) return -1;
    const int hr = view.GetHeaderRowCount();
    return row >= hr && row < view.GetRowCount() && view.IsRowSelected(row) ? row - hr : -1;
}

bool HasCurrentCell(const CGridBaseView& view) {
    int row = 0, col = 0;
    return view.CGridCore::GetCurrentCell(row, col);
}

}  // namespace elementviews

std::vector<std::pair<int, int>> SelectedDataRowsFromTheLast(const CGridBaseView& view) {
    std::vector<GridRange> ranges;
    for (const GridRange& r : view.GetSelectedRanges())
        if (r.wholeRows) ranges.push_back(r.Expanded(view.RowTotal(), view.ColTotal()));
    std::sort(ranges.begin(), ranges.end(), [](const GridRange& a, const GridRange& b) { return a.top > b.top; });
    std::vector<std::pair<int, int>> out;
    const int hr = view.GetHeaderRowCount();
    for (const GridRange& r : ranges) {
        const int first = std::max(r.top, hr), last = std::min(r.bottom, view.GetRowCount() - 1);
        if (last >= first) out.push_back({first - hr, last - first + 1});
    }
    return out;
}

// ---------------------------------------------------------------- CLayerView

InLayersDataSet* CLayerView::Layers() const { return dynamic_cast<InLayersDataSet*>(GetListItem(6, 0)); }

void CLayerView::OnInitialUpdate() {
    CGridParentView::OnInitialUpdate();
    SetHeaderText(0, 0, CMyUtil::LoadTipText(elementviews::kLayerCornerTip));
    FillGrid();
}

void CLayerView::OnActivateView(bool activate) {
    CGridParentView::OnActivateView(activate);
    if (activate) Window().SetFocus();
}

int CLayerView::SelectedCurrentRecord() const { return elementviews::SelectedCurrent(*this); }

void CLayerView::FinishCommand(int commandId) {
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(commandId, true, std::string());
}

bool CLayerView::OnCommand(int id) {
    InLayersDataSet* layers = Layers();
    switch (id) {
        case kAddLayerAbove:
        case kAddLayerBelow: {
            if (!layers || !elementviews::HasCurrentCell(*this)) return true;
            const short record = static_cast<short>(SelectedCurrentRecord());
            // The data set decides where the layer goes and may refuse.
            if (id == kAddLayerAbove) layers->AddLayerAbove(record);
            else layers->AddLayerBelow(record);
            FinishCommand(id);
            return true;
        }
        case kDeleteLayers: {
            const auto rows = SelectedDataRowsFromTheLast(*this);
            if (!layers || rows.empty()) return true;
            plat::WaitCursor wait;
            for (const auto& [first, count] : rows)
                layers->DeleteLayers(static_cast<short>(first), static_cast<short>(count));
            if (FrameDataSets* sets = elementviews::SetsOf(*this)) sets->ApplyGeometryChanges();
            ClearSelection();
            FinishCommand(id);
            return true;
        }
        default: return CGridParentView::OnCommand(id);
    }
}

bool CLayerView::OnUpdateCommand(int id, DocCommandState& state) {
    switch (id) {
        case kAddLayerAbove:
        case kAddLayerBelow: {
            InLayersDataSet* layers = Layers();
            if (!layers || elementviews::DataRowCount(*this) >= elementviews::kMaxRows ||
                !elementviews::HasCurrentCell(*this)) {
                state.enabled = false;
                return true;
            }
            const int record = SelectedCurrentRecord();
            state.enabled = record < 0 ? true
                            : id == kAddLayerAbove ? layers->CanAddLayerAbove(static_cast<short>(record))
                                                   : layers->CanAddLayerBelow(static_cast<short>(record));
            return true;
        }
        case kDeleteLayers: state.enabled = IsCurrentRowSelected(); return true;
        default: return CGridParentView::OnUpdateCommand(id, state);
    }
}

std::string CLayerView::GetHelpAnchor(int index) const { return elementviews::AnchorOf(elementviews::kLayerAnchors, index); }

// ---------------------------------------------------------------- CElementView

CElementView::CElementView(CDruxDoc* doc, int gridId, int kind, int addSolid, int addVoid, int remove)
    : CGridParentView(doc, gridId), kind_(kind), addSolid_(addSolid), addVoid_(addVoid), remove_(remove) {}

InElementsDataSet* CElementView::Elements() const { return dynamic_cast<InElementsDataSet*>(GetListItem(7, 0)); }

void CElementView::OnInitialUpdate() {
    CGridParentView::OnInitialUpdate();
    FillGrid();
}

void CElementView::OnActivateView(bool activate) {
    CGridParentView::OnActivateView(activate);
    if (activate) Window().SetFocus();
}

int CElementView::SelectedCurrentRecord() const { return elementviews::SelectedCurrent(*this); }

void CElementView::FinishCommand(int commandId) {
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(commandId, true, std::string());
}

void CElementView::OnAddElement(int commandId, int solidVoid) {
    InElementsDataSet* data = Elements();
    if (!data || !elementviews::HasCurrentCell(*this)) return;
    data->AddElement(solidVoid, kind_, SelectedCurrentRecord());
    data->UpdateStepDescriptions(kind_);
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    GoToLastRow();
    RecordUndo(commandId, true, std::string());
}

void CElementView::OnDeleteElements(int commandId) {
    InElementsDataSet* data = Elements();
    const auto rows = SelectedDataRowsFromTheLast(*this);
    if (!data || rows.empty()) return;
    plat::WaitCursor wait;
    for (const auto& [first, count] : rows) data->DeleteElements(kind_, first, count);
    data->UpdateStepDescriptions(kind_);
    if (FrameDataSets* sets = elementviews::SetsOf(*this)) sets->ApplyGeometryChanges();
    ClearSelection();
    FinishCommand(commandId);
}

void CElementView::OnCopyData() {
    InElementsDataSet* data = Elements();
    std::vector<int> rows;
    if (!data || GetSelectedRows(rows, false) == 0) return;
    const int count = elementviews::DataRowCount(*this);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int r) { return r < 0 || r >= count; }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (!rows.empty()) data->CopyElements(kind_, rows);
}

void CElementView::OnPasteData() {
    InElementsDataSet* data = Elements();
    const int selected = GetSingleSelectedRow(false);
    if (!data || selected == -2) return;
    const int rowsBefore = GetRowCount();
    data->PasteElements(kind_, selected + 1);
    if (kind_ == 0)
        if (FrameDataSets* sets = elementviews::SetsOf(*this)) sets->ApplyGeometryChanges();
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    int row = 0, col = 0;
    if (!CGridCore::GetCurrentCell(row, col)) col = GetHeaderColCount();
    SetCurrentCell(selected < 0 ? rowsBefore : selected + GetHeaderRowCount(), col, 10);
    RecordUndo(kPasteData, true, std::string());
}

bool CElementView::AddElementViaDialog() {
    InElementsDataSet* data = Elements();
    if (!data || !elementviews::HasCurrentCell(*this)) return false;
    data->AddElement(0, kind_, SelectedCurrentRecord());
    data->UpdateStepDescriptions(kind_);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    GoToLastRow();
    EditElementGraphically(*this, 1, true);
    return true;
}

bool CElementView::OnCommand(int id) {
    if (id == addSolid_ || id == addVoid_) {
        OnAddElement(id, id == addVoid_ ? 1 : 0);
        return true;
    }
    if (id == remove_) {
        OnDeleteElements(id);
        return true;
    }
    switch (id) {
        case kCopyData: OnCopyData(); return true;
        case kPasteData: OnPasteData(); return true;
        case kAddViaDialog:
            if (AddElementViaDialog()) {
                if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
                RecordUndo(kAddViaDialog, true, std::string());
            }
            return true;
        case kGraphicalInput:
            if (EditElementGraphically(*this, 0, false)) {
                if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
                RecordUndo(kGraphicalInput, true, std::string());
            }
            return true;
        default: return CGridParentView::OnCommand(id);
    }
}

bool CElementView::OnUpdateCommand(int id, DocCommandState& state) {
    InElementsDataSet* data = Elements();
    if (id == addSolid_ || id == addVoid_) {
        state.enabled = elementviews::DataRowCount(*this) < elementviews::kMaxRows;
        return true;
    }
    if (id == remove_) {
        state.enabled = IsCurrentRowSelected();
        return true;
    }
    switch (id) {
        case kCopyData: state.enabled = HasSelectedRows(); return true;
        case kPasteData: state.enabled = data && GetSingleSelectedRow(false) != -2 && data->CanPaste(kind_); return true;
        case kAddViaDialog:
            state.enabled = elementviews::DataRowCount(*this) < elementviews::kMaxRows;
            return true;
        case kGraphicalInput: {
            // Without the window side (batch runs) there is no editor to open.
            if (!HasElementShapeEditor()) {
                state.Disable(LoadStr(elementviews::kGraphicInputNotYet));
                return true;
            }
            const int rec = GetSelectedOrCurrentRecord();
            if (!data || rec < 0 || rec >= data->GetElementCount(kind_)) state.Disable(LoadStr(elementviews::kNoElementRow));
            else state.enabled = true;
            return true;
        }
        default: return CGridParentView::OnUpdateCommand(id, state);
    }
}

std::string CElementView::GetHelpAnchor(int index) const {
    return kind_ == 0 ? elementviews::AnchorOf(elementviews::kTrapezoidAnchors, index)
                      : elementviews::AnchorOf(elementviews::kCircleAnchors, index);
}

// ---------------------------------------------------------------- the element dialogs

namespace elementviews {
ElementShapeEditor& ShapeEditor() {
    static ElementShapeEditor editor;
    return editor;
}
}  // namespace elementviews

void SetElementShapeEditor(ElementShapeEditor editor) { elementviews::ShapeEditor() = std::move(editor); }
bool HasElementShapeEditor() { return static_cast<bool>(elementviews::ShapeEditor()); }

bool EditElementGraphically(CElementView& view, int, bool applyDirectly) {
    InElementsDataSet* data = view.Elements();
    const int kind = view.GetKind();
    const bool circular = kind == 1;
    const int rec = view.GetSelectedOrCurrentRecord();
    if (!data || rec < 0 || rec >= data->GetElementCount(kind)) return false;
    if (!applyDirectly && !HasElementShapeEditor()) return false;
    const ElementRecord e = data->elementRecords.Get(kind, rec + 1);
    const int hc = view.GetHeaderColCount();
    // The units of the trapezoidal table's location columns, for both kinds.
    const int columnUnit = view.GetFieldUnitBitmap(hc + (kind == 0 ? 8 : 4));
    const int distanceUnit = view.GetFieldUnitBitmap(hc + (kind == 0 ? 9 : 5));
    const int lengthUnit = view.GetFieldUnitBitmap(hc + 2);
    // The location is kept aside: the cells change only at the write-back.
    short leftColumn = e.leftReferenceColumn, rightColumn = e.rightReferenceColumn;
    float leftDistance = e.leftDistance, rightDistance = e.rightDistance;
    if (leftColumn == 0 && rightColumn == 0 && leftDistance == 0.0f && rightDistance == 0.0f) {
        CDlgPreGraphic where(&view, columnUnit, distanceUnit);
        if (where.DoModal() != kIdOk) return false;
        leftColumn = static_cast<short>(where.m_nLeftColumn);
        rightColumn = static_cast<short>(where.m_nRightColumn);
        leftDistance = where.m_fLeftDistance;
        rightDistance = where.m_fRightDistance;
    }
    CShapeList shapes;
    if (!data->BuildSectionShapes(shapes, leftColumn, leftDistance, rightColumn, rightDistance, kind, rec + 1))
        return false;
    bool solid = true;
    int count = 1;
    float spacing = 0.0f, x = 0.0f, y = 0.0f, ref = 0.0f;
    std::unique_ptr<CShape2D> base;
    // The group the spacing dialog asks for: its count, its first and last
    // reference lines. A count below 2 keeps the single shape and the
    // element's count.
    auto askGroup = [&](float left, float right, bool circles, float& leftWidth, int& groupCount,
                        float& groupSpacing) {
        CDlgElementSpacingGraphic spacingDialog(&view, count, left, right, circles, lengthUnit);
        if (spacingDialog.DoModal() != kIdOk) return false;
        leftWidth = spacingDialog.m_fLeftWidth;
        groupCount = spacingDialog.m_nCount;
        groupSpacing = groupCount >= 2 ? (spacingDialog.m_fRightWidth - spacingDialog.m_fLeftWidth) /
                                             static_cast<float>(groupCount - 1)
                                       : 0.0f;
        return true;
    };
    // Whether the element's shape is a group of its members.
    bool group = false;
    if (!circular) {
        float topWidth = 0.0f, bottomWidth = 0.0f, bottomOffset = 0.0f, height = 0.0f;
        if (!data->GetTrapezoidElement(rec + 1, &x, &y, &topWidth, &bottomWidth, &bottomOffset, &height, &ref,
                                       &spacing, &solid, &count))
            return false;
        if ((topWidth > 0.0f || bottomWidth > 0.0f) && height > 0.0f) {
            base = std::make_unique<CTrape>(solid ? 1 : 0, topWidth, bottomWidth, bottomOffset, height);
            group = count >= 2 && spacing != 0.0f;
            if (count >= 2 && spacing == 0.0f) {
                float left = 0.0f, groupSpacing = 0.0f;
                int groupCount = 0;
                if (!askGroup(0.0f, 0.0f, false, left, groupCount, groupSpacing)) return false;
                ref = left;
                x = left - topWidth / 2.0f;
                if (groupCount > 1) {
                    count = groupCount;
                    spacing = groupSpacing;
                    group = true;
                }
            }
        } else {
            CDlgTrapeGraphic shape(&view, solid, lengthUnit);
            if (shape.DoModal() != kIdOk) return false;
            y = shape.m_fTopDepth;
            const float w = count > 1 ? static_cast<float>(count - 1) * spacing : 0.0f;
            float left = 0.0f, groupSpacing = 0.0f;
            int groupCount = 0;
            if (!askGroup(0.0f - w / 2.0f, w / 2.0f, false, left, groupCount, groupSpacing)) return false;
            ref = left;
            x = left - shape.m_fTopLeftWidth;
            solid = shape.m_bSolid;
            base = std::make_unique<CTrape>(solid ? 1 : 0, shape.m_fTopLeftWidth + shape.m_fTopRightWidth,
                                            shape.m_fBottomLeftWidth + shape.m_fBottomRightWidth,
                                            shape.m_fBottomLeftWidth - shape.m_fTopLeftWidth, shape.m_fDepth);
            if (groupCount >= 2) {
                count = groupCount;
                spacing = groupSpacing;
                group = true;
            }
        }
    } else {
        float radius = 0.0f;
        if (!data->GetCircleElement(rec + 1, &x, &y, &radius, &spacing, &solid, &count)) return false;
        if (radius > 0.0f) {
            base = std::make_unique<CCircle>(solid ? 1 : 0, radius);
            // The reference goes with the shape; circles are written back
            // from their centres.
            const auto* c = static_cast<const CCircle*>(base.get());
            ref = c->GetCentreX();
            if (count >= 2 && spacing != 0.0f) {
                group = true;
                ref = CMultiShape(solid ? 1 : 0, *base, count, spacing).GetMiddleX();
            } else if (count >= 2) {
                float left = 0.0f, groupSpacing = 0.0f;
                int groupCount = 0;
                if (!askGroup(0.0f, 0.0f, true, left, groupCount, groupSpacing)) return false;
                ref = 0.0f;
                x = left - radius;
                if (groupCount > 1) {
                    count = groupCount;
                    spacing = groupSpacing;
                    group = true;
                }
            }
        } else {
            CDlgCircleGraphic shape(&view, solid, lengthUnit);
            if (shape.DoModal() != kIdOk) return false;
            solid = shape.m_bSolid;
            base = std::make_unique<CCircle>(solid ? 1 : 0, shape.m_fRadius);
            y = shape.m_fCentreDepth - shape.m_fRadius;
            const float w = count > 1 ? static_cast<float>(count - 1) * spacing : 0.0f;
            float left = 0.0f, groupSpacing = 0.0f;
            int groupCount = 0;
            if (!askGroup(0.0f - w / 2.0f, w / 2.0f, true, left, groupCount, groupSpacing)) return false;
            ref = 0.0f;
            x = left - shape.m_fRadius;
            if (groupCount >= 2) {
                count = groupCount;
                spacing = groupSpacing;
                group = true;
            }
        }
    }
    if (std::unique_ptr<CShape2D> shape = PlaceElementShape(std::move(base), ref, count, spacing, x, y, group))
        shapes.Add(std::move(shape));
    bool written = false;
    if (applyDirectly) {
        written = WriteElementFromShapes(shapes, leftColumn, leftDistance, rightColumn, rightDistance, circular, rec,
                                         count, *data, CFPoint());
    } else {
        CShapeList result;
        CFPoint origin;
        if (!elementviews::ShapeEditor()(shapes, result, origin)) return false;
        written = WriteElementFromShapes(result, leftColumn, leftDistance, rightColumn, rightDistance, circular, rec,
                                         count, *data, origin);
    }
    if (!written) return false;
    if (CGridDataItemList* list = view.GetItemList()) list->UpdateViews(nullptr);
    return true;
}
