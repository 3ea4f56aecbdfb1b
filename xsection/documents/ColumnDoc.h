// The column document (kind 952): a cross section designed as a column.
// It keeps everything of the cross-section document (drawing, trees,
// display state, file layout) with the column's own data sets (general
// data 184, design rotations 186, slenderness 187, design data 196), the
// column design item (OutColumn) with its interaction curves per design
// rotation, an output tree with one branch per design rotation under
// "Defined", "Bar Size Range" and "Strength Range", and the column's report
// and title page.
//
// Files (".kpo"): the cross-section file with the signature "COLUMNDO"
// ("XSECTION" below version 6111). The column item keeps no results in
// the file: its curves are worked out again on demand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/column/OutColumn.h"
#include "output/OutputDataItem.h"
#include "xsection/documents/ColumnDataSets.h"
#include "xsection/documents/XSectionDoc.h"

class CColumnDoc;

// The range of bar sizes of one bar type, and of concrete grades, that a
// range calculation takes (indices of the material tables).
struct ColumnBarSizeRange {
    int barType = 0;
    int firstSize = 0;
    int lastSize = 0;
};
struct ColumnStrengthRange {
    int firstGrade = 0;
    int lastGrade = 0;
};

// What the column document needs of the layers above it: the range
// dialogs (false when the user cancels; without a chooser the range is not
// calculated) and the report pages of an output node for the results XML.
struct ColumnDocHooks {
    std::function<bool(CColumnDoc& doc, ColumnBarSizeRange& range)> chooseBarSizeRange;
    std::function<bool(CColumnDoc& doc, ColumnStrengthRange& range)> chooseStrengthRange;
};
ColumnDocHooks& ColumnDocHooksRef();

class CColumnDoc : public CXSectionDoc {
public:
    CColumnDoc();
    ~CColumnDoc() override;
    // The undo copy and restore (results are not copied).
    CColumnDoc& operator=(const CColumnDoc& other);

    static CDruxDoc* CreateObject();

    // ------------------------------------------------ framework
    // The cross section's file; after loading, the column results follow
    // the design rotations and the rotation branches their angles.
    void Serialize(Archive& ar) override;
    int GetTemplateId() const override { return kColumnTemplateId; }
    std::string GetFileExtension() const override { return ".kpo"; }
    std::string GetSignature() const override { return "COLUMNDO"; }
    int GetDataSetsId() const override { return kColumnGeneralId; }
    int GetDefaultItemId() override { return kColumnGeneralId; }
    void CopyFrom(CDruxDoc* other) override;
    CDruxDoc* Clone() override;
    COutputDataItemList* GetOutputItemList() override { return &outputItems_; }
    // A change to the drawing also opens "Bar Size Range" in the output
    // tree once the drawing has bars (and closes it when it has none).
    void SetModifiedFlag(bool modified = true) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;

    // ------------------------------------------------ content
    CColumnDataSets* GetColumnDataSets();
    ColumnDesignPoint* GetDesignPoints();
    OutColumn* GetColumnResult() { return columnResult_; }
    // Makes the column item when there is none and gives it the design
    // rotations, their defined actions and the slenderness input.
    OutColumn& EnsureColumnResult();

    // ------------------------------------------------ output tree
    void BuildOutputTree() override;
    // The column item, and one rotation branch per design rotation under
    // "Defined", "Bar Size Range" and "Strength Range".
    void CreateOutputItems();
    // Check boxes off, the input's children and the "Graphics" nodes of
    // the calculated keys on, "Warnings" on.
    void ResetReportItems() override;
    // "Bar Size Range" is enabled only when the section holds reinforcing
    // bars.
    void UpdateOutputTree();
    // The branches captioned "Rotation %g" with the angle of the rotation
    // of the same position.
    void UpdateRotationNodeTexts();
    static bool IsCalculableNode(int labelId);
    // The label of the node's parent, or for a node below a rotation branch
    // the label of the branch's parent and the branch's position.
    void GetRotationOfNode(int node, int& label, int& rotation) const;
    static std::string GetDiagramTitle(int label);
    bool IsAnyUncalculated(int label, const std::vector<int>& rotations) const;
    static bool CollectRotationIndexes(const std::vector<int32_t>& keys, int label, std::vector<int>& indexes);
    // The children of rotation branch `rotation` of the first node with the
    // label (the node itself for -1) in red when failed, black otherwise.
    void MarkNodeResult(int label, int rotation, bool failed);
    static int32_t Key(int label, int rotation) { return static_cast<int32_t>((rotation << 16) | label); }

