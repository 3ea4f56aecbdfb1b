// The columns and supports of the frame (data item 2, grid 2): what stands
// at every support line: the support type, the columns above and below with
// their heights and sizes, the column capital, the transverse column
// spacing, the column options of the analysis and the transverse data of
// the punching-shear check, and the grid line reference of each support.
//
// Supports are numbered 1 to N (the spans data set's numOfSupports); grid
// record r is support r + 1; index 0 of every per-support array is not
// used. Arrays [i][k] hold the column above the floor at k = 1 and the
// column below at k = 2. Y/N options are one-byte 'Y'/'N' values. Lengths
// in mm, stresses in MPa, percentages as numbers.
//
// A column is circular (a diameter) or rectangular (a width across the
// frame and a length along it); `parallelDimension` is its dimension along
// the frame: the diameter when that is above 0, else the length.
#pragma once

#include <string>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"
#include "foundation/UnitConverter.h"
#include "input/geometry/GeometryCommon.h"

class FrameDataSets;
struct NewFrameSettings;

class InColumnsDataSet : public FrameItemDataSet {
public:
    InColumnsDataSet(const NewFrameSettings& settings, CGridDataItemList* owner);
    InColumnsDataSet();
    InColumnsDataSet(const InColumnsDataSet&) = default;
    InColumnsDataSet& operator=(const InColumnsDataSet&) = default;
    // Takes over a copy that a record was read into.
    InColumnsDataSet& operator=(InColumnsDataSet&&) = default;

    // ------------------------------------------------ cell interface
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    // Rebuilds the row titles; N.
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    // Posts the findings of the input check to the frame's error list;
    // TRUE when none of them is an error.
    bool CheckInput() override;
    // The rules of an accepted edit; with noApply 0 the geometry changes
    // are applied at once (true), otherwise they are left to the caller
    // (false).
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override { return false; }
    int GetRecordAtX(float location, int currentRecord) override { return GetSupportIndexAtX(location); }

    // ------------------------------------------------ span changes
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;

    // ------------------------------------------------ file
    void Serialize(Archive& ar) override;
    // The columns' part of a legacy text frame file; frameKind "B" marks a
    // braced frame.
    void ReadLegacyColumns(Archive& ar, int mode, float version, const std::string& frameKind);

    // ------------------------------------------------ supports
    // Recomputes columnExists of a support; 1 when it changed.
    int UpdateColumnExists(int support);
    // True when some support has a column above or below.
    bool HasColumns();
    // The number of supports (the spans data set's).
    int GetSupportCount() const;

    // ------------------------------------------------ grid references
    // "" outside 0..N + 1, "0" for 0, "%d" for N + 1, else the reference.
    std::string GetGridReference(int support) const;
    // "%d", or "%d - reference" when they differ (supports 1 to N).
    std::string GetColumnLabel(int support) const;
    // "#n" as a number, any other text by FindColumnIndex; -1 when none.
    short ParseColumnReference(const std::string& text) const;
    // The support a text names (0 to N + 1); -1 when none.
    int FindColumnIndex(const std::string& text) const;
    // A location text "reference;distance" or a distance alone (not
    // columnOnly) or a reference alone (columnOnly); distances in unitId.
    bool ParseColumnLocation(const std::string& text, bool columnOnly, int unitId, int* column, float* distance,
                             int* partCount) const;
    // Whether the references of supports 1..count form a consecutive
    // numbered (isNumeric) or lettered sequence.
    bool GetGridReferenceScheme(bool* isNumeric, int count) const;
    // True when a reference of supports 1..N is empty or repeated, or (a
    // probe given) when the probe equals one of them.
    bool HasDuplicateGridReference(const std::string& probe) const;
    // Follows the insertion or removal of count supports at index at.
    void RenumberGridReferences(int at, int count, bool inserting, int oldSupportCount);

    // ------------------------------------------------ rules and sketches
    void RebuildRecordGraphics(int first, int last);
    void BuildRecordGraphic(int record, int pane) override;
    // The column sketch of the record in the pane: 0 none, 1 a circle of
    // diameter *along, 2 a rectangle *along by *across.
    int GetSketchKind(int record, int pane, float* along, float* across, bool* placeholder) const;
    void UpdateEndSpanWidth(int support);
    void ResetLateralDistribution(int first, int last);
    // Short forms the container uses: the pending change of a support.
    short GetChangeMark(int support) const { return pendingColumnChange.Get(support); }
    void SetChangeMark(int support, short mark) { pendingColumnChange.At(support) = mark; }

    // ------------------------------------------------ members (grid field)
    MultiDimArray<CStr> gridReference;            // 0, [n + 3]
    MultiDimArray<short> supportType;             // 1: 0 Knife-Edge, 1 Fixed, 2 Column
    MultiDimArray<float> columnHeightAbove;       // 2, [n + 3]; -1 fixed
    MultiDimArray<float> columnDiameter;          // 3 (k 1), 7 (k 2), [n + 2][3]
    MultiDimArray<float> columnWidth;             // 4, 8, [n + 3][3]
    MultiDimArray<float> columnLength;            // 5, 9, [n + 2][3]
    MultiDimArray<float> columnHeightBelow;       // 6, [n + 3]
    MultiDimArray<float> transverseSpacing;       // 10, [n + 3]
    MultiDimArray<float> capitalDepth;            // 11, [n + 3]
    MultiDimArray<char> pinBaseBelow;             // 12
    MultiDimArray<float> stiffnessPercent;        // 13
    MultiDimArray<char> bracedFrame;              // 14
    MultiDimArray<char> shorteningRestrained;     // 15
    MultiDimArray<char> punchingCheck;            // 16
    MultiDimArray<float> transverseDepthDifference;  // 17
    MultiDimArray<float> transverseVc;            // 18
    MultiDimArray<float> transversePrestress;     // 19
    MultiDimArray<float> parallelDimension;       // [n + 2][3]
    MultiDimArray<short> columnExists;
    MultiDimArray<short> pendingColumnChange;     // -1: nothing pending; not stored
    MultiDimArray<float> auxColumnValues;         // [n + 2][3]
    MultiDimArray<float> auxColumnPercent;
    MultiDimArray<CStr> rowLabels;                // row titles, [N + 1]
    geomdata::ReservedBlock reserved;

private:
    void SetUpGrid();
    void LoadRecord(Archive& ar);
    void CreateArrays(int n);
    // Every per-support array but the references and the row titles.
    template <class F>
    void ForEachSupportArray(F&& f);
    // Tails of the edit rules.
    void FinishSupportEdit(int record, int support);
    void FinishDimensionEdit(int record, int support);
};

// The columns data set of the frame document the program currently works
// on; null when there is none.
InColumnsDataSet* GetActiveColumnsDataSet();
// The unit "#" source of the unit formats: the supports of the active
// frame's columns data set.
const SupportReferenceSource& ActiveFrameSupportReferences();
