/*
 * Holds the shapes that two graphics panes draw for a frame's input data: the section at a
 * location, and the pictures of single records. Record pictures are made late: MarkRecordsStale
 * sets marks, and a reader runs UpdateStaleRecordPictures, which calls the virtual
 * BuildRecordPicture, whose shapes arrive through AddRecordShape. Sections are rebuilt inside
 * GetPaneSectionShapes when the location or grid asked for differs from the shown one. The shown
 * state moves on after both panes have asked, tracked by flags common to all data sets, so the two
 * requests of a pair belong together on one data set. The lists handed to the panes hold borrowed
 * pointers, which end with the next deletion in the cache.
 */
#include "document/dataset/FrameItemDataSet.h"

#include <algorithm>
#include <cmath>

#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"

namespace {

// The two-pane handshakes, shared by all data sets: the shown location and
// the shown record change only after both panes have asked for them.
bool leftSectionBuilt = false;
bool rightSectionBuilt = false;
// Records have their own pair of flags, so a section request from one pane cannot complete a
// change of record begun by the other.
bool leftRecordSet = false;
bool rightRecordSet = false;

// A location closer than this to a model point counts as lying on it, and the panes then show the
// two sides of the point instead of a section between points.
constexpr float kOnPointTolerance = 0.01f;
constexpr uint32_t kSketchGrey = ShapeRgb(128, 128, 128);
constexpr uint32_t kSketchSilver = ShapeRgb(192, 192, 192);
constexpr uint32_t kSketchDarkGrey = ShapeRgb(169, 169, 169);
constexpr uint32_t kSketchPlaceholder = ShapeRgb(50, 205, 50);

// Null is accepted so that the size getters can also be called for the number alone.
void MarkPlaceholder(Shape2D* shape) {
    if (shape) shape->colour = kSketchPlaceholder;
}

}  // namespace

// Drops a half-finished pair. A flag left over from one pane would otherwise let a single later
// request change the shown location or record.
void FrameItemDataSet::ResetPaneHandshake() {
    leftSectionBuilt = rightSectionBuilt = false;
    leftRecordSet = rightRecordSet = false;
}

// ------------------------------------------------------------ construction

FrameItemDataSet::FrameItemDataSet(CGridDataItemList* owner) : CGridDataItem(owner) {}

FrameItemDataSet::FrameItemDataSet() = default;

// The cache members are still empty when CopyCachesFrom runs, which is what it needs, since it
// replaces the lists without deleting their shapes.
FrameItemDataSet::FrameItemDataSet(const FrameItemDataSet& other) : CGridDataItem(other) { CopyCachesFrom(other); }

FrameItemDataSet& FrameItemDataSet::operator=(const FrameItemDataSet& other) {
    // Without this test DeleteCaches would destroy the very shapes that are to be cloned.
    if (this == &other) return *this;
    CGridDataItem::operator=(other);
    // The old shapes must go before the copy, because CopyCachesFrom moves new pointer lists over
    // the old ones. If cloning then throws, this data set is left with empty caches.
    DeleteCaches();
    CopyCachesFrom(other);
    return *this;
}

FrameItemDataSet::~FrameItemDataSet() { DeleteCaches(); }

// Null entries are fine, as deleting null does nothing. The list is emptied so that no dead
// pointer stays in it, but copies of the list held by a pane are not reached.
void FrameItemDataSet::DeleteShapes(ShapeList& list) {
    for (Shape2D* s : list) delete s;
    list.clear();
}

// Bounds, dirty flags and the shown record are left as they are: the destructor has no more use
// for them and the assignment overwrites them straight after.
void FrameItemDataSet::DeleteCaches() {
    for (ShapeList& list : sectionShapes) DeleteShapes(list);
    for (RecordShapes& sub : recordShapes)
        for (PaneShapes& rec : sub)
            for (ShapeList& pane : rec) DeleteShapes(pane);
    recordShapes.clear();
    staleRecords.clear();
    hasStaleRecords = false;
}

