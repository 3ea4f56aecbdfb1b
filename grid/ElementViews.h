// The layers page (grid 6) and the elements page with its Trapezoidal
// (grid 92) and Circular (grid 93) tabs. The views hold no data: layers
// are added above or below and deleted by the layers data set, elements
// added, deleted, copied and pasted by the elements data set (its own
// clipboard, not the system's). "Add element via dialog" asks for the new
// element's place and shape and writes them into its row. Every command
// that changes the frame is one undo step.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "grid/GridParentView.h"
#include "xsection/geometry/GeomPrimitives.h"

class CShapeList;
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

// The graphical editor of an element's shape: given the frame's section
// with the element's shape as its last shape, true on OK with the edited
// shapes and the editor's origin; false on Cancel. The window side installs
// it; without one Graphical Input is greyed.
using ElementShapeEditor = std::function<bool(const CShapeList& shapes, CShapeList& result, CFPoint& origin)>;
void SetElementShapeEditor(ElementShapeEditor editor);
bool HasElementShapeEditor();

// The element of the selected or current row of an element view: its place
// asked for when it has none, the frame's section at its left end built
// without it, its row turned into a shape (or a new shape asked for through
// the element dialogs) and placed in that section. applyDirectly writes
// the shape straight back into the row; otherwise the shape editor opens
// and the edited shape is written back on OK. True when the row was
// written; the caller marks the document and records the undo step.
bool EditElementGraphically(CElementView& view, int flag, bool applyDirectly);
