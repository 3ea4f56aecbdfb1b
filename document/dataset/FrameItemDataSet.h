// The base of the frame's input data sets (general data, spans, columns,
// beams, drop panels, transverse beams, layers, elements, steps, loads,
// reinforcement, design data, prestress). Each lives in the frame's
// data-set container (FrameDataSets) under its data item id and is edited
// through the grid cell protocol of CGridDataItem.
//
// What the base adds:
// - the span-change protocol and the record lookup at a location (virtual);
// - a cache of section parts (Shape2D) for the left (pane 0) and right
//   (pane 1) graphics panes beside a frame input grid: the section at the
//   shown location, one list per pane, and the pictures of single records,
//   per sub-grid, record and pane. The cache owns its shapes;
// - the flag that an edit changed the frame's geometry, and readers of the
//   cells of sibling data items;
// - the lookups along the frame: left-end offset, span row and support at a
//   location, stepping and snapping between the frame model's points.
//
// Locations: row coordinates are the frame model's own (0 at the start of
// span row 1, or at the tip of a left cantilever); view coordinates are row
// coordinates plus the left-end offset, so that the drawing starts at 0.
// Views, the panes and GetRecordAtX pass view coordinates.
#pragma once

#include <array>
#include <vector>

#include "document/GridDataItem.h"
#include "xsection/geometry/Shape2D.h"

class FrameDataSets;
class FrameModel;
class InGeneralDataSet;
class InSpansDataSet;

// True while a document is written in its XML form. A data set that has no
// XML form of its own yet writes nothing then, so the file stays XML.
bool IsStoringXml(const Archive& ar);

class FrameItemDataSet : public CGridDataItem {
public:
    using ShapeList = std::vector<Shape2D*>;
    using PaneShapes = std::array<ShapeList, 2>;        // pane 0 and pane 1
    using RecordShapes = std::vector<PaneShapes>;       // by record
    using SubGridShapes = std::vector<RecordShapes>;    // by sub-grid (1: grid 93, 0: every other grid)

    explicit FrameItemDataSet(CGridDataItemList* owner);
    FrameItemDataSet();
    // Copies the grid item part and deep copies of both caches (every shape
    // cloned, in the same place); both panes become dirty.
    FrameItemDataSet(const FrameItemDataSet& other);
    FrameItemDataSet& operator=(const FrameItemDataSet& other);
    ~FrameItemDataSet() override;

