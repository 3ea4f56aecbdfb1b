// The loads of the analysis cases: the work lists of the case being solved
// (filled from a load case, a live-load row, a segment piece, a moving-load
// position, a support case or a tendon's equivalent loads), and the builders
// of the live-load rows (per span, alternate spans, segments).

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "design/section/DesignCodeRows.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutFrame.h"
#include "output/OutPrestact.h"

namespace {

// Lists here are one-based: slot 0 stays unused, so count entries need an extent of count + 1 (3
// loads need 4 slots). A list that is already large enough is left alone and does not shrink, so
// entries beyond the current count may be leftovers of an earlier case; readers have to stop at
// the work count.
template <class Record>
void EnsureOne(MultiDimArray<Record>& list, int count) {
    if (count + 1 > list.GetExtent(0) || list.GetNumDims() == 0) list.Resize(count + 1);
}

}  // namespace

// ------------------------------------------------------------ the work lists

void OutFrame::ClearWorkLoads() { workDistributedCount = workPointCount = workMomentCount = 0; }

// Builds the work lists by hand instead of copying them: a single point load of supportCaseLoad at
// distance 0 of row analysisCase + 1, so case 1 loads the start of row 2. The strip share is not
// applied to it.
void OutFrame::CollectCaseLoads(int analysisCase) {
    ClearWorkLoads();
    workPointCount = 1;
    EnsureOne(workPointLoads, 1);
    PointLoadRecord load;
    load.refColumn = static_cast<short>(analysisCase + 1);
    load.distance = 0.0f;
    load.load = supportCaseLoad;
    workPointLoads.At(1) = load;
}

// Fills the work lists with one load case in metres. The lists are emptied before the checks, so a
// missing data set, a case number out of range or a diagram case ends with no loads rather than
// with those of the previous case.
void OutFrame::CollectLoadCaseLoads(int loadCase) {
    ClearWorkLoads();
    InLoadsDataSet* loads = Loads();
    if (!loads || loadCase < 1 || loadCase > loads->numOfLoadCases) return;
    const short definition = loads->loadCaseInfo.Get(loadCase).loadDefinition;
    // A case given as a moment/shear diagram or envelope has no loads.
    if (definition == 1 || definition == 2) return;
    // In the input's loadCount, column 9 counts the distributed pieces, column 2 the point loads
    // and column 3 the moments. The row tables built further down count their distributed loads in
    // column 1 instead.
    const int pieces = loads->loadCount.Get(loadCase, 9);
    const int points = loads->loadCount.Get(loadCase, 2);
    const int moments = loads->loadCount.Get(loadCase, 3);
    EnsureOne(workDistributedLoads, pieces);
    // Room is made for all entered point loads, though those with a load length are skipped below;
    // the final workPointCount can therefore be smaller than points.
    EnsureOne(workPointLoads, points);
    EnsureOne(workPointMoments, moments);
    // The loads as entered: a load's reduction and impact factors act in
    // the scaled live-load cases only (PrepareCaseLoads).
    for (int k = 1; k <= pieces; ++k) {
        LoadSegmentRecord r = loads->spanLoadSegments.Get(loadCase, k);
        r.startDistance /= 1000.0f;
        r.endDistance /= 1000.0f;
        workDistributedLoads.At(++workDistributedCount) = r;
    }
    // A point load spread over a length is among the distributed pieces.
    for (int k = 1; k <= points; ++k) {
        PointLoadRecord r = loads->pointLoads.Get(loadCase, k);
        if (r.loadLength != 0.0f) continue;
        r.distance /= 1000.0f;
        workPointLoads.At(++workPointCount) = r;
    }
    for (int k = 1; k <= moments; ++k) {
        PointLoadRecord r = loads->momentLoads.Get(loadCase, k);
        r.distance /= 1000.0f;
        workPointMoments.At(++workMomentCount) = r;
    }
    // Runs last because it scales whatever the counts now cover, using the row number stored in
    // each load.
    ApplyStripLoadShare();
}

