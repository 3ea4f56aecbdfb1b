// The run of the frame analysis: the inputs it reads, the analysis cases it
// numbers, and the stiffness run that models, factorises and solves every
// design strip.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "design/section/DesignCodeRows.h"
#include "document/DruxDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/combinations/CombinationRows.h"
#include "output/analysis/AnalysisMessages.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"
#include "platform/Archive.h"

namespace {

AnalysisProgress& BuiltInProgress() {
    static AnalysisProgress none;
    return none;
}
AnalysisProgress* g_progress = nullptr;

template <class Item>
Item* FindOutputItem(CDruxDoc* doc) {
    if (!doc) return nullptr;
    COutputDataItemList* list = doc->GetOutputItemList();
    if (!list) return nullptr;
    for (int i = 0; i < list->GetCount(); ++i)
        if (auto* item = dynamic_cast<Item*>(list->GetAt(i))) return item;
    return nullptr;
}

}  // namespace

AnalysisProgress& TheAnalysisProgress() { return g_progress ? *g_progress : BuiltInProgress(); }
AnalysisProgress* SetAnalysisProgress(AnalysisProgress* progress) {
    AnalysisProgress* before = g_progress;
    g_progress = progress;
    return before;
}

OutFrame::OutFrame(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 21731; }  // "Bending Moments"

void OutFrame::ResetResults() { calculated = 0; }

// ------------------------------------------------------------ inputs

InGeneralDataSet* OutFrame::General() {
    return passGeneral ? passGeneral : dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
}
InSpansDataSet* OutFrame::Spans() { return passSpans ? passSpans : dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0)); }
InColumnsDataSet* OutFrame::Columns() { return dynamic_cast<InColumnsDataSet*>(GetDataSet(2, 0)); }
InLoadsDataSet* OutFrame::Loads() { return passLoads ? passLoads : dynamic_cast<InLoadsDataSet*>(GetDataSet(9, 0)); }
InPrestressDataSet* OutFrame::Prestress() {
    return passPrestress ? passPrestress : dynamic_cast<InPrestressDataSet*>(GetDataSet(16, 0));
}
InDesignDataSet* OutFrame::Design() { return dynamic_cast<InDesignDataSet*>(GetDataSet(15, 0)); }
OutXLocation* OutFrame::Points() const { return passPoints ? passPoints : FindOutputItem<OutXLocation>(document); }
OutEframe* OutFrame::FrameProperties() const { return FindOutputItem<OutEframe>(document); }
OutPrestressForces* OutFrame::TendonForces() const {
    return passForces ? passForces : FindOutputItem<OutPrestressForces>(document);
}
OutPrestact* OutFrame::TendonActions() const { return FindOutputItem<OutPrestact>(document); }
FrameModel* OutFrame::OutputModel(int mode) const { return mode == 1 ? modelMode1 : modelMode5; }

int OutFrame::StripCount() {
    InGeneralDataSet* general = General();
    return general ? std::abs(static_cast<int>(general->numOfStrips)) : 1;
}

double OutFrame::PointX(int point) {
    OutXLocation* xloc = Points();
    InSpansDataSet* spans = Spans();
    if (!xloc || !spans) return 0.0;
    const double origin = spans->GetRowStart(spans->GetFirstMember());
    return (static_cast<double>(xloc->points.Get(point, 0)) - origin) / 1000.0;
}

bool OutFrame::IsLiveType(short loadType) {
    return loadType == InLoadsDataSet::kLiveLoad || loadType == InLoadsDataSet::kAlternateLive;
}

bool OutFrame::IsDeadType(short loadType) {
    return loadType == InLoadsDataSet::kSelfWeight || loadType == InLoadsDataSet::kInitialDead ||
           loadType == InLoadsDataSet::kExtraDead;
}

void OutFrame::UpdateExtremes(float a, float b) {
    comborows::Extremes run(extremes);
    run.Widen(a, b);
    run.GiveBack(extremes);
}

// ------------------------------------------------------------ the run

