/*
 * Holds the beam sizes and flange zones of the spans and cantilevers and serves them to the grid
 * as cells. A row is turned into a span index first, so cells, titles and arrays share one
 * indexing; the span count and the cantilever flags come from the spans data set when the list has
 * one. The centre flange width lives in that data set too, and edits and old files make it bring
 * its widths and zones up to date. An edit updates the dependent values before the geometry
 * changes are applied. Reading takes the arrays in the order storing writes them, then derives the
 * view from the zones.
 */
#include <utility>

#include "input/geometry/InBeamsDataSet.h"

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/GeometryVersion.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace beams_data {

constexpr int kGrid = 3;
constexpr int kCornerBitmap = 245;
constexpr int kCornerTitle = 13545;
constexpr int kLastField = 8;
constexpr int kMaxSpans = 99;
// Files up to this version hold no flange zones; up to the second the
// spans' flange profile is rebuilt after the beams.
constexpr int kLastVersionWithoutZones = 6127;
// Both limits are inclusive. A file of version 6127 has no zones to read and gets its profile
// rebuilt; one of 6150 has its zones read and still gets the rebuild; from 6209 on the profile is
// left as it was read.
constexpr int kLastVersionWithoutFlangeProfile = 6208;

// A new frame with one of these codes opens in the detailed view, and a later change to one of
// them switches that view on.
bool DetailedByCode(int code) { return code == 2 || code == 7; }
// For these codes an edited beam leaves the lateral distribution of the loads as it stands.
bool KeepsLateralDistribution(int code) { return code == 3 || code == 5 || code == 6 || code == 7 || code == 8; }

}  // namespace beams_data

InBeamsDataSet::InBeamsDataSet() {
    id = 3;
    SetUpGrid();
    CreateArrays(0);
}

InBeamsDataSet::InBeamsDataSet(const NewFrameSettings& settings, CGridDataItemList* owner) {
    // Set up as the default one is, its arrays made once, in the frame's
    // shape.
    id = 3;
    SetUpGrid();
    itemList = owner;
    // The span count is held to 0 to 99 before it shapes the arrays: -1 gives 0 spans and 120
    // gives 99.
    const int n = settings.spanCount < 0 ? 0 : (settings.spanCount > beams_data::kMaxSpans ? beams_data::kMaxSpans
                                                                                          : settings.spanCount);
    CreateArrays(n);
    // Only these three systems start with beams; in the others the sizes stay 0, which means no
    // beam. With 3 spans and a right cantilever only, the loop fills indexes 1 to 4 and leaves
    // slot 0 empty.
    const short system = settings.structuralSystem;
    if (system == 6 || system == 7 || system == 8) {
        const int first = settings.leftCantilever ? 0 : 1;
        const int last = n + (settings.rightCantilever ? 1 : 0);
        for (int i = first; i <= last; ++i) {
            beamDepth.At(i) = settings.beamDepth;
            beamWidthTop.At(i) = settings.beamTopWidth;
            beamWidthBottom.At(i) = settings.beamSoffitWidth;
        }
    }
    // The general data set has to be in the owner's list before this one is made. Without it, or
    // without a list, the frame starts in the simple view.
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(owner, 0);
    detailView = general && beams_data::DetailedByCode(general->designCodeIdx) ? 1 : 0;
}

void InBeamsDataSet::SetUpGrid() {
    // Every one of them has the same grid set-up: the tables are made once.
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(beams_data::kGrid, 2, 1);
        SetGridBitmap(beams_data::kGrid, beams_data::kCornerBitmap, beams_data::kCornerTitle);
    });
}

// Indexes run from 0 to n + 1, so n + 2 elements are the least that hold both cantilever slots.
// SpanCount works back from the extent of beamDepth, so that extent has to stay n + 2. The titles
// start empty and get their size in BuildRecordTitles.
void InBeamsDataSet::CreateArrays(int n) {
    beamDepth.Create(0.0f, n + 2);
    beamWidthTop.Create(0.0f, n + 3);
    beamWidthBottom.Create(0.0f, n + 3);
    leftFlangeZoneLength.Create(0.0f, n + 3);
    leftFlangeZoneWidth.Create(0.0f, n + 3);
    rightFlangeZoneLength.Create(0.0f, n + 3);
    rightFlangeZoneWidth.Create(0.0f, n + 3);
    recordTitles.Create(CStr(), 0);
}

