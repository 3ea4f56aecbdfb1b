// The steps of the frame (data item 8): locations along the frame where the
// levels of the concrete layers and elements (vertical table, grid 95) and
// their widths (horizontal table, grid 94) change abruptly or over a taper.
// Grid 8 lists the steps, one row per step; grids 94 and 95 show the tables
// of one step (sub = step - 1).
//
// Steps are numbered 1..numOfSteps; every per-step table has numOfSteps + 1
// entries and entry 0 holds no step. A step's location is the start of span
// slot referenceColumn plus its distance. The rows of step s are rows
// 0..lastVerticalRow[s] (lastHorizontalRow[s]) of its tables; the row
// dimension of a kind's three tables has one extent for all steps.
//
// Step rows: shapeKind -2 the heading row "Element", -1 no row, 0 a layer,
// 1 the beam-flange width and 2 the middle-strip width of layer 4 (horizontal
// only), 3 a trapezoidal and 4 a circular element. Attribute codes: 0 top
// level, 1 bottom level, 2 circle centroid level, 3 circle diameter
// (vertical); 4 to 7 the top-left, top-right, bottom-left and bottom-right
// widths, 8 the circle centroid across the section (horizontal).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

// One step (grid 8). 8 bytes; 6 before 6013 (no step type).
struct StepRecord {
    short referenceColumn = 0;
    float distance = 0.0f;  // mm from the reference column
    short stepType = 0;     // 0 "Flexible Step", 1 "Rigid Step"

    static constexpr unsigned kArchiveMinBytes = 6;
    void Serialize(Archive& ar);
    friend bool operator==(const StepRecord&, const StepRecord&) = default;
};

// One row of a step's vertical or horizontal table. 21 bytes; 22 before
// 6010 (the flag as 16 bits).
struct StepAttributeRecord {
    short shapeKind = -1;
    short shapeIndex = 0;  // layer number, or element number in its group; -2 on the heading row
    char stepThis = 'N';   // 'Y' or 'N'; 0xFE on the heading row
    float stepOffset = 0.0f;   // from the step location, mm
    float stepSize = 0.0f;     // depth (positive down) or width (positive outward)
    float taperLength = 0.0f;  // from the stepped point, signed
    float fallSize = 0.0f;     // over the taper length

    static constexpr unsigned kArchiveMinBytes = 21;
    void Serialize(Archive& ar);
    friend bool operator==(const StepAttributeRecord&, const StepAttributeRecord&) = default;
};

class InStepsDataSet : public FrameItemDataSet {
public:
    // A frame without steps (the settings are not read).
    InStepsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    InStepsDataSet();
    InStepsDataSet(const InStepsDataSet&) = default;
    InStepsDataSet& operator=(const InStepsDataSet&) = default;
    // Takes over a copy that a record was read into.
    InStepsDataSet& operator=(InStepsDataSet&&) = default;

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    // The steps record of the frame file (nothing in the XML form). A
    // record whose step count exceeds its tables is refused.
    void Serialize(Archive& ar) override;
    int GetOwnerGridId(int gridId) override { return gridId == 94 || gridId == 95 ? 8 : -1; }

    // ------------------------------------------------ cell interface
    // Grid 8 lists the steps (record r is step r + 1); grids 95 and 94 show
    // the vertical and horizontal table of step sub + 1.
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;
    // The row titles of grid 8: "1".."n" at 1..numOfSteps.
    void UpdateStepNumbers();
    // The picture of an attribute code (0..8) of a step row; 0 for none.
    static int AttributeBitmap(int code);
    // The text a row of a step's table is listed by in the step dialogs:
    // its caption, empty for a heading row (a row that cannot be chosen).
    std::string GetRowDescription(int step, int row, bool vertical) const { return GetRowCaption(step, row, vertical ? 0 : 1); }

    // Removes steps first + 1 .. first + count (first 0-based); returns 1.
    int DeleteSteps(short first, short count);

