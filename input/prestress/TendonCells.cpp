// The prestress data set's cell interface: the six grids (16 tendons, 110
// drape locations, 111 allowable profiles, 112 adopted profiles, 113
// details, 116 jacking sequence) reach their per-table handlers through the
// overrides here; the row titles, the record counts, the column visibility,
// the prestress view's span hook, the balanced-load dialog's values and the
// profile-height accessor; why a greyed cell takes no value.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"
#include "platform/StringTable.h"

namespace tendoncells {

bool IsSpanGrid(int gridId) { return gridId == 110 || gridId == 111 || gridId == 112; }

bool IsPrestressGridId(int gridId) {
    return gridId == 16 || IsSpanGrid(gridId) || gridId == 113 || gridId == 116;
}

// Why a greyed cell takes no value: the tendon table's cells.
constexpr int kPrestressTypeOnColumnStrip = 79280, kBarIsMonoStrand = 79281, kBarNoAnchorage = 79282,
              kPretensionedNoAnchorage = 79283, kUnbondedMonoStrandNoAnchorage = 79284, kNumberBySpacing = 79285,
              kSpacingByNumber = 79286, kNoTopCover = 79287, kNoBottomCover = 79288, kCouplerNoOtherTendon = 79289,
              kCouplerPretensioned = 79290, kCouplerLeftAtFrameEnd = 79291, kCouplerRightAtFrameEnd = 79292,
              kCouplerLeftBondedEnd = 79293, kCouplerRightBondedEnd = 79294, kNumberByHiddenSpacing = 79312;
// The span tables' cells.
constexpr int kRowPastTheSpans = 79295, kLowPointMidway = 79296, kHalfParabola = 79297, kPointLoadsNoParabola = 79298,
              kParabolicNoPointLoad = 79299, kOnePointLoad = 79300, kStraightSpan = 79301, kStraightTendon = 79302,
              kNoLeftStraight = 79303, kNoLeftStraightAtFrameEnd = 79304, kNoRightStraight = 79305,
              kNoRightStraightAtFrameEnd = 79306, kNoLeftTermination = 79307, kNoRightTermination = 79308;
// The details.
constexpr int kPretensionedNotExternal = 79309, kPretensionedNotGrouted = 79310, kUnbondedNotGrouted = 79311;
// The values the program works out, which the tables show and take no
// value for.
constexpr int kTendonLengthFromAnchorages = 78894, kLeftStraightOfCantilever = 78895,
              kRightStraightOfCantilever = 78896, kFullLengthStrandsCounted = 78897, kAvailableDrapesFromCovers = 78898,
              kPrestressForceCalculated = 78899, kBalancedShareCalculated = 79360, kRelativeRatioCalculated = 79361;

// The reason of a cell the tables hold read-only: the tendon's length, its
// full-length strands, the available drapes and the relative minimum
// tendon ratio of the allowable profiles, and the force and the balanced
// load of the adopted ones.
int ReadOnlyReason(int gridId, int field) {
    switch (gridId) {
    case 16: return field == 19 ? kTendonLengthFromAnchorages : 0;
    case 110: return field == 14 ? kFullLengthStrandsCounted : 0;
    case 111: return field == 10 ? kRelativeRatioCalculated : (field >= 7 ? kAvailableDrapesFromCovers : 0);
    case 112: return field == 21 ? kPrestressForceCalculated : (field >= 22 ? kBalancedShareCalculated : 0);
    default: return 0;
    }
}

constexpr short kSteelBar = 1, kPretensioned = 2;

bool IsStraightType(short type) { return type == 4 || type == 7; }
bool IsPointLoadType(short type) { return type == 5 || type == 6; }

// Which part of a span's profile a greyed cell of the span tables belongs
// to: a profile point (1 to 7, as the records index them), the parabola's
// drape, or the drape at the left or right point load.
enum class SpanPart { kPoint, kParabola, kLeftPointLoad, kRightPointLoad };

// A straight span has none of the parts: a tendon straight from end to
// end is made so by its orientation, which offers no other profile type.
int StraightReason(short orientation) { return orientation == 2 || orientation == 3 ? kStraightTendon : kStraightSpan; }

// The reason a part of a span's profile is greyed: the span tables grey a
// point that the profile type does not have, or an end of the parabola
// without a straight section beside it (more than 50 mm), and a drape the
// type does not have. frameLeftEnd and frameRightEnd tell the frame's end
// spans (0 and numOfSpans + 1), whose straight sections the tendon's ends
// set.
int SpanPartReason(const TendonSpanRecord& r, short orientation, SpanPart part, int point, bool frameLeftEnd,
                   bool frameRightEnd) {
    const short type = r.profileType;
    if (IsStraightType(type)) return StraightReason(orientation);
    if (part == SpanPart::kPoint) {
        switch (point) {
        case 2: return frameLeftEnd ? kNoLeftStraightAtFrameEnd : kNoLeftStraight;
        case 4: return frameRightEnd ? kNoRightStraightAtFrameEnd : kNoRightStraight;
        case 3: return IsPointLoadType(type) ? kPointLoadsNoParabola : kHalfParabola;
        case 6: part = SpanPart::kLeftPointLoad; break;
        case 7: part = SpanPart::kRightPointLoad; break;
        default: return 0;
        }
    }
    switch (part) {
    case SpanPart::kParabola: return kPointLoadsNoParabola;
    case SpanPart::kLeftPointLoad: return kParabolicNoPointLoad;
    default: return IsPointLoadType(type) ? kOnePointLoad : kParabolicNoPointLoad;
    }
}

}  // namespace tendoncells

