#include "design/OutDetrebar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "document/DruxDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "input/reinforcement/ReinfFrameAccess.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "platform/Archive.h"

// The data items the layout reads (named apart from the other design
// items' own, with which it may share a unity build).
namespace detrebar_items {

constexpr int kGeneralItem = 0, kSpansItem = 1, kDesignItem = 15;
// "Reinforcement layout: the flexural design gave no valid reinforcement
// area at %1 of the calculation points of design strip %2. ..."
constexpr int kInvalidDesignAreas = 79967;

// The design's required areas that are not numbers, of every point and
// face, and its zone values likewise, taken as no steel: a bar count or a
// spacing made from them would be no number either, and a comparison with
// one is always false, so that the layout of the strip would silently
// come out empty. Returns the number of calculation points (from 1) of
// each strip (index strip - 1) that held one.
std::vector<int> ClearInvalidDesignAreas(OutFramedes& design) {
    const int strips = design.faceResults.GetNumDims() == 3 ? design.faceResults.GetExtent(0) : 0;
    std::vector<int> invalid(static_cast<size_t>(std::max(strips, 0)), 0);
    for (int s = 0; s < strips; ++s)
        for (int p = 0; p < design.faceResults.GetExtent(1); ++p) {
            bool bad = false;
            for (int f = 0; f < design.faceResults.GetExtent(2); ++f) {
                float& area = design.faceResults.At(s, p, f).designArea;
                if (std::isfinite(area)) continue;
                area = 0.0f;
                bad = true;
            }
            if (bad && p >= 1) ++invalid[static_cast<size_t>(s)];
        }
    MultiDimArray<float>& zones = design.requiredReinforcement;
    if (zones.GetNumDims() == 4)
        for (int i = 0; i < zones.GetExtent(0); ++i)
            for (int j = 0; j < zones.GetExtent(1); ++j)
                for (int k = 0; k < zones.GetExtent(2); ++k)
                    for (int l = 0; l < zones.GetExtent(3); ++l)
                        if (!std::isfinite(zones.Get(i, j, k, l))) zones.At(i, j, k, l) = 0.0f;
    return invalid;
}

}  // namespace detrebar_items

OutDetrebar::OutDetrebar(CDruxDoc* doc) : SectionData(doc) {
    captionId = 33244;  // "Reinforcement Layout"
    if (const auto* design = LayoutInput<InDesignDataSet>(detrebar_items::kDesignItem)) {
        barMaterialFactor = design->materialFactorReinforcement;
        barMaterialFactorShear = design->materialFactorReinforcement;
    }
}

void OutDetrebar::ResetResults() {
    calculated = 0;
    barGroups.Resize(0, 0, 0, 0);
    // The layout's notes are kept with the detailed reinforcement, whose
    // reports print them: a layout that is not current leaves none there,
    // so that a run in which the layout does not run shows no notes of
    // the run before.
    if (OutDetreinf* detail = LayoutItem<OutDetreinf>()) detail->comments.FillDefault();
}

int OutDetrebar::StripCount() const { return std::abs(static_cast<int>(stripCount)); }