void FrameItemDataSet::CopyCachesFrom(const FrameItemDataSet& other) {
    // Built aside first, so that an allocation failure leaks nothing into
    // this data set.
    ShapeList section[2];
    SubGridShapes records;
    auto cloneList = [](const ShapeList& from, ShapeList& to) {
        // Room is made before the first clone, so push_back cannot fail between the making of a
        // clone and its entry in a list that the catch block cleans up.
        to.reserve(from.size());
        for (const Shape2D* s : from) to.push_back(s ? s->Clone() : nullptr);
    };
    try {
        for (int p = 0; p < 2; ++p) cloneList(other.sectionShapes[p], section[p]);
        records.resize(other.recordShapes.size());
        for (size_t g = 0; g < other.recordShapes.size(); ++g) {
            records[g].resize(other.recordShapes[g].size());
            for (size_t r = 0; r < other.recordShapes[g].size(); ++r) {
                for (size_t p = 0; p < other.recordShapes[g][r].size(); ++p)
                    cloneList(other.recordShapes[g][r][p], records[g][r][p]);
            }
        }
    } catch (...) {
        // The lists hold plain pointers and do not delete their shapes when they go out of scope,
        // so what was cloned so far is deleted by hand before the exception goes on.
        for (ShapeList& l : section) DeleteShapes(l);
        for (RecordShapes& sub : records)
            for (PaneShapes& rec : sub)
                for (ShapeList& pane : rec) DeleteShapes(pane);
        throw;
    }
    // From here the shapes belong to this data set. Its own lists must be empty at this point or
    // their shapes would leak.
    for (int p = 0; p < 2; ++p) sectionShapes[p] = std::move(section[p]);
    recordShapes = std::move(records);
    // The copy builds the stale records of its own data when it is read.
    staleRecords = other.staleRecords;
    hasStaleRecords = other.hasStaleRecords;
    shownRecord = other.shownRecord;
    shownGridId = other.shownGridId;
    shownLocation = other.shownLocation;
    sectionBounds[0] = other.sectionBounds[0];
    sectionBounds[1] = other.sectionBounds[1];
    recordBounds = other.recordBounds;
    geometryChanged = other.geometryChanged;
    leftPaneDirty = 1;
    rightPaneDirty = 1;
}

// ------------------------------------------------------------ access

FrameDataSets* FrameItemDataSet::GetDataSets() const { return dynamic_cast<FrameDataSets*>(itemList); }

FrameModel* FrameItemDataSet::GetContainerModel() const {
    FrameDataSets* sets = GetDataSets();
    return sets ? sets->GetFrameModel() : nullptr;
}

InSpansDataSet* FrameItemDataSet::GetSpans() const {
    if (!itemList) return nullptr;
    // The cast gives null for a missing item as well as for one of another type, so callers need a
    // single test.
    return dynamic_cast<InSpansDataSet*>(itemList->GetItem(1, 0));
}

InGeneralDataSet* FrameItemDataSet::GetGeneral() const {
    return itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
}

// ------------------------------------------------------------ record picture cache

void FrameItemDataSet::AddRecordShape(int record, int pane, Shape2D* shape, int subGrid) {
    if (!shape) return;
    if (record < 0 || subGrid < 0) {
        delete shape;  // no place for it: the cache owns what it is given
        return;
    }
    // Gaps are filled with empty entries. In an empty cache, a shape for record 3 of sub-grid 1
    // makes two sub-grids and gives the second one records 0 to 3.
    if (static_cast<size_t>(subGrid) >= recordShapes.size()) recordShapes.resize(subGrid + 1);
    RecordShapes& sub = recordShapes[subGrid];
    if (sub.size() <= static_cast<size_t>(record)) sub.resize(static_cast<size_t>(record) + 1);
    ShapeList& list = sub[record][pane == 0 ? 0 : 1];
    // A record's sketch takes a few shapes a pane.
    if (list.empty()) list.reserve(4);
    list.push_back(shape);
    if (pane == 0)
        leftPaneDirty = 1;
    else
        rightPaneDirty = 1;
    // The bounds can only grow here. Taking shapes away needs RecalcRecordBounds, which the
    // removing methods call.
    shape->ExtendBounds(&recordBounds);
}

