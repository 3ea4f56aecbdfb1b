#include "ui/XSectionPropertyPages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "foundation/Language.h"
#include "foundation/UnitConverter.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "ui/ElementDialogs.h"
#include "ui/MultiReinDialog.h"
#include "ui/XSectionDialogs.h"
#include "xsection/documents/ReinDescription.h"
#include "xsection/documents/ReinPlacement.h"
#include "ui/XSectionCutPage.h"
#include "ui/XSectionFormulaPages.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/editor/XSectionEditor.h"
#include "xsection/geometry/MultiShape.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinLines.h"

namespace xspages {

constexpr int kModifyShape = 33720, kDeleteReinforcement = 33724, kSelectedFormat = 33600, kOutOfBounds = 33603;
constexpr int kXLabel = 78825, kYLabel = 78826, kWidthLabel = 70780, kDepthLabel = 70781, kTopWidthLabel = 70782,
              kBottomWidthLabel = 70783, kHeightLabel = 70784, kTopLeftXLabel = 70785, kRadiusLabel = 70786,
              kDirectionLabel = 70787, kFirstDirection = 70788, kMoveToText = 70792, kMoveByText = 70793,
              kOffsetXLabel = 70794, kOffsetYLabel = 70795, kSelectedReinText = 70796, kDeleteText = 70797,
              kSetFormat = 70798, kLengthLabel = 70799,
              kModifyText = 32795, kChooseRowsFirst = 78981, kSetSizeFormat = 78983,
              kModifyMultiple = 2141, kDifferentTypes = 79142;
constexpr int kConcreteTypeLabel = 87310, kSpanningMembers = 87311, kCompositeElements = 87312;
constexpr float kLargest = 100000.0f;
constexpr int kSpacingLabel = 78925;  // "Spacing:"

// The label of a length unit: what a formatted value carries after its
// number.
std::string UnitLabel(int unit) {
    std::string plain, labelled;
    UnitConverter::FormatValue(1.0f, unit, plain, false);
    UnitConverter::FormatValue(1.0f, unit, labelled, true);
    std::string label = labelled.size() > plain.size() ? labelled.substr(plain.size()) : std::string();
    while (!label.empty() && label.front() == ' ') label.erase(label.begin());
    return label;
}

void AddField(CDlgBase& d, int labelId, int labelText, int editId, int row) {
    d.AddControl(labelId, DlgControl::label, LoadStr(labelText), row, 0);
    d.AddControl(editId, DlgControl::edit, "", row, 1);
}

bool IsShapeField(int id) {
    return id == kPageRadius || id == kPageSpacing || (id >= kPageX && id <= kPageTopLeftX);
}

// The geometry of `from` given to `to`, a shape of the same kind.
bool AssignSame(CShape2D& to, const CShape2D& from) {
    if (to.GetKind() != from.GetKind()) return false;
    if (auto* r = dynamic_cast<CRecta*>(&to)) *r = static_cast<const CRecta&>(from);
    else if (auto* t = dynamic_cast<CTrape*>(&to)) *t = static_cast<const CTrape&>(from);
    else if (auto* c = dynamic_cast<CCircle*>(&to)) *c = static_cast<const CCircle&>(from);
    else if (auto* q = dynamic_cast<CQuadCircle*>(&to)) *q = static_cast<const CQuadCircle&>(from);
    else if (auto* l = dynamic_cast<CRefLine*>(&to)) *l = static_cast<const CRefLine&>(from);
    else if (auto* m = dynamic_cast<CMultiShape*>(&to)) *m = static_cast<const CMultiShape&>(from);
    else return false;
    return true;
}

// A shape of the kind made anew with the sizes given, standing where the
// old one's reference point was.
template <class T>
void Remake(CShape2D& shape, const T& made) {
    const CFPoint ref = shape.GetRefPoint();
    const int id = shape.GetId();
    static_cast<T&>(shape) = made;
    shape.SetId(id);
    const CFPoint now = shape.GetRefPoint();
    const CFPoint o = shape.GetOrigin();
    shape.MoveTo(o.x + (ref.x - now.x), o.y + (ref.y - now.y));
}

bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// The bars of the shape's sets moved with it.
void MoveBars(CXSectionShapeList& list, const CShape2D& shape, float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) return;
    std::vector<CReinforcement> sets = list.GetReinforcement(&shape);
    if (sets.empty()) return;
    for (CReinforcement& set : sets)
        for (ReinBar& bar : set.bars)
            if (bar.shape) bar.shape->MoveTo(bar.shape->GetOrigin().x + dx, bar.shape->GetOrigin().y + dy);
    list.SetReinforcement(&shape, std::move(sets));
}

// The value of one field of a shape (in mm, x and y from the origin); false
// when the shape has no such field.
bool FieldValue(const CShape2D& s, int id, CFPoint origin, float& v) {
    // A composite shape shows its first member's values and its spacing.
    if (auto* m = dynamic_cast<const CMultiShape*>(&s)) {
        if (id == kPageSpacing) {
            if (m->GetCount() < 2) return false;
            v = m->GetSpacing();
            return true;
        }
        return m->GetFirstShape() && FieldValue(*m->GetFirstShape(), id, origin, v);
    }
    if (id == kPageSpacing) return false;
    switch (id) {
    case kPageX:
        if (s.GetKind() == kShapeHorizontalRefLine) return false;
        v = s.GetRefPoint().x - origin.x;
        return true;
    case kPageY:
        if (s.GetKind() == kShapeVerticalRefLine) return false;
        v = s.GetRefPoint().y - origin.y;
        return true;
    default: break;
    }
    if (auto* r = dynamic_cast<const CRecta*>(&s)) {
        if (id == kPageWidth) v = r->GetWidth();
        else if (id == kPageDepth) v = r->GetHeight();
        else return false;
        return true;
    }
    if (auto* t = dynamic_cast<const CTrape*>(&s)) {
        if (id == kPageTopWidth) v = t->GetTopWidth();
        else if (id == kPageBottomWidth) v = t->GetBottomWidth();
        else if (id == kPageHeight) v = t->GetHeight();
        else if (id == kPageTopLeftX) v = t->GetBottomOffset();
        else return false;
        return true;
    }
    if (auto* c = dynamic_cast<const CCircle*>(&s)) {
        if (id != kPageRadius) return false;
        v = c->GetRadius();
        return true;
    }
    if (auto* q = dynamic_cast<const CQuadCircle*>(&s)) {
        if (id == kPageRadius) v = q->GetRadius();
        else if (id == kPageDirection) v = static_cast<float>(q->GetQuadrant());
        else return false;
        return true;
    }
    return false;
}