void OutDetrebar::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        layoutLayers.Serialize(ar);
        layoutLayerCount.Serialize(ar);
        spanZoneData.Serialize(ar);
        SerializeBase(ar);
        return;
    }
    CDruxDoc* doc = ar.GetDocument() ? ar.GetDocument() : document;
    const int version = doc ? doc->GetFileVersion() : -1;
    // Everything is read into copies first: a damaged record raises the
    // archive exception and leaves the item as it was. The array records
    // refuse a dimension count other than the array's and extents outside
    // 0 .. 65536 before anything is allocated.
    MultiDimArray<ReinfLayer> layers = EmptyLike(layoutLayers);
    MultiDimArray<short> counts = EmptyLike(layoutLayerCount);
    MultiDimArray<float> zones = EmptyLike(spanZoneData);
    layers.LoadWith(ar, [version](Archive& a, ReinfLayer& l) { ReadReinfLayer(a, l, version); });
    counts.Load(ar);
    zones.Load(ar);
    // A count beyond the layers held is a damaged record, as the
    // reinforcement input refuses it: the reports would read layers that
    // are not there.
    for (int s = 0; s < counts.GetExtent(0); ++s) {
        const short n = counts.Get(s);
        if (n < 0) ar.Fail(ArchiveException::badIndex, "negative layout layer count");
        if (n > 0 && (s >= layers.GetExtent(0) || n >= layers.GetExtent(1)))
            ar.Fail(ArchiveException::badIndex, "layout layer count beyond the layers");
    }
    if (version >= 0 && version < layout::kZoneShapeVersion) {
        // Older files held the zone table in another shape: it takes the
        // current input's, keeping what lies inside.
        const auto* general = LayoutInput<InGeneralDataSet>(detrebar_items::kGeneralItem);
        const auto* spans = LayoutInput<InSpansDataSet>(detrebar_items::kSpansItem);
        const int strips = general ? std::abs(static_cast<int>(general->numOfStrips)) : 1;
        const int spanCount = spans ? spans->numOfSpans : 1;
        zones.Resize(strips + 1, spanCount + 2, 2, 8);
    }
    // The flag is read before anything is taken over, so a record cut
    // short there leaves the layout as it was too.
    SerializeBase(ar);
    layoutLayers = std::move(layers);
    layoutLayerCount = std::move(counts);
    spanZoneData = std::move(zones);
    LoadDesignSettings();
    FillBarGroups();
}

void OutDetrebar::LoadDesignSettings() {
    auto* general = LayoutInput<InGeneralDataSet>(detrebar_items::kGeneralItem);
    const auto* spans = LayoutInput<InSpansDataSet>(detrebar_items::kSpansItem);
    const auto* design = LayoutInput<InDesignDataSet>(detrebar_items::kDesignItem);
    if (general) {
        designCode = static_cast<short>(general->designCodeIdx);
        stripCount = general->numOfStrips;
        memberType = general->memberType;
        widthBasis = general->stripWidthType;
        prestressType = general->prestressed;
        reinforcedFlag = general->bonded;
        concreteRow = general->spanConcrete;
        spanConcreteStrength = general->GetSpanConcreteStrength(false);
        characteristicStrength = spanConcreteStrength;
        concreteStrength = spanConcreteStrength;
    }
    if (spans) spanCountSetting = spans->numOfSpans;
    if (design) {
        phiFlexure = design->phiFlexure;
        phiLowerBound = design->phiFlexureCompression;
        concreteMaterialFactor = design->materialFactorConcreteFlexure;
        reinforcementMaterialFactor = design->materialFactorReinforcement;
        relativeHumidity = design->relativeHumidity;
        averageTemperature = design->averageTemperature;
        loadingAgeDays = design->loadingAge;
        strengthAtLoading = design->strengthAtLoading;
        loadedPeriodYears = design->loadedPeriod;
        tensionStiffening = design->tensionStiffening;
        lossesBasis = design->lossesMethod;
        strengthGainRate = design->strengthGainRate;
    }
    // The code's bar spacing limits, which the bar sizing keeps every size
    // it tries within: the largest spacing of bar centres, overall and times
    // the depth (AS 3600-2018 cl. 9.5.1, AS 3600-2009 cl. 9.4.1: the lesser
    // of 2.0 Ds and 300 mm in a slab), and the least clear spacing, overall
    // and times the bar diameter, at least the design data's aggregate size
    // + 5 mm. The sizing runs before any section of the layout is built, so
    // the aggregate size it keeps is the design data's; a section built
    // later (the contraflexure steel) sets the concrete table's for its own
    // use.
    SetUpSpacingLimits();
}