    // After span lengths changed: steps outside the frame go, and the
    // rows to be stepped lose the values that would reach outside it.
    void FitStepsToFrame();
    // The name the container calls it by.
    void FitStepsToSpans(int flag) { FitStepsToFrame(); }
    void ResetRecordGraphics(int first, int a, int b) { DeleteAllRecordShapes(); }
    // Where a pane (0 left, 1 right) shows step stepIndex (0-based): x the
    // farthest taper end of its rows on that side (the step itself without
    // tapers), the frame model's point at or before it (the one before on
    // the left pane when x lies on a point), the ratio of x between that
    // point and the next, the side code (2 left, 1 right).
    struct StepGraphicPlace {
        float x = 0.0f;
        short point = -1;
        int side = 0;
        int pane = 0;
        float ratio = 0.0f;
    };
    bool GetStepGraphicPlace(int stepIndex, int pane, StepGraphicPlace& place) const;
    // The cached pane graphics of steps first..last (negative: from the
    // first, to the last) dropped and built again.
    void RebuildRecordGraphics(short first, short last);
    // The step's picture in the pane.
    void BuildRecordGraphic(int stepIndex, int pane) override;

    // What the layers data set tells the steps after it changed its slots
    // (it has renumbered its layers already): a layer made at a slot, count
    // layers removed from a slot on, a layer's description set. Every step
    // keeps one level row and its width rows per layer, in layer order.
    void OnLayerInserted(int layer);
    void OnLayersDeleted(int first, int count);
    void OnLayerDescriptionChanged(int layer);
    // The member type or the strip type changed: the width rows of every
    // step follow (the level rows stay).
    void OnMemberOrStripTypeChanged();
    // Removes from every step the width rows of layers first..first +
    // count - 1 of one row kind, or of any layer kind for kind -1.
    void RemoveWidthRows(int first, int count, int kind);
    // The width rows of the slab panel (3) or of the layer below it (4)
    // added to every step that lacks them.
    void AddWidthRowsInAllSteps(short layer);

    // What the elements data set tells the steps after it changed its
    // records. Rows refer to an element by kind (shapeKind group + 3) and
    // number.
    // count elements were inserted at number first: the rows of the
    // group's elements from first on are renumbered (no rows added).
    void OnElementsInserted(int group, int first, int count);
    // Elements first..first + count - 1 of the group were deleted: their
    // rows go from every step (the heading rows with the last of them) and
    // the rows of later elements are renumbered.
    void OnElementsDeleted(int group, int first, int count);
    // The element's description shown again on the rows that refer to it.
    void OnElementDescriptionChanged(int group, int number);
    // The rows of one element in one step. AddElementRows puts
    // its two vertical rows and four (trapezoidal, group 0) or one
    // (circular, group 1) horizontal rows after the layer rows, under one
    // "Element" heading row per table, trapezoidal before circular and each
    // group by number; with renumber the rows of the group's elements from
    // number on (not the new ones) move up by one. RemoveElementRows takes
    // the rows of elements first..first + count - 1 out of one step (the
    // heading row too when no element row is left) and shrinks the tables
    // to the largest row count left; with renumber later elements' rows
    // move down by count.
    void AddElementRows(int group, int number, int step, bool renumber);
    void FillElementLevelRows(int step, int group, int number, int position);
    void FillElementWidthRows(int step, int group, int number, int position);
    void RemoveElementRows(int group, int first, int count, int step, bool renumber);
    CStr ElementRowTitle(int group, int number) const;
    // True when the element holds the location of step (1-based) strictly
    // within its ends, give or take 0.01 mm.
    bool IsElementInStep(int group, int number, int step) const;
    // The element rows of a new step: those of every element holding it.
    void AppendStepElementRows(short step);
    void AppendElementLevelRows(short step, short group, short element);
    void AppendElementWidthRows(short step, short group, short element);
    // The step's element rows brought into line with the elements that
    // hold its location (after it moved), then every element row pulled
    // back onto its element.
    void SyncStepElementRows(short step);
    // A new element at that number: its rows go into every step it holds,
    // the rows of later elements renumbered.
    void AddElementToSteps(short group, short element);
    // The element's extent changed: its rows come and go with the steps it
    // holds.
    void SyncElementInSteps(short group, short element);
    // Every step's width table made again from the layers and elements.
    void RebuildWidthRows();

    // Check Logic: every stepped point and taper end of a row to be
    // stepped lies on the frame (layer rows) or within its element
    // (element rows); 15138 on the offending cell. A taper end is tested
    // where it lies, before the stepped point for a negative taper length,
    // in both tables.
    bool CheckInput() override;
    // Span changes: the reference columns follow, steps on deleted columns
    // go, the element rows are pulled back onto their elements.
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;
    void ClampElementRows();

