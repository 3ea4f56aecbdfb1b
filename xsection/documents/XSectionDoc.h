// The cross-section document (kind 230): one concrete section of any shape
// drawn from solid and void shapes, with its data sets (general data,
// design data, design reinforcement, design actions and its own copies of
// the design-code and material defaults), its input, materials and output
// trees, and the display state of the editor (drawing area, origin, grid
// offset, zoom, scroll position). The graphical-input document (kind 231)
// is the same document with another kind.
//
// Files (".kpx", ".kpg"): the version, the signature "XSECTION", the time of
// saving, the display state, the data sets, the drawing and the three
// trees; older versions keep some of these elsewhere or not at all (see
// Serialize). The results XML is written beside a saved file.
//
// Model coordinates are mm, x to the right, y downward, (0, 0) at the
// top-left corner of the drawing area.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/DruxDoc.h"
#include "platform/Archive.h"
#include "ui/tree/TreeDoc.h"
#include "xsection/calc/XSectionFlexure.h"
#include "xsection/documents/XSectionShapeList.h"
#include "xsection/geometry/GeomPrimitives.h"

class Archive;
class OutBeamShear;
class OutXSection;
class XSectionDataSets;

// The input tree of a cross section: the root "Cross Section" and one node
// per input page.
class CXSectionTreeDoc : public CTreeDoc {
public:
    explicit CXSectionTreeDoc(CDruxDoc* owner);
    CXSectionTreeDoc(const CXSectionTreeDoc&) = default;

    int LabelToViewId(int i) const override;
    CTreeDoc* Clone(CDruxDoc* owner) const override;
    bool OnItemActivated(int i) override;
    void InitTree() override;
    // After the base: the "Section Input" node shows its own text (its label
    // id names a list of choices in the string table).
    void Serialize(Archive& ar) override;

protected:
    // A tree of the name given, its nodes not made yet (the derived tree
    // makes its own).
    CXSectionTreeDoc(CDruxDoc* owner, int nameId);
    void FixSectionInputLabel();
};

// The input tree of a column: the root "Column" and one node per input
// page; "Design Rotations and Actions " keeps the page 186 and opens the
// design points 626 grouped under it.
class CColumnTreeDoc : public CXSectionTreeDoc {
public:
    explicit CColumnTreeDoc(CDruxDoc* owner);
    CColumnTreeDoc(const CColumnTreeDoc&) = default;

    int LabelToViewId(int i) const override;
    CTreeDoc* Clone(CDruxDoc* owner) const override;
    bool OnItemActivated(int i) override;
    void InitTree() override;
};

// What the cross-section document needs of the layers above it: the
// results XML writer and the reader of the preferences record that files
// older than 6116 carry. Without them no XML is written, and such an old
// file is refused as damaged.
struct XSectionFileHooks {
    std::function<void(CDruxDoc& doc, Archive& xml)> writeResultsXml;
    // Reads the preferences record and leaves the program's own as it was.
    std::function<void(Archive& ar)> skipPreferences;
    // The snap-grid interval (spacing times line every) in x and y, mm.
    std::function<void(float& x, float& y)> gridInterval;
    // A text for the main window's status bar.
    std::function<void(const std::string& text)> showStatus;
};
XSectionFileHooks& XSectionFileHooksRef();

class CXSectionDoc : public CDruxDoc {
public:
    CXSectionDoc();
    CXSectionDoc(const CXSectionDoc&) = delete;
    // The undo copy and restore: the drawing, the trees and the data sets
    // (cloned), the origin, grid offset and drawing size. Results are not
    // copied.
    CXSectionDoc& operator=(const CXSectionDoc& other);
    ~CXSectionDoc() override;

    static CDruxDoc* CreateObject();

    // ------------------------------------------------ framework
    void Serialize(Archive& ar) override;
    void CheckFileHead(Archive& head) override;
    // TRUE forgets every calculated node.
    void SetModifiedFlag(bool modified = true) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    // The current design-code and materials documents take the section's
    // copies of their items when they hold no changes of their own (a
    // modified one keeps its edits, and the status bar says so); then the
    // file is written, and the results XML beside it.
    bool OnSaveDocument(const std::string& path) override;
    bool DoSave(const std::string& path, bool replace = true) override;

