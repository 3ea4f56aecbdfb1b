#include "grid/dialogs/AddLoadDialogs.h"

#include <algorithm>

#include "foundation/MyUtil.h"
#include "foundation/UnitFormat.h"
#include "grid/GridBaseView.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace addloaddialogs {

constexpr int kDistanceFromLastLoad = 33872;
constexpr int kLoadLengthTitle = 10219;
constexpr int kOk = 74014, kCancel = 74015;
// The dialogs' own texts.
enum : int {
    tStartLoad = 77920, tEndLoad, tStartWidth, tEndWidth, tLoad, tSpan, tRefColumn, tDistanceFromColumn, tMoment,
    tLoadLength, tLoadWidth, tLocationFromColumn, tClear,
};
// Labels of the plain edits.
constexpr int kLabel1 = 4001, kLabel2 = 4002, kLabel3 = 4003, kLabel4 = 4004, kLabel5 = 4005;

int LoadGridUnit(int gridId, int dataColumn) {
    const CUnitFormat* f = CUnitFormatProvider::GetFormatInUse();
    return f ? f->GetColumnUnit(gridId, dataColumn + 1) : 0;
}

int SystemLengthUnit() {
    const CUnitFormat* f = CUnitFormatProvider::GetFormatInUse();
    const int length = f ? f->GetLengthUnit() : 694;
    if (length == 693 || length == 690) return 690;  // metric: cm
    if (length == 691 || length == 692) return 692;  // imperial: in
    return 694;
}

// A label and an edit on one row.
void AddEditRow(CDlgBase& d, int labelId, int text, int editId, int row) {
    d.AddControl(labelId, DlgControl::label, LoadStr(text), row, 0);
    d.AddControl(editId, DlgControl::edit, std::string(), row, 1);
}

void AddSpinRow(CDlgBase& d, int labelId, int text, int editId, int row) {
    AddEditRow(d, labelId, text, editId, row);
    d.AddControl(kSpin, DlgControl::spin, std::string(), row, 2).buddy = editId;
}

void AddButtons(CDlgBase& d, int row, int column) {
    d.AddControl(kIdOk, DlgControl::button, LoadStr(kOk), row, column).isDefault = true;
    d.AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), row, column + 1);
}

// The whole number of an edit; 0 for a text that is none.
int EditInteger(const CDlgBase& d, int editId) {
    std::string text = d.GetItemText(editId);
    CMyUtil::TrimSpaces(text);
    size_t used = 0;
    const long long v = text.empty() ? 0 : StrToLongC(text.c_str(), &used, 10);
    return used == 0 ? 0 : static_cast<int>(std::clamp<long long>(v, -1000000, 1000000));
}

// The span spin: within [first, last]; a text that is no number counts as 0.
void StepSpan(CDlgBase& d, int delta, int editId, int first, int last) {
    int v = EditInteger(d, editId);
    if (delta < 0) {
        if (v < last) ++v;
    } else if (v > first) {
        --v;
    }
    d.SetItemText(editId, FormatC("%d", std::clamp(v, first, last)));
}

}  // namespace addloaddialogs

using namespace addloaddialogs;

// ================================================================ parent

CLoadDialogBase::CLoadDialogBase(CGridBaseView* parent) : view_(parent) {
    if (!parent) return;
    gridId_ = parent->GetGridId();
    if (auto* spans = dynamic_cast<InSpansDataSet*>(parent->GetListItem(1, 0))) {
        numOfSpans_ = spans->numOfSpans;
        leftCantilever_ = spans->leftCantilever;
        rightCantilever_ = spans->rightCantilever;
    }
}

// ================================================================ plain dialogs

CDlgMirroredEnds::CDlgMirroredEnds(int templateId, CGridBaseView* parent, int startEdit, int endEdit)
    : CDlgBase(templateId, parent), CLoadDialogBase(parent), startEdit_(startEdit), endEdit_(endEdit) {
    SetCaptionFromResource(templateId);
}