    // ------------------------------------------------ calculation
    // The selected output node's calculation (see CalculateNode); a node
    // below a rotation branch calculates that rotation only.
    bool Calculate(bool force) override;
    // Runs the calculation of an output-tree label: "Defined", the two
    // ranges and "Slenderness" for every rotation branch, 12832 for the
    // rotation branch of the selected node, "Report" for every checked
    // node; already calculated keys are skipped unless force is set. False
    // when the input check fails or a range dialog is cancelled.
    bool CalculateNode(bool force, int labelId);
    // The message window now shows what the Calculate command wrote: a
    // check refused later (by the report that calculates it) lists its
    // messages there again, even the ones listed before.
    void MessagesReplaced() { shownRefusal_.clear(); }
    // The selected node of the output tree (a test or the tree panel sets
    // it); -1 for none.
    void SelectOutputNode(int node) { selectedNode_ = node; }
    int GetSelectedOutputNode() const { return selectedNode_; }

    // The section of the document turned by the rotation (degrees) loaded
    // into the column item: the concrete strips and the bars, the concrete
    // and the steel; false when the drawing gives no strip.
    bool LoadRotatedSection(OutColumn& column, float rotation);

    // ------------------------------------------------ reports (engine side)
    // The lines of the title page: project data, report header, program
    // and version lines.
    std::vector<std::string> BuildTitlePageLines() const;
    // The text tables of a range label for a rotation (empty when not
    // calculated).
    std::vector<flexreport::Table> BuildTextTables(int label, int rotation);
    // The interaction points of a design rotation as the defined actions
    // its charts and tables mark.
    std::vector<ColumnAction> ActionsOf(int rotation);
    // The key of a range label and rotation is calculated (the slenderness
    // key alone for 33612).
    bool IsKeyCalculated(int label, int rotation);

    // ------------------------------------------------ interaction diagram display state
    void SetPlotAxialForce(float value);
    void SetPlotPoint(float x, float y);
    void ClearPlotAxialForces() { plotAxialForces_.clear(); }
    void ClearPlotPoints() { plotPoints_.clear(); }
    const std::vector<float>& GetPlotAxialForces() const { return plotAxialForces_; }
    const std::vector<std::pair<float, float>>& GetPlotPoints() const { return plotPoints_; }
    // How the charts mark the design points; a new document shows them
    // all with values and descriptions.
    const DesignPointDisplay& GetDesignPointDisplay() const { return designPointDisplay_; }
    void SetDesignPointDisplay(const DesignPointDisplay& d) { designPointDisplay_ = d; }

    // ------------------------------------------------ design rotations
    // The column results as many as the design rotations.
    void SyncColumnResults();
    // The results and the calculated keys of the rotations after the
    // change move with their rotations; the keys of removed ones go.
    void OnRotationsInserted(int start, int count);
    void OnRotationsRemoved(int start, int count);
    // The output tree's rotation branches as the rotations are now (their
    // number and captions), shown in the tree.
    void RefreshRotationBranches();

protected:
    std::unique_ptr<XSectionDataSets> CreateDataSets() override;
    // Files below 6111 carry the cross-section signature.
    std::string ExpectedSignature(uint32_t version) const override;
    void AfterLoad() override;

private:
    // The rotations and the slenderness input of the data sets given to
    // the column item.
    void LoadColumnInput(OutColumn& column);
    bool RunDefined(int rotation);
    // Lists in the message window the messages of the checks refused (the
    // output-tree labels), each named in a line after them; nothing when
    // none was refused or the window shows these lines already.
    void ShowRefusedChecks(const std::vector<int>& refused);
    int FindNode(int label) const;
    std::vector<int> RotationBranches(int label) const;

    COutputDataItemList outputItems_;
    OutColumn* columnResult_ = nullptr;  // owned by outputItems_
    int selectedNode_ = -1;
    // While a range is worked out: the bar area and type every bar takes
    // (0: the drawing's own), and whether the grade is the range's.
    float barAreaOverride_ = 0.0f;
    int rangeBarType_ = 0;
    bool rangeGradeActive_ = false;
    std::vector<float> plotAxialForces_;
    std::vector<std::pair<float, float>> plotPoints_;
    DesignPointDisplay designPointDisplay_;
    std::vector<std::string> shownRefusal_;  // the lines ShowRefusedChecks wrote last
};
