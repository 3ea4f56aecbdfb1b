// The concrete elements of the frame (data item 7): prismatic pieces of
// concrete, solid or void, that run along the frame between two end
// locations and are added to or cut out of the section of the layers.
//
// Kinds (the first index of the element arrays): 0 trapezoidal (grid 92),
// 1 circular (grid 93), 2 the ribs of metal-decking sheets, which the
// reinforcement input writes and no grid shows. Records of a kind are
// numbered 1..count; index 0 of the record dimension is never a record and
// grid record r is index r + 1.
//
// An end lies at the start of its reference column's span slot
// (`spanPosition`[k][1]) plus its distance. The members of a group stand
// evenly spaced from groupWidthLeft to groupWidthRight across the frame.
#pragma once

#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"

class CShapeList;
class FrameDataSets;
struct NewFrameSettings;

// One element; 64 bytes in the frame file, in this order.
struct ElementRecord {
    short solidVoid = 0;  // 0 solid, 1 void
    float depthToCentroid = 0.0f;
    float diameter = 0.0f;
    float reservedFloat = 0.0f;
    float depthTop = 0.0f;
    float elementDepth = 0.0f;
    float widthTopLeft = 0.0f;
    float widthTopRight = 0.0f;
    float widthBottomLeft = 0.0f;
    float widthBottomRight = 0.0f;
    short leftReferenceColumn = 0;
    float leftDistance = 0.0f;
    short rightReferenceColumn = 0;
    float rightDistance = 0.0f;
    short numberInGroup = 1;
    float groupWidthLeft = 0.0f;
    float groupWidthRight = 0.0f;
    int flags = 0;  // bit 0 a void, bit 2 a circular element

    static constexpr unsigned kArchiveMinBytes = 64;
    void Serialize(Archive& ar);
    friend bool operator==(const ElementRecord&, const ElementRecord&) = default;
};

class InElementsDataSet : public FrameItemDataSet {
public:
    static constexpr int kTrapezoidalGrid = 92;
    static constexpr int kCircularGrid = 93;
    // The most elements of one kind the grids take.
    static constexpr int kMaxElements = 100;

    InElementsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InElementsDataSet();
    InElementsDataSet(const InElementsDataSet&) = default;
    InElementsDataSet& operator=(const InElementsDataSet&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    // The elements record of the frame file. A record that does not fit
    // (damaged arrays, counts beyond the tables) is refused and leaves the
    // data set as it was.
    void Serialize(Archive& ar) override;
    // Check Logic: every element's ends in order (15160) and a valid
    // section of layers and elements at both ends of every segment of the
    // frame model (14999). True when nothing was posted.
    bool CheckInput() override;
    // The elements' section of a legacy text frame file: an element table
    // (13 numbers a row) and a section table (6 a row). Mode 1 stores what
    // is read; any other mode reads the same tokens and drops them.
    void ReadLegacy(Archive& ar, int mode, float version);

    // ------------------------------------------------ cell interface
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;

    // ------------------------------------------------ commands
    // Adds a solid (0) or void (1) element of kind 0 or 1 before grid
    // record `record` (0-based; outside the rows: appended).
    bool AddElement(int solidVoid, int kind, int record);
    // Deletes count elements from grid record first (0-based); false when
    // the range runs past the last element.
    bool DeleteElements(int kind, int first, int count);
    // Copies grid records (0-based) into the data set's own clipboard.
    bool CopyElements(int kind, const std::vector<int>& records);
    // Inserts the clipboard's records before array index position (< 1:
    // appended); false when the clipboard holds another kind.
    bool PasteElements(int kind, int position);
    bool CanPaste(int kind) const;
    bool ClearClipboard();
    // The steps show the descriptions of the elements of the kind again.
    void UpdateStepDescriptions(int kind);

    // ------------------------------------------------ shapes given in the dialogs
    // An element's shape and place written into record `record` (1-based)
    // of a kind: the trapezium by its top-left corner (x across from the
    // centreline, y down from the datum), its top and bottom widths, how far
    // the bottom-left corner lies left of the top-left one and its height;
    // the circle by its centre and radius; the group by its count, the
    // reference line of its first member and the spacing. Only values that
    // differ change; when any did, the grid is marked and the frame's
    // geometry changes are applied. False for a record outside the kind.
    bool SetTrapezoidElement(int record, float x, float y, float topWidth, float bottomWidth, float bottomOffset,
                             float height, float reference, float spacing, short leftColumn, float leftDistance,
                             short rightColumn, float rightDistance, bool solid, int count);
    bool SetCircleElement(int record, float centreX, float centreY, float radius, float spacing, short leftColumn,
                          float leftDistance, short rightColumn, float rightDistance, bool solid, int count);
    // The same values read from record `record` (1-based): for the
    // trapezium x = group left width - top-left width, y = depth to top,
    // top width = top left + top right, bottom width = bottom left + bottom
    // right, bottom offset = bottom left - top left, height = element
    // depth, reference = group left width; for the circle x = group left
    // width - radius, y = depth to centroid - radius, radius = diameter /
    // 2. The spacing is (group right - group left) / (count - 1) with two
    // members or more, else 0. False for a record outside the kind.
    bool GetTrapezoidElement(int record, float* x, float* y, float* topWidth, float* bottomWidth, float* bottomOffset,
                             float* height, float* reference, float* spacing, bool* solid, int* count) const;
    bool GetCircleElement(int record, float* x, float* y, float* radius, float* spacing, bool* solid,
                          int* count) const;
    // The frame's cross-section where an element with these ends begins
    // (left distance past the start of the left reference column's span
    // slot), on design strip 1 after that place, without element `record`
    // (1-based) of the kind: the list is emptied and filled by the frame
    // model. False, with the list untouched, for a kind other than 0 or 1
    // or a record outside the kind.
    bool BuildSectionShapes(CShapeList& list, short leftColumn, float leftDistance, short rightColumn,
                            float rightDistance, int kind, int record);

    // ------------------------------------------------ span changes
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;
    // After span lengths changed: elements wholly before the frame's start
    // go, ends beyond the frame are brought back to it.
    void FitElementsToFrame();
    // The name the container calls it by.
    void FitElementsToSpans(int flag) { FitElementsToFrame(); }
    // Every element's pictures are built again when a pane next asks for
    // them (kind 0 in sub-grid 0, kind 1 in sub-grid 1 of the cache).
    void RebuildElementSketches();
    // An element's pictures: the section at its left end (pane 0) and at
    // its right end (pane 1), each with the frame's concrete there, every
    // other element that runs through it and the element's own members.
    void BuildRecordPicture(int record, int subGrid) override;
    // The members of element r (1-based) of a kind in blue, each on its
    // reference line, into the record's picture of the pane.
    void AddMemberSketches(int kind, int r, int pane);

    // ------------------------------------------------ queries
    short GetElementCount(int kind) const { return elementCount.Get(kind); }
    void SetElementCount(int kind, short count) { elementCount.At(kind) = count; }
    // The left and right end of an element along the frame (spanPosition
    // system).
    float GetLeftEnd(int kind, int record) const;
    float GetRightEnd(int kind, int record) const;
    // The grid of a kind (92, 93; -1 for kind 2) and the kind of a grid.
    static int GridOfKind(int kind) { return kind == 0 ? kTrapezoidalGrid : kind == 1 ? kCircularGrid : -1; }
    static int KindOfGrid(int gridId) { return gridId == kTrapezoidalGrid ? 0 : gridId == kCircularGrid ? 1 : -1; }

    // ------------------------------------------------ members
    MultiDimArray<CStr> elementDescription;       // [kind 0..2][record]
    MultiDimArray<ElementRecord> elementRecords;  // [kind 0..2][record]
    MultiDimArray<short> elementCount;            // [kind 0..2]
    MultiDimArray<CStr> trapezoidalRowTitles;     // [count0 + 1], not stored
    MultiDimArray<CStr> circularRowTitles;        // [count1 + 1], not stored
    int32_t reservedInts[8] = {};
    int16_t reservedShorts[8] = {};
    int pendingTrapezoidWidths = 0;
    short clipboardKind = -1;
    MultiDimArray<ElementRecord> clipboardRecords;
    MultiDimArray<CStr> clipboardDescriptions;

private:
    // Both element arrays to a record extent, contents kept.
    void ResizeRecords(int extent);
    // Removes n records at index g of a kind from both arrays.
    void RemoveRecords(int kind, int g, int n);
    // Inserts n default records at index g of a kind in both arrays.
    void InsertRecords(int kind, int g, int n);
    void HighlightCell(int kind, int record, int field);
    // The field numbers of an end's support and distance cells in a kind's
    // grid.
    static int LeftSupportField(int kind) { return kind == 0 ? 8 : 4; }
    static int RightSupportField(int kind) { return kind == 0 ? 10 : 6; }
};