// Applies the value (mm) of a field to the shape: false when it is out of
// range or the shape has no such field. The reference point stays where it
// is unless the field is X or Y.
bool ApplyValue(CShape2D& s, int id, float v, CFPoint origin) {
    if (auto* m = dynamic_cast<CMultiShape*>(&s)) {
        if (!m->GetFirstShape()) return false;
        // The spacing places the members again from the first (1 to 100000
        // mm); X and Y move the whole group as its first member moves; any
        // other value is its first member's, which every member takes.
        if (id == kPageSpacing) return m->GetCount() >= 2 && m->SetSpacing(v);
        if (id == kPageX || id == kPageY) {
            const std::unique_ptr<CShape2D> first = m->GetFirstShape()->Clone();
            if (!ApplyValue(*first, id, v, origin)) return false;
            m->MoveTo(first->GetOrigin().x, first->GetOrigin().y);
            return true;
        }
        return m->ResizeFirst([&](CShape2D& member) { return ApplyValue(member, id, v, origin); });
    }
    if (id == kPageX || id == kPageY) {
        if (!std::isfinite(v) || std::fabs(v) > CXSectionShapeList::kMaxExtent) return false;
        float now = 0.0f;
        if (!FieldValue(s, id, origin, now)) return false;
        const float d = v - now;
        s.MoveTo(s.GetOrigin().x + (id == kPageX ? d : 0.0f), s.GetOrigin().y + (id == kPageY ? d : 0.0f));
        return true;
    }
    if (auto* r = dynamic_cast<CRecta*>(&s)) {
        if (!InRange(v, 1.0f, kLargest)) return false;
        if (id == kPageWidth) Remake(s, CRecta(s.IsSolid(), v, r->GetHeight()));
        else if (id == kPageDepth) Remake(s, CRecta(s.IsSolid(), r->GetWidth(), v));
        else return false;
        return true;
    }
    if (auto* t = dynamic_cast<CTrape*>(&s)) {
        float top = t->GetTopWidth(), bottom = t->GetBottomWidth(), height = t->GetHeight(),
              offset = t->GetBottomOffset();
        switch (id) {
        case kPageTopWidth:
            // A trapezium keeps one side of some length.
            if (!InRange(v, bottom == 0.0f ? 1.0f : 0.0f, kLargest)) return false;
            top = v;
            break;
        case kPageBottomWidth:
            if (!InRange(v, top == 0.0f ? 1.0f : 0.0f, kLargest)) return false;
            bottom = v;
            break;
        case kPageHeight:
            if (!InRange(v, 1.0f, kLargest)) return false;
            height = v;
            break;
        case kPageTopLeftX:
            if (!InRange(v, -kLargest, kLargest)) return false;
            offset = v;
            break;
        default: return false;
        }
        Remake(s, CTrape(s.IsSolid(), top, bottom, offset, height));
        return true;
    }
    if (dynamic_cast<CCircle*>(&s)) {
        if (id != kPageRadius || !InRange(v, 1.0f, kLargest)) return false;
        Remake(s, CCircle(s.IsSolid(), v));
        return true;
    }
    if (auto* q = dynamic_cast<CQuadCircle*>(&s)) {
        if (id != kPageRadius || !InRange(v, 1.0f, kLargest)) return false;
        Remake(s, CQuadCircle(s.IsSolid(), q->GetQuadrant(), v));
        return true;
    }
    return false;
}

std::string Format(float v, int unit, bool full) {
    std::string text;
    UnitConverter::FormatValue(v, unit, text, false, true, full ? 5 : -1, full);
    return text;
}

}  // namespace xspages

using namespace xspages;

// ---------------------------------------------------------------- commit protocol

CPalettePageImp::CPalettePageImp(CDlgBase& page) : lengthUnit_(xsdlg::SectionLengthUnit()), page_(page) {}

void CPalettePageImp::SetLengthUnit(int unitId) {
    if (unitId == lengthUnit_) return;
    lengthUnit_ = unitId;
    AttachUnitLabels();
}

std::string CPalettePageImp::TitleText(const std::string& name) const {
    const std::string label = UnitLabel(lengthUnit_);
    return label.empty() ? name : name + " (" + label + ")";
}

bool CPalettePageImp::FilterKey(int key) {
    if (key != kPageKeyTab && key != kPageKeyEnter && key != kPageKeyEscape && key != kPageMouseDown) return false;
    const int id = page_.GetFocusItem();
    if (id > 0 && key == kPageKeyEscape) {
        // The stored value again, in full (the second argument asks for 5 decimals).
        page_.RedisplayUnitValue(id, true);
        return false;
    }
    if (id > 0 && !CommitEdit(id)) {
        page_.SetFocusItem(id);
        return true;
    }
    if (key == kPageKeyEnter) page_.FocusNextTabStop(false, true);
    return false;
}

// ---------------------------------------------------------------- shape pages

CDlgShape2D::CDlgShape2D(int templateId, XSectionPageHost host)
    : CDlgBase(templateId, nullptr), CPalettePageImp(static_cast<CDlgBase&>(*this)), host_(std::move(host)) {
    SetShowUnitLabels(false);
    AddControl(kPageTitle, DlgControl::label, "", 0, 0, 2);
}

bool CDlgShape2D::OnInitDialog() {
    CDlgBase::OnInitDialog();
    AttachUnitLabels();
    return true;
}

std::vector<int> CDlgShape2D::LengthFields() const {
    std::vector<int> out;
    const int fields[] = {kPageX,           kPageY,      kPageWidth,    kPageDepth,  kPageTopWidth,
                          kPageBottomWidth, kPageHeight, kPageTopLeftX, kPageRadius, kPageSpacing};
    for (int id : fields)
        if (HasControl(id)) out.push_back(id);
    return out;
}

void CDlgShape2D::AttachUnitLabels() {
    if (!GetUnitLabels().empty()) {
        // Stored values keep their mm; only the unit they show in changes.
        for (int id : LengthFields()) {
            float v = 0.0f;
            if (GetStoredValue(id, v)) SetUnitValue(id, lengthUnit_, v);
        }
    }
    std::vector<DlgUnitLabel>& labels = unitLabels_;
    labels.clear();
    for (int id : LengthFields()) AddUnitLabel(lengthUnit_, id);
}

std::vector<CShape2D*> CDlgShape2D::GetSelectedShapes() const {
    if (!host_.doc) return {};
    if (host_.editor) {
        if (host_.editor->GetFloatingShape()) return {};
        return host_.editor->GetSelectedShapes();
    }
    std::vector<CShape2D*> out;
    CXSectionShapeList& list = host_.doc->GetShapeList();
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetFileFields(list.GetAt(i)).selected != 0) out.push_back(list.GetAt(i));
    return out;
}

void CDlgShape2D::RecordEdit() {
    if (!host_.doc) return;
    host_.doc->GetShapeList().RebuildOutline();
    // The reinforcement lines along the changed shapes follow the outline.
    if (!edited_.empty()) reinplace::FitLinesToOutline(host_.doc->GetShapeList(), edited_, editedShifts_);
    edited_.clear();
    editedShifts_.clear();
    host_.doc->SetModifiedFlag(true);
    if (host_.editor && host_.editor->recordUndo) host_.editor->recordUndo(kModifyShape, 0, nullptr);
    if (host_.repaint) host_.repaint();
}

bool CDlgShape2D::ApplyEditToShape(int id, CShape2D& shape, bool& changed) {
    changed = false;
    if (!IsShapeField(id) || GetItemText(id).empty() || !host_.doc) return true;
    float v = 0.0f;
    if (!ParseUnitText(id, lengthUnit_, v)) return false;
    CXSectionShapeList& list = host_.doc->GetShapeList();
    const std::unique_ptr<CShape2D> copy = shape.Clone();
    const CFPoint origin = host_.doc->GetOrigin();
    if (!ApplyValue(shape, id, v, origin) || list.OverlapsSameKind(&shape)) {
        AssignSame(shape, *copy);
        return false;
    }
    StoreUnitValue(id, v);
    if (shape.IsEqual(*copy, false)) return true;
    // The bars are placed again in the shape as it now is: moved with it,
    // or laid out anew for its new size.
    const CFPoint shift = shape.GetOrigin() - copy->GetOrigin();
    reinplace::PlaceShapeBarsAgain(list, &shape, shift.x, shift.y);
    edited_.push_back(&shape);
    editedShifts_.push_back(shift);
    changed = true;
    return true;
}

