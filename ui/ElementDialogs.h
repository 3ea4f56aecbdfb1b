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
    enum : int { kRadius = 1012, kCentreDepth = 3589, kSolid = 1019, kVoid = 1022 };
    CDlgCircleGraphic(CGridBaseView* parentView, bool solid, int lengthUnit);
    bool OnInitDialog() override;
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
        kTopDepth = 3589, kSolid = 1019, kVoid = 1022,
    };
    CDlgTrapeGraphic(CGridBaseView* parentView, bool solid, int lengthUnit);
    bool OnInitDialog() override;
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
    enum : int { kCount = 3652, kLeftWidth = 3653, kRightWidth = 3654 };
    CDlgElementSpacingGraphic(CGridBaseView* parentView, int count, float leftWidth, float rightWidth, bool circles,
                              int lengthUnit);

    int m_nCount = 1;
    float m_fLeftWidth = 0.0f;
    float m_fRightWidth = 0.0f;
    bool m_bCircles = false;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};
