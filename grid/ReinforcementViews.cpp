#include "grid/ReinforcementViews.h"

#include <algorithm>
#include <vector>

#include "defaults/decking/DefMetalDecking.h"
#include "design/OutDetrebar.h"
#include "document/DruxDoc.h"
#include "document/frame/FrameDoc.h"
#include "document/GridDataItemList.h"
#include "graphics/ReinGraphicsView.h"
#include "grid/GridHelp.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "ui/ReinfZoneDialogs.h"
#include "ui/ValueInputDialogs.h"

namespace reinfviews {

constexpr int kLayerGrids[] = {118, 119, 120, 121, 122, 611};
constexpr int kGraphicView = 91;
// Why "Insert reinforcement pattern from last design" is greyed.
constexpr int kStrNoDesignPattern = 12900;
// A layout item counts as calculated until a run resets it: the pattern
// needs one that holds laid-out layers.
bool HasDesignedLayout(const OutDetrebar* layout) {
    if (!layout || !layout->IsCalculated()) return false;
    for (int s = 0; s < layout->layoutLayerCount.GetExtent(0); ++s)
        if (layout->layoutLayerCount.Get(s) > 0) return true;
    return false;
}
constexpr int kColumnStripTitle = 33021, kMiddleStripTitle = 33022, kSpansPrompt = 13370;
// The caption of the bottom bars' span-pattern dialog.
constexpr int kUserSpanPatternCaption = 21376;
// The decking supplier's logo (83 x 36 pixels) and the corner's width.
constexpr int kSupplierLogo = 564, kSupplierLogoWidth = 83;

// The add commands of each layer kind (support pattern, span pattern,
// single layer) and its delete command.
struct KindCommands {
    int add[3];
    int remove;
};
constexpr KindCommands kCommands[5] = {
    {{12863, 12864, 12865}, 12866}, {{12857, 12858, 12859}, 12860}, {{12883, 12884, 12885}, 12886},
    {{12878, 12879, 12880}, 12881}, {{12873, 12874, 12875}, 12876},
};

bool IsAddCommand(int kind, int id) {
    if (kind < 0 || kind > 4) return false;
    const int* add = kCommands[kind].add;
    return std::find(add, add + 3, id) != add + 3;
}
bool IsDeleteCommand(int kind, int id) { return kind >= 0 && kind <= 4 && kCommands[kind].remove == id; }

const char* const kGeneralAnchors[] = {"Reinforcement_Type", "Preferred_Bar_Size", "Number_of_Legs"};
const char* const kRulesAnchors[] = {"Maximum_Bar_Spacing",
                                     "Minimum_Bar_Spacing",
                                     "Minimum_Continuous_Reinforcement",
                                     "Minimum_Bottom_Reinforcement_into_End_Support",
                                     "Minimum_Bottom_Reinforcement_into_Internal_Support",
                                     "Infill_Bars",
                                     "Stagger_Bars"};

template <size_t N>
std::string AnchorAt(const char* const (&anchors)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? std::string(anchors[index]) : std::string();
}

}  // namespace reinfviews

// ---------------------------------------------------------------- CReinChildView

CReinChildView::CReinChildView(CDruxDoc* doc, int gridId, int kind) : CGridBaseView(doc, gridId), layerKind(kind) {
    m_bRecordSelection = true;
}

InReinfDataSet* CReinChildView::Reinforcement() const { return dynamic_cast<InReinfDataSet*>(GetListItem(12, 0)); }

void CReinChildView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    FillGrid();
    // A page just opened is the page in front before any of its grids has
    // the focus: the docked view draws its group of kinds (the design zones
    // or the user-defined bars) from the start, with the page's first tab.
    const int active = CReinGraphicsView::GetActiveKind();
    const bool sameGroup = active != CReinGraphicsView::kNoKind && (active < 2) == (layerKind < 2);
    if (!sameGroup) CReinGraphicsView::SetActiveKind(layerKind);
    if (CGridDataItemList* list = GetItemList()) {
        list->SetNeedsUpdate(reinfviews::kGraphicView);
        list->UpdateViews(nullptr);
    }
}