int OutFrame::Calculate() {
    // The inputs and items stay the same objects through the run: they are
    // looked up once for it.
    struct RunInputs {
        OutFrame& frame;
        ~RunInputs() {
            frame.passSpans = nullptr;
            frame.passPoints = nullptr;
            frame.passGeneral = nullptr;
            frame.passLoads = nullptr;
            frame.passPrestress = nullptr;
            frame.passForces = nullptr;
        }
    } runInputs{*this};
    passSpans = nullptr;
    passPoints = nullptr;
    passGeneral = nullptr;
    passLoads = nullptr;
    passPrestress = nullptr;
    passForces = nullptr;
    passSpans = Spans();
    passPoints = Points();
    passGeneral = General();
    passLoads = Loads();
    passPrestress = Prestress();
    passForces = TendonForces();
    calculated = 1;
    factorisations = 0;
    stripSplitDone = 0;
    std::fill(std::begin(extremes), std::end(extremes), 0.0f);
    InSpansDataSet* spans = Spans();
    InLoadsDataSet* loads = Loads();
    OutXLocation* xloc = Points();
    // The strips' member tables from the frame's records, where the points
    // give the analysis points of the spans; a calculation then analyses
    // every column line with its own columns.
    if (BuildStripMemberTables()) {
        for (int s = 1; s <= static_cast<int>(stripMemberTables.size()); ++s) {
            StripMemberTable& table = stripMemberTables[static_cast<size_t>(s - 1)];
            KeepAnalysedRows(table);
            SetColumnLineMembers(table, s);
        }
    }
    // A frame whose points or member table have not been set up cannot be
    // modelled: the run ends at its first step.
    bool ready = spans && loads && xloc && xloc->pointCount > 0 &&
                 static_cast<int>(stripMemberTables.size()) >= StripCount();
    for (int s = 0; ready && s < StripCount(); ++s) ready = !stripMemberTables[static_cast<size_t>(s)].IsEmpty();
    if (!ready) {
        AddMessage(analysis_msg::kAnalysisNotSetUp, 0);
        calculated = 0;
        return 0;
    }
    PrepareAnalysisCases();
    calculated = RunStiffnessAnalysis();
    if (!calculated) return 0;
    // The lateral distribution: the column-strip fractions from the load
    // cases, then, on a frame of a column and a middle strip, the panel's
    // actions (of the panel's own model, or else the two strips' models
    // together) divided between the strips by them, before the envelopes
    // and combinations read either strip.
    panelFromStripModels = StripCount() == 2 && !panelModelAnalysed;
    CalcColumnStripFractions();
    if (StripCount() == 2) DistributeStripModelResults();
    panelFromStripModels = false;
    // The envelopes of the lateral and live load families, which the
    // combinations take their reversing cases from, then the combinations.
    const int strips = StripCount(), points = xloc->pointCount + 1, supports = spans->numOfSupports + 1;
    // A family without its gate case this run (an alternate case deleted
    // since the last) keeps no envelope of the run before.
    for (auto* e : {&livePointEnvelope, &liveCasePointEnvelope, &windPointEnvelope, &quakePointEnvelope}) {
        e->Resize(strips, points, 4);
        e->FillDefault();
    }
    for (auto* e : {&liveSupportEnvelope, &liveCaseSupportEnvelope, &windSupportEnvelope, &quakeSupportEnvelope}) {
        e->Resize(supports, 4);
        e->FillDefault();
    }
    TheAnalysisProgress().Step(analysis_msg::kCombinationsStep, 0);
    if (TheAnalysisProgress().Cancelled()) {
        AddMessage(analysis_msg::kCancelled, 1);
        calculated = 0;
        return 0;
    }
    CalcQuakeEnvelope();
    CalcWindEnvelope();
    CalcLiveEnvelope();
    CalcLiveCaseEnvelope();
    calculated = CalcCombinationsAndEnvelopes();
    return calculated;
}