bool CDlgShape2D::CommitEdit(int id) {
    if (!IsShapeField(id) || GetItemText(id).empty()) return true;
    edited_.clear();
    editedShifts_.clear();
    bool any = false, accepted = true;
    for (CShape2D* s : GetSelectedShapes()) {
        bool changed = false;
        if (!ApplyEditToShape(id, *s, changed)) {
            accepted = false;
            break;
        }
        any = any || changed;
    }
    if (any) RecordEdit();
    return accepted;
}

bool CDlgShape2D::ApplyToSelection(const std::function<void(CShape2D&)>& change) {
    bool any = false;
    for (CShape2D* s : GetSelectedShapes()) {
        const std::unique_ptr<CShape2D> copy = s->Clone();
        change(*s);
        if (!s->IsEqual(*copy, false)) any = true;
    }
    if (any) RecordEdit();
    return any;
}

bool CDlgShape2D::OnCommand(int id) {
    if (id == kPageSolid || id == kPageVoid) {
        CheckRadioButton(kPageSolid, kPageVoid, id);
        const int solid = id == kPageSolid ? 1 : 0;
        ApplyToSelection([solid](CShape2D& s) { s.SetSolid(solid); });
        return true;
    }
    return CDlgBase::OnCommand(id);
}

bool CDlgShape2D::ApplyConcreteType(int type) {
    if (!host_.doc || type < 0 || type > 1) return false;
    CXSectionShapeList& list = host_.doc->GetShapeList();
    bool any = false;
    for (CShape2D* s : GetSelectedShapes()) {
        ShapeFileFields f = list.GetFileFields(s);
        if (f.concreteType == type) continue;
        f.concreteType = type;
        list.SetFileFields(s, f);
        any = true;
    }
    if (any) RecordEdit();
    return any;
}

void CDlgShape2D::OnSelChange(int id) {
    if (id == kPageConcreteType) {
        ApplyConcreteType(GetComboSelection(id));
        return;
    }
    if (id != kPageDirection) return;
    const int quadrant = GetComboSelection(id);
    if (quadrant < 0 || quadrant > 3) return;
    ApplyToSelection([quadrant](CShape2D& s) {
        if (auto* q = dynamic_cast<CQuadCircle*>(&s)) Remake(s, CQuadCircle(s.IsSolid(), quadrant, q->GetRadius()));
    });
}

void CDlgShape2D::OnOK() { FilterKey(kPageKeyEnter); }

void CDlgShape2D::OnCancel() { FilterKey(kPageKeyEscape); }

void CDlgShape2D::OnKillFocus(int id) {
    // Only Tab, Enter or a click on the page commits (the page may already
    // show another selection when the focus leaves); a field left
    // otherwise shows its value again.
    if (IsShapeField(id)) RedisplayUnitValue(id, false);
}

void CDlgShape2D::OnSetFocus(int id) {
    float v = 0.0f;
    if (!IsShapeField(id) || !GetStoredValue(id, v)) return;
    if (focused_ != 0 && focused_ != id) RedisplayUnitValue(focused_, false);
    focused_ = id;
    // The full value while the field is edited.
    ShowUnitText(id, lengthUnit_, v, Format(v, lengthUnit_, true));
    SelectItemText(id, 0, -1);
}

void CDlgShape2D::PreTranslateMessage(int message) {
    if (message == kDlgTabDown) FilterKey(kPageKeyTab);
    else if (message == kDlgEnterDown) FilterKey(kPageKeyEnter);
    else if (message == kDlgLButtonDown) FilterKey(kPageMouseDown);
}

void CDlgShape2D::Fill(const CShape2D& shown) {
    if (!host_.doc) return;
    const CFPoint origin = host_.doc->GetOrigin();
    // A composite shape is shown by its first member, with its spacing.
    const auto* group = dynamic_cast<const CMultiShape*>(&shown);
    const CShape2D& shape = group && group->GetFirstShape() ? *group->GetFirstShape() : shown;
    if (HasControl(kPageSpacing)) {
        const bool spaced = group && group->GetCount() >= 2;
        ShowItem(kPageSpacingLabel, spaced);
        ShowItem(kPageSpacing, spaced);
        if (spaced) SetUnitValue(kPageSpacing, lengthUnit_, group->GetSpacing());
    }
    SetItemText(kPageTitle, TitleText(shape.GetTypeName()));
    for (int id : LengthFields()) {
        float v = 0.0f;
        if (FieldValue(shape, id, origin, v)) SetUnitValue(id, lengthUnit_, v);
    }
    float quadrant = 0.0f;
    if (HasControl(kPageDirection) && FieldValue(shape, kPageDirection, origin, quadrant))
        SetComboSelection(kPageDirection, static_cast<int>(quadrant));
    if (HasControl(kPageSolid)) CheckSolidVoid(shape.IsSolid() != 0);
}

namespace xspages {

void AddSolidVoid(CDlgBase& d, int row) {
    d.AddControl(kPageSolid, DlgControl::radio, LoadStr(1019), row, 0);
    d.AddControl(kPageVoid, DlgControl::radio, LoadStr(1022), row, 1);
}

// The concrete type's list with its label on a line of its own above it.
void AddConcreteType(CDlgBase& d, int row, bool shown) {
    d.AddControl(kPageConcreteTypeLabel, DlgControl::label, LoadStr(kConcreteTypeLabel), row, 0, 2);
    d.AddControl(kPageConcreteType, DlgControl::combo, "", row + 1, 0, 2);
    d.SetComboItems(kPageConcreteType, {LoadStr(kSpanningMembers), LoadStr(kCompositeElements)});
    // The single-shape pages have the row hidden: it is reached through
    // the shared page.
    d.ShowItem(kPageConcreteTypeLabel, shown);
    d.ShowItem(kPageConcreteType, shown);
}

// A composite shape's "Spacing:", shown only while the page shows one.
void AddSpacing(CDlgBase& d, int row) {
    AddField(d, kPageSpacingLabel, kSpacingLabel, kPageSpacing, row);
    d.ShowItem(kPageSpacingLabel, false);
    d.ShowItem(kPageSpacing, false);
}

void AddDirection(CDlgBase& d, int row) {
    d.AddControl(3465, DlgControl::label, LoadStr(kDirectionLabel), row, 0);
    d.AddControl(kPageDirection, DlgControl::combo, "", row, 1);
    std::vector<std::string> items;
    for (int i = 0; i < 4; ++i) items.push_back(LoadStr(kFirstDirection + i));
    d.SetComboItems(kPageDirection, items);
}

}  // namespace xspages

CDlgRectShape::CDlgRectShape(XSectionPageHost host) : CDlgShape2D(560, std::move(host)) {
    AddField(*this, 3458, kXLabel, kPageX, 1);
    AddField(*this, 3459, kYLabel, kPageY, 2);
    AddField(*this, 3466, kWidthLabel, kPageWidth, 3);
    AddField(*this, 3467, kDepthLabel, kPageDepth, 4);
    AddSolidVoid(*this, 5);
    AddConcreteType(*this, 6, false);
}

