// The design parameters of the frame (data item 15; grids 15, 189, 190,
// 117, 191).
//
// This holds what the container uses: the "Prestress Losses Calculations
// based on" choice (0 to 4) and the pattern live load setting.
#pragma once

#include "document/dataset/FrameItemDataSet.h"

class FrameDataSets;
struct NewFrameSettings;

class InDesignDataSet : public FrameItemDataSet {
public:
    InDesignDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InDesignDataSet();
    InDesignDataSet(const InDesignDataSet&) = default;
    InDesignDataSet& operator=(const InDesignDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;
    void OnGeneralDataChanged(int arg) override {}

    short GetLossCalculationBasis() const { return lossCalculationBasis; }
    void ApplyPatternLiveLoad(int flag) { patternLiveLoad = static_cast<short>(flag); }
    void UpdatePatternLoadingNodes() {}

    short lossCalculationBasis = 0;
    short patternLiveLoad = 0;
};