    // ------------------------------------------------ step rows
    // Inserts a new step at index + 1 (outside 1..numOfSteps: appended)
    // with the rows of the layers; returns 1.
    int InsertStep(short index);
    // A new step's rows: a level row for every layer, the width rows of
    // the layers that have them, then the rows of the elements holding it.
    void BuildStepRows(short step);
    // The first slot of the column strip that holds a layer (0 when none)
    // and the last layer slot (-1 without layers).
    short FirstUsableLayerSlot() const;
    short LastLayerSlot() const;
    void AppendLayerLevelRow(short step, short layer);
    void AppendLayerWidthRows(short step, short layer);
    // Fills vertical row position + 1 of the step for the layer: its top
    // level at or above the slab panel, its bottom level below it.
    void SetLayerLevelRow(short step, short layer, short position);
    // The width rows of a layer after row position (advanced to the last
    // row written): four for a layer, two each for the beam flange and the
    // middle strip of layer 4.
    void AddWidthRows(short step, short& position, short layer, short count);
    void AddLayerWidthRows(short step, short layer, short position);
    bool HasHorizontalRow(short step, short shapeIndex, short shapeKind) const;

    // ------------------------------------------------ vertical step commands
    // "Add Full Step", "Add Top Step", "Add Bottom Step", "Add General
    // Step" on step stepNumber (1-based): the shape's values written into
    // the step's vertical rows (depths positive down).
    void AddFullStep(short stepNumber, bool overwrite, bool hasStep, bool hasTaper, float fall, float taper,
                     float soffitShift, float depth, float offset);
    void AddTopStep(short stepNumber, bool overwrite, bool hasStep, bool hasTaper, float fall, float taper,
                    float offset, float depth);
    void AddBottomStep(short stepNumber, bool overwrite, bool hasStep, bool hasTaper, float fall, float taper,
                       float offset, float depth);
    void AddGeneralStep(short stepNumber, bool overwrite, bool hasStep, bool hasTaper, float fall, float taper,
                        float soffitShift, float depth, const std::vector<int>& rows, float offset);
    // ------------------------------------------------ horizontal step to a point
    // "Full Horizontal Step to Point" on step stepNumber (1-based): every
    // layer corner of the side (0 left, 1 right) that reaches beyond width
    // W is brought in to it by a step, and with a slope on to width F over
    // the taper length T (negative: the slope before the step), from offset
    // O. Widths are measured from the centreline, positive to the left. The
    // widths the corners have come from the frame model as it stands.
    void StepToPoint(short stepNumber, bool hasStep, bool hasTaper, float F, float T, float O, float W, int side);
    // The width coordinate (positive left, negative right) of a layer's
    // corner (0 top left, 1 top right, 2 bottom left, 3 bottom right) at x
    // on a section side (1 after the point, 2 before); both edge ends in
    // left and right. Strip 2 gives the slab panel's value minus the
    // layer's. 0 for another corner.
    float GetCornerWidth(int sectionSide, short strip, float x, short part, int corner, float* left, float* right) const;
    // "Full Horizontal Rebate to Point": at the first of two steps (the one
    // further left) the corners are stepped in as StepToPoint does, and at
    // the other they return to their former width after the rebate length
    // L: by a step, or a slope of length Tout (negative: before the return
    // step) to width Fo (Tout >= 0) or E (Tout < 0).
    void RebateToPoint(short stepA, short stepB, bool hasStep, bool hasTaper, float F, float T, float O, float W,
                       float L, bool outHasTaper, bool outHasStep, float Tout, float E, float Fo, int side);
    // Both sides' flags cleared where either step already steps them.
    void GetFreeSidesOfSteps(int stepIndex1, int stepIndex2, bool& left, bool& right) const {
        GetFreeSides(stepIndex1, left, right);
        GetFreeSides(stepIndex2, left, right);
    }
    // "Step sides of a layer": the corner rows of the layer of horizontal
    // row `row` on the left (0), right (1) or both (2) sides, and "Step
    // corners of layers": the rows listed, given the width change W (and
    // the fall F over the taper length T) from offset O. Without overwrite
    // only the fields still 0 are written.
    void StepLayerSides(short stepNumber, int row, bool overwrite, bool hasStep, bool hasTaper, float F, float T,
                        float O, float W, int side);
    void StepLayerCorners(short stepNumber, bool overwrite, bool hasStep, bool hasTaper, float F, float T, float O,
                          float W, const std::vector<int>& rows);
    // Clears the flag of each side that a marked corner row of step
    // stepIndex + 1 already steps.
    void GetFreeSides(int stepIndex, bool& left, bool& right) const;