CDlgTrapShape::CDlgTrapShape(XSectionPageHost host) : CDlgShape2D(561, std::move(host)) {
    AddField(*this, 3458, kXLabel, kPageX, 1);
    AddField(*this, 3459, kYLabel, kPageY, 2);
    AddField(*this, 3460, kTopWidthLabel, kPageTopWidth, 3);
    AddField(*this, 3461, kBottomWidthLabel, kPageBottomWidth, 4);
    AddField(*this, 3462, kHeightLabel, kPageHeight, 5);
    AddField(*this, 3463, kTopLeftXLabel, kPageTopLeftX, 6);
    AddSolidVoid(*this, 7);
    AddConcreteType(*this, 8, false);
    AddSpacing(*this, 10);
}

CDlgQuadCircleShape::CDlgQuadCircleShape(XSectionPageHost host) : CDlgShape2D(562, std::move(host)) {
    AddField(*this, 3458, kXLabel, kPageX, 1);
    AddField(*this, 3459, kYLabel, kPageY, 2);
    AddField(*this, 3464, kRadiusLabel, kPageRadius, 3);
    AddDirection(*this, 4);
    AddSolidVoid(*this, 5);
    AddConcreteType(*this, 6, false);
}

CDlgCircleShape::CDlgCircleShape(XSectionPageHost host) : CDlgShape2D(563, std::move(host)) {
    AddField(*this, 3458, kXLabel, kPageX, 1);
    AddField(*this, 3459, kYLabel, kPageY, 2);
    AddField(*this, 3464, kRadiusLabel, kPageRadius, 3);
    AddSolidVoid(*this, 4);
    AddConcreteType(*this, 5, false);
    AddSpacing(*this, 7);
}

CDlgHRefShape::CDlgHRefShape(XSectionPageHost host) : CDlgShape2D(2134, std::move(host)) {
    AddField(*this, 3459, kYLabel, kPageY, 1);
}

CDlgVRefShape::CDlgVRefShape(XSectionPageHost host) : CDlgShape2D(2135, std::move(host)) {
    AddField(*this, 3458, kXLabel, kPageX, 1);
}

// ---------------------------------------------------------------- shared page

namespace xspages {
// A row of the shared page: its label and a drop-down combo box that lists
// the values the selected shapes have and takes a typed one.
void AddComboField(CDlgBase& d, int labelId, int labelText, int comboId, int row) {
    d.AddControl(labelId, DlgControl::label, LoadStr(labelText), row, 0);
    d.AddControl(comboId, DlgControl::combo, "", row, 1).editable = true;
}
}  // namespace xspages

CDlgSharedProp::CDlgSharedProp(XSectionPageHost host) : CDlgShape2D(2136, std::move(host)) {
    // Every row the page may show, in as many rows as the most a selection
    // can share (a trapezium's); SetRows packs the ones the selection
    // shares one under another.
    AddComboField(*this, 3458, kXLabel, kPageX, 1);
    AddComboField(*this, 3459, kYLabel, kPageY, 2);
    AddComboField(*this, 3466, kLengthLabel, kPageWidth, 3);
    AddComboField(*this, 3467, kWidthLabel, kPageDepth, 4);
    AddComboField(*this, 3460, kTopWidthLabel, kPageTopWidth, 3);
    AddComboField(*this, 3461, kBottomWidthLabel, kPageBottomWidth, 4);
    AddComboField(*this, 3462, kHeightLabel, kPageHeight, 5);
    AddComboField(*this, 3463, kTopLeftXLabel, kPageTopLeftX, 6);
    AddComboField(*this, 3464, kRadiusLabel, kPageRadius, 3);
    AddDirection(*this, 4);
    AddSolidVoid(*this, 7);
    AddConcreteType(*this, 8, true);
    AddControl(kPageMoveTo, DlgControl::button, LoadStr(kMoveToText), 10, 0);
    AddControl(kPageMoveBy, DlgControl::button, LoadStr(kMoveByText), 10, 1);
    // The moves follow the rows shown: Move to under the labels, Move by
    // under the values.
    SetButtonRowInGrid(true);
}

void CDlgSharedProp::OnSelChange(int id) {
    if (IsShapeField(id)) {
        OnValuePicked(id);
        return;
    }
    CDlgShape2D::OnSelChange(id);
}

void CDlgSharedProp::OnValuePicked(int id) {
    const DlgControl* c = FindControl(id);
    const int picked = GetComboSelection(id);
    if (!c || picked < 0 || picked >= static_cast<int>(c->items.size())) return;
    SetItemText(id, c->items[static_cast<size_t>(picked)]);
    if (!CommitEdit(id)) SetComboSelection(id, -1);
}

void CDlgSharedProp::SetRows(const std::vector<CShape2D*>& shapes) {
    if (!host_.doc) return;
    char title[160];
    std::snprintf(title, sizeof title, LoadStr(kSelectedFormat).c_str(), static_cast<int>(shapes.size()),
                  UnitLabel(lengthUnit_).c_str());
    if (GetItemText(kPageTitle) != title) SetItemText(kPageTitle, title);
    const CFPoint origin = host_.doc->GetOrigin();
    const bool anyLine =
        std::any_of(shapes.begin(), shapes.end(), [](const CShape2D* s) { return s->IsReferenceLine(); });
    auto labelOf = [](int id) {
        switch (id) {
        case kPageX: return 3458;
        case kPageY: return 3459;
        case kPageWidth: return 3466;
        case kPageDepth: return 3467;
        case kPageTopWidth: return 3460;
        case kPageBottomWidth: return 3461;
        case kPageHeight: return 3462;
        case kPageTopLeftX: return 3463;
        case kPageRadius: return 3464;
        default: return 3465;
        }
    };
    const int rows[] = {kPageX,      kPageY,       kPageWidth,  kPageDepth,  kPageTopWidth,
                        kPageBottomWidth, kPageHeight, kPageTopLeftX, kPageRadius, kPageDirection};
    // The rows shown stand one under another below the title.
    int row = 1;
    for (int id : rows) {
        // A row every selected shape has (reference lines have none here).
        bool shared = !shapes.empty() && !anyLine;
        std::vector<float> values;
        for (const CShape2D* s : shapes) {
            float v = 0.0f;
            if (!FieldValue(*s, id, origin, v)) {
                shared = false;
                break;
            }
            values.push_back(v);
        }
        ShowItem(id, shared);
        ShowItem(labelOf(id), shared);
        if (!shared) continue;
        MoveItemToRow(id, row);
        MoveItemToRow(labelOf(id), row);
        ++row;
        if (id == kPageDirection) {
            const bool one = std::all_of(values.begin(), values.end(), [&](float v) { return v == values.front(); });
            SetComboSelection(id, one ? static_cast<int>(values.front()) : -1);
            continue;
        }
        // The values as the page shows them, each text once, in the order
        // of the shapes; the list holds them from the last to the first.
        std::vector<std::string> texts;
        std::vector<float> distinct;
        for (float v : values) {
            const std::string text = Format(v, lengthUnit_, false);
            if (std::find(texts.begin(), texts.end(), text) != texts.end()) continue;
            texts.push_back(text);
            distinct.push_back(v);
        }
        SetComboItems(id, std::vector<std::string>(texts.rbegin(), texts.rend()));
        // The shapes' value where they agree, chosen in the list; the edit
        // part empty where they differ.
        if (texts.size() == 1) {
            SetUnitValue(id, lengthUnit_, distinct.front());
            SetComboSelection(id, 0);
        } else {
            storedValues_.erase(id);
            SetItemText(id, "");
            SetComboSelection(id, -1);
        }
    }
    ShowItem(kPageSolid, !anyLine && !shapes.empty());
    ShowItem(kPageVoid, !anyLine && !shapes.empty());
    if (!anyLine && !shapes.empty()) {
        MoveItemToRow(kPageSolid, row);
        MoveItemToRow(kPageVoid, row);
        ++row;
    }
    if (!anyLine && !shapes.empty()) {
        const bool allSolid =
            std::all_of(shapes.begin(), shapes.end(), [](const CShape2D* s) { return s->IsSolid() != 0; });
        const bool allVoid =
            std::all_of(shapes.begin(), shapes.end(), [](const CShape2D* s) { return s->IsSolid() == 0; });
        CheckItem(kPageSolid, allSolid);
        CheckItem(kPageVoid, allVoid);
    }
    // The concrete type: every shape but a reference line has it; a column
    // document has none.
    const bool typed = !anyLine && !shapes.empty() && host_.doc->GetSignature() != "COLUMNDO";
    ShowItem(kPageConcreteTypeLabel, typed);
    ShowItem(kPageConcreteType, typed);
    if (typed) {
        MoveItemToRow(kPageConcreteTypeLabel, row);
        MoveItemToRow(kPageConcreteType, row + 1);
        row += 2;
    }
    // The two moves share the row after the last one.
    MoveItemToRow(kPageMoveTo, row);
    MoveItemToRow(kPageMoveBy, row);
    if (typed) {
        std::set<int> types;
        for (const CShape2D* s : shapes) types.insert(host_.doc->GetShapeList().GetFileFields(s).concreteType);
        const int one = types.size() == 1 ? *types.begin() : -1;
        SetComboSelection(kPageConcreteType, one >= 0 && one <= 1 ? one : -1);
    }
}

