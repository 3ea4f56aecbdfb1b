// The dialogs that give a new shape of the cross-section editor its size
// and whether it is solid concrete or a void: rectangle, circle,
// quad-circle and trapezium. Dimensions are whole mm, shown in the length
// unit of the section's input; an edit is read and normalised when it
// loses the focus (and once more on OK, so that a value typed just before
// OK counts). The editor reads the members after OK.
#pragma once

#include "ui/DlgBase.h"

// The controls the four dialogs share.
namespace xsdlg {
constexpr int kSolid = 1019, kVoid = 1022;
// The length unit of the section's input (a unit picture id).
int SectionLengthUnit();
}  // namespace xsdlg

class CDlgRect : public CDlgBase {
public:
    enum : int { kWidth = 1005, kHeight = 1002 };
    explicit CDlgRect(void* parent = nullptr);
    bool OnInitDialog() override;
    void OnKillFocus(int controlId) override;
    bool OnCommand(int controlId) override;
    void OnOK() override;
    bool IsSolid() const { return solid_; }

    int width = 500;
    int height = 500;

private:
    bool solid_ = true;
};

class CDlgCircle : public CDlgBase {
public:
    enum : int { kRadius = 1012 };
    explicit CDlgCircle(void* parent = nullptr);
    bool OnInitDialog() override;
    void OnKillFocus(int controlId) override;
    bool OnCommand(int controlId) override;
    void OnOK() override;
    void SetSolid(bool solid) { initialSolid_ = solid; }
    void SetAllowVoid(bool allow) { allowVoid_ = allow; }
    bool IsSolid() const { return solid_; }

    int radius = 250;

private:
    bool solid_ = true;
    bool initialSolid_ = true;
    bool allowVoid_ = true;
};

class CDlgQuadeCircle : public CDlgBase {
public:
    enum : int { kRadius = 1012, kTopLeft = 1024, kTopRight = 1026, kBottomLeft = 1029, kBottomRight = 1032 };
    explicit CDlgQuadeCircle(void* parent = nullptr);
    bool OnInitDialog() override;
    void OnKillFocus(int controlId) override;
    bool OnCommand(int controlId) override;
    void OnOK() override;
    bool IsSolid() const { return solid_; }
    // Checks the quadrant button and keeps it as the choice of the next
    // dialog of the run.
    void SelectQuadrantButton(int controlId);
    // The button chosen last in the run (1024 at first).
    static int ChosenButton();
    // The quarter of the circle of a button: 1024 -> 0, 1026 -> 1,
    // 1032 -> 2, 1029 -> 3.
    static int QuadrantOf(int controlId);

    int radius = 250;

private:
    bool solid_ = true;
};

class CDlgTrap : public CDlgBase {
public:
    enum : int { kTopWidth = 1007, kBottomWidth = 1011, kHeight = 1015, kTopLeft = 1017 };
    explicit CDlgTrap(void* parent = nullptr);
    bool OnInitDialog() override;
    void OnKillFocus(int controlId) override;
    bool OnCommand(int controlId) override;
    void OnOK() override;
    void SetSolid(bool solid) { initialSolid_ = solid; }
    void SetAllowVoid(bool allow) { allowVoid_ = allow; }
    // Floats, kept truncated toward zero.
    void SetDimensions(float bottom, float h, float left, float top);
    bool IsSolid() const { return solid_; }

    int bottomWidth = 500;
    int height = 500;
    int topLeft = 50;
    int topWidth = 400;

private:
    bool solid_ = true;
    bool initialSolid_ = true;
    bool allowVoid_ = true;
};
