// The pattern pages of the cross-section drawing palette: when one
// reinforcement set is selected in the editor, the palette shows the page
// of the set's pattern with the pattern's own values (covers, numbers of
// bars, spacings, offsets, angles and the pattern's check boxes), its
// distance to end and, for tendons, its tendon force. As on the shape
// pages, a value is applied the moment it is committed (Tab, Enter or a
// click elsewhere; a click on a check box or a radio button): the set's
// bars are placed anew by the changed pattern, the editor repaints and one
// undo step is recorded. A value outside its field's range is refused
// with the field's message and the focus stays in the field; so is a
// pattern whose bars cannot be placed (the pattern's own message) or would
// overlap. Nothing changes then.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/XSectionPropertyPages.h"

struct ReinPattern;
class CReinLine;

// One field of a pattern page and where the pattern keeps its value.
struct FormulaField {
    enum Kind : int {
        length,    // mm, shown in the length unit
        count,     // a whole number of bars
        angleRad,  // shown in degrees, kept in radians
        angleDeg,  // shown in degrees, kept in degrees
        flag,      // a check box, 0 or 1
        mode,      // the radio pair "Rounded Distance" / "Max Distance", 0 or 1
    };
    int id = 0;
    Kind kind = length;
    int labelText = 0;  // string id of the label (check box and radio text for flags)
    float lo = 0.0f, hi = 0.0f;
    int param = 0;  // index of the value among the pattern's own fields
    // The field (a length or a count) a check box stands beside; 0 for a
    // row of its own.
    int beside = 0;
};

// The set a pattern page shows: the only selected set of the document,
// with its owner shape or reinforcement line and its place among the
// holder's sets.
struct SelectedSet {
    CShape2D* owner = nullptr;
    CReinLine* line = nullptr;
    int setIndex = -1;
    bool Found() const { return owner || line; }
};
SelectedSet FindSingleSelectedSet(CXSectionDoc& doc);

// The base of the pattern pages: the shared distance to end (3301) and
// tendon force (3481), the fields of its pattern and the commit of a value
// to the selected set.
class CFormulaFormBase : public CDlgBase, public CPalettePageImp {
public:
    enum : int {
        kGroupBox = 3479,
        kDistanceToEnd = 3301,
        kTendonForceLabel = 3480,
        kTendonForce = 3481,
        kRoundedDistance = 3247,
        kMaxDistance = 3248,
        kDirection = 1044,
        kSide1Caption = 3282,
        kSide2Caption = 3283,
        kArcCaption = 3290,
        kCover = 1091,
        kLabelOffset = 10000,  // a field's label: its id plus this
    };
    // patterns: the pattern ids the page shows (the first is the page's
    // own; a trapezium's patterns show on the rectangle's pages).
    CFormulaFormBase(int templateId, XSectionPageHost host, std::vector<int32_t> patterns,
                     std::vector<FormulaField> fields);

    bool Serves(int32_t patternId) const;
    const std::vector<FormulaField>& Fields() const { return fields_; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int controlId) override;
    void OnKillFocus(int controlId) override;
    void PreTranslateMessage(int message) override;

    bool FilterKey(int key) override;
    bool CommitEdit(int controlId) override;
    void AttachUnitLabels() override;

    // Shows the selected set's values; false when the selected set is not
    // one of the page's patterns.
    bool Fill();
    // Ctrl+D or Ctrl+R in a field of a group (the covers, the numbers or
    // the spacings of the sides): the field's value in every field of the
    // group, applied to the set as one step. A length that does not read
    // or is negative gives 0; a number of bars must be a whole number
    // above 0, else nothing changes. False when nothing was filled.
    bool FillGroup(int controlId);

protected:
    void DoDataExchange(DlgExchange& dx) override;
    // The checks across fields, after every field passed its range: false
    // with the message shown and the focus on the field it names.
    virtual bool CheckValues();
    // Captions, hidden sides and the like, for the set's owner shape and
    // pattern (not called for a reinforcement line's set).
    virtual void AdjustToOwner(const CShape2D& owner, const ReinPattern& pattern);
    // The "No Bar" boxes switch their spacing field off.
    void ApplyNoBarBoxes();
    // The cover row of the circle's number-of-bars, spacing and angle
    // pages: hidden for a complete FRP choice of the set's material (the
    // strips lie on the face), shown for every other.
    void ShowCoverRow(const ReinPattern& pattern);
    void AddFillGroup(int first, int last) { fillGroups_.emplace_back(first, last); }
    // The first group holding the control; -1 for none.
    int FindFillGroup(int controlId) const;
    // The page's value of a field.
    float Value(int id) const;
    const FormulaField* Field(int id) const;
    bool IsTextField(int id) const;
    // Applies the values to the selected set: true when accepted (also
    // when nothing changed).
    bool Apply(int focusId);
    bool Refuse(int controlId, int messageId);

