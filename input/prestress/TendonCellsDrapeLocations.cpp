// The cells of the drape-locations table (grid 110): where each value of a
// tendon span lives, which cells are open, which entries are accepted and
// what an accepted entry sets off; which of its columns a tendon needs, the
// profile types an end span refuses and the profile-type choices of a row.
#include <vector>

#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonSpanRows.h"
#include "input/prestress/TendonFrameGeometry.h"

namespace tendoncellsdrape {

constexpr int kLastField = 14;
// The largest extra angle change a span takes, in radians (compared in the
// precision the value is stored in, so that pi itself is accepted).
constexpr float kMaxAngleChange = 3.14159265358979323846f;

// The frame spans the strand rules sum over: 0 to numOfSpans, and the
// right cantilever when there is one.
short LastStrandSpan(CGridDataItemList* owner) {
    // This is the last span index, not a count. With 3 spans and a right cantilever it is 3 + 1 =
    // 4, so a loop from 0 up to and including it visits five records.
    const tendongeom::SpanCounts c = tendongeom::GetSpanCounts(owner);
    return static_cast<short>(c.numOfSpans + c.rightCantilever);
}

}  // namespace tendoncellsdrape

// The reference given out points into the span record itself, so a value written through it is
// stored before it has been checked. The validity function below relies on this: it is handed no
// value and reads the entry back from the record.
bool InPrestressDataSet::GetDrapeLocationCellPointer(CellValueRef& value, int field, int record, short tendon,
                                                     short strip) {
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0) return false;
    if (field == -1) return tendonspanrows::TitleCell(*this, value, span);
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    switch (field) {
        case 0:
            // An entry through the reference overwrites the type, so the present one is kept
            // first. The member holds a single value, from the type cell asked for last, whichever
            // tendon and span that was.
            oldProfileType = r.profileType;
            value = CellValueRef(&r.profileType);
            return true;
        case 1: value = CellValueRef(&r.leftStraightLength); return true;
        case 2: value = CellValueRef(&r.lowPointLocation); return true;
        case 3: value = CellValueRef(&r.rightStraightLength); return true;
        case 4: value = CellValueRef(&r.leftPointLoadLocation); return true;
        case 5: value = CellValueRef(&r.rightPointLoadLocation); return true;
        case 6: value = CellValueRef(&r.reverseCurveRadius); return true;
        case 7: value = CellValueRef(&r.leftRestartingStrands); return true;
        case 8: value = CellValueRef(&r.leftTerminatingStrands); return true;
        case 9: value = CellValueRef(&r.leftTerminationLocation); return true;
        case 10: value = CellValueRef(&r.rightTerminatingStrands); return true;
        case 11: value = CellValueRef(&r.rightTerminationLocation); return true;
        case 12: value = CellValueRef(&r.extraAngleChange); return true;
        case 13: value = CellValueRef(&r.profilePointSpacing); return true;
        case 14: value = CellValueRef(&r.fullLengthStrands); return true;
        default: return false;
    }
}