void CDlgMirroredEnds::OnEditChange(int controlId) {
    if (controlId == startEdit_ && !endTouched) MirrorItemText(startEdit_, endEdit_);
}

void CDlgMirroredEnds::OnSetFocus(int controlId) {
    if (controlId == endEdit_) endTouched = 1;
}

// ---------------------------------------------------------------- line full length (923)

CDlgLoadsLineAddFull::CDlgLoadsLineAddFull(CGridBaseView* parent) : CDlgMirroredEnds(923, parent, kEdit1, kEdit2) {
    AddEditRow(*this, kLabel1, tStartLoad, kEdit1, 0);
    AddEditRow(*this, kLabel2, tEndLoad, kEdit2, 1);
    AddButtons(*this, 2, 0);
}

bool CDlgLoadsLineAddFull::OnInitDialog() {
    const bool panel = ParentGrid() == 97;
    AddUnitLabel(LoadGridUnit(ParentGrid(), panel ? 2 : 3), kEdit1);
    AddUnitLabel(LoadGridUnit(ParentGrid(), panel ? 5 : 7), kEdit2);
    CDlgBase::OnInitDialog();
    FocusAndSelect(kEdit1);
    return false;
}

void CDlgLoadsLineAddFull::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, kEdit1, startLoad);
    DDX_UnitFloat(dx, kEdit2, endLoad);
}

// ---------------------------------------------------------------- area full length (928)

CDlgLoadsAreaAddFull::CDlgLoadsAreaAddFull(CGridBaseView* parent) : CDlgMirroredEnds(928, parent, kEdit1, kEdit2) {
    AddEditRow(*this, kLabel1, tStartWidth, kEdit1, 0);
    AddEditRow(*this, kLabel2, tEndWidth, kEdit2, 1);
    AddEditRow(*this, kLabel3, tLoad, kEdit3, 2);
    AddButtons(*this, 3, 0);
}

bool CDlgLoadsAreaAddFull::OnInitDialog() {
    AddUnitLabel(LoadGridUnit(ParentGrid(), 1), kEdit1);
    AddUnitLabel(LoadGridUnit(ParentGrid(), 7), kEdit2);
    AddUnitLabel(LoadGridUnit(ParentGrid(), 8), kEdit3);
    CDlgBase::OnInitDialog();
    FocusAndSelect(kEdit1);
    return false;
}

void CDlgLoadsAreaAddFull::DoDataExchange(DlgExchange& dx) {
    DDX_UnitFloat(dx, kEdit1, startWidth);
    DDX_UnitFloat(dx, kEdit2, endWidth);
    DDX_UnitFloat(dx, kEdit3, load);
}

// ---------------------------------------------------------------- line single span (924)

CDlgLoadsLineAddSingle::CDlgLoadsLineAddSingle(CGridBaseView* parent)
    : CDlgMirroredEnds(924, parent, kEdit2, kEdit3) {
    AddSpinRow(*this, kLabel1, tSpan, kEdit1, 0);
    AddEditRow(*this, kLabel2, tStartLoad, kEdit2, 1);
    AddEditRow(*this, kLabel3, tEndLoad, kEdit3, 2);
    AddButtons(*this, 3, 0);
}

bool CDlgLoadsLineAddSingle::OnInitDialog() {
    const bool panel = ParentGrid() == 97;
    AddUnitLabel(LoadGridUnit(ParentGrid(), panel ? 2 : 3), kEdit2);
    AddUnitLabel(LoadGridUnit(ParentGrid(), panel ? 5 : 7), kEdit3);
    CDlgBase::OnInitDialog();
    FocusAndSelect(kEdit1);
    return false;
}

void CDlgLoadsLineAddSingle::OnSpin(int spinId, int delta) {
    if (spinId == kSpin) StepSpan(*this, delta, kEdit1, FirstSpan(), LastSpan());
}