    XSectionPageHost host_;
    std::vector<int32_t> patterns_;
    std::vector<FormulaField> fields_;
    std::map<int, float> values_;
    float distanceToEnd_ = 10000.0f;
    float tendonForce_ = 0.0f;
    int forceUnit_ = 0;
    // The "No Bar" box of each spacing field it switches off.
    std::vector<std::pair<int, int>> noBarBoxes_;
    // The groups of fields Ctrl+D fills: first and last control id.
    std::vector<std::pair<int, int>> fillGroups_;
};

// The number-of-bars page of a rectangle or trapezium: with corner bars a
// side of one bar between two sides with bars cannot be placed.
class CDlgReinRect1 : public CFormulaFormBase {
public:
    explicit CDlgReinRect1(XSectionPageHost host);

protected:
    bool CheckValues() override;
    void AdjustToOwner(const CShape2D& owner, const ReinPattern& pattern) override;
};

// The spacing page of a rectangle or trapezium: at least one side keeps
// its bars.
class CDlgReinRect2 : public CFormulaFormBase {
public:
    explicit CDlgReinRect2(XSectionPageHost host);

protected:
    bool CheckValues() override;
    void AdjustToOwner(const CShape2D& owner, const ReinPattern& pattern) override;
};

// The pages of a quadrant circle name their straight sides by the
// quadrant's direction.
class CDlgReinQuadCircle1 : public CFormulaFormBase {
public:
    explicit CDlgReinQuadCircle1(XSectionPageHost host);

protected:
    void AdjustToOwner(const CShape2D& owner, const ReinPattern& pattern) override;
};

class CDlgReinQuadCircle2 : public CFormulaFormBase {
public:
    explicit CDlgReinQuadCircle2(XSectionPageHost host);

protected:
    bool CheckValues() override;
    void AdjustToOwner(const CShape2D& owner, const ReinPattern& pattern) override;
};

// The pages without checks of their own.
std::unique_ptr<CFormulaFormBase> MakeReinCircle1(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinCircle2(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinCircle3(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinCircle4(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinRect6(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinQuadCircle6(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinCircle5(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinLine1(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinLine2(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinLine3(XSectionPageHost host);
// The pages of FRP strips (sets read from a file: the pattern dialog
// places no FRP).
std::unique_ptr<CFormulaFormBase> MakeReinRect3(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinRect4(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinQuadCircle3(XSectionPageHost host);
std::unique_ptr<CFormulaFormBase> MakeReinQuadCircle4(XSectionPageHost host);

// The continuous mesh page of a rectangle or trapezium, and the mesh page
// of a quadrant circle: at least one side keeps its mesh.
class CDlgReinRect5 : public CFormulaFormBase {
public:
    explicit CDlgReinRect5(XSectionPageHost host);

protected:
    bool CheckValues() override;
    void AdjustToOwner(const CShape2D& owner, const ReinPattern& pattern) override;
};

class CDlgReinQuadCircle5 : public CFormulaFormBase {
public:
    explicit CDlgReinQuadCircle5(XSectionPageHost host);

protected:
    bool CheckValues() override;
    void AdjustToOwner(const CShape2D& owner, const ReinPattern& pattern) override;
};

// The captions of a quadrant circle's straight sides (string ids) for its
// direction 0 "NW" to 3 "SW".
void QuadSideCaptions(int direction, int& side1, int& side2);