void OutDetrebar::SizeWorkingTables() {
    const auto* spans = LayoutInput<InSpansDataSet>(detrebar_items::kSpansItem);
    const OutXLocation* points = LayoutItem<OutXLocation>();
    const int strips = StripCount();
    const int spanCount = spans ? spans->numOfSpans : 0;
    const int right = spans ? spans->rightCantilever : 0;
    const int supports = spans ? spans->GetSupportCount() : 0;
    const int pointCount = points ? points->pointCount : 0;
    // Tables by strip have index 0 unused; those by strip - 1 start at 0.
    // Every entry starts at its default: nothing of a run before is read.
    auto fresh = [](auto& a, int e0, int e1, int e2 = -1, int e3 = -1) {
        a.Resize(0, a.GetNumDims() > 1 ? 0 : -1, a.GetNumDims() > 2 ? 0 : -1, a.GetNumDims() > 3 ? 0 : -1);
        a.Resize(e0, e1, e2, e3);
    };
    fresh(requiredSteel, strips, pointCount + 1, 2);
    fresh(designSteel, strips, pointCount + 1, 2);
    fresh(spanBarData, strips + 1, spanCount + right + 2);
    fresh(supportBarData, strips + 1, supports + 2);
    fresh(stStartPoint, strips + 1, spanCount + right + 2);
    fresh(supportStSteel, strips, supports + 2);
    fresh(spanStSteel, strips, spanCount + right + 2);
    fresh(spanZoneData, strips + 1, spanCount + right + 2, 2, 8);
    fresh(layoutLayers, strips, 1);
    fresh(layoutLayerCount, 3, -1);
    // The notes of the layout (the bar sizing's spacing and size notes, the
    // steel at the points of contraflexure, the shrinkage and temperature
    // steel) are kept with the detailed reinforcement. Each step writes only
    // the slots it has a note for, so the table starts empty and in the
    // shape of the current input: a note of the run before, or its larger
    // table after spans or strips were taken away, is not kept.
    if (OutDetreinf* detail = LayoutItem<OutDetreinf>()) {
        const int rows = std::max(spans ? spans->GetLastMember() : 0, supports) + 2;
        detail->comments.Create(CStr(""), std::max(strips, 1), rows, 10);
    }
}

void OutDetrebar::InitialiseRequiredSteel() {
    const auto* spans = LayoutInput<InSpansDataSet>(detrebar_items::kSpansItem);
    const OutFramedes* design = LayoutItem<OutFramedes>();
    const OutXLocation* points = LayoutItem<OutXLocation>();
    if (!spans || !design || !points) return;
    using namespace spanpoints;
    const int strips = StripCount();
    for (currentStrip = 1; currentStrip <= strips; ++currentStrip) {
        const int s = currentStrip - 1;
        for (int j = spans->GetFirstMember(); j <= spans->GetLastMember(); ++j) {
            const int atLeft = points->spanPoints.Get(j, kFirstPoint), atRight = points->spanPoints.Get(j, kLastPoint);
            const int first = points->spanPoints.Get(j, kFirstDesignPoint),
                      last = points->spanPoints.Get(j, kLastDesignPoint);
            if (first < 1 || last < first) continue;
            for (int f = 0; f < 2; ++f) {
                for (int p = first; p <= last; ++p) requiredSteel.At(s, p, f) = design->faceResults.Get(s, p, f).designArea;
                for (int p = std::max(atLeft, 1); p < first; ++p) requiredSteel.At(s, p, f) = requiredSteel.Get(s, first, f);
                for (int p = last + 1; p <= atRight; ++p) requiredSteel.At(s, p, f) = requiredSteel.Get(s, last, f);
            }
        }
    }
    for (int s = 0; s < strips; ++s)
        for (int j = spans->GetFirstMember(); j <= spans->GetLastMember(); ++j)
            for (int p = std::max(points->spanPoints.Get(j, kFirstPoint), 1); p <= points->spanPoints.Get(j, kLastPoint);
                 ++p)
                for (int f = 0; f < 2; ++f) designSteel.At(s, p, f) = requiredSteel.Get(s, p, f);
}

float OutDetrebar::ShrinkageTemperatureFactor(short memberType, short option, float restraintPercent) {
    // AS 3600-2018 cl. 9.1.1: the minor, moderate and strong degrees of
    // control of cracking; between none and full restraint the factor runs
    // from 1.75 to 3.5 (moderate) or to 6.0 (strong).
    if (memberType != 0) return 0.0f;
    const double r = restraintPercent;
    switch (option) {
    case 1: return 1.75f;
    case 2: return static_cast<float>(1.75 + r * 1.75 / 100.0);
    case 3: return static_cast<float>(1.75 + r * 4.25 / 100.0);
    default: return 0.0f;
    }
}

