// The design-parameter page of a frame: the five tabs of the design data
// (data item 15), one grid view each: the ultimate design parameters (grid
// 15), crack control with shrinkage and concrete age (189), deflection
// (190), earthquake design (117) and the pattern live load (191). Every
// cell, choice, check and title comes from the data item; the views add
// their set-up fill and their help, whose anchors go by the data row.
#pragma once

#include <string>

#include "grid/GridBaseView.h"

// The views' shared set-up: the base's set-up, then a second fill of the
// grid (with the grid's drawing locked when `locked` is set, so that it
// paints once).
class CDesignParamView : public CGridBaseView {
public:
    CDesignParamView(CDruxDoc* doc, int gridId, bool lockedFill) : CGridBaseView(doc, gridId), lockedFill_(lockedFill) {}
    void OnInitialUpdate() override;

private:
    bool lockedFill_;
};

class CDesignDataView : public CDesignParamView {
public:
    explicit CDesignDataView(CDruxDoc* doc) : CDesignParamView(doc, 15, true) {}
    std::string GetHelpTopic() const override { return "frame_input_designdata.htm"; }
    std::string GetHelpAnchor(int dataRow) const override;
};

class CDesignCrackCtrlView : public CDesignParamView {
public:
    explicit CDesignCrackCtrlView(CDruxDoc* doc) : CDesignParamView(doc, 189, false) {}
    std::string GetHelpTopic() const override { return "frame_input_crackcontrol_designdata.htm"; }
    std::string GetHelpAnchor(int dataRow) const override;
};

class CDesignDeflectionView : public CDesignParamView {
public:
    explicit CDesignDeflectionView(CDruxDoc* doc) : CDesignParamView(doc, 190, false) {}
    std::string GetHelpTopic() const override { return "frame_input_deflection_designdata.htm"; }
    std::string GetHelpAnchor(int dataRow) const override;
};

class CEarthquakeDesignView : public CDesignParamView {
public:
    explicit CEarthquakeDesignView(CDruxDoc* doc) : CDesignParamView(doc, 117, false) {}
    std::string GetHelpTopic() const override { return "frame_input_designdata_earthquake.htm"; }
    std::string GetHelpAnchor(int dataRow) const override;
};

class CPatternLoadDesignView : public CDesignParamView {
public:
    explicit CPatternLoadDesignView(CDruxDoc* doc) : CDesignParamView(doc, 191, false) {}
    std::string GetHelpTopic() const override { return "frame_input_designdata_patternload.htm"; }
    std::string GetHelpAnchor(int dataRow) const override;
};
