// The cells of the allowable-profiles (grid 111) and adopted-profiles (grid
// 112) tables: where each value of a tendon span lives, which cells are
// open, which entries are accepted and what an accepted entry sets off;
// which columns the selected tendon needs, the covers toggle and the height
// an adopted-profile cell shows.
#include <cmath>

#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonSpanRows.h"

namespace tendoncellsprofiles {

constexpr int kLastAllowableField = 10;
constexpr int kLastAdoptedField = 24;

bool IsStraightType(short type) { return type == 4 || type == 7; }

// Whether a span has a straight section longer than 50 mm before its
// parabola (left) or after it (right).
bool HasLeftStraight(const TendonSpanRecord& r) {
    // The length counts from the span's start, so the part before the tendon begins is taken off.
    // With the anchorage at 100, a length of 150 leaves exactly 50 and does not count, while 151
    // does. Types 4 and 7 are ruled out because they have no parabola to set a straight section
    // apart from.
    return !IsStraightType(r.profileType) && r.leftStraightLength - r.leftAnchorageInSpan > 50.0f;
}
bool HasRightStraight(const TendonSpanRecord& r) {
    return !IsStraightType(r.profileType) && r.rightAnchorageInSpan - r.drapeEnd > 50.0f;
}

// The state of the allowable cover or the adopted height and cover of a
// profile point in a span.
int PointState(const TendonSpanRecord& r, int point) {
    // The profile type or the straight sections decide which of the seven points a span has.
    // Points 1 and 5 are open in every span, 2 and 4 need a straight section, 3 needs type 0 or 1,
    // and 6 and 7 need point loads. Grids 111 and 112 share this answer, so their cells for a
    // point open and close together.
    const short type = r.profileType;
    switch (point) {
        case 1:
        case 5: return 0;
        case 2: return HasLeftStraight(r) ? 0 : 2;
        case 4: return HasRightStraight(r) ? 0 : 2;
        case 3: return type == 0 || type == 1 ? 0 : 2;
        case 6: return type == 5 || type == 6 ? 0 : 2;
        case 7: return type == 6 ? 0 : 2;
        default: return 3;
    }
}

bool IsParabolicType(short type) { return type <= 3; }
bool HasLeftPointLoad(short type) { return type == 5 || type == 6; }
bool HasRightPointLoad(short type) { return type == 6; }

// Whether some span of the tendon's range meets the test.
template <class Test>
bool AnyTendonSpan(InPrestressDataSet& p, short tendon, short strip, Test test) {
    // Both ends of the range are included. The search stops at the first span that passes, and an
    // empty range gives false.
    const short first = p.firstSpan.Get(tendon, strip);
    const short last = p.lastSpan.Get(tendon, strip);
    for (short k = first; k <= last; ++k)
        if (test(p.spanRecords.Get(tendon, strip, k))) return true;
    return false;
}

// Zero is refused and 100 is accepted, so an adopted drape cannot be entered as no share of the
// available one.
bool IsPercentage(float value) { return value > 0.0f && value <= 100.0f; }

}  // namespace tendoncellsprofiles

// ---------------------------------------------------------------- grid 111

bool InPrestressDataSet::GetAllowableProfileCellPointer(CellValueRef& value, int field, int record, short tendon,
                                                        short strip) {
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0) return false;
    if (field == -1) return tendonspanrows::TitleCell(*this, value, span);
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    if (field >= 0 && field <= 6) {
        // Columns count from 0 and profile points from 1, so column 0 holds the cover of point 1
        // and column 6 that of point 7. The state and change functions add 1 to the column for the
        // same reason.
        value = CellValueRef(&r.allowableCover[field]);
        return true;
    }
    switch (field) {
        case 7: value = CellValueRef(&r.availableParabolaDrape); return true;
        case 8: value = CellValueRef(&r.availableLeftPointDrape); return true;
        case 9: value = CellValueRef(&r.availableRightPointDrape); return true;
        case 10: value = CellValueRef(&r.relativeMinTendonRatio); return true;
        default: return false;
    }
}

