// The panes of a load case given as moments and shears instead of loads:
// the column values (grids 101 diagram, 103 envelope) and the points of
// one span (grids 102 diagram, 104 envelope). The span the point panes
// show is the loads data set's diagramSpan, chosen in the "Span:" dialog
// bar (edit and spin) that the main frame shows for these panes.
#pragma once

#include <string>

#include "grid/LoadCaseView.h"

// What the dialog bar of a view sends it: Enter and Escape in its edit and
// the steps of its spin button (delta < 0 up).
class DialogBarClient {
public:
    virtual ~DialogBarClient() = default;
    virtual void OnDialogBarEnter() = 0;
    virtual void OnDialogBarEscape() = 0;
    virtual void OnDialogBarSpin(int delta) = 0;
    // What the bar's edit shows when the view comes to the front.
    virtual std::string GetDialogBarShownText() const = 0;
};

class CLoadCaseDiagramColView : public CLoadCaseChildView {
public:
    explicit CLoadCaseDiagramColView(CDruxDoc* doc) : CLoadCaseDiagramColView(doc, 101) {}
    void OnInitialUpdate() override;
    bool OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                            unsigned hitState) override;
    std::string GetHelpTopic() const override { return "frame_input_loads_diagram_column.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;

protected:
    CLoadCaseDiagramColView(CDruxDoc* doc, int gridId) : CLoadCaseChildView(doc, gridId, -1) {}
};

class CLoadCaseEnvelopeColView : public CLoadCaseDiagramColView {
public:
    explicit CLoadCaseEnvelopeColView(CDruxDoc* doc) : CLoadCaseDiagramColView(doc, 103) {}
    // The envelope keeps the pane's selection step on a click.
    bool OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                            unsigned hitState) override {
        return CLoadCaseChildView::OnLButtonHitRowCol(hitRow, hitCol, dragRow, dragCol, flags, hitState);
    }
    std::string GetHelpTopic() const override { return "frame_input_loads_envelope_column.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

class CLoadCaseDiagramSpanView : public CGridBaseView, public DialogBarClient {
public:
    enum : int { kAddPoints = 12897, kDeletePoints = 12898, kEnter = 1, kEscape = 2 };
    explicit CLoadCaseDiagramSpanView(CDruxDoc* doc) : CLoadCaseDiagramSpanView(doc, 102) {}

    void OnInitialUpdate() override;
    void SelectSubItem(int span) override;
    int GetDialogBarValue() const override;
    void FillGrid() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_loads_diagram_span.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;

    void OnSpanEntered();
    void OnSpanCancelled();
    void OnSpanSpin(int delta);
    void OnAddDiagramPoints();
    bool OnUpdateAddDiagramPoints() const;
    void OnDeleteDiagramPoints();
    // DialogBarClient
    void OnDialogBarEnter() override { OnSpanEntered(); }
    void OnDialogBarEscape() override { OnSpanCancelled(); }
    void OnDialogBarSpin(int delta) override { OnSpanSpin(delta); }
    std::string GetDialogBarShownText() const override;

    // The span slots a diagram may be given for.
    int FirstSpan() const;
    int LastSpan() const;
    // The span shown, kept in the valid range.
    int CurrentSpan() const;

protected:
    CLoadCaseDiagramSpanView(CDruxDoc* doc, int gridId) : CGridBaseView(doc, gridId) {}
    InLoadsDataSet* Loads() const;
    // The 0-based load case current in the load-case view; -1 when none.
    int CurrentLoadCase() const;
};

class CLoadCaseEnvelopeSpanView : public CLoadCaseDiagramSpanView {
public:
    explicit CLoadCaseEnvelopeSpanView(CDruxDoc* doc) : CLoadCaseDiagramSpanView(doc, 104) {}
    void OnInitialUpdate() override;
    std::string GetHelpTopic() const override { return "frame_input_loads_envelope_span.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};