// Shapes already held are not deleted here, and the later build appends to them, so old pictures
// must be deleted first. The order matters the other way round too: DeleteRecordGraphics clears
// the marks of its records, so marking before deleting would lose the rebuild.
void FrameItemDataSet::MarkRecordsStale(int first, int last, int subGrid) {
    if (first < 0) first = 0;
    if (last < first || subGrid < 0) return;
    // The entries of the whole range are made at once: a rebuild marks
    // every record of a grid, and growing the lists a record at a time
    // would move them again and again.
    const size_t count = static_cast<size_t>(last) + 1;
    if (static_cast<size_t>(subGrid) >= recordShapes.size()) recordShapes.resize(subGrid + 1);
    RecordShapes& sub = recordShapes[subGrid];
    // The records grow along with the marks, so there is no mark without an entry in the record
    // list.
    if (sub.size() < count) sub.resize(count);
    if (static_cast<size_t>(subGrid) >= staleRecords.size()) staleRecords.resize(subGrid + 1);
    std::vector<char>& marks = staleRecords[subGrid];
    if (marks.size() < count) marks.resize(count, 0);
    // The last record is included: for records 2 to 4 count is 5, and the marks 2, 3 and 4 are
    // set. Marks beyond the range keep their value.
    std::fill(marks.begin() + first, marks.begin() + static_cast<std::ptrdiff_t>(count), 1);
    hasStaleRecords = true;
}

void FrameItemDataSet::UpdateStaleRecordPictures() const {
    if (!hasStaleRecords) return;
    // The cache is a record of the data, not part of it: the readers that
    // see a data set as const bring it up to date as well.
    auto* self = const_cast<FrameItemDataSet*>(this);
    // Cleared before the loop so that a reader of the cache called during a build returns at once
    // instead of starting this pass again. If a build marks further records the flag comes back
    // on, and the next read picks up any the loop has already passed.
    self->hasStaleRecords = false;
    for (size_t g = 0; g < self->staleRecords.size(); ++g) {
        for (size_t r = 0; r < self->staleRecords[g].size(); ++r) {
            if (!self->staleRecords[g][r]) continue;
            // Cleared before the build, so that a nested pass does not build this record a second
            // time.
            self->staleRecords[g][r] = 0;
            self->BuildRecordPicture(static_cast<int>(r), static_cast<int>(g));
        }
    }
}

void FrameItemDataSet::AddSectionShape(int pane, Shape2D* shape) {
    if (!shape) return;
    const int p = pane == 0 ? 0 : 1;
    // The pane's bounds grow with the shape. BuildSectionGraphic resets them when it empties the
    // list.
    shape->ExtendBounds(&sectionBounds[p]);
    sectionShapes[p].push_back(shape);
}

void FrameItemDataSet::InsertRecordGraphics(int at, int count, int subGrid) {
    if (subGrid < 0 || static_cast<size_t>(subGrid) >= recordShapes.size()) return;
    RecordShapes& sub = recordShapes[subGrid];
    // A position equal to the number of records is allowed and appends; anything beyond it is
    // refused.
    if (at < 0 || count < 0 || static_cast<size_t>(at) > sub.size()) return;
    sub.insert(sub.begin() + at, static_cast<size_t>(count), PaneShapes());
    if (static_cast<size_t>(subGrid) < staleRecords.size()) {
        std::vector<char>& marks = staleRecords[subGrid];
        // The marks may be fewer than the records, and a missing mark means not stale. With 5
        // records and 3 marks, inserting at 4 leaves the marks alone, while inserting 2 at
        // position 1 shifts the later marks by 2 to stay in step. The new entries are empty and
        // unmarked, so the caller has to fill or mark them.
        if (static_cast<size_t>(at) <= marks.size()) marks.insert(marks.begin() + at, static_cast<size_t>(count), 0);
    }
    leftPaneDirty = rightPaneDirty = 1;
}