void CDlgLoadsLineAddSingle::DoDataExchange(DlgExchange& dx) {
    unsigned s = static_cast<unsigned>(std::max(span, 0));
    DDX_UInt(dx, kEdit1, s);
    DDV_MinMaxUInt(dx, s, static_cast<unsigned>(FirstSpan()), static_cast<unsigned>(LastSpan()));
    span = static_cast<int>(s);
    DDX_UnitFloat(dx, kEdit2, startLoad);
    DDX_UnitFloat(dx, kEdit3, endLoad);
}

// ---------------------------------------------------------------- area single span (932)

CDlgLoadsAreaAddSingle::CDlgLoadsAreaAddSingle(CGridBaseView* parent)
    : CDlgMirroredEnds(932, parent, kEdit2, kEdit3) {
    AddSpinRow(*this, kLabel1, tSpan, kEdit1, 0);
    AddEditRow(*this, kLabel2, tStartWidth, kEdit2, 1);
    AddEditRow(*this, kLabel3, tEndWidth, kEdit3, 2);
    AddEditRow(*this, kLabel4, tLoad, kEdit4, 3);
    AddButtons(*this, 4, 0);
}

bool CDlgLoadsAreaAddSingle::OnInitDialog() {
    AddUnitLabel(LoadGridUnit(ParentGrid(), 3), kEdit2);
    AddUnitLabel(LoadGridUnit(ParentGrid(), 7), kEdit3);
    AddUnitLabel(LoadGridUnit(ParentGrid(), 8), kEdit4);
    CDlgBase::OnInitDialog();
    FocusAndSelect(kEdit1);
    return false;
}

void CDlgLoadsAreaAddSingle::OnSpin(int spinId, int delta) {
    if (spinId == kSpin) StepSpan(*this, delta, kEdit1, FirstSpan(), LastSpan());
}

void CDlgLoadsAreaAddSingle::DoDataExchange(DlgExchange& dx) {
    unsigned s = static_cast<unsigned>(std::max(span, 0));
    DDX_UInt(dx, kEdit1, s);
    DDV_MinMaxUInt(dx, s, static_cast<unsigned>(FirstSpan()), static_cast<unsigned>(LastSpan()));
    span = static_cast<int>(s);
    DDX_UnitFloat(dx, kEdit2, startWidth);
    DDX_UnitFloat(dx, kEdit3, endWidth);
    DDX_UnitFloat(dx, kEdit4, load);
}

// ---------------------------------------------------------------- point moment (940)

CDlgLoadsMomentAddFull::CDlgLoadsMomentAddFull(CGridBaseView* parent)
    : CDlgBase(940, parent), CLoadDialogBase(parent) {
    SetCaptionFromResource(940);
    AddSpinRow(*this, kRefColumnLabel, tRefColumn, kEdit1, 0);
    AddEditRow(*this, kLabel2, tDistanceFromColumn, kEdit2, 1);
    AddEditRow(*this, kLabel3, tMoment, kEdit3, 2);
    AddButtons(*this, 3, 0);
}

bool CDlgLoadsMomentAddFull::OnInitDialog() {
    AddUnitLabel(CDruxDlgGrid::kColumnReferenceUnit, kEdit1);
    AddUnitLabel(LoadGridUnit(ParentGrid(), 1), kEdit2);
    AddUnitLabel(LoadGridUnit(ParentGrid(), 2), kEdit3);
    CDlgBase::OnInitDialog();
    // The two values are shown in their units from the start.
    SetUnitValue(kEdit2, distance);
    SetUnitValue(kEdit3, moment);
    FocusAndSelect(kEdit1);
    return false;
}

void CDlgLoadsMomentAddFull::OnSpin(int spinId, int delta) {
    if (spinId == kSpin) UpdateSpinEditColumn(*this, delta, kEdit1, FirstSpan(), LastSpan() + 1, 1);
}

