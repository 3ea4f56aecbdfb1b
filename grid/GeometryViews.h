// The geometry pages of a frame besides the spans: the general data (view
// 0, fields as rows), the columns and supports (2), the beams (3), the
// drop panels (4) and the transverse beams (5). Each binds its data set by
// its grid id; what they add to the grid view base is which related cell
// a repeated value comes from, the simple/detailed switch, the beams'
// effective width recalculation, the general data's defaults files and
// the transverse beam type stored at once, and each page's help.
#pragma once

#include <functional>
#include <string>

#include "grid/GridParentView.h"

// What the general data page asks of the main frame: load a defaults file
// of a kind (259 design code, 232 materials) and import it into the
// current frame. The shell installs it; until then every import fails.
struct GeneralViewServices {
    std::function<bool(int kind, const std::string& path)> importDefaultsFile;
    // The same into a given document (a page of a section while a frame is
    // open imports into the section, not into the frame).
    std::function<bool(CDruxDoc* target, int kind, const std::string& path)> importDefaultsFileInto;
};
GeneralViewServices& TheGeneralViewServices();

// The check of a general data page's Design Code and Material cells (data
// rows codeRow and materialsRow of the first data column) before the grid
// stores the choice: a chosen file is imported into the document first
// (refused, and the cell put back, when it cannot be); "*SAVED*" takes
// the current defaults documents'. Every other cell is checked as usual.
// With intoOwnDocument the file goes into the view's own document, else
// into the current document of the active kind.
bool ValidateDefaultsFileCell(CGridBaseView& view, int row, int col, int codeRow, int materialsRow,
                              bool intoOwnDocument = false);

class CGeneralView : public CGridBaseView {
public:
    explicit CGeneralView(CDruxDoc* doc);
    void OnInitialUpdate() override;
    bool OnValidateCell(int row, int col) override;
    std::string GetHelpTopic() const override { return "frame_input_general.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

// The fill-down rules the parent geometry views share.
class CGeometryGridView : public CGridParentView {
public:
    CGeometryGridView(CDruxDoc* doc, int gridId, int cornerTitle) : CGridParentView(doc, gridId), corner_(cornerTitle) {}
    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;

protected:
    int CurrentDataColumn() const;
    // The current cell is in t, s has a value and t may be filled.
    bool From(int t, int s) const;
    // The current cell is in t, s has no value and t may be filled.
    bool FromEmpty(int t, int s) const;
    // Each row's s into t of the same row.
    int Fill(int s, int t);
    bool FirstRowEnabled(int dataCol) const;
    bool FirstRowReadOnly(int dataCol) const;
    int corner_;
};

class CColumnView : public CGeometryGridView {
public:
    explicit CColumnView(CDruxDoc* doc);
    int FillDown() override;
    std::string GetHelpTopic() const override { return "frame_input_column.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

class CBeamView : public CGeometryGridView {
public:
    enum : int { kRecalculateEffectiveWidth = 1216, kSimpleDetail = 12786 };
    explicit CBeamView(CDruxDoc* doc);
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    int FillDown() override;
    void OnRecalculateEffectiveWidth();
    void OnSimpleDetail();
    std::string GetHelpTopic() const override { return "frame_input_beam.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

class CDropPanelView : public CGeometryGridView {
public:
    enum : int { kSimpleDetail = 12786 };
    explicit CDropPanelView(CDruxDoc* doc);
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    int FillDown() override;
    void OnSimpleDetail();
    std::string GetHelpTopic() const override { return "frame_input_droppanel.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;

private:
    int LastRowRule(int s, int t);
    int FirstRowRule(int s, int t);
};

class CTransverseBeamView : public CGeometryGridView {
public:
    enum : int { kSimpleDetail = 12786 };
    explicit CTransverseBeamView(CDruxDoc* doc);
    void OnInitialUpdate() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    bool OnValidateCell(int row, int col) override;
    int FillDown() override;
    void OnSimpleDetail();
    std::string GetHelpTopic() const override { return "frame_input_transversebeam.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;

private:
    int NextRowRule(int s, int t);
};