void FrameItemDataSet::RemoveRecordGraphics(int first, int count, int subGrid) {
    if (subGrid < 0 || static_cast<size_t>(subGrid) >= recordShapes.size()) return;
    RecordShapes& sub = recordShapes[subGrid];
    // Worked out in 64 bits so that a large first plus count cannot overflow before the range
    // test.
    const long long last = static_cast<long long>(first) + count - 1;
    if (first < 0 || count < 0 || last >= static_cast<long long>(sub.size())) return;
    // Erasing the entries would drop the pointers without freeing the shapes, so the shapes are
    // deleted first.
    for (int r = first; r <= last; ++r)
        for (ShapeList& pane : sub[r]) DeleteShapes(pane);
    sub.erase(sub.begin() + first, sub.begin() + first + count);
    if (static_cast<size_t>(subGrid) < staleRecords.size()) {
        std::vector<char>& marks = staleRecords[subGrid];
        // Both ends are clipped to the marks, which may be the shorter list. With 3 marks,
        // removing records 2 to 4 gives 2 and 3, so a single mark is erased.
        const size_t from = std::min(marks.size(), static_cast<size_t>(first));
        const size_t to = std::min(marks.size(), static_cast<size_t>(first) + static_cast<size_t>(count));
        marks.erase(marks.begin() + from, marks.begin() + to);
    }
    leftPaneDirty = rightPaneDirty = 1;
    RecalcRecordBounds();
}

void FrameItemDataSet::DeleteRecordGraphics(int first, int last, int subGrid) {
    if (subGrid < 0 || static_cast<size_t>(subGrid) >= recordShapes.size()) return;
    RecordShapes& sub = recordShapes[subGrid];
    // A last record past the end refuses the whole call, whereas a negative first record is simply
    // taken as 0.
    if (last < 0 || static_cast<size_t>(last) >= sub.size()) return;
    std::vector<char>* marks =
        static_cast<size_t>(subGrid) < staleRecords.size() ? &staleRecords[subGrid] : nullptr;
    // Entries stay in place, so the numbers of later records do not change. hasStaleRecords may
    // stay on with no mark left, which costs one empty pass at the next read.
    for (int r = first < 0 ? 0 : first; r <= last; ++r) {
        for (ShapeList& pane : sub[r]) DeleteShapes(pane);
        // A record still to be built has nothing more to delete.
        if (marks && static_cast<size_t>(r) < marks->size()) (*marks)[r] = 0;
    }
    leftPaneDirty = rightPaneDirty = 1;
    RecalcRecordBounds();
}

// The section shapes and the shown record are not touched. As the entries go too,
// GetPaneRecordShapes answers true with an empty list until new entries are made.
void FrameItemDataSet::DeleteAllRecordShapes() {
    for (RecordShapes& sub : recordShapes)
        for (PaneShapes& rec : sub)
            for (ShapeList& pane : rec) DeleteShapes(pane);
    recordShapes.clear();
    staleRecords.clear();
    hasStaleRecords = false;
    leftPaneDirty = rightPaneDirty = 1;
    recordBounds = CFRect();
}

// Measures the shapes as they are and does not build stale records first; readers that need those
// included run UpdateStaleRecordPictures beforehand.
void FrameItemDataSet::RecalcRecordBounds() {
    recordBounds = CFRect();
    for (const RecordShapes& sub : recordShapes)
        for (const PaneShapes& rec : sub)
            for (const ShapeList& pane : rec)
                for (const Shape2D* s : pane)
                    if (s) s->ExtendBounds(&recordBounds);
}

// ------------------------------------------------------------ pane protocol

