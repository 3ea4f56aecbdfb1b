// The tendons of the frame (data item 16; grids 16, 110 to 113 and 116).
//
// Per tendon the steel and the tendon kind, per tendon and design strip the
// anchorages, covers, number and spacing of tendons and the jacking force,
// and per tendon, strip and frame span one TendonSpanRecord with the drape
// locations, the allowable and adopted profile and the balanced loads; the
// values derived from them (the span lengths the tendons see, anchorage
// positions, end slopes, the steel and duct values copied from the
// materials); an embedded tendon-profile item and the data set's own frame
// model (mode 2).
//
// Indices: tendon t from 1 to tendonCount, strip s from 1 to the number of
// design strips (1 the column strip, 2 the middle strip), span k from 0
// (left cantilever or left end portion) to numOfSpans + 1 (right cantilever
// or right end portion); index 0 of a tendon or strip dimension is not used.
// Profile points p are 1 to 7 (left end of span, left end of parabola, low
// point, right end of parabola, right end of span, left and right
// point-load point); seven-element record fields are indexed by p - 1.
// Reading any array outside its extents gives its default element, which
// is also what a tendon, strip or span that does not exist reads as.
//
// The class is declared here only; its routines live in the files
// InPrestress*.cpp and Tendon*.cpp of this folder.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "defaults/items/PassListMemo.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameItemDataSet.h"
#include "foundation/CStr.h"
#include "foundation/MultiDimArray.h"
#include "input/prestress/TendonRecords.h"
#include "input/prestress/TendonSystemRefs.h"

class Archive;
class FrameDataSets;
class FrameModel;
class TendonProf;
struct MaterialUsage;
struct NewFrameSettings;

// Owns the embedded tendon-profile item; copies are deep.
class TendonProfSlot {
public:
    TendonProfSlot() = default;
    explicit TendonProfSlot(TendonProf* item) : item(item) {}
    TendonProfSlot(const TendonProfSlot& other);
    TendonProfSlot& operator=(const TendonProfSlot& other);
    // Takes other's item; other is left without one.
    TendonProfSlot(TendonProfSlot&& other) noexcept : item(std::exchange(other.item, nullptr)) {}
    TendonProfSlot& operator=(TendonProfSlot&& other) noexcept;
    ~TendonProfSlot();
    TendonProf* get() const { return item; }
    TendonProf* operator->() const { return item; }
    explicit operator bool() const { return item != nullptr; }
    void reset(TendonProf* replacement);

private:
    TendonProf* item = nullptr;
};

// Owns the data set's frame model; copies are deep and keep the source's
// data sets until the owner binds them anew.
class FrameModelSlot {
public:
    FrameModelSlot() = default;
    explicit FrameModelSlot(FrameModel* model) : model(model) {}
    FrameModelSlot(const FrameModelSlot& other);
    FrameModelSlot& operator=(const FrameModelSlot& other);
    // Takes other's model; other is left without one.
    FrameModelSlot(FrameModelSlot&& other) noexcept : model(std::exchange(other.model, nullptr)) {}
    FrameModelSlot& operator=(FrameModelSlot&& other) noexcept;
    ~FrameModelSlot();
    FrameModel* get() const { return model; }
    FrameModel* operator->() const { return model; }
    explicit operator bool() const { return model != nullptr; }
    void reset(FrameModel* replacement);

private:
    FrameModel* model = nullptr;
};

class InPrestressDataSet : public FrameItemDataSet {
public:
    using AnchorageEndRecord = tendonrecs::AnchorageEndRecord;

    // The frame data-set container's constructor: every member as a new
    // frame has it, the arrays shaped for the frame's strips and spans.
    InPrestressDataSet(const NewFrameSettings& settings, FrameDataSets* owner);
    // Every array empty, the embedded items default; Clone assigns into it.
    InPrestressDataSet();
    InPrestressDataSet(const InPrestressDataSet& other) = default;
    InPrestressDataSet& operator=(const InPrestressDataSet& other) = default;
    // Takes back the copy a refused record leaves.
    InPrestressDataSet& operator=(InPrestressDataSet&& other) = default;
    ~InPrestressDataSet() override;

    // A deep copy whose profile item and frame model belong to `owner`.
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;

    // ================================================ the data set's shape
    // Gives every per-tendon table tendonCount + 1 tendon slots and the
    // frame's strips and spans, keeping its contents (new slots hold the
    // default records).
    void ResizeForTendons();
    // Shapes every per-tendon table for tendonCount tendons and the frame's
    // strips and spans, keeping its contents.
    void FitTendonGeometry();
    // Empties the tendon dimension of every per-tendon table.
    void RemoveAllTendons();
    // The depth the profile heights of a span are measured from: the larger
    // of the slab depth and the beam depth (an upturn beam never governs).
    float GetSpanMaxDepth(short span) const;
    // The anchorage type that governs an end (0 left, else right).
    short GetEndAnchorageType(short end, short strip, short tendon);
    // The root of smaller magnitude of quad x^2 + lin x + con = 0; a near
    // tie gives the magnitude. Sets quad to 0 and returns 0 when quad
    // vanishes (exactly with exactZeroTest, below 0.005 without); a negative
    // discriminant sets out1 and out2 to 0 and returns 0.
    static double SolveQuadratic(short exactZeroTest, double* quad, double lin, double con, double* out1,
                                 double* out2);
    // Rebuilds spanLength, spanPosition and frameLength from the spans: span
    // 1 takes the left end portion when there is no left cantilever, span
    // numOfSpans the right one when there is no right cantilever. A span
    // whose length changes first has the load its tendons balance kept
    // (RememberBalanceBeforeSpanChange).
    void UpdateSpanLengths();

    // ================================================ what a changed span's tendon balances
    // A span whose tendon balances less than it should: the tendon keeps
    // its strands and drapes when the span's length changes, so a longer
    // span balances less. A tendon laid out from a typed balanced load is
    // measured against that load (below 99 %: the drapes' rounding to whole
    // millimetres stays above it); one laid out by its number of tendons
    // against the uniform load it balanced before the span's length was
    // changed (below 90 %), which a parabola of drape a under a force P
    // gives as w = 8 P a / L^2.
    struct BalanceShortfall {
        short tendon = 0;
        short span = 0;
        std::string values;  // what %2 of message 15208 says
    };
    std::vector<BalanceShortfall> FindBalanceShortfalls() const;
    // The uniform load (kN/m) the tendon's parabolic drapes balance in the
    // span with the span's present length, and its share of the load to
    // balance (for a tendon laid out by its number, the span's self
    // weight); false where the span's profile is not parabolic or nothing
    // is balanced.
    bool GetBalancedUniformLoad(short tendon, short span, double& load, double& share) const;
    // The load each tendon laid out by its number balances in the changed
    // spans and their neighbours, kept where none is kept yet, before the
    // spans' lengths change.
    void RememberBalanceBeforeSpanChange(const std::vector<short>& changedSpans);
    // The kept loads and the shortfalls already told are forgotten when the
    // tendons are laid out again (a tendon edited, added or deleted, spans
    // inserted or deleted, a file read).
    void ForgetBalanceBeforeSpanChange();
    // After a span's length changed: a message box names the spans whose
    // tendon now balances less than it should and were not told before
    // (unless the user turned warning dialogs off; Check Logic lists them
    // all).
    void TellBalanceShortfallsOfSpanChange();
    // The uniform load (kN/m) and share balanced per (tendon, span) before
    // the span's length was first changed since the tendon was laid out.
    // Kept in memory only: the frame file has no place for it.
    struct BalanceBefore {
        double load = 0.0;
        double share = 0.0;
    };
    std::map<std::pair<short, short>, BalanceBefore> balanceBeforeSpanChange;
    std::set<std::pair<short, short>> balanceShortfallsTold;
    bool spanLengthChangePending = false;
    FrameModel* GetFrameModel() const { return frameModel.get(); }
    TendonProf* GetTendonProf() const { return tendonProf.get(); }
    // The number of design strips (1 or 2) and the frame's span range.
    int GetStripCount() const;
    short GetFirstFrameSpan() const;
    short GetLastFrameSpan() const;