bool CDlgSharedProp::OnCommand(int id) {
    if (id == kPageMoveTo || id == kPageMoveBy) {
        CDlgMoveToBy dialog(this);
        dialog.SetMode(id == kPageMoveTo ? 0 : 1);
        if (dialog.DoModal() != kIdOk) return true;
        MoveSelection(dialog.m_fX, dialog.m_fY, id == kPageMoveTo ? 0 : 1);
        return true;
    }
    return CDlgShape2D::OnCommand(id);
}

bool CDlgSharedProp::MoveSelection(float x, float y, int mode) {
    if (!host_.doc) return false;
    std::vector<CShape2D*> shapes = GetSelectedShapes();
    if (shapes.empty()) return true;
    const CFPoint origin = host_.doc->GetOrigin();
    const CFPoint size = host_.doc->GetViewSize();
    CFPoint offset(x, y);
    if (mode == 0) {
        const CFPoint ref = shapes.back()->GetRefPoint();
        offset = CFPoint(x + origin.x - ref.x, y + origin.y - ref.y);
    }
    if (offset.x == 0.0f && offset.y == 0.0f) return true;
    std::vector<std::unique_ptr<CShape2D>> copies;
    bool inside = true;
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        CShape2D& s = **it;
        copies.push_back(s.Clone());
        s.MoveTo(s.GetOrigin().x + offset.x, s.GetOrigin().y + offset.y);
        CFRect r;
        s.GetBoundingRect(r);
        // Strictly inside the drawing area: touching its border is outside.
        if (!(r.minX > 0.0f && r.minY > 0.0f && r.maxX < size.x && r.maxY < size.y)) {
            inside = false;
            break;
        }
    }
    if (!inside) {
        for (size_t i = 0; i < copies.size(); ++i) AssignSame(*shapes[shapes.size() - 1 - i], *copies[i]);
        plat::Ui().MessageBox(LoadStr(kOutOfBounds), plat::MsgOk | plat::MsgIconWarning);
        return false;
    }
    CXSectionShapeList& list = host_.doc->GetShapeList();
    for (CShape2D* s : shapes) MoveBars(list, *s, offset.x, offset.y);
    RecordEdit();
    SetRows(shapes);
    return true;
}

// ---------------------------------------------------------------- reinforcement pages

SelectedBar FindSingleSelectedBar(CXSectionDoc& doc) {
    const SingleBarRef bar = FindSingleBar(doc.GetShapeList());
    SelectedBar found;
    found.owner = bar.owner;
    found.setIndex = bar.setIndex;
    return found;
}

CDlgSingleReinBar::CDlgSingleReinBar(XSectionPageHost host)
    : CDlgBase(2140, nullptr), host_(std::move(host)), lengthUnit_(xsdlg::SectionLengthUnit()) {
    SetShowUnitLabels(false);
    AddControl(kPageTitle, DlgControl::label, "", 0, 0, 2);
    AddField(*this, 3247, kOffsetXLabel, kPageOffsetX, 1);
    AddField(*this, 3248, kOffsetYLabel, kPageOffsetY, 2);
}

bool CDlgSingleReinBar::OnInitDialog() {
    CDlgBase::OnInitDialog();
    if (GetUnitLabels().empty()) {
        AddUnitLabel(lengthUnit_, kPageOffsetX);
        AddUnitLabel(lengthUnit_, kPageOffsetY);
    }
    return true;
}

void CDlgSingleReinBar::SetLengthUnit(int unitId) {
    if (unitId == lengthUnit_) return;
    lengthUnit_ = unitId;
    unitLabels_.clear();
    AddUnitLabel(lengthUnit_, kPageOffsetX);
    AddUnitLabel(lengthUnit_, kPageOffsetY);
}

bool CDlgSingleReinBar::Fill() {
    if (!host_.doc) return false;
    const SelectedBar bar = FindSingleSelectedBar(*host_.doc);
    if (!bar.owner) return false;
    const ReinBar& b = host_.doc->GetShapeList().GetReinforcement(bar.owner)[static_cast<size_t>(bar.setIndex)].bars[0];
    const CFPoint centre = b.shape->GetRefPoint(), ref = bar.owner->GetRefPoint();
    std::string title = b.shape->GetTypeName();
    const std::string label = UnitLabel(lengthUnit_);
    if (!label.empty()) title += " (" + label + ")";
    SetItemText(kPageTitle, title);
    SetUnitValue(kPageOffsetX, lengthUnit_, centre.x - ref.x);
    SetUnitValue(kPageOffsetY, lengthUnit_, centre.y - ref.y);
    return true;
}

bool CDlgSingleReinBar::CommitEdit(int id) {
    if ((id != kPageOffsetX && id != kPageOffsetY) || GetItemText(id).empty()) return true;
    if (!host_.doc) return false;
    const SelectedBar bar = FindSingleSelectedBar(*host_.doc);
    if (!bar.owner) return false;
    const float v = ReadUnitValue(id, lengthUnit_, true);
    CXSectionShapeList& list = host_.doc->GetShapeList();
    std::vector<CReinforcement> sets = list.GetReinforcement(bar.owner);
    CShape2D& b = *sets[static_cast<size_t>(bar.setIndex)].bars[0].shape;
    const CFPoint ref = bar.owner->GetRefPoint(), centre = b.GetRefPoint();
    const float dx = id == kPageOffsetX ? (ref.x + v) - centre.x : 0.0f;
    const float dy = id == kPageOffsetY ? (ref.y + v) - centre.y : 0.0f;
    StoreUnitValue(id, v);
    // An offset that moves nothing records nothing.
    if (dx == 0.0f && dy == 0.0f) return true;
    b.MoveTo(b.GetOrigin().x + dx, b.GetOrigin().y + dy);
    // An offset pattern keeps the offset in its own fields (x, y offset,
    // direction), so that the file says where the bar is.
    if (ReinPattern* f = sets[static_cast<size_t>(bar.setIndex)].formula.get())
        if ((f->id == kPatternRectGeneralBar || f->id == kPatternCircleGeneralBar ||
             f->id == kPatternQuadGeneralBar) &&
            f->parameters.size() >= 2) {
            uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            f->parameters[id == kPageOffsetX ? 0 : 1] = bits;
        }
    list.SetReinforcement(bar.owner, std::move(sets));
    host_.doc->SetModifiedFlag(true);
    if (host_.editor && host_.editor->recordUndo) host_.editor->recordUndo(kModifyShape, 0, nullptr);
    if (host_.repaint) host_.repaint();
    return true;
}