// Fraction of a load on the given row that goes to strip 1 or strip 2. Strip 2 gets the complement
// of strip 1, so the two shares add up to 1 and no load is lost between them. With another strip
// count or strip number the load is taken whole.
double OutFrame::StripLoadShare(int strip, int row) {
    InGeneralDataSet* general = General();
    if (!general || StripCount() != 2 || (strip != 1 && strip != 2)) return 1.0;
    double column = 1.0;
    // A negative strip count selects the entered percentage: 60 gives 0.6 for strip 1 and 0.4 for
    // strip 2. Otherwise the share follows from the widths of the row.
    if (general->numOfStrips < 0) {
        column = general->columnStripLoadPercent / 100.0;
    } else {
        InSpansDataSet* spans = Spans();
        if (!spans) return 1.0;
        // Both width tables are read at the same row, so the shorter one sets the limit; panelOf
        // gives 0 outside it, which reads as a row without widths.
        const int rows = std::min(spans->panelWidth.GetExtent(0), spans->columnStripWidth.GetExtent(0));
        auto panelOf = [&](int r) {
            return r >= 0 && r < rows ? static_cast<double>(spans->panelWidth.Get(r, 1)) + spans->panelWidth.Get(r, 2) : 0.0;
        };
        // A row without widths of its own (an end offset) goes with its
        // neighbour's.
        if (!(panelOf(row) > 1.0)) row = row <= 0 ? 1 : row - 1;
        const double panel = panelOf(row);
        // If the neighbour has no panel width either, strip 1 takes the whole load and strip 2
        // none, which still keeps the sum at 1.
        if (!(panel > 1.0)) return strip == 1 ? 1.0 : 0.0;
        // The two columns of each width table are added. Panel widths of 3000 + 3000 and column
        // strip widths of 1200 + 1200 give 2400 / 6000 = 0.4 for strip 1 and 0.6 for strip 2.
        const double width = static_cast<double>(spans->columnStripWidth.Get(row, 1)) + spans->columnStripWidth.Get(row, 2);
        // Without column-strip widths the column strip is half the panel,
        // as the frame's sketches draw it.
        column = width > 1.0 ? width / panel : 0.5;
    }
    // A column strip entered wider than its panel would give a share above 1 and a negative one
    // for strip 2; the clamp limits them to 1 and 0.
    column = std::clamp(column, 0.0, 1.0);
    return strip == 1 ? column : 1.0 - column;
}

// Multiplies the work lists in place, so it must run once for each time the magnitudes are
// written: a second pass at a share of 0.5 would leave 0.25 of the load. A loadShareStrip below 1
// means no sharing.
void OutFrame::ApplyStripLoadShare() {
    if (loadShareStrip < 1) return;
    for (int k = 1; k <= workDistributedCount; ++k) {
        LoadSegmentRecord& r = workDistributedLoads.At(k);
        const float f = static_cast<float>(StripLoadShare(loadShareStrip, r.refColumn));
        r.startLoad *= f;
        r.endLoad *= f;
    }
    for (int k = 1; k <= workPointCount; ++k) {
        PointLoadRecord& r = workPointLoads.At(k);
        r.load *= static_cast<float>(StripLoadShare(loadShareStrip, r.refColumn));
    }
    for (int k = 1; k <= workMomentCount; ++k) {
        PointLoadRecord& r = workPointMoments.At(k);
        r.load *= static_cast<float>(StripLoadShare(loadShareStrip, r.refColumn));
    }
}

// Sums the support actions of a case over the strips. The first strip overwrites what the target
// held and later strips add to it, so strip 1 has to be stored before strip 2; otherwise its
// assignment would discard what was already added.
void OutFrame::StoreCaseSupportActions(SupportActions& to, const SupportActions& from) const {
    if (analysisStrip <= 1) {
        to = from;
        return;
    }
    to.momentAbove += from.momentAbove;
    to.momentBelow += from.momentBelow;
    to.reaction += from.reaction;
    to.value3 += from.value3;
}