    // ------------------------------------------------ document kinds
    CTreeDoc* GetOutputTreeDoc() override { return outputTree_.get(); }
    // Report > Reset To Saved Format: the input's report (its graphics and
    // text) ticked, every other node clear, as a column's report starts
    // before anything is calculated.
    void ResetReportItems() override;
    CTreeDoc* GetInputTreeDoc() override { return inputTree_.get(); }
    int GetDefaultItemId() override { return 183; }
    CGridDataItemList* GetDataItemList() override;
    CGridDataItemList* GetItemList() override;
    CGridDataItem* GetDataItem(int id, int index) override;
    // The design code the section holds (item 17): its country, the
    // standard's name and the file's description.
    void GetDesignCodeInfo(std::string& name, std::string& codeTitle, std::string& description) override;
    void CopyFrom(CDruxDoc* other) override;
    CDruxDoc* Clone() override;
    int GetTemplateId() const override { return 230; }
    std::string GetFileExtension() const override { return ".kpx"; }
    bool ImportDesignCode(CDruxDoc* designCodeDoc) override;
    bool ImportMaterials(CDruxDoc* materialsDoc) override;
    // Calculate: the results every node of this version rests on, the
    // flexural capacity (see CalculateNode); the output tree shows the
    // node's colour at once. False when it failed.
    bool Calculate(bool force) override;
    // The drawing checks (overlapping solids or voids, solids not
    // connected, a void outside the solids) into the data sets' messages,
    // then the check and report of the data sets.
    bool CheckInput(int mode, int highestId, bool withResults) override;
    // The messages of the drawing checks alone, added to the data sets'
    // error list (emptied first); the number of errors among them.
    int CheckDrawing();
    // Every field of the section's input whose number is not a number or
    // is infinite (a damaged or hand-edited file): the shapes and bars of
    // the drawing whose size or place is one ("Rectangle 1"), then the
    // cells of its grids as their pages head them; empty when none is.
    std::vector<std::string> ListNonFiniteInput();
    // The messages the section's calculations posted (a column without
    // reinforcement, its slenderness without a length), each once, in the
    // order posted: the lines the report's Errors and Warnings page lists.
    std::vector<std::string> CalculationMessages();
    // True when a calculation posted the message of that string id.
    bool CalculationPosted(int msgId);

    // The shapes and bars of the drawing whose size or place is not a
    // number or is infinite, by name.
    std::vector<std::string> ShapesNotFinite() const;

    // "XSECTION".
    virtual std::string GetSignature() const { return "XSECTION"; }
    // The id of the general data item (183; a column's is 184).
    virtual int GetDataSetsId() const { return 183; }

    // ------------------------------------------------ content
    CXSectionShapeList& GetShapeList() { return shapeList_; }
    XSectionDataSets* GetDataSets() { return dataSets_.get(); }
    // Makes the data sets from the current defaults documents when there
    // are none.
    void EnsureDataSets();
    CFPoint GetOrigin() const { return origin_; }
    CFPoint GetGridOffset() const { return gridOffset_; }
    CFPoint GetViewSize() const { return viewSize_; }
    void SetViewSize(float width, float height) { viewSize_ = CFPoint(width, height); }
    CFPoint GetZoom() const { return zoom_; }
    void SetZoom(float x, float y) { zoom_ = CFPoint(x, y); }
    void GetScrollPosition(int32_t& x, int32_t& y) const {
        x = scrollX_;
        y = scrollY_;
    }
    void SetScrollPosition(int32_t x, int32_t y) {
        scrollX_ = x;
        scrollY_ = y;
    }
    // Stores the origin and recomputes the grid offset: for each direction
    // offset = p - ceil(p / interval) * interval, interval = grid spacing
    // times line every; marks the document modified.
    void SetOrigin(CFPoint p);
    // Empties the drawing: 3000 x 3000 mm, origin (0, 0).
    void ResetDrawing();
    // Moves every shape (and the origin) by (dx, dy) and makes the drawing
    // area (dx + dw, dy + dh) larger: the left and top borders move out by
    // dx and dy, the right and bottom ones by dw and dh. False, with
    // nothing changed, when a shift would push a shape past the left or
    // top border or the right or bottom border through a shape, or the
    // area would be narrower or lower than the shapes (reference lines
    // aside).
    bool ResizeDrawingArea(float dx, float dy, float dw, float dh);
    // The shift of the last resize that was carried out.
    CFPoint GetLastShift() const { return lastShift_; }