int InPrestressDataSet::GetAllowableProfileCellState(int field, int record, short tendon, short strip) {
    using namespace tendoncellsprofiles;
    if (record < 0) return 1;
    if (field < 0 || field > kLastAllowableField) return 3;
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0) return 2;
    // This is a copy of the record, so asking for a state here cannot alter the span.
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    if (field <= 6) return PointState(r, field + 1);
    switch (field) {
        case 7: return r.profileType > 3 ? 2 : 1;
        case 8: return HasLeftPointLoad(r.profileType) ? 1 : 2;
        case 9: return HasRightPointLoad(r.profileType) ? 1 : 2;
        default: return 1;
    }
}

bool InPrestressDataSet::IsAllowableProfileValueValid(int field, int record, short tendon, short strip) {
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    return span >= 0 && field >= 0 && field <= tendoncellsprofiles::kLastAllowableField;
}

bool InPrestressDataSet::OnAllowableProfileValueChanged(int field, int record, int deferred, short tendon,
                                                        short strip) {
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0 || field < 0 || field > tendoncellsprofiles::kLastAllowableField) return false;
    // Columns 7 to 10 are closed to entry, so they have nothing to set off, yet they still report
    // success.
    if (field <= 6) OnAllowableCoverEdited(deferred, tendon, strip, span, static_cast<short>(field + 1));
    return true;
}

// ---------------------------------------------------------------- grid 112

bool InPrestressDataSet::GetAdoptedProfileCellPointer(CellValueRef& value, int field, int record, short tendon,
                                                      short strip) {
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0) return false;
    if (field == -1) return tendonspanrows::TitleCell(*this, value, span);
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    if (field >= 1 && field <= 14) {
        // Columns 1 to 14 hold a height and a cover for each of the seven points. Columns 1 and 2
        // both give point 1, and 13 and 14 both give point 7; an odd column is the height, an even
        // one the cover.
        const short point = static_cast<short>((field + 1) / 2);
        if (field % 2 == 1) {
            // A height cell shows a derived value, which is worked out again each time the cell is
            // asked for. The reference leads to shownHeight, so an entry lands there and not in
            // profileHeight. The covers below need no such step, as their reference leads to the
            // stored cover.
            RefreshShownHeight(tendon, strip, span, point);
            value = CellValueRef(&spanRecords.At(tendon, strip, span).shownHeight[point - 1]);
        } else {
            value = CellValueRef(&r.profileCover[point - 1]);
        }
        return true;
    }
    switch (field) {
        case 0: value = CellValueRef(&r.profileHeightDatum); return true;
        case 15: value = CellValueRef(&r.adoptedParabolaDrape); return true;
        case 16: value = CellValueRef(&r.parabolaDrapePercent); return true;
        case 17: value = CellValueRef(&r.adoptedLeftPointDrape); return true;
        case 18: value = CellValueRef(&r.leftPointDrapePercent); return true;
        case 19: value = CellValueRef(&r.adoptedRightPointDrape); return true;
        case 20: value = CellValueRef(&r.rightPointDrapePercent); return true;
        case 21: value = CellValueRef(&r.prestressForce); return true;
        case 22: value = CellValueRef(&r.balancedUniformLoad); return true;
        case 23: value = CellValueRef(&r.leftPointLoadReaction); return true;
        case 24: value = CellValueRef(&r.rightPointLoadReaction); return true;
        default: return false;
    }
}

int InPrestressDataSet::GetAdoptedProfileCellState(int field, int record, short tendon, short strip) {
    using namespace tendoncellsprofiles;
    if (record < 0) return 1;
    if (field < 0 || field > kLastAdoptedField) return 3;
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0) return 2;
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const short type = r.profileType;
    if (field == 0) return 0;
    if (field <= 14) return PointState(r, (field + 1) / 2);
    switch (field) {
        case 15:
        // An adopted drape and its percentage open together, so either can be entered. Their
        // columns in this grid are open where grid 111 shows the matching available drape as a
        // closed value.
        case 16: return type > 3 ? 2 : 0;
        case 17:
        case 18: return HasLeftPointLoad(type) ? 0 : 2;
        case 19:
        case 20: return HasRightPointLoad(type) ? 0 : 2;
        case 21: return 1;
        case 22: return type > 3 ? 2 : 1;
        case 23: return HasLeftPointLoad(type) ? 1 : 2;
        default: return HasRightPointLoad(type) ? 1 : 2;  // 24
    }
}

