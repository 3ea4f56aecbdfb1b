// The reinforcement pattern dialogs of the cross-section editor: the
// reinforcement material chosen in a cascade of lists filled from the
// section's materials (type, then the bar type, size and bundle, the mesh
// type and size, or the size, type, anchorage and strand count of
// prestressing steel), a pattern chosen from the list of the host shape's
// patterns, and the pattern's page of covers, counts, spacings and offsets
// (with the tendon force for prestressing steel).
// OK checks the page and places the bars on a copy of the set; the dialog
// stays open, with the field's message and the focus on it, when the values
// are refused, so that nothing is placed. The editor reads `set` after OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/DlgBase.h"
#include "xsection/geometry/Reinforcement.h"

class CReinLine;
class CShape2D;
class CXSectionDoc;

namespace reindlg {
// The levels of the material cascade and their captions.
constexpr int kLevel1 = 3252, kLevel2 = 3253, kLevel3 = 3254, kLevel4 = 3255, kLevel5 = 3256, kLevel6 = 3257;
constexpr int kCaptionOffset = 6;
// The list of the patterns (pages) of the host.
constexpr int kPatternList = 1003;

// The fields of the pages. Their labels take the ids 1000 above them, so
// no field lies in 5001 to 6100.
enum Field : int {
    // "Number of Bars" of a rectangle.
    kRectCoverLeft = 4001,
    kRectCoverRight,
    kRectCoverTop,
    kRectCoverBottom,
    kRectBarsLeft,
    kRectBarsRight,
    kRectBarsTop,
    kRectBarsBottom,
    kRectNoCorner,
    kRectConvert,
    // "General Bar" of every shape.
    kOffsetX = 4101,
    kOffsetY,
    kOffsetDirection,
    // "Number of Bars" of a circle.
    kCircleCount = 4201,
    kCircleCover,
    kCircleStartAtTop,
    kCircleConvert,
    // "General Angle Bar" of a circle.
    kAngleBarAngle = 4251,
    kAngleBarCover,
    kAngleBarDirection,
    // "Spacing of Bars" of a circle.
    kCircleSpacing = 4301,
    kCircleSpacingCover,
    kCircleSpacingStartAtTop,
    kCircleSpConvert,
    // "Number of Bars" of a quadrant circle.
    kQuadCoverSide1 = 4401,
    kQuadCoverSide2,
    kQuadCoverArc,
    kQuadBarsSide1,
    kQuadBarsSide2,
    kQuadBarsArc,
    kQuadNoCorner,
    kQuadConvert,
    // "Spacing of Bars" of a rectangle or trapezium; each "No Bar" sits
    // beside its side's spacing.
    kRectSpCoverLeft = 4501,
    kRectSpCoverRight,
    kRectSpCoverTop,
    kRectSpCoverBottom,
    kRectSpLeft,
    kRectSpRight,
    kRectSpTop,
    kRectSpBottom,
    kRectSpMaxDistance,
    kRectSpNoCorner,
    kRectSpNoBarLeft,
    kRectSpNoBarRight,
    kRectSpNoBarTop,
    kRectSpNoBarBottom,
    kRectSpConvert,
    // "Spacing of Bars" of a quadrant circle.
    kQuadSpCoverSide1 = 4801,
    kQuadSpSide1,
    kQuadSpCoverSide2,
    kQuadSpSide2,
    kQuadSpCoverArc,
    kQuadSpArc,
    kQuadSpMaxDistance,
    kQuadSpNoCorner,
    kQuadSpNoBarSide1,
    kQuadSpNoBarSide2,
    kQuadSpNoBarArc,
    kQuadSpConvert,
    // "Number of Bars" of a reinforcement line.
    kLineCover = 4601,
    kLineStartCover,
    kLineEndCover,
    kLineCount,
    kLineNoCorner,
    // "Convert to individual bars": the set's bars go to the shapes under
    // the line, one set a bar.
    kLineConvert,
    // "Spacing of Bars" of a reinforcement line.
    kLineSpacingCover = 4701,
    kLineSpacingStartCover,
    kLineSpacingEndCover,
    kLineSpacing,
    kLineSpacingNoCorner,
    kLineSpacingConvert,
    // "Continuous" mesh of a rectangle or trapezium; each "No Mesh" sits
    // beside its side's cover.
    kRectMeshCoverLeft = 6101,
    kRectMeshCoverRight,
    kRectMeshCoverTop,
    kRectMeshCoverBottom,
    kRectMeshNoLeft,
    kRectMeshNoRight,
    kRectMeshNoTop,
    kRectMeshNoBottom,
    // "Cover" mesh of a circle.
    kCircleMeshCover = 6201,
    // "Mesh Covers" of a reinforcement line.
    kLineMeshCover = 6301,
    kLineMeshStartCover,
    kLineMeshEndCover,
    // "Mesh Covers" of a quadrant circle; each "No Mesh" beside its cover.
    kQuadMeshCoverSide1 = 6401,
    kQuadMeshCoverSide2,
    kQuadMeshCoverArc,
    kQuadMeshNoSide1,
    kQuadMeshNoSide2,
    kQuadMeshNoArc,
};
// The label of a field.
constexpr int kLabelOffset = 1000;
// The distance to end, shared by every page.
constexpr int kDistanceToEnd = 4901;
// The force of each tendon, shared by every page of prestressing steel.
constexpr int kTendonForce = 4902;
// "Repeat Data": the value of the field last in the focus to its group.
constexpr int kRepeatData = 33717;
}  // namespace reindlg

