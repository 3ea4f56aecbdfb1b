// Heights, covers and allowable values at the profile points of a tendon
// span: covers into heights and back through the concrete faces at each
// point, the parabola low-point offsets, the heights that the adopted
// drapes give, the shown heights, the section levels at the points and the
// silent cover check.
//
// Heights of a span are measured up from a level D below the top reference
// level (D = GetSpanMaxDepth); concreteLevels[k][0] and [1] are the depths
// of the top and bottom faces at point k below that reference.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <functional>

#include "document/ColoredCellList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"
#include "model/GrossSectionProps.h"

namespace tendonheights {

constexpr uint32_t kChangedColour = kColourError;

int StripCountOf(FrameDataSets* sets) {
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    const int strips = general ? std::abs(static_cast<int>(general->numOfStrips)) : 1;
    return strips < 1 ? 1 : strips;
}

}  // namespace tendonheights

// ---------------------------------------------------------------- point tables

bool InPrestressDataSet::IsProfilePointInUse(short profileType, short point) {
    if (point < 1 || point > 7) return false;
    switch (profileType) {
        case 0: case 1: case 2: case 3: return point <= 5;
        case 4: case 7: return point == 1 || point == 2 || point == 4 || point == 5;
        case 5: return point != 3 && point != 7;
        case 6: return point != 3;
        default: return true;
    }
}

int InPrestressDataSet::GetPointNearFace(short orientation, short point) {
    if (point == 1 || point == 2 || point == 4 || point == 5) {
        if (orientation == 0 || orientation == 2) return 1;
        if (orientation == 1 || orientation == 3) return 2;
        return 0;
    }
    if (point == 3 || point == 6 || point == 7) {
        if (orientation == 0) return 2;
        if (orientation == 1) return 1;
    }
    return 0;
}

float InPrestressDataSet::GetPointLocationInSpan(const TendonSpanRecord& r, short point) {
    switch (point) {
        case 1: return r.leftAnchorageInSpan;
        case 2: return r.leftStraightLength;
        case 3: return r.lowPointLocation;
        case 4: return r.drapeEnd;
        case 5: return r.rightAnchorageInSpan;
        case 6: return r.leftPointLoadLocation;
        case 7: return r.rightPointLoadLocation;
        default: return 0.0f;
    }
}

void InPrestressDataSet::HighlightTendonCell(int gridId, short tendon, short strip, short span, int column) {
    if (highlightChanges != 1 || !itemList) return;
    const int row = ToTendonSpan(tendon, strip, span);
    itemList->HighlightCells(gridId, row, column, row, column, tendonheights::kChangedColour, 0,
                             GetTendonRow(tendon, strip), 0, true);
}

// ---------------------------------------------------------------- heights and covers

int InPrestressDataSet::UpdateSpanProfileHeights(short tendon, short strip, short span, int clamp) {
    const short type = spanRecords.At(tendon, strip, span).profileType;
    int result = 0;
    for (short k = 1; k <= 7; ++k) {
        if (!IsProfilePointInUse(type, k)) continue;
        const int r = UpdatePointHeight(tendon, strip, span, k, clamp);
        if (k == 3) result = r;
    }
    return result;
}