void OutDetrebar::CalculateReinforcementLayout() {
    const auto* spans = LayoutInput<InSpansDataSet>(detrebar_items::kSpansItem);
    const auto* design = LayoutInput<InDesignDataSet>(detrebar_items::kDesignItem);
    const int strips = StripCount();
    const int n = spans ? spans->numOfSpans : 0, r = spans ? spans->rightCantilever : 0;
    const int supports = spans ? spans->GetSupportCount() : 0;
    designConcreteStrength = spanConcreteStrength;
    spanValuesA.Resize(strips + 1, n + r + 2, 3);
    spanValuesB.Resize(strips + 1, n + r + 2, 3);
    spanEndMarks.Resize(strips + 1, n + r + 2, 3);
    supportValuesA.Resize(strips + 1, supports + 2, 6);
    supportValuesB.Resize(strips + 1, supports + 2, 6);
    // Every run starts from bar ends and percentages not yet set, as a new
    // item has them: the support pass only raises the development still
    // needed at an end (entry 4) and sets the area carried (entry 3) only
    // where a regime gives one, so what a run on other input left there (a
    // cantilever since removed, loads since changed) would raise the
    // percentages of this input's bars, whose development AS 3600-2018
    // cl. 13.1.2.1 takes from their own ends and the sections needing them.
    for (MultiDimArray<float>* kept : {&spanValuesA, &spanValuesB, &spanEndMarks, &supportValuesA, &supportValuesB})
        kept->FillDefault();
    const short option = design ? design->shrinkageTempReinfCheck : 0;
    const float restraint = design ? design->restraintDegree.Get(0) : 0.0f;
    // Each strip in turn, the bound read again after every strip: the span
    // bars, the support bars (which leave the development still needed at
    // the free ends of the cantilevers), the strip's layers, for a slab the
    // shrinkage and temperature steel with the layers designed again to
    // hold it, the ends of the design layers rounded, and last the layers
    // that meet where steel is needed lapped.
    constexpr float kFullyDeveloped = 100.0f;
    for (currentStrip = 1; currentStrip <= StripCount(); ++currentStrip) {
        maxPercent[0] = maxPercent[1] = 0.0f;
        LayOutSpanBars();
        maxPercent[0] = maxPercent[1] = 0.0f;
        LayOutSupportBars();
        for (float& m : maxPercent) m = std::min(m, kFullyDeveloped);
        DesignStripLayers();
        shrinkageTempFactor = ShrinkageTemperatureFactor(memberType, option, restraint);
        if (memberType == 0 && option > 0) {
            AddShrinkageTemperatureSteel();
            DesignStripLayers();
        }
        RoundLayerEnds();
        LapMeetingLayers();
    }
}