    // ------------------------------------------------ virtual operations
    // Span changes (see FrameDataSets::InsertSpans / DeleteSpans): the spans
    // data set already holds the new frame when the others are called.
    // removeRightSupports 1: the supports at the right ends of the deleted
    // spans go, 0: those at their left ends. The base does nothing and
    // agrees.
    virtual bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                 int oldSpanCount) {
        return true;
    }
    virtual bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) { return true; }
    // Builds the pane's section shapes at a location (view coordinates);
    // returns 0.
    virtual int BuildSectionGraphic(float location, int pane, int gridId);
    // Appends the record's picture of the sub-grid to the cache (called for
    // each record marked stale when the cache is read): in sub-grid 0 the
    // sketches of both panes.
    virtual void BuildRecordPicture(int record, int subGrid) {
        if (subGrid != 0) return;
        BuildRecordGraphic(record, 0);
        BuildRecordGraphic(record, 1);
    }
    // One record's sketch for pane 0 (left) or 1 (right); the base has none.
    virtual void BuildRecordGraphic(int record, int pane) {}
    // The record whose sketch a grid row shows: its own in the base.
    virtual int GetPictureRecord(int record, int subGrid) const { return record; }
    // The two-pane handshake that changes the shown record.
    virtual void SetGraphicRecord(int record, int pane, int gridId);
    // The record of the grid at a location (view coordinates); -1 in the
    // base.
    virtual int GetRecordAtX(float location, int currentRecord) { return -1; }

    // ------------------------------------------------ record picture cache
    // The pictures of records are made when they are first asked for: a
    // rebuild deletes what the records held and marks them stale (making
    // their entries, as their shapes would); every reader of the cache
    // (the pane protocol, the cache, the bounds, the dirty flags, a copy)
    // builds the stale records first, from the data as it stands then.
    // Appends the shape (taken over) to the record's list of the pane,
    // creating missing sub-grid and record entries.
    void AddRecordShape(int record, int pane, Shape2D* shape, int subGrid);
    // Marks the pictures of records first..last (those from 0) to be built
    // when the cache is next read, making their entries (and those before
    // them) as AddRecordShape would.
    void MarkRecordsStale(int first, int last, int subGrid);
    // Marks the records of first..last that have a picture (has(record)
    // true), a run of them at a time.
    template <class HasPicture>
    void MarkRecordsStaleWhere(int first, int last, int subGrid, HasPicture&& has) {
        int run = -1;  // the first record of the run being gathered
        for (int record = first; record <= last; ++record) {
            if (has(record)) {
                if (run < 0) run = record;
            } else if (run >= 0) {
                MarkRecordsStale(run, record - 1, subGrid);
                run = -1;
            }
        }
        if (run >= 0) MarkRecordsStale(run, last, subGrid);
    }
    // Builds the pictures of the records marked stale, in record order.
    void UpdateStaleRecordPictures() const;
    bool HasStaleRecordPictures() const { return hasStaleRecords; }
    // Appends the shape (taken over) to the pane's section shapes.
    void AddSectionShape(int pane, Shape2D* shape);
    void InsertRecordGraphics(int at, int count, int subGrid);
    void RemoveRecordGraphics(int first, int count, int subGrid);
    // Deletes the shapes of records first..last but keeps their entries.
    void DeleteRecordGraphics(int first, int last, int subGrid);
    void DeleteAllRecordShapes();
    void RecalcRecordBounds();

    // ------------------------------------------------ sketch sizes
    // The dimensions of a span in a section sketch. Where the span has no
    // usable size a substitute is taken and the shape (when given) is
    // painted in the placeholder colour.
    float GetSketchSlabDepth(int span, Shape2D* shape);
    float GetSketchSpanLength(int span);
    float GetSketchDesignWidth(int span, Shape2D* shape);
    float GetSketchPanelWidth(int span, int end, Shape2D* shape);
    float GetSketchColumnStripWidth(int span, int end, Shape2D* shape);
    // The slab of a span at its left (1) or right (2) end in a record's
    // picture of the pane: its slab-end picture.
    void BuildSlabSketch(int record, int end, int span, int pane);
    // The picture of one end (1 left, 2 right) of a span's slab in the
    // record's picture: the panel (silver in one-strip mode, dark grey
    // otherwise), a two-way reinforced beam frame's column strip (silver),
    // and the design band in grey. 0 when the span is not a row of the
    // frame.
    int BuildSlabEndPicture(int record, int end, int span, int pane);

    // ------------------------------------------------ pane protocol
    // The pane's section shapes at a location (view coordinates; a negative
    // location means the shown one). The list receives pointers the data set
    // keeps owning. True when the section was rebuilt.
    bool GetPaneSectionShapes(ShapeList& list, const float* location, int pane, CFRect* bounds, int gridId);
    // The pane's picture of a record (a negative record means the shown
    // one). True when the shown record changed or nothing is cached.
    bool GetPaneRecordShapes(ShapeList& list, int record, int pane, CFRect* bounds, int gridId);
    int IsPaneDirty(bool left) const {
        UpdateStaleRecordPictures();
        return left ? leftPaneDirty : rightPaneDirty;
    }
    // Both panes are to be drawn again (as a copy's are).
    void MarkPanesDirty() { leftPaneDirty = rightPaneDirty = 1; }
    void ResetGraphicRecord() { shownRecord = -1; }

    // ------------------------------------------------ geometry flag
    int IsGeometryChanged() const { return geometryChanged; }
    void SetGeometryChanged(int changed) { geometryChanged = changed ? 1 : 0; }

    // ------------------------------------------------ sibling cells
    // A float cell of another data item of the same list; 0 when the item
    // or cell does not exist or holds no float.
    float GetItemFloat(int itemId, int field, int record, int gridId, int sub);
    // A 16-bit cell of another data item of the frame document that owns
    // this data set; 0 when there is none.
    short GetFrameItemShort(int itemId, int field, int record, int gridId, int sub);
    // A text cell of another data item of the same list; text is left as it
    // is when the cell holds no text.
    void GetItemText(CStr& text, int itemId, int field, int record, int gridId, int sub);

    // ------------------------------------------------ lookups along the frame
    float GetLeftEndOffset();
    int GetSpanIndexAtX(float location);
    int GetSupportIndexAtX(float location);
    // Clamps the location and moves it onto the nearest model point when
    // that lies within the tolerance; 1 when it moved onto a point.
    int SnapToModelPoint(float* location, float tolerance);
    // Moves the location to the next (after the last: the first) model
    // point; returns 1.
    int GetNextPointLocation(float* location);
    // Moves the location to the previous (before the first: the last) model
    // point; returns 1.
    int GetPreviousPointLocation(float* location);

    // ------------------------------------------------ section pictures
    // The section parts of the frame model and the concrete elements at a
    // model point: side 1 the left end of the segment that starts at the
    // point, side 2 its right end, side 0 inside it at the fraction. Target
    // 1 adds to the record picture, anything else to the pane's section.
    void BuildModelSection(int target, float location, int excludedPart, int point, int side, int pane,
                           float fraction, int record, int subGrid);
    void BuildElementsSection(int target, int excludedGroup, int excludedElement, int point, int side, int pane,
                              float fraction, int record, int subGrid);
    // The building blocks of the pictures. Target 1 adds to the record's
    // picture of the sub-grid, anything else to the pane's section. A
    // trapezoid of no height adds nothing.
    void AddTrapezoidShape(int record, int target, int owner, int ownerRecord, float topY, float bottomY,
                           float topRightX, float bottomRightX, float topLeftX, float bottomLeftX, int pane,
                           uint32_t colour, int subGrid);
    void AddCircleShape(int record, int target, int owner, int ownerRecord, float centreY, float centreX,
                        float diameter, int pane, uint32_t colour, int subGrid);
    // The part of the trapezoid inside the band lo <= x <= hi, as
    // horizontal slices cut where a side crosses a limit.
    void AddClippedTrapezoid(int subGrid, int record, int target, int owner, int ownerRecord, float topY,
                             float bottomY, float topRightX, float bottomRightX, float topLeftX, float bottomLeftX,
                             float lo, float hi, int pane, uint32_t colour);
    // A solid trapezoid with the strip bands laid over it: the column band
    // [columnLeft, columnRight], and in two-strip mode the middle strips
    // outside [middleLeft, middleRight].
    void AddStripColouredTrapezoid(int subGrid, int record, int target, int owner, int ownerRecord, float topY,
                                   float bottomY, float topRightX, float bottomRightX, float topLeftX,
                                   float bottomLeftX, float columnLeft, float columnRight, float middleLeft,
                                   float middleRight, int pane);
    // The data item that owns section part `part` of the strip at the
    // location (row coordinates): 1 spans, 3 beams, 4 drop panels; -1 for
    // none, and *record is left as it was.
    int GetPartOwnerAtX(float location, int strip, int part, int* record);

    // ------------------------------------------------ access
    FrameDataSets* GetDataSets() const;
    // The container's mode-0 model; null outside a container.
    FrameModel* GetContainerModel() const;
    const ShapeList& GetSectionShapes(int pane) const { return sectionShapes[pane == 0 ? 0 : 1]; }
    const SubGridShapes& GetRecordShapeCache() const {
        UpdateStaleRecordPictures();
        return recordShapes;
    }
    const CFRect& GetSectionBounds(int pane) const { return sectionBounds[pane == 0 ? 0 : 1]; }
    const CFRect& GetRecordBounds() const {
        UpdateStaleRecordPictures();
        return recordBounds;
    }
    int GetShownRecord() const { return shownRecord; }
    int GetShownGridId() const { return shownGridId; }
    float GetShownLocation() const { return shownLocation; }

    // The process-wide handshake flags (one pair per operation).
    static void ResetPaneHandshake();