bool FrameItemDataSet::GetPaneSectionShapes(ShapeList& list, const float* location, int pane, CFRect* bounds,
                                            int gridId) {
    // The dirty flags are the record pictures' too.
    UpdateStaleRecordPictures();
    const int p = pane == 0 ? 0 : 1;
    // The flag is cleared after the stale pictures are built, because AddRecordShape sets it
    // again. In the reverse order the pane would still be dirty after being read.
    if (p == 0)
        leftPaneDirty = 0;
    else
        rightPaneDirty = 0;
    list.clear();
    const float asked = location ? *location : -1.0f;
    bool rebuilt = false;
    // A null or negative location becomes a value that differs from any real shown location, so
    // such a request rebuilds the section where it stands. After the left pane's rebuild the shown
    // location is still the old one, so the right pane also sees a difference and rebuilds.
    if (asked != shownLocation || gridId != shownGridId) {
        BuildSectionGraphic(asked < 0.0f ? shownLocation : asked, pane, gridId);
        rebuilt = true;
    }
    if (bounds) {
        *bounds = CFRect();
        if (FrameModel* model = GetContainerModel())
            model->GetSectionExtents(&bounds->minX, &bounds->minY, &bounds->maxX, &bounds->maxY);
        // Without drawing extents from the model, the section's own.
        if (bounds->maxX - bounds->minX <= 0.0f || bounds->maxY - bounds->minY <= 0.0f) {
            *bounds = CFRect();
            for (const Shape2D* s : sectionShapes[p])
                if (s) s->ExtendBounds(bounds);
        }
    }
    list = sectionShapes[p];
    return rebuilt;
}

bool FrameItemDataSet::GetPaneRecordShapes(ShapeList& list, int record, int pane, CFRect* bounds, int gridId) {
    UpdateStaleRecordPictures();
    const int p = pane == 0 ? 0 : 1;
    if (p == 0)
        leftPaneDirty = 0;
    else
        rightPaneDirty = 0;
    list.clear();
    const int subGrid = gridId == 93 ? 1 : 0;
    // The grid row is first mapped to the record whose picture it shows, which a derived class may
    // change. A mapped record outside the cache leaves the list empty.
    auto copyRecord = [&](int r) {
        r = GetPictureRecord(r, subGrid);
        if (r < 0 || static_cast<size_t>(subGrid) >= recordShapes.size()) return;
        const RecordShapes& sub = recordShapes[subGrid];
        if (static_cast<size_t>(r) >= sub.size()) return;
        list = sub[r][p];
    };
    if (static_cast<size_t>(subGrid) >= recordShapes.size() || recordShapes[subGrid].empty()) {
        RecalcRecordBounds();
        if (bounds) *bounds = recordBounds;
        return true;
    }
    bool changed = false;
    if (record != shownRecord || gridId != shownGridId) {
        if (record >= 0) {
            SetGraphicRecord(record, pane, gridId);
            copyRecord(record);
        } else {
            // A negative record keeps the shown one but still goes through the handshake, so that
            // a change of grid is taken over.
            const int shown = shownRecord;
            SetGraphicRecord(shown, pane, gridId);
            copyRecord(shown);
        }
        changed = true;
    } else {
        copyRecord(record);
    }
    if (bounds) *bounds = recordBounds;
    return changed;
}

// Suppose record 2 is shown and both panes ask for 5. The first call just sets its flag, so the
// second pane still finds 2 and reports a change too; its call then stores 5 and clears both
// flags. The values of the later call are the ones kept.
void FrameItemDataSet::SetGraphicRecord(int record, int pane, int gridId) {
    if (pane == 0) {
        leftRecordSet = true;
    } else if (pane == 1) {
        rightRecordSet = true;
        if (!leftRecordSet) return;
    }
    if (leftRecordSet && rightRecordSet) {
        shownRecord = record;
        shownGridId = gridId;
        leftRecordSet = rightRecordSet = false;
    }
}