void CReinChildView::OnActivateView(bool activate) {
    CGridBaseView::OnActivateView(activate);
    if (!activate) return;
    // The docked reinforcement view shows the kind of the page in front,
    // and is told at once: it was last drawn for the page that was in
    // front before (a page opened for the first time built it before it
    // was activated).
    CReinGraphicsView::SetActiveKind(layerKind);
    if (CGridDataItemList* list = GetItemList()) {
        list->SetNeedsUpdate(reinfviews::kGraphicView);
        list->UpdateViews(nullptr);
    }
    Window().SetFocus();
    // The current record is selected again: a cell in a header row goes
    // to the first data row.
    m_nCurrentRecord = -1;
    int row = 0, col = 0;
    const int hr = GetHeaderRowCount();
    if (!CGridCore::GetCurrentCell(row, col)) return;
    if (row < hr && m_nRowCount > hr) {
        SetCurrentCell(hr, col, 10);
        row = hr;
    }
    OnCellMoved(row, col);
}

void CReinChildView::FillGrid() {
    CGridBaseView::FillGrid();
    // The corner names the strip whose layers the grid shows; the metal
    // decking keeps its corner for the supplier's picture.
    if (m_nGridId == 611) {
        // The decking supplier's logo in the corner, which is as wide as it.
        auto* frame = dynamic_cast<CFrameDoc*>(GetDruxDoc());
        if (frame && frame->IsSupplierLogoShown()) SetHeaderText(0, 0, FormatC("#BMP(%d)", reinfviews::kSupplierLogo));
        if (ColTotal() > 0) SetColWidth(0, 0, reinfviews::kSupplierLogoWidth);
        return;
    }
    if (InReinfDataSet* data = Reinforcement())
        SetHeaderText(0, 0, LoadStr(data->currentStrip == 0 ? reinfviews::kColumnStripTitle : reinfviews::kMiddleStripTitle));
}

bool CReinChildView::OnCellMoved(int row, int col) {
    if (HasInvalidCell()) return false;
    if (row >= GetHeaderRowCount() && row != m_nCurrentRecord) {
        SelectRecord(row);
        m_nCurrentRecord = row;
    }
    return true;
}

bool CReinChildView::ProcessGridKey(int key) {
    const bool result = CGridBaseView::ProcessGridKey(key);
    int row = 0, col = 0;
    if ((key == kKeyUp || key == kKeyDown) && CGridCore::GetCurrentCell(row, col)) OnCellMoved(row, col);
    return result;
}

void CReinChildView::OnStripChanged() {
    InReinfDataSet* data = Reinforcement();
    CGridDataItemList* list = GetItemList();
    if (!data || !list) return;
    data->currentStrip = std::clamp(TheGridHost().GetDialogBarValue(), 0, 1);
    for (int grid : reinfviews::kLayerGrids) list->SetNeedsUpdate(grid);
    list->SetNeedsUpdate(reinfviews::kGraphicView);
    list->UpdateViews(nullptr);
}

int CReinChildView::GetDialogBarChoice() const {
    // The metal-decking page's box names the supplier, not the strip.
    if (m_nGridId == 611) return -1;
    const InReinfDataSet* data = Reinforcement();
    return data ? std::clamp<int>(data->currentStrip, 0, 1) : -1;
}

void CReinChildView::OnSupplierChanged() {
    CGridDataItemList* list = GetItemList();
    auto* decking = list ? dynamic_cast<DefMetalDecking*>(list->GetItem(30, 0)) : nullptr;
    if (!decking) return;
    // Choosing the supplier in use again rebuilds nothing. The choice is
    // no change of the frame's data: no step, no modified flag.
    if (decking->SelectSupplierByName(TheGridHost().GetDialogBarText())) {
        RebuildGrid(false, true);
        list->UpdateViews(nullptr);
    }
    // The box shows the suppliers again with the one in use chosen.
    TheGridHost().SetDialogBarText(decking->GetSupplierName(decking->GetActiveSupplierIndex()));
}

std::vector<std::pair<int, int>> CReinChildView::SelectedRowsFromTheLast() const {
    std::vector<GridRange> ranges;
    for (const GridRange& r : GetSelectedRanges())
        if (r.wholeRows) ranges.push_back(r.Expanded(RowTotal(), ColTotal()));
    std::sort(ranges.begin(), ranges.end(), [](const GridRange& a, const GridRange& b) { return a.top > b.top; });
    std::vector<std::pair<int, int>> out;
    const int hr = GetHeaderRowCount();
    for (const GridRange& r : ranges) {
        const int first = std::max(r.top, hr), last = std::min(r.bottom, m_nRowCount - 1);
        if (last >= first) out.push_back({first - hr, last - first + 1});
    }
    return out;
}

