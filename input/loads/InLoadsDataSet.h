// The loads of the frame (data item 9): load cases, the loads of every
// kind in each case, moment/shear diagrams and envelopes, moving-load
// settings, the eight tables of load combinations, the building type with
// its load factors, the lateral distribution, and what the load
// calculations derive from them: the load segments of the distributed
// loads, the same cut into span load segments for the frame analysis, and
// the generated positions of the moving-load cases.
//
// Grids: 9 load cases, 10 combinations (group), 11 lateral distribution,
// 96-104 and 201-204 the loads of one load case (sub = case - 1),
// 105-109, 205, 206, 267 the combinations of kinds 1 to 8. Id 124 marks all
// load grids of a case and the loads graphics view (88).
//
// Numbering: load cases 1..numOfLoadCases; every per-case table has
// numOfLoadCases + 1 rows and row 0 holds no case. Loads, diagram points
// and combination rows count from 1 in the tables (grid record r is entry
// r + 1). Locations are a reference column k and a distance from it: the
// column stands at the start of span slot k of the spans data set.
//
// Load kinds (copy buffer and load views): 0 line (96), 1 panel (97),
// 2 area (98), 3 point (99), 4 moment (100), 5 moving line (201), 6 moving
// area (202), 7 moving point (203). Counts per case in loadCount[case]: 1
// line, 2 point, 3 moment, 6 area, 7 panel, 8 load segments, 9 span load
// segments; row 0 holds in [0][1] and [0][7] the generated self-weight line
// and panel loads at the head of the Self Weight case. movingLoadCount: 1
// line, 2 point, 3 moment, 6 area.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/dataset/FrameItemDataSet.h"
#include "foundation/MultiDimArray.h"
#include "input/loads/LoadRecords.h"


// Where the load factors stand in the design-code file: the item, the
// grid of the ultimate factors and the grid of the partial factors with
// its wind and snow fields.
namespace loadfactors {
inline constexpr int kLoadFactorItem = 23;
inline constexpr int kUltimateFactorGrid = 23;
inline constexpr int kPartialFactorGrid = 130;
inline constexpr int kWindPartialField = 8;
inline constexpr int kSnowPartialField = 9;
}  // namespace loadfactors

class FrameDataSets;
class FrameModel;
class InGeneralDataSet;
class InSpansDataSet;
struct NewFrameSettings;

// What the factor rules of the combinations read: the load factors, the
// design-code family, the Eurocode basis and whether the frame's code is
// IS 456.
struct LoadFactorRuleInputs {
    float gPlus, gMinus, q, w, e, tc, tm, ts, tl, wc, ws, wl, sc, ss, sl;
    int family;
    bool eurocodeB;  // Eurocode 2 under "Eqns 6.10a and 6.10b"
    bool is456;
};

// The frame model the loads data set owns (mode 3): copied with the data
// set, and bound again when a copy moves to another container. It is made
// at its first use: a container thrown away before its loads are
// calculated (a file refused early) never makes it.
class LoadModelHolder {
public:
    LoadModelHolder() = default;
    explicit LoadModelHolder(FrameDataSets* sets);
    LoadModelHolder(const LoadModelHolder& other);
    LoadModelHolder& operator=(const LoadModelHolder& other);
    LoadModelHolder(LoadModelHolder&& other) noexcept;
    LoadModelHolder& operator=(LoadModelHolder&& other) noexcept;
    ~LoadModelHolder();
    // The model (made now when it is still to be made); null for a holder
    // made without a container.
    FrameModel* get() const;
    // A copy of the model bound to the container (null: keeps its own).
    void Rebind(FrameDataSets* sets);

private:
    mutable std::unique_ptr<FrameModel> model_;
    // The container of the model still to be made (null once made).
    mutable FrameDataSets* pendingSets_ = nullptr;
};

// The texts "1".."300" that head the rows of the load grids. Every loads
// data set reads one table made once; a data set asked for a cell's handle
// (which the grid may write through) is given a copy of its own first, so
// that a write reaches its own rows alone, as when each made its own.
class LoadRowNumbers {
public:
    // The shared table the data sets made for a new frame head their rows
    // with.
    static LoadRowNumbers Standard();
    int GetExtent(int k) const { return table_ ? table_->GetExtent(k) : 0; }
    int GetNumDims() const { return table_ ? table_->GetNumDims() : 0; }
    CStr Get(int i) const { return table_ ? table_->Get(i) : CStr(); }
    // The writable element (see MultiDimArray::At) of this data set's own
    // table.
    CStr& At(int i) { return Own().At(i); }

private:
    MultiDimArray<CStr>& Own();
    std::shared_ptr<MultiDimArray<CStr>> table_;
};

// The building-type dialog's values (SetBuildingType).
struct BuildingTypeChoice {
    short buildingType = 2053;  // 2051..2058, 2060 user-defined
    float prestressAdverse = 0, prestressBeneficial = 0;
    float deadAdverse = 0, deadBeneficial = 0;
    float live = 0, wind = 0, earthquake = 0;
    float tc = 0, tm = 0, ts = 0, tl = 0;
};

class InLoadsDataSet : public FrameItemDataSet {
public:
    // "The nominated load is completely outside the frame. ..."
    static constexpr int kMsgOutsideFrame = 33027;
    // Grid and view ids.
    enum : int {
        kLoadCaseGrid = 9,
        kCombinationGroup = 10,
        kLateralGrid = 11,
        kLineGrid = 96,
        kPanelGrid = 97,
        kAreaGrid = 98,
        kPointGrid = 99,
        kMomentGrid = 100,
        kMovingLineGrid = 201,
        kMovingAreaGrid = 202,
        kMovingPointGrid = 203,
        kMovingSettingsGrid = 204,
        kLoadGridGroup = 124,
        kLoadsGraphicsView = 88,
    };
    // Load types (list 21340).
    enum : short {
        kSelfWeight = 0,
        kInitialDead = 1,
        kExtraDead = 2,
        kLiveLoad = 3,
        kAlternateLive = 4,
        kWindLoad = 5,
        kEarthquakeLoad = 6,
        kSnowLoad = 7,
        kAlternateWind = 8,
        kAlternateEarthquake = 9,
        kOtherNormal = 10,
        kOtherSupportStrip = 11,
    };
    // Combination kinds (index of combinationCount).
    enum : int {
        kUltimate = 1,
        kShortTerm = 2,
        kPermanent = 3,
        kDeflection = 4,
        kTransfer = 5,
        kPreExisting = 6,
        kConstruction = 7,
        kCharacteristic = 8,
    };
    // The type code of a combination row the user added.
    static constexpr short kUserComboType = 50;

