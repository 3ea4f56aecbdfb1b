// The cut page of the cross-section drawing palette, shown while the
// editor cuts shapes: the two points of the cut line and a point on the
// side that is cut away, each relative to the document origin. A point
// clicked in the editor shows here; a point typed here is given to the
// editor when it is committed (Tab, Enter or a click elsewhere) and shows
// in the drawing. "Cut Shape" cuts the selected shapes with the points;
// "Cancel" ends the cut.
#pragma once

#include "ui/XSectionPropertyPages.h"

class CDlgCutShape : public CDlgBase, public CPalettePageImp {
public:
    enum : int {
        kX1 = 3450,
        kY1 = 3451,
        kX2 = 3501,
        kY2 = 3502,
        kSideX = 3503,
        kSideY = 3504,
        kCutShape = 3211,
        kCancelCut = 1065,
    };
    explicit CDlgCutShape(XSectionPageHost host);

    bool OnInitDialog() override;
    void OnOK() override { FilterKey(kPageKeyEnter); }
    void OnCancel() override { FilterKey(kPageKeyEscape); }
    bool OnCommand(int controlId) override;
    void PreTranslateMessage(int message) override;

    bool CommitEdit(int controlId) override;
    void AttachUnitLabels() override;
    // Shows the points of the editor's cut so far.
    void Fill();

private:
    XSectionPageHost host_;
};