// ---------------------------------------------------------------- grid shape

int InPrestressDataSet::GetOwnerGridId(int gridId) {
    return tendoncells::IsSpanGrid(gridId) || gridId == 113 || gridId == 116 ? 16 : -1;
}

bool InPrestressDataSet::IsRecordPerRow(int gridId) { return gridId != 113; }

int InPrestressDataSet::GetRecordCount(int gridId, int sub, DocView*) {
    if (gridId == 16) {
        UpdateTendonTitles();
        const int rows = tendongeom::GetStripSetting(itemList) == 1 ? 1 : 2;
        return tendonCount > 0 ? rows * tendonCount : 0;
    }
    if (!tendoncells::IsPrestressGridId(gridId)) return 0;
    if (tendoncells::IsSpanGrid(gridId)) UpdateSpanTitles();
    short tendon = 0, strip = 0;
    GetTendonAndStrip(sub, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return 0;
    if (gridId == 113) return 1;
    if (gridId == 116) return 4;
    const int count = lastSpan.Get(tendon, strip) - firstSpan.Get(tendon, strip) + 1;
    return count > 0 ? count : 0;
}

bool InPrestressDataSet::IsGridEmpty(int gridId, int, int sub, int, int) {
    return GetRecordCount(gridId, sub, nullptr) <= 0;
}

bool InPrestressDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView*) {
    if (tendonCount == 0 || field < 0) return true;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(sub, &tendon, &strip);
    switch (gridId) {
    case 16: {
        if (field != 7) return true;
        FrameDataSets* sets = GetDataSets();
        const InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
        const bool beam = general && general->memberType == 1;
        return !beam && tendongeom::GetStripSetting(itemList) != -2;
    }
    case 110:
        return IsDrapeLocationFieldShown(static_cast<short>(field), tendon, strip);
    case 111:
        return IsAllowableFieldEnabled(static_cast<short>(field), tendon, strip);
    case 112:
        // A cover column opens only for the height column the covers
        // toggle chose.
        if (field >= 2 && field <= 14 && field % 2 == 0) return shownCoverColumn == field - 1;
        return IsAdoptedFieldEnabled(static_cast<short>(field), tendon, strip);
    default:
        return true;
    }
}

// ---------------------------------------------------------------- row titles

void InPrestressDataSet::UpdateTendonTitles() {
    const bool twoStrips = tendongeom::GetStripSetting(itemList) != 1;
    tendonTitles.Resize(tendonCount + 1, 2);
    for (int t = 1; t <= tendonCount; ++t) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", t);
        if (twoStrips) {
            tendonTitles.At(t, 0) = (std::string(number) + "  C").c_str();
            tendonTitles.At(t, 1) = (std::string(number) + "  M").c_str();
        } else {
            tendonTitles.At(t, 0) = number;
        }
    }
}

void InPrestressDataSet::UpdateSpanTitles() {
    FrameDataSets* sets = GetDataSets();
    const InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    const int n = spans ? spans->numOfSpans : 0;
    spanTitles.Resize(n + 2);
    spanTitles.At(0) = spans && spans->leftCantilever ? "LC" : "LE";
    for (int k = 1; k <= n; ++k) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", k);
        spanTitles.At(k) = number;
    }
    spanTitles.At(n + 1) = spans && spans->rightCantilever ? "RC" : "RE";
}

// ---------------------------------------------------------------- values, states, checks, changes