bool InPrestressDataSet::IsAdoptedProfileValueValid(int field, int record, short tendon, short strip) {
    using namespace tendoncellsprofiles;
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0 || field < 0 || field > kLastAdoptedField) return false;
    if (field >= 1 && field <= 14) {
        // An entry below the allowable cover is not refused: the check may
        // ask the user what to do with it.
        const short point = static_cast<short>((field + 1) / 2);
        if (field % 2 == 1) return CheckHeightAgainstAllowable(tendon, strip, span, point) != 0;
        return CheckCoverAgainstAllowable(tendon, strip, span, point) != 0;
    }
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    switch (field) {
        case 0: return r.profileHeightDatum >= -100000.0f && r.profileHeightDatum <= 100000.0f;
        case 15: return r.adoptedParabolaDrape <= r.availableParabolaDrape;
        case 16: return IsPercentage(r.parabolaDrapePercent);
        case 17:
            // The drape may reach the available value but not pass it, and its size must be at
            // least 0.1. With 120 available, 120 passes and 0.05 is refused. The sign is ignored
            // in the second test, so -5 passes as well.
            return r.adoptedLeftPointDrape <= r.availableLeftPointDrape && std::fabs(r.adoptedLeftPointDrape) >= 0.1f;
        case 18: return IsPercentage(r.leftPointDrapePercent);
        case 19:
            return r.adoptedRightPointDrape <= r.availableRightPointDrape &&
                   std::fabs(r.adoptedRightPointDrape) >= 0.1f;
        case 20: return IsPercentage(r.rightPointDrapePercent);
        default: return true;  // 21 to 24 are calculated
    }
}

bool InPrestressDataSet::OnAdoptedProfileValueChanged(int field, int record, int deferred, short tendon,
                                                      short strip) {
    using namespace tendoncellsprofiles;
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0 || field < 0 || field > kLastAdoptedField) return false;
    // The type and the parabola value are read before the handlers below run, since those may
    // change the record. Reading them later would lose the state to compare with.
    const short type = spanRecords.Get(tendon, strip, span).profileType;
    // A moved parabola end of a type-0 span moves its low point with the
    // parabola.
    const float parabolaBefore = spanRecords.Get(tendon, strip, span).parabolaValue;
    const short point = static_cast<short>((field + 1) / 2);
    if (field == 0) {
        // The shown heights include the datum and are refreshed as their cells are read, so
        // marking the grid is enough to bring them up to date.
        MarkForUpdate(112);
    } else if (field <= 14) {
        if (field % 2 == 1) OnProfileHeightEdited(deferred, tendon, strip, span, point);
        else OnProfileCoverEdited(deferred, tendon, strip, span, static_cast<short>(field / 2));
    } else if (field == 15 || field == 17 || field == 19) {
        OnAdoptedDrapeEdited(deferred != 0, tendon, strip, span);
    } else if (field == 16 || field == 18 || field == 20) {
        OnDrapePercentageEdited(deferred, tendon, strip, span);
    }
    // This picks the columns of points 1, 2, 4 and 5. Point 3, in columns 5 and 6, is the low
    // point itself and is left out, while columns 11 to 14 belong to the point loads.
    const bool parabolaEnd = field >= 1 && field <= 10 && point != 3;
    if (parabolaEnd && type == 0 && spanRecords.Get(tendon, strip, span).parabolaValue != parabolaBefore)
        OnLowPointOffsetChanged(deferred, tendon, strip, span, parabolaBefore);
    if ((field == 12 || field == 14) && highlightChanges == 1) {
        // A point-load cover that leaves no drape at its point.
        const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
        // The record is read again after the handlers, so these are the drapes that result from
        // the new cover. The limit of 0.1 is the one used when a drape is entered directly. The
        // right drape is tested for type 6 alone, since type 5 has no right load. A mark does not
        // refuse the entry: the function still returns true.
        const bool noLeftDrape = std::fabs(r.adoptedLeftPointDrape) < 0.1f;
        const bool noRightDrape = r.profileType == 6 && std::fabs(r.adoptedRightPointDrape) < 0.1f;
        if (noLeftDrape || noRightDrape) HighlightTendonCell(112, tendon, strip, span, field);
    }
    return true;
}