void CReinChildView::FinishCommand(int commandId) {
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(commandId, true, std::string());
}

void CReinChildView::OnDeleteBars(int commandId) {
    InReinfDataSet* data = Reinforcement();
    const std::vector<std::pair<int, int>> rows = SelectedRowsFromTheLast();
    if (!data || rows.empty()) return;
    plat::WaitCursor wait;
    for (const auto& [first, count] : rows) data->DeleteSelectedBars(layerKind, first, count);
    ClearSelection();
    FinishCommand(commandId);
}

void CReinChildView::OnAddMetalDecking(int commandId) {
    InReinfDataSet* data = Reinforcement();
    if (!data) return;
    int span = 0;
    if (commandId == kAddMetalDeckSpan) {
        CSpanInputDlg dialog(this);
        dialog.SetInitialItemText(CInputDlg::kPrompt, LoadStr(reinfviews::kSpansPrompt));
        if (dialog.DoModal() != kIdOk) return;
        span = static_cast<int>(dialog.m_nValue);
    }
    plat::WaitCursor wait;
    const int cur = GetCurrentItemIndex(false, false);
    const int index = cur >= GetHeaderRowCount() && cur < m_nRowCount && IsRowSelected(cur) ? cur - GetHeaderRowCount() : -1;
    const int before = data->GetRecordCount(611, 0, this);
    if (commandId == kAddMetalDeckSpan) data->AddMetalDeckingToSpan(index, span, 0, 0);
    else data->AddMetalDeckingToAllSpans(index, 0, 0);
    // Nothing added (the materials hold no deck sheets of the supplier, or
    // the span takes none): no step to undo.
    if (data->GetRecordCount(611, 0, this) == before) return;
    FinishCommand(commandId);
}

void CReinChildView::OnDeleteMetalDecking() {
    InReinfDataSet* data = Reinforcement();
    const std::vector<std::pair<int, int>> rows = SelectedRowsFromTheLast();
    if (!data || rows.empty()) return;
    plat::WaitCursor wait;
    for (const auto& [first, count] : rows) data->DeleteSelectedMetalDecking(first, count);
    ClearSelection();
    FinishCommand(kDeleteMetalDeck);
}

void CReinChildView::OnCopyData() {
    InReinfDataSet* data = Reinforcement();
    std::vector<int> rows;
    if (!data || GetSelectedRows(rows, false) == 0) return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int r) { return r >= m_nRowCount - GetHeaderRowCount(); }),
               rows.end());
    if (!rows.empty()) data->CopyLayers(layerKind, rows);
}

void CReinChildView::OnPasteData() {
    InReinfDataSet* data = Reinforcement();
    const int selected = GetSingleSelectedRow(false);
    if (!data || selected == -2 || !data->CanPasteLayers(layerKind)) return;
    const int rowsBefore = m_nRowCount;
    if (!data->PasteLayers(layerKind, selected + 1)) return;
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    // The first pasted row is selected.
    SelectRecord(selected >= 0 ? GetHeaderRowCount() + selected : rowsBefore);
    RecordUndo(kPasteData, true, std::string());
}

void CReinChildView::OnAddLayer(int commandId) {
    InReinfDataSet* data = Reinforcement();
    if (!data) return;
    const int hc = GetHeaderColCount();
    const int distanceUnit = GetFieldUnitBitmap(hc + 2), coverUnit = GetFieldUnitBitmap(hc + 4);
    const bool bottom = layerKind == 1 || layerKind == 3;
    CDlgGeneralReinfZone dialog(this, layerKind >= 2, bottom, distanceUnit > 0 ? distanceUnit : 694,
                                coverUnit > 0 ? coverUnit : 694);
    if (dialog.DoModal() != kIdOk) return;
    plat::WaitCursor wait;
    const int hr = GetHeaderRowCount();
    const int cur = GetCurrentItemIndex(false, false);
    const int index = cur >= hr && cur < m_nRowCount && IsRowSelected(cur) ? cur - hr : -1;
    // A general bar whose start cover is negative lies at the bottom face.
    const short face = layerKind == 4 ? (dialog.startCover < 0.0f ? 1 : 0) : (bottom ? 1 : 0);
    const int strip = data->currentStrip + 1;
    const int before = data->GetLayerCount(strip, layerKind);
    data->AddLayer(static_cast<short>(layerKind), face, index, static_cast<short>(dialog.startColumn),
                   static_cast<short>(dialog.endColumn), dialog.startDistance, dialog.endDistance, dialog.startCover,
                   dialog.endCover);
    // The insertion drops a bar whose ends do not make one: no step then. A
    // zone may take the place of the zones it covers, so the count does not
    // tell: its step is always recorded.
    if (layerKind >= 2 && data->GetLayerCount(strip, layerKind) == before) return;
    FinishCommand(commandId);
}

