// The panes of the load-case page that hold the loads of the current load
// case: line (grid 96), panel (97), area (98), point (99) and moment (100)
// loads, the moving line (201), moving area (202) and moving point (203)
// loads of a Moving Loads case, and the moving-load details (204). Each
// load pane adds loads through its dialogs, each dialog's values going to
// one operation of the loads data set; adds blank loads, deletes the
// selected loads and gives help on its columns.
#pragma once

#include <string>

#include "grid/LoadCaseView.h"

class CLoadCaseLineView : public CLoadCaseChildView {
public:
    enum : int {
        kFullLength = 12839, kOnSpans = 12833, kOnSpan = 12834, kTrapezoidal = 12835, kMultipleTrapezoidal = 12836,
        kConcentrated = 33607, kSinglePoint = 12893, kMultiplePoints = 12838, kPointMoment = 12841,
        kAddNumberOfLoads = 548, kDeleteLoad = 12840,
    };
    explicit CLoadCaseLineView(CDruxDoc* doc) : CLoadCaseLineView(doc, 96, 0) {}

    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_loads_line.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;

    // The add commands of the pane (the Add Number of Loads and Delete
    // load commands of every pane).
    virtual bool IsAddCommand(int commandId) const;
    virtual void RunAdd(int commandId);
    void OnAddNumberOfLoads();
    void OnDeleteLoad();
    bool OnUpdateDeleteLoad() const { return IsCurrentRowSelected(); }
    // The dialog-based adds stop at the most loads of a kind (a
    // concentrated load and Add Number of Loads do not).
    bool IsBelowLoadLimit() const;

protected:
    CLoadCaseLineView(CDruxDoc* doc, int gridId, int kind) : CLoadCaseChildView(doc, gridId, kind) {}
    // The kind's data-set calls.
    virtual int AddBlank(int loadCase, int position, int count);
    virtual int DeleteLoads(int loadCase, int first, int count);
    // The general trapezoidal load of a moving pane.
    void RunMovingTrapezoidal();
};

class CLoadCasePanelView : public CLoadCaseLineView {
public:
    explicit CLoadCasePanelView(CDruxDoc* doc) : CLoadCaseLineView(doc, 97, 1) {}
    void OnActivateView(bool activate) override { CLoadCaseChildView::OnActivateView(activate); }
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_loads_panel.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
    void RunAdd(int commandId) override;

protected:
    int AddBlank(int loadCase, int position, int count) override;
    int DeleteLoads(int loadCase, int first, int count) override;
};

class CLoadCaseAreaView : public CLoadCaseLineView {
public:
    explicit CLoadCaseAreaView(CDruxDoc* doc) : CLoadCaseAreaView(doc, 98, 2) {}
    std::string GetHelpTopic() const override { return "frame_input_loads_area.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
    void RunAdd(int commandId) override;

protected:
    CLoadCaseAreaView(CDruxDoc* doc, int gridId, int kind) : CLoadCaseLineView(doc, gridId, kind) {}
    int AddBlank(int loadCase, int position, int count) override;
    int DeleteLoads(int loadCase, int first, int count) override;
};

class CLoadCasePointView : public CLoadCaseLineView {
public:
    explicit CLoadCasePointView(CDruxDoc* doc) : CLoadCasePointView(doc, 99, 3) {}
    void OnActivateView(bool activate) override { CLoadCaseChildView::OnActivateView(activate); }
    std::string GetHelpTopic() const override { return "frame_input_loads_point.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
    bool IsAddCommand(int commandId) const override;
    void RunAdd(int commandId) override;

protected:
    CLoadCasePointView(CDruxDoc* doc, int gridId, int kind) : CLoadCaseLineView(doc, gridId, kind) {}
    int AddBlank(int loadCase, int position, int count) override;
    int DeleteLoads(int loadCase, int first, int count) override;
};

class CLoadCaseMomentView : public CLoadCaseLineView {
public:
    explicit CLoadCaseMomentView(CDruxDoc* doc) : CLoadCaseLineView(doc, 100, 4) {}
    void OnActivateView(bool activate) override { CLoadCaseChildView::OnActivateView(activate); }
    std::string GetHelpTopic() const override { return "frame_input_loads_moment.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
    bool IsAddCommand(int commandId) const override { return commandId == kPointMoment; }
    void RunAdd(int commandId) override;

protected:
    int AddBlank(int loadCase, int position, int count) override;
    int DeleteLoads(int loadCase, int first, int count) override;
};

// ------------------------------------------------------------ moving loads

class CLoadCaseMovingLineView : public CLoadCaseLineView {
public:
    explicit CLoadCaseMovingLineView(CDruxDoc* doc) : CLoadCaseLineView(doc, 201, 5) {}
    std::string GetHelpTopic() const override { return "frame_input_loads_moving_line.htm"; }
};

class CLoadCaseMovingAreaView : public CLoadCaseAreaView {
public:
    explicit CLoadCaseMovingAreaView(CDruxDoc* doc) : CLoadCaseAreaView(doc, 202, 6) {}
    std::string GetHelpTopic() const override { return "frame_input_loads_moving_area.htm"; }
};

class CLoadCaseMovingPointView : public CLoadCasePointView {
public:
    explicit CLoadCaseMovingPointView(CDruxDoc* doc) : CLoadCasePointView(doc, 203, 7) {}
    std::string GetHelpTopic() const override { return "frame_input_loads_moving_point.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

class CMovingLoadsDetailsView : public CGridBaseView {
public:
    explicit CMovingLoadsDetailsView(CDruxDoc* doc) : CGridBaseView(doc, 204) {}
    void OnInitialUpdate() override;
    std::string GetHelpTopic() const override { return "frame_input_loads_moving_details.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};
