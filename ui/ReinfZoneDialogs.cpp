#include "ui/ReinfZoneDialogs.h"

#include <algorithm>

#include "document/DruxDoc.h"
#include "grid/GridBaseView.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/StringTable.h"

namespace reinfzonedlg {

// The dialog's texts: captions, group titles and labels (zone / bar).
constexpr int kZoneCaption = 77203, kBarCaption = 77204, kZoneStart = 77205, kBarStart = 77206, kZoneEnd = 77207,
              kBarEnd = 77208, kColumnLabel = 77209, kZoneStartDistance = 77210, kBarStartDistance = 77211,
              kZoneEndDistance = 77212, kBarEndDistance = 77213, kCoverLabel = 77214, kOk = 77215, kCancel = 77216;
// The unit of a support line: the column's number or its grid label.
constexpr int kColumnUnit = 790;

}  // namespace reinfzonedlg

CDlgGeneralReinfZone::CDlgGeneralReinfZone(CGridBaseView* parentView, bool bar, bool bottom, int distanceUnit,
                                           int coverUnit)
    : CDlgBase(bar ? 949 : 946, parentView) {
    using namespace reinfzonedlg;
    SetCaption(LoadStr(bar ? kBarCaption : kZoneCaption));
    AddControl(9461, DlgControl::group, LoadStr(bar ? kBarStart : kZoneStart), 0, 0, 3);
    AddControl(9462, DlgControl::label, LoadStr(kColumnLabel), 1, 0);
    AddControl(kStartColumn, DlgControl::edit, "", 1, 1);
    AddControl(kStartSpin, DlgControl::spin, "", 1, 2).buddy = kStartColumn;
    AddControl(9463, DlgControl::label, LoadStr(bar ? kBarStartDistance : kZoneStartDistance), 2, 0);
    AddControl(kStartDistance, DlgControl::edit, "", 2, 1);
    AddControl(9464, DlgControl::label, LoadStr(kCoverLabel), 3, 0);
    AddControl(kStartCover, DlgControl::edit, "", 3, 1);
    AddControl(9465, DlgControl::group, LoadStr(bar ? kBarEnd : kZoneEnd), 4, 0, 3);
    AddControl(9466, DlgControl::label, LoadStr(kColumnLabel), 5, 0);
    AddControl(kEndColumn, DlgControl::edit, "", 5, 1);
    AddControl(kEndSpin, DlgControl::spin, "", 5, 2).buddy = kEndColumn;
    AddControl(9467, DlgControl::label, LoadStr(bar ? kBarEndDistance : kZoneEndDistance), 6, 0);
    AddControl(kEndDistance, DlgControl::edit, "", 6, 1);
    AddControl(9468, DlgControl::label, LoadStr(kCoverLabel), 7, 0);
    AddControl(kEndCover, DlgControl::edit, "", 7, 1);
    AddControl(kIdOk, DlgControl::button, LoadStr(kOk), 8, 1).isDefault = true;
    AddControl(kIdCancel, DlgControl::button, LoadStr(kCancel), 8, 2);
    AddUnitLabel(distanceUnit, kStartDistance);
    AddUnitLabel(distanceUnit, kEndDistance);
    AddUnitLabel(coverUnit, kStartCover);
    AddUnitLabel(coverUnit, kEndCover);

    // The whole frame, cantilevers included, with the face's cover.
    CDruxDoc* doc = parentView ? parentView->GetDruxDoc() : nullptr;
    auto* spans = doc ? dynamic_cast<InSpansDataSet*>(doc->GetDataItem(1, 0)) : nullptr;
    auto* general = doc ? dynamic_cast<InGeneralDataSet*>(doc->GetDataItem(0, 0)) : nullptr;
    if (spans) {
        lastColumn_ = std::max<int>(1, spans->numOfSupports);
        startDistance = -spans->GetSpanLength(0);
        endColumn = lastColumn_;
        endDistance = spans->GetSpanLength(spans->numOfSpans + 1);
    }
    if (general) startCover = endCover = bottom ? general->bottomCover : general->topCover;
}

bool CDlgGeneralReinfZone::OnInitDialog() {
    AddUnitLabel(reinfzonedlg::kColumnUnit, kStartColumn);
    AddUnitLabel(reinfzonedlg::kColumnUnit, kEndColumn);
    return CDlgBase::OnInitDialog();
}

void CDlgGeneralReinfZone::DoDataExchange(DlgExchange& dx) {
    DDX_UnitInt(dx, kStartColumn, startColumn);
    DDX_UnitFloat(dx, kStartDistance, startDistance);
    DDX_UnitFloat(dx, kStartCover, startCover);
    DDX_UnitInt(dx, kEndColumn, endColumn);
    DDX_UnitFloat(dx, kEndDistance, endDistance);
    DDX_UnitFloat(dx, kEndCover, endCover);
}

void CDlgGeneralReinfZone::OnSpin(int spinId, int delta) {
    if (spinId == kStartSpin) UpdateSpinEditColumn(*this, delta, kStartColumn, 1, lastColumn_, 1);
    else if (spinId == kEndSpin) UpdateSpinEditColumn(*this, delta, kEndColumn, 1, lastColumn_, 1);
}