    // Default records.
    TendonSpanRecord MakeDefaultTendonSpanRecord();
    static TendonSteelRecord MakeDefaultSteelRecord();
    static TendonMaterialRecord MakeDefaultMaterialRecord();
    static AnchorageEndRecord MakeZeroRecord();
    static TendonEndRecord MakeDefaultCheckRecord();

    // ================================================ rows and spans
    // The tendon's row in grid 16: tendon - 1 for one design strip; else
    // 2 x tendon - 2 (column strip) and 2 x tendon - 1 (middle strip); 0
    // for any other strip.
    short GetTendonRow(short tendon, short strip) const;
    // The inverse: (0, 0) without tendons.
    void GetTendonAndStrip(int row, short* tendon, short* strip) const;
    // The row of a frame span in the span tables: span - firstSpan.
    short ToTendonSpan(short tendon, short strip, short span) const;
    // The frame span of a span-table row of a tendon-table row.
    short ToFrameSpan(short tendonRow, short spanRow) const;

    // ================================================ the recalculation gate
    // Recalculates the tendon's profile after an edit: with messages in the
    // document's list and a positive tendonStatus it runs the input checks
    // instead. The profile item's status (0 no message; 0 when gated).
    short RecalculateTendonProfile(short tendon, short strip);
    // Rounds a point's profile height to what grid 112 shows.
    void RoundProfileHeight(short tendon, short strip, short span, short point);
    // Rounds a length to 5 mm, 0.5 cm or 1/8 in by the unit format in use.
    void RoundToDisplayStep(float* value);
    // After a file was read: steel, anchorageEnds and ductMaterial resized
    // and refilled from the tendons' materials.
    void RefreshTendonMaterials();

    // ================================================ limit heights and defaults
    void SetTendonDefaults(short tendon, short strip, int resetAdopted);
    void OnBottomCoverChanged(short tendon, short strip);
    void OnTopCoverChanged(short tendon, short strip);
    void CalcSpanLimitHeights(short tendon, short strip, short span);
    void CalcSpanEndLimitHeights(short tendon, short strip, short span);
    void CalcDuctOffsets(short tendon, short strip);
    void CalcSpanDuctOffsets(short tendon, short strip, short span);
    float GetMinimumCover(short tendon, short strip, bool bottom);
    void CalcLimitHeight(short tendon, short strip, short span, short point);
    float GetLowPointFace(short tendon, short strip, float x, float lo, float hi);
    float GetHighPointFace(short tendon, short strip, float x, float lo, float hi, float a, float b);
    float GetPointLoadFace(short tendon, short strip, float x, float lo, float hi, float a, float b);

    // ================================================ drapes
    void CalcAdoptedDrapes(short tendon, short strip, short span, float* parabolic, float* leftPoint,
                           float* rightPoint);
    void CalcAvailableDrapes(short tendon, short strip, short span, float* parabolic, float* leftPoint,
                             float* rightPoint);
    void UpdateSpanDrapes(short tendon, short strip, short span);
    void UpdateTendonDrapes(short tendon, short strip);
    void UpdateDrapePercentages(short tendon, short strip, short span);
    void UpdateTendonDrapePercentages(short tendon, short strip);
    void ApplyDrapePercentages(short tendon, short strip, short span);
    void ApplyTendonDrapePercentages(short tendon, short strip);
    void UpdateDrapeEnd(short tendon, short strip, short span);
    void UpdateTendonDrapeEnds(short tendon, short strip);
    void UpdateAverageStripWidths(short tendon, short strip);
    void CentreLowPoint(short tendon, short strip, short span);
    void UpdateRightEndLocation(short tendon, short strip, short span);

    // ================================================ load effects
    void CalcSpanLoadEffects(short strip, short tendon, short span);
    void UpdateSpanExtraLoadEffects(short strip, short tendon, short span);
    float CalcLoadTypeMoment(short span, float segStart, float segEnd, float x, short loadType, float extraLoad);
    void CalcSegmentReactions(short span, float segStart, float segEnd, short loadCase, float leftEndMoment,
                              float rightEndMoment, float* leftReaction, float* rightReaction);
    float CalcSegmentMoment(short span, float segStart, float segEnd, float x, short loadCase, float leftEndMoment,
                            float rightEndMoment, float leftReaction, float rightReaction);
    float GetDiagramMoment(short span, float x, short loadCase);
    // Self-weight, dead and live effects of the span's segments to 0; the
    // extra-load effects stay.
    void ClearSpanLoadEffects(short strip, short tendon, short span);
    void ClearSpanPolynomials(short tendon, short strip, short span);

    // ================================================ balancing
    void CalcEffectsToBalance(short tendon, short span);
    void CalcBalancedLoads(short tendon, short strip);
    void CalcSpanEndSlopes(short tendon, short strip, short span);
    void CalcTendonEndSlopes(short tendon, short strip);
    void CalcRelativeMinTendonRatio(short tendon, short strip);
    // The index (3, 2, 1 in that order) of the first non-zero balance
    // fraction of the span; 0 when none.
    short GetTopBalanceFraction(short tendon, short span) const;
    // The drape-sign check of one span in every strip: 0 when a strip got
    // drapeSignOk 0.
    short UpdateSpanProfileState(short tendon, short span);
    void UpdateSpacingWidth();
    // The span's number of tendons: the number of tendons, or for a slab
    // laid out by spacing averageStripWidth / tendonSpacing.
    void SetTendonQuantity(short tendon, short strip, float number, float spacing);
    void RefreshSpanTendonCounts(short tendon, short strip);

    // ================================================ span refresh
    void UpdateTendonSpans(short tendon, short strip);

    // ================================================ alignment and parabola
    void AlignAdjacentProfilePoints(short tendon, short strip, short span, short point, short mode,
                                    int acrossLevelStraights);
    float CalcParabolaValue(short tendon, short strip, short span, float hLeftEnd, float hParabolaLeft,
                            float hParabolaRight, float hLow, float hRightEnd);
    void UpdateLowPointFromCover(short tendon, short strip, short span);
    void GetDrapeLimits(short strip, short span, short leftColumn, short rightColumn, float* start, float* end);
    float GetPointLocation(short tendon, short strip, short span, short point);
    short GetNextProfilePoint(short tendon, short strip, short* span, short point);
    short GetPreviousProfilePoint(short tendon, short strip, short* span, short point);
    void GetPointHeightAndCover(short tendon, short strip, short span, short point, float* height, float* cover);
    void GetPointAllowableValues(short tendon, short strip, short span, short point, float* height, float* cover);
    void SetPointHeightAndCover(short tendon, short strip, short span, short point, float height, float cover);
    void SetPointAllowables(short tendon, short strip, short span, short point, float allowableHeight,
                            float coverToCentreline);
    // The drape parabola with reverse curves: the low-point shift m^2/(4A).
    static double SolveDrapeParabola(short flag, double kL, double kR, double yL, double yR, double yM, double H,
                                     double sL, double sR);