void CDlgSingleReinBar::OnOK() {
    const int id = GetFocusItem();
    if (id > 0 && !CommitEdit(id)) return;
    FocusNextTabStop(false, true);
}

void CDlgSingleReinBar::OnKillFocus(int id) {
    // As on the shape pages: leaving the field by other means commits nothing.
    float v = 0.0f;
    if ((id == kPageOffsetX || id == kPageOffsetY) && GetStoredValue(id, v)) RedisplayUnitValue(id, false);
}

void CDlgSingleReinBar::PreTranslateMessage(int message) {
    if (message != kDlgTabDown && message != kDlgLButtonDown && message != kDlgEnterDown) return;
    const int id = GetFocusItem();
    if (id > 0 && !CommitEdit(id)) SetFocusItem(id);
}

CDlgReinList::CDlgReinList(XSectionPageHost host) : CDlgBase(492, nullptr), host_(std::move(host)) {
    AddControl(4920, DlgControl::label, LoadStr(kSelectedReinText), 0, 0, 2);
    AddControl(kPageReinList, DlgControl::list, "", 1, 0, 2);
    AddControl(kPageReinDelete, DlgControl::button, LoadStr(kDeleteText), 2, 0);
    AddControl(kPageReinModify, DlgControl::button, LoadStr(kModifyText), 2, 1);
}

bool CDlgReinList::OnInitDialog() {
    CDlgBase::OnInitDialog();
    FillRows();
    return true;
}

std::string CDlgReinList::Describe(const CReinforcement& set) { return DescribeSet(nullptr, set); }

std::string CDlgReinList::Describe(CXSectionDoc& doc, const CReinforcement& set) { return DescribeSet(&doc, set); }

std::string DescribeSet(CXSectionDoc* doc, const CReinforcement& set) {
    // The place of every bar (its origin), then the kind, count and size of
    // the bars: sets of one kind and size read apart by where they lie.
    // The places are measured from the section's origin point, as the
    // rulers and the Input page measure them, to 0.01 mm: no float noise.
    std::string text;
    const CFPoint origin = doc ? doc->GetOrigin() : CFPoint(0.0f, 0.0f);
    auto number = [](double v) {
        char digits[48];
        std::snprintf(digits, sizeof digits, "%.2f", std::round(v * 100.0) / 100.0);
        std::string t = digits;
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t == "-0" ? std::string("0") : t;
    };
    int count = 0;
    for (const ReinBar& b : set.bars) {
        if (!b.shape) continue;
        text += "(" + number(static_cast<double>(b.shape->GetOriginX()) - origin.x) + "," +
                number(static_cast<double>(b.shape->GetOriginY()) - origin.y) + ") ";
        ++count;
    }
    text += " ";
    if (set.formula) text += DescribeBarDataLine(doc, set.formula->barData, count);
    return text;
}

std::vector<std::pair<int, std::string>> CDlgReinList::MenuCommands() {
    return {{kPageReinDelete, LoadStr(kPageReinDelete)}, {kPageReinModify, LoadStr(kPageReinModify)}};
}

void CDlgReinList::FillRows() {
    std::vector<std::string> rows;
    std::vector<int> chosen;
    if (host_.doc) {
        // A row stays chosen while its set is highlighted, so that the page
        // shown anew keeps the user's choice.
        for (const ReinSetRef& r : host_.doc->GetShapeList().GetSelectedReinforcement()) {
            if (r.set->marked != 0) chosen.push_back(static_cast<int>(rows.size()));
            rows.push_back(Describe(*host_.doc, *r.set));
        }
    }
    SetListRows(kPageReinList, rows);
    SetListSelectedRows(kPageReinList, chosen);
    shownRows_ = GetListSelectedRows(kPageReinList);
    UpdateButtons();
}

void CDlgReinList::UpdateButtons() {
    EnableItem(kPageReinDelete, CanRun(kPageReinDelete, nullptr));
    EnableItem(kPageReinModify, CanRun(kPageReinModify, nullptr));
}

bool CDlgReinList::CanRun(int id, std::string* reason) const {
    const size_t rows = GetListSelectedRows(kPageReinList).size();
    int why = 0;
    if (rows == 0) why = kChooseRowsFirst;
    else if (id == kPageReinModify && rows > 1 && !SameTypeChosen()) why = kDifferentTypes;
    if (reason) *reason = why != 0 ? LoadStr(why) : std::string();
    return why == 0;
}

void CDlgReinList::HighlightRows() {
    if (!host_.doc) return;
    const std::vector<int> rows = GetListSelectedRows(kPageReinList);
    // The k-th selected set is highlighted when row k is chosen.
    int k = 0;
    for (const ReinSetRef& r : host_.doc->GetShapeList().GetSelectedReinforcement()) {
        r.set->marked = std::find(rows.begin(), rows.end(), k) != rows.end() ? 1 : 0;
        ++k;
    }
    if (host_.repaint) host_.repaint();
}

void CDlgReinList::OnSelChange(int id) {
    if (id != kPageReinList) return;
    // A click on a row chooses it, a click on a chosen row lets it go. A
    // window whose list has already ticked or cleared the row has said so
    // through the rows it reported: those hold.
    const DlgControl* list = FindControl(id);
    std::vector<int> rows = GetListSelectedRows(id);
    if (list && list->selection >= 0 && rows == shownRows_) {
        auto it = std::find(rows.begin(), rows.end(), list->selection);
        if (it == rows.end()) rows.push_back(list->selection);
        else rows.erase(it);
        SetListSelectedRows(id, rows);
    }
    shownRows_ = GetListSelectedRows(id);
    HighlightRows();
    UpdateButtons();
}

bool CDlgReinList::OnCommand(int id) {
    if (id == kPageReinDelete) {
        OnDelete();
        return true;
    }
    if (id == kPageReinModify) {
        ModifyReinforcement(true);
        return true;
    }
    return CDlgBase::OnCommand(id);
}