    // The caption of a row of the vertical (table 0) or horizontal (1)
    // table: the prefix of its attribute and its title; empty for a heading
    // row.
    std::string GetRowCaption(int step, int row, int table) const;
    // The location along the frame of the step of 0-based index; 0 for
    // any other index.
    float GetStepLocation(int stepIndex) const;

    // ------------------------------------------------ legacy layer profiles
    // The profile points of the layers of a legacy text frame file turned
    // into steps: one step for each location where points lie (within
    // 1 mm), in order along the frame, its rows of the layers with a point
    // there stepped by the point's step and given its taper and fall.
    // counts [strip 0..2][kind 1 depth, 2 width][layer 0..13]; depth points
    // [strip][layer][point 0..60][value 0..6]; width points [strip][layer]
    // [point 0..30][value 0..12]. Value 0 of a point is its state (0 not
    // converted, 1 taken for the step being made, 2 converted).
    void ConvertLegacyLayerProfiles(MultiDimArray<short>& counts, MultiDimArray<float>& depthPoints,
                                    MultiDimArray<float>& widthPoints);
    // 1 and the smallest location of the points not converted yet, every
    // such point within 1 mm of it taken; 0 when none is left.
    int FindNextLegacyStepLocation(MultiDimArray<short>& counts, MultiDimArray<float>& depthPoints,
                                   MultiDimArray<float>& widthPoints, float& location);

    // Reads and writes one record in the layout of the file's version (the
    // newest when writing, or for a version below 0).
    static void ReadStepRecord(Archive& ar, StepRecord& r, int version);
    static void ReadStepAttributeRecord(Archive& ar, StepAttributeRecord& r, int version);
    static void WriteStepRecord(Archive& ar, const StepRecord& r);
    static void WriteStepAttributeRecord(Archive& ar, const StepAttributeRecord& r);

    // 1 once construction is complete; 0 while the steps are built.
    int initialised = 0;
    MultiDimArray<StepRecord> stepRecords;             // [step]
    MultiDimArray<CStr> stepDescription;               // [step]
    short numOfSteps = 0;
    MultiDimArray<short> lastVerticalRow;              // [step]
    MultiDimArray<short> lastHorizontalRow;            // [step]
    MultiDimArray<StepAttributeRecord> horizontalRows; // [step][row]
    MultiDimArray<StepAttributeRecord> verticalRows;   // [step][row]
    MultiDimArray<int> verticalAttributes;             // [step][row]
    MultiDimArray<CStr> verticalTitles;                // [step][row]
    MultiDimArray<int> horizontalAttributes;           // [step][row]
    MultiDimArray<CStr> horizontalTitles;              // [step][row]
    MultiDimArray<CStr> stepNumbers;                   // row titles of grid 8
    int32_t reservedInts[8] = {};
    int16_t reservedShorts[8] = {};

private:
    // One element's rows in one step brought into line with its extent.
    void SyncOneElement(int step, int group, int number);
    void StepOneRow(StepAttributeRecord& r, bool overwrite, bool hasStep, bool hasTaper, float F, float T, float O,
                    float W);
    // A beam frame's middle-strip width row (row of step stepIn, corner R of
    // its layer's run) follows the slab panel's corner R as this command has
    // just stepped it, kept within the middle strip; with stepOut >= 1 the
    // row of the same index there follows the slab corner's return. Rows
    // are left as they are where the step holds no slab panel row.
    void FollowSlabPanelCorner(short layer, int side, int row, int corner, short stepIn, short stepOut);
    // The picture cell of field 0 reads its bitmap id from here.
    short attributeBitmap_ = 0;
    // The row title a sub-grid shows (field -1).
    CStr rowTitle_;
    void CreateTables();
    void SetupGrids();
};
