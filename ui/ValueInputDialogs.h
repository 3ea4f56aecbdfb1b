// The small dialogs that ask for one value or a choice before a command
// acts: a whole number (CInputDlg), a span number (CSpanInputDlg), one or
// two values in units (CFloatInputDlg, CFloatInputDlg2), the options of a
// tendon profile recalculation (CRecalcProfileDlg) and the confirmation of
// a span deletion with the choice of the end column that goes
// (CDlgDelSpanConfirm). The caller may set a caption and the prompt texts
// (SetInitialItemText 900, 903 or 1061) before DoModal and reads the
// members after IDOK; Cancel leaves them as they were.
#pragma once

#include "ui/DlgBase.h"

class CGridBaseView;

class CInputDlg : public CDlgBase {
public:
    enum : int { kPrompt = 900, kEdit = 1010, kSpin = 901 };
    // parentView: the view the command runs in (null: none). In the spans
    // view the range becomes 1 .. 97 - number of spans when the dialog
    // opens.
    explicit CInputDlg(CGridBaseView* parentView = nullptr);

    // Lower bound the smaller, upper bound the larger.
    void SetRange(unsigned a, unsigned b);
    void ShowSpin(bool show) { m_bShowSpin = show; }

    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;

    unsigned m_nValue = 1;
    unsigned m_nMin = 0;
    unsigned m_nMax = 99999;
    bool m_bShowSpin = true;

protected:
    void DoDataExchange(DlgExchange& dx) override;
    CGridBaseView* parentView_ = nullptr;
};

// A span number of the parent view's frame: 1 - left cantilever ..
// spans + right cantilever.
class CSpanInputDlg : public CInputDlg {
public:
    explicit CSpanInputDlg(CGridBaseView* parentView);
    void OnSpin(int spinId, int delta) override;
    int GetLowest() const;
    int GetHighest() const;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CFloatInputDlg : public CInputDlg {
public:
    CFloatInputDlg(int unitType, void* parent = nullptr);
    void SetRange(float a, float b);
    void OnSpin(int spinId, int delta) override;

    float m_fValue = 0.0f;
    float m_fMin = 0.0f;
    float m_fMax = 99999.9f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CFloatInputDlg2 : public CDlgBase {
public:
    enum : int { kPrompt1 = 900, kPrompt2 = 903, kEdit1 = 1010, kEdit2 = 1011, kSpin1 = 901, kSpin2 = 902 };
    CFloatInputDlg2(int unitType1, int unitType2, void* parent = nullptr);
    void SetRange1(float a, float b);
    void SetRange2(float a, float b);
    void ShowSpin1(bool show) { m_bShowSpin1 = show; }
    void ShowSpin2(bool show) { m_bShowSpin2 = show; }

    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;

    float m_fValue1 = 0.0f, m_fValue2 = 0.0f;
    float m_fMin1 = 0.0f, m_fMax1 = 99999.9f;
    float m_fMin2 = 0.0f, m_fMax2 = 99999.9f;
    bool m_bShowSpin1 = false, m_bShowSpin2 = false;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CRecalcProfileDlg : public CDlgBase {
public:
    enum : int {
        kDrapeLocations = 3200, kCovers = 3201, kAdoptedProfiles = 3202, kDefault = 3203, kFaceColumns = 3204,
        kFaceTransBeams = 3205, kFaceDrops = 3206, kHelp = 3207, kDrapeGroup = 3208,
    };
    explicit CRecalcProfileDlg(void* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int controlId) override;
    void OnDrapeLocations();

    bool m_bDrapeLocations = false;
    bool m_bCovers = false;
    bool m_bAdoptedProfiles = true;
    int m_nDrapeTo = 0;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgDelSpanConfirm : public CDlgBase {
public:
    enum : int { kQuestion = 1061, kLeftColumn = 3233, kRightColumn = 3234 };
    explicit CDlgDelSpanConfirm(void* parent = nullptr);
    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    void OnOK() override;

    bool m_bDeleteLeftColumn = false;
};