// The loads of one row of a row list (positions in mm, magnitudes before
// their record factors) into the work lists. A load left of the first
// support on a frame without a left cantilever lies on the end offset.
template <class CountTable, class Distributed, class Concentrated>
void OutFrame::CopyLoadRow(const CountTable& counts, const Distributed& distributed, const Concentrated& points,
                           const Concentrated& moments, int i0, int i1) {
    // Two table shapes share this code: a negative i1 reads tables indexed by row and load, any
    // other i1 reads tables indexed by case, row and load. Columns 1, 2 and 3 of the counts are
    // the distributed loads, point loads and moments.
    InSpansDataSet* spans = Spans();
    auto count = [&](int kind) { return i1 < 0 ? counts.Get(i0, kind) : counts.Get(i0, i1, kind); };
    auto distributedAt = [&](int k) { return i1 < 0 ? distributed.Get(i0, k) : distributed.Get(i0, i1, k); };
    auto pointAt = [&](const Concentrated& list, int k) { return i1 < 0 ? list.Get(i0, k) : list.Get(i0, i1, k); };
    // The counts are assigned, not added to, so the previous case's loads drop out without a call
    // to ClearWorkLoads.
    workDistributedCount = count(1);
    workPointCount = count(2);
    workMomentCount = count(3);
    // The lists keep their room: a case reads no more of them than it
    // counts, and writes every one of those.
    EnsureOne(workDistributedLoads, workDistributedCount);
    EnsureOne(workPointLoads, workPointCount);
    EnsureOne(workPointMoments, workMomentCount);
    for (int k = 1; k <= workDistributedCount; ++k) {
        LoadSegmentRecord r = distributedAt(k);
        // Reduction and impact are multiplied into the magnitudes here, which is why the row
        // builders store both factors with the load and leave them unapplied. A load of 10 with
        // factors 0.8 and 1.25 enters the work list as 10.
        const float f = r.liveLoadReduction * r.impactFactor;
        r.startDistance /= 1000.0f;
        r.endDistance /= 1000.0f;
        r.startLoad *= f;
        r.endLoad *= f;
        workDistributedLoads.At(k) = r;
    }
    auto concentrated = [&](const Concentrated& source, MultiDimArray<PointLoadRecord>& target, int n) {
        for (int k = 1; k <= n; ++k) {
            PointLoadRecord r = pointAt(source, k);
            r.distance /= 1000.0f;
            r.load *= r.liveLoadReduction * r.impactFactor;
            // Moves the load from span 1 to row 0 and measures it from the start of that row. With
            // an offset of 200 mm, a load at -0.05 m becomes row 0, distance 0.15 m. The distance
            // is already in metres here, hence the division of the span length.
            if (spans && r.refColumn == 1 && spans->leftCantilever == 0 && r.distance < 0.0f) {
                r.refColumn = 0;
                r.distance += spans->spanLength.Get(0) / 1000.0f;
            }
            target.At(k) = r;
        }
    };
    concentrated(points, workPointLoads, workPointCount);
    concentrated(moments, workPointMoments, workMomentCount);
    // Comes after the move to row 0, so the share is looked up for the row where the load finally
    // lies.
    ApplyStripLoadShare();
}

// Reads one row of the tables built by CollectSpanLoads. In these tables C holds the distributed
// loads, B the point loads and A the moments; the -1 selects the two-index form.
void OutFrame::CollectSpanPatternLoads(int row) {
    CopyLoadRow(memberLoadCounts, memberLoadsC, memberLoadsB, memberLoadsA, row, -1);
}

// Reads one of the two rows built by CollectAlternateSpanLoads, again in the two-index form.
void OutFrame::LoadPatternRow(int row) {
    CopyLoadRow(patternLoadCounts, patternDistributedLoads, patternPointLoads, patternPointMoments, row, -1);
}

// Translates the running piece number through segmentCaseMap. Its first column is the ordinal
// among the live cases that CollectLiveLoadSegments accepted, not the number of the load case, and
// its second is the row within that case.
void OutFrame::CollectSegmentLoads(int piece) {
    const int liveCase = segmentCaseMap.Get(piece, 0), row = segmentCaseMap.Get(piece, 1);
    CopyLoadRow(segmentLoadCounts, segmentDistributedLoads, segmentPointLoads, segmentPointMoments, liveCase, row);
}

// Looks up the pair of indices stored for the position and copies that row from the moving-load
// tables. Clearing first leaves the lists empty when there is no loads data set.
void OutFrame::CollectMovingPositionLoads(int position) {
    ClearWorkLoads();
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    const int m = loads->movingGeneratedCases.Get(position, 0), p = loads->movingGeneratedCases.Get(position, 1);
    CopyLoadRow(loads->movingPositionLoadCount, loads->movingPositionPieces, loads->movingPositionPointLoads,
                loads->movingPositionMoments, m, p);
}

// Turns a load's own reduction factor into the scale of the design code. Without general data it
// falls back to code 0 and not prestressed; any prestressed flag other than 'N' counts as
// prestressed.
float OutFrame::CaseLoadScale(float ownFactor) {
    InGeneralDataSet* general = General();
    const int code = general ? general->designCodeIdx : 0;
    const bool prestressed = general && general->prestressed != 'N';
    return coderows::LiveShare(coderows::LiveShareRowOf(code, prestressed), ownFactor);
}