// The result is 0 for a cell open to entry, 1 for one that takes none, 2 where the span's data
// gives the value no use or the row has no span, and 3 for a column outside the table. Asking can
// change data: columns 1 and 3 at the frame's ends bring the record into line before they answer.
int InPrestressDataSet::GetDrapeLocationCellState(int field, int record, short tendon, short strip) {
    if (record < 0) return 1;
    if (field < 0 || field > tendoncellsdrape::kLastField) return 3;
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0) return 2;
    const tendongeom::SpanCounts counts = tendongeom::GetSpanCounts(itemList);
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const short type = r.profileType;
    switch (field) {
        case 1:
            if (span != 0) return 0;
            // At the frame's left end the straight section follows the
            // tendon's start and cannot be entered.
            if (r.leftStraightLength != r.leftAnchorageInSpan) {
                // The test above limits this to a record that is out of step. While the two
                // lengths agree, further queries neither mark grid 90 nor recalculate the profile.
                r.leftStraightLength = r.leftAnchorageInSpan;
                MarkForUpdate(90);
                RecalculateTendonProfile(tendon, strip);
            }
            return 1;
        case 2: return type == 1 ? 0 : 2;
        case 3: {
            if (span != counts.numOfSpans + 1) return 0;
            // At the frame's right end likewise with the tendon's end.
            const float straight = TendonSpanLength(span) - r.rightAnchorageInSpan;
            // The end of the drape is held twice: drapeEnd counts from the span's left end,
            // rightStraightLength from its right end. In a span of 8000 with the tendon ending at
            // 7800 they become 7800 and 200. Either one being out of step sets off the correction,
            // and both are written together.
            if (r.drapeEnd != r.rightAnchorageInSpan || r.rightStraightLength != straight) {
                r.drapeEnd = r.rightAnchorageInSpan;
                r.rightStraightLength = straight;
                MarkForUpdate(90);
                RecalculateTendonProfile(tendon, strip);
            }
            return 1;
        }
        // Type 5 uses one point load, held as the left one, and type 6 uses two. The left location
        // therefore opens for both types and the right one for type 6 alone.
        case 4: return type == 5 || type == 6 ? 0 : 2;
        case 5: return type == 6 ? 0 : 2;
        case 9: return r.leftTerminatingStrands != 0 || r.leftRestartingStrands != 0 ? 0 : 2;
        case 11: return r.rightTerminatingStrands != 0 ? 0 : 2;
        case 14: return 1;
        default: return 0;
    }
}