void OutFrame::PrepareAnalysisCases() {
    InLoadsDataSet* loads = Loads();
    InGeneralDataSet* general = General();
    InSpansDataSet* spans = Spans();
    InPrestressDataSet* prestress = Prestress();
    OutXLocation* xloc = Points();
    const int strips = StripCount();
    const int cases = loads ? loads->numOfLoadCases : 0;
    auto info = [loads](int c) { return loads->loadCaseInfo.Get(c); };

    for (int g = 1; g <= 7; ++g) caseGroupTable.At(g, 1) = 0;
    // The patterned live load: the first Live Load case of applied loads.
    liveLoadCase = 0;
    for (int c = 1; c <= cases && liveLoadCase == 0; ++c)
        if (info(c).loadType == InLoadsDataSet::kLiveLoad && info(c).loadDefinition == 0)
            liveLoadCase = static_cast<short>(c);

    // The dead load of the codes that pattern it: the first dead-load case
    // of applied loads, whose single-span rows the pattern arrangements take
    // and whose combination factor sets their reduction.
    standardPatternCase = patternReductionCase = -1;
    if (general && coderows::PatternsTheDeadLoad(general->designCodeIdx))
        for (int c = 1; c <= cases && standardPatternCase < 0; ++c)
            if (IsDeadType(info(c).loadType) && info(c).loadDefinition == 0)
                standardPatternCase = patternReductionCase = static_cast<short>(c);

    caseGroupTable.At(1, 1) = cases;
    if (liveLoadCase > 0) {
        CollectSpanLoads(liveLoadCase);  // sets row 2's count
        patternLoadCounts.FillDefault();
        CollectAlternateSpanLoads(liveLoadCase);
        caseGroupTable.At(5, 1) = 2;
    }
    numLivePatterns = static_cast<short>(caseGroupTable.Get(5, 1));
    const int tendons = prestress ? prestress->tendonCount : 0;
    caseGroupTable.At(3, 1) = tendons > 0 ? 2 * tendons * strips : 0;
    int liveApplied = 0;
    liveSegmentCaseCount = 0;
    for (int c = 1; c <= cases; ++c) {
        if (!IsLiveType(info(c).loadType)) continue;
        if (info(c).loadDefinition == 0) ++liveApplied;
        if (info(c).loadDefinition == 0 || info(c).loadDefinition == 3) ++liveSegmentCaseCount;
    }
    caseGroupTable.At(4, 1) = liveApplied;
    CollectLiveLoadSegments();  // sets row 6's count
    caseGroupTable.At(7, 1) = loads ? loads->numOfMovingGeneratedCases : 0;
    int next = 1;
    for (int g = 1; g <= 7; ++g) {
        caseGroupTable.At(g, 2) = next;
        next += caseGroupTable.Get(g, 1);
    }

    // The results of every case, which the passes of the strips fill.
    loadCasePointActions.FillDefault();
    loadCaseSupportActions.FillDefault();
    unitSpanPointActions.FillDefault();
    unitSpanSupportActions.FillDefault();
    prestressPointActions.FillDefault();
    prestressSupportActions.FillDefault();
    liveCasePointActions.FillDefault();
    liveCaseSupportActions.FillDefault();
    alternateSpanPointActions.FillDefault();
    alternateSpanSupportActions.FillDefault();

    // The envelopes that the passes of every strip add to.
    const int points = xloc ? xloc->pointCount + 1 : 1;
    const int supports = spans ? spans->numOfSupports + 1 : 1;
    liveSegmentPointEnvelope.FillDefault();
    liveSegmentPointEnvelope.Resize(liveSegmentCaseCount + 1, strips, points, 4);
    liveSegmentSupportEnvelope.FillDefault();
    liveSegmentSupportEnvelope.Resize(liveSegmentCaseCount + 1, supports, 4);
    const int moving = std::max(loads ? static_cast<int>(loads->numOfMovingCases) : 0, 1);
    movingLoadPointEnvelope.FillDefault();
    movingLoadPointEnvelope.Resize(moving, strips, points, 4);
    movingLoadLocation.FillDefault();
    movingLoadLocation.Resize(moving, strips, points, 4);
    movingLoadSupportEnvelope.FillDefault();
    movingLoadSupportEnvelope.Resize(moving, supports, 4);
    tendonSecondaryActions.FillDefault();
    tendonSecondaryActions.Resize(tendons + 1, strips, (spans ? spans->numOfSpans : 0) + 2, 2, 8);
    (void)general;
}

