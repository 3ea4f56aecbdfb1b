// The layers page (grid 6) and the elements page with its Trapezoidal
// (grid 92) and Circular (grid 93) tabs. The views hold no data: layers
// are added above or below and deleted by the layers data set, elements
// added, deleted, copied and pasted by the elements data set (its own
// clipboard, not the system's). "Add element via dialog" asks for the new
// element's place and shape and writes them into its row. Every command
// that changes the frame is one undo step.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grid/GridParentView.h"

class InElementsDataSet;
class InLayersDataSet;

// The selected whole-row ranges of a view's grid, clipped to its data rows,
// from the last to the first: (first data row, row count).
std::vector<std::pair<int, int>> SelectedDataRowsFromTheLast(const CGridBaseView& view);

class CLayerView : public CGridParentView {
public:
    enum : int { kAddLayerAbove = 12823, kAddLayerBelow = 12827, kDeleteLayers = 12824 };
    explicit CLayerView(CDruxDoc* doc) : CGridParentView(doc, 6) {}
    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_layers.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
    InLayersDataSet* Layers() const;

private:
    // The data row of the current cell when its row is selected, else -1.
    int SelectedCurrentRecord() const;
    void FinishCommand(int commandId);
};

// The two element tables; kind 0 trapezoidal, 1 circular.
class CElementView : public CGridParentView {
public:
    enum : int { kCopyData = 3510, kPasteData = 3511, kGraphicalInput = 33665, kAddViaDialog = 2652 };
    CElementView(CDruxDoc* doc, int gridId, int kind, int addSolid, int addVoid, int remove);
    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpAnchor(int dataIndex) const override;
    InElementsDataSet* Elements() const;
    int GetKind() const { return kind_; }

    // "Add element via dialog": a solid element added at the selected row
    // (or appended), then its place, shape and group asked for and written
    // into its row. False without a current cell.
    bool AddElementViaDialog();

private:
    int SelectedCurrentRecord() const;
    void FinishCommand(int commandId);
    void OnAddElement(int commandId, int solidVoid);
    void OnDeleteElements(int commandId);
    void OnCopyData();
    void OnPasteData();
    int kind_;
    int addSolid_, addVoid_, remove_;
};

class CTrapezoidalView : public CElementView {
public:
    enum : int { kAddSolid = 12819, kAddVoid = 12820, kDelete = 12821 };
    explicit CTrapezoidalView(CDruxDoc* doc) : CElementView(doc, 92, 0, kAddSolid, kAddVoid, kDelete) {}
    std::string GetHelpTopic() const override { return "frame_input_elementstrapez.htm"; }
};

class CCircularView : public CElementView {
public:
    enum : int { kAddSolid = 12816, kAddVoid = 12817, kDelete = 12818 };
    explicit CCircularView(CDruxDoc* doc) : CElementView(doc, 93, 1, kAddSolid, kAddVoid, kDelete) {}
    std::string GetHelpTopic() const override { return "frame_input_elementscircular.htm"; }
};

// The element of the selected or current row of an element view given its
// place (when it has none), shape and group through the element dialogs
// and written straight into its row. applyDirectly false would open the
// graphical editor, which this version does not have: false then.
bool EditElementGraphically(CElementView& view, int flag, bool applyDirectly);