// ---------------------------------------------------------------- shown columns

bool InPrestressDataSet::IsAdoptedFieldEnabled(short field, short tendon, short strip) {
    using namespace tendoncellsprofiles;
    // A column is shown as soon as one span of the tendon needs it. Spans that do not need it keep
    // their cell in that column, closed with state 2.
    auto any = [&](auto test) { return AnyTendonSpan(*this, tendon, strip, test); };
    // shownCoverColumn holds the number of a height column, and the cover is the column after it:
    // a value of 9 shows column 10. It holds one number, so at most one cover column is shown, and
    // -1 matches none because the smallest field - 1 here is 1.
    if (field >= 2 && field <= 14 && field % 2 == 0) return shownCoverColumn == field - 1;
    switch (field) {
        case -1:
        case 0:
        case 1:
        case 9:
        case 21: return true;
        case 3: return any(HasLeftStraight);
        case 5: return any([](const TendonSpanRecord& r) { return r.profileType == 0 || r.profileType == 1; });
        case 7: return any(HasRightStraight);
        case 11:
        case 17:
        case 18:
        case 23: return any([](const TendonSpanRecord& r) { return HasLeftPointLoad(r.profileType); });
        case 13:
        case 19:
        case 20:
        case 24: return any([](const TendonSpanRecord& r) { return HasRightPointLoad(r.profileType); });
        case 15:
        case 16:
        case 22: return any([](const TendonSpanRecord& r) { return IsParabolicType(r.profileType); });
        default: return false;
    }
}

bool InPrestressDataSet::IsAllowableFieldEnabled(short field, short tendon, short strip) {
    using namespace tendoncellsprofiles;
    auto any = [&](auto test) { return AnyTendonSpan(*this, tendon, strip, test); };
    // One column per point here, against two in grid 112, so the same test has different numbers:
    // the left straight section is column 1 here and column 3 there.
    switch (field) {
        case -1:
        case 0:
        case 4:
        case 10: return true;
        case 1: return any(HasLeftStraight);
        case 2: return any([](const TendonSpanRecord& r) { return r.profileType == 0 || r.profileType == 1; });
        case 3: return any(HasRightStraight);
        case 5:
        case 8: return any([](const TendonSpanRecord& r) { return HasLeftPointLoad(r.profileType); });
        case 6:
        case 9: return any([](const TendonSpanRecord& r) { return HasRightPointLoad(r.profileType); });
        case 7: return any([](const TendonSpanRecord& r) { return IsParabolicType(r.profileType); });
        default: return false;
    }
}

// ---------------------------------------------------------------- covers toggle and shown heights

void InPrestressDataSet::ToggleCoverColumn(int field) {
    // Choosing the column already shown closes it, as does -1. Starting from -1, a call with 3
    // shows the covers of column 3, a call with 9 moves to column 9, and a second call with 9
    // returns to -1.
    shownCoverColumn = field == -1 || field == shownCoverColumn ? static_cast<short>(-1) : static_cast<short>(field);
    for (int grid : {110, 111, 112}) MarkForUpdate(grid);
}

void InPrestressDataSet::RefreshShownHeight(short tendon, short strip, short span, short point) {
    // Points outside 1 to 7 would index past the ends of the height arrays.
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    // A profile height equal to the span's greatest depth is shown as the datum itself, and lower
    // points fall below it. With a datum of 1000, a depth of 200 and a height of 150, the cell
    // shows 1000 + (150 - 200) = 950.
    r.shownHeight[point - 1] = r.profileHeightDatum + (r.profileHeight[point - 1] - GetSpanMaxDepth(span));
}