void CDlgLoadsMomentAddFull::OnKillFocus(int controlId) {
    if (controlId == kEdit2) distance = ReadUnitValue(kEdit2, GetUnitType(kEdit2), true);
    if (controlId == kEdit3) moment = ReadUnitValue(kEdit3, GetUnitType(kEdit3), true);
}

void CDlgLoadsMomentAddFull::DoDataExchange(DlgExchange& dx) {
    DDX_UnitInt(dx, kEdit1, refColumn);
    // The values not yet read by a focus change are read at OK too.
    if (dx.IsSaving() && !dx.Failed()) {
        distance = ReadUnitValue(kEdit2, GetUnitType(kEdit2), true);
        moment = ReadUnitValue(kEdit3, GetUnitType(kEdit3), true);
    }
}

// ---------------------------------------------------------------- point load (938)

CDlgLoadsPointAddFull::CDlgLoadsPointAddFull(CGridBaseView* parent, int moving)
    : CDlgBase(938, parent), CLoadDialogBase(parent), isMoving(moving) {
    SetCaptionFromResource(938);
    AddSpinRow(*this, kRefColumnLabel, tRefColumn, kEdit1, 0);
    AddEditRow(*this, kDistanceLabel, tDistanceFromColumn, kEdit2, 1);
    AddEditRow(*this, kLabel3, tLoad, kEdit3, 2);
    AddEditRow(*this, kLabel4, tLoadLength, kEdit4, 3);
    AddEditRow(*this, kWidthLabel, tLoadWidth, kEdit5, 4);
    AddButtons(*this, 5, 0);
}

bool CDlgLoadsPointAddFull::OnInitDialog() {
    const int grid = ParentGrid();
    AddUnitLabel(CDruxDlgGrid::kColumnReferenceUnit, kEdit1);
    AddUnitLabel(LoadGridUnit(grid, 1), kEdit2);
    // The load is a force whichever view adds it.
    AddUnitLabel(LoadGridUnit(grid == 203 ? 203 : 99, 3), kEdit3);
    AddUnitLabel(SystemLengthUnit(), kEdit4);
    AddUnitLabel(SystemLengthUnit(), kEdit5);
    CDlgBase::OnInitDialog();
    if (grid != 98 && grid != 202) {
        ShowItem(kEdit5, false);
        ShowItem(kWidthLabel, false);
    }
    if (isMoving) {
        ShowItem(kEdit1, false);
        ShowItem(kSpin, false);
        ShowItem(kRefColumnLabel, false);
        SetItemText(kDistanceLabel, LoadStr(kDistanceFromLastLoad));
        FocusAndSelect(kEdit2);
    } else {
        FocusAndSelect(kEdit1);
    }
    return false;
}

void CDlgLoadsPointAddFull::OnSpin(int spinId, int delta) {
    if (spinId == kSpin) UpdateSpinEditColumn(*this, delta, kEdit1, FirstSpan(), LastSpan() + 1, 1);
}

void CDlgLoadsPointAddFull::DoDataExchange(DlgExchange& dx) {
    DDX_UnitInt(dx, kEdit1, refColumn);
    DDX_UnitFloat(dx, kEdit2, distance);
    DDX_UnitFloat(dx, kEdit3, load);
    DDX_UnitFloat(dx, kEdit4, loadLength);
    DDV_UnitMinMax(dx, kEdit4, loadLength, 0.0f, kMostLength);
    DDX_UnitFloat(dx, kEdit5, loadWidth);
    DDV_UnitMinMax(dx, kEdit5, loadWidth, kLeastWidth, kMostLength);
}

// ================================================================ grid dialogs

CLoadGridDialog::CLoadGridDialog(int templateId, CGridBaseView* parent)
    : CDruxDlgGrid(templateId, parent), CLoadDialogBase(parent) {
    SetCaptionFromResource(templateId);
    if (parent) SetItemList(parent->GetItemList());
}