    // ================================================ forces, heights, covers
    void CalculateStrandForces(short tendon, short strip, short pass);
    // The calculation chain's name for the strand forces.
    void CalculateTendonProfile(short tendon, short strip, short pass) { CalculateStrandForces(tendon, strip, pass); }
    void UpdateTendonAllSpans(short tendon);
    void UpdateSpanForTendon(short tendon, short span);
    float CalcSpanMinTendonRatio(short tendon, short strip, short span, const float loads[3]);
    int UpdateSpanProfileHeights(short tendon, short strip, short span, int clamp);
    int UpdatePointHeight(short tendon, short strip, short span, short point, int clamp);
    void CalcAllowableCovers(short tendon, short strip, short span);
    void CalcAllowableCover(short tendon, short strip, short span, short point);
    void UpdateAllowableHeights(short tendon, short strip, short span, int endsFromHeights);
    void CalcAllowableHeight(short tendon, short strip, short span, short point);
    float TransferHeightToSpan(short fromSpan, short toSpan, float height);
    void UpdateParabolaValue(short tendon, short strip, short span);
    void UpdateParabolaValueIterated(short tendon, short strip, short span);
    void AdjustParabolaHeights(short tendon, short strip, short span);
    float CalcAllowableLowPointOffset(short tendon, short strip, short span);
    void UpdateAllParabolaValues();
    void UpdateDisplayedHeight(short tendon, short strip, short span, short point);
    void CalcProfileCover(short tendon, short strip, short span, short point);
    void CalcProfileCovers(short tendon, short strip, short span);
    void ApplyAdoptedDrapes(short tendon, short strip, short span);
    void RecalculateSpanDrapes(short tendon, short strip, short span);
    void ApplyAdoptedHeight(short tendon, short strip, short span, short point);
    void UpdateProfileHeightDatum(short tendon, short strip, short span);
    void UpdateTendonHeightDatums(short tendon);
    void CheckPointCover(short tendon, short strip, short span, short point, int strict, float tolerance);
    void SetSpanToAllowableHeights(short tendon, short strip, short span);
    void SetPointToAllowableHeight(short tendon, short strip, short span, short point);
    float CalcSoffitGradientUnderDrape(short tendon, short strip, short span);
    float CalcTopFaceGradientUnderDrape(short tendon, short strip, short span);
    void UpdateTendonSectionLevels(short tendon, short strip);
    void UpdateSpanSectionLevels(short tendon, short strip, short span);
    void UpdatePointSectionLevels(short tendon, short span, short strip, short point, int unused);

    // ================================================ ends, extents, drape locations
    void UpdateTendonEnds(short tendon, short strip);
    void UpdateSpanTendonExtent(short tendon, short strip, short span);
    void UpdateFullLengthStrands(short tendon, short strip);
    void GetTerminatingStrands(short tendon, short strip, short span, int* leftCount, float* leftX, int* rightCount,
                               float* rightX);
    short GetFirstSpanTendonState(short tendon, short strip);
    short GetLastSpanTendonState(short tendon, short strip);
    void SetAnchorSpanState(short tendon, short strip, short span);
    void CalcDefaultDrapeLocations(short tendon, short strip);
    void CalcSpanDrapeLocations(short tendon, short strip, short span);
    void SetPointLoadLocations(short tendon, short strip, short span);
    void CalcDropPanelDrapeLimits(short strip, short span, short leftColumn, short rightColumn, float* start,
                                  float* end);
    void CalcTransverseBeamDrapeLimits(short span, short leftSupport, short rightSupport, float* left, float* right);
    int GetTendonKindCode(short tendon);
    int IsDrapeFieldUsed(int field, short tendon, short strip);
    short GetSpanPolynomialDegree(short tendon, short span);

    // ================================================ materials
    CGridDataItem* GetTendonMaterialItem(short row, int anchorageTable, int* gridId);
    void UpdateTendonMaterials(short tendon);
    void UpdateAllTendonMaterials();
    CGridDataItem* ReadSteelValues(short tendon);
    void CalcSteelCurveParameters(short tendon);

    // ================================================ the data item and the container
    void Update() override;
    // Rebuilds the prestress model (as a copy of builtLike where
    // FrameModel::RecalculateLike allows it) and the spacing widths.
    void RebuildFrameModel(const FrameModel* builtLike = nullptr);
    void RecalculateAllProfileSolutions();
    int UpdateProfileTypeChoices(int row, int flag);
    void SetChartStale(int value) { chartStale = value; }
    // The tendon-profile item's calculation for every tendon and strip.
    void RecalculateAllProfiles();

    // ================================================ following the frame
    // Every tendon re-profiled after a geometry change: its end points keep
    // their distances from the section levels, the spans between follow the
    // user's re-profiling basis (cover or percent drape), then drapes,
    // forces, balanced loads and profile. A run estimated from the first
    // tendon at more than 4 s shows the progress window. Marks 111 and 112.
    void RecalculateAllTendons();
    // The seconds clock the progress estimate reads (a steady clock when
    // empty).
    std::function<double()> progressClock;
    // The drape ends beside a support whose column (3204), transverse beam
    // (3205) or drop panel (3206) changed; side is the support's change
    // mark. 1 when any tendon span changed.
    int RedrapeAtSupport(short support, int drapeToKind, short side);
    // After general-data and load edits: spans, minimum tendon ratio and
    // balanced loads of every tendon. Marks 112.
    void UpdateAllTendons();
    // Both strand-force passes, spans, minimum tendon ratio and balanced
    // loads of every tendon; nothing marked.
    void RecalculateAllTendonProfiles();
    // A frame span whose geometry changed (bothCantilevers 1: both end
    // portions changed on a frame without cantilevers, in one call); every
    // tendon is left pending for the deferred pass.
    void ApplySpanChange(int span, int bothCantilevers);
    void AdjustTendonToSpanChange(short tendon, short strip, short span, int bothCantilevers);
    // The frame went from two design strips to one, or from one to two
    // (the middle strip made from the column strip).
    void MergeIntoOneStrip();
    void SplitIntoTwoStrips();
    // Spans inserted into or deleted from the frame (the spans data set
    // already changed): the tendons follow, then every one is recalculated.
    bool OnSpansInserted(int at, int count, int makeLeftCantilever, int makeRightCantilever,
                         int oldSpanCount) override;
    bool OnSpansDeleted(int at, int oldSpanCount, int removeRightSupports, int count) override;
    // Spans first .. last of the tendon set up again (records whose profile
    // type no longer suits their place first marked), then its forces,
    // spans, balanced loads and minimum tendon ratio.
    void RefreshTendonSpanRange(short tendon, short strip, short first, short last, int flag);
    // The record [tendon][strip][srcSpan] over [..][destSpan]; for strip 1
    // also the span's balance fractions.
    void CopySpanRecord(short destSpan, short tendon, short strip, short srcSpan);
    // An anchorage re-placed in frame span m from the tendon's part in span
    // k (its length within the span's record): the left ones so that the
    // part runs to the span's end, the right ones so that it starts at the
    // span's start; a part of no usable length gives 1200 mm or a quarter.
    void FitLeftAnchorage(short tendon, short strip, short k, short m);
    void FitLeftAnchorageToSpan(short tendon, short strip, short k, short m);
    void FitRightAnchorage(short tendon, short strip, short k, short m);
    void FitRightAnchorageToSpan(short tendon, short strip, short k, short m);
    // Keeps a location (span, distance) on the frame and in the span that
    // holds it; 1 (and grid 16 marked) when the span changed.
    int ClampLocationToFrame(short* span, float* distance);
    // The adopted heights from the drapes, drapes, end slopes, percentages,
    // strand forces and balanced loads of a tendon whose records are set.
    void RecalculateTendonFromSpans(short tendon, short strip);

    // ================================================ anchorages and end spans
    // A tendon's anchorage edited: brought back onto the frame (the
    // distance cell highlighted when it lay off it), then the tendon's
    // extent worked out again. defer leaves the profile to the deferred pass.
    void CheckLeftAnchorage(int defer, int tendon, int strip);
    void CheckRightAnchorage(int defer, int tendon, int strip);
    // The ends, span range and end-span roles after an anchorage of side
    // (0 left, 1 right) changed; spans that left the tendon get default
    // records, a kept end span is re-laid with its end points held.
    void UpdateTendonExtent(int defer, short side, short tendon, short strip);
    void RefitEndSpanProfile(short tendon, short strip, short span);
    // The drape start (end 0) or end (end 1) of the frame's first or last
    // span from the reverse curve at that anchorage, with the span's end
    // and low points; then the tendon's forces.
    void ApplyEndReverseCurve(short tendon, short strip, short span, short end);
    // The drape end beside a changed support (kind 3204-3206) of a span of
    // the tendon; true when it moved.
    bool UpdateSupportDrapeLimits(short tendon, short strip, short span, short support, int kind, short sides);
    // The balanced-load iteration's step back: forces (recalc 1) and the
    // profile heights set to the allowable ones (copy 1).
    void ReloadAllowableHeights(short tendon, short strip, short recalc, short copy, int unused);
    // The end span at an anchorage at the frame's end re-laid after its
    // reverse curve was switched.
    void ReprofileAnchorageSpan(short tendon, short strip, bool left);
    void ReprofileLeftAnchorageSpan(short tendon, short strip, int unused);
    void ReprofileRightAnchorageSpan(short tendon, short strip, int unused);
    void CollectMaterialUsage(std::vector<MaterialUsage>& usage);
    // The input check's solve: every tendon and strip on the tendon-profile
    // item of the frame document that owns the data set; 0 when no message
    // was posted (0 as well without such a document).
    short SolveTendonsOnDocumentItem();