int InPrestressDataSet::UpdatePointHeight(short tendon, short strip, short span, short point, int clamp) {
    if (point < 1 || point > 7) return 0;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const int i = point - 1;
    const short orientation = profileOrientation.Get(tendon);
    const int face = GetPointNearFace(orientation, point);
    const float depth = GetSpanMaxDepth(span);
    float h = 0.0f;
    if (face == 1) h = (depth - r.concreteLevels[i][0]) - r.profileCover[i];
    else if (face == 2) h = (depth - r.concreteLevels[i][1]) + r.profileCover[i];
    if (h != r.profileHeight[i]) {
        r.profileHeight[i] = h;
        HighlightTendonCell(112, tendon, strip, span, 2 * point - 1);
    }
    int result = 0;
    if (clamp == 1 && (orientation == 0 || orientation == 1)) {
        bool check = true;
        if (point == 1 || point == 2) check = span > firstSpan.Get(tendon, strip);
        else if (point == 4 || point == 5) check = span < lastSpan.Get(tendon, strip);
        if (check) {
            const TendonMaterialRecord m = ductMaterial.Get(tendon, strip);
            float limit = r.limitHeight[i];
            if (point == 3) limit += r.adjustedParabolaValue;
            bool keep = true;
            if (face == 1) {
                const float far = m.ductDepth * 0.5f + bottomCover.Get(tendon, strip) + m.centroidDistance;
                const float low = (depth - r.concreteLevels[i][1]) + far;
                keep = low <= h && h <= limit;
            } else if (face == 2) {
                const float far = m.ductDepth * 0.5f + topCover.Get(tendon, strip) + m.centroidDistance;
                const float high = (depth - r.concreteLevels[i][0]) - far;
                keep = limit <= h && h <= high;
            }
            if (!keep) {
                r.profileHeight[i] = limit;
                HighlightTendonCell(112, tendon, strip, span, 2 * point - 1);
                if (point == 3) result = 1;
            }
        }
    }
    RoundProfileHeight(tendon, strip, span, point);
    return result;
}

void InPrestressDataSet::CalcAllowableCovers(short tendon, short strip, short span) {
    const short type = spanRecords.At(tendon, strip, span).profileType;
    for (short k = 1; k <= 7; ++k)
        if (IsProfilePointInUse(type, k)) CalcAllowableCover(tendon, strip, span, k);
}

void InPrestressDataSet::CalcAllowableCover(short tendon, short strip, short span, short point) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const int i = point - 1;
    const int face = GetPointNearFace(profileOrientation.Get(tendon), point);
    const float depth = GetSpanMaxDepth(span);
    if (face == 1) r.allowableCover[i] = ((depth - r.concreteLevels[i][0]) - r.limitHeight[i]) - r.ductOffset[i];
    else if (face == 2) r.allowableCover[i] = (r.limitHeight[i] - (depth - r.concreteLevels[i][1])) - r.ductOffset[i];
}

void InPrestressDataSet::UpdateAllowableHeights(short tendon, short strip, short span, int endsFromHeights) {
    const short type = spanRecords.At(tendon, strip, span).profileType;
    const bool first = span == firstSpan.Get(tendon, strip);
    const bool last = span == lastSpan.Get(tendon, strip);
    for (short k = 1; k <= 7; ++k) {
        if (!IsProfilePointInUse(type, k)) continue;
        const bool end = (first && (k == 1 || k == 2)) || (last && (k == 4 || k == 5));
        if (endsFromHeights == 1 && end) CalcAllowableCover(tendon, strip, span, k);
        else CalcAllowableHeight(tendon, strip, span, k);
    }
}

void InPrestressDataSet::CalcAllowableHeight(short tendon, short strip, short span, short point) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const int i = point - 1;
    const int face = GetPointNearFace(profileOrientation.Get(tendon), point);
    const float depth = GetSpanMaxDepth(span);
    const float c = r.allowableCover[i] + r.ductOffset[i];
    if (face == 1) r.limitHeight[i] = (depth - r.concreteLevels[i][0]) - c;
    else if (face == 2) r.limitHeight[i] = (depth - r.concreteLevels[i][1]) + c;
}

float InPrestressDataSet::TransferHeightToSpan(short fromSpan, short toSpan, float height) {
    return GetSpanMaxDepth(toSpan) - (GetSpanMaxDepth(fromSpan) - height);
}

// ---------------------------------------------------------------- parabola offsets

float InPrestressDataSet::IterateShift(const std::function<float(float)>& routine, int* evaluations) {
    int count = 1;
    float shift = routine(0.0f);
    if (std::fabs(shift) > 0.1f) {
        for (int i = 0; i < 10; ++i) {
            const float next = routine(shift);
            ++count;
            const bool settled = std::fabs(shift - next) < 1e-5f;
            shift = next;
            if (settled) break;
        }
    }
    if (evaluations) *evaluations = count;
    return shift;
}