// ---------------------------------------------------------------- group of spans (925, 929)

CDlgLoadsLineAddGroup::CDlgLoadsLineAddGroup(CGridBaseView* parent) : CLoadGridDialog(925, parent) {
    AddGrid("IN_LOADSLINE_ADDGROUP", kLineGroupGrid, 0, 0, 2);
    AddButtons(*this, 1, 0);
}

bool CDlgLoadsLineAddGroup::OnInitDialog() {
    CDruxDlgGrid::OnInitDialog();
    SetUnitCell(1, 1, CDruxDlgGrid::kWholeNumberUnit);
    const int grid = ParentGrid();
    SetUnitCell(1, 2, grid == 97 ? LoadGridUnit(97, 2) : (grid == 96 ? LoadGridUnit(96, 3) : CDruxDlgGrid::kWholeNumberUnit));
    AddLinkedCell(2, 2, 3, 2);
    return false;
}

CDlgLoadsAreaAddGroup::CDlgLoadsAreaAddGroup(CGridBaseView* parent) : CLoadGridDialog(929, parent) {
    AddGrid("IN_LOADSAREA_ADDGROUP", kAreaGroupGrid, 0, 0, 2);
    AddControl(kLoadLabel, DlgControl::label, LoadStr(tLoad), 1, 0);
    AddControl(kEdit1, DlgControl::edit, std::string(), 1, 1);
    AddButtons(*this, 2, 0);
}

bool CDlgLoadsAreaAddGroup::OnInitDialog() {
    AddUnitLabel(LoadGridUnit(ParentGrid(), 8), kEdit1);
    CDruxDlgGrid::OnInitDialog();
    SetUnitCell(1, 1, CDruxDlgGrid::kWholeNumberUnit);
    SetUnitCell(1, 2, LoadGridUnit(ParentGrid(), 3));
    SetUnitValue(kEdit1, load);
    AddLinkedCell(2, 2, 3, 2);
    return false;
}

void CDlgLoadsAreaAddGroup::OnKillFocus(int controlId) {
    if (controlId == kEdit1) load = ReadUnitValue(kEdit1, GetUnitType(kEdit1), true);
}

// ---------------------------------------------------------------- trapezoidal (926, 931)

CDlgLoadsLineAddTrapezodal::CDlgLoadsLineAddTrapezodal(CGridBaseView* parent) : CLoadGridDialog(926, parent) {
    AddGrid("IN_LOADSLINE_ADDTRAPEZOIDAL", kLineTrapezoidalGrid, 0, 0, 2);
    AddButtons(*this, 1, 0);
}

bool CDlgLoadsLineAddTrapezodal::OnInitDialog() {
    CDruxDlgGrid::OnInitDialog();
    const int grid = ParentGrid();
    if (grid == 97) {
        SetUnitCell(1, 1, LoadGridUnit(97, 0));
        SetUnitCell(1, 2, LoadGridUnit(97, 1));
        SetUnitCell(1, 3, LoadGridUnit(97, 2));
    } else if (grid == 96 || grid == 201) {
        SetUnitCell(1, 1, LoadGridUnit(grid, 0));
        SetUnitCell(1, 2, LoadGridUnit(grid, 1));
        SetUnitCell(1, 3, LoadGridUnit(grid, 3));
    }
    if (CDruxDlgGridWnd* w = GetGridWnd()) w->RefreshCellTexts();
    AddLinkedCell(2, 3, 3, 3);
    return false;
}

CDlgLoadsAreaAddTrapezodal::CDlgLoadsAreaAddTrapezodal(CGridBaseView* parent) : CLoadGridDialog(931, parent) {
    AddGrid("IN_LOADSAREA_ADDTRAPEZOIDAL", kAreaTrapezoidalGrid, 0, 0, 2);
    AddControl(kLoadLabel, DlgControl::label, LoadStr(tLoad), 1, 0);
    AddControl(kEdit1, DlgControl::edit, std::string(), 1, 1);
    AddButtons(*this, 2, 0);
}