void OutFrame::ClearStripModel() {
    // A case reads no more of its member loads than its counts say, and
    // writes each one before counting it: the counts are cleared, the
    // records behind them are left to be written again.
    caseMemberLoadCounts.FillDefault();
    ClearMemberEndResults();
    memberEndRelease.FillDefault();
    nodeCoords.FillDefault();
    memberNodes.FillDefault();
    memberSection.FillDefault();
    memberGlobalStiffness.FillDefault();
    nodeDofFree.FillDefault();
    spanNodes.FillDefault();
    elasticModulus.FillDefault();
    memberFixedEndActions.FillDefault();
    memberLength.FillDefault();
    nodeEquations.FillDefault();
    supportColumnMembers.FillDefault();
    sectionProperties.FillDefault();
    memberEndX.FillDefault();
    stiffnessMatrix.FillDefault();
    factorFirstRow.clear();
    factorLastColumn.clear();
    factorData = nullptr;
    loadVector.FillDefault();
    nodeReactions.FillDefault();
    reactionNodes.FillDefault();
    memberSimpleShears.FillDefault();
    memberTransform.FillDefault();
    basicStiffness.FillDefault();
    memberStiffness.FillDefault();
    pointValues.FillDefault();
}

int OutFrame::SetUpStripModel(int strip) {
    if (strip < 1 || strip > static_cast<int>(stripMemberTables.size())) return 0;
    const StripMemberTable& table = stripMemberTables[static_cast<size_t>(strip - 1)];
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!spans || table.IsEmpty()) return 0;
    const int n = spans->numOfSpans;
    const int points = xloc ? xloc->pointCount + 1 : 1;
    sectionProperties.Resize(std::max(points, 2), 4);
    memberSection.Resize(std::max(points, 2));
    memberEndRelease.Resize(std::max(points, 2));
    memberEndX.Resize(std::max(points, 2));
    pointValues.Resize(std::max(points, 2));
    spanNodes.Resize(n + 2, 5);
    supportColumnMembers.Resize(spans->numOfSupports + 1, 3);
    elasticModulus.At(1) = table.spanModulus;
    elasticModulus.At(2) = table.columnModulus;
    memberCount = 0;
    sectionCount = 0;

    auto addMember = [this](double area, double inertia, double material) {
        ++memberCount;
        curSectionArea = area;
        curSectionInertia = inertia;
        curSectionMaterial = material;
        AssignMemberSection();
        if (memberCount + 1 >= memberEndX.GetExtent(0)) memberEndX.Resize(memberCount + 20);
    };
    // Beam members first, numbered along the frame, so that the member
    // before a span row's first member ends where the row starts.
    for (int row = 0; row <= n + 1; ++row) {
        if (!(spans->spanLength.Get(row) > 0.1f)) continue;
        if (row >= static_cast<int>(table.spanRows.size())) continue;
        const auto& members = table.spanRows[static_cast<size_t>(row)];
        if (members.empty()) continue;
        spanNodes.At(row, 3) = memberCount + 1;
        for (const StripMemberTable::SpanMember& m : members) {
            addMember(m.area, m.inertia, 1.0);
            memberEndX.At(memberCount) = m.endX;
        }
        spanNodes.At(row, 4) = memberCount;
    }
    for (int line = 1; line <= spans->numOfSupports; ++line) {
        // The column above first, then the one below.
        const size_t k = static_cast<size_t>(line);
        if (k < table.above.size() && table.above[k].present) {
            addMember(table.above[k].area, table.above[k].inertia, 2.0);
            supportColumnMembers.At(line, 2) = memberCount;
        }
        if (k < table.below.size() && table.below[k].present) {
            addMember(table.below[k].area, table.below[k].inertia, 2.0);
            supportColumnMembers.At(line, 1) = memberCount;
        }
    }
    return memberCount > 0 ? 1 : 0;
}

namespace {
bool AddStripTables(const StripMemberTable& a, const StripMemberTable& b, StripMemberTable& panel);
}  // namespace

