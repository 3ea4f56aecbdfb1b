// The dialogs that give a new concrete element its place and shape: where
// along the frame it runs ("Please input"), a new circle or trapezium, and
// how many equal shapes its group has and how far its outer members lie
// from the centreline. Values are shown in the units of the element grid's
// columns and kept in mm; the caller reads the members after OK.
#pragma once

#include "ui/DlgBase.h"

class CGridBaseView;

// The location of an element: a reference column and a distance at each
// end. Refuses columns outside 0 .. spans + right cantilever + 1, ends in
// the wrong order and ends outside the frame.
class CDlgPreGraphic : public CDlgBase {
public:
    enum : int { kLeftColumn = 3515, kLeftDistance = 3516, kRightColumn = 3517, kRightDistance = 3518 };
    // The units are the pictures of the element grid's reference-column
    // and distance columns.
    CDlgPreGraphic(CGridBaseView* parentView, int columnUnit, int distanceUnit);
    bool OnInitDialog() override;

    int m_nLeftColumn = 0;
    float m_fLeftDistance = 0.0f;
    int m_nRightColumn = 0;
    float m_fRightDistance = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    CGridBaseView* view_;
};

class CDlgCircleGraphic : public CDlgBase {
public:
    enum : int { kRadius = 1012, kCentreDepth = 3589, kSolid = 1019, kVoid = 1022, kPicture = 21639 };
    static constexpr int kPictureWidth = 320, kPictureHeight = 200;
    CDlgCircleGraphic(CGridBaseView* parentView, bool solid, int lengthUnit);
    bool OnInitDialog() override;
    // The schematic circle below the section's top line, dimensioned by
    // the radius and centre-depth edits; its proportions never follow the
    // values typed.
    static DlgPicture MakePicture();
    bool OnCommand(int controlId) override;

    float m_fRadius = 0.0f;
    float m_fCentreDepth = 0.0f;
    bool m_bSolid = true;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgTrapeGraphic : public CDlgBase {
public:
    enum : int {
        kTopLeft = 3655, kTopRight = 3656, kBottomLeft = 3657, kBottomRight = 3658, kDepth = 3659,
        kTopDepth = 3589, kSolid = 1019, kVoid = 1022, kPicture = 21599,
    };
    static constexpr int kPictureWidth = 320, kPictureHeight = 220;
    CDlgTrapeGraphic(CGridBaseView* parentView, bool solid, int lengthUnit);
    bool OnInitDialog() override;
    // The schematic trapezium with its four half-widths from the
    // centreline, its depth and its depth below the section's top.
    static DlgPicture MakePicture();
    bool OnCommand(int controlId) override;

    float m_fTopLeftWidth = 0.0f;
    float m_fTopRightWidth = 0.0f;
    float m_fBottomLeftWidth = 0.0f;
    float m_fBottomRightWidth = 0.0f;
    float m_fDepth = 0.0f;
    float m_fTopDepth = 0.0f;
    bool m_bSolid = true;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgElementSpacingGraphic : public CDlgBase {
public:
    enum : int { kCount = 3652, kLeftWidth = 3653, kRightWidth = 3654, kPicture = 21629 };
    static constexpr int kPictureWidth = 320, kPictureHeight = 140;
    CDlgElementSpacingGraphic(CGridBaseView* parentView, int count, float leftWidth, float rightWidth, bool circles,
                              int lengthUnit);
    bool OnInitDialog() override;
    // Four equal shapes (circles or rectangles) in a band, with the
    // offsets of the outer members' centrelines from the middle.
    static DlgPicture MakePicture(bool circles);

    int m_nCount = 1;
    float m_fLeftWidth = 0.0f;
    float m_fRightWidth = 0.0f;
    bool m_bCircles = false;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

// "Move to" or "Move by": a point, or an offset, in the length unit of the
// unit format in use, kept in mm. The mode (0 to, 1 by) is set before
// DoModal and names the caption.
class CDlgMoveToBy : public CDlgBase {
public:
    enum : int { kX = 3450, kY = 3451 };
    explicit CDlgMoveToBy(void* parent);
    bool OnInitDialog() override;
    void SetMode(int mode) { m_nMode = mode; }

    float m_fX = 0.0f;
    float m_fY = 0.0f;
    int m_nMode = 0;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};
