// The design parameters of the frame (data item 15; grids 15, 189, 190,
// 117, 191).
//
// This holds what the container uses: the "Prestress Losses Calculations
// based on" choice (0 to 4) and the pattern live load setting.
#pragma once

#include "defaults/items/EarthquakeDesignRecord.h"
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

    // ---- earthquake design of the frame (what the design-code defaults of
    // old frame files need; see document/dataset/FrameDefaultItemsLink.cpp)
    short earthquakeDesign = 0;  // 0 none, 1 moderate risk, 2 high risk
    EarthquakeDesignRecord earthquakeRecord;
};
