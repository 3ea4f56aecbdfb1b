// The loads of the frame (data item 9; grid 9 the load cases, 10 the
// combinations, 11 the lateral distribution and the load-case and
// combination sub-grids).
//
// This holds what the container uses: the load cases (a count, at least
// the "Self Weight" case, with their kinds), the building type and the
// current span.
#pragma once

#include <string>
#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class InLoadsDataSet : public FrameItemDataSet {
public:
    InLoadsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InLoadsDataSet();
    InLoadsDataSet(const InLoadsDataSet&) = default;
    InLoadsDataSet& operator=(const InLoadsDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;
    // Grid 9: one record per load case.
    int GetRecordCount(int gridId, int sub, DocView* view) override;

    // Recalculates the data set's own model; with flag 1 also the
    // self-weight case and all load cases. Marks group 124 stale.
    void Recalculate(int flag);
    void RecalculateAllLoadCases() {}
    // The index of the first self-weight load case (marks group 124 stale).
    int UpdateSelfWeightLoadCase();
    void UpdateLoadCase(int loadCase) {}
    void UpdateSpanLoads(int row) {}
    void SetDefaultLateralDistribution(int firstRow, int lastRow) {}
    void UpdateCombinationGridColumns() {}
    // Adds the settings' default load cases and sets the building type.
    void ApplyNewFrameSettings(const NewFrameSettings& settings);
    void GetLoadCaseTitles(std::vector<std::string>& titles) const;
    // True when a load case with the live-load deflection flag holds
    // applied loads; this form keeps no such flag.
    bool HasLiveLoadDeflectionCase() const { return false; }

    short numOfLoadCases = 1;
    short buildingTypeIdx = 2053;
    int currentSpan = 0;
    MultiDimArray<short> loadCaseKind;  // by load case 1..numOfLoadCases
    MultiDimArray<CStr> loadCaseTitle;  // by load case
};