// Fills the lists through CollectLoadCaseLoads for positions and rows, then overwrites the
// magnitudes with the entered value times CaseLoadScale. It starts again from the input records
// because the work lists already carry the strip share.
void OutFrame::PrepareCaseLoads(int loadCase) {
    CollectLoadCaseLoads(loadCase);
    InLoadsDataSet* loads = Loads();
    if (!loads || loadCase < 1 || loadCase > loads->numOfLoadCases) return;
    // The same loads as the case's own lists, each taken at the scale of
    // the design code instead of its two factors.
    int k = 0;
    // The input is walked in the same order as in CollectLoadCaseLoads, so the k-th work entry
    // belongs to the record being read. For a diagram case the work counts are 0 and the loops do
    // nothing.
    for (int i = 1; i <= loads->loadCount.Get(loadCase, 9) && k < workDistributedCount; ++i) {
        const LoadSegmentRecord r = loads->spanLoadSegments.Get(loadCase, i);
        LoadSegmentRecord& w = workDistributedLoads.At(++k);
        const float f = CaseLoadScale(r.liveLoadReduction);
        w.startLoad = r.startLoad * f;
        w.endLoad = r.endLoad * f;
    }
    k = 0;
    for (int i = 1; i <= loads->loadCount.Get(loadCase, 2) && k < workPointCount; ++i) {
        const PointLoadRecord r = loads->pointLoads.Get(loadCase, i);
        // Must match the skip in CollectLoadCaseLoads. If load 2 of 3 is spread over a length,
        // work entry 2 belongs to input load 3; without this test it would take the magnitude of
        // load 2.
        if (r.loadLength != 0.0f) continue;
        workPointLoads.At(++k).load = r.load * CaseLoadScale(r.liveLoadReduction);
    }
    k = 0;
    for (int i = 1; i <= loads->loadCount.Get(loadCase, 3) && k < workMomentCount; ++i) {
        const PointLoadRecord r = loads->momentLoads.Get(loadCase, i);
        workPointMoments.At(++k).load = r.load * CaseLoadScale(r.liveLoadReduction);
    }
    // The design code's scale replaced the loads: the strip's share again.
    ApplyStripLoadShare();
}

// Sets to zero the moments in the work list that act at either end of their span. It expects
// distances in metres, so it has to follow a collector; the tolerance of 1e-4 is 0.1 mm. The
// entries stay in the list with zero load, so the count does not change.
void OutFrame::ClearSupportMomentLoads() {
    InSpansDataSet* spans = Spans();
    if (!spans) return;
    for (int k = 1; k <= workMomentCount; ++k) {
        PointLoadRecord& r = workPointMoments.At(k);
        const float length = spans->spanLength.Get(r.refColumn) / 1000.0f;
        if (std::fabs(r.distance) < 1e-4f || std::fabs(r.distance - length) < 1e-4f) r.load = 0.0f;
    }
}

// Entry point for one analysis case: CaseRow splits the case number into a group and an index
// within that group, and the group picks the collector that fills the work lists. The return value
// is 1 on every path.
int OutFrame::LoadAnalysisCase(int analysisCase) {
    int index = 0;
    const int row = CaseRow(analysisCase, &index);
    InLoadsDataSet* loads = Loads();
    switch (row) {
    case 1: CollectLoadCaseLoads(index); break;
    case 2: CollectSpanPatternLoads(index); break;
    case 4: {
        // The index-th live-load case of applied loads.
        int seen = 0;
        // If no load case matches the index, the search ends without filling anything, so the
        // lists must be emptied beforehand.
        ClearWorkLoads();
        for (int c = 1; loads && c <= loads->numOfLoadCases; ++c) {
            const LoadCaseInfo info = loads->loadCaseInfo.Get(c);
            // The increment stands last in the condition, so only live cases with definition 0 are
            // counted. For cases dead, live, live given as a diagram, live, index 2 leads to load
            // case 4.
            if (OutFrame::IsLiveType(info.loadType) && info.loadDefinition == 0 && ++seen == index) {
                PrepareCaseLoads(c);
                break;
            }
        }
        break;
    }
    case 5: LoadPatternRow(index); break;
    case 6: CollectSegmentLoads(index); break;
    case 7: CollectMovingPositionLoads(index); break;
    // A group without a branch of its own gives empty lists, so the loads of the case solved
    // before do not carry over.
    default: ClearWorkLoads(); break;
    }
    return 1;
}