float InPrestressDataSet::IterateParabolaShift(short tendon, short strip, short span, const float heights[5]) {
    // heights: points 1, 2, 4, 3, 5 in the routine's order; the shift moves
    // point 3 until it is a fixed point of the routine.
    return IterateShift(
        [&](float shift) {
            return CalcParabolaValue(tendon, strip, span, heights[0], heights[1], heights[2], heights[3] + shift,
                                     heights[4]);
        },
        nullptr);
}

bool InPrestressDataSet::HasParabolaShift(short tendon, short strip, short span) const {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    const int n = spans ? spans->numOfSpans : 0;
    return span >= 1 && span <= n && spanRecords.At(tendon, strip, span).profileType == 0;
}

void InPrestressDataSet::UpdateParabolaValue(short tendon, short strip, short span) {
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    if (!HasParabolaShift(tendon, strip, span)) {
        r.parabolaValue = 0.0f;
        return;
    }
    const float* h = r.profileHeight;
    const float value = CalcParabolaValue(tendon, strip, span, h[0], h[1], h[3], h[2], h[4]);
    spanRecords.At(tendon, strip, span).parabolaValue = value;
}

void InPrestressDataSet::UpdateParabolaValueIterated(short tendon, short strip, short span) {
    if (!HasParabolaShift(tendon, strip, span)) {
        spanRecords.At(tendon, strip, span).parabolaValue = 0.0f;
        return;
    }
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const float heights[5] = {r.profileHeight[0], r.profileHeight[1], r.profileHeight[3], r.profileHeight[2],
                              r.profileHeight[4]};
    const float value = IterateParabolaShift(tendon, strip, span, heights);
    spanRecords.At(tendon, strip, span).parabolaValue = value;
}

void InPrestressDataSet::AdjustParabolaHeights(short tendon, short strip, short span) {
    if (!HasParabolaShift(tendon, strip, span)) {
        spanRecords.At(tendon, strip, span).adjustedParabolaValue = 0.0f;
        return;
    }
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const float heights[5] = {r.limitHeight[0], r.limitHeight[1], r.limitHeight[3], r.limitHeight[2],
                              r.limitHeight[4]};
    const float value = IterateParabolaShift(tendon, strip, span, heights);
    spanRecords.At(tendon, strip, span).adjustedParabolaValue = value;
}

float InPrestressDataSet::CalcAllowableLowPointOffset(short tendon, short strip, short span) {
    if (!HasParabolaShift(tendon, strip, span)) return 0.0f;
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const float heights[5] = {r.profileHeight[0], r.profileHeight[1], r.profileHeight[3], r.limitHeight[2],
                              r.profileHeight[4]};
    return IterateParabolaShift(tendon, strip, span, heights);
}

void InPrestressDataSet::UpdateAllParabolaValues() {
    const int strips = tendonheights::StripCountOf(GetDataSets());
    for (short t = 1; t <= tendonCount; ++t)
        for (short s = 1; s <= strips; ++s)
            for (short k = firstSpan.Get(t, s); k <= lastSpan.Get(t, s); ++k) UpdateParabolaValue(t, s, k);
}

// ---------------------------------------------------------------- heights from drapes, shown heights

void InPrestressDataSet::UpdateDisplayedHeight(short tendon, short strip, short span, short point) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    r.shownHeight[point - 1] = r.profileHeightDatum + (r.profileHeight[point - 1] - GetSpanMaxDepth(span));
}

void InPrestressDataSet::CalcProfileCover(short tendon, short strip, short span, short point) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const int i = point - 1;
    const float y = GetSpanMaxDepth(span) - r.profileHeight[i];
    const int face = GetPointNearFace(profileOrientation.Get(tendon), point);
    if (face == 1) r.profileCover[i] = y - r.concreteLevels[i][0];
    else if (face == 2) r.profileCover[i] = r.concreteLevels[i][1] - y;
}