bool InPrestressDataSet::IsDrapeLocationValueValid(int field, int record, short tendon, short strip) {
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0 || field < 0 || field > tendoncellsdrape::kLastField) return false;
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const float leftStart = r.leftAnchorageInSpan;
    const float rightEnd = r.rightAnchorageInSpan;
    // The strand rules: the strands that terminate from one end, summed
    // over the frame's spans, stay below the anchorage's strand count, and
    // every span of the tendon keeps a count of full-length strands of 0 or
    // more. A refused count leaves the full-length counts as they were and,
    // with highlighting on, marks the refused cell.
    auto strandRule = [&](bool left) {
        const short cables = ductMaterial.Get(tendon, strip).cableCount;
        const short lastStrandSpan = tendoncellsdrape::LastStrandSpan(itemList);
        int sum = 0;
        for (short k = 0; k <= lastStrandSpan; ++k) {
            const TendonSpanRecord& s = spanRecords.At(tendon, strip, k);
            sum += left ? s.leftTerminatingStrands + s.leftRestartingStrands : s.rightTerminatingStrands;
        }
        // The sum already includes the entry being checked. The limit itself is refused: with 12
        // cables a sum of 11 passes and 12 does not.
        bool accepted = sum < cables;
        if (accepted) {
            const short first = firstSpan.Get(tendon, strip);
            const short last = lastSpan.Get(tendon, strip);
            std::vector<short> before;
            // UpdateFullLengthStrands overwrites the counts, and the test below needs its results,
            // so the old counts are copied first. The copy starts at span 0, not at the tendon's
            // first span, so that before[k] belongs to span k when the counts are put back.
            for (short k = 0; k <= lastStrandSpan; ++k) before.push_back(spanRecords.At(tendon, strip, k).fullLengthStrands);
            UpdateFullLengthStrands(tendon, strip);
            for (short k = first; k <= last && accepted; ++k)
                accepted = spanRecords.At(tendon, strip, k).fullLengthStrands >= 0;
            if (!accepted)
                for (short k = 0; k <= lastStrandSpan; ++k)
                    spanRecords.At(tendon, strip, k).fullLengthStrands = before[static_cast<size_t>(k)];
        }
        if (!accepted) HighlightTendonCell(110, tendon, strip, span, field);
        return accepted;
    };
    switch (field) {
        case 0: {
            // A code of 2 or 3 names the one type the span refuses. A code of 0 refuses both, so a
            // span between the tendon's first and last takes neither type 2 nor type 3.
            const short code = GetEndSpanProfileCode(tendon, strip, span);
            if (code == 0) return r.profileType != 2 && r.profileType != 3;
            if (code == 2) return r.profileType != 2;
            if (code == 3) return r.profileType != 3;
            return true;
        }
        // The 0.01 lets a rounded entry match the tendon's start, and the 10 keeps room for the
        // drape. With the start at 0 and drapeEnd at 8000, lengths from -0.01 to 7990 pass.
        case 1: return leftStart - 0.01f <= r.leftStraightLength && r.leftStraightLength <= r.drapeEnd - 10.0f;
        case 2:
            return r.leftStraightLength + 10.0f <= r.lowPointLocation && r.lowPointLocation <= r.drapeEnd - 10.0f;
        case 3: {
            // The entry counts from the right end, so it is turned into a position before it is
            // compared. In a span of 8000 an entry of 500 gives e = 7500. drapeEnd is a separate
            // field that still has to follow the entry, so it cannot be used here.
            const float e = TendonSpanLength(span) - r.rightStraightLength;
            return r.leftStraightLength + 10.0f <= e && e - 0.01f <= rightEnd;
        }
        case 4: {
            const float x = r.leftPointLoadLocation;
            if (x < r.leftStraightLength + 10.0f) return false;
            if (r.profileType == 6) return x <= r.rightPointLoadLocation - 10.0f;
            if (r.profileType == 5) return x <= r.drapeEnd - 10.0f;
            return true;
        }
        case 5:
            return r.leftPointLoadLocation + 10.0f <= r.rightPointLoadLocation &&
                   r.rightPointLoadLocation <= r.drapeEnd - 10.0f;
        case 6: return r.reverseCurveRadius >= 0.0f && r.reverseCurveRadius <= 999999.0f;
        case 7:
            if (r.leftRestartingStrands < 0) return false;
            return strandRule(true);
        case 8:
            if (r.leftTerminatingStrands < 0) return false;
            return strandRule(true);
        case 9:
            // With no strands stopping or restarting, the location has no meaning and is accepted
            // as it stands. The change function stores 0 in that case, which need not lie within
            // the range below.
            if (r.leftTerminatingStrands == 0 && r.leftRestartingStrands == 0) return true;
            return leftStart + 50.0f <= r.leftTerminationLocation && r.leftTerminationLocation <= rightEnd - 50.0f;
        case 10:
            if (r.rightTerminatingStrands < 0) return false;
            return strandRule(false);
        case 11: {
            if (r.rightTerminatingStrands < 1) return true;
            // Measured from the span's right end: the point it names lies
            // between 50 mm inside the tendon's start and end in the span.
            const float x = (TendonSpanEnd(span) - TendonSpanStart(span)) - r.rightTerminationLocation;
            // In a span running from 6000 to 14000, an entry of 1000 names the point x = 7000. If
            // the tendon ends at 8000 in the span, the largest x that passes is 7950, which is an
            // entry of 50.
            return leftStart + 50.0f <= x && x <= rightEnd - 50.0f;
        }
        case 12: return r.extraAngleChange >= 0.0f && r.extraAngleChange <= tendoncellsdrape::kMaxAngleChange;
        case 13: return r.profilePointSpacing >= 100.0f && r.profilePointSpacing <= 5000.0f;
        default: return false;  // 14: the full-length strands follow the terminations
    }
}

