// The add-load dialogs of the load views: each collects the values of one
// new load or of a group of loads and hands back internal-unit values
// (mm, kN, kN/m, kN/m2, kNm) in its members or, for the grid dialogs, in
// its grid cells, read by the view after IDOK. Every value is shown in the
// unit the unit format gives the matching column of the parent's load
// grid. The dialogs check what their form can check; where a load goes is
// the loads data set's to judge.
//
// Plain dialogs (values in edits): line and area full length (923, 928),
// line and area single span (924, 932), point moment (940), point load
// (938). Grid dialogs: line and area group of spans (925, 929), line and
// area trapezoidal (926, 931), line and area complex trapezoidal (927,
// 930) and multiple point loads (939).
#pragma once

#include "grid/dialogs/DruxDlgGrid.h"

class CGridBaseView;

namespace addloaddialogs {
// The controls the dialogs share.
enum : int {
    kEdit1 = 954, kEdit2 = 955, kEdit3 = 956, kEdit4 = 957, kEdit5 = 958, kSpin = 918,
    kRefColumnLabel = 3512, kDistanceLabel = 3513, kLocationLabel = 3514, kWidthLabel = 3315, kLoadLabel = -1,
    kLineGroupGrid = 906, kLineTrapezoidalGrid = 909, kLineComplexGrid = 912, kAreaGroupGrid = 915,
    kAreaComplexGrid = 916, kAreaTrapezoidalGrid = 917, kPointGroupGrid = 922,
};
// The unit the unit format gives a data column of a load grid.
int LoadGridUnit(int gridId, int dataColumn);
// The small length unit of the unit system in use: mm, cm or in.
int SystemLengthUnit();
}  // namespace addloaddialogs

// What the load dialogs take from their parent view: its grid, its list and
// the frame's span slots.
class CLoadDialogBase {
public:
    explicit CLoadDialogBase(CGridBaseView* parent);
    int ParentGrid() const { return gridId_; }
    int FirstSpan() const { return 1 - leftCantilever_; }
    int LastSpan() const { return numOfSpans_ + rightCantilever_; }

protected:
    CGridBaseView* view_;
    int gridId_ = -1;
    int numOfSpans_ = 1, leftCantilever_ = 0, rightCantilever_ = 0;
};

// ------------------------------------------------------------ plain dialogs

// Start and end value in two edits: the end follows the start until it
// has had the focus.
class CDlgMirroredEnds : public CDlgBase, public CLoadDialogBase {
public:
    CDlgMirroredEnds(int templateId, CGridBaseView* parent, int startEdit, int endEdit);
    void OnEditChange(int controlId) override;
    void OnSetFocus(int controlId) override;
    int endTouched = 0;

protected:
    int startEdit_, endEdit_;
};

class CDlgLoadsLineAddFull : public CDlgMirroredEnds {
public:
    explicit CDlgLoadsLineAddFull(CGridBaseView* parent);
    bool OnInitDialog() override;
    float startLoad = 0.0f, endLoad = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgLoadsAreaAddFull : public CDlgMirroredEnds {
public:
    explicit CDlgLoadsAreaAddFull(CGridBaseView* parent);
    bool OnInitDialog() override;
    float startWidth = 0.0f, endWidth = 0.0f, load = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgLoadsLineAddSingle : public CDlgMirroredEnds {
public:
    explicit CDlgLoadsLineAddSingle(CGridBaseView* parent);
    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;
    int span = 1;
    float startLoad = 0.0f, endLoad = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgLoadsAreaAddSingle : public CDlgMirroredEnds {
public:
    explicit CDlgLoadsAreaAddSingle(CGridBaseView* parent);
    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;
    int span = 1;
    float startWidth = 0.0f, endWidth = 0.0f, load = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgLoadsMomentAddFull : public CDlgBase, public CLoadDialogBase {
public:
    explicit CDlgLoadsMomentAddFull(CGridBaseView* parent);
    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;
    void OnKillFocus(int controlId) override;
    int refColumn = 1;
    float distance = 0.0f, moment = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgLoadsPointAddFull : public CDlgBase, public CLoadDialogBase {
public:
    CDlgLoadsPointAddFull(CGridBaseView* parent, int isMoving);
    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;
    int refColumn = 1;
    float distance = 0.0f, load = 0.0f, loadLength = 0.0f, loadWidth = 0.0f;
    int isMoving = 0;
    static constexpr float kMostLength = 10000.0f;
    static constexpr float kLeastWidth = 1.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

// ------------------------------------------------------------ grid dialogs

class CLoadGridDialog : public CDruxDlgGrid, public CLoadDialogBase {
public:
    CLoadGridDialog(int templateId, CGridBaseView* parent);
};

class CDlgLoadsLineAddGroup : public CLoadGridDialog {
public:
    explicit CDlgLoadsLineAddGroup(CGridBaseView* parent);
    bool OnInitDialog() override;
};

class CDlgLoadsAreaAddGroup : public CLoadGridDialog {
public:
    explicit CDlgLoadsAreaAddGroup(CGridBaseView* parent);
    bool OnInitDialog() override;
    void OnKillFocus(int controlId) override;
    float load = 0.0f;
};

class CDlgLoadsLineAddTrapezodal : public CLoadGridDialog {
public:
    explicit CDlgLoadsLineAddTrapezodal(CGridBaseView* parent);
    bool OnInitDialog() override;
};

class CDlgLoadsAreaAddTrapezodal : public CLoadGridDialog {
public:
    explicit CDlgLoadsAreaAddTrapezodal(CGridBaseView* parent);
    bool OnInitDialog() override;
    void OnKillFocus(int controlId) override;
    float load = 0.0f;
};

// The complex trapezoidal dialogs: a reference column, a location and up
// to twelve segments (one in single-segment mode).
class CDlgComplexLoads : public CLoadGridDialog {
public:
    CDlgComplexLoads(int templateId, CGridBaseView* parent, int singleSegment, int movingGrid);
    void OnSpin(int spinId, int delta) override;
    void OnKillFocus(int controlId) override;
    int refColumn = 1;
    float location = 0.0f;
    int singleSegment = 0;

protected:
    // The grid set up as the dialog opens: rows, the moving form, links.
    void SetupSegments(int valueColumns);
    void DoDataExchange(DlgExchange& dx) override;
    int movingGrid_;
};

class CDlgLoadsLineAddComplex : public CDlgComplexLoads {
public:
    CDlgLoadsLineAddComplex(CGridBaseView* parent, int singleSegment);
    bool OnInitDialog() override;
};

class CDlgLoadsAreaAddComplex : public CDlgComplexLoads {
public:
    CDlgLoadsAreaAddComplex(CGridBaseView* parent, int singleSegment);
    bool OnInitDialog() override;
};

class CDlgLoadsPointAddGroup : public CLoadGridDialog {
public:
    explicit CDlgLoadsPointAddGroup(CGridBaseView* parent);
    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;
    int refColumn = 1;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};