void InPrestressDataSet::CalcProfileCovers(short tendon, short strip, short span) {
    const short type = spanRecords.At(tendon, strip, span).profileType;
    for (short k = 1; k <= 7; ++k)
        if (IsProfilePointInUse(type, k)) CalcProfileCover(tendon, strip, span, k);
}

void InPrestressDataSet::SetDrapeHeight(short tendon, short strip, short span, short point, float height,
                                        int alignA, int alignB) {
    spanRecords.At(tendon, strip, span).profileHeight[point - 1] = height;
    RoundProfileHeight(tendon, strip, span, point);
    HighlightTendonCell(112, tendon, strip, span, 2 * point - 1);
    AlignAdjacentProfilePoints(tendon, strip, span, point, alignA, alignB);
}

void InPrestressDataSet::ApplyAdoptedDrapes(short tendon, short strip, short span) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    const int n = spans ? spans->numOfSpans : 0;
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const bool leftEnd = span == 0 || (span == firstSpan.Get(tendon, strip) && r.endSpanCase == 2);
    // A short last span is the mirror of a short first span.
    const bool rightEnd = span == n + 1 || (span == lastSpan.Get(tendon, strip) && r.endSpanCase == 2);
    if (leftEnd) {
        if (r.profileType != 4)
            SetDrapeHeight(tendon, strip, span, 4, r.adoptedParabolaDrape + r.concreteLevels[3][2], 0, 1);
        return;
    }
    if (rightEnd) {
        if (r.profileType != 4)
            SetDrapeHeight(tendon, strip, span, 2, r.adoptedParabolaDrape + r.concreteLevels[1][3], 0, 1);
        return;
    }
    if (r.profileType < 4) {
        const TendonSpanRecord now = spanRecords.Get(tendon, strip, span);
        SetDrapeHeight(tendon, strip, span, 3,
                       (now.profileHeight[3] + now.profileHeight[1]) * 0.5f - now.adoptedParabolaDrape, 0, 0);
    } else if (r.profileType == 5 || r.profileType == 6) {
        auto chord = [&](float x) {
            const TendonSpanRecord now = spanRecords.Get(tendon, strip, span);
            const float length = now.drapeEnd - now.leftStraightLength;
            if (length == 0.0f) return now.profileHeight[1];
            return (x - now.leftStraightLength) * (now.profileHeight[3] - now.profileHeight[1]) / length +
                   now.profileHeight[1];
        };
        SetDrapeHeight(tendon, strip, span, 6, chord(r.leftPointLoadLocation) - r.adoptedLeftPointDrape, 0, 0);
        if (r.profileType == 6)
            SetDrapeHeight(tendon, strip, span, 7, chord(r.rightPointLoadLocation) - r.adoptedRightPointDrape, 0,
                           0);
    }
}

void InPrestressDataSet::RecalculateSpanDrapes(short tendon, short strip, short span) {
    ApplyDrapePercentages(tendon, strip, span);
    ApplyAdoptedDrapes(tendon, strip, span);
}

void InPrestressDataSet::OnAdoptedDrapeEdited(bool defer, short tendon, short strip, short span) {
    ApplyAdoptedDrapes(tendon, strip, span);
    UpdateParabolaValue(tendon, strip, span);
    UpdateSpanDrapes(tendon, strip, span);
    CalcSpanEndSlopes(tendon, strip, span);
    UpdateDrapePercentages(tendon, strip, span);
    if (!defer) {
        CalculateStrandForces(tendon, strip, 0);
        CalcBalancedLoads(tendon, strip);
        UpdateTendonAllSpans(tendon);
        RecalculateTendonProfile(tendon, strip);
    } else {
        profileCalcState.At(tendon, strip) = 1;
    }
    for (int id : {110, 111, 112, 90}) MarkForUpdate(id);
}

// ---------------------------------------------------------------- section levels

void InPrestressDataSet::UpdateTendonSectionLevels(short tendon, short strip) {
    FrameDataSets* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return;
    for (int k = 1 - spans->leftCantilever; k <= spans->numOfSpans + spans->rightCantilever; ++k)
        UpdateSpanSectionLevels(tendon, strip, static_cast<short>(k));
}