int FrameItemDataSet::BuildSectionGraphic(float location, int pane, int gridId) {
    const int p = pane == 0 ? 0 : 1;
    // The old section goes even when there is no model or spans data to build from; the pane is
    // then empty and its handshake flag stays unset.
    DeleteShapes(sectionShapes[p]);
    sectionBounds[p] = CFRect();
    FrameModel* model = GetContainerModel();
    InSpansDataSet* spans = GetSpans();
    if (!model || !spans || model->GetPointCount() < 1) return 0;

    float x = 0.0f;
    ClampToFrame(location, &x);
    short index = 1;
    int point = model->FindGlobalPointIndex(x, &index);
    if (point < 1) point = 1;
    const float at = PointLocation(model, spans, point);
    // On a model point the left pane shows the right end of the segment before it and the right
    // pane the left end of the segment after it, so a step in the section is visible. At point 4
    // these are segment 3, side 2, and segment 4, side 1.
    if (std::fabs(x - at) < kOnPointTolerance) {
        if (p == 1)
            BuildModelSection(0, x, -1, point, 1, pane, 0.0f, -1, 0);
        else
            BuildModelSection(0, x, -1, point - 1, 2, pane, 0.0f, -1, 0);
        if (p == 1)
            BuildElementsSection(0, -1, -1, point, 1, pane, 0.0f, -1, 0);
        else
            BuildElementsSection(0, -1, -1, point - 1, 2, pane, 0.0f, -1, 0);
    } else {
        // The last point has no successor, so next equals at and the fraction stays 0 instead of
        // dividing by zero. Between points at 2000 and 4000, a location of 2500 gives 0.25.
        const float next = point < model->GetPointCount() ? PointLocation(model, spans, point + 1) : at;
        const float t = next != at ? (x - at) / (next - at) : 0.0f;
        BuildModelSection(0, x, -1, point, 0, pane, t, -1, 0);
        BuildElementsSection(0, -1, -1, point, 0, pane, t, -1, 0);
    }

    if (p == 0) {
        leftSectionBuilt = true;
    } else {
        rightSectionBuilt = true;
        if (!leftSectionBuilt) return 0;
    }
    if (leftSectionBuilt && rightSectionBuilt) {
        // Stored in view coordinates again, since later requests are compared in those: row
        // location 1000 with a left-end offset of 500 is kept as 1500.
        shownLocation = x + GetLeftEndOffset();
        shownGridId = gridId;
        leftSectionBuilt = rightSectionBuilt = false;
    }
    return 0;
}

// ------------------------------------------------------------ sketch sizes

float FrameItemDataSet::GetSketchSlabDepth(int span, Shape2D* shape) {
    InSpansDataSet* spans = GetSpans();
    const float depth = spans ? spans->slabDepth.Get(span) : 0.0f;
    // A depth below 10 counts as not usable: 0 gives 150 and the placeholder colour, 12 is drawn
    // as 12.
    if (depth >= 10.0f) return depth;
    MarkPlaceholder(shape);
    return 150.0f;
}

float FrameItemDataSet::GetSketchSpanLength(int span) {
    InSpansDataSet* spans = GetSpans();
    const float length = spans ? spans->spanLength.Get(span) : 0.0f;
    // Any positive length is taken here, without the lower limit of 10 used for depths and widths,
    // and there is no shape to colour.
    return length > 0.0f ? length : 6000.0f;
}

float FrameItemDataSet::GetSketchDesignWidth(int span, Shape2D* shape) {
    InSpansDataSet* spans = GetSpans();
    const float width = spans ? spans->slabDesignWidth.Get(span) : 0.0f;
    if (width >= 10.0f) return width;
    MarkPlaceholder(shape);
    auto* general = GetGeneral();
    if (!general || general->memberType == 0) return 1000.0f;
    // The list can be used without a test: GetGeneral gives a non-null result only when there is a
    // list.
    auto* beams = dynamic_cast<InBeamsDataSet*>(itemList->GetItem(3, 0));
    const float beamWidth = beams ? beams->beamWidthTop.Get(span) : 0.0f;
    const float length = spans ? spans->spanLength.Get(span) : 0.0f;
    // A length of 6000 and a beam width of 300 give 840 + 300 = 1140. Without a usable length the
    // same beam gives 1300.
    return length > 10.0f ? 0.14f * length + beamWidth : beamWidth + 1000.0f;
}

