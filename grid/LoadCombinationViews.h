// The load combinations of a frame, one grid view per combination kind on
// the tabs of the combinations page (view 10), and the lateral
// distribution factors (view 11). Each combination grid lists the
// combinations of its kind: the description, the prestress factors and
// one factor per load case, titled from the load cases. The views add the
// commands that add and delete combinations, change the building type and
// reset the lateral distribution factors, and their help.
#pragma once

#include <string>
#include <vector>

#include "grid/GridBaseView.h"

class InLoadsDataSet;

class CLoadCombinationChildView : public CGridBaseView {
public:
    enum : int { kAddCombination = 12842, kDeleteCombination = 12843, kBuildingType = 12844 };
    CLoadCombinationChildView(CDruxDoc* doc, int gridId, int kind, const char* topic);

    void OnInitialUpdate() override;
    void SetupGrid(bool rebind, bool clearHighlights) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return topic_; }
    std::string GetHelpAnchor(int dataIndex) const override;

    // The titles of the grid's columns from column 0 (the loads data
    // set's): "Load Combination", the description, the prestress
    // factors, then one per load case.
    std::vector<std::string> ColumnTitles() const;
    // The commands this kind offers.
    bool HasAddAndDelete() const;
    bool HasBuildingType() const;
    void OnAddCombination();
    bool OnUpdateAddCombination() const;
    void OnDeleteCombinations();
    bool OnUpdateDeleteCombinations() const { return IsCurrentRowSelected(); }
    void OnBuildingType();
    int GetKind() const { return kind_; }

protected:
    InLoadsDataSet* Loads() const;
    int kind_;
    std::string topic_;
};

class CLoadCombinationUltimateView : public CLoadCombinationChildView {
public:
    explicit CLoadCombinationUltimateView(CDruxDoc* doc);
};
class CLoadCombinationShortTermServiceView : public CLoadCombinationChildView {
public:
    explicit CLoadCombinationShortTermServiceView(CDruxDoc* doc);
};
class CLoadCombinationPermanentServiceView : public CLoadCombinationChildView {
public:
    explicit CLoadCombinationPermanentServiceView(CDruxDoc* doc);
    void OnInitialUpdate() override;
};
class CLoadCombinationCharacteristicServiceView : public CLoadCombinationChildView {
public:
    explicit CLoadCombinationCharacteristicServiceView(CDruxDoc* doc);
};
class CLoadCombinationDeflectionView : public CLoadCombinationChildView {
public:
    explicit CLoadCombinationDeflectionView(CDruxDoc* doc);
};
class CLoadCombinationTransferView : public CLoadCombinationChildView {
public:
    explicit CLoadCombinationTransferView(CDruxDoc* doc);
};
class CLoadCombinationPreExistingView : public CLoadCombinationChildView {
public:
    explicit CLoadCombinationPreExistingView(CDruxDoc* doc);
};
class CLoadCombinationConstructionView : public CLoadCombinationChildView {
public:
    explicit CLoadCombinationConstructionView(CDruxDoc* doc);
};

class CLoadLateralDistributionView : public CGridBaseView {
public:
    enum : int { kResetFactors = 12837 };
    explicit CLoadLateralDistributionView(CDruxDoc* doc) : CGridBaseView(doc, 11) {}
    void OnInitialUpdate() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_lateral_factors.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
    void OnResetFactors();
};