void CDlgReinList::OnDelete() {
    if (!host_.doc || !CanRun(kPageReinDelete, nullptr)) return;
    // The chosen rows' sets are the highlighted ones: exactly those go.
    HighlightRows();
    CXSectionShapeList& list = host_.doc->GetShapeList();
    int deleted = 0;
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        const CShape2D* shape = list.GetAt(i);
        const std::vector<CReinforcement>& sets = list.GetReinforcement(shape);
        std::vector<CReinforcement> kept;
        for (const CReinforcement& set : sets)
            if (set.selected == 0 || set.marked == 0) kept.push_back(set);
        if (kept.size() == sets.size()) continue;
        deleted += static_cast<int>(sets.size() - kept.size());
        list.SetReinforcement(shape, std::move(kept));
    }
    std::vector<CReinLine>& lines = list.GetReinLines();
    for (auto it = lines.begin(); it != lines.end();) {
        const size_t before = it->sets.size();
        it->sets.erase(std::remove_if(it->sets.begin(), it->sets.end(),
                                      [](const CReinforcement& s) { return s.selected != 0 && s.marked != 0; }),
                       it->sets.end());
        deleted += static_cast<int>(before - it->sets.size());
        if (it->sets.empty() && before > 0) it = lines.erase(it);
        else ++it;
    }
    if (deleted == 0) return;
    host_.doc->SetModifiedFlag(true);
    if (host_.editor && host_.editor->recordUndo) host_.editor->recordUndo(kDeleteReinforcement, 0, nullptr);
    if (host_.repaint) host_.repaint();
    FillRows();
}

std::vector<ReinSetRef> CDlgReinList::ChosenSets() const {
    std::vector<ReinSetRef> chosen;
    if (!host_.doc) return chosen;
    const std::vector<int> rows = GetListSelectedRows(kPageReinList);
    // Row k is the k-th selected set of the drawing.
    int k = 0;
    for (const ReinSetRef& r : host_.doc->GetShapeList().GetSelectedReinforcement()) {
        if (std::find(rows.begin(), rows.end(), k) != rows.end()) chosen.push_back(r);
        ++k;
    }
    return chosen;
}

bool CDlgReinList::SameTypeChosen() const {
    const std::vector<ReinSetRef> chosen = ChosenSets();
    if (chosen.empty()) return false;
    // Every set has a pattern, and all have the first one's type.
    for (const ReinSetRef& r : chosen)
        if (!r.set->formula || r.set->formula->barData.empty() ||
            r.set->formula->barData[0] != chosen[0].set->formula->barData[0])
            return false;
    return true;
}

void CDlgReinList::ModifyMultiple() {
    const std::vector<ReinSetRef> chosen = ChosenSets();
    if (chosen.size() < 2 || !SameTypeChosen()) return;
    const ReinPattern& first = *chosen[0].set->formula;
    CMultiReinDlg dlg(*host_.doc, first.barData, first.distanceToEnd, first.tendonForce);
    if (dlg.DoModal() != kIdOk) return;
    // Every set takes the material chosen (the type stays) and the two
    // values, its bars placed again. Each is tried on a copy first: a set
    // the new material does not fit is named and nothing changes.
    std::vector<CReinforcement> changed;
    for (const ReinSetRef& r : chosen) {
        CReinforcement copy(*r.set);
        ReinPattern& f = *copy.formula;
        if (dlg.ListsMaterial()) {
            f.barData = dlg.GetBarData();
            const float d = reinplace::BarDataDiameter(*host_.doc, f.barData);
            f.barTemplate = d > 0.0f ? rein::MakeBarShape(d) : ReinBar();
        }
        f.distanceToEnd = dlg.GetDistanceToEnd();
        f.tendonForce = dlg.GetTendonForce();
        std::string error;
        const bool placed = !dlg.ListsMaterial() ||
                            (r.owner ? rein::PlaceBars(*r.owner, copy, &error) : rein::PlaceLineBars(*r.line, copy, &error, &host_.doc->GetShapeList()));
        if (!placed) {
            plat::Ui().MessageBox(error.empty() ? LoadStr(33111) : error, plat::MsgOk);
            return;
        }
        changed.push_back(std::move(copy));
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        const int32_t selected = chosen[i].set->selected, marked = chosen[i].set->marked;
        *chosen[i].set = std::move(changed[i]);
        chosen[i].set->selected = selected;
        chosen[i].set->marked = marked;
    }
    host_.doc->SetModifiedFlag(true);
    if (host_.editor && host_.editor->recordUndo) host_.editor->recordUndo(kModifyMultiple, 0, nullptr);
    if (host_.repaint) host_.repaint();
    FillRows();
}

void CDlgReinList::ModifyReinforcement(bool fromCommand) {
    if (!host_.doc) return;
    const std::vector<int> rows = GetListSelectedRows(kPageReinList);
    // A double click with several rows chosen does nothing; the command
    // changes them together.
    if (rows.size() >= 2) {
        if (fromCommand) ModifyMultiple();
        return;
    }
    if (rows.size() != 1) return;
    // Where each selected set lies (its holder and its place there): the
    // dialog may replace the vectors the sets live in.
    struct Place {
        const CShape2D* owner;
        const CReinLine* line;
        size_t index;
        int marked;
    };
    CXSectionShapeList& list = host_.doc->GetShapeList();
    std::vector<Place> others;
    int k = 0;
    for (const ReinSetRef& r : list.GetSelectedReinforcement()) {
        const std::vector<CReinforcement>& holder = r.owner ? list.GetReinforcement(r.owner) : r.line->sets;
        const size_t index = static_cast<size_t>(r.set - holder.data());
        if (k != rows[0]) {
            // Out of the choice while the dialog is open.
            others.push_back(Place{r.owner, r.line, index, r.set->marked});
            r.set->selected = 0;
        }
        r.set->marked = 0;
        ++k;
    }
    if (host_.editReinforcement) host_.editReinforcement();
    // The others are selected again, the changed set stays chosen.
    for (const ReinSetRef& r : list.GetAllReinforcement()) {
        const std::vector<CReinforcement>& holder = r.owner ? list.GetReinforcement(r.owner) : r.line->sets;
        const size_t index = static_cast<size_t>(r.set - holder.data());
        for (const Place& p : others)
            if (p.owner == r.owner && p.line == r.line && p.index == index) r.set->selected = 1;
    }
    // The chosen set is highlighted again, so that its row stays chosen.
    int n = 0;
    for (const ReinSetRef& r : list.GetSelectedReinforcement()) r.set->marked = n++ == rows[0] ? 1 : 0;
    if (host_.repaint) host_.repaint();
    FillRows();
}

// ---------------------------------------------------------------- the sheet

CXSectionPropertySheet::CXSectionPropertySheet(XSectionPageHost host, SheetWindow* window)
    : host_(std::move(host)), sheet_(window, SheetRect{0, 0, 300, 360}) {
    sheet_.AddPage(std::make_unique<CDlgRectShape>(host_), 560);
    sheet_.AddPage(std::make_unique<CDlgTrapShape>(host_), 561);
    sheet_.AddPage(std::make_unique<CDlgQuadCircleShape>(host_), 562);
    sheet_.AddPage(std::make_unique<CDlgCircleShape>(host_), 563);
    sheet_.AddPage(std::make_unique<CDlgHRefShape>(host_), 2134);
    sheet_.AddPage(std::make_unique<CDlgVRefShape>(host_), 2135);
    sheet_.AddPage(std::make_unique<CDlgSharedProp>(host_), 2136);
    sheet_.AddPage(std::make_unique<CDlgSingleReinBar>(host_), 2140);
    sheet_.AddPage(std::make_unique<CDlgReinList>(host_), 492);
    sheet_.AddPage(std::make_unique<CDlgCutShape>(host_), 2143);
    sheet_.AddPage(MakeReinCircle1(host_), 218);
    sheet_.AddPage(MakeReinCircle2(host_), 221);
    sheet_.AddPage(MakeReinCircle3(host_), 2110);
    sheet_.AddPage(MakeReinCircle4(host_), 2111);
    sheet_.AddPage(std::make_unique<CDlgReinRect1>(host_), 2113);
    sheet_.AddPage(std::make_unique<CDlgReinRect2>(host_), 2114);
    sheet_.AddPage(MakeReinRect6(host_), 2124);
    sheet_.AddPage(std::make_unique<CDlgReinQuadCircle1>(host_), 2118);
    sheet_.AddPage(std::make_unique<CDlgReinQuadCircle2>(host_), 2119);
    sheet_.AddPage(MakeReinQuadCircle6(host_), 2125);
    sheet_.AddPage(MakeReinCircle5(host_), 2112);
    sheet_.AddPage(std::make_unique<CDlgReinRect5>(host_), 2122);
    sheet_.AddPage(std::make_unique<CDlgReinQuadCircle5>(host_), 2123);
    sheet_.AddPage(MakeReinLine1(host_), 2117);
    sheet_.AddPage(MakeReinLine2(host_), 2138);
    sheet_.AddPage(MakeReinLine3(host_), 2139);
    sheet_.AddPage(MakeReinRect3(host_), 2115);
    sheet_.AddPage(MakeReinRect4(host_), 2116);
    sheet_.AddPage(MakeReinQuadCircle3(host_), 2120);
    sheet_.AddPage(MakeReinQuadCircle4(host_), 2121);
}