float FrameItemDataSet::GetSketchPanelWidth(int span, int end, Shape2D* shape) {
    InSpansDataSet* spans = GetSpans();
    const float width = spans ? spans->panelWidth.Get(span, end) : 0.0f;
    if (width >= 10.0f) return width;
    MarkPlaceholder(shape);
    const float first = spans ? spans->panelWidth.Get(span, 1) : 0.0f;
    // The right end borrows the width of the left end when it has none of its own, so 4000 and 0
    // draws 4000 at both. The right one still carries the placeholder colour.
    if (end == 2 && first > 10.0f) return first;
    return 6000.0f;
}

float FrameItemDataSet::GetSketchColumnStripWidth(int span, int end, Shape2D* shape) {
    InSpansDataSet* spans = GetSpans();
    const float width = spans ? spans->columnStripWidth.Get(span, end) : 0.0f;
    if (width >= 10.0f) return width;
    MarkPlaceholder(shape);
    const float first = spans ? spans->columnStripWidth.Get(span, 1) : 0.0f;
    if (end == 2 && first > 10.0f) return first;
    // The stored panel width is read here and not the one from GetSketchPanelWidth, so a
    // substitute is not derived from another substitute. A panel of 6000 gives 3000 with two
    // strips and 6000 otherwise; with no panel width the result is 3000.
    const float panel = spans ? spans->panelWidth.Get(span, end) : 0.0f;
    if (panel > 10.0f) {
        auto* general = GetGeneral();
        const bool twoStrips = general && (general->numOfStrips == 2 || general->numOfStrips == -2);
        return twoStrips ? 0.5f * panel : panel;
    }
    return 3000.0f;
}

void FrameItemDataSet::BuildSlabSketch(int record, int end, int span, int pane) {
    BuildSlabEndPicture(record, end, span, pane);
}

bool FrameItemDataSet::HasSlabEndPicture(int span) const {
    const InSpansDataSet* spans = GetSpans();
    // A left cantilever adds row 0 and a right one adds the row after the last span. Three spans
    // with just a left cantilever give rows 0 to 3.
    return spans && span >= 1 - spans->leftCantilever && span <= spans->numOfSpans + spans->rightCantilever;
}