    // The container's deferred work reads and clears these flags.
    int GetCheckLeftAnchorage(int tendon, int strip) const { return leftAnchorageCheckPending.Get(tendon, strip); }
    int GetCheckRightAnchorage(int tendon, int strip) const { return rightAnchorageCheckPending.Get(tendon, strip); }
    int GetProfileStale(int tendon, int strip) const { return profileCalcState.Get(tendon, strip); }
    void SetCheckLeftAnchorage(int tendon, int strip, int on) { leftAnchorageCheckPending.At(tendon, strip) = on; }
    void SetCheckRightAnchorage(int tendon, int strip, int on) { rightAnchorageCheckPending.At(tendon, strip) = on; }
    void SetProfileStale(int tendon, int strip, int on) { profileCalcState.At(tendon, strip) = on; }

    // The materials' row commands: each tendon refers to a row (steelDiameter)
    // of the size table of its steel type (0 strand, 1 bar, 2 wire).
    short GetTendonMaterialKind(int tendon) const { return steelType.Get(tendon); }
    short GetTendonMaterialRow(int tendon) const { return steelDiameter.Get(tendon); }
    void SetTendonMaterial(int tendon, short kind, short row);
    // True, after message 33636, when a tendon of the kind uses one of the
    // rows first .. first + count - 1.
    bool IsMaterialRowUsed(int first, int count, int kind);
    void OnMaterialRowInserted(int row, int kind);
    void OnMaterialRowsDeleted(int kind, int first, int count);