int OutFrame::RunStiffnessAnalysis() {
    calculated = 1;
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!spans || !xloc) return 0;
    const int strips = StripCount();
    const int points = xloc->pointCount + 1;
    const int supports = spans->numOfSupports;
    pointActions.Resize(points);
    savedPointActions.Resize(points);
    supportActions.Resize(supports + 1);
    savedSupportActions.Resize(supports + 1);
    spanStartValue.Resize(spans->numOfSpans + 2);
    spanEndValue.Resize(spans->numOfSpans + 2);
    spanValueSum.Resize(spans->numOfSpans + 2);
    spanLoadTotal.Resize(spans->numOfSpans + 2);

    caseGroupTable.At(8, 2) = 1;
    caseGroupTable.At(8, 1) = supports >= 3 ? supports - 2 : 0;
    const int supportCases = caseGroupTable.Get(8, 1);
    supportCasePointActions.FillDefault();
    supportCasePointActions.Resize(std::max(strips, 1), points, supportCases + 1);
    supportCaseSupportActions.FillDefault();
    supportCaseSupportActions.Resize(supports + 1, supportCases + 1);

    // Each strip's own model carries its share of the panel's loads; the
    // share applies only inside the strips' passes.
    bool panelStoodIn = false;
    struct ShareEnd {
        OutFrame& frame;
        const bool& panelStoodIn;
        ~ShareEnd() {
            frame.loadShareStrip = 0;
            // The strips' walks of a moving load the panel's model did not
            // stand in for after all.
            if (!panelStoodIn) frame.WalkPendingMovingLoads();
            frame.pendingMovingWalks.clear();
            frame.panelStandsIn = false;
            frame.ForgetSectionDepths();
        }
    } shareEnd{*this, panelStoodIn};
    // The tendons' sections, found once for every pass of the run.
    KeepSectionDepths();
    sectionDepthsOfRun = true;
    pendingMovingWalks.clear();
    panelStandsIn = false;
    if (strips == 2 && stripMemberTables.size() >= 2 && Loads()) {
        StripMemberTable panel;
        panelStandsIn = AddStripTables(stripMemberTables[0], stripMemberTables[1], panel) && !panel.IsEmpty();
    }
    for (int s = 1; s <= strips; ++s) {
        loadShareStrip = strips == 2 ? s : 0;
        TheAnalysisProgress().Step(analysis_msg::kStiffnessStep, s);
        analysisCaseCount = supportCases;
        calculated = BuildStripModel(s);
        if (!calculated) return 0;
        SizeMemberEndResults(analysisCaseCount + 1);
        calculated = SolveStripLoadCases(s);
        if (!calculated) return 0;
        CalcPointResults(s);
        TheAnalysisProgress().Step(analysis_msg::kLoadCaseStep, s);
        calculated = SolveStripAnalysisCases(s);
        if (!calculated) return 0;
    }
    panelModelAnalysed = false;
    if (strips == 2) {
        loadShareStrip = 0;
        calculated = AnalysePanelModel();
        panelStoodIn = calculated && panelModelAnalysed;
    }
    return calculated;
}

namespace {

// The panel's members: the two strips' members side by side, member for
// member (the same points give both strips the same members), their areas
// and second moments added; a column line's column is whole in area in
// either strip, its stiffness shared between them. False when the tables
// do not line up.
bool AddStripTables(const StripMemberTable& a, const StripMemberTable& b, StripMemberTable& panel) {
    if (a.spanRows.size() != b.spanRows.size() || a.above.size() != b.above.size() ||
        a.below.size() != b.below.size() || a.spanModulus != b.spanModulus || a.columnModulus != b.columnModulus)
        return false;
    panel = a;
    for (size_t row = 0; row < a.spanRows.size(); ++row) {
        const auto &ra = a.spanRows[row], &rb = b.spanRows[row];
        if (ra.size() != rb.size()) return false;
        for (size_t m = 0; m < ra.size(); ++m) {
            if (std::fabs(ra[m].endX - rb[m].endX) > 1e-9) return false;
            panel.spanRows[row][m].area = ra[m].area + rb[m].area;
            panel.spanRows[row][m].inertia = ra[m].inertia + rb[m].inertia;
        }
    }
    for (auto side : {&StripMemberTable::above, &StripMemberTable::below})
        for (size_t line = 0; line < (a.*side).size(); ++line) {
            const StripMemberTable::ColumnMember &ca = (a.*side)[line], &cb = (b.*side)[line];
            StripMemberTable::ColumnMember& c = (panel.*side)[line];
            c.present = ca.present || cb.present;
            c.area = std::max(ca.present ? ca.area : 0.0, cb.present ? cb.area : 0.0);
            c.inertia = (ca.present ? ca.inertia : 0.0) + (cb.present ? cb.inertia : 0.0);
        }
    return true;
}

}  // namespace

