// The small modal dialogs of the load input:
// - CDlgBuildingType (dialog 2109 "Building Type"): the building type of the
//   frame's loads and with it the load factors of the load combinations;
// - CDlgWindLoad (dialog 573 "Wind Load"): the three wind factors asked
//   when a load case becomes a wind load case;
// - CDlgAddNumOfLoads (dialog 549 "Add Number of Loads"): how many empty
//   loads a load view adds;
// - CDlgRepeatConfirm (dialog 417 "Repeat Confirm"): whether a repeated
//   value may replace a cell's value.
// The caller reads the members after IDOK.
#pragma once

#include "ui/DlgBase.h"

class CGridDataItem;

// The answers of the repeat confirmation.
constexpr int kRepeatYes = 1052;
constexpr int kRepeatYesToAll = 1056;
constexpr int kRepeatNo = 1060;
constexpr int kRepeatCancel = 1065;

class CDlgBuildingType : public CDlgBase {
public:
    // Radio buttons: the string ids of the building types.
    static constexpr int kFirstType = 2051;   // Domestic
    static constexpr int kLastType = 2058;    // Heavy Traffic
    static constexpr int kUserDefined = 2060;

    explicit CDlgBuildingType(void* parent);

    void SetType(int radioId) { initialType = radioId; }
    // The eleven factors of a user-defined type; the dialog opens on it.
    void SetUserFactors(float prestressAdverse, float prestressBeneficial, float deadAdverse, float deadBeneficial,
                        float live, float wind, float earthquake, float tc, float tm, float ts, float tl);
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int controlId) override;
    // Locks (disables) or unlocks the eleven factor edits.
    void LockFactorEdits(bool lock);

    float prestressAdverse = 0.0f;
    float prestressBeneficial = 0.0f;
    float deadAdverse = 0.0f;
    float deadBeneficial = 0.0f;
    float liveFactor = 0.0f;
    float windFactor = 0.0f;
    float earthquakeFactor = 0.0f;
    float tc = 0.0f;
    float tm = 0.0f;
    float ts = 0.0f;
    float tl = 0.0f;
    int initialType = 0;
    int selectedType = 0;

protected:
    void DoDataExchange(DlgExchange& dx) override;
    // A building type was chosen (2051-2058 or 2060).
    void OnTypeChosen(int radioId);

    CGridDataItem* loadCombo_ = nullptr;
};

class CDlgWindLoad : public CDlgBase {
public:
    // Reads the current factors from the design-code defaults.
    CDlgWindLoad();
    bool OnInitDialog() override;

    float ulsSlsFactor = 0.0f;
    float combinationFactor = 0.0f;
    float shortTermFactor = 0.0f;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgAddNumOfLoads : public CDlgBase {
public:
    explicit CDlgAddNumOfLoads(void* parent);
    void OnSpin(int spinId, int delta) override;

    unsigned numberOfLoads = 1;

protected:
    void DoDataExchange(DlgExchange& dx) override;
};

class CDlgRepeatConfirm : public CDlgBase {
public:
    explicit CDlgRepeatConfirm(void* parent);
    bool OnCommand(int controlId) override;
};