protected:
    // True when the span is a row of the frame of the spans data set, so
    // that its slab has a slab-end picture.
    bool HasSlabEndPicture(int span) const;
    // The spans data set of the same list (item 1); null when none.
    InSpansDataSet* GetSpans() const;
    // The general data set of the same list (item 0); null when none.
    InGeneralDataSet* GetGeneral() const;
    // Clamps a location in view coordinates to the frame, in row
    // coordinates. False when the frame has no spans data set.
    bool ClampToFrame(float location, float* rowLocation);
    // The location (row coordinates) of model point p (from 1).
    static float PointLocation(FrameModel* model, InSpansDataSet* spans, int point);

    ShapeList sectionShapes[2];
    SubGridShapes recordShapes;
    // By sub-grid and record: 1 for a record whose picture is to be built.
    // No longer than the sub-grid's list of records.
    std::vector<std::vector<char>> staleRecords;
    bool hasStaleRecords = false;
    int shownRecord = -1;
    int shownGridId = -1;
    float shownLocation = -1.0f;
    CFRect sectionBounds[2];
    CFRect recordBounds;
    int geometryChanged = 0;
    int leftPaneDirty = 0;
    int rightPaneDirty = 0;

private:
    void CopyCachesFrom(const FrameItemDataSet& other);
    void DeleteCaches();
    static void DeleteShapes(ShapeList& list);

};
