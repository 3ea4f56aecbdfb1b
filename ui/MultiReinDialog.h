// "Modify Multiple Reinforcement": the dialog that changes several chosen
// reinforcement sets of one type at once. Its lists show the material of the
// first set (the type fixed, the bar type, size and bundle or the mesh type
// and size to choose); its one page holds the distance to end and, for the
// prestressing types, the tendon force. After OK the caller gives every set
// the chosen material and the two values.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/DlgBase.h"

class CXSectionDoc;

class CMultiReinDlg : public CDlgBase {
public:
    enum Control : int {
        kType = 3252,      // the reinforcement type, fixed
        kLevel2 = 3253,    // bar or mesh type
        kLevel3 = 3254,    // bar or mesh size
        kLevel4 = 3255,    // bundle (bars only)
        kCaptionOffset = 6,
        kGroup = 3479,
        kDistanceToEnd = 3301,
        kTendonForceLabel = 3480,
        kTendonForce = 3481,
    };
    // The first chosen set's bar data, distance to end (mm) and tendon force
    // (kN).
    CMultiReinDlg(CXSectionDoc& doc, std::vector<int32_t> barData, float distanceToEnd, float tendonForce,
                  void* parent = nullptr);

    bool OnInitDialog() override;
    void OnSelChange(int controlId) override;
    void OnOK() override;

    // After OK: the material chosen (the type first) and the two values.
    std::vector<int32_t> GetBarData() const { return result_; }
    float GetDistanceToEnd() const { return distanceToEnd_; }
    float GetTendonForce() const { return tendonForce_; }
    // Whether the lists of the type can be shown: bars and mesh; the
    // material of another type stays that of each set.
    bool ListsMaterial() const;

private:
    void FillSizes();
    bool Refuse(int controlId);

    CXSectionDoc& doc_;
    std::vector<int32_t> initial_;
    std::vector<int32_t> result_;
    float distanceToEnd_ = 10000.0f;
    float tendonForce_ = 0.0f;
};