void InPrestressDataSet::UpdateSpanSectionLevels(short tendon, short strip, short span) {
    const short type = spanRecords.At(tendon, strip, span).profileType;
    for (short k = 1; k <= 7; ++k)
        if (IsProfilePointInUse(type, k)) UpdatePointSectionLevels(tendon, span, strip, k, 0);
}

// Keyed by the location's bits, the strip and what was asked (the side of
// the top/bottom query, or the strip part of the centroid query).
struct InPrestressDataSet::SectionLevelMemo {
    struct Key {
        std::uint32_t x;
        short strip;
        short what;
        bool operator<(const Key& o) const { return std::tie(x, strip, what) < std::tie(o.x, o.strip, o.what); }
    };
    std::map<Key, std::pair<float, float>> levels;
    static Key KeyOf(float x, short strip, short what) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        return Key{bits, strip, what};
    }
};

InPrestressDataSet::SectionLevelMemoScope::SectionLevelMemoScope(InPrestressDataSet& p) : p_(p) {
    if (!p_.sectionLevelMemo_) {
        p_.sectionLevelMemo_ = std::make_shared<SectionLevelMemo>();
        owner_ = true;
    }
}

InPrestressDataSet::SectionLevelMemoScope::~SectionLevelMemoScope() {
    if (owner_) p_.sectionLevelMemo_.reset();
}

void InPrestressDataSet::UpdatePointSectionLevels(short tendon, short span, short strip, short point, int) {
    if (point < 1 || point > 7) return;
    FrameDataSets* sets = GetDataSets();
    FrameModel* model = sets ? sets->GetSectionModel() : nullptr;
    if (!model) return;
    const float depth = GetSpanMaxDepth(span);
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const float x = TendonSpanStart(span) + GetPointLocationInSpan(r, point);
    const bool first = span == firstSpan.Get(tendon, strip);
    const bool last = span == lastSpan.Get(tendon, strip);
    short side = 0;  // 0 both sides
    if (point == 1 && first) side = 1;
    else if (point == 2 && first && std::fabs(r.leftStraightLength - r.leftAnchorageInSpan) < 0.1f) side = 1;
    else if (point == 4 && last && std::fabs(r.rightAnchorageInSpan - r.drapeEnd) < 0.1f) side = 2;
    else if (point == 5 && last) side = 2;
    SectionLevelMemo* memo = sectionLevelMemo_.get();
    // Looks a pair up in the memo, or works it out (and keeps it there).
    auto remembered = [memo](float at, short inStrip, short what, auto work) {
        if (!memo) return work();
        const auto key = SectionLevelMemo::KeyOf(at, inStrip, what);
        const auto found = memo->levels.find(key);
        if (found != memo->levels.end()) return found->second;
        return memo->levels.emplace(key, work()).first->second;
    };
    const std::pair<float, float> topBottom = remembered(x, strip, side, [&] {
        float top = 0.0f, bottom = 0.0f;
        short modelPoint = 0;
        if (side != 0) model->GetConcreteTopBottom(strip, &modelPoint, x, side, &top, &bottom, -1, -1, 0);
        else model->GetConcreteTopBottomBothSides(strip, &modelPoint, x, &top, &bottom, -1, -1, 0);
        return std::make_pair(top, bottom);
    });
    const int i = point - 1;
    r.concreteLevels[i][0] = topBottom.first;
    r.concreteLevels[i][1] = topBottom.second;
    for (short s = 2; s >= 1; --s) {
        const std::pair<float, float> centroid = remembered(x, strip, static_cast<short>(10 + s), [&] {
            GrossSectionProps props;
            short queryStrip = strip;
            float b = 0.0f, t = 0.0f;
            short p = 0;
            model->GetStripSectionProperties(x, &queryStrip, s, &p, &b, &t, 1, 0, &props, -1, 0);
            return std::make_pair(props.centroid, 0.0f);
        });
        spanRecords.At(tendon, strip, span).concreteLevels[i][s == 2 ? 2 : 3] = depth - centroid.first;
    }
}