// The base of the shape dialogs: the cascade, the pattern list and the
// switching between pages.
class CSwitchDlg : public CDlgBase {
public:
    CSwitchDlg(CXSectionDoc& doc, const CShape2D& shape, void* parent = nullptr);
    // The dialog of a reinforcement line.
    CSwitchDlg(CXSectionDoc& doc, const CReinLine& line, void* parent = nullptr);

    bool OnInitDialog() override;
    void OnSelChange(int controlId) override;
    bool OnCommand(int controlId) override;
    void OnOK() override;
    void PreTranslateMessage(int message) override;


    // The selected rows of the levels up to the first without a selection.
    std::vector<int32_t> GetBarData() const;
    // The page ids of the host's patterns, in list order.
    const std::vector<int>& GetPages() const { return pages_; }
    // The page shown; 0 when none (after FRP was chosen).
    int GetCurrentPage() const { return currentPage_; }
    void SelectPage(int pageId);

    // Opens the dialog on a set of the host (modify mode): its material
    // chosen, its pattern's page shown with the pattern's values. False, and
    // the dialog stays in add mode, for a set the pages cannot show (no
    // pattern, another material than reinforcing bars, another pattern).
    bool SetModify(const CReinforcement& existing);
    bool IsModify() const { return modifyId_ != 0; }

    // "Repeat Data": the value of the page field that had the focus last
    // goes to every field of its group (the covers, the numbers of bars or
    // the spacings of the sides). A length that does not read or is
    // negative gives 0; a number of bars must be a whole number above 0,
    // else the group is left as it was. False when nothing was filled (no
    // page, a field of no group, a refused number); the focus goes back to
    // the field when it was filled.
    bool RepeatFocusedValue();
    // The page field that had the focus last; 0 when none has had it.
    int GetLastFocusedField() const { return lastField_; }
    // False exactly when the choice is FRP with its type and size (three
    // entries, the first FRP): the pages hide their "Cover:" field then.
    bool UsesCover() const;
    void OnSetFocus(int controlId) override;

    // The set made by OK: the pattern and its bars placed on the host.
    CReinforcement set;
    // OK was pressed with the page's "Convert to individual bars" ticked:
    // the set is to be split into one set a bar once it is added.
    bool convertToBars = false;
    bool ConvertsToIndividualBars() const { return convertToBars; }

protected:
    // The patterns of the host kind (page ids) for bars and prestressing
    // steel, and for mesh.
    virtual std::vector<int> BarPatterns() const = 0;
    virtual std::vector<int> MeshPatterns() const = 0;

private:
    void BuildControls();
    void AddField(int id, int labelId, int row, bool check = false);
    void OnTypeChanged();
    void OnLevel2Changed();
    void OnLevel3Changed();
    void OnLevel4Changed();
    void OnLevel5Changed();
    void LoadPages(bool mesh);
    void ClearPages();
    void ShowLevel(int levelId);
    void SetLevel(int levelId, const std::string& caption, const std::vector<std::string>& rows, int selection);
    void ShowPageFields();
    // The direction of a bar applies to a bundle: its field is on only when
    // the bundle row holds two or three bars, and says why when it is off.
    void AdjustDirection();
    // The fields of the current page's group that holds the field (empty
    // when none does).
    std::vector<int> FillGroupOf(int controlId) const;
    // The page that shows a pattern of the id (a trapezium's pattern on the
    // rectangle's page); 0 when none of the host's pages does.
    int PageOf(int32_t patternId) const;
    void RestoreSelection(const std::vector<int32_t>& barData);
    void LoadPageValues(int pageId, const std::vector<uint32_t>& fields);
    std::vector<int> FieldsOf(int pageId) const;
    // The page's pattern fields from its edits; false with the field's
    // message shown and the focus on it.
    bool ReadPage(std::vector<uint32_t>& fields);
    bool Refuse(int controlId, int messageId);
    bool ReadNumber(int controlId, float& value);

    CXSectionDoc& doc_;
    const CShape2D* shape_ = nullptr;
    const CReinLine* line_ = nullptr;
    std::vector<int> pages_;
    int currentPage_ = 0;
    // -1 none, 0 bar patterns, 1 mesh patterns.
    int pageGroup_ = -1;
    // The set opened in modify mode: its pattern id, material, values.
    int32_t modifyId_ = 0;
    std::vector<int32_t> modifyBarData_;
    std::vector<uint32_t> modifyFields_;
    float modifyDistanceToEnd_ = 0.0f;
    float modifyTendonForce_ = 0.0f;
    int lastField_ = 0;
};

class CReinRectDlg : public CSwitchDlg {
public:
    using CSwitchDlg::CSwitchDlg;

protected:
    std::vector<int> BarPatterns() const override;
    std::vector<int> MeshPatterns() const override;
};

class CReinCircleDlg : public CSwitchDlg {
public:
    using CSwitchDlg::CSwitchDlg;

protected:
    std::vector<int> BarPatterns() const override;
    std::vector<int> MeshPatterns() const override;
};

class CReinLineDlg : public CSwitchDlg {
public:
    using CSwitchDlg::CSwitchDlg;

protected:
    std::vector<int> BarPatterns() const override;
    std::vector<int> MeshPatterns() const override;
};

class CReinQuadCircleDlg : public CSwitchDlg {
public:
    using CSwitchDlg::CSwitchDlg;

protected:
    std::vector<int> BarPatterns() const override;
    std::vector<int> MeshPatterns() const override;
};
