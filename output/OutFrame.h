// The frame analysis ("Bending Moments", 21731): load cases, combinations
// and envelopes. The item holds everything the analysis produces and what
// it needs while it runs:
//  1. the plane-frame model of one design strip (nodes, members, sections,
//     the banded stiffness matrix, the load vector), rebuilt for every strip;
//  2. the work values of the member-load and stiffness routines;
//  3. the working actions of the case or combination being formed;
//  4. the load lists of the case being analysed and the live-load rows;
//  5. the analysis case groups and the results of every case;
//  6. the envelopes of single load types (moving loads, live-load segments);
//  7. the combination envelopes;
//  8. a few scalars (the value range of the results, the pattern cases).
//
// Every array is 1-based (index 0 of a dimension holds nothing), and an
// index outside its extents reads the default element. Strip-indexed
// results use strip - 1; support results belong to the frame and come from
// strip 1. Inside the model: m, kN, kNm, kN/m2; areas from mm2 / 1e6,
// second moments from mm4 / 1e12, moduli MPa x 1000. Calculation points,
// span ends and span lengths stay in mm; deflections are stored x 1000.
// Moments are positive when sagging, loads positive downward.
//
// The analysis cases of a strip come in the groups of caseGroupTable
// (rows 1..8, [g][1] count, [g][2] number of the first case): 1 the load
// cases, 2 the single-span cases of the patterned live load, 3 the tendon
// cases, 4 the live-load cases of applied loads, 5 the alternate-span
// patterns, 6 the live-load segment pieces, 7 the moving-load positions,
// 8 one point load at each interior support. Per strip the stiffness
// matrix is assembled and factorised once; row 8 is solved first, then
// rows 1..7 number their cases from 1 and are solved against the same
// factors.
//
// The frame file keeps the results of every case and envelope (group 5
// from tendonSecondaryActions on, groups 6 and 7, the extremes and the
// pattern flag), then the base's calculated flag; the model, the load lists,
// the working actions and the work arrays are rebuilt by a calculation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/MultiDimArray.h"
#include "input/loads/LoadRecords.h"
#include "output/CaseRecordRows.h"
#include "output/OutputDataItem.h"
#include "output/analysis/AnalysisRecords.h"

class InGeneralDataSet;
class InSpansDataSet;
class InColumnsDataSet;
class InLoadsDataSet;
class InPrestressDataSet;
class InDesignDataSet;
class OutXLocation;
class OutEframe;
class OutPrestressForces;
class OutPrestact;
class FrameModel;
struct MovingLoadWalk;
namespace pointlanes {
struct RowLoads;
}

namespace strip_split {
// The record of strip (0 column, 1 middle) at a point of one value set: a
// table's cell [a][b][strip][point] (a case and its side), or
// [a][strip][point][b] (an envelope and its value), as At reaches it.
struct RecordAt {
    MultiDimArray<PointActions>* table = nullptr;
    int a = 0, b = 0;
    bool valueLast = false;
    PointActions& operator()(int strip, int point) const {
        return valueLast ? table->At(a, strip, point, b) : table->At(a, b, strip, point);
    }
};
}  // namespace strip_split

// What a calculation reports of its progress: every step of a frame's
// Calculate (the calculation points, the frame properties, the tendons,
// each strip's stiffness analysis and load cases, the combinations, each
// strip's design). The window side shows it and may ask to stop. The
// built-in one reports nowhere and never stops.
class AnalysisProgress {
public:
    virtual ~AnalysisProgress() = default;
    // A new step of the run (a text of the string table with its strip; 0
    // for a step of the whole frame).
    virtual void Step(int textId, int strip) {}
    // True when the user asked to stop; the run stops at the next case,
    // design point or step.
    virtual bool Cancelled() { return false; }
};
// The progress of the run in progress (the built-in one when none is set).
AnalysisProgress& TheAnalysisProgress();
// Sets the progress (null for the built-in one) and gives the one set
// before (null for the built-in one).
AnalysisProgress* SetAnalysisProgress(AnalysisProgress* progress);