int CReinChildView::SelectedInsertIndex() const {
    const int hr = GetHeaderRowCount();
    const int cur = GetCurrentItemIndex(false, false);
    return cur >= hr && cur < m_nRowCount && IsRowSelected(cur) ? cur - hr : -1;
}

void CReinChildView::OnAddPattern(int commandId, bool support) {
    InReinfDataSet* data = Reinforcement();
    if (!data || layerKind > 4) return;
    const int coverUnit = GetFieldUnitBitmap(GetHeaderColCount() + 4);
    const int unit = coverUnit > 0 ? coverUnit : 694;
    const bool bottom = layerKind == 1 || layerKind == 3;
    const int strip = data->currentStrip + 1;
    const int before = data->GetLayerCount(strip, layerKind);
    auto faceOf = [&](float cover) -> short {
        // A general bar pattern whose cover is negative lies at the bottom face.
        return static_cast<short>(layerKind == 4 ? (cover < 0.0f ? 1 : 0) : (bottom ? 1 : 0));
    };
    if (support) {
        CDlgSupportReinZonePattern dialog(this, layerKind >= 2, bottom, unit);
        if (dialog.DoModal() != kIdOk) return;
        plat::WaitCursor wait;
        data->AddSupportPattern(dialog.patternType, static_cast<short>(layerKind), faceOf(dialog.cover),
                                SelectedInsertIndex(), dialog.leftColumn, dialog.rightColumn, dialog.mainBarLength,
                                dialog.shortBarLength, dialog.cover);
    } else {
        CDlgSpanReinfZonePattern dialog(this, bottom, unit);
        if (commandId == 12879) dialog.SetCaption(LoadStr(reinfviews::kUserSpanPatternCaption));
        if (dialog.DoModal() != kIdOk) return;
        plat::WaitCursor wait;
        data->AddSpanPattern(static_cast<short>(layerKind), faceOf(dialog.cover), SelectedInsertIndex(),
                             dialog.leftSpan, dialog.rightSpan, dialog.mainBarLength, dialog.shortBarLength,
                             dialog.cover);
    }
    if (layerKind >= 2 && data->GetLayerCount(strip, layerKind) == before) return;
    FinishCommand(commandId);
}

void CReinChildView::OnDeleteZones(int commandId) {
    InReinfDataSet* data = Reinforcement();
    if (!data) return;
    CDlgDeleteReinZone dialog(this);
    if (dialog.DoModal() != kIdOk) return;
    const int mode = dialog.selectedOption == CDlgDeleteReinZone::kResetPreviousRight ? 1 : 0;
    plat::WaitCursor wait;
    const std::vector<std::pair<int, int>> rows = SelectedRowsFromTheLast();
    if (rows.empty()) return;
    for (const auto& [first, count] : rows) data->DeleteSelectedZones(layerKind, first, mode, count);
    ClearSelection();
    FinishCommand(commandId);
}