// ------------------------------------------------------------ the live-load rows

template <class Record>
void OutFrame::AppendPatternLoad(int row, const Record& source, MultiDimArray<Record>& list,
                                 MultiDimArray<int>& counts, int column) {
    // Adds a load to the end of a row, scaled by liveLoadPatternFactor, which the caller must set
    // beforehand. The count of the row is raised first and serves as the one-based position, so
    // counts have to be zero before a table is filled.
    const int n = ++counts.At(row, column);
    // Grows before the write and keeps a spare column: with an extent of 20, the 19th load widens
    // the table to 39. The whole table is widened, not just this row.
    if (n + 1 >= list.GetExtent(1)) list.Resize(list.GetExtent(0), n + 20);
    Record copy = source;
    // Distributed loads have a magnitude at each end, the other record type has one. The reduction
    // and impact factors are copied unchanged and take effect later in CopyLoadRow.
    if constexpr (std::is_same_v<Record, LoadSegmentRecord>) {
        copy.startLoad = source.startLoad * liveLoadPatternFactor;
        copy.endLoad = source.endLoad * liveLoadPatternFactor;
    } else {
        copy.load = source.load * liveLoadPatternFactor;
    }
    list.At(row, n) = copy;
}

// Without a loads data set a default record is appended, and the count still goes up.
void OutFrame::AppendPatternDistributedLoad(int row, int loadCase, int load, MultiDimArray<LoadSegmentRecord>& list,
                                            MultiDimArray<int>& counts) {
    InLoadsDataSet* loads = Loads();
    AppendPatternLoad(row, loads ? loads->spanLoadSegments.Get(loadCase, load) : LoadSegmentRecord{}, list, counts,
                      1);
}

void OutFrame::AppendPatternPointLoad(int row, int loadCase, int load, MultiDimArray<PointLoadRecord>& list,
                                      MultiDimArray<int>& counts) {
    InLoadsDataSet* loads = Loads();
    AppendPatternLoad(row, loads ? loads->pointLoads.Get(loadCase, load) : PointLoadRecord{}, list, counts, 2);
}

void OutFrame::AppendPatternMomentLoad(int row, int loadCase, int load, MultiDimArray<PointLoadRecord>& list,
                                       MultiDimArray<int>& counts) {
    InLoadsDataSet* loads = Loads();
    AppendPatternLoad(row, loads ? loads->momentLoads.Get(loadCase, load) : PointLoadRecord{}, list, counts, 3);
}

// The loads of one load case that lie on span row s, appended to row
// patternRow of the lists. The end offset of a frame without a cantilever
// (the slab beyond the centre of its end column, row 0 or row n + 1) is no
// member of its own: its loads go with the end span's, so that a pattern
// that loads the end span loads the slab to its end and one that leaves
// the span unloaded leaves the offset unloaded too (the live load arranged
// panel by panel, ACI 318-05 cl. 13.7.6: the slab past the column is part
// of the end panel).
void OutFrame::AppendSpanLoads(int loadCase, int span, MultiDimArray<int>& counts,
                               MultiDimArray<LoadSegmentRecord>& distributed, MultiDimArray<PointLoadRecord>& points,
                               MultiDimArray<PointLoadRecord>& moments) {
    // The target row is not a parameter: it is the member patternRow, which the calling loops
    // advance. Repeated calls with the same patternRow collect several spans or load cases in one
    // row.
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    InSpansDataSet* spans = Spans();
    const int last = spans ? spans->numOfSpans : -1;
    // Both flags can hold at once: on a single span without cantilevers, span 1 also takes the
    // loads of rows 0 and 2. With a cantilever, the end row is a member of its own and is asked
    // for separately.
    const bool leftOffset = spans && !spans->leftCantilever && span == 1;
    const bool rightOffset = spans && !spans->rightCantilever && span == last;
    const auto onSpan = [&](int row) {
        return row == span || (leftOffset && row == 0) || (rightOffset && row == last + 1);
    };
    for (int k = 1; k <= loads->loadCount.Get(loadCase, 9); ++k)
        if (onSpan(loads->spanLoadSegments.Get(loadCase, k).refColumn))
            AppendPatternDistributedLoad(patternRow, loadCase, k, distributed, counts);
    for (int k = 1; k <= loads->loadCount.Get(loadCase, 2); ++k) {
        const PointLoadRecord& r = loads->pointLoads.Get(loadCase, k);
        // Point loads with a length already came in as distributed pieces in the loop above;
        // taking them here would count them twice.
        if (onSpan(r.refColumn) && r.loadLength == 0.0f) AppendPatternPointLoad(patternRow, loadCase, k, points, counts);
    }
    for (int k = 1; k <= loads->loadCount.Get(loadCase, 3); ++k)
        if (onSpan(loads->momentLoads.Get(loadCase, k).refColumn))
            AppendPatternMomentLoad(patternRow, loadCase, k, moments, counts);
}

