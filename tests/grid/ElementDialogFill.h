// The element dialogs filled in as a user types into them, for the tests
// that script them through the dialog port: each helper sets the fields
// of one dialog in the order the dialog shows them, or adds an element
// through them.
#pragma once

#include "grid/ElementViews.h"
#include "ui/DlgBase.h"
#include "ui/ElementDialogs.h"

namespace elementdialogfill {

// The location dialog: both ends' reference columns, and the left end's
// distance when one is given.
inline void Location(CDlgBase& d, const char* leftColumn, const char* rightColumn,
                     const char* leftDistance = nullptr) {
    d.SetItemTextFromWindow(CDlgPreGraphic::kLeftColumn, leftColumn);
    if (leftDistance) d.SetItemTextFromWindow(CDlgPreGraphic::kLeftDistance, leftDistance);
    d.SetItemTextFromWindow(CDlgPreGraphic::kRightColumn, rightColumn);
}

// The trapezium dialog: the four offsets, the depth and the top's depth.
inline void Trapezium(CDlgBase& d, const char* topLeft, const char* topRight, const char* bottomLeft,
                      const char* bottomRight, const char* depth, const char* topDepth) {
    d.SetItemTextFromWindow(CDlgTrapeGraphic::kTopLeft, topLeft);
    d.SetItemTextFromWindow(CDlgTrapeGraphic::kTopRight, topRight);
    d.SetItemTextFromWindow(CDlgTrapeGraphic::kBottomLeft, bottomLeft);
    d.SetItemTextFromWindow(CDlgTrapeGraphic::kBottomRight, bottomRight);
    d.SetItemTextFromWindow(CDlgTrapeGraphic::kDepth, depth);
    d.SetItemTextFromWindow(CDlgTrapeGraphic::kTopDepth, topDepth);
}

// The circle dialog: the radius and the centre's depth.
inline void Circle(CDlgBase& d, const char* radius, const char* centreDepth) {
    d.SetItemTextFromWindow(CDlgCircleGraphic::kRadius, radius);
    d.SetItemTextFromWindow(CDlgCircleGraphic::kCentreDepth, centreDepth);
}

// The spacing dialog: the count and the group's two widths.
inline void Spacing(CDlgBase& d, const char* count, const char* leftWidth, const char* rightWidth) {
    d.SetItemTextFromWindow(CDlgElementSpacingGraphic::kCount, count);
    d.SetItemTextFromWindow(CDlgElementSpacingGraphic::kLeftWidth, leftWidth);
    d.SetItemTextFromWindow(CDlgElementSpacingGraphic::kRightWidth, rightWidth);
}

// OK, and Cancel when OK left the dialog open (a refused value), so that
// a script never leaves a dialog waiting.
inline void OkElseCancel(CDlgBase& d) {
    d.OnCommand(kIdOk);
    if (!d.IsEnded()) d.OnCommand(kIdCancel);
}

// "Add element via dialog" on the circular tab with its header row
// current, so that the new element goes first: located from support 1 to
// support 2, of the radius and centre depth given. The script stays in
// place for the dialogs that follow.
inline void AddCircleViaDialog(CCircularView& circ, const char* radius, const char* centreDepth) {
    circ.SetCurrentCell(circ.GetHeaderRowCount() - 1, circ.GetHeaderColCount(), 0);
    DialogPort::SetScript([radius, centreDepth](CDlgBase& d) {
        if (d.GetTemplateId() == 505) Location(d, "1", "2");
        else if (d.GetTemplateId() == 2163) Circle(d, radius, centreDepth);
        OkElseCancel(d);
    });
    circ.OnCommand(CElementView::kAddViaDialog);
}

}  // namespace elementdialogfill