int FrameItemDataSet::BuildSlabEndPicture(int record, int end, int span, int pane) {
    if (!HasSlabEndPicture(span)) return 0;
    InSpansDataSet* spans = GetSpans();
    auto* general = GetGeneral();
    // Missing general data or a strip count of 0 is treated as one strip.
    const int stripMode = general && general->numOfStrips != 0 ? general->numOfStrips : 1;
    const bool beam = general && general->memberType == 1;
    const bool external = general && general->panelType == 1;
    // The width basis of the one-strip types: nominal 0, full 1, average 2.
    const int basis = general && general->stripTypeIdx == 1 ? 1 : general && general->stripTypeIdx == 3 ? 2 : 0;
    // Edge distances are stored by end as 0 and 1, while panel and strip widths use 1 and 2.
    const float edge = external ? spans->edgeDistance.Get(span, end == 2 ? 1 : 0) : 0.0f;
    // A rectangle across the slab's depth: centred in an internal panel,
    // from -(w - e) to e in an external one.
    auto add = [&](int owner, int ownerRecord, uint32_t colour, auto width) {
        auto* shape = new TrapezoidShape(owner, ownerRecord);
        // The base colour must be set before the sizes are asked for, because the size getters
        // overwrite it with the placeholder colour when they substitute a value.
        shape->colour = colour;
        const float w = width(shape);
        const float depth = GetSketchSlabDepth(span, shape);
        // With a width of 5000, an internal panel runs from -2500 to 2500, and an external one
        // with an edge distance of 200 from -4800 to 200.
        const float left = external ? -(w - edge) : -0.5f * w;
        const float right = external ? edge : 0.5f * w;
        shape->topLeftX = shape->bottomLeftX = left;
        shape->topRightX = shape->bottomRightX = right;
        shape->topY = 0.0f;
        shape->bottomY = depth;
        AddRecordShape(record, pane, shape, 0);
        return shape;
    };
    constexpr int kSpansItem = 1, kBeamsItem = 3;
    add(kSpansItem, span, stripMode == 1 ? kSketchSilver : kSketchDarkGrey,
        [&](Shape2D* shape) { return GetSketchPanelWidth(span, end, shape); });
    if (stripMode == 2 && beam) {
        Shape2D* strip = add(kSpansItem, span, kSketchSilver,
                             [&](Shape2D* shape) { return GetSketchColumnStripWidth(span, end, shape); });
        // Set once more after the sizes are known, so this strip stays silver even where its width
        // or depth was substituted.
        strip->colour = kSketchSilver;
    }
    const int designOwner = beam ? kBeamsItem : kSpansItem;
    // Beam records count from 0 at the first row of the frame. With a left cantilever that row is
    // span 0 and the numbers agree; without one it is span 1, which is record 0.
    const int designRecord = beam ? (spans->leftCantilever ? span : span - 1) : span;
    // The band is added after the panel and the column strip. In one-strip mode it has the design
    // width for the nominal basis and the full panel width for the others; a two-strip beam frame
    // takes the design width, and what remains takes the column strip width.
    add(designOwner, designRecord, kSketchGrey, [&](Shape2D* shape) {
        if (stripMode == 1) return basis == 0 ? GetSketchDesignWidth(span, shape) : GetSketchPanelWidth(span, end, shape);
        if (stripMode == 2 && beam) return GetSketchDesignWidth(span, shape);
        return GetSketchColumnStripWidth(span, end, shape);
    });
    return 1;
}

// ------------------------------------------------------------ sibling cells

float FrameItemDataSet::GetItemFloat(int itemId, int field, int record, int gridId, int sub) {
    CGridDataItem* item = itemList ? itemList->GetItem(itemId, 0) : nullptr;
    CellValueRef ref;
    // A missing item, a missing cell and a cell of another type all end in 0, so a caller cannot
    // tell them from a stored 0.
    if (!item || !item->GetCellValuePointer(ref, field, record, gridId, sub, nullptr)) return 0.0f;
    float* f = ref.AsFloat();
    return f ? *f : 0.0f;
}

short FrameItemDataSet::GetFrameItemShort(int itemId, int field, int record, int gridId, int sub) {
    // The document that owns this data set, not whichever frame the main
    // window shows: an undo copy or a document checked in the background
    // reads its own items.
    CDruxDoc* doc = itemList ? itemList->GetDocument() : nullptr;
    CGridDataItem* item = doc ? doc->GetDataItem(itemId, 0) : nullptr;
    // The container's own list is the fallback when there is no document or the document does not
    // hold the item.
    if (!item && itemList) item = itemList->GetItem(itemId, 0);
    CellValueRef ref;
    if (!item || !item->GetCellValuePointer(ref, field, record, gridId, sub, nullptr)) return 0;
    if (short* s = ref.AsShort()) return *s;
    // An int cell is cut down to 16 bits, so this reader suits values within the range of a short.
    if (int* i = ref.AsInt()) return static_cast<short>(*i);
    return 0;
}

// The caller should give text its default beforehand, as no failure is reported.
void FrameItemDataSet::GetItemText(CStr& text, int itemId, int field, int record, int gridId, int sub) {
    CGridDataItem* item = itemList ? itemList->GetItem(itemId, 0) : nullptr;
    CellValueRef ref;
    if (!item || !item->GetCellValuePointer(ref, field, record, gridId, sub, nullptr)) return;
    if (CStr* s = ref.AsText()) text = *s;
}

bool IsStoringXml(const Archive& ar) {
    const CDruxDoc* doc = ar.GetDocument();
    // An archive that is loading, or that has no document, counts as not storing XML.
    return ar.IsStoring() && doc && doc->IsXmlMode();
}