    // A data set for a frame of the container (the settings are applied
    // later, by ApplyNewFrameSettings).
    InLoadsDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    // Every table empty; only for a copy that is assigned right after.
    InLoadsDataSet();
    InLoadsDataSet(const InLoadsDataSet&) = default;
    InLoadsDataSet& operator=(const InLoadsDataSet&) = default;
    // Takes back the copy a refused record leaves (the load model included).
    InLoadsDataSet& operator=(InLoadsDataSet&&) = default;
    ~InLoadsDataSet() override;

    // ------------------------------------------------ data item
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;
    // Copies the load factors of the design code (item 23) and makes the
    // default combinations again; highlight is the highlightChanges of the
    // call.
    void OnGeneralDataChanged(int highlight) override;

    // ------------------------------------------------ cell interface
    int GetOwnerGridId(int gridId) override;
    bool IsRecordPerRow(int gridId) override { return gridId != kMovingSettingsGrid; }
    bool GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub, DocView* view) override;
    bool StoresOnlySoundNumbers() override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    int GetCellState(int col, int row, int gridId, int sub, DocView* view) override;
    // Why a greyed cell takes no value (empty where it takes one).
    std::string GetDisabledReason(int col, int row, int gridId, int sub) override;
    bool IsCellValueValid(int col, int row, int gridId, int sub, DocView* view) override;
    bool OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;
    // Check Logic: every problem of the loads posted with its cell; false
    // when anything was posted, warnings included.
    bool CheckInput() override;
    // The row titles of grid 11: "LC"/"LE", the span numbers, "RC"/"RE".
    void BuildLateralRowTitles();

    // ------------------------------------------------ the container's calls
    // Rebuilds the data set's own model; with flag 1 also the self-weight
    // case and every load case. Empties the copy buffer. A first build of
    // the model is a copy of builtLike (the input model just built for the
    // first time, nothing changed since) where their builds agree
    // (FrameModel::RecalculateLike tells).
    void Recalculate(int flag, const FrameModel* builtLike = nullptr);
    // Rebuilds the generated rows of the first Self Weight case and returns
    // it (0 when there is none); marks the load grids stale.
    int UpdateSelfWeightLoadCase();
    // The general data's material, unit weight or self-weight definition
    // changed: the self weight, its case's segments and the tendons follow.
    void OnSelfWeightInputsChanged();
    // The generated rows of a case, rebuilt from the load model's sections;
    // the user's rows of the case stand behind them again.
    void CalculateSelfWeightLoads(short loadCase);
    void AddSelfWeightLineLoad(short loadCase, const float loads[2], float x1, float x2, short span);
    void AddSelfWeightPanelLoad(short loadCase, const float loads[2], float x1, float x2, short span);
    // ------------------------------------------------ the loads follow the spans
    // After the length of span slot `span` changed (its old end lengths in
    // the spans' saved end lengths): every load case brought back into the
    // frame.
    void FitLoadsToSpan(short span);
    void FitLineLoads(short loadCase, short span);
    void FitAreaLoads(short loadCase, short span);
    void FitPanelLoads(short loadCase, short span);
    void FitPointAndMomentLoads(short loadCase, short span);
    void FitPointAndMomentLoadsToSpan(short loadCase, short span);
    void RescaleDiagramPoints(short loadCase, short span);
    void NormaliseMovingLoadExtents(short loadCase);
    short GetLineLoadCount(short caseIndex) const;
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;
    // Two default points (0 and the span's length) for a span with fewer.
    void InitDiagramSpan(short loadCase, short span, bool highlight);
    void InsertDiagramSpans(int at, int count, int makeLeftCantilever, int makeRightCantilever);
    void RemoveDiagramSpans(int at, int removeRightSupports, int count);
    void ShiftPointLoadsOnDelete(short loadCase, int at, int oldSpanCount, int count);
    void ShiftMomentLoadsOnDelete(short loadCase, int at, int oldSpanCount, int count);
    void ShiftMovingExtentsOnInsert(short loadCase, int at, int count);
    void ShiftMovingExtentsOnDelete(short loadCase, int at, int oldSpanCount, int count);
    // The first Self Weight case (0: none) and the number of generated rows
    // at the head of a case's line (1) or panel (7) table.
    int FirstSelfWeightCase() const;
    int GeneratedRows(short loadCase, int countKind) const;
    struct DistributedKind;
    // ------------------------------------------------ legacy frame text file
    // The loads section: pass 1 reads it, pass 0 steps over it and removes
    // the load cases that stayed empty. A damaged section fails the
    // archive and leaves the data set as it was.
    void ReadLegacyText(Archive& ar, short pass, float legacyVersion, int secondPass);
    // The legacy combination tables into the eight combination tables.
    void ConvertLegacyCombinations(int flag);
    struct LegacyCounts;

    // ------------------------------------------------ lateral distribution
    // The default percentages of the span slots first..last into grid 11
    // (changed values marked); nothing when a slot lies outside the frame.
    void SetDefaultLateralDistribution(int first, int last);
    // Every slot's defaults (the command Reset Lateral Distribution Factors).
    void ResetLateralDistribution();
    // The direct design method's defaults of the slots first..last into
    // defaultColumnStripPercent and defaultBeamMomentPercent.
    void CalculateDefaultLateralDistribution(short first, short last);
    void CalculateSpanInertias();
    // The torsional constants of the two end supports.
    void CalculateTorsionalConstants();
    // Column-strip fractions of the direct design method (alphaRatio is
    // (Ib/Is)(l2/l1), spanRatio l2/l1).
    static float InteriorNegativeColumnStripFraction(float slabI, float beamI, float alphaRatio, float spanRatio);
    static float PositiveColumnStripFraction(float slabI, float beamI, float l1, float l2);
    float ExteriorNegativeColumnStripFraction(float slabI, float beamI, float alphaRatio, float torsionArgument,
                                              float spanRatio, short support) const;
    // The 0-based row of a span slot in the grids that list slots, and back.
    short SpanToRow(short span) const;
    short RowToSpan(short row) const;
    // A new frame made by the New Frame command: a case with one panel load
    // over the whole frame for each of the dead and live loads given, the
    // building type, its load factors and default combinations, the
    // combination grids' column counts.
    void ApplyNewFrameSettings(const NewFrameSettings& settings);
    // "n. " and the type's label (an Other Load's description, to ten
    // words); with withReversal an envelope's "(Reversal)" after it. The
    // definitions of the cases go along when asked for.
    void GetLoadCaseTitles(std::vector<std::string>& titles, bool withReversal = false,
                           std::vector<short>* definitions = nullptr) const;
    // The header texts of a combination grid (105-109, 205, 206, 267): the
    // header column, the description, the prestress column(s), then the
    // load-case titles; empty for any other grid.
    void GetCombinationColumnTitles(int gridId, std::vector<std::string>& titles) const;
    // True when a load case with the live-load deflection flag has span
    // load segments.
    bool HasLiveLoadDeflectionCase() const;

    // ------------------------------------------------ geometry of the frame
    // The first and last span slot a load from startX to endX covers
    // (locations along the frame); returns the last. A concentrated load on
    // a support gives the slots on both sides of it. A start or end beyond
    // the frame's ends gives the first or last slot.
    short FindLoadSpans(float startX, float endX, short* firstSpan, short* lastSpan);
    // Re-expresses a location from the column at or before it; 1 when the
    // column changed.
    int NormaliseLoadLocation(int loadCase, short* column, float* distance);
    // The location of a column (start of span slot k).
    float ColumnX(int column) const;
    // Frame start and end as locations (column, distance).
    void GetFrameStart(short* column, float* distance) const;
    void GetFrameEnd(short* column, float* distance) const;

    // ------------------------------------------------ load cases
    // Inserts a load case (position: 0-based current row of grid 9, -1 to
    // append; load type -1 lets the data set choose); returns 1.
    int InsertLoadCase(short position, short loadType);
    // Recalculates the load segments and span load segments of one case.
    int UpdateLoadCase(short loadCase);
    void UpdateAllLoadCases();
    void RecalculateAllLoadCases() { UpdateAllLoadCases(); }
    void BuildSpanLoadSegments(short loadCase) { BuildSpanLoadSegments(loadCase, true); }
    // The load segments and span load segments of every case made again
    // from the loads the pages show, the loads themselves left as they are
    // (a point or moment load keeps the place its record gives): what a
    // file holds of the pieces is never calculated.
    void RemakeLoadPieces();
    // With normalisePoints the point and moment loads are moved into the
    // span slot that holds them as well.
    void BuildSpanLoadSegments(short loadCase, bool normalisePoints);
    void AddSpanLoadSegment(short loadCase, short span, float x1, float w1, float x2, float w2,
                            float liveLoadReduction, float impactFactor);
    void NormalisePointLocation(short loadCase, PointLoadRecord& record);
    // Load segments from the distributed loads.
    void BuildLineLoadSegments(short loadCase);
    void BuildPanelLoadSegments(short loadCase);
    void BuildAreaLoadSegments(short loadCase);
    void AddPanelLoadPiece(short loadCase, float x1, float w1, float x2, float w2, float liveLoadReduction,
                           float impactFactor, short sourceRow);
    void AddPanelLoadSegment(short loadCase, float x1, float w1, float x2, float w2, float liveLoadReduction,
                             float impactFactor, short sourceRow);
    float RebaseDistance(short toColumn, short fromColumn, float distance) const;

    // ------------------------------------------------ insertion (row: in the
    // 0-based index the new load goes before, -1 appends; out the 1-based
    // row; the result is that row, or 0 when the load was refused)
    short InsertLineLoad(short loadCase, short& row, short leftRefColumn, short rightRefColumn, float leftDistance,
                         float rightDistance, float leftLoad, float rightLoad);
    short InsertPanelLoad(short loadCase, short& row, short leftRefColumn, short rightRefColumn, float leftDistance,
                          float rightDistance, float leftLoad, float rightLoad);
    short InsertAreaLoad(short loadCase, short& row, short leftRefColumn, short rightRefColumn, float leftDistance,
                         float rightDistance, float load, float leftWidth, float rightWidth);
    short InsertPointLoad(short loadCase, short& row, short refColumn, float distance, float load, float loadLength);
    short InsertMovingLineLoad(short loadCase, short& row, float gap, float length, float leftLoad, float rightLoad);
    short InsertMovingAreaLoad(short loadCase, short& row, float gap, float length, float load, float leftWidth,
                               float rightWidth);
    short InsertMovingPointLoad(short loadCase, short& row, float gap, float load, float loadLength);
    // ------------------------------------------------ load-entry commands of
    // the load views (caseIndex: the 0-based load case; row: the 0-based row
    // the new loads go before, -1 appends; gridId picks the moving table
    // where a body serves both). The result is the 1-based row of the first
    // new load, 0 or less when none was added (-1: a concentrated load of no
    // length). Tables of the multiple-load dialogs hold value v of entry i
    // in table[v][i].
    static constexpr int kMaxEntryRows = 12;
    static constexpr int kMaxLoadsPerKind = 1000;
    static constexpr int kMaxLoadCases = 100;
    static constexpr int kMaxCombinations = 100;
    int AddGeneralTrapezoidalLineLoad(int gridId, short caseIndex, short row, short startColumn, short endColumn,
                                      float startDistance, float endDistance, float startLoad, float endLoad);
    int AddGeneralTrapezoidalPanelLoad(short caseIndex, short row, short startColumn, short endColumn,
                                       float startDistance, float endDistance, float startLoad, float endLoad);
    int AddGeneralTrapezoidalAreaLoad(int gridId, short caseIndex, short row, short startColumn, short endColumn,
                                      float startDistance, float endDistance, float load, float startWidth,
                                      float endWidth);
    int AddMultipleTrapezoidalLineLoads(int gridId, short caseIndex, short row, const float table[][kMaxEntryRows],
                                        short refColumn, float location);
    int AddMultipleTrapezoidalPanelLoads(short caseIndex, short row, const float table[][kMaxEntryRows],
                                         short refColumn, float location);
    int AddMultipleTrapezoidalAreaLoads(int gridId, short caseIndex, short row, const float table[][kMaxEntryRows],
                                        short refColumn, float location);
    int AddConcentratedLineLoad(int gridId, short caseIndex, short row, short refColumn, float distance, float load,
                                float length);
    int AddConcentratedPanelLoad(short caseIndex, short row, short refColumn, float distance, float load,
                                 float length);
    int AddConcentratedAreaLoad(int gridId, short caseIndex, short row, short refColumn, float distance, float load,
                                float length, float width);
    int AddFullLengthLineLoad(short caseIndex, short row, float startLoad, float endLoad);
    int AddFullLengthPanelLoad(short caseIndex, short row, float startLoad, float endLoad);
    int AddFullLengthAreaLoad(short caseIndex, short row, float load, float startWidth, float endWidth);
    // From column firstColumn to column lastColumn (a span s: s, s + 1).
    int AddLineLoadOnSpans(short caseIndex, short row, short firstColumn, short lastColumn, float startLoad,
                           float endLoad);
    int AddPanelLoadOnSpans(short caseIndex, short row, short firstColumn, short lastColumn, float startLoad,
                            float endLoad);
    int AddAreaLoadOnSpans(short caseIndex, short row, short firstColumn, short lastColumn, float load,
                           float startWidth, float endWidth);
    int AddSinglePointLoad(int gridId, short caseIndex, short row, short refColumn, float distance, float load,
                           float length);
    int AddMultiplePointLoads(int gridId, short caseIndex, short row, const float table[][kMaxEntryRows],
                              short refColumn);
    int AddPointMoment(short caseIndex, short row, short refColumn, float distance, float moment);
    // Add Number of Loads: count default rows at the row (the row of the first).
    int AddBlankLineLoads(int gridId, short caseIndex, short row, int count);
    int AddBlankPanelLoads(short caseIndex, short row, int count);
    int AddBlankAreaLoads(int gridId, short caseIndex, short row, int count);
    int AddBlankPointLoads(int gridId, short caseIndex, short row, int count);
    int AddBlankMomentLoads(short caseIndex, short row, int count);
    // The rows a load grid (96-100, 201-203) shows for a 1-based case.
    int GetLoadRowCount(int gridId, short loadCase) const;
    // The kind's table of the 0-based case holds the most loads the
    // dialog-based add commands may add to.
    bool IsAtLoadLimit(int gridId, short caseIndex) const;

    // ------------------------------------------------ delete and clear commands
    // Delete load: count loads from the 0-based first index of the 0-based
    // case; the generated self-weight rows stay. The number removed.
    int DeleteLineLoads(int gridId, short caseIndex, short firstIndex, short count);
    int DeletePanelLoads(short caseIndex, short firstIndex, short count);
    int DeleteAreaLoads(int gridId, short caseIndex, short firstIndex, short count);
    int DeletePointLoads(int gridId, short caseIndex, short firstIndex, short count);
    // Add Load Case: InsertLoadCase within the limit of load cases; 0 past it.
    int AddLoadCase(short index, short loadType);
    // Delete Load Case: count cases from the 0-based first; 0 when refused
    // (a Self Weight case first, or a live-load deflection case whose
    // alternates cannot take its flag).
    short DeleteLoadCases(short firstIndex, short count);
    // The combinations' clean-up of one deleted case (0: the prestress
    // factors of every combination cleared).
    void RemoveLoadCaseFromCombinations(short loadCase, short loadType);
    // Clear loads content: the cases stay with their settings, their loads
    // go; 1.
    int ClearLoadCases(short firstIndex, short count);

    // ------------------------------------------------ diagram and envelope points
    // Add moment diagram: count points before the 0-based current point of
    // the span shown; 1 when added.
    int AddDiagramPoints(short caseIndex, short currentIndex, int count);
    // Delete moment diagram: 1 when deleted, 0 when refused (without force
    // the first and the last point of a span stay).
    int DeleteDiagramPoints(short caseIndex, short loadDefinition, short span, short firstIndex, short count,
                            bool force);

    // ------------------------------------------------ combination commands
    // Add load combination of a kind (1 ultimate, 2 short-term, 3 permanent,
    // 8 characteristic) after the 0-based record, -1 appends; 1 when added.
    int AddCombination(int kind, int index);
    // Delete load combination: count records from the 0-based first; 1.
    int DeleteCombinations(int kind, int firstIndex, int count);

    int ClearCopiedLoads();
    // Copy Data: the 0-based rows of a kind (0..7) of a case into the buffer.
    int CopyData(short loadCase, int kind, const std::vector<int>& rows);
    // Paste Data before the 1-based row (0 or less appends); 0 when the
    // buffer holds another kind.
    int PasteData(short loadCase, int kind, short insertRow);
    // Paste Load Case between 0-based load-case rows; 1 when something was
    // copied.
    int PasteLoadCase(short targetIndex, short sourceIndex);
    void MarkInsertedLoad(int gridId, short loadCase, short row);
    // True when Paste Data has loads of the kind (0..7) to paste.
    bool CanPasteData(int kind) const;
    void AddDistinctLocation(short& count, MultiDimArray<float>& locations, float x);
    short ReferToContainingSpan(short column, float offset, float& distance);

    // ------------------------------------------------ removal (1-based case
    // and first row; the number of rows removed)
    int RemoveLineLoads(short loadCase, short firstRow, short count);
    int RemovePanelLoads(short loadCase, short firstRow, short count);
    int RemoveAreaLoads(short loadCase, short firstRow, short count);
    int RemoveMovingLineLoads(short loadCase, short firstRow, short count);
    int RemoveMovingAreaLoads(short loadCase, short firstRow, short count);
    // Grid 99 the point loads, 203 the moving point loads.
    int RemovePointLoads(int gridId, short loadCase, short firstRow, short count);
    // The moment loads (grid 100) of the 0-based case from the 0-based row.
    int DeleteMomentLoads(short caseIndex, short firstIndex, short count);

    // ------------------------------------------------ load-case grid
    // True for the alternate types (Alternate LL, Alternate Wind L,
    // Alternate Eq L).
    bool IsAlternateLoadCase(int loadCase) const;
    // Paste Data of a load view of the kind (0..7) has something to paste.
    bool CanPasteLoads(int kind) const;
    // The case's factor 0 in every row of the eight combination tables.
    void ClearLoadCaseFactors(short loadCase);

    // ------------------------------------------------ combinations
    void UpdateCombinationGridColumns();
    void SetDesignCodeFamily();
    void ApplyLoadCaseFactors(short loadCase);
    // The rows (first..last, 1-based; first 0: none) of each combination
    // kind that default rows were made in.
    struct ComboRowRanges {
        short first[9] = {};
        short last[9] = {};
    };
    void ApplyDefaultFactors(const ComboRowRanges& rowRanges);
    void CopyAlternateCaseFactors(short loadCase);
    void ApplyPrestressFactors();
    void AddPreExistingAndConstructionCombinations();
    void CreateDefaultCombinations();
    void CreateDeadLiveCombinations();
    void CreateWindCombinations();
    void CreateEarthquakeCombinations();
    void CreateSnowCombinations();
    void RemoveUltimateDefaultRows(short firstCode);
    void RemoveShortTermDefaultRows(short firstCode);
    void RemovePermanentDefaultRows(short firstCode);
    void RemoveCharacteristicDefaultRows(short firstCode);
    void PruneUltimateLateralRows(short firstCode, short caseNo, short caseType);
    void ClearPrestressFactors();
    // The factor of one cell by the rule of its kind and of the case's
    // load-type group; loadType is the group's base type (0, 1, 2, 3, 5, 6
    // or 7). Cells the rule leaves alone are not touched.
    void ApplyFactorRule(int kind, short loadType, short row, short column);
    void ApplyPrestressRule(int kind, short row, short column);
    // The factor of every case of the load type in one combination of a
    // kind.
    void SetFactorOfLoadType(int kind, int combination, short loadType, float factor);
    // The building type chosen in its dialog.
    void SetBuildingType(const BuildingTypeChoice& choice);

    // ------------------------------------------------ moving loads
    // Every Moving Loads case turned into generated positions; 1 when every
    // case got positions in each of its directions.
    int GenerateMovingLoadCases();
    // The running number of every Moving Loads case among them, 0 for the
    // other cases; returns their count (the generation's numOfMovingCases,
    // which only the generation sets). The frame file keeps the numbers
    // with the load cases, so they follow every change of the cases (New
    // Frame, a case added or deleted, a load definition changed, a record
    // read or written), and the generation finds them as it would make
    // them: a calculation leaves the stored input as it was.
    short NumberMovingLoadCases();
    // One case and direction; 0 when its sweep cannot move the pattern (no
    // increment), else 1.
    int GenerateMovingLoadPositions(short loadCase, int rightToLeft, short movingCase, int& generatedCount,
                                    int& positionCount);
    // Places the pattern with its reference point at x; 1 when a load
    // landed on the frame (else the position number is given back).
    int PlaceMovingPattern(int& position, short movingCase, float x, float reference, const int* counts,
                           const MultiDimArray<LoadSegmentRecord>& pieces,
                           const MultiDimArray<PointLoadRecord>& pointLoads,
                           const MultiDimArray<PointLoadRecord>& moments);
    short FindSpanAtLocation(float x, int closed);
    // The diagram point nearest a location along the frame (the chart's
    // click): its 0-based record, -1 off the frame, -2 when no span's points
    // bracket it; the span and the point's location are given back.
    short FindDiagramPoint(short caseIndex, float x, float& location, short& span);
    void CollectPatternKeyOffsets(short& count, MultiDimArray<float>& offsets, const int* counts,
                                  const MultiDimArray<LoadSegmentRecord>& pieces,
                                  const MultiDimArray<PointLoadRecord>& pointLoads,
                                  const MultiDimArray<PointLoadRecord>& moments);
    float GetMovingIncrement(float left, float right, short loadCase);

    // ------------------------------------------------ helpers
    InSpansDataSet* Spans() const;
    InGeneralDataSet* General() const;
    FrameModel* GetLoadModel() const { return loadModel.get(); }
    // The factor column of a load case in a combination kind.
    static int CaseColumn(int kind, int loadCase) { return kind == kUltimate ? loadCase + 2 : loadCase + 1; }
    // The three tables of a combination kind.
    MultiDimArray<CStr>& ComboNames(int kind);
    MultiDimArray<short>& ComboTypes(int kind);
    MultiDimArray<float>& ComboFactors(int kind);
    static int ComboGrid(int kind);
    // Whether an ultimate combination takes an Earthquake Load or Alternate
    // Eq L case with a factor: without one an earthquake design has no
    // earthquake actions to design for.
    bool HasEarthquakeCombination() const;

    // ================================================ members
    int diagramSpan = 0;
    short numOfLoadCases = 1;
    MultiDimArray<LoadCaseInfo> loadCaseInfo;  // [case]
    // The buffer of Copy Data / Paste Data.
    short copiedLoadCase = -1;
    int copiedLoadKind = -1;
    MultiDimArray<LineLoadRecord> copiedLineLoads;
    MultiDimArray<AreaLoadRecord> copiedAreaLoads;
    MultiDimArray<PointLoadRecord> copiedPointLoads;
    MultiDimArray<CStr> copiedDescriptions;
    short previousLoadType = 0;
    LoadModelHolder loadModel;
    LoadRowNumbers rowNumbers;             // [0..300]: "1".."300"
    MultiDimArray<CStr> lateralRowTitles;  // [0..numOfSpans + 1]
    // 1: changes the program makes are highlighted and refresh the grids; 0
    // while a data set is built or rebuilt in bulk.
    int notifyViews = 1;
    int32_t reservedInts[8] = {};
    int16_t reservedShorts[8] = {};
    MultiDimArray<float> beamInertia;        // [span]
    MultiDimArray<float> torsionalConstant;  // [column]
    MultiDimArray<float> slabInertia;        // [span]
    // The load-factor family of the design code: 0 AS3600, 1 ACI-318,
    // 2 Eurocode 2, 3 BS 8110, 4 AS1480/81, 10 CSA A23.3.
    int designCodeFamily = 0;
    MultiDimArray<CStr> loadCaseDescription;             // [case]
    MultiDimArray<ColumnActionRecord> columnActions;     // [case][column]
    MultiDimArray<LineLoadRecord> lineLoads;             // [case][row]
    MultiDimArray<LineLoadRecord> movingLineLoads;
    MultiDimArray<AreaLoadRecord> areaLoads;
    MultiDimArray<AreaLoadRecord> movingAreaLoads;
    MultiDimArray<LineLoadRecord> panelLoads;
    MultiDimArray<PointLoadRecord> pointLoads;
    MultiDimArray<PointLoadRecord> momentLoads;
    MultiDimArray<PointLoadRecord> movingPointLoads;
    MultiDimArray<PointLoadRecord> movingMomentLoads;
    MultiDimArray<short> diagramPointCount;              // [case][span]
    MultiDimArray<DiagramPointRecord> spanDiagramPoints; // [case][span][point]
    MultiDimArray<short> loadCount;                      // [case][10]
    MultiDimArray<short> movingLoadCount;                // [case][10]
    MultiDimArray<LoadSegmentRecord> spanLoadSegments;   // [case][segment], count loadCount[case][9]
    MultiDimArray<LoadSegmentRecord> loadSegments;       // [case][segment], count loadCount[case][8]
    MultiDimArray<float> legacySpanTable;                // [column][2k + 3]
    MultiDimArray<CStr> lineLoadDescription;             // [case][row]
    MultiDimArray<CStr> areaLoadDescription;
    MultiDimArray<CStr> panelLoadDescription;
    MultiDimArray<CStr> pointLoadDescription;
    MultiDimArray<CStr> momentLoadDescription;
    MultiDimArray<CStr> movingMomentLoadDescription;
    MultiDimArray<CStr> movingPointLoadDescription;
    MultiDimArray<CStr> movingLineLoadDescription;
    MultiDimArray<CStr> movingAreaLoadDescription;
    MultiDimArray<short> combinationCount;  // [kind 0..8]
    // Per combination kind: names [row], type codes [row], factors
    // [row][0..n+2]. Ultimate: columns 1, 2 the secondary prestress factors,
    // case c in column c + 2; the others: column 1 the prestress factor,
    // case c in column c + 1.
    MultiDimArray<CStr> ultimateComboName;
    MultiDimArray<short> ultimateComboType;
    MultiDimArray<float> ultimateComboFactor;
    MultiDimArray<CStr> shortTermComboName;
    MultiDimArray<short> shortTermComboType;
    MultiDimArray<float> shortTermComboFactor;
    MultiDimArray<CStr> characteristicComboName;
    MultiDimArray<short> characteristicComboType;
    MultiDimArray<float> characteristicComboFactor;
    MultiDimArray<CStr> permanentComboName;
    MultiDimArray<short> permanentComboType;
    MultiDimArray<float> permanentComboFactor;
    MultiDimArray<CStr> deflectionComboName;
    MultiDimArray<short> deflectionComboType;
    MultiDimArray<float> deflectionComboFactor;
    MultiDimArray<CStr> transferComboName;
    MultiDimArray<short> transferComboType;
    MultiDimArray<float> transferComboFactor;
    MultiDimArray<CStr> preExistingComboName;
    MultiDimArray<short> preExistingComboType;
    MultiDimArray<float> preExistingComboFactor;
    MultiDimArray<CStr> constructionComboName;
    MultiDimArray<short> constructionComboType;
    MultiDimArray<float> constructionComboFactor;
    MultiDimArray<float> spareFactorTable;   // [12][0][n + 3]
    MultiDimArray<short> legacyComboCount;   // [11]
    MultiDimArray<float> legacyComboFactor;  // [11][17][15]
    // The building type as the string id of its name (2051..2058, 2060
    // user-defined); negative until set.
    short buildingTypeIdx = -1;
    // The load factors the default combinations are made from.
    float factorTc = 0.0f;
    float deadFactorAdverse = 0.0f;
    float deadFactorBeneficial = 0.0f;
    float earthquakeFactor = 0.0f;
    float factorTl = 0.0f;
    float liveFactor = 0.0f;
    float factorTm = 0.0f;
    float spareFactor = 0.0f;
    float prestressFactorAdverse = 0.0f;
    float prestressFactorBeneficial = 0.0f;
    float factorTs = 0.0f;
    float liveFactor2 = 0.0f;
    float windFactor = 0.0f;
    float servicePrestressFactor = 0.0f;
    float factorTm2 = 0.0f;
    float windFactorTc = 0.0f;
    float windFactorTs = 0.0f;
    float windFactorTl = 0.0f;
    float snowFactorTc = 0.0f;
    float snowFactorTs = 0.0f;
    float snowFactorTl = 0.0f;
    MultiDimArray<float> beamMomentPercent;   // [plane 0..1][span]
    MultiDimArray<float> columnStripPercent;  // [plane 0..1][span][0..3]
    // Moving-load settings (grid 204).
    MultiDimArray<short> movingLoadPointCount;       // [case], 20
    MultiDimArray<float> movingLoadMaxIncrement;     // [case], 1000 mm
    MultiDimArray<short> movingLoadDirection;        // [case]: 0 left to right, 1 right to left, 2 return
    MultiDimArray<int> movingLoadLimitExtent;        // [case][0 left, 1 right]: 'Y'/'N'
    MultiDimArray<short> movingLoadExtentColumn;     // [case][side]
    MultiDimArray<float> movingLoadExtentDistance;   // [case][side]
    MultiDimArray<float> defaultColumnStripPercent;  // [span][0..3]
    MultiDimArray<float> defaultBeamMomentPercent;   // [span]
    // Generated positions of the moving-load cases (m moving case, p
    // position): counts [m][p][1 pieces, 2 point loads, 3 moments], the
    // loads placed, the reference point's location.
    MultiDimArray<int> movingPositionLoadCount;
    MultiDimArray<LoadSegmentRecord> movingPositionPieces;
    MultiDimArray<PointLoadRecord> movingPositionPointLoads;
    MultiDimArray<PointLoadRecord> movingPositionMoments;
    MultiDimArray<float> movingPositionX;
    MultiDimArray<short> movingCaseNumber;   // [case]: m of a Moving Loads case, else 0
    MultiDimArray<int> movingGeneratedCases; // [g][0 m, 1 p]
    int numOfMovingGeneratedCases = 0;
    short numOfMovingCases = 0;
    int redistributionAllowed = 0;
    // The Wind Load dialog's factors, asked while a new Wind Load type was
    // checked and taken once it is stored.
    bool pendingWindFactors = false;
    float windFactorsAsked[3] = {0.0f, 0.0f, 0.0f};