bool CReinChildView::OnCommand(int id) {
    if (id == kStripBox) {
        if (m_nGridId != 611) OnStripChanged();
        else OnSupplierChanged();
        return true;
    }
    if (layerKind <= 4 && id == reinfviews::kCommands[layerKind].add[2]) {
        OnAddLayer(id);
        return true;
    }
    if (reinfviews::IsAddCommand(layerKind, id)) {
        OnAddPattern(id, id == reinfviews::kCommands[layerKind].add[0]);
        return true;
    }
    if (reinfviews::IsDeleteCommand(layerKind, id)) {
        if (layerKind <= 1) OnDeleteZones(id);
        else OnDeleteBars(id);
        return true;
    }
    if (layerKind >= 2) {
        switch (id) {
        case kClearUserDefined:
            if (InReinfDataSet* data = Reinforcement()) {
                data->ClearUserDefinedReinforcement();
                FinishCommand(id);
            }
            return true;
        case kInsertFromDesign:
            // The designed bars of the last layout become user-defined
            // bars of every strip.
            if (InReinfDataSet* data = Reinforcement()) {
                auto* frame = dynamic_cast<CFrameDoc*>(GetDruxDoc());
                OutDetrebar* layout = frame ? frame->GetOutDetrebar() : nullptr;
                if (reinfviews::HasDesignedLayout(layout)) {
                    data->InsertPatternFromLastDesign(layout->layoutLayers, layout->layoutLayerCount);
                    FillGrid();
                    FinishCommand(id);
                }
            }
            return true;
        case kCopyData:
            if (layerKind <= 4) OnCopyData();
            return true;
        case kPasteData:
            if (layerKind <= 4) OnPasteData();
            return true;
        default: break;
        }
    }
    if (layerKind == 5) {
        switch (id) {
        case kAddMetalDeckAllSpans:
        case kAddMetalDeckSpan: OnAddMetalDecking(id); return true;
        case kDeleteMetalDeck: OnDeleteMetalDecking(); return true;
        default: break;
        }
    }
    return CGridBaseView::OnCommand(id);
}

bool CReinChildView::OnUpdateCommand(int id, DocCommandState& state) {
    if (id == kStripBox || reinfviews::IsAddCommand(layerKind, id)) {
        state.enabled = true;
        return true;
    }
    if (reinfviews::IsDeleteCommand(layerKind, id) || (layerKind == 5 && id == kDeleteMetalDeck)) {
        state.enabled = IsCurrentRowSelected();
        return true;
    }
    if (layerKind >= 2 && id == kClearUserDefined) {
        state.enabled = true;
        return true;
    }
    if (layerKind >= 2 && id == kInsertFromDesign) {
        // Inserting the last design's pattern needs a calculated
        // reinforcement layout.
        auto* frame = dynamic_cast<CFrameDoc*>(GetDruxDoc());
        const OutDetrebar* layout = frame ? frame->GetOutDetrebar() : nullptr;
        if (reinfviews::HasDesignedLayout(layout)) state.enabled = true;
        else state.Disable(LoadStr(reinfviews::kStrNoDesignPattern));
        return true;
    }
    if (layerKind >= 2 && layerKind <= 4 && (id == kCopyData || id == kPasteData)) {
        InReinfDataSet* data = Reinforcement();
        std::vector<int> rows;
        if (id == kCopyData) state.enabled = GetSelectedRows(rows, false) > 0;
        else state.enabled = data && GetSingleSelectedRow(false) != -2 && data->CanPasteLayers(layerKind);
        return true;
    }
    if (layerKind == 5 && (id == kAddMetalDeckAllSpans || id == kAddMetalDeckSpan)) {
        state.enabled = true;
        return true;
    }
    return CGridBaseView::OnUpdateCommand(id, state);
}

std::string CReinChildView::GetHelpTopic() const {
    if (layerKind <= 1) return gridhelp::kDesignZoneTopic;
    if (layerKind == 5) return "frame_input_reinfuserdefined_metaldecking.htm";
    return gridhelp::kUserBarTopic;
}

std::string CReinChildView::GetHelpAnchor(int index) const {
    if (layerKind <= 1) return gridhelp::DesignZoneAnchor(index);
    if (layerKind <= 4) return gridhelp::UserBarAnchor(index);
    return std::string();
}

// ---------------------------------------------------------------- the general rules

void CReinforcementGeneralView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    FillGrid();
}

std::string CReinforcementGeneralView::GetHelpAnchor(int index) const {
    return reinfviews::AnchorAt(reinfviews::kGeneralAnchors, index);
}

void CReinforcementGeneralPropView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    FillGrid();
}

std::string CReinforcementGeneralPropView::GetHelpAnchor(int index) const {
    return reinfviews::AnchorAt(reinfviews::kRulesAnchors, index);
}
