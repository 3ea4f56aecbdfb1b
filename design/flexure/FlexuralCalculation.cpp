// The calculation of the flexural design: the settings and arrays, the
// predominant moment sign, then for every strip, span and design point the
// section of the point, its design actions from the frame's envelopes, the
// moment shift, the order of the actions and the ultimate design; the
// span's design comments are composed and the layers found outside the
// concrete are reported once per strip and span.
#include <cmath>
#include <cstdlib>
#include <string>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/StringTable.h"

using flexitems::ItemOf;

namespace flexcalc {

constexpr int kEarthquakeRefused = 79900;
constexpr int kNoFlexurePhi = 84300;
// The messages of the layer flags 5 to 8.
constexpr int kLayerFlagMessages[9] = {0, 0, 0, 0, 0, 14418, 14417, 14420, 14419};

// A moment of an envelope in N mm; a slot no combination reached gives 0
// and sets *none.
float EnvelopeMoment(const MultiDimArray<PointActions>& envelope, int strip, int location, int slot, int* none) {
    const float m = envelope.Get(strip - 1, location, slot).moment;
    if (std::fabs(m) > 9.99e30f) {
        *none = 1;
        return 0.0f;
    }
    return m * 1.0e6f;
}

}  // namespace flexcalc

void OutFramedes::FillDesignActions(short strip, short location) {
    designActions.FillDefault();
    noValueRows.FillDefault();
    const OutFrame* frame = ItemOf<OutFrame>(document);
    if (!frame) return;
    const bool prestressed = prestressType != 'N' && tendonLayerCount > 0;
    auto put = [&](int row, int action, const MultiDimArray<PointActions>& env, int slot) {
        int none = 0;
        designActions.At(row, action) = flexcalc::EnvelopeMoment(env, strip, location, slot, &none);
        if (none) noValueRows.At(row, action) = 1;
    };
    // A pair of rows: the full-prestress value and its secondary-only
    // companion (the full value again without prestress).
    auto pair = [&](int row, const MultiDimArray<PointActions>& env, int full1, int second1, int full2, int second2) {
        put(row, 1, env, full1);
        put(row + 1, 1, env, prestressed ? second1 : full1);
        put(row, 2, env, full2);
        put(row + 1, 2, env, prestressed ? second2 : full2);
    };
    put(1, 1, frame->ultimatePointEnvelope, 0);
    put(1, 2, frame->ultimatePointEnvelope, 1);
    pair(2, frame->servicePointEnvelope, 0, 4, 1, 5);
    pair(19, frame->permanentPointEnvelope, 0, 2, 1, 3);
    pair(21, frame->characteristicPointEnvelope, 0, 2, 1, 3);
    // One pair each: the least full-prestress value and its companion.
    auto single = [&](int row, const MultiDimArray<PointActions>& env) {
        put(row, 1, env, 0);
        put(row, 2, env, prestressed ? 1 : 0);
    };
    single(4, frame->transferPointEnvelope);
    single(17, frame->preExistingPointEnvelope);
    single(18, frame->constructionPointEnvelope);
}

bool OutFramedes::CalculateFlexuralDesign() {
    calculated = 0;
    ReloadDesignSettings();
    SetUpSpacingLimits();
    minClearSpacing = barSpacingLimits[1][0];
    minClearSpacingFactor = barSpacingLimits[1][1];
    if (earthquakeDesign > 0) {
        PostSectionMessage(flexcalc::kEarthquakeRefused, 0, std::string(), std::string());
        return false;
    }
    // The capacity of every section is the capacity reduction factor times
    // its strength: with no factor nothing could be designed, and every
    // point would be refused as overloaded whatever its moment.
    if (!(phiFlexure > 0.0f)) {
        PostSectionMessage(flexcalc::kNoFlexurePhi, 0, std::string(), std::string());
        return false;
    }
    const OutXLocation* xloc = ItemOf<OutXLocation>(document);
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    if (!xloc || !spans) return false;
    const int strips = std::max(1, std::abs(static_cast<int>(stripCount)));
    const int points = xloc->pointCount;
    const int spanRows = spans->numOfSpans + 2;
    // Every record starts empty: the design fills some values only in
    // some conditions, and a record of the run before (of the frame before
    // an edit, or of a point the new layout no longer designs) would stand
    // where this run writes nothing.
    results.Resize(strips, points + 1, 2);
    results.FillDefault();
    faceResults.Resize(strips, points + 1, 2);
    faceResults.FillDefault();
    hingeTable.Resize(strips, spanRows, 4, 9);
    for (int s = 0; s < strips; ++s)
        for (int j = 0; j < spanRows; ++j)
            for (int c = 0; c < 4; ++c) {
                hingeTable.At(s, j, c, 0) = 0.0f;
                hingeTable.At(s, j, c, 5) = 4.0f;  // the hinge rules do not apply
            }
    hingeSearchTable.Resize(points + 1, 7);
    designNotes.Resize(strips, spanRows, 19);
    designNotes.FillDefault();
    curvatures.Resize(1, strips, points + 1, 6);
    curvatures.FillDefault();
    itemComments.FillDefault();
    supportLocations.Resize(strips, spans->GetSupportCount() + 2, 2);
    recordMode = 3;
    sectionMode = 0;
    supportFaceMinCapacity = spanFaceMinCapacity = minHingeCapacity = 0.0f;
    CalcPredominantSign();

    for (short strip = 1; strip <= strips; ++strip) {
        for (short span = static_cast<short>(spans->GetFirstMember()); span <= spans->GetLastMember(); ++span) {
            for (int k = 5; k <= 8; ++k) layerFlags.At(k) = "";
            // The minimum steel note speaks of this span's design only.
            largestTensionArea = 0.0f;
            const int first = xloc->spanPoints.Get(span, spanpoints::kFirstDesignPoint);
            const int last = xloc->spanPoints.Get(span, spanpoints::kLastDesignPoint);
            for (int p = first; first > 0 && p <= last; ++p) {
                const short location = static_cast<short>(p);
                locationX = xloc->points.Get(location, 0);
                designCase = 0;
                BuildConcreteSectionAtLocation(location, strip, 0);
                CalcGrossSectionProperties();
                SetUltimateStrain();
                SetDuctilityLimits(span, 0);
                CalcSectionWidths(strip, location);
                FillDesignActions(strip, location);
                ShiftDesignMoment(1, 0, span, location, strip);
                ShiftDesignMoment(2, 1, span, location, strip);
                OrderDesignActions();
                designStage = 0;
                if (!DesignUltimateAtPoint(0, span, location, strip, firstAction, secondAction)) return false;
                CheckServiceAndTransferAtPoint(location, strip, span);
            }
            ComposeDesignComments(strip, span);
            for (int k = 5; k <= 8; ++k) {
                if (!(layerFlags.Get(k) == "1")) continue;
                COutputDataItemList* list = document ? document->GetOutputItemList() : nullptr;
                if (list) list->GetErrorList().AddErrorText(flexcalc::kLayerFlagMessages[k], 1, span, -1, captionId, "", "");
            }
        }
    }
    calculated = 1;
    return true;
}