private:
    // The load-entry commands' shared steps: the case recalculated with the
    // tendons, the grid and the loads graphic marked, the row rule of a
    // chain, the ends of a load on spans, the insertions without the limit.
    void RecalculateEditedCase(short loadCase);
    void NotifyLoadGrid(int gridId);
    bool IsEntryCase(short caseIndex) const;
    short AppendRowRule(short loadCase, short row, int countKind, int selfWeightKind) const;
    void SpanEnds(short firstColumn, short lastColumn, float& startDistance, float& endDistance) const;
    int PlaceLineLoad(int gridId, short caseIndex, short row, short startColumn, short endColumn,
                      float startDistance, float endDistance, float startLoad, float endLoad);
    int PlacePanelLoad(short caseIndex, short row, short startColumn, short endColumn, float startDistance,
                       float endDistance, float startLoad, float endLoad);
    int PlaceAreaLoad(int gridId, short caseIndex, short row, short startColumn, short endColumn,
                      float startDistance, float endDistance, float load, float startWidth, float endWidth);
    int AddSegmentChain(int gridId, short caseIndex, short row, const float table[][kMaxEntryRows], short refColumn,
                        float location);
    template <class Record>
    int InsertBlankRows(int gridId, short caseIndex, short row, int count, MultiDimArray<Record>& records,
                        MultiDimArray<CStr>& descriptions, MultiDimArray<short>& counts, int countKind,
                        int selfWeightKind);
    // The generated rows kept out of a delete of a line (1) or panel (7)
    // run: the 1-based first row and the count are cut; false when nothing
    // is left to delete.
    bool KeepGeneratedRows(short loadCase, int countKind, short& firstRow, short& count) const;
    LegacyCounts ReadLegacyHead(Archive& ar, FrameDataSets& sets);
    void ReadLegacyCaseHead(Archive& ar, FrameDataSets& sets, const LegacyCounts& counts, short b[5]);
    void ReadLegacyFirstPass(Archive& ar, FrameDataSets& sets, float version);
    void ReadLegacySecondPass(Archive& ar, FrameDataSets& sets, float version);
    void ReadLegacyDiagram(Archive& ar, FrameDataSets& sets, short loadCase, short maxPoints, bool store);
    // One load case's slices out of every per-case table (and, unless told
    // otherwise, its factor column out of every combination kind).
    void RemoveCaseSlices(int m, bool withCombinationColumns = true);
    short legacyGeneratedCount = 0;
    template <class Record>
    void PasteRows(short loadCase, short row, const MultiDimArray<Record>& buffer, MultiDimArray<Record>& records,
                   MultiDimArray<CStr>& descriptions, MultiDimArray<short>& counts, int countKind,
                   bool resetFactors);
    template <class Record>
    void AppendCaseRows(short target, short source, MultiDimArray<Record>& records, MultiDimArray<CStr>& descriptions,
                        MultiDimArray<short>& counts, int countKind);
    template <class Record>
    void FitDistributedLoads(MultiDimArray<Record>& records, const DistributedKind& kind, short loadCase,
                             short span);
    template <class Record>
    void ShiftDistributedOnInsert(MultiDimArray<Record>& records, const DistributedKind& kind, short loadCase,
                                  int at, int count, int makeLeftCantilever, int makeRightCantilever,
                                  int oldSpanCount);
    template <class Record>
    void ShiftDistributedOnDelete(MultiDimArray<Record>& records, const DistributedKind& kind, short loadCase,
                                  int at, int oldSpanCount, int count);
    void ShiftPositionsOnInsert(MultiDimArray<PointLoadRecord>& records, int countKind, int gridId,
                                short loadCase, int at, int count);
    void RemoveLateralSpans(int at, int oldSpanCount, int count);
    void DeleteDistributedLoad(int countKind, short loadCase, short row);
    // Highlights a cell the program changed in a load grid (1-based row).
    void MarkChangedCell(int gridId, short loadCase, int row, int field);
    template <class Record>
    int RemoveLoadRows(MultiDimArray<Record>& records, MultiDimArray<CStr>& descriptions,
                       MultiDimArray<short>& counts, int countKind, int gridId, short loadCase, short firstRow,
                       short count, bool alwaysMark);
    // kind 1 line, 7 panel.
    void AddSelfWeightLoad(int kind, short loadCase, const float loads[2], float x1, float x2, short span);
    // Checks of the two ends of a distributed load before insertion: an end
    // beyond the frame is cut back to the frame's end when the user agrees;
    // false when the load is refused (the message was shown).
    bool TruncateToFrame(short& leftColumn, float& leftDistance, short& rightColumn, float& rightDistance);
    // Row rule, growth and insertion of a new default record in a kind's
    // tables; the 1-based row of the new record.
    template <class Record>
    short InsertRecordRow(short loadCase, short requested, MultiDimArray<Record>& records,
                          MultiDimArray<CStr>& descriptions, MultiDimArray<short>& counts, int countKind,
                          int selfWeightCountKind);
    void NormaliseEnd(short& column, float& distance, bool isRight);
    void DistributePiece(short loadCase, float x1, float w1, float x2, float w2, float liveLoadReduction,
                         float impactFactor);
    void AppendLoadSegment(short loadCase, short refColumn, float xStart, float wStart, float xEnd, float wEnd,
                           float liveLoadReduction, float impactFactor, short kind, short row);
    // Combination rows.
    short EurocodeCombinationBasis() const;
    char PrestressFlag() const;
    // What the factor rules read, gathered once for a run of cells.
    LoadFactorRuleInputs FactorRuleInputs() const;
    void ApplyFactorRule(int kind, short loadType, short row, short column, const LoadFactorRuleInputs& in);
    void ApplyCaseCell(int kind, short loadCase, short row, short column, bool rows, const LoadFactorRuleInputs& in);
    void EnsureComboRows(int kind, int rows);
    void InsertComboRows(int kind, int at, int descriptionId, std::span<const short> codes);
    // Row at + i described by descriptionIds[i] (one id alone: every row).
    void InsertComboRows(int kind, int at, std::span<const short> codes, std::span<const int> descriptionIds);
    void RemoveComboRow(int kind, int row);
    void RemoveDefaultRows(int kind, short firstCode);
    int FindInsertRow(int kind, int lastBeforeCode, bool afterDeadLoadRow) const;
    bool AnyCaseOfType(short loadType) const;
    void FixedComboRanges(ComboRowRanges& ranges);
    void SetFixedComboRows(ComboRowRanges& ranges);
    void InsertLateralGroup(int descriptionId, std::span<const short> ultimate, int ultimateBefore,
                            std::span<const short> service, int serviceBefore, std::span<const short> permanent,
                            ComboRowRanges& ranges);
    // The factor of the load-factor item's cell (found false without one).
    static float ReadCodeFactor(CGridDataItem* item, int gridId, int record, int field, bool* found);
    void SetupGrids();
    void CreateTables();
    // Opens the slices of a new load case in every per-case table.
    void InsertCaseSlices(int at);
    // The frame-file record read into this data set (a copy of the one
    // being read); the version is that of the file.
    void ReadRecord(Archive& ar, int version);
    void SerializeLoadTables(Archive& ar);
    void WriteRecord(Archive& ar);
    // Refuses (bad index) a record whose counts do not fit its tables.
    void CheckReadRecord(Archive& ar);
    // Grid 11 shows the share of the parallel beam.
    bool ShowsBeamMomentShare();
    // Grid 9 (record: the case less 1).
    int GetLoadCaseCellState(int field, int record);
    bool IsLoadCaseCellValid(int field, int record);
    bool OnLoadCaseCellChanged(int field, int record);
    void OnLoadTypeChanged(short loadCase);
    void OnLoadDefinitionChanged(short loadCase);
    void OnDeflectionFlagChanged(short loadCase);
    // The deflection combinations 1-3 give the case their factor.
    void ApplyDeflectionFactors(short loadCase);
    float* CodeFactorCell(int gridId, int record, int field);
    // Grid 11 and the eight combination grids.
    static int ComboKindOfGrid(int gridId);
    bool GetLateralOrComboCellPointer(CellValueRef& value, int field, int record, int gridId);
    int GetLateralOrComboCellState(int field, int record, int gridId);
    bool OnComboCellChanged(int field, int record, int gridId);
    // Grids 99-104 and 201-204 (n the load case).
    bool GetConcentratedCellPointer(CellValueRef& value, int field, int record, int gridId, int n);
    int GetConcentratedCellState(int field, int record, int gridId, int n);
    bool IsConcentratedCellValid(int field, int record, int gridId, int n);
    bool OnConcentratedCellChanged(int field, int record, int gridId, int n);
    // The shears of a span's two diagram points from their moments (fields
    // 1, 2 primary; 3, 4 reversal).
    void SetTwoPointShears(int n, int momentField, int shearField);
    // Grid 96-98 rules.
    bool IsDistributedCellValid(int field, int record, int gridId, int sub);
    bool OnDistributedCellChanged(int field, int record, int gridId, int sub);
};