int OutFrame::AnalysePanelModel() {
    panelModelAnalysed = false;
    InLoadsDataSet* loads = Loads();
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!loads || !spans || !xloc || stripMemberTables.size() < 2) return 1;
    StripMemberTable panel;
    if (!AddStripTables(stripMemberTables[0], stripMemberTables[1], panel) || panel.IsEmpty()) return 1;

    // What stays the strips' own: the load cases a strip carries on its
    // own (the column strip's actions at its points and the column lines'),
    // the tendons' cases (the panel's model changes them only when there
    // are tendon cases) and the column lines' moving-load envelope (the
    // panel's pass leaves the column strip's actions of each position as
    // they are).
    const int pointSides = loadCasePointActions.GetExtent(1), pointCount = loadCasePointActions.GetExtent(3);
    const int supportCount = loadCaseSupportActions.GetExtent(2);
    std::vector<int> ownCases;
    std::vector<PointActions> ownPoints;
    std::vector<SupportActions> ownSupports;
    for (int c = 1; c <= caseGroupTable.Get(1, 1) && c < loadCasePointActions.GetExtent(0); ++c) {
        if (!IsStripOwnLoadType(loads->loadCaseInfo.Get(c).loadType)) continue;
        ownCases.push_back(c);
        for (int side = 0; side < pointSides; ++side) {
            for (int p = 0; p < pointCount; ++p) ownPoints.push_back(loadCasePointActions.Get(c, side, 0, p));
            for (int k = 0; k < supportCount; ++k) ownSupports.push_back(loadCaseSupportActions.Get(c, side, k));
        }
    }
    const bool tendonCases = caseGroupTable.Get(3, 1) > 0;
    MultiDimArray<PointActions> prestressPoints;
    MultiDimArray<SupportActions> prestressSupports;
    MultiDimArray<float> secondary;
    if (tendonCases) {
        prestressPoints = prestressPointActions;
        prestressSupports = prestressSupportActions;
        secondary = tendonSecondaryActions;
    }
    const MultiDimArray<SupportActions> movingSupports = movingLoadSupportEnvelope;
    float keptExtremes[4];
    std::copy(std::begin(extremes), std::end(extremes), keptExtremes);
    // The segment envelopes that a pass adds to start empty: in strip 0
    // for the panel, and at the column lines.
    const int points = xloc->pointCount + 1;
    for (int i = 0; i < liveSegmentPointEnvelope.GetExtent(0); ++i)
        for (int p = 0; p < points && p < liveSegmentPointEnvelope.GetExtent(2); ++p)
            for (int v = 0; v < liveSegmentPointEnvelope.GetExtent(3); ++v) liveSegmentPointEnvelope.At(i, 0, p, v) = PointActions{};
    liveSegmentSupportEnvelope.FillDefault();

    // The panel's model stands in for the column strip's while it is solved.
    struct TableBack {
        StripMemberTable& strip;
        StripMemberTable& panel;
        ~TableBack() { std::swap(strip, panel); }
    } back{stripMemberTables[0], panel};
    std::swap(stripMemberTables[0], panel);
    const int supportCases = caseGroupTable.Get(8, 1);
    analysisCaseCount = supportCases;
    int done = BuildStripModel(1);
    if (done) {
        SizeMemberEndResults(analysisCaseCount + 1);
        done = SolveStripLoadCases(1);
    }
    if (done) {
        CalcPointResults(1);
        done = SolveStripAnalysisCases(1);
    }

    // The strips' own results back.
    size_t point = 0, support = 0;
    for (int c : ownCases)
        for (int side = 0; side < pointSides; ++side) {
            for (int p = 0; p < pointCount; ++p) loadCasePointActions.At(c, side, 0, p) = ownPoints[point++];
            for (int k = 0; k < supportCount; ++k) loadCaseSupportActions.At(c, side, k) = ownSupports[support++];
        }
    if (tendonCases) {
        prestressPointActions = prestressPoints;
        prestressSupportActions = prestressSupports;
        tendonSecondaryActions = secondary;
    }
    movingLoadSupportEnvelope = movingSupports;
    std::copy(std::begin(keptExtremes), std::end(keptExtremes), extremes);
    if (!done) return 0;
    panelModelAnalysed = true;
    return 1;
}