int CXSectionPropertySheet::FormulaPageOf(int32_t patternId) const {
    for (int i = kFirstFormulaPage; i < sheet_.GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CFormulaFormBase*>(Page(i)))
            if (page->Serves(patternId)) return i;
    return -1;
}

CDlgBase* CXSectionPropertySheet::Page(int index) const {
    CDialogPage* page = sheet_.GetPage(index);
    return page ? page->GetDialog() : nullptr;
}

void CXSectionPropertySheet::Update() {
    if (!host_.doc) return;
    if (host_.editor && host_.editor->GetMode() == EditorMode::CutShape) {
        sheet_.SetActivePage(kCutPage);
        static_cast<CDlgCutShape*>(Page(kCutPage))->Fill();
        return;
    }
    // A bar of its own first, then the sets, then the shapes.
    if (FindSingleSelectedBar(*host_.doc).owner) {
        sheet_.SetActivePage(kSingleBarPage);
        static_cast<CDlgSingleReinBar*>(Page(kSingleBarPage))->Fill();
        return;
    }
    const size_t selectedSets = host_.doc->GetShapeList().GetSelectedReinforcement().size();
    if (selectedSets >= 2) {
        sheet_.SetActivePage(kReinListPage);
        static_cast<CDlgReinList*>(Page(kReinListPage))->FillRows();
        return;
    }
    // One set of a pattern: the pattern's page.
    const SelectedSet one = FindSingleSelectedSet(*host_.doc);
    if (one.Found()) {
        const CReinforcement& set = (one.owner ? host_.doc->GetShapeList().GetReinforcement(one.owner)
                                               : one.line->sets)[static_cast<size_t>(one.setIndex)];
        const int index = set.formula ? FormulaPageOf(set.formula->id) : -1;
        if (index >= 0) {
            sheet_.SetActivePage(index);
            static_cast<CFormulaFormBase*>(Page(index))->Fill();
            return;
        }
    }
    std::vector<const CShape2D*> shapes;
    if (host_.editor && host_.editor->GetFloatingShape()) shapes.push_back(host_.editor->GetFloatingShape());
    else
        for (CShape2D* s : static_cast<CDlgShape2D*>(Page(kRectPage))->GetSelectedShapes()) shapes.push_back(s);
    if (shapes.empty()) {
        sheet_.HideActivePage();
        return;
    }
    if (shapes.size() >= 2) {
        sheet_.SetActivePage(kSharedPage);
        std::vector<CShape2D*> editable;
        for (const CShape2D* s : shapes) editable.push_back(const_cast<CShape2D*>(s));
        static_cast<CDlgSharedProp*>(Page(kSharedPage))->SetRows(editable);
        return;
    }
    int index = kRectPage;
    switch (shapes[0]->GetKind()) {
    case kShapeRectangle: index = kRectPage; break;
    case kShapeTrapezium: index = kTrapPage; break;
    case kShapeQuadCircle: index = kQuadPage; break;
    case kShapeCircle: index = kCirclePage; break;
    case kShapeHorizontalRefLine: index = kHRefPage; break;
    case kShapeVerticalRefLine: index = kVRefPage; break;
    case kShapeComposite: {
        // A group shows the page of its members' kind (trapezia and circles).
        const CShape2D* first = static_cast<const CMultiShape*>(shapes[0])->GetFirstShape();
        const uint32_t kind = first ? first->GetKind() : 0;
        if (kind == kShapeTrapezium) index = kTrapPage;
        else if (kind == kShapeCircle) index = kCirclePage;
        else {
            sheet_.HideActivePage();
            return;
        }
        break;
    }
    default: sheet_.HideActivePage(); return;
    }
    sheet_.SetActivePage(index);
    static_cast<CDlgShape2D*>(Page(index))->Fill(*shapes[0]);
}

std::string CXSectionPropertySheet::StateKey() const {
    if (!host_.doc) return std::string();
    std::string key;
    char part[64];
    auto add = [&](float v) {
        std::snprintf(part, sizeof part, "%.6g,", v);
        key += part;
    };
    const CFPoint origin = host_.doc->GetOrigin();
    add(origin.x);
    add(origin.y);
    if (host_.editor && host_.editor->GetMode() == EditorMode::CutShape) {
        const XSectionEditor& e = *host_.editor;
        key += "c" + std::to_string(e.GetCutStep()) + (e.HasCutSide() ? "+" : "-");
        add(e.GetCutFirst().x);
        add(e.GetCutFirst().y);
        add(e.GetCutSecond().x);
        add(e.GetCutSecond().y);
        add(e.GetCutSide().x);
        add(e.GetCutSide().y);
    }
    const int fields[] = {kPageX,           kPageY,      kPageWidth,    kPageDepth,  kPageTopWidth,
                          kPageBottomWidth, kPageHeight, kPageTopLeftX, kPageRadius, kPageDirection};
    auto addShape = [&](const CShape2D& s) {
        key += "s" + std::to_string(s.GetKind()) + (s.IsSolid() ? "+" : "-") +
               std::to_string(host_.doc->GetShapeList().GetFileFields(&s).concreteType);
        for (int id : fields) {
            float v = 0.0f;
            if (FieldValue(s, id, origin, v)) add(v);
        }
    };
    if (host_.editor && host_.editor->GetFloatingShape()) {
        key += "f";
        addShape(*host_.editor->GetFloatingShape());
    } else {
        for (CShape2D* s : static_cast<CDlgShape2D*>(Page(kRectPage))->GetSelectedShapes()) addShape(*s);
    }
    for (const ReinSetRef& r : host_.doc->GetShapeList().GetSelectedReinforcement()) {
        const CReinforcement& set = *r.set;
        key += "r" + std::to_string(set.bars.size()) + ":";
        if (set.formula) {
            add(set.formula->distanceToEnd);
            add(set.formula->tendonForce);
            for (uint32_t v : set.formula->parameters) key += std::to_string(v) + ",";
        }
        for (const ReinBar& b : set.bars)
            if (b.shape) {
                add(b.shape->GetOrigin().x);
                add(b.shape->GetOrigin().y);
                add(b.shape->GetArea());
            }
    }
    return key;
}