// Codes that pattern the dead load as well get the full live load, factor 1. For the others the
// factor comes from the design data, or is 1 if there is none.
float OutFrame::PatternFactor() {
    InDesignDataSet* design = Design();
    InGeneralDataSet* general = General();
    if (general && coderows::PatternsTheDeadLoad(general->designCodeIdx)) return 1.0f;
    return design ? design->patternFactor : 1.0f;
}

// Builds one row per member with the live load of loadCase on that member alone. Where the code
// patterns the dead load too, a second block of rows follows with the dead load of each member:
// with 4 members, rows 1 to 4 are live and row 6 is the dead load on the second member.
void OutFrame::CollectSpanLoads(int loadCase) {
    InSpansDataSet* spans = Spans();
    InGeneralDataSet* general = General();
    InLoadsDataSet* loads = Loads();
    if (!spans || !loads) return;
    const bool dead = general && coderows::PatternsTheDeadLoad(general->designCodeIdx);
    const int n = spans->GetMemberCount();
    patternRow = dead ? 2 * n : n;
    // Here patternRow serves for a moment as the total number of rows, which is recorded as the
    // size of group 2; it is reset to 0 below and then counts the rows being filled.
    caseGroupTable.At(2, 1) = patternRow;
    memberLoadCounts.FillDefault();
    memberLoadCounts.Resize(patternRow + 1, 4);
    memberLoadsA.FillDefault();
    memberLoadsA.Resize(patternRow + 1, 20);
    memberLoadsB.FillDefault();
    memberLoadsB.Resize(patternRow + 1, 20);
    memberLoadsC.FillDefault();
    memberLoadsC.Resize(patternRow + 1, 20);
    patternRow = 0;
    liveLoadPatternFactor = PatternFactor();
    for (int i = spans->GetFirstMember(); i <= spans->GetLastMember(); ++i) {
        ++patternRow;
        AppendSpanLoads(loadCase, i, memberLoadCounts, memberLoadsC, memberLoadsB, memberLoadsA);
    }
    if (!dead) return;
    // The pattern factor belongs to the live load. It is set back to 1 so that the dead rows keep
    // their full magnitudes.
    liveLoadPatternFactor = 1.0f;
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        ++patternRow;
        // All load cases of dead type are added to the same row, so each member has one dead row
        // however many dead cases there are.
        for (int d = 1; d <= loads->numOfLoadCases; ++d) {
            if (IsDeadType(loads->loadCaseInfo.Get(d).loadType))
                AppendSpanLoads(d, s, memberLoadCounts, memberLoadsC, memberLoadsB, memberLoadsA);
        }
    }
}

// Row 1 loads the even spans and row 2 the odd ones. With members 1 to 5 and no cantilevers, row 1
// holds spans 2 and 4 and row 2 holds spans 1, 3 and 5.
void OutFrame::CollectAlternateSpanLoads(int loadCase) {
    InSpansDataSet* spans = Spans();
    if (!spans) return;
    patternLoadCounts.Resize(3, 4);
    patternDistributedLoads.Resize(3, 20);
    patternPointLoads.Resize(3, 20);
    patternPointMoments.Resize(3, 20);
    liveLoadPatternFactor = PatternFactor();
    for (patternRow = 1; patternRow <= 2; ++patternRow) {
        // Row 1 starts at span 0 only if there is a left cantilever. Otherwise AppendSpanLoads
        // already puts the loads of row 0 with span 1, and starting at 0 would load the end offset
        // in both rows.
        const int first = patternRow == 1 ? (spans->leftCantilever ? 0 : 2) : 1;
        for (int s = first; s <= spans->GetLastMember(); s += 2)
            AppendSpanLoads(loadCase, s, patternLoadCounts, patternDistributedLoads, patternPointLoads,
                            patternPointMoments);
    }
}