bool CDlgLoadsAreaAddTrapezodal::OnInitDialog() {
    AddUnitLabel(LoadGridUnit(ParentGrid(), 8), kEdit1);
    CDruxDlgGrid::OnInitDialog();
    SetUnitCell(1, 1, LoadGridUnit(ParentGrid(), 0));
    SetUnitCell(1, 2, LoadGridUnit(ParentGrid(), 1));
    SetUnitCell(1, 3, LoadGridUnit(ParentGrid(), 3));
    SetUnitValue(kEdit1, load);
    AddLinkedCell(2, 3, 3, 3);
    return false;
}

void CDlgLoadsAreaAddTrapezodal::OnKillFocus(int controlId) {
    if (controlId == kEdit1) load = ReadUnitValue(kEdit1, GetUnitType(kEdit1), true);
}

// ---------------------------------------------------------------- complex trapezoidal (927, 930)

CDlgComplexLoads::CDlgComplexLoads(int templateId, CGridBaseView* parent, int single, int movingGrid)
    : CLoadGridDialog(templateId, parent), singleSegment(single), movingGrid_(movingGrid) {
    AddSpinRow(*this, kRefColumnLabel, tRefColumn, kEdit1, 0);
    AddEditRow(*this, kLocationLabel, tLocationFromColumn, kEdit2, 1);
}

void CDlgComplexLoads::SetupSegments(int valueColumns) {
    CDruxDlgGridWnd* w = GetGridWnd();
    if (!w) return;
    if (singleSegment) {
        w->SetDataRowCount(1);
    } else {
        w->SetDataRowCount(12);
        for (int r = 2; r <= 13; ++r) w->SetValueRange(GridRange::Cells(r, 0, r, 0), FormatC("%d", r - 1));
    }
    if (ParentGrid() == movingGrid_) {
        ShowItem(kEdit1, false);
        ShowItem(kSpin, false);
        ShowItem(kRefColumnLabel, false);
        SetItemText(kLocationLabel, LoadStr(kDistanceFromLastLoad));
    }
    // A segment's start value is its end value, and its end value the next
    // segment's start value, until typed otherwise.
    for (int r = 2; r <= 13; ++r) {
        w->AddLinkedCell(r, 1, r, 3);
        if (r < 13) w->AddLinkedCell(r, 3, r + 1, 1);
    }
    (void)valueColumns;
    SetUnitValue(kEdit2, location);
    FocusAndSelect(singleSegment ? kEdit2 : kEdit1);
}

void CDlgComplexLoads::OnSpin(int spinId, int delta) {
    // The left end of a complex load is never the last column.
    if (spinId == kSpin) UpdateSpinEditColumn(*this, delta, kEdit1, FirstSpan(), LastSpan(), 1);
}

void CDlgComplexLoads::OnKillFocus(int controlId) {
    if (controlId == kEdit2) location = ReadUnitValue(kEdit2, GetUnitType(kEdit2), true);
}

void CDlgComplexLoads::DoDataExchange(DlgExchange& dx) {
    DDX_UnitInt(dx, kEdit1, refColumn);
    if (dx.IsSaving() && !dx.Failed()) location = ReadUnitValue(kEdit2, GetUnitType(kEdit2), true);
}

CDlgLoadsLineAddComplex::CDlgLoadsLineAddComplex(CGridBaseView* parent, int single)
    : CDlgComplexLoads(927, parent, single, 201) {
    AddGrid("IN_LOADSLINE_ADDCOMPLEX", kLineComplexGrid, 2, 0, 3);
    AddControl(kClearButton, DlgControl::button, LoadStr(tClear), 3, 0);
    AddButtons(*this, 3, 1);
}