    // ================================================ members
    int highlightChanges = 1;
    int coverPromptChoice = 0;
    TendonProfSlot tendonProf;
    CErrorList errorList;
    void* chartKeyView = nullptr;
    int chartKeyRow = -100;
    int chartKeySelectedSpan = -100;
    CStr chartKeyTitle;
    int chartStale = 1;
    short oldProfileType = 0;
    int reservedInts[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    short reservedShorts[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    MultiDimArray<float> endSlopes;        // (t, s, k, profile 0 adopted / 1 limit, end 0 left / 1 right)
    MultiDimArray<CStr> spanTitles;        // (k)
    MultiDimArray<CStr> tendonTitles;      // (t, strip row)
    short shownCoverColumn = -1;
    FrameModelSlot frameModel;             // mode 2
    MultiDimArray<float> tendonLength;     // (t, s) mm
    // The short description of tendon t in strip s that report titles put
    // behind the tendon: "cables/diameter@spacing" for tendons by spacing,
    // else "number - cables/diameter" (the diameter in the unit system's
    // small length, the spacing in mm).
    std::string FormatTendonDescription(short tendon, short strip) const;
    // --- the prestress chart's interval and the profile report's hooks
    // The horizontal interval (mm) the tendon chart of a tendon-grid row
    // is scaled to: the shortest gap between the solved profile's points
    // that exceeds half the tendon's smallest point spacing s0, at most
    // 1.2 s0; 1000 for a row of no tendon.
    float GetProfileChartInterval(int row) const;
    // The unit of the "Prestress Profiles" tables' rows: kind 0 the
    // location along a span, kind 1 the height; 652 for another kind.
    static int GetReportUnitId(int kind);
    // The largest ineffective length (mm) of the tendon ends at the frame's
    // left (right) end.
    float GetMaxLeftIneffectiveLength();
    float GetMaxRightIneffectiveLength();
    // --- end of the chart interval and report hooks
    short tendonCount = 0;
    MultiDimArray<float> spanLength;       // (k) the span lengths the tendons see
    MultiDimArray<float> spanPosition;     // (k, 3): [1] start, [2] end along the frame
    float frameLength = 0.0f;
    MultiDimArray<TendonSteelRecord> steel;              // (t)
    MultiDimArray<AnchorageEndRecord> anchorageEnds;     // (t, end type 0-3, strip)
    MultiDimArray<TendonMaterialRecord> ductMaterial;    // (t, strip)
    MultiDimArray<TendonEndRecord> tendonEnds;           // (t, s[, end])
    MultiDimArray<short> prestressType;    // (t) 0 MonoStrand, 1 MultiStrand, 2 Pre-tensioned
    MultiDimArray<char> includeSecondaryEffects;  // (t) 'Y'/'N'
    MultiDimArray<char> externalTendon;    // (t)
    MultiDimArray<char> groutedAtTransfer; // (t)
    MultiDimArray<short> anchorageSize;    // (t, s) row of the anchorage table
    MultiDimArray<short> strandCount;      // (t, s)
    MultiDimArray<short> steelType;        // (t) 0 strand, 1 bar, 2 wire
    MultiDimArray<short> profileOrientation;  // (t) 0 normal, 1 upside down, 2 straight top, 3 straight bottom
    MultiDimArray<short> steelDiameter;    // (t) row of the strand, bar or wire table
    MultiDimArray<float> tendonNumber;     // (t, s)
    MultiDimArray<float> tendonSpacing;    // (t, s) mm
    MultiDimArray<float> topCover;         // (t, s) mm
    MultiDimArray<float> bottomCover;      // (t, s) mm
    MultiDimArray<float> endSpanBottomCover;  // (t, s) mm
    MultiDimArray<short> leftAnchorageColumn;     // (t, s)
    MultiDimArray<float> leftAnchorageDistance;   // (t, s) mm
    MultiDimArray<short> leftAnchorageType;       // (t, s) 0-3
    MultiDimArray<short> rightAnchorageColumn;    // (t, s)
    MultiDimArray<float> rightAnchorageDistance;  // (t, s) mm
    MultiDimArray<short> rightAnchorageType;      // (t, s) 0-3
    MultiDimArray<short> stackedTendons;          // (t, s) 0 Individual, 1 Group, 2 None
    MultiDimArray<float> leftAnchorageOffset;     // (t, s) from the frame start
    MultiDimArray<float> rightAnchorageOffset;    // (t, s) to the frame end
    MultiDimArray<float> spareTendonValue;        // (t)
    MultiDimArray<float> leftAnchoragePosition;   // (t, s) along the frame
    MultiDimArray<float> rightAnchoragePosition;  // (t, s)
    MultiDimArray<float> effectiveStart;          // (t, s)
    MultiDimArray<float> effectiveEnd;            // (t, s)
    MultiDimArray<short> tendonExtent;            // (t, s) 1 full length, 2 from the left end, 3 to the right end, 4 inside
    MultiDimArray<short> firstSpan;               // (t, s)
    MultiDimArray<short> lastSpan;                // (t, s)
    MultiDimArray<short> spareFlags;              // (t, s, 3)
    MultiDimArray<char> coupler;                  // (t, s, 2) [0] left, [1] right, 'Y'/'N'
    MultiDimArray<char> reverseCurve;             // (t, s, 3) [1] left, [2] right anchorage
    MultiDimArray<float> jackingForcePercent;     // (t, s) %
    MultiDimArray<float> jackingSequence;         // (t, 21) stage i: 4+3i %, 5+3i days, 6+3i MPa
    MultiDimArray<TendonSpanRecord> spanRecords;  // (t, s, k)
    MultiDimArray<float> balanceFractions;        // (t, k, 4) self weight, extra dead, live, extra load kN/m
    float transferConcreteStrength = 0.0f;
    float spacingWidth = 0.0f;
    MultiDimArray<int> profileCalcState;            // (t, s) 1: a deferred recalculation is pending
    MultiDimArray<int> leftAnchorageCheckPending;   // (t, s)
    MultiDimArray<int> rightAnchorageCheckPending;  // (t, s)
    MultiDimArray<short> tendonStatus;              // (t, s) positive: recalculating runs the input checks
    float oldProfileHeight = 0.0f;

    // Derived, not stored: the span's number of tendons (the number of
    // tendons, or averageStripWidth / tendonSpacing for a slab by spacing).
    MultiDimArray<float> spanTendonCount;  // (t, s, k)
    // The last profile calculation's status per tendon and strip.
    MultiDimArray<short> profileStatus;    // (t, s)
    // The anchorages and ducts of the tendon systems the tendons use.
    TendonSystemRefs tendonSystems;

private:
    // Creates every array with the extents and default elements of a frame
    // of the owner's strips and spans, with tendonCount tendons.
    void CreateArrays();
    // Registers the layout of the six prestress tables.
    void SetupGrids();
    // Gives every per-tendon table tendonCount + 1 tendon slots, keeping
    // its other extents (a file's arrays keep their stored shape).
    void FitTendonSlots();

    // ---------------------------------------------------------------
    // The forces, heights and materials routines (their own .cpp files:
    // TendonForces.cpp, TendonHeights.cpp, TendonMaterials.cpp and the
    // others of this folder).
public:
    // ---- begin: forces, heights and materials block
    // ==================== tendon forces, heights, materials and ends (second block)
    // Working values of one force calculation: the forces per strand at the
    // left and right end of the tendon's part of every span, the friction
    // factor of every span, and the draw-in loss and length of each end.
    struct StrandForceWork {
        std::vector<float> force1, force2, friction;
        float loss[2] = {0.0f, 0.0f};
        float length[2] = {0.0f, 0.0f};
    };
    // The start, end and length of a span on the spans data set's scale.
    float TendonSpanStart(short span) const;
    float TendonSpanEnd(short span) const;
    float TendonSpanLength(short span) const;
    // Whether one of the strip's metal decks covers the span end to end.
    bool IsCoveredByMetalDeck(short strip, short span) const;
    float CalcSpanAngleChange(short tendon, short strip, short span, short pass) const;
    bool CalcFrictionForces(short tendon, short strip, short pass, StrandForceWork& w) const;
    void ApplyDrawIn(short tendon, short strip, StrandForceWork& w) const;
    float CalcDrapeForce(short tendon, short strip, short span, const StrandForceWork& w) const;
    static float CalcLossDivisor(float notionalThickness, float relativeHumidity, float creepFactor,
                                 float creepMultiplier, float shrinkageStrain, float shrinkageMultiplier);
    static bool CalcSteelCurve(TendonSteelRecord& st);
    static bool IsProfilePointInUse(short profileType, short point);
    // 1 top face, 2 bottom face, 0 none.
    static int GetPointNearFace(short orientation, short point);
    static float GetPointLocationInSpan(const TendonSpanRecord& r, short point);
    void HighlightTendonCell(int gridId, short tendon, short strip, short span, int column);
    // The fixed point of shift = routine(shift): at most eleven evaluations.
    static float IterateShift(const std::function<float(float)>& routine, int* evaluations);
    float IterateParabolaShift(short tendon, short strip, short span, const float heights[5]);
    bool HasParabolaShift(short tendon, short strip, short span) const;
    void SetDrapeHeight(short tendon, short strip, short span, short point, float height, int alignA, int alignB);
    float CalcFaceGradientUnderDrape(short tendon, short strip, short span, bool topFace);
    static std::string BuildProfileTypeChoices(short orientation);
    float GetDatumLevelAt(short strip, float x);
    bool OnCellValueChanged(int field, int record, int flag, int gridId, int sub, DocView* view) override;
    // The reaction to an edited adopted drape of a span (with defer, the
    // tendon's recalculation is left pending).
    void OnAdoptedDrapeEdited(bool defer, short tendon, short strip, short span);
    // ---- end: forces, heights and materials block

    // ---- begin: tendons in use, first half (choices, cells, covers, general data)
    // ================================================ material choices
    // The steel-table item (31 strand, 37 bar, 38 wire) of the tendon's steel type.
    CGridDataItem* GetSteelTableItem(short tendon, int* gridId);
    short GetDefaultSteelRow(short tendon);
    short FindSteelRow(short tendon, float area, float breakingLoad);
    void GetDefaultMaterialSelection(short tendon, short* anchorageRow, short* strandRow);
    void FindMaterialRowsForStrands(short tendon, short strip, int strands, short* anchorageRow, short* strandRow);
    bool HasFullAnchorageTypes(short tendon);
    // The anchorage-type list of a left or right end: all four types, or two.
    static const std::string& MakeAnchorageTypeChoices(bool full, bool right);
    void BuildAnchorageTypeChoices(int row);
    void BuildStrandCountChoices(int row);
    bool IsSteelRowInUse(int first, int count, int kind);
    void OnSteelRowInserted(int row, int kind);
    void OnSteelRowsDeleted(int kind, int first, int count);
    // Whether the tendon uses the tendon system of the steel type, bonded
    // letter, prestress type and steel row.
    bool UsesTendonSystem(short tendon, int kind, char bonded, int type, int steelRow);
    bool IsAnchorageSizeRowInUse(int first, int count, int kind, char bonded, int type, int steelRow);
    bool IsStrandCountRowInUse(int first, int count, int kind, char bonded, int type, int anchorageRow, int steelRow);
    void OnAnchorageSizeRowInserted(int row, int kind, char bonded, int type, int steelRow);
    void OnStrandCountRowInserted(int row, int kind, char bonded, int type, int anchorageRow, int steelRow);
    void OnAnchorageSizeRowsDeleted(int kind, char bonded, int type, int steelRow, int first, int count);
    void OnStrandCountRowsDeleted(int kind, char bonded, int type, int anchorageRow, int steelRow, int first,
                                  int count);
    // The materials items' row commands (system: strand kind, bonded letter,
    // multi as the prestress type, size row as the steel row).
    bool IsAnchorageUsed(int first, int count, int kind, char bonded, int multi, int size);
    bool IsDuctRowUsed(int first, int count, int kind, char bonded, int multi, int size, int anchorage);
    void OnAnchorageInserted(int position, int kind, char bonded, int multi, int size);
    void OnAnchoragesDeleted(int first, int count, int kind, char bonded, int multi, int size);
    void OnDuctRowInserted(int row, int kind, char bonded, int multi, int size, int anchorage);
    void OnDuctRowsDeleted(int first, int count, int kind, char bonded, int multi, int size, int anchorage);

    // ================================================ general-data reactions
    bool RaiseCoverToMinimum(short tendon, short strip, int bottom);
    void RaiseCoversToMinimum(int bottom);
    void ConvertJackingStrengths(int toCylinder);
    void ResetUnavailableAnchorageTypes(short tendon);
    void ApplyBondingChange();
    void RecalculateProfilesForConcrete();
    // ================================================ new tendons
    float GetDefaultReverseCurveRadius();
    void SetDefaultReverseCurveRadius(short tendon, short strip, short span);
    // The stressing time that belongs to a stage's concrete strength.
    float GetStressingAge(float strength);
    // A jacking stage's stressing time from its concrete strength.
    void SetStageStressingTime(short tendon, int stage);
    // After a new concrete of the spanning members: the stressing time of
    // every jacking stage in use, each highlighted, and grid 116 marked.
    void RefreshStressingTimes();
    // ================================================ cover checks
    void CheckSpanProfileCovers(short tendon, short strip, short span, int strict, int skipTendonEnds,
                                float tolerance);
    void ResolveHeightViolation(short tendon, short span, short strip, short* mode, short* keep, short point);
    // The interactive checks of an edited cover or height of grid 112:
    // always 1 (the edit stands); the answer is left in coverPromptChoice.
    int CheckCoverAgainstAllowable(short tendon, short strip, short span, short point);
    int CheckHeightAgainstAllowable(short tendon, short strip, short span, short point);
    std::string BuildCoverPromptText(short tendon, short strip, short span, int heading);
    void AskCoverViolation(short tendon, short strip, short span, int heading);
    // The minimum cover an edited height is held to (the tendon's top cover
    // at its anchorage ends) and the cover the height gives from the
    // point's near face.
    float GetMinimumCoverForHeight(short tendon, short strip, short span, short point);
    float GetImpliedCover(short tendon, short strip, short span, short point);
    // ================================================ adopted-profile edits
    // defer 0 recalculates the tendon at once; otherwise it is left pending
    // (profileCalcState) for the container's deferred pass.
    void FinishProfileEdit(int defer, short tendon, short strip, bool chart);
    void UpdateProfileSpans(short tendon, short strip, short from, short to);
    void UpdateNeighbourSpans(short tendon, short strip, short span);
    void OnDrapePercentageEdited(int defer, short tendon, short strip, short span);
    void ApplyDrapePercentagesToTendon(int defer, short tendon, short strip);
    void OnProfileCoverEdited(int defer, short tendon, short strip, short span, short point);
    void OnProfileHeightEdited(int defer, short tendon, short strip, short span, short point);
    void OnLowPointOffsetChanged(int defer, short tendon, short strip, short span, float oldOffset);
    // ================================================ drape-location and allowable-cover edits
    // The reactions to an edited allowable cover (grid 111), straight
    // length, drape point or profile type (grid 110): the moved point, its
    // neighbours, the parabola and drapes follow, then the tendon's forces,
    // balanced loads and profile (with defer, the tendon and strip are left
    // pending for the deferred pass); each marks 110, 111 and 112.
    void OnAllowableCoverEdited(int defer, short tendon, short strip, short span, short point);
    void OnLeftStraightLengthEdited(int defer, short tendon, short strip, short span);
    void OnRightStraightLengthEdited(int defer, short tendon, short strip, short span);
    void OnDrapeLocationEdited(int defer, short tendon, short strip, short span, short point);
    void OnProfileTypeEdited(int defer, short tendon, short strip, short span);
    // ---- end: tendons in use, first half
    // ---- begin: tendons in use block (records, adding and deleting, checks)
    // The prestress input check: posts every problem of the tendons to the
    // owner list's messages (nothing on a reinforced frame) and, for every
    // tendon and strip, stores the anchorage zones of both ends with the
    // effective start and end, the tendon length and the tendons coupled
    // to its ends, and calculates its profile in the data set's own
    // tendon-profile item and in that of the frame document that owns the
    // data set. False when it posted anything, warnings included.
    bool CheckInput() override;
    // The effective start and end of a tendon in a strip (mm along the
    // frame): its anchorages as they stand, moved inward by the ineffective
    // lengths of its ends. What the effective-start and effective-end tables
    // hold once the input check or the tendon forces have run; the point
    // layout reads them before either has run for the frame as it is now.
    float EffectiveStartOf(short tendon, short strip) const;
    float EffectiveEndOf(short tendon, short strip) const;
    // The length at the frame's left or right end that the anchorage zones
    // of the tendons anchored in that end's cantilever take up: the largest
    // distance from the frame end to the effective start (left) or end
    // (right) of such a tendon, in any strip; 0 without a cantilever at
    // that end or a tendon anchored in it. Worked out from the anchorages
    // as they stand.
    float GetLeftEndLength() const;
    float GetRightEndLength() const;
    // Whether end endOfK of tendon k can be coupled to end endOfT of tendon
    // t in the strip: 0 no (other steel, anchorage or strands, or other
    // heights at the ends); 1 yes, between two dead ends or onto a dead
    // end; 2 yes, with a live end.
    short MatchCoupledTendon(short k, short t, short strip, short endOfT, short endOfK);
    // One tendon-span record in its file form: 131 items, 506 bytes.
    static Archive& ReadTendonSpanRecord(Archive& ar, TendonSpanRecord& record);
    static Archive& WriteTendonSpanRecord(Archive& ar, const TendonSpanRecord& record);
    // The resizing of every per-tendon table to the tendon count.
    void ResizeForTendonCount() { ResizeForTendons(); }

    // Adding and deleting tendons. AddTendon inserts the new tendon before
    // the tendon of a grid-16 row (row -1 appends it); stressingVariant 0
    // left end, 1 right end, 2 both ends. 0 when refused (the frame file's
    // tendon limit reached), nothing changed.
    int AddTendon(short row, short stressingVariant, short drapeToOption, int skipProfileItem);
    // Deletes the tendons that rowCount grid-16 rows from row on cover (a
    // row of either strip deletes the whole tendon).
    void DeleteTendons(short row, short rowCount);
    // Copies the stored description of one grid-16 row onto another (data
    // rows): the tendon's own values when the rows belong to two tendons,
    // the row's values and every span record always; then the target is
    // solved again. Rows of one tendon and strip, or rows beyond the
    // tendons, change nothing.
    void PasteTendon(short sourceRow, short targetRow);
    void RemoveTendonSlices(short firstTendon, short count);
    // Inserts one default slice at tendon in every per-tendon table and
    // raises tendonCount; false (nothing changed) beyond the tendon limit.
    bool InsertTendonSlice(short tendon);
    // The new tendon's defaults (the slice inserted first).
    void InitNewTendon(short tendon, short stressingKind);
    void UpdateTendonSpanRange(short tendon, short strip);
    // The tendon's ends, span range and span roles from its anchorages, and
    // the default profile of those spans, as a new tendon gets them.
    void DeriveTendonEnds(short tendon, short strip);
    void LayOutDefaultProfile(short tendon, short strip);
    // transferConcreteStrength: the largest stage strength of every
    // tendon's jacking sequence on the design code's basis.
    void UpdateMaxStressingStrength();
    // The roles of a tendon's spans (TendonSpanRecord::endSpanCase) and
    // their default profile types.
    short GetSpanTendonState(short tendon, short strip, short change, short span);
    int UpdateSpanStates(short tendon, short strip, short change);
    short GetDefaultProfileType(short tendon, short strip, short span);
    void ResetProfileTypes(short tendon, short strip);
    // The anchorage zone of one end (0 left, 1 right) of a tendon in a
    // strip: lengths in mm from the anchorage, forces in %; outputs the
    // steps do not set are left as they are.
    void CalcEndTransferZone(short end, short strip, short tendon, short factorChoice, float P1, float P2,
                             int kindCode, short steelKind, float* ineffective, float* transferEnd,
                             float* startForce, float* endForce);
    void CalcEndAnchorageZone(short end, short strip, short tendon, short factorChoice, float fpd, float P1,
                              float P, int kindCode, short steelKind, float* ineffective, float* transitionEnd,
                              float* development, float* startForce, float* endForce, float* fullForce);
    // The positions along the frame (from element 1) of the points of
    // interest of the tendon's calculated profile in a span: segment ends,
    // parabola low points and point-load points, merged within 1.5 mm and
    // sorted; the array grows as needed.
    // A caller asking for the spans of one tendon and strip in turn, its
    // profile not solved again between them, may keep an order: the first
    // call reads the segments' ends into it, and every call then reads only
    // the segments from the first that can reach the span to the last (the
    // segments wholly before or after the span give it nothing).
    struct SpanLocationsOrder {
        short tendon = -1, strip = -1;
        int segments = -1;
        // Per segment 1.. (at index 0..): the furthest end of it and the
        // segments before it, the lowest start of it and those after it.
        std::vector<float> endsUpTo, startsFrom;
    };
    void CollectSpanProfileLocations(short tendon, short strip, short span, short* count,
                                     MultiDimArray<float>* positions, SpanLocationsOrder* order = nullptr);

    // ------------------------------------------------ tendon-profile chart
    // The low point of the drape's parabola in a span of profile type 0:
    // J = S0 + (leftStraightLength + drapeEnd) / 2 - b / 2a of the first
    // kind-0 segment with a != 0 that holds J strictly inside itself and
    // inside the span (the frame's end zones belong to its end spans). x is
    // left as it was when there is none.
    bool FindParabolaLowPoint(short tendon, short strip, short span, float* x);
    // The point-load points of a span of profile type 5 (one) or 6 (two):
    // the point of a kind-2 segment strictly inside the segment, or the
    // segment's midpoint when the point lies outside it, either taken only
    // strictly inside the span. True when the first was found.
    bool FindPointLoadPoints(short tendon, short strip, short span, float* first, float* second, int* secondFound);
    // The positions (from element 1) of a tendon's coarse polyline: the
    // profile's points of interest over its spans, the gaps between them
    // cut into equal parts at most step long (500 mm when step is 0).
    void CollectTendonSamplePositions(short tendon, short strip, short* count, MultiDimArray<float>* positions,
                                      float step);
    // The step along a tendon at which the chart samples its profile: one
    // device unit at the chart's x scale (device units per mm), never
    // below 20 mm.
    static float ChartSampleStep(float xScale);
    // Whether a sample at device x is computed: always while printing,
    // on the screen only within 5 device units of the visible range.
    static bool IsChartSampleShown(float deviceX, float visibleLeft, float visibleRight, bool printing);
    // The positions at which the chart samples a tendon: every profile
    // segment of every span from its start in steps while below its end;
    // shown(x) false skips a sample; the tendon's right end always closes
    // the list, so that the line reaches its anchorage. Asked for, the
    // profile locations of each span from the tendon's first to its last
    // (CollectSpanProfileLocations, 0-based from the first span) come with
    // them.
    std::vector<float> ChartSamplePositions(short tendon, short strip, float step,
                                            const std::function<bool(float)>& shown,
                                            std::vector<std::vector<float>>* spanLocations = nullptr);
    // The anchorage symbol the chart draws for an anchorage type code
    // (0-3): a type 1 is drawn as type 3 in an unbonded frame, for a bar
    // tendon and for a pre-tensioned one; codes outside 0-3 are clamped.
    short ChartAnchorageCode(short tendon, short code, bool unbonded) const;
    // The characters a profile height label takes in the unit format in
    // use: 7 in the imperial format (feet, inches and eighths), else 4.
    static int ChartLabelChars();
    // The room (whole mm) the height labels need beyond the profile range:
    // chars x charWidth + dotSize device units at yScale device units per mm.
    static float ChartLabelRoom(float charWidth, float dotSize, float yScale);
    // The grid-16 row the tendon grid selects next after an add or delete
    // (-1 none left; -2 no request). The grid view reads and clears it.
    int selectionTarget = -2;

    // The concrete levels the profile points read from the frame model,
    // kept while a pass over every tendon runs against one model: tendons
    // over the same spans ask for the same locations.
    struct SectionLevelMemo;
    class SectionLevelMemoScope {
    public:
        explicit SectionLevelMemoScope(InPrestressDataSet& p);
        ~SectionLevelMemoScope();
        SectionLevelMemoScope(const SectionLevelMemoScope&) = delete;
        SectionLevelMemoScope& operator=(const SectionLevelMemoScope&) = delete;

    private:
        InPrestressDataSet& p_;
        bool owner_ = false;
    };

private:
    std::shared_ptr<SectionLevelMemo> sectionLevelMemo_;
    void SerializeTendonTables(Archive& ar);
    void StorePrestressSection(Archive& ar);
    // Reads the section against the file's version; a damaged section
    // raises an archive exception (the caller puts the data set back).
    void LoadPrestressSection(Archive& ar, int version);

public:
    // ================================================ tendons from balanced loads
    // What the "Balanced Loads" dialog hands back: the rounding (3214 accept
    // the number, 3215 round it up, 3216 round it down) and whether the
    // spacing rather than the total number was asked for.
    struct BalancedLoadChoice {
        short roundingId = 3214;
        bool spacing = false;
    };
    // Command 12850 "Recalculate tendons and drapes from balanced loads" on
    // the tendon of a grid-16 row.
    void RecalculateFromBalancedLoads(const BalancedLoadChoice& choice, int tendonRow);
    // The number (spacingMode 0) or spacing (1) of tendons and the drapes
    // that balance the loads, in every strip of the tendon; roundingId 0 or
    // 3214 keeps the number as calculated. 0 when a span's available drape
    // opposes its load to balance: then nothing is changed.
    short RecalculateTendonFromBalancedLoads(short tendon, short roundingId, short spacingMode);
    // Brings the profile points that lie beyond their limit heights back.
    void CheckProfileWithinLimits(short tendon, short strip, short* askState, short* modeOut);
    void RoundTendonNumber(float* value, short roundingId, short spacingMode);
    // The number (mode 0) or spacing (mode 1) of tendons each span of the
    // tendon needs with its present drapes (into perSpan, one entry per
    // frame span), the governing value stored and returned; keepHeights 0
    // first resets the frame to the maximum-drape profile.
    float CalcRequiredTendons(short tendon, short strip, short keepHeights, std::vector<float>& perSpan, short mode);
    // The drape each span needs with its number of tendons, as heights.
    void CalcDrapesForTendons(short tendon, short strip);
    // One span column of the "Balanced Loads" dialog: the three load
    // fractions, the extra load and the strips' percentages.
    void SetBalancedLoadInputs(short row, short spanColumn, float value0, float value1, float value2, float value3,
                               float strip1Percent, float strip2Percent);
    // The rounds of the last balanced-load iteration per strip (at most 30).
    short balancedLoadRounds[3] = {0, 0, 0};

    // ================================================ default profile data
    // The choices of the "Recalculate Profiles" dialog.
    struct ProfileRecalcChoice {
        bool drapeLocations = false;
        bool covers = false;
        bool adoptedProfiles = true;
        short drapeTo = 3203;  // 3203 to 3206
    };
    // Returns the tendons and strips of rowCount grid-16 rows from firstRow
    // on to their default profile data, as the choice says.
    void RecalculateDefaultProfiles(const ProfileRecalcChoice& choice, short firstRow, short rowCount);
    // The adopted heights of every span of the tendon back to the limits.
    void ResetAdoptedProfiles(short tendon, short strip);

    // ================================================ the new frame's tendon and span re-initialising
    // The tendon of a new prestressed frame from the New Frame settings.
    void AddNewFrameTendon(const NewFrameSettings& settings);
    // Fresh records for the spans from..to whose role on the tendon changed
    // (change 0 to 4 with the tendon's extent code selects the end spans
    // that take a new role); spans off the tendon become default records.
    void InitTendonSpans(short tendon, short strip, short from, short to, short change);
    // ---- end: tendons in use block

    // ---- begin: cell interface block
    // ================================================ the grids' cell interface
    // Grids: 16 tendons, 110 drape locations, 111 allowable profiles, 112
    // adopted profiles, 113 details (transposed), 116 jacking sequence.
    int GetOwnerGridId(int gridId) override;
    bool IsRecordPerRow(int gridId) override;
    int GetRecordCount(int gridId, int sub, DocView* view) override;
    bool IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) override;
    bool IsFieldEnabled(int field, int gridId, int sub, DocView* view) override;
    bool GetCellValuePointer(CellValueRef& value, int field, int record, int gridId, int sub, DocView* view) override;
    bool StoresOnlySoundNumbers() override;
    int GetCellState(int field, int record, int gridId, int sub, DocView* view) override;
    // Why a greyed cell takes no value (its tip and the status bar say it);
    // empty for a cell that takes one, a read-only value and a title.
    std::string GetDisabledReason(int field, int record, int gridId, int sub) override;
    bool IsCellValueValid(int field, int record, int gridId, int sub, DocView* view) override;
    void UpdateTendonTitles();
    void UpdateSpanTitles();
    // Per-table handlers: (tendon, strip) come from the record for grid 16
    // and from the sub-grid's tendon row for the others; record is the
    // grid's row (the span row of grids 110 to 112, the detail item of 113,
    // the stage of 116).
    bool GetTendonCellPointer(CellValueRef& value, int field, int record, short tendon, short strip);
    bool GetDrapeLocationCellPointer(CellValueRef& value, int field, int record, short tendon, short strip);
    bool GetAllowableProfileCellPointer(CellValueRef& value, int field, int record, short tendon, short strip);
    bool GetAdoptedProfileCellPointer(CellValueRef& value, int field, int record, short tendon, short strip);
    bool GetDetailCellPointer(CellValueRef& value, int field, int record, short tendon, short strip);
    bool GetJackingCellPointer(CellValueRef& value, int field, int record, short tendon, short strip);
    int GetTendonCellState(int field, int record, short tendon, short strip);
    int GetDrapeLocationCellState(int field, int record, short tendon, short strip);
    int GetAllowableProfileCellState(int field, int record, short tendon, short strip);
    int GetAdoptedProfileCellState(int field, int record, short tendon, short strip);
    int GetDetailCellState(int field, int record, short tendon, short strip);
    int GetJackingCellState(int field, int record, short tendon, short strip);
    bool IsTendonValueValid(int field, int record, short tendon, short strip);
    bool IsDrapeLocationValueValid(int field, int record, short tendon, short strip);
    bool IsAllowableProfileValueValid(int field, int record, short tendon, short strip);
    bool IsAdoptedProfileValueValid(int field, int record, short tendon, short strip);
    bool IsDetailValueValid(int field, int record, short tendon, short strip);
    bool IsJackingValueValid(int field, int record, short tendon, short strip);
    bool OnTendonValueChanged(int field, int record, int deferred, short tendon, short strip);
    bool OnDrapeLocationValueChanged(int field, int record, int deferred, short tendon, short strip);
    bool OnAllowableProfileValueChanged(int field, int record, int deferred, short tendon, short strip);
    bool OnAdoptedProfileValueChanged(int field, int record, int deferred, short tendon, short strip);
    bool OnDetailValueChanged(int field, int record, int deferred, short tendon, short strip);
    bool OnJackingValueChanged(int field, int record, int deferred, short tendon, short strip);
    // Which columns of grids 111 and 112 the selected tendon and strip need.
    bool IsAdoptedFieldEnabled(short field, short tendon, short strip);
    bool IsAllowableFieldEnabled(short field, short tendon, short strip);
    // Which columns of grid 110 are shown for the tendon and strip.
    bool IsDrapeLocationFieldShown(short field, short tendon, short strip);
    // 0, 2 or 3: which profile types an end span of the tendon refuses.
    short GetEndSpanProfileCode(short tendon, short strip, short span);
    // Command "Toggle covers data" of the adopted-profiles grid.
    void ToggleCoverColumn(int field);
    // Sets shownHeight of the point from the datum, height and span depth.
    void RefreshShownHeight(short tendon, short strip, short span, short point);
    float GetProfileHeight(short tendon, short strip, short span, short point);
    // The profile-type choices of the drape-locations grid for a tendon row.
    void SetProfileTypeChoices(int row);
    // Prestress view hooks.
    void KeepSpanOnTendonChange(int previousTendonRow, int tendonRow, int spanRow, int* row, int* span);
    short GetFirstBalancedSpan(short tendon);
    int GetBalancedSpanCount(int tendonRow);
    float GetBalancedLoadValue(int tendonRow, int row, int column);

    // ================================================ reactions of the tendon table
    // The tendons' material values as they were before a change: steel,
    // end transfer and anchorage and duct records of every tendon.
    struct MaterialSnapshot {
        MultiDimArray<TendonSteelRecord> steel;
        MultiDimArray<AnchorageEndRecord> endTransfer;
        MultiDimArray<TendonMaterialRecord> material;
    };
    MaterialSnapshot TakeMaterialSnapshot() const;
    // A highlighted grid-16 cell of the tendon's row of a strip.
    void HighlightTendonRowCell(short tendon, short strip, int field);
    // The anchorage and strand rows of every strip that keep the strip's
    // number of cables of the snapshot (cells highlighted, grid 16 marked).
    void SelectRowsForCableCounts(short tendon, const MaterialSnapshot& before);
    // The tendon's new material values against the snapshot: the jacking
    // percentage held to a changed maximum, the reverse-curve radii to a
    // changed minimum, the profile moved with the duct face to steel
    // distance, the forces recalculated as far as the change reaches, then
    // the profile.
    void ApplyTendonMaterialChanges(short tendon, short strip, const MaterialSnapshot& before);
    // 1 when the tendon's steel area, elastic modulus or breaking load is
    // not that of the copy.
    int HasTendonSteelChanged(short tendon, const MultiDimArray<TendonSteelRecord>& steelCopy) const;
    // An anchorage or duct table of the materials edited; a steel table
    // edited; the member type turned to "Beam" (the tendon spacings go).
    void OnAnchorageTableChanged();
    void OnSteelTableChanged();
    void ClearTendonSpacingForBeams();
    // Another design code (the steel curve parameters) and other materials
    // (rows chosen again for the old steel and cable counts, values
    // compared, stage strengths from the transfer strength); highlight 0
    // highlights nothing, and highlighting is on again afterwards.
    void OnGeneralDataChanged(int unused) override;
    void OnMaterialsChanged(int highlight) override;
    // The general data's design surface levels edited: the section levels
    // and height datums of every tendon.
    void OnDesignSurfaceLevelsChanged();
    // The prestress section of the legacy text file, read through the
    // container's token readers: pass 1 steps over it, any other pass makes
    // the tendons (pre-tensioned ones when pretensioned is 1; version the
    // file's own number, e.g. 5.09). A damaged section raises the archive's
    // damaged-file error and the data set and the design data keep what
    // they held.
    void ReadLegacyText(Archive& ar, short pass, short pretensioned, float legacyVersion);
    // What the span rows of a legacy tendon need of its header: the end
    // codes ('A', 'P' or 'C') and whether the anchorages lie at the frame's
    // ends.
    struct LegacyTendonEnds {
        char leftCode = 'A';
        char rightCode = 'A';
        bool fromFrameStart = false;
        bool toFrameEnd = false;
    };
    void ReadLegacyTendons(Archive& ar, FrameDataSets& sets, short pretensioned, long version);
    // One span row (tokens 1 to 21 at tok[1..21]) as the span's profile
    // type, drape locations and heights; the row's slopes go into the sum
    // that decides the tendon's orientation.
    void ConvertLegacySpanRow(short tendon, short strip, short span, const float* tok, const LegacyTendonEnds& ends,
                              float* orientationSum);
    // After an anchorage-size edit: the duct row with the tendon's number of
    // cables (the nearest, highlighted, when none has it), then the new
    // material values carried through.
    void MatchCableCountRow(short tendon, short strip);
    // Hands selectionTarget (when set) to the window of the document that
    // owns the data set, whose tendon grid makes that row current.
    void PostTendonSelection();
    // Recalculation of a tendon's forces and balanced loads when its profile
    // points did not move (the profile itself is not recalculated).
    void RecalculateTendonForces(short tendon, short strip);
    void ShiftTendonProfile(short tendon, short strip, float shift);
    void OnTendonQuantityEdited(short tendon, short strip);
    void ResetTendonSpanRecords(short tendon);
    void ApplySteelTypeChange(short tendon);
    void ApplyPrestressTypeChange(short tendon);
    void ApplySteelDiameterChange(short tendon);
    void ApplyStrandCountChange(short tendon, short strip);
    void ApplyAnchorageSizeChange(short tendon, short strip);
    // The choice lists of a grid-16 row: every list, and the anchorage-size,
    // anchorage-type and strand lists.
    void BuildTendonRowChoices(int row);
    void BuildAnchorageSizeChoices(int row);
    // The size lists of the steel tables (by their item id) made in an
    // update pass: the rows of a tendon, and the tendons of one steel type,
    // offer the same sizes.
    defitem::PassListMemo steelSizeLists;
    // ---- end: cell interface block
};