bool OutDetrebar::CalculateLayout() {
    const OutFramedes* design = LayoutItem<OutFramedes>();
    const OutXLocation* points = LayoutItem<OutXLocation>();
    calculated = 0;
    if (!design || !design->IsCalculated() || !points || points->pointCount < 1) return false;
    // The items the steps read are found once for the run, and forgotten
    // when it ends.
    struct Run {
        FoundItems& found;
        explicit Run(FoundItems& f) : found(f) { found.Begin(); }
        ~Run() { found.End(); }
    } run(foundItems);
    // The order of a calculation of the layout, fixed here once: the
    // settings; the design's required areas raised for the offset of the
    // moment diagram and the tension of the shear; the working tables sized
    // from the current input; the depths of the design's bars at the
    // points, which the bar sizing reads; the bar size and spacing of every support
    // region and span of all strips, written into the design's bar records;
    // the requirements copied from the flexural design; the points of
    // contraflexure of every strip with their steel; the bar settings of
    // every support and span from the design's sized records; then the
    // strip driver. The least bonded steel over the columns of an ACI
    // slab is carried to its extent before the contraflexure steel is
    // added, so that the support bars are laid out for it.
    // The spacing limits are the one value the bar sizing reads before it
    // sets it (a beam narrower than the least spacing of the sizing before):
    // a run starts from a new item's, not from the last sizing of the run
    // before.
    maxBarSpacing = minBarSpacing = 0.0f;
    LoadDesignSettings();
    if (OutFramedes* sized = LayoutItem<OutFramedes>()) {
        const std::vector<int> invalid = detrebar_items::ClearInvalidDesignAreas(*sized);
        for (size_t s = 0; s < invalid.size(); ++s)
            if (invalid[s] > 0)
                AddMessageText(detrebar_items::kInvalidDesignAreas, 1, -1, -1, -1, std::to_string(invalid[s]),
                               std::to_string(s + 1));
    }
    ApplyShearOffset();
    ApplyShearTension();
    SizeWorkingTables();
    FillReinforcementDepths();
    DetermineBarSizes();
    InitialiseRequiredSteel();
    ExtendColumnTopSteel();
    for (currentStrip = 1; currentStrip <= StripCount(); ++currentStrip) AddContraflexureReinforcement();
    SetBarsFromDesign();
    CalculateReinforcementLayout();
    FillBarGroups();
    calculated = 1;
    return true;
}

double OutDetrebar::LaidBarsArea(short strip, float x, int face) const {
    auto* self = const_cast<OutDetrebar*>(this);
    const auto* reinf = dynamic_cast<InReinfDataSet*>(self->GetDataSet(13, 0));
    if (!IsCalculated() || !reinf || strip < 1 || strip > layoutLayerCount.GetExtent(0)) return -1.0;
    // A bar whose run ends this close to x is taken to reach it.
    constexpr float kReach = 1.5f;  // mm
    double area = 0.0;
    const short count = layoutLayerCount.Get(strip - 1);
    for (short i = 1; i <= count && i < layoutLayers.GetExtent(1); ++i) {
        const ReinfLayer& L = std::as_const(layoutLayers).At(strip - 1, i);
        if (L.steelType != 0 || L.coverFace != face || L.numberOfBars < 1 || L.barSize < 0) continue;
        const float a = reinfframe::LeftEndX(*reinf, L), b = reinfframe::RightEndX(*reinf, L);
        if (!(std::min(a, b) - kReach <= x && x <= std::max(a, b) + kReach)) continue;
        float barArea = 0.0f, dia = 0.0f, fy = 0.0f, f1 = 0.0f, f2 = 0.0f;
        const short keep = self->barMaterialRow;
        self->barMaterialRow = L.materialRow;
        self->GetBarData(L.barSize, &barArea, &dia, &fy, &f1, &f2);
        self->barMaterialRow = keep;
        if (barArea > 0.0f) area += static_cast<double>(L.numberOfBars) * barArea;
    }
    return area;
}

bool OutDetrebar::LappedAt(short strip, float x) const {
    auto* self = const_cast<OutDetrebar*>(this);
    const auto* reinf = dynamic_cast<InReinfDataSet*>(self->GetDataSet(13, 0));
    if (!IsCalculated() || !reinf || strip < 1 || strip > layoutLayerCount.GetExtent(0)) return false;
    constexpr float kReach = 1.5f;  // mm
    const short count = layoutLayerCount.Get(strip - 1);
    struct Run {
        float a, b;
        short face;
    };
    std::vector<Run> runs;
    for (short i = 1; i <= count && i < layoutLayers.GetExtent(1); ++i) {
        const ReinfLayer& L = std::as_const(layoutLayers).At(strip - 1, i);
        if (L.steelType != 0 || L.numberOfBars < 1 || L.barSize < 0) continue;
        const float a = reinfframe::LeftEndX(*reinf, L), b = reinfframe::RightEndX(*reinf, L);
        runs.push_back({std::min(a, b), std::max(a, b), L.coverFace});
    }
    for (const Run& A : runs)
        for (const Run& B : runs)
            if (A.face == B.face && A.a < B.a && B.a < A.b && A.b < B.b && B.a - kReach <= x && x <= A.b + kReach)
                return true;
    return false;
}