bool InPrestressDataSet::OnDrapeLocationValueChanged(int field, int record, int deferred, short tendon,
                                                     short strip) {
    const short span = tendonspanrows::RowSpan(*this, record, tendon, strip);
    if (span < 0 || field < 0 || field > tendoncellsdrape::kLastField) return false;
    auto pendOrRecalculate = [&] {
        // A deferred edit leaves a mark for its tendon and strip instead of calculating. Setting
        // the mark again changes nothing, so several deferred edits to one tendon leave one
        // pending state.
        if (deferred) profileCalcState.At(tendon, strip) = 1;
        else RecalculateTendonProfile(tendon, strip);
    };
    // After the strands terminating in a span changed.
    auto strandTail = [&] {
        UpdateFullLengthStrands(tendon, strip);
        if (deferred) {
            profileCalcState.At(tendon, strip) = 1;
        } else {
            RecalculateTendonForces(tendon, strip);
            RecalculateTendonProfile(tendon, strip);
        }
        MarkForUpdate(110);
        MarkForUpdate(112);
    };
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    switch (field) {
        case 0:
            OnProfileTypeEdited(deferred, tendon, strip, span);
            pendOrRecalculate();
            break;
        case 1: OnLeftStraightLengthEdited(deferred, tendon, strip, span); break;
        // The last argument tells the shared handler which point moved. The numbers 3, 6 and 7
        // open for the same profile types as those points in the profile tables: 3 for the low
        // point, 6 and 7 for the left and right loads.
        case 2: OnDrapeLocationEdited(deferred, tendon, strip, span, 3); break;
        case 3: OnRightStraightLengthEdited(deferred, tendon, strip, span); break;
        case 4: OnDrapeLocationEdited(deferred, tendon, strip, span, 6); break;
        case 5: OnDrapeLocationEdited(deferred, tendon, strip, span, 7); break;
        case 6:
            if (deferred) {
                profileCalcState.At(tendon, strip) = 1;
            } else {
                CalculateTendonProfile(tendon, strip, 0);
                CalcBalancedLoads(tendon, strip);
                CalculateTendonProfile(tendon, strip, 1);
                CalcRelativeMinTendonRatio(tendon, strip);
                UpdateTendonAllSpans(tendon);
                RecalculateTendonProfile(tendon, strip);
            }
            break;
        case 7:
        case 8:
            // The location cell closes once both counts are 0, so a value left in it could no
            // longer be edited; it is cleared with the last strand.
            if (r.leftTerminatingStrands + r.leftRestartingStrands == 0) r.leftTerminationLocation = 0.0f;
            strandTail();
            break;
        case 10:
            if (r.rightTerminatingStrands == 0) r.rightTerminationLocation = 0.0f;
            strandTail();
            break;
        case 9:
        case 11: MarkForUpdate(90); break;
        case 12:
            if (deferred) profileCalcState.At(tendon, strip) = 1;
            else RecalculateTendonForces(tendon, strip);
            break;
        case 13:
            // The state is set even for an immediate edit, and before the recalculation starts.
            // pendOrRecalculate would leave it untouched in that case, so it is no substitute
            // here.
            profileCalcState.At(tendon, strip) = 1;
            if (!deferred) RecalculateTendonProfile(tendon, strip);
            break;
        default: break;
    }
    // Columns 0 to 5 shape the span, so its height datum is updated after their handlers have run,
    // for deferred edits as well.
    if (field <= 5) UpdateProfileHeightDatum(tendon, strip, span);
    return true;
}

bool InPrestressDataSet::IsDrapeLocationFieldShown(short field, short tendon, short strip) {
    return IsDrapeFieldUsed(field, tendon, strip) != 0;
}

// Gives the profile type an end span refuses, 3 at the tendon's first span or 2 at its last, and 0
// where neither rule applies. The extent decides for each end, except that span 0 and span
// numOfSpans + 1 count as ends whatever the extent. In a one-span tendon the first-span test
// answers, so the last-span test is not reached.
short InPrestressDataSet::GetEndSpanProfileCode(short tendon, short strip, short span) {
    const short first = firstSpan.Get(tendon, strip);
    const short last = lastSpan.Get(tendon, strip);
    const short extent = tendonExtent.Get(tendon, strip);
    if (first == last && extent == 4) return 0;
    if (span == first) return extent == 3 || extent == 4 || span == 0 ? 3 : 0;
    if (span == last) {
        const short rightEnd = static_cast<short>(tendongeom::GetSpanCounts(itemList).numOfSpans + 1);
        return extent == 2 || extent == 4 || span == rightEnd ? 2 : 0;
    }
    return 0;
}

void InPrestressDataSet::SetProfileTypeChoices(int row) {
    // Tendons are numbered from 1, so the starting 0 fails the range test below if the lookup
    // leaves it unchanged.
    short tendon = 0, strip = 0;
    GetTendonAndStrip(row, &tendon, &strip);
    if (row < 0 || tendon < 1 || tendon > tendonCount) return;
    UpdateProfileTypeChoices(row, 0);
}