bool InPrestressDataSet::GetCellValuePointer(CellValueRef& value, int field, int record, int gridId, int sub,
                                             DocView*) {
    value = CellValueRef();
    if (record < 0 || !tendoncells::IsPrestressGridId(gridId)) return false;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(gridId == 16 ? record : sub, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return false;
    if (gridId == 16) {
        if (field == -1) {
            if (tendonTitles.GetExtent(0) <= tendon) UpdateTendonTitles();
            value = CellValueRef(&tendonTitles.At(tendon, strip - 1));
            return true;
        }
        return GetTendonCellPointer(value, field, record, tendon, strip);
    }
    if (tendoncells::IsSpanGrid(gridId)) {
        if (record > lastSpan.Get(tendon, strip) - firstSpan.Get(tendon, strip)) return false;
        if (field == -1) {
            const int span = record + firstSpan.Get(tendon, strip);
            if (span >= spanTitles.GetExtent(0)) UpdateSpanTitles();
            if (span < 0 || span >= spanTitles.GetExtent(0)) return false;
            value = CellValueRef(&spanTitles.At(span));
            return true;
        }
        if (gridId == 110) return GetDrapeLocationCellPointer(value, field, record, tendon, strip);
        if (gridId == 111) return GetAllowableProfileCellPointer(value, field, record, tendon, strip);
        return GetAdoptedProfileCellPointer(value, field, record, tendon, strip);
    }
    if (gridId == 113) return GetDetailCellPointer(value, field, record, tendon, strip);
    return GetJackingCellPointer(value, field, record, tendon, strip);
}

int InPrestressDataSet::GetCellState(int field, int record, int gridId, int sub, DocView*) {
    if (record < 0) return 1;
    if (!tendoncells::IsPrestressGridId(gridId)) return 2;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(gridId == 16 ? record : sub, &tendon, &strip);
    // A row that holds no tendon, or no span of it, reads as a missing record.
    if (tendon < 1 || tendon > tendonCount) return 2;
    if (tendoncells::IsSpanGrid(gridId) && record > lastSpan.Get(tendon, strip) - firstSpan.Get(tendon, strip))
        return 2;
    if (field < 0) return 1;
    switch (gridId) {
    case 16: return GetTendonCellState(field, record, tendon, strip);
    case 110: return GetDrapeLocationCellState(field, record, tendon, strip);
    case 111: return GetAllowableProfileCellState(field, record, tendon, strip);
    case 112: return GetAdoptedProfileCellState(field, record, tendon, strip);
    case 113: return GetDetailCellState(field, record, tendon, strip);
    default: return GetJackingCellState(field, record, tendon, strip);
    }
}

std::string InPrestressDataSet::GetDisabledReason(int field, int record, int gridId, int sub) {
    using namespace tendoncells;
    // A heading or a row title is never greyed: the grid asks only its body
    // cells. Every row of the tendon table and of the tabs of a tendon
    // holds a tendon (the grids count their rows from the tendons).
    if (record < 0 || field < 0 || !IsPrestressGridId(gridId)) return std::string();
    short tendon = 0, strip = 0;
    GetTendonAndStrip(gridId == 16 ? record : sub, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return std::string();
    const short first = firstSpan.Get(tendon, strip), last = lastSpan.Get(tendon, strip);
    if (IsSpanGrid(gridId) && record > last - first) return LoadStr(kRowPastTheSpans);
    // The drape table's end straight lengths are held read-only in a
    // cantilever, whose end the tendon's end sets; asking their state would
    // bring them in line with the tendon's ends, so the span tells it here.
    if (gridId == 110 && (field == 1 || field == 3)) {
        const short span = static_cast<short>(first + record);
        if (field == 1 && span == 0) return LoadStr(kLeftStraightOfCantilever);
        if (field == 3 && span == tendongeom::GetSpanCounts(itemList).numOfSpans + 1)
            return LoadStr(kRightStraightOfCantilever);
        return std::string();
    }
    const int state = GetCellState(field, record, gridId, sub, nullptr);
    if (state == 1) {
        const int why = ReadOnlyReason(gridId, field);
        return why ? LoadStr(why) : std::string();
    }
    if (state != 2) return std::string();
    const short steel = steelType.Get(tendon);
    const short prestress = prestressType.Get(tendon);
    int reason = 0;
    if (gridId == 16) {
        // GetTendonCellState, its causes in turn.
        const short extent = tendonExtent.Get(tendon, strip);
        switch (field) {
        case 3: reason = strip == 2 ? kPrestressTypeOnColumnStrip : kBarIsMonoStrand; break;
        case 4:
        case 5:
            if (steel == kSteelBar) reason = kBarNoAnchorage;
            else if (prestress == kPretensioned) reason = kPretensionedNoAnchorage;
            else reason = kUnbondedMonoStrandNoAnchorage;
            break;
        case 6:
            // The spacing that closes the number is not shown to two way
            // strips and beams (IsFieldEnabled), and stays in force there.
            reason = IsFieldEnabled(7, gridId, sub, nullptr) ? kNumberBySpacing : kNumberByHiddenSpacing;
            break;
        case 7: reason = kSpacingByNumber; break;
        case 8: reason = kNoTopCover; break;
        case 9: reason = kNoBottomCover; break;
        case 13:
        case 17: {
            const bool right = field == 17;
            const bool endInside = right ? (extent == 2 || extent == 4) : (extent == 3 || extent == 4);
            if (tendonCount <= 1) reason = kCouplerNoOtherTendon;
            else if (prestress == kPretensioned) reason = kCouplerPretensioned;
            else if (!endInside) reason = right ? kCouplerRightAtFrameEnd : kCouplerLeftAtFrameEnd;
            else reason = right ? kCouplerRightBondedEnd : kCouplerLeftBondedEnd;
            break;
        }
        default: break;
        }
    } else if (IsSpanGrid(gridId)) {
        const short span = static_cast<short>(first + record);
        const TendonSpanRecord& r = spanRecords.Get(tendon, strip, span);
        const short orientation = profileOrientation.Get(tendon);
        const bool leftEnd = span == 0;
        const bool rightEnd = span == tendongeom::GetSpanCounts(itemList).numOfSpans + 1;
        auto part = [&](SpanPart which, int point = 0) {
            return SpanPartReason(r, orientation, which, point, leftEnd, rightEnd);
        };
        if (gridId == 110) {
            // GetDrapeLocationCellState.
            switch (field) {
            case 2:
                if (r.profileType == 0) reason = kLowPointMidway;
                else reason = part(SpanPart::kPoint, 3);
                break;
            case 4: reason = part(SpanPart::kLeftPointLoad); break;
            case 5: reason = part(SpanPart::kRightPointLoad); break;
            case 9: reason = kNoLeftTermination; break;
            case 11: reason = kNoRightTermination; break;
            default: break;
            }
        } else if (gridId == 111) {
            // GetAllowableProfileCellState: the covers of points 1 to 7, then
            // the available drapes.
            if (field <= 6) reason = part(SpanPart::kPoint, field + 1);
            else if (field == 7) reason = part(SpanPart::kParabola);
            else if (field == 8) reason = part(SpanPart::kLeftPointLoad);
            else if (field == 9) reason = part(SpanPart::kRightPointLoad);
        } else {
            // GetAdoptedProfileCellState: the height and cover of points 1
            // to 7, then the adopted drapes, their percentages and what
            // they balance.
            if (field >= 1 && field <= 14) reason = part(SpanPart::kPoint, (field + 1) / 2);
            else if (field == 15 || field == 16 || field == 22) reason = part(SpanPart::kParabola);
            else if (field == 17 || field == 18 || field == 23) reason = part(SpanPart::kLeftPointLoad);
            else if (field == 19 || field == 20 || field == 24) reason = part(SpanPart::kRightPointLoad);
        }
    } else if (gridId == 113) {
        // GetDetailCellState: the External Tendon and Grouted At Transfer
        // rows.
        if (record == 4) reason = kPretensionedNotExternal;
        else if (record == 5) reason = prestress == kPretensioned ? kPretensionedNotGrouted : kUnbondedNotGrouted;
    }
    return reason ? LoadStr(reason) : std::string();
}

bool InPrestressDataSet::IsCellValueValid(int field, int record, int gridId, int sub, DocView*) {
    if (!tendoncells::IsPrestressGridId(gridId) || record < 0) return false;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(gridId == 16 ? record : sub, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return false;
    if (tendoncells::IsSpanGrid(gridId) && record > lastSpan.Get(tendon, strip) - firstSpan.Get(tendon, strip))
        return false;
    switch (gridId) {
    case 16: return IsTendonValueValid(field, record, tendon, strip);
    case 110: return IsDrapeLocationValueValid(field, record, tendon, strip);
    case 111: return IsAllowableProfileValueValid(field, record, tendon, strip);
    case 112: return IsAdoptedProfileValueValid(field, record, tendon, strip);
    case 113: return IsDetailValueValid(field, record, tendon, strip);
    default: return IsJackingValueValid(field, record, tendon, strip);
    }
}

bool InPrestressDataSet::OnCellValueChanged(int field, int record, int flag, int gridId, int sub, DocView*) {
    SetChartStale(1);
    // The tendon edited is laid out anew: what it balanced before a span
    // change no longer measures it.
    ForgetBalanceBeforeSpanChange();
    if (!tendoncells::IsPrestressGridId(gridId) || record < 0) return false;
    short tendon = 0, strip = 0;
    GetTendonAndStrip(gridId == 16 ? record : sub, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return false;
    if (tendoncells::IsSpanGrid(gridId) && record > lastSpan.Get(tendon, strip) - firstSpan.Get(tendon, strip))
        return false;
    switch (gridId) {
    case 16: return OnTendonValueChanged(field, record, flag, tendon, strip);
    case 110: return OnDrapeLocationValueChanged(field, record, flag, tendon, strip);
    case 111: return OnAllowableProfileValueChanged(field, record, flag, tendon, strip);
    case 112: return OnAdoptedProfileValueChanged(field, record, flag, tendon, strip);
    case 113: return OnDetailValueChanged(field, record, flag, tendon, strip);
    default: return OnJackingValueChanged(field, record, flag, tendon, strip);
    }
}

// ---------------------------------------------------------------- the prestress view's hooks

void InPrestressDataSet::KeepSpanOnTendonChange(int previousTendonRow, int tendonRow, int spanRow, int* row,
                                               int* span) {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(tendonRow, &tendon, &strip);
    short shown = ToFrameSpan(static_cast<short>(previousTendonRow), static_cast<short>(spanRow));
    const short first = firstSpan.Get(tendon, strip);
    const short last = lastSpan.Get(tendon, strip);
    if (shown < first) shown = first;
    else if (shown > last) shown = last;
    if (span) *span = shown;
    if (row) *row = ToTendonSpan(tendon, strip, shown);
}

short InPrestressDataSet::GetFirstBalancedSpan(short tendon) {
    short f1 = firstSpan.Get(tendon, 1);
    if (spanRecords.Get(tendon, 1, f1).endSpanCase == 2) ++f1;
    if (tendongeom::GetStripSetting(itemList) == 1) return f1;
    short f2 = firstSpan.Get(tendon, 2);
    if (spanRecords.Get(tendon, 2, f2).endSpanCase == 2) ++f2;
    return f1 < f2 ? f1 : f2;
}

int InPrestressDataSet::GetBalancedSpanCount(int tendonRow) {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(tendonRow, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return 0;
    const short first = GetFirstBalancedSpan(tendon);
    short l1 = lastSpan.Get(tendon, 1);
    if (spanRecords.Get(tendon, 1, l1).endSpanCase == 2) --l1;
    short last = l1;
    if (tendongeom::GetStripSetting(itemList) != 1) {
        short l2 = lastSpan.Get(tendon, 2);
        if (spanRecords.Get(tendon, 2, l2).endSpanCase == 2) --l2;
        if (l2 > last) last = l2;
    }
    return last < first ? 0 : last - first + 1;
}

float InPrestressDataSet::GetBalancedLoadValue(int tendonRow, int row, int column) {
    short tendon = 0, strip = 0;
    GetTendonAndStrip(tendonRow, &tendon, &strip);
    if (tendon < 1 || tendon > tendonCount) return 0.0f;
    const short span = static_cast<short>(row + GetFirstBalancedSpan(tendon));
    const bool oneStrip = tendongeom::GetStripSetting(itemList) == 1;
    switch (column) {
    case -1: {
        FrameDataSets* sets = GetDataSets();
        const InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
        const int n = spans ? spans->numOfSpans : 0;
        return span == n + 1 ? -1.0f : static_cast<float>(span);
    }
    case 0:
    case 1:
    case 2:
    case 3: return balanceFractions.Get(tendon, span, column);
    case 4: return spanRecords.Get(tendon, 1, span).stripLoadFraction * 100.0f;
    case 5: return oneStrip ? 0.0f : spanRecords.Get(tendon, 2, span).stripLoadFraction * 100.0f;
    case 6: return spanRecords.Get(tendon, 1, span).minTendonNumber;
    case 7: return oneStrip ? 0.0f : spanRecords.Get(tendon, 2, span).minTendonNumber;
    default: return 0.0f;
    }
}

float InPrestressDataSet::GetProfileHeight(short tendon, short strip, short span, short point) {
    if (point < 1 || point > 7) return 1.0f;
    return spanRecords.Get(tendon, strip, span).profileHeight[point - 1];
}