    // ------------------------------------------------ output tree
    virtual void BuildOutputTree();
    // The labels whose node starts a calculation.
    static bool IsCalculableNode(int labelId);
    // Colours the first node with the label and its children red (failed)
    // or black.
    void MarkNodeResult(int labelId, bool failed);
    const std::vector<int32_t>& GetCalculatedKeys() const { return calculatedKeys_; }
    // Calculates what the output-tree node of the label needs, unless it
    // is up to date and force is not set: "Flexural Capacity", the nodes
    // that rest on it ("Decompression", the stress checks, "Cracking
    // Moment": the capacity, then the node's own analysis), "Strain",
    // "Shear Design" and "Flexural Design". A drawing that fails its check
    // fails the node. The node's children turn red on failure and black on
    // success. False when the node failed or calculates nothing yet.
    bool CalculateNode(bool force, int labelId);
    // "Flexural Design": the section designed for the ultimate moment of
    // the design actions by the results item (red with the drawing check's
    // message on failure).
    bool CalculateFlexuralDesignNode(bool force);
    // The nodes of the further analyses, each run after the flexural
    // capacity: "Working Stress Check" (both bending directions with their
    // comments), "Transfer Stress Check" (the stress limits under the
    // transfer moments), "Decompression" (the uncracked transformed
    // section under the prestress alone, Mdec) and "Cracking Moment" (the
    // service stresses and Mcr of the gross section).
    static bool IsFurtherAnalysisNode(int labelId);
    // The further analysis of the node on the results item as the flexural
    // capacity left it; false when it could not be made.
    bool RunFurtherAnalysis(int labelId);
    // Takes the further analyses out of the calculated keys (the results
    // they were made on are made again).
    void ForgetFurtherAnalyses();
    // The results item's design of the section for the ultimate moment of
    // the design actions (both bending directions, from no design
    // reinforcement): the areas go into the design reinforcement's Area
    // cells, the tension record's and the compression steel's into the
    // result.
    FlexuralDesign DesignSectionForMoment();
    // The bar layers of the section (drawing y and area) that the
    // calculation takes when no shape of the drawing holds reinforcement;
    // a drawing with sets takes its own bars.
    void SetBarLayers(std::vector<SectionBarLayer> layers) { barLayers_ = std::move(layers); }
    const std::vector<SectionBarLayer>& GetBarLayers() const { return barLayers_; }
    // The results item of the section (made with the document).
    OutXSection* GetResultsItem() { return results_.get(); }
    // The beam-shear item of the section, made after the results item.
    OutBeamShear* GetShearItem() { return shear_.get(); }
    const FlexuralCapacity& GetFlexuralCapacity() const { return capacity_; }
    // The last flexural design ("Flexural Design" node): the area it found
    // is also in the design reinforcement's Area cell.
    const FlexuralDesign& GetFlexuralDesign() const { return design_; }

    // ------------------------------------------------ section commands
    // The texts of the property commands, as their message boxes show them.
    std::string SectionAreaText() const;
    std::string SectionCentroidText() const;
    std::string SectionPerimeterText() const;
    // Empty when no reference line stands away from 0.
    std::string SectionLengthsText() const;
    std::string CheckShapesText() const;
    // The commands: each shows its text in a message box.
    void OnSectionArea();
    void OnSectionCentroid();
    void OnSectionPerimeter();
    void OnSectionLengths();
    void OnCheckShapes();

    // Reads the head of a cross-section or column file (version, signature,
    // save time) for the file dialog's preview.
    static bool ReadFileHeader(const std::string& path, uint32_t& version, ArchiveDateTime& saved,
                               bool& isCrossSection);

protected:
    // The document's input tree in place of the cross section's own.
    void ReplaceInputTreeDoc(std::unique_ptr<CTreeDoc> tree) { inputTree_ = std::move(tree); }
    // The document's output tree model in place of the plain one.
    void ReplaceOutputTreeDoc(std::unique_ptr<CTreeDoc> tree) { outputTree_ = std::move(tree); }
    // A new data-set container for the document (with its items).
    virtual std::unique_ptr<XSectionDataSets> CreateDataSets();
    // What the loaded file asks of the document after SetModifiedFlag.
    virtual void AfterLoad() {}
    std::vector<int32_t>& CalculatedKeys() { return calculatedKeys_; }
    // The expected signature of a file of the version.
    virtual std::string ExpectedSignature(uint32_t version) const { return GetSignature(); }
    void LoadBody(Archive& ar, uint32_t version);
    void DisableMaterialsDefaults();
    // New choice lists for the general data's Design Code and Material
    // cells; the first entry the defaults the section holds when it was
    // read from a file or (saved) has just been written to one, or when a
    // new section holds others than the first file of the list names.
    void RefreshDefaultsFileChoices(bool saved = false);
    void MirrorDefaultsDocuments();
    // The section shapes alone (no reference lines), for the measurements.
    CShapeList SectionShapesCopy() const;

private:
    CXSectionShapeList shapeList_;
    std::unique_ptr<CTreeDoc> inputTree_;
    std::unique_ptr<CTreeDoc> outputTree_;
    std::unique_ptr<XSectionDataSets> dataSets_;
    CFPoint origin_;
    CFPoint viewSize_{3000.0f, 3000.0f};
    CFPoint lastShift_;
    CFPoint gridOffset_;
    CFPoint zoom_{0.5f, 0.5f};
    int32_t scrollX_ = 0;
    int32_t scrollY_ = 0;
    std::vector<int32_t> calculatedKeys_;
    std::vector<SectionBarLayer> barLayers_;
    FlexuralCapacity capacity_;
    FlexuralDesign design_;
    std::unique_ptr<OutXSection> results_;
    std::unique_ptr<OutBeamShear> shear_;
};

// The graphical-input document (kind 231): a cross section drawn for the
// frame input, in files of its own extension.
class CGraphicInputDoc : public CXSectionDoc {
public:
    static CDruxDoc* CreateObject();
    int GetTemplateId() const override { return 231; }
    std::string GetFileExtension() const override { return ".kpg"; }
    int GetDefaultItemId() override { return 42; }
    CDruxDoc* Clone() override;
};