int OutFrame::BuildStripModel(int strip) {
    InSpansDataSet* spans = Spans();
    ClearStripModel();
    if (!spans || !SetUpStripModel(strip)) {
        AddMessage(analysis_msg::kAnalysisNotSetUp, 0);
        return 0;
    }
    BuildAnalysisModel();
    // The loads of a case are placed at their span row's start plus their
    // position, on the axis of the joints.
    const double origin = spans->GetRowStart(spans->GetFirstMember()) / 1000.0;
    spanStartOffset.Resize(spans->numOfSpans + 2);
    for (int row = 0; row <= spans->numOfSpans + 1; ++row)
        spanStartOffset.At(row) = spans->GetRowStart(row) / 1000.0 - origin;
    nodeEquations.Resize(nodeCount + 1, 4);
    memberFixedEndActions.Resize(memberCount + 1, 7);
    memberLength.Resize(memberCount + 1);
    loadVector.Resize((reactionNodeCount + nodeCount) * 3 + 1);
    nodeReactions.Resize(reactionNodeCount + 1, 4);
    memberSimpleShears.Resize(memberCount * 3 + 1, 6);
    if (!CheckMembers()) return 0;
    NumberDegreesOfFreedom();
    stiffnessMatrix.Resize(numOfEquations + 1, bandWidth + 1);
    return 1;
}

// The case row of an analysis case of rows 1..7, and its number in the row.
int OutFrame::CaseRow(int analysisCase, int* indexInRow) const {
    for (int g = 1; g <= 7; ++g) {
        const int first = caseGroupTable.Get(g, 2), count = caseGroupTable.Get(g, 1);
        if (count > 0 && analysisCase >= first && analysisCase < first + count) {
            if (indexInRow) *indexInRow = analysisCase - first + 1;
            return g;
        }
    }
    return 0;
}

int OutFrame::SolveStripAnalysisCases(int strip) {
    analysisStrip = strip;
    int total = 0;
    for (int g = 1; g <= 7; ++g) total += caseGroupTable.Get(g, 1);
    analysisCaseCount = total;
    // The strip's model cleared the members' end results, and its support
    // cases wrote theirs since (the rows up to supportCases): those are
    // cleared again, which leaves every row as clear as before the support
    // cases.
    ClearMemberEndResults();
    // Rows stand for every case; the cases of loads and the tendons' keep
    // their end results in the listed rows, so only the support cases'
    // rows (cleared) are held.
    endResultsCases = total + 1;
    if (memberEndResults.GetExtent(1) != memberCount + 1 || memberEndResults.GetExtent(0) > total + 1)
        memberEndResults.Resize(std::min(std::max(memberEndResults.GetExtent(0), 1), total + 1), memberCount + 1);
    caseMemberLoadCounts.FillDefault();
    caseMemberLoadCounts.Resize(total + 1, 5);
    // The records of the cases were cleared with the strip's model, and a
    // case reads no more of them than it places.
    caseDistributedLoads.Resize(total + 1);
    casePointLoads.Resize(total + 1, std::max(casePointLoads.GetExtent(1), 2));
    casePointMoments.Resize(total + 1, std::max(casePointMoments.GetExtent(1), 2));
    caseMomentDiagrams.Resize(total + 1);

    const int firstTendonCase = caseGroupTable.Get(3, 2), tendonCases = caseGroupTable.Get(3, 1);
    // The passes read a case by its span-end moments, its column moments
    // and its supports' turns and moves only: of those members' ends.
    const std::vector<int> readMembers = SpanEndAndColumnMembers();
    for (int n = 1; n <= total; ++n) {
        if (TheAnalysisProgress().Cancelled()) {
            AddMessage(analysis_msg::kCancelled, 1);
            return 0;
        }
        if (tendonCases > 0 && n == firstTendonCase) {
            if (!AnalysePrestressActions(firstTendonCase, firstTendonCase + tendonCases - 1)) return 0;
            n = firstTendonCase + tendonCases - 1;
            continue;
        }
        // The cases of loads up to the tendons' cases or the last case (the
        // segment pieces of the live load and the positions of a moving
        // load among them, hundreds of cases of a few loads each).
        const int last = tendonCases > 0 && n < firstTendonCase ? firstTendonCase - 1 : total;
        if (!SolveCasesOfLoads(n, last, readMembers)) return 0;
        n = last;
    }
    CollectCaseEndValues();
    AnalyseLoadCases();
    return 1;
}
