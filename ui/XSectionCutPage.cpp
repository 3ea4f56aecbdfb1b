#include "ui/XSectionCutPage.h"

#include "foundation/UnitConverter.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/editor/XSectionEditor.h"

namespace xscut {

constexpr int kTitle = 87320, kX1Text = 87321, kY1Text = 87322, kX2Text = 87323, kY2Text = 87324,
              kSideXText = 87325, kSideYText = 87326, kCutShapeText = 87327, kCancelText = 87328,
              kPointsMissing = 87329;
constexpr int kLabelOffset = 10000;

// The partner of a coordinate field: x with its y and y with its x.
int PartnerOf(int id) {
    switch (id) {
    case CDlgCutShape::kX1: return CDlgCutShape::kY1;
    case CDlgCutShape::kY1: return CDlgCutShape::kX1;
    case CDlgCutShape::kX2: return CDlgCutShape::kY2;
    case CDlgCutShape::kY2: return CDlgCutShape::kX2;
    case CDlgCutShape::kSideX: return CDlgCutShape::kSideY;
    case CDlgCutShape::kSideY: return CDlgCutShape::kSideX;
    default: return 0;
    }
}

bool IsX(int id) { return id == CDlgCutShape::kX1 || id == CDlgCutShape::kX2 || id == CDlgCutShape::kSideX; }

}  // namespace xscut

using namespace xscut;

CDlgCutShape::CDlgCutShape(XSectionPageHost host)
    : CDlgBase(2143, nullptr), CPalettePageImp(static_cast<CDlgBase&>(*this)), host_(std::move(host)) {
    SetShowUnitLabels(false);
    AddControl(kPageTitle, DlgControl::label, LoadStr(kTitle), 0, 0, 2);
    const int fields[] = {kX1, kY1, kX2, kY2, kSideX, kSideY};
    const int texts[] = {kX1Text, kY1Text, kX2Text, kY2Text, kSideXText, kSideYText};
    for (int i = 0; i < 6; ++i) {
        AddControl(fields[i] + kLabelOffset, DlgControl::label, LoadStr(texts[i]), i + 1, 0);
        AddControl(fields[i], DlgControl::edit, "", i + 1, 1);
    }
    AddControl(kCutShape, DlgControl::button, LoadStr(kCutShapeText), 7, 0);
    AddControl(kCancelCut, DlgControl::button, LoadStr(kCancelText), 7, 1);
}

bool CDlgCutShape::OnInitDialog() {
    CDlgBase::OnInitDialog();
    AttachUnitLabels();
    return true;
}

void CDlgCutShape::AttachUnitLabels() {
    unitLabels_.clear();
    for (int id : {kX1, kY1, kX2, kY2, kSideX, kSideY}) AddUnitLabel(lengthUnit_, id);
}

void CDlgCutShape::Fill() {
    SetItemText(kPageTitle, TitleText(LoadStr(kTitle)));
    if (!host_.doc || !host_.editor) return;
    const XSectionEditor& e = *host_.editor;
    const CFPoint o = host_.doc->GetOrigin();
    auto show = [&](int x, int y, bool has, CFPoint p) {
        if (has) {
            SetUnitValue(x, lengthUnit_, p.x - o.x);
            SetUnitValue(y, lengthUnit_, p.y - o.y);
        } else {
            storedValues_.erase(x);
            storedValues_.erase(y);
            SetItemText(x, "");
            SetItemText(y, "");
        }
    };
    show(kX1, kY1, e.GetCutStep() >= 1, e.GetCutFirst());
    show(kX2, kY2, e.GetCutStep() >= 2, e.GetCutSecond());
    show(kSideX, kSideY, e.GetCutStep() >= 2 && e.HasCutSide(), e.GetCutSide());
}

bool CDlgCutShape::CommitEdit(int id) {
    const int partner = PartnerOf(id);
    if (partner == 0) return true;
    // Both fields of the pair read as lengths (an empty one as 0).
    float v = 0.0f, w = 0.0f;
    const std::string text = GetItemText(id), other = GetItemText(partner);
    if (!text.empty() && !ParseUnitText(id, lengthUnit_, v)) return false;
    if (!other.empty() && !ParseUnitText(partner, lengthUnit_, w)) return false;
    if (!host_.doc || !host_.editor || host_.editor->GetMode() != EditorMode::CutShape) return true;
    const CFPoint o = host_.doc->GetOrigin();
    const CFPoint p = IsX(id) ? CFPoint(o.x + v, o.y + w) : CFPoint(o.x + w, o.y + v);
    XSectionEditor& e = *host_.editor;
    if (id == kX1 || id == kY1) e.SetCutFirstPoint(p);
    else if (id == kX2 || id == kY2) e.SetCutSecondPoint(p);
    else e.SetCutSidePoint(p);
    StoreUnitValue(id, v);
    StoreUnitValue(partner, w);
    if (host_.repaint) host_.repaint();
    return true;
}

bool CDlgCutShape::OnCommand(int id) {
    if (!host_.editor) return CDlgBase::OnCommand(id);
    if (id == kCutShape) {
        // The point being typed counts too.
        const int focus = GetFocusItem();
        if (focus > 0 && !CommitEdit(focus)) return true;
        XSectionEditor& e = *host_.editor;
        if (e.GetCutStep() < 2 || !e.HasCutSide()) {
            // Nothing to cut with yet: say what is missing.
            plat::Ui().MessageBox(LoadStr(kPointsMissing), plat::MsgOk | plat::MsgIconInformation);
            return true;
        }
        e.CutNow();
        if (host_.repaint) host_.repaint();
        return true;
    }
    if (id == kCancelCut) {
        host_.editor->OnKeyUp(27);
        if (host_.repaint) host_.repaint();
        return true;
    }
    return CDlgBase::OnCommand(id);
}

void CDlgCutShape::PreTranslateMessage(int message) {
    if (message == kDlgTabDown) FilterKey(kPageKeyTab);
    else if (message == kDlgLButtonDown) FilterKey(kPageMouseDown);
}