CGridDataItem* InBeamsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InBeamsDataSet(*this);
    // The arrays are taken over by the copy constructor; only the list the copy belongs to may
    // differ. The caller receives a new object and has to see to its release.
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

int InBeamsDataSet::SpanCount() const {
    InSpansDataSet* spans = GetSpans();
    // Without a spans data set the count follows from the array: CreateArrays(3) makes 5 depths,
    // and 5 - 2 gives 3 again.
    return spans ? spans->numOfSpans : beamDepth.GetExtent(0) - 2;
}

int InBeamsDataSet::LeftCantilever() const {
    InSpansDataSet* spans = GetSpans();
    return spans ? spans->leftCantilever : 0;
}

int InBeamsDataSet::RightCantilever() const {
    InSpansDataSet* spans = GetSpans();
    return spans ? spans->rightCantilever : 0;
}

// With a left cantilever row 0 is span index 0; without one slot 0 has no row, so row 0 is span 1.
// SpanIndexToRecord is the exact inverse, and the two have to change together.
short InBeamsDataSet::RecordToSpanIndex(short record) const {
    return LeftCantilever() ? record : static_cast<short>(record + 1);
}

short InBeamsDataSet::SpanIndexToRecord(short span) const {
    return LeftCantilever() ? span : static_cast<short>(span - 1);
}

// ------------------------------------------------------------ cell interface

void InBeamsDataSet::OnGeneralDataChanged(int arg) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    if (general && beams_data::DetailedByCode(general->designCodeIdx)) detailView = 1;
}

void InBeamsDataSet::BuildRecordTitles() {
    const int n = SpanCount();
    // Titles are stored by span index, not by row, so a cell and its title use the same index.
    // Both end slots get a text even when the cantilever is absent; the row mapping keeps an
    // absent one out of the grid.
    recordTitles.Resize(n + 2);
    recordTitles.At(0) = LoadStr(LeftCantilever() ? 13479 : 13480).c_str();
    for (int i = 1; i <= n; ++i) recordTitles.At(i) = CStr(i);
    recordTitles.At(n + 1) = LoadStr(RightCantilever() ? 13481 : 13482).c_str();
}

// Counting also rebuilds the titles, so it has to run before a title cell (column -1) is asked
// for, and again after the spans change. The cantilever flags are added as 0 or 1: 3 spans and one
// cantilever give 4 rows.
int InBeamsDataSet::GetRecordCount(int gridId, int sub, DocView* view) {
    BuildRecordTitles();
    return SpanCount() + LeftCantilever() + RightCantilever();
}

// The reference points at the stored element itself, so writing through it changes the data set.
// Columns 3 and 6 lead to the same design width in the spans data set, and without that data set
// they have no value.
bool InBeamsDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                         DocView* view) {
    if (row < 0 || col < -1 || col > beams_data::kLastField) return false;
    const int i = RecordToSpanIndex(static_cast<short>(row));
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    switch (col) {
    case -1: value = CellValueRef(&recordTitles.At(i)); return true;
    case 0: value = CellValueRef(&beamDepth.At(i)); return true;
    case 1: value = CellValueRef(&beamWidthTop.At(i)); return true;
    case 2: value = CellValueRef(&beamWidthBottom.At(i)); return true;
    case 3:
    case 6:
        // The flange width of the span (the centre zone in the detailed view).
        if (!spans) return false;
        value = CellValueRef(&spans->slabDesignWidth.At(i));
        return true;
    case 4: value = CellValueRef(&leftFlangeZoneLength.At(i)); return true;
    case 5: value = CellValueRef(&leftFlangeZoneWidth.At(i)); return true;
    case 7: value = CellValueRef(&rightFlangeZoneLength.At(i)); return true;
    default: value = CellValueRef(&rightFlangeZoneWidth.At(i)); return true;
    }
}

bool InBeamsDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView* view) {
    // Looks over the existing members only: the range starts at 0 with a left cantilever and at 1
    // without, and ends at n + 1 or n. The slot of an absent cantilever thus can't make a column
    // show.
    auto anyZone = [&](const MultiDimArray<float>& lengths) {
        for (int i = 1 - LeftCantilever(); i <= SpanCount() + RightCantilever(); ++i)
            if (lengths.Get(i) > 0.0f) return true;
        return false;
    };
    switch (field) {
    // Columns 3 and 6 show one shared value, so just one of them is enabled at a time, depending
    // on the view.
    case 3: return detailView == 0;
    case 4: case 6: case 7: return detailView != 0;
    case 5: return detailView != 0 && anyZone(leftFlangeZoneLength);
    case 8: return detailView != 0 && anyZone(rightFlangeZoneLength);
    default: return true;
    }
}

