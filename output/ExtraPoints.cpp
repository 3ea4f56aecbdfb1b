// The extra calculation points a span takes from the frame's reinforcement
// and tendons, and the zones of the rigid steps, over which no strength
// calculation is made.
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "model/FrameModel.h"
#include "output/OutXLocation.h"

namespace extra_points {

// Appends one value (or two, the growth test made once) to the extra list,
// which grows by 100 when the count reaches two below its extent.
void Append(MultiDimArray<float>& list, short& count, float a) {
    ++count;
    if (count + 2 >= list.GetExtent(0)) list.Resize(count + 100);
    list.At(count) = a;
}

void AppendPair(MultiDimArray<float>& list, short& count, float a, float b) {
    ++count;
    if (count + 2 >= list.GetExtent(0)) list.Resize(count + 100);
    list.At(count) = a;
    list.At(++count) = b;
}

int StripCount(const InGeneralDataSet* general) {
    return general ? std::abs(static_cast<int>(general->numOfStrips)) : 1;
}

// Kinds of the reinforcement tables: the two design-zone tables, the three
// user-defined tables and the metal decks.
constexpr int kTopZones = 0, kBottomZones = 1, kFirstUserTable = 2, kLastUserTable = 4, kDeckTable = 5;

}  // namespace extra_points

void OutXLocation::AddReinforcementPoints(short span) {
    using extra_points::AppendPair;
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    auto* reinf = dynamic_cast<InReinfDataSet*>(GetDataSet(12, 0));
    if (!spans || !reinf) return;
    FrameModel* model = OutputModel();
    const int s = span;
    const float S = spans->spanPosition.Get(s, 1);
    const float L = spans->spanLength.Get(s);
    const float lf = leftFlexureSection.Get(s), rf = rightFlexureSection.Get(s);
    float top = 0.0f, bottom = 0.0f;
    short hint = 0;
    // The depth of the concrete at x on a side; the model's levels grow
    // downward, so the depth is bottom less top.
    auto depthAt = [&](float x, int side) {
        if (!model) return bottom - top;
        // The bars are the frame's, so every span asks at the same
        // locations: within one layout each is read from the model once.
        const std::uint64_t key = (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(x)) << 2) |
                                  static_cast<std::uint64_t>(side & 3);
        if (layoutDepthsOn) {
            if (const auto found = layoutDepths.find(key); found != layoutDepths.end()) {
                top = found->second.first;
                bottom = found->second.second;
                return bottom - top;
            }
        }
        model->GetSectionTopBottomAt(x, side, 1, &hint, &top, &bottom);
        if (layoutDepthsOn) layoutDepths.emplace(key, std::make_pair(top, bottom));
        return bottom - top;
    };
    auto endPair = [&](float u) {
        if (u > lf && u < L - rf) AppendPair(extraPointX, extraPointCount, u - 1.0f, u + 1.0f);
    };
    auto inwardRight = [&](float u, float D, float limit) {
        if (u - 1.0f + D > lf && u + 1.0f + D < L - rf && 2.0f * D < limit)
            AppendPair(extraPointX, extraPointCount, u - 1.0f + D, u + 1.0f + D);
    };
    auto inwardLeft = [&](float u, float D, float limit) {
        if (u - 1.0f - D > lf && u + 1.0f - D < L - rf && 2.0f * D < limit)
            AppendPair(extraPointX, extraPointCount, u - 1.0f - D, u + 1.0f - D);
    };
    auto columnX = [&](short column) { return spans->spanPosition.Get(column, 1); };
    for (int strip = 1; strip <= extra_points::StripCount(general); ++strip) {
        for (int table : {extra_points::kTopZones, extra_points::kBottomZones})
            for (int r = 1; r <= reinf->layerCounts.Get(strip, table) - 1; ++r) {
                const ReinfLayer& zone = reinf->layers.At(strip, table, r);
                endPair(columnX(zone.rightRefColumn) + zone.rightDistance - S);
            }
        for (int table = extra_points::kFirstUserTable; table <= extra_points::kDeckTable; ++table)
            for (int r = 1; r <= reinf->layerCounts.Get(strip, table); ++r) {
                const ReinfLayer& bar = reinf->layers.At(strip, table, r);
                const float XL = columnX(bar.leftRefColumn) + bar.leftDistance;
                const float XR = columnX(bar.rightRefColumn) + bar.rightDistance;
                const float barLength = XR - XL;
                const float innerLength = (XR - bar.rightStagger) - (XL + bar.leftStagger);
                const bool staggers = table <= extra_points::kLastUserTable;
                float u = XL - S;
                endPair(u);
                inwardRight(u, depthAt(S + u, 1), barLength);
                if (staggers && bar.leftStagger > 50.0f) {
                    u = XL + bar.leftStagger - S;
                    endPair(u);
                    inwardRight(u, depthAt(S + u, 1), innerLength);
                }
                if (staggers && bar.rightStagger > 50.0f) {
                    u = XR - bar.rightStagger - S;
                    inwardLeft(u, depthAt(S + u, 2), innerLength);
                    endPair(u);
                }
                u = XR - S;
                inwardLeft(u, depthAt(S + u, 2), barLength);
                endPair(u);
            }
    }
}