// Cuts the live loads into pieces that can each be solved as a case. Every loaded segment of a
// span gets a row, and so does every point load and moment; segmentCaseMap numbers the rows
// through all live cases for CollectSegmentLoads. Distances stay in mm and factors unapplied, as
// CopyLoadRow expects.
void OutFrame::CollectLiveLoadSegments() {
    InSpansDataSet* spans = Spans();
    InLoadsDataSet* loads = Loads();
    // Every table starts empty, sized afresh (the run before may have
    // left it far larger).
    segmentLoadCounts.Resize(liveSegmentCaseCount + 1, 10, 4);
    segmentLoadCounts.FillDefault();
    segmentDistributedLoads.Resize(liveSegmentCaseCount + 1, 10, 20);
    segmentDistributedLoads.FillDefault();
    segmentPointLoads.Resize(liveSegmentCaseCount + 1, 10, 20);
    segmentPointLoads.FillDefault();
    segmentPointMoments.Resize(liveSegmentCaseCount + 1, 10, 20);
    segmentPointMoments.FillDefault();
    segmentCaseMap.FillDefault();
    // Set to zero before the early return, so that a frame without spans or loads does not keep
    // the piece count of an earlier run.
    caseGroupTable.At(6, 1) = 0;
    if (!spans || !loads) return;
    int n = 0, l = 0;

    // Room for load k of kind `kind` in row r of case l. The tables grow
    // to at least twice their size when they grow, so that a frame of many
    // spans (eight rows a span) copies them a few times, not once every
    // few rows; a case reads no more of a row than its count.
    auto room = [&](int r, int kind, int k) {
        MultiDimArray<LoadSegmentRecord>* d = &segmentDistributedLoads;
        MultiDimArray<PointLoadRecord>* lists[2] = {&segmentPointLoads, &segmentPointMoments};
        const int cases = segmentLoadCounts.GetExtent(0);
        // Leaves a spare row beyond r, so the count of the next row can be read before room is
        // called for it. With 10 rows, a request for row 9 grows the table to 29. All four tables
        // grow together because they share the row index.
        if (r + 1 >= segmentLoadCounts.GetExtent(1)) {
            const int rows = std::max(r + 20, 2 * segmentLoadCounts.GetExtent(1));
            segmentLoadCounts.Resize(cases, rows, 4);
            d->Resize(cases, rows, d->GetExtent(2));
            for (auto* list : lists) list->Resize(cases, rows, list->GetExtent(2));
        }
        auto grow = [&](auto& list) {
            // Runs after the row growth and takes the current number of rows, so widening a list
            // does not cut its rows back.
            if (k + 1 >= list.GetExtent(2))
                list.Resize(cases, segmentLoadCounts.GetExtent(1), std::max(list.GetExtent(2) + 21, 2 * list.GetExtent(2)));
        };
        if (kind == 1) grow(*d);
        else grow(*lists[kind - 2]);
    };
    auto mapPiece = [&](int row) {
        ++n;
        if (n + 1 >= segmentCaseMap.GetExtent(0)) segmentCaseMap.Resize(std::max(n + 100, 2 * segmentCaseMap.GetExtent(0)), 2);
        segmentCaseMap.At(n, 0) = static_cast<short>(l);
        segmentCaseMap.At(n, 1) = static_cast<short>(row);
    };

    for (int c = 1; c <= loads->numOfLoadCases; ++c) {
        const LoadCaseInfo info = loads->loadCaseInfo.Get(c);
        // Definition 3 is accepted here, while group 4 in LoadAnalysisCase counts definition 0
        // alone, so the ordinals of the two groups need not agree.
        if (!(info.loadDefinition == 0 || info.loadDefinition == 3) || !OutFrame::IsLiveType(info.loadType)) continue;
        ++l;
        int j = 0;
        for (int m = 0; m <= spans->numOfSpans + 1; ++m) {
            const float L = spans->spanLength.Get(m);
            if (L == 0.0f) continue;
            // Spans are cut into eight equal segments. End rows that are members of the frame are
            // cut into four, and rows outside the member range are taken whole.
            int segments = 8;
            if (m < spans->GetFirstMember() || m > spans->GetLastMember()) segments = 1;
            else if (m == 0 || m == spans->numOfSpans + 1) segments = 4;
            for (int t = 0; t < segments; ++t) {
                const float b = t == 0 ? 0.0f : L * static_cast<float>(t) / static_cast<float>(segments);
                // The last of eight segments ends exactly at the span length, so rounding in the
                // division cannot leave a sliver of load at the far support.
                const float e = t == 7 ? L : b + L / static_cast<float>(segments);
                bool received = false;
                for (int k = 1; k <= loads->loadCount.Get(c, 9); ++k) {
                    const LoadSegmentRecord& r = loads->spanLoadSegments.Get(c, k);
                    if (r.refColumn != m) continue;
                    const float S = r.startDistance, U = r.endDistance, wS = r.startLoad, wU = r.endLoad;
                    // Skips loads of no real length and those that do not reach this segment. A
                    // load that merely touches the segment at b can pass, and is dropped by the
                    // length check after the cut.
                    if (!(U - S > 0.001f && e > S && b <= U)) continue;
                    // Slope of the load, used to find the ordinates at the cuts. A load from 500
                    // to 3000 rising from 10 to 20 has slope 0.004; on the segment 1000 to 2000 it
                    // becomes a piece from 12 to 16.
                    const float g = wS == wU ? 0.0f : (wU - wS) / (U - S);
                    float s1 = S, w1 = wS, u1 = U, w2 = wU;
                    if (e < U) {
                        u1 = e;
                        w2 = (e - S) * g + wS;
                    }
                    if (b > S) {
                        s1 = b;
                        w1 = (b - S) * g + wS;
                    }
                    if (!(u1 - s1 > 0.001f)) continue;
                    // All loads that reach this segment share row j + 1. The row number is not
                    // used up until one of them has left a piece there.
                    const int row = j + 1;
                    const int k1 = segmentLoadCounts.Get(l, row, 1) + 1;
                    room(row, 1, k1);
                    segmentLoadCounts.At(l, row, 1) = k1;
                    LoadSegmentRecord piece;
                    piece.refColumn = static_cast<short>(m);
                    piece.startDistance = s1;
                    piece.startLoad = w1;
                    piece.endDistance = u1;
                    piece.endLoad = w2;
                    piece.liveLoadReduction = r.liveLoadReduction;
                    piece.impactFactor = r.impactFactor;
                    segmentDistributedLoads.At(l, row, k1) = piece;
                    received = true;
                }
                // Advances once per loaded segment, so segments without load produce neither a row
                // nor a case to solve.
                if (received) {
                    mapPiece(j + 1);
                    ++j;
                }
            }
        }
        auto concentrated = [&](const MultiDimArray<PointLoadRecord>& source, int count, int kind,
                                MultiDimArray<PointLoadRecord>& target) {
            for (int k = 1; k <= count; ++k) {
                const PointLoadRecord& r = source.Get(c, k);
                // Point loads with a length were already cut up with the distributed pieces.
                if (kind == 2 && r.loadLength != 0.0f) continue;
                // Every concentrated load opens a new row after those of the segments, so that it
                // can be switched on or off by itself.
                ++j;
                const int k1 = segmentLoadCounts.Get(l, j, kind) + 1;
                room(j, kind, k1);
                segmentLoadCounts.At(l, j, kind) = k1;
                PointLoadRecord copy;
                copy.refColumn = r.refColumn;
                copy.distance = r.distance;
                copy.load = r.load;
                copy.liveLoadReduction = r.liveLoadReduction;
                copy.impactFactor = r.impactFactor;
                target.At(l, j, k1) = copy;
                mapPiece(j);
            }
        };
        concentrated(loads->pointLoads, loads->loadCount.Get(c, 2), 2, segmentPointLoads);
        concentrated(loads->momentLoads, loads->loadCount.Get(c, 3), 3, segmentPointMoments);
    }
    // Total number of pieces over all live cases, which is also the last index filled in
    // segmentCaseMap.
    caseGroupTable.At(6, 1) = n;
}

// ------------------------------------------------------------ tendon equivalent loads

void OutFrame::CollectTendonEquivalentLoads(int tendon, int strip, int stage) {
    ClearWorkLoads();
    OutPrestact* actions = TendonActions();
    if (!actions) return;
    // The tendon's primary moment diagram along the spans, as pieces of
    // linearly varying ordinates (kind 4 of the member loads).
    const int count = actions->analysisLoadCounts.Get(tendon, strip, stage, 3);
    EnsureOne(workDistributedLoads, count);
    for (int k = 1; k <= count; ++k) {
        LoadSegmentRecord r = actions->analysisLoads.Get(tendon, strip, stage, k);
        r.startDistance /= 1000.0f;
        r.endDistance /= 1000.0f;
        workDistributedLoads.At(++workDistributedCount) = r;
    }
}