// Gives 3 for a position outside the data columns, 2 for a greyed cell and 0 for an open one. A
// zone width opens once its own row has a zone length, while IsFieldEnabled shows the whole column
// as soon as one row has one.
int InBeamsDataSet::GetCellState(int col, int row, int gridId, int sub, DocView* view) {
    if (row < 0 || col < 0 || col > beams_data::kLastField) return 3;
    const int i = RecordToSpanIndex(static_cast<short>(row));
    if (col == 5) return detailView != 0 && leftFlangeZoneLength.Get(i) > 0.0f ? 0 : 2;
    if (col == 8) return detailView != 0 && rightFlangeZoneLength.Get(i) > 0.0f ? 0 : 2;
    return 0;
}

std::string InBeamsDataSet::GetDisabledReason(int col, int row, int gridId, int sub) {
    // A zone's width is of a zone that has a length (the detailed view's
    // columns show only in that view).
    constexpr int kNoLeftZone = 78888, kNoRightZone = 78889;
    // State 2 arises only in columns 5 and 8, so a column other than 5 is the right zone below.
    if (GetCellState(col, row, gridId, sub, nullptr) != 2) return std::string();
    return LoadStr(col == 5 ? kNoLeftZone : kNoRightZone);
}

bool InBeamsDataSet::IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) {
    if (col < 0 || col > beams_data::kLastField) return false;
    // The depth in column 0 is left out of the sign test because a negative depth is an upturn
    // beam. A cell that yields no float, such as the design width without a spans data set,
    // passes.
    if (col >= 1 && col <= 3) {
        CellValueRef ref;
        if (!GetCellValuePointer(ref, col, row, gridId, sub, view) || !ref.AsFloat()) return true;
        return *ref.AsFloat() >= 0.0f;
    }
    return true;
}

// Runs after the new value is in the array, since the recalculations read it from there. The top
// width also drives the effective flange width of the span; the depth and the bottom width don't
// trigger that step.
bool InBeamsDataSet::OnCellValueChanged(int col, int row, int noApply, int gridId, int sub, DocView* view) {
    const int i = RecordToSpanIndex(static_cast<short>(row));
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    switch (col) {
    case 0:
        ApplyDefaultLateralDistribution(i, i);
        SetGeometryChanged(1);
        break;
    case 1:
        ApplyDefaultLateralDistribution(i, i);
        SetGeometryChanged(1);
        if (spans) spans->RecalculateEffectiveWidth(i, 0);
        break;
    case 2:
        SetGeometryChanged(1);
        ApplyDefaultLateralDistribution(i, i);
        break;
    case 3:
        SetGeometryChanged(1);
        // A width of 0 under a beam asks for the calculated width.
        if (spans && beamWidthTop.Get(i) > 0.0f && spans->slabDesignWidth.Get(i) <= 0.0f)
            spans->RecalculateEffectiveWidth(i, 0);
        // Comes after the recalculation above, so the zones are built from the calculated width
        // and not from the 0 that was typed.
        if (spans) spans->UpdateFlangeWidthZones();
        break;
    case 4: case 5: case 6: case 7: case 8:
        if (spans) spans->UpdateFlangeWidthZones();
        SetGeometryChanged(1);
        break;
    default: break;
    }
    RebuildRecordGraphics(true, row, row);
    // The dependent values and sketches are up to date by now in either case; a nonzero noApply
    // only holds back the applying of the geometry changes and is reported as false.
    if (noApply != 0) return false;
    if (FrameDataSets* sets = GetDataSets()) sets->ApplyGeometryChanges();
    return true;
}

bool InBeamsDataSet::IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    return !general || general->memberType != 1;
}