void OutXLocation::AddTendonPoints(short span) {
    using extra_points::Append;
    using extra_points::AppendPair;
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    auto* prestress = dynamic_cast<InPrestressDataSet*>(GetDataSet(16, 0));
    if (!spans) return;
    const int s = span;
    const float S = spans->spanPosition.Get(s, 1), E = spans->spanPosition.Get(s, 2);
    const float L = spans->spanLength.Get(s);
    if (prestress) {
        // Read in place: a span record is large.
        const InPrestressDataSet& tendons = *prestress;
        for (int k = 1; k <= extra_points::StripCount(general); ++k)
            for (int t = 1; t <= prestress->tendonCount; ++t) {
                const TendonEndRecord& left = tendons.tendonEnds.At(t, k, 0);
                const TendonEndRecord& right = tendons.tendonEnds.At(t, k, 1);
                // The tendon's ends as the frame stands: the tables of the
                // effective ends are filled later in a calculation, and
                // until then hold those of the frame before an edit.
                const float P = prestress->EffectiveStartOf(t, k);
                if (S <= P && P <= E && P - S > 1.0f) AppendPair(extraPointX, extraPointCount, P - S - 1.0f, P - S + 1.0f);
                {
                    const float R[4] = {left.ineffectiveLength, left.transferEnd, left.transitionEnd,
                                        left.developmentLength};
                    const float B = prestress->leftAnchoragePosition.Get(t, k);
                    auto candidate = [&](float X) {
                        if (S <= X && X <= E) Append(extraPointX, extraPointCount, X - S);
                    };
                    if (R[1] > R[0]) candidate(B + R[1]);
                    if (R[2] > R[1] && R[1] > R[0]) candidate(B + R[2]);
                    if (R[3] > R[2] && R[3] > R[0]) candidate(B + R[3]);
                }
                {
                    const float R[4] = {right.ineffectiveLength, right.transferEnd, right.transitionEnd,
                                        right.developmentLength};
                    const float B = prestress->rightAnchoragePosition.Get(t, k);
                    auto candidate = [&](float X) {
                        if (L - (X - S) > 1.0f) Append(extraPointX, extraPointCount, X - S);
                    };
                    if (R[3] > R[2] && R[3] > R[0]) candidate(B - R[3]);
                    if (R[2] > R[1] && R[2] > R[0]) candidate(B - R[2]);
                    if (R[1] > R[0]) candidate(B - R[1]);
                }
                const float Q = prestress->EffectiveEndOf(t, k);
                if (S <= Q && Q <= E && L - (Q - S) > 1.0f)
                    AppendPair(extraPointX, extraPointCount, Q - S - 1.0f, Q - S + 1.0f);
                const TendonSpanRecord& T = tendons.spanRecords.At(t, k, s);
                if (T.leftTerminatingStrands >= 1)
                    AppendPair(extraPointX, extraPointCount, T.leftTerminationLocation - 1.0f,
                               T.leftTerminationLocation + 1.0f);
                if (T.rightTerminatingStrands >= 1)
                    AppendPair(extraPointX, extraPointCount, L - T.rightTerminationLocation - 1.0f,
                               L - T.rightTerminationLocation + 1.0f);
            }
    }
    // Every extra position lies 1 mm inside the span's supports.
    for (int i = 1; i <= extraPointCount; ++i) {
        float& v = extraPointX.At(i);
        if (v <= 1.0f) v = 1.0f;
        if (v >= L - 1.0f) v = L - 1.0f;
    }
}