class OutFrame : public OutputDataItem {
public:
    explicit OutFrame(CDruxDoc* document);
    void ResetResults() override;
    void Serialize(Archive& ar) override;
    // The item's section of the frame file as a file of the given version
    // holds it; storing writes every part whatever the version.
    void SerializeAtVersion(Archive& ar, int fileVersion);
    // The moment and shear charts of a result set (the report builder's
    // graphic reports); null while the item is not calculated.
    CGlyph* BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) override;
    // The text reports of the "Bending Moments" branch by the caption id
    // of the report (the moment and shear tables of a result set, the
    // column actions, the tendons' secondary forces); null while the item
    // is not calculated, an empty container for an id without tables.
    CGlyph* BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) override;
    // Row headings of the per-span tables (101 diagram, 103 envelope; the
    // option is the load definition), column headings of the column
    // moments (100), and the unit of a column of table 0 (secondary
    // forces), 100, 101, 103 or -1 (column-action rows) in the unit system
    // in use; 0 for a column without unit.
    std::string GetSpanTableHeading(int tableId, int column, int option);
    std::string GetColumnTableHeading(int tableId, int column);
    int GetHeadingUnitId(int tableId, int column, int option);
    // The actions at support `support` (from 1) of a result set: moment
    // above, below, reaction, their reversal values, the elastic rotation
    // and its reversal, the axial shortening (mm) and its reversal. 0 when
    // the values do not exist (a deflection pattern not analysed). The five
    // values of a slot no combination reached read 1e31 (IsNoValue).
    int GetColumnActionValues(int resultSet, int arg, int support, float out[10], int kind);
    // The moving-load envelope of load case `loadCase` (from 0): the moving
    // cases counted in load-case order.
    int MovingLoadIndex(int loadCase);
    // True for the combinations' mark of a slot no combination reached.
    static bool IsNoValue(float v) { return v >= 9.99e30f || v <= -9.99e30f; }

    // ================================================ reported values
    // The values of calculation point pointInSpan (from 1) of span row
    // `span` in strip `strip` of a result set (the caption id of its
    // report; a load case 32966 with arg its number from 0, kind 15150 or
    // 15151 for a moving-load envelope): x from the span's start (mm), the
    // main curve's moment and shear, the second curve's, and for a moving
    // load case the load positions of both. Values below 1e-5 read 0; both
    // values of a slot no combination reached read 1e31 (IsNoValue).
    // 0 when the values do not exist (a deflection pattern not analysed).
    int GetPointValues(int resultSet, int arg, int strip, int span, int pointInSpan, float& x, float& moment,
                       float& shear, float& moment2, float& shear2, float& location, float& location2, int kind);
    // The load definition of load case `loadCase` (from 0): 0 applied
    // loads, 1 diagram, 2 envelope, 3 moving loads; -1 when there is none.
    int LoadCaseDefinition(int loadCase);
    // The run's extremes (largest and smallest moment, largest and
    // smallest shear).
    const float* RunExtremes() const { return extremes; }

    // ================================================ the run
    // The calculation of the item: the stiffness run with the solution of
    // every analysis case and the load-case passes, then the envelopes of
    // the lateral and live families and the load combinations; 1 when all
    // of it completed (the item is calculated), 0 after a failure, with its
    // message.
    int Calculate();
    // Counts and numbers the analysis cases of rows 1..7, picks the
    // patterned live-load case and sizes the envelopes that the passes of
    // every strip add to.
    void PrepareAnalysisCases();
    int RunStiffnessAnalysis();
    // The panel's own model on a frame of a column and a middle strip, after
    // the strips' models: both strips' members together (their sections
    // added, each column line's columns whole again) under the panel's whole
    // loads. Its point actions stand in strip 0 for the lateral distribution
    // to divide, and its column-line actions are the frame's; the tendon
    // cases, the cases a strip carries on its own and the column lines'
    // moving-load envelope keep the strips' results. 1 when solved or when
    // the strips' members do not line up (the panel is then the strips'
    // sum, panelModelAnalysed false); 0 when the run ends here.
    int AnalysePanelModel();
    bool panelModelAnalysed = false;

    // ================================================ the model of a strip
    // The model arrays, the member-load tables and the per-case values set
    // to their defaults before a strip is built.
    void ClearStripModel();
    // The member tables of every strip from the frame's own records, when
    // the calculation points carry the analysis points of their spans
    // (spanPoints columns 3 and 4) and their section types
    // (sectionProperties): true when built. Without them the tables stay as
    // given.
    bool BuildStripMemberTables();
    // The member table of one strip (1 or 2): a spanning member around each
    // analysis point of every span with the section the flexural design
    // recorded at the point (the gross section of the point's section type
    // while no record is filled), and the columns above and below the first
    // and last column line with the strip's end-column factor.
    StripMemberTable BuildStripMemberTable(int strip);
    // The columns a calculation analyses a strip with: the frame
    // properties' column above and below every column line that has one,
    // in place of the end columns, each with its second moment times the
    // strip's lateral factor only.
    void SetColumnLineMembers(StripMemberTable& table, int strip);
    // Drops the members of the slab beyond the end column lines (the end
    // rows that are not cantilevers), which the analysis neither joins nor
    // loads, and measures the rest from the first analysed row's start.
    void KeepAnalysedRows(StripMemberTable& table);
    // The lateral factor of a strip at a column line: 1 for a frame of one
    // strip, else the column-strip share of the line's percentage (strip 1)
    // or the middle-strip share (strip 2).
    double StripLateralFactor(int strip, int line);
    // The spanning member of one analysis point from start to end (mm along
    // the frame); position is the running end of the members so far (mm).
    void AddBeamMember(StripMemberTable& table, int strip, int span, int point, double start, double end,
                       double& position);
    // The members of the strip's model from its member table: beam members
    // span row by span row (consecutive numbers), then the column members.
    // 0 when the strip has no member table.
    int SetUpStripModel(int strip);
    // The joints, the member ends and the supports of the model.
    int BuildAnalysisModel();
    // The model of a strip up to its numbered equations: members, joints,
    // supports, checks, numbering and the sizes of its matrices; 0 with
    // the message of the step that failed.
    int BuildStripModel(int strip);
    // Gives the member just added (memberCount) the section row of
    // (curSectionArea, curSectionInertia, curSectionMaterial), adding a row
    // when none is equal, and release code 0.
    void AssignMemberSection();
    int CheckMembers();
    int CheckMember(int member);
    int NumberDegreesOfFreedom();
    void SetUpMemberStiffness(int member);
    void AssembleMemberStiffness(int member);
    void AddStiffnessTerm();
    // Factorises stiffnessMatrix in place (K = U^T D U within the band);
    // 0 with message 14328 when a pivot falls below 1e-4.
    int FactorStiffnessMatrix();
    // Solves loadVector in place against the factors; the direct reactions
    // of the support joints first.
    void SolveLoadVector();
    // Loads, solves and stores the members' end results of cases first..last
    // (cases of loads, each solved against the strip's factors), as each
    // case's own SolveLoadVector and StoreMemberEndResults would: the listed
    // members' equations and stiffness rows are looked up once for all of
    // them. 0 when a case cannot be loaded or the run is cancelled.
    int SolveCasesOfLoads(int first, int last, const std::vector<int>& members);
    // The same of cases first..last of loads (or of the support cases'
    // point loads), their end results of the members listed kept in the
    // listed rows, or of every member (null) in memberEndResults.
    int SolveCasesTogether(int first, int last, const std::vector<int>* members, bool supportLoads);
    // The members' end results of a case from the solved displacements:
    // of every member, or of the members listed only.
    void StoreMemberEndResults(int analysisCase, const std::vector<int>* members = nullptr);
    // The members whose end results the passes read of a case they take
    // from its span-end moments: each span row's first and last members and
    // the column members.
    std::vector<int> SpanEndAndColumnMembers();
    // Assembly, restraint check and factorisation of the strip's matrix;
    // 0 on failure.
    int AssembleAndFactorise();

    // ================================================ solution of the cases
    int SolveStripLoadCases(int strip);
    int SolveFrame();
    // Rows 1..7 of the strip: every case's loads placed and solved against
    // the strip's factors, then the load-case passes.
    int SolveStripAnalysisCases(int strip);
    // The end moments of the solved cases from their members' end results
    // (supportCaseSpanEnds [case][span row][1 start, 2 end] and
    // supportCaseSupportValues [case][column line][1 column below, 2
    // above]): every case solved, sized and cleared first; the column-share
    // cases (row 8) at the frame's outer span ends only, sized and cleared
    // first; cases first..last at every span end and column line, into the
    // tables as they stand (nothing when first > last).
    void CollectCaseEndValues();
    void ExtractEndSpanMoments();
    void ExtractCaseEndMoments(short first, short last);
    void WriteCaseEndValues(int first, int last, bool outerEndsOnly);
    void SizeCaseEndValues(int cases);

    // ================================================ loads of a case
    // The work lists (workDistributedLoads, workPointLoads,
    // workPointMoments; positions in m from the start of their span row).
    void ClearWorkLoads();
    void CollectCaseLoads(int analysisCase);  // a support-load case
    void CollectLoadCaseLoads(int loadCase);
    // The loads of a live-load case of applied loads (row 4) into the work
    // lists, each at the design code's scale: its own first factor for the
    // Australian codes on a reinforced frame, 0.33 for the British group,
    // else 0.25. Its results are scaled once: no later step scales them.
    void PrepareCaseLoads(int loadCase);
    float CaseLoadScale(float ownFactor);
    void CollectSpanPatternLoads(int row);    // a row of the single-span cases
    // The share of the panel's loads that the model of a strip carries on
    // span row `row`: 1 with one design strip; on a prestressed frame of a
    // column and a middle strip the column strip takes the general data's
    // "Percentage of load carried by Column Strip" and the middle strip the
    // rest; on a reinforced one each strip takes its width's share of the
    // panel width. Tendon and support-load cases are a strip's own and are
    // never shared.
    double StripLoadShare(int strip, int row);
    // The work lists taken at the share of the strip being analysed
    // (`loadShareStrip`, 0 outside the strips' passes: nothing changes).
    void ApplyStripLoadShare();
    // A case's actions at a column line: the column strip's model sets
    // them, a middle strip's own model adds its moments and reaction (the
    // column line carries both strips).
    void StoreCaseSupportActions(SupportActions& to, const SupportActions& from) const;
    int loadShareStrip = 0;
    void LoadPatternRow(int row);             // a row of the alternate spans
    void CollectSegmentLoads(int piece);      // a live-load segment piece
    void CollectMovingPositionLoads(int position);
    // The loads of an analysis case of rows 1..7 into the work lists (the
    // tendon cases into their member table); 0 when they cannot be placed.
    int LoadAnalysisCase(int analysisCase);
    void ClearSupportMomentLoads();
    // Builders of the live-load rows from a load case.
    void CollectSpanLoads(int loadCase);
    void CollectAlternateSpanLoads(int loadCase);
    void CollectLiveLoadSegments();
    void AppendPatternDistributedLoad(int row, int loadCase, int load, MultiDimArray<LoadSegmentRecord>& list,
                                      MultiDimArray<int>& counts);
    void AppendPatternPointLoad(int row, int loadCase, int load, MultiDimArray<PointLoadRecord>& list,
                                MultiDimArray<int>& counts);
    void AppendPatternMomentLoad(int row, int loadCase, int load, MultiDimArray<PointLoadRecord>& list,
                                 MultiDimArray<int>& counts);
    void CollectTendonEquivalentLoads(int tendon, int strip, int stage);

    // ================================================ member loads
    int PlaceCaseLoads(int analysisCase);
    int PlaceEquivalentLoads(int analysisCase);
    // The pieces of the work lists' distributed loads on the members they
    // cover, as PlaceEquivalentLoads places them: room(pieces) told how
    // many there are (with the case's pieces so far), then emit(piece) for
    // each in turn; 0 (with its message) when a piece covers no member.
    template <class Room, class Emit>
    int PlacePieces(int analysisCase, Room&& room, Emit&& emit);
    // The joint loads of a case, as AssembleMemberLoads adds them into
    // the load vector, added into a vector of its own instead: `values`
    // (`length` entries, +0 but for the entries `loaded` lists, each once,
    // in the order they were first loaded; a load on an entry outside it is
    // lost, as one outside the load vector is).
    struct JointLoads {
        std::vector<double> values;
        std::vector<int> loaded;
        std::vector<char> marked;
        void Size(int length) {
            values.assign(static_cast<size_t>(std::max(length, 0)), 0.0);
            marked.assign(values.size(), 0);
            loaded.clear();
        }
        void Add(int entry, double load) {
            if (entry < 0 || static_cast<size_t>(entry) >= values.size()) return;
            const size_t e = static_cast<size_t>(entry);
            if (!marked[e]) {
                marked[e] = 1;
                loaded.push_back(entry);
            }
            values[e] += load;
        }
        // Every entry +0 again.
        void Clear() {
            for (int e : loaded) {
                values[static_cast<size_t>(e)] = 0.0;
                marked[static_cast<size_t>(e)] = 0;
            }
            loaded.clear();
        }
    };
    // The members' loads of a case into fixed-end actions, simple shears
    // and joint loads: into the load vector, cleared first, or into `into`
    // (as it stands). With placePieces the work lists' distributed loads
    // are a tendon's pieces, each assembled as PlaceEquivalentLoads would
    // place it, after the case's own member loads of the fourth kind, and
    // none kept (0 with the message the placing or the assembly gives).
    int AssembleMemberLoads(int analysisCase, JointLoads* into = nullptr, bool placePieces = false);
    // The placing of the tendon cases' pieces kept from the case before
    // forgotten: the next tendon case places its pieces afresh.
    static void ForgetTendonPiecePlan();
    int CalcDistributedLoadActions(int member);
    void CalcPointLoadActions(int member);
    void CalcPointMomentActions(int member);
    int CalcMomentDiagramActions(int member);
    void CalcPointLoadFixedEndActions(int member);
    void SnapLoadDistances();
    int CalcTrapezoidalLoadActions(int member);
    void CalcPartialLinearLoadActions();
    // The tendon cases first..last of the strip being analysed, each
    // loaded by its tendon's equivalent-load pieces and solved with the
    // others against the strip's factors; of each, the end results of the
    // members the passes read (SpanEndAndColumnMembers) are kept.
    int AnalysePrestressActions(int first, int last);
    // The cases listed (in order), each loaded by loadCase into the joint
    // loads given (null: into the load vector, cleared first) and solved
    // as SolveCasesTogether solves a run of cases.
    using CaseLoader = std::function<bool(int analysisCase, JointLoads* into)>;
    int SolveCaseList(const std::vector<int>& cases, const std::vector<int>* members, const CaseLoader& loadCase);

    // ================================================ results of the cases
    void CalcPointResults(int strip);
    void CalcSpanShears(int analysisCase);
    // The loads of span rows first..last of the case CalcSpanShears took,
    // each row's in the lists' order, with the row's statics there: what the
    // statics of its points side by side read. rows[s - first] is row s's;
    // the lists are read once for all the rows.
    void TakeRowLoads(int first, int last, pointlanes::RowLoads* rows);
    // The point loads' and moments' span rows of the case CalcSpanShears
    // takes, and its distributed loads' rows, centroids and totals, kept
    // for their room.
    struct PlacedLoad {
        int row;
        float x, load;
    };
    std::vector<PlacedLoad> placedPointLoads, placedMoments, placedPieces;
    void GetPointActions(int mode, int analysisCase, int span, float& moment, float& shear);
    // The work loads of one span row (their numbers in the work lists, in
    // the lists' order), for the statics of its points: what
    // GetPointActions(0, ...) gives at the current point, from those loads
    // only (the others are of other rows and add nothing). Collected after
    // the case's span shears (CalcSpanShears), whose values it keeps.
    struct SpanWorkLoads {
        std::vector<int> points, moments, pieces;
        // The span row's start and statics and the points, as the row's
        // loads were collected (no points: no actions).
        OutXLocation* locations = nullptr;
        float rowStart = 0.0f, sum = 0.0f, start = 0.0f;
    };
    void CollectSpanWorkLoads(int span, SpanWorkLoads& loads);
    void GetSpanPointActions(int span, const SpanWorkLoads& loads, float& moment, float& shear);
    void AnalyseLoadCases();
    void AnalyseInputLoadCases();
    void AnalyseSpanPatterns();
    void AnalyseLiveLoadCases();
    void AnalyseAlternateSpanPatterns();
    void AnalysePrestressSecondary();
    int CalcPrestressSpanShears(int analysisCase);
    void AddTendonSecondaryActions(int strip, int tendon, int stage, int analysisCase);
    void AnalyseSegmentPatterns();
    void AnalyseMovingLoads();
    // The candidates of a column line at a moving-load position: the
    // segment envelope of live-case ordinal `live` (none when below 0) with
    // the position's actions added.
    void BuildMovingSupportCandidates(int support, int analysisCase, int live, SupportActions* candidates);
    // The walk of a moving load's positions through the calculation points
    // of one strip's model into its points' envelopes and governing
    // positions, with the run's extremes over the values they take or
    // without; and those extremes alone.
    void WalkMovingLoadPoints(const MovingLoadWalk& walk, bool withExtremes);
    void FoldMovingLoadExtremes(const MovingLoadWalk& walk);
    // On a frame of a column and a middle strip whose panel's model stands
    // in for the strips' (set for the strips' and the panel's passes), the
    // strips' points' envelopes of a moving load are divided from the
    // panel's: a strip's pass folds only the run's extremes of its walk and
    // leaves the walk here, which is taken only when the panel's model did
    // not complete.
    bool panelStandsIn = false;
    std::vector<std::shared_ptr<const MovingLoadWalk>> pendingMovingWalks;
    void WalkPendingMovingLoads();
    // The column strip's own actions at the column lines of each moving-load
    // position [analysis case][support], for the middle strip's pass.
    MultiDimArray<SupportActions> movingColumnStripSupports{SupportActions{}, 1, 1};
    void UpdateExtremes(float a, float b);


    // ================================================ combinations
    // The combination driver: sizes the combination envelopes, then forms
    // the ultimate, service, transfer, pre-existing, construction and
    // deflection combinations and the ultimate pattern envelope; 1 when
    // every step succeeded, 0 (the item not calculated) after the first
    // step that failed, with its message.
    int CalcCombinationsAndEnvelopes();
    // The envelopes of the lateral and live load families that the
    // combinations take their reversing cases from.
    void CalcQuakeEnvelope();
    void CalcWindEnvelope();
    void CalcLiveEnvelope();
    void CalcLiveCaseEnvelope();
    // Whether combination `combination` of kind 1 (ultimate; 0 the same
    // table in a mode that sets only the lateral flags), 2 (short term),
    // 3 (permanent) or 8 (characteristic) needs its envelope cases; sets
    // the three ...EnvelopeInCombination flags.
    int ClassifyCombinationEnvelopeCases(int combination, int kind, int excludeEarthquake);
    // The factor of load case `loadCase` in row `combination` of a kind's
    // table (the ultimate table holds case k in column k + 2, the others
    // in k + 1); 0 outside the table.
    float CaseFactor(int kind, int combination, int loadCase);
    float PrestressFactor(int kind, int combination, int column = 1);
    // Adds factor x the actions of a load case to the working actions (the
    // supports for strip 1 only, the whole reaction into `reaction`).
    void AddLoadCaseActions(int strip, int combination, int loadCase, float factor);
    // A load case of a combination's sum with its factor; the sum finds
    // where the case's actions of the strip lie.
    struct CaseTerm {
        int loadCase = 0;
        float factor = 0.0f;
        const PointActions* points = nullptr;
        const SupportActions* supports = nullptr;
    };
    // Adds the terms to the working actions as AddLoadCaseActions adds each
    // of them in turn: each value is the same sum of the terms in their
    // order, taken one point (and support) at a time over all of them.
    void AddLoadCaseTerms(int strip, int combination, std::vector<CaseTerm>& terms);
    // The terms of the combination being summed (kept for their room).
    std::vector<CaseTerm> combinationTerms;
    void SaveCaseActions(int strip);
    void RestoreCaseActions(int strip);
    // Factor x the alternative (0 the smaller, 1 the larger by moment or
    // by shear) of a four-slot envelope added to the working actions.
    void AddSelectedEnvelope(int strip, int combination, int mode, float factor,
                             const MultiDimArray<PointActions>& points, const MultiDimArray<SupportActions>& supports);
    void AddSelectedEnvelopeByShear(int strip, int combination, int mode, float factor,
                            const MultiDimArray<PointActions>& points, const MultiDimArray<SupportActions>& supports);
    // Factor x the smaller (mode 0) or larger (1) of the two sides of an
    // envelope or moving-load case.
    void AddSelectedLoadCase(int strip, int combination, int loadCase, int mode, float factor);
    void AddSelectedLoadCaseByShear(int strip, int combination, int loadCase, int mode, float factor);
    // Factor x the lesser (0) or greater (1) by shear of slots 2 and 3 of
    // the combined live-load segment envelope, at the points only.
    void AddSelectedSegmentEnvelope(int strip, int combination, int which, float factor);
    // An ultimate combination with its live load from the segment envelope,
    // in a lesser and a greater pass folded by shear into slots slotBase..+3.
    void EnvelopeLiveSegmentCombination(int strip, int combination, int envelopeCase, int slotBase);
    void AddSpecialCasesUltimateSegments(int strip, int combination, int selector);
    // The critical point of every span of a strip (column 7 + strip of the
    // per-span point table), the contraflexure points (columns 12 to 15).
    void FindCriticalSpanPoints(int strip);
    void SetPeakContraflexurePoints();
    void UpdateContraflexurePoints(int strip, int firstSpan, int lastSpan);
    // The moment redistribution of a strip's ultimate envelope, and its
    // changes applied to the working actions of a combination.
    void CalcMomentRedistribution(int strip);
    void ApplyMomentRedistribution(int strip);
    // Factor x a loaded-span live-load pattern added to the working actions.
    void AddSpanPattern(int strip, int span, int mode, float factor);
    // The folds of the working actions into the envelopes.
    void UpdateCharacteristicEnvelope(int strip);
    void UpdatePermanentEnvelope(int strip);
    void UpdateServiceEnvelope(int strip);
    void UpdateUltimateEnvelope(int strip, int firstSpan, int lastSpan, int slotBase, int flag);
    void UpdateUltimatePatternEnvelope(int strip);
    // The reversing and envelope cases of one combination, in a minimum and
    // a maximum pass (and by shear for the short-term and ultimate kinds),
    // each folded into the kind's envelope.
    void AddSpecialCasesCharacteristic(int strip, int combination, int skipLiveLoad);
    void AddSpecialCasesPermanent(int strip, int combination, int skipLiveLoad);
    void AddSpecialCasesShortTerm(int strip, int combination, int skipLiveLoad);
    void AddSpecialCasesUltimate(int strip, int combination, int skipLiveLoad, int firstSpan, int lastSpan,
                                 int selector);
    // Prestress actions into the combinations and envelopes.
    void AddPrestressActionsUltimate(int strip, int combination);
    void AddPrestressActionsShortTerm(int strip, int combination);
    void AddCharacteristicPrestress(int strip, int combination);
    void AddPermanentPrestress(int strip, int combination);
    // The combination kinds.
    void CalcUltimateCombinations();
    void CalcSeismicUltimateEnvelopes();
    void StoreFirstUltimateCombination(int strip, int combination);
    void CalcShortTermCombinations();
    void CalcPermanentCombinations();
    void CalcCharacteristicCombinations();
    int CalcTransferCombinations();
    int CalcPreExistingCombinations();
    int CalcConstructionCombinations();
    int CalcDeflectionCombinations();
    void CalcUltimatePatternCombinations();
    // The unfactored gravity envelope of the ultimate combinations, into
    // the two-slot envelope (twoSlotPointEnvelope/Supports): the last step
    // of the combination driver.
    void CalcUnfactoredUltimateEnvelope();
    void UpdateTwoSlotEnvelope(int strip);
    // The first scaled live-load case (row 4) added to the working actions
    // at factor 1; nothing when row 4 holds no case.
    void AddStoredLiveCase(int strip, int combination);
    // The fraction of the alternating live load that a combination with a
    // live-load reversal takes: 1.0 for the Australian codes on a reinforced
    // frame, 0.33 for the British group, else 0.25.
    float AlternatingLiveFraction();
    // The fraction of the smaller and then of the larger alternative of the
    // live-load envelope added to the working actions, each folded into the
    // ultimate pattern envelope; the working actions keep the larger.
    void AddAlternatingLiveLoadUltimate(int strip, int combination);
    // The same folded into the unfactored gravity envelope.
    void AddLiveEnvelopeFraction(int strip, int combination);
    // The single-span and adjacent-span live-load patterns of the
    // patterned live-load case, from its unit-span results.
    void BuildLiveLoadPatterns(float factor, int withAdjacent);

    // ================================================ single steps
    // The primary actions of one tendon in one strip (the moment of its
    // force about the section's centroid and the vertical component of the
    // force) added at every calculation point to the prestress actions of
    // a kind (2 service, any other the transfer force) in entry [kind][0];
    // nothing else changes.
    void AddPrimaryTendonActions(short strip, short tendon, short kind, short unused);
    // The three end actions of the member being processed (values
    // memberEndOffset + 1..3 of memberEndVector) added to a node's row of
    // extraNodeValues; a node outside the table changes nothing.
    void AddMemberEndActionsToJoint(int node);
    MultiDimArray<float> memberEndVector{0.0f, 7};   // [1..6]: the two ends' three actions
    int memberEndOffset = 0;
    MultiDimArray<float> extraNodeValues{0.0f, 0, 4};  // [node][1..3]

    // ================================================ lateral distribution
    // The column strip's fraction of the frame's action at every point
    // (columnStripFraction [set 0..1][span][point], from the two sets of
    // lateral distribution percentages), the span's peak location of the
    // first ultimate combination's moment, and the distance up to which a
    // span's left-end percentage governs the split.
    void CalcColumnStripFractions();
    // Whole-panel results (strip 0) divided into the column-strip share
    // (left in strip 0) and the middle-strip share (strip 1): the cases of
    // a result group in `results` [case][0][strip][point], the live-load
    // segment envelope (every slot), the load cases (both sides of an
    // envelope case; wind, earthquake and support-strip cases untouched),
    // the scaled live-load cases and the moving-load envelopes. Each set of
    // results is divided once per calculation: 0 when refused (already
    // divided, or nothing to divide), 1 when divided.
    int DistributeCasesToStrips(short group, MultiDimArray<PointActions>& results);
    int DistributeEnvelopesToStrips();
    int DistributeLoadCasesToStrips();
    int DistributeScaledCasesToStrips();
    int DistributeMovingLoadEnvelopesToStrips();
    // Load types whose cases a strip carries on its own, never divided:
    // wind, earthquake (and their alternates) and support-strip loads.
    static bool IsStripOwnLoadType(short loadType);
    // The load direction of value sets: +1 when their shear rises by more
    // than 0.1 over the spans, else -1.
    int StripSplitSign(const std::vector<strip_split::RecordAt>& sets);
    // The division of value sets at every point; with oneDecision the first
    // set's moment decides the whole-to-column-strip rule for all of them.
    void SplitValueSets(const std::vector<strip_split::RecordAt>& sets, bool oneDecision);
    MultiDimArray<float> columnStripFraction{0.0f, 2, 1, 1};  // [set][span][point]
    MultiDimArray<float> spanMomentPeakLocation{0.0f, 1};     // [span], mm from the span's start
    MultiDimArray<float> midspanSplitDistance{0.0f, 1};       // [span], mm from the span's start
    // The results divided in this calculation (bit g the result group g,
    // bits 10 and 11 the segment and the moving-load envelopes).
    unsigned stripSplitDone = 0;
    // Set while a calculation of a column and a middle strip divides its
    // results: each strip's own model then holds its share of the panel
    // (strip 0 the column strip's, strip 1 the middle strip's), the panel's
    // action is their sum, and the fractions and the division take that sum.
    bool panelFromStripModels = false;
    // The division of a calculation of a column and a middle strip: the
    // load cases, the single-span and alternate-span cases that the live
    // load patterns are made of, the scaled live-load cases, the segment and
    // the moving-load envelopes. Tendon cases are each strip's own.
    void DistributeStripModelResults();

    // ================================================ inputs
    InGeneralDataSet* General();
    InSpansDataSet* Spans();
    InColumnsDataSet* Columns();
    InLoadsDataSet* Loads();
    InPrestressDataSet* Prestress();
    InDesignDataSet* Design();
    OutXLocation* Points() const;
    OutEframe* FrameProperties() const;
    OutPrestressForces* TendonForces() const;
    OutPrestact* TendonActions() const;
    FrameModel* OutputModel(int mode) const;
    int StripCount();
    // The x of a calculation point on the model's axis (m from joint 1).
    double PointX(int point);
    // A load case of one of the two live-load types.
    static bool IsLiveType(short loadType);
    // A load case of one of the three dead-load types.
    static bool IsDeadType(short loadType);

    // ================================================ members
    // The member table of every strip (filled by the strip model set-up).
    std::vector<StripMemberTable> stripMemberTables;  // [strip - 1]
    // The end-column factors of the strip set up last (first, last column
    // line), and the kind of the member added last (1 spanning, 2 column
    // above, 3 column below).
    float endColumnFactors[2] = {0.0f, 0.0f};
    int memberKind = 0;
    // The frame document's output models (modes 1 and 5), which the
    // prestress passes query; set by the document before a run.
    FrameModel* modelMode1 = nullptr;
    FrameModel* modelMode5 = nullptr;

    // ---- group 1: the model of one design strip
    MultiDimArray<double> nodeCoords{0.0, 1, 3};          // [node][1 x, 2 y], m
    MultiDimArray<int> memberNodes{0, 1, 3};              // [member][1 start, 2 end]
    MultiDimArray<short> memberEndRelease{0, 1};          // [member]: 0 none, 1 start, 2 end, 3 both
    MultiDimArray<int> memberSection{0, 1};               // [member]: row of sectionProperties
    MultiDimArray<double> memberGlobalStiffness{0.0, 7, 7};
    MultiDimArray<float> memberFixedEndActions{0.0f, 1, 1};  // [member][1..6]
    MultiDimArray<double> stiffnessMatrix{0.0, 10, 10};   // [equation][1..bandWidth], column 1 the diagonal
    // Where the factors of stiffnessMatrix are not zero, found by the
    // factorisation for the solutions that follow: the first equation of
    // column i above the diagonal and the last of row i right of it (i
    // itself when there is none), with the storage they were found in.
    std::vector<int> factorFirstRow, factorLastColumn;
    const double* factorData = nullptr;
    int factorWidth = 0, factorBand = 0;
    MultiDimArray<float> nodeReactions{0.0f, 1, 1};       // [reaction node][1..3]
    MultiDimArray<int> reactionNodes{0, 1};               // [reaction node]
    MultiDimArray<float> memberSimpleShears{0.0f, 1, 1};  // [member][1..4]
    // The members whose fixed-end actions and simple shears the last case
    // assembled: the only ones the next case has to clear.
    std::vector<int> loadedMembers;
    MultiDimArray<int> nodeEquations{0, 1, 1};            // [node][1 x, 2 y, 3 rotation]
    MultiDimArray<int> nodeDofFree{1, 1, 1};              // [node][1..3]: 1 free, 0 restrained
    MultiDimArray<double> memberTransform{0.0, 2, 7, 4};  // [member][1..6][1..3]: B
    MultiDimArray<double> basicStiffness{0.0, 4, 4};      // [1..3][1..3]: k
    MultiDimArray<float> memberLength{0.0f, 1};           // [member], m
    MultiDimArray<double> sectionProperties{0.0, 1, 1};   // [section][1 area, 2 inertia, 3 material]
    MultiDimArray<double> memberStiffness{0.0, 2, 7, 7};  // [member][1..3][1..6]: k B^T
    MultiDimArray<double> elasticModulus{0.0, 3};         // [1 spans, 2 columns], kN/m2
    MultiDimArray<int> supportColumnMembers{0, 1, 1};     // [support][1 below, 2 above]
    MultiDimArray<int> spanNodes{0, 1, 5};                // [span row][1 first node, 2 last node, 3 first member, 4 last member]
    MultiDimArray<double> memberEndX{0.0, 1};             // [member]: x of a beam member's end, m
    MultiDimArray<double> pointValues{0.0, 1};
    MultiDimArray<double> loadVector{0.0, 1};             // [equation]
    MultiDimArray<MemberEndResults> memberEndResults{MemberEndResults{}, 1, 1};  // [case][member]
    // The cells of memberEndResults written since it was last cleared (runs
    // of cases, of every member or of the members listed), so that a clear
    // sets back those only: every other cell still holds the default. A
    // clear after more runs than are kept sets every cell.
    struct EndResultsWrite {
        int first = 0, last = -1;
        bool everyMember = true;
        std::vector<int> members;
    };
    std::vector<EndResultsWrite> endResultsWrites;
    bool endResultsWritesKept = true;
    // The end results of the members SolveCasesOfLoads lists, of the cases
    // it solves, row by row ([case][listed member], listedEndCase 1 where a
    // case's row is kept): the cells of memberEndResults they stand for
    // stay the default. CaseEndResults reads either.
    std::vector<MemberEndResults> listedEndResults;
    std::vector<int> listedEndMembers;  // the listed members
    std::vector<int> listedEndColumn;   // [member]: its column, -1 unlisted
    std::vector<char> listedEndCase;    // [case]
    // The end results of a member in a case: memberEndResults' cell, or the
    // listed row that stands for it.
    const MemberEndResults& CaseEndResults(int analysisCase, int member) const {
        if (analysisCase >= 0 && static_cast<size_t>(analysisCase) < listedEndCase.size() &&
            listedEndCase[static_cast<size_t>(analysisCase)] && member >= 0 &&
            static_cast<size_t>(member) < listedEndColumn.size() && listedEndColumn[static_cast<size_t>(member)] >= 0)
            return listedEndResults[static_cast<size_t>(analysisCase) * listedEndMembers.size() +
                                    static_cast<size_t>(listedEndColumn[static_cast<size_t>(member)])];
        return memberEndResults.At(analysisCase, member);
    }
    void NoteEndResultsWritten(int first, int last, const std::vector<int>* members);
    // Every cell of memberEndResults back to the default.
    void ClearMemberEndResults();
    // memberEndResults of at least rows cases of the model's members, every
    // cell the default (it is cleared when this is called): an array of
    // the members with more rows is kept as it is, its rows beyond the
    // cases read as the default.
    void SizeMemberEndResults(int rows);
    // The case rows memberEndResults stands for (cases 0..endResultsCases-1):
    // it holds the rows of the cases whose every member is kept (the
    // support cases) and grows to a row written beyond them; the cases of
    // listed members keep theirs in the listed rows.
    int endResultsCases = 0;
    // Room in memberEndResults for a write to case row `analysisCase`.
    void RoomForEndResults(int analysisCase);
    int memberCount = 0;
    int nodeCount = 0;
    int sectionCount = 0;
    int reactionNodeCount = 0;
    int numOfEquations = 0;
    int numRestrainedDofs = 0;
    int dofTotal = 0;
    int bandWidth = 0;
    float floorLevel = 0.0f;
    double curSectionArea = 0.0, curSectionInertia = 0.0, curSectionMaterial = 0.0;
    // Factorisations since the run began.
    int factorisations = 0;

    // ---- group 2: work values
    float loadDistStart = 0.0f, loadDistEnd = 0.0f;
    int curStartNode = 0, curEndNode = 0;
    float curLength = 0.0f, curLoadStart = 0.0f, curLoadEnd = 0.0f, curLoadValueStart = 0.0f,
          curLoadValueEnd = 0.0f, curIntensityStart = 0.0f, curIntensityEnd = 0.0f, curDx = 0.0f, curDy = 0.0f,
          curAngle = 0.0f;
    float femMomentStart = 0.0f, femMomentEnd = 0.0f, femShearStart = 0.0f, femShearEnd = 0.0f,
          femAxialStart = 0.0f, femAxialEnd = 0.0f, simpleShearStart = 0.0f, simpleShearEnd = 0.0f,
          nodalMomentStart = 0.0f, nodalMomentEnd = 0.0f, nodalShearStart = 0.0f, nodalShearEnd = 0.0f;
    double nodalAxialStart = 0.0, nodalAxialEnd = 0.0;
    int curEquationRow = 0, curEquationCol = 0, curLocalRow = 0, curLocalCol = 0;
    float trapStart = 0.0f, trapLoadedLength = 0.0f, trapShearStart = 0.0f, trapShearEnd = 0.0f,
          trapSimpleShearStart = 0.0f, trapSimpleShearEnd = 0.0f;
    int patternRow = 0;
    float liveLoadPatternFactor = 1.0f;
    int currentPoint = 0;
    // The point load of the support-load cases, kN.
    float supportCaseLoad = 1.0f;
    int analysisStrip = 1;  // the strip whose cases the passes evaluate

    // ---- group 3: working actions
    MultiDimArray<PointActions> pointActions{PointActions{}, 1};
    MultiDimArray<SupportActions> supportActions{SupportActions{}, 1};
    MultiDimArray<PointActions> savedPointActions{PointActions{}, 1};
    MultiDimArray<SupportActions> savedSupportActions{SupportActions{}, 1};

    // ---- group 4: load lists
    MultiDimArray<LoadSegmentRecord> workDistributedLoads{LoadSegmentRecord{}, 10};
    MultiDimArray<PointLoadRecord> workPointMoments{PointLoadRecord{}, 10};
    MultiDimArray<PointLoadRecord> workPointLoads{PointLoadRecord{}, 10};
    int workDistributedCount = 0, workMomentCount = 0, workPointCount = 0;
    MultiDimArray<int> memberLoadCounts{0, 1, 1};                             // [row][1..3]
    MultiDimArray<PointLoadRecord> memberLoadsA{PointLoadRecord{}, 1, 1};     // [row][k] moments
    MultiDimArray<PointLoadRecord> memberLoadsB{PointLoadRecord{}, 1, 1};     // point loads
    MultiDimArray<LoadSegmentRecord> memberLoadsC{LoadSegmentRecord{}, 1, 1}; // distributed
    MultiDimArray<int> patternLoadCounts{0, 1, 1};                            // [row 1..2][1..3]
    MultiDimArray<PointLoadRecord> patternPointMoments{PointLoadRecord{}, 1, 1};
    MultiDimArray<PointLoadRecord> patternPointLoads{PointLoadRecord{}, 1, 1};
    MultiDimArray<LoadSegmentRecord> patternDistributedLoads{LoadSegmentRecord{}, 1, 1};
    MultiDimArray<int> segmentLoadCounts{0, 1, 1, 1};                         // [case][row][1..3]
    MultiDimArray<PointLoadRecord> segmentPointMoments{PointLoadRecord{}, 1, 1, 1};
    MultiDimArray<PointLoadRecord> segmentPointLoads{PointLoadRecord{}, 1, 1, 1};
    MultiDimArray<LoadSegmentRecord> segmentDistributedLoads{LoadSegmentRecord{}, 1, 1, 1};
    MultiDimArray<short> segmentCaseMap{0, 500, 2};                           // [piece][0 case, 1 row]
    MultiDimArray<int> caseMemberLoadCounts{0, 1, 1};                         // [case][1..4]
    CaseRecordRows<MemberLinearLoad> caseDistributedLoads;  // [case][k]: each case's row as long as the loads it placed
    MultiDimArray<MemberPointLoad> casePointLoads{MemberPointLoad{}, 1, 1};
    MultiDimArray<MemberPointMoment> casePointMoments{MemberPointMoment{}, 1, 1};
    CaseRecordRows<MemberLinearLoad> caseMomentDiagrams;  // [case][k]: the tendons' equivalent-load pieces
    MultiDimArray<double> spanStartOffset{0.0, 1};  // [span row]: x of the row's start, m

    // ---- group 5: case groups and their results
    MultiDimArray<int> caseGroupTable{0, 9, 3};  // [group][1 count, 2 first case]
    MultiDimArray<PointActions> loadCasePointActions{PointActions{}, 1, 1, 1, 1};     // [case][set][strip-1][point]
    MultiDimArray<SupportActions> loadCaseSupportActions{SupportActions{}, 1, 1, 1};  // [case][set][support]
    MultiDimArray<PointActions> unitSpanPointActions{PointActions{}, 1, 1, 1, 1};
    MultiDimArray<SupportActions> unitSpanSupportActions{SupportActions{}, 1, 1, 1};
    MultiDimArray<PointActions> prestressPointActions{PointActions{}, 1, 1, 1, 1};    // [stage][0 total, 1 secondary][strip-1][point]
    MultiDimArray<SupportActions> prestressSupportActions{SupportActions{}, 1, 1, 1};
    MultiDimArray<PointActions> liveCasePointActions{PointActions{}, 1, 1, 1, 1};
    MultiDimArray<SupportActions> liveCaseSupportActions{SupportActions{}, 1, 1, 1};
    MultiDimArray<PointActions> alternateSpanPointActions{PointActions{}, 1, 1, 1, 1};
    MultiDimArray<SupportActions> alternateSpanSupportActions{SupportActions{}, 1, 1, 1};
    MultiDimArray<PointActions> supportCasePointActions{PointActions{}, 1, 1, 1};      // [strip-1][point][case]
    MultiDimArray<SupportActions> supportCaseSupportActions{SupportActions{}, 1, 6};   // [support][case]
    MultiDimArray<float> supportCaseSpanEnds{0.0f, 1, 1, 3};      // [case][span row][1 start, 2 end]
    MultiDimArray<float> supportCaseSupportValues{0.0f, 1, 1, 3}; // [case][support][1 below, 2 above]
    MultiDimArray<float> spanStartValue{0.0f, 1};  // [span row]: moment at the start (sagging positive)
    MultiDimArray<float> spanEndValue{0.0f, 1};    // moment at the end
    MultiDimArray<float> spanValueSum{0.0f, 1};    // upward end reaction at the start
    MultiDimArray<float> spanLoadTotal{0.0f, 1};   // upward end reaction at the end
    MultiDimArray<float> tendonSecondaryActions{0.0f, 1, 1, 1, 2, 8};  // [tendon][strip-1][span][end][quantity]
    int analysisCaseCount = 0;
    // The inputs and the items a calculation reads, looked up once for the
    // whole of it (Calculate) or for a pass over every point of a case
    // (EvaluateCaseFromLoads); null outside, where every read looks them up.
    InSpansDataSet* passSpans = nullptr;
    OutXLocation* passPoints = nullptr;
    InGeneralDataSet* passGeneral = nullptr;
    InLoadsDataSet* passLoads = nullptr;
    InPrestressDataSet* passPrestress = nullptr;
    OutPrestressForces* passForces = nullptr;

    // ---- group 6: envelopes of single load types
    MultiDimArray<PointActions> movingLoadPointEnvelope{PointActions{}, 1, 1, 1, 1};     // [moving case-1][strip-1][point][slot]
    MultiDimArray<SupportActions> movingLoadSupportEnvelope{SupportActions{}, 1, 1, 1};  // [moving case-1][support][slot]
    MultiDimArray<float> movingLoadLocation{0.0f, 1, 1, 1, 1};
    MultiDimArray<PointActions> liveSegmentPointEnvelope{PointActions{}, 1, 1, 1, 1};    // [live case-1 | combined][strip-1][point][slot]
    MultiDimArray<SupportActions> liveSegmentSupportEnvelope{SupportActions{}, 1, 1, 1};
    short liveSegmentCaseCount = 0;

    // ---- group 6: envelopes of the lateral and live load families
    // [strip-1][point][slot 0..3] and [support][slot 0..3]: slots 0/1 the
    // least/greatest moment (at a support column moment), 2/3 the least/
    // greatest shear (reaction).
    MultiDimArray<PointActions> livePointEnvelope{PointActions{}, 1, 1, 1};
    MultiDimArray<SupportActions> liveSupportEnvelope{SupportActions{}, 1, 1};
    MultiDimArray<PointActions> liveCasePointEnvelope{PointActions{}, 1, 1, 1};
    MultiDimArray<SupportActions> liveCaseSupportEnvelope{SupportActions{}, 1, 1};
    MultiDimArray<PointActions> windPointEnvelope{PointActions{}, 1, 1, 1};
    MultiDimArray<SupportActions> windSupportEnvelope{SupportActions{}, 1, 1};
    MultiDimArray<PointActions> quakePointEnvelope{PointActions{}, 1, 1, 1};
    MultiDimArray<SupportActions> quakeSupportEnvelope{SupportActions{}, 1, 1};
    // The loaded-span live-load patterns: [span][type][strip-1][point] and
    // [span][type][support]; type 0 the adjacent pair from the span, 1 the
    // span and its alternates, and for the codes that pattern the dead load
    // 2 the dead load on the spans type 1 leaves unloaded, 3 (CP 2013) the
    // dead load on every span but the pair.
    MultiDimArray<PointActions> patternPointActions{PointActions{}, 1, 1, 1, 1};
    MultiDimArray<SupportActions> patternSupportActions{SupportActions{}, 1, 1, 1};

    // ---- group 7: combination envelopes ([strip-1][point][slot],
    // [support][slot]; ±1e31 marks a slot no combination reached)
    MultiDimArray<PointActions> ultimateAuxPoints{PointActions{}, 1, 1, 2};
    MultiDimArray<PointActions> ultimatePointEnvelope{PointActions{}, 1, 1, 13};
    MultiDimArray<SupportActions> ultimateSupportEnvelope{SupportActions{}, 1, 13};
    MultiDimArray<PointActions> servicePointEnvelope{PointActions{}, 1, 1, 8};
    MultiDimArray<SupportActions> serviceSupportEnvelope{SupportActions{}, 1, 8};
    MultiDimArray<PointActions> permanentPointEnvelope{PointActions{}, 1, 1, 4};
    MultiDimArray<SupportActions> permanentSupportEnvelope{SupportActions{}, 1, 4};
    MultiDimArray<PointActions> characteristicPointEnvelope{PointActions{}, 1, 1, 8};
    MultiDimArray<SupportActions> characteristicSupportEnvelope{SupportActions{}, 1, 8};
    MultiDimArray<PointActions> transferPointEnvelope{PointActions{}, 1, 1, 2};
    MultiDimArray<SupportActions> transferSupportEnvelope{SupportActions{}, 1, 2};
    MultiDimArray<PointActions> preExistingPointEnvelope{PointActions{}, 1, 1, 2};
    MultiDimArray<SupportActions> preExistingSupportEnvelope{SupportActions{}, 1, 2};
    MultiDimArray<PointActions> constructionPointEnvelope{PointActions{}, 1, 1, 2};
    MultiDimArray<SupportActions> constructionSupportEnvelope{SupportActions{}, 1, 2};
    MultiDimArray<PointActions> deflectionPointEnvelope{PointActions{}, 1, 1, 1, 6};   // [mode][strip-1][point][slot]
    MultiDimArray<SupportActions> deflectionSupportEnvelope{SupportActions{}, 1, 1, 6};  // [mode][support][slot]
    // The ultimate pattern envelope (the ultimate combinations with the
    // alternating live load at the code's fraction), rebuilt by every run.
    MultiDimArray<PointActions> ultimatePatternEnvelopePoints{PointActions{}, 1, 1, 2};
    MultiDimArray<SupportActions> ultimatePatternEnvelopeSupports{SupportActions{}, 1, 2};
    // The unfactored gravity envelope of the ultimate combinations (slot 0
    // least, 1 greatest moment), kept in the frame file.
    MultiDimArray<PointActions> twoSlotPointEnvelope{PointActions{}, 1, 1, 2};
    MultiDimArray<SupportActions> twoSlotSupportEnvelope{SupportActions{}, 1, 2};
    // The moment redistribution table [strip-1][span][end 0 left, 1 right]
    // [0 change, 1 reference, then redistributed moment] and the envelope
    // slot whose moments are redistributed (-1 until worked out).
    MultiDimArray<float> redistributionMoments{0.0f, 1, 1, 2, 2};
    short redistributionSlot = -1;
    // The reversal flags of the combination classified last.
    int liveEnvelopeInCombination = 0;
    int windEnvelopeInCombination = 0;
    int quakeEnvelopeInCombination = 0;

    // ---- group 8: scalars
    float extremes[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // maxA, minA, maxB, minB
    short liveLoadCase = 0;
    // The dead-load case of the pattern arrangements that load the unloaded
    // spans with the nominal dead load (BS 8110, CP 65, CP 2013), and the
    // case whose combination factor f takes the dead load of those spans
    // down by 1 - f; -1 for none.
    short standardPatternCase = -1;
    short patternReductionCase = -1;
    short deflectionPatterns = 0;
    short numLivePatterns = 0;

private:
    // The case of row g, its number n within the row, from an analysis
    // case number; 0 when none.
    int CaseRow(int analysisCase, int* indexInRow) const;
    // The support actions of case n at support k from the solution.
    SupportActions CaseSupportActions(int analysisCase, int support);
    SupportActions MovingPositionSupportActions(int analysisCase, int support);
    void EvaluateCaseFromLoads(int analysisCase, MultiDimArray<PointActions>& points,
                               MultiDimArray<SupportActions>& supports, int slot, bool updateExtremes);
    // The centroid depth of the strip's section at x in span row s.
    float CentroidDepthAt(int strip, int span, float x, bool spanStart, bool spanEnd);
    // The same at calculation point p of span row s, found once per
    // prestress pass: every tendon and stage of the pass reads the same
    // sections (sectionDepthsOfPass [strip][point], NaN until found; empty
    // outside the pass). In a stiffness run they are kept from pass to pass
    // (sectionDepthsOfRun; the run's sections do not change inside it) and
    // let go at its end.
    float PointCentroidDepth(int strip, int span, int point);
    std::vector<float> sectionDepthsOfPass;
    // The same at the start (end 1) or the end (end 2) of span row s, just
    // inside it (spanEndDepthsOfPass [strip][span row][end - 1]).
    float SpanEndCentroidDepth(int strip, int span, int end, float x);
    std::vector<float> spanEndDepthsOfPass;
    // The centroids of the section model's points that CentroidDepthAt
    // measured in the stiffness run's passes, by [strip][model point]
    // [side - 1], each with the span row it was measured for (none: span
    // -1; empty outside the run).
    struct PassCentroid {
        int span = -1;
        float centroid = 0.0f;
    };
    std::vector<PassCentroid> centroidsOfPass;
    bool sectionDepthsOfRun = false;
    // The three tables sized for the frame's strips, points and span rows,
    // every depth and centroid not yet found; and emptied.
    void KeepSectionDepths();
    void ForgetSectionDepths();
    // The support width factor of a tendon at a location.
    float TendonWidthFactor(int tendon, int strip, float x);
    template <class Record>
    void AppendPatternLoad(int row, const Record& source, MultiDimArray<Record>& list, MultiDimArray<int>& counts,
                           int column);
    // The loads of loadCase on span row `span` appended to row patternRow.
    void AppendSpanLoads(int loadCase, int span, MultiDimArray<int>& counts,
                         MultiDimArray<LoadSegmentRecord>& distributed, MultiDimArray<PointLoadRecord>& points,
                         MultiDimArray<PointLoadRecord>& moments);
    // The factor of the patterned live load (1 for the codes whose
    // unit-span cases carry the dead-load rows).
    float PatternFactor();
    // One row of a row list into the work lists: row i0 of a two-index
    // list (i1 < 0) or row (i0, i1) of a three-index one.
    template <class CountTable, class Distributed, class Concentrated>
    void CopyLoadRow(const CountTable& counts, const Distributed& distributed, const Concentrated& points,
                     const Concentrated& moments, int i0, int i1);

public:
    // The span rows of the frame (first and last) and the points of a row.
    void SpanRows(int& first, int& last);
    int RowFirstPoint(int row) const;
    int RowLastPoint(int row) const;
    // The peak search of a span's ultimate envelope: the point of its
    // extreme span moment, with its search bounds; false when the span's
    // points are not laid out for it.
    bool FindSpanPeak(int span, int strip, bool stripTwoRule, int& pos, int& lo, int& hi);
    // Folds a result into the ultimate envelope, after the moment
    // redistribution when the second pass of the ultimate combinations runs.
    void FoldUltimateResult(int strip, int firstSpan, int lastSpan, int slotBase, int flag);
    // One pass of the reversing and envelope cases (selector 0 by moment,
    // 1 by shear; mode 0 minimum, 1 maximum) of a combination of `kind`.
    // With liveFromSegments every live-load case of the combination takes
    // the segment envelope instead.
    void AddSpecialCasesPass(int kind, int strip, int combination, int skipLiveLoad, int byShear, int mode,
                             int selector, bool liveFromSegments = false);
    // The plain sum of an ultimate combination; true when it holds a wind
    // or earthquake case (an earthquake case in the seismic passes).
    bool SumUltimateCombination(int strip, int combination, int seismicPass);
    // The working actions that SumUltimateCombination(strip, combination, 0)
    // leaves, kept by the ultimate combinations for the ultimate pattern
    // envelope of the same run of the combination driver, which takes the
    // same sums: whole copies of the working points and supports, the
    // combinations' strips in turn. Kept only while the driver runs (it
    // sets the state 1 on starting, the ultimate combinations 2 once every
    // sum is kept, the driver 0 on leaving), so that the inputs
    // cannot change between the keeping and the taking; a step run by
    // itself sums afresh.
    struct KeptSums {
        std::vector<PointActions> points;
        std::vector<SupportActions> supports;
        int state = 0;
        int combinations = 0, strips = 0, pointCount = 0, supportCount = 0;
    };
    KeptSums keptUltimateSums;
    void KeepUltimateSum(int strip, int combination);
    // The working actions of the kept sum, or false (and nothing changed)
    // when none is kept for them.
    bool TakeKeptUltimateSum(int strip, int combination);
    // The plain sum of a service combination of kind 2, 3 or 8.
    bool SumServiceCombination(int kind, int strip, int combination, bool patternFrame);
    // The envelope start values of slots slotBase..+3 (+1 when
    // momentsOnly): the no-value markers, or 0 (a kind without
    // combinations).
    void StartEnvelope(MultiDimArray<PointActions>& points, MultiDimArray<SupportActions>& supports, int slotBase,
                       bool momentsOnly, bool markers);
    // The folds of a service envelope (slots 0..3, companions at +offset).
    void FoldEnvelope(MultiDimArray<PointActions>& points, MultiDimArray<SupportActions>& supports, int strip,
                      int companionOffset, bool byShear);
    // The sums of the transfer, pre-existing and construction kinds.
    int SumStageCombinations(int kind, MultiDimArray<PointActions>& points, MultiDimArray<SupportActions>& supports);
    // The lateral and live envelopes from their source results.
    void MergeEnvelopeRecord(MultiDimArray<PointActions>& points, MultiDimArray<SupportActions>& supports,
                             const PointActions* pointSource, const SupportActions* supportSource, int strip,
                             int point, int support, bool total, bool momentsOnly);
    void BuildFamilyEnvelope(int typeA, int typeB, MultiDimArray<PointActions>& points,
                             MultiDimArray<SupportActions>& supports, bool withMoving);
};