// Moves a position beyond the ends onto the nearest member with a row. With 3 spans and no
// cantilevers, index 4 becomes span 3 and record 2, and index 0 becomes span 1 and record 0; with
// a right cantilever index 4 stays and gives record 3.
int InBeamsDataSet::GetRecordAtX(float location, int currentRecord) {
    int a = GetSpanIndexAtX(location);
    if (a > SpanCount() && !RightCantilever()) a -= 1;
    if (a <= 0 && !LeftCantilever()) a += 1;
    return SpanIndexToRecord(static_cast<short>(a));
}

// ------------------------------------------------------------ commands and neighbours

void InBeamsDataSet::ToggleDetailView() {
    // The flip relies on detailView being 0 or 1. The flange widths of all members are
    // recalculated under the new view before the models are rebuilt from them.
    detailView = 1 - detailView;
    if (InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1))
        for (int i = spans->GetFirstMember(); i <= spans->GetLastMember(); ++i) spans->RecalculateEffectiveWidth(i, 0);
    SetGeometryChanged(1);
    if (FrameDataSets* sets = GetDataSets()) sets->RebuildModels(1);
    MarkForUpdate(beams_data::kGrid);
}

void InBeamsDataSet::ApplyDefaultLateralDistribution(int first, int last) {
    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    // The default is set only for a frame of two strips whose code doesn't keep its own
    // distribution; otherwise the loads stay untouched.
    if (!general || general->numOfStrips != 2 || beams_data::KeepsLateralDistribution(general->designCodeIdx))
        return;
    if (InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9))
        loads->SetDefaultLateralDistribution(first, last);
}


// ------------------------------------------------------------ file

int InBeamsDataSet::DetailViewFromData() {
    // Length and width must both be positive on the same side of the same member: a left length of
    // 1.5 with a left width of 0 doesn't count, whatever the right side holds.
    for (int i = 1 - LeftCantilever(); i <= SpanCount() + RightCantilever(); ++i) {
        if (leftFlangeZoneLength.Get(i) > 0.0f && leftFlangeZoneWidth.Get(i) > 0.0f) return 1;
        if (rightFlangeZoneLength.Get(i) > 0.0f && rightFlangeZoneWidth.Get(i) > 0.0f) return 1;
    }
    return 0;
}

void InBeamsDataSet::Serialize(Archive& ar) {
    using namespace beams_data;
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        // This order is the record layout, with the bottom width before the top width, and
        // LoadRecord has to follow it exactly. Load serves both directions here: with a storing
        // archive it writes.
        reserved.Serialize(ar);
        beamDepth.Load(ar);
        beamWidthBottom.Load(ar);
        beamWidthTop.Load(ar);
        leftFlangeZoneLength.Load(ar);
        leftFlangeZoneWidth.Load(ar);
        rightFlangeZoneLength.Load(ar);
        rightFlangeZoneWidth.Load(ar);
    } else {
        // The record is read into the target handed to the lambda and then taken over, so
        // LoadRecord must work on its own object alone. The steps below need the finished result
        // in this one.
        FrameDataSets::ReadReplacing(*this, itemList, [&ar](InBeamsDataSet& target) { target.LoadRecord(ar); });
        // The spans' flange profile of an old file follows the zones read.
        if (geomdata::RecordVersion(*this) <= kLastVersionWithoutFlangeProfile)
            if (InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1)) spans->UpdateFlangeWidthZones();
        // The file keeps no view: a frame read shows the detailed view when
        // its beams have flange zones. Storing leaves the user's choice.
        detailView = DetailViewFromData();
    }
}

void InBeamsDataSet::LoadRecord(Archive& ar) {
    using namespace beams_data;
    const int version = geomdata::RecordVersion(*this);
    reserved.Serialize(ar);
    beamDepth.Load(ar);
    beamWidthBottom.Load(ar);
    beamWidthTop.Load(ar);
    // The zones are shaped from the depths just read, so they fit the record's spans even when the
    // file has no zones; they then stay 0. An extent of n + 2 still covers both cantilever slots.
    const int e = beamDepth.GetExtent(0);
    leftFlangeZoneLength.Create(0.0f, e);
    leftFlangeZoneWidth.Create(0.0f, e);
    rightFlangeZoneLength.Create(0.0f, e);
    rightFlangeZoneWidth.Create(0.0f, e);
    if (version > kLastVersionWithoutZones) {
        leftFlangeZoneLength.Load(ar);
        leftFlangeZoneWidth.Load(ar);
        rightFlangeZoneLength.Load(ar);
        rightFlangeZoneWidth.Load(ar);
    }
}