void OutXLocation::BuildStepZones() {
    auto* steps = dynamic_cast<InStepsDataSet*>(GetDataSet(8, 0));
    auto* layers = dynamic_cast<InLayersDataSet*>(GetDataSet(6, 0));
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    if (!steps || !spans) return;
    // The lowest and the highest layer of the frame's layer stack.
    short lowest = 0, highest = 0;
    if (layers) {
        auto counts = [&](int i) {
            const float kind = layers->layerKind.Get(1, i);
            return kind == 0.0f || kind == 1.0f;
        };
        for (int i = 0; i <= layers->lastLayer; ++i)
            if (counts(i)) {
                lowest = static_cast<short>(i);
                break;
            }
        for (int i = layers->lastLayer; i >= 0; --i)
            if (counts(i)) {
                highest = static_cast<short>(i);
                break;
            }
    }
    stepZones.Resize(steps->numOfSteps + 1, 2);
    FrameModel* model = OutputModel();
    for (int t = 1; t <= steps->numOfSteps; ++t) {
        const StepRecord step = steps->stepRecords.Get(t);
        if (step.stepType != 1) continue;
        const float X = step.distance + spans->spanPosition.Get(step.referenceColumn, 1);
        float start = 0.0f, end = 0.0f;
        bool haveStart = false, haveEnd = false;
        for (int r = 0; r <= steps->lastVerticalRow.Get(t); ++r) {
            const StepAttributeRecord row = steps->verticalRows.Get(t, r);
            if (row.stepThis != 'Y' || row.stepSize == 0.0f || row.shapeKind != 0) continue;
            if (row.shapeIndex == lowest) {
                start = X + row.stepOffset;
                haveStart = true;
            }
            if (row.shapeIndex == highest) {
                end = X + row.stepOffset;
                haveEnd = true;
            }
        }
        if (!haveStart || !haveEnd) continue;
        short hint = 0;
        float top = 0.0f, bottom = 0.0f, unused = 0.0f;
        float left = 0.0f, right = 0.0f;
        if (static_cast<double>(end) - 1.0 > static_cast<double>(start)) {
            if (model) {
                model->GetSectionTopBottomAt(start, 1, 1, &hint, &unused, &bottom);
                model->GetSectionTopBottomAt(end, 2, 1, &hint, &top, &unused);
            }
            left = start;
            right = end;
        } else if (static_cast<double>(end) < static_cast<double>(start) - 1.0) {
            if (model) {
                model->GetSectionTopBottomAt(start, 2, 1, &hint, &unused, &bottom);
                model->GetSectionTopBottomAt(end, 1, 1, &hint, &top, &unused);
            }
            left = end;
            right = start;
        } else {
            continue;
        }
        // Levels grow downward: the depth of the concrete is bottom less top.
        const double length = right - left;
        const double depth = bottom - top;
        if (length > 4.0 * depth) {
            AddMessage(33651, 1, -1, -1, -1, t);
            continue;
        }
        if (length > 2.0 * depth) AddMessage(33650, 1, -1, -1, -1, t);
        ++stepCount;
        if (stepCount < stepZones.GetExtent(0)) {
            stepZones.At(stepCount, 0) = left;
            stepZones.At(stepCount, 1) = right;
        }
    }
}