bool CDlgLoadsLineAddComplex::OnInitDialog() {
    const int grid = ParentGrid();
    const bool panel = grid == 97;
    const bool line = grid == 96 || grid == 201;
    AddUnitLabel(CDruxDlgGrid::kColumnReferenceUnit, kEdit1);
    AddUnitLabel(panel || line ? LoadGridUnit(grid, 1) : 0, kEdit2);
    CDruxDlgGrid::OnInitDialog();
    if (panel) {
        SetUnitCell(1, 1, LoadGridUnit(97, 2));
        SetUnitCell(1, 2, LoadGridUnit(97, 1));
        SetUnitCell(1, 3, LoadGridUnit(97, 5));
    } else if (line) {
        SetUnitCell(1, 1, LoadGridUnit(grid, 3));
        SetUnitCell(1, 2, LoadGridUnit(grid, 1));
        SetUnitCell(1, 3, LoadGridUnit(grid, 7));
    }
    SetupSegments(3);
    return false;
}

CDlgLoadsAreaAddComplex::CDlgLoadsAreaAddComplex(CGridBaseView* parent, int single)
    : CDlgComplexLoads(930, parent, single, 202) {
    AddGrid("IN_LOADSAREA_ADDCOMPLEX", kAreaComplexGrid, 2, 0, 3);
    AddControl(kClearButton, DlgControl::button, LoadStr(tClear), 3, 0);
    AddButtons(*this, 3, 1);
}

bool CDlgLoadsAreaAddComplex::OnInitDialog() {
    const int grid = ParentGrid();
    AddUnitLabel(CDruxDlgGrid::kColumnReferenceUnit, kEdit1);
    AddUnitLabel(LoadGridUnit(grid, 1), kEdit2);
    CDruxDlgGrid::OnInitDialog();
    SetUnitCell(1, 1, LoadGridUnit(grid, 3));
    SetUnitCell(1, 2, LoadGridUnit(grid, 1));
    SetUnitCell(1, 3, LoadGridUnit(grid, 7));
    SetUnitCell(1, 4, LoadGridUnit(grid, 8));
    SetupSegments(4);
    return false;
}

// ---------------------------------------------------------------- multiple point loads (939)

CDlgLoadsPointAddGroup::CDlgLoadsPointAddGroup(CGridBaseView* parent) : CLoadGridDialog(939, parent) {
    AddSpinRow(*this, kRefColumnLabel, tRefColumn, kEdit1, 0);
    AddGrid("IN_LOADSPOINT_ADDGROUP", kPointGroupGrid, 1, 0, 3);
    AddControl(kClearButton, DlgControl::button, LoadStr(tClear), 2, 0);
    AddButtons(*this, 2, 1);
}

bool CDlgLoadsPointAddGroup::OnInitDialog() {
    const int grid = ParentGrid();
    AddUnitLabel(CDruxDlgGrid::kColumnReferenceUnit, kEdit1);
    CDruxDlgGrid::OnInitDialog();
    SetUnitCell(1, 1, LoadGridUnit(grid, 1));
    SetUnitCell(1, 2, LoadGridUnit(grid, 3));
    SetUnitCell(1, 3, LoadGridUnit(grid, 1));
    if (CDruxDlgGridWnd* w = GetGridWnd()) {
        GridStyle title;
        title.value = LoadStr(kLoadLengthTitle);
        title.bold = false;
        w->StoreStyleRowCol(0, 3, title);
    }
    if (grid == 203) {
        ShowItem(kEdit1, false);
        ShowItem(kSpin, false);
        ShowItem(kRefColumnLabel, false);
    } else {
        FocusAndSelect(kEdit1);
    }
    return false;
}

void CDlgLoadsPointAddGroup::OnSpin(int spinId, int delta) {
    if (spinId == kSpin) UpdateSpinEditColumn(*this, delta, kEdit1, FirstSpan(), LastSpan() + 1, 1);
}

void CDlgLoadsPointAddGroup::DoDataExchange(DlgExchange& dx) { DDX_UnitInt(dx, kEdit1, refColumn); }
